// Whole matches without a screen: box-score invariants over many seeds in
// both modes, the watched speeds, wait settings and the opening scene make
// no difference, no play trips the watchdog on any stadium, and goldens of
// the fixture teams (each invariant seed's box score and final generator
// state as well, and some seeds on the other two grounds).
//
// The watchdog soak runs 50 seeds per stadium at the fastest speed and 10
// frame-exact, 1,000 of each with ZRN_SOAK=1 (or n with ZRN_MATCH_SOAK=n);
// ZRN_UPDATE_GOLDENS=1 rewrites the golden files;
// ZRN_MATCH_REPLAY="kind seed mode" prints one match (DISABLED_ReplayOneMatch).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/school_file.h"
#include "match/field/field.h"
#include "match/flow/match_screen.h"
#include "match/runner/match_runner.h"
#include "match/subst/advice.h"
#include "match/subst/subst.h"
#include "match/subst/tactics_codes.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/ground_map.h"

namespace {

std::string FixturePath(const std::string& name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

const MatchTeamSlot& East() {
  static const MatchTeamSlot t = matchtest::LoadTeamFixture(FixturePath("team_east.txt"));
  return t;
}
const MatchTeamSlot& West() {
  static const MatchTeamSlot t = matchtest::LoadTeamFixture(FixturePath("team_west.txt"));
  return t;
}

const std::vector<std::uint8_t>& GroundFor(int kind) {
  static std::map<GroundMapKind, std::vector<std::uint8_t>> maps;
  const GroundMapKind k = Field_GroundMapForMatchKind(kind);
  auto it = maps.find(k);
  if (it == maps.end()) it = maps.emplace(k, forge::GroundMap_Render(k)).first;
  return it->second;
}

MatchRunSpec Spec(int kind, std::uint32_t seed, MatchRunMode mode) {
  MatchRunSpec s;
  s.kind = static_cast<std::uint8_t>(kind);
  s.seed = seed;
  s.mode = mode;
  s.first = &East();
  s.second = &West();
  s.groundMap = &GroundFor(kind);
  return s;
}

const char* ModeName(MatchRunMode mode) { return mode == MatchRunMode::Fastest ? "fastest" : "frame-exact"; }

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

// The invariants of one finished match; an empty string when all hold.
std::string CheckInvariants(const MatchRunResult& r) {
  std::ostringstream out;
  if (!r.finished || r.watchdogTripped) {
    out << "not finished: " << r.dump;
    return out.str();
  }
  const BoxScore& box = r.box;
  // Every completed half-inning ended at three outs; the last one at three
  // outs or at the match end.
  for (std::size_t i = 0; i < r.outsPerHalf.size(); ++i)
    if (r.outsPerHalf[i] != 3) out << "half-inning " << i << " ended with " << r.outsPerHalf[i] << " outs\n";
  if (static_cast<int>(r.outsPerHalf.size()) != box.halfInnings - 1)
    out << r.outsPerHalf.size() << " changes of sides for " << box.halfInnings << " half-innings\n";
  if (r.finalOuts > 3) out << "the last half-inning has " << r.finalOuts << " outs\n";

  int outsMadeBy[2] = {};
  for (std::size_t i = 0; i < r.outsPerHalf.size(); ++i) outsMadeBy[i & 1] += r.outsPerHalf[i];
  outsMadeBy[(box.halfInnings - 1) & 1] += r.finalOuts;

  for (int s = 0; s < 2; ++s) {
    const BoxTeam& team = box.team[s];
    const BoxTeam& other = box.team[1 - s];
    int lineRuns = 0;
    for (int v : team.runsByInning)
      if (v > 0) lineRuns += v;
    if (lineRuns != team.runs) out << "side " << s << ": line score " << lineRuns << " runs " << team.runs << "\n";

    int pitcherOuts = 0, hitsAllowed = 0;
    for (const BoxPitcherLine& p : team.pitchers) {
      pitcherOuts += p.outs;
      hitsAllowed += p.hits;
    }
    if (pitcherOuts != outsMadeBy[1 - s])
      out << "side " << s << ": pitchers' outs " << pitcherOuts << ", opponent's outs " << outsMadeBy[1 - s] << "\n";
    if (hitsAllowed != other.hits)
      out << "side " << s << ": hits allowed " << hitsAllowed << ", opponent's hits " << other.hits << "\n";

    for (const BoxBatterLine& b : team.batters) {
      const int parts = b.atBats + b.walks + b.hitByPitch + b.sacrificeBunts + b.sacrificeFlies;
      if (parts != b.plateAppearances)
        out << "side " << s << " entry " << int(b.entry) << ": AB+BB+HBP+SH+SF " << parts << ", plate appearances "
            << b.plateAppearances << "\n";
    }
  }
  // The winner code agrees with the score.
  const int f = box.team[0].runs, s = box.team[1].runs;
  if ((box.endCode == 1 || box.endCode == 2) && !(s > f)) out << "end code " << int(box.endCode) << " with " << f << "-" << s << "\n";
  return out.str();
}

// The box-score invariants over seeds 1..200 of the national stadium in
// both modes, in shards of 50 so that the runs share the machine.
constexpr int kInvariantSeeds = 200;
constexpr int kInvariantShard = 50;

class MatchInvariants : public testing::TestWithParam<std::tuple<MatchRunMode, int>> {};

// One line per match that changes with any byte of its box score or with
// the generator's state at its end: the seed, the final state, the pitches,
// the frames and an FNV-1a hash of the formatted box score.
std::string Fingerprint(std::uint32_t seed, const MatchRunResult& r) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : Box_Format(r.box)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  std::ostringstream out;
  out << seed << " rand " << r.finalRand << " pitches " << r.pitches << " frames " << r.frames << " field "
      << r.fieldFrames << " box " << std::hex << hash;
  return out.str();
}

// Every match of the invariants is also held to its fingerprint in a
// golden file per shard, so that a faster path for the same match shows
// any difference it makes.
// The fingerprints of a golden file, one a line: count of them.
void ReadGoldens(const std::string& path, int count, std::vector<std::string>* golden) {
  std::ifstream in(path);
  ASSERT_TRUE(in) << "no golden " << path << " (ZRN_UPDATE_GOLDENS=1 writes it)";
  for (std::string line; std::getline(in, line);) golden->push_back(line);
  ASSERT_EQ(golden->size(), static_cast<std::size_t>(count)) << path;
}

TEST_P(MatchInvariants, HoldOverEveryMatch) {
  const MatchRunMode mode = std::get<0>(GetParam());
  const int first = std::get<1>(GetParam()) * kInvariantShard + 1;
  const std::string path = FixturePath(std::string("golden_seeds_") +
                                       (mode == MatchRunMode::Fastest ? "fastest" : "frames") + "_" +
                                       std::to_string(first) + "_" + std::to_string(first + kInvariantShard - 1) +
                                       ".txt");
  const bool update = EnvInt("ZRN_UPDATE_GOLDENS", 0) != 0;
  std::vector<std::string> golden;
  if (!update) {
    ASSERT_NO_FATAL_FAILURE(ReadGoldens(path, kInvariantShard, &golden));
  }
  std::string lines;
  int failures = 0;
  for (int seed = first; seed < first + kInvariantShard && failures < 5; ++seed) {
    const MatchRunResult r = Match_Run(Spec(5, static_cast<std::uint32_t>(seed), mode));
    const std::string problems = CheckInvariants(r);
    if (!problems.empty()) {
      ++failures;
      ADD_FAILURE() << ModeName(mode) << " seed " << seed << ":\n" << problems << Box_Format(r.box);
    }
    const std::string line = Fingerprint(static_cast<std::uint32_t>(seed), r);
    lines += line + "\n";
    if (!update && line != golden[static_cast<std::size_t>(seed - first)]) {
      ++failures;
      ADD_FAILURE() << ModeName(mode) << " seed " << seed << " differs from " << path << "\n  golden: "
                    << golden[static_cast<std::size_t>(seed - first)] << "\n  now:    " << line
                    << "\n(after an intended change of the match, ZRN_UPDATE_GOLDENS=1 rewrites the goldens)";
    }
  }
  if (update) std::ofstream(path) << lines;
}

INSTANTIATE_TEST_SUITE_P(Seeds1To200, MatchInvariants,
                         testing::Combine(testing::Values(MatchRunMode::Fastest, MatchRunMode::FrameExact),
                                          testing::Range(0, kInvariantSeeds / kInvariantShard)),
                         [](const testing::TestParamInfo<MatchInvariants::ParamType>& info) {
                           const int shard = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param) == MatchRunMode::Fastest ? "Fastest"
                                                                                                : "FrameExact") +
                                  "Seeds" + std::to_string(shard * kInvariantShard + 1) + "To" +
                                  std::to_string((shard + 1) * kInvariantShard);
                         });

