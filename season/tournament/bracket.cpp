// Brackets: the tree by halving, the draw, the entrants and the lists that
// carry qualifiers from one tournament to the next.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "season/tournament/tournament.h"

const std::array<std::uint8_t, REGIONS> RegionPrefectureCount = {2, 6, 7, 2, 5, 4, 6, 5, 4, 8};
// Sums to 32, the size of the invitational. InvitationalFirstEntry is its running total: quotas 1,
// 2 and 5 put the first four regions at entries 0, 1, 3 and 8. Change the two together.
const std::array<std::uint8_t, REGIONS> InvitationalQuota = {1, 2, 5, 2, 2, 3, 7, 3, 3, 4};
const std::array<std::uint8_t, REGIONS> InvitationalFirstEntry = {0, 1, 3, 8, 10, 12, 15, 22, 25, 28};
// Maps a prefecture to its slot in the entrant lists; prefecture 13 has slot 15, for example. It
// must stay a permutation of 0 to 48, or two prefectures would write to the same entry.
const std::array<std::uint8_t, 49> NationalSlotOrder = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                        15, 16, 13, 17, 18, 19, 20, 14, 21, 22, 23, 24, 25,
                                                        26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                                        39, 40, 41, 42, 43, 44, 45, 46, 47, 48};

std::uint8_t TnmtLargeBracket = 0;

