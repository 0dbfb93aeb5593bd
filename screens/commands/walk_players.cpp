/*
 * Chooses and plays the conversation when the walk meets one of the club's players.
 * Walk_TalkPlayer passes the talk and its step table to Walk_RunSteps, whose steps forward it to
 * the scene functions: events by place, season scenes, everyday scenes by place, and a general
 * chat. A scene looks at the day, the player's record and whether the school is coed, settles on a
 * block and a cast, and ends in Play. A result of 0 means that no scene ran, either because a
 * condition failed or because the block drawn could not be used. Records are read but not written
 * here.
 */
#include "screens/commands/walk_players.h"

#include <iterator>

#include "data/layout.h"
#include "media/random.h"
#include "screens/commands/conv.h"
#include "screens/commands/lines/players.tsv.h"
#include "season/calendar/calendar.h"

namespace walk_players {
namespace {

const WalkLineSet kPlayers{convlines::kPlayersIndex, static_cast<int>(std::size(convlines::kPlayersIndex))};

// Months count from 0: April is 3 and September is 8.
constexpr int kApril = 3, kJune = 5, kJuly = 6, kSeptember = 8;
constexpr int kHeatMark = 12;  // the seven days from the second Sunday of August
constexpr std::size_t kRankOffset = 118;   // PlayerRecord +118
constexpr std::size_t kRivalOffset = 1120;  // PlayerRecord +1120: 1 = named by a rival
constexpr std::size_t kDirectorFlagOffset = 22;  // DirectorRecord +22

// The player met's grade index (pg), 0 without a record.
int Grade(const WalkTalk& t) { return t.person ? static_cast<int>(Player_Year(*t.person)) : 0; }
// A talk without a player record gives rank 0 here and false in Rival, so the scenes need no null
// test of their own.
int Rank(const WalkTalk& t) { return t.person ? Rec_U8(*t.person, kRankOffset) : 0; }
bool Rival(const WalkTalk& t) { return t.person && Rec_U8(*t.person, kRivalOffset) == 1; }
bool Coed(const WalkTalk& t) { return !t.day.boys_only; }
// Guards the blocks that cast a female manager. It is false when the school or manager records are
// absent.
bool FemaleManager(const WalkTalk& t) {
  return t.school && t.managers && Conv_HasManagers(t.school, t.managers, 2, 0, 1) != 0;
}

// Fixes the line set for all scenes here. A block number drawn below must exist under the scene's
// name in that table.
int Play(WalkTalk& t, const char* scene, int block, int bg, std::initializer_list<WalkCastCall> casts) {
  return Walk_PlayBlock(t, kPlayers, scene, "b", block, bg, casts);
}

// The pointer must be the WalkTalk that Walk_TalkPlayer passed on. The staff room has no event
// scene and gives 0 here; its everyday scene is reached through StepO.
int StepS(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_CAFETERIA:
      return PlayerCafeteriaEvent(t);
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return PlayerClassroomExam(t);
    case WALK_GYM:
      return PlayerGymEvent(t);
    case WALK_POOL:
      return PlayerPoolEvent(t);
    case WALK_CLUB_ROOM:
      return PlayerClubRoomEvent(t);
    case WALK_GROUND:
      return PlayerGroundEvent(t);
    case WALK_INFIRMARY:
      return PlayerInfirmaryEvent(t);
    default:
      return 0;
  }
}
int StepG(void* talk, int) { return PlayerSeason(*static_cast<WalkTalk*>(talk)); }
// Unlike StepS this covers the staff room but not the gym, so at the gym a player has an event
// scene and no everyday one.
int StepO(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_STAFF_ROOM:
      return PlayerStaffRoom(t);
    case WALK_CAFETERIA:
      return PlayerCafeteria(t);
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return PlayerClassroom(t);
    case WALK_POOL:
      return PlayerPool(t);
    case WALK_CLUB_ROOM:
      return PlayerClubRoom(t);
    case WALK_GROUND:
      return PlayerGround(t);
    case WALK_INFIRMARY:
      return PlayerInfirmary(t);
    default:
      return 0;
  }
}
int StepF(void* talk) { return PlayerChat(*static_cast<WalkTalk*>(talk)); }

