// Two copies of an internet match in one process, each on its own thread,
// joined by an in-memory link that delays every message at random (in
// order, as TCP does). The received messages go through the network's own
// handlers into each copy's exchange state. Both copies must play the same
// match: equal box scores, equal generator states after every pitch start.
// With scripted users (signs clicked at random frames, also in the sync
// waits, runners sent, time called) the copies must still agree.
//
// The default run plays two seeds of each delay profile; ZRN_SOAK=1 plays
// 20 seeds x 3 profiles (the test's .soak form, label slow).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "match/field/field.h"
#include "match/flow/field_tick.h"
#include "match/flow/flow.h"
#include "match/flow/internet.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "match/score/box_score.h"
#include "match/subst/subst.h"
#include "match/subst/tactics_codes.h"
#include "net/peer_handlers.h"
#include "net/wire/codec.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/ground_map.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Message {
  Clock::time_point due;
  std::uint16_t type = 0;  // 0 a control code, else the packet type
  std::int32_t code = 0;
  std::vector<std::uint8_t> data;
};

// One direction of the link.
class Pipe {
 public:
  void Push(Message msg, std::chrono::microseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    // In order: never due before the message ahead of it.
    msg.due = std::max(Clock::now() + delay, last_);
    last_ = msg.due;
    queue_.push_back(std::move(msg));
    wake_.notify_all();
  }
  bool Empty() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty();
  }
  // The messages due now; with `wait`, sleeps until one is due (or a short
  // time passes).
  std::vector<Message> Take(bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait) {
      const auto until = Clock::now() + std::chrono::milliseconds(5);
      while (Clock::now() < until) {
        if (!queue_.empty() && queue_.front().due <= Clock::now()) break;
        const auto next = queue_.empty() ? until : std::min(until, queue_.front().due);
        wake_.wait_until(lock, next);
      }
    }
    std::vector<Message> out;
    const auto now = Clock::now();
    while (!queue_.empty() && queue_.front().due <= now) {
      out.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    return out;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Message> queue_;
  Clock::time_point last_{};
};

enum class Script { None, SignsAndTime, Substitutions };

// The four substitutions a scripted user makes through the negotiation,
// with the request code the menu dispatcher sends for each.
struct SubstKind {
  int mode;
  int request;
  bool batting;  // made by the side at bat
};
constexpr SubstKind kSubstKinds[4] = {
    {SUBST_PINCH_HITTER, 1, true},
    {SUBST_PINCH_RUNNER, 11, true},
    {SUBST_PITCHER_CHANGE, 21, false},
    {SUBST_DEFENCE_CHANGE, 31, false},
};

struct DelayProfile {
  const char* name;
  int minUs, maxUs;
  int spikePercent, spikeUs;
};
constexpr DelayProfile kProfiles[3] = {
    {"loopback", 0, 100, 0, 0},
    {"jitter", 0, 3000, 0, 0},
    {"spikes", 200, 2000, 3, 20000},
};

// A menu as the match window's: each item set on its own (the dispatcher
// clears the other items of a group before it checks one), groups enabled
// and disabled.
class PairMenu final : public MatchMenu {
 public:
  bool IsChecked(int item) const override {
    auto it = checked_.find(item);
    return it != checked_.end() && it->second;
  }
  void SetItem(int item, MenuItemState state) override { checked_[item] = state == MenuItemState::Checked; }
  // What the dispatcher does at a click that checks an item.
  void CheckAlone(int item) {
    for (auto& [other, on] : checked_)
      if (Group(other) == Group(item)) on = false;
    checked_[item] = true;
  }
  void EnableGroup(int group) override { enabled_[group] = true; }
  void DisableGroup(int group) override { enabled_[group] = false; }
  void EnableAllCommands(bool) override {}
  void EnableItemAndShortcut(int) override {}
  // A new half-inning's menus start from "left to the players".
  void Build(int) override {
    checked_.clear();
    for (int item : {1600, 2100, 2220, 1820, 1860, 1900}) checked_[item] = true;
  }
  bool GroupEnabled(int group) const {
    auto it = enabled_.find(group);
    return it != enabled_.end() && it->second;
  }

 private:
  static int Group(int item) {
    if (item >= 1600 && item <= 1700) return 1;
    if (item >= 1820 && item <= 1920) return 100 + (item - 1820) / 40;
    if (item >= 2100 && item <= 2160) return 2;
    if (item >= 2220 && item <= 2240) return 3;
    if (item >= 2260 && item <= 2280) return 4;
    if (item >= 2300 && item <= 2310) return 5;
    return item;
  }
  std::map<int, bool> checked_;
  std::map<int, bool> enabled_;
};

struct Copy;

class MemLink final : public PeerLink {
 public:
  MemLink(Copy& self, Copy& peer) : self_(self), peer_(peer) {}
  void SendControl(int code) override;
  void SendOrder(int command, std::uint32_t step) override;
  void SendTactics(const std::uint8_t* block) override;
  void SendSync() override;
  void WaitRound() override;
  bool LinkUp() const override;
  void Trace(const char* text) override;
  void ShowMessage(const char* text) override;

  void SendPacket(std::uint16_t type, const void* data, std::size_t length);

 private:
  Copy& self_;
  Copy& peer_;
};

class PairSink final : public PeerMatchSink {
 public:
  explicit PairSink(MatchContext& m) : m_(m) {}
  bool OwnSubstitutionBusy() const override { return busy; }
  void RequestAnswered(int answer_, int) override { answer = answer_; }
  bool busy = false;
  int answer = 0;
  void PinchHitter(int player) override { Siai_NetReceivedPinchHitter(m_, player); }
  void PinchRunner(std::uint8_t base, std::uint8_t player) override { Siai_NetReceivedPinchRunner(m_, base, player); }
  void FieldingAssignment(const std::int8_t (&entries)[9], int phase) override {
    Siai_NetReceivedFielding(m_, entries, phase);
  }
  void OpponentSubstitutionOver() override { Siai_NetOpponentSubstitutionOver(m_); }

 private:
  MatchContext& m_;
};

// The match screen without windows, but for the defensive change a side's
// pinch hitter or runner who stays in the game opens at the change of
// sides: it is left for the scripted user to answer.
class PairScreen final : public MatchScreenLogic {
 public:
  void OpenDefensiveChange(MatchContext&, int side) override { forcedSide = side; }
  int forcedSide = -1;
};

