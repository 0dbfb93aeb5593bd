// The line-score board, the score panel and the change-over panel.
#include "matchui/scoreboard.h"

#include <algorithm>
#include <cstring>

#include "data/layout.h"
#include "match/flow/match_screen.h"
#include "media/scaled.h"

namespace {

// Draws the score in three places: a board kept in its own 360 x 73 surface, and two panels
// painted straight onto a page view. LineScoreBoard::SetUp must succeed before numbers appear on
// the board, because each one is first printed into a work bitmap and then copied across by
// PrintScoreCell. DrawScoreboard rebuilds the surface from the match, and DrawChangeOverPanel
// later copies whatever that surface holds, so the board has to be redrawn before the panel can
// show new runs. The Siai_ geometry functions keep cells, blinking box and panels aligned across
// these steps.
constexpr int kScoreboardInk = 245;
constexpr int kNameBlock = 153;
constexpr int kWorkWidth = 640;
constexpr int kWorkHeight = 480;
constexpr int kCell = 12;

// An unknown name gives index 0 instead of a negative one, so the result can be cast to size_t and
// used on art.fixed. The constants below call this during static initialisation.
int ScoreboardFixed(std::string_view name) {
  const int i = Siai_FixedIndex(name);
  return i < 0 ? 0 : i;
}
const int kBoardBack = ScoreboardFixed("siai\\fld_sc_bg.v12");
const int kLaterHeads = ScoreboardFixed("siai\\grd_pts.v12");
const int kBattingBar = ScoreboardFixed("siai\\sc_brd_bar.v12");
const int kPanelBase = ScoreboardFixed("siai\\t_base3.v12");
const int kScoreboardInningDigits = ScoreboardFixed("siai\\ining.v12");
const int kScoreboardTopBottom = ScoreboardFixed("siai\\ini_kai.v12");
const int kScoreboardScoreDigits = ScoreboardFixed("siai\\cunt_num.v12");
const int kNextBack = ScoreboardFixed("siai\\fld_next_bg.v12");
const int kScoreboardOrderNumbers = ScoreboardFixed("pvlist\\nm_nmb3.v12");
const int kScoreboardGradePlate = ScoreboardFixed("siai\\Td_nplt.v12");
const int kInningBox = ScoreboardFixed("siai\\b-box.v12");
const int kScoreboardEmblems[3] = {ScoreboardFixed("siai\\ptksyo01A.v12"), ScoreboardFixed("siai\\ptksyo01B.v12"),
                                   ScoreboardFixed("siai\\ptksyo01C.v12")};

// Guards the frame numbers taken from match data, and the cast to 16 bits that follows in the
// callers.
bool Has(const Picture& p, int frame) { return frame >= 0 && frame < static_cast<int>(Pict_FrameCount(p)); }

void DrawPicture(const ImageView& v, const Picture& p, int x, int y, int frame) {
  if (Has(p, frame)) Pict_DrawClipped(p, &v, &v, x, y, static_cast<std::uint16_t>(frame));
}

void Put(const ImageView& v, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= v.width || y >= v.height) return;
  v.pixels[static_cast<std::ptrdiff_t>(y) * v.stride + x] = static_cast<std::uint8_t>(colour);
}

// The non-zero pixels of the first `columns` columns of a w x h bitmap as
// `colour` (-1: as they are), optionally with a colour-0 shadow one pixel
// right and down.
void Bits(const ImageView& v, const std::uint8_t* bits, int w, int h, int columns, int x, int y, int colour,
          bool shadow) {
  // The whole shadow is laid down before any ink; in a single pass the shadow of one pixel would
  // overwrite the ink of its right-hand lower neighbour.
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < columns && c < w; ++c) {
        // Rows are always w bytes apart, even when `columns` cuts the drawn width short.
        const std::uint8_t b = bits[r * w + c];
        if (b == 0) continue;
        if (pass == 0)
          Put(v, x + c + 1, y + r + 1, 0);
        else
          Put(v, x + c, y + r, colour < 0 ? b : colour);
      }
}

// The school emblem's three layers, the third first, each when set.
void Emblem(const MatchArtStore& art, const ImageView& v, const SchoolRecord* school, int x, int y, float scale) {
  if (school == nullptr) return;
  // Layer 0 is drawn last and so ends up on top. The frame numbers are 16-bit fields at record
  // offsets 52, 54 and 56, and 0 means the layer is not set.
  for (int layer = 2; layer >= 0; --layer) {
    const int frame = Rec_U16(*school, static_cast<std::size_t>(52 + 2 * layer));
    const Picture& p = art.fixed[static_cast<std::size_t>(kScoreboardEmblems[layer])];
    if (frame == 0 || !Has(p, frame)) continue;
    if (scale == 1.0f)
      Pict_DrawClipped(p, &v, &v, x, y, static_cast<std::uint16_t>(frame));
    else
      Pict_DrawScaled(scale, p, &v, x, y, static_cast<std::uint16_t>(frame));
  }
}

