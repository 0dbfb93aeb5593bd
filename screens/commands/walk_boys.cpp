/*
 * Chooses and plays the talks with students met on the walk. Walk_TalkStudent is the way in: a
 * girl goes to the girls' talks, a boy who can be recruited to Walk_RecruitTalk, and any other boy
 * to Walk_RunSteps with the scene table kWalkBoyScenes. A scene function draws a block at random,
 * picks a cast and plays it, or returns 0 when the day or place gives it nothing to play. A
 * recruiting talk ends in a choice; the screen answers it later through Walk_AskToJoin or
 * Walk_RecruitDeclined on the same WalkTalk.
 */
#include "screens/commands/walk_boys.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/conv.h"
#include "screens/commands/lines/boys.tsv.h"
#include "screens/commands/lines/recruit.tsv.h"
#include "screens/commands/walk_girls.h"

namespace walk_boys {
namespace {

const WalkLineSet kBoys{convlines::kBoysIndex, static_cast<int>(std::size(convlines::kBoysIndex))};
const WalkLineSet kRecruit{convlines::kRecruitIndex, static_cast<int>(std::size(convlines::kRecruitIndex))};

// Cast calls of the set.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 1};       // a male student
constexpr WalkCastCall kBoys2{2, 0, 0, 0, 2, 3, 1};     // two male students
constexpr WalkCastCall kGirl2{1, 0, 0, 1, 2, 3, 2};     // a female student, second slot
// The fourth number is the sex asked for: 0 in kBoy, 1 in kGirl2, and 2 here for either.
constexpr WalkCastCall kAnyStudent{1, 0, 0, 2, 2, 3, 1};
constexpr WalkCastCall kAnyPlayer{0, 0, 1, 2, 2, 3, 0};
constexpr WalkCastCall kPlayer{0, 0, 1, 0, 2, 3, 0};

// Months count from 0, so April is 3 and September 8.
constexpr int kJune = 5, kJuly = 6, kAugust = 7, kSeptember = 8, kApril = 3;

// Grades run from 0. Without a partner the result is 3, the number the fixed casts above carry in
// the grade's place.
int PartnerGrade(const WalkTalk& t) { return t.person ? static_cast<int>(Player_Year(*t.person)) : 3; }
// Without a partner this gives 0, which fails both tests made on it, category 4 and above 5.
int PartnerCategory(const WalkTalk& t) { return t.person ? t.person->category : 0; }
bool Coed(const WalkTalk& t) { return !t.day.boys_only; }

// Plays a block from the boys' scenes. bg is a place number used as the background, and before,
// when given, is a line put ahead of the block.
int Play(WalkTalk& t, const char* scene, int block, int bg, std::initializer_list<WalkCastCall> casts,
         const ConvLine* before = nullptr) {
  return Walk_PlayBlock(t, kBoys, scene, "b", block, bg, casts, before);
}

// The dispatchers of the step table.
int StepS(void* talk, int place) {
  // Walk_TalkStudent hands its WalkTalk to Walk_RunSteps as an untyped pointer, so each dispatcher
  // casts back to exactly that type.
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_CAFETERIA:
      return BoyCafeteriaEvent(t);
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return BoyClassroomExam(t);
    case WALK_GYM:
      return BoyGymEvent(t);
    case WALK_POOL:
      return BoyPoolEvent(t);
    case WALK_GROUND:
      return BoyGroundEvent(t);
    case WALK_INFIRMARY:
      return BoyInfirmaryEvent(t);
    default:
      return 0;
  }
}
int StepG(void* talk, int) { return BoySeason(*static_cast<WalkTalk*>(talk)); }
int StepM(void* talk) { return BoyMatchTalk(*static_cast<WalkTalk*>(talk)); }
int StepR(void* talk) { return BoyReputation(*static_cast<WalkTalk*>(talk)); }
// The everyday scenes of a place. The ground has none and gives 0, while the staff room, which
// StepS does not know, has one.
int StepO(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_STAFF_ROOM:
      return BoyStaffRoom(t);
    case WALK_CAFETERIA:
      return BoyCafeteria(t);
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return BoyClassroom(t);
    case WALK_GYM:
      return BoyGym(t);
    case WALK_POOL:
      return BoyPool(t);
    case WALK_INFIRMARY:
      return BoyInfirmary(t);
    default:
      return 0;
  }
}
int StepF(void* talk) { return BoyChat(*static_cast<WalkTalk*>(talk)); }

