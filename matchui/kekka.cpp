/*
 * Shows the result of a finished match in a framed window and moves the game on when that window
 * closes. Kekka_Create makes the frame and client, WM_CREATE hangs a KekkaState on the client, and
 * Kekka_LoadArt fills it with surfaces, pictures and buttons. Kekka_DrawPage then renders the
 * current page into an off-screen surface, and WM_PAINT merely copies that surface out. Page 0 is
 * the summary; pages 1 to 3 are the first team's scorecard, batting and pitching, and the later
 * ones the second team's. Kekka_OnDestroy frees the state and chooses the next scene, which
 * KekkaFail does when no client was made.
 */
#include "matchui/kekka.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "matchui/kekka_html.h"
#include "matchui/kekka_rules.h"
#include "matchui/settlement_service.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/picture.h"
#include "media/scaled.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

constexpr int kKekkaFrameWidth = 642;
constexpr int kKekkaFrameHeight = 481;
constexpr std::uint32_t kKekkaFrameFlags = 0x620000;
constexpr int kKekkaScreenIndex = 40;
constexpr int kButtonY = 427;
constexpr int kInternetMatch = 7;

// Width and height by panel index. The strip and the grid share the width 720 because they scroll
// sideways together, the lineup and the grid the height 320 because they scroll up and down
// together.
constexpr int kPanelSize[KEKKA_PANEL_COUNT][2] = {{190, 320}, {720, 20}, {720, 320}};

// The scorecard's visible window.
constexpr int kStripX = 232, kStripY = 178;
constexpr int kLineupX = 32, kLineupY = 198, kLineupWidth = 190;
constexpr int kGridX = 232, kGridY = 200;

constexpr COLORREF kInkBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kInkWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kInkShadow = PALETTERGB(128, 128, 128);

// The summary's headline under the title band.
constexpr int kRoundX = 248, kRoundY = 78, kRoundWidth = 340, kRoundHeight = 24, kRoundFont = 20;
constexpr int kDurationX = 36, kFootY = 112, kFootHeight = 16, kDurationWidth = 200;
constexpr int kAttendanceX = 508, kAttendanceWidth = 100;

// These two return palette indices for View_FillRect and Box, whereas the inks above are COLORREF
// values for GDI text.
int DarkGrey() { return GamePalette_NearestBuiltIn(53, 53, 53); }
int LightGrey() { return GamePalette_NearestBuiltIn(219, 219, 219); }

