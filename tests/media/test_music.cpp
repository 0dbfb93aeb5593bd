// Music: MCI and the MIDI sequencer, the music window, the DirectMusic-shaped
// player, the stand-alone MCI player, and the game sound interface by
// number; a smoke test renders a tune and an effect into a WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "media/game_sound.h"
#include "media/mci_player.h"
#include "media/midi_window.h"
#include "media/path_util.h"
#include "media/wave.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/midi_synth.h"
#include "platform/win.h"
#include "platform/win_mm.h"
#include "tests/media/media_test_util.h"
#include "tests/platform/midi_fixture.h"
#include "tests/media/wave_fixture.h"

namespace {

// The window procedure is a plain function, so what it receives goes into these globals. SetUp
// clears them once the windows exist, which leaves each test with its own messages.
std::vector<WPARAM> g_commands;
std::vector<std::pair<WPARAM, LPARAM>> g_notifies;

LRESULT TestProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND) g_commands.push_back(wp);
  if (m == MM_MCINOTIFY) g_notifies.emplace_back(wp, lp);
  return DefWindowProcA(w, m, wp, lp);
}

// Sets up a temporary game folder with three short tunes, a main window that records commands and
// MCI notifies, and the music window. The music code keeps its state in globals, so SetUp gives
// them known values and TearDown puts back those that refer to the fixture.
class MusicTest : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    platform::Audio_Reset();
    // The trailing backslash is needed because paths such as "MIDI\\MAIN.MID" are appended
    // directly.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
    WriteHost("MIDI/MAIN.MID", midifix::Tune(2));      // 1 s
    WriteHost("MIDI/KATTA.MID", midifix::Tune(1));     // 0.5 s
    WriteHost("MIDI/ko13.mid", midifix::Tune(3, 250000));  // 0.75 s
    WNDCLASSA wc{};
    wc.lpfnWndProc = &TestProc;
    wc.lpszClassName = "TEST MUSIC";
    ASSERT_TRUE(RegisterClassA(&wc));
    main_ = CreateWindowExA(0, "TEST MUSIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(main_, nullptr);
    ASSERT_EQ(Midi_Register(), 0);
    ASSERT_EQ(Midi_CreateWindow(&MidiWindow, main_), 0);
    g_commands.clear();
    g_notifies.clear();
    // Entry 44 set to 1 means music on and 2 means off; entry 45 is 0 for effects on and 1 for
    // off. Tests change the array after binding it and expect the change to count at once.
    settings_[44] = 1;
    settings_[45] = 0;
    Snd_BindSettings(settings_);
    CurrentBgm = -1;
    DirectMusicOption = 0;
    MusicStatus = -1;
    DirectSoundReady = 1;
  }
  // The music window goes while the platform is still up, and the settings are unbound before the
  // array they point to dies with the fixture.
  void TearDown() override {
    if (MidiWindow) DestroyWindow(MidiWindow);
    MidiWindow = nullptr;
    Snd_BindSettings(nullptr);
    DirectSoundReady = 0;
    GameDirectory[0] = 0;
    platform::Headless_Reset();
    platform::Audio_Reset();
    media_test::TempFolder::TearDown();
  }
  // The record hangs on the window's user data, so it may be used only while the music window
  // exists.
  MidiWindowRecord* Record() {
    return reinterpret_cast<MidiWindowRecord*>(GetWindowLongPtrA(MidiWindow, GWLP_USERDATA));
  }
  std::uint8_t settings_[64] = {};
  HWND main_ = nullptr;
};

