/*
 * Chooses and plays a conversation block for a staff member met on the school walk.
 * Walk_TalkTeacher hands kWalkTeacherScenes and the talk to Walk_RunSteps; the step functions turn
 * the untyped pointer back into a WalkTalk and call the scene functions. A scene tests the teacher
 * index, the day or the place, draws a block number from that teacher's range and plays it through
 * Play or PlayShared, which both end in Walk_PlayBlock. The WalkTalk carries the state: its swap
 * and fixed-student fields are set just before a play and put back to -1 right after it.
 */
#include "screens/commands/walk_teachers.h"

#include <iterator>

#include "media/random.h"
#include "screens/commands/lines/teachers.tsv.h"
#include "screens/commands/walk_canteen.h"
#include "screens/commands/walk_news.h"

namespace walk_teachers {
namespace {

const WalkLineSet kTeachers{convlines::kTeachersIndex, static_cast<int>(std::size(convlines::kTeachersIndex))};

// The fields run students, managers, players, sex, kind, grade, first slot. Sex is 0 for a boy, 1
// for a girl and 2 for either, so kAnyStudents2 asks for two students of either sex from slot 0
// on.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 0};
constexpr WalkCastCall kBoys2{2, 0, 0, 0, 2, 3, 0};
constexpr WalkCastCall kAnyStudent{1, 0, 0, 2, 2, 3, 0};
constexpr WalkCastCall kAnyStudents2{2, 0, 0, 2, 2, 3, 0};
constexpr WalkCastCall kGirls2{2, 0, 0, 1, 2, 3, 0};
constexpr WalkCastCall kSportsBoy{1, 0, 0, 0, 0, 3, 0};
constexpr WalkCastCall kPlayers2{0, 0, 2, 0, 2, 3, 0};

// Months count from 0, so April is 3. March, May and September have no constant because no scene
// here tests for them.
constexpr int kJanuary = 0, kFebruary = 1, kApril = 3, kJune = 5, kJuly = 6, kAugust = 7, kOctober = 9,
              kNovember = 10, kDecember = 11;

// A span of block numbers with both ends included: {17, 23} can give seven different blocks.
struct Range {
  int lo, hi;
};

int Index(const WalkTalk& t) { return Walk_TeacherIndex(t.number); }
bool Principal(const WalkTalk& t) { return Index(t) == WALK_PRINCIPAL; }
// Not a Sunday, a vacation, a holiday or an exam day, and no calendar row.
bool SchoolDay(const WalkDay& d) { return !d.no_lessons() && d.row < 0; }
int Draw(Range r) { return Rand_Range(r.lo, r.hi); }

// Every scene of this set uses the variant name b, so block 3 of a scene is looked up as its
// variant b3.
int Play(WalkTalk& t, const char* scene, int block, int bg, std::initializer_list<WalkCastCall> casts,
         const ConvLine* before = nullptr) {
  return Walk_PlayBlock(t, kTeachers, scene, "b", block, bg, casts, before);
}

// A block that teachers 0 and 1 share: teacher 1 is drawn in the lines
// where they show teacher 0.
int PlayShared(WalkTalk& t, const char* scene, int block, int bg, std::initializer_list<WalkCastCall> casts,
               bool swap = true) {
  // Only teacher 1 needs the swap: the shared blocks already show teacher 0, and teacher 2 has
  // blocks of its own.
  if (swap && Index(t) == WALK_TEACHER_1) {
    t.swap_from = WALK_CHAR_TEACHER_0;
    t.swap_to = WALK_CHAR_TEACHER_1;
  }
  Play(t, scene, block, bg, casts);
  // The next Walk_PlayBlock reads these fields too, so a swap left set would change the characters
  // of a later block in the same talk.
  t.swap_from = t.swap_to = -1;
  return 1;
}

// One invitation scene: the ranges of teachers 0/1 and of teacher 2.
int Invitation(WalkTalk& t, const char* scene, Range shared, Range own, std::initializer_list<WalkCastCall> casts) {
  // Block 1 of an invitation is played without the swap, even for teacher 1. It can only come from
  // the shared range, since teacher 2's ranges start at 4 or 5.
  const int block = Index(t) == WALK_TEACHER_2 ? Draw(own) : Draw(shared);
  return PlayShared(t, scene, block, t.place, casts, block != 1);
}

int StepS(void* talk, int place) {
  // The pointer must be the WalkTalk that Walk_TalkTeacher passed in. The scene reads t.place for
  // the grade and not the place argument, so both have to name the same room.
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  if (place >= WALK_CLASSROOM_1 && place <= WALK_CLASSROOM_3) return TeacherExamClassroom(t);
  return 0;
}
int StepG(void* talk, int) { return TeacherEventDay(*static_cast<WalkTalk*>(talk)); }
int StepM(void* talk) { return TeacherMatchTalk(*static_cast<WalkTalk*>(talk)); }
int StepR(void* talk) { return TeacherReputation(*static_cast<WalkTalk*>(talk)); }
int StepO(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_STAFF_ROOM:
      return TeacherStaffRoom(t);
    case WALK_CAFETERIA:
      return TeacherCafeteria(t);
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return TeacherClassroom(t);
    case WALK_GYM:
      return TeacherGym(t);
    case WALK_GROUND:
      return TeacherGround(t);
    case WALK_INFIRMARY:
      return TeacherInfirmary(t);
    default:
      return 0;
  }
}
int StepF(void* talk) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  // The chain stops at the first invitation that plays. Their months do not overlap (April, June,
  // July and August, October and November, December to February), so at most one can play. The
  // chat is left for the other months, for the principal, and for a June in which the early summer
  // scene declines.
  if (TeacherSpringInvitation(t) || TeacherEarlySummerInvitation(t) || TeacherSummerInvitation(t) ||
      TeacherAutumnInvitation(t) || TeacherWinterInvitation(t)) {
    return 1;
  }
  return TeacherChat(t);
}

}  // namespace
}  // namespace walk_teachers

