/*
 * Decides what the mouse does in the substitution window, for pinch hitter, pinch runner, pitcher
 * change and defence change. Subst_StartWindow resets the window state; after that a point goes
 * through Subst_HitTest, and its hit goes to the move, left button or right button function. Picks
 * and highlights live in SubstData, while tabs, shown cards and the OK button live in
 * SubstWindowState. Nothing is drawn here: the move and left button functions return a
 * SubstEffects naming what to redraw and which advice to ask for. A defence change is carried out
 * in the rows as soon as two picks fit together, whereas the other modes only collect picks until
 * OK is enabled.
 */
#include "matchui/substitution_rules.h"

#include "data/records.h"

namespace {

constexpr std::size_t kCardPositionByte = 1137;  // the lineup card's position

// Left items come in two halves: below kSubstPlaceRows the name parts, from there on the position
// parts of the same rows. With nine rows, item 12 is the position part of row 3. A name's flag set
// has the item's own number.
int FieldFlagSet(int item) { return item < kSubstPlaceRows ? item : Subst_PositionFlagSet(item - kSubstPlaceRows); }
SubstRowFlags& FieldFlags(SubstData& d, int item) { return d.flags[FieldFlagSet(item)]; }
SubstRowFlags& BenchFlags(SubstData& d, int row) { return d.flags[Subst_RowFlagSet(row)]; }

bool IsPosition(int item) { return item >= kSubstPlaceRows; }
int RowOfItem(int item) { return IsPosition(item) ? item - kSubstPlaceRows : item; }
// The list has room for more bench rows than there are players, so a row counts only within
// benchCount.
bool BenchInUse(const SubstData& d, int row) {
  return row >= kSubstFirstBenchRow && row < kSubstFirstBenchRow + d.benchCount;
}
bool Defence(const SubstData& d) { return d.mode == SUBST_DEFENCE_CHANGE; }
// pickState covers the left side only (0 nothing, 1 a name or runner, 2 a position); a bench pick
// is kept apart in benchPicked.
bool NothingPicked(const SubstData& d, const SubstWindowState& st) { return d.pickState == 0 && st.benchPicked == 0; }

// The left items of the mode: their count and whether item n names a row.
bool LeftItemListed(const SubstData& d, int item) {
  switch (d.mode) {
    case SUBST_PINCH_HITTER:
    case SUBST_PITCHER_CHANGE:
      return item == 0;
    case SUBST_PINCH_RUNNER:
      return item >= 0 && item <= 2;
    case SUBST_DEFENCE_CHANGE:
      return item >= 0 && item < 2 * kSubstPlaceRows;
    default:
      return false;
  }
}

// Both halves are cleared whatever the mode, so a pick on a name cannot survive a pick on a
// position.
void ClearLeft(SubstData& d, bool picked, bool highlighted) {
  for (int item = 0; item < 2 * kSubstPlaceRows; ++item) {
    SubstRowFlags& f = FieldFlags(d, item);
    if (picked) f.picked = 0;
    if (highlighted) f.highlighted = 0;
  }
}

void ClearBench(SubstData& d, bool picked, bool highlighted) {
  for (int row = kSubstFirstBenchRow; row < kSubstRows; ++row) {
    SubstRowFlags& f = BenchFlags(d, row);
    if (picked) f.picked = 0;
    if (highlighted) f.highlighted = 0;
  }
}

// The hovered highlight moves; picked items keep theirs.
void HighlightField(SubstData& d, int item, SubstEffects& fx) {
  for (int i = 0; i < 2 * kSubstPlaceRows; ++i) {
    SubstRowFlags& f = FieldFlags(d, i);
    f.highlighted = f.picked;
  }
  // An item of -1 only takes the hover away and leaves the picked items lit.
  if (item >= 0) FieldFlags(d, item).highlighted = 1;
  fx.redrawLeft = true;
}

void HighlightBench(SubstData& d, int row, SubstEffects& fx) {
  for (int r = kSubstFirstBenchRow; r < kSubstRows; ++r) {
    SubstRowFlags& f = BenchFlags(d, r);
    f.highlighted = f.picked;
  }
  if (BenchInUse(d, row)) BenchFlags(d, row).highlighted = 1;
  fx.redrawBench = true;
}

// The row is remembered as well as drawn, so that a later tab click can show the same player's
// other page.
void ShowCard(SubstWindowState& st, SubstEffects& fx, int panel, int row) {
  st.cardRow[panel] = row;
  fx.card[panel] = true;
}

// This also withdraws a right card requested earlier in the same event, so it has to come after
// such a ShowCard.
void ClearRight(SubstWindowState& st, SubstEffects& fx) {
  st.cardRow[1] = -1;
  fx.clearRight = true;
  fx.card[1] = false;
}

SubstAdviceCall CandidateAdvice(int mode) {
  switch (mode) {
    case SUBST_PINCH_HITTER: return SubstAdviceCall::PinchHitter;
    case SUBST_PINCH_RUNNER: return SubstAdviceCall::PinchRunner;
    case SUBST_PITCHER_CHANGE: return SubstAdviceCall::PitcherChange;
    case SUBST_DEFENCE_CHANGE: return SubstAdviceCall::DefenceChange;
    default: return SubstAdviceCall::None;
  }
}

void AskAdvice(const SubstData& d, SubstEffects& fx, SubstAdviceCall call, int first, int candidate) {
  // Without an assistant, or with either player missing, the effects keep their default and no
  // advice is requested.
  if (d.assistant < 0 || first < 0 || candidate < 0) return;
  fx.advice = call;
  fx.adviceFirst = first;
  fx.adviceCandidate = candidate;
}

// --- Clicks --------------------------------------------------------------------------------

// A left pick (item 0..17). True when the click picked something.
bool ClickField(SubstWindowState& st, SubstData& d, const SubstSituation& sit, int item, SubstEffects& fx) {
  // The old pick must be read before ClearLeft wipes it: the repeat click and the exchange of
  // positions both depend on it.
  const int previous = Subst_PickedFieldItem(d);
  ClearLeft(d, true, true);
  d.pickState = 0;
  bool picked = false;
  if (d.mode == SUBST_PINCH_RUNNER) {
    // A negative runnerRow means the base is empty; clicking it drops the earlier runner pick.
    if (item >= 0 && item <= 2 && sit.runnerRow[item] >= 0) {
      FieldFlags(d, item) = SubstRowFlags{1, 1, 1};
      d.pickState = 1;
      d.pickedRunner = item;
      picked = true;
    } else {
      d.pickedRunner = -1;
    }
  } else if (Defence(d)) {
    // A second click on the same item takes the pick back. Only the hover highlight stays, as the
    // mouse is still over it.
    if (item == previous) {
      FieldFlags(d, item).highlighted = 1;
      ClearRight(st, fx);
    } else {
      FieldFlags(d, item) = SubstRowFlags{1, 1, 1};
      d.pickState = IsPosition(item) ? 2 : 1;
      ShowCard(st, fx, 0, RowOfItem(item));
      picked = true;
      // With nine rows, item 10 and then item 13 exchange the positions of rows 1 and 4. The pair
      // is used up at once, so pickState returns to 0 and the next position click starts a new
      // pair.
      if (d.pickState == 2 && previous >= 0 && IsPosition(previous)) {
        // Two position parts: the rows exchange their positions.
        Subst_ExchangePositions(d, RowOfItem(previous), RowOfItem(item));
        Subst_SyncCardPositions(d);
        FieldFlags(d, item).picked = 0;
        d.pickState = 0;
        ClearRight(st, fx);
        st.okEnabled = 1;
        // Here and after a replacement no pick is left waiting, so fieldPickValid ends as 0
        // although the click did something.
        picked = false;
      } else if (d.pickState == 1 && st.benchPicked && d.pickedBenchRow >= 0) {
        // A name after a bench pick: the bench player comes in.
        Subst_ReplaceFromBench(d, item, d.pickedBenchRow);
        Subst_SyncCardPositions(d);
        ClearLeft(d, true, true);
        ClearBench(d, true, true);
        d.pickState = 0;
        d.pickedBenchRow = -1;
        st.benchPicked = 0;
        fx.redrawAll = true;
        st.okEnabled = 1;
        ClearRight(st, fx);
        picked = false;
      }
    }
  }
  fx.redrawLeft = true;
  st.fieldPickValid = picked ? 1 : 0;
  if (d.pickState != 0) {
    // While a pick waits, the right panel opens for the second player, on the same tab as the left
    // one so that the two cards can be compared.
    st.tabsUsable[1] = 1;
    st.tab[1] = st.tab[0];
    if (d.mode == SUBST_PINCH_RUNNER && d.pickedBenchRow >= 0) ShowCard(st, fx, 1, d.pickedBenchRow);
    if (Defence(d)) ShowCard(st, fx, 1, RowOfItem(item));
  } else {
    st.tabsUsable[1] = 0;
  }
  return picked;
}

void ClickBench(SubstWindowState& st, SubstData& d, int row, SubstEffects& fx) {
  st.lastBenchRow = row;
  // OK is switched off first and settled later. The old value is kept because in a defence change
  // a mere bench pick must not cancel the OK earned by earlier changes.
  const int okBefore = st.okEnabled;
  st.okEnabled = 0;
  // The row picked before has to be found before ClearBench, or a second click on it could not be
  // told from a first one.
  int previous = -1;
  for (int r = kSubstFirstBenchRow; r < kSubstRows; ++r)
    if (BenchFlags(d, r).picked) previous = r;
  ClearBench(d, true, true);
  if (BenchInUse(d, row)) {
    if (row != previous) {
      BenchFlags(d, row) = SubstRowFlags{1, 1, 1};
      d.pickedBenchRow = row;
      st.benchPicked = 1;
    } else {
      BenchFlags(d, row).highlighted = 1;
      d.pickedBenchRow = -1;
      st.benchPicked = 0;
      ClearRight(st, fx);
    }
  }
  fx.redrawBench = true;
  if (Defence(d)) {
    const int picked = Subst_PickedFieldItem(d);
    // The mirror of the case in ClickField: here the name was picked first and the bench player
    // second. A position pick does not qualify, since a bench player replaces a whole row.
    if (d.pickState == 1 && st.benchPicked && picked >= 0 && !IsPosition(picked)) {
      Subst_ReplaceFromBench(d, picked, d.pickedBenchRow);
      Subst_SyncCardPositions(d);
      ClearLeft(d, true, true);
      ClearBench(d, true, true);
      d.pickState = 0;
      d.pickedBenchRow = -1;
      st.benchPicked = 0;
      fx.redrawAll = true;
      st.okEnabled = 1;
      ClearRight(st, fx);
      st.tabsUsable[1] = 0;
      // Leaving here matters: the line that restores okBefore would otherwise undo the OK just
      // granted.
      return;
    }
    st.okEnabled = okBefore;
  }
  if (st.benchPicked) {
    ShowCard(st, fx, 1, row);
    st.tabsUsable[1] = 1;
  } else {
    st.tabsUsable[1] = 0;
  }
}

// Modes 0, 1 and 3: OK needs a bench pick, and in mode 1 with several
// runners a runner pick too.
void SettleOk(SubstWindowState& st, const SubstData& d) {
  // In a defence change OK depends on completed changes, which the click functions record
  // themselves.
  if (Defence(d)) return;
  if (d.pickedBenchRow < 0) {
    st.okEnabled = 0;
    return;
  }
  if (d.mode == SUBST_PINCH_RUNNER) {
    // With a single runner no pick is asked for, because Subst_LeftButton passes runner clicks on
    // only when there are several. A pickedRunner of -1 is ruled out before it is used as an
    // index.
    st.okEnabled = d.runnerCount == 1 || (d.pickedRunner >= 0 && d.flags[d.pickedRunner].picked) ? 1 : 0;
  } else {
    st.okEnabled = 1;
  }
}

}  // namespace

