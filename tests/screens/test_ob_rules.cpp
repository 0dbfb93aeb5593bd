// The old boys' rules: the alumnus' grade per category, which items the club
// practises today, the practice help's chance, bonus and awakening, the
// skill judgement's inheritance and learning, the lecture, and which
// visitor opens the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/records.h"
#include "media/grade.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/ob.h"
#include "screens/commands/ob_rules.h"
#include "screens/commands/skills.h"
#include "season/training/practice.h"

namespace {

void SetSkills(PlayerRecord& p, std::vector<int> skills) {
  skills.resize(SKILL_SLOTS, 0);
  for (int k = 0; k < SKILL_SLOTS; ++k)
    Rec_SetU16(p, 127 + 2 * static_cast<std::size_t>(k), static_cast<U16>(skills[k]));
}
void SetSkills(ObRecord& o, std::vector<int> skills) {
  skills.resize(SKILL_SLOTS, 0);
  for (int k = 0; k < SKILL_SLOTS; ++k)
    Rec_SetU16(o, 126 + 2 * static_cast<std::size_t>(k), static_cast<U16>(skills[k]));
}
std::vector<int> Skills(const PlayerRecord& p) {
  std::vector<int> out;
  for (int k = 0; k < SKILL_SLOTS; ++k) out.push_back(Skill_Slot(p, k));
  return out;
}

// An alumnus of known values: a catcher (position 1).
ObRecord Alumnus() {
  ObRecord o{};
  o.index = 17;
  Rec_SetU8(o, 82, 0x10);
  Rec_SetU8(o, 140, 12);  // contact
  Rec_SetU8(o, 143, 9);   // batting eye
  Rec_SetU16(o, 151, 15);  // power
  Rec_SetU8(o, 227, 3);    // control, pitch power, speed
  Rec_SetU8(o, 230, 4);
  Rec_SetU8(o, 233, 8);
  Rec_SetU8(o, 163, 10);  // arm
  Rec_SetU8(o, 223, 11);  // the further fielding value
  Rec_SetU8(o, 202, 14);  // fielding at his own position 1
  Rec_SetU8(o, 201, 2);   // at position 0 (not his)
  Rec_SetU8(o, 159, 6);   // running
  Rec_SetU8(o, 113, 200);  // mental strength
  Rec_SetU16(o, 114, 640);  // experience
  return o;
}

TEST(ObGrades, EachCategoryIsJudgedByItsValueOnItsScale) {
  const ObRecord o = Alumnus();
  const struct {
    int category, item, value, scale;
  } cases[] = {
      {0, 7, (12 + 9 + 15) / 3, 1},  {1, 14, (3 + 4 + 8) / 3, 1}, {2, 20, (10 + 11 + 14) / 3, 1},
      {3, 23, 6, 1},                 {4, 1, 640, 4},              {5, 26, 200, 3},
      {5, 25, 640, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ob_CategoryValue(o, c.category, c.item), c.value) << c.category << " " << c.item;
    EXPECT_EQ(Ob_CategoryScale(c.category, c.item), c.scale) << c.category << " " << c.item;
    EXPECT_EQ(Ob_Grade(o, c.category, c.item), Gen_GradeOfValue(c.value, c.scale)) << c.category << " " << c.item;
  }
  // The mental strength and the experience give different grades to the
  // two items of category 5.
  ObRecord strong = o;
  Rec_SetU8(strong, 113, 255);
  Rec_SetU16(strong, 114, 0);
  EXPECT_EQ(Ob_Grade(strong, 5, 26), Gen_GradeOfValue(255, 3));
  EXPECT_EQ(Ob_Grade(strong, 5, 25), Gen_GradeOfValue(0, 4));
  EXPECT_NE(Ob_Grade(strong, 5, 26), Ob_Grade(strong, 5, 25));
}

TEST(ObGrades, TheCategoriesHoldTheirItemsAndPitchingNeverOffersItem19) {
  const int expected[OB_CATEGORIES][6] = {{7, 11, 8, 9, 10, 12}, {14, 15, 13, 16, 17, 18}, {20, 21, 22},
                                          {23, 24},              {1, 2, 5, 3, 4, 6},       {26, 25}};
  const int counts[OB_CATEGORIES] = {6, 6, 3, 2, 6, 2};
  const int senses[OB_CATEGORIES] = {1, 0, 4, 2, OB_NO_SENSE, OB_NO_SENSE};
  int total = 0;
  for (int c = 0; c < OB_CATEGORIES; ++c) {
    EXPECT_EQ(kObCategories[c].count, counts[c]);
    EXPECT_EQ(kObCategories[c].sense, senses[c]);
    for (int i = 0; i < counts[c]; ++i) {
      EXPECT_EQ(kObCategories[c].items[i], expected[c][i]);
      EXPECT_NE(kObCategories[c].items[i], 19);
    }
    total += counts[c];
  }
  EXPECT_EQ(total, 25);
}

// A practice day: everybody practises `item` in every slot.
struct Day {
  SystemRecord system{};
  ScheduleRecord schedule{};
  SchoolRecord school{};
  std::vector<PlayerRecord> players = std::vector<PlayerRecord>(TEAM_PLAYERS);
  Day(int code, int weekday, int weather) {
    DateWord d = 0;
    DateWord_SetMonth(d, 4);
    DateWord_SetDay(d, 9);
    DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
    DateWord_SetWeather(d, static_cast<unsigned>(weather));
    system.date = d;
    for (std::size_t i = 0; i < 380; ++i) schedule.codes[i] = code;
    school.reputation = 500;  // the ground is closed on Mondays only among the days used here
  }
  void Practise(int player, int slot, int item) {
    Rec_SetU16(players[static_cast<std::size_t>(player)], 1101 + 2 * static_cast<std::size_t>(slot - 1),
               static_cast<U16>(item));
  }
};

TEST(ObItems, OnlyPracticeDaysOfferItemsAndBadDaysMoveToTheIndoorSlot) {
  const struct {
    int code, weekday, weather;
    bool indoor;
    int slot;
  } cases[] = {
      {1, 2, 0, false, 1}, {4, 2, 0, false, 4}, {103, 2, 0, false, 3},  // codes 1..4 mod 100 keep their slot
      {5, 2, 0, false, 0}, {7, 2, 0, false, 0}, {0, 2, 0, false, 0},  {10, 2, 0, false, 0},
      {2, 2, 1, true, 4},  {2, 2, 1, false, 5}, {2, 2, 2, true, 4},  // rain or snow
      {2, 1, 0, true, 4},  {2, 1, 0, false, 5},                      // Monday: no ground
  };
  for (const auto& c : cases) {
    Day day(c.code, c.weekday, c.weather);
    if (c.indoor) Rec_SetU8(day.school, 1070 + 4 * EQUIP_INDOOR_FACILITY, 1);
    EXPECT_EQ(Ob_TodaySlot(day.system, day.schedule, day.school), c.slot) << c.code << " " << c.weekday;
    EXPECT_EQ(Ob_IsPracticeDay(day.system, day.schedule), c.slot != 0) << c.code;
  }
  // With its own ground the club practises outside on a Monday.
  Day own(2, 1, 0);
  Rec_SetU8(own.school, 1070 + 4 * EQUIP_OWN_GROUND, 1);
  EXPECT_EQ(Ob_TodaySlot(own.system, own.schedule, own.school), 2);
}

TEST(ObItems, AnItemCountsOnlyWhenAClubPlayerPractisesItOnTheSlot) {
  Day day(2, 2, 0);
  day.Practise(12, 2, 9);  // beyond a club of twelve
  day.Practise(3, 1, 8);   // another slot
  EXPECT_FALSE(Ob_IsItemPractised(day.players.data(), 12, 2, 9));
  EXPECT_TRUE(Ob_IsItemPractised(day.players.data(), 13, 2, 9));
  EXPECT_FALSE(Ob_IsItemPractised(day.players.data(), 12, 2, 8));
  EXPECT_TRUE(Ob_IsItemPractised(day.players.data(), 12, 1, 8));
  EXPECT_FALSE(Ob_IsItemPractised(day.players.data(), 12, 0, 8));
}

TEST(ObPracticeHelp, TheChanceComesFromTheAlumnusSenseAndTheDirectorsFocus) {
  const struct {
    int category, own_sense;
    bool focus;
    int chance;
  } cases[] = {
      {0, 0, false, 1}, {0, 1, false, 15}, {0, 2, false, 5}, {0, 0, true, 6}, {0, 1, true, 20}, {0, 2, true, 10},
      {1, 1, false, 15}, {2, 2, false, 5}, {3, 0, true, 6},  {4, 1, false, 0}, {4, 1, true, 5},  {5, 0, true, 5},
  };
  for (const auto& c : cases) {
    ObRecord o = Alumnus();
    DirectorRecord d{};
    const int item = kObCategories[c.category].items[0];
    const int sense = kObCategories[c.category].sense;
    if (sense >= 0) Rec_SetU8(o, 121 + static_cast<std::size_t>(sense), static_cast<U8>(c.own_sense));
    if (c.focus) Rec_SetU8(d, 77 + static_cast<std::size_t>(c.category), static_cast<U8>(item));
    EXPECT_EQ(Ob_AwakeningChance(o, d, c.category, item), c.chance) << c.category << " " << c.own_sense;
  }
  // Category 5's focus byte is the coached item as it stands.
  DirectorRecord d{};
  d.daily_item = 25;
  EXPECT_EQ(Ob_AwakeningChance(Alumnus(), d, 5, 25), 5);
  EXPECT_EQ(Ob_AwakeningChance(Alumnus(), d, 5, 26), 0);
}

TEST(ObPracticeHelp, TheBonusFollowsTheGradeAndIsWrittenWhateverHappens) {
  const int bonus[7] = {8, 5, 3, 3, 1, 1, 1};
  for (int g = 0; g < 7; ++g) EXPECT_EQ(ObCoachingBonus[g], bonus[g]) << g;
  // Category 4 (experience, scale 4) never awakens anybody, yet coaches.
  for (int experience : {999, 0}) {
    ObRecord o = Alumnus();
    Rec_SetU16(o, 114, static_cast<U16>(experience));
    DirectorRecord d{};
    Rec_SetU8(d, 81, 5);  // the focus of category 4: a 5 percent chance
    Day day(2, 2, 0);
    for (int i = 0; i < 12; ++i) {
      day.Practise(i, 2, 5);
      Rec_SetU8(day.players[static_cast<std::size_t>(i)], 122, 2);
    }
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      Rand_Seed(seed);
      EXPECT_EQ(Ob_RunPracticeHelp(o, d, day.players.data(), 12, 2, 4, 5), -1);
    }
    EXPECT_EQ(d.daily_item, 5);
    EXPECT_EQ(Rec_U8(d, 83), ObCoachingBonus[Gen_GradeOfValue(experience, 4)]);
  }
}

