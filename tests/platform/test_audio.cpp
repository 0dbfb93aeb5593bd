// Events, the DirectSound-shaped mixer on the virtual clock, and RIFF
// reading.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/dsound.h"
#include "platform/headless.h"
#include "platform/midi_file.h"
#include "platform/midi_synth.h"
#include "platform/win.h"
#include "platform/win_event.h"
#include "platform/win_mm.h"
#include "tests/platform/midi_fixture.h"

namespace {

using platform::Headless_Step;

// Checks event waits, sound buffers, the MIDI sequencer and RIFF reading, mostly on a virtual
// clock that moves when a test calls Headless_Step. Lengths and captured samples can therefore be
// compared with worked-out figures instead of loose timings. Tests that listen start a capture,
// step the clock and then take the samples. State outlives a test, so the headless layer is reset
// before use, and the audio fixtures reset the mixer on both sides of a test. One mixer test opens
// a device instead and waits in real time.
TEST(Events, TheLowestSignalledEventIsTakenAndAutoResetOnce) {
  platform::Headless_Reset();
  HANDLE e[3] = {CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr),
                 CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_TIMEOUT);
  SetEvent(e[2]);
  SetEvent(e[0]);
  // Events 0 and 2 are both signalled, set in reverse order. The wait must pick the lower index
  // and reset that one alone, which leaves event 2 for the next call.
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_TIMEOUT);
  SetEvent(e[1]);  // manual reset: stays signalled
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  ResetEvent(e[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_TIMEOUT);
  // A count of zero and one above the Win32 limit of 64 both fail. The array holds just three
  // handles, so the count has to be refused before the handles are read.
  EXPECT_EQ(WaitForMultipleObjects(0, e, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(65, e, FALSE, 0), WAIT_FAILED);
  EXPECT_TRUE(CloseHandle(e[2]));
  // One closed handle fails the whole wait, although the other two are still valid.
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(SetEvent(e[2]));
  // A timeout waits on the clock.
  const DWORD before = timeGetTime();
  // Only the first two handles are passed, since the third is closed. Neither is signalled, so the
  // wait runs its full 25 ms.
  EXPECT_EQ(WaitForMultipleObjects(2, e, FALSE, 25), WAIT_TIMEOUT);
  EXPECT_GE(timeGetTime() - before, 25u);
  CloseHandle(e[0]);
  CloseHandle(e[1]);
}

// Gives each test a fresh DirectSound object on a reset clock and mixer. Tests release the buffers
// they make with Make; TearDown releases the object itself.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    platform::Audio_Reset();
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds_, nullptr), DS_OK);
    // No window exists here; the call is simply given a non-null handle value.
    ASSERT_EQ(ds_->SetCooperativeLevel(reinterpret_cast<HWND>(1), DSSCL_NORMAL), DS_OK);
  }
  void TearDown() override {
    ds_->Release();
    platform::Audio_Reset();
  }

  // A 22,050 Hz mono 16-bit buffer of the given samples.
  LPDIRECTSOUNDBUFFER Make(const std::vector<std::int16_t>& samples, DWORD caps = DSBCAPS_CTRLVOLUME |
                                                                                     DSBCAPS_CTRLPAN |
                                                                                     DSBCAPS_CTRLFREQUENCY |
                                                                                     DSBCAPS_CTRLPOSITIONNOTIFY) {
    // Mono 16-bit means 2 bytes a frame, so 22,050 frames a second make 44,100 bytes a second. The
    // fields must agree, or the buffer is refused as a bad format.
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    DSBUFFERDESC d{sizeof(DSBUFFERDESC), caps | DSBCAPS_STATIC, static_cast<DWORD>(samples.size() * 2), 0, &f};
    LPDIRECTSOUNDBUFFER b = nullptr;
    // Make returns a value, so it has to use EXPECT: a gtest ASSERT returns without one and
    // compiles only in void functions.
    EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    void* p1;
    void* p2;
    DWORD n1, n2;
    EXPECT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    // A lock of the whole buffer from offset 0 does not wrap, so the first part holds all the
    // samples and the second needs no copy.
    std::memcpy(p1, samples.data(), n1);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    return b;
  }

  LPDIRECTSOUND ds_ = nullptr;
};

