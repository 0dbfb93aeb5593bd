// Additions to the file calls of win_kernel.h that are not Windows calls.
#pragma once

#include "platform/win_types.h"

// Called with the call's name ("WriteFile", "MoveFileExA", ...) at the start
// of every file call that changes what is on the disk, before it does
// anything: a test that stops the process there sees the disk as the call
// found it. Returns the previous hook; null: none.
using FilesCallHook = void (*)(const char* call);
FilesCallHook Files_SetCallHook(FilesCallHook hook);

// Puts on the disk everything written to the volume that holds the folder
// (a program path): the bytes of every file and the entries of every
// folder, in one call (FlushFileBuffers on a volume handle). Many small
// files written and then flushed together cost one flush of the disk
// instead of one each.
BOOL Files_FlushVolume(LPCSTR folder);

// Removes the files of a folder (a program path) and then the folder, on a
// thread of the layer's own: the call returns at once. On some disks each
// removed file costs milliseconds, which a save does not have to wait for.
// What cannot be removed stays (its owner tidies it later).
// Files_WaitForRemovals returns when every removal started has ended.
void Files_RemoveFolderLater(LPCSTR folder);
void Files_WaitForRemovals();

// Reads up to to_read bytes at offset of a file opened for reading, in one
// call, without moving its file pointer; *read_count the bytes read (fewer
// at the end of the file). For many small reads far apart (a seek and a
// read each cost two calls).
BOOL Files_ReadAt(HANDLE file, LPVOID buffer, DWORD to_read, unsigned long long offset, LPDWORD read_count);
