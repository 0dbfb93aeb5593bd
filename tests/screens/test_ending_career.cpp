// The ending's careers and the director's rating, with scripted draws and a
// table of labelled texts standing in for the authored ones.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/ending/career.h"

namespace {

// Every text is its own label: "status 3/2" is course 3's third line.
class LabelledTexts {
 public:
  // The lists have different lengths on purpose: a draw's upper bound is the length less one, so a
  // wrong list shows up as a wrong bound. Closing list 7 has seven lines and is drawn from 0 to 6.
  LabelledTexts() {
    const int status_counts[7] = {11, 10, 6, 9, 3, 7, 3};
    for (int c = 0; c < 7; ++c) texts.status[c] = List("status " + std::to_string(c), status_counts[c]);
    // Number 4 is left out here and in the stories below, so those two entries stay empty.
    for (int k : {1, 2, 3, 5, 6, 7, 8, 9}) texts.special_status[k] = List("special " + std::to_string(k), 3);
    const int wish_counts[5] = {5, 5, 5, 5, 10};
    for (int g = 0; g < 5; ++g) texts.wishes[g] = List("wish " + std::to_string(g), wish_counts[g]);
    const int closing_counts[11] = {2, 3, 4, 3, 3, 5, 6, 7, 3, 3, 7};
    for (int b = 0; b < 11; ++b) texts.closing[b] = List("closing " + std::to_string(b), closing_counts[b]);
    for (int k : {1, 2, 3, 5, 6, 7, 8, 9})
      for (int before = 0; before < 3; ++before)
        texts.stories[k][before] = List("story " + std::to_string(k) + "/" + std::to_string(before), 3);
    texts.stage_phrase[0] = Keep("after America, ");
    texts.stage_phrase[1] = Keep("after a job, ");
    texts.stage_phrase[2] = Keep("after drifting, ");
    const int verdict_counts[7] = {5, 5, 4, 4, 5, 5, 6};
    for (int r = 0; r < 7; ++r) texts.verdicts[r] = List("verdict " + std::to_string(r), verdict_counts[r]);
  }
  // Points into the two containers below, so the object must live as long as its texts are in use.
  EndingTexts texts;

 private:
  // A deque does not move its elements when it grows at the end, so the returned pointer stays
  // good while more labels are added.
  const char* Keep(std::string s) { return store_.emplace_back(std::move(s)).c_str(); }
  // The view is taken after the vector is filled, since growing it would move the pointers it
  // holds; the deque then keeps the vector itself in place.
  std::span<const char* const> List(const std::string& label, int n) {
    auto& list = lists_.emplace_back();
    for (int i = 0; i < n; ++i) list.push_back(Keep(label + "/" + std::to_string(i)));
    return {list.data(), list.size()};
  }
  std::deque<std::string> store_;
  std::deque<std::vector<const char*>> lists_;
};

// Rand_Range answers with the scripted values in order (each checked against
// the bounds the code asked for).
class ScriptedDraws {
 public:
  // The hook is global and is given this object's address, so one script can be active at a time
  // and it must stay where it was built until it is destroyed.
  explicit ScriptedDraws(std::vector<std::pair<std::pair<int, int>, int>> script) : script_(std::move(script)) {
    Rand_SetDrawHook(&Answer, this);
  }
  // Removes the hook, then fails the test if the code made fewer draws than were scripted.
  ~ScriptedDraws() {
    Rand_SetDrawHook(nullptr, nullptr);
    EXPECT_EQ(next_, script_.size()) << "draws left over";
  }

