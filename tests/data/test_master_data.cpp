// Master data readers: what each file fills, missing files, and stored
// lengths and offsets that do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "data/master_data.h"
#include "tests/data/test_save_fixture.h"

namespace {

using test_save::BytesOf;
using test_save::Fill;

// Also the stride between prefectures in a caller's buffer: prefecture p begins at p *
// kPrefectureBytes in the checks below.
constexpr std::size_t kPrefectureBytes = sizeof(SchoolDatabase) / PREFECTURES;

// Builds an eight-byte tag, a little-endian 32-bit length and the body. The stored length and the
// n bytes really present are separate arguments, so a test can let them disagree: LengthFile(245,
// body, 20) is 32 bytes long but claims 245 bytes of body.
std::vector<std::uint8_t> LengthFile(std::int32_t stored, const void* body, std::size_t n) {
  std::vector<std::uint8_t> out = {'Z', 'R', 'N', 'M', 'A', 'S', 'T', 'R'};
  DataFiles_PutLe32(out, stored);
  const auto* p = static_cast<const std::uint8_t*>(body);
  out.insert(out.end(), p, p + n);
  return out;
}

// "Mgakkou.zrd": for each listed prefecture either a block packed after
// the previous one (its stored length and the bytes present of its body) or
// just an offset; prefectures past the list point outside the file.
struct PrefectureEntry {
  bool packed;
  std::int32_t offset;
  // Written to the block's length field as it is, so it may be negative or larger than the body.
  std::int32_t stored;
  std::size_t present;
};

// Lays out an eight-byte tag, a table of PREFECTURES offsets and then the packed blocks in list
// order. The bodies are indexed by prefecture like the entries. The list may hold at most
// PREFECTURES entries, or the offset writes would run on into the blocks.
std::vector<std::uint8_t> SchoolsFile(const std::vector<PrefectureEntry>& entries, std::vector<std::uint8_t>* bodies) {
  std::vector<std::uint8_t> out = {'Z', 'R', 'N', 'G', 'A', 'K', 'K', 'O'};
  for (int p = 0; p < PREFECTURES; ++p) DataFiles_PutLe32(out, 0x7FFFFFF0);
  for (std::size_t p = 0; p < entries.size(); ++p) {
    const PrefectureEntry& e = entries[p];
    // The size is taken before the block is appended, so the offset points at the block's length
    // field and not at its body.
    const auto offset = static_cast<std::uint32_t>(e.packed ? static_cast<std::int32_t>(out.size()) : e.offset);
    // Overwrites the table slot reserved above, low byte first. The slot of prefecture 3 is bytes
    // 20 to 23.
    for (int i = 0; i < 4; ++i) out[8 + 4 * p + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(offset >> (8 * i));
    if (!e.packed) continue;
    DataFiles_PutLe32(out, e.stored);
    out.insert(out.end(), bodies[p].begin(), bodies[p].begin() + static_cast<long>(e.present));
  }
  return out;
}

class MasterDataTest : public test_save::SaveTest {
 protected:
  void Put(const char* name, std::vector<std::uint8_t> bytes) {
    mem_.Put(std::string("\\GAME\\MasterEX\\") + name, std::move(bytes));
  }
};

// Fill gets a different last argument for each source, so a record loaded from the wrong file, or
// shifted by a header's length, fails its comparison. The internet book has no file here and must
// come out equal to the school book.
TEST_F(MasterDataTest, StartupFillsEveryRecordAndBothBooksFromTheSchoolBook) {
  RecordBook spring, summer, school;
  Fill(&spring, sizeof spring, 1);
  Fill(&summer, sizeof summer, 2);
  Fill(&school, sizeof school, 3);
  Put("MKKiroku_h.zrd", LengthFile(sizeof spring, &spring, sizeof spring));
  // The letter case differs from the name in MasterCheckTest, and the summer book must load all
  // the same.
  Put("mkkiroku_N.ZRD", LengthFile(sizeof summer, &summer, sizeof summer));
  Put("MKKiroku.zrd", LengthFile(sizeof school, &school, sizeof school));
  PrefectureTable prefectures;
  Fill(&prefectures, sizeof prefectures, 4);
  Put("Mtdfken.zrd", LengthFile(sizeof prefectures, &prefectures, sizeof prefectures));
  auto system = std::make_unique<SystemRecord>();
  Fill(system.get(), sizeof(SystemRecord), 5);
  Put("Msystem.zrd", LengthFile(sizeof(SystemRecord), system.get(), sizeof(SystemRecord)));
  auto people = std::make_unique<KounaiTable>();
  Fill(people->data(), sizeof(KounaiTable), 6);
  // There is no length field here: the table follows the eight-byte tag at once.
  std::vector<std::uint8_t> kounai = {'Z', 'R', 'N', 'K', 'U', 'N', 'A', 'I'};
  const auto people_bytes = BytesOf(*people);
  kounai.insert(kounai.end(), people_bytes.begin(), people_bytes.end());
  Put("MMKOUNAI.zrd", kounai);
  RecruitTable recruits;
  Fill(&recruits, sizeof recruits, 7);
  std::vector<std::uint8_t> bosyu = {1, 2, 3, 4};
  const auto r = BytesOf(recruits);
  bosyu.insert(bosyu.end(), r.begin(), r.end());
  Put("MBOSYU.zrd", bosyu);
  std::vector<std::uint8_t> bodies[PREFECTURES];
  std::vector<PrefectureEntry> entries;
  for (int p = 0; p < PREFECTURES; ++p) {
    bodies[p].resize(kPrefectureBytes);
    Fill(bodies[p].data(), kPrefectureBytes, 100 + static_cast<std::uint32_t>(p));
    entries.push_back({true, 0, static_cast<std::int32_t>(kPrefectureBytes), kPrefectureBytes});
  }
  Put("Mgakkou.zrd", SchoolsFile(entries, bodies));

  Master_ReadAtStartup();
  const GameState& g = Game_State();
  EXPECT_EQ(BytesOf(g.record_books[RECORD_BOOK_SPRING]), BytesOf(spring));
  EXPECT_EQ(BytesOf(g.record_books[RECORD_BOOK_SUMMER]), BytesOf(summer));
  EXPECT_EQ(BytesOf(g.record_books[RECORD_BOOK_SCHOOL]), BytesOf(school));
  EXPECT_EQ(BytesOf(g.record_books[RECORD_BOOK_INTERNET]), BytesOf(school));
  EXPECT_EQ(BytesOf(g.prefectures), BytesOf(prefectures));
  EXPECT_EQ(BytesOf(g.system), BytesOf(*system));
  EXPECT_EQ(BytesOf(g.kounai), BytesOf(*people));
  EXPECT_EQ(BytesOf(g.recruits), BytesOf(recruits));
  for (int p = 0; p < PREFECTURES; ++p) {
    EXPECT_EQ(std::memcmp(&g.school_db[static_cast<std::size_t>(p)], bodies[p].data(), kPrefectureBytes), 0) << p;
  }
}

// The file holds five schools, so the reader must stop after the fifth. The sixth, index 5, is
// filled and copied beforehand, so the last check can tell that neither data nor zeros were
// written to it.
TEST_F(MasterDataTest, AShortPrefectureFillsOnlyItsFirstSchools) {
  GameState& g = Game_State();
  Fill(&g.school_db[3], kPrefectureBytes, 9);
  const SchoolRecord kept = g.school_db[3][5];
  std::vector<std::uint8_t> bodies[PREFECTURES];
  bodies[3].resize(5 * sizeof(SchoolRecord));
  Fill(bodies[3].data(), bodies[3].size(), 10);
  // Three entries outside the file push the packed block to prefecture 3. They must be passed over
  // without making the call fail.
  std::vector<PrefectureEntry> entries(3, PrefectureEntry{false, 0x7FFFFFF0, 0, 0});
  entries.push_back({true, 0, static_cast<std::int32_t>(bodies[3].size()), bodies[3].size()});
  Put("Mgakkou.zrd", SchoolsFile(entries, bodies));
  ASSERT_EQ(Master_ReadSchools(&g.school_db, sizeof g.school_db), 0);
  EXPECT_EQ(std::memcmp(&g.school_db[3][0], bodies[3].data(), bodies[3].size()), 0);
  EXPECT_EQ(BytesOf(g.school_db[3][5]), BytesOf(kept));
}

TEST_F(MasterDataTest, MissingFilesLeaveRecordsAsTheyWereButForTheClearedHead) {
  GameState& g = Game_State();
  Fill(&g.system, sizeof g.system, 1);
  Fill(g.kounai.data(), sizeof g.kounai, 2);
  Fill(&g.recruits, sizeof g.recruits, 3);
  Fill(&g.record_books, sizeof g.record_books, 4);
  Fill(&g.prefectures, sizeof g.prefectures, 5);
  Fill(&g.school_db[0], kPrefectureBytes, 6);
  auto before = std::make_unique<GameState>();
  std::memcpy(static_cast<void*>(before.get()), &g, sizeof(GameState));

  Master_ReadAtStartup();
  // The people and recruiting tables are untouched; the readers with a
  // length field clear the first four bytes of their buffer first.
  EXPECT_EQ(BytesOf(g.kounai), BytesOf(before->kounai));
  EXPECT_EQ(BytesOf(g.recruits), BytesOf(before->recruits));
  // Both arguments are copies, so clearing the head of the old one leaves the snapshot alone.
  // Equality then asks two things at once: the first four bytes are zero now, and the rest is
  // unchanged.
  auto head_cleared = [](auto now, auto was) {
    std::memset(was.data(), 0, 4);
    return now == was;
  };
  EXPECT_TRUE(head_cleared(BytesOf(g.system), BytesOf(before->system)));
  EXPECT_TRUE(head_cleared(BytesOf(g.prefectures), BytesOf(before->prefectures)));
  for (int k = 0; k < RECORD_BOOKS; ++k) {
    EXPECT_TRUE(head_cleared(BytesOf(g.record_books[k]), BytesOf(before->record_books[k]))) << k;
  }
  EXPECT_TRUE(head_cleared(BytesOf(g.school_db[0]), BytesOf(before->school_db[0])));

  // A kind that names no file behaves like a missing file.
  RecordBook book;
  Fill(&book, sizeof book, 7);
  // The school book's file is present now, so a reader that fell back to it for kind 3 would
  // change more than the head of the buffer.
  Put("MKKiroku.zrd", LengthFile(10, &book, 10));
  RecordBook out;
  Fill(&out, sizeof out, 8);
  const auto out_before = BytesOf(out);
  // The result is 0 although nothing was read, so it does not tell a caller that the file is
  // missing. A null buffer gives -1.
  EXPECT_EQ(Master_ReadRecordBook(&out, sizeof out, 3), 0);
  EXPECT_TRUE(head_cleared(BytesOf(out), out_before));
  EXPECT_EQ(Master_ReadRecordBook(nullptr, 4, 2), -1);
  EXPECT_EQ(Master_ReadSchools(nullptr, 4), -1);
  EXPECT_EQ(Master_ReadKounai(nullptr), -1);
  EXPECT_EQ(Master_ReadBosyu(nullptr), -1);
}

// Buffers are filled with 0xEE before each call, so bytes the reader leaves alone can be told from
// those it wrote.
TEST_F(MasterDataTest, LengthsAndOffsetsThatDoNotFitAreClamped) {
  // Buffers of exactly their size, so that any write past them is caught.
  std::vector<std::uint8_t> bodies[PREFECTURES];
  for (auto& b : bodies) {
    b.resize(kPrefectureBytes + 1000);
    Fill(b.data(), b.size(), 20);
  }
  const std::int32_t longer = static_cast<std::int32_t>(kPrefectureBytes + 1000);
  const std::vector<PrefectureEntry> entries = {
      {true, 0, longer, kPrefectureBytes + 1000},  // longer than a prefecture
      {true, 0, -50, 10},                          // negative
      {false, 0x7FFFFFF0, 0, 0},                   // outside the file
      {false, -5, 0, 0},                           // before the file
      {true, 0, 0x7FFFFFFF, 3000},                 // past the file's end
  };
  Put("Mgakkou.zrd", SchoolsFile(entries, bodies));
  // Room for four whole prefectures and 3100 bytes of the fifth. That block claims 0x7FFFFFFF
  // bytes but is the last in the file with 3000 present, so the file's end stops the read and 100
  // bytes must keep 0xEE.
  std::vector<std::uint8_t> buffer(4 * kPrefectureBytes + 3100, 0xEE);
  ASSERT_EQ(Master_ReadSchools(buffer.data(), static_cast<int>(buffer.size())), 0);
  EXPECT_EQ(std::memcmp(buffer.data(), bodies[0].data(), kPrefectureBytes), 0);
  const auto untouched = [&](std::size_t from, std::size_t n) {
    return std::count(buffer.begin() + static_cast<long>(from), buffer.begin() + static_cast<long>(from + n), 0xEE) ==
           static_cast<long>(n);
  };
  // Prefecture 0 has 1000 bytes too many; written in full, they would land at the start of this
  // range. The range also covers the negative length and both bad offsets.
  EXPECT_TRUE(untouched(kPrefectureBytes, 3 * kPrefectureBytes));
  EXPECT_EQ(std::memcmp(buffer.data() + 4 * kPrefectureBytes, bodies[4].data(), 3000), 0);
  EXPECT_TRUE(untouched(4 * kPrefectureBytes + 3000, 100));

  // A prefecture that reaches past the caller's buffer fills what is left.
  Put("Mgakkou.zrd", SchoolsFile({{true, 0, static_cast<std::int32_t>(kPrefectureBytes), kPrefectureBytes},
                                  {true, 0, static_cast<std::int32_t>(kPrefectureBytes), kPrefectureBytes}},
                                 bodies));
  // The buffer ends 100 bytes into prefecture 1, so that block is cut by the room left and not by
  // its own length.
  std::vector<std::uint8_t> small(kPrefectureBytes + 100, 0xEE);
  ASSERT_EQ(Master_ReadSchools(small.data(), static_cast<int>(small.size())), 0);
  EXPECT_EQ(std::memcmp(small.data() + kPrefectureBytes, bodies[1].data(), 100), 0);

  // A length above the buffer fills the buffer; the file's end stops it too.
  PrefectureTable table;
  std::vector<std::uint8_t> long_body(1000, 0x42);
  Put("Mtdfken.zrd", LengthFile(1000, long_body.data(), long_body.size()));
  std::vector<std::uint8_t> exact(sizeof table, 0xEE);
  ASSERT_EQ(Master_ReadPrefectures(exact.data(), static_cast<int>(exact.size())), 0);
  EXPECT_EQ(exact, std::vector<std::uint8_t>(sizeof table, 0x42));
  // Now the file's end is the limit: of the 245 bytes claimed 20 exist, so bytes 0 to 19 change
  // and byte 20 keeps 0xEE.
  Put("Mtdfken.zrd", LengthFile(245, long_body.data(), 20));
  std::fill(exact.begin(), exact.end(), 0xEE);
  ASSERT_EQ(Master_ReadPrefectures(exact.data(), static_cast<int>(exact.size())), 0);
  EXPECT_EQ(std::count(exact.begin(), exact.begin() + 20, 0x42), 20);
  EXPECT_EQ(exact[20], 0xEE);

  // A short people file: what is there, the rest cleared.
  Put("MMKOUNAI.zrd", {'Z', 'R', 'N', 'K', 'U', 'N', 'A', 'I', 7, 7, 7});
  auto people = std::make_unique<KounaiTable>();
  // Set to 0xEE first, so the zeros expected after the three bytes must come from the reader. The
  // prefecture reader above leaves such bytes as they were.
  std::memset(people->data(), 0xEE, sizeof(KounaiTable));
  ASSERT_EQ(Master_ReadKounai(people.get()), 0);
  const auto bytes = BytesOf(*people);
  EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + 3, 7), 3);
  EXPECT_EQ(std::count(bytes.begin() + 3, bytes.end(), 0), static_cast<long>(bytes.size() - 3));
}

}  // namespace

