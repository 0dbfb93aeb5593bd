// "［ 教訓設定 ］" (menu 1130): the director sets the club's goal or motto
// from a drop-down list of 26 (or none). The scroll on the right shows the
// chosen one in large letters; OK is offered only for a motto other than
// the one in force. OK writes the motto and its cost to the club's players
// at once (kyoukun_rules.h), the director announces it, and a change within
// 30 days of the last one upsets the club: the penalty falls and the least
// motivated player complains. The frame, the explanation, the day's command
// and the closing are the command scaffold's (command_screen.h).
#pragma once

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/conv.h"
#include "screens/commands/kyoukun_rules.h"

constexpr int KYOUKUN_LIST = 390;       // the drop-down list's control id
constexpr int KYOUKUN_ANNOUNCED = 100;  // the announcement ended
constexpr int KYOUKUN_LETTERS_X = 128;  // the motto letters' place
constexpr int KYOUKUN_LETTERS_Y = 128;
constexpr int KYOUKUN_SCROLL_ROWS = 423;  // the scroll's rows over the button band

// The screen's record, in its client window's user data.
struct KyoukunState : CommandScreenState {
  Picture scroll;   // "kyoukun\KY_MOTO"
  Picture letters;  // "kyoukun\KY_FNT": frame n - 1 is motto n
  HWND list = nullptr;
  HFONT font = nullptr;
  SystemRecord* system = nullptr;
  int selected = 0;  // the motto chosen in the list, 0..26
  bool complained = false;
  int complainer = -1;  // the complaining player, or -1
  ScriptEntry entries[CONV_MAX_LINES + 1]{};
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE]{};
  MessageCast cast{};
};

int Kyoukun_Register();
// Opens the screen over the system record (the club's players, school and
// director are the game's), or shows the open one again. 0 / -1.
int Kyoukun_Create(WindowHolder* holder, HWND parent, SystemRecord* system);
LRESULT CALLBACK Kyoukun_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Kyoukun_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
KyoukunState* Kyoukun_StateOf(HWND client);
