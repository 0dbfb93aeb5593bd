// The standard controls: EDIT (CP932 text, caret, limits, bounded reads,
// input), COMBOBOX drop-down lists, BUTTON, STATIC and LISTBOX.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win_controls.h"
#include "tests/platform/window_test_util.h"

namespace {

using wtest::On;

// Every control made here is a child of parent_, whose WM_COMMAND hook records the control id and
// notification code in order of arrival. Tests send input, call Run() so that it is handled, then
// compare the recorded codes and the state of the control.
class ControlTest : public wtest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    parent_ = Top(0, 0, 640, 480);
    On(parent_, WM_COMMAND, [this](HWND, WPARAM w, LPARAM, LRESULT*) {
      commands_.emplace_back(LOWORD(w), HIWORD(w));
      return true;
    });
  }
  // For a child window the menu argument of CreateWindowExA carries the control id, which is what
  // later comes back in WM_COMMAND.
  HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  }
  std::vector<WORD> Codes(int id) const {
    std::vector<WORD> out;
    for (const auto& [i, code] : commands_) {
      if (i == id) out.push_back(code);
    }
    return out;
  }
  // Reads at most 255 bytes; longer text would be cut.
  static std::string Text(HWND h) {
    char buf[256] = "";
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  HWND parent_ = nullptr;
  std::vector<std::pair<WORD, WORD>> commands_;
};

// Five characters of two bytes each, ten bytes in all. Even offsets are character starts and odd
// ones fall on trail bytes, which the expected numbers in the tests below rely on.
const std::string kAiueo = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8";  // あいうえお

TEST_F(ControlTest, BoundedTextReadsNeverEndOnALeadByte) {
  HWND e = Make("EDIT", kAiueo.c_str(), WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  ASSERT_TRUE(e);
  struct Case {
    int size;
    int want;
  };
  // The size includes the terminator. Size 6 leaves room for 5 bytes, which would split the third
  // character, so 4 come back; size 10 leaves 9 and gives 8; size 11 is the first that holds all
  // 10.
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{6, 4}, Case{10, 8}, Case{11, 10}, Case{64, 10}}) {
    char buf[64];
    // The filler is not zero, so a missing terminator would show as extra bytes in the string
    // compare.
    std::memset(buf, 0x7F, sizeof buf);
    EXPECT_EQ(GetWindowTextA(e, buf, c.size), c.want) << c.size;
    EXPECT_EQ(std::string(buf), kAiueo.substr(0, static_cast<std::size_t>(c.want))) << c.size;
  }
  EXPECT_EQ(GetWindowTextLengthA(e), 10);
}

TEST_F(ControlTest, TypedDoubleByteCharactersGoInWholeAndTheLimitCountsBytes) {
  HWND e = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 20, 3);
  SendMessageA(e, EM_LIMITTEXT, 5, 0);
  SetFocus(e);
  platform::Headless_Text("a" + kAiueo);
  Run();
  // "a" + "あい" is 5 bytes; "う" would need two more.
  EXPECT_EQ(Text(e), std::string("a").append(kAiueo, 0, 4));
  const std::vector<WORD> codes = Codes(3);
  // EN_CHANGE comes from the characters that went in, EN_MAXTEXT from those the limit turned away.
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_CHANGE), codes.end());
}

