#include "data/lzw.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace {

// Packs 12-bit codes into bytes, most significant bit first. A code
// completes one or two bytes; while the destination has room for two,
// both are stored at once (the second, when not yet complete, holds the
// bits so far and is stored again with the next code), so the writer takes
// no branch on the count. Near the end of the destination each byte is
// stored only once complete and only inside the capacity, so that a coder
// that runs out of room leaves the same bytes as one that stores them one
// by one.
class CodeWriter {
 public:
  CodeWriter(std::uint8_t* dst, int capacity) : dst_(dst), capacity_(capacity) {}

  bool Put(std::uint32_t code) {
    acc_ = (acc_ << LZW_CODE_BITS) | code;
    bits_ += LZW_CODE_BITS;  // 12 to 19 bits pending
    if (count_ <= capacity_ - 2) {
      const std::uint32_t top = acc_ << (32 - bits_);  // the pending bits from bit 31 down
      dst_[count_] = static_cast<std::uint8_t>(top >> 24);
      dst_[count_ + 1] = static_cast<std::uint8_t>(top >> 16);
      count_ += static_cast<int>(bits_ >> 3);
      bits_ &= 7u;
    } else {
      // Each complete byte that fits, as far as the destination goes.
      while (bits_ >= 8) {
        bits_ -= 8;
        if (count_ >= capacity_) return false;
        dst_[count_++] = static_cast<std::uint8_t>(acc_ >> bits_);
      }
    }
    acc_ &= (1u << bits_) - 1u;
    return true;
  }

  // Flushes a partly filled last byte (its unused low bits are zero) and
  // returns the byte count, or -1 when it does not fit.
  int Finish() {
    if (bits_ > 0) {
      if (count_ >= capacity_) return -1;
      dst_[count_++] = static_cast<std::uint8_t>(acc_ << (8 - bits_));
      bits_ = 0;
    }
    return count_;
  }

 private:
  std::uint8_t* dst_;
  int capacity_;
  int count_ = 0;
  std::uint32_t acc_ = 0;
  std::uint32_t bits_ = 0;
};

// The number of zero bytes from src[pos] on, up to src[end].
int ZeroRun(const std::uint8_t* src, int pos, int end) {
  int at = pos;
  while (end - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, src + at, sizeof word);
    if (word != 0) {  // the first nonzero byte in memory order
      const int zero_bits = std::endian::native == std::endian::little ? std::countr_zero(word) : std::countl_zero(word);
      return at - pos + zero_bits / 8;
    }
    at += 8;
  }
  while (at < end && src[at] == 0) ++at;
  return at - pos;
}

// Copies n bytes that lie wholly before `to` (the strings the decoder has
// already written). Most strings are a few bytes long: those are copied
// in two overlapping fixed-size moves instead of a call to memcpy.
inline void CopyEarlierBytes(std::uint8_t* to, const std::uint8_t* from, int n) {
  if (n >= 8 && n <= 16) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n < 4) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, static_cast<std::size_t>(n));
  }
}

}  // namespace