struct Copy {
  explicit Copy(int side, std::uint32_t userSeed) : sink(*ctx), rng(userSeed), localSide(side) {}

  std::unique_ptr<MatchContext> ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;
  LockstepState state;
  PeerOwnBlocks own;
  PeerTeamData team{};
  PairMenu menu;
  PairScreen screen;
  InternetMatchKit kit;
  PairSink sink;
  std::unique_ptr<MemLink> link;
  Pipe inbox;
  DelayProfile profile{};
  std::mt19937 rng;
  std::atomic<bool> gone{false};
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(240);
  int localSide;
  int clickRate = 1;  // -1: the user does nothing
  bool substituting = false;
  int timeRate = 1;

  std::map<std::uint32_t, std::int32_t> stateAtStep;  // generator after each pitch start, by exchange step
  // Both lineups and the box score at each pitch start, by exchange step.
  std::map<std::uint32_t, std::string> recordAtStep;
  // The scripted substitutions: the kind asked for (-1 none), those made,
  // those refused, and the exchange step from which each kind is tried.
  int asking = -1;
  bool cancelling = false;
  bool made[4] = {};
  int refused = 0;
  int substitutions = 0;
  int forcedChanges = 0;  // defensive changes the change of sides opened
  int forcedMoves = 0;    // of them, those that moved a pinch player
  // Pitches this side began at bat with a runner on base once a pinch
  // runner may be tried: a side that never gets a runner on cannot make one.
  int runnerChances = 0;
  std::uint32_t tryFrom[4] = {20, 30, 40, 100};
  std::uint32_t pairAt = 0;  // both copies ask at this step (0: not scripted)
  Copy* other = nullptr;
  enum PairStage { kPairNone, kPairHolding, kPairArmed, kPairAsked };
  std::atomic<int> pairStage{kPairNone};
  int pairKind = 0;
  int mismatches = 0;
  int clicks = 0;
  int timeOuts = 0;
  int pauseFrames = 0;
  bool faulted = false;
  const char* stopped = "";  // what ended a match that did not finish
  // With ZRN_PAIR_DUMP=<folder> each copy's codes, orders, queries and
  // pitch starts are written there, one file per copy, to find the first
  // step where two copies part.
  bool dumping = std::getenv("ZRN_PAIR_DUMP") != nullptr;
  std::vector<std::string> log;
  std::string lastSig;
  void Log(const std::string& line) {
    if (dumping) log.push_back(line);
  }

  // Nothing moves here until the peer's next message: this copy's ready
  // signal is out and the peer's is not in, the peer is making a
  // substitution, or this user waits for the peer's answer or its end of
  // play. The program runs a frame every 16 ms and handles its messages in
  // between; run unpaced, a waiting copy would spin through frames (about a
  // million a second in an optimised build) while its peer plays on, wear
  // out the frame limit of a match before it ends, and its user, who clicks
  // at a rate per frame, would click thousands of signs a second.
  bool WaitingForPeer() const {
    if (m.viewMode != 1 || m.field.tick.openingStage != 0) return false;
    const int k = state.match_step;
    if (m.flow.readyFlag == 0 && k >= 0 && k < LOCKSTEP_STEPS && state.own_ready[k] == 1 &&
        state.opponent_ready[k] != 1)
      return true;
    if (m.substitutionPhase == 0 && (m.receivedSub.opponentWait != 0 || state.substitution_pause != 0)) return true;
    if (asking >= 0 && sink.answer == 0) return true;
    if (screen.forcedSide >= 0 && state.opponent_done == 0) return true;
    if (pairStage == kPairHolding && (state.match_step != state.receive_step || state.opponent_done == 0)) return true;
    return pairStage == kPairArmed && other->pairStage < kPairArmed;
  }

  std::chrono::microseconds Delay() {
    std::uniform_int_distribution<int> d(profile.minUs, profile.maxUs);
    int us = d(rng);
    if (profile.spikePercent > 0 && std::uniform_int_distribution<int>(0, 99)(rng) < profile.spikePercent)
      us += profile.spikeUs;
    return std::chrono::microseconds(us);
  }

  // What has arrived goes through the network's handlers.
  void Deliver(bool wait) {
    for (Message& msg : inbox.Take(wait)) {
      if (msg.type == 0) {
        Log("RCODE " + std::to_string(msg.code) + " rs=" + std::to_string(state.receive_step) + " ms=" +
            std::to_string(state.match_step) + " X=" + std::to_string(state.exchange_step));
        Net_OnControlCode(state, msg.code, sink);
        continue;
      }
      PeerReply reply;
      const PeerHandled h =
          Peer_OnPacket(state, own, msg.type, msg.data.data(), static_cast<std::uint32_t>(msg.data.size()), sink,
                        team, reply);
      if (h != PeerHandled::Ok) faulted = true;
      if (msg.type == PEER_TYPE_TACTICS)
        Log("RTACTICS " + std::to_string(msg.data[0]) + " reply " + std::to_string(reply.type ? reply.tactics.code : -1) +
            " phase " + std::to_string(m.substitutionPhase) + " view " + std::to_string(m.viewMode) + " X=" +
            std::to_string(state.exchange_step));
      if (msg.type == PEER_TYPE_SYNC)
        Log("RSYNC kind " + std::to_string(msg.data[0]) + " ans " + std::to_string(static_cast<int>(static_cast<std::int8_t>(msg.data[1]))) +
            " -> reply " + std::to_string(reply.type ? reply.sync.answer : -9) + " rs=" + std::to_string(state.receive_step) +
            " ms=" + std::to_string(state.match_step) + " own=" + std::to_string(state.own_ready[state.match_step]) +
            " opp=" + std::to_string(state.opponent_ready[state.match_step]));
      if (reply.type == PEER_TYPE_SYNC) link->SendPacket(PEER_TYPE_SYNC, &reply.sync, sizeof reply.sync);
      if (reply.type == PEER_TYPE_TACTICS) link->SendPacket(PEER_TYPE_TACTICS, &reply.tactics, sizeof reply.tactics);
    }
  }

