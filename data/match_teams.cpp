/*
 * Keeps the two match slots in one function-local static, built on first use and reached through
 * MatchTeam_Slot.
 */
#include "data/match_teams.h"

#include <array>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<MatchTeamSlot>);

std::uint8_t PracticeOpponentSide = 0;
std::uint8_t OfficialMatchFlag = 0;
TournamentGamePlace TournamentGame;

namespace {
std::array<MatchTeamSlot, 2>& Slots() {
  static std::array<MatchTeamSlot, 2> slots{};
  return slots;
}
}  // namespace

// Any value other than MATCH_SLOT_A selects the second slot.
MatchTeamSlot& MatchTeam_Slot(int side) { return Slots()[side == MATCH_SLOT_A ? 0 : 1]; }

void MatchTeam_Clear(int side) { std::memset(&MatchTeam_Slot(side), 0, sizeof(MatchTeamSlot)); }
