// Japanese text input: characters typed outside a composition, input-method
// compositions and their default handling (composition window, WM_IME_CHAR,
// WM_CHAR bytes), and when text input is wanted.
#include <algorithm>

#include "platform/png.h"
#include "platform/text_input.h"
#include "window_test_util.h"

namespace {

using wtest::On;

// Injects characters and compositions through the headless input-method calls and checks what a
// focused window receives. Edit() builds that window, whose hooks append to the shared records
// bytes and events. A test then injects input, calls Run() to dispatch what is queued, and
// compares the records or the composition window. The hooks pass the composition messages on to
// DefWindowProcA, so the WM_CHAR bytes of a commit come from the default handling. Edit() has to
// come before any input, because it gives the focus to a window that asks for characters.
class TextInputTest : public wtest::LayerTest {
 protected:
  // A focused window that wants characters, as an edit control does; it
  // records every WM_CHAR byte and the order of the input-method messages.
  HWND Edit() {
    HWND top = Top(0, 0, 400, 300);
    HWND edit = Child(top, 20, 40, 200, 24, 7);
    // This answer makes text input wanted while the window has the focus; a plain child without it
    // is turned down in the last test.
    On(edit, WM_GETDLGCODE, [](HWND, WPARAM, LPARAM, LRESULT* r) {
      *r = DLGC_WANTCHARS | DLGC_HASSETSEL;
      return true;
    });
    On(edit, WM_CHAR, [this](HWND, WPARAM w, LPARAM, LRESULT* r) {
      // Each message carries one byte, so 打 adds 0x91 and then 0xC5 and leaves two "char" events.
      bytes.push_back(static_cast<char>(w));
      events.push_back("char");
      *r = 0;
      return true;
    });
    for (UINT m : {WM_IME_STARTCOMPOSITION, WM_IME_ENDCOMPOSITION}) {
      // m is captured by value because the hook runs long after the loop variable is gone.
      On(edit, m, [this, m](HWND h, WPARAM w, LPARAM l, LRESULT* r) {
        events.push_back(m == WM_IME_STARTCOMPOSITION ? "start" : "end");
        *r = DefWindowProcA(h, m, w, l);
        return true;
      });
    }
    On(edit, WM_IME_COMPOSITION, [this](HWND h, WPARAM w, LPARAM l, LRESULT* r) {
      HIMC ctx = ImmGetContext(h);
      // A commit takes precedence: when the result flag is set, the reading is not looked at.
      const DWORD which = (static_cast<DWORD>(l) & GCS_RESULTSTR) ? GCS_RESULTSTR : GCS_COMPSTR;
      // The call without a buffer returns the length in bytes, 4 for 野球; the second call fills a
      // string of exactly that size.
      std::string s(static_cast<std::size_t>(ImmGetCompositionStringA(ctx, which, nullptr, 0)), '\0');
      ImmGetCompositionStringA(ctx, which, s.data(), static_cast<DWORD>(s.size()));
      ImmReleaseContext(h, ctx);
      // Noted before the default handling runs, so "result" stands ahead of the "char" events it
      // causes.
      events.push_back((which == GCS_RESULTSTR ? "result " : "reading ") + cp932::ToUtf8(s));
      *r = DefWindowProcA(h, WM_IME_COMPOSITION, w, l);
      return true;
    });
    SetFocus(edit);
    Run();
    return edit;
  }
  static HWND CompositionWindow() { return FindWindowA("ZRN IME COMPOSITION", nullptr); }

