// Fixture of the message and script window tests: a temporary game folder
// whose "v12.fos" holds small solid stand-ins for the message window's
// pictures, the buttons and the frame's system buttons; a parent window and
// an owner window that records the commands posted to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "data/game_state.h"
#include "media/fos.h"
#include "media/game_sound.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "tests/app/app_test_util.h"

namespace msg_test {

// The receiving window is kept because the parent and the owner share one window procedure and one
// log.
struct Posted {
  HWND to;
  WPARAM wparam;
};

inline std::vector<Posted>& Commands() {
  static std::vector<Posted> log;
  return log;
}

// Effect numbers in the order the message window asked for them; RecordEffect adds to it in place
// of playing a sound.
inline std::vector<int>& Effects() {
  static std::vector<int> log;
  return log;
}

inline void RecordEffect(std::int16_t n) { Effects().push_back(n); }

// Serves both test windows. A command is logged with its full wparam, high word included, and is
// not passed on.
inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_COMMAND:
      Commands().push_back({hwnd, wparam});
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

class MessageTest : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    Commands().clear();
    Effects().clear();
    Game_Reset();
    Frame_ResetState();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
    using app_test::SolidFrames;
    // Frame k has colour 100 + k, so the 36 frames of bg1 run from 100 to 135 and a pixel tells
    // which frame was drawn.
    WriteHost("art/V12/message/Msg_bg.v12", SolidFrames(2, 388, 250));
    WriteHost("art/V12/message/bg1.v12", SolidFrames(36, 88, 92));
    WriteHost("art/V12/message/bg0.v12", SolidFrames(12, 88, 92));
    WriteHost("art/V12/message/Msg_name.v12", SolidFrames(1, 88, 16));
    WriteHost("art/V12/message/Msg_opt.v12", SolidFrames(6, 5, 5));
    for (const char* b : {"btn_ok", "btn_cancel", "btn_return", "btn_close"}) {
      WriteHost(std::string("art/V12/btn/") + b + ".v12", SolidFrames(4, 64, 24));
    }
    for (const char* sys : {"sysbtn_close", "sysbtn_maximize", "sysbtn_restore", "sysbtn_minimize", "sysbtn_help"}) {
      WriteHost(std::string("art/V12/system/") + sys + ".v12", SolidFrames(4, 14, 14));
    }
    // Has to follow the last WriteHost, since the archive is made from the pictures in the folder
    // at this moment.
    ASSERT_GT(Fos_Build("art\\V12\\", "v12.fos"), 0u);

    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "MSG TEST WINDOW";
    ASSERT_NE(RegisterClassA(&wc), 0);
    parent_ = CreateWindowExA(0, "MSG TEST WINDOW", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr);
    // The owner is never shown and starts at x = 700, beyond the 640-wide parent, so it does not
    // cover the parent.
    owner_ = CreateWindowExA(0, "MSG TEST WINDOW", "", WS_POPUP, 700, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    ASSERT_NE(owner_, nullptr);
    // From here on effects are logged. The hook is a global, so TearDown has to put Snd_PlaySe
    // back or later tests in the process would go on recording.
    MsgWnd_PlayEffect = RecordEffect;
  }

  void TearDown() override {
    MsgWnd_PlayEffect = Snd_PlaySe;
    // Both windows are destroyed while the headless layer still knows them. IsWindow covers a
    // SetUp that stopped early and a test that destroyed one itself.
    if (IsWindow(parent_)) DestroyWindow(parent_);
    if (IsWindow(owner_)) DestroyWindow(owner_);
    platform::Headless_Reset();
    Frame_ResetState();
    // The holders are globals and would otherwise keep handles of windows that no longer exist.
    MsgWndHolder = WindowHolder{};
    NaviWndHolder = WindowHolder{};
    MenuMode = -1;
    WindowListPopup = 0;
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    media_test::TempFolder::TearDown();
  }

  // Commands the owner has received.
  static std::vector<WPARAM> OwnerCommands(HWND owner) {
    std::vector<WPARAM> out;
    // Keeps the commands sent to this one window, in order; those the parent received are left
    // out.
    for (const Posted& p : Commands())
      if (p.to == owner) out.push_back(p.wparam);
    return out;
  }

  // Clicks at a point of a window's client area.
  static void ClickIn(HWND hwnd, int x, int y) {
    // The click is given in screen coordinates: (10, 5) in a window whose client area starts at
    // (20, 30) becomes (30, 35). The pump then runs, so the effects of the click have happened on
    // return.
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    platform::Headless_Click(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
  }

  // A request answered to owner_. It holds pointers to the caller's script and to cast_, so both
  // must live as long as the request is in use, and a test can fill cast_ before using it.
  MessageRequest Request(const ScriptEntry* script, int buttons = MSGWND_BUTTON_NONE, int kind = 0) {
    MessageRequest q;
    q.owner = owner_;
    q.reply_id = 4321;
    q.kind = kind;
    q.x = 20;
    q.y = 30;
    q.script = script;
    q.cast = &cast_;
    q.buttons = buttons;
    return q;
  }

  HWND parent_ = nullptr;
  HWND owner_ = nullptr;
  // Zeroed for each test, as googletest makes a new fixture object every time.
  MessageCast cast_{};
};

}  // namespace msg_test
