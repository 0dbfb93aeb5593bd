// The headless backend: a virtual clock, no screen, input injected by tests.
#include "platform/headless.h"

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/backend.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/message_trace.h"
#include "platform/pump_hooks.h"
#include "platform/text_input.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

class HeadlessBackend final : public Backend {
 public:
  std::uint64_t NowMs() override { return now_; }
  void SleepMs(std::uint64_t ms) override {
    if (pace_ > 0 && ms > 0) {
      PumpWaitSet w;
      Pump_CollectWaits(&w);
      if (w.armed) {
        // A sleep sees no socket: the real time passes without looking.
        w.fds.clear();
        Paced(now_ + ms, w, false);
        return;
      }
    }
    now_ += ms;
  }
  void PumpInput() override {}
  void IdleWait(std::uint64_t deadline_ms, std::uint64_t rest_until_ms) override {
    if (deadline_ms <= now_) return;
    // A rest the main loop declared with an end: the virtual clock goes to
    // that end (or the earlier deadline), as the waiting program would see
    // it. A rest without an end keeps the clock where the opt-in below
    // leaves it: nothing here would ever come to end it.
    std::uint64_t target = 0;
    if (rest_until_ms != 0 && rest_until_ms != kNoDeadline) {
      target = std::min(deadline_ms, std::max(rest_until_ms, now_));
    } else if (idle_advance_) {
      // Opt-in: an empty look moves the virtual clock on, so a program's own
      // busy main loop sees time pass (never beyond the next deadline).
      target = now_ + std::min<std::uint64_t>(idle_advance_, deadline_ms - now_);
    }
    if (target <= now_) return;
    if (pace_ > 0) {
      PumpWaitSet w;
      Pump_CollectWaits(&w);
      if (w.armed) {
        Paced(target, w, true);
        return;
      }
    }
    now_ = target;
  }
  bool WaitForEvent(std::uint64_t deadline_ms) override {
    PumpWaitSet w;
    Pump_CollectWaits(&w);
    if (w.armed) {
      // Something can still arrive from outside: never a stall.
      if (pace_ > 0) {
        Paced(deadline_ms, w, true);
        return true;
      }
      if (Pump_WaitFds(w, 0)) return true;
      // A connect or a lookup under way finishes in a moment: look a while.
      if (w.in_flight && Pump_WaitFds(w, kInFlightLookUs)) return true;
      if (deadline_ms == kNoDeadline) {
        Pump_WaitFds(w, kSliceUs);
        return true;
      }
      if (deadline_ms > now_) now_ = deadline_ms;
      return true;
    }
    // Nothing can arrive from outside: the wait ends at its deadline.
    if (deadline_ms == kNoDeadline) return false;
    if (deadline_ms > now_) now_ = deadline_ms;
    return true;
  }
  // Waits really until the virtual clock may stand at target (at most
  // pace_ virtual ms per real ms), or until a descriptor of w is ready when
  // wake is set; moves the clock by what the real time allows. Without a
  // deadline it waits one slice.
  void Paced(std::uint64_t target, const PumpWaitSet& w, bool wake) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const std::uint64_t from = now_;
    const bool open_ended = target == kNoDeadline;
    const std::uint64_t span = open_ended ? 0 : (target > now_ ? target - now_ : 0);
    if (!open_ended && span == 0) return;
    auto allowed = [&] {
      const double real_us = static_cast<double>(
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
      return static_cast<std::uint64_t>(std::floor(real_us * pace_ / 1000.0));
    };
    while (true) {
      const std::uint64_t may = allowed();
      if (!open_ended && may >= span) {
        now_ = from + span;
        return;
      }
      std::int64_t wait_us = kSliceUs;
      if (!open_ended) {
        const double need_us = std::ceil(static_cast<double>(span - may) * 1000.0 / pace_);
        wait_us = static_cast<std::int64_t>(std::clamp(need_us, 1.0, static_cast<double>(kSliceUs)));
      }
      const bool ready = Pump_WaitFds(w, wait_us) && wake;
      if (ready || open_ended) {
        now_ = from + (open_ended ? allowed() : std::min(span, allowed()));
        return;
      }
    }
  }
  bool ComparesWithShown() override { return !no_screen_copy_; }
  void Present(const RECT& dirty) override {
    ++present_count_;
    if (presented_.right <= presented_.left || presented_.bottom <= presented_.top) {
      presented_ = dirty;
    } else {
      UnionRect(&presented_, &presented_, &dirty);
    }
  }
  void LocalTime(SYSTEMTIME* out) override;
  bool DrawsMessageBoxes() override { return Headless_MessageBoxesDrawn(); }
  // Nobody sees a box without a screen: its words go to stderr, so a
  // headless run that stops on a damaged file still says why.
  void MessageBoxOpened(const std::string& caption, const std::string& text) override {
    std::string line = "[message box] " + cp932::ToUtf8(caption) + ": ";
    for (const char c : cp932::ToUtf8(text)) {
      if (c == '\r') continue;
      line += c;
      if (c == '\n') line += "    ";
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }

  void Reset() {
    now_ = 0;
    idle_advance_ = 0;
    no_screen_copy_ = false;
    pace_ = 0;
    present_count_ = 0;
    presented_ = RECT{0, 0, 0, 0};
    base_ = DefaultBase();
  }

  static SYSTEMTIME DefaultBase() {
    // A school-year morning: Monday 1 April 2024, 09:00:00.
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 4;
    t.wDayOfWeek = 1;
    t.wDay = 1;
    t.wHour = 9;
    return t;
  }

  // Real waits of the socket waits: a look at work under way, and the
  // longest single wait (the caller looks again after it).
  static constexpr std::int64_t kInFlightLookUs = 50000;
  static constexpr std::int64_t kSliceUs = 100000;

  std::uint64_t now_ = 0;
  std::uint64_t idle_advance_ = 0;
  bool no_screen_copy_ = false;
  double pace_ = 0;
  int present_count_ = 0;
  RECT presented_{0, 0, 0, 0};
  SYSTEMTIME base_ = DefaultBase();
};

HeadlessBackend& Headless() {
  static HeadlessBackend b;
  return b;
}

Backend* g_backend = nullptr;

std::function<void(const std::string&)>& StallHandler() {
  static std::function<void(const std::string&)> h;
  return h;
}

// Days since 1970-01-01 for a civil date, and back (proleptic Gregorian).
long long DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int* y, unsigned* m, unsigned* d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int>(static_cast<long long>(yoe) + era * 400) + (*m <= 2);
}

