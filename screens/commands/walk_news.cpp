/*
 * Chooses and plays the conversation when the walk meets the newspaper club's member.
 * Walk_TalkNewspaper starts Walk_RunSteps with a table in which all six steps are filled; they
 * forward the talk to scene functions, by place for S and O. The scenes read the day's row, marks,
 * reputation and weather, draw a block and end in Play, and 0 reports that no scene ran. The talk
 * is only read, except that the rival interview sets its fixed player for the length of one scene
 * and then clears it.
 */
#include "screens/commands/walk_news.h"

#include <iterator>

#include "data/layout.h"
#include "data/school.h"
#include "media/random.h"
#include "screens/commands/lines/news.tsv.h"

namespace walk_news {
namespace {

const WalkLineSet kNews{convlines::kNewsIndex, static_cast<int>(std::size(convlines::kNewsIndex))};

// Shared cast calls. The first three numbers count students, managers and players; the fourth is 0
// for male, 1 for female and 2 for either.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 1};
constexpr WalkCastCall kBoys2{2, 0, 0, 0, 2, 3, 1};
constexpr WalkCastCall kGirl{1, 0, 0, 1, 2, 3, 1};
constexpr WalkCastCall kAnyStudent{1, 0, 0, 2, 2, 3, 1};
constexpr WalkCastCall kAnyStudents2{2, 0, 0, 2, 2, 3, 1};
constexpr WalkCastCall kPlayer{0, 0, 1, 0, 2, 3, 0};
constexpr WalkCastCall kAnyPlayer{0, 0, 1, 2, 2, 3, 0};

// Months count from 0, so May is 4 and July is 6.
constexpr int kMay = 4, kJuly = 6;
constexpr std::size_t kRivalByte = 1120;  // 1: a player of another school named him his rival

bool Coed(const WalkTalk& t) { return !t.day.boys_only; }
// Grade index of the member met, 0 for the lowest grade and also when the talk has no record.
int MemberGrade(const WalkTalk& t) { return t.person ? static_cast<int>(Player_Year(*t.person)) : 0; }

// `before` is an optional line handed on with the block; the match scenes use it to put a shared
// opening in front.
int Play(WalkTalk& t, const char* scene, int block, int bg, std::initializer_list<WalkCastCall> casts,
         const ConvLine* before = nullptr) {
  return Walk_PlayBlock(t, kNews, scene, "b", block, bg, casts, before);
}

// The club room's event is the tournament interview, which depends on coming days and not on
// today's row. Places without a case give 0.
int StepS(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return NewsClassroomEvent(t);
    case WALK_GYM:
      return NewsGymEvent(t);
    case WALK_POOL:
      return NewsPoolEvent(t);
    case WALK_CLUB_ROOM:
      return NewsTournamentInterview(t);
    case WALK_GROUND:
      return NewsGroundEvent(t);
    default:
      return 0;
  }
}
int StepG(void* talk, int) { return NewsSeason(*static_cast<WalkTalk*>(talk)); }
int StepM(void* talk) { return NewsMatchTalk(*static_cast<WalkTalk*>(talk)); }
int StepR(void* talk) { return NewsReputation(*static_cast<WalkTalk*>(talk)); }
int StepO(void* talk, int place) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  switch (place) {
    case WALK_CAFETERIA:
      return NewsCafeteriaMenu(t);
    case WALK_CLASSROOM_1:
    case WALK_CLASSROOM_2:
    case WALK_CLASSROOM_3:
      return NewsManuscript(t);
    case WALK_CLUB_ROOM:
      return NewsClubRoomVisit(t);
    case WALK_GROUND:
      return NewsGroundDispute(t);
    default:
      return 0;
  }
}
// The chain of two: the rival's interview, else the story hunt.
int StepF(void* talk) {
  WalkTalk& t = *static_cast<WalkTalk*>(talk);
  // The story hunt has no conditions, so this step ends in a scene even when no rival is found.
  if (NewsRivalInterview(t)) return 1;
  return NewsStoryHunt(t);
}

}  // namespace
}  // namespace walk_news

const WalkSceneSet kWalkNewsScenes{&walk_news::StepS, &walk_news::StepG, &walk_news::StepM,
                                   &walk_news::StepR, &walk_news::StepO, &walk_news::StepF};

// The nearest day decides, not the bigger tournament: with a 6 two days ahead and an 8 five days
// ahead the result is 1. Today's mark at index 0 is skipped, and the marks must reach index 7.
int Walk_TournamentAhead(const WalkDay& day) {
  for (int k = 1; k < 8; ++k) {
    const int m = day.marks[k];
    if (m == 8 || m == 9) return 2;
    if (m >= 5 && m <= 7) return 1;
  }
  return 0;
}

