/*
 * Turns one school's records into its file and back, and rebuilds the director index from a folder
 * of such files. Writing clamps the sizes, encodes the whole image in memory and then replaces the
 * file; the exceptions are the flag-only update and the two writers that work on an open handle.
 * Reading decodes into an image that marks each block as decoded, empty or damaged, reports damage
 * through the installed handler, and then copies the decoded bytes out. The buffers for packing
 * and reading are kept per thread, while the quiet reader's damage mark is shared by the whole
 * process.
 */
#include "data/school_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/lzw.h"
#include "platform/cp932.h"

namespace {

const char* FatalText() { return Sj("データに異常個所が見られます\nゲームを終了します"); }

std::string BlockText(int block) {
  char code[24];  // room for any int
  // The number is padded to three digits: block 3 ends the message with "code 003".
  std::snprintf(code, sizeof code, "\n code %03d", block);
  return std::string(Sj("データに異常個所が見られます")) + code;
}

// The path of a school file: folder 99 takes the name as a full path.
std::string SchoolFilePath(int folder, const char* name) {
  // A null name becomes an empty path, which the readers and writers here turn into -1 before
  // touching a file.
  if (!name) return {};
  if (folder == DATA_FOLDER_FULL_PATH) return name;
  return DataFiles_Path(folder, name);
}

// block counts from 0 here, unlike the reported numbers, which count from 1. Excess is cut
// silently: 400 bytes of managers (block 2) become 348, which is six records.
int ClampSize(int size, int block) { return std::clamp(size, 0, SCHOOL_BLOCK_CAPACITY[block]); }

SchoolBlocks ClampedBlocks(const void* school, int school_size, const void* director, int director_size,
                           const void* managers, int managers_size, const void* players, int players_size) {
  SchoolBlocks b{{school, director, managers, players}, {school_size, director_size, managers_size, players_size}};
  // A null block loses its size, whatever the caller passed, so that the offset table and the
  // encoder agree that it is empty.
  for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) b.size[i] = b.data[i] ? ClampSize(b.size[i], i) : 0;
  return b;
}

// The image is complete before the file is touched, so a block that fails to compress leaves the
// old file as it was. magic must have at least DATA_MAGIC_BYTES readable characters.
int WriteImage(int folder, const char* name, const char* magic, const std::uint8_t* flag, const SchoolBlocks& blocks) {
  const std::string path = SchoolFilePath(folder, name);
  if (path.empty() || !magic) return -1;
  std::vector<std::uint8_t> image;
  if (!SchoolFile_Encode(image, magic, flag, blocks)) return -1;
  // A full path belongs to no numbered folder whose write kind could be looked up, so it is
  // written as kept data.
  return DataFiles_WriteReplace(path, image, folder == DATA_FOLDER_FULL_PATH ? DataWrite::kKept
                                                                           : DataFiles_WriteKind(folder, name));
}

// Writes wherever the handle stands and leaves it open; seeking and closing stay with the caller.
int WriteAtPosition(DataFileLayer::Handle file, const std::vector<std::uint8_t>& bytes) {
  if (!file) return -1;
  return DataFiles_Layer().Write(file, bytes.data(), static_cast<int>(bytes.size())) ? 0 : -1;
}

}  // namespace

// --- Names ---

int Save_MakeSchoolFileName(char* out, int size, int prefecture, int school) {
  if (!out || size <= 0) return -1;
  if (prefecture < 0 || prefecture >= PREFECTURES || school < 0 || school > 249) return -1;
  // snprintf returns the length it wanted, so n >= size means the name was cut. Prefecture 3,
  // school 12 gives "C03012.ZRD": 10 characters, so size must be at least 11.
  const int n = std::snprintf(out, static_cast<std::size_t>(size), "C%02d%03d.ZRD", prefecture, school);
  return n > 0 && n < size ? 0 : -1;
}