int Lzw_Compress(std::uint8_t* dst, int dst_capacity, const std::uint8_t* src, int src_len) {
  if (src_len <= 0) return -1;

  // The dictionary as a hash table from (string code, next byte) to the
  // code of the longer string: each slot holds the pair's 20-bit key above
  // the 12-bit code, 0 when empty (no code below 257 is ever stored). At
  // most one entry is made per source byte, so the table is sized to the
  // source, at least twice the entries it can get, and stays in the cache.
  constexpr int kMostEntries = LZW_DICTIONARY_SIZE - LZW_FIRST_FREE_CODE;
  constexpr int kMaxSlotBits = 13;
  std::uint32_t slots[1 << kMaxSlotBits];
  const int entries = src_len < kMostEntries ? src_len : kMostEntries;
  int slot_bits = 6;
  while ((1 << slot_bits) < 2 * entries) ++slot_bits;
  const std::uint32_t mask = (1u << slot_bits) - 1u;
  std::memset(slots, 0, sizeof(std::uint32_t) << slot_bits);
  const int shift = 32 - slot_bits;
  int next = LZW_FIRST_FREE_CODE;

  // The records are mostly runs of zero bytes. The strings of zeros in the
  // dictionary form one chain, made in order of length: zeros[k] is the
  // code of k zeros, for k up to longest_zeros. While the string in hand is
  // all zeros and zeros follow, the walk down that chain is taken in one
  // step per emitted code rather than per byte; those entries are never
  // looked up in the table, so they are not put in it.
  std::int16_t zeros[LZW_DICTIONARY_SIZE];
  zeros[1] = 0;
  int longest_zeros = 1;

  CodeWriter out(dst, dst_capacity);
  std::uint32_t current = src[0];
  int current_zeros = current == 0 ? 1 : 0;  // the length of `current` when it is all zeros
  int pos = 1;
  while (pos < src_len) {
    const std::uint32_t symbol = src[pos];
    if (symbol == 0 && current_zeros > 0) {
      int run = ZeroRun(src, pos, src_len);
      for (;;) {
        const int room = longest_zeros - current_zeros;
        if (run <= room) {
          current_zeros += run;
          pos += run;
          break;
        }
        // The longest string of zeros, then one zero more than it.
        pos += room;
        run -= room;
        if (!out.Put(static_cast<unsigned>(zeros[longest_zeros]))) return -1;
        if (next < LZW_DICTIONARY_SIZE) {
          zeros[++longest_zeros] = static_cast<std::int16_t>(next);
          ++next;
        }
        current_zeros = 1;
        ++pos;
        --run;
      }
      current = static_cast<std::uint32_t>(zeros[current_zeros]);
      continue;
    }
    const std::uint32_t key = (current << 8) | symbol;
    std::uint32_t at = (key * 0x9E3779B1u) >> shift;
    std::uint32_t slot;
    while ((slot = slots[at]) != 0 && (slot >> LZW_CODE_BITS) != key) at = (at + 1) & mask;
    ++pos;
    if (slot != 0) {
      current = slot & (LZW_DICTIONARY_SIZE - 1);
      current_zeros = 0;
      continue;
    }
    if (!out.Put(current)) return -1;
    if (next < LZW_DICTIONARY_SIZE) {
      slots[at] = (key << LZW_CODE_BITS) | static_cast<std::uint32_t>(next);
      ++next;
    }
    current = symbol;
    current_zeros = symbol == 0 ? 1 : 0;
  }
  // The last pending string, then the end code.
  if (!out.Put(current) || !out.Put(LZW_END_CODE)) return -1;
  return out.Finish();
}

int Lzw_Decompress(std::uint8_t* dst, int dst_capacity, const std::uint8_t* src, int src_len) {
  if (src_len <= 0) return -1;

  // Every string the dictionary gets is the previous code's string and the
  // first byte of the next, which the destination already holds side by
  // side: an entry is where its string starts in the destination and its
  // length, and expanding a code copies the bytes from there.
  std::int32_t start[LZW_DICTIONARY_SIZE];
  std::int32_t length[LZW_DICTIONARY_SIZE];
  int next = LZW_FIRST_FREE_CODE;
  int count = 0;
  int previous_start = 0;  // where the previous code's string starts, and its length
  int previous_length = 0;

  const std::size_t src_length = static_cast<std::size_t>(src_len);
  for (std::size_t bit = 0;; bit += LZW_CODE_BITS) {
    // A code lies in bytes bit/8 and bit/8 + 1, starting at bit 7 or bit 3.
    const std::size_t at = bit >> 3;
    if (at + 1 >= src_length) return -1;  // the stream ends before its end code
    const unsigned pair = (static_cast<unsigned>(src[at]) << 8) | src[at + 1];
    const unsigned code = (pair >> (4 - (bit & 7))) & (LZW_DICTIONARY_SIZE - 1);
    if (code == LZW_END_CODE) return count;

    const int here = count;
    if (code < LZW_END_CODE) {
      if (count >= dst_capacity) return -1;
      dst[count++] = static_cast<std::uint8_t>(code);
    } else if (static_cast<int>(code) < next) {
      const int n = length[code];
      if (n > dst_capacity - count) return -1;
      CopyEarlierBytes(dst + count, dst + start[code], n);
      count += n;
    } else if (static_cast<int>(code) == next) {
      // The one code that is used before the decoder has made it: the
      // previous string followed by that string's first byte. Copied byte
      // by byte, as the copy runs into its own start. Before any string the
      // previous one counts as the single byte 0.
      const int n = count == 0 ? 2 : previous_length + 1;
      if (n > dst_capacity - count) return -1;
      if (count == 0) {
        dst[0] = 0;
        dst[1] = 0;
        count = 2;
        previous_start = 0;
        previous_length = 1;
      } else {
        // The previous string ends where this one starts: it is copied
        // whole, then its first byte once more.
        CopyEarlierBytes(dst + count, dst + previous_start, previous_length);
        dst[count + previous_length] = dst[count];
        count += n;
      }
    } else {
      return -1;  // a code the coder cannot have made yet: corrupt data
    }

    if (count > 1 && next < LZW_DICTIONARY_SIZE) {
      start[next] = previous_start;
      length[next] = previous_length + 1;
      ++next;
    }
    previous_start = here;
    previous_length = count - here;
  }
}