TEST_F(MixerTest, LockWrapsInTwoParts) {
  LPDIRECTSOUNDBUFFER b = Make(std::vector<std::int16_t>(50, 0));
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // Fifty samples are 100 bytes. Locking 40 from offset 80 gives 20 up to the end and 20 more from
  // the start, so the first pointer lies 80 bytes after the second.
  ASSERT_EQ(b->Lock(80, 40, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 20u);
  EXPECT_EQ(n2, 20u);
  EXPECT_EQ(static_cast<std::uint8_t*>(p1) - static_cast<std::uint8_t*>(p2), 80);
  EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  // Offset 100 is already one past the last byte, and a length of 101 is one more than the buffer
  // holds.
  EXPECT_EQ(b->Lock(100, 4, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->Lock(0, 101, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  b->Release();
}

TEST_F(MixerTest, TheStopNotificationFiresOnlyAtTheEndOfAOneShotPlay) {
  LPDIRECTSOUNDBUFFER b = Make(std::vector<std::int16_t>(2205, 1000));  // 100 ms
  LPDIRECTSOUNDNOTIFY n = nullptr;
  ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&n)), DS_OK);
  HANDLE end = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE mid = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  // The buffer is 4,410 bytes long, so offset 2,205 is reached half-way, at about 50 ms.
  DSBPOSITIONNOTIFY pos[2] = {{DSBPN_OFFSETSTOP, end}, {2205, mid}};
  ASSERT_EQ(n->SetNotificationPositions(2, pos), DS_OK);
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(n->SetNotificationPositions(2, pos), DSERR_INVALIDCALL);  // not while playing
  // 40 ms stops short of the half-way mark, so neither event may be set yet.
  Headless_Step(40);
  EXPECT_EQ(WaitForMultipleObjects(1, &mid, FALSE, 0), WAIT_TIMEOUT);
  b->Stop();  // a stop is not an end
  Headless_Step(200);
  EXPECT_EQ(WaitForMultipleObjects(1, &end, FALSE, 0), WAIT_TIMEOUT);
  // Stop leaves the play position where it was. Without the rewind the second play would be
  // shorter than the 100 ms measured below.
  b->SetCurrentPosition(0);
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  const DWORD start = timeGetTime();
  Headless_Step(65);
  EXPECT_EQ(WaitForMultipleObjects(1, &mid, FALSE, 0), WAIT_OBJECT_0);  // half-way offset passed
  EXPECT_EQ(WaitForMultipleObjects(1, &end, FALSE, 0), WAIT_TIMEOUT);
  // The pump stops at the end: the wait with a timeout returns there.
  EXPECT_EQ(WaitForMultipleObjects(1, &end, FALSE, 500), WAIT_OBJECT_0);
  // This counts the 65 ms stepped before the wait. A wait that ran its full 500 ms would give 565,
  // so the upper bound shows that it returned at the event.
  const DWORD took = timeGetTime() - start;
  EXPECT_GE(took, 100u);
  EXPECT_LE(took, 115u);
  // Both start non-zero, so the zeros expected below must come from the calls.
  DWORD status = 1, play = 5;
  b->GetStatus(&status);
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(play, 0u);
  n->Release();
  b->Release();
  CloseHandle(end);
  CloseHandle(mid);
}

TEST_F(MixerTest, VolumePanAndFrequencyShapeWhatIsHeard) {
  LPDIRECTSOUNDBUFFER b = Make(std::vector<std::int16_t>(2205, 10000));
  ASSERT_EQ(b->SetPan(DSBPAN_LEFT), DS_OK);
  // Volume is in hundredths of a decibel: 10 to the power -6/20 is 0.5012, which turns 10000 into
  // the 5012 expected below.
  ASSERT_EQ(b->SetVolume(-600), DS_OK);  // -6 dB: about half
  ASSERT_EQ(b->SetFrequency(44100), DS_OK);  // twice as fast: 50 ms
  platform::Audio_StartCapture();
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  Headless_Step(100);
  const std::vector<std::int16_t> heard = platform::Audio_TakeCapture();
  // 100 ms at 44,100 Hz is 4,410 frames of two samples each.
  ASSERT_GE(heard.size(), 2u * 4410);
  int left_frames = 0;
  // Frames are interleaved, left sample first. The sound fills about 2,205 frames, half of the
  // capture, and the silent rest is not counted.
  for (std::size_t i = 0; i < heard.size(); i += 2) {
    EXPECT_EQ(heard[i + 1], 0) << i;  // right silent
    if (heard[i] != 0) {
      ++left_frames;
      EXPECT_NEAR(heard[i], 5012, 2);
    }
  }
  EXPECT_NEAR(left_frames, 2205, 2);
  // Pan runs from -10000 to 10000. Volume can only attenuate, so 0 is its maximum.
  EXPECT_EQ(b->SetPan(10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
  b->Release();
}

TEST_F(MixerTest, ALoopingBufferPlaysUntilStopped) {
  // Four samples last under 0.2 ms, so the one-second step wraps the buffer thousands of times.
  LPDIRECTSOUNDBUFFER b = Make({1, 2, 3, 4});
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  Headless_Step(1000);
  DWORD status = 0;
  b->GetStatus(&status);
  EXPECT_EQ(status, static_cast<DWORD>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
  b->Release();
}

TEST_F(MixerTest, BadDescriptionsAndThreeDimensionsAreRefused) {
  WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  LPDIRECTSOUNDBUFFER b = nullptr;
  // Each row breaks one rule: a wrong structure size, the 3D flag, a buffer that is too small, a
  // format other than PCM, three channels, a block size that does not fit mono 16-bit, and a rate
  // of 50 Hz.
  struct Case {
    DWORD size, flags, bytes;
    WAVEFORMATEX format;
    HRESULT result;
  } cases[] = {
      {16, 0, 64, f, DSERR_INVALIDPARAM},
      {20, DSBCAPS_CTRL3D, 64, f, DSERR_CONTROLUNAVAIL},
      {20, 0, 2, f, DSERR_INVALIDPARAM},
      {20, 0, 64, {2, 1, 22050, 44100, 2, 16, 0}, DSERR_BADFORMAT},
      {20, 0, 64, {1, 3, 22050, 44100, 6, 16, 0}, DSERR_BADFORMAT},
      {20, 0, 64, {1, 1, 22050, 44100, 4, 16, 0}, DSERR_BADFORMAT},
      {20, 0, 64, {1, 1, 50, 100, 2, 16, 0}, DSERR_BADFORMAT},
  };
  for (const Case& c : cases) {
    WAVEFORMATEX format = c.format;
    DSBUFFERDESC d{c.size, c.flags, c.bytes, 0, &format};
    EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), c.result);
    // The pointer starts null, and a refused description must not leave anything in it.
    EXPECT_EQ(b, nullptr);
  }
  // The same size and format without a flaw succeed, which shows that the refusals came from the
  // altered fields. No control flags are set, so the notify interface and SetPan are refused
  // below.
  DSBUFFERDESC d{20, 0, 64, 0, &f};
  ASSERT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
  // A non-null start value shows that the failed query clears the pointer.
  void* i3d = reinterpret_cast<void*>(1);
  EXPECT_EQ(b->QueryInterface(IID_IDirectSound3DBuffer, &i3d), E_NOINTERFACE);
  EXPECT_EQ(i3d, nullptr);
  EXPECT_EQ(b->QueryInterface(IID_IDirectSoundNotify, &i3d), E_NOINTERFACE);  // no notify control
  EXPECT_EQ(b->SetPan(0), DSERR_CONTROLUNAVAIL);
  b->Release();
}

// The SDL2 device (the dummy driver in CI): its own thread mixes and sets
// the end event. Waits in real time, at most a few seconds.
TEST_F(MixerTest, TheDeviceCallbackMixesAndSignalsTheEnd) {
  if (!platform::Audio_OpenDevice()) GTEST_SKIP() << "no SDL audio driver";
  EXPECT_TRUE(platform::Audio_DeviceOpen());
  LPDIRECTSOUNDBUFFER b = Make(std::vector<std::int16_t>(1102, 500));  // 50 ms
  LPDIRECTSOUNDNOTIFY n = nullptr;
  ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&n)), DS_OK);
  HANDLE end = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  DSBPOSITIONNOTIFY pos{DSBPN_OFFSETSTOP, end};
  ASSERT_EQ(n->SetNotificationPositions(1, &pos), DS_OK);
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  bool ended = false;
  // Polls up to 300 times, 10 ms apart, so a device that never finishes fails the test after about
  // three seconds instead of hanging it.
  for (int i = 0; i < 300 && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The event resets itself when a wait takes it, so the result is kept in a flag that also ends
    // the loop.
    ended = WaitForMultipleObjects(1, &end, FALSE, 0) == WAIT_OBJECT_0;
  }
  EXPECT_TRUE(ended);
  DWORD status = 1;
  b->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  // Closing the device first ends its mixing before the buffer and the event are given up.
  platform::Audio_CloseDevice();
  EXPECT_FALSE(platform::Audio_DeviceOpen());
  n->Release();
  b->Release();
  CloseHandle(end);
}

