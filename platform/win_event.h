// Event objects and the wait over several of them.
//
// Events are flags that any thread may set (the sound mixer sets them from
// the audio thread); the waits are polls on the user-interface thread.
#pragma once

#include "platform/win_types.h"

#ifndef WAIT_OBJECT_0
#define WAIT_OBJECT_0 0x00000000u
#endif
#ifndef WAIT_ABANDONED_0
#define WAIT_ABANDONED_0 0x00000080u
#endif
#ifndef WAIT_TIMEOUT
#define WAIT_TIMEOUT 0x00000102u
#endif
#ifndef WAIT_FAILED
#define WAIT_FAILED 0xFFFFFFFFu
#endif
#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif
#ifndef MAXIMUM_WAIT_OBJECTS
#define MAXIMUM_WAIT_OBJECTS 64
#endif

struct SECURITY_ATTRIBUTES;

// An unnamed event (a name is accepted and ignored: events are never
// shared between processes here). Closed with CloseHandle.
HANDLE CreateEventA(SECURITY_ATTRIBUTES* security, BOOL manual_reset, BOOL initial_state, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits for events only. With wait_all FALSE the lowest signalled index is
// returned (WAIT_OBJECT_0 + index) and an automatic-reset event is reset by
// being returned. A timeout other than 0 runs the message pump's hooks and
// sleeps on the layer's clock in steps of 1 ms until something is signalled
// or the time is up. WAIT_FAILED (ERROR_INVALID_PARAMETER) for a count of 0
// or above 64, ERROR_INVALID_HANDLE for a handle that is not a live event.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds);

namespace platform {

// The state behind an event handle, shared so that the mixer can keep it
// past the handle's life and set it from another thread.
struct EventState;
// Keeps the event's state alive until Event_Release.
EventState* Event_Acquire(HANDLE event);
void Event_Release(EventState* state);
void Event_Signal(EventState* state);
bool Event_IsSignalled(HANDLE event);

}  // namespace platform
