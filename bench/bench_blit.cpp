// Drawing speed: V12 frames drawn straight from their coded rows against a
// row-wise memcpy of the same pixels, a match-sized sprite, scaled actors,
// and the field-view block copy against memcpy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "media/blit.h"
#include "media/block_copy.h"
#include "media/le.h"
#include "media/memory.h"
#include "media/picture.h"
#include "media/scaled.h"

namespace {

constexpr int kW = 640, kH = 480;

// A one-frame picture coded from top-down pixels (rows padded to 4 bytes).
void MakePicture(Picture& pic, const std::vector<std::uint8_t>& pixels, int w, int h, int transparent) {
  std::uint8_t header[16] = {};
  std::uint8_t* rows = Pict_EncodeFrame(header, pixels.data(), w, h, transparent);
  PutLe16(header + 8, 0);
  const V12FrameData fd{header, rows};
  const std::vector<std::uint8_t> palette(V12_PALETTE_SIZE, 0);
  std::uint32_t size = 0;
  std::uint8_t* img = Pict_BuildImage(&fd, 1, palette.data(), 1, &size);
  Mem_Free(rows);
  Pict_Attach(pic, img, size);
}

// A figure-like sprite: about `percent` of each row transparent, in runs.
std::vector<std::uint8_t> Sprite(int w, int h, int percent, std::uint8_t t) {
  std::mt19937 rng(42);
  const int stride = (w + 3) & ~3;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(stride * h), t);
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      const bool clear = static_cast<int>(rng() % 100) < percent;
      const int n = 1 + static_cast<int>(rng() % 10);
      for (int i = 0; i < n && x < w; ++i, ++x) {
        px[static_cast<std::size_t>(y * stride + x)] = clear ? t : static_cast<std::uint8_t>(20 + rng() % 200);
      }
    }
  }
  return px;
}

void BM_DrawClippedOpaque640x480(benchmark::State& state) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 + i / kW);
  Picture pic;
  MakePicture(pic, px, kW, kH, -1);  // no transparent colour: one run per row
  std::vector<std::uint8_t> page(px.size());
  const ImageView v = View_Make(page.data(), kW, kH, kW);
  for (auto _ : state) {
    Pict_DrawClipped(pic, &v, &v, 0, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_DrawClippedOpaque640x480);

// The yardstick: the same pixels copied row by row with memcpy.
void BM_RowMemcpy640x480(benchmark::State& state) {
  std::vector<std::uint8_t> src(static_cast<std::size_t>(kW) * kH, 3), dst(src.size());
  // The row length as a run-time value, as the draw sees it (a fixed 640
  // would let the compiler inline its own copy).
  std::size_t row = kW;
  benchmark::DoNotOptimize(row);
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y) std::memcpy(dst.data() + y * row, src.data() + y * row, row);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_RowMemcpy640x480);

// A 64 x 96 figure with 40% transparency, drawn clipped onto the field view.
void BM_DrawSprite64x96(benchmark::State& state) {
  Picture pic;
  MakePicture(pic, Sprite(64, 96, 40, 0), 64, 96, 0);
  std::vector<std::uint8_t> page(static_cast<std::size_t>(kW) * kH);
  const ImageView v = View_Make(page.data(), kW, kH, kW);
  for (auto _ : state) {
    Pict_DrawClipped(pic, &v, &v, 300, 200, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DrawSprite64x96);

// Match actors are drawn at 0.6 of their size, plain or shadowed.
void BM_DrawScaledSprite(benchmark::State& state) {
  Picture pic;
  MakePicture(pic, Sprite(64, 96, 40, 0), 64, 96, 0);
  std::vector<std::uint8_t> page(static_cast<std::size_t>(kW) * kH);
  const ImageView v = View_Make(page.data(), kW, kH, kW);
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  const bool shadowed = state.range(1) != 0;
  for (auto _ : state) {
    if (shadowed) {
      Pict_DrawScaledShadowed(30, scale, pic, &v, 300, 200, 0);
    } else {
      Pict_DrawScaled(scale, pic, &v, 300, 200, 0);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DrawScaledSprite)->Args({60, 0})->Args({60, 1})->Args({100, 0})->Args({200, 0});

void BM_BlitCopy640x480(benchmark::State& state) {
  const int stride = static_cast<int>(state.range(0));
  std::vector<std::uint8_t> src(static_cast<std::size_t>(stride) * kH, 5), dst(static_cast<std::size_t>(kW) * kH);
  for (auto _ : state) {
    Blit_Copy640x480(dst.data(), src.data(), stride);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_BlitCopy640x480)->Arg(640)->Arg(700);

void BM_Memcpy640x480(benchmark::State& state) {
  std::vector<std::uint8_t> src(static_cast<std::size_t>(kW) * kH, 5), dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_Memcpy640x480);

}  // namespace
