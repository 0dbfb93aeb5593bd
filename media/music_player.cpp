// The DirectMusic-shaped music player.
#include "media/music_player.h"

#include <cstring>
#include <string>

#include "media/midi_window.h"
#include "media/sound_calls.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "platform/cp932.h"

void Dm_Reset(MusicPlayer* player) { std::memset(player, 0, sizeof *player); }

void Dm_Construct(MusicPlayer* player) {
  if (Snd_ComInitialize()) {
    Dm_Reset(player);
  } else {
    Snd_ErrorBox(Sj("COM 初期化に失敗"), "_CDM");
  }
}

// On failure the objects created so far stay in the player for Dm_Release; only the event table
// entry is taken back here. channels may be null, but without events the call fails.
int Dm_Init(MusicPlayer* player, HWND window, const char*, SoundEvents* events, SoundChannels* channels) {
  player->performance = QVDM_CreatePerformance();
  if (!player->performance) return -1;
  if (FAILED(QVDM_PerformanceInit(player->performance, nullptr, channels ? channels->device : nullptr, window))) {
    return -1;
  }
  BOOL on = TRUE;
  if (FAILED(QVDM_PerformanceSetGlobalParam(player->performance, GUID_PerfAutoDownload, &on, 4))) return -1;
  if (FAILED(QVDM_PerformanceAddPort(player->performance, nullptr))) return -1;
  player->loader = QVDM_CreateLoader();
  if (!player->loader) return -1;
  int index = -1;
  HANDLE event = events ? SndEvt_Add(events, kSoundEventMusic, 0, &index) : nullptr;
  if (!event) {
    Snd_ErrorBox(Sj("ｵﾌﾞｼﾞｪｸﾄ の作成に失敗"), "Create");
    return -1;
  }
  if (FAILED(QVDM_PerformanceSetNotificationHandle(player->performance, event, 0)) ||
      FAILED(QVDM_PerformanceAddNotificationType(player->performance, GUID_NOTIFICATION_SEGMENT))) {
    SndEvt_Delete(events, index);
    return -1;
  }
  return 0;
}

// The comparison is exact, including case. Dm_Load relies on all three answers: keep the piece,
// unload another one first, or just load.
int Dm_IsLoaded(MusicPlayer* player, const char* name) {
  if (!player->segment) return -1;
  return std::strcmp(player->name, name) == 0 ? 1 : 0;
}

int Dm_Load(MusicPlayer* player, const char* name, int flags) {
  if (MidiState == 0 || !name || !player->loader) return -1;
  const int loaded = Dm_IsLoaded(player, name);
  // The piece stays as it is, with the flags of its first load.
  if (loaded == 1) return 1;
  if (loaded == 0) Dm_Unload(player);
  DMUS_OBJECTDESC desc{};
  desc.dwSize = 848;
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_FILENAME;
  desc.guidClass = CLSID_DirectMusicSegment;
  // The name in wide characters (code page 932), at most 260.
  std::string_view text(name);
  std::size_t pos = 0;
  int n = 0;
  // Stops one short of the limit to leave room for the final 0, so a longer name is cut. A
  // character above 0xFFFF does not fit one wide character and becomes a question mark.
  while (pos < text.size() && n < DMUS_MAX_FILENAME - 1) {
    const char32_t cp = cp932::Decode(text, pos);
    desc.wszFileName[n++] = cp > 0xFFFF ? u'?' : static_cast<WCHAR>(cp);
  }
  desc.wszFileName[n] = 0;
  IUnknown* object = nullptr;
  if (FAILED(QVDM_LoaderGetObject(player->loader, &desc, IID_IDirectMusicObject, reinterpret_cast<void**>(&object)))) {
    return -1;
  }
  const HRESULT hr =
      QVDM_ObjectQueryInterface(object, IID_IDirectMusicSegment, reinterpret_cast<void**>(&player->segment));
  // The segment interface holds its own reference, so this one is given back whether or not the
  // query succeeded.
  object->Release();
  if (FAILED(hr)) {
    // A null segment makes Dm_IsLoaded answer -1, so no half-loaded piece is taken for a playable
    // one.
    player->segment = nullptr;
    return -1;
  }
  std::strncpy(player->name, name, sizeof player->name - 1);
  player->name[sizeof player->name - 1] = '\0';
  player->flags = flags;
  return 0;
}

int Dm_Play(MusicPlayer* player) {
  if (!player->performance || !player->segment) return -1;
  // A piece already playing goes on without a restart.
  if (player->playing) return 0;
  if (FAILED(QVDM_PerformancePlaySegment(player->performance, player->segment, 0, 0, &player->segmentState))) {
    player->segmentState = nullptr;
    return -1;
  }
  MusicStatus = 1;
  player->playing = 1;
  return 0;
}

void Dm_Stop(MusicPlayer* player) {
  // Without a segment state the performance is not touched, so Dm_Release can come through here
  // even after a Dm_Init that created nothing. MusicStatus becomes 2 in either case.
  if (player->segmentState) {
    QVDM_PerformanceStop(player->performance, nullptr, nullptr, 0, 0);
    Snd_ReleaseInterface(player->segmentState);
  }
  player->playing = 0;
  MusicStatus = 2;
}

void Dm_Unload(MusicPlayer* player) {
  Dm_Stop(player);
  Snd_ReleaseInterface(player->segment);
  player->name[0] = '\0';
  player->flags = 0;
}

// Handles one message per call. Other kinds of message also give 0, so 0 does not prove that the
// queue is empty.
int Dm_OnNotify(MusicPlayer* player) {
  if (!player->performance) return 0;
  DMUS_NOTIFICATION_PMSG* message = nullptr;
  if (QVDM_PerformanceGetNotificationPMsg(player->performance, &message) != S_OK || !message) return 0;
  int answer = 0;
  if (message->guidNotificationType == GUID_NOTIFICATION_SEGMENT &&
      message->dwNotificationOption == DMUS_NOTIFICATION_SEGEND) {
    // The loop flag wins if both flags are set. playing must be cleared or Dm_Play would return at
    // once, and the old state is released before the new play overwrites its pointer.
    if (player->flags & kDmLoop) {
      player->playing = 0;
      Snd_ReleaseInterface(player->segmentState);
      Dm_Play(player);
    } else if (player->flags & kDmKeepAtEnd) {
      Dm_Stop(player);
    } else {
      Dm_Unload(player);
      MusicStatus = 2;
    }
    answer = 2;
  }
  // Every message fetched goes back to the performance, whatever its kind.
  QVDM_PerformanceFreePMsg(player->performance, message);
  return answer;
}

// Works from the segment outwards: music stops and the piece goes first, then the loader, and the
// performance is closed down before its last release.
void Dm_Release(MusicPlayer* player) {
  Dm_Unload(player);
  Snd_ReleaseInterface(player->loader);
  if (player->performance) {
    QVDM_PerformanceCloseDown(player->performance);
    Snd_ReleaseInterface(player->performance);
  }
  Dm_Reset(player);
}

void Dm_Destroy(MusicPlayer* player) {
  Dm_Release(player);
  // COM has to outlive the interfaces, so it is shut down after Dm_Release.
  Snd_ComUninitialize();
}
