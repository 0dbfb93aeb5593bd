// The uniform-numbers screen's rules, without windows: the sixteen slots
// and who holds them, the moves of a drag, who is listed, the automatic
// choices of members and head manager, what OK writes (the registered
// members, the motivation of players whose number changed, the head
// manager) and what Cancel puts back. Numbers are bits 11-15 of the
// player's +5 (0 none); nothing else of that word is touched.
#pragma once

#include <cstdint>

#include "data/records.h"

constexpr int SEBANGO_SLOTS = 16;       // numbers 1 to 16 in slots 0 to 15
constexpr int SEBANGO_FIELD_SLOTS = 9;  // numbers 1 to 9 go with the field positions
constexpr int SEBANGO_FROM_LIST = 16;   // the pressed "slot" of a drag from the player list

// The player index in each slot, -1 for an empty slot.
struct SebangoSlots {
  int player[SEBANGO_SLOTS];
};

// Players the screen looks at: the club's, at most 50.
int Sebango_ClubCount(const SchoolRecord& school);

// Slots from the players' current numbers (a number held twice keeps the
// later player, as the slots are filled in player order).
SebangoSlots Sebango_SlotsFromNumbers(const PlayerRecord* team, int count);
// Every player's number as the screen opened, one byte each.
void Sebango_SaveOpening(const PlayerRecord* team, int count, std::uint8_t* opening);
// Cancel (and any close but OK): every player's number back; no other bit.
void Sebango_RestoreOpening(PlayerRecord* team, int count, const std::uint8_t* opening);

// OK is on only when all sixteen slots are filled.
bool Sebango_OkEnabled(const SebangoSlots& slots);
// Auto on the players tab: every position 0 to 8 is somebody's position.
bool Sebango_AutoAllowed(const PlayerRecord* team, int count);
// The player list: players without a number, not kept out (+78) and not
// marked absent (bit 13 of +1114).
bool Sebango_Listed(const PlayerRecord& player);

// A drag from slot `from` released on slot `to` (both 0-15, different): to
// an empty slot the player moves and takes its number; to a filled one the
// two exchange numbers and slots. Nothing when `from` is empty.
void Sebango_MoveSlot(PlayerRecord* team, SebangoSlots& slots, int from, int to);
// A player dragged from the list onto slot `to`: he takes its number; a
// former holder loses his number (and goes back to the list).
void Sebango_PlaceFromList(PlayerRecord* team, SebangoSlots& slots, int player, int to);

// Auto on the players tab: the automatic member selection over the team
// (on a copy of the school, so the registered members are written only by
// OK); slot n - 1 holds the player with number n.
SebangoSlots Sebango_AutoPlayers(PlayerRecord* team, int count, const SchoolRecord& school,
                                 const DirectorRecord& director);

// The managers tab: managers listed (+41 zero, no errand in +55 bits 0-4).
bool Sebango_ManagerListed(const ManagerRecord& manager);
// The first manager whose +57 is 1, or -1.
int Sebango_CurrentHeadManager(const ManagerRecord* managers, int count);
// Auto on the managers tab: manager 0, replaced by each following listed
// manager with a higher +46, or an equal +46 and a higher sum of the eight
// abilities. Manager 0 stays the fallback whether or not he is listed;
// -1 for a club without managers.
int Sebango_AutoManager(const ManagerRecord* managers, int count);

// The change of motivation (+111) and +112 for a player whose number went
// from `opening` to `now` (0 = none).
struct SebangoMood {
  int motivation;
  int mental;
};
SebangoMood Sebango_MoodChange(int now, int opening);

// OK: registered member n - 1 = the holder of number n; the mood of every
// player whose number changed (kept within 0..255); the head manager's +57
// (all managers 0, then his 1) when one is chosen (head >= 0).
void Sebango_Commit(PlayerRecord* team, int count, SchoolRecord& school, ManagerRecord* managers, int manager_count,
                    const std::uint8_t* opening, int head);
