#include "data/save_slots.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "data/game_state.h"
#include "data/lzw.h"
#include "data/save_failure.lines.h"
#include "data/school_file.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

// --- The record files ---

struct LzwFile {
  const char* name;
  const char* magic;
  int write_buffer;  // compression buffer
  int read_buffer;   // no more body bytes than this are read
};

constexpr LzwFile kOb{"ob.zrd", "ZRNOBDAT", 830250, 830250};
constexpr LzwFile kNwstd{"NWSTD.ZRD", "ZRNKNWST", 16605, 17205};
constexpr LzwFile kBosyu{"bosyu.zrd", "ZRNBOSYU", 39000, 39000};
constexpr LzwFile kRetiredPlayers{"intai_s.zrd", "ZRNINTAS", 172050, 172050};
constexpr LzwFile kRetiredManagers{"intai_m.zrd", "ZRNINTAM", 8700, 8700};
constexpr LzwFile kPrefectures{"tdfken.zrd", "ZRNTDFKN", 735, 735};
constexpr LzwFile kBooks[RECORD_BOOKS] = {{"kkiroku_h.zrd", "ZRNKREC1", 3441, 3441},
                                          {"kkiroku_n.zrd", "ZRNKREC1", 3441, 3441},
                                          {"kkiroku_k.zrd", "ZRNKREC1", 3441, 3441},
                                          {"kkiroku_i.zrd", "ZRNKREC1", 3441, 3441}};
constexpr LzwFile kKounai{"kounai.zrd", "ZRNKOUNA", 275280, 275280};
constexpr LzwFile kTaikai{"taikai.zrd", "ZRNTAIKA", 1329, 1329};
constexpr LzwFile kEvents{"hap.zrd", "ZRNEVENT", 12750, 12750};

constexpr const char* kSystemName = "system.zrd";
constexpr const char* kSystemReadName = "SYSTEM.ZRD";
constexpr const char* kMasterSystemName = "MSYSTEM.ZRD";
constexpr const char* kSystemMagic = "ZRNSYSTM";
constexpr const char* kScheduleName = "sche.zrd";
constexpr const char* kScheduleMagic = "ZRNSCHED";
constexpr const char* kTournamentName = "TNMT_INF.ZRD";
constexpr const char* kTournamentMagic = "ZRNTNMT0";
constexpr const char* kTModeName = "t_mode.dat";
constexpr const char* kTModeMagic = "ZRNTMODE";
constexpr const char* kKounaiMasterName = "MMKOUNAI.ZRD";
constexpr const char* kKounaiMasterMagic = "ZRNKUNAI";
constexpr int kKounaiMasterBuffer = 275280;

// The tournament file holds a header and two tables; nothing real comes
// near this.
constexpr std::size_t kTournamentFileLimit = std::size_t{64} << 20;

const char* const kSlotFileNames[] = {"SYSTEM.ZRD"};

// --- Reading, by path ---

// The body of a record file as a writer of ours made it: the file's own
// magic, a stored length of 1..limit and the whole body present. A null
// body when any of that fails.
DataBody CheckedBody(const std::vector<std::uint8_t>& image, const char* magic, int limit) {
  if (image.size() < DATA_HEADER_BYTES || std::memcmp(image.data(), magic, DATA_MAGIC_BYTES) != 0) {
    return {nullptr, 0};
  }
  const std::int32_t stored = DataFiles_Le32(image.data() + DATA_MAGIC_BYTES);
  if (stored <= 0 || stored > limit || static_cast<std::size_t>(stored) > image.size() - DATA_HEADER_BYTES) {
    return {nullptr, 0};
  }
  return {image.data() + DATA_HEADER_BYTES, stored};
}

// How a checked read of one file of a slot ended.
enum class Read { kMissing, kRead, kDamaged };

// A raw record file: a checked body of 1..capacity bytes (exactly capacity
// when whole) into the cleared buffer. The buffer is only changed when the
// file is read.
Read ReadRawAt(const std::string& path, const char* magic, void* buffer, int capacity, bool whole) {
  std::vector<std::uint8_t> image;
  if (DataFiles_ReadAll(path, DATA_HEADER_BYTES + static_cast<std::size_t>(capacity), image) != 1) {
    return Read::kMissing;
  }
  const DataBody body = CheckedBody(image, magic, capacity);
  if (!body.data || (whole && body.length != capacity)) return Read::kDamaged;
  std::memset(buffer, 0, static_cast<std::size_t>(capacity));
  std::memcpy(buffer, body.data, static_cast<std::size_t>(body.length));
  return Read::kRead;
}

int ReadSystemAt(const std::string& path, void* buffer, int capacity) {
  if (!buffer || capacity < 0 || path.empty()) return -1;
  return ReadRawAt(path, kSystemMagic, buffer, capacity, false) == Read::kRead ? 0 : -1;
}

int ReadScheduleAt(const std::string& path, ScheduleRecord* record) {
  if (!record || path.empty()) return -1;
  std::vector<std::uint8_t> image;
  if (DataFiles_ReadAll(path, DATA_HEADER_BYTES + sizeof(ScheduleRecord), image) != 1) return 0;
  const DataBody body = DataFile_Body(image, sizeof(ScheduleRecord));
  std::memset(record, 0, sizeof(ScheduleRecord));
  if (body.length > 0) std::memcpy(record, body.data, static_cast<std::size_t>(body.length));
  return 0;
}

