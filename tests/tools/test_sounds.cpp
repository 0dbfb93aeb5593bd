// The sound forge: the wave archive and the tunes that the build wrote into
// the game folder, read back through the game's own loaders and heard
// through its own mixer and synthesizer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/game_sound.h"
#include "media/memory.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "media/wave.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/midi_file.h"
#include "platform/midi_synth.h"
#include "platform/paths.h"
#include "platform/win.h"
#include "tools/forge/sound/effects.h"
#include "tools/forge/sound/pcm.h"
#include "tools/forge/sound/sound_forge.h"
#include "tools/forge/sound/speech.h"
#include "tools/forge/sound/tunes.h"

namespace {

namespace fs = std::filesystem;
using forge::sound::Pcm16;

const std::string kGame = ZRN_GAME_DIR;

Pcm16 ToPcm(const std::uint8_t* data, std::int32_t size) {
  Pcm16 pcm(static_cast<std::size_t>(size / 2));
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  return pcm;
}

// Writes 44,100 Hz stereo samples as a WAV file next to the test's
// temporary files and reads it back, so what is measured is the file.
Pcm16 WriteAndReread(const std::vector<std::int16_t>& stereo, const std::string& name) {
  Pcm16 left;
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  const std::string path = (fs::temp_directory_path() / name).string();
  EXPECT_TRUE(forge::sound::File_Write(path, forge::sound::Wav_Bytes(left, platform::kAudioRate)));
  forge::sound::Bytes back;
  EXPECT_TRUE(forge::sound::File_Read(path, &back));
  Pcm16 pcm;
  int rate = 0;
  EXPECT_TRUE(forge::sound::Wav_Parse(back, &pcm, &rate));
  EXPECT_EQ(rate, platform::kAudioRate);
  std::remove(path.c_str());
  return pcm;
}

class ForgedSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    platform::Audio_Reset();
    SndEvt_Reset(&events_);
    Ds_Reset(&channels_);
    SndEvt_Bind(&events_, nullptr, &channels_);
    const std::string archive = kGame + "/d_wave.pac";
    ASSERT_TRUE(fs::exists(archive)) << "the build writes " << archive;
    ASSERT_EQ(Ds_Init(&channels_, nullptr, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(1)), 0,
                      archive.c_str(), &events_),
              0);
  }
  void TearDown() override {
    Ds_Release(&channels_);
    SndEvt_Release(&events_);
    platform::Audio_Reset();
    EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  }

  // One archive sound through LoadPCM: its format must be the archive's
  // one format; the samples come back.
  Pcm16 Load(const char* name) {
    WAVEFORMATEX* format = nullptr;
    std::uint8_t* data = nullptr;
    std::int32_t size = 0;
    if (LoadPCM(&channels_, name, kSndFromArchive, &format, &data, &size) != 0) {
      ADD_FAILURE() << name << " does not load";
      return {};
    }
    EXPECT_EQ(format->wFormatTag, 1) << name;
    EXPECT_EQ(format->nChannels, 1) << name;
    EXPECT_EQ(format->nSamplesPerSec, 22050u) << name;
    EXPECT_EQ(format->wBitsPerSample, 16) << name;
    Pcm16 pcm = ToPcm(data, size);
    Mem_Free(format);
    Mem_Free(data);
    return pcm;
  }

  SoundEvents events_;
  SoundChannels channels_;
};

// Every named sound loads; each class keeps to its length and level: never
// clipped, never silent.
TEST_F(ForgedSounds, EveryNamedSoundAndASampleOfNameVoicesLoadWithinTheirClass) {
  struct Limits {
    double min_s, max_s, min_rms;
  };
  const std::map<forge::sound::EffectKind, Limits> effect_limits = {
      {forge::sound::EffectKind::Click, {0.04, 1.1, 300}},
      {forge::sound::EffectKind::Impact, {0.08, 1.1, 300}},
      {forge::sound::EffectKind::Crowd, {1.0, 8.0, 300}},
      {forge::sound::EffectKind::Jingle, {0.2, 3.0, 300}},
  };
  const Limits speech{0.15, 4.0, 600};
  int count = 0;
  const forge::sound::EffectInfo* effects = forge::sound::Effects_List(&count);
  ASSERT_EQ(count + static_cast<int>(forge::sound::Phrases().size()), kWaveArchiveNamed);
  std::vector<std::string> names;
  for (int i = 0; i < kWaveArchiveNamed; ++i) names.push_back(Wav_ArchiveName(i));
  for (int n = 1; n <= 2001; n += 100) names.push_back(std::to_string(10000 + n).substr(1) + ".wav");
  names.push_back("2001.wav");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    Limits lim = speech;
    if (static_cast<int>(i) < count) {
      EXPECT_EQ(name, effects[i].name);  // the effects come first, in archive order
      lim = effect_limits.at(effects[i].kind);
    }
    const Pcm16 pcm = Load(name.c_str());
    const double seconds = static_cast<double>(pcm.size()) / 22050.0;
    const forge::sound::Level level = forge::sound::Pcm_Level(pcm);
    EXPECT_GE(seconds, lim.min_s) << name;
    EXPECT_LE(seconds, lim.max_s) << name;
    EXPECT_LT(level.peak, 32000) << name;
    EXPECT_GE(level.rms, lim.min_rms) << name;
  }
}

