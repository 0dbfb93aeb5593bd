// The drawn-match lottery and the school-song ceremony over the built game
// folder, on the virtual clock: the lottery's opening, the user's picks by
// posted mouse messages, a both-computer lottery run to its result, the
// booking and the next scene; the ceremony's lines on the melody's
// intervals, its scenes, a click, and its end. Goldens of both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/layout.h"
#include "data/lyrics.h"
#include "data/match_teams.h"
#include "data/school_file.h"
#include "matchui/hikiwake.h"
#include "matchui/kouka.h"
#include "matchui/match_orders.h"
#include "media/game_sound.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Stands in for the shell. A requested scene is logged and put into SceneState at once, so
// CurrentScene agrees with it and the tests can compare the whole list of requests.
class SceneHost : public NullScreenHost {
 public:
  std::vector<int> scenes;
  std::vector<int> pictures;
  HWND BaseWindow() override { return WindowHolderBlock[1].frame; }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override {
    scenes.push_back(scene);
    SceneState = scene;
  }
  int OpenScreen(ScreenId screen, int arg) override {
    // Only the season picture is logged, by its argument; other screens are accepted without a
    // trace.
    if (screen == SCREEN_SEASON_PICTURE) pictures.push_back(arg);
    return 0;
  }
};

// The UTF-8 name is converted for the record, and snprintf cuts it at the field's size and ends it
// with a zero.
void Name(SchoolRecord& school, const char* utf8) { std::snprintf(school.name, sizeof school.name, "%s", Sj(utf8)); }

class ResultsCeremony : public ::testing::Test {
 protected:
  // The resets come first so that nothing from an earlier test remains. Then come the game folder,
  // the host and the window classes, and only after them the windows built on those classes. The
  // match data follows last, since Game_Reset would wipe what was set before it.
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    // A game folder of the test's own (the forged pictures linked in): the
    // lottery writes the opponent's school file there.
    char pattern[] = "/tmp/zrn_hikiwake_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_symlink(std::string(ZRN_GAME_DIR) + "/v12.fos", root_ + "/v12.fos");
    // The closing slash is part of the directory, so a file name can be added straight to it.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", root_.c_str());
    // The former host is kept so that TearDown can put it back.
    previous_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Hikiwake_RegisterClass(), 0);
    ASSERT_EQ(Kouka_RegisterClass(), 0);
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    SceneState = SCENE_WAIT;
    ActiveMatchKind = 4;
    MatchOrders = MatchOrderState{};
    GameState& g = Game_State();
    g.system.music_mode = 2;
    g.tournament_info.rounds_left = 3;
    MatchTeam_Clear(MATCH_SLOT_A);
    MatchTeam_Clear(MATCH_SLOT_B);
    Name(MatchTeam_Slot(MATCH_SLOT_A).school, "青葉");
    Name(MatchTeam_Slot(MATCH_SLOT_B).school, "白浜");
    Name(g.school, "青葉");
    // Each side gets its own three values: 3, 5 and 7 for the first, 4, 6 and 8 for the second, so
    // a mix-up of the sides would show in the pictures.
    for (int side = 0; side < 2; ++side) {
      SchoolRecord& s = MatchTeam_Slot(side).school;
      Rec_SetU16(s, 52, static_cast<U16>(3 + side));
      Rec_SetU16(s, 54, static_cast<U16>(5 + side));
      Rec_SetU16(s, 56, static_cast<U16>(7 + side));
    }
    PracticeOpponentSide = 1;
    OfficialMatchFlag = 0;
    // A fixed seed makes the computer's picks and the pictures repeat from run to run.
    Rand_SetSeed(99);
  }
  void TearDown() override {
    Rand_SetDrawHook(nullptr, nullptr);
    // Destroying the main frame takes its child windows with it. The queue is run empty before the
    // holders are cleared, so late messages still find them.
    DestroyWindow(MainFrame.frame);
    platform::Headless_RunUntilIdle();
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_HIKIWAKE) = WindowHolder{};
    Holder(HOLDER_KOUKA) = WindowHolder{};
    MsgWndHolder = WindowHolder{};
    Screen_InstallHost(previous_);
    Frame_ResetState();
    // The archive lies in the test's folder through the link, so it is closed before the folder is
    // removed. The error code keeps a failed removal from throwing.
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    SceneState = 0;
    MatchOrders = MatchOrderState{};
    OfficialMatchFlag = 0;
    platform::Headless_Reset();
  }

  static HWND Base() { return WindowHolderBlock[1].frame; }
  static WindowHolder& Lottery() { return Holder(HOLDER_HIKIWAKE); }
  static WindowHolder& Ceremony() { return Holder(HOLDER_KOUKA); }
  static bool MessageOpen() { return MsgWndHolder.client && IsWindow(MsgWndHolder.client); }

  // The whole main frame as the desktop shows it.
  static void ExpectGolden(const std::string& name) {
    platform::Headless_RunUntilIdle();
    // The crop is the main frame's place on the desktop: it starts at 112, 84 and is 802 by 617,
    // so it ends at 914, 701.
    const platform::GoldenResult result =
        platform::Png_CompareGolden(platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 914, 701}),
                                    std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << name << ": " << result.message;
  }

  void OpenLottery() {
    ASSERT_EQ(Hikiwake_Create(&Lottery(), Base()), 0);
    ASSERT_NE(Lottery().client, nullptr);
    platform::Headless_RunUntilIdle();
  }
  // The opening message answered, as the message window does.
  static void CloseOpening() {
    // The window is closed before the reply is sent, in the order the lottery expects from a real
    // answer, and the queue is then emptied.
    if (MessageOpen()) Frame_Close(MsgWndHolder.frame);
    SendMessageA(Lottery().client, WM_COMMAND, HIKIWAKE_REPLY_OPENING, 0);
    platform::Headless_RunUntilIdle();
  }
  // One tick is 50 ms of virtual time, so ten ticks make half a second without any real waiting.
  static void Tick(int n = 1) { platform::Headless_Step(50ULL * static_cast<unsigned>(n)); }
  // The message goes through the queue like a real mouse message, and the queue is emptied so that
  // its effect can be checked on return.
  static void Post(UINT message, int x, int y) {
    PostMessageA(Lottery().client, message, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }

  SceneHost host_;
  ScreenHost* previous_ = nullptr;
  std::string root_;
};

