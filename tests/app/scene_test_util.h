// Test doubles of the sequencer's call table: every entry point records its
// name and its whole-number arguments, and returns a scripted value (and,
// when scripted, writes the scene as the real screen would).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "app/scene_calls.h"
#include "app/scene_sequencer.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
#include "matchui/kekka.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/substitution_window.h"
#include "net/context.h"
#include "net/peer_data.h"
#include "platform/headless.h"
#include "platform/win_types.h"
#include "screens/ending/farewell_step.h"
#include "screens/help.h"
#include "screens/making/practice_settings.h"
#include "season/calendar/today.h"
#include "season/plugin_host.h"

namespace scene_test {

// What a recorded entry point does when it is called. INT_MIN in writes_state means that the scene
// is left alone.
struct Script {
  std::deque<long long> returns;
  long long fallback = 0;
  int writes_state = INT_MIN;
};

// A static inside an inline function gives all files of the test program one shared list. It
// outlives a single test, so SetUp empties it.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

inline std::map<std::string, Script>& Scripts() {
  static std::map<std::string, Script> scripts;
  return scripts;
}

// The calls made so far as one string ("Bgm_Play(2,-1) Topmenu_Create"),
// then forgotten.
inline std::string TakeCalls() {
  std::string out;
  for (const std::string& c : Calls()) out += (out.empty() ? "" : " ") + c;
  Calls().clear();
  return out;
}

// Returns v (in order), then the fallback.
inline void Returns(const std::string& name, std::vector<long long> v, long long fallback = 0) {
  // A second call for the same name replaces the values still queued but keeps its writes_state.
  Script& s = Scripts()[name];
  s.returns.assign(v.begin(), v.end());
  s.fallback = fallback;
}
inline void WritesState(const std::string& name, int state) { Scripts()[name].writes_state = state; }

// Carries a string literal as a template argument. N counts the closing zero, so s can be read as
// a C string.
template <std::size_t N>
struct Name {
  char s[N];
  constexpr Name(const char (&v)[N]) { std::copy_n(v, N, s); }
};

// Pointers, enums and other non-integral arguments leave no trace in the text; a bool shows as 0
// or 1.
template <class T>
void AddArg(std::string& args, T v) {
  if constexpr (std::is_integral_v<T>) {
    if (!args.empty()) args += ',';
    args += std::to_string(static_cast<long long>(v));
  }
}

// The name is a template argument, so each entry point gets a plain function of its own whose
// address fits the call table, with no object to carry the name.
template <Name N, class R, class... A>
R Recorded(A... a) {
  std::string args;
  (AddArg(args, a), ...);
  Calls().push_back(std::string(N.s) + (args.empty() ? "" : "(" + args + ")"));
  // An unscripted name gets a default entry here: it returns 0 and writes no scene.
  Script& s = Scripts()[N.s];
  // Written before the return, so the caller already sees the new scene. A void or pointer entry
  // point can be scripted this way too, though its queued values are not used.
  if (s.writes_state != INT_MIN) SceneState = s.writes_state;
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_pointer_v<R>) {
    return nullptr;
  } else {
    // With Returns(name, {1, 2}, 5) the calls give 1, 2, then 5 from there on.
    long long v = s.fallback;
    if (!s.returns.empty()) {
      v = s.returns.front();
      s.returns.pop_front();
    }
    return static_cast<R>(v);
  }
}

// R and A are deduced from the slot, so a caller names only N and the signature always matches the
// table's.
template <Name N, class R, class... A>
void Bind(R (*&slot)(A...)) {
  slot = &Recorded<N, R, A...>;
}

#define SCENE_TEST_BIND(name, result, params) Bind<#name>(c.name);

inline SceneCalls RecordingCalls() {
  SceneCalls c;
  ZRN_SCENE_CALLS(SCENE_TEST_BIND)
  return c;
}

#undef SCENE_TEST_BIND

// A clean game, a clean sequencer and the recording table installed.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    Scene_ResetState();
    Calls().clear();
    Scripts().clear();
    // Kept so that TearDown can put it back. Scripts are cleared just above, so a test sets its
    // own after SetUp.
    previous_ = Scene_InstallCalls(RecordingCalls());
    MenuMode = 0;
  }
  void TearDown() override {
    Scene_InstallCalls(previous_);
    MenuMode = -1;
    Scene_ResetState();
    Game_Reset();
    platform::Headless_Reset();
  }

  static void SetPlayMode(int mode) { System_SetPlayMode(Game_State().system, static_cast<unsigned>(mode)); }

 private:
  SceneCalls previous_;
};

}  // namespace scene_test
