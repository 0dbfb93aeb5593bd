// The school walk on the main frame, drawn with the forged art and worked
// with the pointer: the map with a place under the pointer, a place's
// people with the card of a student, a club player and a teacher, a place
// left and chosen again, Cancel back to the map and out, and the
// recruiting talk up to its choice.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "screens/commands/lines/boys.tsv.h"
#include "screens/commands/walk.h"
#include "tests/screens/forced_draws.h"
#include "tests/screens/list_art.h"
#include "tests/screens/making_desktop.h"

namespace {

// Both names go from UTF-8 to CP932, and the fields are zeroed before the copy, so a shorter name
// leaves no bytes of a former one and an empty given name leaves its field all zero. The copy
// takes the whole converted length, so a name has to fit its field in CP932 bytes, two for each
// kanji.
void Name(PlayerRecord& p, const char* family, const char* given) {
  const std::string f = cp932::FromUtf8(family), g = cp932::FromUtf8(given);
  std::memset(p.family_name, 0, sizeof p.family_name);
  std::memset(p.given_name, 0, sizeof p.given_name);
  std::memcpy(p.family_name, f.data(), f.size());
  std::memcpy(p.given_name, g.data(), g.size());
}

// SetUp prepares the desktop, the window classes, the art and a small school, but leaves the walk
// window to Open. The helpers that go through State or Client need Open to have succeeded first.
class WalkScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Walk_Register(), 0);
    // A fatal failure inside Load returns from Load alone; the wrapper stops SetUp too, so no test
    // body runs without its art.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    DateWord d = 0;
    DateWord_SetYear(d, 1);
    DateWord_SetMonth(d, 5);
    DateWord_SetDay(d, 10);
    DateWord_SetWeekday(d, 3);
    g.system.date = d;
    g.system.screen_flags[33] = 1;  // explained before
    // The two counts agree with the eight records written below, four to each year.
    g.school.first_years = 4;
    g.school.second_years = 4;
    g.school.reputation = 500;
    g.director.recruiting = 500;
    std::memset(g.school.registered, 63, sizeof g.school.registered);
    const char* const names[8] = {"青木", "井上", "上田", "江藤", "大野", "加藤", "木村", "工藤"};
    // The division i / 4 puts slots 0 to 3 in year 0 and slots 4 to 7 in year 1. Slot 5, 加藤, is
    // therefore a second-year with uniform number 6, and PlacePeople counts on that.
    for (int i = 0; i < 8; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      Name(p, names[i], "");
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      Player_SetYear(p, static_cast<unsigned>(i / 4));
      Rec_SetU16(p, 93, 90);
      Rec_SetU16(p, 95, 100);
    }
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    // A test may end with the message window still open, as the recruiting talk does. IsWindow
    // covers a holder whose handle has outlived its window.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    Holder(HOLDER_WALK) = WindowHolder{};
    // These globals outlive the fixture object, so they are emptied here to keep one test's
    // pictures out of the next.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
  }

  // The seed is set before the window is created so that whatever the walk draws on opening is the
  // same on every run. The pending messages are then run, and the result of Walk_Create comes back
  // for the test to check, 0 being success.
  static int Open() {
    Rand_Seed(5);
    const int r = Walk_Create(&Holder(HOLDER_WALK), MakingTest_BaseWindow(), nullptr);
    platform::Headless_RunUntilIdle();
    return r;
  }
  // The holder is read afresh on each call, so this turns null once the walk has closed; the
  // Cancel test ends on that.
  static HWND Client() { return Holder(HOLDER_WALK).client; }
  // The state belongs to the open window and the pointer is dereferenced unchecked, so this may be
  // called only while Client() is a live walk window.
  static WalkState& State() { return *Walk_StateOf(Client()); }
  // The people of today's walk, put where the tests want them: a student
  // candidate, a club player and a teacher at the second-year classroom.
  static void PlacePeople() {
    // Runs after Open, since it writes into the window's own state, and before the click on place
    // 3 that brings up the list.
    GameState& g = Game_State();
    PlayerRecord& student = g.kounai[20];
    std::memset(&student, 0, sizeof student);
    // The index is the slot plus one: slot 20 holds number 21, and the teacher in slot 59 holds
    // number 60. The tests compare shownNumber and chosenNumber with these numbers, not with the
    // slots.
    student.index = 21;
    student.category = 7;  // soccer club
    Player_SetYear(student, 1);
    Name(student, "佐々木", "健太");
    student.face[0] = 12;
    student.face[1] = 30;
    student.face[3] = 5;
    student.face[4] = 2;
    PlayerRecord& teacher = g.kounai[59];
    // Unlike the student's, this record is not cleared first, so the fields not set here keep what
    // they held after Open.
    teacher.index = 60;
    teacher.category = 13;
    teacher.sex = 0;
    Name(teacher, "山本", "修");
    teacher.face[0] = 3;
    teacher.face[1] = 8;
    WalkState& s = State();
    // The list entries are slots, not numbers: 20 and 59 point into kounai, while a club player is
    // his team slot plus 80, so 85 is team[5]. The count has to match the three entries written.
    s.lists.count[3] = 3;
    s.lists.list[3][0] = 20;
    s.lists.list[3][1] = 80 + 5;  // 加藤, a second-year
    s.lists.list[3][2] = 59;
  }
  // The headless pointer works in screen coordinates, so a point in the walk window is converted
  // before use.
  static POINT InClient(int x, int y) {
    POINT p{x, y};
    ClientToScreen(Client(), &p);
    return p;
  }
  // Gives the middle of a row, 60 pixels in from the left edge of the list's area: row 2 lies two
  // and a half row heights below the top. The rows count from the top of the visible area, and the
  // conversion goes through the list window, not the walk's client.
  static POINT Row(int row) {
    PvlistState st;
    Pvlist_GetState(State().list, &st);
    POINT p{st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(State().list, &p);
    return p;
  }
  static void Point(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  // The pointer is moved and its messages run before the press, so the window has already handled
  // the hover when the click arrives.
  static void Click(POINT p) {
    Point(p);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  // Walk_PlaceButton gives the button's corner in client coordinates; the offset of 40 and 16
  // moves the point inside the button.
  static POINT PlaceButton(int place) {
    const POINT at = Walk_PlaceButton(place);
    return InClient(at.x + 40, at.y + 16);
  }
  static int Rows() {
    int rows = 0;
    Pvlist_GetRowCount(State().list, &rows);
    return rows;
  }
  // The command goes straight to the window procedure, so it works even while the OK button is
  // hidden, which the map test uses.
  static void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }

  // The desktop is opened with a pointer to host_; TearDown closes it before either member is
  // destroyed.
  MakingDesktop desktop_;
  MakingTestHost host_;
  ListArt art_;
};

TEST_F(WalkScreen, TheMapShowsThePlaceUnderThePointer) {
  ASSERT_EQ(Open(), 0);
  ASSERT_NE(Client(), nullptr);
  // A viewKind of -1 means that the map is showing; choosing a place changes it and Cancel brings
  // it back.
  EXPECT_EQ(State().viewKind, -1);
  EXPECT_FALSE(IsWindowVisible(State().list));
  EXPECT_FALSE(IsWindowVisible(State().ok));
  Point(PlaceButton(8));
  EXPECT_EQ(State().hoverPlace, 8);
  MakingTest_ExpectGolden("walk_map_hover");
  // OK with nobody chosen does nothing.
  Command(COMMAND_OK);
  EXPECT_EQ(State().talkPhase, 0);
  // The day's command is spent when a talk starts, not when the walk opens or OK is refused.
  EXPECT_EQ(Game_State().system.command_used, 0);
}

TEST_F(WalkScreen, APlaceListsItsPeopleWithTheirCards) {
  ASSERT_EQ(Open(), 0);
  PlacePeople();
  Click(PlaceButton(3));
  EXPECT_EQ(State().selectedPlace, 3);
  EXPECT_EQ(State().viewKind, 0);
  ASSERT_TRUE(IsWindowVisible(State().list));
  ASSERT_EQ(Rows(), 3);
  Point(Row(0));
  // The card follows the pointer without a click: row 0 shows the student of category 7, and row 1
  // brings viewKind back to 0 for the club player.
  EXPECT_EQ(State().viewKind, 7);
  EXPECT_EQ(State().shownNumber, 21);
  MakingTest_ExpectGolden("walk_place_student_card");
  Point(Row(1));
  EXPECT_EQ(State().viewKind, 0);
  // The second tab of the player card.
  Point(InClient(300, 300));
  // The tab is clicked with the pointer off the list. Going back to row 1 must then show the
  // player's card on the same tab; tabs count from 0, so 1 is the second.
  platform::Headless_Click(InClient(340, 220).x, InClient(340, 220).y);
  platform::Headless_RunUntilIdle();
  Point(Row(1));
  EXPECT_EQ(State().selectedTab, 1);
  MakingTest_ExpectGolden("walk_place_player_card");
  Click(Row(2));
  EXPECT_EQ(State().chosenNumber, 60);
  EXPECT_EQ(State().chosenCategory, 13);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  Point(InClient(400, 120));  // away from the list: the chosen card stays
  MakingTest_ExpectGolden("walk_staff_card");
}

// A school person's card fills its four lines beside the portrait: the
// school year (or the staff's word), the sex, the height and the weight,
// each a label and a value written into the line's box.
TEST_F(WalkScreen, APersonsCardFillsItsFourLines) {
  ASSERT_EQ(Open(), 0);
  PlacePeople();
  PlayerRecord& student = Game_State().kounai[20];
  student.sex = 1;
  // The stored year counts from 0, so year 1 has to read 2年生 on the card.
  Player_SetHeightCm(student, 158);
  Player_SetWeightKg(student, 47);
  WalkCardLine lines[WALK_CARD_LINES];
  ASSERT_EQ(Walk_CardLines(student, lines), WALK_CARD_LINES);
  const char* const want[WALK_CARD_LINES][2] = {
      {"学年", "2年生"}, {"性別", "女子"}, {"身長", "158cm"}, {"体重", "47kg"}};
  for (int i = 0; i < WALK_CARD_LINES; ++i) {
    EXPECT_EQ(cp932::ToUtf8(lines[i].label), want[i][0]) << i;
    EXPECT_EQ(cp932::ToUtf8(lines[i].value), want[i][1]) << i;
  }
  const PlayerRecord& teacher = Game_State().kounai[59];
  ASSERT_EQ(Walk_CardLines(teacher, lines), WALK_CARD_LINES);
  // A member of the staff has the job in place of the school year on the first line, and sex 0 is
  // worded 男性.
  EXPECT_EQ(cp932::ToUtf8(lines[0].label), "職種");
  EXPECT_EQ(cp932::ToUtf8(lines[0].value), "教職員");
  EXPECT_EQ(cp932::ToUtf8(lines[1].value), "男性");

  // Drawn: every line's value box holds the text's ink besides the board's
  // paper and rule.
  Click(PlaceButton(3));
  Point(Row(0));
  ASSERT_EQ(State().viewKind, 7);
  const ImageView& v = State().view;
  for (int i = 0; i < WALK_CARD_LINES; ++i) {
    std::set<int> colours;
    const int top = 245 + 60 + 2 + 22 * i;
    for (int y = top + 2; y < top + 20; ++y) {
      for (int x = 275 + 156; x < 275 + 156 + 80; ++x) colours.insert(v.pixels[y * v.stride + x]);
    }
    EXPECT_GE(colours.size(), 3u) << "line " << i << " is empty";
  }
}

TEST_F(WalkScreen, CancelLeavesThePlaceAndTheSamePeopleComeBack) {
  ASSERT_EQ(Open(), 0);
  Click(PlaceButton(8));
  const int rows = Rows();
  // The row sources are kept as pointers, so the second visit has to list the very same records,
  // not equal copies. PlacePeople is not called here: the people are those drawn under the seed of
  // Open.
  std::vector<const void*> first;
  for (int r = 0; r < rows; ++r) {
    PvlistRow entry;
    Pvlist_GetRow(State().list, r, &entry);
    first.push_back(entry.source);
  }
  Click(Row(0));
  Command(COMMAND_CANCEL);
  EXPECT_EQ(State().viewKind, -1);
  EXPECT_EQ(State().selectedPlace, -1);
  EXPECT_EQ(State().chosen, nullptr);
  EXPECT_FALSE(IsWindowVisible(State().list));
  EXPECT_FALSE(IsWindowVisible(State().ok));
  Click(PlaceButton(8));
  ASSERT_EQ(Rows(), rows);
  for (int r = 0; r < rows; ++r) {
    PvlistRow entry;
    Pvlist_GetRow(State().list, r, &entry);
    EXPECT_EQ(entry.source, first[static_cast<std::size_t>(r)]) << r;
  }
  // Cancel goes back one level at a time: from the open place to the map, with the window still
  // there, and from the map out of the walk.
  Command(COMMAND_CANCEL);
  ASSERT_NE(Client(), nullptr);
  Command(COMMAND_CANCEL);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Game_State().system.command_used, 0);
}