// ---- The lottery ---------------------------------------------------------------------

TEST_F(ResultsCeremony, LotteryOpensWithItsMessageAndWaitsForIt) {
  OpenLottery();
  HWND frame = Lottery().frame;
  EXPECT_EQ(GetDlgItem(Base(), HIKIWAKE_FRAME_ID), frame);
  EXPECT_TRUE(Wnd_IsClass(Lottery().client, HIKIWAKE_CLASS));
  ASSERT_TRUE(MessageOpen());
  ExpectGolden("hikiwake_opening");
  // Nothing moves while the message is up; a second opening only brings
  // the window up.
  const HikiwakeLottery before = Hikiwake_Lottery();
  Tick(10);
  EXPECT_EQ(Hikiwake_Lottery().pick, before.pick);
  EXPECT_EQ(Hikiwake_Lottery().input, HIKIWAKE_INPUT_OPENING);
  // The second call reports success but keeps the same frame, so no second lottery is started.
  ASSERT_EQ(Hikiwake_Create(&Lottery(), Base()), 0);
  EXPECT_EQ(Lottery().frame, frame);
  CloseOpening();
  EXPECT_EQ(Hikiwake_Lottery().input, HIKIWAKE_INPUT_PICKING);
  EXPECT_TRUE(host_.scenes.empty());
}

