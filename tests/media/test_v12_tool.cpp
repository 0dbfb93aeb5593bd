// The v12 command-line tool: PNG in and out, description, damaged input.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/le.h"
#include "tools/v12/png_io.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int code;
  std::string output;
};

// Runs the tool through the shell with stdout and stderr joined in one file, then reads that file
// back. args goes into the command unquoted, so the shell splits it at spaces. The file is
// overwritten by the next run, so the text is returned as a copy.
ToolRun RunTool(const std::string& args, const fs::path& dir) {
  const fs::path out = dir / "tool_output.txt";
  const std::string cmd = std::string(V12_TOOL) + " " + args + " >" + out.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // -1 marks a run that did not exit normally, such as one ended by a signal, and so cannot match
  // an expected exit code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

class V12Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("v12tool_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id, or an aborted run, may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Builds a picture whose content follows from its arguments. With a transparent index, rows 0 and
// 1 are wholly transparent and later rows have scattered holes; -1 means no transparency.
IndexedImage MakeImage(int w, int h, int transparent, unsigned seed) {
  IndexedImage img;
  img.width = w;
  img.height = h;
  img.transparent = transparent;
  img.palette.resize(768);
  // The cast wraps values modulo 256. The seed shifts each entry, so images with different seeds
  // have different palettes.
  for (int i = 0; i < 768; ++i) img.palette[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 5 + seed);
  img.pixels.resize(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool clear = transparent >= 0 && (y < 2 || (x + y) % 3 == 0);
      // Opaque pixels lie in 1 to 200, so they never equal the transparent indexes 0 and 250 used
      // below.
      img.pixels[static_cast<std::size_t>(y * w + x)] =
          static_cast<std::uint8_t>(clear ? transparent : 1 + (x * 7 + y * 13 + static_cast<int>(seed)) % 200);
    }
  return img;
}

TEST_F(V12Tool, PngFramesRoundTrip) {
  // The widths 9, 31 and 5 are not multiples of 4, and the transparent index is zero, high and
  // absent in turn.
  const std::vector<IndexedImage> frames = {MakeImage(9, 7, 0, 1), MakeImage(31, 4, 250, 2), MakeImage(5, 5, -1, 3)};
  std::string args = "from-png";
  std::string error;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const fs::path p = dir_ / std::string("in").append(std::to_string(i)).append(".png");
    ASSERT_TRUE(WriteIndexedPng(p.string(), frames[i], &error)) << error;
    args += ' ';
    args += p.string();
  }
  const fs::path v12 = dir_ / "out.v12";
  ToolRun r = RunTool(args + " " + v12.string(), dir_);
  ASSERT_EQ(r.code, 0) << r.output;

  r = RunTool("info " + v12.string(), dir_);
  ASSERT_EQ(r.code, 0) << r.output;
  // The three PNGs have different palettes, yet one is stored, so pixel indexes must survive
  // without being remapped.
  EXPECT_NE(r.output.find("3 frame(s), 1 palette(s)"), std::string::npos) << r.output;
  // Top 2 counts the two transparent rows at the start. Bottom is 0 because the last row, y = 6,
  // has opaque pixels, for example x = 1 where (1 + 6) % 3 is 1.
  EXPECT_NE(r.output.find("frame 0: 9x7 palette 0 transparent 0 top 2 bottom 0"), std::string::npos) << r.output;

  r = RunTool("to-png " + v12.string() + " " + (dir_ / "back").string(), dir_);
  ASSERT_EQ(r.code, 0) << r.output;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    char name[32];
    // The tool appends a three-digit frame number to the given prefix, so frame 0 is back000.png.
    std::snprintf(name, sizeof name, "back%03zu.png", i);
    IndexedImage back;
    ASSERT_TRUE(ReadIndexedPng((dir_ / name).string(), &back, &error)) << error;
    EXPECT_EQ(back.width, frames[i].width);
    EXPECT_EQ(back.height, frames[i].height);
    EXPECT_EQ(back.pixels, frames[i].pixels) << "frame " << i;
    EXPECT_EQ(back.palette, frames[0].palette) << "every frame carries the first PNG's palette";
    EXPECT_EQ(back.transparent, frames[i].transparent);
  }
}

TEST_F(V12Tool, DamagedInputFailsCleanly) {
  std::string error;
  const fs::path png = dir_ / "a.png";
  ASSERT_TRUE(WriteIndexedPng(png.string(), MakeImage(8, 8, 0, 9), &error));
  const fs::path v12 = dir_ / "a.v12";
  ASSERT_EQ(RunTool("from-png " + png.string() + " " + v12.string(), dir_).code, 0);
  std::ifstream in(v12, std::ios::binary);
  std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const fs::path bad = dir_ / "bad.v12";
  // The stream closes when the lambda returns, so the bytes are on disk before the tool starts.
  // Opening truncates the file, so no tail of a longer case remains.
  const auto write = [&](std::vector<char> bytes) {
    std::ofstream out(bad, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  std::vector<char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<char> wide = good;
  wide[8 + 4 + 768 + 4] = 40;  // frame width no longer matches its rows
  for (const auto& bytes : {cut, wide, std::vector<char>{'V', '1', '2'}}) {
    write(bytes);
    for (const std::string cmd : {"info ", "to-png "}) {
      std::string line = cmd + bad.string();
      // to-png also needs an output prefix; without it the run would test the argument check
      // instead of the damaged file.
      if (cmd != "info ") line.append(1, ' ').append((dir_ / "x").string());
      const ToolRun r = RunTool(line, dir_);
      EXPECT_EQ(r.code, 1) << cmd << r.output;
      EXPECT_NE(r.output.find("not a valid V12 picture"), std::string::npos) << r.output;
    }
  }
  // A PNG that is cut short, a file that is not a PNG, a missing file.
  std::ifstream pin(png, std::ios::binary);
  std::vector<char> pbytes((std::istreambuf_iterator<char>(pin)), std::istreambuf_iterator<char>());
  const fs::path badpng = dir_ / "bad.png";
  // 60 bytes reach past the 8-byte PNG signature and the 25-byte header chunk, so the first case
  // starts as a real PNG and breaks later.
  for (const auto& bytes : {std::vector<char>(pbytes.begin(), pbytes.begin() + 60), std::vector<char>(100, 'x')}) {
    std::ofstream out(badpng, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is still in scope when the tool runs, so it must be closed here to flush the
    // bytes.
    out.close();
    const ToolRun r = RunTool("from-png " + badpng.string() + " " + (dir_ / "o.v12").string(), dir_);
    EXPECT_EQ(r.code, 1) << r.output;
  }
  EXPECT_EQ(RunTool("info " + (dir_ / "missing.v12").string(), dir_).code, 1);
  // A missing argument gives 2, which keeps wrong usage apart from the 1 for unreadable input.
  EXPECT_EQ(RunTool("info", dir_).code, 2);
}

}  // namespace
