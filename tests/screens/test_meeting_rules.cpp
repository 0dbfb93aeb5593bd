// The individual meeting's rules: the topic of a player meeting, the
// judgement of the answer, its effects, the manager's lesson, reports and
// small talk, and the squad lecture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "data/records.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/meeting_rules.h"
#include "screens/commands/meeting_scripts.h"
#include "screens/commands/skills.h"
#include "season/calendar/calendar.h"
#include "season/events/practice_report.h"

namespace {

// The neutral player the tests start from: no topic gate opens for him and no manager has anything
// to report about him. Bytes 109, 111 and 113 are guts, motivation and nerve, the word at 115 is
// experience, and the rest is zero: temperament 0, no skills, present. A test then changes only
// the field it is about.
PlayerRecord Player(int year = 0) {
  PlayerRecord p{};
  Rec_SetU16(p, 93, 200);  // maximum strength
  Rec_SetU16(p, 95, 200);  // current
  Rec_SetU8(p, 103, 255);  // caps of guts, motivation, nerve
  Rec_SetU8(p, 105, 255);
  Rec_SetU8(p, 107, 255);
  Rec_SetU8(p, 109, 100);
  Rec_SetU8(p, 111, 100);
  Rec_SetU8(p, 113, 100);
  Rec_SetU16(p, 115, 500);
  Player_SetYear(p, static_cast<unsigned>(year));
  return p;
}

// The topic from the draws the gates make, replayed on the same seed.
TEST(MeetingTopic, EachGateOpensItsGroupAndTheRestIsSmallTalk) {
  // set changes one field so that one gate can open; low and high bound the topics behind that
  // gate, both included.
  struct Case {
    const char* what;
    void (*set)(PlayerRecord&);
    int low, high;
  };
  const Case cases[] = {
      {"tired", [](PlayerRecord& p) { Rec_SetU16(p, 95, 39); }, 0, 4},
      {"low spirits", [](PlayerRecord& p) { Rec_SetU8(p, 111, 29); }, 5, 9},
      {"at ease", [](PlayerRecord& p) { Rec_SetU8(p, 113, 225); }, 10, 14},
      {"nervous", [](PlayerRecord& p) { Rec_SetU8(p, 113, 69); }, 15, 18},
      {"inexperienced", [](PlayerRecord& p) { Rec_SetU16(p, 115, 399); }, 19, 22},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    int opened = 0;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
      PlayerRecord p = Player(2);  // third year: gates of 50
      c.set(p);
      // The seed is set just before the call, so the 400 runs are the same every time and the
      // counts below cannot vary from run to run.
      Rand_Seed(seed);
      const int topic = Meeting_ChoosePlayerTopic(p, MeetingDay{});
      if (topic >= c.low && topic <= c.high) {
        ++opened;
        seen.insert(topic);
      } else {
        // When the gate's draw fails no other gate applies, because only one field is out of the
        // ordinary, and the topic comes from the general group.
        EXPECT_GE(topic, 23) << c.what;
      }
    }
    // Every topic of the group must have come up, not just some of them.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1)) << c.what;
    // A gate of 50 in 100 should open about 200 times in 400 seeds; the limits leave 50 either
    // way.
    EXPECT_GT(opened, 150) << c.what;
    EXPECT_LT(opened, 250) << c.what;
  }
  // Seed 0 with a tired player: the gate draws 38 (< 50), the topic R(0, 4) = 4.
  PlayerRecord tired = Player();
  Rec_SetU16(tired, 95, 39);
  Rand_Seed(0);
  EXPECT_EQ(Rand_Range(0, 99), 38);
  EXPECT_EQ(Rand_Range(0, 4), 4);
  Rand_Seed(0);
  EXPECT_EQ(Meeting_ChoosePlayerTopic(tired, MeetingDay{}), 4);
  // A fifth of the maximum is not below it.
  PlayerRecord edge = Player();
  Rec_SetU16(edge, 95, 40);
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    Rand_Seed(seed);
    EXPECT_GE(Meeting_ChoosePlayerTopic(edge, MeetingDay{}), 23);
  }
}

TEST(MeetingTopic, ConditionTwoTurnsTopic28IntoExamsGroundOrResults) {
  // Find a seed that draws 28 from R(23, 28) for a player whom no gate opens.
  std::uint32_t seed = 0;
  // A gate whose condition does not hold makes no draw, so R(23, 28) is the first draw for this
  // player and can be tried here without calling the chooser.
  for (;; ++seed) {
    Rand_Seed(seed);
    if (Rand_Range(23, 28) == 28) break;
  }
  struct Case {
    int condition, mark;
    bool ground_unavailable;
    int topic;
  };
  // Conditions 0 and 1 keep topic 28, and 3 and 4 give 29, whatever the day is like. Only
  // condition 2 looks at the day, and it asks for the mark first: mark 4 gives 30 even with the
  // ground unavailable, then an unavailable ground gives 31, and 32 is left.
  const Case cases[] = {{0, 4, true, 28}, {1, 0, false, 28}, {3, 4, true, 29}, {4, 0, false, 29},
                        {2, 4, true, 30}, {2, 0, true, 31}, {2, 8, false, 32}};
  for (const Case& c : cases) {
    PlayerRecord p = Player();
    Player_SetCondition(p, static_cast<unsigned>(c.condition));
    Rand_Seed(seed);
    EXPECT_EQ(Meeting_ChoosePlayerTopic(p, MeetingDay{c.mark, c.ground_unavailable}), c.topic) << c.condition;
  }
}

