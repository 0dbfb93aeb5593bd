/*
 * Runs the chat window of the peer link as a single window whose handles, flags and base character
 * format are kept in W. PeerChat_Create registers the class, builds the controls and hooks the
 * input box, after which ChatProc handles layout, buttons and teardown. The send button and Enter
 * only post a request to the socket window; the link code that serves it takes the line with
 * PeerChat_TakeInput and shows lines with VsChat_AppendLine. Destroying the window also
 * disconnects the side it belongs to, so PeerChat_Close ends the link as well.
 */
#include "net/peer_chat.h"

#include <cstdio>
#include <cstring>

#include "net/chat_input.h"
#include "net/context.h"
#include "net/peer_link.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/wire/text.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kInputLimit = 240;
constexpr int kIcon = 164;

struct ChatWindowState {
  HWND window = nullptr;
  HWND log = nullptr;
  HWND input = nullptr;
  HWND send = nullptr;
  HBRUSH brush = nullptr;
  HMODULE rich_edit = nullptr;
  bool hooked = false;
  // ChatInput_Attach is given the address of this byte, so it has to live as long as the hook on
  // the input box.
  std::uint8_t composing = 0;
  bool client = false;
  bool registered = false;
  CHARFORMATA base{};
  // The colour dialog reads and writes these sixteen slots, so custom colours mixed in one opening
  // are there again in the next.
  COLORREF custom[16] = {};
};
ChatWindowState W;

// W.window is still null while CreateWindowExA runs, so a WM_SIZE that arrives during creation
// finds no child to move.
HWND Child(int id) { return W.window != nullptr ? GetDlgItem(W.window, id) : nullptr; }

// The request is posted, not sent, so the key or button handler returns before the line is taken
// from the box. The last parameter is 0 from the client and 1 from the host.
void AskToSend() {
  if (NetCtx.socket_window != nullptr)
    PostMessageA(NetCtx.socket_window, CSM_REQ_CHATMSG, 0, W.client ? 0 : 1);
}

// Enter in the input box outside a composition: the line goes.
void OnEnter() {
  if (W.input != nullptr) SetFocus(W.input);
  AskToSend();
  if (W.window != nullptr) SetForegroundWindow(W.window);
}

