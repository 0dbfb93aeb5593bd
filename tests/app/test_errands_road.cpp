// The club managers' errands in the running program on the forged game
// folder, given through the menu and resolved by the evenings of the real
// sequencer on the virtual clock: a talent search reports on the sixth
// evening and puts the find on the recruiting list; a recruiting order
// reports the same evening (a join moves the student into the club, a
// failure says so); a scouting order completes after eight evenings and
// its report expires thirty days later; and one manager's whole round: a
// scout sent on a talent search, then sent scouting again to the school
// another manager scouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/school_file.h"
#include "media/blit.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/chousa.h"
#include "screens/commands/jinzai.h"
#include "screens/school/gakreport.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr char kScoutingDone[] = "調査が終わりました！\nこの調査内容は３０日間有効です。";

struct Notice {
  int day;  // days after the start
  std::string text;
};

class ErrandsRoadTest : public RunningProgramTest {
 protected:
  ErrandsRoadTest() : RunningProgramTest("zrn_errands_") {}
  static bool MessageOpen() { return MsgWndHolder.client && IsWindow(MsgWndHolder.client); }
  // Clicks the message window on until it closes.
  void ClickThrough() {
    for (int i = 0; i < 10 && MessageOpen(); ++i) ClickIn(MsgWndHolder.client, 200, 120);
    RunTurns(30);
  }

