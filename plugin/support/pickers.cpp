/*
 * Chooses and counts managers, club players and schoolmates by pairing a pool with one test and
 * its two arguments in an EvlWho. Evl_PoolSize bounds the walk, Qualifies runs the test and
 * ListWho collects the matching indices, which Evl_CountWho counts and Evl_PickWho draws from, so
 * a counter and a picker built on the same EvlWho agree. Best-of pickers go through PickBest
 * instead, which overwrites ctx.candidates and sorts it. Tests on today's practice item read
 * ctx.today.code, so Evl_LoadToday has to run first for the current day.
 */
#include "plugin/support/pickers.h"

#include <algorithm>

#include "plugin/support/adjusters.h"

namespace {

// Sizes the index lists on the stack. ListWho writes without a bound check, so this must not be
// less than the largest value Evl_PoolSize can return.
constexpr int kMostInPool = EVL_SCHOOLMATE_ENTRIES;  // the largest pool
constexpr int kRankQualifies = 13;                   // a rank byte of 13 or more

// ---- The people of the pools --------------------------------------------------------

const ManagerRecord* ManagerAt(const EvlContext& ctx, int i) { return &ctx.managers[i]; }

// The person at position i of a player or schoolmate pool, or null when he
// is not one of the pool (a schoolmate of another category).
const PlayerRecord* PersonAt(const EvlContext& ctx, EvlPool pool, int i) {
  if (pool == EVL_POOL_PLAYERS) return &ctx.players[i];
  const PlayerRecord& k = ctx.kounai[i];
  const int category = k.category;
  // Those of another category are skipped, not removed: the positions of the others stay their
  // positions in ctx.kounai.
  if (category < EVL_SCHOOLMATE_FIRST_CATEGORY || category > EVL_SCHOOLMATE_LAST_CATEGORY) return nullptr;
  return &k;
}

bool Qualifies(const EvlContext& ctx, const EvlWho& who, int i) {
  // Only the function pointer that belongs to the pool is called; the other one is null in what
  // Managers, Players and Schoolmates build. An EvlWho filled by hand has to keep the same
  // pairing.
  if (who.pool == EVL_POOL_MANAGERS) return who.manager(*ManagerAt(ctx, i), who.a, who.b);
  const PlayerRecord* p = PersonAt(ctx, who.pool, i);
  return p && who.person(ctx, *p, who.a, who.b);
}

// The indices that qualify, in index order; returns how many.
int ListWho(const EvlContext& ctx, const EvlWho& who, int (&list)[kMostInPool]) {
  // The size is 0 when the pool's records are absent, so the loop never reaches a null array.
  const int size = Evl_PoolSize(ctx, who.pool);
  int n = 0;
  for (int i = 0; i < size; ++i) {
    if (Qualifies(ctx, who, i)) list[n++] = i;
  }
  return n;
}

// The best-of choice: (own index byte, value) of each who qualifies, sorted.
template <class IndexOf, class ValueOf>
int PickBest(EvlContext& ctx, const EvlWho& who, IndexOf index_of, ValueOf value_of) {
  // Clears the whole list, so nothing from an earlier choice remains behind the n entries written
  // now.
  for (Candidate& c : ctx.candidates) c = Candidate{};
  const int size = Evl_PoolSize(ctx, who.pool);
  int n = 0;
  // Also stops when the list is full; people who come later in the pool are then not compared.
  for (int i = 0; i < size && n < EVL_CANDIDATES; ++i) {
    if (!Qualifies(ctx, who, i)) continue;
    // This is the number the caller gets back: what the record says its index is, not the walk
    // position i.
    ctx.candidates[n].index = index_of(i);
    ctx.candidates[n].value = value_of(i);
    ++n;
  }
  // Without candidates there is nothing to sort, and -1 means nobody, as in Evl_PickWho.
  if (n == 0) return -1;
  return Evl_SortCandidates(ctx, n);
}

// ---- The tests ----------------------------------------------------------------------

bool ManagerOfGrade(const ManagerRecord& m, int grade) { return static_cast<int>(Manager_Year(m)) == grade - 1; }
// The stored year counts from 0, so grade 3 compares with 2.
bool PersonOfGrade(const PlayerRecord& p, int grade) { return static_cast<int>(Player_Year(p)) == grade - 1; }
bool WearsNumber(const PlayerRecord& p) { return Player_UniformNumber(p) != 0; }

// Today's practice item of a player, or 0 on a day without practice.
int PracticeItemToday(const EvlContext& ctx, const PlayerRecord& p) {
  const int code = ctx.today.code;
  // Codes 1 to 5 select menu entries 0 to 4, and the check also guards the array index.
  // Evl_LoadToday keeps a code such as 17 as it is, so that day has no item. The 0 given then
  // matches none of the items the tests below look for.
  if (code < 1 || code > 5) return 0;
  return p.practice_menu[code - 1];
}

// A free slot is looked up as skill number 0.
bool HasFreeSkillSlot(const PlayerRecord& p) { return Evl_HasSkill(p, 0) != 0; }

// Byte +117 + stat, stat 0 to 4 (the four ranks and the byte after them);
// -1 for another stat.
int StatByte(const PlayerRecord& p, int stat) {
  // The fifth byte is a field of its own, so it is read by name and not by indexing past the four
  // ranks. The -1 for another stat stays below kRankQualifies, so a threshold test takes nobody.
  if (stat >= 0 && stat < 4) return p.ranks[stat];
  if (stat == 4) return p.temperament;
  return -1;
}

// The tests are plain function pointers, so the lambdas passed in cannot capture anything; a
// grade, sex or skill has to travel in a and b and comes back as the test's last two arguments.
EvlWho Managers(bool (*test)(const ManagerRecord&, int, int), int a = 0, int b = 0) {
  return EvlWho{EVL_POOL_MANAGERS, test, nullptr, a, b};
}
EvlWho Players(bool (*test)(const EvlContext&, const PlayerRecord&, int, int), int a = 0, int b = 0) {
  return EvlWho{EVL_POOL_PLAYERS, nullptr, test, a, b};
}
// Takes the same kind of test as Players; the pool alone decides that ctx.kounai is walked and the
// category filter applies.
EvlWho Schoolmates(bool (*test)(const EvlContext&, const PlayerRecord&, int, int), int a = 0, int b = 0) {
  return EvlWho{EVL_POOL_SCHOOLMATES, nullptr, test, a, b};
}

}  // namespace

