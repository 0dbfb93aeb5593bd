// The school map's own rules: which background picture the map shows and
// where its two hot spots answer, the report button and the balloon over
// the club manager.
#pragma once

#include "data/school.h"
#include "screens/school/ground_clock.h"

namespace school {

// The report button answers only while the season waits for the
// director's commands (ScreenMode 3).
inline constexpr int kCommandScreenMode = 3;
inline constexpr int kReportButtonRight = 674;
inline constexpr int kReportButtonBottom = 120;
inline constexpr int kBalloonSize = 32;

// The background picture's name (inside the map folder): the two camp
// sites while the camp runs there (camp kind 17, 18), else by the school
// grade (4 and above the grown school), the dedicated ground and the
// building 0..5 (another value reads as 0).
const char* Gakkou_BackgroundName(int school_grade, int building, bool own_ground, int camp_kind);
// The same from the own school's record.
const char* Gakkou_BackgroundNameOf(const SchoolRecord& school, int camp_kind);

// 1 when (x, y) lies inside the report button (strict bounds) in screen mode 3.
int Gakkou_HitReportButton(int x, int y, int screen_mode);
// 1 when (x, y) lies inside the balloon at (bx, by) (strict bounds), shown or not.
int Gakkou_HitBalloon(int x, int y, int bx, int by);

// The map's pointer state: what is pressed and what the pointer is over.
enum GakkouSpot : int {
  SPOT_NONE = 0,
  SPOT_REPORT = 1,
  SPOT_BALLOON = 2,
};
struct GakkouPointer {
  int click = SPOT_NONE;
  int hover = SPOT_NONE;
};

// A left click on the map before the practice scene sees it. The report
// button is pressed once (a second press while it is down does nothing);
// the balloon's place answers while a manager event is ready and not yet
// being told, whether the balloon is drawn or not, and opens the talk.
// Returns the spot that was hit: SPOT_REPORT opens the daily report,
// SPOT_BALLOON plays the ready event.
int Gakkou_ClickMap(GakkouPointer& pointer, GroundBalloon& balloon, int x, int y, int screen_mode, bool event_ready);

// The manager's talk has ended (command 132): the balloon is gone for the day.
void Gakkou_TalkEnded(GroundBalloon& balloon);

}  // namespace school
