// The game's sound output: the DirectSound channels with the wave archive,
// the sound events and, when DirectMusic is chosen, the DirectMusic player.
// Start-up builds it (and makes the MIDI window besides); the movie screen
// releases it while a movie has the sound device and builds it again here.
#pragma once

// Builds the sound output as the program start does: DirectSoundReady = 0,
// the events, channels and (DirectMusicOption 1) music player reset and
// bound, the channels started on the main frame with "<game>d_wave.pac"
// when archive_usable accepts it (null: the archive's own check, silent),
// DirectSoundReady = 1 on success; the DirectMusic player started on the
// game folder (MusicOutputState 2 when it starts and a CD state is set);
// the precision of 53 bits; the effect cache emptied and effects 0 and 1
// loaded.
void Shell_BuildSoundOutput(bool (*archive_usable)(const char* path));
