// Menus, dialog boxes, the standard controls ("EDIT", "BUTTON", "STATIC",
// "LISTBOX", "COMBOBOX"), the rich edit control ("RICHEDIT", after
// LoadLibraryA("RICHED32.DLL")), the common controls ("SysListView32",
// "SysIPAddress32", image lists) and the colour and open-file boxes.
//
// Every control is a window class of the layer, drawn with its GDI; the
// standard classes exist from the start (they are registered the first
// time a window of theirs is created), the common controls after
// InitCommonControlsEx. Text is CP932: carets, limits and bounded text
// reads never split a double-byte character.
#pragma once

#include <string>
#include <vector>

#include "platform/win_gdi.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

// ---------------------------------------------------------------------------
// Menus

constexpr UINT MF_STRING = 0x0000;
// Zero-valued flags such as this one cannot be tested with &. They stand for the absence of their
// counterparts, here MF_BYPOSITION, just as MF_ENABLED means neither MF_GRAYED nor MF_DISABLED is
// set.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
// With this flag the id argument of AppendMenuA and its relatives carries the submenu's handle,
// which is why that parameter is a UINT_PTR and not a UINT.
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_MOUSESELECT = 0x8000;

constexpr UINT MFT_STRING = MF_STRING;
constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
// Equals MF_GRAYED | MF_DISABLED, so a state of 0x0002 masked with it is still nonzero. Compare
// against the whole value when both bits matter.
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = MF_CHECKED;
constexpr UINT MFS_HILITE = MF_HILITE;
constexpr UINT MFS_ENABLED = 0;

// MIIM bits go in fMask and name the fields of MENUITEMINFOA that take part in a call. MIIM_TYPE
// is the older bit for type and text together; MIIM_FTYPE and MIIM_STRING ask for them separately.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;

// The caller sets cbSize and fMask before either a get or a set; a field whose bit is not in fMask
// should not be relied on afterwards.
struct MENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  // When text is read, this holds the size of the dwTypeData buffer on entry and the text length
  // on return, so set it again before each reuse of the structure.
  UINT cch;
  HBITMAP hbmpItem;
};
using LPMENUITEMINFOA = MENUITEMINFOA*;

// TrackPopupMenu flags
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
// A return of 0 means the menu was dismissed, so an item with id 0 could not be told from no
// choice. Give commands nonzero ids.
constexpr UINT TPM_RETURNCMD = 0x0100;

// WM_MENUCHAR results (high word) and WM_ENTERIDLE sources
constexpr LRESULT MNC_IGNORE = 0;
constexpr LRESULT MNC_CLOSE = 1;
// The low word carries the item's position: choosing item 3 is (2 << 16) | 3 = 0x00020003.
constexpr LRESULT MNC_EXECUTE = 2;
constexpr LRESULT MNC_SELECT = 3;
constexpr WPARAM MSGF_DIALOGBOX = 0;
constexpr WPARAM MSGF_MENU = 2;

// Owner-drawn items
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
// ODA bits go in itemAction and say why drawing is needed; ODS bits go in itemState and say how
// the item looks. The numbers overlap (ODA_SELECT is 2, ODS_SELECTED is 1), so test each set
// against its own field.
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  // The width and height are the owner's answer to WM_MEASUREITEM; the other fields tell it which
  // item is being asked about.
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  // Check CtlType before using this as a window: for a menu it has to be cast back to HMENU.
  HWND hwndItem;  // the menu handle for ODT_MENU
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;
// The check-mark cell of a menu item, in pixels (GetSystemMetrics).
constexpr int kMenuCheckWidth = 13;

HMENU WINAPI CreatePopupMenu();
HMENU WINAPI CreateMenu();
BOOL WINAPI DestroyMenu(HMENU menu);
BOOL WINAPI IsMenu(HMENU menu);
// For MF_OWNERDRAW the last argument is the item data, otherwise the
// label (CP932) or null for a separator.
BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item);
BOOL WINAPI InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
BOOL WINAPI ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
// In Win32, DeleteMenu also destroys a submenu attached to the item, while RemoveMenu merely
// detaches it and leaves its handle for the caller to reuse or destroy.
BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags);
int WINAPI GetMenuItemCount(HMENU menu);
UINT WINAPI GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for none
// An item that is not found gives 0xFFFFFFFF, which has each flag bit set, so compare with that
// value before testing for MF_CHECKED or MF_GRAYED. For a submenu the Win32 result also holds its
// item count in the high byte of the low word.
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL WINAPI GetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, MENUITEMINFOA* info);
BOOL WINAPI SetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, const MENUITEMINFOA* info);
// The check argument combines MF_CHECKED or MF_UNCHECKED with MF_BYPOSITION when item is an index.
// The result is the previous check state, not a success flag.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable);
int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// A modal loop: returns the chosen command with TPM_RETURNCMD (0 when the
// menu was dismissed), else posts WM_COMMAND to the owner and returns
// whether an item was chosen. A rectangle argument is ignored.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
BOOL WINAPI EndMenu();

