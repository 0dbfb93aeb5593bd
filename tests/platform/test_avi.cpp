// The AVI reader: headers, the run-length frames and damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/avi.h"

namespace {

using platform::AviError;
using platform::AviFile;
using Bytes = std::vector<std::uint8_t>;

// Builds tiny AVI files in memory, writes them to a temporary folder and checks what AviFile
// reports and decodes. The byte helpers append little-endian numbers and four-character ids; Chunk
// and List wrap those bytes, and Movie::Build nests the results into a whole file. AviTest::Open
// writes that file and opens it, so those tests go through the disk. The run-length cases skip the
// file and call Avi_DecodeRle8 on a bare pixel buffer. The damage cases spoil either a Movie field
// before the build or the built bytes after it.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }
// The size field counts the data alone; odd data gets one zero byte after it so the next chunk
// starts at an even offset. Three bytes of data give size 3 and take 8 + 3 + 1 = 12 bytes.
Bytes Chunk(const char* id, const Bytes& data) {
  Bytes b;
  PutId(b, id);
  Put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() & 1) b.push_back(0);
  return b;
}
// The type is part of the list's data, so it counts in the size: an empty list has size 4.
Bytes List(const char* kind, const char* type, const Bytes& data) {
  Bytes inner;
  PutId(inner, type);
  inner.insert(inner.end(), data.begin(), data.end());
  return Chunk(kind, inner);
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A small movie: 4 x 2 pixels, 8-bit, 15 frames a second, with mono 16-bit
// sound; each field can be spoilt.
struct Movie {
  int width = 4;
  int height = 2;
  std::uint16_t bits = 8;
  std::uint32_t compression = BI_RLE8;
  std::uint32_t colours = 4;
  std::uint32_t rate = 15;
  std::uint32_t scale = 1;
  bool audio = true;
  const char* audio_type = "auds";
  std::uint16_t audio_tag = WAVE_FORMAT_PCM;
  std::uint16_t channels = 1;
  std::uint16_t sample_bits = 16;
  std::vector<Bytes> frames;
  // Three little-endian 16-bit samples: 1, 2, 3. With audio on, Build repeats them after each
  // frame.
  Bytes sound{1, 0, 2, 0, 3, 0};

  Bytes Build() const {
    Bytes avih;
    // 66666 microseconds a frame, whatever rate and scale hold; the reader falls back on this when
    // the stream header gives no rate.
    Put32(avih, 1000000 / 15);
    for (int i = 0; i < 3; ++i) Put32(avih, 0);
    Put32(avih, static_cast<std::uint32_t>(frames.size()));
    Put32(avih, 0);
    Put32(avih, audio ? 2 : 1);
    Put32(avih, 0);
    Put32(avih, static_cast<std::uint32_t>(width));
    Put32(avih, static_cast<std::uint32_t>(height));
    for (int i = 0; i < 4; ++i) Put32(avih, 0);
    Bytes hdrl = Chunk("avih", avih) + List("LIST", "strl", Chunk("strh", Strh("vids", scale, rate)) +
                                                                Chunk("strf", VideoFormat()));
    if (audio) {
      Bytes wave;
      Put16(wave, audio_tag);
      Put16(wave, channels);
      Put32(wave, 22050);
      Put32(wave, 22050u * channels * sample_bits / 8);
      Put16(wave, static_cast<std::uint16_t>(channels * sample_bits / 8));
      Put16(wave, sample_bits);
      hdrl = hdrl + List("LIST", "strl", Chunk("strh", Strh(audio_type, 1, 22050)) + Chunk("strf", wave));
    }
    Bytes movi;
    for (const Bytes& f : frames) {
      movi = movi + Chunk("00dc", f);
      if (audio) movi = movi + Chunk("01wb", sound);
    }
    // The JUNK chunk between the two lists makes the reader step over a chunk it has no use for.
    return List("RIFF", "AVI ", List("LIST", "hdrl", hdrl) + Chunk("JUNK", Bytes(6, 0)) + List("LIST", "movi", movi));
  }
  // The zero fields keep scale and rate at byte offsets 20 and 24 of the 56-byte stream header.
  static Bytes Strh(const char* type, std::uint32_t scale, std::uint32_t rate) {
    Bytes b;
    PutId(b, type);
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    Put32(b, scale);
    Put32(b, rate);
    for (int i = 0; i < 5; ++i) Put32(b, 0);
    for (int i = 0; i < 4; ++i) Put16(b, 0);
    return b;
  }
  Bytes VideoFormat() const {
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    for (int i = 0; i < 3; ++i) Put32(b, 0);
    Put32(b, colours);
    Put32(b, 0);
    // Entries are stored blue, green, red, zero. Entry 2 is 0x00102030 * 3 = 0x00306090: red 0x30,
    // green 0x60, blue 0x90.
    for (std::uint32_t i = 0; i < colours; ++i) Put32(b, 0x00102030u * (i + 1));
    return b;
  }
};

class AviTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("zrn_avi_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const Bytes& bytes) {
    const std::string path = (folder_ / "movie.avi").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // An empty vector may have a null data pointer; the file is still created, with length 0.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  std::unique_ptr<AviFile> Open(const Bytes& bytes, AviError* error) {
    return AviFile::Open(Write(bytes).c_str(), error);
  }
  std::filesystem::path folder_;
};