TEST(MeetingAnswer, TheTableHoldsItsCountsAndEveryResultHasLines) {
  int answers = 0, choices = 0, openings = 0;
  for (int t = 0; t < MEETING_TOPICS; ++t) {
    const MeetingTopic& topic = kMeetingTopics[t];
    choices += topic.choices;
    openings += topic.opening ? 1 : 0;
    for (int a = 1; a <= MEETING_ANSWERS; ++a) {
      const MeetingAnswer& ans = topic.answers[a - 1];
      // An answer has a result string exactly when it is one of the topic's choices; beyond them
      // the pointer is null and must not be read.
      EXPECT_EQ(ans.results != nullptr, a <= topic.choices) << t << " " << a;
      if (!ans.results) continue;
      const std::string r = ans.results;
      // The string holds one letter per temperament. A letter that occurs needs lines to show, and
      // lines for a letter that does not occur could never be reached.
      EXPECT_EQ(r.find('G') != std::string::npos, ans.good_lines > 0) << t << " " << a;
      EXPECT_EQ(r.find('B') != std::string::npos, ans.bad_lines > 0) << t << " " << a;
      answers += Meeting_AnswerLines(t, a, MEETING_GOOD) + Meeting_AnswerLines(t, a, MEETING_BAD);
    }
  }
  // Totals over the whole table. Adding or removing a line, a choice or an opening has to be
  // matched here.
  EXPECT_EQ(answers, 545);
  EXPECT_EQ(choices, 80);
  EXPECT_EQ(openings, 8);
}

TEST(MeetingAnswer, TheColumnIsTheTemperamentAndThreeDrawsOne) {
  DirectorRecord director{};
  for (int temperament = 0; temperament < 3; ++temperament) {
    PlayerRecord p = Player();
    Rec_SetU8(p, 121, static_cast<U8>(temperament));
    // The last topic is left out because it is judged by the director's column and not the
    // player's; it is checked at the end of this test.
    for (int t = 0; t < MEETING_TOPICS - 1; ++t) {
      for (int a = 1; a <= kMeetingTopics[t].choices; ++a) {
        const MeetingResult expected =
            kMeetingTopics[t].answers[a - 1].results[temperament] == 'G' ? MEETING_GOOD : MEETING_BAD;
        // No seed is set: with temperaments 0 to 2 the result comes from the table alone.
        EXPECT_EQ(Meeting_JudgeAnswer(p, t, a, director), expected) << t << " " << a;
      }
    }
  }
  // Temperament 3 (and anything above, as saved) draws a column per answer.
  for (int temperament : {3, 200}) {
    PlayerRecord p = Player();
    Rec_SetU8(p, 121, static_cast<U8>(temperament));
    std::set<int> columns;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
      Rand_Seed(seed);
      // The draw is made once by hand and then repeated from the same seed, which shows that the
      // column is R(0, 2) and the first draw made.
      const int expected = Rand_Range(0, 2);
      Rand_Seed(seed);
      const int column = Meeting_AnswerColumn(p, 1, 1, director);
      EXPECT_EQ(column, expected);
      columns.insert(column);
    }
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2}));
  }
  // Topic 18: answer 1 always good, answer 2 always bad.
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    // Temperament 3 makes the column random, so a constant result means that the answer has the
    // same letter in every column.
    PlayerRecord p = Player();
    Rec_SetU8(p, 121, 3);
    Rand_Seed(seed);
    EXPECT_EQ(Meeting_JudgeAnswer(p, 18, 1, director), MEETING_GOOD);
    EXPECT_EQ(Meeting_JudgeAnswer(p, 18, 2, director), MEETING_BAD);
  }
  // Topic 32: the director's column, whatever the player's temperament; a
  // saved value above 2 reads as 2.
  PlayerRecord p = Player();
  Rec_SetU8(p, 121, 0);
  const struct {
    int director;
    MeetingResult first, second;
  } topic32[] = {{0, MEETING_GOOD, MEETING_BAD}, {1, MEETING_BAD, MEETING_GOOD}, {2, MEETING_BAD, MEETING_GOOD},
                 {9, MEETING_BAD, MEETING_GOOD}};
  // The player keeps temperament 0 throughout, yet the results turn round between director 0 and
  // director 1, so his own column plays no part.
  for (const auto& c : topic32) {
    Rec_SetU8(director, 22, static_cast<U8>(c.director));
    EXPECT_EQ(Meeting_JudgeAnswer(p, 32, 1, director), c.first) << c.director;
    EXPECT_EQ(Meeting_JudgeAnswer(p, 32, 2, director), c.second) << c.director;
  }
}

