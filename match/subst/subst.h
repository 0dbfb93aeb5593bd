// The director's own substitutions during a match, without the window: the
// staging record of the substitution window (its rows, row flags, counts
// and picks), the rows built from the side's registered members, the two
// operations of the defensive change that rework the rows at once, the
// commit that writes the staged change into the match, and what OK, Cancel
// and the window's closing do to the match.
//
// The window only draws the record and turns clicks into these calls; a
// scripted side calls them directly. Nothing here draws from the match's
// generator; the assistant's roll draws from the auxiliary sequence.
#pragma once

#include <cstdint>

#include "data/person.h"
#include "data/school.h"
#include "match/context.h"

// What the window is opened for.
enum SubstMode : std::int8_t {
  SUBST_PINCH_HITTER = 0,
  SUBST_PINCH_RUNNER = 1,
  SUBST_PLAYER_CHANGE = 2,  // the default caption only; nothing to commit
  SUBST_PITCHER_CHANGE = 3,
  SUBST_DEFENCE_CHANGE = 4,
};

// Roles of a row (the high nibble of its copy's byte +83): 0..8 a fielding
// position, 9..11 the bench, 14 pinch runner, 15 pinch hitter.
constexpr int kSubstRoleBench = 9;
constexpr int kSubstRolePinchRunner = 14;
constexpr int kSubstRolePinchHitter = 15;
// Order tags: 0..8 a batting-order place, 9 the bench, 10 taken out.
constexpr int kSubstTagBench = 9;
constexpr int kSubstTagOut = 10;
// Game status of a player copy (byte +1): taken out, in the game, bench.
constexpr int kSubstStatusOut = 0;
constexpr int kSubstStatusIn = 1;
constexpr int kSubstStatusBench = 2;

// One listed player: a copy of his record taken when the rows are built
// (its role, held position, game status and in-game byte carry the staged
// state), the batting-order place the row stands for and his index in the
// team. The starting-order screen lists its players in the same rows.
struct SubstRow {
  PlayerRecord player{};
  std::uint16_t orderTag = 0;
  std::uint32_t playerIndex = 0;
};

// Per list item: enabled, picked (clicked), highlighted (under the pointer).
struct SubstRowFlags {
  std::int32_t enabled = 0;
  std::int32_t picked = 0;
  std::int32_t highlighted = 0;
};

constexpr int kSubstRows = 16;
constexpr int kSubstPlaceRows = 9;      // rows 0..8: the batting-order places
constexpr int kSubstFirstBenchRow = 9;  // rows 9..: the bench, then empty rows
constexpr int kSubstMaxBench = 7;
constexpr int kSubstFlagSets = 25;

// The flag set of a list item: the left rows 0..8 (mode 4: their name
// parts) use sets 0..8, bench rows 9..13 sets 9..13, bench rows 14 and 15
// sets 23 and 24, the position parts of rows 0..8 sets 14..22.
inline int Subst_RowFlagSet(int row) { return row <= 13 ? row : row + 9; }
inline int Subst_PositionFlagSet(int row) { return 14 + row; }

// The staging record of one open substitution window.
struct SubstData {
  // The side's records in the match (its working copies).
  SchoolRecord* school = nullptr;
  PlayerRecord* players = nullptr;    // 50
  ManagerRecord* managers = nullptr;  // six
  std::int8_t mode = SUBST_PINCH_HITTER;
  SubstRow rows[kSubstRows];
  SubstRowFlags flags[kSubstFlagSets];
  // Left rows listed: 1 in modes 0 and 3, the runners (1..3) in mode 1, 0
  // in mode 4.
  std::int32_t runnerCount = 0;
  std::int32_t benchCount = 0;  // bench rows in use, 0..7
  // Mode 4: players replaced in this window, in the rows right after the
  // bench (neither listed nor clickable, still examined by the commit).
  std::int32_t replacedCount = 0;
  std::uint16_t placeRowsBuilt = 0;  // bit r: place row r holds a player
  // Mode 1: the base (1..3) of the lowest runner listed, whose card the
  // window shows first; 0 none.
  std::int32_t firstRunner = 0;

  // The assistant: index 0..5 of the first club manager on the bench (-1
  // none), her advice grade (255 none) and this opening's reliability roll.
  std::int32_t assistant = -1;
  std::uint8_t assistantGrade = 255;
  std::uint8_t adviceReliable = 0;

  // Picks: left pick state (0 nothing, 1 a player row, 2 a position part),
  // the bench row picked last (-1 none), the runner row picked (-1 none).
  std::int32_t pickState = 0;
  std::int32_t pickedBenchRow = -1;
  std::int32_t pickedRunner = -1;
};

// --- Row fields ------------------------------------------------------------------

