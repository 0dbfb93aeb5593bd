// The data change screens and the new-member screens over the BASE window,
// drawn with the forged art, on a game saved into a slot in memory: the
// mode pop-up, the players and club managers screens edited through the
// input method and the drop-downs, the member places, the creation screen
// and its roulette on the virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/names.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/display.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/title/changed.h"
#include "screens/title/changem.h"
#include "screens/title/datchg.h"
#include "screens/title/datchg_rules.h"
#include "screens/title/datchg_screen.h"
#include "screens/title/makesin.h"
#include "screens/title/sinjinsel.h"
#include "tests/data/test_save_fixture.h"
#include "tests/screens/list_art.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Text as a user types it: letters and digits from the keys, anything else
// through the input method.
void TypeText(const char* utf8) {
  // One byte outside ASCII sends the whole string through the input method. An empty string counts
  // as ASCII, so typing "" adds nothing. The cast matters where char is signed, because UTF-8
  // bytes from 0x80 up would then be negative and pass the comparison.
  bool ascii = true;
  for (const char* c = utf8; *c; ++c) ascii = ascii && static_cast<unsigned char>(*c) < 0x80;
  if (ascii) {
    platform::Headless_Text(utf8);
  } else {
    platform::Headless_ImeText(utf8);
  }
}

// Slots count from 0 here, so slot 2 is the one the messages call データ３.
constexpr int kSlot = 2;

// Read from the holder at each call, because SetUp creates a new base window for each test.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// Scene requests land in the global SceneState, which is how the tests see that a screen asked for
// the top menu.
class DatchgHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return BaseWnd(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override { SceneState = scene; }
};

// The name fields may be full without a terminator, as with three full-width characters in a
// six-byte given name, so the length is bounded by the field.
std::string Field(const char* p, std::size_t n) { return cp932::ToUtf8(std::string(p, strnlen(p, n))); }

// The field is zeroed first, so a short name is followed by zeros: "健" is two bytes and four zeros
// in a field of six. A name that fills the field gets no terminator.
void SetName(char* field, std::size_t size, const char* utf8) {
  std::memset(field, 0, size);
  const std::string sj = cp932::FromUtf8(utf8);
  std::memcpy(field, sj.data(), std::min(size, sj.size()));
}