TEST_F(ResultsCeremony, UserPicksInTurnByTheMouse) {
  MatchOrders.setup[4] = 1;  // the user's team bats second: slot 0 is the computer's
  OpenLottery();
  CloseOpening();
  // A click before the computer's first tick takes a card into its slot.
  Post(WM_MOUSEMOVE, 100 + 48 * 2, 190);
  // The upper row begins near x 100 with 48 pixels from card to card, so 196, 190 lies on card 2.
  EXPECT_EQ(Hikiwake_Lottery().card[2], HIKIWAKE_CARD_HOVER);
  Post(WM_LBUTTONDOWN, 100 + 48 * 2, 190);
  EXPECT_EQ(Hikiwake_Lottery().card[2], HIKIWAKE_CARD_TAKEN);
  EXPECT_EQ(Hikiwake_Lottery().slot[0], 1) << "the computer's slot, filled by the click";
  // The picks alternate between the two halves of the slots: 0, 9, 1, 10. Slot 0 is filled, so
  // slot 9 is next.
  EXPECT_EQ(Hikiwake_Lottery().pick, 9);
  // A second click waits for the tick.
  Post(WM_MOUSEMOVE, 120 + 48 * 4, 250);
  Post(WM_LBUTTONDOWN, 120 + 48 * 4, 250);
  EXPECT_EQ(Hikiwake_Lottery().pick, 9);
  Tick();
  EXPECT_EQ(Hikiwake_Lottery().pick, 9) << "slot 9 is the user's: the computer waits";
  Post(WM_MOUSEMOVE, 120 + 48 * 4, 250);
  Post(WM_LBUTTONDOWN, 120 + 48 * 4, 250);
  // The lower row follows the nine upper cards, so its fifth card, at x 312, is number 13.
  EXPECT_EQ(Hikiwake_Lottery().card[13], HIKIWAKE_CARD_TAKEN);
  EXPECT_EQ(Hikiwake_Lottery().slot[9], 1);
  EXPECT_EQ(Hikiwake_Lottery().pick, 1);
  Tick();
  EXPECT_EQ(Hikiwake_Lottery().pick, 10) << "the computer took slot 1";
  EXPECT_EQ(Hikiwake_Lottery().slot[1], 1);
  // The user's next card, highlighted mid-picking.
  int card = 5;
  while (Hikiwake_Lottery().card[card] == HIKIWAKE_CARD_TAKEN) ++card;
  // The computer's card depends on the draw, so the loop looks for a free one from 5 on. Only
  // cards 2, 13 and the computer's own are taken, so it ends at 5 or 6, still in the upper row.
  Post(WM_MOUSEMOVE, 100 + 48 * card, 190);
  EXPECT_EQ(Hikiwake_Lottery().card[card], HIKIWAKE_CARD_HOVER);
  ExpectGolden("hikiwake_picking");
  Post(WM_MOUSEMOVE, 10, 10);
  // Leaving the card turns it back down, as a highlight does not reserve it.
  EXPECT_EQ(Hikiwake_Lottery().card[card], HIKIWAKE_CARD_DOWN);
}

TEST_F(ResultsCeremony, BothComputerLotteryRunsToItsResultAndMovesOn) {
  // With these flags both teams belong to the computer, so the lottery runs on ticks alone and
  // needs no mouse.
  Game_State().system.mode_flags = 3;
  OfficialMatchFlag = 1;
  ActiveMatchKind = 6;
  OpenLottery();
  CloseOpening();
  // That is 96 ticks, or 4.8 seconds, to the ball phase. With the 33 ticks below it makes 129, and
  // the result message must come exactly on tick 130.
  Tick(18 + 1 + 63 + 14);
  EXPECT_EQ(Hikiwake_Lottery().phase, HIKIWAKE_PHASE_BALL);
  ExpectGolden("hikiwake_ball");
  Tick(13 + 20);
  EXPECT_FALSE(MessageOpen());
  Tick();
  ASSERT_TRUE(MessageOpen()) << "the result message";
  EXPECT_TRUE(Hikiwake_Booked());
  // The booking writes 2 for a win of the user and 0 for a loss.
  EXPECT_EQ(MatchOrders.setup[5], Hikiwake_UserWon(Hikiwake_Lottery()) ? 2 : 0);
  ExpectGolden("hikiwake_result");
  // The result is booked already, but the scene changes only after the message is answered.
  EXPECT_TRUE(host_.scenes.empty());
  Frame_Close(MsgWndHolder.frame);
  SendMessageA(Lottery().client, WM_COMMAND, HIKIWAKE_REPLY_RESULT, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Lottery().frame, nullptr);
  EXPECT_EQ(GetDlgItem(Base(), HIKIWAKE_FRAME_ID), nullptr);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_MATCH_RESULT});
}

