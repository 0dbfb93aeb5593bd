// Edit controls fed arbitrary typing, caret moves, selections, limits and
// replacements: the caret and the selection always sit on character
// boundaries and no bounded read ends on a lead byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win.h"

namespace {

// Walks from the start, because a byte alone does not tell whether it is the first or second half
// of a character. With 0x82 0xA0, position 1 is stepped over from 0 to 2 and gives false. The
// position must not exceed the text size, since bytes before it are read.
bool Boundary(const std::string& t, std::size_t pos) {
  std::size_t i = 0;
  while (i < pos) i += (cp932::IsLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) ? 2 : 1;
  return i == pos;
}

// A last byte in the lead range is wrong only if a character starts there: 0x82 0x82 is whole,
// while "a" followed by 0x82 is not.
bool EndsWhole(const char* s) {
  const std::string t = s;
  return Boundary(t, t.size()) && !(t.size() > 0 && cp932::IsLeadByte(static_cast<unsigned char>(t.back())) &&
                                    Boundary(t, t.size() - 1));
}

std::string Text(HWND e) {
  const int n = GetWindowTextLengthA(e);
  // The extra byte is for the terminator and is dropped again after the read.
  std::string t(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowTextA(e, t.data(), n + 1);
  t.resize(static_cast<std::size_t>(n));
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Headless_Reset();
  HWND top = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND edits[2] = {
      CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 120, 20, top, nullptr, nullptr, nullptr),
      CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 30, 120, 80, top, nullptr,
                      nullptr, nullptr)};
  static const int kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_DELETE, VK_BACK};
  std::size_t i = 0;
  // Once the input runs out this yields zeros, so an operation with missing arguments still runs.
  auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  while (i < size) {
    const std::uint8_t op = next();
    // The top bit picks the single-line or the multi-line control, the low three bits the
    // operation.
    HWND e = edits[op >> 7];
    switch (op & 7) {
      case 0:
        SendMessageA(e, WM_CHAR, next(), 0);
        break;
      case 1:
        SendMessageA(e, WM_KEYDOWN, static_cast<WPARAM>(kKeys[next() % 8]), 0);
        break;
      case 2: {
        // The range is -2 to 37, so negative, reversed and too large selections all occur.
        const int a = next() % 40 - 2;
        SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(a), next() % 40 - 2);
        break;
      }
      case 3:
        SendMessageA(e, EM_LIMITTEXT, next(), 0);
        break;
      case 4: {
        const std::size_t n = next() % 8;
        std::string s;
        // Setting the low bit rules out zero bytes, which would end the string early.
        for (std::size_t k = 0; k < n; ++k) s.push_back(static_cast<char>(next() | 1));
        SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(s.c_str()));
        break;
      }
      case 5: {
        char buf[64];
        const int n = next() % 64;
        const int got = GetWindowTextA(e, buf, n);
        const bool cut = got < GetWindowTextLengthA(e);
        // With a size of 0 the buffer may be unwritten and is not looked at. The count leaves out
        // the terminator, so it must stay below the size. The ending is judged only when the text
        // was cut, as a complete text may itself end on a lead byte.
        if (n > 0 && (got >= n || (cut && !EndsWhole(buf)))) {
          std::fprintf(stderr, "bounded read of %d bytes returned %d ending inside a character:", n, got);
          for (int k = 0; k < got; ++k) std::fprintf(stderr, " %02x", static_cast<unsigned char>(buf[k]));
          std::fprintf(stderr, " of \"%s\"\n", Text(e).c_str());
          std::abort();
        }
        break;
      }
      case 6:
        SendMessageA(e, WM_IME_CHAR, static_cast<WPARAM>((next() << 8) | next()), 0);
        break;
      default: {
        char buf[32];
        const std::size_t n = next() % 8;
        std::string s;
        for (std::size_t k = 0; k < n; ++k) s.push_back(static_cast<char>(next() | 1));
        SetWindowTextA(e, s.c_str());
        GetWindowTextA(e, buf, sizeof buf);
        break;
      }
    }
    DWORD a = 0, b = 0;
    SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    const std::string t = Text(e);
    // Checked after every operation. The order matters: the ends are compared with the size first,
    // because the boundary walk would otherwise read past the text.
    if (a > b || b > t.size() || !Boundary(t, a) || !Boundary(t, b)) {
      std::fprintf(stderr, "op %u: selection %lu..%lu in %zu bytes is not on character boundaries\n", op & 7u,
                   static_cast<unsigned long>(a), static_cast<unsigned long>(b), t.size());
      std::abort();
    }
  }
  platform::Headless_RunUntilIdle();
  return 0;
}
