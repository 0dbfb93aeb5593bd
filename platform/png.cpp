/*
 * Turns images into RGB PNG files and back with libpng, copies pixels out of GDI surfaces, and
 * checks a picture against a stored golden. Everything passes through Image, whose pixels lie
 * packed row by row, so a snapshot can be cropped, saved or compared without conversion. The
 * comparison builds on the load and save functions, and on a mismatch it saves the actual image
 * too. Paths go straight to the C library and libpng, so they must already be host paths.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/gdi_internal.h"
#include "platform/paths.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Drops the folders and a lower-case ".png" ending: "golden/menu.png" gives "menu". A name that is
// nothing but ".png" is kept whole, so the result does not become empty that way.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
  return name;
}

}  // namespace

bool Png_Save(const std::string& path, const Image& image) {
  // Refused before fopen, because opening with "wb" would already have emptied an existing file.
  if (image.width <= 0 || image.height <= 0) return false;
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  // Told as soon as fopen has succeeded: the file exists from here on, even when the encoding
  // below fails.
  Path_NoteAdded(path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
  // With no error handlers given above, libpng reports a failure by jumping back to here. The file
  // and the row buffer are created before this point, so the jump skips no constructor or
  // destructor and the plain return releases both.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      // Each cast keeps the low eight bits: 0x00FF8040 is stored as FF, 80, 40, and the top byte
      // is dropped.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Reads through libpng's simplified interface, which converts the file's own format to 8-bit RGB.
// *image is changed only after the whole file has been decoded, so a failed load leaves it as it
// was.
bool Png_Load(const std::string& path, Image* image) {
  png_image img;
  std::memset(&img, 0, sizeof(img));
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means rows without padding, which is why pixel i starts at byte 3 * i below.
  if (!png_image_finish_read(&img, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  image->width = static_cast<int>(img.width);
  image->height = static_cast<int>(img.height);
  image->pixels.resize(static_cast<std::size_t>(img.width) * img.height);
  for (std::size_t i = 0; i < image->pixels.size(); ++i) {
    image->pixels[i] = (static_cast<std::uint32_t>(buffer[i * 3]) << 16) |
                       (static_cast<std::uint32_t>(buffer[i * 3 + 1]) << 8) | buffer[i * 3 + 2];
  }
  return true;
}

Image Png_SnapshotDesktop() {
  Image image;
  gdi::Surface s;
  if (!gdi::DesktopSurface(&s)) return image;
  image.width = s.width;
  image.height = s.height;
  image.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
  for (int y = 0; y < s.height; ++y) {
    // Copies four bytes per pixel unconverted, so this relies on a 32-bit desktop surface. The top
    // byte comes along as it is.
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width)], s.Row(y),
                static_cast<std::size_t>(s.width) * 4);
  }
  return image;
}

// A handle that is not a bitmap gives a 0x0 image, which Png_Save refuses and Png_CompareGolden
// reports as a size mismatch.
Image Png_SnapshotBitmap(HBITMAP bitmap) {
  Image image;
  gdi::Object* o = gdi::GetObjOfType(bitmap, OBJ_BITMAP);
  if (!o) return image;
  const gdi::Surface s = o->bitmap->GetSurface();
  image.width = s.width;
  image.height = s.height;
  image.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const COLORREF c = gdi::ColorOfPixel(s, gdi::ReadPixel(s, x, y));
      // A COLORREF holds red in its lowest byte, the reverse of Image, so pure red 0x000000FF
      // becomes 0x00FF0000.
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)] =
          (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
          GetBValue(c);
    }
  }
  return image;
}

Image Png_Crop(const Image& image, const RECT& r) {
  Image out;
  out.width = r.right > r.left ? r.right - r.left : 0;
  out.height = r.bottom > r.top ? r.bottom - r.top : 0;
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const int sx = r.left + x, sy = r.top + y;
      // Skipped pixels keep the 0 they were filled with. With r.left = -2 and r.right = 3 the
      // result is 5 wide: columns 0 and 1 stay black and column 2 shows source column 0.
      if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
      out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
          image.At(sx, sy);
    }
  }
  return out;
}

GoldenResult Png_CompareGolden(const Image& actual, const std::string& golden_path) {
  GoldenResult result;
  const char* update = std::getenv("ZRN_UPDATE_GOLDEN");
  if (update && std::strcmp(update, "1") == 0) {
    result.ok = Png_Save(golden_path, actual);
    result.message = result.ok ? "golden rewritten: " + golden_path : "cannot write " + golden_path;
    return result;
  }
  Image golden;
  std::string problem;
  if (!Png_Load(golden_path, &golden)) {
    problem = "no readable golden " + golden_path;
  } else if (golden.width != actual.width || golden.height != actual.height) {
    problem = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", golden " +
              std::to_string(golden.width) + "x" + std::to_string(golden.height);
  } else {
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
      // The top byte is masked off because a desktop snapshot may carry anything there, while a
      // loaded PNG has 0.
      if ((actual.pixels[i] & 0xFFFFFF) != (golden.pixels[i] & 0xFFFFFF)) {
        if (differing++ == 0) first = i;
      }
    }
    if (differing == 0) {
      result.ok = true;
      return result;
    }
    char buf[160];
    // Turns the index back into coordinates: at width 640, index 1290 is (10, 2). A differing
    // pixel exists here, so the width is not 0.
    std::snprintf(buf, sizeof(buf), "%zu pixels differ; first at (%zu, %zu): 0x%06X, golden 0x%06X", differing,
                  first % static_cast<std::size_t>(actual.width), first / static_cast<std::size_t>(actual.width),
                  actual.pixels[first] & 0xFFFFFF, golden.pixels[first] & 0xFFFFFF);
    problem = buf;
  }
  const std::string actual_path = BaseName(golden_path) + ".actual.png";
  const bool saved = Png_Save(actual_path, actual);
  result.message = problem + (saved ? "; actual image written to " + actual_path : "; the actual image could not be written") +
                   " (ZRN_UPDATE_GOLDEN=1 rewrites the golden)";
  return result;
}

}  // namespace platform
