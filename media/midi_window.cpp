// The hidden music window "ZRN MIDI".
#include "media/midi_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "media/path_util.h"
#include "media/sound_channels.h"
#include "platform/win.h"
#include "platform/win_mm.h"

std::int32_t MidiState = 0;
std::int32_t CdState = 1;
std::uint8_t CdDriveLetter = 'A';
std::uint32_t CdDeviceId = 0;
std::int32_t CdTrack = 2;
std::uint32_t CdTrackLength = 0;
std::int32_t MusicStatus = -1;
HWND MidiWindow = nullptr;

namespace {

// Null until WM_CREATE has stored the record and again after WM_DESTROY, so callers test the
// result before using it.
MidiWindowRecord* Record(HWND window) {
  return reinterpret_cast<MidiWindowRecord*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// True when music goes to the CD: the disc is open in track time and the settings ask for CD
// audio. Each handler asks this before it looks at MidiState.
bool CdPath() { return CdState == 0 && Snd_MusicMode() == 0; }

// out must hold 260 bytes. strncpy writes no terminator when the path has 259 characters or more,
// so the last byte is set by hand and a longer path is cut.
void CopyPath(char* out, const char* path) {
  std::strncpy(out, path, 259);
  out[259] = '\0';
}

bool MidiWindowEqualNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a);
    unsigned char y = static_cast<unsigned char>(*b);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// Sends a command that needs no parameters beyond its flags, such as stop, close, a seek to the
// start or a play from the current position.
MCIERROR SimpleCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags) {
  MCI_GENERIC_PARMS p{};
  return mciSendCommandA(device, message, flags, reinterpret_cast<DWORD_PTR>(&p));
}

void ProbeMidi() {
  const UINT count = midiOutGetNumDevs();
  MidiState = 0;
  // Id -1 is the MIDI mapper, tried before the real devices, so the loop runs once even when count
  // is 0.
  for (int id = -1; id < static_cast<int>(count); ++id) {
    MIDIOUTCAPSA caps;
    if (midiOutGetDevCapsA(static_cast<UINT_PTR>(static_cast<UINT>(id)), &caps, 52) == MMSYSERR_NOERROR) {
      MidiState = 1;
      return;
    }
  }
}

// The first CD drive whose volume label is ZRN, in either case, ends the search, even if opening
// it fails. CdState then stays 1; it becomes 2 when the device opens but refuses the time format,
// and 0 when both succeed.
void ProbeCd(HWND window, bool rescan) {
  CdState = 1;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    char root[4];
    std::snprintf(root, sizeof root, "%c:\\", letter);
    if (GetDriveTypeA(root) != DRIVE_CDROM) continue;
    char label[260] = "";
    if (!GetVolumeInformationA(root, label, 259, nullptr, nullptr, nullptr, nullptr, 0)) continue;
    if (!MidiWindowEqualNoCase(label, "ZRN")) continue;
    CdDriveLetter = static_cast<std::uint8_t>(letter);
    // The old device is closed before the drive is opened again. The record goes idle here because
    // this stop does not pass through OnStop.
    if (rescan && CdDeviceId != 0) {
      SimpleCommand(CdDeviceId, MCI_STOP, MCI_WAIT);
      SimpleCommand(CdDeviceId, MCI_CLOSE, MCI_WAIT);
      CdDeviceId = 0;
      if (MidiWindowRecord* r = Record(window)) r->state = 0;
    }
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "cdaudio";
    open.lpstrElementName = root;
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) != 0) {
      return;
    }
    CdDeviceId = open.wDeviceID;
    MCI_SET_PARMS set{};
    // PlayCdTrack gives its positions as track, minute, second and frame, which the device reads
    // correctly only in this format.
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    if (mciSendCommandA(CdDeviceId, MCI_SET, MCI_WAIT | MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set)) != 0) {
      CdState = 2;
    } else {
      CdState = 0;
      MCI_STATUS_PARMS status{};
      status.dwItem = MCI_STATUS_NUMBER_OF_TRACKS;
      mciSendCommandA(CdDeviceId, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
    }
    return;
  }
}

// The length of the CD track into CdTrackLength; 0 or the MCI error.
MCIERROR AskTrackLength() {
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_LENGTH;
  status.dwTrack = static_cast<DWORD>(CdTrack);
  const MCIERROR e =
      mciSendCommandA(CdDeviceId, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM | MCI_TRACK, reinterpret_cast<DWORD_PTR>(&status));
  // On an error CdTrackLength keeps its earlier value.
  if (e == 0) CdTrackLength = static_cast<std::uint32_t>(status.dwReturn);
  return e;
}

