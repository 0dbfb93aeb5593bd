// The director's time-outs as plain rules: a left click on the match
// window calls time or resumes play, and the substitution commands pause
// the match before their window opens (message 49202). Each rule maps the
// match's time-out state and what stands open to what the window then
// does; the window procedure only routes the message and applies the
// result.
#pragma once

#include <cstdint>

// Time-out states of MatchContext::pause.
constexpr std::uint8_t kTimeRunning = 0;
constexpr std::uint8_t kTimeCalled = 1;
constexpr std::uint8_t kTimeRequested = 2;

struct TimeOutInput {
  std::uint8_t pause = kTimeRunning;
  // 1 from the start of a pitch until the orders open again
  // (PitchFlow::ordersLocked).
  std::uint8_t ordersLocked = 0;
  bool substitutionOpen = false;  // MatchOrders.substitution_open
  bool moundVisit = false;        // the mound-visit flag
  bool settingsOpen = false;      // the settings or the shortcut settings window
};

struct TimeOutResult {
  bool callTime = false;     // the umpire calls time (voice 21)
  bool playBall = false;     // the umpire resumes play (voice 22)
  bool scoreboard = false;   // the line-score board is redrawn
  bool restartWait = false;  // the wait before the next pitch starts again (frames-ready 0)
  std::uint8_t pause = kTimeRunning;
  std::uint8_t ordersLocked = 0;
};

// A left click on the match window (after the opening scene). Nothing while
// a substitution window is open or a mound visit runs. With the orders open
// it calls time, or resumes play unless a settings window is open; during a
// pitch it only requests time, which the pitch cycle takes when the orders
// next open.
TimeOutResult Siai_ClickTimeOut(const TimeOutInput& in);

// 49202, before a substitution command: with the orders open and the match
// running, time is called without the umpire's voice; during a pitch any
// time-out is dropped (the substitution waits for the pitch). Nothing while
// a substitution window is open.
TimeOutResult Siai_PauseForSubstitution(const TimeOutInput& in);
