/*
 * Runs picture buttons as child windows whose whole state sits in a heap record hung on the
 * window's user data. WM_CREATE allocates that record, IconWnd_Create fills it once the window
 * exists, and WM_DESTROY frees it with its optional parts. Mouse and enable messages end in
 * IconWnd_SetState, which picks the picture and repaints at once if it changed. The mouse capture
 * taken on the first move is what lets a button notice the cursor leaving. Commands are sent
 * synchronously, so the receiver may destroy the button before the call returns.
 */
#include "app/shell/icon_window.h"

#include <cstring>
#include <new>

#include "app/shell/shell_globals.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

std::uint8_t SharedPaletteBuffer[768];

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// A held button waits 500 ms before its first repeated command; the timer is then set again at the
// shorter interval.
constexpr UINT kFirstRepeatMs = 500;
constexpr UINT kRepeatMs = 10;
// Must match the size of each file_names field in the record.
constexpr std::size_t kNameSize = 260;

bool IsV12(const IconWndRecord* r) { return r->kind >= ICONWND_KIND_V12; }

// Tells IconWnd_SetState whether a state has its own picture. A V12 button always answers yes,
// because Paint limits the frame number itself.
bool PicturePresent(const IconWndRecord* r, int state) {
  if (r->kind == ICONWND_KIND_FILES) return r->file_names[state][0] != '\0';
  if (r->kind == ICONWND_KIND_RESOURCES) return r->resource_names[state] != nullptr;
  return true;
}

// Null before WM_CREATE has stored the record and again after WM_DESTROY has cleared it. The
// caller must know that the window is of this class.
IconWndRecord* Record(HWND hwnd) { return reinterpret_cast<IconWndRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

bool InClient(HWND hwnd, POINT pt) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return PtInRect(&rc, pt) != 0;
}

// WM_TIMER carries no mouse position, so the cursor is asked for directly.
bool CursorInClient(HWND hwnd) {
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(hwnd, &pt);
  return InClient(hwnd, pt);
}

// The receiver runs inside this call and may destroy the button, which frees r. Callers must test
// IsWindow before they touch the window or the record again.
void SendCommand(HWND hwnd, const IconWndRecord* r) {
  if (!r->notify) return;
  const WPARAM id = static_cast<WORD>(GetDlgCtrlID(hwnd));
  SendMessageA(r->notify, WM_COMMAND, id, reinterpret_cast<LPARAM>(hwnd));
}

void SendHover(HWND hwnd, const IconWndRecord* r, int entered) {
  if (!r->notify) return;
  const WORD id = static_cast<WORD>(GetDlgCtrlID(hwnd));
  SendMessageA(r->notify, ICONWND_HOVER, MAKEWPARAM(id, entered), reinterpret_cast<LPARAM>(hwnd));
}

void StopRepeat(HWND hwnd, IconWndRecord* r) {
  KillTimer(hwnd, kRepeatTimer);
  r->repeat_phase = 0;
}

// Enables the window when the record allows it and it is not enabled yet.
void EnableIfAllowed(HWND hwnd, const IconWndRecord* r) {
  if (!r->disabled && !IsWindowEnabled(hwnd)) EnableWindow(hwnd, TRUE);
}

// The page has to exist before its view and colours can be fetched. On failure nothing is released
// here: IconWnd_Create destroys the window, and WM_DESTROY frees the parts.
bool LoadV12(IconWndRecord* r, const char* name) {
  if (Dib_AllocPages(r->surface, 1) != 0 || Dib_CreatePage(r->surface, 0, r->width, r->height) != 0) return false;
  r->view = Dib_GetPageView(r->surface, 0);
  Dib_GetColors(r->surface, SharedPaletteBuffer, 0, 255);
  if (static_cast<std::uint8_t>(Pict_Load(r->picture, name, SharedPaletteBuffer)) == 255) return false;
  r->loaded = 1;
  return true;
}

