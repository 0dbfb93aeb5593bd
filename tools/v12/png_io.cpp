#include "tools/v12/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct PngError {
  char message[256] = "";
};

void OnError(png_structp png, png_const_charp msg) {
  auto* e = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(e->message, sizeof e->message, "%s", msg);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The libpng calls live in these two functions, which hold no object with
// a destructor across setjmp: only plain pointers and the caller's buffers.
bool ReadPng(std::FILE* f, IndexedImage* image, PngError* err) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, err, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  png_bytep* rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    std::snprintf(err->message, sizeof err->message, "not an indexed-colour PNG");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w > 0xFFFF || h > 0xFFFF) {
    std::snprintf(err->message, sizeof err->message, "picture larger than 65535 pixels");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  png_read_update_info(png, info);

  png_colorp plte = nullptr;
  int entries = 0;
  png_get_PLTE(png, info, &plte, &entries);
  png_bytep alpha = nullptr;
  int alphas = 0;
  png_get_tRNS(png, info, &alpha, &alphas, nullptr);

  image->width = static_cast<int>(w);
  image->height = static_cast<int>(h);
  image->palette.assign(768, 0);
  for (int i = 0; i < entries && i < 256; ++i) {
    image->palette[3 * i] = plte[i].red;
    image->palette[3 * i + 1] = plte[i].green;
    image->palette[3 * i + 2] = plte[i].blue;
  }
  image->transparent = -1;
  for (int i = 0; i < alphas; ++i) {
    if (alpha[i] == 0) {
      image->transparent = i;
      break;
    }
  }
  image->pixels.assign(static_cast<std::size_t>(w) * h, 0);
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (h ? h : 1)));
  if (!rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = image->pixels.data() + static_cast<std::size_t>(y) * w;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool WritePng(std::FILE* f, const IndexedImage& image, PngError* err) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, err, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color plte[256];
  for (int i = 0; i < 256; ++i) {
    plte[i].red = image.palette[3 * i];
    plte[i].green = image.palette[3 * i + 1];
    plte[i].blue = image.palette[3 * i + 2];
  }
  png_set_PLTE(png, info, plte, 256);
  png_byte alpha[256];
  if (image.transparent >= 0 && image.transparent <= 255) {
    std::memset(alpha, 255, sizeof alpha);
    alpha[image.transparent] = 0;
    png_set_tRNS(png, info, alpha, image.transparent + 1, nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool ReadIndexedPng(const std::string& path, IndexedImage* image, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = path + ": cannot open";
    return false;
  }
  PngError err;
  const bool ok = ReadPng(f, image, &err);
  std::fclose(f);
  if (!ok) *error = path + ": " + (err.message[0] ? err.message : "not a readable PNG");
  return ok;
}

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    *error = path + ": cannot create";
    return false;
  }
  PngError err;
  bool ok = WritePng(f, image, &err);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) *error = path + ": " + (err.message[0] ? err.message : "cannot write");
  return ok;
}
