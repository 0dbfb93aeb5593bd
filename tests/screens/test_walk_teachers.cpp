// The staff's scenes of the school walk, without a window: the teacher
// index, each scene's conditions and block ranges per teacher, the scenes
// the principal never plays, teacher 1 drawn in the blocks he shares with
// teacher 0, and a sweep over many days that every talk of the member, the
// cook, the nurse and the staff plays lines of its own and never casts a
// girl at a boys-only school.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "data/game_state.h"
#include "media/random.h"
#include "screens/commands/conv.h"
#include "screens/commands/walk_canteen.h"
#include "screens/commands/walk_news.h"
#include "screens/commands/walk_teachers.h"
#include "tests/screens/forced_draws.h"
#include "tests/screens/walk_staff_rows.h"

namespace {

using namespace walkstaff;

// These are the numbers of the people met. Walk_TeacherIndex turns them into 0, 1, 2 and, for the
// principal, 3, and the scenes choose their blocks by that index.
constexpr int kTeacher0 = 60, kTeacher1 = 61, kTeacher2 = 62, kPrincipal = 58;
// Compared with the cast calls a scene makes. In the classroom rows the sixth number follows the
// room's grade: place 2 casts with 0, place 3 with 1 and place 4 with 2. The 3 here is what scenes
// without a grade pass.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 0};
constexpr WalkCastCall kGirls2{2, 0, 0, 1, 2, 3, 0};
constexpr WalkCastCall kPlayers2{0, 0, 2, 0, 2, 3, 0};

// Returns a maker instead of a finished Talk, so every row starts from a fresh one. The number is
// captured by value because the maker outlives this call.
std::function<Talk()> Teacher(int number) {
  return [number] { return Talk(number, false); };
}
// The day counts from today, so Mark(0, 3) marks today and Mark(6, 9) a day six days ahead. The
// change is applied only when the row runs.
Set Mark(int day, int mark) {
  return [day, mark](Talk& k) { k.t.day.marks[day] = mark; };
}
// Months count from zero: Month(3) is April and Month(7) is August.
Set Month(int month) {
  return [month](Talk& k) { k.t.day.month = month; };
}
// Already a finished change and not a maker of one, so rows name it without parentheses, unlike
// Mark and Month.
auto Sunday = [](Talk& k) { k.t.day.weekday = 0; };

TEST(WalkTeachers, TheIndexOfThePersonMet) {
  // Number 59 is neither one of the three teachers nor the principal and falls back to index 0, so
  // the result is always usable as an index for these people.
  const int cases[][2] = {{60, 0}, {61, 1}, {62, 2}, {58, 3}, {59, 0}};
  for (const auto& c : cases) EXPECT_EQ(Walk_TeacherIndex(c[0]), c[1]) << c[0];
}

// Event days are settled before tournaments. Teacher 0 on entrance day has no scene even with a
// tournament mark two days ahead, which shows that the entrance day ends the search instead of
// passing on to the tournament talk.
TEST(WalkTeachers, TheEventDayPerTeacher) {
  struct Case {
    // A row lists the scene function, the change to the day, the forced draws as low, high and
    // value, then the expected result, scene name, block and casts. Teacher 1 on Valentine's Day
    // draws from 2 to 5, but from 3 to 5 at a boys-only school, because block 2 casts girls. A
    // scene that declines returns 0 and leaves no name or block.
    Row row;
    int number;
  } cases[] = {
      {{"entrance day, teacher 1", &TeacherEventDay, Day(0), {{1, 4, 2}}, 1, "entrance", 2,
        {{1, 0, 0, 2, 2, 3, 0}}},
       kTeacher1},
      {{"entrance day, teacher 1 with the member", &TeacherEventDay, Day(0), {{1, 4, 4}}, 1, "entrance", 4, {}},
       kTeacher1},
      {{"entrance day, teacher 0 at once", &TeacherEventDay, Both(Day(0), Mark(2, 8)), {}, 0, nullptr, 0, {}},
       kTeacher0},
      {{"budget day, teacher 1", &TeacherEventDay, Day(1), {{1, 3, 3}}, 1, "budget", 3, {}}, kTeacher1},
      {{"budget day, the principal", &TeacherEventDay, Day(1), {}, 0, nullptr, 0, {}}, kPrincipal},
      {{"New Year, teacher 0", &TeacherEventDay, Day(15), {{1, 3, 3}}, 1, "new_year", 3, {}}, kTeacher0},
      {{"New Year, teacher 2", &TeacherEventDay, Day(15), {{7, 9, 7}}, 1, "new_year", 7, {}}, kTeacher2},
      {{"New Year, the principal", &TeacherEventDay, Day(15), {{10, 12, 12}}, 1, "new_year", 12, {}}, kPrincipal},
      {{"Valentine's Day, teacher 0", &TeacherEventDay, Day(18), {}, 1, "valentine", 1, {}}, kTeacher0},
      {{"Valentine's Day, teacher 1", &TeacherEventDay, Day(18), {{2, 5, 2}}, 1, "valentine", 2, {kGirls2}},
       kTeacher1},
      {{"Valentine's Day, teacher 1, boys only", &TeacherEventDay, BoysOnly(Day(18)), {{3, 5, 3}}, 1,
        "valentine", 3, {}},
       kTeacher1},
      {{"Valentine's Day, teacher 2, boys only", &TeacherEventDay, BoysOnly(Day(18)), {{7, 8, 8}}, 1,
        "valentine", 8, {kBoy}},
       kTeacher2},
      {{"Valentine's Day, the principal, boys only", &TeacherEventDay, BoysOnly(Day(18)), {}, 1,
        "valentine", 10, {}},
       kPrincipal},
      {{"Valentine's Day, teacher 0, boys only", &TeacherEventDay, BoysOnly(Day(18)), {}, 1,
        "valentine", 1, {}},
       kTeacher0},
      {{"a national ahead, teacher 2", &TeacherEventDay, Mark(6, 9), {{13, 18, 18}}, 1, "tournament_national", 18,
        {kPlayers2}},
       kTeacher2},
      {{"a qualifier ahead, the principal", &TeacherEventDay, Mark(1, 7), {{19, 25, 25}}, 1,
        "tournament_qualifier", 25, {kPlayers2}},
       kPrincipal},
      {{"a plain day", &TeacherEventDay, nullptr, {}, 0, nullptr, 0, {}}, kTeacher1},
  };
  // The number is kept outside the row because the row describes the scene while the number
  // decides who is met. The same function with the same day gives different ranges: New Year draws
  // 1 to 3 for teacher 0, 7 to 9 for teacher 2 and 10 to 12 for the principal.
  for (const Case& c : cases) Check(c.row, Teacher(c.number));
}

TEST(WalkTeachers, ThePlaceScenes) {
  // Mark 4 on today's entry makes it an exam day, the condition for the exam scene. The principal
  // has no such scene even then.
  auto exams = [](Talk& k) { k.t.day.marks[0] = 4; };
  // Mark 2 stands for a day without lessons. The staff room draws its block first and checks it
  // afterwards: block 3 is then refused and the scene returns 0 without a second draw, while block
  // 8 still plays.
  auto no_lessons = [](Talk& k) { k.t.day.marks[0] = 2; };
  // In April the first-year classroom has no scene but the second-year classroom does, so the rule
  // depends on the room as well as the month.
  auto april = Month(3);
  struct Case {
    // Classroom scenes cast in two steps, and in these rows the last number of the second call
    // equals the first number of the first call: 2 after a call for two, 1 after a call for one. A
    // boys-only school draws from a narrower range, 3 to 6 instead of 1 to 6 for the first two
    // teachers, and from 9 to 10 for teacher 2.
    Row row;
    int number;
  } cases[] = {
      {{"exams, teacher 2", &TeacherExamClassroom, At(4, exams), {{7, 12, 12}}, 1, "exam_classroom", 12,
        {{1, 0, 0, 2, 2, 2, 0}}},
       kTeacher2},
      {{"exams, the principal", &TeacherExamClassroom, At(2, exams), {}, 0, nullptr, 0, {}}, kPrincipal},
      {{"no exams", &TeacherExamClassroom, At(2), {}, 0, nullptr, 0, {}}, kTeacher0},
      {{"staff room, block 3 on a school day", &TeacherStaffRoom, nullptr, {{1, 4, 3}}, 1, "staff_room", 3,
        {{2, 0, 0, 2, 2, 3, 0}}},
       kTeacher0},
      {{"staff room, block 3 in the vacation", &TeacherStaffRoom, no_lessons, {{1, 4, 3}}, 0, nullptr, 0, {}},
       kTeacher0},
      {{"staff room, block 8 in the vacation", &TeacherStaffRoom, no_lessons, {{5, 8, 8}}, 1, "staff_room", 8,
        {{2, 0, 0, 2, 2, 3, 0}}},
       kTeacher2},
      {{"staff room, block 5 on the culture festival", &TeacherStaffRoom, Day(10), {{5, 8, 5}}, 0, nullptr, 0, {}},
       kTeacher2},
      {{"cafeteria, teacher 1", &TeacherCafeteria, nullptr, {{1, 6, 5}}, 1, "cafeteria", 5,
        {{2, 0, 0, 0, 2, 3, 0}}},
       kTeacher1},
      {{"cafeteria, teacher 2", &TeacherCafeteria, nullptr, {{7, 11, 11}}, 1, "cafeteria", 11,
        {{2, 0, 0, 2, 2, 3, 0}}},
       kTeacher2},
      {{"classroom, a girl's block", &TeacherClassroom, At(3), {{1, 6, 2}}, 1, "classroom", 2,
        {{2, 0, 0, 0, 2, 1, 0}, {1, 0, 0, 1, 2, 1, 2}}},
       kTeacher0},
      {{"classroom, boys only", &TeacherClassroom, BoysOnly(At(4)), {{3, 6, 6}}, 1, "classroom", 6,
        {{1, 0, 0, 0, 2, 2, 0}, {1, 0, 0, 2, 2, 2, 1}}},
       kTeacher1},
      {{"classroom, teacher 2, boys only", &TeacherClassroom, BoysOnly(At(2)), {{9, 10, 9}}, 1, "classroom", 9,
        {{1, 0, 0, 0, 2, 0, 0}, {1, 0, 0, 2, 2, 0, 1}}},
       kTeacher2},
      {{"classroom on a Sunday", &TeacherClassroom, At(3, Sunday), {}, 0, nullptr, 0, {}}, kTeacher0},
      {{"first-year classroom in April", &TeacherClassroom, At(2, april), {}, 0, nullptr, 0, {}}, kTeacher0},
      {{"second-year classroom in April", &TeacherClassroom, At(3, april), {{1, 6, 1}}, 1, "classroom", 1,
        {{2, 0, 0, 0, 2, 1, 0}, {1, 0, 0, 1, 2, 1, 2}}},
       kTeacher0},
      {{"classroom, the principal", &TeacherClassroom, At(3), {}, 0, nullptr, 0, {}}, kPrincipal},
      {{"gym, teacher 1", &TeacherGym, nullptr, {}, 1, "gym", 1, {{1, 0, 0, 0, 0, 3, 0}}}, kTeacher1},
      {{"gym, teacher 0", &TeacherGym, nullptr, {}, 0, nullptr, 0, {}}, kTeacher0},
      {{"ground, the principal", &TeacherGround, nullptr, {}, 1, "ground", 1, {}}, kPrincipal},
      {{"ground, teacher 2", &TeacherGround, nullptr, {}, 0, nullptr, 0, {}}, kTeacher2},
      {{"infirmary, teacher 0", &TeacherInfirmary, nullptr, {}, 1, "infirmary", 1, {{1, 0, 0, 0, 0, 3, 0}}},
       kTeacher0},
      {{"infirmary, teacher 1", &TeacherInfirmary, nullptr, {}, 0, nullptr, 0, {}}, kTeacher1},
  };
  for (const Case& c : cases) Check(c.row, Teacher(c.number));
}

TEST(WalkTeachers, TheInvitationsAndTheChat) {
  // Returns a change to the school, not the day. Early summer invitations play for prefecture 2
  // but not for 0 or 1, although the month is right in all three rows.
  auto prefecture = [](int p) { return [p](Talk& k) { k.school.prefecture = static_cast<U8>(p); }; };
  auto rain = [](Talk& k) { k.t.day.weather = 1; };
  // When the chat draws a block that does not fit the day, a second draw moves it. On a Sunday
  // block 1 is replaced by 1 + 5 = 6, on a holiday block 7 by 7 + 1 = 8, and in rain the
  // principal's block 12 by 12 + 6 = 18. The shift starts at 1, so the unfit block cannot come
  // back.
  struct Case {
    Row row;
    // The teacher decides the first range: 1 to 6 for teachers 0 and 1, 7 to 11 for teacher 2, 12
    // to 20 for the principal. His fine-weather redraw has a gap in it: 0 gives block 12, but 1
    // gives 18 and 3 gives 20, skipping the rain blocks.
    int number;
  } cases[] = {
      {{"spring, teacher 2", &TeacherSpringInvitation, Month(3), {{4, 5, 5}}, 1, "invite_spring", 5, {}},
       kTeacher2},
      {{"spring, the principal", &TeacherSpringInvitation, Month(3), {}, 0, nullptr, 0, {}}, kPrincipal},
      {{"spring in May", &TeacherSpringInvitation, Month(4), {}, 0, nullptr, 0, {}}, kTeacher0},
      {{"early summer, prefecture 2", &TeacherEarlySummerInvitation, Both(Month(5), prefecture(2)), {{1, 4, 4}},
        1, "invite_early_summer", 4, {}},
       kTeacher0},
      {{"early summer, prefecture 1", &TeacherEarlySummerInvitation, Both(Month(5), prefecture(1)), {}, 0,
        nullptr, 0, {}},
       kTeacher0},
      {{"early summer, prefecture 0", &TeacherEarlySummerInvitation, Both(Month(5), prefecture(0)), {}, 0,
        nullptr, 0, {}},
       kTeacher2},
      {{"summer in August", &TeacherSummerInvitation, Month(7), {{1, 3, 1}}, 1, "invite_summer", 1, {}},
       kTeacher1},
      {{"autumn, a student", &TeacherAutumnInvitation, Month(10), {{4, 6, 6}}, 1, "invite_autumn", 6,
        {{1, 0, 0, 2, 2, 3, 0}}},
       kTeacher2},
      {{"winter in February", &TeacherWinterInvitation, Month(1), {{1, 3, 2}}, 1, "invite_winter", 2, {}},
       kTeacher0},
      {{"winter in March", &TeacherWinterInvitation, Month(2), {}, 0, nullptr, 0, {}}, kTeacher0},
      {{"chat, block 1 on a school day", &TeacherChat, nullptr, {{1, 6, 1}}, 1, "chat", 1,
        {{1, 0, 1, 2, 2, 3, 0}}},
       kTeacher0},
      {{"chat, block 1 on a Sunday", &TeacherChat, Sunday, {{1, 6, 1}, {1, 5, 5}}, 1, "chat", 6,
        {{1, 0, 1, 2, 2, 3, 0}}},
       kTeacher1},
      {{"chat, block 7 on a holiday", &TeacherChat, Mark(0, 3), {{7, 11, 7}, {1, 4, 1}}, 1, "chat", 8,
        {{1, 0, 1, 2, 2, 3, 0}}},
       kTeacher2},
      {{"chat, the principal's block 12 in rain", &TeacherChat, rain, {{12, 20, 12}, {1, 6, 6}}, 1, "chat", 18,
        {{1, 0, 1, 2, 2, 3, 0}}},
       kPrincipal},
      {{"chat, the principal's block 12 in fine weather", &TeacherChat, nullptr, {{12, 20, 12}}, 1, "chat", 12,
        {{1, 0, 1, 2, 2, 3, 0}}},
       kPrincipal},
      // The rain blocks 13 to 17 play in rain or snow only; a fine day turns
      // them into one of the blocks that fit any weather.
      {{"chat, the principal's block 13 in fine weather", &TeacherChat, nullptr, {{12, 20, 13}, {0, 3, 0}}, 1,
        "chat", 12, {{1, 0, 1, 2, 2, 3, 0}}},
       kPrincipal},
      {{"chat, the principal's block 17 in fine weather", &TeacherChat, nullptr, {{12, 20, 17}, {0, 3, 3}}, 1,
        "chat", 20, {{1, 0, 1, 2, 2, 3, 0}}},
       kPrincipal},
      {{"chat, the principal's block 15 in fine weather", &TeacherChat, nullptr, {{12, 20, 15}, {0, 3, 1}}, 1,
        "chat", 18, {{1, 0, 1, 2, 2, 3, 0}}},
       kPrincipal},
      {{"chat, the principal's block 15 in rain", &TeacherChat, rain, {{12, 20, 15}}, 1, "chat", 15,
        {{1, 0, 1, 2, 2, 3, 0}}},
       kPrincipal},
      {{"chat, the principal's block 18 in fine weather", &TeacherChat, nullptr, {{12, 20, 18}}, 1, "chat", 18,
        {{1, 0, 1, 2, 2, 3, 0}}},
       kPrincipal},
  };
  for (const Case& c : cases) Check(c.row, Teacher(c.number));
}

// The principal, wherever he is met and whatever the day, plays only his
// own scenes: the ground, the event days, the match and reputation talks
// and the chat's blocks 12 to 20.
TEST(WalkTeachers, ThePrincipalKeepsToHisOwnScenes) {
  // Seeds take the place of a table here, since the rule must hold for every mix of place, month,
  // weekday and weather.
  for (int seed = 1; seed <= 400; ++seed) {
    Game_Reset();
    Rand_Seed(seed);
    Talk k(kPrincipal, false);
    k.t.person = nullptr;
    // The talk gets addresses of members of the same Talk object, so they are set after it has
    // been built and stay good only while it exists.
    k.t.school = &k.school;
    k.t.match_setup = k.setup;
    k.t.place = Rand_Range(0, 9);
    k.t.day.month = Rand_Range(0, 11);
    k.t.day.weekday = Rand_Range(0, 6);
    // Today's mark stops at 4 and the later days are not marked, so no tournament talk can come
    // up. That is why the check below accepts just the ground, reputation and chat scenes.
    k.t.day.marks[0] = Rand_Range(0, 4);
    k.t.day.weather = Rand_Range(0, 1);
    Walk_TalkTeacher(k.t);
    // The scene name is a null pointer when nothing played, and building a string from null is
    // undefined. The empty text then fails the check below with a readable message.
    const std::string scene = k.t.played.scene ? k.t.played.scene : "";
    // rfind with position 0 tests for a prefix, so every scene whose name begins with "reputation"
    // is accepted.
    EXPECT_TRUE(scene == "ground" || scene.rfind("reputation", 0) == 0 || scene == "chat") << scene;
    if (scene == "chat") {
      EXPECT_GE(k.t.played.block, 12);
      EXPECT_LE(k.t.played.block, 20);
    }
  }
}

// Teacher 1 is drawn where a shared block shows teacher 0, except in an
// invitation's first block, which shows them both; the other teachers keep
// the lines' codes.
TEST(WalkTeachers, TeacherOneStandsInTheSharedBlocks) {
  struct Case {
    const char* name;
    // A plain function pointer lets the test call one scene directly, without the choice among
    // scenes that Walk_TalkTeacher makes first.
    int (*scene)(WalkTalk&);
    Set set;
    std::vector<Forced::Rule> draws;
    int number;
    // What the played lines must show. Staff room block 2 shows only the teacher who was met,
    // whichever of the two that is. Spring invitation block 1 shows both for teacher 1, while
    // block 2 shows him alone.
    bool teacher0_shown, teacher1_shown;
  } cases[] = {
      {"staff room, teacher 1", &TeacherStaffRoom, nullptr, {{1, 4, 2}}, kTeacher1, false, true},
      {"staff room, teacher 0", &TeacherStaffRoom, nullptr, {{1, 4, 2}}, kTeacher0, true, false},
      {"chat, teacher 1", &TeacherChat, nullptr, {{1, 6, 3}}, kTeacher1, false, true},
      {"classroom, teacher 1", &TeacherClassroom, At(3), {{1, 6, 6}}, kTeacher1, false, true},
      {"invitation block 1, teacher 1", &TeacherSpringInvitation, Month(3), {{1, 3, 1}}, kTeacher1, true, true},
      {"invitation block 2, teacher 1", &TeacherSpringInvitation, Month(3), {{1, 3, 2}}, kTeacher1, false, true},
      {"match talk keeps its codes", &TeacherMatchTalk, nullptr, {{0, 1, 0}}, kTeacher1, false, true},
  };
  for (const Case& c : cases) {
    Game_Reset();
    Talk k(c.number, false);
    k.t.person = nullptr;
    k.t.school = &k.school;
    k.t.match_setup = k.setup;
    // Rows without a change hold an empty function, and calling that would throw.
    if (c.set) c.set(k);
    Forced forced;
    forced.rules = c.draws;
    {
      ForcedScope scope(forced);
      // The check stops the test on failure because Walk_LastLines takes no argument and reports
      // the latest play. After a scene that declined, the lines read below would not belong to
      // this case.
      ASSERT_EQ(c.scene(k.t), 1) << c.name;
    }
    bool shown0 = false, shown1 = false;
    const ConvLine* lines = Walk_LastLines();
    for (int i = 0; i < k.t.played.lines; ++i) {
      // A line can show a person on either side, so both are looked at. The braces turn the two
      // codes into plain ints, which gives the list a single element type.
      for (int code : {int{lines[i].left}, int{lines[i].right}}) {
        shown0 |= code == WALK_CHAR_TEACHER_0;
        shown1 |= code == WALK_CHAR_TEACHER_1;
      }
    }
    EXPECT_EQ(shown0, c.teacher0_shown) << c.name;
    EXPECT_EQ(shown1, c.teacher1_shown) << c.name;
    EXPECT_EQ(k.t.swap_from, -1) << c.name;  // for that play only
  }
}

// Many talks on random days with every person of these sets: each plays
// one block with lines (at most a conversation's ten), and a boys-only
// school never has a girl cast.
TEST(WalkStaff, EveryTalkPlaysLinesOfItsOwn) {
  struct Who {
    const char* name;
    int number;
    // Only the newspaper member is met as a student with a record, so only she or he gets a person
    // pointer below. For the cook, the nurse and the staff it stays null, and their talks must
    // work without it.
    bool cast;
    void (*talk)(WalkTalk&);
  } people[] = {{"member", 57, true, &Walk_TalkNewspaper}, {"cook", 63, false, &Walk_TalkCanteen},
                {"nurse", 64, false, &Walk_TalkNurse},     {"teacher 0", kTeacher0, false, &Walk_TalkTeacher},
                {"teacher 1", kTeacher1, false, &Walk_TalkTeacher}, {"teacher 2", kTeacher2, false, &Walk_TalkTeacher},
                {"principal", kPrincipal, false, &Walk_TalkTeacher}};
  // The three entries of -1 make a quarter of the days plain ones. The draw that picks a row runs
  // from 0 to 11, so it has to change together with the length of this list.
  static const int kRows[] = {-1, -1, -1, 0, 1, 3, 9, 10, 12, 15, 18, 24};
  for (const Who& who : people) {
    for (int seed = 1; seed <= 300; ++seed) {
      Game_Reset();
      // The number is part of the seed so that equal seeds do not give everybody the same days.
      // The name and seed in the failure message are enough to repeat a run.
      Rand_Seed(seed * 7 + who.number);
      Game_State().school.first_years = 3;
      Rec_SetU8(Game_State().team[1], 1120, static_cast<U8>(Rand_Range(0, 1)));
      // About half the runs have a newspaper member in the game state, so the talks are tried both
      // with and without one.
      if (Rand_Range(0, 1)) Game_State().kounai[WALK_NEWSPAPER_SLOT].index = 57;
      Talk k(who.number, who.cast);
      k.t.person = who.cast ? &k.partner : nullptr;
      // The talk reads the school of the game state here and not the Talk's own copy, so the
      // first-year count and prefecture set through Game_State are the ones it sees.
      k.t.school = &Game_State().school;
      k.t.match_setup = k.setup;
      Game_State().school.prefecture = static_cast<U8>(Rand_Range(0, 3));
      k.setup[WALK_SETUP_RESULT] = static_cast<std::uint8_t>(Rand_Range(0, 3));
      WalkDay& d = k.t.day;
      d.row = kRows[Rand_Range(0, 11)];
      // Each of the days has one chance in four of a mark from 2 to 9, so vacations, exams and
      // tournaments can fall together and compete for the talk.
      for (int& m : d.marks) m = Rand_Range(0, 3) == 0 ? Rand_Range(2, 9) : 0;
      d.yesterday_code = Rand_Range(0, 1) ? 20 : 1;
      d.weather = Rand_Range(0, 2);
      d.weekday = Rand_Range(0, 6);
      d.month = Rand_Range(0, 11);
      d.year = Rand_Range(0, 2);
      d.founding = Rand_Range(0, 1);
      d.boys_only = Rand_Range(0, 1) != 0;
      d.reputation = Rand_Range(0, 999);
      // Has to follow the draw of the reputation, or the band would describe another school than
      // the number does.
      d.band = Walk_Band(d.reputation);
      k.t.place = Rand_Range(0, 9);
      Player_SetYear(k.partner, static_cast<unsigned>(Rand_Range(0, 2)));
      who.talk(k.t);
      const std::string at = std::string(who.name) + " seed " + std::to_string(seed) + " " +
                             (k.t.played.scene ? k.t.played.scene : "?") + " b" + std::to_string(k.t.played.block);
      // Exactly one play is required, so silence fails as well as two scenes in a row. The checks
      // after it describe that single play, which is why the test stops here otherwise.
      ASSERT_EQ(k.t.played.plays, 1) << at;
      EXPECT_GT(k.t.played.lines, 0) << at;
      EXPECT_LE(k.t.played.lines, CONV_MAX_LINES) << at;
      EXPECT_NE(k.t.played.background, 0xFF) << at;
      if (d.boys_only) {
        // Only the first casts entries belong to this talk. Sex 1 is a girl, so a block that names
        // one must have been left out of the draw at such a school.
        for (int i = 0; i < k.t.played.casts; ++i) EXPECT_NE(k.t.played.cast[i].sex, 1) << at;
      }
    }
  }
}

}  // namespace
