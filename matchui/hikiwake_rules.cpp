/*
 * Plays the card lottery on one HikiwakeLottery record and books what comes of it. Pointer moves
 * and clicks reach it through Hikiwake_Hover and Hikiwake_Take, the timer through Hikiwake_Decide;
 * clicks and computer picks share MarkTaken, which fills the next slot. Once the last card is gone
 * the record leaves the picking phase and the ticks carry it step by step to HikiwakeTick::Result.
 * Hikiwake_Start must come first, and Hikiwake_BookResult belongs after the result, once per
 * match, because it adds to stored counters.
 */
#include "matchui/hikiwake_rules.h"

#include <cstdio>

#include "data/layout.h"
#include "media/random.h"
#include "platform/cp932.h"

namespace {

constexpr int kSpringInvitational = 3;
constexpr int kSummerNational = 5;
constexpr int kSetupResult = 5;
constexpr std::uint8_t kWon = 2;
constexpr std::uint8_t kLost = 0;

// Which card is taken has no bearing on the outcome; the slot it fills does. After the eighteenth
// card pick moves from 17 to 9, so it is still a valid index.
void MarkTaken(HikiwakeLottery& lot, int card) {
  lot.card[card] = HIKIWAKE_CARD_TAKEN;
  if (lot.pick >= 0 && lot.pick < HIKIWAKE_CARDS) lot.slot[lot.pick] = 1;
  lot.pick = Hikiwake_NextSlot(lot.pick);
}

bool AllTaken(const HikiwakeLottery& lot) {
  for (std::uint8_t c : lot.card) {
    if (c != HIKIWAKE_CARD_TAKEN) return false;
  }
  return true;
}

// A counter at 255 stays there, since one more would wrap the byte to 0.
void AddCapped(SchoolRecord& school, std::size_t offset) {
  const U8 v = Rec_U8(school, offset);
  if (v < 255) Rec_SetU8(school, offset, static_cast<U8>(v + 1));
}

}  // namespace

void Hikiwake_Start(HikiwakeLottery& lot, int userSide, bool bothComputer) {
  lot = HikiwakeLottery{};
  lot.userSide = userSide != 0 ? 1 : 0;
  lot.bothComputer = bothComputer;
  lot.winning = Rand_Range(0, HIKIWAKE_CARDS - 1);
}

// Adding 9 crosses to the second team's slot and subtracting 8 returns to the first team's next
// one: 3 gives 12, and 12 gives 4.
int Hikiwake_NextSlot(int slot) { return slot < HIKIWAKE_ROW ? slot + HIKIWAKE_ROW : slot - (HIKIWAKE_ROW - 1); }

// The x bounds are exclusive, so the strips between cards hit nothing. At y = 200, x = 150 misses
// card 0 (93 to 131) and hits card 1 (141 to 179), while x = 136 gives -1.
int Hikiwake_CardAt(int x, int y) {
  for (int i = 0; i < HIKIWAKE_ROW; ++i) {
    if (92 + 48 * i < x && x < 132 + 48 * i && 177 <= y && y <= 215) return i;
    if (116 + 48 * i < x && x < 156 + 48 * i && 217 <= y && y <= 279) return HIKIWAKE_ROW + i;
  }
  return -1;
}

bool Hikiwake_UserMayPick(const HikiwakeLottery& lot) { return !lot.allTaken && !lot.bothComputer; }

bool Hikiwake_Hover(HikiwakeLottery& lot, int x, int y) {
  if (!Hikiwake_UserMayPick(lot)) return false;
  // Clearing first leaves at most one card highlighted; taken cards hold another value and keep
  // it.
  for (std::uint8_t& c : lot.card) {
    if (c == HIKIWAKE_CARD_HOVER) c = HIKIWAKE_CARD_DOWN;
  }
  const int card = Hikiwake_CardAt(x, y);
  if (card >= 0 && lot.card[card] == HIKIWAKE_CARD_DOWN) lot.card[card] = HIKIWAKE_CARD_HOVER;
  return true;
}

