// The pitched ball: its path set up at the release and its flight towards
// the camera, frame by frame, until it passes the bottom of the view or
// reaches the batter it hits. The drawing service draws it where this leaves
// it.
#include "match/flow/flow.h"

namespace {

// No pitch is slow enough to need more rounds; the bound only keeps a speed
// outside the game's range (at most 44 km/h, whose step never grows) from
// looping forever.
constexpr int kMaxRounds = 255;

// Height of the ball's lowest point above the bottom line of the view.
int Lowest(int y, int lift) { return y - ((y - 240) * 40 / 240 + lift); }

bool PitchOutOrWalk(const MatchContext& m) {
  return (m.atBat.pitcherWord & (kDefPitchOut | kDefIntentionalWalk)) != 0;
}

// Frames until a ball starting at the release reaches the batter's body.
int FramesToBatter(int displaySpeed) {
  float step = 5.0f;
  int distance = 0;
  int frames = 0;
  while (Lowest(distance + 271, 50) < 389 && frames < kMaxRounds) {
    distance += Siai_PitchStep(step, displaySpeed);
    ++frames;
  }
  return frames;
}

}  // namespace

int Siai_PitchStep(float& step, int displaySpeed) {
  const double sum = static_cast<double>(step) + ((displaySpeed / 10 - 9) * 0.2 + 1.0);
  step = static_cast<float>(sum);
  return static_cast<int>(sum);
}

double Siai_BallScale(int y) { return y * 4 / 4800.0 + 0.1; }

int Siai_FlightLength(int displaySpeed) {
  float step = 5.0f;
  int distance = 0;
  int n = 0;
  while (n < kMaxRounds) {
    distance += Siai_PitchStep(step, displaySpeed);
    if (distance > 199) break;
    ++n;
  }
  return n;
}

void Siai_ResetPitchedBall(MatchContext& m) {
  PitchedBall& b = m.ball;
  m.atBat.pitch.ballPhase = 0;
  m.flow.spinFrame = 0;
  b.distance = 0;
  b.step = 5.0f;
  b.breakOffset = 0;
  b.driftSum = 0.0f;
  m.flow.flightFrames = 0;
  m.flow.release = 0;
  b.visible = 0;
}

void Siai_SetupPitchedBallPath(MatchContext& m) {
  PitchState& p = m.atBat.pitch;
  PitchedBall& b = m.ball;
  p.displayType = p.type;
  p.displaySpeed = p.speed;

  const PlayerRecord& pitcher = m.side[Match_FieldingSide(m)].players[m.atBat.pitcher];
  const bool left = Player_ThrowsLeft(pitcher) != 0;
  b.releaseX = left ? 344 : 296;

  switch (p.type) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5: {
      double d = pitcher.breaking[static_cast<std::size_t>(p.type)] * 0.1 + 1.0;
      if (left) d = -d;
      d = d / 2;
      if (p.type == 4 || p.type == 5) d = -d;
      b.drift = static_cast<float>(d);
      break;
    }
    default:
      b.drift = 0.0f;
      break;
  }

  if (Match_HitByPitch(p)) {
    const int f = FramesToBatter(p.displaySpeed);
    b.drift = static_cast<float>(((m.flow.batterSide == 0 ? 211 : 427) - b.releaseX) / f);
  } else if (PitchOutOrWalk(m)) {
    const int f = FramesToBatter(p.displaySpeed);
    b.drift = static_cast<float>(((m.flow.batterSide == 0 ? 419 : 211) - b.releaseX) / f);
  }
  b.distance = 0;
  b.step = 5.0f;
  m.flow.flightFrames = 0;
}

void Siai_AdvancePitchedBall(MatchContext& m) {
  PitchState& p = m.atBat.pitch;
  PitchedBall& b = m.ball;
  PitchFlow& f = m.flow;
  b.visible = 0;
  if (p.ballPhase != 1) return;

  b.distance = static_cast<std::int16_t>(b.distance + Siai_PitchStep(b.step, p.displaySpeed));
  f.flightFrames = static_cast<std::uint8_t>(f.flightFrames + 1);

  const int y = b.distance + 303;
  auto place = [&](int x) {
    b.visible = 1;
    b.x = static_cast<std::int16_t>(x);
    b.y = static_cast<std::int16_t>(y);
    b.height = static_cast<std::int16_t>((y - 240) * 40 / 240 + 18);
    b.scale = Siai_BallScale(y);
  };

  if (Match_HitByPitch(p)) {
    if (Lowest(y, 50) < 389) {
      b.driftSum += b.drift;
      place(b.releaseX + static_cast<int>(b.driftSum));
    } else if (!f.hitByPitchDrawn) {
      // The batter's hit-by-pitch animation ends the flight.
      f.hitByPitchDrawn = 1;
      f.batterSetupFrame = 3;
    }
  } else if (PitchOutOrWalk(m)) {
    if (Lowest(y, 50) < 480) {
      b.driftSum += b.drift;
      place(b.releaseX + static_cast<int>(b.driftSum));
    } else {
      p.ballPhase = 2;
    }
  } else {
    if (Lowest(y, 50) < 480) {
      b.interpolationStep = static_cast<std::uint16_t>(b.interpolationStep + 1);
      if (y > 330) {
        b.driftSum += b.drift;
        b.breakOffset = static_cast<std::int16_t>(b.breakOffset + static_cast<int>(b.driftSum));
      }
      const int length = b.flightLength != 0 ? b.flightLength : 1;
      place(b.releaseX + ((320 - b.releaseX) / length) * b.interpolationStep + b.breakOffset);
    } else if (p.outcome != 0) {
      p.ballPhase = 2;
    }
    // A ball the batter meets leaves the view before his swing reaches it;
    // the arrival, not the end of the flight, ends that pitch, so it is never
    // counted as a strike first.
  }
}
