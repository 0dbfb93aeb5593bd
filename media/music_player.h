// Background music through the DirectMusic-shaped performance: one loaded
// segment at a time, its end learnt through the sound event table.
#pragma once

#include <cstdint>

#include "platform/dmusic.h"

struct SoundEvents;
struct SoundChannels;

// End flags of a loaded piece.
constexpr int kDmLoop = 2;      // play again at the end
constexpr int kDmKeepAtEnd = 1; // stop with the piece still loaded

struct MusicPlayer {
  IDirectMusicPerformance* performance;
  IDirectMusicLoader* loader;
  IDirectMusicSegment* segment;
  IDirectMusicSegmentState* segmentState;
  char name[260];
  std::int32_t flags;
  std::int32_t playing;
};

void Dm_Construct(MusicPlayer* player);
void Dm_Reset(MusicPlayer* player);
// The performance shares the channels' DirectSound device.
int Dm_Init(MusicPlayer* player, HWND window, const char* game_folder, SoundEvents* events,
            SoundChannels* channels);
// 0 loaded, 1 already loaded, -1 failure.
int Dm_Load(MusicPlayer* player, const char* name, int flags);
// 1 this name is loaded, 0 another is, -1 none.
int Dm_IsLoaded(MusicPlayer* player, const char* name);
int Dm_Play(MusicPlayer* player);
void Dm_Stop(MusicPlayer* player);
void Dm_Unload(MusicPlayer* player);
// 2 after a segment end, 0 otherwise.
int Dm_OnNotify(MusicPlayer* player);
void Dm_Release(MusicPlayer* player);
void Dm_Destroy(MusicPlayer* player);
