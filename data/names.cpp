/*
 * Turns row numbers into family and given names taken from three master lists, and finds a family
 * row by its reading. A request passes through GetList, which loads the list from disk or takes it
 * from the live cache, then RowAt, which wraps the row number, and a copy into fixed-width fields.
 * Without a live NameListCache every lookup reads its file again, so bulk callers should hold one.
 * A list that is missing or empty yields fixed fallback names instead of an error.
 */
#include "data/names.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "media/path_util.h"
#include "media/random.h"
#include "platform/win.h"
#include "platform/cp932.h"

namespace {

// The 32-bit length sits at offset 8 and the rows follow it.
constexpr std::size_t kHeaderSize = 12;

// The values index the cache array, so they must stay below its size of 3.
enum List { kFamily = 0, kBoys = 1, kGirls = 2 };

// A null data pointer with loaded set means the load was tried and failed.
struct Rows {
  std::unique_ptr<std::uint8_t[]> data;
  std::int32_t size = 0;
  std::int32_t count = 0;
  bool loaded = false;
};

// The lists kept by the outermost live NameListCache, or null.
Rows* g_cached = nullptr;

// Builds the value unsigned, since shifting a high byte into the sign bit of an int is best
// avoided. Bytes 01 02 00 00 give 513.
std::int32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

// The whole file at `path`, read shared and sequentially, or false when it
// cannot be opened.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& out) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  // A size that cannot be read counts as 0, and a failed read below also ends with an empty
  // buffer; the function still returns true, as the file did open.
  out.assign(size == 0xFFFFFFFFu ? 0 : size, 0);
  DWORD got = 0;
  if (!out.empty() && !ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr)) got = 0;
  out.resize(got);
  CloseHandle(file);
  return true;
}

std::unique_ptr<std::uint8_t[]> LoadMaster(const char* file_name, int row_size, std::int32_t* out_size,
                                           std::int32_t* out_count) {
  if (out_size) *out_size = 0;
  if (out_count) *out_count = 0;
  char path[600];
  const int n = std::snprintf(path, sizeof path, "%s\\MasterEX\\%s", GameDirectory, file_name);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return nullptr;
  std::vector<std::uint8_t> image;
  if (!ReadWholeFile(path, image)) return nullptr;
  auto rows = Names_ReadRows(image.data(), image.size(), row_size, out_size, out_count);
  // A file that opened but is too short for a header gives an empty, non-null array with a count
  // of 0; null is left for a path that is too long or a file that cannot be opened.
  if (!rows) return std::make_unique<std::uint8_t[]>(0);
  return rows;
}

Rows Load(List which) {
  Rows r;
  switch (which) {
    case kFamily: r.data = Master_LoadNames0(&r.size, &r.count); break;
    case kBoys: r.data = Master_LoadNames1(&r.size, &r.count); break;
    case kGirls: r.data = Master_LoadNames2(&r.size, &r.count); break;
  }
  // Set even when loading failed, so a live cache does not try a missing file again on each
  // lookup.
  r.loaded = true;
  return r;
}

// The list from the cache when one is live, else freshly read into scratch.
const Rows& GetList(List which, Rows& scratch) {
  if (g_cached) {
    Rows& r = g_cached[which];
    if (!r.loaded) r = Load(which);
    return r;
  }
  // The result refers to the caller's scratch, which must outlive every use of the rows.
  scratch = Load(which);
  return scratch;
}

// Row `row` of the list, taken modulo the rows present; null for an empty
// or missing list.
const std::uint8_t* RowAt(const Rows& r, int row_size, std::int32_t row) {
  if (!r.data || r.count <= 0) return nullptr;
  // The remainder keeps the sign of row, hence the correction: with 5 rows, row 7 gives 2, and row
  // -2 gives -2 and then 3.
  std::int32_t i = row % r.count;
  if (i < 0) i += r.count;
  return r.data.get() + static_cast<std::size_t>(i) * row_size;
}

// Copies a fixed name into a zero-padded field.
void PutText(char* out, std::size_t n, const char* text) {
  // The field has no terminator when the text fills all n bytes.
  std::memset(out, 0, n);
  std::size_t len = std::strlen(text);
  std::memcpy(out, text, len < n ? len : n);
}

// Writes exactly 8 bytes to family and 14 to reading, which may be null. Returns the low 11 bits
// of the row's first four bytes, so 0x0805 gives 5; the fallback name returns 0.
std::int32_t CopyFamily(char* family, char* reading, std::int32_t f) {
  Rows scratch;
  const std::uint8_t* row = RowAt(GetList(kFamily, scratch), kFamilyNameRowSize, f);
  if (!row) {
    PutText(family, 8, "山田"_sj);
    if (reading) PutText(reading, 14, "ヤマダ"_sj);
    return 0;
  }
  std::memcpy(family, row + 4, 8);
  if (reading) std::memcpy(reading, row + 12, 14);
  return ReadLe32(row) & 0x7FF;
}

