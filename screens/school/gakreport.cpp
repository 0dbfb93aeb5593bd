/*
 * Builds and runs the daily report window over an off-screen page. Gakreport_Create makes the
 * frame and client, and WM_CREATE hangs a heap GakreportState on the client window; the creator
 * then fills that state, calls SetUp and lets input through by raising set_up. Mouse and scroll
 * handlers change the state first, redraw the page with DrawAll and push it out with Repaint, so
 * WM_PAINT only copies. The list rows are worked out afresh from the shared practice record for
 * each drawing. OK saves the options, closes the frame and hands the scene on, while OnDestroy
 * frees the state and empties the holder.
 */
#include "screens/school/gakreport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "app/shell/button_set.h"
#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.lines.h"
#include "screens/school/gakreport_rules.h"
#include "screens/school/ground_scene.h"
#include "screens/school/school_hooks.h"
#include "season/events/practice_report.h"

SchoolScreenHooks SchoolHooks;

namespace gakreport {
namespace {

constexpr int kFrameWidth = 346;
constexpr int kFrameHeight = 497;
constexpr std::uint32_t kFrameFlags = 0x620000;
constexpr DWORD kFrameStyle = 0x44000000;
constexpr int kScreenIndex = 42;
constexpr int kScrollId = 19;
constexpr int kOkSound = 0;
constexpr int kClickSound = 1;
constexpr int kOptionRows = 5;
// The note under the list, between the list's well and the OK button.
constexpr int kNoteLeft = 16;
constexpr int kNoteTop = 404;
constexpr int kNoteRight = 300;
constexpr int kNoteBottom = 440;

// The ten pictures, in the order the record keeps them.
enum ReportPicture : int {
  PIC_WALL,
  PIC_TAGS,
  PIC_LIMIT_DIGITS,
  PIC_LIST,
  PIC_NAME_PLATE,
  PIC_ABILITY,
  PIC_SKILL,
  PIC_STATUS,
  PIC_OPTIONS,
  PIC_CHOICES,
  PIC_COUNT
};
constexpr const char* kPictureFiles[PIC_COUNT] = {
    "gakkou\\REP_WALL.v12", "gakkou\\REP_TAG.v12",    "gakkou\\SSFN_PM.v12",   "gakkou\\REP_IN.v12",
    "gakkou\\RP_NPL.v12",   "gakkou\\ABLITY_PLT.v12", "gakkou\\SKILL_PLT.v12", "gakkou\\STA_PLT.v12",
    "gakkou\\REP_OPT.v12",  "gakkou\\RP_IC.v12"};

// Lives as long as the client window: WM_CREATE allocates it and OnDestroy deletes it. The hover
// fields use -1 for nothing under the mouse, and an option value is 0 for the left choice or 1 for
// the right one.
struct GakreportState {
  DibSurface page;
  ImageView view{};
  Picture pictures[PIC_COUNT];
  ButtonSet tabs;
  ButtonSet choices[kOptionRows];
  int current_page = 0;
  int options[kOptionRows] = {};
  int hovered_tab = -1;
  int hovered_choice[kOptionRows] = {-1, -1, -1, -1, -1};
  // 0 is the report at the end of the day, which moves the scene sequence and shows a name and the
  // date in the header; 1 does neither.
  int user = 0;
  int manager = 0;
  int first_row = 0;  // a page can hold 50 players x 18 rises: wider than a byte
  // Bit p is set when list page p may be opened; the options page needs no bit.
  int mask = 0;
  HWND scroll = nullptr;
  HWND ok = nullptr;
  WindowHolder* holder = nullptr;
  // Stays false while Gakreport_Create is still filling the state, so the window procedure drops
  // mouse and scroll messages that arrive during the set-up.
  bool set_up = false;
};

GakreportState* StateOf(HWND window) {
  return window ? reinterpret_cast<GakreportState*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

GameState& G() { return Game_State(); }

HWND g_client = nullptr;

int ClubPlayers() { return std::min(School_PlayerCount(G().school), REPORT_PLAYERS); }

bool TabEnabled(const GakreportState& s, int tab) { return tab == GAKREPORT_OPTIONS_PAGE || (s.mask >> tab & 1); }

void Draw(GakreportState& s, int picture, int frame, int x, int y) {
  const Picture& p = s.pictures[picture];
  // A picture that is not loaded or a frame outside its range is skipped silently, so one bad
  // value costs one missing piece and not the whole page.
  if (!p.data || !s.view.pixels || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// A label of the report: grey one pixel right, then black, centred in a box
// six pixels per byte wide.
void Label(GakreportState& s, const char* text, int x, int y, int font_height) {
  if (!s.page.dc || !text || !*text) return;
  // In CP932 a full-width character takes two bytes, so it gets 12 pixels and an ASCII one gets 6:
  // a two-character day kind of four bytes gives a box 24 pixels wide.
  const int width = 6 * static_cast<int>(std::strlen(text));
  Card_DrawNamePlate(s.page.dc, text, RECT{x, y, x + width, y + GAKREPORT_ROW_HEIGHT}, font_height,
                     PALETTERGB(0, 0, 0));
}

void DrawBase(GakreportState& s) {
  Draw(s, PIC_WALL, 0, 0, 0);
  if (s.user == 0) {
    char name[64] = {};
    // The index is checked again here because a school without managers can leave it at -1 or 0,
    // both outside a count of 0; the principal is named then.
    if (s.manager >= 0 && s.manager < std::min<int>(G().school.manager_count, SCHOOL_MANAGERS)) {
      Name_FormatManager(name, G().managers[static_cast<std::size_t>(s.manager)]);
    } else {
      std::snprintf(name, sizeof name, "%s", "校長"_sj);
    }
    Label(s, name, 210, 47, 12);
    const DateWord date = G().system.date;
    char text[32];
    std::snprintf(text, sizeof text, "%2d   %2d", static_cast<int>(DateWord_Month(date)) + 1,
                  static_cast<int>(DateWord_Day(date)) + 1);
    Label(s, text, 232, 31, 10);
    Label(s, Gakreport_WeekdayText(static_cast<int>(DateWord_Weekday(date))), 291, 30, 10);
  }
  Label(s, Gakreport_DayKindText(Practice_Report().slot), 116, 47, 12);
}

// PIC_TAGS holds four frames a tab: closed, open, hovered and current. Tab 2 therefore uses frames
// 8 to 11 at y 184. The current tab is drawn last so that its frame covers the hovered one when
// the two are the same tab.
void DrawTabs(GakreportState& s) {
  for (int c = 0; c < GAKREPORT_PAGES; ++c) Draw(s, PIC_TAGS, 4 * c + (TabEnabled(s, c) ? 1 : 0), 312, 60 + 62 * c);
  if (s.hovered_tab >= 0) Draw(s, PIC_TAGS, 4 * s.hovered_tab + 2, 312, 60 + 62 * s.hovered_tab);
  Draw(s, PIC_TAGS, 4 * s.current_page + 3, 312, 60 + 62 * s.current_page);
}

// Each row has a left choice at x 63 with frames 1 to 3 and a right one at x 185 with frames 5 to
// 7: plain, hovered, chosen. The chosen frame goes on last and so wins over a hover on the same
// choice.
void DrawOptionRows(GakreportState& s) {
  for (int i = 0; i < kOptionRows; ++i) {
    const int y = 94 + 64 * i;
    Draw(s, PIC_CHOICES, 1, 63, y);
    Draw(s, PIC_CHOICES, 5, 185, y);
    if (s.hovered_choice[i] >= 0)
      Draw(s, PIC_CHOICES, s.hovered_choice[i] == 0 ? 2 : 6, s.hovered_choice[i] == 0 ? 63 : 185, y);
    Draw(s, PIC_CHOICES, s.options[i] == 0 ? 3 : 7, s.options[i] == 0 ? 63 : 185, y);
  }
}

void DrawRow(GakreportState& s, const ReportRow& row, int line) {
  const int y = 76 + GAKREPORT_ROW_HEIGHT * line;
  // Skill rows take their player from the event pair, which the row builder does not check against
  // the club, so the index is tested before it reaches the team array.
  const bool named = row.player >= 0 && row.player < REPORT_PLAYERS;
  if (row.first_of_player && named) {
    const PlayerRecord& p = G().team[static_cast<std::size_t>(row.player)];
    Draw(s, PIC_NAME_PLATE, static_cast<int>(Player_Year(p)), 61, y);
    char name[64] = {};
    Name_FormatPlayer(name, p);
    Label(s, name, 92, y + 3, 12);
  }
  if (s.current_page == 0) {
    Draw(s, PIC_ABILITY, row.plate, 183, y);
    const ReportValueDigits d = Gakreport_ValueDigits(row.value, row.at_limit);
    if (!d.limit_digits) {
      Card_DrawNumber(s.view, row.value, 251, y + 3, 16, CARD_RIGHT);
    }
    // Below the limit d.count is 0 and this loop does nothing, so the value is drawn in one of the
    // two styles and not in both.
    for (int k = 0; k < d.count; ++k) Draw(s, PIC_LIMIT_DIGITS, d.frame[k], d.x[k], y + 3);
  } else if (s.current_page == 1) {
    Draw(s, PIC_SKILL, row.plate, 183, y);
  } else if (s.current_page == 4) {
    Draw(s, PIC_STATUS, row.plate, 183, y);
  }
}

std::vector<ReportRow> Rows(const GakreportState& s) {
  return Gakreport_PageRows(s.current_page, Practice_Report(), G().team.data(), ClubPlayers());
}

void DrawPage(GakreportState& s) {
  if (s.current_page == GAKREPORT_OPTIONS_PAGE) {
    Draw(s, PIC_OPTIONS, 0, 38, 14);
    DrawOptionRows(s);
    if (s.scroll) ShowWindow(s.scroll, SW_HIDE);
    return;
  }
  Draw(s, PIC_LIST, 0, 51, 75);
  const std::vector<ReportRow> rows = Rows(s);
  const int count = static_cast<int>(rows.size());
  // The skills page has at most five rows and never scrolls.
  const int first = s.current_page == 1 ? 0 : s.first_row;
  for (int n = first; n < count && n < first + GAKREPORT_VISIBLE_ROWS; ++n) {
    DrawRow(s, rows[static_cast<std::size_t>(n)], n - first);
  }
  if (!s.scroll) return;
  if (Gakreport_ScrollShown(count)) {
    ScBar_SetRange(s.scroll, 0, Gakreport_ScrollMax(count), 0);
    ScBar_SetPage(s.scroll, GAKREPORT_VISIBLE_ROWS, 0);
    ScBar_SetPos(s.scroll, s.first_row, 1);
    ShowWindow(s.scroll, SW_SHOW);
  } else {
    ShowWindow(s.scroll, SW_HIDE);
  }
}

// On a day nobody practised, the note under the page says why.
void DrawNote(GakreportState& s) {
  if (!s.page.dc) return;
  char text[160] = {};
  // Each reason but the first leaves a line in text. The note is drawn on the options page too,
  // and at y 404 it clears both the last list line, which ends at y 396, and the last option row,
  // whose buttons end at 374.
  switch (Gakreport_NobodyPractised(Practice_Report(), ClubPlayers())) {
    case ReportNobody::kSomebodyPractised:
      return;
    case ReportNobody::kRestDay:
      std::snprintf(text, sizeof text, "%s", kLineRestDay);
      break;
    case ReportNobody::kEmptyMenu:
      std::snprintf(text, sizeof text, kLineEmptyMenu, Gakreport_DayKindText(Practice_Report().slot));
      break;
    case ReportNobody::kAllAway:
      std::snprintf(text, sizeof text, "%s", kLineAllAway);
      break;
  }
  Card_DrawNamePlate(s.page.dc, text, RECT{kNoteLeft, kNoteTop, kNoteRight, kNoteBottom}, 12, PALETTERGB(0, 0, 0));
}

// The wall must come first because the other parts are laid over it. The drawing lands on the
// off-screen page and shows only after a repaint; the scroll bar, a window of its own, changes at
// once.
void DrawAll(GakreportState& s) {
  DrawBase(s);
  DrawTabs(s);
  DrawPage(s);
  DrawNote(s);
}

void Repaint(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

int SetUp(HWND window, GakreportState& s) {
  RECT client{};
  GetClientRect(window, &client);
  if (Dib_AllocPages(s.page, 1) != 0 ||
      Dib_CreatePage(s.page, 0, client.right - client.left, client.bottom - client.top) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.page, 0);
  for (int p = 0; p < PIC_COUNT; ++p) {
    if (Pict_Load(s.pictures[p], kPictureFiles[p], nullptr) != 0) return -1;
  }
  if (ButtonSet_Create(&s.tabs, GAKREPORT_PAGES, window) != 0) return -1;
  for (int c = 0; c < GAKREPORT_PAGES; ++c) {
    // The hit areas repeat the tab positions of DrawTabs, so the two must change together. The
    // index c comes back as the hit value and is used directly as the page number; the choices
    // below work the same way with 0 and 1.
    ButtonSet_Add(&s.tabs, 312, 60 + 62 * c, 20, 62, static_cast<std::uint16_t>(c), 0, 0, 0);
  }
  for (int i = 0; i < kOptionRows; ++i) {
    if (ButtonSet_Create(&s.choices[i], 2, window) != 0) return -1;
    ButtonSet_Add(&s.choices[i], 63, 94 + 64 * i, 100, 24, 0, 0, 0, 0);
    ButtonSet_Add(&s.choices[i], 185, 94 + 64 * i, 100, 24, 1, 0, 0, 0);
  }
  s.ok = IconWnd_Create(274, 444, window, GAKREPORT_CMD_OK, window, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_ok.v12",
                        "btn\\btn_ok.v12", "btn\\btn_ok.v12", "btn\\btn_ok.v12");
  ScBar_Create(&s.scroll, SCBAR_VERTICAL, 295, 75, 15, 320, window, kScrollId, window);
  return 0;
}

// Client coordinates of a window's top-left corner in the base window.
POINT CornerIn(HWND window, HWND base) {
  RECT r{};
  GetWindowRect(window, &r);
  POINT pt{r.left, r.top};
  ScreenToClient(base, &pt);
  return pt;
}

// OK (command 132) is the report's only command; false for every other,
// which the default window procedure gets.
bool Gakreport_OnCommand(HWND window, GakreportState& s, WPARAM wparam) {
  if (LOWORD(wparam) != GAKREPORT_CMD_OK) return false;
  // Only the end of the day's report holds the sequencer; one the director
  // opened leaves whatever runs (a match, the practice) running.
  if (s.user == 0) Screen_Host().RequestScene(SCENE_WAIT);
  HWND frame = GetParent(window);
  ShowWindow(frame, SW_HIDE);
  EnableWindow(window, FALSE);
  for (int i = 0; i < kOptionRows; ++i) {
    // Choices reach the record at OK; until then they live in the window's state. Gakreport_Create
    // reads the same bytes back at the next opening.
    Rec_Put<U8>(G().system, SYSTEM_REPORT_PAGE_OFF + static_cast<std::size_t>(i), static_cast<U8>(s.options[i]));
  }
  Snd_PlaySe(kOkSound);
  // Copied out because destroying the client deletes s, so nothing after Frame_Close may touch it.
  const int user = s.user;
  HWND base = Screen_Host().BaseWindow();
  RECT frame_rect{};
  // The zoom starts from the frame's place and size, which can be read only while the frame still
  // exists.
  GetWindowRect(frame, &frame_rect);
  const POINT from = base ? CornerIn(frame, base) : POINT{};
  // The zoom aims at the school map's top right; without the map (a
  // tournament day) at the base window's.
  POINT to{};
  bool aim = base != nullptr;
  if (HWND map = Gakkou_Window(); aim && map && IsWindow(map)) {
    const POINT corner = CornerIn(map, base);
    to = POINT{corner.x + 620, corner.y};
  } else if (aim) {
    RECT area{};
    GetClientRect(base, &area);
    to = POINT{area.right - 20, 0};
  }
  WindowHolder* holder = s.holder;
  Frame_Close(frame);
  if (holder) holder->frame = nullptr;
  const int started = aim && SchoolHooks.zoom_open
                          ? SchoolHooks.zoom_open(base, from.x, from.y, to.x, to.y, frame_rect.right - frame_rect.left,
                                                  frame_rect.bottom - frame_rect.top, user)
                          : -1;
  // Without the zoom the scene moves on as its end would.
  if (started != 0 && user == 0) Screen_Host().RequestScene(SCENE_TOURNAMENT_DAY);
  return true;
}

void OnLButtonDown(HWND window, GakreportState& s, POINT pt) {
  bool changed = false;
  int hit = -1;
  // A click on the current tab or a closed one changes nothing here. A new page starts at row 0,
  // because the old first row may lie past the end of a shorter list.
  if (ButtonSet_Click(&s.tabs, pt, window, &hit, nullptr) == 0 && hit != s.current_page && TabEnabled(s, hit)) {
    s.current_page = hit;
    s.first_row = 0;
    changed = true;
  }
  // The choices are tested only on the options page; on a list page the same spots hold rows. A
  // click on the value already chosen counts as no change, so it neither redraws nor sounds.
  if (s.current_page == GAKREPORT_OPTIONS_PAGE) {
    for (int i = 0; i < kOptionRows; ++i) {
      int j = -1;
      if (ButtonSet_Click(&s.choices[i], pt, window, &j, nullptr) == 0 && j != s.options[i]) {
        s.options[i] = j;
        changed = true;
      }
    }
  }
  if (!changed) return;
  DrawAll(s);
  Repaint(window);
  Snd_PlaySe(kClickSound);
}

void OnMouseMove(HWND window, GakreportState& s, POINT pt) {
  bool changed = false;
  const int tab = ButtonSet_HitTest(&s.tabs, pt, nullptr);
  if (tab >= 0) {
    if (tab != s.hovered_tab && TabEnabled(s, tab)) {
      s.hovered_tab = tab;
      // With the capture held, the window also gets moves from outside its edge; such a move hits
      // no button, which clears the hover and releases the capture.
      SetCapture(window);
      changed = true;
    }
  } else if (s.hovered_tab >= 0) {
    s.hovered_tab = -1;
    ReleaseCapture();
    changed = true;
  }
  if (s.current_page == GAKREPORT_OPTIONS_PAGE) {
    for (int i = 0; i < kOptionRows; ++i) {
      const int j = ButtonSet_HitTest(&s.choices[i], pt, nullptr);
      if (j < 0 && s.hovered_choice[i] >= 0) {
        s.hovered_choice[i] = -1;
        ReleaseCapture();
        changed = true;
      } else if (j >= 0 && j != s.hovered_choice[i]) {
        s.hovered_choice[i] = j;
        SetCapture(window);
        changed = true;
      }
    }
  }
  if (!changed) return;
  // The tabs and choices are drawn over what stands; a hover that leaves
  // needs the clean page under it, so the page is drawn whole.
  DrawAll(s);
  Repaint(window);
}

// The skills page and the options page have no list to scroll. The request is worked out against
// the current row count, and a -1 answer means the view stays.
void OnScroll(HWND window, GakreportState& s, WPARAM wparam) {
  if (s.current_page == GAKREPORT_OPTIONS_PAGE || s.current_page == 1) return;
  const int rows = static_cast<int>(Rows(s).size());
  const int target = Gakreport_ScrollTo(LOWORD(wparam), static_cast<std::int16_t>(HIWORD(wparam)), s.first_row, rows);
  if (target < 0) return;
  s.first_row = target;
  if (s.scroll) ScBar_SetPos(s.scroll, target, 1);
  DrawAll(s);
  Repaint(window);
}

void OnDestroy(HWND window) {
  GakreportState* s = StateOf(window);
  HWND frame = GetParent(window);
  WinList_Remove(frame);
  if (!s) return;
  if (GetCapture() == window) ReleaseCapture();
  ButtonSet_Destroy(&s->tabs);
  for (ButtonSet& set : s->choices) ButtonSet_Destroy(&set);
  WindowHolder* holder = s->holder;
  // Cleared before the delete, so a message that arrives later finds null through StateOf and not
  // freed memory.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;  // the page and the pictures go with it
  if (g_client == window) g_client = nullptr;
  if (HWND map = Gakkou_Window(); map && IsWindow(map)) SendMessageA(map, WM_USER, 0, 0);
  // The holder is emptied only while it still names this client or frame, or names no frame, so
  // one refilled for another report keeps its handles.
  if (holder && (holder->client == window || holder->frame == frame || !holder->frame)) *holder = WindowHolder{};
}

// A report that cannot open at the end of the day lets the evening go on.
int NoReport(int user) {
  if (user == 0) Screen_Host().RequestScene(SCENE_TOURNAMENT_DAY);
  return -1;
}

}  // namespace
}  // namespace gakreport

int Gakreport_Register() {
  return Frame_RegisterClientClass(GAKREPORT_CLASS, Gakreport_WndProc);
}

int Gakreport_Create(WindowHolder* holder, HWND parent, int user) {
  const int mask = Gakreport_PageMask();
  if (mask == 0 && user == 0) {
    // Nothing to report: the evening goes on, and a practice scene still
    // running on the map stops.
    Screen_Host().RequestScene(SCENE_TOURNAMENT_DAY);
    school::GroundClock& clock = school::Ground_Scene().clock;
    if (clock.run_state != school::RUN_NONE) {
      clock.run_state = school::RUN_NONE;
      clock.director_on_ground = false;
    }
    return 0;
  }
  Shell_FlushClicks();
  if (HWND open = parent ? GetDlgItem(parent, GAKREPORT_FRAME_ID) : nullptr) {
    Frame_ShowAgain(open);
    return 0;
  }
  if (!holder || !parent) return gakreport::NoReport(user);
  RECT area{};
  GetClientRect(parent, &area);
  // Centres a 640 by 480 area, not the frame itself: in a client area of 800 by 600 the frame's
  // corner goes to 80, 60.
  const int x = (area.right - area.left - 640) / 2;
  const int y = (area.bottom - area.top - 480) / 2;
  WindowHolder made{};
  if (Frame_Create(&made, "［ レポート ］"_sj, gakreport::kFrameStyle, gakreport::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, gakreport::kFrameWidth, gakreport::kFrameHeight, parent,
                   GAKREPORT_FRAME_ID, gakreport::kScreenIndex) != 0) {
    return gakreport::NoReport(user);
  }
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  ShowWindow(made.frame, SW_SHOW);
  HWND client = Frame_CreateClient(made.frame, GAKREPORT_CLASS, GAKREPORT_CLIENT_ID);
  gakreport::GakreportState* s = gakreport::StateOf(client);
  if (!client || !s) {
    if (IsWindow(made.frame)) DestroyWindow(made.frame);
    return gakreport::NoReport(user);
  }
  // Filled only now that both windows exist, so a failed attempt leaves the caller's holder as it
  // was.
  holder->frame = made.frame;
  holder->client = client;
  s->holder = holder;
  gakreport::g_client = client;
  s->user = user;
  s->mask = mask;
  s->first_row = 0;
  s->hovered_tab = -1;
  s->current_page = Gakreport_FirstPage(mask);
  // Drawn even without a manager (one draw over -1..0); the header then
  // names the principal.
  s->manager = Rand_Range(0, static_cast<int>(gakreport::G().school.manager_count) - 1);
  for (int i = 0; i < gakreport::kOptionRows; ++i) {
    s->options[i] = Rec_U8(gakreport::G().system, SYSTEM_REPORT_PAGE_OFF + static_cast<std::size_t>(i)) != 0 ? 1 : 0;
  }
  // With no list page to show, a report opened by hand starts on the options, the one tab open
  // with an empty mask.
  if (user == 1 && mask == 0) s->current_page = GAKREPORT_OPTIONS_PAGE;
  const int result = gakreport::SetUp(client, *s);  // a missing picture leaves what was drawn
  s->set_up = true;
  gakreport::DrawAll(*s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(made.frame);
  if (user == 0) Screen_Host().RequestScene(SCENE_WAIT);
  return result;
}

bool Gakreport_Inspect(GakreportView* out) {
  const gakreport::GakreportState* s = gakreport::StateOf(gakreport::g_client);
  if (!s || !out) return false;
  out->page = s->current_page;
  out->first_row = s->first_row;
  out->mask = s->mask;
  for (int i = 0; i < gakreport::kOptionRows; ++i) out->options[i] = s->options[i];
  out->manager = s->manager;
  out->scroll_shown = s->scroll && IsWindowVisible(s->scroll);
  out->nobody = Gakreport_NobodyPractised(Practice_Report(), gakreport::ClubPlayers());
  return true;
}

LRESULT CALLBACK Gakreport_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  gakreport::GakreportState* s = gakreport::StateOf(window);
  switch (message) {
    case WM_CREATE: {
      // A failed allocation returns -1, which makes the window's creation fail, and
      // Gakreport_Create then gets no client.
      auto* state = new (std::nothrow) gakreport::GakreportState;
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      gakreport::OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      // Passes no surface until SetUp has produced a page view, so an early paint has nothing to
      // copy.
      Page_PaintInPalette(window, s && s->view.pixels ? &s->page : nullptr, s ? s->view.width : 0,
                          s ? s->view.height : 0);
      return 0;
    case WM_COMMAND:
      if (s && gakreport::Gakreport_OnCommand(window, *s, wparam)) return 0;
      break;
    case WM_VSCROLL:
      if (s && s->set_up) gakreport::OnScroll(window, *s, wparam);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->set_up) gakreport::OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->set_up) gakreport::OnLButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
