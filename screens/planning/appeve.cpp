/*
 * Rolls for a practice match request and, when one comes, shows the asking school and lets the
 * user answer it. Appeve_Create either passes the morning on to another scene or opens the window,
 * fills its record, draws the page and starts the conversation. The message window answers with
 * APPEVE_CMD_REPLY, first for the chosen line and again when the answer text is over; OnReply
 * tells the two apart, writes an accepted match and finally closes the screen. The record lives in
 * the client window's user data, while the conversation's texts and script are shared by the whole
 * module, so they serve one conversation at a time.
 */
#include "screens/planning/appeve.h"

#include <algorithm>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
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

namespace appeve {
namespace {

// Indexes both kPictureNames and the record's pictures, so the two must keep the same order.
// kLoaded is the count, 7; the record's remaining slots stay unloaded.
enum Pict { kBackground, kPanel, kChart, kLetters, kRegion, kKind, kPrefecture, kLoaded };
constexpr const char* kPictureNames[kLoaded] = {"schedule\\RSMBG2.v12", "schedule\\RSPT01.v12", "making\\RdrChart.v12",
                                                "system\\Alphabet.v12", "pvlist\\Pfscse03.v12", "pvlist\\Pfscse06.v12",
                                                "team_i\\Gs_TDFK.v12"};

constexpr int kFrameWidth = 454;
constexpr int kFrameHeight = 481;
constexpr std::uint32_t kFrameFlags = 0x220000;
constexpr int kScreenIndex = 39;
// Months count from 0 here.
constexpr int kSeptember = 8;
constexpr std::uint8_t kDirector = 7;
constexpr std::uint8_t kManager = 0;
constexpr std::uint8_t kOffice = 5;
constexpr std::size_t kTextBytes = 256;

// The request's conversation: its lines and end, their texts, the cast and
// the request, read by the message window while it shows.
ScriptEntry RequestScript[3];
// ShowAnswer writes over the request's text in this buffer.
char RequestText[kTextBytes];
char ChoiceText[kTextBytes];
MessageCast RequestCast;
MessageRequest Request;
HWND RequestWindow = nullptr;

GameState& G() { return Game_State(); }
HWND FrameOf(HWND client) { return GetParent(client); }

// Only the upper bounds are clamped: a number past the end gives the last school, and a negative
// one must not be passed. The callers use the record's unsigned first and second.
const SchoolRecord& SchoolOf(int number) {
  const GameState& g = G();
  const int prefecture = std::min<int>(g.system.prefecture, PREFECTURES - 1);
  return g.school_db[prefecture][std::min(number, SCHOOLS_PER_PREFECTURE - 1)];
}

// Null for a number outside the index, so the panel must be able to do without a director.
const DirectorRecord* DirectorOf(int number) {
  return number >= 0 && number < DIRECTOR_INDEX_ENTRIES ? &G().director_index[number] : nullptr;
}

// The callers provide 16 bytes for out.
void Name(int number, char* out) { Appsiai_SchoolName(G().system, SchoolOf(number), out); }

// Changes only the back page; Refresh brings it to the window.
void DrawShown(AppeveState& s) {
  if (!s.view.pixels) return;
  const SchoolRecord& school = SchoolOf(s.shown == 0 ? s.first : s.second);
  // The panel picture goes down first and covers the previous school's data when Next turns the
  // page.
  Pict_DrawClipped(s.pictures[kPanel], &s.view, &s.view, APPEVE_PANEL_X, APPEVE_PANEL_Y, 0);
  const AppsiaiPanelPictures pictures{&s.pictures[kKind], &s.pictures[kRegion], &s.pictures[kPrefecture]};
  Appsiai_DrawSchoolPanel(s.surface, s.view, pictures, school, DirectorOf(school.school), APPEVE_PANEL_X,
                          APPEVE_PANEL_Y);
  // The chart reads the school record as raw bytes, so it depends on the record's layout.
  Abil_DrawChart(s.surface.dc, APPEVE_CHART_X, APPEVE_CHART_Y, &s.view, &s.view, s.pictures[kChart],
                 s.pictures[kLetters], reinterpret_cast<const std::uint8_t*>(&school), 0, G().system.mode_flags);
}

void Refresh(HWND client) {
  // No erase is asked for, as the page covers the window. UpdateWindow then paints at once and
  // does not wait for the queue to run empty.
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// Shows the script in the framed message window, the manager reporting.
void Show(HWND client, const AppeveState& s) {
  // Cast and request start from blank values, so nothing carries over from the request to the
  // answer.
  RequestCast = MessageCast{};
  RequestCast.index[1] = static_cast<std::int8_t>(s.manager);
  Request = MessageRequest{};
  Request.x = 24;
  Request.y = 50;
  Request.width = 400;
  Request.width_from_text = 1;
  Request.owner = client;
  Request.reply_id = APPEVE_CMD_REPLY;
  Request.script = RequestScript;
  Request.cast = &RequestCast;
  MsgWnd_Show(&RequestWindow, Screen_Host().BaseWindow(), &Request, 1);
}

// Builds three entries: the manager's report, the choices and a blank one that ends the script.
// Text and choice count both come from the same result, so the lines offered and the numbers
// OnReply accepts agree.
void ShowRequest(HWND client, const AppeveState& s) {
  char first[16], second[16];
  Name(s.first, first);
  Name(s.second, second);
  Appeve_FormatRequest(RequestText, sizeof RequestText, s.result, first, second,
                       Appeve_RequestDay(G().system.date, s.day_offset));
  Appeve_FormatChoices(ChoiceText, sizeof ChoiceText, s.result, first, second);
  RequestScript[0] = ScriptEntry{RequestText, kDirector, kManager, 0, 0, SCRIPT_SPEAKER_RIGHT, SCRIPT_NONE, kOffice};
  const auto choices = static_cast<std::uint8_t>(Appeve_ChoiceCount(s.result));
  RequestScript[1] = ScriptEntry{ChoiceText, kDirector, kManager, 0, 0, SCRIPT_SPEAKER_LEFT, choices, SCRIPT_NONE};
  RequestScript[2] = ScriptEntry{};
  Show(client, s);
}

void ShowAnswer(HWND client, const AppeveState& s, int line) {
  char first[16], second[16];
  Name(s.first, first);
  Name(s.second, second);
  Appeve_FormatAnswer(RequestText, sizeof RequestText, s.result, line, first, second);
  RequestScript[0] = ScriptEntry{RequestText, kDirector, kManager, 0, 0, SCRIPT_SPEAKER_RIGHT, SCRIPT_NONE, kOffice};
  // Ends the script here and overwrites the old choices entry, so the answer offers no choice and
  // the next reply is its end.
  RequestScript[1] = ScriptEntry{};
  Show(client, s);
}

void OnReply(HWND client, AppeveState& s, int line) {
  // Lines count from 1. With two choices, replies 1 and 2 are picks, and anything else closes the
  // screen.
  if (line >= 1 && line <= Appeve_ChoiceCount(s.result)) {
    const int accepted = Appeve_AcceptedSchool(s.result, line);
    // A negative value is a refusal, which leaves the schedule alone; 0 stands for the first
    // school and anything above it for the second.
    if (accepted >= 0) {
      GameState& g = G();
      Appeve_Accept(g.system, g.schedule, accepted == 0 ? s.first : s.second, s.day_offset);
    }
    Snd_PlaySe(0);
    ShowAnswer(client, s, line);
    return;
  }
  // The answer's end.
  WindowHolder* holder = s.holder;
  // The holder was copied out beforehand because closing the frame runs OnDestroy, which gives up
  // the record.
  Frame_Close(FrameOf(client));
  if (holder) *holder = WindowHolder{};
  Screen_Host().RequestScene(SCENE_TRANSFER_STUDENT);
}

// --- Creation and destruction ---------------------------------------------------------

int SetUp(HWND client, AppeveState& s) {
  // Stops at the first failure without freeing anything; OnDestroy releases whatever had been
  // made.
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, area.right - area.left, area.bottom - area.top) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < kLoaded; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  s.font = Font_Create(-12, 0);
  const char* next = "btn\\btn_next.v12";
  s.next = IconWnd_Create(370, 427, client, APPEVE_CMD_NEXT, client, 1, 0, 0, ICONWND_KIND_V12, next, next, next, next);
  // With one asking school there is no second panel to turn to.
  if (s.next && s.result != APPEVE_BOTH) ShowWindow(s.next, SW_HIDE);
  // Set last, because the window procedure takes no commands before it.
  s.set_up = true;
  return 0;
}

// Also runs for a half-made screen, so the page and the font are checked before they are released.
// The record is handed over last, as the lines before still read it.
void OnDestroy(HWND client) {
  AppeveState* s = Appeve_StateOf(client);
  if (!s) return;
  HWND frame = FrameOf(client);
  WinList_Remove(frame);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  for (Picture& p : s->pictures) Pict_Free(p);
  if (s->font) DeleteObject(s->font);
  PlanningScreen_DropState(client, frame, s);
}

// A screen that cannot be made lets the morning go on as after the request.
int Fail(HWND frame) {
  // Destroying the frame takes the client with it, and so runs OnDestroy. A null frame is for
  // failures before one exists.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  Screen_Host().RequestScene(SCENE_TRANSFER_STUDENT);
  return -1;
}

}  // namespace
}  // namespace appeve

