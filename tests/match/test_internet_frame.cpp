// The internet match's frame against a recording link: the ready signal,
// the sync loop and the reseeding, the command queue, the step counter, the
// peer's substitutions, the lost link and the seed check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/flow/internet.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "platform/cp932.h"
#include "recording_services.h"

namespace {

using namespace matchtest;

// Records everything the frame sends; a test scripts what the peer does
// while the frame waits (one call per blocking round).
class RecordingLink : public PeerLink {
 public:
  void SendControl(int code) override { sent.push_back("control " + std::to_string(code)); }
  void SendOrder(int command, std::uint32_t step) override {
    sent.push_back("order " + std::to_string(command) + " @" + std::to_string(step));
  }
  void SendTactics(const std::uint8_t* block) override { sent.push_back("tactics " + std::to_string(block[0])); }
  void SendSync() override {
    sent.push_back("sync");
    ++queries;
  }
  void WaitRound() override {
    ++rounds;
    if (onWait) onWait();
  }
  bool LinkUp() const override { return up; }
  void Trace(const char* text) override { traces.emplace_back(text); }
  void ShowMessage(const char* text) override { boxes.emplace_back(text); }

  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& s : sent)
      if (s == what) ++n;
    return n;
  }

  std::vector<std::string> sent;
  std::vector<std::string> traces;
  std::vector<std::string> boxes;
  std::function<void()> onWait;
  int queries = 0;
  int rounds = 0;
  bool up = true;
};

class InternetFrame : public ::testing::Test, public PitchHarness {
 protected:
  InternetFrame() {
    m.setup.kind = kMatchKindInternet;
    m.setup.userBatsSecond = 0;
    m.userSide[0] = m.userSide[1] = 1;
    Match_InstallManager(m.services);
    m.services.computer = &computer;
    Internet_Install(m, kit, link, state);
    m.flow.waitThreshold = kNetReadyFrames;
  }

  // Frames until `done` holds; the number run, or -1 after `limit`.
  int RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      Siai_FrameUpdate(m);
      if (done()) return i;
    }
    return -1;
  }

  // The peer is ready for the current step and answers the next query.
  void PeerReadyAndAnswers(int answer) {
    state.opponent_ready[state.match_step] = 1;
    link.onWait = [this, answer] { state.sync_answer = static_cast<std::int8_t>(answer); };
  }

  // Both sides ready after the readiness wait: the first frame synchronises,
  // the second starts the pitch.
  void StartSynchronisedPitch() {
    m.flow.framesReady = kNetReadyFrames;
    PeerReadyAndAnswers(1);
    Siai_FrameUpdate(m);  // synchronised
    Siai_FrameUpdate(m);  // the pitch starts
  }

  void Queue(int command, int step) { ASSERT_TRUE(Lockstep_Append(state, command, step)); }

  InternetMatchKit kit;
  RecordingLink link;
  LockstepState state;
};

// --- Readiness and sync ---------------------------------------------------------------

TEST_F(InternetFrame, TheReadySignalGoesWhenTheWaitCounterReachesFiftyAndNotBefore) {
  for (int i = 0; i < kNetReadyFrames; ++i) Siai_FrameUpdate(m);
  EXPECT_EQ(link.Count("control 1"), 0);
  EXPECT_EQ(m.flow.framesReady, kNetReadyFrames);
  EXPECT_EQ(state.own_ready[0], 0);
  Siai_FrameUpdate(m);
  EXPECT_EQ(link.Count("control 1"), 1);
  EXPECT_EQ(state.own_ready[0], 1);
  // Once only, however long the peer takes.
  for (int i = 0; i < 20; ++i) Siai_FrameUpdate(m);
  EXPECT_EQ(link.Count("control 1"), 1);
  EXPECT_EQ(link.queries, 0) << "no query before the peer is ready";
}

TEST_F(InternetFrame, NoReadySignalWhileTimeIsCalled) {
  m.pause = 1;
  for (int i = 0; i < 3 * kNetReadyFrames; ++i) Siai_FrameUpdate(m);
  EXPECT_EQ(link.Count("control 1"), 0);
}

TEST_F(InternetFrame, AQueryGoesOnlyWithBothFlagsSetAndNoSubstitutionAwaited) {
  m.flow.framesReady = kNetReadyFrames;
  state.substitution_pause = 1;
  PeerReadyAndAnswers(1);
  for (int i = 0; i < 5; ++i) Siai_FrameUpdate(m);
  EXPECT_EQ(link.Count("control 1"), 1);
  EXPECT_EQ(link.queries, 0) << "the opponent's substitution is awaited";

  state.substitution_pause = 0;
  m.receivedSub.opponentWait = 1;
  Siai_FrameUpdate(m);
  EXPECT_EQ(link.queries, 0);

  m.receivedSub.opponentWait = 0;
  Siai_FrameUpdate(m);
  EXPECT_EQ(link.queries, 1);
}

