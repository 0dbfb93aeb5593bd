// Official tournaments and tournament mode: single-elimination brackets
// built by halving and drawn by swaps, played one round per tournament day.
//
// The bracket lives in two tables kept with the save code
// (Save_TournamentTables: 32-byte TournamentTeam entries and 72-byte
// BracketNode entries) under the TournamentInfo header of the game state.
// The node table is in level order: the entrant nodes first, then each
// round's matches, the final last.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/regions.h"
#include "data/tables.h"

// --- Kinds and constant tables ------------------------------------------------

constexpr int TNMT_KIND_QUALIFIER = 0;     // every school of one prefecture
constexpr int TNMT_KIND_NATIONAL = 1;      // the 49 prefectural champions
constexpr int TNMT_KIND_REGIONAL0 = 2;     // 2..11: autumn regional of region kind-2
constexpr int TNMT_KIND_INVITATIONAL = 12;  // the 32 invited schools
constexpr int TNMT_KIND_CUSTOM = 99;       // tournament mode

constexpr int TNMT_MIN_TEAMS = 4;
constexpr int TNMT_MAX_TEAMS = 512;
constexpr int TNMT_MAX_LEVELS = 10;
constexpr int REGIONS = 10;

extern const std::array<std::uint8_t, REGIONS> RegionPrefectureCount;
extern const std::array<std::uint8_t, REGIONS> InvitationalQuota;
extern const std::array<std::uint8_t, REGIONS> InvitationalFirstEntry;
extern const std::array<std::uint8_t, 49> NationalSlotOrder;

// The tournament definition the plug-ins see: cleared by every set-up; its
// 16-bit word at +3 is the team count.
constexpr int TOURNAMENT_DEFINITION_BYTES = 87605;
std::uint8_t* TournamentDefinition();
int Tnmt_DefinitionTeamCount();

// The header's spare word (+100): 1 once the summer national of this year
// has been built; cleared by every reset, saved with the bracket.
int Tnmt_SummerNationalBuilt();

struct RegionBest {
  std::int32_t prefecture;
  std::int32_t school;
  std::int32_t depth;
};
using RegionBestTable = std::array<RegionBest, 16>;
RegionBestTable& RegionBestList();
// The spring invitational's candidates (same layout as the TaikaiRecord).
TaikaiRecord& InvitationalCandidates();

// 1 while the table window shows a large bracket (more than 15 teams).
extern std::uint8_t TnmtLargeBracket;

// --- The tables ----------------------------------------------------------------

int Tnmt_TeamCount();
int Tnmt_NodeCount();
TournamentTeam* Tnmt_Teams();
BracketNode* Tnmt_Nodes();

int Tnmt_ResetTables(int team_count);
int Tnmt_ResetForPrefecture(int prefecture);
// Builds the bracket for the current team count and writes "TNMT_INF.ZRD".
// -1 (tables untouched) when the count is outside 4..512.
int Tnmt_BuildBracket(int prefecture, int use_master_data, int kind);
void Tnmt_FreeTeamTable();
void Tnmt_FreeNodeTable();
int Tnmt_FindTeam(int count, int school, int prefecture);
void Tnmt_ClearOwnStatBlock(int block);

int Tnmt_CreateSummerQualifier();
int Tnmt_CreateSummerNational();
int Tnmt_CreateAutumnQualifier();
int Tnmt_CreateAutumnRegional();
int Tnmt_CreateSpringInvitational();
int Tnmt_CreateCustom(int team_count);

// kind 0: national place; 1, 2: first and second finalist of a prefecture's
// autumn qualifier; 3: a region's invitational picks from RegionBestList.
void Tnmt_RecordEntrant(TaikaiRecord& list, int prefecture_or_region, int school, int kind);
void Tnmt_RankRegionBest(int region);

// --- Matches -----------------------------------------------------------------------

struct SimulatedScoreT {
  std::int32_t left;
  std::int32_t right;
};
extern SimulatedScoreT SimulatedScore;

int Tnmt_TodayCode(const SystemRecord& system);
int Tnmt_TomorrowCode(const SystemRecord& system, int fold);
// Plays the matches due in the rounds below `limit` in the bracket's order;
// unless `simulate_all`, stops at the own school's match (every match in
// the tournament mode), notes its node and its place (TournamentGame) and
// returns the user's side (1 first, 2 second; 1 in the tournament mode);
// 0 when none was left.
int Tnmt_PlayDueMatches(int limit, int simulate_all);
int Tnmt_HasDueMatch(int limit);
int Tnmt_PrepareOwnMatch(int node);
void Tnmt_SimulateMatch(int node, int use_master_data);
int Tnmt_RecordOwnResult(int ignored, int runs_left, int runs_right, int how);
// The round limit of the coming tournament day: depth - rounds left + 2.
int Tnmt_RoundLimit();

// The table window's redraw; the window installs it. Nothing by default.
using TnmtRefreshHook = void (*)();
TnmtRefreshHook Tnmt_SetRefreshHook(TnmtRefreshHook hook);
void Tnmt_RefreshTable();

// --- Results -----------------------------------------------------------------------

// 1 while the schedule is skipped to the last day of a tournament: the day
// shows no practice screens.
extern std::uint8_t TnmtSkipping;

// The node of the final (depth 0), or -1 without a bracket.
int Tnmt_FinalNode();
void Tnmt_RestoreOwnStamina();
// The own school's national appearances on record (results above 1).
int Tnmt_CountNationalResults();
void Tnmt_CheckOwnBattingRecords();

// What the tournament step announces: the text (CP932) and the reply id of
// the message window (10: the step again, 220: the export offer).
struct TnmtAnnouncement {
  std::string text;
  int reply;
};
// The final of tournament `code` (10 summer qualifier, 11 summer national,
// 12 autumn qualifier, 13 autumn regional, 14 spring invitational) has been
// played: the rounds are settled, the champion is announced, the own
// school's rewards and qualification are applied, its players' stamina is
// restored and their averages offered to the record books.
TnmtAnnouncement Tnmt_SettleFinal(int code);
// The tournament's days are over: the other prefectures' or regions'
// tournaments are played for the next tournament's entrants, the guide
// survey runs, and the season returns to ordinary days.
void Tnmt_CloseTournament(int code);

void Tnmt_PlayOtherSummerQualifiers();
void Tnmt_PlayOtherAutumnQualifiers();
void Tnmt_PlayOtherRegionals();
// Makes or updates another prefecture's qualifier's school file (stage 0
// summer, 1 autumn). Returns the writer's result.
int Tnmt_UpdateRepresentativeFile(int prefecture, int school, int stage);
