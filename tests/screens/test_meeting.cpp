// The individual meeting on the main frame, drawn with the forged art and
// worked with the pointer: the mode menu, the player card and its pages,
// the manager card, a player meeting from its question to the frame's
// closing, a manager's lesson, the lecture without a choice, Cancel back
// and out; and a sheet of twenty seeded meeting scenes to read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "platform/png.h"
#include "screens/commands/meeting.h"
#include "screens/commands/skills.h"
#include "season/events/practice_report.h"
#include "tests/screens/making_desktop.h"
#include "tests/screens/list_art.h"

namespace {

// SetUp turns these UTF-8 names into cp932 before copying them; each is two characters, so four
// bytes in the record.
const char* const kNames[12] = {"青木", "井上", "上田", "江藤", "大野", "加藤",
                                "木村", "工藤", "小林", "佐藤", "清水", "鈴木"};
const char* const kManagers[3] = {"森", "山本", "吉田"};

// SetUp fills the global game state and each test then opens the meeting with Open() and works it
// by pointer or command. The state, the holders and the picture sets are globals that outlive a
// test, so whatever a test changes there must be set again in SetUp or cleared in TearDown.
class MeetingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    // The window classes are registered before any test opens the meeting. This call is checked
    // for a value other than 0, while the ones below report success with 0.
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Meeting_Register(), 0);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    g.system.screen_flags[14] = 1;  // explained before
    // The three years add up to the twelve records filled below: players 0 to 5 are in year 0, 6
    // to 9 in year 1, and 10 and 11 in year 2. The counts here and the year given to each player
    // have to change together.
    g.school.first_years = 6;
    g.school.second_years = 4;
    g.school.third_years = 2;
    g.school.manager_count = 3;
    Rec_SetU8(g.school, 50, 250);  // enough match experience: no such report
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      Player_SetYear(p, static_cast<unsigned>(i < 6 ? 0 : (i < 10 ? 1 : 2)));
      Player_SetPosition(p, static_cast<unsigned>(i % 9));
      Player_SetBattingForm(p, static_cast<unsigned>(2 * (i % 3)));
      Player_SetPitchingForm(p, static_cast<unsigned>(2 * (i % 4)));
      // Strength 110 of 120, motivation and nerve 100 and experience 500 open none of the topic
      // gates, so these players draw their topics from the ordinary group, 23 and up.
      Rec_SetU16(p, 93, 120);
      Rec_SetU16(p, 95, 110);
      Rec_SetU8(p, 103, 255);
      Rec_SetU8(p, 105, 255);
      Rec_SetU8(p, 107, 255);
      Rec_SetU8(p, 109, 100);
      Rec_SetU8(p, 111, 100);
      Rec_SetU8(p, 113, 100);
      Rec_SetU16(p, 115, 500);
      // Temperaments 0 to 2 read a fixed column of the answer table; 3 would make the judgement
      // draw one at random.
      Rec_SetU8(p, 121, static_cast<U8>(i % 3));
    }
    Player_SetAbsent(g.team[5], 1);  // not listed
    for (int i = 0; i < 3; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      // The low bits hold the index and 0x20 is added for managers 0 and 2, which gives 0x20, 0x01
      // and 0x22.
      Rec_SetU8(m, 0, static_cast<U8>(i | (i != 1 ? 0x20 : 0)));
      const std::string sj = cp932::FromUtf8(kManagers[i]);
      std::memcpy(m.family_name, sj.data(), sj.size());
      Manager_SetYear(m, static_cast<unsigned>(i));
      // The abilities fall from manager to manager: 15, 12, 9. The lesson test relies on manager 0
      // having the highest.
      for (int k = 0; k < 8; ++k) m.abilities[k] = static_cast<U8>(15 - 3 * i);
    }
    SceneState = SCENE_WAIT;
    // The report is global and a lesson writes into its first pair, so it starts empty for every
    // test.
    Practice_Report() = PracticeReport{};
  }
  void TearDown() override {
    // A test that stops half way can leave a message window open, while a finished scene has
    // already closed its own; hence the check before destroying it.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    Holder(HOLDER_MEETING) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
  }

  // Running the queue until it is idle lets the new window settle before the test looks at its
  // state or its picture.
  static int Open() {
    const int r = Meeting_Create(&Holder(HOLDER_MEETING), MakingTest_BaseWindow());
    platform::Headless_RunUntilIdle();
    return r;
  }
  // The handle is read from the holder at each call and is null once the meeting has closed. The
  // tests use that as the sign of the end, and State() and Command() may be used only before it.
  static HWND Client() { return Holder(HOLDER_MEETING).client; }
  static MeetingState& State() { return *Meeting_StateOf(Client()); }
  // Gives the screen point in the middle of a row's height, 60 pixels in from the left edge of the
  // list area. Row 3 lies three and a half row heights below the top.
  static POINT Row(HWND list, int row) {
    PvlistState st;
    Pvlist_GetState(list, &st);
    POINT p{st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(list, &p);
    return p;
  }
  static void Point(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  // The pointer is moved and the queue emptied before the press, so the window has handled the
  // hover by the time the click comes.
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
  // Sends the command straight to the meeting's client window, without going through the button
  // that would raise it.
  static void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }
  // Clicks the message window on until it shows a choice or closes.
  static void ClickToTheChoice() {
    // The limit of four clicks ends the loop even if no choice ever appears; the longest topic
    // script has three entries.
    for (int i = 0; i < 4; ++i) {
      MsgWndState st{};
      if (!MsgWndHolder.client || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || st.choice_count > 0) return;
      ClickIn(MsgWndHolder.client, 200, 120);
    }
  }
  // Clicks past every line of the open scene.
  static void ClickThrough() {
    // The window is checked before each click because the last click closes it. Ten clicks are the
    // upper limit, so a scene that stays open makes the caller's check fail and does not hang the
    // test.
    for (int i = 0; i < 10 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++i) {
      ClickIn(MsgWndHolder.client, 200, 120);
    }
  }
  // The seed from which the player's topic draw gives a topic of `choices`.
  static std::uint32_t SeedForChoices(int player, int choices, int* topic) {
    // Each seed is tried on the unchanged record with a default day. The search leaves the
    // generator past its draw, so the caller has to seed again with the returned value before the
    // screen makes the same draw.
    for (std::uint32_t seed = 0; seed < 1000; ++seed) {
      Rand_Seed(seed);
      const int t = Meeting_ChoosePlayerTopic(Game_State().team[static_cast<std::size_t>(player)], MeetingDay{});
      if (kMeetingTopics[t].choices == choices) {
        *topic = t;
        return seed;
      }
    }
    // With no seed found the test is marked as failed and *topic keeps the caller's value.
    ADD_FAILURE();
    return 0;
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  ListArt art_;
};

TEST_F(MeetingScreen, TheModeMenuThePlayerCardAndItsPages) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(State().mode, MEETING_MODE_MENU);
  EXPECT_FALSE(IsWindowVisible(State().ok));
  POINT over{420, 100};  // over the manager button
  ClientToScreen(Client(), &over);
  Point(over);
  EXPECT_EQ(State().hoverButton, 1);
  MakingTest_ExpectGolden("meeting_modes");
  ClickIn(Client(), 250, 100);  // the player button
  ASSERT_EQ(State().mode, MEETING_MODE_PLAYER);
  EXPECT_TRUE(IsWindowVisible(State().playerList));
  int rows = 0;
  Pvlist_GetRowCount(State().playerList, &rows);
  EXPECT_EQ(rows, 11);  // twelve players, one absent
  // Row 3 comes before the absent player 5, so the row and the player's index are the same number
  // here.
  Click(Row(State().playerList, 3));
  EXPECT_EQ(State().selected, 3);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  // The click left the pointer on the row; it is moved away so that the picture does not depend on
  // a hover there.
  Point(POINT{700, 400});
  MakingTest_ExpectGolden("meeting_player_tab0");
  // The page tabs are 56 pixels wide from x = 205, so the third one is hit at 205 + 112 + 20 =
  // 337.
  ClickIn(Client(), 205 + 2 * 56 + 20, 204);  // the batting page
  EXPECT_EQ(State().tab[0], 2);
  MakingTest_ExpectGolden("meeting_player_tab2_chips");
  // Cancel: back to the menu (the page back to the first), then out.
  Command(COMMAND_CANCEL);
  EXPECT_EQ(State().mode, MEETING_MODE_MENU);
  EXPECT_EQ(State().tab[0], 0);
  EXPECT_EQ(State().selected, -1);
  EXPECT_FALSE(IsWindowVisible(State().playerList));
  // From the menu Cancel closes the meeting, and since none was held the command stays unused.
  Command(COMMAND_CANCEL);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Game_State().system.command_used, 0);
}

