/*
 * Builds the row of picture buttons and the pop-ups behind it for a given mode, and manages the
 * data block behind each pop-up item. Menu_Build drops the old bar, creates the buttons, adds
 * empty pop-ups and then fills them by index from the item tables. Items pass through
 * MenuWnd_SetItem, which allocates the block, hands its pointer to the Win32 menu and recomputes
 * the pop-up's widths. The pop-up array and the mode live in the menu window's record, so that
 * window must exist first.
 */
#include "app/shell/menu_bar.h"

#include <algorithm>
#include <cstring>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_table.h"
#include "app/shell/shortcut_bar.h"
#include "data/game_state.h"
#include "media/display.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

int MenuMode = -1;
// Zero can stand for none because Menu_AddCommonPopups puts the Window pop-up at base + 4, never
// at index 0.
int WindowListPopup = 0;

namespace {

struct ButtonDef {
  int id;
  const char* picture;
};

// The position in the table is also the pop-up index, so moving a row ties the button to another
// menu. Here 142 sits at 1 and gets kPlanItems, 143 at 2 gets kDirectorItems, and 141 at 3 is
// where Menu_AddCommonPopups starts with base 0. The pop-up of 140 stays empty.
constexpr ButtonDef kSeasonButtons[] = {
    {140, "menu\\menu_nittei.v12"},  {142, "menu\\menu_teamkeikaku.v12"}, {143, "menu\\menu_kantoku.v12"},
    {141, "menu\\menu_jouhou.v12"},  {144, "menu\\menu_window.v12"},      {146, "menu\\menu_system.v12"},
    {145, "menu\\menu_help.v12"},
};
// In both match tables the first three positions have item tables of their own, position 3 has an
// empty pop-up, and 141 at 4 matches base 1 + 3 in Menu_AddCommonPopups.
constexpr ButtonDef kBattingButtons[] = {
    {147, "menu\\menu_dageki.v12"}, {148, "menu\\menu_sourui.v12"}, {149, "menu\\menu_koutai.v12"},
    {152, "menu\\menu_denrei.v12"}, {141, "menu\\menu_jouhou.v12"}, {144, "menu\\menu_window.v12"},
    {146, "menu\\menu_system.v12"}, {145, "menu\\menu_help.v12"},
};
constexpr ButtonDef kFieldingButtons[] = {
    {150, "menu\\menu_toukyuu.v12"}, {151, "menu\\menu_syubi.v12"},  {149, "menu\\menu_koutai.v12"},
    {152, "menu\\menu_denrei.v12"},  {141, "menu\\menu_jouhou.v12"}, {144, "menu\\menu_window.v12"},
    {146, "menu\\menu_system.v12"},  {145, "menu\\menu_help.v12"},
};

// An unknown mode, -1 included, gives null with a count of 0, so loops do nothing and the range
// checks in the accessors keep the null pointer from being read.
const ButtonDef* ButtonsOf(int mode, int* count) {
  switch (mode) {
    case 0:
      *count = static_cast<int>(std::size(kSeasonButtons));
      return kSeasonButtons;
    case 1:
      *count = static_cast<int>(std::size(kBattingButtons));
      return kBattingButtons;
    case 2:
      *count = static_cast<int>(std::size(kFieldingButtons));
      return kFieldingButtons;
    default:
      *count = 0;
      return nullptr;
  }
}

// One item of a builder table: flags 0 takes MENU_ON; pictures 0 take the
// pictures of the item before.
struct ItemDef {
  int command;
  const char* label;  // UTF-8
  std::uint32_t flags;
  int picture;
  int picture_hot;
};

// MENU_ITEM_HEADER with MENU_ITEM_DISABLED: a caption that cannot be chosen. It lacks the picture
// bit, so the pictures AddItems carries into it are not drawn.
constexpr std::uint32_t kHeader = 0x20004;
constexpr std::uint32_t kSeparator = MENU_ITEM_SEPARATOR;

constexpr ItemDef kPlanItems[] = {
    {1000, " ｽｹｼﾞｭｰﾙ決定", MENU_ON, 222, 223}, {1010, " 練習メニュー", MENU_ON, 224, 225},
    {1020, " 背番号設定", MENU_ON, 228, 229},   {1030, " コンバート", MENU_ON, 230, 231},
    {1040, " 機材購入", MENU_ON, 274, 275},
};
constexpr ItemDef kDirectorItems[] = {
    {1110, " 個人ミーティング", MENU_ON, 232, 233}, {1140, " 人材発掘", MENU_ON, 266, 267},
    {1190, " 校内散策", MENU_ON, 272, 273},         {1120, " 投打転向", MENU_ON, 278, 279},
    {1100, " キャプテン指名", MENU_ON, 226, 227},   {1130, " 教訓設定", MENU_ON, 236, 237},
    {1150, " 他校調査", MENU_ON, 234, 235},         {1170, " 病院", MENU_ON, 270, 271},
    {1160, " ＯＢ", MENU_OFF, 276, 277},            {1180, " 家庭訪問", MENU_OFF, 268, 269},
};
constexpr ItemDef kBattingItems[] = {
    {1600, " 任せた", MENU_CHK, 288, 289},     {1610, " 一球待て", MENU_ON, 290, 291},
    {1620, " バント", MENU_ON, 292, 293},      {1630, " エンドラン", MENU_ON, 294, 295},
    {1640, " バスター", MENU_ON, 296, 297},    {1650, " スクイズ", MENU_ON, 298, 299},
    {1660, " ミート狙い", MENU_ON, 302, 303},  {1670, " 一発狙い", MENU_ON, 304, 305},
    {1680, " 右狙い", MENU_ON, 300, 301},      {1690, " 直球狙え", MENU_ON, 306, 307},
    {1700, " 変化球狙え", MENU_ON, 308, 309},
};
// Three blocks of the same shape, each with its own command ids and its own checked item.
// MenuWnd_CheckItem with radio would clear the marks of all three, since it works on the whole
// pop-up.
constexpr ItemDef kRunnerItems[] = {
    {1810, " 一塁", kHeader, 0, 0},           {1800, "", kSeparator, 0, 0},
    {1820, " 任せた", MENU_CHK, 310, 311},    {1830, " 盗塁ＧＯ！", MENU_ON, 312, 313},
    {1840, " 盗塁するな", MENU_ON, 314, 315}, {1800, "", kSeparator, 0, 0},
    {1850, " 二塁", kHeader, 0, 0},           {1800, "", kSeparator, 0, 0},
    {1860, " 任せた", MENU_CHK, 310, 311},    {1870, " 盗塁ＧＯ！", MENU_ON, 312, 313},
    {1880, " 盗塁するな", MENU_ON, 314, 315}, {1800, "", kSeparator, 0, 0},
    {1890, " 三塁", kHeader, 0, 0},           {1800, "", kSeparator, 0, 0},
    {1900, " 任せた", MENU_CHK, 310, 311},    {1910, " 盗塁ＧＯ！", MENU_ON, 312, 313},
    {1920, " 盗塁するな", MENU_ON, 314, 315},
};
constexpr ItemDef kBatSubstItems[] = {
    {2000, " 代 打", MENU_ON, 316, 317},
    {2010, " 代 走", MENU_ON, 318, 319},
};
constexpr ItemDef kPitchingItems[] = {
    {2100, " 任せた", MENU_CHK, 324, 325},    {2110, " ウエスト", MENU_ON, 326, 327},
    {2120, " 敬遠", MENU_ON, 328, 329},       {2130, " 盗塁警戒", MENU_ON, 332, 333},
    {2140, " 長打警戒", MENU_ON, 330, 331},   {2150, " 直球多投", MENU_ON, 334, 335},
    {2160, " 変化球多投", MENU_ON, 336, 337},
};
constexpr ItemDef kFieldingItems[] = {
    {2210, " 全体", kHeader, 0, 0},               {2200, "", kSeparator, 0, 0},
    {2220, " 定位置シフト", MENU_CHK, 338, 339},  {2230, " 右寄りシフト", MENU_ON, 340, 341},
    {2240, " 左寄りシフト", MENU_ON, 342, 343},   {2200, "", kSeparator, 0, 0},
    {2250, " 内野", kHeader, 0, 0},               {2200, "", kSeparator, 0, 0},
    {2260, " バントシフト", MENU_ON, 344, 345},   {2270, " 内野前進シフト", MENU_ON, 346, 347},
    {2280, " 内野後退シフト", MENU_ON, 348, 349}, {2200, "", kSeparator, 0, 0},
    {2290, " 外野", kHeader, 0, 0},               {2200, "", kSeparator, 0, 0},
    {2300, " 外野前進シフト", MENU_ON, 350, 351}, {2310, " 外野後退シフト", MENU_ON, 352, 353},
};
constexpr ItemDef kFieldSubstItems[] = {
    {2400, " 投手交代", MENU_ON, 354, 355},
    {2410, " 守備交代", MENU_ON, 356, 357},
};

template <std::size_t N>
void AddItems(HWND mw, int popup, const ItemDef (&items)[N]) {
  int picture = 0, picture_hot = 0;
  for (const ItemDef& it : items) {
    MenuItemData d;
    d.flags = it.flags;
    if (it.picture != 0) {
      picture = it.picture;
      picture_hot = it.picture_hot;
    }
    d.picture = picture;
    d.picture_hot = picture_hot;
    MenuWnd_SetItem(mw, popup, MENU_APPEND, it.command, it.label[0] ? Sj(it.label) : nullptr, d);
  }
}

void AddItem(HWND mw, int popup, int command, const char* label_cp932, std::uint32_t flags, int picture,
             int picture_hot) {
  MenuItemData d;
  d.flags = flags;
  d.picture = picture;
  d.picture_hot = picture_hot;
  MenuWnd_SetItem(mw, popup, MENU_APPEND, command, label_cp932, d);
}

bool HasScreenRow(int command) {
  const ScreenTableEntry* rows = ScreenTable();
  for (int i = 0; i < SCREEN_TABLE_ROWS; ++i) {
    if (rows[i].command == command) return true;
  }
  return false;
}

// Copies a CP932 label into the 64-byte field, never splitting a character.
void CopyLabel(char (&field)[MENU_LABEL_SIZE], const char* label) {
  std::memset(field, 0, sizeof field);
  if (!label) return;
  std::size_t i = 0;
  while (label[i]) {
    const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(label[i])) && label[i + 1] ? 2 : 1;
    // At most 63 bytes are kept, leaving a zero from the memset as terminator. With i at 62 a
    // two-byte character would reach 64 and is dropped whole, while a one-byte character still
    // fits.
    if (i + step >= sizeof field) break;
    i += step;
  }
  std::memcpy(field, label, i);
}

