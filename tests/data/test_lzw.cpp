// The LZW coder of the data files: exact streams, capacities, damaged
// streams and a dictionary that fills up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/lzw.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Compresses into a buffer of exactly `capacity` bytes (so a write past it
// is a heap overflow under ASan); returns the stream, or nothing on -1.
bool Compress(const Bytes& raw, int capacity, Bytes* out) {
  Bytes dst(static_cast<std::size_t>(capacity));
  const int n = Lzw_Compress(dst.data(), capacity, raw.data(), static_cast<int>(raw.size()));
  if (n < 0) return false;
  EXPECT_LE(n, capacity);
  dst.resize(static_cast<std::size_t>(n));
  *out = dst;
  return true;
}

Bytes CompressAll(const Bytes& raw) {
  Bytes out;
  EXPECT_TRUE(Compress(raw, static_cast<int>(raw.size() * 3 / 2 + 2), &out));
  return out;
}

int Decompress(const Bytes& stream, int capacity, Bytes* out) {
  Bytes src = stream;  // exactly the stream's size: a read past it is caught
  Bytes dst(static_cast<std::size_t>(capacity));
  const int n = Lzw_Decompress(dst.data(), capacity, src.data(), static_cast<int>(src.size()));
  if (n >= 0) {
    dst.resize(static_cast<std::size_t>(n));
    *out = dst;
  }
  return n;
}

