// The school song: its lyric phrases, the numbering they are stored under,
// and the song's place in the system record.
//
// A phrase is one line of the song (at most 24 CP932 bytes, written top to
// bottom). Phrases 0-421 are general (0-322 solemn, 323-421 light-hearted);
// from 422 on come 47 groups of eight local phrases, one group per
// prefecture region. The stored numbering leaves six codes out (179, 180,
// 215, 219, 224 and 423), so it runs to 803; the song pictures
// "kouka\EX_FON_nn" are laid out by the stored code.
#pragma once

#include <cstdint>

#include "data/system.h"

constexpr int LYRIC_PHRASES = 798;
constexpr int LYRIC_SOLEMN_PHRASES = 323;
constexpr int LYRIC_GENERAL_PHRASES = 422;  // solemn and light-hearted
constexpr int LYRIC_LOCAL_FIRST = 422;
constexpr int LYRIC_GROUP_PHRASES = 8;
constexpr int LYRIC_GROUPS = 47;
constexpr int LYRIC_PHRASE_BYTES = 24;
constexpr int LYRIC_STORED_CODES = 804;  // stored codes 0..803
constexpr int SONG_LINES = 8;
constexpr int SONG_TUNES = 12;

// Copies phrase `number` with its terminating zero into out (room for
// LYRIC_PHRASE_BYTES + 1). 0, or -1 for a null buffer or a number outside
// 0..797. The middle argument is unused.
int Lyric_GetPhrase(char* out, int unused, int number);
// The phrase itself (CP932), or null outside 0..797.
const char* Lyric_Phrase(int number);

// The stored code of a phrase number (0..797 -> 0..803).
int StoredPhraseNumber(int phrase);
// The phrase of a stored code, or -1 for a code that no phrase is stored as.
int PhraseOfStoredNumber(int code);
// The local group of a prefecture region (0..48 -> 0..46): the two Hokkaido
// regions share group 0, the two Tokyo regions group 12.
int SongPhraseGroup(int prefecture);

// A song as the system record keeps it: eight stored codes and the tune.
struct SchoolSong {
  int lines[SONG_LINES] = {};  // stored codes
  int tune = 1;                // 1..12
};
// Packs the phrase numbers (each turned into its stored code) and the tune
// into +9 bits 12-31, +13, +17 and +21 bits 12-16; every other bit of those
// words stays.
void SchoolSong_Store(SystemRecord& system, const int phrases[SONG_LINES], int tune);
SchoolSong SchoolSong_Load(const SystemRecord& system);

// The song pictures: each stored code is one frame, a 32 x 344 column of
// the phrase written top to bottom, in "kouka\EX_FON_01.v12" ..
// "kouka\EX_FON_17.v12". Codes run backwards through the frames: code c is
// frame 49 - c mod 50 of picture c / 50 + 1, except in the last picture,
// which holds only codes 800..803 and counts them as frame 3 - c mod 4.
constexpr int LYRIC_PICTURES = 17;
constexpr int LYRIC_PICTURE_FRAMES = 50;
constexpr int LYRIC_LAST_PICTURE_FRAMES = 4;
constexpr int LYRIC_COLUMN_WIDTH = 32;
constexpr int LYRIC_COLUMN_HEIGHT = 344;
constexpr const char* LYRIC_PICTURE_FORMAT = "kouka\\EX_FON_%02d.v12";

struct LyricPicturePlace {
  int picture = 0;  // 1..17, 0 for a code outside 0..803
  int frame = 0;
};
LyricPicturePlace Lyric_PicturePlace(int code);
// The number of frames of song picture n (1..17), 0 outside.
int Lyric_PictureFrames(int picture);