// The pointer is the one MenuWnd_SetItem stored as owner-draw data. It still belongs to the item
// and is valid only until that item is deleted or replaced.
MenuItemData* ItemDataAt(HMENU menu, int position) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return nullptr;
  return reinterpret_cast<MenuItemData*>(info.dwItemData);
}

int g_item_data_count = 0;

MenuItemData* NewItemData(const MenuItemData& from) {
  auto* d = new MenuItemData(from);
  ++g_item_data_count;
  return d;
}

void FreeItemData(MenuItemData* d) {
  if (!d) return;
  delete d;
  --g_item_data_count;
}

HMENU PopupOf(HWND mw, int index) {
  HMENU menu = nullptr;
  if (MenuWnd_GetPopup(mw, index, &menu) != 0) return nullptr;
  return menu;
}

// The width every item of a pop-up takes, and the pop-up bits. The pop-up
// is as wide as its widest label: half-width kana are narrow, so the label
// with the most characters is not always the one that needs the room.
void UpdatePopupMetrics(HMENU menu) {
  // Measures in a first pass and writes in a second, because the shared width and bits are not
  // known until the last item has been seen. The bits go to every item, separators too, since a
  // draw message hands OnDrawItem the block of just one item.
  const int n = GetMenuItemCount(menu);
  bool checked = false, picture = false, flag1 = false;
  int widest = 0;
  HDC dc = GetDC(nullptr);
  HFONT font = dc ? Font_Create(-12, 0) : nullptr;
  HGDIOBJ old = dc ? SelectObject(dc, font) : nullptr;
  for (int i = 0; i < n; ++i) {
    const MenuItemData* d = ItemDataAt(menu, i);
    if (!d || (d->flags & MENU_ITEM_SEPARATOR)) continue;
    checked = checked || (d->flags & MENU_ITEM_CHECKED);
    picture = picture || (d->flags & MENU_ITEM_PICTURE);
    flag1 = flag1 || (d->flags & MENU_ITEM_FLAG1);
    SIZE extent{0, 0};
    if (dc) GetTextExtentPoint32A(dc, d->label, static_cast<int>(strnlen(d->label, sizeof d->label)), &extent);
    widest = std::max<int>(widest, extent.cx);
  }
  if (dc) {
    // The font has to leave the DC before it is deleted, and the screen DC has to be given back.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
  }
  // A margin of 8 and a 16-pixel column each for check mark and picture, in step with the offsets
  // in OnDrawItem. A widest label of 100 with both columns gives 100 + 8 + 16 + 16 = 140.
  int width = widest + 8 + (checked ? 16 : 0) + (picture ? 16 : 0);
  // Windows adds the check-mark width to what an owner-drawn item reports, so it is taken off
  // beforehand: with a metric of 15, 140 is stored as 125. A very narrow pop-up can go below zero
  // here; OnMeasureItem raises that to 0.
  if (!flag1) width -= GetSystemMetrics(SM_CXMENUCHECK);
  const std::uint32_t bits = (checked ? MENU_POPUP_CHECKED : 0) | (picture ? MENU_POPUP_PICTURE : 0) |
                             (flag1 ? MENU_POPUP_FLAG1 : 0);
  for (int i = 0; i < n; ++i) {
    MenuItemData* d = ItemDataAt(menu, i);
    if (!d) continue;
    d->width = width;
    // The old pop-up bits are cleared first, so a bit disappears once no item calls for it any
    // more.
    d->flags = (d->flags & ~MENU_POPUP_BITS) | bits;
  }
}

}  // namespace

