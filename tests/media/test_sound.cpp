// The wave archive, the sound channels, the end events and the DirectSound
// wrappers, on the headless mixer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "media/memory.h"
#include "media/sound_calls.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "media/wave.h"
#include "platform/audio.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win.h"
#include "platform/win_event.h"
#include "tests/media/media_test_util.h"
#include "tests/media/wave_fixture.h"

namespace {

using wavefix::Bytes;

struct Box {
  std::string caption, text;
};

// Returns the message boxes shown since the last call and empties the log, so each call sees just
// the new ones. The texts are converted from code page 932 to UTF-8 to compare with the literals
// here. TearDown expects an empty log, so a SoundTest that provokes a box has to take it.
std::vector<Box> TakeBoxes() {
  std::vector<Box> out;
  for (const auto& r : platform::Headless_MessageBoxLog()) {
    EXPECT_EQ(r.style, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL | MB_SETFOREGROUND);
    out.push_back({r.caption, cp932::ToUtf8(r.text)});
  }
  platform::Headless_ClearMessageBoxLog();
  return out;
}

// Every named entry holds its own sound: frames of the value 100 * (index + 1)
// (index 0 to 121), 2,205 frames (100 ms at 22,050 Hz); entry 122 + k holds
// the batter-name voice value -1000 - k.
Bytes TestArchive() {
  std::vector<Bytes> sounds;
  // Maps each directory entry to an index in sounds, with -1 for an entry that has none. The size
  // is 122 named sounds plus 2001 voices.
  std::vector<int> map(2123, -1);
  for (int i = 0; i < 122; ++i) {
    map[static_cast<std::size_t>(i)] = static_cast<int>(sounds.size());
    sounds.push_back(wavefix::PcmWave(static_cast<std::int16_t>(100 * (i + 1)), 2205));
  }
  // Just the first two voices and the last one get a sound, at entries 122, 123 and 2122. Each is
  // 441 frames, or 20 ms.
  for (int k : {0, 1, 2000}) {
    map[static_cast<std::size_t>(122 + k)] = static_cast<int>(sounds.size());
    sounds.push_back(wavefix::PcmWave(static_cast<std::int16_t>(-1000 - k), 441));
  }
  return wavefix::Archive(sounds, map);
}

// Gives each test a temporary folder with a fresh archive, an event table and a set of channels
// initialised on the headless mixer. Playing a channel puts an end event in events_, Headless_Step
// moves the clock, and CheckEvent handles an end that has come.
class SoundTest : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    platform::Audio_Reset();
    WriteHost("d_wave.pac", TestArchive());
    archive_ = root_ + "/d_wave.pac";
    SndEvt_Reset(&events_);
    Ds_Reset(&channels_);
    // CheckEvent needs the channels as owner of the end events; without this binding it fails on
    // them, as AnEventWithoutItsOwnerIsAnError shows.
    SndEvt_Bind(&events_, nullptr, &channels_);
    // These two are globals and would carry a watch over from one test into the next.
    WatchedChannel = -1;
    WatchedChannelEnded = 0;
    window_ = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(1));
    ASSERT_EQ(Ds_Init(&channels_, nullptr, window_, 0, archive_.c_str(), &events_), 0);
    DirectSoundReady = 1;
  }
  void TearDown() override {
    // Channels go first, while the event table that holds their end events still exists, and the
    // mixer is reset after both.
    Ds_Release(&channels_);
    SndEvt_Release(&events_);
    DirectSoundReady = 0;
    platform::Audio_Reset();
    EXPECT_TRUE(TakeBoxes().empty());
    media_test::TempFolder::TearDown();
  }

  // By default the channel keeps its buffer after the sound ends, so that it can be played again.
  int Load(const char* name, int flags = kSndFromArchive | kSndKeep) { return LoadWave(&channels_, name, flags, 0); }

  std::string archive_;
  SoundEvents events_;
  SoundChannels channels_;
  HWND window_ = nullptr;
};

