/*
 * Builds and runs the network mode's connection boxes on top of nearly empty dialog templates.
 * Apart from the wait box, each box here creates its controls in WM_INITDIALOG, lays a picture
 * behind them and sizes itself in pixels. The user and direct boxes are modal and write their
 * results into NetCtx before they end; the wait box and the room list are modeless, so callers
 * read their state through small query functions. Handles live in one static state per box and are
 * released in WM_DESTROY, which is why boxes must be destroyed before that state is cleared. The
 * templates have to be registered before a box is opened.
 */
#include "net/dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/context.h"
#include "net/dialog_rules.h"
#include "net/member_picture.h"
#include "net/socket_layer.h"
#include "net/wire/prefecture_names.h"
#include "platform/cp932.h"
#include "platform/resources.h"
#include "platform/win_controls.h"

namespace {

// WS_VISIBLE is left out, so a modeless box stays hidden until its procedure has filled and placed
// it and calls ShowWindow.
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

const COLORREF kOrange = RGB(248, 215, 187);
const COLORREF kBlue = RGB(213, 234, 243);

// Sizes of the boxes' client areas.
constexpr int kUserWidth = 376, kUserHeight = 464;
constexpr int kDirectWidth = 340, kDirectHeight = 108;
constexpr int kRoomsWidth = 338, kRoomsHeight = 376;

// The two fields live differently: window becomes null when the box goes, while cancelled keeps
// its value until the next wait box starts, so a caller can still ask after closing.
struct WaitBox {
  HWND window = nullptr;
  bool cancelled = false;
};
WaitBox Wait;

// The picture and brushes are made in WM_INITDIALOG and freed in WM_DESTROY. The font belongs to
// LoginDlg_Show, which creates it before the box and deletes it afterwards.
struct UserBoxState {
  HBITMAP picture = nullptr;
  HBRUSH orange = nullptr;
  HBRUSH blue = nullptr;
  HFONT font = nullptr;
};
UserBoxState User;

struct DirectBoxState {
  HBITMAP picture = nullptr;
};
DirectBoxState Direct;
DirectMemory DirectRemembered;

struct RoomBoxState {
  HWND window = nullptr;
  bool open = false;
  bool placed = false;  // the box stands where it opened; later moves are remembered
  HBITMAP picture = nullptr;
  HIMAGELIST icons = nullptr;
  NetBoxPlace place;
};
RoomBoxState Rooms;

HINSTANCE DialogsInstance() { return NetCtx.instance; }
// The program's own resources, also before the mode stored its instance
// (a null instance names the system's icons).
HINSTANCE DialogsProgramInstance() { return NetCtx.instance ? NetCtx.instance : GetModuleHandleA(nullptr); }
HWND Owner() { return NetCtx.socket_window; }

// Nulling the handle makes a second call harmless and lets the next opening start clean.
void FreeBitmap(HBITMAP& b) {
  if (b) DeleteObject(b);
  b = nullptr;
}

// For a child window the menu argument of CreateWindowExA carries the control id, which GetDlgItem
// and WM_COMMAND use later. Positions are pixels of the client area, not dialog units.
HWND DialogsChild(HWND box, const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h) {
  return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, box,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DialogsInstance(), nullptr);
}

