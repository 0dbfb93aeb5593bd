// Window-kernel services for the rest of the platform layer (GDI in
// particular). Not for game code.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace platform {

// The window's rectangle and its client rectangle in desktop (screen)
// coordinates. False for a handle that is not a live window.
bool Wnd_GetScreenRects(HWND hwnd, RECT* window, RECT* client);

// The part of the window (its client area, or the whole window) that is
// visible, as disjoint rectangles in desktop coordinates: clipped by the
// client areas of its ancestors and by the desktop, by the siblings above
// it (and above each ancestor) that have WS_CLIPSIBLINGS, and by its own
// child windows when it has WS_CLIPCHILDREN. Empty when the window or an
// ancestor is hidden.
std::vector<RECT> Wnd_VisibleRegion(HWND hwnd, bool client_area);

// The class style of the window's class (CS_OWNDC, CS_PARENTDC ...); 0 for
// a handle that is not a live window.
UINT Wnd_ClassStyle(HWND hwnd);

}  // namespace platform

// ---------------------------------------------------------------------------
// Internals shared by the window kernel's source files.

#include <cstdint>
#include <deque>
#include <string>

#include "platform/win_user.h"

namespace platform::wk {

// A set of disjoint rectangles.
struct Region {
  std::vector<RECT> rects;

  bool Empty() const { return rects.empty(); }
  void Clear() { rects.clear(); }
  void Add(const RECT& r);
  void Subtract(const RECT& r);
  void IntersectWith(const RECT& r);
  void IntersectWith(const Region& other);
  void Offset(int dx, int dy);
  RECT Bounds() const;
};
bool RectEmpty(const RECT& r);
RECT RectIntersect(const RECT& a, const RECT& b);
RECT RectOffset(RECT r, int dx, int dy);

struct WndClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int cls_extra = 0;
  int wnd_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON icon_small = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menu_name = nullptr;
  std::vector<LONG_PTR> extra;
  int window_count = 0;
};

struct Window {
  HWND hwnd = nullptr;
  WndClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = nullptr;  // the desktop (or the message-only root) for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect{};                 // window rectangle, parent client coordinates
  RECT client{};               // client rectangle, parent client coordinates
  std::string text;
  LONG_PTR id = 0;
  LONG_PTR user_data = 0;
  HINSTANCE instance = nullptr;
  std::vector<LONG_PTR> extra;
  bool destroying = false;

  // Paint bookkeeping: the update region in client coordinates and the
  // flags of what painting is pending.
  Region update;
  bool erase = false;
  bool nc_paint = false;
  bool internal_paint = false;

  // Placement while minimised or maximised.
  RECT normal{};
  bool restore_maximized = false;
};

// ---- Windows (window.cpp)
Window* Get(HWND hwnd);
HWND DesktopHwnd();
HWND MessageRootHwnd();
bool IsRoot(HWND hwnd);             // the desktop or the message-only root
bool IsTopLevel(const Window* w);   // its parent is a root
HWND RootOf(HWND hwnd);             // the top-level ancestor (GA_ROOT)
POINT ClientOrigin(HWND hwnd);      // screen position of the client area's top-left
RECT ScreenWindowRect(HWND hwnd);
RECT ScreenClientRect(HWND hwnd);
bool IsVisibleChain(HWND hwnd);     // it and every ancestor have WS_VISIBLE
bool IsEnabledChain(HWND hwnd);     // neither it nor an ancestor has WS_DISABLED
bool IsDescendant(HWND ancestor, HWND hwnd);  // hwnd == ancestor or below it
std::vector<HWND> TopLevelWindows();
int BorderThickness(DWORD style, DWORD ex_style);
ATOM AllocAtom();
void OnDesktopResized(int width, int height);
void ResetWindows();

// ---- Messages (message.cpp)
LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, bool posted);
bool MatchFilter(HWND hwnd, UINT msg, HWND filter, UINT lo, UINT hi);
// One blocking retrieval for the layer's own modal loops. False on WM_QUIT
// (removed; the caller posts it again before it returns).
bool GetMessageForModalLoop(MSG* msg);
std::uint64_t NextDeadline();
void PresentIfDirty();
void PurgeWindowMessages(HWND hwnd);
bool QuitPending(int* exit_code);
bool AnythingPending();
void ResetMessages();
// A blocking wait that can never end: reported through the headless stall
// handler (which may throw); returns when the handler returned.
void ReportStall(const char* where);

// ---- Timers (timer.cpp)
bool TimerRetrieve(MSG* out, HWND filter, bool remove);
std::uint64_t TimerNextDue();
void KillWindowTimers(HWND hwnd);
bool TimerProcValid(HWND hwnd, UINT_PTR id, LPARAM proc);
void ResetTimers();

// ---- Hooks (hooks.cpp)
void CallGetMessageHooks(MSG* msg, bool removed);
void ResetHooks();

// ---- Input (input.cpp)
bool InputRetrieve(MSG* out, HWND filter, UINT lo, UINT hi, bool remove);
bool InputPending();
POINT CursorPos();
HWND CaptureHwnd();
bool KeyDownSync(int vk);
// A press of a mouse button (client or non-client, single or double click).
bool IsButtonDown(UINT msg);
void OnWindowGone(HWND hwnd);  // drops queued input and click state for a window
void ResetInput();
// Queues an input-method message for the focus window (Kind::Ime), in
// order with the keys; text and cursor (a byte offset) are what
// ImmGetCompositionStringA reads while the message is handled.
void PushImeEvent(UINT msg, WPARAM wparam, LPARAM lparam, std::string text, long cursor = 0);

// ---- Input methods (ime.cpp)
void ImeOnRetrieve(const MSG& msg, const std::string& text, long cursor);
void ImeOnWindowGone(HWND hwnd);
LRESULT ImeDefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void ResetIme();

// ---- Focus and activation (window_activate.cpp)
HWND FocusHwnd();
HWND ActiveHwnd();
void ActivateWindow(HWND top, WORD how);
void ActivateOther(HWND leaving);
void ReleaseFocusFrom(HWND hwnd);  // focus inside hwnd moves to hwnd's parent
void ResetActivation();

// ---- Placement (window_pos.cpp)
MINMAXINFO GetMinMaxInfo(HWND hwnd);
bool SetWindowPosInternal(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
constexpr UINT kSwpNoClientSize = 0x0800;
constexpr UINT kSwpNoClientMove = 0x1000;

// ---- Painting (paint.cpp)
bool NeedsPaint(const Window* w);
HWND PaintFindWindow(HWND filter);
void ValidateAfterPaint(HWND hwnd);
void Redraw(HWND hwnd, const RECT* rect_client, UINT flags);
// Invalidates what a window leaves uncovered: rect (the parent's client
// coordinates) in the parent and in the given siblings.
void ExposeArea(HWND parent, const RECT& rect, const std::vector<HWND>& siblings);

// ---- Non-client handling and the move/size loop (window_defproc.cpp)
void MoveSizeLoop(HWND hwnd, WPARAM command, POINT start);

// ---- Trace (message_trace.cpp)
void TraceDelivery(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, bool posted, int depth);
std::string TraceTail(std::size_t count);

}  // namespace platform::wk