// Names match without regard to case, and the extension is required. A name of exactly four digits
// N maps to entry 121 + N for N from 1 to 2001: 0001 gives 122 and 2001 gives 2122, while 0000,
// 2002 and names with three or five digits give -1.
TEST(WaveArchive, NamesResolveToTheirEntries) {
  struct Case {
    const char* name;
    int index;
  } cases[] = {
      {"Se00.wav", 0},   {"sE00.WAV", 0},     {"SE00B.wav", 1},   {"SE53.wav", 62},  {"se54.wav", 63},
      {"sensyu3.wav", 64}, {"ochiru.WAV", 67}, {"S00.wav", 68},   {"s14.wav", 82},   {"A01.wav", 83},
      {"B09.wav", 100},  {"C05.wav", 105},    {"D01.wav", 106},   {"D16.wav", 121},  {"0001.wav", 122},
      {"0002.WAV", 123}, {"2001.wav", 2122},  {"0000.wav", -1},   {"2002.wav", -1},  {"12345.wav", -1},
      {"001.wav", -1},   {"00a1.wav", -1},    {"", -1},           {"Se00", -1},      {"S15.wav", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Wav_FindArchiveIndex(c.name), c.index) << c.name;
  for (int n = 0; n < 15; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "S%02d.wav", n);
    EXPECT_EQ(Wav_FindArchiveIndex(name), 68 + n) << name;
  }
}

TEST_F(SoundTest, LoadsPcmFromTheArchiveAndFromFiles) {
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  std::int32_t size = 0;
  ASSERT_EQ(LoadPCM(&channels_, "d16.WAV", 1, &format, &data, &size), 0);
  EXPECT_EQ(format->wFormatTag, 1);
  EXPECT_EQ(format->nSamplesPerSec, 22050u);
  // 2205 frames of one 16-bit sample each: 2205 * 2 = 4410 bytes.
  ASSERT_EQ(size, 4410);
  std::int16_t v;
  std::memcpy(&v, data + 100, 2);
  // D16.wav is entry 121, whose samples all hold 100 * 122 = 12200, so the position read does not
  // matter.
  EXPECT_EQ(v, 12200);
  // Format and data are separate blocks, and after a successful load both belong to the caller.
  Mem_Free(format);
  Mem_Free(data);

  // A batter-name voice: four digits N at entry 121 + N.
  ASSERT_EQ(LoadPCM(&channels_, "2001.wav", 1, nullptr, &data, &size), 0);
  std::memcpy(&v, data, 2);
  EXPECT_EQ(v, -3000);
  Mem_Free(data);

  // A file: base path + name.
  SoundChannels files;
  Ds_Reset(&files);
  // With flag 0 the base path is put straight in front of the name, so it has to end in a slash.
  // In archive mode the same field holds the path of the archive file.
  std::snprintf(files.basePath, sizeof files.basePath, "%s/", root_.c_str());
  WriteHost("sounds/odd.wav", wavefix::PcmWave(7, 3));
  // The backslash and the capitals must still find sounds/odd.wav on the host.
  ASSERT_EQ(LoadPCM(&files, "sounds\\ODD.WAV", 0, nullptr, &data, &size), 0);
  EXPECT_EQ(size, 6);
  Mem_Free(data);
}

