// Input methods: the input contexts of windows, the composition messages
// made from the host's text input, their default handling (the composition
// window, WM_IME_CHAR, WM_CHAR) and the switch of text input for backends.
#include <algorithm>
#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/cp932.h"
#include "platform/text_input.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_ime.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

// What one window's input context holds. ImeOnRetrieve fills the strings and the Imm functions
// read them.
struct Context {
  std::string reading;  // CP932
  std::string result;   // CP932
  LONG cursor = 0;      // byte offset in the reading
  COMPOSITIONFORM form{CFS_DEFAULT, POINT{0, 0}, RECT{0, 0, 0, 0}};
};

// Two views of a composition live here. composing and end_pending follow the events queued from
// the host, while contexts follows the messages applied so far, so the two may differ for a while.
// The comp_ fields describe the window that shows the reading.
struct ImeState {
  bool enabled = true;
  bool composing = false;    // a start was queued and no end yet
  bool end_pending = false;  // an empty reading came; end at the batch's end
  std::map<HWND, Context> contexts;
  HWND comp_window = nullptr;
  HWND comp_owner = nullptr;
  std::string comp_text;
  LONG comp_cursor = 0;
  HWND wants_for = nullptr;  // the focus window the cached answer is for
  bool wants = false;
};

ImeState& I() {
  static ImeState s;
  return s;
}

constexpr char kCompClass[] = "ZRN IME COMPOSITION";
constexpr int kCompFontHeight = 16;
constexpr int kCompPad = 2;

// A context handle is the window handle itself, cast by ImmGetContext; this is the way back.
HWND HwndOf(HIMC context) { return reinterpret_cast<HWND>(context); }

// The composition point of a window in desktop coordinates.
POINT CompositionPoint(HWND hwnd) {
  // Uses find, not operator[], so asking for the position does not create a context.
  const auto it = I().contexts.find(hwnd);
  const POINT origin = ClientOrigin(hwnd);
  if (it != I().contexts.end()) {
    const COMPOSITIONFORM& f = it->second.form;
    // A point takes precedence over a rectangle. Both are in client coordinates: with the client
    // origin at (100, 50) and a point of (8, 20) the result is (108, 70).
    if (f.dwStyle & (CFS_POINT | CFS_FORCE_POSITION)) {
      return POINT{origin.x + f.ptCurrentPos.x, origin.y + f.ptCurrentPos.y};
    }
    if (f.dwStyle & CFS_RECT) return POINT{origin.x + f.rcArea.left, origin.y + f.rcArea.top};
  }
  // No position was set: the reading goes directly below the client area, at its left edge.
  const RECT c = ScreenClientRect(hwnd);
  return POINT{c.left, c.bottom};
}

HFONT CompositionFont() {
  LOGFONTA lf{};
  // A negative height asks for the height of the characters, without the internal leading of the
  // cell. The caller has to delete the font.
  lf.lfHeight = -kCompFontHeight;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  const std::string face = cp932::FromUtf8("ＭＳ ゴシック");
  // One byte is left out of the copy, so the zero from the initialiser still ends the name.
  face.copy(lf.lfFaceName, sizeof lf.lfFaceName - 1);
  return CreateFontIndirectA(&lf);
}

LRESULT CALLBACK CompositionProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Lets mouse input through to the window underneath.
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wparam, lparam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &r, white);
  DeleteObject(white);
  HFONT font = CompositionFont();
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // Paints the copy made by ShowCompositionWindow, so the text and cursor drawn match the size the
  // window was given.
  const std::string& text = I().comp_text;
  TextOutA(dc, kCompPad, kCompPad, text.data(), static_cast<int>(text.size()));
  // The reading is underlined; the caret is a bar before its character.
  SIZE all{0, 0};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &all);
  SIZE before{0, 0};
  // The width of the bytes before the cursor is the caret's distance from the start of the text.
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(I().comp_cursor), &before);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // The underline is in row 2 + 16 + 1 = 19, just below the characters.
  const int base = kCompPad + kCompFontHeight + 1;
  MoveToEx(dc, kCompPad, base, nullptr);
  LineTo(dc, kCompPad + all.cx, base);
  MoveToEx(dc, kCompPad + before.cx, kCompPad, nullptr);
  LineTo(dc, kCompPad + before.cx, base);
  // The old pen goes back first, because a GDI object must not be deleted while it is selected
  // into a device context. The same holds for the font.
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  SelectObject(dc, old_font);
  DeleteObject(font);
  EndPaint(hwnd, &ps);
  return 0;
}