TEST_F(InternetFrame, AnswerOneReseedsFromTheSharedCounterAndAdvancesTheExchangeStep) {
  m.flow.framesReady = kNetReadyFrames;
  PeerReadyAndAnswers(1);
  Siai_FrameUpdate(m);
  EXPECT_EQ(link.queries, 1);
  EXPECT_EQ(state.exchange_step, 1u);
  EXPECT_EQ(state.seed_counter, 13);
  EXPECT_EQ(m.flow.readyFlag, 2) << "synchronised, the pitch starts on the next frame";
  EXPECT_EQ(state.drain_mark, -1);
}

TEST_F(InternetFrame, TheReseedsUseZeroThirteenTwentySixAndDrawTheSameNumbers) {
  const int firstDraws[3] = {38, 81, 123};
  for (int i = 0; i < 3; ++i) {
    Siai_Reseed(m);
    EXPECT_EQ(Rand_Next(), firstDraws[i]) << "reseed " << i;
  }
  EXPECT_EQ(state.seed_counter, 39);
}

TEST_F(InternetFrame, AnswerZeroAsksAgain) {
  m.flow.framesReady = kNetReadyFrames;
  state.opponent_ready[0] = 1;
  int answers = 0;
  link.onWait = [&] { state.sync_answer = static_cast<std::int8_t>(answers++ == 0 ? 0 : 1); };
  Siai_FrameUpdate(m);
  EXPECT_EQ(link.queries, 2);
  EXPECT_EQ(state.exchange_step, 1u);
}

// The peer calls time while this copy's query is out: the query still waits
// for its answer (the peer answers 0 after its code 0), and then the loop
// is left without reseeding.
TEST_F(InternetFrame, ThePeerCallingTimeInsideTheWaitLeavesTheLoopAfterItsAnswerWithoutReseeding) {
  m.flow.framesReady = kNetReadyFrames;
  state.opponent_ready[0] = 1;
  link.onWait = [&] {
    if (link.rounds == 1) {
      state.opponent_ready[0] = 0;
    } else {
      state.sync_answer = 0;
    }
  };
  Siai_FrameUpdate(m);
  EXPECT_EQ(state.exchange_step, 0u);
  EXPECT_EQ(m.flow.readyFlag, 0);
  EXPECT_EQ(link.rounds, 2) << "the answer was waited for, then the loop was left";
  EXPECT_EQ(link.queries, 1);
  EXPECT_EQ(state.query_out, 0);
}

// An answer 1 has moved the peer's receive counter on: a query is not given
// up when the peer's flag drops meanwhile (it called time and signalled
// again before the query reached it), and the answer 1 is taken.
TEST_F(InternetFrame, AQueryOutIsNotGivenUpWhenThePeersFlagDropsAndItsAnswerOneIsTaken) {
  m.flow.framesReady = kNetReadyFrames;
  state.opponent_ready[0] = 1;
  bool mayCallTimeInside = true;
  link.onWait = [&] {
    if (link.rounds == 1) {
      state.opponent_ready[0] = 0;  // the peer's code 0 ...
      mayCallTimeInside = Siai_NetMayCallTime(m);
    } else {
      state.opponent_ready[0] = 1;  // ... its code 1, and its answer
      state.sync_answer = 1;
    }
  };
  Siai_FrameUpdate(m);
  EXPECT_FALSE(mayCallTimeInside) << "no time-out while the query waits";
  EXPECT_EQ(state.exchange_step, 1u);
  EXPECT_EQ(link.rounds, 2);
  EXPECT_TRUE(Siai_NetMayCallTime(m) == false) << "both sides are ready for the step";
}

// A walk closes the batter's turn, and with it the orders' lock, while the
// synchronised pitch is still shown (its runners may still go on to a walk
// play): no time-out until that pitch has ended, as the peer cannot call
// one either. Between pitches time may be called again.
TEST_F(InternetFrame, NoTimeOutWhileAWalkReleasedThePitchesLock) {
  StartSynchronisedPitch();
  ASSERT_EQ(m.flow.readyFlag, 2);
  m.flow.ordersLocked = 0;  // the walk's booking released the lock
  EXPECT_FALSE(Siai_NetMayCallTime(m));
  Siai_ResumePitching(m);  // the pitch ended
  EXPECT_TRUE(Siai_NetMayCallTime(m));
}

