// The message window: every conversation, notice, question and progress
// text of the game. A caller fills a MessageRequest (kept in static
// storage), points it at a script of ScriptEntry lines and at a MessageCast,
// and calls MsgWnd_Show. The window plays the script line by line (a
// background, up to two characters with portraits and name plates, the
// speaker's balloon, the expanded text and clickable choices), advances on
// a left click, and when the script ends, a choice is clicked or a button
// pressed, posts WM_COMMAND to the request's owner and closes itself.
//
// Replies (posted, lParam 0):
//   script ended (button flags 0)  LOWORD reply id, HIWORD 0xFFFF
//   choice i (0-based)             LOWORD reply id, HIWORD i + 1
//   OK / Cancel / Return           LOWORD 132 / 133 / 136, HIWORD reply id
//   Close                          LOWORD 138 (conversation) or 120 (navigator), HIWORD reply id
// The script and the cast are read for as long as the window is open;
// everything else of the request is copied when it opens.
#pragma once

#include <cstdint>

#include "app/shell/message_text.h"
#include "app/shell/shell_globals.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "season/message.h"

constexpr char MSGWND_CLASS_SELECT[] = "ZRN SELECT WINDOW2";  // kind 0
constexpr char MSGWND_CLASS_NAVI[] = "ZRN NAVI WINDOW2";      // kinds 1 to 4

// Sent to the window itself: close without a reply.
constexpr int MSGWND_CMD_CLOSE_QUIET = 120;

// Control ids of the frames; the window's own id is 521 + 2n (kind 0) or
// 523 + 2n (navigator) for the request's instance number n.
constexpr int MSGWND_FRAME_ID = 520;
constexpr int NAVIWND_FRAME_ID = 522;
constexpr int MSGWND_SCREEN_INDEX = 43;
constexpr int NAVIWND_SCREEN_INDEX = 58;
constexpr int MSGWND_TIMER = 10;
constexpr int MSGWND_TIMER_MS = 200;

// The open conversation window and the open navigator: frame (null when
// unframed) and message window.
extern WindowHolder MsgWndHolder;
extern WindowHolder NaviWndHolder;

// The page-advance marker, "system\Push01.v12" of the shared pictures;
// bound by start-up. Null: no marker is drawn.
extern PictureRef MsgWndPushMarker;

// Plays a sound effect; the game's effect player unless a test replaces it.
using MsgWndEffectProc = void (*)(std::int16_t number);
extern MsgWndEffectProc MsgWnd_PlayEffect;

// Registers both classes. 0, or -1.
// Loads "message\<name>" for each of `count` names into pictures[0..count).
// -1 at the first picture that does not load.
int MsgWnd_LoadPictures(Picture* pictures, const char* const* names, int count);
int MsgWnd_Register(HINSTANCE instance);

// Opens the window for the request inside parent (framed 1: in a frame
// "［ メッセージ ］" or "［ ナビゲータ ］" held by parent). When parent
// already holds the frame of that class group, that window is only shown
// and restored (0, out not written). -1 when the frame cannot be made or
// the set-up fails (a missing picture). out receives the message window.
int MsgWnd_Show(HWND* out, HWND parent, const MessageRequest* request, int framed);

// The window's current-text buffer, cleared, for a progress text of up to
// 2,047 bytes that the window's timer draws as written; null when hwnd is
// no message window.
char* MsgWnd_GetTextBuffer(HWND hwnd);

// A one-line notice in a frame held by parent: the text (up to 1,023
// bytes) spoken by character 8 in the top balloon over background 14, the
// given kind, width and buttons, the reply to owner. Each kind keeps its own
// request and text for as long as its window is open; while one is open a
// second notice of the same group only brings the first forward. 0 or -1;
// out receives the message window (null when the open one was restored).
int MsgWnd_ShowLine(HWND* out, HWND parent, HWND owner, int reply_id, int kind, int width, int buttons,
                    const char* text);

// Shows, raises and activates the conversation frame held by parent, or
// makes an empty one (390 x 277, centred). 0 or -1.
int MsgWnd_ShowFrame(HWND* out, HWND parent);

// Expands the placeholders of source into dest (MSG_TEXT_SIZE bytes; they
// may be the same buffer) with the window's cast.
void MsgWnd_ExpandCodes(HWND hwnd, const char* source, char* dest);

LRESULT CALLBACK MsgWnd_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Test access: the state of an open window. 0, or -1 for no message window.
struct MsgWndState {
  int line, speaker, previous_speaker, previous_line;
  int left, right, left_backdrop, right_backdrop, background, choice_count;
  int buttons, kind, framed;
  HWND frame;
  const char* text;
  const char* previous_text;
};
int MsgWnd_Inspect(HWND hwnd, MsgWndState* out);