int Evl_PoolSize(const EvlContext& ctx, EvlPool pool) {
  switch (pool) {
    case EVL_POOL_MANAGERS:
      if (!ctx.managers || !ctx.school) return 0;
      // The cap keeps a stored count that is too large from leading the walk past the last
      // manager.
      return std::min<int>(ctx.school->manager_count, EVL_MAX_MANAGERS);
    case EVL_POOL_PLAYERS:
      if (!ctx.players || !ctx.school) return 0;
      // Three yearly counts are added before the cap: 20 + 18 + 15 = 53 is cut to 50.
      return std::min(ctx.school->first_years + ctx.school->second_years + ctx.school->third_years, EVL_MAX_PLAYERS);
    case EVL_POOL_SCHOOLMATES:
      // This is the number of entries to walk, not of schoolmates: PersonAt sorts out the other
      // categories later.
      return ctx.kounai ? EVL_SCHOOLMATE_ENTRIES : 0;
  }
  return 0;
}

int Evl_CountWho(const EvlContext& ctx, const EvlWho& who) {
  int list[kMostInPool];
  return ListWho(ctx, who, list);
}

int Evl_PickWho(EvlContext& ctx, const EvlWho& who) {
  int list[kMostInPool];
  const int n = ListWho(ctx, who, list);
  if (n == 0) return -1;
  // Both bounds can be drawn, hence n - 1. The draw is a position in the list and is mapped back
  // to a pool index: with {2, 5, 9} a draw of 1 gives 5.
  return list[Evl_RandRange(ctx, 0, n - 1)];
}

bool Evl_PickPair(EvlContext& ctx, const EvlWho& who, int* first, int* second) {
  *first = -1;
  *second = -1;
  // This check is what lets the loop below end: with a single candidate every draw would equal the
  // first. It relies on the test giving the same answer on each walk.
  if (Evl_CountWho(ctx, who) < 2) return false;
  const int a = Evl_PickWho(ctx, who);
  int b;
  // Draws again instead of removing the first from the list, so the number of random draws varies
  // from call to call.
  do {
    b = Evl_PickWho(ctx, who);
  } while (b == a);
  *first = a;
  *second = b;
  return true;
}

