/*
 * Checks the LZSS coder with fixed byte vectors, with round trips of generated data and against a
 * second decoder that keeps a real 4,096-byte ring. Encoded or random streams go through both
 * decoders, and output, length and the -1 for a destination too small must agree. The Decode and
 * Encode helpers wrap the library calls and check its buffer limits on the way, so the tests using
 * them also notice a write past the end. Window decoding is compared with the matching stretch of
 * the full output. The random generators have fixed seeds, so a failing trial can be run again.
 */
#include "media/lzss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A plain ring decoder written straight from the stream description; the
// library decoder works on the output instead of a ring and must agree.
Bytes ReferenceDecode(const Bytes& packed, std::size_t limit) {
  // The ring starts as zeros, and a match may point at places not yet written; it then yields
  // zeros.
  std::uint8_t ring[4096] = {};
  // 4078 is 4096 - 18, and 18 is the longest match (15 + 3).
  std::uint32_t r = 4078;
  Bytes out;
  std::size_t i = 0;
  for (;;) {
    if (i >= packed.size()) break;
    const std::uint8_t flags = packed[i++];
    for (int bit = 0; bit < 8; ++bit) {
      // Flags are used from the lowest bit up: a 1 announces a literal byte, a 0 a two-byte match.
      if (flags & (1 << bit)) {
        if (i >= packed.size()) return out;
        const std::uint8_t c = packed[i++];
        // The limit is tested before each byte is stored, so the result cannot exceed it. Callers
        // who must tell an exact fit from an overflow pass one more than the size they care about.
        if (out.size() >= limit) return out;
        out.push_back(c);
        ring[r] = c;
        r = (r + 1) & 4095;
      } else {
        // A match with only its first byte left is dropped, and what was decoded before it stands.
        if (i + 2 > packed.size()) return out;
        // The position has 12 bits, its upper four in the high nibble of the second byte; the low
        // nibble is the length less 3. EE F2 gives position 0xFEE = 4078 and length 5.
        const std::uint32_t p = packed[i] | ((packed[i + 1] & 0xF0u) << 4);
        const std::uint32_t len = (packed[i + 1] & 0x0Fu) + 3;
        i += 2;
        for (std::uint32_t k = 0; k < len; ++k) {
          // Reading and writing alternate byte by byte, because a match may run into bytes it has
          // just produced. One literal 0x41 at 4078 followed by EE F2 becomes six of them.
          const std::uint8_t c = ring[(p + k) & 4095];
          if (out.size() >= limit) return out;
          out.push_back(c);
          ring[r] = c;
          r = (r + 1) & 4095;
        }
      }
    }
  }
  return out;
}

Bytes Decode(const Bytes& packed, std::size_t dest_size, std::int32_t* result) {
  Bytes out(dest_size + 32, 0xCD);  // guard bytes behind the destination
  *result = Lzss_Decode(static_cast<std::uint32_t>(packed.size()), packed.data(), out.data(),
                        static_cast<std::uint32_t>(dest_size));
  for (std::size_t i = dest_size; i < out.size(); ++i) EXPECT_EQ(out[i], 0xCD) << "write past the end at " << i;
  // After a failure the whole destination is kept, so a test can still compare the bytes that were
  // decoded before the end was hit.
  out.resize(*result < 0 ? dest_size : static_cast<std::size_t>(*result));
  return out;
}

Bytes Encode(const Bytes& in) {
  // Literals alone cost one byte each plus a flag byte per eight, which 2n + 1 covers. The extra
  // byte also gives empty input a real buffer.
  Bytes out(2 * in.size() + 1, 0);
  const std::uint32_t n = Lzss_Encode(static_cast<std::uint32_t>(in.size()), in.data(), out.data());
  EXPECT_LE(n, Lzss_MaxPacked(static_cast<std::uint32_t>(in.size())));
  out.resize(n);
  return out;
}

