// What the built-in events share: the way they open their scenes in the
// message window (one seam that tests replace to read the request and the
// script), the window that receives their replies, the advance mode and
// the events switch of the game, random picks of a manager and an alumnus,
// and bounded copies of the records' fixed-width names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/records.h"
#include "platform/win_types.h"
#include "season/message.h"

// Opens a scene in the message window (the season's services). 0, or -1.
int Evt_OpenScene(const MessageRequest& request, int framed = 1, HWND* out = nullptr);

// The hidden main-loop window that turns replies into scenes.
HWND Evt_ReplyWindow();

// 1 while the schedule screen runs days on its own (no scenes then).
bool Evt_InAdvanceMode();
// The SystemRecord's events byte: 1 = the optional events were chosen.
bool Evt_EventsOn(const SystemRecord& system);

// Rand_Range(0, managers - 1); no manager: -1 without a draw.
int Evt_PickRandomManager();
// Rand_Range(0, alumni - 1) over the alumni in use (first byte not 0xFF),
// giving the table index of the one picked; none: -1 without a draw.
int Evt_PickRandomAlumnus();
// Alumni in use.
int Evt_CountAlumni();

// Copies a name field of `width` bytes (not necessarily terminated) into
// out (out_size bytes), cut at the first zero and always terminated.
void Evt_CopyName(char* out, std::size_t out_size, const char* field, std::size_t width);

// Plays the scene of a script with a request filled from the common parts.
struct EvtScene {
  const ScriptEntry* script = nullptr;
  MessageCast cast{};
  int reply_id = 0;
  int x = 0, y = 0;
  int kind = MSGWND_CONVERSATION;
  int buttons = MSGWND_BUTTON_NONE;
  int fitted = 0;
};
// Fills the event's own static request and cast (the window reads both
// while it is open) from the scene and opens it framed, with replies to
// the main-loop window. 0, or -1.
int Evt_PlayScene(MessageRequest& request, MessageCast& cast, const EvtScene& scene);

// Character codes of the script lines.
constexpr std::uint8_t CHR_MANAGER1 = 0;   // cast manager slot 1
constexpr std::uint8_t CHR_PLAYER1 = 2;    // cast player slot 1
constexpr std::uint8_t CHR_PLAYER2 = 3;    // cast player slot 2
constexpr std::uint8_t CHR_DIRECTOR = 7;
constexpr std::uint8_t CHR_NAVIGATOR = 8;
constexpr std::uint8_t CHR_REPORTER = 9;
constexpr std::uint8_t CHR_ALUMNUS = 10;   // cast alumnus slot
constexpr std::uint8_t CHR_PERSON1 = 23;   // cast school person slot 1
constexpr std::uint8_t CHR_OPPONENT = 36;  // the other school's player (cast slot 13)
constexpr std::uint8_t CHR_NONE = SCRIPT_NONE;
