// Byte layouts of the game's records.
//
// The game keeps its records in fixed global tables and writes them to the
// data files and school files exactly as they lie in memory, so every record
// is also a file format: little-endian integers, fields one after another
// with no gaps. Each record is declared once, as a layout table of
//
//     F(name, offset, size, type, "meaning")
//
// rows (an X-macro list in the record's header). ZRN_DEFINE_RECORD expands
// that one table into
//   - the packed struct with one member per row,
//   - a static_assert on the offset and size of every member and on the
//     record's total size,
//   - a compile-time check that the rows cover the record without a gap or
//     an overlap, and
//   - a constexpr FieldInfo table (RecordLayout<R>::fields) for tools and
//     tests.
// The layout tables are the single source of truth for these records: change
// a field there and everything else follows or fails to compile.
//
// Spans whose meaning belongs to another part of the game are declared as
// reserved_<offset>; code that works on such bytes reads and writes them
// with the offset accessors below (Rec_U16(record, 1111) and friends).
//
// Multi-byte integers are stored as Packed<T>: a byte array of alignment 1
// that converts to and from T. They read and write like the integer
// (rec.strength = 5; rec.skills[2] += 1; int v = rec.power;), and a pointer
// or reference to one is always safe, so no misaligned access can arise and
// -Waddress-of-packed-member stays quiet. Bit fields inside packed words are
// reached through named accessor functions (Player_UniformNumber and so on),
// never C++ bit-fields.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "records are stored as they lie in memory: little-endian only");

using U8 = std::uint8_t;
using I8 = std::int8_t;
using U16 = std::uint16_t;
using I16 = std::int16_t;
using U32 = std::uint32_t;
using I32 = std::int32_t;

// Aborts on a record access outside its bounds: a wrong offset in game code
// must never read or write a neighbouring record.
[[noreturn]] void Layout_BoundsFault(std::size_t record_size, std::size_t offset, std::size_t width);

// A multi-byte integer at any alignment, copied in and out by value.
template <class T>
struct Packed {
  static_assert(std::is_integral_v<T> && sizeof(T) > 1);
  using value_type = T;
  unsigned char bytes[sizeof(T)];

  operator T() const {
    T v;
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }
  Packed& operator=(T v) {
    std::memcpy(bytes, &v, sizeof(T));
    return *this;
  }
  // Compound assignment as for the built-in type: a = T(a op v).
  template <class U> Packed& operator+=(U v) { return *this = static_cast<T>(T(*this) + v); }
  template <class U> Packed& operator-=(U v) { return *this = static_cast<T>(T(*this) - v); }
  template <class U> Packed& operator*=(U v) { return *this = static_cast<T>(T(*this) * v); }
  template <class U> Packed& operator/=(U v) { return *this = static_cast<T>(T(*this) / v); }
  template <class U> Packed& operator%=(U v) { return *this = static_cast<T>(T(*this) % v); }
  template <class U> Packed& operator&=(U v) { return *this = static_cast<T>(T(*this) & v); }
  template <class U> Packed& operator|=(U v) { return *this = static_cast<T>(T(*this) | v); }
  template <class U> Packed& operator^=(U v) { return *this = static_cast<T>(T(*this) ^ v); }
  template <class U> Packed& operator<<=(U v) { return *this = static_cast<T>(T(*this) << v); }
  template <class U> Packed& operator>>=(U v) { return *this = static_cast<T>(T(*this) >> v); }
  Packed& operator++() { return *this += 1; }
  Packed& operator--() { return *this -= 1; }
  T operator++(int) {
    const T old = *this;
    *this += 1;
    return old;
  }
  T operator--(int) {
    const T old = *this;
    *this -= 1;
    return old;
  }
};

// The integer type a field holds: T for Packed<T>, the type itself otherwise.
template <class T> struct FieldValue { using type = T; };
template <class T> struct FieldValue<Packed<T>> { using type = T; };

