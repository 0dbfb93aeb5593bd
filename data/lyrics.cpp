/*
 * Looks up lyric phrases, converts phrase numbers to stored codes and back, and packs a school
 * song into bit fields of the system record. Storing takes phrase numbers, while loading returns
 * codes, which also select the picture and frame of a line.
 */
#include "data/lyrics.h"

#include <cstring>

#include "data/lyric_phrases.texts.h"

static_assert(kLineLyricPhrasesCount == LYRIC_PHRASES);
static_assert(LYRIC_LOCAL_FIRST + LYRIC_GROUPS * LYRIC_GROUP_PHRASES == LYRIC_PHRASES);
// The song pictures hold every stored code exactly once.
static_assert((LYRIC_PICTURES - 1) * LYRIC_PICTURE_FRAMES + LYRIC_LAST_PICTURE_FRAMES == LYRIC_STORED_CODES);

namespace {

// The codes left out of the stored numbering, each counted past in order.
constexpr int kSkipped[] = {178, 179, 214, 218, 223, 422};

// A field lies within one 32-bit word at a byte offset. Ten bits hold up to 1023, enough for the
// highest code, 803.
struct LyricsField {
  int offset, shift, bits;
};
// Where each line of the song lives.
constexpr LyricsField kLineFields[SONG_LINES] = {{9, 12, 10},  {9, 22, 10}, {13, 0, 12},  {13, 12, 10},
                                                 {13, 22, 10}, {17, 0, 12}, {17, 12, 10}, {17, 22, 10}};
constexpr LyricsField kTuneField = {21, 12, 5};

U32 Mask(const LyricsField& f) { return ((U32{1} << f.bits) - 1) << f.shift; }

// Rewrites the word with only this field changed; the mask cuts off a value too large for it.
void PutField(SystemRecord& system, const LyricsField& f, int value) {
  const U32 word = Rec_U32(system, f.offset);
  const U32 placed = (static_cast<U32>(value) << f.shift) & Mask(f);
  Rec_SetU32(system, f.offset, (word & ~Mask(f)) | placed);
}

int GetField(const SystemRecord& system, const LyricsField& f) {
  return static_cast<int>((Rec_U32(system, f.offset) & Mask(f)) >> f.shift);
}

}  // namespace

const char* Lyric_Phrase(int number) {
  if (number < 0 || number >= LYRIC_PHRASES) return nullptr;
  return kLineLyricPhrases[number];
}

int Lyric_GetPhrase(char* out, int, int number) {
  const char* phrase = Lyric_Phrase(number);
  if (!out || !phrase) return -1;
  const std::size_t length = std::strlen(phrase);
  std::memcpy(out, phrase, length + 1);
  return 0;
}

// Each test uses the number already raised, so kSkipped must stay in ascending order. Phrase 178
// stays 178, but 179 becomes 180 and then 181.
int StoredPhraseNumber(int phrase) {
  for (int skipped : kSkipped) {
    if (phrase > skipped) ++phrase;
  }
  return phrase;
}

// Six codes are left out, so six steps back are enough. Code 181 is found at phrase 179, while 180
// matches nothing and gives -1.
int PhraseOfStoredNumber(int code) {
  if (code < 0 || code >= LYRIC_STORED_CODES) return -1;
  // The numbering only grows, so a walk back from the code finds its phrase.
  for (int phrase = code; phrase >= code - 6 && phrase >= 0; --phrase) {
    if (StoredPhraseNumber(phrase) == code) return phrase < LYRIC_PHRASES ? phrase : -1;
  }
  return -1;
}

int SongPhraseGroup(int prefecture) {
  if (prefecture <= 1) return 0;
  if (prefecture <= 13) return prefecture - 1;
  return prefecture - 2;
}

void SchoolSong_Store(SystemRecord& system, const int phrases[SONG_LINES], int tune) {
  for (int line = 0; line < SONG_LINES; ++line) PutField(system, kLineFields[line], StoredPhraseNumber(phrases[line]));
  PutField(system, kTuneField, tune);
}

// Convert the lines with PhraseOfStoredNumber before storing them again: passing code 181 straight
// back would store 183.
SchoolSong SchoolSong_Load(const SystemRecord& system) {
  SchoolSong song;
  for (int line = 0; line < SONG_LINES; ++line) song.lines[line] = GetField(system, kLineFields[line]);
  song.tune = GetField(system, kTuneField);
  return song;
}

// Code 120 is frame 29 of picture 3. Code 803 is frame 0 of picture 17; the remainder by 4 works
// there because 800 divides evenly.
LyricPicturePlace Lyric_PicturePlace(int code) {
  LyricPicturePlace place;
  if (code < 0 || code >= LYRIC_STORED_CODES) return place;
  place.picture = code / LYRIC_PICTURE_FRAMES + 1;
  place.frame = place.picture == LYRIC_PICTURES ? LYRIC_LAST_PICTURE_FRAMES - 1 - code % LYRIC_LAST_PICTURE_FRAMES
                                                : LYRIC_PICTURE_FRAMES - 1 - code % LYRIC_PICTURE_FRAMES;
  return place;
}

int Lyric_PictureFrames(int picture) {
  if (picture < 1 || picture > LYRIC_PICTURES) return 0;
  return picture == LYRIC_PICTURES ? LYRIC_LAST_PICTURE_FRAMES : LYRIC_PICTURE_FRAMES;
}