int Evl_SortCandidates(EvlContext& ctx, int count) {
  // A count of 0 skips the loops, and the index of entry 0 is returned as it stands.
  count = std::clamp(count, 0, EVL_CANDIDATES);
  Candidate* c = ctx.candidates;
  for (int i = 0; i < count; ++i) {
    for (int j = i; j < count; ++j) {
      // An entry with index -1 is never moved forward. Values 5, 9, 7 become 9, 5, 7 in the first
      // pass and 9, 7, 5 in the second. The comparison is strict, so entry 0 ends up as the
      // earliest entry with the highest value.
      if (c[j].index != -1 && c[i].value < c[j].value) std::swap(c[i], c[j]);
    }
  }
  // Narrowing to a signed byte turns an index of 255 into -1, which callers read as nobody.
  return static_cast<std::int8_t>(c[0].index);
}

// ---- Managers ---------------------------------------------------------------------

EvlWho Evl_WhoManagerGradeAbility6(int grade) {
  return Managers([](const ManagerRecord& m, int g, int) { return ManagerOfGrade(m, g) && m.abilities[6] >= 6; },
                  grade);
}
EvlWho Evl_WhoManagersGrade1() {
  return Managers([](const ManagerRecord& m, int, int) { return ManagerOfGrade(m, 1); });
}
EvlWho Evl_WhoFemaleManagers() {
  return Managers([](const ManagerRecord& m, int, int) { return Manager_Female(m) != 0; });
}
EvlWho Evl_WhoManagersGrade2() {
  return Managers([](const ManagerRecord& m, int, int) { return ManagerOfGrade(m, 2); });
}
EvlWho Evl_WhoManagersGrade3() {
  return Managers([](const ManagerRecord& m, int, int) { return ManagerOfGrade(m, 3); });
}
EvlWho Evl_WhoManagerGrade1BySex(int female) {
  // The argument is compared with the sex bit itself, so it has to be 0 or 1; another value
  // matches nobody.
  return Managers([](const ManagerRecord& m, int sex,
                     int) { return ManagerOfGrade(m, 1) && static_cast<int>(Manager_Female(m)) == sex; },
                  female);
}
EvlWho Evl_WhoManagerGrade1Ability7High() {
  // Same ability as Evl_WhoManagerGrade1Ability7 with a higher limit, so whoever passes here
  // passes there too.
  return Managers([](const ManagerRecord& m, int, int) { return ManagerOfGrade(m, 1) && m.abilities[7] >= 10; });
}
EvlWho Evl_WhoManagerGrade1Ability7() {
  return Managers([](const ManagerRecord& m, int, int) { return ManagerOfGrade(m, 1) && m.abilities[7] >= 6; });
}
EvlWho Evl_WhoManagerGradeAbility1(int grade) {
  return Managers([](const ManagerRecord& m, int g, int) { return ManagerOfGrade(m, g) && m.abilities[1] >= 6; },
                  grade);
}

int Evl_PickManagerGradeAbility6(EvlContext& ctx, int grade) {
  return Evl_PickWho(ctx, Evl_WhoManagerGradeAbility6(grade));
}
// Uses the same EvlWho as Evl_PickRandomManagerGrade1, so a count above 0 means that picker finds
// someone.
int Evl_CountManagersGrade1(const EvlContext& ctx) { return Evl_CountWho(ctx, Evl_WhoManagersGrade1()); }
int Evl_CountFemaleManagers(const EvlContext& ctx) { return Evl_CountWho(ctx, Evl_WhoFemaleManagers()); }
int Evl_CountManagersGrade2(const EvlContext& ctx) { return Evl_CountWho(ctx, Evl_WhoManagersGrade2()); }
int Evl_PickRandomFemaleManager(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoFemaleManagers()); }

int Evl_PickRandomManager(EvlContext& ctx) {
  const int c = Evl_PoolSize(ctx, EVL_POOL_MANAGERS);
  if (c == 0) return -1;
  // No test is applied, so the drawn position already is the manager's index and no list is
  // needed.
  return Evl_RandRange(ctx, 0, c - 1);
}

