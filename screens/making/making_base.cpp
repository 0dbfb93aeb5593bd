/*
 * Supplies what the pages of a new game's making share: the frame around them, window creation,
 * the off-screen surface, drawing helpers and the common messages. Making_CreateFrame comes first
 * and empties the game records; each page then calls MakingPage_Begin, which puts its chain row
 * into the window's head. That row later supplies the notice and the scenes for Next and Back.
 * Pages draw into the head's surface, and MakingPage_Refresh brings it to the screen through
 * WM_PAINT. MakingPage_ReleaseHead undoes the links and the surface at the end.
 */
#include "screens/making/making_base.h"

#include <cstring>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_host.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "screens/page_paint.h"
#include "season/calendar/calendar.h"
#include "season/events/notice_table.h"

namespace making_base {
namespace {

constexpr int kScreenIndex = 255;  // no saved position, no window-list entry
constexpr std::uint32_t kFrameFlags = 0x2620000;

// Shows, enables and raises an open window.
void Reshow(HWND window) {
  ShowWindow(window, SW_SHOW);
  EnableWindow(window, TRUE);
  BringWindowToTop(window);
}

}  // namespace
}  // namespace making_base

int Making_CreateFrame(WindowHolder* handles, HWND parent) {
  Shell_FlushClicks();
  // A frame that is already open is only raised. Returning here matters, since the code below
  // would empty the records and lose the choices made so far.
  if (HWND open = parent ? GetDlgItem(parent, MAKING_FRAME_ID) : nullptr) {
    making_base::Reshow(open);
    Frame_Activate(open, open, 1);
    return 0;
  }
  if (!handles || !parent) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  // The frame is placed as if it were 640 by 480: a parent of 1024 by 768 gives x 192 and y 144.
  const int x = (area.right - area.left - 640) / 2;
  const int y = (area.bottom - area.top - 480) / 2;
  WindowHolder made{};
  if (Frame_Create(&made, Sj("［ メイキング ］"), 0x44000000, making_base::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, MAKING_FRAME_WIDTH, MAKING_FRAME_HEIGHT, parent, MAKING_FRAME_ID,
                   making_base::kScreenIndex) != 0) {
    return -1;
  }
  RECT client{};
  Frame_GetClientArea(made.frame, &client);
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  // The new game starts from empty records of its own; the system record
  // keeps the settings, and the schedule's day marks are built anew.
  GameState& g = Game_State();
  // The records are cleared only once the frame exists, so a failed creation leaves them
  // untouched.
  std::memset(static_cast<void*>(&g.schedule), 0, sizeof g.schedule);
  Cal_BuildDayMarks(g.system);
  std::memset(static_cast<void*>(&g.school), 0, sizeof g.school);
  std::memset(static_cast<void*>(&g.director), 0, sizeof g.director);
  // Here sizeof covers the elements only because the container holds them in place; one that kept
  // them on the heap would need its size worked out differently.
  std::memset(static_cast<void*>(g.managers.data()), 0, sizeof g.managers);
  std::memset(static_cast<void*>(g.team.data()), 0, sizeof g.team);
  ShowWindow(made.frame, SW_SHOW);
  handles->frame = made.frame;
  handles->client = nullptr;
  return 0;
}

int MakingPage_Begin(WindowHolder* handles, HWND frame, const char* class_name, int scene, HWND* out) {
  *out = nullptr;
  Shell_FlushClicks();
  const MakingChainRow* row = Making_ChainRow(scene);
  if (!handles || !frame || !row) return -1;
  // The chain row's control id identifies the page within the frame. A page found by it is raised
  // and reported with 1, which tells the caller to skip its set-up; 0 means a new window and -1 a
  // failure.
  if (HWND open = GetDlgItem(frame, row->controlId)) {
    making_base::Reshow(open);
    *out = open;
    return 1;
  }
  RECT area{};
  Frame_GetClientArea(frame, &area);
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  HWND client = CreateWindowExA(0, class_name, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, area.left, area.top,
                                area.right - area.left, area.bottom - area.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(row->controlId)), DisplayInfo.instance,
                                nullptr);
  if (!client) return -1;
  handles->client = client;
  // CreateWindowExA handles WM_CREATE before it returns, so the state attached there can already
  // be read.
  MakingPageHead* head = MakingPage_HeadOf(client);
  if (!head) return -1;
  head->chain = row;
  // The page keeps this pointer to clear the client entry on closing, so the holder must outlive
  // the window.
  head->handles = handles;
  *out = client;
  return 0;
}

int MakingPage_MakeSurface(HWND client, MakingPageHead& head) {
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(head.surface, 1) != 0 ||
      Dib_CreatePage(head.surface, 0, area.right - area.left, area.bottom - area.top) != 0) {
    return -1;
  }
  // The view is set only when the page was created; until then its pixels stay null, which the
  // screens test before they draw.
  head.view = Dib_GetPageView(head.surface, 0);
  return 0;
}

void MakingPage_ShowNotice(HWND client, MakingPageHead& head) {
  if (!head.chain) return;
  HWND window = nullptr;
  // The notice window is remembered so that MakingPage_ReleaseHead can reach it if the page closes
  // first.
  if (Evt_ShowNotice(client, &window, head.chain->notice) == 0 && window) head.notice = window;
}

void MakingPage_Show(HWND client, MakingPageHead& head) {
  HWND frame = GetParent(client);
  ShowWindow(frame, SW_SHOW);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
  // This setting stops only the notice that appears by itself; the Help command shows it
  // regardless.
  if (System_BalloonsOff(Game_State().system) == 0) MakingPage_ShowNotice(client, head);
}

