// The hospital on the main frame, drawn with the forged art and worked with
// the pointer: one frame however often it is chosen, the explanation on the
// first open (closed with the screen), the card under the pointer and of
// the chosen player, the examination with its choice, the commit and the
// day's command, and Cancel that leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/message_text.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/scroll_bar.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "screens/commands/hospital.h"
#include "season/events/notice_table.h"
#include "tests/screens/making_desktop.h"
#include "tests/screens/list_art.h"

namespace {

// Shows the explanations in the real navigator and keeps their texts.
class NavigatorServices : public SeasonServices {
 public:
  int ShowLine(HWND* out, HWND owner, int reply_id, int kind, int width, int buttons, const char* text) override {
    texts.push_back(text ? text : "");
    return MsgWnd_ShowLine(out, MakingTest_BaseWindow(), owner, reply_id, kind, width, buttons, text);
  }
  std::vector<std::string> texts;
};

const char* const kNames[12] = {"青木", "井上", "上田", "江藤", "大野", "加藤",
                                "木村", "工藤", "小林", "佐藤", "清水", "鈴木"};

constexpr int kPatient = 3;  // seven injury days, registered in slots 0 and 5

class HospitalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR, &services_);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Hospital_Register(), 0);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    g.school.first_years = 12;
    std::memset(g.school.registered, 63, sizeof g.school.registered);
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      Player_SetYear(p, static_cast<unsigned>(i % 3));
      Rec_SetU16(p, 93, 120);
      Rec_SetU16(p, 95, static_cast<U16>(30 + 8 * i));
      p.motivation = static_cast<U8>(20 * i);
      p.nerve = static_cast<U8>(40 + 15 * i);
      p.experience = static_cast<U16>(7 * i);
      Player_SetCondition(p, static_cast<unsigned>(i % 5));
    }
    PlayerRecord& patient = g.team[kPatient];
    patient.injury_days = 7;
    Player_SetCaptain(patient, 1);
    Player_SetBattingForm(patient, 6);  // a switch hitter
    g.school.registered[0] = kPatient;
    g.school.registered[5] = kPatient;
    Player_SetAbsent(g.team[5], 1);      // not listed
    Player_SetInHospital(g.team[6], 1);  // not listed
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    Holder(HOLDER_HOSPITAL) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
  }

  static int Open() {
    GameState& g = Game_State();
    const int r = Hospital_Create(&Holder(HOLDER_HOSPITAL), MakingTest_BaseWindow(), g.team.data(), &g.school);
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_HOSPITAL).client; }
  static HospitalState& State() { return *Hospital_StateOf(Client()); }
  static int FramesWithId(int id) {
    int n = 0;
    for (HWND w = GetWindow(MakingTest_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      n += GetDlgCtrlID(w) == id;
    }
    return n;
  }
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
  static void Click(POINT p) {
    Point(p);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void ClickIn(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    Click(p);
  }
  static void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }
  // A point of the main frame's area, as the goldens show it.
  static POINT OnFrame(int x, int y) { return POINT{112 + x, 84 + y}; }
  // Clicks the navigator's Close button where it stands (a long
  // explanation makes the navigator taller and moves it down).
  static void CloseExplanation() {
    HWND close = NaviWndHolder.client ? GetDlgItem(NaviWndHolder.client, CMD_CLOSE) : nullptr;
    ASSERT_NE(close, nullptr);
    RECT r{};
    GetWindowRect(close, &r);
    Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  int Explanations() const {
    const std::string wanted = Evt_NoticeEntry(32)->text;
    int n = 0;
    for (const std::string& t : services_.texts) n += t == wanted;
    return n;
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  NavigatorServices services_;
  ListArt art_;
};

TEST_F(HospitalScreen, OpensOnceExplainsOnceAndListsOnlyThePlayersWhoCanGo) {
  ASSERT_EQ(Open(), 0);
  ASSERT_NE(Client(), nullptr);
  EXPECT_EQ(Explanations(), 1);
  EXPECT_EQ(Game_State().system.screen_flags[32], 1);
  MakingTest_ExpectGolden("hospital_explanation");
  CloseExplanation();
  EXPECT_EQ(State().explanationWindow, nullptr);
  // Chosen again: the same frame comes forward, nothing is explained again.
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(FramesWithId(59), 1);
  EXPECT_EQ(Explanations(), 1);
  int rows = 0;
  Pvlist_GetRowCount(State().list, &rows);
  EXPECT_EQ(rows, 10);  // twelve players, one absent, one in hospital
  EXPECT_FALSE(IsWindowVisible(State().ok));
  EXPECT_TRUE(IsWindowEnabled(State().cancel));
  MakingTest_ExpectGolden("hospital_open");
  // The help button explains again, whatever the flags say.
  Command(COMMAND_HELP);
  EXPECT_EQ(Explanations(), 2);
}

TEST_F(HospitalScreen, TheCardFollowsThePointerAndTheChoice) {
  ASSERT_EQ(Open(), 0);
  CloseExplanation();
  Point(Row(kPatient));
  MakingTest_ExpectGolden("hospital_hover_card");
  Click(Row(1));
  EXPECT_EQ(State().selected, 1);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  EXPECT_TRUE(IsWindowEnabled(State().ok));
  // Away from the list the card of the chosen player stays.
  Point(OnFrame(500, 400));
  MakingTest_ExpectGolden("hospital_selected");
}

TEST_F(HospitalScreen, AcceptingHospitalCommitsAndClosesUsingTheDay) {
  ASSERT_EQ(Open(), 0);
  CloseExplanation();
  Click(Row(kPatient));
  ASSERT_EQ(State().selected, kPatient);
  Rand_Seed(0);  // draws 38: the doctor
  Command(COMMAND_OK);
  EXPECT_EQ(Game_State().system.command_used, 1);
  EXPECT_EQ(State().doctor, HOSPITAL_DOCTOR);
  EXPECT_EQ(State().scene, HOSPITAL_INJURY);
  EXPECT_FALSE(IsWindowEnabled(Client()));
  HWND msg = MsgWndHolder.client;
  ASSERT_NE(msg, nullptr);
  ClickIn(msg, 200, 120);  // past the doctor's line to the choice
  MakingTest_ExpectGolden("hospital_scene_choice");
  // Meanwhile the day changes another player.
  Game_State().team[9].motivation = 222;
  Click(OnFrame(150, 204));  // ■はい
  EXPECT_TRUE(IsWindowEnabled(State().ok));
  EXPECT_EQ(State().scene, HOSPITAL_ADMITTED);
  ClickIn(MsgWndHolder.client, 200, 120);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Client(), nullptr);  // committed and closed
  const GameState& g = Game_State();
  const PlayerRecord& p = g.team[kPatient];
  EXPECT_EQ(Rec_U8(p, 88), 7);
  EXPECT_EQ(p.injury_days, 0);
  EXPECT_EQ(Player_UniformNumber(p), 0u);
  EXPECT_EQ(Player_Captain(p), 1u);
  EXPECT_EQ(g.school.registered[0], 63);
  EXPECT_EQ(g.school.registered[5], 63);
  EXPECT_EQ(g.team[9].motivation, 222);
  EXPECT_EQ(g.system.command_used, 1);
}

TEST_F(HospitalScreen, CancelAfterChoosingLeavesTheDayAndTheRecords) {
  ASSERT_EQ(Open(), 0);
  CloseExplanation();
  Click(Row(kPatient));
  const PlayerRecord before = Game_State().team[kPatient];
  Command(COMMAND_CANCEL);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(FramesWithId(59), 0);
  EXPECT_EQ(Game_State().system.command_used, 0);
  EXPECT_EQ(std::memcmp(&before, &Game_State().team[kPatient], sizeof before), 0);
}

// The scene's script and cast live in the screen's record; the message
// window keeps its own copy, so the scene plays on after the screen closes.
TEST_F(HospitalScreen, ClosingTheScreenDuringItsSceneLeavesTheSceneWhole) {
  ASSERT_EQ(Open(), 0);
  CloseExplanation();
  Click(Row(kPatient));
  Rand_Seed(0);
  Command(COMMAND_OK);
  HWND msg = MsgWndHolder.client;
  ASSERT_NE(msg, nullptr);
  MsgWndState before{};
  ASSERT_EQ(MsgWnd_Inspect(msg, &before), 0);
  const std::string line = before.text;
  Frame_Close(Holder(HOLDER_HOSPITAL).frame);
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(Client(), nullptr);
  ASSERT_TRUE(IsWindow(msg));
  InvalidateRect(msg, nullptr, FALSE);
  platform::Headless_RunUntilIdle();  // repaints from the window's own copy
  MsgWndState after{};
  ASSERT_EQ(MsgWnd_Inspect(msg, &after), 0);
  EXPECT_EQ(after.text, line);
  ClickIn(msg, 200, 120);    // past the doctor's line to the choice
  Click(OnFrame(150, 204));  // ■はい: the answer goes nowhere, the window closes
  EXPECT_FALSE(IsWindow(msg));
}

TEST_F(HospitalScreen, ClosingWithTheExplanationOpenClosesIt) {
  ASSERT_EQ(Open(), 0);
  HWND explanation = State().explanationWindow;
  ASSERT_NE(explanation, nullptr);
  ASSERT_TRUE(IsWindow(explanation));
  Frame_Close(Holder(HOLDER_HOSPITAL).frame);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(explanation));
  EXPECT_EQ(MsgWndHolder.frame == nullptr || !IsWindow(MsgWndHolder.frame), true);
}