int Save_ParseSchoolFileName(const char* name, int* prefecture, int* school) {
  if (prefecture) *prefecture = 0;
  if (school) *school = 0;
  // The outputs are already zero here, so a failed parse leaves 0 and not an old value.
  if (!name || !prefecture || !school || name[0] == '\0') return -1;
  int digits[5];
  for (int i = 0; i < 5; ++i) {
    const char c = name[1 + i];  // a terminator is no digit, so nothing past it is read
    if (c < '0' || c > '9') return -1;
    digits[i] = c - '0';
  }
  // Only the five digits count; the first character and whatever follows the digits are not
  // checked. "C03012.ZRD" gives p = 3 and s = 12.
  const int p = digits[0] * 10 + digits[1];
  const int s = digits[2] * 100 + digits[3] * 10 + digits[4];
  if (p >= PREFECTURES || s >= 250) return -1;
  *prefecture = p;
  *school = s;
  return 0;
}

// --- Coding ---

void SchoolFile_Offsets(const SchoolBlocks& blocks, std::int32_t offsets[4]) {
  offsets[0] = SCHOOL_FILE_FIRST_BLOCK;
  // Each step adds the previous block's 4-byte length field and its raw size: sizes 1198, 85 and
  // 348 give 25, 1227, 1316 and 1668. In a compressed file the blocks are usually of other
  // lengths, so these are not positions to seek to.
  for (int i = 1; i < 4; ++i) offsets[i] = offsets[i - 1] + 4 + blocks.size[i - 1];
}

// Appends to out, which may already hold the magic. After false, out contains a partial image and
// must not be written.
bool SchoolFile_EncodeBlocks(std::vector<std::uint8_t>& out, const std::uint8_t* flag, const std::int32_t* offsets,
                             const SchoolBlocks& blocks, bool compressed) {
  if (flag) out.push_back(*flag);
  if (offsets) {
    for (int i = 0; i < 4; ++i) DataFiles_PutLe32(out, offsets[i]);
  }
  // The coder's output space, kept from file to file: only grown, never
  // cleared (the coder writes every byte it reports).
  thread_local std::vector<std::uint8_t> packed;
  for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) {
    const auto* raw = static_cast<const std::uint8_t*>(blocks.data[i]);
    const int size = raw ? std::max(blocks.size[i], 0) : 0;
    if (!compressed) {
      // The raw form drops a null block entirely, without even a length, while the compressed form
      // below stores a length of 0 to keep four blocks in place.
      if (!raw) continue;
      DataFiles_PutLe32(out, size);
      out.insert(out.end(), raw, raw + size);
      continue;
    }
    if (size == 0) {
      DataFiles_PutLe32(out, 0);  // an empty block: no body
      continue;
    }
    // Three times the raw size covers sizes above the usual capacity. A full player block needs
    // 172,050 by that rule, so its fixed 275,280 wins.
    const std::size_t room = static_cast<std::size_t>(std::max(SCHOOL_BLOCK_BUFFER[i], size * 3));
    if (packed.size() < room) packed.resize(room);
    // The limit passed is room and not packed.size(), so it does not depend on how large an
    // earlier block made the buffer.
    const int n = Lzw_Compress(packed.data(), static_cast<int>(room), raw, size);
    if (n < 0) return false;
    DataFiles_PutLe32(out, n);
    out.insert(out.end(), packed.begin(), packed.begin() + n);
  }
  return true;
}

bool SchoolFile_Encode(std::vector<std::uint8_t>& out, const char* magic, const std::uint8_t* flag,
                       const SchoolBlocks& blocks) {
  // assign discards what out held before. The magic is stored without a terminator.
  out.assign(magic, magic + DATA_MAGIC_BYTES);
  const std::uint8_t zero = 0;
  std::int32_t offsets[4];
  // The table uses the sizes as given, so they must already be clamped, with 0 for null blocks, to
  // match what is encoded.
  SchoolFile_Offsets(blocks, offsets);
  // The flag byte is always supplied here: passing null on would leave it out and shift the table
  // and blocks by one byte.
  return SchoolFile_EncodeBlocks(out, flag ? flag : &zero, offsets, blocks, true);
}

