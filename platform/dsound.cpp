// DirectSound-shaped buffers over the mixing engine.
#include "platform/dsound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/pcm_resample.h"
#include "platform/win_event.h"

namespace platform {
namespace dsound {
namespace {

// Implements DirectSound-style devices and buffers by feeding one shared mixing source.
// DirectSoundCreate makes a device, the device checks a description and builds a Voice, and a
// Buffer takes ownership of that Voice and lists it with the mixer. The caller changes the Voice
// through Buffer methods while the audio engine reads and advances it in Mix, so the two sides
// meet under AudioLock. A cooperative level must be set before buffers can be created. Event
// references stored by SetNotifications are signalled from the mixing side when the cursor passes
// an offset or the sound ends.
float GainOfCentibels(LONG cb) {
  if (cb <= DSBVOLUME_MIN) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(cb) / 2000.0));
}

// The event pointer is a counted reference taken with Event_Acquire. Whoever drops an entry must
// release it, as ClearNotifies does.
struct Notify {
  DWORD offset;
  EventState* event;
};

// One buffer's state as the mixer sees it (guarded by the audio lock).
struct Voice {
  std::vector<std::uint8_t> data;
  WAVEFORMATEX format{};
  DWORD caps = 0;
  bool primary = false;
  bool playing = false;
  bool looping = false;
  // Fixed point: the high 32 bits are the whole frame and the low 32 bits the fraction, so 2.5
  // frames is 5 << 31. Sizes stay below 2^28 bytes, so a frame count shifted by 32 still fits.
  std::uint64_t pos = 0;   // frames << 32
  DWORD frequency = 0;     // 0: the format's rate
  LONG volume = 0;
  LONG pan = 0;
  // Cached results of UpdateGains, so that mixing a block needs no call to pow. They must be
  // refreshed after each change to volume or pan.
  float gain_left = 1.0f;
  float gain_right = 1.0f;
  std::vector<Notify> notifies;

  std::uint32_t FrameBytes() const { return format.nBlockAlign; }
  // Divides by the block alignment, which must not be zero. ValidPcm ensures that for secondary
  // buffers.
  std::uint64_t Frames() const { return data.size() / FrameBytes(); }
  DWORD Rate() const { return frequency ? frequency : format.nSamplesPerSec; }
  // Pan only attenuates the side being moved away from, and the other side keeps the plain volume.
  // With volume 0 and pan 2000, the left gain is 10^(-2000/2000) = 0.1 and the right gain stays
  // 1.0.
  void UpdateGains() {
    const float g = GainOfCentibels(volume);
    gain_left = g * (pan > 0 ? GainOfCentibels(-pan) : 1.0f);
    gain_right = g * (pan < 0 ? GainOfCentibels(pan) : 1.0f);
  }
  void ClearNotifies() {
    for (Notify& n : notifies) Event_Release(n.event);
    notifies.clear();
  }
};

// The single source registered with the audio engine. It does not own its voices: a Buffer adds
// its Voice on construction and removes it before deleting it. Primary voices are listed too, but
// they add no sound and do not keep the source active.
class VoiceMixer : public AudioSource {
 public:
  std::vector<Voice*> voices;

  void Mix(float* mix, int frames) override {
    for (Voice* v : voices) {
      if (v->playing && !v->primary) MixVoice(*v, mix, frames);
    }
  }
  bool Active() const override {
    for (const Voice* v : voices) {
      if (v->playing && !v->primary) return true;
    }
    return false;
  }
  // Gives the number of output frames until the earliest end of a voice played once, or -1 when
  // there is none. Looping voices have no end, and position offsets are not considered here.
  std::int64_t FramesUntilEvent() const override {
    std::int64_t best = -1;
    for (const Voice* v : voices) {
      if (!v->playing || v->primary || v->looping) continue;
      const std::uint64_t total = v->Frames() << 32;
      const std::uint64_t left = total > v->pos ? total - v->pos : 0;
      const std::uint64_t step = Pcm_ResampleStep(v->Rate());
      // Rounds up, because the end is reached only once the cursor has covered everything left.
      // With 10 source frames left and a step of 1.5, the result is 7 output frames, not 6.
      const std::int64_t out = static_cast<std::int64_t>((left + step - 1) / std::max<std::uint64_t>(1, step));
      if (best < 0 || out < best) best = out;
    }
    return best;
  }

