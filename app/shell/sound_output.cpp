/*
 * Resets the shared event, channel and music objects, binds them together, and only then starts
 * the devices, so each start receives objects already wired to each other. The caller gets no
 * result: a failed start of the wave channels shows only as DirectSoundReady staying 0.
 */
#include "app/shell/sound_output.h"

#include <cstdio>

#include "app/shell/shell_globals.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/music_player.h"
#include "media/path_util.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "media/wave.h"
#include "platform/crt.h"

void Shell_BuildSoundOutput(bool (*archive_usable)(const char* path)) {
  char archive[MAX_PATH + 16];  // the game folder is at most 259 bytes
  std::snprintf(archive, sizeof archive, "%sd_wave.pac", GameDirectory);
  DirectSoundReady = 0;
  SndEvt_Reset(&GameSoundEvents);
  Ds_Reset(&GameSoundChannels);
  if (DirectMusicOption == 1) Dm_Reset(&GameMusicPlayer);
  SndEvt_Bind(&GameSoundEvents, &GameMusicPlayer, &GameSoundChannels);
  const bool usable = archive_usable ? archive_usable(archive) : Wav_CheckArchive(archive);
  // The && keeps Ds_Init from running on a refused archive.
  if (usable && Ds_Init(&GameSoundChannels, nullptr, MainFrame.frame, 0, archive, &GameSoundEvents) != -1) {
    DirectSoundReady = 1;
  }
  DisplayInfo.direct_sound_ready = DirectSoundReady;
  if (DirectMusicOption == 1) {
    if (Dm_Init(&GameMusicPlayer, MainFrame.frame, GameDirectory, &GameSoundEvents, &GameSoundChannels) != -1 &&
        CdState != 0) {
      MidiState = 2;  // DirectMusic plays the MIDI files
    }
  }
  // A zero mask only reads the control word, so it is written just when the precision bits differ.
  if ((_controlfp(0, 0) & _MCW_PC) != _PC_53) _controlfp(_PC_53, _MCW_PC);  // the sound start may have changed it
  Snd_ClearSeCache();
  Snd_LoadSe(0);
  Snd_LoadSe(1);
}
