// The program's own morning events: an old boy visits practice, a transfer
// student joins in September, the rival scene after a spring-invitational
// win, the alumni association's and the shopping street's donations, and
// the training-camp question after the summer. Each returns -1 when it does
// not happen today and 0 when it opened a scene; the scene's reply id
// brings the sequencer on.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "platform/win_types.h"
#include "season/message.h"

// --- Days without an old boy's visit --------------------------------------------

// A packed no-visit entry: bits 0-1 kind (0 a fixed date, 1 a weekday rule),
// bits 2-10 the 0-based day (kind 0) or the week of the month from 1, 4 = the
// month's last week (kind 1), bits 11-14 the month (0 = January), bits 15-17
// the weekday (kind 1).
constexpr std::uint32_t Evt_NoVisitDate(int month, int day) {
  return 0u | (static_cast<std::uint32_t>(day) << 2) | (static_cast<std::uint32_t>(month) << 11);
}
constexpr std::uint32_t Evt_NoVisitRule(int month, int week, int weekday) {
  return 1u | (static_cast<std::uint32_t>(week) << 2) | (static_cast<std::uint32_t>(month) << 11) |
         (static_cast<std::uint32_t>(weekday) << 15);
}
constexpr int NO_VISIT_ENTRIES = 15;
extern const std::uint32_t NoVisitDays[NO_VISIT_ENTRIES];

struct DecodedDay {
  int month = 0;    // 0 = January
  int day = 0;      // 0-based day of the month
  int week = 0;     // day / 7 + 1
  int weeks = 0;    // calendar rows of the month, 6 taken as 5
  int weekday = 0;  // 0 = Sunday
};
// Walks the months from the game's first month (SystemRecord) with the
// weekday of its 1st (DateWord) through `count` days.
DecodedDay Cal_DecodeDayCount(const SystemRecord& system, int count);
// The same with the outputs of the shell's form.
void Cal_DecodeDayCount(int* month, int* day, int* week, int* weeks, int* weekday, int count);
// True when the table makes today a day without a visit: a fixed date by
// the DateWord, a weekday rule by the decoded day count.
bool Evt_IsNoVisitDay(const SystemRecord& system);
// Every rule of the visit except the draw: the day allows a visit.
bool Evt_OBVisitAllowedToday(const SystemRecord& system, const SchoolRecord& school);

// --- The events ----------------------------------------------------------------------

// The old boys' visit of the morning.
enum class ObVisitOutcome {
  Unchanged,  // the advance mode (or no records): the scene stays
  NoVisit,    // nobody visits: the morning goes on to the match applications
  Visit,      // the visit's scene is open: the sequencer waits for its end
};
ObVisitOutcome Evt_OBVisit(HWND owner, SystemRecord* system, SchoolRecord* school, DirectorRecord* director);
int Evt_TransferStudent(HWND owner);
// The training-camp question after the summer tournament.
enum class CampQuestionOutcome {
  NoQuestion,  // no camp to ask about (or the advance mode): the evening goes on
  Asked,       // the question or its answer is open: its reply decides
  NotShown,    // the window did not open: the scene stays
};
CampQuestionOutcome Evt_AskTrainingCamp(HWND owner);
int Evt_RivalScene();
int Evt_OBDonation(int ignored);
int Evt_ShopDonation(int ignored);

// Reputation band 0..6 of the donations: below 99, 239, 399, 599, 759, 899.
int Evt_ReputationBand(int reputation);
// The alumni donation of a band in game year `year` (years past 9 as 9).
int Evt_OBDonationAmount(int band, int year);

// Frees a picture of the school map's practice animation when the
// animation is torn down; null does nothing.
class Picture;
void Pict_ReleaseObject(Picture* picture);

// A one-line notice about a player: width 400 fitted, the OK button and
// reply 132 to the owner; style 1: no button, the end replies 90 to the
// main-loop window. Cast player slot = player; the owner is disabled.
int Evt_ShowPlayerNotice(HWND owner, HWND* out, int x, int y, int framed, int player, const ScriptEntry* script,
                         int style);
