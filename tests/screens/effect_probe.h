// Listening for the game's sound effect 0 (the choice click) in a screen
// test: the game's sound events bound to fresh channels over the built
// game's sound archive, effect 0 loaded, and whether it plays now.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/shell/shell_globals.h"
#include "media/game_sound.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"

// Call through ASSERT_NO_FATAL_FAILURE.
inline void ListenForEffectZero() {
  SndEvt_Reset(&GameSoundEvents);
  Ds_Reset(&GameSoundChannels);
  SndEvt_Bind(&GameSoundEvents, nullptr, &GameSoundChannels);
  ASSERT_EQ(Ds_Init(&GameSoundChannels, nullptr, MainFrame.frame, 0, (std::string(ZRN_GAME_DIR) + "/d_wave.pac").c_str(),
                    &GameSoundEvents),
            0);
  Snd_ClearSeCache();
  Snd_LoadSe(0);
  ASSERT_GE(SeCache[0], 0);
}

inline bool EffectZeroPlaying() {
  DWORD status = 0;
  GameSoundChannels.buffer[SeCache[0]]->GetStatus(&status);
  return (status & DSBSTATUS_PLAYING) != 0;
}
