// The state of one running match.
//
// Every global of a match lives in one MatchContext: the set-up, the score,
// both sides' records and tallies, the field actors and runner slots, the
// at-bat engine's work record and the match's own random generator state.
// Two matches can therefore run in one process (the lockstep test, parallel
// simulations), each on its own context.
//
// Determinism rules for all match code:
//   - Random draws go through Rand_Range and friends while a MatchRandScope
//     of the context is alive; they then read and advance the context's own
//     generator state, never the program's global one.
//   - Match code is built with -ffp-contract=off and without fast-math or
//     -march=native (checked below), so each floating-point operation is
//     rounded once, as written. Trigonometry at whole degrees comes from the
//     frozen tables of match/trig.h, never from the maths library.
//   - Values stored as bytes or 16-bit words are stored in fields of that
//     width: arithmetic is done in int and wraps when it is stored, as the
//     records of the game do.
//
// Each part of the match adds its records here; a record belongs to the
// code that writes it and is read by the rest.
#pragma once

#include <cfloat>
#include <cstdint>

#include "data/person.h"
#include "data/school.h"
#include "media/random.h"

#if defined(__FAST_MATH__)
#error "match code must not be built with -ffast-math"
#endif
static_assert(FLT_EVAL_METHOD == 0, "match arithmetic must round each operation to its own type");

// ---------------------------------------------------------------------------
// Set-up and progress.

constexpr std::uint8_t kMatchKindInternet = 7;

// Side numbers: 0 is the side batting first, 1 the side batting second.
constexpr int kSideFirst = 0;
constexpr int kSideSecond = 1;

struct MatchSetup {
  std::uint8_t kind = 0;            // MatchKind 0..7
  std::uint8_t userBatsSecond = 0;  // non-zero: the user's (local) team bats second
};

struct MatchProgress {
  std::uint8_t playStart = 0;
  std::uint8_t running = 0;
  std::uint8_t commentShown = 0;
  std::uint8_t halfInning = 0;  // 0 = top of the 1st; even: the side batting first bats
};

struct MatchScore {
  std::int8_t strikes = 0;
  std::int8_t balls = 0;
  std::int8_t outs = 0;
  std::int8_t runsFirst = 0;   // runs of the side batting first (at most 99)
  std::int8_t runsSecond = 0;  // runs of the side batting second
};

// ---------------------------------------------------------------------------
// The current pitch and the at-bat engine's work record.

// Pitch kinds; kSpecialPitch is added when a pitcher's special pitch fires.
constexpr std::uint8_t kPitchNormal = 0;
constexpr std::uint8_t kPitchOut = 1;
constexpr std::uint8_t kPitchIntentional = 2;
constexpr std::uint8_t kPitchHitByPitch = 3;
constexpr std::uint8_t kSpecialPitch = 10;

constexpr int kStraightBall = 6;
constexpr int kPitchTypes = 7;

struct PitchState {
  std::int16_t speed = 0;          // km/h, at most 155
  std::int16_t previousSpeed = 0;  // the last pitch's speed before its adjustments
  std::int8_t type = 0;            // 0..5 breaking balls, 6 straight ball
  std::int8_t inZone = 0;
  std::uint8_t kind = 0;
  std::int32_t q1 = 0;  // hit quality: the larger, the harder to make contact
  std::int32_t q2 = 0;  // pitch quality: the larger, the poorer the contact
  std::int8_t swing = 0;          // 1 = the batter offers
  std::int8_t contact = 0;        // 0 none, 1 foul, 2 ordinary, 3 solid (bunts: 3 good, 2 popped up)
  std::int8_t outcome = 0;        // 0 in play, 1 swing and miss, 2 no swing
  std::int8_t ballPhase = 0;
  std::int8_t displayType = 0;
  std::int16_t displaySpeed = 0;
  std::int8_t swingState = 0;
};

struct LaunchValues {
  std::int32_t speed = 0;      // at least 30 after the final scaling
  std::int32_t angle = 0;      // degrees: 0 level, 1..85 rising, 270..359 falling
  std::int32_t direction = 0;  // degrees from the line home - second base
  std::int8_t groundBall = 0;
};

