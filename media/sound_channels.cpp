// The 32 sound channels over DirectSound.
#include "media/sound_channels.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "media/memory.h"
#include "media/sound_calls.h"
#include "media/sound_events.h"
#include "media/wave.h"
#include "platform/cp932.h"

// Channel whose end is awaited. Ds_OnNotify sets it to -1 when that channel ends. Any other value
// makes Ds_Play clear WatchedChannelEnded, whichever channel is started.
std::int8_t WatchedChannel = 0;
std::uint8_t WatchedChannelEnded = 0;
std::int32_t DirectSoundReady = 0;

namespace {

bool InRange(int channel) { return channel >= 0 && channel < kSoundChannelCount; }

// Compares byte by byte and folds only a to z, by subtracting 32 ('a' 97 becomes 'A' 65), so the
// result doesn't depend on the locale.
bool SoundChannelsEqualNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a);
    unsigned char y = static_cast<unsigned char>(*b);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// out must hold 260 bytes. strncpy writes no terminator when the name fills all 259 bytes, so the
// last byte is set by hand; a null name gives an empty string.
void CopyName(char* out, const char* name) {
  std::strncpy(out, name ? name : "", 259);
  out[259] = '\0';
}

// Steps 5 and 6 of a load: primary format, buffer, fill.
int FinishLoad(SoundChannels* ch, int channel, const WAVEFORMATEX* format, int flags, int set_primary_format) {
  // Only Ds_Init with kSnd3D makes a primary buffer, so without 3D the request to set its format
  // is skipped.
  if (ch->primary && set_primary_format == 1 && QVDS_BufferSetFormat(ch->primary, format) != DS_OK) return -1;
  // A failure from here on can leave the channel half built; both callers then pass it to
  // Ds_ReleaseChannel.
  if (Ds_CreateBuffer(ch, channel, format, flags) != 0) return -1;
  return Ds_FillBuffer(ch, channel);
}

}  // namespace

// All zero is the empty state: a null buffer marks a free channel, and a null device makes the
// loaders return -1. Nothing is released here, so live interfaces must be gone first.
void Ds_Reset(SoundChannels* ch) { std::memset(ch, 0, sizeof *ch); }

// Stops at the first failing step and leaves what was already made in ch, where Ds_Release finds
// it. The base path and the event table are stored only when every step has succeeded.
int Ds_Init(SoundChannels* ch, const GUID* device, HWND window, int flags, const char* base_path,
            SoundEvents* events) {
  if (QVDS_Create(device, &ch->device, nullptr) != DS_OK) return -1;
  if (flags & kSnd3D) {
    if (QVDS_SetSpeakerConfig(ch->device, DSSPEAKER_MONO) != DS_OK) return -1;
    if (QVDS_SetCooperativeLevel(ch->device, window, DSSCL_PRIORITY) != DS_OK) return -1;
    DSBUFFERDESC desc{};
    desc.dwSize = 20;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    if (QVDS_CreateSoundBuffer(ch->device, &desc, &ch->primary, nullptr) != DS_OK) return -1;
    // 16-bit stereo PCM at 44100 Hz: one frame is 2 channels * 2 bytes = 4 bytes, and 44100 * 4 =
    // 176400 bytes per second.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    if (QVDS_BufferSetFormat(ch->primary, &format) != DS_OK) return -1;
    if (QVDS_BufferQueryInterface(ch->primary, IID_IDirectSound3DListener, reinterpret_cast<void**>(&ch->listener)) !=
        DS_OK) {
      return -1;
    }
    // The primary buffer loops from start-up on, so mixing goes on even while no channel plays.
    if (QVDS_BufferPlay(ch->primary, 0, DSBPLAY_LOOPING) != DS_OK) return -1;
  } else if (QVDS_SetCooperativeLevel(ch->device, window, DSSCL_NORMAL) != DS_OK) {
    return -1;
  }
  if (base_path) CopyName(ch->basePath, base_path);
  ch->events = events;
  return 0;
}

// Children go before the device that made them. The event table must still exist here, since
// releasing a channel removes its event. The final reset also clears the base path and the table
// pointer, so Ds_Init has to run again before further use.
void Ds_Release(SoundChannels* ch) {
  if (DirectSoundReady == 1) {
    for (int i = 0; i < kSoundChannelCount; ++i) Ds_ReleaseChannel(ch, i);
  }
  Snd_ReleaseInterface(ch->listener);
  Snd_ReleaseInterface(ch->primary);
  if (ch->device) {
    ch->device->SetSpeakerConfig(DSSPEAKER_STEREO);
    Snd_ReleaseInterface(ch->device);
  }
  Ds_Reset(ch);
}

