// Starting the sound on a machine without a sound device: one line of ours
// says sound is off and why, nothing of the libraries' own, and the game
// goes on. What the libraries report goes through our handler.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fluidsynth.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/library_log.h"

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// No device under the driver: the start prints exactly one line, ours, and
// a second start gives up at once without a word. ALSA's own reports about
// the missing card were the fault: eight lines of them before the window.
TEST(SoundStart, WithoutADeviceOneLineSaysSoundIsOff) {
  struct Case {
    const char* driver;
    bool may_have_a_device;
  };
  for (const Case c : {Case{"alsa", true}, Case{"no-such-driver", false}}) {
    SCOPED_TRACE(c.driver);
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    ScopedEnv audio("ZRN_AUDIO", "sdl");
    testing::internal::CaptureStderr();
    const bool opened = platform::Audio_OpenDevice();
    const std::string said = testing::internal::GetCapturedStderr();
    if (opened) {
      platform::Audio_CloseDevice();
      EXPECT_TRUE(c.may_have_a_device);
      continue;  // this machine has a sound card
    }
    EXPECT_EQ(said.rfind("zrn: sound is off: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_FALSE(platform::Audio_DeviceOpen());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::Audio_OpenDevice());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    platform::Audio_CloseDevice();  // forgets the failure
  }
}

// Errors of SDL and the software synthesizer print as one line of ours;
// their warnings and chatter do not print; the last message is kept.
TEST(SoundStart, LibraryMessagesGoThroughOurHandler) {
  platform::LibraryLog_Install();
  struct Case {
    const char* what;
    void (*report)();
    const char* printed;
    const char* kept;
  };
  const Case cases[] = {
      {"SDL critical", [] { SDL_LogCritical(SDL_LOG_CATEGORY_AUDIO, "no mixer %d", 7); }, "zrn: SDL: no mixer 7\n",
       "no mixer 7"},
      {"SDL information", [] { SDL_Log("opened"); }, "", "no mixer 7"},
      {"synthesizer error", [] { fluid_log(FLUID_ERR, "bad font %s", "x.sf2"); },
       "zrn: software synthesizer: bad font x.sf2\n", "bad font x.sf2"},
      {"synthesizer warning", [] { fluid_log(FLUID_WARN, "slow"); }, "", "bad font x.sf2"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    c.report();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.what;
    EXPECT_EQ(platform::LibraryLog_Last(), c.kept) << c.what;
  }
}

}  // namespace