// Builds the shell's windows on the headless platform and saves a small game into slot kSlot; the
// tests then open a screen on it, drive it with the input helpers below and check the live
// records, the pictures or the reloaded slot.
class DatchgScreensTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first because mem_, used for the folders below, comes from it.
    test_save::SaveTest::SetUp();
    platform::Headless_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    mem_.AddFolder(std::string(ZRN_GAME_DIR) + "/MasterEX");
    for (int n = 1; n <= 5; ++n) mem_.AddFolder(std::string(ZRN_GAME_DIR) + "/DATA" + std::to_string(n));
    // The host found here is kept so that TearDown can put it back.
    previous_host_ = Screen_InstallHost(&host_);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // Success is a nonzero result here, while the registrations around it return 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Datchgmode_Register(), 0);
    ASSERT_EQ(Changed_Register(), 0);
    ASSERT_EQ(Changem_Register(), 0);
    ASSERT_EQ(Sinjinsel_Register(), 0);
    ASSERT_EQ(Makesin_Register(), 0);
    // The position 112, 84 and the size 802 by 617 are repeated in ExpectGolden's crop; changing
    // one without the other would shift the pictures.
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    DisplayInfo.screen_width = 1024;
    DisplayInfo.screen_height = 768;
    // Starting from SCENE_WAIT lets a test tell a screen that asked for SCENE_TOP_MENU from one
    // that asked for nothing.
    SceneState = SCENE_WAIT;
    // A failed assertion inside MakeGame only returns from MakeGame, so the wrapper is needed to
    // stop the set-up as well.
    ASSERT_NO_FATAL_FAILURE(MakeGame());
  }
  void TearDown() override {
    // The windows go first, while the host and the art are still in place; after that the globals
    // are emptied, since they outlive the test and would hand dead handles to the next one.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    ChangedHandles = ChangemHandles = MakesinHandles = SinjinselHandles = WindowHolder{};
    Screen_InstallHost(previous_host_);
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    Frame_ResetState();
    Pict_CloseArchive();
    platform::Headless_Reset();
    // The base fixture is taken down last, in the reverse of the set-up order.
    test_save::SaveTest::TearDown();
  }

  // A game of 30 players and two club managers (0 female, 1 male) saved
  // into the slot, loaded as the data select leaves it: the slot's system
  // record live, the running program's one in the backup.
  void MakeGame() {
    GameState& g = Game_State();
    static const char* const kFamilies[6] = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤"};
    static const char* const kGiven[5] = {"太郎", "健", "翔", "大輔", "誠"};
    g.system.prefecture = 12;
    g.system.school = 34;
    g.system.date = (3u << 8) | (6u << 12);
    // The slot is saved with music mode 1 and the backup gets 2 at the end, so this one field
    // tells the tests whose settings are live.
    g.system.music_mode = 1;
    g.school.prefecture = 12;
    g.school.school = 34;
    // Ten to a year makes the 30 players filled in below, whose year is i / 10.
    g.school.first_years = g.school.second_years = g.school.third_years = 10;
    g.school.manager_count = 2;
    std::memcpy(g.school.name, Sj("桜丘"), std::strlen(Sj("桜丘")) + 1);
    SetName(g.director.family_name, 8, "山本");
    SetName(g.director.given_name, 6, "一郎");
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p = PlayerRecord{};
      // Entries from 30 up stay blank, with no name and index 0.
      if (i >= 30) continue;
      p.index = static_cast<U8>(i);
      SetName(p.family_name, 8, kFamilies[i % 6]);
      SetName(p.given_name, 6, kGiven[i % 5]);
      SetName(p.family_reading, 14, "ヤマダ");
      SetName(p.given_reading, 14, "タロウ");
      // Packs two face parts into one byte, i % 3 times 11 plus i % 11; player 2 gets 2 * 11 + 2 =
      // 24.
      p.face[0] = static_cast<U8>((i % 3) * 11 + i % 11);
      p.face[1] = static_cast<U8>(i * 3 % 92);
      p.face[3] = static_cast<U8>(i * 5 % 177);
      p.face[4] = static_cast<U8>(i * 7 % 92);
      Player_SetYear(p, static_cast<unsigned>(i / 10));
      Player_SetHeightBits(p, static_cast<unsigned>(30 + i));
      Player_SetWeightBits(p, static_cast<unsigned>(20 + i));
      // Players 0 to 15 wear numbers 1 to 16, and the rest have 0.
      Player_SetUniformNumber(p, static_cast<unsigned>(i < 16 ? i + 1 : 0));
    }
    // With player 7 left out the list has 29 rows. The rows before his still equal the team
    // indexes, which the tests count on when they click rows 0 to 3.
    g.team[7].lineup_block = 1;  // not in the list
    for (int m = 0; m < SCHOOL_MANAGERS; ++m) g.managers[static_cast<std::size_t>(m)] = ManagerRecord{};
    ManagerRecord& her = g.managers[0];
    Manager_SetIndex(her, 0);
    Manager_SetFemale(her, 1);
    SetName(her.family_name, 8, "早川");
    SetName(her.given_name, 6, "花");
    her.face[0] = 12;
    Manager_SetHeightBits(her, 20);
    Manager_SetBustBits(her, 12);
    Manager_SetWaistBits(her, 8);
    Manager_SetHipBits(her, 15);
    her.blood_type = 2;
    // The managers test expects the two drop-downs to open on these values, blood type 2 and sign
    // 4.
    Manager_SetStarSign(her, 4);
    ManagerRecord& him = g.managers[1];
    Manager_SetIndex(him, 1);
    SetName(him.family_name, 8, "木村");
    SetName(him.given_name, 6, "亮");
    // The female flag is not set for this record and its figure stays 0, which the managers test
    // checks after pressing the figure buttons.
    Manager_SetYear(him, 1);
    for (PlayerRecord& n : g.new_members) {
      n = PlayerRecord{};
      // Index 255 marks a place with no member; a stored member has index 0.
      n.index = 255;
    }
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, 34);
    // The school file and the save take the records as they stand, so both come after the filling
    // above.
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
    ASSERT_EQ(Save_SaveGame(kSlot), 0);
    // Copied after the save, so the backup differs from the slot's system record in the music mode
    // alone.
    SystemRecordBackup = g.system;
    SystemRecordBackup.music_mode = 2;  // the running program's own settings
  }

  // Lets queued messages run out, so that the checks after an input see its final effect; the
  // click, command and typing helpers end with it.
  static void Run() { platform::Headless_RunUntilIdle(); }

  // Pending work is finished first, then the desktop is cut to the main frame's rectangle and
  // compared with the stored picture of that name.
  void ExpectGolden(const char* name) {
    Run();
    const platform::Image shot =
        platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
    const platform::GoldenResult result =
        platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

  // Takes client coordinates and turns them into a desktop point, so the click travels the same
  // way as a real one.
  static void ClickIn(HWND window, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(window, &pt);
    platform::Headless_Click(pt.x, pt.y);
    Run();
  }
  // Sends the command straight to the client window without touching the button, so it also
  // arrives when the button is hidden or the client is disabled. Two tests below depend on that.
  static void Command(HWND client, int id) {
    SendMessageA(client, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Run();
  }
  // A click on row `row` of a grid.
  static void ClickRow(HWND grid, int row) {
    // The list reports where its rows start, and the click goes to the middle of the row: row 2 is
    // hit two and a half row heights below the top.
    PvlistState st;
    ASSERT_EQ(Pvlist_GetState(grid, &st), 0);
    ClickIn(grid, st.area.left + 40, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2);
  }
  // Replaces an edit's text by typing through the input method.
  static void Type(HWND edit, const char* utf8) {
    // The click gives the box the focus, and selecting from 0 to -1 covers the whole text, so
    // Delete empties it before the new text is typed. Typing "" therefore leaves the box blank.
    ClickIn(edit, 4, 7);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    platform::Headless_KeyPress(VK_DELETE);
    TypeText(utf8);
    Run();
  }
  // Opens a drop-down and clicks its entry.
  static void Pick(HWND combo, int entry) {
    ClickIn(combo, 10, 7);
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // ComboLBox is the system's class for the dropped part of a combo box. The search is by class
    // alone, so the list wanted must be the one that is open.
    HWND lb = FindWindowA("ComboLBox", nullptr);
    ASSERT_NE(lb, nullptr);
    // Scrolls the entry into view before its rectangle is read; an entry outside the visible part
    // would have a rectangle the click cannot hit.
    SendMessageA(lb, LB_SETTOPINDEX, static_cast<WPARAM>(entry), 0);
    RECT item{};
    ASSERT_NE(SendMessageA(lb, LB_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&item)), LB_ERR);
    ClickIn(lb, item.left + 10, (item.top + item.bottom) / 2);
    // Confirms that the click chose the entry, so a test does not go on with a different
    // selection.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), entry);
  }
  // Gives an empty string when no message is open or it has no text, so a comparison with an
  // expected message fails instead of reading through null.
  static std::string Shown() {
    MsgWndState st{};
    if (!MsgWndHolder.client || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || !st.text) return "";
    return cp932::ToUtf8(st.text);
  }
  // The message's end, as the user clicks it away.
  static void DismissMessage() {
    ASSERT_NE(MsgWndHolder.client, nullptr);
    ClickIn(MsgWndHolder.client, 200, 120);
  }
  static std::string Text(HWND edit) {
    // The window text comes back in code page 932 and is converted, so the expectations can be
    // written as UTF-8.
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    return cp932::ToUtf8(text);
  }

  // The state is looked up through the current handle and belongs to an open screen. A reference
  // taken before the screen closes must not be used afterwards; a test that opens the screen again
  // has to ask again.
  ChangeScreenState& Players() { return *ChangeScreen_StateOf(ChangedHandles.client); }
  ChangeScreenState& Managers() { return *ChangeScreen_StateOf(ChangemHandles.client); }
  MakesinScreenState& Maker() { return *Makesin_StateOf(MakesinHandles.client); }

  DatchgHost host_;
  ListArt art_;

 private:
  ScreenHost* previous_host_ = nullptr;
};