// The choice line of the recruiting talk, spoken by the director.
const ConvLine& ChoiceLine() {
  // Built at the first call and kept, so the reference given to the player stays valid after the
  // call. choices must match the number of ■ entries in kWalkRecruitChoice.
  static ConvLine line = [] {
    ConvLine l{};
    std::snprintf(l.text, sizeof l.text, "%s", Sj(kWalkRecruitChoice));
    l.left = 7;  // the director
    l.right = 23;  // the student met
    l.left_face = 0xFF;
    l.right_face = 0xFF;
    l.speaker = 0;
    l.choices = 2;
    l.background = 0xFF;
    return l;
  }();
  return line;
}

// Null when the block is missing or empty; the answer then plays without an invitation before it.
const ConvLine* InvitationLine() {
  const ConvBlock* b = Walk_FindBlock(kRecruit, "invite", "b", 1);
  return b && b->count > 0 ? &b->lines[0] : nullptr;
}

// Puts the director's invitation ahead of the student's answer, so the three answers that use it
// need not carry the line themselves.
int PlayAnswer(WalkTalk& t, const char* scene, int block) {
  return Walk_PlayBlock(t, kRecruit, scene, "b", block, t.place, {}, InvitationLine());
}

}  // namespace
}  // namespace walk_boys

const char* const kWalkRecruitChoice = "■勧誘する\n■勧誘しない";

// The order is fixed by WalkSceneSet: swapping two entries of the same signature, such as StepS
// and StepO, would still compile.
const WalkSceneSet kWalkBoyScenes{&walk_boys::StepS, &walk_boys::StepG, &walk_boys::StepM,
                                  &walk_boys::StepR, &walk_boys::StepO, &walk_boys::StepF};

int BoyCafeteriaEvent(WalkTalk& t) {
  // Row 9 is the day that also brings the sports scenes of the gym and the ground. The extra boy
  // is taken from the partner's own grade.
  if (t.day.row != 9) return 0;
  return walk_boys::Play(t, "cafeteria_event", Rand_Range(1, 4), WALK_CAFETERIA,
                         {{1, 0, 0, 0, 2, walk_boys::PartnerGrade(t), 1}});
}

int BoyClassroomExam(WalkTalk& t) {
  if (t.day.marks[0] != 4) return 0;
  // The classroom stands for the grade, so place 3 casts from grade 1, whoever the partner is. The
  // background is that of the first classroom in each case.
  const int g = t.place - 2;
  // Block 1 has a girl in it, so a boys' school draws from 2 on. Scenes below leave out their
  // mixed blocks in the same way, and new blocks must keep these ranges right.
  const int block = walk_boys::Coed(t) ? Rand_Range(1, 8) : Rand_Range(2, 8);
  if (block == 1)
    return walk_boys::Play(t, "classroom_exam", 1, WALK_CLASSROOM_1, {{1, 0, 0, 0, 2, g, 1}, {1, 0, 0, 1, 2, g, 2}});
  return walk_boys::Play(t, "classroom_exam", block, WALK_CLASSROOM_1, {{2, 0, 0, 0, 2, g, 1}});
}