AppeveState* Appeve_StateOf(HWND client) {
  return client ? reinterpret_cast<AppeveState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

int Appeve_Register() {
  return Frame_RegisterClientClass(APPEVE_CLASS, Appeve_WndProc);
}

int Appeve_BringBack(HWND parent) {
  return PlanningScreen_ShowAgain(parent, APPEVE_FRAME_ID);
}

int Appeve_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  // An open screen is raised before anything is rolled, so the same morning cannot roll twice.
  if (Appeve_BringBack(parent) == 0) return 0;
  if (AdvanceModeFlag == 1) {
    Screen_Host().RequestScene(SCENE_PRACTICE_MATCH_OFFER);
    return 0;
  }
  GameState& g = appeve::G();
  AppeveRollInput in;
  in.system = &g.system;
  in.schedule = &g.schedule;
  in.own = &g.school;
  // An out-of-range prefecture leaves the school list at its defaults. The count is capped to the
  // rows the table has.
  if (g.system.prefecture < PREFECTURES) {
    in.schools = g.school_db[g.system.prefecture].data();
    in.school_count = std::min<int>(g.prefectures[g.system.prefecture].school_count, SCHOOLS_PER_PREFECTURE);
  }
  AppeveRoll roll;
  Appeve_RollRequest(in, &roll);
  // A club without a club manager hears of no request.
  const int manager = Appeve_ReportingManager(g.managers.data(), g.school.manager_count);
  if (roll.result == APPEVE_NONE || manager < 0) {
    const bool september = DateWord_Month(g.system.date) == appeve::kSeptember;
    Screen_Host().RequestScene(september ? SCENE_TRANSFER_STUDENT : SCENE_PRACTICE_MATCH_OFFER);
    return 0;
  }
  if (!holder || !parent) return appeve::Fail(nullptr);
  WindowHolder made{};
  const ScreenFrameSpec spec{"［ 試合申し込み ］"_sj,
                             appeve::kFrameFlags,
                             448,
                             455,
                             appeve::kFrameWidth,
                             appeve::kFrameHeight,
                             APPEVE_FRAME_ID,
                             appeve::kScreenIndex,
                             APPEVE_CLASS,
                             APPEVE_CLIENT_ID};
  HWND client = Frame_OpenScreen(&made, parent, spec);
  // Without a frame there is nothing to destroy; a frame whose client or record is missing has to
  // be taken down again.
  if (!made.frame) return appeve::Fail(nullptr);
  AppeveState* s = Appeve_StateOf(client);
  if (!client || !s) return appeve::Fail(made.frame);
  holder->frame = made.frame;
  holder->client = client;
  s->holder = holder;
  s->result = roll.result;
  // With one asking school, result 1 gives 0, the first, and result 2 gives 1, the second. When
  // both ask, the first is shown to begin with.
  s->shown = roll.result == APPEVE_BOTH ? 0 : roll.result - 1;
  s->first = static_cast<std::uint8_t>(roll.first);
  s->second = static_cast<std::uint8_t>(roll.second);
  s->day_offset = static_cast<std::int16_t>(roll.day_offset);
  s->manager = manager;
  if (appeve::SetUp(client, *s) != 0) return appeve::Fail(made.frame);
  Pict_DrawClipped(s->pictures[appeve::kBackground], &s->view, &s->view, 0, 0, 0);
  appeve::DrawShown(*s);
  appeve::ShowRequest(client, *s);
  ShowWindow(client, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  // ShowRequest opened the message window before the frame was raised above everything, so it has
  // to be lifted over the frame again.
  if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) {
    SetWindowPos(MsgWndHolder.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Frame_Activate(MsgWndHolder.frame, MsgWndHolder.frame, 1);
  }
  appeve::Refresh(client);
  // The scene waits while the user decides; OnReply requests the one that follows.
  Screen_Host().RequestScene(SCENE_WAIT);
  return 0;
}

LRESULT CALLBACK Appeve_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  AppeveState* s = Appeve_StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) AppeveState;
      // Returning -1 makes the window's creation fail, which Appeve_Create then sees as a missing
      // client.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      appeve::OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_COMMAND:
      if (!s || !s->set_up) break;
      if (LOWORD(wparam) == APPEVE_CMD_REPLY) {
        // The record may be gone after this call, so the handler returns without touching it.
        appeve::OnReply(window, *s, HIWORD(wparam));
        return 0;
      }
      if (LOWORD(wparam) == APPEVE_CMD_NEXT) {
        s->shown = 1 - s->shown;
        appeve::DrawShown(*s);
        appeve::Refresh(window);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
