/*
 * Chooses and plays the scenes of a talk with a female student on the school walk. Walk_TalkGirl
 * gives the talk to Walk_RunSteps, whose steps come back through the Step functions; the
 * place-bound ones pick a scene function by where the talk happens. A scene function tests the
 * day, the girl's year or category and the kind of school, draws a block, and sends it with its
 * cast calls to Play. Play drops the calls meant for mixed schools only, then has Walk_PlayBlock
 * show the block. A scene that returns 0 has played nothing, often because the drawn block did not
 * suit the day.
 */
#include "screens/commands/walk_girls.h"

#include <iterator>
#include <vector>

#include "data/layout.h"
#include "media/random.h"
#include "screens/commands/conv.h"
#include "screens/commands/lines/girls.tsv.h"
#include "season/calendar/calendar.h"

namespace walk_girls {
namespace {

const WalkLineSet kGirls{convlines::kGirlsIndex, static_cast<int>(std::size(convlines::kGirlsIndex))};

// Months count from 0, so June is 5.
constexpr int kJune = 5, kJuly = 6, kAugust = 7, kSeptember = 8;
constexpr std::size_t kDirectorFlagOffset = 22;  // DirectorRecord +22

// Years count from 0, so 2 is a third-year student. Without a person the answer is 0, the same as
// for a first-year.
int Grade(const WalkTalk& t) { return t.person ? static_cast<int>(Player_Year(*t.person)) : 0; }
int Category(const WalkTalk& t) { return t.person ? t.person->category : 0; }
bool Coed(const WalkTalk& t) { return !t.day.boys_only; }
// False when either the school or the manager records are absent. The scenes with a manager in
// block 1 ask this first at mixed schools.
bool FemaleManager(const WalkTalk& t) {
  return t.school && t.managers && Conv_HasManagers(t.school, t.managers, 2, 0, 1) != 0;
}
// No lessons, or one of the fixed calendar days.
bool NoClass(const WalkDay& d) { return d.no_lessons() || d.row >= 0; }

// Plays a block with the cast calls that hold: a call marked co-educational
// only is dropped at a boys-only school.
struct Call {
  WalkCastCall call;
  bool coed_only;
};
constexpr Call Both(WalkCastCall c) { return {c, false}; }
constexpr Call CoedOnly(WalkCastCall c) { return {c, true}; }

int Play(WalkTalk& t, const char* scene, int block, int bg, std::initializer_list<Call> calls,
         const ConvLine* before = nullptr) {
  // The calls that hold are packed from the front, but each keeps its own first slot (the last
  // field). Dropping one call therefore does not move the people of the next to other slots.
  WalkCastCall kept[WALK_MAX_CASTS] = {};
  int n = 0;
  for (const Call& c : calls) {
    if (c.coed_only && t.day.boys_only) continue;
    if (n < WALK_MAX_CASTS) kept[n++] = c.call;
  }
  // An initializer list cannot be built from a count known only at run time, so each size is
  // written out. The default passes three casts; a scene with a fourth would need a case of its
  // own.
  switch (n) {
    case 0:
      return Walk_PlayBlock(t, kGirls, scene, "b", block, bg, {}, before);
    case 1:
      return Walk_PlayBlock(t, kGirls, scene, "b", block, bg, {kept[0]}, before);
    case 2:
      return Walk_PlayBlock(t, kGirls, scene, "b", block, bg, {kept[0], kept[1]}, before);
    default:
      return Walk_PlayBlock(t, kGirls, scene, "b", block, bg, {kept[0], kept[1], kept[2]}, before);
  }
}

// Scenes tied to both the place and the day. The three classrooms share one function, which reads
// the room from t.place again; a place without such scenes gives 0.
int StepS(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return GirlClassroomEvent(t);
    case WALK_GYM:
      return GirlGymEvent(t);
    case WALK_POOL:
      return GirlPoolEvent(t);
    case WALK_GROUND:
      return GirlGroundEvent(t);
    case WALK_INFIRMARY:
      return GirlInfirmaryEvent(t);
    default:
      return 0;
  }
}
int StepG(void* talk, int) { return GirlSeason(*static_cast<WalkTalk*>(talk)); }
int StepM(void* talk) { return GirlMatchTalk(*static_cast<WalkTalk*>(talk)); }
int StepR(void* talk) { return GirlReputation(*static_cast<WalkTalk*>(talk)); }
int StepO(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_STAFF_ROOM:
      return GirlStaffRoom(t);
    case WALK_CAFETERIA:
      return GirlCafeteria(t);
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return GirlClassroom(t);
    case WALK_GYM:
      return GirlGym(t);
    case WALK_POOL:
      return GirlPool(t);
    default:
      return 0;
  }
}
int StepF(void* talk) { return GirlChat(*static_cast<WalkTalk*>(talk)); }