  // Sends a sign's command as the menu dispatcher does.
  void Order(int command) {
    ++clicks;
    Log("CLICK " + std::to_string(command) + " X=" + std::to_string(state.exchange_step) +
        " ms=" + std::to_string(state.match_step) + " lock=" + std::to_string(m.flow.ordersLocked));
    Siai_NetSignClicked(m, command);
  }
  void Steal(int base) {  // base 0..2
    menu.CheckAlone(1830 + 40 * base);
    Order(42 + 3 * base);
  }

  // The user clicks one of his side's signs (only items the situation
  // allows), and the menu dispatcher's work follows: the item checked or
  // unchecked, its command sent, the runners sent with a ball-in-play sign
  // or ahead of a runner told to go, the signs read again.
  void ClickSign() {
    const bool batting = Match_BattingSide(m) == localSide;
    const int group = batting ? kMenuGroupBatting : kMenuGroupFielding;
    if (!menu.GroupEnabled(group)) return;
    auto pick = [this](const std::vector<int>& items) {
      return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
    };
    if (batting) {
      std::vector<int> items = {1600, 1610, 1620, 1640, 1660, 1670, 1680, 1690, 1700};
      if (Match_AnyRunnerOnBase(m)) items.push_back(1630);
      if (Match_RunnerOn(m, 3)) items.push_back(1650);
      for (int base = 1; base <= 3; ++base)
        if (Match_RunnerOn(m, base))
          for (int k = 0; k < 3; ++k) items.push_back(1820 + 40 * (base - 1) + 10 * k);
      const int item = pick(items);
      if (item >= 1820) {
        const int base = (item - 1820) / 40;
        const int k = (item - 1820 - 40 * base) / 10;
        menu.CheckAlone(item);
        Order(41 + 3 * base + k);
        if (k == 1)
          for (int ahead = base + 1; ahead < 3; ++ahead)
            if (Match_RunnerOn(m, ahead + 1)) Steal(ahead);
      } else {
        const int k = (item - 1600) / 10;
        if (menu.IsChecked(item)) {
          menu.SetItem(item, MenuItemState::Enabled);
          menu.SetItem(1600, MenuItemState::Checked);
          Order(60 + k);
        } else {
          menu.CheckAlone(item);
          Order(30 + k);
        }
        if (item == 1620 || item == 1630 || item == 1640 || item == 1650)
          for (int base = 0; base < 3; ++base)
            if (Match_RunnerOn(m, base + 1)) Steal(base);
      }
      Siai_ReadOffenceSigns(m);
    } else {
      std::vector<int> items = {2100, 2110, 2120, 2140, 2150, 2160, 2220, 2230, 2240, 2260, 2270, 2280, 2300, 2310};
      if (Match_AnyRunnerOnBase(m)) items.push_back(2130);
      const int item = pick(items);
      // A shift item is a radio item: a click always checks it.
      const bool check = (item >= 2220 && item <= 2240) || !menu.IsChecked(item);
      if (check) {
        menu.CheckAlone(item);
      } else {
        menu.SetItem(item, MenuItemState::Enabled);
      }
      if (!check && item >= 2100 && item <= 2160) menu.SetItem(2100, MenuItemState::Checked);
      Order(Siai_SignCommand(item, check));
      Siai_ReadDefenceSigns(m);
    }
  }

