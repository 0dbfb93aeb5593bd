// A zero-filled block of plain values that costs nothing until written.
//
// A framebuffer or a bitmap starts black, but most of it is often never
// drawn (a splash that covers a part of the desktop, a page drawn once).
// Filling a fresh block with zeros touches every page of it; calloc takes
// a large block fresh from the system, where it is zero already, so only
// the pages that are drawn (or read) are ever brought in.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace platform {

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
      std::free(data_);
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }
  ~ZeroedBuffer() { std::free(data_); }

  // count values, all zero (the old contents are gone).
  void Reset(std::size_t count) {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    if (count == 0) return;
    data_ = static_cast<T*>(std::calloc(count, sizeof(T)));
    if (!data_) throw std::bad_alloc();
    size_ = count;
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
