// A whole school year on the season's own calls, for a few seeds and
// prefecture sizes, against fingerprints taken from a known good build:
// every byte of every file of the game folder, every game record, the
// current bracket's tables and the generator's state and sequence of draws
// (bounds and values, in their order). Any change to what a year produces,
// or to the draws it makes, shows here; a change that only makes the year
// cheaper does not. A change meant to alter the year takes the new values
// from the failure messages into the table below.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/save_slots.h"
#include "media/random.h"
#include "season/services.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_layers.h"
#include "tests/season/season_world_fixture.h"
#include "tests/season/season_year_run.h"

namespace {

// 64-bit FNV-1a.
class Fnv {
 public:
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  template <class T>
  void AddValue(const T& v) {
    Add(&v, sizeof v);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

std::int32_t HashDraw(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
  Fnv& f = *static_cast<Fnv*>(user);
  f.AddValue(lo);
  f.AddValue(hi);
  f.AddValue(value);
  return value;
}

struct YearCase {
  std::int32_t seed;
  int own_schools;    // schools of the user's prefecture
  int other_schools;  // schools of every other prefecture
  // The fingerprints after the year.
  std::uint64_t folder, records, bracket, draws;
};

struct Fingerprints {
  std::uint64_t folder, records, bracket, draws;
  int files;
};

Fingerprints RunYear(const YearCase& c) {
  test_save::MemoryGameFolder game_folder;
  SeasonServices null_services;  // no window: every notice and refresh does nothing
  SeasonServices* const previous = Season_InstallServices(&null_services);
  Save_ResetTournament();
  Cal_ResetDayEvents();
  seasontest::SeasonWorld w;
  w.seed = c.seed;
  w.prefecture = 13;
  w.own_schools = c.own_schools;
  w.other_schools = c.other_schools;
  w.second_years = 12;
  w.third_years = 10;
  w.varied_practice_menus = true;
  seasontest::NewSeasonGame(w);
  seasontest::WriteSeasonSchoolFiles(w);

  Fnv draws;
  Rand_SetDrawHook(&HashDraw, &draws);
  const bool whole = seasontest::RunSeasonYear();
  Rand_SetDrawHook(nullptr, nullptr);
  Season_InstallServices(previous);
  EXPECT_TRUE(whole) << "the year did not end on April 1";

  Fingerprints out{};
  Fnv folder;
  for (const auto& [name, bytes] : game_folder.layer.Tree("\\BENCH")) {
    folder.Add(name.data(), name.size());
    folder.AddValue(bytes.size());
    folder.Add(bytes.data(), bytes.size());
    ++out.files;
  }
  Fnv records;
  records.AddValue(Game_State());
  Fnv bracket;
  const TournamentTables& t = Save_TournamentTables();
  bracket.AddValue(t.teams.size());
  bracket.Add(t.teams.data(), t.teams.size());
  bracket.AddValue(t.nodes.size());
  bracket.Add(t.nodes.data(), t.nodes.size());
  bracket.Add(TournamentDefinition(), TOURNAMENT_DEFINITION_BYTES);
  draws.AddValue(RandSeed);
  out.folder = folder.value();
  out.records = records.value();
  out.bracket = bracket.value();
  out.draws = draws.value();
  return out;
}

std::string Hex(std::uint64_t v) {
  char s[24];
  std::snprintf(s, sizeof s, "0x%016" PRIx64, v);
  return s;
}

class SeasonYearGoldenTest : public testing::TestWithParam<YearCase> {
 protected:
  void TearDown() override {
    Save_ResetTournament();
    Game_Reset();
  }
};

TEST_P(SeasonYearGoldenTest, YearGivesTheKnownFilesRecordsAndDraws) {
  const YearCase& c = GetParam();
  const Fingerprints f = RunYear(c);
  EXPECT_GT(f.files, c.own_schools - 1) << "the user's prefecture's files are in the folder";
  EXPECT_EQ(Hex(f.folder), Hex(c.folder)) << "files of the game folder";
  EXPECT_EQ(Hex(f.records), Hex(c.records)) << "game records";
  EXPECT_EQ(Hex(f.bracket), Hex(c.bracket)) << "bracket tables";
  EXPECT_EQ(Hex(f.draws), Hex(c.draws)) << "the generator's draws and state";
}

// Small prefectures, a larger one with brackets of more rounds and more
// files per update, and the year benchmark's (100 schools at home, 80 in
// every other prefecture).
INSTANTIATE_TEST_SUITE_P(Seeds, SeasonYearGoldenTest,
                         testing::Values(YearCase{2024, 8, 4, 0x75003f745487ee7cull, 0x985cad6f4f341d7full,
                                                  0xe870fdf1440124ccull, 0x0d2a500fc06a0fe1ull},
                                         YearCase{7, 8, 4, 0x8a24aba49b18cb65ull, 0xe0438f3daff2334cull,
                                                  0x86fe4eac90452785ull, 0xd7921f2ee330b8bbull},
                                         YearCase{31337, 24, 9, 0xae5eb93c150b2e92ull, 0xc6c09b561e9a904bull,
                                                  0x9e94f1e38b027cfbull, 0x090cb4703a8f41caull},
                                         YearCase{2024, 100, 80, 0xa748d45c74fb316dull, 0x79b1920066c7862aull,
                                                  0xa57f1d57f4225a44ull, 0x306d9ce4b8b18a69ull}));

}  // namespace
