// speak_batch: speaks one synthesizer batch and writes its WAVE files one
// after the other, for the reproducibility test to compare across runs.
//
//   speak_batch <game-folder> <names> <out-file> [--stir N]
//
// The batch is the first <names> family-name readings of the game folder
// followed by the umpire's calls (the other voice). --stir draws N numbers from
// the C library's random generator first, as any other library in the
// process may.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/forge/sound/sound_forge.h"
#include "tools/forge/sound/speech.h"

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::strcmp(argv[4], "--stir") == 0)) {
    std::fprintf(stderr, "usage: speak_batch <game-folder> <names> <out-file> [--stir N]\n");
    return 2;
  }
  for (long n = argc == 6 ? std::atol(argv[5]) : 0; n > 0; --n) (void)random();
  std::vector<std::string> readings;
  std::string error;
  if (!forge::sound::Sound_ReadNameReadings(argv[1], &readings, &error)) {
    std::fprintf(stderr, "speak_batch: %s\n", error.c_str());
    return 1;
  }
  std::vector<forge::sound::SpeechItem> items;
  for (std::size_t i = 0; i < readings.size() && i < static_cast<std::size_t>(std::atoi(argv[2])); ++i) {
    items.push_back({readings[i], false});
  }
  for (const forge::sound::Phrase& p : forge::sound::Phrases()) {
    if (p.umpire) items.push_back({p.kana, p.umpire});
  }
  if (items.size() > forge::sound::kSpeechBatch) {
    std::fprintf(stderr, "speak_batch: more than one batch\n");
    return 2;
  }
  std::vector<forge::sound::Pcm16> spoken;
  bool real = false;
  if (!forge::sound::Sound_Speak(items, 1, std::filesystem::temp_directory_path().string(), &spoken, &real)) {
    std::fprintf(stderr, "speak_batch: the batch could not be synthesised\n");
    return 1;
  }
  forge::sound::Bytes out;
  for (const forge::sound::Pcm16& pcm : spoken) {
    const forge::sound::Bytes wav = forge::sound::Wav_Bytes(pcm);
    out.insert(out.end(), wav.begin(), wav.end());
  }
  return forge::sound::File_Write(argv[3], out) ? 0 : 1;
}