// A qualifying tournament's day from tomorrow to seven days on.
bool QualifierAhead(const WalkDay& d) {
  // Starts at 1 because marks[0] is today. The range test relies on the qualifier marks standing
  // together in the enum, from the summer qualifier to the autumn regional.
  for (int k = 1; k < 8; ++k) {
    if (d.marks[k] >= MARK_SUMMER_QUALIFIER && d.marks[k] <= MARK_AUTUMN_REGIONAL) return true;
  }
  return false;
}

}  // namespace
}  // namespace walk_girls

const WalkSceneSet kWalkGirlScenes{&walk_girls::StepS, &walk_girls::StepG, &walk_girls::StepM,
                                   &walk_girls::StepR, &walk_girls::StepO, &walk_girls::StepF};

void Walk_TalkGirl(WalkTalk& t) { Walk_RunSteps(WALK_KIND_GIRL, t.place, kWalkGirlScenes, &t, t.match_setup, t.day); }

int GirlClassroomEvent(WalkTalk& t) {
  // Turns the classroom into a school year for the cast calls, 0 to 2, so the students met belong
  // to the room. This needs the three classroom constants to be consecutive, starting at 2.
  const int g = t.place - 2;
  if (t.day.marks[0] == MARK_EXAMS) {
    const int block = Rand_Range(1, 7);
    // Blocks 1 to 3 have two boys, 4 to 7 one girl. Both calls start at slot 1.
    if (block <= 3)
      return walk_girls::Play(t, "classroom_exam", block, WALK_CLASSROOM_1, {walk_girls::Both({2, 0, 0, 0, 2, g, 1})});
    return walk_girls::Play(t, "classroom_exam", block, WALK_CLASSROOM_1, {walk_girls::Both({1, 0, 0, 1, 2, g, 1})});
  }
  // Outside the exams the classroom has an event scene only in the week before a qualifier.
  if (!walk_girls::QualifierAhead(t.day)) return 0;
  return walk_girls::Play(t, "classroom_charm", 1, WALK_CLASSROOM_1, {walk_girls::CoedOnly({1, 0, 0, 1, 2, g, 0})});
}

int GirlGymEvent(WalkTalk& t) {
  switch (t.day.row) {
    case 3: {
      const int block = Rand_Range(1, 5);
      if (block == 5)
        return walk_girls::Play(t, "gym_event_balls", 5, WALK_GYM, {walk_girls::CoedOnly({1, 0, 0, 1, 2, 3, 1})});
      return walk_girls::Play(t, "gym_event_balls", block, WALK_GYM, {walk_girls::Both({1, 0, 0, 0, 2, 3, 1})});
    }
    case 10:
      // The boy takes slot 1 and the girl slot 2, so the two calls do not overlap. At a boys-only
      // school the boy appears alone.
      return walk_girls::Play(t, "gym_event_culture", Rand_Range(1, 4), WALK_GYM,
                              {walk_girls::Both({1, 0, 0, 0, 2, 3, 1}), walk_girls::CoedOnly({1, 0, 0, 1, 1, 3, 2})});
    default:
      return 0;
  }
}

int GirlPoolEvent(WalkTalk& t) {
  if (t.day.row != 24) return 0;
  return walk_girls::Play(t, "pool_event", Rand_Range(1, 6), WALK_POOL, {walk_girls::Both({1, 0, 0, 0, 2, 3, 1})});
}

int GirlGroundEvent(WalkTalk& t) {
  // Both ground events need fine weather, so one test covers them.
  if (!t.day.fine()) return 0;
  if (t.day.row == 3) {
    return walk_girls::Play(t, "ground_event_balls", Rand_Range(1, 4), WALK_GROUND,
                            {walk_girls::Both({1, 0, 0, 0, 2, 3, 1}), walk_girls::CoedOnly({1, 0, 0, 1, 2, 3, 2})});
  }
  if (t.day.row == 9) {
    // The order is the reverse of the ball games above: here the girl is in slot 1 and the boy in
    // slot 2, and the lines count on that.
    return walk_girls::Play(t, "ground_event_sports", Rand_Range(1, 4), WALK_GROUND,
                            {walk_girls::Both({1, 0, 0, 1, 2, 3, 1}), walk_girls::Both({1, 0, 0, 0, 2, 3, 2})});
  }
  return 0;
}

int GirlInfirmaryEvent(WalkTalk& t) {
  if (t.day.row != 9 || !t.day.fine()) return 0;
  return walk_girls::Play(t, "infirmary_event", Rand_Range(1, 4), WALK_INFIRMARY, {});
}

