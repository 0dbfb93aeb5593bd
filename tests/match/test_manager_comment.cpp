// The bench manager's comments at a change of sides (which one, who is
// named, what is used up), the three-batters mark, the hold of the play
// while a comment is open, that comments never change a match, and the
// field view of a mound visit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "match/field/play.h"
#include "match/flow/field_tick.h"
#include "match/flow/manager_comment.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "match/score/box_score.h"
#include "tests/match/recording_services.h"
#include "tests/match/team_fixture.h"

namespace {

using matchtest::LoadTeamFixture;

std::string FixturePath(const char* name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

constexpr int kBenchFlagByte = 3;

// A match between the fixture teams on an empty ground, the user's team
// batting first with a bench manager (manager 2). The default player is the
// first of the team credited with a game in this match.
class CommentTest : public ::testing::Test {
 protected:
  CommentTest() : ctx_(std::make_unique<MatchContext>()), m(*ctx_), scope_(m) {
    MatchTeamSlot east = LoadTeamFixture(FixturePath("team_east.txt"));
    MatchTeamSlot west = LoadTeamFixture(FixturePath("team_west.txt"));
    east.managers[2].reserved_54[kBenchFlagByte] = 1;
    MatchStart start;
    start.kind = 0;
    start.speed = 0;
    start.benchComments = true;
    const std::vector<std::uint8_t> ground(kGroundFileBytes, kGroundFair);
    Siai_InitMatch(m, start, east, west, ground.data(), ground.size());
    Rand_ResetAux();
    for (int i = 0; i < TEAM_PLAYERS && defaultPlayer < 0; ++i)
      if (m.side[kSideFirst].players[i].reserved_1111 & 0x01) defaultPlayer = i;
  }

  int defaultPlayer = -1;

  std::unique_ptr<MatchContext> ctx_;
  MatchContext& m;
  MatchRandScope scope_;
};

// Which comment follows from the state at the third out; every situation
// that applies is looked at and the later one wins.
TEST_F(CommentTest, TheSituationAndGroupFollowTheMatch) {
  struct Case {
    const char* what;
    int half, own, other, hits;
    std::uint8_t threeSide, hitter, fly, flySide;
    CommentSituation situation;
    int group;
    int firstSet, lastSet;  // the sets the draw may give
    int player1;            // the first cast player (-2: not checked, -3: the default player)
  };
  using S = CommentSituation;
  const Case cases[] = {
      {"1st, both scoreless", 1, 0, 0, 0, 255, 255, 0, 0, S::kFirstInning, kFirstBothScoreless, 0, 5, -3},
      {"1st, opponent 6", 1, 0, 6, 0, 255, 255, 0, 0, S::kFirstInning, kFirstOpponentFew, 0, 2, -3},
      {"1st, opponent 7", 1, 0, 7, 0, 255, 255, 0, 0, S::kFirstInning, kFirstOpponentMany, 0, 2, -3},
      {"1st, user scored", 1, 2, 0, 0, 255, 255, 0, 0, S::kFirstInning, kFirstUserScored, 0, 2, -3},
      {"1st, both scored", 1, 1, 3, 0, 255, 255, 0, 0, S::kFirstInning, kFirstBothScored, 0, 2, -3},
      {"6th, lead 3", 11, 4, 1, 5, 255, 255, 0, 0, S::kSixthInning, kSixthLeadSmall, 0, 5, -3},
      {"6th, lead 5", 11, 5, 0, 5, 255, 255, 0, 0, S::kSixthInning, kSixthLeadSmall, 4, 5, -3},
      {"6th, lead 6", 11, 6, 0, 5, 255, 255, 0, 0, S::kSixthInning, kSixthLeadSix, 0, 4, -3},
      {"6th, lead 9", 11, 9, 0, 5, 255, 255, 0, 0, S::kSixthInning, kSixthLeadSix, 0, 2, -3},
      {"6th, behind 6", 11, 1, 7, 0, 255, 255, 0, 0, S::kSixthInning, kSixthTrailSix, 0, 4, -3},
      {"6th, behind without a hit", 11, 0, 2, 0, 255, 255, 0, 0, S::kSixthInning, kSixthNoHit, 0, 3, -3},
      {"6th, behind", 11, 1, 2, 3, 255, 255, 0, 0, S::kSixthInning, kSixthTrail, 0, 3, -3},
      {"8th, lead", 15, 3, 2, 3, 255, 255, 0, 0, S::kEighthInning, kEighthLead, 0, 4, -3},
      {"8th, behind", 15, 2, 3, 3, 255, 255, 0, 0, S::kEighthInning, kEighthTrail, 0, 5, -3},
      {"three batters", 7, 2, 3, 3, 1, 255, 0, 0, S::kThreeBatters, kTrailing, 0, 4, -2},
      {"three batters, ahead", 7, 3, 2, 3, 1, 255, 0, 0, S::kThreeBatters, kNotTrailing, 0, 4, -2},
      {"three batters before the 4th", 5, 3, 2, 3, 1, 255, 0, 0, S::kNone, 0, 0, 0, -2},
      {"home run, behind", 4, 1, 2, 3, 255, 7, 0, 0, S::kHomeRun, kTrailing, 0, 0, 7},
      {"home run", 4, 2, 2, 3, 255, 7, 0, 0, S::kHomeRun, kNotTrailing, 0, 3, 7},
      {"infield fly, the user at bat", 4, 2, 2, 3, 255, 255, 1, 0, S::kInfieldFly, kFlyUserBatted, 0, 1, -1},
      {"infield fly, the user fielding", 4, 2, 2, 3, 255, 255, 1, 1, S::kInfieldFly, kFlyUserFielded, 0, 0, -2},
      {"infield fly already commented", 4, 2, 2, 3, 255, 255, 2, 1, S::kNone, 0, 0, 0, -2},
      {"the 8th and a home run: the home run", 15, 5, 2, 3, 255, 7, 0, 0, S::kHomeRun, kNotTrailing, 0, 3, 7},
      {"a tie after the 6th says nothing", 11, 2, 2, 3, 1, 7, 1, 0, S::kNone, 0, 0, 0, -2},
      {"a tie after the 8th says nothing", 15, 0, 0, 3, 255, 7, 0, 0, S::kNone, 0, 0, 0, -2},
      {"nothing due", 4, 2, 2, 3, 255, 255, 0, 0, S::kNone, 0, 0, 0, -2},
  };
  ASSERT_GE(defaultPlayer, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.progress.halfInning = static_cast<std::uint8_t>(c.half);
    m.score.runsFirst = static_cast<std::int8_t>(c.own);
    m.score.runsSecond = static_cast<std::int8_t>(c.other);
    m.score.hits[kSideFirst] = static_cast<std::uint16_t>(c.hits);
    m.screen.threeBattersGiven = 0;
    m.screen.threeBattersSide = c.threeSide;
    m.records.lastHomeRunHitter = c.hitter;
    m.screen.infieldFlyMark = c.fly;
    m.screen.infieldFlySide = c.flySide;
    for (int draw = 0; draw < 12; ++draw) {
      m.screen.threeBattersGiven = 0;
      m.records.lastHomeRunHitter = c.hitter;
      m.screen.infieldFlyMark = c.fly;
      const ManagerCommentChoice got = Siai_ChooseManagerComment(m);
      ASSERT_EQ(got.situation, c.situation);
      if (c.situation == S::kNone) break;
      EXPECT_EQ(got.group, c.group);
      EXPECT_GE(got.set, c.firstSet);
      EXPECT_LE(got.set, c.lastSet);
      EXPECT_LT(got.set, Comment_SetCount(c.situation, c.group));
      EXPECT_EQ(got.manager, 2);
      if (c.player1 != -2) {
        EXPECT_EQ(got.player1, c.player1 == -3 ? defaultPlayer : c.player1);
      }
    }
  }
}

// The people named: the three-batters comment names the fielding pitcher
// and, when behind, another fielder of his side (never the batter); the
// infield fly a fielder of the user's side only.
TEST_F(CommentTest, TheCastIsOfTheUsersSide) {
  m.progress.halfInning = 7;  // the bottom of the 4th: the user's side fields
  Siai_SwitchSides(m);
  m.score.runsFirst = 0;
  m.score.runsSecond = 3;
  for (int draw = 0; draw < 40; ++draw) {
    m.screen.threeBattersGiven = 0;
    m.screen.threeBattersSide = 1;
    const ManagerCommentChoice c = Siai_ChooseManagerComment(m);
    ASSERT_EQ(c.situation, CommentSituation::kThreeBatters);
    EXPECT_EQ(c.player1, m.actors[kActorPitcher].playerIndex);
    bool fielder = false;
    for (int a = 2; a <= 9; ++a) fielder = fielder || c.player2 == m.actors[a].playerIndex;
    EXPECT_TRUE(fielder) << int{c.player2};
  }
  m.screen.threeBattersSide = 255;
  m.screen.infieldFlyMark = 1;
  m.screen.infieldFlySide = kSideSecond;
  const ManagerCommentChoice fielded = Siai_ChooseManagerComment(m);
  bool fielder = false;
  for (int a = 1; a <= 9; ++a) fielder = fielder || fielded.player1 == m.actors[a].playerIndex;
  EXPECT_TRUE(fielder);
  EXPECT_EQ(m.screen.infieldFlyMark, 2);
}

TEST_F(CommentTest, NothingWithoutTheBenchOrTheEvents) {
  struct Case {
    const char* what;
    void (*change)(MatchContext&);
  };
  const Case cases[] = {
      {"speed 3", [](MatchContext& c) { c.settings.speed = 3; }},
      {"an internet match", [](MatchContext& c) { c.setup.kind = kMatchKindInternet; }},
      {"the events off", [](MatchContext& c) { c.settings.benchComments = 0; }},
      {"no bench manager",
       [](MatchContext& c) {
         for (ManagerRecord& r : c.screen.roster[kSideFirst].managers) r.reserved_54[kBenchFlagByte] = 0;
       }},
      {"the bench manager on the other side", [](MatchContext& c) { c.setup.userBatsSecond = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto copy = std::make_unique<MatchContext>(m);
    MatchRandScope scope(*copy);
    c.change(*copy);
    copy->progress.halfInning = 1;
    copy->records.lastHomeRunHitter = 3;
    EXPECT_EQ(Siai_ChooseManagerComment(*copy).situation, CommentSituation::kNone);
    EXPECT_EQ(copy->records.lastHomeRunHitter, 3) << "nothing is used up";
  }
}

// The three-batters and the infield-fly comments come once per match; the
// home-run hitter is cleared.
TEST_F(CommentTest, TheOnceAMatchCommentsAreUsedUp) {
  m.progress.halfInning = 7;
  m.screen.threeBattersSide = 1;
  EXPECT_EQ(Siai_ChooseManagerComment(m).situation, CommentSituation::kThreeBatters);
  EXPECT_EQ(Siai_ChooseManagerComment(m).situation, CommentSituation::kNone);
  Siai_NoteInfieldFly(m, kSideFirst);
  Siai_NoteInfieldFly(m, kSideSecond);
  EXPECT_EQ(m.screen.infieldFlySide, kSideFirst) << "the first call of the match is kept";
  EXPECT_EQ(Siai_ChooseManagerComment(m).situation, CommentSituation::kInfieldFly);
  Siai_NoteInfieldFly(m, kSideFirst);
  EXPECT_EQ(Siai_ChooseManagerComment(m).situation, CommentSituation::kNone);
  m.records.lastHomeRunHitter = 5;
  EXPECT_EQ(Siai_ChooseManagerComment(m).situation, CommentSituation::kHomeRun);
  EXPECT_EQ(m.records.lastHomeRunHitter, 255);
}

// Exactly three batters of the half faced the user's side: those booked and
// the batter-runner of the last play count once each.
TEST_F(CommentTest, TheThreeBattersMark) {
  struct Case {
    const char* what;
    int half;
    std::vector<int> booked;
    int batterRunner;  // figure in slot 0, -1 none
    std::uint8_t side;
  };
  const Case cases[] = {
      {"two booked, the third on the bases", 7, {0, 1}, 12, 1},
      {"three booked, the last in slot 0", 7, {0, 1, 2}, 12, 1},
      {"three booked, slot 0 empty", 7, {0, 1, 2}, -1, 1},
      {"four batters", 7, {0, 1, 2}, 13, 255},
      {"two batters", 7, {0}, 11, 255},
      {"the user's side at bat", 6, {0, 1}, 12, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.progress.halfInning = static_cast<std::uint8_t>(c.half);
    Siai_SwitchSides(m);
    Siai_ResetBattersBooked(m);
    for (int slot : c.booked) Siai_NoteBatterBooked(m, m.actors[kActorFirstBatter + slot].tallyIndex);
    m.runners[0] = RunnerSlot{};
    m.runners[0].actor = static_cast<std::int8_t>(c.batterRunner);
    Siai_MarkThreeBatters(m);
    EXPECT_EQ(m.screen.threeBattersSide, c.side);
  }
}

// A screen that shows every comment and remembers the last.
class CommentScreen : public MatchScreenLogic {
 public:
  bool ShowManagerComment(MatchContext&, const ManagerCommentChoice& c) override {
    shown.push_back(c);
    return true;
  }
  std::vector<ManagerCommentChoice> shown;
};

TEST_F(CommentTest, TheReplyReleasesTheHeldPlay) {
  CommentScreen screen;
  m.services.screen = &screen;
  m.progress.halfInning = 1;
  m.field.play.playEndCountdown = 120;
  Siai_ShowManagerComment(m);
  ASSERT_EQ(screen.shown.size(), 1u);
  EXPECT_EQ(m.field.play.playEndCountdown, kCommentHold);
  EXPECT_EQ(m.progress.commentShown, 1);
  Siai_ManagerCommentClosed(m);
  EXPECT_EQ(m.field.play.playEndCountdown, kCommentReleased);
  EXPECT_EQ(m.progress.commentShown, 0);
  // A reply after the hold has gone leaves the countdown alone.
  Siai_ManagerCommentClosed(m);
  EXPECT_EQ(m.field.play.playEndCountdown, kCommentReleased);

  // A screen that cannot show the comment holds nothing.
  MatchScreenLogic none;
  m.services.screen = &none;
  m.field.play.playEndCountdown = 120;
  Siai_ShowManagerComment(m);
  EXPECT_EQ(m.field.play.playEndCountdown, 120);
  EXPECT_EQ(m.progress.commentShown, 0);
}

// Whole matches frame by frame: with every comment shown and answered a few
// frames later the box score and the generator end exactly as with the
// events off, or without a bench manager.
struct FrameRun {
  std::string box;
  std::int32_t rand = 0;
  int comments = 0;
};

FrameRun RunMatch(std::uint32_t seed, bool events, bool bench) {
  auto ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;
  CommentScreen screen;
  m.services.screen = &screen;
  Match_InstallManager(m.services);
  MatchRandScope scope(m);
  MatchTeamSlot east = LoadTeamFixture(FixturePath("team_east.txt"));
  MatchTeamSlot west = LoadTeamFixture(FixturePath("team_west.txt"));
  if (bench) west.managers[0].reserved_54[kBenchFlagByte] = 1;
  MatchStart start;
  start.kind = 0;
  start.tournamentMode = true;
  start.userBatsSecond = 1;
  start.speed = 2;
  start.recordLastKind = false;
  start.seedGiven = true;
  start.seed = seed;
  start.benchComments = events;
  const std::vector<std::uint8_t> ground(kGroundFileBytes, kGroundFair);
  Siai_InitMatch(m, start, east, west, ground.data(), ground.size());
  Siai_SkipOpening(m);
  std::uint32_t now = 0;
  int heldFor = 0;
  for (int frame = 0; frame < 400000 && m.screen.endPosted == 0; ++frame) {
    now += 16;
    Field_AnimationTick(m, now);
    if (m.progress.commentShown != 0 && ++heldFor == 7) {
      EXPECT_EQ(m.field.play.playEndCountdown, kCommentHold);
      Siai_ManagerCommentClosed(m);
      heldFor = 0;
    }
  }
  EXPECT_NE(m.screen.endPosted, 0) << "seed " << seed;
  return FrameRun{Box_Format(Box_Build(m)), m.rand, static_cast<int>(screen.shown.size())};
}

TEST(CommentMatches, CommentsNeverChangeTheMatch) {
  int comments = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const FrameRun shown = RunMatch(seed, true, true);
    const FrameRun off = RunMatch(seed, false, true);
    const FrameRun noBench = RunMatch(seed, true, false);
    EXPECT_EQ(off.comments, 0);
    EXPECT_EQ(noBench.comments, 0);
    EXPECT_EQ(shown.box, off.box);
    EXPECT_EQ(shown.rand, off.rand);
    EXPECT_EQ(shown.box, noBench.box);
    EXPECT_EQ(shown.rand, noBench.rand);
    comments += shown.comments;
  }
  EXPECT_GE(comments, 20) << "at least the first inning's comment in every match";
}

// The field view of a mound visit with runners on first and third.
TEST_F(CommentTest, TheMoundVisitSceneStandsTheRunnersOffTheirBases) {
  matchtest::RecordingSound sound;
  m.services.sound = &sound;
  m.progress.halfInning = 1;
  Siai_SwitchSides(m);
  m.runners[1].actor = 11;
  m.runners[3].actor = 13;
  m.runners[2] = RunnerSlot{};
  m.records.plateAppearanceBooked = 1;
  const std::uint16_t appearances = m.screen.plateAppearances;
  const std::int8_t batterSlot = m.side[Match_BattingSide(m)].battingSlot;
  m.viewMode = 0;
  Siai_StartMoundVisitScene(m);

  struct Runner {
    int slot, actor;
    double startX, startY;
    double targetX, targetY;
  };
  const Runner runners[] = {{1, 11, 1033, 1304, 830, 1091}, {3, 13, 627, 1304, 830, 1508}};
  for (const Runner& r : runners) {
    SCOPED_TRACE(r.slot);
    const MatchActor& a = m.actors[r.actor];
    EXPECT_EQ(a.startX, r.startX);
    EXPECT_EQ(a.startY, r.startY);
    EXPECT_EQ(a.targetX, r.targetX);
    EXPECT_EQ(a.targetY, r.targetY);
    EXPECT_NE(a.x, r.startX) << "advanced off the base";
    EXPECT_EQ(a.action, kActionRunnerStop);
    EXPECT_EQ(a.state, kStateHold);
    EXPECT_EQ(m.runners[r.slot].origin, r.slot);
    EXPECT_EQ(m.runners[r.slot].target, r.slot);
  }
  EXPECT_EQ(m.screen.playKind, 1);
  EXPECT_TRUE(sound.played.empty()) << "no crowd effect";
  EXPECT_EQ(m.screen.plateAppearances, appearances);
  EXPECT_EQ(m.side[Match_BattingSide(m)].battingSlot, batterSlot) << "no booking";
  EXPECT_EQ(m.actors[kActorBall].x, m.actors[kActorPitcher].x);
}

}  // namespace