 private:
  static void MixVoice(Voice& v, float* mix, int frames) {
    if (v.Frames() == 0) {
      Finish(v);
      return;
    }
    // Taken before mixing, because Pcm_MixResampled moves v.pos through the pointer it is given.
    const std::uint64_t start_byte = (v.pos >> 32) * v.FrameBytes();
    bool wrapped = false;
    const PcmFrames source{v.data.data(), v.Frames(), v.format};
    // A true result is handled as the end of a voice played once. The offsets up to the end of the
    // data are signalled first, and then Finish rewinds the cursor and signals the stop entries.
    if (Pcm_MixResampled(source, &v.pos, Pcm_ResampleStep(v.Rate()), v.looping, v.gain_left, v.gain_right, mix,
                         frames, &wrapped)) {
      PassOffsets(v, start_byte, v.data.size(), false);
      Finish(v);
      return;
    }
    PassOffsets(v, start_byte, (v.pos >> 32) * v.FrameBytes(), wrapped);
  }

  // Signals the offsets the cursor went past between two byte positions.
  static void PassOffsets(Voice& v, std::uint64_t from, std::uint64_t to, bool wrapped) {
    for (const Notify& n : v.notifies) {
      if (n.offset == DSBPN_OFFSETSTOP) continue;
      // The range includes from and excludes to, so an offset on a block boundary fires in one
      // block and not in both. After a wrap the range is the tail plus the head: in a 1000-byte
      // buffer going from 900 to 100, offsets 950 and 50 fire but 500 does not.
      const bool passed = wrapped ? (n.offset >= from || n.offset < to) : (n.offset >= from && n.offset < to);
      if (passed) Event_Signal(n.event);
    }
  }

  // A buffer played once reached its end.
  static void Finish(Voice& v) {
    v.playing = false;
    // Rewinds, so the next Play starts from the beginning. Stop, by contrast, leaves the cursor
    // where it was.
    v.pos = 0;
    for (const Notify& n : v.notifies) {
      if (n.offset == DSBPN_OFFSETSTOP) Event_Signal(n.event);
    }
  }
};

// The mixer is created and registered on the first call and is never deleted, so the pointer held
// by the audio engine does not dangle when static objects are destroyed at exit.
VoiceMixer& Mixer() {
  static VoiceMixer* mixer = [] {
    auto* m = new VoiceMixer;
    Audio_AddSource(m);
    return m;
  }();
  return *mixer;
}

class Buffer;

// A separate object for the notify interface with its own reference count. It holds one reference
// on its Buffer, so the Buffer outlives it even after the caller has released the buffer pointer.
class NotifyObject final : public IDirectSoundNotify {
 public:
  explicit NotifyObject(Buffer* owner);
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override;
  HRESULT SetNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions) override;

 private:
  std::atomic<ULONG> refs_{1};
  Buffer* owner_;
};