namespace {

// A whole, sound set of master files: every record at its size, one school
// in each prefecture and every name row the generator draws.
class MasterCheckTest : public MasterDataTest {
 protected:
  // Builds a set that Master_CheckFiles must accept, so that a test can then spoil one file at a
  // time.
  void SetUp() override {
    MasterDataTest::SetUp();
    const std::vector<std::uint8_t> book(sizeof(RecordBook), 1);
    for (const char* name : {"MKKiroku_h.zrd", "MKKiroku_n.zrd", "MKKiroku.zrd"}) {
      Put(name, LengthFile(sizeof(RecordBook), book.data(), book.size()));
    }
    std::vector<std::uint8_t> bodies[PREFECTURES];
    std::vector<PrefectureEntry> entries;
    for (int p = 0; p < PREFECTURES; ++p) {
      bodies[p].assign(sizeof(SchoolRecord), static_cast<std::uint8_t>(p));
      entries.push_back({true, 0, static_cast<std::int32_t>(sizeof(SchoolRecord)), sizeof(SchoolRecord)});
    }
    Put("Mgakkou.zrd", SchoolsFile(entries, bodies));
    const std::vector<std::uint8_t> prefectures(sizeof(PrefectureTable), 2), system(sizeof(SystemRecord), 3);
    Put("Mtdfken.zrd", LengthFile(sizeof(PrefectureTable), prefectures.data(), prefectures.size()));
    Put("Msystem.zrd", LengthFile(sizeof(SystemRecord), system.data(), system.size()));
    // The eight leading bytes are 4 like the rest and not a tag, yet the untouched set has to
    // pass, so the check must not depend on a tag here. The same goes for the four leading bytes
    // of the next file.
    Put("MMKOUNAI.zrd", std::vector<std::uint8_t>(8 + sizeof(KounaiTable), 4));
    Put("MBOSYU.zrd", std::vector<std::uint8_t>(4 + sizeof(RecruitTable), 5));
    PutNames("Mname0.zrd", 26, 2002);
    PutNames("Mname1.zrd", 8, 1024);
    PutNames("Mname2.zrd", 7, 256);
  }
  void PutNames(const char* name, std::size_t row, std::size_t rows) {
    const std::vector<std::uint8_t> body(row * rows, 0x88);
    Put(name, LengthFile(static_cast<std::int32_t>(body.size()), body.data(), body.size()));
  }
  // Returns a copy, which a test can keep while it replaces the file. The file must exist, since
  // the pointer found is dereferenced.
  std::vector<std::uint8_t> Get(const char* name) { return *mem_.Bytes(std::string("\\GAME\\MasterEX\\") + name); }
};

// Spoils one file of a sound set at a time and expects the check to name it with the right state.
// A null name means that nothing is wrong, which is asked for both before and after the loop.
TEST_F(MasterCheckTest, NamesTheFirstMissingOrDamagedFile) {
  ASSERT_EQ(Master_CheckFiles().name, nullptr) << Master_CheckFiles().name;
  using State = MasterFileState;
  auto cut = [](std::vector<std::uint8_t> b, std::size_t n) {
    b.resize(n);
    return b;
  };
  auto with_le32 = [](std::vector<std::uint8_t> b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  struct Case {
    const char* label;
    const char* file;
    std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> damage;  // null: removed
    State state;
  };
  // Byte 8 starts the stored length, or in Mgakkou.zrd the offset table, where prefecture 3 is at
  // 8 + 4 * 3 = 20. The family name case stores 26 * 2001 = 52026, which is whole rows and less
  // than the 52052 bytes present, so the missing row alone must make it fail.
  const Case cases[] = {
      {"missing book", "MKKiroku.zrd", nullptr, State::Missing},
      {"empty system", "Msystem.zrd", [&](auto b) { return cut(b, 0); }, State::Damaged},
      {"system cut short", "Msystem.zrd", [&](auto b) { return cut(b, b.size() - 1); }, State::Damaged},
      {"system length smaller", "Msystem.zrd", [&](auto b) { return with_le32(b, 8, 100); }, State::Damaged},
      {"prefectures length negative", "Mtdfken.zrd", [&](auto b) { return with_le32(b, 8, -1); }, State::Damaged},
      {"school offset into the table", "Mgakkou.zrd", [&](auto b) { return with_le32(b, 8 + 4 * 3, 8); },
       State::Damaged},
      {"school offset past the end", "Mgakkou.zrd", [&](auto b) { return with_le32(b, 8 + 4 * 48, 0x7FFFFFF0); },
       State::Damaged},
      {"schools cut short", "Mgakkou.zrd", [&](auto b) { return cut(b, b.size() - 1); }, State::Damaged},
      {"part of a school", "Mgakkou.zrd",
       [&](auto b) {
         // The first prefecture's block claims one byte less than a school.
         const std::size_t at = static_cast<std::size_t>(b[8]) | static_cast<std::size_t>(b[9]) << 8;
         // Two bytes of the offset are enough because prefecture 0's block comes right after the
         // table, at 8 + 4 * PREFECTURES. The length lies at that very place, ahead of the school.
         return with_le32(b, at, static_cast<std::int32_t>(sizeof(SchoolRecord)) - 1);
       },
       State::Damaged},
      {"people cut short", "MMKOUNAI.zrd", [&](auto b) { return cut(b, b.size() - 1); }, State::Damaged},
      {"recruits missing", "MBOSYU.zrd", nullptr, State::Missing},
      {"recruits cut short", "MBOSYU.zrd", [&](auto b) { return cut(b, 100); }, State::Damaged},
      {"family names one row short", "Mname0.zrd", [&](auto b) { return with_le32(b, 8, 26 * 2001); },
       State::Damaged},
      {"boys' names not whole rows", "Mname1.zrd", [&](auto b) { return with_le32(b, 8, 8 * 1024 + 3); },
       State::Damaged},
      {"girls' names cut short", "Mname2.zrd", [&](auto b) { return cut(b, b.size() - 7); }, State::Damaged},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> good = Get(c.file);
    if (c.damage) {
      Put(c.file, c.damage(good));
    } else {
      mem_.Delete(std::string("\\GAME\\MasterEX\\") + c.file);
    }
    const MasterFileCheck check = Master_CheckFiles();
    EXPECT_STREQ(check.name, c.file) << c.label;
    EXPECT_EQ(check.state, c.state) << c.label;
    // Puts the sound file back; otherwise a later case could be answered with the name of this
    // one.
    Put(c.file, good);
  }
  EXPECT_EQ(Master_CheckFiles().name, nullptr);
}

}  // namespace
