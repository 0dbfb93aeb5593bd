/*
 * Shows one random message in a small framed window and closes on a click. ScriptWnd_Open makes
 * the frame and the child window, whose WM_CREATE attaches a record; ScriptWnd_Setup then fills
 * that record with an off-screen page, pictures, a text line and a timer. Drawing goes to the
 * page, and WM_PAINT merely copies the page to the screen. The timer advances the animation and
 * draws the page anew. The record belongs to the child window and is deleted in WM_DESTROY, so
 * nothing may use it after the window is destroyed.
 */
#include "app/shell/script_window.h"

#include "app/shell/message_window.h"

#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "data/speech.h"
#include "media/blit.h"
#include "media/dib.h"
#include "media/display.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

// The picture numbers index both the file names below and the record's pictures, so the two orders
// must match; SPIC_LOADED is the count.
enum ScriptPicture { SPIC_BACKGROUND, SPIC_MOVING_BACKDROPS, SPIC_NAME_PLATE, SPIC_OPTIONS, SPIC_LOADED };
constexpr const char* kScriptWindowPictureNames[SPIC_LOADED] = {"Msg_bg.v12", "bg1.v12", "Msg_name.v12", "Msg_opt.v12"};
constexpr int kPictureSlots = 20;

// One per window, reached through GWLP_USERDATA. It exists from WM_CREATE to WM_DESTROY; frame and
// owner are filled in later by ScriptWnd_Open.
struct ScriptWindowRecord {
  HWND frame = nullptr;
  HWND owner = nullptr;
  DibSurface surface;
  ImageView view;
  Picture pictures[kPictureSlots];
  std::int32_t x = 0, y = 0, width = 0, width_from_text = 0;
  char text[SCRIPT_LINE_SIZE] = {};
  std::int32_t speech_style = 0;
  std::uint8_t animation_kind = 0;
  std::int32_t animation_frame = 0;
};