void FreeParts(IconWndRecord* r) {
  Pict_Free(r->picture);
  Dib_Free(r->surface);
  if (r->label) {
    // Destroying the private heap releases the label text with it, so the text needs no HeapFree
    // of its own.
    if (r->label->heap) HeapDestroy(r->label->heap);
    delete r->label;
    r->label = nullptr;
  }
  if (r->overlay) {
    // The button owns the overlay's device context; the bitmap handle is not deleted here.
    if (r->overlay->dc) DeleteDC(r->overlay->dc);
    delete r->overlay;
    r->overlay = nullptr;
  }
  delete r->extra;
  r->extra = nullptr;
}

// V12 buttons compose into their own surface and return early, so labels and overlays are drawn
// only on the bitmap kinds.
void Paint(HWND hwnd, IconWndRecord* r, HDC dc) {
  if (IsV12(r)) {
    if (r->loaded != 1) return;
    const int frames = Pict_FrameCount(r->picture);
    if (frames <= 0) return;
    // A picture with fewer than four frames shows its last one for the higher states: with 2
    // frames, state 3 draws frame 1.
    const int frame = r->state < frames ? r->state : frames - 1;
    Pict_DrawClipped(r->picture, &r->view, &r->view, 0, 0, static_cast<std::uint16_t>(frame));
    Dib_DrawPage(r->surface, 0, dc, 0, 0, r->width, r->height);
    return;
  }
  HPALETTE old_palette = nullptr;
  if (DisplayInfo.palette) {
    old_palette = SelectPalette(dc, DisplayInfo.palette, FALSE);
    RealizePalette(dc);
  }
  const int state = r->state & 3;
  if (r->kind == ICONWND_KIND_FILES) {
    if (r->file_names[state][0]) Draw_BitmapFile(dc, r->file_names[state], BMP_FROM_FILE, 0, 0, -1, -1);
  } else if (r->resource_names[state]) {
    Draw_BitmapFile(dc, r->resource_names[state], BMP_FROM_RESOURCE, 0, 0, -1, -1);
  }
  if (r->label && r->label->visible && r->label->text) {
    const IconWndLabel& l = *r->label;
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    HFONT font = Font_Create(12, 0);
    HGDIOBJ old_font = SelectObject(dc, font);
    Draw_TextBox(dc, l.x, l.y, l.width, l.height, l.text, 0x20000);
    // The font must be out of the device context before it is deleted, since GDI does not delete a
    // selected object properly.
    SelectObject(dc, old_font);
    DeleteObject(font);
    SetBkMode(dc, old_mode);
  }
  if (r->overlay && r->overlay->visible && r->overlay->dc) {
    const IconWndOverlay& o = *r->overlay;
    // The pixels come from whatever bitmap is selected into the overlay's own device context.
    BitBlt(dc, o.x, o.y, o.width, o.height, o.dc, 0, 0, SRCCOPY);
  }
  if (old_palette) SelectPalette(dc, old_palette, FALSE);
  (void)hwnd;
}

LRESULT OnMouseMove(HWND hwnd, IconWndRecord* r, POINT pt) {
  // A move posted by a hover check can arrive after the button was
  // disabled: it takes no mouse then.
  if (!IsWindowEnabled(hwnd)) return 0;
  // Not holding the capture means that the cursor has just arrived. Taking it here keeps the moves
  // coming after the cursor has left the client area, which the branches below rely on.
  if (GetCapture() != hwnd) {
    ReleaseCapture();
    SetCapture(hwnd);
    SetCursor(reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd, GCLP_HCURSOR)));
    if (!r->disabled) {
      IconWnd_SetState(hwnd, 2, 1);
      SendHover(hwnd, r, 1);
    }
    return 0;
  }
  if (InClient(hwnd, pt)) {
    if (!r->disabled) {
      // Coming back over the button with the press still held shows the pressed picture again.
      IconWnd_SetState(hwnd, r->pressed ? 3 : 2, 1);
      SendHover(hwnd, r, 0);
    }
    return 0;
  }
  // Dragged off while pressed, the button keeps the capture and only looks released, so the user
  // can return to it or let go outside to cancel.
  if (r->pressed) {
    if (!r->disabled) IconWnd_SetState(hwnd, 2, 1);
    return 0;
  }
  ReleaseCapture();
  if (!r->disabled) {
    IconWnd_SetState(hwnd, 1, 1);
    SendHover(hwnd, r, 0);
  }
  return 0;
}

