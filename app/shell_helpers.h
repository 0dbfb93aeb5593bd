// Small services of the program's outermost layer: the single-instance
// guard, the free-space test, the game folder, the screen saver switch, the
// music-device setting file "DMUSIC.INI" and the double-click guard of the
// screen openers.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

// The caption of the main frame and of the program's own boxes.
const char* Shell_Caption();

// 0 when this copy may run: the mutex "ZRN" is created (owned) and returned
// in *mutex. -1 when another copy runs: its main frame (found by class and
// caption) is brought to the front and nothing is created.
int Shell_IsAlreadyRunning(HANDLE* mutex, const char* window_class, const char* caption);
void Shell_ReleaseInstance(HANDLE mutex);
// What a second copy tells the user before it ends: a line on standard
// error and the box "既に起動しています" (on a headless run the box's words
// go to standard error as well).
void Shell_ReportAlreadyRunning();

// The low 32 bits of the drive's free bytes; the high 32 bits go to *high
// when it is given. 0 when the query fails (*high is then not written).
std::uint32_t Shell_GetFreeDiskSpace(const char* root, std::uint32_t* high);
// The 64-bit free bytes of the drive; false when the query fails.
bool Shell_QueryFreeBytes(const char* root, std::uint64_t* bytes);
// Test seam: the next queries report this many free bytes (null: ask the
// system again).
void Shell_SetFreeSpaceForTest(const std::uint64_t* bytes);

// The free space every start needs on the system drive (50 MB).
constexpr std::uint64_t kShellMinimumFreeBytes = 52428800;
// The free-space test of start-up. 0 when the drive of the system folder
// has at least 50 MB free (or its free space cannot be read); otherwise
// shows the "ハードディスク" box naming the drive letter and returns -1.
int Shell_CheckFreeSpace();

// Fills GameDirectory with the program's folder and its trailing backslash
// (empty when the module path holds no backslash). The cut is made at the
// last backslash that is a character of its own (a backslash byte inside a
// double-byte character does not count). 0; -1 when the folder does not fit
// into GameDirectory (GameDirectory is then left empty).
int Shell_GetGameDirectory();
// The last position of a real backslash in text (-1 when none): lead bytes
// take their trail byte with them.
int Str_FindLastBackslash(const char* text);
// Start-up's refusal of an over-long game folder: the box, then -1.
int Shell_RefuseLongGameDirectory();

// The screen saver: remembers the setting and switches it off; puts the
// remembered setting back.
void Shell_DisableScreenSaver();
void Shell_RestoreScreenSaver();

// Reads "MasterEX\DMUSIC.INI" of the game folder, or asks once
// "DirectMusicを使用しますか？" and writes the answer ("DMUSIC=1" or
// "DMUSIC=0", no line end). Sets DirectMusicOption (starts at 1).
void Shell_ReadMusicSetting();

void Shell_EnableIme(HWND window, BOOL enable);