// A text in the system font at the given height, transparent, in a box
// (flags as Draw_TextBox: 0 centred, 1 left, 2 right; high word the effect).
void KekkaText(HDC dc, int x, int y, int w, int h, const std::string& text, COLORREF ink, int height = 12,
               std::uint32_t flags = 0) {
  // Leaving before the font is made saves the GDI work for blank cells.
  if (text.empty()) return;
  HFONT font = Font_Create(-height, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_ink = SetTextColor(dc, ink);
  Draw_TextBox(dc, x, y, w, h, text.c_str(), flags);
  SetTextColor(dc, old_ink);
  SetBkMode(dc, old_mode);
  // The font has to be out of the device context before DeleteObject, which does not delete a
  // selected object; otherwise each text drawn would leak a font.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

// A name field as text (at most `bytes` bytes).
std::string Field(const char* field, int bytes) {
  // Stops at the first zero byte or at the limit, so a field filled to its last byte needs no
  // terminator.
  int n = 0;
  while (n < bytes && field[n]) ++n;
  return std::string(field, static_cast<std::size_t>(n));
}

// A box with a black frame.
void Box(const ImageView& v, int x, int y, int w, int h, int fill) {
  View_FillRect(v, x, y, w, h, fill);
  View_DrawFrame(v, x, y, w, h, COLOUR_BLACK);
}

// The school's emblem, shield, characters and ornament (pictures C, B, A),
// each layer only when it is set.
void DrawEmblem(const KekkaState& s, const ImageView& v, int team, int x, int y, float scale) {
  // Layers are drawn from index 2 down to 0, so that picture A ends up on top. Frame 0 means the
  // layer is not set, and a frame number beyond the picture's count is skipped instead of drawn.
  const ResultTeamLine& t = s.record->team[team];
  for (int layer = 2; layer >= 0; --layer) {
    const int frame = t.emblem[layer];
    const Picture& p = s.emblem[layer];
    if (frame == 0 || !p.data || frame >= Pict_FrameCount(p)) continue;
    Pict_DrawScaled(scale, p, &v, x, y, static_cast<std::uint16_t>(frame));
  }
}

// Copies w x h pixels from (sx, sy) of one view to (dx, dy) of another.
void Copy(const ImageView& from, int sx, int sy, const ImageView& to, int dx, int dy, int w, int h) {
  // Pixels are one byte each, so n serves as both pixel and byte count. Just the right and bottom
  // edges are clipped: callers must pass source and target positions that are not negative.
  for (int row = 0; row < h; ++row) {
    if (sy + row >= from.height || dy + row >= to.height) break;
    const int n = std::min(w, std::min(from.width - sx, to.width - dx));
    if (n <= 0) return;
    std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(dy + row) * to.stride + dx,
                from.pixels + static_cast<std::ptrdiff_t>(sy + row) * from.stride + sx, static_cast<std::size_t>(n));
  }
}

// ---- The line score -------------------------------------------------------------------

void Kekka_DrawLineScore(KekkaState& s, int top) {
  // Draws both teams' rows around a common middle, with all heights counted from top. The first
  // team's hits lie above its boxes (top + 14, boxes from top + 24 to top + 48), the second team's
  // below (boxes from top + 60 to top + 84, hits from top + 84). The summary calls it with 147 and
  // the scorecard pages with 21.
  const MatchResultRecord& r = *s.record;
  const ImageView& v = s.view;
  HDC dc = s.main.dc;
  const int n = Kekka_Innings(r);
  const KekkaLineScoreLayout l = Kekka_LineScoreLayout(r);
  auto cellX = [&](int i) { return Kekka_LineScoreInningX(l, i); };
  // The last inning's column has its own width from the layout; the others use the standard cell.
  auto cellWidth = [&](int i) { return i == n - 1 ? l.lastWidth : KEKKA_LS_CELL; };
  // Header: the innings, then the totals.
  for (int i = 0; i < n; ++i) {
    // The eleventh inning and later ones (index 10 up) get the smaller font.
    KekkaText(dc, cellX(i), top, cellWidth(i), 14, Kekka_InningLabel(i), kInkBlack, i >= 10 ? 8 : 10);
  }
  const char* totals[] = {"計"_sj, "Ｈ"_sj, "Ｅ"_sj};
  for (int k = 0; k < 3; ++k) {
    KekkaText(dc, l.totals + KEKKA_LS_TOTAL_PITCH * k, top, KEKKA_LS_TOTAL_CELL, 14, totals[k], kInkBlack, 10);
  }
  const int hitsY[2] = {top + 14, top + 84};
  const int rowY[2] = {top + 24, top + 60};
  for (int team = 0; team < 2; ++team) {
    const ResultTeamLine& t = r.team[team];
    // Hits per inning in small half-width digits, labelled "Ｈ".
    KekkaText(dc, l.firstInning - 14, hitsY[team], 12, 10, "Ｈ"_sj, kInkBlack, 8);
    for (int i = 0; i < n; ++i) {
      // With lastHalf at 1, the second team's hit count is left out of the last inning if it
      // scored no run there. In a nine-inning match that is i = 8; with two runs in runs[8] the
      // count is shown. The run box further down is drawn in either case.
      if (team == 1 && r.lastHalf == 1 && i == n - 1 && t.runs[i] == 0) continue;
      KekkaText(dc, cellX(i), hitsY[team], cellWidth(i), 10, Kekka_FormatNumber(t.hits[i], KEKKA_DIGITS_HALF, 0, 0),
                kInkBlack, 8);
    }
    // The name box with the emblem at a quarter size.
    const int y = rowY[team];
    Box(v, l.left, y, KEKKA_LS_NAME_WIDTH, 24, DarkGrey());
    DrawEmblem(s, v, team, l.left + 4, y + 6, 0.25f);
    KekkaText(dc, l.left + 18, y, KEKKA_LS_NAME_WIDTH - 20, 24, Field(t.name, 14), kInkWhite);
    for (int i = 0; i < n; ++i) {
      Box(v, cellX(i), y, cellWidth(i), 24, COLOUR_WHITE);
      KekkaText(dc, cellX(i), y, cellWidth(i), 24, Kekka_LineScoreRuns(r, team, i), kInkBlack);
    }
    const int values[3] = {t.runsTotal, t.hitsTotal, t.errors};
    for (int k = 0; k < 3; ++k) {
      const int x = l.totals + KEKKA_LS_TOTAL_PITCH * k;
      Box(v, x, y, KEKKA_LS_TOTAL_CELL, 24, COLOUR_WHITE);
      KekkaText(dc, x, y, KEKKA_LS_TOTAL_CELL, 24, Kekka_Number(values[k]), kInkBlack);
    }
  }
}

// ---- Pages ----------------------------------------------------------------------------

void DrawSummary(KekkaState& s) {
  // The fills lay the ground for the texts and must come before them: first the white panel, then
  // the black title band over its top 40 pixels.
  const MatchResultRecord& r = *s.record;
  const ImageView& v = s.view;
  HDC dc = s.main.dc;
  View_FillRect(v, 22, 27, 592, 104, COLOUR_WHITE);
  View_FillRect(v, 22, 27, 592, 40, COLOUR_BLACK);
  KekkaText(dc, 22, 27, 592, 40, Field(r.title, kResultTitleBytes), kInkWhite, 24);
  // Under the title: the round and game in two inks, one pixel apart; the
  // match's length at the left, the attendance at the right.
  const std::string round = Kekka_RoundText(r);
  KekkaText(dc, kRoundX + 1, kRoundY, kRoundWidth, kRoundHeight, round, kInkShadow, kRoundFont, 1);
  KekkaText(dc, kRoundX, kRoundY, kRoundWidth, kRoundHeight, round, kInkBlack, kRoundFont, 1);
  KekkaText(dc, kDurationX, kFootY, kDurationWidth, kFootHeight, Kekka_DurationText(r), kInkBlack, 12, 1);
  KekkaText(dc, kAttendanceX, kFootY, kAttendanceWidth, kFootHeight, Kekka_AttendanceText(r), kInkBlack, 12, 2);
  View_FillRect(v, 22, 146, 592, 260, COLOUR_WHITE);
  Kekka_DrawLineScore(s, 147);
  // The rule sits right under the second team's hits: the line score starts at 147, those hits at
  // 147 + 84 = 231, and they are 10 high.
  View_FillRect(v, 44, 241, 549, 2, COLOUR_BLACK);
  for (const KekkaMarkItem& item : Kekka_MarkLayout(r)) {
    if (item.label) {
      // The losing pitcher's label is white on black, as on the pitching pages.
      const bool inverse = item.kind == kResultMarkLoser;
      Box(v, item.x, item.y, 17, 20, inverse ? COLOUR_BLACK : COLOUR_WHITE);
      KekkaText(dc, item.x, item.y, 17, 20, item.text, inverse ? kInkWhite : kInkBlack);
    } else {
      Box(v, item.x, item.y, 88, 20, COLOUR_WHITE);
      KekkaText(dc, item.x + 4, item.y, 80, 20, item.text, kInkBlack, 12, 1);
    }
  }
}

// The dark grey box with the school's emblem at half size and its name.
void DrawTeamHeader(KekkaState& s, int team, int x, int y, int right, int bottom) {
  // right and bottom are edges, not sizes: the scorecard's call with 32, 136, 246, 164 gives a box
  // of 214 x 28. The name starts 36 pixels in, clear of the emblem.
  Box(s.view, x, y, right - x, bottom - y, DarkGrey());
  DrawEmblem(s, s.view, team, x + 6, y + 2, 0.5f);
  KekkaText(s.main.dc, x + 36, y + 2, right - x - 40, 24, Field(s.record->team[team].name, 14), kInkWhite, 24, 1);
}

// The panel pages of one team's scorecard: the inning strip, the lineup
// panel and the cell grid, drawn whole once.
void DrawScorecardPanels(KekkaState& s, int team) {
  // The panels hold one team at a time at full size, so scrolling needs no text drawing, just
  // another copy.
  const MatchResultRecord& r = *s.record;
  const ResultScorecard& card = r.scorecard[team];
  for (int p = 0; p < KEKKA_PANEL_COUNT; ++p) {
    // Both teams use the same panels. Without clearing them, a team with fewer rows or columns
    // would show the other team's leftovers.
    View_FillRect(s.panelView[p], 0, 0, kPanelSize[p][0], kPanelSize[p][1], COLOUR_WHITE);
  }
  // The strip: each inning's numeral over its first column.
  HDC strip = s.panel[KEKKA_PANEL_STRIP].dc;
  // Counts the columns used so far, as an inning can take more than one. With columns 1, 2, 1 the
  // numerals stand over columns 0, 1 and 3; an inning without columns gets none.
  int column = 0;
  for (int i = 0; i < Kekka_Innings(r) && column < s.columns[team]; ++i) {
    if (card.columns[i] > 0) {
      KekkaText(strip, column * KEKKA_COLUMN_WIDTH + 4, 2, 28, 16, Kekka_InningLabel(i), kInkBlack);
    }
    column += card.columns[i];
  }
  const ImageView& lineup = s.panelView[KEKKA_PANEL_LINEUP];
  HDC lineupDc = s.panel[KEKKA_PANEL_LINEUP].dc;
  const ImageView& grid = s.panelView[KEKKA_PANEL_GRID];
  HDC gridDc = s.panel[KEKKA_PANEL_GRID].dc;
  for (int row = 0; row < s.rows[team]; ++row) {
    const ResultScoreRow& line = card.row[row];
    const int y = row * KEKKA_ROW_HEIGHT;
    // A uniform number of 0 means there is none, and the black number box is left out.
    if (line.uniformNumber != 0) {
      View_FillRect(lineup, 0, y, 20, 20, COLOUR_BLACK);
      KekkaText(lineupDc, 0, y, 20, 20, Kekka_Number(line.uniformNumber), kInkWhite, 16);
    }
    KekkaText(lineupDc, 22, y, 42, 20, Kekka_PositionText(line.positions), kInkBlack);
    KekkaText(lineupDc, 64, y, 84, 20, Field(line.name, kResultNameBytes), kInkBlack);
    KekkaText(lineupDc, 148, y, 42, 20, Kekka_BattingSideText(line.battingSide), kInkBlack);
    for (int c = 0; c < s.columns[team]; ++c) {
      const KekkaCellText cell = Kekka_CellText(line.cells[c]);
      const int x = c * KEKKA_COLUMN_WIDTH + 4;
      Box(grid, x, y + 2, 28, 16, cell.highlight ? COLOUR_BLACK : COLOUR_WHITE);
      KekkaText(gridDc, x, y + 2, 28, 16, cell.text, cell.highlight ? kInkWhite : kInkBlack);
    }
  }
  // Remembered so that DrawScorecard can skip this work when the same team's page comes up again.
  // Anything that changes the record's scorecard would have to invalidate it.
  s.panelTeam = team;
}

// The visible window of the panels at the team's offsets.
void CopyScorecardView(KekkaState& s, int team) {
  // The strip follows the horizontal offset alone, the lineup the vertical one alone, and the grid
  // both. That keeps the inning numerals over their columns and the names beside their rows.
  const int h = s.hOffset[team];
  const int v = s.vOffset[team];
  Copy(s.panelView[KEKKA_PANEL_STRIP], h, 0, s.view, kStripX, kStripY, KEKKA_VIEW_WIDTH, 20);
  Copy(s.panelView[KEKKA_PANEL_LINEUP], 0, v, s.view, kLineupX, kLineupY, kLineupWidth, KEKKA_VIEW_HEIGHT);
  Copy(s.panelView[KEKKA_PANEL_GRID], h, v, s.view, kGridX, kGridY, KEKKA_VIEW_WIDTH, KEKKA_VIEW_HEIGHT);
}

// Clearing the handles matters as much as destroying the windows: OnScroll tests them before it
// moves a bar, and a second call finds nothing left to do.
void DestroyBars(KekkaState& s) {
  if (s.hbar && IsWindow(s.hbar)) DestroyWindow(s.hbar);
  if (s.vbar && IsWindow(s.vbar)) DestroyWindow(s.vbar);
  s.hbar = nullptr;
  s.vbar = nullptr;
}

// The bars of an earlier page must be gone before this runs, because the same two handles are
// filled again; Kekka_OnCommand calls DestroyBars before it turns the page.
void MakeBars(KekkaState& s, int team) {
  const int hmax = Kekka_HScrollMax(s.columns[team]);
  const int vmax = Kekka_VScrollMax(s.rows[team]);
  // Offsets are kept per team, so a team's scorecard reopens where it was left. The clamp keeps
  // them inside the present range before they position the bars and the copy.
  s.hOffset[team] = Kekka_Clamp(s.hOffset[team], hmax);
  s.vOffset[team] = Kekka_Clamp(s.vOffset[team], vmax);
  if (Kekka_HasHBar(s.columns[team]) && ScBar_Create(&s.hbar, SCBAR_HORIZONTAL, kGridX, 386, KEKKA_VIEW_WIDTH, 12,
                                                     s.client, KEKKA_HBAR_ID, s.client) == 0) {
    ScBar_SetRange(s.hbar, 0, hmax, 0);
    ScBar_SetPage(s.hbar, KEKKA_VIEW_WIDTH, 0);
    ScBar_SetPos(s.hbar, s.hOffset[team], 1);
  }
  if (Kekka_HasVBar(s.rows[team]) && ScBar_Create(&s.vbar, SCBAR_VERTICAL, 594, kLineupY, 12, KEKKA_VIEW_HEIGHT,
                                                  s.client, KEKKA_VBAR_ID, s.client) == 0) {
    ScBar_SetRange(s.vbar, 0, vmax, 0);
    ScBar_SetPage(s.vbar, KEKKA_VIEW_HEIGHT, 0);
    ScBar_SetPos(s.vbar, s.vOffset[team], 1);
  }
}

void DrawScorecard(KekkaState& s, int team) {
  const ImageView& v = s.view;
  View_FillRect(v, 22, 20, 592, 96, COLOUR_WHITE);
  Kekka_DrawLineScore(s, 21);
  View_FillRect(v, 22, 128, 592, 276, COLOUR_WHITE);
  DrawTeamHeader(s, team, 32, 136, 246, 164);
  KekkaText(s.main.dc, 462, 138, 140, 24, "打撃成績"_sj, kInkBlack, 24, 1);
  // The order counts: the panels must hold this team before they are copied, and MakeBars must
  // have clamped the offsets that CopyScorecardView reads.
  if (s.panelTeam != team) DrawScorecardPanels(s, team);
  MakeBars(s, team);
  CopyScorecardView(s, team);
}

// The header of the batting and pitching pages.
void DrawTableHeader(KekkaState& s, int team, const char* caption) {
  DrawTeamHeader(s, team, 32, 10, 246, 38);
  View_FillRect(s.view, 246, 10, 358, 28, COLOUR_WHITE);
  KekkaText(s.main.dc, 476, 12, 120, 24, caption, kInkBlack, 24, 1);
}

// The table spans 572 pixels: a name column of 92 from x = 32, then twelve columns of 40 from x =
// 124 to 604. Labels, values and sums share the index k, so a new column has to go into the same
// place in each list.
void DrawBatting(KekkaState& s, int team) {
  static const char* const kLabels[] = {"打数"_sj, "安打数"_sj, "二塁打"_sj, "三塁打"_sj, "本塁打"_sj, "打点"_sj,
                                        "得点"_sj, "三振"_sj,   "犠打"_sj,   "四死球"_sj, "盗塁"_sj,   "失策"_sj};
  const ResultBattingTable& table = s.record->batting[team];
  const ImageView& v = s.view;
  HDC dc = s.main.dc;
  DrawTableHeader(s, team, "打者成績"_sj);
  View_FillRect(v, 32, 50, 572, 20, DarkGrey());
  KekkaText(dc, 32, 50, 92, 20, "名前"_sj, kInkWhite, 12, TEXT_RAISED);
  for (int k = 0; k < 12; ++k) KekkaText(dc, 124 + 40 * k, 50, 40, 20, kLabels[k], kInkWhite, 12, TEXT_RAISED);
  int sums[12] = {};
  // The stored row count is capped before it is used as an index into the lines.
  const int rows = table.rows > kResultBatterRows ? kResultBatterRows : table.rows;
  int y = 70;
  for (int row = 0; row < rows; ++row, y += 20) {
    const ResultBatterLine& b = table.line[row];
    const int values[12] = {b.atBats, b.hits,       b.doubles,    b.triples,         b.homeRuns,    b.runsBattedIn,
                            b.runs,   b.strikeOuts, b.sacrifices, b.walksHitByPitch, b.stolenBases, b.errors};
    Box(v, 32, y, 92, 20, COLOUR_WHITE);
    KekkaText(dc, 32, y, 92, 20, Field(b.name, 14), kInkBlack);
    for (int k = 0; k < 12; ++k) {
      Box(v, 124 + 40 * k, y, 40, 20, COLOUR_WHITE);
      KekkaText(dc, 124 + 40 * k, y, 40, 20, Kekka_Number(values[k]), kInkBlack);
      // The totals add up the rows drawn here; they are not taken from the record.
      sums[k] += values[k];
    }
  }
  // y now stands just below the last player. With nine rows it is 70 + 9 x 20 = 250, so the rule
  // covers 250 and 251 and the totals begin at 252.
  View_FillRect(v, 32, y, 572, 2, COLOUR_BLACK);
  y += 2;
  Box(v, 32, y, 92, 20, DarkGrey());
  KekkaText(dc, 32, y, 92, 20, "合計"_sj, kInkWhite);
  for (int k = 0; k < 12; ++k) {
    Box(v, 124 + 40 * k, y, 40, 20, COLOUR_WHITE);
    KekkaText(dc, 124 + 40 * k, y, 40, 20, Kekka_Number(sums[k]), kInkBlack, 16);
  }
}

void DrawPitching(KekkaState& s, int team) {
  static const char* const kLabels[] = {"投球回数"_sj, "対打者数"_sj, "投球数"_sj, "被安打"_sj, "被本塁打"_sj,
                                        "奪三振"_sj,   "与四死球"_sj, "失点"_sj,   "自責点"_sj};
  // Indexed by the stored thirds value, which is one more than the thirds shown: 0 adds nothing, 1
  // adds 0/3, 2 adds 1/3 and 3 adds 2/3.
  static const char* const kThirds[] = {"", " 0/3", " 1/3", " 2/3"};
  const ResultPitchingTable& table = s.record->pitching[team];
  const ImageView& v = s.view;
  HDC dc = s.main.dc;
  // The innings column is 64 wide to make room for the fraction, the other eight are 52: 188 + 8 x
  // 52 = 604, the same right edge as the batting table.
  auto columnX = [](int k) { return k == 0 ? 124 : 188 + 52 * (k - 1); };
  auto columnWidth = [](int k) { return k == 0 ? 64 : 52; };
  DrawTableHeader(s, team, "投手成績"_sj);
  View_FillRect(v, 32, 50, 572, 20, DarkGrey());
  KekkaText(dc, 32, 50, 92, 20, "名前"_sj, kInkWhite, 12, TEXT_RAISED);
  for (int k = 0; k < 9; ++k) KekkaText(dc, columnX(k), 50, columnWidth(k), 20, kLabels[k], kInkWhite, 12, TEXT_RAISED);
  const int rows = table.rows > kResultPitcherRows ? kResultPitcherRows : table.rows;
  // The rows that fit the drawing area.
  for (int row = 0, y = 70; row < rows && y + 20 <= KEKKA_AREA_HEIGHT; ++row, y += 20) {
    const ResultPitcherLine& p = table.line[row];
    // A row gets one mark at most. If it matches more than one decision, the win goes before the
    // loss and the loss before the save.
    if (row == table.winningRow || row == table.losingRow || row == table.savingRow) {
      const bool loser = row != table.winningRow && row == table.losingRow;
      const char* mark = row == table.winningRow ? "勝"_sj : loser ? "敗"_sj : "Ｓ"_sj;
      Box(v, 12, y + 2, 16, 16, loser ? COLOUR_BLACK : COLOUR_WHITE);
      KekkaText(dc, 12, y + 2, 16, 16, mark, loser ? kInkWhite : kInkBlack);
    }
    Box(v, 32, y, 92, 20, COLOUR_WHITE);
    KekkaText(dc, 32, y, 92, 20, Field(p.name, 14), kInkBlack);
    const int values[9] = {p.innings,    p.battersFaced,    p.pitches, p.hits,      p.homeRuns,
                           p.strikeOuts, p.walksHitBatsmen, p.runs,    p.earnedRuns};
    for (int k = 0; k < 9; ++k) {
      Box(v, columnX(k), y, columnWidth(k), 20, COLOUR_WHITE);
      if (k == 0) {
        // Seven innings with a thirds value of 2 read "7 1/3"; a value above 3 adds no fraction
        // and never reaches the table.
        const std::string innings = Kekka_Number(p.innings) + (p.thirds <= 3 ? kThirds[p.thirds] : "");
        KekkaText(dc, columnX(k) + 8, y, 48, 20, innings, kInkBlack);
      } else {
        KekkaText(dc, columnX(k), y, columnWidth(k), 20, Kekka_Number(values[k]), kInkBlack);
      }
    }
  }
}

// ---- Scrolling ------------------------------------------------------------------------

int ScorecardTeam(const KekkaState& s) {
  // The scorecards are the pages that scroll; -1 makes OnScroll ignore a message on the others.
  if (s.page == 1) return 0;
  if (s.page == 4) return 1;
  return -1;
}

void OnScroll(KekkaState& s, bool horizontal, WPARAM wparam) {
  const int team = ScorecardTeam(s);
  if (team < 0) return;
  const int max = horizontal ? Kekka_HScrollMax(s.columns[team]) : Kekka_VScrollMax(s.rows[team]);
  // A reference into the state, so the new position also survives a turn to another page and back.
  int& offset = horizontal ? s.hOffset[team] : s.vOffset[team];
  const int page = horizontal ? KEKKA_VIEW_WIDTH : KEKKA_VIEW_HEIGHT;
  // The low word of wparam is the scroll action and the high word a signed 16-bit position. A
  // negative answer means there is nothing to move.
  const int to = Kekka_ScrollTo(offset, LOWORD(wparam), static_cast<short>(HIWORD(wparam)), page, max);
  if (to < 0) return;
  offset = to;
  HWND bar = horizontal ? s.hbar : s.vbar;
  if (bar) ScBar_SetPos(bar, to, 1);
  // The panels already hold the whole scorecard, so a scroll step copies the new window from them
  // and redraws no text.
  CopyScorecardView(s, team);
  // A horizontal move leaves the lineup as it is, so its area stays out of the repaint; a vertical
  // move leaves out the strip.
  RECT area = horizontal ? RECT{kStripX, kStripY, 592, 380} : RECT{kLineupX, kLineupY, 592, 380};
  InvalidateRect(s.client, &area, FALSE);
  // Paints at once instead of waiting for the queue, so the picture keeps up with the bar.
  UpdateWindow(s.client);
}

// ---- Opening and closing ------------------------------------------------------------------

int Kekka_LoadArt(KekkaState& s) {
  // A failure at any step returns -1 and leaves the earlier pieces in place: Kekka_Create then
  // destroys the frame, and Kekka_OnDestroy releases them.
  if (Dib_AllocPages(s.main, 1) != 0 || Dib_CreatePage(s.main, 0, KEKKA_PAGE_WIDTH, KEKKA_PAGE_HEIGHT) != 0) return -1;
  s.view = Dib_GetPageView(s.main, 0);
  {
    Picture picture;
    // This load is given SharedPaletteBuffer, from which the page and the panels take their
    // colours below, so it has to stay ahead of them.
    if (Pict_Load(picture, "kekka\\QV_MOTO.v12", SharedPaletteBuffer) != 0) return -1;
    Dib_SetColors(s.main, SharedPaletteBuffer, 10, 245);
    const int width = Pict_GetFrameWidth(picture, 0);
    const int height = Pict_GetFrameHeight(picture, 0);
    // The background is drawn once into its own surface, sized after the picture's frame 0, and
    // each page turn copies it from there.
    if (width <= 0 || height <= 0 || Surf_Alloc(s.background, width, height) != 0) return -1;
    ImageView view;
    Surf_GetView(s.background, &view);
    Pict_DrawClipped(picture, &view, &view, 0, 0, 0);
  }
  for (int p = 0; p < KEKKA_PANEL_COUNT; ++p) {
    if (Dib_AllocPages(s.panel[p], 1) != 0 || Dib_CreatePage(s.panel[p], 0, kPanelSize[p][0], kPanelSize[p][1]) != 0) {
      return -1;
    }
    Dib_SetColors(s.panel[p], SharedPaletteBuffer, 10, 245);
    s.panelView[p] = Dib_GetPageView(s.panel[p], 0);
  }
  static const char* const kEmblems[] = {"siai\\ptksyo01A.v12", "siai\\ptksyo01B.v12", "siai\\ptksyo01C.v12"};
  for (int i = 0; i < 3; ++i) {
    if (Pict_Load(s.emblem[i], kEmblems[i], nullptr) != 0) return -1;
  }
  s.page = 0;
  struct ButtonPlace {
    int x, id;
    const char* picture;
  };
  // The ids are the commands that Kekka_WndProc lets through to Kekka_OnCommand; a new button
  // needs its id in both places.
  static const ButtonPlace kButtons[] = {{16, KEKKA_CMD_HTML, "btn\\btn_html.v12"},
                                         {414, KEKKA_CMD_PREVIOUS, "btn\\btn_back.v12"},
                                         {490, KEKKA_CMD_NEXT, "btn\\btn_next.v12"},
                                         {566, KEKKA_CMD_RETURN, "btn\\btn_return.v12"}};
  for (const ButtonPlace& b : kButtons) {
    if (!IconWnd_Create(b.x, kButtonY, s.client, b.id, s.client, 1, 0, 0, ICONWND_KIND_V12, b.picture, b.picture,
                        b.picture, b.picture)) {
      return -1;
    }
  }
  return 0;
}

// Also runs after a Kekka_LoadArt that stopped halfway, so it meets pictures and surfaces that
// were never filled.
void KekkaRelease(KekkaState& s) {
  DestroyBars(s);
  for (Picture& p : s.emblem) Pict_Free(p);
  for (DibSurface& p : s.panel) Dib_Free(p);
  Surf_Free(s.background);
  Dib_Free(s.main);
}

// After an internet match the program goes back to the top menu. While
// the peer is still linked (this side closed its result screen first) the
// user is asked whether the chat and the link end with it; a side whose
// peer has already gone is not asked.
void EndInternetMatch() {
  ScreenHost& host = Screen_Host();
  // The question is asked just while the link is up, because && skips the message box otherwise.
  // Cancel keeps the link and the chat, but the program returns to the title all the same.
  if (host.InternetLinkUp() &&
      MessageBoxA(nullptr, Sj("チャットを終了しますよろしいですか？\nInternetに接続している場合は手動で切断してください"),
                  Sj("終了"), MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
    host.EndInternetMode();
  }
  // Cleared before the return to the title, so no exit action is still pending there.
  PendingExitAction = EXIT_ACTION_NONE;
  host.ReturnToTitle();
}

void Kekka_OnDestroy(HWND client) {
  Menu_DisableMatchCommands(1000);
  KekkaState* s = Kekka_StateOf(client);
  // Read before the state is deleted, because the holder is reset afterwards. It is null when
  // Kekka_Create failed before it attached one.
  WindowHolder* holder = s ? s->holder : nullptr;
  if (s) {
    WinList_Remove(client);
    KekkaRelease(*s);
    // The window's pointer is cleared before the delete, so that later messages get null from
    // Kekka_StateOf and not a dead state.
    SetWindowLongPtrA(client, GWLP_USERDATA, 0);
    delete s;
  }
  // The holder is reset only if it still names this client; one that has since been given to
  // another window keeps its contents.
  if (holder && holder->client == client) *holder = WindowHolder{};
  // Closed by a reset or the return to the title, the reset's scene stands.
  if (Shell_IsClosingAllScreens()) return;
  if (ActiveMatchKind == kInternetMatch) {
    EndInternetMatch();
    return;
  }
  Screen_Host().RequestScene(SCENE_AFTER_MATCH);
}

void Kekka_OnCommand(KekkaState& s, int id) {
  switch (id) {
    case KEKKA_CMD_PREVIOUS:
    case KEKKA_CMD_NEXT:
      // The bars belong to the page being left. DrawScorecard makes new ones if the next page
      // needs them.
      DestroyBars(s);
      s.page = Kekka_TurnPage(s.page, id == KEKKA_CMD_NEXT ? 1 : -1);
      Kekka_DrawPage(s);
      return;
    case KEKKA_CMD_RETURN:
      Snd_PlaySe(1);
      // Closing the frame can destroy the client and with it s, so nothing may touch the state
      // after this call.
      if (s.holder && s.holder->frame && IsWindow(s.holder->frame)) Frame_Close(s.holder->frame);
      return;
    case KEKKA_CMD_HTML:
      Kekka_ExportHtml(*s.record, ActiveMatchKind == kInternetMatch);
      return;
    default:
      return;
  }
}

void Kekka_OnPaint(HWND client) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when there is nothing to draw, because they validate the
  // window; without them Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(client, &ps);
  if (KekkaState* s = Kekka_StateOf(client); s && s->main.page_count > 0 && s->view.pixels) {
    Dib_DrawPage(s->main, 0, dc, 0, 0, KEKKA_PAGE_WIDTH, KEKKA_PAGE_HEIGHT);
  }
  EndPaint(client, &ps);
}

// A screen that cannot be made: the game goes on as after the screen.
int KekkaFail(HWND frame, HWND client) {
  // Destroying the frame takes its child client along, and that client's Kekka_OnDestroy picks the
  // next scene. Without a client the same choice between internet match and normal match is made
  // below. The result is -1 in each case, so callers can return it directly.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (client) return -1;  // its destroy moved the game on
  if (ActiveMatchKind == kInternetMatch) {
    EndInternetMatch();
  } else {
    Screen_Host().RequestScene(SCENE_AFTER_MATCH);
  }
  return -1;
}

}  // namespace

