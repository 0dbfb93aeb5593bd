// The sound output of the layer: one 44,100 Hz stereo 16-bit stream mixed
// from sources (the DirectSound-shaped buffers, the MIDI sequencer) in
// whole blocks of 441 frames (10 ms).
//
// Without an audio device (tests, headless runs, no sound card) the stream
// is mixed on the layer's clock: a pump hook renders up to the current
// time whenever the message pump looks, and asks the pump to stop at the
// next end of a sound, so ends are signalled on the virtual clock. Tests
// can capture what was mixed. With a device (SDL2) the device's callback
// mixes; the same lock guards every change of a source's state.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

constexpr int kAudioRate = 44100;
constexpr int kAudioBlockFrames = 441;

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds `frames` stereo frames (interleaved, 16-bit scale) into mix. Runs
  // with the audio lock held, on whichever thread mixes.
  virtual void Mix(float* mix, int frames) = 0;
  // True while the source makes sound.
  virtual bool Active() const = 0;
  // Frames until the source next has something to report (an end), or -1.
  virtual std::int64_t FramesUntilEvent() const = 0;
  // Moves on by `frames` as Mix would when nobody hears the mix (no device,
  // no capture): positions, ends and notifications as Mix gives them. The
  // default mixes into a buffer that is dropped; a source whose sound is
  // costly to make moves on without making it.
  virtual void Skip(int frames);
};

// Both with the lock not held.
void Audio_AddSource(AudioSource* source);
void Audio_RemoveSource(AudioSource* source);

// Holds the audio lock; on the clock-driven path it first mixes up to the
// current time, so a change takes effect at the moment it is made.
class AudioLock {
 public:
  AudioLock();
  ~AudioLock();
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

// Queues work for the user-interface thread (run from the pump hook);
// safe from the mixing thread with the lock held.
void Audio_Defer(std::function<void()> work);
// Mixes up to now (clock path) and runs the queued work.
void Audio_Poll();

// The SDL2 audio device. Opened automatically by the first DirectSound
// object when the SDL video subsystem is running and ZRN_AUDIO is not
// "none"; false when no device opens (the clock path goes on): the first
// failure prints one line saying that sound is off and why, and later calls
// give up at once until Audio_CloseDevice.
bool Audio_OpenDevice();
void Audio_CloseDevice();
bool Audio_DeviceOpen();

// Tests and tools: keep everything mixed on the clock path from now on.
void Audio_StartCapture();
std::vector<std::int16_t> Audio_TakeCapture();  // ends the capture
// Mixes frames (a multiple of kAudioBlockFrames) into out directly, as the
// device callback does (benchmarks).
void Audio_Render(std::int16_t* out, int frames);
// Realigns the clock path to the current time and drops queued work and
// any capture (tests, after Headless_Reset).
void Audio_Reset();

}  // namespace platform
