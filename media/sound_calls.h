// The sound code's error box and its thin wrappers round every DirectSound
// and DirectMusic call.
//
// A DirectSound wrapper passes its arguments on unchanged and reports a
// failure in a box whose text is chosen by the result code and whose
// caption is the wrapper's name; the result is returned unchanged. The
// DirectMusic wrappers report nothing.
#pragma once

#include "platform/dmusic.h"
#include "platform/dsound.h"
#include "platform/win_types.h"

// The owner of the sound error boxes; no window until set.
extern HWND SoundErrorOwner;

// A system-modal box with the stop icon and OK, brought to the foreground,
// owned by SoundErrorOwner when that is an existing window.
int Snd_ErrorBox(const char* text, const char* caption);
void Snd_SetErrorOwner(HWND window);
// 1 when COM started on this thread, else 0.
int Snd_ComInitialize();
void Snd_ComUninitialize();

// The text for a DirectSound result ("ﾁｪｯｸ 外 ｴﾗｰ" for codes outside the
// table); null for 0.
const char* QVDS_ErrorText(HRESULT result);
HRESULT QVDS_ReportError(HRESULT result, const char* wrapper);
HRESULT QVDM_ReportError(HRESULT result, const char* wrapper, int flag);
// Accepts every device; handed to no enumeration.
BOOL QVDS_EnumCallback(GUID* guid, const char* description, const char* module, void* context);

HRESULT QVDS_Create(const GUID* device, LPDIRECTSOUND* out, LPUNKNOWN outer);
HRESULT QVDS_SetCooperativeLevel(LPDIRECTSOUND ds, HWND window, DWORD level);
HRESULT QVDS_SetSpeakerConfig(LPDIRECTSOUND ds, DWORD config);
HRESULT QVDS_CreateSoundBuffer(LPDIRECTSOUND ds, LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* out, LPUNKNOWN outer);
HRESULT QVDS_BufferSetFormat(LPDIRECTSOUNDBUFFER b, const WAVEFORMATEX* format);
HRESULT QVDS_BufferQueryInterface(LPDIRECTSOUNDBUFFER b, REFIID iid, void** out);
HRESULT QVDS_BufferPlay(LPDIRECTSOUNDBUFFER b, DWORD priority, DWORD flags);
HRESULT QVDS_BufferStop(LPDIRECTSOUNDBUFFER b);
HRESULT QVDS_BufferLock(LPDIRECTSOUNDBUFFER b, DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD b1, LPVOID* p2,
                        LPDWORD b2, DWORD flags);
HRESULT QVDS_BufferUnlock(LPDIRECTSOUNDBUFFER b, LPVOID p1, DWORD b1, LPVOID p2, DWORD b2);
HRESULT QVDS_BufferRestore(LPDIRECTSOUNDBUFFER b);
HRESULT QVDS_BufferSetPan(LPDIRECTSOUNDBUFFER b, LONG pan);
HRESULT QVDS_BufferSetVolume(LPDIRECTSOUNDBUFFER b, LONG volume);
HRESULT QVDS_BufferSetCurrentPosition(LPDIRECTSOUNDBUFFER b, DWORD position);
HRESULT QVDS_NotifySetNotificationPositions(LPDIRECTSOUNDNOTIFY n, DWORD count, LPCDSBPOSITIONNOTIFY positions);
HRESULT QVDS_3DBufferGetAllParameters(LPDIRECTSOUND3DBUFFER b, LPDS3DBUFFER parameters);
HRESULT QVDS_3DBufferSetAllParameters(LPDIRECTSOUND3DBUFFER b, LPCDS3DBUFFER parameters, DWORD apply);

// Release helpers: release when set, then clear the pointer.
template <typename T>
void Snd_ReleaseInterface(T*& p) {
  if (p) {
    p->Release();
    p = nullptr;
  }
}

// DirectMusic.
IDirectMusicPerformance* QVDM_CreatePerformance();
IDirectMusicLoader* QVDM_CreateLoader();
HRESULT QVDM_PerformanceInit(IDirectMusicPerformance* p, IDirectMusic** music, LPDIRECTSOUND ds, HWND window);
HRESULT QVDM_PerformanceSetGlobalParam(IDirectMusicPerformance* p, REFGUID id, void* data, DWORD size);
HRESULT QVDM_PerformanceAddPort(IDirectMusicPerformance* p, IDirectMusicPort* port);
HRESULT QVDM_PerformancePlaySegment(IDirectMusicPerformance* p, IDirectMusicSegment* segment, DWORD flags,
                                    LONGLONG start, IDirectMusicSegmentState** state);
HRESULT QVDM_PerformanceStop(IDirectMusicPerformance* p, IDirectMusicSegment* segment,
                             IDirectMusicSegmentState* state, LONGLONG time, DWORD flags);
HRESULT QVDM_PerformanceSetNotificationHandle(IDirectMusicPerformance* p, HANDLE event, LONGLONG minimum);
HRESULT QVDM_PerformanceAddNotificationType(IDirectMusicPerformance* p, REFGUID type);
HRESULT QVDM_PerformanceGetNotificationPMsg(IDirectMusicPerformance* p, DMUS_NOTIFICATION_PMSG** message);
HRESULT QVDM_PerformanceFreePMsg(IDirectMusicPerformance* p, DMUS_PMSG* message);
HRESULT QVDM_PerformanceCloseDown(IDirectMusicPerformance* p);
HRESULT QVDM_LoaderSetSearchDirectory(IDirectMusicLoader* l, REFGUID cls, const WCHAR* path, BOOL clear);
HRESULT QVDM_LoaderGetObject(IDirectMusicLoader* l, DMUS_OBJECTDESC* desc, REFIID iid, void** out);
HRESULT QVDM_ObjectQueryInterface(IUnknown* object, REFIID iid, void** out);
HRESULT QVDM_SegmentSetReperts(IDirectMusicSegment* segment, DWORD repeats);
