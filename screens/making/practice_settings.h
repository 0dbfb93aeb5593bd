// The practice settings of a new game, cleared when school creation starts.
#pragma once

#include <cstdint>

constexpr int PRACTICE_SETTINGS_BYTES = 1071;
extern std::uint8_t PracticeSettingsBlock[PRACTICE_SETTINGS_BYTES];
