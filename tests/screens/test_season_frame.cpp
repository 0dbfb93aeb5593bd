// The frame of the season: the graduation farewell's steps over the records
// with recording services, the April intake and its comments, the new
// members screen worked with the pointer, the authored texts, and the
// goldens of the screen and of the farewell's message window, all with the
// forged art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "app/shell/panels.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/scroll_bar.h"
#include "data/data_files.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "screens/ending/farewell_step.h"
#include "screens/season_frame/farewell.h"
#include "screens/season_frame/newbuin.h"
#include "season/events/event_records.h"
#include "tests/screens/making_desktop.h"

namespace {

// ---- The farewell over the records --------------------------------------------------

struct FarewellLog {
  // Calls in the order they were made, as words that the tests compare as one string.
  std::vector<std::string> calls;
  std::vector<MessageRequest> shown;
  // A request holds only pointers to its script and cast, so the first entry and the cast are
  // copied while the call is still running.
  std::vector<ScriptEntry> first_lines;
  std::vector<MessageCast> casts;
  // What RecordShow answers: 0 for a window that opened, -1 for one that could not.
  int show_result = 0;
};
// The services are plain functions without a user argument, so they find the current test's log
// through this pointer. SetUp sets it and TearDown clears it.
FarewellLog* g_log = nullptr;

// Stands in for the message window: it hands back no window, notes the request and lets the test
// choose the result.
int RecordShow(HWND* out, HWND, const MessageRequest* request, int framed) {
  if (out) *out = nullptr;
  g_log->calls.push_back(framed ? "show" : "show unframed");
  g_log->shown.push_back(*request);
  g_log->first_lines.push_back(request->script[0]);
  g_log->casts.push_back(*request->cast);
  return g_log->show_result;
}
void RecordClose() { g_log->calls.push_back("close"); }
void RecordRetire(SchoolRecord*, PlayerRecord*, ManagerRecord*, PlayerRecord*) { g_log->calls.push_back("retire"); }
int RecordUpdate(int folder, int mode) {
  g_log->calls.push_back("update(" + std::to_string(folder) + "," + std::to_string(mode) + ")");
  return 0;
}

struct DrawCount {
  int draws = 0;
  std::vector<std::pair<int, int>> bounds;
};
// The hook receives the range and the number already drawn. Returning that number unchanged lets a
// test watch the draws without altering them.
std::int32_t CountDraw(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
  auto* d = static_cast<DrawCount*>(user);
  ++d->draws;
  d->bounds.emplace_back(lo, hi);
  return value;
}

// The farewell keeps its place in globals, FarewellStep and a state word in the game record, so
// both are put back before and after each test. The services record their calls instead of opening
// windows or retiring anybody.
class FarewellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    FarewellStep = 0;
    g_log = &log_;
    services_.show = &RecordShow;
    services_.close_player_screens = &RecordClose;
    services_.retire_seniors = &RecordRetire;
    services_.update_other_schools = &RecordUpdate;
    Rand_Seed(5);
  }
  void TearDown() override {
    // Some tests hook the draws with a counter on their own stack, which is gone by now, so the
    // hook must not outlive the test.
    Rand_SetDrawHook(nullptr, nullptr);
    g_log = nullptr;
    FarewellStep = 0;
    Game_Reset();
  }
  // A club whose players have the given school years (1..3), in club order.
  static void Club(std::vector<int> grades, int managers) {
    GameState& g = Game_State();
    // The counters start from zero because the loop below adds to them. Grades 1, 3, 2, 3 give one
    // first-year, one second-year and two third-years.
    g.school.first_years = g.school.second_years = g.school.third_years = 0;
    for (std::size_t i = 0; i < grades.size(); ++i) {
      PlayerRecord& p = g.team[i];
      p.index = static_cast<U8>(i);
      // Records store the school year from 0, so grade 3 is kept as 2.
      Player_SetYear(p, static_cast<unsigned>(grades[i] - 1));
      U8& count = grades[i] == 1 ? g.school.first_years : grades[i] == 2 ? g.school.second_years : g.school.third_years;
      ++count;
    }
    g.school.manager_count = static_cast<U8>(managers);
  }
  // State 1 has the announcement still to come, 2 walks through the players, and 0 means nothing
  // is armed.
  static void SetState(int state) { Rec_SetU16(Game_State().system, evt::kFarewellState, static_cast<U16>(state)); }
  static int State() { return Rec_U16(Game_State().system, evt::kFarewellState); }
  int Step() { return Farewell_Step(services_); }
  // Reading the calls also clears them, so the next reading holds only what happened since.
  std::string Calls() {
    std::string out;
    for (const std::string& c : log_.calls) out += (out.empty() ? "" : " ") + c;
    log_.calls.clear();
    return out;
  }

  FarewellLog log_;
  FarewellServices services_;
};