TEST_F(SoundTest, EachLoadFailureShowsItsBoxAndLeavesNothing) {
  using wavefix::PcmFormat;
  using wavefix::Riff;
  const Bytes pcm = wavefix::Samples16({1, 2, 3, 4});
  Bytes short_fmt = PcmFormat(1, 22050, 16);
  // Twelve bytes are fewer than the 16 that the basic format fields take up.
  short_fmt.resize(12);
  Bytes big_data;
  wavefix::PutTag(big_data, "RIFF");
  wavefix::Put32(big_data, 4 + 24 + 8 + 8);
  wavefix::PutTag(big_data, "WAVE");
  wavefix::PutChunk(big_data, "fmt ", PcmFormat(1, 22050, 16));
  // The chunk header claims 1,000,000 bytes, but just the 8 bytes of pcm follow.
  wavefix::PutChunk(big_data, "data", pcm, 1000000);
  Bytes big_fmt;
  wavefix::PutTag(big_fmt, "RIFF");
  wavefix::Put32(big_fmt, 100);
  wavefix::PutTag(big_fmt, "WAVE");
  // The claimed size is close to the largest 32-bit signed value, so adding the chunk's offset to
  // it in that type could overflow and slip past a check against the file's end.
  wavefix::PutChunk(big_fmt, "fmt ", PcmFormat(1, 22050, 16), 0x7FFFFFF0);
  Bytes adpcm_bad_extra = wavefix::AdpcmFormat(1, 22050, 64);
  adpcm_bad_extra[16] = 0xFF;  // cbSize beyond the chunk
  Bytes adpcm_bad_index = wavefix::AdpcmRampBlock(0, 57);
  // The first byte of a mono block selects the coefficient pair, and 9 must be refused as an
  // index.
  adpcm_bad_index[0] = 9;

  struct Case {
    const char* label;
    Bytes file;
    const char* text;
  } cases[] = {
      {"format tag 3", Riff({{"fmt ", PcmFormat(1, 22050, 32, 3)}, {"data", pcm}}), "対象外の WAVE ﾌｫｰﾏｯﾄ です"},
      {"not RIFF", media_test::Str("RIFX....WAVE"), "WAVE ﾌｧｲﾙ ではありません"},
      {"other form", Riff({{"fmt ", PcmFormat(1, 22050, 16)}}, "AVI "), "WAVE ﾌｧｲﾙ ではありません"},
      {"no fmt", Riff({{"data", pcm}}), "WAVE ﾌｧｲﾙ に fmt ﾁｬﾝｸ がありません"},
      {"short fmt", Riff({{"fmt ", short_fmt}, {"data", pcm}}), "WAVE ﾌｫｰﾏｯﾄ を読み取ることができません"},
      {"fmt past the end", big_fmt, "WAVE ﾌｫｰﾏｯﾄ を読み取ることができません"},
      {"no data", Riff({{"fmt ", PcmFormat(1, 22050, 16)}, {"LIST", pcm}}), "WAVE ﾌｧｲﾙ に data ﾁｬﾝｸ がありません"},
      {"data past the end", big_data, "data ﾁｬﾝｸ を読み取ることができません"},
      {"ADPCM extra outside the chunk", Riff({{"fmt ", adpcm_bad_extra}, {"data", pcm}}), "ADPCM の展開に失敗"},
      {"ADPCM bad coefficient index", Riff({{"fmt ", wavefix::AdpcmFormat(1, 22050, 64)}, {"data", adpcm_bad_index}}),
       "ADPCM の展開に失敗"},
  };
  SoundChannels files;
  Ds_Reset(&files);
  std::snprintf(files.basePath, sizeof files.basePath, "%s/", root_.c_str());
  for (const Case& c : cases) {
    WriteHost("case.wav", c.file);
    // The outputs start with non-null, non-zero values so that the checks below prove a failed
    // load resets them.
    WAVEFORMATEX* format = reinterpret_cast<WAVEFORMATEX*>(1);
    std::uint8_t* data = reinterpret_cast<std::uint8_t*>(1);
    std::int32_t size = 5;
    EXPECT_EQ(LoadPCM(&files, "case.wav", 0, &format, &data, &size), -1) << c.label;
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    // Taking the boxes inside the loop ties exactly one box to each case.
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.label;
    EXPECT_EQ(boxes[0].caption, "LoadPCM");
    // The reason, then the file it was met in.
    EXPECT_EQ(boxes[0].text, std::string(c.text) + "\n" + root_ + "/case.wav") << c.label;
  }
}

TEST_F(SoundTest, ArchiveFailuresNameTheirCause) {
  std::uint8_t* data = nullptr;
  std::int32_t size = 0;
  // A name outside the list fails before the archive is opened.
  SoundChannels missing;
  Ds_Reset(&missing);
  // This archive does not exist. Se99.wav must be reported as a wrong name and Se00.wav as a file
  // that cannot be opened, which shows that the name is looked up first.
  std::snprintf(missing.basePath, sizeof missing.basePath, "%s/none.pac", root_.c_str());
  EXPECT_EQ(LoadPCM(&missing, "Se99.wav", 1, nullptr, &data, &size), -1);
  EXPECT_EQ(LoadPCM(&missing, "Se00.wav", 1, nullptr, &data, &size), -1);
  SoundChannels empty;
  Ds_Reset(&empty);
  // A reset leaves no path registered, so this message has no second line to name an archive.
  EXPECT_EQ(LoadPCM(&empty, "Se00.wav", 1, nullptr, &data, &size), -1);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  // Each names the archive and the sound asked for in it.
  const std::string archive = root_ + "/none.pac";
  EXPECT_EQ(boxes[0].text, "ﾌｧｲﾙ 名が間違っています\n" + archive + " (Se99.wav)");
  EXPECT_EQ(boxes[1].text, "ﾌｧｲﾙ が開けません　1番\n" + archive + " (Se00.wav)");
  EXPECT_EQ(boxes[2].text, "ﾊﾟｽ が登録されていません");
  for (const Box& b : boxes) EXPECT_EQ(b.caption, "LoadPCM");
}