// The national tournaments: the defeat picture, the championship picture
// at the final, else the result screen; the counters in the own record.
TEST_F(ResultsCeremony, NextSceneAndCountersAfterTheLottery) {
  // A winning slot below 9 is a win for the user. In the first case 12 is a loss, so the defeat
  // picture opens and byte 82 counts. In the second, 4 wins with one round left, so the
  // championship picture opens and byte 81 counts. In the third a win before the final counts in
  // byte 80. Kind 4 counts nothing, shown by ownByte 0.
  struct Case {
    int kind, winning, roundsLeft;
    std::vector<int> scenes, pictures;
    std::size_t ownByte;
  } cases[] = {
      {3, 12, 3, {SCENE_WAIT}, {8}, 82},
      {5, 4, 1, {SCENE_WAIT}, {7}, 81},
      {3, 4, 2, {SCENE_MATCH_RESULT}, {}, 80},
      {4, 4, 1, {SCENE_MATCH_RESULT}, {}, 0},
  };
  for (const Case& c : cases) {
    host_.scenes.clear();
    host_.pictures.clear();
    // The cases share one game state, so the counters of both schools must start from 0 in each.
    Game_State().school = SchoolRecord{};
    MatchTeam_Slot(MATCH_SLOT_B).school.prefecture = 7;
    MatchTeam_Slot(MATCH_SLOT_B).school.school = 21;
    for (std::size_t offset = 80; offset <= 83; ++offset) Rec_SetU8(MatchTeam_Slot(MATCH_SLOT_B).school, offset, 0);
    ActiveMatchKind = c.kind;
    Game_State().tournament_info.rounds_left = c.roundsLeft;
    OpenLottery();
    // The winning slot is set by hand and the lottery is put straight into its result phase, so
    // one tick is enough to book it, whatever the draws were.
    Hikiwake_Lottery().winning = c.winning;
    // Decided: the cards are all taken and the result is due.
    HikiwakeLottery& lot = Hikiwake_Lottery();
    lot.input = HIKIWAKE_INPUT_PICKING;
    for (int k = 0; k < HIKIWAKE_CARDS; ++k) lot.card[k] = HIKIWAKE_CARD_TAKEN;
    lot.allTaken = true;
    lot.phase = HIKIWAKE_PHASE_RESULT;
    Tick();
    ASSERT_TRUE(Hikiwake_Booked());
    if (MessageOpen()) Frame_Close(MsgWndHolder.frame);
    SendMessageA(Lottery().client, WM_COMMAND, HIKIWAKE_REPLY_RESULT, 0);
    platform::Headless_RunUntilIdle();
    EXPECT_EQ(host_.scenes, c.scenes) << c.kind << " " << c.winning;
    EXPECT_EQ(host_.pictures, c.pictures) << c.kind << " " << c.winning;
    // The own record, and the opponent's school file written again.
    SchoolRecord written{};
    char name[16];
    // The name is made from the same prefecture 7 and school 21 that were given to the opponent
    // above.
    Save_MakeSchoolFileName(name, sizeof name, 7, 21);
    const bool counted = c.ownByte != 0;
    std::uint8_t flag = 0;
    DirectorRecord director{};
    std::vector<ManagerRecord> managers(8);
    std::vector<PlayerRecord> players(TEAM_PLAYERS);
    // The opponent's file is written only where a counter changed, so for kind 4 it must not
    // exist.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::path(root_) / name), counted) << c.kind;
    if (counted) {
      EXPECT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, &flag, &written, &director, managers.data(),
                                    players.data()),
                0);
    }
    for (std::size_t offset = 80; offset <= 83; ++offset) {
      EXPECT_EQ(Rec_U8(Game_State().school, offset), offset == c.ownByte ? 1 : 0) << c.kind << " " << offset;
      // The opponent's counter mirrors the user's: 80 pairs with 82 and 81 with 83. A win of the
      // final for the user, in 81, is a lost final for the opponent, in 83.
      const std::size_t theirs = c.ownByte == 80 ? 82 : c.ownByte == 82 ? 80 : c.ownByte == 81 ? 83 : 81;
      if (counted) {
        EXPECT_EQ(Rec_U8(written, offset), offset == theirs ? 1 : 0) << c.kind << " file " << offset;
      }
    }
    std::error_code ec;
    // The file is removed so that the next case's existence check does not see it.
    std::filesystem::remove(std::filesystem::path(root_) / name, ec);
    EXPECT_EQ(MatchOrders.setup[5], c.winning < 9 ? 2 : 0);
  }
}

