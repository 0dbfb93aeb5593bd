// The movie screen on the virtual clock with a four-frame test movie: the
// end of a movie, the march after an entrance movie, clicks that skip,
// missing and damaged files, a video window that cannot be made, the
// game's sound released and built again, and the movie's own sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/dib.h"
#include "media/game_sound.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/sound_channels.h"
#include "platform/audio.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/vfw.h"
#include "platform/win_user.h"
#include "screens/movie/playmovie.h"
#include "tools/forge/art/art_resources.h"
#include "tools/forge/movie/movies.h"
#include "tools/forge/sound/pcm.h"

namespace {

namespace fs = std::filesystem;

// A host that keeps the scenes the screen asks for, installed for a scope.
struct RecordingHost : NullScreenHost {
  std::vector<int> scenes;
  void RequestScene(int scene) override { scenes.push_back(scene); }
};
// The constructor keeps whatever host Screen_InstallHost hands back, and the destructor puts it
// back. Declare it after the RecordingHost it installs: locals are destroyed in reverse order, so
// the old host is back before the recording one dies. TearDown runs later still and therefore
// works with the previous host.
struct ScopedHost {
  explicit ScopedHost(ScreenHost& host) : previous(Screen_InstallHost(&host)) {}
  ~ScopedHost() { Screen_InstallHost(previous); }
  ScreenHost* previous;
};

class PlaymovieTest : public ::testing::Test {
 protected:
  // The order matters: the global state is reset first, the game folder is filled before
  // GameDirectory names it, and the window classes are registered before the frame and the base
  // window are created from them. A fatal failure here keeps the test body from running.
  void SetUp() override {
    platform::Headless_Reset();
    platform::Audio_Reset();
    Game_Reset();
    Frame_ResetState();
    ArtResources_Register();
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // in one process share the name, so TearDown has to remove the folder, or create_symlink would
    // throw on the links left over.
    folder_ = fs::temp_directory_path() / ("zrn_playmovie_" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "movie");
    fs::create_symlink(fs::path(ZRN_GAME_DIR) / "d_wave.pac", folder_ / "d_wave.pac");
    fs::create_symlink(fs::path(ZRN_GAME_DIR) / "v12.fos", folder_ / "v12.fos");
    const forge::movie::Bytes movie = forge::movie::Movie_BuildTest();
    for (const char* name : {"OP.avi", "enter01.avi", "enter02.avi", "main.avi"}) Write(name, movie);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder_.string().c_str());
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(Playmovie_Register(), 0);
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    DirectMusicOption = 0;
  }
  // Undoes SetUp for the next test. The windows go first, then the holders are emptied because
  // their handles are stale by then. The archive is closed before the folder with its link is
  // deleted.
  void TearDown() override {
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    holder_ = WindowHolder{};
    // The fault switches are global, so one left on by a test would make the following tests fail
    // to get a video window.
    PlaymovieFaultsForTest = PlaymovieFaults{};
    Ds_Release(&GameSoundChannels);
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Audio_Reset();
    platform::Headless_Reset();
    // With an error_code a failed deletion does not throw out of TearDown. remove_all deletes
    // symbolic links themselves and does not follow them, so the real game files stay.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  void Write(const char* name, const forge::movie::Bytes& bytes) {
    ASSERT_TRUE(forge::sound::File_Write((folder_ / "movie" / name).string(), bytes));
  }
  static HWND Base() { return WindowHolderBlock[1].frame; }
  // Looks the window up afresh on each call and gives null when the screen has no client window or
  // no movie window in it. Tests compare the handle before and after an event to see whether one
  // movie has given way to the next.
  HWND VideoWindow() const {
    HWND window = holder_.client;
    return window ? FindWindowExA(window, nullptr, MCIWND_WINDOW_CLASS, nullptr) : nullptr;
  }
  // Lets the clock run in steps until the screen is gone (or ms pass).
  void RunFor(int ms) {
    // Relies on the screen emptying holder_.frame when it closes. It returns in either case,
    // closed or out of time, so callers check holder_.frame themselves. With 1000 ms there are at
    // most 100 steps, enough for two test movies of about 267 ms each.
    for (int t = 0; t < ms && holder_.frame; t += 10) platform::Headless_Step(10);
    platform::Headless_RunUntilIdle();
  }
  // The point lies 100 pixels inside the video window, in screen coordinates as GetWindowRect
  // gives them. The fatal assertion leaves only this helper, not the test that called it.
  void ClickMovie() {
    HWND video = VideoWindow();
    ASSERT_NE(video, nullptr);
    RECT r;
    GetWindowRect(video, &r);
    platform::Headless_Click(r.left + 100, r.top + 100);
    platform::Headless_RunUntilIdle();
  }