// Orders the peer sent before its ready signal can arrive during the wait;
// they belong to the step ending now and are applied before the reseed.
TEST_F(InternetFrame, OrdersArrivingInsideTheWaitAreAppliedBeforeTheReseed) {
  m.flow.framesReady = kNetReadyFrames;
  state.opponent_ready[0] = 1;
  link.onWait = [&] {
    ASSERT_TRUE(Lockstep_Append(state, 1, 0));  // right shift, this step
    ASSERT_TRUE(Lockstep_Append(state, 4, 1));  // infield in, the next step
    state.sync_answer = 1;
  };
  Siai_FrameUpdate(m);
  EXPECT_EQ(state.exchange_step, 1u);
  EXPECT_EQ(m.received.rightShift, 1);
  EXPECT_EQ(m.received.infieldIn, 0) << "the next step's order waits";
  EXPECT_EQ(state.command_count, 2);
  for (const std::string& t : link.traces) EXPECT_EQ(t.find("stale"), std::string::npos) << t;
}

// --- The command queue ----------------------------------------------------------------------

TEST_F(InternetFrame, ACommandOfALaterStepWaitsForIt) {
  state.exchange_step = 4;
  Queue(1, 5);
  Siai_DrainMatchCommands(m);
  EXPECT_EQ(state.command_count, 2);
  EXPECT_EQ(m.received.rightShift, 0);
  state.exchange_step = 5;
  Siai_DrainMatchCommands(m);
  EXPECT_EQ(state.command_count, 0);
  EXPECT_EQ(m.received.rightShift, 1);
}

TEST_F(InternetFrame, AStaleCommandIsAppliedAtOnceInOrderWithItsTrace) {
  state.exchange_step = 7;
  Queue(32, 3);  // bunt, three steps late
  Queue(4, 7);   // infield in, this step
  Siai_DrainMatchCommands(m);
  EXPECT_EQ(state.command_count, 0);
  EXPECT_EQ(m.received.offence[RECV_BUNT], 1);
  EXPECT_EQ(m.signs.buntMode, 1);
  EXPECT_EQ(m.received.infieldIn, 1);
  ASSERT_FALSE(link.traces.empty());
  EXPECT_EQ(link.traces[0], "stale match command 32 of step 3 applied at step 7\n");
}

TEST_F(InternetFrame, AnUnknownCommandShowsItsBoxOnceAndTheQueueMovesOn) {
  Queue(20, 0);
  Queue(2, 0);
  Siai_DrainMatchCommands(m);
  Siai_DrainMatchCommands(m);
  ASSERT_EQ(link.boxes.size(), 1u);
  EXPECT_EQ(link.boxes[0], std::string(Sj("これは珍しいコマンド「20」ですな")));
  EXPECT_EQ(m.received.leftShift, 1) << "the command behind it was applied";
  EXPECT_EQ(state.command_count, 0);
}

TEST_F(InternetFrame, PopShiftsTheOtherEntriesDownAndEndsWithMinusOne) {
  for (int i = 0; i < LOCKSTEP_QUEUE; ++i) Queue(i % 78, i);
  Siai_PopCommand(m);
  EXPECT_EQ(state.command_count, 2 * (LOCKSTEP_QUEUE - 1));
  for (int i = 0; i < LOCKSTEP_QUEUE - 1; ++i) {
    ASSERT_EQ(state.command_queue[i].step, i + 1) << i;
    ASSERT_EQ(state.command_queue[i].command, (i + 1) % 78) << i;
  }
  EXPECT_EQ(state.command_queue[LOCKSTEP_QUEUE - 1].command, -1);
  EXPECT_EQ(state.command_queue[LOCKSTEP_QUEUE - 1].step, -1);
  ASSERT_FALSE(link.traces.empty());
  EXPECT_EQ(link.traces.back(), std::string(Sj("//試合受信コマンド実行( 0 )\n")));
}

TEST_F(InternetFrame, AFullQueueTakesNoMore) {
  for (int i = 0; i < LOCKSTEP_QUEUE; ++i) ASSERT_TRUE(Lockstep_Append(state, 1, 0));
  EXPECT_FALSE(Lockstep_Append(state, 1, 0));
  EXPECT_EQ(state.command_count, 2 * LOCKSTEP_QUEUE);
}

