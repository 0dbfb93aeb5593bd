// The newspaper club member's scenes of the school walk, without a window:
// each scene's conditions, block draw and cast, the step order that leads
// to them, and a sweep over many days that every talk plays lines and
// never casts a girl at a boys-only school.
#include <gtest/gtest.h>

#include <iterator>

#include "data/game_state.h"
#include "data/layout.h"
#include "media/random.h"
#include "screens/commands/lines/news.tsv.h"
#include "screens/commands/conv.h"
#include "screens/commands/walk_news.h"
#include "tests/screens/forced_draws.h"
#include "tests/screens/walk_staff_rows.h"

namespace {

using namespace walkstaff;

// The fourth number tells these apart: 0 asks for a boy, 1 for a girl. The first number counts
// students, and kPlayer uses the third instead, which counts club players. The sixth, 3, accepts
// any grade.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 1};
constexpr WalkCastCall kBoys2{2, 0, 0, 0, 2, 3, 1};
constexpr WalkCastCall kGirl{1, 0, 0, 1, 2, 3, 1};
constexpr WalkCastCall kPlayer{0, 0, 1, 0, 2, 3, 0};

Talk Member() { return Talk(57, true); }
void CheckRow(const Row& r) { Check(r, &Member); }

// day counts from today, so 0 is today and 3 is three days on.
Set Mark(int day, int mark) {
  return [day, mark](Talk& k) { k.t.day.marks[day] = mark; };
}
Set Reputation(int value) {
  return [value](Talk& k) {
    k.t.day.reputation = value;
    // The band is worked out again from the new value, so the two fields agree whichever of them a
    // scene reads. Setting the reputation alone would leave the band of the old value.
    k.t.day.band = Walk_Band(value);
  };
}

// Classroom casts take their grade from the room: places 2, 3 and 4 give grades 0, 1 and 2, so
// place 4 on sports festival day wants a third-year girl. A boys-only school raises the low end of
// the draw past the girls' blocks, such as 2 to 5 in place of 1 to 5. Reputation does the same on
// the ground: 150 draws from 1, 399 from 2 and 400 from 3. In rain the classroom drops the sports
// festival but still plays the exam scene.
TEST(WalkNews, TheEventScenes) {
  const Row rows[] = {
      {"classroom, ball games", &NewsClassroomEvent, At(3, Day(3)), {{1, 6, 6}}, 1, "classroom_balls", 6,
       {{2, 0, 0, 0, 2, 1, 1}}},
      {"classroom, sports festival, the girl's block", &NewsClassroomEvent, At(4, Day(9)), {{1, 5, 1}}, 1,
       "classroom_sports", 1, {{1, 0, 0, 1, 2, 2, 1}}},
      {"classroom, sports festival at a boys-only school", &NewsClassroomEvent, BoysOnly(At(2, Day(9))),
       {{2, 5, 2}}, 1, "classroom_sports", 2, {{2, 0, 0, 0, 2, 0, 1}}},
      {"classroom, rainy sports festival", &NewsClassroomEvent, At(2, Day(9, false)), {}, 0, nullptr, 0, {}},
      {"classroom, rainy sports festival in the exams", &NewsClassroomEvent,
       At(2, Both(Day(9, false), Mark(0, 4))), {{1, 3, 2}}, 1, "classroom_exam", 2, {{1, 0, 0, 0, 2, 0, 1}}},
      {"classroom, culture festival at a boys-only school", &NewsClassroomEvent, BoysOnly(At(3, Day(10))),
       {{2, 4, 4}}, 1, "classroom_culture", 4, {{2, 0, 0, 0, 2, 1, 1}}},
      {"classroom, a plain day", &NewsClassroomEvent, At(3), {}, 0, nullptr, 0, {}},
      {"gym, ball games in rain", &NewsGymEvent, Day(3, false), {{2, 5, 2}}, 1, "gym_balls", 2, {kBoy}},
      {"gym, culture festival at a boys-only school", &NewsGymEvent, BoysOnly(Day(10)), {{4, 7, 4}}, 1,
       "gym_culture", 4, {kBoy}},
      {"gym, a plain day", &NewsGymEvent, nullptr, {}, 0, nullptr, 0, {}},
      {"pool, ball games", &NewsPoolEvent, Day(3), {{1, 5, 5}}, 1, "pool_balls", 5, {kBoys2}},
      {"pool, swimming meet", &NewsPoolEvent, Day(24), {{1, 5, 3}}, 1, "pool_meet", 3, {{2, 0, 0, 2, 2, 3, 1}}},
      {"ground, ball games, reputation 150", &NewsGroundEvent, Both(Day(3), Reputation(150)), {{1, 7, 1}}, 1,
       "ground_balls", 1, {kBoys2}},
      {"ground, ball games, reputation 399", &NewsGroundEvent, Both(Day(3), Reputation(399)), {{2, 7, 2}}, 1,
       "ground_balls", 2, {kBoys2}},
      {"ground, ball games, reputation 400", &NewsGroundEvent, Both(Day(3), Reputation(400)), {{3, 7, 7}}, 1,
       "ground_balls", 7, {kBoys2}},
      {"ground, ball games in rain", &NewsGroundEvent, Day(3, false), {}, 0, nullptr, 0, {}},
      {"ground, sports festival, a girl", &NewsGroundEvent, Day(9), {{1, 7, 2}}, 1, "ground_sports", 2, {kGirl}},
      {"ground, sports festival at a boys-only school", &NewsGroundEvent, BoysOnly(Day(9)), {{3, 7, 3}}, 1,
       "ground_sports", 3, {kBoys2}},
  };
  for (const Row& r : rows) CheckRow(r);
}

// With a qualifier tomorrow and a national the day after, the interview is about the nearer one,
// and a period marked only for today gives none. The ground dispute draws 1 or 2 at both
// reputations tried, but block 1 declines at 250 and plays at 300.
TEST(WalkNews, TheSeasonAndTheInterviews) {
  auto first_year = [](Talk& k) { Player_SetYear(k.partner, 0); };
  auto rival = [](Talk& k) {
    // The game state and the talk each hold a school record, and both get the same count. Slot 3
    // lies below that count of 5.
    Game_State().school.first_years = 5;
    k.school.first_years = 5;
    Rec_SetU8(Game_State().team[3], 1120, 1);
  };
  const Row rows[] = {
      {"New Year", &NewsSeason, Day(15), {{1, 4, 4}}, 1, "season_new_year", 4, {}},
      {"entrance day, a second-year member", &NewsSeason, Day(0), {{1, 4, 2}}, 1, "season_entrance", 2,
       {{1, 0, 0, 2, 2, 3, 1}}},
      {"entrance day, a first-year member", &NewsSeason, Both(Day(0), first_year), {}, 0, nullptr, 0, {}},
      {"a plain day", &NewsSeason, nullptr, {}, 0, nullptr, 0, {}},
      {"a national three days on", &NewsTournamentInterview, Mark(3, 8), {{1, 6, 6}}, 1, "interview_national", 6,
       {kPlayer}},
      {"a qualifier tomorrow, a national after it", &NewsTournamentInterview, Both(Mark(1, 5), Mark(2, 9)),
       {{1, 6, 1}}, 1, "interview_qualifier", 1, {kPlayer}},
      {"a period starting today", &NewsTournamentInterview, Mark(0, 8), {}, 0, nullptr, 0, {}},
      {"a rival named in June", &NewsRivalInterview, rival, {{1, 4, 3}}, 1, "rival", 3, {}},
      {"a rival named in August", &NewsRivalInterview, Both(rival, [](Talk& k) { k.t.day.month = 7; }), {}, 0,
       nullptr, 0, {}},
      {"nobody named", &NewsRivalInterview, nullptr, {}, 0, nullptr, 0, {}},
      {"ground dispute, reputation 250, block 1", &NewsGroundDispute, Reputation(250), {{1, 2, 1}}, 0, nullptr, 0,
       {}},
      {"ground dispute, reputation 250, block 2", &NewsGroundDispute, Reputation(250), {{1, 2, 2}}, 1,
       "ground_dispute", 2, {}},
      {"ground dispute, reputation 300, block 1", &NewsGroundDispute, Reputation(300), {{1, 2, 1}}, 1,
       "ground_dispute", 1, {}},
      {"story hunt, a girl", &NewsStoryHunt, nullptr, {{1, 14, 3}}, 1, "story", 3, {kGirl}},
      {"story hunt at a boys-only school", &NewsStoryHunt, BoysOnly(nullptr), {{4, 14, 4}}, 1, "story", 4, {kBoy}},
  };
  for (const Row& r : rows) CheckRow(r);
}

// The rival's interview puts the named player in the first player slot.
TEST(WalkNews, TheRivalIsTheFirstNamedPlayer) {
  Game_Reset();
  Game_State().school.first_years = 6;
  // The higher slot is marked first on purpose: slot 2 must be the one cast, so the search goes by
  // position in the team and not by the order of marking.
  Rec_SetU8(Game_State().team[4], 1120, 1);
  Rec_SetU8(Game_State().team[2], 1120, 1);
  Talk k = Member();
  k.t.person = &k.partner;
  k.t.school = &Game_State().school;
  // No draw is forced here, so the block is left to chance and only the scene and the cast are
  // checked.
  EXPECT_EQ(NewsRivalInterview(k.t), 1);
  EXPECT_STREQ(k.t.played.scene, "rival");
  EXPECT_EQ(Walk_LastCast()->slot[2], 2);   // player slot 0
  EXPECT_EQ(Walk_LastCast()->slot[5], 56);  // the member, %a1
  EXPECT_EQ(k.t.fixed_player, -1);          // set for that play only
}

// The steps: with the 70 % roll won, New Year's greeting comes before the
// later steps wherever the place has no event scene; a declined dispute
// falls through to the chain of two.
TEST(WalkNews, TheStepsLeadToTheScenes) {
  struct Case {
    const char* name;
    int place;
    Set set;
    // A range listed twice answers two rolls in turn. The first 1 to 100 roll is won up to 70: 70
    // plays the New Year's greeting, 71 loses it, and the 100 after it loses the next roll as
    // well. In the dispute case both rolls are lost, then block 1 is drawn and declined at 250,
    // which leaves the story.
    std::vector<Forced::Rule> draws;
    const char* scene;
  } cases[] = {
      {"New Year in the cafeteria", WALK_CAFETERIA, Day(15), {{1, 100, 70}}, "season_new_year"},
      {"New Year in the club room", WALK_CLUB_ROOM, Day(15), {{1, 100, 1}}, "season_new_year"},
      {"New Year, the roll lost", WALK_CAFETERIA, Day(15), {{1, 100, 71}, {1, 100, 100}}, "cafeteria_menu"},
      {"rainy sports festival in a classroom", WALK_CLASSROOM_1, Day(9, false), {{1, 100, 1}, {1, 100, 100}},
       "manuscript"},
      {"the dispute declined at 250", WALK_GROUND, Reputation(250), {{1, 100, 100}, {1, 100, 100}, {1, 2, 1}},
       "story"},
  };
  for (const Case& c : cases) {
    Game_Reset();
    Talk k = Member();
    // These pointers aim into k itself, so they are set once k is in its final place; a copy of k
    // would still point at the old one.
    k.t.person = &k.partner;
    k.t.school = &k.school;
    k.t.match_setup = k.setup;
    k.t.place = c.place;
    // Called without a null check, so each case must bring a set.
    c.set(k);
    Forced forced;
    forced.rules = c.draws;
    {
      ForcedScope scope(forced);
      Walk_TalkNewspaper(k.t);
    }
    // Stops the test if nothing played, before a scene name is compared.
    ASSERT_EQ(k.t.played.plays, 1) << c.name;
    EXPECT_STREQ(k.t.played.scene, c.scene) << c.name;
  }
}

TEST(WalkNews, TheMatchTalkFollowsTheResult) {
  // The result byte 2 is a win, 0 a loss and 1 a draw, and 7 stands for a value that is none of
  // these. The opening comes from a 0 to 1 draw, forced to 1, and the block from 1 to hi. With
  // result 7 no second draw follows: hi 0 makes that rule an empty range, and the opening is
  // played alone, as block 2 with one line.
  struct Case {
    int result;
    const char* scene;
    int hi, block, lines;
  } cases[] = {{2, "match_won", 5, 1, 7}, {0, "match_lost", 4, 2, 6}, {1, "match_drawn", 5, 5, 6},
               {7, "match_open", 0, 2, 1}};
  for (const Case& c : cases) {
    Game_Reset();
    Talk k = Member();
    k.t.person = &k.partner;
    k.t.match_setup = k.setup;
    k.setup[WALK_SETUP_RESULT] = static_cast<std::uint8_t>(c.result);
    Forced forced;
    forced.rules = {{0, 1, 1}, {1, c.hi, c.block}};
    {
      ForcedScope scope(forced);
      EXPECT_EQ(NewsMatchTalk(k.t), 1);
    }
    EXPECT_STREQ(k.t.played.scene, c.scene);
    EXPECT_EQ(k.t.played.block, c.block);
    EXPECT_EQ(k.t.played.lines, c.lines) << c.scene;  // the opening line and the block
  }
}

}  // namespace
