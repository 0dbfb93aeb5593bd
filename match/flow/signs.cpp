// Orders and signs: the user's sign items by situation, reading them into
// the sign state between pitches and into the order words at the start of a
// pitch, and the signs put back after a pitch or a play. The remote side of
// an internet match is read from its received flags instead of the menu.
#include <cassert>

#include "match/flow/flow.h"

namespace {

MatchMenu& Menu(MatchContext& m) { return *m.services.menu; }

// In an internet match the two Remote helpers below split the sides: the side that is not the
// local one takes its orders from m.received, the local one from the menu.
bool SignsInternet(const MatchContext& m) { return m.setup.kind == kMatchKindInternet; }

// The side at bat is the remote side of an internet match.
bool RemoteBatting(const MatchContext& m) { return SignsInternet(m) && Match_BattingSide(m) != Match_LocalSide(m); }
bool RemoteFielding(const MatchContext& m) { return SignsInternet(m) && Match_FieldingSide(m) != Match_LocalSide(m); }

// An item that may be chosen only in some situations: greyed without it;
// when it was checked and the situation is gone, `fallback` is checked.
void SituationItem(MatchMenu& menu, int item, bool possible, int fallback) {
  // A checked item whose situation still holds is left untouched, so refreshing the menu between
  // pitches keeps the user's choice. Example: a squeeze checked with a runner on third stays
  // checked; once third is empty it is greyed and the fallback takes the check, so that a choice
  // remains.
  if (!menu.IsChecked(item)) {
    menu.SetItem(item, possible ? MenuItemState::Enabled : MenuItemState::Disabled);
  } else if (!possible) {
    menu.SetItem(item, MenuItemState::Disabled);
    menu.SetItem(fallback, MenuItemState::Checked);
  }
}

void SqueezeRule(MatchContext& m) {
  SituationItem(Menu(m), SIGN_SQUEEZE, Match_RunnerOn(m, 3), SIGN_BAT_LEAVE);
}
void HitAndRunRule(MatchContext& m) {
  SituationItem(Menu(m), SIGN_HIT_AND_RUN, Match_AnyRunnerOnBase(m), SIGN_BAT_LEAVE);
}
// Unlike the other rules this one has no fallback: the state is set outright on each call,
// whatever it was before.
void PinchRunnerRule(MatchContext& m) {
  Menu(m).SetItem(SIGN_PINCH_RUNNER, Match_AnyRunnerOnBase(m) ? MenuItemState::Enabled : MenuItemState::Disabled);
}
void StealAlertRule(MatchContext& m) {
  SituationItem(Menu(m), SIGN_STEAL_ALERT, Match_AnyRunnerOnBase(m), SIGN_FIELD_LEAVE);
}

// A one-shot item goes back to its "left to the players" item.
void Uncheck(MatchMenu& menu, int item, int leave) {
  // The "leave" item is checked only when this item really was the choice; otherwise another sign
  // chosen by the user would be overwritten.
  if (menu.IsChecked(item)) {
    menu.SetItem(item, MenuItemState::Enabled);
    menu.SetItem(leave, MenuItemState::Checked);
  }
}

// One row of a priority table: the menu readers walk such rows from the top and stop at the first
// checked item, so the row order decides which sign wins.
struct ItemBit {
  int item;
  std::int32_t bit;
};

// The batting items that give an order word, in reading order.
constexpr ItemBit kBattingItems[] = {
    {SIGN_TAKE, kOrderTake},          {SIGN_BUNT, kOrderBunt},
    {SIGN_HIT_AND_RUN, kOrderHitAndRun}, {SIGN_SLASH, kOrderSlash},
    {SIGN_SQUEEZE, kOrderSqueeze},    {SIGN_CONTACT_SWING, kOrderContactSwing},
    {SIGN_POWER_SWING, kOrderPowerSwing}, {SIGN_AIM_RIGHT, kOrderAimRight},
    {SIGN_SIT_STRAIGHT, kOrderSitStraight}, {SIGN_SIT_BREAKING, kOrderSitBreaking},
};
// The received offence flags in the same order.
constexpr std::int32_t kReceivedOffenceBits[RECV_OFFENCE_COUNT] = {
    kOrderTake,         kOrderBunt,       kOrderHitAndRun, kOrderSlash,       kOrderSqueeze,
    kOrderContactSwing, kOrderPowerSwing, kOrderAimRight,  kOrderSitStraight, kOrderSitBreaking,
};

}  // namespace

