// The steps the planning screens (the schedule, the practice menu, the
// equipment shop and the practice-match requests) take alike around their
// own set-up when they open, and after their own clean-up when they close.
#pragma once

#include <cstddef>

#include "app/shell/frame.h"
#include "app/shell/shell_globals.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

// Shows again the frame with frame_id standing under the BASE window
// parent: 0, or -1 when there is none.
int PlanningScreen_ShowAgain(HWND parent, int frame_id);

// Opens the screen of spec under the BASE window parent. The clicks queued
// so far are dropped first. A frame of spec.frame_id already standing under
// parent is shown again instead: null, *result 0. Otherwise, with
// reset_menu, the menu's command state is reset before the frame and its
// client are made; holder gets both and the client is returned. Null with
// *result -1 when holder or parent is missing, or the frame, the client or
// the client's state record (WM_CREATE's) could not be made; a frame made
// without them is destroyed again.
HWND PlanningScreen_Open(WindowHolder* holder, HWND parent, const ScreenFrameSpec& spec, bool reset_menu, int* result);

// Brings a made screen forward: client and frame shown, the frame on top,
// the clicks queued meanwhile dropped and the frame made active.
void PlanningScreen_Raise(HWND frame, HWND client);

// The screen's explanation on its first open in the game: with the
// explanation balloons on and the screen's byte of the system record still
// 0, notice number `notice` is shown over owner (*shown gets its window)
// and the byte is set to 1.
void PlanningScreen_ExplainOnce(HWND owner, std::size_t byte, int notice, HWND* shown);

// The end of a planning screen's WM_DESTROY, once it has freed what its
// record owns: the record (with its `holder`) unhooked from client and
// deleted, and the holder emptied when it still held client or frame.
template <class State>
void PlanningScreen_DropState(HWND client, HWND frame, State* s) {
  WindowHolder* holder = s->holder;
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
  if (holder && (holder->client == client || holder->frame == frame)) *holder = WindowHolder{};
}