void Ds_SetEvents(SoundChannels* ch, SoundEvents* events) { ch->events = events; }

int Ds_FindFree(SoundChannels* ch) {
  for (int i = 0; i < kSoundChannelCount; ++i) {
    // The buffer pointer alone decides whether a channel is free; data, size and name aren't
    // looked at.
    if (!ch->buffer[i]) return i;
  }
  return -1;
}

int Ds_FindByName(SoundChannels* ch, const char* name) {
  if (!name) return -1;
  for (int i = 0; i < kSoundChannelCount; ++i) {
    if (ch->buffer[i] && SoundChannelsEqualNoCase(ch->names[i], name)) return i;
  }
  return -1;
}

int Ds_CountFree(SoundChannels* ch) {
  int n = 0;
  for (int i = 0; i < kSoundChannelCount; ++i) n += ch->buffer[i] ? 0 : 1;
  return n;
}

int LoadWave(SoundChannels* ch, const char* name, int flags, int set_primary_format) {
  // Sound never started (no device, or start-up found the archive unusable
  // and said so once): the game goes on silent, without a box per sound.
  if (!ch->device) return -1;
  const int found = Ds_FindByName(ch, name);
  // A sound already loaded is shared: asking for "DOOR.WAV" after "door.wav" returns the first
  // channel, and the flags of the second call have no effect.
  if (found >= 0) return found;
  const int channel = Ds_FindFree(ch);
  if (channel < 0) {
    Snd_ErrorBox(Sj("使用できる ﾁｬﾝﾈﾙ がありません"), "LoadWave");
    return -1;
  }
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  std::int32_t size = 0;
  if (LoadPCM(ch, name, flags, &format, &data, &size) != 0) return -1;
  // Set before FinishLoad because Ds_CreateBuffer takes the buffer length from size and
  // Ds_FillBuffer copies from data. The channel now owns the block, and Ds_ReleaseChannel frees
  // it.
  ch->data[channel] = data;
  ch->size[channel] = size;
  const int r = FinishLoad(ch, channel, format, flags, set_primary_format);
  Mem_Free(format);
  if (r != 0) {
    // Frees the sample data as well as any interface made so far, so the channel can be picked
    // again.
    Ds_ReleaseChannel(ch, channel);
    return -1;
  }
  // Named only after success, so a failed load can't be found by name.
  CopyName(ch->names[channel], name);
  return channel;
}