// A step answers 0 when a window is up and its reply must be awaited, 1 when the sequencer may go
// straight on, and -1 when the farewell is over. For grades 1, 3, 2, 3 that is 1, 0, 1, 0 for the
// four players and then -1, with the retirement and the other schools' update in that last step.
TEST_F(FarewellTest, EachStepReturnsWhatTheSequencerWaitsFor) {
  struct Case {
    const char* name;
    int state, founding, year;
    std::vector<int> grades;
    std::vector<int> results;
    const char* calls;
  };
  const Case cases[] = {
      {"nothing armed", 0, 0, 0, {3, 3}, {-1}, ""},
      // A new club in its first year: only the other schools' pass.
      {"new club, first year", 1, 1, 0, {1, 1}, {-1}, "update(5,0)"},
      {"new club, second year", 2, 1, 1, {2}, {1, -1}, "close retire update(5,0)"},
      {"the announcement", 1, 0, 0, {3}, {0}, "show"},
      // One conversation per third-year, in club order, then the retirement.
      {"grades 1 3 2 3", 2, 0, 0, {1, 3, 2, 3}, {1, 0, 1, 0, -1}, "show show close retire update(5,0)"},
      {"no third-years", 2, 0, 0, {1, 2, 2}, {1, 1, 1, -1}, "close retire update(5,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game_Reset();
    FarewellStep = 0;
    // Assigning into log_ keeps its address, so g_log still points to it after the reset.
    log_ = FarewellLog{};
    Club(c.grades, 2);
    GameState& g = Game_State();
    g.school.founding = static_cast<U8>(c.founding);
    DateWord date = g.system.date;
    DateWord_SetYear(date, static_cast<unsigned>(c.year));
    g.system.date = date;
    SetState(c.state);
    std::vector<int> results;
    // One step is taken per expected result, so a farewell that ends too early or too late shows
    // up as a difference in the list.
    for (std::size_t i = 0; i < c.results.size(); ++i) results.push_back(Step());
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(Calls(), c.calls);
    // The last step must also disarm the farewell, or the sequencer would start it again.
    if (c.results.back() == -1) {
      EXPECT_EQ(State(), 0);
      EXPECT_EQ(Step(), -1);  // nothing more to do
    }
  }
}

TEST_F(FarewellTest, TheAnnouncementIsAManagersAndEachConversationATHirdYearsPair) {
  Club({1, 3, 2, 3}, 3);
  SetState(1);
  DrawCount draws;
  Rand_SetDrawHook(&CountDraw, &draws);
  ASSERT_EQ(Step(), 0);
  EXPECT_EQ(State(), 2);
  ASSERT_EQ(draws.bounds.size(), 1u);
  EXPECT_EQ(draws.bounds[0], (std::pair<int, int>{0, 2}));  // one of the three managers
  // q and a below refer into vectors that a later step may enlarge and move, so they have to be
  // read before the next call of Step.
  const MessageRequest& q = log_.shown[0];
  EXPECT_EQ(q.reply_id, 130);
  EXPECT_EQ(q.kind, MSGWND_CONVERSATION);
  EXPECT_EQ(q.width, 400);
  EXPECT_EQ(q.buttons, MSGWND_BUTTON_NONE);
  const ScriptEntry& a = log_.first_lines[0];
  EXPECT_STREQ(a.text, Farewell_Announcement());
  EXPECT_EQ(a.left, FAREWELL_DIRECTOR);
  EXPECT_EQ(a.right, FAREWELL_MANAGER);
  EXPECT_EQ(static_cast<int>(a.speaker), SCRIPT_SPEAKER_RIGHT);
  EXPECT_EQ(a.background, FAREWELL_BACKGROUND);
  EXPECT_GE(log_.casts[0].index[CAST_MANAGER1], 0);
  EXPECT_LE(log_.casts[0].index[CAST_MANAGER1], 2);

  EXPECT_EQ(Step(), 1);  // a first-year
  // Clearing the counter in place keeps the hook's pointer valid and leaves just the draws of the
  // next conversation.
  draws = DrawCount{};
  ASSERT_EQ(Step(), 0);  // the third-year at index 1
  ASSERT_EQ(draws.bounds.size(), 1u);
  EXPECT_EQ(draws.bounds[0], (std::pair<int, int>{0, FAREWELL_PAIRS - 1}));
  // Index 1, because the first-year passed over in between showed nothing.
  const MessageRequest& c = log_.shown[1];
  EXPECT_EQ(log_.casts[1].index[CAST_PLAYER1], 1);
  // His line, then the director's answer of the same pair.
  EXPECT_EQ(c.script[0].right, FAREWELL_PLAYER);
  EXPECT_EQ(static_cast<int>(c.script[0].speaker), SCRIPT_SPEAKER_RIGHT);
  EXPECT_EQ(static_cast<int>(c.script[1].speaker), SCRIPT_SPEAKER_LEFT);
  // An entry without text closes the script, so the conversation has exactly two lines.
  const char* end = c.script[2].text;
  EXPECT_EQ(end, nullptr);
  // The log does not tell which pair was drawn, so it is found by comparing texts. The director's
  // answer must then have the same index.
  int pair = -1;
  for (int k = 0; k < FAREWELL_PAIRS; ++k) {
    if (std::strcmp(c.script[0].text, Farewell_PlayerLine(k)) == 0) pair = k;
  }
  ASSERT_GE(pair, 0);
  EXPECT_STREQ(c.script[1].text, Farewell_DirectorLine(pair));
}

// Each third-year of one farewell hears a pair nobody before him heard; only
// when all the pairs have been said does a pair come round again. The draws
// are answered by their low end, their high end or a seeded generator.
TEST_F(FarewellTest, NoPairIsSaidTwiceInOneFarewell) {
  struct Case {
    const char* name;
    int seniors;
    int answer;  // 0 the low end, 1 the high end, 2 the seeded generator
  } cases[] = {
      {"two seniors, low ends", 2, 0},     {"eight seniors, low ends", 8, 0},
      {"eight seniors, high ends", 8, 1},  {"eight seniors, seeded", 8, 2},
      {"fifteen seniors, seeded", 15, 2},  {"seventeen seniors, high ends", 17, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game_Reset();
    FarewellStep = 0;
    log_ = FarewellLog{};
    Rand_Seed(11);
    // Every player is a third-year, so each step after the announcement has to show a
    // conversation.
    Club(std::vector<int>(static_cast<std::size_t>(c.seniors), 3), 1);
    SetState(1);
    ASSERT_EQ(Step(), 0);  // the announcement
    // The hook reads this variable through its user pointer. It lives for one round of the loop,
    // which is why the hook is removed before the round ends.
    int end = c.answer;
    if (c.answer < 2) {
      Rand_SetDrawHook(
          [](void* user, std::int32_t lo, std::int32_t hi, std::int32_t) -> std::int32_t {
            // Always answering with the same end is the hardest case: a plain draw over all the
            // pairs would give every senior the same one.
            return *static_cast<const int*>(user) ? hi : lo;
          },
          &end);
    }
    std::vector<int> said;
    for (int i = 0; i < c.seniors; ++i) {
      ASSERT_EQ(Step(), 0);
      int pair = -1;
      for (int k = 0; k < FAREWELL_PAIRS; ++k) {
        if (std::strcmp(log_.shown.back().script[0].text, Farewell_PlayerLine(k)) == 0) pair = k;
      }
      ASSERT_GE(pair, 0);
      said.push_back(pair);
    }
    Rand_SetDrawHook(nullptr, nullptr);
    // With 17 seniors and 15 pairs the first 15 must all differ, and so must the 2 that follow
    // among themselves. With 15 or fewer the second set is empty and its check compares 0 with 0.
    const std::size_t round = std::min<std::size_t>(said.size(), FAREWELL_PAIRS);
    std::set<int> first(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(round));
    EXPECT_EQ(first.size(), round);
    std::set<int> second(said.begin() + static_cast<std::ptrdiff_t>(round), said.end());
    EXPECT_EQ(second.size(), said.size() - round);
  }
}

// A club without a manager draws nobody: the narration tells the news.
TEST_F(FarewellTest, AClubWithoutAManagerHearsTheNarrationAndDrawsNothing) {
  Club({3, 3}, 0);
  SetState(1);
  DrawCount draws;
  Rand_SetDrawHook(&CountDraw, &draws);
  ASSERT_EQ(Step(), 0);
  // No draw may happen here, because a range over zero managers holds no valid index.
  EXPECT_EQ(draws.draws, 0);
  const ScriptEntry& a = log_.first_lines[0];
  EXPECT_STREQ(a.text, Farewell_Narration());
  EXPECT_EQ(static_cast<int>(a.speaker), SCRIPT_SPEAKER_NARRATION);
  EXPECT_EQ(a.right, SCRIPT_NONE);
  EXPECT_EQ(log_.casts[0].index[CAST_MANAGER1], -1);
}

// A conversation the window cannot show does not leave the sequencer
// waiting for a reply: the next player follows on the next turn.
TEST_F(FarewellTest, AConversationThatCannotShowGoesOnToTheNextPlayer) {
  Club({3, 3}, 1);
  SetState(1);
  // Every show now fails, so no step may answer 0: the announcement gives 1 and still moves the
  // state to 2, the two players give 1 each, and the fourth step ends the farewell.
  log_.show_result = -1;
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Step(), -1);
}

// ---- The authored texts -----------------------------------------------------------

// The lines of a CP932 text and the widest one in half-width cells.
std::pair<int, int> Shape(const char* text) {
  // Bytes can be counted as cells because a CP932 character takes one byte for a half-width cell
  // and two for a full-width one. The second byte of a pair is never a newline, so the test for
  // '\n' cannot hit the middle of a character. An empty text counts as one line of width 0.
  int lines = 1, width = 0, widest = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      ++lines;
      width = 0;
      continue;
    }
    widest = std::max(widest, ++width);
  }
  return {lines, widest};
}

