// One frame of a movie decoded (run-length, against the frame before) and
// drawn at twice its size through GDI into the desktop, as the video
// window does each frame period (66 ms at 15 frames a second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/avi.h"
#include "platform/headless.h"
#include "platform/vfw.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "tools/forge/movie/movies.h"
#include "tools/forge/sound/pcm.h"

namespace {

void BM_DecodeAndDrawZoomedFrame(benchmark::State& state) {
  platform::Headless_Reset();
  const std::string path = (std::filesystem::temp_directory_path() / "zrn_bench_movie.avi").string();
  forge::sound::File_Write(path, forge::movie::Movie_Build(forge::movie::Movie_Specs()[0]));
  platform::AviError error;
  auto avi = platform::AviFile::Open(path.c_str(), &error);
  if (!avi) {
    state.SkipWithError("the movie does not open");
    return;
  }
  const platform::AviVideoFormat& v = avi->Video();
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  bmi->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), v.width, v.height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
  std::copy(v.palette.begin(), v.palette.end(), bmi->bmiColors);
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                                nullptr);
  HDC dc = GetDC(window);
  int frame = 0;
  for (auto _ : state) {
    if (avi->DecodeFrame(frame) != platform::AviError::Ok) state.SkipWithError("a frame does not decode");
    StretchDIBits(dc, 0, 0, v.width * 2, v.height * 2, 0, 0, v.width, v.height, avi->Pixels(), bmi, DIB_RGB_COLORS,
                  SRCCOPY);
    frame = (frame + 1) % avi->FrameCount();
  }
  ReleaseDC(window, dc);
  DestroyWindow(window);
  std::filesystem::remove(path);
}
BENCHMARK(BM_DecodeAndDrawZoomedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
