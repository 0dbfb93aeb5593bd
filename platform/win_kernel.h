// KERNEL32 and friends: files, paths, memory, modules, errors, registry,
// processes, multimedia timers.
//
// Paths given to these calls are program paths: CP932 text with '\' (or
// '/') separators, compared without regard to ASCII case. They are turned
// into host paths by platform/paths.h, one rule for every call.
#pragma once

#include "platform/crt.h"
#include "platform/win_types.h"

// ---------------------------------------------------------------------------
// Errors

#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_EXE_FORMAT 193L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_MORE_DATA 234L
#define ERROR_NOT_OWNER 288L
#define ERROR_DIRECTORY 267L

DWORD GetLastError();
void SetLastError(DWORD code);

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((static_cast<WORD>(s) << 10) | static_cast<WORD>(p))

// Only FORMAT_MESSAGE_FROM_SYSTEM is supported: the text of a system error
// code (in CP932), with the reason a library failed to load appended when
// the code is the thread's last error from LoadLibraryA. With
// FORMAT_MESSAGE_ALLOCATE_BUFFER, buffer is really a char** that receives a
// block to release with LocalFree. Returns the length without the
// terminator, 0 on failure.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id, LPSTR buffer, DWORD size,
                     void* arguments);
HLOCAL LocalFree(HLOCAL mem);

// The debugger output: the debug-output sink when one is set, else
// standard error when the environment variable ZRN_DEBUG_OUTPUT is "1",
// else nowhere (as on a system where no debugger listens).
void OutputDebugStringA(LPCSTR text);
// A sink that takes OutputDebugStringA's text as it is given (the CP932
// bytes, nothing added), for tests; null goes back to standard error.
using DebugOutputSink = void (*)(const char* text);
void Debug_SetOutputSink(DebugOutputSink sink);

// ---------------------------------------------------------------------------
// Files

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
// With OPEN_EXISTING: opens a folder as well, for FlushFileBuffers only.
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Sharing modes are accepted and not enforced; the attribute bits of
// flags_and_attributes are ignored (FILE_ATTRIBUTE_READONLY of an existing
// file is its lack of write permission). Opening a folder fails with
// ERROR_ACCESS_DENIED, and so does opening a read-only file for writing.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share_mode, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags_and_attributes, HANDLE template_file);
// A read that reaches the end early succeeds with the shorter count.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read, LPOVERLAPPED overlapped);
// A short write (disk full, size limit) fails and reports the bytes that
// were written in *written.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method);
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* last_access, FILETIME* last_write);
// Closes a kernel object of any kind (files, processes, and the kinds that
// other parts of the layer register with platform::Kernel_SetCloser).
BOOL CloseHandle(HANDLE object);

// Mutexes. A named one is seen by other processes of the user (the
// single-instance check): OpenMutexA finds it while its maker runs, and
// CreateMutexA of an existing name returns a handle to it with the last
// error ERROR_ALREADY_EXISTS. CloseHandle closes them.
#define SYNCHRONIZE 0x00100000L
#define MUTEX_ALL_ACCESS 0x001F0001L
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initial_owner, LPCSTR name);
HANDLE OpenMutexA(DWORD access, BOOL inherit, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

DWORD GetFileAttributesA(LPCSTR name);
BOOL DeleteFileA(LPCSTR name);
// Copies contents and the last-write time; fails with ERROR_SHARING_VIOLATION
// when source and target are the same file.
BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL fail_if_exists);
// Pushes what was written through the handle to the disk (the handle
// needs GENERIC_WRITE). For a folder opened with FILE_FLAG_BACKUP_SEMANTICS:
// the folder's entries.
BOOL FlushFileBuffers(HANDLE file);

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
// Renames a file or a folder in one step. An existing target file is
// replaced only with MOVEFILE_REPLACE_EXISTING; a folder never replaces
// anything, and nothing replaces a folder. With MOVEFILE_WRITE_THROUGH the
// rename itself is on the disk when the call returns.
BOOL MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags);
BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryA(LPCSTR name);
BOOL SetCurrentDirectoryA(LPCSTR name);

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

// "*" and "?" in the last component, compared without regard to ASCII case
// ("*.*" matches every name). Entries come in name order, "." and ".."
// first; the listing is taken when the search starts.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out);

union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  ULONGLONG QuadPart;
};
using PULARGE_INTEGER = ULARGE_INTEGER*;

// A root given as a bare drive ("C:\") asks about the file system that
// the game's writes go to; any other path is resolved as usual.
BOOL GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectors_per_cluster, LPDWORD bytes_per_sector, LPDWORD free_clusters,
                       LPDWORD total_clusters);
BOOL GetDiskFreeSpaceExA(LPCSTR directory, PULARGE_INTEGER free_to_caller, PULARGE_INTEGER total,
                         PULARGE_INTEGER total_free);

// "C:\WINDOWS". Returns the length, or the size needed with its terminator.
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
using LPOSVERSIONINFOA = OSVERSIONINFOA*;

// Reports an NT platform (5.1, build 2600).
BOOL GetVersionExA(LPOSVERSIONINFOA info);