// Joins several waves end to end into one channel. Unlike LoadWave it doesn't look for link_name
// first, so each successful call takes a new channel. The channel stays unclaimed until FinishLoad
// creates its buffer.
int LinkLoadWave(SoundChannels* ch, const char* link_name, int flags, int set_primary_format, int count, ...) {
  if (!ch->device) return -1;  // silent, as LoadWave
  const char* caption = "LinkLoadWave";
  const int channel = Ds_FindFree(ch);
  if (channel < 0) {
    Snd_ErrorBox(Sj("使用できる ﾁｬﾝﾈﾙ がありません"), caption);
    return -1;
  }
  if (count < 1) {
    Snd_ErrorBox(Sj("引数が間違っています"), caption);
    return -1;
  }
  std::vector<const char*> names(static_cast<std::size_t>(count));
  va_list args;
  va_start(args, count);
  for (int i = 0; i < count; ++i) names[static_cast<std::size_t>(i)] = va_arg(args, const char*);
  va_end(args);

  auto** parts = static_cast<std::uint8_t**>(Mem_Alloc(sizeof(std::uint8_t*) * static_cast<std::size_t>(count)));
  auto* sizes = static_cast<std::int32_t*>(Mem_Alloc(sizeof(std::int32_t) * static_cast<std::size_t>(count)));
  if (!parts || !sizes) {
    Mem_Free(parts);
    Mem_Free(sizes);
    Snd_ErrorBox(Sj("ﾒﾓﾘ の確保に失敗"), caption);
    return -1;
  }
  // Cleared before the first load so that cleanup can run over all entries even when loading stops
  // halfway.
  for (int i = 0; i < count; ++i) {
    parts[i] = nullptr;
    sizes[i] = 0;
  }
  WAVEFORMATEX* format = nullptr;
  auto cleanup = [&] {
    for (int i = 0; i < count; ++i) Mem_Free(parts[i]);
    Mem_Free(parts);
    Mem_Free(sizes);
    Mem_Free(format);
  };
  std::int64_t total = 0;
  for (int i = 0; i < count; ++i) {
    // Only part 0 hands back a format, and it describes the whole joined buffer, so the parts have
    // to share it.
    if (LoadPCM(ch, names[static_cast<std::size_t>(i)], flags, i == 0 ? &format : nullptr, &parts[i], &sizes[i]) !=
        0) {
      cleanup();
      return -1;
    }
    total += sizes[i];
  }
  // The sum is kept in 64 bits because a channel's size is a signed 32-bit value. Two parts of
  // 1,500,000,000 bytes give 3,000,000,000, above 2,147,483,647, and take the same path as a
  // failed allocation.
  auto* joined = total <= 0x7FFFFFFF ? static_cast<std::uint8_t*>(Mem_Alloc(static_cast<std::size_t>(total)))
                                     : nullptr;
  if (!joined) {
    Snd_ErrorBox(Sj("ﾒﾓﾘ の確保に失敗"), caption);
    cleanup();
    return -1;
  }
  std::memset(joined, 0, static_cast<std::size_t>(total));
  std::int64_t copied = 0;
  for (int i = 0; i < count; ++i) {
    // Each part starts where the previous one ended: sizes 1000 and 500 go to offsets 0 and 1000,
    // and copied ends at 1500.
    std::memcpy(joined + copied, parts[i], static_cast<std::size_t>(sizes[i]));
    copied += sizes[i];
  }
  if (copied != total) {
    Snd_ErrorBox(Sj("ﾃﾞｰﾀ をつなげるのに失敗しました"), caption);
    Mem_Free(joined);
    cleanup();
    return -1;
  }
  // The joined block now belongs to the channel; cleanup frees only the separate parts, the two
  // arrays and the format.
  ch->data[channel] = joined;
  ch->size[channel] = static_cast<std::int32_t>(total);
  const int r = FinishLoad(ch, channel, format, flags, set_primary_format);
  cleanup();
  if (r != 0) {
    Ds_ReleaseChannel(ch, channel);
    return -1;
  }
  // The joined sound is known by link_name alone, and a later LoadWave with that name returns this
  // channel.
  CopyName(ch->names[channel], link_name);
  return channel;
}

int Ds_CreateBuffer(SoundChannels* ch, int channel, const WAVEFORMATEX* format, int flags) {
  if (!InRange(channel)) return -1;
  DSBUFFERDESC desc{};
  desc.dwSize = 20;
  // Position notify is what lets Ds_CreateNotify work, and global focus keeps the sound audible
  // when another program is in front. DirectSound doesn't allow pan control together with 3D
  // control, so one is chosen, and Ds_SetPan fails on a 3D channel.
  desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPOSITIONNOTIFY |
                 DSBCAPS_GLOBALFOCUS | ((flags & kSnd3D) ? DSBCAPS_CTRL3D : DSBCAPS_CTRLPAN);
  desc.dwBufferBytes = static_cast<DWORD>(ch->size[channel]);
  desc.lpwfxFormat = const_cast<WAVEFORMATEX*>(format);
  if (QVDS_CreateSoundBuffer(ch->device, &desc, &ch->buffer[channel], nullptr) != DS_OK) {
    ch->buffer[channel] = nullptr;
    Snd_ErrorBox(Sj("ｾｶﾝﾀﾞﾘ ｻｳﾝﾄﾞ ﾊﾞｯﾌｧ の作成に失敗"), "CreateBuffer");
    return -1;
  }
  if (flags & kSnd3D) {
    // On failure the secondary buffer stays in the channel; releasing it is left to the caller.
    if (QVDS_BufferQueryInterface(ch->buffer[channel], IID_IDirectSound3DBuffer,
                                  reinterpret_cast<void**>(&ch->buffer3d[channel])) != DS_OK) {
      ch->buffer3d[channel] = nullptr;
      Snd_ErrorBox(Sj("DirectSound3DBuffer ｵﾌﾞｼﾞｪｸﾄ の作成に失敗"), "CreateBuffer");
      return -1;
    }
    // Positions count relative to the listener's head, not as fixed points in the world.
    ch->buffer3d[channel]->SetMode(DS3DMODE_HEADRELATIVE, DS3D_IMMEDIATE);
  }
  // Ds_CreateNotify reads kSndLoop from here and Ds_OnNotify reads kSndKeep.
  ch->flags[channel] = flags;
  return 0;
}