int BoyGymEvent(WalkTalk& t) {
  switch (t.day.row) {
    case 3:
      return walk_boys::Play(t, "gym_event_balls", Rand_Range(1, 4), WALK_GYM, {walk_boys::kBoy});
    case 9:
      // The sports scenes need fine weather; in the other two cases the weather does not matter.
      if (!t.day.fine()) return 0;
      if (walk_boys::Coed(t))
        return walk_boys::Play(t, "gym_event_sports", Rand_Range(1, 3), WALK_GYM, {walk_boys::kBoy, walk_boys::kGirl2});
      return walk_boys::Play(t, "gym_event_sports", Rand_Range(2, 3), WALK_GYM, {walk_boys::kBoy});
    case 10:
      return walk_boys::Play(t, "gym_event_culture", walk_boys::Coed(t) ? Rand_Range(1, 6) : Rand_Range(2, 6), WALK_GYM,
                             {walk_boys::kBoys2});
    default:
      return 0;
  }
}

int BoyPoolEvent(WalkTalk& t) {
  if (t.day.row != 24) return 0;
  // Here the block kept from a boys' school is the last one, 6, so the upper end of the draw
  // changes instead of the lower.
  return walk_boys::Play(t, "pool_event", walk_boys::Coed(t) ? Rand_Range(1, 6) : Rand_Range(1, 5), WALK_POOL,
                         {walk_boys::kBoy});
}

int BoyGroundEvent(WalkTalk& t) {
  // The weather test comes first and covers both rows, so without fine weather the ground has no
  // event scene.
  if (!t.day.fine()) return 0;
  if (t.day.row == 3) return walk_boys::Play(t, "ground_event_balls", Rand_Range(1, 4), WALK_GROUND, {walk_boys::kBoy});
  if (t.day.row == 9)
    return walk_boys::Play(t, "ground_event_sports", Rand_Range(1, 4), WALK_GROUND, {walk_boys::kBoy});
  return 0;
}

int BoyInfirmaryEvent(WalkTalk& t) {
  if (t.day.row != 9 || !t.day.fine()) return 0;
  return walk_boys::Play(t, "infirmary_event", Rand_Range(1, 2), WALK_INFIRMARY, {});
}

int BoySeason(WalkTalk& t) {
  const WalkDay& d = t.day;
  // Most cases return at once. A row without a case, or row 19 when its test fails, goes on to the
  // national tournament scene at the end.
  switch (d.row) {
    case 8:
    case 16:
      return walk_boys::Play(t, "season_vacation_end", Rand_Range(1, 7), t.place,
                             {walk_boys::kAnyStudent, walk_boys::kAnyPlayer});
    case 10: {
      const int block = d.boys_only ? 1 : Rand_Range(1, 4);
      if (block == 4) {
        // Block 4 casts a manager. If the school has none that fits, the step gives up with 0 and
        // does not draw again.
        if (!t.school || !t.managers || Conv_HasManagers(t.school, t.managers, 2, 0, 1) == 0) return 0;
        return walk_boys::Play(t, "season_culture", 4, t.place,
                               {{0, 1, 0, 1, 2, 3, 0}, walk_boys::kBoy, walk_boys::kAnyPlayer});
      }
      return walk_boys::Play(t, "season_culture", block, t.place, {walk_boys::kBoy, walk_boys::kAnyPlayer});
    }
    case 12:
      if (walk_boys::Coed(t))
        return walk_boys::Play(t, "season_christmas", Rand_Range(1, 7), t.place, {walk_boys::kBoy, walk_boys::kGirl2});
      return walk_boys::Play(t, "season_christmas", Rand_Range(2, 7), t.place, {walk_boys::kBoy});
    case 15: {
      int block = Rand_Range(1, 3);
      // Block 3 is exchanged for 4 when the partner's category is 6 or higher. Block 4 is not
      // drawn directly, as the draw ends at 3.
      if (block == 3 && walk_boys::PartnerCategory(t) > 5) block = 4;
      return walk_boys::Play(t, "season_new_year", block, t.place, {});
    }
    case 18:
      if (d.boys_only) return walk_boys::Play(t, "season_valentine", Rand_Range(1, 4), t.place, {walk_boys::kBoy});
      // The girl takes the first cast slot and the boy the second, the reverse of the other mixed
      // scenes, so blocks 5 to 11 count on that order.
      return walk_boys::Play(t, "season_valentine", Rand_Range(5, 11), t.place,
                             {{1, 0, 0, 1, 2, 3, 1}, {1, 0, 0, 0, 2, 3, 2}});
    case 19:
      // Skipped in year 0 when founding is 1, and for a partner of grade 2, the third-year
      // students.
      if (!(d.year == 0 && d.founding == 1) && walk_boys::PartnerGrade(t) != 2) {
        return walk_boys::Play(t, "season_graduation", Rand_Range(1, 3), t.place, {});
      }
      break;
    default:
      break;
  }
  if (!d.national_ahead()) return 0;
  return walk_boys::Play(t, "season_national", Rand_Range(1, 2), t.place, {walk_boys::kPlayer});
}