// Normally a press only marks the record and shows picture 3, and the command waits for
// OnLButtonUp. With fire_on_press the whole cycle of press, command and return to normal runs
// here.
LRESULT OnLButtonDown(HWND hwnd, IconWndRecord* r) {
  if (r->disabled) {
    // A locked button takes the press as a disabled window does: it is told
    // to its parents through the cursor message with HTERROR.
    SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(HTERROR), static_cast<WORD>(WM_LBUTTONDOWN)));
    return 0;
  }
  if (r->notify) SendMessageA(r->notify, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(r->notify), 0x10001);
  r->pressed = 1;
  if (r->fire_on_press) {
    r->pressed = 0;
    // The capture goes before the pressed picture is set, because ReleaseCapture sends
    // WM_CAPTURECHANGED at once and that handler puts the button back to state 1.
    if (GetCapture() == hwnd) ReleaseCapture();
    IconWnd_SetState(hwnd, 3, 1);
    SendCommand(hwnd, r);
    if (IsWindow(hwnd)) IconWnd_SetState(hwnd, 1, 1);
    return 0;
  }
  IconWnd_SetState(hwnd, 3, 1);
  if (r->auto_repeat) {
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    r->repeat_phase = 1;
  }
  return 0;
}

// Only a release inside an unlocked button whose press is still pending sends the command; the
// other paths just clear the press.
LRESULT OnLButtonUp(HWND hwnd, IconWndRecord* r, WPARAM keys, POINT pt) {
  if (!InClient(hwnd, pt)) {
    r->pressed = 0;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!r->disabled) {
      IconWnd_SetState(hwnd, 1, 1);
      StopRepeat(hwnd, r);
      SendHover(hwnd, r, 0);
    }
  } else if (r->disabled) {
    r->pressed = 0;
  } else if (!r->pressed || r->fire_on_press) {
    // Either no press was started on this button or it was already fired on the way down, so no
    // command is sent.
    StopRepeat(hwnd, r);
    r->pressed = 0;
  } else {
    r->pressed = 0;
    // The timer stops before the command goes out, so a receiver that runs its own message loop
    // gets no more repeats. A repeating button still sends this one on release: a 200 ms click
    // gives exactly one command, and a longer hold adds it to those from the timer.
    StopRepeat(hwnd, r);
    SendCommand(hwnd, r);
    if (!IsWindow(hwnd)) return 0;  // the command closed the screen
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  // A press made by the keyboard comes with exactly MK_LBUTTON.
  if (keys == MK_LBUTTON && IsWindow(hwnd)) IconWnd_SetState(hwnd, 1, 1);
  return 0;
}

// A right press cancels a pending left press without sending a command.
LRESULT OnRButtonDown(HWND hwnd, IconWndRecord* r, POINT pt) {
  r->pressed = 0;
  if (!InClient(hwnd, pt)) {
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!r->disabled) {
      IconWnd_SetState(hwnd, 1, 1);
      StopRepeat(hwnd, r);
      SendHover(hwnd, r, 0);
    }
  } else if (!r->disabled) {
    IconWnd_SetState(hwnd, 2, 1);
    StopRepeat(hwnd, r);
  }
  return 0;
}

