/*
 * Rates school teams, makes up season figures for tournament entrants and picks the one player the
 * guide features. The school record links the steps: Team_RateStrength writes eight strength
 * levels at +44 to +51, which the comment roll and the made-up season read, so a school has to be
 * rated before either. The season goes into the players' stat block 3, which the rating reads for
 * games played when its flag is not 0. Guide_SurveyEntrants loads the entrants' schools into one
 * shared array, has members selected for each and leaves its pick in the system record as indexes
 * into that array.
 */
#include "data/team_guide.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/lineup.h"
#include "data/school_file.h"
#include "media/grade.h"
#include "media/random.h"
#include "media/util.h"
#include "platform/kernel_objects.h"

namespace {

// Marks a registration slot with nobody in it. The loops also skip values from TEAM_PLAYERS up,
// because the byte is used directly as an index into the players.
constexpr int kEmptySlot = 63;
constexpr int kRegisteredSlots = 16;

// Player values by their record offsets.
int Contact(const PlayerRecord& p) { return Rec_U8(p, 141); }
int Eye(const PlayerRecord& p) { return Rec_U8(p, 144); }
int Byte148(const PlayerRecord& p) { return Rec_U8(p, 148); }
int Power(const PlayerRecord& p) { return Rec_U16(p, 152); }
int Bunting(const PlayerRecord& p) { return Rec_U8(p, 157); }
int Running(const PlayerRecord& p) { return Rec_U8(p, 160); }
int Arm(const PlayerRecord& p) { return Rec_U8(p, 164); }
int Position(const PlayerRecord& p) { return Rec_U8(p, 83) >> 4; }
// Reads the value for the player's own position: position 3 gives +205. The position is a nibble
// and could hold up to 15, so it is capped at 8 to stay within the nine bytes +202 to +210.
int Fielding(const PlayerRecord& p) { return Rec_U8(p, 202 + std::min(Position(p), 8)); }
int Byte224(const PlayerRecord& p) { return Rec_U8(p, 224); }
int Control(const PlayerRecord& p) { return Rec_U8(p, 228); }
int PitchPower(const PlayerRecord& p) { return Rec_U8(p, 231); }
int SpeedCode(const PlayerRecord& p) { return Rec_U8(p, 234); }
int MaxStamina(const PlayerRecord& p) { return Rec_U16(p, 93); }

int Registered(const SchoolRecord& s, int slot) { return Rec_U8(s, 984 + slot); }

auto& Cell(PlayerRecord& p, int block, int cell) { return p.stats[block].cells[cell].count; }
int CellOf(const PlayerRecord& p, int block, int cell) { return p.stats[block].cells[cell].count; }

// Turns a stored level back into a grade. A smaller grade is the stronger one, as the win formula
// in Guide_GenerateEntrantStats shows.
int LevelGrade(const SchoolRecord& s, int offset) { return Gen_GradeOfValue(Rec_U8(s, offset), 3); }

}  // namespace

