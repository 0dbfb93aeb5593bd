#include "media/lzss.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t N = LZSS_RING_SIZE;
constexpr std::uint32_t F = LZSS_MAX_MATCH;
constexpr std::uint32_t THRESHOLD = LZSS_MIN_MATCH - 1;  // matches this short go out as literals
constexpr std::uint32_t NIL = N;                          // "no node" in the tree links

}  // namespace

std::int32_t Lzss_Decode(std::uint32_t packed_len, const std::uint8_t* packed, std::uint8_t* dest,
                         std::uint32_t dest_size) {
  if (dest_size > 0x7FFFFFFFu) dest_size = 0x7FFFFFFFu;
  const std::uint8_t* in = packed;
  const std::uint8_t* const end = packed + packed_len;
  std::uint32_t o = 0;  // bytes written; the ring write position is (4078 + o) mod 4096

  // Whole groups while the input holds a complete group and the output has
  // room for eight longest matches plus the slack of the 8-byte copies:
  // no bounds test per item.
  constexpr std::uint32_t kGroupRoom = 8 * LZSS_MAX_MATCH + 8;
  while (end - in >= 17 && dest_size - o >= kGroupRoom) {
    std::uint32_t flags = *in++;
    if (flags == 0xFF) {
      // Eight literals in a row: the common case of data that does not pack.
      std::memcpy(dest + o, in, 8);
      in += 8;
      o += 8;
      continue;
    }
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (flags & 1) {
        dest[o++] = *in++;
        continue;
      }
      const std::uint32_t b0 = in[0];
      const std::uint32_t b1 = in[1];
      in += 2;
      const std::uint32_t len = (b1 & 0x0F) + LZSS_MIN_MATCH;
      // The ring position last written with output byte j is (4078 + j)
      // mod 4096, so a match reads the output d bytes back, or the
      // zero-filled ring when that lies before the first output byte.
      std::uint32_t d = ((LZSS_START + o) - (b0 | ((b1 & 0xF0) << 4))) & (N - 1);
      if (d == 0) d = N;
      std::uint8_t* out = dest + o;
      if (d > o) {
        for (std::uint32_t k = 0; k < len; ++k) out[k] = o + k >= d ? dest[o + k - d] : 0;
      } else if (d >= 8) {
        // Chunks of eight never read a byte of their own chunk when d >= 8.
        const std::uint8_t* src = out - d;
        std::memcpy(out, src, 8);
        std::memcpy(out + 8, src + 8, 8);
        if (len > 16) std::memcpy(out + 16, src + 16, 8);
      } else if (d == 1) {
        std::memset(out, out[-1], len);
      } else {
        const std::uint8_t* src = out - d;
        for (std::uint32_t k = 0; k < len; ++k) out[k] = src[k];
      }
      o += len;
    }
  }

  // The tail, item by item with every bound checked.
  std::uint32_t flags = 0;  // pending flag bits, with a marker bit above them
  for (;;) {
    flags >>= 1;
    if (!(flags & 0x100)) {
      if (in >= end) break;
      flags = *in++ | 0xFF00u;
    }
    if (flags & 1) {
      if (in >= end) break;
      if (o >= dest_size) return -1;
      dest[o++] = *in++;
      continue;
    }
    if (end - in < 2) break;  // a match whose second byte is missing is dropped
    const std::uint32_t b0 = in[0];
    const std::uint32_t b1 = in[1];
    in += 2;
    std::uint32_t len = (b1 & 0x0F) + LZSS_MIN_MATCH;
    std::uint32_t d = ((LZSS_START + o) - (b0 | ((b1 & 0xF0) << 4))) & (N - 1);
    if (d == 0) d = N;
    const bool overflow = len > dest_size - o;
    if (overflow) len = dest_size - o;
    for (std::uint32_t k = 0; k < len; ++k) {
      const std::uint32_t at = o + k;
      dest[at] = at >= d ? dest[at - d] : 0;
    }
    o += len;
    if (overflow) return -1;
  }
  return static_cast<std::int32_t>(o);
}

