// v12: makes and inspects V12 pictures.
//   v12 from-png <indexed.png>... <out.v12>   one frame per PNG, the palette of the first
//   v12 to-png <in.v12> <prefix>              <prefix>000.png, <prefix>001.png, ...
//   v12 info <in.v12>                         frames, sizes, palettes
// Damaged input gives a message and exit code 1; wrong usage exit code 2.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "media/le.h"
#include "media/memory.h"
#include "media/picture.h"
#include "tools/v12/png_io.h"

namespace {

// Returns the exit code for wrong usage, so that main can return the call directly; Fail does the
// same for code 1.
int Usage() {
  std::fprintf(stderr,
               "usage: v12 from-png <indexed.png>... <out.v12>\n"
               "       v12 to-png <in.v12> <prefix>\n"
               "       v12 info <in.v12>\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "v12: %s\n", message.c_str());
  return 1;
}

// The largest V12 file the tool reads.
constexpr std::uintmax_t kMaxV12Bytes = 256u << 20;

// Reads a whole regular file; false with the reason (a folder, a missing
// or unreadable file, one too large) in *error.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* out, std::string* error) {
  // With an error_code the filesystem calls report problems here instead of throwing, so they end
  // as a message.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    *error = path + ": cannot read (no such file)";
    return false;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = path + ": not a file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Tested before the resize, so an oversized file costs no memory.
  if (ec || size > kMaxV12Bytes) {
    *error = path + (ec ? ": cannot read" : ": too large");
    return false;
  }
  out->resize(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  // A short read also fails, for instance when the file shrank after its size was taken.
  if (!in || !in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(out->size()))) {
    *error = path + ": cannot read";
    return false;
  }
  return true;
}

// Writes bytes under a temporary name and renames it to path when whole.
bool WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const std::string temp = path + ".part";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  // A failed open, write or flush leaves the stream in a failed state, so this one test after
  // close covers all three. The rename comes only then.
  if (out && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

// Loads and checks a V12 file into pic.
bool LoadPicture(const std::string& path, Picture& pic, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  // A file shorter than the header is turned away before Pict_Attach sees it.
  if (bytes.size() < V12_HEADER_SIZE) {
    *error = path + ": not a valid V12 picture";
    return false;
  }
  // Cannot lose bits: ReadFileBytes takes no file over 256 MB.
  const auto size = static_cast<std::uint32_t>(bytes.size());
  // The vector is gone when this function returns, so the picture is attached to a copy in a block
  // of its own.
  auto* block = static_cast<std::uint8_t*>(Mem_Alloc(size));
  if (!block) {
    *error = "out of memory";
    return false;
  }
  std::memcpy(block, bytes.data(), size);
  if (Pict_Attach(pic, block, size) != 0) {
    *error = path + ": not a valid V12 picture";
    return false;
  }
  return true;
}

int FromPng(const std::vector<std::string>& inputs, const std::string& output) {
  // The frame count is passed to Pict_BuildImage as 16 bits, so a larger one would be cut.
  if (inputs.size() > 0xFFFF) return Fail("too many frames");
  std::vector<IndexedImage> images(inputs.size());
  std::string error;
  for (std::size_t i = 0; i < inputs.size(); ++i)
    if (!ReadIndexedPng(inputs[i], &images[i], &error)) return Fail(error);

  // Holds one coded frame until the picture is built: Pict_EncodeFrame fills the header and
  // returns the rows.
  struct Frame {
    std::uint8_t header[16] = {};
    std::uint8_t* rows = nullptr;
  };
  std::vector<Frame> frames(images.size());
  bool ok = true;
  for (std::size_t i = 0; i < images.size() && ok; ++i) {
    const IndexedImage& img = images[i];
    // Rounds the row length up to a multiple of 4: a width of 5 gives 8, and 8 stays 8.
    // IndexedImage rows have no padding, so each is copied separately and the added bytes stay 0.
    const int stride = (img.width + 3) & ~3;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(stride) * static_cast<std::size_t>(img.height), 0);
    for (int y = 0; y < img.height; ++y)
      std::memcpy(padded.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                  img.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width),
                  static_cast<std::size_t>(img.width));
    frames[i].rows = Pict_EncodeFrame(frames[i].header, padded.data(), img.width, img.height, img.transparent);
    // Stops the loop but does not return, because the rows coded so far still have to be released
    // below.
    if (!frames[i].rows) {
      error = inputs[i] + ": cannot be coded (a row too long for a V12 frame)";
      ok = false;
    }
  }
  std::uint32_t size = 0;
  std::uint8_t* image = nullptr;
  if (ok) {
    std::vector<V12FrameData> data;
    for (Frame& f : frames) data.push_back({f.header, f.rows});
    // The one palette is that of the first PNG. Other PNGs' indices are kept as they are and not
    // matched to it, so their colours hold only if they share that palette.
    image = Pict_BuildImage(data.data(), static_cast<std::uint16_t>(data.size()), images[0].palette.data(), 1, &size);
    if (!image) {
      error = "picture too large";
      ok = false;
    }
  }
  // Runs after both success and failure, and not before Pict_BuildImage is done with the rows.
  for (Frame& f : frames) Mem_Free(f.rows);
  if (!ok) return Fail(error);
  const bool written = WriteWhole(output, image, size);
  Mem_Free(image);
  if (!written) return Fail(output + ": cannot write");
  std::printf("%s: %zu frame(s), %u bytes\n", output.c_str(), images.size(), size);
  return 0;
}

