/*
 * Opens, draws, scrolls and closes the three record screens through one window procedure that
 * works on a state stored in the window's user data. WM_CREATE makes the state, and
 * RecordInfo_Create then fills in its kind and toggle before the setup step loads the page and
 * controls. Scrolling and book switching change a field of the state and redraw the whole page
 * into an off-screen surface, which WM_PAINT hands to the page painter. WM_DESTROY frees the state
 * and empties the caller's holder.
 */
#include "screens/info/record_info.h"

#include <cstdio>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "screens/info/info_frame.h"
#include "screens/page_paint.h"

namespace record_info {
namespace {

constexpr std::uint32_t kFrameFlags = 0x420000;  // minimise button, active at once
constexpr int kReturnX = 560;
constexpr int kReturnY = 427;
constexpr int kSwitchX = 492;
constexpr int kSwitchY = 5;

// Indexed by kind, so the order is fixed. The numbers are frame id, content id and screen index:
// kind 1 has frame 541, content 542 and screen index 22. The frame id also serves to find a screen
// that is already open.
const RecordInfoKindSpec kKinds[3] = {
    {"［ 甲子園記録 ］", "ZRN RECORD1 INFO WINDOW", 503, 504, 21},
    {"［ 校内記録 ］", "ZRN RECORD2 INFO WINDOW", 541, 542, 22},
    {"［ ｲﾝﾀｰﾈｯﾄ記録 ］", "ZRN RECORD3 INFO WINDOW", 543, 544, 23},
};

// Loaded in this order into the picture slots of the same index. If RECORD_PICTURES grew without a
// new name here, the last entries would be null and reach the "%s" in the setup loop.
const char* const kPictureNames[RECORD_PICTURES] = {"RECORDT.v12", "RECORDTTL.v12", "KRPT01.v12",
                                                    "KRPT02.v12",  "KRPT03.v12",    "KRPT04.v12"};

HWND Button(HWND client, int id, int x, int y, const char* picture) {
  return IconWnd_Create(x, y, client, id, client, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture, picture);
}

// The pictures not loaded stay empty, and the painters skip empty pictures.
void RecordInfo_DrawPage(RecordInfoState& s) {
  const RecordBook book = Game_State().record_books[static_cast<std::size_t>(RecordInfo_BookOf(s.kind, s.toggle))];
  RecordInfo_PaintPage(s.surface, s.view, s.pictures, book, s.kind, s.toggle, s.scroll);
}

// UpdateWindow forces the paint at once instead of waiting for the queue to empty, so the page
// keeps up while the scroll thumb is dragged.
void Redraw(HWND client, RecordInfoState& s) {
  RecordInfo_DrawPage(s);
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// The Return button comes first, so that a screen whose pictures are
// missing can still be closed; then the page, the pictures, the scroll bar
// and the book switches. -1 when a picture is missing (the rest is not
// made).
int RecordInfo_Setup(HWND client, RecordInfoState& s) {
  Button(client, CMD_RETURN, kReturnX, kReturnY, "btn\\btn_return.v12");
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, area.right - area.left, area.bottom - area.top) != 0) {
    return -1;
  }
  // From here on view.pixels is set. The other functions test it to learn whether there is a page:
  // when the allocation above fails it stays null, and drawing, scrolling and book switching are
  // skipped.
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < RECORD_PICTURES; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "record\\%s", kPictureNames[i]);
    if (Pict_Load(s.pictures[i], name, nullptr) != 0) return -1;
    s.loaded = i + 1;
  }
  // A scroll bar that cannot be made does not fail the setup; the page then stays at position 0.
  if (ScBar_Create(&s.scroll_bar, SCBAR_VERTICAL, 610, 50, 16, 365, client, RECORD_SCROLL_ID, client) == 0 &&
      s.scroll_bar) {
    ScBar_SetRange(s.scroll_bar, 0, RECORD_SCROLL_MAX, 0);
    ScBar_SetPage(s.scroll_bar, RECORD_SCROLL_PAGE, 0);
    ScBar_SetPos(s.scroll_bar, 0, 1);
    ShowWindow(s.scroll_bar, SW_SHOW);
  }
  // Both switches sit at the same place and one is shown at a time. The screen starts with toggle
  // 1, the summer book, so the summer button is hidden and the spring one offered.
  if (s.kind == RECORD_KIND_NATIONAL) {
    if (HWND summer = Button(client, RECORD_CMD_SUMMER, kSwitchX, kSwitchY, "record\\KRS00.v12")) {
      ShowWindow(summer, SW_HIDE);
    }
    Button(client, RECORD_CMD_SPRING, kSwitchX, kSwitchY, "record\\KRS01.v12");
  }
  return 0;
}

void RecordInfo_OnVScroll(HWND client, RecordInfoState& s, WPARAM wparam, LPARAM lparam) {
  HWND source = reinterpret_cast<HWND>(lparam);
  // Windows passes a null lparam for a window's own built-in scroll bar; only messages from a
  // scroll bar control are handled.
  if (!source || !IsWindow(source)) return;
  const int code = LOWORD(wparam);
  // The cast keeps the sign of the 16-bit track position: 0xFFFF becomes -1, not 65535.
  const int track = static_cast<std::int16_t>(HIWORD(wparam));
  int position = s.scroll;
  ScBar_GetPos(source, &position);
  const int next = RecordInfo_ScrollTo(code, track, position);
  // An unchanged position, such as a further step at the end of the range, costs no redraw.
  if (next == position) return;
  ScBar_SetPos(source, next, 1);
  s.scroll = next;
  Redraw(client, s);
}

