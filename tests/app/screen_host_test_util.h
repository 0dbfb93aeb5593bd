// A screen host for tests: it records what the screens ask of the shell,
// and writes a requested scene at once as the program's sequencer does.
#pragma once

#include <string>
#include <vector>

#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"

namespace host_test {

class RecordingScreenHost : public NullScreenHost {
 public:
  std::vector<int> scenes;
  std::vector<std::string> calls;

  int OpenScreen(ScreenId screen, int arg) override {
    std::string call = std::string("open ").append(std::to_string(screen.value));
    if (arg) call.append(1, ' ').append(std::to_string(arg));
    calls.push_back(call);
    return -1;
  }
  void BringUpScreen(ScreenId screen) override { calls.push_back("bring up " + std::to_string(screen.value)); }
  void CloseScreen(ScreenId screen) override { calls.push_back("close " + std::to_string(screen.value)); }
  int OpenPlayerCard(const void*) override {
    calls.push_back("player card");
    return -1;
  }
  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override {
    scenes.push_back(scene);
    SceneState = scene;
  }
  void PlayMusic(int number) override { calls.push_back("music " + std::to_string(number)); }
  void StopMusic() override { calls.push_back("music off"); }
};

// Installs a host for one scope and puts the previous one back.
class ScopedScreenHost {
 public:
  explicit ScopedScreenHost(ScreenHost& host) : previous_(Screen_InstallHost(&host)) {}
  ~ScopedScreenHost() { Screen_InstallHost(previous_); }
  ScopedScreenHost(const ScopedScreenHost&) = delete;
  ScopedScreenHost& operator=(const ScopedScreenHost&) = delete;

 private:
  ScreenHost* previous_;
};

}  // namespace host_test
