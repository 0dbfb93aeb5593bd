// The simulator's pool of threads: workers take the next match index from a
// shared counter; each match's seed and teams come from its index alone, so
// the samples are the same whatever the number of threads.
#include "tools/matchsim/sim_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

namespace matchsim {
namespace {

// Reads the CPU clock of the calling thread, so a difference means something only when both
// readings come from the same thread, as in the worker below.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

// "finished" prints 1 only for a match that finished without tripping the watchdog, the same test
// that decides in Sim_RunMatches whether a match gives a sample. The hash covers the formatted box
// score, so players' lines that are not printed here still count in a comparison.
std::string Sim_BoxLine(int match, std::uint32_t seed, const MatchRunResult& r) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the box score's text
  for (const unsigned char c : Box_Format(r.box)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  const BoxTeam& a = r.box.team[0];
  const BoxTeam& b = r.box.team[1];
  char line[256];
  std::snprintf(line, sizeof line,
                "match %d seed %u finished %d | R %d-%d H %d-%d E %d-%d | innings %d end %d | pitches %d rand %d | "
                "box %016llx",
                match, seed, r.finished && !r.watchdogTripped ? 1 : 0, a.runs, b.runs, a.hits, b.hits, a.errors,
                b.errors, r.box.innings, r.box.endCode, r.pitches, r.finalRand, static_cast<unsigned long long>(hash));
  return line;
}

// Unsigned arithmetic wraps on overflow instead of being undefined. Runs with neighbouring seeds
// share no match seed until the index reaches 100003: seed 1, match 2 gives 100005, while seed 1,
// match 100003 gives 200006, the same as seed 2, match 0.
std::uint32_t MatchSeedFor(std::uint32_t seed, int match) {
  return seed * 100003u + static_cast<std::uint32_t>(match);
}

RunOutcome Sim_RunMatches(const PopulationResult& population, const std::vector<std::uint8_t>& groundMap,
                          const RunSpec& spec) {
  RunOutcome out;
  const int n = static_cast<int>(population.pairings.size());
  // These vectors get their full size before a thread starts and are not resized while the workers
  // run. A worker writes only at the index it drew, so no lock is needed. An empty slot marks a
  // match that gave no sample.
  std::vector<std::optional<MatchSample>> slots(static_cast<std::size_t>(n));
  std::vector<std::uint8_t> watchdog(static_cast<std::size_t>(n), 0);
  std::vector<std::string> dumps(static_cast<std::size_t>(n));
  std::vector<std::string> lines(spec.boxLines ? static_cast<std::size_t>(n) : 0);
  std::vector<std::vector<BattedBallRecord>> balls(spec.recordBattedBalls ? static_cast<std::size_t>(n) : 0);
  std::atomic<int> next{0};
  std::mutex cpuLock;
  double cpu = 0;

  auto worker = [&]() {
    const double cpuStart = ThreadCpuSeconds();
    MatchDiagnostics diag;
    // The atomic increment hands each index to one worker. The counter ends past n, since each
    // worker draws one index too many before it stops.
    for (int i = next++; i < n; i = next++) {
      const Pairing& pair = population.pairings[static_cast<std::size_t>(i)];
      MatchRunSpec run;
      run.kind = population.matchKind;
      run.seed = MatchSeedFor(spec.seed, i);
      run.mode = spec.mode;
      run.first = &population.teams[static_cast<std::size_t>(pair.first)];
      run.second = &population.teams[static_cast<std::size_t>(pair.second)];
      run.groundMap = &groundMap;
      run.recordPitches = spec.recordPitches;
      std::vector<BattedBallRecord> records;
      FlyObserver observer(records);
      if (spec.recordBattedBalls) run.observer = &observer;
      run.diag = spec.diag ? &diag : nullptr;
      const MatchRunResult r = Match_Run(run);
      // Made before the test for a finished match, so an unfinished one has its line too.
      if (spec.boxLines) lines[static_cast<std::size_t>(i)] = Sim_BoxLine(i, run.seed, r);
      if (r.finished && !r.watchdogTripped) {
        MatchSample s = Sim_Sample(r.box);
        s.pitchSpeeds.assign(r.pitchSpeeds.begin(), r.pitchSpeeds.end());
        s.pitchTypes.assign(r.pitchTypes.begin(), r.pitchTypes.end());
        slots[static_cast<std::size_t>(i)] = std::move(s);
        if (spec.recordBattedBalls) balls[static_cast<std::size_t>(i)] = std::move(records);
      } else {
        watchdog[static_cast<std::size_t>(i)] = r.watchdogTripped ? 1 : 0;
        dumps[static_cast<std::size_t>(i)] = r.dump;
      }
    }
    const double used = ThreadCpuSeconds() - cpuStart;
    // Each worker counts in its own diag and merges once at its end, so the lock is not taken for
    // each match.
    std::lock_guard<std::mutex> lock(cpuLock);
    cpu += used;
    out.diag.Add(diag);
  };

  // No more threads than matches, but at least one: 8 threads for 3 matches become 3, and an empty
  // population still gives 1.
  out.threads = std::max(1, std::min(spec.threads, n));
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread is a worker as well. The joins must come before the
  // results are read.
  for (int t = 1; t < out.threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.cpuSeconds = cpu;
  out.boxLines = std::move(lines);

  // Walking by index restores match order, whichever worker finished first.
  for (int i = 0; i < n; ++i) {
    if (slots[static_cast<std::size_t>(i)]) {
      out.samples.push_back(std::move(*slots[static_cast<std::size_t>(i)]));
      if (spec.recordBattedBalls)
        for (BattedBallRecord& b : balls[static_cast<std::size_t>(i)]) out.battedBalls.push_back(b);
    } else {
      Unfinished u;
      u.match = i;
      u.seed = MatchSeedFor(spec.seed, i);
      u.watchdog = watchdog[static_cast<std::size_t>(i)] != 0;
      u.dump = std::move(dumps[static_cast<std::size_t>(i)]);
      out.unfinished.push_back(u);
    }
  }
  return out;
}

}  // namespace matchsim
