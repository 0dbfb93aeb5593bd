// The game's records in play: one object in static storage that every
// subsystem reaches through Game_State(). The records are the ones the save
// slots store; the 12.9 MB school database lives here too, never on a stack.
#pragma once

#include <array>

#include "data/records.h"

struct GameState {
  SystemRecord system;
  ScheduleRecord schedule;

  // The user's school.
  SchoolRecord school;
  DirectorRecord director;
  ManagerTable managers;  // the first school.manager_count in use
  TeamBlock team;         // the first School_PlayerCount(school) in use

  TeamBlock retired_players;
  ManagerTable retired_managers;
  NewMemberTable new_members;
  KounaiTable kounai;
  ObTable alumni;
  RecruitTable recruits;
  PrefectureTable prefectures;
  std::array<RecordBook, RECORD_BOOKS> record_books;  // by RECORD_BOOK_* kind
  EventStateTable events;
  TaikaiRecord taikai;
  TournamentInfo tournament_info;  // header only; the tables belong to the tournament code
  TModeTable tmode;
  DirectorIndex director_index;
  SchoolDatabase school_db;
};

static_assert(std::is_trivially_copyable_v<GameState>);

// The system record of the game in play while a data change or member
// creation works on a loaded slot; put back when that mode ends.
extern SystemRecord SystemRecordBackup;
static_assert(sizeof(SystemRecordBackup) == 33393);

// The one game state of the program.
GameState& Game_State();

// Clears every record to zero bytes, as at program start. Tests call it so
// that no state leaks from one test into the next.
void Game_Reset();