// --- Situation rules and menus ---------------------------------------------------

void Siai_UpdateOffenceSignItems(MatchContext& m) {
  SqueezeRule(m);
  HitAndRunRule(m);
  PinchRunnerRule(m);
}

void Siai_UpdateDefenceSignItems(MatchContext& m) { StealAlertRule(m); }

// The situation rules run after their group is enabled, so that the greying of items without their
// situation has the last word.
void Siai_EnableSignMenus(MatchContext& m) {
  MatchMenu& menu = Menu(m);
  if (Match_UserSide(m, Match_BattingSide(m))) {
    menu.EnableGroup(kMenuGroupBatting);
    Siai_UpdateOffenceSignItems(m);
  }
  if (Match_UserSide(m, Match_FieldingSide(m))) {
    menu.EnableGroup(kMenuGroupFielding);
    Siai_UpdateDefenceSignItems(m);
  }
  if (m.settings.cpuVsCpu) menu.EnableItemAndShortcut(MENU_ITEM_1420);
}

void Siai_DisableSignMenus(MatchContext& m) {
  MatchMenu& menu = Menu(m);
  if (Match_UserSide(m, Match_BattingSide(m))) menu.DisableGroup(kMenuGroupBatting);
  if (Match_UserSide(m, Match_FieldingSide(m))) menu.DisableGroup(kMenuGroupFielding);
  if (m.settings.cpuVsCpu) {
    menu.DisableGroup(kMenuGroupBatting);
    menu.EnableAllCommands(true);
  }
}

// Applies the situation rules again without enabling the groups, for menus that are already open.
void Siai_RefreshSignItems(MatchContext& m) {
  if (Match_UserSide(m, Match_BattingSide(m))) Siai_UpdateOffenceSignItems(m);
  if (Match_UserSide(m, Match_FieldingSide(m))) Siai_UpdateDefenceSignItems(m);
  if (m.settings.cpuVsCpu) Menu(m).EnableItemAndShortcut(MENU_ITEM_1420);
}

// Each occupied base starts over at "leave", which drops an earlier go or hold from the menu.
// Example: with runners on first and third, bases 1 and 3 get leave checked and go and hold open,
// while the three items of base 2 are greyed.
void Siai_EnableRunnerSignItems(MatchContext& m) {
  MatchMenu& menu = Menu(m);
  menu.EnableGroup(kMenuGroupRunnerItems);
  menu.EnableGroup(kMenuGroupMatchItems);
  for (int base = 1; base <= 3; ++base) {
    if (!Match_RunnerOn(m, base)) {
      menu.SetItem(Sign_RunnerLeave(base), MenuItemState::Disabled);
      menu.SetItem(Sign_RunnerGo(base), MenuItemState::Disabled);
      menu.SetItem(Sign_RunnerHold(base), MenuItemState::Disabled);
    } else {
      menu.SetItem(Sign_RunnerLeave(base), MenuItemState::Checked);
      menu.SetItem(Sign_RunnerGo(base), MenuItemState::Enabled);
      menu.SetItem(Sign_RunnerHold(base), MenuItemState::Enabled);
    }
  }
}

void Siai_EnableBatterSideSigns(MatchContext& m) {
  if (Match_UserSide(m, Match_BattingSide(m))) Siai_EnableRunnerSignItems(m);
}

// --- Between pitches: the user's signs into the sign state -----------------------------

void Siai_ReadUserSigns(MatchContext& m) {
  // The two tests are independent, so both halves are read when both sides belong to users.
  if (Match_UserSide(m, Match_BattingSide(m))) Siai_ReadOffenceSigns(m);
  if (Match_UserSide(m, Match_FieldingSide(m))) Siai_ReadDefenceSigns(m);
}

