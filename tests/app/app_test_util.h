// Shared fixture of the shell tests: a reset headless layer, a temporary
// game folder whose "v12.fos" holds small four-state button pictures, and a
// notify window that records what the controls send it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "media/fos.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "tests/media/media_test_util.h"

namespace app_test {

// One notification as NotifyProc saw it. The time is the headless layer's clock when the message
// was handled, so a test can check the spacing of messages as well as their order.
struct Sent {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  std::uint64_t at_ms;
};

// The static inside an inline function gives one log for the whole test program. It outlives a
// single test, so SetUp empties it.
inline std::vector<Sent>& Log() {
  static std::vector<Sent> log;
  return log;
}

// Recorded messages are answered with 0 and go no further. WM_ERASEBKGND returns 1 to say the
// background is done, and whatever is not listed gets the default handling.
inline LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case 0xC064:
      Log().push_back({msg, wparam, lparam, platform::Headless_NowMs()});
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// A picture of `frames` frames of width x height, frame k filled with
// colour 100 + k.
inline media_test::Bytes SolidFrames(int frames, int width, int height, int first_colour = 100) {
  std::vector<std::uint8_t*> rows(static_cast<std::size_t>(frames));
  std::vector<std::array<std::uint8_t, 16>> headers(static_cast<std::size_t>(frames));
  std::vector<V12FrameData> data(static_cast<std::size_t>(frames));
  // Rows are padded to a multiple of four bytes: width 14 gives (14 + 3) / 4 * 4 = 16, while 40
  // stays 40.
  const int stride = (width + 3) / 4 * 4;
  for (int k = 0; k < frames; ++k) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(stride * height), static_cast<std::uint8_t>(first_colour + k));
    rows[static_cast<std::size_t>(k)] = Pict_EncodeFrame(headers[static_cast<std::size_t>(k)].data(), px.data(),
                                                         width, height, -1);
    // Only pointers are stored here. The header and row vectors got their full size beforehand, so
    // nothing moves before Pict_BuildImage reads them.
    data[static_cast<std::size_t>(k)] = {headers[static_cast<std::size_t>(k)].data(), rows[static_cast<std::size_t>(k)]};
  }
  media_test::Bytes palette(768, 0);
  // Just the first byte of each three-byte entry is set, so entry 100 is (100, 0, 0) and every
  // colour number stays distinguishable.
  for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(3 * i)] = static_cast<std::uint8_t>(i);
  std::uint32_t size = 0;
  std::uint8_t* img = Pict_BuildImage(data.data(), static_cast<std::uint16_t>(frames), palette.data(), 1, &size);
  // The image is copied into the returned vector before its buffer and the encoded rows are given
  // back with Mem_Free.
  media_test::Bytes out(img, img + size);
  for (auto* r : rows) Mem_Free(r);
  Mem_Free(img);
  return out;
}

class ShellTest : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    Log().clear();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
    WriteHost("art/V12/btn/test.v12", SolidFrames(4, 40, 20));
    for (const char* arrow : {"scrl_up", "scrl_dwn", "scrl_lft", "scrl_rig"}) {
      WriteHost(std::string("art/V12/system/") + arrow + ".v12", SolidFrames(4, 16, 16));
    }
    for (const char* sys : {"sysbtn_close", "sysbtn_maximize", "sysbtn_restore", "sysbtn_minimize", "sysbtn_help"}) {
      WriteHost(std::string("art/V12/system/") + sys + ".v12", SolidFrames(4, 14, 14));
    }
    // The archive is built once the pictures are on disk. A derived fixture that adds pictures has
    // to build it again.
    ASSERT_GT(Fos_Build("art\\V12\\", "v12.fos"), 0u);

    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "SHELL TEST NOTIFY";
    ASSERT_NE(RegisterClassA(&wc), 0);
    notify_ = CreateWindowExA(0, "SHELL TEST NOTIFY", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(notify_, nullptr);
  }
  // Googletest calls this even when an assertion stopped SetUp, hence the IsWindow test. The
  // window goes before the headless layer is reset, and the archive is closed before the base
  // fixture's teardown.
  void TearDown() override {
    // Destroying the window tree frees the controls' records.
    if (IsWindow(notify_)) DestroyWindow(notify_);
    platform::Headless_Reset();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    media_test::TempFolder::TearDown();
  }

  // Messages of one kind the notify window has received.
  static std::vector<Sent> Of(UINT msg) {
    // Returns copies in order of arrival and leaves the log as it was.
    std::vector<Sent> out;
    for (const Sent& s : Log())
      if (s.msg == msg) out.push_back(s);
    return out;
  }

  HWND notify_ = nullptr;
};

}  // namespace app_test