int Evl_PickRandomManagerGrade1(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoManagersGrade1()); }
int Evl_PickRandomManagerGrade2(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoManagersGrade2()); }
int Evl_PickManagerGrade1BySex(EvlContext& ctx, int female) {
  return Evl_PickWho(ctx, Evl_WhoManagerGrade1BySex(female));
}
int Evl_PickRandomManagerGrade3(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoManagersGrade3()); }
int Evl_PickManagerGrade1Ability7High(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoManagerGrade1Ability7High()); }
int Evl_PickManagerGrade1Ability7(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoManagerGrade1Ability7()); }

int Evl_PickBestFemaleManager(EvlContext& ctx, int grade) {
  const EvlWho who = Managers(
      [](const ManagerRecord& m, int g, int) { return ManagerOfGrade(m, g) && Manager_Female(m) != 0; }, grade);
  // These two lambdas may capture ctx because PickBest takes them as template arguments; the test
  // above has to stay a plain function and gets its grade through a.
  return PickBest(
      ctx, who, [&ctx](int i) { return static_cast<int>(Manager_Index(ctx.managers[i])); },
      [&ctx](int i) { return static_cast<int>(ctx.managers[i].abilities[3]); });
}

int Evl_PickManagerGradeAbility1(EvlContext& ctx, int grade) {
  return Evl_PickWho(ctx, Evl_WhoManagerGradeAbility1(grade));
}

// ---- Players ----------------------------------------------------------------------

EvlWho Evl_WhoNumberedPlayer(int grade) {
  return Players(
      [](const EvlContext&, const PlayerRecord& p, int g, int) { return PersonOfGrade(p, g) && WearsNumber(p); },
      grade);
}
EvlWho Evl_WhoFastNumberedPlayer() {
  // The grade is fixed at 2 and is no argument. The effective ability is worked out only for
  // players who pass the first two tests.
  return Players([](const EvlContext&, const PlayerRecord& p, int, int) {
    return PersonOfGrade(p, 2) && WearsNumber(p) && Evl_EffectiveAbility(p, 9) >= 8;
  });
}
EvlWho Evl_WhoPlayerByPosition(int position) {
  return Players([](const EvlContext&, const PlayerRecord& p, int pos,
                    int) { return PersonOfGrade(p, 2) && static_cast<int>(Player_Position(p)) == pos; },
                 position);
}
EvlWho Evl_WhoPlayer(int grade) {
  return Players([](const EvlContext&, const PlayerRecord& p, int g, int) { return PersonOfGrade(p, g); }, grade);
}
EvlWho Evl_WhoUnnumberedPlayer(int grade) {
  return Players(
      [](const EvlContext&, const PlayerRecord& p, int g, int) { return PersonOfGrade(p, g) && !WearsNumber(p); },
      grade);
}
EvlWho Evl_WhoPlayerMenu20or21(int grade) {
  return Players(
      [](const EvlContext& c, const PlayerRecord& p, int g, int) {
        // On a day without practice the item is 0, so nobody qualifies whatever the grade.
        const int item = PracticeItemToday(c, p);
        return PersonOfGrade(p, g) && (item == 20 || item == 21);
      },
      grade);
}
EvlWho Evl_WhoPlayerMenu9Strong(int grade) {
  return Players([](const EvlContext& c, const PlayerRecord& p, int g,
                    int) { return PersonOfGrade(p, g) && PracticeItemToday(c, p) == 9 && p.power >= 13; },
                 grade);
}
EvlWho Evl_WhoPlayerWithSkill(int grade, int skill) {
  return Players(
      [](const EvlContext& c, const PlayerRecord& p, int g, int s) {
        // All four conditions must hold. Evl_WhoPlayerMenu9WithSkill is the wider test, with
        // neither the grade nor the uniform number.
        return PersonOfGrade(p, g) && WearsNumber(p) && PracticeItemToday(c, p) == 9 && Evl_HasSkill(p, s);
      },
      grade, skill);
}
EvlWho Evl_WhoPlayerFreeSkillRank13() {
  return Players([](const EvlContext&, const PlayerRecord& p, int, int) {
    return HasFreeSkillSlot(p) && p.ranks[1] >= kRankQualifies;
  });
}
EvlWho Evl_WhoPlayerMenu25() {
  return Players([](const EvlContext& c, const PlayerRecord& p, int, int) { return PracticeItemToday(c, p) == 25; });
}
EvlWho Evl_WhoPlayerMenu9or20or22() {
  return Players([](const EvlContext& c, const PlayerRecord& p, int, int) {
    const int item = PracticeItemToday(c, p);
    // Item 21 is left out here, while Evl_WhoPlayerMenu20to22Grade accepts it.
    return item == 20 || item == 9 || item == 22;
  });
}
EvlWho Evl_WhoPlayerStatOver12(int stat) {
  return Players([](const EvlContext&, const PlayerRecord& p, int s, int) { return StatByte(p, s) >= kRankQualifies; },
                 stat);
}
EvlWho Evl_WhoPlayerValue120Over12() {
  // Gives the same people as Evl_WhoPlayerStatOver12(3), since StatByte reads ranks[3] for stat 3.
  return Players([](const EvlContext&, const PlayerRecord& p, int, int) { return p.ranks[3] >= kRankQualifies; });
}
EvlWho Evl_WhoPlayerByNumber(int number_bits) {
  // Compares the stored bits, which are the number plus 1: pass 19 for number 18. Passing 0 finds
  // the players without a number.
  return Players([](const EvlContext&, const PlayerRecord& p, int x,
                    int) { return static_cast<int>(Player_UniformNumber(p)) == x; },
                 number_bits);
}
EvlWho Evl_WhoPlayerMenu9WithSkill(int skill) {
  return Players([](const EvlContext& c, const PlayerRecord& p, int s,
                    int) { return PracticeItemToday(c, p) == 9 && Evl_HasSkill(p, s); },
                 skill);
}
EvlWho Evl_WhoPlayerMenu20to22Grade(int grade) {
  return Players(
      [](const EvlContext& c, const PlayerRecord& p, int g, int) {
        const int item = PracticeItemToday(c, p);
        // The trait excludes a player only when it is exactly 1.
        return item >= 20 && item <= 22 && p.traits[4] != 1 && PersonOfGrade(p, g);
      },
      grade);
}
EvlWho Evl_WhoCaptain() {
  // If several players carry the captain bit, Evl_PickCaptain draws one of them; with none it
  // gives -1.
  return Players([](const EvlContext&, const PlayerRecord& p, int, int) { return Player_Captain(p) != 0; });
}
EvlWho Evl_WhoCatcherFreeSkill() {
  return Players([](const EvlContext&, const PlayerRecord& p, int, int) {
    return Player_Position(p) == POS_CATCHER && HasFreeSkillSlot(p);
  });
}