int Menu_ButtonCountOfMode(int mode) {
  int n = 0;
  ButtonsOf(mode, &n);
  return n;
}

int Menu_ButtonIdOfMode(int mode, int position) {
  int n = 0;
  const ButtonDef* b = ButtonsOf(mode, &n);
  return position >= 0 && position < n ? b[position].id : 0;
}

const char* Menu_ButtonPictureOfMode(int mode, int position) {
  int n = 0;
  const ButtonDef* b = ButtonsOf(mode, &n);
  return position >= 0 && position < n ? b[position].picture : nullptr;
}

int Menu_ButtonPosition(int mode, int id) {
  int n = 0;
  const ButtonDef* b = ButtonsOf(mode, &n);
  for (int i = 0; i < n; ++i) {
    if (b[i].id == id) return i;
  }
  return -1;
}

int Menu_GetMode() { return MenuMode; }

int Menu_KeySetOfMode(int flag) {
  if (flag != 0) return -1;
  switch (MenuMode) {
    case 0:
      return 0;
    case 1:
    case 2:
      return System_PlayMode(Game_State().system) == PLAY_MODE_TOURNAMENT ? 0 : 4;
    default:
      return -1;
  }
}

// ---- The item model

int MenuWnd_AddPopup(HWND mw, HWND owner) {
  MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r) return -1;
  // The private heap holds only the pop-up array. It is made on the first add, and again after
  // MenuWnd_RemovePopup has destroyed it along with the last pop-up.
  if (!r->heap) {
    r->heap = HeapCreate(0, 1024, 0);
    if (!r->heap) {
      Shell_ShowSystemError();
      return -1;
    }
  }
  // The array may move when it grows, so no pointer into popups may be kept across this call.
  const std::size_t bytes = sizeof(MenuPopupEntry) * static_cast<std::size_t>(r->popup_count + 1);
  void* grown = r->popups ? HeapReAlloc(r->heap, HEAP_ZERO_MEMORY, r->popups, bytes)
                          : HeapAlloc(r->heap, HEAP_ZERO_MEMORY, bytes);
  if (!grown) {
    Shell_ShowSystemError();
    return -1;
  }
  r->popups = static_cast<MenuPopupEntry*>(grown);
  HMENU menu = CreatePopupMenu();
  // The count has not changed yet, so the next add simply reuses the extra slot.
  if (!menu) return -1;
  r->popups[r->popup_count] = MenuPopupEntry{menu, owner};
  ++r->popup_count;
  return 0;
}