 private:
  // A draw beyond the script is reported, but gets the value it would have had, so the code under
  // test can finish.
  static std::int32_t Answer(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
    auto* self = static_cast<ScriptedDraws*>(user);
    if (self->next_ >= self->script_.size()) {
      ADD_FAILURE() << "unscripted draw " << lo << ".." << hi;
      return value;
    }
    const auto& [bounds, v] = self->script_[self->next_++];
    // The position has already moved on, so the failure text counts draws from 1.
    EXPECT_EQ(bounds, std::make_pair(static_cast<int>(lo), static_cast<int>(hi))) << "draw " << self->next_;
    return v;
  }
  std::vector<std::pair<std::pair<int, int>, int>> script_;
  std::size_t next_ = 0;
};

// Runs the course changes alone, on a page other than the seniors' page 9. The script ends with
// the function, so unused draws are reported for the case that caused them.
CareerRecord Evolved(int course, std::vector<std::pair<std::pair<int, int>, int>> draws) {
  ScriptedDraws script(std::move(draws));
  CareerRecord r;
  r.course = static_cast<std::uint8_t>(course);
  Ending_EvolveCourse(r, 3);
  return r;
}

TEST(EndingCourse, StepsMoveTheCourseInTheirOrder) {
  struct Case {
    int course;
    std::vector<std::pair<std::pair<int, int>, int>> draws;
    int expected;
    std::vector<int> stages;
  };
  // From 6, draws 0 to 29 lead to 4, 30 to 69 stay, 70 to 79 go to 2, 80 to 89 to 5 and the rest
  // to 7. A course of 2 or 5 reached this way draws again at once: 89 then 70 gives 6, 5, 7 and
  // records the stages 6 and 5. Passing through 2 or leaving 3 records no stage.
  const Case cases[] = {
      {6, {{{0, 99}, 0}}, 4, {6}},
      {6, {{{0, 99}, 29}}, 4, {6}},
      {6, {{{0, 99}, 30}}, 6, {}},
      {6, {{{0, 99}, 69}}, 6, {}},
      {6, {{{0, 99}, 70}, {{0, 100}, 9}}, 2, {6}},
      {6, {{{0, 99}, 79}, {{0, 100}, 10}, {{0, 99}, 69}}, 5, {6}},
      {6, {{{0, 99}, 80}, {{0, 99}, 0}}, 5, {6}},  // back from America without a steady job
      {6, {{{0, 99}, 89}, {{0, 99}, 70}}, 7, {6, 5}},
      {6, {{{0, 99}, 90}}, 7, {6}},
      {6, {{{0, 99}, 99}}, 7, {6}},
      {6, {{{0, 99}, 75}, {{0, 100}, 50}, {{0, 99}, 99}}, 7, {6, 5}},  // 6 -> 2 -> 5 -> 7
      {3, {{{0, 100}, 9}}, 3, {}},
      {3, {{{0, 100}, 10}, {{0, 99}, 70}}, 7, {5}},
      {1, {{{0, 99}, 79}}, 1, {}},
      {1, {{{0, 99}, 80}, {{0, 99}, 69}}, 5, {1}},
      {1, {{{0, 99}, 90}}, 7, {1}},
      {0, {}, 0, {}},
      {4, {}, 4, {}},
  };
  for (const Case& c : cases) {
    const CareerRecord r = Evolved(c.course, c.draws);
    EXPECT_EQ(r.course, c.expected) << "from " << c.course;
    std::vector<int> stages;
    // Unused places hold kNoStage and are skipped, so the cases list just the stages passed.
    for (std::uint8_t s : r.stages)
      if (s != kNoStage) stages.push_back(s);
    EXPECT_EQ(stages, c.stages) << "from " << c.course;
  }
}

TEST(EndingCourse, TheSeniorsKeepTheirWishAndAreStillAtSchool) {
  LabelledTexts t;
  ObRecord ob{};
  ob.ranks[0] = 4;
  CareerRecord r;
  r.course = COURSE_NO_JOB;
  {
    // One draw serves all three calls: on page 9 the course and the status take none, and only the
    // wish is drawn.
    ScriptedDraws script({{{0, 7}, 7}});  // no rank of 3 or less: eight wishes
    Ending_EvolveCourse(r, 9);
    Ending_PickStatus(r, 9, ob, t.texts);
    Ending_ComposeCareer(r, 9, ob, t.texts);
  }
  EXPECT_EQ(r.course, COURSE_NO_JOB);
  EXPECT_EQ(r.stages[0], kNoStage);
  EXPECT_EQ(r.status, Sj("現在、在学中"));
  EXPECT_EQ(r.career, "wish 4/7");
  // With rank 3 the draw runs over all ten wishes instead of the first eight.
  ob.ranks[0] = 3;
  {
    ScriptedDraws script({{{0, 9}, 9}});
    Ending_ComposeCareer(r, 9, ob, t.texts);
  }
  EXPECT_EQ(r.career, "wish 4/9");
}

TEST(EndingCareer, SpecialCareersNeedTheirConditionsOrDrawAgain) {
  LabelledTexts t;
  // Its values meet the conditions of the politician, the explorer and the fighter; the blank
  // record below meets none of them.
  ObRecord strong{};
  strong.ranks[1] = 13;
  strong.ranks[3] = 13;
  strong.power = 10;
  strong.skills[2] = 48;
  const ObRecord weak{};
  struct Case {
    const ObRecord* ob;
    std::vector<std::pair<std::pair<int, int>, int>> draws;
    int career;
  };
  // The first draw, 1 to 100, chooses the career. If the alumnus does not qualify, a second one
  // from 1 to 5 replaces it: 55 makes the strong record a politician, while the weak one draws 2
  // and becomes a reporter.
  const Case cases[] = {
      {&weak, {{{1, 100}, 10}}, CAREER_MISSING},
      {&weak, {{{1, 100}, 35}}, CAREER_STAFF},
      {&weak, {{{1, 100}, 36}, {{1, 5}, 4}}, CAREER_VOLUNTEER},
      {&strong, {{{1, 100}, 55}}, CAREER_POLITICIAN},
      {&weak, {{{1, 100}, 55}, {{1, 5}, 2}}, CAREER_REPORTER},
      {&strong, {{{1, 100}, 65}}, CAREER_EXPLORER},
      {&weak, {{{1, 100}, 65}, {{1, 5}, 5}}, CAREER_DEVELOPER},
      {&strong, {{{1, 100}, 75}}, CAREER_FIGHTER},
      {&weak, {{{1, 100}, 75}, {{1, 5}, 1}}, CAREER_MISSING},
      {&weak, {{{1, 100}, 100}}, CAREER_DEVELOPER},
  };
  for (const Case& c : cases) {
    CareerRecord r;
    r.course = COURSE_SPECIAL;
    r.before_change = COURSE_EMPLOYED;
    // The case is const, so its script is copied before the draw for the status line is added.
    auto draws = c.draws;
    draws.push_back({{0, 2}, 1});  // one of the career's three status lines
    ScriptedDraws script(draws);
    Ending_PickStatus(r, 0, *c.ob, t.texts);
    EXPECT_EQ(r.variant, c.career);
    EXPECT_EQ(r.status, "special " + std::to_string(c.career) + "/1");
  }
}

TEST(EndingCareer, TheTextIsTheStagePhraseAndTheClosingSentence) {
  LabelledTexts t;
  const ObRecord ob{};
  struct Case {
    int course, variant;
    std::uint8_t first_stage, before;
    int draw_bound;
    std::string expected;
  };
  const Case cases[] = {
      {COURSE_UNIVERSITY, 9, kNoStage, 0, 1, "closing 0/1"},
      {COURSE_EMPLOYED, 5, kNoStage, 0, 2, "closing 3/1"},
      {COURSE_NO_JOB, 2, COURSE_EMPLOYED, 0, 2, "after a job, closing 8/1"},
      {COURSE_NO_JOB, 4, COURSE_EMPLOYED, 0, 2, "closing 9/1"},  // variant 4: the sentence alone
      {COURSE_MAJORS, 1, COURSE_AMERICA, 0, 6, "after America, closing 7/1"},
      {COURSE_SPECIAL, CAREER_FIGHTER, COURSE_AMERICA, COURSE_NO_JOB, 2, "after America, story 7/2/1"},
  };
  for (const Case& c : cases) {
    CareerRecord r;
    r.course = static_cast<std::uint8_t>(c.course);
    r.variant = static_cast<std::uint8_t>(c.variant);
    r.stages[0] = c.first_stage;
    r.before_change = c.before;
    // The answer is 1 in each case, so the expected labels end in /1; the bound proves the length
    // of the list chosen.
    ScriptedDraws script({{{0, c.draw_bound}, 1}});
    Ending_ComposeCareer(r, 2, ob, t.texts);
    EXPECT_EQ(r.career, c.expected);
  }
}

TEST(EndingCareer, APageHoldsItsYearsAlumniInTableOrder) {
  LabelledTexts t;
  auto alumni = std::make_unique<ObTable>();
  // The rest of the table must be marked empty, because an empty entry is where the reading stops.
  for (ObRecord& ob : *alumni) ob.index = OB_EMPTY;
  // The page is 9 less the years since graduation: 0 years is page 9, 3 years page 6, 9 years page
  // 0. 255 is -1 in a byte and fits no page.
  const int years[] = {0, 9, 0, 255, 3};
  for (int i = 0; i < 5; ++i) {
    ObRecord& ob = (*alumni)[static_cast<std::size_t>(i)];
    ob.index = static_cast<std::uint8_t>(i);
    ob.years_since_graduation = static_cast<std::uint8_t>(years[i]);
    ob.path_code = COURSE_UNIVERSITY;
    std::strcpy(ob.family_name, "abc");
  }
  auto page = std::make_unique<CareerRecord[]>(kEndingEntries);
  Rand_SetSeed(7);
  EXPECT_EQ(Ending_BuildPage(*alumni, 10, 9, t.texts, page.get()), 2);
  EXPECT_EQ(page[0].index, 0);
  EXPECT_EQ(page[1].index, 2);
  // The entry after the last alumnus is marked with index 255, so a reader can tell where the page
  // ends.
  EXPECT_EQ(page[2].index, 255);
  EXPECT_STREQ(page[0].family_name, "abc");
  EXPECT_EQ(Ending_BuildPage(*alumni, 10, 0, t.texts, page.get()), 1);
  EXPECT_EQ(page[0].index, 1);
  EXPECT_EQ(Ending_BuildPage(*alumni, 10, 6, t.texts, page.get()), 1);
  int placed = 0;
  for (int p = 0; p < kEndingPages; ++p) placed += Ending_BuildPage(*alumni, 10, p, t.texts, page.get());
  EXPECT_EQ(placed, 4) << "the new game's alumnus (years -1) is on no page";
  (*alumni)[0].index = OB_EMPTY;
  // The third alumnus is still filled in and belongs on this page, but the empty first entry ends
  // the search before he is reached.
  EXPECT_EQ(Ending_BuildPage(*alumni, 10, 9, t.texts, page.get()), 0) << "the table ends at an empty entry";
}

TEST(EndingDirector, ScoresAndRatingsAtTheirEdges) {
  DirectorRecordSummary worst;
  // A summary with its default values gives the lowest score of this test, -15.
  EXPECT_EQ(Ending_ScoreDirector(worst), -15);
  EXPECT_EQ(Ending_RatingOfScore(-15), 6);
  DirectorRecordSummary best;
  best.national_titles = 20;
  best.national_appearances = 20;
  best.wins = 300;
  best.reputation = 999;
  best.standing = 900;
  for (bool& e : best.equipment) e = true;
  EXPECT_EQ(Ending_ScoreDirector(best), 70);
  // Both sides of each boundary are listed, so a limit moved by one point fails: 66 is still
  // rating 0 and 65 is already 1.
  const std::pair<int, int> edges[] = {{70, 0}, {66, 0}, {65, 1}, {53, 1}, {52, 2}, {36, 2}, {35, 3},
                                       {21, 3}, {20, 4}, {11, 4}, {10, 5}, {6, 5},  {5, 6}};
  for (const auto& [score, rating] : edges) EXPECT_EQ(Ending_RatingOfScore(score), rating) << score;
  DirectorRecordSummary outside;
  outside.national_appearances = 1;
  outside.reputation = 1200;  // outside 0..999: no points
  outside.standing = -3;
  EXPECT_EQ(Ending_ScoreDirector(outside), -1);
}

// The screen form puts a line break between the lines and none at the end; the page form ends each
// line, the last one too, with its tag.
TEST(EndingDirector, TheVerdictHasAScreenFormAndAPageForm) {
  LabelledTexts t;
  EXPECT_EQ(Ending_VerdictScreen(t.texts, 2), "verdict 2/0\nverdict 2/1\nverdict 2/2\nverdict 2/3");
  EXPECT_EQ(Ending_VerdictPage(t.texts, 2), "verdict 2/0<br>verdict 2/1<br>verdict 2/2<br>verdict 2/3<br>");
}

}  // namespace
