// Tournament days: which bracket matches are due, the own school's match
// handed to the match screen, every other match simulated from the two
// schools' team grades.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/gen_staff.h"
#include "data/lineup.h"
#include "data/match_teams.h"
#include "data/school_file.h"
#include "media/random.h"
#include "media/team_chart.h"
#include "season/tournament/tournament.h"

SimulatedScoreT SimulatedScore = {0, 0};

namespace {

TnmtRefreshHook& RefreshHook() {
  static TnmtRefreshHook hook = nullptr;
  return hook;
}

constexpr int kDaysOfSchoolMonth[12] = {30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};

int DayIndex(const SystemRecord& system) {
  const DateWord date = system.date;
  const int month = static_cast<int>(DateWord_Month(date));  // 0 = January
  const int school_month = month >= 3 ? month - 3 : month + 9;
  int index = Game_State().schedule.first_day_offset;
  for (int m = 0; m < school_month; ++m) index += kDaysOfSchoolMonth[m];
  return index + static_cast<int>(DateWord_Day(date));
}

int CodeAt(int index) {
  if (index < 0 || index >= 380) return 0;
  return Game_State().schedule.codes[index];
}

bool TournamentMode() { return (Game_State().system.mode_flags & 0x03) == 3; }

// The school's file name; empty (no file) for numbers outside the tables.
char* SchoolFileName(char (&name)[16], int prefecture, int school) {
  if (Save_MakeSchoolFileName(name, sizeof name, prefecture, school) != 0) name[0] = '\0';
  return name;
}

bool ReadSlot(int side, int folder, const char* name) {
  MatchTeamSlot& slot = MatchTeam_Slot(side);
  MatchTeam_Clear(side);
  if (!name[0]) return false;
  return Save_ReadSchoolFile(folder, name, nullptr, nullptr, &slot.school, &slot.director, slot.managers.data(),
                             slot.team.data()) == 0;
}

const SchoolRecord* MatchesMasterSchool(int prefecture, int school) {
  if (prefecture < 0 || prefecture >= PREFECTURES || school < 0 || school >= SCHOOLS_PER_PREFECTURE) return nullptr;
  return &Game_State().school_db[prefecture][school];
}

// An opponent without a school file is made whole in memory from its
// master record, so the match never meets an empty team.
void RebuildOpponent(int side, int prefecture, int school) {
  MatchTeamSlot& slot = MatchTeam_Slot(side);
  MatchTeam_Clear(side);
  if (const SchoolRecord* master = MatchesMasterSchool(prefecture, school)) slot.school = *master;
  Gen_GenerateSchool(slot.school, slot.director, slot.managers.data(), slot.team.data());
}

void LoadOpponent(int side, const TournamentTeam& team) {
  char name[16];
  if (!ReadSlot(side, DATA_FOLDER_GAME, SchoolFileName(name, team.prefecture, team.school)) ||
      School_PlayerCount(MatchTeam_Slot(side).school) == 0) {
    RebuildOpponent(side, team.prefecture, team.school);
  }
  MatchTeamSlot& slot = MatchTeam_Slot(side);
  Lineup_AutoSelectMembers(slot.team.data(), slot.school, slot.director);
  Lineup_AutoOrder(slot.team.data(), slot.school, slot.director);
}

// Whether a school's registration fields a side: each of the nine
// positions held by a registered member who is one of its players, and the
// nine batting places given.
bool FieldsASide(const SchoolRecord& s) {
  const int players = std::min(School_PlayerCount(s), TEAM_PLAYERS);
  unsigned positions = 0, places = 0;
  for (int k = 0; k < REGISTERED_SLOTS; ++k) {
    const int p = School_RegisteredPlayer(s, k);
    if (p < 0 || p >= players) continue;
    if (s.registered_position[k] <= 8) positions |= 1u << s.registered_position[k];
    if (s.batting_place[k] <= 8) places |= 1u << s.batting_place[k];
  }
  return positions == 0x1FFu && places == 0x1FFu;
}

// A tournament file plays with the members and the order its school
// registered; a file whose registration fields no side (none was ever
// chosen) gets them chosen as every other opponent's are.
void LoadTModeEntry(int side, const TournamentTeam& team) {
  const int entry = team.school;
  if (entry < 0 || entry >= TMODE_ENTRIES) {
    MatchTeam_Clear(side);
    return;
  }
  char path[TMODE_PATH_BYTES + 1] = {};
  std::memcpy(path, Game_State().tmode.paths[entry], TMODE_PATH_BYTES);
  if (!ReadSlot(side, DATA_FOLDER_FULL_PATH, path)) return;
  MatchTeamSlot& slot = MatchTeam_Slot(side);
  if (FieldsASide(slot.school)) return;
  Lineup_AutoSelectMembers(slot.team.data(), slot.school, slot.director);
  Lineup_AutoOrder(slot.team.data(), slot.school, slot.director);
}

// The teams of a match node's two children, or null.
const TournamentTeam* ChildTeam(const BracketNode& child) {
  const int t = Tnmt_FindTeam(Tnmt_TeamCount(), child.school, child.prefecture);
  return t < 0 ? nullptr : &Tnmt_Teams()[t];
}

bool IsOwn(const BracketNode& child) {
  const SchoolRecord& own = Game_State().school;
  return child.school == own.school && child.prefecture == own.prefecture;
}

void MoveWinnerUp(BracketNode& node) {
  BracketNode* nodes = Tnmt_Nodes();
  const BracketNode& left = nodes[node.left];
  const BracketNode& right = nodes[node.right];
  const int n = Tnmt_TeamCount();
  const int lt = Tnmt_FindTeam(n, left.school, left.prefecture);
  const int rt = Tnmt_FindTeam(n, right.school, right.prefecture);
  const bool left_won = node.result == 0;
  TournamentTeam* teams = Tnmt_Teams();
  if (lt >= 0) teams[lt].outcome = left_won ? 1 : 0;
  if (rt >= 0) teams[rt].outcome = left_won ? 0 : 1;
  const BracketNode& winner = left_won ? left : right;
  node.prefecture = winner.prefecture;
  node.school = winner.school;
}

int MatchesGrade(const SchoolRecord& s, int offset) { return Abil_Grade(Rec_U8(s, offset)); }

constexpr int kBatting = 44, kPower = 45, kRunning = 46, kFielding = 47, kPitching = 48, kOverall = 49, kBunt = 50;

bool MatchDue(const BracketNode& node, int depth, int round) {
  return node.result == -1 && node.complete == 1 && node.left >= 0 && depth - node.depth == round;
}

// The place of the match at node `index`, due in `round`: one more than the
// matches of its round already decided, since the day's matches are played
// in the bracket's order and those before it went first.
TournamentGamePlace PlaceOf(int index, int round) {
  const BracketNode* nodes = Tnmt_Nodes();
  int decided = 0;
  for (int i = 0; i < Tnmt_NodeCount(); ++i) {
    const BracketNode& n = nodes[i];
    if (i != index && n.depth == nodes[index].depth && n.left >= 0 && n.result != -1) ++decided;
  }
  TournamentGamePlace place;
  place.round = static_cast<std::uint8_t>(std::clamp(round, 0, 255));
  place.gameOfDay = static_cast<std::uint8_t>(std::clamp(decided + 1, 0, 255));
  return place;
}

}  // namespace