// Later pop-ups move down by one index, so callers that clear the whole bar go from the last index
// to the first.
int MenuWnd_RemovePopup(HWND mw, int index) {
  MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r || index < 0 || index >= r->popup_count) return -1;
  HMENU menu = r->popups[index].menu;
  const int n = GetMenuItemCount(menu);
  // The blocks go first: DestroyMenu does not free what the item data points to, and afterwards
  // the pointers can no longer be read out.
  for (int i = 0; i < n; ++i) FreeItemData(ItemDataAt(menu, i));
  DestroyMenu(menu);
  for (int i = index; i + 1 < r->popup_count; ++i) r->popups[i] = r->popups[i + 1];
  --r->popup_count;
  if (r->popup_count == 0) {
    // Destroying the heap frees the array with it. Both pointers are cleared so that
    // MenuWnd_AddPopup starts afresh instead of growing a dead block.
    HeapDestroy(r->heap);
    r->heap = nullptr;
    r->popups = nullptr;
  }
  return 0;
}

int MenuWnd_SetMode(HWND mw, int mode) {
  MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r) return -1;
  r->mode = mode;
  return 0;
}

int MenuWnd_GetMode(HWND mw, int* mode) {
  const MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r || !mode) return -1;
  *mode = r->mode;
  return 0;
}

