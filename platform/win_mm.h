// WINMM and friends: wave formats, RIFF file reading (mmio), the Media
// Control Interface for MIDI files and CD audio, MIDI output probing, and
// the drive queries the CD probe makes.
//
// MCI plays Standard MIDI Files with our own sequencer through the
// software synthesizer (platform/midi_synth.h); the one MIDI output device
// is that synthesizer, present when a General MIDI sound font is installed.
// There is no CD drive: "cdaudio" does not open.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

using MMRESULT = UINT;
using FOURCC = DWORD;
using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

constexpr FOURCC MakeFourCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<BYTE>(a)) | (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) | (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}
#define mmioFOURCC(a, b, c, d) MakeFourCC((a), (b), (c), (d))

#ifndef MMSYSERR_NOERROR
#define MMSYSERR_NOERROR 0
#endif
#ifndef MMSYSERR_ERROR
#define MMSYSERR_ERROR 1
#endif
#ifndef MMSYSERR_BADDEVICEID
#define MMSYSERR_BADDEVICEID 2
#endif
#ifndef MMSYSERR_NODRIVER
#define MMSYSERR_NODRIVER 6
#endif
#ifndef MMSYSERR_NOMEM
#define MMSYSERR_NOMEM 7
#endif
#ifndef MMSYSERR_INVALPARAM
#define MMSYSERR_INVALPARAM 11
#endif

// ---------------------------------------------------------------------------
// Wave formats

#define WAVE_FORMAT_PCM 1
#define WAVE_FORMAT_ADPCM 2

#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
struct ADPCMCOEFSET {
  SHORT iCoef1;
  SHORT iCoef2;
};
// The Microsoft ADPCM format record: WAVEFORMATEX, then samples per block,
// the number of coefficient pairs and the pairs.
struct ADPCMWAVEFORMAT {
  WAVEFORMATEX wfx;
  WORD wSamplesPerBlock;
  WORD wNumCoef;
  ADPCMCOEFSET aCoef[1];
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
using LPWAVEFORMATEX = WAVEFORMATEX*;

// ---------------------------------------------------------------------------
// RIFF files (mmio)

using HMMIO = HANDLE;

#define MMIOERR_BASE 256
#define MMIOERR_FILENOTFOUND (MMIOERR_BASE + 1)
#define MMIOERR_OUTOFMEMORY (MMIOERR_BASE + 2)
#define MMIOERR_CANNOTOPEN (MMIOERR_BASE + 3)
#define MMIOERR_CANNOTCLOSE (MMIOERR_BASE + 4)
#define MMIOERR_CANNOTREAD (MMIOERR_BASE + 5)
#define MMIOERR_CANNOTWRITE (MMIOERR_BASE + 6)
#define MMIOERR_CANNOTSEEK (MMIOERR_BASE + 7)
#define MMIOERR_CHUNKNOTFOUND (MMIOERR_BASE + 9)
#define MMIOERR_PATHNOTFOUND (MMIOERR_BASE + 11)
#define MMIOERR_ACCESSDENIED (MMIOERR_BASE + 12)
#define MMIOERR_INVALIDFILE (MMIOERR_BASE + 16)

#define MMIO_READ 0x00000000
#define MMIO_WRITE 0x00000001
#define MMIO_READWRITE 0x00000002
#define MMIO_CREATE 0x00001000
#define MMIO_ALLOCBUF 0x00010000
#define MMIO_DENYWRITE 0x00000020
#define MMIO_FINDCHUNK 0x0010
#define MMIO_FINDRIFF 0x0020
#define MMIO_FINDLIST 0x0040

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

struct MMIOINFO {
  DWORD dwFlags;
  FOURCC fccIOProc;
  void* pIOProc;
  UINT wErrorRet;
  HANDLE htask;
  LONG cchBuffer;
  char* pchBuffer;
  char* pchNext;
  char* pchEndRead;
  char* pchEndWrite;
  LONG lBufOffset;
  LONG lDiskOffset;
  DWORD adwInfo[3];
  DWORD dwReserved1;
  DWORD dwReserved2;
  HMMIO hmmio;
};
using LPMMIOINFO = MMIOINFO*;

struct MMCKINFO {
  FOURCC ckid;
  DWORD cksize;
  FOURCC fccType;
  DWORD dwDataOffset;
  DWORD dwFlags;
};
using LPMMCKINFO = MMCKINFO*;

// Opens a file for reading only (MMIO_WRITE and MMIO_CREATE fail with
// MMIOERR_CANNOTWRITE). On failure null, with the reason in
// info->wErrorRet when info is given.
HMMIO mmioOpenA(LPSTR file_name, LPMMIOINFO info, DWORD flags);
MMRESULT mmioClose(HMMIO file, UINT flags);
// Bytes read (fewer at the end of the file), or -1.
LONG mmioRead(HMMIO file, char* buffer, LONG bytes);
// The new position, or -1 (before the start is refused).
LONG mmioSeek(HMMIO file, LONG offset, int origin);
// Descends into the chunk at the current position, or with MMIO_FINDRIFF,
// MMIO_FINDLIST or MMIO_FINDCHUNK searches for one (inside the parent when
// one is given). A chunk header that does not lie whole inside the file
// (or the parent) is not found. On success the position is the chunk's
// data (after the form type for RIFF and LIST).
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags);
// Moves to the end of the chunk (padded to an even offset).
MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT flags);

