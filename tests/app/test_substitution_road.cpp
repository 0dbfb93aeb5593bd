// A pinch hitter in the running program: in a watched practice match the
// director sends a man from the bench to bat in the 7th through the match
// menu, the batting slot's history books him as a pinch hitter, and at the
// change of sides the defensive change opens by itself for his team. He
// keeps the place he took over, OK, and the match plays on to a result
// whose scorecard shows the pinch hitter's mark.
#include <gtest/gtest.h>

#include <string>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/menu_commands.h"
#include "match/context.h"
#include "match/manager/manager.h"
#include "match/score/result_record.h"
#include "matchui/kekka.h"
#include "matchui/match_orders.h"
#include "matchui/match_window.h"
#include "matchui/substitution_rules.h"
#include "matchui/substitution_window.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/info/starting_order.h"
#include "tests/app/practice_match_day.h"

namespace {

class SubstitutionRoadTest : public practice_day::PracticeMatchDayTest {
 protected:
  SubstitutionRoadTest() : PracticeMatchDayTest("zrn_subst_road_") {}

  // A click of the director's mouse at a point of a window's client area.
  static void ClickIn(HWND hwnd, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    platform::Headless_MouseMove(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
    platform::Headless_Click(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
  }

  static HWND SubstitutionClient() { return Holder(HOLDER_SUBSTITUTION).client; }
  static void PressOk() { ClickIn(SubstitutionClient(), 566, 501); }

  // The fielding position of the side's player, -1 when he is not listed.
  static int Position(const MatchContext& m, int side, int player) {
    for (const MatchLineupEntry& e : m.side[side].lineup)
      if (e.record != nullptr && e.player == player) return e.position;
    return -1;
  }
  // The player batting in the side's batting-order place.
  static int Player(const MatchContext& m, int side, int order) {
    for (const MatchLineupEntry& e : m.side[side].lineup)
      if (e.record != nullptr && e.order == order) return e.player;
    return -1;
  }

  // The lineup entry of the side's batter at the plate.
  static const MatchLineupEntry* Batter(const MatchContext& m, int side) {
    for (const MatchLineupEntry& e : m.side[side].lineup)
      if (e.record != nullptr && e.order == m.side[side].battingSlot) return &e;
    return nullptr;
  }
};

TEST_F(SubstitutionRoadTest, APinchHitterInTheSeventhTakesThePlaceHeBattedFor) {
  ASSERT_NO_FATAL_FAILURE(StartPracticeMatch(2));
  ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr; }, 400));
  const int own = MatchOrders.setup[MATCH_SETUP_USER_SIDE];
  const int seventh = 12 + own;

  // The first six innings at the fastest speed, the 7th watched.
  MatchContext* m = Match_Current();
  m->settings.speed = 3;
  // Both sides hit feebly against sharp pitching, so that no run margin
  // ends the match early.
  for (MatchSide& side : m->side)
    for (int i = 0; i < Match_PlayerCount(*side.school); ++i) {
      PlayerRecord& p = side.players[i];
      p.contact = p.power = p.eye = 1;
      p.control = p.pitch_power = 15;
      p.speed = 15;
    }
  ASSERT_TRUE(RunUntil(
      [seventh] { return Match_Current() == nullptr || Match_Current()->progress.halfInning >= seventh; }, 400000));
  ASSERT_NE(Match_Current(), nullptr) << "the match ended before the 7th";
  ASSERT_EQ(m->progress.halfInning, seventh);
  m->settings.speed = 2;

  // The director's side bats, the orders are open and a fielder is up.
  ASSERT_TRUE(RunUntil(
      [m, own] {
        const MatchLineupEntry* b = Batter(*m, own);
        return m->viewMode == 1 && m->flow.ordersLocked == 0 && m->substitutionPhase == 0 &&
               m->field.tick.openingStage == 0 && Match_BattingSide(*m) == own && Menu_GetMode() == 1 && b != nullptr &&
               b->position >= 1 && b->position <= 8;
      },
      60000))
      << "no batter of the director's side came up in the 7th";
  const int slot = m->side[own].battingSlot;
  const MatchLineupEntry* batter = Batter(*m, own);
  const int heldPosition = batter->position;
  const int replaced = batter->player;

  // 2000: the pinch-hitter window over a match in time-out; the first
  // bench row is sent in.
  Menu_Command(MainFrame.frame, CMD_PINCH_HITTER, 0);
  ASSERT_NE(Siai_OpenSubstitutionWindow(), nullptr) << "the substitution window did not open";
  EXPECT_EQ(Siai_OpenSubstitutionWindow()->data.mode, 0);
  EXPECT_EQ(m->pause, 1);
  EXPECT_EQ(MatchOrders.substitution_open, 1);
  ClickIn(SubstitutionClient(), 450, 140);
  ASSERT_EQ(Siai_OpenSubstitutionWindow()->data.pickedBenchRow, 9);
  PressOk();
  ASSERT_EQ(Siai_OpenSubstitutionWindow(), nullptr);
  EXPECT_EQ(Siai_LastSubstitutionClose(), SUBSTITUTION_CLOSED_OK);
  EXPECT_EQ(MatchOrders.substitution_open, 0);