TEST_F(MeetingScreen, APlayerMeetingFromItsQuestionToTheClosing) {
  ASSERT_EQ(Open(), 0);
  ClickIn(Client(), 250, 100);
  Click(Row(State().playerList, 1));
  ASSERT_EQ(State().selected, 1);
  int topic = -1;
  const std::uint32_t seed = SeedForChoices(1, 3, &topic);
  // Seeded last before OK, so that the topic draw is the first one made from this seed.
  Rand_Seed(seed);
  Command(COMMAND_OK);
  EXPECT_EQ(State().topic, topic);
  EXPECT_EQ(State().stage, MEETING_FIRST_SCENE);
  EXPECT_EQ(Game_State().system.command_used, 1);
  ClickToTheChoice();
  MakingTest_ExpectGolden("meeting_question_3choices");
  // Copied while the question is still open, since the click on the choice changes the record at
  // once.
  const PlayerRecord before = Game_State().team[1];
  // The choices stand 12 pixels apart, so the third is hit at y = 155 + 24 = 179.
  ClickIn(MsgWndHolder.client, 150, 155 + 2 * 12);  // the third choice
  ASSERT_NE(Client(), nullptr);
  EXPECT_EQ(State().stage, MEETING_ANSWER_SCENE);
  EXPECT_EQ(State().answer, 3);
  // The answer's effect is in the record at once.
  PlayerRecord expected = before;
  // The copy gets the result the screen reached, so this compares the effect and not the
  // judgement. No seed is needed: a topic from 23 up moves motivation by a fixed 10, unlike topics
  // 5 to 9, which draw the amount.
  Meeting_ApplyAnswer(expected, topic, State().result);
  EXPECT_EQ(Rec_U8(Game_State().team[1], 111), Rec_U8(expected, 111));
  EXPECT_EQ(Rec_U8(Game_State().team[1], 109), Rec_U8(expected, 109));
  ClickThrough();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Client(), nullptr);
}

