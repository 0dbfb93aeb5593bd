// The table of sound end events, polled once per main-loop turn.
//
// DirectSound and the music performance signal events; nothing here
// waits. CheckEvent looks at every event without waiting and hands the
// lowest signalled one to its owner: the music player (kind 1) or the
// sound channels (kind 2).
#pragma once

#include <cstdint>

#include "platform/win_types.h"

struct MusicPlayer;
struct SoundChannels;

constexpr int kSoundEventCapacity = 64;
constexpr int kSoundEventMusic = 1;
constexpr int kSoundEventChannel = 2;

struct SoundEvents {
  HANDLE handles[kSoundEventCapacity];
  std::int32_t count;
  std::int32_t kinds[kSoundEventCapacity];
  std::int32_t channels[kSoundEventCapacity];
};

// The owners CheckEvent hands events to.
extern MusicPlayer* gp_CEM_CDM;
extern SoundChannels* gp_CEM_CDS;

void SndEvt_Reset(SoundEvents* table);
void SndEvt_Bind(SoundEvents* table, MusicPlayer* music, SoundChannels* channels);
// A new automatic-reset event at index count; null after a box when the
// table is full or the event cannot be made.
HANDLE SndEvt_Add(SoundEvents* table, int kind, int channel, int* out_index);
void SndEvt_Delete(SoundEvents* table, int index);
void SndEvt_DeleteOwner(SoundEvents* table, int kind, int channel);
void SndEvt_DeleteKind(SoundEvents* table, int kind);
void SndEvt_Release(SoundEvents* table);
// 0 nothing happened, 1 an owner handled an event, -1 an error.
int CheckEvent(SoundEvents* table);