int Ds_FillBuffer(SoundChannels* ch, int channel) {
  if (!InRange(channel) || !ch->buffer[channel]) return -1;
  IDirectSoundBuffer* b = ch->buffer[channel];
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD b1 = 0;
  DWORD b2 = 0;
  HRESULT hr = QVDS_BufferLock(b, 0, static_cast<DWORD>(ch->size[channel]), &p1, &b1, &p2, &b2, 0);
  // A lost buffer must get its memory back before it can be locked. This is tried once; a second
  // failure is reported like any other.
  if (hr == DSERR_BUFFERLOST) {
    QVDS_BufferRestore(b);
    hr = QVDS_BufferLock(b, 0, static_cast<DWORD>(ch->size[channel]), &p1, &b1, &p2, &b2, 0);
  }
  if (hr != DS_OK) {
    Snd_ErrorBox(Sj("ﾊﾞｯﾌｧ の ﾛｯｸ に失敗"), "FillBuffer");
    return -1;
  }
  const DWORD size = static_cast<DWORD>(ch->size[channel]);
  // A lock may come back in two pieces, which are filled in order and never beyond size. With size
  // 1000, b1 600 and b2 400, the first 600 bytes go to p1 and the 400 from offset 600 go to p2.
  const DWORD first = b1 < size ? b1 : size;
  std::memcpy(p1, ch->data[channel], first);
  if (p2 && b2 > 0) std::memcpy(p2, ch->data[channel] + first, std::min(b2, size - first));
  QVDS_BufferUnlock(b, p1, b1, p2, b2);
  return 0;
}

// Prepares the end event of a channel that plays once. An existing notify interface is kept, so
// repeated calls are harmless.
int Ds_CreateNotify(SoundChannels* ch, int channel) {
  if (!InRange(channel) || !ch->buffer[channel]) return -1;
  // A looping channel succeeds with notify left null, and Ds_Play takes that null as its sign to
  // loop.
  if ((ch->flags[channel] & kSndLoop) || ch->notify[channel]) return 0;
  if (!ch->events) return -1;
  const char* caption = "CreateNotify";
  HANDLE event = SndEvt_Add(ch->events, kSoundEventChannel, channel, nullptr);
  if (!event) {
    Snd_ErrorBox(Sj("ｵﾌﾞｼﾞｪｸﾄ の作成に失敗"), caption);
    return -1;
  }
  if (QVDS_BufferQueryInterface(ch->buffer[channel], IID_IDirectSoundNotify,
                                reinterpret_cast<void**>(&ch->notify[channel])) != DS_OK) {
    ch->notify[channel] = nullptr;
    // Takes back the event just added, so no table entry stays behind without a sound to signal
    // it.
    SndEvt_DeleteOwner(ch->events, kSoundEventChannel, channel);
    Snd_ErrorBox(Sj("DirectSoundNotify ｵﾌﾞｼﾞｪｸﾄ の作成に失敗"), caption);
    return -1;
  }
  // The offset means "when the buffer stops", so the event is signalled by Ds_Stop on a playing
  // sound as well as by reaching the end. DirectSound accepts positions only while the buffer is
  // stopped, hence before Play.
  DSBPOSITIONNOTIFY position{DSBPN_OFFSETSTOP, event};
  if (QVDS_NotifySetNotificationPositions(ch->notify[channel], 1, &position) != DS_OK) {
    Snd_ReleaseInterface(ch->notify[channel]);
    SndEvt_DeleteOwner(ch->events, kSoundEventChannel, channel);
    Snd_ErrorBox(Sj("通知位置 の設定に失敗"), caption);
    return -1;
  }
  return 0;
}