TEST_F(SoundTest, TheArchiveCheckRefusesADamagedArchive) {
  const Bytes good = TestArchive();
  // The last voice has 882 bytes of samples, so cutting 100 bytes damages that sound and leaves
  // the directory whole.
  Bytes truncated(good.begin(), good.end() - 100);  // the last voice cut short
  // A directory entry takes 8 bytes, so the directory is 2123 * 8 = 16984 bytes long; this copy
  // stops one byte before its end.
  Bytes short_directory(good.begin(), good.begin() + 2123 * 8 - 1);
  Bytes overwritten = good;  // entry 5's sound no longer starts a RIFF file
  // Entry 5 starts at byte 5 * 8 = 40 with its sound's offset, stored as a little-endian 32-bit
  // number.
  const std::uint32_t offset5 = static_cast<std::uint32_t>(good[40]) | static_cast<std::uint32_t>(good[41]) << 8 |
                                static_cast<std::uint32_t>(good[42]) << 16 |
                                static_cast<std::uint32_t>(good[43]) << 24;
  overwritten[offset5] = 'X';
  Bytes into_directory = good;  // entry 0 points inside the directory
  // The offset becomes 8, which is inside the 16984 directory bytes.
  into_directory[0] = 8;
  into_directory[1] = into_directory[2] = into_directory[3] = 0;
  Bytes random(good.size());
  std::uint32_t x = 12345;
  // A fixed seed makes the same bytes on each run, so a failure can be repeated.
  for (std::uint8_t& b : random) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  struct Case {
    const char* label;
    const Bytes* bytes;  // null: no file
    bool ok;
  } cases[] = {
      {"good", &good, true},
      {"missing", nullptr, false},
      {"directory cut short", &short_directory, false},
      {"last sound cut short", &truncated, false},
      {"overwritten sound", &overwritten, false},
      {"offset into the directory", &into_directory, false},
      {"random bytes", &random, false},
  };
  for (const Case& c : cases) {
    // Removes the file of the case before; otherwise the case without a file would check the
    // previous one.
    std::filesystem::remove(root_ + "/check.pac");
    if (c.bytes) WriteHost("check.pac", *c.bytes);
    EXPECT_EQ(Wav_CheckArchive((root_ + "/check.pac").c_str()), c.ok) << c.label;
  }
  WriteHost("check.pac", Bytes{});
  EXPECT_FALSE(Wav_CheckArchive((root_ + "/check.pac").c_str())) << "0 bytes";
}

