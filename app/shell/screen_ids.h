// Screen ids. A screen a menu command opens is named by its command id
// (MenuCommandId, data/menu_commands.h); a screen only the scene sequencer
// opens, or one the sequencer opens with other records or another parent
// than its command does, has a SequencerScreenId of its own, numbered above
// every command id so that one ScreenId names any screen.
#pragma once

#include "data/menu_commands.h"

enum SequencerScreenId : int {
  SCREEN_TOPMENU = 20000,
  // School creation: the frame, then its pages inside it.
  SCREEN_MAKING_FRAME,
  SCREEN_MAKING_EVENT_MODE,
  SCREEN_MAKING_SCHOOL,
  SCREEN_MAKING_KOUSYO,
  SCREEN_MAKING_KOUKA,
  SCREEN_MAKING_UNIFORM,
  SCREEN_MAKING_SEIHUKU,
  SCREEN_MAKING_KOUSYA,
  SCREEN_MAKING_KANTOKU,
  // The season between days: pictures (the argument is the kind), the
  // school's event picture (the argument is the picture), new members, the
  // daily report, the tournament table.
  SCREEN_SEASON_PICTURE,
  SCREEN_SCHOOL_EVENT,
  SCREEN_NEW_MEMBERS,
  SCREEN_DAILY_REPORT,
  SCREEN_TOURNAMENT_TABLE,
  // Around a match: the starting order with the own records, the result.
  SCREEN_STARTING_ORDER,
  SCREEN_MATCH_RESULT,
  // A movie (the argument is the movie) and the ending.
  SCREEN_MOVIE,
  SCREEN_ENDING,
  // The title's screens besides the top menu: the data select in any of
  // its modes (the argument is the mode), the tournament mode, the data
  // change and the member creation (the argument is the slot).
  SCREEN_SELECTDATA,
  SCREEN_TOURNAMENT_MODE,
  SCREEN_DATA_CHANGE,
  SCREEN_MEMBER_CREATION,
  // The practice-match application the schedule screen opens, and the
  // morning's request that the sequencer rolls (their Window menu commands
  // only bring an open one back).
  SCREEN_MATCH_APPLICATION,
  SCREEN_MATCH_REQUEST,
};

// Converts from either kind of id on its own, so that callers write the
// command or the sequencer's name as it is.
struct ScreenId {
  int value;
  constexpr ScreenId(MenuCommandId command) : value(command) {}
  constexpr ScreenId(SequencerScreenId screen) : value(screen) {}
  constexpr explicit ScreenId(int id) : value(id) {}
  friend constexpr bool operator==(ScreenId, ScreenId) = default;
};