// Starts from the buffer's current position; Ds_Stop is what rewinds it. A channel that doesn't
// loop can't be played without an event table.
int Ds_Play(SoundChannels* ch, int channel) {
  if (!InRange(channel) || !ch->buffer[channel]) return -1;
  if (Ds_CreateNotify(ch, channel) != 0) return -1;
  const DWORD flags = ch->notify[channel] ? 0 : DSBPLAY_LOOPING;
  if (QVDS_BufferPlay(ch->buffer[channel], 0, flags) != DS_OK) return -1;
  if (WatchedChannel != -1) WatchedChannelEnded = 0;
  return 0;
}

void Ds_Stop(SoundChannels* ch, int channel) {
  if (!InRange(channel) || !ch->buffer[channel]) return;
  QVDS_BufferStop(ch->buffer[channel]);
  // Stopping leaves the position where it was, so without this the next Ds_Play would resume in
  // the middle.
  QVDS_BufferSetCurrentPosition(ch->buffer[channel], 0);
}

// Gives up the DirectSound side only; sample data, flags and name remain for Ds_ReleaseChannel.
void Ds_FreeBuffers(SoundChannels* ch, int channel) {
  if (!InRange(channel)) return;
  Ds_Stop(ch, channel);
  Snd_ReleaseInterface(ch->notify[channel]);
  Snd_ReleaseInterface(ch->buffer3d[channel]);
  Snd_ReleaseInterface(ch->buffer[channel]);
}

// Also copes with a channel that holds data but no buffer, as after a failed Ds_CreateBuffer.
void Ds_ReleaseChannel(SoundChannels* ch, int channel) {
  if (!InRange(channel)) return;
  // An event left in the table would later be reported for whatever sound takes this channel next.
  if (ch->events) SndEvt_DeleteOwner(ch->events, kSoundEventChannel, channel);
  Ds_FreeBuffers(ch, channel);
  Mem_Free(ch->data[channel]);
  ch->data[channel] = nullptr;
  ch->size[channel] = 0;
  ch->flags[channel] = 0;
  ch->names[channel][0] = '\0';
}

int Ds_OnNotify(SoundChannels* ch, int channel) {
  if (!InRange(channel) || !ch->buffer[channel]) {
    Snd_ErrorBox(Sj("引数が間違っています"), "Notification");
    return -1;
  }
  // The watch ends with this one report. As WatchedChannel is now -1, later Ds_Play calls leave
  // the ended flag set.
  if (channel == WatchedChannel) {
    WatchedChannelEnded = 1;
    WatchedChannel = -1;
  }
  // A kept sound is rewound and loses its notify interface, so the next Ds_Play builds a new one
  // with a new event. Without kSndKeep the sound is unloaded after one playing, and its channel
  // number may then go to another sound.
  if (ch->flags[channel] & kSndKeep) {
    Ds_Stop(ch, channel);
    Snd_ReleaseInterface(ch->notify[channel]);
  } else {
    Ds_ReleaseChannel(ch, channel);
  }
  // Tells CheckEvent to remove the channel's event from its table.
  return 1;
}

// DirectSound counts pan in hundredths of a decibel, from -10000 (left) to 10000 (right).
int Ds_SetPan(SoundChannels* ch, int channel, LONG pan) {
  if (!InRange(channel) || !ch->buffer[channel]) return -1;
  return QVDS_BufferSetPan(ch->buffer[channel], pan) == DS_OK ? 0 : -1;
}

// Hundredths of a decibel of attenuation: 0 is full volume and -10000 is silence.
int Ds_SetVolume(SoundChannels* ch, int channel, LONG volume) {
  if (!InRange(channel) || !ch->buffer[channel]) return -1;
  return QVDS_BufferSetVolume(ch->buffer[channel], volume) == DS_OK ? 0 : -1;
}

// Channels loaded without kSnd3D have no 3D interface and give -1.
int Ds_Get3DParameters(SoundChannels* ch, int channel, DS3DBUFFER* parameters) {
  if (!InRange(channel) || !ch->buffer3d[channel]) return -1;
  return QVDS_3DBufferGetAllParameters(ch->buffer3d[channel], parameters) == DS_OK ? 0 : -1;
}

// With DS3D_DEFERRED in apply, the change waits until the listener commits its deferred settings.
int Ds_Set3DParameters(SoundChannels* ch, int channel, const DS3DBUFFER* parameters, DWORD apply) {
  if (!InRange(channel) || !ch->buffer3d[channel]) return -1;
  return QVDS_3DBufferSetAllParameters(ch->buffer3d[channel], parameters, apply) == DS_OK ? 0 : -1;
}
