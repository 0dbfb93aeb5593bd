// The handlers of an internet match's packets and control codes over a
// fresh lockstep state and a recording sink: a table of control codes, the
// sync answers, the substitution negotiation and results, the command
// queue and its bound, and what makes a link fault.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/person.h"
#include "data/school.h"
#include "net/peer_handlers.h"
#include "net/team_check.h"

namespace {

// Turns the notifications from the handlers into lines of text, in call order, so that a test can
// check the call, its arguments and the number of calls by comparing strings.
class RecordingSink : public PeerMatchSink {
 public:
  // What OwnSubstitutionBusy reports. A test sets it before it hands in a request, since it
  // decides between refusal and grant.
  bool busy = false;
  std::vector<std::string> calls;
  bool OwnSubstitutionBusy() const override { return busy; }
  void RequestAnswered(int answer, int menu) override { Add("answer", answer, menu); }
  void PinchHitter(int player) override { Add("hitter", player); }
  void PinchRunner(std::uint8_t a, std::uint8_t b) override { Add("runner", a, b); }
  void FieldingAssignment(const std::int8_t (&e)[9], int phase) override {
    std::ostringstream o;
    o << "fielding " << phase << ":";
    // An int8_t streamed as it is would print as a character, hence the int.
    for (std::int8_t v : e) o << " " << int(v);
    calls.push_back(o.str());
  }
  void OpponentSubstitutionOver() override { calls.push_back("over"); }
  void CloseRefusalWindow() override { calls.push_back("close refusal"); }

 private:
  // -999 stands for "no second argument": Add("hitter", 7) gives "hitter 7", Add("runner", 2, 12)
  // gives "runner 2 12". The byte arguments widen to int on the way in and so print as numbers.
  void Add(const char* what, int a, int b = -999) {
    std::ostringstream o;
    o << what << " " << a;
    if (b != -999) o << " " << b;
    calls.push_back(o.str());
  }
};

// What Peer_OnPacket works on, kept for the life of one test. State, own blocks and recorded calls
// carry over from one packet to the next, so a test that needs a clean start makes a new Fixture.
struct Fixture {
  std::unique_ptr<LockstepState> state = std::make_unique<LockstepState>();
  PeerOwnBlocks own;
  RecordingSink sink;
  std::unique_ptr<PeerTeamData> team = std::make_unique<PeerTeamData>();
  PeerReply reply;