// Each frame is decoded and written in turn. If one cannot be written, the files written before it
// are removed, so the user does not get an incomplete set.
int ToPng(const std::string& input, const std::string& prefix) {
  Picture pic;
  std::string error;
  if (!LoadPicture(input, pic, &error)) return Fail(error);
  const std::uint32_t count = Pict_FrameCount(pic);
  // A frame a PNG cannot hold fails the whole picture before any file is
  // written.
  for (std::uint32_t n = 0; n < count; ++n) {
    if (Pict_GetFrameWidth(pic, n) <= 0 || Pict_GetFrameHeight(pic, n) <= 0)
      return Fail(input + ": frame " + std::to_string(n) + " is " + std::to_string(Pict_GetFrameWidth(pic, n)) + "x" +
                  std::to_string(Pict_GetFrameHeight(pic, n)) + " pixels, which a PNG cannot hold");
  }
  std::vector<std::string> written;
  for (std::uint32_t n = 0; n < count; ++n) {
    const std::uint8_t* header = Pict_FrameHeader(pic, n);
    const int w = Pict_GetFrameWidth(pic, n);
    const int h = Pict_GetFrameHeight(pic, n);
    const std::size_t area = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Decoding onto two different backgrounds shows which pixels are transparent.
    std::vector<std::uint8_t> a(area, 0), b(area, 255);
    // A pixel that decoding leaves alone keeps the background: 0 in a, 255 in b. A coded pixel has
    // the same value in both, even if that value is 0 or 255.
    Pict_DecodeFrame(a.data(), header, Pict_FrameRows(pic, n));
    Pict_DecodeFrame(b.data(), header, Pict_FrameRows(pic, n));
    IndexedImage img;
    img.width = w;
    img.height = h;
    img.pixels = a;
    img.palette.assign(Pict_FramePalette(pic, n), Pict_FramePalette(pic, n) + 768);
    // The header's transparent index, which Info prints as well. Pixels that differ between the
    // two decodings get it in place of the background 0 they hold in a.
    const std::uint8_t key = header[10];
    for (std::size_t i = 0; i < area; ++i) {
      if (a[i] != b[i]) {
        img.pixels[i] = key;
        // Set only when such a pixel turns up; otherwise it stays -1 and the PNG is written
        // without transparency.
        img.transparent = key;
      }
    }
    char name[32];
    // Three digits are the minimum, not a limit: frame 7 is 007.png and frame 1000 is 1000.png.
    std::snprintf(name, sizeof name, "%03u.png", n);
    if (!WriteIndexedPng(prefix + name, img, &error)) {
      for (const std::string& done : written) std::remove(done.c_str());
      return Fail(error);
    }
    written.push_back(prefix + name);
  }
  std::printf("%s: %u frame(s) written as %s000.png ...\n", input.c_str(), count, prefix.c_str());
  return 0;
}

int Info(const std::string& input) {
  Picture pic;
  std::string error;
  if (!LoadPicture(input, pic, &error)) return Fail(error);
  const std::uint32_t count = Pict_FrameCount(pic);
  // Finds the lowest frame offset, which is taken as the end of the palettes. Starting from the
  // picture's size makes that the end of the data when there are no frames.
  std::uint32_t first_frame = pic.size;
  for (std::uint32_t n = 0; n < count; ++n) {
    const auto off = static_cast<std::uint32_t>(Pict_FrameHeader(pic, n) - pic.data);
    if (off < first_frame) first_frame = off;
  }
  const auto palette_bytes = static_cast<std::uint32_t>(pic.data + first_frame - pic.palettes);
  // A palette is 256 colours of 3 bytes, so 1536 palette bytes are printed as 2 palettes.
  std::printf("%s: %u bytes, %u frame(s), %u palette(s)\n", input.c_str(), pic.size, count, palette_bytes / 768);
  for (std::uint32_t n = 0; n < count; ++n) {
    const std::uint8_t* h = Pict_FrameHeader(pic, n);
    // The fields are printed as stored in the frame header, without decoding any pixels.
    std::printf("frame %u: %ux%u palette %u transparent %u top %u bottom %u size %u\n", n, Le16(h + 4), Le16(h + 6),
                Le16(h + 8), h[10], h[11], h[12], Le32(h));
  }
  return 0;
}

}  // namespace

// A known command with the wrong number of arguments falls through to the usage text, just like an
// unknown one.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "from-png" && argc >= 4) {
    // The last argument is the output and those between are inputs: with a.png b.png out.v12, argc
    // is 5 and the inputs are argv[2] and argv[3]. Requiring argc >= 4 guarantees at least one
    // input, whose palette FromPng needs.
    std::vector<std::string> inputs(argv + 2, argv + argc - 1);
    return FromPng(inputs, argv[argc - 1]);
  }
  if (cmd == "to-png" && argc == 4) return ToPng(argv[2], argv[3]);
  if (cmd == "info" && argc == 3) return Info(argv[2]);
  return Usage();
}
