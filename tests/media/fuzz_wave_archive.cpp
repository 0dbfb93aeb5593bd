// The wave archive "d_wave.pac" of any bytes, its sounds looked up by name
// as the game asks for them: a named effect and a batter-name voice chosen
// by the input's first bytes, then the archive file is the rest.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/memory.h"
#include "media/sound_channels.h"
#include "media/wave.h"
#include "platform/headless.h"
#include "tests/fuzz/fuzz_temp_folder.h"

namespace {

void Look(SoundChannels& channels, const char* name) {
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* pcm = nullptr;
  std::int32_t pcm_size = 0;
  if (LoadPCM(&channels, name, 1, &format, &pcm, &pcm_size) == 0) {
    if (!format || pcm_size < 0 || (pcm_size > 0 && !pcm)) std::abort();
    volatile std::uint8_t sink = 0;
    for (std::int32_t i = 0; i < pcm_size; i += 997) sink = static_cast<std::uint8_t>(sink + pcm[i]);
    (void)sink;
  }
  Mem_Free(format);
  Mem_Free(pcm);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder("fuzz_wave_archive");
  if (folder.Path().empty()) std::abort();
  if (size < 3) return 0;
  const std::string path = folder.Path() + "/d_wave.pac";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + 3, 1, size - 3, f);
    std::fclose(f);
  }
  static SoundChannels channels;
  Ds_Reset(&channels);
  std::snprintf(channels.basePath, sizeof channels.basePath, "%s", path.c_str());

  const char* named = Wav_ArchiveName(data[0] % kWaveArchiveNamed);
  if (!named || Wav_FindArchiveIndex(named) != data[0] % kWaveArchiveNamed) std::abort();
  Look(channels, named);
  char voice[16];
  const int n = (data[1] | data[2] << 8) % (kWaveNameVoiceLast + 2);  // 0 and 2,002 are not voices
  std::snprintf(voice, sizeof voice, "%04d.wav", n);
  const int index = Wav_FindArchiveIndex(voice);
  if (index != (n >= kWaveNameVoiceFirst && n <= kWaveNameVoiceLast ? kWaveArchiveNamed - 1 + n : -1)) std::abort();
  Look(channels, voice);
  platform::Headless_ClearMessageBoxLog();
  return 0;
}
