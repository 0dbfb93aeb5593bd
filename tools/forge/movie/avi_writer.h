// Writing AVI 1.0 movies in the subset the platform's video window reads:
// one 8-bit run-length coded (BI_RLE8) video stream with its colour table
// and one 22,050 Hz mono 16-bit PCM stream, interleaved frame by frame in
// "movi", with an "idx1" index. A frame is coded against the one before it
// (unchanged stretches are skipped with the delta and end-of-line escapes);
// every `key_interval`-th frame is coded whole.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/forge/art/art.h"

namespace forge::movie {

using Bytes = std::vector<std::uint8_t>;

// Codes one frame of bottom-up rows (width x height, rows of `stride`
// bytes) as BI_RLE8; with `previous` (same layout) only the pixels that
// differ from it are coded.
Bytes Rle8_Encode(const std::uint8_t* pixels, const std::uint8_t* previous, int width, int height, int stride);

struct MovieFormat {
  int width = 320;
  int height = 240;
  int fps = 15;
  int key_interval = 15;  // a whole frame every second
  int audio_rate = 22050;
};

class AviWriter {
 public:
  // The colour table is the game palette.
  explicit AviWriter(const MovieFormat& format = {});
  // Adds a frame (a canvas of the movie's size, top row first).
  void AddFrame(const art::Canvas& frame);
  // The sound of the whole movie (mono 16-bit at the audio rate); cut or
  // padded with silence to the length of the frames.
  void SetAudio(const std::vector<std::int16_t>& pcm) { audio_ = pcm; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  // The whole file.
  Bytes Finish() const;

 private:
  struct CodedFrame {
    Bytes data;
    bool key;
  };
  MovieFormat format_;
  std::vector<CodedFrame> frames_;
  std::vector<std::uint8_t> previous_;
  std::vector<std::int16_t> audio_;
};

}  // namespace forge::movie
