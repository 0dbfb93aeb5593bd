/*
 * Moves the game records from a finished day to the next one. Cal_AdvanceDay changes a local copy
 * of the date and stores it only when day, month, year and weekday agree, because the later steps
 * look up the new day's schedule cell through sys->date. The player rolls have a fixed order:
 * condition first, since the absence roll reads it, then absence, then mood. A player who starts
 * sulking in today's mood roll is therefore first marked absent for it one day later.
 */
#include "season/calendar/day_advance.h"

#include <algorithm>

#include "data/daily_rolls.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/services.h"

namespace {

// SystemRecord bytes of the day.
constexpr int kDayCounter = 3;          // byte, wraps
constexpr int kDayAdvanceDayCount = 0x24;  // u16 days since the game's first month
constexpr int kCommandUsed = 0x26;
constexpr int kTournamentRunning = 0x1e;
constexpr int kDayAdvanceCampKind = 0x98;
constexpr int kNewspaper = 0x9c;
constexpr int kMatchPlayed = 33285;

int ClubPlayers(const SchoolRecord& s) { return std::min(School_PlayerCount(s), TEAM_PLAYERS); }

int Condition(const PlayerRecord& p) { return Rec_U16(p, 84) >> 12; }
void SetCondition(PlayerRecord& p, int c) {
  Rec_SetU16(p, 84, static_cast<U16>((Rec_U16(p, 84) & 0x0FFF) | ((c & 0x0F) << 12)));
}

// The amount a spirit or strain value adds to the exhaustion chance.
int MentalShift(int v) {
  if (v < 30) return 5;
  if (v < 140) return 0;
  if (v < 170) return -1;
  if (v < 240) return -5;
  if (v < 255) return -10;
  return 0;
}

}  // namespace

// Base chance comes from what is left of the value at 95 against its maximum at 93, then condition
// and the two mental values shift it. Example: 15 of 100 gives 55, condition 2 adds 0, two mental
// values of 20 add 5 each, so 65, and draws of 1 to 64 exhaust the player. Later tests overwrite
// earlier ones: hospital beats exhaustion and sulking beats both.
void Cal_RollDailyAbsence(PlayerRecord* team, const SchoolRecord* school) {
  const int count = ClubPlayers(*school);
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = team[i];
    const int maximum = Rec_U16(p, 93);
    // A maximum of 0 would divide by zero; it counts as 0 percent and so takes the highest base
    // chance.
    const int percent = maximum > 0 ? Rec_U16(p, 95) * 100 / maximum : 0;
    int chance = percent <= 10 ? 70 : percent <= 20 ? 55 : percent <= 40 ? 25 : percent <= 60 ? 10 : 0;
    static constexpr int kByCondition[5] = {-50, -15, 0, 10, 0};
    // Condition is a four-bit field and can exceed the table, so 4 and above share the last entry.
    chance += kByCondition[std::min(Condition(p), 4)];
    chance += MentalShift(Rec_U8(p, 111)) + MentalShift(Rec_U8(p, 109));
    chance = std::max(chance, 0);
    int reason = Rand_Range(1, 100) < chance ? 4 : 0;
    if ((Rec_U8(p, 88) >> 1) != 0) reason = 2;
    if (Rec_U8(p, 86) & 0x80) reason = 6;
    Rec_SetU8(p, 90, static_cast<U8>(reason));
  }
}

void Cal_RollSulking(PlayerRecord* team, const SchoolRecord* school) {
  const int count = ClubPlayers(*school);
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = team[i];
    // The 0x40 bit is cleared and drawn anew each day, while 0x80 stays once set, as nothing here
    // takes it away.
    int mood = Rec_U8(p, 86) & ~0x40;
    const int spirit = Rec_U8(p, 111);
    if (spirit < 40) mood |= 0x80;
    if ((mood & 0x80) && Rand_Range(0, 99) > 40 - spirit) mood |= 0x40;
    Rec_SetU8(p, 86, static_cast<U8>(mood));
  }
}

std::uint32_t Cal_RollNewspaperValues() {
  std::uint32_t v = 0;
  v |= static_cast<std::uint32_t>(Rand_Range(0, 1));
  v |= static_cast<std::uint32_t>(Rand_Range(0, 9)) << 1;
  v |= static_cast<std::uint32_t>(Rand_Range(1, 5)) << 5;
  // Three bits hold this draw, so 6 and 7 are kept as they are while 8 is stored as 0 and 9 as 1.
  v |= (static_cast<std::uint32_t>(Rand_Range(6, 9)) & 7u) << 8;
  v |= static_cast<std::uint32_t>(Rand_Range(0, 1)) << 11;
  v |= static_cast<std::uint32_t>(Rand_Range(0, 3)) << 12;
  v |= static_cast<std::uint32_t>(Rand_Range(0, 7)) << 15;
  v |= static_cast<std::uint32_t>(Rand_Range(0, 7)) << 18;
  v |= (static_cast<std::uint32_t>(Rand_Range(0, 31)) & 1u) << 21;
  v |= static_cast<std::uint32_t>(Rand_Range(0, 8)) << 22;
  return v;
}

