// Whole matches between two computer-managed teams with nothing drawn.
//
// Two modes: the fastest (speed 3: a pitch per call of the pitch cycle,
// what tournament mode shows) and frame-exact (the logic of the watched
// speeds 0..2 with no drawing services, driven through the frame tick on a
// virtual clock). Each run owns its MatchContext, so runs on different
// threads do not meet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/match_teams.h"
#include "match/score/box_score.h"
#include "match/score/result_record.h"

struct MatchContext;

// Looks at the plays of a run without changing them (diagnostics: the
// simulator's fly-ball counters). Each call sees the match at one moment.
class MatchPlayObserver {
 public:
  virtual ~MatchPlayObserver() = default;
  // A batted ball has been put in play: its flight pre-computed, the
  // defence set up, the real flight about to start.
  virtual void BattedBallStarted(const MatchContext&) {}
  // After each frame of the field view.
  virtual void FieldFrame(const MatchContext&) {}
  // A play ends, before the runner slots are rebuilt.
  virtual void PlayFinished(const MatchContext&) {}
  // A plate appearance has been booked in the scorebook.
  virtual void PlateAppearanceBooked(const MatchContext&) {}
};

struct MatchDiagnostics;

// A side directed by a script instead of the computer: it gives no signs
// and makes its substitutions the way the director does in the
// substitution window (match/subst/subst.h), including the window's close.
class MatchScript {
 public:
  virtual ~MatchScript() = default;
  // Before each pitch, ahead of the orders for it.
  virtual void BeforePitch(MatchContext&) {}
  // The change of sides asks `side`, now in the field, for its defensive
  // change. The match resumes from the time-out afterwards.
  virtual void DefensiveChange(MatchContext&, int /*side*/) {}
};

enum class MatchRunMode : std::uint8_t {
  Fastest,     // speed 3
  FrameExact,  // speeds 0..2 on a virtual clock
};

struct MatchRunSpec {
  std::uint8_t kind = 4;  // MatchKind 0..6
  std::uint32_t seed = 0;
  MatchRunMode mode = MatchRunMode::Fastest;
  const MatchTeamSlot* first = nullptr;   // bats first
  const MatchTeamSlot* second = nullptr;  // bats second
  bool skipOpening = true;
  // The stadium's map file (Field_GroundMapForMatchKind(kind)).
  const std::vector<std::uint8_t>* groundMap = nullptr;

  std::uint8_t speed = 0;  // frame-exact: 0..2
  std::uint8_t wait = 0;   // pause between pitches 0..2
  std::uint32_t clockStepMs = 7;  // frame-exact: how far the virtual clock moves per tick call

  bool trace = false;  // record every pitch
  MatchPlayObserver* observer = nullptr;  // sees every play (null: none)
  bool recordPitches = false;  // record the speed and type of every pitch thrown
  MatchDiagnostics* diag = nullptr;  // counted into when set (match/diag.h)
  // Settles the match at its end (null: nothing is settled, nothing global
  // is touched, so runs on threads stay apart).
  MatchSettlement* settlement = nullptr;
  // The side (0 bats first) a human directs through `script`; -1 both
  // computer-managed. A script without a side only looks (and may call what
  // changes nothing).
  int scriptedSide = -1;
  MatchScript* script = nullptr;
  int playFrameLimit = 3000;  // the per-play watchdog (frames of one live play)
  std::int64_t frameLimit = 2000000;  // the whole match
};

// One pitch as it began: the half-inning, the count and the generator.
struct PitchTraceEntry {
  std::uint8_t halfInning = 0;
  std::int8_t balls = 0, strikes = 0, outs = 0;
  std::int32_t rand = 0;
};

struct MatchRunResult {
  bool finished = false;        // the match reached its end
  bool watchdogTripped = false;  // a play or the match ran past its limit
  std::string dump;             // the state when the watchdog fired
  BoxScore box;  // the match's books at its end (Box_Build)
  MatchResultRecord record;  // the result record built at the end
  MatchOutcome outcome;
  std::uint8_t endCode = 0;
  std::uint8_t winningPitcher = 255;
  std::uint8_t losingPitcher = 255;
  std::int32_t finalRand = 0;  // the generator state at the end
  // Outs at the end of each completed half-inning, and of the last one.
  std::vector<int> outsPerHalf;
  int finalOuts = 0;
  std::vector<PitchTraceEntry> trace;
  // With recordPitches: each pitch thrown as the pitchers' tallies count it
  // (km/h, and the type 0..5 breaking balls, 6 straight ball).
  std::vector<std::int16_t> pitchSpeeds;
  std::vector<std::int8_t> pitchTypes;
  std::int64_t frames = 0;       // frames run (opening included)
  std::int64_t fieldFrames = 0;  // frames of the field view
  int pitches = 0;
};

MatchRunResult Match_Run(const MatchRunSpec& spec);

// Whether a frame of the pitching view begins a pitch, the moment a trace
// notes: no pitch under way, no substitution, no pause, the match not over.
bool MatchTrace_PitchBegins(const MatchContext& m);
// The trace's entry for the pitch that begins now.
PitchTraceEntry MatchTrace_EntryOf(const MatchContext& m);

// The trace as text, one pitch a line ("inning top/bottom balls-strikes
// outs rand").
std::string MatchTrace_ToText(const std::vector<PitchTraceEntry>& trace);
