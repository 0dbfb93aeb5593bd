/*
 * Checks the files of a world folder against the rules in the forge's tables and returns one line
 * of text per problem, so an empty list means that nothing was found. Run takes the files in a
 * fixed order, because the name lists, school counts and school names gathered early are what the
 * system file, record books and recruits are compared with later. A file that is missing or has
 * the wrong size ends its own check and the run goes on; only a missing master folder stops
 * everything. Nothing is written to the folder.
 */
#include "tools/forge/forge_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "data/list_columns.h"
#include "data/names.h"
#include "data/records.h"
#include "tools/forge/forge_rules.h"
#include "tools/forge/forge_text.h"
#include "tools/forge/forge_world.h"

namespace forge {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 become where char is signed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The entry of `dir` named `name` whatever its case, or an empty path.
fs::path FindEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // An empty dir is accepted so that the result of a failed search can be passed on. The
  // error_code form of is_directory reports a missing folder as false instead of throwing.
  if (dir.empty() || !fs::is_directory(dir, ec)) return {};
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (Lower(entry.path().filename().string()) == Lower(name)) return entry.path();
  }
  return {};
}

// No master file comes near this; a larger one is not read at all.
constexpr std::uintmax_t kMaxMasterBytes = 64u << 20;

// The bytes of a regular file; nothing, with the reason, for a folder, an
// unreadable file or one over kMaxMasterBytes.
std::optional<Bytes> ReadWhole(const fs::path& path, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    *error = "not a file";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  // Tested before the buffer is made, so an oversized file costs no memory.
  if (ec || size > kMaxMasterBytes) {
    *error = ec ? "cannot be read" : std::to_string(size) + " bytes, too large";
    return std::nullopt;
  }
  Bytes bytes(static_cast<std::size_t>(size));
  std::ifstream f(path, std::ios::binary);
  // read also fails when fewer bytes arrive than file_size promised, so a partly read file is not
  // returned. An empty file gives empty Bytes, not an error.
  if (!f || !f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    *error = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

// Copies the bytes instead of casting the pointer, because the offset need not be aligned. The
// value is taken in the machine's byte order, and the caller must make sure that at + 4 does not
// pass the end.
std::int32_t I32At(const Bytes& b, std::size_t at) {
  std::int32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Holds the state of one run over one folder. Nothing is cleared at the start, so a second Run on
// the same object would find every name of the first already in the sets and report it as
// repeated.
class Checker {
 public:
  explicit Checker(const std::string& folder) : root_(folder) {}

  std::vector<std::string> Run() {
    master_ = FindEntry(root_, kMasterFolder);
    if (master_.empty()) {
      Fail(std::string("no folder ") + kMasterFolder);
      return problems_;
    }
    // The order from here on matters: CheckNames fills the lists that CheckBooks and CheckRecruits
    // search, CheckPrefectures the counts for CheckSchools and CheckSystem, and CheckSchools the
    // school names for CheckBooks. If one of those files cannot be read, the checks that depend on
    // it report problems as well.
    CheckFolders();
    CheckNames();
    const int counts_ok = CheckPrefectures();
    // The number of records in each block comes from the prefecture table, so without it the
    // schools file cannot be walked.
    if (counts_ok) CheckSchools();
    CheckSystem();
    CheckBooks();
    CheckKounai();
    CheckRecruits();
    CheckMusic();
    return problems_;
  }

 private:
  void Fail(const std::string& what) {
    // The list stops at 200 entries, so a list of that length may be incomplete.
    if (problems_.size() < 200) problems_.push_back(what);
  }

  std::optional<Bytes> Read(const char* name) {
    const fs::path path = FindEntry(master_, name);
    if (path.empty()) {
      Fail(std::string(name) + ": missing");
      return std::nullopt;
    }
    std::string error;
    auto bytes = ReadWhole(path, &error);
    if (!bytes) Fail(std::string(name) + ": " + error);
    return bytes;
  }

  // The body of a "magic, length, body" file when its length is `size`.
  std::optional<Bytes> ReadBody(const char* name, std::size_t size) {
    auto bytes = Read(name);
    if (!bytes) return std::nullopt;
    // Twelve bytes stand before the body, with its length in the last four: a body of 100 needs a
    // file of 112 bytes holding 100 at offset 8. The size is compared first, so I32At is not
    // reached on a file too short for it.
    if (bytes->size() != 12 + size || I32At(*bytes, 8) != static_cast<std::int32_t>(size)) {
      Fail(std::string(name) + ": " + std::to_string(bytes->size()) + " bytes, not a length field of " +
           std::to_string(size) + " and its body");
      return std::nullopt;
    }
    return Bytes(bytes->begin() + 12, bytes->end());
  }

  // A name field: full-width kanji, 1..max characters, zero after the text.
  bool NameField(const std::uint8_t* p, std::size_t size, int max_chars, std::string* text) {
    *text = Text_Field(p, size);
    // Bytes left over behind the text make the field invalid, even though the name itself reads
    // correctly.
    for (std::size_t i = text->size(); i < size; ++i) {
      if (p[i] != 0) return false;
    }
    // The text has been handed back by now, so callers have a name to compare further even when
    // the result is false.
    const int n = Text_FullWidthLength(*text);
    return n >= 1 && n <= max_chars && Text_IsKanji(*text);
  }

  void CheckFolders() {
    for (const char* sub : {"DATA1", "DATA2", "DATA3", "DATA4", "DATA5", "Tnmt", "html"}) {
      if (FindEntry(root_, sub).empty()) Fail(std::string("no folder ") + sub);
    }
  }

  // Checks the three name lists and keeps their contents for the later checks. A bad row is
  // reported but still stored, so one fault here does not also turn up as an unknown name
  // elsewhere.
  void CheckNames() {
    if (auto body = ReadBody(kFamilyFile, kFamilyRows * kFamilyNameRowSize)) {
      std::map<std::string, int> readings, names;
      for (int r = 0; r < kFamilyRows; ++r) {
        const std::uint8_t* row = body->data() + r * kFamilyNameRowSize;
        const std::string where = std::string(kFamilyFile) + ": row " + std::to_string(r);
        std::string name;
        const std::string reading = Text_Field(row + 12, kReadingBytes);
        // A family row holds a four-byte id, then the name at +4 and the reading at +12.
        if (I32At(*body, static_cast<std::size_t>(r) * kFamilyNameRowSize) != r) Fail(where + ": id is not the row");
        if (!NameField(row + 4, kFamilyNameBytes, 4, &name)) Fail(where + ": family name is not 1 to 4 kanji");
        if (!Text_IsKatakana(reading) || Text_FullWidthLength(reading) > 7) {
          Fail(where + ": reading is not 1 to 7 katakana");
        }
        // emplace leaves the first entry in place, so the lookup names the earlier row: if rows 3
        // and 9 share a reading, the message for row 9 points to row 3.
        if (!readings.emplace(reading, r).second) Fail(where + ": reading repeats row " + std::to_string(readings[reading]));
        if (!names.emplace(name, r).second) Fail(where + ": name repeats row " + std::to_string(names[name]));
        // Rows are added in order and none is skipped, so the index into family_ is the row
        // number; CheckRecruits relies on that.
        family_.push_back({name, reading});
      }
    }
    if (auto body = ReadBody(kBoysFile, kBoyRows * kBoyNameRowSize)) {
      for (int r = 0; r < kBoyRows; ++r) {
        const std::uint8_t* row = body->data() + r * kBoyNameRowSize;
        const std::string where = std::string(kBoysFile) + ": row " + std::to_string(r);
        std::string name;
        // The id is two bytes with the low one first: 0x2C, 0x01 make 300.
        if ((row[0] | row[1] << 8) != r) Fail(where + ": id is not the row");
        if (!NameField(row + 2, kGivenNameBytes, 3, &name)) Fail(where + ": name is not 1 to 3 kanji");
        if (!boys_.insert(name).second) Fail(where + ": name repeats");
      }
    }
    if (auto body = ReadBody(kGirlsFile, kGirlRows * kGirlNameRowSize)) {
      for (int r = 0; r < kGirlRows; ++r) {
        const std::uint8_t* row = body->data() + r * kGirlNameRowSize;
        const std::string where = std::string(kGirlsFile) + ": row " + std::to_string(r);
        std::string name;
        if (!NameField(row + 1, kGivenNameBytes, 3, &name)) Fail(where + ": name is not 1 to 3 kanji");
        if (!girls_.insert(name).second) Fail(where + ": name repeats");
      }
    }
  }

  // True when the school counts could be read.
  bool CheckPrefectures() {
    auto body = ReadBody(kPrefecturesFile, sizeof(PrefectureTable));
    if (!body) return false;
    std::memcpy(prefectures_.data(), body->data(), sizeof prefectures_);
    // Set once the table is copied, before its rows are judged. This flag and the return value say
    // that counts are present, not that they are within range.
    prefectures_read_ = true;
    for (int p = 0; p < kPrefectures; ++p) {
      const PrefectureRow& row = prefectures_[static_cast<std::size_t>(p)];
      const std::string where = std::string(kPrefecturesFile) + ": prefecture " + std::to_string(p);
      const unsigned word = Rec_U16(row, 0);
      // The region sits in bits 6 to 9 and the other bits must be zero, so region 3 is the word 3
      // << 6 = 192.
      if (((word >> 6) & 15) != static_cast<unsigned>(kPrefectureRules[static_cast<std::size_t>(p)].region) ||
          (word & ~(15u << 6)) != 0) {
        Fail(where + ": region bits differ from the calendar's region");
      }
      if (row.school_count < kMinSchools || row.school_count > kMaxSchools) {
        Fail(where + ": " + std::to_string(row.school_count) + " schools");
      }
    }
    return true;
  }

  // Checks one record and adds it to the caller's tallies. The name sets and tiers cover one
  // prefecture, while private_powerhouses runs through the whole file, with private schools in
  // slot 1 and the rest in slot 0.
  void CheckSchool(const SchoolRecord& s, int p, int i, std::set<std::string>& names1, std::set<std::string>& names2,
                   int tiers[3], int private_powerhouses[2]) {
    const std::string where =
        std::string(kSchoolsFile) + ": prefecture " + std::to_string(p) + " school " + std::to_string(i);
    const auto fail = [&](const std::string& what) { Fail(where + ": " + what); };
    if (s.school != i || s.prefecture != p) fail("school or prefecture number does not match its place");
    if (s.founding != 0) fail("founding flag set");
    // Strength is the index into kStrengthRules, so a bad one ends the check here. Such a school
    // is then missing from the tier counts and from school_names_, which can lead to further
    // reports.
    if (s.strength > 6) {
      fail("strength above 6");
      return;
    }
    const StrengthRule& rule = kStrengthRules[s.strength];
    const Tier tier = TierOf(s.strength);
    ++tiers[tier];

    const std::string name1 = Text_Field(s.name, sizeof s.name);
    const std::string name2 = Text_Field(s.name2, sizeof s.name2);
    for (const std::string* n : {&name1, &name2}) {
      const int chars = Text_FullWidthLength(*n);
      if (chars < 1 || chars > 7) fail("name is not 1 to 7 full-width characters");
    }
    if (!names1.insert(name1).second) fail("name repeats in the prefecture");
    if (!names2.insert(name2).second) fail("second name form repeats in the prefecture");
    // This set spans all prefectures and takes only the first name form; it is what Holder looks a
    // record's school up in.
    school_names_.insert(name1);

    const unsigned word = Rec_U16(s, 41);
    const unsigned kind = word & 15;
    // Kinds 0 to 3 have to be the one given by the prefecture's rule; those from 4 to kKindLast
    // are accepted in any prefecture.
    if (kind > static_cast<unsigned>(kKindLast) ||
        (kind <= 3 && kind != static_cast<unsigned>(kPrefectureRules[static_cast<std::size_t>(p)].kind))) {
      fail("school kind " + std::to_string(kind) + " does not fit the prefecture");
    }
    if ((word >> 5) != static_cast<unsigned>(kSchoolWordValue)) fail("value of +41 bits 5-15 differs");
    if (tier == kPowerhouse) {
      ++private_powerhouses[kind == static_cast<unsigned>(kKindPrivate) ? 1 : 0];
    }

    // Turns a stored value back into its grade, the position in kBandValue, or -1 when the value
    // is not in the table.
    const auto band_grade = [](int v) {
      const auto it = std::find(kBandValue.begin(), kBandValue.end(), v);
      return it == kBandValue.end() ? -1 : static_cast<int>(it - kBandValue.begin());
    };
    // The nine team values are the bytes +43 to +51. The strength's grade range is moved by a
    // shift for each value: a range of 2 to 4 with a shift of 1 accepts grades 3 to 5.
    for (int k = 0; k < 9; ++k) {
      const int g = band_grade(Rec_U8(s, 43 + static_cast<std::size_t>(k)));
      if (g < 0) {
        fail("team value +" + std::to_string(43 + k) + " is not a band value");
      } else if (const int shift = GradeShift(rule, 43 + k);
                 g < rule.grade_lo + shift || g > rule.grade_hi + shift) {
        fail("team value +" + std::to_string(43 + k) + " does not fit strength " + std::to_string(s.strength));
      }
    }
    const unsigned e1 = Rec_U16(s, 52), e2 = Rec_U16(s, 54), e3 = Rec_U16(s, 56);
    // The first emblem part counts from 1, the other two from 0.
    if (e1 < 1 || e1 > kEmblem1Hi || e2 > kEmblem2Hi || e3 > kEmblem3Hi) fail("emblem part out of range");
    if (Rec_U8(s, 58) > kBuildingHi || Rec_U8(s, 59) > kFlagHi) fail("building or flag colour out of range");
    for (int part = 0; part < 6; ++part) {
      if (s.uniform_colours[part] > kUniformHi[static_cast<std::size_t>(part)]) {
        fail("uniform colour of part " + std::to_string(part + 1) + " out of range");
      }
    }
    if (s.first_years != 0) fail("first-year players present");
    // A count has to pass the fixed limits as well as the range of its strength, so a rule that
    // strayed outside those limits would show up too. The managers, reputation and budget below
    // are tested the same way.
    for (const int n : {static_cast<int>(s.second_years), static_cast<int>(s.third_years)}) {
      if (n < 9 || n > 20 || n < rule.year_lo || n > rule.year_hi) fail("year count " + std::to_string(n) + " out of range");
    }
    if (s.manager_count > 6 || s.manager_count < rule.managers_lo || s.manager_count > rule.managers_hi) {
      fail("club managers out of range");
    }
    if (s.reputation > 999 || s.reputation < rule.reputation_lo || s.reputation > rule.reputation_hi) {
      fail("reputation " + std::to_string(s.reputation) + " does not fit strength " + std::to_string(s.strength));
    }
    if (s.budget > 9999 || s.budget < rule.budget_lo || s.budget > rule.budget_hi) fail("budget out of range");
    for (int k = 0; k < REGISTERED_SLOTS; ++k) {
      if (s.registered[k] != REGISTERED_EMPTY || s.registered_position[k] != 9 || s.batting_place[k] != 9) {
        fail("registered slots not empty");
        // One report per school is enough, whichever slot was the first to fail.
        break;
      }
    }
  }

  // Walks a file made of 8 bytes, a table with one four-byte offset per prefecture and, at each
  // offset, a four-byte length followed by the school records. A bad offset or length skips only
  // its own prefecture.
  void CheckSchools() {
    auto bytes = Read(kSchoolsFile);
    if (!bytes) return;
    const Bytes& b = *bytes;
    const std::size_t table_end = 8 + 4 * PREFECTURES;
    if (b.size() < table_end) {
      Fail(std::string(kSchoolsFile) + ": shorter than its offset table");
      return;
    }
    int private_powerhouses[2] = {0, 0};
    for (int p = 0; p < PREFECTURES; ++p) {
      const std::string where = std::string(kSchoolsFile) + ": prefecture " + std::to_string(p);
      const std::int32_t at = I32At(b, 8 + 4 * static_cast<std::size_t>(p));
      // The first comparison also turns away negative offsets, so the cast in the second one
      // cannot wrap.
      if (at < static_cast<std::int32_t>(table_end) || static_cast<std::size_t>(at) + 4 > b.size()) {
        Fail(where + ": offset outside the file");
        continue;
      }
      const std::int32_t length = I32At(b, static_cast<std::size_t>(at));
      const int count = prefectures_[static_cast<std::size_t>(p)].school_count;
      // The length must match the count exactly before it is used to find the end of the block. As
      // the count comes from the prefecture table, a wrong number there is reported here too.
      if (length != count * static_cast<std::int32_t>(sizeof(SchoolRecord)) ||
          static_cast<std::size_t>(at) + 4 + static_cast<std::size_t>(length) > b.size()) {
        Fail(where + ": length " + std::to_string(length) + " is not its " + std::to_string(count) + " schools");
        continue;
      }
      // Fresh sets for each prefecture: a name may occur again in another one.
      std::set<std::string> names1, names2;
      int tiers[3] = {0, 0, 0};
      for (int i = 0; i < count; ++i) {
        SchoolRecord s;
        std::memcpy(&s, b.data() + at + 4 + static_cast<std::size_t>(i) * sizeof s, sizeof s);
        CheckSchool(s, p, i, names1, names2, tiers, private_powerhouses);
      }
      // The numbers of powerhouses and middling schools must be exactly what the two rule
      // functions give for this count.
      if (tiers[kPowerhouse] != PowerhouseCount(count) || tiers[kMiddling] != MiddlingCount(count)) {
        Fail(where + ": " + std::to_string(tiers[kPowerhouse]) + " powerhouses and " +
             std::to_string(tiers[kMiddling]) + " middling schools, not " + std::to_string(PowerhouseCount(count)) +
             " and " + std::to_string(MiddlingCount(count)));
      }
    }
    const int powerhouses = private_powerhouses[0] + private_powerhouses[1];
    // Whole-number form of the three-in-five test: with 10 powerhouses, 6 private ones pass (30
    // against 30) and 5 do not (25 against 30).
    if (powerhouses > 0 && private_powerhouses[1] * 5 < powerhouses * 3) {
      Fail(std::string(kSchoolsFile) + ": fewer than three in five powerhouses are private");
    }
  }

  // Compares the starting state with the forge's constants and, for the known schools, with the
  // prefecture table read earlier.
  void CheckSystem() {
    auto body = ReadBody(kSystemFile, sizeof(SystemRecord));
    if (!body) return;
    SystemRecord sys;
    std::memcpy(&sys, body->data(), sizeof sys);
    const auto fail = [&](const std::string& what) { Fail(std::string(kSystemFile) + ": " + what); };
    const DateWord d = sys.date;
    // Days count from 0, so day 0 is the first of the month.
    if (DateWord_Year(d) != 0 || DateWord_Month(d) != kFirstMonth || DateWord_Day(d) != 0 || DateWord_Weather(d) != 0) {
      fail("date is not a fine April 1 of year 0");
    }
    // As the date is the first of the month, its own weekday and the month's first weekday have to
    // agree.
    if (DateWord_Weekday(d) > 6 || DateWord_FirstWeekday(d) != DateWord_Weekday(d)) {
      fail("weekday bits disagree");
    }
    if (System_FirstMonth(sys) != static_cast<unsigned>(kFirstMonth) || System_PlayMode(sys) != 0) {
      fail("first month or play mode wrong");
    }
    if (Rec_U16(sys, 32) == 0 || Rec_U16(sys, 34) == 0) fail("first edition numbers missing");
    // A slot may hold 0 up to and including hi; 0 marks a slot without a command, which the test
    // for default shortcuts builds on.
    const auto slots_ok = [](const U8* p, std::size_t n, int hi) {
      return std::all_of(p, p + n, [&](U8 v) { return v <= hi; });
    };
    if (!slots_ok(sys.season_commands, sizeof sys.season_commands, kSeasonCommands) ||
        !slots_ok(sys.season_keys, sizeof sys.season_keys, kSeasonCommands) ||
        !slots_ok(sys.match_commands, sizeof sys.match_commands, kMatchCommands) ||
        !slots_ok(sys.match_keys, sizeof sys.match_keys, kMatchCommands)) {
      fail("a shortcut slot is outside its catalogue");
    }
    if (std::all_of(std::begin(sys.season_commands), std::end(sys.season_commands), [](U8 v) { return v == 0; })) {
      fail("no default shortcuts");
    }
    for (int k = 0; k < kKnownSchools; ++k) {
      const int p = Rec_U8(sys, kKnownPrefectures + static_cast<std::size_t>(k));
      // Read as a signed number, so a stored 0xFFFF becomes -1 and is refused by s >= 0.
      const int s = static_cast<std::int16_t>(Rec_U16(sys, kKnownNumbers + 2 * static_cast<std::size_t>(k)));
      // The tests stand in this order so that the table is indexed only with a valid prefecture
      // and after it has been read.
      const bool exists = p < kPrefectures && s >= 0 && prefectures_read_ &&
                          s < prefectures_[static_cast<std::size_t>(p)].school_count;
      if (!exists) fail("known school " + std::to_string(k) + " is no school of the world");
    }
    // The defaults are written into a blank record and only the column bytes are compared, so this
    // check follows ListColumns_WriteDefaults when the defaults change.
    SystemRecord expected{};
    ListColumns_WriteDefaults(expected);
    if (std::memcmp(sys.list_columns, expected.list_columns, sizeof sys.list_columns) != 0) {
      fail("the player list's columns are not the default rows");
    }
  }

  // Accepts a holder whose family name, given name and, if asked for, school were stored by the
  // earlier checks. Given names are sought among the boys only, and the school may be in any
  // prefecture.
  bool Holder(const RecordEntry& e, bool with_school) {
    const std::string family = Text_Field(e.family_name, sizeof e.family_name);
    const std::string given = Text_Field(e.given_name, sizeof e.given_name);
    const bool family_ok = std::any_of(family_.begin(), family_.end(), [&](const NameRow& r) { return r.name == family; });
    return family_ok && boys_.count(given) &&
           (!with_school || school_names_.count(Text_Field(e.school_name, sizeof e.school_name)));
  }

  // The position of a file in this list is also the first index into kAverageRanges and
  // kRecordRanges, so the order has to match those tables.
  void CheckBooks() {
    const char* files[3] = {kSpringBookFile, kSummerBookFile, kSchoolBookFile};
    for (int book = 0; book < 3; ++book) {
      auto body = ReadBody(files[book], sizeof(RecordBook));
      if (!body) continue;
      RecordBook b;
      std::memcpy(b.data(), body->data(), sizeof b);
      const auto fail = [&](int entry, const std::string& what) {
        Fail(std::string(files[book]) + ": entry " + std::to_string(entry) + ": " + what);
      };
      const RecordRange& avg = kAverageRanges[static_cast<std::size_t>(book)];
      if (b[0].value < static_cast<U32>(avg.a_lo) || b[0].value > static_cast<U32>(avg.a_hi)) fail(0, "average out of range");
      for (int r = 0; r < kCountingRecords; ++r) {
        const RecordRange& range = kRecordRanges[static_cast<std::size_t>(book)][static_cast<std::size_t>(r)];
        // Entry 0 is the average, and counting record r fills the two entries after it in turn: r
        // = 3 uses entries 7 and 8, each with its own range.
        const U32 a = b[static_cast<std::size_t>(1 + 2 * r)].value, bv = b[static_cast<std::size_t>(2 + 2 * r)].value;
        if (a < static_cast<U32>(range.a_lo) || a > static_cast<U32>(range.a_hi)) fail(1 + 2 * r, "value out of range");
        if (bv < static_cast<U32>(range.b_lo) || bv > static_cast<U32>(range.b_hi)) fail(2 + 2 * r, "value out of range");
      }
      for (int k = 0; k <= 23; ++k) {
        if (!Holder(b[static_cast<std::size_t>(k)], true)) fail(k, "holder is not a listed name of a school of the world");
      }
      // Entries 24 to 26 and 27 to 29 are two lists filled from the front. Empty entries are
      // allowed, but a holder that follows an empty one in the same list is reported.
      for (int first : {24, 27}) {
        bool empty_seen = false;
        for (int k = first; k < first + 3; ++k) {
          const RecordEntry& e = b[static_cast<std::size_t>(k)];
          const bool empty = e.family_name[0] == 0;
          if (!empty && (empty_seen || !Holder(e, true))) fail(k, "feat holder out of place or unknown");
          empty_seen = empty_seen || empty;
        }
      }
    }
  }

  void CheckKounai() {
    auto bytes = Read(kKounaiFile);
    if (!bytes) return;
    // The size is compared first, so begin() + 8 is formed only on a file that is long enough. The
    // first 8 bytes may hold anything.
    if (bytes->size() != 8 + sizeof(KounaiTable) ||
        !std::all_of(bytes->begin() + 8, bytes->end(), [](std::uint8_t v) { return v == 0; })) {
      Fail(std::string(kKounaiFile) + ": not a magic and 91,760 zero bytes");
    }
  }

  // Checks each entry against the name lists and the value ranges; the contents of the 4-byte
  // header are not examined.
  void CheckRecruits() {
    auto bytes = Read(kRecruitFile);
    if (!bytes) return;
    if (bytes->size() != 4 + sizeof(RecruitTable)) {
      Fail(std::string(kRecruitFile) + ": not a 4-byte header and 13,000 bytes");
      return;
    }
    RecruitTable t;
    std::memcpy(t.data(), bytes->data() + 4, sizeof t);
    for (int n = 0; n < kRecruits; ++n) {
      const RecruitEntry& e = t[static_cast<std::size_t>(n)];
      const auto fail = [&](const std::string& what) {
        Fail(std::string(kRecruitFile) + ": entry " + std::to_string(n + 1) + ": " + what);
      };
      // Entry numbers count from 1, so the first entry holds 1.
      if (e.number != n + 1) fail("number is not its place");
      if (e.sex > 1) {
        fail("sex out of range");
        // The remaining checks choose their lists and limits by sex, so the rest of this entry is
        // skipped.
        continue;
      }
      const bool girl = e.sex == 1;
      const int id = e.family_name_id;
      // The id is a row of the family list, with row 0 not accepted. The size test comes before
      // the lookups and also covers a names file that could not be read, when family_ is empty.
      if (id < 1 || id > kFamilyNameLastRow || id >= static_cast<int>(family_.size()) ||
          family_[static_cast<std::size_t>(id)].name != Text_Field(e.family_name, sizeof e.family_name) ||
          family_[static_cast<std::size_t>(id)].reading != Text_Field(e.family_reading, sizeof e.family_reading)) {
        fail("family name is not its list row");
      }
      const std::string given = Text_Field(e.given_name, sizeof e.given_name);
      if (!(girl ? girls_ : boys_).count(given)) fail("given name is not in its list");
      const std::string reading = Text_Field(e.given_reading, sizeof e.given_reading);
      if (!Text_IsKatakana(reading) || Text_FullWidthLength(reading) > 7) fail("given reading is not katakana");
      const int face_hi[2][5] = {{32, 88, 176, 91, 4}, {32, 46, 140, 98, 4}};
      // The first row of limits is for boys, the second for girls. Parts count from 0, except that
      // a boy's part 1 must lie between 65 and 88.
      for (int k = 0; k < 5; ++k) {
        if (e.face[k] > face_hi[girl][k] || (!girl && k == 1 && e.face[k] < 65)) fail("portrait part out of range");
      }
      // Only the low six bits hold the value. They cannot exceed 63, so for a boy's height only
      // the lower limit of 22 can fail.
      const int height = e.height_word & 63, weight = e.weight_word & 63;
      if (height < (girl ? 12 : 22) || height > (girl ? 36 : 63) || weight < 12 || weight > 53) {
        fail("height or weight out of range");
      }
      if (e.star_sign > 11 || e.blood_type > 3 || e.position > 8) fail("sign, blood type or position out of range");
    }
  }

  void CheckMusic() {
    const fs::path path = FindEntry(master_, kMusicFile);
    if (path.empty()) {
      Fail(std::string(kMusicFile) + ": missing");
      return;
    }
    std::string error;
    const auto bytes = ReadWhole(path, &error);
    if (!bytes) {
      Fail(std::string(kMusicFile) + ": " + error);
      return;
    }
    const std::string text(bytes->begin(), bytes->end());
    const std::size_t end = text.find("\r\n");
    // Without a line break end is npos and substr takes the whole text, so a file holding just the
    // setting passes.
    if (text.substr(0, end) != kMusicSetting) Fail(std::string(kMusicFile) + ": first line is not DMUSIC=0");
  }

  fs::path root_, master_;
  std::vector<std::string> problems_;
  std::vector<NameRow> family_;
  std::set<std::string> boys_, girls_, school_names_;
  PrefectureTable prefectures_{};
  // CheckSystem needs this because, unlike CheckSchools, it also runs when the prefecture table
  // could not be read.
  bool prefectures_read_ = false;
};

}  // namespace

// Each call builds its own Checker, so nothing carries over from one folder to the next.
std::vector<std::string> Check_World(const std::string& folder) { return Checker(folder).Run(); }

}  // namespace forge