int Evl_PickNumberedPlayer(EvlContext& ctx, int grade) { return Evl_PickWho(ctx, Evl_WhoNumberedPlayer(grade)); }
int Evl_PickFastNumberedPlayer(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoFastNumberedPlayer()); }
int Evl_PickPlayerByPosition(EvlContext& ctx, int position) {
  return Evl_PickWho(ctx, Evl_WhoPlayerByPosition(position));
}
int Evl_PickRandomPlayer(EvlContext& ctx, int grade) { return Evl_PickWho(ctx, Evl_WhoPlayer(grade)); }

int Evl_PickBestPlayerByValue112(EvlContext& ctx, int grade) {
  // The result is the player's own index byte, read as signed by Evl_SortCandidates. Nothing is
  // drawn, so the same records give the same player.
  return PickBest(
      ctx, Evl_WhoPlayer(grade), [&ctx](int i) { return static_cast<int>(ctx.players[i].index); },
      [&ctx](int i) { return static_cast<int>(ctx.players[i].mental_112); });
}

int Evl_PickBestPlayerByStat(EvlContext& ctx, int stat, int grade) {
  // Has to be refused before the choice: StatByte would give -1 for everyone, and the tie would go
  // to the first player of the grade.
  if (stat < 0 || stat > 4) return -1;  // no such byte
  return PickBest(
      ctx, Evl_WhoPlayer(grade), [&ctx](int i) { return static_cast<int>(ctx.players[i].index); },
      [&ctx, stat](int i) { return StatByte(ctx.players[i], stat); });
}