// The practice ground and the prefectural stadium, whose walls lie
// elsewhere than the national stadium's: 25 seeds of each at both speeds
// held to their fingerprints, so that a faster path for the ball among the
// walls shows any difference it makes on every ground.
constexpr int kGroundSeeds = 25;

class GroundFingerprints : public testing::TestWithParam<std::tuple<int, MatchRunMode>> {};

TEST_P(GroundFingerprints, HoldOnTheOtherGrounds) {
  const int kind = std::get<0>(GetParam());
  const MatchRunMode mode = std::get<1>(GetParam());
  const std::string path = FixturePath(std::string("golden_ground_") + (kind == 0 ? "practice" : "prefectural") +
                                       "_" + (mode == MatchRunMode::Fastest ? "fastest" : "frames") + ".txt");
  const bool update = EnvInt("ZRN_UPDATE_GOLDENS", 0) != 0;
  std::vector<std::string> golden;
  if (!update) {
    ASSERT_NO_FATAL_FAILURE(ReadGoldens(path, kGroundSeeds, &golden));
  }
  std::string lines;
  for (int i = 0; i < kGroundSeeds; ++i) {
    const std::uint32_t seed = static_cast<std::uint32_t>(i + 1) * 7919u + 13u;
    const MatchRunResult r = Match_Run(Spec(kind, seed, mode));
    const std::string line = Fingerprint(seed, r);
    lines += line + "\n";
    if (!update) {
      EXPECT_EQ(line, golden[static_cast<std::size_t>(i)])
          << ModeName(mode) << " kind " << kind << " seed " << seed << " differs from " << path;
    }
  }
  if (update) std::ofstream(path) << lines;
}

