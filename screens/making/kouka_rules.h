// The rules of the school song screen as plain functions: the tune's wrap,
// the eight lyric lines and what a click, a double click and the buttons do
// to them, the phrase list's candidates and scrolling, and the test that
// ends a played tune. The screen (screens/making/kouka.cpp) calls these;
// the tests check them without windows.
#pragma once

#include "data/lyrics.h"

constexpr int KOUKA_LINES = SONG_LINES;
constexpr int KOUKA_CANDIDATES = LYRIC_GENERAL_PHRASES + LYRIC_GROUP_PHRASES;  // 430
constexpr int KOUKA_COLUMNS = 32;                                              // list columns in view
constexpr int KOUKA_LAST_FIRST = KOUKA_CANDIDATES - KOUKA_COLUMNS;             // 398
constexpr int KOUKA_NO_PHRASE = -1;
// The tunes are music 29 to 40 (28 + tune); the screen's own music is 10.
constexpr int KOUKA_TUNE_MUSIC_BASE = 28;
constexpr int KOUKA_SCREEN_MUSIC = 10;

// Previous and next tune, wrapping round 1..12.
int MakingKouka_PrevTune(int tune);
int MakingKouka_NextTune(int tune);

// The phrase of list candidate `index` (0..429) for a school of
// `prefecture`: candidates 0-421 are the general phrases, 422-429 the
// eight local phrases of the prefecture's group; -1 outside the list.
int MakingKouka_Candidate(int prefecture, int index);

// The list's first visible candidate after a scroll request (the codes of
// the picture scroll bar: 0/1 a column, 2/3 a page of 32, 5 to the thumb),
// clamped to 0..398; -1 for a code the list ignores.
int MakingKouka_ScrollTo(int first, int code, int thumb);

// The eight lines of the lyrics: a phrase number or KOUKA_NO_PHRASE each;
// at most one line selected; the line under the pointer.
struct KoukaLyrics {
  int phrase[KOUKA_LINES] = {KOUKA_NO_PHRASE, KOUKA_NO_PHRASE, KOUKA_NO_PHRASE, KOUKA_NO_PHRASE,
                             KOUKA_NO_PHRASE, KOUKA_NO_PHRASE, KOUKA_NO_PHRASE, KOUKA_NO_PHRASE};
  int selected = -1;
  int hovered = -1;
};

// Next may be pressed exactly when every line holds a phrase.
bool KoukaLyrics_Complete(const KoukaLyrics& lyrics);
// A click on a line: it becomes the selected one and counts as not under
// the pointer until the pointer moves again.
void KoukaLyrics_Select(KoukaLyrics& lyrics, int line);
// A double click on a line: the selected line becomes empty and
// unselected; true when it was the selected one.
bool KoukaLyrics_EmptyIfSelected(KoukaLyrics& lyrics, int line);
// A double click on a list column: the selected line, if any, takes the
// phrase and stays selected; false (nothing changed) without a selection.
bool KoukaLyrics_Place(KoukaLyrics& lyrics, int phrase);
// The selected line, if any, becomes empty and unselected; true when one did.
bool KoukaLyrics_EmptySelected(KoukaLyrics& lyrics);
// All lines empty, none selected or under the pointer.
void KoukaLyrics_EmptyAll(KoukaLyrics& lyrics);
// Every line a random general phrase, rand() % 422 in line order (the C
// library's generator, which this screen never seeds); none selected or
// under the pointer.
void KoukaLyrics_Randomise(KoukaLyrics& lyrics);

// The tune watch's test, made every 500 ms: a played tune (music 29..40)
// has stopped or ended (music status 2) while the watch runs under music
// mode 0 or 1; the screen then goes back to its own music.
bool MakingKouka_TuneEnded(bool watching, int current_music, int music_mode, int music_status);
