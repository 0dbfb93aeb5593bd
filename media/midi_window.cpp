// The hidden music window.
#include "media/midi_window.h"

std::int32_t MidiState = 0;
std::int32_t CdState = 1;
std::uint8_t CdDriveLetter = 'A';
std::uint32_t CdDeviceId = 0;
std::int32_t CdTrack = 2;
std::uint32_t CdTrackLength = 0;
std::int32_t MusicStatus = -1;
HWND MidiWindow = nullptr;