INSTANTIATE_TEST_SUITE_P(PracticeAndPrefectural, GroundFingerprints,
                         testing::Combine(testing::Values(0, 4),
                                          testing::Values(MatchRunMode::Fastest, MatchRunMode::FrameExact)),
                         [](const testing::TestParamInfo<GroundFingerprints::ParamType>& info) {
                           return std::string(std::get<0>(info.param) == 0 ? "Practice" : "Prefectural") +
                                  (std::get<1>(info.param) == MatchRunMode::Fastest ? "Fastest" : "FrameExact");
                         });

// Matches that once lost a plate appearance or stalled, each named by what
// it showed; every one must now finish with its invariants.
TEST(MatchRunnerTest, MatchesThatOnceBrokeFinishSound) {
  struct Case {
    int kind;
    std::uint32_t seed;
    MatchRunMode mode;
    const char* what;
  };
  const Case cases[] = {
      {5, 62, MatchRunMode::Fastest,
       "a walk-off single whose ball a fielder already held as the winning run scored: the hit was never booked"},
      {5, 115, MatchRunMode::Fastest,
       "a ground-rule double that brought the winning run home: its batter stood at second and was never booked"},
      {5, 94, MatchRunMode::Fastest,
       "a runner from third stopped for a fly that landed near the plate and waited beside the catcher's ball"},
      {5, 109, MatchRunMode::Fastest, "a runner waiting off his base beside a held ball"},
      {5, 123, MatchRunMode::FrameExact, "a runner waiting off his base beside a held ball"},
      {5, 879009, MatchRunMode::Fastest,
       "the first baseman standing at his point with a caught liner called the runner back on first safe every frame"},
      {5, 3816958, MatchRunMode::Fastest,
       "a fly caught after the runner from third had crossed the plate sent him back to base -1"},
      {0, 3009220, MatchRunMode::Fastest,
       "a fly caught after the runner from third had crossed the plate sent him back to base -1"},
  };
  for (const Case& c : cases) {
    const MatchRunResult r = Match_Run(Spec(c.kind, c.seed, c.mode));
    EXPECT_EQ(CheckInvariants(r), "") << ModeName(c.mode) << " kind " << c.kind << " seed " << c.seed << ": "
                                      << c.what << "\n" << Box_Format(r.box);
  }
}

