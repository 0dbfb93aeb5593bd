// The practice scene of the school map as the program runs it: the day's
// set-up, its clock and balloon, the weather's particles, and the tick that
// draws one frame of it through a GroundCanvas.
//
// The scene lives beside the school map rather than in it: the day's run
// sets the scene up (Ground_SetUpToday) and starts it on every practice
// day, with or without the map open and in the schedule's advance mode
// too, so the day's results never depend on a window; the map only
// animates it.
#pragma once

#include "screens/school/ground_clock.h"
#include "screens/school/ground_drills.h"
#include "screens/school/ground_engine.h"
#include "season/training/ground_setup.h"

namespace school {

struct GroundScene {
  GroundClock clock;
  GroundBalloon balloon;
  GroundParticles particles;
  GroundBall ball;
};

// The program's one scene.
GroundScene& Ground_Scene();

// A new program (or a new game): no scene, the balloon at its first place,
// the particles unused.
void Ground_ResetScene();

// A practice day's scene (set up by the day's run) starts its clock. With
// auto_advance it is not played: the next tick marks it done.
void Ground_StartDay(bool auto_advance);

// The day changes: no scene runs, the director leaves the ground, the
// balloon is gone and an unplayed manager event is dropped, so it cannot
// come back days later.
void Ground_DayChanged();

// What a tick reads of the day, from the game's records and the scene.
GroundDay Ground_DayOf(bool auto_advance);

// What the drills read of the day, from the day's set-up and the records.
DrillDay Ground_DrillDayOf(const GroundDay& day);

// What a tick asks of the map that draws it.
class GroundMap {
 public:
  virtual ~GroundMap() = default;
  // Draws frame `frame` of the map background into the clean background.
  virtual void RedrawBackground(int frame) = 0;
  // Copies the clean background into the back buffer.
  virtual void RestoreBackground() = 0;
  // The map's current background frame (-1 = none since the day began).
  virtual int BackgroundFrame() const = 0;
};

// The drill dispatcher's drawing for one tick, by the phase the clock
// rules chose: the drills of the configuration and the life around the
// ground (or the intra-squad game) in phase 1, the final run in phase 2,
// and the director with the club manager while they stand on the map.
void Ground_RunDrills(GroundScene& scene, GroundCanvas& canvas, const GroundDay& day, const GroundTickResult& r);

// One tick of the scene (one repaint of the map): the clock rules, the
// background for the phase, the director and the club manager, the
// particles. Returns what the rules decided; on `ended` the caller opens
// the daily report, and draws the balloon or the report button by
// `draw_balloon`.
GroundTickResult Ground_Tick(GroundScene& scene, GroundMap& map, GroundCanvas& canvas, const GroundDay& day);

}  // namespace school