TEST_F(InternetFrame, EachCommandChangesItsGroupAsTheTableSays) {
  struct Case {
    int command;
    std::function<bool(const MatchContext&)> holds;
    const char* what;
  };
  const Case cases[] = {
      {2, [](const MatchContext& c) { return c.received.leftShift == 1 && c.signs.shift == 2; }, "left shift"},
      {3, [](const MatchContext& c) { return c.received.buntShift == 1 && c.signs.infieldDepth == 3; }, "bunt shift"},
      {7, [](const MatchContext& c) { return c.received.outfieldBack == 1 && c.signs.outfieldDepth == 2; }, "deep"},
      {10, [](const MatchContext& c) { return c.received.pitching[RECV_WALK] == 1; }, "walk"},
      {35, [](const MatchContext& c) { return c.received.offence[RECV_SQUEEZE] == 1 && c.signs.buntMode == 2; }, "squeeze"},
      {46, [](const MatchContext& c) { return c.signs.runnerOrder[1] == 2; }, "second holds"},
      {64, [](const MatchContext& c) { return c.received.offence[RECV_SLASH] == 0 && c.signs.buntMode == 0; }, "slash off"},
      {75, [](const MatchContext& c) { return c.received.pitching[RECV_LEFT_TO_PLAYERS] == 1; }, "left to players"},
  };
  for (const Case& c : cases) {
    m.received = ReceivedOrders{};
    m.received.offence[RECV_SLASH] = 1;
    m.signs = SignState{};
    m.signs.buntMode = 5;
    ASSERT_TRUE(Siai_ApplyMatchCommand(m, c.command)) << c.what;
    EXPECT_TRUE(c.holds(m)) << c.what;
  }
  for (int unknown : {-1, 16, 29, 55, 59, 78, 127}) EXPECT_FALSE(Siai_ApplyMatchCommand(m, unknown)) << unknown;
}

// --- The step counter ----------------------------------------------------------------------

TEST_F(InternetFrame, TheStepCounterWrapsAt1020WithEntry1019SetToTwo) {
  state.match_step = 1019;
  state.own_ready[1019] = 1;
  state.opponent_ready[1019] = 1;
  Siai_AdvanceStepCounter(state);
  EXPECT_EQ(state.match_step, 0);
  EXPECT_EQ(state.own_ready[1019], 2);
  EXPECT_EQ(state.opponent_ready[1019], 2);
}

TEST_F(InternetFrame, TheFlagBlocksAreClearedAsTheCounterGoesRound) {
  struct Case {
    int reached;
    int first, last;
  };
  const Case cases[] = {{200, 0, 149}, {200, 900, 1023}, {400, 100, 349}, {500, 1019, 1019},
                        {600, 300, 549}, {800, 500, 749},  {1000, 700, 949}};
  for (const Case& c : cases) {
    for (int i = 0; i < LOCKSTEP_STEPS; ++i) state.own_ready[i] = state.opponent_ready[i] = 1;
    state.match_step = c.reached - 1;
    Siai_AdvanceStepCounter(state);
    for (int i = 0; i < LOCKSTEP_STEPS; ++i) {
      const bool inside = i >= c.first && i <= c.last;
      bool cleared = false;
      for (const Case& d : cases)
        if (d.reached == c.reached && i >= d.first && i <= d.last) cleared = true;
      if (inside) {
        ASSERT_EQ(state.own_ready[i], 0) << c.reached << " entry " << i;
        ASSERT_EQ(state.opponent_ready[i], 0) << c.reached << " entry " << i;
      } else if (!cleared) {
        ASSERT_EQ(state.own_ready[i], 1) << c.reached << " entry " << i;
      }
    }
  }
}

TEST_F(InternetFrame, APitchStartAdvancesTheStepCounterUnlessTheSkipFlagIsSet) {
  StartSynchronisedPitch();
  EXPECT_EQ(m.flow.ordersLocked, 1);
  EXPECT_EQ(state.match_step, 1);

  Siai_ResetPitchFlow(m);
  m.flow.waitThreshold = kNetReadyFrames;
  m.flow.framesReady = kNetReadyFrames;
  state.skip_advance = 1;
  PeerReadyAndAnswers(1);
  Siai_FrameUpdate(m);
  Siai_FrameUpdate(m);
  EXPECT_EQ(state.match_step, 1);
  EXPECT_EQ(state.skip_advance, 0);
}

// --- The peer's substitutions -------------------------------------------------------------------