TEST_F(SoundTest, AdpcmBlockDecodesToTheRamp) {
  // One whole block of 64 bytes (116 samples) and a short last block of 10
  // bytes (2 + 6 samples).
  Bytes data = wavefix::AdpcmRampBlock(-400, 64 - 7);
  const Bytes tail = wavefix::AdpcmRampBlock(1000, 3);
  data.insert(data.end(), tail.begin(), tail.end());
  WriteHost("ramp.wav", wavefix::Riff({{"fmt ", wavefix::AdpcmFormat(1, 22050, 64)}, {"data", data}}));
  SoundChannels files;
  Ds_Reset(&files);
  std::snprintf(files.basePath, sizeof files.basePath, "%s/", root_.c_str());
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* pcm = nullptr;
  std::int32_t size = 0;
  ASSERT_EQ(LoadPCM(&files, "ramp.wav", 0, &format, &pcm, &size), 0);
  // The caller gets a description of the decoded sound, not of the ADPCM data: plain PCM, 2 bytes
  // per frame, 22050 * 2 = 44100 bytes per second.
  EXPECT_EQ(format->wFormatTag, 1);
  EXPECT_EQ(format->nChannels, 1);
  EXPECT_EQ(format->nSamplesPerSec, 22050u);
  EXPECT_EQ(format->nAvgBytesPerSec, 44100u);
  EXPECT_EQ(format->nBlockAlign, 2);
  EXPECT_EQ(format->wBitsPerSample, 16);
  ASSERT_EQ(size, (116 + 8) * 2);
  std::vector<std::int16_t> s(static_cast<std::size_t>(size / 2));
  std::memcpy(s.data(), pcm, static_cast<std::size_t>(size));
  for (int i = 0; i < 116; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], -400 + 16 * i) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s[static_cast<std::size_t>(116 + i)], 1000 + 16 * i) << i;
  Mem_Free(format);
  Mem_Free(pcm);

  // Stereo at 11,025 Hz comes back mono at 22,050 Hz: twice the frames, the
  // channels averaged (both ramps alike here, so the ramp survives, halved
  // steps between the original samples).
  Bytes stereo;
  // Builds one stereo block by hand: two coefficient indexes, then for both channels the step 16,
  // the newer sample 16 and the older sample 0. That is a 14-byte header, and decoding puts the
  // older sample first.
  stereo.push_back(0);
  stereo.push_back(0);
  for (int c = 0; c < 2; ++c) wavefix::Put16(stereo, 16);
  for (int c = 0; c < 2; ++c) wavefix::Put16(stereo, 16);
  for (int c = 0; c < 2; ++c) wavefix::Put16(stereo, 0);
  // Each byte holds one nibble per channel, so four bytes add four frames to the two in the
  // header. A nibble of 1 adds one step of 16, and the step stays at its minimum of 16, which
  // keeps the ramp even.
  for (int i = 0; i < 4; ++i) stereo.push_back(0x11);
  WriteHost("st.wav", wavefix::Riff({{"fmt ", wavefix::AdpcmFormat(2, 11025, 14 + 4)}, {"data", stereo}}));
  ASSERT_EQ(LoadPCM(&files, "st.wav", 0, &format, &pcm, &size), 0);
  EXPECT_EQ(format->nChannels, 1);
  EXPECT_EQ(format->nSamplesPerSec, 22050u);
  // Six frames, doubled by the change of rate, at 2 bytes each: 24 bytes.
  ASSERT_EQ(size, 6 * 2 * 2);
  s.assign(12, 0);
  std::memcpy(s.data(), pcm, 24);
  // The original samples 0, 16, 32 lie at even positions with their midpoints 8, 24 between them.
  // The twelfth sample is left out because no original sample follows it.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], 8 * i) << i;
  Mem_Free(format);
  Mem_Free(pcm);
}

TEST_F(SoundTest, ASoundIsLoadedOnceByName) {
  const int a = Load("Se00.wav");
  ASSERT_GE(a, 0);
  // The second load reads nothing: the archive may be gone.
  std::remove(archive_.c_str());
  EXPECT_EQ(Load("SE00.WAV"), a);
  // The name alone decides whether a channel is shared, so asking without the keep flag still
  // finds the kept one.
  EXPECT_EQ(Load("se00.wav", kSndFromArchive), a);
  // Three loads took up one of the 32 channels.
  EXPECT_EQ(Ds_CountFree(&channels_), 31);
}

TEST_F(SoundTest, TheThirtyThirdLoadFindsNoChannel) {
  // Channels are handed out from the lowest free number, so load i lands on channel i. The names
  // must differ, since a name already loaded would return its old channel.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Load(Wav_ArchiveName(i)), i);
  EXPECT_EQ(Ds_FindFree(&channels_), -1);
  EXPECT_EQ(Load(Wav_ArchiveName(40)), -1);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "LoadWave");
  EXPECT_EQ(boxes[0].text, "使用できる ﾁｬﾝﾈﾙ がありません");
  EXPECT_EQ(LinkLoadWave(&channels_, "LNK", kSndFromArchive, 0, 1, "A01.wav"), -1);
  EXPECT_EQ(TakeBoxes()[0].caption, "LinkLoadWave");
}

TEST_F(SoundTest, AOneShotChannelIsFreeAfterItsEndAndCheckEvent) {
  const int c = Load("Se01.wav", kSndFromArchive);
  ASSERT_GE(c, 0);
  ASSERT_EQ(Ds_Play(&channels_, c), 0);
  EXPECT_EQ(events_.count, 1);
  platform::Headless_Step(90);
  EXPECT_EQ(CheckEvent(&events_), 0);  // 100 ms of sound: not over yet
  platform::Headless_Step(20);
  // The sound ended at 100 ms, and it is this call that frees the channel and removes its event. A
  // one-shot channel stays taken until CheckEvent has handled its end.
  EXPECT_EQ(CheckEvent(&events_), 1);
  EXPECT_EQ(channels_.buffer[c], nullptr);
  EXPECT_EQ(channels_.data[c], nullptr);
  EXPECT_EQ(events_.count, 0);
  EXPECT_EQ(Ds_FindFree(&channels_), c);
  EXPECT_EQ(CheckEvent(&events_), 0);
}

