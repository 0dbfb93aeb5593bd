// The equipment shopping screen "［ 機材購入 ］" (menu command 1040): the 32
// items on a 6 x 4 grid with a scroll bar, the hovered item's picture,
// name, category, price and description, a cart of five with buy, empty
// and remove, and the budget left. The rules are in shop_rules.h.
#pragma once

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/planning/shop_rules.h"

constexpr char SHOPPING_CLASS[] = "ZRN SHOPPING WINDOW";
constexpr int SHOPPING_FRAME_ID = 65;
constexpr int SHOPPING_CLIENT_ID = 66;

enum ShoppingCommand : int {
  SHOPPING_CMD_HELP = 114,
  SHOPPING_CMD_NOTICE_GONE = 120,
  SHOPPING_CMD_RETURN = 136,
  SHOPPING_CMD_BUY = 273,
  SHOPPING_CMD_EMPTY = 274,
  SHOPPING_CMD_REMOVE_0 = 275,  // .. 279, one per cart entry
};

// Where things stand on the client.
constexpr int SHOPPING_GRID_X[SHOP_COLUMNS] = {13, 81, 149, 217};
constexpr int SHOPPING_GRID_Y[SHOP_ROWS] = {28, 98, 168, 238, 308, 378};
constexpr int SHOPPING_SCROLL_BAR_ID = 300;

constexpr int SHOPPING_PICTURES = 7;

struct ShopState {
  DibSurface surface;
  ImageView view;
  Picture pictures[SHOPPING_PICTURES];
  ButtonSet items;
  ShopCart cart;
  int hovered = -1;
  int scroll = 0;
  HWND scroll_bar = nullptr;
  HFONT font = nullptr;
  HWND notice = nullptr;  // the explanation while it is open
  WindowHolder* holder = nullptr;
  bool set_up = false;
};

ShopState* Shopping_StateOf(HWND client);

int Shopping_Register();
// Opens the screen under parent into holder (or re-shows the open one): 0,
// or -1 when its frame cannot be made or a picture is missing.
int Shopping_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Shopping_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
