// The school song screen of a new game's making (scene 2300): one of twelve
// tunes, which can be listened to, and eight lyric lines, each a phrase
// picked from a scrolling list (the general phrases and the eight of the
// school's own prefecture). A line is selected by a click and takes a
// phrase by a double click on the list; a double click on the selected
// line empties it. Next packs the song into the system record.
//
// A played tune is watched by a 500 ms multimedia timer: when it has ended
// the screen's own music comes back. The timer's callback runs on the
// user-interface thread (from the message pump), so it never races the
// screen's own music commands.
#pragma once

#include "app/shell/button_set.h"
#include "screens/making/kouka_rules.h"
#include "screens/making/making_base.h"

constexpr char MAKING_KOUKA_CLASS[] = "ZRN MAKING KOUKA WINDOW";
constexpr int MAKING_KOUKA_BAR_ID = 1000;

// The screen's buttons.
constexpr int KOUKA_CMD_EMPTY_ALL = 210;
constexpr int KOUKA_CMD_AUTO = 211;
constexpr int KOUKA_CMD_EMPTY_LINE = 212;
constexpr int KOUKA_CMD_PREV_TUNE = 213;
constexpr int KOUKA_CMD_NEXT_TUNE = 214;
constexpr int KOUKA_CMD_PLAY = 215;
constexpr int KOUKA_CMD_STOP = 216;

// Places: line 0 is the rightmost column, the list's column c shows
// candidate first + c.
constexpr int KOUKA_COLUMN_WIDTH = 16;
constexpr int KOUKA_COLUMN_HEIGHT = 146;
constexpr int KOUKA_LINE0_X = 431;
constexpr int KOUKA_LINE_Y = 81;
constexpr int KOUKA_LIST_X = 65;
constexpr int KOUKA_LIST_Y = 240;

// The tune watch: the timer and the period begun for it while active.
struct KoukaTuneWatch {
  bool active = false;
  UINT timer = 0;
  UINT period = 0;
};

struct MakingKoukaState : MakingPageHead {
  KoukaLyrics lyrics;
  int candidates[KOUKA_CANDIDATES] = {};  // phrase numbers
  bool hover[KOUKA_CANDIDATES] = {};
  bool dirty[KOUKA_CANDIDATES] = {};      // the column must be drawn again
  int first = 0;                          // first visible candidate
  int tune = 1;
  ButtonSet lines{};    // the eight lines; command = line
  ButtonSet columns{};  // the 32 visible list columns; command = column
  HWND bar = nullptr;
  HWND next = nullptr;
  HFONT font = nullptr;
  KoukaTuneWatch watch;
};

int MakingKouka_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingKouka_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingKouka_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
