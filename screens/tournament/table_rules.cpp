/*
 * Computes where the tournament table puts its cards, bracket levels and overview strip, and in
 * which colours, without drawing or storing anything. TnmtTable_Layout turns the bracket's size
 * into a TnmtLayout that the placing, dragging and scrolling functions read. The view start, an x
 * on the strip, is passed in and handed back.
 */
#include "screens/tournament/table_rules.h"

#include <algorithm>

#include "app/shell/scroll_bar.h"
#include "data/layout.h"
#include "media/palette.h"
#include "platform/cp932.h"

namespace {

constexpr int kStripCentre = 227;
constexpr int kCardPitch = 20;  // screen pixels per row
constexpr int kCardLeft = 20;
constexpr int kSmallCentre = 332;

}  // namespace

// The strip spans 2 x N rows of k pixels. For 40 teams 424 / 40 / 2 gives 5, clamped to k = 4: the
// strip runs from 67 to 387 and the window is 120 wide.
TnmtLayout TnmtTable_Layout(int teams, int depth, int first_row, int last_row) {
  TnmtLayout l;
  l.teams = std::max(teams, 1);
  l.depth = std::max(depth, 0);
  l.large = teams > TNMT_SMALL_BRACKET_MAX ? 1 : 0;
  // One scale for everything: a prefecture can hold more than 212 schools,
  // where (424 / N) / 2 would be 0 and the strip would shrink to a point.
  l.k = std::clamp(424 / l.teams / 2, 1, 4);
  l.overview_start = kStripCentre - l.teams * l.k;
  l.overview_end = kStripCentre + l.teams * l.k;
  l.view_width = 30 * l.k;
  l.first_row = first_row;
  l.last_row = last_row;
  return l;
}

int TnmtTable_CardTop(int mode) { return mode == TNMT_VIEW_FULL ? 304 : 210; }

int TnmtTable_LevelHeight(const TnmtLayout& l, int mode) {
  return (mode == TNMT_VIEW_FULL ? 275 : 200) / (l.depth + 1);
}

int TnmtTable_StripLevelHeight(const TnmtLayout& l) { return TNMT_STRIP_LEVELS_HEIGHT / (l.depth + 1); }

int TnmtTable_CardX(const TnmtLayout& l, int row, int view_start) {
  if (!l.large) return kCardPitch * row - kCardPitch * l.teams + kSmallCentre;
  // Multiplying first keeps window moves smaller than a row: 1 strip pixel at k = 4 moves the
  // cards by 5, where dividing first would give 0. With the window at the strip's start, row 29
  // stands at 600 and is shown; row 30, at 620, is not.
  return (TnmtTable_StripX(l, row) - view_start) * kCardPitch / l.k + kCardLeft;
}

bool TnmtTable_CardShown(int x) { return x >= 0 && x < TNMT_CARD_AREA; }

int TnmtTable_StripX(const TnmtLayout& l, int row) { return l.overview_start + row * l.k; }

int TnmtTable_ClampView(const TnmtLayout& l, int start) {
  // The strip holds the 30-row window from 15 teams up, so in a large bracket the upper limit
  // never falls below the lower one.
  return std::max(l.overview_start, std::min(start, l.overview_end - l.view_width));
}

int TnmtTable_DragView(const TnmtLayout& l, int origin_start, int origin_x, int x) {
  // Measured from the press, not from the last move, so a pointer that overshoots the strip's end
  // meets the window at the same spot on its way back.
  return TnmtTable_ClampView(l, origin_start + (x - origin_x));
}

bool TnmtTable_StartsDrag(const TnmtLayout& l, int mode, int view_start, int x, int y) {
  return l.large && mode == TNMT_VIEW_COMPACT && y >= TNMT_STRIP_TOP && y <= TNMT_STRIP_BOTTOM && x >= view_start &&
         x <= view_start + l.view_width;
}

int TnmtTable_ScrollMax(const TnmtLayout& l) {
  return std::max(0, (l.last_row - l.first_row) * l.k - l.view_width + 2);
}

int TnmtTable_ScrollPos(const TnmtLayout& l, int view_start) {
  return std::clamp(view_start - l.overview_start, 0, TnmtTable_ScrollMax(l));
}

int TnmtTable_ViewFromScroll(const TnmtLayout& l, int position) { return l.overview_start + l.first_row + position; }

int TnmtTable_Scroll(const TnmtLayout& l, int position, int request, int thumb) {
  switch (request) {
    case SCBAR_LINE_UP:
      position -= 1;
      break;
    case SCBAR_LINE_DOWN:
      position += 1;
      break;
    case SCBAR_PAGE_UP:
      position -= 5;
      break;
    case SCBAR_PAGE_DOWN:
      position += 5;
      break;
    case SCBAR_THUMB:
      position = thumb;
      break;
    default:
      break;
  }
  // Positions count strip pixels, so a line step moves the cards by about 20 / k screen pixels.
  // The thumb's position is clamped too.
  return std::clamp(position, 0, TnmtTable_ScrollMax(l));
}

TnmtPoint TnmtTable_ButtonAt(int mode) { return mode == TNMT_VIEW_FULL ? TnmtPoint{562, 453} : TnmtPoint{562, 359}; }

int TnmtTable_StemColour(int outcome) {
  if (outcome == 0) return TNMT_COLOUR_LOST;
  if (outcome == 1) return TNMT_COLOUR_IN;
  return TNMT_COLOUR_PENDING;
}

TnmtBarColours TnmtTable_BarColours(int result, int winner_outcome) {
  TnmtBarColours c;
  if (result != 0 && result != 1) return c;
  // The winning side's half follows that team's later fate: any outcome but 1 gives the lost
  // colour. The beaten side's half stays pending.
  const int winner = winner_outcome == 1 ? TNMT_COLOUR_IN : TNMT_COLOUR_LOST;
  (result == 0 ? c.left : c.right) = winner;
  return c;
}

int TnmtTable_StripColour(int colour) {
  if (colour == TNMT_COLOUR_IN) return GameColour_Hue(HUE_RED, 3);
  if (colour == TNMT_COLOUR_LOST) return COLOUR_BLACK;
  return COLOUR_WHITE;
}

TnmtTitle TnmtTable_Title(int code) {
  switch (code) {
    case 10:
      return {4, 0x22};
    case 11:
      return {5, 0x22};
    case 12:
      return {0, 0x20};
    case 13:
      return {2, 0x20};
    case 14:
      return {3, 0x20};
    default:
      return {};
  }
}

int TnmtTable_Edition(const SystemRecord& system, const TnmtTitle& title) {
  if (title.frame < 0) return 0;
  return Rec_U16(system, static_cast<std::size_t>(title.edition_offset)) + static_cast<int>(DateWord_Year(system.date));
}

std::vector<std::string> TnmtTable_VerticalName(const char* name, int bytes) {
  std::vector<std::string> lines;
  if (!name) return lines;
  int i = 0;
  while (i < bytes && name[i] != 0) {
    const auto lead = static_cast<unsigned char>(name[i]);
    if (cp932::IsLeadByte(lead)) {
      // The length is tested first, so the byte at index `bytes` is never read. With bytes = 5,
      // three double-byte characters give two lines.
      if (i + 1 >= bytes || name[i + 1] == 0) break;  // a lead byte cut off from its trail
      std::string c(name + i, 2);
      if (c == "\x81\x5B") c = "\x81\x62";  // the long-vowel mark stands as a vertical bar
      lines.push_back(c);
      i += 2;
    } else {
      lines.emplace_back(1, name[i]);
      ++i;
    }
  }
  return lines;
}