const Bytes kKeyFrame{4, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1};  // row 0: 1 1 1 1; row 1: 1 2 3 and one left
const Bytes kDeltaFrame{0, 2, 2, 1, 1, 3, 0, 1};            // move to (2, 1), one pixel of 3

TEST_F(AviTest, TheHeadersGiveSizeRatePaletteAndSound) {
  Movie m;
  m.frames = {kKeyFrame, kDeltaFrame};
  AviError e = AviError::BadFrame;
  auto avi = Open(m.Build(), &e);
  ASSERT_TRUE(avi) << static_cast<int>(e);
  EXPECT_EQ(e, AviError::Ok);
  const platform::AviVideoFormat& v = avi->Video();
  EXPECT_EQ(v.width, 4);
  EXPECT_EQ(v.height, 2);
  EXPECT_EQ(v.stride, 4);
  EXPECT_EQ(v.compression, static_cast<DWORD>(BI_RLE8));
  EXPECT_EQ(v.colours, 4);
  EXPECT_EQ(v.palette[2].rgbRed, 0x30);
  EXPECT_EQ(v.palette[2].rgbBlue, 0x90);
  EXPECT_EQ(avi->FrameCount(), 2);
  EXPECT_EQ(avi->FrameTimeUs(1), 66666u);
  // Worked out from the whole count: 2 * 1000000 / 15 = 133333, where twice the truncated frame
  // time would be 133332.
  EXPECT_EQ(avi->LengthUs(), 133333u);
  ASSERT_TRUE(avi->HasAudio());
  EXPECT_EQ(avi->AudioFormat().nSamplesPerSec, 22050u);
  EXPECT_EQ(avi->AudioFormat().nChannels, 1);
  EXPECT_EQ(avi->Audio(), (Bytes{1, 0, 2, 0, 3, 0, 1, 0, 2, 0, 3, 0}));

  ASSERT_EQ(avi->DecodeFrame(0), AviError::Ok);
  // Bottom row first. The key frame does not write the last pixel of row 1, which therefore shows
  // the 0 it held before.
  EXPECT_EQ(Bytes(avi->Pixels(), avi->Pixels() + 8), (Bytes{1, 1, 1, 1, 1, 2, 3, 0}));
  ASSERT_EQ(avi->DecodeFrame(1), AviError::Ok);
  // The delta frame puts a 3 where a 3 already stands and leaves the other pixels, so the picture
  // is the same as before.
  EXPECT_EQ(Bytes(avi->Pixels(), avi->Pixels() + 8), (Bytes{1, 1, 1, 1, 1, 2, 3, 0}));
  // An earlier frame starts again from the first.
  ASSERT_EQ(avi->DecodeFrame(0), AviError::Ok);
  EXPECT_EQ(avi->NextFrame(), 1);
  EXPECT_EQ(avi->DecodeFrame(2), AviError::BadFrame);
}

TEST_F(AviTest, UncompressedFramesAreCopiedWhole) {
  Movie m;
  m.compression = BI_RGB;
  m.audio = false;
  m.frames = {Bytes{1, 2, 3, 0, 0, 3, 2, 1}, Bytes{}, Bytes{1, 2, 3}};
  AviError e;
  auto avi = Open(m.Build(), &e);
  ASSERT_TRUE(avi);
  EXPECT_FALSE(avi->HasAudio());
  // Frame 0 was not asked for, yet its pixels appear: decoding frame 1 runs the frame before it
  // first.
  ASSERT_EQ(avi->DecodeFrame(1), AviError::Ok);  // an empty chunk repeats the frame before
  EXPECT_EQ(Bytes(avi->Pixels(), avi->Pixels() + 8), (Bytes{1, 2, 3, 0, 0, 3, 2, 1}));
  EXPECT_EQ(avi->DecodeFrame(2), AviError::BadFrame);  // too short
}