// ---------------------------------------------------------------------------
// Dialog boxes

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;
// A dialog procedure returns whether it handled a message; a message's own result is stored at
// this window offset. The offsets step by 8 because each slot holds a 64-bit value: result at 0,
// procedure at 8, user data at 16.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = 8;
constexpr int DWLP_USER = 16;
// A window class that uses DefDlgProcA must reserve at least this many extra bytes, or the DWLP
// slots would fall outside its window data. The user slot ends at 16 + 8 = 24, within the 48.
constexpr int DLGWINDOWEXTRA = 48;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// The answer to DM_GETDEFID has this in the high word and the button id in the low word: id 1
// gives 0x534B0001. Check the high word first, as a result of 0 means there is no default button.
constexpr LRESULT DC_HASDEFID = 0x534B;

// WM_GETDLGCODE results
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Same bit as DLGC_WANTALLKEYS, so the two cannot be told apart in a result.
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

namespace platform {

// One control of a dialog template; position and size in dialog units.
struct DialogItemTemplate {
  std::string class_name;  // "BUTTON", "EDIT", "STATIC", ... or a registered class
  std::string text;        // CP932
  int id = 0;
  DWORD style = 0;  // WS_CHILD | WS_VISIBLE are added
  DWORD ex_style = 0;
  // With a font 6 pixels wide on average and 12 high, cx = 50 becomes 50 * 6 / 4 = 75 pixels and
  // cy = 14 becomes 14 * 12 / 8 = 21.
  int x = 0, y = 0, cx = 0, cy = 0;
};

// A dialog template of the program's resources. Dialog units come from the
// template font: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height.
struct DialogTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;  // CP932
  // Escapes keep the bytes CP932 whatever the encoding of the source. A hex escape swallows the
  // hex digits that follow it, so a plain digit or letter from A to F must not be placed directly
  // after one.
  std::string font_face = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
  // A point is 1/72 inch, so at 96 dots per inch 9 points are 9 * 96 / 72 = 12 pixels. Changing
  // the size or face also rescales the layout, since dialog units follow the font.
  int font_points = 9;
  // In Win32 the order of the items is also the Tab order and decides where radio button groups
  // begin and end, so reordering changes keyboard behaviour.
  std::vector<DialogItemTemplate> items;
};

// Adds (or replaces) the dialog resource with this number.
void Res_AddDialog(WORD id, DialogTemplate tmpl);

}  // namespace platform

