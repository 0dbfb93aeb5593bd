// The frame every event plug-in is built on: an event is a declaration row,
// its own conditions and picks, which EventState bytes it writes, which
// participant its outcome needs, and its outcome. The frame runs the
// common steps around them:
//
// Check (pli_check):
//   1. today (Evl_LoadToday) and the event's day: its calendar event code,
//      or, for the events after the school trip, February's first Monday
//      + 5;
//   2. its done flag must be 0;
//   3. the picks are cleared;
//   4. the event's conditions, in its own order (EvlEvent::conditions);
//   5. its picks (EvlEvent::pick); a required pick of nobody ends the
//      check before anything is written;
//   6. the picks named by EvlEvent::writes go into its EventState, the
//      done flag is set, and the check says 1.
// A check that says 0 has written nothing into the game's records.
//
// Outcome (pli_Kekka): the EventState of the given number is read; a
// participant byte outside its pool (a manager 6 or more, a player 50 or
// more, a schoolmate 80 or more) counts as nobody. Without the event's
// required participant the error box is shown and the outcome says -1,
// with nothing changed (but for what the event's before_required step has
// already done); otherwise the event's adjusters run and it says 0.
// A number outside 0-249 says -1 at once, without the box.
#pragma once

#include <cstdint>

#include "plugin/plugin_abi.h"
#include "plugin/support/context.h"

// The calendar event codes the plug-ins wait for.
constexpr int EVL_CODE_BALL_GAMES = 18;
constexpr int EVL_CODE_CULTURE_FESTIVAL = 19;
constexpr int EVL_CODE_SPORTS_FESTIVAL = 20;
constexpr int EVL_CODE_NEW_YEAR = 22;
constexpr int EVL_CODE_VALENTINE = 23;
constexpr int EVL_CODE_CHRISTMAS_EVE = 24;

// The day of the events after the school trip: February's first Monday + 5.
constexpr int EVL_DAY_AFTER_SCHOOL_TRIP = -1;

// The EventState bytes a check may write its picks into.
enum EvlStateByte : std::uint16_t {
  EVL_WRITE_MANAGER1 = 1 << 1,     // +1 from PickSet M1
  EVL_WRITE_MANAGER2 = 1 << 2,     // +2 from M2
  EVL_WRITE_PLAYER1 = 1 << 3,      // +3 from P1
  EVL_WRITE_PLAYER2 = 1 << 4,      // +4 from P2
  EVL_WRITE_SCHOOLMATE1 = 1 << 7,  // +7 from K1
  EVL_WRITE_SCHOOLMATE2 = 1 << 8,  // +8 from K2
};

// Who the outcome needs: the EventState byte (1-9) whose person must be
// there, or none.
constexpr int EVL_NOBODY_REQUIRED = 0;

// The participants an outcome reads, resolved from the EventState; null
// where the byte says nobody or lies outside its pool.
struct EvlCast {
  ManagerRecord* managers[2] = {nullptr, nullptr};        // +1, +2
  PlayerRecord* players[3] = {nullptr, nullptr, nullptr};  // +3, +4, +5
  PlayerRecord* schoolmates[3] = {nullptr, nullptr, nullptr};  // +7, +8, +9 (KounaiTable)
};

// The declaration a plug-in fills its slot with (game years 1-based, -1 none).
struct EvlDeclaration {
  std::int8_t repeatable;
  std::int8_t moment;  // PluginMoment
  std::int16_t first_year;
  std::int16_t last_year;
  std::int16_t single_year;
  std::int16_t second_year;
  std::int16_t first_month;  // 1-based
  std::int16_t last_month;
};

struct EvlEvent {
  int number;  // the plug-in number
  EvlDeclaration declaration;
  const ScriptEntry* script;  // ends with an entry whose text is null
  int day_code;               // the CalendarEventCode of its day, or EVL_DAY_AFTER_SCHOOL_TRIP
  // The event's further conditions (weather, the kind of day, counts...);
  // reads only. False ends the check.
  bool (*conditions)(EvlContext& ctx);
  // The event's pickers, in order, into ctx.picks; false when a required
  // pick found nobody.
  bool (*pick)(EvlContext& ctx);
  std::uint16_t writes;  // EvlStateByte bits
  int required;          // EventState byte 1-9, or EVL_NOBODY_REQUIRED
  // The adjusters, in the event's order; a touched participant that is not
  // required may be null and is then passed over.
  void (*outcome)(EvlContext& ctx, const EvlCast& cast);
  // Adjusters that run before the required participant is looked at, so
  // they apply even when the outcome then fails with the box (the events
  // after the school trip refresh the returning grade first); none for most.
  void (*before_required)(EvlContext& ctx) = nullptr;
};

// Fills the slot with the event's declaration and script.
void Evl_Declare(const EvlEvent& event, PluginSlot& slot);

// True on the event's day (today must have been loaded).
bool Evl_IsEventDay(EvlContext& ctx, const EvlEvent& event);

// pli_check: 1 when the event happens today, else 0.
int Evl_RunCheck(EvlContext& ctx, const EvlEvent& event);

// The participants of an EventState; bytes outside their pools are nobody.
EvlCast Evl_ResolveCast(const EvlContext& ctx, const EventState& state);

// pli_Kekka: 0 when the outcome was applied, -1 otherwise; `box` is shown
// (once) when the required participant is missing.
int Evl_RunOutcome(EvlContext& ctx, const EvlEvent& event, int number, void (*box)());

// Common conditions and picks.
bool Evl_FineWeather(EvlContext& ctx);

// The error box's text and caption, CP932 ("イベントエラー", "PLI_K").
extern const char* const kEvlEventErrorText;
extern const char* const kEvlEventErrorCaption;