  PeerHandled Packet(std::uint16_t type, const void* data, std::uint32_t length) {
    return Peer_OnPacket(*state, own, type, static_cast<const std::uint8_t*>(data), length, sink, *team, reply);
  }
  // The first byte lands on the block's code and the rest on its arguments; bytes not given stay
  // zero, and the whole block is sent whatever the list's length. The copy has no bound of its
  // own, so the list must not be longer than a TacticsBlock.
  PeerHandled Tactics(std::vector<std::uint8_t> bytes) {
    TacticsBlock b{};
    std::memcpy(&b, bytes.data(), bytes.size());
    return Packet(PEER_TYPE_TACTICS, &b, sizeof b);
  }
  // Kind 1 is a query and kind 2 an answer; the answer value matters to the handler for kind 2.
  PeerHandled Sync(std::uint8_t kind, std::int8_t answer) {
    SyncBlock b{};
    b.kind = kind;
    b.answer = answer;
    return Packet(PEER_TYPE_SYNC, &b, sizeof b);
  }
  PeerHandled Order(std::int32_t command, std::int32_t step) {
    OrderCommand c{};
    c.command = command;
    c.step = step;
    return Packet(PEER_TYPE_ORDER, &c, sizeof c);
  }
};

TEST(PeerHandlers, ControlCodes) {
  struct Case {
    int code;
    int ready;  // opponentReady at receiveStep afterwards (-1: untouched 7)
    int done;
    int handshake;
    const char* sink;
  };
  // Codes 0 and 1 are written as the opponent's ready flag, 80 sets the done flag and closes the
  // refusal window, 100 sets bit 2 of the handshake. Codes 10 and 55 must change nothing.
  const Case cases[] = {
      {0, 0, 0, 0, ""},  {1, 1, 0, 0, ""}, {10, 7, 0, 0, ""}, {80, 7, 1, 0, "close refusal"},
      {100, 7, 0, 2, ""}, {55, 7, 0, 0, ""},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.state->receive_step = 12;
    // 7 is neither of the flag values, so a slot that was left alone can be told from one that was
    // set to 0.
    f.state->opponent_ready[12] = 7;
    Net_OnControlCode(*f.state, c.code, f.sink);
    EXPECT_EQ(f.state->opponent_ready[12], c.ready) << c.code;
    // The neighbouring slot shows that the flag goes to the receive step itself and not one before
    // it.
    EXPECT_EQ(f.state->opponent_ready[11], 0) << c.code;
    EXPECT_EQ(f.state->opponent_done, c.done) << c.code;
    EXPECT_EQ(f.state->handshake, c.handshake) << c.code;
    EXPECT_EQ(f.sink.calls.empty() ? std::string() : f.sink.calls[0], c.sink) << c.code;
  }
}

// An end of play that comes after this copy answered the peer's query for
// the coming pitch (the receive counter ahead of the step counter) is the
// end of that pitch, which the peer played first.
TEST(PeerHandlers, AnEndOfPlayAfterTheAnswerIsMarkedAhead) {
  // With both counters at 12 the end belongs to the current pitch; with the receive counter at 13
  // it is marked as ahead. The done flag is set in both cases.
  for (const int receive : {12, 13}) {
    Fixture f;
    f.state->match_step = 12;
    f.state->receive_step = receive;
    Net_OnControlCode(*f.state, PEER_CONTROL_DONE, f.sink);
    EXPECT_EQ(f.state->opponent_done, 1);
    EXPECT_EQ(f.state->opponent_done_ahead, receive == 13 ? 1 : 0) << receive;
  }
}

TEST(PeerHandlers, StartCodeKeepsTheOwnBit) {
  Fixture f;
  // Bit 1 is already there, and the start code must add bit 2 to it: 1 | 2 = 3. A plain assignment
  // would give 2 and lose this side's half of the handshake.
  f.state->handshake = 1;
  Net_OnControlCode(*f.state, PEER_CONTROL_START, f.sink);
  EXPECT_EQ(f.state->handshake, 3);
}

TEST(PeerHandlers, SyncQueryIsAnsweredByBothFlags) {
  struct Case {
    int own, opponent, step;
    int answer, next_step;
  };
  // The answer is 1, and the receive step moves on, only when both flags of that step are set. The
  // last row is the wrap: after step 1019 comes 0, so the steps run through 1020 slots.
  const Case cases[] = {
      {1, 0, 5, 0, 5}, {0, 1, 5, 0, 5}, {0, 0, 5, 0, 5}, {1, 1, 5, 1, 6}, {1, 1, 1019, 1, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.state->receive_step = c.step;
    f.state->own_ready[c.step] = static_cast<std::uint8_t>(c.own);
    f.state->opponent_ready[c.step] = static_cast<std::uint8_t>(c.opponent);
    // The query carries -1, which is neither answer, so a reply that merely copied the field would
    // be noticed.
    ASSERT_EQ(f.Sync(1, -1), PeerHandled::Ok);
    EXPECT_EQ(f.reply.type, PEER_TYPE_SYNC);
    EXPECT_EQ(f.reply.sync.kind, 2);
    EXPECT_EQ(f.reply.sync.answer, c.answer);
    EXPECT_EQ(f.state->receive_step, c.next_step);
  }
}

TEST(PeerHandlers, SyncAnswerGoesIntoTheOwnBlockAndOtherKindsAreIgnored) {
  Fixture f;
  // -1 is put back before each packet to show whether the handler wrote the field.
  f.own.sync.answer = -1;
  EXPECT_EQ(f.Sync(2, 1), PeerHandled::Ok);
  EXPECT_EQ(f.own.sync.answer, 1);
  EXPECT_EQ(f.reply.type, 0);
  f.own.sync.answer = -1;
  // An answer other than 1 counts as no: 77 is stored as 0.
  EXPECT_EQ(f.Sync(2, 77), PeerHandled::Ok);
  EXPECT_EQ(f.own.sync.answer, 0);
  f.own.sync.answer = -1;
  EXPECT_EQ(f.Sync(3, 1), PeerHandled::Ok);
  EXPECT_EQ(f.own.sync.answer, -1);
  EXPECT_EQ(f.reply.type, 0);
}

TEST(PeerHandlers, RequestsAreRefusedWhenBusyAndGrantedWithThePauseOtherwise) {
  // The reply is the request plus 1 for a refusal and plus 2 for a grant: request 11 gets 12 when
  // busy and 13 otherwise. The same code is kept in the own block, and only a grant starts the
  // substitution pause.
  for (int request : {1, 11, 21, 31}) {
    for (bool busy : {true, false}) {
      Fixture f;
      f.sink.busy = busy;
      ASSERT_EQ(f.Tactics({static_cast<std::uint8_t>(request)}), PeerHandled::Ok);
      EXPECT_EQ(f.reply.type, PEER_TYPE_TACTICS);
      EXPECT_EQ(f.reply.tactics.code, request + (busy ? 1 : 2)) << request;
      EXPECT_EQ(f.own.tactics.code, request + (busy ? 1 : 2));
      EXPECT_EQ(f.state->substitution_pause, busy ? 0 : 1);
    }
  }
}

TEST(PeerHandlers, AnswersReachTheRequesterWithTheirMenuCommand) {
  // Indexed by the tens digit of the answer: 23 is kind 2 with offset 3 and so comes with menu
  // 2401. Refusal and grant of one kind share the menu.
  const int menus[4] = {2001, 2011, 2401, 2411};
  for (int kind = 0; kind < 4; ++kind) {
    for (int offset : {2, 3}) {
      Fixture f;
      const int answer = kind * 10 + offset;
      ASSERT_EQ(f.Tactics({static_cast<std::uint8_t>(answer)}), PeerHandled::Ok);
      EXPECT_EQ(f.own.tactics.code, answer);
      EXPECT_EQ(f.reply.type, 0);
      ASSERT_EQ(f.sink.calls.size(), 1u);
      EXPECT_EQ(f.sink.calls[0], "answer " + std::to_string(answer) + " " + std::to_string(menus[kind]));
    }
  }
}

TEST(PeerHandlers, SubstitutionResultsReachTheSink) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* call;
  };
  // Codes 52 and 53 both carry nine entries and differ in the phase reported, 7 and 4. A runner
  // pair of 255, 255 and the unknown code 77 are accepted without a call, which nullptr stands
  // for.
  const Case cases[] = {
      {{50, 7}, "hitter 7"},
      {{51, 2, 12}, "runner 2 12"},
      {{51, 255, 255}, nullptr},
      {{52, 0, 1, 2, 3, 4, 5, 6, 7, 8}, "fielding 7: 0 1 2 3 4 5 6 7 8"},
      {{53, 9, 1, 2, 3, 4, 5, 6, 7, 8}, "fielding 4: 9 1 2 3 4 5 6 7 8"},
      {{100}, "over"},
      {{77}, nullptr},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.state->substitution_pause = 1;
    ASSERT_EQ(f.Tactics(c.bytes), PeerHandled::Ok) << int(c.bytes[0]);
    if (c.call == nullptr) {
      EXPECT_TRUE(f.sink.calls.empty()) << int(c.bytes[0]);
    } else {
      ASSERT_EQ(f.sink.calls.size(), 1u);
      EXPECT_EQ(f.sink.calls[0], c.call);
    }
    // Code 100 alone lifts the pause; the single results before it leave it in force.
    EXPECT_EQ(f.state->substitution_pause, c.bytes[0] == 100 ? 0 : 1);
  }
}

