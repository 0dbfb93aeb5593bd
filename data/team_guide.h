// Team grades, the tournament guide's comments and featured player, the
// made-up season of a tournament entrant and the removal of a graduating
// year. Records in memory only; draws in a fixed order, so one seed gives
// one guide.
#pragma once

#include <array>

#include "data/match_teams.h"
#include "data/records.h"

// Grade 0 (best) .. 6 stored as a level in SchoolRecord +44..+51.
constexpr int TeamGradeLevel(int grade) {
  constexpr int kLevels[7] = {240, 210, 170, 120, 70, 30, 0};
  return kLevels[grade < 0 ? 0 : grade > 6 ? 6 : grade];
}

// Mode 0 rates the 16 registered members (flag 1: chosen anew first), mode
// 1 every member. Match experience comes from StatBlock 0 (flag 0) or 3.
void Team_RateStrength(SchoolRecord& school, PlayerRecord* players, const DirectorRecord& director, int mode,
                       int flag);
// The school's two guide comments (+1033, +1034) from its team grades.
void Guide_RollSchoolComments(SchoolRecord& school);
// A season made up for an entrant of a 32- or 49-school tournament: games,
// wins and losses, team batting average and ERA, and StatBlock 3 of every
// registered member.
void Guide_GenerateEntrantStats(SchoolRecord& school, PlayerRecord* players, int entrant_count);
// Drops the third-year group (+74) and moves the others up.
void Team_RemoveGraduatingYear(SchoolRecord& school, PlayerRecord* players);

// The entrants of the coming tournament as the survey read them.
constexpr int GUIDE_ENTRANTS = 49;
std::array<MatchTeamSlot, GUIDE_ENTRANTS>& Guide_Entrants();
// Reads every entrant of the TaikaiRecord (32 in November, else 49) and
// picks the featured player into the SystemRecord (+0x5c..+0x6f). Returns
// 0, or -1 when no registered member reached any category: the feature's
// prefecture byte (+0x5c) is then 255, "no featured player".
int Guide_SurveyEntrants();
