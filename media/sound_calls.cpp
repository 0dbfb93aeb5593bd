// The sound error box and the DirectSound / DirectMusic call wrappers.
#include "media/sound_calls.h"

#include "platform/cp932.h"
#include "platform/win_user.h"

// Makes sound and music calls on behalf of the caller and hands back each result. DirectSound
// results pass through QVDS_ReportError, which looks up a text and opens a modal box, so a failing
// call does not return until the user has answered. DirectMusic results pass through
// QVDM_ReportError, which is silent; only the two object creators there open a box themselves. The
// one piece of shared state is this window handle, read each time a box opens. Interface pointers
// are dereferenced unchecked, so callers must pass live ones.
HWND SoundErrorOwner = nullptr;

// The handle is tested with IsWindow on each call because the window may have been destroyed since
// it was set, and MessageBoxA fails without showing anything when given an invalid owner. The
// return value is MessageBoxA's own: IDOK after the click, 0 when no box could be shown.
int Snd_ErrorBox(const char* text, const char* caption) {
  HWND owner = (SoundErrorOwner && IsWindow(SoundErrorOwner)) ? SoundErrorOwner : nullptr;
  return MessageBoxA(owner, text, caption, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

// Stores the handle without checking it; null brings back boxes with no owner.
void Snd_SetErrorOwner(HWND window) { SoundErrorOwner = window; }

// S_FALSE, meaning COM was already started on this thread, counts as success and gives 1. Each 1
// must be matched by one Snd_ComUninitialize on the same thread; after a 0 there is nothing to
// undo.
int Snd_ComInitialize() { return SUCCEEDED(CoInitialize(nullptr)) ? 1 : 0; }

void Snd_ComUninitialize() { CoUninitialize(); }

// The texts are constants chosen by exact code, with no formatting of the number, so codes outside
// the table all look alike to the user.
const char* QVDS_ErrorText(HRESULT result) {
  switch (result) {
    case DS_OK: return nullptr;
    case DSERR_UNSUPPORTED: return Sj("呼び出した関数はこの時点では ｻﾎﾟｰﾄ されていない");
    case DSERR_NOINTERFACE: return Sj("要求された COM ｲﾝﾀｰﾌｪｲｽ は利用できない");
    case DSERR_GENERIC: return Sj("DirectSound ｻﾌﾞｼｽﾃﾑ 内で不確定の ｴﾗｰ が発生");
    case DSERR_NOAGGREGATION: return Sj("この ｵﾌﾞｼﾞｪｸﾄ は COM 集合化 を ｻﾎﾟｰﾄ しない");
    case DSERR_OUTOFMEMORY: return Sj("十分な ﾒﾓﾘ が割り当てられなかった");
    case DSERR_INVALIDPARAM: return Sj("無効な ﾊﾟﾗﾒｰﾀ が関数に渡された");
    case DSERR_ALLOCATED:
      return Sj("ﾘｿｰｽ が使用中で要求が失敗\n他のアプリケーションがPCMを\n使用している可能性があります");
    case DSERR_CONTROLUNAVAIL: return Sj("呼び出し元が要求する ｺﾝﾄﾛｰﾙ(ﾎﾞﾘｭｰﾑ、ﾊﾟﾝなど) は利用できない");
    case DSERR_INVALIDCALL: return Sj("この ｵﾌﾞｼﾞｪｸﾄ の現在の状態では、この関数は有効ではない");
    case DSERR_PRIOLEVELNEEDED: return Sj("関数を成功させるために必要な 優先 ﾚﾍﾞﾙ を持っていない");
    case DSERR_BADFORMAT: return Sj("指定した ｳｪｰﾌﾞ ﾌｫｰﾏｯﾄ は ｻﾎﾟｰﾄ されていない");
    case DSERR_NODRIVER: return Sj("利用可能な ｻｳﾝﾄﾞ ﾄﾞﾗｲﾊﾞ が存在しない");
    case DSERR_ALREADYINITIALIZED: return Sj("ｵﾌﾞｼﾞｪｸﾄ は既に初期化されている");
    case DSERR_BUFFERLOST: return Sj("ﾊﾞｯﾌｧ ﾒﾓﾘ が失われたため、復元しなければならない");
    case DSERR_OTHERAPPHASPRIO: return Sj("優先 ﾚﾍﾞﾙ が低いため、この呼び出しは成功しなかった");
    case DSERR_UNINITIALIZED: return Sj("Initialize ﾒｿｯﾄﾞ を呼び出さなかったか、呼び出しが成功しなかった");
    default: return Sj("ﾁｪｯｸ 外 ｴﾗｰ");
  }
}

// Compares with DS_OK exactly instead of using FAILED, so a nonzero success code such as S_FALSE
// would open the box too, with the default text. The early return also keeps the null text for
// DS_OK away from the box.
HRESULT QVDS_ReportError(HRESULT result, const char* wrapper) {
  if (result == DS_OK) return result;
  Snd_ErrorBox(QVDS_ErrorText(result), wrapper);
  return result;
}

// Ignores the name and flag and passes the result on, so callers must check DirectMusic results
// themselves.
HRESULT QVDM_ReportError(HRESULT result, const char*, int) { return result; }

// TRUE tells a DirectSound enumeration to carry on with the next device.
BOOL QVDS_EnumCallback(GUID*, const char*, const char*, void*) { return TRUE; }

HRESULT QVDS_Create(const GUID* device, LPDIRECTSOUND* out, LPUNKNOWN outer) {
  return QVDS_ReportError(DirectSoundCreate(device, out, outer), "QVDS_Create");
}
HRESULT QVDS_SetCooperativeLevel(LPDIRECTSOUND ds, HWND window, DWORD level) {
  return QVDS_ReportError(ds->SetCooperativeLevel(window, level), "QVDS_SetCooperativeLevel");
}
HRESULT QVDS_SetSpeakerConfig(LPDIRECTSOUND ds, DWORD config) {
  return QVDS_ReportError(ds->SetSpeakerConfig(config), "QVDS_SetSpeakerConfig");
}
HRESULT QVDS_CreateSoundBuffer(LPDIRECTSOUND ds, LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* out, LPUNKNOWN outer) {
  return QVDS_ReportError(ds->CreateSoundBuffer(desc, out, outer), "QVDS_CreateSoundBuffer");
}
// DirectSound accepts this on the primary buffer only, and needs at least the priority cooperative
// level, so QVDS_SetCooperativeLevel has to come first.
HRESULT QVDS_BufferSetFormat(LPDIRECTSOUNDBUFFER b, const WAVEFORMATEX* format) {
  return QVDS_ReportError(b->SetFormat(format), "QVDS_BufferSetFormat");
}
// Success adds a reference to the object, which the caller must release separately from the
// buffer.
HRESULT QVDS_BufferQueryInterface(LPDIRECTSOUNDBUFFER b, REFIID iid, void** out) {
  return QVDS_ReportError(b->QueryInterface(iid, out), "QVDS_BufferQueryInterface");
}
// The leading 0 fills a reserved parameter that must be zero.
HRESULT QVDS_BufferPlay(LPDIRECTSOUNDBUFFER b, DWORD priority, DWORD flags) {
  return QVDS_ReportError(b->Play(0, priority, flags), "QVDS_BufferPlay");
}
HRESULT QVDS_BufferStop(LPDIRECTSOUNDBUFFER b) { return QVDS_ReportError(b->Stop(), "QVDS_BufferStop"); }
// Two regions come back because the buffer is circular. Locking 300 bytes at offset 800 of a
// 1,000-byte buffer gives 200 bytes at p1 and the remaining 100 at p2, which is the buffer's
// start. Without a wrap p2 is null. A lost buffer is reported in a box like other errors, before
// the caller can restore it.
HRESULT QVDS_BufferLock(LPDIRECTSOUNDBUFFER b, DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD b1, LPVOID* p2,
                        LPDWORD b2, DWORD flags) {
  return QVDS_ReportError(b->Lock(offset, bytes, p1, b1, p2, b2, flags), "QVDS_BufferLock");
}
// Takes the pointers Lock returned, with the byte counts actually written to each region.
HRESULT QVDS_BufferUnlock(LPDIRECTSOUNDBUFFER b, LPVOID p1, DWORD b1, LPVOID p2, DWORD b2) {
  return QVDS_ReportError(b->Unlock(p1, b1, p2, b2), "QVDS_BufferUnlock");
}
// Brings back the memory but not the samples, so the caller must fill the buffer again before
// playing it.
HRESULT QVDS_BufferRestore(LPDIRECTSOUNDBUFFER b) { return QVDS_ReportError(b->Restore(), "QVDS_BufferRestore"); }
HRESULT QVDS_BufferSetPan(LPDIRECTSOUNDBUFFER b, LONG pan) {
  return QVDS_ReportError(b->SetPan(pan), "QVDS_BufferSetPan");
}
HRESULT QVDS_BufferSetVolume(LPDIRECTSOUNDBUFFER b, LONG volume) {
  return QVDS_ReportError(b->SetVolume(volume), "QVDS_BufferSetVolume");
}
HRESULT QVDS_BufferSetCurrentPosition(LPDIRECTSOUNDBUFFER b, DWORD position) {
  return QVDS_ReportError(b->SetCurrentPosition(position), "QVDS_BufferSetCurrentPosition");
}
// The buffer must be stopped when the positions are set, or DirectSound refuses the call.
HRESULT QVDS_NotifySetNotificationPositions(LPDIRECTSOUNDNOTIFY n, DWORD count, LPCDSBPOSITIONNOTIFY positions) {
  return QVDS_ReportError(n->SetNotificationPositions(count, positions), "QVDS_NotifySetNotificationPositions");
}
HRESULT QVDS_3DBufferGetAllParameters(LPDIRECTSOUND3DBUFFER b, LPDS3DBUFFER parameters) {
  return QVDS_ReportError(b->GetAllParameters(parameters), "QVDS_3DBufferGetAllParameters");
}
// With DS3D_DEFERRED in apply, the values wait until the listener commits its deferred settings.
HRESULT QVDS_3DBufferSetAllParameters(LPDIRECTSOUND3DBUFFER b, LPCDS3DBUFFER parameters, DWORD apply) {
  return QVDS_ReportError(b->SetAllParameters(parameters, apply), "QVDS_3DBufferSetAllParameters");
}

// COM must already be running on this thread, or creation fails. The caller owns the returned
// reference. On failure the result code is dropped, and null is all the caller sees.
IDirectMusicPerformance* QVDM_CreatePerformance() {
  void* p = nullptr;
  if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance,
                              &p))) {
    Snd_ErrorBox(Sj("ﾊﾟﾌｫｰﾏﾝｽ の作成に失敗"), "QVDM_CreatePerformance");
    return nullptr;
  }
  // The cast is valid because the interface requested above is the same type.
  return static_cast<IDirectMusicPerformance*>(p);
}
IDirectMusicLoader* QVDM_CreateLoader() {
  void* p = nullptr;
  if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader, &p))) {
    Snd_ErrorBox(Sj("ﾛｰﾀﾞｰ の作成に失敗"), "QVDM_CreateLoader");
    return nullptr;
  }
  return static_cast<IDirectMusicLoader*>(p);
}
HRESULT QVDM_PerformanceInit(IDirectMusicPerformance* p, IDirectMusic** music, LPDIRECTSOUND ds, HWND window) {
  return QVDM_ReportError(p->Init(music, ds, window), "QVDM_PerformanceInit", 0);
}
HRESULT QVDM_PerformanceSetGlobalParam(IDirectMusicPerformance* p, REFGUID id, void* data, DWORD size) {
  return QVDM_ReportError(p->SetGlobalParam(id, data, size), "QVDM_PerformanceSetGlobalParam", 0);
}
HRESULT QVDM_PerformanceAddPort(IDirectMusicPerformance* p, IDirectMusicPort* port) {
  return QVDM_ReportError(p->AddPort(port), "QVDM_PerformanceAddPort", 0);
}
HRESULT QVDM_PerformancePlaySegment(IDirectMusicPerformance* p, IDirectMusicSegment* segment, DWORD flags,
                                    LONGLONG start, IDirectMusicSegmentState** state) {
  return QVDM_ReportError(p->PlaySegment(segment, flags, start, state), "QVDM_PerformancePlaySegment", 0);
}
HRESULT QVDM_PerformanceStop(IDirectMusicPerformance* p, IDirectMusicSegment* segment,
                             IDirectMusicSegmentState* state, LONGLONG time, DWORD flags) {
  // MUSIC_TIME is 32 bits wide, so only times within that range arrive unchanged; 0x100000000
  // would arrive as 0.
  return QVDM_ReportError(p->Stop(segment, state, static_cast<MUSIC_TIME>(time), flags), "QVDM_PerformanceStop", 0);
}
HRESULT QVDM_PerformanceSetNotificationHandle(IDirectMusicPerformance* p, HANDLE event, LONGLONG minimum) {
  return QVDM_ReportError(p->SetNotificationHandle(event, minimum), "QVDM_PerformanceSetNotificationHandle", 0);
}
HRESULT QVDM_PerformanceAddNotificationType(IDirectMusicPerformance* p, REFGUID type) {
  return QVDM_ReportError(p->AddNotificationType(type), "QVDM_PerformanceAddNotificationType", 0);
}
// An empty queue gives S_FALSE, which SUCCEEDED accepts, so a draining loop must compare with
// S_OK. Each message received has to go back through QVDM_PerformanceFreePMsg.
HRESULT QVDM_PerformanceGetNotificationPMsg(IDirectMusicPerformance* p, DMUS_NOTIFICATION_PMSG** message) {
  return QVDM_ReportError(p->GetNotificationPMsg(message), "QVDM_PerformanceGetNotificationPMsg", 0);
}
HRESULT QVDM_PerformanceFreePMsg(IDirectMusicPerformance* p, DMUS_PMSG* message) {
  return QVDM_ReportError(p->FreePMsg(message), "QVDM_PerformanceFreePMsg", 0);
}
// Has to run before the last release of a performance that was initialised.
HRESULT QVDM_PerformanceCloseDown(IDirectMusicPerformance* p) {
  return QVDM_ReportError(p->CloseDown(), "QVDM_PerformanceCloseDown", 0);
}
HRESULT QVDM_LoaderSetSearchDirectory(IDirectMusicLoader* l, REFGUID cls, const WCHAR* path, BOOL clear) {
  return QVDM_ReportError(l->SetSearchDirectory(cls, path, clear), "QVDM_LoaderSetSearchDirectory", 0);
}
HRESULT QVDM_LoaderGetObject(IDirectMusicLoader* l, DMUS_OBJECTDESC* desc, REFIID iid, void** out) {
  return QVDM_ReportError(l->GetObject(desc, iid, out), "QVDM_LoaderGetObject", 0);
}
HRESULT QVDM_ObjectQueryInterface(IUnknown* object, REFIID iid, void** out) {
  return QVDM_ReportError(object->QueryInterface(iid, out), "QVDM_ObjectQueryInterface", 0);
}
// Counts repeats after the first pass: 0 plays the segment once, 2 plays it three times.
HRESULT QVDM_SegmentSetReperts(IDirectMusicSegment* segment, DWORD repeats) {
  return QVDM_ReportError(segment->SetRepeats(repeats), "QVDM_SegmentSetReperts", 0);
}