// Type names for the layout tables (no commas, so they fit a macro argument).
template <std::size_t N> using Bytes = U8[N];
template <std::size_t N> using Chars = char[N];
template <std::size_t N> using I8s = I8[N];
template <std::size_t N> using U16s = Packed<U16>[N];
template <std::size_t N> using I16s = Packed<I16>[N];
template <std::size_t N> using U32s = Packed<U32>[N];
template <std::size_t N> using I32s = Packed<I32>[N];

// How a table's type stores: multi-byte integers as Packed<T>.
template <class T> struct FieldStorage { using type = T; };
template <> struct FieldStorage<U16> { using type = Packed<U16>; };
template <> struct FieldStorage<I16> { using type = Packed<I16>; };
template <> struct FieldStorage<U32> { using type = Packed<U32>; };
template <> struct FieldStorage<I32> { using type = Packed<I32>; };

// One row of a layout table.
struct FieldInfo {
  const char* name;
  std::size_t offset;
  std::size_t size;
  const char* meaning;
};

// The layout table of a record type R, specialised by ZRN_DEFINE_RECORD.
template <class R>
struct RecordLayout;

// True when the rows start at 0, follow each other without a gap or an
// overlap and end at the record's size.
template <std::size_t N>
constexpr bool Layout_IsContiguous(const FieldInfo (&rows)[N], std::size_t record_size) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].offset != at || rows[i].size == 0) return false;
    at += rows[i].size;
  }
  return at == record_size;
}