// Comments have a box of 4 lines by 50 cells, and the farewell texts one of 3 lines by 38. The
// getters return null past their last text, which ends the loops and gives the counts.
TEST(SeasonFrameTexts, EveryTextIsThereAndFitsItsBox) {
  int players = 0, managers = 0;
  for (int i = 0; Newbuin_PlayerComment(i); ++i) {
    const auto [lines, widest] = Shape(Newbuin_PlayerComment(i));
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 4) << "player comment " << i;
    EXPECT_LE(widest, 50) << "player comment " << i;
    ++players;
  }
  for (int i = 0; Newbuin_ManagerComment(i); ++i) {
    const auto [lines, widest] = Shape(Newbuin_ManagerComment(i));
    EXPECT_LE(lines, 4) << "manager comment " << i;
    EXPECT_LE(widest, 50) << "manager comment " << i;
    ++managers;
  }
  // These totals have to agree with the draw ranges checked further down, where player comments go
  // up to 9 and manager comments up to 16.
  EXPECT_EQ(players, 10);
  EXPECT_EQ(managers, 17);
  int pairs = 0;
  // The player lines steer this loop, so each of them needs a director line at the same index;
  // Shape reads its text without a null check.
  for (int i = 0; Farewell_PlayerLine(i); ++i, ++pairs) {
    for (const char* t : {Farewell_PlayerLine(i), Farewell_DirectorLine(i)}) {
      const auto [lines, widest] = Shape(t);
      EXPECT_LE(lines, 3) << "pair " << i;
      EXPECT_LE(widest, 38) << "pair " << i;
    }
  }
  EXPECT_EQ(pairs, 15);
  for (const char* t : {Farewell_Announcement(), Farewell_Narration()}) {
    EXPECT_LE(Shape(t).first, 3);
    EXPECT_LE(Shape(t).second, 38);
  }
}

