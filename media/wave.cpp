// Loading RIFF WAVE sounds from the archive or from files.
#include "media/wave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "media/file_handle.h"
#include "media/file_util.h"
#include "media/memory.h"
#include "media/sound_calls.h"
#include "media/sound_channels.h"
#include "platform/adpcm.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/win_kernel.h"

namespace {

// A name's position is its entry number in the archive directory, so the order must match the
// archive: a name put in the middle would make the later ones load the wrong sounds. The list must
// also fill the array, since EqualNoCase would read through a null entry.
const char* const kNames[kWaveArchiveNamed] = {
    "Se00.wav",  "Se00b.wav", "Se01.wav",  "Se01b.wav", "Se02.wav",    "Se02a.wav", "Se02b.wav",  "Se02c.wav",
    "Se03.wav",  "Se04.wav",  "Se05.wav",  "Se06.wav",  "Se07.wav",    "Se08.wav",  "Se09a.wav",  "Se09b.wav",
    "Se10.wav",  "Se11.wav",  "Se12.wav",  "Se13.wav",  "Se14.wav",    "Se15.wav",  "Se16.wav",   "Se17.wav",
    "Se18.wav",  "Se19.wav",  "Se20.wav",  "Se21.wav",  "Se22.wav",    "Se23.wav",  "Se24.wav",   "Se25a.wav",
    "Se25b.wav", "Se26.wav",  "Se27.wav",  "Se28.wav",  "Se29.wav",    "Se30.wav",  "Se31.wav",   "Se32.wav",
    "Se33.wav",  "Se34.wav",  "Se35.wav",  "Se36.wav",  "Se37.wav",    "Se38.wav",  "Se39.wav",   "Se40.wav",
    "Se41.wav",  "Se41b.wav", "Se42.wav",  "Se43.wav",  "Se44.wav",    "Se45.wav",  "Se46.wav",   "Se47.wav",
    "Se48.wav",  "Se49.wav",  "Se49b.wav", "Se50.wav",  "Se51.wav",    "Se52.wav",  "SE53.wav",   "SE54.wav",
    "sensyu3.wav", "luck.wav", "unluck.wav", "ochiru.wav",
    "S00.wav",   "S01.wav",   "S02.wav",   "S03.wav",   "S04.wav",     "S05.wav",   "S06.wav",    "S07.wav",
    "S08.wav",   "S09.wav",   "S10.wav",   "S11.wav",   "S12.wav",     "S13.wav",   "S14.wav",
    "A01.wav",   "A02.wav",   "A03.wav",   "A04.wav",   "A05.wav",     "A06.wav",   "A07.wav",    "A08.wav",
    "A09.wav",
    "B01.wav",   "B02.wav",   "B03.wav",   "B04.wav",   "B05.wav",     "B06.wav",   "B07.wav",    "B08.wav",
    "B09.wav",
    "C01.wav",   "C02.wav",   "C03.wav",   "C04.wav",   "C05.wav",
    "D01.wav",   "D02.wav",   "D03.wav",   "D04.wav",   "D05.wav",     "D06.wav",   "D07.wav",    "D08.wav",
    "D09.wav",   "D10.wav",   "D11.wav",   "D12.wav",   "D13.wav",     "D14.wav",   "D15.wav",    "D16.wav",
};

// Folds ASCII letters alone, whatever the locale, so "se53.WAV" finds "SE53.wav". The zero test
// follows the comparison, so the strings match only when they end together.
bool EqualNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a);
    unsigned char y = static_cast<unsigned char>(*b);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// Put together byte by byte, so p needs no alignment: 2C 01 00 00 gives 300.
std::uint32_t WaveLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// Numbered voices have no text in the table, so an index that Wav_FindArchiveIndex returned for
// one of them gives null here.
const char* Wav_ArchiveName(int index) {
  return index >= 0 && index < kWaveArchiveNamed ? kNames[index] : nullptr;
}

// Tries the fixed names first and then the numbered voices. The result indexes the archive
// directory, and -1 means an unknown name.
int Wav_FindArchiveIndex(const char* name) {
  if (!name) return -1;
  for (int i = 0; i < kWaveArchiveNamed; ++i) {
    if (EqualNoCase(name, kNames[i])) return i;
  }
  // The batter-name voices: exactly four digits and ".wav".
  if (std::strlen(name) == 8 && EqualNoCase(name + 4, ".wav")) {
    int n = 0;
    for (int i = 0; i < 4; ++i) {
      if (name[i] < '0' || name[i] > '9') return -1;
      n = n * 10 + (name[i] - '0');
    }
    // The numbered voices follow the named sounds: number 1 would map to kWaveArchiveNamed, the
    // first entry behind the table. Numbers outside the voice range are refused, so they cannot
    // point at another entry.
    if (n >= kWaveNameVoiceFirst && n <= kWaveNameVoiceLast) return kWaveArchiveNamed - 1 + n;
  }
  return -1;
}

