// Random orders, substitution blocks, sync records and control codes from
// the peer into a running internet match, between frames and inside the
// sync wait: nothing is read or written out of range, and a full command
// queue is a link fault, never an order silently lost.
//
// The input is a list of events: one byte says which, the bytes after it
// are its payload (0 control code: 4 bytes; 1 order: 8; 2 substitution
// block: up to 12, the rest zero; 3 sync record: 10; 4 frames: 1 byte, the
// count). When the events run out inside the sync wait the link goes down.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "match/flow/field_tick.h"
#include "match/flow/internet.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "net/peer_handlers.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/ground_map.h"

namespace {

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool Empty() const { return at >= size; }
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
  void Bytes(std::uint8_t* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = Byte();
  }
};

class NullSink final : public PeerMatchSink {
 public:
  explicit NullSink(MatchContext& m) : m_(m) {}
  void PinchHitter(int player) override { Siai_NetReceivedPinchHitter(m_, player); }
  void PinchRunner(std::uint8_t base, std::uint8_t player) override { Siai_NetReceivedPinchRunner(m_, base, player); }
  void FieldingAssignment(const std::int8_t (&entries)[9], int phase) override {
    Siai_NetReceivedFielding(m_, entries, phase);
  }
  void OpponentSubstitutionOver() override { Siai_NetOpponentSubstitutionOver(m_); }

 private:
  MatchContext& m_;
};

struct Run;

class FuzzLink final : public PeerLink {
 public:
  explicit FuzzLink(Run& run) : run_(run) {}
  void SendControl(int) override {}
  void SendOrder(int, std::uint32_t) override {}
  void SendTactics(const std::uint8_t*) override {}
  void SendSync() override {}
  void WaitRound() override;
  bool LinkUp() const override { return up; }
  bool up = true;

 private:
  Run& run_;
};

struct Run {
  std::unique_ptr<MatchContext> ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;
  LockstepState state;
  PeerOwnBlocks own;
  PeerTeamData team{};
  NullSink sink{m};
  FuzzLink link{*this};
  InternetMatchKit kit;
  MatchScreenLogic screen{nullptr};
  Input in{nullptr, 0};

  // One event of the input; false when none is left.
  bool Event() {
    if (in.Empty()) return false;
    const int kind = in.Byte() % 5;
    switch (kind) {
      case 0: {
        std::uint8_t b[4];
        in.Bytes(b, 4);
        std::int32_t code;
        std::memcpy(&code, b, 4);
        Net_OnControlCode(state, code, sink);
        break;
      }
      case 1: {
        std::uint8_t b[8];
        in.Bytes(b, 8);
        Deliver(PEER_TYPE_ORDER, b, 8);
        break;
      }
      case 2: {
        std::vector<std::uint8_t> b(512, 0);
        in.Bytes(b.data(), 12);
        Deliver(PEER_TYPE_TACTICS, b.data(), 512);
        break;
      }
      case 3: {
        std::uint8_t b[10];
        in.Bytes(b, 10);
        Deliver(PEER_TYPE_SYNC, b, 10);
        break;
      }
      default:
        frames += in.Byte();
        break;
    }
    return true;
  }

  void Deliver(std::uint16_t type, const std::uint8_t* data, std::uint32_t length) {
    const std::int32_t before = state.command_count;
    PeerReply reply;
    const PeerHandled h = Peer_OnPacket(state, own, type, data, length, sink, team, reply);
    if (state.command_count < 0 || state.command_count > 2 * LOCKSTEP_QUEUE) std::abort();
    // An order is queued or is a fault: never dropped without a word.
    if (type == PEER_TYPE_ORDER && h == PeerHandled::Ok && state.command_count != before + 2) std::abort();
    if (h != PeerHandled::Ok) link.up = false;  // the link goes down on a fault
  }

  int frames = 0;
};

void FuzzLink::WaitRound() {
  if (!run_.Event()) up = false;
}

const MatchTeamSlot& Team(const char* name) {
  static MatchTeamSlot east = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_east.txt");
  static MatchTeamSlot west = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_west.txt");
  return name[0] == 'e' ? east : west;
}

const std::vector<std::uint8_t>& Ground() {
  static const std::vector<std::uint8_t> map = forge::GroundMap_Render(Field_GroundMapForMatchKind(kMatchKindInternet));
  return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto run = std::make_unique<Run>();
  run->in = Input{data, size};
  MatchContext& m = run->m;
  m.services.screen = &run->screen;
  Match_InstallManager(m.services);
  Internet_Install(m, run->kit, run->link, run->state);
  MatchRandScope scope(m);
  MatchStart start;
  start.kind = kMatchKindInternet;
  start.userBatsSecond = size > 0 ? data[0] & 1 : 0;
  start.speed = 0;
  start.recordLastKind = false;
  start.internetSeed = 7;
  Siai_InitMatch(m, start, Team("east"), Team("west"), Ground().data(), Ground().size());
  Siai_SkipOpening(m);
  std::uint32_t now = 0;
  // Every event is followed by the frames it asks for; the frames are
  // bounded so one input stays short.
  int budget = 20000;
  while (run->link.up && budget > 0 && m.screen.endPosted == 0) {
    if (!run->Event() && run->frames == 0) break;
    for (; run->frames > 0 && budget > 0 && m.screen.endPosted == 0; --run->frames, --budget) {
      now += kInternetFramePeriodMs;
      Field_AnimationTick(m, now);
    }
  }
  // A lost link ends the match as a game set at the next pitching-view
  // frame: a few frames finish it. An internet match plays its opening
  // scene whole, and the pitching view begins only after it.
  for (int i = 0, guard = 0; i < 400 && guard < 4000 && m.screen.endPosted == 0 && !run->link.up; ++guard) {
    now += kInternetFramePeriodMs;
    Field_AnimationTick(m, now);
    if (m.field.tick.openingStage == 0) ++i;
  }
  if (!run->link.up && m.score.matchOver == 0 && m.setup.kind == kMatchKindInternet && m.field.tick.openingStage == 0 &&
      m.viewMode == 1)
    std::abort();
  return 0;
}
