/*
 * Picks the map's background picture from the school's state and turns a left click into the spot
 * it hit. The click path tests the report button first and the balloon second, recording the
 * result in the caller's pointer and balloon state. That state outlives the click: a recorded
 * press blocks the same spot until pointer.click changes, which the caller must see to.
 */
#include "screens/school/gakkou_map.h"

#include "screens/making/kousya.h"
#include "screens/school/ground_layout.h"
#include "screens/school/sprite_types.h"
#include "season/training/practice.h"

namespace school {

const char* Gakkou_BackgroundName(int school_grade, int building, bool own_ground, int camp_kind) {
  if (camp_kind == 17) return kCampMapPictures[0];
  if (camp_kind == 18) return kCampMapPictures[1];
  // Grade picks the low bit and the own ground the high one: grade 5 with its own ground gives row
  // 1 + 2 = 3.
  const int row = (school_grade >= 4 ? 1 : 0) + (own_ground ? 2 : 0);
  const int column = building >= 0 && building < 6 ? building : 0;
  return kMapPictures[row][column];
}

const char* Gakkou_BackgroundNameOf(const SchoolRecord& school, int camp_kind) {
  return Gakkou_BackgroundName(school.strength, MakingKousya_Building(school),
                               School_OwnsEquipment(school, EQUIP_OWN_GROUND), camp_kind);
}

int Gakkou_HitReportButton(int x, int y, int screen_mode) {
  if (screen_mode != kCommandScreenMode) return 0;
  return kReportButtonSpot.x < x && x < kReportButtonRight && kReportButtonSpot.y < y && y < kReportButtonBottom ? 1
                                                                                                                 : 0;
}

int Gakkou_HitBalloon(int x, int y, int bx, int by) {
  // With bx = 100, x hits from 101 to 131; both edges miss.
  return bx < x && x < bx + kBalloonSize && by < y && y < by + kBalloonSize ? 1 : 0;
}

int Gakkou_ClickMap(GakkouPointer& pointer, GroundBalloon& balloon, int x, int y, int screen_mode, bool event_ready) {
  if (Gakkou_HitReportButton(x, y, screen_mode)) {
    // Returning here keeps a repeated press from falling through to the balloon test.
    if (pointer.click == SPOT_REPORT) return SPOT_NONE;
    pointer.click = SPOT_REPORT;
    return SPOT_REPORT;
  }
  if (Gakkou_HitBalloon(x, y, balloon.x, balloon.y) && !balloon.talk_open && event_ready &&
      pointer.click != SPOT_BALLOON) {
    pointer.click = SPOT_BALLOON;
    // Blocks further balloon clicks until Gakkou_TalkEnded clears it, even if pointer.click is
    // reset sooner.
    balloon.talk_open = true;
    return SPOT_BALLOON;
  }
  return SPOT_NONE;
}

void Gakkou_TalkEnded(GroundBalloon& balloon) {
  balloon.shown = false;
  balloon.talk_open = false;
}

}  // namespace school
