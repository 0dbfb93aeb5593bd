#include "data/lzw.h"

#include <cstddef>

namespace {

// Packs 12-bit codes into bytes, most significant bit first. A byte is
// stored only once it is complete (or at the end), and only inside the
// destination's capacity.
class CodeWriter {
 public:
  CodeWriter(std::uint8_t* dst, int capacity) : dst_(dst), capacity_(capacity) {}

  bool Put(unsigned code) {
    acc_ = (acc_ << LZW_CODE_BITS) | code;
    bits_ += LZW_CODE_BITS;
    while (bits_ >= 8) {
      bits_ -= 8;
      if (count_ >= capacity_) return false;
      dst_[count_++] = static_cast<std::uint8_t>(acc_ >> bits_);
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
  int bits_ = 0;
};

}  // namespace

int Lzw_Compress(std::uint8_t* dst, int dst_capacity, const std::uint8_t* src, int src_len) {
  if (src_len <= 0) return -1;

  // Each entry is the last byte of its string; the children of an entry are
  // a list through `sibling`, newest first; 0 = no child (code 0 is never a
  // child). Entries above 256 are set when they are made.
  std::uint8_t byte[LZW_DICTIONARY_SIZE];
  std::int16_t first_child[LZW_DICTIONARY_SIZE];
  std::int16_t sibling[LZW_DICTIONARY_SIZE];
  for (int c = 0; c < LZW_FIRST_FREE_CODE; ++c) {
    byte[c] = static_cast<std::uint8_t>(c);
    first_child[c] = 0;
    sibling[c] = 0;
  }
  int next = LZW_FIRST_FREE_CODE;

  CodeWriter out(dst, dst_capacity);
  int current = src[0];
  // The two steps past the last byte emit the last pending string and then
  // the end code; the entries they make are never used.
  for (int pos = 1; pos <= src_len + 1; ++pos) {
    const int symbol = pos < src_len ? src[pos] : LZW_END_CODE;
    int child = 0;
    if (symbol != LZW_END_CODE) {
      for (child = first_child[current]; child != 0; child = sibling[child]) {
        if (byte[child] == symbol) break;
      }
    }
    if (child != 0) {
      current = child;
      continue;
    }
    if (!out.Put(static_cast<unsigned>(current))) return -1;
    if (next < LZW_DICTIONARY_SIZE) {
      byte[next] = static_cast<std::uint8_t>(symbol);
      first_child[next] = 0;
      sibling[next] = first_child[current];
      first_child[current] = static_cast<std::int16_t>(next);
      ++next;
    }
    current = symbol;
  }
  return out.Finish();
}

int Lzw_Decompress(std::uint8_t* dst, int dst_capacity, const std::uint8_t* src, int src_len) {
  if (src_len <= 0) return -1;

  // Each entry is its prefix code and its last byte. A prefix is always a
  // lower code than its entry, so every chain ends at a single byte.
  std::uint16_t prefix[LZW_DICTIONARY_SIZE];
  std::uint8_t byte[LZW_DICTIONARY_SIZE];
  for (int c = 0; c < LZW_FIRST_FREE_CODE; ++c) {
    prefix[c] = 0;
    byte[c] = static_cast<std::uint8_t>(c);
  }
  int next = LZW_FIRST_FREE_CODE;
  int previous = 0;
  std::uint8_t previous_first = 0;
  int count = 0;
  std::uint8_t stack[LZW_DICTIONARY_SIZE];  // one string, last byte first

  const std::size_t length = static_cast<std::size_t>(src_len);
  for (std::size_t bit = 0;; bit += LZW_CODE_BITS) {
    // A code lies in bytes bit/8 and bit/8 + 1, starting at bit 7 or bit 3.
    const std::size_t at = bit >> 3;
    if (at + 1 >= length) return -1;  // the stream ends before its end code
    const unsigned code = (bit & 7) == 0
                              ? (static_cast<unsigned>(src[at]) << 4) | (src[at + 1] >> 4)
                              : (static_cast<unsigned>(src[at] & 0x0F) << 8) | src[at + 1];
    if (code == LZW_END_CODE) return count;

    int depth = 0;
    if (static_cast<int>(code) < next) {
      unsigned c = code;
      while (c > LZW_END_CODE) {
        stack[depth++] = byte[c];
        c = prefix[c];
      }
      stack[depth++] = byte[c];
    } else if (static_cast<int>(code) == next) {
      // The one code that is used before the decoder has made it: the
      // previous string followed by that string's first byte.
      stack[depth++] = previous_first;
      unsigned c = static_cast<unsigned>(previous);
      while (c > LZW_END_CODE) {
        stack[depth++] = byte[c];
        c = prefix[c];
      }
      stack[depth++] = byte[c];
    } else {
      return -1;  // a code the coder cannot have made yet: corrupt data
    }

    if (depth > dst_capacity - count) return -1;
    const std::uint8_t first = stack[depth - 1];
    while (depth > 0) dst[count++] = stack[--depth];

    if (count > 1 && next < LZW_DICTIONARY_SIZE) {
      prefix[next] = static_cast<std::uint16_t>(previous);
      byte[next] = first;
      ++next;
    }
    previous = static_cast<int>(code);
    previous_first = first;
  }
}
