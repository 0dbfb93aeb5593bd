// Sound channels: the DirectSound device and 32 channels, each one loaded
// sound in a static buffer, played once (with an end event) or looping.
#pragma once

#include <cstdint>

#include "platform/dsound.h"

struct SoundEvents;

constexpr int kSoundChannelCount = 32;

// Load flags.
constexpr int kSndFromArchive = 1;
constexpr int kSndKeep = 2;
constexpr int kSndLoop = 4;  // no end notification: plays looping until stopped
constexpr int kSnd3D = 8;

struct SoundChannels {
  IDirectSound* device;
  IDirectSoundBuffer* primary;
  IDirectSound3DListener* listener;
  std::uint8_t* data[kSoundChannelCount];
  std::int32_t size[kSoundChannelCount];
  IDirectSoundBuffer* buffer[kSoundChannelCount];
  IDirectSoundNotify* notify[kSoundChannelCount];
  IDirectSound3DBuffer* buffer3d[kSoundChannelCount];
  std::int32_t flags[kSoundChannelCount];
  char basePath[260];
  char names[kSoundChannelCount][260];
  SoundEvents* events;
};

// The channel whose end a caller waits for (-1: none) and its end flag.
extern std::int8_t WatchedChannel;
extern std::uint8_t WatchedChannelEnded;
// 1 once start-up has the sound channels working (set by start-up).
extern std::int32_t DirectSoundReady;

void Ds_Reset(SoundChannels* ch);
int Ds_Init(SoundChannels* ch, const GUID* device, HWND window, int flags, const char* base_path,
            SoundEvents* events);
void Ds_Release(SoundChannels* ch);
void Ds_SetEvents(SoundChannels* ch, SoundEvents* events);
int LoadWave(SoundChannels* ch, const char* name, int flags, int set_primary_format);
// count names follow (const char*).
int LinkLoadWave(SoundChannels* ch, const char* link_name, int flags, int set_primary_format, int count, ...);
int Ds_Play(SoundChannels* ch, int channel);
void Ds_Stop(SoundChannels* ch, int channel);
void Ds_ReleaseChannel(SoundChannels* ch, int channel);
int Ds_OnNotify(SoundChannels* ch, int channel);
int Ds_FindFree(SoundChannels* ch);
int Ds_FindByName(SoundChannels* ch, const char* name);
int Ds_CountFree(SoundChannels* ch);
int Ds_SetPan(SoundChannels* ch, int channel, LONG pan);
int Ds_SetVolume(SoundChannels* ch, int channel, LONG volume);
int Ds_Get3DParameters(SoundChannels* ch, int channel, DS3DBUFFER* parameters);
int Ds_Set3DParameters(SoundChannels* ch, int channel, const DS3DBUFFER* parameters, DWORD apply);

// Internal steps, open for tests.
int Ds_CreateBuffer(SoundChannels* ch, int channel, const WAVEFORMATEX* format, int flags);
int Ds_FillBuffer(SoundChannels* ch, int channel);
int Ds_CreateNotify(SoundChannels* ch, int channel);
void Ds_FreeBuffers(SoundChannels* ch, int channel);
