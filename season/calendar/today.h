// Running today's schedule: the day's ScheduleCode is checked (a plan,
// enough players, weather for a practice match) and carried out — the
// practice with its animation, a rest or examination day, a practice match
// against a school of the prefecture, or the due matches of a tournament
// day — and what the sequencer does next is told.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/records.h"
#include "platform/win_types.h"
#include "season/replies.h"


// What today's schedule run leaves the sequencer to do.
enum class TodayOutcome {
  Unchanged,          // the scene stays (no record, or nothing for the advance mode to show)
  Wait,               // a notice waits for its reply, or the advance mode goes on
  Dismissed,          // the director is dismissed: the notice waits; the advance mode stops
  PracticeAnimation,  // the school map plays the day's practice
  DailyReport,        // the day's report
  Match,              // a practice match or the day's official match
  TournamentStep,     // the evening's tournament step
};

// Runs today's schedule. no_scene 1 is the schedule screen's advance
// mode: no notice, no daily-report scene, no practice match.
TodayOutcome Cal_RunTodaySchedule(SystemRecord* system, int no_scene);

// The message window the day's schedule run opened for one of its notices
// (reply ids 1, 2, 3): its frame; the sequencer closes it and the reply
// router forgets it.
extern HWND DayNoticeWindow;

// A bounded, terminated copy of a fixed-width name field (no terminator
// when full) into dest of dest_size bytes.
void Day_CopyName(char* dest, std::size_t dest_size, const char* field, std::size_t field_size);

// The club players not barred (+78), not away on the school trip (+1114
// bit 13) and not in hospital (+88 bit 0).
int Schedule_CountAvailablePlayers(const PlayerRecord* team, const SchoolRecord& school);

// One day off every club manager's finished scouting report; a report
// that runs out forgets its school (+51, +52 255, +53 0).
void Takou_CountDownScouting(ManagerRecord* managers, int count, SystemRecord& system);

// The schedule step of an own-match tournament day runs twice (before and
// after the match): the scouting countdown and the report's clearing
// belong to the first run of a date. Cal_ForgetTodaySchedule forgets the
// date run and the next-day scan (a new or loaded game).
// Cal_TodayScheduleRan: 1 when today's step has run already.
void Cal_ForgetTodaySchedule();
int Cal_TodayScheduleRan(const SystemRecord& system);

// The next-day plug-in scan (moment 2) of a date runs once: a day that
// comes back to the next-day scenes (the schedule step after an own
// tournament match, a cancelled practice match, a withdrawal) asks no
// plug-in again. Called for every slot of a scan; slot 0 starts one.
// 1 when this scan repeats a date's scan.
int Cal_RepeatedNextDayScan(const SystemRecord& system, int slot);

// The SystemRecord byte of manager index i's report validity.
constexpr int SYSTEM_SCOUTING_DAYS = 33286;
