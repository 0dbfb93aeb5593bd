/*
 * Puts a yes-or-no question in the message window for the two ways of leaving the game. Both
 * public functions go through one helper, which records the pending action, fills a shared request
 * and shows it centred over the base window. Nothing is decided here: the answer goes to the owner
 * under the reply id given in the request.
 */
#include "screens/title/confirm.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/shell/command_enable.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/message_scenery.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

namespace confirm {
namespace {

// One request and one text, shared by both questions.
MessageRequest g_request;
char g_text[256];
// The request points at this script and its first entry points at g_text, so all three live at
// file scope and stay valid after Ask returns.
ScriptEntry g_script[2];

void Ask(HWND owner, std::uint8_t action, int reply_id, const char* text) {
  PendingExitAction = action;
  Menu_EnableCommands(1);
  std::snprintf(g_text, sizeof g_text, "%s", text);
  g_script[0] = ScriptEntry{g_text, 8, SCRIPT_NONE, MOOD_CALM, SCRIPT_NONE, SCRIPT_SPEAKER_LEFT, 0, MSGBG_NOTICE};
  g_script[1] = ScriptEntry{nullptr, 0, 0, 0, 0, 0, 0, 0};
  HWND base = Screen_Host().BaseWindow();
  RECT area{};
  if (base) GetClientRect(base, &area);
  g_request = MessageRequest{};
  g_request.owner = owner;
  g_request.reply_id = reply_id;
  g_request.kind = 0;
  // Centres a 400 by 300 box: a client area 1024 wide gives x = (1024 - 400) / 2 = 312. Without a
  // base window the area is empty and -200 is raised to 0.
  g_request.x = std::max(0, static_cast<int>(area.right - area.left - 400) / 2);
  g_request.y = std::max(0, static_cast<int>(area.bottom - area.top - 300) / 2);
  g_request.width = 400;
  g_request.width_from_text = 0;
  g_request.script = g_script;
  g_request.buttons = MSGWND_BUTTON_OK_CANCEL;
  HWND shown = nullptr;
  MsgWnd_Show(&shown, base, &g_request, 1);
  if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) BringWindowToTop(MsgWndHolder.frame);
}

}  // namespace
}  // namespace confirm

const char* Confirm_ExitText() { return Sj("ルーデン２を終了します\nよろしいですか？"); }
const char* Confirm_BackToTitleText() { return Sj("タイトルへ戻ります\nよろしいですか？"); }

void Sys_ConfirmExit(HWND owner) { confirm::Ask(owner, EXIT_ACTION_QUIT, REPLY_CONFIRM_EXIT, Confirm_ExitText()); }

void Sys_ConfirmBackToTitle(HWND owner) {
  confirm::Ask(owner, EXIT_ACTION_TITLE, REPLY_CONFIRM_BACK_TO_TITLE, Confirm_BackToTitleText());
}