// ---------------------------------------------------------------------------
// MIDI output

#define MIDI_MAPPER (static_cast<UINT>(-1))
#define MOD_MIDIPORT 1
#define MOD_SYNTH 2
#define MOD_SWSYNTH 7
#define MIDICAPS_VOLUME 0x0001
#define MIDICAPS_LRVOLUME 0x0002

#pragma pack(push, 1)
struct MIDIOUTCAPSA {
  WORD wMid;
  WORD wPid;
  UINT vDriverVersion;
  CHAR szPname[32];
  WORD wTechnology;
  WORD wVoices;
  WORD wNotes;
  WORD wChannelMask;
  DWORD dwSupport;
};
#pragma pack(pop)
static_assert(sizeof(MIDIOUTCAPSA) == 52);
using LPMIDIOUTCAPSA = MIDIOUTCAPSA*;

// 1 when the synthesizer has a sound font, else 0.
UINT midiOutGetNumDevs();
// Device 0 and MIDI_MAPPER describe the synthesizer.
MMRESULT midiOutGetDevCapsA(UINT_PTR device, LPMIDIOUTCAPSA caps, UINT size);

// ---------------------------------------------------------------------------
// MCI

#define MM_MCINOTIFY 0x03B9
#define MCI_NOTIFY_SUCCESSFUL 0x0001
#define MCI_NOTIFY_SUPERSEDED 0x0002
#define MCI_NOTIFY_ABORTED 0x0004
#define MCI_NOTIFY_FAILURE 0x0008

#define MCI_OPEN 0x0803
#define MCI_CLOSE 0x0804
#define MCI_PLAY 0x0806
#define MCI_SEEK 0x0807
#define MCI_STOP 0x0808
#define MCI_PAUSE 0x0809
#define MCI_SET 0x080D
#define MCI_STATUS 0x0814
#define MCI_RESUME 0x0855

#define MCI_ALL_DEVICE_ID (static_cast<MCIDEVICEID>(-1))

#define MCI_NOTIFY 0x00000001
#define MCI_WAIT 0x00000002
#define MCI_FROM 0x00000004
#define MCI_TO 0x00000008
#define MCI_TRACK 0x00000010
#define MCI_OPEN_SHAREABLE 0x00000100
#define MCI_OPEN_ELEMENT 0x00000200
#define MCI_OPEN_ALIAS 0x00000400
#define MCI_OPEN_TYPE_ID 0x00001000
#define MCI_OPEN_TYPE 0x00002000
#define MCI_SEEK_TO_START 0x00000100
#define MCI_SEEK_TO_END 0x00000200
#define MCI_STATUS_ITEM 0x00000100
#define MCI_SET_TIME_FORMAT 0x00000400

#define MCI_STATUS_LENGTH 0x00000001
#define MCI_STATUS_POSITION 0x00000002
#define MCI_STATUS_NUMBER_OF_TRACKS 0x00000003
#define MCI_STATUS_MODE 0x00000004
#define MCI_STATUS_MEDIA_PRESENT 0x00000005
#define MCI_STATUS_TIME_FORMAT 0x00000006
#define MCI_STATUS_READY 0x00000007

