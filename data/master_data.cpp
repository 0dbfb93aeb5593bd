/*
 * Copies master files into caller buffers or the game state, and separately checks whether those
 * files are complete. Both paths open a file through MasterFile for the length of one call, so
 * nothing is kept open or cached here. The readers tolerate absent or short files and still return
 * 0, while the checkers report the same conditions as Missing or Damaged. A caller that needs
 * complete data therefore has to run the check first, since a reader's result does not tell a full
 * record from an untouched one.
 */
#include "data/master_data.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/names.h"

namespace {

// Serves both as the stride between prefecture blocks in the buffer and as the upper limit for one
// stored block.
constexpr int kPrefectureBytes = static_cast<int>(sizeof(SchoolDatabase) / PREFECTURES);  // 263,560

// An open master file, closed when it goes.
class MasterFile {
 public:
  // An empty path or a failed open leaves file_ null and size_ at -1; open() is how callers find
  // out.
  explicit MasterFile(const char* name) : fs_(DataFiles_Layer()) {
    const std::string path = DataFiles_Path(DATA_FOLDER_MASTER, name);
    if (!path.empty()) file_ = fs_.OpenRead(path);
    if (file_) size_ = fs_.Size(file_);
  }
  ~MasterFile() {
    if (file_) fs_.Close(file_);
  }
  // A copy would close the same handle a second time.
  MasterFile(const MasterFile&) = delete;
  MasterFile& operator=(const MasterFile&) = delete;

  bool open() const { return file_ != nullptr; }
  std::int64_t size() const { return size_; }

  // Reads up to n bytes at offset into out; the count read.
  int ReadAt(std::int64_t offset, void* out, int n) {
    // The handle goes to Seek untested, so callers check open() first.
    if (n <= 0 || offset < 0 || !fs_.Seek(file_, offset)) return 0;
    int got = 0;
    // One Read may deliver less than asked, so the loop goes on until n bytes are in or Read gives
    // 0 or less; the caller then sees the partial count.
    while (got < n) {
      const int r = fs_.Read(file_, static_cast<std::uint8_t*>(out) + got, n - got);
      if (r <= 0) break;
      got += r;
    }
    return got;
  }

  // The signed 32-bit value at offset; false when the file ends first.
  bool Le32At(std::int64_t offset, std::int32_t* v) {
    std::uint8_t b[4];
    if (ReadAt(offset, b, 4) != 4) return false;
    *v = DataFiles_Le32(b);
    return true;
  }

 private:
  DataFileLayer& fs_;
  DataFileLayer::Handle file_ = nullptr;
  std::int64_t size_ = -1;
};

// The size must not be negative, as the cast would turn it into a huge length; both callers reject
// that beforehand. A size of 2 clears 2 bytes.
void ClearHead(void* out, int size) { std::memset(out, 0, static_cast<std::size_t>(std::min(size, 4))); }

// Magic, length, body: the body (clamped to size and the file) into out.
int ReadLengthFile(const char* name, void* out, int size) {
  if (!out || size < 0) return -1;
  // Done before the name and the open are tested, so an unknown name or a missing file also leaves
  // a zeroed head.
  ClearHead(out, size);
  if (!name) return 0;
  MasterFile f(name);
  if (!f.open()) return 0;
  std::int32_t stored = 0;
  if (!f.Le32At(DATA_MAGIC_BYTES, &stored)) return 0;
  // Bytes of out beyond n keep their old contents, apart from the head cleared above.
  const int n = DataFiles_Clamp(stored, size, f.size() - DATA_HEADER_BYTES);
  f.ReadAt(DATA_HEADER_BYTES, out, n);
  return 0;
}

// A fixed-size table after a header of skip bytes.
int ReadTableFile(const char* name, void* table, int size, int skip) {
  if (!table) return -1;
  MasterFile f(name);
  if (!f.open()) return 0;
  // Runs only after a successful open: a missing file leaves the table alone, while a short one
  // leaves zeros behind the bytes it holds.
  std::memset(table, 0, static_cast<std::size_t>(size));
  f.ReadAt(skip, table, size);
  return 0;
}

}  // namespace

