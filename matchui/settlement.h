// The settlement of a finished match: pitchers of record and pitching
// feats, both schools' win-loss counters, the record books, the match's
// statistics written back into the pre-match team data, team totals,
// growth and reputation, the report to the tournament and the school files.
//
// Plain functions over the match and one SettlementPorts: the records they
// change and the calls they make outside the match. The program binds the
// game's own records and calls (settlement_service.h); tests bind fixtures
// and recording doubles. Functions that draw expect the match's
// MatchRandScope.
#pragma once

#include <cstdint>
#include <functional>

#include "data/match_teams.h"
#include "data/record_books.h"
#include "data/system.h"
#include "match/context.h"
#include "season/events/season_events.h"

struct SettlementPorts {
  // The pre-match team data of both sides ([0] bats first): what the
  // teams' own records held before the match.
  MatchTeamSlot* preMatch[2] = {nullptr, nullptr};
  // The own school's records, which receive the own side's settled data.
  SchoolRecord* ownSchool = nullptr;
  DirectorRecord* ownDirector = nullptr;
  ManagerTable* ownManagers = nullptr;
  TeamBlock* ownTeam = nullptr;
  // The record books with the system record; the kind is the match's.
  KirokuBooks books;
  // The side the calendar recorded for the own school: 1 bats first.
  std::uint8_t ownBatsFirst = 1;
  // The match belongs to a tournament (its result goes to the bracket).
  bool tournament = false;
  // Tnmt_RecordOwnResult(0, runs first, runs second, 0).
  std::function<void(int, int, int, int)> recordOwnResult;
  std::function<void(const StandoutMatch&)> noteStandouts;
  // Rewrites the opponent's school file from its pre-match records.
  std::function<void(MatchTeamSlot&)> updateSchoolFile;
  // The end of an internet match: the settings the match changed are put
  // back and the game is saved into the slot the mode was started on.
  struct InternetEnd {
    // Receives the speed (+48) and the play mode (bits 0..1 of +0).
    SystemRecord* system = nullptr;
    // The speed setting as the match window found it.
    std::uint8_t savedSpeed = 0;
    // The play mode the link kept when the match was agreed.
    std::uint8_t keptPlayMode = 0;
    // Saves the whole game into its slot.
    std::function<void()> save;
  } internet;
};

// The whole settlement, once per match when it is over.
void Kekka_SettleMatch(MatchContext& m, SettlementPorts& ports);

// Games, wins, losses and draws of both schools' match copies by the
// match kind.
void Stat_CountTeamResult(MatchContext& m);

// The own side's growth and reputation after the match (not after an
// internet match): players, director, school values and reputation.
void Kekka_ApplyPostMatchGrowth(MatchContext& m, SettlementPorts& ports);

// An amount of mental growth scaled down by the player's current mental
// value (+113): below 108 whole, below 139 8/10, below 169 5/10, else 4/10.
int Kekka_GrowthStep(const PlayerRecord& player, int amount);

// The reputation of side 0 (batting first) or 1 after a loss or a win, by
// the match kind and the reputation level; kept within 0..999.
void Kekka_LowerReputation(MatchContext& m, int side);
void Kekka_RaiseReputation(MatchContext& m, int side);
