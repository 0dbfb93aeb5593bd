// The mound visit: the prompt's draws, text and refusal, the pitcher's
// outcome; on the match window the prompt, the visit's talk, the clicks
// that call time and resume play, and the bench manager's first comment.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "match/field/field.h"
#include "match/flow/manager_comment.h"
#include "matchui/manager_comment_window.h"
#include "matchui/match_commands.h"
#include "matchui/mound_visit.h"
#include "tests/match/match_fixture.h"
#include "tests/match/recording_services.h"
#include "tests/match/team_fixture.h"
#include "tests/matchui/match_harness.h"
#include "tests/matchui/recording_media.h"

namespace {

using matchtest::DrawScript;
using matchuitest::MatchDesktop;
using matchuitest::MatchSpec;

// Index into reserved_54 of a manager record. Open sets this byte on managers[1] to give the
// user's team a bench manager.
constexpr int kBenchFlagByte = 3;

std::string FixturePath(const char* name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

// --- The rules on a match without a window ---------------------------------------------

class MoundTest : public ::testing::Test {
 protected:
  // The members are built in declaration order: the context first, then the reference to it, then
  // the random scope over it. They go in reverse order, so the context outlives the scope.
  // Declaring m or scope_ before ctx_ would break both.
  MoundTest() : ctx_(std::make_unique<MatchContext>()), m(*ctx_), scope_(m) {
    const MatchTeamSlot east = matchtest::LoadTeamFixture(FixturePath("team_east.txt"));
    const MatchTeamSlot west = matchtest::LoadTeamFixture(FixturePath("team_west.txt"));
    MatchStart start;
    start.kind = 0;
    start.speed = 0;
    const std::vector<std::uint8_t> ground(kGroundFileBytes, kGroundFair);
    Siai_InitMatch(m, start, east, west, ground.data(), ground.size());
    m.services.sound = &sound;
    m.services.drawing = &drawing;
    // The prompt opens only while the orders are unlocked, so the match is put between pitches
    // here.
    m.flow.ordersLocked = 0;
  }

  std::unique_ptr<MatchContext> ctx_;
  MatchContext& m;
  MatchRandScope scope_;
  matchtest::RecordingSound sound;
  matchtest::RecordingDrawing drawing;
};

TEST_F(MoundTest, TheAdviceIsDrawnAgainWhereItMakesNoSense) {
  // A draw is divided by ten and cut: 9 gives 0, 35 gives 3, 70 gives 7. Only the second line is
  // tested. With the bases empty 0 is rejected, with two outs 3 is, and then all three lines are
  // drawn again. In the last case 1,5,1 gives 0,0,0 and is rejected, 1,30,1 gives 0,3,0 and is
  // rejected, and 1,20,1 gives 0,2,0 and stands, after nine draws.
  struct Case {
    const char* what;
    bool basesEmpty;
    int outs;
    std::vector<std::int32_t> forced;
    int draws;
    MoundAdvice advice;
  };
  const Case cases[] = {
      {"runners on: any second line", false, 0, {0, 0, 70}, 3, {0, 0, 7}},
      {"bases empty: not 'runners don't matter'", true, 0, {10, 9, 20, 30, 15, 40}, 6, {3, 1, 4}},
      {"two outs: not 'one out at a time'", false, 2, {0, 35, 70, 0, 70, 0}, 6, {0, 7, 0}},
      {"one out: 'one out at a time' stays", false, 1, {60, 39, 69}, 3, {6, 3, 6}},
      {"bases empty, two outs: both", true, 2, {1, 5, 1, 1, 30, 1, 1, 20, 1}, 9, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawScript script(c.forced);
    const MoundAdvice a = Siai_DrawMoundAdvice(c.basesEmpty, c.outs);
    EXPECT_EQ(a.first, c.advice.first);
    EXPECT_EQ(a.second, c.advice.second);
    EXPECT_EQ(a.third, c.advice.third);
    // The count proves that a rejected advice costs three new draws and not one. An ASSERT stops
    // here if the script ran differently from the table.
    ASSERT_EQ(static_cast<int>(script.draws().size()), c.draws);
    for (const auto& d : script.draws()) EXPECT_EQ(d, (matchtest::Draw{0, 70}));
  }
}

TEST_F(MoundTest, ThePromptTextHoldsThreeLinesAndTheDecline) {
  char text[256];
  // The decline comes last, as the fourth line, which is why a reply of 4 turns the visit down in
  // the window tests.
  Siai_FormatMoundPrompt(MoundAdvice{0, 1, 7}, text, sizeof text);
  EXPECT_STREQ(text, Sj("■楽しんでやれ\n■打者勝負だ\n■ここが踏ん張り所だ！\n■いや、今回はやめておこう。"));
}

TEST_F(MoundTest, ThePromptOpensOnlyBetweenPitchesAndOnce) {
  // The first four values are the state before the call and the rest is what must follow. A raised
  // flag or locked orders stop the call before it changes the pause. A refusal still calls time
  // and raises the flag, so it has to be answered like an advice.
  struct Case {
    const char* what;
    std::uint8_t flag, locked, pause, visits;
    MoundPrompt prompt;
    std::size_t draws;
    bool voice;
    std::uint8_t pauseAfter;
  };
  const Case cases[] = {
      {"running: time called, advice drawn", 0, 0, 0, 0, MoundPrompt::kAdvice, 3, true, 1},
      {"time already called: no voice", 0, 0, 1, 2, MoundPrompt::kAdvice, 3, false, 1},
      {"a fourth visit: refused without a draw", 0, 0, 0, 3, MoundPrompt::kRefusal, 0, true, 1},
      {"a prompt or visit runs: nothing", 1, 0, 1, 0, MoundPrompt::kNothing, 0, false, 1},
      {"during a pitch: nothing", 0, 1, 0, 0, MoundPrompt::kNothing, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one match, so each sets every input again and clears both recorders.
    m.field.play.moundVisitFlag = c.flag;
    m.flow.ordersLocked = c.locked;
    m.pause = c.pause;
    m.screen.moundVisits = c.visits;
    m.runners[1].actor = 11;  // a runner on first: no redraw
    sound.played.clear();
    drawing.calls.clear();
    // Nothing is forced here; the script only counts the draws.
    DrawScript script;
    MoundAdvice advice;
    EXPECT_EQ(Siai_OpenMoundPrompt(m, &advice), c.prompt);
    EXPECT_EQ(script.draws().size(), c.draws);
    EXPECT_EQ(sound.played == std::vector<MatchSound>{MatchSound::Time}, c.voice);
    EXPECT_EQ(m.pause, c.pauseAfter);
    // Advice and refusal both raise the flag, which blocks a second prompt until the reply clears
    // it. When nothing opens, the flag keeps its old value.
    EXPECT_EQ(m.field.play.moundVisitFlag, c.prompt == MoundPrompt::kNothing ? c.flag : 1);
    EXPECT_EQ(m.screen.moundVisits, c.visits) << "the prompt counts nothing";
  }
}

// The pitcher after the messenger's word, by the draw r.
TEST_F(MoundTest, ThePitcherSettlesByTheDraw) {
  struct Pitcher {
    std::uint8_t steadiness;
    std::uint8_t control, controlMax, power, powerMax;
    unsigned condition;
  };
  // Draw 1 helps most and draw 3 least. Condition 3 becomes 0, 1 or stays 3, while 0 and 6 stay as
  // they are for each draw. Steadiness stops at 255. For draw 3 the gain grows with the value: 100
  // becomes 101 but 250 becomes 252. Control goes from 10 to its maximum of 11, and power gains 2,
  // 1 and 1.
  struct Case {
    int r;
    Pitcher before;
    Pitcher after;
  };
  const Case cases[] = {
      {1, {100, 10, 11, 5, 15, 3}, {110, 11, 11, 7, 15, 0}},
      {1, {250, 10, 11, 5, 15, 0}, {255, 11, 11, 7, 15, 0}},
      {1, {100, 10, 11, 5, 15, 6}, {110, 11, 11, 7, 15, 6}},
      {2, {100, 10, 11, 5, 15, 3}, {105, 11, 11, 6, 15, 1}},
      {2, {250, 10, 11, 5, 15, 0}, {255, 11, 11, 6, 15, 0}},
      {2, {100, 10, 11, 5, 15, 6}, {105, 11, 11, 6, 15, 6}},
      {3, {100, 10, 11, 5, 15, 3}, {101, 11, 11, 6, 15, 3}},
      {3, {250, 10, 11, 5, 15, 0}, {252, 11, 11, 6, 15, 0}},
      {3, {100, 10, 11, 5, 15, 6}, {101, 11, 11, 6, 15, 6}},
  };
  const int fielding = Match_FieldingSide(m);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "r " << c.r << " steadiness " << int{c.before.steadiness} << " condition "
                                      << c.before.condition);
    PlayerRecord& p = m.side[fielding].players[m.screen.currentPitcher];
    // The steadiness of the table is kept in the teamwork field of the record.
    p.teamwork = c.before.steadiness;
    p.control = c.before.control;
    p.control_max = c.before.controlMax;
    p.pitch_power = c.before.power;
    p.pitch_power_max = c.before.powerMax;
    // Speed gets the same start and maximum as control, so the expected control value serves for
    // both.
    p.speed = c.before.control;
    p.speed_max = c.before.controlMax;
    Player_SetCondition(p, c.before.condition);
    // A nonzero fatigue is needed, or the check for 0 after the visit would pass without a reset.
    m.atBat.fatigue = 4;
    Siai_MoundVisitOutcome(m, c.r);
    EXPECT_EQ(p.teamwork, c.after.steadiness);
    EXPECT_EQ(p.control, c.after.control);
    EXPECT_EQ(p.pitch_power, c.after.power);
    EXPECT_EQ(p.speed, c.after.control);
    EXPECT_EQ(Player_Condition(p), c.after.condition);
    EXPECT_EQ(m.atBat.fatigue, 0);
    // The talk row counts from 0 while the draw counts from 1, so draw 3 picks row 2.
    EXPECT_EQ(m.field.tick.moundTalkRow, c.r - 1);
  }
}

// --- On the match window ------------------------------------------------------------------

class MoundWindowTest : public ::testing::Test {
 protected:
  // The recorder is attached before the desktop opens, so sounds from the start of the match reach
  // it too. The teams callback changes the loaded slots through its references and takes Open's
  // arguments by value. The message window class is registered last, but before a prompt can need
  // it.
  void Open(bool benchManager, int userSide = 1, bool events = false) {
    Siai_UseSoundMedia(&media);
    MatchSpec spec;
    spec.userSide = userSide;
    spec.teams = [benchManager, userSide, events](MatchTeamSlot& first, MatchTeamSlot& second) {
      Game_State().system.plugin_events = events ? 1 : 0;
      MatchTeamSlot& user = userSide == 0 ? first : second;
      if (benchManager) user.managers[1].reserved_54[kBenchFlagByte] = 1;
      // The flag must be set before this line so that the game state shows the same bench manager
      // as the match.
      Game_State().managers = user.managers;
      Game_State().team = user.team;
    };
    desktop.Open(spec);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
  }
  // DeclinedAndRefused calls this itself and the test framework calls it again, so it must bear a
  // second run. Hence the IsWindow check and the emptied holder. The recorder is detached last,
  // before the fixture destroys it.
  void TearDown() override {
    if (MsgWndHolder.client != nullptr && IsWindow(MsgWndHolder.client)) DestroyWindow(MsgWndHolder.client);
    MsgWndHolder = WindowHolder{};
    desktop.Close();
    Siai_UseSoundMedia(nullptr);
  }
  // The message window answers: the reply reaches the match window and the
  // message window closes.
  void Reply(int id, int notification) {
    if (MsgWndHolder.client != nullptr && IsWindow(MsgWndHolder.client)) DestroyWindow(MsgWndHolder.client);
    // The holder is emptied before the reply goes out, so the handler finds no message window
    // open.
    MsgWndHolder = WindowHolder{};
    // The low word is the reply id and the high word the choice. SendMessageA returns after the
    // handler has run, so the caller can check the result at once.
    SendMessageA(MatchWindow, WM_COMMAND, MAKEWPARAM(id, notification), 0);
  }
  bool MessageOpen() const { return MsgWndHolder.client != nullptr && IsWindow(MsgWndHolder.client); }

  MatchDesktop desktop;
  matchuitest::RecordingMedia media;
};

TEST_F(MoundWindowTest, ThePromptTheVisitAndPlayAgain) {
  Open(true);
  MatchContext& m = desktop.match();
  // The prompt refuses to open while the orders are locked, so the match first runs to a moment
  // between pitches.
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.flow.ordersLocked == 0 && c.viewMode == 1; }));
  media.log.clear();
  Siai_MoundVisitPrompt();
  ASSERT_TRUE(MessageOpen());
  EXPECT_EQ(m.field.play.moundVisitFlag, 1);
  EXPECT_EQ(m.pause, 1);
  EXPECT_EQ(media.log, std::vector<std::string>{"play 21"});
  const MessageRequest& r = Siai_MoundPromptRequest();
  EXPECT_EQ(r.reply_id, 132);
  EXPECT_EQ(r.owner, MatchWindow);
  EXPECT_STREQ(r.script[0].text, Sj("監督！なんて伝えましょう？"));
  EXPECT_EQ(int{r.script[1].choices}, 4);
  // The cast shows manager 1, the one whose flag byte Open set.
  EXPECT_EQ(Siai_MoundPromptCast().index[CAST_MANAGER1], 1);
  desktop.ExpectGolden("mound_prompt");

  // A second command 152 while the prompt is open does nothing.
  const std::int32_t rand = m.rand;
  Siai_MoundVisitPrompt();
  // An unchanged random state shows that no new advice was drawn.
  EXPECT_EQ(m.rand, rand);

  // The OK button's id carries no choice: ignored.
  SendMessageA(MatchWindow, WM_COMMAND, MAKEWPARAM(132, 7), 0);
  EXPECT_EQ(m.viewMode, 1);

  // Choice 2 is an advice line, so the visit starts. Only now is it counted; opening the prompt
  // left the count alone. The flag stays up until the talk is over.
  Reply(132, 2);
  EXPECT_EQ(m.viewMode, 0);
  EXPECT_EQ(m.screen.moundVisits, 1);
  EXPECT_EQ(m.field.play.moundVisitFlag, 1);
  // The picture is taken at a fixed frame of the talk so that it is the same on each run.
  ASSERT_TRUE(desktop.RunUntil(
      [](const MatchContext& c) { return c.field.tick.moundTalkShown == 1 && c.field.tick.moundTalkFrames == 25; }));
  desktop.ExpectGolden("mound_talk");
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.field.play.moundVisitFlag == 0; }));
  EXPECT_EQ(m.viewMode, 1);
  EXPECT_EQ(m.pause, 0) << "play resumes";
}

