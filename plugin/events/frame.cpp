/*
 * Turns an event's constant row into behaviour: one function copies the row into a plug-in slot,
 * one decides whether the event happens today, and one applies its effects. Check and outcome
 * share no live state except the EventState record, where the check leaves picks as table indexes
 * and the outcome turns them back into pointers.
 */
#include "plugin/events/frame.h"

#include "plugin/support/dates.h"

namespace {

// Months in today's date count from 0, unlike the 1-based months of a declaration.
constexpr int kFebruary = 1;
constexpr int kMonday = 1;
// A first Monday on day 3 gives day 8, the Saturday of that week.
constexpr int kDaysAfterFirstMonday = 5;

bool ValidManager(int b) { return b < EVL_MAX_MANAGERS; }
bool ValidPlayer(int b) { return b < EVL_MAX_PLAYERS; }
constexpr int kKounaiPeople = 80;
bool ValidSchoolmate(int b) { return b < kKounaiPeople; }

// A pick of -1 becomes 255, which is beyond each pool's limit and so reads back as nobody.
std::uint8_t PickByte(std::int8_t pick) { return static_cast<std::uint8_t>(pick); }

// Byte 4, for example, looks at players[1]. Bytes without a case, such as 6, count as present.
bool Present(const EvlCast& cast, int byte) {
  switch (byte) {
    case 1:
    case 2:
      return cast.managers[byte - 1] != nullptr;
    case 3:
    case 4:
    case 5:
      return cast.players[byte - 3] != nullptr;
    case 7:
    case 8:
    case 9:
      return cast.schoolmates[byte - 7] != nullptr;
    default:
      return true;
  }
}

}  // namespace

void Evl_Declare(const EvlEvent& event, PluginSlot& slot) {
  const EvlDeclaration& d = event.declaration;
  slot.number = static_cast<std::int16_t>(event.number);
  slot.repeatable = d.repeatable;
  slot.moment = d.moment;
  slot.first_year = d.first_year;
  slot.last_year = d.last_year;
  slot.single_year = d.single_year;
  slot.second_year = d.second_year;
  slot.first_month = d.first_month;
  slot.last_month = d.last_month;
  slot.script = event.script;
}

bool Evl_IsEventDay(EvlContext& ctx, const EvlEvent& event) {
  if (event.day_code == EVL_DAY_AFTER_SCHOOL_TRIP) {
    if (!ctx.system || ctx.today.month != kFebruary) return false;
    return ctx.today.day == Evl_DayOfNthWeekday(*ctx.system, 1, kMonday) + kDaysAfterFirstMonday;
  }
  return Evl_TodaySpecialDay(ctx) == event.day_code;
}

int Evl_RunCheck(EvlContext& ctx, const EvlEvent& event) {
  if (!ctx.events || event.number < 0 || event.number >= PLUGIN_NUMBERS) return 0;
  Evl_LoadToday(ctx);
  if (!Evl_IsEventDay(ctx, event)) return 0;
  EventState& mine = (*ctx.events)[static_cast<std::size_t>(event.number)];
  if (mine.done != 0) return 0;
  // Without this, a pick the event doesn't make could carry over from an earlier check.
  Evl_ClearPicks(ctx);
  if (event.conditions && !event.conditions(ctx)) return 0;
  if (event.pick && !event.pick(ctx)) return 0;
  const PickSet& p = ctx.picks;
  if (event.writes & EVL_WRITE_MANAGER1) mine.managers[0] = PickByte(p.manager1);
  if (event.writes & EVL_WRITE_MANAGER2) mine.managers[1] = PickByte(p.manager2);
  if (event.writes & EVL_WRITE_PLAYER1) mine.players[0] = PickByte(p.player1);
  if (event.writes & EVL_WRITE_PLAYER2) mine.players[1] = PickByte(p.player2);
  if (event.writes & EVL_WRITE_SCHOOLMATE1) mine.people[0] = PickByte(p.schoolmate1);
  if (event.writes & EVL_WRITE_SCHOOLMATE2) mine.people[1] = PickByte(p.schoolmate2);
  mine.done = 1;
  return 1;
}

// The pointers lead into the context's own tables, so an outcome's changes land in the game's
// records.
EvlCast Evl_ResolveCast(const EvlContext& ctx, const EventState& state) {
  EvlCast cast;
  for (int i = 0; i < 2; ++i) {
    const int b = state.managers[i];
    if (ctx.managers && ValidManager(b)) cast.managers[i] = &ctx.managers[b];
  }
  for (int i = 0; i < 3; ++i) {
    const int b = state.players[i];
    if (ctx.players && ValidPlayer(b)) cast.players[i] = &ctx.players[b];
    const int k = state.people[i];
    if (ctx.kounai && ValidSchoolmate(k)) cast.schoolmates[i] = &ctx.kounai[k];
  }
  return cast;
}

int Evl_RunOutcome(EvlContext& ctx, const EvlEvent& event, int number, void (*box)()) {
  if (!ctx.events || number < 0 || number >= PLUGIN_NUMBERS) return -1;
  const EvlCast cast = Evl_ResolveCast(ctx, (*ctx.events)[static_cast<std::size_t>(number)]);
  if (event.before_required) event.before_required(ctx);
  // This test lets an outcome dereference its required participant unchecked; with 3 required,
  // players[0] is not null.
  if (event.required != EVL_NOBODY_REQUIRED && !Present(cast, event.required)) {
    if (box) box();
    return -1;
  }
  if (event.outcome) event.outcome(ctx, cast);
  return 0;
}

// Reads the loaded day, so Evl_LoadToday must have run first, as it has in Evl_RunCheck.
bool Evl_FineWeather(EvlContext& ctx) { return ctx.today.weather == 0; }