// The class test comes before the cast because another class may keep something else in its user
// data. Null is also the answer once WM_DESTROY has cleared the slot.
ScriptWindowRecord* ScriptRecordOf(HWND hwnd) {
  if (!Wnd_IsClass(hwnd, SCRIPTWND_CLASS)) return nullptr;
  return reinterpret_cast<ScriptWindowRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// FillRect leaves out the right and bottom edges, so 14 to 256 paints columns 14 to 255.
void ScriptWindowFillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT rc{left, top, right, bottom};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// Draws the whole picture anew, back to front, since each later step covers part of the earlier
// ones.
void ScriptWnd_Render(ScriptWindowRecord& r) {
  if (!r.view.pixels) return;
  const auto draw = [&r](int pic, int frame, int x, int y) {
    Pict_DrawClipped(r.pictures[pic], &r.view, &r.view, x, y, static_cast<std::uint16_t>(frame));
  };
  draw(SPIC_BACKGROUND, 0, 0, 0);
  if (r.animation_kind == 2 || r.animation_kind == 7 || r.animation_kind == 8) {
    draw(SPIC_MOVING_BACKDROPS, r.animation_frame, 290, 100);
    draw(SPIC_NAME_PLATE, 0, 290, 192);
  }
  HDC dc = r.surface.dc;
  const COLORREF dark = PALETTERGB(10, 10, 10), white = PALETTERGB(255, 255, 255);
  // Dark boxes first, then white ones inset at the outer sides, which leaves a one-pixel outline:
  // dark starts at column 14, white at 15. The side strips are shorter than the middle, so each
  // corner keeps a 4 by 4 notch, such as 11 to 15 by 105 to 109, where the option pictures 0 to 3
  // are placed.
  ScriptWindowFillBox(dc, 14, 104, 256, 190, dark);
  ScriptWindowFillBox(dc, 10, 108, 16, 186, dark);
  ScriptWindowFillBox(dc, 254, 108, 260, 186, dark);
  ScriptWindowFillBox(dc, 15, 105, 255, 189, white);
  ScriptWindowFillBox(dc, 11, 109, 15, 185, white);
  ScriptWindowFillBox(dc, 255, 109, 259, 185, white);
  draw(SPIC_OPTIONS, 0, 11, 105);
  draw(SPIC_OPTIONS, 1, 255, 105);
  draw(SPIC_OPTIONS, 2, 255, 185);
  draw(SPIC_OPTIONS, 3, 11, 185);
  draw(SPIC_OPTIONS, 4, 259, 177);

  // Lines are broken in a copy, so the stored text stays as it was picked and every redraw starts
  // from unbroken text. The zero after the copied bytes ends the string whatever they hold.
  char shown[SCRIPT_LINE_SIZE + 2];
  std::memcpy(shown, r.text, sizeof r.text);
  shown[SCRIPT_LINE_SIZE] = 0;
  Text_BreakLongLine(shown, sizeof shown, static_cast<int>(std::strlen(shown)), 40);
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const int len = static_cast<int>(std::strlen(shown));
  RECT rc{15, 109, 255, 189};
  // DT_CALCRECT draws nothing; it fits rc to the wrapped text. The shadow rectangle is taken from
  // the result, so both passes wrap within the same width.
  DrawTextA(dc, shown, len, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  const UINT format = DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK;
  RECT shadow{rc.left + 1, rc.top, rc.right + 1, rc.bottom};
  const COLORREF old_colour = SetTextColor(dc, PALETTERGB(128, 128, 128));
  // The grey pass, one pixel to the right, has to come before the black one, which then covers all
  // but its edge.
  DrawTextA(dc, shown, len, &shadow, format);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  DrawTextA(dc, shown, len, &rc, format);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The font must be out of the DC before it is deleted.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void Refresh(HWND hwnd, ScriptWindowRecord& r) {
  ScriptWnd_Render(r);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

// Each step needs the one before: the page takes its size from the client area, and the timer
// starts once page and pictures are there. A failure returns -1 before the timer runs.
int ScriptWnd_Setup(HWND hwnd, ScriptWindowRecord& r, const MessageRequest& q) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (Dib_AllocPages(r.surface, 1) != 0 || Dib_CreatePage(r.surface, 0, client.right, client.bottom) != 0) return -1;
  r.view = Dib_GetPageView(r.surface, 0);
  if (MsgWnd_LoadPictures(r.pictures, kScriptWindowPictureNames, SPIC_LOADED) != 0) return -1;
  r.x = q.x;
  r.y = q.y;
  r.width = q.width;
  r.width_from_text = q.width_from_text;
  r.speech_style = q.speech_style;
  r.animation_kind = 2;
  r.animation_frame = 0;
  SetTimer(hwnd, SCRIPTWND_TIMER, SCRIPTWND_TIMER_MS, nullptr);
  // The result can be ignored: without a readable file the text is empty and the box stays blank.
  ScriptWnd_PickLine(r.text);
  Text_ApplySpeechStyle(r.text, r.text, r.speech_style, sizeof r.text);
  if (r.width < 386) r.width = 386;
  return 0;
}

}  // namespace

// Walks the bytes once. line counts physical lines, while out->count is the slot being filled and
// moves on after a line with text. With a header, "A", an empty line and "B", the messages are A
// in slot 0 and B in slot 1, and count is 2.
int Script_ParseLines(const std::uint8_t* data, std::size_t size, ScriptFileLines* out) {
  // The zeros also end the strings: at most 255 bytes are written to a row, so its last byte stays
  // zero.
  std::memset(out, 0, sizeof *out);
  int line = 0;  // physical line: 0 the header, 1 to 49 messages
  std::size_t column = 0;
  char* target = out->header;
  for (std::size_t i = 0; i < size && line < SCRIPT_FILE_LINES; ++i) {
    const std::uint8_t c = data[i];
    if (c == 0) continue;  // a zero byte would end the text early
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
      if (line > 0 && column > 0) ++out->count;  // a message ends; empty lines are skipped
      ++line;
      column = 0;
      // In bounds because count is at most line - 1, so 48 on the last line, 49.
      target = line < SCRIPT_FILE_LINES ? out->messages[out->count] : nullptr;
      continue;
    }
    if (!target || column >= SCRIPT_LINE_SIZE - 1) continue;  // the rest of a long line is cut
    target[column++] = static_cast<char>(c);
  }
  // Counts a last message that ends with the file instead of a line break.
  if (line > 0 && line < SCRIPT_FILE_LINES && column > 0) ++out->count;
  // The magic may stand anywhere in the header line.
  if (!std::strstr(out->header, SCRIPT_FILE_MAGIC)) {
    std::memset(out->messages, 0, sizeof out->messages);
    out->count = 0;
    return -1;
  }
  return 0;
}

int ScriptWnd_PickLine(char* text) {
  std::memset(text, 0, SCRIPT_LINE_SIZE);
  HANDLE file = CreateFileA("script\\mes.scr", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  int result = -1;
  const DWORD size = GetFileSize(file, nullptr);
  HANDLE heap = HeapCreate(0, 0, 0);
  std::uint8_t* bytes = nullptr;
  if (size != INVALID_FILE_SIZE && heap) {
    // An empty file still gets one byte, so it is not taken for a failed allocation; it then fails
    // the header test.
    bytes = static_cast<std::uint8_t*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size ? size : 1));
  }
  if (!bytes) {
    Shell_ShowSystemError(GetLastError());
  } else {
    DWORD read = 0;
    if (ReadFile(file, bytes, size, &read, nullptr)) {
      // The structure is about 12 KB, so it is kept off the stack.
      auto* lines = new (std::nothrow) ScriptFileLines;
      if (lines && Script_ParseLines(bytes, read, lines) == 0) {
        if (lines->count > 0) {
          // The pick starts at 1, the array at 0. A file with a header and no messages skips this
          // and still returns 0.
          const int pick = Rand_Range(1, lines->count);
          std::memcpy(text, lines->messages[pick - 1], SCRIPT_LINE_SIZE);
        }
        result = 0;
      }
      delete lines;
    }
  }
  CloseHandle(file);
  // Destroying the private heap also frees the file's bytes.
  if (heap) HeapDestroy(heap);
  return result;
}

