// The MIDI sequencer over FluidSynth.
#include "platform/midi_synth.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/library_calls.h"  // last: the synthesizer through the table loaded on first use

namespace platform {

const std::string& Midi_SoundFontPath() {
  static const std::string path = [] {
    auto exists = [](const char* p) {
      struct stat st;
      return p && *p && stat(p, &st) == 0 && S_ISREG(st.st_mode);
    };
    const char* env = std::getenv("ZRN_SOUNDFONT");
    if (env && *env) return std::string(exists(env) ? env : "");
    for (const char* p : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                          "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
      if (exists(p)) return std::string(p);
    }
    return std::string();
  }();
  return path;
}

namespace midi_synth {

// A synthesizer with the sound font loaded; both null when it cannot be made.
// Outside the anonymous namespace: the sequencer's Impl, a type with
// linkage, holds one while it is being made.
struct BuiltSynth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

namespace {

std::uint64_t FramesOfUs(std::uint64_t us) { return us * kAudioRate / 1000000; }
std::uint64_t UsOfFrames(std::uint64_t frames) { return frames * 1000000 / kAudioRate; }

BuiltSynth BuildSynth(const std::string& font) {
  BuiltSynth b;
  b.settings = new_fluid_settings();
  if (!b.settings) return b;
  fluid_settings_setnum(b.settings, "synth.sample-rate", kAudioRate);
  fluid_settings_setnum(b.settings, "synth.gain", 0.5);
  fluid_settings_setint(b.settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(b.settings, "synth.polyphony", 128);
  // A preset's samples are read when it first plays: loading the whole
  // font up front cost the program's start-up about 200 ms.
  fluid_settings_setint(b.settings, "synth.dynamic-sample-loading", 1);
  b.synth = new_fluid_synth(b.settings);
  if (b.synth && fluid_synth_sfload(b.synth, font.c_str(), 1) == FLUID_FAILED) {
    delete_fluid_synth(b.synth);
    b.synth = nullptr;
  }
  return b;
}

}  // namespace
}  // namespace midi_synth

struct MidiSequencer::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool synth_tried = false;
  // The synthesizer being made on a thread of its own (parsing the sound
  // font takes a good part of a start-up), started by the first song that
  // will be heard.
  std::future<midi_synth::BuiltSynth> building;
  // The synthesizer's controllers and programs do not match the position
  // (nothing was made yet, or time moved on without sound): they are set
  // again before the next sound is made.
  bool chase = true;
  std::shared_ptr<const MidiSong> song;
  std::size_t next = 0;        // next event to send
  std::uint64_t frame = 0;     // position in output frames
  std::uint64_t end_frame = 0; // where this play ends
  bool playing = false;
  std::function<void()> on_end;
  std::vector<float> left, right;

  ~Impl() {
    if (building.valid()) {
      const midi_synth::BuiltSynth b = building.get();
      settings = b.settings;
      synth = b.synth;
    }
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }

  // Starts making the synthesizer when the mix is heard.
  void Prepare() {
    if (synth_tried || building.valid() || !Audio_ListeningLocked()) return;
    const std::string& font = Midi_SoundFontPath();
    if (font.empty() || !Synth_Load()) return;
    building = std::async(std::launch::async, &midi_synth::BuildSynth, font);
  }

  // The synthesizer, made (or waited for) on first use; null without a
  // sound font.
  fluid_synth_t* Synth() {
    if (synth_tried) return synth;
    synth_tried = true;
    midi_synth::BuiltSynth b;
    if (building.valid()) {
      b = building.get();
    } else {
      const std::string& font = Midi_SoundFontPath();
      if (font.empty() || !Synth_Load()) return nullptr;
      b = midi_synth::BuildSynth(font);
    }
    settings = b.settings;
    synth = b.synth;
    return synth;
  }

  // Brings the synthesizer to the position: reset, then every event but
  // notes before it, so the music sounds as it would there.
  void Chase() {
    chase = false;
    if (!Synth()) return;
    fluid_synth_system_reset(synth);
    if (!song) return;
    const auto& ev = song->events;
    for (std::size_t i = 0; i < next && i < ev.size(); ++i) {
      const std::uint8_t kind = ev[i].status & 0xF0;
      if (kind != 0x80 && kind != 0x90 && kind != 0xA0) Send(ev[i]);
    }
  }

  void Send(const MidiEvent& e) {
    fluid_synth_t* s = synth;
    if (!s) return;
    const int ch = e.status & 0x0F;
    switch (e.status & 0xF0) {
      case 0x80: fluid_synth_noteoff(s, ch, e.data1); break;
      case 0x90:
        if (e.data2 == 0) fluid_synth_noteoff(s, ch, e.data1);
        else fluid_synth_noteon(s, ch, e.data1, e.data2);
        break;
      case 0xA0: fluid_synth_key_pressure(s, ch, e.data1, e.data2); break;
      case 0xB0: fluid_synth_cc(s, ch, e.data1, e.data2); break;
      case 0xC0: fluid_synth_program_change(s, ch, e.data1); break;
      case 0xD0: fluid_synth_channel_pressure(s, ch, e.data1); break;
      case 0xE0: fluid_synth_pitch_bend(s, ch, e.data1 | (e.data2 << 7)); break;
      case 0xF0: {
        if (e.sysex >= song->sysex.size()) break;
        const auto& d = song->sysex[e.sysex];
        const int n = static_cast<int>(d.size()) - (d.empty() || d.back() != 0xF7 ? 0 : 1);
        if (n > 0) fluid_synth_sysex(s, reinterpret_cast<const char*>(d.data()), n, nullptr, nullptr, nullptr, 0);
        break;
      }
      default: break;
    }
  }

