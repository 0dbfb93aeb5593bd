// The internet book arrives whole from the lobby: arbitrary 1,320 bytes as
// that book through the rows and the painter, at a scroll position the
// bytes after the book choose, on a headless page.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "media/dib.h"
#include "screens/info/record_info_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RecordBook book;
  std::memset(&book, 0, sizeof book);
  std::memcpy(&book, data, size < sizeof book ? size : sizeof book);
  int scroll = 0;
  if (size > sizeof book + 1) scroll = (data[sizeof book] | data[sizeof book + 1] << 8) % (RECORD_SCROLL_MAX + 1);
  const int kind = size > sizeof book + 2 ? data[sizeof book + 2] % 3 : RECORD_KIND_INTERNET;
  const std::vector<RecordItem> items = RecordInfo_Rows(book, kind, scroll);
  for (const RecordItem& i : items) {
    // Every label ends inside its buffer.
    if (std::memchr(i.text.data(), 0, i.text.size()) == nullptr) std::abort();
    if (i.kind == RECORD_ITEM_PICTURE && (i.picture < 0 || i.picture >= RECORD_PICTURES)) std::abort();
  }
  static DibSurface surface;
  static bool made = Dib_AllocPages(surface, 1) == 0 && Dib_CreatePage(surface, 0, 636, 455) == 0;
  if (!made) std::abort();
  static Picture none[RECORD_PICTURES];
  RecordInfo_PaintPage(surface, Dib_GetPageView(surface, 0), none, book, kind, 1, scroll);
  return 0;
}
