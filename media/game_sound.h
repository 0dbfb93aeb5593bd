// The game's sound by number: music 0 to 40 (files of the folder "MIDI",
// played through the music window or the DirectMusic-shaped player by the
// music mode), effects 0 to 82 (names in the wave archive, loaded once
// into kept channels).
#pragma once

#include <cstdint>

#include "media/music_player.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"

constexpr int kBgmCount = 41;
constexpr int kSeCount = 83;
constexpr int kSeCacheSlots = 90;

extern const char* const BgmNames[kBgmCount];
extern const char* const SeNames[kSeCount];
extern std::int32_t SeCache[kSeCacheSlots];
extern std::int32_t CurrentBgm;
// 1: MIDI through the DirectMusic-shaped player (from "DMUSIC.INI").
extern std::int32_t DirectMusicOption;

// The program's one instance of each.
extern SoundChannels GameSoundChannels;
extern MusicPlayer GameMusicPlayer;
extern SoundEvents GameSoundEvents;

// Points the sound interface at the settings bytes of the system record:
// byte 44 the music mode (0 CD audio, 1 MIDI, 2 no music), byte 45 the
// effects switch (non-zero: effects off). Null: MIDI, effects on.
void Snd_BindSettings(const std::uint8_t* system_record);
// The effects switch; 1 when effects are off.
int Snd_EffectsOff();

// Numbers out of range do nothing.
void Bgm_Play(std::int8_t number, std::int8_t repeat);
void Bgm_Stop();
void Snd_ClearSeCache();
void Snd_LoadSe(std::int16_t number);
void Snd_PlaySe(std::int16_t number);
void Snd_PlaySeAlways(std::int16_t number);
void Snd_StopSe(std::int16_t number);
void Snd_UnloadSe(std::int16_t number);
void Snd_UnloadAllSe();