void Siai_ReadOffenceSigns(MatchContext& m) {
  MatchMenu& menu = Menu(m);
  SignState& s = m.signs;
  // These rules must run before the bunt signs are read. Example: squeeze is still checked but
  // third is now empty; the rule moves the check to SIGN_BAT_LEAVE and buntMode becomes kBuntNone
  // instead of kBuntSqueeze.
  SqueezeRule(m);
  HitAndRunRule(m);
  if (menu.IsChecked(SIGN_BUNT)) {
    s.buntMode = kBuntBunt;
  } else if (menu.IsChecked(SIGN_SLASH)) {
    s.buntMode = kBuntSlash;
  } else if (menu.IsChecked(SIGN_SQUEEZE)) {
    s.buntMode = kBuntSqueeze;
  } else {
    s.buntMode = kBuntNone;
  }
  PinchRunnerRule(m);
  for (int base = 1; base <= 3; ++base) {
    // An empty base is written as free too, so no order of a runner who has left stays in the sign
    // state. The index is base - 1: the runner on third is runnerOrder[2].
    std::uint8_t order = kRunnerFree;
    if (Match_RunnerOn(m, base)) {
      if (menu.IsChecked(Sign_RunnerLeave(base))) {
        order = kRunnerFree;
      } else if (menu.IsChecked(Sign_RunnerGo(base))) {
        order = kRunnerGo;
      } else if (menu.IsChecked(Sign_RunnerHold(base))) {
        order = kRunnerHold;
      }
    }
    s.runnerOrder[base - 1] = order;
  }
}

void Siai_ReadDefenceSigns(MatchContext& m) {
  MatchMenu& menu = Menu(m);
  SignState& s = m.signs;
  // With none of the three shift items checked the former shift stays in force, whereas the two
  // depths below fall back to 0.
  if (menu.IsChecked(SIGN_NO_SHIFT)) {
    s.shift = 0;
  } else if (menu.IsChecked(SIGN_RIGHT_SHIFT)) {
    s.shift = 1;
  } else if (menu.IsChecked(SIGN_LEFT_SHIFT)) {
    s.shift = 2;
  }
  // The infield has one depth value for all its signs, and the bunt shift is tested first: 3 bunt
  // shift, 1 in, 2 back, 0 normal.
  if (menu.IsChecked(SIGN_BUNT_SHIFT)) {
    s.infieldDepth = 3;
  } else if (menu.IsChecked(SIGN_INFIELD_IN)) {
    s.infieldDepth = 1;
  } else if (menu.IsChecked(SIGN_INFIELD_BACK)) {
    s.infieldDepth = 2;
  } else {
    s.infieldDepth = 0;
  }
  if (menu.IsChecked(SIGN_OUTFIELD_IN)) {
    s.outfieldDepth = 1;
  } else if (menu.IsChecked(SIGN_OUTFIELD_BACK)) {
    s.outfieldDepth = 2;
  } else {
    s.outfieldDepth = 0;
  }
  // Greys a steal alert that has lost its runners before the word is built, so that the loop below
  // finds SIGN_FIELD_LEAVE checked instead.
  StealAlertRule(m);

  constexpr ItemBit kItems[] = {
      {SIGN_FIELD_LEAVE, kDefLeftToPlayers}, {SIGN_PITCH_OUT, kDefPitchOut},
      {SIGN_WALK, kDefIntentionalWalk},      {SIGN_STEAL_ALERT, kDefStealAlert},
      {SIGN_LONG_HIT_GUARD, kDefLongHitGuard}, {SIGN_MANY_STRAIGHT, kDefManyStraight},
      {SIGN_MANY_BREAKING, kDefManyBreaking},
  };
  // The word is built afresh and holds one pitching sign, plus the top-form mark if the pitcher
  // word has it. Shift and depths are not in it; they stand in the sign state until
  // Siai_ReadDefenceOrders adds their bits.
  std::int32_t word = kDefLeftToPlayers;
  for (const ItemBit& ib : kItems) {
    if (menu.IsChecked(ib.item)) {
      word = ib.bit;
      break;
    }
  }
  if (m.atBat.pitcherWord & kTopForm) word |= kTopForm;
  m.atBat.defenceWord = word;
  m.services.screen->RefreshInfoWindows(m, kInfoPitcher);
}

// --- Start of a pitch: the signs into the order words ----------------------------------

void Siai_ReadAttackOrdersIfUser(MatchContext& m) {
  // An internet match reads the orders whoever controls the side, because the remote side's orders
  // have to be turned into a word here as well.
  if (SignsInternet(m) || m.userSide[Match_BattingSide(m)] != 0) Siai_ReadAttackOrders(m);
}

void Siai_ReadDefenceOrdersIfUser(MatchContext& m) {
  if (SignsInternet(m) || m.userSide[Match_FieldingSide(m)] != 0) Siai_ReadDefenceOrders(m);
}

