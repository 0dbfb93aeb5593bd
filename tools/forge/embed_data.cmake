# Writes a C++ source holding the bytes of the given files, for Data_File.
#   cmake -DOUT=<source> -DINPUTS=<file|file|...> -P embed_data.cmake
# The source is replaced only when its text changes.
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(arrays "")
set(rows "")
set(i 0)
foreach(input IN LISTS INPUTS)
  file(READ "${input}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  get_filename_component(name "${input}" NAME)
  string(APPEND arrays "const unsigned char kFile${i}[] = {${hex}0};\n")
  string(APPEND rows "    {\"${name}\", kFile${i}, sizeof kFile${i} - 1},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${OUT}.tmp"
"// Made by tools/forge/embed_data.cmake from tools/forge/data.
#include \"tools/forge/forge_data.h\"

#include <cstddef>

namespace {
${arrays}
struct Entry {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};
const Entry kEntries[] = {
${rows}};
}  // namespace

namespace forge {

std::string_view Data_File(std::string_view name) {
  for (const Entry& e : kEntries) {
    if (name == e.name) return {reinterpret_cast<const char*>(e.bytes), e.size};
  }
  return {};
}

}  // namespace forge
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
