/*
 * Validates the school record first, because the player count it yields bounds the loop over the
 * players. Both blocks are copied into properly typed objects before they are read, and the first
 * value out of range rejects the whole team.
 */
#include "net/team_check.h"

#include <cstring>
#include <memory>

#include "data/person.h"
#include "data/school.h"

namespace {

constexpr int kMaxPrefecture = 48;
constexpr int kMaxManagers = 6;
constexpr int kSlots = 16;
constexpr int kLastSlotPosition = 11;
constexpr int kLastFieldPosition = 8;
constexpr int kLastBattingPlace = 8;
constexpr int kLastSkill = 53;
constexpr int kLastRepertoire = 5;
constexpr int kLastBreaking = 7;

bool CheckSchool(const SchoolRecord& s, int* players) {
  if (s.prefecture > kMaxPrefecture) return false;
  const int count = s.first_years + s.second_years + s.third_years;
  // The count is handed out only after this limit, so the caller cannot index past TEAM_PLAYERS.
  if (count > TEAM_PLAYERS || s.manager_count > kMaxManagers) return false;
  *players = count;
  for (int i = 0; i < kSlots; ++i) {
    const int member = s.registered[i];
    // Two markers pass as empty slots; other values must name a present player. With 20 players,
    // 19 passes and 20 fails.
    if (member != REGISTERED_EMPTY && member != 255 && member >= count) return false;
    const int position = s.registered_position[i];
    if (position > kLastSlotPosition) return false;
    // Only the fielders' batting place is an index; the bench holds 9.
    if (position <= kLastFieldPosition && s.batting_place[i] > kLastBattingPlace) return false;
  }
  return true;
}

bool CheckPlayer(const PlayerRecord& p, int n) {
  // A player must carry its own place in the block, which also excludes duplicates.
  if (p.index != n) return false;
  // The upper four bits hold the position: 0x83 gives 8 and passes, 0x90 gives 9 and fails.
  if ((p.position_type >> 4) > kLastFieldPosition) return false;
  if (p.pitch_repertoire > kLastRepertoire) return false;
  for (int i = 0; i < 6; ++i) {
    if (p.breaking[i] > kLastBreaking) return false;
    const unsigned skill = p.skills[i];
    if (skill > kLastSkill && skill != 65535) return false;
  }
  return true;
}

}  // namespace

bool Team_CheckPeerData(const PeerTeamData& team) {
  auto school = std::make_unique<SchoolRecord>();
  std::memcpy(school.get(), team.school, sizeof *school);
  int count = 0;
  if (!CheckSchool(*school, &count)) return false;
  auto players = std::make_unique<TeamBlock>();
  std::memcpy(players.get(), team.players, sizeof *players);
  for (int n = 0; n < count; ++n)
    if (!CheckPlayer((*players)[static_cast<std::size_t>(n)], n)) return false;
  return true;
}