int ReadLzwAt(const std::string& path, const LzwFile& file, void* record, int size) {
  if (!record || size < 0 || path.empty()) return -1;
  std::vector<std::uint8_t> image;
  if (DataFiles_ReadAll(path, DATA_HEADER_BYTES + static_cast<std::size_t>(file.read_buffer), image) != 1) return 0;
  DataFile_DecodeLzw(DataFile_Body(image, file.read_buffer), record, size);
  return 0;
}

// An LZW record file of a slot: a checked body that decodes to the whole
// record. The record may be partly written when the file is damaged.
Read ReadLzwChecked(const std::string& path, const LzwFile& file, void* record, int size) {
  std::vector<std::uint8_t> image;
  if (DataFiles_ReadAll(path, DATA_HEADER_BYTES + static_cast<std::size_t>(file.read_buffer), image) != 1) {
    return Read::kMissing;
  }
  const DataBody body = CheckedBody(image, file.magic, file.read_buffer);
  if (!body.data) return Read::kDamaged;
  const int got = Lzw_Decompress(static_cast<std::uint8_t*>(record), size, body.data, body.length);
  return got == size ? Read::kRead : Read::kDamaged;
}

int ReadLzw(int folder, const LzwFile& file, void* record, int size) {
  const std::string path = DataFiles_Path(folder, file.name);
  if (path.empty()) return -1;
  return ReadLzwAt(path, file, record, size);
}

// --- Writing, by path ---

// Writes a file's bytes to a path: one of the two below.
using Writer = int (*)(const std::string& path, const std::vector<std::uint8_t>& bytes, DataWrite kind);

int WriteReplace(const std::string& path, const std::vector<std::uint8_t>& bytes, DataWrite kind) {
  return DataFiles_WriteReplace(path, bytes, kind);
}

// Into the staging folder, which is swapped in whole.
int WriteDirect(const std::string& path, const std::vector<std::uint8_t>& bytes, DataWrite kind) {
  return DataFiles_WriteDirect(path, bytes.data(), bytes.size(), kind);
}

int WriteRawAt(const std::string& path, const char* magic, const void* record, int size, Writer write,
               DataWrite kind) {
  if (path.empty() || !record || size < 0) return -1;
  return write(path, DataFile_EncodeRaw(magic, record, size), kind);
}

int WriteLzwAt(const std::string& path, const LzwFile& file, const void* record, int size, Writer write,
               DataWrite kind) {
  if (path.empty() || !record) return -1;
  std::vector<std::uint8_t> bytes;
  if (!DataFile_EncodeLzw(file.magic, record, size, file.write_buffer, bytes)) return -1;
  return write(path, bytes, kind);
}

int WriteLzw(int folder, const LzwFile& file, const void* record, int size) {
  return WriteLzwAt(DataFiles_Path(folder, file.name), file, record, size, WriteReplace,
                    DataFiles_WriteKind(folder, file.name));
}

int WriteRaw(int folder, const char* name, const char* magic, const void* record, int size) {
  return WriteRawAt(DataFiles_Path(folder, name), magic, record, size, WriteReplace,
                    DataFiles_WriteKind(folder, name));
}

int WriteBytes(int folder, const char* name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = DataFiles_Path(folder, name);
  if (path.empty()) return -1;
  return DataFiles_WriteReplace(path, bytes, DataFiles_WriteKind(folder, name));
}

// --- The tournament file ---

constexpr int kHeaderBytes = static_cast<int>(sizeof(TournamentInfo));

TournamentTables& Tables() {
  static TournamentTables tables;
  return tables;
}

std::vector<std::uint8_t> EncodeTournament(const TournamentInfo& info, const TournamentTables& tables) {
  TournamentInfo header = info;
  header.team_table_size = static_cast<I32>(tables.teams.size());
  header.node_table_size = static_cast<I32>(tables.nodes.size());
  // The file's size is known up front: one buffer, each part copied to its place.
  std::vector<std::uint8_t> out(DATA_MAGIC_BYTES + kHeaderBytes + tables.teams.size() + tables.nodes.size());
  std::uint8_t* p = std::copy_n(kTournamentMagic, DATA_MAGIC_BYTES, out.data());
  p = std::copy_n(reinterpret_cast<const std::uint8_t*>(&header), kHeaderBytes, p);
  p = std::copy(tables.teams.begin(), tables.teams.end(), p);
  std::copy(tables.nodes.begin(), tables.nodes.end(), p);
  return out;
}

void DecodeTournament(const std::vector<std::uint8_t>& image, TournamentInfo& info, TournamentTables& tables) {
  std::memset(&info, 0, sizeof info);
  std::size_t pos = std::min<std::size_t>(image.size(), DATA_MAGIC_BYTES);
  const std::size_t header = std::min<std::size_t>(image.size() - pos, kHeaderBytes);
  if (header > 0) std::memcpy(&info, image.data() + pos, header);
  pos += header;
  tables.teams.clear();
  tables.nodes.clear();
  const int a = DataFiles_Clamp(info.team_table_size, static_cast<std::int64_t>(image.size() - pos), INT32_MAX);
  if (a > 0) {
    tables.teams.assign(image.begin() + static_cast<std::ptrdiff_t>(pos),
                        image.begin() + static_cast<std::ptrdiff_t>(pos) + a);
    pos += static_cast<std::size_t>(a);
    const int b = DataFiles_Clamp(info.node_table_size, static_cast<std::int64_t>(image.size() - pos), INT32_MAX);
    tables.nodes.assign(image.begin() + static_cast<std::ptrdiff_t>(pos),
                        image.begin() + static_cast<std::ptrdiff_t>(pos) + b);
  }
  // Handles and addresses of another run mean nothing here.
  info.team_heap = 0;
  info.team_block = 0;
  info.node_heap = 0;
  info.node_block = 0;
  info.team_table = 0;
  info.node_table = 0;
  info.team_table_size = static_cast<I32>(tables.teams.size());
  info.node_table_size = static_cast<I32>(tables.nodes.size());
  tables.team_count = static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<I32>(info.team_count)));
}