  void Silence() {
    if (synth) fluid_synth_all_sounds_off(synth, -1);
  }

  // Sends what is due and ends the play at its end; the frames until the
  // next event or the end (at most frames), 0 when the play just ended.
  int Step(int frames, bool send) {
    const auto& ev = song->events;
    while (next < ev.size() && midi_synth::FramesOfUs(ev[next].time_us) <= frame && frame < end_frame) {
      if (send) {
        Send(ev[next]);
      }
      ++next;
    }
    if (frame >= end_frame) {
      playing = false;
      if (send && synth) fluid_synth_all_notes_off(synth, -1);  // let the notes ring out
      if (on_end) {
        Audio_Defer(std::move(on_end));
        on_end = nullptr;
      }
      return 0;
    }
    std::uint64_t until = end_frame;
    if (next < ev.size()) until = std::min(until, midi_synth::FramesOfUs(ev[next].time_us));
    return static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), until - frame));
  }
};

MidiSequencer::MidiSequencer() : impl_(std::make_unique<Impl>()) { Audio_AddSource(this); }

MidiSequencer::~MidiSequencer() { Audio_RemoveSource(this); }

void MidiSequencer::Load(std::shared_ptr<const MidiSong> song) {
  AudioLock lock;
  impl_->Silence();
  impl_->song = std::move(song);
  impl_->playing = false;
  impl_->on_end = nullptr;
  impl_->next = 0;
  impl_->frame = 0;
  impl_->chase = true;
  impl_->Prepare();
}

void MidiSequencer::Play(std::uint64_t to_us, std::function<void()> on_end) {
  AudioLock lock;
  if (!impl_->song) return;
  impl_->Prepare();
  impl_->end_frame = midi_synth::FramesOfUs(std::min(to_us, impl_->song->length_us));
  impl_->on_end = std::move(on_end);
  impl_->playing = true;
}

void MidiSequencer::Stop() {
  AudioLock lock;
  impl_->playing = false;
  impl_->on_end = nullptr;
  impl_->Silence();
}

void MidiSequencer::Seek(std::uint64_t us) {
  AudioLock lock;
  impl_->playing = false;
  impl_->on_end = nullptr;
  if (!impl_->song) return;
  const std::uint64_t to = std::min(us, impl_->song->length_us);
  impl_->frame = midi_synth::FramesOfUs(to);
  impl_->next = 0;
  const auto& ev = impl_->song->events;
  while (impl_->next < ev.size() && midi_synth::FramesOfUs(ev[impl_->next].time_us) < impl_->frame) ++impl_->next;
  impl_->chase = true;
}

std::uint64_t MidiSequencer::PositionUs() const {
  AudioLock lock;
  return midi_synth::UsOfFrames(impl_->frame);
}

std::uint64_t MidiSequencer::LengthUs() const {
  AudioLock lock;
  return impl_->song ? impl_->song->length_us : 0;
}

bool MidiSequencer::Playing() const {
  AudioLock lock;
  return impl_->playing;
}

bool MidiSequencer::Active() const { return impl_->playing; }

std::int64_t MidiSequencer::FramesUntilEvent() const {
  if (!impl_->playing) return -1;
  return impl_->end_frame > impl_->frame ? static_cast<std::int64_t>(impl_->end_frame - impl_->frame) : 0;
}

void MidiSequencer::Mix(float* mix, int frames) {
  Impl& m = *impl_;
  if (!m.playing && !m.synth) return;
  if (m.chase) m.Chase();
  if (m.left.size() < static_cast<std::size_t>(frames)) {
    m.left.resize(static_cast<std::size_t>(frames));
    m.right.resize(static_cast<std::size_t>(frames));
  }
  int done = 0;
  while (done < frames) {
    int chunk = frames - done;
    if (m.playing) {
      // Send what is due, then render up to the next event or the end.
      chunk = m.Step(chunk, true);
      if (chunk == 0) continue;
    }
    if (m.synth) {
      fluid_synth_write_float(m.synth, chunk, m.left.data(), 0, 1, m.right.data(), 0, 1);
      for (int i = 0; i < chunk; ++i) {
        mix[2 * (done + i)] += m.left[static_cast<std::size_t>(i)] * 32767.0f;
        mix[2 * (done + i) + 1] += m.right[static_cast<std::size_t>(i)] * 32767.0f;
      }
    }
    if (m.playing) m.frame += static_cast<std::uint64_t>(chunk);
    done += chunk;
  }
}

// Nobody hears the song: its events are passed over at their times and
// its end still arrives on time; the synthesizer catches up (Chase) when
// the music is heard again.
void MidiSequencer::Skip(int frames) {
  Impl& m = *impl_;
  if (!m.playing && !m.synth) return;
  m.chase = true;
  int done = 0;
  while (done < frames && m.playing) {
    const int chunk = m.Step(frames - done, false);
    if (chunk == 0) break;
    m.frame += static_cast<std::uint64_t>(chunk);
    done += chunk;
  }
}

}  // namespace platform
