// Last error, system error texts, debug output and the closing of kernel
// objects by kind.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/cp932.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"

namespace platform {
namespace {

// Keeps a last error for each thread, turns error codes into Japanese text, and routes handle
// closing and debug text to whoever registered for them. Failing calls record a code, sometimes
// with a detail string, and FormatMessageA later builds the text from both through SystemText.
// Blocks it allocates are remembered so that LocalFree accepts just those. CloseHandle works only
// for handle kinds whose module has called Kernel_SetCloser first.
struct LastError {
  DWORD code = 0;
  std::string detail;
};

LastError& TheLastError() {
  thread_local LastError e;
  return e;
}

// Indexed by the handle kind as a byte, so 256 entries cover every possible value. An entry stays
// null until its kind is registered.
KernelCloser g_closers[256] = {};

// Blocks handed out by FormatMessageA for LocalFree.
std::set<void*>& LocalBlocks() {
  static std::set<void*> blocks;
  return blocks;
}

// The texts are stored as UTF-8 and converted to code page 932 when a message is built.
struct MessageText {
  DWORD code;
  const char* utf8;
};

// The texts of the codes this layer reports.
constexpr MessageText kMessages[] = {
    {ERROR_SUCCESS, "正常に終了しました。"},
    {ERROR_INVALID_FUNCTION, "この機能は使えません。"},
    {ERROR_FILE_NOT_FOUND, "ファイルが見つかりません。"},
    {ERROR_PATH_NOT_FOUND, "フォルダが見つかりません。"},
    {ERROR_TOO_MANY_OPEN_FILES, "開いているファイルの数が上限に達しました。"},
    {ERROR_ACCESS_DENIED, "アクセスできません。"},
    {ERROR_INVALID_HANDLE, "ハンドルが正しくありません。"},
    {ERROR_NOT_ENOUGH_MEMORY, "メモリが足りません。"},
    {ERROR_OUTOFMEMORY, "メモリが足りません。"},
    {ERROR_NO_MORE_FILES, "これ以上ファイルはありません。"},
    {ERROR_WRITE_PROTECT, "書き込みが禁止されています。"},
    {ERROR_SHARING_VIOLATION, "ファイルが使用中です。"},
    {ERROR_HANDLE_EOF, "ファイルの終わりです。"},
    {ERROR_NOT_SUPPORTED, "この要求には対応していません。"},
    {ERROR_FILE_EXISTS, "ファイルは既にあります。"},
    {ERROR_INVALID_PARAMETER, "引数が正しくありません。"},
    {ERROR_DISK_FULL, "ディスクの空き容量が足りません。"},
    {ERROR_INSUFFICIENT_BUFFER, "バッファが小さすぎます。"},
    {ERROR_INVALID_NAME, "名前が正しくありません。"},
    {ERROR_MOD_NOT_FOUND, "モジュールが見つかりません。"},
    {ERROR_PROC_NOT_FOUND, "関数が見つかりません。"},
    {ERROR_NEGATIVE_SEEK, "ファイルの先頭より前には移動できません。"},
    {ERROR_DIR_NOT_EMPTY, "フォルダが空ではありません。"},
    {ERROR_ALREADY_EXISTS, "既にあります。"},
    {ERROR_BAD_EXE_FORMAT, "モジュールを読み込めません。"},
    {ERROR_FILENAME_EXCED_RANGE, "名前が長すぎます。"},
    {ERROR_MORE_DATA, "データがまだあります。"},
    {ERROR_DIRECTORY, "フォルダ名が正しくありません。"},
};

// Looks the code up in the table, falls back to a general sentence containing the number, and ends
// the text with a line break as system messages do.
std::string SystemText(DWORD code) {
  std::string text;
  for (const MessageText& m : kMessages) {
    if (m.code == code) text = cp932::FromUtf8(m.utf8);
  }
  if (text.empty()) text = cp932::FromUtf8("エラー " + std::to_string(code) + " が発生しました。");
  const LastError& last = TheLastError();
  // The detail is added only if the requested code is the one last recorded on this thread. Asking
  // for another code gives the plain text.
  if (code == last.code && !last.detail.empty()) text += " (" + cp932::FromUtf8(last.detail) + ")";
  return text + "\r\n";
}

}  // namespace

void Kernel_SetCloser(HandleKind kind, KernelCloser closer) { g_closers[static_cast<std::uint8_t>(kind)] = closer; }

// Several errno values share one code, so the mapping cannot be reversed. A value without a case
// becomes ERROR_INVALID_FUNCTION, never success.
DWORD Kernel_ErrorFromErrno(int error_number) {
  switch (error_number) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_INVALID_FUNCTION;
  }
}

