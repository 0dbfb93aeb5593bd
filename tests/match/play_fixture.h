// Live plays for the tests: a match of two teams (match_fixture.h) with the
// field services recorded, play hooks that record the match screen's steps
// and leave the pitch cycle out, the stadium maps from the forge, and a
// batted-ball play started from launch values as the play start does it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "match/field/fielding.h"
#include "match/field/play.h"
#include "match/field/throwing.h"
#include "match/flow/field_tick.h"
#include "match/flow/match_screen.h"
#include "tests/match/field_fixture.h"
#include "tests/match/ground_maps.h"
#include "tests/match/match_fixture.h"

namespace playtest {

// The field play's hooks, with the match screen's steps recorded and the
// pitch cycle left out.
class RecordingHooks : public FieldPlayHooks {
 public:
  explicit RecordingHooks(std::vector<std::string>& log) : log_(log) {}

  void PitchingViewFrame(MatchContext&) override { log_.push_back("pitching frame"); }
  void StepBattedBallPhase(MatchContext&) override { log_.push_back("batted-ball phase"); }
  // The field play alone: the runner slots are rebuilt from the bases
  // reached and the pitching view takes over; the play's marks stay for
  // the test to read (the match screen's own end of a play clears them).
  void FinishPlay(MatchContext& m) override {
    log_.push_back("finish play");
    RunnerSlot rebuilt[4];
    for (int s = 0; s < 4; ++s) {
      const RunnerSlot& r = m.runners[s];
      if (r.actor < 0 || r.out == 1 || r.target < 1 || r.target > 3) continue;
      rebuilt[r.target] = RunnerSlot{};
      rebuilt[r.target].actor = r.actor;
      rebuilt[r.target].origin = rebuilt[r.target].base = rebuilt[r.target].target = r.target;
    }
    for (int s = 0; s < 4; ++s) m.runners[s] = rebuilt[s];
    m.viewMode = 1;
  }
  void BetweenPlays(MatchContext&) override { log_.push_back("between plays"); }
  void CloseBatterCell(MatchContext&) override { log_.push_back("close cell"); }
  void SetInfieldFlyCode(MatchContext&) override { log_.push_back("infield fly code"); }
  void RecordPlateAppearance(MatchContext&) override { log_.push_back("record plate appearance"); }
  void CreditRunsScored(MatchContext&) override { log_.push_back("credit runs"); }
  void CreditStolenBase(MatchContext&, int base) override { log_.push_back("stolen base " + std::to_string(base)); }
  void ShowManagerCommentAtChange(MatchContext&) override { log_.push_back("comment"); }
  void SendNetSignal(MatchContext&, int code) override { log_.push_back("net " + std::to_string(code)); }

 private:
  std::vector<std::string>& log_;
};

class PlayFixture : public ::testing::Test, public matchtest::MatchHarness {
 protected:
  PlayFixture() : hooks(services.calls) {
    services.Install(m);
    m.field.hooks = &hooks;
    for (int i = 1; i < kActorCount; ++i) {
      m.actors[i].speed = 6.0;
      m.actors[i].baseSpeed = 6.0;
      m.actors[i].reaction = 10;
    }
    // The sides' tables, which the fielders' draws read.
    Prepare();
  }

  void UseStadium(GroundMapKind kind) {
    const std::vector<std::uint8_t>& bytes = matchtest::RenderedGroundMap(kind);
    Field_SetGroundMapBytes(m, bytes.data(), bytes.size());
    Field_SetStadium(m, kind);
  }

  // A whole play on the large park with sure-handed fielders (defence 20,
  // experience 1,500: no muff, no hesitation) whose throws fly at 100
  // (throw power 40), the play's hooks given.
  void UseSureHandedDefence(FieldPlayHooks* play_hooks) {
    m.field.hooks = play_hooks;
    UseStadium(GroundMapKind::National);
    m.playStatus = kBallLive;
    for (int i = 0; i < 9; ++i) {
      m.atBat.fielder[i].player = static_cast<std::int8_t>(i);
      m.atBat.fielder[i].defence = 20;
    }
    for (auto& t : teams)
      for (PlayerRecord& p : t.players) p.experience = 1500;
    for (int f = 1; f <= 9; ++f) m.actors[f].throwPower = 40;
  }