int Master_ReadSchools(void* out, int size) {
  if (!out || size < 0) return -1;
  ClearHead(out, size);
  MasterFile f("Mgakkou.zrd");
  if (!f.open()) return 0;
  std::uint8_t table[PREFECTURES * 4] = {};
  const int got = f.ReadAt(DATA_MAGIC_BYTES, table, sizeof table);
  auto* base = static_cast<std::uint8_t*>(out);
  // Only offsets read in full are used: with got at 10, prefectures 0 and 1 pass (they need 4 and
  // 8 bytes) and prefecture 2, needing 12, ends the loop.
  for (int p = 0; p < PREFECTURES && (p + 1) * 4 <= got; ++p) {
    // What the buffer still holds from this block on. With a size of 300,000, prefecture 0 may
    // fill its whole 263,560 bytes, prefecture 1 gets at most 36,440, and prefecture 2 has no room
    // left.
    const std::int64_t room = static_cast<std::int64_t>(size) - static_cast<std::int64_t>(p) * kPrefectureBytes;
    if (room <= 0) break;
    const std::int32_t offset = DataFiles_Le32(table + 4 * p);
    std::int32_t stored = 0;
    // A bad offset skips this prefecture alone: its block is not written and the later ones are
    // still read.
    if (offset < 0 || !f.Le32At(offset, &stored)) continue;  // outside the file
    const int n = DataFiles_Clamp(stored, std::min<std::int64_t>(kPrefectureBytes, room),
                                  f.size() - (static_cast<std::int64_t>(offset) + 4));
    f.ReadAt(static_cast<std::int64_t>(offset) + 4, base + static_cast<std::size_t>(p) * kPrefectureBytes, n);
  }
  return 0;
}

int Master_ReadPrefectures(void* out, int size) { return ReadLengthFile("Mtdfken.zrd", out, size); }

int Master_ReadSystem(void* out, int size) { return ReadLengthFile("Msystem.zrd", out, size); }

int Master_ReadRecordBook(void* out, int size, int kind) {
  static const char* const kNames[] = {"MKKiroku_h.zrd", "MKKiroku_n.zrd", "MKKiroku.zrd"};
  // A null name still goes through the common reader, so an unknown kind clears the head of the
  // buffer and returns 0.
  return ReadLengthFile(kind >= 0 && kind < 3 ? kNames[kind] : nullptr, out, size);
}

int Master_ReadKounai(void* table) {
  return ReadTableFile("MMKOUNAI.zrd", table, sizeof(KounaiTable), DATA_MAGIC_BYTES);
}

int Master_ReadBosyu(void* table) { return ReadTableFile("MBOSYU.zrd", table, sizeof(RecruitTable), 4); }