// The MIDI sequencer through the synthesizer: what is heard does not
// depend on when the synthesizer was made (on its own thread while the
// song loads, or at the first sound), and a song that went on unheard
// sounds, once heard, as the same song moved to that place.
class MidiHeardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so the tests can count on a loaded song.
    if (platform::Midi_SoundFontPath().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    platform::Headless_Reset();
    platform::Audio_Reset();
    // Eight notes of a guitar (program 24), 500 ms each.
    const midifix::Bytes file = midifix::Tune(8, 500000, 24);
    auto song = std::make_shared<platform::MidiSong>();
    ASSERT_EQ(platform::Midi_Parse(file.data(), file.size(), song.get()), platform::MidiParse::Ok);
    song_ = song;
  }
  void TearDown() override { platform::Audio_Reset(); }

  // Returns the root mean square level, 0 for an empty capture. The tests use it to make sure that
  // two equal captures are not merely two silent ones.
  static double Rms(const std::vector<std::int16_t>& v) {
    double sum = 0;
    for (std::int16_t s : v) sum += static_cast<double>(s) * s;
    return v.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(v.size()));
  }

  std::shared_ptr<const platform::MidiSong> song_;
};

TEST_F(MidiHeardTest, TheFirstNotesDoNotDependOnWhenTheSynthesizerWasMade) {
  std::vector<std::int16_t> heard[2];
  for (int made_early = 0; made_early < 2; ++made_early) {
    platform::Headless_Reset();
    platform::Audio_Reset();
    // Declared inside the loop, so each pass has its own sequencer, destroyed before the next pass
    // resets the mixer.
    platform::MidiSequencer seq;
    // Heard from the load: the synthesizer is made on a thread of its own;
    // else at the first sound.
    if (made_early) platform::Audio_StartCapture();
    seq.Load(song_);
    if (!made_early) platform::Audio_StartCapture();
    // The first argument is the end position in microseconds; the largest value puts it beyond the
    // song, so nothing cuts the notes short.
    seq.Play(~0ull, nullptr);
    Headless_Step(1200);
    heard[made_early] = platform::Audio_TakeCapture();
  }
  // 1.2 s at 44,100 Hz is 52,920 stereo frames, or 105,840 samples.
  ASSERT_EQ(heard[0].size(), 2u * 44100 * 12 / 10);
  EXPECT_GT(Rms(heard[0]), 100.0);
  EXPECT_TRUE(heard[0] == heard[1]);
}

