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

#include "data/match_teams.h"
#include "data/person.h"
#include "data/school.h"
#include "match/field/field_types.h"
#include "match/lockstep.h"
#include "match/score/result_record.h"
#include "match/services.h"
#include "media/random.h"

struct MatchDiagnostics;  // match/diag.h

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
  // A tournament match's round and number among the day's matches (0
  // outside a tournament): the result record's headline.
  std::uint8_t round = 0;
  std::uint8_t gameOfDay = 0;
};

struct MatchProgress {
  std::uint8_t playStart = 0;
  std::uint8_t running = 0;
  std::uint8_t commentShown = 0;
  std::uint8_t halfInning = 0;  // 0 = top of the 1st; even: the side batting first bats
};

constexpr int kLineScoreInnings = 15;

struct MatchScore {
  std::int8_t strikes = 0;
  std::int8_t balls = 0;  // 4 = walk
  std::int8_t outs = 0;   // 3 = side out
  std::int8_t runsFirst = 0;   // runs of the side batting first (at most 99)
  std::int8_t runsSecond = 0;  // runs of the side batting second
  // What the panels show: the pitching view copies the counts at the
  // booking step; the out calls of the field view set outsShown too.
  std::int8_t strikesShown = 0;
  std::int8_t ballsShown = 0;
  std::int8_t outsShown = 0;
  // Runs per inning: [inning][0] the side batting first, [1] the side
  // batting second; hits per inning: [2] the side batting first, [3] the
  // side batting second.
  std::uint8_t lineScore[kLineScoreInnings][4] = {};
  std::uint16_t hits[2] = {};  // hits of each side (the hit bookings count them)
  std::int8_t halfInningRuns = 0;           // the batting side's, at most 99
  std::int8_t runsThisPlateAppearance = 0;  // at most 99
  std::uint8_t plateAppearanceComplete = 0;  // a strike-out, walk or hit by pitch was booked
  std::uint8_t matchOver = 0;
  // 0 none; 1 the side batting second won before its half was complete;
  // 2 called after a top half by the run margin.
  std::uint8_t endCode = 0;
  std::uint8_t calledGame = 0;       // ended by a run margin
  std::uint8_t intentionalWalk = 0;  // the walk came from a pitch-out or intentional ball
  std::uint8_t scoringPosition = 0;  // a runner stood on second or third during the pitch
  std::uint8_t errors[2] = {};       // errors charged to each side's fielders
  std::uint16_t earnedRunsAgainst[2] = {};  // earned runs each side allowed while fielding
};