TEST(MeetingAnswer, EffectsByGroupStayWithinZeroAndTheCaps) {
  struct Case {
    int topic;
    MeetingResult result;
    int guts, motivation, nerve;
  };
  // The cases give each group's first topic a good answer and its last a bad one, all starting
  // from 100. Topics 0 to 4 and 19 to 22 move guts and motivation by 10. Topics 10 to 14 move
  // motivation by 10, and only a good answer touches nerve. Topics 15 to 18 move motivation by 10
  // and nerve by +20 or -10. From 23 up only motivation moves. Topics 5 to 9 draw their amount and
  // are tested separately below.
  const Case cases[] = {
      {0, MEETING_GOOD, 110, 110, 100},  {4, MEETING_BAD, 90, 90, 100},    {10, MEETING_GOOD, 100, 110, 170},
      {14, MEETING_BAD, 100, 90, 100},   {15, MEETING_GOOD, 100, 110, 120}, {18, MEETING_BAD, 100, 90, 90},
      {19, MEETING_GOOD, 110, 110, 100}, {22, MEETING_BAD, 90, 90, 100},    {23, MEETING_GOOD, 100, 110, 100},
      {32, MEETING_BAD, 100, 90, 100},
  };
  for (const Case& c : cases) {
    PlayerRecord p = Player();
    Meeting_ApplyAnswer(p, c.topic, c.result);
    EXPECT_EQ(Rec_U8(p, 109), c.guts) << c.topic;
    EXPECT_EQ(Rec_U8(p, 111), c.motivation) << c.topic;
    EXPECT_EQ(Rec_U8(p, 113), c.nerve) << c.topic;
  }
  // E2: motivation by R(10, 20) either way.
  for (MeetingResult r : {MEETING_GOOD, MEETING_BAD}) {
    PlayerRecord p = Player();
    Rand_Seed(5);
    // The amount is drawn here first and the seed set again, so the call must take the same value
    // as its first draw.
    const int amount = Rand_Range(10, 20);
    Rand_Seed(5);
    Meeting_ApplyAnswer(p, 7, r);
    EXPECT_EQ(Rec_U8(p, 111), 100 + (r == MEETING_GOOD ? amount : -amount));
  }
  // E3 good sets nerve to exactly 170, from below and from above.
  for (int nerve : {100, 200}) {
    PlayerRecord p = Player();
    Rec_SetU8(p, 113, static_cast<U8>(nerve));
    Meeting_ApplyAnswer(p, 12, MEETING_GOOD);
    EXPECT_EQ(Rec_U8(p, 113), 170);
  }
  // Motivation stops at its cap and at 0.
  PlayerRecord high = Player();
  // 100 + 10 would be 110, but byte 105 is the cap of motivation and holds it at 105.
  Rec_SetU8(high, 105, 105);
  Rec_SetU8(high, 111, 100);
  Meeting_ApplyAnswer(high, 25, MEETING_GOOD);
  EXPECT_EQ(Rec_U8(high, 111), 105);
  PlayerRecord low = Player();
  // 4 - 10 and 3 - 10 must end at 0; in an unsigned byte they would otherwise wrap round to 250
  // and 249.
  Rec_SetU8(low, 111, 4);
  Rec_SetU8(low, 109, 3);
  Meeting_ApplyAnswer(low, 1, MEETING_BAD);
  EXPECT_EQ(Rec_U8(low, 111), 0);
  EXPECT_EQ(Rec_U8(low, 109), 0);
}

// Sets only the ability bytes the rules are tested on, 44, 47 and 49, in that order. The others
// stay 0, so a result can be traced to these three.
ManagerRecord Manager(int a, int care, int b) {
  ManagerRecord m{};
  Rec_SetU8(m, 44, static_cast<U8>(a));
  Rec_SetU8(m, 47, static_cast<U8>(care));
  Rec_SetU8(m, 49, static_cast<U8>(b));
  return m;
}

TEST(MeetingLesson, TheChanceAddsTheTwoBonuses) {
  // Each of the two abilities has a bonus of its own and the lowest values count against the
  // manager, so the sum can be negative.
  EXPECT_EQ(Meeting_LessonBonus(Manager(0, 0, 0)), -3);
  EXPECT_EQ(Meeting_LessonBonus(Manager(15, 0, 15)), 30);
  EXPECT_EQ(Meeting_LessonBonus(Manager(12, 0, 5)), 16);  // 15 (from 10) + 1 (from 3)
  EXPECT_EQ(Meeting_LessonBonus(Manager(1, 0, 1)), 5);
  // A bonus of -3 must come out as a chance of exactly 0, not a negative one, whatever the seed.
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    Rand_Seed(seed);
    EXPECT_EQ(Meeting_LessonChance(Manager(0, 0, 0)), 0);
  }
}

// Slot k is the 16-bit word at 127 + 2k, so {5, 31} puts 5 at 127 and 31 at 129. Slots beyond the
// list keep what they held, so a shorter list does not clear a longer one.
void SetSkills(PlayerRecord& p, std::initializer_list<int> skills) {
  int k = 0;
  for (int s : skills) Rec_SetU16(p, 127 + 2 * static_cast<std::size_t>(k++), static_cast<U16>(s));
}

// The seed whose first draw of Skill_Draw(category, position) gives skill.
std::uint32_t SeedDrawing(int category, int position, int skill) {
  // Works for Meeting_LearnSkill because its first draw is this same Skill_Draw. The caller must
  // seed again with the result, and the skill must fit the player, or a refused draw leads on to
  // another.
  for (std::uint32_t seed = 0; seed < 100000; ++seed) {
    Rand_Seed(seed);
    if (Skill_Draw(category, position) == skill) return seed;
  }
  ADD_FAILURE() << "no seed draws " << skill;
  return 0;
}

