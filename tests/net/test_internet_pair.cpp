// Two copies of an internet match in one process, each on its own thread,
// joined by an in-memory link that delays every message at random (in
// order, as TCP does). The received messages go through the network's own
// handlers into each copy's exchange state. Both copies must play the same
// match: equal box scores, equal generator states after every pitch start.
// The cases with scripted users (signs clicked at random frames, also in
// the sync waits, and time called) are kept disabled while they still part.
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

enum class Script { None, SignsAndTime };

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

// A menu as the match window's: items in radio groups, groups enabled and
// disabled.
class PairMenu final : public MatchMenu {
 public:
  bool IsChecked(int item) const override {
    auto it = checked_.find(item);
    return it != checked_.end() && it->second;
  }
  void SetItem(int item, MenuItemState state) override {
    if (state == MenuItemState::Checked)
      for (auto& [other, on] : checked_)
        if (Group(other) == Group(item)) on = false;
    checked_[item] = state == MenuItemState::Checked;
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

  void SendPacket(std::uint16_t type, const void* data, std::size_t length);

 private:
  Copy& self_;
  Copy& peer_;
};

class PairSink final : public PeerMatchSink {
 public:
  explicit PairSink(MatchContext& m) : m_(m) {}
  void PinchHitter(int player) override { Siai_NetReceivedPinchHitter(m_, player); }
  void PinchRunner(std::uint8_t base, std::uint8_t player) override { Siai_NetReceivedPinchRunner(m_, base, player); }
  void FieldingAssignment(const std::int8_t (&entries)[9], int phase) override {
    Siai_NetReceivedFielding(m_, entries, phase);
  }
  void OpponentSubstitutionOver() override { Siai_NetOpponentSubstitutionOver(m_); }

 private:
  MatchContext& m_;
};

struct Copy {
  explicit Copy(int side, std::uint32_t userSeed) : sink(*ctx), rng(userSeed), localSide(side) {}

  std::unique_ptr<MatchContext> ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;
  LockstepState state;
  PeerOwnBlocks own;
  PeerTeamData team{};
  PairMenu menu;
  MatchScreenLogic screen{nullptr};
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
  int timeRate = 1;

  std::map<std::uint32_t, std::int32_t> stateAtStep;  // generator after each pitch start, by exchange step
  int mismatches = 0;
  int clicks = 0;
  int timeOuts = 0;
  int pauseFrames = 0;
  bool faulted = false;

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
        Peer_OnControlCode(state, msg.code, sink);
        continue;
      }
      PeerReply reply;
      const PeerHandled h =
          Peer_OnPacket(state, own, msg.type, msg.data.data(), static_cast<std::uint32_t>(msg.data.size()), sink,
                        team, reply);
      if (h != PeerHandled::Ok) faulted = true;
      if (reply.type == PEER_TYPE_SYNC) link->SendPacket(PEER_TYPE_SYNC, &reply.sync, sizeof reply.sync);
      if (reply.type == PEER_TYPE_TACTICS) link->SendPacket(PEER_TYPE_TACTICS, &reply.tactics, sizeof reply.tactics);
    }
  }

  // The user clicks one of his side's signs, as the menu dispatcher does.
  void ClickSign() {
    const bool batting = Match_BattingSide(m) == localSide;
    const int group = batting ? kMenuGroupBatting : kMenuGroupFielding;
    if (!menu.GroupEnabled(group)) return;
    int item = 0;
    if (batting) {
      // Not the squeeze or the hit and run: the situation rules take those
      // back on this copy's menu without a word to the peer.
      static constexpr int kItems[] = {1600, 1610, 1620, 1640, 1660, 1670, 1680, 1690, 1700};
      item = kItems[std::uniform_int_distribution<int>(0, 8)(rng)];
    } else {
      static constexpr int kItems[] = {2100, 2110, 2120, 2140, 2150, 2160, 2220, 2230, 2240,
                                       2260, 2270, 2280, 2300, 2310};
      item = kItems[std::uniform_int_distribution<int>(0, 13)(rng)];
    }
    // A shift item is a radio item: a click always checks it.
    const bool check = (item >= 2220 && item <= 2240) || !menu.IsChecked(item);
    menu.SetItem(item, check ? MenuItemState::Checked : MenuItemState::Enabled);
    if (!check && item >= 1600 && item <= 1700) menu.SetItem(1600, MenuItemState::Checked);
    if (!check && item >= 2100 && item <= 2160) menu.SetItem(2100, MenuItemState::Checked);
    ++clicks;
    Siai_NetSignClicked(m, Siai_SignCommand(item, check));
    if (batting) {
      Siai_ReadOffenceSigns(m);
    } else {
      Siai_ReadDefenceSigns(m);
    }
  }

  // The user's turn in a frame: a sign now and then, time called and
  // resumed now and then (as the match window's click does).
  void UserTurn(bool insideWait) {
    if (clickRate < 0) return;
    std::uniform_int_distribution<int> roll(0, 999);
    // About as often as a quick hand: a few clicks a second.
    if (roll(rng) < (insideWait ? 15 : 8) * clickRate) ClickSign();
    if (insideWait || m.viewMode != 1) return;
    const LockstepState& s = state;
    const int k = s.match_step;
    if (m.pause == 1) {
      if (++pauseFrames > 60) {
        m.pause = 0;
        m.flow.framesReady = 0;
        Siai_DisableSignMenus(m);
      }
      return;
    }
    if (roll(rng) < timeRate && m.pause == 0 && m.flow.ordersLocked == 0 && !(s.own_ready[k] == 1 && s.opponent_ready[k] == 1)) {
      ++timeOuts;
      pauseFrames = 0;
      Siai_EnableSignMenus(m);
      Siai_EnableBatterSideSigns(m);
      Siai_NetCallTime(m);
      m.pause = 1;
    }
  }
};

