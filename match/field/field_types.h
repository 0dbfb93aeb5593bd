// Records of the field view: the shared state of a live play, the ball's
// flight and its path tables, the ground map of the stadium with its wall
// table, the view scroll and the nearest-actor list. MatchContext holds one
// of each; the operations are in match/field/field.h.
//
// Field coordinates are pixels of the 1660 x 1780 field picture: x grows
// toward first base, y grows down toward home plate at (830, 1508). Field
// angles are whole degrees, 0 toward centre field, growing clockwise (90
// toward +x, 180 toward the backstop, 270 toward -x).
#pragma once

#include <array>
#include <cstdint>

#include "match/field/fielding_state.h"
#include "match/field/play_state.h"
#include "match/field/pursuit_state.h"

class FieldServices;

// --- Field geometry ------------------------------------------------------------

constexpr int kFieldWidth = 1660;
constexpr int kFieldHeight = 1780;
constexpr int kHomeX = 830;
constexpr int kHomeY = 1508;
// The foul lines are the two 45-degree lines through (830, 1516).
constexpr int kFoulLineY = 1516;

struct FieldPoint16 {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// --- Shared state of a live play --------------------------------------------

// Where the ball is (PlayStatus).
constexpr std::uint8_t kBallLive = 0;      // in flight, batted or thrown
constexpr std::uint8_t kBallFetched = 1;   // stopped, being fetched
constexpr std::uint8_t kBallHeld = 2;      // held by a fielder
constexpr std::uint8_t kBallDead = 3;      // play over
constexpr std::uint8_t kBallRolling = 4;   // batted ball rolling along the ground
constexpr std::uint8_t kBallInHand = 5;    // a throw is set up, the ball still in the hand

// Captions of the play (UmpireCall).
constexpr std::uint8_t kCallOut = 3;
constexpr std::uint8_t kCallSafe = 4;
constexpr std::uint8_t kCallChange = 5;
constexpr std::uint8_t kCallGameSet = 6;
constexpr std::uint8_t kCallFoul = 9;
constexpr std::uint8_t kCallInfieldFly = 12;
constexpr std::uint8_t kCallHomeRun = 100;
constexpr std::uint8_t kCallGroundRuleDouble = 110;
constexpr std::uint8_t kCallNone = 255;

// PlayStatus and MatchEndHandled, which the pitch cycle writes too, are
// MatchContext::playStatus and MatchContext::matchEndHandled.
struct FieldPlayState {
  std::uint8_t umpireCall = kCallNone;
  std::uint8_t ballChaser = 0;   // fielder 1..9 the ball is heading for; 0 none
  std::uint8_t ballHolder = 0;   // fielder 1..9 holding the ball; 0 none
  std::uint8_t playFielder = 0;  // fielder credited with starting the play
  std::uint8_t bounceCount = 0;  // ground contacts since the hit
  std::uint8_t ballLanded = 0;
  std::uint8_t meetBounceCount = 0;
  std::uint8_t foulFlag = 0;     // 1 = foul or out of the field: dead
  std::uint8_t runnerPlay = 0;   // 1 = a play without a batted ball
  std::uint8_t outsAtPlayStart = 0;
  std::uint8_t outsBeforePlay = 0;  // outs when any play began (set by the defence set-ups)
  std::uint8_t stolenBase[3] = {};  // second, third, home
  std::uint8_t fieldedBy = 0;       // n on a bounce, n + 10 on the fly; 0 none
  std::int8_t playEndCountdown = 0;  // 127 = hold, 0 = idle
  std::uint8_t changeoverFlag = 0;
  std::uint8_t moundVisitFlag = 0;
  std::uint8_t openingSceneFlag = 0;
  std::uint8_t thrownBall = 0;      // 1 = time step 0.07 instead of 0.1
  std::uint8_t secondStepFlag = 0;  // the ball gets a second flight step this frame
  std::uint8_t viewFollowMode = 3;  // 0 follow, 3 centre, 90..92 fixed views
  std::int32_t fieldFrameCounter = 0;
  std::int16_t battedLaunchAngle = 45;
  std::int16_t battedDirection = 0;
  std::uint8_t battedBallKind = 0;  // 1 fly, 2 ground ball or liner, 0 none
  FieldPoint16 landingPoint;
  FieldPoint16 ballExitPoint;

  // Marks of the play's end that the ground checks set.
  std::uint8_t homeRun = 0;
  std::uint8_t groundRuleFlag = 0;
  std::uint8_t foulStrikeOutFlag = 0;
  std::uint8_t cleanHitMark = 0;
  // 1 when a runner scored from third on a committed extra-base run.
  std::uint8_t runOnThrowMark = 0;

