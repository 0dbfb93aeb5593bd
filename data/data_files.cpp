/*
 * Builds the paths of the data files, converts records to and from the common format, and reads,
 * writes, copies and deletes files through the installed layer. A reader typically takes a path
 * from DataFiles_Path, loads the image with DataFiles_ReadAll, cuts out the body with
 * DataFile_Body and decodes it; a writer encodes first and then replaces the file. The layer and
 * the two notice handlers are shared globals in which null means the default. They have no lock,
 * so install them before other threads use them.
 */
#include "data/data_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "data/lzw.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

// Indexed by the folder number, so the order must match the DATA_FOLDER constants. The empty entry
// is number 5, the game folder itself.
const char* const kSubFolders[] = {"DATA1\\", "DATA2\\", "DATA3\\", "DATA4\\", "DATA5\\", "", "MASTEREX\\", "TNMT\\"};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The game folder is usable when it is an absolute folder path: it starts at
// a root or a drive and ends with a separator.
bool GameFolderUsable() {
  // A length equal to the whole array means that no terminator was found, so the text cannot be
  // used as a string.
  const std::size_t n = strnlen(GameDirectory, sizeof GameDirectory);
  if (n == 0 || n == sizeof GameDirectory) return false;
  // "C:\GAME\" passes; "C:GAME\" and "GAME\" fail, because both depend on a current directory.
  const bool rooted = IsSeparator(GameDirectory[0]) ||
                      (n >= 3 && GameDirectory[1] == ':' && IsSeparator(GameDirectory[2]));
  return rooted && IsSeparator(GameDirectory[n - 1]);
}

DataFileLayer* g_layer = nullptr;

// --- Notices ---

// The caption of the program's own boxes.
const char* Caption() { return Sj("ルーデン２"); }

void DefaultDamagedData(DataDamage kind, const char* text) {
  MessageBoxA(nullptr, text, Caption(), MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND);
  // Only kFatal ends the program; after kBlock control returns to the reader.
  if (kind == DataDamage::kFatal) std::exit(EXIT_FAILURE);
}

void DefaultSystemError(unsigned long code) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
  // pointer, so it is released with LocalFree below. IGNORE_INSERTS leaves placeholders such as %1
  // alone, as no arguments are passed.
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                 reinterpret_cast<LPSTR>(&text), 0, nullptr);
  MessageBoxA(nullptr, n && text ? text : "", Caption(), MB_ICONINFORMATION);
  if (text) LocalFree(text);
}

DamagedDataHandler g_damaged = nullptr;
SystemErrorHandler g_system_error = nullptr;

}  // namespace

// --- Folders ---

int Save_MakeDataPath(int folder, char* out, int size, const char* name) {
  if (folder < 0 || folder > DATA_FOLDER_TNMT || !out || size <= 0 || !name) return -1;
  if (!GameFolderUsable()) return -1;
  const int n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s%s", GameDirectory, kSubFolders[folder], name);
  // snprintf returns the length it needed without the terminator, so n == size is already one byte
  // too long. The cut-off path is emptied so that it cannot name another file.
  if (n < 0 || n >= size) {
    out[0] = '\0';
    return -1;
  }
  return 0;
}

std::string DataFiles_Path(int folder, const char* name) {
  char path[MAX_PATH * 2];
  if (Save_MakeDataPath(folder, path, sizeof path, name) != 0) return {};
  return path;
}

// --- Layer ---

DataFileLayer& DataFiles_Layer() { return g_layer ? *g_layer : DataFiles_SystemLayer(); }

DataFileLayer* DataFiles_SetLayer(DataFileLayer* layer) {
  // Returns the layer that was in effect, never null, so a caller can pass the result back to
  // restore it.
  DataFileLayer* previous = g_layer ? g_layer : &DataFiles_SystemLayer();
  g_layer = layer;
  return previous;
}

// --- Notices ---

DamagedDataHandler Save_SetDamagedDataHandler(DamagedDataHandler handler) {
  DamagedDataHandler previous = g_damaged ? g_damaged : DefaultDamagedData;
  g_damaged = handler;
  return previous;
}

void DataFiles_ReportDamage(DataDamage kind, const char* text) {
  (g_damaged ? g_damaged : DefaultDamagedData)(kind, text);
}