TEST(MidiFile, TempoMapAndRunningStatusGiveTheTimes) {
  const auto bytes = midifix::Tune(3, 250000);
  platform::MidiSong song;
  ASSERT_EQ(platform::Midi_Parse(bytes.data(), bytes.size(), &song), platform::MidiParse::Ok);
  std::vector<std::pair<std::uint64_t, int>> got;
  for (const auto& e : song.events) got.emplace_back(e.time_us, e.status);
  // Program change, then on/off pairs a quarter (250 ms) apart; the second
  // note ends with a running-status note-on of velocity 0.
  const std::vector<std::pair<std::uint64_t, int>> want = {
      {0, 0xC0}, {0, 0x90}, {250000, 0x80}, {250000, 0x90}, {500000, 0x90}, {500000, 0x90}, {750000, 0x80}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(song.length_us, 750000u);
  const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(platform::Midi_Parse(junk, sizeof junk, &song), platform::MidiParse::NotMidi);
  // A track cut short keeps what was read.
  ASSERT_GT(bytes.size(), 6u);
  // Losing the last 6 bytes costs one event: six of the seven above remain.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 6);
  ASSERT_EQ(platform::Midi_Parse(cut.data(), cut.size(), &song), platform::MidiParse::Ok);
  EXPECT_EQ(song.events.size(), 6u);
}

TEST_F(MusicTest, TheSequencerDeviceNotifiesItsEndOnTheClock) {
  // The number of devices depends on the machine: without a sound font there is no synthesizer.
  // Tests that need sound skip themselves in that case.
  EXPECT_EQ(midiOutGetNumDevs(), platform::Midi_SoundFontPath().empty() ? 0u : 1u);
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "sequencer";
  // The file was written as MAIN.MID; opening it in lower case checks that the lookup ignores
  // case, as on Windows.
  const std::string path = root_ + "/MIDI/main.mid";
  open.lpstrElementName = path.c_str();
  open.lpstrAlias = "tune";
  ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS,
                            reinterpret_cast<DWORD_PTR>(&open)),
            0u);
  // The first device still holds the alias "tune", so opening the same thing again must fail.
  EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS,
                            reinterpret_cast<DWORD_PTR>(&open)),
            static_cast<MCIERROR>(MCIERR_DUPLICATE_ALIAS));
  const MCIDEVICEID id = open.wDeviceID;
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_LENGTH;
  ASSERT_EQ(mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
  // The length is in milliseconds: two quarters of half a second.
  EXPECT_EQ(status.dwReturn, 1000u);
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(main_);
  ASSERT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  // 950 ms is just short of the 1000 ms tune, so no notify may have come; the 100 ms step further
  // down carries the clock past the end.
  platform::Headless_Step(950);
  EXPECT_TRUE(g_notifies.empty());
  status.dwItem = MCI_STATUS_MODE;
  mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
  EXPECT_EQ(status.dwReturn, static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  platform::Headless_Step(100);
  ASSERT_EQ(g_notifies.size(), 1u);
  EXPECT_EQ(g_notifies[0], (std::pair<WPARAM, LPARAM>{MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}));
  // A stop cuts a waiting play short: aborted, never successful.
  g_notifies.clear();
  MCI_SEEK_PARMS seek{};
  // The play has run to its end, so the device must go back to the start before there is anything
  // to play again.
  ASSERT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek)), 0u);
  ASSERT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  MCI_GENERIC_PARMS g{};
  ASSERT_EQ(mciSendCommandA(id, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&g)), 0u);
  // The step outlasts the whole tune, so a successful notify following the aborted one would show
  // up as a second entry.
  platform::Headless_Step(2000);
  ASSERT_EQ(g_notifies.size(), 1u);
  EXPECT_EQ(g_notifies[0].first, static_cast<WPARAM>(MCI_NOTIFY_ABORTED));
  EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&g)), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&g)),
            static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  // No CD drive; a missing file; a file that is not MIDI.
  open = MCI_OPEN_PARMSA{};
  open.lpstrDeviceType = "cdaudio";
  EXPECT_NE(mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&open)), 0u);
  open.lpstrDeviceType = "sequencer";
  open.lpstrElementName = "MIDI\\NONE.MID";
  EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                            reinterpret_cast<DWORD_PTR>(&open)),
            static_cast<MCIERROR>(MCIERR_FILE_NOT_FOUND));
}

TEST_F(MusicTest, TheWindowFindsTheSynthesizerAndNoGameCd) {
  EXPECT_EQ(MidiState, platform::Midi_SoundFontPath().empty() ? 0 : 1);
  EXPECT_EQ(CdState, 1);
  MidiWindowRecord* r = Record();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->state, 0);
  EXPECT_EQ(r->device, 0u);
  EXPECT_EQ(r->path[0], '\0');
}

