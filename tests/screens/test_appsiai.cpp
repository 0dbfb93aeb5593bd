// The practice-match screens drawn with the forged art. The application:
// the prefecture's schools but the own one, a hovered school's chart and
// panel, a click that shows OK, the answer's conversation, the school
// handed to the schedule screen with 8500 (or dropped when that screen is
// gone), Cancel. The request: two schools ask, Next turns the panel, the
// chosen line writes the weekend's match and clears the counter, the
// answer's end asks for 3225; no request asks for 3225 in September and
// 3230 otherwise; the advance mode and the Window menu roll nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "screens/planning/appeve.h"
#include "screens/planning/appsiai.h"
#include "screens/planning/appsiai_rules.h"
#include "screens/planning/schedule.h"
#include "tests/screens/making_desktop.h"

namespace {

constexpr int kPrefecture = 12;
constexpr int kOwn = 2;
constexpr int kSchools = 6;

// Clears the whole 14-byte field before copying, so a shorter name is followed by zeros. A name of
// two kanji takes 4 bytes in code page 932 and leaves 10 zeros; anything past 14 bytes is cut.
void Name(char* field, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, 14);
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), 14));
}

// The schedule screen as the application sees it: a frame holding a client
// (control id 48) whose record takes the opponent; the commands it gets
// are noted.
std::vector<std::pair<WPARAM, LPARAM>> g_schedule_commands;

// Serves both the frame and its client, so a command is noted whichever of the two receives it.
// The log is global because the window procedure has no pointer to the fixture; SetUp empties it
// for each test.
LRESULT CALLBACK ScheduleStandIn(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND) g_schedule_commands.emplace_back(wp, lp);
  return DefWindowProcA(w, m, wp, lp);
}

class Host : public MakingTestHost {
 public:
  HWND schedule = nullptr;
  std::vector<int> scenes;
  // Null for any screen but the schedule, and for the schedule too until MakeSchedule has run.
  // That null is how a test presents the schedule screen as gone.
  HWND ScreenFrame(ScreenId screen) override { return screen == ScreenId(CMD_SCHEDULE) ? schedule : nullptr; }
  // Keeps the order of the requests and still lets the base class write SceneState, so code that
  // reads the current scene sees the change.
  void RequestScene(int scene) override {
    scenes.push_back(scene);
    MakingTestHost::RequestScene(scene);
  }
};

class AppsiaiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come first: it resets the game state and sets the folder the pictures are read from.
    // The wrapper is needed because a failed ASSERT inside Open returns from Open only.
    ASSERT_NO_FATAL_FAILURE(desktop_.Open(&host_, ZRN_GAME_DIR));
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Appsiai_Register(), 0);
    ASSERT_EQ(Appeve_Register(), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      PvlistPicts.pictures[i] = &pvlist_[i];
    }
    ASSERT_EQ(Pict_Load(glyphs_, "system\\SSFN1_B.V12", nullptr), 0);
    TextPicts.glyphs_black = &glyphs_;
    // The alphabet is one of the list pictures bound in the loop above, so it needs no load of its
    // own.
    TextPicts.alphabet = &pvlist_[PVP_ALPHABET];
    Holder(HOLDER_APPSIAI) = WindowHolder{};
    Holder(HOLDER_APPEVE) = WindowHolder{};
    g_schedule_commands.clear();
    AdvanceModeFlag = 0;
    MakeClub();
  }
  void TearDown() override {
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    if (host_.schedule) DestroyWindow(host_.schedule);
    desktop_.Close();
    Holder(HOLDER_APPSIAI) = WindowHolder{};
    Holder(HOLDER_APPEVE) = WindowHolder{};
    // These globals point at pictures held by the fixture, so they are emptied before the fixture
    // goes away, and after the windows that draw with them are destroyed.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    AdvanceModeFlag = 0;
  }

  // Six schools of prefecture 12, the own one number 2 at grade 3; their
  // directors; two club managers; a Monday in June with nothing planned
  // and the request counter at 7.
  static void MakeClub() {
    GameState& g = Game_State();
    const char* names[kSchools] = {"東山", "桜丘", "緑ヶ丘", "白浜", "青葉", "若草"};
    const char* directors[kSchools] = {"山田", "川口", "森", "浜野", "青木", "若林"};
    g.prefectures[kPrefecture].school_count = kSchools;
    Rec_Put<U16>(g.prefectures[kPrefecture], 0, static_cast<U16>(2 << 6));
    for (int i = 0; i < kSchools; ++i) {
      SchoolRecord& s = g.school_db[kPrefecture][i];
      s.school = static_cast<U8>(i);
      s.prefecture = kPrefecture;
      s.strength = static_cast<U8>(i);
      Name(s.name, names[i]);
      Name(s.name2, names[i]);
      Rec_Put<U16>(s, 41, static_cast<U16>(i % 4 == 0 ? 8 : 4));
      s.team_base = static_cast<U8>(60 + 30 * i);
      // The same eight values, 40 to 215 in steps of 25, start one place later for each school:
      // school 0 begins 40, 65, 90 and school 1 begins 65, 90, 115. The charts therefore differ,
      // and the largest value still fits a byte.
      for (int k = 0; k < 8; ++k) s.team_grades[k] = static_cast<U8>(40 + 25 * ((i + k) % 8));
      DirectorRecord& d = g.director_index[static_cast<std::size_t>(i)];
      const std::string family = cp932::FromUtf8(directors[i]);
      std::memcpy(d.family_name, family.data(), std::min<std::size_t>(family.size(), sizeof d.family_name));
      std::memcpy(d.given_name, cp932::FromUtf8("一郎").data(), 4);
    }
    // A copy, taken once the loop has filled the school's record. Later changes to g.school, such
    // as the manager count below, do not reach the entry in school_db.
    g.school = g.school_db[kPrefecture][kOwn];
    g.system.prefecture = kPrefecture;
    g.system.school = kOwn;
    Director_SetPrefecture(g.director, kPrefecture);
    g.director.school = kOwn;
    g.school.manager_count = 2;
    for (int m = 0; m < 2; ++m) {
      ManagerRecord& r = g.managers[static_cast<std::size_t>(m)];
      r.index_word = static_cast<U8>(m | 0x20);
      std::memcpy(r.family_name, cp932::FromUtf8(m == 0 ? "佐藤" : "鈴木").data(), 4);
      std::memcpy(r.given_name, cp932::FromUtf8("花子").data(), 4);
    }
    g.system.reserved_3 = 7;
    SetDate(5, 9, 1);  // Monday June 10
  }
  // Month and day count from zero: (5, 9) is June 10 and month 8 is September. The weekday is
  // stored as given and not worked out from the date, so a caller can make any date a Monday by
  // passing 1.
  static void SetDate(int month, int day, int weekday) {
    DateWord d = 0;
    DateWord_SetYear(d, 1);
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day));
    DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
    Game_State().system.date = d;
  }

  // A frame and client standing for the open schedule screen.
  void MakeSchedule() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ScheduleStandIn;
    wc.lpszClassName = "APPSIAI TEST SCHEDULE";
    RegisterClassA(&wc);
    // Created without WS_VISIBLE and disabled below, so a test that later finds it visible and
    // enabled knows the application screen brought it back.
    host_.schedule =
        CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 10, 10, MakingTest_BaseWindow(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(SCHEDULE_FRAME_ID)), nullptr, nullptr);
    HWND client = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 10, 10, host_.schedule,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(SCHEDULE_CLIENT_ID)), nullptr, nullptr);
    // The application writes the chosen opponent through this pointer, which lets a test read it
    // from schedule_state_ after the screens are closed.
    SetWindowLongPtrA(client, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&schedule_state_));
    EnableWindow(host_.schedule, FALSE);
  }

  static HWND Client() { return Holder(HOLDER_APPSIAI).client; }
  // Valid only while the client window exists. Once a command may have closed the screen, check
  // the holder's frame instead.
  static AppsiaiState& S() { return *Appsiai_StateOf(Client()); }
  static HWND RequestClient() { return Holder(HOLDER_APPEVE).client; }
  static AppeveState& R() { return *Appeve_StateOf(RequestClient()); }

  void OpenApplication() {
    ASSERT_EQ(Appsiai_Create(&Holder(HOLDER_APPSIAI), MakingTest_BaseWindow()), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  // The pointer over row r of the school list, and a click there.
  void PointAtRow(int r, bool click) {
    // Here r is a row of the list, not a school number. The own school 2 has no row, so rows 0 and
    // 1 are schools 0 and 1, and row r from 2 on is school r + 1: row 4 is school 5.
    PvlistState st;
    Pvlist_GetState(S().list, &st);
    POINT p{st.area.left + 40, st.area.top + PVLIST_ROW_HEIGHT * r + 10};
    ClientToScreen(S().list, &p);
    // The move is handled to the end before the click, so the list has already seen the pointer
    // over the row when the button goes down.
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
    if (click) platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  // The high word carries the message window's reply and stays 0 for a plain button. SendMessageA
  // returns after the handler has run; the idle run then delivers whatever the handler posted.
  static void Command(HWND client, int id, int high = 0) {
    SendMessageA(client, WM_COMMAND, MAKEWPARAM(id, high), 0);
    platform::Headless_RunUntilIdle();
  }

  // A seed from which the Monday roll gives the wanted result.
  static int SeedFor(int wanted) {
    GameState& g = Game_State();
    AppeveRollInput in;
    in.system = &g.system;
    in.schedule = &g.schedule;
    in.own = &g.school;
    in.schools = g.school_db[kPrefecture].data();
    in.school_count = kSchools;
    for (int seed = 0; seed < 10000; ++seed) {
      Rand_Seed(seed);
      if (Appeve_RollRequest(in, nullptr) == wanted) return seed;
    }
    return -1;
  }
  void OpenRequest(int wanted) {
    const int seed = SeedFor(wanted);
    ASSERT_GE(seed, 0);
    // Starts the generator over, so the roll made inside Appeve_Create draws the same numbers as
    // the search did and comes to the same result.
    Rand_Seed(seed);
    ASSERT_EQ(Appeve_Create(&Holder(HOLDER_APPEVE), MakingTest_BaseWindow()), 0);
    ASSERT_NE(RequestClient(), nullptr);
    platform::Headless_RunUntilIdle();
  }

  // The shell and the windows hold pointers to these members until TearDown, so they must live as
  // long as the fixture.
  Host host_;
  MakingDesktop desktop_;
  Picture pvlist_[PVP_COUNT];
  Picture glyphs_;
  ScheduleState schedule_state_;
};

TEST_F(AppsiaiTest, AHoveredSchoolAClickAndTheAnswerHandTheSchoolToTheSchedule) {
  MakeSchedule();
  OpenApplication();
  int rows = 0;
  Pvlist_GetRowCount(S().list, &rows);
  EXPECT_EQ(rows, kSchools - 1);  // the own school is left out
  EXPECT_FALSE(IsWindowVisible(S().ok));
  PointAtRow(3, false);  // 白浜 (row 3 is school 4: school 2 is left out)
  EXPECT_EQ(S().selected, -1);
  MakingTest_ExpectGolden("appsiai-hover");

  PointAtRow(0, true);  // 東山, grade 0 against the own 2
  EXPECT_EQ(S().selected, 0);
  EXPECT_TRUE(IsWindowVisible(S().ok));
  // OK does not close the screen yet. It opens the answer's conversation and disables the client;
  // the same command id with MSGWND_REPLY_END in the high word then finishes the choice.
  Command(Client(), APPSIAI_CMD_OK);
  EXPECT_EQ(S().answer_pending, 1);
  EXPECT_FALSE(IsWindowEnabled(Client()));
  ASSERT_NE(MsgWndHolder.client, nullptr);
  // The answer's end comes back as 132.
  Command(Client(), APPSIAI_CMD_OK, MSGWND_REPLY_END);
  EXPECT_EQ(Holder(HOLDER_APPSIAI).frame, nullptr);
  EXPECT_EQ(schedule_state_.opponent, 0);
  ASSERT_EQ(g_schedule_commands.size(), 1u);
  EXPECT_EQ(LOWORD(g_schedule_commands[0].first), SCHEDULE_CMD_MATCH_CHOSEN);
  EXPECT_TRUE(IsWindowVisible(host_.schedule));
  EXPECT_TRUE(IsWindowEnabled(host_.schedule));
}

TEST_F(AppsiaiTest, WithTheScheduleScreenGoneTheChoiceIsDropped) {
  // MakeSchedule is not called, so the host answers null for the schedule's frame.
  OpenApplication();
  PointAtRow(4, true);  // 若草
  ASSERT_EQ(S().selected, 5);
  Command(Client(), APPSIAI_CMD_OK);
  ASSERT_NE(MsgWndHolder.client, nullptr);
  Command(Client(), APPSIAI_CMD_OK, MSGWND_REPLY_END);
  EXPECT_EQ(Holder(HOLDER_APPSIAI).frame, nullptr);
  EXPECT_TRUE(g_schedule_commands.empty());
}

TEST_F(AppsiaiTest, CancelGoesBackWithNothingAndOkWithoutAChoiceDoesNothing) {
  MakeSchedule();
  OpenApplication();
  // Nothing is selected yet, so the command must neither start an answer nor open a conversation.
  Command(Client(), APPSIAI_CMD_OK);
  EXPECT_EQ(S().answer_pending, 0);
  EXPECT_EQ(MsgWndHolder.client, nullptr);
  Command(Client(), APPSIAI_CMD_CANCEL);
  EXPECT_EQ(Holder(HOLDER_APPSIAI).frame, nullptr);
  EXPECT_TRUE(g_schedule_commands.empty());
  EXPECT_TRUE(IsWindowEnabled(host_.schedule));
  // The Window menu brings back only an open screen.
  EXPECT_EQ(Appsiai_BringBack(MakingTest_BaseWindow()), -1);
  EXPECT_EQ(Holder(HOLDER_APPSIAI).frame, nullptr);
}

TEST_F(AppsiaiTest, TwoSchoolsAskNextTurnsThePanelAndTheSecondIsAccepted) {
  GameState& g = Game_State();
  OpenRequest(APPEVE_BOTH);
  EXPECT_EQ(host_.scenes, (std::vector<int>{SCENE_WAIT}));
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  EXPECT_EQ(R().result, APPEVE_BOTH);
  EXPECT_EQ(R().manager, 1);
  EXPECT_TRUE(IsWindowVisible(R().next));
  MakingTest_ExpectGolden("appeve-two-schools");
  Command(RequestClient(), APPEVE_CMD_NEXT);
  EXPECT_EQ(R().shown, 1);
  Command(RequestClient(), APPEVE_CMD_NEXT);
  EXPECT_EQ(R().shown, 0);

  // Both values are read before the reply, because the screen's state goes away with its window.
  const int second = R().second;
  const int cell = Appeve_TargetCell(g.schedule, g.system.date, R().day_offset);
  DestroyWindow(MsgWndHolder.frame);
  Command(RequestClient(), APPEVE_CMD_REPLY, 2);
  // The hundreds hold the school's number plus one, so school 0 is still told apart from no
  // school: school 4 would give 6 + 500 = 506.
  EXPECT_EQ(g.schedule.codes[cell], 6 + 100 * (second + 1));
  EXPECT_EQ(g.system.reserved_3, 0);
  ASSERT_NE(MsgWndHolder.frame, nullptr);  // the answer
  Command(RequestClient(), APPEVE_CMD_REPLY, MSGWND_REPLY_END);
  EXPECT_EQ(Holder(HOLDER_APPEVE).frame, nullptr);
  EXPECT_EQ(host_.scenes.back(), SCENE_TRANSFER_STUDENT);
}

TEST_F(AppsiaiTest, DecliningBothLeavesTheScheduleAndTheCounter) {
  GameState& g = Game_State();
  OpenRequest(APPEVE_BOTH);
  // The whole table is kept and compared, so a match written into any cell would show, not just
  // one in the weekend's cell.
  std::vector<int> codes;
  for (int i = 0; i < SCHEDULE_CELLS; ++i) codes.push_back(g.schedule.codes[i]);
  DestroyWindow(MsgWndHolder.frame);
  // Reply 3 turns both schools down, where reply 2 in the test before took the second.
  Command(RequestClient(), APPEVE_CMD_REPLY, 3);
  for (int i = 0; i < SCHEDULE_CELLS; ++i) EXPECT_EQ(codes[static_cast<std::size_t>(i)], g.schedule.codes[i]);
  EXPECT_EQ(g.system.reserved_3, 7);
  Command(RequestClient(), APPEVE_CMD_REPLY, MSGWND_REPLY_END);
  EXPECT_EQ(host_.scenes.back(), SCENE_TRANSFER_STUDENT);
}

TEST_F(AppsiaiTest, WithoutARequestTheMorningGoesOn) {
  struct Case {
    int month, counter, advance, scene;
  } const cases[] = {
      {5, 6, 0, SCENE_PRACTICE_MATCH_OFFER},
      {8, 6, 0, SCENE_TRANSFER_STUDENT},       // September
      {5, 30, 1, SCENE_PRACTICE_MATCH_OFFER},  // the advance mode rolls nothing
  };
  for (const Case& c : cases) {
    // The list is compared whole, so requests left from the case before would make this one fail.
    host_.scenes.clear();
    SetDate(c.month, 9, 1);
    Game_State().system.reserved_3 = static_cast<U8>(c.counter);
    AdvanceModeFlag = static_cast<std::uint8_t>(c.advance);
    EXPECT_EQ(Appeve_Create(&Holder(HOLDER_APPEVE), MakingTest_BaseWindow()), 0);
    EXPECT_EQ(host_.scenes, (std::vector<int>{c.scene})) << c.month;
    // Returning 0 with no frame left is the normal outcome here: the screen asks for the next
    // scene and does not stay open.
    EXPECT_EQ(Holder(HOLDER_APPEVE).frame, nullptr);
  }
  // A club without managers hears of no request.
  AdvanceModeFlag = 0;
  SetDate(5, 9, 1);
  Game_State().system.reserved_3 = 7;
  Game_State().school.manager_count = 0;
  // The search finds a seed even with no managers, so the roll itself does not look at their
  // number. It is Appeve_Create that holds the request back, and the counter stays at 7.
  const int seed = SeedFor(APPEVE_BOTH);
  ASSERT_GE(seed, 0);
  Rand_Seed(seed);
  host_.scenes.clear();
  EXPECT_EQ(Appeve_Create(&Holder(HOLDER_APPEVE), MakingTest_BaseWindow()), 0);
  EXPECT_EQ(host_.scenes, (std::vector<int>{SCENE_PRACTICE_MATCH_OFFER}));
  EXPECT_EQ(Game_State().system.reserved_3, 7);
  // The Window menu's command opens nothing.
  EXPECT_EQ(Appeve_BringBack(MakingTest_BaseWindow()), -1);
}

}  // namespace