int BoyMatchTalk(WalkTalk& t) {
  // Draws opening block 1 or 2. Its first line is put before a block about the last result; when
  // there is no setup or no known result, the opening block is played by itself.
  const int opening = Rand_Range(0, 1) + 1;
  const ConvBlock* open = Walk_FindBlock(walk_boys::kBoys, "match_open", "b", opening);
  const ConvLine* first = open && open->count > 0 ? &open->lines[0] : nullptr;
  const int result = t.match_setup ? t.match_setup[WALK_SETUP_RESULT] : -1;
  switch (result) {
    case WALK_MATCH_WON:
      return walk_boys::Play(t, "match_won", Rand_Range(1, 6), t.place, {}, first);
    case WALK_MATCH_LOST:
      return walk_boys::Play(t, "match_lost", Rand_Range(1, 6), t.place, {}, first);
    case WALK_MATCH_DRAWN:
      return walk_boys::Play(t, "match_drawn", Rand_Range(1, 5), t.place, {}, first);
    default:
      return walk_boys::Play(t, "match_open", opening, t.place, {});  // the opening line alone
  }
}

// The band picks the scene set. The middle band casts two boys where the others cast one, and the
// low band has nine blocks, not eight.
int BoyReputation(WalkTalk& t) {
  switch (t.day.band) {
    case WALK_BAND_HIGH:
      return walk_boys::Play(t, "reputation_high", Rand_Range(1, 8), t.place, {walk_boys::kBoy});
    case WALK_BAND_MIDDLE:
      return walk_boys::Play(t, "reputation_middle", Rand_Range(1, 8), t.place, {walk_boys::kBoys2});
    default:
      return walk_boys::Play(t, "reputation_low", Rand_Range(1, 9), t.place, {walk_boys::kBoy});
  }
}

int BoyStaffRoom(WalkTalk& t) { return walk_boys::Play(t, "staff_room", Rand_Range(1, 3), WALK_STAFF_ROOM, {}); }

int BoyCafeteria(WalkTalk& t) {
  return walk_boys::Play(t, "cafeteria", Rand_Range(1, 4), WALK_CAFETERIA, {walk_boys::kAnyStudent});
}

// Blocks 2 and 3 need an ordinary day with lessons, and block 1 is refused in the first classroom
// in April. A refused draw returns 0 and is not repeated, so on a day off two draws in six play
// nothing here.
int BoyClassroom(WalkTalk& t) {
  const int block = Rand_Range(1, 6);
  if ((block == 2 || block == 3) && (t.day.no_lessons() || t.day.row >= 0)) return 0;
  if (block == 1 && t.place == WALK_CLASSROOM_1 && t.day.month == walk_boys::kApril) return 0;
  return walk_boys::Play(t, "classroom", block, WALK_CLASSROOM_1, {walk_boys::kBoy, walk_boys::kPlayer});
}

