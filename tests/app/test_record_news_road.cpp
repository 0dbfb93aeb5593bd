// The record books and the school newspaper in the running program on the
// forged game folder: a saved club in July after a summer national defeat;
// the menu opens the three record books at once, the national book's
// switch and scroll bar work by clicks, and the newspaper shows the defeat's
// article.
#include <gtest/gtest.h>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/info/newspaper.h"
#include "screens/info/record_info.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

class RecordNewsRoadTest : public RunningProgramTest {
 protected:
  RecordNewsRoadTest() : RunningProgramTest("zrn_record_news_") {}
  // A club on July 20 of its first year that lost at the summer national
  // tournament, saved into slot 1 and loaded back.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 6, 19, 3);
    g.schedule.first_day_offset = 0;
    g.schedule.codes[110] = 1;
    g.schedule.codes[111] = 1;
    g.school.first_years = 12;
    Rec_SetU8(g.school, 954, 2);  // lost at the summer national tournament
    for (int i = 0; i < 12; ++i) seasonclub::ClubPlayer(g, i, "青木");
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }
  static int FramesWithId(int id) {
    int n = 0;
    for (HWND w = GetWindow(Scene_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      n += GetDlgCtrlID(w) == id;
    }
    return n;
  }
};

TEST_F(RecordNewsRoadTest, TheBooksAndTheNewspaperFromTheMenu) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  ASSERT_NO_FATAL_FAILURE(EnterSeason());
  RunTurns(100);

  // The three books at once, each once; the menu brings an open one back.
  Menu_Command(MainFrame.frame, CMD_RECORD1, 0);
  Menu_Command(MainFrame.frame, CMD_RECORD2, 0);
  Menu_Command(MainFrame.frame, CMD_RECORD3, 0);
  Menu_Command(MainFrame.frame, CMD_RECORD1, 0);
  RunTurns(50);
  const char* captions[3] = {"［ 甲子園記録 ］", "［ 校内記録 ］", "［ ｲﾝﾀｰﾈｯﾄ記録 ］"};
  for (int kind = 0; kind < 3; ++kind) {
    const RecordInfoKindSpec& k = RecordInfo_Kind(kind);
    EXPECT_EQ(FramesWithId(k.frame_id), 1) << kind;
    HWND frame = GetDlgItem(Scene_BaseWindow(), k.frame_id);
    ASSERT_NE(frame, nullptr);
    char caption[64] = {};
    GetWindowTextA(frame, caption, sizeof caption);
    EXPECT_EQ(cp932::ToUtf8(caption), captions[kind]);
    RecordInfoState* s = RecordInfo_StateOf(GetDlgItem(frame, k.content_id));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->loaded, RECORD_PICTURES);
  }

  // The national book: the switch to the spring book, then the scroll
  // bar's down arrow, by clicks.
  HWND client = Holder(HOLDER_RECORD1).client;
  ASSERT_NE(client, nullptr);
  RecordInfoState* s = RecordInfo_StateOf(client);
  ASSERT_NE(s, nullptr);
  SetWindowPos(Holder(HOLDER_RECORD1).frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RunTurns(20);
  ClickIn(GetDlgItem(client, RECORD_CMD_SPRING), 50, 14);
  EXPECT_EQ(s->toggle, 0);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(client, RECORD_CMD_SUMMER)));
  ClickIn(s->scroll_bar, 8, 365 - 8);
  EXPECT_EQ(s->scroll, RECORD_SCROLL_LINE);
  EXPECT_EQ(s->toggle, 0);
  ClickIn(GetDlgItem(client, RECORD_CMD_SUMMER), 50, 14);
  EXPECT_EQ(s->toggle, 1);
  EXPECT_EQ(s->scroll, RECORD_SCROLL_LINE);
  // Return closes it.
  ClickIn(GetDlgItem(client, CMD_RETURN), 30, 12);
  EXPECT_EQ(FramesWithId(RecordInfo_Kind(0).frame_id), 0);

  // The newspaper in July after the summer defeat: article 50.
  Menu_Command(MainFrame.frame, CMD_NEWSPAPER, 0);
  RunTurns(50);
  NewspaperState* news = Newspaper_StateOf(Holder(HOLDER_NEWSPAPER).client);
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->page.kind, NEWS_KIND_ARTICLE);
  EXPECT_EQ(news->page.article, 50);
  EXPECT_EQ(FramesWithId(NEWSPAPER_FRAME_ID), 1);
}

}  // namespace
