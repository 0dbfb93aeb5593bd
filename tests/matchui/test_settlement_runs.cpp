// Whole matches of the fixture teams settled at their end by the real
// settlement against fixture records, over seeds 1..200 in both modes, the
// match kind taking turns by seed: the result record agrees with the box
// score on the line score, the totals, the batting and the pitching lines;
// the pitchers of record sit on the right side; the pre-match data holds the
// match's statistics afterwards; the record books change only in the
// matches that enter them, and as far as the best own player reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "match/field/field.h"
#include "match/runner/match_runner.h"
#include "match/score/box_score.h"
#include "match/score/result_record.h"
#include "matchui/settlement.h"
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

// Practice, every tournament kind and tournament mode take turns.
constexpr int kKinds[] = {5, 0, 4, 6, 1, 3, 2};
int KindOf(int seed) { return kKinds[seed % 7]; }

using BatterRow = std::tuple<std::string, int, int, int, int, int, int, int, int, int, int, int>;

std::string Name(const char* bytes, int size) {
  return std::string(bytes, strnlen(bytes, static_cast<std::size_t>(size)));
}

// Settles through Kekka_SettleMatch against copies of the fixture teams
// (the own side bats first), with books, system record and own school of
// its own and recording doubles for the calls outside the match; checks
// what it can only see inside the match into `problems`.
class RecordingSettlement final : public MatchSettlement {
 public:
  RecordingSettlement(const MatchTeamSlot& first, const MatchTeamSlot& second)
      : pre_(std::make_unique<MatchTeamSlot[]>(2)), own_(std::make_unique<MatchTeamSlot>()) {
    pre_[0] = first;
    pre_[1] = second;
    *own_ = first;
  }