// The up to three runners stand 64 pixels apart instead of one row height. Subst_HitTest takes its
// rows from here too, so a change moves the clickable areas.
int Subst_LeftRowY(int mode, int k) {
  if (mode == SUBST_PINCH_RUNNER) return kSubstLeftY + 64 * k;
  return kSubstLeftY + kSubstRowHeight * k;
}

// Names come before positions in the search. The clicks clear the left side before each new pick,
// so at most one item is expected.
int Subst_PickedFieldItem(const SubstData& d) {
  for (int item = 0; item < 2 * kSubstPlaceRows; ++item)
    if (d.flags[FieldFlagSet(item)].picked) return item;
  return -1;
}

// Sources are tried in order and the first that is a field position, a value below
// kSubstRoleBench, wins. If none is, the role itself comes back, so a caller can receive a value
// that is no field position.
int Subst_CardPosition(const SubstData& d, const SubstRow& r) {
  const int role = SubstRow_Role(r);
  if (role < kSubstRoleBench) return role;
  // A pinch hitter or runner: the position he takes when his side next fields.
  if (role == kSubstRolePinchHitter || role == kSubstRolePinchRunner) {
    const int held = SubstRow_Held(r);
    if (held < kSubstRoleBench) return held;
  }
  // A bench player: the position of his own record, which a seat on the
  // bench leaves as it was.
  if (d.players != nullptr && r.playerIndex < static_cast<std::uint32_t>(TEAM_PLAYERS)) {
    const int own = static_cast<int>(Player_Position(d.players[r.playerIndex]));
    if (own < kSubstRoleBench) return own;
  }
  return role;
}

