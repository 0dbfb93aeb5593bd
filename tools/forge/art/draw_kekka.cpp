// The match result's pictures: the result screen's board backdrop, and the
// paper tile behind the HTML result pages, a JPEG in the game folder's
// "html\img" (not in the picture archive).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/forge/art/pictures.h"

// libjpeg's header needs <cstdio> before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace art {

namespace {

constexpr int kBoardWidth = 636;
constexpr int kBoardHeight = 423;
constexpr int kTileSize = 64;

// A quiet board: deep green felt with a fine weave, a darker rim and a thin
// light inner line, so that the white and grey boxes of the pages stand out.
std::vector<Frame> ResultBoard() {
  Frame f{Canvas(kBoardWidth, kBoardHeight, kWhite), -1};
  Canvas& c = f.canvas;
  const std::uint8_t felt = NearFixed(36, 74, 50);
  FillRect(c, 0, 0, c.w, c.h, felt);
  const std::uint8_t weave = Shade(felt, 10);
  for (int y = 0; y < c.h; y += 3) {
    for (int x = (y / 3) % 4; x < c.w; x += 4) c.Set(x, y, weave);
  }
  const std::uint8_t rim = NearFixed(20, 38, 28);
  for (int i = 0; i < 6; ++i) FrameRect(c, i, i, c.w - 2 * i, c.h - 2 * i, rim);
  FrameRect(c, 8, 8, c.w - 16, c.h - 16, NearFixed(96, 130, 108));
  std::vector<Frame> out;
  out.push_back(std::move(f));
  return out;
}

// A value in 0..1 of a hash of the lattice point, wrapping every period
// points so that the tile repeats without a seam.
double Lattice(int x, int y, int period, unsigned seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Smooth value noise over a lattice of `cells` cells across the tile.
double Noise(double u, double v, int cells, unsigned seed) {
  const double x = u * cells;
  const double y = v * cells;
  const int x0 = static_cast<int>(x);
  const int y0 = static_cast<int>(y);
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
  const double c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5)); }

}  // namespace

std::vector<std::uint8_t> Kekka_PaperTile() {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kTileSize) * kTileSize * 3);
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      const double u = static_cast<double>(x) / kTileSize, v = static_cast<double>(y) / kTileSize;
      // Soft blotches and a finer grain around #E8E0D8.
      const double shade =
          (Noise(u, v, 4, 1) - 0.5) * 10 + (Noise(u, v, 16, 2) - 0.5) * 6 + (Lattice(x, y, kTileSize, 3) - 0.5) * 4;
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kTileSize + x) * 3];
      p[0] = Channel(0xE8 + shade);
      p[1] = Channel(0xE0 + shade);
      p[2] = Channel(0xD8 + shade * 0.9);
    }
  }
  return rgb;
}

bool Kekka_WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                     int quality) {
  if (rgb.size() != static_cast<std::size_t>(width) * height * 3) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const bool ok = std::ferror(file) == 0;
  return std::fclose(file) == 0 && ok;
}

bool WriteHtmlImages(const std::string& game_folder, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(game_folder) / "html" / "img";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = (folder / "ed_bg1a.jpg").string();
  if (ec || !Kekka_WriteJpeg(path, kTileSize, kTileSize, Kekka_PaperTile(), 90)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

void AddKekkaPictures(std::vector<PictureMaker>& out) { out.push_back({"kekka\\QV_MOTO.v12", ResultBoard}); }

bool WriteKekkaSheet(const std::string& path) {
  std::vector<SheetItem> items;
  // The backdrop as the screen shows it: the light-grey band and the four
  // buttons below it.
  Frame screen{Canvas(kBoardWidth, 455, Near(219, 219, 219)), -1};
  Blit(screen.canvas, ResultBoard()[0].canvas, 0, 0, -1);
  const struct {
    int x;
    const char* picture;
  } buttons[] = {
      {16, "btn\\btn_html.v12"}, {414, "btn\\btn_back.v12"}, {490, "btn\\btn_next.v12"}, {566, "btn\\btn_return.v12"}};
  for (const auto& b : buttons) {
    for (const PictureMaker& m : Pictures()) {
      if (m.path == b.picture) Blit(screen.canvas, m.draw()[1].canvas, b.x, 427);
    }
  }
  items.push_back({"kekka\\QV_MOTO frame 0 over the button band with the four buttons", screen});
  // The HTML pages' paper tile, three by three to show that it repeats
  // without a seam (nearest game colours).
  const std::vector<std::uint8_t> rgb = Kekka_PaperTile();
  Frame tiles{Canvas(kTileSize * 3, kTileSize * 3, kWhite), -1};
  for (int y = 0; y < tiles.canvas.h; ++y) {
    for (int x = 0; x < tiles.canvas.w; ++x) {
      const std::uint8_t* p = &rgb[((static_cast<std::size_t>(y) % kTileSize) * kTileSize + x % kTileSize) * 3];
      tiles.canvas.Set(x, y, Near(p[0], p[1], p[2]));
    }
  }
  items.push_back({"html\\img\\ed_bg1a.jpg, 3 x 3", tiles});
  return WriteSheet(path, "Match result: board backdrop and the HTML page's paper tile", items, 1000);
}

}  // namespace art