namespace {

std::array<std::uint8_t, TOURNAMENT_DEFINITION_BYTES>& Definition() {
  static std::array<std::uint8_t, TOURNAMENT_DEFINITION_BYTES> definition{};
  return definition;
}

TournamentInfo& Info() { return Game_State().tournament_info; }

// The team count lives with the tables (restored by every load); the
// definition's word at +3 mirrors it whenever the definition is handed out.
void SetDefinitionTeamCount(int n) { Save_TournamentTables().team_count = static_cast<std::uint16_t>(n); }

// The school's name as the settings ask for it (+13, or +27 with bit 3 of
// the mode byte).
const char* SchoolNameOf(const SchoolRecord& s) {
  return (Game_State().system.mode_flags & 0x08) ? s.name2 : s.name;
}

void CopyNameAndEmblems(TournamentTeam& team, const SchoolRecord& s) {
  std::memcpy(team.name, SchoolNameOf(s), sizeof team.name);
  // Three 16-bit words, at record offsets 52, 54 and 56.
  for (int i = 0; i < 3; ++i) team.emblems[i] = Rec_U16(s, 52 + 2 * i);
}

bool ReadSchoolInto(int folder, const char* name, SchoolRecord& out) {
  std::memset(&out, 0, sizeof out);
  return Save_ReadSchoolFile(folder, name, nullptr, nullptr, &out, nullptr, nullptr, nullptr) == 0;
}

const SchoolRecord* MasterSchool(int prefecture, int school) {
  if (prefecture < 0 || prefecture >= PREFECTURES || school < 0 || school >= SCHOOLS_PER_PREFECTURE) return nullptr;
  return &Game_State().school_db[prefecture][school];
}

void ReportBuildFailure() {
  MessageBoxA(nullptr, "大会データ作成に失敗しました"_sj, "ルーデン２"_sj, MB_OK);
}

// Step 5: names and emblems of the first `count` teams.
void FillNames(int kind, int count, int use_master_data) {
  // The school record of match slot B serves as the work buffer, so building a bracket overwrites
  // whatever team was loaded there.
  SchoolRecord& scratch = MatchTeam_Slot(MATCH_SLOT_B).school;
  TournamentTeam* teams = Tnmt_Teams();
  for (int i = 0; i < count && i < Tnmt_TeamCount(); ++i) {
    TournamentTeam& t = teams[i];
    const SchoolRecord* master = MasterSchool(t.prefecture, t.school);
    bool read = false;
    if (kind == TNMT_KIND_CUSTOM) {
      // In a custom tournament the school number is an index into the list of file paths, not a
      // school of a prefecture.
      const int entry = t.school;
      if (entry >= 0 && entry < TMODE_ENTRIES) {
        // One byte longer than the stored path and zero-filled, so the copy is terminated even
        // when the path fills its field.
        char path[TMODE_PATH_BYTES + 1] = {};
        std::memcpy(path, Game_State().tmode.paths[entry], TMODE_PATH_BYTES);
        read = ReadSchoolInto(DATA_FOLDER_FULL_PATH, path, scratch);
      }
    } else if (kind != TNMT_KIND_QUALIFIER || !use_master_data) {
      char name[16];
      read = Save_MakeSchoolFileName(name, sizeof name, t.prefecture, t.school) == 0 &&
             ReadSchoolInto(DATA_FOLDER_GAME, name, scratch);
    }
    if (!read) {
      if (kind != TNMT_KIND_QUALIFIER) ReportBuildFailure();
      if (master) {
        scratch = *master;
      } else {
        // With neither a file nor a master record the team gets an empty name and zero emblems.
        std::memset(&scratch, 0, sizeof scratch);
      }
    }
    CopyNameAndEmblems(t, scratch);
  }
}

int NamedTeamCount(int kind, int n) {
  if (kind == TNMT_KIND_NATIONAL) return 49;
  if (kind >= TNMT_KIND_REGIONAL0 && kind < TNMT_KIND_REGIONAL0 + REGIONS)
    return 2 * RegionPrefectureCount[kind - TNMT_KIND_REGIONAL0];
  if (kind == TNMT_KIND_INVITATIONAL) return 32;
  return n;
}

// Step 2: the tree by halving, in construction order. Returns the tree
// depth; node_count gets the nodes made.
int BuildByHalving(std::vector<BracketNode>& nodes, int n_teams, int& node_count, int& min_pos, int& max_pos) {
  auto child = [&](int cur, int c, int half, bool left, int& depth) {
    BracketNode& p = nodes[cur];
    BracketNode& k = nodes[c];
    k.entrants = half;
    k.parent = cur;
    k.depth = p.depth + 1;
    // Offsets by the child's own entrant count. With 5 teams the root at 0 has its children at -3
    // and +2.
    k.position = left ? p.position - half : p.position + half;
    if (left) {
      p.left = c;
      min_pos = std::min(min_pos, static_cast<int>(k.position));
    } else {
      p.right = c;
      max_pos = std::max(max_pos, static_cast<int>(k.position));
    }
    p.build_number = cur;
    depth = std::max(depth, static_cast<int>(k.depth));
  };

  BracketNode& root = nodes[0];
  root.entrants = n_teams;
  root.parent = -1;
  root.depth = 0;
  root.position = 0;
  root.final_marker = 0;
  int depth = 0;
  min_pos = max_pos = 0;
  int c = 0;
  // Tells whether the walk has just climbed back to this node. If so, c already names a free node,
  // because leaving an entrant advanced it; if not, c is the current node and must advance first.
  bool returned = false;
  int cur = 0;
  int n = n_teams;
  for (;;) {
    BracketNode& node = nodes[cur];
    if (node.left < 0) {
      if (!returned) ++c;
      const int half = (n % 2 == 0) ? n / 2 : n / 2 + 1;
      node.left_entrants = half;
      node.right_entrants = n / 2;
      child(cur, c, half, true, depth);
      cur = c;
      returned = false;
    } else if (node.right < 0) {
      if (!returned) ++c;
      const int half = n / 2;
      node.right_entrants = half;
      child(cur, c, half, false, depth);
      cur = c;
      returned = false;
    } else {
      node.complete = 1;
      cur = node.parent;
      returned = true;
    }
    // Tested before the step for single entrants below. A right half of one would climb to the
    // root after this test, and the next turn would then follow the root's parent, -1.
    if (cur == 0 && nodes[0].left >= 0 && nodes[0].right >= 0) break;
    n = nodes[cur].entrants;
    // A single entrant is a leaf: it is closed at once, and the walk resumes at its parent with
    // the parent's count.
    if (n < 2) {
      nodes[cur].complete = 1;
      cur = nodes[cur].parent;
      n = nodes[cur].entrants;
      returned = true;
      ++c;
    }
  }
  nodes[0].complete = 1;
  nodes[0].entrants = n;
  nodes[0].parent = -1;
  node_count = c;
  return depth;
}

}  // namespace

