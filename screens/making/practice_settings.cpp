/*
 * Gives the shared settings block its storage, zero from program start.
 */
#include "screens/making/practice_settings.h"

std::uint8_t PracticeSettingsBlock[PRACTICE_SETTINGS_BYTES] = {};