// Offence orders (offence, batter and runner words).
constexpr std::int32_t kOrderLeftToPlayers = 0x1;
constexpr std::int32_t kOrderTake = 0x2;
constexpr std::int32_t kOrderHitAndRun = 0x4;
constexpr std::int32_t kOrderBunt = 0x8;
constexpr std::int32_t kOrderSlash = 0x10;
constexpr std::int32_t kOrderSqueeze = 0x20;
constexpr std::int32_t kOrderContactSwing = 0x40;
constexpr std::int32_t kOrderPowerSwing = 0x80;
constexpr std::int32_t kOrderAimRight = 0x100;
constexpr std::int32_t kOrderSitStraight = 0x200;
constexpr std::int32_t kOrderSteal = 0x400;
constexpr std::int32_t kOrderPinchHitter = 0x800;
constexpr std::int32_t kOrderPinchRunner = 0x1000;
constexpr std::int32_t kOrderSitBreaking = 0x4000;
constexpr std::int32_t kTopForm = 0x40000;  // offence, batter, defence and pitcher words

// Defence orders (defence and pitcher words).
constexpr std::int32_t kDefLeftToPlayers = 0x1;
constexpr std::int32_t kDefPitchOut = 0x2;
constexpr std::int32_t kDefIntentionalWalk = 0x4;
constexpr std::int32_t kDefLongHitGuard = 0x8;
constexpr std::int32_t kDefStealAlert = 0x10;
constexpr std::int32_t kDefManyStraight = 0x20;
constexpr std::int32_t kDefManyBreaking = 0x40;
constexpr std::int32_t kDefRightShift = 0x80;
constexpr std::int32_t kDefLeftShift = 0x100;
constexpr std::int32_t kDefInfieldIn = 0x200;
constexpr std::int32_t kDefInfieldBack = 0x400;
constexpr std::int32_t kDefOutfieldIn = 0x800;
constexpr std::int32_t kDefOutfieldBack = 0x1000;
constexpr std::int32_t kDefPitcherChange = 0x2000;
constexpr std::int32_t kDefBuntShift = 0x4000;

// One runner's orders: slot 0 the batter-runner, 1..3 first to third.
struct RunnerOrderWord {
  std::int8_t occupant = -1;  // actor index of the runner, -1 = none
  std::int32_t orders = 0;
};

struct FielderEntry {
  std::int8_t player = 0;     // player index in the fielding side's team
  std::int32_t defence = 0;   // defence value
};

struct AtBatWork {
  std::int8_t runnerChange = 0;
  std::int32_t offenceWord = 0;
  std::int32_t stealMask = 0;
  std::int32_t chosenSubstitute = 0;
  std::int32_t defenceWord = 0;

  // Side tables: the wanted player at each fielding position 0..8 and the
  // two directors (the match copies).
  std::int32_t fieldingAssignment[9] = {};
  DirectorRecord* battingDirector = nullptr;
  DirectorRecord* fieldingDirector = nullptr;

  PlayerRecord* battingPlayers = nullptr;   // 50 records by player index
  PlayerRecord* fieldingPlayers = nullptr;  // 50 records by player index
  SchoolRecord* battingSchool = nullptr;
  ManagerRecord* battingManagers = nullptr;  // six
  SchoolRecord* fieldingSchool = nullptr;
  ManagerRecord* fieldingManagers = nullptr;  // six

  std::uint8_t battingSupport = 0;
  std::uint8_t fieldingSupport = 0;

  // Pitcher ratings.
  std::int8_t pitcher = 0;
  std::uint8_t fatigue = 0;  // 0..5
  std::int8_t control = 0;
  std::int8_t pitchPower = 0;
  std::int8_t speed = 0;
  std::int8_t pitchValue[kPitchTypes] = {};
  std::int8_t pitchWeight[kPitchTypes] = {};
  std::int32_t pitcherWord = 0;

  // Batter ratings.
  std::int8_t batter = 0;
  std::int8_t battingSide = 0;  // 0 stands as a right-hander, 1 as a left-hander
  std::int8_t power = 0;
  std::int8_t contact = 0;
  std::int8_t eye = 0;
  std::int8_t bunt = 0;
  std::int8_t aim = 0;  // 0 sits on the straight ball, 1 on breaking balls

  std::uint16_t typeUseMask = 0;
  std::uint16_t pitchBit = 0;
  std::uint16_t swingPattern = 0;
  std::int32_t batterWord = 0;
  std::int8_t typeCount[kPitchTypes] = {};

  FielderEntry fielder[9];  // fielders 1 (pitcher) to 9 (right field) at [0..8]
  RunnerOrderWord runnerOrders[4];

  PitchState pitch;
  std::int8_t buntPath = 0;  // 1 when the swing was a bunt or squeeze attempt
  LaunchValues launch;
};

// ---------------------------------------------------------------------------
// Lineups, scorebook and tallies.