// The entries are positional and must keep the order of WalkSceneSet's fields. The extern
// declaration in the header gives this const object external linkage; without it the name would be
// local to this source file.
const WalkSceneSet kWalkTeacherScenes{&walk_teachers::StepS, &walk_teachers::StepG, &walk_teachers::StepM,
                                      &walk_teachers::StepR, &walk_teachers::StepO, &walk_teachers::StepF};

// The result indexes the four-entry range tables of the scenes, so it must stay within 0 to 3. The
// default keeps that true for an unlisted number.
int Walk_TeacherIndex(int number) {
  switch (number) {
    case 61:
      return WALK_TEACHER_1;
    case 62:
      return WALK_TEACHER_2;
    case 58:
      return WALK_PRINCIPAL;
    default:
      return WALK_TEACHER_0;
  }
}

int TeacherReputation(WalkTalk& t) {
  const int i = walk_teachers::Index(t);
  // Block ranges per teacher: high and middle share a shape, low has more.
  static constexpr walk_teachers::Range kUpper[4] = {{1, 8}, {9, 16}, {17, 23}, {24, 29}};
  static constexpr walk_teachers::Range kLower[4] = {{1, 9}, {10, 18}, {19, 26}, {27, 31}};
  const WalkBand band = t.day.band;
  walk_teachers::Range r = band == WALK_BAND_LOW ? kLower[i] : kUpper[i];
  // At a boys-only school teacher 2 keeps just the first two blocks of the range, 17 and 18 or, in
  // the low band, 19 and 20. These are played with one boy, while the casts further down for this
  // teacher ask for girls.
  if (i == WALK_TEACHER_2 && t.day.boys_only) r.hi = r.lo + 1;
  const int block = walk_teachers::Draw(r);
  const char* scene = band == WALK_BAND_HIGH ? "reputation_high" : band == WALK_BAND_MIDDLE ? "reputation_middle"
                                                                                           : "reputation_low";
  if (i == WALK_TEACHER_2 && t.day.boys_only)
    return walk_teachers::Play(t, scene, block, t.place, {walk_teachers::kBoy});
  // For teacher 2 the cast shrinks with the band: two girls with two club players, then two girls
  // with one player, then the girls alone.
  switch (band) {
    case WALK_BAND_HIGH:
      if (i == WALK_TEACHER_2) return walk_teachers::Play(t, scene, block, t.place, {{2, 0, 2, 1, 2, 3, 0}});
      return walk_teachers::Play(t, scene, block, t.place, {walk_teachers::kBoy});
    case WALK_BAND_MIDDLE:
      if (i == WALK_TEACHER_2) return walk_teachers::Play(t, scene, block, t.place, {{2, 0, 1, 1, 2, 3, 0}});
      return walk_teachers::Play(t, scene, block, t.place, {walk_teachers::kBoys2});
    default:
      if (i == WALK_TEACHER_2) return walk_teachers::Play(t, scene, block, t.place, {walk_teachers::kGirls2});
      return walk_teachers::Play(t, scene, block, t.place, {walk_teachers::kBoy});
  }
}

