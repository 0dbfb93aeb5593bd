// Finished pictures: V12 coding with the game palette, PNG contact sheets.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "media/memory.h"
#include "media/picture.h"
#include "platform/png.h"
#include "tools/forge/art/art.h"

namespace art {

// Turns palette-indexed canvases into finished output. EncodeV12 encodes each frame, then builds
// one V12 image from the frames and the game palette; it returns an empty vector for no frames,
// for more than 65535, or when a frame or the image fails. WriteSheet draws captioned frames onto
// one canvas and converts that to RGB through the same palette for the PNG writer.
std::vector<std::uint8_t> EncodeV12(const std::vector<Frame>& frames) {
  std::vector<std::array<std::uint8_t, 16>> headers(frames.size());
  std::vector<std::uint8_t*> rows(frames.size(), nullptr);
  std::vector<V12FrameData> data(frames.size());
  std::vector<std::uint8_t> out;
  bool ok = !frames.empty() && frames.size() <= 0xFFFF;
  for (std::size_t i = 0; ok && i < frames.size(); ++i) {
    const Canvas& c = frames[i].canvas;
    // Each row is padded with zeros to a multiple of four bytes before encoding, so a canvas 5
    // pixels wide gets 8-byte rows.
    const int stride = (c.w + 3) & ~3;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.h), 0);
    for (int y = 0; y < c.h; ++y) std::copy_n(c.px.begin() + y * c.w, c.w, padded.begin() + y * stride);
    headers[i].fill(0);
    rows[i] = Pict_EncodeFrame(headers[i].data(), padded.data(), c.w, c.h, frames[i].key);
    ok = rows[i] != nullptr;
    data[i] = {headers[i].data(), rows[i]};
  }
  if (ok) {
    const std::vector<std::uint8_t> palette = PaletteBytes();
    std::uint32_t size = 0;
    std::uint8_t* image = Pict_BuildImage(data.data(), static_cast<std::uint16_t>(frames.size()), palette.data(), 1, &size);
    if (image) {
      out.assign(image, image + size);
      Mem_Free(image);
    }
  }
  // Runs on failure too: the loop above stops at the first failed frame, and the rows after it are
  // still null.
  for (std::uint8_t* r : rows) {
    if (r) Mem_Free(r);
  }
  return out;
}

// Places are worked out first because the sheet's height is only known once the last row is laid
// out; the second pass draws at the stored places.
bool WriteSheet(const std::string& path, const std::string& title, const std::vector<SheetItem>& items, int width,
                int zoom) {
  constexpr int kGap = 6, kCaption = 14, kTitle = 22;
  const TextStyle caption{10, kGrey0};
  // Lay out.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kTitle + kGap, row_h = 0;
  for (const SheetItem& it : items) {
    const int cw = std::max(it.frame.canvas.w * zoom, std::min(TextWidth(it.caption, caption), 120));
    const int ch = it.frame.canvas.h * zoom + kCaption;
    // The x > kGap test keeps an item wider than the sheet on the row it starts, instead of
    // wrapping again and leaving an empty row.
    if (x + cw + kGap > width && x > kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    places.push_back({x, y});
    x += cw + kGap;
    row_h = std::max(row_h, ch);
  }
  const int height = y + row_h + kGap;
  Canvas sheet(width, height, Near(238, 238, 238));
  Text(sheet, kGap, 4, title, TextStyle{14, kGrey0, Face::Gothic, true});
  const std::uint8_t check_a = Near(214, 214, 220), check_b = Near(236, 236, 240);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Frame& f = items[i].frame;
    const Place p = places[i];
    for (int yy = 0; yy < f.canvas.h * zoom; ++yy) {
      for (int xx = 0; xx < f.canvas.w * zoom; ++xx) {
        const std::uint8_t v = f.canvas.At(xx / zoom, yy / zoom);
        // Pixels of the key colour show a checkerboard of 4-pixel squares; a negative key means
        // the frame has no transparent colour.
        const bool clear = f.key >= 0 && v == f.key;
        sheet.Set(p.x + xx, p.y + yy, clear ? (((xx / 4 + yy / 4) & 1) ? check_a : check_b) : v);
      }
    }
    Text(sheet, p.x, p.y + f.canvas.h * zoom + 1, items[i].caption, caption);
  }
  platform::Image image;
  image.width = sheet.w;
  image.height = sheet.h;
  image.pixels.resize(sheet.px.size());
  const Rgb* pal = Palette();
  for (std::size_t i = 0; i < sheet.px.size(); ++i) {
    const Rgb c = pal[sheet.px[i]];
    image.pixels[i] = (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
  }
  return platform::Png_Save(path, image);
}

}  // namespace art