// The first switch takes the messages that must work without a record; the second needs one.
// Windows sends some messages before WM_CREATE, and those fall through to DefWindowProcA.
LRESULT CALLBACK IconWnd_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  IconWndRecord* r = Record(hwnd);
  switch (msg) {
    case WM_CREATE: {
      auto* record = new (std::nothrow) IconWndRecord{};
      // Returning -1 makes CreateWindowExA destroy the window and return null.
      if (!record) return -1;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
      return 0;
    }
    case WM_DESTROY:
      if (r) {
        // This sends WM_CAPTURECHANGED straight back to this procedure, which uses the record, so
        // it has to come before the delete.
        if (GetCapture() == hwnd) ReleaseCapture();
        KillTimer(hwnd, kRepeatTimer);
        FreeParts(r);
        delete r;
        // Later messages such as WM_NCDESTROY must find null rather than the freed record.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      }
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, so nothing flashes between two pictures.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (r) Paint(hwnd, r, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      break;
  }
  if (!r) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_MOUSEMOVE:
      return OnMouseMove(hwnd, r, PointFromLParam(lparam));
    case WM_LBUTTONDOWN:
      return OnLButtonDown(hwnd, r);
    case WM_LBUTTONUP:
      return OnLButtonUp(hwnd, r, wparam, PointFromLParam(lparam));
    case WM_RBUTTONDOWN:
      return OnRButtonDown(hwnd, r, PointFromLParam(lparam));
    case WM_TIMER:
      if (wparam != kRepeatTimer) break;
      // While the cursor is off the button the timer keeps running but sends nothing, so repeating
      // resumes when the cursor returns.
      if (CursorInClient(hwnd)) {
        SendCommand(hwnd, r);
        if (!IsWindow(hwnd)) return 0;
      }
      // The first tick ends the long wait: setting a timer with the same id replaces it, and phase
      // 2 keeps this from being done again.
      if (r->repeat_phase == 1) {
        SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
        r->repeat_phase = 2;
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture in whatever way drops a pending press. The ReleaseCapture calls in the
      // handlers above also arrive here, before they return.
      if (reinterpret_cast<HWND>(lparam) != hwnd) {
        r->pressed = 0;
        if (!r->disabled) IconWnd_SetState(hwnd, 1, 1);
      }
      return 0;
    case WM_SHOWWINDOW:
      if (!wparam) {
        r->pressed = 0;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      break;
    case WM_ENABLE:
      if (wparam) {
        r->disabled = 0;
        // When the cursor is already over the button, the posted move will set the hover picture,
        // so the normal one is not shown first.
        if (IconWnd_HoverCheck(hwnd) != 1) IconWnd_SetState(hwnd, 1, 1);
      } else {
        // State 0 also sets the record's disabled flag, so disabling the window locks the record
        // as well.
        IconWnd_SetState(hwnd, 0, 1);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

ATOM IconWnd_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = IconWnd_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = ICONWND_CLASS;
  return RegisterClassA(&wc);
}

IconWndRecord* IconWnd_GetRecord(HWND button) {
  // User data of a window of another class would not be an IconWndRecord, so the class is checked
  // before the pointer is used.
  if (!Wnd_IsClass(button, ICONWND_CLASS)) return nullptr;
  return Record(button);
}

int IconWnd_CopyFileName(char* destination, const char* name) {
  if (!destination) {
    MessageBoxA(nullptr, Sj("lstrcpy() 失敗  IconWnd_CopyFileName"), nullptr,
                MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND);
    return 0;
  }
  if (!name) {
    destination[0] = '\0';
    return 1;
  }
  // Cut at the field's size, never inside a double-byte character.
  std::size_t i = 0;
  while (name[i]) {
    const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(name[i])) && name[i + 1] ? 2 : 1;
    // Leaves room for the terminator, so at most 259 bytes are copied. At i = 258 a single byte
    // still fits, but a double-byte character would reach 260 and is left out whole.
    if (i + step >= kNameSize) break;
    i += step;
  }
  std::memcpy(destination, name, i);
  destination[i] = '\0';
  return 1;
}

// The picture is measured first because the window is created at its size: V12 uses frame 0 of
// name0, the bitmap kinds use name1, the normal state. Returns null on any failure, with nothing
// left behind.
HWND IconWnd_Create(int x, int y, HWND parent, int id, HWND notify, int code, int fire_on_press, int disabled,
                    int kind, const char* name0, const char* name1, const char* name2, const char* name3) {
  int width = 0, height = 0;
  if (kind >= ICONWND_KIND_V12) {
    Picture probe;
    if (!name0 || static_cast<std::uint8_t>(Pict_Load(probe, name0, nullptr)) == 255) return nullptr;
    width = Pict_GetFrameWidth(probe, 0);
    height = Pict_GetFrameHeight(probe, 0);
    Pict_Free(probe);
  } else {
    BITMAPINFOHEADER* header = nullptr;
    RGBQUAD* colours = nullptr;
    std::uint8_t* bits = nullptr;
    const int source = kind == ICONWND_KIND_FILES ? BMP_FROM_FILE : BMP_FROM_RESOURCE;
    if (!name1 || Bmp_Load(name1, &header, &colours, &bits, source) != 0) return nullptr;
    width = header->biWidth;
    // A negative biHeight marks a top-down bitmap: -48 means 48 rows.
    height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    Bmp_Free(&header, source);
  }
  if (width <= 0 || height <= 0) return nullptr;

  // A wrong parent is only reported; creation is still tried, and CreateWindowExA decides whether
  // it fails.
  if (parent && parent == GetDesktopWindow()) {
    MessageBoxA(MainFrame.frame, Sj("IconWindowの親HWNDがDesktopになりました。"), Sj("エラー"), MB_OK);
  } else if (!parent) {
    MessageBoxA(MainFrame.frame, Sj("IconWindowの親HWNDがNULLになりました。"), Sj("エラー"), MB_OK);
  }

  HWND hwnd = CreateWindowExA(0, ICONWND_CLASS, Sj("ルーデン２ ICON WINDOW"),
                              WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, width, height, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(id))), nullptr,
                              nullptr);
  if (!hwnd) return nullptr;
  IconWndRecord* r = Record(hwnd);
  if (!r) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  r->x = x;
  r->y = y;
  r->parent = parent;
  r->notify = notify;
  r->fire_on_press = fire_on_press;
  r->pressed = 0;
  r->kind = kind;
  r->width = width;
  r->height = height;
  r->auto_repeat = 0;
  r->repeat_phase = 0;
  r->disabled = disabled;
  r->loaded = 255;

  bool ok = true;
  if (kind == ICONWND_KIND_FILES) {
    const char* names[4] = {name0, name1, name2, name3};
    for (int i = 0; i < 4 && ok; ++i) ok = IconWnd_CopyFileName(r->file_names[i], names[i]) == 1;
  } else if (kind == ICONWND_KIND_RESOURCES) {
    // Only the pointers are kept, and Paint reads them at each drawing, so the strings must
    // outlive the button.
    r->resource_names[0] = name0;
    r->resource_names[1] = name1;
    r->resource_names[2] = name2;
    r->resource_names[3] = name3;
  } else {
    ok = LoadV12(r, name0);
  }
  if (!ok) {
    // WM_DESTROY frees the record and whatever part of it was already loaded.
    DestroyWindow(hwnd);
    return nullptr;
  }

  RECT rc;
  GetClientRect(hwnd, &rc);
  r->client_width = rc.right;
  r->client_height = rc.bottom;

  // Mode 0 sets the state without painting, as the window is still hidden. The hover check has to
  // wait until the end because it ignores invisible buttons.
  IconWnd_SetStateFromCode(0, hwnd, r, code);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  IconWnd_HoverCheck(hwnd);
  return hwnd;
}

// A state without its own picture falls back to the normal one, so a button with only a normal
// picture keeps it through hover and press. Values outside 0 to 3 change nothing.
void IconWnd_SetState(HWND button, int wanted, int redraw) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return;
  const int old = r->state;
  switch (wanted) {
    case 0:
      r->state = PicturePresent(r, 0) ? 0 : 1;
      // The flag is set even when the normal picture stands in, since it is the flag and not the
      // picture that stops the mouse handlers.
      r->disabled = 1;
      break;
    case 1:
      r->state = 1;
      break;
    case 2:
      r->state = PicturePresent(r, 2) ? 2 : 1;
      break;
    case 3:
      r->state = PicturePresent(r, 3) ? 3 : 1;
      break;
    default:
      return;
  }
  // Mouse moves ask for the same state again and again; comparing with the old one avoids a
  // repaint for each.
  if (redraw && r->state != old) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
  }
}