namespace {

int ScriptWnd_OnCreate(HWND hwnd) {
  auto* r = new (std::nothrow) ScriptWindowRecord;
  // -1 from WM_CREATE makes CreateWindowExA fail, which ScriptWnd_Open sees as a null handle.
  if (!r) return -1;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
  return 0;
}

void ScriptWnd_OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (ScriptWindowRecord* r = ScriptRecordOf(hwnd); r && r->view.pixels) {
    Dib_DrawPage(r->surface, 0, dc, r->view.x, r->view.y, r->view.width, r->view.height);
  }
  EndPaint(hwnd, &ps);
}

// The waiting mark turns through its eight frames.
void ScriptWnd_OnTimer(HWND hwnd) {
  ScriptWindowRecord* r = ScriptRecordOf(hwnd);
  if (!r) return;
  r->animation_frame = r->animation_frame >= 7 ? 0 : r->animation_frame + 1;
  Refresh(hwnd, *r);
}

// A click ends the text: the owner hears OK and the window closes.
void ScriptWnd_OnLButtonDown(HWND hwnd) {
  ScriptWindowRecord* r = ScriptRecordOf(hwnd);
  if (!r) return;
  KillTimer(hwnd, SCRIPTWND_TIMER);
  // Posted, not sent, so the owner acts on it after this handler is done. It must come before
  // DestroyWindow, which takes the child down with its frame and deletes r.
  if (r->owner) PostMessageA(r->owner, WM_COMMAND, CMD_OK, 0);
  DestroyWindow(r->frame ? r->frame : hwnd);
}

void ScriptWnd_OnDestroy(HWND hwnd) {
  KillTimer(hwnd, SCRIPTWND_TIMER);
  delete ScriptRecordOf(hwnd);
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
}

}  // namespace

LRESULT CALLBACK ScriptWnd_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      return ScriptWnd_OnCreate(hwnd);
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids a flicker before the page is copied.
      return 1;
    case WM_PAINT:
      ScriptWnd_OnPaint(hwnd);
      return 0;
    case WM_TIMER:
      if (wparam == SCRIPTWND_TIMER) ScriptWnd_OnTimer(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      ScriptWnd_OnLButtonDown(hwnd);
      return 0;
    case WM_COMMAND:
      return 0;
    case WM_DESTROY:
      ScriptWnd_OnDestroy(hwnd);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

int Script_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = ScriptWnd_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SCRIPTWND_CLASS;
  return RegisterClassA(&wc) == 0 ? -1 : 0;
}

int ScriptWnd_Open(HWND* out, HWND parent, HWND owner, const MessageRequest* request) {
  MSG pending;
  // Drops left clicks still waiting in the queue; one of them could otherwise close the new window
  // before it is read.
  while (PeekMessageA(&pending, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  // When the window is already open, the request is not applied and out is not written.
  if (HWND open = GetDlgItem(parent, SCRIPTWND_FRAME_ID); open && IsWindow(open)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    BringWindowToTop(open);
    Frame_Activate(open, open, 1);
    return 0;
  }
  RECT pc{};
  GetClientRect(parent, &pc);
  WindowHolder made;
  // This centred place is provisional: in a parent of 1024 by 768 it is 192, 144. The request's
  // position and the background's height replace it below.
  if (Frame_Create(&made, "［ スクリプト ］"_sj, 0x44000000, 0x620000, FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE,
                   (pc.right - 640) / 2, (pc.bottom - 480) / 2, 642, 483, parent, SCRIPTWND_FRAME_ID, 255) != 0) {
    return -1;
  }
  HWND frame = made.frame;
  RECT area{};
  Frame_GetClientArea(frame, &area);
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  if (out) *out = frame;
  HWND hwnd = CreateWindowExA(0, SCRIPTWND_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, area.left,
                              area.top, area.right - area.left, area.bottom - area.top, frame,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(SCRIPTWND_WINDOW_ID)), nullptr, nullptr);
  ScriptWindowRecord* r = hwnd ? ScriptRecordOf(hwnd) : nullptr;
  if (!r) {
    if (hwnd) DestroyWindow(hwnd);
    DestroyWindow(frame);
    if (out) *out = nullptr;
    return -1;
  }
  r->frame = frame;
  r->owner = owner;
  MessageRequest none;
  ScriptWnd_Setup(hwnd, *r, request ? *request : none);
  const int bg_height = Pict_GetFrameHeight(r->pictures[SPIC_BACKGROUND], 0);
  // The extra 6 and 24 pixels are added to the contents for the frame: the least width of 386
  // gives a frame of 392.
  SetWindowPos(frame, nullptr, r->x, r->y, r->width + 6, bg_height + 24, SWP_NOACTIVATE | SWP_NOZORDER);
  ScriptWnd_Render(*r);
  ShowWindow(frame, SW_SHOW);
  ShowWindow(hwnd, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (ActiveFrame) Frame_Activate(ActiveFrame, ActiveFrame, 1);
  return 0;
}