TEST_F(ControlTest, CaretAndSelectionMoveByWholeCharacters) {
  HWND e = Make("EDIT", kAiueo.c_str(), WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  SetFocus(e);
  // A selection asked to start or end inside a character starts it earlier.
  SendMessageA(e, EM_SETSEL, 3, 5);
  DWORD a = 0, b = 0;
  SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  // Offset 3 is the trail byte of the second character and moves back to 2; offset 5 is that of
  // the third and moves back to 4.
  EXPECT_EQ(a, 2u);
  EXPECT_EQ(b, 4u);
  SendMessageA(e, EM_SETSEL, 10, 10);
  platform::Headless_KeyPress(VK_LEFT);
  platform::Headless_KeyPress(VK_BACK);
  Run();
  // From the end at 10, Left steps to 8 and Backspace removes bytes 6 and 7. The fourth character
  // is gone and the caret stands at 6, before the last one.
  EXPECT_EQ(Text(e), kAiueo.substr(0, 6) + kAiueo.substr(8));
  SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a, 6u);
  platform::Headless_KeyPress(VK_DELETE);
  Run();
  EXPECT_EQ(Text(e), kAiueo.substr(0, 6));
  // Replacing the selection.
  SendMessageA(e, EM_SETSEL, 0, 2);
  SendMessageA(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("xy"));
  // The first character, bytes 0 and 1, gives way to "xy"; the four bytes after it stay.
  EXPECT_EQ(Text(e), "xy" + kAiueo.substr(2, 4));
}

TEST_F(ControlTest, ImeCharactersAndCompositionAreAccepted) {
  HWND e = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  SetFocus(e);
  SendMessageA(e, WM_IME_STARTCOMPOSITION, 0, 0);
  // One message carries the whole character, with the lead byte 0x82 in the high half and the
  // trail byte 0xA0 in the low half. The WM_CHAR after it checks that plain input still works once
  // the composition has ended.
  SendMessageA(e, WM_IME_CHAR, 0x82A0, 0);
  SendMessageA(e, WM_IME_ENDCOMPOSITION, 0, 0);
  SendMessageA(e, WM_CHAR, 'Z', 0);
  EXPECT_EQ(Text(e), "\x82\xa0Z");
}

TEST_F(ControlTest, ReadOnlyEditRefusesTypingUntilReleased) {
  HWND e = Make("EDIT", "abc", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  SetFocus(e);
  platform::Headless_Text("x");
  Run();
  EXPECT_EQ(Text(e), "abc");
  SendMessageA(e, EM_SETREADONLY, FALSE, 0);
  // The caret is put behind "abc" explicitly, so that the typed letter is appended and not
  // inserted somewhere else.
  SendMessageA(e, EM_SETSEL, 3, 3);
  platform::Headless_Text("x");
  Run();
  EXPECT_EQ(Text(e), "abcx");
}

// Without ES_AUTOHSCROLL the edit takes only what fits its 40 pixels. How many characters that is
// depends on the font, so the test checks bounds: some of the 20 bytes went in, not all of them,
// and an even count means no character was halved.
TEST_F(ControlTest, SingleLineWithoutHorizontalScrollingStopsAtItsWidth) {
  HWND e = Make("EDIT", "", 0, 10, 10, 40, 14, 1);
  SetFocus(e);
  platform::Headless_Text(kAiueo + kAiueo);
  Run();
  const std::string t = Text(e);
  EXPECT_LT(t.size(), 20u);
  EXPECT_GT(t.size(), 0u);
  EXPECT_EQ(t.size() % 2, 0u);
}

TEST_F(ControlTest, MultiLineEditCountsAndIndexesLines) {
  HWND e = Make("EDIT", "", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 300, 100, 1);
  SetFocus(e);
  platform::Headless_Text("ab");
  platform::Headless_KeyPress(VK_RETURN);
  Run();
  // The first Return comes as a key press and this one as a bare WM_CHAR; both must store CR LF.
  // SendMessageA goes straight to the control, so the Run() before it is needed to get the earlier
  // typing in first.
  SendMessageA(e, WM_CHAR, VK_RETURN, 0);
  platform::Headless_Text(kAiueo);
  Run();
  EXPECT_EQ(Text(e), "ab\r\n\r\n" + kAiueo);
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 2, 0), 6);
  // EM_LINELENGTH takes a character offset and not a line number: 6 is the start of the third
  // line, which is 10 bytes long.
  EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, 6, 0), 10);
  // Line indexes are zero-based, so index 3 is past the last of the three lines.
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 3, 0), -1);
}