// Must run directly after the failing call, before another library call can overwrite errno.
void Kernel_SetLastErrorFromErrno() { SetLastError(Kernel_ErrorFromErrno(errno)); }

void Kernel_SetLastErrorWithDetail(DWORD code, const std::string& detail) {
  LastError& e = TheLastError();
  e.code = code;
  e.detail = detail;
}

}  // namespace platform

using namespace platform;

DWORD GetLastError() { return TheLastError().code; }

void SetLastError(DWORD code) {
  LastError& e = TheLastError();
  e.code = code;
  // Drops the detail of an earlier error. Without this, a later error with the same code would
  // show a text that belongs to the old one.
  e.detail.clear();
}

// Supports system messages only, and returns the length in bytes without the terminator, or 0 on
// failure. Inserts and the language are ignored.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id, LPSTR buffer, DWORD size,
                     void* arguments) {
  (void)source;
  (void)language_id;
  (void)arguments;
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)) ||
      !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string text = SystemText(message_id);
  // In this mode buffer is really the address of a char pointer that receives the new block, and
  // size is not used. The caller must give the block back through LocalFree.
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    char* block = static_cast<char*>(std::malloc(text.size() + 1));
    if (!block) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    std::memcpy(block, text.c_str(), text.size() + 1);
    LocalBlocks().insert(block);
    *reinterpret_cast<char**>(buffer) = block;
    return static_cast<DWORD>(text.size());
  }
  // The terminator needs room too: a text of 20 bytes needs a size of 21. A buffer that is too
  // small is left untouched, with no partial text.
  if (text.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

// Returns null on success and the same pointer on failure. Null counts as success.
HLOCAL LocalFree(HLOCAL mem) {
  if (!mem) return nullptr;
  auto& blocks = LocalBlocks();
  auto it = blocks.find(mem);
  // A pointer that FormatMessageA did not hand out, or that has already been freed, is not in the
  // set and never reaches free.
  if (it == blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return mem;
  }
  blocks.erase(it);
  std::free(mem);
  return nullptr;
}

namespace {
DebugOutputSink g_debug_sink = nullptr;
}  // namespace

void Debug_SetOutputSink(DebugOutputSink sink) { g_debug_sink = sink; }

namespace {
// The debugger output reaches only a debugger that listens: here a sink,
// or standard error when ZRN_DEBUG_OUTPUT=1 asks for it. Otherwise the
// text goes nowhere, so a game in normal play keeps standard error quiet.
bool DebugOutputHeard() {
  // Read again on each call that has no sink, and only the exact value "1" turns the output on.
  const char* asked = std::getenv("ZRN_DEBUG_OUTPUT");
  return asked != nullptr && std::strcmp(asked, "1") == 0;
}
}  // namespace

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  // A sink takes the place of standard error and gets the text as the caller passed it. The
  // conversion to UTF-8 is only for standard error.
  if (g_debug_sink != nullptr) {
    g_debug_sink(text);
    return;
  }
  if (!DebugOutputHeard()) return;
  const std::string utf8 = cp932::ToUtf8(text);
  std::fputs(utf8.c_str(), stderr);
  std::fflush(stderr);
}

BOOL CloseHandle(HANDLE object) {
  const auto kind = HandleBits::Kind(reinterpret_cast<std::uintptr_t>(object));
  // The kind is encoded in the handle value itself. A null handle is turned away before the table
  // is used, and an unregistered kind ends in the same error. Otherwise the closer decides the
  // result and sets its own error.
  const KernelCloser closer = object ? g_closers[static_cast<std::uint8_t>(kind)] : nullptr;
  if (!closer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return closer(object);
}
