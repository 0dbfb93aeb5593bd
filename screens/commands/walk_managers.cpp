/*
 * Chooses and plays the conversation when the walk meets a club manager. Walk_TalkManager gives
 * the talk and a table of step functions to Walk_RunSteps; the steps get the talk back as an
 * untyped pointer and forward it to a scene function, the S and O steps choosing that function by
 * place. A scene checks its conditions, settles on a block number and a cast, and ends in Play; a
 * result of 0 means that nothing was played. The WalkTalk is the state they all share: day, place,
 * school and manager records are read from it.
 */
#include "screens/commands/walk_managers.h"

#include <iterator>

#include "data/layout.h"
#include "media/random.h"
#include "screens/commands/conv.h"
#include "screens/commands/lines/managers.tsv.h"
#include "season/calendar/calendar.h"

namespace walk_managers {
namespace {

const WalkLineSet kManagers{convlines::kManagersIndex, static_cast<int>(std::size(convlines::kManagersIndex))};

constexpr std::size_t kAbility45 = 45;  // ManagerRecord +45
constexpr std::size_t kAbility49 = 49;  // ManagerRecord +49

// Null when the talk has no manager records or the index lies outside 0 to SCHOOL_MANAGERS - 1.
// The helpers below turn that null into false or 0, so a talk without a valid manager runs as if
// with a manager who is not female and has grade index 0.
const ManagerRecord* Met(const WalkTalk& t) {
  if (!t.managers || t.manager < 0 || t.manager >= SCHOOL_MANAGERS) return nullptr;
  return &t.managers[t.manager];
}
bool Female(const WalkTalk& t) {
  const ManagerRecord* m = Met(t);
  return m && Manager_Female(*m) != 0;
}
int Grade(const WalkTalk& t) {
  const ManagerRecord* m = Met(t);
  return m ? static_cast<int>(Manager_Year(*m)) : 0;
}
int Ability(const WalkTalk& t, std::size_t offset) {
  const ManagerRecord* m = Met(t);
  return m ? Rec_U8(*m, offset) : 0;
}
bool Coed(const WalkTalk& t) { return !t.day.boys_only; }
// Tells whether the club can fill a cast that needs this many female managers. Both pointers are
// tested first, so a talk without school or manager records counts as having none.
bool FemaleManagers(const WalkTalk& t, int needed) {
  return t.school && t.managers && Conv_HasManagers(t.school, t.managers, 2, 0, needed) != 0;
}

// Ties the scenes to this file's line set. The block numbers drawn below must exist under the
// scene's name in that table, so widening a draw needs the lines added as well.
int Play(WalkTalk& t, const char* scene, int block, int bg, std::initializer_list<WalkCastCall> casts) {
  return Walk_PlayBlock(t, kManagers, scene, "b", block, bg, casts);
}

// The cast is unchecked: the pointer must be the WalkTalk given to Walk_RunSteps. All three
// classrooms share the exam scene, and a place without a case, such as the cafeteria, gives 0.
int StepS(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return ManagerClassroomExam(t);
    case WALK_GYM:
      return ManagerGymEvent(t);
    case WALK_POOL:
      return ManagerPoolEvent(t);
    case WALK_CLUB_ROOM:
      return ManagerClubRoomEvent(t);
    case WALK_GROUND:
      return ManagerGroundEvent(t);
    case WALK_INFIRMARY:
      return ManagerInfirmaryEvent(t);
    default:
      return 0;
  }
}
// The place argument is ignored because the season scenes take their background from the talk's
// own place.
int StepG(void* talk, int) { return ManagerSeason(*static_cast<WalkTalk*>(talk)); }
int StepO(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_STAFF_ROOM:
      return ManagerStaffRoom(t);
    case WALK_CAFETERIA:
      return ManagerCafeteria(t);
    case WALK_CLUB_ROOM:
      return ManagerClubRoom(t);
    default:
      return 0;
  }
}
int StepF(void* talk) { return ManagerBump(*static_cast<WalkTalk*>(talk)); }

}  // namespace
}  // namespace walk_managers

// The slots run S, G, M, R, O, F. M and R stay null: managers have no match or reputation scene.
const WalkSceneSet kWalkManagerScenes{&walk_managers::StepS, &walk_managers::StepG, nullptr, nullptr,
                                      &walk_managers::StepO, &walk_managers::StepF};

