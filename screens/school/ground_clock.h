// The practice scene's clock: one repaint of the school map is one tick.
// A scene runs its drills while the clock is at most 300 (phase 1), the
// laps of the whole team up to 600 (phase 2), and then hands over to the
// daily report. A click skips to the end; while the manager's conversation
// is open the clock stands still and clicks do nothing.
//
// Plain state and rules; the school map draws by what a tick returns.
#pragma once

#include <cstdint>

#include "screens/school/anim_tick.h"
#include "screens/school/sprite_types.h"

namespace school {

// SceneClock values.
inline constexpr std::uint32_t kPhaseOneEnd = 300;  // drills up to here
inline constexpr std::uint32_t kBalloonFrom = 150;  // the balloon and the lights after this
inline constexpr std::uint32_t kSceneEnd = 600;     // past this the scene ends
inline constexpr std::uint32_t kJumpToEnd = 1200;   // nothing more to show
inline constexpr std::uint32_t kSceneFinished = 1203;

enum GroundRunState : std::int8_t {
  RUN_NONE = 0,
  RUN_SCENE = 1,
  RUN_ENDED = 2,
};

// The tick count (scripts get it halved; bit 0 paces the walkers) is the
// shared animation counter, Anim_Tick().
struct GroundClock {
  std::uint32_t scene_clock = 0;
  std::uint32_t paint_count = 0;  // the particles get it halved
  bool running = false;
  std::int8_t run_state = RUN_NONE;
  bool director_on_ground = false;
};

// The school map's balloon over the club manager (ManagerEventReady is the
// season's pending map event).
struct GroundBalloon {
  bool shown = false;      // BalloonShown: enabled during phase 1 after tick 150
  bool talk_open = false;  // ManagerTalkOpen: the manager's conversation runs
  int x = 10;
  int y = 10;
};

// What a tick's rules read of the day.
struct GroundDay {
  int weather = 0;            // the weather byte: 0 fine, 1 rain, 2 snow
  bool night_lights = false;  // the school owns night lighting
  bool camp = false;
  bool special = false;       // the intra-squad game
  bool ground_idle = false;   // Ground_IsGroundIdle
  bool ground_usable = true;  // Train_IsGroundUnavailable is not 1
  bool auto_advance = false;  // the schedule screen runs days on its own
};

enum class GroundPhase {
  kNone,    // no scene is running: background and particles only
  kDrills,  // phase 1
  kFinal,   // phase 2: the final run and the whole team's laps
};

struct GroundTickResult {
  bool skipped = false;  // auto-advance: the scene is marked finished, nothing drawn
  bool late = false;     // the background's late frame
  GroundPhase phase = GroundPhase::kNone;
  bool show_director = false;  // the director and the club manager stand on the map
  bool ended = false;          // the scene ended this tick: open the daily report (3500)
  bool draw_balloon = false;   // else the report button
};

// Starts a scene (the clock's part of Ground_StartDay).
void Ground_StartClock(GroundClock& clock, bool auto_advance);

// Stops the scene clock and sets the clock, the tick count and the paint
// count back to 0 (the map's loading): a scene started while no map was
// open (the schedule's advance runs its days with the map closed) does not
// run on, and open a daily report, once the map is open again.
void Ground_StopClock(GroundClock& clock);

// The clock rules of one tick; the drawing follows the result.
GroundTickResult Ground_TickRules(GroundClock& clock, GroundBalloon& balloon, const GroundDay& day);

// A click on the map: the clock jumps to the end of phase 2 (600), or to
// 1200 from 600 on; nothing while the manager's conversation is open.
void Ground_OnClick(GroundClock& clock, const GroundBalloon& balloon);

// The frame of the map background for a phase, or -1 to leave the picture
// as it is (a weather byte outside 0..2, or a late frame already shown).
int Ground_BackgroundFrame(bool late, int weather, bool night_lights, bool camp, int current_frame);

// 0 spring (March-May), 1 summer, 2 autumn, 3 winter of a month (0 = January).
int Ground_Season(int month);

}  // namespace school
