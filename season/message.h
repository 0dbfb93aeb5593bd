// What a conversation, notice or question asks of the message window: the
// request (owner of the reply, kind, position, buttons), the script of
// ScriptEntry lines and the cast of people its placeholders stand for. The
// season builds these for its notices and events; the shell's message
// window (app/shell/message_window.h) plays them.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "data/speech.h"
#include "platform/win_types.h"
#include "plugin/script_entry.h"

// Kinds: 0 the conversation window (the only one with choices), 1 to 4 the
// navigator in four heights (250, 180, 120, 80).
constexpr int MSGWND_CONVERSATION = 0;
constexpr int MSGWND_NAVI_LARGE = 1;
constexpr int MSGWND_NAVI_MEDIUM = 2;
constexpr int MSGWND_NAVI_SMALL = 3;
constexpr int MSGWND_NAVI_LINE = 4;

// Button flags.
constexpr int MSGWND_BUTTON_NONE = 0;  // a click on the last line ends the script
constexpr int MSGWND_BUTTON_OK = 1;
constexpr int MSGWND_BUTTON_CANCEL = 2;
constexpr int MSGWND_BUTTON_OK_CANCEL = 3;
constexpr int MSGWND_BUTTON_RETURN = 4;
constexpr int MSGWND_BUTTON_LOCKED = 8;  // no buttons, clicks ignored (progress texts)
constexpr int MSGWND_BUTTON_CLOSE = 0x10;

// The high word of the reply when the script ends.
constexpr int MSGWND_REPLY_END = 0xFFFF;

// The people a script's placeholders and portraits stand for: 8-bit
// indices, 0xFF (-1) for nobody; an alumnus may be 128 to 249. Byte 0 is not read; 1 and 2 club managers; 3, 4 and 5 club
// players; 6 an alumnus; 7, 8 and 9 the school's non-club people; 10 to 12
// are not read; 13 a player of the other school. An event's participants
// (the first 14 bytes of its EventState) have this layout.
struct MessageCast {
  std::int8_t index[14];
};
static_assert(sizeof(MessageCast) == 14);

constexpr int CAST_MANAGER1 = 1;
constexpr int CAST_PLAYER1 = 3;
constexpr int CAST_ALUMNUS = 6;
constexpr int CAST_PERSON1 = 7;
constexpr int CAST_OPPONENT_PLAYER = 13;

// The other school of the pending or current match and its 50 players, for
// "%r2", "%r1" and character 36; bound by the code that loads that school
// before a match. Unbound (null) gives empty names.
extern const SchoolRecord* MsgText_OpponentSchool;
extern const PlayerRecord* MsgText_OpponentPlayers;

struct MessageRequest {
  HWND owner = nullptr;             // receives the reply; null: nobody
  std::int32_t reply_id = 0;        // low 16 bits used
  std::int32_t kind = MSGWND_CONVERSATION;
  std::int32_t instance = 1;
  std::int32_t x = 0, y = 0;        // frame position (kind 0) or window position when unframed
  std::int32_t width = 400;         // layout hints kept but not used
  std::int32_t width_from_text = 0;
  const ScriptEntry* script = nullptr;
  const MessageCast* cast = nullptr;
  std::int32_t speech_style = SPEECH_PLAIN;  // applied to the first line only
  std::int32_t buttons = MSGWND_BUTTON_NONE;
  std::int32_t no_marker = 0;       // 1: no page-advance marker
  std::int32_t caller_words[2] = {0, 0};  // the caller's own; never read or written here
  const DirectorRecord* director = nullptr;  // copied when set; character 35 shows it
};