void SchoolFile_Decode(const std::uint8_t* data, std::size_t n, SchoolFileImage& out) {
  out.magic_ok = false;
  std::memset(out.magic, 0, sizeof out.magic);
  out.flag = 0;
  std::memset(out.offsets, 0, sizeof out.offsets);
  // Blocks start as damaged, so those the loop never reaches are reported without further work.
  for (int& d : out.decoded) d = -1;
  std::memset(&out.school, 0, sizeof out.school);
  std::memset(&out.director, 0, sizeof out.director);
  std::memset(&out.managers, 0, sizeof out.managers);
  std::memset(&out.players, 0, sizeof out.players);

  // An empty file may come with a null data pointer, which memcpy must not be given. A short file
  // still shows the part of the magic it has.
  if (n > 0) std::memcpy(out.magic, data, std::min<std::size_t>(n, DATA_MAGIC_BYTES));
  if (n < DATA_MAGIC_BYTES || std::strncmp(out.magic, SCHOOL_FILE_MAGIC, DATA_MAGIC_BYTES) != 0) return;
  out.magic_ok = true;

  std::size_t pos = DATA_MAGIC_BYTES;
  if (pos < n) out.flag = data[pos];
  // pos is never allowed past n; otherwise the unsigned n - pos below would wrap to a huge count.
  pos = std::min(pos + 1, n);
  // A table cut off by the end of the file reads as zeros in its missing part.
  std::uint8_t table[16] = {};
  std::memcpy(table, data + pos, std::min<std::size_t>(n - pos, sizeof table));
  for (int i = 0; i < 4; ++i) out.offsets[i] = DataFiles_Le32(table + 4 * i);
  pos = std::min(pos + sizeof table, n);

  std::uint8_t* targets[SCHOOL_FILE_BLOCKS] = {
      reinterpret_cast<std::uint8_t*>(&out.school), reinterpret_cast<std::uint8_t*>(&out.director),
      reinterpret_cast<std::uint8_t*>(&out.managers), reinterpret_cast<std::uint8_t*>(&out.players)};
  for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) {
    if (n - pos < 4) {  // the file ends before the block's length
      // With pos at the end, the remaining blocks fail the same test and keep -1.
      pos = n;
      continue;
    }
    const std::int32_t stored = DataFiles_Le32(data + pos);
    pos += 4;
    // Such a block has no body, so the next length follows at once. It counts as empty, not as
    // damaged.
    if (stored <= 0) {
      out.decoded[i] = 0;
      continue;
    }
    // The stored length comes from the file, so it is held to the block's buffer and the bytes
    // left. If nothing is left, the block is marked damaged.
    const int length = DataFiles_Clamp(stored, SCHOOL_BLOCK_BUFFER[i], static_cast<std::int64_t>(n - pos));
    const int got = length > 0 ? Lzw_Decompress(targets[i], SCHOOL_BLOCK_CAPACITY[i], data + pos, length) : -1;
    // The position moves on even when decoding failed, so one damaged block does not take the
    // following ones with it.
    pos += static_cast<std::size_t>(length);
    out.decoded[i] = got < 0 ? -1 : got;
  }
}

// --- Reading ---