void Siai_ReadAttackOrders(MatchContext& m) {
  // Rand_Range is given no generator, so the match's own must be the current one before the draws
  // below.
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  const MatchSide& bat = m.side[Match_BattingSide(m)];

  // n counts the runners and s sums their experience; both feed the test of whether a runner
  // catches the sign. An occupant is an actor index, with -1 for an empty entry.
  int n = 0;
  int s = 0;
  for (const RunnerOrderWord& w : a.runnerOrders) {
    if (w.occupant == -1) continue;
    ++n;
    s += bat.players[m.actors[w.occupant].playerIndex].experience;
  }

  std::int32_t word = kOrderLeftToPlayers;
  if (!RemoteBatting(m)) {
    for (const ItemBit& ib : kBattingItems) {
      if (Menu(m).IsChecked(ib.item)) {
        word = ib.bit;
        break;
      }
    }
  } else {
    // The loop does not stop at a hit: if several flags are set, the last one in table order gives
    // the word.
    for (int f = 0; f < RECV_OFFENCE_COUNT; ++f)
      if (m.received.offence[f]) word = kReceivedOffenceBits[f];
  }
  a.offenceWord = word;

  // The runners read the sign one by one.
  if (word == kOrderBunt || word == kOrderHitAndRun || word == kOrderSlash || word == kOrderSqueeze) {
    // A runner catches the sign when r2 <= ability x n + s, that is, by the director's ability
    // plus the runners' mean experience. Example: ability 100 and two runners with experience 300
    // in all give a limit of 500; r1 = 250 caps r2 at 500 and always passes, r1 = 1200 lets r2 run
    // to 2400 and passes about one time in five.
    const std::int32_t skill = bat.director.ability;
    for (RunnerOrderWord& w : a.runnerOrders) {
      if (w.occupant == -1) continue;
      // Each runner costs two draws and an empty entry none, and r2's range depends on r1.
      // Changing the number or order of the draws shifts every later random result.
      const std::int32_t r1 = Rand_Range(0, 2400);
      const std::int32_t r2 = Rand_Range(0, n * r1);
      // The bit is added to the runner's other orders. A runner who misses the sign just lacks it;
      // offenceWord keeps the sign either way.
      if (r2 <= skill * n + s) w.orders |= word;
    }
  }

  // The mark is added last, since the assignment above replaced the whole word.
  if (!SignsInternet(m) && (a.batterWord & kTopForm)) a.offenceWord |= kTopForm;
}

void Siai_ReadDefenceOrders(MatchContext& m) {
  MatchMenu& menu = Menu(m);
  AtBatWork& a = m.atBat;
  if (!RemoteFielding(m)) {
    // Only the top-form mark of the old word is carried over, and a checked pitching sign replaces
    // even that, because the loop assigns instead of adding.
    std::int32_t word = a.defenceWord & kTopForm;
    constexpr ItemBit kItems[] = {
        {SIGN_PITCH_OUT, kDefPitchOut},       {SIGN_WALK, kDefIntentionalWalk},
        {SIGN_STEAL_ALERT, kDefStealAlert},   {SIGN_LONG_HIT_GUARD, kDefLongHitGuard},
        {SIGN_MANY_STRAIGHT, kDefManyStraight}, {SIGN_MANY_BREAKING, kDefManyBreaking},
    };
    for (const ItemBit& ib : kItems) {
      if (menu.IsChecked(ib.item)) {
        word = ib.bit;
        break;
      }
    }
    // From here on bits are added, so a shift and depths can go with any pitching sign. Example: a
    // pitch-out with right shift and outfield back gives kDefPitchOut | kDefRightShift |
    // kDefOutfieldBack.
    if (menu.IsChecked(SIGN_RIGHT_SHIFT)) {
      word |= kDefRightShift;
    } else if (menu.IsChecked(SIGN_LEFT_SHIFT)) {
      word |= kDefLeftShift;
    }
    // In an internet match the bunt shift has its own bit in the word, matching the received
    // branch below. In other matches it adds no bit and only keeps the infield depth bits out; the
    // sign state carries it as infieldDepth 3.
    if (SignsInternet(m)) {
      if (menu.IsChecked(SIGN_BUNT_SHIFT)) {
        word |= kDefBuntShift;
      } else if (menu.IsChecked(SIGN_INFIELD_IN)) {
        word |= kDefInfieldIn;
      } else if (menu.IsChecked(SIGN_INFIELD_BACK)) {
        word |= kDefInfieldBack;
      }
    } else if (!menu.IsChecked(SIGN_BUNT_SHIFT)) {
      if (menu.IsChecked(SIGN_INFIELD_IN)) {
        word |= kDefInfieldIn;
      } else if (menu.IsChecked(SIGN_INFIELD_BACK)) {
        word |= kDefInfieldBack;
      }
    }
    if (menu.IsChecked(SIGN_OUTFIELD_IN)) {
      word |= kDefOutfieldIn;
    } else if (menu.IsChecked(SIGN_OUTFIELD_BACK)) {
      word |= kDefOutfieldBack;
    }
    // This must be read before the pitcher word is zeroed at the end of the method.
    if (!SignsInternet(m) && (a.pitcherWord & kTopForm)) word |= kTopForm;
    a.defenceWord = word;
  } else {
    // The same word the peer builds from its menu: the pitching sign (or
    // the top-form mark), then the shift and the depths on top, so that
    // both copies pitch alike.
    const ReceivedOrders& r = m.received;
    // The rows must keep the order of kItems above: both loops stop at the first hit, so a
    // different order could give the two copies different words.
    const struct {
      std::uint8_t flag;
      std::int32_t bit;
    } kFlags[] = {
        {r.pitching[RECV_PITCH_OUT], kDefPitchOut},     {r.pitching[RECV_WALK], kDefIntentionalWalk},
        {r.pitching[RECV_STEAL_ALERT], kDefStealAlert}, {r.pitching[RECV_LONG_HIT_GUARD], kDefLongHitGuard},
        {r.pitching[RECV_MANY_STRAIGHT], kDefManyStraight}, {r.pitching[RECV_MANY_BREAKING], kDefManyBreaking},
    };
    std::int32_t word = a.defenceWord & kTopForm;
    for (const auto& f : kFlags) {
      if (f.flag) {
        word = f.bit;
        break;
      }
    }
    if (r.rightShift) {
      word |= kDefRightShift;
    } else if (r.leftShift) {
      word |= kDefLeftShift;
    }
    if (r.buntShift) {
      word |= kDefBuntShift;
    } else if (r.infieldIn) {
      word |= kDefInfieldIn;
    } else if (r.infieldBack) {
      word |= kDefInfieldBack;
    }
    if (r.outfieldIn) {
      word |= kDefOutfieldIn;
    } else if (r.outfieldBack) {
      word |= kDefOutfieldBack;
    }
    a.defenceWord = word;
  }
  // Pitch selection writes the pitcher word afresh.
  a.pitcherWord = 0;
}