// A static covering the whole box that shows its background picture. It
// clips itself against the controls above it, so a repaint of the picture
// never covers them.
void Background(HWND box, int id, HBITMAP picture, int w, int h) {
  HWND s = DialogsChild(box, "STATIC", "", SS_BITMAP | WS_CLIPSIBLINGS, id, 0, 0, w, h);
  // The static only displays the bitmap; the box state keeps ownership and deletes it in
  // WM_DESTROY.
  SendMessageA(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

// Once every control is made: the background behind all of them.
void BackgroundBehind(HWND box, int id) {
  SetWindowPos(GetDlgItem(box, id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND Button(HWND box, const char* utf8, int id, int x, int y) {
  return DialogsChild(box, "BUTTON", Sj(utf8), BS_PUSHBUTTON | WS_TABSTOP, id, x, y, 118, 24);
}

// Turns a client size into the outer window rectangle for the box's actual styles. Left and top
// usually come out negative, so callers use only the differences between the edges.
void Grow(HWND box, int cw, int ch, RECT* out) {
  RECT r{0, 0, cw, ch};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(box, GWL_EXSTYLE)));
  *out = r;
}

HBITMAP LoadBackground(int id) {
  return static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
}

// The four octets of a network-order address.
void Octets(std::uint32_t address, int out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<int>((address >> (8 * i)) & 0xFF);
}

// The address control holds the first field in its top byte.
LPARAM ToControl(std::uint32_t address) {
  int o[4];
  Octets(address, o);
  return MAKEIPADDRESS(static_cast<BYTE>(o[0]), static_cast<BYTE>(o[1]), static_cast<BYTE>(o[2]),
                       static_cast<BYTE>(o[3]));
}
// Swaps the four bytes: 0xC0A8000A from the control becomes 0x0A00A8C0, with the first octet back
// in the low byte as the address rules expect.
std::uint32_t FromControl(DWORD value) {
  return ((value >> 24) & 0xFF) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | ((value << 24) & 0xFF000000);
}

// The number typed into an edit; -1 when it is not a number.
long TypedNumber(HWND box, int id) {
  char text[16] = {};
  GetDlgItemTextA(box, id, text, sizeof text);
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // An empty edit leaves end at the start, and trailing characters as in "80x" leave it before the
  // terminator. Both give -1, which Net_PortUsable refuses like any other number out of range.
  if (end == text || *end != '\0') return -1;
  return v;
}

// A name field of a record, bounded, with control bytes shown as spaces.
void ShowName(HWND box, int id, const char* field, std::size_t size) {
  char text[40] = {};
  // The field may fill its whole size without a terminator, so the scan stops at size or at 39
  // bytes, whichever is smaller. The zeroed buffer then ends the text.
  const std::size_t n = strnlen(field, size < sizeof text - 1 ? size : sizeof text - 1);
  for (std::size_t i = 0; i < n; ++i) {
    // The comparison needs the unsigned value: as a signed char, the lead bytes of Japanese
    // characters would be negative and turn into spaces.
    const auto b = static_cast<unsigned char>(field[i]);
    text[i] = b < 0x20 ? ' ' : field[i];
  }
  SetDlgItemTextA(box, id, text);
}

}  // namespace

void Net_RegisterDialogTemplates() {
  // These templates carry no controls. Their 200 by 150 dialog units are only a starting size,
  // which the user, direct and room boxes replace through NetBox_Centre or NetBox_Place.
  auto plain = [](const char* caption, DWORD extra) {
    platform::DialogTemplate t;
    t.style = kBoxStyle | extra;
    t.cx = 200;
    t.cy = 150;
    t.caption = Sj(caption);
    return t;
  };
  platform::Res_AddDialog(NET_DLG_MESSAGE, plain("メッセージ", 0));
  platform::Res_AddDialog(NET_DLG_MEMBER, plain("入室者情報", DS_CENTER));
  platform::Res_AddDialog(NET_DLG_ROOMS, plain("部屋の移動", 0));
  platform::Res_AddDialog(NET_DLG_USER, plain("接続設定", 0));
  platform::Res_AddDialog(NET_DLG_MATCH_REQUEST, plain("対戦者情報", DS_CENTER));
  platform::DialogTemplate requested = plain("対戦者情報", DS_CENTER);
  // Without the system menu the caption has no close button.
  requested.style &= ~WS_SYSMENU;
  platform::Res_AddDialog(NET_DLG_MATCH_REQUESTED, requested);
  platform::Res_AddDialog(NET_DLG_DIRECT, plain("対戦相手の設定", 0));

  platform::DialogTemplate wait = plain("接続中", 0);
  // The caption gets no close button either, so Cancel is the visible way out, and NetWait_DlgProc
  // hides even that for some texts. Unlike the other templates, this one brings its controls along
  // and keeps its own size.
  wait.style &= ~WS_SYSMENU;
  wait.cx = 158;
  wait.cy = 57;
  wait.items.push_back({"STATIC", Sj("サーバーを探しています"), NET_ID_WAIT_TEXT, SS_CENTER, 0, 16, 12, 128, 16});
  wait.items.push_back({"BUTTON", Sj("ｷｬﾝｾﾙ"), IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, 52, 36, 50, 14});
  platform::Res_AddDialog(NET_DLG_WAIT, wait);
}

HFONT Net_InitDialogFont() {
  LOGFONTA f{};
  // A negative height asks for the character height itself, without the internal leading a
  // positive cell height would include.
  f.lfHeight = -14;
  f.lfWidth = -7;
  f.lfWeight = 400;
  f.lfCharSet = SHIFTJIS_CHARSET;
  f.lfOutPrecision = OUT_TT_PRECIS;
  f.lfPitchAndFamily = FIXED_PITCH;
  // The structure starts zeroed and one byte less than the field is copied, so the face name stays
  // terminated.
  std::strncpy(f.lfFaceName, Sj("標準ゴシック"), sizeof f.lfFaceName - 1);
  return CreateFontIndirectA(&f);
}

// Centres the outer window, frame included, on the primary screen: a box 400 pixels wide overall
// on a 1920 pixel screen gets its left edge at 760.
void NetBox_Centre(HWND box, int cw, int ch) {
  RECT r;
  Grow(box, cw, ch, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(box, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void NetBox_Place(HWND box, NetBoxPlace& place, int cw, int ch) {
  // Both values at -1 mean the box has no place yet. The centred position is read back from the
  // window and stored, so the next opening uses it even if the user never moves the box.
  if (place.left == -1 && place.top == -1) {
    NetBox_Centre(box, cw, ch);
    RECT w;
    GetWindowRect(box, &w);
    place.left = w.left;
    place.top = w.top;
    return;
  }
  RECT r;
  Grow(box, cw, ch, &r);
  SetWindowPos(box, nullptr, place.left, place.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- The wait box ---------------------------------------------------------------------

namespace {

// The cancel flag is all this procedure reports. The box stays open after Cancel until
// NetWait_Close, so the waiting code must ask NetWait_IsCancelled.
INT_PTR CALLBACK NetWait_DlgProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      Wait.cancelled = false;
      // WM_INITDIALOG runs inside CreateDialogParamA, and the text is read only here, so the
      // caller's string need not outlive NetWait_Show.
      const char* text = reinterpret_cast<const char*>(lparam);
      if (text != nullptr) {
        SetDlgItemTextA(box, NET_ID_WAIT_TEXT, text);
        if (!NetWait_CancelShown(text)) ShowWindow(GetDlgItem(box, IDCANCEL), SW_HIDE);
      }
      RECT r;
      GetWindowRect(box, &r);
      const int w = r.right - r.left, h = r.bottom - r.top;
      // SWP_NOSIZE makes the call ignore the two zero sizes; the box keeps the size its template
      // gave it.
      SetWindowPos(box, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
      ShowWindow(box, SW_SHOW);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) Wait.cancelled = true;
      return TRUE;
    case WM_DESTROY:
      // The comparison keeps a box that is going away from clearing the handle of another one.
      if (Wait.window == box) Wait.window = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool NetWait_Show(const char* text) {
  // Closing first keeps it to one wait box at a time. The new box clears the cancel flag while it
  // is being created.
  NetWait_Close();
  Wait.window = CreateDialogParamA(DialogsInstance(), MAKEINTRESOURCEA(NET_DLG_WAIT), Owner(), NetWait_DlgProc,
                                   reinterpret_cast<LPARAM>(text));
  return true;
}

void NetWait_Close() {
  // The handle can be stale, because Windows destroys an owned box together with its owner;
  // IsWindow filters that case. The cancel flag is left as it is.
  if (Wait.window != nullptr && IsWindow(Wait.window)) DestroyWindow(Wait.window);
  Wait.window = nullptr;
}

bool NetWait_IsCancelled() { return Wait.cancelled; }
HWND NetWait_Window() { return Wait.window; }

// --- The user box -----------------------------------------------------------------------

INT_PTR CALLBACK LoginDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      const NetUserRecord& own = NetCtx.own.user;
      User.orange = CreateSolidBrush(kOrange);
      User.blue = CreateSolidBrush(kBlue);
      User.picture = Net_MakeMemberPicture(box, MemberPictureSpec{}, &own);
      Background(box, NET_ID_USER_PICTURE, User.picture, kUserWidth, kUserHeight);
      const int rows[3] = {NET_ID_DIRECTOR, NET_ID_SCHOOL, NET_ID_PREFECTURE};
      for (int i = 0; i < 3; ++i) DialogsChild(box, "STATIC", "", SS_CENTER, rows[i], 77, 118 + 22 * i, 108, 14);
      DialogsChild(box, "STATIC", "", SS_CENTER, NET_ID_OWN_ADDRESS, 182, 289, 117, 16);
      HWND handle =
          DialogsChild(box, "EDIT", "", ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, NET_ID_HANDLE, 182, 265, 117, 14);
      HWND port =
          DialogsChild(box, "EDIT", "", ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, NET_ID_PORT, 182, 311, 117, 16);
      DialogsChild(box, "BUTTON", "", BS_AUTOCHECKBOX | WS_TABSTOP, NET_ID_DIRECT_CHECK, 176, 347, 12, 12);
      HWND ok = Button(box, "接続", IDOK, 67, 432);
      Button(box, "キャンセル", IDCANCEL, 190, 432);
      // The flag is cleared on opening and set only by a confirmed box, so cancelling leaves it at
      // 0.
      NetCtx.direct_connection = 0;
      SendMessageA(handle, EM_LIMITTEXT, 14, 0);
      // Five digits are enough for 65535 but also admit 99999, so the range is still checked on
      // OK.
      SendMessageA(port, EM_LIMITTEXT, 5, 0);
      ShowName(box, NET_ID_HANDLE, own.handle_name, sizeof own.handle_name);
      ShowName(box, NET_ID_DIRECTOR, own.director_name, sizeof own.director_name);
      ShowName(box, NET_ID_SCHOOL, own.school_name, sizeof own.school_name);
      SetDlgItemTextA(box, NET_ID_PREFECTURE, Net_PrefectureName(own.prefecture));
      int o[4];
      Octets(own.address, o);
      char address[20];
      std::snprintf(address, sizeof address, "%d.%d.%d.%d", o[0], o[1], o[2], o[3]);
      SetDlgItemTextA(box, NET_ID_OWN_ADDRESS, address);
      // The record's port field is wider than a port; only its low 16 bits are shown.
      SetDlgItemInt(box, NET_ID_PORT, own.listen_port & 0xFFFF, FALSE);
      for (int id : {NET_ID_HANDLE, NET_ID_DIRECTOR, NET_ID_SCHOOL, NET_ID_PREFECTURE})
        SendDlgItemMessageA(box, id, WM_SETFONT, reinterpret_cast<WPARAM>(User.font), TRUE);
      CheckDlgButton(box, NET_ID_DIRECT_CHECK, BST_UNCHECKED);
      // This must follow the last control: the picture was created first and has to drop to the
      // bottom of the stacking order to lie behind them.
      BackgroundBehind(box, NET_ID_USER_PICTURE);
      NetBox_Centre(box, kUserWidth, kUserHeight);
      SetFocus(ok);
      // FALSE tells the dialog manager that the focus was already set. With TRUE it would move the
      // focus away from the OK button to its own default choice.
      return FALSE;
    }
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      // The range test relies on the director, school and prefecture ids being consecutive (1203
      // to 1205). Other statics get no brush here and keep the default painting.
      HBRUSH brush = id == NET_ID_OWN_ADDRESS                             ? User.orange
                     : (id >= NET_ID_DIRECTOR && id <= NET_ID_PREFECTURE) ? User.blue
                                                                          : nullptr;
      if (brush == nullptr) return FALSE;
      // The text is drawn without its own background, so the returned brush shows through. For
      // this message a dialog procedure returns the brush directly as its result.
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(brush);
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case NET_ID_DIRECT_CHECK:
          // With the box ticked, OK leads on to a further step instead of connecting at once, and
          // its caption changes to say so.
          SetDlgItemTextA(box, IDOK, IsDlgButtonChecked(box, NET_ID_DIRECT_CHECK) ? Sj("次へ") : Sj("接続"));
          return TRUE;
        case IDOK: {
          // Both inputs are read and checked before anything is written, so a refused entry leaves
          // the own record unchanged.
          char typed[64] = {};
          GetDlgItemTextA(box, NET_ID_HANDLE, typed, sizeof typed);
          char name[16];
          Net_CutHandleName(typed, name);
          const long port = TypedNumber(box, NET_ID_PORT);
          // An empty name or an unusable port keeps the box open.
          if (name[0] == '\0' || !Net_PortUsable(port)) return TRUE;
          // All 16 bytes are copied, including the zero fill from Net_CutHandleName, so no rest of
          // a longer earlier name remains behind the new one.
          std::memcpy(NetCtx.own.user.handle_name, name, sizeof name);
          NetCtx.own.user.listen_port = static_cast<std::uint32_t>(port);
          NetCtx.direct_connection = IsDlgButtonChecked(box, NET_ID_DIRECT_CHECK) ? 1 : 0;
          EndDialog(box, TRUE);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(box, FALSE);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command internally, so they are masked off before
      // comparing.
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        EndDialog(box, FALSE);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      FreeBitmap(User.picture);
      if (User.orange) DeleteObject(User.orange);
      if (User.blue) DeleteObject(User.blue);
      User.orange = User.blue = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

bool LoginDlg_Show() {
  // The font must exist before the box opens, because WM_INITDIALOG hands it to the name controls.
  // It may be deleted only once they are gone, that is after the modal call returns.
  User.font = Net_InitDialogFont();
  const INT_PTR r = DialogBoxParamA(DialogsInstance(), MAKEINTRESOURCEA(NET_DLG_USER), Owner(), LoginDlg_Proc, 0);
  DeleteObject(User.font);
  User.font = nullptr;
  // DialogBoxParamA gives 0 or -1 when the box could not be made, so comparing with TRUE counts
  // only a real confirmation.
  return r == TRUE;
}

// --- The direct box ---------------------------------------------------------------------

DirectMemory& Net_DirectMemory() { return DirectRemembered; }

// Confirming a usable opponent settles the side as well: NetCtx receives the peer and client_side
// before the box ends. Unusable or refused input keeps the box open for another try.
INT_PTR CALLBACK DirectDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      Direct.picture = LoadBackground(NET_BMP_DIRECT_BOX);
      Background(box, NET_ID_DIRECT_PICTURE, Direct.picture, kDirectWidth, kDirectHeight);
      HWND address = DialogsChild(box, "SysIPAddress32", "", WS_TABSTOP, NET_ID_PEER_ADDRESS, 126, 10, 189, 22);
      DialogsChild(box, "EDIT", "", ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, NET_ID_PORT, 126, 43, 189, 16);
      HWND ok = Button(box, "接続", NET_ID_DIRECT_OK, 49, 76);
      Button(box, "キャンセル", IDCANCEL, 172, 76);
      if (DirectRemembered.address == 0) {
        // The own network with the last octet cleared, and the first port.
        DirectRemembered.address = NetCtx.own.user.address & 0x00FFFFFFu;
        DirectRemembered.port = 9100;
        NetCtx.peer_port = 9100;
      }
      SendMessageA(address, IPM_SETADDRESS, 0, ToControl(DirectRemembered.address));
      SetDlgItemInt(box, NET_ID_PORT, DirectRemembered.port, FALSE);
      BackgroundBehind(box, NET_ID_DIRECT_PICTURE);
      NetBox_Centre(box, kDirectWidth, kDirectHeight);
      SetFocus(ok);
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case NET_ID_DIRECT_OK: {
          DWORD value = 0;
          SendDlgItemMessageA(box, NET_ID_PEER_ADDRESS, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value));
          const std::uint32_t peer = FromControl(value);
          const long port = TypedNumber(box, NET_ID_PORT);
          // An address no machine can answer from, or an unusable port,
          // keeps the box open.
          if (!Net_PeerAddressUsable(peer) || !Net_PortUsable(port)) return TRUE;
          // Remembered before the side is decided, so the entry also returns at the next opening
          // when it turns out to be the own address and port.
          DirectRemembered.address = peer;
          DirectRemembered.port = static_cast<std::uint16_t>(port);
          NetCtx.peer_address = peer;
          NetCtx.peer_port = port;
          const NetUserRecord& own = NetCtx.own.user;
          const std::uint16_t own_port = static_cast<std::uint16_t>(own.listen_port);
          switch (Net_DirectSide(own.address, own_port, peer, static_cast<std::uint16_t>(port))) {
            case DirectSide::Refused:
              MessageBoxA(box,
                          Sj("IPとTCPが共に自分と同じ場合は設定できません。\n\nIPアドレスが同じ場合はTCPポート番号を"
                             "再設定してください"),
                          Sj("設定不可"), MB_OK | MB_ICONINFORMATION);
              // Returning without EndDialog keeps the box open, so the user can correct the port.
              return TRUE;
            case DirectSide::Host:
              NetCtx.client_side = 0;
              // The host replaces the peer values stored just above: the address becomes 0 and the
              // port its own listen port. The client keeps the opponent's address and port.
              NetCtx.peer_address = 0;
              NetCtx.peer_port = own_port;
              MessageBoxA(box, Sj("こちらがサーバー側の設定になります。\nOKを押してください。"), Sj("設定完了"),
                          MB_OK | MB_ICONINFORMATION);
              break;
            case DirectSide::Client:
              NetCtx.client_side = 1;
              MessageBoxA(box,
                          Sj("こちらがクライアント側の設定になります。\n相手側(サーバー側)が接続待機していないと接続"
                             "出来ません\nOKを押すと接続を試みます。"),
                          Sj("設定完了"), MB_OK | MB_ICONINFORMATION);
              break;
          }
          EndDialog(box, TRUE);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(box, FALSE);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        EndDialog(box, FALSE);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      FreeBitmap(Direct.picture);
      return TRUE;
    default:
      return FALSE;
  }
}

bool DirectDlg_Show() {
  // This registers the class SysIPAddress32. Without it the address control could not be created
  // in WM_INITDIALOG.
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_INTERNET_CLASSES};
  InitCommonControlsEx(&init);
  return DialogBoxParamA(DialogsInstance(), MAKEINTRESOURCEA(NET_DLG_DIRECT), Owner(), DirectDlg_Proc, 0) == TRUE;
}

// --- The room list ------------------------------------------------------------------------

namespace {

enum RoomIconIndex : int { ICON_USED = 0, ICON_FULL = 1, ICON_EMPTY = 2 };

// The empty test comes first, so a room with 0 members and capacity 0 counts as empty, not full.
// With capacity 4, three members show the used icon and four the full one.
int RoomIconOf(const RoomEntry& room) {
  if (room.kind == 1 || room.members <= 0) return ICON_EMPTY;
  if (room.members >= room.capacity) return ICON_FULL;
  return ICON_USED;
}

// The field may use its full width without a terminator, so out needs one byte more than the
// field. The array size in the parameter is not enforced by the language.
void RoomName(const RoomEntry& room, char out[sizeof room.name + 1]) {
  std::memcpy(out, room.name, sizeof room.name);
  out[sizeof room.name] = '\0';
}

}  // namespace

// The list reports selections into lobby.room_choice. OK and Cancel then leave their outcome in
// NetCtx.room_selection, 0 or -6, and destroy the box; being modeless, it must end with
// DestroyWindow and not EndDialog.
INT_PTR CALLBACK RoomDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  LobbySession& lobby = NetCtx.lobby;
  switch (message) {
    case WM_INITDIALOG: {
      Rooms.window = box;
      Rooms.picture = LoadBackground(NET_BMP_ROOM_LIST);
      Background(box, NET_ID_ROOMS_PICTURE, Rooms.picture, kRoomsWidth, kRoomsHeight);
      DialogsChild(box, "STATIC", "", 0, NET_ID_CURRENT_ROOM, 17, 9, 304, 16);
      HWND list = DialogsChild(box, "SysListView32", "",
                               LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | WS_TABSTOP,
                               NET_ID_ROOM_LIST, 17, 31, 304, 304);
      Button(box, "部屋に入る", IDOK, 31, 344);
      Button(box, "キャンセル", IDCANCEL, 189, 344);
      Rooms.open = true;
      char line[96];
      // The range check also covers the negative values that stand for no room, such as the -2 set
      // by Cancel, before current_room is used as an index.
      if (lobby.current_room >= 0 && lobby.current_room < lobby.room_count) {
        char name[33];
        RoomName(lobby.rooms[lobby.current_room], name);
        std::snprintf(line, sizeof line, Sj("現在は【 %s 】にいます"), name);
      } else {
        std::snprintf(line, sizeof line, "%s", Sj("現在は未入室です"));
      }
      SetDlgItemTextA(box, NET_ID_CURRENT_ROOM, line);
      Rooms.icons = ImageList_Create(32, 32, ILC_COLOR8 | ILC_MASK, 3, 0);
      // The order of loading fixes the image numbers and must match RoomIconIndex: used 0, full 1,
      // empty 2.
      for (int id : {NET_ICON_ROOM_USED, NET_ICON_ROOM_FULL, NET_ICON_ROOM_EMPTY})
        ImageList_AddIcon(Rooms.icons, LoadIconA(DialogsProgramInstance(), MAKEINTRESOURCEA(id)));
      SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
      SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(Rooms.icons));
      // The count is limited to 0 to 16 before it drives the loop over the room table, so a count
      // of 20 lists 16 rooms.
      const int count = lobby.room_count < 0 ? 0 : (lobby.room_count > 16 ? 16 : lobby.room_count);
      for (int i = 0; i < count; ++i) {
        char name[33];
        RoomName(lobby.rooms[i], name);
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        // The item index equals the room's index in the table. WM_NOTIFY depends on this when it
        // stores iItem as the chosen room.
        item.iItem = i;
        item.pszText = name;
        item.iImage = RoomIconOf(lobby.rooms[i]);
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      }
      BackgroundBehind(box, NET_ID_ROOMS_PICTURE);
      NetBox_Place(box, Rooms.place, kRoomsWidth, kRoomsHeight);
      // Set only after NetBox_Place, whose SetWindowPos itself causes WM_MOVE.
      Rooms.placed = true;
      ShowWindow(box, SW_SHOW);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMLISTVIEW*>(lparam);
      // The list's change notice -100, which carries the item's new state.
      if (n == nullptr || n->hdr.idFrom != NET_ID_ROOM_LIST || n->hdr.code != LVN_ITEMCHANGING) return FALSE;
      if (!(n->uChanged & LVIF_STATE)) return FALSE;
      if (n->uNewState & LVIS_SELECTED) {
        // A single click enters the room; the room already chosen sends nothing.
        if (n->iItem != lobby.room_choice) {
          lobby.room_choice = static_cast<std::int16_t>(n->iItem);
          // Posted and not sent, because IDOK destroys the box, and the list must not vanish while
          // it is still inside its own notification.
          PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
      } else {
        // A state change without the selected bit clears the choice, so the OK button does nothing
        // until a room is selected again.
        lobby.room_choice = -1;
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          if (lobby.room_choice == -1) return TRUE;
          NetCtx.room_selection = 0;
          DestroyWindow(box);
          return TRUE;
        case IDCANCEL:
          // Cancelling while current_room is -1 turns it into -2; the index of a room already
          // entered stays untouched.
          if (lobby.current_room == -1) lobby.current_room = -2;
          NetCtx.room_selection = -6;
          DestroyWindow(box);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        // Closing goes through IDCANCEL so that it leaves the same values in the lobby and NetCtx
        // as the button.
        SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
      }
      return FALSE;
    case WM_MOVE: {
      // Moves while the box is made are not the user's.
      if (!Rooms.placed) return FALSE;
      RECT r;
      // The message itself carries the position of the client area. NetBox_Place needs the outer
      // window's corner, otherwise the box would shift by its frame at each opening.
      GetWindowRect(box, &r);
      Rooms.place.left = r.left;
      Rooms.place.top = r.top;
      return FALSE;
    }
    case WM_DESTROY:
      Rooms.open = false;
      Rooms.placed = false;
      Rooms.window = nullptr;
      // A list view destroys its image list along with itself unless told to share it, and the
      // child goes after this message. Detaching the list first avoids destroying it twice.
      SendDlgItemMessageA(box, NET_ID_ROOM_LIST, LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
      if (Rooms.icons) ImageList_Destroy(Rooms.icons);
      Rooms.icons = nullptr;
      // Rooms.place is deliberately not cleared with the rest, so the next opening returns to the
      // same spot.
      FreeBitmap(Rooms.picture);
      return TRUE;
    default:
      return FALSE;
  }
}

void RoomDlg_Show() {
  NetWait_Show(Sj("部屋情報を取得しています"));
  // Cleared before the request goes out, so a table from an earlier fetch cannot end the wait at
  // once.
  NetCtx.lobby.rooms_ready = 0;
  PostMessageA(Owner(), CSM_REQ_ROOMLIST, 0, 0);
  const bool ready = Net_WaitUntil([] { return NetCtx.lobby.rooms_ready != 0; });
  // The wait box goes in either case, before the result is looked at. Its text names the room
  // table, so it offered no Cancel button.
  NetWait_Close();
  if (!ready) return;
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  CreateDialogParamA(DialogsInstance(), MAKEINTRESOURCEA(NET_DLG_ROOMS), Owner(), RoomDlg_Proc, 0);
}

bool RoomDlg_IsOpen() { return Rooms.open; }
HWND RoomDlg_Window() { return Rooms.window; }

void NetDialogs_Reset() {
  NetWait_Close();
  // Destroying comes before the state is reset, because WM_DESTROY frees the picture and icons
  // through the handles in Rooms; clearing first would lose them.
  if (Rooms.window && IsWindow(Rooms.window)) DestroyWindow(Rooms.window);
  Wait = WaitBox{};
  // This also forgets the remembered place, so the next room list opens centred again.
  Rooms = RoomBoxState{};
  DirectRemembered = DirectMemory{};
}
