// Golden screenshots of the controls with Japanese text: each control is
// cut out of the desktop after the pump has painted everything.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/png.h"
#include "platform/win_controls.h"
#include "tests/platform/window_test_util.h"

namespace {

using wtest::On;

// Each test builds its controls on one frameless popup placed at the desktop's origin, so child
// positions and screen positions agree. Check() then takes the pictures one after another, each
// from a fresh snapshot of the whole desktop.
class ControlGolden : public wtest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    // A window class accepts a system colour index plus one in place of a real brush handle.
    ASSERT_TRUE(wtest::Register("P", 0, 0, reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_BTNFACE + 1))));
    parent_ = CreateWindowExA(0, "P", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&icc);
    // Loading this library is what makes the "RICHEDIT" class available, so it has to happen
    // before a test creates such a control. TearDown releases the handle.
    rich_lib_ = LoadLibraryA("RICHED32.DLL");
  }
  void TearDown() override {
    FreeLibrary(rich_lib_);
    LayerTest::TearDown();
  }
  HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id, DWORD ex = 0) {
    return CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  }
  // Run() comes first so that pending paint messages are done before the snapshot. The rectangle
  // is in screen coordinates. A mismatch does not stop the test, so the pictures after it are
  // still compared.
  static void Check(const RECT& screen, const char* name) {
    Run();
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), screen);
    const platform::GoldenResult r = platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(r.ok) << r.message;
  }
  // The margin takes in a little of the parent around the control, so painting outside its bounds
  // would show up too.
  static RECT Around(HWND h, int margin = 2) {
    RECT r;
    GetWindowRect(h, &r);
    InflateRect(&r, margin, margin);
    return r;
  }
  HWND parent_ = nullptr;
  HMODULE rich_lib_ = nullptr;
};

TEST_F(ControlGolden, EditComboButtonsStaticAndList) {
  HWND edit = Make("EDIT", "\x97\xce\x83\x96\x8b\x75\x8a\x77\x89\x80 abc", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 160, 20, 1);
  SetFocus(edit);
  // Bytes 2 to 6 are the second and third characters, so the picture shows a selection in the
  // middle of the text.
  SendMessageA(edit, EM_SETSEL, 2, 6);
  HWND centred = Make("EDIT", "\x93\x8c\x8b\x9e", WS_BORDER | ES_CENTER, 10, 36, 160, 20, 2);
  HWND combo = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 190, 10, 150, 180, 530);
  for (const char* s : {"\x89\x45\x93\x8a\x89\x45\x91\xc5", "\x89\x45\x93\x8a\x8d\xb6\x91\xc5", "\x8d\xb6\x93\x8a\x89\x45\x91\xc5"}) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  }
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  HWND def = Make("BUTTON", "\x90\xda\x91\xb1", BS_DEFPUSHBUTTON, 10, 70, 118, 24, IDOK);
  HWND push = Make("BUTTON", "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b", BS_PUSHBUTTON, 136, 70, 118, 24, IDCANCEL);
  HWND check = Make("BUTTON", "\x92\xbc\x90\xda\x91\xce\x90\xed", BS_AUTOCHECKBOX, 262, 74, 100, 16, 1302);
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  HBRUSH blue = CreateSolidBrush(RGB(213, 234, 243));
  // The parent chooses the background of a STATIC by returning a brush. Only control 1203 gets the
  // blue one; for others the hook returns false. Transparent text mode keeps the letters from
  // painting their own background over the brush.
  On(parent_, WM_CTLCOLORSTATIC, [&](HWND, WPARAM w, LPARAM l, LRESULT* r) {
    if (GetDlgCtrlID(reinterpret_cast<HWND>(l)) != 1203) return false;
    SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
    *r = reinterpret_cast<LRESULT>(blue);
    return true;
  });
  HWND stat = Make("STATIC", "\x83\x54\x81\x5b\x83\x6f\x81\x5b\x82\xf0\x92\x54\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb7", SS_CENTER, 10, 104, 200, 16, 1203);
  HWND list = Make("LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 130, 130, 82, 407, WS_EX_CLIENTEDGE);
  for (const char* s : {"\x8d\xb2\x93\xa1", "\x97\xe9\x96\xd8", "\x8d\x82\x8b\xb4", "\x93\x63\x92\x86", "\x93\x6e\x95\xd3", "\x88\xc9\x93\xa1", "\x8e\x52\x96\x7b"}) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  }
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  HWND ip = Make("SysIPAddress32", "", 0, 150, 130, 189, 22, 1351, WS_EX_CLIENTEDGE);
  // The four numbers travel packed into a single LPARAM, the first in the highest byte.
  SendMessageA(ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 0, 10));

  Check(Around(edit), "ctl_edit.png");
  Check(Around(centred), "ctl_edit_centred.png");
  Check(Around(combo), "ctl_combo.png");
  RECT buttons;
  // UnionRect wants pointers, and std::data of a braced list gives one to a temporary that lives
  // until the end of this statement. The union runs from the first button to the check box, x from
  // 8 to 364, and so takes in the button between them.
  UnionRect(&buttons, std::data({Around(def)}), std::data({Around(check)}));
  (void)push;
  Check(buttons, "ctl_buttons.png");
  Check(Around(stat), "ctl_static.png");
  Check(Around(list), "ctl_listbox.png");
  Check(Around(ip), "ctl_ipaddress.png");

  // The dropped list.
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RECT dropped = Around(combo);
  RECT lr;
  GetWindowRect(FindWindowA("ComboLBox", nullptr), &lr);
  // The combo's own rectangle covers just its field, even while dropped. The bottom is moved to
  // that of the separate list window plus the usual margin of 2.
  dropped.bottom = lr.bottom + 2;
  Check(dropped, "ctl_combo_dropped.png");
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // The hook hands this brush out at each paint of the static, so it is deleted only after the
  // last picture.
  DeleteObject(blue);
}

