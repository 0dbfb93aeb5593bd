// The driver of the plug-in road tests: the real program played turn by
// turn from the school map while a plug-in's script stands in the message
// window, the scenes of the turns noted, the window clicked as a user
// clicks and its lines kept as goldens.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakreport.h"
#include "season/plugin_host.h"
#include "tests/app/running_program.h"

class MessageRoadTest : public RunningProgramTest {
 protected:
  // `pictureStepMs`: the clock step each turn while the day's picture is
  // up, so that it runs out by itself; 0 leaves the clock to the test.
  MessageRoadTest(const char* folderPrefix, int pictureStepMs)
      : RunningProgramTest(folderPrefix), picture_step_ms_(pictureStepMs) {}

  // Copies the game's plug-ins `first` to `last` into the folder's plugin/
  // and reads the declarations as the splash does.
  void InstallPlugins(int first, int last) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder_.root) / "plugin");
    for (int number = first; number <= last; ++number) {
      char name[16];
      std::snprintf(name, sizeof name, "hap%03d.pli", number);
      fs::copy_file(std::string(ZRN_GAME_DIR) + "/plugin/" + name, folder_.root + "/plugin/" + name);
    }
    int n = 0;
    while (n < PLUGIN_NUMBERS && Plugin_ReadInfo(n) == 0) ++n;
    ASSERT_EQ(n, PLUGIN_NUMBERS);
  }

  // Turns until `done`, noting the scenes; the day's report is closed with
  // OK when it opens.
  template <typename Pred>
  bool Play(Pred done, int turns = 20000) {
    return RunUntil(
        [&] {
          if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
          HWND report = Holder(HOLDER_GAKREPORT).client;
          if (report && IsWindow(report)) SendMessageA(report, WM_COMMAND, GAKREPORT_CMD_OK, 0);
          if (picture_step_ms_ > 0 && Gakevent_Window()) platform::Headless_AdvanceClock(picture_step_ms_);
          return done();
        },
        turns);
  }
  // A click on the message window, as a user clicks: the scenes of the
  // turns after it are noted.
  void ClickMessage() {
    POINT p{200, 120};
    ClientToScreen(Message(), &p);
    platform::Headless_MouseMove(p.x, p.y);
    Play([] { return false; }, 20);
    platform::Headless_Click(p.x, p.y);
    Play([] { return false; }, 40);
  }
  bool Seen(int scene) const { return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end(); }
  std::string Scenes() const {
    std::string out;
    for (int s : scenes_) out += std::to_string(s) + " ";
    return out;
  }
  static HWND Message() { return MsgWndHolder.client && IsWindow(MsgWndHolder.client) ? MsgWndHolder.client : nullptr; }
  static MsgWndState Line() {
    MsgWndState s{};
    EXPECT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &s), 0);
    return s;
  }
  // The message window's frame as it stands on the desktop, against the
  // golden `name`.
  void Golden(const std::string& name) {
    RECT frame{};
    GetWindowRect(MsgWndHolder.frame, &frame);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), frame);
    const platform::GoldenResult result = platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(result.ok) << result.message;
  }

  std::vector<int> scenes_;

 private:
  int picture_step_ms_;
};