void Team_RateStrength(SchoolRecord& school, PlayerRecord* players, const DirectorRecord& director, int mode,
                       int flag) {
  // The loop below reads the registration slots, so the selection has to come first.
  if (mode == 0 && flag == 1) Lineup_AutoSelectMembers(players, school, director);
  // In mode 0 the divisor is the 16 slots, not the members found, so empty slots pull the averages
  // down: twelve members at 10 give 120 / 16 = 7.
  const int n = mode == 0 ? kRegisteredSlots : std::min(School_PlayerCount(school), TEAM_PLAYERS);
  const int block = flag == 0 ? 0 : 3;
  int batting = 0, power = 0, running = 0, fielding = 0, bunting = 0, games = 0, pitching = 0, pitchers = 0;
  for (int i = 0; i < n; ++i) {
    int index = i;
    if (mode == 0) {
      index = Registered(school, i);
      if (index == kEmptySlot || index >= TEAM_PLAYERS) continue;
    }
    const PlayerRecord& p = players[index];
    batting += (Contact(p) + Eye(p)) / 2;
    power += Power(p);
    running += Running(p);
    fielding += Fielding(p);
    bunting += Bunting(p);
    games += CellOf(p, block, STAT_GAMES_PLAYED);
    if (Position(p) == 0) {
      pitching += (Control(p) + PitchPower(p) + SpeedCode(p)) / 3;
      ++pitchers;
    }
  }
  // A team without members rates as zeros rather than dividing by nought.
  const int d = std::max(n, 1);
  const int g_batting = Gen_GradeOfValue(batting / d, 1);
  const int g_power = Gen_GradeOfValue(power / d, 1);
  const int g_running = Gen_GradeOfValue(running / d, 1);
  const int g_fielding = Gen_GradeOfValue(fielding / d, 1);
  const int g_bunting = Gen_GradeOfValue(bunting / d, 1);
  const int g_pitching = pitchers > 0 ? Gen_GradeOfValue(pitching / pitchers, 1) : 6;
  // Dividing first cuts the average to whole games: 100 / 16 = 6, and 6 x 8 = 48 is graded.
  const int g_games = Gen_GradeOfValue(games / d * 8, 3);
  const int g_overall = (g_batting + g_power + g_running + g_fielding + g_pitching + g_bunting + g_games) / 7;
  // This order fixes the stored bytes: pitching lands at +48, overall at +49, bunting at +50 and
  // games at +51. Guide_RollSchoolComments reads them by these offsets.
  const int grades[8] = {g_batting, g_power, g_running, g_fielding, g_pitching, g_overall, g_bunting, g_games};
  for (int k = 0; k < 8; ++k) Rec_SetU8(school, 44 + k, static_cast<U8>(TeamGradeLevel(grades[k])));
}

// Chooses a band from the school's strongest level and rolls one number for +1033 and one for
// +1034 inside it. Band k covers kA[k] to kA[k + 1] - 1, so band 2 gives 8-11 from kA and 9-12
// from kB; the eleventh bound closes band 9.
void Guide_RollSchoolComments(SchoolRecord& school) {
  static constexpr int kA[11] = {0, 4, 8, 12, 16, 20, 23, 26, 29, 32, 35};
  static constexpr int kB[11] = {0, 4, 9, 13, 17, 21, 24, 27, 30, 33, 36};
  struct Entry {
    int level, band;
  };
  // The place in this list becomes the band and settles ties, with pitching first and batting
  // second. The games level at +51 takes no part.
  static constexpr int kOffsets[7] = {48, 44, 45, 46, 47, 49, 50};
  Entry e[7];
  for (int i = 0; i < 7; ++i) e[i] = {Rec_U8(school, kOffsets[i]), i};
  for (int i = 1; i < 7; ++i) {  // stable insertion sort, highest first
    const Entry v = e[i];
    int j = i - 1;
    // Strictly less keeps equal levels in list order. With <=, batting would pass an equal
    // pitching level and band 7 could not be reached.
    while (j >= 0 && e[j].level < v.level) {
      e[j + 1] = e[j];
      --j;
    }
    e[j + 1] = v;
  }
  int k = e[0].band;
  const int bat = Rec_U8(school, 44);
  // Bands 7 to 9 stand for shared strengths. Batting level with running and fielding sets 8 first,
  // so the power test below, which needs k == 1, no longer applies even if power is level too.
  if (k == 1 && bat == Rec_U8(school, 46) && bat == Rec_U8(school, 47)) k = 8;
  if (k == 0 && bat == Rec_U8(school, 48)) k = 7;
  if (k == 1 && bat == Rec_U8(school, 45)) k = 9;
  Rec_SetU8(school, 1033, static_cast<U8>(Rand_Range(kA[k], kA[k + 1] - 1)));
  Rec_SetU8(school, 1034, static_cast<U8>(Rand_Range(kB[k], kB[k + 1] - 1)));
}