TEST(MeetingLesson, LearnSkillDrawsFromTheCategoryAndFitsTheSlots) {
  PlayerRecord p = Player();
  // An index other than 0 shows that pair[0] takes the player's own index and is not just left at
  // zero.
  p.index = 7;
  Player_SetPosition(p, 0);
  U8 pair[2] = {};
  Rand_Seed(0);
  EXPECT_EQ(Meeting_LearnSkill(p, 0, 0, pair), 4);  // コントロール＋１
  EXPECT_EQ(Skill_Slot(p, 0), 4);
  EXPECT_EQ(pair[0], 7);
  EXPECT_EQ(pair[1], 4);
  PlayerRecord q = Player();
  Rand_Seed(0);
  // The skill goes into the slot that was asked for, even with slots 0 and 1 empty, and the pair
  // may be null when nothing has to be recorded.
  EXPECT_EQ(Meeting_LearnSkill(q, 4, 2, nullptr), 47);
  EXPECT_EQ(Skill_Slot(q, 2), 47);

  // Holding 31, drawing 33 replaces it in its own slot.
  PlayerRecord r = Player();
  SetSkills(r, {5, 31});
  // Skill_Fit returns the slot to write, or -1 for a refusal. Slot 2 was offered, but 31 sits in
  // slot 1 and is replaced there, so the answer is 1 and slot 2 stays empty.
  EXPECT_EQ(Skill_Fit(r, 33, 2), 1);
  Rand_Seed(SeedDrawing(2, 2, 33));
  EXPECT_EQ(Meeting_LearnSkill(r, 2, 2, nullptr), 33);
  EXPECT_EQ(Skill_Slot(r, 1), 33);
  EXPECT_EQ(Skill_Slot(r, 2), 0);
  // Holding 33, drawing 31 is refused; so are a skill held and an exclusive pair.
  EXPECT_EQ(Skill_Fit(r, 31, 2), -1);
  EXPECT_EQ(Skill_Fit(r, 33, 2), -1);
  // 37 takes in 31 and 36: it goes where 31 was, 36's slot becomes -1.
  PlayerRecord s = Player();
  // Slot 3 is offered and stays 0: the new skill takes slot 1, the place of the first skill it
  // takes in, and slot 2 is only marked as emptied.
  SetSkills(s, {8, 31, 36});
  Rand_Seed(SeedDrawing(2, 2, 37));
  EXPECT_EQ(Meeting_LearnSkill(s, 2, 3, nullptr), 37);
  EXPECT_EQ(Skill_Slot(s, 1), 37);
  EXPECT_EQ(Skill_Slot(s, 2), -1);
  EXPECT_EQ(Skill_Slot(s, 3), 0);
  // A slot emptied that way is no skill and not a free slot; 37 refuses 32.
  EXPECT_EQ(Skill_FreeSlot(s), 3);
  // The skills that 37 took in, and 32 along with them, are refused from now on, so a lesson
  // cannot give back a part of what the player already has.
  EXPECT_EQ(Skill_Fit(s, 32, 3), -1);
  EXPECT_EQ(Skill_Fit(s, 36, 3), -1);
  // 44 takes in the fielding skills.
  PlayerRecord t = Player();
  SetSkills(t, {40, 42});
  // Both answers are slot 0, where 40 stands: 44 and 41 each replace it, although slot 2 is
  // offered.
  EXPECT_EQ(Skill_Fit(t, 44, 2), 0);
  EXPECT_EQ(Skill_Fit(t, 41, 2), 0);
  // Exclusive pairs, both ways.
  for (const auto& pair2 : SkillConflictPairs) {
    PlayerRecord u = Player();
    SetSkills(u, {pair2[0]});
    EXPECT_EQ(Skill_Fit(u, pair2[1], 1), -1);
    // One record serves both directions because each list has a single skill and overwrites slot
    // 0.
    SetSkills(u, {pair2[1]});
    EXPECT_EQ(Skill_Fit(u, pair2[0], 1), -1);
  }
  // 22 never gets 24 from lessons, nor 24 gets 22.
  for (int held : {22, 24}) {
    // Many seeds are needed because the banned skill is only one of those in the category; a
    // refused draw is followed by another, so other skills may still be learned.
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
      PlayerRecord v = Player();
      SetSkills(v, {held});
      Rand_Seed(seed);
      const int got = Meeting_LearnSkill(v, 1, 1, nullptr);
      EXPECT_NE(got, held == 22 ? 24 : 22);
      EXPECT_NE(got, held);
    }
  }
}

TEST(MeetingLesson, FiftyRefusedDrawsChangeNothing) {
  // A player holding every running skill's top (33) and 37 refuses category 2.
  PlayerRecord p = Player();
  // Slot 5 is left empty and is the one offered below, so the refusals come from the skills held
  // and not from a lack of room.
  SetSkills(p, {37, 34, 35, 1, 4, 0});
  // 34 and 35 are held, 37 refuses 31-33 and 36, 37 itself is held.
  const PlayerRecord before = p;
  // Filled with 9 so that a write to the pair would show; a lesson that teaches nothing must leave
  // it alone.
  U8 pair[2] = {9, 9};
  Rand_Seed(3);
  EXPECT_EQ(Meeting_LearnSkill(p, 2, 5, pair), 0);
  // The whole record is compared, so a slot marked -1 or any other field touched during a refused
  // draw would be noticed.
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
  EXPECT_EQ(pair[0], 9);
}

