// Shared set-up of the match benchmarks: a team record and a player of
// middling abilities.
#pragma once

#include <array>

#include "match/atbat/atbat.h"

namespace bench_match {

struct Team {
  SchoolRecord school{};
  std::array<ManagerRecord, 6> managers{};
  TeamBlock players{};
};

// Player i of a team of middling players.
inline void MiddlingPlayer(PlayerRecord& p, int i) {
  p.index = static_cast<U8>(i);
  Player_SetCondition(p, 2);
  p.strength_max = 600;
  p.stamina = 40;
  p.teamwork = 60;
  p.nerve = 120;
  p.clutch = 150;
  p.experience = static_cast<U16>(100 + 37 * i);
  p.contact = p.eye = p.bunt = 9;
  p.power = 11;
  for (auto& f : p.fielding) f = 10;
  p.pitch_repertoire = static_cast<U8>(i % 7);
  p.control = 11;
  p.pitch_power = 10;
  p.speed = 9;
  p.breaking[0] = 3;
  p.breaking[3] = 4;
  p.breaking[4] = 2;
}

}  // namespace bench_match
