// The match's sounds over the program's sound layer.
#include "matchui/match_sound.h"

#include <cstdio>

#include "match/context.h"

#include "media/game_sound.h"
#include "media/sound_channels.h"

namespace {

constexpr int kCrowd = 6;
constexpr int kGameSetVoice = 23;
constexpr int kHomeRunFanfare = 14;
constexpr int kFastestSpeed = 3;

// Passes each call on to the program's sound layer and has no state of its own; channels, cache
// and watch are the program's globals. WindowMatchSound decides what is played and reaches the
// sound layer only through this interface.
class GameSoundMedia final : public MatchSoundMedia {
 public:
  bool DirectSound() override { return DirectSoundReady != 0; }
  void LoadSe(int effect) override { Snd_LoadSe(static_cast<std::int16_t>(effect)); }
  void PlaySeAlways(int effect) override { Snd_PlaySeAlways(static_cast<std::int16_t>(effect)); }
  void StopSe(int effect) override { Snd_StopSe(static_cast<std::int16_t>(effect)); }
  void WatchSe(int effect) override {
    // An effect outside the cache counts as having no channel, like a cached value below 0; then
    // there is nothing to watch.
    const int channel = effect >= 0 && effect < kSeCacheSlots ? SeCache[effect] : -1;
    if (channel < 0) {
      ForgetWatch();
      return;
    }
    WatchedChannel = static_cast<std::int8_t>(channel);
    // Cleared so that the end of an earlier sound is not taken for the end of this one.
    WatchedChannelEnded = 0;
  }
  void ForgetWatch() override {
    WatchedChannel = -1;
    // With no channel to watch, the sound counts as ended, so that a wait for it does not hang.
    WatchedChannelEnded = 1;
  }
  int LinkLoad(const char* const* files, int count) override {
    // LinkLoadWave takes its files as separate arguments, so each possible count is written out.
    // An announcement has two files, or three with the position; another count fails with -1.
    switch (count) {
      case 2:
        return LinkLoadWave(&GameSoundChannels, "LNK", 1, 0, 2, files[0], files[1]);
      case 3:
        return LinkLoadWave(&GameSoundChannels, "LNK", 1, 0, 3, files[0], files[1], files[2]);
      default:
        return -1;
    }
  }
  void PlayChannel(int channel) override { Ds_Play(&GameSoundChannels, channel); }
  void ReleaseChannel(int channel) override { Ds_ReleaseChannel(&GameSoundChannels, channel); }
  // The band's tunes repeat without end (-1), the home-run fanfare plays
  // once (1). A count of 0 would make the music window play the tune to its
  // end before returning, the whole match and its menus standing still.
  void PlayMusic(int music, bool loop) override {
    Bgm_Play(static_cast<std::int8_t>(music), static_cast<std::int8_t>(loop ? -1 : 1));
  }
  void StopMusic() override { Bgm_Stop(); }
};

}  // namespace

// Created on the first call and shared by all callers until the program ends.
MatchSoundMedia& Siai_GameSoundMedia() {
  static GameSoundMedia media;
  return media;
}

// Order 3, position 5 and name voice 42 give a04.wav, b06.wav and 0042.wav, played in that
// sequence. A position outside 0 to 8 is left out, leaving two files. An order outside 0 to 8 or a
// voice outside 1 to 9999 adds no file at all; the upper limit keeps the name at four digits.
AnnouncementFiles Siai_AnnouncementFiles(int order, int position, int nameVoice) {
  AnnouncementFiles a;
  if (nameVoice <= 0 || nameVoice > 9999 || order < 0 || order > 8) return a;
  std::snprintf(a.order, sizeof a.order, "a0%d.wav", order + 1);
  std::snprintf(a.name, sizeof a.name, "%04d.wav", nameVoice);
  a.files[a.count++] = a.order;
  if (position >= 0 && position <= 8) {
    std::snprintf(a.position, sizeof a.position, "b0%d.wav", position + 1);
    a.files[a.count++] = a.position;
  }
  a.files[a.count++] = a.name;
  return a;
}

// A negative announcement_ means that no channel is held. media_ is used here, so it must outlive
// this object.
WindowMatchSound::~WindowMatchSound() {
  if (announcement_ >= 0) media_.ReleaseChannel(announcement_);
}

void WindowMatchSound::LoadEffects() {
  if (!media_.DirectSound()) return;
  // These loads cover the effect numbers that Play and PlayField use; a new number outside them
  // has to be added here.
  for (int e = 6; e <= 29; ++e) media_.LoadSe(e);
  media_.LoadSe(81);
  media_.LoadSe(82);
  media_.LoadSe(53);
}

// True only if the effect was handed on to be played. Without DirectSound, at the fastest match
// speed or with its family switched off it is dropped, and GameEnd relies on the result to know
// whether there is a call to wait for.
bool WindowMatchSound::PlayEffect(int effect, Family family) {
  if (!media_.DirectSound() || system_.match_speed == kFastestSpeed) return false;
  if (family == Family::Effect ? system_.effects_off == 1 : system_.umpire_voice_off == 1) return false;
  media_.PlaySeAlways(effect);
  return true;
}

// Unlike PlayEffect this does not look at the match speed, so a crowd sound started earlier can
// still be stopped after a change to the fastest speed.
void WindowMatchSound::StopEffect(int effect) {
  if (media_.DirectSound() && system_.effects_off != 1) media_.StopSe(effect);
}