namespace {

using State = MasterFileState;

// Magic, a stored length equal to the record's, and the whole record.
State CheckLengthFile(const char* name, std::int64_t record) {
  MasterFile f(name);
  if (!f.open()) return State::Missing;
  std::int32_t stored = 0;
  // The read has to come first, as stored means nothing until it succeeds. A file longer than the
  // record passes.
  if (!f.Le32At(DATA_MAGIC_BYTES, &stored) || stored != record || f.size() < DATA_HEADER_BYTES + record) {
    return State::Damaged;
  }
  return State::Ok;
}

// A fixed-size table after skip bytes.
State CheckTableFile(const char* name, std::int64_t table, int skip) {
  MasterFile f(name);
  if (!f.open()) return State::Missing;
  // These files carry no stored length, so the file size is the only thing to test.
  return f.size() >= skip + table ? State::Ok : State::Damaged;
}

// Every prefecture's offset after the table, a stored length of whole
// schools (at most 220) and its bytes inside the file.
State CheckSchools() {
  MasterFile f("Mgakkou.zrd");
  if (!f.open()) return State::Missing;
  constexpr std::int64_t kTableEnd = DATA_MAGIC_BYTES + PREFECTURES * 4;
  constexpr std::int32_t kSchoolBytes = static_cast<std::int32_t>(sizeof(SchoolRecord));
  for (int p = 0; p < PREFECTURES; ++p) {
    std::int32_t offset = 0, stored = 0;
    // The order matters: the offset is tested before it is followed, and the length is read before
    // it is judged. A stored length of 0 passes, and the end of the block is summed in 64 bits so
    // that a large offset cannot overflow.
    if (!f.Le32At(DATA_MAGIC_BYTES + 4 * p, &offset) || offset < kTableEnd || !f.Le32At(offset, &stored) ||
        stored < 0 || stored > kPrefectureBytes || stored % kSchoolBytes != 0 ||
        std::int64_t{offset} + 4 + stored > f.size()) {
      return State::Damaged;
    }
  }
  return State::Ok;
}

// A name list: a stored length of whole rows that holds every row the
// generator may draw (rows 1 to last), all inside the file.
State CheckNames(const char* name, int row_size, int last_row) {
  MasterFile f(name);
  if (!f.open()) return State::Missing;
  std::int32_t stored = 0;
  // Rows count from 0, so drawing up to last_row needs last_row + 1 rows: a last row of 9 with
  // 10-byte rows needs at least 100 bytes. A negative stored length fails the same comparison.
  if (!f.Le32At(DATA_MAGIC_BYTES, &stored) || stored % row_size != 0 ||
      stored < static_cast<std::int64_t>(last_row + 1) * row_size || f.size() < DATA_HEADER_BYTES + std::int64_t{stored}) {
    return State::Damaged;
  }
  return State::Ok;
}

// The last two books are filled by separate reads of the same file, so they start equal but are
// independent records.
void ReadBooksAndWorld(GameState& g) {
  Master_ReadRecordBook(&g.record_books[RECORD_BOOK_SPRING], sizeof(RecordBook), 0);
  Master_ReadRecordBook(&g.record_books[RECORD_BOOK_SUMMER], sizeof(RecordBook), 1);
  Master_ReadRecordBook(&g.record_books[RECORD_BOOK_SCHOOL], sizeof(RecordBook), 2);
  Master_ReadRecordBook(&g.record_books[RECORD_BOOK_INTERNET], sizeof(RecordBook), 2);
  Master_ReadSchools(&g.school_db, sizeof g.school_db);
  Master_ReadPrefectures(&g.prefectures, sizeof g.prefectures);
}

}  // namespace

// Stops at the first failure, so the files after it stay untested. The returned name points at a
// string literal and needs no freeing.
MasterFileCheck Master_CheckFiles() {
  struct File {
    const char* name;
    State (*check)();
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in File.
  static const File kFiles[] = {
      {"MKKiroku_h.zrd", [] { return CheckLengthFile("MKKiroku_h.zrd", sizeof(RecordBook)); }},
      {"MKKiroku_n.zrd", [] { return CheckLengthFile("MKKiroku_n.zrd", sizeof(RecordBook)); }},
      {"MKKiroku.zrd", [] { return CheckLengthFile("MKKiroku.zrd", sizeof(RecordBook)); }},
      {"Mgakkou.zrd", &CheckSchools},
      {"Mtdfken.zrd", [] { return CheckLengthFile("Mtdfken.zrd", sizeof(PrefectureTable)); }},
      {"Msystem.zrd", [] { return CheckLengthFile("Msystem.zrd", sizeof(SystemRecord)); }},
      {"MMKOUNAI.zrd", [] { return CheckTableFile("MMKOUNAI.zrd", sizeof(KounaiTable), DATA_MAGIC_BYTES); }},
      {"MBOSYU.zrd", [] { return CheckTableFile("MBOSYU.zrd", sizeof(RecruitTable), 4); }},
      {"Mname0.zrd", [] { return CheckNames("Mname0.zrd", kFamilyNameRowSize, kFamilyNameLastRow); }},
      {"Mname1.zrd", [] { return CheckNames("Mname1.zrd", kBoyNameRowSize, kBoyNameLastRow); }},
      {"Mname2.zrd", [] { return CheckNames("Mname2.zrd", kGirlNameRowSize, kGirlNameLastRow); }},
  };
  for (const File& file : kFiles) {
    const State state = file.check();
    if (state != State::Ok) return {file.name, state};
  }
  return {};
}

void Master_ReadAtStartup() {
  GameState& g = Game_State();
  ReadBooksAndWorld(g);
  Master_ReadForReset();
}

void Master_ReadForTopMenu() { ReadBooksAndWorld(Game_State()); }

// Shared by start-up and the reset, so a record added here is read on both occasions.
void Master_ReadForReset() {
  GameState& g = Game_State();
  Master_ReadSystem(&g.system, sizeof g.system);
  Master_ReadKounai(&g.kounai);
  Master_ReadBosyu(&g.recruits);
}
