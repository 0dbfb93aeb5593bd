// The rich edit control, the list view with its image list, and the
// internet address field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win_controls.h"
#include "tests/platform/window_test_util.h"

namespace {

using wtest::On;

// Drives three common controls with the messages a program would send and checks their answers,
// text, colours and notifications. The fixture makes a parent window, sets up the control classes
// and loads the rich edit library; Make then creates each control as a child of that parent.
// Append and FormatAt both move the rich edit's selection, so Append first sends it back to the
// end. In the list view test a hook on the parent records WM_NOTIFY messages. Simulated clicks and
// typed text go in through the headless backend and take effect when Run handles them.
class CommonControlTest : public wtest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    parent_ = Top(0, 0, 640, 480);
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_INTERNET_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&icc));
    rich_lib_ = LoadLibraryA("RICHED32.DLL");
    ASSERT_TRUE(rich_lib_);
  }
  void TearDown() override {
    FreeLibrary(rich_lib_);
    LayerTest::TearDown();
  }
  // For a child window the menu argument carries the control id, the number that later arrives as
  // wParam of WM_NOTIFY. The cast through LONG_PTR widens the int to pointer size first.
  HWND Make(const char* cls, DWORD style, int x, int y, int w, int h, int id, DWORD ex = 0) {
    return CreateWindowExA(ex, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  }
  HWND parent_ = nullptr;
  HMODULE rich_lib_ = nullptr;
};

