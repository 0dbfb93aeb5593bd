// DrawTextA and TextOutA on arbitrary bytes: texts come from save files and
// scripts, so any byte sequence must lay out and draw without faults.
// Input: format flags (2 bytes), box width (1 byte), font height (1 byte),
// then the text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win_gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const UINT format = (static_cast<UINT>(data[0]) | (static_cast<UINT>(data[1]) << 8)) &
                      (DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK | DT_SINGLELINE | DT_NOCLIP |
                       DT_CALCRECT | DT_NOPREFIX);
  const int box_w = data[2];
  const int height = 8 + data[3] % 17;
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

  static HDC dc = nullptr;
  if (!dc) {
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = 96;
    h->biHeight = -64;
    h->biPlanes = 1;
    h->biBitCount = 8;
    dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    SelectObject(dc, CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0));
  }
  LOGFONTA lf{};
  lf.lfHeight = -height;
  lf.lfWeight = (data[3] & 0x80) ? FW_BOLD : FW_NORMAL;
  lf.lfEscapement = (data[2] & 1) ? -900 : 0;
  lf.lfPitchAndFamily = (data[3] & 0x40) ? (VARIABLE_PITCH | FF_SWISS) : FF_MODERN;
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{4, 4, 4 + box_w, 60};
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, format);
  TextOutA(dc, 90, 30, text.data(), static_cast<int>(text.size()));
  SIZE s;
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &s);
  SelectObject(dc, old);
  DeleteObject(font);
  return 0;
}