TEST_F(MusicTest, AskingForTheCurrentTuneOpensItOnce) {
  if (MidiState == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  // Tune 8 is MAIN.MID, and -1 asks for repetition without end.
  Bgm_Play(8, -1);
  MidiWindowRecord* r = Record();
  const std::uint32_t device = r->device;
  ASSERT_NE(device, 0u);
  EXPECT_EQ(r->state, 1);
  EXPECT_EQ(std::string(r->path), std::string(GameDirectory) + "MIDI\\MAIN.MID");
  EXPECT_EQ(MusicStatus, 1);
  EXPECT_EQ(CurrentBgm, 8);
  platform::Headless_Step(300);
  Bgm_Play(8, -1);
  // The unchanged device id is the proof: opening the file again would have closed this device
  // first.
  EXPECT_EQ(r->device, device);  // not opened again
  // Without end: it goes round until stopped.
  platform::Headless_Step(3500);
  EXPECT_EQ(r->state, 1);
  EXPECT_EQ(MusicStatus, 1);
  EXPECT_EQ(r->device, device);
  Bgm_Play(7, 1);  // another tune stops the first
  EXPECT_NE(r->device, device);
  EXPECT_EQ(CurrentBgm, 7);
  Bgm_Stop();
  EXPECT_EQ(CurrentBgm, -1);
  EXPECT_EQ(r->state, 0);
  EXPECT_EQ(MusicStatus, 2);
  // Stopping while idle changes nothing.
  MusicStatus = 5;
  Bgm_Stop();
  EXPECT_EQ(MusicStatus, 5);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

TEST_F(MusicTest, APlayOnceTuneEndsAndSendsItsCommandOnce) {
  if (MidiState == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  // The file name comes without its folder. When the tune ends, the main window gets a WM_COMMAND
  // with 4321.
  ASSERT_EQ(Midi_PlayNotify(MidiWindow, main_, 4321, "KATTA.MID", 1), 0);
  EXPECT_EQ(MusicStatus, 1);
  // Four times the length of the 0.5 s tune leaves room for a wrong second command to appear.
  platform::Headless_Step(2000);
  EXPECT_EQ(g_commands, (std::vector<WPARAM>{4321}));
  EXPECT_EQ(MusicStatus, 2);
  EXPECT_EQ(Record()->state, 0);
  // Twice: the notify comes after the second play.
  g_commands.clear();
  ASSERT_EQ(Midi_PlayNotify(MidiWindow, main_, 99, "ko13.mid", 2), 0);
  // Two plays of 0.75 s end at 1.5 s. At 1.0 s the second is still running; at 1.6 s both are
  // over.
  platform::Headless_Step(1000);
  EXPECT_TRUE(g_commands.empty());
  platform::Headless_Step(600);
  EXPECT_EQ(g_commands, (std::vector<WPARAM>{99}));
}

TEST_F(MusicTest, WithoutMusicTheTuneOnlyBecomesCurrent) {
  settings_[44] = 2;
  Bgm_Play(8, -1);
  // The number is recorded even though nothing sounds. That is why turning music on and asking for
  // 8 again has no effect until Bgm_Stop has set the current tune back to -1.
  EXPECT_EQ(CurrentBgm, 8);
  EXPECT_EQ(Record()->state, 0);
  settings_[44] = 1;
  Bgm_Play(8, -1);
  EXPECT_EQ(Record()->state, 0);  // 8 is already current
  Bgm_Stop();
  Bgm_Play(8, -1);
  EXPECT_EQ(Record()->state, MidiState == 0 ? 0 : 1);
  // Numbers outside the table do nothing.
  Bgm_Play(41, -1);
  Bgm_Play(-3, -1);
  EXPECT_EQ(CurrentBgm, 8);
}

TEST_F(MusicTest, TheDirectMusicPlayerLoopsOrUnloadsAtTheEnd) {
  if (MidiState == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  // The order matters: the event table and the player are initialised, then bound to each other,
  // and Dm_Init then enters the player's music event in the table, which raises the count to 1.
  SoundEvents events;
  SndEvt_Reset(&events);
  MusicPlayer player;
  Dm_Construct(&player);
  SndEvt_Bind(&events, &player, nullptr);
  ASSERT_EQ(Dm_Init(&player, main_, GameDirectory, &events, nullptr), 0);
  EXPECT_EQ(events.count, 1);
  EXPECT_EQ(events.kinds[0], kSoundEventMusic);
  ASSERT_EQ(Dm_Load(&player, "MIDI\\MAIN.MID", kDmLoop), 0);
  // 1 means the same piece was already there. The 0 passed as flags is ignored, so the piece goes
  // on looping.
  EXPECT_EQ(Dm_Load(&player, "MIDI\\MAIN.MID", 0), 1);  // already loaded, flags unchanged
  EXPECT_EQ(player.flags, kDmLoop);
  ASSERT_EQ(Dm_Play(&player), 0);
  EXPECT_EQ(Dm_Play(&player), 0);
  EXPECT_EQ(MusicStatus, 1);
  platform::Headless_Step(1050);
  // The end of a piece is acted on when CheckEvent is called, not by the clock alone. With kDmLoop
  // set that call starts the piece again.
  EXPECT_EQ(CheckEvent(&events), 1);  // the end: played again
  EXPECT_EQ(player.playing, 1);
  EXPECT_TRUE(player.performance->IsPlaying());
  EXPECT_EQ(events.count, 1);  // the music event stays

  ASSERT_EQ(Dm_Load(&player, "MIDI\\KATTA.MID", 0), 0);  // the other piece is unloaded first
  EXPECT_EQ(MusicStatus, 2);
  ASSERT_EQ(Dm_Play(&player), 0);
  platform::Headless_Step(600);
  // Without the loop flag the same call unloads the piece: the segment and the name are cleared
  // and the status becomes 2. The next call finds nothing signalled and returns 0.
  EXPECT_EQ(CheckEvent(&events), 1);
  EXPECT_EQ(player.segment, nullptr);
  EXPECT_EQ(player.name[0], '\0');
  EXPECT_EQ(MusicStatus, 2);
  EXPECT_EQ(CheckEvent(&events), 0);
  // Without a MIDI device nothing loads.
  MidiState = 0;
  EXPECT_EQ(Dm_Load(&player, "MIDI\\MAIN.MID", 0), -1);
  MidiState = 1;
  EXPECT_EQ(Dm_Load(&player, "MIDI\\NONE.MID", 0), -1);
  // The player is released while the event table it was bound to still exists, and destroyed last.
  Dm_Release(&player);
  SndEvt_Release(&events);
  Dm_Destroy(&player);
}

TEST_F(MusicTest, TheGameChoosesDirectMusicByTheOption) {
  if (MidiState == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  SndEvt_Reset(&GameSoundEvents);
  Dm_Construct(&GameMusicPlayer);
  SndEvt_Bind(&GameSoundEvents, &GameMusicPlayer, nullptr);
  ASSERT_EQ(Dm_Init(&GameMusicPlayer, main_, GameDirectory, &GameSoundEvents, nullptr), 0);
  // The option is set once the player is ready, since from then on Bgm_Play goes to it instead of
  // the music window.
  DirectMusicOption = 1;
  const DWORD before = timeGetTime();
  // Tune 40 is ko13.mid. Its endless count of -1 becomes the loop flag.
  Bgm_Play(40, -1);
  EXPECT_GE(timeGetTime() - before, 100u);  // the pause after loading
  EXPECT_STREQ(GameMusicPlayer.name, "MIDI\\ko13.mid");
  EXPECT_EQ(GameMusicPlayer.flags, kDmLoop);
  EXPECT_EQ(Record()->state, 0);  // the window stays out of it
  Bgm_Play(7, 3);  // a count above one plays once under DirectMusic
  EXPECT_STREQ(GameMusicPlayer.name, "MIDI\\KATTA.MID");
  EXPECT_EQ(GameMusicPlayer.flags, 0);
  Bgm_Stop();
  // Stopping under DirectMusic unloads the piece, so the segment is gone.
  EXPECT_EQ(GameMusicPlayer.segment, nullptr);
  Dm_Release(&GameMusicPlayer);
  SndEvt_Release(&GameSoundEvents);
  Dm_Destroy(&GameMusicPlayer);
}

TEST_F(MusicTest, TheMciPlayerClosesTheOldDeviceAndCanBeSilent) {
  MciPlayer p;
  Mci_Construct(&p);
  // The states seen here are 2 for nothing open, 0 for playing and 1 for stopped.
  EXPECT_EQ(Mci_GetState(&p), 2);
  const std::string a = root_ + "/MIDI/MAIN.MID";
  const std::string b = root_ + "/MIDI/KATTA.MID";
  ASSERT_EQ(Mci_Open(&p, a.c_str()), 0u);
  const std::uint32_t first = p.device;
  Mci_SetNotifyWindow(&p, main_);
  ASSERT_EQ(Mci_Play(&p, 0), 0u);
  EXPECT_EQ(Mci_GetState(&p), 0);
  ASSERT_EQ(Mci_Open(&p, b.c_str()), 0u);  // closes the playing one first
  MCI_GENERIC_PARMS g{};
  // The old id must be unknown to MCI, which shows the first device was closed and not just
  // forgotten.
  EXPECT_EQ(mciSendCommandA(first, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&g)),
            static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  // Passing 0 silences the player. Mci_Play then still returns success and reports state 0, but
  // the real device stays in stop mode, as the status query shows. The later call with -1 still
  // answers 0.
  EXPECT_EQ(Mci_Enabled(&p, 0), 0);
  EXPECT_EQ(Mci_Play(&p, 0), 0u);
  EXPECT_EQ(Mci_GetState(&p), 0);
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  mciSendCommandA(p.device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
  EXPECT_EQ(status.dwReturn, static_cast<DWORD_PTR>(MCI_MODE_STOP));
  EXPECT_EQ(Mci_Enabled(&p, -1), 0);
  Mci_Stop(&p);
  EXPECT_EQ(Mci_GetState(&p), 1);
  EXPECT_EQ(Mci_Close(&p), 0u);
  EXPECT_EQ(Mci_GetState(&p), 2);
}

// Adds an archive of 122 short effects and the sound channels to the music fixture. Effects are
// addressed by number through SeCache, which holds the channel of a loaded effect or -1.
class GameSoundTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    std::vector<wavefix::Bytes> sounds;
    // -1 marks a number without a sound; the first 122 numbers lead to the sound with the same
    // index. Each sound has its own level, from 1000 up.
    std::vector<int> map(2123, -1);
    for (int i = 0; i < 122; ++i) {
      map[static_cast<std::size_t>(i)] = i;
      sounds.push_back(wavefix::PcmWave(static_cast<std::int16_t>(1000 + i), 4410));  // 200 ms
    }
    WriteHost("d_wave.pac", wavefix::Archive(sounds, map));
    const std::string pac = root_ + "/d_wave.pac";
    SndEvt_Reset(&GameSoundEvents);
    Ds_Reset(&GameSoundChannels);
    SndEvt_Bind(&GameSoundEvents, nullptr, &GameSoundChannels);
    ASSERT_EQ(Ds_Init(&GameSoundChannels, nullptr, main_, 0, pac.c_str(), &GameSoundEvents), 0);
    // Channel numbers left from an earlier test would point into channels that have been set up
    // anew.
    Snd_ClearSeCache();
  }
  // The channels and events go before the base class resets the window and audio they were set up
  // with.
  void TearDown() override {
    Ds_Release(&GameSoundChannels);
    SndEvt_Release(&GameSoundEvents);
    Snd_ClearSeCache();
    MusicTest::TearDown();
  }
  // The effect must be loaded: SeCache[n] is used directly as the index, and -1 would lie outside
  // the array. The same holds for Playing.
  static DWORD Position(int n) {
    DWORD play = 0;
    GameSoundChannels.buffer[SeCache[n]]->GetCurrentPosition(&play, nullptr);
    return play;
  }
  static bool Playing(int n) {
    DWORD status = 0;
    GameSoundChannels.buffer[SeCache[n]]->GetStatus(&status);
    return status & DSBSTATUS_PLAYING;
  }
};

TEST_F(GameSoundTest, EffectsLoadOnceAndRestartInsteadOfOverlapping) {
  Snd_PlaySe(5);  // never loaded: nothing
  EXPECT_EQ(SeCache[5], -1);
  Snd_LoadSe(15);  // the umpire's first call, "S00.wav"
  ASSERT_GE(SeCache[15], 0);
  EXPECT_STREQ(GameSoundChannels.names[SeCache[15]], "S00.wav");
  // Kept because unloading sets the cache entry to -1, and the test still has to look at the
  // channel's buffer afterwards.
  const int channel = SeCache[15];
  Snd_LoadSe(15);
  EXPECT_EQ(SeCache[15], channel);
  Snd_PlaySe(15);
  platform::Headless_Step(100);
  EXPECT_GT(Position(15), 0u);
  Snd_PlaySe(15);  // restarts from the beginning
  EXPECT_TRUE(Playing(15));
  // Without the restart the sound would have ended 50 ms earlier, as 250 ms have passed since the
  // first play.
  platform::Headless_Step(150);
  EXPECT_TRUE(Playing(15));  // 150 ms into a 200 ms sound: the restart counted
  // With effects off the effect is still stopped and rewound.
  settings_[45] = 1;
  // The setting is looked at after the stop and rewind, so a sound already running falls silent
  // too.
  Snd_PlaySe(15);
  EXPECT_FALSE(Playing(15));
  EXPECT_EQ(Position(15), 0u);
  // This call ignores the setting, which is still off.
  Snd_PlaySeAlways(15);
  EXPECT_TRUE(Playing(15));
  Snd_StopSe(15);
  EXPECT_FALSE(Playing(15));
  // Numbers outside the names do nothing.
  for (int n : {-1, 83, 89, 90, 30000}) {
    Snd_LoadSe(static_cast<std::int16_t>(n));
    Snd_PlaySe(static_cast<std::int16_t>(n));
    Snd_UnloadSe(static_cast<std::int16_t>(n));
  }
  Snd_UnloadSe(15);
  EXPECT_EQ(SeCache[15], -1);
  EXPECT_EQ(GameSoundChannels.buffer[channel], nullptr);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

// Two seconds of a tune and an effect through the real mixer and the
// synthesizer, written to a WAV file and measured.
TEST_F(GameSoundTest, ATuneAndAnEffectAreHeard) {
  if (MidiState == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  // Replaces the 1 s tune from SetUp with one of 3 s, so that the music lasts through the 2 s of
  // capture. It must happen before Bgm_Play opens the file.
  WriteHost("MIDI/MAIN.MID", midifix::Tune(6));
  Snd_LoadSe(0);
  // Capture begins before the tune, so sample positions can be read as times since its start.
  platform::Audio_StartCapture();
  Bgm_Play(8, -1);
  platform::Headless_Step(500);
  Snd_PlaySe(0);
  platform::Headless_Step(1500);
  const std::vector<std::int16_t> heard = platform::Audio_TakeCapture();
  // Two seconds of two channels, with 10 ms (441 frames) allowed to be missing.
  ASSERT_GE(heard.size(), 2u * 44100 * 2 - 2 * 441);
  // The WAV file: 44,100 Hz stereo 16-bit.
  wavefix::Bytes fmt = wavefix::PcmFormat(2, 44100, 16);
  wavefix::Bytes data;
  for (std::int16_t s : heard) wavefix::Put16(data, static_cast<std::uint16_t>(s));
  const wavefix::Bytes file = wavefix::Riff({{"fmt ", fmt}, {"data", data}});
  const std::string out = root_ + "/heard.wav";
  ASSERT_TRUE(wavefix::WriteFile(out, file));
  const wavefix::Bytes back = ReadHost("heard.wav");
  ASSERT_EQ(back.size(), file.size());
  // Root mean square over both channels of a range of frames. 44 bytes of headers come before the
  // samples and a frame is 4 bytes, so frame 22050 starts at byte 88244. An empty range gives 0
  // instead of dividing by zero.
  auto rms = [&](std::size_t from_frame, std::size_t to_frame) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 44 + from_frame * 4; i + 1 < back.size() && i < 44 + to_frame * 4; i += 2, ++n) {
      const auto v = static_cast<std::int16_t>(back[i] | (back[i + 1] << 8));
      sum += static_cast<double>(v) * v;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
  };
  const double tune = rms(0, 22050);            // the first half second: music only
  // The effect starts at 500 ms, frame 22050, and lasts 200 ms, up to frame 30870. The first 10 ms
  // are left out to allow for a late start.
  const double both = rms(22050 + 441, 30870);  // the effect (value 1000) on top
  EXPECT_GT(tune, 100.0);
  // The effect alone has a level near 1000, so half of that leaves room for the music to weaken
  // it.
  EXPECT_GT(both, 500.0);
  Bgm_Stop();
}

}  // namespace