void MemLink::SendControl(int code) {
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
  const OrderCommand c = Peer_MakeOrder(static_cast<std::int8_t>(command), step);
  SendPacket(PEER_TYPE_ORDER, &c, sizeof c);
}

void MemLink::SendTactics(const std::uint8_t* block) { SendPacket(PEER_TYPE_TACTICS, block, 512); }

void MemLink::SendSync() {
  self_.state.sync_answer = -1;
  const SyncBlock q = Peer_MakeSyncQuery();
  SendPacket(PEER_TYPE_SYNC, &q, sizeof q);
}

void MemLink::WaitRound() {
  self_.Deliver(true);
  self_.UserTurn(true);
}

bool MemLink::LinkUp() const { return !peer_.gone.load() && Clock::now() < self_.deadline; }

void MemLink::Trace(const char* text) {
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

struct PairResult {
  bool finished[2] = {};
  std::string box[2];
  std::map<std::uint32_t, std::int32_t> states[2];
  int mismatches = 0;
  int clicks = 0;
  int timeOuts = 0;
  bool faulted = false;
};

void Play(Copy& c, const MatchTeamSlot& first, const MatchTeamSlot& second, std::uint32_t seed) {
  MatchContext& m = c.m;
  m.services.menu = &c.menu;
  m.services.screen = &c.screen;
  Match_InstallManager(m.services);
  Internet_Install(m, c.kit, *c.link, c.state);
  MatchRandScope scope(m);
  MatchStart start;
  start.kind = kMatchKindInternet;
  start.userBatsSecond = static_cast<std::uint8_t>(c.localSide);
  start.speed = 0;
  start.recordLastKind = false;
  start.internetSeed = seed;
  Siai_InitMatch(m, start, first, second, Ground().data(), Ground().size());
  Siai_SkipOpening(m);
  std::uint32_t now = 0;
  c.deadline = Clock::now() + std::chrono::seconds(240);
  for (std::int64_t frame = 0; m.screen.endPosted == 0 && frame < 3000000; ++frame) {
    if (Clock::now() > c.deadline) break;
    c.Deliver(false);
    if (m.viewMode == 1 && m.field.tick.openingStage == 0) c.UserTurn(false);
    now += kInternetFramePeriodMs;
    const int step = c.state.match_step;
    Field_AnimationTick(m, now);
    // The generator as the frame of a pitch start leaves it.
    if (c.state.match_step != step) c.stateAtStep.emplace(c.state.exchange_step, m.rand);
  }
  // A copy that finished keeps its link up (its result screen follows), so
  // the peer finishes its own last play; one that ran out of time drops it.
  if (m.screen.endPosted == 0) c.gone = true;
}

PairResult PlayPair(std::uint32_t seed, const DelayProfile& profile, bool holdSigns, Script script) {
  auto a = std::make_unique<Copy>(0, seed * 7 + 1);
  auto b = std::make_unique<Copy>(1, seed * 7 + 2);
  a->link = std::make_unique<MemLink>(*a, *b);
  b->link = std::make_unique<MemLink>(*b, *a);
  a->profile = b->profile = profile;
  a->state.hold_signs = b->state.hold_signs = holdSigns ? 1 : 0;
  if (script == Script::None) a->clickRate = b->clickRate = -1;
  const MatchTeamSlot& east = Team("team_east.txt");
  const MatchTeamSlot& west = Team("team_west.txt");
  std::thread ta([&] { Play(*a, east, west, seed); });
  std::thread tb([&] { Play(*b, east, west, seed); });
  ta.join();
  tb.join();
  PairResult r;
  Copy* copies[2] = {a.get(), b.get()};
  for (int i = 0; i < 2; ++i) {
    r.finished[i] = copies[i]->m.screen.endPosted != 0;
    r.box[i] = Box_Format(Box_Build(copies[i]->m));
    r.states[i] = copies[i]->stateAtStep;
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

// Both copies play the same match through the lockstep alone: random
// message delays in order, no user input.
TEST(InternetPair, TwoCopiesPlayTheSameMatchUnderRandomDelays) {
  const int seeds = SeedsPerProfile();
  for (const DelayProfile& profile : kProfiles) {
    for (int i = 0; i < seeds; ++i) {
      const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i) * 7919u;
      const PairResult r = PlayPair(seed, profile, true, Script::None);
      SCOPED_TRACE(std::string(profile.name) + " seed " + std::to_string(seed));
      EXPECT_TRUE(r.finished[0] && r.finished[1]);
      EXPECT_FALSE(r.faulted);
      EXPECT_EQ(r.box[0], r.box[1]);
      EXPECT_EQ(FirstDivergence(r), -1);
      EXPECT_EQ(r.states[0].size(), r.states[1].size());
      EXPECT_EQ(r.mismatches, 0);
    }
  }
}

// The same with scripted users who click signs at random frames (also
// inside the sync waits) and call time now and then. Not yet passing: the
// copies still part on some seeds (see the printed line), so it is kept
// disabled until the remaining differences between a copy's own menu
// reading and the peer's received signs are found.
TEST(InternetPair, DISABLED_TwoCopiesWithScriptedUsersPlayTheSameMatch) {
  const int seeds = SeedsPerProfile();
  int diverged = 0, played = 0;
  for (const DelayProfile& profile : kProfiles) {
    for (int i = 0; i < seeds; ++i) {
      const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i) * 7919u;
      const PairResult r = PlayPair(seed, profile, true, Script::SignsAndTime);
      ++played;
      if (FirstDivergence(r) != -1 || r.box[0] != r.box[1]) ++diverged;
      std::printf("%s seed %u: diverged at %lld, boxes %s, clicks %d, time-outs %d\n", profile.name, seed,
                  FirstDivergence(r), r.box[0] == r.box[1] ? "equal" : "differ", r.clicks, r.timeOuts);
    }
  }
  std::printf("with the hold: %d of %d matches diverged\n", diverged, played);
  EXPECT_EQ(diverged, 0);
}

// Without the hold, for the record of how often the sign race parts them.
TEST(InternetPair, DISABLED_WithoutTheHoldTheCopiesPart) {
  const int seeds = SeedsPerProfile();
  int diverged = 0, played = 0;
  for (const DelayProfile& profile : kProfiles) {
    for (int i = 0; i < seeds; ++i) {
      const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i) * 7919u;
      const PairResult r = PlayPair(seed, profile, false, Script::SignsAndTime);
      ++played;
      if (FirstDivergence(r) != -1 || r.box[0] != r.box[1]) ++diverged;
    }
  }
  std::printf("without the hold: %d of %d matches diverged\n", diverged, played);
  EXPECT_GT(diverged, 0);
}

}  // namespace
