// The match result record: its preset and its filling at the end of the
// match from the books, tallies and histories of both sides.
#include "match/score/result_record.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "match/context.h"
#include "match/score/scorebook.h"
#include "platform/cp932.h"

// Presets the match result record and fills it from the books when the match ends. The builders
// write over the record without clearing it as a whole, so Kekka_ResetResultRecord has to run
// first or old marks and hits remain. Kekka_BuildResultRecord then runs the builders in turn; the
// pitching tables must be ready before the marks, which copy pitchers' names from them. The match
// itself is only read, and the outcome for the user's side is returned apart from the record. The
// assertions tie the record's row counts to the books, since both are sized alike.
static_assert(kResultBatterRows == kBatterTallyEntries && kResultBatterRows == kScorebookRows);
// Pitching lines are written at the tally's own index, so a smaller table would be overrun.
static_assert(kResultPitcherRows == kPitcherTallyEntries);

namespace {

// The player number of a lineup entry that holds nobody.
constexpr std::uint8_t kEmptyPlayer = 63;
constexpr std::uint8_t kOnTheBench = 2;  // the roster's game status byte during a match
constexpr int kFamilyNameBytes = 8;
// Byte offsets in the player record: the family name takes bytes 7 to 14 and the given name
// follows at 15.
constexpr int kFamilyNameOffset = 7;
constexpr int kGivenNameOffset = 15;
constexpr int kSchoolNameBytes = 14;
constexpr int kSwitchHitterForm = 6;

// Keeps the low byte, so larger counts wrap instead of stopping at the top: 260 becomes 4.
std::uint8_t Low(unsigned v) { return static_cast<std::uint8_t>(v & 0xFF); }

// A kind without a title gives null, and the caller then leaves the title already in the record.
const char* KindTitle(int kind) {
  switch (kind) {
    case 0: return "練習試合"_sj;
    case 1: return "全国秋季大会（地方大会）"_sj;
    case 2: return "全国秋季大会（地区大会）"_sj;
    case 3: return "選抜高校野球大会"_sj;
    case 4: return "全国高校野球選手権（地方大会）"_sj;
    case 5: return "全国高校野球選手権"_sj;
    case 6: return "トーナメント"_sj;
    case 7: return "インターネット対戦"_sj;
    default: return nullptr;
  }
}

// Clears the whole field first, so the text is terminated and no earlier bytes remain behind a
// shorter one. `size` must be at least 1.
void CopyText(char* out, int size, const char* text) {
  std::memset(out, 0, static_cast<std::size_t>(size));
  const std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text, n);
}

