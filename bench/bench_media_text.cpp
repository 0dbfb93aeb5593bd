// Text drawing speed with a warm glyph cache: the text printer and
// Draw_TextBox, 200 characters per call (100 double-byte, 100 single-byte
// in one text).
#include <benchmark/benchmark.h>

#include <string>

#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/membitmap.h"
#include "media/palette.h"
#include "media/printer.h"
#include "media/text_draw.h"
#include "platform/cp932.h"

namespace {

// 200 characters: 100 kanji and kana, 100 letters and digits.
std::string Text200() {
  std::string t;
  const char* wide = Sj("甲子園の夏を目指して毎日練習に励む野球部の仲間たち");  // 25 characters
  const char* narrow = "Pitch 142km/h, batting .315";  // 27 bytes
  for (int i = 0; i < 4; ++i) t += wide;
  while (t.size() < 200 + 100) t += narrow;
  t.resize(300);
  return t;
}

void BM_PrinterPrint200(benchmark::State& state) {
  MemBitmap target;
  MemBmp_CreateDC(target, 0);
  MemBmp_Create(target, 640, 480, 1);
  TextPrinter p;
  // 50 byte columns of 6 pixels, 8 rows: the text takes six rows.
  Printer_Setup(p, &target, 0, 0, 49, 7, 6, 12, 0, 0, 2, 0);
  Printer_UseGothic(p);
  Printer_SetColor(p, COLOUR_WHITE);
  Printer_SetShadowColor(p, COLOUR_BLACK);
  p.shadow_offset = 1;
  const std::string text = Text200();
  Printer_Print(p, text.c_str());  // warm the glyph cache
  for (auto _ : state) {
    Printer_SetCursor(p, 0, 0);
    Printer_Print(p, text.c_str());
    benchmark::DoNotOptimize(target.bits[0]);
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PrinterPrint200);

void BM_DrawTextBox200(benchmark::State& state) {
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  std::uint8_t* bits = nullptr;
  MemDc_CreateDib8(&dc, &old, nullptr, &bits, 640, -480);
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  const std::string text = Text200();
  const auto flags = static_cast<std::uint32_t>(state.range(0));
  Draw_TextBox(dc, 10, 10, 600, 200, text.c_str(), 1 | flags);  // warm the glyph cache
  for (auto _ : state) {
    Draw_TextBox(dc, 10, 10, 600, 200, text.c_str(), 1 | flags);
    benchmark::DoNotOptimize(bits[0]);
  }
  state.SetItemsProcessed(state.iterations() * 200);
  SelectObject(dc, old_font);
  DeleteObject(font);
  MemDc_Delete(&dc, &old);
}
BENCHMARK(BM_DrawTextBox200)->Arg(0)->Arg(TEXT_SHADOW)->Arg(TEXT_RAISED);

}  // namespace
