// A small match for the at-bat engine tests: two teams of ordinary players,
// player i of each team fields position i + 1 and bats in slot i, and a
// recording hook on the game generator.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "match/atbat/atbat.h"
#include "match/context.h"
#include "media/random.h"

namespace matchtest {

using Draw = std::pair<std::int32_t, std::int32_t>;
using Draws = std::vector<Draw>;

// Records every Rand_Range call that draws a value, as (low, high) in the
// caller's order, and can force the values of the first draws: forced[i]
// replaces the i-th draw's value unless it is kKeep.
class DrawScript {
 public:
  static constexpr std::int32_t kKeep = INT32_MIN;

  explicit DrawScript(std::vector<std::int32_t> forced = {}) : forced_(std::move(forced)) {
    Rand_SetDrawHook(&DrawScript::Hook, this);
  }
  ~DrawScript() { Rand_SetDrawHook(nullptr, nullptr); }
  DrawScript(const DrawScript&) = delete;
  DrawScript& operator=(const DrawScript&) = delete;

  const Draws& draws() const { return draws_; }
  // Forced values not used up by the code under test.
  std::size_t unused() const { return forced_.size() > draws_.size() ? forced_.size() - draws_.size() : 0; }

 private:
  static std::int32_t Hook(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
    auto* self = static_cast<DrawScript*>(user);
    const std::size_t i = self->draws_.size();
    self->draws_.emplace_back(lo, hi);
    if (i < self->forced_.size() && self->forced_[i] != kKeep) {
      const std::int32_t v = self->forced_[i];
      const std::int32_t a = lo < hi ? lo : hi;
      const std::int32_t b = lo < hi ? hi : lo;
      EXPECT_TRUE(v >= a && v <= b) << "forced draw " << i << " = " << v << " outside " << lo << ".." << hi;
      return v;
    }
    return value;
  }

  std::vector<std::int32_t> forced_;
  Draws draws_;
};

struct Team {
  SchoolRecord school{};
  std::array<ManagerRecord, 6> managers{};
  TeamBlock players{};
};

// An ordinary player: every ability 10 (ratings 5 once halved), ordinary
// condition, right-handed, experience 100, teamwork 100 (which makes the
// experience scaling exact), no nerve (no hot streak) and no skills.
inline void MakeOrdinary(PlayerRecord& p, int index) {
  p = PlayerRecord{};
  p.index = static_cast<U8>(index);
  Player_SetCondition(p, 2);
  p.strength = 500;
  p.strength_max = 500;
  p.stamina = 10;
  p.teamwork = 100;
  p.clutch = 120;
  p.experience = 100;
  p.contact = 10;
  p.eye = 10;
  p.power = 10;
  p.bunt = 10;
  p.running = 10;
  p.arm = 10;
  for (auto& f : p.fielding) f = 10;
  p.control = 10;
  p.pitch_power = 10;
  p.speed = 10;
  p.breaking[0] = 3;
  p.breaking[1] = 3;
}

inline void SetSkill(PlayerRecord& p, int slot, int skill) { p.skills[slot] = static_cast<U16>(skill); }

// The match: a context on two teams, with the context's generator current
// while the harness lives (harnesses nest).
class MatchHarness {
 public:
  MatchHarness() : ctx_(std::make_unique<MatchContext>()), m(*ctx_), scope_(m) {
    for (int s = 0; s < 2; ++s) {
      Team& t = teams[s];
      t.school.first_years = 6;
      t.school.second_years = 6;
      t.school.third_years = 6;
      for (int i = 0; i < TEAM_PLAYERS; ++i) MakeOrdinary(t.players[static_cast<std::size_t>(i)], i);
      m.side[s].school = &t.school;
      m.side[s].managers = t.managers.data();
      m.side[s].players = t.players.data();
    }
    for (int f = 1; f <= 9; ++f) m.actors[f].playerIndex = static_cast<std::uint8_t>(f - 1);
    for (int i = 0; i < 16; ++i) {
      m.actors[kActorFirstBatter + i].playerIndex = static_cast<std::uint8_t>(i);
      m.actors[kActorFirstBatter + i].tallyIndex = static_cast<std::uint8_t>(i);
    }
    m.offenceReadRoll = 2401;
    m.defenceReadRoll = 2401;
    Rand_Seed(12345);
  }
  MatchHarness(const MatchHarness&) = delete;
  MatchHarness& operator=(const MatchHarness&) = delete;

  // Reset and side set-up for the current half-inning (no draws).
  void Prepare() {
    Siai_ResetAtBatEngine(m);
    Siai_SetupSides(m);
  }

  Team& BattingTeam() { return teams[static_cast<std::size_t>(Match_BattingSide(m))]; }
  Team& FieldingTeam() { return teams[static_cast<std::size_t>(Match_FieldingSide(m))]; }
  // The fielding side's player at fielding figure f (1 pitcher .. 9).
  PlayerRecord& Fielder(int f) { return FieldingTeam().players[m.actors[f].playerIndex]; }
  PlayerRecord& Pitcher() { return Fielder(1); }
  // The batting side's batter due.
  PlayerRecord& Batter() {
    const int slot = m.side[Match_BattingSide(m)].battingSlot;
    return BattingTeam().players[m.actors[kActorFirstBatter + slot].playerIndex];
  }
  // Puts the batter of batting slot `slot` on base 1..3.
  void PutRunner(int base, int slot) { m.runners[base].actor = static_cast<std::int8_t>(kActorFirstBatter + slot); }
  // The fielding side's pitcher has thrown n pitches in one appearance.
  void SetPitchesThrown(int n) {
    PitcherTally& t = m.side[Match_FieldingSide(m)].pitchers[0];
    t.player = static_cast<std::int8_t>(m.actors[kActorPitcher].playerIndex);
    t.pitches = n;
  }

  std::array<Team, 2> teams;

 private:
  std::unique_ptr<MatchContext> ctx_;

 public:
  MatchContext& m;

 private:
  MatchRandScope scope_;
};

class MatchFixture : public ::testing::Test, public MatchHarness {};

}  // namespace matchtest