  // The user's substitution, as the menu dispatcher and the substitution
  // window make it: the match paused, the request sent, and on the grant
  // the window's choice committed and sent (the closing code when nothing
  // changed), the window closed and play resumed. A refusal resumes play.
  void SubstitutionTurn() {
    if (asking >= 0) {
      const SubstKind& k = kSubstKinds[asking];
      if (sink.answer == 0) return;
      const int answer = sink.answer;
      sink.answer = 0;
      if (answer == k.request + 2 && cancelling) {
        // The window opened and was cancelled: the closing code alone.
        SubstData d;
        Subst_Open(d, m, k.mode);
        std::uint8_t packet[kTacticsPacketBytes] = {};
        Subst_Cancel(m, d, packet);
        link->SendPacket(PEER_TYPE_TACTICS, packet, sizeof packet);
        Subst_AfterClose(m, d, false);
        Log("CANCELLED " + std::to_string(k.request) + " X=" + std::to_string(state.exchange_step));
      } else if (answer == k.request + 2) {
        SubstData d;
        Subst_Open(d, m, k.mode);
        bool picked = false;
        if (k.mode == SUBST_DEFENCE_CHANGE) {
          // A move: the first two fielders but the pitcher trade places.
          int rows[2] = {-1, -1};
          int n = 0;
          for (int r = 0; r < kSubstPlaceRows && n < 2; ++r)
            if (Subst_RowHasPlayer(d, r) && SubstRow_Role(d.rows[r]) != 0) rows[n++] = r;
          picked = n == 2 && Subst_ExchangePositions(d, rows[0], rows[1]);
        } else if (d.benchCount > 0) {
          if (k.mode == SUBST_PINCH_RUNNER)
            for (int base = 1; base <= 3; ++base)
              if (Match_RunnerOn(m, base)) {
                Subst_SetRunnerPicked(d, base - 1, true);
                break;
              }
          Subst_SetBenchPicked(d, kSubstFirstBenchRow, true);
          picked = true;
        }
        std::uint8_t packet[kTacticsPacketBytes] = {};
        if (picked) Subst_Ok(m, d, packet);
        if (packet[0] == 0) packet[0] = kTacticsCancelled;
        link->SendPacket(PEER_TYPE_TACTICS, packet, sizeof packet);
        Subst_AfterClose(m, d, picked);
        Log("SUBST " + std::to_string(k.request) + " code " + std::to_string(packet[0]) + " X=" +
            std::to_string(state.exchange_step));
        made[asking] = true;
        ++substitutions;
      } else {
        Log("REFUSED " + std::to_string(k.request) + " X=" + std::to_string(state.exchange_step));
        ++refused;
        // The refusal's notice closes as the window would.
        Siai_NetRunnerItemsToLeave(m);
        Siai_EnableSignMenus(m);
        Siai_EnableBatterSideSigns(m);
      }
      asking = -1;
      cancelling = false;
      sink.busy = false;
      Siai_NetSubstitutionDone(m);
      m.pause = 0;
      m.flow.framesReady = 0;
      Siai_DisableSignMenus(m);
      return;
    }
    if (screen.forcedSide >= 0) {
      // The defensive change the change of sides opened, once the peer has
      // finished its play (as the window waits for it). The first time, this
      // user moves a pinch player to another fielder's place: the position
      // the change of sides recorded for him is replaced in his history, not
      // followed. Later he cancels it, the pinch players staying where they
      // are.
      if (state.opponent_done == 0) return;
      SubstData d;
      Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
      std::uint8_t packet[kTacticsPacketBytes] = {};
      bool moved = false;
      if (forcedChanges == 0 && !std::getenv("XX_NOMOVE")) {
        const std::uint64_t pinch = Siai_PinchEntryPlayers(m, Match_FieldingSide(m));
        int rows[2] = {-1, -1};  // a pinch player's row, another fielder's
        for (int r = 0; r < kSubstPlaceRows; ++r) {
          if (!Subst_RowHasPlayer(d, r) || SubstRow_Role(d.rows[r]) == 0 || SubstRow_Role(d.rows[r]) > 8) continue;
          const bool entered = d.rows[r].playerIndex < 64 && (pinch >> d.rows[r].playerIndex & 1) != 0;
          int& row = rows[entered ? 0 : 1];
          if (row < 0) row = r;
        }
        moved = rows[0] >= 0 && rows[1] >= 0 && Subst_ExchangePositions(d, rows[0], rows[1]);
      }
      if (moved) {
        Subst_Ok(m, d, packet);
        ++forcedMoves;
      } else {
        Subst_Cancel(m, d, packet);
      }
      link->SendPacket(PEER_TYPE_TACTICS, packet, sizeof packet);
      Subst_AfterClose(m, d, moved);
      Log(std::string(moved ? "FORCED DEFENCE MOVED" : "FORCED DEFENCE CANCELLED") +
          " X=" + std::to_string(state.exchange_step));
      screen.forcedSide = -1;
      ++forcedChanges;
      m.pause = 0;
      m.flow.framesReady = 0;
      return;
    }
    // The simultaneous pair. From the pair's step each side holds back its
    // ready signal (so the other cannot start its sync round and lose its
    // chance to ask) until the dispatcher would let it ask; then it is
    // armed, and busy: a request of the other side that comes first is
    // refused. Once both are armed both ask: the requests cross, and each
    // side refuses the other's.
    if (pairStage == kPairArmed) {
      if (other->pairStage >= kPairArmed) Ask(pairKind, pairKind == 0);
      return;
    }
    const bool batting = Match_BattingSide(m) == localSide;
    if (pairStage == kPairHolding) {
      if (state.match_step != state.receive_step || state.opponent_done == 0) return;
      pairKind = 0;  // the side at bat asks for a pinch hitter, to cancel it if granted
      if (!batting)
        for (int i = 2; i < 4; ++i)
          if (!made[i]) {
            pairKind = i;
            break;
          }
      if (!Siai_NetSubstitutionAsked(m)) return;
      sink.busy = true;
      pairStage = kPairArmed;
      return;
    }
    // Time called does not keep the user from asking.
    if (m.pause > 1 || m.flow.ordersLocked != 0 || m.substitutionPhase != 0 || m.receivedSub.opponentWait != 0 ||
        state.substitution_pause != 0)
      return;
    if (pairStage == kPairNone && pairAt != 0 && state.exchange_step >= pairAt) {
      m.pause = 1;
      pairStage = kPairHolding;
      return;
    }
    // The dispatcher's own condition: the peer has finished its action and
    // this copy has not answered the peer's query for the coming pitch.
    if (state.match_step != state.receive_step || state.opponent_done == 0) return;
    for (int i = 0; i < 4; ++i) {
      const SubstKind& k = kSubstKinds[i];
      if (made[i] || k.batting != batting) continue;
      if (state.exchange_step < tryFrom[i]) continue;
      if (k.mode == SUBST_PINCH_RUNNER && !Match_AnyRunnerOnBase(m)) continue;
      if (!Siai_NetSubstitutionAsked(m)) return;
      Ask(i, false);
      return;
    }
  }

  // The request goes out as the dispatcher sends it, the match paused.
  void Ask(int kind, bool cancel) {
    if (pairStage == kPairArmed) pairStage = kPairAsked;
    asking = kind;
    cancelling = cancel;
    sink.busy = true;
    m.pause = 1;
    Siai_DisableSignMenus(m);
    TacticsBlock block{};
    block.code = static_cast<std::uint8_t>(kSubstKinds[kind].request);
    Log("ASK " + std::to_string(block.code) + (cancel ? " (to cancel)" : "") + " X=" + std::to_string(state.exchange_step));
    link->SendPacket(PEER_TYPE_TACTICS, &block, sizeof block);
  }

  // The user's turn in a frame: a sign now and then, time called and
  // resumed now and then (as the match window's click does).
  void UserTurn(bool insideWait) {
    if (substituting && !insideWait) SubstitutionTurn();
    if (clickRate < 0) return;
    std::uniform_int_distribution<int> roll(0, 999);
    // About as often as a quick hand: a few clicks a second.
    if (roll(rng) < (insideWait ? 15 : 8) * clickRate) ClickSign();
    if (insideWait || m.viewMode != 1) return;
    if (m.pause == 1) {
    if (m.pause != 1) pauseFrames = 0;
      // A pause ends with the user's click a second later, but not while a
      // substitution is asked for or its window is open (the click is
      // ignored then).
      const bool substitutionOpen =
          asking >= 0 || pairStage == kPairHolding || pairStage == kPairArmed || screen.forcedSide >= 0;
      if (!substitutionOpen && ++pauseFrames > 60) {
        m.pause = 0;
        m.flow.framesReady = 0;
        Siai_DisableSignMenus(m);
      }
      return;
    }
    if (roll(rng) < timeRate && m.pause == 0 && m.flow.ordersLocked == 0 && Siai_NetMayCallTime(m)) {
      ++timeOuts;
      Log("TIME X=" + std::to_string(state.exchange_step));
      pauseFrames = 0;
      Siai_NetCallTime(m);
      m.pause = 1;
    }
  }
};

void MemLink::SendControl(int code) {
  self_.Log("CODE " + std::to_string(code) + " X=" + std::to_string(self_.state.exchange_step) + " ms=" +
            std::to_string(self_.state.match_step));
  Message msg;
  msg.code = code;
  peer_.inbox.Push(std::move(msg), self_.Delay());
}