void MakingPage_DrawStrip(MakingPageHead& head) {
  if (!head.surface.dc) return;
  RECT strip{0, head.view.height - MAKING_STRIP_HEIGHT, head.view.width, head.view.height};
  HBRUSH brush = CreateSolidBrush(PALETTERGB(219, 219, 219));
  FillRect(head.surface.dc, &strip, brush);
  DeleteObject(brush);
}

void MakingPage_Refresh(HWND client) {
  // No erase is asked for, as the surface covers the page, and UpdateWindow paints at once without
  // waiting for the message queue.
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

void MakingPage_DrawInCell(MakingPageHead& head, Picture& picture, int frame, POINT at, int width, int height) {
  // The copy keeps the surface's pixels but narrows the area to the cell, so a picture larger than
  // the cell is cut off at its edges.
  ImageView clip = head.view;
  clip.x = at.x;
  clip.y = at.y;
  clip.width = width;
  clip.height = height;
  Pict_DrawClipped(picture, &head.view, &clip, at.x, at.y, static_cast<std::uint16_t>(frame));
}

// Takes the capture while something is hovered, so that moves outside the window still arrive, and
// releases it once value is negative. True tells the caller that a redraw is due.
bool MakingPage_TrackHover(HWND client, int* hover, int value) {
  if (value == *hover) return false;
  if (value >= 0) {
    SetCapture(client);
  } else {
    ReleaseCapture();
  }
  *hover = value;
  return true;
}

int MakingPage_LoadPictures(MakingPageHead& head, const char* const* names, int count) {
  // Names beyond the available slots are not loaded, and the result is then -1 even if the others
  // succeeded.
  for (int i = 0; i < count && i < MAKING_PICTURE_SLOTS; ++i) {
    if (Pict_Load(head.pictures[i], names[i], nullptr) != 0) return -1;
  }
  return count <= MAKING_PICTURE_SLOTS ? 0 : -1;
}

HWND MakingPage_Button(HWND client, int id, const char* picture, int x, int y, bool disabled) {
  HWND button =
      IconWnd_Create(x, y, client, id, client, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture, picture);
  if (button && disabled) IconWnd_SetEnable(button, 0, 1);
  return button;
}

HWND MakingPage_NextAndBack(HWND client, bool next_disabled) {
  HWND next = MakingPage_Button(client, MAKING_CMD_NEXT, "btn\\btn_next.v12", 566, 427, next_disabled);
  MakingPage_Button(client, MAKING_CMD_BACK, "btn\\btn_back.v12", 498, 427);
  return next;
}

void MakingPage_Next(HWND client, MakingPageHead& head) {
  // The scene is requested while the head is still there; DestroyWindow below runs the page's
  // teardown.
  if (head.chain) Screen_Host().RequestScene(head.chain->next);
  ShowWindow(client, SW_HIDE);
  EnableWindow(client, FALSE);
  Snd_PlaySe(0);
  DestroyWindow(client);
}

void MakingPage_Back(HWND client, MakingPageHead& head) {
  if (head.chain) Screen_Host().RequestScene(head.chain->back);
  DestroyWindow(client);
  Snd_PlaySe(0);
}

bool MakingPage_HandleCommon(HWND client, MakingPageHead* head, UINT message, WPARAM wparam, LPARAM,
                             LRESULT* result) {
  *result = 0;
  switch (message) {
    // Claiming the erase as done keeps Windows from clearing the page before each paint, which
    // would flicker.
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_PAINT:
      Page_PaintView(client, head);
      return true;
    case WM_COMMAND:
      if (!head) return false;
      switch (LOWORD(wparam)) {
        case MAKING_CMD_HELP:
          MakingPage_ShowNotice(client, *head);
          return true;
        case MAKING_CMD_NOTICE_GONE:
          // Forgetting the closed notice keeps MakingPage_ReleaseHead from sending a message to
          // its old handle.
          head->notice = nullptr;
          return true;
        case MAKING_CMD_BACK:
          MakingPage_Back(client, *head);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void MakingPage_ReleaseHead(HWND client, MakingPageHead& head) {
  if (head.notice && IsWindow(head.notice)) SendMessageA(head.notice, WM_COMMAND, MAKING_CMD_NOTICE_GONE, 0);
  head.notice = nullptr;
  // The entry is cleared only if it still names this window, so that another page's handle is not
  // wiped.
  if (head.handles && head.handles->client == client) head.handles->client = nullptr;
  if (head.surface.page_count > 0) Dib_FreePage(head.surface, 0);
  head.view = ImageView{};
}

int MakingPage_RegisterClass(const char* class_name, WNDPROC proc, UINT extra_style) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | extra_style;
  wc.lpfnWndProc = proc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = class_name;
  return RegisterClassA(&wc) ? 0 : -1;
}

void MakingPage_RedrawWall(MakingPageHead& head, int x, int y, int width, int height) {
  // The wall is still drawn from (0, 0) and only clipped to the box, so the restored piece lines
  // up with the rest. Slot 0 must therefore hold the wall.
  ImageView clip = head.view;
  clip.x = x;
  clip.y = y;
  clip.width = width;
  clip.height = height;
  Pict_DrawClipped(head.pictures[0], &head.view, &clip, 0, 0, 0);
}

void MakingPage_FillBox(MakingPageHead& head, int left, int top, int right, int bottom, COLORREF colour) {
  // FillRect leaves out the right and bottom edges, so a box from 298 to 346 fills exactly 48
  // pixels.
  RECT r{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(head.surface.dc, &r, brush);
  DeleteObject(brush);
}