// Settings the match screen copies from the system record when it opens.
struct MatchSettings {
  std::uint8_t speed = 0;     // 0..2: frames of 50, 33, 16 ms; 3: nothing drawn, a pitch per call
  std::uint8_t wait = 0;      // orders open 86, 43, 21 frames between pitches
  std::uint8_t cpuVsCpu = 0;  // 1 = computer against computer
  // The calendar events are on: the user's bench manager may comment at a
  // change of sides.
  std::uint8_t benchComments = 0;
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
// Orders of the coming pitch as the field and the figures read them.

// Bunt modes.
constexpr std::uint8_t kBuntNone = 0;
constexpr std::uint8_t kBuntBunt = 1;
constexpr std::uint8_t kBuntSqueeze = 2;
constexpr std::uint8_t kBuntShowed = 4;  // showed a bunt or slash and did not offer
constexpr std::uint8_t kBuntSlash = 5;

// Runner orders.
constexpr std::uint8_t kRunnerFree = 0;       // left to the runner
constexpr std::uint8_t kRunnerGo = 1;         // steal start (also hit-and-run, bunt, squeeze, slash)
constexpr std::uint8_t kRunnerHold = 2;
constexpr std::uint8_t kRunnerCommitted = 4;  // committed on a missed bunt or squeeze

struct SignState {
  std::uint8_t buntMode = 0;
  std::uint8_t shift = 0;          // 0 none, 1 right, 2 left
  std::uint8_t infieldDepth = 0;   // 0 normal, 1 in, 2 back, 3 bunt shift
  std::uint8_t outfieldDepth = 0;  // 0 normal, 1 in, 2 back
  std::uint8_t runnerOrder[3] = {};  // runners on first, second, third
};

// Signs of the remote side of an internet match, as received (1 = on).
enum ReceivedOffence : int {
  RECV_TAKE,
  RECV_BUNT,
  RECV_HIT_AND_RUN,
  RECV_SLASH,
  RECV_SQUEEZE,
  RECV_CONTACT_SWING,
  RECV_POWER_SWING,
  RECV_AIM_RIGHT,
  RECV_SIT_STRAIGHT,
  RECV_SIT_BREAKING,
  RECV_OFFENCE_COUNT,
};
enum ReceivedPitching : int {
  RECV_LEFT_TO_PLAYERS,
  RECV_PITCH_OUT,
  RECV_WALK,
  RECV_STEAL_ALERT,
  RECV_LONG_HIT_GUARD,
  RECV_MANY_STRAIGHT,
  RECV_MANY_BREAKING,
  RECV_PITCHING_COUNT,
};

struct ReceivedOrders {
  std::uint8_t offence[RECV_OFFENCE_COUNT] = {};
  std::uint8_t pitching[RECV_PITCHING_COUNT] = {};
  std::uint8_t rightShift = 0;
  std::uint8_t leftShift = 0;
  std::uint8_t buntShift = 0;
  std::uint8_t infieldIn = 0;
  std::uint8_t infieldBack = 0;
  std::uint8_t outfieldIn = 0;
  std::uint8_t outfieldBack = 0;
};

// ---------------------------------------------------------------------------
// The flow of one pitch in the pitching view and its figures.

// Figure-ready flags.
constexpr int kReadyBatter = 0;
constexpr int kReadyPitcher = 1;
constexpr int kReadyFirst = 2;  // runner insets of first, second, third: 2..4

// Pitcher figure states.
constexpr std::uint8_t kPitcherIdle = 0;
constexpr std::uint8_t kPitcherMood = 1;
constexpr std::uint8_t kPitcherReady = 2;
constexpr std::uint8_t kPitcherGlance = 3;
constexpr std::uint8_t kPitcherWindup = 4;
constexpr std::uint8_t kPitcherDelivery = 5;

// Batter figure states.
constexpr std::uint8_t kBatterWalkIn = 0;
constexpr std::uint8_t kBatterSet = 1;
constexpr std::uint8_t kBatterAura = 2;
constexpr std::uint8_t kBatterStance = 3;
constexpr std::uint8_t kBatterSignCheck = 4;
constexpr std::uint8_t kBatterPitchComing = 5;
constexpr std::uint8_t kBatterSwing = 6;

// Sign counters of the figures.
constexpr std::uint8_t kSignPending = 255;
constexpr std::uint8_t kSignDone = 254;

// The frames-ready counter's value for "the pitch is over".
constexpr std::uint16_t kPitchOver = 200;

// One runner inset of the pitching view.
struct RunnerInset {
  std::uint8_t leadOff = 0;   // 0..40
  std::uint8_t stealRun = 0;  // 0..9
  std::uint8_t signCounter = kSignPending;
  std::uint8_t signMode = 0;
  std::uint8_t seen = 0;  // the runner read his sign
};

struct PitchFlow {
  // The batter.
  std::uint8_t batterPhase = 0;  // 0 not in the box, 1 walking in, 2 in the box
  std::uint8_t batterState = 0;
  std::uint8_t batterForm = 0;   // batting form 0..3
  std::uint8_t batterSide = 0;   // 0 = stands on the left of the picture
  std::uint8_t batterSwingFrame = 0;
  std::uint8_t batterSetupFrame = 0;
  std::uint8_t swingBegun = 0;   // the swing picture has taken over from the stance row
  std::uint8_t walkCounter = 0;
  std::uint8_t poseCounter = 0;  // set pose and hot-streak aura
  std::uint8_t batterSignCounter = kSignPending;
  std::uint8_t batterSignMode = 0;

