// SHA-256 digests (FIPS 180-4) of bytes and of files, for telling whether a
// library file is the one the program has already loaded safely.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class Sha256 {
 public:
  Sha256();
  void Add(const void* data, std::size_t size);
  // The digest of everything added; the object is spent afterwards.
  std::array<std::uint8_t, 32> Finish();

 private:
  void Block(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t total_ = 0;
};

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256_Hex(const std::array<std::uint8_t, 32>& digest);

// The digest of the file at host_path in hexadecimal, read through an open
// descriptor; empty when it cannot be read whole.
std::string Sha256_OfFile(const std::string& host_path);

}  // namespace platform