int MenuWnd_GetPopupCount(HWND mw, int* count) {
  const MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r || !count) return -1;
  *count = r->popup_count;
  return 0;
}

int MenuWnd_GetPopup(HWND mw, int index, HMENU* popup) {
  const MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r || !popup || index < 0 || index >= r->popup_count) return -1;
  *popup = r->popups[index].menu;
  return 0;
}

// Copies data into a new block whose label is taken from the label argument, overwriting the one
// in data. Once the menu has accepted the pointer, the block lives until the item is replaced or
// deleted or its pop-up is removed.
int MenuWnd_SetItem(HWND mw, int popup, int operation, int command, const char* label, const MenuItemData& data) {
  HMENU menu = PopupOf(mw, popup);
  if (!menu || (operation != MENU_APPEND && operation != MENU_REPLACE)) return -1;
  MenuItemData* d = NewItemData(data);
  CopyLabel(d->label, label);
  // With MF_OWNERDRAW Windows takes the last argument as item data and not as a string, hence the
  // casts of the block to LPCSTR below.
  UINT flags = MF_OWNERDRAW;
  if (d->flags & MENU_ITEM_CHECKED) flags |= MF_CHECKED;
  if (d->flags & MENU_ITEM_DISABLED) flags |= MF_GRAYED;
  if (d->flags & MENU_ITEM_SEPARATOR) flags |= MF_SEPARATOR;
  const auto id = static_cast<UINT_PTR>(command);
  BOOL ok = FALSE;
  if (operation == MENU_APPEND) {
    ok = AppendMenuA(menu, flags, id, reinterpret_cast<LPCSTR>(d));
  } else {
    int at = 0;
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
      if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ||
          GetMenuItemID(menu, i) != static_cast<UINT>(command)) {
        continue;
      }
      FreeItemData(ItemDataAt(menu, i));
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
      // Inserting at the freed position keeps the order: with the item at 3 deleted, item 4 slides
      // to 3 and the new one pushes it back to 4.
      at = i;
      break;
    }
    ok = InsertMenuA(menu, static_cast<UINT>(at), flags | MF_BYPOSITION, id, reinterpret_cast<LPCSTR>(d));
  }
  if (!ok) {
    // The menu did not take the pointer, so the block has to be freed here.
    FreeItemData(d);
    return -1;
  }
  UpdatePopupMetrics(menu);
  return 0;
}