// The family name of a record as a string of at most 8 bytes.
std::string FamilyName(const PlayerRecord& p) {
  // A name that fills all 8 bytes has no terminator, hence the bounded scan instead of a string
  // copy.
  const unsigned char* f = Rec_Span(p, kFamilyNameOffset, kFamilyNameBytes);
  std::size_t n = 0;
  while (n < kFamilyNameBytes && f[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(f), n);
}

int PlayerCount(const MatchContext& m, int side) { return std::min<int>(m.screen.playerCount[side], TEAM_PLAYERS); }

// Finds the first lineup entry holding the player, the index under which his tally and scorebook
// row are kept; -1 when he has none.
int FirstSlotOf(const MatchSide& side, int player) {
  for (int k = 0; k < 16; ++k)
    if (side.lineup[k].player == player) return k;
  return -1;
}

// The switch-hitter form gives 2; for the other forms the parity decides, so form 3 gives 1 and
// form 4 gives 0.
std::uint8_t BattingSideOf(const PlayerRecord& p) {
  const unsigned form = Player_BattingForm(p);
  return static_cast<std::uint8_t>(form == kSwitchHitterForm ? 2 : form % 2);
}

// Codes the outs beyond full innings: 0 none left over, 1 no out recorded at all, 2 one third, 3
// two thirds. With 7 outs, 7 % 3 + 1 = 2, one third.
std::uint8_t ThirdsCode(std::int32_t outs) {
  if (outs <= 0) return 1;
  if (outs % 3 == 0) return 0;
  return static_cast<std::uint8_t>(outs % 3 + 1);
}

void BuildTeamLines(const MatchContext& m, MatchResultRecord& r, bool secondName) {
  for (int s = 0; s < 2; ++s) {
    ResultTeamLine& t = r.team[s];
    const SchoolRecord& school = *m.side[s].school;
    // The cleared buffer leaves zeros behind the 14 bytes taken from the school record, whichever
    // of the two names is chosen.
    char name[kResultNameBytes] = {};
    std::memcpy(name, secondName ? school.name2 : school.name, kSchoolNameBytes);
    std::memcpy(t.name, name, sizeof t.name);
    // The emblem is three 16-bit values at bytes 52, 54 and 56 of the school record.
    for (int k = 0; k < 3; ++k) t.emblem[k] = Rec_U16(school, static_cast<std::size_t>(52 + 2 * k));
  }
  // The line score: the first side as it stands (255 never reached); the
  // second side's unplayed half is 0 and its hits then stay 0.
  for (int i = 0; i < kResultInnings; ++i) {
    // Innings past the match's line score are treated as not played: the first side's runs read
    // 255 there and the second side's 0.
    const bool kept = i < kLineScoreInnings;
    const std::uint8_t runsFirst = kept ? m.score.lineScore[i][0] : 255;
    const std::uint8_t runsSecond = kept ? m.score.lineScore[i][1] : 255;
    r.team[0].runs[i] = runsFirst;
    r.team[0].hits[i] = kept ? m.score.lineScore[i][2] : 0;
    if (runsSecond == 255) {
      r.team[1].runs[i] = 0;
    } else {
      r.team[1].runs[i] = runsSecond;
      r.team[1].hits[i] = m.score.lineScore[i][3];
    }
  }
  const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
  for (int s = 0; s < 2; ++s) {
    // The totals come from the score's own counters, not from summing the innings, and only their
    // low byte is kept.
    r.team[s].runsTotal = Low(static_cast<unsigned>(runs[s]));
    r.team[s].hitsTotal = Low(m.score.hits[s]);
    r.team[s].errors = m.score.errors[s];
  }
}

// Writes one row per player in a slot's history, by batting order and then by history position.
// Scorecard and batting table use the same row number, so a row describes the same player in both.
void BuildBatting(const MatchContext& m, MatchResultRecord& r) {
  for (int s = 0; s < 2; ++s) {
    const MatchSide& side = m.side[s];
    ResultScorecard& card = r.scorecard[s];
    ResultBattingTable& table = r.batting[s];
    int row = 0;
    for (int order = 0; order < 9; ++order) {
      for (const SlotHistoryEntry& h : side.slotHistory[order]) {
        // Skips unused history entries, and also further players once the table is full.
        if (h.player < 0 || h.player >= TEAM_PLAYERS || row >= kResultBatterRows) continue;
        const int p = h.player;
        const PlayerRecord& rec = side.players[p];
        ResultScoreRow& sr = card.row[row];
        // Clears the preset row, so cells beyond the booked columns and the values of a player
        // without a lineup entry are zero.
        sr = ResultScoreRow{};
        sr.uniformNumber = static_cast<std::uint8_t>(Player_UniformNumber(rec));
        for (int k = 0; k < 3; ++k) sr.positions[k] = h.marks[k];
        Kekka_ResultName(m, s, p, sr.name, kResultNameBytes);
        sr.battingSide = BattingSideOf(rec);
        // The history names players, but the books go by lineup entry. Without an entry the row
        // keeps its name and number with empty cells and zero tallies.
        const int entry = FirstSlotOf(side, p);
        if (entry >= 0) {
          const int columns = std::min<int>(side.scorebook.columns, kResultScoreColumns);
          for (int c = 0; c < columns; ++c) {
            const ScoreCell& cell = side.scorebook.cells[entry][c];
            sr.cells[c] = ResultCell{cell.fielder, cell.code};
          }
        }
        ResultBatterLine& line = table.line[row];
        line = ResultBatterLine{};
        std::memcpy(line.name, sr.name, sizeof line.name);
        if (entry >= 0) {
          const BatterTally& t = side.batters[entry];
          line.atBats = Low(t.atBats);
          line.hits = Low(t.hits);
          line.doubles = Low(t.doubles);
          line.triples = Low(t.triples);
          line.homeRuns = Low(t.homeRuns);
          line.runsBattedIn = Low(t.runsBattedIn);
          line.runs = Low(t.runs);
          line.strikeOuts = Low(t.strikeOuts);
          line.sacrifices = Low(t.sacrifices);
          // Walks and hit batsmen share one byte: 3 and 1 are stored as 4.
          line.walksHitByPitch = Low(Low(t.walks) + Low(t.hitByPitch));
          line.stolenBases = Low(t.stolenBases);
          line.errors = Low(t.errors);
        }
        ++row;
      }
    }
    // Rows from this count on are not cleared and keep what the preset put there.
    card.rows = static_cast<std::uint8_t>(row);
    table.rows = static_cast<std::uint8_t>(row);
    // An inning is one column wide plus its extra columns, so one extra column gives a width of 2.
    for (int i = 0; i < kResultInnings; ++i)
      card.columns[i] =
          static_cast<std::uint8_t>(1 + (i < kLineScoreInnings ? m.screen.extraColumns[s][i] : 0));
  }
}

// Counts entries up to the first one without a player; this relies on the tallies being filled
// from the front.
int PitchersUsed(const MatchSide& side) {
  int n = 0;
  while (n < kPitcherTallyEntries && side.pitchers[n].player != -1) ++n;
  return n;
}

// The match's length from what was played, both sides together: the
// pitches, the plate appearances, the half-innings begun (each with its
// change of sides) and the pitchers who came on in relief.
void BuildDuration(const MatchContext& m, MatchResultRecord& r) {
  long pitches = 0, plateAppearances = 0;
  int relievers = 0;
  for (const MatchSide& side : m.side) {
    const int used = PitchersUsed(side);
    for (int e = 0; e < used; ++e) {
      pitches += std::max(side.pitchers[e].pitches, 0);
      plateAppearances += side.pitchers[e].battersFaced;
    }
    // A side's first pitcher is no reliever: sides using 3 and 1 pitchers make 2 relievers
    // together. The lower bound keeps a side without pitchers from taking one off.
    relievers += std::max(used - 1, 0);
  }
  const int minutes = Kekka_MatchMinutes(pitches, plateAppearances, m.progress.halfInning + 1, relievers);
  // Splits the minutes, so 135 is stored as 2 hours and 15 minutes.
  r.hours = static_cast<std::uint8_t>(std::min(minutes / 60, 255));
  r.minutes = static_cast<std::uint8_t>(minutes % 60);
}

void BuildPitching(const MatchContext& m, MatchResultRecord& r, int winner) {
  const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
  for (int s = 0; s < 2; ++s) {
    const MatchSide& side = m.side[s];
    ResultPitchingTable& table = r.pitching[s];
    const int used = PitchersUsed(side);
    std::uint8_t winningRow = kResultNone, losingRow = kResultNone;
    for (int e = 0; e < used; ++e) {
      const PitcherTally& t = side.pitchers[e];
      const int p = static_cast<std::uint8_t>(t.player);
      ResultPitcherLine& line = table.line[e];
      line = ResultPitcherLine{};
      Kekka_ResultName(m, s, p, line.name, kResultNameBytes);
      // Full innings only; the rest goes into `thirds`. With 20 outs the line holds 6 innings and
      // code 3, two thirds.
      line.innings = Low(static_cast<unsigned>(std::max(t.outs, 0) / 3));
      line.battersFaced = Low(t.battersFaced);
      // Pitches stop at 255 instead of wrapping as the neighbouring counts do: 260 is stored as
      // 255.
      line.pitches = static_cast<std::uint8_t>(std::clamp(t.pitches, 0, 255));
      line.hits = Low(static_cast<unsigned>(t.hits));
      line.homeRuns = Low(static_cast<unsigned>(t.homeRuns));
      line.strikeOuts = Low(t.strikeOuts);
      line.walksHitBatsmen = Low(static_cast<unsigned>(t.walks + t.hitBatsmen));
      line.runs = t.runs;
      line.earnedRuns = t.earnedRuns;
      line.thirds = ThirdsCode(t.outs);
      // Player numbers repeat between the teams, so the score must also show this side ahead
      // before a row is marked. In a draw neither table names a winner or loser. If the pitcher
      // has several rows, the last one is taken.
      if (runs[s] > runs[1 - s] && p == winner) winningRow = static_cast<std::uint8_t>(e);
      if (runs[s] < runs[1 - s] && p == m.losingPitcher) losingRow = static_cast<std::uint8_t>(e);
    }
    table.winningRow = winningRow;
    table.losingRow = losingRow;
    table.savingRow = kResultNone;
    table.rows = static_cast<std::uint8_t>(used);
  }
}

// The name of `player` as his side's pitching table holds it (empty when
// he is not in it).
void PitcherName(const MatchContext& m, const MatchResultRecord& r, int side, int player, char* out) {
  std::memset(out, 0, kResultMarkNameBytes);
  const int used = PitchersUsed(m.side[side]);
  for (int e = 0; e < used; ++e) {
    if (static_cast<std::uint8_t>(m.side[side].pitchers[e].player) != player) continue;
    std::memcpy(out, r.pitching[side].line[e].name, kResultNameBytes);
    return;
  }
}

// Puts the winner and the loser in the first two marks and the home run hitters behind them, side
// by side in batting order.
void BuildMarks(const MatchContext& m, MatchResultRecord& r, int winner) {
  int next = 0;
  // With no pitcher of record at all, the home run marks start at index 0 instead of 2.
  if (winner != 255) {
    const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
    r.marks[0] = ResultMark{};
    r.marks[1] = ResultMark{};
    r.marks[0].kind = kResultMarkWinner;
    r.marks[1].kind = kResultMarkLoser;
    // In a draw the two pitcher marks keep their kinds and their places but carry empty names.
    if (runs[0] != runs[1]) {
      const int ahead = runs[0] > runs[1] ? kSideFirst : kSideSecond;
      PitcherName(m, r, ahead, winner, r.marks[0].name);
      PitcherName(m, r, 1 - ahead, m.losingPitcher, r.marks[1].name);
    }
    next = 2;
  }
  for (int s = 0; s < 2; ++s) {
    const MatchSide& side = m.side[s];
    for (int order = 0; order < 9; ++order) {
      for (const SlotHistoryEntry& h : side.slotHistory[order]) {
        if (h.player < 0 || h.player >= TEAM_PLAYERS) continue;
        const int entry = FirstSlotOf(side, h.player);
        // A hitter gets one mark per history entry however many home runs he hit; the number is
        // not stored in the mark.
        if (entry < 0 || Low(side.batters[entry].homeRuns) == 0) continue;
        // The list holds 20 marks; further hitters find no room.
        if (next >= kResultMarks) return;
        ResultMark& mark = r.marks[next++];
        mark = ResultMark{};
        mark.kind = kResultMarkHomeRun;
        Kekka_ResultName(m, s, h.player, mark.name, kResultNameBytes);
      }
    }
  }
}

MatchOutcome BuildOutcome(const MatchContext& m) {
  MatchOutcome o;
  // The outcome is told from the user's side, which is index 1 when he bats second.
  const int user = m.setup.userBatsSecond != 0 ? kSideSecond : kSideFirst;
  const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
  o.opponentRuns = Low(static_cast<unsigned>(runs[1 - user]));
  o.userRuns = Low(static_cast<unsigned>(runs[user]));
  o.userErrors = m.score.errors[user];
  // 2 is a win for the user, 1 a draw and 0 a loss.
  o.result = runs[user] > runs[1 - user] ? 2 : runs[user] == runs[1 - user] ? 1 : 0;
  for (int k = 0; k < 16; ++k) {
    const MatchLineupEntry& e = m.side[user].lineup[k];
    // An entry without a player reports 0, as one on the bench.
    if (e.player == kEmptyPlayer || e.player >= TEAM_PLAYERS) continue;
    // During a match this roster byte holds the game status, so the value 2 means the player is
    // still on the bench and reports 0.
    o.appeared[k] = m.side[user].players[e.player].prefecture == kOnTheBench ? 0 : 1;
  }
  return o;
}

}  // namespace

