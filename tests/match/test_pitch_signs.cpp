// Orders and signs on a recording menu: the situation rules, the runners'
// pop-up, reading the signs into the sign state and the order words, the
// received signs of an internet opponent, and the signs put back.
#include <gtest/gtest.h>

#include <memory>

#include "match/flow/flow.h"
#include "recording_services.h"

namespace matchtest {
namespace {

// Runners on the bases of a bit mask (bit 0 first .. bit 2 third).
void PutRunners(PitchHarness& h, int bases) {
  for (int base = 1; base <= 3; ++base) {
    h.m.runners[base].actor = -1;
    if (bases & (1 << (base - 1))) h.PutRunner(base, base);
  }
}

TEST(SignSituation, ItemsFollowTheBases) {
  const struct {
    int bases;
    bool squeeze, hitAndRun, pinchRunner, stealAlert;
  } cases[] = {
      {0b000, false, false, false, false}, {0b001, false, true, true, true},
      {0b010, false, true, true, true},    {0b100, true, true, true, true},
      {0b111, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bases);
    auto h = std::make_unique<PitchHarness>();
    h->m.userSide[kSideFirst] = 1;   // bats in the top half
    h->m.userSide[kSideSecond] = 1;  // fields in the top half
    PutRunners(*h, c.bases);
    Siai_EnableSignMenus(h->m);
    EXPECT_EQ(h->menu.Enabled(SIGN_SQUEEZE), c.squeeze);
    EXPECT_EQ(h->menu.Enabled(SIGN_HIT_AND_RUN), c.hitAndRun);
    EXPECT_EQ(h->menu.Enabled(SIGN_PINCH_RUNNER), c.pinchRunner);
    EXPECT_EQ(h->menu.Enabled(SIGN_STEAL_ALERT), c.stealAlert);
    EXPECT_EQ(h->menu.Count("enable group 0"), 1);
    EXPECT_EQ(h->menu.Count("enable group 1"), 1);
  }
}

TEST(SignSituation, CheckedItemWhoseSituationIsGoneFallsBackToLeaveIt) {
  const struct {
    int item;
    int leave;
    int bases;  // the situation left
    bool user;  // fielding (2130) or batting item
  } cases[] = {
      {SIGN_SQUEEZE, SIGN_BAT_LEAVE, 0b011, true},
      {SIGN_HIT_AND_RUN, SIGN_BAT_LEAVE, 0b000, true},
      {SIGN_STEAL_ALERT, SIGN_FIELD_LEAVE, 0b000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto h = std::make_unique<PitchHarness>();
    h->m.userSide[c.user ? kSideFirst : kSideSecond] = 1;
    h->menu.Check(c.item);
    PutRunners(*h, c.bases);
    Siai_RefreshSignItems(h->m);
    EXPECT_FALSE(h->menu.IsChecked(c.item));
    EXPECT_FALSE(h->menu.Enabled(c.item));
    EXPECT_TRUE(h->menu.IsChecked(c.leave));
  }
  // With the runner still on third a checked squeeze stays.
  PitchHarness h;
  h.m.userSide[kSideFirst] = 1;
  h.menu.Check(SIGN_SQUEEZE);
  PutRunners(h, 0b100);
  Siai_RefreshSignItems(h.m);
  EXPECT_TRUE(h.menu.IsChecked(SIGN_SQUEEZE));
}

TEST(SignSituation, OnlyTheUsersSidesAreTouched) {
  PitchHarness h;
  h.m.userSide[kSideSecond] = 1;  // fields in the top half
  Siai_EnableSignMenus(h.m);
  Siai_DisableSignMenus(h.m);
  EXPECT_EQ(h.menu.log, (std::vector<std::string>{"enable group 1", "item 2130 disabled", "disable group 1"}));

  // Computer against computer: the watch item and every command.
  PitchHarness cpu;
  cpu.m.settings.cpuVsCpu = 1;
  Siai_EnableSignMenus(cpu.m);
  Siai_DisableSignMenus(cpu.m);
  EXPECT_EQ(cpu.menu.log,
            (std::vector<std::string>{"enable shortcut 1420", "disable group 0", "enable all"}));
}

TEST(SignSituation, RunnersPopUpGoesBackToLeaveIt) {
  PitchHarness h;
  h.m.userSide[kSideFirst] = 1;
  PutRunners(h, 0b101);
  h.menu.Check(Sign_RunnerGo(1));
  h.menu.Check(Sign_RunnerHold(3));
  Siai_EnableBatterSideSigns(h.m);
  for (int base : {1, 3}) {
    EXPECT_TRUE(h.menu.IsChecked(Sign_RunnerLeave(base)));
    EXPECT_TRUE(h.menu.Enabled(Sign_RunnerGo(base)));
    EXPECT_TRUE(h.menu.Enabled(Sign_RunnerHold(base)));
  }
  for (int item : {Sign_RunnerLeave(2), Sign_RunnerGo(2), Sign_RunnerHold(2)}) EXPECT_FALSE(h.menu.Enabled(item));
  EXPECT_EQ(h.menu.Count("enable group 100"), 1);
  EXPECT_EQ(h.menu.Count("enable group 102"), 1);

  // A computer batting side's pop-up is left alone.
  PitchHarness cpu;
  PutRunners(cpu, 0b001);
  Siai_EnableBatterSideSigns(cpu.m);
  EXPECT_TRUE(cpu.menu.log.empty());
}

TEST(SignReading, BattingSignsIntoTheSignState) {
  const struct {
    int item;
    int buntMode;
  } cases[] = {{SIGN_BAT_LEAVE, kBuntNone}, {SIGN_BUNT, kBuntBunt}, {SIGN_SLASH, kBuntSlash},
               {SIGN_SQUEEZE, kBuntSqueeze}, {SIGN_POWER_SWING, kBuntNone}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    PitchHarness h;
    h.m.userSide[kSideFirst] = 1;
    PutRunners(h, 0b111);
    h.menu.Check(c.item);
    h.menu.Check(Sign_RunnerLeave(1));
    h.menu.Check(Sign_RunnerGo(2));
    h.menu.Check(Sign_RunnerHold(3));
    Siai_ReadUserSigns(h.m);
    EXPECT_EQ(h.m.signs.buntMode, c.buntMode);
    EXPECT_EQ(h.m.signs.runnerOrder[0], kRunnerFree);
    EXPECT_EQ(h.m.signs.runnerOrder[1], kRunnerGo);
    EXPECT_EQ(h.m.signs.runnerOrder[2], kRunnerHold);
  }
  // An empty base's order is 0 whatever its items say.
  PitchHarness h;
  h.m.userSide[kSideFirst] = 1;
  h.m.signs.runnerOrder[1] = kRunnerGo;
  h.menu.Check(Sign_RunnerGo(2));
  Siai_ReadOffenceSigns(h.m);
  EXPECT_EQ(h.m.signs.runnerOrder[1], kRunnerFree);
}

TEST(SignReading, FieldingSignsIntoTheSignStateAndTheDefenceWord) {
  PitchHarness h;
  h.m.userSide[kSideSecond] = 1;
  PutRunners(h, 0b001);
  h.menu.Check(SIGN_LEFT_SHIFT);
  h.menu.Check(SIGN_BUNT_SHIFT);
  h.menu.Check(SIGN_OUTFIELD_BACK);
  h.menu.Check(SIGN_STEAL_ALERT);
  h.m.atBat.pitcherWord = kTopForm;
  Siai_ReadUserSigns(h.m);
  EXPECT_EQ(h.m.signs.shift, 2);
  EXPECT_EQ(h.m.signs.infieldDepth, 3);
  EXPECT_EQ(h.m.signs.outfieldDepth, 2);
  EXPECT_EQ(h.m.atBat.defenceWord, kDefStealAlert | kTopForm);
  EXPECT_EQ(h.screen.log, std::vector<std::string>{"refresh 1"});

  // Nothing checked: the shift stays, the depths are normal, the word is 1.
  PitchHarness e;
  e.m.userSide[kSideSecond] = 1;
  e.m.signs.shift = 1;
  e.m.signs.infieldDepth = 2;
  Siai_ReadDefenceSigns(e.m);
  EXPECT_EQ(e.m.signs.shift, 1);
  EXPECT_EQ(e.m.signs.infieldDepth, 0);
  EXPECT_EQ(e.m.atBat.defenceWord, kDefLeftToPlayers);
}

TEST(SignReading, BattingOrderWordAndTheRunnersReadingDraws) {
  // One runner on first, director skill 0 and experience 0: the runner gets
  // the bunt only when the second draw is 0.
  const struct {
    std::int32_t r1, r2;
    bool reads;
  } cases[] = {{1000, 0, true}, {1000, 1, false}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r1 * 10 + c.r2);
    PitchHarness h;
    h.m.userSide[kSideFirst] = 1;
    h.m.side[kSideFirst].director.ability = 0;
    h.BattingTeam().players[1].experience = 0;
    PutRunners(h, 0b001);
    h.m.atBat.runnerOrders[1].occupant = h.m.runners[1].actor;
    h.menu.Check(SIGN_BUNT);
    h.m.atBat.batterWord = kTopForm;
    std::vector<std::int32_t> forced = {c.r1};
    if (c.r1 != 0) forced.push_back(c.r2);
    DrawScript script(forced);
    Siai_ReadAttackOrdersIfUser(h.m);
    Draws expected = {{0, 2400}};
    if (c.r1 != 0) expected.push_back({0, c.r1});  // 0..0 draws nothing
    EXPECT_EQ(script.draws(), expected);
    EXPECT_EQ(h.m.atBat.offenceWord, kOrderBunt | kTopForm);
    EXPECT_EQ(h.m.atBat.runnerOrders[1].orders, c.reads ? kOrderBunt : 0);
  }
  // A power swing is no runner's business: no draws.
  PitchHarness h;
  h.m.userSide[kSideFirst] = 1;
  PutRunners(h, 0b001);
  h.m.atBat.runnerOrders[1].occupant = h.m.runners[1].actor;
  h.menu.Check(SIGN_POWER_SWING);
  DrawScript script;
  Siai_ReadAttackOrders(h.m);
  EXPECT_TRUE(script.draws().empty());
  EXPECT_EQ(h.m.atBat.offenceWord, kOrderPowerSwing);
}

TEST(SignReading, FieldingOrderWordByKindOfMatch) {
  const struct {
    std::uint8_t kind;
    std::int32_t word;
  } cases[] = {
      // Outside internet matches a checked bunt shift keeps the other
      // infield items out and adds no bit.
      {0, kDefPitchOut | kDefRightShift | kDefOutfieldIn | kTopForm},
      {kMatchKindInternet, kDefPitchOut | kDefRightShift | kDefBuntShift | kDefOutfieldIn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    PitchHarness h;
    h.m.setup.kind = c.kind;
    h.m.setup.userBatsSecond = 1;  // internet: the local side fields in the top half
    h.m.userSide[kSideSecond] = 1;
    h.menu.Check(SIGN_PITCH_OUT);
    h.menu.Check(SIGN_RIGHT_SHIFT);
    h.menu.Check(SIGN_BUNT_SHIFT);
    h.menu.Check(SIGN_OUTFIELD_IN);
    h.m.atBat.defenceWord = kDefLongHitGuard;
    h.m.atBat.pitcherWord = kTopForm | kDefPitchOut;
    Siai_ReadDefenceOrdersIfUser(h.m);
    EXPECT_EQ(h.m.atBat.defenceWord, c.word);
    EXPECT_EQ(h.m.atBat.pitcherWord, 0);
  }
}

TEST(SignReading, RemoteSideOfAnInternetMatchFromItsReceivedSigns) {
  PitchHarness h;
  h.m.setup.kind = kMatchKindInternet;
  h.m.setup.userBatsSecond = 1;  // the remote side bats in the top half
  h.menu.Check(SIGN_BUNT);       // the local menu is not read for the remote side
  h.m.received.offence[RECV_BUNT] = 1;
  h.m.received.offence[RECV_SIT_BREAKING] = 1;  // the last one set wins
  Siai_ReadAttackOrdersIfUser(h.m);
  EXPECT_EQ(h.m.atBat.offenceWord, kOrderSitBreaking);

  // Switch roles: the remote side fields in the bottom half.
  h.m.progress.halfInning = 1;
  h.m.received.pitching[RECV_STEAL_ALERT] = 1;
  h.m.received.pitching[RECV_MANY_BREAKING] = 1;  // the first one set wins
  h.m.received.leftShift = 1;
  h.m.received.buntShift = 1;
  h.m.received.infieldIn = 1;
  h.m.received.infieldBack = 1;
  h.m.received.outfieldBack = 1;
  h.m.atBat.pitcherWord = kTopForm;
  Siai_ReadDefenceOrdersIfUser(h.m);
  // Built as the peer builds it from its menu: the pitching sign, then the
  // shift and the depths on top (one depth of each group).
  EXPECT_EQ(h.m.atBat.defenceWord, kDefStealAlert | kDefLeftShift | kDefBuntShift | kDefOutfieldBack);
  EXPECT_EQ(h.m.atBat.pitcherWord, 0);

  // Signs put back for the remote side are its received flags.
  h.m.received.pitching[RECV_PITCH_OUT] = 1;
  h.m.received.pitching[RECV_WALK] = 1;
  Siai_ResetDefenceOneShotSigns(h.m);
  EXPECT_EQ(h.m.received.pitching[RECV_PITCH_OUT], 0);
  EXPECT_EQ(h.m.received.pitching[RECV_WALK], 1);
  Siai_ResetWalkSign(h.m);
  EXPECT_EQ(h.m.received.pitching[RECV_WALK], 0);
  Siai_ClearRunnerOrderIfNoRunners(h.m);
  EXPECT_EQ(h.m.received.pitching[RECV_STEAL_ALERT], 0);
  Siai_ClearReceivedOrders(h.m);
  EXPECT_EQ(h.m.received.pitching[RECV_MANY_BREAKING], 0);
  EXPECT_EQ(h.m.received.leftShift, 0);
}

TEST(SignReset, OneShotSignsGoBackAfterAPitchAndTheAimsStay) {
  const struct {
    int item;
    bool stays;
  } cases[] = {{SIGN_BUNT, false},         {SIGN_SQUEEZE, false},      {SIGN_HIT_AND_RUN, false},
               {SIGN_SLASH, false},        {SIGN_TAKE, false},         {SIGN_POWER_SWING, true},
               {SIGN_CONTACT_SWING, true}, {SIGN_SIT_BREAKING, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    PitchHarness h;
    h.m.userSide[kSideFirst] = 1;
    h.menu.Check(c.item);
    Siai_ResetOffenceOneShotSigns(h.m);
    EXPECT_EQ(h.menu.IsChecked(c.item), c.stays);
    EXPECT_EQ(h.menu.IsChecked(SIGN_BAT_LEAVE), !c.stays);
  }
  // Pitch-out goes back after the pitch, the intentional walk after the play.
  PitchHarness h;
  h.m.userSide[kSideSecond] = 1;
  h.menu.Check(SIGN_PITCH_OUT);
  Siai_ResetDefenceOneShotSigns(h.m);
  EXPECT_TRUE(h.menu.IsChecked(SIGN_FIELD_LEAVE));
  h.menu.Check(SIGN_WALK);
  Siai_ResetDefenceOneShotSigns(h.m);
  EXPECT_TRUE(h.menu.IsChecked(SIGN_WALK));
  Siai_ResetWalkSign(h.m);
  EXPECT_TRUE(h.menu.IsChecked(SIGN_FIELD_LEAVE));
}

}  // namespace
}  // namespace matchtest