int MenuWnd_DeleteItem(HWND mw, int popup, int command) {
  HMENU menu = PopupOf(mw, popup);
  if (!menu) return -1;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    if (GetMenuItemID(menu, i) != static_cast<UINT>(command)) continue;
    // The pointer must be fetched before DeleteMenu, after which this position belongs to the next
    // item. It is freed only when the delete succeeded, so a failure leaves the item with its
    // data.
    MenuItemData* d = ItemDataAt(menu, i);
    if (!DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION)) return -1;
    FreeItemData(d);
    return 0;
  }
  return -1;
}

int MenuWnd_GetItem(HWND mw, int popup, int command, int, MenuItemData* out) {
  HMENU menu = PopupOf(mw, popup);
  if (!menu) return -1;
  const MenuItemData* found = nullptr;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    if (GetMenuItemID(menu, i) == static_cast<UINT>(command)) found = ItemDataAt(menu, i);
  }
  if (!found) return -1;
  if (out) *out = *found;
  return 0;
}

// Changes only the flag in the item blocks, which is where OnDrawItem looks for the mark. A
// command that is not found still returns 0, and with radio set it clears every mark in the
// pop-up.
int MenuWnd_CheckItem(HWND mw, int popup, int command, int operation, int radio) {
  HMENU menu = PopupOf(mw, popup);
  if (!menu) return -1;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    MenuItemData* d = ItemDataAt(menu, i);
    if (!d) continue;
    if (GetMenuItemID(menu, i) == static_cast<UINT>(command)) {
      if (operation == 0) {
        d->flags &= ~MENU_ITEM_CHECKED;
      } else if (operation == 1) {
        d->flags |= MENU_ITEM_CHECKED;
      } else {
        d->flags ^= MENU_ITEM_CHECKED;
      }
    } else if (radio) {
      d->flags &= ~MENU_ITEM_CHECKED;
    }
  }
  return 0;
}

int MenuWnd_ItemDataCount() { return g_item_data_count; }

int MenuWnd_ButtonCount() {
  int mode = -1;
  if (MenuWnd_GetMode(MenuWindow, &mode) != 0) return 0;
  return Menu_ButtonCountOfMode(mode);
}

HWND MenuWnd_Button(int index) {
  int mode = -1;
  if (!MainFrame.frame || MenuWnd_GetMode(MenuWindow, &mode) != 0) return nullptr;
  const int id = Menu_ButtonIdOfMode(mode, index);
  return id ? GetDlgItem(MainFrame.frame, id) : nullptr;
}