void MemLink::SendPacket(std::uint16_t type, const void* data, std::size_t length) {
  Message msg;
  msg.type = type;
  msg.data.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + length);
  peer_.inbox.Push(std::move(msg), self_.Delay());
}

void MemLink::SendOrder(int command, std::uint32_t step) {
  self_.Log("SEND " + std::to_string(command) + " stamp " + std::to_string(step) + " at X=" +
            std::to_string(self_.state.exchange_step) + " hold=" + std::to_string(self_.state.holding) +
            " exch=" + std::to_string(self_.state.exchanged));
  const OrderCommand c = Peer_MakeOrder(static_cast<std::int8_t>(command), step);
  SendPacket(PEER_TYPE_ORDER, &c, sizeof c);
}

void MemLink::SendTactics(const std::uint8_t* block) { SendPacket(PEER_TYPE_TACTICS, block, 512); }

void MemLink::SendSync() {
  self_.Log("QUERY X=" + std::to_string(self_.state.exchange_step));
  self_.state.sync_answer = -1;
  const SyncBlock q = Peer_MakeSyncQuery();
  SendPacket(PEER_TYPE_SYNC, &q, sizeof q);
}

void MemLink::WaitRound() {
  self_.Deliver(true);
  self_.UserTurn(true);
}

// A closed link still delivers what was sent before the close.
bool MemLink::LinkUp() const { return !(peer_.gone.load() && self_.inbox.Empty()) && Clock::now() < self_.deadline; }

void MemLink::ShowMessage(const char* text) { self_.Log(std::string("BOX ") + text); }

void MemLink::Trace(const char* text) {
  self_.Log(std::string("TRACE X=") + std::to_string(self_.state.exchange_step) + " " + text);
  if (std::strstr(text, "My(") != nullptr && std::strstr(text, "Net(") != nullptr) ++self_.mismatches;
}