// A bracket as the tournament code builds it: 4..512 teams, tables of N x 32
// and (2N - 1) x 72 bytes, depth 1..9, every link inside the node table and
// the level starts rising from the entrants (0) to the final (last node).
bool TournamentConsistent(const TournamentInfo& info, const TournamentTables& tables) {
  const int n = info.team_count;
  if (n < 4 || n > 512) return false;
  const int count = 2 * n - 1;
  if (tables.teams.size() != static_cast<std::size_t>(n) * sizeof(TournamentTeam) ||
      tables.nodes.size() != static_cast<std::size_t>(count) * sizeof(BracketNode) || info.node_count != count ||
      info.depth < 1 || info.depth > 9) {
    return false;
  }
  const auto* nodes = reinterpret_cast<const BracketNode*>(tables.nodes.data());
  auto link_ok = [&](int v) { return v == -1 || (v >= 0 && v < count); };
  for (int i = 0; i < count; ++i) {
    const BracketNode& node = nodes[i];
    if (!link_ok(node.parent) || !link_ok(node.left) || !link_ok(node.right) || node.depth < 0 ||
        node.depth > info.depth || (node.left < 0) != (node.right < 0)) {
      return false;
    }
  }
  int previous = -1;
  for (int m = 0; m < 10; ++m) {
    const int start = info.level_start[m];
    if (m > info.depth) {
      if (start != -1) return false;
      continue;
    }
    if (start <= previous || start >= count) return false;
    previous = start;
  }
  return info.level_start[0] == 0 && info.level_start[info.depth] == count - 1;
}

// Reads the image into the header and the tables; tables that are not a
// bracket the tournament code could have written load as none at all.
void ApplyTournament(const std::vector<std::uint8_t>& image, TournamentInfo& info, TournamentTables& tables) {
  DecodeTournament(image, info, tables);
  if (!tables.teams.empty() && !TournamentConsistent(info, tables)) {
    tables = TournamentTables{};
    info.team_count = 0;
    info.node_count = 0;
    info.depth = 0;
    info.rounds_left = -1;
    info.team_table_size = 0;
    info.node_table_size = 0;
    for (int m = 0; m < 10; ++m) info.level_start[m] = -1;
  }
}

int ReadTournamentAt(const std::string& path, TournamentInfo& info, TournamentTables& tables) {
  if (path.empty()) return -1;
  std::vector<std::uint8_t> image;
  if (DataFiles_ReadAll(path, kTournamentFileLimit, image) != 1) return -1;
  ApplyTournament(image, info, tables);
  return 0;
}

// A tournament file as the writer made it: the magic, the whole header and
// both tables of the sizes it gives.
bool TournamentFileWhole(const std::vector<std::uint8_t>& image) {
  if (image.size() < DATA_MAGIC_BYTES + sizeof(TournamentInfo) ||
      std::memcmp(image.data(), kTournamentMagic, DATA_MAGIC_BYTES) != 0) {
    return false;
  }
  TournamentInfo info;
  std::memcpy(&info, image.data() + DATA_MAGIC_BYTES, sizeof info);
  const std::int64_t a = static_cast<I32>(info.team_table_size);
  const std::int64_t b = static_cast<I32>(info.node_table_size);
  return a >= 0 && b >= 0 &&
         DATA_MAGIC_BYTES + static_cast<std::int64_t>(sizeof info) + a + b <= static_cast<std::int64_t>(image.size());
}

// --- The records of a slot ---

// Everything a slot holds besides the school files, read before the game's
// own records are touched. A record whose file is missing is not copied
// back, so the game keeps what it held.
struct SlotRecords {
  SystemRecord system;
  ScheduleRecord schedule;
  ObTable alumni;
  KounaiTable kounai;
  TaikaiRecord taikai;
  NewMemberTable new_members;
  TeamBlock retired_players;
  ManagerTable retired_managers;
  RecruitTable recruits;
  TournamentInfo tournament_info;
  std::array<RecordBook, RECORD_BOOKS> record_books;
  PrefectureTable prefectures;
  EventStateTable events;
  // The own school file fills only what its blocks decode.
  SchoolRecord school;
  DirectorRecord director;
  ManagerTable managers;
  TeamBlock team;
  DirectorIndex director_index;
};

// The LZW record files of a slot in the order they are read, with the
// game's record each one replaces.
struct SlotItem {
  const LzwFile* file;
  void* record;
  void* target;
  int size;
};
constexpr std::size_t kSlotLzwFiles = 13;

