// A sweep over random match situations: whatever the records, counts and
// orders hold, the engine's outputs stay in their ranges (the test build
// runs it under AddressSanitizer and UndefinedBehaviorSanitizer).
#include <random>

#include "match/manager/tendencies.h"
#include "match_fixture.h"

namespace matchtest {
namespace {

// All values come from one seeded generator, so a run can be repeated, but adding, dropping or
// reordering a draw changes every situation after it. The distribution's results depend on the
// standard library, so another one may give other values for the same seed.
class Randomizer {
 public:
  explicit Randomizer(std::uint32_t seed) : rng_(seed) {}

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Coin() { return Int(0, 1) == 1; }
  std::int32_t Bits(std::int32_t mask) { return static_cast<std::int32_t>(rng_()) & mask; }

  void Player(PlayerRecord& p) {
    p.strength_max = static_cast<U16>(Int(0, 65535));
    // A coin picks either a small range or the full 16 bits, so ordinary values and extreme ones
    // both turn up often. Experience, power, repertoire and breaking balls are drawn in the same
    // way.
    p.stamina = static_cast<U16>(Coin() ? Int(0, 100) : Int(0, 65535));
    p.teamwork = static_cast<U8>(Int(0, 255));
    p.nerve = static_cast<U8>(Int(0, 255));
    p.clutch = static_cast<U8>(Int(0, 255));
    p.mental_110 = static_cast<U8>(Int(0, 255));
    p.experience = static_cast<U16>(Coin() ? Int(0, 999) : Int(0, 65535));
    p.contact = static_cast<U8>(Int(0, 255));
    p.eye = static_cast<U8>(Int(0, 255));
    p.power = static_cast<U16>(Coin() ? Int(0, 15) : Int(0, 65535));
    p.bunt = static_cast<U8>(Int(0, 255));
    p.running = static_cast<U8>(Int(0, 255));
    p.arm = static_cast<U8>(Int(0, 255));
    for (auto& f : p.fielding) f = static_cast<U8>(Int(0, 255));
    p.pitch_repertoire = static_cast<U8>(Coin() ? Int(0, 7) : Int(0, 255));
    p.control = static_cast<U8>(Int(0, 255));
    p.pitch_power = static_cast<U8>(Int(0, 255));
    p.speed = static_cast<U8>(Int(0, 255));
    for (auto& b : p.breaking) b = static_cast<U8>(Coin() ? Int(0, 7) : Int(0, 255));
    for (int j = 0; j < 6; ++j) p.skills[j] = static_cast<U16>(Coin() ? 0 : Int(0, 60));
    p.form_word = static_cast<U16>(Int(0, 65535));
  }

