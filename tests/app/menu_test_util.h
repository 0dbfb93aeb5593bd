// Fixture of the menu-bar, shortcut-bar and command-enabling tests: the
// main frame with its BASE window, menu window and shortcut bar over a
// temporary picture archive holding 72 x 20 menu buttons and 48 x 48 icons
// (frame k of every picture filled with colour 100 + k). The main frame's
// commands are recorded.
#pragma once

#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_table.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_bar.h"
#include "app/shell/shortcut_catalogue.h"
#include "data/game_state.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "tests/app/app_test_util.h"

namespace menu_test {

// Low words of the commands caught by RecordingMainProc, oldest first. SetUp empties the list.
inline std::vector<WPARAM>& MainCommands() {
  static std::vector<WPARAM> commands;
  return commands;
}

// The main frame's own window procedure. It must be stored before RecordingMainProc is installed,
// because that one forwards to it.
inline WNDPROC& MainProc() {
  static WNDPROC proc = nullptr;
  return proc;
}

// Commands from 140 up are noted and swallowed, so the frame never acts on them; 139 and below
// still reach it. The high word is dropped: a wparam of 0x000100C8 is recorded as 200.
inline LRESULT CALLBACK RecordingMainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND && LOWORD(wparam) >= 140) {
    MainCommands().push_back(LOWORD(wparam));
    return 0;
  }
  return CallWindowProcA(MainProc(), hwnd, msg, wparam, lparam);
}

class MenuShellTest : public app_test::ShellTest {
 protected:
  void SetUp() override {
    app_test::ShellTest::SetUp();
    const char* menus[] = {"nittei", "teamkeikaku", "kantoku", "jouhou", "window", "system", "help",
                           "dageki", "sourui",      "koutai",  "denrei", "toukyuu", "syubi"};
    for (const char* m : menus) WriteHost(std::string("art/V12/menu/menu_") + m + ".v12", app_test::SolidFrames(4, 72, 20));
    for (const auto& e : ShortcutSeasonCatalogue) WriteIcon(e.picture);
    for (const auto& e : ShortcutMatchCatalogue) WriteIcon(e.picture);
    // The base fixture has already built an archive without the menu buttons and icons. It is
    // closed and built anew from the fuller folder.
    Pict_CloseArchive();
    ASSERT_GT(Fos_Build("art\\V12\\", "v12.fos"), 0u);

    // These globals outlive a test, so they are put back before any window is created and can read
    // them.
    Game_Reset();
    Frame_ResetState();
    MenuMode = -1;
    WindowListPopup = 0;
    ScreenMode = 0;
    ActiveMatchKind = 0;
    MatchHaltFlag = 0;
    FieldPlayFlag = 0;
    TournamentTableHolder = nullptr;
    MainCommands().clear();
    // The registration calls report success differently: IconWnd_Register and ScBar_Register
    // return non-zero, the others 0.
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(MenuWnd_Register(nullptr), 0);
    ASSERT_EQ(Shortcut_Register(nullptr), 0);

    // The two divisions give 112 and 84, the margins that centre an 800 x 600 area in 1024 x 768.
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, (1024 - 800) / 2,
                           (768 - 600) / 2, 802, 617, nullptr, 0, -1),
              0);
    Frame_SetSizeLimits(MainFrame.frame, 320, 240, -1, -1);
    HWND bar = nullptr;
    ASSERT_EQ(Shortcut_CreateBase(&bar, MainFrame.frame), 0);
    Frame_SetShortcutDocked(MainFrame.frame, 1, 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    // This holder is gone when SetUp returns; the helpers below reach the menu through the global
    // MenuWindow.
    WindowHolder menu_holder;
    ASSERT_EQ(MenuWnd_Create(&menu_holder, MainFrame.frame, reinterpret_cast<HMENU>(2)), 0);
    ShowWindow(bar, SW_SHOW);
    ShowWindow(base(), SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    // Going inactive first makes the second call a real change to active, whatever the state was
    // before.
    platform::Headless_SetAppActive(false);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    // The recorder is put in after creation and layout, so the real procedure handles the messages
    // sent during those steps.
    MainProc() = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(MainFrame.frame, GWLP_WNDPROC));
    SetWindowLongPtrA(MainFrame.frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingMainProc));
    platform::Headless_RunUntilIdle();
  }
  void TearDown() override {
    // Destroying the main frame takes its child windows along. The checks that follow need this
    // done first, as they expect the item data and the global handles to be gone.
    if (MainFrame.frame) DestroyWindow(MainFrame.frame);
    // Every item's data went with the menu window.
    EXPECT_EQ(MenuWnd_ItemDataCount(), 0);
    EXPECT_EQ(MenuWindow, nullptr);
    EXPECT_EQ(ShortcutBar, nullptr);
    Frame_ResetState();
    MenuMode = -1;
    WindowListPopup = 0;
    // The base teardown comes last because it resets the headless layer in which the windows live.
    app_test::ShellTest::TearDown();
  }

  void WriteIcon(const char* name) {
    std::string rel = std::string("art/V12/") + name;
    // Catalogue names may use backslashes, whereas the host path needs slashes: "a\b.v12" becomes
    // "a/b.v12".
    for (char& c : rel) c = c == '\\' ? '/' : c;
    WriteHost(rel, app_test::SolidFrames(4, 48, 48));
  }

  static HWND base() { return WindowHolderBlock[1].frame; }
  static HWND Button(int id) { return GetDlgItem(MainFrame.frame, id); }
  static HMENU Popup(int index) {
    // Starts as null, so a lookup that writes nothing gives null.
    HMENU m = nullptr;
    MenuWnd_GetPopup(MenuWindow, index, &m);
    return m;
  }
  // A window's top-left corner in its parent's client coordinates.
  static POINT InParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // A null source window means screen coordinates. The count of 2 converts the rectangle as two
    // points, its top-left and bottom-right corners.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return POINT{r.left, r.top};
  }
  static POINT Centre(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // In screen coordinates: a 72 x 20 button at (100, 50) gives (136, 60).
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // "on", "lock" (normal look, ignores the mouse) or "off" (disabled look).
  static std::string ButtonState(int id) {
    HWND b = Button(id);
    if (!b) return "none";
    // State 0 is tested first, so a button that is also marked disabled reports "off" and not
    // "lock".
    if (IconWnd_GetState(b) == 0) return "off";
    return IconWnd_IsDisabled(b) ? "lock" : "on";
  }
  // "on" / "off" for an item, "none" when the pop-up has no such item.
  static std::string ItemState(int popup, int command) {
    MenuItemData d;
    // A non-zero result means the item was not found, and d is not looked at then.
    if (MenuWnd_GetItem(MenuWindow, popup, command, 0, &d) != 0) return "none";
    return (d.flags & MENU_ITEM_DISABLED) ? "off" : "on";
  }
};

}  // namespace menu_test