void WindowMatchSound::Play(MatchSound sound) {
  switch (sound) {
    case MatchSound::BatMeetsBall:
      PlayEffect(8, Family::Effect);
      return;
    case MatchSound::MittHard:
      PlayEffect(9, Family::Effect);
      return;
    case MatchSound::MittSoft:
      PlayEffect(10, Family::Effect);
      return;
    case MatchSound::HitByPitchVoice:
      // Belongs to the effects family, so the effects switch governs it and not the one for the
      // umpire's voice.
      PlayEffect(29, Family::Effect);
      return;
    case MatchSound::Strike:
      PlayEffect(16, Family::Voice);
      return;
    case MatchSound::StrikeOut:
      PlayEffect(17, Family::Voice);
      return;
    case MatchSound::Ball:
      PlayEffect(18, Family::Voice);
      return;
    case MatchSound::BallFour:
      PlayEffect(19, Family::Voice);
      return;
    case MatchSound::Time:
      PlayEffect(21, Family::Voice);
      return;
    case MatchSound::PlayBall:
      PlayEffect(22, Family::Voice);
      return;
    case MatchSound::GameEnd:
      // The end of the match waits for this call; a call not started is
      // not awaited.
      if (PlayEffect(kGameSetVoice, Family::Voice)) {
        media_.WatchSe(kGameSetVoice);
      } else {
        media_.ForgetWatch();
      }
      return;
    case MatchSound::Crowd:
      PlayEffect(kCrowd, Family::Effect);
      return;
    case MatchSound::HomeRunFanfare:
      // The crowd makes way for the fanfare. At the fastest speed it is still stopped, though no
      // fanfare follows.
      StopEffect(kCrowd);
      PlayEffect(kHomeRunFanfare, Family::Effect);
      return;
  }
}

// Only the crowd and the fanfare can be stopped; other sounds are ignored and play out.
void WindowMatchSound::Stop(MatchSound sound) {
  if (sound == MatchSound::Crowd) StopEffect(kCrowd);
  if (sound == MatchSound::HomeRunFanfare) StopEffect(kHomeRunFanfare);
}

// Announces the batter now up from the side's batting slot. Each early return comes before the
// release, so when there is nothing to announce the previous announcement keeps its channel.
void WindowMatchSound::AnnounceBatter(const MatchContext& m) {
  if (!media_.DirectSound() || system_.voice == 1) return;
  const int batting = Match_BattingSide(m);
  const int order = m.side[batting].battingSlot;
  if (order < 0 || order > 8) return;
  // The nine batters' figures follow each other from kActorFirstBatter in batting order, so the
  // slot is the offset.
  const MatchActor& figure = m.actors[static_cast<std::size_t>(kActorFirstBatter + order)];
  const PlayerRecord* players = m.side[batting].players;
  if (players == nullptr || figure.playerIndex >= TEAM_PLAYERS) return;
  const AnnouncementFiles a =
      Siai_AnnouncementFiles(order, figure.lineupInfo[3], players[figure.playerIndex].family_name_id);
  if (a.count == 0) return;
  // One announcement channel at a time: the last batter's goes.
  if (announcement_ >= 0) media_.ReleaseChannel(announcement_);
  // A failed load leaves a negative value, which is not played now and not released later.
  announcement_ = media_.LinkLoad(a.files, a.count);
  if (announcement_ >= 0) media_.PlayChannel(announcement_);
}

// Music goes straight through: neither the match speed nor the sound switches are tested here.
void WindowMatchSound::PlayMusic(int music, bool loop) { media_.PlayMusic(music, loop); }
void WindowMatchSound::StopMusic() { media_.StopMusic(); }

// Plays the sounds of the field play under the same rules as Play. The home run and the game-set
// call go through Play itself, to get the crowd's stop and the watch on the call as well.
void WindowMatchSound::PlayField(FieldSound sound) {
  switch (sound) {
    case FieldSound::HomeRunEffect:
      Play(MatchSound::HomeRunFanfare);
      return;
    case FieldSound::OutVoice:
      PlayEffect(24, Family::Voice);
      return;
    case FieldSound::FoulVoice:
      PlayEffect(27, Family::Voice);
      return;
    case FieldSound::BallContactRestart:
      // Stopped first so that the crowd starts again from its beginning.
      StopEffect(kCrowd);
      PlayEffect(kCrowd, Family::Effect);
      return;
    case FieldSound::OpeningBow:
      PlayEffect(82, Family::Effect);
      return;
    case FieldSound::OpeningSendOff:
      PlayEffect(53, Family::Effect);
      return;
    case FieldSound::ChangeVoice:
      PlayEffect(20, Family::Voice);
      return;
    case FieldSound::SafeVoice:
      PlayEffect(25, Family::Voice);
      return;
    case FieldSound::GameSetVoice:
      Play(MatchSound::GameEnd);
      return;
    case FieldSound::CatchEffect:
      PlayEffect(11, Family::Effect);
      return;
    case FieldSound::MuffEffect:
      PlayEffect(81, Family::Effect);
      return;
    case FieldSound::BounceEffect:
      PlayEffect(13, Family::Effect);
      return;
  }
}

// The context is not needed: the sound object holds the settings and the media it uses.
void WindowFieldServices::PlaySound(MatchContext&, FieldSound sound) { sound_.PlayField(sound); }
