/*
 * Carries a command screen from its table row to its destruction, leaving the contents to
 * callbacks. Opening creates a frame and a client; the client's WM_CREATE attaches the state,
 * which is then given its spec, holder and page before the build callback fills the screen. From
 * then on the state is reached through the client's user data, and WM_DESTROY releases it and
 * undoes the menu lock. A screen's window procedure therefore has to pass creation and destruction
 * on to the default procedure here. The day's command is a single flag in the game state, shared
 * by all screens.
 */
#include "screens/commands/command_screen.h"

#include <cstring>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/info_refresh.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "data/message_scenery.h"
#include "screens/commands/changetd_rules.h"
#include "screens/commands/command_screen.lines.h"
#include "screens/page_paint.h"
#include "season/events/notice_table.h"

namespace command_screen {
namespace {

// WS_VISIBLE is left out, so a frame stays hidden until CommandScreen_Open has finished building
// it.
constexpr DWORD kFrameStyle = WS_CHILD | WS_CLIPSIBLINGS;  // 0x44000000
constexpr std::uint32_t kFrameFlags = 0x2620000;           // with the help button
constexpr std::size_t kExplanationTable = 33133;           // SystemRecord: one byte per explanation

}  // namespace
}  // namespace command_screen

// command, module, class, caption, size, frame id, screen index, explanation,
// centring width, menu locked, day's command, refresh on closing, Cancel's sound.
const CommandScreenSpec kCommandScreens[COMMAND_SCREEN_COUNT] = {
    {1100, "Captain", "ZRN CAPTAIN WINDOW", "［ キャプテン指名 ］", 530, 480, 61, 5, 13, 530, true, COMMAND_DAY_ON_OK,
     true, 1},
    {1110, "Meeting", "ZRN MEETING WINDOW", "［ 個人ミーティング ］", 530, 481, 57, 6, 14, 640, false,
     COMMAND_DAY_ON_OK, true, 0},
    {1120, "Changetd", "ZRN CHANGETD WINDOW", "［ 投打転向 ］", 530, 481, 55, 7, 19, 640, true, COMMAND_DAY_ON_OK, true,
     0},
    {1130, "Kyoukun", "ZRN KYOUKUN WINDOW", "［ 教訓設定 ］", 530, 480, 53, 8, 18, 530, true, COMMAND_DAY_ON_OK, true,
     1},
    {1140, "Jinzai", "ZRN JINZAI WINDOW", "［ 人材発掘 ］", 530, 480, 75, 9, 24, 530, false, COMMAND_DAY_SCENE_END,
     true, 1},
    {1150, "Chousa", "ZRN CHOUSA WINDOW", "［ 他校調査 ］", 530, 480, 81, 10, 27, 530, true, COMMAND_DAY_ON_OK, true,
     1},
    {1160, "Ob", "ZRN OB WINDOW", "［ ＯＢ ］", 530, 480, 79, 11, 28, 530, true, COMMAND_DAY_ON_OK, false, 0},
    {1170, "Hospital", "ZRN HOSPITAL WINDOW", "［ 病院 ］", 530, 480, 59, 12, 32, 530, true, COMMAND_DAY_ON_OK, true,
     1},
    {1180, "Katei", "ZRN KATEI WINDOW", "［ 家庭訪問 ］", 530, 480, 77, 13, 35, 530, false, COMMAND_DAY_OWN, true, 1},
    {1190, "Walk", "ZRN WALK WINDOW", "［ 校内散策 ］", 642, 481, 73, 14, 33, 640, true, COMMAND_DAY_ON_OK, false, 0},
    {1020, "Sebango", "ZRN SEBANGO WINDOW", "［ 背番号設定 ］", 670, 481, 51, 2, 6, 640, true, COMMAND_DAY_NEVER, true,
     0},
    {1030, "Convert", "ZRN CONVERT WINDOW", "［ コンバート ］", 706, 481, 49, 3, 8, 640, true, COMMAND_DAY_NEVER, true,
     1},
};

// The result points into the constant table, so it stays valid after a screen closes and must not
// be freed. An unknown command gives null.
const CommandScreenSpec* CommandScreen_Find(int command) {
  for (const CommandScreenSpec& s : kCommandScreens) {
    if (s.command == command) return &s;
  }
  return nullptr;
}