int SchoolFile_Read(const std::string& path, char* scratch, std::uint8_t* flag, SchoolRecord* school,
                    DirectorRecord* director, ManagerRecord* managers, PlayerRecord* players) {
  if (path.empty()) return -1;
  // The file's bytes and its decoded image are kept from read to read (the
  // other schools' updates read every school file of the folder in turn);
  // the decoder clears the image itself, so nothing of the last file stays.
  // A read made from inside a damage report's handler takes its own.
  thread_local std::vector<std::uint8_t> kept_bytes;
  thread_local std::unique_ptr<SchoolFileImage> kept_image;
  thread_local bool kept_in_use = false;
  std::vector<std::uint8_t> own_bytes;
  std::unique_ptr<SchoolFileImage> own_image;
  // True when a damage handler called below reads another file on the same thread: the outer call
  // still needs kept_image, so this one must not overwrite it.
  const bool nested = kept_in_use;
  std::vector<std::uint8_t>& bytes = nested ? own_bytes : kept_bytes;
  if (DataFiles_ReadAll(path, SCHOOL_FILE_MAX_BYTES, bytes) != 1) return -1;
  std::unique_ptr<SchoolFileImage>& held = nested ? own_image : kept_image;
  if (!held) held = std::make_unique<SchoolFileImage>();
  SchoolFileImage* const image = held.get();
  SchoolFile_Decode(bytes.data(), bytes.size(), *image);
  // Puts the old value back on every way out. A nested read restores true, so the outer read stays
  // protected until it ends itself.
  struct InUse {
    bool& flag;
    bool was;
    ~InUse() { flag = was; }
  } in_use{kept_in_use, kept_in_use};
  kept_in_use = true;
  // The magic is handed out before it is judged, so the caller gets it even from a rejected file.
  if (scratch) std::memcpy(scratch, image->magic, sizeof image->magic);
  if (!image->magic_ok) {
    DataFiles_ReportDamage(DataDamage::kFatal, FatalText());
    return -1;
  }
  // All damage is reported before anything is copied. These reports do not fail the read: it still
  // returns 0, and a caller who must know has to watch the handler.
  for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) {
    if (image->decoded[i] < 0) DataFiles_ReportDamage(DataDamage::kBlock, BlockText(i + 1).c_str());
  }
  if (flag) *flag = image->flag;
  void* outputs[SCHOOL_FILE_BLOCKS] = {school, director, managers, players};
  const void* decoded[SCHOOL_FILE_BLOCKS] = {&image->school, &image->director, &image->managers, &image->players};
  for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) {
    if (outputs[i] && image->decoded[i] > 0) {
      // Only the decoded bytes are overwritten: three players change 3,441 bytes and the rest of
      // the caller's array keeps its old content. Callers that need clean records must clear them
      // first.
      std::memcpy(outputs[i], decoded[i], static_cast<std::size_t>(image->decoded[i]));
    }
  }
  return 0;
}

namespace {

// The handler has no argument for the caller's own data, so the result travels through this
// global. Quiet reads must therefore not overlap.
bool g_quiet_damage = false;
void NoteQuietDamage(DataDamage, const char*) { g_quiet_damage = true; }

struct SchoolBundle {
  SchoolRecord school{};
  DirectorRecord director{};
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  PlayerRecord players[TEAM_PLAYERS]{};
};

}  // namespace

int SchoolFile_ReadQuietly(const char* path, SchoolRecord* school, DirectorRecord* director, ManagerRecord* managers,
                           PlayerRecord* players) {
  if (!path || !path[0]) return -1;
  // Everything lands in a zeroed bundle first, so the caller's records stay untouched until the
  // whole file has proved good.
  auto read = std::make_unique<SchoolBundle>();
  g_quiet_damage = false;
  const DamagedDataHandler previous = Save_SetDamagedDataHandler(&NoteQuietDamage);
  const int r = SchoolFile_Read(path, nullptr, nullptr, &read->school, &read->director, read->managers, read->players);
  // The previous handler goes back before the result is examined, so that no return below can
  // leave the quiet one installed.
  Save_SetDamagedDataHandler(previous);
  // Both tests are needed: a damaged block sets only the mark, while a file that cannot be opened
  // gives only a failing result.
  if (r != 0 || g_quiet_damage) return -1;
  if (school) *school = read->school;
  if (director) *director = read->director;
  // Whole arrays are copied, so entries beyond those in the file become zero, unlike in
  // SchoolFile_Read.
  if (managers) std::copy(std::begin(read->managers), std::end(read->managers), managers);
  if (players) std::copy(std::begin(read->players), std::end(read->players), players);
  return 0;
}

int Save_ReadSchoolFile(int folder, const char* name, char* scratch, std::uint8_t* flag, SchoolRecord* school,
                        DirectorRecord* director, ManagerRecord* managers, PlayerRecord* players) {
  return SchoolFile_Read(SchoolFilePath(folder, name), scratch, flag, school, director, managers, players);
}