TEST_F(MeetingScreen, AManagersLessonWritesTheSlotAndPairZero) {
  ASSERT_EQ(Open(), 0);
  ClickIn(Client(), 420, 100);  // the manager button
  ASSERT_EQ(State().mode, MEETING_MODE_MANAGER);
  int rows = 0;
  Pvlist_GetRowCount(State().managerList, &rows);
  EXPECT_EQ(rows, 3);
  Click(Row(State().managerList, 0));
  ASSERT_EQ(State().selected, 0);
  Point(POINT{700, 400});
  MakingTest_ExpectGolden("meeting_manager");
  // A seed on which the first manager (abilities 15) teaches.
  std::uint32_t seed = 0;
  // Every trial teaches a copy of the team and writes to its own report, so the search leaves the
  // game state untouched. It has no upper limit and relies on some seed giving a lesson.
  for (;; ++seed) {
    std::vector<PlayerRecord> copy(Game_State().team.begin(), Game_State().team.begin() + 12);
    PracticeReport report{};
    Rand_Seed(seed);
    int skill = 0, player = -1;
    if (Meeting_TryLesson(Game_State().managers[0], copy.data(), 12, report.today_events, &skill, &player)) break;
  }
  // The same seed, manager and players make the screen repeat the lesson found on the copy.
  Rand_Seed(seed);
  Command(COMMAND_OK);
  const int player = State().lessonPlayer;
  ASSERT_GE(player, 0);
  // No player has a skill after SetUp, so the first one taught goes into slot 0.
  EXPECT_EQ(Skill_Slot(Game_State().team[static_cast<std::size_t>(player)], 0), State().lessonSkill);
  EXPECT_EQ(Practice_Report().today_events[0][0], player);
  EXPECT_EQ(Practice_Report().today_events[0][1], State().lessonSkill);
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
}

TEST_F(MeetingScreen, TheLectureNeedsNoChoiceAndLiftsTheSquad) {
  Rec_SetU16(Game_State().director, 50, 950);
  ASSERT_EQ(Open(), 0);
  ClickIn(Client(), 350, 300);  // the squad button
  ASSERT_EQ(State().mode, MEETING_MODE_SQUAD);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  Command(COMMAND_OK);
  // Motivation starts at 100 and experience at 500, so each must rise by at least 2. The loop
  // includes player 5: being absent does not keep him from the gain.
  for (int i = 0; i < 12; ++i) {
    EXPECT_GE(Rec_U8(Game_State().team[static_cast<std::size_t>(i)], 111), 102) << i;
    EXPECT_GE(Rec_U16(Game_State().team[static_cast<std::size_t>(i)], 115), 502) << i;
  }
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Game_State().system.command_used, 1);
}