// Null before WM_CREATE has stored the state and again once Kekka_OnDestroy has cleared it, so
// each caller has to test the result.
KekkaState* Kekka_StateOf(HWND client) {
  return client ? reinterpret_cast<KekkaState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

// Redraws the whole page from the record, so it can be called after any change of s.page. It does
// nothing until the page surface and the record are both there.
int Kekka_DrawPage(KekkaState& s) {
  if (!s.view.pixels || !s.record) return 0;
  View_FillRect(s.view, 0, KEKKA_AREA_HEIGHT, KEKKA_PAGE_WIDTH, KEKKA_PAGE_HEIGHT - KEKKA_AREA_HEIGHT, LightGrey());
  // A copy of the view with its height cut to the drawing area: the background is clipped there
  // and the strip below it stays plain grey.
  ImageView area = s.view;
  area.height = KEKKA_AREA_HEIGHT;
  View_FillRect(s.view, 0, 0, KEKKA_PAGE_WIDTH, KEKKA_AREA_HEIGHT, LightGrey());
  if (s.background.width > 0) Surf_DrawTo(s.background, &area, 0, 0, -1);
  switch (s.page) {
    case 0:
      DrawSummary(s);
      break;
    case 1:
    case 4:
      DrawScorecard(s, s.page == 1 ? 0 : 1);
      break;
    case 2:
    case 5:
      DrawBatting(s, s.page == 2 ? 0 : 1);
      break;
    // Takes page 3 for the first team and any remaining page number for the second.
    default:
      DrawPitching(s, s.page == 3 ? 0 : 1);
      break;
  }
  InvalidateRect(s.client, nullptr, FALSE);
  UpdateWindow(s.client);
  return 0;
}

// Has to succeed before Kekka_Create, which makes its client from this class. A second
// registration of the same name fails and gives -1. No background brush is set, as the window
// procedure answers WM_ERASEBKGND itself.
int Kekka_RegisterClass() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Kekka_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = KEKKA_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Kekka_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  // The frame is looked up by its id among the parent's children, so one result window exists per
  // parent; opening it again shows the old one and reads no new record.
  if (HWND open = parent ? GetDlgItem(parent, KEKKA_FRAME_ID) : nullptr) {
    // The open result comes back to the front, restored when minimised.
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    Frame_Restore(open);
    return 0;
  }
  if (!holder || !parent) return KekkaFail(nullptr, nullptr);
  RECT area{};
  GetClientRect(parent, &area);
  // Centres a 640 x 480 area, not the frame's exact 642 x 481: a parent of 800 x 600 gives 80 and
  // 60.
  const int x = (area.right - area.left - 640) / 2;
  const int y = (area.bottom - area.top - 480) / 2;
  // The frame goes into a local holder first. The caller's holder is filled only once the client
  // and its state exist, so an earlier failure leaves it untouched.
  WindowHolder made{};
  if (Frame_Create(&made, "［ 試合結果 ］"_sj, 0x44000000, kKekkaFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, kKekkaFrameWidth, kKekkaFrameHeight, parent, KEKKA_FRAME_ID,
                   kKekkaScreenIndex) != 0) {
    return KekkaFail(nullptr, nullptr);
  }
  RECT client_area{};
  Frame_GetClientArea(made.frame, &client_area);
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  ShowWindow(made.frame, SW_SHOW);
  HWND client =
      CreateWindowExA(0, KEKKA_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client_area.left,
                      client_area.top, KEKKA_PAGE_WIDTH, KEKKA_CLIENT_HEIGHT, made.frame,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(KEKKA_CLIENT_ID)), DisplayInfo.instance, nullptr);
  KekkaState* s = Kekka_StateOf(client);
  // A client can be missing because WM_CREATE returned -1; KekkaFail gets both handles and works
  // out what is left to undo.
  if (!client || !s) return KekkaFail(made.frame, client);
  holder->frame = made.frame;
  holder->client = client;
  s->holder = holder;
  // Points at the shared result instead of copying it, so LastMatchResult must not change while
  // the window is open.
  s->record = &LastMatchResult;
  for (int team = 0; team < 2; ++team) {
    // Counted once here, before the first drawing: the panels, the bars and the scrolling all rely
    // on these numbers.
    s->columns[team] = Kekka_ColumnTotal(*s->record, team);
    s->rows[team] = Kekka_RowCount(*s->record, team);
  }
  // The holder is already attached at this point, so on failure Kekka_OnDestroy empties it again.
  if (Kekka_LoadArt(*s) != 0) return KekkaFail(made.frame, client);
  Kekka_DrawPage(*s);
  ShowWindow(client, SW_SHOW);
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
  BringWindowToTop(made.frame);
  Frame_Activate(made.frame, made.frame, 1);
  Menu_EnableCommands(1);
  return 0;
}