TEST(MeetingLesson, OnlyPitchersDrawCategoryZero) {
  for (std::uint32_t seed = 0; seed < 500; ++seed) {
    Rand_Seed(seed);
    // Position 0 is the pitcher. For other positions category 0 may not come up on any of the 500
    // seeds.
    EXPECT_NE(Meeting_LessonCategory(1), 0);
    EXPECT_NE(Meeting_LessonCategory(5), 0);
  }
  std::set<int> pitcher;
  for (std::uint32_t seed = 0; seed < 500; ++seed) {
    Rand_Seed(seed);
    pitcher.insert(Meeting_LessonCategory(0));
  }
  // The pitcher draws from all five categories, so category 0 is added to the others and does not
  // replace them.
  EXPECT_EQ(pitcher.size(), 5u);
}

TEST(MeetingLesson, TryLessonTeachesAPlayerWithAFreeSlotIntoPairZero) {
  PlayerRecord team[3] = {Player(), Player(), Player()};
  for (int i = 0; i < 3; ++i) {
    team[i].index = static_cast<U8>(i);
    Player_SetPosition(team[i], 4);
  }
  // Players 0 and 2 have all six slots filled, which leaves player 1 as the only one who can be
  // taught, whatever the draw.
  SetSkills(team[0], {1, 4, 8, 9, 10, 11});
  SetSkills(team[2], {1, 4, 8, 9, 10, 11});
  PracticeReport report{};
  int taught = 0;
  // Even the best manager does not teach on every seed, so seeds are tried until the first lesson.
  // The loop stops there because player 1 would otherwise fill slot 0 and the later checks would
  // no longer hold.
  for (std::uint32_t seed = 0; seed < 60 && !taught; ++seed) {
    Rand_Seed(seed);
    int skill = 0, player = -1;
    if (Meeting_TryLesson(Manager(15, 0, 15), team, 3, report.today_events, &skill, &player)) {
      taught = 1;
      EXPECT_EQ(player, 1);
      EXPECT_EQ(Skill_Slot(team[1], 0), skill);
      EXPECT_GE(skill, 15);  // a fielder draws no pitching skill
      EXPECT_EQ(report.today_events[0][0], 1);
      EXPECT_EQ(report.today_events[0][1], skill);
    }
  }
  EXPECT_EQ(taught, 1);
  // No players: no lesson and no draw.
  Rand_Seed(1);
  int skill = 0;
  // The call comes right after seeding. If the next number equals the first number of the same
  // seed, the call made no draw. The player pointer may be null.
  EXPECT_EQ(Meeting_TryLesson(Manager(15, 0, 15), team, 0, report.today_events, &skill, nullptr), 0);
  const int next = Rand_Range(0, 999);
  Rand_Seed(1);
  EXPECT_EQ(Rand_Range(0, 999), next);
}

TEST(MeetingReports, EachNeedsItsPlayersAndItsChance) {
  PlayerRecord team[4] = {Player(), Player(), Player(), Player()};
  // Shared by all the reports below, so its fields say something only after a call that returned
  // 1.
  MeetingReport out;
  // No one qualifies: no report, whatever the manager.
  EXPECT_EQ(Meeting_ReportInjury(Manager(15, 15, 15), team, 4, &out), 0);
  EXPECT_EQ(Meeting_ReportFatigue(Manager(15, 15, 15), team, 4, &out), 0);
  EXPECT_EQ(Meeting_ReportMotivation(Manager(15, 15, 15), team, 4, &out), 0);
  // The injury: the first one not kept out, not absent, with a chronic injury.
  Rec_SetU8(team[1], 89, 1);
  Rec_SetU8(team[1], 78, 1);
  Rec_SetU8(team[2], 89, 2);
  Rec_SetU8(team[3], 89, 1);
  EXPECT_EQ(Meeting_ReportInjury(Manager(13, 15, 0), team, 4, &out), 0);  // +44 must be above 13
  int reported = 0;
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    Rand_Seed(seed);
    if (Meeting_ReportInjury(Manager(15, 15, 0), team, 4, &out)) {
      ++reported;
      EXPECT_EQ(out.player, 2);
    }
  }
  EXPECT_GT(reported, 30);  // 80 %
  // Fatigue: below 3/10 of the maximum or below 50; a manager at 6 never reports.
  Rec_SetU16(team[3], 95, 59);
  EXPECT_EQ(Meeting_ReportFatigue(Manager(0, 6, 0), team, 4, &out), 0);
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    Rand_Seed(seed);
    if (Meeting_ReportFatigue(Manager(0, 15, 0), team, 4, &out)) {
      EXPECT_EQ(out.player, 3);
    }
  }
  // Motivation: a skipper gets the skipping lines; ability 15 always reports.
  Rec_SetU8(team[0], 86, 0x80);
  Rec_SetU8(team[2], 111, 20);
  std::set<int> named;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    Rand_Seed(seed);
    ASSERT_EQ(Meeting_ReportMotivation(Manager(0, 15, 0), team, 4, &out), 1);
    named.insert(out.player);
    EXPECT_EQ(out.skipping, out.player == 0);
  }
  EXPECT_EQ(named, (std::set<int>{0, 2}));
  // Experience: the club's grade byte 240 or less.
  SchoolRecord school{};
  // 241 is the first value that gives no report and 240 the last that does. The report is about
  // the club, so its player is -1.
  Rec_SetU8(school, 50, 241);
  EXPECT_EQ(Meeting_ReportExperience(Manager(15, 0, 0), school, &out), 0);
  Rec_SetU8(school, 50, 240);
  EXPECT_EQ(Meeting_ReportExperience(Manager(15, 0, 0), school, &out), 1);
  EXPECT_EQ(out.player, -1);
}