// One bad value is enough: entry 50 among nine otherwise good ones, hitter 200, or the runner pair
// 4, 1. The fault must come before the sink hears of it, so no call is recorded.
TEST(PeerHandlers, ArgumentsOutsideTheTeamAreALinkFault) {
  Fixture f;
  EXPECT_EQ(f.Tactics({52, 0, 1, 2, 3, 50, 5, 6, 7, 8}), PeerHandled::Fault);
  EXPECT_EQ(f.Tactics({50, 200}), PeerHandled::Fault);
  EXPECT_EQ(f.Tactics({51, 4, 1}), PeerHandled::Fault);
  EXPECT_TRUE(f.sink.calls.empty());
}

TEST(PeerHandlers, CommandsAreQueuedInOrderAndTheQueueIsBounded) {
  Fixture f;
  // The command stays within 0 to 15, which the table has, while the step numbers the entries, so
  // that order can be read back from the queue.
  for (int i = 0; i < LOCKSTEP_QUEUE; ++i) ASSERT_EQ(f.Order(i % 16, i), PeerHandled::Ok);
  // The count goes up by two for each command: 512 queued commands make 1024.
  EXPECT_EQ(f.state->command_count, 2 * LOCKSTEP_QUEUE);
  EXPECT_EQ(f.state->command_queue[0].step, 0);
  EXPECT_EQ(f.state->command_queue[3].command, 3);
  EXPECT_EQ(f.state->command_queue[511].step, 511);
  EXPECT_EQ(f.Order(1, 999), PeerHandled::Fault);
  // The refused command must leave the count alone, or it would point past the queue's end.
  EXPECT_EQ(f.state->command_count, 2 * LOCKSTEP_QUEUE);
}

TEST(PeerHandlers, AnOrderOutsideTheTableIsALinkFault) {
  Fixture f;
  EXPECT_EQ(f.Order(20, 0), PeerHandled::Fault);
  EXPECT_EQ(f.Order(-1, 0), PeerHandled::Fault);
  EXPECT_EQ(f.state->command_count, 0);
}

TEST(PeerHandlers, WrongLengthsAreFreedWithoutEffect) {
  Fixture f;
  // The first byte makes this a sync query. Were the wrong length let through, a reply would be
  // filled in, and the check of the reply type would catch it.
  std::uint8_t bytes[16] = {1};
  EXPECT_EQ(f.Packet(PEER_TYPE_SYNC, bytes, 9), PeerHandled::Ok);
  EXPECT_EQ(f.Packet(9, bytes, 10), PeerHandled::Ok);
  EXPECT_EQ(f.reply.type, 0);
}

