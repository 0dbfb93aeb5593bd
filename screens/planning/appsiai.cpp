/*
 * Lets the user pick a school of the own prefecture for a practice match and hands the choice to
 * the schedule screen. Hovering over the list previews a school, and clicking selects it and
 * brings up OK. The first OK plays the school's answer in the message window, which reports its
 * end with the same command; answer_pending marks that second arrival, and HandOver then passes
 * the school on and closes the screen. Cancel closes it without a choice, and both ways show the
 * schedule again. The record belongs to the client window, and the answer's script is shared by
 * the whole module.
 */
#include "screens/planning/appsiai.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/team_chart.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/planning/appsiai_panel.h"
#include "screens/planning/appsiai_rules.h"
#include "screens/planning/planning_screen.h"
#include "screens/planning/schedule.h"

namespace appsiai {
namespace {

// Indexes the picture names, their path patterns and the record's pictures alike, so all of them
// must keep this order.
enum Pict { kBackground, kPanel, kChart, kLetters, kRegion, kKind, kPrefecture };
constexpr const char* kPictureNames[] = {"RSMBG.v12",    "RSPT01.v12",   "RdrChart.v12", "Alphabet.v12",
                                         "Pfscse03.v12", "Pfscse06.v12", "Gs_TDFK.v12"};
// Paired with the names by position: the first pattern and the first name give schedule\RSMBG.v12.
constexpr const char* kPicturePatterns[] = {"schedule\\%s", "schedule\\%s", "making\\%s", "system\\%s",
                                            "pvlist\\%s",   "pvlist\\%s",   "team_i\\%s"};
// Has to match the length of both tables above, since SetUp loops up to it.
constexpr int kLoaded = 7;

constexpr int kFrameWidth = 642;
constexpr int kFrameHeight = 481;
constexpr std::uint32_t kFrameFlags = 0x2720000;
constexpr int kScreenIndex = 38;
constexpr std::uint32_t kListStyle = 0x1005;
constexpr int kAskedDirector = 35;

// The answer's conversation: one line and its end, the cast and the
// request, read by the message window while it shows.
ScriptEntry AnswerScript[2];
MessageCast AnswerCast;
MessageRequest AnswerRequest;
HWND AnswerWindow = nullptr;

GameState& G() { return Game_State(); }
HWND FrameOf(HWND client) { return GetParent(client); }

int OwnPrefecture() { return static_cast<int>(Director_Prefecture(G().director)); }

// Null for a number or prefecture outside the table, which includes the -1 that stands for no
// choice.
const SchoolRecord* SchoolOf(int number) {
  const int prefecture = OwnPrefecture();
  if (number < 0 || number >= SCHOOLS_PER_PREFECTURE || prefecture >= PREFECTURES) return nullptr;
  return &G().school_db[prefecture][number];
}

const DirectorRecord* DirectorOf(int number) {
  return number >= 0 && number < DIRECTOR_INDEX_ENTRIES ? &G().director_index[number] : nullptr;
}

// The pointers lead into the record, so the result must not outlive it.
AppsiaiPanelPictures PanelPictures(const AppsiaiState& s) {
  return {&s.pictures[kKind], &s.pictures[kRegion], &s.pictures[kPrefecture]};
}

// The chart and the data panel of a school.
void DrawSchool(AppsiaiState& s, const SchoolRecord& school) {
  // Works on the back page only; the callers follow with Refresh to show it.
  if (!s.view.pixels) return;
  Abil_DrawChart(s.surface.dc, APPSIAI_CHART_X, APPSIAI_CHART_Y, &s.view, &s.view, s.pictures[kChart],
                 s.pictures[kLetters], reinterpret_cast<const std::uint8_t*>(&school), 0, G().system.mode_flags);
  Pict_DrawClipped(s.pictures[kPanel], &s.view, &s.view, APPSIAI_PANEL_X, APPSIAI_PANEL_Y, 0);
  Appsiai_DrawSchoolPanel(s.surface, s.view, PanelPictures(s), school, DirectorOf(school.school), APPSIAI_PANEL_X,
                          APPSIAI_PANEL_Y);
}

void Refresh(HWND client) {
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// The cast back is valid because FillList adds only SchoolRecord rows to the list.
const SchoolRecord* RowSchool(HWND list, int row) {
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(list, row, &entry) != 0) return nullptr;
  return static_cast<const SchoolRecord*>(entry.source);
}

// Looks up the row from the pointer's present position, not from the notification. Null when the
// pointer is on no row, and OnList then leaves everything as it is.
const SchoolRecord* SchoolUnderPointer(const AppsiaiState& s) {
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(s.list, &pt);
  int row = -1;
  if (Pvlist_RowFromPoint(s.list, pt, &row) != 0) return nullptr;
  return RowSchool(s.list, row);
}

// Every school of the prefecture but the own one, by number.
void FillList(AppsiaiState& s) {
  const GameState& g = G();
  // Hidden while it is rebuilt, so no half-filled list is seen.
  ShowWindow(s.list, SW_HIDE);
  int columns = 0;
  Pvlist_GetColumnCount(s.list, &columns);
  // Removed from the last to the first, so the indexes still to come do not shift: three columns
  // go as 2, 1, 0. The rows below are cleared the same way.
  for (int c = columns - 1; c >= 0; --c) Pvlist_RemoveColumn(s.list, c);
  Pvlist_AddColumn(s.list, System_SecondSchoolName(g.system) ? 1 : 0, 1);
  Pvlist_AddColumn(s.list, 2, 1);
  Pvlist_SetFrozenColumns(s.list, 2);
  int rows = 0;
  Pvlist_GetRowCount(s.list, &rows);
  for (int r = rows - 1; r >= 0; --r) Pvlist_RemoveRow(s.list, r);
  const int prefecture = OwnPrefecture();
  if (prefecture < PREFECTURES) {
    const int count = std::min<int>(g.prefectures[prefecture].school_count, SCHOOLS_PER_PREFECTURE);
    for (int i = 0; i < count; ++i) {
      // From here on row and school number differ: if the own school is number 3, school 4 stands
      // in row 3. That is why a row is turned into a school through its record and not its index.
      if (i == g.director.school) continue;
      const SchoolRecord& row = g.school_db[prefecture][i];
      Pvlist_AddRow(s.list, &row, sizeof row);
    }
  }
  Pvlist_Relayout(s.list, 1);
  ShowWindow(s.list, SW_SHOW);
}

// The schedule screen's frame shown and enabled again.
HWND GiveScheduleBack() {
  // The frame is returned for HandOver, which looks for the schedule's client in it; it may be
  // null when that screen is closed.
  HWND schedule = Screen_Host().ScreenFrame(CMD_SCHEDULE);
  if (schedule && IsWindow(schedule)) {
    ShowWindow(schedule, SW_SHOW);
    EnableWindow(schedule, TRUE);
  }
  return schedule;
}

void CloseScreen(HWND client, AppsiaiState& s) {
  // Read before Frame_Close, since the record goes with the window. Callers must not use s after
  // this function.
  WindowHolder* holder = s.holder;
  Frame_Close(FrameOf(client));
  if (holder) *holder = WindowHolder{};
}

// --- Commands ------------------------------------------------------------------------

void OnList(HWND client, AppsiaiState& s, int code) {
  // A hover only changes the drawing; a click also stores the choice, which stays while the
  // pointer passes over other rows.
  if (code != PVN_HOVER && code != PVN_CLICK) return;
  const SchoolRecord* school = SchoolUnderPointer(s);
  if (!school) return;
  DrawSchool(s, *school);
  if (code == PVN_CLICK) {
    // The school's own number is stored, and SchoolOf and PlayAnswer later use it as an index into
    // the prefecture's table.
    s.selected = school->school;
    if (s.ok) ShowWindow(s.ok, SW_SHOW);
  }
  Refresh(client);
}

void PlayAnswer(HWND client, AppsiaiState& s) {
  const GameState& g = G();
  // The grades compared are the own school's and the chosen one's in the
  // own school's prefecture.
  if (g.school.prefecture >= PREFECTURES || s.selected < 0 || s.selected >= SCHOOLS_PER_PREFECTURE) return;
  const SchoolRecord& chosen = g.school_db[g.school.prefecture][s.selected];
  // The two strengths decide which of the answer texts is spoken.
  const int answer = Appsiai_AnswerIndex(g.school.strength, chosen.strength);
  AnswerScript[0] =
      ScriptEntry{kAppsiaiAnswerTexts[answer], kAskedDirector, SCRIPT_NONE, 0, 0, SCRIPT_SPEAKER_LEFT, SCRIPT_NONE, 4};
  AnswerScript[1] = ScriptEntry{};
  AnswerCast = MessageCast{};
  AnswerCast.index[1] = 1;
  // Blocks mouse and keyboard for the list and the buttons, so the choice cannot change during the
  // answer. The message window's reply is a command and still gets through.
  EnableWindow(client, FALSE);
  AnswerRequest = MessageRequest{};
  AnswerRequest.x = 130;
  AnswerRequest.y = 150;
  AnswerRequest.width = 400;
  AnswerRequest.width_from_text = 1;
  AnswerRequest.owner = client;
  // The answer's end comes back as the OK command itself, so OnCommand needs answer_pending to
  // know it from a press of the button.
  AnswerRequest.reply_id = APPSIAI_CMD_OK;
  AnswerRequest.script = AnswerScript;
  AnswerRequest.cast = &AnswerCast;
  AnswerRequest.director = DirectorOf(s.selected);
  MsgWnd_Show(&AnswerWindow, FrameOf(client), &AnswerRequest, 0);
  // Not reached when the checks at the top return early, so OK then stays a first press.
  s.answer_pending = 1;
}

// After the answer: the school goes to the schedule screen, which writes
// the match into its chosen day. A schedule screen closed meanwhile takes
// nothing, and the choice is dropped.
void HandOver(HWND client, AppsiaiState& s) {
  s.answer_pending = 0;
  HWND schedule = GiveScheduleBack();
  HWND schedule_client = schedule ? GetDlgItem(schedule, SCHEDULE_CLIENT_ID) : nullptr;
  if (ScheduleState* target = Schedule_StateOf(schedule_client)) {
    // Stored before the command is posted, so the schedule screen finds the opponent in its record
    // when it handles it.
    target->opponent = static_cast<std::uint8_t>(s.selected);
    // Posted, not sent: the schedule gets it after this handler has returned, when CloseScreen has
    // already run.
    PostMessageA(schedule_client, WM_COMMAND, SCHEDULE_CMD_MATCH_CHOSEN, reinterpret_cast<LPARAM>(client));
  }
  CloseScreen(client, s);
}

void OnCommand(HWND client, AppsiaiState& s, WPARAM wparam) {
  switch (LOWORD(wparam)) {
    case APPSIAI_LIST_ID:
      OnList(client, s, HIWORD(wparam));
      return;
    case APPSIAI_CMD_OK:
      // OK means nothing without a choice, even if the command arrives while the button is hidden.
      if (s.selected < 0) return;
      if (s.answer_pending) {
        HandOver(client, s);
      } else {
        PlayAnswer(client, s);
      }
      return;
    case APPSIAI_CMD_CANCEL:
      Snd_PlaySe(1);
      // Giving the schedule back needs neither the client nor the record, so it can follow the
      // closing.
      CloseScreen(client, s);
      GiveScheduleBack();
      return;
    case APPSIAI_CMD_HELP:
      return;
    case APPSIAI_CMD_NOTICE_GONE:
      s.notice = nullptr;
      return;
    default:
      DefWindowProcA(client, WM_COMMAND, wparam, 0);
      return;
  }
}

// --- Creation and destruction ---------------------------------------------------------

HWND Button(HWND client, int id, const char* picture, int x, int y) {
  return IconWnd_Create(x, y, client, id, client, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture, picture);
}

// Any failure returns -1 with set_up still false; what was made until then stays in the record for
// OnDestroy.
int SetUp(HWND client, AppsiaiState& s) {
  RECT area{};
  GetClientRect(client, &area);
  const int height = area.bottom - area.top;
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, area.right - area.left, height) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < kLoaded; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, kPicturePatterns[i], kPictureNames[i]);
    if (Pict_Load(s.pictures[i], path, nullptr) != 0) return -1;
  }
  s.font = Font_Create(-12, 0);
  // Created without WS_VISIBLE; FillList shows it once it has its rows.
  if (Pvlist_Create(&s.list, WS_CHILD, kListStyle, 0, 0, APPSIAI_LIST_WIDTH, height, client, APPSIAI_LIST_ID,
                    PVLIST_SET_SCHOOLS, 2, client) != 0) {
    return -1;
  }
  s.ok = Button(client, APPSIAI_CMD_OK, "btn\\btn_ok.v12", 495, 427);
  // Stays hidden until OnList sees a click on a school.
  if (s.ok) ShowWindow(s.ok, SW_HIDE);
  Button(client, APPSIAI_CMD_CANCEL, "btn\\btn_cancel.v12", 565, 427);
  s.set_up = true;
  return 0;
}

