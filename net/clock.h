// The network mode's clocks: stamps of sent messages and the measure of its
// waits. Each is a pure function of a local time, with a wrapper that reads
// the local time now.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// year << 16 | month << 8 | day.
std::int32_t Net_DateCodeOf(const SYSTEMTIME& t);
// hour x 3600 + minute x 60 + second.
std::int32_t Net_SecondsOfDayOf(const SYSTEMTIME& t);
// Seconds since 1 January 2000, 00:00 (a date before 2000 counts no days).
std::uint32_t Net_ClockSecondsOf(const SYSTEMTIME& t);
std::int32_t Net_DaysInMonth(int year, int month);  // month 1..12
bool Net_IsLeapYear(int year);

std::int32_t Net_DateCode();
std::int32_t Net_SecondsOfDay();
std::uint32_t Net_ClockSeconds();
