/*
 * Runs the lobby's chat window: a rich edit log, a member list, an input line and buttons for
 * sending, colours, changing rooms and quitting. Requests go as messages to NetCtx.socket_window;
 * ChangeRoom and Chat_SetRoomCaption then wait on fields of NetCtx for the answer. Chat holds the
 * window handles and shared flags, X holds what this code alone owns, such as the rich edit
 * library, the font and the class brush. Chat_Create with a nonzero argument builds the window,
 * and Chat_Close destroys it before Chat_Create(0) releases the class. Names and texts pass
 * through Chat_ShownText before they are shown.
 */
#include "net/chat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/sys_util.h"
#include "net/chat_input.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/member_picture.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/wire/text.h"
#include "platform/cp932.h"
#include "platform/resources.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

ChatWindowState Chat;
// Set 0 is shown by Lobby_ShowNotices and set 1 by Lobby_ShowKind1Notices. An empty line is
// skipped, and a line may fill its field without a terminator because Chat_AppendLog bounds the
// read.
char ServerNotices[2][SERVER_INFO_NOTICES][SERVER_INFO_MAX_LINE] = {};

namespace {

const COLORREF kDarkGreen = RGB(8, 64, 8);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(160, 160, 160);
const COLORREF kFrameText = RGB(40, 40, 40);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kYellow = RGB(255, 255, 0);
constexpr int kPoints = 10;

// What the window keeps beside the shared state.
struct ChatExtra {
  // Guards against registering the class twice and tells Chat_Create(0) whether there is a class
  // to remove.
  bool registered = false;
  // Holds the code of the log control, so it has to be loaded before that control is made and
  // freed after it is destroyed.
  HMODULE rich_edit = nullptr;
  // The log's default format, read once at creation; each appended line starts from a copy of it.
  CHARFORMATA base{};
  HFONT list_font = nullptr;
  // The window class paints with this brush, so it must outlive the class registration.
  HBRUSH background = nullptr;
  bool asking_quit = false;  // the quit question is up
  bool quit_posted = false;  // 1075 went out: the mode is ending
};
ChatExtra X;

// The colour dialog's custom colours, for the whole run.
COLORREF CustomColours[16] = {};

HINSTANCE Instance() { return NetCtx.instance; }
// Falls back to the running program's module when no instance has been set; Register takes the
// icon from it.
HINSTANCE ProgramInstance() { return NetCtx.instance ? NetCtx.instance : GetModuleHandleA(nullptr); }

bool LobbyUp() { return NetCtx.lobby_connected != 0; }

HWND Item(int id) { return Chat.window ? GetDlgItem(Chat.window, id) : nullptr; }

// Positions are inside the client area. The flags say whether extra window width or height shifts
// a control or stretches it.
struct Place {
  int id;
  int x, y, w, h;  // at the default size
  bool move_x, move_y, grow_w, grow_h;
};

// The controls' places at the default size and how dx and dy move them.
constexpr Place kPlaces[] = {
    {CHAT_ID_LOG, 8, 24, 480, 176, false, false, true, true},
    {CHAT_ID_MEMBERS, 496, 24, 130, 82, true, false, false, true},
    {CHAT_ID_INPUT, 8, 210, 550, 32, false, true, true, false},
    {CHAT_ID_SEND, 566, 210, 60, 28, true, true, false, false},
    {CHAT_ID_MOVE, 500, 114, 126, 28, true, true, false, false},
    {CHAT_ID_NAME_COLOUR, 500, 146, 60, 28, true, true, false, false},
    {CHAT_ID_TEXT_COLOUR, 566, 146, 60, 28, true, true, false, false},
    {CHAT_ID_QUIT, 500, 178, 126, 28, true, true, false, false},
};

// For a window 100 wider and 50 taller than the default, the log stays at (8, 24) and grows from
// 480 x 176 to 580 x 226, while the send button moves from (566, 210) to (666, 260) and keeps its
// size.
RECT PlaceOf(const Place& p, int dx, int dy) {
  const int x = p.x + (p.move_x ? dx : 0), y = p.y + (p.move_y ? dy : 0);
  const int w = p.w + (p.grow_w ? dx : 0), h = p.h + (p.grow_h ? dy : 0);
  return RECT{x, y, x + w, y + h};
}

// The place comes from kPlaces, so a new control needs an entry there; an id without one gives
// null. For a child window the menu argument carries the control id.
HWND MakeControl(HWND window, DWORD ex, const char* cls, const char* text, DWORD style, int id) {
  for (const Place& p : kPlaces) {
    if (p.id != id) continue;
    return CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, p.x, p.y, p.w, p.h, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
  }
  return nullptr;
}

void Relayout(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // Measured on the outer window. The frame adds the same amount at either size, so the difference
  // also holds for the client area.
  int dx = (r.right - r.left) - CHAT_WIDTH, dy = (r.bottom - r.top) - CHAT_HEIGHT;
  if (dx < 0 || dy < 0) {
    // This resize can send WM_SIZE and so enter Relayout again before it returns; the rectangle is
    // therefore read afresh. If the window is still too small, dx and dy are held at 0 and no
    // control shrinks below its default.
    SetWindowPos(window, nullptr, 0, 0, std::max<int>(r.right - r.left, CHAT_WIDTH),
                 std::max<int>(r.bottom - r.top, CHAT_HEIGHT), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &r);
    dx = std::max<int>(0, (r.right - r.left) - CHAT_WIDTH);
    dy = std::max<int>(0, (r.bottom - r.top) - CHAT_HEIGHT);
  }
  for (const Place& p : kPlaces) {
    HWND c = GetDlgItem(window, p.id);
    // WM_SIZE also arrives while the window is being created, before its controls exist.
    if (c == nullptr) continue;
    const RECT at = PlaceOf(p, dx, dy);
    SetWindowPos(c, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

const RoomEntry* CurrentRoom() {
  const LobbySession& lobby = NetCtx.lobby;
  // The count and index are checked against the 16 entries used here, so an index outside the
  // table gives null instead of a bad pointer.
  const int count = std::clamp(lobby.room_count, 0, 16);
  if (lobby.current_room < 0 || lobby.current_room >= count) return nullptr;
  return &lobby.rooms[lobby.current_room];
}

bool InKind1Room() {
  const RoomEntry* room = CurrentRoom();
  return room != nullptr && room->kind == 1;
}

// Colours from another machine: only the colour bytes count.
COLORREF Colour(COLORREF c) { return c & 0x00FFFFFFu; }

void SetFormat(HWND log, CHARFORMATA* f, COLORREF colour, bool bold) {
  Chat_SetFormat(log, f, colour, kPoints, 0, Sj("ＭＳ ゴシック"), bold);
}

void Insert(HWND log, CHARFORMATA* f, COLORREF colour, bool bold, const char* text) {
  // The format is set at the insertion point first, and the text inserted there takes it on.
  SetFormat(log, f, colour, bold);
  SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

// --- Room change --------------------------------------------------------------------------

void ChangeRoom() {
  if (RoomDlg_IsOpen()) return;
  EnableWindow(Item(CHAT_ID_MOVE), FALSE);
  // room_selection works as a mailbox: -5 means no answer yet. It is reset before each request,
  // because a reset afterwards could wipe out an answer that had already arrived.
  const auto waiting = [] { return NetCtx.room_selection != -5; };
  while (true) {
    NetCtx.room_selection = -5;
    RoomDlg_Show();
    if (!Net_WaitUntil(waiting)) return;  // the mode is ending
    if (NetCtx.room_selection == -6 || NetCtx.room_selection == -5) {
      // Cancelled, or the room table never came: the user stays.
      EnableWindow(Item(CHAT_ID_MOVE), TRUE);
      if (Chat.window) SetForegroundWindow(Chat.window);
      return;
    }
    NetCtx.room_selection = -5;
    PostMessageA(NetCtx.socket_window, CSM_REQ_ROOM, 0, 0);
    if (!Net_WaitUntil(waiting)) return;
    // A full room (-2) or the room the user is already in (-1) shows a message and goes round the
    // loop to the room dialog again. Other values end the change and enable the button again.
    switch (NetCtx.room_selection) {
      case -2:
        MessageBoxA(nullptr, Sj("要求した部屋は「満室」の為、入室できませんでした"), Sj("入室不可"),
                    MB_OK | MB_ICONINFORMATION);
        break;
      case -1:
        MessageBoxA(nullptr, Sj("要求した部屋は現在入室しています、キャンセルするか別の部屋を選択してください"),
                    Sj("すでに入室してます"), MB_OK | MB_ICONINFORMATION);
        break;
      default:
        EnableWindow(Item(CHAT_ID_MOVE), TRUE);
        return;
    }
  }
}

// --- Commands -----------------------------------------------------------------------------

void PickColour(HWND window, bool name) {
  NetUserRecord& own = NetCtx.own.user;
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = window;
  // CC_RGBINIT makes the dialog open on the current colour. On cancel the record is left alone; a
  // new colour is picked up by Chat_TakeInput for the next line.
  cc.rgbResult = name ? own.name_colour : own.text_colour;
  cc.lpCustColors = CustomColours;
  cc.Flags = CC_RGBINIT;
  if (ChooseColorA(&cc)) {
    if (name) {
      own.name_colour = cc.rgbResult;
    } else {
      own.text_colour = cc.rgbResult;
    }
  }
  if (Chat.input) SetFocus(Chat.input);
}

void AskQuit() {
  // The message box has no owner, so the chat window stays usable and its close or quit command
  // can arrive again while the question is up. The flags stop a second box and a second end
  // message.
  if (X.asking_quit || X.quit_posted) return;
  X.asking_quit = true;
  const int answer =
      MessageBoxA(nullptr, Sj("チャットを終了しますよろしいですか？\nInternetに接続している場合は手動で切断してください"),
                  Sj("終了"), MB_OKCANCEL | MB_ICONQUESTION);
  X.asking_quit = false;
  if (answer != IDOK || X.quit_posted) return;
  X.quit_posted = true;
  PostMessageA(NetCtx.socket_window, NET_MSG_END, 0, 0);
}

void OpenMemberOfSelection() {
  HWND list = Chat.member_list;
  if (list == nullptr) return;
  const auto selection = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  if (selection < 0 || selection >= count) return;
  // A list row is not a slot number, because Lobby_RefillMemberList leaves out empty slots. With
  // slots 0 and 2 taken, row 1 belongs to slot 2, so the slot is found by its stored list_index.
  const int slots = Chat_SlotCount();
  for (int i = 0; i < slots; ++i) {
    const NetUserRecord& m = NetCtx.lobby.members[i];
    if (m.list_index >= 0 && m.list_index < count && m.list_index == selection) {
      MemberDlg_Show(i);
      return;
    }
  }
}

void OnCommand(HWND window, int id, int code) {
  switch (id) {
    case CHAT_ID_SEND:
      if (Chat.input) SetFocus(Chat.input);
      // The button's enabled state is tested here because the command can be carried out only
      // while sending is allowed.
      if (IsWindowEnabled(Item(CHAT_ID_SEND))) PostMessageA(NetCtx.socket_window, CSM_REQ_CHATMSG, 0, 0);
      break;
    case CHAT_ID_NAME_COLOUR:
    case CHAT_ID_TEXT_COLOUR:
      PickColour(window, id == CHAT_ID_NAME_COLOUR);
      break;
    case CHAT_ID_QUIT:
      AskQuit();
      break;
    case CHAT_ID_MOVE:
      ChangeRoom();
      break;
    case CHAT_ID_MEMBERS:
      if (code == LBN_DBLCLK) OpenMemberOfSelection();
      break;
    default:
      break;
  }
}

void OnDestroy() {
  // At WM_DESTROY the child windows still exist, so the input can be detached through a live
  // handle.
  if (Chat.input) ChatInput_Detach(Chat.input);
  // Child windows would normally be destroyed after this message. The log goes now because its
  // window procedure lives in the library freed next.
  if (Chat.log) DestroyWindow(Chat.log);
  Chat.log = nullptr;
  if (X.rich_edit) FreeLibrary(X.rich_edit);
  X.rich_edit = nullptr;
}

void OnNcDestroy(HWND window) {
  // By WM_NCDESTROY the child windows are gone, so the member list no longer uses the font.
  if (X.list_font) DeleteObject(X.list_font);
  X.list_font = nullptr;
  // Handles are cleared only if they belong to this window, so a different current window keeps
  // its own.
  if (Chat.window == window) {
    Chat.window = nullptr;
    Chat.log = Chat.member_list = Chat.input = nullptr;
    Chat.composing = 0;
  }
}

bool Register() {
  X.background = CreateSolidBrush(RGB(36, 80, 119));
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = Chat_WndProc;
  wc.hInstance = Instance();
  wc.hIcon = LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(NET_ICON_CHAT));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = X.background;
  wc.lpszClassName = CHAT_CLASS;
  if (!RegisterClassA(&wc)) {
    // Without a class nothing else refers to the brush, so it is released here and a later call
    // can start again.
    DeleteObject(X.background);
    X.background = nullptr;
    return false;
  }
  X.registered = true;
  return true;
}

}  // namespace

// --- The window -------------------------------------------------------------------------------

bool Chat_Create(int create) {
  // Windows refuses to unregister a class that still has windows, so the window must be destroyed
  // before this branch runs, as Chat_Close does.
  if (create == 0) {
    if (X.registered) UnregisterClassA(CHAT_CLASS, Instance());
    X.registered = false;
    // The class's background brush goes with the class, so a window made
    // again before the class is gone still paints with a live brush.
    if (X.background) DeleteObject(X.background);
    X.background = nullptr;
    return true;
  }
  // A second call with the window open changes nothing and reports success.
  if (Chat.window != nullptr && IsWindow(Chat.window)) return true;
  if (!X.registered && !Register()) return false;
  HWND window = CreateWindowExA(0, CHAT_CLASS, Sj("－－－"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                                CW_USEDEFAULT, CHAT_WIDTH, CHAT_HEIGHT, nullptr, nullptr, Instance(), nullptr);
  if (window == nullptr) {
    // Undoes the registration, so a failed creation leaves the same state as before the first
    // attempt.
    UnregisterClassA(CHAT_CLASS, Instance());
    X.registered = false;
    if (X.background) DeleteObject(X.background);
    X.background = nullptr;
    return false;
  }
  Chat.window = window;
  // The quit flags belong to one window's life; left set, they would make the quit button of a new
  // window do nothing.
  X.asking_quit = false;
  X.quit_posted = false;
  // Loading the library registers the "RICHEDIT" class, which the next line needs. If that fails
  // the log stays null, and Chat_AppendLog then does nothing.
  X.rich_edit = LoadLibraryA("RICHED32.DLL");
  Chat.log = MakeControl(window, WS_EX_CLIENTEDGE, "RICHEDIT", "",
                         WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, CHAT_ID_LOG);
  Chat.member_list = MakeControl(window, WS_EX_CLIENTEDGE, "LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                                 CHAT_ID_MEMBERS);
  Chat.input = MakeControl(window, 0, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, CHAT_ID_INPUT);
  MakeControl(window, 0, "BUTTON", Sj("送信"), WS_BORDER | BS_DEFPUSHBUTTON | WS_TABSTOP, CHAT_ID_SEND);
  MakeControl(window, 0, "BUTTON", Sj("移動"), WS_BORDER | BS_DEFPUSHBUTTON | WS_TABSTOP, CHAT_ID_MOVE);
  MakeControl(window, 0, "BUTTON", Sj("色(名)"), WS_BORDER | BS_DEFPUSHBUTTON | WS_TABSTOP, CHAT_ID_NAME_COLOUR);
  MakeControl(window, 0, "BUTTON", Sj("色(文)"), WS_BORDER | BS_DEFPUSHBUTTON | WS_TABSTOP, CHAT_ID_TEXT_COLOUR);
  MakeControl(window, 0, "BUTTON", Sj("終了"), WS_BORDER | BS_DEFPUSHBUTTON | WS_TABSTOP, CHAT_ID_QUIT);
  X.base = CHARFORMATA{};
  X.base.cbSize = sizeof X.base;
  if (Chat.log) {
    SendMessageA(Chat.log, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&X.base));
    // The control's own default limit (64K characters): 400 lines fit.
    SendMessageA(Chat.log, EM_EXLIMITTEXT, 0, 0);
  }
  // The list box uses the font without owning it; OnNcDestroy deletes it.
  X.list_font = Net_InitDialogFont();
  if (Chat.member_list) SendMessageA(Chat.member_list, WM_SETFONT, reinterpret_cast<WPARAM>(X.list_font), TRUE);
  if (Chat.input) {
    SendMessageA(Chat.input, EM_LIMITTEXT, 240, 0);
    // Submitting from the input line posts the same request as the send button, so both reach the
    // socket window by one path.
    ChatInput_Attach(Chat.input, &Chat.composing, [] {
      if (Chat.input) SetFocus(Chat.input);
      PostMessageA(NetCtx.socket_window, CSM_REQ_CHATMSG, 0, 0);
    });
  }
  // The controls were made after the WM_SIZE of window creation, so they are placed once more for
  // the actual size.
  Relayout(window);
  SetForegroundWindow(window);
  return true;
}

void Chat_Destroy() {
  if (Chat.window != nullptr && IsWindow(Chat.window)) DestroyWindow(Chat.window);
}

void Chat_Close() {
  if (Chat.window != nullptr) {
    Chat_Destroy();
    // DestroyWindow normally runs OnNcDestroy before it returns, which clears Chat.window and
    // skips this loop. Otherwise messages are pumped until the window is gone or the pump returns
    // a negative value.
    while (Chat.window != nullptr && IsWindow(Chat.window)) {
      if (Msg_PumpOnce() < 0) break;
    }
    Chat.window = nullptr;
  }
  // Called even when there was no window, so a registered class and its brush are released too.
  Chat_Create(0);
}

LRESULT CALLBACK Chat_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(window, LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, so they are masked off. Closing
      // becomes a posted quit command: the user is asked first, and the window stays until the
      // mode ends it.
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        PostMessageA(window, WM_COMMAND, CHAT_ID_QUIT, 0);
        return 0;
      }
      break;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
      // Records whether an IME composition is under way and tells the input handler, then breaks
      // out so that the default procedure still handles the message.
      Chat.composing = message == WM_IME_STARTCOMPOSITION ? 1 : 0;
      ChatInput_SetComposing(Chat.input, Chat.composing != 0);
      break;
    case WM_SIZE:
      Relayout(window);
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      // Stops the user from dragging the window below the default size, the smallest for which
      // kPlaces is laid out.
      if (info) info->ptMinTrackSize = POINT{CHAT_WIDTH, CHAT_HEIGHT};
      return 0;
    }
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NCDESTROY:
      OnNcDestroy(window);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// --- The room, its members and notices ------------------------------------------------------

int Chat_SlotCount() { return std::clamp(NetCtx.lobby.slot_count, 0, 128); }

// `out` must hold size + 1 bytes. The field needs no terminator, and a null field gives an empty
// string. Bytes below 0x20 become spaces, so "a\nb" shows as "a b"; CP932 trail bytes start at
// 0x40, so no two-byte character is broken by this.
void Chat_ShownText(const char* field, std::size_t size, char* out) {
  const std::size_t n = field ? strnlen(field, size) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(field[i]);
    out[i] = b < 0x20 ? ' ' : field[i];
  }
  out[n] = '\0';
  // A field can end in the middle of a two-byte character; the leftover lead byte would otherwise
  // pair with whatever text follows it.
  Str_CutTrailingLeadByte(out);
}

void Chat_SetRoomCaption() {
  if (Chat.window == nullptr) return;
  LobbySession& lobby = NetCtx.lobby;
  const RoomEntry* room = CurrentRoom();
  char name[sizeof(RoomEntry::name) + 1];
  Chat_ShownText(room ? room->name : "", sizeof(RoomEntry::name), name);
  char caption[96];
  std::snprintf(caption, sizeof caption, Sj("ルーデン２ チャット < %s >"), name);
  SetWindowTextA(Chat.window, caption);

  // Cleared before the request, so the wait below cannot be satisfied by the previous room's list.
  lobby.members_ready = 0;
  SendMessageA(NetCtx.socket_window, CSM_REQ_MEMBERLIST, 0, lobby.current_room);
  if (!LobbyUp()) return;
  // Ends on the member list or on the loss of the lobby link, so a dropped connection does not
  // leave the wait hanging.
  Net_WaitUntil([] { return NetCtx.lobby.members_ready != 0 || !LobbyUp(); }, NET_LINK_LOBBY);
  // The window may have gone away during the wait, so its handle is tested again before use.
  if (!LobbyUp() || NetCtx.lobby.members_ready == 0 || Chat.window == nullptr) return;

  // The old room's lines are removed before the new room's log is requested at the end; the other
  // order could erase lines that had just arrived.
  SetWindowTextA(Chat.log, "");
  SetForegroundWindow(Chat.window);
  const bool kind1 = InKind1Room();
  SendMessageA(Chat.log, EM_SETBKGNDCOLOR, 0, kind1 ? kDarkGreen : kWhite);
  // Lines in a kind 1 room are drawn in fixed colours, so the user's own colours have no use there
  // and the buttons are disabled.
  EnableWindow(Item(CHAT_ID_NAME_COLOUR), kind1 ? FALSE : TRUE);
  EnableWindow(Item(CHAT_ID_TEXT_COLOUR), kind1 ? FALSE : TRUE);
  SendMessageA(NetCtx.socket_window, CSM_REQ_LOG, 0, 0);
}

void Lobby_RefillMemberList() {
  LobbySession& lobby = NetCtx.lobby;
  HWND list = Chat.member_list;
  if (list) SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const int slots = Chat_SlotCount();
  for (int i = 0; i < slots; ++i) {
    NetUserRecord& m = lobby.members[i];
    // Reset first, so an empty slot or a missing list box leaves -1, which OpenMemberOfSelection
    // does not match.
    m.list_index = -1;
    if (m.address == 0 || list == nullptr) continue;
    char name[sizeof m.handle_name + 1];
    Chat_ShownText(m.handle_name, sizeof m.handle_name, name);
    const auto at = static_cast<int>(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name)));
    // LB_ADDSTRING returns a negative value on failure, which is stored as -1 like an unlisted
    // member.
    m.list_index = at < 0 ? -1 : at;
    if (!LobbyUp()) return;
  }
}