TnmtRefreshHook Tnmt_SetRefreshHook(TnmtRefreshHook hook) {
  const TnmtRefreshHook old = RefreshHook();
  RefreshHook() = hook;
  return old;
}

void Tnmt_RefreshTable() {
  if (RefreshHook()) RefreshHook()();
}

int Tnmt_TodayCode(const SystemRecord& system) { return CodeAt(DayIndex(system)) % 100; }

int Tnmt_TomorrowCode(const SystemRecord& system, int fold) {
  int code = CodeAt(DayIndex(system) + 1);
  if (fold) {
    if (code >= 100) {
      code %= 100;
    } else if (code >= 15) {
      code -= 14;
    }
  }
  return code;
}

int Tnmt_RoundLimit() {
  const TournamentInfo& info = Game_State().tournament_info;
  return info.depth - info.rounds_left + 2;
}

int Tnmt_PrepareOwnMatch(int index) {
  if (index < 0 || index >= Tnmt_NodeCount()) return 0;
  const BracketNode& node = Tnmt_Nodes()[index];
  if (node.left < 0 || node.right < 0) return 0;
  const BracketNode& left = Tnmt_Nodes()[node.left];
  const BracketNode& right = Tnmt_Nodes()[node.right];
  const TournamentTeam* lt = ChildTeam(left);
  const TournamentTeam* rt = ChildTeam(right);
  if (TournamentMode()) {
    if (rt) LoadTModeEntry(MATCH_SLOT_B, *rt);
    if (lt) LoadTModeEntry(MATCH_SLOT_A, *lt);
    PracticeOpponentSide = 2;
    return 2;
  }
  if (IsOwn(left) && rt) {
    LoadOpponent(MATCH_SLOT_B, *rt);
    PracticeOpponentSide = 1;
    return 1;
  }
  if (IsOwn(right) && lt) {
    LoadOpponent(MATCH_SLOT_A, *lt);
    PracticeOpponentSide = 2;
    return 2;
  }
  return 0;
}

