// Rows of scene cases for the school walk's scene sets: a talk on an
// ordinary June weekday (reputation 500, a co-educational school) that a
// row changes, the draws the row forces, and what must have played.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/game_state.h"
#include "screens/commands/walk_talk.h"
#include "tests/screens/forced_draws.h"

namespace walkstaff {

using Scene = int (*)(WalkTalk&);
using Cast = std::vector<WalkCastCall>;

struct Talk {
  PlayerRecord partner{};
  SchoolRecord school{};
  DirectorRecord director{};
  std::uint8_t setup[27] = {};
  WalkTalk t;
  // number: the person met (slot + 1); partner: whether the talk casts him
  // (the newspaper member) or not (the staff).
  explicit Talk(int number = 57, bool partner_cast = true) {
    partner.index = static_cast<U8>(number);
    partner.category = 10;
    Player_SetYear(partner, 1);
    school.prefecture = 12;
    t.day.weekday = 2;
    t.day.month = 5;
    t.day.day = 10;
    t.day.year = 1;
    t.day.reputation = 500;
    t.day.band = WALK_BAND_MIDDLE;
    t.place = WALK_CAFETERIA;
    t.number = number;
    t.person = partner_cast ? &partner : nullptr;
    t.school = &school;
    t.managers = Game_State().managers.data();
    t.director = &director;
    t.match_setup = setup;
    t.people = &Game_State().kounai;
    t.players = Game_State().team.data();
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

// Runs one row on a talk made by make.
inline void Check(const Row& r, const std::function<Talk()>& make) {
  Game_Reset();
  Talk k = make();
  k.t.person = k.t.person ? &k.partner : nullptr;
  k.t.school = &k.school;
  k.t.director = &k.director;
  k.t.match_setup = k.setup;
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
  EXPECT_GT(k.t.played.lines, 0) << r.name;
  for (const Forced::Rule& rule : forced.rules) {
    EXPECT_TRUE(rule.used) << r.name << ": no draw of " << rule.lo << ".." << rule.hi;
  }
}

inline Set Day(int row, bool fine = true) {
  return [row, fine](Talk& k) {
    k.t.day.row = row;
    k.t.day.weather = fine ? 0 : 1;
  };
}
inline Set BoysOnly(Set then) {
  return [then](Talk& k) {
    if (then) then(k);
    k.t.day.boys_only = true;
  };
}
inline Set At(int place, Set then = nullptr) {
  return [place, then](Talk& k) {
    k.t.place = place;
    if (then) then(k);
  };
}
inline Set Both(Set a, Set b) {
  return [a, b](Talk& k) {
    a(k);
    b(k);
  };
}

}  // namespace walkstaff