#define ZRN_LAYOUT_MEMBER(name, offset, size, ty, meaning) FieldStorage<ty>::type name;
#define ZRN_LAYOUT_ASSERT(name, offset, size, type, meaning)                        \
  static_assert(offsetof(R, name) == (offset), "offset of " #name);                \
  static_assert(sizeof(R::name) == (size), "size of " #name);
#define ZRN_LAYOUT_ROW(name, offset, size, type, meaning) {#name, (offset), (size), meaning},

// Declares record `Name` of `total` bytes from its layout table `LAYOUT`.
#define ZRN_DEFINE_RECORD(Name, total, LAYOUT)                                       \
  _Pragma("pack(push, 1)") struct Name {                                             \
    LAYOUT(ZRN_LAYOUT_MEMBER)                                                        \
  };                                                                                 \
  _Pragma("pack(pop)")                                                               \
  namespace zrn_layout_##Name {                                                      \
  using R = Name;                                                                    \
  static_assert(sizeof(R) == (total), "size of " #Name);                            \
  static_assert(alignof(R) == 1, #Name " must be packed");                          \
  static_assert(std::is_trivially_copyable_v<R> && std::is_standard_layout_v<R>,     \
                #Name " is copied whole to and from files");                        \
  LAYOUT(ZRN_LAYOUT_ASSERT)                                                          \
  inline constexpr FieldInfo kRows[] = {LAYOUT(ZRN_LAYOUT_ROW)};                     \
  static_assert(Layout_IsContiguous(kRows, sizeof(R)), #Name " rows leave a gap"); \
  }                                                                                  \
  template <>                                                                        \
  struct RecordLayout<Name> {                                                        \
    static constexpr const char* name = #Name;                                       \
    static constexpr const FieldInfo* fields = zrn_layout_##Name::kRows;             \
    static constexpr std::size_t count =                                             \
        sizeof(zrn_layout_##Name::kRows) / sizeof(FieldInfo);                        \
  };

// ---------------------------------------------------------------------------
// Offset accessors, for code written against "+offset" and for reserved
// spans. The record may be any trivially copyable type (a record, a table,
// an array of records); an access outside it aborts.

template <class R>
inline void Rec_CheckSpan(std::size_t offset, std::size_t width) {
  static_assert(std::is_trivially_copyable_v<R>);
  if (offset > sizeof(R) || width > sizeof(R) - offset) Layout_BoundsFault(sizeof(R), offset, width);
}

template <class T, class R>
inline T Rec_Get(const R& record, std::size_t offset) {
  Rec_CheckSpan<R>(offset, sizeof(T));
  T v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof(T));
  return v;
}

template <class T, class R>
inline void Rec_Put(R& record, std::size_t offset, T value) {
  Rec_CheckSpan<R>(offset, sizeof(T));
  std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, &value, sizeof(T));
}

template <class R> inline U8 Rec_U8(const R& r, std::size_t off) { return Rec_Get<U8>(r, off); }
template <class R> inline I8 Rec_I8(const R& r, std::size_t off) { return Rec_Get<I8>(r, off); }
template <class R> inline U16 Rec_U16(const R& r, std::size_t off) { return Rec_Get<U16>(r, off); }
template <class R> inline I16 Rec_I16(const R& r, std::size_t off) { return Rec_Get<I16>(r, off); }
template <class R> inline U32 Rec_U32(const R& r, std::size_t off) { return Rec_Get<U32>(r, off); }
template <class R> inline I32 Rec_I32(const R& r, std::size_t off) { return Rec_Get<I32>(r, off); }
template <class R> inline void Rec_SetU8(R& r, std::size_t off, U8 v) { Rec_Put(r, off, v); }
template <class R> inline void Rec_SetI8(R& r, std::size_t off, I8 v) { Rec_Put(r, off, v); }
template <class R> inline void Rec_SetU16(R& r, std::size_t off, U16 v) { Rec_Put(r, off, v); }
template <class R> inline void Rec_SetI16(R& r, std::size_t off, I16 v) { Rec_Put(r, off, v); }
template <class R> inline void Rec_SetU32(R& r, std::size_t off, U32 v) { Rec_Put(r, off, v); }
template <class R> inline void Rec_SetI32(R& r, std::size_t off, I32 v) { Rec_Put(r, off, v); }

// The bytes of a span [offset, offset + width) of a record, for copies and
// clears of whole spans.
template <class R>
inline unsigned char* Rec_Span(R& record, std::size_t offset, std::size_t width) {
  Rec_CheckSpan<R>(offset, width);
  return reinterpret_cast<unsigned char*>(&record) + offset;
}
template <class R>
inline const unsigned char* Rec_Span(const R& record, std::size_t offset, std::size_t width) {
  Rec_CheckSpan<R>(offset, width);
  return reinterpret_cast<const unsigned char*>(&record) + offset;
}

// ---------------------------------------------------------------------------
// Bit fields of packed words.

// Bits [lo, lo + width) of word.
constexpr U32 Bits_Get(U32 word, unsigned lo, unsigned width) {
  return (word >> lo) & ((width >= 32 ? 0u : (1u << width)) - 1u);
}

// word with bits [lo, lo + width) replaced by the low `width` bits of value.
constexpr U32 Bits_With(U32 word, unsigned lo, unsigned width, U32 value) {
  const U32 mask = ((width >= 32 ? 0u : (1u << width)) - 1u) << lo;
  return (word & ~mask) | ((value << lo) & mask);
}

// Declares Prefix_Name(const Record&) and Prefix_SetName(Record&, value) for
// bits [lo, lo + width) of the record's word member. Setting masks the value
// to the field's width and leaves the other bits of the word as they were.
#define ZRN_BIT_ACCESSORS(Prefix, Name, Record, member, lo, width, meaning)                   \
  inline unsigned Prefix##_##Name(const Record& r) {                                         \
    return static_cast<unsigned>(Bits_Get(r.member, (lo), (width)));                         \
  }                                                                                          \
  inline void Prefix##_Set##Name(Record& r, unsigned v) {                                    \
    r.member = static_cast<FieldValue<decltype(Record::member)>::type>(                      \
        Bits_With(r.member, (lo), (width), v));                                              \
  }