 private:
  std::mt19937 rng_;
};

// The masks decide which order bits can occur: 0x47FF lets through bits 0 to 10 and bit 14 but not
// 11 to 13, while 0x7FFF lets through bits 0 to 14.
constexpr std::int32_t kOffenceBits = 0x47FF | kTopForm;
constexpr std::int32_t kDefenceBits = 0x7FFF | kTopForm;

TEST(Sweep, RandomSituationsKeepEveryOutputInRange) {
  MatchHarness h;
  MatchContext& m = h.m;
  Randomizer r(20240601);
  constexpr int kContexts = 100000;
  for (int i = 0; i < kContexts; ++i) {
    m.progress.halfInning = static_cast<std::uint8_t>(r.Int(0, 30));
    m.setup.kind = static_cast<std::uint8_t>(r.Int(0, 7));
    m.userSide[0] = static_cast<std::uint8_t>(r.Int(0, 1));
    m.userSide[1] = static_cast<std::uint8_t>(r.Int(0, 1));
    m.score.runsFirst = static_cast<std::int8_t>(r.Int(0, 99));
    m.score.runsSecond = static_cast<std::int8_t>(r.Int(0, 99));
    m.score.outs = static_cast<std::int8_t>(r.Int(0, 2));
    for (int s = 0; s < 4; ++s) m.runners[s].actor = static_cast<std::int8_t>(r.Coin() ? -1 : r.Int(10, 18));
    m.side[0].battingSlot = static_cast<std::int8_t>(r.Int(0, 8));
    m.side[1].battingSlot = static_cast<std::int8_t>(r.Int(0, 8));
    for (int s = 0; s < 2; ++s) {
      Team& t = h.teams[static_cast<std::size_t>(s)];
      for (int p = 0; p < 9; ++p) r.Player(t.players[static_cast<std::size_t>(p)]);
      for (auto& mgr : t.managers) mgr.abilities[5] = static_cast<U8>(r.Int(0, 255));
      m.side[s].director.ability = static_cast<U16>(r.Int(0, 65535));
      m.side[s].director.policy = static_cast<U32>(r.Bits(-1));
      for (int w = 0; w < 5; ++w) m.side[s].director.tendencies[w] = static_cast<U32>(r.Bits(-1));
      m.side[s].pitchers[0].player = 0;
      m.side[s].pitchers[0].pitches = r.Int(0, 300);
    }
    // Players and directors are randomized before this call so that the setup works on them. The
    // type counts and masks are filled in after Siai_EvalBatter, so nothing it writes can replace
    // them before Siai_SelectPitch.
    Siai_SetupSides(m);
    AtBatWork& a = m.atBat;
    for (auto& w : a.runnerOrders) w.occupant = static_cast<std::int8_t>(r.Coin() ? -1 : r.Int(10, 18));
    a.pitch.type = static_cast<std::int8_t>(r.Int(0, 6));
    a.pitch.previousSpeed = static_cast<std::int16_t>(r.Int(0, 160));
    Siai_EvalBatter(m, r.Coin() ? -1 : r.Int(0, 8));
    for (auto& c : a.typeCount) c = static_cast<std::int8_t>(r.Int(0, 40));
    a.typeUseMask = static_cast<std::uint16_t>(r.Int(0, 127));
    // At most one of the 16 bits is set; the highest, 1 << 15 = 32768, still fits the unsigned
    // field.
    a.pitchBit = static_cast<std::uint16_t>(r.Coin() ? 1 << r.Int(0, 15) : 0);
    m.offenceReadRoll = r.Int(1, 2401);
    m.defenceReadRoll = r.Int(1, 2401);

    // The second pitch gets a new count and new orders but starts from the pitch state the first
    // one left, so those leftovers are tested as input too.
    for (int pitch = 0; pitch < 2; ++pitch) {
      m.score.strikes = static_cast<std::int8_t>(r.Int(0, 2));
      m.score.balls = static_cast<std::int8_t>(r.Int(0, 3));
      a.offenceWord = r.Bits(kOffenceBits);
      a.defenceWord = r.Bits(kDefenceBits);
      a.batterWord = r.Bits(kOffenceBits);
      a.pitcherWord = r.Bits(kDefenceBits);
      Siai_SelectPitch(m);
      Siai_BatterReact(m);
      const PitchState& p = a.pitch;
      // A failure prints the context number, which the fixed seed ties to one situation.
      ASSERT_GE(p.type, 0) << i;
      ASSERT_LE(p.type, 6) << i;
      ASSERT_LE(p.speed, 155) << i;
      ASSERT_GE(p.contact, 0) << i;
      ASSERT_LE(p.contact, 3) << i;
      // A contact of 1 to 3 requires a swing, while a swing may still end with contact 0.
      ASSERT_TRUE(p.contact == 0 || p.swing == 1) << i;
      ASSERT_GE(a.launch.speed, 30) << i;
      ASSERT_GE(a.launch.direction, 0) << i;
      ASSERT_LE(a.launch.direction, 360) << i;
    }

    // Fielders are numbered 1 to 9 here, but the ability draws below take 0 to 8.
    const int f = r.Int(1, 9);
    const int e = Siai_DrawFieldingError(m, f, r.Int(0, 2), r.Int(0, 2), r.Int(0, 2));
    ASSERT_TRUE(e == 0 || e == 1);
    ASSERT_GE(Siai_ThrowCatchDelay(m, r.Int(-1, 8), r.Int(-1, 8), 0), 0);
    const int fd = Siai_FielderAbilityDraw(m, r.Int(0, 8));
    const int rd = Siai_RunnerAbilityDraw(m, r.Int(0, 8));
    ASSERT_TRUE((fd == 0 || fd == 1) && (rd == 0 || rd == 1));
    // Negative indexes are drawn as well, and the result must stay within 255 for them too.
    ASSERT_LE(Siai_PlayerLineupPosition(m, r.Int(-5, 60)), 255);
  }
}

}  // namespace
}  // namespace matchtest