// Holds a calendar with no marks and a date that the test sets. Lines() then collects what the
// date rule says over many seeds, so a test compares the whole set of possible lines and not a
// single draw.
class SmallTalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    schedule_.first_day_offset = 3;  // April 1 a Wednesday
    Cal_BuildDayMarks(schedule_);
    // Comes after the day marks are built, so the days carry only the marks a test puts there
    // itself.
    for (int d = 0; d < 365; ++d) schedule_.marks[d] = 0;
  }
  // Month and day both count from 0, so (0, 0) is January 1 and (7, 25) is August 26. The year is
  // set back to 1 each time, so SetYear has to be called after this.
  void SetDate(int month, int day) {
    DateWord d = 0;
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day));
    DateWord_SetYear(d, 1);
    system_.date = d;
  }
  void SetYear(int year) {
    DateWord d = system_.date;
    DateWord_SetYear(d, static_cast<unsigned>(year));
    system_.date = d;
  }
  // Finds the date by trying every day of the year against the calendar's own conversion. A school
  // day that matches none leaves the date as it was.
  void SetSchoolDay(int school_day) {
    for (int m = 0; m < 12; ++m) {
      for (int d = 0; d < Cal_MonthDays(m); ++d) {
        if (Cal_DayOfSchoolYearFor(m, d) == school_day) {
          SetDate(m, d);
          return;
        }
      }
    }
  }
  // Every line the date rule gives over many seeds.
  std::set<int> Lines() {
    std::set<int> out;
    // A rule offers three lines at most here, so 60 seeds are plenty to meet each of them.
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
      Rand_Seed(seed);
      out.insert(Meeting_SmallTalkOfDate(system_, schedule_, school_));
    }
    return out;
  }
  SystemRecord system_{};
  ScheduleRecord schedule_{};
  SchoolRecord school_{};
};

TEST_F(SmallTalkTest, TheDateRulesInOrder) {
  // Unlike SetDate, this function counts months from 1 and takes the number of the week and then
  // the weekday, Sunday being 0: (9, 4, 1) is the fourth Monday of September.
  SetSchoolDay(Cal_SchoolDayOfNthWeekday(schedule_, 9, 4, 1));
  EXPECT_EQ(Lines(), (std::set<int>{33, 34, 35}));
  SetSchoolDay(Cal_SchoolDayOfNthWeekday(schedule_, 10, 4, 1));
  EXPECT_EQ(Lines(), (std::set<int>{36, 37, 38}));
  SetDate(0, 0);
  // The same mark 4 gives other lines on February 11 below, so the New Year rule is asked before
  // the rule for the mark.
  schedule_.marks[Cal_DayOfSchoolYearFor(0, 0)] = 4;
  EXPECT_EQ(Lines(), (std::set<int>{42, 43, 44}));
  SetDate(1, 10);
  schedule_.marks[Cal_DayOfSchoolYearFor(1, 10)] = 4;
  EXPECT_EQ(Lines(), (std::set<int>{39, 40, 41}));
  // The seniors retire: after the summer qualifier, or after the nationals.
  const int retire = Cal_SchoolDayOfNthWeekday(schedule_, 7, 1, 0) + 14;
  SetSchoolDay(retire);
  EXPECT_EQ(Lines(), (std::set<int>{45, 46, 47}));
  // In year 0 of a newly founded school the retirement lines are left out and the ordinary summer
  // lines take their place.
  school_.founding = 1;
  SetYear(0);
  EXPECT_EQ(Lines(), (std::set<int>{24, 25}));
  school_.founding = 0;
  // The value 8 in this byte means the school has qualified, which moves the retirement from 14
  // days after July's first Sunday to 20 days after August's first Saturday.
  Rec_SetU8(system_, 0x99, 8);
  EXPECT_EQ(Lines(), (std::set<int>{24, 25}));  // qualified: that day is summer
  SetSchoolDay(Cal_SchoolDayOfNthWeekday(schedule_, 8, 1, 6) + 20);
  EXPECT_EQ(Lines(), (std::set<int>{45, 46, 47}));
  Rec_SetU8(system_, 0x99, 0);
  // April before its 4th Monday; after it, spring.
  const int fourth = Cal_SchoolDayOfNthWeekday(schedule_, 4, 4, 1);
  // The fourth Monday itself already counts as spring, so the day before it is the last one with
  // the April lines.
  SetSchoolDay(fourth - 1);
  EXPECT_EQ(Lines(), (std::set<int>{18, 19, 20}));
  SetSchoolDay(fourth);
  EXPECT_EQ(Lines(), (std::set<int>{15, 16, 17}));
  SetDate(5, 10);
  EXPECT_EQ(Lines(), (std::set<int>{21, 22, 23}));
  SetDate(7, 25);
  schedule_.marks[Cal_DayOfSchoolYearFor(7, 25)] = 8;
  EXPECT_EQ(Lines(), (std::set<int>{24, 25, 26}));
  SetDate(11, 20);
  EXPECT_EQ(Lines(), (std::set<int>{30, 31, 32}));
}