std::array<SlotItem, kSlotLzwFiles> SlotItems(SlotRecords& r, GameState& g) {
  return {{
      {&kOb, &r.alumni, &g.alumni, sizeof r.alumni},
      {&kKounai, &r.kounai, &g.kounai, sizeof r.kounai},
      {&kTaikai, &r.taikai, &g.taikai, sizeof r.taikai},
      {&kNwstd, &r.new_members, &g.new_members, sizeof r.new_members},
      {&kRetiredPlayers, &r.retired_players, &g.retired_players, sizeof r.retired_players},
      {&kRetiredManagers, &r.retired_managers, &g.retired_managers, sizeof r.retired_managers},
      {&kBosyu, &r.recruits, &g.recruits, sizeof r.recruits},
      {&kBooks[0], &r.record_books[0], &g.record_books[0], sizeof(RecordBook)},
      {&kBooks[1], &r.record_books[1], &g.record_books[1], sizeof(RecordBook)},
      {&kBooks[2], &r.record_books[2], &g.record_books[2], sizeof(RecordBook)},
      {&kBooks[3], &r.record_books[3], &g.record_books[3], sizeof(RecordBook)},
      {&kPrefectures, &r.prefectures, &g.prefectures, sizeof r.prefectures},
      {&kEvents, &r.events, &g.events, sizeof r.events},
  }};
}

struct SlotSchoolFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The records of a slot being read take most of a megabyte; one block is
// kept between reads, so that the probe, the check and the load of a slot
// do not each map it anew. Its bytes are never read before they are
// written, as with a fresh block.
std::unique_ptr<SlotRecords> g_spare_records;
std::unique_ptr<SchoolFileImage> g_spare_school;

template <typename T>
std::unique_ptr<T> TakeSpare(std::unique_ptr<T>& spare) {
  return spare ? std::move(spare) : std::make_unique_for_overwrite<T>();
}

// A whole slot, read and checked before anything of the game in play is
// touched.
struct SlotImage {
  SlotImage() = default;
  SlotImage(const SlotImage&) = delete;
  SlotImage& operator=(const SlotImage&) = delete;
  ~SlotImage() {
    if (!g_spare_records) g_spare_records = std::move(records);
  }
  std::unique_ptr<SlotRecords> records = TakeSpare(g_spare_records);
  TournamentTables tables;
  bool schedule_read = false;
  std::array<bool, kSlotLzwFiles> lzw_read{};
  std::vector<SlotSchoolFile> schools;
};

// The school files of a slot: every "C*.ZRD" named after a prefecture and
// a school, with the magic and every block intact; the own school's file
// among them fills the own records, and the directors of the user's
// prefecture fill the director index.
bool ReadSlotSchools(const std::string& folder, const char* own, SlotImage& slot) {
  SlotRecords& r = *slot.records;
  std::memset(r.director_index.data(), 0, sizeof r.director_index);
  // Each decode clears the image first.
  std::unique_ptr<SchoolFileImage> image = TakeSpare(g_spare_school);
  struct GiveBack {
    std::unique_ptr<SchoolFileImage>& image;
    ~GiveBack() {
      if (!g_spare_school) g_spare_school = std::move(image);
    }
  } give_back{image};
  bool own_found = false;
  for (std::string& name : DataFiles_Layer().ListFiles(folder, "C*.ZRD")) {
    int prefecture = 0;
    int school = 0;
    if (Save_ParseSchoolFileName(name.c_str(), &prefecture, &school) != 0) return false;
    std::vector<std::uint8_t> bytes;
    if (DataFiles_ReadAll(folder + name, SCHOOL_FILE_MAX_BYTES + 1, bytes) != 1 ||
        bytes.size() > SCHOOL_FILE_MAX_BYTES) {
      return false;
    }
    SchoolFile_Decode(bytes.data(), bytes.size(), *image);
    if (!image->magic_ok || std::any_of(std::begin(image->decoded), std::end(image->decoded), [](int d) {
          return d < 0;
        })) {
      return false;
    }
    // The index has no entry for school numbers of 219 and above.
    if (prefecture == r.system.prefecture && school < DIRECTOR_INDEX_ENTRIES) {
      r.director_index[static_cast<std::size_t>(school)] = image->director;
    }
    if (strcasecmp(name.c_str(), own) == 0) {
      own_found = true;
      void* outputs[SCHOOL_FILE_BLOCKS] = {&r.school, &r.director, r.managers.data(), r.team.data()};
      const void* decoded[SCHOOL_FILE_BLOCKS] = {&image->school, &image->director, &image->managers,
                                                 &image->players};
      for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) {
        std::memcpy(outputs[i], decoded[i], static_cast<std::size_t>(image->decoded[i]));
      }
    }
    slot.schools.push_back({std::move(name), std::move(bytes)});
  }
  return own_found;
}

