// The drawn-match lottery as a plain state: eighteen face-down cards that
// the two teams take in turn, the team batting first first; each taken card
// fills the next slot (slots 0..8 belong to the team batting first, 9..17 to
// the team batting second), and the team whose slot holds the winning slot
// wins. The winning slot is drawn again on every tick while cards remain,
// so each team wins with probability 1/2 whatever cards were picked.
// Pointer hover, a click's take and the 50 ms tick are functions over it;
// the window (hikiwake.h) routes its messages to them and draws the state.
#pragma once

#include <cstdint>
#include <string>

#include "matchui/settlement.h"

constexpr int HIKIWAKE_CARDS = 18;
constexpr int HIKIWAKE_ROW = 9;  // cards 0..8 the upper row, 9..17 the lower

// Card states.
constexpr std::uint8_t HIKIWAKE_CARD_DOWN = 0;
constexpr std::uint8_t HIKIWAKE_CARD_HOVER = 1;
constexpr std::uint8_t HIKIWAKE_CARD_TAKEN = 3;

// Input states.
constexpr int HIKIWAKE_INPUT_OPENING = 0;  // the opening message is up
constexpr int HIKIWAKE_INPUT_PICKING = 1;
constexpr int HIKIWAKE_INPUT_CLICKED = 2;  // a card was just taken by a click

// Animation phases after the cards are taken; 255 while picking.
constexpr int HIKIWAKE_PHASE_PICKING = 255;
constexpr int HIKIWAKE_PHASE_TURN = 0;   // mark the winning slot
constexpr int HIKIWAKE_PHASE_MARKS = 1;  // the marks are drawn, frame by frame
constexpr int HIKIWAKE_PHASE_BALL = 2;   // the ball opens over the winner
constexpr int HIKIWAKE_PHASE_PAUSE = 3;
constexpr int HIKIWAKE_PHASE_RESULT = 4;  // the result is booked and shown
constexpr int HIKIWAKE_PHASE_DONE = 5;

constexpr int HIKIWAKE_MARK_FRAMES = 21;  // last frame of the marks
constexpr int HIKIWAKE_MARK_CYCLE = 3;    // ticks per mark frame
constexpr int HIKIWAKE_BALL_FRAMES = 27;  // last frame of the ball
constexpr int HIKIWAKE_PAUSE_TICKS = 20;

struct HikiwakeLottery {
  int input = HIKIWAKE_INPUT_OPENING;
  std::uint8_t card[HIKIWAKE_CARDS] = {};
  std::uint8_t slot[HIKIWAKE_CARDS] = {};    // 1 once filled
  std::uint8_t winner[HIKIWAKE_CARDS] = {};  // 1 at the winning slot once turned
  int pick = 0;                              // the next slot to fill
  int winning = 0;                           // 0..17
  bool allTaken = false;
  int userSide = 0;  // 0: the user manages the team batting first
  bool bothComputer = false;
  int phase = HIKIWAKE_PHASE_PICKING;
  int markFrame = 0;
  int sub = 0;  // 0..2, one mark frame per cycle
  int ballFrame = 0;
  int pause = 0;
};

// A new lottery: every card down, no slot filled, the first winning slot
// drawn (Rand_Range 0..17).
void Hikiwake_Start(HikiwakeLottery& lot, int userSide, bool bothComputer);

// The slot after `slot`: 0, 9, 1, 10, ..., 8, 17.
int Hikiwake_NextSlot(int slot);

// The card under the pointer at (x, y) in the window, or -1: upper card i
// when 92 + 48i < x < 132 + 48i and 177 <= y <= 215, lower card 9 + i when
// 116 + 48i < x < 156 + 48i and 217 <= y <= 279.
int Hikiwake_CardAt(int x, int y);

// Whether the user may point at and take cards: not once all are taken and
// never when both teams are the computer's.
bool Hikiwake_UserMayPick(const HikiwakeLottery& lot);

// The pointer moved: every highlighted card goes down again, then the
// face-down card under the pointer is highlighted. False when the user may
// not pick (nothing changes).
bool Hikiwake_Hover(HikiwakeLottery& lot, int x, int y);

// A click: every highlighted card is taken into the next slot (whichever
// team's turn it is); input state 2. False when the user may not pick.
bool Hikiwake_Take(HikiwakeLottery& lot);

// Whether the next slot is the computer's: the team batting first's slots
// (below 9) when the user manages the team batting second, and the other
// way round; every slot when both teams are the computer's.
bool Hikiwake_ComputerTurn(const HikiwakeLottery& lot);

enum class HikiwakeTick {
  Nothing,  // the opening message is up, or the result is shown
  Redraw,
  Result,  // the result is decided this tick: book it and show it
};

// The 50 ms tick. While cards remain: the winning slot is drawn again and
// the computer takes at most one card on its turn (drawing 0..17 until a
// face-down card comes up). Then the turning: the winning slot is marked,
// the marks are drawn (one frame every three ticks to 21), the ball opens
// (27 frames), a pause of 20 ticks, the result.
HikiwakeTick Hikiwake_Decide(HikiwakeLottery& lot);

// The lottery run to its result without a window, with the draws the
// computer's picking makes: used when the window cannot be made.
void Hikiwake_DecideAtOnce(HikiwakeLottery& lot);

bool Hikiwake_FirstWins(const HikiwakeLottery& lot);
bool Hikiwake_UserWon(const HikiwakeLottery& lot);

// Books the lottery's result: MatchSetup[5] 2 (won) or 0 (lost); in the
// spring invitational (kind 3) the winner's school byte 80 and the loser's
// 82 + 1, in the summer national championship (kind 5) 81 and 83 (the own
// school's record and the opponent's pre-match record, whose school file
// is written again); the tournament's report (2 won, 1 lost by lottery);
// the standout players when the user's team won.
struct HikiwakeBooking {
  int kind = 0;
  std::uint8_t* setup = nullptr;  // MatchSetup
  // The match's performance values ([0] batting first), or null.
  const int (*values)[STANDOUT_ROSTER] = nullptr;
};
void Hikiwake_BookResult(const HikiwakeLottery& lot, SettlementPorts& ports, const HikiwakeBooking& booking);

// The closing message's text (CP932): the winner's name in both-computer
// mode, else the user's win or loss.
std::string Hikiwake_ResultText(const HikiwakeLottery& lot, const char* winnerName);
