// Any file handed to the AVI reader: the open, every frame decoded in
// order and the sound read, as the video window plays a movie.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/avi.h"
#include "tests/fuzz/fuzz_temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The folder is made once per process, and each input overwrites the same file in it.
  static const fuzz::TempFolder folder("fuzz_avi");
  if (folder.Path().empty()) std::abort();
  const std::string path = folder.Path() + "/in.avi";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  platform::AviError error = platform::AviError::Ok;
  auto avi = platform::AviFile::Open(path.c_str(), &error);
  if (!avi) {
    // A failed open must give a reason, so a null result with the error still at Ok is a fault.
    if (error == platform::AviError::Ok) __builtin_trap();
    return 0;
  }
  const platform::AviVideoFormat& v = avi->Video();
  if (v.width < 1 || v.height < 1 || v.stride < v.width || avi->FrameCount() < 1) __builtin_trap();
  if (avi->HasAudio() && avi->Audio().size() % avi->AudioFormat().nBlockAlign != 0) __builtin_trap();
  volatile std::uint8_t sink = 0;
  for (int i = 0; i < avi->FrameCount(); ++i) {
    // Frames are decoded in order, and the first failure ends the video part but not the sound
    // read.
    if (avi->DecodeFrame(i) != platform::AviError::Ok) break;
    // The volatile sink keeps the compiler from dropping the pixel reads, so a bad buffer is
    // actually touched.
    sink = static_cast<std::uint8_t>(sink + avi->Pixels()[static_cast<std::size_t>(i) % v.stride]);
  }
  for (std::size_t i = 0; i < avi->Audio().size(); i += 4093) sink = static_cast<std::uint8_t>(sink + avi->Audio()[i]);
  (void)sink;
  if (avi->LengthUs() < avi->FrameTimeUs(avi->FrameCount() - 1)) __builtin_trap();
  return 0;
}