// Twenty meeting scenes drawn from fixed seeds, one line each as the
// message window shows it, to read for voice and fit.
TEST_F(MeetingScreen, TwentySeededScenesOnOneSheet) {
  constexpr int kCellW = 400, kCellH = 250, kColumns = 4, kScenes = 20;
  platform::Image sheet;
  sheet.width = kCellW * kColumns;
  sheet.height = kCellH * (kScenes / kColumns);
  // The sheet is 1600 by 1250 pixels and starts white, so the part of a cell that its window does
  // not cover stays white.
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0xFFFFFFFFu);
  static MeetingScript script;
  static MessageCast cast;
  static MessageRequest request;
  char name[9];
  Meeting_FamilyName(Game_State().team[3], name);
  for (int i = 0; i < kScenes; ++i) {
    // Each scene has its own seed, so a change in the number of draws in one scene does not alter
    // the others.
    Rand_Seed(static_cast<std::uint32_t>(1000 + i));
    int line = 0;
    if (i < 12) {  // player meetings: a topic's lines, then an answer's
      const int topic = Rand_Range(0, MEETING_TOPICS - 1);
      if (i % 2 == 0) {
        // Picks the question, which is the last entry, or the player's line before it: with three
        // entries, index 2 or 1.
        line = Meeting_BuildTopicScript(topic, script) - 1 - Rand_Range(0, 1);
      } else {
        int answer = 0;
        MeetingResult result = MEETING_GOOD;
        // Not every answer has lines for both results, so the pair is drawn again until it has
        // some.
        do {
          answer = Rand_Range(1, kMeetingTopics[topic].choices);
          result = Rand_Range(0, 1) ? MEETING_BAD : MEETING_GOOD;
        } while (Meeting_AnswerLines(topic, answer, result) == 0);
        line = Rand_Range(0, Meeting_BuildAnswerScript(topic, answer, result, script) - 1);
      }
    } else if (i < 17) {
      const auto scene = static_cast<MeetingManagerScene>(Rand_Range(0, MEETING_MANAGER_SCENES - 1));
      const int count = Meeting_ManagerLines(scene).count;
      int skill = Rand_Range(1, 53);
      // The trait scene needs a weakness, taken from the table by remainder (a draw of 20 gives
      // entry 2), while the skill scene moves one number on from a weakness. A manager script has
      // one entry, so line stays 0.
      if (scene == MEETING_LESSON_TRAIT) skill = SkillWeaknesses[skill % 6];
      if (scene == MEETING_LESSON_SKILL && Skill_IsWeakness(skill)) ++skill;
      Meeting_BuildManagerScript(scene, Rand_Range(0, count - 1), name, skill, script);
    } else {
      // Scene 19 is fixed to reaction 9, the sleeper, so that his apology, the last entry, is on
      // the sheet. Scene 17 shows the lecture's first line instead.
      MeetingLecture l{Rand_Range(0, 15), i == 19 ? 9 : Rand_Range(0, 9), 3};
      line = Meeting_BuildLectureScript(l, script) - 1;
      if (i == 17) line = 0;
    }
    // The line alone, as its scene shows it.
    ScriptEntry one[2] = {script.entries[line], {}};
    // A line shown without those before it has nothing to carry on from. Backdrops of 0xFF
    // therefore become 14, and a background of 0xFF takes that of the script's first entry.
    if (one[0].left_backdrop == 0xFF) one[0].left_backdrop = 14;
    if (one[0].right_backdrop == 0xFF) one[0].right_backdrop = 14;
    if (one[0].background == 0xFF) one[0].background = script.entries[0].background;
    std::memset(&cast, 0xFF, sizeof cast);
    // Player 3 is also the one whose name went into the manager's lines above, so name and cast
    // agree.
    cast.index[CAST_PLAYER1] = 3;
    cast.index[CAST_MANAGER1] = 1;
    request = MessageRequest{};
    request.kind = MSGWND_CONVERSATION;
    request.x = COMMAND_SCENE_X;
    request.y = COMMAND_SCENE_Y;
    request.width = 400;
    request.width_from_text = 1;
    request.script = one;
    request.cast = &cast;
    HWND shown = nullptr;
    ASSERT_EQ(MsgWnd_Show(&shown, MakingTest_BaseWindow(), &request, 1), 0);
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(MsgWndHolder.frame, &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    // Cells fill from left to right: scene 6 is in column 2 of row 1, at (800, 250).
    const int ox = (i % kColumns) * kCellW, oy = (i / kColumns) * kCellH;
    // The copy stops at the edge of the cell, so a window larger than 400 by 250 is cut off and
    // does not run into the next cell.
    for (int y = 0; y < shot.height && y < kCellH; ++y) {
      for (int x = 0; x < shot.width && x < kCellW; ++x) {
        sheet.pixels[static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(sheet.width) +
                     static_cast<std::size_t>(ox + x)] = shot.At(x, y);
      }
    }
    // The request points at one, which lasts only for this turn of the loop, so the window is
    // destroyed before the turn ends and the holder is cleared for the next scene.
    DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    platform::Headless_RunUntilIdle();
  }
  MakingTest_ExpectImage(sheet, "meeting_scenes");
}

}  // namespace
