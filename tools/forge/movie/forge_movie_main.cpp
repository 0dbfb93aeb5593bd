// forge_movie: writes the game's four movies into a game folder's "movie"
// folder, a contact sheet of their frames, or the small test movie.
//
//   forge_movie <game-folder>
//   forge_movie --sheet <file.png> <game-folder>
//   forge_movie --test <file.avi>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/forge/movie/movies.h"
#include "tools/forge/sound/pcm.h"

int main(int argc, char** argv) {
  std::string error;
  if (argc == 3 && std::strcmp(argv[1], "--test") == 0) {
    if (!forge::sound::File_Write(argv[2], forge::movie::Movie_BuildTest())) {
      std::fprintf(stderr, "forge_movie: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--sheet") == 0) {
    if (!forge::movie::Movie_WriteSheet(argv[3], argv[2], &error)) {
      std::fprintf(stderr, "forge_movie: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: forge_movie <game-folder> | --sheet <file.png> <game-folder> | --test <file.avi>\n");
    return 2;
  }
  if (!forge::movie::Movie_WriteAll(argv[1], &error)) {
    std::fprintf(stderr, "forge_movie: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