void Cal_AdvanceDay(SystemRecord* sys) {
  GameState& g = Game_State();
  ScheduleRecord& sched = g.schedule;
  // 1. A day without a plan does not move.
  const int today = Cal_ScheduleCell(sched, Cal_SchoolDayOfWord(sys->date));
  // The range test has to come before the array access.
  if (today < 0 || today >= 380 || sched.codes[today] == 0) return;

  // 2. The day lived through.
  Rec_SetU8(*sys, kCommandUsed, 0);
  g.school.day_counter = static_cast<U16>(g.school.day_counter + 1);
  Rec_SetU8(g.director, 82, 0);
  Rec_SetU8(g.director, 83, 0);
  sched.codes[today] += SCHEDULE_RUN_OFFSET;

  // 3. The date and the counters.
  DateWord date = sys->date;
  DateWord_SetDay(date, DateWord_Day(date) + 1);
  DateWord_SetWeekday(date, DateWord_Weekday(date) + 1);
  Rec_SetU8(*sys, kDayCounter, static_cast<U8>(Rec_U8(*sys, kDayCounter) + 1));
  Rec_SetU16(*sys, kDayAdvanceDayCount, static_cast<U16>(Rec_U16(*sys, kDayAdvanceDayCount) + 1));
  Rec_SetU8(*sys, kMatchPlayed, 0);

  // 4, 5. The players' day.
  const int players = ClubPlayers(g.school);
  for (int i = 0; i < players; ++i) {
    if (Condition(g.team[i]) < 5) SetCondition(g.team[i], Gen_RollCondition(0, g.team[i]) & 0x0F);
  }
  Cal_RollDailyAbsence(g.team.data(), &g.school);
  Cal_RollSulking(g.team.data(), &g.school);

  // 6. The month's end and the school year's.
  bool new_year = false;
  // Days and months count from 0. Leaving April 30 moves the day from 29 to 30, which reaches the
  // month's length, so the date becomes day 0 of month 4. The year number changes on entering
  // month 3, April, not in January.
  if (static_cast<int>(DateWord_Day(date)) >= Cal_MonthDays(static_cast<int>(DateWord_Month(date)))) {
    Rec_SetU32(*sys, kNewspaper, Cal_RollNewspaperValues());
    DateWord_SetDay(date, 0);
    DateWord_SetMonth(date, (DateWord_Month(date) + 1) % 12);
    new_year = DateWord_Month(date) == 3;
    if (new_year) DateWord_SetYear(date, DateWord_Year(date) + 1);
  }
  // 7.
  if (DateWord_Weekday(date) >= 7) DateWord_SetWeekday(date, 0);
  sys->date = date;
  if (new_year) {
    Cal_RollScheduleYear(sched);
    System_ForgetAutumnChampions(*sys);
    Cal_StartSchoolYear(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), g.alumni.data(), 0);
    Rec_SetU8(g.director, 17, static_cast<U8>(Rec_U8(g.director, 17) + 1));
    const int years = Rec_U8(g.director, 76);
    // Only the low four bits count up, wrapping from 15 to 0; the high four are kept.
    Rec_SetU8(g.director, 76, static_cast<U8>((years & 0xF0) | ((years + 1) & 0x0F)));
    Cal_UpdateOtherSchools(DATA_FOLDER_GAME, 3);
  }

  // 8. The camp follows the new day's code.
  const int cell = Cal_ScheduleCell(sched, Cal_SchoolDayOfWord(sys->date));
  const int code = cell >= 0 && cell < 380 ? static_cast<int>(sched.codes[cell]) : 0;
  const int camp = Rec_U8(*sys, kDayAdvanceCampKind);
  // A kind of 3 becomes 13 on the first camp day, stays 13 through the camp and drops to 0 on the
  // first day with another code. The background is reloaded just at these changes.
  if (code == SCHED_CAMP && camp < 10) {
    Rec_SetU8(*sys, kDayAdvanceCampKind, static_cast<U8>(camp + 10));
    Season_Services().ReloadSchoolBackground();
  } else if (camp > 10 && code != SCHED_CAMP) {
    Rec_SetU8(*sys, kDayAdvanceCampKind, 0);
    Season_Services().ReloadSchoolBackground();
  }

  // 9. Ordinary or tournament day.
  if (code % 100 >= 10) {
    // The flag is cleared only on entering tournament mode, so it lasts through consecutive
    // tournament days.
    if ((sys->mode_flags & 0x03) != 2) Rec_SetU8(*sys, kTournamentRunning, 0);
    sys->mode_flags = static_cast<U8>((sys->mode_flags & ~0x03) | 2);
  } else {
    sys->mode_flags = static_cast<U8>((sys->mode_flags & ~0x03) | 1);
  }

  // 10. The new day's weather.
  DateWord weathered = sys->date;
  DateWord_SetWeather(weathered, static_cast<unsigned>(Gen_RollWeather(sys->prefecture, DateWord_Month(weathered))));
  sys->date = weathered;

  // 11.
  Season_Services().DayChanged();
}