// Each round opens the pop-up, is refused a second one, and sends one command. The two screen
// commands must pass the slot on, and Cancel must open nothing.
TEST_F(DatchgScreensTest, ThePopUpOpensEitherScreenOnTheSlotAndItsCancelGoesBack) {
  struct Case {
    int command;
    WindowHolder* opened;
  } cases[] = {{DATCHGMODE_CMD_PLAYERS, &ChangedHandles},
               {DATCHGMODE_CMD_MANAGERS, &ChangemHandles},
               {CMD_CANCEL, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The round before ended with mode 2, so without this reset the last check could pass on the
    // old value.
    Game_State().system.music_mode = 1;
    ASSERT_EQ(Datchgmode_Create(BaseWnd(), kSlot), 0);
    EXPECT_EQ(Datchgmode_Create(BaseWnd(), kSlot), -1) << "open already";
    // The pop-up looks the same in each round, so one picture is enough.
    if (c.command == DATCHGMODE_CMD_PLAYERS) ExpectGolden("datchg-mode");
    Command(Datchgmode_Client(), c.command);
    EXPECT_EQ(Datchgmode_Frame(), nullptr);
    if (c.opened) {
      ASSERT_NE(c.opened->frame, nullptr);
      EXPECT_EQ(ChangeScreen_StateOf(c.opened->client)->slot, kSlot);
      Frame_Close(c.opened->frame);
      Run();
      EXPECT_EQ(c.opened->frame, nullptr);
    }
    // Either way the running program's settings come back.
    EXPECT_EQ(Game_State().system.music_mode, 2);
  }
}

// Follows one player from the selection through typed names, the hand list, the value buttons and
// the name search to the save, then loads the slot again to see what was written.
TEST_F(DatchgScreensTest, APlayerIsEditedThroughTheBoxesAndTheHandListAndOkSavesTheSlot) {
  ASSERT_EQ(Changed_Create(&ChangedHandles, BaseWnd(), kSlot), 0);
  ChangeScreenState& s = Players();
  int rows = 0;
  Pvlist_GetRowCount(s.list, &rows);
  EXPECT_EQ(rows, 29) << "the 30 players but the one kept out";
  // Without a selection the value buttons do nothing.
  const auto before = std::make_unique<TeamBlock>(Game_State().team);
  // One button that raises and one that lowers a value are tried; the whole team block is
  // compared, so a write to some other player would show too.
  for (int id : {CHANGED_UP_ID, CHANGED_DOWN_ID + 6}) Command(ChangedHandles.client, id);
  EXPECT_EQ(std::memcmp(Game_State().team.data(), before->data(), sizeof(TeamBlock)), 0);

  // Row 2 is player 2, whose names come from entries 2 % 6 and 2 % 5 of the tables in MakeGame: 鈴木
  // and 翔.
  ClickRow(s.list, 2);
  ASSERT_EQ(s.selected, 2);
  EXPECT_EQ(Text(s.edits[0]), "鈴木");
  EXPECT_EQ(Text(s.edits[1]), "翔");
  ExpectGolden("datchg-players");

  PlayerRecord& p = Game_State().team[2];
  Type(s.edits[1], "健二");
  ASSERT_NO_FATAL_FAILURE(Pick(s.lists[0], 5));  // "左投両打"
  Command(ChangedHandles.client, CHANGED_UP_ID + 0);
  EXPECT_EQ(p.face[0], 2 * 11 + 2) << "a value button writes the record at once";
  Command(ChangedHandles.client, CHANGED_UP_ID + 0);
  EXPECT_EQ(p.face[0], 2 * 11 + 2);

  // The search: the reading of a row of the family list, typed half-width
  // where it can be, or a reading that is not there.
  std::int32_t count = 0;
  // Row 40 supplies a reading that is sure to be in the list. It is 14 bytes at offset 12 of the
  // row, and the 15th byte of the buffer stays zero to end it.
  const auto names = Master_LoadNames0(nullptr, &count);
  ASSERT_GT(count, 40);
  char reading[15] = {};
  std::memcpy(reading, names.get() + 40 * kFamilyNameRowSize + 12, 14);
  // The expected id is the finder's own answer and not 40, so the test still holds if several rows
  // share the reading. It must be above 0, because 0 is what a failed search stores.
  const int row = Gen_FindFamilyName(reading);
  ASSERT_GT(row, 0);
  struct Search {
    std::string typed;
    int id;
  } searches[] = {{cp932::ToUtf8(reading), row}, {"ZZZ", 0}};
  for (const Search& c : searches) {
    Type(s.edits[2], c.typed.c_str());
    Command(ChangedHandles.client, CHANGED_SEARCH_ID);
    EXPECT_EQ(p.family_name_id, c.id) << c.typed;
  }
  // The unknown reading has just set the id to 0, so the good search is repeated to have a value
  // worth checking in the saved slot.
  Type(s.edits[2], cp932::ToUtf8(reading).c_str());
  Command(ChangedHandles.client, CHANGED_SEARCH_ID);

  // This time the mouse is used on the button's place instead of a command, so the layout is
  // tested as well.
  ClickIn(ChangedHandles.client, 498 + 20, 427 + 10);  // OK
  EXPECT_EQ(SceneState, SCENE_TOP_MENU);
  EXPECT_EQ(ChangedHandles.frame, nullptr);
  EXPECT_EQ(Game_State().system.music_mode, 2) << "the running settings back";
  // Loading replaces the live records with the slot's, so the checks below see what was saved and
  // not what was left in memory.
  ASSERT_EQ(Save_LoadGame(kSlot), 0);
  const PlayerRecord& saved = Game_State().team[2];
  EXPECT_EQ(Field(saved.given_name, 6), "健二");
  EXPECT_EQ(DataChange_HandIndex(saved), 5);
  EXPECT_EQ(Player_ThrowsLeft(saved), 1u);
  EXPECT_EQ(Player_BattingForm(saved), 6u);
  EXPECT_EQ(saved.face[0], 2 * 11 + 2);
  EXPECT_EQ(saved.family_name_id, row);
  EXPECT_EQ(Game_State().system.music_mode, 1) << "the slot keeps its own settings";
}

// Leaving a player and pressing OK run into the same check: a blank name brings up the message,
// keeps the selection and the screen, and stores nothing.
TEST_F(DatchgScreensTest, AnEmptyNameKeepsThePlayerAndBlocksTheSaveUntilTheMessageIsGone) {
  ASSERT_EQ(Changed_Create(&ChangedHandles, BaseWnd(), kSlot), 0);
  ChangeScreenState& s = Players();
  ClickRow(s.list, 0);
  Type(s.edits[1], "");
  ClickRow(s.list, 1);
  EXPECT_EQ(Shown(), DATCHG_BLANK_MESSAGE);
  EXPECT_EQ(s.selected, 0) << "the first player stays";
  EXPECT_TRUE(s.message);
  // The client is disabled while the message is up, so mouse and keyboard cannot reach the screen
  // behind it.
  EXPECT_FALSE(IsWindowEnabled(ChangedHandles.client));
  ExpectGolden("datchg-blank-message");
  DismissMessage();
  EXPECT_FALSE(s.message);
  EXPECT_TRUE(IsWindowEnabled(ChangedHandles.client));
  // The blank was in the box alone; the record still has the name it was created with.
  EXPECT_EQ(Field(Game_State().team[0].given_name, 6), "太郎");
  // OK is refused the same way, and its next OK only ends the message.
  Command(ChangedHandles.client, CMD_OK);
  EXPECT_EQ(Shown(), DATCHG_BLANK_MESSAGE);
  // The command is sent directly and so reaches the disabled client, where it closes the message
  // without trying to save.
  Command(ChangedHandles.client, CMD_OK);
  EXPECT_FALSE(s.message);
  EXPECT_NE(ChangedHandles.frame, nullptr);
  EXPECT_EQ(SceneState, SCENE_WAIT);
}

TEST_F(DatchgScreensTest, CancelPutsBackAllFiftyPlayersAndAFailedSaveKeepsTheScreen) {
  // Copied before the screen opens, so it is the state that Cancel has to bring back.
  const auto original = std::make_unique<TeamBlock>(Game_State().team);
  ASSERT_EQ(Changed_Create(&ChangedHandles, BaseWnd(), kSlot), 0);
  ChangeScreenState& s = Players();
  ClickRow(s.list, 0);
  Type(s.edits[0], "松本");
  Command(ChangedHandles.client, CHANGED_UP_ID + 6);
  ClickRow(s.list, 3);  // player 0 passes the check and keeps his edits
  EXPECT_EQ(Field(Game_State().team[0].family_name, 8), "松本");
  // A second player is changed as well, so Cancel has more than the selected record to restore.
  Command(ChangedHandles.client, CHANGED_DOWN_ID + 7);
  Command(ChangedHandles.client, CMD_CANCEL);
  EXPECT_EQ(std::memcmp(Game_State().team.data(), original->data(), sizeof(TeamBlock)), 0);
  EXPECT_EQ(SceneState, SCENE_TOP_MENU);
  EXPECT_EQ(Game_State().system.music_mode, 2);

  // A disk that is full: the slot stays as it was and so does the screen.
  Game_State().system.music_mode = 1;
  // Cancel left the scene at the top menu; it is set back so that the failed save can be seen to
  // request nothing.
  SceneState = SCENE_WAIT;
  ASSERT_EQ(Changed_Create(&ChangedHandles, BaseWnd(), kSlot), 0);
  ClickRow(Players().list, 0);
  Type(Players().edits[0], "松本");
  // No space makes the save fail; -1 further down lifts the limit again.
  mem_.SetSpaceLeft(0);
  Command(ChangedHandles.client, CMD_OK);
  EXPECT_EQ(Shown(), "ゲームはデータ３にセーブされていません。\nディスクの空き容量が足りません。\nゲームはそのまま続けられます。");
  EXPECT_NE(ChangedHandles.frame, nullptr);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  DismissMessage();
  mem_.SetSpaceLeft(-1);
  // Nothing is typed again: the edit survived the failed save, and the second OK writes it.
  Command(ChangedHandles.client, CMD_OK);
  EXPECT_EQ(SceneState, SCENE_TOP_MENU);
  ASSERT_EQ(Save_LoadGame(kSlot), 0);
  EXPECT_EQ(Field(Game_State().team[0].family_name, 8), "松本");
}

// Covers both managers of the fixture, row 0 female and row 1 male, and the two ways OK can end:
// without a selection it asks for no scene, with one it saves and asks for the top menu.
TEST_F(DatchgScreensTest, AFemaleManagerShowsHerFigureAndTheListsWriteSignAndBloodType) {
  ASSERT_EQ(Changem_Create(&ChangemHandles, BaseWnd(), kSlot), 0);
  const auto before = std::make_unique<ManagerTable>(Game_State().managers);
  // OK without a manager only closes.
  Command(ChangemHandles.client, CMD_OK);
  EXPECT_EQ(ChangemHandles.frame, nullptr);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  EXPECT_EQ(std::memcmp(Game_State().managers.data(), before->data(), sizeof(ManagerTable)), 0);

  ASSERT_EQ(Changem_Create(&ChangemHandles, BaseWnd(), kSlot), 0);
  ChangeScreenState& m = Managers();
  ClickRow(m.list, 0);
  ASSERT_EQ(m.selected, 0);
  // The entries of both lists are in the order of the stored values, so the selected index equals
  // sign 4 and blood type 2.
  EXPECT_EQ(SendMessageA(m.lists[0], CB_GETCURSEL, 0, 0), 4);
  EXPECT_EQ(SendMessageA(m.lists[1], CB_GETCURSEL, 0, 0), 2);
  for (int item : {8, 9, 10}) EXPECT_TRUE(IsWindowVisible(m.up[item])) << item;
  ExpectGolden("datchg-managers");
  // Sent without running the message loop after each press. The value starts at 0, so 60 presses
  // go past the maximum of 46.
  for (int i = 0; i < 60; ++i) SendMessageA(ChangemHandles.client, WM_COMMAND, CHANGEM_UP_ID + 4, 0);
  EXPECT_EQ(Game_State().managers[0].face[1], 46) << "a female manager's maximum";
  Command(ChangemHandles.client, CHANGEM_UP_ID + 8);
  // The fixture gave her 12, and one press makes it 13.
  EXPECT_EQ(Manager_BustBits(Game_State().managers[0]), 13u);

  // The male manager: no figure, and its buttons change nothing.
  ClickRow(m.list, 1);
  ASSERT_EQ(m.selected, 1);
  for (int item : {8, 9, 10}) EXPECT_FALSE(IsWindowVisible(m.up[item])) << item;
  // The buttons are hidden, but the commands still arrive, so the refusal has to come from the
  // handler itself.
  for (int item : {8, 9, 10}) Command(ChangemHandles.client, CHANGEM_UP_ID + item);
  EXPECT_EQ(Game_State().managers[1].figure, 0);
  ASSERT_NO_FATAL_FAILURE(Pick(m.lists[0], 11));
  ASSERT_NO_FATAL_FAILURE(Pick(m.lists[1], 3));
  Type(m.edits[1], "亮太");
  Command(ChangemHandles.client, CMD_OK);
  EXPECT_EQ(SceneState, SCENE_TOP_MENU);
  ASSERT_EQ(Save_LoadGame(kSlot), 0);
  const ManagerRecord& saved = Game_State().managers[1];
  EXPECT_EQ(Manager_StarSign(saved), 11u);
  EXPECT_EQ(saved.blood_type, 3);
  EXPECT_EQ(Field(saved.given_name, 6), "亮太");
  // Her change was made before the other manager was selected, so one save has to carry the edits
  // of both.
  EXPECT_EQ(Game_State().managers[0].face[1], 46);
}

// Two stored members: their places show their names; pressing one opens
// the creation screen on his record and grades.
TEST_F(DatchgScreensTest, ThePlacesShowTheStoredMembersAndOpenTheCreationScreen) {
  GameState& g = Game_State();
  for (int place : {1, 3}) {
    PlayerRecord& n = g.new_members[static_cast<std::size_t>(place)];
    // The member is a copy of the player with the same number, which is why place 3 shows 高橋.
    n = g.team[static_cast<std::size_t>(place)];
    n.index = 0;
    // The grades differ from place to place: place 3 starts 3, 4, 5, 6, 0. Opening the wrong
    // record would therefore show in the grades too.
    for (int i = 0; i < kMemberGrades; ++i) Rec_SetU8(n, kMemberGradeOffset + i, static_cast<U8>((place + i) % 7));
    n.practice_menu[0] = 9;
  }
  ASSERT_EQ(Sinjinsel_Create(BaseWnd(), kSlot), 0);
  EXPECT_EQ(Sinjinsel_Create(BaseWnd(), kSlot), -1);
  HWND client = SinjinselHandles.client;
  // The pointer is put on place 3 before the picture is taken; the places are 40 pixels apart, and
  // 5 more lands inside one.
  SendMessageA(client, WM_MOUSEMOVE, 0, MAKELPARAM(20, SINJINSEL_PLACE_Y + 40 * 3 + 5));
  ExpectGolden("datchg-member-places");
  ClickIn(client, 20, SINJINSEL_PLACE_Y + 40 * 3 + 5);
  EXPECT_EQ(SinjinselHandles.frame, nullptr);
  ASSERT_NE(MakesinHandles.frame, nullptr);
  const MakesinScreenState& m = Maker();
  EXPECT_EQ(m.core.place, 3);
  EXPECT_EQ(Text(m.edits[0]), "高橋");
  for (int i = 0; i < kMemberGrades; ++i) EXPECT_EQ(m.core.grades[i], (3 + i) % 7) << i;
  EXPECT_EQ(g.new_members[3].practice_menu[0], 0) << "the practice menu is cleared on opening";
  // Place 1 was not opened, so its practice menu is untouched.
  EXPECT_EQ(g.new_members[1].practice_menu[0], 9);
}

TEST_F(DatchgScreensTest, TheRouletteSpinsOnTheTimerAndStopFreezesIt) {
  // A fixed seed makes the generated candidate, and so the picture taken later, the same on each
  // run.
  Rand_Seed(41);
  ASSERT_EQ(Makesin_Create(&MakesinHandles, BaseWnd(), kSlot, 0), 0);
  MakesinScreenState& m = Maker();
  HWND client = MakesinHandles.client;
  ASSERT_NO_FATAL_FAILURE(Pick(m.lists[2], 2));  // "小学校から"
  Command(client, MAKESIN_START_ID);
  EXPECT_TRUE(m.running);
  // A sample of the controls of each kind; they are locked while the letters spin and must be free
  // again after the stop.
  for (HWND h : {m.up[0], m.down[7], m.edits[0], m.edits[3], m.lists[0], m.lists[3], m.search}) {
    EXPECT_FALSE(IsWindowEnabled(h));
  }
  EXPECT_FALSE(IsWindowVisible(m.start));
  EXPECT_TRUE(IsWindowVisible(m.stop));
  // Each 100 ms of the virtual clock is one spin of the six letters.
  for (int tick = 0; tick < 3; ++tick) {
    // The same seed is used twice: once to work out the expected letters by a direct call, once
    // for the timer. They agree only if the tick draws nothing else before the grades. The 2 is
    // the entry picked from the third list.
    Rand_Seed(100 + tick);
    int expected[kMemberGrades];
    Makesin_SpinGrades(expected, 2);
    Rand_Seed(100 + tick);
    platform::Headless_Step(MAKESIN_TICK_MS);
    for (int i = 0; i < kMemberGrades; ++i) EXPECT_EQ(m.core.grades[i], expected[i]) << tick << " " << i;
  }
  ExpectGolden("datchg-creation-spin");
  Command(client, MAKESIN_STOP_ID);
  int frozen[kMemberGrades];
  std::memcpy(frozen, m.core.grades, sizeof frozen);
  // Ten tick lengths pass, so a timer still running would have changed the letters.
  platform::Headless_Step(1000);
  EXPECT_EQ(std::memcmp(frozen, m.core.grades, sizeof frozen), 0);
  for (HWND h : {m.up[0], m.edits[0], m.lists[0], m.search}) EXPECT_TRUE(IsWindowEnabled(h));
}

TEST_F(DatchgScreensTest, TheCreationScreensControlsKeepTheirRangesAndWidths) {
  ASSERT_EQ(Makesin_Create(&MakesinHandles, BaseWnd(), kSlot, 0), 0);
  MakesinScreenState& m = Maker();
  HWND client = MakesinHandles.client;
  struct Part {
    int part, top;
  } parts[] = {{0, 2}, {4, 176}, {6, 63}, {7, 63}};
  for (const Part& c : parts) {
    // 200 presses exceed the widest range here, 0 to 176, so both loops end against a limit.
    for (int i = 0; i < 200; ++i) SendMessageA(client, WM_COMMAND, MAKESIN_UP_ID + c.part, 0);
    EXPECT_EQ(DataChange_PlayerItem(m.core.member, c.part), c.top) << c.part;
    for (int i = 0; i < 200; ++i) SendMessageA(client, WM_COMMAND, MAKESIN_DOWN_ID + c.part, 0);
    EXPECT_EQ(DataChange_PlayerItem(m.core.member, c.part), 0) << c.part;
  }
  // What is typed is what is stored: the boxes hold their field's width in
  // characters, half-width or full-width.
  struct Typed {
    int box;
    const char* typed;
    const char* kept;
  } typed[] = {{0, "山田太郎花", "山田太郎"}, {0, "ｱｲｳｴｵ", "ｱｲｳｴ"}, {1, "abcd", "abc"}, {3, "ヤマダタロウジロ", "ヤマダタロウジ"}};
  // A half-width character counts as much as a full-width one: box 0 stops at four even for ｱｲｳｴｵ,
  // whose five bytes would fit in the field of eight.
  for (const Typed& c : typed) {
    Type(m.edits[c.box], c.typed);
    EXPECT_EQ(Text(m.edits[c.box]), c.kept) << c.typed;
  }
  // Tab goes from box to box, then on to the lists.
  SetFocus(m.edits[0]);
  // The order follows the pairs and not the box numbers: from the family name to its reading, then
  // the given name and its reading.
  const HWND order[] = {m.edits[2], m.edits[1], m.edits[3], m.lists[0]};
  for (HWND next : order) {
    platform::Headless_KeyPress(VK_TAB);
    Run();
    EXPECT_EQ(GetFocus(), next);
  }
}

TEST_F(DatchgScreensTest, OkStoresTheMemberWithHisGradesOnlyWhenEveryBoxIsFilled) {
  Rand_Seed(7);
  // Opened on place 4, which is empty, so the screen has to generate a candidate.
  ASSERT_EQ(Makesin_Create(&MakesinHandles, BaseWnd(), kSlot, 4), 0);
  MakesinScreenState& m = Maker();
  HWND client = MakesinHandles.client;
  // A generated candidate has the reading of his family name but none of
  // his given name: that box starts empty, never showing the family name.
  EXPECT_NE(Text(m.edits[2]), "");
  EXPECT_EQ(Text(m.edits[3]), "");
  Type(m.edits[0], "");
  Command(client, CMD_OK);
  EXPECT_EQ(Shown(), DATCHG_BLANK_MESSAGE);
  EXPECT_EQ(Game_State().new_members[4].index, 255) << "nothing stored";
  DismissMessage();
  EXPECT_TRUE(IsWindowEnabled(client));
  // Typed half-width on purpose; the stored name is expected as the full-width アオイ.
  Type(m.edits[0], "ｱｵｲ");
  Type(m.edits[1], "新");
  Type(m.edits[3], "ｱﾗﾀ");
  ASSERT_NO_FATAL_FAILURE(Pick(m.lists[3], 5));  // "遊撃手"
  int grades[kMemberGrades];
  // Copied before OK, because the screen closes and its state must not be read after that.
  std::memcpy(grades, m.core.grades, sizeof grades);
  Command(client, CMD_OK);
  EXPECT_EQ(SceneState, SCENE_TOP_MENU);
  EXPECT_EQ(MakesinHandles.frame, nullptr);
  EXPECT_EQ(Game_State().system.music_mode, 2);
  ASSERT_EQ(Save_LoadGame(kSlot), 0);
  const PlayerRecord& stored = Game_State().new_members[4];
  EXPECT_EQ(stored.index, 0);
  for (int i = 0; i < kMemberGrades; ++i) EXPECT_EQ(Rec_U8(stored, kMemberGradeOffset + i), grades[i]) << i;
  EXPECT_EQ(Field(stored.family_name, 8), "アオイ");
  EXPECT_EQ(Field(stored.given_name, 6), "新");
  EXPECT_EQ(Field(stored.given_reading, 14), "アラタ");
  EXPECT_EQ(Player_Position(stored), 5u);
  // A neighbouring place is still empty, so the member went to place 4 and did not spill over.
  EXPECT_EQ(Game_State().new_members[0].index, 255);
}

TEST_F(DatchgScreensTest, CancelAndClosingTheFrameBringBackTheRunningSettings) {
  // Both ways out restore the settings and store no member. Cancel is also expected to ask for the
  // top menu, which is not checked for the closed frame.
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel);
    Game_State().system.music_mode = 1;
    // Both rounds must begin alike, and the first one leaves the scene at the top menu.
    SceneState = SCENE_WAIT;
    ASSERT_EQ(Makesin_Create(&MakesinHandles, BaseWnd(), kSlot, 1), 0);
    if (cancel) {
      Command(MakesinHandles.client, CMD_CANCEL);
      EXPECT_EQ(SceneState, SCENE_TOP_MENU);
    } else {
      Frame_Close(MakesinHandles.frame);
      Run();
    }
    EXPECT_EQ(MakesinHandles.frame, nullptr);
    EXPECT_EQ(Game_State().system.music_mode, 2);
    EXPECT_EQ(Game_State().new_members[1].index, 255);
  }
}

}  // namespace