std::uint8_t* TournamentDefinition() {
  const std::uint16_t v = Save_TournamentTables().team_count;
  // Copied bytewise because offset 3 is not aligned for a 16-bit word.
  std::memcpy(Definition().data() + 3, &v, sizeof v);
  return Definition().data();
}

int Tnmt_DefinitionTeamCount() { return Save_TournamentTables().team_count; }

int Tnmt_SummerNationalBuilt() { return Info().reserved_100; }

RegionBestTable& RegionBestList() {
  static RegionBestTable list = [] {
    RegionBestTable l;
    for (auto& e : l) e = {-1, -1, -1};
    return l;
  }();
  return list;
}

TaikaiRecord& InvitationalCandidates() {
  static TaikaiRecord candidates{};
  return candidates;
}

// The tables are raw byte vectors, so the counts come from their sizes. Pointers from Tnmt_Teams
// and Tnmt_Nodes become invalid once a table is freed or rebuilt.
int Tnmt_TeamCount() { return static_cast<int>(Save_TournamentTables().teams.size() / sizeof(TournamentTeam)); }
int Tnmt_NodeCount() { return static_cast<int>(Save_TournamentTables().nodes.size() / sizeof(BracketNode)); }
TournamentTeam* Tnmt_Teams() { return reinterpret_cast<TournamentTeam*>(Save_TournamentTables().teams.data()); }
BracketNode* Tnmt_Nodes() { return reinterpret_cast<BracketNode*>(Save_TournamentTables().nodes.data()); }

void Tnmt_FreeTeamTable() {
  Save_TournamentTables().teams.clear();
  Info().team_table_size = 0;
}

void Tnmt_FreeNodeTable() {
  Save_TournamentTables().nodes.clear();
  Info().node_table_size = 0;
}

// Must run before Tnmt_BuildBracket, which takes its number of entrants from the team_count stored
// here. It also clears reserved_100, so a caller that wants that flag sets it afterwards.
int Tnmt_ResetTables(int team_count) {
  Definition().fill(0);
  Tnmt_FreeTeamTable();
  Tnmt_FreeNodeTable();
  SetDefinitionTeamCount(team_count);
  Info().team_count = team_count;
  Info().reserved_100 = 0;
  TnmtLargeBracket = team_count > 15 ? 1 : 0;
  return 0;
}

int Tnmt_ResetForPrefecture(int prefecture) {
  // An unknown prefecture gives a count of 0, which Tnmt_BuildBracket refuses.
  const int count = (prefecture >= 0 && prefecture < PREFECTURES) ? Game_State().prefectures[prefecture].school_count : 0;
  return Tnmt_ResetTables(count);
}