// A day of the summer national or the spring invitational from tomorrow to
// seven days on (today's own mark does not count).
bool NationalFromTomorrow(const WalkDay& d) {
  // Index 0 is today, so the scan starts at 1 and needs marks up to index 7.
  for (int k = 1; k < 8; ++k) {
    if (d.marks[k] == MARK_SUMMER_NATIONAL || d.marks[k] == MARK_SPRING_INVITATIONAL) return true;
  }
  return false;
}

}  // namespace
}  // namespace walk_players

// The slots run S, G, M, R, O, F. The two nulls are M and R, as players have no match or
// reputation scene.
const WalkSceneSet kWalkPlayerScenes{&walk_players::StepS, &walk_players::StepG, nullptr, nullptr,
                                     &walk_players::StepO, &walk_players::StepF};

void Walk_TalkPlayer(WalkTalk& t) { Walk_RunSteps(WALK_KIND_PLAYER, t.place, kWalkPlayerScenes, &t, t.match_setup, t.day); }

int PlayerCafeteriaEvent(WalkTalk& t) {
  // Row 9 is the sports day, and the scene also needs fine weather.
  if (t.day.row != 9 || !t.day.fine()) return 0;
  return walk_players::Play(t, "cafeteria_event", Rand_Range(1, 5), WALK_CAFETERIA,
                            {{1, 0, 0, 2, 2, walk_players::Grade(t), 0}});
}

int PlayerClassroomExam(WalkTalk& t) {
  if (t.day.marks[0] != MARK_EXAMS) return 0;
  const int pg = walk_players::Grade(t);
  // Block 6 casts a girl and is therefore drawn only at a coed school; the others take two
  // students of either sex. Both casts use the player's own grade.
  const int block = walk_players::Coed(t) ? Rand_Range(1, 6) : Rand_Range(1, 5);
  if (block == 6) return walk_players::Play(t, "classroom_exam", 6, WALK_CLASSROOM_1, {{1, 0, 0, 1, 2, pg, 0}});
  return walk_players::Play(t, "classroom_exam", block, WALK_CLASSROOM_1, {{2, 0, 0, 2, 2, pg, 0}});
}

int PlayerGymEvent(WalkTalk& t) {
  const int pg = walk_players::Grade(t);
  switch (t.day.row) {
    case 3:
      // Block 5 is open only to a rank value below 5: rank 4 draws from 1 to 5, rank 5 from 1 to
      // 4.
      return walk_players::Play(t, "gym_event_balls", walk_players::Rank(t) < 5 ? Rand_Range(1, 5) : Rand_Range(1, 4),
                                WALK_GYM, {{1, 0, 0, 0, 2, pg, 0}});
    case 10: {
      // Blocks 4 and 5 are for coed schools, and block 5 asks for a girl.
      const int block = walk_players::Coed(t) ? Rand_Range(1, 5) : Rand_Range(1, 3);
      if (block == 5) return walk_players::Play(t, "gym_event_culture", 5, WALK_GYM, {{1, 0, 0, 1, 2, pg, 0}});
      return walk_players::Play(t, "gym_event_culture", block, WALK_GYM, {{1, 0, 0, 2, 2, pg, 0}});
    }
    default:
      return 0;
  }
}

int PlayerPoolEvent(WalkTalk& t) {
  if (t.day.row != 24) return 0;
  return walk_players::Play(t, "pool_event", Rand_Range(1, 5), WALK_POOL, {{1, 0, 0, 2, 2, walk_players::Grade(t), 0}});
}

int PlayerClubRoomEvent(WalkTalk& t) {
  if (t.day.row == 1) return walk_players::Play(t, "club_room_evaluation", Rand_Range(1, 4), WALK_CLUB_ROOM, {});
  if (t.day.row == 18) return walk_players::Play(t, "club_room_chocolate", 1, WALK_CLUB_ROOM, {});
  return 0;
}