// Reads the slot in the folder (a path ending in a separator) whole. false
// when the system record, the tournament file or the own school's file is
// missing, or when any file is not as a save writes it: a wrong magic, a
// stored length out of range or past the end, a body that does not decode
// to its whole record, a user's school outside the tables.
bool ReadSlot(const std::string& folder, SlotImage& slot) {
  SlotRecords& r = *slot.records;
  auto at = [&](const char* name) { return folder + name; };
  if (ReadRawAt(at(kSystemReadName), kSystemMagic, &r.system, sizeof r.system, true) != Read::kRead) return false;
  char own[16];
  if (Save_MakeSchoolFileName(own, sizeof own, r.system.prefecture, r.system.school) != 0) return false;
  const Read schedule = ReadRawAt(at(kScheduleName), kScheduleMagic, &r.schedule, sizeof r.schedule, true);
  if (schedule == Read::kDamaged) return false;
  slot.schedule_read = schedule == Read::kRead;
  std::vector<std::uint8_t> image;
  if (DataFiles_ReadAll(at(kTournamentName), kTournamentFileLimit, image) != 1 || !TournamentFileWhole(image)) {
    return false;
  }
  ApplyTournament(image, r.tournament_info, slot.tables);
  const auto items = SlotItems(r, Game_State());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const SlotItem& item = items[i];
    const Read got = ReadLzwChecked(at(item.file->name), *item.file, item.record, item.size);
    if (got == Read::kDamaged) return false;
    slot.lzw_read[i] = got == Read::kRead;
  }
  return ReadSlotSchools(folder, own, slot);
}

// Puts a slot's school files into the game folder: all of them are written
// under temporary names first and then renamed over their names, so that a
// copy that fails leaves the game folder's school files as they were.
int PutSchoolFiles(const std::string& game, const std::vector<SlotSchoolFile>& files) {
  DataFileLayer& fs = DataFiles_Layer();
  auto temp = [&](const SlotSchoolFile& f) { return game + f.name + ".tmp"; };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const SlotSchoolFile& f = files[i];
    if (DataFiles_WriteDirect(temp(f), f.bytes.data(), f.bytes.size(), DataWrite::kWork) != 0) {
      const unsigned long error = fs.LastError();
      for (std::size_t j = 0; j <= i; ++j) fs.Delete(temp(files[j]));
      DataFiles_ReportSystemError(error);
      return -1;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!fs.Rename(temp(files[i]), game + files[i].name, false)) {
      const unsigned long error = fs.LastError();
      for (std::size_t j = i; j < files.size(); ++j) fs.Delete(temp(files[j]));
      DataFiles_ReportSystemError(error);
      return -1;
    }
  }
  return 0;
}

SaveAfterLoadHook g_after_load = nullptr;

// --- Slot folders ---

// "...\DATAn" (no trailing separator), empty when it cannot be made.
std::string SlotBase(int slot) {
  std::string path = DataFiles_Path(slot, "");
  if (!path.empty()) path.pop_back();
  return path;
}

bool ClearFolder(const std::string& base) {
  return DataFiles_ClearFolder(base + "\\", "*", true);
}

bool SlotReadsWhole(const std::string& base) {
  SlotImage image;
  return ReadSlot(base + "\\", image);
}

// Brings the slot's folders into a clean state: the slot and nothing else.
bool RecoverSlot(int slot) {
  DataFiles_WaitForRemovals();
  const std::string base = SlotBase(slot);
  if (base.empty()) return false;
  DataFileLayer& fs = DataFiles_Layer();
  const std::string staged = base + ".NEW";
  const std::string old = base + ".OLD";
  const bool has_slot = fs.Kind(base) == 2;
  bool has_staged = fs.Kind(staged) == 2;
  bool has_old = fs.Kind(old) == 2;
  if (!has_slot) {
    // The old slot is only moved aside once the staged one is written whole:
    // a save that stopped between its two renames is finished here. A
    // staged slot that does not read whole is not trusted over the old one.
    if (has_staged && has_old && SlotReadsWhole(staged) && fs.Rename(staged, base, true)) {
      has_staged = false;
    } else if (has_old && fs.Rename(old, base, true)) {
      has_old = false;
    }
  }
  bool ok = true;
  if (has_staged) ok = ClearFolder(staged) && ok;
  if (has_old) ok = ClearFolder(old) && ok;
  return ok;
}

// The files of a slot, in the order they are written.
int WriteSlotFiles(const std::string& folder, const GameState& g) {
  auto at = [&](const char* name) { return folder + name; };
  constexpr DataWrite staged = DataWrite::kStaged;
  if (WriteRawAt(at(kSystemName), kSystemMagic, &g.system, sizeof g.system, WriteDirect, staged) != 0) return -1;
  if (WriteRawAt(at(kScheduleName), kScheduleMagic, &g.schedule, sizeof g.schedule, WriteDirect, staged) != 0) {
    return -1;
  }
  struct Item {
    const LzwFile& file;
    const void* record;
    int size;
  };
  const Item items[] = {
      {kOb, &g.alumni, sizeof g.alumni},
      {kNwstd, &g.new_members, sizeof g.new_members},
      {kBosyu, &g.recruits, sizeof g.recruits},
      {kRetiredPlayers, &g.retired_players, sizeof g.retired_players},
      {kRetiredManagers, &g.retired_managers, sizeof g.retired_managers},
      {kPrefectures, &g.prefectures, sizeof g.prefectures},
      {kBooks[0], &g.record_books[0], sizeof(RecordBook)},
      {kBooks[1], &g.record_books[1], sizeof(RecordBook)},
      {kBooks[2], &g.record_books[2], sizeof(RecordBook)},
      {kBooks[3], &g.record_books[3], sizeof(RecordBook)},
      {kKounai, &g.kounai, sizeof g.kounai},
      {kTaikai, &g.taikai, sizeof g.taikai},
      {kEvents, &g.events, sizeof g.events},
  };
  for (const Item& item : items) {
    if (WriteLzwAt(at(item.file.name), item.file, item.record, item.size, WriteDirect, staged) != 0) return -1;
  }
  // The slot cannot be loaded without it, so its failure fails the save.
  return WriteDirect(at(kTournamentName), EncodeTournament(g.tournament_info, Tables()), staged);
}