// ---------------------------------------------------------------------------
// Modules

// A generic function pointer: cast it to the export's real type (a cast
// from void (*)() draws no -Wcast-function-type warning).
using FARPROC = void (*)();

// Program modules are shared objects loaded with dlopen ("plugin\hap001.pli").
// "KERNEL32.DLL" and "RICHED32.DLL" are built in. A failure leaves the
// reason in GetLastError (ERROR_MOD_NOT_FOUND for a missing file,
// ERROR_BAD_EXE_FORMAT for one that cannot be loaded) and FormatMessageA
// gives the loader's own words.
HMODULE LoadLibraryA(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// With a null name, the program's own module: an instance that reads the
// program's resources (a null instance names the system's icons and
// cursors). Other names are not looked up: null, ERROR_MOD_NOT_FOUND.
HMODULE GetModuleHandleA(LPCSTR name);
// With a null module: the executable's path as a program path
// ("\home\me\game\zrn"), which the game cuts after its last backslash;
// after GameFolder_Use (platform/game_folder.h) the program is reported
// inside the game folder found.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

// ---------------------------------------------------------------------------
// Memory

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define ERROR_NOT_LOCKED 158L

// A fixed block is its own address; a moveable block is a handle that
// GlobalLock turns into the address. GlobalReAlloc moves a fixed block only
// with GMEM_MOVEABLE; without it the block grows only in place. GlobalFree
// returns null on success and the block itself on failure.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GROWABLE 0x00000002
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

// A private heap; with a maximum size (not 0) its blocks together may not
// exceed it. HeapDestroy releases every block still in it.
HANDLE HeapCreate(DWORD options, SIZE_T initial_size, SIZE_T maximum_size);
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID mem, SIZE_T bytes);
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID mem);
BOOL HeapDestroy(HANDLE heap);

// Null pointers and ranges that wrap around the address space only; the
// memory itself is not probed.
BOOL IsBadReadPtr(const void* p, UINT_PTR bytes);
BOOL IsBadWritePtr(LPVOID p, UINT_PTR bytes);

// ---------------------------------------------------------------------------
// Registry

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define KEY_QUERY_VALUE 0x0001
#define KEY_READ 0x20019
#define REG_SZ 1
using REGSAM = DWORD;
using PHKEY = HKEY*;
using LSTATUS = LONG;

// A small read-only registry holding what the game looks up: the program
// registered for ".htm" and ".html" pages is "xdg-open" (class "htmlfile",
// open command "xdg-open"). Key names are matched without regard to case;
// HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\SOFTWARE\Classes. The calls
// return ERROR_SUCCESS or an error code.
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD options, REGSAM access, PHKEY result);
// A null or empty name reads the key's default value.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegCloseKey(HKEY key);

// ---------------------------------------------------------------------------
// Processes

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
using LPSTARTUPINFOA = STARTUPINFOA*;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Starts a program without a shell. The program is application_name (a
// program path, or a bare name looked up in PATH) or, when that is null,
// the first word of the command line. What the command line holds after
// the program (leading and trailing blanks and one pair of enclosing
// quotes removed) is passed as ONE argument, never split or interpreted;
// when it names an existing file it is passed as that file's host path.
// current_directory null keeps ours. The handles in *info are closed with
// CloseHandle (the thread handle stands for the process too).
BOOL CreateProcessA(LPCSTR application_name, LPSTR command_line, LPSECURITY_ATTRIBUTES process_security,
                    LPSECURITY_ATTRIBUTES thread_security, BOOL inherit_handles, DWORD creation_flags,
                    LPVOID environment, LPCSTR current_directory, LPSTARTUPINFOA startup_info,
                    LPPROCESS_INFORMATION info);
#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif
#ifndef WAIT_FAILED
#define WAIT_FAILED 0xFFFFFFFFu
#endif
// Returns 0 at once for a process of ours.
DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds);

// ---------------------------------------------------------------------------
// Multimedia timers

using MMRESULT = UINT;
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97
#define MMSYSERR_INVALPARAM 11
#define TIME_ONESHOT 0x0000
#define TIME_PERIODIC 0x0001
#define TIME_CALLBACK_FUNCTION 0x0000
#define TIME_KILL_SYNCHRONOUS 0x0100

struct TIMECAPS {
  UINT wPeriodMin;
  UINT wPeriodMax;
};
using LPTIMECAPS = TIMECAPS*;
using LPTIMECALLBACK = void (*)(UINT timer_id, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                                DWORD_PTR reserved2);

// Periods of 1 to 1,000,000 ms.
MMRESULT timeGetDevCaps(LPTIMECAPS caps, UINT size);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
// The callback runs on the user-interface thread, from the message pump
// (a pump hook), never from another thread. A periodic timer that the
// pump reaches late runs once and keeps its rhythm from then on, without
// making up the missed periods. Returns the timer id, 0 on failure (delay
// outside 1..1,000,000, no callback, or a callback kind other than a
// function).
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
MMRESULT timeKillEvent(UINT timer_id);