  void Settle(MatchContext& m) override {
    ++settled;
    SettlementPorts ports;
    ports.preMatch[0] = &pre_[0];
    ports.preMatch[1] = &pre_[1];
    ports.ownSchool = &own_->school;
    ports.ownDirector = &own_->director;
    ports.ownManagers = &own_->managers;
    ports.ownTeam = &own_->team;
    ports.books = KirokuBooks{&books, &system_, &own_->school, m.setup.kind};
    ports.ownBatsFirst = 1;
    ports.tournament = m.setup.kind != 0;
    ports.recordOwnResult = [this](int a, int f, int s, int how) { tournamentCalls.push_back({a, f, s, how}); };
    ports.noteStandouts = [this](const StandoutMatch&) { ++standouts; };
    ports.updateSchoolFile = [this](MatchTeamSlot&) { ++schoolFiles; };
    Kekka_SettleMatch(m, ports);

    // The pre-match data holds every statistic of the working copies.
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < TEAM_PLAYERS; ++i)
        for (int b = 0; b < 4; ++b)
          for (int c = 0; c < STAT_CELL_COUNT; ++c) {
            if (c == STAT_UNUSED_37 || c == STAT_UNUSED_38) continue;
            const StatCell& want = m.side[s].players[i].stats[b].cells[c];
            const StatCell& got = pre_[s].team[static_cast<std::size_t>(i)].stats[b].cells[c];
            if (std::memcmp(&want, &got, sizeof want) != 0)
              problems << "side " << s << " player " << i << " block " << b << " cell " << c << ": pre-match "
                       << got.count << ", working copy " << want.count << "\n";
          }
    // The best own count of each record (entry A: block 1; entry B: blocks
    // 1 and 3), which the books, empty before, must now hold.
    const MatchSide& own = m.side[kSideFirst];
    const int count = std::min<int>(m.screen.playerCount[kSideFirst], TEAM_PLAYERS);
    static constexpr int kCells[KIROKU_COUNTS] = {STAT_HOME_RUNS,
                                                  STAT_HITS,
                                                  STAT_DOUBLES,
                                                  STAT_TRIPLES,
                                                  STAT_SACRIFICE_BUNTS,
                                                  STAT_RUNS_BATTED_IN,
                                                  STAT_STRIKEOUTS,
                                                  STAT_STOLEN_BASES,
                                                  STAT_STRIKEOUTS_PITCHED,
                                                  STAT_WALKS_HBP_ALLOWED};
    for (int k = 0; k < KIROKU_COUNTS; ++k) {
      std::uint32_t a = 0, b = 0;
      for (int i = 0; i < count; ++i) {
        const auto cell = [&](int block) -> std::uint32_t {
          const StatBlock& s = own.players[i].stats[block];
          const auto n = [&](int c) { return static_cast<std::uint32_t>(s.cells[c].count); };
          if (k == KIROKU_HITS) return n(STAT_SINGLES) + n(STAT_DOUBLES) + n(STAT_TRIPLES) + n(STAT_HOME_RUNS);
          return n(kCells[k]);
        };
        a = std::max<std::uint32_t>(a, cell(1));
        b = std::max<std::uint32_t>(b, cell(1) + cell(3));
      }
      bestA[k] = a;
      bestB[k] = b;
    }
    winningPitcher = m.winningPitcher;
    firstPitcherOfFirstSide = static_cast<std::uint8_t>(m.side[kSideFirst].pitchers[0].player);
  }

  // The record as the match built it, against the box score of the same
  // match: per player who appeared the batting line (multisets, since the
  // record orders rows by the batting-order history and the box by lineup
  // entry), per pitcher appearance the pitching line.
  void ResultBuilt(MatchContext& m) override {
    ++built;
    const MatchResultRecord& r = m.result;
    const BoxScore box = Box_Build(m);
    for (int s = 0; s < 2; ++s) {
      const BoxTeam& t = box.team[s];
      std::vector<BatterRow> fromBox, fromRecord;
      for (const BoxBatterLine& b : t.batters) {
        char name[kResultNameBytes];
        Kekka_ResultName(m, s, b.player, name, sizeof name);
        fromBox.emplace_back(std::string(name), b.atBats & 255, b.hits & 255, b.doubles & 255, b.triples & 255,
                             b.homeRuns & 255, b.runsBattedIn & 255, b.runs & 255, b.strikeOuts & 255,
                             (b.sacrificeBunts + b.sacrificeFlies) & 255, (b.walks + b.hitByPitch) & 255,
                             b.stolenBases & 255);
      }
      const ResultBattingTable& bt = r.batting[s];
      for (int row = 0; row < bt.rows && row < kResultBatterRows; ++row) {
        const ResultBatterLine& l = bt.line[row];
        fromRecord.emplace_back(Name(l.name, kResultNameBytes), l.atBats, l.hits, l.doubles, l.triples, l.homeRuns,
                                l.runsBattedIn, l.runs, l.strikeOuts, l.sacrifices, l.walksHitByPitch, l.stolenBases);
      }
      std::sort(fromBox.begin(), fromBox.end());
      std::sort(fromRecord.begin(), fromRecord.end());
      if (fromBox != fromRecord)
        problems << "side " << s << ": " << fromRecord.size() << " batting rows, " << fromBox.size()
                 << " box lines, not the same lines\n";

      const ResultPitchingTable& pt = r.pitching[s];
      if (pt.rows != t.pitchers.size()) problems << "side " << s << ": " << int(pt.rows) << " pitching rows\n";
      for (std::size_t row = 0; row < t.pitchers.size() && row < kResultPitcherRows; ++row) {
        const BoxPitcherLine& p = t.pitchers[row];
        const ResultPitcherLine& l = pt.line[row];
        const int thirds = p.outs == 0 ? 1 : p.outs % 3 == 0 ? 0 : p.outs % 3 + 1;
        const bool same =
            l.innings == ((p.outs / 3) & 255) && l.thirds == thirds && l.battersFaced == (p.batters & 255) &&
            l.pitches == std::min(p.pitches, 255) && l.hits == (p.hits & 255) && l.homeRuns == (p.homeRuns & 255) &&
            l.strikeOuts == (p.strikeOuts & 255) && l.walksHitBatsmen == ((p.walks + p.hitBatsmen) & 255) &&
            l.runs == (p.runs & 255) && l.earnedRuns == (p.earnedRuns & 255);
        if (!same) problems << "side " << s << " pitching row " << row << " differs from the box\n";
      }
    }
  }

  std::array<RecordBook, RECORD_BOOKS> books{};
  int settled = 0, built = 0, standouts = 0, schoolFiles = 0;
  std::vector<std::array<int, 4>> tournamentCalls;
  std::uint32_t bestA[KIROKU_COUNTS] = {}, bestB[KIROKU_COUNTS] = {};
  std::uint8_t winningPitcher = 255, firstPitcherOfFirstSide = 255;
  std::ostringstream problems;

 private:
  std::unique_ptr<MatchTeamSlot[]> pre_;
  std::unique_ptr<MatchTeamSlot> own_;
  SystemRecord system_{};
};