// The sync round clears the peer's end of play of the pitch before. One that
// came after this copy had answered the peer's query is the end of the
// coming pitch, which the peer played first: it stands again once this
// copy's pitch has started (a window waiting for it would wait for ever).
TEST_F(InternetFrame, APeersEndOfPlayAheadOfThisCopyStandsOnceItsPitchStarts) {
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "the peer played the pitch first" : "the end of the pitch before");
    Siai_ResetPitchFlow(m);
    m.flow.waitThreshold = kNetReadyFrames;
    m.flow.framesReady = kNetReadyFrames;
    state.opponent_done = 1;
    state.opponent_done_ahead = ahead ? 1 : 0;
    PeerReadyAndAnswers(1);
    Siai_FrameUpdate(m);  // synchronised: the round cleared it
    EXPECT_EQ(state.opponent_done, 0);
    Siai_FrameUpdate(m);  // the pitch starts
    ASSERT_EQ(m.flow.ordersLocked, 1);
    EXPECT_EQ(state.opponent_done, ahead ? 1 : 0);
    EXPECT_EQ(state.opponent_done_ahead, 0);
  }
}

// The substitution phase of every frame until it is 0 again, with
// repeated phases folded.
std::vector<int> Phases(InternetFrame& t, MatchContext& m) {
  std::vector<int> seen{m.substitutionPhase};
  for (int i = 0; i < 400 && m.substitutionPhase != 0; ++i) {
    Siai_FrameUpdate(m);
    if (seen.back() != m.substitutionPhase) seen.push_back(m.substitutionPhase);
  }
  (void)t;
  return seen;
}

TEST_F(InternetFrame, AReceivedPinchHitterShowsForOneStage) {
  Siai_FrameUpdate(m);  // the pitch is prepared
  Siai_NetReceivedPinchHitter(m, 12);
  int frames = 0;
  std::vector<int> seen{m.substitutionPhase};
  while (m.substitutionPhase != 0 && frames < 200) {
    Siai_FrameUpdate(m);
    ++frames;
    if (seen.back() != m.substitutionPhase) seen.push_back(m.substitutionPhase);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 0}));
  EXPECT_EQ(frames, kSubstitutionStageFrames) << "one 29-frame stage, not two";
}

TEST_F(InternetFrame, AReceivedPitcherChangeRunsSevenEightZero) {
  Siai_FrameUpdate(m);
  std::int8_t entries[9];
  for (int p = 0; p < 9; ++p) entries[p] = static_cast<std::int8_t>(p);
  Siai_NetReceivedFielding(m, entries, 7);
  EXPECT_EQ(Phases(*this, m), (std::vector<int>{7, 8, 0}));
}

TEST_F(InternetFrame, AReceivedDefensiveChangeWithAMoveRunsFourThenSix) {
  Siai_FrameUpdate(m);
  const int fielding = Match_FieldingSide(m);
  MatchSide& side = m.side[fielding];
  for (int p = 0; p < 9; ++p) {
    side.lineup[p].record = &side.players[p];
    side.lineup[p].player = static_cast<std::uint8_t>(p);
    side.lineup[p].position = static_cast<std::uint8_t>(p);
    side.lineup[p].order = static_cast<std::uint8_t>(p);
  }
  std::int8_t entries[9];
  for (int p = 0; p < 9; ++p) entries[p] = static_cast<std::int8_t>(p);
  entries[4] = 5;  // the third and the short stop change places
  entries[5] = 4;
  Siai_NetReceivedFielding(m, entries, 4);
  const std::vector<int> seen = Phases(*this, m);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], 4);
  EXPECT_EQ(seen[1], 6);
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(screen.Count("place fielders"), 1);
}

TEST_F(InternetFrame, SeveralPinchRunnersOfOneChangeAreAllApplied) {
  Siai_FrameUpdate(m);
  Siai_NetReceivedPinchRunner(m, 1, 11);
  Siai_NetReceivedPinchRunner(m, 3, 13);
  EXPECT_EQ(m.receivedSub.runnerPairCount, 2);
  Siai_FrameUpdate(m);
  EXPECT_EQ(m.receivedSub.runnerPairCount, 0);
  EXPECT_EQ(m.receivedSub.pinchRunner, 0);
}

// The peer closed a window without a change: its copy put the lineup on
// the figures again and, after the defensive change its change of sides
// opened, cleared its players' pinch-entry marks; this copy does the same
// at its next frame (the marks decide whether a new pitcher gets a tally).
TEST_F(InternetFrame, APeersWindowClosedWithoutAChangeSwitchesSidesAndClearsItsPinchMarks) {
  PlayerRecord peerPlayer{}, ownPlayer{};
  MatchLineupEntry& peer = m.side[kSideSecond].lineup[0];
  MatchLineupEntry& own = m.side[kSideFirst].lineup[0];
  peer.record = &peerPlayer;
  own.record = &ownPlayer;
  peer.order = own.order = 0;
  peerPlayer.reserved_1111 = 0x10 | 0x01;
  ownPlayer.reserved_1111 = 0x08;
  Siai_NetOpponentSubstitutionOver(m);
  EXPECT_EQ(screen.Count("switch sides"), 0) << "not from the network's handler";
  Siai_FrameUpdate(m);
  EXPECT_EQ(screen.Count("switch sides"), 1);
  EXPECT_EQ(peerPlayer.reserved_1111, 0x01);
  EXPECT_EQ(ownPlayer.reserved_1111, 0x08) << "this side's own marks are its own window's";
  Siai_FrameUpdate(m);
  EXPECT_EQ(screen.Count("switch sides"), 1);
  peer.record = own.record = nullptr;
}