// A side of a generated world, kept as its school file.
MatchTeamSlot LoadSchoolFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = std::make_unique<SchoolFileImage>();
  SchoolFile_Decode(bytes.data(), bytes.size(), *image);
  EXPECT_TRUE(image->magic_ok) << name;
  MatchTeamSlot t{};
  t.school = image->school;
  t.director = image->director;
  t.managers = image->managers;
  t.team = image->players;
  return t;
}

// The match of two sides kept as "<name>_first.zrd" and "<name>_second.zrd"
// is played out with its invariants.
void ExpectSchoolsFinish(int kind, std::uint32_t seed, const std::string& name) {
  const auto first = std::make_unique<MatchTeamSlot>(LoadSchoolFixture(name + "_first.zrd"));
  const auto second = std::make_unique<MatchTeamSlot>(LoadSchoolFixture(name + "_second.zrd"));
  MatchRunSpec spec = Spec(kind, seed, MatchRunMode::Fastest);
  spec.first = first.get();
  spec.second = second.get();
  const MatchRunResult r = Match_Run(spec);
  EXPECT_EQ(CheckInvariants(r), "") << name << "\n" << Box_Format(r.box);
}

// Two schools of a generated prefecture: a ball came to rest behind home
// plate beside the slanting backstop, with runners holding on first and
// second. The catcher sent for it ran straight at it, his line crossed the
// wall's corner and he stopped there out of reach; every fielder stood and
// the match never ended.
TEST(MatchRunnerTest, ABallAtRestBesideTheBackstopIsFetched) {
  ExpectSchoolsFinish(4, 700610, "backstop_ball");
}

// Two national schools: one out, the bases loaded; the runner from third
// started for home on a fly to right and stopped near the plate to wait for
// it to come down. The catch left the ball dead, and the runner waited off
// his base for a bounce or a throw that never came; the match never ended.
TEST(MatchRunnerTest, ARunnerWaitingOffHisBaseGoesBackWhenTheBallIsDead) {
  ExpectSchoolsFinish(5, 300771, "waiting_runner");
}

// Two schools of a generated prefecture: the left fielder ran for a ball
// that met the slanting left-field wall and reached his point on the wall's
// own ground; the ball came off the wall and came to rest beside him. Sent
// for it, he was held by the wall at every step and stood; the match never
// ended.
TEST(MatchRunnerTest, AFielderStandingOnTheWallsGroundStepsOffItForTheBall) {
  ExpectSchoolsFinish(4, 800299, "wall_point");
}

