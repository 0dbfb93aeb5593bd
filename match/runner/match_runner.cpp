// Whole matches with nothing drawn: the match set up as the match screen
// does it, both sides managed by the computer, frames run until the end of
// the match is handed over, with a watchdog on every live play.
#include "match/runner/match_runner.h"

#include <cstdio>
#include <memory>

#include "match/field/play.h"
#include "match/flow/field_tick.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"

namespace {

// The screen of a run: no windows; a defensive change asked for at the
// change of sides is kept for the script.
class RunnerWindows final : public MatchScreen {
 public:
  void StartRunnerPlay(MatchContext&) override {}
  void StartWalkPlay(MatchContext&) override {}
  void RefreshInfoWindows(MatchContext&, unsigned) override {}
  void EndPlateAppearance(MatchContext&) override {}
  void CountPitcherOut(MatchContext&) override {}
  void UpdatePitchersOfRecord(MatchContext&, int) override {}
  void SwitchSides(MatchContext&) override {}
  void PlaceFielders(MatchContext&) override {}
  void OpenDefensiveChange(MatchContext&, int side) override { pendingSide = side; }
  // Side whose defensive change is waiting, -1 for none. RunnerHooks::BetweenPlays consumes it and
  // sets it back.
  int pendingSide = -1;
};

// The play hooks of a run: the match's own, with the pitches and the outs
// of each completed half-inning written down, and the script's turns.
class RunnerHooks final : public FieldPlayHooks {
 public:
  // Keeps references to the result and the windows, which must outlive the hooks. Observer and
  // script may be null and are tested before each use.
  RunnerHooks(MatchRunResult& result, bool trace, bool recordPitches, MatchPlayObserver* observer, MatchScript* script,
              RunnerWindows& windows)
      : result_(result),
        trace_(trace),
        recordPitches_(recordPitches),
        observer_(observer),
        script_(script),
        windows_(windows) {}

  void StepBattedBallPhase(MatchContext& m) override {
    // Read before the base step, which can change the view. The start of a batted ball is the
    // passage from another view to 0, so the observer hears of it once and not on every field
    // frame.
    const std::uint8_t view = m.viewMode;
    FieldPlayHooks::StepBattedBallPhase(m);
    // The field view of a third out or of the match's end is no batted ball.
    if (observer_ != nullptr && view != 0 && m.viewMode == 0 && m.playStatus != kBallDead)
      observer_->BattedBallStarted(m);
  }

  void FinishPlay(MatchContext& m) override {
    // Told before the base hook, so the observer still sees the play as it ended.
    // RecordPlateAppearance does the reverse, because there the booked result is of interest.
    if (observer_ != nullptr) observer_->PlayFinished(m);
    FieldPlayHooks::FinishPlay(m);
  }

  void RecordPlateAppearance(MatchContext& m) override {
    FieldPlayHooks::RecordPlateAppearance(m);
    if (observer_ != nullptr) observer_->PlateAppearanceBooked(m);
  }

  void BetweenPlays(MatchContext& m) override {
    // Taken before the base hook moves the match on, so that the number belongs to the half just
    // completed.
    result_.outsPerHalf.push_back(m.score.outs);
    FieldPlayHooks::BetweenPlays(m);
    if (windows_.pendingSide >= 0) {
      if (script_ != nullptr) script_->DefensiveChange(m, windows_.pendingSide);
      // Cleared even without a script; otherwise the same request would be answered again at the
      // next change of sides.
      windows_.pendingSide = -1;
      // The director's click on the match window ends the time-out.
      m.pause = 0;
    }
  }

  void PitchingViewFrame(MatchContext& m) override {
    // Tested before the base hook runs, while newPitch is still 0. The script gets its turn first,
    // so the trace entry shows the state with the script's changes in it.
    if (MatchTrace_PitchBegins(m)) {
      if (script_ != nullptr) script_->BeforePitch(m);
      ++result_.pitches;
      if (trace_) result_.trace.push_back(MatchTrace_EntryOf(m));
    }
    FieldPlayHooks::PitchingViewFrame(m);
    if (recordPitches_) {
      // A pitch is written down when the tallies of both sides change, not when it begins, because
      // its speed and type are read from the finished pitch. The hook runs on many frames per
      // pitch, and the remembered sum keeps it to one entry.
      const std::int64_t tallied = TalliedPitches(m);
      if (tallied != tallied_) {
        tallied_ = tallied;
        result_.pitchSpeeds.push_back(m.atBat.pitch.displaySpeed);
        result_.pitchTypes.push_back(m.atBat.pitch.displayType);
      }
    }
  }

 private:
  static std::int64_t TalliedPitches(const MatchContext& m) {
    std::int64_t n = 0;
    for (const MatchSide& side : m.side)
      for (const PitcherTally& t : side.pitchers) {
        // The tallies are filled from the front, so the first entry without a player ends the
        // list.
        if (t.player == -1) break;
        n += t.pitches;
      }
    return n;
  }

  MatchRunResult& result_;
  bool trace_;
  bool recordPitches_;
  MatchPlayObserver* observer_;
  MatchScript* script_;
  RunnerWindows& windows_;
  std::int64_t tallied_ = 0;
};

}  // namespace