int GirlSeason(WalkTalk& t) {
  const WalkDay& d = t.day;
  switch (d.row) {
    case 8:
    case 16:
      return walk_girls::Play(t, "season_vacation_end", Rand_Range(1, 7), t.place,
                              {walk_girls::Both({1, 0, 0, 2, 2, 3, 1}), walk_girls::Both({0, 0, 1, 2, 2, 3, 0})});
    case 10: {
      const int block = Rand_Range(1, 5);
      // Blocks 1 and 2 take a student of either sex, 3 to 5 a boy.
      return walk_girls::Play(t, "season_culture", block, t.place,
                              {walk_girls::Both({1, 0, 0, block <= 2 ? 2 : 0, 2, 3, 1})});
    }
    case 12:
      return walk_girls::Play(t, "season_christmas", Rand_Range(1, 3), t.place,
                              {walk_girls::CoedOnly({2, 0, 0, 1, 2, 3, 1})});
    case 15: {
      int block = Rand_Range(1, 5);
      // Block 6 is never drawn directly; it takes the place of block 5 for a girl whose category
      // is above 5. The other blocks are the same for all.
      if (block == 5 && walk_girls::Category(t) > 5) block = 6;
      return walk_girls::Play(t, "season_new_year", block, t.place, {});
    }
    case 18: {
      const int block = Rand_Range(1, 9);
      const bool third_year = walk_girls::Grade(t) == 2;
      // A third-year girl can only play blocks 1, 3, 5 and 9. Any other draw ends the step without
      // a scene instead of drawing again.
      if (third_year && (block == 2 || block == 4 || block == 6 || block == 7 || block == 8)) return 0;
      if (block == 1) {
        // Block 1 also casts a manager, so a mixed school must have a female one.
        if (walk_girls::Coed(t) && !walk_girls::FemaleManager(t)) return 0;
        return walk_girls::Play(t, "season_valentine", 1, t.place,
                                {walk_girls::CoedOnly({1, 0, 0, 1, 2, 3, 1}), walk_girls::Both({0, 1, 0, 1, 2, 3, 0}),
                                 walk_girls::Both({0, 0, 1, 2, 2, 3, 0})});
      }
      return walk_girls::Play(t, "season_valentine", block, t.place,
                              {walk_girls::CoedOnly({1, 0, 0, 1, 2, 3, 1}), walk_girls::Both({0, 0, 1, 2, 2, 3, 0})});
    }
    case 19: {
      // Nobody can graduate in a new school's first year, and the scene is not for a girl who is
      // in her third year herself.
      if ((d.year == 0 && d.founding == 1) || walk_girls::Grade(t) == 2) return 0;
      const int block = Rand_Range(1, 4);
      // The year is drawn as 0 or 1, so the boy is a first- or second-year student, not one of
      // those leaving.
      return walk_girls::Play(t, "season_graduation", block, t.place,
                              {walk_girls::Both({1, 0, 0, 0, 2, Rand_Range(0, 1), 1})});
    }
    default:
      return 0;
  }
}

int GirlMatchTalk(WalkTalk& t) {
  // Drawn once and used twice: its first line opens the talk about a result, or, without a result,
  // the whole block is played under the same number.
  const int opening = Rand_Range(0, 1) + 1;
  const ConvBlock* open = Walk_FindBlock(walk_girls::kGirls, "match_open", "b", opening);
  const ConvLine* first = open && open->count > 0 ? &open->lines[0] : nullptr;
  const int result = t.match_setup ? t.match_setup[WALK_SETUP_RESULT] : -1;
  switch (result) {
    case WALK_MATCH_WON:
      return walk_girls::Play(t, "match_won", Rand_Range(1, 5), t.place, {}, first);
    case WALK_MATCH_LOST:
      return walk_girls::Play(t, "match_lost", Rand_Range(1, 4), t.place, {}, first);
    case WALK_MATCH_DRAWN:
      return walk_girls::Play(t, "match_drawn", Rand_Range(1, 4), t.place, {}, first);
    default:
      return walk_girls::Play(t, "match_open", opening, t.place, {});  // the opening line alone
  }
}

