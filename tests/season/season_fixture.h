// Shared pieces of the season tests: a scripted generator and a club of
// ordinary players on fresh game records.
#pragma once

#include <climits>
#include <cstdio>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "season/events/practice_report.h"

namespace seasontest {

using Draw = std::pair<std::int32_t, std::int32_t>;

// Records every drawing Rand_Range call as (lo, hi) and forces the values of
// the first draws (kKeep leaves one as drawn).
class DrawScript {
 public:
  static constexpr std::int32_t kKeep = INT32_MIN;

  explicit DrawScript(std::vector<std::int32_t> forced = {}) : forced_(std::move(forced)) {
    Rand_SetDrawHook(&DrawScript::Hook, this);
  }
  ~DrawScript() { Rand_SetDrawHook(nullptr, nullptr); }
  DrawScript(const DrawScript&) = delete;
  DrawScript& operator=(const DrawScript&) = delete;

  const std::vector<Draw>& draws() const { return draws_; }

 private:
  static std::int32_t Hook(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
    auto* self = static_cast<DrawScript*>(user);
    const std::size_t i = self->draws_.size();
    self->draws_.emplace_back(lo, hi);
    if (i < self->forced_.size() && self->forced_[i] != kKeep) return self->forced_[i];
    return value;
  }

  std::vector<std::int32_t> forced_;
  std::vector<Draw> draws_;
};

// A player in the middle of every scale: values that draw nothing in
// Train_GrowthAmount (6..12), ceilings well above them.
inline void MakeOrdinaryPlayer(PlayerRecord& p, int index, int position) {
  p = PlayerRecord{};
  p.index = static_cast<U8>(index);
  Player_SetPosition(p, static_cast<unsigned>(position));
  p.strength_limit = 900;  // +91
  p.strength = 500;        // +93, the strength maximum
  p.strength_max = 400;    // +95, the strength practice spends
  p.stamina_limit = 15;
  p.stamina = 8;
  p.nerve_limit = 255;
  p.nerve = 100;
  p.motivation_limit = 255;
  p.motivation = 128;
  p.mental_110 = 150;
  p.clutch_limit = 255;
  p.clutch = 50;
  p.contact_max = 15;
  p.contact = 8;
  p.eye_max = 15;
  p.eye = 8;
  p.batting_rank_limit = 15;
  p.batting_rank = 8;
  p.power_max = 15;
  p.power = 8;
  p.bunt_max = 15;
  p.bunt = 8;
  p.running_max = 15;
  p.running = 8;
  p.arm_max = 15;
  p.arm = 8;
  for (int q = 0; q < 9; ++q) {
    p.fielding_max[q] = 15;
    p.fielding[q] = 8;
  }
  p.fielding_rank_limit = 15;
  p.fielding_rank = 8;
  p.control_max = 15;
  p.control = 8;
  p.pitch_power_max = 15;
  p.pitch_power = 8;
  p.speed_max = 15;
  p.speed = 8;
  for (int k = 0; k < 6; ++k) p.breaking_limit[k] = 7;
  Player_SetCondition(p, 2);
  for (int e = 0; e < 5; ++e) p.practice_menu[e] = 1;
}

// Fresh game records with a club of `players` ordinary players, positions
// 0..8 in turn.
inline GameState& FreshClub(int players) {
  Game_Reset();
  Practice_Report() = PracticeReport{};
  GameState& g = Game_State();
  g.school.first_years = static_cast<U8>(players);
  g.school.reputation = 999;
  for (int i = 0; i < players; ++i) MakeOrdinaryPlayer(g.team[static_cast<std::size_t>(i)], i, i % 9);
  return g;
}

// Every prefecture's database holds eight named schools ("P05S2" is school
// 2 of prefecture 5), of which 4 + p % 5 count, strengths 0..6 in turn;
// the user plays for school 2 of prefecture 5.
inline void NamedSchoolWorld(GameState& g) {
  for (int p = 0; p < PREFECTURES; ++p) {
    g.prefectures[static_cast<std::size_t>(p)].school_count = static_cast<U8>(4 + p % 5);
    for (int s = 0; s < 8; ++s) {
      SchoolRecord& school = g.school_db[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
      school.prefecture = static_cast<U8>(p);
      school.school = static_cast<U8>(s);
      school.strength = static_cast<U8>(s % 7);
      std::snprintf(school.name, sizeof school.name, "P%02dS%d", p, s);
    }
  }
  g.system.prefecture = 5;
  g.school.prefecture = 5;
  g.school.school = 2;
  std::snprintf(g.school.name, sizeof g.school.name, "P05S2");
}

// Offsets of the bytes that differ between two records.
template <class R>
std::vector<int> ChangedBytes(const R& before, const R& after) {
  std::vector<int> out;
  const auto* a = reinterpret_cast<const unsigned char*>(&before);
  const auto* b = reinterpret_cast<const unsigned char*>(&after);
  for (std::size_t i = 0; i < sizeof(R); ++i) {
    if (a[i] != b[i]) out.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace seasontest