void MenuWnd_ResetButtons(HWND mw) {
  MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r) return;
  r->selected_menu = nullptr;
  r->first_popup = nullptr;
  r->hot_button = nullptr;
  r->select_flags = 0;
  r->spare = 0;
  r->switching = 0;
  r->cursor_x = r->cursor_y = 0;
  r->in_loop = 0;
  HWND main = GetParent(mw);
  const int n = Menu_ButtonCountOfMode(r->mode);
  for (int i = 0; i < n; ++i) {
    HWND b = main ? GetDlgItem(main, Menu_ButtonIdOfMode(r->mode, i)) : nullptr;
    if (!b) continue;
    const char* picture = Menu_ButtonPictureOfMode(r->mode, i);
    // A button in state 0 stays there and any other falls back to 1, so the highlight of state 3
    // is removed.
    IconWnd_Change(b, ICONWND_KEEP, ICONWND_KEEP, mw, IconWnd_GetState(b) != 0 ? 1 : 0, 1, ICONWND_KEEP,
                   ICONWND_KIND_V12, picture, picture, picture, picture);
  }
}

void MenuWnd_ResetButtons() { MenuWnd_ResetButtons(MenuWindow); }

void MenuWnd_AddWindowItem(int command, const char* label) {
  // The test for 0 is needed because 0 is also a real pop-up index; without it the item would land
  // in the first menu of the bar.
  if (WindowListPopup == 0 || MenuMode == -1 || !HasScreenRow(command)) return;
  // A screen already listed keeps its one item.
  if (MenuWnd_GetItem(MenuWindow, WindowListPopup, command, 0, nullptr) == 0) return;
  AddItem(MenuWindow, WindowListPopup, command, label, MENU_ON, 250, 251);
}

// ---- The bar

int Menu_AddCommonPopups(HWND main, int, int in_match, int base) {
  // Needs the pop-ups below base + 3 to exist already. In a match Menu_Build has added four, those
  // added here become 4 to 7, and p is 1 + 3 = 4. In the season all nine exist beforehand and p is
  // 3, so 3 to 6 are filled.
  HWND mw = MenuWindow;
  if (!MenuWnd_Record(mw)) return -1;
  if (in_match == 1) {
    for (int i = 0; i < 4; ++i) MenuWnd_AddPopup(mw, main);
  }
  const int p = base + 3;
  const std::uint32_t match_off = in_match == 1 ? MENU_OFF : MENU_ON;

  AddItem(mw, p, 1200, Sj(" 監督情報"), MENU_ON, 238, 239);
  AddItem(mw, p, 1210, Sj(" 選手情報"), MENU_ON, 240, 241);
  AddItem(mw, p, 1220, Sj(" チーム情報"), MENU_ON, 242, 243);
  AddItem(mw, p, 1230, Sj(" マネージャー情報"), MENU_ON, 244, 245);
  AddItem(mw, p, 1240, Sj(" 他校戦力"), MENU_ON, 246, 247);
  AddItem(mw, p, 1270, Sj(" 勧誘リスト"), MENU_OFF, 280, 281);
  AddItem(mw, p, 1250, Sj(" 甲子園記録"), MENU_ON, 248, 249);
  AddItem(mw, p, 1290, Sj(" 校内記録"), MENU_ON, 248, 249);
  AddItem(mw, p, 1300, Sj(" ｲﾝﾀｰﾈｯﾄ記録"), MENU_ON, 248, 249);
  AddItem(mw, p, 1260, Sj(" 学校新聞"), match_off, 286, 287);
  AddItem(mw, p, 1280, Sj(" 大会ガイド"), MENU_OFF, 264, 265);

  WindowListPopup = p + 1;
  for (const WindowListEntry& e : WindowList) {
    // A command of -1 marks a free entry, as WinList_Remove leaves it.
    if (e.command == -1 || !HasScreenRow(e.command)) continue;
    AddItem(mw, p + 1, e.command, e.title, MENU_ON, 250, 251);
  }

  AddItem(mw, p + 2, 1400, Sj(" セーブ"), match_off, 252, 253);
  AddItem(mw, p + 2, 1410, Sj(" ロード"), match_off, 254, 255);
  AddItem(mw, p + 2, 1420, Sj(" 環境設定"), MENU_ON, 256, 257);
  AddItem(mw, p + 2, 1430, Sj(" ｼｮｰﾄｶｯﾄ設定"), MENU_ON, 220, 221);
  AddItem(mw, p + 2, 1440, Sj(" タイトルへ戻る"), match_off, 282, 283);
  AddItem(mw, p + 2, 1450, Sj(" ゲーム終了"), match_off, 258, 259);

  AddItem(mw, p + 3, 1500, Sj(" ルーデン２ヘルプ"), MENU_ON, 260, 261);
  AddItem(mw, p + 3, 1510, Sj(" バージョン"), MENU_ON, 262, 263);
  return 0;
}