std::uint32_t Lzss_DecodeWindow(std::uint32_t packed_len, const std::uint8_t* packed, std::uint32_t from,
                                std::uint8_t* dest, std::uint32_t count) {
  if (count == 0) return 0;
  const std::uint64_t last = std::uint64_t{from} + count;  // one past the last byte wanted
  // The output goes into a buffer of eight rings' length that slides: when
  // it fills, its last ring's worth moves to the front. A match reads the
  // output d bytes back as in Lzss_Decode, zeros before the first byte.
  constexpr std::uint32_t kBuffer = 8 * N;
  std::uint8_t buffer[kBuffer];
  std::uint32_t p = 0;  // where output byte o goes in the buffer
  std::uint64_t o = 0;  // output bytes so far
  const std::uint8_t* in = packed;
  const std::uint8_t* const end = packed + packed_len;
  // Output bytes o0 .. o that lie inside the window go to dest.
  const auto emit = [&](std::uint64_t o0) {
    if (o <= from || o0 >= last) return;
    const std::uint64_t lo = std::max<std::uint64_t>(o0, from);
    const std::uint64_t hi = std::min<std::uint64_t>(o, last);
    std::memcpy(dest + (lo - from), buffer + (p - (o - lo)), static_cast<std::size_t>(hi - lo));
  };
  const auto written = [&] { return static_cast<std::uint32_t>(o > from ? std::min<std::uint64_t>(o, last) - from : 0); };
  while (in < end) {
    std::uint32_t flags = *in++;
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (p > kBuffer - LZSS_MAX_MATCH) {
        std::memmove(buffer, buffer + p - N, N);
        p = N;
      }
      const std::uint64_t o0 = o;
      if (flags & 1) {
        if (in >= end) return written();
        buffer[p++] = *in++;
        ++o;
      } else {
        if (end - in < 2) return written();
        const std::uint32_t b0 = in[0];
        const std::uint32_t b1 = in[1];
        in += 2;
        const std::uint32_t len = (b1 & 0x0Fu) + LZSS_MIN_MATCH;
        std::uint32_t d = static_cast<std::uint32_t>((LZSS_START + o) - (b0 | ((b1 & 0xF0u) << 4))) & (N - 1);
        if (d == 0) d = N;
        for (std::uint32_t k = 0; k < len; ++k) {
          buffer[p + k] = o + k >= d ? buffer[p + k - d] : 0;
        }
        p += len;
        o += len;
      }
      emit(o0);
      if (o >= last) return count;
    }
  }
  return written();
}

namespace {

// The binary-search-tree match finder: one tree per first byte value over
// the ring positions, each holding the 18-byte strings that start there.
struct Encoder {
  std::uint8_t ring[N + F - 1];    // positions 0..16 are mirrored behind the end
  std::uint32_t lson[N + 1];
  std::uint32_t rson[N + 257];     // rson[N + 1 + c] is the root of the tree for byte c
  std::uint32_t dad[N + 1];
  std::uint32_t match_position = 0;
  std::uint32_t match_length = 0;

  void InitTree() {
    for (std::uint32_t i = N + 1; i <= N + 256; ++i) rson[i] = NIL;
    for (std::uint32_t i = 0; i < N; ++i) dad[i] = NIL;
  }