int Evl_PickUnnumberedPlayer(EvlContext& ctx, int grade) { return Evl_PickWho(ctx, Evl_WhoUnnumberedPlayer(grade)); }
int Evl_PickPlayerMenu20or21(EvlContext& ctx, int grade) { return Evl_PickWho(ctx, Evl_WhoPlayerMenu20or21(grade)); }
int Evl_PickPlayerMenu9Strong(EvlContext& ctx, int grade) { return Evl_PickWho(ctx, Evl_WhoPlayerMenu9Strong(grade)); }
int Evl_PickPlayerWithSkill(EvlContext& ctx, int grade, int skill) {
  return Evl_PickWho(ctx, Evl_WhoPlayerWithSkill(grade, skill));
}
int Evl_PickPlayerFreeSkillRank13(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoPlayerFreeSkillRank13()); }
int Evl_PickPlayerMenu25(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoPlayerMenu25()); }
int Evl_PickPlayerMenu9or20or22(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoPlayerMenu9or20or22()); }
int Evl_PickPlayerStatOver12(EvlContext& ctx, int stat) { return Evl_PickWho(ctx, Evl_WhoPlayerStatOver12(stat)); }
int Evl_PickPlayerValue120Over12(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoPlayerValue120Over12()); }
int Evl_PickPlayerByNumber(EvlContext& ctx, int number_bits) {
  return Evl_PickWho(ctx, Evl_WhoPlayerByNumber(number_bits));
}
int Evl_PickPlayerMenu9WithSkill(EvlContext& ctx, int skill) {
  return Evl_PickWho(ctx, Evl_WhoPlayerMenu9WithSkill(skill));
}
int Evl_CountUnnumberedPlayers(const EvlContext& ctx, int grade) {
  return Evl_CountWho(ctx, Evl_WhoUnnumberedPlayer(grade));
}
int Evl_PickPlayerMenu20to22Grade(EvlContext& ctx, int grade) {
  return Evl_PickWho(ctx, Evl_WhoPlayerMenu20to22Grade(grade));
}
int Evl_PickCaptain(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoCaptain()); }
int Evl_PickCatcherFreeSkill(EvlContext& ctx) { return Evl_PickWho(ctx, Evl_WhoCatcherFreeSkill()); }

// ---- Schoolmates ------------------------------------------------------------------

EvlWho Evl_WhoSchoolmate(int grade) {
  // Indices from the schoolmate pool refer to ctx.kounai and must not be used on ctx.players.
  return Schoolmates([](const EvlContext&, const PlayerRecord& p, int g, int) { return PersonOfGrade(p, g); }, grade);
}
EvlWho Evl_WhoSchoolmateByGradeSex(int grade, int sex) {
  return Schoolmates([](const EvlContext&, const PlayerRecord& p, int g,
                        int s) { return PersonOfGrade(p, g) && static_cast<int>(p.sex) == s; },
                     grade, sex);
}
EvlWho Evl_WhoSchoolmateBySex(int sex) {
  // Sex is the first argument here, but the second in Evl_WhoSchoolmateByGradeSex.
  return Schoolmates([](const EvlContext&, const PlayerRecord& p, int s, int) { return static_cast<int>(p.sex) == s; },
                     sex);
}

int Evl_CountSchoolmates(const EvlContext& ctx, int grade) { return Evl_CountWho(ctx, Evl_WhoSchoolmate(grade)); }
int Evl_PickSchoolmateA(EvlContext& ctx, int grade) { return Evl_PickWho(ctx, Evl_WhoSchoolmate(grade)); }
int Evl_PickSchoolmate(EvlContext& ctx, int grade, int sex) {
  return Evl_PickWho(ctx, Evl_WhoSchoolmateByGradeSex(grade, sex));
}
int Evl_CountSchoolmatesBySex(const EvlContext& ctx, int sex) { return Evl_CountWho(ctx, Evl_WhoSchoolmateBySex(sex)); }
int Evl_PickSchoolmateC(EvlContext& ctx, int sex) { return Evl_PickWho(ctx, Evl_WhoSchoolmateBySex(sex)); }
int Evl_CountSchoolmatesByGradeSex(const EvlContext& ctx, int grade, int sex) {
  return Evl_CountWho(ctx, Evl_WhoSchoolmateByGradeSex(grade, sex));
}

bool Evl_PickPlayerPair(EvlContext& ctx, int year) {
  int first = -1, second = -1;
  // The pair goes into locals first, so ctx.picks keeps its earlier players when no pair exists.
  if (!Evl_PickPair(ctx, Evl_WhoPlayer(year), &first, &second)) return false;
  // The narrowing loses nothing, because the player pool is capped at 50.
  ctx.picks.player1 = static_cast<std::int8_t>(first);
  ctx.picks.player2 = static_cast<std::int8_t>(second);
  return true;
}