// The twelve command screens' explanations as the navigator shows them,
// on one sheet in the table's order; the texts of the small navigator wrap
// to at most its five rows.
TEST_F(HospitalScreen, TheTwelveExplanationsOnOneSheet) {
  constexpr int kCellW = 400, kCellH = 250, kColumns = 3;
  platform::Image sheet;
  sheet.width = kCellW * kColumns;
  sheet.height = kCellH * (COMMAND_SCREEN_COUNT / kColumns);
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0xFFFFFFFFu);
  for (int i = 0; i < COMMAND_SCREEN_COUNT; ++i) {
    const int number = kCommandScreens[i].explanation;
    HWND notice = nullptr;
    ASSERT_EQ(Evt_ShowNotice(MakingTest_BaseWindow(), &notice, number), 0) << number;
    ASSERT_NE(notice, nullptr);
    platform::Headless_RunUntilIdle();
    // The small navigator (size 3) holds five rows: every small text fits.
    if (Evt_NoticeEntry(number)->size == 3) {
      char text[MSG_TEXT_SIZE];
      std::snprintf(text, sizeof text, "%s", Evt_NoticeEntry(number)->text);
      ASSERT_EQ(MsgWnd_WrapText(text, sizeof text, MSG_WRAP_COLUMNS), 0);
      EXPECT_LE(MsgWnd_WrapLineCount, 5) << number;
    }
    HWND frame = GetParent(notice);
    RECT r{};
    GetWindowRect(frame, &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    const int ox = (i % kColumns) * kCellW, oy = (i / kColumns) * kCellH;
    for (int y = 0; y < shot.height && y < kCellH; ++y) {
      for (int x = 0; x < shot.width && x < kCellW; ++x) {
        sheet.pixels[static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(sheet.width) +
                     static_cast<std::size_t>(ox + x)] = shot.At(x, y);
      }
    }
    DestroyWindow(frame);
    platform::Headless_RunUntilIdle();
  }
  MakingTest_ExpectImage(sheet, "command_explanations");
}