TEST_F(ControlGolden, RichEditRunsAndListViewIcons) {
  HWND log = Make("RICHEDIT", "", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 8, 10, 300, 80, 400);
  struct Piece {
    const char* text;
    COLORREF color;
    bool bold;
  };
  for (const Piece& p : {Piece{" \x8e\x52\x93\x63", RGB(0, 0, 255), true}, Piece{" >", RGB(0, 0, 0), false},
                         Piece{" \x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd", RGB(200, 0, 0), false},
                         Piece{"\x81\x40[12-24 10:05]\n", RGB(160, 160, 160), false},
                         Piece{"\x81\x83\x81\x83\x81\x83\x81\x40", RGB(40, 40, 40), false},
                         Piece{" \x97\xe9\x96\xd8", RGB(0, 128, 0), true},
                         Piece{" \x82\xb3\x82\xf1\x82\xaa\x93\xfc\x8e\xba\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\x81\x84\x81\x84\x81\x84\n", RGB(40, 40, 40), false}}) {
    // The order of the three messages matters. A position far past the end puts the caret behind
    // the last character, the format set on that empty selection applies to what is inserted next,
    // and the replacement then inserts the piece with it.
    SendMessageA(log, EM_SETSEL, 65536, 65536);
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    // Only the fields named in the mask are applied. Clearing CFE_BOLD while CFM_BOLD is set turns
    // bold off, so a plain piece does not inherit it from the one before.
    cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_SIZE | CFM_FACE;
    cf.dwEffects = p.bold ? CFE_BOLD : 0;
    cf.crTextColor = p.color;
    // Heights are in twips, twenty to a point, so 200 is 10 points.
    cf.yHeight = 200;
    std::strcpy(cf.szFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
    SendMessageA(log, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(p.text));
  }
  SendMessageA(log, EM_SETREADONLY, TRUE, 0);
  Check(Around(log), "ctl_richedit.png");

  // Static storage keeps the pointer given to Res_AddIcon valid after the test has returned. The
  // size is a 40-byte header plus 16 * 16 pixels of 4 bytes, 1064 in all.
  static std::vector<std::uint8_t> icon(sizeof(BITMAPINFOHEADER) + 16 * 16 * 4);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 16;
  h.biHeight = 16;
  h.biPlanes = 1;
  h.biBitCount = 32;
  std::memcpy(icon.data(), &h, sizeof h);
  for (int i = 0; i < 256; ++i) {
    const int x = i % 16, y = i / 16;
    std::uint8_t* px = icon.data() + sizeof h + i * 4;
    // With a positive biHeight the rows run from the bottom up, so y below 8 is the lower half of
    // the picture. The door is 4 pixels wide and 8 high, standing on the bottom edge.
    const bool door = x >= 6 && x < 10 && y < 8;
    // The bytes are in the order blue, green, red, alpha, so the body is RGB(200, 120, 60) and the
    // door RGB(120, 60, 40). Alpha is zero in the first and last columns of the top three rows,
    // which cuts the upper corners off.
    px[0] = door ? 40 : 60;
    px[1] = door ? 60 : 120;
    px[2] = door ? 120 : 200;
    px[3] = (x == 0 || x == 15) && y > 12 ? 0 : 255;
  }
  // The icon is registered under 163 before LoadIconA below asks for the same number.
  platform::Res_AddIcon(163, icon.data(), static_cast<DWORD>(icon.size()));
  HIMAGELIST images = ImageList_Create(32, 32, ILC_COLOR8 | ILC_MASK, 1, 0);
  ImageList_AddIcon(images, LoadIconA(reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x400000)), MAKEINTRESOURCEA(163)));
  HWND lv = Make("SysListView32", "", LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE, 8, 100, 304, 150, 1352);
  SendMessageA(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
  const char* names[] = {"\x83\x8d\x83\x72\x81\x5b", "\x8f\x89\x90\x53\x8e\xd2\x95\x94\x89\xae",
                         "\x91\xce\x90\xed\x95\x94\x89\xae\x82\x50", "\x91\xce\x90\xed\x95\x94\x89\xae\x82\x51",
                         "\x8e\x47\x92\x6b\x8e\xba"};
  for (int i = 0; i < 5; ++i) {
    LVITEMA it{};
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = i;
    it.pszText = const_cast<LPSTR>(names[i]);
    it.iImage = 0;
    SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
  }
  LVITEMA sel{};
  sel.state = sel.stateMask = LVIS_SELECTED;
  // The item index goes in the WPARAM, so this selects the second item. The mask limits the change
  // to the selected bit, and LVS_SHOWSELALWAYS keeps the selection visible without the focus.
  SendMessageA(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));
  Check(Around(lv), "ctl_listview.png");
  // The list view lets go of the image list before it is destroyed, so it is not left with a dead
  // handle.
  SendMessageA(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
  ImageList_Destroy(images);
}

