// The end of a career in the running program: from the tenth season's term
// end on the real sequencer, the notice answered (reply 400) opens the
// ending; Next ten times reaches the rating page, HTML writes the report
// under the virtual clock's name, Close returns to the top menu.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/ending/ending.h"
#include "tests/app/running_program.h"
#include "tests/screens/ending_fixture.h"

namespace {

class EndingRoadTest : public RunningProgramTest {
 protected:
  EndingRoadTest() : RunningProgramTest("zrn_ending_") {}

  // The tenth season's last day: a club of nine with its ten-year record
  // and alumni; saved into slot 1 and loaded back.
  void LoadTermEnd() {
    GameState& g = Game_State();
    g.system.prefecture = 12;
    g.system.school = 34;
    System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
    g.school.prefecture = 12;
    g.school.school = 34;
    g.school.first_years = 3;
    g.school.second_years = 3;
    g.school.third_years = 3;
    endingtest::FillRecords(g, true);
    endingtest::FillAlumni(g);
    for (int i = 0; i < 9; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      endingtest::Name(p.family_name, sizeof p.family_name, "青木");
      Player_SetYear(p, static_cast<unsigned>(i / 3));
      Player_SetPosition(p, static_cast<unsigned>(i % 9));
    }
    DateWord d = 0;
    DateWord_SetYear(d, 9);
    DateWord_SetMonth(d, 2);
    DateWord_SetDay(d, 27);
    g.system.date = d;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }
  static HWND Client() { return Holder(HOLDER_ENDING).client; }
  void Press(int id) {
    HWND button = GetDlgItem(Client(), id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(IsWindowVisible(button)) << id;
    RECT r{};
    GetWindowRect(button, &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
};

TEST_F(EndingRoadTest, FromTheTermEndThroughTheEndingToTheTopMenu) {
  LoadTermEnd();
  SceneState = SCENE_TERM_END;
  // The term-end notice: clicked through to its end, it answers 400.
  ASSERT_TRUE(RunUntil([] { return MsgWndHolder.client && IsWindow(MsgWndHolder.client); }));
  for (int i = 0; i < 40 && SceneState != SCENE_ENDING; ++i) {
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) ClickIn(MsgWndHolder.client, 200, 120);
    RunTurns(20);
  }
  ASSERT_EQ(SceneState, SCENE_ENDING);
  ASSERT_TRUE(RunUntil([] { return Client() && IsWindow(Client()); }));
  EXPECT_EQ(DateWord_Year(Game_State().system.date), 10u);
  EndingState* s = Ending_StateOf(Client());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->page, 0);
  // The idle turns repaint it: the panorama moves.
  const int offset = s->strip_offset;
  platform::Headless_AdvanceClock(100);
  RunTurns(20);
  EXPECT_LT(s->strip_offset, offset);
  for (int page = 1; page <= 10; ++page) {
    Press(ENDING_CMD_NEXT);
    ASSERT_EQ(s->page, page);
  }
  EXPECT_TRUE(s->rating_page);
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 7;
  t.wDay = 9;
  t.wHour = 14;
  t.wMinute = 5;
  platform::Headless_SetLocalTimeBase(t);
  Press(ENDING_CMD_HTML);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string name = "ending-" + std::to_string(now.wMonth) + "-" + std::to_string(now.wDay) + "--" +
                           std::to_string(now.wHour) + "-" + std::to_string(now.wMinute) + ".html";
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder_.root) / "html" / name)) << name;
  Press(ENDING_CMD_CLOSE);
  EXPECT_EQ(Client(), nullptr);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_TOPMENU).frame && IsWindow(Holder(HOLDER_TOPMENU).frame); }));
}

}  // namespace