const MatchTeamSlot& Team(const char* name) {
  static std::map<std::string, MatchTeamSlot> teams;
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = teams.find(name);
  if (it == teams.end())
    it = teams.emplace(name, matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/" + name)).first;
  return it->second;
}

const std::vector<std::uint8_t>& Ground() {
  static const std::vector<std::uint8_t> map = forge::GroundMap_Render(Field_GroundMapForMatchKind(kMatchKindInternet));
  return map;
}

// What the plays read of the two teams besides the lineups and the
// generator, which both copies must hold alike: the figures on the field
// (player, tally row, speeds, arm, reaction, lineup bytes), the order words
// and signs of the pitch, the runner slots, and the position and
// held-position bytes of every lineup player's record (the fielder figures
// take their speed and arm from the position byte at each change of sides).
std::string FieldSignature(const MatchContext& m) {
  std::string out;
  char t[160];
  for (int i = 1; i <= 18; ++i) {
    const MatchActor& a = m.actors[i];
    std::snprintf(t, sizeof t, "%d:%d/%d/%.4f/%.4f/%d/%d/%d/%d/%d ", i, a.playerIndex, a.tallyIndex, a.baseSpeed,
                  a.speed, a.runFlagA, a.throwPower, a.reaction, a.lineupInfo[3], a.lineupInfo[4]);
    out.append(t);
  }
  std::snprintf(t, sizeof t, "\nwords %x %x %x %x signs %d/%d/%d/%d runners %d%d%d orders %x,%x,%x,%x",
                m.atBat.offenceWord, m.atBat.defenceWord, m.atBat.batterWord, m.atBat.pitcherWord, m.signs.buntMode,
                m.signs.shift, m.signs.infieldDepth, m.signs.outfieldDepth, m.signs.runnerOrder[0],
                m.signs.runnerOrder[1], m.signs.runnerOrder[2], m.atBat.runnerOrders[0].orders,
                m.atBat.runnerOrders[1].orders, m.atBat.runnerOrders[2].orders, m.atBat.runnerOrders[3].orders);
  out.append(t);
  out.append("\nslots");
  for (const RunnerSlot& r : m.runners) {
    std::snprintf(t, sizeof t, " %d/%d", r.actor, r.base);
    out.append(t);
  }
  out.append("\nrecords");
  for (const MatchSide& side : m.side)
    for (const MatchLineupEntry& e : side.lineup)
      if (e.record != nullptr) {
        std::snprintf(t, sizeof t, " %d:%u/%d", e.player, static_cast<unsigned>(Player_Position(*e.record)),
                      static_cast<int>(e.record->sign_blood));
        out.append(t);
      }
  return out;
}

// Who batted in each batting-order slot and the positions each played:
// what the result page shows beside the batting lines.
std::string SlotHistories(const MatchContext& m) {
  std::string out = "histories";
  for (const MatchSide& side : m.side)
    for (const auto& place : side.slotHistory)
      for (const SlotHistoryEntry& h : place)
        if (h.player != -1) {
          char t[48];
          std::snprintf(t, sizeof t, " %d:%d,%d,%d", static_cast<int>(h.player), h.marks[0], h.marks[1], h.marks[2]);
          out += t;
        }
  return out + "\n";
}

struct PairResult {
  bool finished[2] = {};
  std::string stopped;  // what stopped a copy that did not finish
  std::string box[2];
  std::map<std::uint32_t, std::int32_t> states[2];
  std::map<std::uint32_t, std::string> records[2];
  int substitutions = 0;
  int refused = 0;
  int forcedChanges = 0;
  int forcedMoves = 0;
  bool allMade = true;
  int mismatches = 0;
  int clicks = 0;
  int timeOuts = 0;
  bool faulted = false;
};

// A match that runs this many frames on one copy is stuck (one takes under
// a hundred thousand).
constexpr std::int64_t kFrameLimit = 3000000;

// A copy's match set up as the program starts an internet match, its
// opening skipped (the caller holds the copy's generator scope).
void StartCopy(Copy& c, const MatchTeamSlot& first, const MatchTeamSlot& second, std::uint32_t seed) {
  MatchContext& m = c.m;
  m.services.menu = &c.menu;
  m.services.screen = &c.screen;
  Match_InstallManager(m.services);
  Internet_Install(m, c.kit, *c.link, c.state);
  MatchStart start;
  start.kind = kMatchKindInternet;
  start.userBatsSecond = static_cast<std::uint8_t>(c.localSide);
  start.speed = 0;
  start.recordLastKind = false;
  start.internetSeed = seed;
  Siai_InitMatch(m, start, first, second, Ground().data(), Ground().size());
  Siai_SkipOpening(m);
}

void Play(Copy& c, const MatchTeamSlot& first, const MatchTeamSlot& second, std::uint32_t seed) {
  MatchContext& m = c.m;
  MatchRandScope scope(m);
  StartCopy(c, first, second, seed);
  std::uint32_t now = 0;
  c.deadline = Clock::now() + std::chrono::seconds(240);
  std::int64_t frame = 0;
  for (; m.screen.endPosted == 0 && frame < kFrameLimit; ++frame) {
    if (Clock::now() > c.deadline) {
      c.stopped = "the time limit";
      break;
    }
    c.Deliver(c.WaitingForPeer());
    if (m.viewMode == 1 && m.field.tick.openingStage == 0) c.UserTurn(false);
    now += kInternetFramePeriodMs;
    const int step = c.state.match_step;
    const int phase = m.substitutionPhase;
    Field_AnimationTick(m, now);
    if (m.substitutionPhase != phase)
      c.Log("PHASE " + std::to_string(phase) + " -> " + std::to_string(m.substitutionPhase) + " view " +
            std::to_string(m.viewMode) + " pause " + std::to_string(c.state.substitution_pause) + "/" +
            std::to_string(m.receivedSub.opponentWait));
    // Each change of the play's state, for the dump.
    if (c.dumping) {
      char sig[200];
      std::snprintf(sig, sizeof sig,
                    "SIG pause=%d forced=%d half=%d ro=%d%d%d bunt=%d view=%d ps=%d lock=%d ready=%d np=%d on=%d%d%d "
                    "o=%d b=%d s=%d r=%d-%d",
                    m.pause, c.screen.forcedSide, m.progress.halfInning, m.signs.runnerOrder[0], m.signs.runnerOrder[1],
                    m.signs.runnerOrder[2], m.signs.buntMode, m.viewMode, m.playStatus, m.flow.ordersLocked,
                    m.flow.readyFlag, m.flow.newPitch, Match_RunnerOn(m, 1), Match_RunnerOn(m, 2), Match_RunnerOn(m, 3),
                    m.score.outs, m.score.balls, m.score.strikes, m.score.runsFirst, m.score.runsSecond);
      if (c.lastSig != sig) {
        c.lastSig = sig;
        c.Log(std::string(sig) + " X=" + std::to_string(c.state.exchange_step));
      }
    }
    // The generator as the frame of a pitch start leaves it.
    if (c.state.match_step != step) {
      if (Match_BattingSide(m) == c.localSide && Match_AnyRunnerOnBase(m) && c.state.exchange_step >= c.tryFrom[1])
        ++c.runnerChances;
      c.stateAtStep.emplace(c.state.exchange_step, m.rand);
      std::string lineups;
      for (const MatchSide& side : m.side)
        for (const MatchLineupEntry& e : side.lineup)
          lineups += std::to_string(e.player) + "/" + std::to_string(e.position) + "/" + std::to_string(e.order) + " ";
      const std::string box = Box_Format(Box_Build(m)) + SlotHistories(m);
      c.recordAtStep.emplace(c.state.exchange_step, lineups + "\n" + FieldSignature(m) + "\n" + box);
      if (c.dumping) c.Log("BOX X=" + std::to_string(c.state.exchange_step) + "\n" + box);
      char line[400];
      std::snprintf(line, sizeof line,
                    "START X=%u ms=%d rand=%08x off=%x def=%x bat=%x pit=%x sg=%d/%d/%d/%d ro=%d%d%d ord=%x,%x,%x,%x "
                    "half=%d o=%d b=%d s=%d r=%d-%d",
                    c.state.exchange_step, c.state.match_step, static_cast<unsigned>(m.rand), m.atBat.offenceWord,
                    m.atBat.defenceWord, m.atBat.batterWord, m.atBat.pitcherWord, m.signs.buntMode, m.signs.shift,
                    m.signs.infieldDepth, m.signs.outfieldDepth, m.signs.runnerOrder[0], m.signs.runnerOrder[1],
                    m.signs.runnerOrder[2], m.atBat.runnerOrders[0].orders, m.atBat.runnerOrders[1].orders,
                    m.atBat.runnerOrders[2].orders, m.atBat.runnerOrders[3].orders, m.progress.halfInning,
                    m.score.outs, m.score.balls, m.score.strikes, m.score.runsFirst, m.score.runsSecond);
      c.Log(line);
    }
  }
  // A copy that finished serves the link until the peer's last exchange is
  // answered, and then closes it (as the program does when its result screen
  // closes): the peer still gets what was sent before the close, and must
  // end the match at the same step. One that ran out of time, or whose peer
  // is gone, drops the link.
  if (frame == kFrameLimit) c.stopped = "the frame limit";
  c.Log("END over " + std::to_string(m.score.matchOver) + " lost " + std::to_string(c.state.link_lost_handled) + " peh " + std::to_string(m.matchEndHandled) + " cd " + std::to_string(m.field.play.playEndCountdown) + " ps " + std::to_string(m.playStatus) + " ready " + std::to_string(m.flow.readyFlag) + " frames " + std::to_string(m.flow.framesReady) + "/" +
        std::to_string(m.flow.waitThreshold) + " pause " + std::to_string(m.pause) + " newPitch " +
        std::to_string(m.flow.newPitch) + " view " + std::to_string(m.viewMode) + " phase " +
        std::to_string(m.substitutionPhase) + " locked " + std::to_string(m.flow.ordersLocked) + " own " +
        std::to_string(c.state.own_ready[c.state.match_step]) + " opp " +
        std::to_string(c.state.opponent_ready[c.state.match_step]) + " batterPhase " + std::to_string(m.flow.batterPhase));
  while (m.screen.endPosted != 0 && !Siai_NetExchangeSettled(m) && c.link->LinkUp()) c.Deliver(true);
  c.gone = true;
}

PairResult PlayPair(std::uint32_t seed, const DelayProfile& profile, bool holdSigns, Script script) {
  auto a = std::make_unique<Copy>(0, seed * 7 + 1);
  auto b = std::make_unique<Copy>(1, seed * 7 + 2);
  a->other = b.get();
  b->other = a.get();
  a->link = std::make_unique<MemLink>(*a, *b);
  b->link = std::make_unique<MemLink>(*b, *a);
  a->profile = b->profile = profile;
  a->state.hold_signs = b->state.hold_signs = holdSigns ? 1 : 0;
  if (script == Script::None) a->clickRate = b->clickRate = -1;
  if (script == Script::Substitutions) {
    a->substituting = b->substituting = true;
    a->pairAt = b->pairAt = 10;  // a simultaneous pair: both ask at once
  }
  const MatchTeamSlot& east = Team("team_east.txt");
  const MatchTeamSlot& west = Team("team_west.txt");
  std::thread ta([&] { Play(*a, east, west, seed); });
  std::thread tb([&] { Play(*b, east, west, seed); });
  ta.join();
  tb.join();
  PairResult r;
  Copy* copies[2] = {a.get(), b.get()};
  if (const char* dump = std::getenv("ZRN_PAIR_DUMP")) {
    for (int i = 0; i < 2; ++i) {
      const std::string path = std::string(dump) + "/" + profile.name + "-" + std::to_string(seed) + "-" +
                               (holdSigns ? "h" : "n") + std::to_string(i) + ".log";
      if (FILE* f = std::fopen(path.c_str(), "w")) {
        for (const std::string& line : copies[i]->log) std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
      }
    }
  }
  for (int i = 0; i < 2; ++i) {
    r.finished[i] = copies[i]->m.screen.endPosted != 0;
    if (*copies[i]->stopped) r.stopped += "copy " + std::to_string(i) + " stopped by " + copies[i]->stopped + "; ";
    r.box[i] = Box_Format(Box_Build(copies[i]->m)) + SlotHistories(copies[i]->m);
    r.states[i] = copies[i]->stateAtStep;
    r.records[i] = copies[i]->recordAtStep;
    r.substitutions += copies[i]->substitutions;
    r.refused += copies[i]->refused;
    for (int k = 0; k < 4; ++k) {
      const bool noChance = kSubstKinds[k].mode == SUBST_PINCH_RUNNER && copies[i]->runnerChances < 3;
      r.allMade = r.allMade && (copies[i]->made[k] || noChance);
    }
    r.forcedChanges += copies[i]->forcedChanges;
    r.forcedMoves += copies[i]->forcedMoves;
    r.mismatches += copies[i]->mismatches;
    r.clicks += copies[i]->clicks;
    r.timeOuts += copies[i]->timeOuts;
    r.faulted = r.faulted || copies[i]->faulted;
  }
  return r;
}

int SeedsPerProfile() {
  const char* soak = std::getenv("ZRN_SOAK");
  return soak != nullptr && std::string(soak) == "1" ? 20 : 2;
}

// The first exchange step at which the two copies' generators differ; -1
// when they agree at every step both reached.
long long FirstDivergence(const PairResult& r) {
  for (const auto& [step, value] : r.states[0]) {
    auto it = r.states[1].find(step);
    if (it != r.states[1].end() && it->second != value) return step;
  }
  return -1;
}

// The first exchange step at whose pitch start the lineups or the box
// scores differ (-1: none).
long long FirstRecordDifference(const PairResult& r) {
  for (const auto& [step, value] : r.records[0]) {
    auto it = r.records[1].find(step);
    if (it != r.records[1].end() && it->second != value) return step;
  }
  return -1;
}

// The two copies' records at their first difference, for the failure's
// message.
std::string RecordDifference(const PairResult& r) {
  const long long step = FirstRecordDifference(r);
  if (step < 0) return "";
  const auto at = static_cast<std::uint32_t>(step);
  return "at step " + std::to_string(step) + ":\n" + r.records[0].at(at) + "\n--- against ---\n" + r.records[1].at(at);
}

// Plays one match per seed of every delay profile with the hold on and
// `script` driving both users, and hands each result to `check` under a
// trace naming its profile and seed. ZRN_PAIR_ONLY=profile:seed plays that
// one match only.
template <typename Check>
void ForEachPair(Script script, Check check) {
  const int seeds = SeedsPerProfile();
  for (const DelayProfile& profile : kProfiles) {
    for (int i = 0; i < seeds; ++i) {
      const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i) * 7919u;
      if (const char* only = std::getenv("ZRN_PAIR_ONLY"))
        if (std::string(only) != std::string(profile.name) + ":" + std::to_string(seed)) continue;
      const PairResult r = PlayPair(seed, profile, true, script);
      SCOPED_TRACE(std::string(profile.name) + " seed " + std::to_string(seed));
      check(r);
    }
  }
}

