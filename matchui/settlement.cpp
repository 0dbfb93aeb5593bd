// The settlement of a finished match and the post-match growth.
#include "matchui/settlement.h"

#include <algorithm>
#include <cassert>

#include "data/team_totals.h"
#include "match/score/stats.h"
#include "season/training/growth.h"

namespace {

// Turns a finished match into lasting changes to pitching credits, school counters, player growth,
// reputation and the records that outlive the match. Kekka_SettleMatch drives it: results and
// feats are first counted in the match's own copies, the statistics are written into the pre-match
// slots, growth is applied, and the settled slot of the own side replaces the own school's
// records. Each stage reads what an earlier one left, so the order matters. Counters are added to,
// not set, so a second run on the same match would count it twice. An internet match leaves
// halfway, before growth.
constexpr std::uint8_t kPlayedCredited = 0x01;  // the roster copy's +1111: games played credited
constexpr std::size_t kStaminaOffset = 95;
constexpr std::size_t kMentalOffset = 113;
constexpr int kInternet = 7;
constexpr int kTournamentMode = 6;

int R(int lo, int hi) { return Rand_Range(lo, hi); }
// Integer division drops the fraction toward zero: 15 becomes 7 and 1 becomes 0.
int Half(int v) { return v / 2; }

// Counts the entries before the first -1, so the table has to be filled from the front without
// gaps. The bound is tested before the entry is read, which keeps a full table from being read
// past its end.
int PitchersUsed(const MatchSide& side) {
  int n = 0;
  while (n < kPitcherTallyEntries && side.pitchers[n].player != -1) ++n;
  return n;
}

int PlayerCount(const MatchContext& m, int side) { return std::min<int>(m.screen.playerCount[side], TEAM_PLAYERS); }

int UserSide(const MatchContext& m) { return m.setup.userBatsSecond != 0 ? kSideSecond : kSideFirst; }

// The sum is cut back to 16 bits, with no ceiling as in AddDirector: 65535 plus 1 becomes 0.
void AddU16(SchoolRecord& s, std::size_t offset, int n = 1) {
  Rec_SetU16(s, offset, static_cast<U16>(Rec_U16(s, offset) + n));
}
void AddU8(SchoolRecord& s, std::size_t offset) { Rec_SetU8(s, offset, static_cast<U8>(Rec_U8(s, offset) + 1)); }

// Both all-match sets, and the set of the match kind (first offset: games).
void CountGame(SchoolRecord& s, int kind, int field) {
  // Each set is four 16-bit counters in a row: games, wins, losses, draws. `field` picks the last
  // three as 1, 2 or 3, and 0 counts the game alone. A win of kind 1 raises 84 and 86, 92 and 94,
  // then 108 and 110.
  for (std::size_t set : {84u, 92u}) {
    AddU16(s, set);
    if (field != 0) AddU16(s, set + 2u * static_cast<unsigned>(field));
  }
  // Stays -1 for a kind without a set of its own; kind 0 therefore reaches only the two sets
  // above.
  int kindSet = -1;
  if (kind == 1 || kind == 2 || kind == 4) kindSet = 108;
  if (kind == 3 || kind == 5) kindSet = 100;
  if (kindSet >= 0) {
    AddU16(s, static_cast<std::size_t>(kindSet));
    if (field != 0) AddU16(s, static_cast<std::size_t>(kindSet + 2 * field));
  }
}

// The internet set alone.
void CountInternetGame(SchoolRecord& s, int field) {
  // The sets at 84 and 92 are left alone, so internet results stay out of the all-match figures. A
  // draw (field 3) raises 116 and 122.
  AddU16(s, 116);
  if (field != 0) AddU16(s, static_cast<std::size_t>(116 + 2 * field));
}

// The first pitcher of the side batting first stands in as the winning
// pitcher when none was recorded.
void FillWinningPitcher(MatchContext& m) {
  // An unsigned byte can't hold -1, so 255 marks that no winner was recorded, while an empty tally
  // entry is -1. This has to run before the pitchers of record are credited.
  if (m.winningPitcher == 255 && m.side[kSideFirst].pitchers[0].player != -1)
    m.winningPitcher = static_cast<std::uint8_t>(m.side[kSideFirst].pitchers[0].player);
}

void CreditPitchersOfRecord(MatchContext& m) {
  const int first = m.score.runsFirst, second = m.score.runsSecond;
  // The two pitcher numbers are roster indexes within different teams, so the score decides which
  // side's function receives which. Equal runs credit nobody.
  if (second > first) {
    Stat_AddLossesFirst(m, m.losingPitcher);
    Stat_AddWinsSecond(m, m.winningPitcher);
  } else if (second < first) {
    Stat_AddLossesSecond(m, m.losingPitcher);
    Stat_AddWinsFirst(m, m.winningPitcher);
  }
}

// Pitches cost the user's pitchers stamina in their pre-match data.
void PitchingFatigue(MatchContext& m, SettlementPorts& ports) {
  const int user = UserSide(m);
  MatchTeamSlot* slot = ports.preMatch[user];
  if (slot == nullptr) return;
  for (const PitcherTally& t : m.side[user].pitchers) {
    // Empty entries hold -1 and are skipped; the loop covers the whole table rather than stopping
    // at the first gap.
    if (t.player < 0 || t.player >= TEAM_PLAYERS) continue;
    PlayerRecord& p = slot->team[static_cast<std::size_t>(t.player)];
    // The division comes first, so only full groups of four pitches count, at 3 points each: 103
    // pitches give 25 groups and cost 75, while 3 pitches cost nothing.
    const int cost = (std::max(t.pitches, 0) / 4) * 3;
    const int stamina = Rec_U16(p, kStaminaOffset);
    // The comparison keeps the unsigned value from wrapping below zero: stamina 60 with a cost of
    // 75 ends at 0.
    Rec_SetU16(p, kStaminaOffset, static_cast<U16>(stamina <= cost ? 0 : stamina - cost));
  }
}

void PitchingFeats(MatchContext& m, SettlementPorts& ports, const KirokuBooks& books) {
  const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
  const int user = UserSide(m);
  for (int s = 0; s < 2; ++s) {
    const MatchSide& side = m.side[s];
    // A single tally entry means one pitcher worked the whole match, which every feat below
    // requires. It also ensures that p is not the -1 of an empty entry.
    if (PitchersUsed(side) != 1) continue;
    const PitcherTally& t = side.pitchers[0];
    const int p = t.player;
    const bool first = s == kSideFirst;
    (first ? Stat_AddCompleteGamesFirst : Stat_AddCompleteGamesSecond)(m, p);
    // runs[1 - s] is what the opponent scored, so from here on the match was a shutout for this
    // side.
    if (runs[1 - s] != 0) continue;
    (first ? Stat_AddShutoutsFirst : Stat_AddShutoutsSecond)(m, p);
    if (ports.preMatch[s] != nullptr) Train_RaiseAbility(ports.preMatch[s]->team[static_cast<std::size_t>(p)], 11, 1);
    // A called game still earns the complete game and the shutout, but not the two feats below.
    if (m.score.calledGame) continue;
    const PlayerRecord& pitcher = side.players[p];
    // The perfect game is tested first and excludes the other branch, so one match never adds both
    // a perfect game and a no-hitter.
    if (t.runnerAllowed == 0) {
      (first ? Stat_AddPerfectGamesFirst : Stat_AddPerfectGamesSecond)(m, p);
      // Both sides' pitchers get the statistic, but only the user's side is offered to the record
      // books.
      if (s == user)
        for (int category = 0; category < 2; ++category)
          Kiroku_UpdatePitchingFeat(books, pitcher, *side.school, category);
    } else if (m.score.hits[1 - s] == 0) {
      (first ? Stat_AddNoHittersFirst : Stat_AddNoHittersSecond)(m, p);
      if (s == user)
        for (int category = 0; category < 2; ++category) Kiroku_UpdateNoHitter(books, pitcher, *side.school, category);
    }
  }
}

// Reads the counts from the match's player copies, so the wins, losses and feats of this match
// must already be credited when it runs.
void OfferRecordBooks(MatchContext& m, const KirokuBooks& books) {
  const int user = UserSide(m);
  const MatchSide& side = m.side[user];
  for (int i = 0; i < PlayerCount(m, user); ++i)
    for (int which = 0; which < KIROKU_COUNTS; ++which)
      for (int category = 0; category < 3; ++category)
        Kiroku_CheckCount(books, static_cast<KirokuCount>(which), side.players[i], *side.school, category);
}

// The match's statistics from the working copies into the pre-match data
// (every cell but 37 and 38, which nothing writes), then the team totals
// of each side's match copy.
void WriteBack(MatchContext& m, SettlementPorts& ports) {
  for (int s = 0; s < 2; ++s) {
    const MatchSide& side = m.side[s];
    const int count = PlayerCount(m, s);
    // Without a slot only the copying is skipped; the team totals below are still summed.
    if (MatchTeamSlot* slot = ports.preMatch[s]) {
      for (int i = 0; i < count; ++i)
        for (int b = 0; b < 4; ++b)
          for (int c = 0; c < STAT_CELL_COUNT; ++c) {
            if (c == STAT_UNUSED_37 || c == STAT_UNUSED_38) continue;
            // The count is assigned, not added: the match copy's figure replaces the slot's, so
            // copying again would change nothing.
            slot->team[static_cast<std::size_t>(i)].stats[b].cells[c].count = side.players[i].stats[b].cells[c].count;
          }
    }
    // The totals land in the match copy of the school and reach the slot only through
    // KeepSettledSchoolValues.
    Stat_SumTeamTotals(*m.side[s].school, side.players, count, m.setup.kind);
  }
}

// The school values the settlement changes in a side's match copy go into
// its pre-match record, which the own school and the school files take:
// the result counters and team totals (+80..+187), the two school values
// (+43, +51) and the reputation.
void KeepSettledSchoolValues(MatchContext& m, SettlementPorts& ports) {
  for (int s = 0; s < 2; ++s) {
    if (ports.preMatch[s] == nullptr) continue;
    const SchoolRecord& from = *m.side[s].school;
    SchoolRecord& to = ports.preMatch[s]->school;
    // The 108 bytes from 80 end at 187, so all five result sets and the bytes at 80 to 83 travel
    // in one copy.
    std::copy(Rec_Span(from, 80, 108), Rec_Span(from, 80, 108) + 108, Rec_Span(to, 80, 108));
    Rec_SetU8(to, 43, Rec_U8(from, 43));
    Rec_SetU8(to, 51, Rec_U8(from, 51));
    to.reputation = from.reputation;
  }
}

// The performance value of each player of a side in this match (for the
// standout players): four counters of his tally (at-bats, triples, home
// runs, hit by pitch).
void PerformanceValues(const MatchContext& m, int s, int* values) {
  const MatchSide& side = m.side[s];
  for (int i = 0; i < STANDOUT_ROSTER; ++i) {
    values[i] = 0;
    for (int k = 0; k < kBatterTallyEntries; ++k) {
      // lineup and batters run in parallel: entry k of one belongs to entry k of the other. A
      // player found in no lineup entry keeps 0.
      if (side.lineup[k].player != i) continue;
      const BatterTally& t = side.batters[k];
      // Four at-bats with one triple and one home run give 4 + 1 + 1 = 6.
      values[i] = t.atBats + t.triples + t.homeRuns + t.hitByPitch;
      break;
    }
  }
}

int Grade(const SchoolRecord& s) { return School_Grade(s); }

void RaisePlayers(MatchContext& m, SettlementPorts& ports, int own, int outcome, bool upset) {
  // outcome: -1 loss, 0 draw, 1 win.
  MatchTeamSlot* slot = ports.preMatch[own];
  const int kind = m.setup.kind;
  const bool national = kind == 3 || kind == 5;
  const bool ownFirst = own == kSideFirst;
  for (int i = 0; i < PlayerCount(m, own); ++i) {
    const bool played = (m.side[own].players[i].reserved_1111 & kPlayedCredited) != 0;
    // Without a slot the changes go into a throwaway record, so the code below needs no null
    // checks and the random draws are still made.
    PlayerRecord scratch{};
    PlayerRecord& p = slot != nullptr ? slot->team[static_cast<std::size_t>(i)] : scratch;
    // The argument is drawn before the call, so a player who sat out uses up the same draw and
    // only gets half of it.
    auto step = [&](int drawn) { return played ? drawn : Half(drawn); };
    if (outcome < 0) {
      Train_RaiseExperience(p, played ? 2 : 1);
      Train_RaiseAbility(p, GROW_SPIRIT, -step(R(15, 30)));
      // The scaling truncates toward zero for losses too: at a mental value of 120 a drawn -1
      // becomes -8 / 10 = 0, and -5 becomes -4.
      if (played) Train_RaiseAbility(p, GROW_MENTAL_113, Kekka_GrowthStep(p, -R(1, 5)));
      Train_RaiseAbility(p, GROW_STRAIN, -step(R(5, 10)));
      Train_RaiseAbility(p, GROW_MENTAL_112, -R(10, 15));
    } else if (outcome > 0) {
      Train_RaiseExperience(p, upset ? step(R(4, 6)) : step(R(3, 5)));
      Train_RaiseAbility(p, GROW_SPIRIT, upset ? step(R(8, 13)) : step(R(5, 8)));
      if (played) {
        const int grown = upset ? Kekka_GrowthStep(p, R(20, 30)) : Kekka_GrowthStep(p, R(10, 18));
        // The bonus for kinds 3 and 5 is added after the scaling and so is never reduced: at a
        // mental value of 120 a drawn 15 becomes 12, then 17.
        Train_RaiseAbility(p, GROW_MENTAL_113, grown + (national ? 5 : 0));
      }
      Train_RaiseAbility(p, GROW_STRAIN, step(R(4, 6)));
      // The bigger step goes to the side batting first after an upset and
      // to the side batting second after an ordinary win.
      int mental;
      if (upset && ownFirst)
        mental = played ? R(30, 55) : R(10, 15);
      else if (!upset && !ownFirst)
        mental = played ? R(35, 55) : R(10, 15);
      else
        mental = played ? R(10, 15) : R(5, 8);
      Train_RaiseAbility(p, GROW_MENTAL_112, mental);
    } else {
      Train_RaiseExperience(p, step(R(2, 4)));
      if (played) Train_RaiseAbility(p, GROW_MENTAL_113, Kekka_GrowthStep(p, R(5, 10)));
      Train_RaiseAbility(p, GROW_STRAIN, step(R(2, 4)));
      Train_RaiseAbility(p, GROW_MENTAL_112, played ? R(0, 5) : R(0, 3));
    }
  }
}

void AddDirector(DirectorRecord& d, std::size_t offset, int n) {
  // The sum is made in signed int before clamping, so taking 15 from 5 gives 0 rather than a
  // wrapped large value.
  Rec_SetU16(d, offset, static_cast<U16>(std::clamp(static_cast<int>(Rec_U16(d, offset)) + n, 0, 999)));
}

void RaiseDirector(MatchContext& m, SettlementPorts& ports, int own, int outcome, bool upset) {
  DirectorRecord scratch{};
  DirectorRecord& d = ports.preMatch[own] != nullptr ? ports.preMatch[own]->director : scratch;
  (void)m;
  if (outcome < 0) {
    // One draw gives 0 or 5. A side that batted first loses that amount, a side that batted second
    // gains it.
    const int five = 5 * R(0, 1);
    AddDirector(d, 50, own == kSideFirst ? -five : five);
    AddDirector(d, 44, -R(1, 3));
    AddDirector(d, 46, R(1, 2));
    AddDirector(d, 48, -R(1, 3));
  } else if (outcome > 0) {
    // An ordinary win adds 5, 10 or 15; an upset adds 10 to 25 in steps of 5.
    AddDirector(d, 50, 5 * (upset ? R(2, 5) : R(1, 3)));
    // A win raises five neighbouring 16-bit values, at 32, 34, 36, 38 and 40, by one each.
    for (std::size_t f = 32; f <= 40; f += 2) AddDirector(d, f, 1);
    AddDirector(d, 44, upset ? R(25, 35) : 10);
    AddDirector(d, 46, upset ? R(8, 13) : R(5, 8));
    AddDirector(d, 48, upset ? R(30, 50) : R(7, 10));
  } else {
    AddDirector(d, 46, R(2, 5));
    AddDirector(d, 48, R(0, 1));
    AddDirector(d, 44, 1);
  }
}

void AddSchoolByte(SchoolRecord& s, std::size_t offset, int n) {
  // Only the upper end is limited, which suffices because callers here pass positive amounts: 254
  // plus 3 stays at 255.
  Rec_SetU8(s, offset, static_cast<U8>(std::min(Rec_U8(s, offset) + n, 255)));
}

void RaiseSchool(MatchContext& m, int own, int outcome, bool upset) {
  // A draw changes no school value and makes no random draw.
  if (outcome == 0) return;
  SchoolRecord& s = *m.side[own].school;
  const bool ownFirst = own == kSideFirst;
  if (outcome < 0) {
    AddSchoolByte(s, 51, ownFirst ? 1 : 2);
    return;
  }
  AddSchoolByte(s, 51, upset ? (ownFirst ? 2 : 3) : 2);
  AddSchoolByte(s, 43, upset ? R(5, 7) : R(1, 3));
  const int kind = m.setup.kind;
  // This comes on top of the raise above: an ordinary win of kind 1 adds 2 to 6 in all, and an
  // upset of kind 3 adds 8 to 12.
  if (kind == 1 || kind == 2 || kind == 4) AddSchoolByte(s, 43, R(1, 3));
  if (kind == 3 || kind == 5) AddSchoolByte(s, 43, R(3, 5));
}

// Each limit belongs to the level above it: 239 is level 0, 240 is level 1, 600 is level 2 and 900
// is level 3.
int ReputationLevel(int reputation) {
  if (reputation < 240) return 0;
  if (reputation < 600) return 1;
  if (reputation < 900) return 2;
  return 3;
}

void AddReputation(SchoolRecord& s, int n) { s.reputation = static_cast<U16>(std::clamp(s.reputation + n, 0, 999)); }

// The internet match's end: the speed and the play mode as they stood
// before the match, the user's side of the match (the side this copy
// directs) copied into the own school's records, then the save.
void SettleInternetEnd(MatchContext& m, SettlementPorts& ports) {
  SettlementPorts::InternetEnd& end = ports.internet;
  if (end.system != nullptr) {
    end.system->match_speed = end.savedSpeed;
    System_SetPlayMode(*end.system, end.keptPlayMode);
  }
  // The side is taken from the match set-up here, not from ownBatsFirst as in the ordinary
  // settlement.
  if (MatchTeamSlot* slot = ports.preMatch[UserSide(m)]) {
    if (ports.ownSchool != nullptr) *ports.ownSchool = slot->school;
    if (ports.ownDirector != nullptr) *ports.ownDirector = slot->director;
    if (ports.ownManagers != nullptr) *ports.ownManagers = slot->managers;
    if (ports.ownTeam != nullptr) *ports.ownTeam = slot->team;
  }
  // Saving comes last so that the restored settings and the copied records are in place. An empty
  // std::function would throw if called, hence the test.
  if (end.save) end.save();
}

}  // namespace