TEST_F(MidiHeardTest, ASongThatWentOnUnheardSoundsAsTheSongMovedThere) {
  // 1.2 s unheard, then 1.5 s heard.
  std::vector<std::int16_t> later;
  {
    platform::MidiSequencer unheard;
    unheard.Load(song_);
    unheard.Play(~0ull, nullptr);
    Headless_Step(1200);
    // The position has advanced with no capture running. At 1.2 s the third note, which lasts from
    // 1.0 to 1.5 s, is already under way, so the capture begins in the middle of a note.
    EXPECT_EQ(unheard.PositionUs(), 1200000u);
    platform::Audio_StartCapture();
    Headless_Step(1500);
    later = platform::Audio_TakeCapture();
  }

  platform::Headless_Reset();
  platform::Audio_Reset();
  platform::MidiSequencer moved;
  moved.Load(song_);
  moved.Seek(1200000);
  // Started after the seek but before Play, so the capture begins with the first sample from the
  // new position.
  platform::Audio_StartCapture();
  moved.Play(~0ull, nullptr);
  Headless_Step(1500);
  const std::vector<std::int16_t> expected = platform::Audio_TakeCapture();
  ASSERT_EQ(later.size(), 2u * 44100 * 15 / 10);
  EXPECT_GT(Rms(later), 100.0);
  EXPECT_TRUE(later == expected);
}

