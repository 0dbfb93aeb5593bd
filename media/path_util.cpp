/*
 * Changes file names in plain char buffers: upper-casing that respects double-byte text, taking
 * the extension, and making or counting up numbered names.
 */
#include "media/path_util.h"

#include <cstdio>
#include <cstring>

#include "media/sys_util.h"

char GameDirectory[260] = "";

namespace {
char g_numbered_name[260];
}

void Str_UpperAscii(char* text) {
  // Unsigned bytes are needed because lead bytes lie above 127. The second byte of a character can
  // have the value of a small letter, so it is skipped.
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
    if (Str_IsLeadByte(*p)) {
      // A lead byte right before the terminator has no second byte; stepping over it would run
      // past the end of the text.
      if (p[1] == 0) break;
      ++p;
      continue;
    }
    if (*p >= 'a' && *p <= 'z') *p = static_cast<unsigned char>(*p - 'a' + 'A');
  }
}

void Path_GetExtension(const char* name, char* out, std::size_t out_size) {
  if (out_size == 0) return;
  const char* dot = std::strchr(name, '.');
  const char* ext = dot ? dot + 1 : "";
  std::snprintf(out, out_size, "%s", ext);
}

const char* Path_MakeNumbered(const char* prefix, int number, const char* extension) {
  std::snprintf(g_numbered_name, sizeof g_numbered_name, "%s%03d.%s", prefix, number, extension);
  return g_numbered_name;
}

int Path_IncrementNumber(const char* name, char* out, std::size_t out_size) {
  if (name[0] == 0) return -1;
  std::size_t dot = 0;
  for (std::size_t i = 1; i <= 255; ++i) {
    if (name[i] == 0) return -1;
    if (name[i] == '.') {
      dot = i;
      break;
    }
  }
  if (dot == 0) return -1;
  const std::size_t len = std::strlen(name);
  if (len + 1 > out_size) return -1;
  std::memcpy(out, name, len + 1);
  // Works leftwards from the dot: PIC129.V12 turns 9 into 0, then 2 into 3, giving PIC130.V12. On
  // a failure in this loop out has already been written.
  for (std::size_t i = dot; i-- > 0;) {
    const char c = out[i];
    if (c < '0' || c > '9') return -1;
    if (c < '9') {
      out[i] = static_cast<char>(c + 1);
      return 0;
    }
    out[i] = '0';
  }
  return -1;
}