// Connects hooks, screen and services before Siai_InitMatch, then runs frames until the end is
// posted or a limit is passed. Without teams or a ground map it returns at once with only the dump
// text set.
MatchRunResult Match_Run(const MatchRunSpec& spec) {
  MatchRunResult result;
  if (spec.first == nullptr || spec.second == nullptr || spec.groundMap == nullptr) {
    result.dump = "no teams or no ground map";
    return result;
  }
  auto ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;
  RunnerWindows windows;
  MatchScreenLogic screen(&windows);
  RunnerHooks hooks(result, spec.trace, spec.recordPitches, spec.observer, spec.script, windows);
  m.field.hooks = &hooks;
  m.diag = spec.diag;
  m.services.screen = &screen;
  if (spec.settlement != nullptr) m.services.settlement = spec.settlement;
  Match_InstallManager(m.services);
  // Must stay alive for the whole run: the managers assert that the current random state is this
  // match's.
  MatchRandScope scope(m);

  const bool fastest = spec.mode == MatchRunMode::Fastest;
  MatchStart start;
  start.kind = spec.kind;
  start.tournamentMode = true;
  start.tournamentMatch = spec.kind != 0;
  // Speed 3 is reserved for the fastest mode; a given speed of 5 is brought down to 2.
  start.speed = fastest ? 3 : static_cast<std::uint8_t>(spec.speed < 3 ? spec.speed : 2);
  start.wait = spec.wait;
  start.recordLastKind = false;
  start.seedGiven = true;
  start.seed = spec.seed;
  Siai_InitMatch(m, start, *spec.first, *spec.second, spec.groundMap->data(), spec.groundMap->size());
  // Set after Siai_InitMatch so that the setup cannot overwrite it. Any other value of
  // scriptedSide leaves both sides as they were set up.
  if (spec.scriptedSide == kSideFirst || spec.scriptedSide == kSideSecond) m.userSide[spec.scriptedSide] = 1;
  if (spec.skipOpening) Siai_SkipOpening(m);

  std::uint32_t now = 0;
  int playFrames = 0;
  while (m.screen.endPosted == 0) {
    // Tested before the frame, so exactly frameLimit frames can run.
    if (result.frames >= spec.frameLimit) {
      result.watchdogTripped = true;
      result.dump = "the match ran past its frame limit\n" + Field_DumpPlayState(m);
      break;
    }
    if (fastest) {
      Field_RunFrame(m);
    } else {
      now += spec.clockStepMs;
      // The clock advances on every pass, but a pass on which no frame is due counts neither as a
      // frame nor towards the limits.
      if (!Field_AnimationTick(m, now)) continue;
    }
    ++result.frames;
    if (m.viewMode == 0 && m.field.tick.openingStage == 0) {
      ++result.fieldFrames;
      if (spec.observer != nullptr) spec.observer->FieldFrame(m);
      // Counts field frames in a row and starts again when the view changes. With a limit of 100
      // the 101st frame trips the watchdog.
      if (++playFrames > spec.playFrameLimit) {
        result.watchdogTripped = true;
        result.dump = Field_DumpPlayState(m);
        break;
      }
    } else {
      playFrames = 0;
    }
  }

  // The fields from here on are filled after a watchdog stop too, so a caller has to look at
  // finished before taking them as a final score.
  result.finished = m.screen.endPosted != 0;
  result.box = Box_Build(m);
  result.record = m.result;
  result.outcome = m.outcome;
  result.endCode = m.score.endCode;
  result.finalOuts = m.score.outs;
  result.winningPitcher = m.winningPitcher;
  result.losingPitcher = m.losingPitcher;
  result.finalRand = m.rand;
  // The hooks are destroyed before the context, so the pointer is taken out first.
  m.field.hooks = nullptr;
  return result;
}

// A pitch begins only when none is under way, no substitution is being shown, the match goes on
// and there is no time-out.
bool MatchTrace_PitchBegins(const MatchContext& m) {
  return m.flow.newPitch == 0 && m.substitutionPhase == 0 && !m.score.matchOver && m.pause == 0;
}

PitchTraceEntry MatchTrace_EntryOf(const MatchContext& m) {
  PitchTraceEntry e;
  e.halfInning = m.progress.halfInning;
  e.balls = m.score.balls;
  e.strikes = m.score.strikes;
  e.outs = m.score.outs;
  // The random state before the pitch: the first entry that differs between two traces shows where
  // the runs parted.
  e.rand = m.rand;
  return e;
}

std::string MatchTrace_ToText(const std::vector<PitchTraceEntry>& trace) {
  std::string out;
  char line[96];
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const PitchTraceEntry& e = trace[i];
    // Half-inning 0 prints as 1t and 17 as 9b. The count is written balls first, followed by outs
    // and random state.
    std::snprintf(line, sizeof line, "%zu %d%s %d-%d %d %d\n", i, e.halfInning / 2 + 1,
                  (e.halfInning & 1) ? "b" : "t", e.balls, e.strikes, e.outs, e.rand);
    out += line;
  }
  return out;
}
