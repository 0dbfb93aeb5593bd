// Speech style and displayed names.
//
// The speech style rewrites a line of dialogue into another manner of
// speech (style 1); every other style copies the text unchanged.
//
// Displayed names join a family name (an 8-byte field) and a given name (a
// 6-byte field) with a full-width space, leaving the space out only when
// both fill their fields; neither field need end with a zero byte. The
// result ends with a zero byte; callers give at least NAME_BUFFER_SIZE bytes.
#pragma once

#include <cstddef>

#include "data/records.h"

constexpr int SPEECH_PLAIN = 0;
constexpr int SPEECH_REWRITTEN = 1;

// The largest joined name is 16 bytes and its zero (the given part copied
// as a whole 6-byte field behind a 10-byte family part).
constexpr std::size_t NAME_BUFFER_SIZE = 17;

// Copies the source (cut to dest_size - 1 bytes) into dest and, for style
// 1, rewrites it there: each pattern of the table in turn, every occurrence,
// searched byte by byte from the start. A replacement that would not fit in
// dest_size bytes is left out (the pattern stays).
void Text_ApplySpeechStyle(const char* source, char* dest, int style, std::size_t dest_size);

// Joined names from the records' name fields. The player and alumnus forms
// return the length of the joined name, the others 0.
int Name_FormatPlayer(char* dest, const PlayerRecord& person);
int Name_FormatManager(char* dest, const ManagerRecord& manager);
int Name_FormatDirector(char* dest, const DirectorRecord& director);
int Name_FormatOb(char* dest, const ObRecord& alumnus);
// The teacher names of a school record from the master name lists (always
// the boys' list): which != 0 the pair at +5 and +7, which == 0 the pair at
// +9 and +11. Returns 0.
int Name_FormatFromMaster(char* dest, const SchoolRecord& school, int which);
// The same joining for two texts given apart (the given part written as a
// whole 6-byte field). Returns 0.
int Name_JoinWide(char* dest, const char* family, const char* given);
// "［" + the 14-byte name field (up to its first zero) + "］"; dest holds at
// least 19 bytes. Returns 0.
int Name_Bracket(char* dest, const char* name_field14);