// Copies the school files of one folder into another: each replaced whole,
// or written directly into a staging folder. A failure is shown as the
// system's error unless the caller tells the user itself (a save).
int CopySchoolFilesInto(const std::string& to, const std::string& from, bool atomic, DataWrite kind,
                        bool report = true) {
  DataFileLayer& fs = DataFiles_Layer();
  for (const std::string& name : fs.ListFiles(from, "C*.ZRD")) {
    if (DataFiles_Copy(from + name, to + name, atomic, kind) != 0) {
      if (report) DataFiles_ReportSystemError(fs.LastError());
      return -1;
    }
  }
  return 0;
}

int StageSlot(const std::string& staged, const GameState& g) {
  if (!DataFiles_Layer().MakeFolder(staged)) return -1;
  const std::string folder = staged + "\\";
  if (WriteSlotFiles(folder, g) != 0) return -1;
  char name[16];
  if (Save_MakeSchoolFileName(name, sizeof name, g.system.prefecture, g.system.school) != 0) return -1;
  const std::uint8_t flag = 0;
  if (Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, &flag, g.school, g.director, g.managers.data(),
                             g.team.data()) != 0) {
    return -1;
  }
  if (CopySchoolFilesInto(folder, DataFiles_Path(DATA_FOLDER_GAME, ""), false, DataWrite::kStaged, false) != 0) {
    return -1;
  }
  // Every file's bytes and name go to the disk together before the folder
  // is renamed into place.
  return DataFiles_Layer().SyncFolder(staged) ? 0 : -1;
}

// --- Why a save failed ---

SaveFailure g_save_failure = SaveFailure::kNone;
std::string g_taken_name;

SaveFailure FailureOfError(unsigned long code) {
  switch (code) {
    case ERROR_DISK_FULL:
      return SaveFailure::kDiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
      return SaveFailure::kNotWritable;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
    case ERROR_DIRECTORY:
      return SaveFailure::kNameTaken;
    default:
      return SaveFailure::kOther;
  }
}

// Ends a save with the reason the last failed file call gives.
int SaveFailedWithError() {
  g_save_failure = FailureOfError(DataFiles_Layer().LastError());
  return -1;
}

// The slot's folder and its two staging names must be free for folders: a
// file under one of them blocks the save whatever else is done.
bool SlotNamesFree(const std::string& base) {
  DataFileLayer& fs = DataFiles_Layer();
  for (const std::string& name : {base, base + ".NEW", base + ".OLD"}) {
    if (fs.Kind(name) == 1) {
      const std::size_t cut = name.find_last_of("\\/");
      g_taken_name = cut == std::string::npos ? name : name.substr(cut + 1);
      return false;
    }
  }
  return true;
}

}  // namespace

// --- Record files ---

int Save_ReadSystem(int folder, void* buffer, int capacity) {
  return ReadSystemAt(DataFiles_Path(folder, folder == DATA_FOLDER_MASTER ? kMasterSystemName : kSystemReadName),
                      buffer, capacity);
}

int Save_ReadSchedule(int folder, ScheduleRecord* record) {
  return ReadScheduleAt(DataFiles_Path(folder, kScheduleName), record);
}

int Save_ReadOb(int folder, void* record, int size) { return ReadLzw(folder, kOb, record, size); }
int Save_ReadNwstd(int folder, void* record, int size) { return ReadLzw(folder, kNwstd, record, size); }
int Save_ReadBosyu(int folder, void* record, int size) { return ReadLzw(folder, kBosyu, record, size); }
int Save_ReadPrefectures(int folder, void* record, int size) { return ReadLzw(folder, kPrefectures, record, size); }
int Save_ReadKounai(int folder, void* record, int size) { return ReadLzw(folder, kKounai, record, size); }
int Save_ReadTaikai(int folder, void* record, int size) { return ReadLzw(folder, kTaikai, record, size); }
int Save_ReadEvents(int folder, void* record, int size) { return ReadLzw(folder, kEvents, record, size); }

int Save_ReadRecordBook(int folder, void* record, int size, int kind) {
  if (kind < 0 || kind >= RECORD_BOOKS) return -1;
  return ReadLzw(folder, kBooks[kind], record, size);
}

int Save_ReadRetired(int folder) {
  GameState& g = Game_State();
  if (ReadLzw(folder, kRetiredPlayers, &g.retired_players, sizeof g.retired_players) != 0) return -1;
  return ReadLzw(folder, kRetiredManagers, &g.retired_managers, sizeof g.retired_managers);
}

int Save_WriteSystem(int folder, const void* record, int size) {
  return WriteRaw(folder, kSystemName, kSystemMagic, record, size);
}

int Save_WriteSchedule(int folder, const void* record, int size) {
  return WriteRaw(folder, kScheduleName, kScheduleMagic, record, size);
}

