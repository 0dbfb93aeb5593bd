// The simulator's teams: the forged world's schools made whole as the
// tournament code makes an opponent without a school file.
#include "tools/matchsim/population.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "data/gen_staff.h"
#include "data/lineup.h"
#include "media/path_util.h"
#include "media/random.h"
#include "tools/forge/forge_world.h"

namespace matchsim {
namespace {

namespace fs = std::filesystem;

// A generator state of its own for each use, from the seed.
std::int32_t StateFor(std::uint32_t seed, std::uint32_t what, std::uint32_t a = 0, std::uint32_t b = 0) {
  // The use number keeps the streams apart: 1 with prefecture and school makes a team, 2 draws the
  // prefecture and the pairs. Unsigned arithmetic wraps, so overflow here is well defined.
  std::uint32_t h = seed * 2654435761u ^ (what + 0x9E3779B9u);
  h = (h ^ (a * 0x85EBCA6Bu)) * 0xC2B2AE35u;
  h = (h ^ (b * 0x27D4EB2Fu)) * 0x165667B1u;
  // Clearing the top bit keeps the state between 0 and 2147483647, so the cast cannot yield a
  // negative one.
  return static_cast<std::int32_t>(h & 0x7FFFFFFF);
}

bool PrepareNames(const PopulationSpec& spec, std::string* folder, std::string* error) {
  if (!spec.gameFolder.empty()) {
    *folder = spec.gameFolder;
    return true;
  }
  // The seed is part of the folder name, so worlds of different seeds don't overwrite each other's
  // name lists.
  const fs::path dir = fs::temp_directory_path() / ("zrn-matchsim-" + std::to_string(spec.seed));
  forge::Options options;
  options.seed = spec.seed;
  if (!forge::Forge_Write(dir.string(), options, error)) return false;
  *folder = dir.string();
  return true;
}

MatchTeamSlot MakeTeam(const SchoolRecord& master, std::uint32_t seed, int prefecture) {
  MatchTeamSlot slot{};
  slot.school = master;
  // The state depends on seed, prefecture and school number alone, so a school comes out the same
  // whichever teams are made before it.
  std::int32_t state = StateFor(seed, 1, static_cast<std::uint32_t>(prefecture), master.school);
  RandStateScope scope(&state);
  Gen_GenerateSchool(slot.school, slot.director, slot.managers.data(), slot.team.data());
  Lineup_AutoSelectMembers(slot.team.data(), slot.school, slot.director);
  Lineup_AutoOrder(slot.team.data(), slot.school, slot.director);
  return slot;
}

// Stronger first: strength, then reputation, then the lower school number.
bool Stronger(const SchoolRecord& a, const SchoolRecord& b) {
  // The school number settles full ties; std::sort is not stable, so without it the top two could
  // differ between library implementations.
  if (a.strength != b.strength) return a.strength > b.strength;
  if (a.reputation != b.reputation) return a.reputation > b.reputation;
  return a.school < b.school;
}

}  // namespace

PopulationResult Sim_BuildPopulation(const PopulationSpec& spec) {
  PopulationResult out;
  forge::World world;
  forge::Options options;
  options.seed = spec.seed;
  if (!forge::World_Build(options, &world, &out.error)) return out;
  std::string folder;
  if (!PrepareNames(spec, &folder, &out.error)) return out;
  // GameDirectory is a global, pointed at the name lists while the teams are made. Leaving before
  // the copy back below would keep the wrong folder set.
  char saved[sizeof GameDirectory];
  std::memcpy(saved, GameDirectory, sizeof saved);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder.c_str());

  std::int32_t pairState = StateFor(spec.seed, 2);
  if (spec.population == Population::National) {
    out.matchKind = 5;
    for (int p = 0; p < PREFECTURES; ++p) {
      std::vector<SchoolRecord> schools = world.schools[static_cast<std::size_t>(p)];
      std::sort(schools.begin(), schools.end(), Stronger);
      // A prefecture with one school gives one team. With two from each, prefecture 3 fills
      // indices 6 and 7.
      for (std::size_t i = 0; i < schools.size() && i < 2; ++i) out.teams.push_back(MakeTeam(schools[i], spec.seed, p));
    }
  } else {
    out.matchKind = 4;
    int p = spec.prefecture;
    // Any number out of range, not just -1, leads to a draw.
    if (p < 0 || p >= PREFECTURES) {
      RandStateScope scope(&pairState);
      p = Rand_Range(0, PREFECTURES - 1);
    }
    out.prefecture = p;
    for (const SchoolRecord& s : world.schools[static_cast<std::size_t>(p)])
      out.teams.push_back(MakeTeam(s, spec.seed, p));
  }
  std::memcpy(GameDirectory, saved, sizeof saved);

  const int n = static_cast<int>(out.teams.size());
  // This must come before the pairing: with a single team the redraw below would never end.
  if (n < 2) {
    out.error = "fewer than two teams";
    return out;
  }
  RandStateScope scope(&pairState);
  for (int i = 0; i < spec.matches; ++i) {
    Pairing pair;
    pair.first = Rand_Range(0, n - 1);
    // Redraws until the opponent differs from the first team. The same pair may still meet again
    // in a later match.
    do pair.second = Rand_Range(0, n - 1);
    while (pair.second == pair.first);
    out.pairings.push_back(pair);
  }
  return out;
}

}  // namespace matchsim
