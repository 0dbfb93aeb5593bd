// A recording double of the match's sound layer: every call as one line
// ("play 6", "stop 6", "link a01.wav b01.wav 0007.wav", "music 17 loop"),
// the announcement channels still alive, and an optional note after each
// effect started (what the match was doing then).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "matchui/match_sound.h"

namespace matchuitest {

class RecordingMedia final : public MatchSoundMedia {
 public:
  bool DirectSound() override { return present; }
  void LoadSe(int effect) override { log.push_back("load " + std::to_string(effect)); }
  void PlaySeAlways(int effect) override {
    std::string line = "play " + std::to_string(effect);
    if (note) line += note(effect);
    log.push_back(line);
  }
  void StopSe(int effect) override { log.push_back("stop " + std::to_string(effect)); }
  void WatchSe(int effect) override { log.push_back("watch " + std::to_string(effect)); }
  void ForgetWatch() override { log.push_back("no watch"); }
  int LinkLoad(const char* const* files, int count) override {
    std::string line = "link";
    for (int i = 0; i < count; ++i) line += std::string(" ") + files[i];
    log.push_back(line);
    live.insert(next);
    return next++;
  }
  void PlayChannel(int channel) override { log.push_back("play channel " + std::to_string(channel)); }
  void ReleaseChannel(int channel) override { live.erase(channel); }
  void PlayMusic(int music, bool loop) override {
    log.push_back("music " + std::to_string(music) + (loop ? " loop" : " once"));
  }
  void StopMusic() override { log.push_back("music stop"); }

  bool present = true;
  std::vector<std::string> log;
  std::set<int> live;
  int next = 3;
  std::function<std::string(int effect)> note;
};

}  // namespace matchuitest
