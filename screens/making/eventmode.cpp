/*
 * Runs the page where the player picks calendar events on or off for a new game.
 * MakingEventMode_Create copies the system record to SystemRecordBackup before the page is shown,
 * and the buttons then arrive as WM_COMMAND. Either choice writes plugin_events into the live
 * system record and moves on, while the back button restores the copy. Messages that the page does
 * not take itself go to the shared making handler and then to DefWindowProcA.
 */
#include "screens/making/eventmode.h"

#include <cstring>

#include "app/shell/frame.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/game_sound.h"

namespace eventmode {
namespace {

constexpr const char* kPictures[3] = {"making\\MKEVEWALL.v12", "making\\MKEVEBTN01.v12", "making\\MKEVEBTN02.v12"};

// A missing picture ends the initialisation: the buttons after it are not made.
int MakingEventMode_Init(HWND client, MakingEventModeState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  for (int i = 0; i < 3; ++i) {
    if (Pict_Load(s.pictures[i], kPictures[i], nullptr) != 0) return -1;
  }
  MakingPage_Button(client, MAKING_CMD_EVENTS_ON, "making\\MKEVEBTN02.v12", 15, 147);
  MakingPage_Button(client, MAKING_CMD_EVENTS_OFF, "making\\MKEVEBTN01.v12", 320, 147);
  MakingPage_Button(client, MAKING_CMD_BACK, "btn\\btn_back.v12", 498, 427);
  return 0;
}

void MakingEventMode_Draw(HWND client, MakingEventModeState& s) {
  if (!s.view.pixels) return;
  Pict_DrawClipped(s.pictures[0], &s.view, &s.view, 0, 0, 0);
  MakingPage_DrawStrip(s);
  MakingPage_Refresh(client);
}

void GoOn(HWND client, MakingEventModeState& s, int events) {
  Game_State().system.plugin_events = static_cast<U8>(events);
  MakingPage_Next(client, s);
}

// Back leaves the chain: the system record as it was when the screen
// opened, the frame closed (and this screen with it).
void Back(MakingEventModeState& s) {
  // The holder pointer is taken out first, because closing the frame ends this page and s must not
  // be read after that.
  WindowHolder* handles = s.handles;
  Screen_Host().RequestScene(s.chain->back);
  std::memcpy(static_cast<void*>(&Game_State().system), &SystemRecordBackup, sizeof SystemRecordBackup);
  HWND frame = handles ? handles->frame : nullptr;
  if (frame) Frame_Close(frame);
  // The holder is cleared only when the frame window is really gone, so a frame that still stands
  // keeps its handles.
  if (handles && frame && !IsWindow(frame)) *handles = WindowHolder{};
  Snd_PlaySe(0);
}

}  // namespace
}  // namespace eventmode

int MakingEventMode_Register() { return MakingPage_RegisterClass(MAKING_EVENTMODE_CLASS, MakingEventMode_WndProc); }

int MakingEventMode_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_EVENTMODE_CLASS, SCENE_MAKING_EVENT_MODE, &client);
  // A positive result means success with nothing more to set up here; a negative one becomes -1.
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<MakingEventModeState>(client);
  // The copy must be taken before a button can change the record, or Back would bring back the
  // changed values.
  std::memcpy(static_cast<void*>(&SystemRecordBackup), &Game_State().system, sizeof SystemRecordBackup);
  eventmode::MakingEventMode_Init(client, *s);
  eventmode::MakingEventMode_Draw(client, *s);
  MakingPage_Show(client, *s);
  return 0;
}

LRESULT CALLBACK MakingEventMode_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = MakingPage_StateOf<MakingEventModeState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<MakingEventModeState>(window);
    case WM_DESTROY:
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_COMMAND:
      // Without a state record a command has nothing to act on, so it goes to the common handling
      // below.
      if (!s) break;
      switch (LOWORD(wparam)) {
        case MAKING_CMD_EVENTS_ON:
          eventmode::GoOn(window, *s, 1);
          return 0;
        case MAKING_CMD_EVENTS_OFF:
          eventmode::GoOn(window, *s, 0);
          return 0;
        case MAKING_CMD_BACK:
          eventmode::Back(*s);
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (MakingPage_HandleCommon(window, s, message, wparam, lparam, &result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}