// A window that cannot be made decides the lottery at once with the same
// draws, books it and goes on.
TEST_F(ResultsCeremony, LotteryWithoutItsPicturesIsDecidedAtOnce) {
  for (int seed : {5, 6}) {
    // The expected result is worked out first from this seed. The same seed is set again before
    // the real call, so both use the same row of random numbers and must pick the same winning
    // slot.
    Rand_SetSeed(seed);
    HikiwakeLottery expected;
    Hikiwake_Start(expected, 0, false);
    Hikiwake_DecideAtOnce(expected);
    Rand_SetSeed(seed);
    host_.scenes.clear();
    GameDirectory[0] = 0;
    // The archive may still be open from before; without closing it the pictures could be found in
    // spite of the changed folder.
    Pict_CloseArchive();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", "/nonexistent-game-folder");
    // The answer is queued beforehand because the failure shows a message box, which nobody would
    // close here.
    platform::Headless_QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(Hikiwake_Create(&Lottery(), Base()), -1);
    platform::Headless_RunUntilIdle();
    EXPECT_EQ(GetDlgItem(Base(), HIKIWAKE_FRAME_ID), nullptr);
    EXPECT_EQ(Lottery().frame, nullptr);
    EXPECT_TRUE(Hikiwake_Booked());
    EXPECT_EQ(Hikiwake_Lottery().winning, expected.winning);
    EXPECT_EQ(MatchOrders.setup[5], expected.winning < 9 ? 2 : 0);
    EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_MATCH_RESULT});
  }
}

// ---- The ceremony ----------------------------------------------------------------------

class SchoolSong : public ResultsCeremony {
 protected:
  void SetUp() override {
    // The base goes first because it resets the game state, which would wipe the song stored
    // below.
    ResultsCeremony::SetUp();
    GameState& g = Game_State();
    const int phrases[SONG_LINES] = {3, 57, 120, 200, 260, 330, 401, 430};
    SchoolSong_Store(g.system, phrases, 3);
    // Six values go to the even offsets 60 to 70, each being part + 2, so they run from 2 to 7.
    for (int part = 0; part < 6; ++part)
      Rec_SetU16(g.school, 60 + 2 * static_cast<std::size_t>(part), static_cast<U16>(part + 2));
    Rec_SetU8(g.school, 59, 1);
    Rec_SetU16(g.school, 52, 4);
    Rec_SetU16(g.school, 54, 9);
    Rec_SetU16(g.school, 56, 12);
  }
  void Open() {
    ASSERT_EQ(Kouka_Create(&Ceremony(), Base()), 0);
    ASSERT_NE(Ceremony().client, nullptr);
    // The start time is taken after the window is made. The music starts one tick later, which is
    // why the tests subtract 50 ms.
    opened_ = platform::Headless_NowMs();
  }
  // The state belongs to the window, so the reference must not be used after the ceremony has
  // closed.
  KoukaState& State() { return *Kouka_StateOf(Ceremony().client); }
  // Steps tick by tick until the line's first column has been revealed;
  // the time since the music started, in ms.
  long UntilLineStarts(int k) {
    for (int i = 0; i < 2000; ++i) {
      if (State().machine.step == 6 + 5 * k && State().machine.reveal == 1) {
        return static_cast<long>(platform::Headless_NowMs() - opened_) - 50;
      }
      Tick();
    }
    // No line can start at -1, so a ceremony that never gets there fails the comparison instead of
    // looping forever.
    return -1;
  }
  std::uint64_t opened_ = 0;
};

