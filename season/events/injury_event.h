// The school map's injury event: after practice a club manager may notice
// that a player hurt himself; when the user clicks her on the map she gives
// first aid, which shortens the injury.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// What the school map shows and reacts to (in memory only).
struct SchoolMapEvent {
  std::uint8_t pending = 0;        // 1 = a manager has something to tell
  std::uint8_t injury_found = 0;   // 1 = it is an injury
  int player = -1;                 // the hurt player's team index
  int manager = -1;                // the manager who noticed
};
SchoolMapEvent& SchoolMap_Event();
// The school screen clears the event when it sets up its map or handles a
// command.
void SchoolMap_ClearEvent();

// After practice: 0 when an event is pending now, -1 otherwise. The
// managers stand on the map on fine days only. The chance is the best
// finder's; the pending report is always the first manager's.
int Evt_CheckInjuryFinding();
// Days of injury after first aid by a manager of first-aid grade 0..6
// (scale 1): grade 0 heals by tomorrow, 1..4 keep 2, 4, 6, 8 tenths, 5 and 6
// change nothing; never below 1.
int Evt_FirstAidDays(int days, int grade);
// The conversation's end reaches the owner as command 132.
inline constexpr int kFirstAidReply = 132;
// The click on the manager while the injury event is pending: first aid and
// its conversation (replies to owner). 1.
int Evt_ManagerFindsInjury(HWND owner, int manager, int player);