// A side whose registration left the catcher's slot empty (no member of
// the club fit to catch) plays with nine: its result page names a line for
// every batting place and its lines add up to the team's hits and at-bats.
TEST(MatchRunnerTest, ASideRegisteredWithoutACatcherPlaysNineAndItsResultPageAddsUp) {
  auto first = std::make_unique<MatchTeamSlot>(East());
  first->school.registered[1] = REGISTERED_EMPTY;
  first->school.registered_position[1] = first->school.batting_place[1] = 9;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    MatchRunSpec spec = Spec(5, seed, MatchRunMode::Fastest);
    spec.first = first.get();
    const MatchRunResult r = Match_Run(spec);
    ASSERT_EQ(CheckInvariants(r), "") << "seed " << seed;
    for (int t = 0; t < 2; ++t) {
      const ResultBattingTable& table = r.record.batting[t];
      EXPECT_GE(table.rows, 9) << "seed " << seed << " side " << t;
      int hits = 0, atBats = 0;
      for (int i = 0; i < table.rows && i < kResultBatterRows; ++i) {
        EXPECT_NE(table.line[i].name[0], 0) << "seed " << seed << " side " << t << " row " << i;
        hits += table.line[i].hits;
        atBats += table.line[i].atBats;
      }
      int boxAtBats = 0;
      for (const BoxBatterLine& b : r.box.team[t].batters) boxAtBats += b.atBats;
      EXPECT_EQ(hits, r.record.team[t].hitsTotal) << "seed " << seed << " side " << t;
      EXPECT_EQ(atBats, boxAtBats) << "seed " << seed << " side " << t;
    }
  }
}

TEST(MatchRunnerTest, WatchedSpeedsAndWaitsGiveTheSameMatch) {
  for (std::uint32_t seed : {3u, 17u, 4242u}) {
    MatchRunSpec spec = Spec(4, seed, MatchRunMode::FrameExact);
    const MatchRunResult base = Match_Run(spec);
    ASSERT_TRUE(base.finished) << base.dump;
    for (std::uint8_t speed = 0; speed <= 2; ++speed) {
      for (std::uint8_t wait = 0; wait <= 2; ++wait) {
        if (speed == 0 && wait == 0) continue;
        spec.speed = speed;
        spec.wait = wait;
        const MatchRunResult r = Match_Run(spec);
        EXPECT_TRUE(r.box == base.box) << "seed " << seed << " speed " << int(speed) << " wait " << int(wait)
                                       << "\n" << Box_Format(r.box) << "against\n" << Box_Format(base.box);
      }
    }
  }
}

TEST(MatchRunnerTest, SkippingTheOpeningGivesTheSameMatch) {
  for (MatchRunMode mode : {MatchRunMode::Fastest, MatchRunMode::FrameExact}) {
    for (std::uint32_t seed : {5u, 99u}) {
      MatchRunSpec spec = Spec(5, seed, mode);
      spec.trace = true;
      spec.skipOpening = true;
      const MatchRunResult skipped = Match_Run(spec);
      spec.skipOpening = false;
      const MatchRunResult played = Match_Run(spec);
      ASSERT_TRUE(played.finished) << played.dump;
      EXPECT_GT(played.frames, skipped.frames);
      EXPECT_TRUE(skipped.box == played.box) << ModeName(mode) << " seed " << seed;
      EXPECT_EQ(skipped.finalRand, played.finalRand);
      EXPECT_EQ(MatchTrace_ToText(skipped.trace), MatchTrace_ToText(played.trace));
    }
  }
}

// Seeds per stadium of the watchdog soak: by default 50 at the fastest
// speed and 10 frame-exact (a frame-exact match runs every frame of the
// watched speeds), 1,000 of each with ZRN_SOAK=1, or ZRN_MATCH_SOAK=n.
int SoakSeeds(MatchRunMode mode) {
  const int n = EnvInt("ZRN_MATCH_SOAK", 0);
  if (n > 0) return n;
  if (EnvInt("ZRN_SOAK", 0) != 0) return 1000;
  return mode == MatchRunMode::Fastest ? 50 : 10;
}

