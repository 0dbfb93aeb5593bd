// A DirectMusic-shaped music player: a performance that plays one MIDI
// file segment at a time through the layer's sequencer
// (platform/midi_synth.h), a loader that reads segments from Standard MIDI
// Files, and segment notifications delivered through an event.
#pragma once

#include "platform/com.h"
#include "platform/dsound.h"

using WCHAR = char16_t;
using REFERENCE_TIME = LONGLONG;
using MUSIC_TIME = LONG;

inline constexpr CLSID CLSID_DirectMusicPerformance = ZrnGuid(2, 1);
inline constexpr CLSID CLSID_DirectMusicLoader = ZrnGuid(2, 2);
inline constexpr CLSID CLSID_DirectMusicSegment = ZrnGuid(2, 3);
inline constexpr IID IID_IDirectMusicPerformance = ZrnGuid(2, 11);
inline constexpr IID IID_IDirectMusicLoader = ZrnGuid(2, 12);
inline constexpr IID IID_IDirectMusicSegment = ZrnGuid(2, 13);
inline constexpr IID IID_IDirectMusicSegmentState = ZrnGuid(2, 14);
inline constexpr IID IID_IDirectMusicObject = ZrnGuid(2, 15);
inline constexpr GUID GUID_PerfAutoDownload = ZrnGuid(2, 21);
inline constexpr GUID GUID_NOTIFICATION_SEGMENT = ZrnGuid(2, 22);
inline constexpr GUID GUID_NOTIFICATION_PERFORMANCE = ZrnGuid(2, 23);

#define DMUS_OBJ_OBJECT (1 << 0)
#define DMUS_OBJ_CLASS (1 << 1)
#define DMUS_OBJ_NAME (1 << 2)
#define DMUS_OBJ_CATEGORY (1 << 3)
#define DMUS_OBJ_FILENAME (1 << 4)
#define DMUS_OBJ_FULLPATH (1 << 5)
#define DMUS_MAX_FILENAME 260
#define DMUS_MAX_NAME 64
#define DMUS_MAX_CATEGORY 64

#define DMUS_NOTIFICATION_SEGSTART 0
#define DMUS_NOTIFICATION_SEGEND 1
#define DMUS_NOTIFICATION_SEGALMOSTEND 2
#define DMUS_NOTIFICATION_SEGLOOP 3
#define DMUS_NOTIFICATION_SEGABORT 4

#define DMUS_E_NOT_FOUND static_cast<HRESULT>(0x88781194u)
#define DMUS_E_LOADER_FAILEDOPEN static_cast<HRESULT>(0x88782001u)
#define DMUS_E_LOADER_FORMATNOTSUPPORTED static_cast<HRESULT>(0x88782002u)
#define DMUS_E_NOT_INIT static_cast<HRESULT>(0x88781186u)
#define DMUS_E_ALREADY_INITED static_cast<HRESULT>(0x88781187u)

struct DMUS_VERSION {
  DWORD dwVersionMS;
  DWORD dwVersionLS;
};

// dwSize is checked to be non-zero; DMUS_OBJ_FILENAME names a file relative
// to the current folder (or a full path with DMUS_OBJ_FULLPATH).
struct DMUS_OBJECTDESC {
  DWORD dwSize;
  DWORD dwValidData;
  GUID guidObject;
  GUID guidClass;
  FILETIME ftDate;
  DMUS_VERSION vVersion;
  WCHAR wszName[DMUS_MAX_NAME];
  WCHAR wszCategory[DMUS_MAX_CATEGORY];
  WCHAR wszFileName[DMUS_MAX_FILENAME];
  LONGLONG llMemLength;
  BYTE* pbMemData;
  void* pStream;
};

struct DMUS_PMSG {
  DWORD dwSize;
  REFERENCE_TIME rtTime;
  MUSIC_TIME mtTime;
  DWORD dwFlags;
  DWORD dwPChannel;
  DWORD dwVirtualTrackID;
  void* pTool;
  void* pGraph;
  DWORD dwType;
  DWORD dwVoiceID;
  DWORD dwGroupID;
  IUnknown* punkUser;
};
struct DMUS_NOTIFICATION_PMSG : DMUS_PMSG {
  GUID guidNotificationType;
  DWORD dwNotificationOption;
  DWORD dwField1;
  DWORD dwField2;
};

struct IDirectMusic : IUnknown {
 protected:
  ~IDirectMusic() = default;
};
struct IDirectMusicPort : IUnknown {
 protected:
  ~IDirectMusicPort() = default;
};
struct IDirectMusicSegmentState : IUnknown {
 protected:
  ~IDirectMusicSegmentState() = default;
};
struct IDirectMusicObject : IUnknown {
 protected:
  ~IDirectMusicObject() = default;
};

// A segment: one MIDI file. SetRepeats(n) plays it n + 1 times.
struct IDirectMusicSegment : IUnknown {
  virtual HRESULT SetRepeats(DWORD repeats) = 0;
  virtual HRESULT GetLength(MUSIC_TIME* length) = 0;

 protected:
  ~IDirectMusicSegment() = default;
};

struct IDirectMusicPerformance : IUnknown {
  // music: may be null (no DirectMusic object is handed out).
  virtual HRESULT Init(IDirectMusic** music, LPDIRECTSOUND ds, HWND window) = 0;
  virtual HRESULT SetGlobalParam(REFGUID id, void* data, DWORD size) = 0;
  // Only the default port (null).
  virtual HRESULT AddPort(IDirectMusicPort* port) = 0;
  // A new segment replaces the one playing (which gets no end message).
  virtual HRESULT PlaySegment(IDirectMusicSegment* segment, DWORD flags, REFERENCE_TIME start,
                              IDirectMusicSegmentState** state) = 0;
  // Null segment and state: everything stops.
  virtual HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
                       DWORD flags) = 0;
  virtual HRESULT SetNotificationHandle(HANDLE event, REFERENCE_TIME minimum) = 0;
  virtual HRESULT AddNotificationType(REFGUID type) = 0;
  // S_OK with a message, S_FALSE when none waits.
  virtual HRESULT GetNotificationPMsg(DMUS_NOTIFICATION_PMSG** message) = 0;
  virtual HRESULT FreePMsg(DMUS_PMSG* message) = 0;
  virtual HRESULT CloseDown() = 0;
  // True while a segment sounds.
  virtual BOOL IsPlaying() = 0;

 protected:
  ~IDirectMusicPerformance() = default;
};

struct IDirectMusicLoader : IUnknown {
  virtual HRESULT GetObject(DMUS_OBJECTDESC* desc, REFIID iid, void** out) = 0;
  virtual HRESULT SetSearchDirectory(REFGUID cls, const WCHAR* path, BOOL clear) = 0;

 protected:
  ~IDirectMusicLoader() = default;
};

namespace platform {
// Made by CoCreateInstance.
HRESULT Dmusic_CreatePerformance(void** out);
HRESULT Dmusic_CreateLoader(void** out);
}  // namespace platform