// Does no range check of its own; explanation 27 gives byte 33160.
std::size_t CommandScreen_ExplanationByte(int explanation) {
  return command_screen::kExplanationTable + static_cast<std::size_t>(explanation);
}

// The range is tested before the byte is read. While balloons are off nothing is due and the byte
// stays 0, so the explanation still appears at the first opening after they are turned on.
bool CommandScreen_ExplanationDue(const SystemRecord& system, int explanation) {
  if (explanation < 0 || explanation >= static_cast<int>(sizeof system.screen_flags)) return false;
  return System_BalloonsOff(system) == 0 && Rec_U8(system, CommandScreen_ExplanationByte(explanation)) == 0;
}

// Null also means a client whose state is not attached yet or was already destroyed, so callers
// have to test the result.
CommandScreenState* CommandScreen_StateOf(HWND client) {
  return client ? reinterpret_cast<CommandScreenState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

LRESULT CommandScreen_AttachState(HWND client, CommandScreenState* state) {
  // Returned from WM_CREATE, -1 makes Windows abandon the window, and CommandScreen_Open then sees
  // no client.
  if (!state) return -1;
  SetWindowLongPtrA(client, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

// Call once per class: registering a name that is already registered fails and gives -1. No
// background brush is set, as the page is painted over the whole client.
int CommandScreen_Register(const CommandScreenSpec& spec, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = procedure;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = spec.class_name;
  return RegisterClassA(&wc) ? 0 : -1;
}

void CommandScreen_ShowExplanation(HWND client, CommandScreenState& state) {
  HWND notice = nullptr;
  // The handle is kept so that CommandScreen_Destroy can reach the notice. A failed call leaves
  // the stored handle as it was.
  if (Evt_ShowNotice(client, &notice, state.spec->explanation) == 0 && notice) state.explanationWindow = notice;
}

int CommandScreen_Open(const CommandScreenSpec& spec, WindowHolder* holder, HWND parent,
                       int (*build)(HWND client, CommandScreenState& state, void* user), void* user) {
  // A double click on the menu must not reach the new screen.
  Shell_FlushClicks();
  if (!parent || !holder) return -1;
  // The frame id doubles as the child window id, which limits a screen to one copy per parent.
  // Showing it again skips build, so the open screen keeps its contents and the new user data is
  // ignored.
  if (HWND open = GetDlgItem(parent, spec.frame_id)) {
    Frame_ShowAgain(open);
    return 0;
  }
  Menu_ResetCommandState(0, 1);
  RECT area{};
  GetClientRect(parent, &area);
  // Centred by centre_width, which may differ from the real width: in an 800-pixel parent the
  // 530-pixel Meeting frame starts at 80, where its own width would give 135.
  const int x = (area.right - area.left - spec.centre_width) / 2;
  const int y = (area.bottom - area.top - 480) / 2;
  // A local holder leaves the caller's untouched until both windows and the state exist.
  WindowHolder made{};
  if (Frame_Create(&made, Sj(spec.caption), command_screen::kFrameStyle, command_screen::kFrameFlags,
                   FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, x, y, spec.width, spec.height, parent, spec.frame_id,
                   spec.screen_index) != 0) {
    return -1;
  }
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  // The client's WM_CREATE runs inside this call, so its state can be fetched right after it.
  HWND client = Frame_CreateClient(made.frame, spec.class_name, spec.frame_id + 1);
  CommandScreenState* s = CommandScreen_StateOf(client);
  if (!client || !s) {
    DestroyWindow(made.frame);
    return -1;
  }
  // Filled in before build runs. If a later step fails, destroying the frame also destroys the
  // client, and CommandScreen_Destroy empties this holder again.
  holder->frame = made.frame;
  holder->client = client;
  s->spec = &spec;
  s->holder = holder;
  s->explanationWindow = nullptr;
  // One page of the client's size: 528 x 455 in the 530-pixel frames.
  RECT page{};
  GetClientRect(client, &page);
  // The order matters: the page must exist before build, which may draw on it. The first failure
  // skips the remaining steps.
  if (Dib_AllocPages(s->surface, 1) != 0 || Dib_CreatePage(s->surface, 0, page.right, page.bottom) != 0 ||
      build(client, *s, user) != 0) {
    DestroyWindow(made.frame);
    return -1;
  }
  ShowWindow(client, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  // CommandScreen_MakeButtons leaves both buttons disabled. Cancel is freed here, after the
  // waiting clicks are dropped, while OK stays disabled until the screen itself enables it.
  if (s->cancel) EnableWindow(s->cancel, TRUE);
  Shell_FlushClicks();
  Frame_Activate(made.frame, made.frame, 1);
  SystemRecord& system = Game_State().system;
  if (CommandScreen_ExplanationDue(system, spec.explanation)) {
    CommandScreen_ShowExplanation(client, *s);
    // Marked as shown even if the notice could not be opened; the help button can still bring it
    // up.
    Rec_SetU8(system, CommandScreen_ExplanationByte(spec.explanation), 1);
  }
  // Comes last, so an opening that failed has not locked the menu. CommandScreen_Destroy makes the
  // matching call with 0.
  if (spec.locks_menu) Menu_EnableCommands(1);
  return 0;
}

int CommandScreen_MakeButtons(HWND client, CommandScreenState& state, int ok_x, int cancel_x, int y) {
  state.ok = IconWnd_Create(ok_x, y, client, COMMAND_OK, client, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_ok.v12",
                            "btn\\btn_ok.v12", "btn\\btn_ok.v12", "btn\\btn_ok.v12");
  state.cancel =
      IconWnd_Create(cancel_x, y, client, COMMAND_CANCEL, client, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_cancel.v12",
                     "btn\\btn_cancel.v12", "btn\\btn_cancel.v12", "btn\\btn_cancel.v12");
  if (!state.ok || !state.cancel) return -1;
  EnableWindow(state.ok, FALSE);
  EnableWindow(state.cancel, FALSE);
  return 0;
}

// Returns 1 when the command was dealt with here and 0 when the screen has to handle it, so
// screens can call this first.
int CommandScreen_OnCommon(HWND client, CommandScreenState& state, int command) {
  switch (command) {
    case COMMAND_HELP:
      CommandScreen_ShowExplanation(client, state);
      return 1;
    case COMMAND_EXPLANATION_GONE:
      // Without this, the state would keep the handle of a window that has closed.
      state.explanationWindow = nullptr;
      return 1;
    default:
      return 0;
  }
}

void CommandScreen_UseDay() { Game_State().system.command_used = 1; }

bool CommandScreen_DayUsed() { return Game_State().system.command_used == 1; }

int CommandScreen_SayDayUsed() {
  // The window reads the script and the cast for as long as it is open.
  static ScriptEntry script[2];
  static MessageCast cast;
  static MessageRequest request;
  // Has to come before the static script, cast and request are refilled, since an open message may
  // still be reading them.
  if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) return -1;
  const GameState& g = Game_State();
  // A club manager at school that day speaks; nobody is drawn at random,
  // so the game's random sequence is left as it was.
  const int speaker = Changetd_SpeakingManager(g.school, g.managers.data());
  // Filling with 0xFF sets each signed index to -1, so only the manager entered below has a place
  // in the cast.
  std::memset(&cast, 0xFF, sizeof cast);
  cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(speaker);
  script[0] = ScriptEntry{kLineDayUsed, static_cast<std::uint8_t>(speaker >= 0 ? 0 : 8), SCRIPT_NONE, MOOD_NEUTRAL,
                          MOOD_NEUTRAL, SCRIPT_SPEAKER_LEFT, SCRIPT_NONE, MSGBG_GROUND};
  script[1] = ScriptEntry{nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE};
  request = MessageRequest{};
  request.owner = nullptr;  // nothing waits for the answer
  request.kind = MSGWND_CONVERSATION;
  request.x = COMMAND_SCENE_X;
  request.y = COMMAND_SCENE_Y;
  request.width_from_text = 1;
  request.script = script;
  request.cast = &cast;
  request.speech_style = SPEECH_PLAIN;
  request.buttons = MSGWND_BUTTON_OK;
  HWND window = nullptr;
  if (MsgWnd_Show(&window, Screen_Host().BaseWindow(), &request, 1) != 0 || !window) return -1;
  Snd_PlaySe(1);
  return 0;
}

// Takes the day's command only for screens marked COMMAND_DAY_ON_OK. Jinzai and Katei carry other
// marks, so their own code has to call CommandScreen_UseDay.
void CommandScreen_AcceptOk(const CommandScreenState& state) {
  Snd_PlaySe(0);
  if (state.spec && state.spec->day_use == COMMAND_DAY_ON_OK) CommandScreen_UseDay();
}

void CommandScreen_Cancel(HWND client, const CommandScreenState& state) {
  // The spec is read before the frame closes, because destroying the client deletes the state.
  Snd_PlaySe(state.spec ? state.spec->cancel_sound : 1);
  Frame_Close(GetParent(client));
}

// The request lives in the state and holds only pointers to script and cast, so the caller must
// keep both alive while the scene is open; locals of the calling function would not do.
int CommandScreen_ShowScene(HWND client, CommandScreenState& state, const ScriptEntry* script, const MessageCast* cast,
                            int reply) {
  MessageRequest& r = state.request;
  r = MessageRequest{};
  r.owner = client;
  r.reply_id = reply;
  r.kind = MSGWND_CONVERSATION;
  r.x = COMMAND_SCENE_X;
  r.y = COMMAND_SCENE_Y;
  r.width = 400;
  r.width_from_text = 1;
  r.speech_style = SPEECH_PLAIN;
  r.script = script;
  r.cast = cast;
  MsgWnd_Show(nullptr, Screen_Host().BaseWindow(), &r, 1);
  // Blocks input to the screen during the scene. Nothing here enables it again, so the code
  // handling the reply must.
  EnableWindow(client, FALSE);
  return 0;
}

void CommandScreen_Paint(HWND client) {
  CommandScreenState* s = CommandScreen_StateOf(client);
  // A paint can arrive before the page is made. The surface is then null and both sizes are 0.
  DibSurface* surface = s && s->surface.page_count > 0 ? &s->surface : nullptr;
  Page_Paint(client, surface, surface ? surface->pages[0].width : 0, surface ? surface->pages[0].height : 0);
}

LRESULT CommandScreen_DefaultProc(HWND client, UINT message, WPARAM wparam, LPARAM lparam,
                                  CommandScreenState* (*make)(), void (*release)(CommandScreenState* state)) {
  switch (message) {
    case WM_CREATE:
      return CommandScreen_AttachState(client, make());
    case WM_DESTROY:
      CommandScreen_Destroy(client, release);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background is already erased, which avoids a flash before the page is painted.
      return 1;
    case WM_PAINT:
      CommandScreen_Paint(client);
      return 0;
    default:
      return DefWindowProcA(client, message, wparam, lparam);
  }
}

void CommandScreen_Destroy(HWND client, void (*release)(CommandScreenState* state)) {
  CommandScreenState* s = CommandScreen_StateOf(client);
  if (!s) return;
  // Fetched now because it is needed after the state is deleted. It is null if the client goes
  // before CommandScreen_Open has set it; the refresh and the unlocking then happen anyway.
  const CommandScreenSpec* spec = s->spec;
  if (!spec || spec->refresh_on_close) Info_RefreshAll();
  WinList_Remove(client);
  // Runs while the page and state still exist, so a screen can free its own resources. It must not
  // delete the state, which happens below.
  if (release) release(s);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  if (s->explanationWindow && IsWindow(s->explanationWindow)) {
    SendMessageA(s->explanationWindow, WM_COMMAND, COMMAND_EXPLANATION_GONE, 0);
  }
  WindowHolder* holder = s->holder;
  // Cleared before the delete, so a late message finds null instead of freed memory.
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
  // Emptied only if it still names this client, so a holder since given to another window keeps
  // its contents.
  if (holder && holder->client == client) *holder = WindowHolder{};
  if (!spec || spec->locks_menu) Menu_EnableCommands(0);
  Menu_RefreshCommands(0, 1);
}