  // The large park's tables on a ground without walls or foul lines drawn.
  void UseOpenGround() {
    UseStadium(GroundMapKind::National);
    m.field.ground.bytes.fill(kGroundFair);
  }

  // How many recorded calls equal `call`.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(services.calls.begin(), services.calls.end(), call));
  }
  bool Called(const std::string& call) const { return Count(call) > 0; }

  // The batter due runs for first base from home plate (slot 0).
  void PutBatterRunner() {
    const int actor = kActorFirstBatter + m.side[Match_BattingSide(m)].battingSlot;
    RunnerSlot& r = m.runners[0];
    r = RunnerSlot{};
    r.actor = static_cast<std::int8_t>(actor);
    r.origin = -1;
    r.target = 1;
    MatchActor& a = m.actors[actor];
    a.reaction = 0;
    Actor_SetMove(a, kHomeX, kHomeY, 1033, 1304);
    a.state = kStateWalkIn;
    Actor_SetAction(m, actor, kActionRunnerRun);
  }

  // Puts the batter of batting slot `slot` on base 1..3, standing.
  void PutRunnerOn(int base, int slot) {
    PutRunner(base, slot);
    RunnerSlot& r = m.runners[base];
    r.origin = static_cast<std::int8_t>(base);
    r.base = static_cast<std::int8_t>(base);
    r.target = static_cast<std::int8_t>(base);
    MatchActor& a = m.actors[r.actor];
    const FieldPoint16 p = Field_BasePoint(base);
    Actor_SetMove(a, p.x, p.y, p.x, p.y);
    a.state = kStateHold;
  }

  // The ball's flight set up from (830, 1524) at height 24 toward the
  // field's edge along its direction.
  void SetUpFlight(int angle, int speed, int direction, int mode) {
    Siai_SetUpBattedFlight(m, angle, speed, direction, mode);
  }

  // A batted-ball play from launch values: the play's values set, the
  // batter-runner placed and the ball put in play by the match's own
  // launch (flight pre-computed, defence and runners set up, the live
  // flight started from the plate).
  void StartBattedBall(int angle, int speed, int direction) {
    if (angle > 100 && angle < 330) angle = 330;
    PrepareBattedBall(angle, direction);
    Siai_LaunchBattedBall(m, angle, speed, direction);
    m.viewMode = 0;
  }

  // Only the pre-computation of such a play: the flight with its bounces in
  // the path table, nobody set up for it.
  void PrecomputeBattedBall(int angle, int speed, int direction) {
    PrepareBattedBall(angle, direction);
    SetUpFlight(angle, speed, direction, kFlightThrow);
    Ball_PrecomputeBattedFlight(m);
  }

  // The play's launch values, the field state cleared and the batter-runner
  // placed.
  void PrepareBattedBall(int angle, int direction) {
    FieldPlayState& play = m.field.play;
    play.battedLaunchAngle = static_cast<std::int16_t>(angle);
    play.battedDirection = static_cast<std::int16_t>(direction);
    // A downward launch (330..359) is above 15 and so a fly: the catcher
    // may field a bunt.
    play.battedBallKind = angle > 15 ? 1 : 2;
    play.runnerPlay = 0;
    play.bounceCount = 0;
    play.foulFlag = 0;
    m.playStatus = kBallLive;
    m.field.flight.flightSteps = 0;
    Field_ClearPathTables(m);
    Field_ResetFieldingState(m);
    Field_ResetPursuitState(m);
    m.field.flight.wallContactMark = 0;
    m.field.flight.contactWallCode = 0;
    PutBatterRunner();
  }

  std::vector<std::string> log() const { return services.calls; }

  fieldtest::RecordingServices services;
  RecordingHooks hooks;
};

}  // namespace playtest
