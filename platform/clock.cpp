// timeGetTime, GetTickCount, Sleep and GetLocalTime on the backend's clock.
#include "platform/clock.h"

#include <ctime>

#include "platform/backend.h"
#include "platform/win_user.h"

namespace platform {

// Puts the Win32 time calls on the backend: the two tick counters keep the low 32 bits of its
// 64-bit millisecond clock, and Sleep and GetLocalTime forward to it once their arguments need
// work.
std::uint64_t Clock_NowMs() { return Backend_Get().NowMs(); }

void Backend::LocalTime(SYSTEMTIME* out) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so January 2024 arrives as 124 and 0.
  out->wYear = static_cast<WORD>(tm.tm_year + 1900);
  out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  out->wDay = static_cast<WORD>(tm.tm_mday);
  out->wHour = static_cast<WORD>(tm.tm_hour);
  out->wMinute = static_cast<WORD>(tm.tm_min);
  // tm_sec reaches 60 in a leap second, while SYSTEMTIME ends at 59.
  out->wSecond = static_cast<WORD>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  out->wMilliseconds = static_cast<WORD>(Backend_Get().NowMs() % 1000);
}

}  // namespace platform

// Both counters wrap at 2^32 ms, as on Windows.
DWORD WINAPI timeGetTime() { return static_cast<DWORD>(platform::Clock_NowMs()); }

DWORD WINAPI GetTickCount() { return static_cast<DWORD>(platform::Clock_NowMs()); }

void WINAPI Sleep(DWORD milliseconds) {
  if (milliseconds == 0) return;
  platform::Backend_Get().SleepMs(milliseconds);
}

void WINAPI GetLocalTime(SYSTEMTIME* out) {
  if (out) platform::Backend_Get().LocalTime(out);
}
