// Shared pieces of the layer's controls, menus and dialogs. Not for game
// code.
#pragma once

#include <memory>
#include <string>

#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace platform::ctl {

// ---- System classes
// Registers the layer's class of that name when it is one ("EDIT",
// "BUTTON", ...; "RICHEDIT" once the rich edit library was loaded; the
// common controls once InitCommonControlsEx asked for them). True when the
// class is registered afterwards.
bool RegisterSystemClass(LPCSTR name);
// What each control file registers (called by RegisterSystemClass).
ATOM RegisterEdit();
ATOM RegisterButton();
ATOM RegisterStatic();
ATOM RegisterListBox();
ATOM RegisterComboBox();
ATOM RegisterRichEdit();
ATOM RegisterListView();
ATOM RegisterIpAddress();
ATOM RegisterMenuWindow();
ATOM RegisterDialogClass();
ATOM RegisterClassOf(const char* name, WNDPROC proc, UINT style, HCURSOR cursor, HBRUSH background);
void SetCommonControlsReady(DWORD icc);
void SetRichEditReady();
BOOL RichEditRegistrar();

// ---- Per-window state: a pointer in the first extra slot of the window
// for quick access; the objects themselves are owned by one table, so
// windows that vanish without WM_NCDESTROY (a reset of the layer) leave
// nothing unreachable behind; their entries go at the next creation.
struct StateBase {
  virtual ~StateBase() = default;
};
void AdoptState(HWND hwnd, std::unique_ptr<StateBase> state);
void DropState(HWND hwnd);

template <typename T>
T* State(HWND hwnd) {
  return static_cast<T*>(reinterpret_cast<StateBase*>(GetWindowLongPtrA(hwnd, 0)));
}
template <typename T>
T* CreateState(HWND hwnd) {
  auto s = std::make_unique<T>();
  T* raw = s.get();
  AdoptState(hwnd, std::move(s));
  return raw;
}
template <typename T>
void FreeState(HWND hwnd) {
  DropState(hwnd);
}
constexpr int kStateExtra = 8;

// ---- Helpers
// WM_COMMAND (id, code) to the parent with the control as lParam.
void Notify(HWND hwnd, WORD code);
// The font of WM_SETFONT, or the default GUI font.
HFONT DefaultFont();
// Asks the parent for the background brush (WM_CTLCOLOREDIT, ...); the
// parent may set text and background colours on the DC. A null answer
// gives `fallback` (a system colour index + 1) with the default colours.
HBRUSH ParentBrush(HWND hwnd, HDC dc, UINT ctlcolor_msg, int fallback_color_index);
COLORREF SysColor(int index);
void FillSolid(HDC dc, const RECT& r, COLORREF color);
// A 3D edge: sunken (dark top-left) or raised.
void DrawEdge3D(HDC dc, const RECT& r, bool sunken);
void FrameRectColor(HDC dc, const RECT& r, COLORREF color);
// Text width of a CP932 run in the font selected.
int TextWidth(HDC dc, const char* text, int length);
int FontHeight(HFONT font);

// A vertical scroll bar drawn inside a control (16 pixels wide).
constexpr int kScrollWidth = 16;
void DrawVScroll(HDC dc, const RECT& r, int first, int visible, int total);
// Which part of the bar a point is on: 0 up arrow, 1 above the thumb,
// 2 thumb, 3 below the thumb, 4 down arrow.
int VScrollHit(const RECT& r, int y, int first, int visible, int total);
void DrawArrow(HDC dc, int cx, int cy, bool up, COLORREF color);

// ---- CP932 positions
// True when byte position pos of text is the start of a character.
bool IsCharStart(const std::string& text, std::size_t pos);
// The character boundary at or before pos.
std::size_t FloorChar(const std::string& text, std::size_t pos);
// The next / previous boundary.
std::size_t NextChar(const std::string& text, std::size_t pos);
std::size_t PrevChar(const std::string& text, std::size_t pos);
// Copies text into a buffer of `size` bytes (with the terminating zero),
// never leaving a lone lead byte at the end; returns the bytes copied.
int CopyBounded(const std::string& text, char* buffer, std::size_t size);

// ---- Dialogs (dialog.cpp): a modal box from a template built in code.
INT_PTR DialogBoxIndirect(HINSTANCE instance, const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param);

// ---- Menus (menu.cpp), used by the layer's own drop-downs
bool MenuLoopActive();

}  // namespace platform::ctl