  // The pitcher.
  std::uint8_t pitcherState = 0;
  std::uint8_t pitcherFrame = 0;    // index in the wind-up, glance and delivery holds
  std::uint8_t pitcherPicture = 0;  // picture frame shown in this frame
  std::uint8_t pitcherTimer = 255;  // hold frames left; 255 = reload from the table
  std::uint8_t pitcherMood = 255;   // 0 tired .. 4 hot streak, 5 none; 255 = not chosen yet
  std::uint8_t moodStep = 0;        // entry of the mood row, or frames stood without a mood
  std::uint8_t pitcherSignCounter = kSignPending;
  std::uint8_t pitcherSignMode = 0;

  // The runners.
  std::uint8_t runnerLeadPhase = 0;  // 0 reset, 1 leading off, 3 running
  RunnerInset inset[3];

  std::uint8_t ready[5] = {};  // batter, pitcher, runners on first, second, third
  std::uint8_t release = 0;
  std::uint8_t swingStarted = 0;
  std::uint8_t swingFrame = 255;  // flight frame at which the batter swings; 255 = none
  std::uint8_t flightFrames = 0;
  std::uint8_t spinFrame = 0;     // 0..8 in steps of 2
  std::uint16_t framesReady = 0;  // 0..180, kPitchOver when the pitch is over
  std::uint16_t waitThreshold = 0;
  std::uint8_t readyFlag = 0;
  std::uint8_t ordersLocked = 0;
  std::uint8_t countApplied = 0;  // frames since the count update, 0 before it
  std::uint8_t afterPitch = 0;    // frames of the after-pitch display
  std::uint8_t evaluated = 0;
  std::uint8_t announced = 0;
  std::uint8_t newPitch = 0;  // 0 = the between-pitches step is due
  std::uint8_t runnerPlayTested = 0;
  std::uint8_t leadCounter = 0;  // runners' lead-off steps of a play from the pitcher's hand
  std::uint8_t strikeOutSwing = 0;
  std::uint8_t missedBunt = 0;
  std::uint8_t hitByPitchDrawn = 0;

  // The after-pitch caption: call picture frame (255 none) and whether the
  // pitch name and speed are shown.
  std::uint8_t callPicture = 255;
  std::uint8_t showPitchName = 0;
};

// The pitched ball flying towards the camera.
struct PitchedBall {
  std::int16_t distance = 0;  // pixels down the picture
  float step = 5.0f;          // pixels per frame before truncation
  std::uint16_t flightLength = 0;
  std::int16_t releaseX = 296;
  float drift = 0.0f;
  float driftSum = 0.0f;
  std::int16_t breakOffset = 0;
  std::uint16_t interpolationStep = 0;
  // Where the ball is drawn in this frame.
  std::uint8_t visible = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;       // the shadow; the ball is drawn `height` above it
  std::int16_t height = 0;
  double scale = 0.0;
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
  std::uint8_t code = 255;     // 255 = empty (0 is a single)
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

// Who has batted in one batting-order slot: a player (-1 = empty entry)
// and up to three marks, 0 none, position + 1 for a fielding position
// played, 10 pinch hitter, 11 pinch runner. A first mark may be negative
// (a position not yet taken up); moving the player makes it positive.
constexpr int kSlotHistoryEntries = 8;
constexpr std::int8_t kHistoryPinchHitter = 10;
constexpr std::int8_t kHistoryPinchRunner = 11;
struct SlotHistoryEntry {
  std::int32_t player = -1;
  std::int8_t marks[3] = {};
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
  SlotHistoryEntry slotHistory[9][kSlotHistoryEntries];  // by batting-order slot
  // 0 once the side's pitcher was replaced by a pinch hitter or runner, 1
  // when a new pitcher has entered (read by the side switch).
  std::uint8_t pitcherPresent = 1;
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
  // The side switch's name lengths in bytes (full name, short name) and
  // whether a team-mate has the same family name.
  std::uint8_t nameLength = 0;
  std::uint8_t shortNameLength = 0;
  std::uint8_t sameName = 0;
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
  // The runner's ability draw for his next retreat decision; 255 = not
  // drawn since he last touched a base.
  std::uint8_t abilityDraw = 255;
};

// ---------------------------------------------------------------------------
// The match screen's own state: the working copies of both teams, the
// pitchers of record, the wind, the play start's marks and the set-up
// values (match/flow/match_screen.h writes them).

struct MatchScreenState {
  // Working copies of both teams, [kSideFirst] and [kSideSecond]; the match
  // plays on these and the settlement writes results back.
  MatchTeamSlot roster[2];
  std::uint8_t playerCount[2] = {};  // the school's three year counts added