TEST_F(SmallTalkTest, OctoberAndNovemberLookAroundForTheTournament) {
  const int day = Cal_DayOfSchoolYearFor(9, 12);
  SetDate(9, 12);
  EXPECT_EQ(Lines(), (std::set<int>{28}));
  schedule_.marks[day + 5] = 6;  // the tournament ahead
  EXPECT_EQ(Lines(), (std::set<int>{27, 28}));
  // The mark ahead is cleared first, so that the next check has only the one behind.
  schedule_.marks[day + 5] = 0;
  schedule_.marks[day - 3] = 7;  // behind
  EXPECT_EQ(Lines(), (std::set<int>{28, 29}));
  // Both: the last d that matches decides; d = 3 behind, then d = 6 ahead.
  schedule_.marks[day + 6] = 6;
  EXPECT_EQ(Lines(), (std::set<int>{27, 28}));
  // January 1 with a drawn 15..17 gives a New Year line.
  SetDate(0, 0);
  for (std::uint32_t seed = 0; seed < 100; ++seed) {
    Rand_Seed(seed);
    const int line = Meeting_SmallTalkLine(system_, schedule_, school_);
    // Lines below 15 do not depend on the date. A seasonal line from 15 to 41 on this day would
    // mean that the date rule had been passed over.
    EXPECT_TRUE(line < 15 || (line >= 42 && line <= 44)) << line;
  }
}

TEST(MeetingLecture, TheDirectorsValuePicksTheRow) {
  PlayerRecord team[3] = {Player(), Player(), Player()};
  for (PlayerRecord& p : team) {
    // Byte 110 is 0 in the basic player, so it is set to 100 here, and experience is lowered to
    // 100, so that each gain can be read as the difference from 100.
    Rec_SetU8(p, 110, 100);
    Rec_SetU16(p, 115, 100);
  }
  Rand_Seed(0);
  Meeting_ApplyLecture(950, team, 3);
  // One row per player: the gains in motivation, byte 110 and experience. On seed 0 player 1 gets
  // 3, 3 and 3. The values depend on the order of the draws, so a change in that order shows here.
  const int expected[3][3] = {{4, 3, 2}, {3, 3, 3}, {3, 3, 2}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Rec_U8(team[i], 111) - 100, expected[i][0]) << i;
    EXPECT_EQ(Rec_U8(team[i], 110) - 100, expected[i][1]) << i;
    EXPECT_EQ(Rec_U16(team[i], 115) - 100, expected[i][2]) << i;
  }
  PlayerRecord still[1] = {Player()};
  const PlayerRecord before = still[0];
  // At 1000 the lecture has no effect at all, and the comparison covers the whole record.
  Meeting_ApplyLecture(1000, still, 1);
  EXPECT_EQ(std::memcmp(&still[0], &before, sizeof before), 0);
  // Below 240: motivation 0..1, +110 unchanged, experience +1.
  PlayerRecord small[1] = {Player()};
  Meeting_ApplyLecture(239, small, 1);
  EXPECT_LE(Rec_U8(small[0], 111), 101);
  EXPECT_EQ(Rec_U8(small[0], 110), 0);
  EXPECT_EQ(Rec_U16(small[0], 115), 501);
}

TEST(MeetingLecture, TheReactingPlayerIsPresentAndInRange) {
  PlayerRecord team[5] = {Player(), Player(), Player(), Player(), Player()};
  SchoolRecord school{};
  // Three first-years and two third-years make five players, with the third-years at the front of
  // the team as players 0 and 1.
  school.first_years = 3;
  school.third_years = 2;
  // Only player 0 has the byte set, yet player 1 is not drawn either: the mark on the first record
  // stands for the whole year. With player 3 absent, 2 and 4 are left.
  Rec_SetU8(team[0], 78, 1);  // the third-years are kept out: from player 2
  Player_SetAbsent(team[3], 1);
  std::set<int> seen;
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    Rand_Seed(seed);
    seen.insert(Meeting_DrawLecture(team, school).player);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 4}));
  // Everyone of the range absent: one of them all the same.
  Player_SetAbsent(team[2], 1);
  Player_SetAbsent(team[4], 1);
  Rand_Seed(0);
  const int p = Meeting_DrawLecture(team, school).player;
  // When nobody in the range is present the absence is disregarded, but the range still holds, so
  // players 0 and 1 stay out.
  EXPECT_TRUE(p >= 2 && p <= 4);
  // No players: the lecture alone.
  SchoolRecord empty{};
  // The school counts decide the range. With all of them 0 there is nobody to react, and -1 says
  // so even though a team is passed in.
  const MeetingLecture alone = Meeting_DrawLecture(team, empty);
  EXPECT_EQ(alone.player, -1);
}

}  // namespace

