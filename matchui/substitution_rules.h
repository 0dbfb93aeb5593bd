// The pointer's rules of the substitution window as plain code: which item
// a point hits, and what a move, a left click or a right click does to the
// staging record (match/subst/subst.h) and to the window's own state: the
// picks, the OK button, which card goes into which panel, which rows are
// drawn again and which advice routine the window asks. The window routes
// its mouse messages here and then carries out the effects; the exchanges
// and replacements of the defensive change are the staging record's own
// operations.
#pragma once

#include "match/subst/subst.h"

// Where the current batter, pitcher and runners stand among the rows: the
// window reads them from the match at opening.
struct SubstSituation {
  int batterRow = -1;                    // mode 0: the batting-order place of the batter
  int pitcherRow = -1;                   // mode 3: the row of the current pitcher
  int runnerRow[3] = {-1, -1, -1};       // mode 1: the place row of the runner on first, second, third
};

// What a point of the page hits: a left item (0..8 a row or, in mode 4, a
// name part; 9..17 the position part of row n - 9), a bench row (9..15,
// only within the bench count) or a card tab (panel * 2 + tab).
enum class SubstHitKind { None, Field, Bench, Tab };
struct SubstHit {
  SubstHitKind kind = SubstHitKind::None;
  int item = -1;
};

// The window's own state beside the staging record (whose pick state,
// picked bench row and picked runner it shares).
struct SubstWindowState {
  int benchPicked = 0;      // 1 while a bench row is picked
  int lastBenchRow = -1;    // the bench row clicked last
  int fieldPickValid = 0;   // the last left click picked something
  int okEnabled = 0;
  int cardRow[2] = {-1, -1};  // the row each card panel shows, -1 none
  int cardTarget = 0;         // 0 or 1: the panel a hovered bench row's card goes to
  int tabsUsable[2] = {};
  int tab[2] = {};  // per panel: 0 the batting card, 1 the pitching card
};

// The advice routine the window asks for a candidate.
enum class SubstAdviceCall { None, PinchHitter, PinchRunner, PitcherChange, DefenceChange };

// What the window does after a rule: draw panel k's card (the state's
// card row) or clear the right panel, draw the left rows, the bench rows
// or the whole page again, and ask for advice on (first row, candidate).
struct SubstEffects {
  bool card[2] = {};
  bool clearRight = false;
  bool redrawLeft = false;
  bool redrawBench = false;
  bool redrawAll = false;
  SubstAdviceCall advice = SubstAdviceCall::None;
  int adviceFirst = -1;
  int adviceCandidate = -1;
};

// Hit rectangles (left, top, right, bottom exclusive).
constexpr int kSubstLeftX = 56;
constexpr int kSubstNameRight = 216;   // mode 4: the name part; the position part to 288
constexpr int kSubstPositionRight = 288;
constexpr int kSubstLeftRight = 256;   // modes 0, 1, 3
constexpr int kSubstBenchX = 418;
constexpr int kSubstBenchRight = 618;
constexpr int kSubstLastBenchRight = 664;  // bench row 15
constexpr int kSubstLeftY = 90;
constexpr int kSubstBenchY = 130;
constexpr int kSubstRowHeight = 20;
constexpr int kSubstPanelY = 278;
constexpr int kSubstTabWidth = 56;
constexpr int kSubstTabHeight = 17;

// The y of left row k (mode 1: first, second, third base).
int Subst_LeftRowY(int mode, int k);
// The x of card panel k.
inline int Subst_PanelX(int k) { return 8 + 362 * k; }

SubstHit Subst_HitTest(const SubstData& d, const SubstWindowState& st, int x, int y);

// The state the window opens in: cards, tabs and the card target by mode.
void Subst_StartWindow(SubstWindowState& st, const SubstData& d, const SubstSituation& sit);

SubstEffects Subst_MouseMove(SubstWindowState& st, SubstData& d, const SubstSituation& sit, const SubstHit& hit);
SubstEffects Subst_LeftButton(SubstWindowState& st, SubstData& d, const SubstSituation& sit, const SubstHit& hit);
// The row whose player the right button's pop-up shows, -1 none.
int Subst_RightButtonRow(const SubstData& d, const SubstSituation& sit, const SubstHit& hit);

// The left item whose picked flag is set (0..8, 9..17 position parts), -1.
int Subst_PickedFieldItem(const SubstData& d);
// The position a row's card shows: a fielder's staged role; for a pinch
// hitter or runner the position kept for him; for a bench player the
// position of his own record. A role with no position stays as it is.
int Subst_CardPosition(const SubstData& d, const SubstRow& r);
// Each row copy's lineup position byte (+1137, which the lineup card reads)
// takes the row's card position, so that no card's position is blank.
void Subst_SyncCardPositions(SubstData& d);
