// The 256-colour BMP loader and the bitmap file reader of the drawing
// routines: arbitrary bytes offered as a file. An accepted picture has sane
// sizes and every pixel byte that its header promises is readable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/bmp8.h"
#include "media/gdi_draw.h"

namespace {

const std::string& Path() {
  static const std::string path = "/tmp/zrn_fuzz_bmp_" + std::to_string(getpid()) + ".bmp";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  FILE* f = std::fopen(Path().c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  if (Bmp8_Load(0, Path().c_str()) == 1) {
    if (Bmp8Width <= 0 || Bmp8Height <= 0 || Bmp8Width % 4 != 0 || !Bmp8Pixels) std::abort();
    volatile std::uint8_t last = Bmp8Pixels[static_cast<std::size_t>(Bmp8Width) * Bmp8Height - 1];
    (void)last;
  }
  Bmp8_Free();

  BITMAPINFOHEADER* h = nullptr;
  std::uint8_t* bits = nullptr;
  if (Bmp_Load(Path().c_str(), &h, nullptr, &bits, BMP_FROM_FILE) == 0) {
    const int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    if (h->biWidth <= 0 || height <= 0) std::abort();
    const std::size_t row = (static_cast<std::size_t>(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    volatile std::uint8_t last = bits[row * static_cast<std::size_t>(height) - 1];
    (void)last;
    Bmp_Free(&h, BMP_FROM_FILE);
  } else if (h) {
    std::abort();
  }
  std::remove(Path().c_str());
  return 0;
}
