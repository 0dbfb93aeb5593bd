// The match's music through the program's own sound layer and music window
// on the virtual clock: the band's tunes repeat, the home-run fanfare plays
// once, and neither holds the match up while it sounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>

#include "matchui/match_sound.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/path_util.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/win.h"
#include "tests/media/media_test_util.h"
#include "tests/platform/midi_fixture.h"

namespace {

constexpr int kFanfare = 16;  // "MIDI\S00.MID"
constexpr int kBandTune = 17;  // "MIDI\S01.MID"

class MatchMusicTest : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    platform::Audio_Reset();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
    WriteHost("MIDI/S00.MID", midifix::Tune(4));  // 2 s
    WriteHost("MIDI/S01.MID", midifix::Tune(4));
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "TEST MATCH MUSIC";
    ASSERT_TRUE(RegisterClassA(&wc));
    main_ = CreateWindowExA(0, "TEST MATCH MUSIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
    ASSERT_EQ(Midi_Register(), 0);
    ASSERT_EQ(Midi_CreateWindow(&MidiWindow, main_), 0);
    settings_[44] = 1;  // the music window's MIDI
    Snd_BindSettings(settings_);
    CurrentBgm = -1;
    DirectMusicOption = 0;
    MusicStatus = -1;
    DirectSoundReady = 1;
  }
  void TearDown() override {
    if (MidiWindow) DestroyWindow(MidiWindow);
    MidiWindow = nullptr;
    Snd_BindSettings(nullptr);
    DirectSoundReady = 0;
    CurrentBgm = -1;
    GameDirectory[0] = 0;
    platform::Headless_Reset();
    platform::Audio_Reset();
    media_test::TempFolder::TearDown();
  }
  const MidiWindowRecord* Record() const {
    return reinterpret_cast<const MidiWindowRecord*>(GetWindowLongPtrA(MidiWindow, GWLP_USERDATA));
  }
  std::uint8_t settings_[64] = {};
  HWND main_ = nullptr;
};

TEST_F(MatchMusicTest, TheFanfarePlaysOnceAndTheBandRepeatsWithoutHoldingTheMatch) {
  if (MidiState == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  struct Case {
    const char* what;
    int music;
    bool loop;
    int count;                  // the plays the music window has still to go
    bool soundingAfterThree;    // still playing three seconds later (the tune lasts two)
  };
  const Case cases[] = {
      {"the home-run fanfare", kFanfare, false, 1, false},
      {"the band's tune", kBandTune, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bgm_Stop();
    const std::uint64_t before = platform::Clock_NowMs();
    Siai_GameSoundMedia().PlayMusic(c.music, c.loop);
    // The match goes on at once: the call does not wait for the tune.
    EXPECT_LT(platform::Clock_NowMs() - before, 100u);
    EXPECT_EQ(CurrentBgm, c.music);
    EXPECT_EQ(Record()->state, 1);
    EXPECT_EQ(Record()->count, c.count);
    platform::Headless_Step(3000);
    EXPECT_EQ(Record()->state == 1, c.soundingAfterThree);
  }
}

}  // namespace
