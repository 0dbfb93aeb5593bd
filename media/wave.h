// The wave archive "d_wave.pac" and the loading of one RIFF WAVE sound.
//
// The archive is a directory of 2,123 (u32 offset, u32 size) entries and
// then complete RIFF WAVE files. A sound is reached by name through a fixed
// list: 122 names of effects, umpire calls and announcer phrases, and the
// batter-name voices "0001.wav" to "2001.wav" at entries 122 to 2,122.
#pragma once

#include <cstdint>

#include "platform/win_mm.h"

struct SoundChannels;

constexpr int kWaveArchiveEntries = 2123;
constexpr int kWaveArchiveNamed = 122;
constexpr int kWaveDirectoryBytes = kWaveArchiveEntries * 8;
// The batter-name voices: "%04d.wav" with a family-name id 1 to 2,001.
constexpr int kWaveNameVoiceFirst = 1;
constexpr int kWaveNameVoiceLast = 2001;

// The name of a named entry (0 to 121), or null.
const char* Wav_ArchiveName(int index);
// The entry of a name, without regard to case: one of the 122 names, or a
// batter-name voice of four digits N (1 to 2,001) + ".wav" at 121 + N; -1
// when it is neither.
int Wav_FindArchiveIndex(const char* name);

// Whether the archive at path (a program path) can serve its sounds: the
// whole directory is there and every entry that is not (0, 0) lies inside
// the file and begins a RIFF WAVE file. A missing, empty, cut-short or
// overwritten archive fails.
bool Wav_CheckArchive(const char* path);

// Loads one sound (flag bit 0: from the archive whose path the channels
// hold, else the file base path + name). 0, or -1 after one box captioned
// "LoadPCM" whose text names the file after the reason. The caller frees *format and *data with Mem_Free; with
// out_format null the format is freed here.
int LoadPCM(SoundChannels* channels, const char* name, int flags, WAVEFORMATEX** out_format, std::uint8_t** out_data,
            std::int32_t* out_size);

// ADPCM to 22,050 Hz mono 16-bit PCM: 0, -1 when memory or the conversion
// fails, -2 when the source format cannot be decoded. The source format
// record must hold its cbSize extra bytes.
int Wav_AdpcmToPcm(const WAVEFORMATEX* source_format, const std::uint8_t* source, std::int32_t source_size,
                   WAVEFORMATEX** out_format, std::uint8_t** out_data, std::int32_t* out_size);