int IconWnd_GetState(HWND button) {
  const IconWndRecord* r = IconWnd_GetRecord(button);
  return r ? r->state : -1;
}

// Covers a cursor that rests where a button appears or becomes enabled, when no real move would
// come. Returns 1 only if a move was posted, and callers then leave the picture to OnMouseMove.
int IconWnd_HoverCheck(HWND button) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r || r->disabled || !IsWindowVisible(button)) return 0;
  POINT pt;
  GetCursorPos(&pt);
  if (WindowFromPoint(pt) != button) return 0;
  // WindowFromPoint needs screen coordinates, while WM_MOUSEMOVE carries client ones.
  ScreenToClient(button, &pt);
  PostMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  return 1;
}

// Code 0 disables the window; any other code first enables it unless the record is locked, then
// applies the state. Outside mode 0 a cursor over the button takes precedence over the code.
int IconWnd_SetStateFromCode(int mode, HWND button, IconWndRecord* record, int code) {
  if (!button || !record) return -1;
  if (code == 0) {
    EnableWindow(button, FALSE);
    return 0;
  }
  EnableIfAllowed(button, record);
  if (code == ICONWND_KEEP) {
    if (mode == 1) IconWnd_HoverCheck(button);
    return 0;
  }
  if (mode == 0) {
    IconWnd_SetState(button, code, 0);
  } else if (IconWnd_HoverCheck(button) != 1) {
    IconWnd_SetState(button, code, 1);
  }
  return 0;
}