// Both copies play the same match through the lockstep alone: random
// message delays in order, no user input.
TEST(InternetPair, TwoCopiesPlayTheSameMatchUnderRandomDelays) {
  ForEachPair(Script::None, [](const PairResult& r) {
    EXPECT_TRUE(r.finished[0] && r.finished[1]) << r.stopped;
    EXPECT_FALSE(r.faulted);
    EXPECT_EQ(FirstRecordDifference(r), -1) << RecordDifference(r);
    EXPECT_EQ(r.box[0], r.box[1]);
    EXPECT_EQ(FirstDivergence(r), -1);
    EXPECT_EQ(r.states[0].size(), r.states[1].size());
    EXPECT_EQ(r.mismatches, 0);
  });
}

// The same with scripted users who click signs at random frames (also
// inside the sync waits), send runners and call time now and then: every
// order is applied at the same step on both copies.
TEST(InternetPair, TwoCopiesWithScriptedUsersPlayTheSameMatch) {
  ForEachPair(Script::SignsAndTime, [](const PairResult& r) {
    EXPECT_TRUE(r.finished[0] && r.finished[1]) << r.stopped;
    EXPECT_FALSE(r.faulted);
    EXPECT_GT(r.clicks, 0);
    EXPECT_GT(r.timeOuts, 0);
    EXPECT_EQ(FirstRecordDifference(r), -1) << RecordDifference(r);
    EXPECT_EQ(r.box[0], r.box[1]);
    EXPECT_EQ(FirstDivergence(r), -1);
    EXPECT_EQ(r.states[0].size(), r.states[1].size());
    EXPECT_EQ(r.mismatches, 0);
  });
}