// Gives the family name, with the start of the given name in brackets when a teammate shares it.
// An invalid player or a side without a roster leaves the field empty.
void Kekka_ResultName(const MatchContext& m, int side, int player, char* out, int size) {
  std::memset(out, 0, static_cast<std::size_t>(size));
  if (player < 0 || player >= TEAM_PLAYERS || m.side[side].players == nullptr) return;
  const PlayerRecord& p = m.side[side].players[player];
  std::string name = FamilyName(p);
  const int count = PlayerCount(m, side);
  bool shared = false;
  for (int i = 0; i < count && !shared; ++i)
    if (i != player && FamilyName(m.side[side].players[i]) == name) shared = true;
  if (shared) {
    // Two bytes are one full-width character in the Shift-JIS text of the records.
    const unsigned char* given = Rec_Span(p, kGivenNameOffset, 2);
    name += '(';
    name.append(reinterpret_cast<const char*>(given), 2);
    name += ')';
  }
  // The longest form is 8 + 1 + 2 + 1 = 12 bytes; a smaller field cuts it, leaving room for the
  // terminator.
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(std::min(size - 1, 12)));
  std::memcpy(out, name.data(), n);
}

void Kekka_ResetResultRecord(MatchResultRecord& r) {
  r = MatchResultRecord{};
  // This title stays in the record when the match kind has none of its own.
  CopyText(r.title, kResultTitleBytes, "全国高校野球選手権(地方大会)"_sj);
  for (int s = 0; s < 2; ++s) {
    ResultScorecard& card = r.scorecard[s];
    for (std::uint8_t& c : card.columns) c = 1;
    // Numbers the empty scorecard rows from 1, so a blank card still shows uniform numbers.
    for (int k = 0; k < kResultBatterRows; ++k) card.row[k].uniformNumber = static_cast<std::uint8_t>(k + 1);
  }
}

