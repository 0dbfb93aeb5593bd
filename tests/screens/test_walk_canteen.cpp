// The cafeteria cook's and the school nurse's scenes of the school walk,
// without a window: each scene's conditions, block draw and cast, and the
// backgrounds their lines carry.
#include <gtest/gtest.h>

#include <iterator>

#include "data/game_state.h"
#include "data/message_scenery.h"
#include "media/random.h"
#include "screens/commands/walk_canteen.h"
#include "tests/screens/forced_draws.h"
#include "tests/screens/walk_staff_rows.h"

namespace {

using namespace walkstaff;

// These calls differ in their first, third and fourth numbers: kBoys2 asks for two where kBoy asks
// for one, kGirl has 1 in the fourth place, and kPlayer moves its 1 from the first place to the
// third. Rows that need other values spell the call out.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 0};
constexpr WalkCastCall kBoys2{2, 0, 0, 0, 2, 3, 0};
constexpr WalkCastCall kGirl{1, 0, 0, 1, 2, 3, 0};
constexpr WalkCastCall kPlayer{0, 0, 1, 0, 2, 3, 0};

Talk Staff() { return Talk(63, false); }
void CheckRow(const Row& r) { Check(r, &Staff); }

// The index counts days from today, so Mark(0, 8) is something starting today and Mark(7, 9)
// something a week ahead. Both arguments are captured by value, because the setter runs after this
// function has returned.
Set Mark(int day, int mark) {
  return [day, mark](Talk& k) { k.t.day.marks[day] = mark; };
}
// Rows that leave the setter null still expect reputation_middle, so the middle band is what a
// talk starts with here.
Set Band(WalkBand band) {
  return [band](Talk& k) { k.t.day.band = band; };
}
// Both fields are needed to describe the first year of a new school. The cook's New Year draw then
// runs from 1 to 8 instead of 1 to 9.
auto NewSchoolYear0 = [](Talk& k) {
  k.t.day.founding = 1;
  k.t.day.year = 0;
};
auto Sunday = [](Talk& k) { k.t.day.weekday = 0; };
// This writes to the global game state and not to the talk, so it must not carry over into the
// next row: with the member there the weekday chat draws from 1 to 11, without him from 1 to 10.
auto MemberThere = [](Talk&) { Game_State().kounai[WALK_NEWSPAPER_SLOT].index = 57; };

TEST(WalkCanteen, TheCooksScenes) {
  // A triple such as {1, 5, 3} forces the draw from 1 to 5 to give 3. After the draws come the
  // expected return value, scene name, block and cast. Rain takes the sports festival away but
  // still lets a qualifier ahead play. The Sunday chat draws from 1 to 4 even when the member is
  // there.
  const Row rows[] = {
      {"sports festival, a student", &CanteenEventDay, Day(9), {{1, 5, 3}}, 1, "event_sports", 3, {kBoy}},
      {"sports festival in rain, nothing ahead", &CanteenEventDay, Day(9, false), {}, 0, nullptr, 0, {}},
      {"sports festival in rain, a qualifier ahead", &CanteenEventDay, Both(Day(9, false), Mark(4, 6)),
       {{1, 5, 5}}, 1, "event_qualifier", 5, {kPlayer}},
      {"culture festival", &CanteenEventDay, Day(10), {{1, 5, 5}}, 1, "event_culture", 5, {}},
      {"New Year, block 9", &CanteenEventDay, Day(15), {{1, 9, 9}}, 1, "event_new_year", 9,
       {{1, 0, 0, 0, 2, 2, 0}}},
      {"New Year, a sports-club student", &CanteenEventDay, Day(15), {{1, 9, 7}}, 1, "event_new_year", 7,
       {{1, 0, 0, 0, 0, 3, 0}}},
      {"New Year of a new school's year 0", &CanteenEventDay, Both(Day(15), NewSchoolYear0), {{1, 8, 8}}, 1,
       "event_new_year", 8, {{1, 0, 0, 0, 0, 3, 0}}},
      {"Valentine's Day", &CanteenEventDay, Day(18), {{1, 6, 2}}, 1, "event_valentine", 2, {}},
      {"the national ahead", &CanteenEventDay, Mark(7, 9), {{1, 5, 1}}, 1, "event_national", 1, {}},
      {"a period starting today", &CanteenEventDay, Mark(0, 8), {}, 0, nullptr, 0, {}},
      {"high band, block 6", &CanteenReputation, Band(WALK_BAND_HIGH), {{1, 6, 6}}, 1, "reputation_high", 6,
       {kBoy}},
      {"middle band, block 5", &CanteenReputation, nullptr, {{1, 5, 5}}, 1, "reputation_middle", 5, {kBoys2}},
      {"middle band at a boys-only school", &CanteenReputation, BoysOnly(nullptr), {{1, 6, 6}}, 1,
       "reputation_middle", 6, {}},
      {"low band, block 2", &CanteenReputation, Band(WALK_BAND_LOW), {{1, 6, 2}}, 1, "reputation_low", 2, {}},
      {"weekday chat, the member at school", &CanteenChat, MemberThere, {{1, 11, 11}}, 1, "chat", 11, {kBoy}},
      {"weekday chat, nobody in slot 56", &CanteenChat, nullptr, {{1, 10, 10}}, 1, "chat", 10, {kBoy}},
      {"Sunday chat", &CanteenChat, Both(Sunday, MemberThere), {{1, 4, 1}}, 1, "chat_sunday", 1, {}},
      {"Sunday chat, a student", &CanteenChat, Sunday, {{1, 4, 4}}, 1, "chat_sunday", 4, {kBoy}},
  };
  for (const Row& r : rows) CheckRow(r);
}

TEST(WalkNurse, TheNursesScenes) {
  // Event and chat draws are the block number itself, but reputation draws start at 0 and the
  // block is one higher: script 7 of 0 to 7 plays block 8. A boys-only school may swap the cast
  // (sports festival), shorten the range (culture festival, 1 to 4 instead of 1 to 7) or refuse
  // the block after the draw (Valentine's Day, block 2).
  const Row rows[] = {
      {"ball games", &NurseEventDay, Day(3), {{1, 5, 2}}, 1, "event_balls", 2, {{1, 0, 0, 2, 2, 3, 0}}},
      {"ball games in rain", &NurseEventDay, Day(3, false), {}, 0, nullptr, 0, {}},
      {"sports festival, block 4", &NurseEventDay, Day(9), {{1, 4, 4}}, 1, "event_sports", 4, {kGirl}},
      {"sports festival, block 4 at a boys-only school", &NurseEventDay, BoysOnly(Day(9)), {{1, 4, 4}}, 1,
       "event_sports", 4, {kBoy}},
      {"culture festival, block 7", &NurseEventDay, Day(10), {{1, 7, 7}}, 1, "event_culture", 7, {kGirl}},
      {"culture festival at a boys-only school", &NurseEventDay, BoysOnly(Day(10)), {{1, 4, 4}}, 1,
       "event_culture", 4, {kBoy}},
      {"December 24", &NurseEventDay, Day(12), {{1, 2, 1}}, 1, "event_christmas", 1, {kGirl}},
      {"New Year, block 5", &NurseEventDay, Day(15), {{1, 5, 5}}, 1, "event_new_year", 5, {kBoy}},
      {"Valentine's Day, block 2", &NurseEventDay, Day(18), {{1, 5, 2}}, 1, "event_valentine", 2, {}},
      {"Valentine's Day, block 2 at a boys-only school", &NurseEventDay, BoysOnly(Day(18)), {{1, 5, 2}}, 0,
       nullptr, 0, {}},
      {"Valentine's Day, block 3 at a boys-only school", &NurseEventDay, BoysOnly(Day(18)), {{1, 5, 3}}, 1,
       "event_valentine", 3, {kBoy}},
      {"a plain day with a national ahead", &NurseEventDay, Mark(2, 8), {}, 0, nullptr, 0, {}},
      {"high script 7, a girl", &NurseReputation, Band(WALK_BAND_HIGH), {{0, 7, 7}}, 1, "reputation_high", 8,
       {kGirl}},
      {"high at a boys-only school", &NurseReputation, BoysOnly(Band(WALK_BAND_HIGH)), {{0, 5, 5}}, 1,
       "reputation_high", 6, {kBoy}},
      {"middle script 6", &NurseReputation, nullptr, {{0, 7, 6}}, 1, "reputation_middle", 7, {kBoys2}},
      {"middle at a boys-only school", &NurseReputation, BoysOnly(nullptr), {{0, 6, 0}}, 1, "reputation_middle",
       1, {}},
      {"low script 2", &NurseReputation, Band(WALK_BAND_LOW), {{0, 6, 2}}, 1, "reputation_low", 3, {kBoy}},
      {"chat, a club player", &NurseChat, nullptr, {{1, 8, 6}}, 1, "chat", 6, {{0, 0, 1, 2, 2, 3, 0}}},
      {"chat, two students", &NurseChat, nullptr, {{1, 8, 5}}, 1, "chat", 5, {kBoys2}},
  };
  for (const Row& r : rows) CheckRow(r);
}

// The cook and the nurse are not cast and every block's first line carries
// its own room: the cafeteria or the infirmary, whatever the place.
TEST(WalkCanteen, TheBackgroundsAreTheLinesOwn) {
  // Each scene is put in a place other than its speaker's room, so a background taken from the
  // place would fail the case.
  struct Case {
    int (*scene)(WalkTalk&);
    int place, background;
  } cases[] = {{&CanteenChat, WALK_GYM, MSGBG_CAFETERIA}, {&CanteenReputation, WALK_POOL, MSGBG_CAFETERIA},
               {&NurseChat, WALK_GROUND, MSGBG_INFIRMARY}, {&NurseReputation, WALK_CAFETERIA, MSGBG_INFIRMARY}};
  for (const Case& c : cases) {
    // The draws are not forced here; twenty seeds per scene sample different blocks.
    for (int seed = 1; seed <= 20; ++seed) {
      Game_Reset();
      Rand_Seed(seed);
      Talk k = Staff();
      // Without a person, the background cannot come from the speaker either.
      k.t.person = nullptr;
      k.t.place = c.place;
      c.scene(k.t);
      EXPECT_EQ(k.t.played.background, c.background) << seed;
    }
  }
}

}  // namespace