// True when the directory can be read and its used entries lie inside the file and start with a
// RIFF WAVE header. It does not look at the sound formats; LoadPCM does that when a sound is
// loaded.
bool Wav_CheckArchive(const char* path) {
  FileHandle f;
  if (!path || File_Open(f, path, FILE_MODE_READ) != 0) return false;
  const std::uint64_t size = File_GetSize(f);
  std::vector<std::uint8_t> directory(kWaveDirectoryBytes);
  // The size is tested first, so a file shorter than the directory fails without a read.
  bool ok = size >= kWaveDirectoryBytes && File_ReadBlock(f.handle, directory.data(), kWaveDirectoryBytes) == 0;
  constexpr std::uint32_t kHead = 12;
  std::vector<std::uint32_t> offsets;
  for (int i = 0; ok && i < kWaveArchiveEntries; ++i) {
    const std::uint32_t offset = WaveLe32(directory.data() + 8 * i);
    const std::uint32_t length = WaveLe32(directory.data() + 8 * i + 4);
    // An entry with both fields 0 is an unused slot and not an error.
    if (offset == 0 && length == 0) continue;
    // Added in 64 bits because a 32-bit sum could wrap: offset 0xFFFFFFF0 with length 0x20 would
    // look like 0x10. A sound may not start inside the directory, and it needs at least the 12
    // bytes read below.
    ok = offset >= kWaveDirectoryBytes && length >= kHead && std::uint64_t{offset} + length <= size;
    offsets.push_back(offset);
  }
  // Each sound's first 12 bytes, read where it lies (one call each: the
  // sounds lie some 30 KB apart, and reading the whole file between them
  // cost more than the calls).
  std::sort(offsets.begin(), offsets.end());
  // After a bad entry ok is already false, so no header is read. Bytes 4 to 7, the RIFF size, are
  // not compared.
  for (std::size_t k = 0; ok && k < offsets.size(); ++k) {
    std::uint8_t head[kHead];
    DWORD got = 0;
    ok = Files_ReadAt(f.handle, head, kHead, offsets[k], &got) && got == kHead &&
         std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
  }
  File_Close(f);
  return ok;
}