MatchOutcome Kekka_BuildResultRecord(const MatchContext& m, MatchResultRecord& r, bool secondSchoolName) {
  // 1. Without a winning pitcher the first pitcher of the side batting
  // first stands in, as in the settlement.
  int winner = m.winningPitcher;
  if (winner == 255 && m.side[kSideFirst].pitchers[0].player != -1)
    winner = static_cast<std::uint8_t>(m.side[kSideFirst].pitchers[0].player);
  // 2. Innings; 3. the title.
  r.innings = static_cast<std::uint8_t>(m.progress.halfInning / 2 + 1);
  if (const char* title = KindTitle(m.setup.kind)) CopyText(r.title, kResultTitleBytes, title);
  // 4. to 8. Names, emblems, line score, totals, the last half.
  BuildTeamLines(m, r, secondSchoolName);
  // Set for either way of ending without the usual last half: won by the second side in its half,
  // or called after a top half.
  r.lastHalf = m.score.endCode != 0 ? 1 : 0;
  // 9. to 11.
  BuildBatting(m, r);
  BuildPitching(m, r, winner);
  BuildMarks(m, r, winner);
  // The headline: a tournament match's place and the match's length; the
  // attendance stays 0.
  r.round = m.setup.round;
  r.gameOfDay = m.setup.gameOfDay;
  BuildDuration(m, r);
  // 12. The outcome.
  return BuildOutcome(m);
}

// Estimates the length from fixed seconds per event; a negative count adds nothing.
int Kekka_MatchMinutes(long pitches, long plateAppearances, int halfInnings, int relievers) {
  const long seconds = kSecondsPerPitch * std::max(pitches, 0L) +
                       kSecondsPerPlateAppearance * std::max(plateAppearances, 0L) +
                       kSecondsPerHalfInning * std::max(halfInnings, 0) + kSecondsPerReliever * std::max(relievers, 0);
  // Adding 30 rounds to the nearest minute: 8130 seconds, 135.5 minutes, become 136. The ceiling
  // of 255 hours 59 minutes lets the hours fit the record's byte.
  return static_cast<int>(std::min((seconds + 30) / 60, 255L * 60 + 59));
}