// Two score digits of cunt_num: one digit at `one`, two at `tens` and `units`.
void Score(const ImageView& v, const Picture& digits, int runs, int one, int tens, int units, int y) {
  // The clamp keeps the tens digit within frames 0..9, since frame 10 of the same picture is not a
  // digit.
  runs = std::clamp(runs, 0, 99);
  if (runs > 9) {
    DrawPicture(v, digits, tens, y, runs / 10);
    DrawPicture(v, digits, units, y, runs % 10);
  } else {
    DrawPicture(v, digits, one, y, runs);
  }
}

}  // namespace

// --- Geometry -------------------------------------------------------------------------

int Siai_ScoreCellX(int column) { return 108 + 18 * column + 2 * (column / 3); }

int Siai_BoardFirstEntry(int halfInning) { return halfInning < kBoardLaterHalf ? 0 : 9; }

// The later board starts at the tenth inning, so half-inning 20 (top of the eleventh) falls in
// column 1, not 0.
int Siai_BoardColumnOfHalf(int halfInning) {
  return halfInning < kBoardLaterHalf ? halfInning / 2 : halfInning / 2 - 9;
}

// Must agree with Siai_ScoreCellX of the half's column: h / 6 is (h / 2) / 3, and -54 is 108 less
// nine columns of 18. For h = 20 this gives boardX + 180 + 0 - 54 = boardX + 126, the same as 108
// + 18 for column 1.
int Siai_BlinkBoxX(int boardX, int h) {
  if (h < kBoardLaterHalf) return boardX + 108 + 18 * (h / 2) + 2 * (h / 6);
  return boardX + 18 * (h / 2) + 2 * ((h / 2 - 9) / 3) - 54;
}

// The board is copied to y 399, so its rows 25 and 49 land at 424 and 448; the box starts four
// pixels above them.
int Siai_BlinkBoxY(int h) { return h % 2 == 0 ? 420 : 444; }

// The start is clamped to 0..8 and the order wraps: 7 gives 7, 8, 0.
std::array<int, 3> Siai_NextThreeSlots(int firstSlot) {
  std::array<int, 3> slots{};
  int s = std::clamp(firstSlot, 0, 8);
  for (int& slot : slots) {
    slot = s;
    s = s >= 8 ? 0 : s + 1;
  }
  return slots;
}

int Siai_ChangeOverPanelX(int h) { return h % 2 == 1 ? 8 : 474; }
int Siai_ChangeOverBoardX(int h) { return h % 2 == 1 ? 8 : 272; }

// --- The board ------------------------------------------------------------------------

int LineScoreBoard::SetUp() {
  MemBmp_CreateDC(work_, 0);
  if (MemBmp_Create(work_, kWorkWidth, kWorkHeight, 8) == nullptr) return -1;
  MemBmp_Fill(work_, 0);
  // Six pixels a byte column, twelve rows a line: a full-width digit fills
  // one 12 x 12 cell.
  if (Printer_Setup(printer_, &work_, 0, 0, kWorkWidth / 6 - 1, kWorkHeight / kCell - 1, 6, kCell, 0, 0, 0, 0) != 0)
    return -1;
  Printer_UseGothic(printer_);
  Printer_SetColor(printer_, kScoreboardInk);
  // Set only after both the bitmap and the printer exist; until then PrintScoreCell returns
  // without drawing.
  ready_ = true;
  return 0;
}

// Prints the number into the top line of the work bitmap, then copies a 12 x 12 window of its
// non-zero pixels onto the board. Existing board pixels are not erased, so a second number in the
// same cell would mix with the first; DrawScoreboard clears the surface beforehand.
void LineScoreBoard::PrintScoreCell(int offset, int value) {
  if (!ready_ || surface_.width != kBoardWidth || surface_.height != kBoardHeight) return;
  Printer_SetCursor(printer_, 0, 0);
  Printer_SetColor(printer_, kScoreboardInk);
  // Only the first line is ever printed: clearing it clears what a print reaches.
  for (int y = 0; y < kCell; ++y)
    std::memset(work_.bits + static_cast<std::ptrdiff_t>(work_.height - 1 - y) * work_.stride, 0,
                static_cast<std::size_t>(work_.stride));
  // One digit is printed full width to fill the 12-pixel cell; two digits are printed half width,
  // six pixels each, to share it.
  const bool two = value >= 10;
  printer_.full_width_digits = two ? 0 : 1;
  Printer_PrintByte(printer_, static_cast<std::uint8_t>(value));
  // The window read is columns 24..35 for a single digit and 6..17 for a pair, so it has to change
  // together with the digit width chosen above.
  const int from = two ? 6 : 24;
  const int shift = two ? 2 : 1;
  std::uint8_t* board = surface_.pixels.data;
  if (board == nullptr) return;
  const int size = kBoardWidth * kBoardHeight;
  for (int r = 0; r < kCell; ++r) {
    // The work bitmap is stored bottom-up.
    const std::uint8_t* row = work_.bits + static_cast<std::ptrdiff_t>(work_.height - 1 - r) * work_.stride;
    for (int c = 0; c < kCell; ++c) {
      if (row[from + c] == 0) continue;
      const int at = offset + r * kBoardWidth + c + shift;
      // This only keeps the write inside the buffer; an offset too close to the right edge would
      // run on into the next row.
      if (at >= 0 && at < size) board[at] = kScoreboardInk;
    }
  }
}

