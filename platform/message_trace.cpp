// The message trace and message names.
#include "platform/message_trace.h"

#include <cstdio>
#include <cstdlib>

#include "platform/window_internal.h"

namespace platform {
namespace message_trace {
namespace {

// Keeps a record of delivered window messages and turns message numbers into readable names. The
// functions share the one TraceState behind T(): TraceDelivery appends an entry while recording is
// on and prints it to stderr when the environment asks for that, and neither output depends on the
// other. Trace_Entries, Trace_Names and TraceTail see only what was recorded, so recording must be
// switched on before the messages of interest are delivered. Whole lines are built by
// Trace_Format, which takes the message's name from Msg_Name.
struct TraceState {
  bool on = false;
  std::vector<TraceEntry> entries;
  int print = -1;  // -1: not yet looked at the environment
};

// The static is built on the first call, so the trace can already be used by code that runs while
// other globals are being initialized.
TraceState& T() {
  static TraceState t;
  return t;
}

// The environment is read on the first call and the answer kept in print, so changing the variable
// later in the run has no effect. Only its first character counts: unset, empty, "0" and "01" give
// false, "1" and "yes" give true.
bool PrintOn() {
  TraceState& t = T();
  if (t.print < 0) {
    const char* v = std::getenv("ZRN_TRACE_MESSAGES");
    t.print = (v && *v && *v != '0') ? 1 : 0;
  }
  return t.print == 1;
}

struct NameEntry {
  UINT msg;
  const char* name;
};

// Msg_Name scans this from the top and returns the first match, so the order matters only if two
// entries share a number. A message without an entry still gets a text, built from its number.
constexpr NameEntry kNames[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETREDRAW, "WM_SETREDRAW"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"},
    {WM_QUIT, "WM_QUIT"},
    {WM_QUERYOPEN, "WM_QUERYOPEN"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"},
    {WM_ENDSESSION, "WM_ENDSESSION"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_FONTCHANGE, "WM_FONTCHANGE"},
    {WM_TIMECHANGE, "WM_TIMECHANGE"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_DRAWITEM, "WM_DRAWITEM"},
    {WM_MEASUREITEM, "WM_MEASUREITEM"},
    {WM_DELETEITEM, "WM_DELETEITEM"},
    {WM_SETFONT, "WM_SETFONT"},
    {WM_GETFONT, "WM_GETFONT"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NOTIFY, "WM_NOTIFY"},
    {WM_HELP, "WM_HELP"},
    {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
    {WM_STYLECHANGING, "WM_STYLECHANGING"},
    {WM_STYLECHANGED, "WM_STYLECHANGED"},
    {WM_DISPLAYCHANGE, "WM_DISPLAYCHANGE"},
    {WM_GETICON, "WM_GETICON"},
    {WM_SETICON, "WM_SETICON"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
    {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
    {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
    {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
    {WM_NCRBUTTONUP, "WM_NCRBUTTONUP"},
    {WM_NCRBUTTONDBLCLK, "WM_NCRBUTTONDBLCLK"},
    {WM_NCMBUTTONDOWN, "WM_NCMBUTTONDOWN"},
    {WM_NCMBUTTONUP, "WM_NCMBUTTONUP"},
    {WM_NCMBUTTONDBLCLK, "WM_NCMBUTTONDBLCLK"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_DEADCHAR, "WM_DEADCHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_SYSDEADCHAR, "WM_SYSDEADCHAR"},
    {WM_IME_STARTCOMPOSITION, "WM_IME_STARTCOMPOSITION"},
    {WM_IME_ENDCOMPOSITION, "WM_IME_ENDCOMPOSITION"},
    {WM_IME_COMPOSITION, "WM_IME_COMPOSITION"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_INITMENU, "WM_INITMENU"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
    {WM_MENUSELECT, "WM_MENUSELECT"},
    {WM_MENUCHAR, "WM_MENUCHAR"},
    {WM_ENTERIDLE, "WM_ENTERIDLE"},
    {WM_CTLCOLORMSGBOX, "WM_CTLCOLORMSGBOX"},
    {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
    {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"},
    {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
    {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
    {WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR"},
    {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
    {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
    {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
    {WM_SIZING, "WM_SIZING"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_MOVING, "WM_MOVING"},
    {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
    {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
    {WM_IME_SETCONTEXT, "WM_IME_SETCONTEXT"},
    {WM_IME_NOTIFY, "WM_IME_NOTIFY"},
    {WM_IME_CHAR, "WM_IME_CHAR"},
    {WM_MOUSEHOVER, "WM_MOUSEHOVER"},
    {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
    {WM_CUT, "WM_CUT"},
    {WM_COPY, "WM_COPY"},
    {WM_PASTE, "WM_PASTE"},
    {WM_CLEAR, "WM_CLEAR"},
    {WM_UNDO, "WM_UNDO"},
    {WM_QUERYNEWPALETTE, "WM_QUERYNEWPALETTE"},
    {WM_PALETTEISCHANGING, "WM_PALETTEISCHANGING"},
    {WM_PALETTECHANGED, "WM_PALETTECHANGED"},
    {WM_HOTKEY, "WM_HOTKEY"},
    {WM_PRINT, "WM_PRINT"},
    {WM_PRINTCLIENT, "WM_PRINTCLIENT"},
};

}  // namespace
}  // namespace message_trace

// Switching off leaves the recorded entries in place, and switching on again appends to them; only
// Trace_Clear empties the list, and it does not touch the switch.
void Trace_Enable(bool on) { message_trace::T().on = on; }
bool Trace_Enabled() { return message_trace::T().on; }
void Trace_Clear() { message_trace::T().entries.clear(); }
// This is the live list, not a copy. A delivery while recording is on may move its storage, and
// Trace_Clear empties it, so copy the entries before doing anything that delivers messages.
const std::vector<TraceEntry>& Trace_Entries() { return message_trace::T().entries; }

// Names come in order of delivery, and a message delivered twice appears twice. The handle must
// match exactly; messages to child windows are not included.
std::vector<std::string> Trace_Names(HWND hwnd) {
  std::vector<std::string> out;
  for (const TraceEntry& e : message_trace::T().entries) {
    if (e.hwnd == hwnd) out.push_back(Msg_Name(e.msg));
  }
  return out;
}

// The table is asked first, so the ranges below see only messages without an entry there.
std::string Msg_Name(UINT msg) {
  for (const message_trace::NameEntry& n : message_trace::kNames) {
    if (n.msg == msg) return n.name;
  }
  // The longest text written here is far below 32 characters: "WM_USER+31743" has 13.
  char buf[32];
  // The two base values are handled apart so that they read "WM_USER" and "WM_APP" rather than
  // ending in "+0".
  if (msg == WM_USER) return "WM_USER";
  if (msg == WM_APP) return "WM_APP";
  // WM_APP is 0x8000 and WM_USER 0x0400, so 0x8001 gives "WM_APP+1" and 0x0405 gives "WM_USER+5".
  // From 0xC000 up lie the numbers handed out at run time by RegisterWindowMessage, where an
  // offset would say nothing, so they are shown in hexadecimal.
  if (msg >= WM_APP && msg < 0xC000) {
    std::snprintf(buf, sizeof buf, "WM_APP+%u", msg - WM_APP);
  } else if (msg >= WM_USER && msg < WM_APP) {
    std::snprintf(buf, sizeof buf, "WM_USER+%u", msg - WM_USER);
  } else {
    std::snprintf(buf, sizeof buf, "0x%04X", msg);
  }
  return buf;
}

std::string Trace_Format(const TraceEntry& e) {
  char buf[160];
  // The "%*s" with an empty string writes depth * 2 spaces, so a message at depth 2 is indented by
  // four and nested sends stand out under their cause. P marks a posted message, S a sent one. A
  // negative lparam is widened with its sign: -1 prints as 0xffffffffffffffff.
  std::snprintf(buf, sizeof buf, "%*s%s %p %s w=0x%llx l=0x%llx", e.depth * 2, "", e.posted ? "P" : "S",
                static_cast<void*>(e.hwnd), Msg_Name(e.msg).c_str(), static_cast<unsigned long long>(e.wparam),
                static_cast<unsigned long long>(e.lparam));
  return buf;
}

namespace wk {

void TraceDelivery(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, bool posted, int depth) {
  message_trace::TraceState& t = message_trace::T();
  const bool print = message_trace::PrintOn();
  // With both outputs off, a delivery costs only these two checks; no entry is built and nothing
  // is formatted.
  if (!t.on && !print) return;
  const TraceEntry e{hwnd, msg, wparam, lparam, posted, depth};
  if (t.on) t.entries.push_back(e);
  if (print) std::fprintf(stderr, "[msg] %s\n", Trace_Format(e).c_str());
}

std::string TraceTail(std::size_t count) {
  const auto& v = message_trace::T().entries;
  std::string out;
  // Comparing first keeps the unsigned subtraction from wrapping when fewer than count entries
  // exist. With 10 entries and a count of 3 it starts at 7; with 2 entries it starts at 0. A count
  // of 0 gives an empty string.
  const std::size_t start = v.size() > count ? v.size() - count : 0;
  for (std::size_t i = start; i < v.size(); ++i) out += "  " + Trace_Format(v[i]) + "\n";
  return out;
}

}  // namespace wk
}  // namespace platform