// --- Signs put back ------------------------------------------------------------------

void Siai_ResetOffenceOneShotSigns(MatchContext& m) {
  // Only these five signs end here. The swing, aim and sit signs stay set until they are changed
  // or Siai_ClearReceivedOrders runs.
  if (RemoteBatting(m)) {
    for (int f : {RECV_TAKE, RECV_BUNT, RECV_HIT_AND_RUN, RECV_SLASH, RECV_SQUEEZE}) m.received.offence[f] = 0;
    return;
  }
  if (!Match_UserSide(m, Match_BattingSide(m))) return;
  for (int item : {SIGN_BUNT, SIGN_SQUEEZE, SIGN_HIT_AND_RUN, SIGN_SLASH, SIGN_TAKE})
    Uncheck(Menu(m), item, SIGN_BAT_LEAVE);
}

// Only the pitch-out is put back. The walk sign outlasts this call and ends in Siai_ResetWalkSign;
// the other pitching signs stay as chosen.
void Siai_ResetDefenceOneShotSigns(MatchContext& m) {
  if (RemoteFielding(m)) {
    m.received.pitching[RECV_PITCH_OUT] = 0;
    return;
  }
  if (Match_UserSide(m, Match_FieldingSide(m))) Uncheck(Menu(m), SIGN_PITCH_OUT, SIGN_FIELD_LEAVE);
}

void Siai_ResetWalkSign(MatchContext& m) {
  if (RemoteFielding(m)) {
    m.received.pitching[RECV_WALK] = 0;
    return;
  }
  if (Match_UserSide(m, Match_FieldingSide(m))) Uncheck(Menu(m), SIGN_WALK, SIGN_FIELD_LEAVE);
}

// Does for the received steal alert what StealAlertRule does for the menu item: without runners
// the alert lapses.
void Siai_ClearRunnerOrderIfNoRunners(MatchContext& m) {
  if (SignsInternet(m) && !Match_AnyRunnerOnBase(m)) m.received.pitching[RECV_STEAL_ALERT] = 0;
}

// Drops the lasting orders as well, such as shifts and depths, for both offence and defence.
void Siai_ClearReceivedOrders(MatchContext& m) { m.received = ReceivedOrders{}; }