void LineScoreBoard::DrawScoreboard(const MatchContext& m, int flag) {
  if (surface_.width != kBoardWidth || surface_.height != kBoardHeight || surface_.pixels.data == nullptr) return;
  Surf_Fill(surface_, 0);
  ImageView v;
  Surf_GetView(surface_, &v);
  const int h = m.progress.halfInning;
  DrawPicture(v, art_.fixed[static_cast<std::size_t>(kBoardBack)], 0, 0, 0);
  if (h >= kBoardLaterHalf) DrawPicture(v, art_.fixed[static_cast<std::size_t>(kLaterHeads)], 108, 3, 0);
  DrawPicture(v, art_.fixed[static_cast<std::size_t>(kBattingBar)], 8, h % 2 == 0 ? 20 : 44, 0);
  const int rowY[2] = {kBoardFirstRowY, kBoardSecondRowY};
  for (int s = 0; s < 2; ++s)
    Bits(v, art_.smallSchool[static_cast<std::size_t>(s)].data(), kSmallSchoolLabelWidth, kSmallSchoolLabelHeight,
         kSmallSchoolLabelWidth, 15, rowY[s], -1, false);

  const int first = Siai_BoardFirstEntry(h);
  // Ten columns show innings 1..10; the later board has nine, for innings 10..18.
  const int columns = h < kBoardLaterHalf ? 10 : 9;
  for (int i = 0; i < columns; ++i) {
    const int entry = first + i;
    if (entry >= kLineScoreInnings) break;
    for (int s = 0; s < 2; ++s) {
      const std::uint8_t runs = m.score.lineScore[entry][s];
      // 255 marks a half-inning without a result, whose cell stays blank, whereas 0 is printed.
      if (runs == 255) continue;
      PrintScoreCell(rowY[s] * kBoardWidth + Siai_ScoreCellX(i), runs);
    }
  }
  // The running half-inning goes into its own cell: for h = 5 that is column 2 of the second row,
  // offset 49 x 360 + 144 = 17784.
  if (flag == 1)
    PrintScoreCell(rowY[h % 2] * kBoardWidth + Siai_ScoreCellX(Siai_BoardColumnOfHalf(h)),
                   std::clamp<int>(m.score.halfInningRuns, 0, 99));

  const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
  for (int s = 0; s < 2; ++s) {
    PrintScoreCell(rowY[s] * kBoardWidth + kBoardRunsX, std::clamp(runs[s], 0, 99));
    PrintScoreCell(rowY[s] * kBoardWidth + kBoardHitsX, std::clamp<int>(m.score.hits[s], 0, 99));
    PrintScoreCell(rowY[s] * kBoardWidth + kBoardErrorsX, std::clamp<int>(m.score.errors[s], 0, 99));
  }
}

