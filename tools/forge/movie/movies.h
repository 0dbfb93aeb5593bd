// The game's four movies, drawn with the art kit and scored with the
// forge's tunes: the opening "OP.avi" (a stadium, a pitcher and a batter,
// the title card), the gates of the summer and the spring national
// tournaments "enter01.avi" and "enter02.avi", and the entrance march
// round the field "main.avi". 320 x 240, 15 frames a second, the game
// palette; the sound is a tune rendered through the platform's MIDI
// synthesizer (silent without a sound font). The bytes depend on nothing
// but the code and the sound font.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/forge/art/art.h"
#include "tools/forge/movie/avi_writer.h"

namespace forge::movie {

struct MovieSpec {
  std::string file;   // inside the game folder's "movie" folder
  std::string tune;   // the tune's file name in the tune table
  int frames = 0;     // at 15 frames a second
  std::function<void(art::Canvas&, int frame)> draw;
};

// The four movies in the order of their index in the game (0 to 3).
const std::vector<MovieSpec>& Movie_Specs();

// Draws and codes one movie with its sound.
Bytes Movie_Build(const MovieSpec& spec);

// A movie of four frames (a square moving over a ground) with a 440 Hz
// tone, for tests of the player.
Bytes Movie_BuildTest();

// Writes the four movies into <game_folder>/movie; false with the reason.
bool Movie_WriteAll(const std::string& game_folder, std::string* error);

// A contact sheet of frames decoded back from the written movies.
bool Movie_WriteSheet(const std::string& game_folder, const std::string& png, std::string* error);

}  // namespace forge::movie
