// The teams the simulator plays: a generated world's schools, made whole
// with the game's own generators and lineups, and the pairs that meet.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/match_teams.h"

namespace matchsim {

enum class Population : std::uint8_t {
  National,     // the top two schools of each prefecture, summer national championship
  Prefectural,  // random pairs of one prefecture's schools, summer prefectural tournament
};

struct Pairing {
  int first = 0;   // index into the teams, bats first
  int second = 0;  // bats second
};

struct PopulationSpec {
  Population population = Population::National;
  std::uint32_t seed = 1;
  int matches = 200;
  int prefecture = -1;  // prefectural: -1 chooses one from the seed
  std::string gameFolder;  // holds "MasterEX"'s name lists; empty: forged into a temporary folder
};

struct PopulationResult {
  std::vector<MatchTeamSlot> teams;
  std::vector<Pairing> pairings;
  int prefecture = -1;  // the prefecture of a prefectural population
  std::uint8_t matchKind = 5;
  std::string error;    // empty on success
};

// Builds the world of spec.seed, makes the teams and draws the pairings
// (all from generator states of their own, so the same spec gives the same
// population on any machine).
PopulationResult Sim_BuildPopulation(const PopulationSpec& spec);

}  // namespace matchsim