void HeadlessBackend::LocalTime(SYSTEMTIME* out) {
  const long long base_days = DaysFromCivil(base_.wYear, base_.wMonth, base_.wDay);
  const long long base_ms = ((static_cast<long long>(base_.wHour) * 60 + base_.wMinute) * 60 + base_.wSecond) * 1000 +
                            base_.wMilliseconds;
  const long long total = base_days * 86400000LL + base_ms + static_cast<long long>(now_);
  const long long days = total / 86400000LL;
  long long ms = total % 86400000LL;
  int y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  out->wYear = static_cast<WORD>(y);
  out->wMonth = static_cast<WORD>(m);
  out->wDay = static_cast<WORD>(d);
  out->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  out->wHour = static_cast<WORD>(ms / 3600000);
  ms %= 3600000;
  out->wMinute = static_cast<WORD>(ms / 60000);
  ms %= 60000;
  out->wSecond = static_cast<WORD>(ms / 1000);
  out->wMilliseconds = static_cast<WORD>(ms % 1000);
}

}  // namespace

void Backend_Set(Backend* backend) { g_backend = backend; }

Backend& Backend_Get() { return g_backend ? *g_backend : Headless(); }

std::uint64_t Headless_NowMs() { return Headless().now_; }

void Headless_AdvanceClock(std::uint64_t ms) { Headless().now_ += ms; }

void Headless_SetIdleAdvance(std::uint64_t ms) { Headless().idle_advance_ = ms; }
void Headless_SetNoScreenCopy(bool on) { Headless().no_screen_copy_ = on; }

void Headless_SetLocalTimeBase(const SYSTEMTIME& base) { Headless().base_ = base; }

void Headless_SetPace(double factor) { Headless().pace_ = factor > 0 ? factor : 0; }

double Headless_Pace() { return Headless().pace_; }

void Headless_SetStallHandler(std::function<void(const std::string&)> handler) { StallHandler() = std::move(handler); }

