// The match's sounds: the effects and the umpire's voice calls, the
// batter announcement and the band's tunes, as thin wrappers over the
// program's sound layer that apply the user's switches at every call.
//
// MatchSoundMedia is the sound layer as the match uses it (effects by
// number, the joined announcement channel, the watched voice, the music);
// the program's is Siai_GameSoundMedia, tests give a recording double.
#pragma once

#include "data/system.h"
#include "match/field/field_services.h"
#include "match/services.h"

class MatchSoundMedia {
 public:
  virtual ~MatchSoundMedia() = default;
  virtual bool DirectSound() = 0;
  virtual void LoadSe(int effect) = 0;
  virtual void PlaySeAlways(int effect) = 0;
  virtual void StopSe(int effect) = 0;
  // The effect's channel becomes the watched voice (its end sets the
  // voice-finished flag); ForgetWatch: no voice is awaited.
  virtual void WatchSe(int effect) = 0;
  virtual void ForgetWatch() = 0;
  // Joins the files into one channel named "LNK"; the channel, or -1.
  virtual int LinkLoad(const char* const* files, int count) = 0;
  virtual void PlayChannel(int channel) = 0;
  virtual void ReleaseChannel(int channel) = 0;
  virtual void PlayMusic(int music, bool loop) = 0;
  virtual void StopMusic() = 0;
};

// The program's sound layer (media/game_sound.h, media/sound_channels.h).
MatchSoundMedia& Siai_GameSoundMedia();

// The files of a batter's announcement: batting order "aO.wav", field
// position "bP.wav" (not for a pinch hitter) and the name "NNNN.wav";
// returns how many (0 for name voice 0).
struct AnnouncementFiles {
  char order[8] = {};
  char position[8] = {};
  char name[12] = {};
  const char* files[3] = {};
  int count = 0;
};
AnnouncementFiles Siai_AnnouncementFiles(int order, int position, int nameVoice);

class WindowMatchSound final : public MatchSoundService {
 public:
  WindowMatchSound(MatchSoundMedia& media, const SystemRecord& system) : media_(media), system_(system) {}
  ~WindowMatchSound() override;
  WindowMatchSound(const WindowMatchSound&) = delete;
  WindowMatchSound& operator=(const WindowMatchSound&) = delete;

  // Siai_LoadMatchSe: effects 6..29, 81, 82 and 53 into kept channels.
  void LoadEffects();
  void Play(MatchSound sound) override;
  void Stop(MatchSound sound) override;
  void AnnounceBatter(const MatchContext& m) override;
  void PlayMusic(int music, bool loop) override;
  void StopMusic() override;
  // The field's sounds.
  void PlayField(FieldSound sound);

  enum class Family { Effect, Voice };
  // Plays one effect when the device is there, its family is on and the
  // speed draws.
  bool PlayEffect(int effect, Family family);
  void StopEffect(int effect);

 private:
  MatchSoundMedia& media_;
  const SystemRecord& system_;
  int announcement_ = -1;  // the joined channel of the last announcement
};

// The field's services of the match window: its sounds through the
// window's sound service.
class WindowFieldServices final : public FieldServices {
 public:
  explicit WindowFieldServices(WindowMatchSound& sound) : sound_(sound) {}
  void PlaySound(MatchContext& m, FieldSound sound) override;

 private:
  WindowMatchSound& sound_;
};