  // A club of twelve with three club managers, practice planned every day,
  // on May 10 of its first year; three students on the recruiting list;
  // saved into slot 1 and loaded back, and the season's morning reached.
  void ReachTheMorning() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3, 12, 3);
    g.system.screen_flags[24] = 1;  // explained before
    g.system.screen_flags[27] = 1;
    Rec_SetU8(g.system, 3, 0x80);  // the match-request counter far below its mark
    seasonclub::PlanPracticeDays(g, 39, 120);
    g.school.manager_count = 3;
    seasonclub::FillTwelveFirstYears(g);
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      Rec_SetU16(p, 93, 200);
      Rec_SetU16(p, 95, 200);
    }
    for (int i = 0; i < 3; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Rec_SetU8(m, 0, static_cast<U8>(i | 0x20));
      const std::string sj = cp932::FromUtf8(i == 0 ? "春野" : (i == 1 ? "夏目" : "秋山"));
      std::memcpy(m.family_name, sj.data(), sj.size());
      Rec_SetU8(m, 42, 12);
      Rec_SetU8(m, 45, 30);  // every roll of Rand_Range(0, 30) succeeds
      Rec_SetU8(m, 51, 255);
      Rec_SetU8(m, 52, 255);
    }
    for (int i = 0; i < 3; ++i) {
      PlayerRecord& p = g.kounai[static_cast<std::size_t>(36 + i)];
      Rec_SetU8(p, 0, static_cast<U8>(37 + i));
      const std::string sj = cp932::FromUtf8(i == 0 ? "間宮" : "野口");
      std::memcpy(p.family_name, sj.data(), sj.size());
      Rec_SetU8(p, 77, 1);
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    RunTurns(100);
    start_ = DayNumber();
  }
  static int DayNumber() {
    const DateWord d = Game_State().system.date;
    return static_cast<int>(DateWord_Month(d)) * 31 + static_cast<int>(DateWord_Day(d));
  }

  // The next-day command and the evening, its notices kept and clicked
  // away, the daily report closed, on to the next morning's wait.
  void NextDay() {
    const DateWord from = Game_State().system.date & 0x1FFFF;
    const int day = days_;
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    int code = 0;
    int clicks = 0;
    for (int turn = 0; turn < 20000 && clicks < 40; ++turn) {
      if (Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client)) {
        SendMessageA(Holder(HOLDER_GAKREPORT).client, WM_COMMAND, GAKREPORT_CMD_OK, 0);
      }
      if (MessageOpen()) {
        MsgWndState st{};
        if (MsgWnd_Inspect(MsgWndHolder.client, &st) == 0 && st.text) {
          const std::string text = cp932::ToUtf8(st.text);
          if (notices_.empty() || notices_.back().text != text || notices_.back().day != day) {
            notices_.push_back({day, text});
          }
        }
        if (st.choice_count > 0) {
          // An offer of the morning: its last choice declines (the
          // director's balloon holds the choices from (150, 155), 12
          // pixels apart).
          RECT r{};
          GetWindowRect(MsgWndHolder.client, &r);
          ClickAt(POINT{r.left + 150, r.top + 155 + 12 * (st.choice_count - 1)});
        } else {
          ClickIn(MsgWndHolder.client, 200, 120);
        }
        ++clicks;
        continue;
      }
      if (SceneState == SCENE_WAIT && MenuMode == 0 && (Game_State().system.date & 0x1FFFF) != from) break;
      ASSERT_FALSE(App_RunTurn(&code));
    }
    ASSERT_NE(Game_State().system.date & 0x1FFFF, from)
        << "the day did not end: scene " << SceneState << ", last notice "
        << (notices_.empty() ? std::string() : notices_.back().text);
    RunTurns(50);
    ++days_;
  }
  // The evening of the day `day` (0 the day of the order) told `text`.
  bool Told(int day, const std::string& text) const {
    for (const Notice& n : notices_) {
      if (n.day == day && n.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int TimesTold(const std::string& text) const {
    int n = 0;
    for (const Notice& x : notices_) n += x.text.find(text) != std::string::npos;
    return n;
  }

  // --- The screens by clicks.
  static JinzaiState* J() { return Jinzai_StateOf(Holder(HOLDER_JINZAI).client); }
  static ChousaState* C() { return Chousa_StateOf(Holder(HOLDER_CHOUSA).client); }
  void OpenJinzai() {
    Menu_Command(MainFrame.frame, CMD_JINZAI, 0);
    RunTurns(50);
    ASSERT_NE(J(), nullptr);
  }
  // Talent search (0) or recruit (1) by manager row, and the student row.
  void GiveErrand(int command, int manager, int student = -1) {
    OpenJinzai();
    const POINT at = command == 0 ? JINZAI_SEARCH_AT : JINZAI_RECRUIT_AT;
    ClickIn(Holder(HOLDER_JINZAI).client, at.x + 90, at.y + 90);
    ASSERT_NE(J()->managerGrid, nullptr);
    ClickRow(J()->managerGrid, manager);
    ClickThrough();  // her remark, if she has one
    if (command == 1) {
      ASSERT_NE(J()->studentGrid, nullptr);
      ClickRow(J()->studentGrid, student);
    }
    ASSERT_TRUE(IsWindowVisible(J()->ok));
    POINT ok{10, 10};
    ClientToScreen(J()->ok, &ok);
    ClickAt(ok);
    ClickThrough();  // her acceptance
    EXPECT_EQ(Holder(HOLDER_JINZAI).client, nullptr);
  }
  // Scouting by manager row and school row.
  void SendScouting(int manager, int school_row) {
    Menu_Command(MainFrame.frame, CMD_CHOUSA, 0);
    RunTurns(50);
    ASSERT_NE(C(), nullptr);
    ClickRow(C()->managerGrid, manager);
    ClickThrough();  // which school?
    ASSERT_NE(C()->schoolGrid, nullptr);
    ClickRow(C()->schoolGrid, school_row);
    ASSERT_TRUE(IsWindowVisible(C()->ok));
    POINT ok{10, 10};
    ClientToScreen(C()->ok, &ok);
    ClickAt(ok);
    ClickThrough();  // her confirmation
    EXPECT_EQ(Holder(HOLDER_CHOUSA).client, nullptr);
  }

  int start_ = 0;
  int days_ = 0;  // evenings run since the start
  std::vector<Notice> notices_;
};

TEST_F(ErrandsRoadTest, ASearchReportsOnTheSixthEveningAndRecruitingTheSameEvening) {
  ReachTheMorning();
  GameState& g = Game_State();
  GiveErrand(0, 0);
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_SEARCH);
  EXPECT_EQ(g.system.command_used, 1);
  for (int day = 0; day < 5; ++day) {
    NextDay();
    EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_SEARCH) << "evening " << day;
  }
  NextDay();  // the sixth evening
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_NONE);
  EXPECT_EQ(Rec_U8(g.managers[0], 56) & 1, 0);
  // The find is on the list: the first free place of slots 36..55.
  EXPECT_EQ(Rec_U8(g.kounai[39], 77), 1);
  EXPECT_EQ(Rec_U8(g.kounai[39], 0), 40);

  // Recruiting the first student of the list joins him that evening.
  const std::string name(g.kounai[36].family_name, g.kounai[36].family_name + 4);
  const int players = School_PlayerCount(g.school);
  GiveErrand(1, 1, 0);
  EXPECT_EQ(Rec_U8(g.managers[1], 54), 37);
  NextDay();
  EXPECT_TRUE(Told(days_ - 1, "勧誘できました！"));
  EXPECT_EQ(School_PlayerCount(g.school), players + 1);
  EXPECT_EQ(std::string(g.team[static_cast<std::size_t>(players)].family_name,
                        g.team[static_cast<std::size_t>(players)].family_name + 4),
            name);
  EXPECT_EQ(Manager_Task(g.managers[1]), MANAGER_TASK_NONE);

  // A student who cannot be recruited any more: the failure is told.
  GiveErrand(1, 2, 0);
  Rec_SetU8(g.kounai[static_cast<std::size_t>(Rec_U8(g.managers[2], 54) - 1)], 78, 1);
  NextDay();
  EXPECT_TRUE(Told(days_ - 1, "勧誘出来ませんでした。"));
  EXPECT_EQ(School_PlayerCount(g.school), players + 1);
}

