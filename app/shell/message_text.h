// The words and the people of a conversation line: name placeholders and
// colour codes, glyph-by-glyph text drawing, the Shift-JIS word wrap with
// its rule for punctuation at the end of a line, line measuring, and what
// each character code of a script shows (portrait parts and name).
//
// Every length is in bytes; a double-byte character is one whose first
// byte is a CP932 lead byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/records.h"
#include "platform/win_gdi.h"
#include "season/message.h"

// The text buffers of the message window: at most 2,047 bytes and a zero.
constexpr std::size_t MSG_TEXT_SIZE = 2048;
// The word wrap's output limit: a text that would grow past it is emptied.
constexpr std::size_t MSG_WRAP_LIMIT = 2048;
constexpr int MSG_WRAP_COLUMNS = 38;

// Copies source into dest (they may be the same buffer; dest_size bytes)
// and replaces every placeholder ("%k1", "%s1".."%s3", "%m1", "%m2",
// "%a1".."%a3", "%g", "%r2", "%r1", in that order) by its name. The search
// goes on behind each inserted name, so a name holding a code is not
// expanded again; the text is cut at dest_size - 1 bytes; a cast index
// outside its table gives an empty name. Returns the length.
int Text_ExpandPlaceholders(const char* source, char* dest, std::size_t dest_size, const MessageCast* cast);

// Draws a text glyph by glyph from the rectangle's top-left, each glyph
// twice (one pixel apart): 12 pixels per double-byte character, 6 per
// other byte, 12 down per "\n"; "$" and the byte after it change the
// colour ("$*" the starting colour, "$0" black, "$1" light grey, "$2" grey,
// "$3" white, "$4" red, others nothing). Stops at length bytes or the zero.
// Font and background mode are the caller's. Returns 0.
int MsgWnd_DrawText(HDC dc, const char* text, int length, const RECT* rect, COLORREF start_colour);
// The same with line_pitch pixels down per "\n".
int MsgWnd_DrawTextSpaced(HDC dc, const char* text, int length, const RECT* rect, COLORREF start_colour,
                          int line_pitch);

// Wraps the text in place at width half-width columns (a double-byte
// character takes two; colour codes none). A line-end punctuation
// character after a full line stays on it; a "\n" right after a full line
// is dropped. The text buffer holds text_size bytes. -1, with the text
// emptied, when the result would reach MSG_WRAP_LIMIT bytes or not fit in
// text_size; else 0. MsgWnd_WrapLineCount holds the lines of the last wrap.
int MsgWnd_WrapText(char* text, std::size_t text_size, int width);
extern int MsgWnd_WrapLineCount;

// Lines split at "\n", each "\n" counting as the first byte of the line it
// starts; at most 50 lines. The longest line is the first with the most
// bytes: its length, and its pixel width in the context's current font.
int Text_LongestLineLength(const char* text);
int Text_WidestLineWidth(HDC dc, const char* text);

// When length > limit and the longest line is longer than limit, puts a
// "\n" after byte 40 (regardless of double-byte characters). The buffer
// holds text_size bytes; the tail is cut to fit.
void Text_BreakLongLine(char* text, std::size_t text_size, int length, int limit);

// What a character code shows.
constexpr int MSGCHAR_NOTHING = 0;   // 0xFF: nothing at all
constexpr int MSGCHAR_FRAME = 1;     // codes without a person: the frame and no name
constexpr int MSGCHAR_PORTRAIT = 2;  // backdrop, portrait, name plate, frame and name

struct MsgCharacter {
  int shown = MSGCHAR_NOTHING;
  int set = 0;       // the portrait kind
  int parts[6] = {}; // face code, clothes, eyes, hair, mouth, accessory
  int sex = 0;
  char name[NAME_BUFFER_SIZE + 3] = {};
};

// Describes a character code with the cast, the game's records and the
// request's director copy (code 35; null reads as a zeroed record). A cast
// index outside its table reads as a zeroed record.
void MsgChar_Describe(int code, const MessageCast* cast, const DirectorRecord* request_director, MsgCharacter* out);

// Eye and mouth frames from the window's blink and talk countdowns.
int MsgChar_EyeFrame(int blink_countdown);
int MsgChar_MouthFrame(int talk_countdown);