  fs::path folder_;
  WindowHolder holder_;
  DibSurface colours_;
};

TEST_F(PlaymovieTest, AnEntranceMovieEndsIntoTheMarchAndTheMarchIntoTheDay) {
  RecordingHost host;
  ScopedHost installed(host);
  ASSERT_EQ(Playmovie_Create(&holder_, Base(), 1), 0);
  HWND frame = holder_.frame;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetDlgItem(Base(), PLAYMOVIE_FRAME_ID), frame);
  platform::Headless_RunUntilIdle();
  HWND first = VideoWindow();
  ASSERT_NE(first, nullptr);
  // Twice the movie's size.
  RECT r;
  GetClientRect(first, &r);
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.bottom, 480);
  // Four frames at 15 a second: the first movie ends, the march starts in
  // the same frame.
  for (int t = 0; t < 400 && VideoWindow() == first; t += 10) platform::Headless_Step(10);
  // The 400 ms limit above is longer than one movie (4 / 15 s, about 267 ms) but shorter than two
  // (about 533 ms), so the loop can't run past the march as well.
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(holder_.frame, frame);
  EXPECT_NE(VideoWindow(), nullptr);
  EXPECT_NE(VideoWindow(), first);
  // The state hangs on the client window, so it has to be read while the screen still exists. Its
  // movie number has gone from the 1 given to Playmovie_Create to 3, the march.
  auto* state = reinterpret_cast<PlaymovieState*>(GetWindowLongPtrA(holder_.client, GWLP_USERDATA));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->movie, 3);
  EXPECT_TRUE(host.scenes.empty());
  RunFor(1000);
  EXPECT_EQ(holder_.frame, nullptr);
  EXPECT_FALSE(IsWindow(frame));
  // Comparing the whole list also catches a second request, not just a wrong scene number.
  EXPECT_EQ(host.scenes, std::vector<int>{3300});
  // The game's sound is back.
  EXPECT_EQ(DirectSoundReady, 1);
  EXPECT_NE(SeCache[0], -1);
  EXPECT_NE(SeCache[1], -1);
}

// Neither Headless_Step nor RunFor is called here, so the test does not wait for the movies to run
// out: each click has to move the screen on.
TEST_F(PlaymovieTest, ClicksSkipTheEntranceMovieAndThenTheMarch) {
  RecordingHost host;
  ScopedHost installed(host);
  ASSERT_EQ(Playmovie_Create(&holder_, Base(), 2), 0);
  platform::Headless_RunUntilIdle();
  HWND first = VideoWindow();
  ClickMovie();
  platform::Headless_RunUntilIdle();
  ASSERT_NE(VideoWindow(), nullptr);
  EXPECT_NE(VideoWindow(), first);
  ASSERT_NE(holder_.frame, nullptr);
  ClickMovie();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(holder_.frame, nullptr);
  EXPECT_EQ(host.scenes, std::vector<int>{3300});
}

TEST_F(PlaymovieTest, TheOpeningEndsAtTheTopMenuAndASecondOpeningOnlyRaisesIt) {
  RecordingHost host;
  ScopedHost installed(host);
  ASSERT_EQ(Playmovie_Create(&holder_, Base(), 0), 0);
  HWND frame = holder_.frame;
  platform::Headless_RunUntilIdle();
  HWND video = VideoWindow();
  WindowHolder other;
  // The call reports success with 0 although it makes no window, so a caller learns from its
  // holder, not from the return value, whether it owns a screen. The first holder keeps the
  // running one.
  ASSERT_EQ(Playmovie_Create(&other, Base(), 0), 0);
  EXPECT_EQ(other.frame, nullptr);  // nothing new was made
  EXPECT_EQ(holder_.frame, frame);
  EXPECT_EQ(VideoWindow(), video);
  RunFor(1000);
  EXPECT_EQ(holder_.frame, nullptr);
  EXPECT_EQ(host.scenes, std::vector<int>{1000});
}

