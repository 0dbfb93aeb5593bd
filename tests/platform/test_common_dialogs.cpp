// The colour box and the open-file box, driven by the keyboard, with a
// golden screenshot of each.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/png.h"
#include "platform/win_controls.h"
#include "tests/platform/window_test_util.h"

namespace {

// Both dialog calls are modal: they return only when the box closes, so a test cannot send keys
// after the call. Each test sets the two globals below, starts a timer on the owner window and
// then opens the box; the timer callback does the rest from inside.
class CommonDialogTest : public wtest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    owner_ = Top(0, 0, 800, 600);
  }
  HWND owner_ = nullptr;
};

// Runs `then` from a timer once the box is up, after checking its picture.
std::string g_golden;
// A plain function pointer takes only lambdas without captures. Whatever a step needs from its
// test must therefore have static storage.
void (*g_then)() = nullptr;
// Killing the timer first makes this run once per SetTimer; otherwise the keys would be typed
// again every 10 ms while the box is up. An empty g_golden skips the picture but still runs
// g_then.
void CALLBACK ShootAndGo(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  HWND box = FindWindowA("#32770", nullptr);
  ASSERT_TRUE(box);
  if (!g_golden.empty()) {
    RECT r;
    GetWindowRect(box, &r);
    const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
    const platform::GoldenResult g = platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + g_golden);
    EXPECT_TRUE(g.ok) << g.message;
  }
  if (g_then) g_then();
}

TEST_F(CommonDialogTest, ColourBoxTakesTypedValuesAndKeepsCustomColours) {
  // All sixteen entries start as zero, so the later check on custom[0] can pass only if the box
  // wrote to the array.
  COLORREF custom[16] = {};
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner_;
  cc.lpCustColors = custom;
  cc.rgbResult = RGB(248, 215, 187);
  // CC_RGBINIT makes the box start from rgbResult, which both the picture and the last case below
  // depend on.
  cc.Flags = CC_RGBINIT;

  // Red, green, blue, then the add button (Return presses the focused
  // button), then Escape: cancelled, but the custom colour stays.
  g_golden = "ctl_colorbox.png";
  g_then = [] {
    for (const char* v : {"200", "100", "50"}) {
      platform::Headless_Text(v);
      platform::Headless_KeyPress(VK_TAB);
    }
    platform::Headless_KeyPress(VK_RETURN);
    platform::Headless_KeyPress(VK_ESCAPE);
  };
  SetTimer(owner_, 1, 10, ShootAndGo);
  // Cancelling leaves rgbResult as it was, while the added custom colour has already gone into the
  // caller's array.
  EXPECT_FALSE(ChooseColorA(&cc));
  EXPECT_EQ(custom[0], RGB(200, 100, 50));
  EXPECT_EQ(cc.rgbResult, RGB(248, 215, 187));
  // A modal box disables its owner while it is up and has to enable it again on the way out.
  EXPECT_TRUE(IsWindowEnabled(owner_));

  // OK keeps the starting colour.
  g_golden.clear();
  // This run types nothing and cancels, so rgbResult still holds the starting colour for the run
  // after it.
  g_then = [] { platform::Headless_KeyPress(VK_ESCAPE); };
  SetTimer(owner_, 1, 10, ShootAndGo);
  EXPECT_FALSE(ChooseColorA(&cc));
  // Only red is typed. The four tabs pass green, blue and the add button and stop on the button
  // that accepts, so 248, 215, 187 becomes 7, 215, 187.
  g_then = [] {
    platform::Headless_Text("7");
    platform::Headless_KeyPress(VK_TAB);
    platform::Headless_KeyPress(VK_TAB);
    platform::Headless_KeyPress(VK_TAB);
    platform::Headless_KeyPress(VK_TAB);
    platform::Headless_KeyPress(VK_RETURN);
  };
  SetTimer(owner_, 1, 10, ShootAndGo);
  EXPECT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(7, 215, 187));
}

// The destructor removes the whole tree, also when a failed ASSERT leaves the test early.
class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/zrn_open_XXXXXX";
    // mkdtemp fills in the X characters in place, so the template has to be a writable array and
    // not a literal.
    root_ = mkdtemp(tmpl);
    path_ = root_ + "/Tnmt";
    mkdir(path_.c_str(), 0755);
    for (const char* name : {"a.tnt", "b.tnt", "c.txt"}) std::ofstream(path_ + "/" + name) << "x";
  }
  ~TempFolder() { std::filesystem::remove_all(root_); }
  const std::string& path() const { return path_; }

 private:
  std::string root_;
  std::string path_;
};

TEST_F(CommonDialogTest, OpenFileBoxAddsTheDefaultExtensionAndWantsAnExistingFile) {
  TempFolder dir;
  struct Case {
    const char* typed;
    BOOL want;
    const char* file;
  };
  // "b" gains the default extension and finds b.tnt, "a.tnt" is taken as typed, and "zzz" matches
  // no file with or without the extension.
  for (const Case& c : {Case{"b", TRUE, "b.tnt"}, Case{"a.tnt", TRUE, "a.tnt"}, Case{"zzz", FALSE, ""}}) {
    char file[MAX_PATH];
    // The preset path carries the folder. The typed names are bare, so this is where the folder in
    // the expected result comes from.
    std::snprintf(file, sizeof file, "%s\\*.tnt", dir.path().c_str());
    char title[64] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_;
    // A label and its pattern, each ended by a NUL. The literal's own terminator supplies the
    // second NUL that closes the list.
    ofn.lpstrFilter = "Tnt\x83\x74\x83\x40\x83\x43\x83\x8b(*.tnt)\0*.tnt\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrTitle = "File Load";
    ofn.lpstrDefExt = "tnt";
    ofn.Flags = OFN_FILEMUSTEXIST;
    // Static, so that the lambda below can read them without a capture.
    static const char* typed = nullptr;
    static bool refused = false;
    typed = c.typed;
    refused = !c.want;
    g_golden = std::string(c.typed) == "b" ? "ctl_openfile.png" : "";
    g_then = [] {
      platform::Headless_Text(typed);
      platform::Headless_KeyPress(VK_RETURN);
      if (refused) platform::Headless_KeyPress(VK_ESCAPE);  // the box stays up after a refused name
    };
    platform::Headless_ClearMessageBoxLog();
    SetTimer(owner_, 1, 10, ShootAndGo);
    EXPECT_EQ(GetOpenFileNameA(&ofn), c.want) << c.typed;
    if (c.want) {
      EXPECT_EQ(std::string(file), dir.path() + "\\" + c.file);
      // nFileOffset is the index of the name within the full path, and nFileExtension the index
      // just past the dot.
      EXPECT_EQ(std::string(file + ofn.nFileOffset), c.file);
      EXPECT_EQ(std::string(file + ofn.nFileExtension), "tnt");
      EXPECT_EQ(std::string(title), c.file);
      EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
    } else {
      ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
      EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, "File Load");
    }
  }
}

}  // namespace