bool BooksEmpty(const std::array<RecordBook, RECORD_BOOKS>& books) {
  static const RecordBook empty{};
  for (const RecordBook& b : books)
    if (std::memcmp(&b, &empty, sizeof b) != 0) return false;
  return true;
}

// What the settled run shows from outside: the record's line score and
// totals against the box, the pitchers of record, the books.
std::string CheckSettledRun(const MatchRunResult& r, const RecordingSettlement& s, int kind) {
  std::ostringstream out;
  if (!r.finished || r.watchdogTripped) return "not finished: " + r.dump;
  out << s.problems.str();
  if (s.settled != 1 || s.built != 1) out << "settled " << s.settled << " times, built " << s.built << " times\n";
  const MatchResultRecord& rec = r.record;
  const BoxScore& box = r.box;
  if (rec.innings != (box.innings & 255)) out << "innings " << int(rec.innings) << ", box " << box.innings << "\n";
  for (int side = 0; side < 2; ++side) {
    const BoxTeam& t = box.team[side];
    const ResultTeamLine& l = rec.team[side];
    for (int i = 0; i < kResultInnings; ++i) {
      const bool played = i < static_cast<int>(t.runsByInning.size());
      // Unreached innings: 255 for the side batting first; the second
      // side's unplayed halves read 0.
      int runs = side == 0 ? 255 : 0;
      if (played && t.runsByInning[static_cast<std::size_t>(i)] >= 0)
        runs = t.runsByInning[static_cast<std::size_t>(i)];
      const int hits = played ? t.hitsByInning[static_cast<std::size_t>(i)] : 0;
      if (l.runs[i] != (runs & 255) || l.hits[i] != (hits & 255))
        out << "side " << side << " inning " << i + 1 << ": runs " << int(l.runs[i]) << " hits " << int(l.hits[i])
            << ", box " << runs << " " << hits << "\n";
    }
    if (l.runsTotal != (t.runs & 255) || l.hitsTotal != (t.hits & 255) || l.errors != (t.errors & 255))
      out << "side " << side << ": R/H/E " << int(l.runsTotal) << "/" << int(l.hitsTotal) << "/" << int(l.errors)
          << ", box " << t.runs << "/" << t.hits << "/" << t.errors << "\n";
  }
  // The pitchers of record.
  const int runs[2] = {box.team[0].runs, box.team[1].runs};
  if (runs[0] != runs[1]) {
    const int win = runs[0] > runs[1] ? 0 : 1;
    const ResultPitchingTable& w = rec.pitching[win];
    const ResultPitchingTable& l = rec.pitching[1 - win];
    const auto& wp = box.team[win].pitchers;
    const auto& lp = box.team[1 - win].pitchers;
    if (w.winningRow >= wp.size() || wp[w.winningRow].player != box.winningPitcher)
      out << "winning row " << int(w.winningRow) << " is not the winning pitcher " << int(box.winningPitcher)
          << " of side " << win << "\n";
    if (l.losingRow >= lp.size() || lp[l.losingRow].player != box.losingPitcher)
      out << "losing row " << int(l.losingRow) << " is not the losing pitcher " << int(box.losingPitcher) << "\n";
    if (w.losingRow != kResultNone || l.winningRow != kResultNone) out << "rows of record on the wrong side\n";
  } else {
    if (s.winningPitcher != s.firstPitcherOfFirstSide)
      out << "draw: winning pitcher " << int(s.winningPitcher) << ", first pitcher of the side batting first "
          << int(s.firstPitcherOfFirstSide) << "\n";
    for (int side = 0; side < 2; ++side)
      if (rec.pitching[side].winningRow != kResultNone || rec.pitching[side].losingRow != kResultNone)
        out << "draw: side " << side << " has a row of record\n";
  }
  // The tournament hears of every tournament match once, by the score.
  const std::size_t calls = kind != 0 ? 1 : 0;
  if (s.tournamentCalls.size() != calls ||
      (calls == 1 && s.tournamentCalls[0] != std::array<int, 4>{0, runs[0], runs[1], 0}))
    out << s.tournamentCalls.size() << " results reported to the tournament\n";
  if (s.schoolFiles != (kind <= 5 ? 1 : 0)) out << s.schoolFiles << " school files written\n";
  // The books: nothing from practice and tournament-mode matches; else the
  // best own counts (the in-school entry B, and entry A of the national
  // book in the national tournaments).
  if (kind == 0 || kind == 6) {
    if (!BooksEmpty(s.books)) out << "kind " << kind << " entered the record books\n";
  } else {
    // Entry A of each record in the book's order (home runs, hits,
    // doubles, triples, runs batted in, strike-outs, stolen bases,
    // sacrifice bunts, strike-outs pitched, walks and hit batsmen).
    static constexpr std::size_t kEntryA[KIROKU_COUNTS] = {1, 3, 5, 7, 15, 9, 11, 13, 17, 19};
    for (int k = 0; k < KIROKU_COUNTS; ++k) {
      const auto entry = [&](int book, std::size_t e) { return s.books[static_cast<std::size_t>(book)][e].value; };
      if (entry(RECORD_BOOK_SCHOOL, kEntryA[k] + 1) != s.bestB[k])
        out << "record " << k << ": in-school entry B " << entry(RECORD_BOOK_SCHOOL, kEntryA[k] + 1) << ", best "
            << s.bestB[k] << "\n";
      const bool national = kind == 3 || kind == 5;
      const std::uint32_t a = national ? s.bestA[k] : 0;
      const int book = kind == 3 ? RECORD_BOOK_SPRING : RECORD_BOOK_SUMMER;
      if (entry(RECORD_BOOK_SCHOOL, kEntryA[k]) != a || (national && entry(book, kEntryA[k]) != a))
        out << "record " << k << ": entry A in-school " << entry(RECORD_BOOK_SCHOOL, kEntryA[k]) << ", best " << a
            << "\n";
    }
  }
  return out.str();
}