// Draws the panel empty, since no school is chosen when the screen opens.
void Draw(AppsiaiState& s) {
  Pict_DrawClipped(s.pictures[kBackground], &s.view, &s.view, 0, 0, 0);
  Pict_DrawClipped(s.pictures[kPanel], &s.view, &s.view, APPSIAI_PANEL_X, APPSIAI_PANEL_Y, 0);
  FillList(s);
}

// Has to cope with a record that SetUp left half filled, hence the checks.
// PlanningScreen_DropState comes last because the steps before it still need the record.
void OnDestroy(HWND client) {
  AppsiaiState* s = Appsiai_StateOf(client);
  if (!s) return;
  HWND frame = FrameOf(client);
  WinList_Remove(frame);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  for (Picture& p : s->pictures) Pict_Free(p);
  if (s->font) DeleteObject(s->font);
  if (s->notice && IsWindow(s->notice)) SendMessageA(s->notice, WM_COMMAND, APPSIAI_CMD_NOTICE_GONE, 0);
  PlanningScreen_DropState(client, frame, s);
}

}  // namespace
}  // namespace appsiai

AppsiaiState* Appsiai_StateOf(HWND client) {
  return client ? reinterpret_cast<AppsiaiState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

int Appsiai_Register() {
  return Frame_RegisterClientClass(APPSIAI_CLASS, Appsiai_WndProc);
}

int Appsiai_BringBack(HWND parent) {
  return PlanningScreen_ShowAgain(parent, APPSIAI_FRAME_ID);
}

int Appsiai_Create(WindowHolder* holder, HWND parent) {
  const ScreenFrameSpec spec{"［ 試合申し込み ］"_sj,
                             appsiai::kFrameFlags,
                             640,
                             480,
                             appsiai::kFrameWidth,
                             appsiai::kFrameHeight,
                             APPSIAI_FRAME_ID,
                             appsiai::kScreenIndex,
                             APPSIAI_CLASS,
                             APPSIAI_CLIENT_ID};
  int result = -1;
  // A null client means there is no new screen to fill, and result, -1 unless the call changes it,
  // is passed on as it is.
  HWND client = PlanningScreen_Open(holder, parent, spec, false, &result);
  if (!client) return result;
  HWND frame = holder->frame;
  AppsiaiState* s = Appsiai_StateOf(client);
  s->holder = holder;
  s->notice = nullptr;
  // 0 is a valid school number, so -1 marks that nothing is chosen.
  s->selected = -1;
  // A missing picture leaves the screen open with what it drew.
  if (appsiai::SetUp(client, *s) != 0) return -1;
  appsiai::Draw(*s);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(frame, frame, 1);
  appsiai::Refresh(client);
  return 0;
}

LRESULT CALLBACK Appsiai_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  AppsiaiState* s = Appsiai_StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) AppsiaiState;
      // Makes the window's creation fail, so no client is left without a record.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      appsiai::OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, because the paint copies a finished page over it and
      // erasing first would flicker.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    // Moves over the list or a button go to those child windows, so this is reached only beside
    // them. It undoes what a hover last drew.
    case WM_MOUSEMOVE:
      // Off the list the chosen school comes back.
      if (s && s->set_up && s->selected >= 0) {
        if (const SchoolRecord* school = appsiai::SchoolOf(s->selected)) {
          appsiai::DrawSchool(*s, *school);
          appsiai::Refresh(window);
        }
      }
      return 0;
    case WM_COMMAND:
      // Commands count only after SetUp has finished, so a notification sent while the list is
      // being made does not reach OnCommand.
      if (s && s->set_up) {
        appsiai::OnCommand(window, *s, wparam);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
