// Global memory blocks and private heaps over malloc.
#include <malloc.h>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "platform/handles.h"
#include "platform/zeroed_buffer.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"

namespace platform {
namespace {

// Null means no hook is set, and Refused then refuses nothing. Allocate, the growing path of
// Resize and HeapCreate ask the hook; the large-page functions further down do not.
AllocationFailureHook g_failure_hook = nullptr;

bool Refused(std::size_t bytes) { return g_failure_hook && g_failure_hook(bytes); }

// A block of at least one byte, so that every block has an address.
void* Allocate(std::size_t bytes, bool zero) {
  if (Refused(bytes)) return nullptr;
  // Only the malloc request is raised to one byte. Callers still record the size that was asked
  // for, so a block of 0 bytes is listed with size 0.
  const std::size_t n = bytes ? bytes : 1;
  return zero ? std::calloc(1, n) : std::malloc(n);
}

// Resizes block (old_bytes long); may_move false keeps it where it is and
// fails when it does not fit. New bytes are zeroed on request.
void* Resize(void* block, std::size_t old_bytes, std::size_t bytes, bool zero, bool may_move) {
  // Only growth asks the hook, so a shrink goes ahead even while the hook refuses everything.
  if (bytes > old_bytes && Refused(bytes)) return nullptr;
  void* out = block;
  if (!may_move) {
    // malloc may hand out more than was asked, and growth in place can use that slack. If 20 bytes
    // were asked and 24 are usable, 24 succeeds and 25 fails. A shrink in place changes nothing
    // but the size the caller records.
    if (bytes > malloc_usable_size(block)) return nullptr;
  } else {
    out = std::realloc(block, bytes ? bytes : 1);
    // A failed realloc leaves the old block valid, so callers can report the error and keep their
    // table entry as it is.
    if (!out) return nullptr;
  }
  // Clearing starts at the recorded size, not at the usable one: growing from 10 to 16 bytes
  // clears bytes 10 to 15.
  if (zero && bytes > old_bytes) std::memset(static_cast<char*>(out) + old_bytes, 0, bytes - old_bytes);
  return out;
}

// The memory behind a moveable handle. The handle stays the same while data may change on a
// resize. The struct owns data, so dropping its table entry frees the memory.
struct MoveableBlock {
  void* data = nullptr;
  std::size_t size = 0;
  unsigned locks = 0;
  ~MoveableBlock() { std::free(data); }
};

HandleTable<MoveableBlock>& Moveables() {
  static HandleTable<MoveableBlock> table(HandleKind::Global);
  return table;
}

// Fixed blocks and their sizes.
std::map<void*, std::size_t>& Fixed() {
  static std::map<void*, std::size_t> blocks;
  return blocks;
}

// The books of one private heap. blocks lists each live block with the size asked for, and used is
// the sum of those sizes, so the two must change together. The destructor frees whatever is still
// listed, so a heap can be destroyed without freeing its blocks first.
struct Heap {
  std::map<void*, std::size_t> blocks;
  std::size_t maximum = 0;  // 0: growable
  std::size_t used = 0;
  ~Heap() {
    for (auto& [block, size] : blocks) std::free(block);
  }
  // Counts the bytes asked for, not what malloc spends on them. With maximum 100 and used 60, 40
  // more fit and 41 do not.
  bool Fits(std::size_t more) const { return maximum == 0 || used + more <= maximum; }
};

HandleTable<Heap>& Heaps() {
  static HandleTable<Heap> table(HandleKind::Heap);
  return table;
}

// HGLOBAL carries either a table handle or the plain address of a fixed block. This looks only at
// the bits of the value, so it tells which table to ask, not whether the entry exists.
bool IsMoveableHandle(HGLOBAL mem) {
  return HandleBits::Kind(reinterpret_cast<std::uintptr_t>(mem)) == HandleKind::Global;
}

}  // namespace

void Memory_SetFailureHook(AllocationFailureHook hook) { g_failure_hook = hook; }

}  // namespace platform