#define MCI_MODE_NOT_READY 524
#define MCI_MODE_STOP 525
#define MCI_MODE_PLAY 526
#define MCI_MODE_SEEK 528
#define MCI_MODE_PAUSE 529
#define MCI_MODE_OPEN 530

#define MCI_FORMAT_MILLISECONDS 0
#define MCI_FORMAT_TMSF 10

#define MCI_MAKE_TMSF(t, m, s, f) \
  (static_cast<DWORD>(static_cast<BYTE>(t)) | (static_cast<DWORD>(static_cast<BYTE>(m)) << 8) | \
   (static_cast<DWORD>(static_cast<BYTE>(s)) << 16) | (static_cast<DWORD>(static_cast<BYTE>(f)) << 24))
#define MCI_TMSF_TRACK(t) (static_cast<BYTE>(t))
#define MCI_TMSF_MINUTE(t) (static_cast<BYTE>((t) >> 8))
#define MCI_TMSF_SECOND(t) (static_cast<BYTE>((t) >> 16))

#define MCIERR_BASE 256
#define MCIERR_INVALID_DEVICE_ID (MCIERR_BASE + 1)
#define MCIERR_UNRECOGNIZED_COMMAND (MCIERR_BASE + 5)
#define MCIERR_HARDWARE (MCIERR_BASE + 6)
#define MCIERR_INVALID_DEVICE_NAME (MCIERR_BASE + 7)
#define MCIERR_OUT_OF_MEMORY (MCIERR_BASE + 8)
#define MCIERR_DEVICE_OPEN (MCIERR_BASE + 9)
#define MCIERR_CANNOT_LOAD_DRIVER (MCIERR_BASE + 10)
#define MCIERR_MISSING_PARAMETER (MCIERR_BASE + 17)
#define MCIERR_UNSUPPORTED_FUNCTION (MCIERR_BASE + 18)
#define MCIERR_FILE_NOT_FOUND (MCIERR_BASE + 19)
#define MCIERR_DEVICE_NOT_READY (MCIERR_BASE + 20)
#define MCIERR_INTERNAL (MCIERR_BASE + 21)
#define MCIERR_OUTOFRANGE (MCIERR_BASE + 26)
#define MCIERR_FLAGS_NOT_COMPATIBLE (MCIERR_BASE + 28)
#define MCIERR_DUPLICATE_ALIAS (MCIERR_BASE + 33)
#define MCIERR_EXTENSION_NOT_FOUND (MCIERR_BASE + 25)
#define MCIERR_BAD_TIME_FORMAT (MCIERR_BASE + 37)
#define MCIERR_INVALID_FILE (MCIERR_BASE + 40)

struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;
};
struct MCI_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};
struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};
struct MCI_SEEK_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTo;
};
struct MCI_STATUS_PARMS {
  DWORD_PTR dwCallback;
  DWORD_PTR dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};
struct MCI_SET_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTimeFormat;
  DWORD dwAudio;
};

// The "sequencer" device plays a Standard MIDI File (opened by type and
// element, or by element alone when its extension is .mid, .midi or .rmi);
// an alias names the device in later opens. Time format: milliseconds.
// Supported: open, close, play (from/to, MCI_NOTIFY posts MM_MCINOTIFY to
// the callback window at the end or when superseded/aborted; MCI_WAIT
// plays to the end on the layer's clock before returning), seek (start,
// end, a time), stop, pause, resume, status (length, position, mode,
// ready, media present, time format, number of tracks) and set (time
// format milliseconds). "cdaudio" reports that no drive exists.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR params);
// The English text of an MCI error code; FALSE for an unknown code (the
// buffer then holds a generic text).
BOOL mciGetErrorStringA(MCIERROR error, LPSTR buffer, UINT size);

// ---------------------------------------------------------------------------
// Drives: the layer has one fixed drive, "C:\", the game's disk.

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

// Bit 2 (C:) only.
DWORD GetLogicalDrives();
UINT GetDriveTypeA(LPCSTR root);
// Answers for "C:\" (an empty label, file system "ext4");
// other roots fail with ERROR_PATH_NOT_FOUND.
BOOL GetVolumeInformationA(LPCSTR root, LPSTR volume_name, DWORD volume_name_size, LPDWORD serial_number,
                           LPDWORD max_component_length, LPDWORD file_system_flags, LPSTR file_system_name,
                           DWORD file_system_name_size);
