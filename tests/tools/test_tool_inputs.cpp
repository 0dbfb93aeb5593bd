// The command-line tools given what a user may hand them by mistake:
// folders for files, damaged files, out-of-range numbers. Each fails with
// a message and an exit status, never a signal, and leaves the files it
// was to write as they were.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/v12/png_io.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int code;  // exit status, -1 when ended by a signal
  std::string output;
};

class ToolInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zrn_tool_inputs_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a command line in the test's folder.
  ToolRun Run(const std::string& command) const {
    const fs::path out = dir_ / "tool_output.txt";
    const std::string cmd = "cd " + dir_.string() + " && " + command + " >" + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
  }

  void Write(const std::string& rel, const std::string& bytes) const {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(dir_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The names in the test's folder (one level), sorted.
  std::vector<std::string> Names(const std::string& rel = "") const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_ / rel)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir_;
};

std::string Tool(const char* path) { return std::string(path); }

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& body) {
  return Be32(static_cast<std::uint32_t>(body.size())) + type + body + Be32(Crc32(type + body));
}

// A well-formed indexed PNG header declaring width x height, with a tiny
// IDAT: small on disk, gigabytes once decoded.
std::string HugeDeclaredPng(std::uint32_t width, std::uint32_t height) {
  const std::string ihdr = Be32(width) + Be32(height) + std::string("\x08\x03\x00\x00\x00", 5);
  const std::string idat("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);  // zlib stream of one zero byte
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("PLTE", std::string(3, '\0')) +
         Chunk("IDAT", idat) + Chunk("IEND", "");
}

TEST_F(ToolInputs, AFolderWhereAFileBelongsFailsWithAMessage) {
  fs::create_directories(dir_ / "folder");
  Write("plain.txt", "x");
  // A game folder whose family-name list is a folder.
  fs::create_directories(dir_ / "game/MasterEX/Mname0.zrd");
  struct Case {
    std::string command;
    int code;
    const char* words;  // in the message
    const char* absent;  // a file that must not be left behind ("" for none)
  };
  const std::string v12 = Tool(V12_TOOL), fos = Tool(FOS_TOOL), forge = Tool(FORGE_TOOL), sim = Tool(MATCHSIM_TOOL);
  const Case cases[] = {
      {v12 + " info folder", 1, "folder: not a file", ""},
      {v12 + " to-png folder out", 1, "folder: not a file", "out000.png"},
      {v12 + " from-png folder out.v12", 1, "folder: not a file", "out.v12"},
      {fos + " list folder", 1, "fos: folder", ""},
      {fos + " extract folder out", 1, "cannot unpack folder", "out"},
      {fos + " pack plain.txt out.fos", 1, "cannot pack plain.txt", "out.fos"},
      {forge + " --check game", 1, "Mname0.zrd: not a file", ""},
      {sim + " --game plain.txt --matches 1", 2, "--game plain.txt: not a folder", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const ToolRun r = Run(c.command);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.words), std::string::npos) << r.output;
    if (*c.absent) {
      EXPECT_FALSE(fs::exists(dir_ / c.absent));
    }
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "game", "plain.txt"}));
}

TEST_F(ToolInputs, V12ToPngWritesNoFileForAPictureAPngCannotHold) {
  // One frame 0 pixels wide and 1 high whose row is one empty run: a valid
  // picture with nothing to draw, and no PNG can be 0 pixels wide.
  std::string v12("V12\0\0\0\x01\0", 8);
  v12 += std::string("\x0c\x03\0\0", 4) + std::string(768, '\0');
  v12 += std::string("\x16\0\0\0" "\0\0" "\x01\0" "\0\0" "\0\0\0" "\0\0\0", 16) + std::string("\x04\0\0\0\0\0", 6);
  Write("zero.v12", v12);
  const ToolRun info = Run(Tool(V12_TOOL) + " info zero.v12");
  ASSERT_EQ(info.code, 0) << info.output;
  EXPECT_NE(info.output.find("frame 0: 0x1"), std::string::npos) << info.output;
  const ToolRun r = Run(Tool(V12_TOOL) + " to-png zero.v12 out");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("frame 0 is 0x1 pixels"), std::string::npos) << r.output;
  EXPECT_EQ(Names(), (std::vector<std::string>{"zero.v12"}));
}