int Tnmt_BuildBracket(int prefecture, int use_master_data, int kind) {
  TournamentInfo& info = Info();
  const int n = info.team_count;
  // The halving walk needs a right half of two at the root: fewer than four
  // entrants make no bracket.
  if (n < TNMT_MIN_TEAMS || n > TNMT_MAX_TEAMS) return -1;

  // 1. Tables.
  TournamentTables& tables = Save_TournamentTables();
  tables.teams.assign(static_cast<std::size_t>(n) * sizeof(TournamentTeam), 0);
  std::vector<BracketNode> built(static_cast<std::size_t>(2 * n));
  std::memset(built.data(), 0, built.size() * sizeof(BracketNode));
  // Filling with 0xFF makes the signed fields read -1, meaning not set. The walk relies on this
  // when it tests left and right for less than zero.
  for (BracketNode& node : built) std::memset(reinterpret_cast<std::uint8_t*>(&node) + 4, 0xFF, sizeof node - 4);

  // 2. The tree.
  int count = 0;
  int min_pos = 0;
  int max_pos = 0;
  const int depth = BuildByHalving(built, n, count, min_pos, max_pos);
  info.depth = depth;
  info.node_count = count;
  info.min_position = min_pos;
  info.max_position = max_pos;

  // 3. Teams.
  TournamentTeam* teams = Tnmt_Teams();
  const TaikaiRecord& taikai = Game_State().taikai;
  if (kind >= TNMT_KIND_REGIONAL0 && kind < TNMT_KIND_REGIONAL0 + REGIONS) {
    int t = 0;
    // The list holds two entries for each of the 49 slots, 98 in all. Those of other regions are
    // skipped, and the rest are packed together in list order.
    for (int e = 0; e < 98 && t < n; ++e) {
      const int p = taikai.prefecture[e];
      if (p < 0 || p >= PREFECTURES || RegionOfPrefecture[p] != kind - TNMT_KIND_REGIONAL0) continue;
      teams[t].prefecture = p;
      teams[t].school = taikai.school[e];
      ++t;
    }
  } else {
    for (int i = 0; i < n; ++i) {
      if (kind == TNMT_KIND_QUALIFIER) {
        teams[i].prefecture = prefecture;
        teams[i].school = i;
      } else if (i < TAIKAI_ENTRIES) {
        teams[i].prefecture = taikai.prefecture[i];
        teams[i].school = taikai.school[i];
      }
    }
  }
  for (int i = 0; i < n; ++i) teams[i].outcome = -1;

  // 4. The draw.
  for (int k = 0; k < 1000; ++k) {
    const int a = Rand_Range(0, n - 1);
    const int b = Rand_Range(0, n - 1);
    std::swap(teams[a].school, teams[b].school);
    std::swap(teams[a].prefecture, teams[b].prefecture);
  }

  // 5. Names and emblems.
  FillNames(kind, NamedTeamCount(kind, n), use_master_data);

  // 6. Entrants into the tree, in construction order.
  int next_team = 0;
  for (int i = 0; i < count; ++i) {
    BracketNode& node = built[i];
    if (node.left < 0 && node.right < 0 && node.complete == 1) {
      // Moves each entrant to the deepest level, even on a short branch, so that all of them sort
      // into level 0. With 5 teams the one that stood at depth 2 moves to 3; its match keeps its
      // own depth and so falls in a later round.
      node.depth = depth;
      if (next_team < n) {
        node.prefecture = teams[next_team].prefecture;
        node.school = teams[next_team].school;
      }
      ++next_team;
    }
  }

  // 7. Level order: entrants first, the final last.
  std::vector<BracketNode> ordered(static_cast<std::size_t>(count));
  std::memset(ordered.data(), 0, ordered.size() * sizeof(BracketNode));
  for (int m = 0; m < TNMT_MAX_LEVELS; ++m) info.level_start[m] = -1;
  int k = 0;
  for (int m = 0; m <= depth; ++m) {
    // Level m takes the nodes of depth `depth - m`. For 5 teams the entrants get numbers 0 to 4,
    // the first-round match 5, the next two 6 and 7, and the final 8, so level_start begins 0, 5,
    // 6, 8.
    for (int i = 0; i < count; ++i) {
      if (built[i].depth != depth - m) continue;
      if (info.level_start[m] < 0) info.level_start[m] = k;
      ordered[k] = built[i];
      // The cross numbers point both ways: the ordered node keeps its construction number, and the
      // built node learns its new one, which renumber reads.
      ordered[k].cross_number = i;
      built[i].cross_number = k;
      ++k;
    }
  }
  // The copied links still hold construction numbers, so they can be translated only after every
  // node has its new place. A missing link stays -1.
  auto renumber = [&](int old) { return old < 0 ? -1 : static_cast<int>(built[old].cross_number); };
  for (BracketNode& node : ordered) {
    node.parent = renumber(node.parent);
    node.left = renumber(node.left);
    node.right = renumber(node.right);
  }

  // 8. Rows for drawing.
  int entrant_index = 0;
  // Children come before their parents in level order, so the left row is known when it is needed.
  // For 4 teams the entrants stand on rows 0, 2, 4 and 6, the semi-finals on 1 and 5, and the
  // final on 1 + 2 = 3.
  for (BracketNode& node : ordered) {
    if (node.left < 0) {
      node.row = 2 * entrant_index++;
    } else {
      const BracketNode& left = ordered[node.left];
      node.row = left.row + left.entrants;
    }
  }

  tables.nodes.assign(reinterpret_cast<const std::uint8_t*>(ordered.data()),
                      reinterpret_cast<const std::uint8_t*>(ordered.data() + ordered.size()));
  info.team_table_size = n * static_cast<int>(sizeof(TournamentTeam));
  info.node_table_size = count * static_cast<int>(sizeof(BracketNode));

  // 9. The file.
  Save_WriteTournamentInfo(DATA_FOLDER_GAME);
  return 0;
}