int BoyGym(WalkTalk& t) {
  const int k = Rand_Range(1, 3);
  if (k == 1 && (t.day.no_lessons() || t.day.row >= 0)) return 0;
  // The draws 1, 2 and 3 play blocks 1, 2 and 4; block 3 is not reached from here.
  return walk_boys::Play(t, "gym", k == 3 ? 4 : k, WALK_GYM, {walk_boys::kBoy});
}

// No pool scene in August and September. In June and July half the draws play the one early block
// and the other half return 0; the remaining months use the general set.
int BoyPool(WalkTalk& t) {
  const int month = t.day.month;
  if (month == walk_boys::kAugust || month == walk_boys::kSeptember) return 0;
  if (month == walk_boys::kJune || month == walk_boys::kJuly) {
    if (Rand_Range(1, 2) == 1) return 0;
    return walk_boys::Play(t, "pool_early", 1, WALK_POOL, {walk_boys::kBoy});
  }
  if (walk_boys::Coed(t))
    return walk_boys::Play(t, "pool", Rand_Range(1, 3), WALK_POOL, {walk_boys::kBoy, walk_boys::kGirl2});
  return walk_boys::Play(t, "pool", Rand_Range(1, 2), WALK_POOL, {walk_boys::kBoy});
}

int BoyInfirmary(WalkTalk& t) {
  return walk_boys::Play(t, "infirmary", Rand_Range(1, 3), WALK_INFIRMARY, {walk_boys::kBoys2});
}

int BoyChat(WalkTalk& t) {
  const WalkDay& d = t.day;
  int k = Rand_Range(1, 10);
  // Block 3 talks of a day off and block 4 of an event day: they stand in
  // for block 2 on those days only, so a draw of them on an ordinary day
  // plays block 2 (and becomes 3 or 4 again below when the day is one).
  if (k == 3 || k == 4) k = 2;
  // The order of these two lines matters: an event day without lessons goes from 2 to 3 to 4, so
  // the event wins over the day off.
  if (k == 2 && d.no_lessons()) k = 3;
  if ((k == 2 || k == 3) && d.row >= 0) k = 4;
  // Blocks 6, 7, 8 and 10 are kept from a boys' school and become block 1, which makes that block
  // likelier there.
  if (d.boys_only && (k == 6 || k == 7 || k == 8 || k == 10)) k = 1;
  // Draw 10 is split further by the calendar. The weekday is tested before the month, so weekday 0
  // in May gives 12, not 13; from October to March on other weekdays it stays 10.
  if (!d.boys_only && k == 10) {
    if (d.weekday == 6) {
      k = 11;
    } else if (d.weekday == 0) {
      k = 12;
    } else if (d.month >= walk_boys::kApril && d.month <= walk_boys::kSeptember) {
      k = 13;
    }
  }
  switch (k) {
    case 11:
    case 12:
      return walk_boys::Play(t, "chat", k, t.place, {});
    case 13:
      return walk_boys::Play(t, "chat", k, t.place, {walk_boys::kBoy});
    case 10:
      return walk_boys::Play(t, "chat", k, t.place, {{1, 0, 0, 1, 2, 3, 1}});
    default:
      return walk_boys::Play(t, "chat", k, t.place, {walk_boys::kBoys2});
  }
}

// Returns -1 for a talk without a choice, else the value of Walk_RecruitTalk. The sex is tested
// first, so a girl does not reach the recruiting test.
int Walk_TalkStudent(WalkTalk& t, int c) {
  if (t.person && t.person->sex != 0) {
    Walk_TalkGirl(t);
    return -1;
  }
  if (t.person && t.school && Walk_CanRecruit(*t.person, *t.school, c, t.day)) return Walk_RecruitTalk(t);
  Walk_RunSteps(WALK_KIND_BOY, t.place, kWalkBoyScenes, &t, t.match_setup, t.day);
  return -1;
}

