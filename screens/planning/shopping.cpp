/*
 * Runs the equipment shopping window on top of the shop rules. Shopping_Create opens the frame and
 * client, WM_CREATE hangs a ShopState on the client, and SetUp then loads the pictures and builds
 * the controls. Mouse, scroll and command handlers change the hovered item, the scroll or the cart
 * in that state, and Redraw composes the whole screen again in an off-screen page, which WM_PAINT
 * shows. The set_up flag holds back drawing and the mouse and scroll handlers until SetUp has
 * finished. Shopping_OnDestroy releases the resources and drops the state last.
 */
#include "screens/planning/shopping.h"

#include <algorithm>
#include <new>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/info_refresh.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/planning/planning_screen.h"
#include "screens/school/gakkou.h"
#include "season/events/notice_table.h"

namespace shopping {
namespace {

// These values index both kPictureNames and ShopState's pictures, so the order here and in the
// name table must stay the same.
enum Pict { kWall, kListButton, kInCart, kNamePlate, kItemPicture, kBought, kChip };
constexpr const char* kPictureNames[SHOPPING_PICTURES] = {
    "shopping\\SHP_WALL.v12", "shopping\\SHPLISTBTN.v12", "shopping\\SHPBUY.v12", "shopping\\SHPNAMEP.v12",
    "shopping\\SHPVP.v12",    "shopping\\SHPZUMI.v12",    "shopping\\SHPCCHIP.v12"};

constexpr int kFrameWidth = 634;
constexpr int kFrameHeight = 481;
constexpr std::uint32_t kFrameFlags = 0x2620000;
constexpr int kScreenIndex = 4;
constexpr int kExplanationByte = 33143;
constexpr int kExplanationNotice = 10;
constexpr int kButton = 64;
constexpr int kDigitWidth = 8;
constexpr RECT kDescription{437, 100, 621, 220};

GameState& G() { return Game_State(); }
HWND FrameOf(HWND client) { return GetParent(client); }

void Show(HWND client, int id, bool on) {
  // An id without a child window is passed over, so a button that could not be created does no
  // harm here.
  if (HWND b = GetDlgItem(client, id)) ShowWindow(b, on ? SW_SHOW : SW_HIDE);
}

// --- Drawing ---------------------------------------------------------------------------

void Pict(ShopState& s, int picture, int x, int y, int frame) {
  // A negative frame means nothing to draw; the cast below would turn -1 into 65535.
  if (frame < 0) return;
  Pict_DrawClipped(s.pictures[picture], &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// A number in the shared digit picture, four 8-px cells from x.
void Number(ShopState& s, int value, int x, int y) {
  const Picture* digits = TextPicts.glyphs_black;
  // Without the shared digit picture numbers are left out and the rest of the screen is still
  // drawn.
  if (!digits) return;
  int cells[SHOP_PRICE_DIGITS];
  Shop_Digits(value, cells);
  for (int i = 0; i < SHOP_PRICE_DIGITS; ++i) {
    if (cells[i] >= 0) {
      Pict_DrawClipped(*digits, &s.view, &s.view, x + kDigitWidth * i, y, static_cast<std::uint16_t>(cells[i]));
    }
  }
}

void Description(ShopState& s, int item) {
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-14, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = GetTextColor(dc);
  const UINT format = DT_WORDBREAK | DT_LEFT | DT_NOPREFIX;
  const char* text = Equipment_Description(item);
  // The text is drawn twice, first in grey one pixel to the right and then in black, which gives
  // it a shadow. Both rectangles have the same width, so the lines break at the same words.
  RECT shadow{kDescription.left + 1, kDescription.top, kDescription.right + 1, kDescription.bottom};
  SetTextColor(dc, PALETTERGB(128, 128, 128));
  DrawTextA(dc, text, -1, &shadow, format);
  RECT front = kDescription;
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  DrawTextA(dc, text, -1, &front, format);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The font has to be out of the device context before it is deleted, and the context is left as
  // it was found.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void DrawGrid(ShopState& s) {
  const SchoolRecord& school = G().school;
  for (int position = 0; position < SHOP_GRID; ++position) {
    const int item = Shop_ItemAt(position, s.scroll);
    if (item < 0) continue;
    const int x = SHOPPING_GRID_X[position % SHOP_COLUMNS], y = SHOPPING_GRID_Y[position / SHOP_COLUMNS];
    // Each item has three frames in a row, one per look: item 5 when affordable is frame 3 * 5 + 2
    // = 17.
    Pict(s, kListButton, x, y, 3 * item + Shop_LookOf(school, s.cart, item, s.hovered));
    if (Shop_Owned(school, item)) Pict(s, kBought, x, y, 0);
  }
}

void DrawHovered(ShopState& s) {
  const int item = s.hovered;
  // With no hovered item the panel stays bare, since Redraw has just painted the wall over it.
  if (item < 0) return;
  Pict(s, kItemPicture, 320, 46, item);
  Pict(s, kNamePlate, 428, 47, item);
  Pict(s, kChip, 567, 47, EquipmentTable[item].chip);
  Number(s, EquipmentTable[item].price, 490, 68);
  Description(s, item);
}

void DrawCart(HWND client, ShopState& s) {
  for (int i = 0; i < SHOP_CART_SIZE; ++i) {
    const int item = s.cart.items[i];
    // The remove buttons are child windows, not part of the page, so they are shown or hidden here
    // to match the filled entries.
    Show(client, SHOPPING_CMD_REMOVE_0 + i, item >= 0);
    if (item < 0) continue;
    const int position = Shop_PositionOf(item, s.scroll);
    // An item whose row is scrolled out of view gets no mark in the grid but is still listed in
    // the cart.
    if (position >= 0) {
      Pict(s, kInCart, SHOPPING_GRID_X[position % SHOP_COLUMNS], SHOPPING_GRID_Y[position / SHOP_COLUMNS], 0);
    }
    Pict(s, kNamePlate, 330, 223 + 20 * i, item);
    Number(s, EquipmentTable[item].price, 488, 224 + 20 * i);
  }
  Number(s, s.cart.total, 488, 332);
  // What would be left after buying. Shop_Digits limits it to four digits, so 12000 shows as 9999.
  Number(s, static_cast<int>(G().school.budget) - s.cart.total, 488, 356);
}

void Redraw(HWND client, ShopState& s) {
  // Does nothing before SetUp has finished, when pictures may still be missing.
  if (!s.view.pixels || !s.set_up) return;
  // The wall comes first because it covers the previous image; the cart follows the grid because
  // its marks lie on top of the item buttons.
  Pict(s, kWall, 0, 0, 0);
  DrawGrid(s);
  DrawHovered(s);
  DrawCart(client, s);
  InvalidateRect(client, nullptr, FALSE);
  // Paints at once instead of waiting for the message queue to run empty.
  UpdateWindow(client);
}

// --- Input -----------------------------------------------------------------------------

int ItemUnder(const ShopState& s, POINT pt) {
  // The buttons stay in place while the items scroll, so the hit gives a position that still needs
  // the scroll added.
  const int position = ButtonSet_HitTest(&s.items, pt, nullptr);
  return position < 0 ? -1 : Shop_ItemAt(position, s.scroll);
}

void Shopping_OnMouseMove(HWND client, ShopState& s, POINT pt) {
  const int item = ItemUnder(s, pt);
  int hovered = s.hovered;
  // Leaving the grid clears the hovered item. Over an owned item or one not for sale the previous
  // one stays, so its description remains on show.
  if (item < 0) {
    hovered = -1;
  } else if (item != s.hovered && Shop_CanHover(G().school, item)) {
    hovered = item;
  }
  // Mouse moves come in quick succession, so the full redraw is made only when the hovered item
  // changes.
  if (hovered == s.hovered) return;
  s.hovered = hovered;
  Redraw(client, s);
}

void Shopping_OnLButtonDown(HWND client, ShopState& s, POINT pt) {
  const int item = ItemUnder(s, pt);
  if (item < 0) return;
  Shop_Click(s.cart, G().school, item);
  Redraw(client, s);
}

void Shopping_OnScroll(HWND client, ShopState& s, WPARAM wparam) {
  const int request = LOWORD(wparam);
  // Other requests stop here, which spares a redraw that would change nothing.
  if (request != SCBAR_LINE_UP && request != SCBAR_LINE_DOWN && request != SCBAR_PAGE_UP &&
      request != SCBAR_PAGE_DOWN && request != SCBAR_THUMB) {
    return;
  }
  // The thumb position is read as signed: -1 clamps to row 0, while an unsigned 65535 would clamp
  // to row 2.
  s.scroll = Shop_ScrollAfter(s.scroll, request, static_cast<short>(HIWORD(wparam)));
  // Puts the thumb on the clamped row, which can differ from the one requested.
  if (s.scroll_bar) ScBar_SetPos(s.scroll_bar, s.scroll, 1);
  Redraw(client, s);
  Shell_FlushClicks();
}

void Shopping_OnCommand(HWND client, ShopState& s, int id) {
  GameState& g = G();
  switch (id) {
    case SHOPPING_CMD_BUY:
      // With an empty cart this changes no record, as the total is 0 and each entry is skipped.
      Shop_Buy(s.cart, g.school, g.director, g.system.date);
      Redraw(client, s);
      Snd_PlaySe(0);
      return;
    case SHOPPING_CMD_EMPTY:
      Shop_Empty(s.cart);
      Redraw(client, s);
      Snd_PlaySe(1);
      return;
    case SHOPPING_CMD_RETURN:
      Snd_PlaySe(1);
      // Nothing after this call may use s, because destroying the window drops the state in
      // Shopping_OnDestroy.
      Frame_Close(FrameOf(client));
      // The school map's background follows the own ground (item 19).
      Gakkou_LoadBackground(1);
      return;
    case SHOPPING_CMD_HELP: {
      HWND notice = nullptr;
      // The client owns the explanation, so that its closing (120) comes
      // back here and the handle is not kept past it.
      if (Evt_ShowNotice(client, &notice, kExplanationNotice) == 0 && notice) s.notice = notice;
      return;
    }
    case SHOPPING_CMD_NOTICE_GONE:
      // Keeps Shopping_OnDestroy from sending a message to an explanation that has already closed.
      s.notice = nullptr;
      return;
    default:
      // The five remove buttons have consecutive ids, so the distance from the first one is the
      // cart entry.
      if (id >= SHOPPING_CMD_REMOVE_0 && id < SHOPPING_CMD_REMOVE_0 + SHOP_CART_SIZE) {
        Shop_Remove(s.cart, id - SHOPPING_CMD_REMOVE_0);
        Redraw(client, s);
        Snd_PlaySe(1);
      }
      return;
  }
}

// --- Creation and destruction ---------------------------------------------------------

int SetUp(HWND client, ShopState& s) {
  // Any return of -1 below leaves set_up false and part of the resources made. Shopping_Create
  // then destroys the frame, and the destroy handler releases what exists.
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, area.right - area.left, area.bottom - area.top) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < SHOPPING_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (ButtonSet_Create(&s.items, SHOP_GRID, client) != 0) return -1;
  // One button per visible cell, not per item, so scrolling needs no change to the set.
  for (int position = 0; position < SHOP_GRID; ++position) {
    ButtonSet_Add(&s.items, SHOPPING_GRID_X[position % SHOP_COLUMNS], SHOPPING_GRID_Y[position / SHOP_COLUMNS],
                  kButton, kButton, static_cast<std::uint16_t>(position), 0, 0, 0);
  }
  ButtonSet_Select(&s.items, -1, nullptr);
  s.font = Font_Create(-12, 0);
  struct Row {
    int id;
    const char* picture;
    int x, y;
  };
  const Row rows[] = {{SHOPPING_CMD_BUY, "shopping\\SHPBTN01.v12", 441, 387},
                      {SHOPPING_CMD_EMPTY, "shopping\\SHPBTN02.v12", 531, 387},
                      {SHOPPING_CMD_RETURN, "btn\\btn_return.v12", 556, 427}};
  for (const Row& b : rows) {
    IconWnd_Create(b.x, b.y, client, b.id, client, 1, 0, 0, ICONWND_KIND_V12, b.picture, b.picture, b.picture,
                   b.picture);
  }
  const char* remove = "shopping\\SHPBTN03.v12";
  for (int i = 0; i < SHOP_CART_SIZE; ++i) {
    // The spacing of 20 pixels matches the cart rows in DrawCart and has to change together with
    // it.
    HWND b = IconWnd_Create(568, 222 + 20 * i, client, SHOPPING_CMD_REMOVE_0 + i, client, 1, 0, 0, ICONWND_KIND_V12,
                            remove, remove, remove, remove);
    // The cart starts empty; DrawCart shows the button once its entry is filled.
    if (b) ShowWindow(b, SW_HIDE);
  }
  // A missing scroll bar does not fail the screen, which is why Shopping_OnScroll tests the handle
  // before using it.
  if (ScBar_Create(&s.scroll_bar, SCBAR_VERTICAL, 285, 28, 16, 413, client, SHOPPING_SCROLL_BAR_ID, client) == 0 &&
      s.scroll_bar) {
    // The range counts first visible rows. Row 2 plus the six shown reaches eight rows, or 32
    // items.
    ScBar_SetRange(s.scroll_bar, 0, SHOP_MAX_SCROLL, 0);
    ScBar_SetPage(s.scroll_bar, SHOP_ROWS, 0);
    ScBar_SetPos(s.scroll_bar, 0, 1);
  }
  // Set last, as it lets Redraw and the input handlers use everything made above.
  s.set_up = true;
  return 0;
}

int Fail(HWND frame) {
  // Destroying the frame takes its client along, and the client's WM_DESTROY does the cleanup.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  return -1;
}

void Shopping_OnDestroy(HWND client) {
  ShopState* s = Shopping_StateOf(client);
  // No state exists when its allocation failed in WM_CREATE, and then there is nothing to release.
  if (!s) return;
  // What was bought shows at once on the open information screens.
  Info_RefreshAll();
  HWND frame = FrameOf(client);
  WinList_Remove(frame);
  // SetUp may have failed before the page was allocated, so the count is tested first.
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  ButtonSet_Destroy(&s->items);
  for (Picture& p : s->pictures) Pict_Free(p);
  if (s->font) DeleteObject(s->font);
  // Sent while the state still exists, since closing the explanation can send a command back to
  // this client.
  if (s->notice && IsWindow(s->notice)) SendMessageA(s->notice, WM_COMMAND, SHOPPING_CMD_NOTICE_GONE, 0);
  // Comes after all uses of s, whose members were released above.
  PlanningScreen_DropState(client, frame, s);
  // Undoes the Menu_EnableCommands(1) made at the end of Shopping_Create.
  Menu_EnableCommands(0);
  Menu_RefreshCommands(0, 1);
}

}  // namespace
}  // namespace shopping

ShopState* Shopping_StateOf(HWND client) {
  // Null until WM_CREATE has stored the pointer; Windows sends some messages before that, so
  // callers must allow for it.
  return client ? reinterpret_cast<ShopState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

int Shopping_Register() {
  // Has to run before Shopping_Create, which opens a client of this class.
  return Frame_RegisterClientClass(SHOPPING_CLASS, Shopping_WndProc);
}

int Shopping_Create(WindowHolder* holder, HWND parent) {
  const ScreenFrameSpec spec{"［ 機材購入 ］"_sj,
                             shopping::kFrameFlags,
                             640,
                             480,
                             shopping::kFrameWidth,
                             shopping::kFrameHeight,
                             SHOPPING_FRAME_ID,
                             shopping::kScreenIndex,
                             SHOPPING_CLASS,
                             SHOPPING_CLIENT_ID};
  int result = -1;
  HWND client = PlanningScreen_Open(holder, parent, spec, true, &result);
  // No client to set up: the caller gets the result that PlanningScreen_Open filled in.
  if (!client) return result;
  HWND frame = holder->frame;
  ShopState* s = Shopping_StateOf(client);
  s->holder = holder;
  if (shopping::SetUp(client, *s) != 0) return shopping::Fail(frame);
  // Composes the first image before the window is raised.
  shopping::Redraw(client, *s);
  PlanningScreen_Raise(frame, client);
  PlanningScreen_ExplainOnce(client, shopping::kExplanationByte, shopping::kExplanationNotice, &s->notice);
  Menu_EnableCommands(1);
  return 0;
}

LRESULT CALLBACK Shopping_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ShopState* s = Shopping_StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) ShopState;
      // Returning -1 from WM_CREATE makes Windows give up creating the window.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      shopping::Shopping_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids a flash before the page is painted.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_VSCROLL:
      if (s && s->set_up) shopping::Shopping_OnScroll(window, *s, wparam);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->set_up) shopping::Shopping_OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->set_up) shopping::Shopping_OnLButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      // Commands need only the state, not set_up; without a state they go to the default handler.
      if (s) {
        shopping::Shopping_OnCommand(window, *s, LOWORD(wparam));
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