bool Hikiwake_Take(HikiwakeLottery& lot) {
  if (!Hikiwake_UserMayPick(lot)) return false;
  for (int card = 0; card < HIKIWAKE_CARDS; ++card) {
    if (lot.card[card] == HIKIWAKE_CARD_HOVER) MarkTaken(lot, card);
  }
  // Set even when no card was highlighted: such a click takes nothing and still returns true.
  lot.input = HIKIWAKE_INPUT_CLICKED;
  if (AllTaken(lot)) {
    // When a click takes the last card, the winning slot stays as the latest tick drew it.
    lot.allTaken = true;
    lot.phase = HIKIWAKE_PHASE_TURN;
  }
  return true;
}

bool Hikiwake_ComputerTurn(const HikiwakeLottery& lot) {
  if (lot.bothComputer) return true;
  const bool firstTeamsSlot = lot.pick < HIKIWAKE_ROW;
  return lot.userSide == 0 ? !firstTeamsSlot : firstTeamsSlot;
}

HikiwakeTick Hikiwake_Decide(HikiwakeLottery& lot) {
  if (lot.input == HIKIWAKE_INPUT_OPENING) return HikiwakeTick::Nothing;
  if (!lot.allTaken) {
    lot.phase = HIKIWAKE_PHASE_PICKING;
    lot.winning = Rand_Range(0, HIKIWAKE_CARDS - 1);
    bool took = false;
    if (Hikiwake_ComputerTurn(lot)) {
      // allTaken is still false here, so at least one card is free and the loop below can end.
      int card = Rand_Range(0, HIKIWAKE_CARDS - 1);
      while (lot.card[card] == HIKIWAKE_CARD_TAKEN) card = Rand_Range(0, HIKIWAKE_CARDS - 1);
      // A card the user was pointing at is the computer's now.
      MarkTaken(lot, card);
      took = true;
    }
    lot.input = HIKIWAKE_INPUT_PICKING;
    if (AllTaken(lot)) {
      lot.allTaken = true;
      lot.phase = HIKIWAKE_PHASE_TURN;
    }
    return took ? HikiwakeTick::Redraw : HikiwakeTick::Nothing;
  }
  // From the first turning tick to the result takes 1 + 21 x 3 + 27 + 20 + 1 = 112 ticks, about
  // 5.6 seconds at 50 ms.
  switch (lot.phase) {
    case HIKIWAKE_PHASE_TURN:
      lot.winner[lot.winning] = 1;
      lot.sub = 0;
      lot.phase = HIKIWAKE_PHASE_MARKS;
      return HikiwakeTick::Redraw;
    case HIKIWAKE_PHASE_MARKS:
      if (++lot.sub >= HIKIWAKE_MARK_CYCLE) {
        lot.sub = 0;
        if (++lot.markFrame >= HIKIWAKE_MARK_FRAMES) {
          lot.markFrame = HIKIWAKE_MARK_FRAMES;
          lot.ballFrame = 0;
          lot.phase = HIKIWAKE_PHASE_BALL;
        }
      }
      return HikiwakeTick::Redraw;
    case HIKIWAKE_PHASE_BALL:
      if (++lot.ballFrame >= HIKIWAKE_BALL_FRAMES) {
        lot.ballFrame = HIKIWAKE_BALL_FRAMES;
        lot.pause = 0;
        lot.phase = HIKIWAKE_PHASE_PAUSE;
      }
      return HikiwakeTick::Redraw;
    case HIKIWAKE_PHASE_PAUSE:
      if (++lot.pause >= HIKIWAKE_PAUSE_TICKS) lot.phase = HIKIWAKE_PHASE_RESULT;
      return HikiwakeTick::Redraw;
    case HIKIWAKE_PHASE_RESULT:
      // Stepping to DONE first makes Result come out a single time; later ticks fall to the
      // default.
      lot.phase = HIKIWAKE_PHASE_DONE;
      return HikiwakeTick::Result;
    default:
      return HikiwakeTick::Nothing;
  }
}

