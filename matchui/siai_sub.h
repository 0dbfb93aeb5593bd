// The three information windows beside the match: "［投手情報］" (the
// pitcher, and on its second tab the defence), "［打者情報］" (the batter
// with his result cards, and the line score) and "［走者情報］" (one runner
// per base tab). One family: the same record, opening, painting, hovering
// and clicking, and one refresh that the match calls whenever what they
// show may have changed. The rules they draw by are plain functions in
// siai_sub_rules.h.
#pragma once

#include <array>
#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "match/services.h"
#include "matchui/match_art.h"
#include "matchui/siai_sub_rules.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char SIAISUBP_CLASS[] = "ZRN SIAISUBP WINDOW";
constexpr char SIAISUBB_CLASS[] = "ZRN SIAISUBB WINDOW";
constexpr char SIAISUBR_CLASS[] = "ZRN SIAISUBR WINDOW";

// Frame ids (the child is the frame id + 1) and screen indices.
constexpr int kSiaiSubFrameId[3] = {67, 69, 71};
constexpr int kSiaiSubScreenIndex[3] = {46, 44, 45};
constexpr int kSiaiSubPictures = 12;
// The pictures a window keeps besides its own: the condition backdrops,
// the number and grade plates and the position digits.
enum SiaiSubExtra : int { SIAISUB_BACKDROP, SIAISUB_NUMBERS, SIAISUB_PLATES, SIAISUB_POSITIONS, SIAISUB_EXTRAS };

// The window record, one per window, in the child's user data.
struct SiaiSubState {
  int kind = SIAISUB_PITCHER;
  HWND window = nullptr;
  WindowHolder* holder = nullptr;
  DibSurface surface;
  ImageView view{};
  int width = 0, height = 0;
  std::array<Picture, kSiaiSubPictures> pictures;
  std::array<Picture, SIAISUB_EXTRAS> extras;
  ButtonSet tabs{};
  ButtonSet buttons{};
  int selectedTab = 0;     // -1 none
  int pressedButton = -1;  // -1 none
  int hoveredTab = -1;     // -1 none
  int buttonState = -1;    // -1 none, 0 hovered, -5 pressed
};

int SiaiSubP_RegisterClass();
int SiaiSubB_RegisterClass();
int SiaiSubR_RegisterClass();

// Makes room for the three windows beside the match frame before they
// open: the main frame grows (within the desktop) until its base window
// `parent` holds the match frame with them, and the match frame moves so
// that they all stand inside the base window (it stays where it is when
// they do already). A maximised main frame keeps its size.
void SiaiSub_MakeRoom(HWND parent);
// Opens the window beside the match frame, or shows and restores the open
// one; 0, or -1 when it cannot be made (a missing picture).
int SiaiSubP_Create(WindowHolder* holder, HWND parent);
int SiaiSubB_Create(WindowHolder* holder, HWND parent);
int SiaiSubR_Create(WindowHolder* holder, HWND parent);

LRESULT CALLBACK SiaiSubP_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK SiaiSubB_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK SiaiSubR_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Redraws the open window from the current match and shows it at once;
// nothing while the window is closed. The runner's refresh first follows
// the runners with its tab.
void SiaiSubP_Refresh();
void SiaiSubB_Refresh();
void SiaiSubR_Refresh();
// The same for the windows of `which` (kInfoPitcher, kInfoRunner,
// kInfoBatter) from the given match.
void SiaiSub_RefreshFrom(const MatchContext& m, unsigned which);

// The pages (the match may be null: background and tabs only). `art` gives
// the batting order's name strips (null: none).
void SiaiSubP_Draw(SiaiSubState& s, const MatchContext* m);
void SiaiSubB_Draw(SiaiSubState& s, const MatchContext* m, const MatchArtStore* art);
void SiaiSubR_Draw(SiaiSubState& s, const MatchContext* m);

// The windows' part of the match screen: the refresh of the information
// windows (the substitution window is not opened from here).
class SiaiSubWindows final : public MatchScreen {
 public:
  void StartRunnerPlay(MatchContext&) override {}
  void StartWalkPlay(MatchContext&) override {}
  void RefreshInfoWindows(MatchContext& m, unsigned which) override { SiaiSub_RefreshFrom(m, which); }
  void EndPlateAppearance(MatchContext&) override {}
  void CountPitcherOut(MatchContext&) override {}
  void UpdatePitchersOfRecord(MatchContext&, int) override {}
  void SwitchSides(MatchContext&) override {}
  void PlaceFielders(MatchContext&) override {}
  void OpenDefensiveChange(MatchContext&, int) override {}
};
SiaiSubWindows& SiaiSub_Windows();

// The record of an open window (its child), or null.
SiaiSubState* SiaiSub_StateOf(HWND child);
// The shown player of a window (pitcher, batter, selected runner) and his
// side; null when none.
const PlayerRecord* SiaiSub_ShownPlayer(const SiaiSubState& s, const MatchContext& m, int* side);
// The pause of the windows: the side-change pause after the third out, or
// a decided match.
bool SiaiSub_Paused(const MatchContext& m);
// The detail button was released over itself: the player detail screen on
// the shown player's pre-match record (tab 0, an own player, not in the
// pause, not between two computer sides). True when it asked for the screen.
bool SiaiSub_OpenDetail(SiaiSubState& s, const MatchContext* m);
