// Decoding CP932 text to code points, as text drawing does per character.
#include "platform/cp932.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_DecodeMixedText(benchmark::State& state) {
  const std::string text = cp932::FromUtf8("第１打席、ﾄﾞﾗｲﾌﾞ打球はセンター前へ。ランナー①は三塁へ！ abc 123");
  for (auto _ : state) {
    char32_t sum = 0;
    std::size_t pos = 0;
    while (pos < text.size()) sum += cp932::Decode(text, pos);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeMixedText);
