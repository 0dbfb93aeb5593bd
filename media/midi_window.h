// The hidden music window "ZRN MIDI": plays MIDI files through the MCI
// sequencer (or a track of the game CD through "cdaudio"), repeats a piece
// as often as asked, and probes the MIDI output device and the game CD.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// Private messages of the window.
constexpr UINT MW_PLAY = 0xC000;
constexpr UINT MW_STOP = 0xC001;
constexpr UINT MW_ISPLAYING = 0xC002;
constexpr UINT MW_GETSTATE = 0xC003;
constexpr UINT MW_REQUEST4 = 0xC004;
constexpr UINT MW_REQUEST5 = 0xC005;
constexpr UINT MW_RESCAN = 0xC006;

struct MidiWindowRecord {
  std::uint32_t device;
  std::uint8_t state;  // 0 idle, 1 playing
  std::int32_t count;  // plays still to go; -1 without end
  HWND notifyWindow;
  std::uint16_t command;
  std::uint8_t notifyOn;
  std::int32_t number;
  char path[260];
};

// 0 no MIDI output device, 1 a device answered, 2 DirectMusic took MIDI over.
extern std::int32_t MidiState;
// 0 the game CD is open in track time; 1 no game CD; 2 time format refused.
extern std::int32_t CdState;
extern std::uint8_t CdDriveLetter;
extern std::uint32_t CdDeviceId;
extern std::int32_t CdTrack;
extern std::uint32_t CdTrackLength;
// -1 at start, 1 music started, 2 music stopped or ended.
extern std::int32_t MusicStatus;
extern HWND MidiWindow;
// The music mode of the settings (0 CD audio, 1 MIDI, 2 none), read by the
// window and the game sound interface; bound to the system record by
// start-up (Snd_BindSettings), 1 until then.
int Snd_MusicMode();

int Midi_Register();
int Midi_CreateWindow(HWND* out_window, HWND parent);
int Midi_Play(HWND window, const char* name, int count, int number);
int Midi_PlayNotify(HWND window, HWND notify_window, std::uint16_t command, const char* name, int count);
int Midi_Stop(HWND window);
int Midi_ForceStop(HWND window);
int Midi_SendRequest4(HWND window);
int Midi_SendRequest5(HWND window);
int Midi_IsPlaying(HWND window);
int Midi_GetState(HWND window);
int Midi_GetCurrent(HWND window, char* out_path, int* out_count);
int Midi_ErrorBox(HWND window, std::uint32_t mci_error);
LRESULT Midi_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