void Soak(int kind, MatchRunMode mode) {
  const int seeds = SoakSeeds(mode);
  int tripped = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    const std::uint32_t s = static_cast<std::uint32_t>(seed) * 7919u;
    const MatchRunResult r = Match_Run(Spec(kind, s, mode));
    if ((r.watchdogTripped || !r.finished) && ++tripped <= 3)
      ADD_FAILURE() << ModeName(mode) << " kind " << kind << " seed " << s << ":\n" << r.dump;
  }
  EXPECT_EQ(tripped, 0) << ModeName(mode) << " kind " << kind << ", " << seeds << " seeds";
}

// No play trips the watchdog on the practice ground, the prefectural and
// the national stadium, at the fastest speed and frame-exact.
TEST(MatchRunnerTest, NoPlayTripsTheWatchdogOnThePracticeGround) { Soak(0, MatchRunMode::Fastest); }
TEST(MatchRunnerTest, NoPlayTripsTheWatchdogOnThePrefecturalStadium) { Soak(4, MatchRunMode::Fastest); }
TEST(MatchRunnerTest, NoPlayTripsTheWatchdogOnTheNationalStadium) { Soak(5, MatchRunMode::Fastest); }
TEST(MatchRunnerTest, NoPlayTripsTheWatchdogFrameExactOnThePracticeGround) { Soak(0, MatchRunMode::FrameExact); }
TEST(MatchRunnerTest, NoPlayTripsTheWatchdogFrameExactOnThePrefecturalStadium) {
  Soak(4, MatchRunMode::FrameExact);
}
TEST(MatchRunnerTest, NoPlayTripsTheWatchdogFrameExactOnTheNationalStadium) { Soak(5, MatchRunMode::FrameExact); }

TEST(MatchRunnerTest, TheSameSeedReplaysTheSameMatch) {
  MatchRunSpec spec = Spec(5, 77, MatchRunMode::Fastest);
  spec.trace = true;
  const MatchRunResult a = Match_Run(spec);
  const MatchRunResult b = Match_Run(spec);
  EXPECT_TRUE(a.box == b.box);
  EXPECT_EQ(a.finalRand, b.finalRand);
  EXPECT_EQ(a.trace.size(), b.trace.size());
  spec.seed = 78;
  const MatchRunResult c = Match_Run(spec);
  EXPECT_NE(MatchTrace_ToText(a.trace), MatchTrace_ToText(c.trace));
}

// --- Goldens ----------------------------------------------------------------------------------

// A director who sends a pinch hitter up in the 7th, lets the change of
// sides that follows place him (swapping his corner outfielders as well)
// and changes his pitcher at the start of his 8th in the field.
class ScriptedDirector final : public MatchScript {
 public:
  explicit ScriptedDirector(int side) : side_(side) {}

  void BeforePitch(MatchContext& m) override {
    const int inning = m.progress.halfInning / 2 + 1;
    const bool newCount = m.score.balls == 0 && m.score.strikes == 0;
    if (!pinchHit && inning == 7 && Match_BattingSide(m) == side_ && newCount) {
      Subst_Open(*d_, m, SUBST_PINCH_HITTER);
      if (d_->benchCount == 0) return;
      place = m.side[side_].battingSlot;
      player = static_cast<int>(d_->rows[kSubstFirstBenchRow].playerIndex);
      Subst_SetBenchPicked(*d_, kSubstFirstBenchRow, true);
      Close(m, Subst_Ok(m, *d_, packet_) == SubstCommitStatus::Done);
      pinchHit = true;
    }
    if (!pitcherChanged && inning == 8 && Match_FieldingSide(m) == side_ && newCount) {
      pitcherChanged = true;
      Subst_Open(*d_, m, SUBST_PITCHER_CHANGE);
      if (d_->benchCount == 0) return;
      Subst_SetBenchPicked(*d_, kSubstFirstBenchRow, true);
      Close(m, Subst_Ok(m, *d_, packet_) == SubstCommitStatus::Done);
    }
  }