namespace {

// The player lines follow the topic table: an opening exactly where the
// table has one, the question with the topic's choices, and every answer
// and result with the table's lines, the director first and the two in turn.
TEST(MeetingScripts, ThePlayerLinesFollowTheTopicTable) {
  for (int t = 0; t < MEETING_TOPICS; ++t) {
    const MeetingTopic& topic = kMeetingTopics[t];
    EXPECT_EQ(Meeting_PlayerLines(t, "opening") != nullptr, topic.opening) << t;
    MeetingScript s;
    const int first = Meeting_BuildTopicScript(t, s);
    // The script is the opening, if there is one, then the player's topic line, then the
    // director's question. The count is therefore 3 or 2, and the question is always the last
    // entry.
    ASSERT_EQ(first, topic.opening ? 3 : 2) << t;
    EXPECT_EQ(static_cast<int>(s.entries[first - 1].choices), topic.choices) << t;
    EXPECT_EQ(static_cast<int>(s.entries[first - 1].speaker), 0) << t;
    EXPECT_EQ(static_cast<int>(s.entries[first - 2].speaker), 1) << t;  // the player's topic line
    // The entry after the last has a null text, which marks the end of the script.
    EXPECT_EQ(static_cast<const char*>(s.entries[first].text), nullptr);
    for (int a = 1; a <= MEETING_ANSWERS; ++a) {
      for (MeetingResult r : {MEETING_GOOD, MEETING_BAD}) {
        const int lines = Meeting_AnswerLines(t, a, r);
        char part[16];
        // Builds the part's key in the line table, such as "a2_bad" for the second answer judged
        // bad.
        std::snprintf(part, sizeof part, "a%d_%s", a, r == MEETING_GOOD ? "good" : "bad");
        EXPECT_EQ(Meeting_PlayerLines(t, part) != nullptr, lines > 0) << t << " " << part;
        // An answer the topic does not offer, or a result it cannot have, builds no lines and
        // returns 0, so every combination can be tried here.
        ASSERT_EQ(Meeting_BuildAnswerScript(t, a, r, s), lines) << t << " " << part;
        for (int i = 0; i < lines; ++i) {
          EXPECT_EQ(static_cast<int>(s.entries[i].speaker), i % 2) << t << " " << part << " " << i;
          // 0xFF says that the line offers no choice; only the question carries a number of
          // choices.
          EXPECT_EQ(static_cast<int>(s.entries[i].choices), 0xFF);
        }
      }
    }
  }
}

TEST(MeetingScripts, ManagerLinesNameThePlayerAndTheSkill) {
  MeetingScript s;
  // Room for eight bytes and the closing zero; the name used here takes four.
  char name[9];
  PlayerRecord p{};
  const std::string sj = cp932::FromUtf8("江藤");
  std::memcpy(p.family_name, sj.data(), sj.size());
  Meeting_FamilyName(p, name);
  for (int line = 0; line < MEETING_REPORT_LINES; ++line) {
    ASSERT_EQ(Meeting_BuildManagerScript(MEETING_LESSON_SKILL, line, name, 22, s), 1);
    const std::string text = cp932::ToUtf8(s.entries[0].text);
    EXPECT_NE(text.find("江藤"), std::string::npos) << text;
    EXPECT_NE(text.find("速球好き"), std::string::npos) << text;
    // A brace left in the text would mean that a placeholder had not been filled in.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    // This scene names no skill, so 0 is passed for it.
    Meeting_BuildManagerScript(MEETING_REPORT_INJURY, line, name, 0, s);
    EXPECT_NE(cp932::ToUtf8(s.entries[0].text).find("肩"), std::string::npos);
  }
  EXPECT_EQ(Meeting_ManagerLines(MEETING_SMALL_TALK).count, MEETING_SMALL_TALK_LINES);
  // Small talk is the last scene in the order and has its own number of lines; each scene before
  // it has the same number.
  for (int scene = 0; scene < MEETING_SMALL_TALK; ++scene) {
    EXPECT_EQ(Meeting_ManagerLines(static_cast<MeetingManagerScene>(scene)).count, MEETING_REPORT_LINES);
  }
}

TEST(MeetingScripts, TheSleeperIsScoldedAndApologises) {
  MeetingScript s;
  // The values are the lecture, the reaction and the player. Reaction 9 is the sleeper, whose two
  // extra lines follow the usual two.
  EXPECT_EQ(Meeting_BuildLectureScript(MeetingLecture{3, 9, 2}, s), 4);
  EXPECT_EQ(cp932::ToUtf8(s.entries[2].text), "こら！　そこ、寝るな！");
  EXPECT_EQ(static_cast<int>(s.entries[2].speaker), 1);
  EXPECT_EQ(cp932::ToUtf8(s.entries[3].text), "ハッ！？　す、すいません！");
  EXPECT_EQ(static_cast<int>(s.entries[3].speaker), 0);
  // An ordinary reaction gives the lecture and one reply. With player -1 nobody replies and only
  // the lecture is left.
  EXPECT_EQ(Meeting_BuildLectureScript(MeetingLecture{15, 8, 0}, s), 2);
  EXPECT_EQ(Meeting_BuildLectureScript(MeetingLecture{0, 0, -1}, s), 1);
}

}  // namespace