// Builds a season from the school's levels and each registered player's abilities, then sums it
// into the school's batting and pitching ratios. Cells that no branch assigns keep what block 3
// held before.
void Guide_GenerateEntrantStats(SchoolRecord& school, PlayerRecord* players, int entrant_count) {
  constexpr int B = 3;  // the StatBlock of the made-up season
  int G = 0;
  // Eleven draws of 2-4 give 22-44 games for a field of 32; four draws give 8-16 otherwise.
  const int draws = entrant_count == 32 ? 11 : 4;
  for (int i = 0; i < draws; ++i) G += Rand_Range(2, 4);
  // 56 is 8 x 7, so s / 8 is about 7 less the average grade. The random part is 2, or 3 when 30 is
  // drawn. Eight grades of 2 give s = 40 and 5 + 2 = 7, so 30 games bring 21 wins and 9 losses.
  int s = 56;
  for (int k = 0; k < 8; ++k) s -= LevelGrade(school, 44 + k);
  const int W = G * (s / 8 + Rand_Range(20, 30) / 10) / 10;
  const int L = G - W;
  Rec_SetU16(school, 84, static_cast<U16>(G));
  Rec_SetU16(school, 86, static_cast<U16>(W));
  Rec_SetU16(school, 88, static_cast<U16>(L));

  long long total_hits = 0, total_ab = 0, total_outs = 0, total_er = 0;
  bool shares_given = false;
  for (int j = 0; j < kRegisteredSlots; ++j) {
    const int index = Registered(school, j);
    if (index == kEmptySlot || index >= TEAM_PLAYERS) continue;
    PlayerRecord& p = players[index];
    int g, ab;
    if (j <= 8) {
      g = G - Rand_Range(0, 3);
      ab = 4 * g;
    } else {
      g = Rand_Range(0, G);
      ab = g * Rand_Range(0, 2);
    }
    const int control = Control(p), pp = PitchPower(p), speed = SpeedCode(p);
    if (Position(p) == 0) {
      const int gp = Rand_Range(5, 10) * g / 10;
      ab = 3 * g;
      Cell(p, B, STAT_GAMES_PITCHED) = gp;
      Cell(p, B, STAT_AT_BATS_VS_LEFT) = ab * 3 / 10;
      if (j == 0 || j == 9) {
        if (j == 0) {
          Cell(p, B, STAT_WINS) = G * 6 / 10;
          Cell(p, B, STAT_LOSSES) = L * 6 / 10;
          Cell(p, B, STAT_OUTS_PITCHED) = 21 * gp + Rand_Range(-5, 5);
          Cell(p, B, STAT_HITS_ALLOWED) = gp * (15 - control + Rand_Range(1, 5));
          Cell(p, B, STAT_HOME_RUNS_ALLOWED) = ((16 - pp) / 8) * gp + Rand_Range(0, 2);
        } else {
          Cell(p, B, STAT_WINS) = G * 4 / 10;
          Cell(p, B, STAT_LOSSES) = L * 4 / 10;
          Cell(p, B, STAT_OUTS_PITCHED) = std::max(0, 21 * gp + Rand_Range(-5, 5));
          Cell(p, B, STAT_HITS_ALLOWED) = gp * (15 - control + Rand_Range(1, 5));
          Cell(p, B, STAT_HOME_RUNS_ALLOWED) = ((16 - pp) / 8 + Rand_Range(0, 2)) * gp;
        }
        const int hbp = ((16 - control) / 3) * gp + Rand_Range(0, 3);
        Cell(p, B, STAT_HIT_BATSMEN) = hbp;
        Cell(p, B, STAT_WALKS_HBP_ALLOWED) = hbp + Rand_Range(0, 3);
        Cell(p, B, STAT_STRIKEOUTS_PITCHED) = (pp + speed) * gp / 2 + Rand_Range(0, 3);
        Cell(p, B, STAT_RUNS_ALLOWED) = ((46 - pp - speed - control) * gp / 4) * 6 / 10 + Rand_Range(0, 3);
      } else {
        if (!shares_given) {
          shares_given = true;
          Cell(p, B, STAT_WINS) = W - CellOf(players[0], B, STAT_WINS) - CellOf(players[9], B, STAT_WINS);
          Cell(p, B, STAT_LOSSES) = L - CellOf(players[0], B, STAT_LOSSES) - CellOf(players[9], B, STAT_LOSSES);
        }
        Cell(p, B, STAT_OUTS_PITCHED) = gp * Rand_Range(2, 9);
        Cell(p, B, STAT_HITS_ALLOWED) = gp * (15 - control + Rand_Range(1, 5)) / 7;
        Cell(p, B, STAT_HOME_RUNS_ALLOWED) = gp * ((16 - pp) / 8 + Rand_Range(0, 2)) / 7;
        const int hbp = gp * ((16 - control) / 3 + Rand_Range(0, 3)) / 7;
        Cell(p, B, STAT_HIT_BATSMEN) = hbp;
        Cell(p, B, STAT_WALKS_HBP_ALLOWED) = hbp + Rand_Range(0, 2);
        Cell(p, B, STAT_STRIKEOUTS_PITCHED) = ((pp + speed) * gp / 2 + Rand_Range(0, 3)) / 7;
        Cell(p, B, STAT_RUNS_ALLOWED) = (((46 - pp - speed - control) * gp / 2) * 6 / 10 + Rand_Range(0, 3)) / 7;
      }
      // Stamina 400 with a roll of 0 gives 40 - 10 = 30 per cent of the games pitched. Low stamina
      // can make this negative, hence the floor.
      const int complete = std::max(0, (MaxStamina(p) / 10 + Rand_Range(-10, 10) - 10) * gp / 100);
      Cell(p, B, STAT_COMPLETE_GAMES) = complete;
      Cell(p, B, STAT_SHUTOUTS) = (control + pp + speed + Rand_Range(-10, 10)) * complete / 100;
      const int outs = CellOf(p, B, STAT_OUTS_PITCHED);
      const int er = std::max(outs > 0 ? 1 : 0, CellOf(p, B, STAT_RUNS_ALLOWED) - Rand_Range(0, gp));
      Cell(p, B, STAT_EARNED_RUNS) = er;
      total_outs += outs;
      total_er += er;
    }
    Cell(p, B, STAT_GAMES_PLAYED) = g;
    Cell(p, B, STAT_AT_BATS) = ab;

    const int contact = Contact(p), eye = Eye(p), power = Power(p), running = Running(p);
    const int vs_left = ab * 3 / 10;
    Cell(p, B, STAT_AT_BATS_VS_LEFT) = vs_left;
    // The sum works as a percentage of at-bats: four abilities of 10 and a roll of 0 give 10 + 10
    // + 5 + 5 = 30, so 30 hits in 100 at-bats.
    const int hits = (contact + eye + power / 2 + running / 2 + Rand_Range(-5, 5)) * ab / 100;
    Cell(p, B, STAT_HITS) = hits;
    if (hits != 0) {
      Cell(p, B, STAT_HITS_VS_LEFT) = (contact + 2 * Byte148(p) + Rand_Range(-1, 5)) * vs_left / 100;
      // A sum of 36 with a roll of 6 gives d = 6, so 30 hits yield 5 doubles, give or take 2. A
      // sum below the roll makes d zero, which the next line must not divide by.
      const int d = (contact + eye + power) / Rand_Range(5, 10);
      const int doubles = d != 0 ? hits / d + Rand_Range(-2, 2) : 0;
      const int homers = (hits + doubles) * (contact + power + Rand_Range(-5, 5)) / 100;
      int triples = (contact + power + running + Rand_Range(-45, 5)) / 10;
      // Singles are the remainder, so triples are cut to leave one: with 30 hits, 5 doubles and 20
      // home runs, 7 triples become 4.
      if (triples > hits - doubles - homers) triples = hits - doubles - homers - 1;
      Cell(p, B, STAT_DOUBLES) = doubles;
      Cell(p, B, STAT_HOME_RUNS) = homers;
      Cell(p, B, STAT_TRIPLES) = triples;
      Cell(p, B, STAT_SINGLES) = hits - doubles - triples - homers;
      int rbi = 0, runs = 0;
      if (doubles != 0) {
        rbi = doubles / 2 + triples + homers + Rand_Range(-5, 5);
        runs = rbi + Rand_Range(-(rbi / 2), rbi / 2);
      }
      Cell(p, B, STAT_RUNS_BATTED_IN) = std::max(0, rbi);
      Cell(p, B, STAT_RUNS) = std::max(0, runs);
      // The quotient first: every out is a strike-out for eye 0, none above.
      Cell(p, B, STAT_STRIKEOUTS) = (ab - hits) * ((100 - 6 * eye) / 100);
      Cell(p, B, STAT_STOLEN_BASES) = std::max(0, hits * running * 4 / 100);
    }
    if (Bunting(p) < contact || Bunting(p) < eye || Bunting(p) < power) {
      // Shifting a roll and cutting it at 0 makes a rare event: here a 20 out of 0-20 gives one
      // bunt and other rolls none. Sacrifice flies, intentional walks and hit-by-pitch below work
      // the same way.
      Cell(p, B, STAT_SACRIFICE_BUNTS) = std::max(0, Rand_Range(0, 20) - 19);
    } else {
      Cell(p, B, STAT_SACRIFICE_BUNTS) = Rand_Range(5, 8) * g / 10;
    }
    Cell(p, B, STAT_SACRIFICE_FLIES) = std::max(0, Rand_Range(0, 20) - 15);
    Cell(p, B, STAT_WALKS) = (eye / 10) * g;
    Cell(p, B, STAT_INTENTIONAL_WALKS) = std::max(0, Rand_Range(0, 30) - 28);
    Cell(p, B, STAT_HIT_BY_PITCH) = std::max(0, Rand_Range(0, 20) - 18);
    const int f = Fielding(p) + Byte224(p);
    if (f != 30) Cell(p, B, STAT_ERRORS) = std::max(0, (g / (30 - f)) * 100);
    int risp = Rand_Range(15, 25) * g / 10;
    if (risp > ab) risp = ab / 2;
    Cell(p, B, STAT_AT_BATS_RISP) = risp;
    Cell(p, B, STAT_HITS_RISP) = (contact + eye + power / 2 + running / 2 + Rand_Range(-5, 5)) * risp / 100;
    total_ab += ab;
    total_hits += hits;
  }
  if (!shares_given) {
    const int index = Registered(school, 9);
    if (index != kEmptySlot && index < TEAM_PLAYERS) {
      PlayerRecord& p = players[index];
      Cell(p, B, STAT_WINS) += W - CellOf(players[0], B, STAT_WINS) - CellOf(players[9], B, STAT_WINS);
      Cell(p, B, STAT_LOSSES) += L - CellOf(players[0], B, STAT_LOSSES) - CellOf(players[9], B, STAT_LOSSES);
    }
  }
  // Negative sums are raised to 0 first, as the conversion would wrap them into huge unsigned
  // numbers.
  auto u32 = [](long long v) { return static_cast<std::uint32_t>(std::max(0LL, v)); };
  Rec_SetI32(school, 124, Calc_Ratio(u32(total_hits), u32(total_ab), 3, 1));
  // Nine innings are 27 outs: 20 earned runs over 180 outs make 540 / 180 = 3. The cap applies
  // before the value is narrowed to 16 bits.
  Rec_SetU16(school, 141, static_cast<U16>(std::min(9999, Calc_Ratio(u32(total_er * 27), u32(total_outs), 2, 1))));
}

