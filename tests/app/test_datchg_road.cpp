// The data change and the member creation in the running program on the
// forged world, clicked where a user clicks: from the top menu through the
// data select's slot and its question into each mode, the edits typed
// through the input method, and back at the top menu with the slot saved
// and the running settings kept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/class_registration.h"
#include "app/shell/frame.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "screens/title/changed.h"
#include "screens/title/datchg.h"
#include "screens/title/datchg_rules.h"
#include "screens/title/makesin.h"
#include "screens/title/sinjinsel.h"
#include "screens/title/topmenu.h"
#include "tests/app/running_program.h"
#include "tests/app/title_script.h"

namespace {

// Text as a user types it: letters and digits from the keys, anything else
// through the input method.
void TypeText(const char* utf8) {
  bool ascii = true;
  for (const char* c = utf8; *c; ++c) ascii = ascii && static_cast<unsigned char>(*c) < 0x80;
  if (ascii) {
    platform::Headless_Text(utf8);
  } else {
    platform::Headless_ImeText(utf8);
  }
}

using namespace title_script;

class DatchgRoadTest : public RunningProgramTest {
 protected:
  DatchgRoadTest() : RunningProgramTest("zrn_datchg_road_") {}

  // A club saved into slot 1 while the top menu stands, and the top menu
  // made again so that it offers the slot's modes.
  void SaveClubAndReopenTheTopMenu() {
    GameState& g = Game_State();
    g.system.prefecture = 12;
    g.system.school = 34;
    System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
    g.school = g.school_db[12][34];
    g.school.prefecture = 12;
    g.school.school = 34;
    g.school.second_years = 5;
    g.school.third_years = 5;
    Gen_GeneratePlayers(kGenWholeTeam, 0, 0, g.team.data(), g.school, g.director);
    for (PlayerRecord& n : g.new_members) n.index = 255;
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, 34);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
    ASSERT_EQ(Save_SaveGame(1), 0);
    Frame_Close(Topmenu_Frame());
    SceneState = SCENE_TOP_MENU;
    ASSERT_TRUE(RunUntil([] { return Topmenu_Frame() != nullptr; }, 400));
    RunTurns(40);
  }
  // The top menu's item, the second slot and the question's OK.
  void ThroughTheDataSelect(int item) {
    ClickAt(POINT{ItemX(item), ItemY(item)});
    ClickAt(POINT{kSecondSlotX, kSlotY});
    ClickAt(POINT{kQuestionOkX, kQuestionOkY});
  }
  void Type(HWND edit, const char* utf8) {
    ClickIn(edit, 4, 7);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    platform::Headless_KeyPress(VK_DELETE);
    TypeText(utf8);
    RunTurns(20);
  }
  void Pick(HWND combo, int entry) {
    ClickIn(combo, 10, 7);
    HWND lb = FindWindowA("ComboLBox", nullptr);
    ASSERT_NE(lb, nullptr);
    RECT item{};
    SendMessageA(lb, LB_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&item));
    ClickIn(lb, item.left + 10, (item.top + item.bottom) / 2);
    ASSERT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), entry);
  }
  bool BackAtTheTopMenu() {
    return RunUntil([] { return Topmenu_Frame() && IsWindowEnabled(Topmenu_Frame()) && !ChangedHandles.frame &&
                                !MakesinHandles.frame; },
                    2000);
  }
};

TEST_F(DatchgRoadTest, APlayerChangedAndAMemberMadeAreInTheSlotAndTheRunningSettingsStay) {
  ASSERT_NO_FATAL_FAILURE(SaveClubAndReopenTheTopMenu());
  EXPECT_EQ(Wnd_IsStandInClass("ZRN CHANGED WINDOW"), 0);
  EXPECT_EQ(Wnd_IsStandInClass("ZRN MAKESIN WINDOW"), 0);
  const SystemRecord running = Game_State().system;

  // Data change, the slot, players.
  ThroughTheDataSelect(2);
  ASSERT_TRUE(RunUntil([] { return Datchgmode_Client() != nullptr; }, 400)) << "no mode pop-up";
  ClickIn(Datchgmode_Client(), 13 + 100, 20 + 16);
  ASSERT_TRUE(RunUntil([] { return ChangedHandles.client != nullptr; }, 400)) << "no players screen";
  ChangeScreenState* s = ChangeScreen_StateOf(ChangedHandles.client);
  ASSERT_NE(s, nullptr);
  ClickRow(s->list, 0);
  ASSERT_GE(s->selected, 0);
  const int changed = s->selected;
  Type(s->edits[1], "新太");
  ASSERT_NO_FATAL_FAILURE(Pick(s->lists[0], 5));
  ClickIn(ChangedHandles.client, 498 + 20, 427 + 10);
  ASSERT_TRUE(BackAtTheTopMenu()) << "not back at the top menu";
  EXPECT_EQ(std::memcmp(&Game_State().system, &running, sizeof running), 0);

  // Member creation, the slot, place 0: names, the roulette, OK.
  ThroughTheDataSelect(4);
  ASSERT_TRUE(RunUntil([] { return SinjinselHandles.client != nullptr; }, 400)) << "no member places";
  ClickIn(SinjinselHandles.client, 60, SINJINSEL_PLACE_Y + 10);
  ASSERT_TRUE(RunUntil([] { return MakesinHandles.client != nullptr; }, 400)) << "no creation screen";
  MakesinScreenState* m = Makesin_StateOf(MakesinHandles.client);
  ASSERT_NE(m, nullptr);
  const char* const typed[4] = {"青木", "光", "アオキ", "ヒカル"};
  for (int i = 0; i < 4; ++i) Type(m->edits[i], typed[i]);
  ClickIn(MakesinHandles.client, 413 + 70, 365 + 20);  // start
  EXPECT_TRUE(m->running);
  for (int i = 0; i < 10; ++i) {
    platform::Headless_AdvanceClock(100);
    RunTurns(5);
  }
  ClickIn(MakesinHandles.client, 413 + 70, 365 + 20);  // stop
  EXPECT_FALSE(m->running);
  int grades[kMemberGrades];
  std::memcpy(grades, m->core.grades, sizeof grades);
  ClickIn(MakesinHandles.client, 498 + 20, 427 + 10);
  ASSERT_TRUE(BackAtTheTopMenu()) << "not back at the top menu";
  EXPECT_EQ(std::memcmp(&Game_State().system, &running, sizeof running), 0);

  // The slot holds both.
  ASSERT_EQ(Save_LoadGame(1), 0);
  const PlayerRecord& p = Game_State().team[static_cast<std::size_t>(changed)];
  EXPECT_EQ(cp932::ToUtf8(std::string(p.given_name, strnlen(p.given_name, 6))), "新太");
  EXPECT_EQ(DataChange_HandIndex(p), 5);
  const PlayerRecord& member = Game_State().new_members[0];
  EXPECT_EQ(member.index, 0);
  EXPECT_EQ(cp932::ToUtf8(std::string(member.family_name, strnlen(member.family_name, 8))), "青木");
  for (int i = 0; i < kMemberGrades; ++i) EXPECT_EQ(Rec_U8(member, kMemberGradeOffset + i), grades[i]) << i;
}

}  // namespace