// A small valid team: 20 players, nine starters and a bench.
std::unique_ptr<PeerTeamData> ValidTeam() {
  auto t = std::make_unique<PeerTeamData>();
  std::memset(t.get(), 0, sizeof *t);
  // The record is filled in by its field names and then copied over the block's raw school bytes.
  auto school = std::make_unique<SchoolRecord>();
  std::memset(school.get(), 0, sizeof *school);
  school->prefecture = 12;
  // 7 + 7 + 6 = 20 players, so player indices 0 to 19 are valid.
  school->first_years = 7;
  school->second_years = 7;
  school->third_years = 6;
  school->manager_count = 2;
  // Entries 0 to 8 are the starters, each with its own position and batting place; entries 9 to 15
  // are the bench and carry 9 in both.
  for (int i = 0; i < 16; ++i) {
    school->registered[i] = static_cast<std::uint8_t>(i);
    school->registered_position[i] = static_cast<std::uint8_t>(i < 9 ? i : 9);
    school->batting_place[i] = static_cast<std::uint8_t>(i < 9 ? i : 9);
  }
  std::memcpy(t->school, school.get(), sizeof *school);
  auto players = std::make_unique<TeamBlock>();
  std::memset(players.get(), 0, sizeof *players);
  for (int n = 0; n < TEAM_PLAYERS; ++n) (*players)[static_cast<std::size_t>(n)].index = static_cast<std::uint8_t>(n);
  std::memcpy(t->players, players.get(), sizeof *players);
  t->seed = 1234;
  return t;
}

// Applies one edit to an otherwise valid team and runs the check, so the edit alone decides the
// result. The school is copied out, changed by field name and copied back.
template <typename Edit>
bool CheckEdited(Edit edit) {
  auto t = ValidTeam();
  auto school = std::make_unique<SchoolRecord>();
  std::memcpy(school.get(), t->school, sizeof *school);
  edit(*school);
  std::memcpy(t->school, school.get(), sizeof *school);
  return Team_CheckPeerData(*t);
}

TEST(TeamCheck, TheSchoolsCountsAndIndicesAreChecked) {
  // Without this baseline the refusals below could come from a fault in ValidTeam itself.
  EXPECT_TRUE(CheckEdited([](SchoolRecord&) {}));
  // 63 and 255 pass as registered entries though there are only 20 players; 60 and 20 do not.
  EXPECT_TRUE(CheckEdited([](SchoolRecord& s) { s.registered[3] = 63; }));
  EXPECT_TRUE(CheckEdited([](SchoolRecord& s) { s.registered[3] = 255; }));
  EXPECT_TRUE(CheckEdited([](SchoolRecord& s) { s.batting_place[12] = 200; }));  // the bench's byte is no index
  EXPECT_FALSE(CheckEdited([](SchoolRecord& s) { s.registered[3] = 60; }));
  EXPECT_FALSE(CheckEdited([](SchoolRecord& s) { s.registered[3] = 20; }));  // 20 players: 0 to 19
  EXPECT_FALSE(CheckEdited([](SchoolRecord& s) { s.third_years = 37; }));
  EXPECT_FALSE(CheckEdited([](SchoolRecord& s) { s.manager_count = 7; }));
  EXPECT_FALSE(CheckEdited([](SchoolRecord& s) { s.registered_position[4] = 12; }));
  // A starter's batting place runs from 0 to 8, so the 9 that the bench carries is refused here.
  EXPECT_FALSE(CheckEdited([](SchoolRecord& s) { s.batting_place[4] = 9; }));
  EXPECT_FALSE(CheckEdited([](SchoolRecord& s) { s.prefecture = 49; }));
}

TEST(TeamCheck, ValidDataIsTakenAndBadDataRefused) {
  Fixture f;
  auto good = ValidTeam();
  EXPECT_EQ(f.Packet(PEER_TYPE_TEAM, good.get(), sizeof *good), PeerHandled::Ok);
  EXPECT_EQ(f.state->team_data_received, 1);
  EXPECT_EQ(f.team->seed, 1234u);

  Fixture g;
  auto bad = ValidTeam();
  // The registered list starts at byte 984 of the school, so this spoils its third entry.
  bad->school[984 + 2] = 60;
  EXPECT_EQ(g.Packet(PEER_TYPE_TEAM, bad.get(), sizeof *bad), PeerHandled::BadTeam);
  EXPECT_EQ(g.state->team_data_received, 0);
  // The refused block carries seed 1234; a 0 here shows that it was not copied over the receiver's
  // team.
  EXPECT_EQ(g.team->seed, 0u);
}

}  // namespace