TEST_F(ErrandsRoadTest, AnEmptyRecruitingListIgnoresTheRecruitButton) {
  for (int i = 0; i < 3; ++i) Rec_SetU8(Game_State().kounai[static_cast<std::size_t>(36 + i)], 78, 1);
  ReachTheMorning();
  OpenJinzai();
  EXPECT_EQ(J()->listed, 0);
  ClickIn(Holder(HOLDER_JINZAI).client, JINZAI_RECRUIT_AT.x + 90, JINZAI_RECRUIT_AT.y + 90);
  EXPECT_EQ(J()->command, JINZAI_NONE);
  EXPECT_EQ(J()->managerGrid, nullptr);
  // The button shows its first frame: the page there is the frame's picture.
  Picture off;
  ASSERT_EQ(Pict_Load(off, "jinzai\\JIN_IC1.v12", nullptr), 0);
  const ImageView& shown = J()->view;
  const std::size_t bytes = static_cast<std::size_t>(shown.stride) * static_cast<std::size_t>(shown.y + shown.height);
  int differing[2] = {0, 0};
  for (int frame = 0; frame < 2; ++frame) {
    std::vector<std::uint8_t> copy(shown.pixels, shown.pixels + bytes);
    ImageView v = shown;
    v.pixels = copy.data();
    Pict_DrawClipped(off, &v, &v, JINZAI_RECRUIT_AT.x, JINZAI_RECRUIT_AT.y, static_cast<std::uint16_t>(frame));
    differing[frame] = std::memcmp(copy.data(), shown.pixels, bytes) != 0;
  }
  EXPECT_EQ(differing[0], 0);
  EXPECT_EQ(differing[1], 1);
  Pict_Free(off);
}

TEST_F(ErrandsRoadTest, AScoutingReportIsDoneAfterEightEveningsAndExpiresThirtyDaysLater) {
  ReachTheMorning();
  GameState& g = Game_State();
  SendScouting(0, 0);  // school 0 of the prefecture
  ASSERT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_SCOUTING);
  EXPECT_EQ(Rec_U8(g.managers[0], 52), 0);
  for (int day = 0; day < 7; ++day) NextDay();
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_SCOUTING);
  EXPECT_EQ(TimesTold(kScoutingDone), 0);
  NextDay();  // the eighth evening
  EXPECT_TRUE(Told(7, kScoutingDone));
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_NONE);
  EXPECT_EQ(Rec_U8(g.managers[0], 53), 8);
  EXPECT_EQ(Chousa_ReportDays(g.system, 0), CHOUSA_REPORT_DAYS);
  for (int day = 0; day < CHOUSA_REPORT_DAYS - 1; ++day) NextDay();
  EXPECT_EQ(Rec_U8(g.managers[0], 52), 0);  // still readable
  NextDay();
  EXPECT_EQ(Rec_U8(g.managers[0], 51), 255);
  EXPECT_EQ(Rec_U8(g.managers[0], 52), 255);
  EXPECT_EQ(Rec_U8(g.managers[0], 53), 0);
  EXPECT_EQ(TimesTold(kScoutingDone), 1);
}

// Manager 0 scouts school 0; manager 1 scouts school 1. Manager 0 goes on a
// talent search (her scouting lost), then is sent scouting school 1, taking
// over manager 1's days; she finishes when manager 1 would have.
TEST_F(ErrandsRoadTest, AScoutOnASearchThenSentToAnotherScoutsSchool) {
  ReachTheMorning();
  GameState& g = Game_State();
  SendScouting(0, 0);
  NextDay();
  SendScouting(1, 1);
  NextDay();
  NextDay();
  EXPECT_EQ(Rec_U8(g.managers[1], 53), 2);
  GiveErrand(0, 0);  // manager 0 off her scouting, after her remark
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_SEARCH);
  EXPECT_EQ(Rec_U8(g.managers[0], 52), 255);
  NextDay();
  NextDay();
  EXPECT_EQ(Rec_U8(g.managers[1], 53), 4);
  SendScouting(0, 1);  // she switches from her search to manager 1's school
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_SCOUTING);
  EXPECT_EQ(Rec_U8(g.managers[0], 53), 4);
  EXPECT_EQ(Rec_U8(g.managers[0], 55) >> 5, 0);
  EXPECT_EQ(Rec_U8(g.managers[0], 56) & 1, 0);
  EXPECT_EQ(Manager_Task(g.managers[1]), MANAGER_TASK_NONE);
  EXPECT_EQ(Rec_U8(g.managers[1], 52), 255);
  const int dispatched = days_;
  for (int day = 0; day < 3; ++day) NextDay();
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_SCOUTING);
  NextDay();  // days 5, 6, 7, 8
  EXPECT_TRUE(Told(dispatched + 3, kScoutingDone));
  EXPECT_EQ(Manager_Task(g.managers[0]), MANAGER_TASK_NONE);
  EXPECT_EQ(Rec_U8(g.managers[0], 53), 8);
  EXPECT_EQ(Rec_U8(g.managers[0], 52), 1);
  EXPECT_EQ(TimesTold(kScoutingDone), 1);  // the search never reported
  EXPECT_EQ(TimesTold("勧誘"), 0);
}

}  // namespace
