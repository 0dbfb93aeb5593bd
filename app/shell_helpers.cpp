/*
 * Provides the checks and settings the program needs around its start and end. The free-space
 * functions all go through Shell_QueryFreeBytes, so the test override reaches each of them.
 * Shell_ReadMusicSetting builds its path from GameDirectory, so Shell_GetGameDirectory must have
 * run first. The screen saver pair shares one saved value, and the mutex from
 * Shell_IsAlreadyRunning is handed back through Shell_ReleaseInstance.
 */
#include "app/shell_helpers.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/shell_helpers.lines.h"
#include "media/file_handle.h"
#include "media/game_sound.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/win_ime.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

int g_saved_screen_saver = 0;
// Kept apart from the byte count so that a test can also report a full drive with 0 bytes free.
bool g_free_space_override = false;
std::uint64_t g_free_space_bytes = 0;

}  // namespace

const char* Shell_Caption() { return Sj("ルーデン２"); }

int Shell_IsAlreadyRunning(HANDLE* mutex, const char* window_class, const char* caption) {
  if (HANDLE other = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "ZRN")) {
    // Closed at once, because an open handle here would keep the mutex alive after the other copy
    // ends.
    CloseHandle(other);
    if (HWND running = FindWindowA(window_class, caption)) SetForegroundWindow(running);
    return -1;
  }
  HANDLE mine = CreateMutexA(nullptr, TRUE, "ZRN");
  if (mutex) *mutex = mine;
  return 0;
}

void Shell_ReportAlreadyRunning() {
  std::fputs("zrn: the game is already running; only one copy can run at a time.\n", stderr);
  MessageBoxA(nullptr, kLineAlreadyRunning, Shell_Caption(), MB_OK | MB_ICONINFORMATION);
}

void Shell_ReleaseInstance(HANDLE mutex) {
  if (!mutex) return;
  // A mutex can be released only by the thread that owns it, so call this on the thread that made
  // it.
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

void Shell_SetFreeSpaceForTest(const std::uint64_t* bytes) {
  g_free_space_override = bytes != nullptr;
  g_free_space_bytes = bytes ? *bytes : 0;
}

bool Shell_QueryFreeBytes(const char* root, std::uint64_t* bytes) {
  if (g_free_space_override) {
    *bytes = g_free_space_bytes;
    return true;
  }
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExA(&version);
  // On this platform the low word alone is the build number: 0x040A08AE gives 2222, which is above
  // 1000 and takes the extended query.
  if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && (version.dwBuildNumber & 0xFFFF) > 1000) {
    HMODULE kernel = LoadLibraryA("KERNEL32.DLL");
    bool ok = false;
    if (kernel) {
      using FreeSpaceEx = BOOL (*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
      auto query = reinterpret_cast<FreeSpaceEx>(GetProcAddress(kernel, "GetDiskFreeSpaceExA"));
      ULARGE_INTEGER caller{}, total{}, total_free{};
      // The total for the whole drive is reported, not the share open to the calling user.
      if (query && query(root, &caller, &total, &total_free)) {
        *bytes = total_free.QuadPart;
        ok = true;
      }
      FreeLibrary(kernel);
    }
    return ok;
  }
  // The product is formed in 64 bits: 2,000,000 free clusters of 8 sectors of 512 bytes make
  // 8,192,000,000, too large for 32.
  DWORD sectors = 0, sector_bytes = 0, free_clusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceA(root, &sectors, &sector_bytes, &free_clusters, &clusters)) return false;
  *bytes = static_cast<std::uint64_t>(free_clusters) * sectors * sector_bytes;
  return true;
}

// A result of 0 is not always a failure: exactly 4 GiB free gives 0 with *high set to 1.
std::uint32_t Shell_GetFreeDiskSpace(const char* root, std::uint32_t* high) {
  std::uint64_t bytes = 0;
  if (!Shell_QueryFreeBytes(root, &bytes)) return 0;
  if (high) *high = static_cast<std::uint32_t>(bytes >> 32);
  return static_cast<std::uint32_t>(bytes);
}