// --- The lost link and the seed check --------------------------------------------------------------

TEST_F(InternetFrame, ALostLinkInsideTheSyncWaitEndsTheMatchAsAGameSetAtOnce) {
  m.flow.framesReady = kNetReadyFrames;
  state.opponent_ready[0] = 1;
  link.onWait = [&] { link.up = false; };
  Siai_FrameUpdate(m);
  EXPECT_EQ(link.rounds, 1);
  EXPECT_EQ(m.score.matchOver, 1);
  EXPECT_EQ(m.matchEndHandled, 1);
  EXPECT_EQ(m.field.play.umpireCall, kCallGameSet);
  EXPECT_EQ(m.viewMode, 0);
  EXPECT_EQ(m.playStatus, kBallDead);
  EXPECT_EQ(state.exchange_step, 0u);
  // The once-only part runs once, however often the procedure is reached.
  Siai_NetLinkLost(m);
  EXPECT_EQ(sound.Count(MatchSound::GameEnd), 1);
}

// The peer answered this copy's query, played the pitch, ended the match
// with it and closed: the answer and the close arrive in one round. The
// answer counts, or the two copies would end the match a pitch apart.
TEST_F(InternetFrame, AnAnswerArrivingWithTheLinksCloseStillStartsThePitch) {
  m.flow.framesReady = kNetReadyFrames;
  state.opponent_ready[0] = 1;
  link.onWait = [&] {
    state.sync_answer = 1;
    link.up = false;
  };
  Siai_FrameUpdate(m);
  EXPECT_EQ(m.score.matchOver, 0);
  EXPECT_EQ(state.exchange_step, 1u);
  EXPECT_EQ(m.flow.readyFlag, 2);
  Siai_FrameUpdate(m);
  EXPECT_EQ(state.match_step, 1) << "the pitch started";
}

TEST_F(InternetFrame, NoPitchStartsOnceTheMatchIsOver) {
  m.flow.framesReady = kNetReadyFrames;
  PeerReadyAndAnswers(1);
  Siai_FrameUpdate(m);
  ASSERT_EQ(m.flow.readyFlag, 2);
  m.score.matchOver = 1;
  m.flow.ordersLocked = 0;
  Siai_FrameUpdate(m);
  EXPECT_EQ(state.match_step, 0);
}

TEST_F(InternetFrame, ALostLinkBetweenPitchesEndsTheMatchBeforeAnySignal) {
  link.up = false;
  Siai_FrameUpdate(m);
  EXPECT_EQ(m.score.matchOver, 1);
  EXPECT_EQ(link.Count("control 1"), 0);
}

// The peer closed the link after answering this copy's last query: the
// pitch that exchange started is played (both copies took it); the link's
// loss ends the match at the next ready signal.
TEST_F(InternetFrame, APitchAlreadySynchronisedIsPlayedOutAfterTheLinkCloses) {
  m.flow.framesReady = kNetReadyFrames;
  PeerReadyAndAnswers(1);
  Siai_FrameUpdate(m);
  ASSERT_EQ(m.flow.readyFlag, 2);
  link.up = false;
  Siai_FrameUpdate(m);
  EXPECT_EQ(m.score.matchOver, 0);
  EXPECT_EQ(state.match_step, 1) << "the pitch started";
  m.flow.readyFlag = 0;  // the next pitch is prepared
  Siai_FrameUpdate(m);
  EXPECT_EQ(m.score.matchOver, 1);
}

// A copy knows the peer's last exchange is done when it has answered the
// peer's query for the pitch it started itself.
TEST_F(InternetFrame, TheExchangeIsSettledOnceThePeersQueryForTheStartedPitchIsAnswered) {
  EXPECT_TRUE(Siai_NetExchangeSettled(m));
  state.match_step = 5;
  state.receive_step = 4;
  EXPECT_FALSE(Siai_NetExchangeSettled(m));
  state.receive_step = 5;
  EXPECT_TRUE(Siai_NetExchangeSettled(m));
}

