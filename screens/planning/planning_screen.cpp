/*
 * Opens, re-shows and raises the planning screens, and shows their one-time explanations. An open
 * screen is found by its frame id under the parent and reused, so a second frame is made only when
 * that search fails.
 */
#include "screens/planning/planning_screen.h"

#include "app/shell/command_enable.h"
#include "data/game_state.h"
#include "platform/win_user.h"
#include "season/events/notice_table.h"

int PlanningScreen_ShowAgain(HWND parent, int frame_id) {
  HWND open = parent ? GetDlgItem(parent, frame_id) : nullptr;
  if (!open) return -1;
  Frame_ShowAgain(open);
  return 0;
}

// A null return is a failure only if *result is -1; 0 means the open screen was re-shown. A
// returned client leaves -1 for the caller to replace.
HWND PlanningScreen_Open(WindowHolder* holder, HWND parent, const ScreenFrameSpec& spec, bool reset_menu, int* result) {
  *result = -1;
  Shell_FlushClicks();
  if (PlanningScreen_ShowAgain(parent, spec.frame_id) == 0) {
    *result = 0;
    return nullptr;
  }
  if (!holder || !parent) return nullptr;
  if (reset_menu) Menu_ResetCommandState(0, 1);
  // Collected locally, so the caller's holder stays untouched unless the screen is complete.
  WindowHolder made{};
  HWND client = Frame_OpenScreen(&made, parent, spec);
  if (!made.frame) return nullptr;
  // Every planning screen's WM_CREATE hangs its state record on the client.
  if (!client || GetWindowLongPtrA(client, GWLP_USERDATA) == 0) {
    if (IsWindow(made.frame)) DestroyWindow(made.frame);
    return nullptr;
  }
  holder->frame = made.frame;
  holder->client = client;
  return client;
}

void PlanningScreen_Raise(HWND frame, HWND client) {
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
}

void PlanningScreen_ExplainOnce(HWND owner, std::size_t byte, int notice, HWND* shown) {
  SystemRecord& system = Game_State().system;
  // Leaving here does not set the byte, so the explanation can still come once balloons are on.
  if (System_BalloonsOff(system) != 0 || Rec_U8(system, byte) != 0) return;
  HWND made = nullptr;
  if (Evt_ShowNotice(owner, &made, notice) == 0 && made) *shown = made;
  // Set even if the notice failed, so it is tried once.
  Rec_SetU8(system, byte, 1);
}