int Save_ReadSchoolFileOf(int version, int folder, std::uint8_t* flag, const void* record, SchoolRecord* school,
                          DirectorRecord* director, ManagerRecord* managers, PlayerRecord* players) {
  if ((version != 1 && version != 2) || !record) return -1;
  const auto* bytes = static_cast<const std::uint8_t*>(record);
  char name[16];
  // The bytes are unsigned and may hold anything up to 255; the name maker rejects those out of
  // range.
  if (Save_MakeSchoolFileName(name, sizeof name, bytes[1], bytes[2]) != 0) return -1;
  char scratch[16];
  return Save_ReadSchoolFile(folder, name, scratch, flag, school, director, managers, players);
}

// --- Writing ---

int Save_WriteSchoolFile(int folder, const char* name, const char* magic, const std::uint8_t* flag,
                         const void* school, int school_size, const void* director, int director_size,
                         const void* managers, int managers_size, const void* players, int players_size) {
  return WriteImage(folder, name, magic, flag,
                    ClampedBlocks(school, school_size, director, director_size, managers, managers_size, players,
                                  players_size));
}

int Save_WriteSchoolFileOf(int version, int folder, const char* name, const std::uint8_t* flag,
                           const SchoolRecord& school, const DirectorRecord& director, const ManagerRecord* managers,
                           const PlayerRecord* players) {
  // The version is only a gate; both accepted values write the same format.
  if (version != 1 && version != 2) return -1;
  // The record's own counts set the sizes, so it must be up to date before saving. A count of 4
  // stores 232 bytes of managers, and a count above the limit is cut.
  const int manager_count = std::min<int>(school.manager_count, SCHOOL_MANAGERS);
  const int player_count = std::min(School_PlayerCount(school), TEAM_PLAYERS);
  return Save_WriteSchoolFile(folder, name, SCHOOL_FILE_MAGIC, flag, &school, sizeof(SchoolRecord), &director,
                              sizeof(DirectorRecord), managers,
                              manager_count * static_cast<int>(sizeof(ManagerRecord)), players,
                              player_count * static_cast<int>(sizeof(PlayerRecord)));
}

int Save_UpdateSchoolFile(int rewrite, int folder, const std::uint8_t* flag, SchoolRecord* school, int school_size,
                          DirectorRecord* director, int director_size, ManagerRecord* managers, int managers_size,
                          PlayerRecord* players, int players_size, int no_defaults) {
  if (!school) return -1;
  char name[16];
  if (Save_MakeSchoolFileName(name, sizeof name, school->prefecture, school->school) != 0) return -1;
  const std::string path = SchoolFilePath(folder, name);
  if (path.empty()) return -1;
  DataFileLayer& fs = DataFiles_Layer();

  if (fs.Kind(path) == 1) {
    if (rewrite == 0) {
      DataFileLayer::Handle f = fs.OpenWrite(path);
      if (!f) return -1;
      bool ok = true;
      // The flag byte lies outside the compressed blocks, so it can be replaced without encoding
      // anything. With a null flag the file is just opened and closed, and the call succeeds.
      if (flag) ok = fs.Seek(f, SCHOOL_FILE_FLAG_OFFSET) && fs.Write(f, flag, 1);
      if (flag && DataFiles_WriteKind(folder, name) == DataWrite::kKept) ok = ok && fs.Flush(f);
      // Close stands first in the expression so that it runs even after a failed seek or write.
      ok = fs.Close(f) && ok;
      return ok ? 0 : -1;
    }
  } else if (!no_defaults) {
    // A school without a file yet: its people are made anew, as for a new
    // club, into full-size copies that keep whatever the generators leave.
    auto made_director = std::make_unique<DirectorRecord>();
    auto made_managers = std::make_unique<ManagerTable>();
    auto made_players = std::make_unique<TeamBlock>();
    // The caller's buffers may be smaller than full size, or null. These sizes limit both the copy
    // in and the copy back, while the generators work on full tables.
    const int d_size = director ? ClampSize(director_size, 1) : 0;
    const int m_size = managers ? ClampSize(managers_size, 2) : 0;
    const int p_size = players ? ClampSize(players_size, 3) : 0;
    if (d_size) std::memcpy(made_director.get(), director, static_cast<std::size_t>(d_size));
    if (m_size) std::memcpy(made_managers->data(), managers, static_cast<std::size_t>(m_size));
    if (p_size) std::memcpy(made_players->data(), players, static_cast<std::size_t>(p_size));
    // The director must come first, because the managers and players are generated from the
    // finished director record.
    Gen_GenerateDirector(1, school->strength, 0, *made_director, *school);
    Gen_GenerateManagers(0, school->manager_count, *school, *made_director, made_managers->data());
    Gen_GeneratePlayers(kGenWholeTeam, 1, 1, made_players->data(), *school, *made_director);
    // The results go back to the caller's records, which are also what the write below encodes, so
    // memory and file agree.
    if (d_size) std::memcpy(director, made_director.get(), static_cast<std::size_t>(d_size));
    if (m_size) std::memcpy(managers, made_managers->data(), static_cast<std::size_t>(m_size));
    if (p_size) std::memcpy(players, made_players->data(), static_cast<std::size_t>(p_size));
  }
  return WriteImage(folder, name, SCHOOL_FILE_MAGIC, flag,
                    ClampedBlocks(school, school_size, director, director_size, managers, managers_size, players,
                                  players_size));
}

