// Advice on the practice menu: the practice item for one menu entry of a
// player under one of four policies, from his position, which abilities can
// still grow and which items the club has unlocked. Entries 3 and 4 are the
// indoor entries of days without the ground.
#pragma once

#include "data/records.h"

enum AdvicePolicy : int {
  ADVICE_BALANCED = 0,
  ADVICE_FIELD_DRILLS = 1,
  ADVICE_POSITION = 2,
  ADVICE_STAMINA = 3,
};

// 1 when practice item n is unlocked for the club (+1038 + n).
bool School_ItemUnlocked(const SchoolRecord& school, int item);

// The item for menu entry 0..4; 0 for a player kept out of the lineup
// (+78 = 1) and for an unknown policy.
int Train_RecomputeMenuSlot(const PlayerRecord& p, const SchoolRecord& school, int policy, int entry);
// The same for the user's club (the game's own SchoolRecord), as the
// practice-menu screen asks.
int Train_RecomputeMenuSlot(const PlayerRecord& p, const SystemRecord& sys, int policy, int entry);

// The practice-menu entries (0..4) of a player that hold no item are given
// the item of the policy, so that the player practises on whatever day the
// schedule or the weather puts him in that menu; entries already set stay.
// A newcomer's menus are filled this way as he joins the club.
void Train_FillEmptyMenus(PlayerRecord& p, const SchoolRecord& school, int policy);

// The policy routines.
int Train_AdviseBalancedPitcher(const PlayerRecord& p, const SchoolRecord& school, int entry);
int Train_AdviseBalancedFielder(const PlayerRecord& p, const SchoolRecord& school, int entry);
int Train_AdviseFieldDrills(const PlayerRecord& p, const SchoolRecord& school, int entry);
int Train_AdvisePositionPitcher(const PlayerRecord& p, const SchoolRecord& school, int entry);
int Train_AdvisePositionFielder(const PlayerRecord& p, const SchoolRecord& school, int entry);
int Train_AdviseStamina(const PlayerRecord& p, const SchoolRecord& school, int entry);