TEST(ObPracticeHelp, OnlyALatentPlayerOfTheClubWhoPractisesTheItemAwakens) {
  ObRecord o = Alumnus();
  Rec_SetU8(o, 121 + 1, 1);  // he has the batting sense: 15 percent
  Day day(2, 2, 0);
  // Player 1 latent on item 9, player 2 latent on another item, player 3
  // awakened already on item 9, player 12 latent on item 9 but not in the club.
  day.Practise(1, 2, 9);
  Rec_SetU8(day.players[1], 123, 2);
  day.Practise(2, 2, 8);
  Rec_SetU8(day.players[2], 123, 2);
  day.Practise(3, 2, 9);
  Rec_SetU8(day.players[3], 123, 1);
  day.Practise(12, 2, 9);
  Rec_SetU8(day.players[12], 123, 2);
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    Rand_Seed(seed);
    EXPECT_EQ(Ob_PickAwakenedPlayer(day.players.data(), 12, 2, 0, 9), 1);
  }
  EXPECT_EQ(Ob_PickAwakenedPlayer(day.players.data(), 12, 2, 4, 1), -1);  // no sense in category 4
  // A seed on which the 15 percent draw succeeds awakens player 1.
  std::uint32_t seed = 0;
  for (; seed < 1000; ++seed) {
    Rand_Seed(seed);
    if (Rand_Range(1, 100) <= 15) break;
  }
  DirectorRecord d{};
  Rand_Seed(seed);
  EXPECT_EQ(Ob_RunPracticeHelp(o, d, day.players.data(), 12, 2, 0, 9), 1);
  EXPECT_EQ(Rec_U8(day.players[1], 123), 1);
  EXPECT_EQ(Rec_U8(day.players[12], 123), 2);
  // Nobody latent any more: the help ends without an awakening.
  Rand_Seed(seed);
  EXPECT_EQ(Ob_RunPracticeHelp(o, d, day.players.data(), 12, 2, 0, 9), -1);
}