TEST_F(SchoolSong, LinesFollowTheMelodysIntervalsOverItsScenes) {
  Open();
  EXPECT_EQ(GetDlgItem(Base(), KOUKA_FRAME_ID), Ceremony().frame);
  EXPECT_EQ(GetDlgItem(Ceremony().frame, KOUKA_CLIENT_ID), Ceremony().client);
  EXPECT_EQ(State().machine.step, KOUKA_STEP_MUSIC);
  Tick();
  // The song was stored with melody 3, so track 31 must be playing after the first tick.
  EXPECT_EQ(CurrentBgm, 28 + 3);
  const long starts[8] = {5250, 9350, 13450, 18550, 22650, 26750, 30850, 36950};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(UntilLineStarts(k), starts[k]) << k;
    if (k == 3) {
      EXPECT_EQ(State().machine.phase, KOUKA_PHASE_FLAG);
    }
    if (k == 3 || k == 6 || k == 8) continue;
    if (k == 2 || k == 4 || k == 7) {
      // After 31 more ticks, 1550 ms, the picture is taken at the same point of each line checked.
      Tick(31);
      ExpectGolden(k == 2 ? "kouka_line2_school" : k == 4 ? "kouka_line4_flag" : "kouka_line7");
    }
  }
  // Timer 8, 60 ticks of pause (no music), then the end and the result.
  while (Ceremony().frame && platform::Headless_NowMs() - opened_ < 60000) Tick();
  // The last interval ends at 40850 ms. The pause adds 3000 and the closing two ticks 100, so the
  // ceremony ends at 43950 ms.
  EXPECT_EQ(static_cast<long>(platform::Headless_NowMs() - opened_) - 50, 40850 + 60 * 50 + 100);
  EXPECT_EQ(Ceremony().frame, nullptr);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_MATCH_RESULT});
}

TEST_F(SchoolSong, AClickStopsTheMusicAndTheResultFollows) {
  Game_State().system.music_mode = 1;
  Open();
  // At 1.5 seconds the music is playing but the first line has not begun, so the click comes in
  // the middle of the opening.
  Tick(30);
  PostMessageA(Ceremony().client, WM_LBUTTONDOWN, 0, MAKELPARAM(300, 200));
  platform::Headless_RunUntilIdle();
  EXPECT_NE(Ceremony().frame, nullptr) << "it ends at the next tick";
  Tick();
  EXPECT_EQ(Ceremony().frame, nullptr);
  EXPECT_EQ(GetDlgItem(Base(), KOUKA_FRAME_ID), nullptr);
  // The value -1 stands for no music, so the click has really stopped the track.
  EXPECT_EQ(CurrentBgm, -1);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_MATCH_RESULT});
}

TEST_F(SchoolSong, NoSongChosenPlaysMelodyOnesIntervals) {
  // The temporary vector lives until the end of this statement, so its pointer is good for the
  // call. All phrases and the melody are 0, meaning no song was chosen.
  SchoolSong_Store(Game_State().system, std::vector<int>(SONG_LINES, 0).data(), 0);
  Open();
  EXPECT_EQ(Kouka_Intervals(), Kouka_MelodyIntervals(1));
  Tick();
  // The first line still comes at 5250 ms, so a missing song neither stalls the ceremony nor
  // shortens its opening.
  EXPECT_EQ(UntilLineStarts(0), 5000 + 250);
}

}  // namespace
