// Where a section lies in a library file (the file's own ELF section
// headers): its offset and size, {0, 0} when the file has no such section.
// The tests that damage a plug-in in a chosen part use it.
#pragma once

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

inline std::pair<std::size_t, std::size_t> ElfSectionOf(const std::string& bytes, const char* name) {
  ElfW(Ehdr) eh{};
  if (bytes.size() < sizeof eh) return {0, 0};
  std::memcpy(&eh, bytes.data(), sizeof eh);
  const auto header = [&](std::size_t i) {
    ElfW(Shdr) sh{};
    std::memcpy(&sh, bytes.data() + eh.e_shoff + i * sizeof sh, sizeof sh);
    return sh;
  };
  const ElfW(Shdr) names = header(eh.e_shstrndx);
  for (std::size_t i = 0; i < eh.e_shnum; ++i) {
    const ElfW(Shdr) sh = header(i);
    if (std::strcmp(bytes.data() + names.sh_offset + sh.sh_name, name) == 0) return {sh.sh_offset, sh.sh_size};
  }
  return {0, 0};
}