TEST_F(WalkScreen, TheRecruitingTalkEndsWithItsChoice) {
  ASSERT_EQ(Open(), 0);
  PlacePeople();
  Click(PlaceButton(3));
  Click(Row(0));
  ASSERT_EQ(State().chosenNumber, 21);
  Forced forced;
  // Each rule is low end, high end and answer: a draw from 1 to 100 gives 1, and a draw from 1 to
  // 5 gives 4.
  forced.rules = {{1, 100, 1}, {1, 5, 4}};  // recruiting offered; middle-band talk, block 4
  {
    ForcedScope scope(forced);
    Command(COMMAND_OK);
  }
  EXPECT_EQ(Game_State().system.command_used, 1);
  EXPECT_EQ(State().talkPhase, 1);
  // The talk's value is kept for the answer to come; block 4 of the middle band gives 5.
  EXPECT_EQ(State().recruitResult, 5);
  EXPECT_STREQ(State().talk.played.scene, "talk_middle");
  ASSERT_NE(MsgWndHolder.client, nullptr);
  // The point is in the message window's own client area, so it is converted through that window
  // and not through InClient.
  POINT p{200, 120};
  ClientToScreen(MsgWndHolder.client, &p);
  Click(p);  // past the student's line to the choice
  MakingTest_ExpectGolden("walk_recruit_choice");
}

