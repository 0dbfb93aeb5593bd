// The participant pickers and counters of the plug-ins' support library:
// each picker's test against a near miss, the pools' bounds, the random and
// best-of choices with their draws, and pairs.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"
#include "tests/plugin/support_world.h"

namespace {

using evltest::NewWorld;
using evltest::World;

// Grade 1-3 into the grade bits.
void Grade(PlayerRecord& p, int grade) { Player_SetYear(p, static_cast<unsigned>(grade - 1)); }
// The year bits count from 0, so grade 3 is stored as 2. A grade of 0 would wrap round in the
// unsigned cast, so callers keep to 1-3.
void Grade(ManagerRecord& m, int grade) { Manager_SetYear(m, static_cast<unsigned>(grade - 1)); }

// Today is a practice day that uses each player's first menu entry.
void PracticeDay(World& w) { w.ctx.today.code = 1; }

// ---- Each picker's test --------------------------------------------------------------

// A first-year player with number 5, a pitcher, no free skill slot, nothing
// else: each row makes player 0 a near miss and player 1 a hit.
void BasePlayer(PlayerRecord& p, int index) {
  // The whole record is overwritten first, so nothing NewWorld() put there can make a player
  // qualify or fail by accident.
  p = PlayerRecord{};
  p.index = static_cast<U8>(index);
  Grade(p, 1);
  Player_SetUniformNumber(p, 5);
  // FreeSlot marks a slot as free with 0, so all six slots need some other value here. 50 is a
  // filler that differs from the 33 the skill rows look for.
  for (int s = 0; s < 6; ++s) p.skills[s] = 50;
}

using PlayerEdit = std::function<void(PlayerRecord&)>;
// One picker under test. The near miss should differ from the hit in just the condition the row is
// about. If it failed on a second condition as well, the row would still pass when the picker lost
// the first one.
struct PlayerRow {
  const char* name;
  PlayerEdit near_miss;
  PlayerEdit hit;
  std::function<int(EvlContext&)> pick;  // a picker, or a counter (1 expected)
  // Tells the two kinds apart once the hit is out of the pool: a counter then answers 0, a picker
  // -1.
  bool counter = false;
};

// Fills entry 0 because PracticeDay sets today's code to 1, and the entry in use is the code less
// 1. With another code the rows built on this edit would be looking at a different entry.
PlayerEdit Menu(int item) {
  return [item](PlayerRecord& p) { p.practice_menu[0] = static_cast<U16>(item); };
}
// Runs a and then b, so b wins where both write the same field. The lambda holds copies of both
// edits, which lets rows nest temporaries such as Both(Menu(9), Both(Skill(33), NoNumber)).
PlayerEdit Both(PlayerEdit a, PlayerEdit b) {
  return [a, b](PlayerRecord& p) {
    a(p);
    b(p);
  };
}
PlayerEdit GradeOf(int g) {
  return [g](PlayerRecord& p) { Grade(p, g); };
}
// The id goes into slot 2 rather than slot 0, so a picker that looked at the first slot alone
// would miss it. FreeSlot uses slot 4, so the two edits can be combined without one undoing the
// other.
PlayerEdit Skill(int id) {
  return [id](PlayerRecord& p) { p.skills[2] = static_cast<U16>(id); };
}
void FreeSlot(PlayerRecord& p) { p.skills[4] = 0; }
// Number 0 stands for having no uniform number: the same edit is the near miss of the numbered row
// and the hit of the unnumbered one.
void NoNumber(PlayerRecord& p) { Player_SetUniformNumber(p, 0); }

TEST(EvlPickers, EachPlayerPickerTakesItsPlayerAndNotTheNearMiss) {
  // The pairs pin limits from both sides: running 7 fails and 8 passes, power 12 fails and 13
  // passes, a rank of 12 fails and 13 passes. Others pin which field is read: stat 4 must come
  // from temperament, so 13 in ranks[3] is its near miss, while the value 120 row takes ranks[3]
  // and refuses ranks[2].
  const PlayerRow rows[] = {
      {"numbered", Both(GradeOf(2), NoNumber), GradeOf(2), [](EvlContext& c) { return Evl_PickNumberedPlayer(c, 2); }},
      {"fast numbered", Both(GradeOf(2), [](PlayerRecord& p) { p.running = 7; }),
       Both(GradeOf(2), [](PlayerRecord& p) { p.running = 8; }),
       [](EvlContext& c) { return Evl_PickFastNumberedPlayer(c); }},
      {"by position", [](PlayerRecord& p) { Player_SetPosition(p, 4); },
       Both(GradeOf(2), [](PlayerRecord& p) { Player_SetPosition(p, 4); }),
       [](EvlContext& c) { return Evl_PickPlayerByPosition(c, 4); }},
      {"random of a grade", GradeOf(2), GradeOf(3), [](EvlContext& c) { return Evl_PickRandomPlayer(c, 3); }},
      {"unnumbered", GradeOf(2), NoNumber, [](EvlContext& c) { return Evl_PickUnnumberedPlayer(c, 1); }},
      {"count unnumbered", GradeOf(2), NoNumber, [](EvlContext& c) { return Evl_CountUnnumberedPlayers(c, 1); }, true},
      {"menu 20 or 21", Menu(22), Menu(21), [](EvlContext& c) { return Evl_PickPlayerMenu20or21(c, 1); }},
      {"menu 9 strong", Both(Menu(9), [](PlayerRecord& p) { p.power = 12; }),
       Both(Menu(9), [](PlayerRecord& p) { p.power = 13; }),
       [](EvlContext& c) { return Evl_PickPlayerMenu9Strong(c, 1); }},
      {"with skill", Both(Menu(9), Both(Skill(33), NoNumber)), Both(Menu(9), Skill(33)),
       [](EvlContext& c) { return Evl_PickPlayerWithSkill(c, 1, 33); }},
      {"free slot, rank 13", [](PlayerRecord& p) { p.ranks[1] = 13; },
       Both(FreeSlot, [](PlayerRecord& p) { p.ranks[1] = 13; }),
       [](EvlContext& c) { return Evl_PickPlayerFreeSkillRank13(c); }},
      {"menu 25", Menu(24), Menu(25), [](EvlContext& c) { return Evl_PickPlayerMenu25(c); }},
      {"menu 9, 20 or 22", Menu(21), Menu(22), [](EvlContext& c) { return Evl_PickPlayerMenu9or20or22(c); }},
      {"stat over 12", [](PlayerRecord& p) { p.ranks[2] = 12; }, [](PlayerRecord& p) { p.ranks[2] = 13; },
       [](EvlContext& c) { return Evl_PickPlayerStatOver12(c, 2); }},
      {"stat 4 over 12", [](PlayerRecord& p) { p.ranks[3] = 13; }, [](PlayerRecord& p) { p.temperament = 13; },
       [](EvlContext& c) { return Evl_PickPlayerStatOver12(c, 4); }},
      {"value 120 over 12", [](PlayerRecord& p) { p.ranks[2] = 13; }, [](PlayerRecord& p) { p.ranks[3] = 13; },
       [](EvlContext& c) { return Evl_PickPlayerValue120Over12(c); }},
      {"by number", [](PlayerRecord& p) { Player_SetUniformNumber(p, 6); },
       [](PlayerRecord& p) { Player_SetUniformNumber(p, 7); },
       [](EvlContext& c) { return Evl_PickPlayerByNumber(c, 7); }},
      {"menu 9 with skill", Both(Menu(10), Skill(33)), Both(Menu(9), Skill(33)),
       [](EvlContext& c) { return Evl_PickPlayerMenu9WithSkill(c, 33); }},
      {"menu 20-22 of a grade", Both(Menu(20), [](PlayerRecord& p) { p.traits[4] = 1; }),
       Both(Menu(20), [](PlayerRecord& p) { p.traits[4] = 2; }),
       [](EvlContext& c) { return Evl_PickPlayerMenu20to22Grade(c, 1); }},
      {"captain", NoNumber, [](PlayerRecord& p) { Player_SetCaptain(p, 1); },
       [](EvlContext& c) { return Evl_PickCaptain(c); }},
      {"catcher with a free slot", [](PlayerRecord& p) { Player_SetPosition(p, 1); },
       Both(FreeSlot, [](PlayerRecord& p) { Player_SetPosition(p, 1); }),
       [](EvlContext& c) { return Evl_PickCatcherFreeSkill(c); }},
  };
  for (const PlayerRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new world for each row keeps one row's edits and draw count from reaching the next.
    auto w = NewWorld();
    PracticeDay(*w);
    // The count only sets how far the pool reaches; the grade is read from each record's own bits.
    // That is why rows whose hit is a second- or third-year still work with first_years alone set.
    w->school.first_years = 2;
    BasePlayer(w->players[0], 0);
    BasePlayer(w->players[1], 1);
    BasePlayer(w->players[2], 2);  // beyond the pool: would qualify
    row.near_miss(w->players[0]);
    row.hit(w->players[1]);
    row.hit(w->players[2]);
    // One expected value serves both kinds of row: the hit is player 1, and a counter finds
    // exactly one match.
    EXPECT_EQ(row.pick(w->ctx), 1);
    EXPECT_EQ(w->ctx.draws, 0u);  // one candidate: no draw
    // With the pool cut to one, only the near miss is left in it. This shows that the near miss is
    // really refused, and was not merely passed over in favour of player 1.
    w->school.first_years = 1;
    EXPECT_EQ(row.pick(w->ctx), row.counter ? 0 : -1);
  }
}

// A third-year male manager with every ability 0.
void BaseManager(ManagerRecord& m, int index) {
  m = ManagerRecord{};
  Manager_SetIndex(m, static_cast<unsigned>(index));
  // Grade 3 is the default that the row "grade, ability 6 of 5" relies on, since its edits set the
  // ability alone. Rows about grade 1 or 2 must set the grade themselves.
  Grade(m, 3);
}

using ManagerEdit = std::function<void(ManagerRecord&)>;
// The manager counterpart of PlayerRow, with the same rule that near miss and hit differ in the
// tested condition alone.
struct ManagerRow {
  const char* name;
  ManagerEdit near_miss;
  ManagerEdit hit;
  std::function<int(EvlContext&)> pick;
  bool counter = false;
};
ManagerEdit MGrade(int g) {
  return [g](ManagerRecord& m) { Grade(m, g); };
}
ManagerEdit Female(int f) {
  return [f](ManagerRecord& m) { Manager_SetFemale(m, static_cast<unsigned>(f)); };
}
ManagerEdit Ability(int i, int v) {
  return [i, v](ManagerRecord& m) { m.abilities[i] = static_cast<U8>(v); };
}
// As with Both, the second edit wins on a shared field.
ManagerEdit MBoth(ManagerEdit a, ManagerEdit b) {
  return [a, b](ManagerRecord& m) {
    a(m);
    b(m);
  };
}

TEST(EvlPickers, EachManagerPickerTakesItsManagerAndNotTheNearMiss) {
  // The limits these pairs fix: abilities 6 and 1 must be at least 6, and ability 7 at least 6 for
  // the plain grade 1 picker but at least 10 for the high one. The two rows by sex ask for 1 and
  // 0, matching the female bit, and the second also checks that a second-year boy is refused.
  const ManagerRow rows[] = {
      {"grade, ability 6", MBoth(MGrade(2), Ability(6, 6)), MBoth(MGrade(1), Ability(6, 6)),
       [](EvlContext& c) { return Evl_PickManagerGradeAbility6(c, 1); }},
      {"grade, ability 6 of 5", Ability(6, 5), Ability(6, 6),
       [](EvlContext& c) { return Evl_PickManagerGradeAbility6(c, 3); }},
      {"count grade 1", MGrade(2), MGrade(1), [](EvlContext& c) { return Evl_CountManagersGrade1(c); }, true},
      {"count female", Female(0), Female(1), [](EvlContext& c) { return Evl_CountFemaleManagers(c); }, true},
      {"count grade 2", MGrade(1), MGrade(2), [](EvlContext& c) { return Evl_CountManagersGrade2(c); }, true},
      {"random female", Female(0), Female(1), [](EvlContext& c) { return Evl_PickRandomFemaleManager(c); }},
      {"random grade 1", MGrade(2), MGrade(1), [](EvlContext& c) { return Evl_PickRandomManagerGrade1(c); }},
      {"random grade 2", MGrade(3), MGrade(2), [](EvlContext& c) { return Evl_PickRandomManagerGrade2(c); }},
      {"random grade 3", MGrade(1), MGrade(3), [](EvlContext& c) { return Evl_PickRandomManagerGrade3(c); }},
      {"grade 1 by sex", MBoth(MGrade(1), Female(0)), MBoth(MGrade(1), Female(1)),
       [](EvlContext& c) { return Evl_PickManagerGrade1BySex(c, 1); }},
      {"grade 1 of the sex", MBoth(MGrade(2), Female(0)), MBoth(MGrade(1), Female(0)),
       [](EvlContext& c) { return Evl_PickManagerGrade1BySex(c, 0); }},
      {"grade 1 ability 7 high", MBoth(MGrade(1), Ability(7, 9)), MBoth(MGrade(1), Ability(7, 10)),
       [](EvlContext& c) { return Evl_PickManagerGrade1Ability7High(c); }},
      {"grade 1 ability 7", MBoth(MGrade(1), Ability(7, 5)), MBoth(MGrade(1), Ability(7, 6)),
       [](EvlContext& c) { return Evl_PickManagerGrade1Ability7(c); }},
      {"best female of a grade", MBoth(MGrade(2), Female(0)), MBoth(MGrade(2), Female(1)),
       [](EvlContext& c) { return Evl_PickBestFemaleManager(c, 2); }},
      {"grade, ability 1", MBoth(MGrade(2), Ability(1, 5)), MBoth(MGrade(2), Ability(1, 6)),
       [](EvlContext& c) { return Evl_PickManagerGradeAbility1(c, 2); }},
  };
  for (const ManagerRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto w = NewWorld();
    // manager_count bounds this pool, so manager 2, who gets the hit edit as well, must not be
    // counted or picked.
    w->school.manager_count = 2;
    BaseManager(w->managers[0], 0);
    BaseManager(w->managers[1], 1);
    BaseManager(w->managers[2], 2);
    row.near_miss(w->managers[0]);
    row.hit(w->managers[1]);
    row.hit(w->managers[2]);
    EXPECT_EQ(row.pick(w->ctx), 1);
    EXPECT_EQ(w->ctx.draws, 0u);
    // Manager 0 alone remains, so a picker must now answer -1 and a counter 0.
    w->school.manager_count = 1;
    EXPECT_EQ(row.pick(w->ctx), row.counter ? 0 : -1);
  }
}

// A first-year boy, a student outside the club.
void BaseSchoolmate(PlayerRecord& p) {
  p = PlayerRecord{};
  // The category decides who belongs to the pool: 5 is in it, while the rows use 0, 1 and 11 as
  // categories that are not.
  p.category = 5;
  Grade(p, 1);
}

TEST(EvlPickers, EachSchoolmatePickerTakesItsSchoolmateAndNotTheNearMiss) {
  const PlayerRow rows[] = {
      {"count of a grade", Both(GradeOf(2), [](PlayerRecord& p) { p.category = 11; }), GradeOf(2),
       [](EvlContext& c) { return Evl_CountSchoolmates(c, 2); }, true},
      {"A of a grade", Both(GradeOf(2), [](PlayerRecord& p) { p.category = 1; }), GradeOf(2),
       [](EvlContext& c) { return Evl_PickSchoolmateA(c, 2); }},
      {"of a grade and sex", GradeOf(2), Both(GradeOf(2), [](PlayerRecord& p) { p.sex = 1; }),
       [](EvlContext& c) { return Evl_PickSchoolmate(c, 2, 1); }},
      {"count of a grade and sex", [](PlayerRecord& p) { p.sex = 1; }, GradeOf(3),
       [](EvlContext& c) { return Evl_CountSchoolmatesByGradeSex(c, 3, 0); }, true},
      {"count by sex", [](PlayerRecord& p) { p.sex = 2; }, [](PlayerRecord& p) { p.sex = 1; },
       [](EvlContext& c) { return Evl_CountSchoolmatesBySex(c, 1); }, true},
      {"C by sex", Both([](PlayerRecord& p) { p.sex = 1; }, [](PlayerRecord& p) { p.category = 0; }),
       Both(GradeOf(3), [](PlayerRecord& p) { p.sex = 1; }), [](EvlContext& c) { return Evl_PickSchoolmateC(c, 1); }},
  };
  for (const PlayerRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto w = NewWorld();
    for (auto& k : w->kounai) k.category = 0;  // nobody of the pool
    // Places 7 and 12 lie away from the start of the array, so an answer of 12 can't be confused
    // with a position in the candidate list, where the only match would be entry 0.
    BaseSchoolmate(w->kounai[7]);
    BaseSchoolmate(w->kounai[12]);
    BaseSchoolmate(w->kounai[60]);  // beyond the first 60: never seen
    row.near_miss(w->kounai[7]);
    row.hit(w->kounai[12]);
    row.hit(w->kounai[60]);
    // BaseSchoolmate sets no index in the record, so the 12 is the place in the array. There is no
    // second look at a smaller pool as for players and managers, because no school count limits
    // this one.
    EXPECT_EQ(row.pick(w->ctx), row.counter ? 1 : 12);
    EXPECT_EQ(w->ctx.draws, 0u);
  }
}

// ---- Pools, draws and pairs ------------------------------------------------------------

TEST(EvlPickers, PoolsEndAtTheSchoolsCountsAndTheirFixedSizes) {
  // The counts are set above the arrays on purpose: 9 managers are cut to 6, and 40 + 30 + 10 = 80
  // players to 50. Without the cut a picker would read past the records.
  auto w = NewWorld();
  w->school.manager_count = 9;
  w->school.first_years = 40;
  w->school.second_years = 30;
  w->school.third_years = 10;
  EXPECT_EQ(Evl_PoolSize(w->ctx, EVL_POOL_MANAGERS), 6);
  EXPECT_EQ(Evl_PoolSize(w->ctx, EVL_POOL_PLAYERS), 50);
  EXPECT_EQ(Evl_PoolSize(w->ctx, EVL_POOL_SCHOOLMATES), 60);
  for (auto& p : w->players) Grade(p, 1);
  EXPECT_EQ(Evl_CountWho(w->ctx, Evl_WhoPlayer(1)), 50);
  // The sequence of a new context starts with 41, and 41 % 6 = 5 picks the last of the six
  // managers.
  EXPECT_EQ(Evl_PickRandomManager(w->ctx), 41 % 6);
  // Unbound records are empty pools.
  EvlContext empty;
  // A default context has no game records bound to it. Pickers must then answer -1 and counters 0,
  // without using up a draw.
  EXPECT_EQ(Evl_PickRandomManager(empty), -1);
  EXPECT_EQ(Evl_PickRandomPlayer(empty, 1), -1);
  EXPECT_EQ(Evl_CountSchoolmates(empty, 1), 0);
  EXPECT_EQ(empty.draws, 0u);
}

TEST(EvlPickers, ARandomChoiceMakesOneDrawOverTheIndexOrderList) {
  auto w = NewWorld();
  w->school.first_years = 10;
  // Even places become second-years and odd ones first-years, so a list entry and a player index
  // differ from entry 1 on.
  for (int i = 0; i < 10; ++i) Grade(w->players[i], i % 2 == 0 ? 2 : 1);
  // Second-years 0, 2, 4, 6, 8: draw 41 takes entry 41 % 5 = 1.
  EXPECT_EQ(Evl_PickRandomPlayer(w->ctx, 2), 2);
  EXPECT_EQ(w->ctx.draws, 1u);
  // The second draw is 18467, and 18467 % 5 = 2 takes entry 2 of the list, which is player 4.
  EXPECT_EQ(Evl_PickRandomPlayer(w->ctx, 2), 2 * (18467 % 5));
  // There is no third-year, so the list is empty and the draw count must stay at 2. A draw spent
  // here would shift all later random results.
  EXPECT_EQ(Evl_PickRandomPlayer(w->ctx, 3), -1);
  EXPECT_EQ(w->ctx.draws, 2u);
  // With no managers the direct pick draws nothing.
  EXPECT_EQ(Evl_PickRandomManager(w->ctx), -1);
  EXPECT_EQ(w->ctx.draws, 2u);
}

TEST(EvlPickers, APracticeItemExistsOnlyOnAPracticeDay) {
  auto w = NewWorld();
  w->school.first_years = 1;
  PlayerRecord& p = w->players[0];
  Grade(p, 1);
  Player_SetUniformNumber(p, 3);
  // Skill 33, power 20, the number and the grade meet the other conditions of the pickers below,
  // so today's practice item alone decides the answer.
  p.skills[0] = 33;
  p.power = 20;
  // Entry 2 holds item 9 and the other four hold 20, so code 3 is the one day that gives 9.
  for (int e = 0; e < 5; ++e) p.practice_menu[e] = static_cast<U16>(e == 2 ? 9 : 20);
  // The menu 25 picker takes neither item and serves as a control: it must find nobody on any of
  // the days.
  struct Picker {
    std::function<int(EvlContext&)> pick;
    bool takes20, takes9;  // practice items 20 and 9
  } pickers[] = {
      {[](EvlContext& c) { return Evl_PickPlayerMenu20or21(c, 1); }, true, false},
      {[](EvlContext& c) { return Evl_PickPlayerMenu9or20or22(c); }, true, true},
      {[](EvlContext& c) { return Evl_PickPlayerMenu20to22Grade(c, 1); }, true, false},
      {[](EvlContext& c) { return Evl_PickPlayerMenu9Strong(c, 1); }, false, true},
      {[](EvlContext& c) { return Evl_PickPlayerWithSkill(c, 1, 33); }, false, true},
      {[](EvlContext& c) { return Evl_PickPlayerMenu9WithSkill(c, 33); }, false, true},
      {[](EvlContext& c) { return Evl_PickPlayerMenu25(c); }, false, false},
  };
  // Entry code - 1 of the menu on practice days 1 to 5; nothing otherwise
  // (a rest day, a match, a negative code).
  struct Day {
    // Code 0 would point at entry -1, code -1 at entry -2 and code 6 at entry 5, past the five
    // filled ones. These codes must give no item instead of reading there.
    int code;
    int item;
  } days[] = {{1, 20}, {3, 9}, {5, 20}, {0, 0}, {6, 0}, {7, 0}, {-1, 0}};
  for (const Day& d : days) {
    w->ctx.today.code = d.code;
    for (std::size_t i = 0; i < std::size(pickers); ++i) {
      // An item of 0 makes this false for each picker, so on days without practice all of them are
      // expected to answer -1.
      const bool takes = (d.item == 20 && pickers[i].takes20) || (d.item == 9 && pickers[i].takes9);
      EXPECT_EQ(pickers[i].pick(w->ctx), takes ? 0 : -1) << "code " << d.code << ", picker " << i;
    }
  }
}

TEST(EvlPickers, WithoutSecondYearsThePositionAndFastPickersFindNobody) {
  auto w = NewWorld();
  w->school.first_years = 3;
  w->school.third_years = 3;
  for (int i = 0; i < 6; ++i) {
    Grade(w->players[i], i < 3 ? 1 : 3);
    // Positions 0 to 5 each have a holder, and all six players are numbered with running 15. Grade
    // is therefore the one thing that keeps both pickers from choosing them.
    Player_SetPosition(w->players[i], static_cast<unsigned>(i));
    Player_SetUniformNumber(w->players[i], static_cast<unsigned>(i + 1));
    w->players[i].running = 15;
  }
  for (int pos = 0; pos < 16; ++pos) EXPECT_EQ(Evl_PickPlayerByPosition(w->ctx, pos), -1) << pos;
  EXPECT_EQ(Evl_PickFastNumberedPlayer(w->ctx), -1);
}

TEST(EvlPickers, TheFastPickerCountsTheRunningSkills) {
  auto w = NewWorld();
  w->school.second_years = 2;
  w->school.third_years = 1;
  // Second-years first, as the club's records lie.
  PlayerRecord& slow = w->players[0];
  Grade(slow, 2);
  Player_SetUniformNumber(slow, 4);
  slow.running = 7;
  PlayerRecord& skilled = w->players[1];
  Grade(skilled, 2);
  Player_SetUniformNumber(skilled, 5);
  skilled.running = 6;
  // Running 6 is below the limit of 8 and lower than the other second-year's 7, so this player can
  // be picked only if skill 32 in one of the slots adds to the speed.
  skilled.skills[3] = 32;
  PlayerRecord& third = w->players[2];
  Grade(third, 3);
  Player_SetUniformNumber(third, 6);
  // The fastest of the three by far, but a third-year, so the picker must pass this player over.
  // That leaves one candidate and no draw.
  third.running = 15;
  EXPECT_EQ(Evl_PickFastNumberedPlayer(w->ctx), 1);
  EXPECT_EQ(w->ctx.draws, 0u);
}

TEST(EvlPickers, APairDrawsTheSecondAgainUntilItDiffers) {
  struct Case {
    int candidates;
    int first, second;
    unsigned draws;
  } cases[] = {{2, 1, 0, 3}, {3, 2, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candidates);
    auto w = NewWorld();
    w->school.first_years = static_cast<U8>(c.candidates);
    int a = 0, b = 0;
    EXPECT_TRUE(Evl_PickPair(w->ctx, Evl_WhoPlayer(1), &a, &b));
    EXPECT_EQ(a, c.first);
    EXPECT_EQ(b, c.second);
    EXPECT_EQ(w->ctx.draws, c.draws);
  }
}

// The ball-games pair of third-year boys: one boy and one girl make a count
// of 1 for the pair's own pool, so no pair is drawn (a count by grade alone
// would say 2, and the second pick could never differ).
TEST(EvlPickers, APairNeedsTwoCandidatesInItsOwnPool) {
  auto w = NewWorld();
  BaseSchoolmate(w->kounai[3]);
  Grade(w->kounai[3], 3);
  BaseSchoolmate(w->kounai[9]);
  Grade(w->kounai[9], 3);
  w->kounai[9].sex = 1;
  EXPECT_EQ(Evl_CountSchoolmates(w->ctx, 3), 2);
  EXPECT_EQ(Evl_CountSchoolmatesByGradeSex(w->ctx, 3, 0), 1);
  // Starting from 7 shows that a refused pair still writes -1 to both results, so a caller is not
  // left with old values.
  int a = 7, b = 7;
  EXPECT_FALSE(Evl_PickPair(w->ctx, Evl_WhoSchoolmateByGradeSex(3, 0), &a, &b));
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(w->ctx.draws, 0u);
  // One candidate is enough for a single pick, so the boy at place 3 is still found.
  EXPECT_EQ(Evl_PickSchoolmate(w->ctx, 3, 0), 3);
}

TEST(EvlPickers, SortingCandidatesPutsTheFirstHighestAhead) {
  struct Case {
    std::vector<int> values;
    int best;
  } cases[] = {{{5, 9, 9, 2}, 11}, {{3}, 10}, {{1, 2, 3, 4}, 13}, {{7, 7, 7}, 10}, {{0, 8, 3, 8, 9}, 14}};
  // The answer is the index of the winner, here 10 plus its place. For 5, 9, 9, 2 the first 9
  // stands at place 1, giving 11; three equal sevens give 10. On a tie the earlier entry must win.
  for (const Case& c : cases) {
    EvlContext ctx;
    const int n = static_cast<int>(c.values.size());
    for (int i = 0; i < n; ++i) ctx.candidates[i] = Candidate{10 + i, c.values[static_cast<std::size_t>(i)]};
    EXPECT_EQ(Evl_SortCandidates(ctx, n), c.best);
    // Only the front entry is checked against the rest; the order among the others is not
    // something this test promises.
    for (int i = 1; i < n; ++i) EXPECT_GE(ctx.candidates[0].value, ctx.candidates[i].value);
  }
}

TEST(EvlPickers, ABestOfChoiceGivesTheRecordsOwnIndexAndDrawsNothing) {
  auto w = NewWorld();
  w->school.manager_count = 4;
  const int abilities[4] = {9, 12, 12, 15};
  const int grades[4] = {2, 2, 2, 1};
  for (int i = 0; i < 4; ++i) {
    // Own indices run against the array order, so returning the place in the array instead of the
    // record's index would show up as a wrong answer.
    BaseManager(w->managers[i], 3 - i);  // own indices 3, 2, 1, 0
    // Manager 3 has the highest ability, 15, but is a first-year, so the grade test must come
    // before the comparison.
    Grade(w->managers[i], grades[i]);
    Manager_SetFemale(w->managers[i], 1);
    w->managers[i].abilities[3] = static_cast<U8>(abilities[i]);
  }
  // Positions 1 and 2 tie at 12: the one listed first (own index 2) wins.
  EXPECT_EQ(Evl_PickBestFemaleManager(w->ctx, 2), 2);
  EXPECT_EQ(Evl_PickBestFemaleManager(w->ctx, 3), -1);
  EXPECT_EQ(w->ctx.candidates[0].index, -1);  // the list starts empty each time

  w->school.first_years = 3;
  for (int i = 0; i < 3; ++i) {
    BasePlayer(w->players[i], 20 + i);
    // The two values run in opposite directions: mental_112 is 0, 10, 20 and ranks[0] is 10, 9, 8.
    // The best by one is therefore index 22 and by the other index 20, so reading the wrong field
    // can't pass.
    w->players[i].mental_112 = static_cast<U8>(10 * i);
    w->players[i].ranks[0] = static_cast<U8>(10 - i);
  }
  EXPECT_EQ(Evl_PickBestPlayerByValue112(w->ctx, 1), 22);
  EXPECT_EQ(Evl_PickBestPlayerByStat(w->ctx, 0, 1), 20);
  // Stat 5 must find nobody, although three first-years are in the pool.
  EXPECT_EQ(Evl_PickBestPlayerByStat(w->ctx, 5, 1), -1);
  EXPECT_EQ(w->ctx.draws, 0u);
}

}  // namespace