void Stat_CountTeamResult(MatchContext& m) {
  SchoolRecord& a = *m.side[kSideFirst].school;
  SchoolRecord& b = *m.side[kSideSecond].school;
  const int kind = m.setup.kind;
  const int first = m.score.runsFirst, second = m.score.runsSecond;
  if (first == second) {
    if (kind == kInternet) {
      CountInternetGame(a, 3);
      CountInternetGame(b, 3);
    } else if (kind <= 5) {
      CountGame(a, kind, 3);
      CountGame(b, kind, 3);
    }
    return;
  }
  SchoolRecord& winner = first > second ? a : b;
  SchoolRecord& loser = first > second ? b : a;
  if (kind == kInternet) {
    CountInternetGame(winner, 1);
    CountInternetGame(loser, 2);
    return;
  }
  // Kind 6 ends here uncounted; kind 7 was dealt with above.
  if (kind > 5) return;
  CountGame(winner, kind, 1);
  CountGame(loser, kind, 2);
  // Kinds 3 and 5 also keep byte counters: 80 and 81 for wins, 82 and 83 for losses. Draws
  // returned earlier and never reach them.
  if (kind == 3) {
    AddU8(winner, 80);
    AddU8(loser, 82);
  } else if (kind == 5) {
    AddU8(winner, 81);
    AddU8(loser, 83);
  }
}

