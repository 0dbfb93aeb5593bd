/*
 * Holds the school map's one practice scene and draws a frame of it per tick. Ground_DayOf
 * condenses the game records and the day's set-up into a GroundDay. Ground_Tick puts that through
 * the clock rules, then layers drills, particles and panels over a restored background. The set-up
 * from Ground_Today is shared and writable: the drawing reads it, the final run may fill it in,
 * and a skipped or ended tick clears parts of it. It must therefore be in place before
 * Ground_DayOf or a tick reads it.
 */
#include "screens/school/ground_scene.h"

#include "data/game_state.h"
#include "screens/school/ground_layout.h"
#include "season/calendar/calendar.h"
#include "season/events/injury_event.h"
#include "season/training/practice.h"

namespace school {
namespace {

// The director and the club manager stand by the bench while the club
// practises on the ground.
constexpr int kDirectorType = 34;
constexpr int kManagerType = 38;
constexpr int kManagerDirection = 1;

}  // namespace

GroundScene& Ground_Scene() {
  static GroundScene scene;
  return scene;
}

void Ground_ResetScene() {
  // Assigns a fresh value into the same object, so references already taken from Ground_Scene stay
  // valid.
  Ground_Scene() = GroundScene{};
  Ground_ResetDrills();
  Ground_Today() = GroundSetUp{};
}

void Ground_StartDay(bool auto_advance) { Ground_StartClock(Ground_Scene().clock, auto_advance); }

void Ground_DayChanged() {
  GroundScene& s = Ground_Scene();
  // Only the run state and the director's flag are reset here; the clock's counters, the particles
  // and the ball keep their values.
  s.clock.run_state = RUN_NONE;
  s.clock.director_on_ground = false;
  s.balloon.shown = false;
  SchoolMap_ClearEvent();
}

GroundDay Ground_DayOf(bool auto_advance) {
  const GameState& g = Game_State();
  const GroundRecords records = Ground_RecordsOf(g);
  const GroundSetUp& today = Ground_Today();
  GroundDay day;
  day.weather = static_cast<int>(DateWord_Weather(g.system.date) & 0xFF);
  day.night_lights = School_OwnsEquipment(g.school, EQUIP_NIGHT_LIGHTS);
  day.camp = today.camp;
  day.special = today.special;
  day.ground_idle = Ground_IsGroundIdle(records, g.schedule, today.menu_entry, today.camp) == 1;
  // Only a result of exactly 1 closes the ground; any other value counts as usable.
  day.ground_usable = Train_IsGroundUnavailable(g.school, static_cast<int>(DateWord_Weekday(g.system.date))) != 1;
  day.auto_advance = auto_advance;
  return day;
}

DrillDay Ground_DrillDayOf(const GroundDay& day) {
  const GameState& g = Game_State();
  const GroundSetUp& today = Ground_Today();
  DrillDay d;
  d.config = today.config;
  d.indoor = today.indoor;
  d.moved = today.moved;
  d.camp = today.camp;
  d.special = today.special;
  d.camp_kind = static_cast<int>(g.system.camp_state);
  d.own_ground = School_OwnsEquipment(g.school, EQUIP_OWN_GROUND);
  // Usability, idleness and weather come from the tick's GroundDay, so the drills and the clock
  // rules work from the same answers.
  d.ground_usable = day.ground_usable;
  d.ground_idle = day.ground_idle;
  d.weather = day.weather;
  d.month = static_cast<int>(DateWord_Month(g.system.date));
  const int weekday = static_cast<int>(DateWord_Weekday(g.system.date));
  const int index = Cal_SchoolDayOfWord(g.system.date);
  // A date whose index falls outside the schedule reads as mark 0 instead of running past the
  // array.
  const int mark = index >= 0 && index < SCHOOL_YEAR_DAYS ? static_cast<int>(g.schedule.marks[index]) : 0;
  d.school_day = mark != MARK_VACATION && mark != MARK_HOLIDAY && weekday != 0 && weekday != 6;
  d.boys_school = School_BoysSchool(g.school) != 0;
  d.reputation = static_cast<int>(g.school.reputation);
  return d;
}

void Ground_RunDrills(GroundScene& scene, GroundCanvas& canvas, const GroundDay& day, const GroundTickResult& r) {
  GroundSetUp& today = Ground_Today();
  const DrillDay drills = Ground_DrillDayOf(day);
  DrillPen pen{canvas, scene.ball, Anim_Tick()};
  // Half the animation tick: ticks 10 and 11 both give 5, so what is drawn by t changes every
  // second tick, while the pen carries the full tick.
  const int t = static_cast<int>(Anim_Tick() / 2);
  if (r.phase == GroundPhase::kDrills) {
    if (drills.special) Ground_PlayIntraSquadGame(pen, Ground_DrillState(), t);
    Ground_DrawGroundDrills(pen, Ground_DrillState(), drills, t);
    if (!drills.camp) Ground_DrawLife(pen, Ground_DrillState(), drills, t);
  } else if (r.phase == GroundPhase::kFinal) {
    // The set-up leaves the intra-squad game's day empty: the whole team runs.
    if (today.special) today.config[CFG_LAP_RUNNERS] = kLapRunners;
    // The runner count set above is written to the shared set-up, not to a copy, so it outlasts
    // this tick until the config is cleared.
    Ground_DrawFinalRun(pen, Ground_DrillState(), today.config[CFG_LAP_RUNNERS], t);
  }
  if (r.show_director) {
    Ground_DrawActor(canvas, kDirectorSpot.x, kDirectorSpot.y, kDirectorType, 0, 0);
    Ground_DrawActor(canvas, kManagerSpot.x, kManagerSpot.y, kManagerType, kManagerDirection, 0);
  }
}

GroundTickResult Ground_Tick(GroundScene& scene, GroundMap& map, GroundCanvas& canvas, const GroundDay& day) {
  const int season = Ground_Season(static_cast<int>(DateWord_Month(Game_State().system.date)));

  const GroundTickResult r = Ground_TickRules(scene.clock, scene.balloon, day);
  const int frame =
      Ground_BackgroundFrame(!r.skipped && r.late, day.weather, day.night_lights, day.camp, map.BackgroundFrame());
  // A negative frame keeps the present background. The map reports -1 before its first frame of
  // the day, so the first valid frame always differs and is drawn.
  if (frame >= 0 && frame != map.BackgroundFrame()) map.RedrawBackground(frame);
  // Wipes the figures of the previous tick; it has to follow the redraw, or the old background
  // would be copied.
  map.RestoreBackground();
  GroundSetUp& today = Ground_Today();
  // A skipped day shows the bare background and returns before the clearing at the end, so it
  // drops its flags here.
  if (r.skipped) {
    today.special = false;
    today.indoor = false;
    return r;
  }

  Ground_RunDrills(scene, canvas, day, r);
  Ground_DrawParticles(canvas, scene.particles, day.weather, season, static_cast<int>(scene.clock.paint_count / 2));
  // Drawn after the particles, so the panels lie over the rain or snow.
  if (scene.clock.scene_clock <= kPhaseOneEnd) {
    DrillPen pen{canvas, scene.ball, Anim_Tick()};
    Ground_DrawPanels(pen, Ground_DrillState(), Ground_DrillDayOf(day), static_cast<int>(Anim_Tick() / 2));
  }

  if (r.ended) {
    today.config.fill(0);
    today.special = false;
    today.indoor = false;
    // Removes everything drawn above, so the ending tick hands the caller a bare background.
    map.RestoreBackground();
  }
  return r;
}

}  // namespace school