// The effects in the archive are the recipes' own samples: the build
// made them, and made them the same way this process does.
TEST_F(ForgedSounds, EffectsAreTheRecipesSamplesByteForByte) {
  int count = 0;
  const forge::sound::EffectInfo* effects = forge::sound::Effects_List(&count);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(Load(effects[i].name), forge::sound::Effect_Make(effects[i].name)) << effects[i].name;
  }
  EXPECT_TRUE(forge::sound::Effect_Make("S00.wav").empty());
}

// Voice N speaks the reading of family name N of the game folder's name
// list, and the phrases their texts: the archive holds what the speaker
// says for exactly that entry (voices that open a synthesizer batch, and
// the phrases, which are one batch in archive order).
TEST_F(ForgedSounds, EachVoiceSpeaksItsOwnFamilyNameAndEachPhraseItsText) {
  std::vector<std::string> readings;
  std::string error;
  ASSERT_TRUE(forge::sound::Sound_ReadNameReadings(kGame, &readings, &error)) << error;
  ASSERT_EQ(readings.size(), 2001u);
  const std::string scratch = fs::temp_directory_path().string();
  std::vector<Pcm16> spoken;
  bool real = false;
  for (int n : {1, 1001, 2001}) {
    ASSERT_TRUE(forge::sound::Sound_Speak({{readings[static_cast<std::size_t>(n - 1)], false}}, 1, scratch, &spoken,
                                          &real));
    char name[16];
    std::snprintf(name, sizeof name, "%04d.wav", n);
    EXPECT_EQ(Load(name), spoken[0]) << name;
  }
  std::vector<forge::sound::SpeechItem> items;
  for (const forge::sound::Phrase& p : forge::sound::Phrases()) items.push_back({p.kana, p.umpire});
  ASSERT_TRUE(forge::sound::Sound_Speak(items, 2, scratch, &spoken, &real));
  for (std::size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(Load(forge::sound::Phrases()[k].name), spoken[k]) << forge::sound::Phrases()[k].name;
  }
}

// "1番 ピッチャー" and a name joined as the announcer does, played through
// the mixer into a WAV file: one voice after the other, heard, unclipped.
TEST_F(ForgedSounds, TheAnnouncementJoinsOrderPositionAndNameAndIsHeard) {
  const Pcm16 order = Load("a01.wav"), position = Load("b01.wav"), name = Load("0001.wav");
  const int c = LinkLoadWave(&channels_, "LNK", kSndFromArchive, 0, 3, "a01.wav", "b01.wav", "0001.wav");
  ASSERT_GE(c, 0);
  EXPECT_EQ(channels_.size[c], static_cast<std::int32_t>(2 * (order.size() + position.size() + name.size())));
  platform::Audio_StartCapture();
  ASSERT_EQ(Ds_Play(&channels_, c), 0);
  const int ms = static_cast<int>((order.size() + position.size() + name.size()) * 1000 / 22050) + 100;
  platform::Headless_Step(static_cast<std::uint64_t>(ms));
  const Pcm16 heard = WriteAndReread(platform::Audio_TakeCapture(), "zrn_announcement.wav");
  ASSERT_GE(heard.size(), static_cast<std::size_t>(44100) * static_cast<std::size_t>(ms - 100) / 1000);
  EXPECT_EQ(CheckEvent(&events_), 1);  // the joined sound ended
  // Each of the three stretches is heard.
  const std::size_t a = order.size() * 2, b = a + position.size() * 2, e = b + name.size() * 2;
  for (auto [from, to] : {std::pair{std::size_t{0}, a}, std::pair{a, b}, std::pair{b, e}}) {
    const Pcm16 part(heard.begin() + static_cast<std::ptrdiff_t>(from), heard.begin() + static_cast<std::ptrdiff_t>(to));
    const forge::sound::Level level = forge::sound::Pcm_Level(part);
    EXPECT_GT(level.rms, 300) << from;
    EXPECT_LT(level.peak, 32767) << from;
  }
}

