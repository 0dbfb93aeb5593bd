// The scene rows of the walk's scene sets as test tables: a talk on a June
// weekday with its records, a row that sets the day and the draws and
// names what plays (or that the scene declines), and a sweep of every
// value a scene's draws can take.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "data/game_state.h"
#include "data/layout.h"
#include "media/random.h"
#include "screens/commands/conv.h"
#include "screens/commands/walk_talk.h"
#include "tests/screens/forced_draws.h"

namespace walkrows {

using Scene = int (*)(WalkTalk&);
using Cast = std::vector<WalkCastCall>;

// One talk: the person met (a club player, a girl of the school) is
// `partner`; a club manager met is managers[0].
struct Talk {
  PlayerRecord partner{};
  SchoolRecord school{};
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  DirectorRecord director{};
  std::uint8_t setup[27] = {};
  WalkTalk t;
  Talk() {
    Player_SetYear(partner, 1);
    partner.category = 4;
    school.manager_count = 1;
    t.day.weekday = 2;
    t.day.month = 5;
    t.day.day = 10;
    t.day.year = 1;
    t.day.reputation = 500;
    t.day.band = WALK_BAND_MIDDLE;
    t.place = WALK_CAFETERIA;
    t.school = &school;
    t.managers = managers;
    t.director = &director;
    t.match_setup = setup;
  }
  // The talk's partner as a club player (player 3 of the club).
  void AsPlayer() {
    t.person = &partner;
    t.player = 3;
    partner.category = 0;
  }
  // The talk's partner as a girl of the school (person 21).
  void AsGirl() {
    partner.index = 21;
    partner.sex = 1;
    t.person = &partner;
    t.number = 21;
  }
  // Manager 0 is met; `female` sets her sex bit.
  void AsManager(bool female) {
    t.manager = 0;
    Manager_SetFemale(managers[0], female ? 1 : 0);
  }
  void FemaleManagers(int n) {
    school.manager_count = static_cast<U8>(n + 1);
    for (int i = 1; i <= n; ++i) Manager_SetFemale(managers[i], 1);
  }
};

using Set = std::function<void(Talk&)>;

struct Row {
  const char* name;
  Scene scene;
  Set set;
  std::vector<Forced::Rule> draws;
  int played;  // 0 declined
  const char* played_scene;
  int block;
  Cast cast;
};

// `who` readies the talk for the set (Talk::AsPlayer ...), then the row.
inline void Check(const Row& r, const Set& who) {
  Game_Reset();
  Talk k;
  if (who) who(k);
  if (r.set) r.set(k);
  Forced forced;
  forced.rules = r.draws;
  int result;
  {
    ForcedScope scope(forced);
    result = r.scene(k.t);
  }
  EXPECT_EQ(result, r.played) << r.name;
  if (!r.played) {
    EXPECT_EQ(k.t.played.plays, 0) << r.name;
    return;
  }
  ASSERT_EQ(k.t.played.plays, 1) << r.name;
  EXPECT_STREQ(k.t.played.scene, r.played_scene) << r.name;
  EXPECT_EQ(k.t.played.block, r.block) << r.name;
  EXPECT_EQ(Cast(k.t.played.cast, k.t.played.cast + k.t.played.casts), r.cast) << r.name;
  EXPECT_GT(k.t.played.lines, 0) << r.name << ": block " << r.block << " has no lines";
}

inline Set RowDay(int row, bool fine = true) {
  return [row, fine](Talk& k) {
    k.t.day.row = row;
    k.t.day.weather = fine ? 0 : 1;
  };
}
inline Set Then(Set a, Set b) {
  return [a, b](Talk& k) {
    if (a) a(k);
    if (b) b(k);
  };
}
inline void BoysOnly(Talk& k) { k.t.day.boys_only = true; }

// The blocks a scene plays when every draw answers lo + step (at most hi),
// for every step up to 11: the whole range of each draw.
struct Sweep {
  std::set<int> blocks;
  std::vector<Cast> casts;
  int declined = 0;
};
inline Sweep SweepDraws(Scene scene, const Set& who, const Set& set) {
  Sweep out;
  for (int step = 0; step < 12; ++step) {
    Game_Reset();
    Talk k;
    if (who) who(k);
    if (set) set(k);
    Rand_SetDrawHook(
        [](void* user, std::int32_t lo, std::int32_t hi, std::int32_t) -> std::int32_t {
          const int s = *static_cast<const int*>(user);
          return lo + s > hi ? hi : lo + s;
        },
        &step);
    const int played = scene(k.t);
    Rand_SetDrawHook(nullptr, nullptr);
    if (!played) {
      ++out.declined;
      continue;
    }
    out.blocks.insert(k.t.played.block);
    out.casts.emplace_back(k.t.played.cast, k.t.played.cast + k.t.played.casts);
  }
  return out;
}

// Every block of a compiled set is one variant of its own, none longer
// than a conversation holds.
inline void ExpectOneBlockEach(const WalkLineSet& set) {
  for (int i = 0; i < set.count; ++i) {
    const ConvIndexEntry& e = set.index[i];
    ASSERT_EQ(e.list->count, 1) << e.scene << " " << e.variant;
    EXPECT_GT(e.list->blocks[0].count, 0) << e.scene << " " << e.variant;
    EXPECT_LE(e.list->blocks[0].count, CONV_MAX_LINES) << e.scene << " " << e.variant;
  }
}

}  // namespace walkrows