SystemErrorHandler Save_SetSystemErrorHandler(SystemErrorHandler handler) {
  SystemErrorHandler previous = g_system_error ? g_system_error : DefaultSystemError;
  g_system_error = handler;
  return previous;
}

void DataFiles_ReportSystemError(unsigned long code) { (g_system_error ? g_system_error : DefaultSystemError)(code); }

// --- Format ---

std::int32_t DataFiles_Le32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before the shift, so a high top byte does not shift into an
  // int's sign bit. FF FF FF FF gives -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void DataFiles_PutLe32(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Works in 64 bits so that a file's remaining size can be compared before narrowing; at least one
// limit must fit an int. A stored 5000 with limits 4096 and 1000 gives 1000.
int DataFiles_Clamp(std::int64_t stored, std::int64_t limit_a, std::int64_t limit_b) {
  std::int64_t v = std::max<std::int64_t>(stored, 0);
  v = std::min(v, std::max<std::int64_t>(limit_a, 0));
  v = std::min(v, std::max<std::int64_t>(limit_b, 0));
  return static_cast<int>(v);
}

std::vector<std::uint8_t> DataFile_EncodeRaw(const char* magic, const void* record, int size) {
  std::vector<std::uint8_t> out(magic, magic + DATA_MAGIC_BYTES);
  size = std::max(size, 0);
  DataFiles_PutLe32(out, size);
  const auto* p = static_cast<const std::uint8_t*>(record);
  out.insert(out.end(), p, p + size);
  return out;
}

bool DataFile_EncodeLzw(const char* magic, const void* record, int size, int buffer_size,
                        std::vector<std::uint8_t>& out) {
  out.assign(magic, magic + DATA_MAGIC_BYTES);
  // Room for the largest permitted stream is made behind the header. The compressed length is
  // known only afterwards, so the vector is then cut to it and the four length bytes are filled in
  // last.
  out.resize(DATA_HEADER_BYTES + static_cast<std::size_t>(buffer_size));
  const int n = Lzw_Compress(out.data() + DATA_HEADER_BYTES, buffer_size, static_cast<const std::uint8_t*>(record),
                             size);
  // On failure out still holds the magic and the unfinished buffer, so the caller must not write
  // it.
  if (n < 0) return false;
  out.resize(DATA_HEADER_BYTES + static_cast<std::size_t>(n));
  const auto u = static_cast<std::uint32_t>(n);
  for (int i = 0; i < 4; ++i) out[DATA_MAGIC_BYTES + i] = static_cast<std::uint8_t>(u >> (8 * i));
  return true;
}

DataBody DataFile_Body(const std::vector<std::uint8_t>& image, int limit) {
  if (image.size() < DATA_HEADER_BYTES) return {nullptr, 0};
  const std::int64_t left = static_cast<std::int64_t>(image.size()) - DATA_HEADER_BYTES;
  const int n = DataFiles_Clamp(DataFiles_Le32(image.data() + DATA_MAGIC_BYTES), limit, left);
  // The body points into image and owns nothing: it is valid only while that vector lives and is
  // not resized.
  return {image.data() + DATA_HEADER_BYTES, n};
}

void DataFile_DecodeLzw(DataBody body, void* record, int size) {
  std::memset(record, 0, static_cast<std::size_t>(size));
  if (body.length <= 0) return;
  if (Lzw_Decompress(static_cast<std::uint8_t*>(record), size, body.data, body.length) < 0) {
    // A failed decode may already have written part of the record, so it is cleared again.
    std::memset(record, 0, static_cast<std::size_t>(size));
  }
}

// --- File helpers ---

int DataFiles_ReadAll(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& out) {
  out.clear();
  // DataFiles_Path returns an empty string on failure, which ends here as a file that cannot be
  // opened.
  if (path.empty()) return 0;
  DataFileLayer& fs = DataFiles_Layer();
  DataFileLayer::Handle f = fs.OpenRead(path);
  if (!f) return 0;
  // The buffer grows with what is read, up to the file's size (when known)
  // and the limit.
  const std::int64_t size = fs.Size(f);
  // An unknown size (-1) must not be cast to an unsigned count, so the limit alone applies then.
  const std::size_t want = size >= 0 ? std::min(max_bytes, static_cast<std::size_t>(size)) : max_bytes;
  while (out.size() < want) {
    const std::size_t got = out.size();
    const std::size_t chunk = std::min<std::size_t>(want - got, std::size_t{1} << 20);
    out.resize(got + chunk);
    const int n = fs.Read(f, out.data() + got, static_cast<int>(chunk));
    // Trims the buffer to what arrived. A short read keeps the loop going; a file of 2.5 MiB
    // normally takes chunks of 1, 1 and 0.5 MiB.
    out.resize(got + static_cast<std::size_t>(std::max(n, 0)));
    if (n <= 0) break;  // the end, or an error: what was read is what the file holds for us
  }
  fs.Close(f);
  return 1;
}