inline int SubstRow_Role(const SubstRow& r) { return static_cast<int>(Player_Position(r.player)); }
inline void SubstRow_SetRole(SubstRow& r, int role) { Player_SetPosition(r.player, static_cast<unsigned>(role)); }
// The place the player held at opening, or for a pinch hitter or runner
// the position he takes when his side next fields (bits 2..5 of +81).
inline int SubstRow_Held(const SubstRow& r) { return (r.player.sign_blood >> 2) & 0x0F; }
inline void SubstRow_SetHeld(SubstRow& r, int held) {
  r.player.sign_blood = static_cast<U8>((r.player.sign_blood & ~0x3C) | ((held & 0x0F) << 2));
}
inline int SubstRow_Status(const SubstRow& r) { return r.player.prefecture; }

// The held position of a player record (the same bits as a row's).
inline int Subst_HeldPosition(const PlayerRecord& p) { return (p.sign_blood >> 2) & 0x0F; }

// --- Opening ---------------------------------------------------------------------

// The side a mode shows: the side at bat for modes 0 and 1, the side in the
// field otherwise.
int Subst_SideForMode(const MatchContext& m, int mode);

// Opens the staging of `mode` for the side the mode shows: the side's
// records, every flag enabled and nothing picked, the assistant's roll
// (one draw of the auxiliary sequence, also without an assistant), the rows
// built, and the left rows the mode lists. The window then draws it.
void Subst_Open(SubstData& d, MatchContext& m, int mode);

// The assistant and the reliability of her advice for this opening.
void Subst_RollReliability(SubstData& d);

// The rows from the side's registered members (+984.. player, +1000..
// position, +1016.. batting order): place rows by batting order, the bench
// in slot order; a player taken out of the game is never listed.
void Subst_BuildRows(SubstData& d);

// The row holds a player: a place row that was built, a bench row within
// the bench count or a row of a player replaced in this window.
bool Subst_RowHasPlayer(const SubstData& d, int row);

// --- Picks (what the window's clicks come to) -------------------------------------

void Subst_SetBenchPicked(SubstData& d, int benchRow, bool picked);
// Mode 1: runner row 0..2 (the runners on first, second, third).
void Subst_SetRunnerPicked(SubstData& d, int runnerRow, bool picked);
// The first bench row 9..15 whose picked flag is set, 0 when none.
int Subst_PickedBench(const SubstData& d);

// --- The defensive change (mode 4): the rows change at once -----------------------

// Two place rows exchange their fielding positions; each keeps its player
// and batting order. False (nothing changed) outside mode 4 or for rows
// that are not two different place rows.
bool Subst_ExchangePositions(SubstData& d, int rowA, int rowB);

// The bench player of `benchRow` replaces the player of place row
// `fieldRow`: the two rows exchange players, each row keeps its role and
// order tag; the bench closes up and the replaced player's row goes right
// after it, out of the list. False (nothing changed) outside mode 4 or for
// rows out of range.
bool Subst_ReplaceFromBench(SubstData& d, int fieldRow, int benchRow);

// --- Commit, cancel, close -------------------------------------------------------

enum class SubstCommitStatus : std::uint8_t {
  Done,
  // Mode 3 found no fielder at position 0: nothing was changed; the window
  // shows Subst_NoPitcherText in a message box with Subst_NoPitcherCaption.
  NoPitcher,
};

// Writes the staged change into the match by the mode: lineup entries,
// order history, the roster's statuses and roles, the school copy's
// registered slots, the display and defensive-change-requested flags and
// the hits in a row. The tactics packet for the peer is written into
// `packet` (kTacticsPacketBytes, owned by the caller; null: none).
SubstCommitStatus Siai_ApplySubstitutions(MatchContext& m, SubstData& d, std::uint8_t* packet);

// Mode 1: the runner on `base` (1..3) is replaced by the player of bench
// row `benchRow`.
void Subst_ApplyPinchRunner(MatchContext& m, SubstData& d, int base, int benchRow);

// OK: the commit, then in mode 4 the fielding side's pinch-entry bits
// cleared.
SubstCommitStatus Subst_Ok(MatchContext& m, SubstData& d, std::uint8_t* packet);
// Cancel: nothing committed; the pinch-entry bits cleared in mode 4; the
// packet says the window was cancelled.
void Subst_Cancel(MatchContext& m, const SubstData& d, std::uint8_t* packet);
// What the window's closing does to the match: the side switch puts the
// lineup on the figures, and after a committed pitcher or defensive change
// the defence is evaluated again.
void Subst_AfterClose(MatchContext& m, const SubstData& d, bool committed);

// The message of a pitcher change without a pitcher on the field, and its
// caption by the side in the field (CP932).
const char* Subst_NoPitcherText();
const char* Subst_NoPitcherCaption(int fieldingSide);
