/*
 * Keeps two views of one assignment in step: the number stored in each player record, and a slot
 * table where number n sits at index n - 1. The table is built from the records, and after that
 * both kinds of drag change the two together, so a table must always be passed with the team it
 * was built from. Numbers change in place, so the opening bytes have to be saved before the first
 * move: cancelling restores them, and committing measures each mood change against them.
 */
#include "screens/commands/sebango_rules.h"

#include "data/lineup.h"

namespace {

int Number(const PlayerRecord& p) { return static_cast<int>(Player_UniformNumber(p)); }

void SetNumber(PlayerRecord& p, int number) { Player_SetUniformNumber(p, static_cast<unsigned>(number)); }

bool IsField(int number) { return number >= 1 && number <= SEBANGO_FIELD_SLOTS; }
bool IsBench(int number) { return number > SEBANGO_FIELD_SLOTS && number <= SEBANGO_SLOTS; }

// The sum is made in int and then limited, so the byte can't wrap: 250 + 10 gives 255, and 4 - 10
// gives 0.
std::uint8_t AddClamped(std::uint8_t value, int change) {
  const int v = static_cast<int>(value) + change;
  return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

int AbilitySum(const ManagerRecord& m) {
  int sum = 0;
  for (int k = 0; k < 8; ++k) sum += m.abilities[static_cast<std::size_t>(k)];
  return sum;
}

}  // namespace

int Sebango_ClubCount(const SchoolRecord& school) {
  const int n = School_PlayerCount(school);
  // The screen's array of opening numbers has TEAM_PLAYERS bytes, so a larger count would run past
  // its end.
  return n > TEAM_PLAYERS ? TEAM_PLAYERS : n;
}

SebangoSlots Sebango_SlotsFromNumbers(const PlayerRecord* team, int count) {
  SebangoSlots slots{};
  // Index 0 is a real player, so zeroed slots would all seem to be held by him.
  for (int& p : slots.player) p = -1;
  for (int i = 0; i < count; ++i) {
    const int n = Number(team[i]);
    if (n >= 1 && n <= SEBANGO_SLOTS) slots.player[n - 1] = i;
  }
  return slots;
}

void Sebango_SaveOpening(const PlayerRecord* team, int count, std::uint8_t* opening) {
  for (int i = 0; i < count; ++i) opening[i] = static_cast<std::uint8_t>(Number(team[i]));
}

void Sebango_RestoreOpening(PlayerRecord* team, int count, const std::uint8_t* opening) {
  for (int i = 0; i < count; ++i) SetNumber(team[i], opening[i]);
}

bool Sebango_OkEnabled(const SebangoSlots& slots) {
  for (int p : slots.player) {
    if (p < 0) return false;
  }
  return true;
}

bool Sebango_AutoAllowed(const PlayerRecord* team, int count) {
  bool seen[SEBANGO_FIELD_SLOTS] = {};
  for (int i = 0; i < count; ++i) {
    const int position = static_cast<int>(Player_Position(team[i]));
    if (position < SEBANGO_FIELD_SLOTS) seen[position] = true;
  }
  for (bool s : seen) {
    if (!s) return false;
  }
  return true;
}

bool Sebango_Listed(const PlayerRecord& player) {
  return Number(player) == 0 && player.lineup_block == 0 && Player_Absent(player) == 0;
}

void Sebango_MoveSlot(PlayerRecord* team, SebangoSlots& slots, int from, int to) {
  if (from < 0 || from >= SEBANGO_SLOTS || to < 0 || to >= SEBANGO_SLOTS || from == to) return;
  const int mover = slots.player[from];
  if (mover < 0) return;
  // Read before the slot is overwritten. An empty target gives -1, which then marks the source
  // slot empty, so moving and exchanging share the same lines. With player 7 in slot 2 and player
  // 20 in slot 11, player 7 gets number 12 and player 20 gets number 3.
  const int holder = slots.player[to];
  SetNumber(team[mover], to + 1);
  slots.player[to] = mover;
  slots.player[from] = holder;
  if (holder >= 0) SetNumber(team[holder], from + 1);
}

void Sebango_PlaceFromList(PlayerRecord* team, SebangoSlots& slots, int player, int to) {
  if (player < 0 || to < 0 || to >= SEBANGO_SLOTS) return;
  const int holder = slots.player[to];
  if (holder == player) return;
  if (holder >= 0) SetNumber(team[holder], 0);
  // Clears any slot the player still holds, so he can't stand in two slots at once.
  for (int& p : slots.player) {
    if (p == player) p = -1;
  }
  SetNumber(team[player], to + 1);
  slots.player[to] = player;
}

SebangoSlots Sebango_AutoPlayers(PlayerRecord* team, int count, const SchoolRecord& school,
                                 const DirectorRecord& director) {
  SchoolRecord scratch = school;
  // The selection's result comes back through the numbers in the team records, hence the rebuilt
  // table; what it writes to the scratch school is dropped.
  Lineup_AutoSelectMembers(team, scratch, director);
  return Sebango_SlotsFromNumbers(team, count);
}

bool Sebango_ManagerListed(const ManagerRecord& manager) {
  return manager.hidden == 0 && (Rec_U8(manager, 55) & 0x1F) == 0;
}

int Sebango_CurrentHeadManager(const ManagerRecord* managers, int count) {
  for (int i = 0; i < count; ++i) {
    if (Rec_U8(managers[i], 57) == 1) return i;
  }
  return -1;
}

int Sebango_AutoManager(const ManagerRecord* managers, int count) {
  if (count <= 0) return -1;
  int chosen = 0;
  for (int i = 1; i < count; ++i) {
    const ManagerRecord& m = managers[i];
    if (!Sebango_ManagerListed(m)) continue;
    const int mine = Rec_U8(m, 46), best = Rec_U8(managers[chosen], 46);
    // Both comparisons are strict, so on a full tie the earlier manager stays.
    if (mine > best || (mine == best && AbilitySum(m) > AbilitySum(managers[chosen]))) chosen = i;
  }
  return chosen;
}

// Only the kind of number matters, not its value: 3 to 7 changes nothing, 12 to 5 gives +5 and +5,
// and 5 to 12 takes the same away. Losing number 12 altogether costs 10 and 5, losing number 5
// costs 10 and 10.
SebangoMood Sebango_MoodChange(int now, int opening) {
  if (now == opening) return {0, 0};
  if (now == 0) return {-10, IsField(opening) ? -10 : -5};
  if (IsField(now)) {
    if (opening == 0) return {10, 10};
    if (IsBench(opening)) return {5, 5};
    return {0, 0};
  }
  if (opening == 0) return {10, 5};
  if (IsField(opening)) return {-5, -5};
  return {0, 0};
}

void Sebango_Commit(PlayerRecord* team, int count, SchoolRecord& school, ManagerRecord* managers, int manager_count,
                    const std::uint8_t* opening, int head) {
  // A number nobody holds leaves its old registered entry standing, so the slots should all be
  // filled before this runs.
  for (int i = 0; i < count; ++i) {
    const int n = Number(team[i]);
    if (n >= 1 && n <= SEBANGO_SLOTS) school.registered[static_cast<std::size_t>(n - 1)] = static_cast<U8>(i);
  }
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = team[i];
    // The change is added to the current values, so a second commit with the same opening numbers
    // would count it twice.
    const SebangoMood mood = Sebango_MoodChange(Number(p), opening[i]);
    p.motivation = AddClamped(p.motivation, mood.motivation);
    p.mental_112 = AddClamped(p.mental_112, mood.mental);
  }
  if (head >= 0 && head < manager_count) {
    for (int i = 0; i < manager_count; ++i) Rec_SetU8(managers[i], 57, 0);
    Rec_SetU8(managers[head], 57, 1);
  }
}