DataWrite DataFiles_WriteKind(int folder, const char* name) {
  if (folder != DATA_FOLDER_GAME || !name) return DataWrite::kKept;
  const std::size_t n = std::strlen(name);
  // Compares the last four characters without regard to case, so "a.zrd" is a work file. kStaged
  // is not derived from a name; a caller has to pass it.
  return n >= 4 && strncasecmp(name + n - 4, ".ZRD", 4) == 0 ? DataWrite::kWork : DataWrite::kKept;
}

int DataFiles_WriteDirect(const std::string& path, const std::uint8_t* data, std::size_t n, DataWrite kind) {
  if (path.empty()) return -1;
  DataFileLayer& fs = DataFiles_Layer();
  DataFileLayer::Handle f = fs.CreateWrite(path);
  if (!f) return -1;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < n) {
    const int chunk = static_cast<int>(std::min<std::size_t>(n - done, 1u << 20));
    // The layer's Write reports true only when the whole chunk was written, so done can advance by
    // the full chunk.
    ok = fs.Write(f, data + done, chunk);
    done += static_cast<std::size_t>(chunk);
  }
  if (kind == DataWrite::kKept) ok = ok && fs.Flush(f);
  // Close stands first so that it runs even after a failed write; the other order would leave the
  // handle open. Its own error also makes the write fail.
  ok = fs.Close(f) && ok;
  return ok ? 0 : -1;
}

int DataFiles_WriteReplace(const std::string& path, const std::uint8_t* data, std::size_t n, DataWrite kind) {
  if (path.empty()) return -1;
  // The temporary file lies beside the target, so the rename stays within one folder. Two writers
  // of the same path would share this name.
  const std::string temp = path + ".tmp";
  DataFileLayer& fs = DataFiles_Layer();
  // The rename is reached only once the temporary file is completely written and closed. If either
  // step fails, the temporary file is deleted and the old one remains.
  if (DataFiles_WriteDirect(temp, data, n, kind) != 0 || !fs.Rename(temp, path, kind == DataWrite::kKept)) {
    fs.Delete(temp);
    return -1;
  }
  return 0;
}

int DataFiles_Copy(const std::string& from, const std::string& to, bool atomic, DataWrite kind) {
  std::vector<std::uint8_t> bytes;
  // School files are far below this; a larger file is not one of ours.
  constexpr std::size_t kLimit = std::size_t{1} << 30;
  // A source that cannot be opened returns before the target is touched.
  if (DataFiles_ReadAll(from, kLimit, bytes) != 1) return -1;
  return atomic ? DataFiles_WriteReplace(to, bytes, kind) : DataFiles_WriteDirect(to, bytes.data(), bytes.size(), kind);
}

void DataFileLayer::RemoveFolderLater(const std::string& path) {
  // The backslash is added because DataFiles_ClearFolder joins folder and file name directly. It
  // works through the installed layer, and its result is dropped.
  DataFiles_ClearFolder(path + "\\", "*", true);
}

void DataFiles_WaitForRemovals() { Files_WaitForRemovals(); }

bool DataFiles_ClearFolder(const std::string& folder, const char* pattern, bool remove_folder) {
  DataFileLayer& fs = DataFiles_Layer();
  bool ok = true;
  // Delete stands before ok so that one failure does not stop the remaining files from being
  // deleted.
  for (const std::string& name : fs.ListFiles(folder, pattern)) ok = fs.Delete(folder + name) && ok;
  if (remove_folder) {
    std::string path = folder;
    while (!path.empty() && IsSeparator(path.back())) path.pop_back();
    // Removing works only on an empty folder, so files the pattern did not match, or subfolders,
    // make this false.
    ok = fs.RemoveFolder(path) && ok;
  }
  return ok;
}