// ---- The intake ------------------------------------------------------------------

void IntakeClub(int managers) {
  Game_Reset();
  GameState& g = Game_State();
  // Players 0 to 7 are second-years and 8 to 13 third-years, with no first-years yet, so an intake
  // puts its newcomers at index 14 and up.
  g.school.second_years = 8;
  g.school.third_years = 6;
  g.school.team_base = 3;
  g.school.manager_count = static_cast<U8>(managers);
  for (int i = 0; i < 14; ++i) {
    PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    p.index = static_cast<U8>(i);
    Player_SetYear(p, i < 8 ? 1u : 2u);
  }
  for (int i = 0; i < managers; ++i) {
    g.managers[static_cast<std::size_t>(i)].index_word = static_cast<U8>(i | 0x20);
    Manager_SetYear(g.managers[static_cast<std::size_t>(i)], 1);
  }
  g.director.recruiting = 500;
}

// A club with six managers gets none, and one with five gets exactly one, whichever seed is used.
TEST(NewbuinIntake, NewFirstYearsJoinAndManagersFillUpToSix) {
  const struct { int managers, seed, expected_new; } cases[] = {{6, 1, 0}, {5, 1, 1}, {5, 9, 1}};
  for (const auto& c : cases) {
    IntakeClub(c.managers);
    Rand_Seed(c.seed);
    GameState& g = Game_State();
    Newbuin_TakeIntake(g);
    EXPECT_EQ(g.school.manager_count, c.managers + c.expected_new) << c.managers;
    EXPECT_GT(g.school.first_years, 0);
    EXPECT_EQ(g.school.second_years, 8);
    for (int i = 14; i < 14 + g.school.first_years; ++i)
      EXPECT_EQ(Player_Year(g.team[static_cast<std::size_t>(i)]), 0u);
  }
  // Three to five managers get 1..3 more, never past six.
  for (int seed = 0; seed < 40; ++seed) {
    IntakeClub(3);
    Rand_Seed(seed);
    Newbuin_TakeIntake(Game_State());
    EXPECT_GE(Game_State().school.manager_count, 4);
    EXPECT_LE(Game_State().school.manager_count, 6);
  }
}

