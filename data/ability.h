// Ability triples of a player (current value, the maximum it can grow to and
// its growth value) and the small choices practice makes of which ability
// grows next. An ability can grow while its current value is below its
// maximum.
#pragma once

#include <cstdint>

#include "data/records.h"

// Ability kinds of Ability_GetTriple.
enum AbilityKind : int {
  kAbilityPower = 1,  // 2 reads the same
  kAbilityArm = 3,
  kAbilityContact = 8,
  kAbilityEye = 9,
  kAbilityBunt = 10,
  kAbilityRunning = 23,  // 24 reads the same
};

struct AbilityTriple {
  U8 current;
  U8 maximum;
  U8 growth;
};

// Copies the three values out; returns the maximum.
int Ability_PackTriple(U8 current, U8 maximum, U8 growth, U8& out_current, U8& out_maximum,
                       U8& out_growth);

// The triple of a kind; contact reports its maximum as its growth value, and
// a kind without a triple reads as 15, 15, 255 (never able to grow). Returns
// the maximum.
int Ability_GetTriple(const PlayerRecord& p, int kind, U8& current, U8& maximum, U8& growth);
AbilityTriple Ability_Triple(const PlayerRecord& p, int kind);

// The fielding triple of position 0..8; returns the position. A position
// outside 0..8 reads as 0, 0, 0.
int Ability_PositionAptitude(const PlayerRecord& p, int position, U8& current, U8& maximum,
                             U8& growth);

// The outfield fielding value: the best of the three outfield places
// (+208 left, +209 centre, +210 right), the value the player screens show
// as the outfield fielding.
int Ability_OutfieldFielding(const PlayerRecord& p);

// a when the flag is 1, else b.
int Ability_SelectByFlag(int16_t flag, int a, int b);

// d when b < a, else c.
int Ability_PickByLower(U8 a, U8 b, int c, int d);

// Of two abilities, the one to grow: one that cannot grow gives way to the
// other, then the lower current value, then the lower growth value; id 1
// on a tie.
int Ability_PickGrowable2(U8 current1, U8 maximum1, U8 growth1, int id1, U8 current2, U8 maximum2,
                          U8 growth2, int id2);

// The id of the smallest of a, c, e; ties go to the earlier one.
int Ability_PickLowest3(U8 a, int id_a, U8 c, int id_c, U8 e, int id_e, int fallback);

// The id of the lowest current value, equal lowest ones settled by the lower
// growth value; the fallback when no rule applies.
int Ability_PickLowest3ByGrowth(U8 current1, U8 growth1, int id1, U8 current2, U8 growth2, int id2,
                                U8 current3, U8 growth3, int id3, int fallback);

// Of three abilities, the one to grow (see the two pickers above).
int Ability_PickGrowable3(const AbilityTriple& a1, int id1, const AbilityTriple& a2, int id2,
                          const AbilityTriple& a3, int id3, int fallback);

// Replaces the given triple by the player's fielding-rank triple when the
// given one cannot grow or the player's current value is lower.
void Ability_KeepLowerTriple(const PlayerRecord& p, U8& current, U8& maximum, U8& growth);
