// The state every event plug-in keeps: its copies of the program's record
// pointers, its reading of today, its picks, its candidate list and where
// its random draws come from. Every Evl_ function of the support library
// takes the context it works on; a plug-in keeps one static context, tests
// make their own.
//
// The support library is linked into each plug-in on its own, so each
// plug-in has its own copy of all of this; plug-ins share nothing at run
// time but the program's records.
#pragma once

#include <cstdint>

#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "plugin/plugin_abi.h"

// Today, as Evl_LoadToday reads it from the DateWord and the schedule.
struct TodayInfo {
  int month = 0;    // 0-11, 0 = January
  int day = 0;      // 0-based day of the month
  int weekday = 0;  // 0-6, 0 = Sunday
  int weather = 0;  // 0 = fine; anything else is rain, snow or another state
  int code = 0;     // today's ScheduleCode modulo 100 (a practice match reads as 6)
};

// The people a check has chosen; -1 = nobody.
struct PickSet {
  std::int8_t manager1 = -1;
  std::int8_t manager2 = -1;
  std::int8_t player1 = -1;
  std::int8_t player2 = -1;
  std::int8_t schoolmate1 = -1;
  std::int8_t schoolmate2 = -1;
};

// One entry of the best-of pickers' list: the record's own index and the
// value compared; -1 marks a free entry.
struct Candidate {
  std::int32_t index = -1;
  std::int32_t value = -1;
};
constexpr int EVL_CANDIDATES = 50;
using CandidateList = Candidate[EVL_CANDIDATES];

// The pools the pickers walk.
constexpr int EVL_MAX_MANAGERS = 6;
constexpr int EVL_MAX_PLAYERS = 50;
constexpr int EVL_SCHOOLMATE_ENTRIES = 60;  // only the first 60 of the KounaiTable's 80
constexpr int EVL_SCHOOLMATE_FIRST_CATEGORY = 2;
constexpr int EVL_SCHOOLMATE_LAST_CATEGORY = 10;

struct EvlContext {
  // Copies of the PluginInterface pointers (null until bound).
  SystemRecord* system = nullptr;
  SchoolRecord* school = nullptr;
  DirectorRecord* director = nullptr;
  ManagerRecord* managers = nullptr;  // six
  PlayerRecord* players = nullptr;    // the club's fifty
  PlayerRecord* kounai = nullptr;     // the KounaiTable's eighty
  ScheduleRecord* schedule = nullptr;
  EventStateTable* events = nullptr;

  TodayInfo today;
  PickSet picks;
  CandidateList candidates;

  // The draws: the module's own C runtime rand when set (a plug-in), else
  // the context's own generator of the same kind, starting afresh.
  int (*module_rand)() = nullptr;
  std::uint32_t rand_state = 1;
  std::uint32_t draws = 0;  // draws made so far
};

// Copies the record pointers out of the program's interface table.
void Evl_BindInterface(EvlContext& ctx, const PluginInterface& table);

// Binds the context and draws from this module's own C runtime generator:
// what a plug-in's pli_init does with its static context.
void Evl_BindModule(EvlContext& ctx, const PluginInterface& table);

// An integer in lo..hi. lo == hi, or hi < lo, gives lo without a draw;
// otherwise one draw r and lo + r mod (hi - lo + 1).
int Evl_RandRange(EvlContext& ctx, int lo, int hi);

// Sets every pick of the context's PickSet to -1.
void Evl_ClearPicks(EvlContext& ctx);
