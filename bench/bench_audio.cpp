// The mixer: the cost of mixing 10 ms (441 frames at 44,100 Hz) with 32
// voices playing, against the 10 ms of real time it stands for (the target
// is under 5 %, 500 us, on one core).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/dsound.h"
#include "platform/headless.h"

namespace {

void BM_Mix10msWith32Voices(benchmark::State& state) {
  platform::Headless_Reset();
  LPDIRECTSOUND ds = nullptr;
  DirectSoundCreate(nullptr, &ds, nullptr);
  ds->SetCooperativeLevel(reinterpret_cast<HWND>(1), DSSCL_NORMAL);
  std::vector<LPDIRECTSOUNDBUFFER> buffers;
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    // Mono 22,050 Hz and stereo 44,100 Hz, 8 and 16 bits, panned and
    // attenuated: the resampling paths the game's sounds take.
    const WORD channels = (i % 4 == 3) ? 2 : 1;
    const DWORD rate = (i % 4 == 3) ? 44100 : 22050;
    const WORD bits = (i % 4 == 2) ? 8 : 16;
    WAVEFORMATEX f{WAVE_FORMAT_PCM, channels, rate, rate * channels * bits / 8,
                   static_cast<WORD>(channels * bits / 8), bits, 0};
    DSBUFFERDESC d{20, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY,
                   f.nAvgBytesPerSec, 0, &f};
    LPDIRECTSOUNDBUFFER b = nullptr;
    ds->CreateSoundBuffer(&d, &b, nullptr);
    void* p1;
    void* p2;
    DWORD n1, n2;
    b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER);
    for (DWORD k = 0; k < n1; ++k) static_cast<std::uint8_t*>(p1)[k] = static_cast<std::uint8_t>(k * 7 + i);
    b->Unlock(p1, n1, p2, n2);
    b->SetPan((i % 5 - 2) * 1000);
    b->SetVolume(-(i % 3) * 300);
    b->Play(0, 0, DSBPLAY_LOOPING);
    buffers.push_back(b);
  }
  std::vector<std::int16_t> out(platform::kAudioBlockFrames * 2);
  for (auto _ : state) {
    platform::Audio_Render(out.data(), platform::kAudioBlockFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["share_of_real_time_%"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.0001, benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
  for (LPDIRECTSOUNDBUFFER b : buffers) b->Release();
  ds->Release();
}
BENCHMARK(BM_Mix10msWith32Voices)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
