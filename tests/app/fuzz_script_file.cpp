// The conversation script file reader on arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/shell/script_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScriptFileLines lines;
  const int result = Script_ParseLines(data, size, &lines);
  if (result != 0 && lines.count != 0) std::abort();
  if (lines.count < 0 || lines.count > SCRIPT_FILE_LINES - 1) std::abort();
  if (std::memchr(lines.header, 0, sizeof lines.header) == nullptr) std::abort();
  for (int i = 0; i < SCRIPT_FILE_LINES - 1; ++i) {
    const std::size_t n = strnlen(lines.messages[i], sizeof lines.messages[i]);
    if (n == sizeof lines.messages[i]) std::abort();  // always terminated
    if ((i < lines.count) != (n > 0)) std::abort();   // the messages are the non-empty ones
  }
  return 0;
}
