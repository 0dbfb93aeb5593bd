// The screens' navigator help: the table's texts and sizes, and one
// explanation shown in the real navigator (through the program's season
// services) and closed by its button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/season_services_impl.h"
#include "app/shell/screen_holders.h"
#include "platform/cp932.h"
#include "season/events/notice_table.h"
#include "tests/app/message_test_util.h"

namespace {

class NoticeTableTest : public msg_test::MessageTest {
 protected:
  void SetUp() override {
    msg_test::MessageTest::SetUp();
    WindowHolderBlock[1].frame = parent_;
    App_InstallSeasonServices();
  }
  void TearDown() override {
    Season_InstallServices(nullptr);
    WindowHolderBlock[1] = WindowHolder{};
    msg_test::MessageTest::TearDown();
  }
};

TEST_F(NoticeTableTest, EachCodeShowsItsTextAtItsSize) {
  struct Case {
    int code;
    const char* text;  // the start of the text, UTF-8
    int kind;
  };
  const Case cases[] = {
      {3, "進行中断をクリックするとＡｕｔｏＭｏｄｅを中断します。", MSGWND_NAVI_SMALL},
      {20, "現在と同じ投法には転向できません。", MSGWND_NAVI_SMALL},
      {22, "現在と同じ打法には転向できません。", MSGWND_NAVI_SMALL},
      {25, "勧誘リストに誰もいないため、勧誘コマンドは使用できません。", MSGWND_NAVI_SMALL},
      {38, "イベントの有無を選択してください。\nBackをクリックすると、タイトルメニューに戻ります。", MSGWND_NAVI_SMALL},
      {39, "監督として率いる学校を選びます。\nまず、地図の上で", MSGWND_NAVI_LARGE},
      {42, "選択した学校でよいならNextボタンをクリックしてください。", MSGWND_NAVI_SMALL},
      {43, "三つのパーツを組み合わせて、校章を作ってください。", MSGWND_NAVI_MEDIUM},
      {49, "お互いのデータの転送中です\nしばらくお待ちください\n", MSGWND_NAVI_SMALL},
      {1, "スケジュール画面では", MSGWND_NAVI_LARGE},
      {4, "練習メニュー画面では", MSGWND_NAVI_LARGE},
      {10, "機材購入画面では", MSGWND_NAVI_MEDIUM},
      {55, "守備位置を入れ替える", MSGWND_NAVI_MEDIUM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    HWND window = nullptr;
    ASSERT_EQ(Evt_ShowNotice(owner_, &window, c.code), 0);
    ASSERT_NE(window, nullptr);
    MsgWndState s{};
    ASSERT_EQ(MsgWnd_Inspect(window, &s), 0);
    EXPECT_EQ(cp932::ToUtf8(s.text).rfind(c.text, 0), 0u) << cp932::ToUtf8(s.text);
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.buttons, MSGWND_BUTTON_CLOSE);
    SendMessageA(window, WM_COMMAND, MSGWND_CMD_CLOSE_QUIET, 0);
    platform::Headless_RunUntilIdle();
    EXPECT_FALSE(IsWindow(window));
  }
}

// The texts the game gives word for word: the command screens'
// explanations (colour marks included) and the short notices.
TEST_F(NoticeTableTest, TheFixedTextsAreWordForWord) {
  struct Case {
    int code;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {3, "進行中断をクリックするとＡｕｔｏＭｏｄｅを中断します。"},
      {6, "選手一覧から選手をポジションへ$4ドラッグ＆ドロップ$*してください。またポジションから別のポジションへも$4ドラッグ＆ドロップ$*できます。\nＡｕｔｏをクリックすることで、自動的にレギュラーを決定します。\n上のタグで、マネージャー設定を切り替えることが可能です。"},
      {8, "選手を他の守備位置にコンバートします。\n選手をコンバートしたいポジションへ$4ドラッグ＆ドロップ$*してください。"},
      {13, "野球部のキャプテンを決定します。\nキャプテンを設定することで、やる気が変化します。\n選手一覧からキャプテンに相応しい選手をクリックしください。"},
      {14, "選手やマネージャーとミーティングしたり、全体ミーティングをします。\n「選手」「マネージャー」「講習」の３つが使用できます。"},
      {18, "野球部の教訓を設定します。\n画面中央の教訓一覧から、希望するものを選択してください。\n教訓ごとに選手に与える影響が違います。"},
      {19, "選手に投法打法の転向をすすめます。\nまたは転向を中止します。\n実行すると能力値が下がり、中止した場合、下がった能力値は元に戻りません。\n転向が成功したとき、それぞれの投法打法ごとに決められた能力値がアップします。"},
      {20, "現在と同じ投法には転向できません。"},
      {22, "現在と同じ打法には転向できません。"},
      {24, "校内で部員になってくれそうな選手を、マネージャーが探し、勧誘します。\n探索コマンドで見つかった生徒は、勧誘リストに登録され、勧誘コマンドで勧誘に行きます。"},
      {25, "勧誘リストに誰もいないため、勧誘コマンドは使用できません。"},
      {27, "マネージャーを派遣して他校の情報を集めに行かせます。\n集めた情報は「情報」→「他校情報」で参照できます。\n調査レベルによっては、見られない項目が発生します。"},
      {28, "来校したＯＢに練習を手伝ってもらったりします。\n使用できるコマンドは「練習補助」「スキル判断」「講習」の３つが使用できます。"},
      {32, "選手の疲労度や肩や肘に爆弾を抱えていないか調べます。\n発見されたケガをした選手や爆弾を抱えた選手は、入院させることで完治までの期間を短くすることができます。入院する選手は完治するまで休部することになります。\n休部する期間は、ケガや爆弾の重さによります。"},
      {33, "校内を散策して、生徒や教師と話をします。\n野球部の評判を聞いたり、時には生徒を勧誘したりできます。\n行きたい場所を選択してください。"},
      {34, "話をしたい人物、または話を聞きたい人物を選択してください。"},
      {35, "やる気が下がり、サボるようになった選手の家に行って、もう一度、やる気を取り戻させます。\nどの選手の所へ行きますか？"},
      {38, "イベントの有無を選択してください。\nBackをクリックすると、タイトルメニューに戻ります。"},
      {42, "選択した学校でよいならNextボタンをクリックしてください。"},
      {49, "お互いのデータの転送中です\nしばらくお待ちください\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const NoticeEntry* e = Evt_NoticeEntry(c.code);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(cp932::ToUtf8(e->text), c.text);
  }
}

TEST_F(NoticeTableTest, EveryEntryHasAShortEnoughTextAndANavigatorSize) {
  for (int code = 1; code <= NOTICE_COUNT; ++code) {
    SCOPED_TRACE(code);
    const NoticeEntry* e = Evt_NoticeEntry(code);
    ASSERT_NE(e, nullptr);
    EXPECT_GE(e->size, 1);
    EXPECT_LE(e->size, 3);
    const std::size_t bytes = std::strlen(e->text);
    EXPECT_GT(bytes, 0u);
    EXPECT_LT(bytes, 1024u);  // the navigator's text buffer
  }
}

// The school choice's explanation walks through the whole screen (map,
// list, the new-school button, Next) in five sentences; the emblem's in
// three.
TEST_F(NoticeTableTest, TheSchoolAndEmblemExplanationsCoverTheirScreens) {
  auto sentences = [](const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("。"); at != std::string::npos; at = text.find("。", at + 1)) ++n;
    return n;
  };
  const std::string school = cp932::ToUtf8(Evt_NoticeEntry(39)->text);
  EXPECT_EQ(sentences(school), 5);
  EXPECT_NE(school.find("都道府県"), std::string::npos);
  EXPECT_NE(school.find("「新設高校作成」"), std::string::npos);
  EXPECT_NE(school.find("【次へ】"), std::string::npos);
  const std::string emblem = cp932::ToUtf8(Evt_NoticeEntry(43)->text);
  EXPECT_EQ(sentences(emblem), 3);
  EXPECT_NE(emblem.find("旗の色"), std::string::npos);
  EXPECT_NE(emblem.find("【次へ】"), std::string::npos);
}

// The explanations name the buttons as the buttons read (戻る, 次へ,
// おまかせ), never by English words the screen does not show; 38 and 42
// are the game's own sentences and stand as they are written.
TEST_F(NoticeTableTest, TheExplanationsNameTheButtonsAsTheyRead) {
  for (int code = 1; code <= NOTICE_COUNT; ++code) {
    if (code == 38 || code == 42) continue;
    SCOPED_TRACE(code);
    const std::string text = cp932::ToUtf8(Evt_NoticeEntry(code)->text);
    for (const char* word : {"Back", "Next", "Auto"}) EXPECT_EQ(text.find(word), std::string::npos) << word;
  }
}

TEST_F(NoticeTableTest, AnUnknownCodeShowsNothing) {
  for (int code : {0, -1, NOTICE_COUNT + 1}) {
    HWND window = reinterpret_cast<HWND>(0x1);
    EXPECT_EQ(Evt_ShowNotice(owner_, &window, code), -1);
    EXPECT_EQ(window, nullptr);
  }
  EXPECT_EQ(NaviWndHolder.client, nullptr);
}

// The screen that asked learns that its explanation closed: command 120
// when the Close button is pressed.
TEST_F(NoticeTableTest, TheCloseButtonTellsTheScreen) {
  HWND window = nullptr;
  ASSERT_EQ(Evt_ShowNotice(owner_, &window, 3), 0);
  ClickIn(window, 100, 40);  // the line stays until the button is pressed
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(OwnerCommands(owner_).empty());
  ClickIn(window, 320, 96);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(OwnerCommands(owner_), std::vector<WPARAM>{MAKEWPARAM(120, 132)});
}

}  // namespace