void Menu_AddManagerInfoItem() {
  AddItem(MenuWindow, 4, 1230, Sj("［ マネージャー情報 ］"), MENU_ON, 250, 251);
}

int Menu_Build(HWND main, int mode) {
  HWND mw = MenuWindow;
  MenuWndRecord* r = MenuWnd_Record(mw);
  if (!r || !main) return -1;
  // Checked before anything is torn down, so a bad mode leaves the current bar standing.
  if (mode < -1 || mode > 2) return -1;

  // The old buttons can only be found through the old mode's table, so the record's mode must not
  // change yet. Ids such as 141 and 144 occur in several modes, and a leftover button could be
  // found by GetDlgItem in place of the new one.
  const int old_mode = r->mode;
  for (int i = 0; i < Menu_ButtonCountOfMode(old_mode); ++i) {
    if (HWND b = GetDlgItem(main, Menu_ButtonIdOfMode(old_mode, i))) DestroyWindow(b);
  }
  for (int i = r->popup_count - 1; i >= 0; --i) MenuWnd_RemovePopup(mw, i);
  MenuWnd_SetMode(mw, mode);
  // The frames lay the buttons out by the mode, so it is in force before
  // the first layout.
  MenuMode = mode;
  // From here until Menu_AddCommonPopups sets the index again, MenuWnd_AddWindowItem does nothing.
  WindowListPopup = 0;
  if (mode == -1) {
    Frame_Relayout(main, 1);
    return 0;
  }

  for (int i = 0; i < Menu_ButtonCountOfMode(mode); ++i) {
    const char* picture = Menu_ButtonPictureOfMode(mode, i);
    IconWnd_Create(0, -14, main, Menu_ButtonIdOfMode(mode, i), mw, 1, 1, 0, ICONWND_KIND_V12, picture, picture,
                   picture, picture);
  }
  Frame_Relayout(main, 1);

  if (mode == 0) {
    // Seven buttons plus two make pop-ups 0 to 8. Indexes 0, 7 and 8 receive no items in this
    // function; a click on the button at 0 therefore posts that button's own id.
    for (int i = 0; i < Menu_ButtonCountOfMode(0) + 2; ++i) MenuWnd_AddPopup(mw, main);
    AddItems(mw, 1, kPlanItems);
    AddItems(mw, 2, kDirectorItems);
    Menu_AddCommonPopups(main, 0, 0, 0);
  } else {
    for (int i = 0; i < 4; ++i) MenuWnd_AddPopup(mw, main);
    if (mode == 1) {
      AddItems(mw, 0, kBattingItems);
      AddItems(mw, 1, kRunnerItems);
      AddItems(mw, 2, kBatSubstItems);
      if (HWND messenger = GetDlgItem(main, MENU_BTN_MESSENGER)) EnableWindow(messenger, FALSE);
    } else {
      AddItems(mw, 0, kPitchingItems);
      AddItems(mw, 1, kFieldingItems);
      AddItems(mw, 2, kFieldSubstItems);
    }
    Menu_AddCommonPopups(main, mode, 1, 1);
    Shortcut_Destroy();
    Shortcut_Build(mode);
  }
  return 0;
}
