/*
 * Draws the club screen and handles its tabs and equipment scroll bar, on top of a shared
 * info-screen framework. TeamInfo_Create and TeamInfo_Refresh hand the framework a spec with four
 * hooks: Copy takes snapshots of the records and rebuilds the equipment list, Load brings in
 * pictures and tabs, Draw paints both halves, Release drops what was made. The window procedure
 * takes clicks and scrolling itself and passes other messages on. The page, scroll position, item
 * list and borrowed player pointer sit in one global set, g_extra. The left half, the totals and
 * the equipment are drawn from the snapshots, while the members and result pages read the live
 * school record.
 */
#include "screens/info/team_info.h"
#include "screens/info/team_info.lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/shell/button_set.h"
#include "app/shell/cards.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/scroll_bar.h"
#include "data/equipment_table.h"
#include "data/game_state.h"
#include "data/names.h"
#include "data/speech.h"
#include "data/team_guide.h"
#include "data/team_totals.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/team_chart.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "screens/info/info_frame.h"
#include "screens/info/team_info_layout.h"
#include "screens/info/team_info_rules.h"

WindowHolder* TeamInfoHandles = nullptr;

namespace team_info {
namespace {

namespace L = team_layout;

// Indexes both s.pictures and kPictureNames, so the order here and the order of the names must
// change together.
enum Slot : int {
  SLOT_LEFT = 0,
  SLOT_PAGES,
  SLOT_TABS,
  SLOT_CHART,
  SLOT_REGION,
  SLOT_KINDS,
  SLOT_LEVELS,
  SLOT_ITEMS,
  SLOT_PREFECTURES,
  SLOT_CHART_PARTS,
  SLOT_ITEM_NAMES,
  SLOT_MARKS,
  SLOT_SUMMER,
  SLOT_COUNT
};

// One name per Slot, in the same order. SLOT_CHART and SLOT_CHART_PARTS load the same file into
// two slots.
const char* const kPictureNames[SLOT_COUNT] = {
    "team_i\\Tm_bgl.v12",   "team_i\\Tm_bgr.v12",    "team_i\\tag.v12",       "making\\RdrChart.v12",
    "pvlist\\Pfscse03.v12", "pvlist\\Pfscse06.v12",  "team_i\\gsrenpt.v12",   "team_i\\tm_kzct.v12",
    "team_i\\Gs_TDFK.v12",  "making\\RdrChart.v12",  "shopping\\SHPNAMEP.v12", "team_i\\Gstk_pt.v12",
    "team_i\\Gs_bar4.v12"};

// The tabs touch without gaps: each x plus its width gives the next x, as in 449 + 62 = 511. Draw
// and the hit areas made in Load share these numbers.
constexpr int kTabX[TEAM_INFO_PAGES] = {321, 385, 449, 511, 573};
constexpr int kTabWidth[TEAM_INFO_PAGES] = {64, 64, 62, 62, 64};
constexpr int kTabHeight = 24;
constexpr int kDigitWidth = 8;

// What the team screen keeps beyond the pattern's record; one screen at a
// time, so one set.
struct TeamExtra {
  // Borrowed from the caller of TeamInfo_Create. DrawMembers reads through it at every redraw, so
  // the records must outlive the open screen.
  PlayerRecord* players = nullptr;
  ManagerRecord* managers = nullptr;
  ButtonSet tabs;
  bool tabs_made = false;
  TeamInfoTabs tab_state;
  HWND scroll_bar = nullptr;
  // Set when RebuildEquipment needed a bar and could not make one. Copy returns nothing, so Load
  // and TeamInfo_Create read the failure from here.
  bool scroll_failed = false;
  int first_row = 0;
  int item_count = 0;
  std::uint8_t items[TEAM_INFO_ITEMS] = {};
  // The master name lists, read at the first redraw and kept while the
  // screen is open.
  std::unique_ptr<NameListCache> names;
};
TeamExtra g_extra;

InfoScreenState* StateOf(HWND client) {
  return reinterpret_cast<InfoScreenState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}

HWND Client() { return TeamInfoHandles ? TeamInfoHandles->client : nullptr; }

// Has to follow every change of page or of the bar itself, since the bar is a child window that
// painting another page would not hide.
void ShowScrollBar() {
  if (g_extra.scroll_bar) ShowWindow(g_extra.scroll_bar, g_extra.tab_state.page == 4 ? SW_SHOW : SW_HIDE);
}

// The equipment list and its scroll bar from the school copy.
void RebuildEquipment(const SchoolRecord& school) {
  g_extra.item_count = TeamInfo_EquipmentList(school, g_extra.items);
  // Back to the top, because the new list may be shorter than the old scroll position.
  g_extra.first_row = 0;
  if (g_extra.scroll_bar && IsWindow(g_extra.scroll_bar)) DestroyWindow(g_extra.scroll_bar);
  g_extra.scroll_bar = nullptr;
  int maximum = 0;
  // No range means no bar is needed. scroll_bar is then already null, which ShowScrollBar and
  // OnScroll both accept.
  if (!TeamInfo_ScrollRange(g_extra.item_count, &maximum)) return;
  HWND client = Client();
  HWND bar = nullptr;
  if (!client || ScBar_Create(&bar, SCBAR_VERTICAL, 606, 78, 16, 316, client, TEAM_INFO_SCROLL_BAR_ID, client) != 0 ||
      !bar) {
    g_extra.scroll_failed = true;
    return;
  }
  // Kept hidden while range, page size and position are set; ShowScrollBar then reveals it if the
  // equipment page is the current one.
  ShowWindow(bar, SW_HIDE);
  ScBar_SetRange(bar, 0, maximum, 0);
  ScBar_SetPage(bar, TEAM_INFO_ROWS, 0);
  ScBar_SetPos(bar, 0, 0);
  g_extra.scroll_bar = bar;
  ShowScrollBar();
}

void Copy(InfoScreenState& s) {
  s.school_copy = *s.school;
  // The cast holds because both entry points, TeamInfo_Create and TeamInfo_Refresh, pass a
  // DirectorRecord as the source.
  s.director_copy = *static_cast<const DirectorRecord*>(s.source);
  // Built from the copy just taken, so the list matches the dates DrawEquipment later reads from
  // that same copy.
  RebuildEquipment(s.school_copy);
}

int Load(InfoScreenState& s) {
  for (int i = 0; i < SLOT_COUNT; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  // Reports a scroll bar failure that RebuildEquipment recorded earlier.
  if (g_extra.scroll_failed) return -1;
  HWND client = Client();
  if (!client || ButtonSet_Create(&g_extra.tabs, TEAM_INFO_PAGES, client) != 0) return -1;
  // Set only after ButtonSet_Create succeeded, so that Release destroys a set that exists and
  // OnTabClick tests no missing one.
  g_extra.tabs_made = true;
  for (int t = 0; t < TEAM_INFO_PAGES; ++t) {
    ButtonSet_Add(&g_extra.tabs, kTabX[t], 0, kTabWidth[t], kTabHeight, static_cast<std::uint16_t>(t), 0, 0, 0);
  }
  // No button is selected in the set itself: the current tab lives in tab_state, and Draw paints
  // its highlighted picture.
  ButtonSet_Select(&g_extra.tabs, -1, nullptr);
  return 0;
}

void Release(InfoScreenState&) {
  if (g_extra.tabs_made) ButtonSet_Destroy(&g_extra.tabs);
  g_extra.tabs_made = false;
  // The scroll bar is a child of the closing window and goes with it.
  g_extra.scroll_bar = nullptr;
  g_extra.names.reset();
}

// A picture without data or a frame number outside it draws nothing, so callers can pass numbers
// taken straight from record bytes. The range is checked before the cast, which would turn -1 into
// 65535.
void Frame(const InfoScreenState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

void Glyph(ImageView view, const Picture* digits, int x, int y, int frame) {
  if (!digits || !digits->data || frame < 0 || frame >= Pict_FrameCount(*digits)) return;
  Pict_DrawClipped(*digits, &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

// A right-aligned digit field of `digits` places from x.
void Digits(ImageView view, int value, int digits, int x, int y, const Picture* set = nullptr) {
  // Room for four places, so digits must not exceed 4. Place i is drawn at x + 8 * i: a
  // three-digit field at 106 uses 106, 114 and 122.
  int frames[4];
  TeamInfo_DigitField(value, digits, frames);
  const Picture* glyphs = set ? set : TextPicts.glyphs_black;
  for (int i = 0; i < digits && i < 4; ++i) Glyph(view, glyphs, x + kDigitWidth * i, y, frames[i]);
}

void Text(HDC dc, int x, int y, int w, int h, const char* text, std::uint32_t align) {
  if (text && *text) Draw_TextBox(dc, x, y, w, h, text, align);
}

constexpr std::uint32_t kLeftAlign = 1;
constexpr std::uint32_t kRightAlign = 2;

void DrawLeft(InfoScreenState& s) {
  const SchoolRecord& sc = s.school_copy;
  const GameState& g = Game_State();
  HDC dc = s.surface.dc;
  Frame(s, SLOT_LEFT, 0, 0, 0);

  char name[16] = {};
  const bool second = (Rec_U8(g.system, 0) & 0x08) != 0;
  // Bit 3 of the first system byte picks the school's second name. 14 bytes go into a zeroed
  // buffer of 16, so the text is terminated even when the field is full.
  std::memcpy(name, second ? sc.name2 : sc.name, 14);
  const int prefecture = sc.prefecture;
  if (prefecture < PREFECTURES) {
    // The region is held in bits 6 to 9 of the prefecture's first word: 0x0140 >> 6 gives 5. The
    // check above keeps the index inside the table.
    const int region = (Rec_U16(g.prefectures[prefecture], 0) >> 6) & 15;
    Frame(s, SLOT_REGION, L::kRegionX, L::kRegionY, region);
    Frame(s, SLOT_PREFECTURES, L::kPrefectureX, L::kPrefectureY, prefecture);
  }

  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  Text(dc, 12, L::kNameY, 196, 14, name, kLeftAlign);
  if (!g_extra.names) g_extra.names = std::make_unique<NameListCache>();
  char head[NAME_BUFFER_SIZE] = {};
  Name_FormatFromMaster(head, sc, 0);
  Text(dc, L::kValueX, L::kHeadY, 150, 14, head, kLeftAlign);
  char director[NAME_BUFFER_SIZE] = {};
  Name_FormatDirector(director, s.director_copy);
  Text(dc, L::kValueX, L::kDirectorY, 150, 14, director, kLeftAlign);

  // Ten result bytes for each tournament: 944 to 953 for spring, 954 to 963 for summer.
  // DrawResults shows the same bytes year by year.
  const TeamInfoResultCounts spring = TeamInfo_CountResults(sc, 944);
  const TeamInfoResultCounts summer = TeamInfo_CountResults(sc, 954);
  // Writes "count(extra)": the figure counted from the ten result bytes, then a byte stored in the
  // record. Counts of 3 and 12 read "3(12)".
  auto pair = [&](int y, int x, int count, int extra) {
    char t[24];
    std::snprintf(t, sizeof t, "%d(%d)", count, extra);
    Text(dc, x, y, L::kResultWidth, 14, t, kRightAlign);
  };
  pair(L::kSpringY, L::kAppearX, spring.taken_part, Rec_U8(sc, 76));
  pair(L::kSpringY, L::kTitleX, spring.titles, Rec_U8(sc, 78));
  pair(L::kSummerY, L::kAppearX, summer.taken_part, Rec_U8(sc, 77));
  pair(L::kSummerY, L::kTitleX, summer.titles, Rec_U8(sc, 79));
  // The old font goes back first, because GDI does not delete a font that is still selected into a
  // device context.
  SelectObject(dc, old_font);
  DeleteObject(font);

  Card_DrawGrade(s.view, sc.reputation, 4, L::kValueX, L::kReputationY - 1);
  Digits(s.view, sc.reputation, 3, L::kValueX + 22, L::kReputationY);
  Digits(s.view, sc.budget, 4, L::kValueX, L::kBudgetY);
  const int years[3] = {sc.third_years, sc.second_years, sc.first_years};
  for (int i = 0; i < 3; ++i) Digits(s.view, years[i], 2, L::kMemberValueX, L::kMembersY + L::kMemberStep * i);
  Digits(s.view, years[0] + years[1] + years[2], 2, L::kMemberValueX, L::kMembersY + L::kMemberStep * 3);
  Digits(s.view, sc.manager_count, 1, L::kManagersValueX, L::kMembersY);
  // Screen order differs from record order: the second field shows byte 82 and the third byte 81.
  static constexpr int kCounts[4] = {80, 82, 81, 83};
  for (int i = 0; i < 4; ++i) Digits(s.view, Rec_U8(sc, static_cast<std::size_t>(kCounts[i])), 3, L::kCountsX[i], L::kCountsY);
  // Start of four 16-bit figures for each row, again not in record order. Row 1, column 2 reads
  // 100 + 2 * 2 = 104.
  static constexpr int kMatchRows[4] = {84, 100, 92, 116};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      Digits(s.view, Rec_U16(sc, static_cast<std::size_t>(kMatchRows[r] + 2 * c)), 4, L::kMatchX[c], L::kMatchY[r]);
    }
  }
}

void DrawTotals(InfoScreenState& s) {
  const SchoolRecord& sc = s.school_copy;
  Abil_DrawChart(s.surface.dc, L::kChartX, L::kChartY, &s.view, &s.view, s.pictures[SLOT_CHART],
                 TextPicts.alphabet ? *TextPicts.alphabet : s.pictures[SLOT_CHART_PARTS],
                 reinterpret_cast<const std::uint8_t*>(&sc), 1, Rec_U8(Game_State().system, 0));
  char text[16];
  // Both helpers end at the column's right edge so that texts and digits line up: in column 0 the
  // text box runs from 422 to 470 and the four digits from 438 to 470.
  auto right_text = [&](int column, int row, const char* t) {
    Draw_PictText(s.view, L::kTotalsValueRight[column] - 48, L::kTotalsY + L::kTotalsStep * row, 48, 0, t,
                  PICTFONT_BLACK | 2);
  };
  auto field = [&](int column, int row, int value) {
    Digits(s.view, value, 4, L::kTotalsValueRight[column] - 4 * kDigitWidth, L::kTotalsY + L::kTotalsStep * row);
  };
  Card_FormatAverage(text, Rec_I32(sc, 124));
  right_text(0, 0, text);
  // The record is packed: a single byte at 128 pushes the 32-bit figures after it to odd offsets
  // (129, 133, 137). Both width and offset must match the field.
  field(0, 1, Rec_U8(sc, 128));
  field(0, 2, Rec_I32(sc, 129));
  field(0, 3, Rec_I32(sc, 133));
  field(0, 4, Rec_I32(sc, 137));
  Card_FormatEra(text, Rec_U16(sc, 141));
  right_text(1, 0, text);
  field(1, 1, Rec_I32(sc, 143));
  field(1, 2, Rec_I32(sc, 147));
  field(1, 3, Rec_I32(sc, 151));
}

void DrawMembers(InfoScreenState& s) {
  HDC dc = s.surface.dc;
  // The diagram reads the live records.
  const SchoolRecord& sc = *s.school;
  TeamInfoPlace places[16];
  const int n = TeamInfo_DiagramPlaces(sc, places);
  const Picture* numbers = PvlistPicts.pictures[PVP_NM_NMBR];
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  for (int i = 0; i < n; ++i) {
    const TeamInfoPlace& at = places[i];
    Draw_Box(dc, at.x, at.y, at.x + 152, at.y + 20, 1, PALETTERGB(0, 0, 0), 1, PALETTERGB(219, 219, 219));
    // Without player records the empty boxes are still drawn.
    if (!g_extra.players) continue;
    const PlayerRecord& p = g_extra.players[at.player];
    // The shirt number is the top five bits of the word, 0 to 31: 0x5000 >> 11 is 10, drawn with
    // frame 9. A 0 means no number and draws none.
    const int number = Rec_U16(p, 5) >> 11;
    if (numbers && number >= 1) Glyph(s.view, numbers, at.x + 2, at.y + 2, number - 1);
    char name[NAME_BUFFER_SIZE] = {};
    Name_Join(p.family_name, 8, p.given_name, 6, name, 1);
    Text(dc, at.x + 30, at.y + 3, 84, 14, name, kLeftAlign);
    // Higher values give lower frames, in steps of 52: 0 to 51 is frame 4, 120 is frame 2, and 208
    // to 255 is frame 0.
    Frame(s, SLOT_LEVELS, at.x + 116, at.y + 2, 4 - Rec_U8(p, 110) / 52);
  }
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void DrawResults(InfoScreenState& s, bool summer) {
  // The result pages read the live record.
  const SchoolRecord& sc = *s.school;
  const SystemRecord& sys = Game_State().system;
  if (summer) Frame(s, SLOT_SUMMER, L::kSummerHeadingX, L::kSummerHeadingY, 0);
  const int first = summer ? 954 : 944;
  const int edition = Rec_U16(sys, summer ? 34 : 32);
  for (int i = 0; i < 10; ++i) {
    // Five years to a row. Year i = 7 falls in column 2 of the second row, at x = 334 + 58 * 2 =
    // 450 and y = 236.
    const int x = L::kYearX + L::kYearStepX * (i % 5);
    const int y = L::kYearY[i / 5];
    // The system record holds the number of the first edition shown; the following nine count up
    // from it, as the result bytes do from first.
    Digits(s.view, edition + i, 3, x + 17, y, TextPicts.glyphs_white);
    Frame(s, SLOT_MARKS, x, y + L::kYearMarkDy, TeamInfo_ResultMark(Rec_U8(sc, static_cast<std::size_t>(first + i))));
  }
}

void DrawEquipment(InfoScreenState& s) {
  const SchoolRecord& sc = s.school_copy;
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-10, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  // A club without equipment: the page says so instead of standing empty.
  if (g_extra.item_count == 0) {
    HFONT note = Font_Create(-12, 0);
    SelectObject(dc, note);
    Text(dc, L::kRightX, L::kItemY + 8, L::kRightWidth, 14, kLineNoEquipment, 0);
    // Reselects the page's font so that note is free to be deleted and the item texts below use
    // the right size.
    SelectObject(dc, font);
    DeleteObject(note);
  }
  for (int row = 0; row < TEAM_INFO_ROWS; ++row) {
    // first_row moves the window over the list: with first_row 2, the top row shows items[2]. A
    // short list ends the loop early.
    const int index = g_extra.first_row + row;
    if (index >= g_extra.item_count) break;
    const int item = g_extra.items[index];
    const int y = L::kItemY + L::kItemStep * row;
    Frame(s, SLOT_ITEMS, L::kItemPictureX, y, item);
    Frame(s, SLOT_ITEM_NAMES, L::kItemNameX, y + 2, item);
    // The description, a line at a time.
    const char* text = Equipment_Description(item);
    int line = 0;
    // Cuts the description at line feeds and draws at most three lines. Each takes up to 63 bytes
    // into a zeroed buffer, which keeps it terminated; a line without a line feed is the last.
    while (text && *text && line < 3) {
      const char* end = std::strchr(text, '\n');
      const std::size_t len = end ? static_cast<std::size_t>(end - text) : std::strlen(text);
      char buf[64] = {};
      std::memcpy(buf, text, std::min(len, sizeof buf - 1));
      Text(dc, L::kItemNameX, y + 22 + 12 * line, 212, 12, buf, kLeftAlign);
      ++line;
      text = end ? end + 1 : nullptr;
    }
    // Four bytes per item from 1070, the date in the last three, counted from zero. Item 3 starts
    // at 1082, and bytes 5, 3, 9 from 1083 on show as 6, 4, 10.
    const std::size_t entry = static_cast<std::size_t>(1070 + 4 * item);
    const int date[3] = {Rec_U8(sc, entry + 1) + 1, Rec_U8(sc, entry + 2) + 1, Rec_U8(sc, entry + 3) + 1};
    static const char* const kUnits[3] = {"年", "月", "日"};
    for (int k = 0; k < 3; ++k) {
      Digits(s.view, date[k], 2, L::kItemDateX + 32 * k, y + 3);
      Text(dc, L::kItemDateX + 32 * k + 17, y + 2, 14, 14, Sj(kUnits[k]), kLeftAlign);
    }
  }
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void Draw(InfoScreenState& s) {
  // The strip under both halves, where the Return button stands.
  Draw_Box(s.surface.dc, 0, L::kLeftHeight, INFO_PAGE_WIDTH, INFO_PAGE_HEIGHT, 1, PALETTERGB(219, 219, 219), 1,
           PALETTERGB(219, 219, 219));
  DrawLeft(s);
  const int page = g_extra.tab_state.page;
  // Spring and summer results share background frame 2; the summer page adds its own heading in
  // DrawResults.
  static constexpr int kBackground[TEAM_INFO_PAGES] = {0, 1, 2, 2, 3};
  Frame(s, SLOT_PAGES, L::kRightX, L::kRightY, kBackground[page]);
  // Frames 0 to 4 are the plain tabs and 5 to 9 the selected ones, so page 2 draws its tab with
  // frame 7.
  for (int t = 0; t < TEAM_INFO_PAGES; ++t) Frame(s, SLOT_TABS, kTabX[t], 0, t == page ? t + 5 : t);
  switch (page) {
    case 0: DrawTotals(s); break;
    case 1: DrawMembers(s); break;
    case 2: DrawResults(s, false); break;
    case 3: DrawResults(s, true); break;
    default: DrawEquipment(s); break;
  }
}

// Built once, at the first call, and shared by opening, refreshing and message handling, so the
// three always work with the same hooks.
const InfoScreenSpec& Spec() {
  static const InfoScreenSpec spec{TEAM_INFO_CLASS,        Sj("［ チーム情報 ］"), TEAM_INFO_FRAME_ID,
                                   TEAM_INFO_CONTENT_ID,   TEAM_INFO_SCREEN_INDEX, &TeamInfoHandles,
                                   &Copy,                  &Load,                  &Draw,
                                   &Release};
  return spec;
}

// Draws into the off-screen surface first, then has the window painted at once. The background is
// not erased, which avoids flicker.
void Repaint(HWND window, InfoScreenState& s) {
  Draw(s);
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void OnTabClick(HWND window, InfoScreenState& s, POINT pt) {
  if (!g_extra.tabs_made) return;
  const int tab = ButtonSet_HitTest(&g_extra.tabs, pt, nullptr);
  // A click beside the tabs, or one that TeamInfo_ClickTab turns down, causes no redraw and no
  // sound.
  if (tab < 0 || !TeamInfo_ClickTab(g_extra.tab_state, tab)) return;
  ShowScrollBar();
  Repaint(window, s);
  Snd_PlaySe(1);
}

void OnScroll(HWND window, InfoScreenState& s, WPARAM wparam) {
  HWND bar = g_extra.scroll_bar;
  if (!bar) return;
  int position = 0, minimum = 0, maximum = 0;
  ScBar_GetPos(bar, &position);
  ScBar_GetRange(bar, &minimum, &maximum);
  // The high word carries the thumb position and is read as a signed 16-bit number.
  const int target = TeamInfo_ScrollTarget(LOWORD(wparam), position, static_cast<short>(HIWORD(wparam)), maximum);
  if (target == position) return;
  ScBar_SetPos(bar, target, 1);
  // first_row and the bar's position move together; both start at 0 in RebuildEquipment.
  g_extra.first_row = target;
  Repaint(window, s);
}

}  // namespace
}  // namespace team_info

int TeamInfo_Register() { return InfoScreen_Register(TEAM_INFO_CLASS, TeamInfo_WndProc); }

int TeamInfo_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, DirectorRecord* director,
                    PlayerRecord* players, ManagerRecord* managers, int refresh) {
  if (!parent || !school || !director) return -1;
  // Asked before InfoScreen_Open, after which the frame would exist in either case. A screen
  // already open keeps its chosen tab.
  const bool open = GetDlgItem(parent, TEAM_INFO_FRAME_ID) != nullptr;
  team_info::g_extra.players = players;
  team_info::g_extra.managers = managers;
  if (!open) {
    // The totals and the grades shown are those of the opening.
    Stat_SumOwnTeamTotals();
    if (players) Team_RateStrength(*school, players, *director, 0, 0);
    team_info::g_extra.tab_state = TeamInfoTabs{};
    team_info::g_extra.scroll_failed = false;
    team_info::g_extra.scroll_bar = nullptr;
  }
  // Cleared for an open screen too, so that an earlier failure is not reported again by this call.
  team_info::g_extra.scroll_failed = false;
  const int r = InfoScreen_Open(team_info::Spec(), holder, parent, school, director, refresh);
  // On a new opening the failure comes back through Load; for a screen that was already open it is
  // reported here.
  if (open && team_info::g_extra.scroll_failed) return -1;
  return r;
}

int TeamInfo_Refresh() { return InfoScreen_Refresh(team_info::Spec(), &Game_State().director); }

// out may be null to ask only whether the screen is open, and it is left untouched when the answer
// is false.
bool TeamInfo_Current(TeamInfoView* out) {
  HWND client = team_info::Client();
  if (!client || !IsWindow(client) || !team_info::StateOf(client)) return false;
  if (out)
    *out = TeamInfoView{team_info::g_extra.tab_state.page, team_info::g_extra.first_row, team_info::g_extra.item_count,
                        team_info::g_extra.scroll_bar};
  return true;
}

LRESULT CALLBACK TeamInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // The state pointer is null until the window has one; a click before that is swallowed.
      if (InfoScreenState* s = team_info::StateOf(window)) team_info::OnTabClick(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_VSCROLL:
      if (InfoScreenState* s = team_info::StateOf(window)) team_info::OnScroll(window, *s, wparam);
      return 0;
    default:
      return InfoScreen_Handle(team_info::Spec(), window, message, wparam, lparam);
  }
}
