// The MIDI sequencer: plays a MidiSong through the software synthesizer
// (FluidSynth with a General MIDI sound font) as a source of the layer's
// sound output. Without a sound font it keeps time silently, so ends still
// arrive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/midi_file.h"

namespace platform {

// The sound font: $ZRN_SOUNDFONT, else the General MIDI fonts of
// /usr/share/sounds/sf2; empty when none exists.
const std::string& Midi_SoundFontPath();

class MidiSequencer : public AudioSource {
 public:
  MidiSequencer();
  ~MidiSequencer() override;
  MidiSequencer(const MidiSequencer&) = delete;
  MidiSequencer& operator=(const MidiSequencer&) = delete;

  // Each takes the audio lock.
  void Load(std::shared_ptr<const MidiSong> song);
  // Plays from the current position up to to_us (clamped to the length);
  // on_end runs on the user-interface thread when to_us is reached (not
  // after Stop or another Play).
  void Play(std::uint64_t to_us, std::function<void()> on_end);
  // Silences every note; the position stays.
  void Stop();
  // Moves the position (stopping); controllers and programs before it are
  // applied so that the music sounds as it would there.
  void Seek(std::uint64_t us);
  std::uint64_t PositionUs() const;
  std::uint64_t LengthUs() const;
  bool Playing() const;

  void Mix(float* mix, int frames) override;
  bool Active() const override;
  std::int64_t FramesUntilEvent() const override;
  void Skip(int frames) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
