// The mixing engine: sources, the lock, the clock path and queued work.
#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/clock.h"
#include "platform/pump_hooks.h"

namespace platform {
namespace {

// Mixes the registered sources into 16-bit stereo, either for a device that asks for frames or on
// the clock path, which turns elapsed milliseconds into whole blocks. Taking an AudioLock first
// brings the clock path up to now, so a change made under it falls after the frames already due.
// The pump hook polls the engine and asks when the next source event is due. Deferred work has a
// lock of its own and is run by Audio_Poll. The mutex guards the sources, the capture and the
// clock fields, and must be held around Audio_RenderLocked.
struct Engine {
  std::recursive_mutex mutex;
  std::vector<AudioSource*> sources;
  std::vector<float> mix;
  // Clock path: frames mixed since origin_ms.
  std::uint64_t origin_ms = 0;
  std::uint64_t rendered = 0;
  bool started = false;
  bool capturing = false;
  std::vector<std::int16_t> capture;
  std::mutex deferred_mutex;
  std::deque<std::function<void()>> deferred;
  int hook = 0;
  bool device = false;
};

Engine& E() {
  static Engine* engine = new Engine;  // lives for the process: the device thread may outlast statics
  return *engine;
}

void PollHook(void*, std::uint64_t) { Audio_Poll(); }

std::uint64_t NextDeadline(void*) {
  Engine& e = E();
  {
    // This lock is released before the engine mutex is taken, so the two are not nested here.
    std::lock_guard<std::mutex> g(e.deferred_mutex);
    if (!e.deferred.empty()) return Clock_NowMs();
  }
  // A plain guard, not an AudioLock: asking for the deadline must not mix anything.
  std::lock_guard<std::recursive_mutex> g(e.mutex);
  if (e.device) {
    for (AudioSource* s : e.sources) {
      if (s->Active()) return Clock_NowMs() + 10;
    }
    return kNoDeadline;
  }
  std::int64_t best = -1;
  for (AudioSource* s : e.sources) {
    const std::int64_t f = s->FramesUntilEvent();
    if (f >= 0 && (best < 0 || f < best)) best = f;
  }
  if (best < 0) return kNoDeadline;
  // The block that holds the event, then the time when it is due.
  const std::uint64_t blocks = (static_cast<std::uint64_t>(best) + kAudioBlockFrames - 1) / kAudioBlockFrames;
  // At least one block ahead, because CatchUp moves in whole blocks. An event inside a block is
  // served when that block is mixed.
  const std::uint64_t frame = e.rendered + std::max<std::uint64_t>(1, blocks) * kAudioBlockFrames;
  // Rounded up to the millisecond: CatchUp rounds down, so a deadline one millisecond early would
  // find the block not yet due.
  return e.origin_ms + (frame * 1000 + kAudioRate - 1) / kAudioRate;
}

void EnsureHook() {
  Engine& e = E();
  if (e.hook == 0) {
    PumpHook hook;
    hook.poll = &PollHook;
    hook.next_deadline = &NextDeadline;
    e.hook = Pump_AddHook(hook);
  }
  // A cleared started flag sets the origin to now, so time spent in device mode or before a reset
  // is not mixed afterwards.
  if (!e.started) {
    e.started = true;
    e.origin_ms = Clock_NowMs();
    e.rendered = 0;
  }
}

// With the lock held.
void CatchUp() {
  Engine& e = E();
  if (e.device) return;
  EnsureHook();
  const std::uint64_t now = Clock_NowMs();
  if (now < e.origin_ms) {  // the clock was set back (a test reset)
    e.origin_ms = now;
    e.rendered = 0;
  }
  // Rounded down to whole blocks; the remainder stays in now - origin_ms and counts towards a
  // later call.
  const std::uint64_t target = (now - e.origin_ms) * kAudioRate / 1000 / kAudioBlockFrames * kAudioBlockFrames;
  if (target <= e.rendered) return;
  bool active = e.capturing;
  for (AudioSource* s : e.sources) active = active || s->Active();
  if (!active) {
    // Silence is passed over in one step, but rendered still moves on so that it keeps matching
    // the clock.
    e.rendered = target;
    return;
  }
  std::vector<std::int16_t> block(e.capturing ? kAudioBlockFrames * 2 : 0);
  while (e.rendered < target) {
    if (e.capturing) {
      Audio_RenderLocked(block.data(), kAudioBlockFrames);
      e.capture.insert(e.capture.end(), block.begin(), block.end());
    } else {
      // Nobody hears it: the sources keep their time without making sound.
      for (AudioSource* s : e.sources) s->Skip(kAudioBlockFrames);
    }
    e.rendered += kAudioBlockFrames;
    // Nothing left to hear and nobody listening: skip the rest.
    bool still = e.capturing;
    for (AudioSource* s : e.sources) still = still || s->Active();
    if (!still) {
      e.rendered = target;
      break;
    }
  }
}

}  // namespace

void AudioSource::Skip(int frames) {
  static thread_local std::vector<float> scratch;
  scratch.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  Mix(scratch.data(), frames);
}

bool Audio_ListeningLocked() { return E().device || E().capturing; }

void Audio_RenderLocked(std::int16_t* out, int frames) {
  Engine& e = E();
  e.mix.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  for (AudioSource* s : e.sources) s->Mix(e.mix.data(), frames);
  for (std::size_t i = 0; i < e.mix.size(); ++i) {
    const float v = e.mix[i];
    // Sources mix on the 16-bit scale, not -1 to 1. Clamping comes before the conversion, so a sum
    // of 40000 gives 32767 instead of wrapping.
    out[i] = static_cast<std::int16_t>(v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : std::lrintf(v));
  }
}

std::recursive_mutex& Audio_Mutex() { return E().mutex; }

void Audio_SetDeviceMode(bool device) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> g(e.mutex);
  e.device = device;
  if (!device) e.started = false;
}