namespace {

// The record comes with its surfaces and pictures empty; -1 when memory runs out.
int Kekka_OnCreate(HWND window) {
  // Returning -1 from WM_CREATE makes CreateWindowExA give back null, which is how Kekka_Create
  // learns of the failure.
  auto* s = new (std::nothrow) KekkaState;
  if (!s) return -1;
  s->client = window;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  return 0;
}

}  // namespace

LRESULT CALLBACK Kekka_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return Kekka_OnCreate(window);
    case WM_DESTROY:
      Kekka_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased: the page is painted over the client anyway, and erasing
      // first would make it flicker.
      return 1;
    case WM_PAINT:
      Kekka_OnPaint(window);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (KekkaState* s = Kekka_StateOf(window)) OnScroll(*s, message == WM_HSCROLL, wparam);
      return 0;
    case WM_COMMAND:
      if (KekkaState* s = Kekka_StateOf(window)) {
        const int id = LOWORD(wparam);
        // Just the four button ids are handled here; any other command, or one that arrives
        // without a state, goes to the default procedure.
        if (id == KEKKA_CMD_PREVIOUS || id == KEKKA_CMD_NEXT || id == KEKKA_CMD_RETURN || id == KEKKA_CMD_HTML) {
          Kekka_OnCommand(*s, id);
          return 0;
        }
      }
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
