// One line of a conversation script, as the program and the event plug-ins
// both write them: scripts are arrays of ScriptEntry lying in the program's
// data and in the plug-ins' data, handed to the message window by pointer.
// The layout is packed (each field directly after the previous one) and is
// shared by both sides of the plug-in boundary, so it is checked here.
//
// A script ends with an entry whose text is null.
#pragma once

#include <cstddef>
#include <cstdint>

// Character codes (left and right) and backdrops take this value for
// "nobody" and "keep the previous one".
constexpr std::uint8_t SCRIPT_NONE = 0xFF;

// Speakers.
constexpr std::int32_t SCRIPT_SPEAKER_LEFT = 0;
constexpr std::int32_t SCRIPT_SPEAKER_RIGHT = 1;
constexpr std::int32_t SCRIPT_SPEAKER_TOP = 2;        // the wide top balloon (navigator notices)
constexpr std::int32_t SCRIPT_SPEAKER_NARRATION = 3;  // the centred narration box
constexpr std::int32_t SCRIPT_SPEAKER_SMALL = -1;     // the small centred box (99 as well)

#pragma pack(push, 1)
struct ScriptEntry {
  const char* text;            // Shift-JIS, "\n" breaks, placeholders and colour codes; null ends the script
  std::uint8_t left;           // left character code; 0xFF nobody
  std::uint8_t right;          // right character code; 0xFF nobody
  std::uint8_t left_backdrop;  // portrait backdrop of the left character; 0xFF keeps the previous one
  std::uint8_t right_backdrop; // as left_backdrop, for the right character
  std::int32_t speaker;        // SCRIPT_SPEAKER_*; 99 is the small box as well
  std::uint8_t choices;        // 1 to 5 choices, one per text line; 0 or 0xFF none
  std::uint8_t background;     // frame of "message\Msg_bg.v12"; 0xFF keeps the previous one
};
#pragma pack(pop)

static_assert(sizeof(void*) == 8, "the script layout is fixed for the 64-bit build of both sides");
static_assert(offsetof(ScriptEntry, text) == 0);
static_assert(offsetof(ScriptEntry, left) == sizeof(void*));
static_assert(offsetof(ScriptEntry, right) == sizeof(void*) + 1);
static_assert(offsetof(ScriptEntry, left_backdrop) == sizeof(void*) + 2);
static_assert(offsetof(ScriptEntry, right_backdrop) == sizeof(void*) + 3);
static_assert(offsetof(ScriptEntry, speaker) == sizeof(void*) + 4);
static_assert(offsetof(ScriptEntry, choices) == sizeof(void*) + 8);
static_assert(offsetof(ScriptEntry, background) == sizeof(void*) + 9);
static_assert(sizeof(ScriptEntry) == sizeof(void*) + 10);
