// School files: one file per school, "C%02d%03d.ZRD" (prefecture, school
// number), holding the school's whole team:
//
//     0        8   magic "QORMELAN" (the only magic any reader compares)
//     8        1   flag byte (0 from the own-school save; nothing reads it)
//     9        16  offset table: 25, 29 + S1, 33 + S1 + S2, 37 + S1 + S2 + S3,
//                  from the raw block sizes S1..S3 (readers ignore it)
//     25       4+L1  block 1: length, LZW stream of the SchoolRecord
//     ...      4+L2  block 2: the DirectorRecord
//     ...      4+L3  block 3: the club managers (58 bytes each)
//     ...      4+L4  block 4: the players (1,147 bytes each)
//
// A block of no raw bytes (no club managers, no players) is stored as the
// length 0 with no body; a stored length of 0 or less reads as an empty
// block, silently. A wrong magic is damaged data and ends the game; a block
// that does not decode is reported with its number and left out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/data_files.h"
#include "data/records.h"

inline constexpr char SCHOOL_FILE_MAGIC[] = "QORMELAN";
constexpr int SCHOOL_FILE_BLOCKS = 4;
constexpr int SCHOOL_FILE_FLAG_OFFSET = 8;
constexpr int SCHOOL_FILE_FIRST_BLOCK = 25;
// Decode capacity (raw size) and read buffer of each block.
constexpr int SCHOOL_BLOCK_CAPACITY[SCHOOL_FILE_BLOCKS] = {1198, 85, 348, 57350};
constexpr int SCHOOL_BLOCK_BUFFER[SCHOOL_FILE_BLOCKS] = {3594, 255, 1044, 275280};
// No reader looks further into a school file than this.
constexpr int SCHOOL_FILE_MAX_BYTES = 41 + 3594 + 255 + 1044 + 275280;

// "C%02d%03d.ZRD"; -1 for a prefecture outside 0-48, a school outside
// 0-249, or an out buffer that is null or too small.
int Save_MakeSchoolFileName(char* out, int size, int prefecture, int school);
// Reads the prefecture from the two characters after the first and the
// school from the next three, as decimal digits. Both outputs are cleared
// first; -1 unless both are digits and prefecture < 49, school < 250.
int Save_ParseSchoolFileName(const char* name, int* prefecture, int* school);

// --- Image coding ------------------------------------------------------------------

// The four blocks' records and raw sizes.
struct SchoolBlocks {
  const void* data[SCHOOL_FILE_BLOCKS];
  int size[SCHOOL_FILE_BLOCKS];
};

// Appends the flag byte and the offset table (each left out when null) and
// the four blocks to out, LZW-compressed or raw. false when a block does
// not compress into its buffer.
bool SchoolFile_EncodeBlocks(std::vector<std::uint8_t>& out, const std::uint8_t* flag, const std::int32_t* offsets,
                             const SchoolBlocks& blocks, bool compressed);
// A whole file: magic, flag byte (0 when null), offset table, the four
// LZW blocks.
bool SchoolFile_Encode(std::vector<std::uint8_t>& out, const char* magic, const std::uint8_t* flag,
                       const SchoolBlocks& blocks);
// The offset table of the raw sizes.
void SchoolFile_Offsets(const SchoolBlocks& blocks, std::int32_t offsets[4]);

// A decoded file. decoded[i] is the byte count block i gave (0 for an
// empty block), or -1 when it is damaged: it does not decode, or the file
// ends before its length.
struct SchoolFileImage {
  bool magic_ok = false;
  char magic[9] = {};
  std::uint8_t flag = 0;
  std::int32_t offsets[4] = {};
  int decoded[SCHOOL_FILE_BLOCKS] = {};
  SchoolRecord school{};
  DirectorRecord director{};
  ManagerTable managers{};
  TeamBlock players{};
};
// Decodes an image of n bytes into out (cleared first). Stops after the
// magic when it is wrong.
void SchoolFile_Decode(const std::uint8_t* data, std::size_t n, SchoolFileImage& out);

// --- Files -------------------------------------------------------------------------

