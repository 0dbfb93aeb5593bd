// Data files: the folders every reader and writer takes, the file layer they
// all go through, and the common file format
//
//     offset 0   8 bytes   magic (ASCII, no terminator; read past, never compared)
//     offset 8   4 bytes   signed length of the body
//     offset 12  length    body: the record raw, or its LZW stream
//
// Every stored length is clamped before use: a negative length is 0, and no
// length reaches past the caller's buffer or the bytes left in the file.
//
// Files are replaced whole through a temporary file ("<name>.tmp") that is
// written and closed with every call checked and then renamed over the old
// file, so a failed write leaves the old file as it was. Files that must
// outlive a crash are also flushed and their rename put on the disk; the
// work files of the game folder ("*.ZRD" there, deleted at every start-up)
// are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

// --- Folders ---------------------------------------------------------------------

constexpr int DATA_FOLDER_SLOT_FIRST = 0;  // 0-4: "DATA1\" to "DATA5\"
constexpr int SAVE_SLOTS = 5;
constexpr int DATA_FOLDER_GAME = 5;        // the game folder itself: the school files in play
constexpr int DATA_FOLDER_MASTER = 6;      // "MASTEREX\"
constexpr int DATA_FOLDER_TNMT = 7;        // "TNMT\"
constexpr int DATA_FOLDER_FULL_PATH = 99;  // school-file readers only: the name is a full path

// Writes the game folder (GameDirectory), the folder's sub-folder and the
// name into out. Returns 0, or -1 for a folder outside 0-7, a null or empty
// out buffer, a result that does not fit with its terminator, or a game
// folder that is not set to an absolute folder path (so nothing is ever
// resolved against the current directory instead).
int Save_MakeDataPath(int folder, char* out, int size, const char* name);

// The same as a string; empty on failure.
std::string DataFiles_Path(int folder, const char* name);

// --- The file layer --------------------------------------------------------------
//
// Every file call of the data files goes through one object of this
// interface. The program uses the system layer (Windows-shaped file calls of
// the platform, with their case-insensitive backslash paths); tests install
// layers that record the calls or fail a chosen one.

class DataFileLayer {
 public:
  using Handle = void*;  // null: no file

  virtual ~DataFileLayer() = default;

  // An existing file for reading; null when it cannot be opened.
  virtual Handle OpenRead(const std::string& path) = 0;
  // A file for writing, created or emptied; null on failure.
  virtual Handle CreateWrite(const std::string& path) = 0;
  // An existing file for writing in place, its content kept; null when it
  // does not exist or cannot be opened.
  virtual Handle OpenWrite(const std::string& path) = 0;
  // Reads up to n bytes at the file position: the count read (0 at the
  // end), -1 on an error.
  virtual int Read(Handle file, void* buffer, int n) = 0;
  // Writes n bytes at the file position; false unless all were written.
  virtual bool Write(Handle file, const void* data, int n) = 0;
  // Moves the file position to offset from the start.
  virtual bool Seek(Handle file, std::int64_t offset) = 0;
  // The file's size in bytes, -1 on an error.
  virtual std::int64_t Size(Handle file) = 0;
  // Pushes what was written to the disk.
  virtual bool Flush(Handle file) = 0;
  // Closes the file; false when that reports an error.
  virtual bool Close(Handle file) = 0;

  virtual bool Delete(const std::string& path) = 0;
  // Renames a file or a folder; an existing target file is replaced. With
  // write_through the rename is on the disk when the call returns.
  virtual bool Rename(const std::string& from, const std::string& to, bool write_through) = 0;
  // Creates a folder; true also when it exists already.
  virtual bool MakeFolder(const std::string& path) = 0;
  // Removes an empty folder.
  virtual bool RemoveFolder(const std::string& path) = 0;
  // Removes the files of a folder and then the folder, perhaps after the
  // call has returned (DataFiles_WaitForRemovals). What cannot be removed
  // stays. The default removes them now.
  virtual void RemoveFolderLater(const std::string& path);
  // Puts the folder's own entries (the names of the files made, renamed or
  // removed in it) and the bytes of every file written in it on the disk.
  virtual bool SyncFolder(const std::string& path) = 0;
  // 0 nothing there, 1 a file, 2 a folder.
  virtual int Kind(const std::string& path) = 0;
  // Names of the files (not folders) of the folder (ending in a backslash)
  // that match the pattern ('*' and '?', without regard to ASCII case).
  virtual std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) = 0;
  virtual bool LastWriteTime(const std::string& path, FILETIME* out) = 0;
  // The system error code of the last failed call.
  virtual unsigned long LastError() = 0;
};

