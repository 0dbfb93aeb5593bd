// The forge's pictures drawn once per test program and kept: the suites
// that look at every drawing share one drawing of the archive instead of
// each drawing it again (the drawing is most of their time).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "tools/forge/art/art.h"
#include "tools/forge/art/pictures.h"

namespace arttest {

// The frames of art::Pictures()[i], by index, drawn on first use.
struct DrawnStore {
  std::vector<std::vector<art::Frame>> frames;
  std::vector<char> drawn;
};

inline DrawnStore& Store() {
  static DrawnStore store = [] {
    DrawnStore s;
    s.frames.resize(art::Pictures().size());
    s.drawn.assign(art::Pictures().size(), 0);
    return s;
  }();
  return store;
}

// One picture's frames (drawn now when not yet drawn).
inline const std::vector<art::Frame>& Drawn(const art::PictureMaker& maker) {
  const std::size_t i = static_cast<std::size_t>(&maker - art::Pictures().data());
  DrawnStore& s = Store();
  if (!s.drawn[i]) {
    s.frames[i] = maker.draw();
    s.drawn[i] = 1;
  }
  return s.frames[i];
}

// Every picture's frames, in the order of art::Pictures(); what is not
// drawn yet is drawn on two threads, as the forge shares the work.
inline const std::vector<std::vector<art::Frame>>& DrawnAll() {
  DrawnStore& s = Store();
  const std::vector<art::PictureMaker>& makers = art::Pictures();
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < makers.size(); i = next++) {
      if (!s.drawn[i]) s.frames[i] = makers[i].draw();
    }
  };
  std::thread other(work);
  work();
  other.join();
  std::fill(s.drawn.begin(), s.drawn.end(), 1);
  return s.frames;
}

}  // namespace arttest