void HideCompositionWindow() {
  ImeState& s = I();
  // The handle may be stale if the window was destroyed elsewhere, so it is looked up first.
  if (s.comp_window && Get(s.comp_window)) DestroyWindow(s.comp_window);
  s.comp_window = nullptr;
  s.comp_owner = nullptr;
  s.comp_text.clear();
  s.comp_cursor = 0;
}

// Shows the reading of hwnd's context at its composition point, in a
// window of the layer's own above everything else; an empty reading hides it.
void ShowCompositionWindow(HWND hwnd) {
  ImeState& s = I();
  const Context& c = s.contexts[hwnd];
  if (c.reading.empty()) {
    HideCompositionWindow();
    return;
  }
  WNDCLASSA probe;
  // Asked on each showing, so the class is registered again if a reset has removed it.
  if (!GetClassInfoA(nullptr, kCompClass, &probe)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CompositionProc;
    wc.lpszClassName = kCompClass;
    RegisterClassA(&wc);
  }
  s.comp_text = c.reading;
  s.comp_cursor = std::min<LONG>(c.cursor, static_cast<LONG>(c.reading.size()));
  // Cells: half-width bytes are half as wide as the font is high.
  const int width = static_cast<int>(c.reading.size()) * kCompFontHeight / 2 + 2 * kCompPad + 1;
  // Three double-byte characters are 6 bytes, so the width is 6 * 16 / 2 + 4 + 1 = 53. The height
  // is 16 + 4 + 2 = 22, which leaves room for the underline in row 19.
  const int height = kCompFontHeight + 2 * kCompPad + 2;
  const POINT at = CompositionPoint(hwnd);
  if (!s.comp_window || !Get(s.comp_window)) {
    // Must not take the activation or the focus: the window being typed into has to keep receiving
    // the input.
    s.comp_window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kCompClass, "",
                                    WS_POPUP | WS_DISABLED, at.x, at.y, width, height, nullptr, nullptr, nullptr,
                                    nullptr);
  }
  s.comp_owner = hwnd;
  if (!s.comp_window) return;
  // Also moves and resizes a window kept from the previous reading.
  SetWindowPos(s.comp_window, HWND_TOP, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // A new reading can have the same size and place as the old one, and then nothing else would
  // cause a repaint.
  InvalidateRect(s.comp_window, nullptr, TRUE);
}

void Queue(UINT msg, WPARAM wparam, LPARAM lparam, std::string text, long cursor = 0) {
  PushImeEvent(msg, wparam, lparam, std::move(text), cursor);
}

// The flags change when the end is queued, not when it is handled, so a reading that arrives right
// afterwards starts a new composition.
void EndComposition() {
  ImeState& s = I();
  s.composing = false;
  s.end_pending = false;
  Queue(WM_IME_ENDCOMPOSITION, 0, 0, {});
}

}  // namespace

void ImeOnRetrieve(const MSG& msg, const std::string& text, long cursor) {
  Context& c = I().contexts[msg.hwnd];
  if (msg.message == WM_IME_STARTCOMPOSITION) {
    c.reading.clear();
    c.result.clear();
    c.cursor = 0;
  } else if (msg.message == WM_IME_COMPOSITION) {
    // A result replaces the reading: the characters are settled and nothing is left being
    // composed.
    if (static_cast<DWORD>(msg.lParam) & GCS_RESULTSTR) {
      c.result = text;
      c.reading.clear();
      c.cursor = 0;
    } else {
      c.reading = text;
      c.cursor = static_cast<LONG>(cursor);
      if (c.cursor > static_cast<LONG>(text.size())) c.cursor = static_cast<LONG>(text.size());
    }
  } else if (msg.message == WM_IME_ENDCOMPOSITION) {
    // The result stays, so a window can still fetch it while handling the end; the next start
    // clears it.
    c.reading.clear();
    c.cursor = 0;
  }
}

void ImeOnWindowGone(HWND hwnd) {
  ImeState& s = I();
  s.contexts.erase(hwnd);
  // Forces TextInput_Wanted to ask again, even if a later window gets the same handle value.
  if (s.wants_for == hwnd) s.wants_for = nullptr;
  if (s.comp_owner == hwnd) HideCompositionWindow();
  // Here the composition window itself has gone, so its handle is forgotten without another
  // DestroyWindow.
  if (s.comp_window == hwnd) {
    s.comp_window = nullptr;
    s.comp_owner = nullptr;
  }
}