  void DefensiveChange(MatchContext& m, int side) override {
    ++asked;
    if (side != side_) return;
    Subst_Open(*d_, m, SUBST_DEFENCE_CHANGE);
    int left = -1, right = -1;
    for (int r = 0; r < kSubstPlaceRows; ++r) {
      if (SubstRow_Role(d_->rows[r]) == 6) left = r;
      if (SubstRow_Role(d_->rows[r]) == 8) right = r;
    }
    if (left >= 0 && right >= 0) Subst_ExchangePositions(*d_, left, right);
    Subst_Ok(m, *d_, packet_);
    Close(m, true);
    for (const SlotHistoryEntry& h : m.side[side_].slotHistory[place])
      if (h.player == player) std::copy(h.marks, h.marks + 3, marks);
    const int k = side_ == kSideFirst ? Siai_FindFirstSlotOfPlayer(m, player) : Siai_FindSecondSlotOfPlayer(m, player);
    position = m.side[side_].lineup[k].position;
  }

  bool pinchHit = false, pitcherChanged = false;
  int asked = 0, place = -1, player = -1, position = -1;
  std::int8_t marks[3] = {};

 private:
  void Close(MatchContext& m, bool committed) { Subst_AfterClose(m, *d_, committed); }
  int side_;
  std::unique_ptr<SubstData> d_ = std::make_unique<SubstData>();
  std::uint8_t packet_[kTacticsPacketBytes] = {};
};

// 50 seeds, the director's side alternating between the sides.
void ScriptedDirectorSeeds(MatchRunMode mode) {
  int pinchHits = 0, placed = 0, pitcherChanges = 0;
  for (int seed = 1; seed <= 50; ++seed) {
    const int side = seed & 1;
    ScriptedDirector director(side);
    MatchRunSpec spec = Spec(5, static_cast<std::uint32_t>(seed), mode);
    spec.scriptedSide = side;
    spec.script = &director;
    const MatchRunResult r = Match_Run(spec);
    EXPECT_EQ(CheckInvariants(r), "") << ModeName(mode) << " seed " << seed;
    pitcherChanges += director.pitcherChanged ? 1 : 0;
    if (!director.pinchHit) continue;
    ++pinchHits;
    EXPECT_LE(director.asked, 1);
    if (director.asked == 0) continue;
    ++placed;
    EXPECT_EQ(director.marks[0], kHistoryPinchHitter) << ModeName(mode) << " seed " << seed;
    EXPECT_EQ(director.marks[1], director.position + 1) << ModeName(mode) << " seed " << seed;
    EXPECT_EQ(director.marks[2], 0);
  }
  EXPECT_GT(pinchHits, 40);
  EXPECT_GT(placed, 40);
  EXPECT_GT(pitcherChanges, 40);
}

TEST(MatchRunnerTest, AScriptedDirectorKeepsTheInvariants) { ScriptedDirectorSeeds(MatchRunMode::Fastest); }
TEST(MatchRunnerTest, AScriptedDirectorKeepsTheInvariantsFrameExact) {
  ScriptedDirectorSeeds(MatchRunMode::FrameExact);
}

// Looks at the staging of every mode and asks for every line of advice
// before each pitch.
class AdviceEveryPitch final : public MatchScript {
 public:
  void BeforePitch(MatchContext& m) override {
    for (int mode : {SUBST_PINCH_HITTER, SUBST_PINCH_RUNNER, SUBST_PITCHER_CHANGE, SUBST_DEFENCE_CHANGE}) {
      Subst_Open(*d_, m, mode);
      d_->adviceReliable = 1;
      Siai_AdviceOpenPinchHitter(m, *d_);
      Siai_AdviceOpenPinchRunner(m, *d_);
      Siai_AdviceOpenPitcherChange(m, *d_);
      Siai_AdviceOpenDefenceChange(m, *d_);
      for (int bench = kSubstFirstBenchRow; bench < kSubstFirstBenchRow + d_->benchCount; ++bench) {
        Siai_AdvicePinchHitter(m, *d_, 0, bench);
        Siai_AdvicePinchRunner(m, *d_, 1, bench);
        Siai_AdvicePitcherChange(m, *d_, 2, bench);
        Siai_AdviceDefenceChange(m, *d_, 3, bench);
        ++lines;
      }
    }
  }
  int lines = 0;

