#include "data/speech.h"

#include <cstring>

#include "data/names.h"
#include "platform/cp932.h"

namespace {

struct Rewrite {
  const char* pattern;
  const char* replacement;
};

// Style 1, applied row by row in this order. No replacement holds its own
// pattern, so each row ends.
const Rewrite* RewriteTable(int* count) {
  static const Rewrite rows[] = {
      {"かな。"_sj, "かしら。"_sj},
      {"それ"_sj, "其"_sj},
      {"です。"_sj, "だよもん。"_sj},
      {"させます"_sj, "させるッス"_sj},
      {"ください"_sj, "ほしいッス"_sj},
  };
  *count = static_cast<int>(sizeof rows / sizeof rows[0]);
  return rows;
}

// Length of a text field that need not end with a zero byte.
std::size_t FieldLength(const char* field, std::size_t width) {
  std::size_t n = 0;
  while (n < width && field[n] != 0) ++n;
  return n;
}

// The joining rule over a family text (in its zeroed 8-byte buffer, of
// length f) and a given text of g bytes; given_copy bytes of the given
// buffer are written (g, or 6 for the whole field).
void Join(char* dest, const char* family8, std::size_t f, const char* given, std::size_t g, std::size_t given_copy) {
  if (f == 7) f = 8;
  const std::size_t g_counted = (g == 5) ? 6 : g;
  std::memcpy(dest, family8, 8);
  if (f < 7 || g_counted < 5) {
    std::memcpy(dest + f, "　"_sj, 2);
    f += 2;
  }
  std::memcpy(dest + f, given, given_copy);
  dest[f + given_copy] = 0;
}

void JoinFields(char* dest, const char* family_field, const char* given_field) {
  char family[8] = {};
  char given[6] = {};
  const std::size_t f = FieldLength(family_field, 8);
  const std::size_t g = FieldLength(given_field, 6);
  std::memcpy(family, family_field, f);
  std::memcpy(given, given_field, g);
  Join(dest, family, f, given, g, g);
}

}  // namespace

void Text_ApplySpeechStyle(const char* source, char* dest, int style, std::size_t dest_size) {
  if (!dest || dest_size == 0) return;
  if (!source) source = "";
  std::size_t len = std::strlen(source);
  if (len > dest_size - 1) len = dest_size - 1;
  std::memmove(dest, source, len);
  dest[len] = 0;
  if (style != SPEECH_REWRITTEN) return;
  int count = 0;
  const Rewrite* rows = RewriteTable(&count);
  for (int i = 0; i < count; ++i) {
    const std::size_t pl = std::strlen(rows[i].pattern);
    const std::size_t rl = std::strlen(rows[i].replacement);
    for (;;) {
      char* hit = std::strstr(dest, rows[i].pattern);
      if (!hit) break;
      // A growth that does not fit now fits at no later place either.
      if (len - pl + rl > dest_size - 1) break;
      const std::size_t at = static_cast<std::size_t>(hit - dest);
      std::memmove(hit + rl, hit + pl, len - at - pl + 1);
      std::memcpy(hit, rows[i].replacement, rl);
      len = len - pl + rl;
    }
  }
}

int Name_FormatPlayer(char* dest, const PlayerRecord& person) {
  JoinFields(dest, person.family_name, person.given_name);
  return static_cast<int>(std::strlen(dest));
}

int Name_FormatManager(char* dest, const ManagerRecord& manager) {
  JoinFields(dest, manager.family_name, manager.given_name);
  return 0;
}

int Name_FormatDirector(char* dest, const DirectorRecord& director) {
  JoinFields(dest, director.family_name, director.given_name);
  return 0;
}

int Name_FormatOb(char* dest, const ObRecord& alumnus) {
  JoinFields(dest, alumnus.family_name, alumnus.given_name);
  return static_cast<int>(std::strlen(dest));
}

int Name_FormatFromMaster(char* dest, const SchoolRecord& school, int which) {
  const std::int32_t f = which != 0 ? school.teacher1_family_row : school.teacher2_family_row;
  const std::int32_t g = which != 0 ? school.teacher1_given_row : school.teacher2_given_row;
  char family[16] = {};
  char given[16] = {};
  Gen_CopyName(family, given, nullptr, f, g, 0);
  const std::size_t fl = FieldLength(family, 8);
  const std::size_t gl = FieldLength(given, 6);
  char family8[8] = {};
  std::memcpy(family8, family, fl);
  char given6[6] = {};
  std::memcpy(given6, given, gl);
  Join(dest, family8, fl, given6, gl, 6);
  return 0;
}

int Name_JoinWide(char* dest, const char* family, const char* given) {
  const std::size_t fl = FieldLength(family, 8);
  const std::size_t gl = FieldLength(given, 6);
  char family8[8] = {};
  std::memcpy(family8, family, fl);
  char given6[6] = {};
  std::memcpy(given6, given, gl);
  Join(dest, family8, fl, given6, gl, 6);
  return 0;
}

int Name_Bracket(char* dest, const char* name_field14) {
  const std::size_t n = FieldLength(name_field14, 14);
  std::memcpy(dest, "［"_sj, 2);
  std::memcpy(dest + 2, name_field14, n);
  std::memcpy(dest + 2 + n, "］"_sj, 2);
  dest[4 + n] = 0;
  return 0;
}