void LineScoreBoard::DrawScorePanel(const MatchContext& m, const ImageView& v) const {
  const int h = m.progress.halfInning;
  DrawPicture(v, art_.fixed[static_cast<std::size_t>(kPanelBase)], 244, 406, 0);
  const Picture& inning = art_.fixed[static_cast<std::size_t>(kScoreboardInningDigits)];
  // Half-innings count from 0, so h = 17 is inning 9 and h = 18 is inning 10, where the two-digit
  // layout begins and the top/bottom glyph moves six pixels right.
  const int i = (h + 2) / 2;
  int topBottomX = 312;
  if (h < 18) {
    DrawPicture(v, inning, 300, 412, i % 10);
  } else {
    DrawPicture(v, inning, 294, 412, i / 10 % 10);
    DrawPicture(v, inning, 306, 412, i % 10);
    topBottomX = 318;
  }
  DrawPicture(v, art_.fixed[static_cast<std::size_t>(kScoreboardTopBottom)], topBottomX, 412, h % 2);

  const Picture& digits = art_.fixed[static_cast<std::size_t>(kScoreboardScoreDigits)];
  const bool hidden = Siai_ScorePanelScoreHidden(m.field.live.scorePanelFrames);
  const int batting = h % 2;
  // Only the batting side's score blinks; even half-innings belong to the first side.
  if (!(hidden && batting == 0)) Score(v, digits, m.score.runsFirst, 268, 256, 280, 432);
  DrawPicture(v, digits, 308, 432, 10);
  if (!(hidden && batting == 1)) Score(v, digits, m.score.runsSecond, 348, 336, 360, 432);

  // The block marks the batting side and must be painted before the names, which are drawn over
  // it.
  const int blockX = batting == 0 ? 248 : 328;
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 64; ++c) Put(v, blockX + c, 455 + r, kNameBlock);
  const int nameX[2] = {255, 335};
  for (int s = 0; s < 2; ++s)
    Bits(v, art_.smallSchool[static_cast<std::size_t>(s)].data(), kSmallSchoolLabelWidth, kSmallSchoolLabelHeight, 48,
         nameX[s], 455, kScoreboardInk, true);
}

// Here h is the half-inning just ended, so the side to bat next is the first after an odd h and
// the second after an even one. Call it while halfInning and the fielders in m.actors still belong
// to that half; otherwise the name lengths and plates come from the wrong side.
void LineScoreBoard::DrawChangeOverPanel(const MatchContext& m, const ImageView& v) const {
  const int h = m.progress.halfInning;
  const int next = h % 2 == 1 ? kSideFirst : kSideSecond;
  const int X = Siai_ChangeOverPanelX(h);
  DrawPicture(v, art_.fixed[static_cast<std::size_t>(kNextBack)], X, 8, 0);
  Emblem(art_, v, m.side[next].school, X + 8, 16, 0.25f);
  Bits(v, art_.smallSchool[static_cast<std::size_t>(next)].data(), kSmallSchoolLabelWidth, kSmallSchoolLabelHeight,
       kSmallSchoolLabelWidth, X + 24, 17, kScoreboardInk, false);

  // The side coming to bat is fielding now: its figures 1..9 carry the
  // batting orders and the name lengths.
  const std::array<int, 3> slots = Siai_NextThreeSlots(m.side[next].battingSlot);
  for (int k = 0; k < 3; ++k) {
    const int slot = slots[static_cast<std::size_t>(k)];
    // If no fielder holds the slot, both stay 0: the name then starts at the middle of its field
    // and plate frame 0 is used.
    int length = 0, plate = 0;
    for (int a = 1; a <= 9; ++a) {
      const MatchActor& actor = m.actors[static_cast<std::size_t>(a)];
      if (actor.lineupInfo[4] != slot) continue;
      length = actor.shortNameLength;
      plate = actor.lineupInfo[1];
      break;
    }
    // Names are stored nine to a side, so slot 3 of side 1 is entry 12. Each is centred in 84
    // pixels at six per unit of length: length 4 starts at X + 22 + 30.
    const auto& name = art_.teamShort[static_cast<std::size_t>(next * 9 + slot)];
    Bits(v, name.data(), kTeamShortWidth, kTeamShortHeight, kTeamShortWidth, X + 22 + (84 - 6 * length) / 2,
         37 + 22 * k, 0, false);
    DrawPicture(v, art_.fixed[static_cast<std::size_t>(kScoreboardOrderNumbers)], X + 3, 34 + 22 * k, slot);
    DrawPicture(v, art_.fixed[static_cast<std::size_t>(kScoreboardGradePlate)], X + 109, 32 + 22 * k, 4 * plate);
  }

  const int boardX = Siai_ChangeOverBoardX(h);
  if (surface_.width == kBoardWidth && surface_.height == kBoardHeight && surface_.pixels.data != nullptr) {
    const std::uint8_t* board = surface_.pixels.data;
    // Every board pixel is copied, colour 0 included, so the board covers the page beneath it.
    for (int r = 0; r < kBoardHeight; ++r)
      for (int c = 0; c < kBoardWidth; ++c) Put(v, boardX + c, 399 + r, board[r * kBoardWidth + c]);
  }
  // The box is drawn on the page after the copy, which leaves the board surface unmarked while it
  // blinks.
  if (Siai_BoardBoxShown(m.field.live.boardBlink))
    DrawPicture(v, art_.fixed[static_cast<std::size_t>(kInningBox)], Siai_BlinkBoxX(boardX, h), Siai_BlinkBoxY(h), 0);
}

void Siai_RedrawScoreboard() { Siai_DrawScoreboard(1); }
