/*
 * The song screen's rules without any window: stepping tunes, mapping list rows to phrases,
 * scrolling and editing the lyrics. Line functions keep selected at -1 or a valid line, and their
 * result tells whether anything changed.
 */
#include "screens/making/kouka_rules.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

// Wraps round: tune 1 is followed by SONG_TUNES.
int MakingKouka_PrevTune(int tune) { return tune <= 1 ? SONG_TUNES : tune - 1; }

int MakingKouka_NextTune(int tune) { return tune >= SONG_TUNES ? 1 : tune + 1; }

int MakingKouka_Candidate(int prefecture, int index) {
  if (index < 0 || index >= KOUKA_CANDIDATES) return -1;
  if (index < LYRIC_GENERAL_PHRASES) return index;
  // The local phrases lie in groups of equal size; the first row after the general ones gives
  // phrase 0 of the prefecture's group.
  return LYRIC_LOCAL_FIRST + LYRIC_GROUP_PHRASES * SongPhraseGroup(prefecture) + (index - LYRIC_GENERAL_PHRASES);
}

int MakingKouka_ScrollTo(int first, int code, int thumb) {
  int to = first;
  switch (code) {
    // Codes are the Win32 SB_ values: line, page and thumb track.
    case 0: to = first - 1; break;
    case 1: to = first + 1; break;
    case 2: to = first - KOUKA_COLUMNS; break;
    case 3: to = first + KOUKA_COLUMNS; break;
    case 5: to = thumb; break;
    default: return -1;
  }
  // A page left from 5 would be negative and ends at 0.
  return std::clamp(to, 0, KOUKA_LAST_FIRST);
}

bool KoukaLyrics_Complete(const KoukaLyrics& lyrics) {
  return std::none_of(std::begin(lyrics.phrase), std::end(lyrics.phrase),
                      [](int p) { return p == KOUKA_NO_PHRASE; });
}

void KoukaLyrics_Select(KoukaLyrics& lyrics, int line) {
  if (line < 0 || line >= KOUKA_LINES) return;
  lyrics.selected = line;
  if (lyrics.hovered == line) lyrics.hovered = -1;
}

bool KoukaLyrics_EmptyIfSelected(KoukaLyrics& lyrics, int line) {
  if (line < 0 || line >= KOUKA_LINES || lyrics.selected != line) return false;
  lyrics.phrase[line] = KOUKA_NO_PHRASE;
  lyrics.selected = -1;
  return true;
}

bool KoukaLyrics_Place(KoukaLyrics& lyrics, int phrase) {
  if (lyrics.selected < 0 || phrase < 0) return false;
  lyrics.phrase[lyrics.selected] = phrase;
  return true;
}

bool KoukaLyrics_EmptySelected(KoukaLyrics& lyrics) {
  if (lyrics.selected < 0) return false;
  lyrics.phrase[lyrics.selected] = KOUKA_NO_PHRASE;
  // Deselects too, so a second call changes nothing.
  lyrics.selected = -1;
  return true;
}

void KoukaLyrics_EmptyAll(KoukaLyrics& lyrics) {
  std::fill(std::begin(lyrics.phrase), std::end(lyrics.phrase), KOUKA_NO_PHRASE);
  lyrics.selected = -1;
  lyrics.hovered = -1;
}

void KoukaLyrics_Randomise(KoukaLyrics& lyrics) {
  // Draws from the general phrases only; the same one may come twice.
  for (int& p : lyrics.phrase) p = std::rand() % LYRIC_GENERAL_PHRASES;
  lyrics.selected = -1;
  lyrics.hovered = -1;
}

bool MakingKouka_TuneEnded(bool watching, int current_music, int music_mode, int music_status) {
  // The music range keeps the screen's own music from counting as an ended tune.
  return watching && current_music >= KOUKA_TUNE_MUSIC_BASE + 1 &&
         current_music <= KOUKA_TUNE_MUSIC_BASE + SONG_TUNES && (music_mode == 0 || music_mode == 1) &&
         music_status == 2;
}