int Kekka_GrowthStep(const PlayerRecord& player, int amount) {
  const int mental = Rec_U8(player, kMentalOffset);
  const int a = static_cast<std::int16_t>(amount);
  if (mental < 108) return a;
  // Multiplying before dividing keeps the precision: an amount of 15 becomes 12 here, 7 in the
  // next band and 6 in the last.
  if (mental < 139) return a * 8 / 10;
  if (mental < 169) return a * 5 / 10;
  return a * 4 / 10;
}

void Kekka_LowerReputation(MatchContext& m, int side) {
  const int kind = m.setup.kind;
  if (kind == kTournamentMode || kind == kInternet) return;
  SchoolRecord& s = *m.side[side].school;
  const int level = ReputationLevel(s.reputation);
  // The lowest level has nothing to lose, and no draw is made for it.
  if (level == 0) return;
  int loss = 0;
  // The level is fixed before the loss: a reputation of 650 is level 2 and drops by 5 to 10 in a
  // match of kind 0. As level 1 starts at 240 and no loss exceeds 99, the floor of 0 isn't reached
  // here.
  if (kind == 0) loss = level == 1 ? 1 : level == 2 ? R(5, 10) : R(20, 30);
  if (kind == 1 || kind == 2 || kind == 4) loss = level == 1 ? R(1, 5) : level == 2 ? R(10, 15) : R(25, 40);
  if (kind == 3 || kind == 5) loss = level == 1 ? R(5, 8) : level == 2 ? R(15, 20) : R(50, 99);
  AddReputation(s, -loss);
}