void Lobby_ShowNotices() {
  // Shows the notices once for each time the flag is set, so a repeated call adds no duplicates.
  if (!Chat.first_notices_pending) return;
  for (const char* line : ServerNotices[0]) {
    if (line[0] == '\0') continue;
    Chat_AppendLog(Chat.log, "", line, 0, 0, 0, 0, CHAT_LINE_NOTICE, nullptr);
  }
  Chat.first_notices_pending = 0;
}

void Lobby_ShowKind1Notices() {
  for (const char* line : ServerNotices[1]) {
    if (line[0] == '\0') continue;
    Chat_AppendLog(Chat.log, "", line, 0, 0, 0, 0, CHAT_LINE_KIND1_NOTICE, nullptr);
  }
}

// --- The log ----------------------------------------------------------------------------------

void Chat_SetFormat(HWND log, CHARFORMATA* f, COLORREF colour, int points, int offset, const char* face, bool bold) {
  f->cbSize = sizeof *f;
  // The control applies just the fields named in the mask. Existing mask bits are kept except the
  // protected one, which is taken out so this call does not change that attribute.
  f->dwMask = (f->dwMask | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_FACE | CFM_OFFSET | CFM_CHARSET) & ~CFM_PROTECTED;
  // With automatic colour on, the control would ignore crTextColor.
  f->dwEffects &= ~CFE_AUTOCOLOR;
  if (bold) {
    f->dwEffects |= CFE_BOLD;
  } else {
    f->dwEffects &= ~CFE_BOLD;
  }
  f->crTextColor = colour;
  // The control measures height in twips, 20 to a point, so 10 points become 200.
  f->yHeight = points * 20;
  f->yOffset = offset;
  f->bCharSet = SHIFTJIS_CHARSET;
  std::strncpy(f->szFaceName, face, sizeof f->szFaceName - 1);
  // strncpy leaves no terminator when the face name fills the field.
  f->szFaceName[sizeof f->szFaceName - 1] = '\0';
  SendMessageA(log, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(f));
}