// One number is drawn per first-year and then six for managers, even though this record has no
// managers at all. A boys' school narrows the player comments to 0 to 8 and moves the manager
// comments from 0 to 10 up to 6 to 16.
TEST(NewbuinIntake, CommentNumbersComeFromTheirRanges) {
  const struct {
    bool boys;
    std::pair<int, int> player, manager;
  } cases[] = {{false, {0, 9}, {0, 10}}, {true, {0, 8}, {6, 16}}};
  for (const auto& c : cases) {
    SchoolRecord school{};
    school.first_years = 4;
    School_SetBoysSchool(school, c.boys ? 1u : 0u);
    DrawCount draws;
    Rand_SetDrawHook(&CountDraw, &draws);
    NewbuinComments out;
    Newbuin_DrawComments(school, out);
    // The hook goes before the first ASSERT, since a failing one leaves the test at once and would
    // keep the hook pointing at a dead counter.
    Rand_SetDrawHook(nullptr, nullptr);
    ASSERT_EQ(draws.bounds.size(), 4u + 6u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(draws.bounds[static_cast<std::size_t>(i)], c.player) << c.boys;
    for (int i = 4; i < 10; ++i) EXPECT_EQ(draws.bounds[static_cast<std::size_t>(i)], c.manager) << c.boys;
    for (int i = 0; i < 4; ++i) EXPECT_LE(out.players[i], c.player.second);
    for (int i = 0; i < 6; ++i) {
      EXPECT_GE(out.managers[i], c.manager.first);
      EXPECT_LE(out.managers[i], c.manager.second);
    }
  }
}

// ---- The screen ------------------------------------------------------------------

void SetName(char* field, std::size_t width, const char* utf8) {
  // Record names are CP932 in fixed fields padded with zeros. A name as long as its field leaves
  // no closing zero, and a longer one is cut at the byte limit.
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, width);
  std::memcpy(field, sj.data(), std::min(sj.size(), width));
}

