// One simulated school year, April 1 to April 1, with nothing waiting on a
// clock: each morning's calendar event, the day's practice, the evening's
// day advance, the other prefectures' tournaments at the ends of the two
// qualifiers, and the other schools' four yearly updates of a prefecture
// of school files, on a game folder in memory. The counters give the time
// of each phase per simulated year (ms of this thread's processor time, so
// that other work on the machine does not count).
#include <benchmark/benchmark.h>

#include <time.h>

#include "season/services.h"
#include "tests/data/test_save_layers.h"
#include "tests/season/season_world_fixture.h"
#include "tests/season/season_year_run.h"

namespace {

// This thread's processor time in ms.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int kPrefecture = 13;
constexpr int kSchools = 100;  // schools of the user's prefecture, each with its file

// Time of the other schools' updates, wherever they are called from: the
// update opens its notice first and closes it last.
double g_update_ms = 0;
double g_update_start = 0;
// The other schools' updates timed from their notice's opening to its close.
class UpdateTimer : public SeasonServices {
 public:
  HWND OpenProgressNotice(const MessageRequest&, int, int) override {
    g_update_start = CpuMs();
    return nullptr;
  }
  void CloseMessage(HWND) override {
    g_update_ms += CpuMs() - g_update_start;
  }
};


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

void BM_SeasonYear(benchmark::State& state) {
  test_save::MemoryGameFolder folder;
  UpdateTimer timer;
  SeasonServices* const previous = Season_InstallServices(&timer);
  double ms[4] = {};  // by seasontest::YearPhase
  double updates_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewGame();
    g_update_ms = 0;
    state.ResumeTiming();
    const bool whole = seasontest::RunSeasonYear([&](seasontest::YearPhase phase, auto&& step) {
      const double before = g_update_ms;  // the April update runs inside the day advance
      const double t = CpuMs();
      step();
      ms[static_cast<int>(phase)] += CpuMs() - t - (g_update_ms - before);
    });
    updates_ms += g_update_ms;
    if (!whole) {
      state.SkipWithError("the year did not end on April 1");
      break;
    }
  }
  Season_InstallServices(previous);
  const double n = static_cast<double>(state.iterations());
  state.counters["calendar_ms"] = ms[static_cast<int>(seasontest::YearPhase::kCalendar)] / n;
  state.counters["practice_ms"] = ms[static_cast<int>(seasontest::YearPhase::kPractice)] / n;
  state.counters["day_advance_ms"] = ms[static_cast<int>(seasontest::YearPhase::kAdvance)] / n;
  state.counters["other_prefecture_tournaments_ms"] = ms[static_cast<int>(seasontest::YearPhase::kTournaments)] / n;
  state.counters["other_schools_update_ms"] = updates_ms / n;
}
BENCHMARK(BM_SeasonYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