TEST_F(InternetFrame, ACheckValueMismatchIsOnlyLogged) {
  m.flow.framesReady = kNetReadyFrames;
  state.opponent_ready[0] = 1;
  std::uint32_t mine = 0;
  link.onWait = [&] {
    mine = state.check_value;  // this copy's state, written before the wait
    EXPECT_EQ(mine, static_cast<std::uint32_t>(m.rand));
    state.check_value = 0x12345678u;
    state.sync_answer = 1;
  };
  Siai_FrameUpdate(m);
  char want[96];
  std::snprintf(want, sizeof want, Sj("乱数がズレました My(%08x) Net(%08x) \n"), mine, 0x12345678u);
  ASSERT_EQ(link.traces.size(), 1u);
  EXPECT_EQ(link.traces[0], want);
  EXPECT_EQ(state.exchange_step, 1u) << "nothing is corrected";
}

// --- Signs of this side while the exchange runs --------------------------------------------------------

TEST_F(InternetFrame, ASignClickedAfterTheReadySignalIsHeldAndGoesWithTheNewStep) {
  m.flow.framesReady = kNetReadyFrames;
  Siai_FrameUpdate(m);  // code 1 goes: the signs are taken now
  ASSERT_EQ(state.holding, 1);
  menu.Check(SIGN_BUNT);
  Siai_NetSignClicked(m, Siai_SignCommand(SIGN_BUNT, true));
  EXPECT_EQ(link.Count("order 32 @0"), 0) << "held while the exchange runs";
  EXPECT_FALSE(m.services.menu->IsChecked(SIGN_BUNT)) << "the pitch reads the signs of the ready signal";
  EXPECT_TRUE(menu.IsChecked(SIGN_BUNT)) << "the item shows checked";

  PeerReadyAndAnswers(1);
  Siai_FrameUpdate(m);
  EXPECT_EQ(link.Count("order 32 @1"), 1);
  Siai_FrameUpdate(m);  // the pitch starts with the signs of the ready signal
  EXPECT_NE(m.atBat.offenceWord & kOrderBunt, kOrderBunt);
  EXPECT_EQ(state.holding, 0);
}

TEST_F(InternetFrame, CallingTimeSendsTheHeldClicksAtOnceWithTheCurrentStep) {
  m.flow.framesReady = kNetReadyFrames;
  Siai_FrameUpdate(m);
  Siai_NetSignClicked(m, 31);
  Siai_NetCallTime(m);
  EXPECT_EQ(link.Count("control 0"), 1);
  EXPECT_EQ(link.Count("order 31 @0"), 1);
  EXPECT_EQ(state.own_ready[0], 0) << "ready is signalled again after play resumes";
  EXPECT_EQ(state.holding, 0);
}

// A substitution window or a time-out puts the runner items back on "leave
// it" on this side only: the peer must hear of each runner whose order
// changes, or it keeps sending him.
TEST_F(InternetFrame, RunnersToldToGoOrHoldAreToldToLeaveItWhenTheItemsGoBack) {
  m.runners[1].actor = kActorFirstBatter;
  m.runners[2].actor = kActorFirstBatter + 1;
  m.runners[3].actor = kActorFirstBatter + 2;
  menu.SetItem(Sign_RunnerGo(1), MenuItemState::Checked);
  menu.SetItem(Sign_RunnerLeave(2), MenuItemState::Checked);
  menu.SetItem(Sign_RunnerHold(3), MenuItemState::Checked);
  Siai_NetRunnerItemsToLeave(m);
  EXPECT_EQ(link.Count("order 41 @0"), 1) << "first: go";
  EXPECT_EQ(link.Count("order 44 @0"), 0) << "second: already left to him";
  EXPECT_EQ(link.Count("order 47 @0"), 1) << "third: hold";

  // The side in the field has no runner items.
  link.sent.clear();
  m.setup.userBatsSecond = 1;
  Siai_NetRunnerItemsToLeave(m);
  EXPECT_TRUE(link.sent.empty());
}

// Many clicks during one exchange: the hold keeps the last click that sets
// each sign group (and an unchecking of a depth after it, which clears only
// its own flag), in order, and none goes out ahead of the others (an order
// stamped with the next step in front of the held ones would block them in
// the peer's queue).
TEST_F(InternetFrame, HeldClicksKeepTheLastOfEachGroupAndAllGoTogether) {
  m.flow.framesReady = kNetReadyFrames;
  Siai_FrameUpdate(m);
  ASSERT_EQ(state.holding, 1);
  for (int round = 0; round < 20; ++round)
    for (int command : {1, 2, 4, 52, 9, 71, 6, 33, 63, 42}) Siai_NetSignClicked(m, command);
  for (const std::string& sent : link.sent) EXPECT_EQ(sent.rfind("order", 0), std::string::npos) << sent;
  Siai_NetCallTime(m);
  std::vector<std::string> orders;
  for (const std::string& sent : link.sent)
    if (sent.rfind("order", 0) == 0) orders.push_back(sent);
  const std::vector<std::string> want = {"order 2 @0",  "order 4 @0",  "order 52 @0", "order 71 @0",
                                         "order 6 @0",  "order 63 @0", "order 42 @0"};
  EXPECT_EQ(orders, want);
}

