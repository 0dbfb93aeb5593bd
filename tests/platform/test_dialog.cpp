// Dialog boxes from templates: modal and modeless boxes, the dialog
// manager's keys, dialog units and the item calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win_controls.h"
#include "tests/platform/window_test_util.h"

namespace {

constexpr WORD kTemplate = 113;
constexpr int kEdit = 1251;
constexpr int kStatic = 1010;

// What TestDlgProc saw, kept global because a dialog procedure has no object of its own.
// static_brush runs the other way: a test sets it before creating the box and the procedure hands
// it out.
struct Seen {
  LPARAM init_param = 0;
  std::vector<int> commands;
  HBRUSH static_brush = nullptr;
  HWND static_asked = nullptr;
};
Seen g_seen;

// Records OK and Cancel in the order they arrive and ends the box with the command's id, so
// DialogBoxParamA returns that id. Other commands are swallowed unrecorded, so the recorded list
// holds just the two buttons.
INT_PTR CALLBACK TestDlgProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG:
      g_seen.init_param = lparam;
      SetDlgItemTextA(dlg, kStatic, "\x90\xda\x91\xb1\x92\x86");  // 接続中
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) g_seen.commands.push_back(LOWORD(wparam));
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) EndDialog(dlg, LOWORD(wparam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
      g_seen.static_asked = reinterpret_cast<HWND>(lparam);
      // While the brush is null this returns 0, the same as FALSE, and the dialog manager falls
      // back to its default colours.
      return reinterpret_cast<INT_PTR>(g_seen.static_brush);
    default:
      return FALSE;
  }
}

class DialogTest : public wtest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    // The record outlives a test, so it is cleared here to keep commands of an earlier box out of
    // the next one.
    g_seen = Seen{};
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 158;
    t.cy = 57;
    t.caption = "\x90\xda\x91\xb1\x92\x86";
    t.items = {
        {"STATIC", "\x83\x54\x81\x5b\x83\x6f\x81\x5b", kStatic, SS_CENTER, 0, 16, 4, 128, 8},
        {"EDIT", "", kEdit, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 0, 16, 14, 128, 10},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 20, 36, 50, 14},
        {"BUTTON", "\xb7\xac\xdd\xbe\xd9", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, 88, 36, 50, 14},
    };
    platform::Res_AddDialog(kTemplate, t);
    owner_ = Top(0, 0, 640, 480);
  }
  HWND owner_ = nullptr;
};

TEST_F(DialogTest, ModalBoxEndsWithOkOnReturnAndCancelOnEscape) {
  struct Case {
    int key;
    INT_PTR want;
  };
  for (const Case& c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
    g_seen = Seen{};
    // The key is queued before the box exists: DialogBoxParamA does not return until the box ends,
    // so nothing could press it afterwards.
    platform::Headless_KeyPress(c.key);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner_, TestDlgProc, 77), c.want);
    EXPECT_EQ(g_seen.init_param, 77);
    EXPECT_EQ(g_seen.commands, std::vector<int>{static_cast<int>(c.want)});
    // A modal box disables its owner while it runs, so the owner must be usable again once the
    // call returns.
    EXPECT_TRUE(IsWindowEnabled(owner_));
    // "#32770" is the window class of dialog boxes; finding none shows that the box was destroyed.
    EXPECT_FALSE(FindWindowA("#32770", nullptr));
  }
}

TEST_F(DialogTest, TypedTextReachesTheFocusedEditAndTabMovesOn) {
  // Type into the first tab stop (the edit), Tab to OK, then Return.
  platform::Headless_Text("ab\x82\xa0");
  platform::Headless_KeyPress(VK_TAB);
  // The first Tab goes from the edit to OK, this one from OK to Cancel.
  platform::Headless_KeyPress(VK_TAB);
  platform::Headless_KeyPress(VK_RETURN);
  struct Probe {
    static INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM w, LPARAM l) {
      // The text is fetched before TestDlgProc gets the command, because that call ends the box
      // and the edit goes with it.
      if (msg == WM_COMMAND && LOWORD(w) == IDCANCEL) {
        char buf[16];
        GetDlgItemTextA(dlg, kEdit, buf, sizeof buf);
        text() = buf;
      }
      return TestDlgProc(dlg, msg, w, l);
    }
    // A local class cannot have static data members, so the string lives inside a static function.
    static std::string& text() {
      static std::string t;
      return t;
    }
  };
  // Return on the focused Cancel button presses Cancel, not the default.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner_, Probe::Proc, 0), IDCANCEL);
  EXPECT_EQ(Probe::text(), "ab\x82\xa0");
}