TEST_F(MoundWindowTest, DeclinedAndRefused) {
  for (bool bench : {true, false}) {
    SCOPED_TRACE(bench ? "a bench manager" : "no bench manager");
    Open(bench);
    MatchContext& m = desktop.match();
    ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.flow.ordersLocked == 0 && c.viewMode == 1; }));
    Siai_MoundVisitPrompt();
    EXPECT_STREQ(Siai_MoundPromptRequest().script[0].text,
                 bench ? Sj("監督！なんて伝えましょう？") : Sj("うーん…。何を伝えればいいか…"));
    Reply(132, 4);
    EXPECT_EQ(m.field.play.moundVisitFlag, 0);
    EXPECT_EQ(m.pause, 1) << "declining leaves time called";
    EXPECT_EQ(m.screen.moundVisits, 0);

    // Three visits used up make the next prompt a refusal. It comes with reply id 300 instead of
    // 132, so its answer cannot start a visit.
    m.screen.moundVisits = 3;
    const std::int32_t rand = m.rand;
    Siai_MoundVisitPrompt();
    const MessageRequest& r = Siai_MoundPromptRequest();
    EXPECT_EQ(r.reply_id, 300);
    EXPECT_EQ(m.rand, rand) << "the refusal draws nothing";
    if (bench) {
      EXPECT_STREQ(r.script[0].text, Sj("監督、もう３回使っちゃったじゃないですか。"));
      EXPECT_STREQ(r.script[1].text, Sj("そうか、３回までだったな。"));
      EXPECT_TRUE(r.script[2].text == nullptr);
    } else {
      EXPECT_STREQ(r.script[0].text, Sj("もう３回使ってしまったか…。"));
      EXPECT_TRUE(r.script[1].text == nullptr);
    }
    Reply(300, 0xFFFF);
    EXPECT_EQ(m.field.play.moundVisitFlag, 0);
    EXPECT_EQ(m.screen.moundVisits, 3);
    // The second pass opens a new desktop, so the first must be closed here.
    TearDown();
  }
}

