// Reading AVI 1.0 movies: the subset the video window plays.
//
// A movie is a RIFF "AVI " file whose "hdrl" list holds the main header and
// one stream list per stream: exactly one video stream ("vids") and at most
// one audio stream ("auds"). Video is 8-bit, uncompressed (BI_RGB) or
// run-length coded (BI_RLE8), with its colour table; audio is PCM of 8 or
// 16 bits, mono or stereo. The "movi" list holds the frames ("NNdc" or
// "NNdb") and the audio ("NNwb") of those streams; an index is not needed.
// Anything else fails the open. Chunks are found with the layer's bounded
// RIFF reading (win_mm.h): a chunk that does not lie whole inside its
// parent is an error, never a read outside the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win_gdi.h"
#include "platform/win_mm.h"

#ifndef BI_RLE8
#define BI_RLE8 1
#endif

namespace platform {

enum class AviError {
  Ok,
  CannotOpen,   // no such file, or it cannot be read
  NotAvi,       // not a RIFF "AVI " file
  BadHeader,    // a header is missing, too short or out of range
  Unsupported,  // well formed, but outside the subset
  Truncated,    // a chunk runs past its parent or the file
  BadFrame,     // a frame's data does not decode
};

struct AviVideoFormat {
  int width = 0;
  int height = 0;
  DWORD compression = BI_RGB;  // BI_RGB or BI_RLE8
  int colours = 0;             // entries of the colour table
  std::array<RGBQUAD, 256> palette{};
  DWORD rate = 0;   // frames per second = rate / scale
  DWORD scale = 0;
  int stride = 0;   // bytes per row of a decoded frame (a multiple of 4)
};

// Decodes one BI_RLE8 frame into pixels (bottom-up rows of stride bytes,
// width x height): counted runs, the escapes end of line (0 0), end of
// bitmap (0 1), delta (0 2 dx dy) and absolute runs (0 n, n >= 3, padded
// to an even length). Pixels the frame skips keep their value. A run past
// the end of a row or the bitmap, or data that ends inside an escape or a
// run, is BadFrame; data that ends without the end-of-bitmap escape is
// taken as ended.
AviError Avi_DecodeRle8(const std::uint8_t* data, std::size_t size, std::uint8_t* pixels, int width, int height,
                        int stride);

class AviFile {
 public:
  // Opens and checks the whole file; null with the reason on failure.
  static std::unique_ptr<AviFile> Open(const char* path, AviError* error);
  ~AviFile();
  AviFile(const AviFile&) = delete;
  AviFile& operator=(const AviFile&) = delete;

  const AviVideoFormat& Video() const { return video_; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  // The time at which frame i is shown, in microseconds from the start.
  std::uint64_t FrameTimeUs(int frame) const;
  // The length of the video: the end of its last frame.
  std::uint64_t LengthUs() const { return FrameTimeUs(FrameCount()); }

  bool HasAudio() const { return has_audio_; }
  const WAVEFORMATEX& AudioFormat() const { return audio_format_; }
  // Every audio chunk of the movie, in order (whole sample frames).
  const std::vector<std::uint8_t>& Audio() const { return audio_; }

  // Decodes frames in order up to and including `frame` into Pixels() (a
  // run-length frame changes the one before it); an earlier frame starts
  // again from frame 0. BadFrame leaves the picture as far as it got, and
  // a frame number out of range is BadFrame.
  AviError DecodeFrame(int frame);
  // The frame decoded last (bottom-up rows of Video().stride bytes).
  const std::uint8_t* Pixels() const { return pixels_.data(); }
  // Frames decoded so far in this pass (the next frame's number).
  int NextFrame() const { return next_frame_; }

 private:
  AviFile() = default;
  struct Chunk {
    DWORD offset;  // of the data in the file
    DWORD size;
  };
  HMMIO file_ = nullptr;
  AviVideoFormat video_;
  bool has_audio_ = false;
  alignas(8) WAVEFORMATEX audio_format_{};
  std::vector<std::uint8_t> audio_;
  std::vector<Chunk> frames_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> chunk_;
  int next_frame_ = 0;

  AviError ReadHeaders();
  AviError ReadMovieList();
};

}  // namespace platform
