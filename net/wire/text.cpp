/*
 * Trims text in place, stepping over whole pairs because a second byte can look like a lead byte.
 */
#include "net/wire/text.h"

#include "platform/cp932.h"

void Str_CutTrailingLeadByte(char* text) {
  if (text == nullptr) return;
  for (char* p = text; *p != '\0'; ++p) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(*p))) continue;
    if (p[1] == '\0') {
      *p = '\0';
      return;
    }
    ++p;
  }
}