int PlayerGroundEvent(WalkTalk& t) {
  const WalkDay& d = t.day;
  const int pg = walk_players::Grade(t);
  // Cases that break, because of weather, date or a boys-only school, go on to the heat check
  // below. A case that returns never reaches it.
  switch (d.row) {
    case 0:
      return walk_players::Play(t, "ground_entrance", 1, WALK_GROUND, {{0, 0, 1, 2, 2, 3, 1}});
    case 3:
      if (d.fine())
        return walk_players::Play(t, "ground_balls", Rand_Range(1, 5), WALK_GROUND, {{1, 0, 0, 0, 2, pg, 0}});
      break;
    case 9:
      if (d.fine())
        return walk_players::Play(t, "ground_sports", Rand_Range(1, 6), WALK_GROUND, {{1, 0, 0, 0, 2, pg, 0}});
      break;
    case 12:
      return walk_players::Play(t, "ground_christmas", 1, WALK_GROUND, {{0, 0, 1, 2, 2, pg, 1}});
    case 15:
      // The new year scene at the ground is limited to day codes 1 to 5, a narrower span than the
      // row itself.
      if (d.today_code >= 1 && d.today_code <= 5) return walk_players::Play(t, "ground_new_year", 1, WALK_GROUND, {});
      break;
    case 18:
      if (walk_players::Coed(t))
        return walk_players::Play(t, "ground_valentine", 1, WALK_GROUND,
                                  {{1, 0, 0, 1, 2, 3, 0}, {0, 0, 1, 2, 2, 3, 1}});
      break;
    default:
      break;
  }
  // Only today's mark counts here, not the days ahead.
  if (d.marks[0] != walk_players::kHeatMark) return 0;
  return walk_players::Play(t, "ground_heat", 1, WALK_GROUND, {});
}

int PlayerInfirmaryEvent(WalkTalk& t) {
  if (t.day.row != 9 || !t.day.fine()) return 0;
  return walk_players::Play(t, "infirmary_event", Rand_Range(1, 2), WALK_INFIRMARY, {});
}

// The row picks the season scene. Rows without a case leave the switch and may still get the scene
// about a coming national tournament, while a case that refuses its block returns 0 at once. The
// background is the place of the talk.
int PlayerSeason(WalkTalk& t) {
  const WalkDay& d = t.day;
  const int pg = walk_players::Grade(t);
  switch (d.row) {
    case 0:
      return walk_players::Play(t, "season_entrance", Rand_Range(1, 4), t.place, {{1, 0, 0, 0, 2, pg, 0}});
    case 8:
    case 16:
      return walk_players::Play(t, "season_vacation_end", Rand_Range(1, 8), t.place, {{1, 0, 0, 2, 2, 3, 0}});
    case 10: {
      // A boys-only school has just blocks 1 and 2, with a team mate or a male student.
      if (d.boys_only) {
        const int block = Rand_Range(1, 2);
        if (block == 1) return walk_players::Play(t, "season_culture", 1, t.place, {{0, 0, 1, 0, 2, 3, 1}});
        return walk_players::Play(t, "season_culture", 2, t.place, {{1, 0, 0, 0, 2, 3, 0}});
      }
      // Seven draws are spread over blocks 1 to 8 with a gap at 4: a draw of 3 stays 3, 4 becomes
      // 5 and 7 becomes 8.
      int block = Rand_Range(1, 7);
      if (block >= 4) ++block;  // block 4 is never drawn
      switch (block) {
        case 1:
          return walk_players::Play(t, "season_culture", 1, t.place, {{0, 0, 1, 0, 2, 3, 1}});
        case 6:
          // Block 6 needs a female manager for its cast. Without one the scene is given up, not
          // drawn again.
          if (!walk_players::FemaleManager(t)) return 0;
          return walk_players::Play(t, "season_culture", 6, t.place, {{0, 1, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 2, 3, 1}});
        case 8:
          return walk_players::Play(t, "season_culture", 8, t.place, {{1, 0, 0, 1, 2, pg, 0}});
        default:
          return walk_players::Play(t, "season_culture", block, t.place, {{1, 0, 0, 0, 2, pg, 0}});
      }
    }
    case 12: {
      // Block 6 casts a boy and a girl, so it is left out at a boys-only school.
      const int block = walk_players::Coed(t) ? Rand_Range(1, 6) : Rand_Range(1, 5);
      if (block == 6)
        return walk_players::Play(t, "season_christmas", 6, t.place, {{1, 0, 0, 0, 2, pg, 0}, {1, 0, 0, 1, 2, pg, 1}});
      return walk_players::Play(t, "season_christmas", block, t.place, {{0, 0, 1, 2, 2, pg, 1}});
    }
    case 15:
      return walk_players::Play(t, "season_new_year", Rand_Range(1, 6), t.place, {});
    case 18: {
      // Blocks 1 to 4 are the boys-only set; the coed draw below starts at 5, so the two never
      // overlap.
      if (d.boys_only)
        return walk_players::Play(t, "season_valentine", Rand_Range(1, 4), t.place, {{1, 0, 0, 0, 2, 3, 0}});
      const int block = Rand_Range(5, 11);
      constexpr WalkCastCall kTeamMate{0, 0, 1, 2, 2, 3, 1};
      // Blocks 8, 10 and 11 take a girl as the student, and 5, 6, 7 and 9 a boy.
      const bool girl = block == 8 || block == 10 || block == 11;
      const WalkCastCall student{1, 0, 0, girl ? 1 : 0, 2, 3, 0};
      // The one block here with a manager in its cast, so it is refused when the club has no
      // female manager.
      if (block == 7) {
        if (!walk_players::FemaleManager(t)) return 0;
        return walk_players::Play(t, "season_valentine", 7, t.place, {kTeamMate, {0, 1, 0, 1, 2, 3, 0}, student});
      }
      return walk_players::Play(t, "season_valentine", block, t.place, {kTeamMate, student});
    }
    case 19: {
      // A new club (founding 1) gets no graduation scene in year 0.
      if (d.year == 0 && d.founding == 1) return 0;
      const int block = Rand_Range(1, 4);
      // Only draws 3 and 4 play, so half of the talks in this row have no season scene.
      if (block <= 2) return 0;
      return walk_players::Play(t, "season_graduation", block, t.place, {{0, 0, 1, 0, 2, 3, 1}});
    }
    default:
      break;
  }
  // Reached only on rows without a season scene above, so those scenes take precedence over a
  // coming tournament.
  if (!walk_players::NationalFromTomorrow(d)) return 0;
  return walk_players::Play(t, "season_national", Rand_Range(1, 2), t.place, {{1, 0, 0, 0, 2, 3, 0}});
}

