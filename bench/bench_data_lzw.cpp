// LZW compress and expand of a full 50-player TeamBlock (the largest block of
// a school file), against zlib deflate and inflate of the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/lzw.h"
#include "data/person.h"
#include "platform/cp932.h"

namespace {

// A small linear congruential generator. Its fixed arithmetic gives the same sequence with every
// compiler, which the standard library's distributions do not promise.
struct Lcg {
  std::uint32_t s;
  int Range(int lo, int hi) {
    // Unsigned arithmetic wraps modulo 2 to the 32nd, which the generator relies on.
    s = s * 214013u + 2531011u;
    // Takes bits 16 to 30, since the low bits of such a generator repeat quickly. Both ends are
    // included and lo must not exceed hi. With seed 12345 the first draw is 7584, so Range(1,
    // 2000) gives 7584 % 2000 + 1 = 1585.
    return lo + static_cast<int>((s >> 16) & 0x7FFF) % (hi - lo + 1);
  }
};

// Clears the whole field first so the bytes after the text are zero and the block is the same on
// every run. Longer text is cut at size bytes, and text that fills the field has no terminating
// zero.
void PutText(char* field, std::size_t size, const std::string& sjis) {
  std::memset(field, 0, size);
  std::memcpy(field, sjis.data(), sjis.size() < size ? sjis.size() : size);
}

// A team as a season leaves it: names, looks, abilities, growth values and
// the statistics of a few dozen matches; the reserved spans stay zero.
TeamBlock MakeTeam() {
  static const char* const kFamily[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村"};
  static const char* const kGiven[] = {"太郎", "健一", "翔", "大輔", "誠", "拓也", "亮", "直樹"};
  TeamBlock team{};
  // The fixed seed makes packed sizes comparable between runs. Every draw advances the same
  // sequence, so adding, removing or reordering one changes all values after it.
  Lcg rng{12345};
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    PlayerRecord& p = team[static_cast<std::size_t>(i)];
    p.index = static_cast<U8>(i);
    p.prefecture = 13;
    p.school = 42;
    p.family_name_id = static_cast<U16>(rng.Range(1, 2000));
    Player_SetGivenNameId(p, static_cast<unsigned>(rng.Range(1, 1023)));
    // The first sixteen players get numbers 1 to 16, the others 0.
    Player_SetUniformNumber(p, i < 16 ? static_cast<unsigned>(i + 1) : 0);
    const std::string family = cp932::FromUtf8(kFamily[rng.Range(0, 7)]);
    PutText(p.family_name, sizeof p.family_name, family);
    PutText(p.given_name, sizeof p.given_name, cp932::FromUtf8(kGiven[rng.Range(0, 7)]));
    // Reuses the family name's bytes, so no extra draw is made and the record contains a repeat.
    PutText(p.given_reading, sizeof p.given_reading, family);
    for (int k = 0; k < 8; ++k) p.face[k] = static_cast<U8>(rng.Range(0, 90));
    for (int k = 0; k < 8; ++k) p.mother_face[k] = static_cast<U8>(rng.Range(0, 90));
    for (int k = 0; k < 8; ++k) p.father_face[k] = static_cast<U8>(rng.Range(0, 90));
    Player_SetYear(p, static_cast<unsigned>(i % 3));
    Player_SetHeightCm(p, rng.Range(160, 190));
    Player_SetWeightKg(p, rng.Range(55, 90));
    Player_SetStarSign(p, static_cast<unsigned>(rng.Range(0, 11)));
    Player_SetPosition(p, static_cast<unsigned>(rng.Range(0, 8)));
    Player_SetPlayerType(p, static_cast<unsigned>(rng.Range(0, 14)));
    Player_SetPitchingForm(p, static_cast<unsigned>(rng.Range(0, 7)));
    Player_SetBattingForm(p, static_cast<unsigned>(rng.Range(0, 6)));
    Player_SetCondition(p, 2);
    p.strength_limit = static_cast<U16>(rng.Range(500, 999));
    p.strength_max = static_cast<U16>(rng.Range(300, 600));
    p.strength = p.strength_max;
    p.stamina_limit = 15;
    p.stamina = static_cast<U16>(rng.Range(1, 15));
    p.motivation = 128;
    p.mental_110 = static_cast<U8>(120 + rng.Range(0, 60));
    p.experience = static_cast<U16>(rng.Range(0, 400));
    for (int k = 0; k < 4; ++k) p.ranks[k] = static_cast<U8>(rng.Range(1, 15));
    // Two slots get a drawn value; the other four hold 65535, the largest 16-bit value.
    for (int k = 0; k < 6; ++k) p.skills[k] = k < 2 ? static_cast<U16>(rng.Range(0, 53)) : U16{65535};
    p.contact_max = static_cast<U8>(rng.Range(60, 250));
    // The maximum must be drawn first, because it bounds this draw. It is at least 60, so the
    // range from 20 is never empty; the pairs below follow the same order.
    p.contact = static_cast<U8>(rng.Range(20, p.contact_max));
    p.eye_max = static_cast<U8>(rng.Range(60, 250));
    p.eye = static_cast<U8>(rng.Range(20, p.eye_max));
    p.power_max = static_cast<U16>(rng.Range(60, 250));
    p.power = static_cast<U16>(rng.Range(20, p.power_max));
    p.running_max = static_cast<U8>(rng.Range(60, 250));
    p.running = static_cast<U8>(rng.Range(20, p.running_max));
    p.arm_max = static_cast<U16>(rng.Range(60, 250));
    // The maximum is held in 16 bits but never exceeds 250, so the narrowing loses nothing.
    p.arm = static_cast<U8>(rng.Range(20, p.arm_max));
    for (int k = 0; k < 9; ++k) {
      p.fielding_max[k] = rng.Range(30, 250);
      p.fielding[k] = static_cast<U8>(rng.Range(0, 120));
      p.fielding_growth[k] = static_cast<U8>(rng.Range(0, 255));
    }
    p.control_max = static_cast<U8>(rng.Range(1, 15));
    // A maximum of 1 is allowed: Range(1, 1) then simply returns 1.
    p.control = static_cast<U8>(rng.Range(1, p.control_max));
    p.speed_max = static_cast<U8>(rng.Range(1, 15));
    p.speed = static_cast<U8>(rng.Range(1, p.speed_max));
    for (int k = 0; k < 6; ++k) p.breaking[k] = static_cast<U8>(rng.Range(0, 7));
    for (int k = 0; k < 10; ++k) p.pitching_growth[k] = static_cast<U8>(rng.Range(1, 199));
    p.contact_growth = static_cast<U8>(rng.Range(0, 255));
    for (int c = 0; c < STAT_CELL_COUNT; ++c) {
      p.stats[0].cells[c].count = rng.Range(0, 120);
      p.stats[1].cells[c].count = rng.Range(0, 30);
    }
    for (int k = 0; k < 5; ++k) p.practice_menu[k] = static_cast<U16>(rng.Range(1, 26));
    p.career_course = static_cast<U8>(rng.Range(0, 7));
  }
  return team;
}

// Built once, on first use, and then shared, so all the benchmarks work on identical bytes.
const TeamBlock& Team() {
  static const TeamBlock team = MakeTeam();
  return team;
}

const std::uint8_t* TeamBytes() { return reinterpret_cast<const std::uint8_t*>(Team().data()); }
constexpr int kTeamBytes = static_cast<int>(sizeof(TeamBlock));
// Two and six tenths of the input size, in whole numbers: 1000 bytes would give 2600. Multiplying
// before dividing keeps the fraction. The extra room matters because LZW output can be larger than
// its input.
constexpr int kPackedCapacity = kTeamBytes * 26 / 10;  // the writers' buffer size

void BM_LzwCompressTeam(benchmark::State& state) {
  // Allocated outside the loop so the timing does not include it.
  std::vector<std::uint8_t> out(kPackedCapacity);
  int n = 0;
  for (auto _ : state) {
    n = Lzw_Compress(out.data(), kPackedCapacity, TeamBytes(), kTeamBytes);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * kTeamBytes);
  // Taken from the last pass; the input does not change, so one pass stands for all.
  state.counters["packed_bytes"] = n;
}
BENCHMARK(BM_LzwCompressTeam);

void BM_LzwExpandTeam(benchmark::State& state) {
  std::vector<std::uint8_t> packed(kPackedCapacity);
  // Packing happens once, before the timed loop, so only expansion is measured.
  const int n = Lzw_Compress(packed.data(), kPackedCapacity, TeamBytes(), kTeamBytes);
  std::vector<std::uint8_t> out(kTeamBytes);
  for (auto _ : state) {
    const int m = Lzw_Decompress(out.data(), kTeamBytes, packed.data(), n);
    benchmark::DoNotOptimize(m);
  }
  // Counts unpacked bytes, as the other benchmarks here do, so the four rates compare directly.
  state.SetBytesProcessed(state.iterations() * kTeamBytes);
}
BENCHMARK(BM_LzwExpandTeam);

void BM_DeflateTeam(benchmark::State& state) {
  // compressBound gives zlib's worst case, so compress2 cannot run out of room.
  std::vector<Bytef> out(compressBound(kTeamBytes));
  uLongf n = 0;
  for (auto _ : state) {
    // On entry n is the buffer's capacity and on return the packed size. It must be reset on each
    // pass, or the next call would be told the buffer is only as large as the last result.
    n = static_cast<uLongf>(out.size());
    const int rc = compress2(out.data(), &n, TeamBytes(), kTeamBytes, Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(rc);
  }
  state.SetBytesProcessed(state.iterations() * kTeamBytes);
  state.counters["packed_bytes"] = static_cast<double>(n);
}
BENCHMARK(BM_DeflateTeam);

void BM_InflateTeam(benchmark::State& state) {
  std::vector<Bytef> packed(compressBound(kTeamBytes));
  uLongf n = static_cast<uLongf>(packed.size());
  // Sets n to the real packed length, which uncompress needs as its input size.
  compress2(packed.data(), &n, TeamBytes(), kTeamBytes, Z_DEFAULT_COMPRESSION);
  std::vector<Bytef> out(kTeamBytes);
  for (auto _ : state) {
    // Also capacity in and length out, so it starts afresh on each pass.
    uLongf m = kTeamBytes;
    const int rc = uncompress(out.data(), &m, packed.data(), n);
    benchmark::DoNotOptimize(rc);
  }
  state.SetBytesProcessed(state.iterations() * kTeamBytes);
}
BENCHMARK(BM_InflateTeam);

}  // namespace