// One piece of a chat line: the format applies to the (empty) selection at
// the end, then the text replaces it.
void Append(HWND log, const char* text, COLORREF color, bool bold) {
  // Both ends lie past the text, so the control clamps them to an empty selection at the end.
  SendMessageA(log, EM_SETSEL, 65536, 65536);
  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_SIZE | CFM_FACE;
  cf.dwEffects = bold ? CFE_BOLD : 0;
  cf.crTextColor = color;
  // Heights are in twips, a twentieth of a point: 10 points are 200.
  cf.yHeight = 10 * 20;
  std::strcpy(cf.szFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
  SendMessageA(log, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

CHARFORMATA FormatAt(HWND log, int from, int to) {
  // Leaves from..to selected, so a replace sent straight after this would overwrite that text.
  SendMessageA(log, EM_SETSEL, static_cast<WPARAM>(from), to);
  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  SendMessageA(log, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  return cf;
}

TEST_F(CommonControlTest, RichEditKeepsTheFormatOfEachRun) {
  HWND log = Make("RICHEDIT", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 8, 24, 480, 176, 400);
  ASSERT_TRUE(log);
  Append(log, "\x82\xa0\x82\xa2", RGB(255, 255, 0), true);       // あい
  Append(log, " >", RGB(0, 0, 0), false);
  Append(log, " hello\n", RGB(40, 40, 40), false);
  char text[64];
  GetWindowTextA(log, text, sizeof text);
  // The single \n that was appended reads back as \r\n.
  EXPECT_EQ(std::string(text), "\x82\xa0\x82\xa2 > hello\r\n");
  // Positions count characters: "あい" is 0..2.
  CHARFORMATA name = FormatAt(log, 0, 2);
  EXPECT_EQ(name.crTextColor, RGB(255, 255, 0));
  EXPECT_TRUE(name.dwEffects & CFE_BOLD);
  EXPECT_EQ(name.yHeight, 200);
  EXPECT_EQ(std::string(name.szFaceName), "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
  CHARFORMATA arrow = FormatAt(log, 2, 4);
  EXPECT_EQ(arrow.crTextColor, RGB(0, 0, 0));
  EXPECT_FALSE(arrow.dwEffects & CFE_BOLD);
  EXPECT_EQ(FormatAt(log, 5, 9).crTextColor, RGB(40, 40, 40));
  // The empty line after the last break counts.
  EXPECT_EQ(SendMessageA(log, EM_GETLINECOUNT, 0, 0), 2);
  // 2 + 2 + 6 characters and one for the line break: positions count the break once, though the
  // window text holds two bytes for it.
  EXPECT_EQ(SendMessageA(log, EM_LINEINDEX, 1, 0), 11);
}

TEST_F(CommonControlTest, RichEditDropsTheOldestLinesWhenAsked) {
  HWND log = Make("RICHEDIT", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 8, 24, 480, 176, 400);
  constexpr int kKeep = 5;
  for (int i = 0; i < 12; ++i) {
    const LRESULT count = SendMessageA(log, EM_GETLINECOUNT, 0, 0);
    if (count >= kKeep) {
      const LRESULT end = SendMessageA(log, EM_LINEINDEX, static_cast<WPARAM>(count - kKeep + 1), 0);
      SendMessageA(log, EM_SETSEL, 0, end);
      SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    }
    const std::string line = "line " + std::to_string(i) + "\r\n";
    Append(log, line.c_str(), i % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255), false);
    EXPECT_LE(SendMessageA(log, EM_GETLINECOUNT, 0, 0), kKeep);
  }
  char text[128];
  GetWindowTextA(log, text, sizeof text);
  EXPECT_EQ(std::string(text), "line 8\r\nline 9\r\nline 10\r\nline 11\r\n");
  EXPECT_EQ(FormatAt(log, 0, 1).crTextColor, RGB(0, 0, 255));
  EXPECT_EQ(FormatAt(log, 7, 8).crTextColor, RGB(255, 0, 0));
}

TEST_F(CommonControlTest, RichEditWrapsLimitsAndTakesItsBackground) {
  HWND log = Make("RICHEDIT", ES_MULTILINE, 8, 24, 120, 100, 401);
  const std::string long_text(60, 'w');
  SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(long_text.c_str()));
  EXPECT_GT(SendMessageA(log, EM_GETLINECOUNT, 0, 0), 2);
  SetWindowTextA(log, "");
  SendMessageA(log, EM_EXLIMITTEXT, 0, 4);
  // Five two-byte characters against a limit of 4: four stay, which are 8 bytes, so the limit
  // counts characters.
  SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8"));
  char text[32];
  GetWindowTextA(log, text, sizeof text);
  EXPECT_EQ(std::string(text), "\x82\xa0\x82\xa2\x82\xa4\x82\xa6");

  // The reply is the colour before the change, white by default.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(log, EM_SETBKGNDCOLOR, 0, RGB(8, 64, 8))), RGB(255, 255, 255));
  Run();
  HDC dc = GetDC(log);
  // A point near the bottom right corner, away from the short text at the top, so it shows plain
  // background.
  EXPECT_EQ(GetPixel(dc, 110, 90), RGB(8, 64, 8));
  ReleaseDC(log, dc);

  SendMessageA(log, EM_SETREADONLY, TRUE, 0);
  SendMessageA(log, WM_CHAR, 'x', 0);
  GetWindowTextA(log, text, sizeof text);
  EXPECT_EQ(std::string(text), "\x82\xa0\x82\xa2\x82\xa4\x82\xa6");
}

// A 16 x 16 icon: a filled square of one colour.
std::vector<std::uint8_t> SquareIcon(COLORREF c) {
  std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + 16 * 16 * 4);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 16;
  h.biHeight = 16;
  h.biPlanes = 1;
  h.biBitCount = 32;
  std::memcpy(dib.data(), &h, sizeof h);
  for (int i = 0; i < 256; ++i) {
    std::uint8_t* p = dib.data() + sizeof h + i * 4;
    // A COLORREF holds red in its lowest byte, while the bitmap wants blue first: RGB(200, 30, 30)
    // becomes the bytes 30, 30, 200, 255.
    p[0] = static_cast<std::uint8_t>((c >> 16) & 0xFF);
    p[1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
    p[2] = static_cast<std::uint8_t>(c & 0xFF);
    p[3] = 255;
  }
  return dib;
}

// What the hook copies out of a notification, since the structure behind lParam is good only
// during the message.
struct Change {
  UINT code;
  int item;
  UINT new_state;
};

TEST_F(CommonControlTest, ListViewAsksBeforeEveryStateChangeAndReportsAfter) {
  // Static, so the bytes stay valid after the test for the pointer given to Res_AddIcon.
  static const std::vector<std::uint8_t> icon = SquareIcon(RGB(200, 30, 30));
  platform::Res_AddIcon(161, icon.data(), static_cast<DWORD>(icon.size()));
  HIMAGELIST images = ImageList_Create(32, 32, ILC_COLOR8 | ILC_MASK, 3, 0);
  EXPECT_EQ(ImageList_AddIcon(images, LoadIconA(reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x400000)), MAKEINTRESOURCEA(161))), 0);
  EXPECT_EQ(ImageList_GetImageCount(images), 1);

  HWND lv = Make("SysListView32", LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE, 17, 31, 304, 304, 1352);
  ASSERT_TRUE(lv);
  EXPECT_EQ(SendMessageA(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images)), 0);
  for (int i = 0; i < 3; ++i) {
    std::string name = "\x95\x94\x89\xae" + std::to_string(i + 1);  // 部屋n
    LVITEMA it{};
    it.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    it.iItem = i;
    it.pszText = name.data();
    it.iImage = 0;
    it.lParam = 100 + i;
    EXPECT_EQ(SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)), i);
  }
  std::vector<Change> changes;
  bool refuse_first = false;
  // Each notification must carry the lParam its item was inserted with, 100 + index. A nonzero
  // reply to LVN_ITEMCHANGING refuses the change; refuse_first switches that on for item 0.
  On(parent_, WM_NOTIFY, [&](HWND, WPARAM w, LPARAM l, LRESULT* r) {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(l);
    EXPECT_EQ(w, 1352u);
    EXPECT_EQ(nm->hdr.hwndFrom, lv);
    EXPECT_EQ(nm->lParam, 100 + nm->iItem);
    changes.push_back(Change{nm->hdr.code, nm->iItem, nm->uNewState});
    *r = refuse_first && nm->hdr.code == LVN_ITEMCHANGING && nm->iItem == 0;
    return true;
  });
  RECT r1, r2;
  SendMessageA(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
  SendMessageA(lv, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r2));
  EXPECT_EQ(r1.top, r2.top);  // one row, left to right
  EXPECT_LT(r1.left, r2.left);
  // Item rectangles are in client coordinates but clicks are in screen ones. Ten pixels below the
  // top aims at the icon.
  auto click = [&](const RECT& r) {
    POINT p{(r.left + r.right) / 2, r.top + 10};
    ClientToScreen(lv, &p);
    platform::Headless_Click(p.x, p.y);
    Run();
  };
  const UINT kSel = LVIS_SELECTED | LVIS_FOCUSED;
  click(r1);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].code, static_cast<UINT>(-100));
  EXPECT_EQ(changes[1].code, static_cast<UINT>(-101));
  EXPECT_EQ(changes[0].item, 1);
  EXPECT_EQ(changes[0].new_state, kSel);

  changes.clear();
  click(r2);
  // Single selection: item 1 first loses its state, asked then reported, and only then does item 2
  // gain it, asked then reported.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].code, LVN_ITEMCHANGING);
  EXPECT_EQ(changes[0].item, 1);
  EXPECT_EQ(changes[0].new_state, 0u);
  EXPECT_EQ(changes[1].code, LVN_ITEMCHANGED);
  EXPECT_EQ(changes[2].code, LVN_ITEMCHANGING);
  EXPECT_EQ(changes[2].item, 2);
  EXPECT_EQ(changes[3].code, LVN_ITEMCHANGED);
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);

  // The selected item clicked again changes nothing.
  changes.clear();
  click(r2);
  EXPECT_TRUE(changes.empty());

  // A refused change keeps the old state.
  refuse_first = true;
  RECT r0;
  SendMessageA(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
  click(r0);
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);

  EXPECT_TRUE(SendMessageA(lv, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 0);
  // Without LVS_SHAREIMAGELISTS a list view destroys its image list along with itself, so the list
  // is detached before the test destroys it.
  SendMessageA(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
  EXPECT_TRUE(ImageList_Destroy(images));
  EXPECT_FALSE(ImageList_Destroy(images));
}

TEST_F(CommonControlTest, IpAddressFieldSetsGetsAndTakesTypedFields) {
  HWND ip = Make("SysIPAddress32", 0, 126, 10, 189, 22, 1351);
  ASSERT_TRUE(ip);
  EXPECT_TRUE(SendMessageA(ip, IPM_ISBLANK, 0, 0));
  SendMessageA(ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 0, 200));
  DWORD a = 0;
  EXPECT_EQ(SendMessageA(ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&a)), 4);
  EXPECT_EQ(a, 0xC0A800C8u);
  EXPECT_EQ(FOURTH_IPADDRESS(a), 200);

  struct Case {
    const char* typed;
    DWORD want;
    int fields;
  };
  // "192168001002" has no dots: a third digit moves on to the next field. In "300.5" the 300 is
  // cut to 255, and the dot after that automatic move skips no field, so 5 lands in the second:
  // 0xFF050000, two fields filled. The backspace in "12\b3.4" removes the 2 and leaves 13.4.
  for (const Case& c : {Case{"10.0.0.1", 0x0A000001u, 4}, Case{"192168001002", 0xC0A80102u, 4}, Case{"300.5", 0xFF050000u, 2},
                        Case{"12\b3.4", 0x0D040000u, 2}}) {
    SendMessageA(ip, IPM_CLEARADDRESS, 0, 0);
    SetFocus(ip);
    platform::Headless_Text(c.typed);
    Run();
    EXPECT_EQ(SendMessageA(ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&a)), c.fields) << c.typed;
    EXPECT_EQ(a, c.want) << c.typed;
  }
  // The address set as text, as a script sets a control's text.
  for (const Case& c : {Case{"127.0.0.1", 0x7F000001u, 4}, Case{"10.300", 0x0AFF0000u, 2}, Case{"1.2.3.4.5", 0x01020304u, 4},
                        Case{"", 0u, 0}, Case{"9x.1", 0x09000000u, 1}}) {
    // The old address would show through if the new text did not replace all four fields: "10.300"
    // must give 10, 255 and two blanks that read as 0. A fifth number is dropped, and "9x.1" stops
    // at the x with one field.
    SendMessageA(ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(8, 8, 8, 8));
    EXPECT_TRUE(SetWindowTextA(ip, c.typed));
    EXPECT_EQ(SendMessageA(ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&a)), c.fields) << c.typed;
    EXPECT_EQ(a, c.want) << c.typed;
  }
}

}  // namespace
