// The whole data of a new game, made when the director screen's OK ends the
// school-creation chain: the own school's players, managers and file, the
// alumni, the system record, the non-club people, the event states with the
// first year's plug-ins, and a director, team and managers for every other
// school of the prefecture, each written as a work file of the game folder.
//
// The build is plain code over the game state: what it shows while it runs
// and the message pump between schools are given by the caller, so that a
// test runs it without windows. Every random draw comes from the game's
// generator in a fixed order, so the same seed gives the same files.
#pragma once

#include <cstdint>

#include "data/game_state.h"

// What the build tells its caller while it runs.
class NewGameProgress {
 public:
  virtual ~NewGameProgress() = default;
  // Before the people of school number `school` of the prefecture's `count`
  // are made.
  virtual void School(int school, int count) = 0;
  // After each school: let waiting messages run.
  virtual void Pump() = 0;
};

// The progress text for school number `school` of `count` (CP932) into out.
void NewGame_ProgressText(char* out, int size, int school, int count);

// The event states of a new game: every entry 255 (nobody), with its done
// flag and its value 0, written to the game folder; then the plug-ins of
// the first year are loaded with the done flags of the repeatable ones
// cleared.
void NewGame_StartEvents(EventStateTable& events);

// The calendar's running state at the end of the system record as a new
// game starts it: the nine counters and flags and the four 16-bit values
// 0, the eight remembered school references -1, the last flag 0.
void NewGame_ResetYearBookkeeping(SystemRecord& system);

// Builds the new game from the records the chain made (the own school and
// its director) into g and the game folder. match_setup, when given, is the
// match set-up record, marked as no match set up. The school files, the
// system record, the people, the tournament header and the event states are
// written; a write that fails does not stop the build.
void NewGame_Build(GameState& g, std::uint8_t* match_setup, NewGameProgress& progress);
