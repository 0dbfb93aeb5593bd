// Music and effects by number.
#include "media/game_sound.h"

#include "media/midi_window.h"
#include "platform/win_user.h"

// The index is the music number that Bgm_Play takes, so moving or inserting an entry changes which
// piece every later number plays.
const char* const BgmNames[kBgmCount] = {
    "MIDI\\ENDING.MID", "MIDI\\SIAIKEKA.MID", "MIDI\\HANYOU1.MID", "MIDI\\HANYOU2.MID", "MIDI\\IIKOTO.MID",
    "MIDI\\INTAI.MID",  "MIDI\\KARUI.MID",    "MIDI\\KATTA.MID",   "MIDI\\MAIN.MID",    "MIDI\\MAKETA.MID",
    "MIDI\\MEIKING.MID", "MIDI\\OMOTAI.MID",  "MIDI\\ORDER.MID",   "MIDI\\OVER.MID",    "MIDI\\TONAMENT.MID",
    "MIDI\\WARUI.MID",  "MIDI\\S00.MID",      "MIDI\\S01.MID",     "MIDI\\S02.MID",     "MIDI\\S03.MID",
    "MIDI\\S04.MID",    "MIDI\\S05.MID",      "MIDI\\S06.MID",     "MIDI\\S07.MID",     "MIDI\\S08.MID",
    "MIDI\\S09.MID",    "MIDI\\S10.MID",      "MIDI\\S11.MID",     "MIDI\\KO01.MID",    "MIDI\\KO02.MID",
    "MIDI\\KO03.MID",   "MIDI\\KO04.MID",     "MIDI\\KO05.MID",    "MIDI\\KO06.MID",    "MIDI\\KO07.MID",
    "MIDI\\KO08.MID",   "MIDI\\KO09.MID",     "MIDI\\KO10.MID",    "MIDI\\ko11.mid",    "MIDI\\ko12.mid",
    "MIDI\\ko13.mid",
};

// The index is the effect number, and it does not follow the digits in the file names: number 6 is
// "Se23.wav". A new name belongs at the end, with kSeCount raised to match.
const char* const SeNames[kSeCount] = {
    "Se00.wav",  "Se00b.wav", "Se01.wav",  "Se01b.wav", "Se02.wav",  "Se02a.wav", "Se23.wav",  "Se21.wav",
    "Se33.wav",  "Se26.wav",  "Se27.wav",  "Se28.wav",  "Se52.wav",  "SE53.wav",  "Se51.wav",  "S00.wav",
    "S01.wav",   "S02.wav",   "S03.wav",   "S04.wav",   "S05.wav",   "S06.wav",   "S07.wav",   "S08.wav",
    "S09.wav",   "S10.wav",   "S11.wav",   "S12.wav",   "S13.wav",   "S14.wav",   "Se02b.wav", "Se02c.wav",
    "Se03.wav",  "Se04.wav",  "Se05.wav",  "Se06.wav",  "Se07.wav",  "Se08.wav",  "Se09a.wav", "Se09b.wav",
    "Se10.wav",  "Se11.wav",  "Se12.wav",  "Se13.wav",  "Se14.wav",  "Se15.wav",  "Se16.wav",  "Se17.wav",
    "Se18.wav",  "Se19.wav",  "Se20.wav",  "Se22.wav",  "Se24.wav",  "Se25a.wav", "Se25b.wav", "Se29.wav",
    "Se30.wav",  "Se31.wav",  "Se32.wav",  "Se34.wav",  "Se35.wav",  "Se36.wav",  "Se37.wav",  "Se38.wav",
    "Se39.wav",  "Se40.wav",  "Se41.wav",  "Se41b.wav", "Se42.wav",  "Se43.wav",  "Se44.wav",  "Se45.wav",
    "Se46.wav",  "Se47.wav",  "Se48.wav",  "Se49.wav",  "Se49b.wav", "Se50.wav",  "luck.wav",  "unluck.wav",
    "ochiru.wav", "Se54.wav", "sensyu3.wav",
};