int IconWnd_SetEnable(HWND button, int code, int disabled) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return -1;
  // Written first, because IconWnd_SetStateFromCode reads it to decide whether the window may be
  // enabled.
  if (disabled != ICONWND_KEEP) r->disabled = disabled;
  return IconWnd_SetStateFromCode(1, button, r, code);
}

int IconWnd_SetNotify(HWND button, HWND notify) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return -1;
  r->notify = notify;
  return 0;
}

int IconWnd_SetRepeat(HWND button, int on) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return -1;
  // Read only when a press begins, so a change during a press counts from the next one.
  r->auto_repeat = on;
  return 0;
}

// Updates the record first and applies state, size and position from it afterwards. A V12 button
// keeps its picture, as the names are read only for the two bitmap kinds.
int IconWnd_Change(HWND button, int x, int y, HWND notify, int code, int fire_on_press, int disabled, int kind,
                   const char* name0, const char* name1, const char* name2, const char* name3) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return 0;
  const bool move = !(x == ICONWND_KEEP && y == ICONWND_KEEP);
  // Each coordinate is kept on its own: with x at ICONWND_KEEP and y at 50, the button moves to
  // its old x and 50.
  if (x != ICONWND_KEEP) r->x = x;
  if (y != ICONWND_KEEP) r->y = y;
  if (notify) r->notify = notify;
  if (fire_on_press != 1) r->fire_on_press = fire_on_press;
  if (kind == ICONWND_KIND_RESOURCES) r->kind = kind;

  if (r->kind == ICONWND_KIND_FILES) {
    const char* names[4] = {name0, name1, name2, name3};
    for (char(&field)[260] : r->file_names) {
      // The pointer difference counts whole 260-byte fields, so it gives the name's index: 1 for
      // the second field.
      if (IconWnd_CopyFileName(field, names[&field - r->file_names]) != 1) return 0;
    }
  } else if (r->kind == ICONWND_KIND_RESOURCES) {
    r->resource_names[0] = name0;
    r->resource_names[1] = name1;
    r->resource_names[2] = name2;
    r->resource_names[3] = name3;
  }
  if (!IsV12(r)) {
    const int source = r->kind == ICONWND_KIND_FILES ? BMP_FROM_FILE : BMP_FROM_RESOURCE;
    const char* normal = r->kind == ICONWND_KIND_FILES ? r->file_names[1] : r->resource_names[1];
    BITMAPINFOHEADER* header = nullptr;
    RGBQUAD* colours = nullptr;
    std::uint8_t* bits = nullptr;
    // If the normal picture is missing or cannot be loaded, the button keeps its former size.
    if (normal && normal[0] && Bmp_Load(normal, &header, &colours, &bits, source) == 0) {
      r->width = header->biWidth;
      r->height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
      Bmp_Free(&header, source);
    }
  }
  if (disabled != ICONWND_KEEP) r->disabled = disabled;
  if (IconWnd_SetStateFromCode(0, button, r, code) != 0) return 0;

  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!move) flags |= SWP_NOMOVE;
  SetWindowPos(button, nullptr, r->x, r->y, r->width, r->height, flags);
  if (IconWnd_HoverCheck(button) != 1) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
  }
  return 1;
}

