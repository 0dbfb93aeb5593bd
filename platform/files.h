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