TEST_F(ControlGolden, PopupMenuWithStandardItems) {
  HMENU m = CreatePopupMenu();
  AppendMenuA(m, MF_STRING | MF_CHECKED, 1600, " \x94\x43\x82\xb9\x82\xbd");
  AppendMenuA(m, MF_STRING, 1610, " \x88\xea\x8b\x85\x91\xd2\x82\xc4");
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(m, MF_STRING | MF_GRAYED, 1620, " \x83\x6f\x83\x93\x83\x67");
  AppendMenuA(m, MF_STRING, 1630, " \x83\x47\x83\x93\x83\x68\x83\x89\x83\x93");
  bool shot = false;
  // TrackPopupMenu runs its own message loop and returns only when the menu closes, so the picture
  // has to be taken from inside. WM_ENTERIDLE reaches the owner once that loop has nothing left to
  // do, with the menu's window in the LPARAM.
  On(parent_, WM_ENTERIDLE, [&](HWND, WPARAM, LPARAM l, LRESULT*) {
    if (!shot) {
      // Set before Check(), because Check() pumps messages and the hook could be entered again. It
      // also limits the test to one picture and one Escape.
      shot = true;
      Check(Around(reinterpret_cast<HWND>(l), 0), "ctl_menu.png");
      PostMessageA(parent_, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    return true;
  });
  platform::Headless_MouseMove(60, 60);
  // With TPM_RETURNCMD the result is the id of the chosen item; Escape chooses none and gives 0.
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 30, 30, 0, parent_, nullptr), 0);
  EXPECT_TRUE(shot);
  DestroyMenu(m);
}

// TRUE on WM_INITDIALOG leaves the initial focus to the dialog manager; FALSE for the rest asks
// for default handling.
INT_PTR CALLBACK WaitBoxProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

TEST_F(ControlGolden, DialogFromATemplate) {
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
  // The position and sizes, here and in the items, are dialog units and not pixels; they are
  // scaled by the dialog font when the window is made.
  t.x = 20;
  t.y = 20;
  t.cx = 158;
  t.cy = 57;
  t.caption = "\x90\xda\x91\xb1\x92\x86";
  t.items = {
      {"STATIC", "\x83\x54\x81\x5b\x83\x6f\x81\x5b\x82\xf0\x92\x54\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb7", 1010, SS_CENTER, 0, 16, 12, 128, 16},
      {"BUTTON", "\xb7\xac\xdd\xbe\xd9", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, 52, 36, 50, 14},
  };
  platform::Res_AddDialog(113, t);
  // A modeless dialog: the call returns at once, so the picture can be taken from the test itself,
  // and the dialog is ended with DestroyWindow.
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(113), parent_, WaitBoxProc, 0);
  ASSERT_TRUE(dlg);
  Check(Around(dlg, 0), "ctl_dialog.png");
  DestroyWindow(dlg);
}

}  // namespace