void Walk_TalkManager(WalkTalk& t) {
  Walk_RunSteps(WALK_KIND_MANAGER, t.place, kWalkManagerScenes, &t, t.match_setup, t.day);
}

int ManagerClassroomExam(WalkTalk& t) {
  if (t.day.marks[0] != MARK_EXAMS) return 0;
  const int block = Rand_Range(1, 6);
  // Block 3 is for a female manager only. It is refused, not drawn again, so for other managers
  // one draw in six ends without a scene.
  if (block == 3 && !walk_managers::Female(t)) return 0;
  // In a cast call the first three numbers count the students, managers and players wanted, and
  // the fourth asks for male (0), female (1) or either (2). The sixth carries the grade, here the
  // manager's own.
  return walk_managers::Play(t, "classroom_exam", block, WALK_CLASSROOM_1,
                             {{2, 0, 0, 2, 2, walk_managers::Grade(t), 0}});
}

int ManagerGymEvent(WalkTalk& t) {
  const int mg = walk_managers::Grade(t);
  switch (t.day.row) {
    case 3: {
      // An ability above 5 cuts the draw to blocks 1 to 4. Otherwise block 5 is open too, and
      // block 6 only at a coed school: ability 7 gives 1 to 4, ability 5 gives 1 to 6, or 1 to 5
      // at a boys-only school.
      const int hi = walk_managers::Ability(t, walk_managers::kAbility49) > 5 ? 4 : walk_managers::Coed(t) ? 6 : 5;
      const int block = Rand_Range(1, hi);
      // Block 6 casts a girl, which is why the draw above reaches it only at a coed school.
      if (block == 6) return walk_managers::Play(t, "gym_event_balls", 6, WALK_GYM, {{1, 0, 0, 1, 2, mg, 0}});
      return walk_managers::Play(t, "gym_event_balls", block, WALK_GYM, {{1, 0, 0, 2, 2, mg, 0}});
    }
    case 10:
      return walk_managers::Play(t, "gym_event_culture", walk_managers::Coed(t) ? Rand_Range(4, 6) : Rand_Range(1, 6),
                                 WALK_GYM, {{1, 0, 0, 2, 2, mg, 0}});
    default:
      return 0;
  }
}

int ManagerPoolEvent(WalkTalk& t) {
  if (t.day.row != 24) return 0;
  return walk_managers::Play(t, "pool_event", Rand_Range(1, 5), WALK_POOL,
                             {{1, 0, 0, 2, 2, walk_managers::Grade(t), 0}});
}

int ManagerClubRoomEvent(WalkTalk& t) {
  if (t.day.row != 1) return 0;
  return walk_managers::Play(t, "club_room_event", Rand_Range(1, 4), WALK_CLUB_ROOM, {});
}

int ManagerGroundEvent(WalkTalk& t) {
  // Both ground scenes need a fine day, so one test covers them before the row is looked at.
  if (!t.day.fine()) return 0;
  const WalkCastCall student{1, 0, 0, 2, 2, walk_managers::Grade(t), 0};
  if (t.day.row == 3) return walk_managers::Play(t, "ground_event_balls", Rand_Range(1, 5), WALK_GROUND, {student});
  if (t.day.row == 9) return walk_managers::Play(t, "ground_event_sports", Rand_Range(1, 5), WALK_GROUND, {student});
  return 0;
}

int ManagerInfirmaryEvent(WalkTalk& t) {
  if (t.day.row != 9 || !t.day.fine()) return 0;
  return walk_managers::Play(t, "infirmary_event", Rand_Range(1, 5), WALK_INFIRMARY, {});
}