// Holds for each effect number the channel LoadWave returned, with -1 meaning not loaded.
std::int32_t SeCache[kSeCacheSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The number last accepted by Bgm_Play, or -1 after Bgm_Stop. In the no-music mode it is set
// although nothing sounds.
std::int32_t CurrentBgm = -1;
std::int32_t DirectMusicOption = 0;

SoundChannels GameSoundChannels;
MusicPlayer GameMusicPlayer;
SoundEvents GameSoundEvents;

namespace {

// Points into the caller's record and is not a copy. A changed setting therefore counts from the
// next call, and the record must stay alive while it is bound.
const std::uint8_t* g_settings = nullptr;

// Must pass before SeNames or SeCache is indexed. The limit is the number of names, not the larger
// number of cache slots.
bool SeNumber(int n) { return n >= 0 && n < kSeCount; }

// Restarts the effect by stopping its channel first. The stop comes before the switch is tested,
// so with effects off a request still silences an earlier run of the same effect. An effect that
// was never loaded is ignored, not loaded on demand.
void PlaySe(int n, bool always) {
  if (!SeNumber(n) || SeCache[n] == -1) return;
  Ds_Stop(&GameSoundChannels, SeCache[n]);
  if (always || !Snd_EffectsOff()) Ds_Play(&GameSoundChannels, SeCache[n]);
}

}  // namespace

void Snd_BindSettings(const std::uint8_t* system_record) { g_settings = system_record; }

int Snd_MusicMode() { return g_settings ? g_settings[44] : 1; }

int Snd_EffectsOff() { return g_settings && g_settings[45] != 0 ? 1 : 0; }

// Starts a piece unless it is already the current one, so repeated requests do not restart it.
// Mode 1 with DirectMusicOption set goes to GameMusicPlayer, while mode 0 and plain MIDI go to the
// music window.
void Bgm_Play(std::int8_t number, std::int8_t repeat) {
  const int n = number;
  if (n < 0 || n >= kBgmCount) return;
  if (n == CurrentBgm) return;
  const int mode = Snd_MusicMode();
  if (mode == 2) {
    // Only the number is remembered. Asking for the same piece after a mode change returns early
    // until Bgm_Stop has reset it.
    CurrentBgm = n;
    return;
  }
  if (mode == 1 && DirectMusicOption == 1) {
    // The old piece must be stopped and unloaded before the next one is loaded. The pauses block
    // the calling thread, 500 ms in all with the two below when a piece was current, otherwise 200
    // ms.
    if (CurrentBgm != -1) {
      Dm_Stop(&GameMusicPlayer);
      Sleep(100);
      Dm_Unload(&GameMusicPlayer);
      Sleep(100);
    }
    // DirectMusic knows "loop" and "once": a count above 1 plays once.
    Dm_Load(&GameMusicPlayer, BgmNames[n], repeat == -1 ? kDmLoop : 0);
    Sleep(100);
    Dm_Play(&GameMusicPlayer);
    CurrentBgm = n;
    return;
  }
  Midi_Play(MidiWindow, BgmNames[n], repeat, n);
  CurrentBgm = n;
}

// Chooses the player by the mode at the time of the call. Resetting CurrentBgm lets the same
// number start again.
void Bgm_Stop() {
  if (Snd_MusicMode() != 0 && DirectMusicOption == 1) {
    Dm_Stop(&GameMusicPlayer);
    Dm_Unload(&GameMusicPlayer);
  } else {
    Midi_Stop(MidiWindow);
  }
  CurrentBgm = -1;
}

// Forgets the channel numbers without stopping or releasing anything; Snd_UnloadAllSe does the
// releasing.
void Snd_ClearSeCache() {
  for (std::int32_t& slot : SeCache) slot = -1;
}

// Loads an effect once; a filled slot makes a second call do nothing. If LoadWave gives -1, the
// slot still counts as empty and a later call tries again.
void Snd_LoadSe(std::int16_t number) {
  if (!SeNumber(number) || SeCache[number] != -1) return;
  SeCache[number] = LoadWave(&GameSoundChannels, SeNames[number], kSndFromArchive | kSndKeep, 0);
}

void Snd_PlaySe(std::int16_t number) { PlaySe(number, false); }

void Snd_PlaySeAlways(std::int16_t number) { PlaySe(number, true); }

void Snd_StopSe(std::int16_t number) {
  if (SeNumber(number) && SeCache[number] != -1) Ds_Stop(&GameSoundChannels, SeCache[number]);
}

void Snd_UnloadSe(std::int16_t number) {
  if (!SeNumber(number) || SeCache[number] == -1) return;
  Ds_ReleaseChannel(&GameSoundChannels, SeCache[number]);
  SeCache[number] = -1;
}

// Each slot is reset after its channel is released, so a second call finds nothing to release
// again.
void Snd_UnloadAllSe() {
  for (std::int32_t& slot : SeCache) {
    if (slot == -1) continue;
    Ds_Stop(&GameSoundChannels, slot);
    Ds_ReleaseChannel(&GameSoundChannels, slot);
    slot = -1;
  }
}