// Third-years stand at the front of the roster, so the others move down by their number: with 10
// of 25 leaving, players 10-24 become 0-14 and places 15-24 stay zeroed. The registration slots
// are not renumbered here and still hold the old indexes afterwards.
void Team_RemoveGraduatingYear(SchoolRecord& school, PlayerRecord* players) {
  const int third = school.third_years;
  if (third == 0) return;
  const int total = std::min(School_PlayerCount(school), TEAM_PLAYERS);
  const int keep = std::min<int>(school.first_years + school.second_years, TEAM_PLAYERS - third);
  // The copy is needed because the range is zeroed before it is refilled, which also clears the
  // freed places at the end.
  std::vector<PlayerRecord> aside(players, players + total);
  std::memset(players, 0, sizeof(PlayerRecord) * static_cast<std::size_t>(total));
  for (int i = 0; i < keep && third + i < total; ++i) {
    players[i] = aside[static_cast<std::size_t>(third + i)];
    players[i].index = static_cast<U8>(i);
  }
  school.third_years = 0;
}

std::array<MatchTeamSlot, GUIDE_ENTRANTS>& Guide_Entrants() {
  using Entrants = std::array<MatchTeamSlot, GUIDE_ENTRANTS>;
  // Allocated on the first call and then kept, so callers share one array and a later survey
  // overwrites it in place.
  static Entrants& entrants = *static_cast<Entrants*>(platform::Memory_AllocLastingZeroed(sizeof(Entrants)));
  return entrants;
}