// Modal: returns when the dialog procedure calls EndDialog, with the value given there. Resources
// are registered under a WORD, so name normally carries a number cast to a pointer, not text.
// param arrives as the lParam of WM_INITDIALOG.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return DialogBoxParamA(instance, name, owner, proc, 0);
}
// Modeless: returns the window while the dialog stays open. The caller's message loop must offer
// messages to IsDialogMessageA for keyboard navigation, and the dialog is closed with
// DestroyWindow, not EndDialog.
HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
inline HWND CreateDialogA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return CreateDialogParamA(instance, name, owner, proc, 0);
}
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
// Nonzero means the message was consumed; passing it on to TranslateMessage or DispatchMessage
// would then process it twice.
BOOL WINAPI IsDialogMessageA(HWND dialog, MSG* msg);
// For window procedures of private dialog classes. A DLGPROC must not call it, because it calls
// the DLGPROC in turn and would recurse.
LRESULT WINAPI DefDlgProcA(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL WINAPI MapDialogRect(HWND dialog, RECT* rect);
LONG WINAPI GetDialogBaseUnits();
BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
// The size counts the terminating zero, and a double-byte character is not split. With size 4 and
// two double-byte characters, 3 bytes are free but 2 are copied, so a result below size - 1 does
// not prove the text was complete.
UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
// A result of 0 is ambiguous between the text "0" and a failed conversion; translated tells them
// apart. With is_signed the UINT must be cast to int to recover a negative number.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// ---------------------------------------------------------------------------
// Control notifications reach the parent as WM_COMMAND (id, code) with the
// control in lParam.

// EDIT
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

constexpr UINT EM_GETSEL = 0x00B0;
// The pair 0, -1 selects the whole text and a start of -1 drops the selection. Positions count
// CP932 bytes, so a double-byte character takes two.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETRECT = 0x00B2;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
// Takes a character position, not a line number. For line n, first get its position with
// EM_LINEINDEX and pass that.
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_REPLACESEL = 0x00C2;
// The caller writes the buffer size into the buffer's first WORD before sending. The copied line
// is not zero-terminated, so end it at the returned length.
constexpr UINT EM_GETLINE = 0x00C4;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// BUTTON
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_OWNERDRAW = 0x000B;
// Button types are numbers, not independent bits: BS_AUTORADIOBUTTON (9) contains the bit of
// BS_DEFPUSHBUTTON (1). Mask the style with this and compare for equality.
constexpr DWORD BS_TYPEMASK = 0x000F;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_PUSHED = 4;
constexpr WPARAM BST_FOCUS = 8;
// Zero is also the high word of a WM_COMMAND sent by a menu; a nonzero lParam, the control's
// handle, marks the button.
constexpr WORD BN_CLICKED = 0;

// STATIC
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKRECT = 0x0004;
constexpr DWORD SS_WHITERECT = 0x0006;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;
constexpr WORD STN_CLICKED = 0;

// LISTBOX
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
// LBS_NOTIFY | LBS_SORT plus the window styles WS_VSCROLL (0x00200000) and WS_BORDER (0x00800000).
constexpr DWORD LBS_STANDARD = 0x00A00003;

constexpr UINT LB_ADDSTRING = 0x0180;
// Places the string at the given index even in an LBS_SORT list, whereas LB_ADDSTRING sorts it in.
// Use the index returned by either message for LB_SETITEMDATA instead of assuming the last
// position.
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
// No buffer size is passed, so ask LB_GETTEXTLEN first and allocate one byte more for the
// terminator.
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr LRESULT LB_OKAY = 0;
// Index 0 is a valid item and equals LB_OKAY, so test for this value rather than for zero.
constexpr LRESULT LB_ERR = -1;
// Becomes 0xFFFE. A WORD promotes to int as 65534, so comparing a notification code with a plain
// -2 would fail.
constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// COMBOBOX
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// Equals CBS_SIMPLE | CBS_DROPDOWN numerically, yet is a style of its own: compare the low two
// bits as a number.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;

constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
// The numbers do not match the list box codes: 3 is LBN_SELCANCEL there and 4 is LBN_SETFOCUS. A
// handler shared by both controls must look at the sender first.
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;

// ---------------------------------------------------------------------------
// Notifications of the common controls (WM_NOTIFY, lParam -> NMHDR)

struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

// ---------------------------------------------------------------------------
// Rich edit control ("RICHEDIT" after LoadLibraryA("RICHED32.DLL"))

struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;
};

struct CHARFORMATA {
  UINT cbSize;
  // Names the fields and effects that count. To switch bold off, set CFM_BOLD here and leave
  // CFE_BOLD out of dwEffects; without the mask bit the effect is left unchanged.
  DWORD dwMask;
  DWORD dwEffects;
  // A twip is a twentieth of a point, so 9 points are 180.
  LONG yHeight;  // twips
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  char szFaceName[LF_FACESIZE];
};

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
constexpr DWORD CFE_STRIKEOUT = 0x0008;
constexpr DWORD CFE_PROTECTED = 0x0010;
// Shares its value with CFM_COLOR but belongs in dwEffects. When it is set, the system text colour
// is used instead of crTextColor.
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
// Combined with SCF_SELECTION, not used alone.
constexpr WPARAM SCF_WORD = 0x0002;
constexpr WPARAM SCF_ALL = 0x0004;

constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
// WM_USER numbers have meaning per window class: WM_USER + 102 is also IPM_GETADDRESS and WM_USER
// + 103 is free there. Be sure of the target's class before sending one.
constexpr UINT EM_SETWORDWRAPMODE = WM_USER + 102;
constexpr UINT EM_GETWORDWRAPMODE = WM_USER + 103;
constexpr WPARAM WBF_WORDWRAP = 0x0010;
constexpr WPARAM WBF_WORDBREAK = 0x0020;
// The text limit of a rich edit control until EM_EXLIMITTEXT changes it.
constexpr LONG kRichEditDefaultLimit = 32767;

// ---------------------------------------------------------------------------
// Common controls: image lists, the list view, the internet address field

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
// Covers the list view bit (0x01) but not ICC_INTERNET_CLASSES (0x800), which must be requested as
// well for "SysIPAddress32".
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
constexpr DWORD ICC_INTERNET_CLASSES = 0x00000800;
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void WINAPI InitCommonControls();