int Save_WriteOb(int folder, const void* record, int size) { return WriteLzw(folder, kOb, record, size); }
int Save_WriteNwstd(int folder, const void* record, int size) { return WriteLzw(folder, kNwstd, record, size); }
int Save_WriteBosyu(int folder, const void* record, int size) { return WriteLzw(folder, kBosyu, record, size); }
int Save_WritePrefectures(int folder, const void* record, int size) {
  return WriteLzw(folder, kPrefectures, record, size);
}
int Save_WriteKounai(int folder, const void* record, int size) { return WriteLzw(folder, kKounai, record, size); }
int Save_WriteTaikai(int folder, const void* record, int size) { return WriteLzw(folder, kTaikai, record, size); }
int Save_WriteEvents(int folder, const void* record, int size) { return WriteLzw(folder, kEvents, record, size); }

int Save_WriteRecordBook(int folder, const void* record, int size, int kind) {
  if (kind < 0 || kind >= RECORD_BOOKS) return -1;
  return WriteLzw(folder, kBooks[kind], record, size);
}

int Save_WriteRetired(int folder) {
  const GameState& g = Game_State();
  if (WriteLzw(folder, kRetiredPlayers, &g.retired_players, sizeof g.retired_players) != 0) return -1;
  return WriteLzw(folder, kRetiredManagers, &g.retired_managers, sizeof g.retired_managers);
}

int Save_WriteKounaiMaster(int folder, const void* table) {
  if (!table) return -1;
  std::vector<std::uint8_t> bytes(kKounaiMasterMagic, kKounaiMasterMagic + DATA_MAGIC_BYTES);
  bytes.resize(DATA_MAGIC_BYTES + kKounaiMasterBuffer);
  const int n = Lzw_Compress(bytes.data() + DATA_MAGIC_BYTES, kKounaiMasterBuffer,
                             static_cast<const std::uint8_t*>(table), sizeof(KounaiTable));
  if (n < 0) return -1;
  bytes.resize(DATA_MAGIC_BYTES + static_cast<std::size_t>(n));
  return WriteBytes(folder, kKounaiMasterName, bytes);
}

// --- Tournament ---

TournamentTables& Save_TournamentTables() { return Tables(); }

void Save_ResetTournament() {
  Tables() = TournamentTables{};
  std::memset(&Game_State().tournament_info, 0, sizeof(TournamentInfo));
}

int Save_ReadTournamentInfo(int folder) {
  return ReadTournamentAt(DataFiles_Path(folder, kTournamentName), Game_State().tournament_info, Tables());
}

int Save_WriteTournamentInfo(int folder) {
  return WriteBytes(folder, kTournamentName, EncodeTournament(Game_State().tournament_info, Tables()));
}

int Save_ReadTMode() {
  TModeTable& table = Game_State().tmode;
  const std::string path = DataFiles_Path(DATA_FOLDER_GAME, kTModeName);
  if (path.empty()) return -1;
  std::memset(&table, 0, sizeof table);
  std::memset(table.states, TMODE_EMPTY, sizeof table.states);
  std::vector<std::uint8_t> image;
  if (DataFiles_ReadAll(path, DATA_MAGIC_BYTES + sizeof(TModeTable), image) == 1 && image.size() > DATA_MAGIC_BYTES) {
    std::memcpy(&table, image.data() + DATA_MAGIC_BYTES, image.size() - DATA_MAGIC_BYTES);
  }
  return 0;
}

int Save_WriteTMode() {
  std::vector<std::uint8_t> bytes(kTModeMagic, kTModeMagic + DATA_MAGIC_BYTES);
  const auto* t = reinterpret_cast<const std::uint8_t*>(&Game_State().tmode);
  bytes.insert(bytes.end(), t, t + sizeof(TModeTable));
  return WriteBytes(DATA_FOLDER_GAME, kTModeName, bytes);
}

// --- Slots ---

int Save_SaveGame(int slot) {
  g_save_failure = SaveFailure::kOther;
  g_taken_name.clear();
  if (slot < DATA_FOLDER_SLOT_FIRST || slot >= SAVE_SLOTS) return -1;
  const std::string base = SlotBase(slot);
  if (base.empty()) return -1;
  if (!SlotNamesFree(base)) {
    g_save_failure = SaveFailure::kNameTaken;
    return -1;
  }
  if (!RecoverSlot(slot)) return SaveFailedWithError();
  DataFileLayer& fs = DataFiles_Layer();
  const std::string staged = base + ".NEW";
  const std::string old = base + ".OLD";
  if (StageSlot(staged, Game_State()) != 0) {
    SaveFailedWithError();
    ClearFolder(staged);
    return -1;
  }
  const bool had_slot = fs.Kind(base) == 2;
  // Both renames are in the same folder: the second's write-through puts
  // the first on the disk as well.
  if (had_slot && !fs.Rename(base, old, false)) {
    SaveFailedWithError();
    ClearFolder(staged);
    return -1;
  }
  if (!fs.Rename(staged, base, true)) {
    SaveFailedWithError();
    if (had_slot) fs.Rename(old, base, true);
    ClearFolder(staged);
    return -1;
  }
  // The new slot is in place; the old copy goes while the game goes on
  // (what is left of it is removed by the next recovery).
  if (had_slot) fs.RemoveFolderLater(old);
  g_save_failure = SaveFailure::kNone;
  return 0;
}

SaveFailure Save_LastSaveFailure() { return g_save_failure; }

