// The script window ("ZRN SCRIPT WINDOW"): one line picked at random from
// the text file "script\mes.scr" of the game folder, shown in a small
// picture frame "［ スクリプト ］" with a background, a white text box, a
// name plate and an animated picture. One left click closes it and posts
// WM_COMMAND 132 to its owner.
//
// "mes.scr": a header line holding "zrn_script_file", then one Shift-JIS
// message per line, lines ending in CR LF. Read defensively: a line longer
// than 255 bytes is cut, lines after the 49th message line are ignored,
// empty lines are skipped, and a file with no message shows an empty box.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/shell/message_window.h"
#include "platform/win_types.h"

constexpr char SCRIPTWND_CLASS[] = "ZRN SCRIPT WINDOW";
constexpr int SCRIPTWND_FRAME_ID = 41;
constexpr int SCRIPTWND_WINDOW_ID = 42;
constexpr int SCRIPTWND_TIMER = 2;
constexpr int SCRIPTWND_TIMER_MS = 120;

constexpr int SCRIPT_FILE_LINES = 50;  // the header and 49 messages
constexpr int SCRIPT_LINE_SIZE = 256;  // 255 bytes and a zero
constexpr char SCRIPT_FILE_MAGIC[] = "zrn_script_file";

// The messages of a script file, empty lines left out.
struct ScriptFileLines {
  char header[SCRIPT_LINE_SIZE];
  char messages[SCRIPT_FILE_LINES - 1][SCRIPT_LINE_SIZE];
  int count;
};

// Splits the bytes of a script file (CR LF, CR or LF ends a line). 0 when
// the header holds the magic, else -1 (no messages then).
int Script_ParseLines(const std::uint8_t* data, std::size_t size, ScriptFileLines* out);

// Reads "script\mes.scr" from the current folder and copies one message,
// chosen by Rand_Range(1, count), into text (SCRIPT_LINE_SIZE bytes); the
// text stays empty without a message. 0, or -1 when the file cannot be
// read or has no header.
int ScriptWnd_PickLine(char* text);

int Script_Register(HINSTANCE instance);  // 0, or -1

// Opens the window in a frame inside parent (or only brings the open one
// forward). out receives the frame. 0, or -1 when the frame or the window
// cannot be made.
int ScriptWnd_Open(HWND* out, HWND parent, HWND owner, const MessageRequest* request);

LRESULT CALLBACK ScriptWnd_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