  std::string bytes;
  std::vector<std::string> events;
};

TEST_F(TextInputTest, TypedCharactersArriveAsCp932Bytes) {
  Edit();
  struct Case {
    const char* utf8;
    std::string cp932;
  } cases[] = {
      {"ｱ", "\xB1"},             // half-width katakana: one byte
      {"打", "\x91\xC5"},         // double-byte: lead byte first
      {"a", ""},                  // ASCII comes from key translation, not twice
      {"Aｶﾞ", "\xB6\xDE"},
  };
  for (const Case& c : cases) {
    bytes.clear();
    platform::Headless_ImeText(c.utf8);
    Run();
    EXPECT_EQ(bytes, c.cp932) << c.utf8;
  }
  // The key itself still gives its character.
  bytes.clear();
  platform::Headless_KeyPress('A');
  Run();
  EXPECT_EQ(bytes, "a");
}

TEST_F(TextInputTest, CommittedCompositionIsBracketedAndArrivesAsBytes) {
  Edit();
  platform::Headless_ImeEditing("やきゅう");
  platform::Headless_ImeEditing("野球", 1);
  Run();
  ASSERT_NE(CompositionWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(CompositionWindow()));
  platform::Headless_ImeText("野球");
  Run();
  // 野 is 96 EC and 球 is 8B 85, hence the four "char" events between "result" and "end".
  EXPECT_EQ(bytes, "\x96\xEC\x8B\x85");
  const std::vector<std::string> want = {"start", "reading やきゅう", "reading 野球", "result 野球",
                                         "char",  "char",            "char",         "char",
                                         "end"};
  EXPECT_EQ(events, want);
  EXPECT_EQ(CompositionWindow(), nullptr);
  EXPECT_FALSE(platform::TextInput_Composing());
}

TEST_F(TextInputTest, EmptyReadingEndsUnlessACommitFollowsInTheSameBatch) {
  Edit();
  // Cancelled: the reading is emptied, nothing is committed.
  platform::Headless_ImeEditing("か");
  platform::Headless_ImeEditing("");
  Run();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "reading か", "end"}));
  EXPECT_EQ(bytes, "");
  // The empty reading reported before the commit of the same batch.
  events.clear();
  platform::Headless_ImeEditing("こ");
  // These calls put the empty reading and the commit into one batch. Ending the composition at the
  // empty reading would place "end" before "result 子".
  platform::TextInput_Editing("");
  platform::TextInput_Text("子");
  platform::TextInput_EndOfBatch();
  Run();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "reading こ", "result 子", "char", "char", "end"}));
  EXPECT_EQ(bytes, "\x8E\x71");
}

TEST_F(TextInputTest, ReadingIsShownAtTheCompositionPoint) {
  HWND edit = Edit();
  HIMC ctx = ImmGetContext(edit);
  COMPOSITIONFORM form{CFS_POINT, POINT{30, 4}, RECT{}};
  ASSERT_TRUE(ImmSetCompositionWindow(ctx, &form));
  ImmReleaseContext(edit, ctx);
  platform::Headless_ImeEditing("ほげ");
  Run();
  HWND comp = CompositionWindow();
  ASSERT_NE(comp, nullptr);
  RECT r;
  GetWindowRect(comp, &r);
  // The point (30, 4) counts from the edit window, which sits at (20, 40) in a top window at the
  // origin, so the corner is at (50, 44).
  EXPECT_EQ(r.left, 20 + 30);
  EXPECT_EQ(r.top, 40 + 4);
  // Ink of the reading inside the window, white around it.
  const platform::Image shot = platform::Png_SnapshotDesktop();
  int ink = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    // Only pure black pixels count as ink.
    for (int x = r.left; x < r.right; ++x) ink += shot.At(x, y) == 0 ? 1 : 0;
  }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(shot.At(r.right - 1, r.top), 0xFFFFFFu);
  RECT at;
  ASSERT_TRUE(platform::TextInput_Wanted(&at));
  EXPECT_EQ(at.left, r.left);
  EXPECT_EQ(at.top, r.top);
}

TEST_F(TextInputTest, TextInputIsWantedOnlyByWindowsThatTakeCharacters) {
  HWND edit = Edit();
  EXPECT_TRUE(platform::TextInput_Wanted(nullptr));
  HWND plain = Child(GetParent(edit), 250, 40, 50, 20);
  SetFocus(plain);
  EXPECT_FALSE(platform::TextInput_Wanted(nullptr));
  SetFocus(edit);
  EXPECT_TRUE(platform::TextInput_Wanted(nullptr));
  // The return value is the state before the call: TRUE when switching off here, FALSE when
  // switching on again below.
  EXPECT_TRUE(WINNLSEnableIME(nullptr, FALSE));
  EXPECT_FALSE(platform::TextInput_Wanted(nullptr));
  platform::Headless_ImeText("ｱ");
  Run();
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(WINNLSEnableIME(nullptr, TRUE));
  EXPECT_TRUE(platform::TextInput_Wanted(nullptr));
}

}  // namespace
