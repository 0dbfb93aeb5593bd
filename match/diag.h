// Diagnostic counters of a match: how pitches were placed and answered and
// how the catch draws went. A MatchContext counts into them only while its
// `diag` pointer is set (the simulator's --diag); counting never draws a
// random number or changes the play.
#pragma once

#include <cstdint>

struct MatchDiagnostics {
  static constexpr int kControls = 16;  // control rating at the pitch, 15 = 15 or more

  // Pitches by the count they were thrown at: balls 0..3, strikes 0..2.
  std::int64_t pitches[4][3] = {};
  std::int64_t inZone[4][3] = {};
  std::int64_t controlPitches[kControls] = {};
  std::int64_t controlInZone[kControls] = {};
  std::int64_t hitByPitch = 0;
  // Plate appearances (first pitches at 0-0) and those that reached three
  // balls.
  std::int64_t plateAppearances = 0;
  std::int64_t threeBalls = 0;

  // The batter's answer, by [0 out of the zone, 1 in the zone]: taken
  // without a look (the pitch outside his swing pattern, or an order to
  // take or steal), swung at on an order, read (he judged the pitch
  // correctly), not read (a chase out of the zone, a late swing or a
  // called strike in it), and for an intentional ball.
  std::int64_t unlooked[2] = {};
  std::int64_t orderSwings[2] = {};
  std::int64_t read[2] = {};
  std::int64_t misread[2] = {};
  std::int64_t intentional[2] = {};
  std::int64_t swings[2] = {};
  // Contact results of the swings: 0 missed, 1 foul, 2 ordinary, 3 solid.
  std::int64_t contact[2][4] = {};

  // Muff draws of the first fielder to touch a batted ball: [0 running,
  // 1 catch motion][angle class 0 fly, 1 line drive, 2 ground ball or
  // bounced].
  std::int64_t muffDraws[2][3] = {};
  std::int64_t muffs[2][3] = {};
  std::int64_t zeroDefenceDraws = 0;  // draws by a fielder whose defence value is 0
  // What became of the running path's muffs (a fielder who meets the ball
  // again with his draw still a muff muffs it again), and the motion's.
  std::int64_t muffsLoose = 0;                  // ball rolling or still: voided
  std::int64_t muffsChargedOnFly = 0;           // an error unless an out wipes it
  std::int64_t muffsChargedAfterBounce = 0;     // likewise
  std::int64_t muffsOutfieldNotCharged = 0;     // outfielder, after a bounce, batter-runner not out
  std::int64_t muffsDeflected = 0;              // catch motion: marks the fielder only

  bool threeBallsSeen = false;  // within the current plate appearance

  void Add(const MatchDiagnostics& o);
};

// Called by the pitch choice once the pitch is decided (balls and strikes
// of the count it is thrown at).
void Diag_Pitch(MatchDiagnostics& d, int balls, int strikes, int control, bool inZone, bool hitByPitch);