void VsChat_SetFormat(CHARFORMATA& f, COLORREF colour, bool bold) {
  f.cbSize = sizeof f;
  f.dwMask = (f.dwMask | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_FACE | CFM_CHARSET) & ~CFM_PROTECTED;
  // With CFE_AUTOCOLOR set the control would use the system text colour and ignore crTextColor.
  f.dwEffects &= ~CFE_AUTOCOLOR;
  if (bold)
    f.dwEffects |= CFE_BOLD;
  else
    f.dwEffects &= ~CFE_BOLD;
  f.crTextColor = colour;
  // The height is in twips, twentieths of a point: 10 * 20 = 200 twips is 10 points.
  f.yHeight = 10 * 20;
  f.bCharSet = SHIFTJIS_CHARSET;
  std::snprintf(f.szFaceName, sizeof f.szFaceName, "%s", Sj("ＭＳ ゴシック"));
  SendMessageA(W.log, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
}

// The order matters: the selection is first collapsed past the end of the text, the format is then
// set for that insertion point, and the text inserted there takes it. The format starts from a
// copy of W.base, so colour and bold of one piece do not carry over to the next.
void PeerChatInsert(const char* text, COLORREF colour, bool bold) {
  CHARFORMATA f = W.base;
  SendMessageA(W.log, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
  VsChat_SetFormat(f, colour, bold);
  SendMessageA(W.log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

// The log takes up the growth in both directions and the input box in width, while the buttons
// keep their size and move. An outer size of 800 x 600 gives dx 160 and dy 120: the log becomes
// 640 x 496, and the send button moves to (726, 530).
void Layout(int width, int height) {
  const int dx = width - kWidth;
  const int dy = height - kHeight;
  MoveWindow(W.log, 8, 24, 480 + dx, 376 + dy, TRUE);
  MoveWindow(W.input, 8, 410 + dy, 550 + dx, 32, TRUE);
  MoveWindow(Child(PEER_CHAT_SEND), 566 + dx, 410 + dy, 60, 28, TRUE);
  MoveWindow(Child(PEER_CHAT_NAME_COLOUR), 500 + dx, 346 + dy, 60, 28, TRUE);
  MoveWindow(Child(PEER_CHAT_TEXT_COLOUR), 566 + dx, 346 + dy, 60, 28, TRUE);
  MoveWindow(Child(PEER_CHAT_END), 500 + dx, 378 + dy, 126, 28, TRUE);
}

// The colour box from the current colour; a choice is returned, else the old one.
std::uint32_t PeerChatPickColour(std::uint32_t colour) {
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = W.window;
  cc.rgbResult = colour;
  cc.lpCustColors = W.custom;
  cc.Flags = CC_RGBINIT;
  if (ChooseColorA(&cc)) colour = cc.rgbResult;
  SetFocus(W.input);
  return colour;
}

void PeerChatOnCommand(int id) {
  switch (id) {
    case PEER_CHAT_SEND:
      SetFocus(W.input);
      // PeerChat_EnableSend(false) marks a line on its way, and a command that comes in meanwhile
      // is dropped.
      if (IsWindowEnabled(W.send)) AskToSend();
      break;
    case PEER_CHAT_NAME_COLOUR:
      NetCtx.own.user.name_colour = PeerChatPickColour(NetCtx.own.user.name_colour);
      break;
    case PEER_CHAT_TEXT_COLOUR:
      NetCtx.own.user.text_colour = PeerChatPickColour(NetCtx.own.user.text_colour);
      break;
    case PEER_CHAT_END:
      if (MessageBoxA(W.window,
                      Sj("チャットを終了しますよろしいですか？\nInternetに接続している場合は手動で切断してください"),
                      Sj("終了"), MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        Net_Terminate(1);
      break;
    default:
      break;
  }
}

void PeerChatOnDestroy() {
  if (PeerLinkStatus.cut_by_opponent == 1)
    MessageBoxA(W.window, Sj("対戦相手から回線が切断されました"), Sj("回線切断"), MB_OK | MB_ICONQUESTION);
  // The code of the rich edit control lives in the loaded library, so the log window has to be
  // gone before FreeLibrary.
  if (W.log != nullptr) DestroyWindow(W.log);
  W.log = nullptr;
  if (W.rich_edit != nullptr) FreeLibrary(W.rich_edit);
  W.rich_edit = nullptr;
  if (W.hooked) ChatInput_Detach(W.input);
  W.hooked = false;
  W.input = W.send = nullptr;
  // On the host, a peer socket whose record is already gone gives a null record, and
  // VsHost_Disconnect then closes the listener and all connections.
  if (W.client) {
    VsClient_Disconnect();
  } else if (NetCtx.link_socket[NET_LINK_PEER] != 0) {
    VsHost_Disconnect(NetSock_Find(static_cast<SOCKET>(NetCtx.link_socket[NET_LINK_PEER])));
  }
}

LRESULT CALLBACK ChatProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_IME_STARTCOMPOSITION:
      ChatInput_SetComposing(W.input, true);
      break;
    case WM_IME_ENDCOMPOSITION:
      ChatInput_SetComposing(W.input, false);
      break;
    case WM_COMMAND:
      PeerChatOnCommand(LOWORD(wparam));
      return 0;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of this parameter itself, so they are masked off before the
      // comparison: 0xF063 still counts as SC_CLOSE, 0xF060.
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        PeerChatOnCommand(PEER_CHAT_END);
        return 0;
      }
      break;
    case WM_SIZE: {
      RECT r;
      GetWindowRect(hwnd, &r);
      const int width = r.right - r.left;
      const int height = r.bottom - r.top;
      if (width < PEER_CHAT_MIN_WIDTH || height < PEER_CHAT_MIN_HEIGHT) {
        MoveWindow(hwnd, r.left, r.top, width < PEER_CHAT_MIN_WIDTH ? PEER_CHAT_MIN_WIDTH : width,
                   height < PEER_CHAT_MIN_HEIGHT ? PEER_CHAT_MIN_HEIGHT : height, TRUE);
        return 0;
      }
      Layout(width, height);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize.x = PEER_CHAT_MIN_WIDTH;
      info->ptMinTrackSize.y = PEER_CHAT_MIN_HEIGHT;
      return 0;
    }
    case WM_DESTROY:
      PeerChatOnDestroy();
      return 0;
    case WM_NCDESTROY:
      if (W.brush != nullptr) DeleteObject(W.brush);
      W.brush = nullptr;
      // This is the window's last message; the null handle is what ends the pump loop in
      // PeerChat_Close.
      W.window = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HWND MakeChild(DWORD ex, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
  return CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, W.window,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), NetCtx.instance, nullptr);
}

}  // namespace

// A window that is already open is kept as it is, with its side unchanged, and counts as success.
bool PeerChat_Create(int client) {
  if (W.window != nullptr && IsWindow(W.window)) return true;
  W.client = client != 0;
  if (!W.registered) {
    W.brush = CreateSolidBrush(RGB(36, 80, 119));
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ChatProc;
    wc.hInstance = NetCtx.instance;
    wc.hIcon = LoadIconA(NetCtx.instance, MAKEINTRESOURCEA(kIcon));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = W.brush;
    wc.lpszClassName = PEER_CHAT_CLASS;
    if (!RegisterClassA(&wc)) return false;
    W.registered = true;
  }
  const char* title = client ? Sj("ルーデン２ チャット <対戦モード(クライアント側) >")
                             : Sj("ルーデン２ チャット <対戦モード(サーバー側) >");
  W.window = CreateWindowExA(0, PEER_CHAT_CLASS, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                             CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr, NetCtx.instance, nullptr);
  if (W.window == nullptr) return false;
  // Loading the library registers the "RICHEDIT" class, so it must come before the log is made;
  // without it the log stays null and the creation fails below.
  W.rich_edit = LoadLibraryA("RICHED32.DLL");
  W.log = MakeChild(WS_EX_CLIENTEDGE, "RICHEDIT", "", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 8, 24,
                    480, 376, PEER_CHAT_LOG);
  W.input = MakeChild(0, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 8, 410, 550, 32, PEER_CHAT_INPUT);
  W.send = MakeChild(0, "BUTTON", Sj("送信"), BS_PUSHBUTTON, 566, 410, 60, 28, PEER_CHAT_SEND);
  MakeChild(0, "BUTTON", Sj("色(名)"), BS_PUSHBUTTON, 500, 346, 60, 28, PEER_CHAT_NAME_COLOUR);
  MakeChild(0, "BUTTON", Sj("色(文)"), BS_PUSHBUTTON, 566, 346, 60, 28, PEER_CHAT_TEXT_COLOUR);
  MakeChild(0, "BUTTON", Sj("終了"), BS_PUSHBUTTON, 500, 378, 126, 28, PEER_CHAT_END);
  if (W.log == nullptr || W.input == nullptr) {
    // This runs PeerChatOnDestroy too, so a failed creation also drops the connection.
    DestroyWindow(W.window);
    return false;
  }
  W.base = CHARFORMATA{};
  W.base.cbSize = sizeof W.base;
  SendMessageA(W.log, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&W.base));
  SendMessageA(W.input, EM_LIMITTEXT, kInputLimit, 0);
  W.hooked = ChatInput_Attach(W.input, &W.composing, OnEnter);
  SetForegroundWindow(W.window);
  return true;
}

void PeerChat_Close() {
  if (W.window != nullptr && IsWindow(W.window)) {
    DestroyWindow(W.window);
    MSG msg;
    while (W.window != nullptr && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  W.window = nullptr;
  // A class cannot be unregistered while one of its windows exists, hence after the destruction.
  if (W.registered) UnregisterClassA(PEER_CHAT_CLASS, NetCtx.instance);
  W.registered = false;
}

HWND PeerChat_Window() { return W.window; }

bool PeerChat_TakeInput(char* out, std::size_t size) {
  if (W.input == nullptr || size == 0) return false;
  char text[256] = {};
  // The count includes the terminator, so at most 239 bytes arrive. A box filled to its limit of
  // 240 loses the last one, which may split a double-byte character; the cut below removes the
  // orphaned half.
  GetWindowTextA(W.input, text, 240);
  text[239] = '\0';
  Str_CutTrailingLeadByte(text);
  if (text[0] == '\0') return false;
  SetWindowTextA(W.input, "");
  std::snprintf(out, size, "%s", text);
  return true;
}

void PeerChat_EnableSend(bool on) {
  if (W.send != nullptr) EnableWindow(W.send, on ? TRUE : FALSE);
}

void VsChat_AppendLine(const char* name, const char* text, std::uint32_t name_colour, std::uint32_t text_colour,
                       std::uint32_t date_code, std::uint32_t seconds) {
  if (W.log == nullptr) return;
  const LRESULT wrap = SendMessageA(W.log, EM_GETWORDWRAPMODE, 0, 0);
  SendMessageA(W.log, EM_SETWORDWRAPMODE, static_cast<WPARAM>(wrap) & ~(WBF_WORDWRAP | WBF_WORDBREAK), 0);
  SendMessageA(W.log, EM_SCROLLCARET, 0, 0);
  SendMessageA(W.log, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255));
  SendMessageA(W.log, EM_SETREADONLY, FALSE, 0);
  char part[300];
  std::snprintf(part, sizeof part, " %s", name);
  PeerChatInsert(part, name_colour, true);
  PeerChatInsert(" >", RGB(0, 0, 0), false);
  std::snprintf(part, sizeof part, " %s", text);
  PeerChatInsert(part, text_colour, false);
  // The date code holds the month in its second byte and the day in its lowest: 0x0C1F prints as
  // 12-31. Seconds count from midnight, so 45296 prints as 12:34.
  std::snprintf(part, sizeof part, "%s[%02u-%02u %02u:%02u]\n", Sj("　"), (date_code >> 8) & 0xFF, date_code & 0xFF,
                (seconds / 3600) % 100, (seconds / 60) % 60);
  PeerChatInsert(part, RGB(160, 160, 160), false);
  SendMessageA(W.log, EM_SETREADONLY, TRUE, 0);
  SendMessageA(W.log, EM_SCROLLCARET, 0, 0);
}

int PeerChat_LogText(char* out, int size) {
  if (W.log == nullptr || size <= 0) return 0;
  return GetWindowTextA(W.log, out, size);
}