TEST_F(ControlTest, ComboReportsSelChangeBeforeCloseUp) {
  HWND cb = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 100, 50, 150, 180, 530);
  ASSERT_TRUE(cb);
  RECT r;
  GetWindowRect(cb, &r);
  EXPECT_LT(r.bottom - r.top, 40);  // the field only; the rest is the list
  for (const char* s : {"\x89\x45\x93\x8a\x89\x45\x91\xc5", "\x89\x45\x93\x8a\x8d\xb6\x91\xc5", "\x8d\xb6\x93\x8a\x89\x45\x91\xc5"}) {
    SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  }
  EXPECT_EQ(SendMessageA(cb, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(cb, CB_SETCURSEL, 0, 0), 0);
  // Drops whatever the setup recorded, since the notifications are compared below as an exact
  // list.
  commands_.clear();

  platform::Headless_Click(120, 60);
  Run();
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  // The list lies under the field; its third row is chosen.
  RECT list{};
  HWND lb = FindWindowA("ComboLBox", nullptr);
  ASSERT_TRUE(lb);
  GetWindowRect(lb, &list);
  EXPECT_EQ(list.top, r.bottom);
  // The list has a border of one pixel above and below its three rows. With a list 50 pixels high
  // a row is 16, and the click lands 1 + 32 + 8 = 41 below the top, in the middle of the third
  // row.
  const int row = (list.bottom - list.top - 2) / 3;
  platform::Headless_Click(list.left + 20, list.top + 1 + row * 2 + row / 2);
  Run();
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 2);
  // The order matters as much as the codes: CBN_SELCHANGE has to arrive before CBN_CLOSEUP.
  // CBN_SETFOCUS appears in this list but not in the next one, because by then the box already has
  // the focus.
  EXPECT_EQ(Codes(530), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}));

  // Dismissed by a click elsewhere: nothing changes.
  commands_.clear();
  platform::Headless_Click(120, 60);
  platform::Headless_Click(600, 400);
  Run();
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 2);
  // Closing without a choice reports CBN_SELENDCANCEL in place of CBN_SELENDOK and sends no
  // CBN_SELCHANGE.
  EXPECT_EQ(Codes(530), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));

  // Arrow keys on the closed box change the selection at once.
  commands_.clear();
  SetFocus(cb);
  platform::Headless_KeyPress(VK_UP);
  Run();
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 1);
  const std::vector<WORD> codes = Codes(530);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());

  char text[32];
  // The result is the length in bytes without the terminator: four double-byte characters make 8.
  EXPECT_EQ(SendMessageA(cb, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 8);
  EXPECT_EQ(std::string(text), "\x89\x45\x93\x8a\x8d\xb6\x91\xc5");
  SendMessageA(cb, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(cb, CB_GETCOUNT, 0, 0), 0);
  // Emptying the list also drops the selection, which was on row 1 until now.
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), CB_ERR);
}