struct DecodeCase {
  const char* name;
  Bytes packed;
  Bytes expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class LzssDecodeVectors : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(LzssDecodeVectors, Decodes) {
  const DecodeCase& c = GetParam();
  std::int32_t result = 0;
  // 64 is more than any vector yields, so the result shows where the stream ended, not where the
  // space did.
  const Bytes out = Decode(c.packed, 64, &result);
  EXPECT_EQ(result, static_cast<std::int32_t>(c.expected.size()));
  EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lzss, LzssDecodeVectors,
    ::testing::Values(DecodeCase{"SingleLiteral", {0x01, 0x41}, {0x41}},
                      DecodeCase{"MatchReadsWhatItWrites", {0x01, 0x41, 0xEE, 0xF2}, Bytes(6, 0x41)},
                      DecodeCase{"MatchFromZeroArea", {0x00, 0x00, 0x0F}, Bytes(18, 0x00)},
                      DecodeCase{"MatchCutAfterFirstByte", {0x01, 0x41, 0xEE}, {0x41}},
                      DecodeCase{"FlagByteOnly", {0xFF}, {}},
                      DecodeCase{"Empty", {}, {}},
                      // A match at the write position itself reads the ring 4,096 bytes back: zero.
                      DecodeCase{"MatchAtWritePosition", {0x01, 0x41, 0xEF, 0xF0}, {0x41, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct EncodeCase {
  const char* name;
  Bytes input;
  Bytes expected;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class LzssEncodeVectors : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(LzssEncodeVectors, Encodes) {
  const EncodeCase& c = GetParam();
  // Comparing the exact bytes pins the encoder's choice of matches; a round trip alone would
  // accept any valid coding.
  EXPECT_EQ(Encode(c.input), c.expected);
  std::int32_t result = 0;
  EXPECT_EQ(Decode(c.expected, c.input.size(), &result), c.input);
  EXPECT_EQ(result, static_cast<std::int32_t>(c.input.size()));
}

// In EighteenZeros, DC FF is position 4060, length 18: the zeros just before the start at 4078.
// HundredSevens is one literal, five matches of 18 and one of 9, so 1 + 90 + 9 = 100, with one
// flag byte for all seven items.
INSTANTIATE_TEST_SUITE_P(
    Lzss, LzssEncodeVectors,
    ::testing::Values(EncodeCase{"EighteenZeros", Bytes(18, 0), {0x00, 0xDC, 0xFF}},
                      EncodeCase{"HundredSevens",
                                 Bytes(100, 0x07),
                                 {0x01, 0x07, 0xEE, 0xFF, 0x00, 0x0F, 0x12, 0x0F, 0x24, 0x0F, 0x36, 0x0F, 0x40, 0x06}},
                      EncodeCase{"Empty", {}, {}},
                      EncodeCase{"TwoBytesAreLiterals", {0x10, 0x20}, {0x03, 0x10, 0x20}}),
    [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST(Lzss, StreamLongerThanDestinationStopsAtItsEnd) {
  // 100 bytes of 0x07 into destinations too small: never a byte past the end.
  const Bytes packed = Encode(Bytes(100, 0x07));
  // The sizes stop the decoder at different places: before the literal, right after it, inside the
  // first match (bytes 1 to 18), inside a later one, and one byte short of the end.
  for (std::size_t size : {0u, 1u, 2u, 17u, 50u, 99u}) {
    std::int32_t result = 0;
    const Bytes out = Decode(packed, size, &result);
    EXPECT_EQ(result, -1) << size;
    EXPECT_EQ(out, Bytes(size, 0x07)) << size;
  }
  std::int32_t result = 0;
  Decode(packed, 100, &result);
  EXPECT_EQ(result, 100);
}

Bytes MakeData(std::mt19937& rng, int kind, std::size_t n) {
  Bytes d(n);
  switch (kind) {
    case 0:  // noise
      for (auto& b : d) b = static_cast<std::uint8_t>(rng());
      break;
    case 1:  // few symbols
      for (auto& b : d) b = static_cast<std::uint8_t>(rng() % 3);
      break;
    case 2: {  // runs and repeated phrases, like coded picture rows
      std::size_t i = 0;
      while (i < n) {
        const std::size_t run = 1 + rng() % 40;
        const std::uint8_t v = static_cast<std::uint8_t>(rng() % 8 == 0 ? rng() : 0x10);
        for (std::size_t k = 0; k < run && i < n; ++k) d[i++] = v;
        if (i > 300 && rng() % 4 == 0) {
          // i is above 300 here, so the range is not empty, and a copy of 150 bytes starting below
          // i - 200 reads only bytes already filled in.
          const std::size_t from = rng() % (i - 200);
          for (std::size_t k = 0; k < 150 && i < n; ++k) d[i++] = d[from + k];
        }
      }
      break;
    }
    default:  // long-range repeats across the ring size
      // Repeats lie 4,096 to 4,098 bytes back. The first distance is the oldest byte the ring
      // still holds, the others are just out of reach.
      for (std::size_t i = 0; i < n; ++i) d[i] = i < 5000 ? static_cast<std::uint8_t>(rng()) : d[i - 4096 - (rng() % 3)];
      break;
  }
  return d;
}

TEST(Lzss, RandomInputsRoundTrip) {
  std::mt19937 rng(1234);
  for (int trial = 0; trial < 60; ++trial) {
    const int kind = trial % 4;
    // The first twenty trials are tiny, 0 to 39 bytes, and so can include empty input; later ones
    // are long enough to wrap the ring several times.
    const std::size_t n = (trial < 20) ? rng() % 40 : 1 + rng() % 30000;
    const Bytes data = MakeData(rng, kind, n);
    const Bytes packed = Encode(data);
    if (!data.empty()) {
      EXPECT_GT(packed.size(), 0u);
    }
    std::int32_t result = 0;
    EXPECT_EQ(Decode(packed, data.size(), &result), data) << "trial " << trial;
    EXPECT_EQ(result, static_cast<std::int32_t>(data.size()));
    // The one byte of extra room makes a decoder that runs on too long show up as a longer result.
    EXPECT_EQ(ReferenceDecode(packed, data.size() + 1), data);
    EXPECT_EQ(Encode(data), packed) << "encoding must be repeatable";
  }
}

TEST(Lzss, DecoderAgreesWithRingModelOnArbitraryStreams) {
  // Random and cut streams, including matches into the untouched ring.
  std::mt19937 rng(99);
  for (int trial = 0; trial < 400; ++trial) {
    Bytes packed(rng() % 300);
    for (auto& b : packed) b = static_cast<std::uint8_t>(rng());
    // At most 299 packed bytes cannot produce 5000, so that limit lets the stream end by itself;
    // the small limits often cut it off.
    const std::size_t limit = rng() % 2 ? 5000 : rng() % 200;
    const Bytes want = ReferenceDecode(packed, limit + 1);
    std::int32_t result = 0;
    const Bytes got = Decode(packed, limit, &result);
    if (want.size() > limit) {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(got, Bytes(want.begin(), want.begin() + static_cast<std::ptrdiff_t>(limit)));
    } else {
      EXPECT_EQ(result, static_cast<std::int32_t>(want.size()));
      EXPECT_EQ(got, want);
    }
  }
}

// A window of the output decoded alone gives the same bytes as the same
// stretch of the whole output: at the start, across and past the ring's
// first wrap, at the end, and cut short where the stream ends.
TEST(Lzss, AWindowDecodedAloneIsThatStretchOfTheWholeOutput) {
  std::mt19937 rng(77);
  for (int kind = 0; kind < 4; ++kind) {
    const Bytes data = MakeData(rng, kind, 20000);
    const Bytes packed = Encode(data);
    struct Window {
      std::uint32_t from, count;
    };
    // The window at 4077 crosses output byte 4096, the one at 8190 crosses 8192. Of the 50 bytes
    // asked for at 19990 only 10 exist, so the call must return 10.
    for (const Window w : {Window{0, 1}, Window{0, 16}, Window{4000, 300}, Window{4077, 40}, Window{8190, 9},
                           Window{12345, 5000}, Window{19990, 10}, Window{19990, 50}, Window{0, 20000}}) {
      Bytes got(w.count, 0xEE);
      const std::uint32_t n =
          Lzss_DecodeWindow(static_cast<std::uint32_t>(packed.size()), packed.data(), w.from, got.data(), w.count);
      const std::uint32_t have = static_cast<std::uint32_t>(std::min<std::size_t>(w.count, data.size() - w.from));
      ASSERT_EQ(n, have) << "kind " << kind << " from " << w.from;
      EXPECT_EQ(Bytes(got.begin(), got.begin() + n), Bytes(data.begin() + w.from, data.begin() + w.from + n))
          << "kind " << kind << " from " << w.from;
    }
  }
}

// On arbitrary (and cut) streams a window agrees with the plain ring decoder.
TEST(Lzss, AWindowAgreesWithTheRingModelOnArbitraryStreams) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 300; ++trial) {
    Bytes packed(rng() % 300);
    for (auto& b : packed) b = static_cast<std::uint8_t>(rng());
    // The limit is far beyond what 299 bytes can unpack to, so this is the complete output.
    const Bytes whole = ReferenceDecode(packed, 1u << 20);
    const std::uint32_t from = static_cast<std::uint32_t>(rng() % (whole.size() + 2));
    const std::uint32_t count = 1 + static_cast<std::uint32_t>(rng() % 100);
    Bytes got(count, 0);
    const std::uint32_t n =
        Lzss_DecodeWindow(static_cast<std::uint32_t>(packed.size()), packed.data(), from, got.data(), count);
    const std::size_t have = from >= whole.size() ? 0 : std::min<std::size_t>(count, whole.size() - from);
    ASSERT_EQ(n, have) << "trial " << trial;
    EXPECT_EQ(Bytes(got.begin(), got.begin() + n), Bytes(whole.begin() + from, whole.begin() + from + n));
  }
}

}  // namespace