  std::uint8_t statBlock = 0;  // StatBlockIndex of the match kind
  std::uint8_t tournament = 0;  // an official tournament match (a draw goes to the lottery)
  std::uint8_t firstClick = 0;

  // Pitchers (player indices, 255 none): the defending side's pitcher on
  // the mound; per side its current and its starting pitcher. The winning
  // and losing pitcher are MatchContext::winningPitcher / losingPitcher.
  std::uint8_t currentPitcher = 255;
  std::uint8_t sidePitcher[2] = {255, 255};
  std::uint8_t sideStarter[2] = {255, 255};

  // Wind: the match's base direction 0..7 and strength 0..4, and the
  // current plate appearance's direction and strength.
  std::uint8_t windBaseDirection = 0;
  std::uint8_t windBaseStrength = 0;
  std::uint8_t windDirection = 0;
  std::uint8_t windStrength = 0;

  // The play start: 255 batted ball, 2 walk or hit batter, 1 ball in the
  // pitcher's hand; 8 when the play began with two outs.
  std::uint8_t playKind = 0;
  std::uint8_t twoOutMark = 0;
  std::int32_t flightFrames = 0;  // flight steps of the pre-computed batted ball

  std::uint16_t plateAppearances = 0;
  // Scorebook columns opened in an inning by a batter coming round again,
  // [side][inning].
  std::uint8_t extraColumns[2][kLineScoreInnings] = {};

  std::uint8_t moundVisits = 0;
  // The director brought in a pinch hitter [0] / pinch runner [1]: at the
  // change of sides his team, now fielding, is asked for its defensive
  // change (the substitution window in mode 4).
  std::uint8_t defenceChangeRequest[2] = {};
  std::uint8_t lotteryResult = 0;

  // The bench manager's comments. The lineup rows (tally indices) of the
  // batters whose plate appearance was booked in this half-inning; whether
  // the three-batters comment was given (once per match) and its side mark
  // (1 while the user's side has just fielded exactly three batters, else
  // 255); the infield fly of the match (0 none, 1 called, 2 commented) and
  // the side at bat when it was called.
  std::uint16_t battersBooked = 0;
  std::uint8_t threeBattersGiven = 0;
  std::uint8_t threeBattersSide = 255;
  std::uint8_t infieldFlyMark = 0;
  std::uint8_t infieldFlySide = 0;
  // The end of the match was handed to the window (the settlement is done).
  std::uint8_t endPosted = 0;
};

// ---------------------------------------------------------------------------

struct MatchContext {
  std::int32_t rand = 0;  // the match's generator state
  // Diagnostic counters (match/diag.h), counted only while set.
  MatchDiagnostics* diag = nullptr;

  MatchServices services;  // do-nothing until the match screen installs its own

  MatchSetup setup;
  MatchSettings settings;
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

  // The pitching view.
  std::uint8_t viewMode = 1;  // 1 pitching view, 0 field view of a live play
  std::uint8_t pause = 0;     // time-out: 0 running, 1 time called, 2 time requested
  PitchFlow flow;
  PitchedBall ball;
  SignState signs;
  ReceivedOrders received;
  std::uint8_t blink = 0;  // 0..19, advanced every frame of the pitching view
  std::uint16_t pitchCounter[2] = {};  // pitches thrown while each side fields
  std::uint8_t hitsInARow = 0;         // hits allowed in a row by the current pitcher

