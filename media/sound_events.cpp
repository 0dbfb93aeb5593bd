// The sound event table and its poll.
#include "media/sound_events.h"

#include "media/music_player.h"
#include "media/sound_calls.h"
#include "media/sound_channels.h"
#include "platform/cp932.h"
#include "platform/win_event.h"
#include "platform/win_kernel.h"

// The two owners are globals shared by all tables, and SndEvt_Bind ignores its table argument.
// SndEvt_Reset clears them, so binding must come after a reset or release.
MusicPlayer* gp_CEM_CDM = nullptr;
SoundChannels* gp_CEM_CDS = nullptr;

// Forgets the handles without closing them; a table in use goes through SndEvt_Release instead.
void SndEvt_Reset(SoundEvents* table) {
  for (int i = 0; i < kSoundEventCapacity; ++i) {
    table->handles[i] = nullptr;
    table->kinds[i] = 0;
    table->channels[i] = 0;
  }
  table->count = 0;
  gp_CEM_CDM = nullptr;
  gp_CEM_CDS = nullptr;
}

void SndEvt_Bind(SoundEvents*, MusicPlayer* music, SoundChannels* channels) {
  gp_CEM_CDM = music;
  gp_CEM_CDS = channels;
}

HANDLE SndEvt_Add(SoundEvents* table, int kind, int channel, int* out_index) {
  if (out_index) *out_index = -1;
  if (table->count >= kSoundEventCapacity) {
    Snd_ErrorBox(Sj("ｲﾍﾞﾝﾄ 格納容量を越えました"), "SetEvent");
    return nullptr;
  }
  // Automatic reset means that the wait in CheckEvent consumes the signal. The table owns the
  // handle, and SndEvt_Delete closes it.
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!event) {
    Snd_ErrorBox(Sj("ｲﾍﾞﾝﾄ ｵﾌﾞｼﾞｪｸﾄ の作成に失敗しました"), "SetEvent");
    return nullptr;
  }
  const int index = table->count;
  table->handles[index] = event;
  table->kinds[index] = kind;
  table->channels[index] = channel;
  table->count = index + 1;
  if (out_index) *out_index = index;
  return event;
}

void SndEvt_Delete(SoundEvents* table, int index) {
  // Index 0 is accepted even for an empty table, where nothing changes.
  if (index < 0 || (index > table->count - 1 && index != 0)) {
    Snd_ErrorBox(Sj("引数が間違っています"), "DeleteEvent");
    return;
  }
  if (table->handles[index]) {
    CloseHandle(table->handles[index]);
    table->handles[index] = nullptr;
  }
  const int last = table->count - 1;
  // Entries stay packed because the wait needs an unbroken run of valid handles. Deleting index 1
  // of 3 moves entry 2 to 1 and leaves count 2, so an index from SndEvt_Add can go stale.
  if (index < last) {
    for (int i = index; i < last; ++i) {
      table->handles[i] = table->handles[i + 1];
      table->kinds[i] = table->kinds[i + 1];
      table->channels[i] = table->channels[i + 1];
    }
    table->handles[last] = nullptr;
    table->kinds[last] = 0;
    table->channels[last] = 0;
  }
  if (table->count > 0) --table->count;
}

// Removes at most one entry, the newest match.
void SndEvt_DeleteOwner(SoundEvents* table, int kind, int channel) {
  for (int i = table->count - 1; i >= 0; --i) {
    if (table->kinds[i] == kind && table->channels[i] == channel) {
      SndEvt_Delete(table, i);
      return;
    }
  }
}

void SndEvt_DeleteKind(SoundEvents* table, int kind) {
  // Runs downwards, so the shift in SndEvt_Delete moves only entries already checked.
  for (int i = table->count - 1; i >= 0; --i) {
    if (table->kinds[i] == kind) SndEvt_Delete(table, i);
  }
}

void SndEvt_Release(SoundEvents* table) {
  for (int i = table->count - 1; i >= 0; --i) SndEvt_Delete(table, i);
  SndEvt_Reset(table);
}

int CheckEvent(SoundEvents* table) {
  if (table->count < 0) {
    Snd_ErrorBox(Sj("inEvent の値がおかしいです"), "CheckEvent");
    return -1;
  }
  if (table->count == 0) return 0;
  const int count = table->count > kSoundEventCapacity ? kSoundEventCapacity : table->count;
  // A zero timeout makes this a poll. Only the lowest signalled event is consumed; if 2 and 5 are
  // both set, 5 stays signalled for a later call.
  const DWORD r = WaitForMultipleObjects(static_cast<DWORD>(count), table->handles, FALSE, 0);
  if (r == WAIT_FAILED) {
    Snd_ErrorBox(Sj("WaitForMultipleObjects() 失敗です"), "CheckEvent");
    return -1;
  }
  if (r == WAIT_TIMEOUT) return 0;
  const int index = static_cast<int>(r - WAIT_OBJECT_0);
  if (index >= count || !table->handles[index]) return 0;
  // Copied first, since the handler may delete this entry and shift others into its place.
  const int kind = table->kinds[index];
  const int channel = table->channels[index];
  int answer;
  if (kind == kSoundEventMusic) {
    if (!gp_CEM_CDM) {
      Snd_ErrorBox(Sj("gp_CEM_CDM が存在しません"), "CheckEvent");
      return -1;
    }
    answer = Dm_OnNotify(gp_CEM_CDM);
  } else if (kind == kSoundEventChannel) {
    if (!gp_CEM_CDS) {
      Snd_ErrorBox(Sj("gp_CEM_CDS が存在しません"), "CheckEvent");
      return -1;
    }
    answer = Ds_OnNotify(gp_CEM_CDS, channel);
  } else {
    return 0;
  }
  switch (answer) {
    case 0: return 0;
    case 1:
      // Needed for kept sounds, whose event Ds_OnNotify leaves in place. For an unloaded sound,
      // Ds_ReleaseChannel has already removed it from the channels' table.
      if (kind == kSoundEventChannel) SndEvt_DeleteOwner(table, kind, channel);
      return 1;
    case 2: return 1;
    default: return -1;
  }
}
