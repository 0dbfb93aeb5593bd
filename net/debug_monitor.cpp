/*
 * Shows trace text in a window of its own, white on black in a rich edit log. Creation registers
 * the class, builds the window and log, and only then hands AppendToMonitor to Net_SetMonitor, so
 * text arrives once there is a log to take it. Closing runs the other way: the window procedure
 * releases the log, the library and the callback as the destroy messages come in, and the class is
 * unregistered last. One static Monitor carries the handles and the base text format between these
 * steps.
 */
#include "net/debug_monitor.h"

#include <cstring>

#include "net/trace.h"
#include "platform/cp932.h"

namespace {

struct Monitor {
  HWND window = nullptr;
  bool registered = false;
  HWND log = nullptr;
  HMODULE rich_edit = nullptr;
  bool output = false;
  CHARFORMATA base{};
};
Monitor M;

void AppendToMonitor(const char* text) {
  if (M.window != nullptr && M.output) NetDebug_Append(M.log, text);
}

}  // namespace

HWND NetDebug_Window() { return M.window; }
HWND NetDebug_Log() { return M.log; }

bool NetDebug_Create(HINSTANCE instance, HWND owner, int create) {
  if (create == 0) {
    if (M.registered) UnregisterClassA(NET_MONITOR_CLASS, instance);
    M.registered = false;
    return true;
  }
  if (M.window != nullptr) return true;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = NetDebug_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = NET_MONITOR_CLASS;
  if (!RegisterClassA(&wc)) return false;
  M.registered = true;
  M.window = CreateWindowExA(0, NET_MONITOR_CLASS, Sj("デバッグモニター"), WS_POPUP | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, owner, nullptr, instance, nullptr);
  if (M.window == nullptr) {
    UnregisterClassA(NET_MONITOR_CLASS, instance);
    M.registered = false;
    return false;
  }
  // The library registers the RICHEDIT class, so it must be loaded before the log is created and
  // stay loaded while the log exists.
  M.rich_edit = LoadLibraryA("RICHED32.DLL");
  M.log = CreateWindowExA(
      WS_EX_CLIENTEDGE, "RICHEDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
      8, 24, 616, 410, M.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(NET_MONITOR_LOG_ID)), instance, nullptr);
  if (M.log == nullptr) return false;
  M.base = CHARFORMATA{};
  M.base.cbSize = sizeof M.base;
  // Fetched once as the starting format; each append works on a copy. cbSize has to be set before
  // the call.
  SendMessageA(M.log, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&M.base));
  SendMessageA(M.log, EM_EXLIMITTEXT, 0, kRichEditDefaultLimit);
  M.output = true;
  Net_SetMonitor(AppendToMonitor);
  return true;
}

void NetDebug_Close() {
  if (M.window == nullptr) return;
  // Read while the window still exists, because unregistering the class below needs the instance.
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(M.window, GWLP_HINSTANCE));
  DestroyWindow(M.window);
  MSG msg;
  // M.window becomes null in WM_NCDESTROY, which ends the loop; the class can be unregistered only
  // when no window of it is left.
  while (M.window != nullptr && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  M.window = nullptr;
  NetDebug_Create(instance, nullptr, 0);
}

void NetDebug_SetFormat(HWND log, CHARFORMATA* f, COLORREF colour, int points, int offset, const char* face,
                        bool bold) {
  f->cbSize = sizeof *f;
  f->dwMask = (f->dwMask | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_FACE | CFM_OFFSET | CFM_CHARSET) & ~CFM_PROTECTED;
  // With the automatic colour effect left on, crTextColor would be ignored.
  f->dwEffects &= ~CFE_AUTOCOLOR;
  if (bold) {
    f->dwEffects |= CFE_BOLD;
  } else {
    f->dwEffects &= ~CFE_BOLD;
  }
  f->crTextColor = colour;
  // Heights are in twentieths of a point: 12 points become 240.
  f->yHeight = points * 20;
  f->yOffset = offset;
  f->bCharSet = SHIFTJIS_CHARSET;
  std::strncpy(f->szFaceName, face, sizeof f->szFaceName - 1);
  f->szFaceName[sizeof f->szFaceName - 1] = '\0';
  SendMessageA(log, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(f));
}

void NetDebug_Append(HWND log, const char* text) {
  if (log == nullptr || text == nullptr) return;
  const LRESULT wrap = SendMessageA(log, EM_GETWORDWRAPMODE, 0, 0);
  SendMessageA(log, EM_SETWORDWRAPMODE, static_cast<WPARAM>(wrap) & ~(WBF_WORDWRAP | WBF_WORDBREAK), 0);
  SendMessageA(log, EM_SCROLLCARET, 0, 0);
  SendMessageA(log, EM_SETBKGNDCOLOR, 0, RGB(0, 0, 0));
  CHARFORMATA format = M.base;
  const auto lines = static_cast<int>(SendMessageA(log, EM_GETLINECOUNT, 0, 0));
  if (lines >= NET_MONITOR_MAX_LINES) {
    const LRESULT end = SendMessageA(log, EM_LINEINDEX, static_cast<WPARAM>(lines - NET_MONITOR_MAX_LINES + 1), 0);
    SendMessageA(log, EM_SETREADONLY, FALSE, 0);
    SendMessageA(log, EM_SETSEL, 0, end);
    SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  }
  SendMessageA(log, EM_SETREADONLY, FALSE, 0);
  // A position past the end of the text lands at the end, so the selection is empty and the format
  // set next applies to the text inserted there.
  SendMessageA(log, EM_SETSEL, 65536, 65536);
  NetDebug_SetFormat(log, &format, RGB(255, 255, 255), 12, 0, Sj("ＭＳ ゴシック"), false);
  SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
  SendMessageA(log, EM_SETREADONLY, TRUE, 0);
  SendMessageA(log, EM_SCROLLCARET, 0, 0);
}

LRESULT CALLBACK NetDebug_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off before
      // comparing.
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        NetDebug_Close();
        return 0;
      }
      break;
    case WM_SIZE: {
      RECT r;
      GetWindowRect(window, &r);
      const int dx = (r.right - r.left) - 640, dy = (r.bottom - r.top) - 480;
      // The log grows by as much as the outer window exceeds 640 x 480: at 800 x 600 it becomes
      // 776 x 530. The check is needed because the first WM_SIZE can arrive while the window is
      // still being created, before the log.
      if (M.log) MoveWindow(M.log, 8, 32, 616 + dx, 410 + dy, TRUE);
      return 0;
    }
    case WM_DESTROY:
      // Child windows normally outlive their parent's WM_DESTROY, so the log is destroyed here by
      // hand, before the library holding its window code is freed.
      if (M.log) DestroyWindow(M.log);
      M.log = nullptr;
      if (M.rich_edit) FreeLibrary(M.rich_edit);
      M.rich_edit = nullptr;
      return 0;
    case WM_NCDESTROY:
      // The window's last message: clearing the handle lets a later create build a new window, and
      // removing the callback stops further trace text.
      M.window = nullptr;
      M.output = false;
      Net_SetMonitor(nullptr);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
