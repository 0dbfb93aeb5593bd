// The record adjusters of the event plug-ins: each raises or lowers one
// field of a PlayerRecord or ManagerRecord in place and keeps it inside its
// bound. A raise stores the smaller of value + n and the bound (so a value
// already above its limit comes down to it); a lower stores the larger of
// value - n and 0. n is 0 or more. Arithmetic is done in full integers and
// the result stored in the field's width.
//
// Physical strength: the current value is +95 and its maximum +93, whose
// growth limit is +91 (the record's fields strength_max, strength and
// strength_limit).
#pragma once

#include "plugin/support/context.h"

void Evl_RaiseMotivation(PlayerRecord& p, int n);       // +111, at most 255
void Evl_LowerMotivation(PlayerRecord& p, int n);       // +111, at least 0
void Evl_RaiseNerve(PlayerRecord& p, int n);            // +109, at most 255
void Evl_LowerNerve(PlayerRecord& p, int n);            // +109, at least 0
void Evl_RecoverStamina(PlayerRecord& p, int n);        // +95, at most +93
void Evl_DrainStamina(PlayerRecord& p, int n);          // +95, at least 0
void Evl_RaiseMaxStamina(PlayerRecord& p, int n);       // +93, at most +91
void Evl_RaiseValue110(PlayerRecord& p, int n);         // +110, at most 255
void Evl_RaiseValue112(PlayerRecord& p, int n);         // +112, at most +106
void Evl_LowerValue112(PlayerRecord& p, int n);         // +112, at least 0
void Evl_RaiseValue113(PlayerRecord& p, int n);         // +113, at most 255
void Evl_RaiseValue114(PlayerRecord& p, int n);         // +114, at most +108
void Evl_RaiseField79High(PlayerRecord& p, int n);      // u16 +79 bits 10-15, at most 63, other bits kept
void Evl_RaiseRank(PlayerRecord& p, int n);             // +118, at most 15
void Evl_RaiseStat117(PlayerRecord& p, int n);          // +117, at most 15
void Evl_RaiseStat120(PlayerRecord& p, int n);          // +120, at most 15
void Evl_RaisePitchingStamina(PlayerRecord& p, int n);  // +99, at most +97
void Evl_LowerPitchingStamina(PlayerRecord& p, int n);  // +99, at least 0
void Evl_RaisePair141(PlayerRecord& p, int n);          // contact +141, at most +140
void Evl_RaisePair144(PlayerRecord& p, int n);          // batting eye +144, at most +143
void Evl_RaisePair148(PlayerRecord& p, int n);          // +148, at most u16 +146
void Evl_RaisePair152(PlayerRecord& p, int n);          // power u16 +152, at most u16 +150
void Evl_RaisePair160(PlayerRecord& p, int n);          // running +160, at most +159
void Evl_RaiseArm(PlayerRecord& p, int n);              // arm +164, at most u16 +162
void Evl_RaiseValue224(PlayerRecord& p, int n);         // +224, at most int32 +220 compared unsigned
void Evl_RaisePair228(PlayerRecord& p, int n);          // control +228, at most +227
void Evl_RaisePair231(PlayerRecord& p, int n);          // pitch power +231, at most +230
void Evl_RaisePitchSpeed(PlayerRecord& p, int n);       // pitch speed +234, at most +233
// Fielding at position 0-8 (+202 + p), at most int32 +166 + 4p; another
// position changes nothing.
void Evl_RaiseFielding(PlayerRecord& p, int position, int n);
// int32 +220 = 15.
void Evl_SetLimit220(PlayerRecord& p);
// The fielding limit of position 0-8 = 15.
void Evl_SetFieldingLimit(PlayerRecord& p, int position);
// Flag byte +122 + i (i 0-4) = 1.
void Evl_SetFlagByte(PlayerRecord& p, int i);

// ---- Special skills (six u16 slots from +127, 0 = free) --------------------------

// 1 when one of the six slots holds the skill, else 0.
int Evl_HasSkill(const PlayerRecord& p, int skill);
// The first free slot takes the skill, unless a slot holds it already or
// none is free.
void Evl_AddSkill(PlayerRecord& p, int skill);
// The first slot holding the skill becomes free.
void Evl_RemoveSkill(PlayerRecord& p, int skill);

// ---- Larger routines ------------------------------------------------------------

// The growth of a player's ability limits after a formative event: draws by
// the class of his rank +118, each one lower where the director's matching
// ability is below 400; raises fourteen limits to their draws and lowers the
// infield fielding limits (positions 0-5) above the last draw. The values
// themselves do not change. `director` may be null (no draw is lowered).
void Evl_RaiseAbilityLimits(EvlContext& ctx, PlayerRecord& p);

// Moves manager ability 0-7 (+42 + index) `steps` steps up the scale 15, 13,
// 10, 6, 3, 1, 0: a value between two points first counts as the lower one.
// A negative step count or another index changes nothing.
void Evl_StepManagerRank(ManagerRecord& m, int ability, int steps);

// The value of ability kind 0-15 with the player's special skills, bounded;
// 0 for another kind.
int Evl_EffectiveAbility(const PlayerRecord& p, int kind);