// The window height of 120 covers the field and its list together, too little for twenty items, so
// the list needs its scroll bar.
TEST_F(ControlTest, ComboListScrollsWhenItsItemsDoNotFit) {
  HWND cb = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 100, 50, 150, 120, 531);
  for (int i = 0; i < 20; ++i) {
    const std::string s = "item " + std::to_string(i);
    SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
  platform::Headless_Click(120, 60);
  Run();
  HWND lb = FindWindowA("ComboLBox", nullptr);
  RECT list;
  GetWindowRect(lb, &list);
  EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), 0);
  // The down arrow of the bar at the bottom right.
  platform::Headless_Click(list.right - 8, list.bottom - 8);
  Run();
  // One click on the arrow moves the list by one row. It hits the bar and not an item, so nothing
  // is chosen and the list stays down.
  EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  platform::Headless_KeyPress(VK_ESCAPE);
  Run();
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ControlTest, ButtonsClickAndAutoCheckBoxesToggle) {
  HWND push = Make("BUTTON", "OK", BS_DEFPUSHBUTTON, 10, 10, 80, 24, 1);
  HWND check = Make("BUTTON", "", BS_AUTOCHECKBOX, 10, 50, 12, 12, 1302);
  // The disabled button gets a click like the other two and must report nothing.
  HWND off = Make("BUTTON", "x", BS_PUSHBUTTON | WS_DISABLED, 10, 80, 80, 24, 5);
  (void)off;
  platform::Headless_Click(30, 20);
  platform::Headless_Click(15, 55);
  platform::Headless_Click(30, 90);
  Run();
  EXPECT_EQ(Codes(1), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(Codes(1302), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(Codes(5), (std::vector<WORD>{}));
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageA(check, BM_SETCHECK, BST_UNCHECKED, 0);
  // BM_SETCHECK sets the mark directly, whereas the mark checked above came from the click on the
  // auto check box.
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // A press that leaves the button before the release is no click.
  commands_.clear();
  // Pressed inside the push button at 30, 20 and released at 300, 300, well outside it.
  platform::Headless_Drag(30, 20, 300, 300);
  Run();
  EXPECT_TRUE(Codes(1).empty());
  EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
}

TEST_F(ControlTest, ListBoxNotifiesDoubleClicksWithLbsNotify) {
  HWND lb = Make("LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 10, 130, 82, 407);
  for (const char* s : {"one", "two", "three"}) SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  const int ih = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  RECT r;
  GetClientRect(lb, &r);
  // The middle of the second row, in client coordinates: with rows 12 pixels high, y is 18, and
  // row 1 covers 12 to 23. The click helper takes desktop coordinates, hence the conversion that
  // follows.
  POINT p{20, ih + ih / 2};
  ClientToScreen(lb, &p);
  platform::Headless_Click(p.x, p.y);
  platform::Headless_Click(p.x, p.y);
  Run();
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 1);
  // The first click gives the focus and the selection. The second, at the same point, counts as a
  // double click and adds no other LBN_SELCHANGE.
  EXPECT_EQ(Codes(407), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

// A STATIC made without SS_NOTIFY is transparent to the mouse, so the button press must arrive at
// the parent window lying behind it.
TEST_F(ControlTest, StaticWithoutNotifyLetsClicksThrough) {
  HWND s = Make("STATIC", "text", SS_CENTER, 10, 10, 100, 20, 1202);
  int parent_downs = 0;
  On(parent_, WM_LBUTTONDOWN, [&](HWND, WPARAM, LPARAM, LRESULT*) {
    ++parent_downs;
    return true;
  });
  platform::Headless_Click(20, 15);
  Run();
  EXPECT_EQ(parent_downs, 1);
  SetWindowTextA(s, "\x8a\xc4\x93\xc2");
  EXPECT_EQ(Text(s), "\x8a\xc4\x93\xc2");
}

TEST_F(ControlTest, BitmapStaticTakesTheSizeOfItsBitmap) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 8;
  // A negative height means the rows are stored from the top down; the bitmap is 6 pixels high.
  bi.bmiHeader.biHeight = -6;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(bmp);
  auto* px = static_cast<std::uint32_t*>(bits);
  // 8 by 6 gives 48 pixels. A 32-bit DIB pixel holds red in bits 16 to 23, while a COLORREF holds
  // it in the lowest byte, so this value reads back as RGB(255, 0, 0).
  for (int i = 0; i < 48; ++i) px[i] = 0x00FF0000u;  // red
  HWND s = Make("STATIC", "", SS_BITMAP, 10, 10, 100, 100, 1405);
  // STM_SETIMAGE returns the image it replaces, and there was none.
  EXPECT_EQ(SendMessageA(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
  EXPECT_EQ(SendMessageA(s, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
  RECT r;
  GetWindowRect(s, &r);
  // Made 100 by 100, the control shrinks to the bitmap as soon as the image is set.
  EXPECT_EQ(r.right - r.left, 8);
  EXPECT_EQ(r.bottom - r.top, 6);
  Run();
  HDC dc = GetDC(s);
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
  ReleaseDC(s, dc);
  // The control goes before the bitmap it still refers to.
  DestroyWindow(s);
  DeleteObject(bmp);
}

}  // namespace
