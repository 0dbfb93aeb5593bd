// Any file handed to the WAVE loader (RIFF chunks, PCM or MS-ADPCM), and
// any bytes as an ADPCM format record followed by ADPCM data.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/memory.h"
#include "media/sound_channels.h"
#include "media/wave.h"
#include "platform/adpcm.h"
#include "platform/headless.h"
#include "tests/fuzz/fuzz_temp_folder.h"

// Tries the input in two ways: as a whole file through LoadPCM, then, whether or not that
// succeeded, as a format record and data passed straight to the ADPCM decoder. The second way
// reaches the decoder without valid RIFF chunks around the data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder("fuzz_wave");
  if (folder.Path().empty()) std::abort();
  const std::string& dir = folder.Path();
  const std::string path = dir + "/in.wav";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  // Kept between inputs, so it is reset before each load.
  static SoundChannels channels;
  Ds_Reset(&channels);
  std::snprintf(channels.basePath, sizeof channels.basePath, "%s/", dir.c_str());
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* pcm = nullptr;
  std::int32_t pcm_size = 0;
  if (LoadPCM(&channels, "in.wav", 0, &format, &pcm, &pcm_size) == 0) {
    volatile std::uint8_t sink = 0;
    // Samples bytes 0, 997, 1994 and so on; the volatile sink keeps the reads from being optimised
    // away.
    for (std::int32_t i = 0; i < pcm_size; i += 997) sink = static_cast<std::uint8_t>(sink + pcm[i]);
    (void)sink;
    Mem_Free(format);
    Mem_Free(pcm);
  }
  platform::Headless_ClearMessageBoxLog();

  // The decoder alone: the first bytes are the format record.
  if (size >= 2) {
    // A first byte of 2 asks for a 20-byte record, cut to what the input has left.
    const std::size_t format_size = std::min<std::size_t>(data[0] + 18u, size - 1);
    std::vector<std::uint8_t> record(data + 1, data + 1 + format_size);
    // Zero padding makes a short record readable as a WAVEFORMATEX; format_size still gives the
    // unpadded length.
    record.resize(std::max<std::size_t>(record.size(), sizeof(WAVEFORMATEX)));
    std::vector<std::int16_t> out;
    platform::Adpcm_DecodeToPcm22050Mono(reinterpret_cast<const WAVEFORMATEX*>(record.data()), format_size,
                                         data + 1 + format_size, size - 1 - format_size, &out);
  }
  return 0;
}