TEST_F(MoundWindowTest, ClicksPauseAndResumeTheMatch) {
  Open(false);
  MatchContext& m = desktop.match();
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.flow.ordersLocked == 0 && c.viewMode == 1; }));
  media.log.clear();
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(m.pause, 1);
  EXPECT_EQ(MatchOrders.timeout, 1);
  // Paused: frames run, no pitch does.
  const std::uint16_t pitches = m.pitchCounter[0] + m.pitchCounter[1];
  int ran = 0;
  // The condition counts its calls and ignores the match, so this simply lets frames run. Its
  // result is not needed.
  desktop.RunUntil([&ran](const MatchContext&) { return ++ran > 300; }, 300);
  EXPECT_EQ(m.pitchCounter[0] + m.pitchCounter[1], pitches);
  // A substitution window open refuses the resume.
  MatchOrders.substitution_open = 1;
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(m.pause, 1);
  MatchOrders.substitution_open = 0;
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(m.pause, 0);
  EXPECT_EQ(m.flow.framesReady, 0);
  // Three clicks give two sounds: time called and play resumed. The click refused by the
  // substitution window is silent.
  EXPECT_EQ(media.log, (std::vector<std::string>{"play 21", "play 22"}));

  // During a pitch the click only requests time; the pitch cycle calls it
  // when the orders next open.
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.flow.ordersLocked == 1; }));
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  // Pause 2 means that time is requested and 1 that it is called. The settings get 0 while it is 2
  // and 1 once the match is really stopped.
  EXPECT_EQ(m.pause, 2);
  EXPECT_EQ(MatchOrders.timeout_request, 1);
  EXPECT_EQ(Siai_CallTimeForSettings(), 0) << "the settings wait for the request";
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.pause == 1; }));

  // 49202 before a substitution: time is out already; nothing more.
  SendMessageA(MatchWindow, SIAI_MSG_PAUSE, 0, 0);
  EXPECT_EQ(m.pause, 1);
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(m.pause, 0);
  media.log.clear();
  EXPECT_EQ(Siai_CallTimeForSettings(), 1);
  EXPECT_EQ(m.pause, 1) << "the settings call time on the match";
  EXPECT_EQ(Siai_CallTimeForSettings(), 1);
  EXPECT_EQ(media.log, std::vector<std::string>{"play 21"}) << "once";
}

TEST_F(MoundWindowTest, TheBenchManagerCommentsOnTheFirstInning) {
  // The user's team takes the first slot here and the plugin events are on, unlike in the other
  // window tests.
  Open(true, 0, true);
  MatchContext& m = desktop.match();
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.progress.commentShown != 0; }, 8000));
  ASSERT_EQ(m.progress.halfInning, 1);
  ASSERT_TRUE(MessageOpen());
  EXPECT_EQ(m.field.play.playEndCountdown, kCommentHold);
  desktop.ExpectGolden("comment_first_inning");
  // The play holds while the comment is open.
  int ran = 0;
  desktop.RunUntil([&ran](const MatchContext&) { return ++ran > 50; }, 50);
  // The countdown still has its hold value after the extra frames, so the half inning cannot end
  // under the open comment. The reply sets the release value, and only then does the match reach
  // half inning 2.
  EXPECT_EQ(m.field.play.playEndCountdown, kCommentHold);
  EXPECT_EQ(m.progress.halfInning, 1);
  Reply(132, 0xFFFF);
  EXPECT_EQ(m.field.play.playEndCountdown, kCommentReleased);
  EXPECT_EQ(m.progress.commentShown, 0);
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.progress.halfInning == 2; }));
}

}  // namespace