// Reads one school file of the folder (99: name is a full path). The magic
// goes into scratch (at least 10 bytes) when given. A wrong magic is
// reported as fatal damage (the game ends) and, when the handler returns,
// fails with -1 and nothing handed out. Each damaged block is reported and
// not copied. Each given output gets as many bytes as its block decoded.
// -1 also when the path cannot be made or the file cannot be opened.
int Save_ReadSchoolFile(int folder, const char* name, char* scratch, std::uint8_t* flag, SchoolRecord* school,
                        DirectorRecord* director, ManagerRecord* managers, PlayerRecord* players);
// Reads the file named by bytes 1 (prefecture) and 2 (school number) of
// record (a SystemRecord); versions 1 and 2 only.
int Save_ReadSchoolFileOf(int version, int folder, std::uint8_t* flag, const void* record, SchoolRecord* school,
                          DirectorRecord* director, ManagerRecord* managers, PlayerRecord* players);

// Writes a whole school file (magic, flag byte or 0, offset table from the
// sizes, four LZW blocks) in place of the old one. Sizes are clamped to
// 0..the largest block of their kind.
int Save_WriteSchoolFile(int folder, const char* name, const char* magic, const std::uint8_t* flag,
                         const void* school, int school_size, const void* director, int director_size,
                         const void* managers, int managers_size, const void* players, int players_size);
// The same with "QORMELAN" and the sizes of the school record: its club
// managers (at most 6) and the players of its three grade counts (at most
// 50). Versions 1 and 2 only.
int Save_WriteSchoolFileOf(int version, int folder, const char* name, const std::uint8_t* flag,
                           const SchoolRecord& school, const DirectorRecord& director, const ManagerRecord* managers,
                           const PlayerRecord* players);
// Writes "C%02d%03d.ZRD" of the school record's prefecture and number.
// A missing file is made whole; unless no_defaults, the director, club
// managers and players are generated first into the given records (the
// school record's strength and manager count; a new club's team). An
// existing file with rewrite 0 gets only its flag byte changed, in place;
// otherwise it is replaced whole.
int Save_UpdateSchoolFile(int rewrite, int folder, const std::uint8_t* flag, SchoolRecord* school, int school_size,
                          DirectorRecord* director, int director_size, ManagerRecord* managers, int managers_size,
                          PlayerRecord* players, int players_size, int no_defaults);

// Writes the flag byte, the offset table (each left out when null) and the
// four LZW blocks at the current position of an open file.
int Save_WriteSchoolBlocks(DataFileLayer::Handle file, const std::uint8_t* flag, const std::int32_t* offsets,
                           const SchoolBlocks& blocks);
// The same with the blocks stored raw (length and bytes; a null block left
// out). No reader accepts this form.
int Save_WriteSchoolBlocksRaw(DataFileLayer::Handle file, const std::uint8_t* flag, const std::int32_t* offsets,
                              const SchoolBlocks& blocks);

// Rebuilds the DirectorIndex from the folder's school files: for each
// "C*.ZRD" of the user's prefecture (SystemRecord) whose school number is
// below 219, the director record. -1 at the first file that cannot be read
// or whose name does not parse.
int Save_ReadDirectorIndex(int folder);
// The same into index for a prefecture, from a folder path.
int SchoolFile_ReadDirectorIndex(const std::string& folder_path, int prefecture, DirectorIndex& index);

// Reads a school file the user picked (a full path) without ending the
// program: damaged data is not reported, and a file with a wrong magic or
// any damaged block fails with -1 leaving the outputs untouched. The
// outputs are a school, a director, 6 club managers and 50 players; any
// may be null.
int SchoolFile_ReadQuietly(const char* path, SchoolRecord* school, DirectorRecord* director, ManagerRecord* managers,
                           PlayerRecord* players);

// Reads a school file at a full path (as Save_ReadSchoolFile with 99).
int SchoolFile_Read(const std::string& path, char* scratch, std::uint8_t* flag, SchoolRecord* school,
                    DirectorRecord* director, ManagerRecord* managers, PlayerRecord* players);
