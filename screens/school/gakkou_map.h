// The school map's own rules: which background picture the map shows and
// where its two hot spots answer, the report button and the balloon over
// the club manager.
#pragma once

#include "data/school.h"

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

}  // namespace school