LRESULT ImeDefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_IME_STARTCOMPOSITION:
      return 0;
    case WM_IME_COMPOSITION:
      if (static_cast<DWORD>(lparam) & GCS_RESULTSTR) {
        // A copy, because the window procedure called below may change this context or destroy the
        // window and its context with it.
        const std::string text = I().contexts[hwnd].result;
        HideCompositionWindow();
        for (std::size_t i = 0; i < text.size(); ++i) {
          const auto b = static_cast<unsigned char>(text[i]);
          WPARAM ch = b;
          // Joins the two bytes of a character: 0x82 and 0xA0 become 0x82A0. A lead byte at the
          // very end of the text goes out alone.
          if (cp932::IsLeadByte(b) && i + 1 < text.size()) {
            ch = (static_cast<WPARAM>(b) << 8) | static_cast<unsigned char>(text[++i]);
          }
          Send(hwnd, WM_IME_CHAR, ch, 1);
          // Handling the character may have destroyed the window; the rest of the text then has no
          // receiver.
          if (!Get(hwnd)) break;
        }
      } else if (static_cast<DWORD>(lparam) & GCS_COMPSTR) {
        ShowCompositionWindow(hwnd);
      }
      return 0;
    case WM_IME_ENDCOMPOSITION:
      // A composition window that belongs to another window stays up.
      if (I().comp_owner == hwnd || !I().comp_owner) HideCompositionWindow();
      return 0;
    case WM_IME_CHAR:
      // An ANSI window gets the bytes of the character, lead byte first.
      if (wparam > 0xFF) PostMessageA(hwnd, WM_CHAR, (wparam >> 8) & 0xFF, lparam);
      // Posted after the lead byte, if there is one: 0x82A0 arrives as 0x82, then 0xA0.
      PostMessageA(hwnd, WM_CHAR, wparam & 0xFF, lparam);
      return 0;
    default:
      return 0;
  }
}

// Forgets the composition window's handle without destroying the window, and turns input methods
// on again.
void ResetIme() { I() = ImeState{}; }

}  // namespace platform::wk

namespace wk = platform::wk;

namespace platform {

void TextInput_Editing(std::string_view utf8_reading, int cursor) {
  wk::ImeState& s = wk::I();
  if (!s.enabled) return;
  if (utf8_reading.empty()) {
    // The end is put off until TextInput_EndOfBatch. Committed text may follow in the same batch,
    // and it must still find the composition open to become its result.
    if (s.composing) s.end_pending = true;
    return;
  }
  s.end_pending = false;
  if (!s.composing) {
    s.composing = true;
    wk::Queue(WM_IME_STARTCOMPOSITION, 0, 0, {});
  }
  const std::string reading = cp932::FromUtf8(utf8_reading);
  // The caret: the byte offset of the cursor-th character.
  std::size_t pos = 0;
  int chars = 0;
  // Decode moves pos on by one character. With three double-byte characters and cursor 2, pos ends
  // at 4; a cursor past the end stops at the end.
  while (pos < reading.size() && (cursor < 0 || chars < cursor)) {
    cp932::Decode(reading, pos);
    ++chars;
  }
  if (cursor < 0) pos = reading.size();
  // wParam: the last character of the reading, as the message reports it.
  WPARAM last = 0;
  // Goes through from the front, because a CP932 byte seen from the end does not show whether it
  // is a trail byte or a character of its own.
  for (std::size_t p = 0; p < reading.size();) {
    const std::size_t at = p;
    cp932::Decode(reading, p);
    last = (p - at == 2) ? (static_cast<WPARAM>(static_cast<unsigned char>(reading[at])) << 8) |
                               static_cast<unsigned char>(reading[at + 1])
                         : static_cast<unsigned char>(reading[at]);
  }
  wk::Queue(WM_IME_COMPOSITION, last, GCS_COMPSTR | GCS_CURSORPOS, reading, static_cast<long>(pos));
}

void TextInput_Text(std::string_view utf8_text) {
  wk::ImeState& s = wk::I();
  if (!s.enabled || utf8_text.empty()) return;
  const std::string text = cp932::FromUtf8(utf8_text);
  if (s.composing) {
    // The result has to be queued before the end. EndComposition also clears end_pending, so the
    // end of the batch does not queue a second one.
    wk::Queue(WM_IME_COMPOSITION, 0, GCS_RESULTSTR, text);
    wk::EndComposition();
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) continue;  // key translation makes these from the keys
    Input_Char(b);
    // The trail byte is taken together with its lead byte, past the test above, since it can be
    // below 0x80: 0x83 0x5C is one character.
    if (cp932::IsLeadByte(b) && i + 1 < text.size()) Input_Char(static_cast<unsigned char>(text[++i]));
  }
}