// Compares both numbers, since schools of different prefectures can share a school number. Returns
// the index in the team table, or -1.
int Tnmt_FindTeam(int count, int school, int prefecture) {
  const TournamentTeam* teams = Tnmt_Teams();
  count = std::min(count, Tnmt_TeamCount());
  for (int i = 0; i < count; ++i) {
    if (teams[i].school == school && teams[i].prefecture == prefecture) return i;
  }
  return -1;
}

void Tnmt_ClearOwnStatBlock(int block) {
  if (block < 0 || block >= 4) return;
  GameState& g = Game_State();
  const int count = std::min(School_PlayerCount(g.school), TEAM_PLAYERS);
  for (int i = 0; i < count; ++i) std::memset(&g.team[i].stats[block], 0, sizeof(StatBlock));
}

namespace {

int FinishSetUp() {
  // Makes Tnmt_RoundLimit start at 2 (depth - depth + 2), so that only matches of round 1 are due
  // at first.
  Info().rounds_left = Info().depth;
  Rec_SetU8(Game_State().system, 0x1f, 0);
  return 0;
}

int QualifierSetUp() {
  Tnmt_ClearOwnStatBlock(3);
  Tnmt_ClearOwnStatBlock(1);
  Tnmt_ResetForPrefecture(Game_State().system.prefecture);
  Tnmt_BuildBracket(Game_State().school.prefecture, 0, TNMT_KIND_QUALIFIER);
  return FinishSetUp();
}

void ClearBeatenCandidate() {
  Rec_SetI32(Game_State().system, 33321, -1);
  Rec_SetI32(Game_State().system, 33325, -1);
}

}  // namespace

int Tnmt_CreateSummerQualifier() { return QualifierSetUp(); }
int Tnmt_CreateAutumnQualifier() { return QualifierSetUp(); }

int Tnmt_CreateSummerNational() {
  Tnmt_ResetTables(49);
  Tnmt_BuildBracket(Game_State().school.prefecture, 0, TNMT_KIND_NATIONAL);
  // Set after the reset, which clears it; Tnmt_SummerNationalBuilt reports it.
  Info().reserved_100 = 1;
  return FinishSetUp();
}

int Tnmt_CreateAutumnRegional() {
  ClearBeatenCandidate();
  const int own = Game_State().school.prefecture;
  const int region = own < PREFECTURES ? RegionOfPrefecture[own] : 0;
  // Two places for each prefecture. The smallest regions have two prefectures and so give 4 teams,
  // just enough for a bracket; the largest has eight and gives 16.
  Tnmt_ResetTables(2 * RegionPrefectureCount[region]);
  Tnmt_BuildBracket(own, 0, TNMT_KIND_REGIONAL0 + region);
  return FinishSetUp();
}

int Tnmt_CreateSpringInvitational() {
  ClearBeatenCandidate();
  Tnmt_ResetTables(32);
  Tnmt_BuildBracket(Game_State().school.prefecture, 0, TNMT_KIND_INVITATIONAL);
  return FinishSetUp();
}