// Twenty of the male students' scenes as the message window shows their
// first line, on one sheet, to be read for voice and fit.
TEST_F(WalkScreen, TwentyBoysScenesOnOneSheet) {
  ASSERT_EQ(Open(), 0);
  PlacePeople();
  const WalkLineSet boys{convlines::kBoysIndex, static_cast<int>(std::size(convlines::kBoysIndex))};
  struct Shown {
    const char* scene;
    int block, place;
  } const shown[20] = {
      {"cafeteria_event", 2, 1}, {"classroom_exam", 5, 3}, {"gym_event_balls", 4, 5}, {"gym_event_culture", 6, 5},
      {"pool_event", 1, 6},      {"ground_event_sports", 1, 8}, {"infirmary_event", 2, 9}, {"season_culture", 1, 3},
      {"season_christmas", 6, 1}, {"season_valentine", 3, 2}, {"season_national", 1, 8}, {"match_won", 4, 7},
      {"match_lost", 2, 0},      {"reputation_high", 8, 3},  {"reputation_low", 3, 8},  {"staff_room", 2, 0},
      {"classroom", 6, 4},       {"gym", 1, 5},              {"pool", 3, 6},            {"chat", 9, 2},
  };
  constexpr int kCellW = 400, kCellH = 280, kColumns = 4;
  platform::Image sheet;
  sheet.width = kCellW * kColumns;
  sheet.height = kCellH * (20 / kColumns);
  // White fill keeps the part of a cell that a smaller frame does not cover the same on every run.
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0xFFFFFFFFu);
  for (int i = 0; i < 20; ++i) {
    WalkTalk t;
    t.window = Client();
    t.place = shown[i].place;
    t.number = 21;
    t.person = &Game_State().kounai[20];
    // Seeding anew for each scene keeps a cell independent of the draws made by the scenes before
    // it.
    Rand_Seed(i);
    ASSERT_EQ(Walk_PlayBlock(t, boys, shown[i].scene, "b", shown[i].block, shown[i].place, {{1, 0, 0, 2, 2, 3, 1}}),
              1);
    platform::Headless_RunUntilIdle();
    ASSERT_NE(MsgWndHolder.frame, nullptr) << shown[i].scene;
    RECT r{};
    GetWindowRect(MsgWndHolder.frame, &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    // Cells fill row by row: scene 6 goes to column 2 of row 1, at 800, 280. The loops below stop
    // at the cell's edge, so a larger frame is cut and does not spill into its neighbour.
    const int ox = (i % kColumns) * kCellW, oy = (i / kColumns) * kCellH;
    for (int y = 0; y < shot.height && y < kCellH; ++y) {
      for (int x = 0; x < shot.width && x < kCellW; ++x) {
        sheet.pixels[static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(sheet.width) +
                     static_cast<std::size_t>(ox + x)] = shot.At(x, y);
      }
    }
    // The frame is destroyed outright instead of being played to its end, so the holder is emptied
    // and the walk window enabled by hand before the next scene.
    DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    EnableWindow(Client(), TRUE);
    platform::Headless_RunUntilIdle();
  }
  MakingTest_ExpectImage(sheet, "walk_boys_scenes");
}

}  // namespace
