// One simulated school year, April 1 to April 1, with nothing waiting on a
// clock: each morning's calendar event, the day's practice, the evening's
// day advance, the other prefectures' tournaments at the ends of the two
// qualifiers, and the other schools' four yearly updates of a prefecture
// of school files, on a game folder in memory. The counters give the time
// of each phase per simulated year (ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "data/data_files.h"
#include "media/path_util.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"
#include "season/calendar/day_advance.h"
#include "season/calendar/other_schools.h"
#include "season/calendar/year_end.h"
#include "season/services.h"
#include "season/tournament/tournament.h"
#include "season/training/practice.h"
#include "tests/data/test_save_layers.h"
#include "tests/season/season_world_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPrefecture = 13;
constexpr int kSchools = 100;  // schools of the user's prefecture, each with its file

// Time of the other schools' updates, wherever they are called from: the
// update opens its notice first and closes it last.
double g_update_ms = 0;
Clock::time_point g_update_start;
// The other schools' updates timed from their notice's opening to its close.
class UpdateTimer : public SeasonServices {
 public:
  HWND OpenProgressNotice(const MessageRequest&, int, int) override {
    g_update_start = Clock::now();
    return nullptr;
  }
  void CloseMessage(HWND) override {
    g_update_ms += std::chrono::duration<double, std::milli>(Clock::now() - g_update_start).count();
  }
};

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// A new game on April 1 of year 0 (a Sunday): a generated club and
// school people, five alumni, practice planned on every free day, and a
// school file for every other school of the prefecture.
void NewGame() {
  Cal_ResetDayEvents();
  seasontest::SeasonWorld w;
  w.seed = 2024;
  w.prefecture = kPrefecture;
  w.own_schools = kSchools;
  w.other_schools = 80;
  w.second_years = 12;
  w.third_years = 10;
  w.varied_practice_menus = true;
  seasontest::NewSeasonGame(w);
  seasontest::WriteSeasonSchoolFiles(w);
}

int CodeOfDay(int day) {
  const ScheduleRecord& s = Game_State().schedule;
  const int cell = Cal_ScheduleCell(s, day);
  return cell >= 0 && cell < SCHEDULE_CELLS ? Cal_FoldScheduleCode(s.codes[cell]) : 0;
}

void BM_SeasonYear(benchmark::State& state) {
  test_save::MemoryGameFolder folder;
  UpdateTimer timer;
  SeasonServices* const previous = Season_InstallServices(&timer);
  double calendar_ms = 0, practice_ms = 0, advance_ms = 0, tournaments_ms = 0, updates_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewGame();
    g_update_ms = 0;
    state.ResumeTiming();
    GameState& g = Game_State();
    for (int day = 0; day < SCHOOL_YEAR_DAYS; ++day) {
      auto t = Clock::now();
      const int event = Cal_RunSpecialDay(nullptr);
      if (event == CAL_EVENT_GRADUATION) {
        Cal_GraduateSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), 0);
      }
      calendar_ms += Ms(t);
      if (event == CAL_EVENT_NEW_MEMBERS) {
        Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_INTAKE);
        Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GROWTH);
      }

      const int code = CodeOfDay(day);
      if ((code >= 1 && code <= 5) || code == 7 || code == 8) {
        t = Clock::now();
        Train_ApplyDailyPractice(g.team, g.school, g.system, code, g.director, g.managers.data());
        practice_ms += Ms(t);
      }
      // The last day of a qualifier: the other prefectures play theirs; the
      // summer's ends the third-years' club days.
      if ((code == SCHED_SUMMER_QUALIFIER || code == SCHED_AUTUMN_QUALIFIER) && CodeOfDay(day + 1) != code) {
        t = Clock::now();
        if (code == SCHED_SUMMER_QUALIFIER) {
          Tnmt_PlayOtherSummerQualifiers();
        } else {
          Tnmt_PlayOtherAutumnQualifiers();
          Tnmt_PlayOtherRegionals();
        }
        tournaments_ms += Ms(t);
        if (code == SCHED_SUMMER_QUALIFIER) {
          Cal_RetireSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data());
          Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GRADUATION);
        }
      }

      const double before = g_update_ms;
      t = Clock::now();
      Cal_AdvanceDay(&g.system);
      advance_ms += Ms(t) - (g_update_ms - before);
    }
    updates_ms += g_update_ms;
    if (DateWord_Year(g.system.date) != 1 || DateWord_Month(g.system.date) != 3 || DateWord_Day(g.system.date) != 0) {
      state.SkipWithError("the year did not end on April 1");
      break;
    }
  }
  Season_InstallServices(previous);
  const double n = static_cast<double>(state.iterations());
  state.counters["calendar_ms"] = calendar_ms / n;
  state.counters["practice_ms"] = practice_ms / n;
  state.counters["day_advance_ms"] = advance_ms / n;
  state.counters["other_prefecture_tournaments_ms"] = tournaments_ms / n;
  state.counters["other_schools_update_ms"] = updates_ms / n;
}
BENCHMARK(BM_SeasonYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