using namespace platform;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  void* data = Allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A fixed block is its own handle. The entry in Fixed() is what later lets the other calls
  // recognise the address and know its size.
  if (!(flags & GMEM_MOVEABLE)) {
    Fixed()[data] = bytes;
    return data;
  }
  auto block = std::make_unique<MoveableBlock>();
  block->data = data;
  block->size = bytes;
  return Moveables().Add<HGLOBAL>(std::move(block));
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
  const bool zero = (flags & GMEM_ZEROINIT) != 0;
  if (IsMoveableHandle(mem)) {
    MoveableBlock* block = Moveables().Get(mem);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    // A locked block stays where it is unless the caller allows a move.
    void* data = Resize(block->data, block->size, bytes, zero, block->locks == 0 || (flags & GMEM_MOVEABLE));
    if (!data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    // The caller keeps the same handle, but a pointer from an earlier GlobalLock is stale if the
    // block moved.
    block->data = data;
    block->size = bytes;
    return mem;
  }
  auto& fixed = Fixed();
  auto it = fixed.find(mem);
  if (it == fixed.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* data = Resize(mem, it->second, bytes, zero, (flags & GMEM_MOVEABLE) != 0);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Erase comes first because data may equal mem. In the other order the new size would be written
  // into the same entry and then erased with it.
  fixed.erase(it);
  fixed[data] = bytes;
  return data;
}

LPVOID GlobalLock(HGLOBAL mem) {
  if (IsMoveableHandle(mem)) {
    MoveableBlock* block = Moveables().Get(mem);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    ++block->locks;
    return block->data;
  }
  if (!Fixed().count(mem)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return mem;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  if (IsMoveableHandle(mem)) {
    MoveableBlock* block = Moveables().Get(mem);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (block->locks == 0) {
      SetLastError(ERROR_NOT_LOCKED);
      return FALSE;
    }
    --block->locks;
    // FALSE means both an error and the last unlock; the error code tells them apart. After two
    // locks, the first unlock returns TRUE, the second FALSE with NO_ERROR, and a third FALSE with
    // ERROR_NOT_LOCKED.
    if (block->locks == 0) SetLastError(NO_ERROR);
    return block->locks != 0;
  }
  // A fixed block has no lock count.
  SetLastError(Fixed().count(mem) ? NO_ERROR : ERROR_INVALID_HANDLE);
  return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  if (!mem) return nullptr;
  if (IsMoveableHandle(mem)) {
    // The lock count is not looked at, so a locked block is freed too. Null reports success; on
    // failure the handle itself comes back.
    if (!Moveables().Remove(mem)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return mem;
    }
    return nullptr;
  }
  auto& fixed = Fixed();
  auto it = fixed.find(mem);
  if (it == fixed.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return mem;
  }
  fixed.erase(it);
  std::free(mem);
  return nullptr;
}

HANDLE HeapCreate(DWORD options, SIZE_T initial_size, SIZE_T maximum_size) {
  (void)options;
  if (maximum_size != 0 && initial_size > maximum_size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The initial size is only checked against the maximum and the hook. Nothing is reserved, and
  // used starts at 0.
  if (Refused(initial_size)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto heap = std::make_unique<Heap>();
  heap->maximum = maximum_size;
  return Heaps().Add<HANDLE>(std::move(heap));
}

LPVOID HeapAlloc(HANDLE heap_handle, DWORD flags, SIZE_T bytes) {
  Heap* heap = Heaps().Get(heap_handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The limit is tested first, so the hook is not asked about a request the heap cannot hold.
  // Either refusal ends in the same error code.
  void* block = heap->Fits(bytes) ? Allocate(bytes, (flags & HEAP_ZERO_MEMORY) != 0) : nullptr;
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  heap->blocks[block] = bytes;
  heap->used += bytes;
  return block;
}

LPVOID HeapReAlloc(HANDLE heap_handle, DWORD flags, LPVOID mem, SIZE_T bytes) {
  Heap* heap = Heaps().Get(heap_handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto it = heap->blocks.find(mem);
  if (it == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::size_t old_bytes = it->second;
  // The old size is already in used, so only the growth has to fit. With maximum 100 and used 80,
  // a block of 30 may grow to 50. The first test keeps the unsigned subtraction from wrapping on a
  // shrink.
  const bool fits = bytes <= old_bytes || heap->Fits(bytes - old_bytes);
  void* block = fits ? Resize(mem, old_bytes, bytes, (flags & HEAP_ZERO_MEMORY) != 0,
                              !(flags & HEAP_REALLOC_IN_PLACE_ONLY))
                     : nullptr;
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  heap->blocks.erase(it);
  heap->blocks[block] = bytes;
  heap->used = heap->used - old_bytes + bytes;
  return block;
}

BOOL HeapFree(HANDLE heap_handle, DWORD flags, LPVOID mem) {
  (void)flags;
  Heap* heap = Heaps().Get(heap_handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!mem) return TRUE;
  auto it = heap->blocks.find(mem);
  if (it == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The size is read before erase, which invalidates the iterator.
  heap->used -= it->second;
  heap->blocks.erase(it);
  std::free(mem);
  return TRUE;
}

BOOL HeapDestroy(HANDLE heap_handle) {
  if (!Heaps().Remove(heap_handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Rounds up to whole large pages: 3 MiB becomes 4 MiB, and 2 MiB stays as it is.
std::size_t LargeSize(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* platform::Large_Map(std::size_t bytes) {
  // Rounding up adds less than one large page and the over-map adds one more, so leaving room for
  // two keeps both sums from wrapping.
  if (bytes == 0 || bytes > ~std::size_t{0} - 2 * kLargePage) return nullptr;
  const std::size_t size = LargeSize(bytes);
  // Over-map by one large page and give back the ends, so that the block
  // starts on a large page.
  void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto base = reinterpret_cast<std::uintptr_t>(mapped);
  // With base at 5 MiB and size 2 MiB, the mapping ends at 9 MiB and start is 6 MiB. The first MiB
  // goes back here, and the tail from 8 to 9 MiB goes back below.
  const std::uintptr_t start = (base + kLargePage - 1) & ~(kLargePage - 1);
  if (start > base) munmap(mapped, start - base);
  const std::uintptr_t tail = base + size + kLargePage - (start + size);
  if (tail > 0) munmap(reinterpret_cast<void*>(start + size), tail);
  void* block = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
  // The result is ignored because this is only advice; the block works with ordinary pages too.
  madvise(block, size, MADV_HUGEPAGE);
#endif
  return block;
}

void platform::Large_Release(void* block, std::size_t bytes) {
  // The length is worked out again from bytes, so the caller must pass the size it gave to
  // Large_Map.
  if (block) munmap(block, LargeSize(bytes));
}

namespace {

// Blocks this large are mapped with Large_Map; under the address sanitizer
// every block comes from calloc, which it watches.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kLargeBlockBytes = ~std::size_t{0};
#else
constexpr std::size_t kLargeBlockBytes = kLargePage;
#endif

}  // namespace

void* platform::Zeroed_Alloc(std::size_t bytes) {
  return bytes >= kLargeBlockBytes ? Large_Map(bytes) : std::calloc(bytes, 1);
}

void platform::Zeroed_Free(void* block, std::size_t bytes) {
  // The same threshold as in Zeroed_Alloc picks the way back, so bytes must be the size allocated.
  // A wrong size could send a calloc block to munmap.
  if (bytes >= kLargeBlockBytes) {
    Large_Release(block, bytes);
  } else {
    std::free(block);
  }
}

void* platform::Memory_AllocLasting(std::size_t bytes) { return Large_Map(bytes); }

void* platform::Memory_AllocLastingZeroed(std::size_t bytes) {
  // The result does not tell whether the block was mapped or came from calloc, so a caller cannot
  // know how to release it. When both fail the program ends, so null is not returned.
  if (void* block = Large_Map(bytes)) return block;
  if (void* block = std::calloc(bytes, 1)) return block;
  std::abort();
}

BOOL IsBadReadPtr(const void* p, UINT_PTR bytes) {
  if (bytes == 0) return FALSE;
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  // Arithmetic only; the memory is not touched. A range is bad if it starts at null or its last
  // byte wraps past the top of the address space: two bytes at the highest address are bad, one is
  // not.
  return start == 0 || start + (bytes - 1) < start;
}

BOOL IsBadWritePtr(LPVOID p, UINT_PTR bytes) { return IsBadReadPtr(p, bytes); }

bool platform::Heap_UseLargePages(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__) || !defined(MADV_HUGEPAGE) || !defined(M_TOP_PAD)
  (void)bytes;
  return false;
#else
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  constexpr int kMostBlocks = 256;
  if (bytes < kLargePage || bytes > (std::size_t{1} << 30)) return false;
  // fordblks is the free memory malloc holds, which the loop below must use up before the heap
  // grows. Free memory worth 254 blocks is accepted, and 255 is refused.
  if (mallinfo2().fordblks / kBlock + 2 > kMostBlocks) return false;  // a heap already large
  // Each growth of the heap takes bytes more than it needs, and a free
  // gives back no memory at the top below twice that.
  mallopt(M_TOP_PAD, static_cast<int>(bytes));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
  // Blocks below the size malloc maps on their own until the heap has grown
  // once (the free memory it holds used up first), so that the padding is
  // there to be advised.
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  void* blocks[kMostBlocks] = {};
  std::uintptr_t after = before;
  for (void*& block : blocks) {
    block = std::malloc(kBlock);
    if (!block) break;
    *static_cast<volatile char*>(block) = 0;  // a block the compiler may not leave out
    after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (after != before) break;
  }
  for (void* block : blocks) std::free(block);
  const std::uintptr_t start = (before + kLargePage - 1) & ~(kLargePage - 1);
  // No growth, a failed sbrk, or growth that does not reach past the next large-page boundary
  // leaves nothing to advise. The mallopt settings above stay in force even so.
  if (after == before || after == static_cast<std::uintptr_t>(-1) || after <= start) return false;
  return madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE) == 0;
#endif
}