int Walk_RecruitTalk(WalkTalk& t) {
  // A school of high reputation brings a classmate into the talk.
  const bool high = t.day.band == WALK_BAND_HIGH;
  // Adds the director's choice after the block, which is why the same helper serves every
  // reputation band.
  auto play = [&t, high](const char* scene, int block) {
    if (high) {
      Walk_PlayBlock(t, walk_boys::kRecruit, scene, "b", block, t.place, {walk_boys::kBoy}, nullptr,
                     &walk_boys::ChoiceLine());
    } else {
      Walk_PlayBlock(t, walk_boys::kRecruit, scene, "b", block, t.place, {}, nullptr, &walk_boys::ChoiceLine());
    }
  };
  // Walk_AskToJoin leaves 1 here when he wanted to think it over. Meeting him again plays these
  // scenes, and 4 makes a refusal by the director play declined block 5.
  if (t.person && t.person->recruit_answer == 1) {
    play("talk_prospect", Rand_Range(1, 8));
    return 4;
  }
  // Each table maps the block played to the value returned, which Walk_RecruitDeclined turns into
  // a reply block by adding 1. High block 1 gives 7 and so reply 8; the first three middle blocks
  // share reply 1. An added block needs an entry here.
  static const int kHigh[5] = {7, 8, 1, 1, 4};
  static const int kMiddle[5] = {0, 0, 0, 5, 6};
  static const int kLow[6] = {0, 1, 2, 0, 3, 4};
  switch (t.day.band) {
    case WALK_BAND_HIGH: {
      const int b = Rand_Range(1, 5);
      play("talk_high", b);
      return kHigh[b - 1];
    }
    case WALK_BAND_MIDDLE: {
      const int b = Rand_Range(1, 5);
      play("talk_middle", b);
      return kMiddle[b - 1];
    }
    default: {
      // Block 6 is kept for category 4, which is why kLow has six entries where the others have
      // five.
      const int b = walk_boys::PartnerCategory(t) == 4 ? Rand_Range(1, 6) : Rand_Range(1, 5);
      play("talk_low", b);
      return kLow[b - 1];
    }
  }
}

int Walk_RecruitRefused(WalkTalk& t) {
  // Someone who has already given an answer other than 0 is heard thinking it over again, even
  // though the outcome is a refusal.
  if (t.person && t.person->recruit_answer != 0) return walk_boys::PlayAnswer(t, "think", Rand_Range(1, 7));
  return walk_boys::PlayAnswer(t, "refuse", Rand_Range(1, 9));
}

int Walk_RecruitThinking(WalkTalk& t) { return walk_boys::PlayAnswer(t, "think", Rand_Range(1, 7)); }

int Walk_RecruitJoined(WalkTalk& t) { return walk_boys::PlayAnswer(t, "joined", Rand_Range(1, 9)); }

int Walk_RecruitDeclined(WalkTalk& t, int value) {
  // Values 0 to 8 play blocks 1 to 9, so 4 plays 5; anything outside falls back to block 1.
  const int block = value >= 0 && value <= 8 ? value + 1 : 1;
  return Walk_PlayBlock(t, walk_boys::kRecruit, "declined", "b", block, t.place, {});
}

// Decides the answer, plays it and returns it; the screen keeps it and carries out a join when the
// talk has ended. Without a director or a school the answer is a refusal.
int Walk_AskToJoin(WalkTalk& t) {
  const int answer = t.director && t.school ? Walk_RecruitAnswer(*t.director, *t.school) : WALK_REFUSES;
  switch (answer) {
    case WALK_THINKS:
      Walk_RecruitThinking(t);
      // The mark is written to the person's record, not to the talk, so that a later
      // Walk_RecruitTalk finds it.
      if (t.person) t.person->recruit_answer = 1;
      break;
    case WALK_JOINS:
      Walk_RecruitJoined(t);
      break;
    default:
      Walk_RecruitRefused(t);
      break;
  }
  return answer;
}