TEST(ObJudgement, EachRuleRemovesItsCandidates) {
  const struct {
    const char* what;
    std::vector<int> player, alumnus, left;
  } cases[] = {
      {"the same skill", {5}, {5, 8}, {8}},
      {"a stronger step of the family held", {6}, {4, 8}, {8}},
      {"a weaker step of the family held", {4}, {6}, {6}},
      {"a conflict pair", {11}, {12, 13}, {13}},
      {"six empty slots take 37 and 44", {}, {37, 44}, {37, 44}},
      {"any non-zero slot blocks 37 and 44", {-1}, {37, 44, 8}, {8}},
      {"37 held blocks 31-33 and 36", {37}, {31, 32, 33, 36, 34}, {34}},
      {"44 held blocks 40-43", {44}, {40, 41, 42, 43, 38}, {38}},
      {"the alumnus' list ends at his first empty slot", {}, {5, 0, 8}, {5}},
      {"... or at -1", {}, {5, -1, 8}, {5}},
  };
  for (const auto& c : cases) {
    PlayerRecord p{};
    ObRecord o{};
    SetSkills(p, c.player);
    SetSkills(o, c.alumnus);
    int out[6] = {};
    const int n = Ob_InheritableSkills(p, o, out);
    EXPECT_EQ(std::vector<int>(out, out + n), c.left) << c.what;
  }
}

