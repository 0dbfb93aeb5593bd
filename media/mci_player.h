// A stand-alone player for one MCI device: a CD audio track, or a MIDI file
// through the sequencer, with an optional window notified at the end.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

struct MciPlayer {
  std::int32_t playMode;  // the last Mci_Play mode; 3 = without notification
  HWND notifyWindow;
  std::int32_t track;     // CD track; 0 or less: a MIDI file
  std::uint32_t device;   // 0: none open
  std::uint16_t enabled;  // bit 0: plays really start
  std::int32_t state;     // 0 playing, 1 stopped, 2 closed
};

// The drive the CD device is opened with (left empty by the program).
extern char MciCdDrive[8];

void Mci_Construct(MciPlayer* p);
void Mci_Destruct(MciPlayer* p);
void Mci_SetNotifyWindow(MciPlayer* p, HWND window);
int Mci_GetState(MciPlayer* p);
std::uint32_t Mci_Open(MciPlayer* p, const char* name);
std::uint32_t Mci_Play(MciPlayer* p, int mode);
void Mci_Stop(MciPlayer* p);
std::uint32_t Mci_Close(MciPlayer* p);
int Mci_Enabled(MciPlayer* p, int value);
