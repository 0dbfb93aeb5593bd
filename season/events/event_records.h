// Where the built-in events keep their state in the SystemRecord (saved
// with the game) and the small accessors they share.
#pragma once

#include "data/records.h"

namespace evt {

constexpr int kOwnAdvances = 0x1d;        // byte: 1 = the school won the summer qualifier
constexpr int kDayCount = 0x24;           // u16: days since the 1st of the game's first month
constexpr int kVisitFlag = 0x27;          // u16: 1 on a day an old boy visits
constexpr int kVisitAlumnus = 0x29;       // u16: the visiting old boy's table index
constexpr int kCampKind = 0x98;           // byte
constexpr int kTransferFlag = 0xa0;       // byte: 1 after this year's transfer student
constexpr int kRivalDone = 33293;         // u16
constexpr int kRivalState = 33295;        // u16: 0 undecided, 1 interview, 2 visit, 3 schoolmate
constexpr int kFarewellState = 33309;     // u16: the graduation farewell, 0 idle, 1 armed, 2 in progress
constexpr int kExportOffer = 33311;       // u16: 1 = ask about the tournament data export
constexpr int kRivalSchool = 33313;       // i32 school number of the rival school, -1 none
constexpr int kRivalPrefecture = 33317;   // i32
constexpr int kBeatenSchool = 33321;      // i32 candidate: the school beaten last
constexpr int kBeatenPrefecture = 33325;  // i32
constexpr int kRivalPlayer = 33329;       // i32 the rival school's standout player
constexpr int kOwnStandout = 33333;       // i32 the user's standout player
constexpr int kCandidateRival = 33337;    // i32 candidate of kRivalPlayer
constexpr int kCandidateOwn = 33341;      // i32 candidate of kOwnStandout
constexpr int kInvitationalOver = 33345;  // i32: 1 after the spring invitational

}  // namespace evt