TEST_F(SoundTest, AKeptChannelPlaysAgainWithAFreshEventEachTime) {
  const int c = Load("Se02.wav");
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(Ds_Play(&channels_, c), 0);
    EXPECT_NE(channels_.notify[c], nullptr);
    EXPECT_EQ(events_.count, 1);
    platform::Headless_Step(150);
    EXPECT_EQ(CheckEvent(&events_), 1) << round;
    // Handling the end drops the notification and its event but keeps the buffer, so the next
    // Ds_Play has to register a new one.
    EXPECT_EQ(channels_.notify[c], nullptr);
    EXPECT_EQ(events_.count, 0);
    EXPECT_NE(channels_.buffer[c], nullptr);
  }
}

TEST_F(SoundTest, StopThenPlayLeavesNoStaleEnd) {
  const int c = Load("Se02.wav");
  ASSERT_EQ(Ds_Play(&channels_, c), 0);
  platform::Headless_Step(60);
  // The second play starts at 60 ms, so it ends at 160 ms. The check at 120 ms lies past the first
  // play's end at 100 ms and must find nothing; the one at 180 ms finds the real end.
  Ds_Stop(&channels_, c);  // rewinds; the end never came
  ASSERT_EQ(Ds_Play(&channels_, c), 0);
  EXPECT_EQ(events_.count, 1);  // the notify of the first play is reused
  platform::Headless_Step(60);
  EXPECT_EQ(CheckEvent(&events_), 0);  // the first play would have ended here
  platform::Headless_Step(60);
  EXPECT_EQ(CheckEvent(&events_), 1);
}

