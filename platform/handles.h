// Handle tables of the platform layer.
//
// Every handle the layer hands out (windows, device contexts, GDI objects,
// files, modules, hooks ...) is an opaque pointer-sized value that encodes a
// kind tag, a slot index and a generation count. Looking a handle up checks
// all three, so a stale handle (a window already destroyed, a file already
// closed) is detected and reported instead of touching freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Kind tags keep handles of different tables from ever being equal.
enum class HandleKind : std::uint8_t {
  Window = 1,
  Dc = 2,
  GdiObject = 3,
  File = 4,
  FindFile = 5,
  Module = 6,
  Hook = 7,
  Menu = 8,
  Global = 9,
  Heap = 10,
  Mutex = 11,
  Event = 12,
  Resource = 13,
  Key = 14,
  Timer = 15,
  Process = 16,
  Socket = 17,
  Misc = 31,
};

// Layout of a handle value (64 bits): bit 63..56 unused (0), 55..48 kind,
// 47..24 generation, 23..0 slot index + 1. Zero is never a valid handle.
class HandleBits {
 public:
  static constexpr std::uintptr_t Make(HandleKind kind, std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uintptr_t>(kind) << 48) |
           (static_cast<std::uintptr_t>(generation & 0xFFFFFF) << 24) |
           static_cast<std::uintptr_t>((index + 1) & 0xFFFFFF);
  }
  static constexpr HandleKind Kind(std::uintptr_t h) { return static_cast<HandleKind>((h >> 48) & 0xFF); }
  static constexpr std::uint32_t Generation(std::uintptr_t h) { return static_cast<std::uint32_t>((h >> 24) & 0xFFFFFF); }
  static constexpr std::int64_t Index(std::uintptr_t h) { return static_cast<std::int64_t>(h & 0xFFFFFF) - 1; }
};

// A table of objects of one kind, owned by the table and reached by handle.
template <typename T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : kind_(kind) {}

  template <typename H = void*>
  H Add(std::unique_ptr<T> object) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    ++count_;
    return reinterpret_cast<H>(HandleBits::Make(kind_, index, slot.generation));
  }

  // The object behind a handle, or null if the handle is not a live one.
  template <typename H>
  T* Get(H handle) const {
    const auto v = reinterpret_cast<std::uintptr_t>(handle);
    if (v == 0 || HandleBits::Kind(v) != kind_) return nullptr;
    const std::int64_t index = HandleBits::Index(v);
    if (index < 0 || index >= static_cast<std::int64_t>(slots_.size())) return nullptr;
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (slot.generation != HandleBits::Generation(v) || !slot.object) return nullptr;
    return slot.object.get();
  }

  template <typename H>
  bool Contains(H handle) const { return Get(handle) != nullptr; }

  // Removes the object and hands it back; later lookups of the handle fail.
  template <typename H>
  std::unique_ptr<T> Remove(H handle) {
    if (!Get(handle)) return nullptr;
    const auto v = reinterpret_cast<std::uintptr_t>(handle);
    Slot& slot = slots_[static_cast<std::size_t>(HandleBits::Index(v))];
    std::unique_ptr<T> object = std::move(slot.object);
    slot.generation = (slot.generation + 1) & 0xFFFFFF;
    free_.push_back(static_cast<std::uint32_t>(HandleBits::Index(v)));
    --count_;
    return object;
  }

  std::size_t Count() const { return count_; }

  // Calls f(handle, object) for every live object, in slot order.
  template <typename H, typename F>
  void ForEach(F&& f) const {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].object) f(reinterpret_cast<H>(HandleBits::Make(kind_, i, slots_[i].generation)), slots_[i].object.get());
    }
  }

  void Clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].object) {
        slots_[i].object.reset();
        slots_[i].generation = (slots_[i].generation + 1) & 0xFFFFFF;
        free_.push_back(i);
      }
    }
    count_ = 0;
  }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t generation = 1;
  };
  HandleKind kind_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t count_ = 0;
};

}  // namespace platform