void TextInput_EndOfBatch() {
  if (wk::I().end_pending) wk::EndComposition();
}

bool TextInput_Composing() { return wk::I().composing; }

bool TextInput_Wanted(RECT* at) {
  wk::ImeState& s = wk::I();
  const HWND focus = wk::FocusHwnd();
  if (!s.enabled || !focus) return false;
  if (s.wants_for != focus) {
    // Set before the message is sent: if the handler destroys the window, ImeOnWindowGone can
    // clear it again. While the focus stays put the answer is reused, so a window that changes its
    // mind is not asked again.
    s.wants_for = focus;
    s.wants = (wk::Send(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0;
    if (!wk::Get(focus)) return false;
  }
  if (!s.wants) return false;
  if (at) {
    // The area is one pixel wide and 16 + 2 * 2 = 20 high. *at is written only when the function
    // returns true.
    const POINT p = wk::CompositionPoint(focus);
    *at = RECT{p.x, p.y, p.x + 1, p.y + wk::kCompFontHeight + 2 * wk::kCompPad};
  }
  return true;
}

}  // namespace platform

HIMC WINAPI ImmGetContext(HWND hwnd) {
  if (!wk::Get(hwnd)) return nullptr;
  // operator[] creates the context on first use and leaves an existing one alone.
  wk::I().contexts[hwnd];
  return reinterpret_cast<HIMC>(hwnd);
}

BOOL WINAPI ImmReleaseContext(HWND hwnd, HIMC context) {
  // Frees nothing; it just checks that the handle belongs to this window. The context lives until
  // the window goes.
  return wk::Get(hwnd) && wk::HwndOf(context) == hwnd ? TRUE : FALSE;
}

LONG WINAPI ImmGetCompositionStringA(HIMC context, DWORD index, LPVOID buffer, DWORD size) {
  const HWND hwnd = wk::HwndOf(context);
  if (!wk::Get(hwnd)) return IMM_ERROR_GENERAL;
  const wk::Context& c = wk::I().contexts[hwnd];
  // The cursor is the return value itself; the buffer is not used.
  if (index == GCS_CURSORPOS) return c.cursor;
  const std::string* text = nullptr;
  if (index == GCS_COMPSTR) text = &c.reading;
  if (index == GCS_RESULTSTR) text = &c.result;
  if (!text) return IMM_ERROR_NODATA;
  const LONG n = static_cast<LONG>(text->size());
  // Without a buffer the call reports the length in bytes, so the caller can allocate one.
  if (!buffer || size == 0) return n;
  // No terminating zero is added, and a short buffer gets as many bytes as fit, which may split a
  // double-byte character.
  const LONG copied = std::min<LONG>(n, static_cast<LONG>(size));
  text->copy(static_cast<char*>(buffer), static_cast<std::size_t>(copied));
  return copied;
}

BOOL WINAPI ImmSetCompositionWindow(HIMC context, const COMPOSITIONFORM* form) {
  const HWND hwnd = wk::HwndOf(context);
  if (!wk::Get(hwnd) || !form) return FALSE;
  wk::I().contexts[hwnd].form = *form;
  // Moves a reading already on screen to the new position at once.
  if (wk::I().comp_owner == hwnd) wk::ShowCompositionWindow(hwnd);
  return TRUE;
}

BOOL WINAPI ImmGetCompositionWindow(HIMC context, COMPOSITIONFORM* form) {
  const HWND hwnd = wk::HwndOf(context);
  if (!wk::Get(hwnd) || !form) return FALSE;
  *form = wk::I().contexts[hwnd].form;
  return TRUE;
}

// The window argument is ignored: the switch holds for the whole program. Returns the previous
// setting.
BOOL WINAPI WINNLSEnableIME(HWND, BOOL enable) {
  wk::ImeState& s = wk::I();
  const BOOL was = s.enabled ? TRUE : FALSE;
  s.enabled = enable != FALSE;
  // Windows that saw the start still get their end, although new input is refused from now on.
  if (!s.enabled && s.composing) wk::EndComposition();
  return was;
}
