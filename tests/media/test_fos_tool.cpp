// The fos command-line tool: pack, list, extract, damaged input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the real tool as a child process inside one scratch folder per test process. Write, Read
// and the arguments given to Run all take paths relative to that folder, so a file written under
// "art/V12" can be named the same way on the command line.
class FosTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fostool_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::string& args, std::string* output = nullptr) {
    const fs::path out = dir_ / "tool_output.txt";
    // The arguments go to the shell unquoted, so spaces separate them. 2>&1 comes after the
    // redirect, which puts error messages into the same file the tests search.
    const std::string cmd = "cd " + dir_.string() + " && " + FOS_TOOL + " " + args + " >" + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    if (output) {
      std::ifstream in(out);
      output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A tool killed by a signal has no exit code; -1 cannot be mistaken for one, as exit codes run
    // from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Write(const std::string& rel, const std::string& bytes) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary) << bytes;
  }

  std::string Read(const std::string& rel) {
    std::ifstream in(dir_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

TEST_F(FosTool, PackListExtract) {
  Write("art/V12/A.V12", "0123456789");
  Write("art/V12/system/z.bin", std::string(3000, '\0'));
  Write("art/V12/野球.v12", "kanji");
  std::string out;
  ASSERT_EQ(Run("pack art/V12 v12.fos", &out), 0) << out;
  ASSERT_EQ(Run("list v12.fos", &out), 0) << out;
  // Columns are name, method, full size and stored size. A folder's own files precede its
  // subfolder. 355 agrees with LZSS: 3000 zeros take 167 matches of up to 18 bytes, so 334 bytes
  // plus 21 flag bytes.
  EXPECT_EQ(out,
            "V12\\A.V12\tstored\t10\t10\n"
            "V12\\野球.v12\tstored\t5\t5\n"
            "V12\\system\\z.bin\tpacked\t3000\t355\n");
  ASSERT_EQ(Run("extract v12.fos back", &out), 0) << out;
  EXPECT_EQ(Read("back/V12/A.V12"), "0123456789");
  EXPECT_EQ(Read("back/V12/system/z.bin"), std::string(3000, '\0'));
  EXPECT_EQ(Read("back/V12/野球.v12"), "kanji");
}

TEST_F(FosTool, DamagedInputFailsCleanly) {
  Write("art/R/a", std::string(100, 'a'));
  ASSERT_EQ(Run("pack art/R good.fos"), 0);
  const std::string good = Read("good.fos");
  Write("cut.fos", good.substr(0, 20));
  std::string bad_member = good;
  bad_member[bad_member.size() - 1] ^= 0x55;  // the packed stream no longer gives 100 bytes
  bad_member.pop_back();
  Write("member.fos", bad_member);
  Write("text.fos", "not an archive at all");
  std::string out;
  for (const char* name : {"cut.fos", "text.fos", "missing.fos"}) {
    EXPECT_EQ(Run(std::string("list ") + name, &out), 1) << name;
    // The message must carry the tool's prefix, which a shell error would lack.
    EXPECT_NE(out.find("fos: "), std::string::npos) << out;
    EXPECT_EQ(Run(std::string("extract ") + name + " x", &out), 1) << name;
  }
  EXPECT_EQ(Run("extract member.fos x", &out), 1) << out;
  EXPECT_EQ(Run("pack missing_folder y.fos", &out), 1) << out;
  // A failed pack must leave no archive behind.
  EXPECT_FALSE(fs::exists(dir_ / "y.fos"));
  EXPECT_EQ(Run("list"), 2);
}

}  // namespace
