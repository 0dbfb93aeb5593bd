// Services the kernel part of the layer shares with the rest of the layer.
#pragma once

#include <cstddef>
#include <string>

#include "platform/handles.h"
#include "platform/win_types.h"

namespace platform {

// CloseHandle dispatches on the handle's kind. A part of the layer that
// hands out kernel objects of another kind (mutexes, events ...) registers
// the function that closes them; it returns FALSE and sets the last error
// for a handle that is not one of its live objects.
using KernelCloser = BOOL (*)(HANDLE object);
void Kernel_SetCloser(HandleKind kind, KernelCloser closer);

// The Windows error code that best describes an errno value.
DWORD Kernel_ErrorFromErrno(int error_number);
// SetLastError(Kernel_ErrorFromErrno(errno)).
void Kernel_SetLastErrorFromErrno();
// Sets the last error together with words of our own that FormatMessageA
// appends to the code's text (e.g. why a library did not load). Any later
// SetLastError drops them.
void Kernel_SetLastErrorWithDetail(DWORD code, const std::string& detail);

}  // namespace platform

namespace platform {

// The path GetModuleFileNameA(NULL) reports (a host path); empty: the
// executable's own. The game folder set-up points it into the game folder
// so that the game finds its data there.
void Module_SetProgramPath(const std::string& host_path);

// Why the library file at host_path cannot be mapped whole: its ELF header,
// program headers, segments or sections reach past the file's end (named
// in the reason). Empty when the file is whole, or is not an ELF file of
// this machine's class (the dynamic loader says what is wrong with those).
std::string Module_CutShortReason(const std::string& host_path);

// LoadLibraryA("RICHED32.DLL") calls this to register the rich edit window
// class; without one that library does not load.
void Module_SetRichEditRegistrar(BOOL (*registrar)());

}  // namespace platform

namespace platform {

// Makes the layer's allocations (GlobalAlloc, GlobalReAlloc, HeapCreate,
// HeapAlloc, HeapReAlloc) fail while the hook returns true for the asked
// size; null removes the hook. For tests of out-of-memory paths.
using AllocationFailureHook = bool (*)(std::size_t bytes);
void Memory_SetFailureHook(AllocationFailureHook hook);

// Zeroed memory for a table that stays for the whole run (the game state):
// a private mapping aligned to 2 MB and advised for 2 MB pages, so that
// filling it costs a page fault for every 2 MB where the system grants such
// pages instead of one for every 4 KB. Null when it cannot be mapped; never
// released.
void* Memory_AllocLasting(std::size_t bytes);
// The same, from the heap where it cannot be mapped; never null (the run
// ends when neither has the memory). Large tables of plain records take
// it on their first use instead of static storage, which every process
// that loads their library would carry whole, and which the leak checker
// of the sanitizer builds reads through at every exit.
void* Memory_AllocLastingZeroed(std::size_t bytes);

// Lets the program's heap grow in steps of bytes (2 MB to 1 GB) and advises
// the grown part for 2 MB pages: the pictures, bitmaps and tables of a run
// then fill a few large pages instead of a page fault for each 4 KB (each
// dear on a virtual machine). Freed memory at the top of the heap stays
// with the process up to twice bytes. Call it first thing, before the heap
// holds much. True when the heap was advised; false (nothing advised) under
// the address sanitizer, whose allocator does not use the heap, or when the
// system refuses.
bool Heap_UseLargePages(std::size_t bytes);

}  // namespace platform