  // Inserts the string at r and leaves the longest earlier match for it in
  // match_position / match_length. A full-length match replaces the older
  // node, so among equal strings the newest one is kept.
  void InsertNode(std::uint32_t r) {
    int cmp = 1;
    const std::uint8_t* key = &ring[r];
    std::uint32_t p = N + 1 + key[0];
    rson[r] = lson[r] = NIL;
    match_length = 0;
    for (;;) {
      if (cmp >= 0) {
        if (rson[p] != NIL) {
          p = rson[p];
        } else {
          rson[p] = r;
          dad[r] = p;
          return;
        }
      } else {
        if (lson[p] != NIL) {
          p = lson[p];
        } else {
          lson[p] = r;
          dad[r] = p;
          return;
        }
      }
      std::uint32_t i = 1;
      for (; i < F; ++i) {
        cmp = static_cast<int>(key[i]) - static_cast<int>(ring[p + i]);
        if (cmp != 0) break;
      }
      if (i > match_length) {
        match_position = p;
        match_length = i;
        if (i >= F) break;
      }
    }
    dad[r] = dad[p];
    lson[r] = lson[p];
    rson[r] = rson[p];
    dad[lson[p]] = r;
    dad[rson[p]] = r;
    if (rson[dad[p]] == p) {
      rson[dad[p]] = r;
    } else {
      lson[dad[p]] = r;
    }
    dad[p] = NIL;
  }

  void DeleteNode(std::uint32_t p) {
    if (dad[p] == NIL) return;
    std::uint32_t q;
    if (rson[p] == NIL) {
      q = lson[p];
    } else if (lson[p] == NIL) {
      q = rson[p];
    } else {
      q = lson[p];
      if (rson[q] != NIL) {
        do {
          q = rson[q];
        } while (rson[q] != NIL);
        rson[dad[q]] = lson[q];
        dad[lson[q]] = dad[q];
        lson[q] = lson[p];
        dad[lson[p]] = q;
      }
      rson[q] = rson[p];
      dad[rson[p]] = q;
    }
    dad[q] = dad[p];
    if (rson[dad[p]] == p) {
      rson[dad[p]] = q;
    } else {
      lson[dad[p]] = q;
    }
    dad[p] = NIL;
  }
};

}  // namespace

std::uint32_t Lzss_Encode(std::uint32_t in_len, const std::uint8_t* in, std::uint8_t* dest) {
  if (in_len == 0) return 0;
  Encoder e;  // about 54 KB of work state on the stack, fresh for every call
  e.InitTree();
  std::memset(e.ring, 0, sizeof e.ring);

  std::uint8_t group[1 + 8 * 2];
  std::uint32_t group_len = 1;
  std::uint32_t mask = 1;
  group[0] = 0;
  std::uint32_t out = 0;
  std::uint32_t next_in = 0;

  std::uint32_t s = 0;
  std::uint32_t r = N - F;
  std::uint32_t len = 0;
  while (len < F && next_in < in_len) e.ring[r + len++] = in[next_in++];
  for (std::uint32_t i = 1; i <= F; ++i) e.InsertNode(r - i);
  e.InsertNode(r);

  do {
    if (e.match_length > len) e.match_length = len;
    if (e.match_length <= THRESHOLD) {
      e.match_length = 1;
      group[0] |= static_cast<std::uint8_t>(mask);
      group[group_len++] = e.ring[r];
    } else {
      group[group_len++] = static_cast<std::uint8_t>(e.match_position);
      group[group_len++] = static_cast<std::uint8_t>(((e.match_position >> 4) & 0xF0) |
                                                     (e.match_length - (THRESHOLD + 1)));
    }
    mask <<= 1;
    if (mask == 0x100) {
      std::memcpy(dest + out, group, group_len);
      out += group_len;
      group[0] = 0;
      group_len = 1;
      mask = 1;
    }
    const std::uint32_t last_match_length = e.match_length;
    std::uint32_t i = 0;
    for (; i < last_match_length && next_in < in_len; ++i) {
      const std::uint8_t c = in[next_in++];
      e.DeleteNode(s);
      e.ring[s] = c;
      if (s < F - 1) e.ring[s + N] = c;
      s = (s + 1) & (N - 1);
      r = (r + 1) & (N - 1);
      e.InsertNode(r);
    }
    for (; i < last_match_length; ++i) {
      e.DeleteNode(s);
      s = (s + 1) & (N - 1);
      r = (r + 1) & (N - 1);
      if (--len) e.InsertNode(r);
    }
  } while (len > 0);

  if (group_len > 1) {
    std::memcpy(dest + out, group, group_len);
    out += group_len;
  }
  return out;
}