MCIERROR PlayCdTrack(HWND window) {
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  play.dwFrom = MCI_MAKE_TMSF(CdTrack, 0, 0, 0);
  // The length packs minutes in the low byte, then seconds, then frames. For track 2 and length
  // 0x00201E03 the play runs from 2:00:00:00 to 2:03:30:32, so it ends inside the same track.
  play.dwTo = MCI_MAKE_TMSF(CdTrack, CdTrackLength & 0xFF, (CdTrackLength >> 8) & 0xFF, (CdTrackLength >> 16) & 0xFF);
  return mciSendCommandA(CdDeviceId, MCI_PLAY, MCI_NOTIFY | MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play));
}

// Returns as soon as the piece starts; its end comes back to the window as MM_MCINOTIFY, where
// OnNotify decides about a repeat.
MCIERROR PlayMidi(HWND window, MCIDEVICEID device) {
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  return mciSendCommandA(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
}

void CloseMidi(MidiWindowRecord* r) {
  SimpleCommand(r->device, MCI_CLOSE, MCI_WAIT);
  // WM_DESTROY closes any device that is not 0, so the id is cleared to keep it from being closed
  // twice.
  r->device = 0;
}

// An idle window returns at once and leaves MusicStatus alone. With silent set, MCI errors bring
// up no message box, as WM_DESTROY wants.
LRESULT OnStop(HWND window, MidiWindowRecord* r, bool silent) {
  if (r->state == 0) return 0;
  if (CdPath()) {
    r->state = 0;
    const MCIERROR e = SimpleCommand(CdDeviceId, MCI_STOP, MCI_WAIT);
    if (e != 0 && !silent) Midi_ErrorBox(window, e);
    MusicStatus = 2;
    return 0;
  }
  if (MidiState == 0 || MidiState == 2) return 0;
  // The state goes idle before the commands are sent, so an end notice that arrives later is
  // dropped by OnNotify.
  r->state = 0;
  MCIERROR e = SimpleCommand(r->device, MCI_STOP, MCI_WAIT);
  if (e == 0) {
    e = SimpleCommand(r->device, MCI_CLOSE, MCI_WAIT);
    // The id is cleared only after a successful close; otherwise WM_DESTROY still finds the device
    // and closes it.
    if (e == 0) r->device = 0;
  }
  if (e != 0 && !silent) Midi_ErrorBox(window, e);
  MusicStatus = 2;
  return 0;
}

// Without a given path the piece and count in the record are used again. A count of 0 plays once
// and waits, other counts repeat through OnNotify. The result is 0 on every path, with errors
// shown in a box.
LRESULT OnPlay(HWND window, MidiWindowRecord* r, int count, const char* given) {
  // A separate copy is needed because the path may come from r->path itself, which CopyPath
  // overwrites below, and strncpy must not work on overlapping buffers.
  std::string path = given ? given : r->path;
  if (!given) count = r->count;
  if (CdPath()) {
    if ((r->state == 1 && path == r->path) || path.empty()) return 0;
    CopyPath(r->path, path.c_str());
    // On the CD the path only tells whether the same piece is already playing; number picks the
    // track, so number 0 plays track 2.
    CdTrack = r->number + 2;
    MCIERROR e = AskTrackLength();
    if (e != 0) Midi_ErrorBox(window, e);
    e = PlayCdTrack(window);
    if (e == 0) {
      r->state = 1;
      MusicStatus = 1;
    } else {
      SimpleCommand(CdDeviceId, MCI_CLOSE, MCI_WAIT);
      Midi_ErrorBox(window, e);
    }
    return 0;
  }
  if (MidiState == 0 || MidiState == 2) return 0;
  if (r->state == 1 && path == r->path) return 0;
  if (path.empty()) return 0;
  r->count = count;
  CopyPath(r->path, path.c_str());
  // The piece now playing has to be closed before the open below, because the alias "midi" can
  // belong to only one open device at a time.
  if (r->state == 1 || r->state == 2) SendMessageA(window, MW_STOP, 0, 0);
  MCI_OPEN_PARMSA open{};
  open.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  open.lpstrDeviceType = "sequencer";
  open.lpstrElementName = r->path;
  open.lpstrAlias = "midi";
  MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS,
                               reinterpret_cast<DWORD_PTR>(&open));
  if (e != 0) {
    Midi_ErrorBox(window, e);
    return 0;
  }
  r->device = open.wDeviceID;
  e = SimpleCommand(r->device, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START);
  if (e != 0) {
    CloseMidi(r);
    Midi_ErrorBox(window, e);
    return 0;
  }
  // MCI_WAIT holds the sender of MW_PLAY until the piece has ended. No notice follows, and the
  // device is closed again right here.
  if (count == 0) {
    SimpleCommand(r->device, MCI_PLAY, MCI_WAIT);
    CloseMidi(r);
    r->state = 0;
    return 0;
  }
  e = PlayMidi(window, r->device);
  if (e == 0) {
    r->state = 1;
    MusicStatus = 1;
  } else {
    CloseMidi(r);
    Midi_ErrorBox(window, e);
  }
  return 0;
}

