// Stand-alone driver for the fuzz targets when libFuzzer is not used.
//
// Runs LLVMFuzzerTestOneInput over every file of the seed folder and then
// over a fixed number of deterministic mutations of those seeds (cuts,
// bit flips, byte runs, splices), so CI exercises each parser with the same
// inputs every time. Long coverage-guided runs use -DZRN_FUZZ=ON with clang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

struct Rng {
  std::uint64_t s;
  std::uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<std::uint32_t>(s >> 11);
  }
  std::uint32_t Below(std::uint32_t n) { return n ? Next() % n : 0; }
};

std::vector<std::uint8_t> Mutate(const std::vector<std::uint8_t>& seed, Rng& rng) {
  std::vector<std::uint8_t> d = seed;
  const int edits = 1 + static_cast<int>(rng.Below(8));
  for (int e = 0; e < edits; ++e) {
    switch (rng.Below(6)) {
      case 0:  // cut
        if (!d.empty()) d.resize(rng.Below(static_cast<std::uint32_t>(d.size())));
        break;
      case 1:  // flip a bit
        if (!d.empty()) d[rng.Below(static_cast<std::uint32_t>(d.size()))] ^= static_cast<std::uint8_t>(1u << rng.Below(8));
        break;
      case 2:  // set a byte to an edge value
        if (!d.empty()) {
          static const std::uint8_t edges[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
          d[rng.Below(static_cast<std::uint32_t>(d.size()))] = edges[rng.Below(6)];
        }
        break;
      case 3: {  // insert a run
        const std::size_t at = rng.Below(static_cast<std::uint32_t>(d.size() + 1));
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(at), 1 + rng.Below(64), static_cast<std::uint8_t>(rng.Next()));
        break;
      }
      case 4:  // random byte
        if (!d.empty()) d[rng.Below(static_cast<std::uint32_t>(d.size()))] = static_cast<std::uint8_t>(rng.Next());
        break;
      case 5: {  // duplicate a slice
        if (d.size() > 1) {
          const std::size_t a = rng.Below(static_cast<std::uint32_t>(d.size()));
          const std::size_t n = 1 + rng.Below(static_cast<std::uint32_t>(d.size() - a));
          std::vector<std::uint8_t> slice(d.begin() + static_cast<std::ptrdiff_t>(a), d.begin() + static_cast<std::ptrdiff_t>(a + n));
          d.insert(d.begin() + static_cast<std::ptrdiff_t>(rng.Below(static_cast<std::uint32_t>(d.size()))), slice.begin(), slice.end());
        }
        break;
      }
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  std::vector<std::vector<std::uint8_t>> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      runs = std::strtol(argv[i] + 7, nullptr, 10);
      continue;
    }
    const std::filesystem::path p = argv[i];
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(p, ec)) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    } else if (std::filesystem::exists(p, ec)) {
      std::ifstream in(p, std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (seeds.empty()) seeds.emplace_back();
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  Rng rng{0x9E3779B97F4A7C15ull};
  for (long i = 0; i < runs; ++i) {
    const auto& seed = seeds[rng.Below(static_cast<std::uint32_t>(seeds.size()))];
    const std::vector<std::uint8_t> input = Mutate(seed, rng);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("fuzz driver: %zu seeds, %ld mutated inputs, no finding\n", seeds.size(), runs);
  return 0;
}
