#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"
#include "platform/zeroed_buffer.h"

// Present when the address sanitizer runs the process (the tests themselves
// are built without its options).
extern "C" void __asan_init() __attribute__((weak));

namespace {

bool AllZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) {
    if (b[i]) return false;
  }
  return true;
}

TEST(GlobalMemoryTest, FixedBlocksAreTheirOwnAddress) {
  HGLOBAL block = GlobalAlloc(GPTR, 64);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllZero(block, 64));
  EXPECT_EQ(GlobalLock(block), block);
  SetLastError(77);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  std::memset(block, 0xAB, 64);

  // Without GMEM_MOVEABLE a fixed block cannot move: a large growth fails
  // and leaves it as it was; shrinking keeps the address.
  EXPECT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_ZEROINIT | GMEM_NOCOMPACT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(static_cast<unsigned char*>(block)[63], 0xAB);
  EXPECT_EQ(GlobalReAlloc(block, 32, GMEM_ZEROINIT), block);

  HGLOBAL grown = GlobalReAlloc(block, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(grown)[31], 0xAB);
  EXPECT_TRUE(AllZero(static_cast<char*>(grown) + 32, 4096 - 32));
  EXPECT_EQ(GlobalFree(grown), nullptr);
  EXPECT_EQ(GlobalFree(grown), grown);  // already freed
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  int outside = 0;
  EXPECT_EQ(GlobalLock(&outside), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemoryTest, MoveableBlocksCountLocks) {
  HGLOBAL handle = GlobalAlloc(GHND, 16);
  ASSERT_NE(handle, nullptr);
  void* first = GlobalLock(handle);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, handle);
  EXPECT_TRUE(AllZero(first, 16));
  std::memcpy(first, "moveable", 9);
  EXPECT_EQ(GlobalLock(handle), first);
  EXPECT_TRUE(GlobalUnlock(handle));   // still locked once
  EXPECT_FALSE(GlobalUnlock(handle));  // now unlocked
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(handle));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));

  EXPECT_EQ(GlobalReAlloc(handle, 1 << 16, GMEM_ZEROINIT), handle);
  auto* data = static_cast<char*>(GlobalLock(handle));
  EXPECT_STREQ(data, "moveable");
  EXPECT_TRUE(AllZero(data + 16, (1 << 16) - 16));
  GlobalUnlock(handle);
  EXPECT_EQ(GlobalFree(handle), nullptr);
  EXPECT_EQ(GlobalLock(handle), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(HeapTest, BlocksLiveInTheirHeapUntilItIsDestroyed) {
  HANDLE heap = HeapCreate(0, 1024, 0);
  ASSERT_NE(heap, nullptr);
  void* a = HeapAlloc(heap, HEAP_ZERO_MEMORY, 100);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(AllZero(a, 100));
  std::memset(a, 7, 100);
  void* b = HeapReAlloc(heap, HEAP_ZERO_MEMORY, a, 5000);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(static_cast<char*>(b)[99], 7);
  EXPECT_TRUE(AllZero(static_cast<char*>(b) + 100, 4900));
  EXPECT_EQ(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, b, 1 << 20), nullptr);
  int outside = 0;
  EXPECT_FALSE(HeapFree(heap, 0, &outside));
  // Blocks left in the heap go with it (the leak checker would see them).
  ASSERT_NE(HeapAlloc(heap, 0, 300), nullptr);
  EXPECT_TRUE(HeapDestroy(heap));
  EXPECT_FALSE(HeapDestroy(heap));
  EXPECT_EQ(HeapAlloc(heap, 0, 1), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(HeapTest, AFixedSizeHeapRefusesMoreThanItsMaximum) {
  HANDLE heap = HeapCreate(0, 0, 1024);
  ASSERT_NE(heap, nullptr);
  void* a = HeapAlloc(heap, 0, 1000);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(HeapAlloc(heap, 0, 100), nullptr);
  EXPECT_EQ(HeapReAlloc(heap, 0, a, 1100), nullptr);
  EXPECT_TRUE(HeapFree(heap, 0, a));
  void* b = HeapAlloc(heap, 0, 100);
  EXPECT_NE(b, nullptr);
  EXPECT_TRUE(HeapFree(heap, 0, b));
  EXPECT_TRUE(HeapFree(heap, 0, nullptr));
  EXPECT_TRUE(HeapDestroy(heap));
  EXPECT_EQ(HeapCreate(0, 2048, 1024), nullptr);
}

TEST(MemoryFailureTest, TheHookMakesAllocationsFail) {
  platform::Memory_SetFailureHook([](std::size_t bytes) { return bytes >= 1000; });
  EXPECT_EQ(GlobalAlloc(GPTR, 1000), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(HeapCreate(0, 4096, 0), nullptr);
  HGLOBAL small = GlobalAlloc(GPTR, 10);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(GlobalReAlloc(small, 2000, GMEM_MOVEABLE), nullptr);
  HANDLE heap = HeapCreate(0, 0, 0);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(HeapAlloc(heap, 0, 5000), nullptr);
  platform::Memory_SetFailureHook(nullptr);
  EXPECT_NE(HeapAlloc(heap, 0, 5000), nullptr);
  HeapDestroy(heap);
  GlobalFree(small);
}

TEST(PointerCheckTest, OnlyNullAndWrappingRangesAreBad) {
  char buf[4];
  struct Case {
    const void* p;
    UINT_PTR n;
    BOOL bad;
  };
  const Case cases[] = {
      {nullptr, 0, FALSE},
      {nullptr, 1, TRUE},
      {buf, 4, FALSE},
      {buf, ~static_cast<UINT_PTR>(0), TRUE},
      {reinterpret_cast<const void*>(~static_cast<UINT_PTR>(0)), 1, FALSE},
      {reinterpret_cast<const void*>(~static_cast<UINT_PTR>(0)), 2, TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBadReadPtr(c.p, c.n), c.bad);
    EXPECT_EQ(IsBadWritePtr(const_cast<void*>(c.p), c.n), c.bad);
  }
}

}  // namespace

namespace {

// A zeroed buffer reads zero and keeps what is written whatever its size:
// below and at the size from which it is mapped in large pages, through a
// copy, a move and a reset to another size.
TEST(ZeroedBufferTest, SmallAndLargeBlocksStartZeroAndKeepWhatIsWritten) {
  for (const std::size_t count : {std::size_t{2}, std::size_t{1000}, (std::size_t{2} << 20) / 4 - 1,
                                  (std::size_t{2} << 20) / 4, std::size_t{1280} * 1024 + 7}) {
    SCOPED_TRACE(count);
    platform::ZeroedBuffer<std::uint32_t> b(count);
    ASSERT_EQ(b.size(), count);
    for (std::size_t i = 0; i < count; i += 997) ASSERT_EQ(b.data()[i], 0u);
    ASSERT_EQ(b.data()[count - 1], 0u);
    b.data()[0] = 7;
    b.data()[count - 1] = 9;
    platform::ZeroedBuffer<std::uint32_t> copy(b);
    EXPECT_EQ(copy.data()[0], 7u);
    EXPECT_EQ(copy.data()[count - 1], 9u);
    platform::ZeroedBuffer<std::uint32_t> moved(std::move(copy));
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved.data()[count - 1], 9u);
    moved.Reset(count / 2 + 1);
    EXPECT_EQ(moved.data()[0], 0u);
    EXPECT_EQ(moved.data()[count / 2], 0u);
  }
}

// A block mapped for large pages starts zero, on a 2 MB boundary.
TEST(ZeroedBufferTest, ALargeBlockIsZeroAndStartsOnALargePage) {
  const std::size_t bytes = (std::size_t{5} << 20) + 3;
  auto* p = static_cast<std::uint8_t*>(platform::Large_Map(bytes));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (std::size_t{2} << 20), 0u);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[bytes - 1], 0);
  p[bytes - 1] = 1;
  platform::Large_Release(p, bytes);
}