TEST_F(ToolInputs, APngDeclaringAHugePictureIsRefusedBeforeItsPixelsAreMade) {
  const std::string png = HugeDeclaredPng(60000, 60000);
  IndexedImage image;
  std::string error;
  EXPECT_FALSE(ReadIndexedPngBytes(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), &image, &error));
  EXPECT_NE(error.find("60000x60000"), std::string::npos) << error;
  EXPECT_TRUE(image.pixels.empty());

  Write("huge.png", png);
  Write("kept.v12", "the user's picture");
  const ToolRun r = Run(Tool(V12_TOOL) + " from-png huge.png kept.v12");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("huge.png: picture of 60000x60000 pixels is larger than"), std::string::npos) << r.output;
  EXPECT_EQ(Read("kept.v12"), "the user's picture");

  // The largest picture taken still reads (a 4096 x 4096 header is checked
  // against the cap, then its short data fails as a damaged file would).
  const std::string edge = HugeDeclaredPng(4096, 4096);
  EXPECT_FALSE(ReadIndexedPngBytes(reinterpret_cast<const std::uint8_t*>(edge.data()), edge.size(), &image, &error));
  EXPECT_EQ(error.find("larger than"), std::string::npos) << error;
}

TEST_F(ToolInputs, FosKeepsTheUsersFilesWhenItFails) {
  Write("art/R/a", std::string(100, 'a'));
  Write("art/R/b", std::string(5000, 'b'));
  ASSERT_EQ(Run(Tool(FOS_TOOL) + " pack art/R good.fos").code, 0);
  const std::string good = Read("good.fos");

  // A failed pack leaves the archive that was there.
  const ToolRun pack = Run(Tool(FOS_TOOL) + " pack missing_folder good.fos");
  EXPECT_EQ(pack.code, 1) << pack.output;
  EXPECT_EQ(Read("good.fos"), good);

  // An archive cut short in its data: its listing fails and names the member.
  Write("cut.fos", good.substr(0, good.size() - 10));
  ToolRun list = Run(Tool(FOS_TOOL) + " list cut.fos");
  EXPECT_EQ(list.code, 1) << list.output;
  EXPECT_NE(list.output.find("cut.fos: member R\\b is damaged or cut short"), std::string::npos) << list.output;
  list = Run(Tool(FOS_TOOL) + " list good.fos");
  EXPECT_EQ(list.code, 0) << list.output;

  // Its extraction writes nothing: not into a new folder, not into one
  // that holds the user's files.
  Write("mine/R/a", "the user's a");
  for (const char* dest : {"fresh", "mine"}) {
    SCOPED_TRACE(dest);
    const ToolRun r = Run(Tool(FOS_TOOL) + " extract cut.fos " + dest);
    EXPECT_EQ(r.code, 1) << r.output;
  }
  EXPECT_FALSE(fs::exists(dir_ / "fresh"));
  EXPECT_EQ(Names("mine/R"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Read("mine/R/a"), "the user's a");
  EXPECT_EQ(Names(), (std::vector<std::string>{"art", "cut.fos", "good.fos", "mine"}));

  // A whole one replaces the same names and keeps the rest.
  Write("mine/R/c", "kept");
  ASSERT_EQ(Run(Tool(FOS_TOOL) + " extract good.fos mine").code, 0);
  EXPECT_EQ(Names("mine/R"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Read("mine/R/a"), std::string(100, 'a'));
  EXPECT_EQ(Read("mine/R/c"), "kept");
  ASSERT_EQ(Run(Tool(FOS_TOOL) + " extract good.fos " + (dir_ / "abs").string()).code, 0);
  EXPECT_EQ(Read("abs/R/b"), std::string(5000, 'b'));
  EXPECT_EQ(Names(), (std::vector<std::string>{"abs", "art", "cut.fos", "good.fos", "mine"}));
}

TEST_F(ToolInputs, MatchsimRefusesNumbersItCannotUse) {
  fs::create_directories(dir_ / "no_master");
  struct Case {
    const char* args;
    const char* words;
  };
  const Case cases[] = {
      {"--matches 99999999999", "--matches 99999999999: not a number from 1 to"},
      {"--matches 0", "--matches 0: not a number"},
      {"--matches -5", "--matches -5: not a number"},
      {"--matches 10x", "--matches 10x: not a number"},
      {"--seed abc", "--seed abc: not a number"},
      {"--seed 4294967296", "--seed 4294967296: not a number"},
      {"--threads abc", "--threads abc: not a number"},
      {"--threads 0", "--threads 0: not a number"},
      {"--prefecture 999", "--prefecture 999: not a number from 0 to 48"},
      {"--prefecture -1", "--prefecture -1: not a number"},
      {"--game /nonexistent/zrn", "--game /nonexistent/zrn: not a folder"},
      {"--game no_master", "--game no_master: not a game folder"},
      {"--population world", "--population world: not national or prefectural"},
      {"--bogus", "unknown option --bogus"},
      {"--matches", "--matches needs a value"},
      {"--seeds 5..2", "--seeds 5..2: not a range of 1 to"},
      {"--seeds 7", "--seeds 7: not a range A..B"},
      {"--seeds 1..x", "--seeds 1..x: not a range A..B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun r = Run(Tool(MATCHSIM_TOOL) + " " + c.args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.words), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: zrn-matchsim"), std::string::npos) << r.output;
  }
}

}  // namespace