// The pointer is not owned and must be removed before the source dies. Adding it twice keeps one
// entry, so it is not mixed double.
void Audio_AddSource(AudioSource* source) {
  AudioLock lock;
  auto& v = E().sources;
  if (std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void Audio_RemoveSource(AudioSource* source) {
  AudioLock lock;
  auto& v = E().sources;
  v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

AudioLock::AudioLock() {
  E().mutex.lock();
  CatchUp();
}

AudioLock::~AudioLock() { E().mutex.unlock(); }

void Audio_Defer(std::function<void()> work) {
  Engine& e = E();
  {
    std::lock_guard<std::mutex> g(e.deferred_mutex);
    e.deferred.push_back(std::move(work));
  }
  // A resting main loop runs it at once.
  Pump_Wake();
}

void Audio_Poll() {
  { AudioLock lock; }
  Engine& e = E();
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> g(e.deferred_mutex);
      if (e.deferred.empty()) return;
      work = std::move(e.deferred.front());
      e.deferred.pop_front();
    }
    // Run after the queue lock is released, so work may call Audio_Defer itself; what it adds is
    // run by this same loop.
    work();
  }
}

void Audio_StartCapture() {
  AudioLock lock;
  E().capturing = true;
  E().capture.clear();
}

std::vector<std::int16_t> Audio_TakeCapture() {
  // The lock catches up while capturing is still true, so the blocks due by now are in the result.
  AudioLock lock;
  E().capturing = false;
  return std::move(E().capture);
}

void Audio_Render(std::int16_t* out, int frames) {
  std::lock_guard<std::recursive_mutex> g(E().mutex);
  for (int done = 0; done < frames; done += kAudioBlockFrames) {
    Audio_RenderLocked(out + static_cast<std::size_t>(done) * 2, std::min(kAudioBlockFrames, frames - done));
  }
}

// Sources, hook and device mode are kept; the next clock-path lock starts a new origin.
void Audio_Reset() {
  Engine& e = E();
  {
    std::lock_guard<std::recursive_mutex> g(e.mutex);
    e.started = false;
    e.capturing = false;
    e.capture.clear();
  }
  std::lock_guard<std::mutex> g(e.deferred_mutex);
  e.deferred.clear();
}

}  // namespace platform