// The default run covers seeds 1..200 in both modes in shards of 50, as the
// box-score invariants do.
constexpr int kSeeds = 200;
constexpr int kShard = 50;

class SettledMatches : public testing::TestWithParam<std::tuple<MatchRunMode, int>> {};

TEST_P(SettledMatches, AgreeWithTheBoxScoreAndTheBooks) {
  const MatchRunMode mode = std::get<0>(GetParam());
  const int first = std::get<1>(GetParam()) * kShard + 1;
  int failures = 0;
  for (int seed = first; seed < first + kShard && failures < 5; ++seed) {
    const int kind = KindOf(seed);
    RecordingSettlement settlement(East(), West());
    MatchRunSpec spec;
    spec.kind = static_cast<std::uint8_t>(kind);
    spec.seed = static_cast<std::uint32_t>(seed);
    spec.mode = mode;
    spec.first = &East();
    spec.second = &West();
    spec.groundMap = &GroundFor(kind);
    spec.settlement = &settlement;
    const MatchRunResult r = Match_Run(spec);
    const std::string problems = CheckSettledRun(r, settlement, kind);
    if (!problems.empty()) {
      ++failures;
      ADD_FAILURE() << (mode == MatchRunMode::Fastest ? "fastest" : "frame-exact") << " kind " << kind << " seed "
                    << seed << ":\n"
                    << problems << Box_Format(r.box);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds1To200, SettledMatches,
                         testing::Combine(testing::Values(MatchRunMode::Fastest, MatchRunMode::FrameExact),
                                          testing::Range(0, kSeeds / kShard)),
                         [](const testing::TestParamInfo<SettledMatches::ParamType>& info) {
                           const int shard = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param) == MatchRunMode::Fastest ? "Fastest"
                                                                                               : "FrameExact") +
                                  "Seeds" + std::to_string(shard * kShard + 1) + "To" +
                                  std::to_string((shard + 1) * kShard);
                         });

}  // namespace