int TeacherMatchTalk(WalkTalk& t) {
  const int i = walk_teachers::Index(t);
  // Each teacher has two openings. Teacher 2 gets 2 * 2 + (0 or 1) + 1, which is block 5 or 6.
  const int opening = i * 2 + Rand_Range(0, 1) + 1;
  const ConvBlock* open = Walk_FindBlock(walk_teachers::kTeachers, "match_open", "b", opening);
  // Only the opening's first line is borrowed, to stand before the block about the result. If the
  // opening is not found or has no lines, first stays null and the result block plays without it.
  const ConvLine* first = open && open->count > 0 ? &open->lines[0] : nullptr;
  static constexpr walk_teachers::Range kWon[4] = {{1, 6}, {7, 11}, {12, 16}, {17, 21}};
  static constexpr walk_teachers::Range kLost[4] = {{1, 5}, {6, 11}, {12, 15}, {16, 20}};
  static constexpr walk_teachers::Range kDrawn[4] = {{1, 5}, {6, 10}, {11, 14}, {15, 19}};
  // Without match orders the result is -1, which is meant to match no case: the default then plays
  // the whole opening drawn above instead of its first line alone.
  const int result = t.match_setup ? t.match_setup[WALK_SETUP_RESULT] : -1;
  switch (result) {
    case WALK_MATCH_WON:
      return walk_teachers::Play(t, "match_won", walk_teachers::Draw(kWon[i]), t.place, {}, first);
    case WALK_MATCH_LOST:
      return walk_teachers::Play(t, "match_lost", walk_teachers::Draw(kLost[i]), t.place, {}, first);
    case WALK_MATCH_DRAWN:
      return walk_teachers::Play(t, "match_drawn", walk_teachers::Draw(kDrawn[i]), t.place, {}, first);
    default:
      return walk_teachers::Play(t, "match_open", opening, t.place, {});
  }
}

int TeacherEventDay(WalkTalk& t) {
  const int i = walk_teachers::Index(t);
  const WalkDay& d = t.day;
  // Rows 0 and 1 belong to teacher 1. Everyone else gets 0 at once and does not reach the
  // tournament check below, which only rows without a case of their own go on to.
  switch (d.row) {
    case 0: {
      if (i != WALK_TEACHER_1) return 0;
      const int block = Rand_Range(1, 4);
      if (block == 4) {
        // Block 4 needs one particular person in the first school-people slot, so the slot is
        // fixed and no cast is drawn. It is cleared after the play because the field would also
        // apply to the talk's next block.
        t.fixed_student = WALK_NEWSPAPER_SLOT;
        walk_teachers::Play(t, "entrance", 4, t.place, {});
        t.fixed_student = -1;
        return 1;
      }
      return walk_teachers::Play(t, "entrance", block, t.place, {walk_teachers::kAnyStudent});
    }
    case 1:
      if (i != WALK_TEACHER_1) return 0;
      return walk_teachers::Play(t, "budget", Rand_Range(1, 3), t.place, {});
    case 15: {
      static constexpr walk_teachers::Range kNewYear[4] = {{1, 3}, {4, 6}, {7, 9}, {10, 12}};
      return walk_teachers::Play(t, "new_year", walk_teachers::Draw(kNewYear[i]), t.place, {});
    }
    case 18: {
      static constexpr walk_teachers::Range kValentine[4] = {{1, 1}, {2, 5}, {6, 8}, {9, 10}};
      walk_teachers::Range r = kValentine[i];
      // The ranges of all but teacher 0 begin with a block that casts two girls (2, 6 and 9). A
      // boys-only school steps over it, so teacher 2 draws from 7 to 8. Teacher 0 has the single
      // block 1, and raising its lower end would leave the empty range 2 to 1.
      if (d.boys_only && i != WALK_TEACHER_0) ++r.lo;
      const int block = walk_teachers::Draw(r);
      if (block == 8) return walk_teachers::Play(t, "valentine", block, t.place, {walk_teachers::kBoy});
      if (block == 2 || block == 6 || block == 9)
        return walk_teachers::Play(t, "valentine", block, t.place, {walk_teachers::kGirls2});
      return walk_teachers::Play(t, "valentine", block, t.place, {});
    }
    default:
      break;
  }
  static constexpr walk_teachers::Range kNational[4] = {{1, 6}, {7, 12}, {13, 18}, {19, 24}};
  static constexpr walk_teachers::Range kQualifier[4] = {{1, 6}, {7, 12}, {13, 18}, {19, 25}};
  switch (Walk_TournamentAhead(d)) {
    case 2:
      return walk_teachers::Play(t, "tournament_national", walk_teachers::Draw(kNational[i]), t.place,
                                 {walk_teachers::kPlayers2});
    case 1:
      return walk_teachers::Play(t, "tournament_qualifier", walk_teachers::Draw(kQualifier[i]), t.place,
                                 {walk_teachers::kPlayers2});
    default:
      return 0;
  }
}