// Returns 0 on success, -2 for a missing or unsupported format or a negative size, and -1 when
// decoding or allocation fails. The outputs are cleared first and stay null on failure. On success
// both blocks come from Mem_Alloc and belong to the caller.
int Wav_AdpcmToPcm(const WAVEFORMATEX* source_format, const std::uint8_t* source, std::int32_t source_size,
                   WAVEFORMATEX** out_format, std::uint8_t** out_data, std::int32_t* out_size) {
  *out_format = nullptr;
  *out_data = nullptr;
  *out_size = 0;
  if (!source_format || source_size < 0) return -2;
  // Counts the extra bytes that cbSize claims, so the caller must have made sure they are really
  // there. LoadPCM does so before its call.
  const std::size_t format_size = sizeof(WAVEFORMATEX) + source_format->cbSize;
  std::vector<std::int16_t> pcm;
  const platform::AdpcmResult r = platform::Adpcm_DecodeToPcm22050Mono(
      source_format, format_size, source, static_cast<std::size_t>(source_size), &pcm);
  if (r == platform::AdpcmResult::Unsupported) return -2;
  // The byte count has to fit the signed 32-bit out_size.
  if (r != platform::AdpcmResult::Ok || pcm.size() * 2 > 0x7FFFFFFF) return -1;
  // The result has one fixed format: mono, 16 bits, 22050 samples of 2 bytes or 44100 bytes a
  // second. 1000 decoded samples give 2000 bytes.
  auto* format = static_cast<WAVEFORMATEX*>(Mem_Alloc(sizeof(WAVEFORMATEX)));
  auto* data = static_cast<std::uint8_t*>(Mem_Alloc(pcm.size() * 2));
  if (!format || !data) {
    Mem_Free(format);
    Mem_Free(data);
    return -1;
  }
  *format = WAVEFORMATEX{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  std::memcpy(data, pcm.data(), pcm.size() * 2);
  *out_format = format;
  *out_data = data;
  *out_size = static_cast<std::int32_t>(pcm.size() * 2);
  return 0;
}

// Bit 0 of flags selects the archive; otherwise name is a separate file. Both ways leave the file
// positioned at a RIFF header and share the parsing that follows. The result is 0, or -1 after an
// error box. out_data and out_size must not be null, while out_format may be.
int LoadPCM(SoundChannels* channels, const char* name, int flags, WAVEFORMATEX** out_format, std::uint8_t** out_data,
            std::int32_t* out_size) {
  if (out_format) *out_format = nullptr;
  *out_data = nullptr;
  *out_size = 0;
  const char* caption = "LoadPCM";
  HMMIO file = nullptr;
  std::uint8_t* format_bytes = nullptr;
  std::uint8_t* data = nullptr;
  // Starts empty so that fail can tell whether a path is known yet and leave it out of the box.
  char path[600] = {};
  // The common way out for errors. It captures by reference and so releases what the function
  // holds at that moment; a block must therefore be stored in format_bytes or data as soon as it
  // is owned.
  auto fail = [&](const char* text) {
    if (text) {
      // The reason, then the file: the archive (with the sound's name) or
      // the separate file, so a damaged install can be found.
      std::string box = text;
      if (path[0]) {
        box += "\n";
        box += path;
        if ((flags & 1) && name) box += std::string(" (") + name + ")";
      }
      Snd_ErrorBox(box.c_str(), caption);
    }
    Mem_Free(format_bytes);
    Mem_Free(data);
    if (file) mmioClose(file, 0);
    return -1;
  };

  // Here basePath is the archive file itself, while in the other branch it is a prefix put in
  // front of name.
  if (flags & 1) {
    if (!channels || channels->basePath[0] == '\0') return fail(Sj("ﾊﾟｽ が登録されていません"));
    std::snprintf(path, sizeof path, "%s", channels->basePath);
    const int index = Wav_FindArchiveIndex(name);
    if (index < 0) return fail(Sj("ﾌｧｲﾙ 名が間違っています"));
    MMIOINFO info{};
    file = mmioOpenA(path, &info, MMIO_READ | MMIO_ALLOCBUF);
    if (!file) {
      char text[128];
      // Multimedia file errors are numbered from 256, so "file not found", 257, is shown as 1.
      std::snprintf(text, sizeof text, Sj("ﾌｧｲﾙ が開けません　%d番"), static_cast<int>(info.wErrorRet) - 256);
      return fail(text);
    }
    std::uint8_t directory[kWaveDirectoryBytes];
    if (mmioSeek(file, 0, SEEK_SET) != 0 ||
        mmioRead(file, reinterpret_cast<char*>(directory), kWaveDirectoryBytes) != kWaveDirectoryBytes) {
      return fail(Sj("WAVE ﾌｧｲﾙ ではありません"));
    }
    // Directory entries are 8 bytes, offset first and then length; index 3 starts at byte 24. The
    // length is not used here, as the RIFF chunks carry their own sizes.
    const std::uint32_t offset = WaveLe32(directory + 8 * index);
    // mmioSeek takes a signed LONG, so a larger offset would turn negative.
    if (offset > 0x7FFFFFFF || mmioSeek(file, static_cast<LONG>(offset), SEEK_SET) < 0) {
      return fail(Sj("WAVE ﾌｧｲﾙ ではありません"));
    }
  } else {
    std::snprintf(path, sizeof path, "%s%s", channels ? channels->basePath : "", name ? name : "");
    file = mmioOpenA(path, nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (!file) return fail(Sj("ﾌｧｲﾙ を開くことができません"));
  }

  // Goes to the end and back, because in the archive case the position already marks the start of
  // the sound. The size is that of the whole file, so for an archive the chunk checks below
  // compare against the archive's end.
  const LONG file_size = [&] {
    const LONG here = mmioSeek(file, 0, SEEK_CUR);
    const LONG end = mmioSeek(file, 0, SEEK_END);
    mmioSeek(file, here, SEEK_SET);
    return end;
  }();

  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != 0) return fail(Sj("WAVE ﾌｧｲﾙ ではありません"));
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
  if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != 0) return fail(Sj("WAVE ﾌｧｲﾙ に fmt ﾁｬﾝｸ がありません"));
  // A chunk is read whole; one that claims more than the file holds, or a
  // format record too short for its fields, cannot be read.
  if (chunk.cksize < 16 || static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize >
                               static_cast<std::uint64_t>(file_size)) {
    return fail(Sj("WAVE ﾌｫｰﾏｯﾄ を読み取ることができません"));
  }
  // A plain PCM record may have 16 bytes, but WAVEFORMATEX has 18. The block is made at least that
  // large and cleared, so a missing cbSize reads as 0.
  const std::size_t format_alloc = chunk.cksize < sizeof(WAVEFORMATEX) ? sizeof(WAVEFORMATEX) : chunk.cksize;
  format_bytes = static_cast<std::uint8_t*>(Mem_Alloc(format_alloc));
  if (!format_bytes) return fail(Sj("ﾒﾓﾘ の確保に失敗"));
  std::memset(format_bytes, 0, format_alloc);
  if (mmioRead(file, reinterpret_cast<char*>(format_bytes), static_cast<LONG>(chunk.cksize)) !=
      static_cast<LONG>(chunk.cksize)) {
    return fail(Sj("WAVE ﾌｫｰﾏｯﾄ を読み取ることができません"));
  }
  auto* format = reinterpret_cast<WAVEFORMATEX*>(format_bytes);
  const WORD tag = format->wFormatTag;
  if (tag != WAVE_FORMAT_PCM && tag != WAVE_FORMAT_ADPCM) return fail(Sj("対象外の WAVE ﾌｫｰﾏｯﾄ です"));
  // Leaves the fmt chunk so that the next search starts behind it; the data chunk must therefore
  // follow fmt.
  if (mmioAscend(file, &chunk, 0) != 0) return fail(Sj("ｱｾﾝﾄﾞ できません"));
  // mmioDescend has filled the structure with the fmt chunk's values, so it is cleared before the
  // next search.
  chunk = MMCKINFO{};
  chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != 0) {
    return fail(Sj("WAVE ﾌｧｲﾙ に data ﾁｬﾝｸ がありません"));
  }
  // The limit comes from the signed sizes used by mmioRead and out_size.
  if (chunk.cksize > 0x7FFFFFFF ||
      static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize > static_cast<std::uint64_t>(file_size)) {
    return fail(Sj("data ﾁｬﾝｸ を読み取ることができません"));
  }
  data = static_cast<std::uint8_t*>(Mem_Alloc(chunk.cksize));
  if (!data) return fail(Sj("ﾒﾓﾘ の確保に失敗"));
  if (mmioRead(file, reinterpret_cast<char*>(data), static_cast<LONG>(chunk.cksize)) !=
      static_cast<LONG>(chunk.cksize)) {
    return fail(Sj("data ﾁｬﾝｸ を読み取ることができません"));
  }
  std::int32_t size = static_cast<std::int32_t>(chunk.cksize);

  if (tag == WAVE_FORMAT_ADPCM) {
    // Decoded blocks get their own variables, so on failure format_bytes and data still hold the
    // originals and fail frees those.
    WAVEFORMATEX* pcm_format = nullptr;
    std::uint8_t* pcm = nullptr;
    std::int32_t pcm_size = 0;
    // The extra bytes the record claims must be inside the chunk.
    const bool whole = chunk.cksize >= 16 && format_alloc >= sizeof(WAVEFORMATEX) &&
                       sizeof(WAVEFORMATEX) + format->cbSize <= format_alloc;
    // With a 50 byte fmt chunk, a cbSize of 32 passes as 18 + 32 = 50, while 40 would need 58 and
    // is refused before the decoder reads it.
    if (!whole || Wav_AdpcmToPcm(format, data, size, &pcm_format, &pcm, &pcm_size) != 0) {
      return fail(Sj("ADPCM の展開に失敗"));
    }
    // The source blocks are released once decoding has succeeded, and the PCM blocks take their
    // place, so the code below treats both formats alike.
    Mem_Free(format_bytes);
    Mem_Free(data);
    format_bytes = reinterpret_cast<std::uint8_t*>(pcm_format);
    data = pcm;
    size = pcm_size;
  }

  mmioClose(file, 0);
  file = nullptr;
  // From here the blocks belong to the caller; a format nobody asked for is freed, as no one else
  // would hold it.
  if (out_format) {
    *out_format = reinterpret_cast<WAVEFORMATEX*>(format_bytes);
  } else {
    Mem_Free(format_bytes);
  }
  *out_data = data;
  *out_size = size;
  return 0;
}