int NewsReputation(WalkTalk& t) {
  switch (t.day.band) {
    case WALK_BAND_HIGH:
      return walk_news::Play(t, "reputation_high", Rand_Range(1, 8), t.place, {walk_news::kBoys2});
    case WALK_BAND_MIDDLE:
      return walk_news::Play(t, "reputation_middle", Rand_Range(1, 8), t.place, {walk_news::kBoys2});
    // Any band other than high or middle counts as low, which has six blocks instead of eight.
    default:
      return walk_news::Play(t, "reputation_low", Rand_Range(1, 6), t.place, {walk_news::kBoys2});
  }
}

int NewsMatchTalk(WalkTalk& t) {
  // The opening is drawn before the result is known, because both paths use it: as a single first
  // line before a result scene, or as a whole block when there is no result.
  const int opening = Rand_Range(0, 1) + 1;
  const ConvBlock* open = Walk_FindBlock(walk_news::kNews, "match_open", "b", opening);
  // A missing or empty opening block leaves this null, and the result scene then starts without an
  // opening line.
  const ConvLine* first = open && open->count > 0 ? &open->lines[0] : nullptr;
  // Without a match setup the result is -1, which matches no case and falls to the plain opening.
  const int result = t.match_setup ? t.match_setup[WALK_SETUP_RESULT] : -1;
  switch (result) {
    case WALK_MATCH_WON:
      return walk_news::Play(t, "match_won", Rand_Range(1, 5), t.place, {}, first);
    case WALK_MATCH_LOST:
      return walk_news::Play(t, "match_lost", Rand_Range(1, 4), t.place, {}, first);
    case WALK_MATCH_DRAWN:
      return walk_news::Play(t, "match_drawn", Rand_Range(1, 5), t.place, {}, first);
    default:
      return walk_news::Play(t, "match_open", opening, t.place, {});
  }
}

int NewsSeason(WalkTalk& t) {
  if (t.day.row == 15) return walk_news::Play(t, "season_new_year", Rand_Range(1, 4), t.place, {});
  // A member of grade index 0, or a talk without a record, gets no entrance scene.
  if (t.day.row == 0 && walk_news::MemberGrade(t) >= 1) {
    return walk_news::Play(t, "season_entrance", Rand_Range(1, 4), t.place, {{1, 0, 0, 2, 2, 3, 1}});
  }
  return 0;
}

int NewsClassroomEvent(WalkTalk& t) {
  // Turns the classroom's place number into a grade index, place 2 giving 0 and place 4 giving 2,
  // so that the students cast belong to the room. It relies on the three classroom places being
  // consecutive.
  const int g = t.place - 2;
  const WalkCastCall boys{2, 0, 0, 0, 2, g, 1};
  switch (t.day.row) {
    case 3:
      return walk_news::Play(t, "classroom_balls", Rand_Range(1, 6), t.place, {boys});
    case 10:
      return walk_news::Play(t, "classroom_culture", walk_news::Coed(t) ? Rand_Range(1, 4) : Rand_Range(2, 4), t.place,
                             {boys});
    case 9:
      if (t.day.fine()) {
        // Block 1 casts a girl, so a boys-only school draws from 2.
        const int block = walk_news::Coed(t) ? Rand_Range(1, 5) : Rand_Range(2, 5);
        if (block == 1) return walk_news::Play(t, "classroom_sports", 1, t.place, {{1, 0, 0, 1, 2, g, 1}});
        return walk_news::Play(t, "classroom_sports", block, t.place, {boys});
      }
      // On a day that is not fine the sports row still goes on to the exam check below, as do rows
      // without a case.
      break;
    default:
      break;
  }
  if (t.day.marks[0] != 4) return 0;
  return walk_news::Play(t, "classroom_exam", Rand_Range(1, 3), t.place, {{1, 0, 0, 0, 2, g, 1}});
}

int NewsGymEvent(WalkTalk& t) {
  if (t.day.row == 3) {
    // Block 1 is kept for fine days.
    return walk_news::Play(t, "gym_balls", t.day.fine() ? Rand_Range(1, 5) : Rand_Range(2, 5), WALK_GYM,
                           {walk_news::kBoy});
  }
  if (t.day.row == 10) {
    return walk_news::Play(t, "gym_culture", walk_news::Coed(t) ? Rand_Range(1, 7) : Rand_Range(4, 7), WALK_GYM,
                           {walk_news::kBoy});
  }
  return 0;
}