  // He bats for the man he replaced; the slot's history books him with 10.
  const MatchLineupEntry* hitter = Batter(*m, own);
  ASSERT_NE(hitter, nullptr);
  const int pinch = hitter->player;
  EXPECT_NE(pinch, replaced);
  EXPECT_EQ(hitter->position, 15);
  const SlotHistoryEntry* booked = nullptr;
  for (const SlotHistoryEntry& h : m->side[own].slotHistory[slot])
    if (h.player == pinch) booked = &h;
  ASSERT_NE(booked, nullptr) << "the batting slot's history does not hold the pinch hitter";
  EXPECT_EQ(booked->marks[0], kHistoryPinchHitter);

  // Play resumes at the director's click on the match.
  EXPECT_EQ(m->pause, 1);
  ClickIn(MatchWindow, 320, 240);
  EXPECT_EQ(m->pause, 0);

  // At the change of sides his team is asked for the defensive change.
  ASSERT_TRUE(RunUntil([] { return Siai_OpenSubstitutionWindow() != nullptr || Match_Current() == nullptr; }, 100000))
      << "the defensive change did not open";
  ASSERT_NE(Match_Current(), nullptr);
  EXPECT_EQ(Siai_OpenSubstitutionWindow()->data.mode, 4);
  EXPECT_EQ(Match_FieldingSide(*m), own);
  // He has taken the place of the man he batted for; the director moves
  // him by exchanging positions with the fielder batting after him.
  EXPECT_EQ(Position(*m, own, pinch), heldPosition);
  int other = -1;
  for (int k = 1; k < 9 && other < 0; ++k) {
    const int row = (slot + k) % 9;
    for (const MatchLineupEntry& e : m->side[own].lineup)
      if (e.record != nullptr && e.order == row && e.position >= 1 && e.position <= 8) other = row;
  }
  ASSERT_GE(other, 0);
  const int otherPlayer = Player(*m, own, other);
  const int otherPosition = Position(*m, own, otherPlayer);
  EXPECT_FALSE(IsWindowEnabled(Siai_OpenSubstitutionWindow()->ok)) << "nothing is changed yet";
  // The mode's explanation over the rows is read and closed first.
  HWND notice = Siai_OpenSubstitutionWindow()->notice;
  ASSERT_NE(notice, nullptr) << "the defensive change opened without its explanation";
  SendMessageA(notice, WM_COMMAND, CMD_CLOSE, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(notice));
  ClickIn(SubstitutionClient(), 250, Subst_LeftRowY(4, slot) + 10);
  ClickIn(SubstitutionClient(), 250, Subst_LeftRowY(4, other) + 10);
  ASSERT_TRUE(IsWindowEnabled(Siai_OpenSubstitutionWindow()->ok));
  PressOk();
  ASSERT_EQ(Siai_OpenSubstitutionWindow(), nullptr);
  EXPECT_EQ(Position(*m, own, pinch), otherPosition);
  EXPECT_EQ(Position(*m, own, otherPlayer), heldPosition);
  EXPECT_EQ(booked->marks[0], kHistoryPinchHitter);
  EXPECT_EQ(booked->marks[1], otherPosition + 1);

  // The match plays on to its result.
  const int pitches = m->pitchCounter[0] + m->pitchCounter[1];
  if (m->pause) ClickIn(MatchWindow, 320, 240);
  ASSERT_TRUE(RunUntil([m, pitches] { return m->pitchCounter[0] + m->pitchCounter[1] > pitches; }, 20000))
      << "play did not go on";
  m->settings.speed = 3;
  ASSERT_TRUE(RunUntil([this] { return Seen(SCENE_MATCH_RESULT); }, 400000)) << "the match did not end";
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_KEKKA).client != nullptr; }, 400)) << "no result screen";
  const auto* kekka =
      reinterpret_cast<const KekkaState*>(GetWindowLongPtrA(Holder(HOLDER_KEKKA).client, GWLP_USERDATA));
  ASSERT_NE(kekka, nullptr);
  ASSERT_NE(kekka->record, nullptr);
  int pinchRows = 0;
  for (const ResultScoreRow& row : kekka->record->scorecard[own].row)
    if (row.positions[0] == kHistoryPinchHitter && row.positions[1] == otherPosition + 1) ++pinchRows;
  EXPECT_EQ(pinchRows, 1) << "the scorecard does not show the pinch hitter";

  running_program::CloseProgram();
}

}  // namespace