// The layer in use.
DataFileLayer& DataFiles_Layer();
// Returns when every removal of RemoveFolderLater has ended.
void DataFiles_WaitForRemovals();
// Installs a layer (null: the system layer again); returns the previous one.
DataFileLayer* DataFiles_SetLayer(DataFileLayer* layer);
// The layer over the platform's file calls.
DataFileLayer& DataFiles_SystemLayer();

// --- Notices ---------------------------------------------------------------------

// Damaged data found by a reader. kFatal: a school file with a wrong magic;
// the default handler shows the text in a system-modal error box captioned
// "ルーデン２" and ends the program with exit code 1. kBlock: a block that does
// not decode; the box is shown and reading goes on.
enum class DataDamage { kFatal, kBlock };
using DamagedDataHandler = void (*)(DataDamage kind, const char* text);
// Installs a handler (null: the default); returns the previous one. A
// handler that returns after kFatal makes the reader fail with -1.
DamagedDataHandler Save_SetDamagedDataHandler(DamagedDataHandler handler);
void DataFiles_ReportDamage(DataDamage kind, const char* text);

// A failed system call that the user is told about (the text of the code in
// a box captioned "ルーデン２"); injectable like the handler above.
using SystemErrorHandler = void (*)(unsigned long code);
SystemErrorHandler Save_SetSystemErrorHandler(SystemErrorHandler handler);
void DataFiles_ReportSystemError(unsigned long code);

// --- The common format -----------------------------------------------------------

constexpr int DATA_MAGIC_BYTES = 8;
constexpr int DATA_HEADER_BYTES = 12;  // magic + length

// A file with a raw body: magic, size, the record's bytes.
std::vector<std::uint8_t> DataFile_EncodeRaw(const char* magic, const void* record, int size);
// A file with an LZW body compressed into a buffer of buffer_size bytes;
// false when the record does not compress into it.
bool DataFile_EncodeLzw(const char* magic, const void* record, int size, int buffer_size,
                        std::vector<std::uint8_t>& out);

// The body of a file image, its stored length clamped to [0, limit] and to
// the bytes present after the header.
struct DataBody {
  const std::uint8_t* data;
  int length;
};
DataBody DataFile_Body(const std::vector<std::uint8_t>& image, int limit);

// Decodes an LZW body into record (size bytes). The record is cleared first
// and stays all zero when the body does not decode.
void DataFile_DecodeLzw(DataBody body, void* record, int size);

// Clamps a stored length: negative is 0, then at most each limit.
int DataFiles_Clamp(std::int64_t stored, std::int64_t limit_a, std::int64_t limit_b);

// Little-endian signed 32-bit value at p.
std::int32_t DataFiles_Le32(const std::uint8_t* p);
void DataFiles_PutLe32(std::vector<std::uint8_t>& out, std::int32_t v);

// --- File helpers over the layer -------------------------------------------------

// How a written file has to survive a crash.
enum class DataWrite {
  kKept,    // flushed, and a rename put on the disk
  kWork,    // a work file of the game folder, which start-up deletes anyway
  kStaged,  // a file of a slot being staged: the staging folder is synced
            // whole (SyncFolder) before it is renamed into place
};
// kWork for a "*.ZRD" file of the game folder (5), else kKept.
DataWrite DataFiles_WriteKind(int folder, const char* name);

// Reads at most max_bytes from the start of the file into out. 1 when read,
// 0 when the file cannot be opened (out empty).
int DataFiles_ReadAll(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& out);
// Creates or empties the file and writes the bytes (then flushes them when
// kept) and closes it, every step checked. 0, or -1 (a half-written file
// may remain).
int DataFiles_WriteDirect(const std::string& path, const std::uint8_t* data, std::size_t n, DataWrite kind);
// Replaces the file whole: the bytes go to "<path>.tmp", written directly as
// above, which is then renamed over path. 0, or -1 with path untouched.
int DataFiles_WriteReplace(const std::string& path, const std::uint8_t* data, std::size_t n, DataWrite kind);
inline int DataFiles_WriteReplace(const std::string& path, const std::vector<std::uint8_t>& bytes, DataWrite kind) {
  return DataFiles_WriteReplace(path, bytes.data(), bytes.size(), kind);
}
// Copies a file (read whole, then written as above; atomic chooses
// WriteReplace over WriteDirect). 0 or -1.
int DataFiles_Copy(const std::string& from, const std::string& to, bool atomic, DataWrite kind);
// Deletes every file of the folder matching the pattern, then the folder
// when remove_folder. false when something could not be removed.
bool DataFiles_ClearFolder(const std::string& folder, const char* pattern, bool remove_folder);