TEST_F(SoundTest, ALoopingChannelNeverEnds) {
  const int c = Load("Se03.wav", kSndFromArchive | kSndLoop);
  ASSERT_EQ(Ds_Play(&channels_, c), 0);
  // A loop has no end to report, so playing it registers no event.
  EXPECT_EQ(events_.count, 0);
  EXPECT_EQ(channels_.notify[c], nullptr);
  // Long enough for twenty passes of the 100 ms sound.
  platform::Headless_Step(2000);
  EXPECT_EQ(CheckEvent(&events_), 0);
  DWORD status = 0;
  channels_.buffer[c]->GetStatus(&status);
  EXPECT_EQ(status, static_cast<DWORD>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
  Ds_Stop(&channels_, c);
  channels_.buffer[c]->GetStatus(&status);
  EXPECT_EQ(status, 0u);
}

TEST_F(SoundTest, LinkedSoundsPlayInArgumentOrder) {
  // The number before the names says how many follow. Each name is a variable argument, so the two
  // must agree.
  const int c = LinkLoadWave(&channels_, "LNK1", kSndFromArchive, 0, 3, "C01.wav", "A01.wav", "0002.wav");
  ASSERT_GE(c, 0);
  EXPECT_EQ(channels_.size[c], 4410 + 4410 + 882);
  EXPECT_STREQ(channels_.names[c], "LNK1");
  // Each link takes a new channel.
  EXPECT_EQ(LinkLoadWave(&channels_, "LNK1", kSndFromArchive, 0, 1, "A01.wav"), c + 1);
  platform::Audio_StartCapture();
  ASSERT_EQ(Ds_Play(&channels_, c), 0);
  // The joined sound lasts 100 + 100 + 20 = 220 ms, so the capture covers it and its end.
  platform::Headless_Step(300);
  const std::vector<std::int16_t> heard = platform::Audio_TakeCapture();
  // The plateaus in order, left channel.
  std::vector<int> order;
  // The capture alternates left and right samples. Storing a value just when it changes reduces
  // each steady stretch to one entry.
  for (std::size_t i = 0; i < heard.size(); i += 2) {
    const int v = heard[i];
    if (v != 0 && (order.empty() || order.back() != v)) order.push_back(v);
  }
  std::vector<int> plateaus;
  for (int v : order) {
    // The levels of C01 (entry 101), A01 (entry 83) and voice 0002. Filtering on them ignores
    // in-between values where two sounds meet.
    if (v == 10200 || v == 8400 || v == -1001) plateaus.push_back(v);
  }
  EXPECT_EQ(plateaus, (std::vector<int>{10200, 8400, -1001}));
  // Played without keep: the channel frees itself at the end.
  EXPECT_EQ(CheckEvent(&events_), 1);
  EXPECT_EQ(channels_.buffer[c], nullptr);
}

TEST_F(SoundTest, AWatchedChannelReportsItsEnd) {
  const int c = Load("S00.wav");
  WatchedChannel = static_cast<std::int8_t>(c);
  // Set beforehand to show that playing the watched channel clears it.
  WatchedChannelEnded = 1;
  ASSERT_EQ(Ds_Play(&channels_, c), 0);
  EXPECT_EQ(WatchedChannelEnded, 0);
  platform::Headless_Step(120);
  EXPECT_EQ(CheckEvent(&events_), 1);
  EXPECT_EQ(WatchedChannelEnded, 1);
  // The watch serves for one end and then switches itself off.
  EXPECT_EQ(WatchedChannel, -1);
}

TEST_F(SoundTest, ChannelNumbersOutOfRangeDoNothing) {
  // -1 is also what a failed load returns, so such a result can be passed on and these calls just
  // report -1 or do nothing.
  for (int c : {-1, 32, 1000}) {
    EXPECT_EQ(Ds_Play(&channels_, c), -1);
    Ds_Stop(&channels_, c);
    Ds_ReleaseChannel(&channels_, c);
    EXPECT_EQ(Ds_SetPan(&channels_, c, 0), -1);
    EXPECT_EQ(Ds_SetVolume(&channels_, c, 0), -1);
  }
  EXPECT_EQ(Ds_Play(&channels_, 3), -1);  // free channel
}

// ---- The event table

class SoundEventTest : public SoundTest {};

TEST_F(SoundEventTest, TwoEndsInOneTurnAreHandledInTwoTurnsLowestIndexFirst) {
  EXPECT_EQ(CheckEvent(&events_), 0);  // empty table
  const int a = Load("A02.wav", kSndFromArchive);
  const int b = Load("A03.wav", kSndFromArchive);
  // Played in the opposite order to loading, so that the order of the events, not the channel
  // numbers, decides which end is handled first.
  ASSERT_EQ(Ds_Play(&channels_, b), 0);  // b's event is index 0
  ASSERT_EQ(Ds_Play(&channels_, a), 0);
  platform::Headless_Step(150);
  EXPECT_EQ(CheckEvent(&events_), 1);
  EXPECT_EQ(channels_.buffer[b], nullptr);
  EXPECT_NE(channels_.buffer[a], nullptr);
  // One call handles one event. Removing b's entry moved a's down to index 0, where this call
  // finds it still signalled.
  EXPECT_EQ(CheckEvent(&events_), 1);
  EXPECT_EQ(channels_.buffer[a], nullptr);
  EXPECT_EQ(CheckEvent(&events_), 0);
}

TEST_F(SoundEventTest, DeletingTheMiddleEntryKeepsTheTablePacked) {
  SoundEvents t;
  SndEvt_Reset(&t);
  HANDLE h0 = SndEvt_Add(&t, 2, 5, nullptr);
  SndEvt_Add(&t, 1, 0, nullptr);
  int index = -1;
  HANDLE h2 = SndEvt_Add(&t, 2, 7, &index);
  EXPECT_EQ(index, 2);
  // Handles, kinds and channels are parallel arrays, so the entry for channel 7 has to move from
  // index 2 to 1 in all three, and the vacated handle becomes null.
  SndEvt_Delete(&t, 1);
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.handles[0], h0);
  EXPECT_EQ(t.kinds[0], 2);
  EXPECT_EQ(t.channels[0], 5);
  EXPECT_EQ(t.handles[1], h2);
  EXPECT_EQ(t.kinds[1], 2);
  EXPECT_EQ(t.channels[1], 7);
  EXPECT_EQ(t.handles[2], nullptr);
  // With two entries left, index 5 is outside the table and brings up a box.
  SndEvt_Delete(&t, 5);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "DeleteEvent");
  EXPECT_EQ(boxes[0].text, "引数が間違っています");
  SndEvt_Release(&t);
  EXPECT_EQ(t.count, 0);
}