struct ImageListObject;
using HIMAGELIST = ImageListObject*;
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR32 = 0x0020;
// initial and grow are about capacity; the list starts with no images. ImageList_AddIcon returns
// the new index, or -1 on failure, and that index is what LVITEMA::iImage refers to.
HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL WINAPI ImageList_Destroy(HIMAGELIST list);
int WINAPI ImageList_AddIcon(HIMAGELIST list, HICON icon);
int WINAPI ImageList_GetImageCount(HIMAGELIST list);
BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
// The four views are numbers 0 to 3, LVS_LIST being 3, so mask and compare instead of testing
// single bits.
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_AUTOARRANGE = 0x0100;

constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_GETITEMA = LVM_FIRST + 5;
constexpr UINT LVM_SETITEMA = LVM_FIRST + 6;
constexpr UINT LVM_INSERTITEMA = LVM_FIRST + 7;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// The search begins after the given item, so start with -1 to include item 0, then pass each
// result back in until -1 is returned.
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_INSERTITEM = LVM_INSERTITEMA;
constexpr WPARAM LVSIL_NORMAL = 0;
constexpr WPARAM LVSIL_SMALL = 1;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_SELECTED = 0x0002;
// Goes in the left field of the RECT before LVM_GETITEMRECT is sent, choosing the part to measure;
// the same RECT is then overwritten with the answer.
constexpr UINT LVIR_BOUNDS = 0;

struct LVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  // Selects the bits of state that apply. A state of LVIS_SELECTED with a mask of 0x0003 selects
  // the item and also clears its focus; a mask of 0x0002 leaves the focus as it was.
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
using LV_ITEMA = LVITEMA;

struct NMLISTVIEW {
  // Must stay the first member: WM_NOTIFY hands over an NMHDR pointer, which the receiver casts to
  // this larger type after checking the code.
  NMHDR hdr;
  int iItem;
  int iSubItem;
  // A newly selected item has LVIS_SELECTED here and not in uOldState; testing one field alone
  // would also react to focus changes.
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
// Negative codes wrap around as UINT: this is 0xFFFFFF9C, and LVN_ITEMCHANGED, one lower, is
// 0xFFFFFF9B. Compare them with NMHDR::code, which is also a UINT.
constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);

// "SysIPAddress32": the address is one DWORD, first field in the top byte.
constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
constexpr UINT IPM_SETADDRESS = WM_USER + 101;
constexpr UINT IPM_GETADDRESS = WM_USER + 102;
constexpr UINT IPM_ISBLANK = WM_USER + 105;
constexpr LPARAM MAKEIPADDRESS(BYTE b1, BYTE b2, BYTE b3, BYTE b4) {
  return static_cast<LPARAM>((static_cast<DWORD>(b1) << 24) | (static_cast<DWORD>(b2) << 16) |
                             (static_cast<DWORD>(b3) << 8) | b4);
}
// LPARAM is signed, so shifting a negative value brings in copies of the sign bit; the mask drops
// them. 0xC0A80001 yields 0xC0, or 192, either way.
constexpr BYTE FIRST_IPADDRESS(LPARAM x) { return static_cast<BYTE>((x >> 24) & 0xFF); }
constexpr BYTE SECOND_IPADDRESS(LPARAM x) { return static_cast<BYTE>((x >> 16) & 0xFF); }
constexpr BYTE THIRD_IPADDRESS(LPARAM x) { return static_cast<BYTE>((x >> 8) & 0xFF); }
constexpr BYTE FOURTH_IPADDRESS(LPARAM x) { return static_cast<BYTE>(x & 0xFF); }
// As a WORD this is 65536 - 860 = 64676; compare it with an unsigned code, not with -860.
constexpr WORD EN_FIELDCHANGED = static_cast<WORD>(-860);

// ---------------------------------------------------------------------------
// Common dialogs: colour and open-file boxes, drawn by the layer

struct CHOOSECOLORA {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  // Read as the starting colour when CC_RGBINIT is set, and holds the chosen colour after a
  // successful call.
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // 16 colours, kept by the caller
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_ANYCOLOR = 0x00000100;
// FALSE covers both cancelling and failure; CommDlgExtendedError returns 0 when the user simply
// cancelled.
BOOL WINAPI ChooseColorA(CHOOSECOLORA* cc);

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  // The literal "Text\0*.txt\0" is enough for one pair, because the compiler's own terminator
  // supplies the closing empty string.
  LPCSTR lpstrFilter;  // pairs of description and pattern, ending with an empty string
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  // Counts pairs from 1, not 0.
  DWORD nFilterIndex;
  // This buffer is read before it is written, so set its first byte to zero when there is no
  // initial name.
  LPSTR lpstrFile;  // in: the initial name (may hold a folder and a pattern); out: the chosen path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  // Offsets into lpstrFile, in bytes: for C:\data\a.txt the name starts at 8 and the extension,
  // after the dot, at 10.
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* ofn);
DWORD WINAPI CommDlgExtendedError();