int NewsPoolEvent(WalkTalk& t) {
  if (t.day.row == 3) return walk_news::Play(t, "pool_balls", Rand_Range(1, 5), WALK_POOL, {walk_news::kBoys2});
  if (t.day.row == 24) return walk_news::Play(t, "pool_meet", Rand_Range(1, 5), WALK_POOL, {walk_news::kAnyStudents2});
  return 0;
}

// The national interview is chosen when the first tournament day ahead is a national one. With
// none in the next seven days nothing plays.
int NewsTournamentInterview(WalkTalk& t) {
  switch (Walk_TournamentAhead(t.day)) {
    case 2:
      return walk_news::Play(t, "interview_national", Rand_Range(1, 6), WALK_CLUB_ROOM, {walk_news::kPlayer});
    case 1:
      return walk_news::Play(t, "interview_qualifier", Rand_Range(1, 6), WALK_CLUB_ROOM, {walk_news::kPlayer});
    default:
      return 0;
  }
}

int NewsGroundEvent(WalkTalk& t) {
  if (!t.day.fine()) return 0;
  if (t.day.row == 3) {
    // A higher reputation removes the lowest blocks: 150 draws from 1 to 7, 200 from 2 to 7, and
    // 400 from 3 to 7.
    const int from = t.day.reputation < 200 ? 1 : t.day.reputation < 400 ? 2 : 3;
    return walk_news::Play(t, "ground_balls", Rand_Range(from, 7), WALK_GROUND, {walk_news::kBoys2});
  }
  if (t.day.row == 9) {
    // Blocks 1 and 2 cast a girl and are left out of the draw at a boys-only school.
    const int block = walk_news::Coed(t) ? Rand_Range(1, 7) : Rand_Range(3, 7);
    if (block <= 2) return walk_news::Play(t, "ground_sports", block, WALK_GROUND, {walk_news::kGirl});
    return walk_news::Play(t, "ground_sports", block, WALK_GROUND, {walk_news::kBoys2});
  }
  return 0;
}

int NewsRivalInterview(WalkTalk& t) {
  // Runs from May to July, both included, and needs the player and school records that the search
  // below reads.
  if (t.day.month < walk_news::kMay || t.day.month > walk_news::kJuly || !t.players || !t.school) return 0;
  int count = School_PlayerCount(*t.school);
  // Keeps the search within the team's player records should the stored count be larger.
  if (count > TEAM_PLAYERS) count = TEAM_PLAYERS;
  for (int i = 0; i < count; ++i) {
    // The first flagged player in record order is taken. If players 3 and 7 both carry the flag,
    // it is 3 each time.
    if (Rec_U8(t.players[i], walk_news::kRivalByte) != 1) continue;
    // Names the player the scene is about, in place of a cast call. It has to be set before Play
    // and put back to -1 after it, or later scenes of the same talk would keep him.
    t.fixed_player = i;
    walk_news::Play(t, "rival", Rand_Range(1, 4), t.place, {});
    t.fixed_player = -1;
    return 1;
  }
  return 0;
}

int NewsStoryHunt(WalkTalk& t) {
  // Blocks 1 to 3 cast a girl and the rest a boy, so a boys-only school starts at 4.
  const int block = walk_news::Coed(t) ? Rand_Range(1, 14) : Rand_Range(4, 14);
  return walk_news::Play(t, "story", block, t.place, {block <= 3 ? walk_news::kGirl : walk_news::kBoy});
}

int NewsCafeteriaMenu(WalkTalk& t) {
  return walk_news::Play(t, "cafeteria_menu", Rand_Range(1, 3), WALK_CAFETERIA, {walk_news::kAnyStudent});
}

int NewsManuscript(WalkTalk& t) {
  // The cast follows the classroom's grade as in NewsClassroomEvent, while the background is the
  // first classroom's in all three rooms.
  return walk_news::Play(t, "manuscript", Rand_Range(1, 4), WALK_CLASSROOM_1, {{1, 0, 0, 2, 2, t.place - 2, 1}});
}

int NewsClubRoomVisit(WalkTalk& t) {
  return walk_news::Play(t, "club_room", 1, WALK_CLUB_ROOM, {walk_news::kAnyPlayer});
}

int NewsGroundDispute(WalkTalk& t) {
  const int block = Rand_Range(1, 2);
  // Block 1 needs a reputation of at least 300. Below that the draw is not repeated, so half of
  // the tries play nothing.
  if (block == 1 && t.day.reputation < 300) return 0;
  return walk_news::Play(t, "ground_dispute", block, WALK_GROUND, {});
}

void Walk_TalkNewspaper(WalkTalk& t) {
  Walk_RunSteps(WALK_KIND_NEWSPAPER, t.place, kWalkNewsScenes, &t, t.match_setup, t.day);
}
