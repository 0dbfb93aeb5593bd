// The headless run's step script of any text: parsed, every step it gives
// is one of the kinds with its fields in range, or the parse fails with a
// reason.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::ScriptStep> steps;
  std::string error;
  const bool ok = platform::HeadlessScript_Parse(text, &steps, &error);
  if (!ok && error.empty()) std::abort();
  if (ok) {
    for (const platform::ScriptStep& s : steps) {
      using K = platform::ScriptStep::Kind;
      if ((s.kind == K::WaitClass || s.kind == K::Close) && s.text.empty()) std::abort();
      if (s.kind == K::WaitMs && (s.x < 0 || s.x > 86'400'000)) std::abort();
      if (s.kind == K::Key && (s.x < 1 || s.x > 254)) std::abort();
      if (s.kind == K::Click && (s.x < -32768 || s.x > 32767 || s.y < -32768 || s.y > 32767)) std::abort();
    }
  }
  return 0;
}