// The cards hold a copy of the position, so this must follow each exchange or replacement. It
// rewrites every row, which spares the callers from naming the changed ones.
void Subst_SyncCardPositions(SubstData& d) {
  for (SubstRow& r : d.rows) Rec_SetU8(r.player, kCardPositionByte, static_cast<U8>(Subst_CardPosition(d, r)));
}

SubstHit Subst_HitTest(const SubstData& d, const SubstWindowState& st, int x, int y) {
  SubstHit hit;
  for (int k = 0; k < 2; ++k) {
    // An unusable panel's tabs are passed over, and the point may still hit a list below.
    if (!st.tabsUsable[k] || y < kSubstPanelY || y >= kSubstPanelY + kSubstTabHeight) continue;
    const int dx = x - Subst_PanelX(k);
    // The test for a negative dx is needed because division rounds towards zero: -1 would count as
    // the first tab. Items 0 and 1 are the left panel's tabs, 2 and 3 the right one's.
    if (dx >= 0 && dx < 2 * kSubstTabWidth) return SubstHit{SubstHitKind::Tab, 2 * k + dx / kSubstTabWidth};
  }
  if (Defence(d)) {
    if (x >= kSubstLeftX && x < kSubstPositionRight && y >= kSubstLeftY &&
        y < kSubstLeftY + kSubstRowHeight * kSubstPlaceRows) {
      const int r = (y - kSubstLeftY) / kSubstRowHeight;
      // One row carries two items, split at kSubstNameRight into name and position.
      return SubstHit{SubstHitKind::Field, x < kSubstNameRight ? r : kSubstPlaceRows + r};
    }
  } else {
    const int rows = d.mode == SUBST_PINCH_RUNNER ? 3 : 1;
    for (int k = 0; k < rows; ++k) {
      const int top = Subst_LeftRowY(d.mode, k);
      if (x >= kSubstLeftX && x < kSubstLeftRight && y >= top && y < top + kSubstRowHeight) {
        return SubstHit{SubstHitKind::Field, k};
      }
    }
  }
  if (y >= kSubstBenchY && y < kSubstBenchY + kSubstRowHeight * kSubstMaxBench && x >= kSubstBenchX) {
    const int row = kSubstFirstBenchRow + (y - kSubstBenchY) / kSubstRowHeight;
    // The last bench row has a right edge of its own. Rows without a player give no hit, so
    // callers get only rows in use from here.
    const int right = row == kSubstRows - 1 ? kSubstLastBenchRight : kSubstBenchRight;
    if (x < right && BenchInUse(d, row)) return SubstHit{SubstHitKind::Bench, row};
  }
  return hit;
}

