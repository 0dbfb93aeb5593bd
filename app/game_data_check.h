// The game folder's data files, checked once at start-up so that a missing
// or damaged install names the file at fault instead of running on zeros
// or showing boxes that say nothing of where the fault is.
//
// Each failure is one message box that names the file with the game
// folder's path. Without the picture archive, the master data or the
// stadium maps there is no game: start-up ends. Without a usable sound
// archive the game goes on silent; a damaged conversation script leaves the
// script window empty.
#pragma once

// The picture archive "v12.fos", every master file of "MasterEX" and the
// ground maps "mask\mask1.dat", "mask2.dat", "mask4.dat" (refused: -1
// after the box), then "script\mes.scr" (a box, and 0). 0 when start-up
// may go on.
int GameData_CheckAtStartup();

// Whether the sound archive at path (GameDirectory + "d_wave.pac") can be
// used; false after a box saying the game goes on without sound.
bool GameData_SoundArchiveUsable(const char* path);