// The flags ("VmFlags" of /proc/self/smaps) of the mapping holding address;
// empty when no mapping holds it.
std::string MappingFlags(std::uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long long lo = 0, hi = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx ", &lo, &hi) == 2) {  // a mapping's first line
      inside = address >= lo && address < hi;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return {};
}

// The heap grown once with its padding advised for large pages: the grown
// part is advised, and blocks of every size (those malloc places in the heap
// and those it maps alone) still keep what is written into them.
TEST(HeapLargePagesTest, TheGrownHeapIsAdvisedAndItsBlocksWork) {
  const std::size_t pad = std::size_t{8} << 20;
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const bool advised = platform::Heap_UseLargePages(pad);
  if (__asan_init != nullptr) {
    EXPECT_FALSE(advised) << "the address sanitizer's allocator keeps no heap of malloc's";
  } else {
    ASSERT_TRUE(advised);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    ASSERT_GE(after - before, pad);
    const std::uintptr_t large_page = std::size_t{2} << 20;
    const std::uintptr_t first = (before + large_page - 1) & ~(large_page - 1);
    EXPECT_NE(MappingFlags(first).find(" hg"), std::string::npos) << MappingFlags(first);
  }
  EXPECT_FALSE(platform::Heap_UseLargePages(4096));  // below one large page: refused
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  for (const std::size_t n : {std::size_t{24}, std::size_t{4000}, std::size_t{100000}, std::size_t{300000},
                              std::size_t{3} << 20}) {
    auto* b = static_cast<unsigned char*>(std::malloc(n));
    ASSERT_NE(b, nullptr);
    std::memset(b, static_cast<int>(n & 0xFF) | 1, n);
    blocks.emplace_back(b, n);
  }
  for (auto& [b, n] : blocks) {
    EXPECT_EQ(b[0], static_cast<unsigned char>((n & 0xFF) | 1));
    EXPECT_EQ(b[n - 1], static_cast<unsigned char>((n & 0xFF) | 1));
    std::free(b);
  }
}

}  // namespace