  // A thrown ball and its receiver: 1 when the ball came within 5 units of
  // its pass point, 2 once it has passed it; rechoiceMark 1 when the chaser
  // was chosen again after the ball passed.
  std::int32_t passMark = 0;
  std::uint8_t rechoiceMark = 0;
};

// --- Ball flight --------------------------------------------------------------

constexpr double kGravity = 7.8;
constexpr double kBallPi = 3.14159;

struct BallFlight {
  std::int16_t launchAngle = 0;  // degrees 0..90; a wall contact sets 1
  std::int16_t speed = 30;       // field units per time unit
  std::int16_t direction = 0;    // field angle of the horizontal motion
  double startHeight = 0;        // h0
  double horizontalSpeed = 0;
  double verticalSpeed = 0;
  double gTimesT = 0;  // 7.8 x t at the start of the latest flight step
  double time = 0;
  double timeStep = 0.1;
  double distanceAccumulator = 0;
  std::uint32_t flightSteps = 0;  // time steps since the play started
  std::int16_t flightAngle = 0;   // current angle of the path, 0..89
  std::uint8_t descendingMark = 0;
  double previousHeight = 0;
  double previousDistance = 0;
  std::int16_t finalHeight = 0;
  double targetX = 0, targetY = 0;          // where the horizontal motion ends
  double targetCopyX = 0, targetCopyY = 0;  // the same, kept for the pursuit
  std::uint8_t wallGrace = 0;  // 255 = ignore a wall on the first unit step
  std::int16_t followMargin = 120;
  // The pass point of a thrown ball (its target as the play start and each
  // throw store it).
  double passX = 0, passY = 0;

  // Wall contact marks.
  std::uint8_t wallContactMark = 0;  // 1 while in contact with a wall it bounced off
  std::uint8_t contactWallCode = 0;
  std::uint8_t lastWallCode = 0;
};

// One unit step of the ball below height 42.
struct BallPathEntry {
  std::int16_t x = -1;
  std::int16_t y = -1;
  std::int16_t height = -1;
  std::int16_t flightAngle = 0;
  std::int16_t speed = 0;
  std::uint32_t time = 0;  // path table: frames; live log: time steps
  std::uint8_t bounceCount = 0;
  std::int16_t subSteps = 0;  // movement sub-steps of this time step
};

constexpr int kBallPathEntries = 2000;

struct BallPathTables {
  std::array<BallPathEntry, kBallPathEntries> path{};  // pre-computation and throws
  std::array<BallPathEntry, kBallPathEntries> log{};   // the live flight
  std::int16_t count = 0;  // entries written since the play start, both tables
  // One past the highest entry written in either table since they were last
  // emptied: every entry from here on still holds the empty entry.
  std::int16_t used = 0;
};

// --- Ground map -----------------------------------------------------------------

constexpr int kGroundColumns = 416;
constexpr int kGroundRows = 445;
constexpr int kGroundCells = kGroundColumns * kGroundRows;  // 185,120
constexpr int kGroundFileBytes = kGroundCells + 2;          // two bytes no cell reads

// Ground codes.
constexpr std::uint8_t kGroundFair = 0;
constexpr std::uint8_t kGroundBeyondFence = 1;
constexpr std::uint8_t kGroundStands = 2;
constexpr std::uint8_t kGroundFoul = 3;
constexpr std::uint8_t kGroundFirstWall = 4;
constexpr int kMaxWallCodes = 32;  // codes 4..35

struct WallRow {
  std::int16_t angle = 0;   // field angle pointing into the wall
  std::int16_t height = 0;  // field units
};

// The three stadium maps.
enum class GroundMapKind : std::uint8_t {
  National = 0,    // "mask\mask1.dat"
  Prefectural = 1, // "mask\mask2.dat"
  Practice = 2,    // "mask\mask4.dat"
};

struct GroundMap {
  std::array<std::uint8_t, kGroundFileBytes> bytes{};  // row by row from the top
  std::uint8_t lastWallCode = 0;
  std::uint8_t foulBandStart = 0;  // first wall code standing in foul territory
  std::array<WallRow, kMaxWallCodes> walls{};  // [code - 4]
  std::int32_t outfieldDepth = 990;     // outfielders' distance from home plate
  std::int32_t outfieldInShift = -300;  // added when the outfield plays in
};

// --- View and nearest-actor list -----------------------------------------------

struct NearestActorEntry {
  std::uint8_t actor = 255;  // 255 = empty
  double distance = 100000.0;
};

constexpr int kNearestEntries = 45;

// Everything of the field view a match holds.
struct FieldState {
  FieldPlayState play;
  BallFlight flight;
  BallPathTables paths;
  GroundMap ground;
  FieldPoint16 scroll{640, 704};  // top-left of the 640 x 480 view
  // The fielders' nearest-actor list; the field view sorts its figures in
  // a list of its own (drawNearest), so a frame's drawing never leaves
  // entries in the list a fielder choice sorts.
  std::array<NearestActorEntry, kNearestEntries> nearest{};
  std::array<NearestActorEntry, kNearestEntries> drawNearest{};
  // Fielding positions by position number; 3..9 are rewritten before each
  // plate appearance, 0..2 never change.
  std::array<FieldPoint16, 10> fielderPositions{{{829, 1467},
                                                 {830, 1313},
                                                 {830, 1525},
                                                 {980, 1303},
                                                 {932, 1159},
                                                 {676, 1303},
                                                 {740, 1155},
                                                 {439, 680},
                                                 {866, 578},
                                                 {1283, 678}}};
  FieldServices* services = nullptr;  // null: the do-nothing services

  // The frame tick and the live play (match/field/play_state.h), and what
  // the play step calls outside the field model (match/field/play_hooks.h;
  // null: the stand-ins and no drawing).
  FieldTickState tick;
  LivePlayState live;
  FieldPlayHooks* hooks = nullptr;
  FieldViewDrawing* viewDrawing = nullptr;

  // Throws, outs at the bases and pending runs (match/field/fielding_state.h).
  FieldingState fielding;

  // Tag-ups, first-touch marks, bounce marks (match/field/pursuit_state.h).
  PursuitState pursuit;
};