int TeacherExamClassroom(WalkTalk& t) {
  if (walk_teachers::Principal(t) || t.day.marks[0] != 4) return 0;
  const int block = walk_teachers::Index(t) == WALK_TEACHER_2 ? Rand_Range(7, 12) : Rand_Range(1, 6);
  // The background is classroom 1's for all three rooms. The room itself only shows in the grade
  // of the student cast, which is the place number minus 2.
  return walk_teachers::PlayShared(t, "exam_classroom", block, WALK_CLASSROOM_1, {{1, 0, 0, 2, 2, t.place - 2, 0}});
}

int TeacherStaffRoom(WalkTalk& t) {
  if (walk_teachers::Principal(t)) return 0;
  const int block = walk_teachers::Index(t) == WALK_TEACHER_2 ? Rand_Range(5, 8) : Rand_Range(1, 4);
  // The odd blocks need a school day. The block is drawn first and not redrawn, so on other days
  // the scene plays with 2, 4, 6 or 8 and declines when an odd number comes up.
  if (block % 2 == 1 && !walk_teachers::SchoolDay(t.day)) return 0;
  return walk_teachers::PlayShared(t, "staff_room", block, WALK_STAFF_ROOM, {walk_teachers::kAnyStudents2});
}

int TeacherCafeteria(WalkTalk& t) {
  if (walk_teachers::Principal(t)) return 0;
  if (walk_teachers::Index(t) == WALK_TEACHER_2)
    return walk_teachers::PlayShared(t, "cafeteria", Rand_Range(7, 11), WALK_CAFETERIA, {walk_teachers::kAnyStudents2});
  return walk_teachers::PlayShared(t, "cafeteria", Rand_Range(1, 6), WALK_CAFETERIA, {walk_teachers::kBoys2});
}

int TeacherClassroom(WalkTalk& t) {
  const WalkDay& d = t.day;
  if (walk_teachers::Principal(t) || d.weekday == 0 || !walk_teachers::SchoolDay(d)) return 0;
  if (t.place == WALK_CLASSROOM_1 && d.month == walk_teachers::kApril) return 0;
  const int g = t.place - 2;
  const bool own = walk_teachers::Index(t) == WALK_TEACHER_2;
  // Blocks 1, 2, 7 and 8 cast a girl, so at a boys-only school the ranges start behind them, at 3
  // and at 9.
  const int block = own ? (d.boys_only ? Rand_Range(9, 10) : Rand_Range(7, 10))
                        : (d.boys_only ? Rand_Range(3, 6) : Rand_Range(1, 6));
  if (block == 1 || block == 2 || block == 7 || block == 8) {
    // The first call fills slots 0 and 1 with two boys, so the girl's call starts at slot 2. In
    // the other blocks one boy takes slot 0 and the second call starts at 1. A new cast call must
    // begin after the slots already used.
    return walk_teachers::PlayShared(t, "classroom", block, WALK_CLASSROOM_1,
                                     {{2, 0, 0, 0, 2, g, 0}, {1, 0, 0, 1, 2, g, 2}});
  }
  return walk_teachers::PlayShared(t, "classroom", block, WALK_CLASSROOM_1,
                                   {{1, 0, 0, 0, 2, g, 0}, {1, 0, 0, 2, 2, g, 1}});
}

int TeacherGym(WalkTalk& t) {
  if (walk_teachers::Index(t) != WALK_TEACHER_1) return 0;
  return walk_teachers::Play(t, "gym", 1, WALK_GYM, {walk_teachers::kSportsBoy});
}