// The button shown is the one for the other book: toggle 1 displays summer and offers spring. On
// screens without these buttons GetDlgItem gives null and nothing is switched.
void ShowBook(HWND client, RecordInfoState& s, int toggle) {
  s.toggle = toggle;
  if (HWND b = GetDlgItem(client, RECORD_CMD_SPRING)) ShowWindow(b, toggle ? SW_SHOW : SW_HIDE);
  if (HWND b = GetDlgItem(client, RECORD_CMD_SUMMER)) ShowWindow(b, toggle ? SW_HIDE : SW_SHOW);
  Redraw(client, s);
}

void RecordInfo_OnDestroy(HWND client, RecordInfoState* s) {
  WinList_Remove(client);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  for (Picture& p : s->pictures) Pict_Free(p);
  // The holder is emptied only while it still names this window, so a holder since reused for
  // another window keeps its contents. The pointer is null if the window dies before
  // RecordInfo_Create sets it.
  if (s->handles && s->handles->client == client) *s->handles = WindowHolder{};
  // Cleared before the delete, because messages such as WM_NCDESTROY still arrive afterwards and
  // must find null rather than a freed state.
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
}

}  // namespace
}  // namespace record_info

// A kind outside 0..2 falls back to entry 0, so registering kind 7 would register the class of
// kind 0. RecordInfo_Create rejects such kinds itself.
const RecordInfoKindSpec& RecordInfo_Kind(int kind) { return record_info::kKinds[kind >= 0 && kind < 3 ? kind : 0]; }

RecordInfoState* RecordInfo_StateOf(HWND content) {
  return content ? reinterpret_cast<RecordInfoState*>(GetWindowLongPtrA(content, GWLP_USERDATA)) : nullptr;
}

int RecordInfo_Register(int kind) { return InfoScreen_Register(RecordInfo_Kind(kind).class_name, RecordInfo_WndProc); }

int RecordInfo_Create(WindowHolder* holder, HWND parent, int kind) {
  Shell_FlushClicks();
  if (!parent || kind < 0 || kind > 2) return -1;
  const RecordInfoKindSpec& k = RecordInfo_Kind(kind);
  // An open screen is shown and enabled again with its book and scroll position kept. This comes
  // before the holder check, so it works with a null holder too.
  if (HWND open = GetDlgItem(parent, k.frame_id)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    Frame_Restore(open);
    return 0;
  }
  if (!holder) return -1;
  const ScreenFrameSpec spec{Sj(k.caption), record_info::kFrameFlags, 640,          480,         634, 480,
                             k.frame_id,    k.screen_index,           k.class_name, k.content_id};
  WindowHolder made;
  HWND client = Frame_OpenScreen(&made, parent, spec);
  if (!made.frame) return -1;
  // The state was made by WM_CREATE while the frame was being opened. Without it the frame is
  // destroyed again and the holder left empty.
  RecordInfoState* s = RecordInfo_StateOf(client);
  if (!s) {
    DestroyWindow(made.frame);
    *holder = WindowHolder{};
    return -1;
  }
  ShowWindow(made.frame, SW_SHOW);
  made.client = client;
  *holder = made;
  // These fields must be set before the setup call, which reads the kind to decide on the book
  // switches. The holder has to outlive the window, since WM_DESTROY writes to it.
  s->handles = holder;
  s->kind = kind;
  s->scroll = 0;
  s->toggle = kind == RECORD_KIND_NATIONAL ? 1 : 0;
  // A missing picture was reported by the loader; the screen opens with
  // what it has and Return closes it.
  record_info::RecordInfo_Setup(client, *s);
  if (s->view.pixels) record_info::RecordInfo_DrawPage(*s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(made.frame, made.frame, 1);
  return 0;
}

namespace record_info {
namespace {

// The screen's record, made with its client window; -1 when memory runs out.
int RecordInfo_OnCreate(HWND window) {
  // The nothrow form gives null instead of throwing through the window procedure; the -1 then
  // makes Windows abandon the creation of the window.
  auto* state = new (std::nothrow) RecordInfoState;
  if (!state) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

// Return closes the screen; the two book buttons show summer's or spring's
// book. False for a command that is not the screen's.
bool RecordInfo_OnCommand(HWND window, RecordInfoState& s, int id) {
  switch (id) {
    case CMD_RETURN:
      // Closing the frame can destroy this window and delete the state, so nothing after this line
      // may use s.
      Frame_Close(GetParent(window));
      Snd_PlaySe(1);
      return true;
    case RECORD_CMD_SUMMER:
      if (s.view.pixels) ShowBook(window, s, 1);
      return true;
    case RECORD_CMD_SPRING:
      if (s.view.pixels) ShowBook(window, s, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace
}  // namespace record_info

LRESULT CALLBACK RecordInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until WM_CREATE has stored the state and again once WM_DESTROY has cleared it, which is
  // why the cases below test it.
  RecordInfoState* s = RecordInfo_StateOf(window);
  switch (message) {
    case WM_CREATE:
      return record_info::RecordInfo_OnCreate(window);
    case WM_DESTROY:
      if (s) record_info::RecordInfo_OnDestroy(window, s);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, so Windows does not fill it before the page is painted
      // and scrolling does not flicker.
      return 1;
    case WM_PAINT:
      Page_Paint(window, s && s->surface.page_count > 0 && s->view.pixels ? &s->surface : nullptr, INFO_PAGE_WIDTH,
                 INFO_PAGE_HEIGHT);
      return 0;
    case WM_VSCROLL:
      if (s && s->view.pixels) record_info::RecordInfo_OnVScroll(window, *s, wparam, lparam);
      return 0;
    case WM_COMMAND:
      // The low word is the control's id. Ids the screen does not know go on to DefWindowProcA.
      if (s && record_info::RecordInfo_OnCommand(window, *s, LOWORD(wparam))) return 0;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