int PlayerStaffRoom(WalkTalk& t) {
  // With the director's flag set, block 1 is left out of the draw. A talk without a director
  // record counts as not flagged.
  const bool flag = t.director && Rec_U8(*t.director, walk_players::kDirectorFlagOffset) != 0;
  return walk_players::Play(t, "staff_room", flag ? Rand_Range(2, 3) : Rand_Range(1, 3), WALK_STAFF_ROOM, {});
}

int PlayerCafeteria(WalkTalk& t) {
  const int block = Rand_Range(1, 10);
  // Block 1 belongs to an ordinary school day: it needs lessons and no calendar row, a negative
  // row meaning none. On other days that one draw in ten plays nothing.
  if (block == 1 && (t.day.no_lessons() || t.day.row >= 0)) return 0;
  return walk_players::Play(t, "cafeteria", block, WALK_CAFETERIA, {{1, 0, 0, 2, 2, 3, 0}, {0, 0, 1, 2, 2, 3, 1}});
}

int PlayerClassroom(WalkTalk& t) {
  const int pg = walk_players::Grade(t);
  // Block 1 casts a girl, so a boys-only school draws from 2.
  const int block = walk_players::Coed(t) ? Rand_Range(1, 4) : Rand_Range(2, 4);
  // As with the cafeteria's first block, block 4 needs a day with lessons and no calendar row, and
  // is dropped otherwise.
  if (block == 4 && (t.day.no_lessons() || t.day.row >= 0)) return 0;
  switch (block) {
    case 1:
      return walk_players::Play(t, "classroom", 1, WALK_CLASSROOM_1, {{1, 0, 0, 1, 2, pg, 0}});
    case 2:
      return walk_players::Play(t, "classroom", 2, WALK_CLASSROOM_1, {{0, 0, 1, 0, 2, pg, 1}});
    default:
      return walk_players::Play(t, "classroom", block, WALK_CLASSROOM_1, {{1, 0, 0, 0, 2, pg, 0}});
  }
}