// Writes 6 bytes to given. Boys' rows start with a two-byte number, which is returned; girls'
// names start one byte in and the result is 0 for them.
std::int32_t CopyGiven(char* given, std::int32_t g, int female) {
  Rows scratch;
  if (female) {
    const std::uint8_t* row = RowAt(GetList(kGirls, scratch), kGirlNameRowSize, g);
    if (row) {
      std::memcpy(given, row + 1, 6);
    } else {
      PutText(given, 6, "花子"_sj);
    }
    return 0;
  }
  const std::uint8_t* row = RowAt(GetList(kBoys, scratch), kBoyNameRowSize, g);
  if (!row) {
    PutText(given, 6, "太郎"_sj);
    return 0;
  }
  std::memcpy(given, row + 2, 6);
  return static_cast<std::int32_t>(row[0] | row[1] << 8);
}

}  // namespace

std::unique_ptr<std::uint8_t[]> Names_ReadRows(const std::uint8_t* image, std::size_t image_size,
                                               int row_size, std::int32_t* out_size,
                                               std::int32_t* out_count) {
  if (out_size) *out_size = 0;
  if (out_count) *out_count = 0;
  if (!image || image_size < kHeaderSize || row_size <= 0) return nullptr;
  std::int32_t length = ReadLe32(image + 8);
  if (length < 0) length = 0;
  const std::size_t present = image_size - kHeaderSize;
  // The stored length is cut to what the image holds: 500 in a 112-byte image becomes 100. With
  // 8-byte rows the count is then 12, and the 4 bytes left over stay in the buffer uncounted.
  if (static_cast<std::size_t>(length) > present) length = static_cast<std::int32_t>(present);
  auto rows = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(length));
  std::memcpy(rows.get(), image + kHeaderSize, static_cast<std::size_t>(length));
  if (out_size) *out_size = length;
  if (out_count) *out_count = length / row_size;
  return rows;
}

std::unique_ptr<std::uint8_t[]> Master_LoadNames0(std::int32_t* out_size, std::int32_t* out_count) {
  return LoadMaster("Mname0.zrd", kFamilyNameRowSize, out_size, out_count);
}

std::unique_ptr<std::uint8_t[]> Master_LoadNames1(std::int32_t* out_size, std::int32_t* out_count) {
  return LoadMaster("Mname1.zrd", kBoyNameRowSize, out_size, out_count);
}

std::unique_ptr<std::uint8_t[]> Master_LoadNames2(std::int32_t* out_size, std::int32_t* out_count) {
  return LoadMaster("Mname2.zrd", kGirlNameRowSize, out_size, out_count);
}

int Gen_MakeName(char* family, char* given, char* reading, std::int32_t* family_id,
                 std::int32_t* given_id, int female) {
  // Draws start at 1, so row 0 is not asked for directly; a list shorter than the range wraps in
  // RowAt. The family row is drawn before the given one, and swapping them would change the names
  // a random sequence produces.
  const std::int32_t f = Rand_Range(1, kFamilyNameLastRow);
  const std::int32_t fid = CopyFamily(family, reading, f);
  if (family_id) *family_id = fid;
  const std::int32_t g = female ? Rand_Range(1, kGirlNameLastRow) : Rand_Range(1, kBoyNameLastRow);
  const std::int32_t gid = CopyGiven(given, g, female);
  if (given_id) *given_id = gid;
  return 0;
}

// Here f and g are row numbers, not the ids that Gen_MakeName hands out. The reading buffer is
// left untouched.
int Gen_CopyName(char* family, char* given, char* /*reading*/, std::int32_t f, std::int32_t g, int female) {
  CopyFamily(family, nullptr, f);
  CopyGiven(given, g, female);
  return 0;
}

// Returns the first row whose reading matches, so later duplicates are not found. A result of 0
// can mean row 0 or no match.
int Gen_FindFamilyName(const char* text) {
  if (!text) return 0;
  Rows scratch;
  const Rows& list = GetList(kFamily, scratch);
  // An empty or missing list gives -1, so the loop does not run and the null data is not touched.
  const std::int32_t last = list.count - 1 < kFamilySearchLastRow ? list.count - 1 : kFamilySearchLastRow;
  for (std::int32_t row = 0; row <= last; ++row) {
    // The extra byte ends a reading that fills all 14 bytes.
    char reading[15];
    std::memcpy(reading, list.data.get() + static_cast<std::size_t>(row) * kFamilyNameRowSize + 12, 14);
    reading[14] = '\0';
    if (std::strcmp(reading, text) == 0) return row;
  }
  return 0;
}

// Only the outermost instance allocates; nested ones share its lists. The rows themselves are
// loaded on first use.
NameListCache::NameListCache() : owner_(g_cached == nullptr) {
  if (owner_) g_cached = new Rows[3];
}

// Frees the rows with the array, so references obtained from the cache end here.
NameListCache::~NameListCache() {
  if (owner_) {
    delete[] g_cached;
    g_cached = nullptr;
  }
}