// Each side clicks signs, calls time now and then, and makes one
// substitution of each kind through the negotiation (request, answer, the
// change): a pinch hitter, a pinch
// runner, a pitcher change and a defensive change with a move; the
// defensive change a pinch player's side then meets at the change of sides
// is answered too (the first by moving a pinch player, the others
// cancelled). At the
// tenth step both sides ask at once (the requests cross, each refuses the
// other's, both ask again later). The lineups are equal at every pitch
// start, and so are the generators, the box scores and the positions each
// batting slot's players played.
TEST(InternetPair, SubstitutionsThroughTheNegotiationKeepTheCopiesEqual) {
  ForEachPair(Script::Substitutions, [](const PairResult& r) {
    EXPECT_TRUE(r.finished[0] && r.finished[1]) << r.stopped;
    EXPECT_FALSE(r.faulted);
    EXPECT_TRUE(r.allMade) << r.substitutions << " substitutions made";
    EXPECT_GT(r.refused, 0) << "the simultaneous pair";
    EXPECT_GT(r.forcedChanges, 0) << "the change of sides after a pinch player";
    EXPECT_GT(r.forcedMoves, 0) << "a pinch player moved in the change the change of sides opened";
    EXPECT_GT(r.clicks, 0);
    EXPECT_GT(r.timeOuts, 0);
    EXPECT_EQ(FirstRecordDifference(r), -1) << RecordDifference(r);
    EXPECT_EQ(r.box[0], r.box[1]);
    EXPECT_EQ(FirstDivergence(r), -1);
    EXPECT_EQ(r.states[0].size(), r.states[1].size());
    EXPECT_EQ(r.mismatches, 0);
  });
}

// One change replayed on two copies in one thread, the packet handed over
// as the link carries it: the fielding side's user brings each of his bench
// players in turn in to pitch through the window (the outfielders among
// them), the other copy takes the change through its handler and shows it
// in its frames. Both copies then hold the same lineup, the same records
// and the same figures on the field.
TEST(InternetPairReplay, APitcherChangeLeavesTheSameFiguresOnBothCopies) {
  const MatchTeamSlot& east = Team("team_east.txt");
  const MatchTeamSlot& west = Team("team_west.txt");
  int outfielders = 0;
  for (int bench = kSubstFirstBenchRow; bench < kSubstRows; ++bench) {
    Copy a(0, 1), b(1, 2);
    a.link = std::make_unique<MemLink>(a, b);
    b.link = std::make_unique<MemLink>(b, a);
    std::uint32_t now = 0;
    auto frame = [&now](Copy& c) {
      MatchRandScope scope(c.m);
      Field_AnimationTick(c.m, now += kInternetFramePeriodMs);
    };
    for (Copy* c : {&a, &b}) {
      MatchRandScope scope(c->m);
      StartCopy(*c, east, west, 1000);
    }
    // The opening scene, and the first pitch prepared on both.
    for (int i = 0; i < 5000 && (a.m.field.tick.openingStage != 0 || b.m.field.tick.openingStage != 0); ++i) {
      frame(a);
      frame(b);
    }
    frame(a);
    frame(b);
    ASSERT_EQ(a.m.field.tick.openingStage + b.m.field.tick.openingStage, 0);
    ASSERT_EQ(Match_FieldingSide(b.m), b.localSide);

    std::uint8_t packet[kTacticsPacketBytes] = {};
    {
      MatchRandScope scope(b.m);
      SubstData d;
      Subst_Open(d, b.m, SUBST_PITCHER_CHANGE);
      if (!Subst_RowHasPlayer(d, bench)) break;
      if (Player_Position(d.rows[bench].player) >= 6) ++outfielders;
      Subst_SetBenchPicked(d, bench, true);
      ASSERT_EQ(Subst_Ok(b.m, d, packet), SubstCommitStatus::Done);
      Subst_AfterClose(b.m, d, true);
    }
    ASSERT_EQ(packet[0], kTacticsPitcherChange);
    PeerReply reply;
    ASSERT_EQ(Peer_OnPacket(a.state, a.own, PEER_TYPE_TACTICS, packet, sizeof packet, a.sink, a.team, reply),
              PeerHandled::Ok);
    for (int i = 0; i < 200 && a.m.substitutionPhase != 0; ++i) frame(a);
    ASSERT_EQ(a.m.substitutionPhase, 0) << "the change is shown";

    SCOPED_TRACE("bench row " + std::to_string(bench));
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 16; ++k) {
        const MatchLineupEntry& x = a.m.side[side].lineup[k];
        const MatchLineupEntry& y = b.m.side[side].lineup[k];
        EXPECT_TRUE(x.player == y.player && x.position == y.position && x.order == y.order)
            << "side " << side << " slot " << k;
      }
    EXPECT_EQ(FieldSignature(a.m), FieldSignature(b.m));
  }
  EXPECT_GT(outfielders, 0) << "an outfielder on the bench comes in to pitch";
}

// Without the hold a sign clicked between the ready signal and the reseed is
// read at once by its own copy but applied a step later by the peer. A
// measurement, not a check: how many of the matches part (printed and
// recorded as the test's property "diverged").
// Parted copies often wait for each other until the match's time limit, so
// the measurement runs only in the soak form.
TEST(InternetPair, WithoutTheHoldTheSignRaceIsMeasured) {
  if (SeedsPerProfile() == 2) GTEST_SKIP() << "a measurement: the soak form (ZRN_SOAK=1) runs it";
  const int seeds = SeedsPerProfile();
  int diverged = 0, played = 0;
  for (const DelayProfile& profile : kProfiles) {
    for (int i = 0; i < seeds; ++i) {
      const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i) * 7919u;
      const PairResult r = PlayPair(seed, profile, false, Script::SignsAndTime);
      ++played;
      if (FirstDivergence(r) != -1 || r.box[0] != r.box[1] || r.states[0].size() != r.states[1].size()) ++diverged;
    }
  }
  std::printf("without the hold: %d of %d matches diverged\n", diverged, played);
  ::testing::Test::RecordProperty("diverged", std::to_string(diverged) + " of " + std::to_string(played));
}

}  // namespace