// Owns its Voice from construction until the last Release. The count starts at 1, which is the
// reference handed to the caller.
class Buffer final : public IDirectSoundBuffer {
 public:
  explicit Buffer(Voice* voice) : voice_(voice) {
    AudioLock lock;
    Mixer().voices.push_back(voice_);
  }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectSoundBuffer) {
      AddRef();
      *out = static_cast<IDirectSoundBuffer*>(this);
      return S_OK;
    }
    // Secondary buffers created with the position notify flag answer this, and each query makes a
    // new object. No AddRef is needed, because a NotifyObject starts with one reference of its
    // own.
    if (iid == IID_IDirectSoundNotify && !voice_->primary && (voice_->caps & DSBCAPS_CTRLPOSITIONNOTIFY)) {
      *out = static_cast<IDirectSoundNotify*>(new NotifyObject(this));
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) {
      {
        // The voice leaves the mixer's list under the lock before it is deleted, so a later mix
        // cannot reach freed memory. The lock ends with this block, ahead of the deletes.
        AudioLock lock;
        auto& v = Mixer().voices;
        v.erase(std::remove(v.begin(), v.end(), voice_), v.end());
        voice_->ClearNotifies();
      }
      delete voice_;
      delete this;
    }
    return left;
  }

  HRESULT GetCurrentPosition(LPDWORD play, LPDWORD write) override {
    AudioLock lock;
    // The fraction is dropped, so the result is the start of a frame: at 2.5 frames of 4 bytes it
    // is 8. Play and write positions are the same here, and a primary buffer reports 0.
    const DWORD p = voice_->primary ? 0 : static_cast<DWORD>((voice_->pos >> 32) * voice_->FrameBytes());
    if (play) *play = p;
    if (write) *write = p;
    return DS_OK;
  }
  HRESULT GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override {
    if (!format && !written) return DSERR_INVALIDPARAM;
    // Reports the full size of the structure even when the copy below is cut short by a smaller
    // size. A caller may pass a null format to ask for the size alone.
    if (written) *written = sizeof(WAVEFORMATEX);
    if (format) std::memcpy(format, &voice_->format, std::min<DWORD>(size, sizeof(WAVEFORMATEX)));
    return DS_OK;
  }
  HRESULT GetVolume(LPLONG volume) override {
    if (!volume) return DSERR_INVALIDPARAM;
    if (!(voice_->caps & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
    *volume = voice_->volume;
    return DS_OK;
  }
  HRESULT GetPan(LPLONG pan) override {
    if (!pan) return DSERR_INVALIDPARAM;
    if (!(voice_->caps & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
    *pan = voice_->pan;
    return DS_OK;
  }
  HRESULT GetFrequency(LPDWORD frequency) override {
    if (!frequency) return DSERR_INVALIDPARAM;
    if (!(voice_->caps & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
    *frequency = voice_->Rate();
    return DS_OK;
  }
  HRESULT GetStatus(LPDWORD status) override {
    if (!status) return DSERR_INVALIDPARAM;
    AudioLock lock;
    *status = voice_->playing ? (DSBSTATUS_PLAYING | (voice_->looping ? DSBSTATUS_LOOPING : 0)) : 0;
    return DS_OK;
  }
  // Hands out pointers straight into the voice's data, without a copy, so Unlock has nothing to
  // write back. A range that runs past the end continues at the start as a second part.
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD b1, LPVOID* p2, LPDWORD b2, DWORD flags) override {
    if (!p1 || !b1) return DSERR_INVALIDPARAM;
    if (voice_->primary) return DSERR_PRIOLEVELNEEDED;
    const DWORD size = static_cast<DWORD>(voice_->data.size());
    if (flags & DSBLOCK_FROMWRITECURSOR) GetCurrentPosition(nullptr, &offset);
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
    if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
    *p1 = voice_->data.data() + offset;
    // With a size of 1000, an offset of 900 and 300 bytes, the first part is 100 bytes at 900 and
    // the second is 200 bytes at 0.
    const DWORD first = std::min(bytes, size - offset);
    *b1 = first;
    if (p2) *p2 = first < bytes ? voice_->data.data() : nullptr;
    if (b2) *b2 = bytes - first;
    // A range that wraps needs the second pointer, since otherwise the caller could not reach the
    // rest of it.
    if (!p2 && first < bytes) return DSERR_INVALIDPARAM;
    return DS_OK;
  }
  // Continues from the current cursor without rewinding, so Play after Stop resumes. For a primary
  // buffer this changes only what GetStatus reports, always as looping.
  HRESULT Play(DWORD, DWORD, DWORD flags) override {
    AudioLock lock;
    voice_->playing = true;
    voice_->looping = voice_->primary || (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
  }
  HRESULT SetCurrentPosition(DWORD position) override {
    if (voice_->primary) return DSERR_INVALIDCALL;
    AudioLock lock;
    if (position >= voice_->data.size()) return DSERR_INVALIDPARAM;
    // Rounds down to a whole frame and clears the fraction. With 4-byte frames, position 10
    // selects frame 2, which is byte 8.
    voice_->pos = static_cast<std::uint64_t>(position / voice_->FrameBytes()) << 32;
    return DS_OK;
  }
  // The format of a primary buffer is kept for GetFormat. The mixer skips primary voices, so the
  // output format does not change.
  HRESULT SetFormat(const WAVEFORMATEX* format) override {
    if (!voice_->primary) return DSERR_INVALIDCALL;
    if (!format || format->wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
    voice_->format = *format;
    voice_->format.cbSize = 0;
    return DS_OK;
  }
  HRESULT SetVolume(LONG volume) override {
    if (!(voice_->caps & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    AudioLock lock;
    voice_->volume = volume;
    voice_->UpdateGains();
    return DS_OK;
  }
  HRESULT SetPan(LONG pan) override {
    if (!(voice_->caps & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    AudioLock lock;
    voice_->pan = pan;
    voice_->UpdateGains();
    return DS_OK;
  }
  HRESULT SetFrequency(DWORD frequency) override {
    if (!(voice_->caps & DSBCAPS_CTRLFREQUENCY) || voice_->primary) return DSERR_CONTROLUNAVAIL;
    // DSBFREQUENCY_ORIGINAL is 0, below the allowed minimum, so it needs its own exception.
    // Storing 0 makes Rate fall back to the format's own rate.
    if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)) {
      return DSERR_INVALIDPARAM;
    }
    AudioLock lock;
    voice_->frequency = frequency;
    return DS_OK;
  }
  HRESULT Stop() override {
    AudioLock lock;
    voice_->playing = false;
    return DS_OK;
  }
  HRESULT Unlock(LPVOID p1, DWORD b1, LPVOID p2, DWORD b2) override {
    // A null part is accepted only with a length of zero, which fits a lock that did not wrap.
    // Other parts must lie wholly inside the data.
    auto inside = [this](LPVOID p, DWORD n) {
      if (!p) return n == 0;
      const auto* b = static_cast<std::uint8_t*>(p);
      return b >= voice_->data.data() && b + n <= voice_->data.data() + voice_->data.size();
    };
    return inside(p1, b1) && inside(p2, b2) ? DS_OK : DSERR_INVALIDPARAM;
  }
  HRESULT Restore() override { return DS_OK; }

  // Replaces the whole list or changes nothing. The new entries are checked and their events
  // acquired before the lock is taken, and each failure path releases what was acquired. A count
  // of 0 clears the list.
  HRESULT SetNotifications(DWORD count, LPCDSBPOSITIONNOTIFY positions) {
    if (count > 0 && !positions) return DSERR_INVALIDPARAM;
    std::vector<Notify> list;
    for (DWORD i = 0; i < count; ++i) {
      const DWORD off = positions[i].dwOffset;
      // The acquired reference lets the mixer signal the event even if the caller closes the
      // handle later.
      EventState* e = Event_Acquire(positions[i].hEventNotify);
      if (!e || (off != DSBPN_OFFSETSTOP && off >= voice_->data.size())) {
        Event_Release(e);
        for (Notify& n : list) Event_Release(n.event);
        return DSERR_INVALIDPARAM;
      }
      list.push_back({off, e});
    }
    AudioLock lock;
    // The list can be replaced only while the buffer is stopped. The check is under the lock, so
    // playback cannot end or start between it and the swap.
    if (voice_->playing) {
      for (Notify& n : list) Event_Release(n.event);
      return DSERR_INVALIDCALL;
    }
    voice_->ClearNotifies();
    voice_->notifies = std::move(list);
    return DS_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
  Voice* voice_;
};

NotifyObject::NotifyObject(Buffer* owner) : owner_(owner) { owner_->AddRef(); }

HRESULT NotifyObject::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDirectSoundNotify) {
    AddRef();
    *out = static_cast<IDirectSoundNotify*>(this);
    return S_OK;
  }
  return owner_->QueryInterface(iid, out);
}

ULONG NotifyObject::Release() {
  const ULONG left = --refs_;
  if (left == 0) {
    owner_->Release();
    delete this;
  }
  return left;
}

HRESULT NotifyObject::SetNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions) {
  return owner_->SetNotifications(count, positions);
}

bool ValidPcm(const WAVEFORMATEX* f) {
  if (!f || f->wFormatTag != WAVE_FORMAT_PCM) return false;
  if (f->nChannels != 1 && f->nChannels != 2) return false;
  if (f->wBitsPerSample != 8 && f->wBitsPerSample != 16) return false;
  if (f->nSamplesPerSec < DSBFREQUENCY_MIN || f->nSamplesPerSec > DSBFREQUENCY_MAX) return false;
  // The alignment must match exactly, for example 2 channels * 16 bits / 8 = 4. Later code divides
  // by it to turn bytes into frames.
  return f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

class Device final : public IDirectSound {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectSound) {
      AddRef();
      *out = static_cast<IDirectSound*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* out, LPUNKNOWN outer) override {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (outer) return DSERR_NOAGGREGATION;
    if (!desc || desc->dwSize < 20) return DSERR_INVALIDPARAM;
    // The level is 0 until SetCooperativeLevel succeeds, so a buffer cannot be created before that
    // call.
    if (level_ == 0) return DSERR_UNINITIALIZED;
    if (desc->dwFlags & DSBCAPS_CTRL3D) return DSERR_CONTROLUNAVAIL;
    auto* voice = new (std::nothrow) Voice;
    if (!voice) return DSERR_OUTOFMEMORY;
    voice->caps = desc->dwFlags;
    // A primary buffer must come without a size or format. It has no sample data and starts with a
    // default format that SetFormat can replace.
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
      if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) {
        delete voice;
        return DSERR_INVALIDPARAM;
      }
      voice->primary = true;
      voice->format = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
    } else {
      if (!ValidPcm(desc->lpwfxFormat)) {
        delete voice;
        return desc->lpwfxFormat ? DSERR_BADFORMAT : DSERR_INVALIDPARAM;
      }
      if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) {
        delete voice;
        return DSERR_INVALIDPARAM;
      }
      voice->format = *desc->lpwfxFormat;
      voice->format.cbSize = 0;
      // Cuts the size down to whole frames, so 10 bytes of 4-byte frames become 8. The offset
      // checks in Buffer use this reduced size.
      const std::size_t bytes = desc->dwBufferBytes / voice->format.nBlockAlign * voice->format.nBlockAlign;
      try {
        // Fills the buffer with silence. Samples of 8 bits are unsigned with their midpoint at
        // 0x80, while 16-bit samples are signed around 0.
        voice->data.assign(bytes, voice->format.wBitsPerSample == 8 ? 0x80 : 0);
      } catch (const std::bad_alloc&) {
        delete voice;
        return DSERR_OUTOFMEMORY;
      }
    }
    voice->UpdateGains();
    *out = new Buffer(voice);
    return DS_OK;
  }
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override {
    if (!window || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
    level_ = level;
    return DS_OK;
  }
  HRESULT GetSpeakerConfig(LPDWORD config) override {
    if (!config) return DSERR_INVALIDPARAM;
    *config = speakers_;
    return DS_OK;
  }
  HRESULT SetSpeakerConfig(DWORD config) override {
    speakers_ = config;
    return DS_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
  DWORD level_ = 0;
  DWORD speakers_ = DSSPEAKER_STEREO;
};

}  // namespace
}  // namespace dsound
}  // namespace platform

using namespace platform;

HRESULT DirectSoundCreate(const GUID*, LPDIRECTSOUND* out, LPUNKNOWN outer) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = nullptr;
  if (outer) return DSERR_NOAGGREGATION;
  // Registers the mixer before any buffer exists, so the Buffer constructor, which calls Mixer
  // while holding AudioLock, finds it already made.
  dsound::Mixer();
  // Opens the device only for a windowed backend and only if it is not open yet. The outcome is
  // not checked, so the caller gets a device object either way.
  if (!Audio_DeviceOpen() && Audio_WindowedBackend()) Audio_OpenDevice();
  *out = new dsound::Device;
  return DS_OK;
}