TEST_F(PlaymovieTest, AMovieThatCannotBePlayedCountsAsEnded) {
  struct Case {
    const char* what;
    int movie;
    const char* spoil;     // the file spoilt
    bool damaged;          // damaged (else missing)
    bool frame_remains;    // the march goes on in the frame
    std::vector<int> scenes;
  };
  // The frame_remains and scenes columns describe the moment right after creation, before the
  // clock is stepped. A spoilt opening has nothing to follow it and asks for 1000 at once. A
  // missing entrance movie gives way to the march, and with a damaged march the entrance movie
  // still plays first, so in both rows the frame stays and no scene is asked for yet.
  const Case cases[] = {
      {"missing opening", 0, "OP.avi", false, false, {1000}},
      {"damaged opening", 0, "OP.avi", true, false, {1000}},
      {"missing entrance", 1, "enter01.avi", false, true, {}},
      {"damaged march after an entrance", 1, "main.avi", true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const forge::movie::Bytes movie = forge::movie::Movie_BuildTest();
    Write(c.spoil, movie);
    if (c.damaged) {
      Write(c.spoil, forge::movie::Bytes(movie.begin(), movie.begin() + 300));
    } else {
      fs::remove(folder_ / "movie" / c.spoil);
    }
    RecordingHost host;
    ScopedHost installed(host);
    ASSERT_EQ(Playmovie_Create(&holder_, Base(), c.movie), 0);
    platform::Headless_RunUntilIdle();
    EXPECT_EQ(holder_.frame != nullptr, c.frame_remains);
    EXPECT_EQ(host.scenes, c.scenes);
    RunFor(1000);  // whatever still plays ends
    EXPECT_EQ(holder_.frame, nullptr);
    // For the opening the request was already there before RunFor, so this also shows that no
    // second one follows.
    EXPECT_EQ(host.scenes, std::vector<int>{c.movie == 0 ? 1000 : 3300});
    // Puts the file back so that the next row starts with all four movies intact; the first two
    // rows spoil the same one.
    Write(c.spoil, movie);
  }
}

// The switch stays on through Playmovie_Create, so the march after movie 1 can't get a window
// either. No messages are run before the checks, which means the scene is asked for inside the
// failing call itself.
TEST_F(PlaymovieTest, AVideoWindowThatCannotBeMadeEndsTheMovieAtOnce) {
  for (const int movie : {0, 1}) {
    RecordingHost host;
    ScopedHost installed(host);
    PlaymovieFaultsForTest.video_window = true;
    EXPECT_EQ(Playmovie_Create(&holder_, Base(), movie), -1);
    EXPECT_EQ(GetDlgItem(Base(), PLAYMOVIE_FRAME_ID), nullptr);
    EXPECT_EQ(holder_.frame, nullptr);
    EXPECT_EQ(host.scenes, std::vector<int>{movie == 0 ? 1000 : 3300});
  }
}

TEST_F(PlaymovieTest, TheMoviesSoundReachesTheMixer) {
  RecordingHost host;
  ScopedHost installed(host);
  // The capture starts before the screen is made, so that the first samples of the movie are in
  // it.
  platform::Audio_StartCapture();
  ASSERT_EQ(Playmovie_Create(&holder_, Base(), 0), 0);
  platform::Headless_RunUntilIdle();
  platform::Headless_Step(200);
  const std::vector<std::int16_t> heard = platform::Audio_TakeCapture();
  ASSERT_GT(heard.size(), 44100u / 10);
  // This is the root mean square of the samples: silence gives 0, and a steady level of 3000 gives
  // 3000 and passes. The sum is a double because a single square can reach 2^30, and a few of
  // those overflow an int.
  double sum = 0;
  for (const std::int16_t s : heard) sum += static_cast<double>(s) * s;
  EXPECT_GT(std::sqrt(sum / static_cast<double>(heard.size())), 2000.0);
  RunFor(1000);
}

TEST_F(PlaymovieTest, FrameThirtyOfTheOpeningAtTwiceItsSize) {
  // SetUp has put the test movie under this name, and create_symlink fails if the name is taken.
  fs::remove(folder_ / "movie" / "OP.avi");
  fs::create_symlink(fs::path(ZRN_GAME_DIR) / "movie" / "OP.avi", folder_ / "movie" / "OP.avi");
  RecordingHost host;
  ScopedHost installed(host);
  ASSERT_EQ(Playmovie_Create(&holder_, Base(), 0), 0);
  platform::Headless_RunUntilIdle();
  // Frame 30 is due at 2,000 ms and frame 31 at 2,066 ms.
  platform::Headless_Step(2030);
  platform::Headless_RunUntilIdle();
  RECT r;
  GetWindowRect(VideoWindow(), &r);
  // Only the video window's rectangle is compared, so the rest of the desktop has no influence on
  // the result.
  const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
  const platform::GoldenResult result =
      platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/movie-op-frame30.png");
  EXPECT_TRUE(result.ok) << result.message;
  // A click ends the opening without playing it to its end, and it leads to the same scene 1000.
  ClickMovie();
  EXPECT_EQ(host.scenes, std::vector<int>{1000});
}

}  // namespace
