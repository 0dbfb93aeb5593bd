/*
 * Drives the ground scene by a counter instead of real time. Ground_StartClock resets the
 * counters, Ground_TickRules adds one per call and turns the count into a phase, a director, a
 * balloon and a single end report, and Ground_OnClick sets the count so that the scene is cut
 * short. Ground_BackgroundFrame and Ground_Season are plain choices that keep no state.
 */
#include "screens/school/ground_clock.h"

#include "screens/school/anim_tick.h"
#include "screens/school/ground_layout.h"

namespace school {

void Ground_StartClock(GroundClock& clock, bool auto_advance) {
  clock.scene_clock = 0;
  Anim_Tick() = 0;
  clock.paint_count = 0;
  clock.running = true;
  if (!auto_advance) clock.run_state = RUN_SCENE;
}

void Ground_StopClock(GroundClock& clock) {
  clock.scene_clock = 0;
  Anim_Tick() = 0;
  clock.paint_count = 0;
  clock.running = false;
}

GroundTickResult Ground_TickRules(GroundClock& clock, GroundBalloon& balloon, const GroundDay& day) {
  GroundTickResult r;
  // An open talk holds the scene still, while the animation and paint counters go on.
  if (clock.running && !balloon.talk_open) ++clock.scene_clock;
  ++Anim_Tick();
  ++clock.paint_count;

  if (day.auto_advance) {
    r.skipped = true;
    clock.scene_clock = kSceneFinished;
    clock.run_state = RUN_NONE;
    clock.director_on_ground = false;
    clock.running = false;
    return r;
  }

  r.late = clock.run_state == RUN_SCENE &&
           (clock.scene_clock > kPhaseOneEnd || (clock.scene_clock > kBalloonFrom && day.night_lights));

  // The dispatcher's phases.
  const bool weather = day.weather != 0;
  if (clock.run_state == RUN_SCENE) {
    if (clock.scene_clock <= kPhaseOneEnd) {
      r.phase = GroundPhase::kDrills;
      if (clock.scene_clock > kBalloonFrom) {
        balloon.shown = true;
        if (day.ground_usable) {
          balloon.x = kBalloonSpot.x;
          balloon.y = kBalloonSpot.y;
        }
      }
      if (!day.camp && !weather && !day.ground_idle) {
        r.show_director = true;
        clock.director_on_ground = true;
      }
    } else {
      if (weather) {
        if (clock.scene_clock < kJumpToEnd) clock.scene_clock = kJumpToEnd;
      } else if (!day.ground_idle || day.special) {
        r.phase = GroundPhase::kFinal;
      } else if (clock.scene_clock < kJumpToEnd) {
        clock.scene_clock = kJumpToEnd;
      }
      balloon.shown = false;
    }
  }
  // The dispatcher reports the end once the clock is past 600.
  const bool done = clock.scene_clock > kSceneEnd;
  // Parking the count at kSceneFinished and clearing running keep the next tick from reporting the
  // end again.
  if (done && clock.scene_clock < kSceneFinished && clock.running && !balloon.talk_open) {
    r.ended = true;
    clock.scene_clock = kSceneFinished;
    clock.running = false;
    clock.run_state = RUN_ENDED;
    clock.director_on_ground = false;
  }
  r.draw_balloon = clock.run_state == RUN_SCENE;
  return r;
}

void Ground_OnClick(GroundClock& clock, const GroundBalloon& balloon) {
  if (balloon.talk_open) return;
  // A count of exactly kSceneEnd is not yet past the end, so the next running tick adds one and
  // reports it.
  clock.scene_clock = clock.scene_clock >= kSceneEnd ? kJumpToEnd : kSceneEnd;
}

int Ground_BackgroundFrame(bool late, int weather, bool night_lights, bool camp, int current_frame) {
  if (weather < 0 || weather > 2) return -1;
  if (!late) {
    static constexpr int kEarly[3] = {kMapFine, kMapRain, kMapSnow};
    return kEarly[weather];
  }
  if (weather == 2) {
    if (current_frame == kMapSnowLit || current_frame == kMapSnowEvening) return -1;
    return night_lights ? kMapSnowLit : kMapSnowEvening;
  }
  // When an evening picture already stands the answer is -1, so the first choice stays even if the
  // lights change later. Rain has no late picture of its own and shares these two.
  if (current_frame == kMapEveningLit || current_frame == kMapEvening) return -1;
  return night_lights && !camp ? kMapEveningLit : kMapEvening;
}

int Ground_Season(int month) {
  if (month >= 2 && month <= 4) return 0;
  if (month >= 5 && month <= 7) return 1;
  if (month >= 8 && month <= 10) return 2;
  // Months 11, 0 and 1 meet here across the year's end, as does any value outside 0 to 11.
  return 3;
}

}  // namespace school
