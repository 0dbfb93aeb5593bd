// Events tied to the tournaments: the standout players of a won regional or
// invitational match (the material of the rival scenes), the tournament
// data export after the summer national tournament, the talk about the
// summer national draw and the farewell at the end of the tenth year.
#pragma once

#include <cstdint>

#include "data/records.h"

// --- Standout players ------------------------------------------------------------

constexpr int MATCH_KIND_AUTUMN_REGIONAL = 2;
constexpr int MATCH_KIND_SPRING_INVITATIONAL = 3;
constexpr int STANDOUT_ROSTER = 50;

// What the result settlement knows of the match just ended. Side 0 batted
// first, side 1 second; values[side][i] is player i's performance value in
// this match (the sum of his four counters of the scorebook's tallies).
struct StandoutMatch {
  int kind = 0;
  int user_side = 0;
  int runs[2] = {0, 0};
  const SchoolRecord* schools[2] = {nullptr, nullptr};
  const PlayerRecord* players[2] = {nullptr, nullptr};  // 50 each
  const int* values[2] = {nullptr, nullptr};            // 50 each
};

// One sorted candidate list: up to 50 (player, value), -1 in both when not
// filled, largest value first.
struct StandoutList {
  int player[STANDOUT_ROSTER];
  int value[STANDOUT_ROSTER];
  int count;
};
// The candidates of one roster: pitchers (position 0 with at least one of
// control and speed graded better than 3 on scale 1) and fielders (at least
// two of contact, power and running so graded); only players with a
// uniform number.
void Evt_CollectStandouts(const PlayerRecord* players, const int* values, StandoutList* pitchers,
                          StandoutList* fielders);

// After every match: a won autumn-regional or spring-invitational match
// remembers the beaten school and one standout of each side, a pitcher set
// against a fielder, in the rival candidates of the SystemRecord.
void Evt_NoteStandoutPlayers(const StandoutMatch& match);

// --- Tournament data export ------------------------------------------------------

// -1 when no export is offered; else asks (reply 210, OK / Cancel) and 0.
int Evt_AskTournamentExport(int ignored);
// Writes the user's school as "<month>-<day>--<hour>-<minute>.tnt" of the
// local time into the tournament folder; a name already there gets "-2",
// "-3", ... before ".tnt". Tells the name (reply 210); nothing shown when
// writing fails. The name written, or "" on failure.
const char* Evt_SaveTournamentRecord();
// The name the export would take now (without creating anything).
void Evt_TournamentRecordName(char* out, int size);

// --- The summer national draw and the term end ------------------------------------

// Prefecture name 0..48 (CP932); "" outside.
const char* Evt_PrefectureName(int prefecture);
// The talk about the first opponent: shown (the sequencer waits for its
// end) or skipped (the morning goes on).
enum class DrawTalkOutcome { Talking, Skipped };
DrawTalkOutcome Evt_NationalDrawTalk();
// The farewell scene of the last year (reply 400); 0, or -1.
int Evt_ShowTermEnd();