// The explanations in the navigator, measured on the screen: each line is
// its own band of ink, one glyph high, with blank rows between the bands
// (the leading), and the text keeps a margin of white on every side of its
// balloon: the longest text of each navigator size, and those whose lines
// end in punctuation that hangs past the last column.
TEST_F(HospitalScreen, TheExplanationsHaveTheirLeadingAndTheirMargins) {
  constexpr int kBalloonLeft = 130, kBalloonRight = 378, kBalloonTop = 15;  // the balloon's white
  constexpr int kMargin = 6, kLeading = 3, kGlyph = 12;
  const auto white = [](std::uint32_t p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; };
  const auto ink = [](std::uint32_t p) {
    return static_cast<int>(p >> 16 & 255) + static_cast<int>(p >> 8 & 255) + static_cast<int>(p & 255) < 3 * 128;
  };
  std::vector<int> numbers = {4, 10, 14, 33, 39};
  for (int size = 1; size <= 3; ++size) {
    int longest = 0;
    for (int number = 1; number <= NOTICE_COUNT; ++number) {
      const NoticeEntry* e = Evt_NoticeEntry(number);
      if (e->size == size && (longest == 0 || std::strlen(e->text) > std::strlen(Evt_NoticeEntry(longest)->text))) {
        longest = number;
      }
    }
    numbers.push_back(longest);
  }
  for (int number : numbers) {
    SCOPED_TRACE(number);
    HWND notice = nullptr;
    ASSERT_EQ(Evt_ShowNotice(MakingTest_BaseWindow(), &notice, number), 0);
    ASSERT_NE(notice, nullptr);
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(notice, &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    DestroyWindow(GetParent(notice));
    platform::Headless_RunUntilIdle();
    // The balloon's white ends where its outline starts, in a column right
    // of any text.
    int bottom = kBalloonTop + 5;
    while (bottom < shot.height && white(shot.At(kBalloonRight - 6, bottom))) ++bottom;
    ASSERT_LT(bottom, shot.height) << "the balloon runs off the window";
    // The ink inside the balloon (its corners and tail left out), by row.
    int left = shot.width, right = -1;
    std::vector<bool> row_ink(static_cast<std::size_t>(bottom), false);
    for (int y = kBalloonTop + 5; y < bottom - 5; ++y) {
      for (int x = 137; x < kBalloonRight - 5; ++x) {
        if (!ink(shot.At(x, y))) continue;
        row_ink[static_cast<std::size_t>(y)] = true;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    ASSERT_GE(right, 0) << "no text in the balloon";
    // Bands of ink rows; rows less than kLeading apart are one band.
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < bottom; ++y) {
      if (!row_ink[static_cast<std::size_t>(y)]) continue;
      if (!bands.empty() && y - bands.back().second <= kLeading) {
        bands.back().second = y;
      } else {
        bands.push_back({y, y});
      }
    }
    EXPECT_GE(bands.size(), 2u);
    for (const auto& band : bands) {
      EXPECT_LE(band.second - band.first + 1, kGlyph) << "lines without leading between them from row " << band.first;
    }
    EXPECT_GE(left - kBalloonLeft, kMargin) << "left margin";
    EXPECT_GE(kBalloonRight - 1 - right, kMargin) << "right margin";
    EXPECT_GE(bands.front().first - kBalloonTop, kMargin) << "top margin";
    EXPECT_GE(bottom - 1 - bands.back().second, kMargin) << "bottom margin";
  }
}

}  // namespace
