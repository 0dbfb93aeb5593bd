// A zero-filled block of plain values that costs nothing until written.
//
// A framebuffer or a bitmap starts black, but most of it is often never
// drawn (a splash that covers a part of the desktop, a page drawn once).
// Filling a fresh block with zeros touches every page of it; calloc takes
// a large block fresh from the system, where it is zero already, so only
// the pages that are drawn (or read) are ever brought in. A block of 2 MB
// or more is mapped on its own and advised for 2 MB pages (where the system
// grants them a page fault brings in 2 MB instead of 4 KB: a desktop drawn
// here and there costs a few faults instead of hundreds).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace platform {

// Zeroed memory of at least bytes, aligned to 2 MB and advised for 2 MB
// pages; null when it cannot be mapped. Large_Release gives it back (bytes
// as asked for).
void* Large_Map(std::size_t bytes);
void Large_Release(void* block, std::size_t bytes);

// A zeroed block of bytes for a ZeroedBuffer: mapped with Large_Map from
// 2 MB on, from calloc below (and always from calloc under the address
// sanitizer, which watches calloc's blocks). Zeroed_Free takes the size the
// block was asked with. The choice is made here, in the library, so that
// every caller's copy of the template agrees on it whatever its own
// compile options.
void* Zeroed_Alloc(std::size_t bytes);
void Zeroed_Free(void* block, std::size_t bytes);

template <typename T>
class ZeroedBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ZeroedBuffer() = default;
  explicit ZeroedBuffer(std::size_t count) { Reset(count); }
  ZeroedBuffer(const ZeroedBuffer& other) { *this = other; }
  ZeroedBuffer& operator=(const ZeroedBuffer& other) {
    if (this != &other) {
      Reset(other.size_);
      if (size_ != 0) std::memcpy(data_, other.data_, size_ * sizeof(T));
    }
    return *this;
  }
  ZeroedBuffer(ZeroedBuffer&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  ZeroedBuffer& operator=(ZeroedBuffer&& other) noexcept {
    if (this != &other) {
      Free();
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }
  ~ZeroedBuffer() { Free(); }

  // count values, all zero (the old contents are gone).
  void Reset(std::size_t count) {
    Free();
    if (count == 0) return;
    if (count > ~std::size_t{0} / sizeof(T)) throw std::bad_alloc();
    data_ = static_cast<T*>(Zeroed_Alloc(count * sizeof(T)));
    if (!data_) throw std::bad_alloc();
    size_ = count;
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  void Free() {
    if (data_) Zeroed_Free(data_, size_ * sizeof(T));
    data_ = nullptr;
    size_ = 0;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