int Guide_SurveyEntrants() {
  GameState& game = Game_State();
  const int n = DateWord_Month(game.system.date) == 10 ? 32 : 49;
  struct Best {
    int sum, entrant, player;
  };
  // The starting sums are the minimum for each category: contact plus eye of 25 is refused, 26 is
  // taken. Player -1 marks a category without a holder.
  Best best[5] = {{26, -1, -1}, {26, -1, -1}, {26, -1, -1}, {14, -1, -1}, {39, -1, -1}};
  auto consider = [&](int k, int s, int entrant, int player) {
    Best& b = best[k];
    if (s < b.sum) return;
    // A tie with an earlier player is settled by a coin toss; reaching the bare minimum first is
    // accepted outright.
    if (s == b.sum && b.player >= 0 && Rand_Range(0, 1) == 1) return;
    b = {s, entrant, player};
  };
  auto& entrants = Guide_Entrants();
  for (int i = 0; i < n; ++i) {
    MatchTeamSlot& e = entrants[static_cast<std::size_t>(i)];
    // An entry that names no school file offers no one (its slot would
    // otherwise keep an earlier survey's school).
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    char name[16];
    if (Save_MakeSchoolFileName(name, sizeof name, game.taikai.prefecture[i],
                                static_cast<std::int16_t>(game.taikai.school[i])) != 0) {
      continue;
    }
    Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &e.school, &e.director, e.managers.data(),
                        e.team.data());
    Lineup_AutoSelectMembers(e.team.data(), e.school, e.director);
    for (int slot = 0; slot < kRegisteredSlots; ++slot) {
      const int index = Registered(e.school, slot);
      if (index == kEmptySlot || index >= TEAM_PLAYERS) continue;
      const PlayerRecord& p = e.team[static_cast<std::size_t>(index)];
      consider(0, Contact(p) + Eye(p), i, index);
      consider(1, Power(p) + Contact(p), i, index);
      consider(2, Control(p) + SpeedCode(p), i, index);
      consider(3, Running(p), i, index);
      consider(4, Byte224(p) + Arm(p) + Fielding(p), i, index);
    }
  }
  bool any = false;
  for (const Best& b : best) any = any || b.player >= 0;
  SystemRecord& sys = game.system;
  if (!any) {
    // No featured player: the guide shows no photo, player, phrase or goal.
    Rec_SetU8(sys, 0x5c, 255);
    // The fields from 0x5d on keep their earlier values, so a reader has to look at 0x5c first.
    return -1;
  }
  int k;
  // The loop can end because a category with a player is known to exist; redrawing gives the
  // filled categories equal chances.
  do {
    k = Rand_Range(0, 4);
  } while (best[k].player < 0);
  static constexpr int kScreenCategory[5] = {0, 0, 1, 3, 2};
  Rec_SetU8(sys, 0x5c, entrants[static_cast<std::size_t>(best[k].entrant)].school.prefecture);
  Rec_SetU16(sys, 0x5d, static_cast<U16>(best[k].entrant));
  Rec_SetU8(sys, 0x5f, static_cast<U8>(best[k].player));
  Rec_SetI32(sys, 0x64, kScreenCategory[k]);
  // Each category has twelve consecutive numbers, counted by k and not by the screen category: k =
  // 3 gives 36-47.
  Rec_SetI32(sys, 0x68, Rand_Range(0, 11) + 12 * k);
  Rec_SetI32(sys, 0x6c, Rand_Range(0, 19));
  return 0;
}
