/*
 * Decides, one tick at a time, what the ceremony does next, and supplies the song and the waiting
 * times it runs on. The caller keeps the machine and the timer flags between ticks and carries out
 * the returned actions. Steps 2 to 41 give each of the eight lines five steps: wait, stop the
 * timer, start the next one, reset the reveal, reveal. The steps after them wait out the last
 * interval and the music before finishing.
 */
#include "matchui/kouka_rules.h"

namespace {

// Row melody - 1. Entry k is the wait before line k appears; entry 8 is the wait after the last
// line has started.
constexpr std::uint16_t kIntervals[KOUKA_MELODIES][KOUKA_INTERVALS] = {
    {5000, 4000, 4000, 4000, 4000, 5000, 4000, 5000, 10000}, {1000, 4000, 4000, 4000, 3000, 5000, 5000, 4000, 7000},
    {5000, 4000, 4000, 5000, 4000, 4000, 4000, 6000, 4000},  {1000, 4000, 4000, 5000, 4000, 4500, 5500, 5500, 9500},
    {5200, 4000, 4000, 4000, 4000, 5000, 4000, 4000, 7800},  {4000, 4500, 5000, 3500, 4000, 5000, 4000, 4000, 10000},
    {1000, 5000, 4000, 4000, 5000, 4000, 4000, 4000, 8000},  {4000, 3000, 4000, 4000, 4000, 4000, 4000, 4000, 8000},
    {3000, 4000, 4000, 5000, 4000, 3000, 4000, 5000, 7000},  {1000, 4000, 4000, 4000, 5000, 3500, 3500, 4000, 8000},
    {5000, 5000, 4000, 4000, 4000, 5000, 4000, 5000, 10000}, {5000, 5000, 4000, 4000, 4000, 5000, 4000, 5000, 10000},
};

constexpr int kMusicCd = 0;
constexpr int kMusicMidi = 1;

}  // namespace

const std::uint16_t* Kouka_MelodyIntervals(int melody) {
  if (melody < 1 || melody > KOUKA_MELODIES) melody = 1;
  return kIntervals[melody - 1];
}

KoukaSong Kouka_ReadSong(const SystemRecord& system) {
  const SchoolSong stored = SchoolSong_Load(system);
  KoukaSong song;
  for (int k = 0; k < KOUKA_SONG_LINES; ++k) song.phrase[k] = stored.lines[k];
  song.melody = stored.tune;
  return song;
}

KoukaActions Kouka_Step(KoukaMachine& m, KoukaTimerFlags& timer, int musicMode, bool musicStopped) {
  KoukaActions a;
  const int s = m.step;
  if (s < 0) return a;
  if (s >= KOUKA_STEP_CLICKED) {
    a.stopTimer = true;
    a.stopMusic = true;
    a.finish = true;
    m.step = KOUKA_STEP_IDLE;
    return a;
  }
  if (s == KOUKA_STEP_MUSIC) {
    a.playMusic = true;
    m.step = KOUKA_STEP_FIRST_TIMER;
    return a;
  }
  if (s == KOUKA_STEP_FIRST_TIMER) {
    a.startTimer = 0;
    m.step = 2;
    return a;
  }
  if (s < KOUKA_STEP_FINAL_WAIT) {
    const int k = (s - 2) / 5;
    switch ((s - 2) % 5) {
      case 0:  // wait for timer k
        // Without a usable timer nothing would ever set the flag, so the lines follow each other
        // with no wait.
        if (!timer.usable) {
          ++m.step;
        } else if (timer.fired) {
          timer.fired = false;
          ++m.step;
        }
        return a;
      case 1:
        a.stopTimer = true;
        ++m.step;
        return a;
      case 2:
        // Started before line k is revealed, so the reveal's 32 ticks (1.6 s) count as part of the
        // interval.
        a.startTimer = k + 1;
        ++m.step;
        return a;
      case 3:
        m.reveal = 0;
        ++m.step;
        return a;
      default:  // reveal line k
        // The phase test asks for the scene change only on the first of the line's 32 ticks.
        if (k == 3 && m.phase == KOUKA_PHASE_SCHOOL) {
          a.scene = KOUKA_PHASE_FLAG;
          m.phase = KOUKA_PHASE_FLAG;
        } else if (k == 6 && m.phase == KOUKA_PHASE_FLAG) {
          a.scene = KOUKA_PHASE_SCHOOL_AGAIN;
          m.phase = KOUKA_PHASE_SCHOOL_AGAIN;
        }
        a.revealLine = k;
        a.revealColumn = m.reveal;
        if (++m.reveal >= KOUKA_REVEAL_TICKS) {
          ++m.step;
          m.finalWait = 0;
        }
        return a;
    }
  }
  switch (s) {
    case KOUKA_STEP_FINAL_WAIT:
      if (!timer.usable) {
        m.step = KOUKA_STEP_LAST_STOP;
        return a;
      }
      switch (m.finalWait) {
        case 0:
          if (!timer.fired) return a;
          timer.fired = false;
          if (musicMode == kMusicCd || musicMode == kMusicMidi) {
            m.finalWait = 1;
          } else {
            m.finalWait = 2;
            m.pause = 0;
          }
          return a;
        case 1:
          // CD audio ends the ceremony as soon as it stops; MIDI adds the pause of 60 ticks (3 s),
          // which silent mode enters directly.
          if (!musicStopped) return a;
          if (musicMode == kMusicMidi) {
            m.finalWait = 2;
            m.pause = 0;
          } else {
            m.step = KOUKA_STEP_LAST_STOP;
          }
          return a;
        default:
          if (++m.pause >= KOUKA_FINAL_PAUSE_TICKS) m.step = KOUKA_STEP_LAST_STOP;
          return a;
      }
    case KOUKA_STEP_LAST_STOP:
      a.stopTimer = true;
      m.step = KOUKA_STEP_FINISH;
      return a;
    case KOUKA_STEP_FINISH:
      a.finish = true;
      m.step = KOUKA_STEP_IDLE;
      return a;
    default:
      m.step = KOUKA_STEP_IDLE;
      return a;
  }
}