// Unheard, the song still ends on time.
TEST_F(MidiHeardTest, AnUnheardSongEndsOnTime) {
  platform::MidiSequencer seq;
  seq.Load(song_);
  bool ended = false;
  // The end is set at 1,000,000 microseconds, well inside the four-second song. The steps below
  // stop at 990 ms, just before it, and at 1,010 ms, just after it.
  seq.Play(1000000, [&ended] { ended = true; });
  Headless_Step(990);
  platform::Audio_Poll();
  EXPECT_FALSE(ended);
  EXPECT_TRUE(seq.Playing());
  Headless_Step(20);
  platform::Audio_Poll();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(seq.Playing());
}

class RiffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    // An array rather than a literal pointer, because mkdtemp writes the final name over the X
    // characters.
    char pattern[] = "/tmp/zrn_riff_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The file goes first, since rmdir removes only an empty directory.
    std::remove(path_.c_str());
    rmdir(dir_.c_str());
  }
  // Writes the bytes in binary mode by their counted length, so embedded zeros survive, and opens
  // the result for reading. The caller closes the handle.
  HMMIO Open(const std::string& bytes) {
    path_ = dir_ + "/t.riff";
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return mmioOpenA(path_.data(), nullptr, MMIO_READ);
  }
  std::string dir_, path_;
};

// Stores the low byte first, as RIFF sizes are. The brace list keeps zero bytes: Le32(3) is 3, 0,
// 0, 0.
std::string Le32(std::uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

TEST_F(RiffTest, ChunksAreFoundPastOddSizesAndNotPastTheirParent) {
  // The 3-byte chunk is followed by a pad byte that its size does not count, so a search that
  // ignores padding would miss the next header. The form type and both chunks make 4 + 12 + 10 =
  // 26 bytes.
  const std::string inner = "WAVE" + std::string("odd ") + Le32(3) + "abc" + '\0' + "fmt " + Le32(2) + "xy";
  // The data chunk is appended after the RIFF size was taken, so it is in the file but outside the
  // parent.
  const std::string file = "RIFF" + Le32(static_cast<std::uint32_t>(inner.size())) + inner + "data" + Le32(1) + "z";
  HMMIO h = Open(file);
  ASSERT_NE(h, nullptr);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), 0u);
  // The data offset follows the 8-byte header and so points at the form type.
  EXPECT_EQ(riff.dwDataOffset, 8u);
  MMCKINFO ck{};
  ck.ckid = mmioFOURCC('f', 'm', 't', ' ');
  ASSERT_EQ(mmioDescend(h, &ck, &riff, MMIO_FINDCHUNK), 0u);
  EXPECT_EQ(ck.cksize, 2u);
  char buf[8] = {};
  EXPECT_EQ(mmioRead(h, buf, 8), 8);  // reads run on to the end of the file
  EXPECT_EQ(std::string(buf, 2), "xy");
  // The read above went past the chunk. Ascending must return to the chunk's own end, offset 34,
  // which is also where the parent ends.
  ASSERT_EQ(mmioAscend(h, &ck, 0), 0u);
  ck = MMCKINFO{};
  ck.ckid = mmioFOURCC('d', 'a', 't', 'a');
  EXPECT_EQ(mmioDescend(h, &ck, &riff, MMIO_FINDCHUNK), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
  EXPECT_EQ(mmioSeek(h, -1, SEEK_SET), -1);
  EXPECT_EQ(mmioSeek(h, 0, SEEK_END), static_cast<LONG>(file.size()));
  EXPECT_EQ(mmioClose(h, 0), 0u);
  // A failed open returns no handle to ask, so the reason comes back in this structure.
  MMIOINFO info{};
  std::string missing = dir_ + "/none.wav";
  EXPECT_EQ(mmioOpenA(missing.data(), &info, MMIO_READ), nullptr);
  EXPECT_EQ(info.wErrorRet, static_cast<UINT>(MMIOERR_FILENOTFOUND));
}

}  // namespace