// A seed whose first draw fails the 20 percent chance.
std::uint32_t SeedFailingTwenty() {
  std::uint32_t seed = 0;
  for (; seed < 1000; ++seed) {
    Rand_Seed(seed);
    if (Rand_Range(1, 100) > 20) break;
  }
  return seed;
}

TEST(ObJudgement, ASamePositionPlayerInheritsAStrongerStepInTheFirstSlotBelowOne) {
  PlayerRecord p{};
  p.index = 6;
  Player_SetPosition(p, 0);
  SetSkills(p, {13, -1, 4});  // マウンド度胸, no skill, コントロール＋１
  ObRecord o = Alumnus();
  Rec_SetU8(o, 82, 0x00);  // a pitcher
  SetSkills(o, {6});       // コントロール＋３
  U8 log[2] = {};
  Rand_Seed(SeedFailingTwenty());
  EXPECT_EQ(Ob_JudgeSkill(p, o, log), 6);
  EXPECT_EQ(Skills(p), (std::vector<int>{13, 6, 0, 0, 0, 0}));
  EXPECT_EQ(log[0], 6);
  EXPECT_EQ(log[1], 6);
}

TEST(ObJudgement, ASixSlotEmptyPlayerCanInheritTheSwiftFeet) {
  PlayerRecord p{};
  Player_SetPosition(p, 5);
  ObRecord o = Alumnus();
  Rec_SetU8(o, 82, 0x50);
  SetSkills(o, {37});
  Rand_Seed(SeedFailingTwenty());
  EXPECT_EQ(Ob_JudgeSkill(p, o, nullptr), 37);
  EXPECT_EQ(Skill_Slot(p, 0), 37);
}

TEST(ObJudgement, ADifferentPositionNeverInheritsButLearnsByTheAlumnusRow) {
  ObRecord o = Alumnus();
  Rec_SetU8(o, 82, 0x00);  // a pitcher with a pitching skill nobody else has
  SetSkills(o, {9});
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    PlayerRecord p{};
    p.index = 2;
    Player_SetPosition(p, 1);
    SetSkills(p, {13});
    PlayerRecord expected = p;
    Rand_Seed(seed);
    const int kind = Ob_LearnKind(0, Rand_Range(0, 99));
    const int want = Meeting_LearnSkill(expected, kind, 1, nullptr);
    Rand_Seed(seed);
    EXPECT_EQ(Ob_JudgeSkill(p, o, nullptr), want) << seed;
    EXPECT_EQ(Skills(p), Skills(expected)) << seed;
  }
}