void Subst_StartWindow(SubstWindowState& st, const SubstData& d, const SubstSituation& sit) {
  st = SubstWindowState{};
  switch (d.mode) {
    case SUBST_PINCH_HITTER:
    case SUBST_PINCH_RUNNER:
    case SUBST_PITCHER_CHANGE: {
      // A pitcher change opens on the second tab, the other two on the first. The right panel
      // stays unusable until a candidate is hovered or picked.
      const int tab = d.mode == SUBST_PITCHER_CHANGE ? 1 : 0;
      st.tab[0] = st.tab[1] = tab;
      st.tabsUsable[0] = 1;
      st.tabsUsable[1] = 0;
      st.cardTarget = 1;
      int row = d.mode == SUBST_PINCH_HITTER ? sit.batterRow : sit.pitcherRow;
      // firstRunner counts from 1 with 0 for none, so 2 reads runnerRow[1]. A row of -1 leaves the
      // panel without a card.
      if (d.mode == SUBST_PINCH_RUNNER) row = d.firstRunner >= 1 ? sit.runnerRow[d.firstRunner - 1] : -1;
      st.cardRow[0] = row;
      break;
    }
    // A defence change starts with the plain default state; its left panel becomes usable on the
    // first hover over a left item.
    default:
      break;
  }
}