int TeacherGround(WalkTalk& t) {
  if (!walk_teachers::Principal(t)) return 0;
  return walk_teachers::Play(t, "ground", 1, WALK_GROUND, {});
}

int TeacherInfirmary(WalkTalk& t) {
  // Index 0 also stands for any person number Walk_TeacherIndex does not list, so such a partner
  // can play this scene too.
  if (walk_teachers::Index(t) != WALK_TEACHER_0) return 0;
  return walk_teachers::Play(t, "infirmary", 1, WALK_INFIRMARY, {walk_teachers::kSportsBoy});
}

int TeacherSpringInvitation(WalkTalk& t) {
  if (t.day.month != walk_teachers::kApril || walk_teachers::Principal(t)) return 0;
  return walk_teachers::Invitation(t, "invite_spring", {1, 3}, {4, 5}, {});
}

int TeacherEarlySummerInvitation(WalkTalk& t) {
  if (t.day.month != walk_teachers::kJune || walk_teachers::Principal(t)) return 0;
  // A missing school record is treated like a prefecture below 2: no invitation, and StepF goes on
  // to the chat.
  if (!t.school || t.school->prefecture < 2) return 0;
  return walk_teachers::Invitation(t, "invite_early_summer", {1, 4}, {5, 7}, {});
}

int TeacherSummerInvitation(WalkTalk& t) {
  if ((t.day.month != walk_teachers::kJuly && t.day.month != walk_teachers::kAugust) || walk_teachers::Principal(t))
    return 0;
  return walk_teachers::Invitation(t, "invite_summer", {1, 3}, {4, 6}, {});
}

int TeacherAutumnInvitation(WalkTalk& t) {
  if ((t.day.month != walk_teachers::kOctober && t.day.month != walk_teachers::kNovember) ||
      walk_teachers::Principal(t))
    return 0;
  return walk_teachers::Invitation(t, "invite_autumn", {1, 3}, {4, 6}, {walk_teachers::kAnyStudent});
}

int TeacherWinterInvitation(WalkTalk& t) {
  const int m = t.day.month;
  // The season runs over the turn of the year (months 11, 0 and 1), so the months are compared one
  // by one and not as a range.
  if ((m != walk_teachers::kDecember && m != walk_teachers::kJanuary && m != walk_teachers::kFebruary) ||
      walk_teachers::Principal(t))
    return 0;
  return walk_teachers::Invitation(t, "invite_winter", {1, 3}, {4, 6}, {});
}

int TeacherChat(WalkTalk& t) {
  const int i = walk_teachers::Index(t);
  int block = i == WALK_PRINCIPAL ? Rand_Range(12, 20) : i == WALK_TEACHER_2 ? Rand_Range(7, 11) : Rand_Range(1, 6);
  // Blocks 12, 1 and 7 depend on the day and are replaced when it does not suit. The second draw
  // starts one above the block, so it cannot return it and stays in the teacher's range: 12
  // becomes 13 to 18, 1 becomes 2 to 6, and 7 becomes 8 to 11.
  if (block == 12 && !t.day.fine()) {
    block = 12 + Rand_Range(1, 6);
  } else if (block >= 13 && block <= 17 && t.day.fine()) {
    // The principal's blocks 13 to 17 talk of the rain: on a fine day he
    // says one of his other blocks instead.
    static constexpr int kFineDayBlocks[] = {12, 18, 19, 20};
    // Block 12 is in the list because it asks for a fine day, which this branch has just
    // established. The draw's upper end must follow the length of the list.
    block = kFineDayBlocks[Rand_Range(0, 3)];
  } else if (block == 1 && !walk_teachers::SchoolDay(t.day)) {
    block = 1 + Rand_Range(1, 5);
  } else if (block == 7 && !walk_teachers::SchoolDay(t.day)) {
    block = 7 + Rand_Range(1, 4);
  }
  return walk_teachers::PlayShared(t, "chat", block, t.place, {{1, 0, 1, 2, 2, 3, 0}}, i != WALK_PRINCIPAL);
}

void Walk_TalkTeacher(WalkTalk& t) {
  // The talk's own place is passed on, which keeps the step argument and t.place equal as the
  // scenes expect.
  Walk_RunSteps(WALK_KIND_TEACHER, t.place, kWalkTeacherScenes, &t, t.match_setup, t.day);
}