TEST(ObJudgement, TheKindRowsFollowTheAlumnusPosition) {
  const struct {
    int position, roll, kind;
  } cases[] = {
      {0, 0, 0},  {0, 49, 0}, {0, 50, 1}, {0, 69, 2}, {0, 84, 3}, {0, 99, 4}, {1, 0, 1},  {1, 49, 1},
      {1, 59, 2}, {1, 87, 3}, {1, 88, 4}, {5, 0, 1},  {5, 45, 2}, {8, 65, 3}, {2, 85, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(Ob_LearnKind(c.position, c.roll), c.kind) << c.position << " " << c.roll;
}

TEST(ObJudgement, ThePlayersListedAreThoseWhoCanStillTakeASkill) {
  PlayerRecord free{};
  SetSkills(free, {1, 2, 3, 4, 5});
  PlayerRecord full = free;
  SetSkills(full, {1, 2, 3, 4, 5, -1});
  PlayerRecord absent = free;
  Player_SetAbsent(absent, 1);
  PlayerRecord patient = free;
  Player_SetInHospital(patient, 1);
  PlayerRecord barred = free;
  Rec_SetU16(barred, 1116, 0x200);
  EXPECT_TRUE(Ob_Listed(free));
  EXPECT_FALSE(Ob_Listed(full));
  EXPECT_FALSE(Ob_Listed(absent));
  EXPECT_FALSE(Ob_Listed(patient));
  EXPECT_FALSE(Ob_Listed(barred));
}

// The smallest experience of each grade on scale 4.
int ExperienceOfGrade(int g) {
  for (int v = 0; v <= 999; ++v) {
    if (Gen_GradeOfValue(v, 4) == g) return v;
  }
  return -1;
}

TEST(ObLecture, TheGainsFollowTheAlumnusExperienceAndStopAtTheirCaps) {
  const struct {
    int grade, motivation, guts, experience;
  } cases[] = {{0, 10, 5, 10}, {1, 5, 5, 8}, {2, 5, 0, 5}, {3, 5, 0, 5}, {4, 3, 0, 5}, {5, 3, 0, 5}, {6, 3, 0, 5}};
  for (const auto& c : cases) {
    const int experience = ExperienceOfGrade(c.grade);
    if (experience < 0) continue;  // a grade the scale never gives
    ObRecord o = Alumnus();
    Rec_SetU16(o, 114, static_cast<U16>(experience));
    std::vector<PlayerRecord> players(TEAM_PLAYERS);
    for (auto& p : players) {
      p.motivation = 100;
      p.nerve = 100;
      p.experience = 100;
    }
    Ob_ApplyLecture(o, players.data());
    for (int i : {0, 2, TEAM_PLAYERS - 1}) {  // every one of the 50 records
      EXPECT_EQ(players[i].motivation, 100 + c.motivation) << c.grade;
      EXPECT_EQ(players[i].nerve, 100 + c.guts) << c.grade;
      EXPECT_EQ(players[i].experience, 100 + c.experience) << c.grade;
    }
  }
  ObRecord o = Alumnus();
  Rec_SetU16(o, 114, 900);
  ASSERT_EQ(Gen_GradeOfValue(900, 4), 0);
  std::vector<PlayerRecord> team(TEAM_PLAYERS);
  PlayerRecord& p = team[0];
  p.motivation = 250;
  p.nerve = 252;
  p.experience = 995;
  Ob_ApplyLecture(o, team.data());
  EXPECT_EQ(p.motivation, 255);
  EXPECT_EQ(p.nerve, 255);
  EXPECT_EQ(p.experience, 999);
}

// The lecture's player is drawn among the 50 records until one with a set
// index byte comes up: player 0 (index 0) and empty records never.
TEST(ObLecture, ThePlayerIsDrawnAmongRecordsWithAnIndex) {
  std::vector<PlayerRecord> team(TEAM_PLAYERS);
  EXPECT_EQ(Ob_DrawLecturePlayer(team.data()), -1);  // nobody to show
  for (int i = 0; i < 12; ++i) team[static_cast<std::size_t>(i)].index = static_cast<U8>(i);
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    Rand_Seed(seed);
    const int p = Ob_DrawLecturePlayer(team.data());
    EXPECT_GE(p, 1) << seed;
    EXPECT_LT(p, 12) << seed;
  }
  // Only player 0 in the club: nobody is shown, the draw ends.
  std::vector<PlayerRecord> one(TEAM_PLAYERS);
  EXPECT_EQ(Ob_DrawLecturePlayer(one.data()), -1);
}

TEST(ObVisitor, OnlyAnEntryInUseInsideTheTableOpensTheScreen) {
  std::vector<ObRecord> alumni(OB_ENTRIES);
  for (auto& a : alumni) a.index = OB_EMPTY;
  alumni[7].index = 7;
  alumni[249].index = 249;
  const struct {
    int visiting;
    int expected;
  } cases[] = {{7, 7}, {249, 249}, {8, -1}, {250, -1}, {65535, -1}};
  for (const auto& c : cases) {
    SystemRecord system{};
    Rec_SetU16(system, 41, static_cast<U16>(c.visiting));
    ObRecord* found = Ob_VisitingAlumnus(system, alumni.data());
    EXPECT_EQ(found ? static_cast<int>(found - alumni.data()) : -1, c.expected) << c.visiting;
  }
}

TEST(ObScenes, TheNavigatorAnnouncesTheAwakenedSense) {
  PlayerRecord p{};
  const std::string name = cp932::FromUtf8("江藤");
  std::memcpy(p.family_name, name.data(), name.size());
  char text[CONV_TEXT_SIZE];
  Ob_AwakeningNotice(p, 1, text);
  EXPECT_EQ(cp932::ToUtf8(text), "江藤くんの打撃センスが覚醒しました！");
}

}  // namespace