TEST_F(DialogTest, ModelessBoxGetsItsKeysThroughIsDialogMessage) {
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner_, TestDlgProc, 5);
  ASSERT_TRUE(dlg);
  EXPECT_FALSE(IsWindowVisible(dlg));  // the template has no WS_VISIBLE
  ShowWindow(dlg, SW_SHOW);
  SetFocus(GetDlgItem(dlg, kEdit));
  EXPECT_EQ(g_seen.init_param, 5);
  char buf[32];
  EXPECT_EQ(GetDlgItemTextA(dlg, kStatic, buf, sizeof buf), 6u);
  EXPECT_EQ(std::string(buf), "\x90\xda\x91\xb1\x92\x86");
  // A size of 4 leaves three bytes beside the terminator. Three would cut the second two-byte
  // character, so one whole character, two bytes, is copied.
  EXPECT_EQ(GetDlgItemTextA(dlg, kStatic, buf, 4), 2u);  // never half a character

  platform::Headless_KeyPress(VK_RETURN);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    // The dialog must see each message first. A message it has handled must not be dispatched
    // again, or the key would act twice.
    if (!IsDialogMessageA(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  EXPECT_EQ(g_seen.commands, std::vector<int>{IDOK});
  EXPECT_TRUE(SetDlgItemInt(dlg, kEdit, 9100, FALSE));
  BOOL ok = FALSE;
  EXPECT_EQ(GetDlgItemInt(dlg, kEdit, &ok, FALSE), 9100u);
  EXPECT_TRUE(ok);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, DialogUnitsComeFromTheTemplateFont) {
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner_, TestDlgProc, 0);
  ASSERT_TRUE(dlg);
  // Four units across and eight down are one base unit each way, so the mapped rectangle holds the
  // font's average character width and its height in pixels.
  RECT units{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dlg, &units));
  EXPECT_GE(units.right, 5);   // a 9-point face: about 6 pixels a character
  EXPECT_LE(units.right, 8);
  EXPECT_GE(units.bottom, 11);  // and 12 pixels a line
  EXPECT_LE(units.bottom, 14);
  RECT client;
  GetClientRect(dlg, &client);
  // With a base width of 6, 158 units become 158 * 6 / 4 = 237 pixels.
  EXPECT_EQ(client.right, 158 * units.right / 4);
  RECT item;
  GetWindowRect(GetDlgItem(dlg, IDOK), &item);
  EXPECT_EQ(item.right - item.left, 50 * units.right / 4);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, StaticsAskTheDialogForTheirColours) {
  // The brush must be in place before the first paint, which is when the static asks for it.
  g_seen.static_brush = CreateSolidBrush(RGB(213, 234, 243));
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner_, TestDlgProc, 0);
  ShowWindow(dlg, SW_SHOW);
  Run();
  HWND st = GetDlgItem(dlg, kStatic);
  EXPECT_EQ(g_seen.static_asked, st);
  HDC dc = GetDC(st);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(213, 234, 243));
  ReleaseDC(st, dc);
  DestroyWindow(dlg);
  DeleteObject(g_seen.static_brush);
}

TEST_F(DialogTest, AMissingTemplateFails) {
  // A modal call reports failure as -1, since 0 could be a result given to EndDialog; the modeless
  // call returns a null window.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(999), owner_, TestDlgProc, 0), -1);
  EXPECT_FALSE(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(999), owner_, TestDlgProc, 0));
}

TEST_F(DialogTest, ClosingABoxIsItsCancelCommand) {
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner_, TestDlgProc, 0);
  ASSERT_TRUE(dlg);
  SendMessageA(dlg, WM_CLOSE, 0, 0);
  EXPECT_TRUE(g_seen.commands.empty());  // posted, not sent
  // Pumping the queue delivers the posted Cancel command.
  Run();
  EXPECT_EQ(g_seen.commands, std::vector<int>{IDCANCEL});
  DestroyWindow(dlg);
}

}  // namespace
