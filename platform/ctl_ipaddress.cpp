// The internet address field ("SysIPAddress32"): four number fields of
// 0 to 255 separated by dots. Digits fill the focused field (a value
// above 255 becomes 255) and move on after three; '.' and space move on;
// Backspace in an empty field goes back. IPM_SETADDRESS / IPM_GETADDRESS
// take the address as one DWORD with the first field in the top byte;
// WM_SETTEXT takes it as dotted text ("127.0.0.1"), each field cut to its
// first three digits and held at 255, a field left out staying blank.
#include <algorithm>
#include <string>

#include "platform/controls_internal.h"

namespace platform::ctl {
namespace {

// Stores the address as four strings of up to three decimal digits plus the index of the field
// being edited, so a blank field stays distinct from a zero. IpProc routes keys to OnChar, clicks
// and arrow keys to the field index, and the address messages to conversions between the strings
// and a DWORD. OnChar and WM_SETTEXT hold values at 255 as digits arrive, and Paint draws straight
// from the strings.
struct IpField : StateBase {
  std::string digits[4];
  int field = 0;
  bool focused = false;
  HFONT font = nullptr;
};

// The empty case is tested first because std::stoi throws on an empty string.
int Value(const std::string& d) { return d.empty() ? 0 : std::min(255, std::stoi(d)); }

// Integer division can leave up to three pixels on the right outside the fields: a width of 102
// gives four fields of 25, and a click on the last 2 pixels keeps the current field.
RECT FieldRect(HWND hwnd, int i) {
  RECT r;
  GetClientRect(hwnd, &r);
  const int w = (r.right - r.left) / 4;
  return RECT{r.left + i * w, r.top, r.left + (i + 1) * w, r.bottom};
}

void Changed(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, EN_CHANGE);
}

void Paint(HWND hwnd, IpField* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  FillSolid(dc, r, enabled ? SysColor(COLOR_WINDOW) : SysColor(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, s->font ? s->font : DefaultFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? SysColor(COLOR_WINDOWTEXT) : SysColor(COLOR_GRAYTEXT));
  for (int i = 0; i < 4; ++i) {
    RECT f = FieldRect(hwnd, i);
    DrawTextA(dc, s->digits[i].c_str(), -1, &f, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (i < 3) {
      RECT dot{f.right - 3, f.top, f.right + 3, f.bottom};
      DrawTextA(dc, ".", 1, &dot, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (s->focused && i == s->field) {
      const int tw = TextWidth(dc, s->digits[i].data(), static_cast<int>(s->digits[i].size()));
      const int th = FontHeight(s->font ? s->font : DefaultFont());
      // The digits are centred, so their right edge is half the text width past the middle: a
      // field from 0 to 40 with 12 pixels of text puts the caret at 26.
      const int cx = (f.left + f.right + tw) / 2;
      const int cy = (f.top + f.bottom - th) / 2;
      FillSolid(dc, RECT{cx, cy, cx + 1, cy + th}, SysColor(COLOR_WINDOWTEXT));
    }
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void OnChar(HWND hwnd, IpField* s, unsigned ch) {
  std::string& d = s->digits[s->field];
  if (ch >= '0' && ch <= '9') {
    if (d.size() >= 3) {
      if (s->field == 3) return;
      ++s->field;
      // The next field starts over with this digit. Because it is now empty, the recursive call
      // appends and does not recurse again.
      s->digits[s->field].clear();
      OnChar(hwnd, s, ch);
      return;
    }
    d.push_back(static_cast<char>(ch));
    // Held at 255 at once, so "300" becomes "255" and, having three digits, also moves on. The
    // reference d still names the field just filled.
    if (std::stoi(d) > 255) d = "255";
    if (d.size() == 3 && s->field < 3) ++s->field;
    Changed(hwnd);
  } else if ((ch == '.' || ch == ' ') && s->field < 3 && !d.empty()) {
    // A dot in a blank field is ignored, so typing "192." into a blank control moves on once,
    // after the 2, and the dot does not skip a field.
    ++s->field;
    InvalidateRect(hwnd, nullptr, TRUE);
  } else if (ch == 8) {
    if (d.empty()) {
      if (s->field > 0) --s->field;
      // Going back also removes the last digit there, in the same key press. In the first field p
      // is the empty field itself, so nothing is removed.
      std::string& p = s->digits[s->field];
      if (!p.empty()) p.pop_back();
    } else {
      d.pop_back();
    }
    Changed(hwnd);
  }
}

LRESULT CALLBACK IpProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  IpField* s = State<IpField>(hwnd);
  if (!s && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE:
      CreateState<IpField>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      FreeState<IpField>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, s);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Handlers run by SetFocus may have destroyed the window, so the state is fetched again.
      if (!(s = State<IpField>(hwnd))) return 0;
      const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      for (int i = 0; i < 4; ++i) {
        const RECT f = FieldRect(hwnd, i);
        if (PtInRect(&f, pt)) s->field = i;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_CHAR:
      OnChar(hwnd, s, static_cast<unsigned>(wparam & 0xFF));
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_LEFT && s->field > 0) --s->field;
      if (wparam == VK_RIGHT && s->field < 3) ++s->field;
      if (wparam == VK_HOME) s->field = 0;
      if (wparam == VK_END) s->field = 3;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case IPM_SETADDRESS: {
      const auto a = static_cast<DWORD>(lparam);
      // The shifts run 24, 16, 8, 0, so 0x7F000001 fills "127", "0", "0", "1". Unlike WM_SETTEXT,
      // this message sends no EN_CHANGE.
      for (int i = 0; i < 4; ++i) s->digits[i] = std::to_string((a >> (24 - 8 * i)) & 0xFF);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case IPM_GETADDRESS: {
      DWORD a = 0;
      int filled = 0;
      for (int i = 0; i < 4; ++i) {
        a |= static_cast<DWORD>(Value(s->digits[i])) << (24 - 8 * i);
        if (!s->digits[i].empty()) ++filled;
      }
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = a;
      return filled;
    }
    case WM_SETTEXT: {
      for (std::string& d : s->digits) d.clear();
      s->field = 0;
      int field = 0;
      // A null pointer leaves all fields blank, and a fourth dot ends the loop before the index
      // leaves the array. "10..5" gives "10", blank, "5", blank.
      for (const char* c = reinterpret_cast<const char*>(lparam); c && *c && field < 4; ++c) {
        std::string& d = s->digits[field];
        if (*c >= '0' && *c <= '9') {
          if (d.size() < 3) d.push_back(*c);
          // d holds at least one digit here, so std::stoi has something to parse. For "2561" the
          // third digit makes 256, which becomes "255", and the 1 is dropped.
          if (std::stoi(d) > 255) d = "255";
        } else if (*c == '.') {
          ++field;
        } else {
          break;
        }
      }
      Changed(hwnd);
      return TRUE;
    }
    case IPM_CLEARADDRESS:
      for (std::string& d : s->digits) d.clear();
      s->field = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case IPM_ISBLANK:
      // Tests for missing digits, not for value: a field holding "0" is not blank.
      return std::all_of(std::begin(s->digits), std::end(s->digits), [](const std::string& d) { return d.empty(); });
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

ATOM RegisterIpAddress() {
  return RegisterClassOf("SysIPAddress32", IpProc, 0, LoadCursorA(nullptr, IDC_IBEAM), nullptr);
}

}  // namespace platform::ctl