int GirlReputation(WalkTalk& t) {
  // Two girls starting at slot 1 fill slots 1 and 2, after the girl being spoken to.
  constexpr WalkCastCall kGirls2{2, 0, 0, 1, 2, 3, 1};
  if (t.day.band == WALK_BAND_LOW) {
    // The category decides which of the eight blocks are open. Category 6 has them all, lower ones
    // skip 5 and 6, and higher ones skip 5 alone. Numbers are moved up after the draw, so a lower
    // category that draws 6 plays block 8.
    const int c = walk_girls::Category(t);
    int block;
    if (c == 6) {
      block = Rand_Range(1, 8);
    } else if (c < 6) {
      block = Rand_Range(1, 6);
      if (block >= 5) block += 2;  // 5 and 6 become 7 and 8
    } else {
      block = Rand_Range(1, 7);
      if (block >= 5) block += 1;  // 5..7 become 6..8
    }
    return walk_girls::Play(t, "reputation_low", block, t.place, {walk_girls::CoedOnly(kGirls2)});
  }
  const bool high = t.day.band == WALK_BAND_HIGH;
  const char* scene = high ? "reputation_high" : "reputation_middle";
  const int block = Rand_Range(1, 8);
  // Block 8 has one boy instead of the two girls.
  if (block == 8) return walk_girls::Play(t, scene, 8, t.place, {walk_girls::Both({1, 0, 0, 0, 2, 3, 1})});
  if (block == 5) {
    // Block 5 adds male players to the girls: two in the high band, one in the middle band.
    return walk_girls::Play(t, scene, 5, t.place,
                            {walk_girls::CoedOnly(kGirls2), walk_girls::Both({0, 0, high ? 2 : 1, 0, 2, 3, 0})});
  }
  return walk_girls::Play(t, scene, block, t.place, {walk_girls::CoedOnly(kGirls2)});
}

int GirlStaffRoom(WalkTalk& t) { return walk_girls::Play(t, "staff_room", 1, WALK_STAFF_ROOM, {}); }

int GirlCafeteria(WalkTalk& t) {
  return walk_girls::Play(t, "cafeteria", Rand_Range(1, 4), WALK_CAFETERIA, {walk_girls::Both({1, 0, 0, 2, 2, 3, 1})});
}

int GirlClassroom(WalkTalk& t) {
  // A set flag takes block 1 out of the draw. Without a director record it counts as not set.
  const bool flag = t.director && Rec_U8(*t.director, walk_girls::kDirectorFlagOffset) != 0;
  const int block = flag ? Rand_Range(2, 5) : Rand_Range(1, 5);
  // These blocks need an ordinary school day. On other days only a draw of 2 or 3 plays; the rest
  // end the step.
  if ((block == 1 || block == 4 || block == 5) && walk_girls::NoClass(t.day)) return 0;
  return walk_girls::Play(t, "classroom", block, WALK_CLASSROOM_1,
                          {walk_girls::Both({1, 0, 0, 0, 2, 3, 1}), walk_girls::CoedOnly({1, 0, 0, 1, 1, 3, 2}),
                           walk_girls::Both({0, 0, 1, 0, 0, 3, 0})});
}

int GirlGym(WalkTalk& t) {
  const int k = Rand_Range(1, 3);
  int block = k == 2 ? 4 : k;  // block 2 is never played
  // Has to come before the lesson test: a girl below category 6 gets block 1 whatever was drawn,
  // and so has no gym scene on a day without class.
  if (walk_girls::Category(t) < 6) block = 1;
  if (block == 1 && walk_girls::NoClass(t.day)) return 0;
  return walk_girls::Play(t, "gym", block, WALK_GYM, {walk_girls::CoedOnly({1, 0, 0, 1, 1, 3, 1})});
}

int GirlPool(WalkTalk& t) {
  const int month = t.day.month;
  // No pool scenes in these two months; June and July have their own, and the remaining months
  // share the general ones.
  if (month == walk_girls::kAugust || month == walk_girls::kSeptember) return 0;
  constexpr WalkCastCall kGirl{1, 0, 0, 1, 2, 3, 1};
  if (month == walk_girls::kJune || month == walk_girls::kJuly) {
    const int block = Rand_Range(1, 2);
    if (block == 1) {
      // Only block 1 brings in a manager, so block 2 can be played without this check.
      if (walk_girls::Coed(t) && !walk_girls::FemaleManager(t)) return 0;
      return walk_girls::Play(t, "pool_summer", 1, WALK_POOL,
                              {walk_girls::CoedOnly(kGirl), walk_girls::CoedOnly({0, 1, 0, 1, 2, 3, 0})});
    }
    return walk_girls::Play(t, "pool_summer", 2, WALK_POOL, {walk_girls::CoedOnly(kGirl)});
  }
  return walk_girls::Play(t, "pool", Rand_Range(1, 2), WALK_POOL, {walk_girls::CoedOnly(kGirl)});
}

int GirlChat(WalkTalk& t) {
  const WalkDay& d = t.day;
  int k = Rand_Range(1, 5);
  // The order of these two lines matters. On a fixed calendar day without lessons a 2 first
  // becomes 3 and then 1, while on an ordinary day without lessons it stays 3. Blocks 1, 4 and 5
  // fit any day, so the chat always has a block to play.
  if (k == 2 && d.no_lessons()) k = 3;
  if ((k == 2 || k == 3) && d.row >= 0) k = 1;
  return walk_girls::Play(t, "chat", k, t.place,
                          {walk_girls::CoedOnly({1, 0, 0, 1, 2, 3, 1}), walk_girls::Both({1, 0, 0, 2, 2, 3, 2})});
}