void AfterLastPlay(HWND window, MidiWindowRecord* r) {
  // Stopping first means the window is already idle when the command arrives, so its receiver can
  // start the next piece from the handler.
  SendMessageA(window, MW_STOP, 0, 0);
  if (r->notifyWindow && r->notifyOn) {
    SendMessageA(r->notifyWindow, WM_COMMAND, r->command, reinterpret_cast<LPARAM>(r->notifyWindow));
  }
}

void OnNotify(HWND window, MidiWindowRecord* r, WPARAM flag, LPARAM device) {
  // Aborted, superseded and failed plays also send a notice; only a piece that ran to its end
  // counts towards the repeats.
  if (flag != MCI_NOTIFY_SUCCESSFUL) return;
  if (CdPath()) {
    if (static_cast<MCIDEVICEID>(device) != CdDeviceId || r->state != 1) return;
    MCIERROR e = AskTrackLength();
    if (e != 0) Midi_ErrorBox(window, e);
    // The count falls at each end, so 3 gives three plays: 2 and 1 start the track again, 0
    // finishes. -1 is never lowered and repeats without end.
    if (r->count != -1) --r->count;
    if (r->count != 0) {
      e = PlayCdTrack(window);
      if (e == 0) {
        r->state = 1;
      } else {
        SimpleCommand(CdDeviceId, MCI_CLOSE, MCI_WAIT);
        Midi_ErrorBox(window, e);
      }
    } else {
      AfterLastPlay(window, r);
    }
    return;
  }
  if (MidiState == 0 || MidiState == 2) return;
  // An end that was already on its way when another piece started is not
  // the end of the piece now playing.
  if (r->state != 1 || static_cast<MCIDEVICEID>(device) != r->device) return;
  // The sequencer stands at the end of the piece and PlayMidi names no start position, so it must
  // be wound back first. The CD branch needs no seek because PlayCdTrack gives its own start.
  if (SimpleCommand(r->device, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START) != 0) {
    CloseMidi(r);
    r->state = 0;
    return;
  }
  if (r->count != -1) --r->count;
  if (r->count != 0) {
    if (PlayMidi(window, r->device) == 0) {
      r->state = 1;
    } else {
      CloseMidi(r);
      r->state = 0;
    }
  } else {
    AfterLastPlay(window, r);
  }
}

}  // namespace

