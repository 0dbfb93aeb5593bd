// Additions to the file calls of win_kernel.h that are not Windows calls.
#pragma once

// Called with the call's name ("WriteFile", "MoveFileExA", ...) at the start
// of every file call that changes what is on the disk, before it does
// anything: a test that stops the process there sees the disk as the call
// found it. Returns the previous hook; null: none.
using FilesCallHook = void (*)(const char* call);
FilesCallHook Files_SetCallHook(FilesCallHook hook);