TEST(AviRle8, EscapesAndRunsDecode) {
  struct Case {
    const char* name;
    Bytes data;
    AviError result;
    Bytes pixels;  // 4 x 3, bottom row first; 9 = untouched
  };
  // In the delta case 0 2 1 2 moves to x = 1, y = 2, so the run of two lands at 2 * 4 + 1 = 9 and
  // at 10. A run that does not fit is refused before any of it is written, as is an absolute run
  // whose data is cut short. Pixels from earlier pairs stay, as the 5 shows in the case that ends
  // inside a pair.
  const Case cases[] = {
      {"counted runs and end of line", {2, 5, 2, 6, 0, 0, 1, 7, 0, 1}, AviError::Ok, {5, 5, 6, 6, 7, 9, 9, 9, 9, 9, 9, 9}},
      {"end of bitmap stops early", {1, 5, 0, 1, 4, 6}, AviError::Ok, {5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"delta right and up", {0, 2, 1, 2, 2, 4, 0, 1}, AviError::Ok, {9, 9, 9, 9, 9, 9, 9, 9, 9, 4, 4, 9}},
      {"absolute run of odd length with padding", {0, 3, 1, 2, 3, 0, 1, 8, 0, 1},
       AviError::Ok, {1, 2, 3, 8, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"absolute run of even length", {0, 4, 1, 2, 3, 4, 0, 0, 1, 5}, AviError::Ok, {1, 2, 3, 4, 5, 9, 9, 9, 9, 9, 9, 9}},
      {"no end of bitmap is the end", {1, 5}, AviError::Ok, {5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"a run past the row", {5, 1}, AviError::BadFrame, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"a run above the bitmap", {0, 0, 0, 0, 0, 0, 1, 1}, AviError::BadFrame, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"a delta past the bitmap", {0, 2, 0, 4}, AviError::BadFrame, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"data ends inside a pair", {1, 5, 2}, AviError::BadFrame, {5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"data ends inside a delta", {0, 2, 1}, AviError::BadFrame, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"data ends inside an absolute run", {0, 3, 1, 2}, AviError::BadFrame, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    // No case uses 9 as a colour, so a 9 left in the buffer marks a pixel the decoder did not
    // write.
    Bytes pixels(12, 9);
    EXPECT_EQ(platform::Avi_DecodeRle8(c.data.data(), c.data.size(), pixels.data(), 4, 3, 4), c.result) << c.name;
    EXPECT_EQ(pixels, c.pixels) << c.name;
  }
}

TEST_F(AviTest, FilesOutsideTheSubsetOrDamagedFailTheOpen) {
  struct Case {
    const char* name;
    // Called twice per case, so a spoiler must give the same result when repeated, and one that
    // edits bytes must accept an empty vector.
    void (*spoil)(Movie&, Bytes&);
    AviError error;
  };
  // The wave case overwrites the form type at offset 8. The cut at 100 bytes keeps the RIFF header
  // (12), the hdrl header (12), the avih chunk (64) and the strl header (12), so no stream header
  // follows. In the last case the final chunk is 8 + 6 bytes, so size - 6 - 8 + 4 is the low byte
  // of its size: 200 claimed, 6 present.
  const Case cases[] = {
      {"16-bit video", [](Movie& m, Bytes&) { m.bits = 16; }, AviError::Unsupported},
      {"another codec", [](Movie& m, Bytes&) { m.compression = 0x34363248; }, AviError::Unsupported},
      {"compressed audio", [](Movie& m, Bytes&) { m.audio_tag = WAVE_FORMAT_ADPCM; }, AviError::Unsupported},
      {"24-bit audio", [](Movie& m, Bytes&) { m.sample_bits = 24; }, AviError::Unsupported},
      {"a text stream", [](Movie& m, Bytes&) { m.audio_type = "txts"; }, AviError::Unsupported},
      {"stereo 8-bit audio is fine", [](Movie& m, Bytes&) { m.channels = 2, m.sample_bits = 8; }, AviError::Ok},
      {"no width", [](Movie& m, Bytes&) { m.width = 0; }, AviError::BadHeader},
      {"too many colours", [](Movie& m, Bytes&) { m.colours = 300; }, AviError::BadHeader},
      {"no frame rate", [](Movie& m, Bytes&) { m.rate = 0, m.scale = 0; }, AviError::Ok},  // from avih
      {"a frame a day", [](Movie& m, Bytes&) { m.rate = 1, m.scale = 86400; }, AviError::BadHeader},
      {"no frames", [](Movie& m, Bytes&) { m.frames.clear(); }, AviError::BadHeader},
      {"a wave file", [](Movie&, Bytes& b) { if (b.size() > 12) std::copy_n("WAVE", 4, b.begin() + 8); }, AviError::NotAvi},
      {"empty", [](Movie&, Bytes& b) { b.clear(); }, AviError::NotAvi},
      {"cut in the headers", [](Movie&, Bytes& b) { if (!b.empty()) b.resize(100); }, AviError::Truncated},
      {"cut in the last chunk", [](Movie&, Bytes& b) { if (!b.empty()) b.resize(b.size() - 3); }, AviError::Truncated},
      {"a chunk longer than its list",
       [](Movie&, Bytes& b) {
         // The last chunk ("01wb") claims more than the movie list holds.
         if (!b.empty()) b[b.size() - 6 - 8 + 4] = 200;
       },
       AviError::Truncated},
  };
  for (const Case& c : cases) {
    Movie m;
    m.frames = {kKeyFrame, kDeltaFrame};
    Bytes none;
    c.spoil(m, none);  // first the fields (a spoiler of bytes leaves no bytes alone)
    Bytes bytes = m.Build();
    // Field spoilers run again here with no effect, as the bytes are already built.
    c.spoil(m, bytes);
    AviError e = AviError::Ok;
    auto avi = Open(bytes, &e);
    EXPECT_EQ(e, c.error) << c.name;
    EXPECT_EQ(avi != nullptr, c.error == AviError::Ok) << c.name;
  }
  AviError e = AviError::Ok;
  EXPECT_FALSE(AviFile::Open((folder_ / "missing.avi").string().c_str(), &e));
  EXPECT_EQ(e, AviError::CannotOpen);
}

}  // namespace
