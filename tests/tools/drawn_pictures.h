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

// The pictures of one part of the archive: those whose index in
// art::Pictures() leaves `part` when divided by `parts`. What is not drawn
// yet is drawn on two threads, as the forge shares the work. The frames
// are those of art::Pictures()[i] at index i.
inline const std::vector<std::vector<art::Frame>>& DrawnPart(std::size_t part, std::size_t parts) {
  DrawnStore& s = Store();
  const std::vector<art::PictureMaker>& makers = art::Pictures();
  std::atomic<std::size_t> next{part};
  auto work = [&] {
    for (std::size_t i = next.fetch_add(parts); i < makers.size(); i = next.fetch_add(parts)) {
      if (!s.drawn[i]) s.frames[i] = makers[i].draw();
    }
  };
  std::thread other(work);
  work();
  other.join();
  for (std::size_t i = part; i < makers.size(); i += parts) s.drawn[i] = 1;
  return s.frames;
}

}  // namespace arttest
