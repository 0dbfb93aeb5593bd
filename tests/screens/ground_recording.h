// A GroundCanvas that records what the practice scene draws, so its
// scripts are checked from their draw logs.
#pragma once

#include <vector>

#include "screens/school/ground_engine.h"

namespace school {

struct Call {
  char how;  // 'S' scaled, 'C' clipped, 'P' a panel
  GroundPicture picture;
  int frame;
  float scale;
  int x, y;
  bool operator==(const Call&) const = default;
};

// Every picture has `frames` frames of w x h pixels unless told otherwise.
class RecordingCanvas : public GroundCanvas {
 public:
  int frames = 200;
  int width = 20;
  int height = 30;
  std::vector<int> frames_of;  // per picture, when set
  std::vector<Call> calls;

  int FrameCount(GroundPicture picture) const override {
    if (picture >= 0 && static_cast<std::size_t>(picture) < frames_of.size())
      return frames_of[static_cast<std::size_t>(picture)];
    return frames;
  }
  int FrameWidth(GroundPicture, int) const override { return width; }
  int FrameHeight(GroundPicture, int) const override { return height; }
  void DrawScaled(GroundPicture picture, int frame, float scale, int x, int y) override {
    calls.push_back({'S', picture, frame, scale, x, y});
  }
  void DrawClipped(GroundPicture picture, int frame, int x, int y) override {
    calls.push_back({'C', picture, frame, 1.0f, x, y});
  }
  void CopyPanel(int panel, int x, int y) override { calls.push_back({'P', panel, 0, 1.0f, x, y}); }
};

}  // namespace school