LRESULT Midi_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  MidiWindowRecord* r = Record(window);
  switch (message) {
    case WM_CREATE: {
      // The record starts zeroed: a stale device id or path would be used.
      auto* record = new (std::nothrow) MidiWindowRecord{};
      // -1 makes the window creation fail, and Midi_CreateWindow then reports -1 to its caller.
      if (!record) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
      ProbeMidi();
      ProbeCd(window, false);
      return 0;
    }
    case WM_DESTROY:
      if (r) {
        // The stop comes first, while the record still exists. The sequencer device is closed
        // below only if OnStop could not do it.
        OnStop(window, r, true);
        if (CdPath()) {
          const MCIERROR e = SimpleCommand(CdDeviceId, MCI_CLOSE, MCI_WAIT);
          if (e != 0) Midi_ErrorBox(window, e);
          r->state = 0;
        }
        if (r->device) CloseMidi(r);
        MidiState = 0;
        delete r;
        // Messages that still arrive after this find no record and go to DefWindowProcA.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      }
      return 0;
    case MM_MCINOTIFY:
      if (r) OnNotify(window, r, wparam, lparam);
      return 0;
    default: break;
  }
  // Windows sends some messages before WM_CREATE, when there is no record yet; they must get past
  // this block.
  if (r) {
    switch (message) {
      // Narrowing to 32 bits brings a count of -1 back unchanged after its trip through the
      // unsigned WPARAM.
      case MW_PLAY: return OnPlay(window, r, static_cast<int>(static_cast<std::int32_t>(wparam)),
                                  lparam ? reinterpret_cast<const char*>(lparam) : nullptr);
      case MW_STOP: return OnStop(window, r, lparam != 0);
      case MW_ISPLAYING: return r->state == 1 ? 1 : 0;
      case MW_GETSTATE: return r->state;
      case MW_RESCAN:
        ProbeMidi();
        ProbeCd(window, true);
        return 0;
      default: break;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Has to succeed before Midi_CreateWindow, which asks for this class by name.
int Midi_Register() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Midi_WndProc;
  wc.hInstance = nullptr;
  wc.lpszClassName = "ZRN MIDI";
  return RegisterClassA(&wc) ? 0 : -1;
}

// As a child window it is destroyed together with its parent, which frees the record through
// WM_DESTROY. out_window may be null; on failure it receives null.
int Midi_CreateWindow(HWND* out_window, HWND parent) {
  HWND w = CreateWindowExA(0, "ZRN MIDI", "", WS_CHILD, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(-10)), nullptr, nullptr);
  if (!w) {
    if (out_window) *out_window = nullptr;
    return -1;
  }
  if (MidiWindowRecord* r = Record(w)) r->state = 0;
  if (out_window) *out_window = w;
  return 0;
}

namespace {
bool Exists(HWND window) { return window && IsWindow(window); }
}  // namespace

// 0 means the request was sent or there is no MIDI device, not that music is playing; -1 means the
// window or its record is missing.
int Midi_Play(HWND window, const char* name, int count, int number) {
  if (!Exists(window)) return -1;
  if (MidiState == 0) return 0;
  MidiWindowRecord* r = Record(window);
  if (!r) return -1;
  // Clearing the notify fields keeps AfterLastPlay from sending a command left over from an
  // earlier Midi_PlayNotify.
  r->notifyWindow = nullptr;
  r->command = 0;
  r->notifyOn = 0;
  // Must be set before MW_PLAY is sent, since OnPlay derives the CD track from it.
  r->number = number;
  r->count = count;
  const std::string path = std::string(GameDirectory) + (name ? name : "");
  // SendMessageA returns only after OnPlay has copied the path, so a pointer into the local string
  // is enough.
  SendMessageA(window, MW_PLAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(path.c_str()));
  return 0;
}

// Like Midi_Play, but takes the piece from the midi folder and has AfterLastPlay send command to
// notify_window. Unless DirectSoundReady is 1, the current music is stopped instead.
int Midi_PlayNotify(HWND window, HWND notify_window, std::uint16_t command, const char* name, int count) {
  if (!Exists(window)) return -1;
  if (MidiState == 0) return 0;
  MidiWindowRecord* r = Record(window);
  if (!r) return -1;
  r->notifyWindow = notify_window;
  r->command = command;
  r->notifyOn = 1;
  r->count = count;
  const std::string path = std::string(GameDirectory) + "midi\\" + (name ? name : "");
  if (DirectSoundReady == 1) {
    SendMessageA(window, MW_PLAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(path.c_str()));
  } else {
    Midi_Stop(window);
  }
  return 0;
}

int Midi_Stop(HWND window) {
  if (!Exists(window)) return -1;
  if (MidiState != 0) SendMessageA(window, MW_STOP, 0, 0);
  return 0;
}

// Sends the stop even when MidiState is 0; OnStop handles the CD before it tests MidiState, so CD
// music still ends.
int Midi_ForceStop(HWND window) {
  if (!Exists(window)) return -1;
  SendMessageA(window, MW_STOP, 0, 0);
  return 0;
}

namespace {
int SendRequest(HWND window, UINT message) {
  if (!Exists(window)) return -1;
  if (MidiState == 0) return 0;
  if (DirectSoundReady == 1) {
    SendMessageA(window, message, 0, 0);
  } else {
    Midi_Stop(window);
  }
  return 0;
}
}  // namespace

int Midi_SendRequest4(HWND window) { return SendRequest(window, MW_REQUEST4); }
int Midi_SendRequest5(HWND window) { return SendRequest(window, MW_REQUEST5); }

int Midi_IsPlaying(HWND window) {
  if (!Exists(window)) return -1;
  if (MidiState == 0) return 0;
  return static_cast<int>(SendMessageA(window, MW_ISPLAYING, 0, 0));
}

int Midi_GetState(HWND window) {
  if (!Exists(window)) return -1;
  if (MidiState == 0) return 0;
  return static_cast<int>(SendMessageA(window, MW_GETSTATE, 0, 0));
}

// The outputs are written only while a piece plays; the early 0 leaves them untouched. out_path
// needs 260 bytes, and the count includes the play in progress.
int Midi_GetCurrent(HWND window, char* out_path, int* out_count) {
  if (!Exists(window)) return -1;
  if (MidiState == 0 || DirectSoundReady != 1) return 0;
  MidiWindowRecord* r = Record(window);
  if (!r || r->state != 1) return -1;
  if (out_path) CopyPath(out_path, r->path);
  if (out_count) *out_count = r->count;
  return 0;
}

// The box is modal, so the calling handler goes on only after the user has closed it.
int Midi_ErrorBox(HWND window, std::uint32_t mci_error) {
  char text[256];
  mciGetErrorStringA(mci_error, text, sizeof text);
  return MessageBoxA(window, text, nullptr, MB_OK | MB_ICONSTOP);
}