SubstEffects Subst_MouseMove(SubstWindowState& st, SubstData& d, const SubstSituation& sit, const SubstHit& hit) {
  SubstEffects fx;
  // The player to be replaced is fixed in these two modes, so each move puts his row back in the
  // left panel.
  if (d.mode == SUBST_PINCH_HITTER) st.cardRow[0] = sit.batterRow;
  if (d.mode == SUBST_PITCHER_CHANGE) st.cardRow[0] = sit.pitcherRow;
  const bool severalRunners = d.mode == SUBST_PINCH_RUNNER && d.runnerCount > 1;

  if (hit.kind == SubstHitKind::Field) {
    const int item = hit.item;
    if (severalRunners && item <= 2 && sit.runnerRow[item] >= 0) {
      HighlightField(d, item, fx);
      st.tabsUsable[1] = 1;
      ShowCard(st, fx, 0, sit.runnerRow[item]);
    } else if (Defence(d)) {
      const bool position = IsPosition(item);
      // With nothing picked both halves respond. A picked name or bench player leaves only names,
      // and a picked position leaves only positions, so the hover lights just what a click would
      // accept.
      const bool reachable = !position || NothingPicked(d, st) || d.pickState == 2;
      const bool refused = (!position && d.pickState == 2) || (position && d.pickState == 1);
      if (reachable && !refused) {
        HighlightBench(d, -1, fx);
        HighlightField(d, item, fx);
        const int row = RowOfItem(item);
        // Until something is picked the hovered player appears on the left; afterwards the left
        // card stays and the right one shows whom he is compared with.
        if (NothingPicked(d, st)) {
          ShowCard(st, fx, 0, row);
          st.tabsUsable[0] = 1;
        } else {
          st.tab[1] = st.tab[0];
          ShowCard(st, fx, 1, row);
        }
        if (st.benchPicked) AskAdvice(d, fx, SubstAdviceCall::DefenceChange, row, d.pickedBenchRow);
      }
    }
    return fx;
  }

  // While a position waits for its partner the bench does not respond, as it could not complete
  // the exchange.
  if (hit.kind == SubstHitKind::Bench && !(Defence(d) && d.pickState == 2)) {
    HighlightField(d, -1, fx);
    HighlightBench(d, hit.item, fx);
    if (!Defence(d)) {
      st.tab[1] = st.tab[0];
      st.tabsUsable[1] = 1;
      ShowCard(st, fx, 1, hit.item);
      st.cardTarget = 1;
      // The left card's row is the player going out. If it is -1, as with no runner chosen,
      // AskAdvice drops the request.
      AskAdvice(d, fx, CandidateAdvice(d.mode), st.cardRow[0], hit.item);
    } else if (NothingPicked(d, st)) {
      ShowCard(st, fx, 0, hit.item);
    } else {
      st.tab[1] = st.tab[0];
      ShowCard(st, fx, 1, hit.item);
    }
    return fx;
  }

  if (hit.kind == SubstHitKind::None) {
    // The picked bench row's card comes back, and the picked runner's.
    if (st.benchPicked && st.lastBenchRow >= 0) ShowCard(st, fx, 1, st.lastBenchRow);
    if (severalRunners && d.pickedRunner >= 0 && sit.runnerRow[d.pickedRunner] >= 0) {
      ShowCard(st, fx, 0, sit.runnerRow[d.pickedRunner]);
    }
  }
  return fx;
}