// Runs the real screen on a headless desktop. The window classes are registered and the pictures
// bound to the shared sets before a test opens anything, and the club always starts with the same
// 14 players and two managers.
class NewbuinScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Newbuin_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      PvlistPicts.pictures[i] = &pvlist_[i];
    }
    ASSERT_EQ(Pict_Load(black_, "system\\SSFN1_B.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(white_, "system\\SSFN1_W.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(push_, "system\\Push01.v12", nullptr), 0);
    MsgWndPushMarker = &push_;
    TextPicts.glyphs_black = &black_;
    TextPicts.glyphs_white = &white_;
    // The alphabet is borrowed from the list pictures loaded above, so it is freed with them and
    // not on its own.
    TextPicts.alphabet = &pvlist_[PVP_ALPHABET];
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(portraits_[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
      Portraits.pictures[i] = &portraits_[i];
    }
    ASSERT_EQ(Surf_Alloc(hair_, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    Surf_Fill(hair_, PORTRAIT_EMPTY);
    Portraits.work = &hair_;
    GameState& g = Game_State();
    g.system.uniform_word = 2u | (1u << 6);
    Portraits.uniform_word = reinterpret_cast<const std::uint8_t*>(&g.system.uniform_word);
    IntakeClub(2);
    SetName(g.school.name, 14, "桜丘");
    SetName(g.director.family_name, 8, "岡本");
    // The newcomers, their comments and the farewell's pair come from this generator. An
    // additional draw before or during an intake would change who appears in the goldens.
    Rand_Seed(21);
    // A known scene to begin with, so the tests can tell whether the screen changed it.
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    Holder(HOLDER_NEWBUIN) = WindowHolder{};
    MsgWndPushMarker = nullptr;
    // The shared sets are emptied and the desktop closed before the pictures go, so that nothing
    // is left pointing at freed memory.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    for (Picture& p : pvlist_) Pict_Free(p);
    for (Picture& p : portraits_) Pict_Free(p);
    Pict_Free(black_);
    Pict_Free(white_);
    Pict_Free(push_);
    Surf_Free(hair_);
  }

  static int Open(int generate_only = 0) {
    const int r = Newbuin_Create(&Holder(HOLDER_NEWBUIN), MakingTest_BaseWindow(), generate_only);
    // Opening and painting may leave messages waiting, so they are worked off before a test looks
    // at the result.
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_NEWBUIN).client; }
  static NewbuinState& State() { return *Newbuin_StateOf(Client()); }
  static int FramesWithId(int id) {
    int n = 0;
    for (HWND w = GetWindow(MakingTest_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      // The comparison counts as 0 or 1, so n becomes the number of the base window's children
      // that carry this id.
      n += GetDlgCtrlID(w) == id;
    }
    return n;
  }
  static std::vector<std::uint8_t> Page() {
    const ImageView& v = State().view;
    // A copy, because the screen paints into the same buffer and a before-and-after comparison
    // needs the old pixels.
    return std::vector<std::uint8_t>(v.pixels, v.pixels + v.stride * v.height);
  }
  static void Click(HWND window, POINT p) {
    // Tests give places inside a window, while the headless mouse works in desktop coordinates.
    // The move is handled before the click, so the window sees the pointer arrive first.
    ClientToScreen(window, &p);
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void ClickRow(HWND grid, int row) {
    PvlistState st;
    ASSERT_EQ(Pvlist_GetState(grid, &st), 0);
    // Aims at the middle of the row, 40 pixels in from the left: row 0 is hit half a row height
    // below the top of the area, row 1 one and a half.
    Click(grid, POINT{st.area.left + 40, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2});
  }
  static platform::Image FrameShot() {
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(Holder(HOLDER_NEWBUIN).frame, &r);
    // The window's rectangle is in screen coordinates, so it can cut the frame straight out of the
    // picture of the whole desktop.
    return platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  Picture pvlist_[PVP_COUNT];
  Picture black_, white_, push_;
  Picture portraits_[PORTRAIT_PICTURE_COUNT];
  PixelSurface hair_;
};

TEST_F(NewbuinScreen, GenerateOnlyMakesTheIntakeAndOpensNoFrame) {
  ASSERT_EQ(Open(1), 0);
  EXPECT_GT(Game_State().school.first_years, 0);
  EXPECT_EQ(FramesWithId(NEWBUIN_FRAME_ID), 0);
  EXPECT_EQ(SceneState, SCENE_WAIT);  // the advance mode sets no scene
}

TEST_F(NewbuinScreen, OpeningAgainOnlyBringsTheScreenForward) {
  ASSERT_EQ(Open(), 0);
  const int first_years = Game_State().school.first_years;
  const int managers = Game_State().school.manager_count;
  ASSERT_GT(first_years, 0);
  ASSERT_EQ(FramesWithId(NEWBUIN_FRAME_ID), 1);
  // The second opening must not take another intake, which would raise both counts below.
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(FramesWithId(NEWBUIN_FRAME_ID), 1);
  EXPECT_EQ(Game_State().school.first_years, first_years);
  EXPECT_EQ(Game_State().school.manager_count, managers);
  // The lists hold the newcomers only.
  int rows = 0;
  Pvlist_GetRowCount(State().players, &rows);
  EXPECT_EQ(rows, first_years);
  Pvlist_GetRowCount(State().managers, &rows);
  // Two managers were in the club before the intake, so the list holds the rest.
  EXPECT_EQ(rows, managers - 2);
}

TEST_F(NewbuinScreen, TheChosenTabIgnoresItsClickAndTheOtherSwitches) {
  ASSERT_EQ(Open(), 0);
  const std::vector<std::uint8_t> before = Page();
  // The tabs begin at x 186 and 286, so adding 50 clicks well inside each one.
  Click(Client(), POINT{186 + 50, 11});  // the players tab, already chosen
  EXPECT_EQ(State().tab, 0);
  EXPECT_EQ(Page(), before);
  EXPECT_TRUE(IsWindowVisible(State().players));
  Click(Client(), POINT{286 + 50, 11});
  EXPECT_EQ(State().tab, 1);
  EXPECT_NE(Page(), before);
  EXPECT_FALSE(IsWindowVisible(State().players));
  EXPECT_TRUE(IsWindowVisible(State().managers));
}

TEST_F(NewbuinScreen, ARowShowsItsCardAndReturnClosesWithTheNextScene) {
  ASSERT_EQ(Open(), 0);
  const std::vector<std::uint8_t> before = Page();
  ClickRow(State().players, 0);
  EXPECT_NE(Page(), before);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  // Sends the return command directly instead of clicking its button. Closing must empty the
  // holder too and move the scene on, which choosing a row did not do.
  SendMessageA(Client(), WM_COMMAND, CMD_RETURN, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(FramesWithId(NEWBUIN_FRAME_ID), 0);
  EXPECT_EQ(Holder(HOLDER_NEWBUIN).frame, nullptr);
  EXPECT_EQ(SceneState, SCENE_MORNING_PLUGINS);
}

TEST_F(NewbuinScreen, GoldenPlayerCard) {
  ASSERT_EQ(Open(), 0);
  ClickRow(State().players, 1);
  const platform::GoldenResult r =
      platform::Png_CompareGolden(FrameShot(), std::string(ZRN_GOLDEN_DIR) + "/newbuin-player-card.png");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(NewbuinScreen, GoldenManagers) {
  ASSERT_EQ(Open(), 0);
  // The managers' list is hidden until its tab is chosen, so the tab has to be clicked before the
  // row.
  Click(Client(), POINT{286 + 50, 11});
  ClickRow(State().managers, 0);
  const platform::GoldenResult r =
      platform::Png_CompareGolden(FrameShot(), std::string(ZRN_GOLDEN_DIR) + "/newbuin-managers.png");
  EXPECT_TRUE(r.ok) << r.message;
}

// The farewell's two scripts in the real message window.
TEST_F(NewbuinScreen, GoldenFarewellAnnouncementAndLine) {
  // Names and faces are set by hand, so the two pictures do not depend on what the records held
  // before.
  GameState& g = Game_State();
  ManagerRecord& m = g.managers[0];
  SetName(m.family_name, 8, "水野");
  SetName(m.given_name, 6, "美咲");
  const std::uint8_t manager_face[8] = {12, 26, 5, 140, 57, 0, 0, 0};
  std::memcpy(m.face, manager_face, 8);
  // With a single manager the draw has just index 0 to give, the one prepared above.
  g.school.manager_count = 1;
  PlayerRecord& p = g.team[9];
  SetName(p.family_name, 8, "一ノ瀬");
  SetName(p.given_name, 6, "翔");
  const std::uint8_t player_face[8] = {3, 4, 0, 12, 5, 0, 0, 0};
  std::memcpy(p.face, player_face, 8);
  // Showing stays real, so the message window itself is tested. The other services belong to the
  // farewell's last step, which the two steps taken here do not reach.
  FarewellServices services = Farewell_DefaultServices();
  services.parent = MakingTest_BaseWindow();
  services.owner = nullptr;
  services.close_player_screens = nullptr;
  services.retire_seniors = nullptr;
  services.update_other_schools = nullptr;
  Rec_SetU16(g.system, evt::kFarewellState, 1);
  // Starts the walk at index 9, one of the third-years 8 to 13 and the player prepared above. The
  // second step then speaks for him without passing the second-years first.
  FarewellStep = 9;  // the first senior
  ASSERT_EQ(Farewell_Step(services), 0);
  platform::Headless_RunUntilIdle();
  RECT r{};
  GetWindowRect(MsgWndHolder.frame, &r);
  platform::GoldenResult result =
      platform::Png_CompareGolden(platform::Png_Crop(platform::Png_SnapshotDesktop(), r),
                                  std::string(ZRN_GOLDEN_DIR) + "/farewell-announcement.png");
  EXPECT_TRUE(result.ok) << result.message;
  // The announcement has to be closed before the next step, so that the holder's frame is the
  // conversation's window when its rectangle is read.
  Frame_Close(MsgWndHolder.frame);
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(Farewell_Step(services), 0);
  platform::Headless_RunUntilIdle();
  GetWindowRect(MsgWndHolder.frame, &r);
  result = platform::Png_CompareGolden(platform::Png_Crop(platform::Png_SnapshotDesktop(), r),
                                       std::string(ZRN_GOLDEN_DIR) + "/farewell-line.png");
  EXPECT_TRUE(result.ok) << result.message;
  Frame_Close(MsgWndHolder.frame);
  platform::Headless_RunUntilIdle();
  // This fixture's TearDown leaves FarewellStep alone, so it is put back here.
  FarewellStep = 0;
}

}  // namespace