int PlayerPool(WalkTalk& t) {
  // The pool talk is open from June to September, both included.
  if (t.day.month < walk_players::kJune || t.day.month > walk_players::kSeptember) return 0;
  const int pg = walk_players::Grade(t);
  // A boys-only school has only block 2.
  const int block = walk_players::Coed(t) ? Rand_Range(1, 2) : 2;
  if (block == 1) return walk_players::Play(t, "pool", 1, WALK_POOL, {{1, 0, 0, 2, 2, pg, 0}});
  // Block 2 is not for a player of grade index 0, which is also what a missing record gives. Such
  // a player at a boys-only school therefore never has a pool scene.
  if (pg == 0) return 0;
  return walk_players::Play(t, "pool", 2, WALK_POOL, {{0, 0, 1, 0, 2, pg, 1}});
}

int PlayerClubRoom(WalkTalk& t) {
  const int pg = walk_players::Grade(t);
  const int block = walk_players::Coed(t) ? Rand_Range(1, 6) : Rand_Range(2, 6);
  if (block == 1) {
    // Block 1 is drawn only at a coed school and still needs a female manager; without one nothing
    // plays, though the other blocks would need no manager.
    if (!walk_players::FemaleManager(t)) return 0;
    return walk_players::Play(t, "club_room", 1, WALK_CLUB_ROOM, {{0, 1, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 2, pg, 1}});
  }
  return walk_players::Play(t, "club_room", block, WALK_CLUB_ROOM, {{0, 0, 1, 0, 2, pg, 1}});
}

int PlayerGround(WalkTalk& t) {
  // A new club's first three years keep to the first dream.
  const int block = t.day.year <= 2 && t.day.founding == 1 ? 1 : Rand_Range(1, 2);
  return walk_players::Play(t, "ground", block, WALK_GROUND, {});
}

int PlayerInfirmary(WalkTalk& t) { return walk_players::Play(t, "infirmary", Rand_Range(1, 2), WALK_INFIRMARY, {}); }

int PlayerChat(WalkTalk& t) {
  const WalkDay& d = t.day;
  // The two spans overlap: a rival talk can come from April to July, an outing talk from April to
  // September.
  const bool spring = d.month >= walk_players::kApril && d.month <= walk_players::kJuly;
  const bool season = d.month >= walk_players::kApril && d.month <= walk_players::kSeptember;
  // A player with a rival gets the rival talk in spring. In August and September neither this test
  // nor the next one holds for him, so he falls through to the everyday chat.
  if (spring && walk_players::Rival(t)) {
    if (walk_players::Coed(t))
      return walk_players::Play(t, "chat_rival", Rand_Range(1, 4), t.place,
                                {{1, 0, 0, 2, 2, 3, 0}, {1, 0, 0, 1, 2, 3, 1}});
    // Block 1 is left out at a boys-only school, and so is the call for a girl.
    return walk_players::Play(t, "chat_rival", Rand_Range(2, 4), t.place, {{1, 0, 0, 2, 2, 3, 0}});
  }
  if (season && !walk_players::Rival(t)) {
    // A damaged founding value above 2 still draws the first block.
    int hi = 3 - d.founding;
    // The draw shrinks as founding rises: 0 gives blocks 1 to 3, 1 gives 1 to 2, and 2 gives only
    // block 1. A stored 5 would make -2 and is raised to 1, which keeps the range from turning
    // upside down; the upper limit catches negative values.
    if (hi < 1) hi = 1;
    if (hi > 3) hi = 3;
    return walk_players::Play(t, "chat_outing", Rand_Range(1, hi), t.place, {{0, 0, 1, 2, 2, 3, 1}});
  }
  // The last resort for all other months and cases. It has no condition, so a chat is always
  // attempted; a boys-only school keeps to blocks 4 to 6.
  return walk_players::Play(t, "chat_everyday", walk_players::Coed(t) ? Rand_Range(1, 6) : Rand_Range(4, 6), t.place,
                            {{2, 0, 0, 0, 2, 3, 0}, {0, 0, 1, 0, 2, 3, 1}});
}