// The label and its heap are made on first use and then reused. A null text is stored as an empty
// string.
int IconWnd_SetLabel(HWND button, const char* text, int x, int y, int width, int height, int value, int visible,
                     int redraw) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return -1;
  if (!r->label) {
    r->label = new (std::nothrow) IconWndLabel{};
    if (!r->label) return -1;
  }
  IconWndLabel& l = *r->label;
  if (!l.heap) l.heap = HeapCreate(0, 1024, 0);
  const std::size_t size = text ? std::strlen(text) + 1 : 1;
  char* block = l.heap ? static_cast<char*>(HeapAlloc(l.heap, 0, size)) : nullptr;
  if (!block) {
    Shell_ShowSystemError();
    l.text = nullptr;
    return -1;
  }
  // The new text is copied before the old block is freed, so the caller may pass the label's
  // current text.
  std::memcpy(block, text ? text : "", size);
  if (l.text) HeapFree(l.heap, 0, l.text);
  l.text = block;
  l.x = x;
  l.y = y;
  l.width = width;
  l.height = height;
  l.value = value;
  l.visible = visible;
  if (redraw) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
  }
  return 0;
}

void IconWnd_ShowLabel(HWND button, int visible, int redraw) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r || !r->label) return;
  r->label->visible = visible;
  if (redraw) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
  }
}

// The button takes over dc and deletes it when the overlay is replaced or the window is destroyed,
// so the caller must not delete it, nor pass again the one already held.
int IconWnd_SetOverlay(HWND button, HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int side, int visible,
                       int redraw) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r || side < 0 || side > 3) return -1;
  if (r->overlay) {
    if (r->overlay->dc) DeleteDC(r->overlay->dc);
    delete r->overlay;
    r->overlay = nullptr;
  }
  r->overlay = new (std::nothrow) IconWndOverlay{dc, bitmap, x, y, width, height, side, visible};
  if (!r->overlay) return -1;
  // Sides 0 and 2 widen the button, 1 and 3 make it taller. A 100 by 40 button given a 20 by 16
  // overlay becomes 120 by 40 on side 0, or 100 by 56 on side 1.
  if (side == 0 || side == 2) {
    r->width += width;
  } else {
    r->height += height;
  }
  SetWindowPos(button, nullptr, 0, 0, r->width, r->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (redraw) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
  }
  return 0;
}

void IconWnd_ShowOverlay(HWND button, int visible, int redraw) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r || !r->overlay) return;
  r->overlay->visible = visible;
  if (redraw) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
  }
}

// The extra record is made on first use and overwritten as a whole by later calls; a null text
// leaves it empty.
int IconWnd_SetExtraData(int kind, HWND button, int value1, int value2, int value3, const char* text) {
  IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return -1;
  if (!r->extra) {
    r->extra = new (std::nothrow) IconWndExtra{};
    if (!r->extra) return -1;
  }
  IconWndExtra& e = *r->extra;
  e.kind = kind;
  e.value1 = value1;
  e.value2 = value2;
  e.value3 = value3;
  e.text[0] = '\0';
  if (text) {
    std::size_t n = 0;
    while (text[n] && n < 256) {
      const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(text[n])) && text[n + 1] ? 2 : 1;
      // The field holds 256 bytes and a terminator. A double-byte character starting at n = 255
      // would end at 257, so the copy stops before it.
      if (n + step > 256) break;
      n += step;
    }
    std::memcpy(e.text, text, n);
    e.text[n] = '\0';
  }
  return 0;
}
