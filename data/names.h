// Name masters and names. Every generated person gets a name drawn from the
// three master lists of "MasterEX": family names with their readings, boys'
// given names and girls' given names. A record keeps the name as text (8
// bytes of family name, 6 of given name, CP932, zero-padded, not terminated
// when full) and, for the family name and a boy's given name, as the row
// number of its list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Row sizes of "Mname0.zrd" (family), "Mname1.zrd" (boys) and "Mname2.zrd"
// (girls).
inline constexpr int kFamilyNameRowSize = 26;
inline constexpr int kBoyNameRowSize = 8;
inline constexpr int kGirlNameRowSize = 7;

// Rows drawn: family 1..2001, boys 1..1023, girls 1..255. A family reading
// is looked up in rows 0..2000.
inline constexpr int kFamilyNameLastRow = 2001;
inline constexpr int kBoyNameLastRow = 1023;
inline constexpr int kGirlNameLastRow = 255;
inline constexpr int kFamilySearchLastRow = 2000;

// Rows of a name master file image: an 8-byte magic (not checked), a signed
// 32-bit length L and L bytes of rows. A negative L counts as 0 and an L
// beyond the bytes present is cut to them. Sets the byte size and the number
// of whole rows; null when the image is shorter than its 12-byte header.
std::unique_ptr<std::uint8_t[]> Names_ReadRows(const std::uint8_t* image, std::size_t image_size,
                                               int row_size, std::int32_t* out_size,
                                               std::int32_t* out_count);

// A newly allocated copy of the rows of "Mname0.zrd", "Mname1.zrd" or
// "Mname2.zrd" in the game folder's "MasterEX", or null when the file cannot
// be opened. Either out may be null; both are 0 on failure.
std::unique_ptr<std::uint8_t[]> Master_LoadNames0(std::int32_t* out_size, std::int32_t* out_count);
std::unique_ptr<std::uint8_t[]> Master_LoadNames1(std::int32_t* out_size, std::int32_t* out_count);
std::unique_ptr<std::uint8_t[]> Master_LoadNames2(std::int32_t* out_size, std::int32_t* out_count);

// Draws a name: the family row (1..2001) first, then the given row (boys
// 1..1023, girls 1..255). Writes 8 bytes of family name, 6 of given name and,
// when `reading` is not null, 14 of family reading. family_id is the row's id
// AND 0x7FF; given_id the boy's row id, 0 for a girl. Either id may be null.
// A list that is missing or shorter than the row drawn gives row (drawn mod
// rows); an empty or missing list gives a fixed name. Returns 0.
int Gen_MakeName(char* family, char* given, char* reading, std::int32_t* family_id,
                 std::int32_t* given_id, int female);

// Copies the family name of row f and the given name of row g (girls' list
// when female) without drawing. `reading` is not written. Returns 0.
int Gen_CopyName(char* family, char* given, char* reading, std::int32_t f, std::int32_t g, int female);

// The first family row 0..2000 whose reading equals the zero-terminated
// text, or 0 when none does.
int Gen_FindFamilyName(const char* text);

// While one lives, the name routines read each list from disk once and keep
// it; the lists are released when the outermost one ends. For generating
// many people in one go (the rows are the same as reading them every time).
class NameListCache {
 public:
  NameListCache();
  ~NameListCache();
  NameListCache(const NameListCache&) = delete;
  NameListCache& operator=(const NameListCache&) = delete;

 private:
  bool owner_;
};
