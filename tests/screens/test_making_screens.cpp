// The school-creation frame and its first three screens over the BASE
// window, drawn with the forged art: the frame's clearing, the shared
// create and close steps, the event mode, the school screen's map, list and
// form with the prefecture's school count, and the emblem screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/prefecture_map.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/making/eventmode.h"
#include "screens/making/kousyo.h"
#include "screens/making/making_base.h"
#include "screens/making/school.h"
#include "season/calendar/calendar.h"
#include "season/services.h"
#include "tests/screens/effect_probe.h"
#include "tests/screens/making_desktop.h"
#include "tools/forge/art/art_resources.h"

namespace {

constexpr char kNoticeClass[] = "ZRN TEST NOTICE";

// What the screens asked of the shell and of the season's message window.
struct Recorder {
  std::vector<std::string> lines;     // one-line messages (UTF-8)
  // Holds the byte length of each notice's text, not a window. Entry i belongs to the owner at the
  // same place in noticeOwners.
  std::vector<int> notices;           // notice windows shown, by owner order
  std::vector<HWND> noticeOwners;
  int noticesClosed = 0;
};
// The window procedure and the services reach the running test's recorder through this pointer.
// ShowLine uses it without a null check, so it has to be set before a screen can show a notice.
Recorder* g_rec = nullptr;

// Counts only closes that are asked for by command. A plain DestroyWindow on a notice leaves the
// counter alone, which the notice test uses to tell the two apart.
LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && LOWORD(wparam) == MSGWND_CMD_CLOSE_QUIET) {
    if (g_rec) ++g_rec->noticesClosed;
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// The navigator stands in as a hidden window that closes on command 120.
class NoticeServices : public SeasonServices {
 public:
  // The window is created without parent or owner, so destroying the screen does not take it
  // along; the screen has to close it by command. The handle goes back through out, and 0 reports
  // success.
  int ShowLine(HWND* out, HWND owner, int, int, int, int, const char* text) override {
    HWND w = CreateWindowExA(0, kNoticeClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_rec->notices.push_back(static_cast<int>(std::strlen(text)));
    g_rec->noticeOwners.push_back(owner);
    if (out) *out = w;
    return 0;
  }
};

class MakingHost : public MakingTestHost {
 public:
  // Only the text is kept and no window is made, so a test can check the message without having to
  // dismiss it.
  HWND ShowMessageLine(HWND, int, int, int, int, const char* text) override {
    g_rec->lines.push_back(cp932::ToUtf8(text));
    return nullptr;
  }
};

// Fills one of the record's 14-byte name fields. The field is zeroed first, so a short name is
// padded; a name of 14 bytes leaves no closing zero.
void Name(char* field, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, 14);
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), 14));
}

class MakingScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT inside a helper returns from that helper only. The wrapper makes SetUp stop
    // as well, so nothing below runs on a half-open desktop.
    ASSERT_NO_FATAL_FAILURE(desktop_.Open(&host_, ZRN_GAME_DIR, &notices_));
    g_rec = &rec_;
    WNDCLASSA wc{};
    wc.lpfnWndProc = NoticeProc;
    wc.lpszClassName = kNoticeClass;
    RegisterClassA(&wc);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MakingEventMode_Register(), 0);
    ASSERT_EQ(MakingSchool_Register(), 0);
    ASSERT_EQ(MakingKousyo_Register(), 0);
    // The list draws through the global set, which gets pointers to the fixture's own pictures.
    // TearDown has to empty the set before those pictures are destroyed with the fixture.
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      PvlistPicts.pictures[i] = &pvlist_[i];
    }
    ASSERT_EQ(Pict_Load(glyphs_, "system\\SSFN1_B.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(escapes_, "system\\SSFN2_B.V12", nullptr), 0);
    TextPicts.glyphs_black = &glyphs_;
    TextPicts.escapes_black = &escapes_;
    TextPicts.alphabet = &pvlist_[PVP_ALPHABET];
    // Prefecture 13 holds five schools; prefecture 20 is full.
    GameState& g = Game_State();
    // The schools differ in nearly every field, so a screen or copy that takes the wrong row shows
    // up. School 3 alone is of kind 8, the others of kind 0.
    const char* names[5] = {"東山", "桜丘", "緑ヶ丘", "白浜", "青葉"};
    g.prefectures[13].school_count = 5;
    for (int i = 0; i < 5; ++i) {
      SchoolRecord& s = g.school_db[13][i];
      s.school = static_cast<U8>(i);
      s.prefecture = 13;
      Name(s.name, names[i]);
      Name(s.name2, names[i]);
      Rec_Put<U16>(s, 41, static_cast<U16>(i == 3 ? 8 : 0));
      s.team_base = static_cast<U8>(40 * i);
      // The eight grades run from 30 to 205 in steps of 25, and each school starts one step later:
      // school 0 begins with 30, school 1 with 55. All of them fit a byte.
      for (int k = 0; k < 8; ++k) s.team_grades[k] = static_cast<U8>(30 + 25 * ((i + k) % 8));
      // The words at 52, 54 and 56 and the byte at 59 are the choices in the four emblem rows;
      // school 1 gets 4, 11, 3 and 1.
      Rec_Put<U16>(s, 52, static_cast<U16>(3 + i));
      Rec_Put<U16>(s, 54, static_cast<U16>(10 + i));
      Rec_Put<U16>(s, 56, static_cast<U16>(2 + i));
      Rec_Put<U8>(s, 59, static_cast<U8>(i));
      s.reputation = static_cast<U16>(100 * i);
    }
    // 219 is the first count at which no further school can be founded.
    g.prefectures[20].school_count = 219;
  }
  void TearDown() override {
    // The desktop closes while the pictures and the recorder are still set, so a window that draws
    // or a notice that closes on the way out still finds them.
    desktop_.Close();
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    g_rec = nullptr;
  }

  WindowHolder& H() { return Holder(HOLDER_MAKING); }
  HWND Frame() { return H().frame; }
  HWND Client() { return H().client; }

  void OpenFrame() { ASSERT_EQ(Making_CreateFrame(&H(), MakingTest_BaseWindow()), 0); }
  // Stands in for the scene loop: a screen only writes SceneState, and the test then opens the
  // next one by hand. Scenes other than the event mode and the school screen open the emblem
  // screen.
  void Open(int scene) {
    const int r = scene == SCENE_MAKING_EVENT_MODE ? MakingEventMode_Create(&H(), Frame())
                  : scene == SCENE_MAKING_SCHOOL   ? MakingSchool_Create(&H(), Frame())
                                                   : MakingKousyo_Create(&H(), Frame());
    ASSERT_EQ(r, 0);
    ASSERT_NE(Client(), nullptr);
    // Resetting the state here means that a scene found there later was written by this screen and
    // is not left from the one before.
    SceneState = SCENE_WAIT;
    platform::Headless_RunUntilIdle();
  }
  // The command is handled before SendMessageA returns; the run afterwards delivers what it
  // posted. The high word is the notification code, which tells the end of a message from a button
  // press.
  void Command(int id, int high = 0) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, high), 0);
    platform::Headless_RunUntilIdle();
  }
  void Move(int x, int y) { SendMessageA(Client(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
  void Click(int x, int y) {
    SendMessageA(Client(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  // Five pixels in from the corner lies inside the tile. The index may also be one of the map's
  // entries past the prefectures, such as the name form.
  void ClickPrefecture(int p) {
    const PrefectureMapEntry& e = PrefectureMap[p];
    Click(e.left + 5, e.top + 5);
  }
  // The state belongs to the open client window, so it is fetched anew on each call. A reference
  // kept from one screen must not be used after that screen has closed.
  MakingSchoolState& School() { return *MakingPage_StateOf<MakingSchoolState>(Client()); }
  MakingKousyoState& Kousyo() { return *MakingPage_StateOf<MakingKousyoState>(Client()); }

  // A click on row r of the school list, as the user makes it.
  void ClickRow(int r) {
    // The list is a window of its own and takes the mouse in its own coordinates. Rows count from
    // the top of its area: row 3 is hit ten pixels below the top edge of the fourth row.
    HWND list = School().list;
    PvlistState st;
    Pvlist_GetState(list, &st);
    const int x = st.area.left + 20;
    const int y = st.area.top + PVLIST_ROW_HEIGHT * r + 10;
    SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  // Founds a school named name in the open form (co-educational, own kind).
  void Found(const char* name) {
    // Needs a picked prefecture that still has room. Afterwards the new school heads the list but
    // is not chosen yet, so a click on row 0 has to follow before Next.
    Command(MAKING_SCHOOL_FOUND_ID);
    ASSERT_EQ(School().mode, MAKING_SCHOOL_FORM);
    SetWindowTextA(School().edit, cp932::FromUtf8(name).c_str());
    Command(MAKING_CMD_OK);
  }

  static void ExpectGolden(const char* name) { MakingTest_ExpectGolden(name); }

  MakingHost host_;
  NoticeServices notices_;
  Recorder rec_;
  Picture pvlist_[PVP_COUNT];
  Picture glyphs_, escapes_;
  // Declared last and so destroyed first, while the host, the services and the pictures it was
  // used with still exist.
  MakingDesktop desktop_;
};

TEST_F(MakingScreensTest, TheFrameClearsTheOwnRecordsAndKeepsTheSystemRecord) {
  GameState& g = Game_State();
  // The fillers are not zero, so a record that the frame fails to clear is noticed. The system
  // record gets another pattern and must come through unchanged.
  std::memset(static_cast<void*>(&g.schedule), 0xAA, sizeof g.schedule);
  std::memset(static_cast<void*>(&g.school), 0xAA, sizeof g.school);
  std::memset(static_cast<void*>(&g.director), 0xAA, sizeof g.director);
  std::memset(static_cast<void*>(g.managers.data()), 0xAA, sizeof g.managers);
  std::memset(static_cast<void*>(g.team.data()), 0xAA, sizeof g.team);
  std::memset(static_cast<void*>(&g.system), 0x5A, sizeof g.system);
  const auto system = std::make_unique<SystemRecord>(g.system);
  OpenFrame();
  const auto zero = std::make_unique<GameState>();
  std::memset(static_cast<void*>(zero.get()), 0, sizeof *zero);
  // The schedule is the one record here that does not end up all zero: it is cleared, then given
  // its weekday offset and its day marks. The expected copy is built in the same steps.
  auto schedule = std::make_unique<ScheduleRecord>();
  std::memset(static_cast<void*>(schedule.get()), 0, sizeof *schedule);
  // April 1 stands in the column of the system date's weekday.
  schedule->first_day_offset = static_cast<I8>(Cal_AprilFirstWeekday(system->date));
  Cal_BuildDayMarks(*schedule);
  EXPECT_EQ(std::memcmp(&g.schedule, schedule.get(), sizeof g.schedule), 0);
  EXPECT_EQ(std::memcmp(&g.school, &zero->school, sizeof g.school), 0);
  EXPECT_EQ(std::memcmp(&g.director, &zero->director, sizeof g.director), 0);
  EXPECT_EQ(std::memcmp(g.managers.data(), zero->managers.data(), sizeof g.managers), 0);
  EXPECT_EQ(std::memcmp(g.team.data(), zero->team.data(), sizeof g.team), 0);
  EXPECT_EQ(std::memcmp(&g.system, system.get(), sizeof g.system), 0);
  EXPECT_EQ(GetDlgCtrlID(Frame()), MAKING_FRAME_ID);
  // A second call only re-shows the frame.
  HWND frame = Frame();
  // The frame is looked up by its control id under the BASE window; getting the same handle back
  // shows that no second frame was made.
  ASSERT_EQ(Making_CreateFrame(&H(), MakingTest_BaseWindow()), 0);
  EXPECT_EQ(GetDlgItem(MakingTest_BaseWindow(), MAKING_FRAME_ID), frame);
}

TEST_F(MakingScreensTest, EventModeChoosesAndBackRestoresTheSystemRecord) {
  GameState& g = Game_State();
  g.system.plugin_events = 0;
  g.system.music_mode = 1;
  OpenFrame();
  Open(SCENE_MAKING_EVENT_MODE);
  ExpectGolden("making-eventmode");
  Command(MAKING_CMD_EVENTS_ON);
  EXPECT_EQ(g.system.plugin_events, 1);
  EXPECT_EQ(SceneState, SCENE_MAKING_SCHOOL);
  // A choice closes only the client. The frame stays and takes the next screen.
  EXPECT_EQ(Client(), nullptr);

  // Back from the school screen opens the event mode anew, which keeps a
  // new copy; the second choice is the one that stays.
  Open(SCENE_MAKING_SCHOOL);
  ClickPrefecture(PREFECTURE_MAP_NAME_FORM);  // the system record changes here
  Command(MAKING_CMD_BACK);
  EXPECT_EQ(SceneState, SCENE_MAKING_EVENT_MODE);
  Open(SCENE_MAKING_EVENT_MODE);
  Command(MAKING_CMD_EVENTS_OFF);
  EXPECT_EQ(g.system.plugin_events, 0);
  Open(SCENE_MAKING_EVENT_MODE);
  // Back puts back every byte as it was when the screen last opened.
  const auto opened = std::make_unique<SystemRecord>(g.system);
  // The bit is set at this opening, so the copy that Back restores has to contain it.
  EXPECT_NE(g.system.mode_flags & 0x08, 0);
  // Both fields are changed behind the screen's back, so the comparison below fails unless Back
  // restores the whole record and not just the event setting.
  g.system.plugin_events = 1;
  g.system.date = 12345;
  Command(MAKING_CMD_BACK);
  EXPECT_EQ(SceneState, SCENE_TOP_MENU);
  EXPECT_EQ(std::memcmp(&g.system, opened.get(), sizeof g.system), 0);
  // Going back from the first screen of the chain also closes the frame, unlike a step between two
  // screens.
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_EQ(GetDlgItem(MakingTest_BaseWindow(), MAKING_FRAME_ID), nullptr);
}

TEST_F(MakingScreensTest, NoticesFollowTheSettingAndCloseWithTheScreen) {
  GameState& g = Game_State();
  OpenFrame();
  System_SetBalloonsOff(g.system, 1);
  Open(SCENE_MAKING_SCHOOL);
  EXPECT_TRUE(rec_.notices.empty());
  // The frame's help button reaches the screen: its notice shows all the same.
  PostMessageA(Frame(), WM_SYSCOMMAND, SC_FRAME_HELP, 0);
  // The help command was posted, not sent, so it takes effect only when the queue runs.
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(rec_.notices.size(), 1u);
  EXPECT_EQ(rec_.noticeOwners[0], Client());
  EXPECT_NE(School().notice, nullptr);
  // Closing the screen closes its notice.
  Command(MAKING_CMD_BACK);
  EXPECT_EQ(rec_.noticesClosed, 1);

  System_SetBalloonsOff(g.system, 0);
  Open(SCENE_MAKING_KOUSYO);
  // With balloons on, opening the screen shows its notice unasked. The list still holds the one
  // from the help button, which makes two.
  EXPECT_EQ(rec_.notices.size(), 2u);
  HWND notice = Kousyo().notice;
  ASSERT_NE(notice, nullptr);
  // The notice's own close tells the screen, which then forgets it.
  Command(MAKING_CMD_NOTICE_GONE);
  EXPECT_EQ(Kousyo().notice, nullptr);
  // Destroyed directly, without the close command, so the counter stays at 1. If the screen still
  // held the handle, Next would act on a window that is gone.
  DestroyWindow(notice);
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(rec_.noticesClosed, 1);
  EXPECT_EQ(SceneState, SCENE_MAKING_KOUKA);
}

TEST_F(MakingScreensTest, AClickMadeBeforeAScreenOpensIsNotDelivered) {
  OpenFrame();
  RECT area{};
  Frame_GetClientArea(Frame(), &area);
  // The map's coordinates start at the client's corner, so the frame's client area is added before
  // the point is turned into screen coordinates.
  POINT at{area.left + PrefectureMap[13].left + 5, area.top + PrefectureMap[13].top + 5};
  ClientToScreen(Frame(), &at);
  // The button goes down before the screen exists and comes up after. MakingSchool_Create is
  // called directly because the helper would run the queue in between.
  platform::Headless_MouseDown(at.x, at.y);
  ASSERT_EQ(MakingSchool_Create(&H(), Frame()), 0);
  platform::Headless_MouseUp(at.x, at.y);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(School().prefecture, -1);
  // The same click after the screen opened picks the prefecture.
  platform::Headless_Click(at.x, at.y);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(School().prefecture, 13);
}

TEST_F(MakingScreensTest, PickingAnExistingSchoolCopiesItOnNext) {
  OpenFrame();
  Open(SCENE_MAKING_SCHOOL);
  Move(PrefectureMap[13].left + 5, PrefectureMap[13].top + 5);
  ExpectGolden("making-school-map-hover");
  ClickPrefecture(13);
  EXPECT_EQ(School().mode, MAKING_SCHOOL_PREFECTURE);
  EXPECT_EQ(School().prefectureKind, 0);
  EXPECT_TRUE(IsWindowVisible(School().found));
  EXPECT_FALSE(IsWindowEnabled(School().next));  // Next waits for a school
  EXPECT_EQ(IconWnd_GetState(School().next), 0);
  ClickRow(3);
  EXPECT_TRUE(IsWindowEnabled(School().next));
  ASSERT_EQ(School().mode, MAKING_SCHOOL_CHOSEN);
  // The choice points into the school database; the copy into the own record is made only on Next.
  EXPECT_EQ(School().chosen, &Game_State().school_db[13][3]);
  Move(10, 440);  // off the map: the chart of the chosen school stays
  ExpectGolden("making-school-chosen");
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(SceneState, SCENE_MAKING_KOUSYO);
  EXPECT_EQ(std::memcmp(&Game_State().school, &Game_State().school_db[13][3], sizeof(SchoolRecord)), 0);
  // An existing school is already counted, so choosing it leaves the count at 5.
  EXPECT_EQ(Game_State().prefectures[13].school_count, 5);
}

TEST_F(MakingScreensTest, AFoundedSchoolKeepsItsNumberAndTheCountStaysRight) {
  GameState& g = Game_State();
  OpenFrame();
  Open(SCENE_MAKING_SCHOOL);
  ClickPrefecture(13);
  Command(MAKING_SCHOOL_FOUND_ID);
  ExpectGolden("making-school-form");
  char typed[32] = {};
  GetWindowTextA(School().edit, typed, sizeof typed);
  EXPECT_EQ(cp932::ToUtf8(typed), "緑ヶ丘学園");
  EXPECT_EQ(SendMessageA(School().combo, CB_GETCOUNT, 0, 0), 8);
  SetWindowTextA(School().edit, cp932::FromUtf8("新星").c_str());
  Command(MAKING_CMD_OK);
  ASSERT_EQ(School().newSchoolFlag, 1);
  // Numbers 0 to 4 are taken, so the new school gets the old count, 5, as its number.
  EXPECT_EQ(School().newSchool.school, 5);
  ClickRow(0);  // the founded school is the list's first row
  ASSERT_EQ(School().chosen, &School().newSchool);
  Command(MAKING_CMD_NEXT);
  // Founding alone does not count the school; Next raises the count from 5 to 6.
  EXPECT_EQ(g.prefectures[13].school_count, 6);
  EXPECT_EQ(g.school.school, 5);
  EXPECT_EQ(g.school.founding, 1);

  // Back from the emblem screen, found again: the same number, one count.
  Open(SCENE_MAKING_KOUSYO);
  Command(MAKING_CMD_BACK);
  Open(SCENE_MAKING_SCHOOL);
  // Opening the school screen again takes the uncommitted school back out of the count, 6 to 5.
  // Without that, the second founding would get number 6 and leave a gap.
  EXPECT_EQ(g.prefectures[13].school_count, 5);
  ClickPrefecture(13);
  Found("新星");
  ClickRow(0);
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(g.school.school, 5);
  EXPECT_EQ(g.prefectures[13].school_count, 6);

  // Back twice to the event mode and on again: the count is taken back once.
  Open(SCENE_MAKING_KOUSYO);
  Command(MAKING_CMD_BACK);
  Open(SCENE_MAKING_SCHOOL);
  Command(MAKING_CMD_BACK);
  Open(SCENE_MAKING_EVENT_MODE);
  Command(MAKING_CMD_EVENTS_ON);
  Open(SCENE_MAKING_SCHOOL);
  // The screen has opened twice since the last Next, but only the first opening lowered the count;
  // a second step down would give 4.
  EXPECT_EQ(g.prefectures[13].school_count, 5);

  // Picking an existing school after founding one does not raise the count.
  ClickPrefecture(13);
  Found("新星");
  ClickRow(2);
  // The founded school holds row 0 and pushes the others down by one, so row 2 is school 1.
  EXPECT_EQ(School().chosen, &g.school_db[13][1]);
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(g.prefectures[13].school_count, 5);
  EXPECT_EQ(g.school.founding, 0);
}

TEST_F(MakingScreensTest, AnEmptyNameIsRefusedWithItsMessage) {
  OpenFrame();
  Open(SCENE_MAKING_SCHOOL);
  ClickPrefecture(13);
  Command(MAKING_SCHOOL_FOUND_ID);
  SetWindowTextA(School().edit, "\x01");
  Command(MAKING_CMD_OK);
  // The message is a conversation line in the message window.
  ASSERT_NE(MsgWndHolder.client, nullptr);
  MsgWndState shown{};
  ASSERT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &shown), 0);
  EXPECT_EQ(cp932::ToUtf8(shown.text), "学校名を入れてください。");
  // While the message is up the flag is set and the screen is disabled, so the form takes no input
  // until the end of the message arrives.
  EXPECT_EQ(School().nameMessage, 1);
  EXPECT_FALSE(IsWindowEnabled(Client()));
  EXPECT_EQ(School().newSchoolFlag, 0);
  EXPECT_EQ(School().mode, MAKING_SCHOOL_FORM);
  // The id is the same as the form's OK button. Only the high word 0xFFFF marks it as the
  // message's end; with 0 it would submit the form again.
  Command(MAKING_CMD_OK, 0xFFFF);  // the message's end
  EXPECT_EQ(School().nameMessage, 0);
  EXPECT_TRUE(IsWindowEnabled(Client()));
  EXPECT_EQ(School().mode, MAKING_SCHOOL_FORM);
  Command(MAKING_CMD_CANCEL);
  EXPECT_EQ(School().mode, MAKING_SCHOOL_PREFECTURE);
  EXPECT_FALSE(IsWindowVisible(School().edit));
}

TEST_F(MakingScreensTest, AFullPrefectureTakesNoNewSchool) {
  OpenFrame();
  Open(SCENE_MAKING_SCHOOL);
  ClickPrefecture(20);
  EXPECT_FALSE(IsWindowVisible(School().found));
  ASSERT_EQ(rec_.lines.size(), 1u);
  EXPECT_EQ(rec_.lines[0], "この都道府県には、これ以上新しい学校を作れません。");
  // Hiding the button is not enough, as the command can still arrive; the screen has to refuse it
  // and stay in its mode.
  Command(MAKING_SCHOOL_FOUND_ID);
  EXPECT_EQ(School().mode, MAKING_SCHOOL_PREFECTURE);
  ClickPrefecture(13);
  EXPECT_TRUE(IsWindowVisible(School().found));
}

TEST_F(MakingScreensTest, ANewSchoolOpensTheEmblemScreenOnItsDefaults) {
  int ok = 0;
  NewSchoolInput in;
  in.prefecture = 13;
  in.schoolCount = 5;
  const std::string name = cp932::FromUtf8("緑ヶ丘学園");
  in.typed = name.c_str();
  in.typedBytes = 14;
  OpenFrame();
  // The school is built after OpenFrame because creating the frame clears the own school record.
  ok = MakingSchool_BuildNewSchool(in, &Game_State().school);
  ASSERT_EQ(ok, 1);
  Open(SCENE_MAKING_KOUSYO);
  const MakingKousyoState& k = Kousyo();
  EXPECT_EQ(k.rows[0].chosen, 1);
  EXPECT_EQ(k.rows[1].chosen, 12);
  EXPECT_EQ(k.rows[2].chosen, 0);
  EXPECT_EQ(k.rows[3].chosen, 0);
  // With 72 values and five visible, the row could start as late as 67, so the chosen 12 comes
  // first.
  EXPECT_EQ(k.rows[1].first, 12);
  ExpectGolden("making-kousyo-new");
}

TEST_F(MakingScreensTest, EmblemRowsScrollChooseAndKeepAStoredValue) {
  GameState& g = Game_State();
  OpenFrame();
  std::memcpy(static_cast<void*>(&g.school), &g.school_db[13][1], sizeof g.school);
  Rec_Put<U16>(g.school, 52, 80);  // beyond part 1's 56 values
  Rec_Put<U16>(g.school, 54, 20);
  Rec_Put<U16>(g.school, 56, 11);
  Rec_Put<U8>(g.school, 59, 2);
  Open(SCENE_MAKING_KOUSYO);
  MakingKousyoState& k = Kousyo();
  EXPECT_EQ(k.rows[0].chosen, 80);
  // The stored 80 has no place among the 56 values, so the row shows its last five, from 51, and
  // keeps 80 as the choice.
  EXPECT_EQ(k.rows[0].first, 51);
  EXPECT_EQ(k.rows[3].first, 2);
  Move(74 + 5, 184 + 5);  // part 2, its second visible item: the hover outline
  // The row starts at its chosen value 20, which makes the second visible item 21.
  EXPECT_EQ(k.rows[1].hover, 21);
  ExpectGolden("making-kousyo-db");

  // The sound of a choice: none for the chosen item.
  ASSERT_NO_FATAL_FAILURE(ListenForEffectZero());
  Click(22 + 5, 274 + 5);  // part 3's first visible item is value 11, the chosen one
  EXPECT_FALSE(EffectZeroPlaying());
  EXPECT_EQ(k.rows[2].chosen, 11);
  Click(74 + 5, 274 + 5);
  EXPECT_TRUE(EffectZeroPlaying());
  EXPECT_EQ(k.rows[2].chosen, 12);
  Snd_UnloadAllSe();
  Ds_Release(&GameSoundChannels);
  SndEvt_Release(&GameSoundEvents);
  Snd_ClearSeCache();

  // Scrolling keeps the choice; the stored 80 is kept on Next.
  SendMessageA(Client(), WM_HSCROLL, MAKEWPARAM(SCBAR_LINE_UP, 0), reinterpret_cast<LPARAM>(k.rows[0].bar));
  // The bar passed with the message tells the screen which row to scroll; one line up moves the
  // first row from 51 to 50.
  EXPECT_EQ(k.rows[0].first, 50);
  SendMessageA(Client(), WM_HSCROLL, MAKEWPARAM(SCBAR_PAGE_DOWN, 0), reinterpret_cast<LPARAM>(k.rows[0].bar));
  EXPECT_EQ(k.rows[0].first, 51);  // clamped to the bar's range
  EXPECT_EQ(k.rows[0].chosen, 80);
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(SceneState, SCENE_MAKING_KOUKA);
  // Next writes the four choices back: the untouched 80, 20 and 2 as they were, and the third part
  // as 12 from the click above.
  EXPECT_EQ(Rec_U16(g.school, 52), 80);
  EXPECT_EQ(Rec_U16(g.school, 54), 20);
  EXPECT_EQ(Rec_U16(g.school, 56), 12);
  EXPECT_EQ(Rec_U8(g.school, 59), 2);
}

}  // namespace
