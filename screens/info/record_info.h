// The record books: "［ 甲子園記録 ］" (menu 1250, the spring and summer
// national books, switchable), "［ 校内記録 ］" (1290, the in-school book)
// and "［ ｲﾝﾀｰﾈｯﾄ記録 ］" (1300, the internet book). One procedure serves
// the three kinds; each screen is a singleton frame with a scrolled page of
// fourteen categories (record_info_rows.h), read-only, closed by Return.
// The book is copied again at each drawing: a book changed while the
// screen is open shows at the next scroll or book switch.
#pragma once

#include "app/shell/shell_globals.h"
#include "data/tables.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/info/record_info_rows.h"

// Controls.
constexpr int RECORD_CMD_SUMMER = 500;  // shows the summer book (national screen)
constexpr int RECORD_CMD_SPRING = 510;  // shows the spring book
constexpr int RECORD_SCROLL_ID = 520;

struct RecordInfoKindSpec {
  const char* caption;  // UTF-8; turned into CP932 when the frame is made
  const char* class_name;
  int frame_id;
  int content_id;
  int screen_index;
};
// The three kinds' captions, classes, ids and screen indices.
const RecordInfoKindSpec& RecordInfo_Kind(int kind);

// The record of an open screen, in its content window's user data.
struct RecordInfoState {
  DibSurface surface;  // one page the size of the client area
  ImageView view{};
  Picture pictures[RECORD_PICTURES];
  int loaded = 0;  // how many of the pictures loaded, in order
  int toggle = 0;  // national screen: 1 summer book, 0 spring book
  int kind = 0;
  int scroll = 0;
  HWND scroll_bar = nullptr;
  WindowHolder* handles = nullptr;
};

// Registers the class of one kind (0..2); 0 or -1.
int RecordInfo_Register(int kind);
// Opens the screen of kind 0..2 into holder, or brings an open one back.
// 0, or -1 when the frame or the window could not be made.
int RecordInfo_Create(WindowHolder* holder, HWND parent, int kind);
LRESULT CALLBACK RecordInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The state of an open screen's content window (null for any other).
RecordInfoState* RecordInfo_StateOf(HWND content);
