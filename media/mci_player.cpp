// The stand-alone MCI player.
#include "media/mci_player.h"

#include "platform/win_mm.h"
#include "platform/win_user.h"

char MciCdDrive[8] = "";

namespace {

// Sends a command that needs no parameters beyond the generic block. The result is the MCI error
// code, 0 on success.
MCIERROR Simple(MCIDEVICEID device, UINT message, DWORD_PTR flags) {
  MCI_GENERIC_PARMS g{};
  return mciSendCommandA(device, message, flags, reinterpret_cast<DWORD_PTR>(&g));
}

// Removes one MM_MCINOTIFY waiting for the window.
void DropNotify(HWND window) {
  // PeekMessageA with a null window would take a matching message from any window of the thread,
  // so no window means nothing to remove.
  if (!window) return;
  MSG msg;
  PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE);
}

}  // namespace

void Mci_Construct(MciPlayer* p) {
  p->device = 0;
  p->playMode = 0;
  p->state = 2;
  p->enabled = 1;
  p->track = 0;
  p->notifyWindow = nullptr;
}

void Mci_Destruct(MciPlayer* p) {
  if (p->state == 0) Mci_Close(p);
}

void Mci_SetNotifyWindow(MciPlayer* p, HWND window) { p->notifyWindow = window; }

int Mci_GetState(MciPlayer* p) { return p->state >= 0 && p->state <= 2 ? p->state : -1; }

std::uint32_t Mci_Open(MciPlayer* p, const char* name) {
  if (p->state == 0) {
    const std::uint32_t e = Mci_Close(p);
    if (e != 0) return e;
  }
  p->state = 2;
  p->device = 0;
  if (p->track >= 1) {
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "cdaudio";
    open.lpstrElementName = MciCdDrive;
    // The open goes to device 0 because no device exists yet; its number comes back in wDeviceID.
    if (mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) ==
        0) {
      p->device = open.wDeviceID;
      MCI_SET_PARMS set{};
      // Mci_Play and Mci_Stop pack the track number into their positions, which only this time
      // format understands.
      set.dwTimeFormat = MCI_FORMAT_TMSF;
      return mciSendCommandA(p->device, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set)) != 0 ? 1 : 0;
    }
    // Clearing the track turns a failed CD open into a file open, and makes later plays and stops
    // take the file branch too.
    p->track = 0;
  }
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "sequencer";  // filled in, not flagged: the extension chooses
  open.lpstrElementName = name;
  const MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
  if (e != 0) return e;
  p->device = open.wDeviceID;
  return 0;
}

std::uint32_t Mci_Play(MciPlayer* p, int mode) {
  p->playMode = mode;
  // With bit 0 clear no command is sent, yet the state still becomes 0, so Mci_GetState reports
  // playing.
  if (!(p->enabled & 1)) {
    p->state = 0;
    return 0;
  }
  p->state = 2;
  if (p->device == 0) return 0;
  const HWND target = mode == 3 ? nullptr : p->notifyWindow;
  if (p->track >= 1) {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_LENGTH;
    status.dwTrack = static_cast<DWORD>(p->track);
    if (mciSendCommandA(p->device, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM | MCI_TRACK,
                        reinterpret_cast<DWORD_PTR>(&status)) != 0) {
      status.dwTrack = 2;
      if (mciSendCommandA(p->device, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM | MCI_TRACK,
                          reinterpret_cast<DWORD_PTR>(&status)) != 0) {
        return 1;
      }
    }
    const DWORD length = static_cast<DWORD>(status.dwReturn);
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(target);
    play.dwFrom = MCI_MAKE_TMSF(p->track, 0, 0, 0);
    // The length holds minutes in the low byte, then seconds, then frames: 0x1403 is 3 minutes 20
    // seconds, so the end lies at that point of the track.
    play.dwTo = MCI_MAKE_TMSF(p->track, length & 0xFF, (length >> 8) & 0xFF, (length >> 16) & 0xFF);
    if (mciSendCommandA(p->device, MCI_PLAY, MCI_NOTIFY | MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play)) !=
        0) {
      Mci_Close(p);
      return 1;
    }
  } else {
    // Rewinds first, since a play without a start position continues from wherever the device
    // stands.
    Simple(p->device, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START);
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(target);
    const MCIERROR e = mciSendCommandA(p->device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    if (e != 0) {
      Mci_Close(p);
      return e;
    }
  }
  p->state = 0;
  return 0;
}

void Mci_Stop(MciPlayer* p) {
  p->state = 1;
  if (p->device == 0) return;
  if (p->track < 1) {
    Simple(p->device, MCI_STOP, MCI_WAIT);
    // Stopping a play that had a notification pending can queue a message for it; removing it
    // keeps the window from handling a play that was cut short.
    DropNotify(p->notifyWindow);
  } else {
    // A play that starts and ends at the same position takes the place of a stop command for CD
    // tracks.
    MCI_PLAY_PARMS play{};
    play.dwFrom = MCI_MAKE_TMSF(p->track, 0, 0, 0);
    play.dwTo = play.dwFrom;
    mciSendCommandA(p->device, MCI_PLAY, MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play));
  }
}

std::uint32_t Mci_Close(MciPlayer* p) {
  p->state = 2;
  if (p->device == 0) return 0;
  const MCIERROR e = Simple(p->device, MCI_CLOSE, MCI_WAIT);
  // Forgotten even when the close command failed, so a second call returns 0 without sending
  // anything; the error still reaches the caller.
  p->device = 0;
  DropNotify(p->notifyWindow);
  return e;
}

int Mci_Enabled(MciPlayer* p, int value) {
  // -1 only asks. Other values are stored in 16 bits but returned whole: 65536 stores 0 and
  // returns 65536.
  if (value == -1) return p->enabled;
  p->enabled = static_cast<std::uint16_t>(value);
  return value;
}