void Kekka_RaiseReputation(MatchContext& m, int side) {
  const int kind = m.setup.kind;
  if (kind == kTournamentMode || kind == kInternet) return;
  SchoolRecord& s = *m.side[side].school;
  const int level = ReputationLevel(s.reputation);
  int gain = 0;
  if (kind == 0) {
    // The tables are indexed by level, and gains shrink as reputation rises. At level 3 the test
    // below skips the draw, so such a win adds nothing.
    static constexpr int kLo[4] = {5, 3, 0, 0}, kHi[4] = {10, 8, 3, 0};
    if (level < 3) gain = R(kLo[level], kHi[level]);
  } else if (kind == 1 || kind == 2 || kind == 4) {
    static constexpr int kLo[4] = {15, 13, 10, 3}, kHi[4] = {20, 18, 15, 10};
    gain = R(kLo[level], kHi[level]);
  } else {
    // Only kinds 3 and 5 get this far in the known range: 6 and 7 returned above, and 0, 1, 2 and
    // 4 have their own branches.
    static constexpr int kLo[4] = {40, 20, 15, 15}, kHi[4] = {45, 30, 20, 20};
    gain = R(kLo[level], kHi[level]);
  }
  AddReputation(s, gain);
}

void Kekka_ApplyPostMatchGrowth(MatchContext& m, SettlementPorts& ports) {
  assert(Match_RandIsCurrent(m));
  // The growing side is the one the calendar recorded, which is read separately from the user's
  // side in the set-up.
  const int own = ports.ownBatsFirst == 1 ? kSideFirst : kSideSecond;
  const int other = 1 - own;
  // 1. Both grades; 2. the case.
  const int ownGrade = Grade(*m.side[own].school);
  // Both grades are taken before anything below changes the school's values, so the upset is
  // judged on the strengths before growth.
  const int otherGrade = Grade(*m.side[other].school);
  const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
  const int outcome = runs[own] > runs[other] ? 1 : runs[own] < runs[other] ? -1 : 0;
  // Equal grades are not an upset, and a loss or draw never is one.
  const bool upset = outcome > 0 && ownGrade < otherGrade;
  // 3. to 6.
  RaisePlayers(m, ports, own, outcome, upset);
  // Players, director, school and reputation draw from the same random source, so changing their
  // order would change which numbers each receives.
  RaiseDirector(m, ports, own, outcome, upset);
  RaiseSchool(m, own, outcome, upset);
  if (outcome < 0) Kekka_LowerReputation(m, own);
  if (outcome > 0) Kekka_RaiseReputation(m, own);
}

