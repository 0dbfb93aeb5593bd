// LZSS decoding of a picture-archive member and of incompressible data,
// against zlib inflate of the same bytes packed by deflate level 6.
// Target: the LZSS decoder at least as fast as inflate on picture data.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "media/lzss.h"
#include "media/memory.h"
#include "media/picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 640 x 480 opaque background as the game's screens have them: a
// dithered sky gradient, flat buildings with repeating windows, a noisy
// field, then coded as a one-frame V12 image with one palette.
Bytes ScenePicture() {
  const int w = 640, h = 480;
  Bytes px(static_cast<std::size_t>(w * h));
  // A fixed seed gives the same pixels on every run, so timings and packed sizes stay comparable.
  std::mt19937 rng(7);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t v;
      if (y < 160) {
        const int band = y / 10;
        // Bands are ten rows of one value; in the lower five, every other pixel takes the next
        // band's value. Row 15 is in band 1: x = 1 gives 21, x = 0 gives 22.
        v = static_cast<std::uint8_t>(20 + band + (((x ^ y) & 1) && (y % 10) >= 5 ? 1 : 0));
      } else if (y < 360) {
        const int building = x / 80;
        // An 8 x 8 window in each 16 x 20 cell. A building is 80 pixels wide, five whole cells, so
        // no window is cut at its edge.
        const bool window = (x % 16) >= 4 && (x % 16) < 12 && (y % 20) >= 6 && (y % 20) < 14;
        v = static_cast<std::uint8_t>(window ? 90 + building % 3 : 60 + building);
      } else {
        v = static_cast<std::uint8_t>(120 + rng() % 6);
      }
      px[static_cast<std::size_t>(y * w + x)] = v;
    }
  }
  std::uint8_t header[16] = {};
  std::uint8_t* rows = Pict_EncodeFrame(header, px.data(), w, h, -1);
  Bytes palette(768);
  // The cast wraps modulo 256: entry 86 is 258, stored as 2.
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i * 3);
  V12FrameData frame{header, rows};
  std::uint32_t size = 0;
  std::uint8_t* image = Pict_BuildImage(&frame, 1, palette.data(), 1, &size);
  // Copied out so that both library buffers can go back through Mem_Free; rows has to outlive the
  // build, since frame points at it.
  Bytes out(image, image + size);
  Mem_Free(rows);
  Mem_Free(image);
  return out;
}

Bytes RandomBytes(std::size_t n) {
  Bytes b(n);
  std::mt19937 rng(11);
  for (auto& v : b) v = static_cast<std::uint8_t>(rng());
  return b;
}

Bytes LzssPack(const Bytes& in) {
  // The encoder needs room for the worst case up front; the buffer is then cut to the length it
  // returns.
  Bytes out(static_cast<std::size_t>(Lzss_MaxPacked(static_cast<std::uint32_t>(in.size()))));
  out.resize(Lzss_Encode(static_cast<std::uint32_t>(in.size()), in.data(), out.data()));
  return out;
}

Bytes ZlibPack(const Bytes& in) {
  // n goes in as the capacity of out and comes back as the packed length.
  uLongf n = compressBound(static_cast<uLong>(in.size()));
  Bytes out(n);
  compress2(out.data(), &n, in.data(), static_cast<uLong>(in.size()), 6);
  out.resize(n);
  return out;
}

// Both inputs are built on the first call, whichever is asked for; callers fetch theirs before the
// timed loop. Any value but 0 selects the noise.
const Bytes& Input(int which) {
  static const Bytes scene = ScenePicture();
  static const Bytes noise = RandomBytes(640 * 480);
  return which == 0 ? scene : noise;
}

void BM_LzssDecode(benchmark::State& state) {
  const Bytes& in = Input(static_cast<int>(state.range(0)));
  const Bytes packed = LzssPack(in);
  Bytes out(in.size());
  for (auto _ : state) {
    const std::int32_t n = Lzss_Decode(static_cast<std::uint32_t>(packed.size()), packed.data(), out.data(),
                                       static_cast<std::uint32_t>(out.size()));
    benchmark::DoNotOptimize(n);
    // Makes the decoded bytes count as used, which keeping n alone would not do.
    benchmark::ClobberMemory();
  }
  // Checked once, outside the timing, on what the last pass left in out.
  if (out != in) state.SkipWithError("LZSS round trip differs");
  // Counts unpacked bytes, so the rate compares directly with inflate although the packed sizes
  // differ.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(in.size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(in.size());
}

void BM_ZlibInflate(benchmark::State& state) {
  const Bytes& in = Input(static_cast<int>(state.range(0)));
  const Bytes packed = ZlibPack(in);
  Bytes out(in.size());
  for (auto _ : state) {
    // Reset on every pass, because uncompress replaces the capacity with the length it produced.
    uLongf n = static_cast<uLongf>(out.size());
    const int rc = uncompress(out.data(), &n, packed.data(), static_cast<uLong>(packed.size()));
    benchmark::DoNotOptimize(rc);
    benchmark::ClobberMemory();
  }
  if (out != in) state.SkipWithError("zlib round trip differs");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(in.size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(in.size());
}

void BM_LzssEncode(benchmark::State& state) {
  const Bytes& in = Input(static_cast<int>(state.range(0)));
  Bytes out(static_cast<std::size_t>(Lzss_MaxPacked(static_cast<std::uint32_t>(in.size()))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Lzss_Encode(static_cast<std::uint32_t>(in.size()), in.data(), out.data()));
  }
  // Counts the bytes read, not the packed bytes written.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(in.size()));
}

// Argument 0: the 640 x 480 picture member; 1: random bytes of the same size.
BENCHMARK(BM_LzssDecode)->Arg(0)->Arg(1);
BENCHMARK(BM_ZlibInflate)->Arg(0)->Arg(1);
BENCHMARK(BM_LzssEncode)->Arg(0)->Arg(1);

}  // namespace