struct MatchLineupEntry {
  std::uint8_t position = 9;   // 0..8 on the field, 9 out, 14 pinch runner, 15 pinch hitter
  std::uint8_t order = 10;     // batting order 0..8, 10 = out of the game
  std::uint8_t player = 0;     // player index
  PlayerRecord* record = nullptr;
};

constexpr int kScorebookRows = 16;
constexpr int kScorebookColumns = 100;

struct ScoreCell {
  std::uint8_t fielder = 255;  // 1..9 or row, 10 = a mark without a fielder, 255 = empty
  std::uint8_t code = 0;
};

struct Scorebook {
  ScoreCell cells[kScorebookRows][kScorebookColumns];
  std::uint8_t columns = 0;  // plate appearances booked so far
};

constexpr int kPitcherTallyEntries = 101;
constexpr int kBatterTallyEntries = 16;

struct PitcherTally {
  std::int8_t player = -1;  // -1 ends the list
  std::int32_t outs = 0;
  std::uint16_t battersFaced = 0;
  std::uint8_t spare[2] = {};
  std::int32_t maxSpeed = 0;
  std::int32_t straightBalls = 0;
  std::int32_t otherPitches = 0;
  std::int32_t pitches = 0;
  std::int32_t hits = 0;
  std::int32_t homeRuns = 0;
  std::uint16_t strikeOuts = 0;
  std::uint8_t walks = 0;
  std::uint8_t hitBatsmen = 0;
  std::uint8_t runs = 0;
  std::uint8_t earnedRuns = 0;
  std::int32_t spareInt = 0;
  std::int32_t runnerAllowed = 0;
};

struct BatterTally {
  std::uint8_t mark = 0;
  std::uint16_t atBats = 0;
  std::uint16_t hits = 0;
  std::uint16_t scoringPositionAtBats = 0;
  std::uint16_t scoringPositionHits = 0;
  std::uint16_t doubles = 0;
  std::uint16_t triples = 0;
  std::uint16_t homeRuns = 0;
  std::uint16_t runsBattedIn = 0;
  std::uint16_t runs = 0;
  std::uint16_t strikeOuts = 0;
  std::uint16_t sacrifices = 0;
  std::uint16_t sacrificeFlies = 0;
  std::uint16_t walks = 0;
  std::uint16_t hitByPitch = 0;
  std::uint16_t stolenBases = 0;
  std::uint16_t caughtStealing = 0;
  std::uint16_t errors = 0;
  std::uint16_t fieldPlays = 0;
  std::uint16_t hitTypes = 0;  // 1 single, 2 double, 4 triple, 8 home run, 16 all four
  std::uint16_t cycles = 0;
};

// One side of the match: its records (the director as the match's own
// copy), lineup, scorebook and tallies.
struct MatchSide {
  SchoolRecord* school = nullptr;
  DirectorRecord director{};
  ManagerRecord* managers = nullptr;  // six
  PlayerRecord* players = nullptr;    // the team's 50 records
  MatchLineupEntry lineup[16];
  std::int8_t battingSlot = 0;  // batting-order slot of the batter due, 0..8
  Scorebook scorebook;
  PitcherTally pitchers[kPitcherTallyEntries];
  std::uint8_t currentPitcherEntry = 0;  // 1-based; 0 = none yet
  BatterTally batters[kBatterTallyEntries];
};

// ---------------------------------------------------------------------------
// Field actors and runner slots.

constexpr int kActorBall = 0;
constexpr int kActorPitcher = 1;
constexpr int kActorCatcher = 2;
constexpr int kActorFirstBatter = 10;  // batting figures 10..18: the batter is 10 + batting slot
constexpr int kActorCount = 45;

