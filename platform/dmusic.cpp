// The DirectMusic-shaped performance, loader and segments over the MIDI
// sequencer. Segment notifications: only the segment end is reported.
#include "platform/dmusic.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/cp932.h"
#include "platform/midi_synth.h"
#include "platform/win_event.h"

namespace platform {
namespace {

// Plays MIDI files behind COM-style interfaces: a Loader turns a file into a Segment, and a
// Performance plays it on its MidiSequencer. The sequencer reports the end of a pass to Ended,
// which starts the next repeat or queues a notification and signals the caller's event. Init must
// come before playing. Objects start with one reference, owned by their creator, and delete
// themselves when Release drops the last.
template <typename Base>
class RefCounted : public Base {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~RefCounted() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

class Segment final : public RefCounted<IDirectMusicSegment> {
 public:
  explicit Segment(std::shared_ptr<const MidiSong> song) : song_(std::move(song)) {}
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicSegment || iid == IID_IDirectMusicObject) {
      AddRef();
      *out = static_cast<IDirectMusicSegment*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT SetRepeats(DWORD repeats) override {
    repeats_ = repeats;
    return S_OK;
  }
  // Length of a single pass in milliseconds, without repeats: 90,500,000 microseconds give 90500.
  HRESULT GetLength(MUSIC_TIME* length) override {
    if (!length) return E_POINTER;
    *length = static_cast<MUSIC_TIME>(song_->length_us / 1000);
    return S_OK;
  }
  const std::shared_ptr<const MidiSong>& Song() const { return song_; }
  DWORD Repeats() const { return repeats_; }

 private:
  std::shared_ptr<const MidiSong> song_;
  DWORD repeats_ = 0;
};

// Carries no state; it gives callers of PlaySegment an object to hold and release.
class SegmentState final : public RefCounted<IDirectMusicSegmentState> {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicSegmentState) {
      AddRef();
      *out = static_cast<IDirectMusicSegmentState*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
};

class Performance final : public RefCounted<IDirectMusicPerformance> {
 public:
  // The flag is cleared first, so an end callback still under way finds the performance gone.
  ~Performance() override {
    *alive_ = false;
    CloseDown();
  }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicPerformance) {
      AddRef();
      *out = static_cast<IDirectMusicPerformance*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT Init(IDirectMusic** music, LPDIRECTSOUND, HWND) override {
    // The sequencer's existence doubles as the "initialised" mark; CloseDown removes it, after
    // which Init works again.
    if (sequencer_) return DMUS_E_ALREADY_INITED;
    if (music) *music = nullptr;
    sequencer_ = std::make_unique<MidiSequencer>();
    return S_OK;
  }
  // Parameters are accepted but not stored.
  HRESULT SetGlobalParam(REFGUID, void* data, DWORD size) override {
    if (!data && size) return E_POINTER;
    return sequencer_ ? S_OK : DMUS_E_NOT_INIT;
  }
  HRESULT AddPort(IDirectMusicPort* port) override {
    if (!sequencer_) return DMUS_E_NOT_INIT;
    return port ? E_INVALIDARG : S_OK;
  }
  HRESULT PlaySegment(IDirectMusicSegment* segment, DWORD, REFERENCE_TIME,
                      IDirectMusicSegmentState** state) override {
    if (!sequencer_) return DMUS_E_NOT_INIT;
    if (!segment) return E_POINTER;
    // The cast relies on the segment having come from this file's Loader; another implementation
    // of the interface must not be passed.
    auto* seg = static_cast<Segment*>(segment);
    if (current_) current_->Release();
    current_ = seg;
    current_->AddRef();
    // Counts the passes still to come after the one started now.
    plays_left_ = seg->Repeats();
    Start();
    if (state) *state = new SegmentState;
    return S_OK;
  }
  HRESULT Stop(IDirectMusicSegment*, IDirectMusicSegmentState*, MUSIC_TIME, DWORD) override {
    if (!sequencer_) return DMUS_E_NOT_INIT;
    sequencer_->Stop();
    // Makes an end callback already on its way stale, so it neither repeats the segment nor
    // reports an end.
    ++play_;
    return S_OK;
  }
  HRESULT SetNotificationHandle(HANDLE event, REFERENCE_TIME) override {
    EventState* state = nullptr;
    if (event) {
      // The new event is acquired before the old one is released, so passing the same event again
      // cannot drop it in between, and a bad handle leaves the old one in place.
      state = Event_Acquire(event);
      if (!state) return E_INVALIDARG;
    }
    Event_Release(event_);
    event_ = state;
    return S_OK;
  }
  HRESULT AddNotificationType(REFGUID type) override {
    // Other types are accepted without effect.
    if (type == GUID_NOTIFICATION_SEGMENT) segment_notes_ = true;
    return S_OK;
  }
  // Ownership passes to the caller, who returns the message through FreePMsg.
  HRESULT GetNotificationPMsg(DMUS_NOTIFICATION_PMSG** message) override {
    if (!message) return E_POINTER;
    *message = nullptr;
    if (messages_.empty()) return S_FALSE;
    *message = messages_.front();
    messages_.pop_front();
    return S_OK;
  }
  HRESULT FreePMsg(DMUS_PMSG* message) override {
    if (!message) return E_POINTER;
    // Cast back to the type that was allocated, because DMUS_PMSG has no virtual destructor to
    // find it.
    delete static_cast<DMUS_NOTIFICATION_PMSG*>(message);
    return S_OK;
  }
  // Also run by the destructor, so each pointer is nulled after release to make a second run
  // harmless. Messages not yet fetched are discarded.
  HRESULT CloseDown() override {
    sequencer_.reset();
    ++play_;
    if (current_) current_->Release();
    current_ = nullptr;
    for (DMUS_NOTIFICATION_PMSG* m : messages_) delete m;
    messages_.clear();
    Event_Release(event_);
    event_ = nullptr;
    return S_OK;
  }
  BOOL IsPlaying() override { return sequencer_ && sequencer_->Playing(); }

 private:
  void Start() {
    const unsigned play = ++play_;
    sequencer_->Load(current_->Song());
    // The end arrives later on the user-interface thread; the performance may
    // be gone by then.
    std::weak_ptr<bool> alive = alive_;
    // The lambda holds a bare this, so it must check the alive flag before touching any member.
    // The captured play number tells Ended which start it belongs to.
    sequencer_->Play(current_->Song()->length_us, [this, play, alive] {
      const auto still = alive.lock();
      if (still && *still) Ended(play);
    });
  }
  // On the user-interface thread.
  void Ended(unsigned play) {
    // A newer PlaySegment, Stop or CloseDown has changed play_, so this end no longer counts.
    if (play != play_ || !sequencer_) return;
    // SetRepeats(2) gives three passes: plays_left_ goes 2, 1, 0, and only the third end is
    // reported.
    if (plays_left_ > 0) {
      --plays_left_;
      Start();
      return;
    }
    if (!segment_notes_) return;
    auto* m = new DMUS_NOTIFICATION_PMSG{};
    m->dwSize = sizeof *m;
    m->guidNotificationType = GUID_NOTIFICATION_SEGMENT;
    m->dwNotificationOption = DMUS_NOTIFICATION_SEGEND;
    // Queued before the signal, so whoever wakes on the event finds the message.
    messages_.push_back(m);
    Event_Signal(event_);
  }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<MidiSequencer> sequencer_;
  // Holds a reference of its own, so the caller may release the segment while it plays.
  Segment* current_ = nullptr;
  DWORD plays_left_ = 0;
  unsigned play_ = 0;
  bool segment_notes_ = false;
  EventState* event_ = nullptr;
  std::deque<DMUS_NOTIFICATION_PMSG*> messages_;
};

class Loader final : public RefCounted<IDirectMusicLoader> {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicLoader) {
      AddRef();
      *out = static_cast<IDirectMusicLoader*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT GetObject(DMUS_OBJECTDESC* desc, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!desc || desc->dwSize == 0) return E_INVALIDARG;
    if ((desc->dwValidData & DMUS_OBJ_CLASS) && !(desc->guidClass == CLSID_DirectMusicSegment)) {
      return DMUS_E_LOADER_FORMATNOTSUPPORTED;
    }
    if (!(desc->dwValidData & DMUS_OBJ_FILENAME)) return DMUS_E_LOADER_FAILEDOPEN;
    std::string name;
    // The length bound matters because a name filling the whole array has no terminator.
    for (int i = 0; i < DMUS_MAX_FILENAME && desc->wszFileName[i]; ++i) {
      char bytes[2];
      const int n = cp932::Encode(desc->wszFileName[i], bytes);
      // Characters without a CP932 form become '?'.
      name.append(n ? std::string(bytes, static_cast<std::size_t>(n)) : std::string("?"));
    }
    if (!(desc->dwValidData & DMUS_OBJ_FULLPATH) && !search_.empty()) name = search_ + name;
    auto song = std::make_shared<MidiSong>();
    bool missing = false;
    if (!Midi_LoadFile(name, song.get(), &missing)) {
      return missing ? DMUS_E_LOADER_FAILEDOPEN : DMUS_E_LOADER_FORMATNOTSUPPORTED;
    }
    auto* segment = new Segment(song);
    const HRESULT hr = segment->QueryInterface(iid, out);
    // Drops the creation reference: on success the caller's reference from QueryInterface remains,
    // on failure the segment is deleted here.
    segment->Release();
    return hr;
  }
  // A null or empty path removes the search folder, and names are then used as given.
  HRESULT SetSearchDirectory(REFGUID, const WCHAR* path, BOOL) override {
    search_.clear();
    for (int i = 0; path && path[i] && i < DMUS_MAX_FILENAME; ++i) {
      char bytes[2];
      const int n = cp932::Encode(path[i], bytes);
      search_.append(n ? std::string(bytes, static_cast<std::size_t>(n)) : std::string("?"));
    }
    // GetObject simply joins folder and name, so the separator has to be here.
    if (!search_.empty() && search_.back() != '\\' && search_.back() != '/') search_ += '\\';
    return S_OK;
  }

 private:
  std::string search_;
};

}  // namespace

// The caller receives the creation reference and must release it.
HRESULT Dmusic_CreatePerformance(void** out) {
  *out = static_cast<IUnknown*>(static_cast<IDirectMusicPerformance*>(new Performance));
  return S_OK;
}

HRESULT Dmusic_CreateLoader(void** out) {
  *out = static_cast<IUnknown*>(static_cast<IDirectMusicLoader*>(new Loader));
  return S_OK;
}

}  // namespace platform