  // Substitutions in the middle of a half-inning.
  std::uint8_t substitutionPhase = 0;
  std::uint16_t substitutionFrames = 0;
  // Per batting slot of the fielding side: 255 no change, 1 changes
  // position, 2 a new player enters.
  std::uint8_t substitutionMarks[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255, 255};
  std::uint16_t plateAppearanceGuard = 0;  // set by the side switch, cleared by a booked plate appearance
  // A pinch hitter / pinch runner came in during this plate appearance
  // (cleared at match reset, the side switch and the end of the plate
  // appearance).
  std::uint8_t pinchHitterIn = 0;
  std::uint8_t pinchRunnerIn = 0;
  // A substitution of the internet opponent as received: the runner slot
  // and player of a pinch runner, the pending changes, and the wait for the
  // opponent's change.
  struct ReceivedSubstitution {
    std::int8_t runnerSlot = 0;
    std::int32_t runnerPlayer = 0;
    std::uint8_t pinchHitter = 0;
    std::uint8_t pinchRunner = 0;
    std::uint8_t fieldingEntering = 0;  // applied in phase 7
    std::uint8_t fieldingMoving = 0;    // applied in phase 4
    // With a defensive change (phase 4): the opponent's pinch players, one
    // bit per player index, whose position its change of sides recorded by
    // itself, as they stood when the change came.
    std::uint64_t automaticPlayers = 0;
    std::uint8_t opponentWait = 0;
    // Every runner replaced by one change: (base, player) pairs, all applied
    // in phase 1.
    std::int8_t runnerPairs[3][2] = {};
    std::uint8_t runnerPairCount = 0;
    std::int32_t hitterPlayer = 0;  // the pinch hitter's roster index
    // The peer closed a substitution window without a change: its copy put
    // the lineup on the figures again, which this one does at its next frame.
    std::uint8_t windowClosed = 0;
  } receivedSub;
  // The exchange state of an internet match (null in every other kind).
  LockstepState* lockstep = nullptr;

  // The computer manager's turn: the deciding director's insight (0..15)
  // and the order words as they stood when the last turns began.
  struct ManagerTurn {
    std::int32_t insight = 0;
    std::int32_t prevOffenceWord = 0;
    std::int32_t prevDefenceWord = 0;
  } manager;

  // Marks of a live play that the pitch cycle also writes.
  std::uint8_t playStatus = 0;       // 3 = the ball is dead
  std::uint8_t matchEndHandled = 0;  // the game-set caption has been started

  // The field view: the live play, the ball's flight and path tables, the
  // ground map and the view (match/field/field_types.h).
  FieldState field;

  // Marks of the scorebook and the statistics (match/score/).
  struct RecordMarks {
    std::uint8_t plateAppearanceBooked = 0;  // set by the booking, cleared at each plate appearance's start
    // The cell booked last (side, row, column): a booking of another cell
    // goes ahead even while the flag is still set.
    std::uint8_t bookedCell[3] = {255, 255, 255};
    std::uint8_t lastHomeRunHitter = 255;  // the user's side's last home-run hitter, 255 none
  } records;

  // The half-inning and the mode of the last cheering request (255 after
  // the set-up: the first request plays).
  struct CheerMemory {
    std::uint8_t halfInning = 255;
    std::uint8_t mode = 255;
  } cheer;

  // Pitchers of record (player indices, 255 none): the winning pitcher is
  // the leading side's pitcher when it took the lead, the losing pitcher
  // the one charged with the run that gave it away.
  std::uint8_t winningPitcher = 255;
  std::uint8_t losingPitcher = 255;

  // The match screen's own state (team copies, pitchers of record, wind).
  MatchScreenState screen;

  // The box score for the result screen (preset at the set-up, filled when
  // the match is over) and the outcome for whoever started the match.
  MatchResultRecord result;
  MatchOutcome outcome;
  // The school names of the record in their second form (the settings'
  // name form; the match screen sets it from the system record).
  std::uint8_t secondSchoolNames = 0;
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

// The local side of an internet match.
inline int Match_LocalSide(const MatchContext& m) { return m.setup.userBatsSecond != 0 ? kSideSecond : kSideFirst; }

// A side the user gives orders to: the local side of an internet match,
// otherwise a side managed by a human.
inline bool Match_UserSide(const MatchContext& m, int side) {
  if (m.setup.kind == kMatchKindInternet) return side == Match_LocalSide(m);
  return m.userSide[side] == 1;
}

// The pitch hit the batter (with or without a special pitch).
inline bool Match_HitByPitch(const PitchState& p) { return p.kind % kSpecialPitch == kPitchHitByPitch; }