 private:
  std::unique_ptr<SubstData> d_ = std::make_unique<SubstData>();
};

TEST(MatchRunnerTest, AdviceBetweenPitchesChangesNothingInTheMatch) {
  for (std::uint32_t seed : {3u, 4u}) {
    const MatchRunResult plain = Match_Run(Spec(4, seed, MatchRunMode::Fastest));
    AdviceEveryPitch advice;
    MatchRunSpec spec = Spec(4, seed, MatchRunMode::Fastest);
    spec.script = &advice;
    const MatchRunResult looked = Match_Run(spec);
    EXPECT_GT(advice.lines, 0);
    EXPECT_EQ(Box_Format(looked.box), Box_Format(plain.box)) << "seed " << seed;
    EXPECT_EQ(looked.finalRand, plain.finalRand) << "seed " << seed;
  }
}

std::string GoldenText(const MatchRunResult& r) {
  std::ostringstream out;
  out << "finished " << r.finished << " end " << int(r.endCode) << " win " << int(r.winningPitcher) << " loss "
      << int(r.losingPitcher) << " rand " << r.finalRand << " pitches " << r.pitches << "\n";
  out << Box_Format(r.box);
  out << "trace\n" << MatchTrace_ToText(r.trace);
  return out.str();
}

// The first line that differs, with its number.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + ":\n  golden: " + (ha ? la : "<end>") + "\n  now:    " + (hb ? lb : "<end>");
  }
}

TEST(MatchRunnerTest, GoldensOfTheFixtureTeams) {
  const bool update = EnvInt("ZRN_UPDATE_GOLDENS", 0) != 0;
  for (MatchRunMode mode : {MatchRunMode::Fastest, MatchRunMode::FrameExact}) {
    for (std::uint32_t seed : {1u, 2026u, 31337u}) {
      MatchRunSpec spec = Spec(5, seed, mode);
      spec.trace = true;
      const std::string got = GoldenText(Match_Run(spec));
      const std::string path = FixturePath(std::string("golden_") +
                                           (mode == MatchRunMode::Fastest ? "fastest" : "frames") + "_" +
                                           std::to_string(seed) + ".txt");
      if (update) {
        std::ofstream(path) << got;
        continue;
      }
      std::ifstream in(path);
      ASSERT_TRUE(in) << "no golden " << path << " (ZRN_UPDATE_GOLDENS=1 writes it)";
      std::stringstream want;
      want << in.rdbuf();
      EXPECT_EQ(FirstDifference(want.str(), got), "")
          << ModeName(mode) << " seed " << seed << " differs from " << path
          << " (after an intended change of the match, ZRN_UPDATE_GOLDENS=1 rewrites the goldens)";
    }
  }
}

}  // namespace

namespace {
// Replays one match and prints it: ZRN_MATCH_REPLAY="kind seed mode" (mode
// 0 fastest, 1 frame-exact). For a failing seed of the tests above.
TEST(MatchRunnerTest, DISABLED_ReplayOneMatch) {
  const char* v = std::getenv("ZRN_MATCH_REPLAY");
  if (v == nullptr) GTEST_SKIP() << "ZRN_MATCH_REPLAY=\"kind seed mode\" not set";
  int kind = 5, mode = 0;
  unsigned seed = 1;
  std::istringstream(v) >> kind >> seed >> mode;
  MatchRunSpec spec = Spec(kind, seed, mode == 0 ? MatchRunMode::Fastest : MatchRunMode::FrameExact);
  spec.trace = true;
  const MatchRunResult r = Match_Run(spec);
  std::printf("%s%s\ninvariants:\n%s\n", Box_Format(r.box).c_str(), r.dump.c_str(), CheckInvariants(r).c_str());
  if (std::getenv("ZRN_MATCH_REPLAY_TRACE")) std::printf("%s", MatchTrace_ToText(r.trace).c_str());
}
}  // namespace
