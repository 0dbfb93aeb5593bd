/*
 * Converts between indexed PNG files and IndexedImage buffers through libpng. Reading checks the
 * file and loads it whole, then decodes from memory; writing fills a temporary file that takes the
 * final name once complete. libpng reports a failure through OnError, which stores the message in
 * a PngError and jumps back to the setjmp point of ReadPng or WritePng, where the libpng
 * structures are released and false is returned. The public functions then turn that message into
 * the caller's error text.
 */
#include "tools/v12/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Handed to libpng as its error pointer. An empty message means libpng reported nothing, and the
// public functions then use a general text.
struct PngError {
  char message[256] = "";
};

// libpng requires that an error handler does not return, hence the jump. The message is copied
// first, cut to the buffer if it is longer.
void OnError(png_structp png, png_const_charp msg) {
  auto* e = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(e->message, sizeof e->message, "%s", msg);
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints to stderr; decoding goes on after a warning.
void OnWarning(png_structp, png_const_charp) {}

// The bytes libpng reads from; a read past their end is an error.
struct MemorySource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
  // pos never exceeds size, so the subtraction cannot wrap, whereas pos + n could. png_error does
  // not return, so the copy below runs only when enough bytes are left.
  if (n > src->size - src->pos) png_error(png, "file cut short");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

// The libpng calls live in these two functions, which hold no object with
// a destructor across setjmp: only plain pointers and the caller's buffers.
bool ReadPng(MemorySource* source, IndexedImage* image, PngError* err) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, err, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Written after setjmp and read after a longjmp: volatile.
  png_bytep* volatile rows = nullptr;
  // setjmp returns 0 when first called and non-zero when OnError jumps back, so this block serves
  // later failures too. `rows` is still null if the error came before its allocation, and free
  // accepts that.
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, source, ReadFromMemory);
  // libpng's own limits, below its defaults: no dimension past the format
  // of a V12 frame and no ancillary chunk over 1 MB.
  png_set_user_limits(png, 0xFFFF, 0xFFFF);
  png_set_chunk_malloc_max(png, 1u << 20);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    std::snprintf(err->message, sizeof err->message, "not an indexed-colour PNG");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  // The product is taken in 64 bits, as two 16-bit sizes can pass what 32-bit code expects of a
  // limit check. 4096 x 4096 is just accepted, 4097 x 4096 is not.
  if (w > 0xFFFF || h > 0xFFFF || static_cast<std::uint64_t>(w) * h > kMaxPngPixels) {
    std::snprintf(err->message, sizeof err->message, "picture of %ux%u pixels is larger than %llu pixels",
                  static_cast<unsigned>(w), static_cast<unsigned>(h), static_cast<unsigned long long>(kMaxPngPixels));
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Unpacks 1, 2 and 4-bit pixels to one byte each without scaling the index, so a row takes
  // exactly w bytes. It must be set before png_read_update_info.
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
    // Only an alpha of exactly 0 counts; partly transparent entries are treated as opaque, and
    // later transparent ones are ignored.
    if (alpha[i] == 0) {
      image->transparent = i;
      break;
    }
  }
  image->pixels.assign(static_cast<std::size_t>(w) * h, 0);
  // Row pointers into image->pixels let libpng decode in place. They come from malloc because a
  // longjmp would skip a vector's destructor.
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (h ? h : 1)));
  if (!rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = image->pixels.data() + static_cast<std::size_t>(y) * w;
  png_read_image(png, const_cast<png_bytep*>(rows));
  // Reads on to the end of the PNG, so a file cut off after its pixels also fails.
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Expects 768 palette bytes and width * height pixels. The file stays open for the caller to
// close, on failure too.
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
    // Entries beyond the end of tRNS are opaque, so the list stops at the transparent one: index 3
    // writes 255, 255, 255, 0.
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

// On false, the image may already be partly filled, since its buffers are set up before the pixels
// are decoded.
bool ReadIndexedPngBytes(const std::uint8_t* data, std::size_t size, IndexedImage* image, std::string* error) {
  MemorySource source{data, size, 0};
  PngError err;
  if (ReadPng(&source, image, &err)) return true;
  *error = err.message[0] ? err.message : "not a readable PNG";
  return false;
}

bool ReadIndexedPng(const std::string& path, IndexedImage* image, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = path + (std::filesystem::exists(path, ec) ? ": not a file" : ": cannot open");
    return false;
  }
  // The size is checked before the buffer is allocated. The error_code overloads report a failure
  // in ec instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPngFileBytes) {
    *error = path + (ec ? ": cannot open" : ": larger than a PNG the tool takes");
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    *error = path + ": cannot read";
    return false;
  }
  if (!ReadIndexedPngBytes(bytes.data(), bytes.size(), image, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    *error = path + ": a PNG cannot hold a picture of " + std::to_string(image.width) + "x" +
             std::to_string(image.height) + " pixels";
    return false;
  }
  // Written under a temporary name and renamed when whole: a failure never
  // leaves a partial file, nor replaces one that was there.
  const std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    *error = path + ": cannot create";
    return false;
  }
  PngError err;
  bool ok = WritePng(f, image, &err);
  // Closing flushes buffered data, so a full disk may show only here. The rename has to wait for
  // it.
  if (std::fclose(f) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::remove(temp.c_str());
    *error = path + ": " + (err.message[0] ? err.message : "cannot write");
  }
  return ok;
}
