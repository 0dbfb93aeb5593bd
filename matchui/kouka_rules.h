// The school-song ceremony's rules as plain code: the song read from the
// system record, the melody's nine intervals, the lyric pictures' frames
// and the step machine that the ceremony's 50 ms tick runs. The machine
// says what to do (play the melody, start or stop the one-shot timer of an
// interval, reveal one pixel column of a line, change the scene, finish);
// the window (kouka.h) does it.
#pragma once

#include <cstdint>

#include "data/lyrics.h"
#include "data/system.h"

constexpr int KOUKA_SONG_LINES = SONG_LINES;  // 8
constexpr int KOUKA_INTERVALS = 9;
constexpr int KOUKA_MELODIES = SONG_TUNES;  // 12
constexpr int KOUKA_MUSIC_BASE = 28;        // the melody's music is melody + 28
constexpr int KOUKA_REVEAL_TICKS = 32;      // one column of a line per tick
constexpr int KOUKA_FINAL_PAUSE_TICKS = 60;

// Steps of the machine.
constexpr int KOUKA_STEP_IDLE = -1;
constexpr int KOUKA_STEP_MUSIC = 0;
constexpr int KOUKA_STEP_FIRST_TIMER = 1;
constexpr int KOUKA_STEP_FINAL_WAIT = 42;
constexpr int KOUKA_STEP_LAST_STOP = 43;
constexpr int KOUKA_STEP_FINISH = 44;
constexpr int KOUKA_STEP_CLICKED = 100;

// Scene phases: the school picture, the flag scene, the school again.
constexpr int KOUKA_PHASE_SCHOOL = 0;
constexpr int KOUKA_PHASE_FLAG = 1;
constexpr int KOUKA_PHASE_SCHOOL_AGAIN = 2;

// Where line k's columns are copied from (x of the finished line) and
// where its reveal draws column n.
constexpr int KOUKA_LYRIC_Y = 40;
constexpr int KOUKA_LYRIC_HEIGHT = 344;
constexpr int KOUKA_LYRIC_WIDTH = 32;
inline int Kouka_LineX(int k) { return 488 - 56 * k; }
inline int Kouka_RevealX(int k, int n) { return 519 - 56 * k - n; }

// The melody's nine intervals in milliseconds; a melody outside 1..12 (no
// song chosen) takes melody 1's.
const std::uint16_t* Kouka_MelodyIntervals(int melody);

// The user's school song: eight phrase codes and the melody.
struct KoukaSong {
  int phrase[KOUKA_SONG_LINES] = {};
  int melody = 1;
};
KoukaSong Kouka_ReadSong(const SystemRecord& system);

// The multimedia timer's two flags: usable (cleared for the rest of the
// run once a timer cannot be set up) and fired (set by its callback).
struct KoukaTimerFlags {
  bool usable = true;
  bool fired = false;
};

// The machine's own state.
struct KoukaMachine {
  int step = KOUKA_STEP_IDLE;
  int reveal = 0;  // 0..32
  int phase = KOUKA_PHASE_SCHOOL;
  int finalWait = 0;  // 0 for timer 8, 1 for the music to stop, 2 pausing
  int pause = 0;
};

// What the machine asks for on one tick.
struct KoukaActions {
  bool playMusic = false;
  int startTimer = -1;  // the interval whose one-shot timer starts
  bool stopTimer = false;
  int scene = -1;       // the scene phase to show (with the finished lines)
  int revealLine = -1;  // line k's column n is revealed
  int revealColumn = 0;
  bool stopMusic = false;
  bool finish = false;
};

// One 50 ms tick at the machine's step. musicMode is the settings' (0 CD
// audio, 1 MIDI, 2 no music); musicStopped whether the player reports the
// music stopped.
KoukaActions Kouka_Step(KoukaMachine& m, KoukaTimerFlags& timer, int musicMode, bool musicStopped);