int Tnmt_CreateCustom(int team_count) {
  Tnmt_ResetTables(team_count);
  // The prefecture argument is read only for qualifiers, so 255 is never used as an index here.
  Tnmt_BuildBracket(255, 0, TNMT_KIND_CUSTOM);
  return FinishSetUp();
}

// Kinds 0 to 2 enter one school, with p a prefecture. Kind 3 ignores the school and takes p as a
// region, copying its quota from RegionBestList, so Tnmt_RankRegionBest must have run on that
// region's bracket first.
void Tnmt_RecordEntrant(TaikaiRecord& list, int p, int school, int kind) {
  auto put = [&](int entry, int prefecture, int number) {
    if (entry < 0 || entry >= TAIKAI_ENTRIES) return;
    list.prefecture[entry] = static_cast<I8>(prefecture);
    list.school[entry] = static_cast<U16>(number);
  };
  if (kind == 0 || kind == 1 || kind == 2) {
    if (p < 0 || p >= PREFECTURES) return;
    const int s = NationalSlotOrder[p];
    // Kind 0 has one entry per slot, kinds 1 and 2 have neighbouring ones. Prefecture 13 has slot
    // 15, so it goes to entry 15, 30 or 31.
    put(kind == 0 ? s : 2 * s + kind - 1, p, school);
    return;
  }
  if (kind != 3 || p < 0 || p >= REGIONS) return;
  const int f = InvitationalFirstEntry[p];
  const int q = InvitationalQuota[p];
  const RegionBestTable& best = RegionBestList();
  for (int i = 0; i < q; ++i) put(f + i, best[i].prefecture & 0xFF, best[i].school);
  // Sorts only this region's entries by prefecture, moving each school number along with its
  // prefecture. Region 2 owns entries 3 to 7, and its neighbours stay untouched.
  for (int i = f; i < f + q; ++i) {
    for (int j = i; j < f + q; ++j) {
      if (list.prefecture[j] < list.prefecture[i]) {
        const I8 pi = list.prefecture[i];
        const U16 si = list.school[i];
        list.prefecture[i] = list.prefecture[j];
        list.school[i] = list.school[j];
        list.prefecture[j] = pi;
        list.school[j] = si;
      }
    }
  }
}

// Reads the bracket that is currently loaded. A winner is copied into each node it reaches, so a
// team's smallest depth tells how far it got: 0 for the champion, 1 for the beaten finalist.
void Tnmt_RankRegionBest(int /*region*/) {
  RegionBestTable& best = RegionBestList();
  for (auto& e : best) e = {-1, -1, -1};
  const BracketNode* nodes = Tnmt_Nodes();
  const int count = Tnmt_NodeCount();
  for (int i = 0; i < count; ++i) {
    const BracketNode& node = nodes[i];
    // Skips nodes more than four levels below the final and matches that have no winner yet.
    if (node.depth < 0 || node.depth > 4 || node.school < 0) continue;
    bool found = false;
    for (auto& e : best) {
      if (e.prefecture == node.prefecture && e.school == node.school) {
        e.depth = std::min(e.depth, static_cast<std::int32_t>(node.depth));
        found = true;
        break;
      }
    }
    if (found) continue;
    for (auto& e : best) {
      // Takes the first free place; a team that finds none is left out.
      if (e.prefecture == -1 && e.school == -1 && e.depth == -1) {
        e = {node.prefecture, node.school, node.depth};
        break;
      }
    }
  }
  int filled = 0;
  while (filled < static_cast<int>(best.size()) && best[filled].depth != -1) ++filled;
  // Puts the smallest depth first, so a quota takes the teams that went furthest. Teams of equal
  // depth have no defined order among themselves.
  for (int i = 0; i < filled; ++i) {
    for (int j = i; j < filled; ++j) {
      if (best[j].depth < best[i].depth) std::swap(best[i], best[j]);
    }
  }
}