TEST_F(SoundEventTest, TheSixtyFifthEventIsRefused) {
  SoundEvents t;
  SndEvt_Reset(&t);
  for (int i = 0; i < 64; ++i) ASSERT_NE(SndEvt_Add(&t, 2, i, nullptr), nullptr);
  int index = 5;
  EXPECT_EQ(SndEvt_Add(&t, 2, 64, &index), nullptr);
  // The index is overwritten with -1 on refusal, so a caller does not go on with an old value.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(t.count, 64);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "SetEvent");
  EXPECT_EQ(boxes[0].text, "ｲﾍﾞﾝﾄ 格納容量を越えました");
  SndEvt_Release(&t);
}

TEST_F(SoundEventTest, AnEventWithoutItsOwnerIsAnError) {
  SoundEvents t;
  SndEvt_Reset(&t);  // also clears both owners
  HANDLE h = SndEvt_Add(&t, 2, 3, nullptr);
  // The kind picks the owner that is required: 2 needs the sound channels, 1 the other owner given
  // to SndEvt_Bind. Each one missing has its own message.
  SetEvent(h);
  EXPECT_EQ(CheckEvent(&t), -1);
  HANDLE m = SndEvt_Add(&t, 1, 0, nullptr);
  SetEvent(m);
  EXPECT_EQ(CheckEvent(&t), -1);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "gp_CEM_CDS が存在しません");
  EXPECT_EQ(boxes[1].text, "gp_CEM_CDM が存在しません");
  EXPECT_EQ(boxes[0].caption, "CheckEvent");
  t.count = -1;
  EXPECT_EQ(CheckEvent(&t), -1);
  EXPECT_EQ(TakeBoxes()[0].text, "inEvent の値がおかしいです");
  // Restores the number of events added above, so that the release covers both of them.
  t.count = 2;
  SndEvt_Release(&t);
  SndEvt_Bind(&events_, nullptr, &channels_);
}

TEST(SoundCalls, FailuresShowTheirTextUnderTheWrappersName) {
  // This test does not use the fixture, so it clears the headless log itself.
  platform::Headless_Reset();
  EXPECT_EQ(QVDS_ReportError(DS_OK, "QVDS_BufferPlay"), DS_OK);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  // A code without a text of its own gets a general message. The wrappers return the code
  // unchanged in any case, so callers can still test it.
  EXPECT_EQ(QVDS_ReportError(static_cast<HRESULT>(0x80001234u), "QVDS_BufferLock"),
            static_cast<HRESULT>(0x80001234u));
  EXPECT_EQ(QVDS_ReportError(DSERR_BUFFERLOST, "QVDS_BufferLock"), DSERR_BUFFERLOST);
  // With 0 as the last argument this failure shows no box, which is why three boxes are expected
  // below and not four.
  EXPECT_EQ(QVDM_ReportError(E_FAIL, "QVDM_PerformanceInit", 0), E_FAIL);
  // A real failing call: a pan out of range.
  LPDIRECTSOUND ds = nullptr;
  ASSERT_EQ(QVDS_Create(nullptr, &ds, nullptr), DS_OK);
  ASSERT_EQ(QVDS_SetCooperativeLevel(ds, reinterpret_cast<HWND>(1), DSSCL_NORMAL), DS_OK);
  WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  // The buffer must be created with pan control, or the call below could fail for that reason and
  // not for the value.
  DSBUFFERDESC d{20, DSBCAPS_CTRLPAN, 64, 0, &f};
  LPDIRECTSOUNDBUFFER b = nullptr;
  ASSERT_EQ(QVDS_CreateSoundBuffer(ds, &d, &b, nullptr), DS_OK);
  // DirectSound accepts pans from -10000 to 10000.
  EXPECT_EQ(QVDS_BufferSetPan(b, 20000), DSERR_INVALIDPARAM);
  b->Release();
  ds->Release();
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "QVDS_BufferLock");
  EXPECT_EQ(boxes[0].text, "ﾁｪｯｸ 外 ｴﾗｰ");
  EXPECT_EQ(boxes[1].text, "ﾊﾞｯﾌｧ ﾒﾓﾘ が失われたため、復元しなければならない");
  EXPECT_EQ(boxes[2].caption, "QVDS_BufferSetPan");
  EXPECT_EQ(boxes[2].text, "無効な ﾊﾟﾗﾒｰﾀ が関数に渡された");
}

}  // namespace