// The program's menu sets each item alone. A click held over the exchange
// comes back onto the menu at the next pitch, after the pitch has checked
// "leave it" again: the other items of its group are cleared, or "leave it"
// would still be read first and this copy would play the pitch without the
// order the peer applies.
struct HeldClickCase {
  const char* name;
  int item;   // the item clicked (checked)
  int leave;  // the item of its group the new pitch checks
  bool batting;
};

class HeldClickBack : public InternetFrame, public ::testing::WithParamInterface<HeldClickCase> {};

TEST_P(HeldClickBack, AsTheOnlyCheckedItemOfItsGroup) {
  const HeldClickCase& c = GetParam();
  m.setup.userBatsSecond = c.batting ? 0 : 1;
  m.runners[1].actor = 11;  // a runner on first
  menu.radio = false;
  const int command = Siai_SignCommand(c.item, true);
  menu.SetItem(c.leave, MenuItemState::Checked);  // as the half-inning's menu starts
  m.flow.framesReady = kNetReadyFrames;
  Siai_FrameUpdate(m);  // code 1: the clicks are held from now on
  ASSERT_EQ(state.holding, 1);
  ASSERT_TRUE(menu.IsChecked(c.leave));
  // The dispatcher: "leave it" cleared, the item checked, its command.
  menu.SetItem(c.leave, MenuItemState::Enabled);
  menu.SetItem(c.item, MenuItemState::Checked);
  Siai_NetSignClicked(m, command);
  PeerReadyAndAnswers(1);
  Siai_FrameUpdate(m);  // synchronised: the click goes with step 1
  ASSERT_EQ(link.Count("order " + std::to_string(command) + " @1"), 1);
  Siai_FrameUpdate(m);  // the pitch starts
  ASSERT_EQ(state.holding, 0);
  // The pitch over: its one-shot signs are put back.
  Siai_ResetOffenceOneShotSigns(m);
  Siai_ResetWalkSign(m);

  PrepareNextPitch();
  Siai_FrameUpdate(m);  // the next pitch: its signs open, the held click back
  EXPECT_TRUE(menu.IsChecked(c.item));
  EXPECT_FALSE(menu.IsChecked(c.leave));
  if (c.item == 1830) {
    Siai_ReadOffenceSigns(m);
    EXPECT_EQ(m.signs.runnerOrder[0], kRunnerGo);
  } else if (c.batting) {
    Siai_ReadOffenceSigns(m);
    EXPECT_EQ(m.signs.buntMode, kBuntBunt);
  } else {
    Siai_ReadDefenceSigns(m);
    EXPECT_EQ(m.atBat.defenceWord & ~kTopForm, kDefIntentionalWalk);
  }
}

INSTANTIATE_TEST_SUITE_P(Signs, HeldClickBack,
                         ::testing::Values(HeldClickCase{"StealFromFirst", 1830, 1820, true},
                                           HeldClickCase{"Bunt", SIGN_BUNT, SIGN_BAT_LEAVE, true},
                                           HeldClickCase{"IntentionalWalk", SIGN_WALK, SIGN_FIELD_LEAVE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InternetFrame, SignItemsGiveTheirCommands) {
  struct Case {
    int item;
    bool checked;
    int command;
  };
  const Case cases[] = {{SIGN_BAT_LEAVE, true, 30},  {SIGN_BUNT, true, 32},         {SIGN_BUNT, false, 62},
                        {SIGN_SIT_BREAKING, true, 40}, {SIGN_FIELD_LEAVE, true, 8}, {SIGN_MANY_BREAKING, false, 77},
                        {SIGN_LEFT_SHIFT, true, 2},  {SIGN_INFIELD_BACK, false, 52}, {SIGN_OUTFIELD_IN, true, 6},
                        {1830, true, 42},            {1920, true, 49},              {SIGN_PINCH_HITTER, true, -1}};
  for (const Case& c : cases) EXPECT_EQ(Siai_SignCommand(c.item, c.checked), c.command) << c.item;
}

}  // namespace
