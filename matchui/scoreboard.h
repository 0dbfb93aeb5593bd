// The three displays of the score outside the pitching view's HUD: the
// 360 x 73 line-score board (kept up to date after every half-inning, shown
// by the change-over panel), the small score panel the field view shows for
// 100 frames after a run, and the change-over panel with the next three
// batters of the side coming to bat.
//
// The board surface is the match window's; LineScoreBoard draws into it
// with its own 12 x 12 number printer. The two panels draw into a page
// view and change nothing in the match: their counters (the score panel's
// frames, the board blink) are the field view's per-frame flow.
#pragma once

#include <array>
#include <cstdint>

#include "match/context.h"
#include "matchui/match_art.h"
#include "media/blit.h"
#include "media/membitmap.h"
#include "media/pixel_surface.h"
#include "media/printer.h"

constexpr int kBoardWidth = 360;
constexpr int kBoardHeight = 73;
// The rows of the two sides' cells and the total columns.
constexpr int kBoardFirstRowY = 25;
constexpr int kBoardSecondRowY = 49;
constexpr int kBoardRunsX = 296;
constexpr int kBoardHitsX = 316;
constexpr int kBoardErrorsX = 336;
// From this half-inning (the eleventh inning) the board shows innings 10..18.
constexpr int kBoardLaterHalf = 20;

// --- Geometry -------------------------------------------------------------------------

// The x of the board's inning column i: 108 + 18 i, 2 more after every third.
int Siai_ScoreCellX(int column);
// The line-score entry of the board's first column: 0, or 9 from the
// eleventh inning on.
int Siai_BoardFirstEntry(int halfInning);
// The board column of a half-inning's cell.
int Siai_BoardColumnOfHalf(int halfInning);
// Where the blinking box of the current inning stands on the page when the
// board is copied to boardX; y 420 for a top half, 444 for a bottom half.
int Siai_BlinkBoxX(int boardX, int halfInning);
int Siai_BlinkBoxY(int halfInning);
// The batting slots of the next three batters from `firstSlot`, slot 8
// followed by 0.
std::array<int, 3> Siai_NextThreeSlots(int firstSlot);
// The change-over panel of the side coming to bat after half-inning h: at
// x 8 after a bottom half, 474 after a top half; the board below it at
// (8, 399) or (272, 399).
int Siai_ChangeOverPanelX(int halfInning);
int Siai_ChangeOverBoardX(int halfInning);
// The score panel's batting side blinks off while (frames / 10) is even.
inline bool Siai_ScorePanelScoreHidden(int frames) { return (frames / 10) % 2 == 0; }
// The change-over panel's inning box shows while (blink / 10) is odd.
inline bool Siai_BoardBoxShown(int blink) { return (blink / 10) % 2 == 1; }

// --- The board ------------------------------------------------------------------------

class LineScoreBoard {
 public:
  LineScoreBoard(MatchArtStore& art, PixelSurface& surface) : art_(art), surface_(surface) {}
  LineScoreBoard(const LineScoreBoard&) = delete;
  LineScoreBoard& operator=(const LineScoreBoard&) = delete;

  // The printer and its 640 x 480 work bitmap; 0 or -1.
  int SetUp();
  // Redraws the board from the match; flag 1 also prints the current
  // half-inning's runs into its cell.
  void DrawScoreboard(const MatchContext& m, int flag);
  // One number into the board at byte offset y x 360 + x.
  void PrintScoreCell(int offset, int value);
  // The score panel and the change-over panel on a page.
  void DrawScorePanel(const MatchContext& m, const ImageView& page) const;
  void DrawChangeOverPanel(const MatchContext& m, const ImageView& page) const;

 private:
  MatchArtStore& art_;
  PixelSurface& surface_;
  MemBitmap work_;
  TextPrinter printer_;
  bool ready_ = false;
};

// The board of the open match window redrawn (both drawing services' board
// hooks come here); nothing without a running match.
void Siai_DrawScoreboard(int flag);
// The dispatcher's redraw of the board: Siai_DrawScoreboard(1).
void Siai_RedrawScoreboard();
