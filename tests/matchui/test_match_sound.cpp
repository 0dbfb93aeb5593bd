// The match's sounds on a recording double of the sound layer: the
// switches against each family, the announcement's files and its one
// channel, the game-set call the end of the match waits for, and the
// field's sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/context.h"
#include "matchui/match_sound.h"
#include "tests/matchui/recording_media.h"

namespace {

using matchuitest::RecordingMedia;

// A match whose side batting first has the batter of order `order` (his
// figure at field position `position`, name voice `voice`) up.
struct Batter {
  std::unique_ptr<MatchContext> m = std::make_unique<MatchContext>();
  // MatchContext gets only a pointer into this vector, so the Batter must outlive each use of m,
  // and the vector must not be resized after Up.
  std::vector<PlayerRecord> players = std::vector<PlayerRecord>(TEAM_PLAYERS);
  // Can be called again on the same match to bring up the next batter: the batting slot moves on,
  // and figures set earlier keep their values.
  void Up(int order, int position, int voice) {
    // Half-inning 0 puts side[0] at bat, the side filled in below.
    m->progress.halfInning = 0;
    m->side[0].players = players.data();
    m->side[0].battingSlot = static_cast<std::int8_t>(order);
    MatchActor& figure = m->actors[static_cast<std::size_t>(kActorFirstBatter + order)];
    // The roster index is kept apart from the order (order 4 is player 24), so code that mixes up
    // the two finds a player with name voice 0 and announces nothing.
    figure.playerIndex = static_cast<std::uint8_t>(20 + order);
    figure.lineupInfo[3] = static_cast<std::uint8_t>(position);
    players[static_cast<std::size_t>(20 + order)].family_name_id = static_cast<std::uint16_t>(voice);
  }
};

// The same five calls run under each row of settings and the whole log is compared, so a call that
// should have been dropped fails the test as surely as a missing one.
TEST(MatchSound, SwitchesAgainstEachFamily) {
  struct Case {
    const char* what;
    bool device;
    int effectsOff, announcerOff, voiceOff, speed;
    std::vector<std::string> log;
  };
  // Up(0, 0, 7) gives the linked names: order 0 is a01, position 0 is b01, voice 7 is 0007.
  // Effects off drops both the crowd's start and its stop, while speed 3 drops the start but still
  // lets the stop through.
  const Case cases[] = {
      {"everything on", true, 0, 0, 0, 0,
       {"play 6", "play 16", "link a01.wav b01.wav 0007.wav", "play channel 3", "music 17 loop", "stop 6"}},
      {"no sound device: only the music", false, 0, 0, 0, 0, {"music 17 loop"}},
      {"effects off", true, 1, 0, 0, 0, {"play 16", "link a01.wav b01.wav 0007.wav", "play channel 3", "music 17 loop"}},
      {"umpire's voice off", true, 0, 0, 1, 0,
       {"play 6", "link a01.wav b01.wav 0007.wav", "play channel 3", "music 17 loop", "stop 6"}},
      {"announcer off", true, 0, 1, 0, 0, {"play 6", "play 16", "music 17 loop", "stop 6"}},
      {"speed 3: the announcer, the music and stopping go on", true, 0, 0, 0, 3,
       {"link a01.wav b01.wav 0007.wav", "play channel 3", "music 17 loop", "stop 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingMedia media;
    media.present = c.device;
    SystemRecord sys{};
    sys.effects_off = static_cast<std::uint8_t>(c.effectsOff);
    // Despite its name this field is an off switch: a nonzero value silences the announcer.
    sys.voice = static_cast<std::uint8_t>(c.announcerOff);
    sys.umpire_voice_off = static_cast<std::uint8_t>(c.voiceOff);
    sys.match_speed = static_cast<std::uint8_t>(c.speed);
    Batter b;
    b.Up(0, 0, 7);
    {
      WindowMatchSound sound(media, sys);
      sound.Play(MatchSound::Crowd);       // Siai_PlaySe6
      sound.Play(MatchSound::Strike);      // Siai_VoiceStrike
      sound.AnnounceBatter(*b.m);          // Siai_AnnounceBatter
      sound.PlayMusic(17, true);           // the band's tune
      sound.Stop(MatchSound::Crowd);       // Siai_StopSe6
    }
    EXPECT_EQ(media.log, c.log);
  }
}

TEST(MatchSound, AnnouncementFiles) {
  // Order and position count from 0 but the file names from 1, so 2 and 1 become a03 and b02; the
  // name voice is used as it is, padded to four digits.
  const AnnouncementFiles a = Siai_AnnouncementFiles(2, 1, 123);
  ASSERT_EQ(a.count, 3);
  EXPECT_STREQ(a.files[0], "a03.wav");
  EXPECT_STREQ(a.files[1], "b02.wav");
  EXPECT_STREQ(a.files[2], "0123.wav");
  // A pinch hitter (position 15) is called by order and name.
  const AnnouncementFiles pinch = Siai_AnnouncementFiles(8, 15, 2001);
  ASSERT_EQ(pinch.count, 2);
  EXPECT_STREQ(pinch.files[0], "a09.wav");
  EXPECT_STREQ(pinch.files[1], "2001.wav");
  EXPECT_EQ(Siai_AnnouncementFiles(0, 3, 0).count, 0) << "name voice 0: no announcement";
}

TEST(MatchSound, OneAnnouncementChannelAfterSeventyBatters) {
  RecordingMedia media;
  SystemRecord sys{};
  Batter b;
  WindowMatchSound sound(media, sys);
  for (int n = 0; n < 70; ++n) {
    // Voices run from 100 to 169, never 0, so each of the 70 batters is announced.
    b.Up(n % 9, n % 9, 100 + n);
    sound.AnnounceBatter(*b.m);
  }
  // Each announcement has to release the channel before it, or 70 would be alive here.
  EXPECT_EQ(media.live.size(), 1u);
  // The double's first linked channel is 3, so the 70th is 3 + 69 = 72.
  EXPECT_EQ(media.log.back(), "play channel 72");
  b.Up(4, 4, 0);
  media.log.clear();
  sound.AnnounceBatter(*b.m);
  EXPECT_TRUE(media.log.empty()) << "name voice 0 announces nothing";
}

TEST(MatchSound, TheGameSetCallIsWatchedOnlyWhenItPlays) {
  SystemRecord sys{};
  RecordingMedia media;
  {
    WindowMatchSound sound(media, sys);
    sound.Play(MatchSound::GameEnd);
    // The sound object already exists, so the switch has to be read at each call; a copy taken at
    // construction would log a second "play 23".
    sys.umpire_voice_off = 1;
    sound.Play(MatchSound::GameEnd);
  }
  EXPECT_EQ(media.log, (std::vector<std::string>{"play 23", "watch 23", "no watch"}));
}

TEST(MatchSound, FieldSoundsMapOntoTheEffects) {
  SystemRecord sys{};
  RecordingMedia media;
  WindowMatchSound sound(media, sys);
  WindowFieldServices field(sound);
  auto m = std::make_unique<MatchContext>();
  // Eleven sounds make thirteen calls: the home run stops the crowd before its own effect, and the
  // restart at ball contact stops the crowd before starting it again.
  for (FieldSound s : {FieldSound::HomeRunEffect, FieldSound::OutVoice, FieldSound::FoulVoice,
                       FieldSound::BallContactRestart, FieldSound::OpeningBow, FieldSound::OpeningSendOff,
                       FieldSound::ChangeVoice, FieldSound::SafeVoice, FieldSound::CatchEffect,
                       FieldSound::MuffEffect, FieldSound::BounceEffect})
    field.PlaySound(*m, s);
  EXPECT_EQ(media.log, (std::vector<std::string>{"stop 6", "play 14", "play 24", "play 27", "stop 6", "play 6",
                                                 "play 82", "play 53", "play 20", "play 25", "play 11", "play 81",
                                                 "play 13"}));
  // Cleared so that the positions checked below count from the first load.
  media.log.clear();
  sound.LoadEffects();
  ASSERT_EQ(media.log.size(), 27u);
  EXPECT_EQ(media.log.front(), "load 6");
  EXPECT_EQ(media.log[23], "load 29");
  EXPECT_EQ(media.log.back(), "load 53");
}

}  // namespace