std::string Save_FailureText(int slot, SaveFailure why) {
  // The slot as the data select names it: "データ１" .. "データ５".
  static const char* const kDigits[SAVE_SLOTS] = {"１", "２", "３", "４", "５"};
  const char* digit = Sj(kDigits[std::clamp(slot, 0, SAVE_SLOTS - 1)]);
  char line[160];
  std::snprintf(line, sizeof line, kLineNotSaved, digit);
  std::string text = line;
  text += "\n";
  switch (why) {
    case SaveFailure::kDiskFull:
      text += kLineDiskFull;
      break;
    case SaveFailure::kNotWritable:
      text += kLineNotWritable;
      break;
    case SaveFailure::kNameTaken:
      std::snprintf(line, sizeof line, kLineNameTaken, g_taken_name.empty() ? "?" : g_taken_name.c_str());
      text += line;
      break;
    default:
      text += kLineOtherFailure;
      break;
  }
  text += "\n";
  text += kLineGameGoesOn;
  return text;
}

void Save_ShowSaveFailure(HWND owner, int slot) {
  const std::string text = Save_FailureText(slot, Save_LastSaveFailure());
  MessageBoxA(owner, text.c_str(), Sj("ルーデン２"), MB_OK | MB_ICONEXCLAMATION);
}

int Save_CheckSlot(int slot) {
  if (slot < DATA_FOLDER_SLOT_FIRST || slot >= SAVE_SLOTS) return -1;
  if (!RecoverSlot(slot)) return -1;
  const std::string folder = DataFiles_Path(slot, "");
  if (folder.empty()) return -1;
  SlotImage image;
  return ReadSlot(folder, image) ? 0 : -1;
}

int Save_SlotHasData(int slot) {
  if (slot < DATA_FOLDER_SLOT_FIRST || slot >= SAVE_SLOTS) return 0;
  const std::string folder = DataFiles_Path(slot, "");
  if (folder.empty()) return 0;
  return DataFiles_Layer().ListFiles(folder, "*.ZRD").empty() ? 0 : 1;
}

int Save_LoadGame(int slot) {
  if (slot < DATA_FOLDER_SLOT_FIRST || slot >= SAVE_SLOTS) return -1;
  if (!RecoverSlot(slot)) return -1;
  const std::string folder = DataFiles_Path(slot, "");
  const std::string game = DataFiles_Path(DATA_FOLDER_GAME, "");
  if (folder.empty() || game.empty()) return -1;
  GameState& g = Game_State();
  SlotImage image;
  SlotRecords& r = *image.records;
  // The own school file fills only what its blocks decode.
  r.school = g.school;
  r.director = g.director;
  r.managers = g.managers;
  r.team = g.team;
  if (!ReadSlot(folder, image)) return -1;
  if (PutSchoolFiles(game, image.schools) != 0) return -1;

  // The whole slot is read: now it becomes the game in play.
  g.system = r.system;
  if (image.schedule_read) g.schedule = r.schedule;
  const auto items = SlotItems(r, g);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (image.lzw_read[i]) std::memcpy(items[i].target, items[i].record, static_cast<std::size_t>(items[i].size));
  }
  g.tournament_info = r.tournament_info;
  Tables() = std::move(image.tables);
  g.school = r.school;
  g.director = r.director;
  g.managers = r.managers;
  g.team = r.team;
  g.director_index = r.director_index;
  if (g_after_load) g_after_load();
  return 0;
}

SaveAfterLoadHook Save_SetAfterLoadHook(SaveAfterLoadHook hook) {
  SaveAfterLoadHook previous = g_after_load;
  g_after_load = hook;
  return previous;
}

int Save_RecoverSlots() {
  bool ok = true;
  for (int slot = DATA_FOLDER_SLOT_FIRST; slot < SAVE_SLOTS; ++slot) ok = RecoverSlot(slot) && ok;
  return ok ? 0 : -1;
}

int Save_SlotFileExists(int folder, int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kSlotFileNames))) return -1;
  const std::string path = DataFiles_Path(folder, kSlotFileNames[index]);
  if (path.empty()) return -1;
  DataFileLayer& fs = DataFiles_Layer();
  DataFileLayer::Handle f = fs.OpenRead(path);
  if (!f) return 0;
  fs.Close(f);
  return 1;
}

int Save_GetSlotTime(int folder, SYSTEMTIME* out) {
  if (!out) return -1;
  std::memset(out, 0, sizeof *out);
  const std::string path = DataFiles_Path(folder, kSystemReadName);
  if (path.empty()) return -1;
  FILETIME written;
  FILETIME local;
  if (!DataFiles_Layer().LastWriteTime(path, &written)) return -1;
  if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, out)) return -1;
  return 0;
}

int Save_CopySchoolFiles(int destination, int source) {
  const std::string to = DataFiles_Path(destination, "");
  const std::string from = DataFiles_Path(source, "");
  if (to.empty() || from.empty()) return -1;
  return CopySchoolFilesInto(to, from, true, destination == DATA_FOLDER_GAME ? DataWrite::kWork : DataWrite::kKept);
}

int Save_DeleteDataFiles(int folder) {
  const std::string path = DataFiles_Path(folder, "");
  if (path.empty()) return -1;
  DataFiles_ClearFolder(path, "*.ZRD", false);
  return 0;
}

int Save_DeleteFile(int folder, const char* name) {
  const std::string path = DataFiles_Path(folder, name);
  if (!name || path.empty()) return -1;
  DataFiles_Layer().Delete(path);
  return 0;
}