void Hikiwake_DecideAtOnce(HikiwakeLottery& lot) {
  // With both sides the computer's, each picking tick takes a card. The opening state must be left
  // as well, or Hikiwake_Decide would return Nothing forever and the loop would not end.
  lot.bothComputer = true;
  if (lot.input == HIKIWAKE_INPUT_OPENING) lot.input = HIKIWAKE_INPUT_PICKING;
  while (lot.phase != HIKIWAKE_PHASE_DONE) {
    if (Hikiwake_Decide(lot) == HikiwakeTick::Result) break;
  }
}

bool Hikiwake_FirstWins(const HikiwakeLottery& lot) { return lot.winning < HIKIWAKE_ROW; }

// With winning slot 4 the first team wins, so a user on side 1 has lost.
bool Hikiwake_UserWon(const HikiwakeLottery& lot) { return Hikiwake_FirstWins(lot) == (lot.userSide == 0); }

void Hikiwake_BookResult(const HikiwakeLottery& lot, SettlementPorts& ports, const HikiwakeBooking& booking) {
  const bool won = Hikiwake_UserWon(lot);
  if (booking.setup) booking.setup[kSetupResult] = won ? kWon : kLost;
  const int user = lot.userSide;
  const int other = 1 - user;
  if (booking.kind == kSpringInvitational || booking.kind == kSummerNational) {
    // The settlement has already written the own records back and the
    // opponent's school file: the counters go there, not into match copies.
    MatchTeamSlot* opponent = ports.preMatch[other];
    SchoolRecord* own = ports.ownSchool;
    SchoolRecord* winner = won ? own : (opponent ? &opponent->school : nullptr);
    SchoolRecord* loser = won ? (opponent ? &opponent->school : nullptr) : own;
    const std::size_t winOffset = booking.kind == kSpringInvitational ? 80 : 81;
    const std::size_t lossOffset = booking.kind == kSpringInvitational ? 82 : 83;
    if (winner) AddCapped(*winner, winOffset);
    if (loser) AddCapped(*loser, lossOffset);
    if (opponent && ports.updateSchoolFile) ports.updateSchoolFile(*opponent);
  }
  // A loss is reported as 1 here, although the setup byte above stores it as 0.
  if (ports.tournament && ports.recordOwnResult) ports.recordOwnResult(0, 0, 0, won ? 2 : 1);
  if (won && ports.noteStandouts) {
    StandoutMatch s;
    s.kind = booking.kind;
    s.user_side = user;
    // The lottery's winner counts as the side that scored.
    s.runs[Hikiwake_FirstWins(lot) ? 0 : 1] = 1;
    // Stands in for missing performance values, so noteStandouts gets an array for both sides.
    static const int kNoValues[STANDOUT_ROSTER] = {};
    for (int k = 0; k < 2; ++k) {
      s.schools[k] = ports.preMatch[k] ? &ports.preMatch[k]->school : nullptr;
      s.players[k] = ports.preMatch[k] ? ports.preMatch[k]->team.data() : nullptr;
      s.values[k] = booking.values ? booking.values[k] : kNoValues;
    }
    if (s.players[0] && s.players[1]) ports.noteStandouts(s);
  }
}

std::string Hikiwake_ResultText(const HikiwakeLottery& lot, const char* winnerName) {
  if (lot.bothComputer) {
    char text[256];
    // A null name prints as empty, and snprintf cuts a long one to fit the 256 bytes.
    std::snprintf(text, sizeof text, "%sが勝ちました。\nおめでとうございます！"_sj, winnerName ? winnerName : "");
    return text;
  }
  return Hikiwake_UserWon(lot) ? "おめでとうございます！\nあなたの学校が勝ちました！"_sj
                               : "あなたの学校の負けです。\n残念ですが、これも勝負です。"_sj;
}