int Headless_PresentCount() { return Headless().present_count_; }

RECT Headless_PresentedArea() { return Headless().presented_; }

}  // namespace platform

namespace platform {

int Headless_RunUntilIdle() {
  int n = 0;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
    if (m.message == WM_QUIT) break;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) break;
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
    ++n;
  }
  wk::PresentIfDirty();
  return n;
}

int Headless_Step(std::uint64_t ms) {
  HeadlessBackend& b = Headless();
  const std::uint64_t target = b.now_ + ms;
  int n = Headless_RunUntilIdle();
  while (b.now_ < target && !Headless_QuitPending()) {
    std::uint64_t next = wk::NextDeadline();
    if (next <= b.now_) next = b.now_ + 1;  // a deadline that did not move on
    b.now_ = std::min(next, target);
    n += Headless_RunUntilIdle();
  }
  return n;
}

bool Headless_QuitPending(int* exit_code) { return wk::QuitPending(exit_code); }

void Headless_MouseMove(int x, int y) { Input_MouseMove(x, y); }
void Headless_MouseDown(int x, int y, int button) { Input_MouseButton(button, true, x, y); }
void Headless_MouseUp(int x, int y, int button) { Input_MouseButton(button, false, x, y); }

void Headless_Click(int x, int y, int button) {
  Input_MouseMove(x, y);
  Input_MouseButton(button, true, x, y);
  Input_MouseButton(button, false, x, y);
}

void Headless_Drag(int x1, int y1, int x2, int y2, int steps, int button) {
  if (steps < 1) steps = 1;
  Input_MouseMove(x1, y1);
  Input_MouseButton(button, true, x1, y1);
  for (int i = 1; i <= steps; ++i) {
    Input_MouseMove(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
  }
  Input_MouseButton(button, false, x2, y2);
}

void Headless_Wheel(int x, int y, int delta) { Input_MouseWheel(delta, x, y); }
void Headless_KeyDown(int vk) { Input_Key(vk, true); }
void Headless_KeyUp(int vk) { Input_Key(vk, false); }

void Headless_KeyPress(int vk) {
  Input_Key(vk, true);
  Input_Key(vk, false);
}

void Headless_Text(const std::string& cp932) {
  for (char c : cp932) Input_Char(static_cast<unsigned char>(c));
}

void Headless_ImeEditing(const std::string& utf8_reading, int cursor) {
  TextInput_Editing(utf8_reading, cursor);
  TextInput_EndOfBatch();
}

void Headless_ImeText(const std::string& utf8_text) {
  TextInput_Text(utf8_text);
  TextInput_EndOfBatch();
}

void Headless_SetAppActive(bool active) { Input_AppActivate(active); }

void Headless_Reset() {
  wk::ResetMessages();
  wk::ResetTimers();
  wk::ResetHooks();
  wk::ResetInput();
  wk::ResetIme();
  wk::ResetActivation();
  wk::ResetWindows();
  Trace_Clear();
  Trace_Enable(false);
  Headless().Reset();
  Pump_CancelRest();
  Desktop_Resize(kDefaultDesktopWidth, kDefaultDesktopHeight);
  Desktop_TakeDirty(nullptr);
  Headless_ClearMessageBoxLog();
  StallHandler() = nullptr;
}

namespace wk {

void ReportStall(const char* where) {
  std::string text = std::string(where) +
                     " would wait forever: no message is posted, no input is queued, no window needs "
                     "painting, and there is no timer or pump-hook deadline to wait for.\n";
  text += "Virtual clock: " + std::to_string(Headless().now_) + " ms.\nTop-level windows:\n";
  for (HWND h : TopLevelWindows()) {
    char cls[64] = "";
    char title[64] = "";
    GetClassNameA(h, cls, sizeof cls);
    GetWindowTextA(h, title, sizeof title);
    text += std::string("  \"") + cls + "\" \"" + cp932::ToUtf8(title) + "\"" +
            (IsWindowVisible(h) ? "" : " (hidden)") + "\n";
  }
  if (Trace_Enabled()) text += "Last messages:\n" + TraceTail(12);
  if (StallHandler()) {
    StallHandler()(text);
    return;
  }
  std::fprintf(stderr, "%s", text.c_str());
  std::abort();
}

}  // namespace wk
}  // namespace platform