namespace {

// The match at node `index`, scored from the two schools' records. With
// `only_schools` the slots hold nothing but a school record (the match
// simulated before this one, from the master data, left them so and
// nothing has loaded a team since): only that record is replaced, where
// otherwise the whole slot is emptied first; both give the same slots.
void SimulateMatch(int index, int use_master_data, bool only_schools) {
  const BracketNode& node = Tnmt_Nodes()[index];
  const BracketNode* children[2] = {&Tnmt_Nodes()[node.left], &Tnmt_Nodes()[node.right]};
  for (int side = 0; side < 2; ++side) {
    const BracketNode& c = *children[side];
    bool read = false;
    if (!use_master_data) {
      char name[16];
      read = ReadSlot(side, DATA_FOLDER_GAME, SchoolFileName(name, c.prefecture, c.school));
    }
    if (!read) {
      const SchoolRecord* master = MatchesMasterSchool(c.prefecture, c.school);
      if (only_schools) {
        MatchTeam_Slot(side).school = master ? *master : SchoolRecord{};
      } else {
        MatchTeam_Clear(side);
        if (master) MatchTeam_Slot(side).school = *master;
      }
    }
  }
  const SchoolRecord& l = MatchTeam_Slot(MATCH_SLOT_A).school;
  const SchoolRecord& r = MatchTeam_Slot(MATCH_SLOT_B).school;

  auto offence1 = [](const SchoolRecord& s) {
    return std::min(15, MatchesGrade(s, kBatting) + MatchesGrade(s, kPower) + MatchesGrade(s, kBunt) / 2 +
                            MatchesGrade(s, kRunning) / 2 + Rand_Range(0, 4));
  };
  auto defence1 = [](const SchoolRecord& s) {
    return std::min(15, MatchesGrade(s, kFielding) + 2 * MatchesGrade(s, kPitching) + Rand_Range(0, 4));
  };
  auto offence2 = [](const SchoolRecord& s) {
    int v = MatchesGrade(s, kBatting) + MatchesGrade(s, kPower) + MatchesGrade(s, kBunt) + Rand_Range(0, 7);
    if (Rand_Range(0, 100) == 1) v += 10;
    return std::min(15, v);
  };
  auto defence2 = [](const SchoolRecord& s) {
    return std::min(
        15, MatchesGrade(s, kPitching) + MatchesGrade(s, kFielding) + MatchesGrade(s, kOverall) + Rand_Range(0, 7));
  };

  const int lo1 = offence1(l);
  const int ld1 = defence1(l);
  const int ro1 = offence1(r);
  const int rd1 = defence1(r);
  int left_runs = std::max(0, lo1 - rd1);
  int right_runs = std::max(0, ro1 - ld1);

  const int lo2 = offence2(l);
  const int ld2 = defence2(l);
  const int ro2 = offence2(r);
  const int rd2 = defence2(r);
  const int left_extra = std::max(0, lo2 - rd2);
  const int right_extra = std::max(0, ro2 - ld2);

  if (std::abs(left_runs - right_runs) < 10) {
    left_runs += left_extra;
    right_runs += right_extra;
  } else if (left_runs > right_runs) {
    left_runs -= Rand_Range(1, 5);
  } else {
    right_runs -= Rand_Range(1, 5);
  }
  if (left_runs == right_runs) {
    if (Rand_Range(0, 100) < 50) {
      left_runs += Rand_Range(1, 3);
    } else {
      right_runs += Rand_Range(1, 3);
    }
  }
  SimulatedScore = {left_runs, right_runs};
}

}  // namespace

