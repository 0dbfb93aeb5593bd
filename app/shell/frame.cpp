/*
 * Provides the framed windows that carry the program's screens: one window class that paints its
 * own caption and borders, decides what a mouse hit means, keeps size limits and turns keys into
 * button clicks. A FrameRecord hangs on each window from WM_CREATE to WM_DESTROY, and Frame_Record
 * fetches it. Frame_Register has to run before Frame_Create, and Frame_CreateClient then fills the
 * inner area. Drag band, icon, title picture and client area are all measured from
 * Frame_GetCaptionRect, so a change there moves them together. ActiveFrame, AppActive and
 * FrameTable are state shared between the frames.
 */
#include "app/shell/frame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/shell/base_window.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_catalogue.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "platform/cp932.h"
#include "platform/resources.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

// A null slot is free. Frame_Create takes the first free one and WM_DESTROY clears it; a frame
// created while the table is full still works but gets no slot and no window-list entry.
HWND FrameTable[FRAME_TABLE_SIZE];

namespace {

constexpr int kCaptionBottom = 23;
constexpr int kMainCaptionBottom = 38;
constexpr int kSystemButtonY = 5;
constexpr int kMinimisedTitleBytes = 22;

// Palette-relative colours.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kDarkGrey = RGB(93, 93, 93);
constexpr COLORREF kActiveBlue = RGB(68, 73, 233);

// Bitmap resources of the main caption.
constexpr int kProgramIcon = 201;
constexpr int kSizeGrip = 203;
constexpr int kDigitsActive = 212, kDigitsInactive = 213;
constexpr int kWeekdaysActive = 216, kWeekdaysInactive = 217;

// The frame's own rectangle in its coordinates: the client rectangle, or
// for a minimised frame (which has no client area) the window's.
RECT FrameBox(HWND hwnd) {
  RECT rc{0, 0, 0, 0};
  if (IsIconic(hwnd)) {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    rc.right = wr.right - wr.left;
    rc.bottom = wr.bottom - wr.top;
  } else {
    GetClientRect(hwnd, &rc);
  }
  return rc;
}

int ClientWidth(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc.right - rc.left;
}

void FrameFill(HDC dc, const RECT& rc, COLORREF colour) {
  // Empty and inverted rectangles count as nothing to do; FillAround depends on it when a band
  // vanishes because the hole touches an edge.
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// A rectangle filled except where `hole` lies (as four bands).
void FillAround(HDC dc, const RECT& rc, const RECT& hole, COLORREF colour) {
  if (hole.right <= hole.left || hole.bottom <= hole.top) {
    FrameFill(dc, rc, colour);
    return;
  }
  // Full-width bands above and below the hole, then the pieces to its left and right. For a 100 x
  // 20 rectangle with the hole (20,4)-(60,16): rows 0-4 and 16-20 across, then columns 0-20 and
  // 60-100 between rows 4 and 16.
  FrameFill(dc, RECT{rc.left, rc.top, rc.right, std::min(hole.top, rc.bottom)}, colour);
  FrameFill(dc, RECT{rc.left, std::max(hole.bottom, rc.top), rc.right, rc.bottom}, colour);
  const int top = std::max(hole.top, rc.top), bottom = std::min(hole.bottom, rc.bottom);
  FrameFill(dc, RECT{rc.left, top, std::min(hole.left, rc.right), bottom}, colour);
  FrameFill(dc, RECT{std::max(hole.right, rc.left), top, rc.right, bottom}, colour);
}

RECT Inset(RECT rc, int by) { return RECT{rc.left + by, rc.top + by, rc.right - by, rc.bottom - by}; }

// Draws a bitmap resource 1:1 at (x, y), cut to width x height.
void DrawResource(HDC dc, int id, int x, int y, int width = -1, int height = -1) {
  // A title picture without room has a 0 x 0 rectangle, and its size arrives here; nothing is
  // drawn then.
  if (width == 0 || height == 0) return;
  Draw_BitmapFile(dc, MAKEINTRESOURCEA(id), BMP_FROM_RESOURCE, x, y, width, height);
}

bool ResourceSize(int id, SIZE* out) {
  BITMAPINFOHEADER* header = nullptr;
  RGBQUAD* colours = nullptr;
  std::uint8_t* bits = nullptr;
  // On failure *out keeps what the caller put in, which Frame_PaintCaption uses for its default
  // height of 20.
  if (Bmp_Load(MAKEINTRESOURCEA(id), &header, &colours, &bits, BMP_FROM_RESOURCE) != 0) return false;
  out->cx = header->biWidth;
  out->cy = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  Bmp_Free(&header, BMP_FROM_RESOURCE);
  return true;
}

// A strip resource of cells side by side, loaded once for several cells.
class Strip {
 public:
  Strip(int id, int cell) : cell_(cell) {
    // A failed load leaves header_ null, which turns Draw and the destructor into no-ops.
    if (Bmp_Load(MAKEINTRESOURCEA(id), &header_, &colours_, &bits_, BMP_FROM_RESOURCE) != 0) header_ = nullptr;
  }
  ~Strip() {
    if (header_) Bmp_Free(&header_, BMP_FROM_RESOURCE);
  }
  Strip(const Strip&) = delete;
  Strip& operator=(const Strip&) = delete;
  void Draw(HDC dc, int index, int x, int y) const {
    if (header_) Draw_DibStrip(dc, x, y, reinterpret_cast<const BITMAPINFO*>(header_), bits_, 1, cell_, index);
  }

 private:
  int cell_;
  BITMAPINFOHEADER* header_ = nullptr;
  RGBQUAD* colours_ = nullptr;
  std::uint8_t* bits_ = nullptr;
};

HWND MakeSystemButton(HWND frame, int id, int x, const char* picture) {
  return IconWnd_Create(x, kSystemButtonY, frame, id, frame, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture,
                        picture);
}

// The main frame and floating frames look active whenever the application is; any other frame must
// also be ActiveFrame.
bool ShowsActive(HWND frame, const FrameRecord& r) {
  if (r.flags & (FRAME_MAIN | FRAME_FLOATING)) return AppActive != 0;
  return frame == ActiveFrame && AppActive != 0;
}

void PaintMainDate(HDC dc, const RECT& band, int active) {
  const SystemRecord& sys = Game_State().system;
  const int mode = System_PlayMode(sys);
  const DateWord date = sys.date;
  // No date is shown in play mode 0, nor once the stored year reaches 10. Stored year, month and
  // day count from 0, so one is added to each before printing and the highest year shown is 10.
  if (mode == 0 || DateWord_Year(date) >= 10) return;
  // Cells sit at fixed places measured back from the inset band's width.
  const int w = band.right - band.left;
  const int x0 = 0, y = 7;
  const Strip digits(active ? kDigitsActive : kDigitsInactive, 8);
  const Strip weekdays(active ? kWeekdaysActive : kWeekdaysInactive, 32);
  const int day = static_cast<int>(DateWord_Day(date)) + 1;
  const int month = static_cast<int>(DateWord_Month(date)) + 1;
  // Digits go right to left in steps of 8 pixels, the cell width, with cell 10 between day and
  // month. A stored day of 8 becomes 9 and is drawn as 9 at w - 107 and 0 at w - 115, so day and
  // month have two digits throughout.
  digits.Draw(dc, day % 10, x0 + w - 107, y);
  digits.Draw(dc, day / 10 % 10, x0 + w - 115, y);
  digits.Draw(dc, 10, x0 + w - 123, y);
  digits.Draw(dc, month % 10, x0 + w - 131, y);
  digits.Draw(dc, month / 10 % 10, x0 + w - 139, y);
  // Play mode 3 shows no year. Otherwise the tens digit appears just when it is not 0, that is for
  // year 10.
  if (mode != 3) {
    const int year = static_cast<int>(DateWord_Year(date)) + 1;
    digits.Draw(dc, year % 10, x0 + w - 187, y);
    if (year / 10 != 0) digits.Draw(dc, year / 10 % 10, x0 + w - 195, y);
  }
  weekdays.Draw(dc, static_cast<int>(DateWord_Weekday(date)), x0 + w - 99, y);
  weekdays.Draw(dc, 7, x0 + w - 179, y);
}

void PaintMinimised(HDC dc, HWND frame, const FrameRecord& r, int active) {
  RECT rc = FrameBox(frame);
  Draw_Bevel(dc, rc, kWhite, kBlack, kBlack, 0, 0);
  rc = Inset(rc, 1);
  Draw_Bevel(dc, rc, kGrey, kGrey, kGrey, 0, 0);
  rc = Inset(rc, 1);
  Draw_Bevel(dc, rc, kWhite, kDarkGrey, kDarkGrey, 0, 0);
  const RECT inside = Inset(rc, 1);
  RECT picture;
  Frame_GetTitlePictureRect(frame, &picture);
  const COLORREF back = active ? kActiveBlue : kDarkGrey;
  FillAround(dc, inside, picture, back);

  char text[256];
  const int length = GetWindowTextA(frame, text, sizeof text);
  if (length > 0) {
    std::string shown(text, static_cast<std::size_t>(length));
    if (length > kMinimisedTitleBytes) {
      // Cut at 22 bytes without splitting a double-byte character.
      std::size_t cut = 0;
      while (cut < shown.size()) {
        // A lead byte and its partner are taken as one step of 2. With 21 single bytes followed by
        // a double-byte character, 21 + 2 exceeds 22, so the cut stays at 21 and the dots make 24
        // bytes.
        const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(shown[cut])) ? 2 : 1;
        if (cut + step > static_cast<std::size_t>(kMinimisedTitleBytes)) break;
        cut += step;
      }
      shown = shown.substr(0, cut) + "...";
    }
    HFONT font = Font_Create(-12, 0);
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    RECT box{inside.left + 20, inside.top + 4, inside.left + 20 + 6 * static_cast<int>(shown.size()),
             inside.top + 4 + 12};
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    SelectObject(dc, old_font);
    DeleteObject(font);
  }
  DrawResource(dc, active ? r.active_picture : r.inactive_picture, picture.left, picture.top,
               picture.right - picture.left, picture.bottom - picture.top);
}

void PaintFrame(HWND frame, const FrameRecord& r, HDC dc) {
  RECT rc;
  GetClientRect(frame, &rc);
  Draw_Bevel(dc, rc, kWhite, kBlack, kBlack, 0, 0);
  Draw_Bevel(dc, Inset(rc, 1), kGrey, kGrey, kGrey, 0, 0);
  RECT area;
  Frame_GetClientArea(frame, &area);
  // One pixel outside the client area, so a client window filling that area does not cover this
  // bevel. A frame too small to have an inside gets none.
  const RECT around{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
  if (around.right - around.left >= 1 && around.bottom - around.top >= 1) {
    Draw_Bevel(dc, around, kWhite, kBlack, kBlack, 0, 0);
  }
  Frame_PaintCaption(dc, frame, r.flags, r.active_picture, r.inactive_picture, ShowsActive(frame, r) ? 1 : 0);
  if (r.vscroll && r.hscroll) DrawResource(dc, kSizeGrip, rc.right - 18, rc.bottom - 18);
}

// The front screen's window for the keyboard: the first visible frame
// among the BASE window's children, then its first child that is no picture
// button and no list.
HWND FrontScreenWindow(bool step_into_data) {
  HWND base = WindowHolderBlock[1].frame;
  if (!base) return nullptr;
  HWND front = nullptr;
  for (HWND c = GetWindow(base, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsWindowVisible(c) && Wnd_IsClass(c, FRAME_CLASS)) {
      front = c;
      break;
    }
  }
  if (!front) return nullptr;
  for (HWND c = GetWindow(front, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (Wnd_IsClass(c, ICONWND_CLASS) || Wnd_IsClass(c, "ZRN PVLIST WINDOW")) continue;
    // Key-down looks inside a data window and takes its first child, which is null when it has
    // none; key-up passes false and gets the data window itself.
    if (step_into_data && Wnd_IsClass(c, "ZRN DATA WINDOW")) return GetWindow(c, GW_CHILD);
    return c;
  }
  return nullptr;
}

bool KeyMatches(WPARAM key, int id) {
  switch (key) {
    case VK_ESCAPE:
      return id == CMD_RETURN || id == CMD_CLOSE || id == CMD_CANCEL;
    case VK_RETURN:
    case VK_SPACE:
      return id == CMD_OK;
    case VK_RIGHT:
      return id == CMD_RIGHT;
    case VK_LEFT:
      return id == CMD_LEFT;
    default:
      return false;
  }
}

HWND MatchingButton(HWND screen, WPARAM key) {
  for (HWND c = GetWindow(screen, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!Wnd_IsClass(c, ICONWND_CLASS) || !IsWindowEnabled(c)) continue;
    const IconWndRecord* b = IconWnd_GetRecord(c);
    if (b && b->disabled) continue;
    if (KeyMatches(key, GetDlgCtrlID(c))) return c;
  }
  return nullptr;
}

void RunFunctionKey(WPARAM key) {
  const int set = Menu_KeySetOfMode(0);
  if (set != 0 && set != 4) return;
  const SystemRecord& sys = Game_State().system;
  const int slot = static_cast<int>(key) - VK_F1;
  // F1 to F12 give slots 0 to 11, and the slot holds an icon number counted from 1. If F3 holds 5
  // in the season, catalogue set 1 supplies the command and ShortcutEnableTable[0][4] must be 1
  // for it to run. A number without a catalogue entry ends the key here.
  const int k = set == 0 ? sys.season_keys[slot] : sys.match_keys[slot];
  const ShortcutCatalogueEntry* entry = Shortcut_CatalogueEntry(set == 0 ? 1 : 2, k);
  if (!entry) return;
  if (ShortcutEnableTable[set == 0 ? 0 : 1][k - 1] != 1) return;
  if (MainFrame.frame) SendMessageA(MainFrame.frame, WM_COMMAND, static_cast<WPARAM>(entry->command), 0);
}

void OnKeyDown(WPARAM key) {
  if (key >= VK_F1 && key <= VK_F12) {
    RunFunctionKey(key);
    return;
  }
  HWND screen = FrontScreenWindow(true);
  if (!screen) return;
  // A screen with children gets a press on the matching button, and OnKeyUp sends the release. A
  // screen without children is clicked itself, but just for Return or Space and for two window
  // classes.
  if (GetWindow(screen, GW_CHILD)) {
    if (HWND button = MatchingButton(screen, key)) SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    return;
  }
  if ((key == VK_RETURN || key == VK_SPACE) && IsWindowEnabled(screen) &&
      (Wnd_IsClass(screen, "ZRN SELECT WINDOW2") || Wnd_IsClass(screen, "ZRN SEASON WINDOW"))) {
    SendMessageA(screen, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  }
}

void OnKeyUp(WPARAM key) {
  HWND screen = FrontScreenWindow(false);
  if (!screen || !GetWindow(screen, GW_CHILD)) return;
  if (HWND button = MatchingButton(screen, key)) SendMessageA(button, WM_LBUTTONUP, MK_LBUTTON, 0);
}

LRESULT OnNcHitTest(HWND frame, FrameRecord& r, LPARAM lparam) {
  POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  ScreenToClient(frame, &pt);
  RECT drag;
  Frame_GetDragBand(frame, &drag);
  // Answering HTCAPTION lets the system drag the window. The drag band is tested before the
  // borders; it starts at pixel 3, so at the top and left three pixels remain for resizing.
  if (PtInRect(&drag, pt)) {
    r.last_hit = HTCAPTION;
    return HTCAPTION;
  }
  if (r.min_width != -1 || r.min_height != -1 || r.max_width != -1 || r.max_height != -1) {
    const int hit = Frame_HitTestBorder(frame, pt.x, pt.y);
    r.last_hit = hit;
    if (hit != FRAME_HIT_NONE) return hit;
  }
  return DefWindowProcA(frame, WM_NCHITTEST, 0, lparam);
}

LRESULT OnSysCommand(HWND frame, WPARAM wparam, LPARAM lparam) {
  const WPARAM command = wparam & 0xFFF0;
  if (command == SC_MAXIMIZE) {
    const LRESULT result = DefWindowProcA(frame, WM_SYSCOMMAND, wparam, lparam);
    // Made after the default handling, when ClientWidth already reports the maximised width. It
    // takes the same offset, 36, as the maximise button.
    if (!GetDlgItem(frame, CMD_SYS_RESTORE)) {
      MakeSystemButton(frame, CMD_SYS_RESTORE, ClientWidth(frame) - 36, "system\\sysbtn_restore.v12");
    }
    return result;
  }
  if (command == SC_RESTORE) {
    // Checked before the default procedure changes the state. A frame coming back from its
    // minimised state is not zoomed, so its restore button is kept.
    if (IsZoomed(frame)) {
      if (HWND restore = GetDlgItem(frame, CMD_SYS_RESTORE)) DestroyWindow(restore);
    }
    return DefWindowProcA(frame, WM_SYSCOMMAND, wparam, lparam);
  }
  if (wparam == SC_FRAME_HELP) {
    // The help goes to the screen window of the frame's holder: one of the
    // program's holders, else one of the screens' holders.
    HWND client = nullptr;
    for (int i = 12; i <= 60 && i < kWindowHolderCount; ++i) {
      if (WindowHolderBlock[i].frame != frame) continue;
      client = WindowHolderBlock[i].client;
      break;
    }
    for (int i = 0; !client && i < SCREEN_HOLDER_COUNT; ++i) {
      if (ScreenHolders[i].frame == frame) client = ScreenHolders[i].client;
    }
    if (client && IsWindow(client) && GetParent(client) == frame) PostMessageA(client, WM_COMMAND, CMD_SYS_HELP, 0);
    return DefWindowProcA(frame, WM_SYSCOMMAND, wparam, lparam);
  }
  if (command == SC_SCREENSAVE) return 0;
  return DefWindowProcA(frame, WM_SYSCOMMAND, wparam, lparam);
}

LRESULT FrameOnCommand(HWND frame, FrameRecord& r, WPARAM wparam, LPARAM lparam) {
  // The system commands are posted, not sent, so the button that raised one finishes its own
  // message before the frame closes or changes size. Closing, maximising and minimising also leave
  // their mark in last_hit.
  switch (LOWORD(wparam)) {
    case CMD_SYS_CLOSE:
    case CMD_SYS_CLOSE2:
      r.last_hit = FRAME_HIT_CLOSE;
      PostMessageA(frame, WM_CLOSE, 0, 0);
      return 0;
    case CMD_SYS_MAXIMIZE:
      r.last_hit = FRAME_HIT_MAXIMIZE;
      PostMessageA(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      return 0;
    case CMD_SYS_RESTORE:
      PostMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
      return 0;
    case CMD_SYS_MINIMIZE:
      r.last_hit = FRAME_HIT_MINIMIZE;
      PostMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return 0;
    case CMD_SYS_HELP:
      PostMessageA(frame, WM_SYSCOMMAND, SC_FRAME_HELP, 0);
      return 0;
    default:
      return DefWindowProcA(frame, WM_COMMAND, wparam, lparam);
  }
}

void OnGetMinMaxInfo(HWND frame, const FrameRecord& r, MINMAXINFO* info) {
  if (r.flags & (FRAME_MAIN | FRAME_FLOATING)) {
    // The maximised frame hangs over the screen edges, which puts its outer border out of sight.
    // On an 800 x 600 screen it measures 804 x 603 from (-2,-1) and so ends at (802,602).
    info->ptMaxPosition = POINT{-2, -1};
    info->ptMaxSize = POINT{DisplayInfo.screen_width + 4, DisplayInfo.screen_height + 3};
  } else {
    if (r.max_width != -1) info->ptMaxSize.x = r.max_width;
    if (r.max_height != -1) info->ptMaxSize.y = r.max_height;
  }
  if (r.max_width != -1) info->ptMaxTrackSize.x = r.max_width;
  if (r.max_height != -1) info->ptMaxTrackSize.y = r.max_height;
  if (r.min_width != -1) info->ptMinTrackSize.x = r.min_width;
  if (r.min_height != -1) info->ptMinTrackSize.y = r.min_height;
  (void)frame;
}

void RefreshBaseClientRect() {
  HWND base = WindowHolderBlock[1].frame;
  // A minimised main frame would report sizes of no use, so the last good ones are kept.
  if (!MainFrame.frame || IsIconic(MainFrame.frame) || !base) return;
  GetClientRect(base, &BaseClientRect);
  if (HWND bar = GetDlgItem(MainFrame.frame, 1001)) GetClientRect(bar, &ShortcutBarClientRect);
}

LRESULT CALLBACK Frame_WndProc(HWND frame, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Null before WM_CREATE has made the record and again after WM_DESTROY; messages in those phases
  // go to the default procedure.
  FrameRecord* r = reinterpret_cast<FrameRecord*>(GetWindowLongPtrA(frame, GWLP_USERDATA));
  switch (msg) {
    case WM_CREATE: {
      auto* record = new (std::nothrow) FrameRecord{};
      if (!record) return -1;
      SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
      return 0;
    }
    case WM_DESTROY:
      for (HWND& slot : FrameTable) {
        if (slot == frame) slot = nullptr;
      }
      if (r) {
        if (r->screen_index != -1) {
          // Saved while the window still has its position and the record its index; the record is
          // deleted below.
          Frame_SavePlacement(frame, r->screen_index);
          // The screen's Window-menu item and window-list entry go with
          // the frame that listed them, whichever way it was closed.
          WinList_RemoveRow(r->screen_index);
        }
        delete r;
        // Cleared so that messages after this one, such as WM_NCDESTROY, do not reach the deleted
        // record.
        SetWindowLongPtrA(frame, GWLP_USERDATA, 0);
      }
      return 0;
    default:
      break;
  }
  if (!r) return DefWindowProcA(frame, msg, wparam, lparam);
  switch (msg) {
    case WM_ACTIVATE:
    case WM_MOUSEWHEEL:
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(frame, &ps);
      HPALETTE old = DisplayInfo.palette ? SelectPalette(dc, DisplayInfo.palette, FALSE) : nullptr;
      if (old) RealizePalette(dc);
      PaintFrame(frame, *r, dc);
      if (old) SelectPalette(dc, old, FALSE);
      EndPaint(frame, &ps);
      return 0;
    }
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      // Just a minimised frame is painted by hand here, through the window DC because it has no
      // client area.
      if (!IsIconic(frame)) break;
      {
        HDC dc = GetWindowDC(frame);
        const int active = msg == WM_NCPAINT ? (frame == ActiveFrame && AppActive) : (wparam != 0);
        Frame_PaintCaption(dc, frame, r->flags, r->active_picture, r->inactive_picture, active ? 1 : 0);
        ReleaseDC(frame, dc);
      }
      return 0;
    case WM_NCHITTEST:
      return OnNcHitTest(frame, *r, lparam);
    case WM_NCLBUTTONDOWN:
      if (IsZoomed(frame)) return 0;
      if (IsIconic(frame)) {
        InvalidateRect(frame, nullptr, FALSE);
        UpdateWindow(frame);
      }
      break;
    case WM_NCLBUTTONDBLCLK:
      if (wparam != static_cast<WPARAM>(HTCAPTION)) break;
      // The order decides what a double click on the caption does: a docked floating frame goes to
      // Shortcut_DockBack, a maximised or minimised one is restored, and another is maximised if
      // it has the flag and a usable maximise button.
      if ((r->flags & FRAME_FLOATING) && (r->flags & FRAME_DOCKED)) {
        Shortcut_DockBack(frame);
        return 0;
      }
      if (IsZoomed(frame) || IsIconic(frame)) {
        PostMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
        return 0;
      }
      if (r->flags & FRAME_MAXIMIZE) {
        HWND maximise = GetDlgItem(frame, CMD_SYS_MAXIMIZE);
        const IconWndRecord* b = IconWnd_GetRecord(maximise);
        if (b && !b->disabled && IsWindowEnabled(maximise)) PostMessageA(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        return 0;
      }
      break;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(frame, *r, reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    case WM_COMMAND:
      return FrameOnCommand(frame, *r, wparam, lparam);
    case WM_SYSCOMMAND:
      return OnSysCommand(frame, wparam, lparam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Goes on to the default procedure afterwards, which turns system keys such as Alt+F4 into
      // their commands.
      OnKeyDown(wparam);
      break;
    case WM_KEYUP:
      OnKeyUp(wparam);
      return 0;
    case WM_ACTIVATEAPP:
      AppActive = static_cast<int>(wparam);
      InvalidateRect(frame, nullptr, FALSE);
      UpdateWindow(frame);
      if (r->flags & FRAME_MAIN) {
        if (wparam) {
          Frame_Activate(frame, ActiveFrame, 1);
        } else {
          Frame_Activate(frame, frame, 4);
          MenuWnd_ResetButtons();
        }
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE)) {
        if (r->flags & FRAME_MAIN) {
          MenuWnd_ResetButtons();
        } else if (r->flags & FRAME_SCREEN) {
          Frame_Activate(frame, frame, 1);
        }
      }
      break;
    case WM_CLOSE:
      // The window system's close (the SDL window's button, Alt+F4) asks the
      // game's own quit question instead of ending without saving.
      if (r->flags & FRAME_MAIN) {
        SendMessageA(frame, WM_COMMAND, CMD_QUIT_GAME, 0);
        return 0;
      }
      if (r->flags & FRAME_SCREEN) {
        Frame_Activate(frame, frame, 2);
        // The parent is told by a sent message, while the frame's handle is still valid; the
        // default procedure destroys the window afterwards.
        if (HWND parent = GetParent(frame)) {
          SendMessageA(parent, WM_COMMAND, FRAME_NOTIFY_CLOSING, reinterpret_cast<LPARAM>(frame));
        }
      }
      break;
    case WM_MOVE:
      if (r->flags & FRAME_SCREEN) {
        if (HWND parent = GetParent(frame)) SendMessageA(parent, WM_COMMAND, FRAME_NOTIFY_MOVED, 0);
      }
      break;
    case WM_SIZE:
      RefreshBaseClientRect();
      Frame_Relayout(frame, 0);
      if ((r->flags & FRAME_SCREEN) && wparam == SIZE_MINIMIZED) Frame_Activate(frame, nullptr, 2);
      if (r->flags & FRAME_SCREEN) {
        if (HWND parent = GetParent(frame)) SendMessageA(parent, WM_COMMAND, FRAME_NOTIFY_MOVED, 0);
      }
      break;
    case WM_WINDOWPOSCHANGING:
      if (r->flags & FRAME_FLOATING) return Shortcut_SnapFloatingFrame(frame, *r, reinterpret_cast<WINDOWPOS*>(lparam));
      break;
    default:
      break;
  }
  return DefWindowProcA(frame, msg, wparam, lparam);
}

}  // namespace

int Frame_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  // The redraw styles repaint the whole frame on a size change, needed because buttons, date and
  // borders are placed from the right and bottom edges.
  wc.style = CS_BYTEALIGNCLIENT | CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = Frame_WndProc;
  wc.cbWndExtra = sizeof(LONG_PTR);  // the main frame keeps its previous procedure here
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = FRAME_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

FrameRecord* Frame_Record(HWND frame) {
  // The class test keeps the user data of foreign windows from being taken for a FrameRecord. The
  // result is also null for a frame already past WM_DESTROY.
  if (!Wnd_IsClass(frame, FRAME_CLASS)) return nullptr;
  return reinterpret_cast<FrameRecord*>(GetWindowLongPtrA(frame, GWLP_USERDATA));
}

int Frame_Create(WindowHolder* holder, const char* caption, DWORD style, std::uint32_t flags, int active_picture,
                 int inactive_picture, int x, int y, int width, int height, HWND parent, int id, int screen_index) {
  // Visibility is taken out of the style and applied near the end with ShowWindow, so the frame
  // appears in its final place with its buttons made.
  const bool visible = (style & WS_VISIBLE) != 0;
  const DWORD filtered =
      (style & ~(WS_MINIMIZE | WS_VISIBLE | WS_MAXIMIZE | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) |
      WS_CLIPCHILDREN;
  HWND frame = CreateWindowExA(0, FRAME_CLASS, caption ? caption : "", filtered, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DisplayInfo.instance, nullptr);
  if (!frame) return -1;
  FrameRecord* r = Frame_Record(frame);
  if (!r) {
    DestroyWindow(frame);
    return -1;
  }
  SetWindowLongPtrA(frame, 0, 0);

  // A screen index is a signed byte: 255 is -1.
  const int index = static_cast<std::int8_t>(screen_index);
  r->flags = flags;
  r->active_picture = active_picture;
  r->inactive_picture = inactive_picture;
  r->min_width = r->min_height = r->max_width = r->max_height = -1;
  r->screen_index = index;

  HWND base = WindowHolderBlock[1].frame;
  // A saved position counts if the index lies inside the table and right and bottom are not 0. It
  // is kept in the coordinates of the unscrolled base, so the scroll offset comes off: left 300
  // with an offset of 100 gives x 200. The size still comes from the caller.
  const RECT* saved = index >= 0 && index < SAVED_POSITIONS ? &SavedPositionTable[index] : nullptr;
  if (saved && saved->right != 0 && saved->bottom != 0) {
    x = saved->left - Base_ScrollOffset(base, false);
    y = saved->top - Base_ScrollOffset(base, true);
  } else {
    RECT client = BaseClientRect;
    if (base) GetClientRect(base, &client);
    const int base_w = client.right - client.left, base_h = client.bottom - client.top;
    // A negative y first gets 23 added: -10 becomes 13 and is used. Still negative asks for
    // centring: -50 gives -27, and with a base 600 high and a frame of 400 the result is 300 - 200
    // = 100.
    if (y < 0) {
      y += 23;
      if (y < 0) y = base_h > height / 2 ? base_h / 2 - height / 2 : 0;
    }
    // A negative x is centred at once. A frame larger than the base can make the difference
    // negative, as 150 - 200 for 300 against 400, and the max calls bring it to 0.
    if (x < 0) x = base_w > width / 2 ? base_w / 2 - width / 2 : 0;
    x = std::max(x, 0);
    y = std::max(y, 0);
  }
  SetWindowPos(frame, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

  // Buttons lie 16 pixels apart from the right edge; Frame_PlaceSystemButtons repeats these
  // offsets, so a change belongs in both.
  if (flags & FRAME_CLOSE) MakeSystemButton(frame, CMD_SYS_CLOSE, width - 20, "system\\sysbtn_close.v12");
  // Either flag brings both buttons, and the one without its flag is sent a disable. WM_ENABLE
  // sent like this tells the button alone; the window style does not change, so the system still
  // regards the window as enabled.
  if (flags & (FRAME_MAXIMIZE | FRAME_MINIMIZE)) {
    HWND maximise = MakeSystemButton(frame, CMD_SYS_MAXIMIZE, width - 36, "system\\sysbtn_maximize.v12");
    if (maximise && !(flags & FRAME_MAXIMIZE)) SendMessageA(maximise, WM_ENABLE, FALSE, 0);
    if ((flags & FRAME_MAXIMIZE) && (flags & FRAME_RESTORE)) {
      MakeSystemButton(frame, CMD_SYS_RESTORE, width - 36, "system\\sysbtn_restore.v12");
    }
    HWND minimise = MakeSystemButton(frame, CMD_SYS_MINIMIZE, width - 52, "system\\sysbtn_minimize.v12");
    if (minimise && !(flags & FRAME_MINIMIZE)) SendMessageA(minimise, WM_ENABLE, FALSE, 0);
  }
  if (flags & FRAME_HELP) MakeSystemButton(frame, CMD_SYS_HELP, width - 68, "system\\sysbtn_help.v12");

  if (flags & FRAME_SCREEN) {
    ActiveFrame = frame;
    if (parent) SendMessageA(parent, WM_COMMAND, FRAME_NOTIFY_CREATED, reinterpret_cast<LPARAM>(frame));
  }
  if (visible) ShowWindow(frame, SW_SHOW);
  // Filled in after the created notice and the first show, so handlers running then must take the
  // frame from their parameters and not from the holder.
  if (holder) holder->frame = frame;

  for (HWND& slot : FrameTable) {
    if (slot) continue;
    slot = frame;
    if (index != -1 && WindowListPopup != 0 && Menu_GetMode() != -1) WinList_Add(index, caption);
    break;
  }
  return 0;
}

void Frame_GetCaptionRect(HWND frame, RECT* out) {
  const RECT rc = FrameBox(frame);
  const FrameRecord* r = Frame_Record(frame);
  const bool main = r && (r->flags & FRAME_MAIN);
  *out = RECT{rc.left + 2, rc.top + 2, rc.right - 2, main ? kMainCaptionBottom : kCaptionBottom};
  // Menu buttons may wrap onto further rows, so the main caption reaches one pixel below the last
  // of them: bottom 51 gives 52. This needs the buttons placed first, as Frame_Relayout does. The
  // last line keeps the band inside a very low frame.
  if (main && Menu_GetMode() != -1 && MenuWnd_ButtonCount() > 0) {
    HWND last = MenuWnd_Button(MenuWnd_ButtonCount() - 1);
    RECT b;
    if (last && GetWindowRect(last, &b)) {
      POINT bottom{b.left, b.bottom};
      ScreenToClient(frame, &bottom);
      out->bottom = bottom.y + 1;
    }
  }
  out->bottom = std::min<LONG>(out->bottom, rc.bottom - 2);
}

void Frame_GetDragBand(HWND frame, RECT* out) {
  // Twenty pixels high, from y 3 to 23, whatever the caption's height; the main frame's menu
  // buttons start at y 23 and so lie below it.
  RECT band;
  Frame_GetCaptionRect(frame, &band);
  *out = RECT{band.left + 1, band.top + 1, band.right - 1, band.top + 1 + 20};
}

void Frame_GetIconRect(HWND frame, RECT* out) {
  const FrameRecord* r = Frame_Record(frame);
  if (!r || !(r->flags & FRAME_MAIN)) {
    *out = RECT{0, 0, 0, 0};
    return;
  }
  RECT band;
  Frame_GetCaptionRect(frame, &band);
  *out = RECT{band.left + 1, band.top + 1, band.left + 33, band.top + 33};
}

void Frame_GetTitlePictureRect(HWND frame, RECT* out) {
  *out = RECT{0, 0, 0, 0};
  const FrameRecord* r = Frame_Record(frame);
  if (!r) return;
  RECT band;
  Frame_GetCaptionRect(frame, &band);
  SIZE size{0, 0};
  // Measured from the active picture even when the inactive one will be drawn, which is then cut
  // to this size.
  if (!ResourceSize(r->active_picture, &size)) return;
  RECT pic;
  if (r->flags & FRAME_MAIN) {
    RECT icon;
    Frame_GetIconRect(frame, &icon);
    pic = RECT{icon.right + 2, band.top + 1, icon.right + 2 + size.cx, band.top + 1 + size.cy};
  } else {
    pic = RECT{band.left + 4, band.top + 3, band.left + 4 + size.cx, band.top + 3 + size.cy};
  }
  // Keeps the picture clear of the system buttons: in a frame 400 wide the band ends at 398 and
  // the picture at 330 at the latest, while the leftmost button starts at 332. When nothing is
  // left, *out stays empty.
  pic.right = std::min<LONG>(pic.right, band.right - 68);
  if (pic.right <= pic.left) return;
  *out = pic;
}

void Frame_PaintCaption(HDC dc, HWND frame, std::uint32_t flags, int active_picture, int inactive_picture,
                        int active) {
  const FrameRecord* r = Frame_Record(frame);
  if (!r) return;
  if (IsIconic(frame)) {
    PaintMinimised(dc, frame, *r, active);
    return;
  }
  RECT band;
  Frame_GetCaptionRect(frame, &band);
  Draw_Bevel(dc, band, kWhite, kDarkGrey, kDarkGrey, 0, 0);
  band = Inset(band, 1);
  RECT picture;
  Frame_GetTitlePictureRect(frame, &picture);
  const int picture_id = active ? active_picture : inactive_picture;

  if (flags & FRAME_MAIN) {
    RECT icon;
    Frame_GetIconRect(frame, &icon);
    SIZE size{0, 20};
    ResourceSize(active_picture, &size);
    // picture.left is 0 when there is no picture; the strip then starts just after the icon.
    const RECT strip{picture.left ? picture.left : icon.right + 2, band.top, band.right - 68,
                     band.top + size.cy};
    // Black around the strip (the icon is drawn over it), the strip's
    // colour around the picture.
    FillAround(dc, band, strip, kBlack);
    FillAround(dc, strip, picture, active ? kActiveBlue : kDarkGrey);
    DrawResource(dc, kProgramIcon, icon.left, icon.top);
    DrawResource(dc, picture_id, picture.left, picture.top, picture.right - picture.left,
                 picture.bottom - picture.top);
    PaintMainDate(dc, band, active);
    return;
  }

  FillAround(dc, band, picture, kBlack);
  char text[256];
  const int length = GetWindowTextA(frame, text, sizeof text);
  if (length > 0) {
    HFONT font = Font_Create(-12, 0);
    HGDIOBJ old_font = SelectObject(dc, font);
    const int old_mode = SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kBlack);
    SetTextColor(dc, active ? kWhite : kGrey);
    RECT box{band.left + 20, band.top + 4, band.right - 68, band.top + 16};
    DrawTextA(dc, text, length, &box, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
    DeleteObject(font);
  }
  DrawResource(dc, picture_id, picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top);
}

int Frame_HitTestBorder(HWND frame, int x, int y) {
  const FrameRecord* r = Frame_Record(frame);
  if (!r) return -1;
  if (IsZoomed(frame) || IsIconic(frame)) return FRAME_HIT_NONE;
  RECT rc;
  GetClientRect(frame, &rc);
  const int w = rc.right, h = rc.bottom;
  const bool plain = (r->flags & FRAME_FLOATING) && (r->flags & FRAME_DOCKED);
  constexpr int kBorder = 4, kCorner = 8;
  if (x < 0 || y < 0 || x >= w || y >= h) return FRAME_HIT_NONE;
  // Inside the 4-pixel border, the first and last 8 pixels along an edge count as its corner,
  // except in a docked floating frame, which has edges alone. With a client of 200 x 100, (2,5) is
  // HTTOPLEFT, (2,50) HTLEFT and (2,95) HTBOTTOMLEFT. Left and right are tested before top and
  // bottom.
  if (x < kBorder) return plain ? HTLEFT : y < kCorner ? HTTOPLEFT : y >= h - kCorner ? HTBOTTOMLEFT : HTLEFT;
  if (x >= w - kBorder) return plain ? HTRIGHT : y < kCorner ? HTTOPRIGHT : y >= h - kCorner ? HTBOTTOMRIGHT : HTRIGHT;
  if (y < kBorder) return plain ? HTTOP : x < kCorner ? HTTOPLEFT : x >= w - kCorner ? HTTOPRIGHT : HTTOP;
  if (y >= h - kBorder) {
    return plain ? HTBOTTOM : x < kCorner ? HTBOTTOMLEFT : x >= w - kCorner ? HTBOTTOMRIGHT : HTBOTTOM;
  }
  return FRAME_HIT_NONE;
}

void Frame_GetClientArea(HWND frame, RECT* out) {
  // In an ordinary frame of 400 x 300 the caption ends at 23, giving (3,24)-(397,297); each scroll
  // bar takes 16 pixels off its side, so both leave (3,24)-(381,281).
  RECT band, rc;
  Frame_GetCaptionRect(frame, &band);
  GetClientRect(frame, &rc);
  *out = RECT{band.left + 1, band.bottom + 1, band.right - 1, rc.bottom - 3};
  const FrameRecord* r = Frame_Record(frame);
  if (r && r->hscroll) out->bottom -= 16;
  if (r && r->vscroll) out->right -= 16;
}

HWND Frame_CreateClient(HWND frame, const char* class_name, int id) {
  RECT area{};
  Frame_GetClientArea(frame, &area);
  return CreateWindowExA(0, class_name, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, area.left, area.top,
                         area.right - area.left, area.bottom - area.top, frame,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DisplayInfo.instance, nullptr);
}

int Frame_RegisterClientClass(const char* class_name, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = proc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = class_name;
  return RegisterClassA(&wc) ? 0 : -1;
}

HWND Frame_OpenScreen(WindowHolder* made, HWND parent, const ScreenFrameSpec& spec) {
  *made = WindowHolder{};
  RECT area{};
  GetClientRect(parent, &area);
  // Centred by the picture's size, not the frame's. A picture larger than the parent gives a
  // negative value, which Frame_Create handles by its own rules, and a saved position overrides
  // both.
  const int x = (area.right - area.left - spec.picture_width) / 2;
  const int y = (area.bottom - area.top - spec.picture_height) / 2;
  if (Frame_Create(made, spec.caption, WS_CHILD | WS_CLIPSIBLINGS, spec.flags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, spec.width, spec.height, parent, spec.frame_id,
                   spec.screen_index) != 0) {
    *made = WindowHolder{};
    return nullptr;
  }
  // No limits at all means a fixed size: the border test is skipped and the maximise button is
  // told to disable. The holder's client field is not set here; the caller gets the client window
  // as the result.
  Frame_SetSizeLimits(made->frame, -1, -1, -1, -1);
  return Frame_CreateClient(made->frame, spec.client_class, spec.client_id);
}

int Frame_SetSizeLimits(HWND frame, int min_width, int min_height, int max_width, int max_height) {
  FrameRecord* r = Frame_Record(frame);
  if (!r) return -1;
  r->min_width = min_width;
  r->min_height = min_height;
  r->max_width = max_width;
  r->max_height = max_height;
  RECT wr;
  GetWindowRect(frame, &wr);
  int w = wr.right - wr.left, h = wr.bottom - wr.top;
  if (min_width != -1) w = std::max(w, min_width);
  if (min_height != -1) h = std::max(h, min_height);
  if (max_width != -1) w = std::min(w, max_width);
  if (max_height != -1) h = std::min(h, max_height);
  SetWindowPos(frame, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Four times -1 counts as fixed too, since the pairs are equal. The restore button survives only
  // when the fixed size is exactly the current one, and while it exists the maximise button is
  // left alone.
  const bool fixed = min_width == max_width && min_height == max_height;
  if (!(fixed && min_width == w && min_height == h)) {
    if (HWND restore = GetDlgItem(frame, CMD_SYS_RESTORE)) DestroyWindow(restore);
  }
  HWND maximise = GetDlgItem(frame, CMD_SYS_MAXIMIZE);
  if (maximise && !GetDlgItem(frame, CMD_SYS_RESTORE)) SendMessageA(maximise, WM_ENABLE, fixed ? FALSE : TRUE, 0);
  return 0;
}

int Frame_GetRecord(HWND frame, FrameRecord* out) {
  const FrameRecord* r = Frame_Record(frame);
  if (!r) return -1;
  if (out) *out = *r;
  return 0;
}

int Frame_SetRecord(HWND frame, const FrameRecord& record) {
  // Replaces the whole record, screen index and limits included, so a caller that wants to change
  // one field starts from a copy out of Frame_GetRecord.
  FrameRecord* r = Frame_Record(frame);
  if (!r) return -1;
  *r = record;
  return 0;
}

LRESULT Frame_Close(HWND window) {
  if (!window) return 0;
  // Sent, not posted, so the window may already be destroyed on return.
  return SendMessageA(window, WM_CLOSE, CMD_RETURN, 0);
}

void Frame_Restore(HWND frame) {
  if (!frame) return;
  if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
}

void Frame_ShowAgain(HWND frame) {
  ShowWindow(frame, SW_SHOW);
  EnableWindow(frame, TRUE);
  Frame_Restore(frame);
}

void Frame_PlaceSystemButtons(HWND frame) {
  const int w = ClientWidth(frame);
  const struct {
    int id, dx;
  } places[] = {{CMD_SYS_CLOSE, 20}, {CMD_SYS_MAXIMIZE, 36}, {CMD_SYS_RESTORE, 36}, {CMD_SYS_MINIMIZE, 52},
                {CMD_SYS_HELP, 68}};
  for (const auto& p : places) {
    if (HWND b = GetDlgItem(frame, p.id)) {
      SetWindowPos(b, nullptr, w - p.dx, kSystemButtonY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void Frame_PlaceMenuButtons(HWND frame) {
  const FrameRecord* r = Frame_Record(frame);
  if (!r || !(r->flags & FRAME_MAIN) || Menu_GetMode() == -1) return;
  RECT rc;
  GetClientRect(frame, &rc);
  // The first row starts at 40, right of the icon that ends at 35; later rows start at 5, 14
  // pixels lower. With 60-pixel buttons and a client 300 wide, x runs 40, 100, 160, 220, and the
  // fifth would end at 340, so it goes to (5,37).
  int x = 40, y = 23;
  for (int i = 0; i < MenuWnd_ButtonCount(); ++i) {
    HWND b = MenuWnd_Button(i);
    if (!b) continue;
    RECT br;
    GetWindowRect(b, &br);
    const int bw = br.right - br.left, bh = br.bottom - br.top;
    // The test x > 5 keeps a button wider than the frame at the start of its row instead of moving
    // it down once more.
    if (x + bw > rc.right - 3 && x > 5) {
      x = 5;
      y += 14;
    }
    SetWindowPos(b, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(b, y + bh > rc.bottom - 2 ? SW_HIDE : SW_SHOWNA);
    x += bw;
  }
}

void Frame_Relayout(HWND frame, int redraw) {
  Frame_PlaceSystemButtons(frame);
  // Menu buttons are placed before the base because the caption height depends on the last of
  // them.
  Frame_PlaceMenuButtons(frame);
  Frame_PlaceShortcutBar(frame);
  Frame_PlaceBase(frame);
  Frame_PlaceScrollBars(frame);
  if (redraw) {
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
  }
}

void Frame_RepaintMainCaption() {
  HWND main = MainFrame.frame;
  if (!main || !IsWindow(main)) return;
  RECT band;
  // Just the upper band is repainted, where the date starts at y 7; UpdateWindow paints it at once
  // instead of leaving it to the message queue.
  Frame_GetDragBand(main, &band);
  InvalidateRect(main, &band, FALSE);
  UpdateWindow(main);
}
