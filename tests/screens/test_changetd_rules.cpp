// The form change's rules without windows: the days and the chance, the
// drop for leaving a form and the gains of the new one, the commits and
// the stop, the proposal and the answer, and the evening progress over a
// small club (its position in the day, who is stepped, the roll).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/changetd_rules.h"
#include "screens/planning/schedule.h"

namespace {

// Forces the next draws to the queued values and records every range asked.
struct Draws {
  // Values leave from the front, one per draw, so the queue must follow the order in which the
  // rule draws. Once it is empty, draws keep the value the generator gave.
  std::deque<int> forced;
  // Holds the bounds of forced and unforced draws alike, so its size tells how many draws the
  // tested call made.
  std::vector<std::pair<int, int>> ranges;
  Draws() {
    // The hook keeps a raw pointer to this object, so it must stay where it was built while it
    // listens. Two instances may not overlap either: the first one destroyed removes the hook for
    // both, as no earlier hook is restored.
    Rand_SetDrawHook(
        [](void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
          auto* d = static_cast<Draws*>(user);
          // Recorded before the queue is looked at, so a draw that is not forced still counts.
          d->ranges.emplace_back(lo, hi);
          if (d->forced.empty()) return value;
          const int v = d->forced.front();
          d->forced.pop_front();
          return v;
        },
        this);
  }
  // Without this the hook would go on writing through a pointer to a dead stack object in the next
  // test that draws.
  ~Draws() { Rand_SetDrawHook(nullptr, nullptr); }
};

// Builds a director from raw offsets. The same coaching value goes to +34 and +36, so a table row
// holds for pitching and batting alike. The forms sit above a low bit in their bytes: pitching
// form 3 is stored as 6, batting form 3 as 7. The set bit in the batting byte would spoil a
// comparison that forgot to shift it out.
DirectorRecord Director(int coaching, int pitching_form, int batting_form) {
  DirectorRecord d{};
  Rec_SetU16(d, 34, static_cast<U16>(coaching));
  Rec_SetU16(d, 36, static_cast<U16>(coaching));
  Rec_SetU8(d, 20, static_cast<U8>(pitching_form * 2));
  Rec_SetU8(d, 31, static_cast<U8>(batting_form * 2 + 1));  // the low bit is his side
  return d;
}

// Builds a player whose form word has the pitching form at bits 7-8 and the batting form at bits
// 10-11. Bits 6 and 9, the throwing and batting sides, stay clear; a test that needs a left-hander
// sets them itself. Batting form 3 thus gives 3 << 10.
PlayerRecord Player(int pitching_form = 0, int batting_form = 0) {
  PlayerRecord p{};
  p.form_word = static_cast<U16>(
      Bits_With(Bits_With(0, 7, 2, static_cast<unsigned>(pitching_form)), 10, 2, static_cast<unsigned>(batting_form)));
  // The limits lie well above what the tests reach (8 for a value, 4 for a breaking ball), so an
  // expected gain is never a value cut short by a limit.
  p.control_max = p.pitch_power_max = p.speed_max = 15;
  p.contact_max = p.eye_max = 15;
  p.power_max = 15;
  p.batting_rank_limit = 15;
  for (int k = 0; k < 6; ++k) p.breaking_limit[k] = 7;
  return p;
}

// Each row runs once per kind. The rows stand in pairs around the steps of the coaching value: 299
// gives 35 days and 40 percent, 300 gives 30 and 52. From 1000 on the base is a plain 50 again, so
// 4000 with the director's own form makes 50 + 30 = 80. Coaching 0 with own form and aptitude 1
// makes 40 + 30 + 10 = 80.
TEST(ChangetdRules, DaysAndChanceFollowCoachingOwnFormAndAptitude) {
  struct Case {
    int coaching;
    bool own_form;
    int aptitude;
    int days, chance;
  } cases[] = {
      {850, true, 1, 16, 99},  // 50 + 30 + 15 + 10 = 105, cut to 99
      {250, false, 0, 35, 40}, {299, false, 0, 35, 40}, {300, false, 0, 30, 52}, {650, false, 2, 28, 61},
      {800, false, 0, 27, 65}, {950, false, 0, 27, 75}, {999, true, 2, 18, 99},  {1000, false, 0, 30, 50},
      {4000, true, 0, 22, 80}, {0, true, 1, 24, 80},
  };
  for (const Case& c : cases) {
    for (FormKind kind : {FORM_PITCHING, FORM_BATTING}) {
      // The player has form 2 in both kinds, so a director with 2 shares it and one with 1 does
      // not.
      const DirectorRecord d = Director(c.coaching, c.own_form ? 2 : 1, c.own_form ? 2 : 1);
      PlayerRecord p = Player(2, 2);
      // Trait 0 is the aptitude for pitching and trait 1 the one for batting.
      p.traits[kind == FORM_PITCHING ? 0 : 1] = static_cast<U8>(c.aptitude);
      p.traits[kind == FORM_PITCHING ? 1 : 0] = 1;  // the other kind's aptitude plays no part
      EXPECT_EQ(Changetd_ChangeDays(d, p, kind), c.days) << c.coaching << " kind " << kind;
      EXPECT_EQ(Changetd_SuccessChance(d, p, kind), c.chance) << c.coaching << " kind " << kind;
    }
  }
}

// The values start at 5 and the breaking balls at 3, so the drop is the difference: leaving form 0
// costs control 1, power 2, speed 3 and one step of ball 3. Form 1 touches two balls, 0 and 5, and
// form 3 none.
TEST(ChangetdRules, LeavingAPitchingFormDropsItsValuesButNotBelowOne) {
  struct Case {
    int form;
    int control, power, speed;
    int balls[6];
  } cases[] = {
      {0, 4, 3, 2, {3, 3, 3, 2, 3, 3}},
      {1, 3, 2, 4, {2, 3, 3, 3, 3, 2}},
      {2, 2, 4, 3, {3, 3, 3, 3, 2, 3}},
      {3, 4, 3, 2, {3, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    // The form being left is read from the player's own form word, so a caller must apply the drop
    // before it writes the new form.
    PlayerRecord p = Player(c.form);
    p.control = p.pitch_power = p.speed = 5;
    for (int k = 0; k < 6; ++k) p.breaking[k] = 3;
    Changetd_LeaveOldForm(p, FORM_PITCHING);
    EXPECT_EQ(p.control, c.control) << c.form;
    EXPECT_EQ(p.pitch_power, c.power) << c.form;
    EXPECT_EQ(p.speed, c.speed) << c.form;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p.breaking[k], c.balls[k]) << c.form << " ball " << k;
  }
  // Control 1 with -2 is raised back to 1; a breaking ball at 1 or 0 stays.
  PlayerRecord side = Player(1);
  // The two floors differ. Power goes 2 - 3 = -1 and is set to 1, and speed is lifted to 1
  // although it began at 0. A breaking ball at 0 must stay 0, or leaving a form would teach the
  // player a new ball.
  side.control = 1;
  side.pitch_power = 2;
  side.speed = 0;
  side.breaking[0] = 1;
  side.breaking[5] = 0;
  Changetd_LeaveOldForm(side, FORM_PITCHING);
  EXPECT_EQ(side.control, 1);
  EXPECT_EQ(side.pitch_power, 1);
  EXPECT_EQ(side.speed, 1);
  EXPECT_EQ(side.breaking[0], 1);
  EXPECT_EQ(side.breaking[5], 0);
}

// From a start of 5, form 0 costs contact 1, eye 1 and power 2; form 1 takes 3 from power and
// leaves the eye alone. The batting rank drops in one row, form 3, by 2.
TEST(ChangetdRules, LeavingABattingFormDropsItsValuesButNotBelowOne) {
  struct Case {
    int form;
    int contact, eye, power, rank;
  } cases[] = {{0, 4, 4, 3, 5}, {1, 4, 5, 2, 5}, {2, 2, 4, 5, 5}, {3, 4, 4, 3, 3}};
  for (const Case& c : cases) {
    PlayerRecord p = Player(0, c.form);
    p.contact = p.eye = p.batting_rank = 5;
    p.power = 5;
    Changetd_LeaveOldForm(p, FORM_BATTING);
    EXPECT_EQ(p.contact, c.contact) << c.form;
    EXPECT_EQ(p.eye, c.eye) << c.form;
    EXPECT_EQ(p.power, c.power) << c.form;
    EXPECT_EQ(p.batting_rank, c.rank) << c.form;
  }
  // The switch hitter's values at 1 and 2 end at 1; an untouched 0 is raised too.
  PlayerRecord p = Player(0, 3);
  // With form 3 the sums are contact 1 - 1 = 0, power 2 - 2 = 0 and rank 1 - 2 = -1. The floor has
  // to be applied to a signed result, as a wrapped byte would come out as a large value.
  p.contact = 1;
  p.eye = 0;
  p.power = 2;
  p.batting_rank = 1;
  Changetd_LeaveOldForm(p, FORM_BATTING);
  EXPECT_EQ(p.contact, 1);
  EXPECT_EQ(p.eye, 1);
  EXPECT_EQ(p.power, 1);
  EXPECT_EQ(p.batting_rank, 1);
}

// The fixed gains come with every row; the breaking ball needs r below a limit of 50, plus 20 for
// the director's own form and 10 for aptitude 1. So r = 69 still hits at 70 and r = 79 at 80,
// while r = 50 misses the plain 50. The side-arm draws a coin as well, but after a hit.
TEST(ChangetdRules, ThePitchingGainsRollForTheirBreakingBall) {
  struct Case {
    const char* what;
    int form;
    bool own_form;
    int aptitude;
    std::deque<int> draws;  // r, then the coin of the side-arm
    // Used as the starting value of ball 0. The side-arm rows set it to 0 or 2 because the outcome
    // depends on whether that ball is already learned: with coin 0 an unlearned ball 0 stays at 0,
    // a learned one goes from 2 to 3, and ball 5 goes from 0 to 1 in both.
    int ball0;              // breaking ball 0 before (5 before: 0)
    int control, power, speed;
    int balls[6];
  } cases[] = {
      {"overhand, r 49 < 50", 0, false, 0, {49}, 2, 5, 6, 7, {2, 2, 2, 3, 2, 2}},
      {"overhand, r 50", 0, false, 0, {50}, 2, 5, 6, 7, {2, 2, 2, 2, 2, 2}},
      {"overhand, own form, r 69 < 70", 0, true, 0, {69}, 2, 5, 6, 7, {2, 2, 2, 3, 2, 2}},
      {"overhand, own form and aptitude, r 79", 0, true, 1, {79}, 2, 5, 6, 7, {2, 2, 2, 3, 2, 2}},
      {"side-arm, miss", 1, false, 0, {50}, 0, 6, 5, 7, {0, 2, 2, 2, 2, 0}},
      {"side-arm, coin 1, both at 0", 1, false, 0, {0, 1}, 0, 6, 5, 7, {1, 2, 2, 2, 2, 0}},
      {"side-arm, coin 0, both at 0", 1, false, 0, {0, 0}, 0, 6, 5, 7, {0, 2, 2, 2, 2, 1}},
      {"side-arm, coin 0, ball 0 learned", 1, false, 0, {0, 0}, 2, 6, 5, 7, {3, 2, 2, 2, 2, 1}},
      {"underhand, hit", 2, false, 0, {10}, 2, 7, 5, 6, {2, 2, 2, 2, 3, 2}},
      {"tornado, hit", 3, false, 0, {10}, 2, 5, 5, 7, {2, 2, 2, 4, 2, 2}},
  };
  for (const Case& c : cases) {
    // Without his own form the director gets the next one round, (form + 1) % 4, which differs
    // from the player's in every row.
    const DirectorRecord d = Director(500, c.own_form ? c.form : (c.form + 1) % 4, 0);
    PlayerRecord p = Player(c.form);
    p.control = p.pitch_power = p.speed = 5;
    p.traits[0] = static_cast<U8>(c.aptitude);
    for (int k = 0; k < 6; ++k) p.breaking[k] = 2;
    p.breaking[0] = static_cast<U8>(c.ball0);
    // Ball 5 is the side-arm's other ball. Starting it at 0 makes the rows with ball0 = 0 the case
    // where neither is learned.
    if (c.form == 1) p.breaking[5] = 0;
    Draws draws;
    draws.forced = c.draws;
    Changetd_GainNewForm(d, p, FORM_PITCHING);
    EXPECT_EQ(p.control, c.control) << c.what;
    EXPECT_EQ(p.pitch_power, c.power) << c.what;
    EXPECT_EQ(p.speed, c.speed) << c.what;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p.breaking[k], c.balls[k]) << c.what << " ball " << k;
    // Stops the test here if nothing was drawn, since the next line reads the first recorded
    // range.
    ASSERT_FALSE(draws.ranges.empty()) << c.what;
    EXPECT_EQ(draws.ranges[0], std::make_pair(0, 99)) << c.what;
    // The number of draws must match too: a coin tossed after a miss, or for a form other than the
    // side-arm, would shift the random sequence and fails here.
    EXPECT_EQ(draws.ranges.size(), c.draws.size()) << c.what;
  }
}

// The changes from 5 are not all upwards: form 1 ends with contact 3 and power 8, form 2 with
// contact 8 and power 3. Form 3 adds 1 to three values and 3 to the batting rank.
TEST(ChangetdRules, TheBattingGainsAreFixed) {
  struct Case {
    int form, contact, eye, power, rank;
  } cases[] = {{0, 7, 7, 6, 5}, {1, 3, 6, 8, 5}, {2, 8, 6, 3, 5}, {3, 6, 6, 6, 8}};
  for (const Case& c : cases) {
    PlayerRecord p = Player(0, c.form);
    p.contact = p.eye = p.batting_rank = 5;
    p.power = 5;
    // Nothing is queued; the object only listens, so that the check for an empty list below can
    // show that batting gains use no random numbers.
    Draws draws;
    Changetd_GainNewForm(Director(500, 0, 0), p, FORM_BATTING);
    EXPECT_EQ(p.contact, c.contact) << c.form;
    EXPECT_EQ(p.eye, c.eye) << c.form;
    EXPECT_EQ(p.power, c.power) << c.form;
    EXPECT_EQ(p.batting_rank, c.rank) << c.form;
    EXPECT_TRUE(draws.ranges.empty()) << c.form;
  }
}

// Follows one player through both commits and both stops. A commit saves side and old form in byte
// 86, sets the days, applies the drop and writes the new form. The pitching copy lies in bits 0-2
// and the batting copy in bits 3-5, so the two changes can run side by side.
TEST(ChangetdRules, CommitsSaveTheOldFormAndAStopPutsItBack) {
  // The director pitches side-arm and bats standard.
  const DirectorRecord d = Director(500, 1, 0);
  PlayerRecord p = Player(0, 0);
  // Both sides are set to left because a set bit shows whether it was saved and brought back; a
  // clear one would look right even if it had been lost.
  p.form_word = static_cast<U16>(p.form_word | 1u << 6 | 1u << 9);  // throws and bats left
  p.control = p.pitch_power = p.speed = 5;
  p.contact = p.eye = p.batting_rank = 5;
  p.power = 5;
  // Pitching to side-arm: the days count the new form, the director's own (30 - 8).
  Changetd_CommitPitching(d, p, 1);
  EXPECT_EQ(Changetd_PlayerForm(p, FORM_PITCHING), 1);
  EXPECT_TRUE(Player_ThrowsLeft(p));
  EXPECT_EQ(Changetd_DaysLeft(p, FORM_PITCHING), 22);
  // The saved three bits are side + 2 * form: left arm and form 0 give 1.
  EXPECT_EQ(Rec_U8(p, 86) & 7, 1);  // arm left, form 0
  EXPECT_EQ(p.control, 4);          // overhand left
  // Batting from standard to switch: the days count the old form, the
  // director's own (30 - 8); the side bit is cleared.
  Changetd_CommitBatting(d, p, 3);
  EXPECT_EQ(Changetd_PlayerForm(p, FORM_BATTING), 3);
  EXPECT_FALSE(Player_BatsLeft(p));
  // This value includes the side in its low bit: 2 * 3 + 0 = 6. Had the left side been kept, it
  // would be 7.
  EXPECT_EQ(Player_BattingForm(p), 6u);
  EXPECT_EQ(Changetd_DaysLeft(p, FORM_BATTING), 22);
  EXPECT_EQ((Rec_U8(p, 86) >> 3) & 7, 1);
  EXPECT_EQ(p.contact, 4);
  // Stopping both: the old forms and sides are back, the drops stay.
  Changetd_StopChange(p, FORM_BATTING);
  EXPECT_EQ(Changetd_PlayerForm(p, FORM_BATTING), 0);
  EXPECT_TRUE(Player_BatsLeft(p));
  EXPECT_EQ(Changetd_DaysLeft(p, FORM_BATTING), 0);
  // Stopping the batting change must leave the pitching counter and its saved form alone, as that
  // change is still running.
  EXPECT_EQ(Changetd_DaysLeft(p, FORM_PITCHING), 22);
  Changetd_StopChange(p, FORM_PITCHING);
  EXPECT_EQ(Changetd_PlayerForm(p, FORM_PITCHING), 0);
  EXPECT_TRUE(Player_ThrowsLeft(p));
  EXPECT_EQ(Changetd_DaysLeft(p, FORM_PITCHING), 0);
  // The stop gives nothing back: control was 5, lost 1 at the commit and remains 4. A cancelled
  // change therefore has a lasting price.
  EXPECT_EQ(p.control, 4);
  EXPECT_EQ(p.contact, 4);
  // The skipping flag in bit 7 of +86 is never touched.
  PlayerRecord skipper = Player(2, 2);
  // Byte 86 starts with just the top bit set, so a commit that stored the whole byte instead of
  // its three bits would lose it.
  Rec_SetU8(skipper, 86, 0x80);
  Changetd_CommitPitching(d, skipper, 3);
  Changetd_CommitBatting(d, skipper, 0);
  // Right side and form 2 save as 2 * 2 = 4 in each group, so the byte is 0x80 + 4 + 32 = 0xA4.
  EXPECT_EQ(Rec_U8(skipper, 86), 0x80 | 4 | 4 << 3);
}

TEST(ChangetdRules, TheProposalLineDependsOnTheDirectorsOwnForm) {
  const DirectorRecord d = Director(500, 2, 1);
  struct Case {
    FormKind kind;
    int pitching, batting;
    std::pair<int, int> range;
  } cases[] = {{FORM_PITCHING, 2, 0, {0, 5}},
               {FORM_PITCHING, 1, 1, {6, 9}},
               {FORM_BATTING, 0, 1, {0, 5}},
               {FORM_BATTING, 2, 2, {6, 9}}};
  for (const Case& c : cases) {
    // No value is forced; what counts is the range asked for and that a single draw is made.
    Draws draws;
    const int line = Changetd_DrawProposalLine(d, Player(c.pitching, c.batting), c.kind);
    ASSERT_EQ(draws.ranges.size(), 1u);
    EXPECT_EQ(draws.ranges[0], c.range);
    EXPECT_GE(line, c.range.first);
    EXPECT_LE(line, c.range.second);
  }
}

// Persuasion and motivation cross their steps together from row to row: 299 with 118 scores -50,
// 300 with 119 scores 90, 600 with 209 scores 140. At the top, 999 with 255 falls back to 0, so a
// higher input does not always mean a higher score.
TEST(ChangetdRules, TheAnswerScoreAndItsDraw) {
  struct Case {
    int persuasion, motivation, score;
  } cases[] = {{0, 0, -50},     {299, 118, -50}, {300, 119, 90}, {599, 208, 90},
               {600, 209, 140}, {998, 254, 140}, {999, 255, 0},  {2000, 100, -30}};
  for (const Case& c : cases) {
    DirectorRecord d{};
    Rec_SetU16(d, 48, static_cast<U16>(c.persuasion));
    PlayerRecord p{};
    p.motivation = static_cast<U8>(c.motivation);
    EXPECT_EQ(Changetd_AnswerScore(d, p), c.score) << c.persuasion << " " << c.motivation;
  }
  // s = 90: a roll of 89 is willing, 90 reluctant.
  DirectorRecord d{};
  // Persuasion 300 and motivation 150 lie inside the rows that score 90.
  Rec_SetU16(d, 48, 300);
  PlayerRecord p{};
  p.motivation = 150;
  {
    Draws draws;
    draws.forced = {89, 2};
    EXPECT_EQ(Changetd_DrawAnswer(d, p), 2);
    EXPECT_EQ(draws.ranges[0], std::make_pair(0, 100));
    EXPECT_EQ(draws.ranges[1], std::make_pair(0, 3));
  }
  {
    Draws draws;
    // The reluctant lines are 4-7, so the returned number alone tells a caller how the player
    // answered.
    draws.forced = {90, 6};
    EXPECT_EQ(Changetd_DrawAnswer(d, p), 6);
    EXPECT_EQ(draws.ranges[1], std::make_pair(4, 7));
  }
}

// Managers 0 and 3 are ruled out for different reasons. Of the two left, 1 and 2, the later one is
// expected.
TEST(ChangetdRules, TheSpeakersAreAvailableManagersOnly) {
  SchoolRecord school{};
  ManagerTable managers{};
  for (int i = 0; i < SCHOOL_MANAGERS; ++i) managers[static_cast<std::size_t>(i)].index_word = static_cast<U8>(i);
  school.manager_count = 0;
  // The records themselves are free at this point; the count of 0 alone makes the answer -1.
  EXPECT_EQ(Changetd_SpeakingManager(school, managers.data()), -1);
  school.manager_count = 4;
  Rec_SetU8(managers[0], 55, 0x02);  // on an errand
  Rec_SetU8(managers[3], 41, 1);     // hidden
  EXPECT_EQ(Changetd_SpeakingManager(school, managers.data()), 2);
  // Managers beyond the count are never read, available or not.
  Rec_SetU8(managers[1], 55, 0x10);
  Rec_SetU8(managers[2], 41, 1);
  EXPECT_EQ(Changetd_SpeakingManager(school, managers.data()), -1);
}

// The form change's evening notice is the club's first manager's, whatever
// she is doing; a club without managers hears it from the navigator.
TEST(ChangetdRules, TheFirstManagerSpeaksTheFormChangeNotice) {
  SchoolRecord school{};
  school.manager_count = 0;
  // The school is the one argument, so no manager's state can influence the result.
  EXPECT_EQ(Changetd_NoticeManager(school), -1);
  for (int count : {1, 3, 6}) {
    school.manager_count = static_cast<U8>(count);
    EXPECT_EQ(Changetd_NoticeManager(school), 0) << count;
  }
}

// Lines are numbered separately for batting successes, pitching successes and failures. In the
// failure lines, 0-2 are for batting and 3-6 for pitching. The groups follow each other without a
// gap, so a line added to one moves the bounds of those behind it.
TEST(ChangetdRules, EachNoticeGroupBeginsWithItsSentence) {
  struct Case {
    FormKind kind;
    bool success;
    int form, first, last;
    const char* start;
  } cases[] = {
      {FORM_BATTING, true, 0, 0, 3, "%s1くんがスタンダード打法への転向に成功したようです！"},
      {FORM_BATTING, true, 1, 4, 7, "%s1くんが一本足打法への転向に成功したようです！"},
      {FORM_BATTING, true, 2, 8, 12, "%s1くんが振り子打法への転向に成功したようです！"},
      {FORM_BATTING, true, 3, 13, 17, "%s1くんがスイッチへの転向に成功したようです！"},
      {FORM_PITCHING, true, 0, 0, 2, "%s1くんがオーバースローへの転向に成功したようです！"},
      {FORM_PITCHING, true, 1, 3, 6, "%s1くんがサイドスローへの転向に成功したようです！"},
      {FORM_PITCHING, true, 2, 7, 10, "%s1くんがアンダースローへの転向に成功したようです！"},
      {FORM_PITCHING, true, 3, 11, 14, "%s1くんがトルネード投法への転向に成功したようです！"},
      {FORM_BATTING, false, 2, 0, 2, "%s1くんが投打の転向に失敗したようです…。"},
      {FORM_PITCHING, false, 1, 3, 6, "%s1くんが投打の転向に失敗したようです…。"},
  };
  for (const Case& c : cases) {
    FormChangeOutcome o;
    o.kind = c.kind;
    o.success = c.success;
    o.form = c.form;
    // Starting at -1 makes an output that was not written fail the comparison.
    int first = -1, last = -1;
    Changetd_NoticeRange(o, &first, &last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    for (int line = first; line <= last; ++line) {
      const ConvLine& l = Changetd_NoticeLine(o, line);
      // rfind with position 0 matches at the very start or not at all, which makes it a prefix
      // test. The stored text is CP932 and the expected one UTF-8, hence the conversion.
      EXPECT_EQ(cp932::ToUtf8(l.text).rfind(c.start, 0), 0u) << c.start << " " << line;
      EXPECT_EQ(l.left, CHANGETD_MANAGER);
      EXPECT_EQ(l.background, 3);
      EXPECT_GE(l.left_face, 13);
      EXPECT_LE(l.left_face, 15);
    }
  }
}

// --- The evening progress over a small club ---------------------------------

class ChangetdProgress : public ::testing::Test {
 protected:
  // With a form that no player here has, the director adds no bonus for his own form.
  DirectorRecord director = Director(500, 3, 3);  // never the players' forms
  std::vector<PlayerRecord> players;
  DateWord date = 0;

  void SetUp() override {
    players.assign(6, PlayerRecord{});
    for (std::size_t i = 0; i < players.size(); ++i) {
      players[i] = Player(0, 0);
      // The index equals the position in the vector, so the player reported by an outcome can be
      // used directly to look him up.
      players[i].index = static_cast<U8>(i);
    }
    // The day starts at 0 and NextDay raises it; the progress tells days apart by this date.
    DateWord_SetMonth(date, 5);
  }
  // A new day must have a different date, or the progress would take it for more calls on a day
  // already finished.
  void NextDay() { DateWord_SetDay(date, DateWord_Day(date) + 1); }
  // Runs a whole day: calls until the progress has nothing more today.
  std::vector<FormChangeOutcome> RunDay(FormChangeDay& day) {
    // Each return of 1 hands over one ended change and leaves the position in day, so the next
    // call goes on behind it. A return of 0 ends the loop. The caller must pass the same day
    // object throughout.
    std::vector<FormChangeOutcome> ended;
    FormChangeOutcome o;
    while (Changetd_AdvanceOver(day, date, director, players.data(), static_cast<int>(players.size()), &o) == 1) {
      ended.push_back(o);
    }
    return ended;
  }
};

// Every third day (d = 1, 4, 7, ...) the player is out and his counter must stand still. Sixteen
// counted days therefore take 24 calendar days, d = 0 to 23, with 8 days out; each of the four
// reasons comes up twice.
TEST_F(ChangetdProgress, ASixteenDayChangeEndsOnTheSixteenthDayThePlayerIsStepped) {
  Player_SetPitchingChangeDays(players[2], 16);
  FormChangeDay day;
  // The last day rolls for success without a forced value, so the seed keeps the run repeatable.
  // The test does not look at whether the change succeeded.
  Rand_Seed(5);
  // Days out: injured, in hospital treatment, marked by +78, absent.
  const std::vector<std::function<void(PlayerRecord&, bool)>> outs = {
      [](PlayerRecord& p, bool on) { p.injury_days = on ? 3 : 0; },
      [](PlayerRecord& p, bool on) { Rec_SetU8(p, 88, on ? 0x04 : 0x01); },  // bit 0 alone is no treatment
      [](PlayerRecord& p, bool on) { Rec_SetU8(p, 78, on ? 1 : 0); },
      [](PlayerRecord& p, bool on) { Player_SetAbsent(p, on ? 1 : 0); },
  };
  int stepped = 0;
  for (int d = 0; d < 40 && stepped < 16; ++d) {
    const bool out = d % 3 == 1;
    // Yesterday's reason has to be cleared first, otherwise the player would stay out for good
    // after the first one.
    for (auto& f : outs) f(players[2], false);
    if (out) outs[static_cast<std::size_t>(d / 3) % outs.size()](players[2], true);
    const auto ended = RunDay(day);
    // Counted before the comparison, so on a day out the expected number is the same as the day
    // before.
    if (!out) ++stepped;
    if (stepped < 16) {
      EXPECT_TRUE(ended.empty()) << "day " << d;
      EXPECT_EQ(Changetd_DaysLeft(players[2], FORM_PITCHING), 16 - stepped) << "day " << d;
    } else {
      ASSERT_EQ(ended.size(), 1u);
      EXPECT_EQ(ended[0].player, 2);
      EXPECT_EQ(ended[0].kind, FORM_PITCHING);
    }
    NextDay();
  }
  // Shows that the loop ended by reaching the sixteenth step and not by its bound of 40 days.
  EXPECT_EQ(stepped, 16);
  EXPECT_EQ(Changetd_DaysLeft(players[2], FORM_PITCHING), 0);
  // Resolved once: the counter stays 0 and nothing ends again.
  EXPECT_TRUE(RunDay(day).empty());
}

// The change succeeds when the roll is below the chance. With 99 that leaves a single losing roll,
// so no change is ever certain.
TEST_F(ChangetdProgress, TheRollAgainstTheChance) {
  // Own form, coaching 850, aptitude 1: chance 99.
  director = Director(850, 1, 0);
  struct Case {
    int roll;
    bool success;
  } cases[] = {{99, false}, {98, true}, {0, true}};
  for (const Case& c : cases) {
    PlayerRecord& p = players[0];
    p = Player(0, 0);
    p.traits[0] = 1;
    p.speed = 5;
    // Going through the commit, not just setting fields, saves form 0 and takes the drop of 3 from
    // speed, which the failing row needs for its result.
    Changetd_CommitPitching(director, p, 1);
    ASSERT_EQ(Changetd_DaysLeft(p, FORM_PITCHING), 16);
    // Shortened from 16 so that one step brings the counter to 0 and triggers the roll.
    Player_SetPitchingChangeDays(p, 1);
    Draws draws;
    // The gain's limit here is 50 + 20 + 10 = 80, so 99 misses and no coin is drawn. When the
    // change fails there is no gain and the second value stays in the queue.
    draws.forced = {c.roll, 99};  // the roll, then the gain's breaking-ball roll (a miss)
    FormChangeOutcome o;
    ASSERT_EQ(Changetd_StepPlayer(director, p, &o), 1);
    EXPECT_EQ(draws.ranges[0], std::make_pair(0, 99));
    EXPECT_EQ(o.success, c.success) << c.roll;
    EXPECT_EQ(Changetd_PlayerForm(p, FORM_PITCHING), c.success ? 1 : 0) << c.roll;
    EXPECT_EQ(p.speed, c.success ? 4 : 2) << c.roll;  // 5 - 3 for leaving, + 2 on success
    // On failure the outcome names the form the player went back to, read after the old one was
    // restored.
    EXPECT_EQ(o.form, c.success ? 1 : 0);
  }
}

TEST_F(ChangetdProgress, AFailedSwitchPutsTheSideBack) {
  PlayerRecord& p = players[0];
  // Sets the batting side to left. The switch clears it at the commit, so the saved copy is the
  // only place it can come back from.
  p.form_word = static_cast<U16>(p.form_word | 1u << 9);
  p.contact = 5;
  Changetd_CommitBatting(director, p, 3);
  Player_SetBattingChangeDays(p, 1);
  Draws draws;
  // As the chance is cut to 99 at most, a roll of 99 fails whatever the director and the player
  // are like.
  draws.forced = {99};
  FormChangeOutcome o;
  ASSERT_EQ(Changetd_StepPlayer(director, p, &o), 1);
  EXPECT_FALSE(o.success);
  EXPECT_EQ(o.kind, FORM_BATTING);
  EXPECT_EQ(Player_BattingForm(p), 1u);  // standard, bats left
  EXPECT_EQ(p.contact, 4);               // the drop stays
}

// A step returns as soon as one change ends, so the two counters of player 1 never both end in one
// call. His batting counter loses nothing on that day and goes from 5 to 4 on the next. Player 3,
// whose pitching still runs on, has both counters lowered on the same day.
TEST_F(ChangetdProgress, ThePitchingEndingMakesTheBattingCounterWait) {
  Player_SetPitchingChangeDays(players[1], 1);
  Player_SetBattingChangeDays(players[1], 5);
  Player_SetPitchingChangeDays(players[3], 4);
  Player_SetBattingChangeDays(players[3], 5);
  FormChangeDay day;
  const auto ended = RunDay(day);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(Changetd_DaysLeft(players[1], FORM_BATTING), 5);
  EXPECT_EQ(Changetd_DaysLeft(players[3], FORM_PITCHING), 3);
  EXPECT_EQ(Changetd_DaysLeft(players[3], FORM_BATTING), 4);
  NextDay();
  RunDay(day);
  EXPECT_EQ(Changetd_DaysLeft(players[1], FORM_BATTING), 4);
}

// The first call stops at player 1, the second steps 2 and 3 and stops at 4, the third steps 5 and
// reports 0. Further calls on that date must find the round complete, so the counters at 10 end at
// 9 and not lower.
TEST_F(ChangetdProgress, EveryPlayerIsSteppedOnceADayHoweverOftenItIsCalled) {
  // Players 1 and 4 end today; 0, 2 and 5 run on.
  for (std::size_t i : {0u, 2u, 5u}) Player_SetBattingChangeDays(players[i], 10);
  Player_SetPitchingChangeDays(players[1], 1);
  Player_SetBattingChangeDays(players[4], 1);
  FormChangeDay day;
  FormChangeOutcome o;
  const int count = static_cast<int>(players.size());
  ASSERT_EQ(Changetd_AdvanceOver(day, date, director, players.data(), count, &o), 1);
  EXPECT_EQ(o.player, 1);
  EXPECT_EQ(Changetd_DaysLeft(players[2], FORM_BATTING), 10);  // not reached yet
  // The weather of the day changes nothing: the same date goes on.
  DateWord rainy = Bits_With(date, 20, 9, 1);
  ASSERT_EQ(Changetd_AdvanceOver(day, rainy, director, players.data(), count, &o), 1);
  EXPECT_EQ(o.player, 4);
  EXPECT_EQ(Changetd_AdvanceOver(day, date, director, players.data(), count, &o), 0);
  EXPECT_EQ(Changetd_AdvanceOver(day, date, director, players.data(), count, &o), 0);
  for (std::size_t i : {0u, 2u, 5u}) EXPECT_EQ(Changetd_DaysLeft(players[i], FORM_BATTING), 9) << i;
  // Players beyond the count are never examined.
  NextDay();
  Player_SetBattingChangeDays(players[5], 1);
  // With a count of 5 the last index is 4, so player 5 keeps his 1 although that change would end
  // today. Player 0 has now been stepped on two days, 10 - 2 = 8.
  EXPECT_EQ(Changetd_AdvanceOver(day, date, director, players.data(), 5, &o), 0);
  EXPECT_EQ(Changetd_DaysLeft(players[5], FORM_BATTING), 1);
  EXPECT_EQ(Changetd_DaysLeft(players[0], FORM_BATTING), 8);
}

// The game's own progress while the schedule skips days and on a tournament
// day: outcomes stand, no notice is shown (nothing waits for a reply).
TEST(ChangetdProgressGame, SkippedDaysAndTournamentDaysShowNoNotice) {
  // Mode 0 sets the flag for skipped days, mode 1 the tournament day. The same three players must
  // give the same results in both.
  for (int mode : {0, 1}) {
    Game_Reset();
    // The position in the day is not part of what Game_Reset clears here, so it is reset by its
    // own call. Otherwise the second round could meet a date that counts as finished.
    Changetd_ResetProgress();
    GameState& g = Game_State();
    g.school.first_years = 3;
    g.school.manager_count = 1;
    for (int i = 0; i < 3; ++i) g.team[static_cast<std::size_t>(i)].index = static_cast<U8>(i);
    Player_SetPitchingChangeDays(g.team[0], 1);
    Player_SetBattingChangeDays(g.team[1], 2);
    Player_SetBattingChangeDays(g.team[2], 1);
    if (mode == 0) {
      AdvanceModeFlag = 1;
    } else {
      System_SetPlayMode(g.system, PLAY_MODE_TOURNAMENT_DAY);
    }
    int ended = 0;
    while (Changetd_AdvanceFormChanges(nullptr, &g.school) == 1) ++ended;
    // This is a global, so it is cleared before the checks and cannot leak into the second mode or
    // another test.
    AdvanceModeFlag = 0;
    // Players 0 and 2 had one day left and end; player 1 goes from 2 to 1.
    EXPECT_EQ(ended, 2) << mode;
    // A pending notice would make the caller wait for a reply that cannot come, since no window
    // was opened.
    EXPECT_EQ(FormChangeNoticePending, 0) << mode;
    EXPECT_EQ(Changetd_DaysLeft(g.team[0], FORM_PITCHING), 0);
    EXPECT_EQ(Changetd_DaysLeft(g.team[1], FORM_BATTING), 1);
    EXPECT_EQ(Changetd_DaysLeft(g.team[2], FORM_BATTING), 0);
  }
  // Leaves neither players nor a half-finished day to the tests that run after this one.
  Game_Reset();
  Changetd_ResetProgress();
}

}  // namespace