int Save_WriteSchoolBlocks(DataFileLayer::Handle file, const std::uint8_t* flag, const std::int32_t* offsets,
                           const SchoolBlocks& blocks) {
  std::vector<std::uint8_t> bytes;
  // The sizes are used as given, without clamping, and a failed encode writes nothing to the file.
  if (!SchoolFile_EncodeBlocks(bytes, flag, offsets, blocks, true)) return -1;
  return WriteAtPosition(file, bytes);
}

int Save_WriteSchoolBlocksRaw(DataFileLayer::Handle file, const std::uint8_t* flag, const std::int32_t* offsets,
                              const SchoolBlocks& blocks) {
  std::vector<std::uint8_t> bytes;
  // The result needs no check, since only compression can fail.
  SchoolFile_EncodeBlocks(bytes, flag, offsets, blocks, false);
  return WriteAtPosition(file, bytes);
}

// --- Director index ---

int SchoolFile_ReadDirectorIndex(const std::string& folder_path, int prefecture, DirectorIndex& index) {
  // Schools without a file keep an all-zero entry. The old index is lost even when the rebuild
  // fails.
  std::memset(index.data(), 0, sizeof index);
  if (folder_path.empty()) return -1;
  auto school = std::make_unique<SchoolRecord>();
  auto director = std::make_unique<DirectorRecord>();
  for (const std::string& name : DataFiles_Layer().ListFiles(folder_path, "C*.ZRD")) {
    // A read leaves the bytes of a short or damaged block alone, so without this clearing a school
    // could take over the previous one's director.
    std::memset(school.get(), 0, sizeof(SchoolRecord));
    std::memset(director.get(), 0, sizeof(DirectorRecord));
    char scratch[16];
    // The name is appended directly, so folder_path must end with its separator. Files of other
    // prefectures are read too, and one that fails stops the rebuild with the entries filled so
    // far.
    if (SchoolFile_Read(folder_path + name, scratch, nullptr, school.get(), director.get(), nullptr, nullptr) != 0) {
      return -1;
    }
    int p = 0;
    int s = 0;
    if (Save_ParseSchoolFileName(name.c_str(), &p, &s) != 0) return -1;
    // The index has no entry for school numbers of 219 and above.
    if (p == prefecture && s < DIRECTOR_INDEX_ENTRIES) index[static_cast<std::size_t>(s)] = *director;
  }
  return 0;
}

int Save_ReadDirectorIndex(int folder) {
  GameState& g = Game_State();
  // The empty name yields the path of the folder itself. The result goes straight into the shared
  // game state.
  return SchoolFile_ReadDirectorIndex(DataFiles_Path(folder, ""), g.system.prefecture, g.director_index);
}
