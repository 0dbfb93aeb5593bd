// The effective ability: a player's stored ability with the bonuses and
// penalties of his special skills applied and clamped to the ability's
// range. Every screen and the match read abilities through it; nobody adds
// skill bonuses by himself.
#pragma once

#include <cstdint>

#include "data/records.h"

// Ability kinds of Player_EffectiveAbility.
enum EffectiveKind : unsigned {
  EA_CONTROL = 0,           // "コントロール" +228
  EA_PITCH_POWER = 1,       // "球威" +231
  EA_STAMINA = 2,           // "スタミナ" +99
  EA_MATCH_PITCHER_FIELD = 3,  // fielding as pitcher in a match (position-bound bonuses)
  EA_FIELD_RANK = 4,        // the fielding value at +224
  EA_OWN_POSITION = 5,      // fielding at the player's own position
  EA_CONTACT = 6,           // "ミート" +141, at least 1
  EA_POWER = 7,             // "パワー" +152, at least 1
  EA_BUNT = 8,              // "バント" +157
  EA_RUNNING = 9,           // "走力" +160
  EA_MENTAL = 10,           // "精神力" +114, 0..254
  EA_NERVE = 11,            // "度胸" +113, 0..254
  EA_PITCHER_FIELD = 12,    // "守備[投手]" +202 with every fielding bonus
  EA_INFIELD_BONUS = 13,    // the infield bonus alone, 0..6
  EA_OUTFIELD_BONUS = 14,   // the outfield bonus alone, 0..6
  EA_EYE = 15,              // "選球眼" +144, at least 1
};

// 1 when one of the six skill slots (signed 16-bit) holds the skill.
int Player_HasSkill(const PlayerRecord& player, std::int32_t skill);

// The effective value of an ability kind: 0..15 for kinds 0 to 9 and 12 to
// 15 (at least 1 for kinds 6, 7 and 15), 0..254 for kinds 10 and 11, 0 for
// kinds above 15. The record is only read.
std::uint32_t Player_EffectiveAbility(const PlayerRecord& player, unsigned kind);