SubstEffects Subst_LeftButton(SubstWindowState& st, SubstData& d, const SubstSituation& sit, const SubstHit& hit) {
  SubstEffects fx;
  switch (hit.kind) {
    case SubstHitKind::Tab: {
      // Item 3 gives panel 1 and tab 1. The panel is checked again, so a hit found under an older
      // state has no effect.
      const int panel = hit.item / 2;
      if (!st.tabsUsable[panel]) break;
      st.tab[panel] = hit.item % 2;
      if (st.cardRow[panel] >= 0) fx.card[panel] = true;
      break;
    }
    case SubstHitKind::Field:
      if (!LeftItemListed(d, hit.item)) break;
      if (d.mode == SUBST_PINCH_RUNNER) {
        if (d.runnerCount > 1) {
          ClickField(st, d, sit, hit.item, fx);
        }
        SettleOk(st, d);
      } else if (Defence(d)) {
        const bool position = IsPosition(hit.item);
        // The same conditions as for hovering: a position is refused while a name or a bench
        // player is picked, and a name while a position is.
        if ((!position && d.pickState != 2) || (position && (NothingPicked(d, st) || d.pickState == 2))) {
          ClickField(st, d, sit, hit.item, fx);
        }
      }
      break;
    case SubstHitKind::Bench:
      if (Defence(d) && d.pickState == 2) break;
      ClickBench(st, d, hit.item, fx);
      // ClickBench leaves OK off in the three other modes, so this call has to follow it.
      SettleOk(st, d);
      break;
    case SubstHitKind::None:
      if (!Defence(d) && d.pickedBenchRow < 0) st.okEnabled = 0;
      break;
  }
  return fx;
}

// Gives the row under the right button, or -1. It changes nothing, so picks and highlights stay.
// For a pinch hitter or pitcher change the left side has one entry, and the row comes from the
// match situation instead of the item.
int Subst_RightButtonRow(const SubstData& d, const SubstSituation& sit, const SubstHit& hit) {
  if (hit.kind == SubstHitKind::Bench) return BenchInUse(d, hit.item) ? hit.item : -1;
  if (hit.kind != SubstHitKind::Field) return -1;
  switch (d.mode) {
    case SUBST_PINCH_HITTER: return sit.batterRow;
    case SUBST_PITCHER_CHANGE: return sit.pitcherRow;
    case SUBST_PINCH_RUNNER: return hit.item <= 2 ? sit.runnerRow[hit.item] : -1;
    case SUBST_DEFENCE_CHANGE: {
      const int row = RowOfItem(hit.item);
      // Name and position lead to the same row, which is refused if it has no player.
      return Subst_RowHasPlayer(d, row) ? row : -1;
    }
    default: return -1;
  }
}
