// Event objects: a shared flag per event, set from any thread.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/clock.h"
#include "platform/handles.h"
#include "platform/kernel_objects.h"
#include "platform/pump_hooks.h"
#include "platform/win_event.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace platform {

// Provides events as handles that point to shared, reference-counted flags. The handle table is
// for the user-interface thread, while other threads work with an EventState obtained beforehand
// through Event_Acquire and signal it with Event_Signal. Waiting is done by polling: each round
// sleeps briefly, runs the pump hooks and looks at the flags again. Closing a handle drops one
// reference, so a state still held elsewhere stays valid until its last Event_Release.
struct EventState {
  std::atomic<bool> signalled{false};
  std::atomic<int> refs{1};
  bool manual_reset = false;
};

namespace {

// Holds the reference that a new EventState starts with and gives it up when the table entry is
// destroyed.
struct EventObject {
  EventState* state = nullptr;
  ~EventObject() { Event_Release(state); }
};

// The table is touched on the user-interface thread only; the states it
// points at are what other threads see.
HandleTable<EventObject>& Events() {
  static HandleTable<EventObject> table(HandleKind::Event);
  return table;
}

BOOL CloseEvent(HANDLE h) {
  if (!Events().Remove(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// Runs before the first event handle is made, so CloseHandle can already close it.
void RegisterCloser() {
  static std::once_flag once;
  std::call_once(once, [] { Kernel_SetCloser(HandleKind::Event, &CloseEvent); });
}

}  // namespace

EventState* Event_Acquire(HANDLE event) {
  EventObject* e = Events().Get(event);
  if (!e) return nullptr;
  e->state->refs.fetch_add(1);
  return e->state;
}

void Event_Release(EventState* state) {
  // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
  // Null is accepted, which lets callers release the result of a failed Event_Acquire.
  if (state && state->refs.fetch_sub(1) == 1) delete state;
}

// Takes the state rather than a handle, so another thread, such as the one mixing audio, need not
// touch the handle table.
void Event_Signal(EventState* state) {
  if (!state) return;
  state->signalled.store(true);
  // The main loop may be resting: it looks at its events again at once.
  Pump_Wake();
}

// Only looks: an auto-reset event stays signalled afterwards, unlike after a successful wait.
bool Event_IsSignalled(HANDLE event) {
  EventObject* e = Events().Get(event);
  return e && e->state->signalled.load();
}

}  // namespace platform

using namespace platform;

// The security attributes and the name are ignored, so each call makes a separate event.
HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manual_reset, BOOL initial_state, LPCSTR) {
  RegisterCloser();
  auto object = std::make_unique<EventObject>();
  object->state = new EventState;
  object->state->manual_reset = manual_reset != FALSE;
  object->state->signalled.store(initial_state != FALSE);
  return Events().Add<HANDLE>(std::move(object));
}

BOOL SetEvent(HANDLE event) {
  EventObject* e = Events().Get(event);
  if (!e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  e->state->signalled.store(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  EventObject* e = Events().Get(event);
  if (!e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  e->state->signalled.store(false);
  return TRUE;
}

namespace {

// One look at the events: WAIT_OBJECT_0 + index, WAIT_TIMEOUT, or
// WAIT_FAILED for a bad handle.
DWORD PollOnce(DWORD count, const HANDLE* handles, BOOL wait_all) {
  EventState* states[MAXIMUM_WAIT_OBJECTS];
  // Every handle is checked before a flag is changed, so a bad handle cannot use up the signal of
  // another event.
  for (DWORD i = 0; i < count; ++i) {
    EventObject* e = Events().Get(handles[i]);
    if (!e) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    states[i] = e->state;
  }
  if (wait_all) {
    // Nothing is reset until all events have been seen set. If one is missing, the others keep
    // their signals for the next look.
    for (DWORD i = 0; i < count; ++i) {
      if (!states[i]->signalled.load()) return WAIT_TIMEOUT;
    }
    for (DWORD i = 0; i < count; ++i) {
      if (!states[i]->manual_reset) states[i]->signalled.store(false);
    }
    return WAIT_OBJECT_0;
  }
  for (DWORD i = 0; i < count; ++i) {
    EventState* s = states[i];
    if (s->manual_reset) {
      if (s->signalled.load()) return WAIT_OBJECT_0 + i;
    } else if (s->signalled.exchange(false)) {
      return WAIT_OBJECT_0 + i;
    }
  }
  return WAIT_TIMEOUT;
}

}  // namespace

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  DWORD r = PollOnce(count, handles, wait_all);
  // A timeout of 0 is a single look without sleeping.
  if (r != WAIT_TIMEOUT || milliseconds == 0) return r;
  const std::uint64_t start = Clock_NowMs();
  for (;;) {
    const std::uint64_t now = Clock_NowMs();
    // Compares elapsed time, so a wait of 5 ms begun at 100 gives up once the clock reads 105. The
    // flags were last polled just before this check.
    if (milliseconds != INFINITE && now - start >= milliseconds) return WAIT_TIMEOUT;
    Sleep(1);
    // The hooks must run inside the wait, because without an open audio device the mixing is
    // driven from one. A wait for a sound to end would otherwise never see its event.
    Pump_PollHooks(Clock_NowMs());
    r = PollOnce(count, handles, wait_all);
    if (r != WAIT_TIMEOUT) return r;
  }
}
