// MCI: the "sequencer" device over our MIDI sequencer, "cdaudio" without a
// drive, and the MIDI output device list.
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/midi_synth.h"
#include "platform/win_mm.h"
#include "platform/win_user.h"

namespace platform {
namespace {

// One open device. Open creates the sequencer before the device enters the map, so other code uses
// it without a null check. The song stays null when no element was named, and playing or seeking
// is then refused.
struct MciDevice {
  std::string alias;
  std::string element;
  std::shared_ptr<const MidiSong> song;
  std::unique_ptr<MidiSequencer> sequencer;
  HWND notify = nullptr;   // the window waiting for the end of the current play
  unsigned play_id = 0;    // which play an end belongs to
  bool playing = false;
};

// Owns the open devices. A closed device's id is not handed back, so a late message does not name
// a newer device. Plays are numbered from 1, which leaves 0 in play_id to mean that none is
// running.
struct MciState {
  std::map<MCIDEVICEID, std::unique_ptr<MciDevice>> devices;
  MCIDEVICEID next_id = 1;
  unsigned next_play = 1;
};

MciState& S() {
  static MciState state;
  return state;
}

bool EqualNoCase(const std::string& a, const char* b) {
  // Equal lengths keep b[i] inside the string. Only ASCII letters are folded ('A', 65, plus 32 is
  // 'a', 97); other bytes must match exactly.
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

bool MidiExtension(const std::string& name) {
  // The last dot counts: "a.b.MID" gives "MID".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = name.substr(dot + 1);
  return EqualNoCase(ext, "mid") || EqualNoCase(ext, "midi") || EqualNoCase(ext, "rmi");
}

HWND CallbackOf(DWORD_PTR params) {
  if (!params) return nullptr;
  // MCI parameter blocks begin with dwCallback, so the generic structure can read it from the
  // block of any command.
  return reinterpret_cast<HWND>(reinterpret_cast<const MCI_GENERIC_PARMS*>(params)->dwCallback);
}

void Notify(HWND window, WPARAM flag, MCIDEVICEID id) {
  // Posted and not sent, so the window's handler does not run in the middle of an MCI call.
  if (window) PostMessageA(window, MM_MCINOTIFY, flag, static_cast<LPARAM>(id));
}

// A play that was waiting for its end is cut short.
void Abort(MCIDEVICEID id, MciDevice& d, WPARAM flag) {
  if (d.notify) Notify(d.notify, flag, id);
  d.notify = nullptr;
  // No play has the number 0, so the end callback of the play cut short no longer matches and
  // posts nothing.
  d.play_id = 0;
}

MCIERROR Open(DWORD_PTR flags, MCI_OPEN_PARMSA* p) {
  if (!p) return MCIERR_MISSING_PARAMETER;
  if (flags & MCI_OPEN_TYPE_ID) return MCIERR_UNSUPPORTED_FUNCTION;
  std::string type = (flags & MCI_OPEN_TYPE) && p->lpstrDeviceType ? p->lpstrDeviceType : "";
  const std::string element = (flags & MCI_OPEN_ELEMENT) && p->lpstrElementName ? p->lpstrElementName : "";
  // Without a type, the element decides: "cdaudio" is taken as a device name, and otherwise the
  // extension must be a MIDI one, so "song.MID" opens the sequencer.
  if (type.empty()) {
    if (element.empty()) return MCIERR_MISSING_PARAMETER;
    if (EqualNoCase(element, "cdaudio")) return MCIERR_INVALID_DEVICE_NAME;
    if (!MidiExtension(element)) return MCIERR_EXTENSION_NOT_FOUND;
    type = "sequencer";
  }
  if (EqualNoCase(type, "cdaudio")) return MCIERR_INVALID_DEVICE_NAME;  // no CD drive here
  if (!EqualNoCase(type, "sequencer")) return MCIERR_INVALID_DEVICE_NAME;
  const std::string alias = (flags & MCI_OPEN_ALIAS) && p->lpstrAlias ? p->lpstrAlias : "";
  // Devices without an alias are not compared, so several can be open at once.
  if (!alias.empty()) {
    for (const auto& entry : S().devices) {
      if (EqualNoCase(entry.second->alias, alias.c_str())) return MCIERR_DUPLICATE_ALIAS;
    }
  }
  auto device = std::make_unique<MciDevice>();
  device->alias = alias;
  device->element = element;
  if (!element.empty()) {
    auto song = std::make_shared<MidiSong>();
    bool missing = false;
    if (!Midi_LoadFile(element, song.get(), &missing)) return missing ? MCIERR_FILE_NOT_FOUND : MCIERR_INVALID_FILE;
    device->song = song;
  }
  device->sequencer = std::make_unique<MidiSequencer>();
  if (device->song) device->sequencer->Load(device->song);
  // The id is taken only after the file has loaded; a failed open uses up no id and leaves nothing
  // in the map.
  const MCIDEVICEID id = S().next_id++;
  S().devices[id] = std::move(device);
  p->wDeviceID = id;
  if (flags & MCI_NOTIFY) Notify(reinterpret_cast<HWND>(p->dwCallback), MCI_NOTIFY_SUCCESSFUL, id);
  return 0;
}

MCIERROR Close(MCIDEVICEID id, DWORD_PTR flags, DWORD_PTR params) {
  auto& devices = S().devices;
  // Each device goes through the ordinary close, so windows waiting for a play are told of the
  // abort. Every call erases its entry, which is why the loop starts from begin() again.
  if (id == MCI_ALL_DEVICE_ID) {
    while (!devices.empty()) Close(devices.begin()->first, 0, 0);
    return 0;
  }
  auto it = devices.find(id);
  if (it == devices.end()) return MCIERR_INVALID_DEVICE_ID;
  it->second->sequencer->Stop();
  // Must come before the erase, since it reads the waiting window from the device.
  Abort(id, *it->second, MCI_NOTIFY_ABORTED);
  devices.erase(it);
  if (flags & MCI_NOTIFY) Notify(CallbackOf(params), MCI_NOTIFY_SUCCESSFUL, id);
  return 0;
}

MCIERROR Play(MCIDEVICEID id, MciDevice& d, DWORD_PTR flags, const MCI_PLAY_PARMS* p) {
  if (!d.song) return MCIERR_UNSUPPORTED_FUNCTION;
  // Callers count in milliseconds, the sequencer in microseconds. A song of 12345678 us has a
  // length of 12345 ms, so 12345 is the highest MCI_TO accepted and stops at 12345000 us; without
  // MCI_TO the exact length is used.
  const std::uint64_t length_ms = d.song->length_us / 1000;
  // All checks come before the seek and the abort, so a refused command leaves a running play as
  // it was.
  if ((flags & (MCI_FROM | MCI_TO)) && !p) return MCIERR_MISSING_PARAMETER;
  if ((flags & MCI_FROM) && p->dwFrom > length_ms) return MCIERR_OUTOFRANGE;
  if ((flags & MCI_TO) && p->dwTo > length_ms) return MCIERR_OUTOFRANGE;
  if (flags & MCI_FROM) d.sequencer->Seek(static_cast<std::uint64_t>(p->dwFrom) * 1000);
  const std::uint64_t to = (flags & MCI_TO) ? static_cast<std::uint64_t>(p->dwTo) * 1000 : d.song->length_us;
  // Has to run before the new number and window are stored, or it would notify the new window and
  // clear the new play.
  Abort(id, d, MCI_NOTIFY_SUPERSEDED);
  const unsigned play = S().next_play++;
  d.play_id = play;
  d.notify = (flags & MCI_NOTIFY) ? CallbackOf(reinterpret_cast<DWORD_PTR>(p)) : nullptr;
  d.playing = true;
  // Shared between the callback and the wait loop, because without MCI_WAIT the callback outlives
  // this call.
  auto ended = std::make_shared<bool>(false);
  // The callback holds the id and not the device, which may be closed by the time the play ends.
  // The play number keeps a late end from being taken for that of a newer play.
  d.sequencer->Play(to, [id, play, ended] {
    *ended = true;
    auto it = S().devices.find(id);
    if (it == S().devices.end() || it->second->play_id != play) return;
    MciDevice& dev = *it->second;
    dev.playing = false;
    dev.play_id = 0;
    HWND window = dev.notify;
    // Cleared before the message is posted, so a later abort does not notify the window a second
    // time for the same play.
    dev.notify = nullptr;
    Notify(window, MCI_NOTIFY_SUCCESSFUL, id);
  });
  if (flags & MCI_WAIT) {
    // Play to the end on the layer's clock before returning.
    while (!*ended) {
      Sleep(10);
      Audio_Poll();
      // The device is looked up afresh in each round and d is left alone: if it was closed or
      // given another play meanwhile, the wait ends even though this play's end was not reported.
      auto it = S().devices.find(id);
      if (it == S().devices.end() || it->second->play_id != play) break;
    }
  }
  return 0;
}

MCIERROR Status(MciDevice& d, DWORD_PTR flags, MCI_STATUS_PARMS* p) {
  if (!p || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  switch (p->dwItem) {
    case MCI_STATUS_LENGTH: p->dwReturn = d.song ? d.song->length_us / 1000 : 0; return 0;
    case MCI_STATUS_POSITION: p->dwReturn = d.sequencer->PositionUs() / 1000; return 0;
    case MCI_STATUS_NUMBER_OF_TRACKS: p->dwReturn = 1; return 0;
    // A paused device reports stop, because MCI_PAUSE is handled exactly like MCI_STOP.
    case MCI_STATUS_MODE:
      p->dwReturn = d.sequencer->Playing() ? MCI_MODE_PLAY : MCI_MODE_STOP;
      return 0;
    case MCI_STATUS_MEDIA_PRESENT:
    case MCI_STATUS_READY: p->dwReturn = TRUE; return 0;
    case MCI_STATUS_TIME_FORMAT: p->dwReturn = MCI_FORMAT_MILLISECONDS; return 0;
    default: return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

}  // namespace
}  // namespace platform

using namespace platform;

MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR params) {
  // Open and close come before the lookup: a device being opened has no id yet, and
  // MCI_ALL_DEVICE_ID is not a key of the map.
  if (message == MCI_OPEN) return Open(flags, reinterpret_cast<MCI_OPEN_PARMSA*>(params));
  if (message == MCI_CLOSE) return Close(id, flags, params);
  auto it = S().devices.find(id);
  if (it == S().devices.end()) return MCIERR_INVALID_DEVICE_ID;
  MciDevice& d = *it->second;
  MCIERROR r = 0;
  switch (message) {
    // Returns directly because Play arranges its own notification for the end of the song; the
    // code after the switch would report success at once.
    case MCI_PLAY: return Play(id, d, flags, reinterpret_cast<const MCI_PLAY_PARMS*>(params));
    case MCI_SEEK: {
      const auto* p = reinterpret_cast<const MCI_SEEK_PARMS*>(params);
      if (!d.song) return MCIERR_UNSUPPORTED_FUNCTION;
      std::uint64_t to;
      if (flags & MCI_SEEK_TO_START) to = 0;
      else if (flags & MCI_SEEK_TO_END) to = d.song->length_us;
      else if ((flags & MCI_TO) && p) to = static_cast<std::uint64_t>(p->dwTo) * 1000;
      else return MCIERR_MISSING_PARAMETER;
      // Compared in microseconds: for a song of 12345678 us, 12345 ms is accepted and 12346 ms is
      // out of range.
      if (to > d.song->length_us) return MCIERR_OUTOFRANGE;
      d.sequencer->Seek(to);
      d.playing = false;
      Abort(id, d, MCI_NOTIFY_ABORTED);
      break;
    }
    case MCI_STOP:
    case MCI_PAUSE:
      d.sequencer->Stop();
      d.playing = false;
      Abort(id, d, MCI_NOTIFY_ABORTED);
      break;
    case MCI_RESUME:
      // Only MCI_NOTIFY is passed on, so no seek is done and the play runs to the end of the song,
      // whatever MCI_TO an earlier play had. Without a song the command does nothing and succeeds.
      if (d.song) return Play(id, d, flags & MCI_NOTIFY, reinterpret_cast<const MCI_PLAY_PARMS*>(params));
      break;
    case MCI_STATUS: r = Status(d, flags, reinterpret_cast<MCI_STATUS_PARMS*>(params)); break;
    case MCI_SET: {
      const auto* p = reinterpret_cast<const MCI_SET_PARMS*>(params);
      // Milliseconds are the only format accepted, since every position and length here is
      // converted to and from them.
      if ((flags & MCI_SET_TIME_FORMAT) && (!p || p->dwTimeFormat != MCI_FORMAT_MILLISECONDS)) {
        return MCIERR_BAD_TIME_FORMAT;
      }
      break;
    }
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
  if (r == 0 && (flags & MCI_NOTIFY) && params) Notify(CallbackOf(params), MCI_NOTIFY_SUCCESSFUL, id);
  return r;
}

BOOL mciGetErrorStringA(MCIERROR error, LPSTR buffer, UINT size) {
  const char* text;
  BOOL known = TRUE;
  switch (error) {
    case MCIERR_INVALID_DEVICE_ID: text = "Invalid MCI device ID. Use the ID returned when opening the MCI device."; break;
    case MCIERR_UNRECOGNIZED_COMMAND: text = "The driver cannot recognize the specified command."; break;
    case MCIERR_INVALID_DEVICE_NAME: text = "The specified device is not open or is not recognized by MCI."; break;
    case MCIERR_OUT_OF_MEMORY: text = "There is not enough memory available for this task."; break;
    case MCIERR_MISSING_PARAMETER: text = "The specified command requires a parameter."; break;
    case MCIERR_UNSUPPORTED_FUNCTION: text = "The MCI device cannot perform the specified command."; break;
    case MCIERR_FILE_NOT_FOUND: text = "Cannot find the specified file."; break;
    case MCIERR_DEVICE_NOT_READY: text = "The device is not ready."; break;
    case MCIERR_OUTOFRANGE: text = "The specified parameter is out of range for the specified command."; break;
    case MCIERR_DUPLICATE_ALIAS: text = "The specified alias is already being used in this application."; break;
    case MCIERR_EXTENSION_NOT_FOUND: text = "The specified extension has no device type associated with it."; break;
    case MCIERR_BAD_TIME_FORMAT: text = "The specified value for the time format is invalid."; break;
    case MCIERR_INVALID_FILE: text = "The specified file cannot be played on the specified MCI device."; break;
    default:
      text = "Unknown MCI error.";
      known = FALSE;
      break;
  }
  // Longer text is cut to size - 1 characters plus the terminating zero. An unknown code still
  // gets a text, and only the result tells it apart.
  if (buffer && size > 0) std::snprintf(buffer, size, "%s", text);
  return known;
}

// There is one device when a sound font path is known, and none otherwise.
UINT midiOutGetNumDevs() { return Midi_SoundFontPath().empty() ? 0 : 1; }

MMRESULT midiOutGetDevCapsA(UINT_PTR device, LPMIDIOUTCAPSA caps, UINT size) {
  if (!caps || size == 0) return MMSYSERR_INVALPARAM;
  if (midiOutGetNumDevs() == 0) return MMSYSERR_NODRIVER;
  if (device != 0 && device != static_cast<UINT_PTR>(MIDI_MAPPER)) return MMSYSERR_BADDEVICEID;
  MIDIOUTCAPSA c{};
  c.wMid = 0xFF;
  c.wPid = 1;
  c.vDriverVersion = 0x0100;
  std::snprintf(c.szPname, sizeof c.szPname, "%s",
                device == 0 ? "Software MIDI Synthesizer" : "MIDI Mapper");
  c.wTechnology = MOD_SWSYNTH;
  c.wVoices = 128;
  c.wNotes = 128;
  c.wChannelMask = 0xFFFF;
  c.dwSupport = MIDICAPS_VOLUME | MIDICAPS_LRVOLUME;
  // The structure is filled locally and at most size bytes are copied, so a caller with a smaller
  // one gets the leading fields and nothing is written past its end.
  std::memcpy(caps, &c, std::min<UINT>(size, sizeof c));
  return MMSYSERR_NOERROR;
}