void Kekka_SettleMatch(MatchContext& m, SettlementPorts& ports) {
  const int kind = m.setup.kind;
  // A copy, so setting the kind leaves the caller's books as they were.
  KirokuBooks books = ports.books;
  books.kind = kind;
  const bool booksBound = books.books != nullptr && books.system != nullptr && books.ownSchool != nullptr;
  // 1. to 5.
  FillWinningPitcher(m);
  Stat_CountTeamResult(m);
  CreditPitchersOfRecord(m);
  // Kinds 6 and 7 cost the pitchers no stamina.
  if (kind <= 5) PitchingFatigue(m, ports);
  // Feats are credited even when the books aren't bound, so a set holding only the kind is passed
  // in their place.
  KirokuBooks noBooks;
  noBooks.kind = kind;
  PitchingFeats(m, ports, booksBound ? books : noBooks);
  // 6. The record books (practice and tournament-mode matches enter none).
  if (booksBound) OfferRecordBooks(m, books);
  // 7. The statistics written back and the team totals.
  WriteBack(m, ports);
  // 8. An internet match: counted once above, from this copy's own view;
  // the settings back, the own side's records home, the slot saved.
  if (kind == kInternet) {
    // The slot must receive the settled school values first, because the next call copies the
    // slot's school into the own school.
    KeepSettledSchoolValues(m, ports);
    SettleInternetEnd(m, ports);
    return;
  }
  // 9. Growth, the tournament, the own school's records, its grade.
  Kekka_ApplyPostMatchGrowth(m, ports);
  // Growth changed the school's match copy, not the slot. Done any earlier, this copy would miss
  // the new reputation and the values at 43 and 51.
  KeepSettledSchoolValues(m, ports);
  if (ports.tournament && ports.recordOwnResult) ports.recordOwnResult(0, m.score.runsFirst, m.score.runsSecond, 0);
  const int own = ports.ownBatsFirst == 1 ? kSideFirst : kSideSecond;
  if (MatchTeamSlot* slot = ports.preMatch[own]) {
    if (ports.ownSchool != nullptr) *ports.ownSchool = slot->school;
    if (ports.ownDirector != nullptr) *ports.ownDirector = slot->director;
    if (ports.ownManagers != nullptr) *ports.ownManagers = slot->managers;
    if (ports.ownTeam != nullptr) *ports.ownTeam = slot->team;
  }
  // The grade is worked out on the own school after the copy above, which would otherwise
  // overwrite it with the slot's older strength.
  if (ports.ownSchool != nullptr) ports.ownSchool->strength = static_cast<U8>(School_Grade(*ports.ownSchool));
  // 10. The opponent's school file.
  if (kind <= 5) {
    if (MatchTeamSlot* slot = ports.preMatch[1 - own]) {
      // Both values are set before the update call so that the slot it receives already contains
      // them.
      Rec_SetU8(slot->school, 2, 1);
      Rec_SetU16(slot->school, 1037, 0);
      if (ports.updateSchoolFile) ports.updateSchoolFile(*slot);
    }
  }
  // 11. The standout players.
  if (ports.noteStandouts) {
    // The arrays live on this stack frame and StandoutMatch only points at them, so a receiver
    // that wants the values later must copy them during the call.
    int values[2][STANDOUT_ROSTER];
    PerformanceValues(m, kSideFirst, values[0]);
    PerformanceValues(m, kSideSecond, values[1]);
    StandoutMatch s;
    s.kind = kind;
    s.user_side = UserSide(m);
    s.runs[0] = m.score.runsFirst;
    s.runs[1] = m.score.runsSecond;
    for (int k = 0; k < 2; ++k) {
      s.schools[k] = m.side[k].school;
      s.players[k] = m.side[k].players;
      s.values[k] = values[k];
    }
    ports.noteStandouts(s);
  }
}