// Packs 12-bit codes the way the coder writes them.
Bytes PackCodes(const std::vector<unsigned>& codes) {
  Bytes out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned c : codes) {
    acc = (acc << 12) | c;
    bits += 12;
    while (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  if (bits > 0) out.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
  return out;
}

std::vector<unsigned> UnpackCodes(const Bytes& stream) {
  std::vector<unsigned> codes;
  for (std::size_t bit = 0; (bit >> 3) + 1 < stream.size(); bit += 12) {
    const std::size_t at = bit >> 3;
    codes.push_back((bit & 7) == 0 ? (stream[at] << 4) | (stream[at + 1] >> 4)
                                   : ((stream[at] & 0x0Fu) << 8) | stream[at + 1]);
    if (codes.back() == 256) break;
  }
  return codes;
}

// Deterministic test data: runs, words from a small alphabet and noise.
Bytes TestData(std::size_t n, std::uint32_t seed, int alphabet) {
  Bytes out(n);
  std::uint32_t s = seed;
  for (auto& b : out) {
    s = s * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>('a' + (s >> 16) % static_cast<std::uint32_t>(alphabet));
  }
  return out;
}

// The coder as first written, kept as the reference for the one in use: a
// trie of child lists for the coder and a walk down the prefix chain for
// the decoder. Both must give the same bytes and the same results.
namespace reference {

int Compress(std::uint8_t* dst, int capacity, const std::uint8_t* src, int src_len) {
  if (src_len <= 0) return -1;
  std::uint8_t byte[4096];
  std::int16_t first_child[4096];
  std::int16_t sibling[4096];
  for (int c = 0; c < 257; ++c) {
    byte[c] = static_cast<std::uint8_t>(c);
    first_child[c] = 0;
    sibling[c] = 0;
  }
  int next = 257;
  int count = 0;
  std::uint32_t acc = 0;
  int bits = 0;
  auto put = [&](unsigned code) {
    acc = (acc << 12) | code;
    bits += 12;
    while (bits >= 8) {
      bits -= 8;
      if (count >= capacity) return false;
      dst[count++] = static_cast<std::uint8_t>(acc >> bits);
    }
    acc &= (1u << bits) - 1u;
    return true;
  };
  int current = src[0];
  for (int pos = 1; pos <= src_len + 1; ++pos) {
    const int symbol = pos < src_len ? src[pos] : 256;
    int child = 0;
    if (symbol != 256) {
      for (child = first_child[current]; child != 0; child = sibling[child]) {
        if (byte[child] == symbol) break;
      }
    }
    if (child != 0) {
      current = child;
      continue;
    }
    if (!put(static_cast<unsigned>(current))) return -1;
    if (next < 4096) {
      byte[next] = static_cast<std::uint8_t>(symbol);
      first_child[next] = 0;
      sibling[next] = first_child[current];
      first_child[current] = static_cast<std::int16_t>(next);
      ++next;
    }
    current = symbol;
  }
  if (bits > 0) {
    if (count >= capacity) return -1;
    dst[count++] = static_cast<std::uint8_t>(acc << (8 - bits));
  }
  return count;
}

int Decompress(std::uint8_t* dst, int capacity, const std::uint8_t* src, int src_len) {
  if (src_len <= 0) return -1;
  std::uint16_t prefix[4096];
  std::uint8_t byte[4096];
  for (int c = 0; c < 257; ++c) {
    prefix[c] = 0;
    byte[c] = static_cast<std::uint8_t>(c);
  }
  int next = 257;
  int previous = 0;
  std::uint8_t previous_first = 0;
  int count = 0;
  std::uint8_t stack[4096];
  const std::size_t length = static_cast<std::size_t>(src_len);
  for (std::size_t bit = 0;; bit += 12) {
    const std::size_t at = bit >> 3;
    if (at + 1 >= length) return -1;
    const unsigned code = (bit & 7) == 0 ? (static_cast<unsigned>(src[at]) << 4) | (src[at + 1] >> 4)
                                         : (static_cast<unsigned>(src[at] & 0x0F) << 8) | src[at + 1];
    if (code == 256) return count;
    int depth = 0;
    if (static_cast<int>(code) < next) {
      unsigned c = code;
      while (c > 256) {
        stack[depth++] = byte[c];
        c = prefix[c];
      }
      stack[depth++] = byte[c];
    } else if (static_cast<int>(code) == next) {
      stack[depth++] = previous_first;
      unsigned c = static_cast<unsigned>(previous);
      while (c > 256) {
        stack[depth++] = byte[c];
        c = prefix[c];
      }
      stack[depth++] = byte[c];
    } else {
      return -1;
    }
    if (depth > capacity - count) return -1;
    const std::uint8_t first = stack[depth - 1];
    while (depth > 0) dst[count++] = stack[--depth];
    if (count > 1 && next < 4096) {
      prefix[next] = static_cast<std::uint16_t>(previous);
      byte[next] = first;
      ++next;
    }
    previous = static_cast<int>(code);
    previous_first = first;
  }
}

}  // namespace reference

TEST(Lzw, KnownStreams) {
  struct Case {
    const char* name;
    Bytes raw;
    Bytes stream;
  };
  const Case cases[] = {
      {"one byte", FromText("A"), {0x04, 0x11, 0x00}},
      {"two bytes", FromText("AB"), {0x04, 0x10, 0x42, 0x10, 0x00}},
      {"repeated pair", FromText("ABABABA"), {0x04, 0x10, 0x42, 0x10, 0x11, 0x03, 0x10, 0x00}},
      {"ten zero bytes", Bytes(10, 0), {0x00, 0x01, 0x01, 0x10, 0x21, 0x03, 0x10, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The destination is not cleared first: every bit is written.
    Bytes dst(c.stream.size() + 4, 0xFF);
    const int n = Lzw_Compress(dst.data(), static_cast<int>(dst.size()), c.raw.data(), static_cast<int>(c.raw.size()));
    ASSERT_EQ(n, static_cast<int>(c.stream.size()));
    EXPECT_EQ(Bytes(dst.begin(), dst.begin() + n), c.stream);
    EXPECT_EQ(Bytes(dst.begin() + n, dst.end()), Bytes(4, 0xFF));  // nothing past the stream

    Bytes back;
    ASSERT_EQ(Decompress(c.stream, static_cast<int>(c.raw.size()), &back), static_cast<int>(c.raw.size()));
    EXPECT_EQ(back, c.raw);
  }
}

TEST(Lzw, ThousandZeroBytesUseCodesBeforeTheDecoderHasThem) {
  const Bytes raw(1000, 0);
  const Bytes stream = CompressAll(raw);
  EXPECT_EQ(stream.size(), 69u);
  Bytes back;
  ASSERT_EQ(Decompress(stream, 1000, &back), 1000);
  EXPECT_EQ(back, raw);
}

TEST(Lzw, EmptyOrNegativeSourceFails) {
  std::uint8_t dst[16] = {};
  const std::uint8_t src[4] = {0x04, 0x11, 0x00, 0x00};
  for (int len : {0, -1, -4096}) {
    EXPECT_EQ(Lzw_Compress(dst, 16, src, len), -1) << len;
    EXPECT_EQ(Lzw_Decompress(dst, 16, src, len), -1) << len;
  }
}

TEST(Lzw, ExactCapacitySucceedsAndOneByteShortFails) {
  struct Case {
    const char* name;
    Bytes raw;
  };
  const Case cases[] = {
      {"one byte", FromText("A")},
      {"odd code count", FromText("ABABABA")},
      {"zero run", Bytes(1000, 0)},
      {"text", TestData(5000, 7, 6)},
      {"noise", TestData(5000, 11, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = CompressAll(c.raw);
    const int n = static_cast<int>(stream.size());
    const int raw_n = static_cast<int>(c.raw.size());
    EXPECT_LE(n, raw_n * 3 / 2 + 2);  // the largest output 12-bit codes can give

    Bytes exact;
    ASSERT_TRUE(Compress(c.raw, n, &exact));
    EXPECT_EQ(exact, stream);
    Bytes ignored;
    EXPECT_FALSE(Compress(c.raw, n - 1, &ignored));

    Bytes back;
    EXPECT_EQ(Decompress(stream, raw_n, &back), raw_n);
    EXPECT_EQ(back, c.raw);
    EXPECT_EQ(Decompress(stream, raw_n - 1, &back), -1);
  }
}

TEST(Lzw, EveryCapacityBelowTheStreamFailsAndEveryOtherGivesTheSameStream) {
  // The coder stores bytes ahead of the count while it has room and one
  // by one near the end of the destination: each capacity around the
  // stream's length, in a buffer of exactly that size.
  const Bytes sources[] = {FromText("A"), FromText("AB"), FromText("ABABABA"), Bytes(1000, 0),
                           TestData(5000, 7, 6), TestData(777, 11, 200)};
  for (const Bytes& raw : sources) {
    const Bytes stream = CompressAll(raw);
    const int n = static_cast<int>(stream.size());
    for (int capacity = 1; capacity <= n + 3; ++capacity) {
      SCOPED_TRACE(testing::Message() << raw.size() << " bytes, capacity " << capacity << " of " << n);
      Bytes got;
      if (capacity < n) {
        EXPECT_FALSE(Compress(raw, capacity, &got));
      } else {
        ASSERT_TRUE(Compress(raw, capacity, &got));
        EXPECT_EQ(got, stream);
      }
    }
  }
}

TEST(Lzw, StreamWithoutItsEndCodeFails) {
  const Bytes full = {0x04, 0x10, 0x42, 0x10, 0x11, 0x03, 0x10, 0x00};  // "ABABABA"
  struct Case {
    const char* name;
    std::size_t keep;
  };
  // Cut after the fourth code (no end code at all) and inside the end code.
  for (const Case c : {Case{"end code missing", 6}, Case{"end code cut", 7}, Case{"one byte", 1}}) {
    SCOPED_TRACE(c.name);
    Bytes out;
    EXPECT_EQ(Decompress(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.keep)), 100, &out), -1);
  }
  // Bytes after the end code are ignored.
  Bytes padded = full;
  padded.insert(padded.end(), {0xAB, 0xCD, 0xEF});
  Bytes out;
  EXPECT_EQ(Decompress(padded, 100, &out), 7);
}

TEST(Lzw, CodesTheCoderCannotHaveMadeAreRejected) {
  struct Case {
    const char* name;
    std::vector<unsigned> codes;
    int result;
    Bytes expect;
  };
  const Case cases[] = {
      {"first code far ahead", {0x300, 256}, -1, {}},
      {"highest code first", {4095, 256}, -1, {}},
      {"one ahead of the next free code", {'A', 258, 256}, -1, {}},
      {"next free code after a byte", {'A', 257, 256}, 3, FromText("AAA")},
      {"next free code first", {257, 256}, 2, Bytes(2, 0)},
      {"defined code", {'A', 'B', 257, 256}, 4, FromText("ABAB")},
      {"just past the defined codes", {'A', 'B', 258, 256}, 4, FromText("ABBB")},
      {"two past the defined codes", {'A', 'B', 259, 256}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out;
    EXPECT_EQ(Decompress(PackCodes(c.codes), 64, &out), c.result);
    if (c.result >= 0) {
      EXPECT_EQ(out, c.expect);
    }
  }
}

TEST(Lzw, FullDictionaryKeepsCodingWithoutReset) {
  // 300 KB of text-like bytes: the dictionary fills within the first few
  // kilobytes and the rest is coded with it unchanged.
  Bytes raw = TestData(300 * 1024, 1234, 4);
  const Bytes noise = TestData(20 * 1024, 99, 250);
  raw.insert(raw.begin() + 150 * 1024, noise.begin(), noise.end());

  const Bytes stream = CompressAll(raw);
  const std::vector<unsigned> codes = UnpackCodes(stream);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), 256u);
  // Dictionary entries are made one per code from 257 on; once more than
  // 3,839 codes have gone out it is full, and the last entry, 4095, is used.
  EXPECT_GT(codes.size(), 3839u + 1000u);
  std::size_t first_4095 = 0;
  for (std::size_t i = 0; i < codes.size() && first_4095 == 0; ++i) {
    if (codes[i] == 4095) first_4095 = i;
  }
  EXPECT_GE(first_4095, 3839u);

  Bytes back;
  ASSERT_EQ(Decompress(stream, static_cast<int>(raw.size()), &back), static_cast<int>(raw.size()));
  EXPECT_TRUE(back == raw);
}

}  // namespace

namespace {

// Sources of every shape the game writes: zero runs with sparse values (the
// records), a small alphabet, noise, long runs of zeros, and long inputs
// that fill the dictionary; each at many lengths.
Bytes ShapedData(std::size_t n, std::uint32_t seed) {
  Bytes out(n);
  std::uint32_t s = seed;
  auto draw = [&s] {
    s = s * 1103515245u + 12345u;
    return s >> 16;
  };
  const unsigned shape = seed % 5;
  std::size_t zeros_left = 0;  // shape 4: runs of up to 3,000 zeros between a few values
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned r = draw();
    switch (shape) {
      case 4:
        if (zeros_left > 0) {
          --zeros_left;
          out[i] = 0;
        } else {
          out[i] = static_cast<std::uint8_t>(r);
          if (r % 4 == 0) zeros_left = draw() % 3000;
        }
        break;
      case 0: out[i] = r % 9 == 0 ? static_cast<std::uint8_t>(r >> 4) : 0; break;
      case 1: out[i] = static_cast<std::uint8_t>(r % 3); break;
      case 2: out[i] = static_cast<std::uint8_t>(r); break;
      default: out[i] = static_cast<std::uint8_t>((i / (1 + r % 40)) % 5 == 0 ? r : 0); break;
    }
  }
  return out;
}

TEST(Lzw, CoderGivesTheReferenceStreamsAndDecoderTheReferenceBytes) {
  std::uint32_t seed = 1;
  for (std::size_t n : {1u, 2u, 3u, 31u, 32u, 33u, 64u, 85u, 348u, 1198u, 4095u, 4096u, 9000u, 57350u, 200000u}) {
    for (int k = 0; k < 10; ++k, ++seed) {
      SCOPED_TRACE(testing::Message() << n << " bytes, seed " << seed);
      const Bytes raw = ShapedData(n, seed);
      const int raw_n = static_cast<int>(n);
      // Room for the largest stream, then one byte short of the stream.
      Bytes want(n * 3 / 2 + 2), got(n * 3 / 2 + 2);
      const int m = reference::Compress(want.data(), static_cast<int>(want.size()), raw.data(), raw_n);
      ASSERT_GT(m, 0);
      ASSERT_EQ(Lzw_Compress(got.data(), static_cast<int>(got.size()), raw.data(), raw_n), m);
      ASSERT_TRUE(std::equal(want.begin(), want.begin() + m, got.begin()));
      EXPECT_EQ(Lzw_Compress(got.data(), m - 1, raw.data(), raw_n), -1);

      Bytes back(n);
      ASSERT_EQ(Lzw_Decompress(back.data(), raw_n, got.data(), m), raw_n);
      ASSERT_TRUE(back == raw);
      EXPECT_EQ(Lzw_Decompress(back.data(), raw_n - 1, got.data(), m), -1);
    }
  }
}

TEST(Lzw, DecoderAgreesWithTheReferenceOnDamagedStreams) {
  // Real streams with bytes changed, cut short or codes pushed ahead, and
  // plain noise: the same result, and the same bytes when it succeeds.
  std::uint32_t s = 77;
  auto draw = [&s] {
    s = s * 1103515245u + 12345u;
    return s >> 16;
  };
  int successes = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes stream;
    if (round % 5 == 4) {
      stream.resize(1 + draw() % 300);
      for (auto& b : stream) b = static_cast<std::uint8_t>(draw());
    } else {
      const Bytes raw = ShapedData(1 + draw() % 6000, static_cast<std::uint32_t>(round));
      stream.resize(raw.size() * 3 / 2 + 2);
      stream.resize(static_cast<std::size_t>(Lzw_Compress(stream.data(), static_cast<int>(stream.size()), raw.data(),
                                                          static_cast<int>(raw.size()))));
      for (unsigned k = draw() % 4; k > 0; --k) stream[draw() % stream.size()] ^= static_cast<std::uint8_t>(1 + draw() % 255);
      if (draw() % 3 == 0) stream.resize(1 + draw() % stream.size());
    }
    const int capacity = static_cast<int>(draw() % 9000);
    Bytes want(static_cast<std::size_t>(capacity) + 1), got(static_cast<std::size_t>(capacity) + 1);
    const int a = reference::Decompress(want.data(), capacity, stream.data(), static_cast<int>(stream.size()));
    const int b = Lzw_Decompress(got.data(), capacity, stream.data(), static_cast<int>(stream.size()));
    ASSERT_EQ(b, a) << "round " << round;
    if (a > 0) {
      ++successes;
      ASSERT_TRUE(std::equal(want.begin(), want.begin() + a, got.begin())) << "round " << round;
    }
  }
  EXPECT_GT(successes, 100);
}

}  // namespace