int ManagerSeason(WalkTalk& t) {
  const WalkDay& d = t.day;
  constexpr WalkCastCall kAnyStudent{1, 0, 0, 2, 2, 3, 0};
  switch (d.row) {
    case 0:
      return walk_managers::Play(t, "season_newcomers", Rand_Range(1, 5), t.place, {{1, 0, 0, 0, 2, 1, 0}});
    case 8:
    case 16:
      return walk_managers::Play(t, "season_vacation_end", Rand_Range(1, 8), t.place, {kAnyStudent});
    case 10: {
      // Only a female manager can draw block 5, and an ability above 13 then swaps it for block 6.
      // With 14 a draw of 5 plays 6; with 13 it stays 5.
      int block = walk_managers::Female(t) ? Rand_Range(1, 5) : Rand_Range(1, 4);
      if (block == 5 && walk_managers::Ability(t, walk_managers::kAbility45) > 13) block = 6;
      return walk_managers::Play(t, "season_culture", block, t.place, {kAnyStudent});
    }
    case 12: {
      if (walk_managers::Female(t)) {
        // Blocks 4 to 6 take one student of either sex, 7 to 9 take two girls.
        const int block = Rand_Range(4, 9);
        if (block <= 6) return walk_managers::Play(t, "season_christmas", block, t.place, {kAnyStudent});
        return walk_managers::Play(t, "season_christmas", block, t.place, {{2, 0, 0, 1, 2, 3, 0}});
      }
      // Block 1 casts a boy and a girl besides the pair, so a boys-only school starts its draw at
      // 2.
      const int block = walk_managers::Coed(t) ? Rand_Range(1, 6) : Rand_Range(2, 6);
      constexpr WalkCastCall kTwo{2, 0, 0, 2, 2, 3, 0};
      if (block == 1)
        return walk_managers::Play(t, "season_christmas", 1, t.place,
                                   {{1, 0, 0, 0, 2, 3, 0}, {1, 0, 0, 1, 2, 3, 1}, kTwo});
      return walk_managers::Play(t, "season_christmas", block, t.place, {kTwo});
    }
    case 15:
      return walk_managers::Play(t, "season_new_year", Rand_Range(1, 6), t.place, {});
    case 18: {
      // Must come first: the blocks from 6 up belong to coed schools.
      if (d.boys_only)
        return walk_managers::Play(t, "season_valentine", Rand_Range(1, 5), t.place, {{1, 0, 0, 0, 2, 3, 0}});
      if (walk_managers::Female(t)) {
        const int block = Rand_Range(6, 12);
        // Two are asked for because the manager met is female herself and the larger cast calls
        // for another one. Block 9 cannot do without her and is dropped; the other blocks play
        // with the smaller cast.
        const bool two = walk_managers::FemaleManagers(t, 2);
        if (block == 9 && !two) return 0;
        if (two) {
          return walk_managers::Play(t, "season_valentine", block, t.place,
                                     {{0, 1, 0, 1, 2, 3, 1}, {1, 0, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 2, 3, 0}});
        }
        return walk_managers::Play(t, "season_valentine", block, t.place,
                                   {{1, 0, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 2, 3, 0}});
      }
      const int block = Rand_Range(13, 16);
      // Blocks 13 and 14 take a boy, 15 and 16 a girl.
      return walk_managers::Play(t, "season_valentine", block, t.place, {{1, 0, 0, block <= 14 ? 0 : 1, 2, 3, 0}});
    }
    case 19: {
      // A new club (founding 1) has no graduation scene in year 0.
      if (d.year == 0 && d.founding == 1) return 0;
      const int block = Rand_Range(1, 5);
      // Draws 1 and 5 have no scene here, so two draws in five end with nothing played.
      if (block == 1 || block == 5) return 0;
      return walk_managers::Play(t, "season_graduation", block, t.place, {{0, 0, 1, 0, 0, 1, 0}});
    }
    default:
      return 0;
  }
}

int ManagerStaffRoom(WalkTalk& t) {
  return walk_managers::Play(t, "staff_room", Rand_Range(1, 3), WALK_STAFF_ROOM, {});
}

int ManagerCafeteria(WalkTalk& t) { return walk_managers::Play(t, "cafeteria", Rand_Range(1, 3), WALK_CAFETERIA, {}); }

int ManagerClubRoom(WalkTalk& t) {
  return walk_managers::Play(t, "club_room", Rand_Range(1, 2), WALK_CLUB_ROOM, {{0, 0, 1, 2, 2, 3, 0}});
}

// Nothing is drawn or tested: the manager's sex alone picks the block.
int ManagerBump(WalkTalk& t) { return walk_managers::Play(t, "bump", walk_managers::Female(t) ? 1 : 2, t.place, {}); }