// The 41 tunes of the game's music table are where the game looks, parse
// with the game's reader, last 30 to 60 s, give every channel a program
// first and leave no note sounding at the loop point. They are what the
// composer writes.
TEST(ForgedTunes, EveryTuneOfTheMusicTableParsesAndLoopsCleanly) {
  const std::vector<forge::sound::Tune> composed = forge::sound::Tunes_Compose();
  ASSERT_EQ(composed.size(), static_cast<std::size_t>(kBgmCount));
  std::map<std::string, int> distinct;
  for (int n = 0; n < kBgmCount; ++n) {
    SCOPED_TRACE(BgmNames[n]);
    const platform::ResolvedPath path = platform::Path_Resolve(kGame + "/" + BgmNames[n], platform::PathUse::Read);
    ASSERT_TRUE(path.exists);
    forge::sound::Bytes bytes;
    ASSERT_TRUE(forge::sound::File_Read(path.host, &bytes));
    EXPECT_EQ(bytes, composed[static_cast<std::size_t>(n)].smf);
    distinct[std::string(bytes.begin(), bytes.end())] = n;
    platform::MidiSong song;
    ASSERT_EQ(platform::Midi_Parse(bytes.data(), bytes.size(), &song), platform::MidiParse::Ok);
    EXPECT_GE(song.length_us, 30'000'000u);
    EXPECT_LE(song.length_us, 60'000'000u);
    bool programmed[16] = {};
    std::map<int, int> sounding;  // channel * 128 + key -> open notes
    for (const platform::MidiEvent& e : song.events) {
      const int kind = e.status & 0xF0, ch = e.status & 0x0F;
      if (kind == 0xC0) programmed[ch] = true;
      if (kind == 0x90 && e.data2 > 0) {
        EXPECT_TRUE(programmed[ch] || ch == 9) << "channel " << ch << " plays before its program";
        ++sounding[ch * 128 + e.data1];
      }
      if (kind == 0x80 || (kind == 0x90 && e.data2 == 0)) --sounding[ch * 128 + e.data1];
    }
    for (const auto& [note, open] : sounding) EXPECT_EQ(open, 0) << "note " << note;
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kBgmCount));
}

// Tunes heard through the sequencer and the General MIDI sound font: not
// silent, not clipped.
TEST(ForgedTunes, TunesRenderedThroughTheSynthesizerAreHeardUnclipped) {
  if (platform::Midi_SoundFontPath().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  platform::Headless_Reset();
  platform::Audio_Reset();
  for (const char* file : {"MIDI\\MAIN.MID", "MIDI\\S01.MID", "MIDI\\KO01.MID"}) {
    SCOPED_TRACE(file);
    auto song = std::make_shared<platform::MidiSong>();
    bool not_found = false;
    ASSERT_TRUE(platform::Midi_LoadFile(kGame + "/" + file, song.get(), &not_found));
    platform::MidiSequencer sequencer;
    sequencer.Load(song);
    platform::Audio_AddSource(&sequencer);
    platform::Audio_StartCapture();
    sequencer.Play(6'000'000, nullptr);
    platform::Headless_Step(6000);
    const Pcm16 heard = WriteAndReread(platform::Audio_TakeCapture(), "zrn_tune.wav");
    platform::Audio_RemoveSource(&sequencer);
    ASSERT_GE(heard.size(), 44100u * 5);
    const forge::sound::Level level = forge::sound::Pcm_Level(heard);
    EXPECT_GT(level.rms, 800);
    EXPECT_LT(level.peak, 32700);
  }
  platform::Audio_Reset();
}

// Resampling keeps a tone's pitch and level.
TEST(SoundForge, ResamplingKeepsPitchAndLevel) {
  for (int from : {16000, 22050, 44100, 48000}) {
    Pcm16 tone(static_cast<std::size_t>(from));  // one second of 441 Hz
    for (std::size_t i = 0; i < tone.size(); ++i) {
      tone[i] = static_cast<std::int16_t>(std::lround(16000 * std::sin(2 * 3.14159265358979 * 441 * static_cast<double>(i) / from)));
    }
    const Pcm16 out = forge::sound::Pcm_Resample(tone, from, 22050);
    ASSERT_NEAR(static_cast<double>(out.size()), 22050, 1) << from;
    int crossings = 0;
    for (std::size_t i = 1; i < out.size(); ++i) crossings += (out[i - 1] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings, 882, 3) << from;
    const Pcm16 middle(out.begin() + 2000, out.end() - 2000);
    EXPECT_NEAR(forge::sound::Pcm_Level(middle).peak, 16000, 400) << from;
  }
}

// Without the synthesizer every spoken text still gives a short, audible
// stand-in.
TEST(SoundForge, TonesStandInForSpeech) {
  for (const forge::sound::Phrase& p : forge::sound::Phrases()) {
    const Pcm16 pcm = forge::sound::Speech_Tones(p.kana);
    const forge::sound::Level level = forge::sound::Pcm_Level(pcm);
    EXPECT_GT(level.rms, 1000) << p.name;
    EXPECT_LT(pcm.size(), 22050u * 4) << p.name;
  }
}

}  // namespace
