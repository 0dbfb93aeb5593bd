// The demo program on the layer, once headless and once in an SDL window
// under Xvfb: the script (drag, minimise, restore, a Japanese message box
// dismissed with Return) must leave the same picture after every step,
// byte for byte. The SDL pictures are read back from the display server
// (what reached the screen).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WindowDemoTest, SdlWindowShowsWhatHeadlessDraws) {
  if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian packages xvfb, xauth)";
  const fs::path dir = fs::temp_directory_path() / ("zrn-window-demo-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "headless");
  fs::create_directories(dir / "sdl");
  const std::string demo = ZRN_LAYER_DEMO;

  const std::string headless = "\"" + demo + "\" --headless --shots \"" + (dir / "headless").string() + "\" > \"" +
                               (dir / "headless.log").string() + "\" 2>&1";
  ASSERT_EQ(std::system(headless.c_str()), 0) << Slurp(dir / "headless.log");

  // The window run: a display of its own, SDL's real video driver, and no
  // leak report for the X and SDL libraries' own allocations.
  const std::string windowed = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x1024x24\" \"" +
                               demo + "\" --shots \"" + (dir / "sdl").string() + "\" > \"" +
                               (dir / "sdl.log").string() + "\" 2>&1";
  const int rc = std::system(windowed.c_str());
  const std::string log = Slurp(dir / "sdl.log");
  if (log.find("Xvfb failed to start") != std::string::npos || log.find("xauth command not found") != std::string::npos) {
    fs::remove_all(dir);
    GTEST_SKIP() << "Xvfb could not start here:\n" << log;
  }
  ASSERT_EQ(rc, 0) << log;
  EXPECT_NE(log.find("backend: sdl"), std::string::npos) << log;

  const char* steps[] = {"1-start.png",    "2-dragged.png",       "3-minimised.png",
                         "4-restored.png", "5-message-box.png",   "6-after-box.png"};
  std::string previous;
  for (const char* s : steps) {
    const std::string a = Slurp(dir / "headless" / s);
    const std::string b = Slurp(dir / "sdl" / s);
    ASSERT_FALSE(a.empty()) << s;
    EXPECT_TRUE(a == b) << s << " differs between the headless and the SDL backend (kept in " << dir << ")";
    EXPECT_NE(a, previous) << s << " shows no change";
    previous = a;
  }
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