// The month is in bits 8 to 15 of date_code and the day in the low 8 bits; time_of_day is in
// seconds. 0x0C1F and 45,296 give "12-31 12:34". Both forms end in a line break, so the stamp must
// be the last piece of a line.
void Chat_FormatStamp(std::uint32_t date_code, std::uint32_t time_of_day, bool bracketed, char* out,
                      std::size_t size) {
  const unsigned month = (date_code >> 8) & 0xFF, day = date_code & 0xFF;
  const unsigned hours = time_of_day / 3600, minutes = time_of_day / 60 % 60;
  std::snprintf(out, size, bracketed ? Sj("　[%02u-%02u %02u:%02u]\n") : "  %02u-%02u %02u:%02u\n", month, day, hours,
                minutes);
}

void Chat_AppendLog(HWND log, const char* name_field, const char* text_field, COLORREF name_colour,
                    COLORREF text_colour, std::uint32_t date_code, std::uint32_t time_of_day, int kind,
                    const ChatMessage* item) {
  if (log == nullptr) return;
  // Notices come from the longer ServerNotices lines and chat from a message's text field, so the
  // kind decides how many bytes may be read.
  const bool notice = kind == CHAT_LINE_NOTICE || kind == CHAT_LINE_KIND1_NOTICE;
  // Names and texts come from the server: bounded by their fields, with
  // control bytes as spaces so no one can write lines of his own.
  char name[sizeof(ChatMessage::handle_name) + 1];
  Chat_ShownText(name_field, sizeof(ChatMessage::handle_name), name);
  char text[SERVER_INFO_MAX_LINE + 1];
  Chat_ShownText(text_field, notice ? SERVER_INFO_MAX_LINE : sizeof(ChatMessage::text), text);
  name_colour = Colour(name_colour);
  text_colour = Colour(text_colour);

  const LRESULT wrap = SendMessageA(log, EM_GETWORDWRAPMODE, 0, 0);
  SendMessageA(log, EM_SETWORDWRAPMODE, static_cast<WPARAM>(wrap) & ~(WBF_WORDWRAP | WBF_WORDBREAK), 0);
  SendMessageA(log, EM_SCROLLCARET, 0, 0);
  SendMessageA(log, EM_SETBKGNDCOLOR, 0, kind == CHAT_LINE_KIND1 || kind == CHAT_LINE_KIND1_NOTICE ? kDarkGreen : kWhite);
  CHARFORMATA format = X.base;
  // The log is read-only between calls; this is lifted for the deletion and the inserts below and
  // restored at the end.
  SendMessageA(log, EM_SETREADONLY, FALSE, 0);
  const auto lines = static_cast<int>(SendMessageA(log, EM_GETLINECOUNT, 0, 0));
  if (lines >= CHAT_MAX_LINES) {
    const LRESULT end = SendMessageA(log, EM_LINEINDEX, static_cast<WPARAM>(lines - CHAT_MAX_LINES + 1), 0);
    SendMessageA(log, EM_SETSEL, 0, end);
    SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  }
  // A position past the end is taken as the end of the text, so the pieces below are appended
  // whatever the user had selected.
  SendMessageA(log, EM_SETSEL, 65536, 65536);

  char stamp[40];
  Chat_FormatStamp(date_code, time_of_day, true, stamp, sizeof stamp);
  char piece[SERVER_INFO_MAX_LINE + 48];
  switch (kind) {
    case CHAT_LINE_NOTICE:
    case CHAT_LINE_KIND1_NOTICE:
      // Notices carry no stamp, so they bring their own line break.
      std::snprintf(piece, sizeof piece, " %s\r\n", text);
      Insert(log, &format, kind == CHAT_LINE_NOTICE ? kBlack : kWhite, true, piece);
      break;
    case CHAT_LINE_KIND1: {
      // The line number comes from the message itself; a caller without one gets 0.
      std::snprintf(piece, sizeof piece, "[%u] ", item ? item->number : 0u);
      Insert(log, &format, kGrey, false, piece);
      Insert(log, &format, kYellow, true, name);
      std::snprintf(piece, sizeof piece, Sj("さん > %s"), text);
      Insert(log, &format, kWhite, false, piece);
      // piece can be reused for the stamp because the text in it has already been inserted.
      Chat_FormatStamp(date_code, time_of_day, false, piece, sizeof piece);
      Insert(log, &format, kGrey, false, piece);
      break;
    }
    case CHAT_LINE_ENTERED:
    case CHAT_LINE_LEFT:
      Insert(log, &format, kFrameText, false, Sj("＜＜＜　"));
      std::snprintf(piece, sizeof piece, " %s", name);
      Insert(log, &format, name_colour, true, piece);
      Insert(log, &format, kFrameText, false,
             kind == CHAT_LINE_ENTERED ? Sj(" さんが入室しました。＞＞＞") : Sj(" さんが退室しました。＞＞＞"));
      Insert(log, &format, kGrey, false, stamp);
      break;
    case CHAT_LINE_SAID:
      std::snprintf(piece, sizeof piece, " %s", name);
      Insert(log, &format, name_colour, true, piece);
      Insert(log, &format, kBlack, false, " >");
      std::snprintf(piece, sizeof piece, " %s", text);
      Insert(log, &format, text_colour, false, piece);
      Insert(log, &format, kGrey, false, stamp);
      break;
    // An unknown kind adds no text, but the read-only state below is still restored.
    default:
      break;
  }
  SendMessageA(log, EM_SETREADONLY, TRUE, 0);
  SendMessageA(log, EM_SCROLLCARET, 0, 0);
}

// --- The input --------------------------------------------------------------------------------

bool Chat_TakeInput(ChatMessage* line) {
  if (Chat.input == nullptr || line == nullptr) return false;
  char text[CHAT_INPUT_BYTES + 1] = {};
  GetWindowTextA(Chat.input, text, sizeof text);
  // The copy can stop in the middle of a two-byte character when the buffer is full, so a lone
  // lead byte is dropped before the empty test.
  Str_CutTrailingLeadByte(text);
  if (text[0] == '\0') return false;
  // Emptied only once there is something to send; this removes the text from the box, so the
  // caller has to use the filled line.
  SetWindowTextA(Chat.input, "");
  const NetUserRecord& own = NetCtx.own.user;
  *line = ChatMessage{};
  line->kind = CHAT_KIND_LINE;
  line->name_colour = own.name_colour;
  line->text_colour = own.text_colour;
  // Copied as a whole field; Chat_ShownText bounds its reads, so a name filling it needs no
  // terminator.
  std::memcpy(line->handle_name, own.handle_name, sizeof line->handle_name);
  // The record was zeroed above, so the bytes after the text stay 0. The text field must have room
  // for CHAT_INPUT_BYTES bytes.
  std::memcpy(line->text, text, std::strlen(text));
  return true;
}