void Tnmt_SimulateMatch(int index, int use_master_data) { SimulateMatch(index, use_master_data, false); }

int Tnmt_PlayDueMatches(int limit, int simulate_all) {
  const int depth = Game_State().tournament_info.depth;
  // A day of simulated matches empties the slots once: each match after
  // the first replaces only the school records, until a match of the
  // user's school loads a whole team.
  bool only_schools = false;
  for (int round = 1; round < limit; ++round) {
    for (int i = 0; i < Tnmt_NodeCount(); ++i) {
      BracketNode& node = Tnmt_Nodes()[i];
      if (!MatchDue(node, depth, round)) continue;
      const int own = Tnmt_PrepareOwnMatch(i);
      if (own != 0) only_schools = false;
      if (TournamentMode()) {
        Game_State().tournament_info.own_node = i;
        TournamentGame = PlaceOf(i, round);
        return 1;
      }
      if (!simulate_all && own != 0) {
        Game_State().tournament_info.own_node = i;
        TournamentGame = PlaceOf(i, round);
        return own;
      }
      SimulateMatch(i, simulate_all, only_schools);
      only_schools = simulate_all != 0;
      BracketNode& played = Tnmt_Nodes()[i];
      played.result = SimulatedScore.right <= SimulatedScore.left ? 0 : 1;
      played.left_runs = SimulatedScore.left;
      played.right_runs = SimulatedScore.right;
      MoveWinnerUp(played);
      if (!simulate_all) Tnmt_RefreshTable();
    }
  }
  return 0;
}

int Tnmt_HasDueMatch(int limit) {
  const int depth = Game_State().tournament_info.depth;
  for (int round = 1; round < limit; ++round) {
    for (int i = 0; i < Tnmt_NodeCount(); ++i) {
      if (MatchDue(Tnmt_Nodes()[i], depth, round)) return 1;
    }
  }
  return 0;
}

int Tnmt_RecordOwnResult(int /*ignored*/, int runs_left, int runs_right, int how) {
  const int index = Game_State().tournament_info.own_node;
  if (index < 0 || index >= Tnmt_NodeCount()) return 0;
  BracketNode& node = Tnmt_Nodes()[index];
  if (node.left < 0 || node.right < 0) return 0;
  // A node is decided once: a second result is ignored, except the lottery
  // of a match drawn by score (equal runs stored, result pending).
  const bool drawn = node.left_runs >= 0 && node.left_runs == node.right_runs;
  if (how == 0) {
    if (node.result != -1) return 0;
    node.result = runs_right < runs_left ? 0 : 1;
    node.left_runs = runs_left;
    node.right_runs = runs_right;
    if (runs_left == runs_right) return 0;
  } else {
    if (!drawn || node.prefecture != -1) return 0;
    const bool user_first = PracticeOpponentSide == 1;
    if (how == 1) {
      node.result = user_first ? 1 : 0;
    } else {
      node.result = user_first ? 0 : 1;
    }
  }
  MoveWinnerUp(node);
  Tnmt_RefreshTable();
  return 0;
}