int Shell_CheckFreeSpace() {
  char root[MAX_PATH] = {};
  GetWindowsDirectoryA(root, sizeof root);
  // The query takes a root path, so "C:\WINDOWS" is cut after three characters.
  root[3] = 0;  // "C:\"
  std::uint64_t bytes = 0;
  // A drive whose free space cannot be read is not held against the start.
  if (!Shell_QueryFreeBytes(root, &bytes) || bytes >= kShellMinimumFreeBytes) return 0;
  root[1] = 0;  // the drive letter alone
  char text[512];
  std::snprintf(text, sizeof text,
                Sj("%sﾄﾞﾗｲﾌﾞに十分な空き容量がありません。\n\n誤動作をする可能性がありますので、\nゲームを終了します。\n"
                   "最低でも50MBは空き容量が必要です。"),
                root);
  MessageBoxA(nullptr, text, Sj("ハードディスク"), MB_OK);
  return -1;
}

int Str_FindLastBackslash(const char* text) {
  int last = -1;
  for (int i = 0; text[i]; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // For the bytes 95 5C 5C 61 the first pair is skipped and the result is 2. Testing the next
    // byte keeps a lead byte at the very end from carrying the loop past the terminator.
    if (cp932::IsLeadByte(c) && text[i + 1]) {
      ++i;  // the trail byte belongs to this character, even a 0x5C
    } else if (c == '\\') {
      last = i;
    }
  }
  return last;
}

int Shell_GetGameDirectory() {
  GameDirectory[0] = 0;
  // Read the whole path, however long, so that a folder that does not fit is
  // refused instead of being cut into another folder's name.
  std::vector<char> path(1024);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return 0;
    if (n < path.size() || path.size() >= 65536) break;  // n == size: cut short
    path.assign(path.size() * 2, 0);
  }
  const int cut = Str_FindLastBackslash(path.data());
  if (cut < 0) return 0;
  // The terminator needs a byte too: with 260 bytes, a cut at 258 fits and one at 259 is refused.
  if (cut + 1 >= static_cast<int>(sizeof GameDirectory)) return -1;
  std::memcpy(GameDirectory, path.data(), static_cast<std::size_t>(cut + 1));
  GameDirectory[cut + 1] = 0;
  return 0;
}

int Shell_RefuseLongGameDirectory() {
  MessageBoxA(nullptr,
              Sj("ゲームのフォルダのパスが長すぎます。\n\nフォルダの名前は259バイトまでです。\n"
                 "短いパスのフォルダに移してから起動してください。"),
              Shell_Caption(), MB_OK | MB_ICONSTOP);
  return -1;
}

void Shell_DisableScreenSaver() {
  SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &g_saved_screen_saver, 0);
  // Without SPIF_UPDATEINIFILE the change is announced but not written to the user's profile.
  SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_SENDCHANGE);
}

void Shell_RestoreScreenSaver() {
  // Before Shell_DisableScreenSaver has run the saved value is 0, and this call would switch the
  // screen saver off.
  SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, static_cast<UINT>(g_saved_screen_saver), nullptr, SPIF_SENDCHANGE);
}

void Shell_ReadMusicSetting() {
  char path[MAX_PATH + 32];  // the game folder is at most 259 bytes
  std::snprintf(path, sizeof path, "%sMasterEX\\DMUSIC.INI", GameDirectory);
  FileHandle file;
  if (File_Open(file, path, FILE_MODE_READ) == 0) {
    char text[512] = {};
    const std::uint32_t size = File_GetSize(file);
    // Reading at most 510 of the 512 zeroed bytes leaves the text terminated for strstr.
    File_Read(file, text, size < 510 ? size : 510);
    File_Close(file);
    if (char* end = std::strstr(text, "\r\n")) *end = 0;
    // Any other text leaves DirectMusicOption as it was, so the caller must set the default
    // beforehand.
    if (std::strcmp(text, "DMUSIC=0") == 0) DirectMusicOption = 0;
    return;
  }
  // The file is created before the question, so the user is not asked when the answer could not be
  // stored.
  if (File_Open(file, path, FILE_MODE_CREATE) != 0) return;
  const int answer = MessageBoxA(nullptr, Sj("DirectMusicを使用しますか？"), Shell_Caption(), MB_YESNO);
  DirectMusicOption = answer == IDYES ? 1 : 0;
  // Both texts are 8 bytes long without their terminator.
  File_Write(file, answer == IDYES ? "DMUSIC=1" : "DMUSIC=0", 8);
  SetEndOfFile(file.handle);
  File_Close(file);
}

void Shell_EnableIme(HWND window, BOOL enable) { WINNLSEnableIME(window, enable); }
