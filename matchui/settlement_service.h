// The program's settlement: the settlement of matchui/settlement.h bound
// to the game's own records and calls, as the match screen installs it in
// its match's services.
#pragma once

#include "match/score/result_record.h"
#include "match/services.h"
#include "matchui/settlement.h"

// The result record of the last match, for the result screen and the HTML
// page (the match's own record copied when it is built).
extern MatchResultRecord LastMatchResult;

// The game's records and calls: the own school, the pre-match slots
// (MatchTeam_Slot), the record books and system record, the side the
// calendar recorded, the tournament flag (OfficialMatchFlag), the
// tournament's result, the standout players and the school files of the
// game folder.
SettlementPorts Kekka_ProgramPorts();

// The internet match's end as the program binds it. The match window keeps
// the speed setting it found at set-up; the program binds where the link
// keeps the play mode it found when the match was agreed and the slot the
// internet mode was loaded from (null: nothing restored, nothing saved).
void Kekka_KeepInternetSpeed(std::uint8_t speed);
void Kekka_BindInternetEnd(const std::uint8_t* keptPlayMode, const int* slot);

// Settles through Kekka_ProgramPorts(); when the record is built, the
// outcome goes to MatchOrders.setup (elements 2, 5..25) and the record to
// LastMatchResult.
MatchSettlement& Kekka_ProgramSettlement();

// The players' performance values of both sides ([0] batting first) of
// the last match the program's ports settled, as its standouts were noted.
const int (*Kekka_LastPerformanceValues())[STANDOUT_ROSTER];

// The outcome into the match orders' MatchSetup bytes.
void Kekka_WriteOutcome(const MatchOutcome& outcome);