struct MatchActor {
  std::uint8_t active = 0;
  std::uint8_t state = 255;
  double x = 0, y = 0, z = 0;
  std::int16_t facing = 0;
  std::int16_t frameSpare = 0;
  std::int16_t spriteFrame = 0;
  std::int16_t action = 0;
  std::int16_t frameIndex = 0;
  std::int16_t frameMode = 0;
  double startX = 0, startY = 0;
  double targetX = 0, targetY = 0;
  double exactX = 0, exactY = 0;
  std::int16_t moveSpare = 0;
  std::uint8_t yDominant = 0;
  std::int16_t stepCount = 0;
  double stepsTotal = 0;
  double unitX = 0, unitY = 0;
  double stepRatio = 0;
  double subStepAccumulator = 0;
  std::int32_t axisLength = 0;
  double speed = 0;
  double baseSpeed = 0;
  std::int32_t framesToTarget = 0;
  std::int32_t subStepsToTarget = 0;
  std::int32_t subStepsDone = 0;
  std::int32_t framesDone = 0;
  std::uint8_t playerIndex = 0;
  std::uint8_t tallyIndex = 0;
  std::uint8_t retarget = 0;
  std::uint8_t fenceCatch = 0;
  std::int16_t catchDelay = 0;
  std::uint8_t reachPlusX = 0;
  std::uint8_t reachMinusX = 0;
  std::uint8_t lowCatch = 0;
  std::uint16_t throwPower = 0;
  std::uint8_t runFlagA = 0;
  std::uint8_t runFlagB = 0;
  std::int16_t timer = 0;
  std::int16_t reaction = 0;
  std::uint8_t coverRole = 0;
  std::uint8_t backupFlagA = 0;
  std::uint8_t backupFlagB = 0;
  std::uint8_t playFlags[10] = {};
  std::uint8_t lineupInfo[5] = {};
  std::uint8_t batterFlags[2] = {255, 255};
  std::uint8_t drawCache[4] = {255, 255, 255, 255};
  std::uint8_t labelFlag = 0;
  std::uint8_t lineupInfoB[3] = {};
};

// Runner slots: 0 the batter-runner, 1..3 the runners who began the play on
// first, second and third.
struct RunnerSlot {
  std::int8_t actor = -1;  // -1 = no runner
  std::int8_t origin = 0;
  std::int8_t base = 0;
  std::int8_t target = 0;
  std::int8_t overrun = 0;
  std::int8_t out = 0;
  std::int8_t holding = 0;
  std::int8_t frozen = 0;
  std::int8_t forced = 0;
  std::int8_t retouch = 0;
  std::int8_t tagUpPhase = 0;
};

// ---------------------------------------------------------------------------

struct MatchContext {
  std::int32_t rand = 0;  // the match's generator state

  MatchSetup setup;
  std::uint8_t userSide[2] = {};  // 1 = that side is managed by a human
  MatchProgress progress;
  MatchScore score;
  MatchSide side[2];  // [kSideFirst], [kSideSecond]

  MatchActor actors[kActorCount];
  RunnerSlot runners[4];

  AtBatWork atBat;
  std::int32_t buntAttempt = 0;  // 1 once the batter took a bunt order this plate appearance
  // Pitches thrown while each side fields: [side][0] straight balls,
  // [side][1] other pitches.
  std::int32_t pitchTypeCount[2][2] = {};
  // Per-pitch order-reading rolls, 1..2401.
  std::int32_t offenceReadRoll = 1;
  std::int32_t defenceReadRoll = 1;
};

// While alive, Rand_* draws from the match's own generator state.
class MatchRandScope {
 public:
  explicit MatchRandScope(MatchContext& m) : scope_(&m.rand) {}

 private:
  RandStateScope scope_;
};

// True when Rand_* currently draws from this match's state.
inline bool Match_RandIsCurrent(const MatchContext& m) { return Rand_CurrentState() == &m.rand; }

// The side at bat and the side in the field in the current half-inning.
inline int Match_BattingSide(const MatchContext& m) { return m.progress.halfInning & 1; }
inline int Match_FieldingSide(const MatchContext& m) { return 1 - (m.progress.halfInning & 1); }

inline bool Match_RunnerOn(const MatchContext& m, int slot) { return m.runners[slot].actor != -1; }

// One of the runner slots 1..3 is occupied.
inline bool Match_AnyRunnerOnBase(const MatchContext& m) {
  return Match_RunnerOn(m, 1) || Match_RunnerOn(m, 2) || Match_RunnerOn(m, 3);
}

// A runner is on second or third base.
inline bool Match_RunnerInScoringPosition(const MatchContext& m) {
  return Match_RunnerOn(m, 2) || Match_RunnerOn(m, 3);
}

inline int Match_RunDifference(const MatchContext& m) {
  const int d = m.score.runsFirst - m.score.runsSecond;
  return d < 0 ? -d : d;
}

// Late and close with a runner in scoring position: from the top of the 9th
// (half-inning index above 15), runs within 2, and the highest occupied
// runner slot is 2 or 3.
inline bool Match_LateAndClose(const MatchContext& m) {
  if (m.progress.halfInning <= 15 || Match_RunDifference(m) >= 3) return false;
  int highest = -1;
  for (int s = 0; s < 4; ++s)
    if (Match_RunnerOn(m, s)) highest = s;
  return highest == 2 || highest == 3;
}
