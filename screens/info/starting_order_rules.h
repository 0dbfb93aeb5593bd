// The starting order before a match, without the window: the sixteen
// lineup slots built from the school's registered members (slots 0..8 the
// batting order, 9..15 the bench), the director's picks and exchanges, the
// two rankings the bench manager reads, her advice and the order written
// back into the school record.
//
// A slot holds the member's record copy (its position nibble is the
// position he takes in this lineup), the u16 batting-order value and his
// index in the team, packed in one 1,153-byte record: the lists show the
// slot as their row, and the grid's order column reads the u16 right after
// the player copy. (The substitution window's rows carry the same three
// fields, aligned.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/records.h"

#pragma pack(push, 1)
struct LineupSlot {
  PlayerRecord player{};
  std::uint16_t orderTag = 0;
  std::uint32_t playerIndex = 0;
};
#pragma pack(pop)
static_assert(sizeof(LineupSlot) == 1153 && offsetof(LineupSlot, orderTag) == 1147);

constexpr int LINEUP_SLOTS = 16;
constexpr int LINEUP_STARTERS = 9;
constexpr int LINEUP_FIRST_BENCH = 9;
constexpr int LINEUP_MAX_BENCH = 7;
// The team index of a slot nobody fills.
constexpr std::uint32_t LINEUP_NOBODY = 0xFFFFFFFFu;
// The byte of a member's record that holds his position in the lineup being
// edited (signed; the player card reads it in lineup mode).
constexpr std::size_t LINEUP_POSITION_BYTE = 1137;

struct StartingLineup {
  LineupSlot slots[LINEUP_SLOTS];
  int benchCount = 0;
};

inline bool Lineup_Filled(const LineupSlot& s) { return s.playerIndex != LINEUP_NOBODY; }
inline int Lineup_Position(const LineupSlot& s) { return static_cast<int>(Player_Position(s.player)); }
inline void Lineup_SetPosition(LineupSlot& s, int position) {
  Player_SetPosition(s.player, static_cast<unsigned>(position & 0x0F));
}

// Builds the slots from the registered members (SchoolRecord +984, their
// position codes +1000 and order values +1016): a member with a field
// position (code outside 9..11) bats in the slot of his order value, a
// member with a bench code takes the next bench slot. Every registered
// member gets a slot: an order value of 9 or more, or one already taken,
// puts the member in the first free batting slot (the slot's index becomes
// his order value), else on the bench; a bench member past the seventh goes
// to a free batting slot. Slots left empty hold LINEUP_NOBODY.
void StartingMember_BuildSlots(const SchoolRecord& school, const PlayerRecord* team, StartingLineup& out);

// Writes the order back: for each registered slot r with a member p, the
// lineup slot holding p gives its position nibble to +1000 + r and the low
// byte of its order value to +1016 + r.
void StartingMember_WriteBack(const StartingLineup& lineup, SchoolRecord& school);

// Sets the lineup byte of all 50 records to each one's natural position.
void StartingMember_SetLineupBytes(PlayerRecord* team);

// --- Picks and exchanges ------------------------------------------------------------

enum StartingPickMode : int {
  STARTING_PICK_ORDER = 0,     // a second starter's name: exchange batting places
  STARTING_PICK_POSITION = 1,  // position cells: exchange positions only
  STARTING_PICK_STARTER = 2,   // a starter picked as a player
  STARTING_PICK_BENCH = 3,     // a bench player picked
};
enum StartingList : int { STARTING_LIST_STARTERS = 0, STARTING_LIST_BENCH = 1 };
// The starters list's position column.
constexpr int STARTING_POSITION_COLUMN = 4;

struct StartingPick {
  int picking = 0;
  int mode = STARTING_PICK_ORDER;
  int slot = -1;
};

// How a list marks its rows for the cell under the pointer: a rule of the
// grid (PVH_*) with its first and last column, and whether a click there
// cancels the pick in hand first.
struct StartingMarking {
  std::uint32_t rule = 0;
  int first = 0;
  int last = 0;
  bool cancelPick = false;
};
// The bench list marks whole rows. On the starters list the position column
// marks that cell (a click there cancels a starter picked as a player; with
// a bench player in hand it marks nothing); any other column marks the
// name columns 0..3, and a click there cancels a pending position pick.
StartingMarking StartingMember_MarkingFor(const StartingPick& pick, int list, int column, bool click);

// The mode of a click on a list under the rule the list marks with: the
// bench list 3; the starters list 1 under the column rule, else 0 when a
// starter is already picked as a player (the pick turns into mode 0), else 2.
int StartingMember_ClickMode(StartingPick& pick, int list, std::uint32_t rule);

enum class StartingClick {
  Picked,     // the slot is picked
  Dropped,    // the picked slot clicked again: nothing picked now
  Exchanged,  // two slots exchanged: nothing picked now
  Ignored,    // the click does not go with the pick in hand
};
// A click of mode `mode` on `slot`. Mode 0 exchanges the two members'
// batting places (each keeps his position), mode 1 only the two positions,
// modes 2 and 3 send the clicked member in for the picked one (he takes the
// batting place and the position). A name click during a position pick, or
// a position click without one, is ignored.
StartingClick StartingMember_Click(StartingLineup& lineup, StartingPick& pick, int mode, int slot);

// --- The bench manager's advice -----------------------------------------------------

// (team index, score) pairs, highest score first; -1 where empty.
struct StartingRanking {
  int index[TEAM_PLAYERS];
  int score[TEAM_PLAYERS];
};
// Batting: bytes +141, +142, +144, +145 plus u16 +152 and +154; running:
// bytes +141, +142, +144, +145, +160, +161; over the club's members (the
// first +72 + +73 + +74 records) who carry a uniform number.
void StartingMember_RankMembers(const SchoolRecord& school, const PlayerRecord* team, StartingRanking& batting,
                                StartingRanking& running);

constexpr int STARTING_FACE_SUGGESTS = 14;
constexpr int STARTING_FACE_NEUTRAL = 15;

// What the advice remembers for as long as the program runs: the last pair
// of slots it answered and the manager's expression.
struct StartingAdviceMemory {
  int lastA = -1;
  int lastB = -1;
  int expression = STARTING_FACE_NEUTRAL;
};
extern StartingAdviceMemory StartingAdvice;

// The first of the six managers whose byte +57 is 1 (she sits on the
// bench), or -1.
int StartingMember_AdvisingManager(const ManagerRecord* managers);

struct StartingAdviceInput {
  const StartingLineup* lineup = nullptr;
  const PlayerRecord* team = nullptr;
  const StartingRanking* batting = nullptr;
  const StartingRanking* running = nullptr;
  int manager = -1;
};
struct StartingAdviceResult {
  bool shown = false;
  int rule = 0;  // 1..6, 0 for the plain request
  int variant = 0;
  bool recommends = false;  // rule 2 names the better bench player
  int expression = STARTING_FACE_NEUTRAL;
  std::string text;  // CP932
};
// The advice for the pair (a, b), -1 for none of either: nothing without an
// advising manager or for the pair shown last; otherwise one draw r of
// draw() picks the wording r mod 90 / 30 of the first rule that applies.
StartingAdviceResult StartingMember_Advise(StartingAdviceMemory& memory, const StartingAdviceInput& in, int a, int b,
                                           int (*draw)());
// The total rule 2 compares: for a pitcher's place control + pitch power +
// speed, else contact + eye + power + running, plus the condition bonus
// (code 0 +2 ... 5 and worse -3).
int StartingMember_RecommendTotal(const PlayerRecord& p, int pitcher);
