// Reading AVI 1.0 movies over the layer's RIFF reading.
#include "platform/avi.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace avi {
namespace {

// Opens an AVI movie, checks its structure and decodes its 8-bit frames into one bottom-up
// picture. Open runs ReadHeaders first, which fills the video and audio formats, and then
// ReadMovieList, which depends on them to accept and trim the audio. Audio is loaded whole at that
// point, while for frames just the offset and size are noted, so the file stays open and
// DecodeFrame reads each one when it is needed. Frames build on the picture left by earlier ones,
// which is why decoding runs forward and going back starts over.
constexpr FOURCC kAvi = MakeFourCC('A', 'V', 'I', ' ');
constexpr FOURCC kHdrl = MakeFourCC('h', 'd', 'r', 'l');
constexpr FOURCC kAvih = MakeFourCC('a', 'v', 'i', 'h');
constexpr FOURCC kStrl = MakeFourCC('s', 't', 'r', 'l');
constexpr FOURCC kStrh = MakeFourCC('s', 't', 'r', 'h');
constexpr FOURCC kStrf = MakeFourCC('s', 't', 'r', 'f');
constexpr FOURCC kMovi = MakeFourCC('m', 'o', 'v', 'i');
constexpr FOURCC kVids = MakeFourCC('v', 'i', 'd', 's');
constexpr FOURCC kAuds = MakeFourCC('a', 'u', 'd', 's');
constexpr FOURCC kList = MakeFourCC('L', 'I', 'S', 'T');

// Bounds the picture: at most 2048 * 2048 bytes, 4 MiB, are allocated for it.
constexpr int kMaxSide = 2048;
constexpr std::size_t kAvihSize = 56;
constexpr std::size_t kStrhSize = 48;  // up to dwSampleSize; the frame rectangle is not read

// Built byte by byte, so neither the alignment of p nor the host's byte order matters: 10 27 00 00
// (hex) gives 10000.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Added in 64 bits: offset 0x20 with size 0xFFFFFFF0 would wrap to 0x10 in 32 bits and pass for a
// chunk inside its parent.
std::uint64_t EndOf(const MMCKINFO& c) { return static_cast<std::uint64_t>(c.dwDataOffset) + c.cksize; }

// A chunk lies whole inside its parent.
bool Inside(const MMCKINFO& chunk, const MMCKINFO& parent) { return EndOf(chunk) <= EndOf(parent); }

// The chunk id of stream n with a two-letter kind ("dc", "wb").
FOURCC StreamChunk(int n, char a, char b) {
  // Two decimal digits, so n must be 0 to 99; stream 1 with 'w', 'b' gives "01wb".
  return MakeFourCC(static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), a, b);
}

// Reads a chunk's data (at most `limit` bytes) from its start.
bool ReadChunk(HMMIO file, const MMCKINFO& chunk, std::vector<std::uint8_t>* out, std::size_t limit) {
  // The buffer is sized from the chunk header, so callers check Inside first or pass a small
  // limit. An empty chunk succeeds with an empty buffer; a short read fails.
  const std::size_t n = std::min<std::size_t>(chunk.cksize, limit);
  out->assign(n, 0);
  if (mmioSeek(file, static_cast<LONG>(chunk.dwDataOffset), SEEK_SET) < 0) return false;
  return n == 0 || mmioRead(file, reinterpret_cast<char*>(out->data()), static_cast<LONG>(n)) ==
                       static_cast<LONG>(n);
}

// Finds a chunk (or list, with MMIO_FINDLIST) anywhere in parent's data,
// searching from its start.
MMRESULT Find(HMMIO file, MMCKINFO* chunk, const MMCKINFO& parent, FOURCC id, UINT flags) {
  // The data of a RIFF or LIST chunk begins with its four-byte type. The search starts after it,
  // at the first child: for RIFF data at 8, that is 12.
  const LONG start = static_cast<LONG>(parent.dwDataOffset + (parent.ckid == kList || parent.fccType ? 4 : 0));
  if (mmioSeek(file, start, SEEK_SET) < 0) return MMIOERR_CHUNKNOTFOUND;
  *chunk = MMCKINFO{};
  // mmioDescend takes what to look for from the structure itself: the list type in fccType, or the
  // chunk id in ckid.
  if (flags & MMIO_FINDLIST) chunk->fccType = id;
  else chunk->ckid = id;
  return mmioDescend(file, chunk, &parent, flags);
}

}  // namespace
}  // namespace avi

// x and y are the write position, with y counted from the bottom row. For example 03 05 00 00 02
// 07 00 01 writes three pixels of 5 in row 0, then two of 7 in row 1, and ends. The caller
// provides stride * height bytes, with stride at least width.
AviError Avi_DecodeRle8(const std::uint8_t* data, std::size_t size, std::uint8_t* pixels, int width, int height,
                        int stride) {
  std::size_t i = 0;
  int x = 0;
  int y = 0;
  for (;;) {
    if (i >= size) return AviError::Ok;  // no end-of-bitmap: taken as ended
    if (size - i < 2) return AviError::BadFrame;
    const int n = data[i];
    const int v = data[i + 1];
    i += 2;
    if (n > 0) {  // a run of n pixels of colour v
      // y can equal height here, since an end of line after the last row is accepted; it is the
      // next run that fails. A run may end exactly at width.
      if (y >= height || x + n > width) return AviError::BadFrame;
      std::memset(pixels + static_cast<std::size_t>(y) * stride + x, v, static_cast<std::size_t>(n));
      x += n;
      continue;
    }
    switch (v) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return AviError::Ok;
      case 2:  // delta: right dx, up dy
        if (size - i < 2) return AviError::BadFrame;
        x += data[i];
        y += data[i + 1];
        i += 2;
        // Landing just past the last column or row is allowed, because nothing is written until a
        // run passes its own check.
        if (x > width || y > height) return AviError::BadFrame;
        break;
      default:  // an absolute run of v pixels, padded to an even length
        if (size - i < static_cast<std::size_t>(v) || y >= height || x + v > width) return AviError::BadFrame;
        std::memcpy(pixels + static_cast<std::size_t>(y) * stride + x, data + i, static_cast<std::size_t>(v));
        x += v;
        // The size check leaves out the padding byte, so i may end one past size when an odd last
        // run has none. The loop's i >= size test then ends the frame normally.
        i += static_cast<std::size_t>(v) + (v & 1);
        break;
    }
  }
}

std::unique_ptr<AviFile> AviFile::Open(const char* path, AviError* error) {
  auto fail = [error](AviError e) -> std::unique_ptr<AviFile> {
    if (error) *error = e;
    return nullptr;
  };
  // Owned from here on, so each failing return closes the file through the destructor.
  std::unique_ptr<AviFile> avi(new AviFile);
  avi->file_ = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ);
  if (!avi->file_) return fail(AviError::CannotOpen);
  AviError e = avi->ReadHeaders();
  if (e == AviError::Ok) e = avi->ReadMovieList();
  if (e != AviError::Ok) return fail(e);
  const AviVideoFormat& v = avi->video_;
  // Starts as colour 0, which shows wherever the first frames skip pixels.
  avi->pixels_.assign(static_cast<std::size_t>(v.stride) * v.height, 0);
  if (error) *error = AviError::Ok;
  return avi;
}

AviFile::~AviFile() {
  if (file_) mmioClose(file_, 0);
}

AviError AviFile::ReadHeaders() {
  const LONG file_size = mmioSeek(file_, 0, SEEK_END);
  if (file_size < 12 || mmioSeek(file_, 0, SEEK_SET) != 0) return AviError::NotAvi;
  MMCKINFO riff{};
  riff.fccType = avi::kAvi;
  // The RIFF chunk must be the first thing in the file. ReadMovieList relies on this when it
  // rebuilds the chunk with data offset 8.
  if (mmioDescend(file_, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR || riff.dwDataOffset != 8) {
    return AviError::NotAvi;
  }
  if (avi::EndOf(riff) > static_cast<std::uint64_t>(file_size)) return AviError::Truncated;

  MMCKINFO hdrl{};
  if (avi::Find(file_, &hdrl, riff, avi::kHdrl, MMIO_FINDLIST) != MMSYSERR_NOERROR) return AviError::BadHeader;
  if (!avi::Inside(hdrl, riff)) return AviError::Truncated;
  MMCKINFO avih{};
  if (avi::Find(file_, &avih, hdrl, avi::kAvih, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return AviError::BadHeader;
  if (!avi::Inside(avih, hdrl)) return AviError::Truncated;
  std::vector<std::uint8_t> bytes;
  if (avih.cksize < avi::kAvihSize || !avi::ReadChunk(file_, avih, &bytes, avi::kAvihSize)) return AviError::BadHeader;
  // Kept as a fallback for a video stream header that has no usable rate.
  const DWORD usec_per_frame = avi::Le32(bytes.data());

  // The stream lists, in stream-number order.
  int video_streams = 0;
  int stream = 0;
  LONG at = static_cast<LONG>(hdrl.dwDataOffset + 4);
  for (;; ++stream) {
    if (mmioSeek(file_, at, SEEK_SET) < 0) return AviError::BadHeader;
    MMCKINFO strl{};
    strl.fccType = avi::kStrl;
    // Finding no further stream list is the normal end of the loop, not an error.
    if (mmioDescend(file_, &strl, &hdrl, MMIO_FINDLIST) != MMSYSERR_NOERROR) break;
    if (!avi::Inside(strl, hdrl)) return AviError::Truncated;
    // Chunks are padded to an even length: one of 5 bytes takes up 6. The next search starts from
    // here, wherever the reads below leave the file position.
    at = static_cast<LONG>(avi::EndOf(strl) + (strl.cksize & 1));
    if (stream >= 100) return AviError::Unsupported;
    MMCKINFO strh{};
    MMCKINFO strf{};
    if (avi::Find(file_, &strh, strl, avi::kStrh, MMIO_FINDCHUNK) != MMSYSERR_NOERROR ||
        avi::Find(file_, &strf, strl, avi::kStrf, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
      return AviError::BadHeader;
    }
    if (!avi::Inside(strh, strl) || !avi::Inside(strf, strl)) return AviError::Truncated;
    std::vector<std::uint8_t> head;
    if (strh.cksize < avi::kStrhSize || !avi::ReadChunk(file_, strh, &head, avi::kStrhSize)) return AviError::BadHeader;
    const FOURCC type = avi::Le32(head.data());
    std::vector<std::uint8_t> format;
    if (!avi::ReadChunk(file_, strf, &format, 40 + 256 * 4)) return AviError::BadHeader;

    if (type == avi::kVids) {
      // Video has to be stream 0 and audio stream 1, because ReadMovieList looks for chunk ids
      // with exactly those numbers.
      if (++video_streams > 1 || stream != 0) return AviError::Unsupported;
      if (format.size() < 40) return AviError::BadHeader;
      const DWORD header_size = avi::Le32(format.data());
      const auto width = static_cast<std::int32_t>(avi::Le32(format.data() + 4));
      const auto height = static_cast<std::int32_t>(avi::Le32(format.data() + 8));
      const WORD bits = avi::Le16(format.data() + 14);
      const DWORD compression = avi::Le32(format.data() + 16);
      DWORD colours = avi::Le32(format.data() + 32);
      if (header_size < 40 || header_size > strf.cksize) return AviError::BadHeader;
      if (bits != 8 || (compression != BI_RGB && compression != BI_RLE8)) return AviError::Unsupported;
      if (width < 1 || width > avi::kMaxSide || height == 0 || height < -avi::kMaxSide || height > avi::kMaxSide) {
        return AviError::BadHeader;
      }
      if (height < 0) return AviError::Unsupported;  // top-down rows
      // A count of zero stands for the full table of an 8-bit image.
      if (colours == 0) colours = 256;
      // The limit of 256 is tested first, so colours * 4 stays small and the sum cannot wrap:
      // header_size is already within a chunk that lies inside the file.
      if (colours > 256 || strf.cksize < header_size + colours * 4) return AviError::BadHeader;
      // Read again, because a header longer than 40 bytes pushes the colour table beyond what the
      // first read fetched.
      if (!avi::ReadChunk(file_, strf, &format, header_size + colours * 4)) return AviError::BadHeader;
      video_.width = width;
      video_.height = height;
      video_.compression = compression;
      video_.colours = static_cast<int>(colours);
      // Rounded up to a multiple of 4: width 5 gives 8, and width 8 stays 8.
      video_.stride = (width + 3) & ~3;
      for (DWORD i = 0; i < colours; ++i) std::memcpy(&video_.palette[i], format.data() + header_size + 4 * i, 4);
      video_.scale = avi::Le32(head.data() + 20);
      video_.rate = avi::Le32(head.data() + 24);
      // Both values are replaced together. With 40000 microseconds per frame this gives 1000000 /
      // 40000 = 25 frames a second; if that value is zero too, the range check below refuses the
      // file.
      if (video_.rate == 0 || video_.scale == 0) {
        video_.rate = 1000000;
        video_.scale = usec_per_frame;
      }
      // Between one frame a minute and a thousand a second.
      const std::uint64_t rate = video_.rate;
      const std::uint64_t scale = video_.scale;
      // The 64-bit copies keep the products from wrapping. Passing this check also means that
      // FrameTimeUs never divides by zero.
      if (rate == 0 || scale == 0 || scale > rate * 60 || rate > scale * 1000) return AviError::BadHeader;
    } else if (type == avi::kAuds) {
      if (has_audio_ || stream != 1) return AviError::Unsupported;
      if (format.size() < 16) return AviError::BadHeader;
      WAVEFORMATEX f{};
      f.wFormatTag = avi::Le16(format.data());
      f.nChannels = avi::Le16(format.data() + 2);
      f.nSamplesPerSec = avi::Le32(format.data() + 4);
      f.nAvgBytesPerSec = avi::Le32(format.data() + 8);
      f.nBlockAlign = avi::Le16(format.data() + 12);
      f.wBitsPerSample = avi::Le16(format.data() + 14);
      if (f.wFormatTag != WAVE_FORMAT_PCM || (f.nChannels != 1 && f.nChannels != 2) ||
          (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) || f.nSamplesPerSec < 1000 ||
          f.nSamplesPerSec > 192000) {
        return AviError::Unsupported;
      }
      // For 16-bit stereo this must be 2 * 16 / 8 = 4; ReadMovieList trims the audio to multiples
      // of it.
      if (f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8) return AviError::BadHeader;
      audio_format_ = f;
      has_audio_ = true;
    } else {
      return AviError::Unsupported;
    }
  }
  if (video_streams != 1) return AviError::BadHeader;
  return AviError::Ok;
}

AviError AviFile::ReadMovieList() {
  MMCKINFO riff{};
  riff.ckid = MakeFourCC('R', 'I', 'F', 'F');
  riff.fccType = avi::kAvi;
  riff.dwDataOffset = 8;
  if (mmioSeek(file_, 4, SEEK_SET) != 4) return AviError::NotAvi;
  std::uint8_t size[4];
  if (mmioRead(file_, reinterpret_cast<char*>(size), 4) != 4) return AviError::NotAvi;
  riff.cksize = avi::Le32(size);
  MMCKINFO movi{};
  if (avi::Find(file_, &movi, riff, avi::kMovi, MMIO_FINDLIST) != MMSYSERR_NOERROR) return AviError::BadHeader;
  if (!avi::Inside(movi, riff)) return AviError::Truncated;

  const FOURCC dc = avi::StreamChunk(0, 'd', 'c');
  const FOURCC db = avi::StreamChunk(0, 'd', 'b');
  const FOURCC wb = avi::StreamChunk(1, 'w', 'b');
  const std::uint64_t end = avi::EndOf(movi);
  std::uint64_t at = movi.dwDataOffset + 4;
  // Fewer than 8 bytes cannot hold a chunk header, so such a tail is ignored.
  while (at + 8 <= end) {
    if (mmioSeek(file_, static_cast<LONG>(at), SEEK_SET) < 0) return AviError::Truncated;
    MMCKINFO chunk{};
    // Without a find flag this takes the chunk at the current position, so the walk sees each one
    // in file order. Ids not matched below, nested lists included, are stepped over whole.
    if (mmioDescend(file_, &chunk, &movi, 0) != MMSYSERR_NOERROR) return AviError::Truncated;
    if (!avi::Inside(chunk, movi)) return AviError::Truncated;
    if (chunk.ckid == dc || chunk.ckid == db) {
      // Empty chunks are recorded too, so that later frames keep their numbers and times.
      frames_.push_back(Chunk{chunk.dwDataOffset, chunk.cksize});
    } else if (chunk.ckid == wb && has_audio_) {
      std::vector<std::uint8_t> data;
      if (!avi::ReadChunk(file_, chunk, &data, chunk.cksize)) return AviError::Truncated;
      audio_.insert(audio_.end(), data.begin(), data.end());
    }
    at = avi::EndOf(chunk) + (chunk.cksize & 1);
  }
  // Without audio the block size is 0, and 1 avoids a division by zero. With blocks of 4, 10 bytes
  // are cut to 8.
  const std::size_t block = audio_format_.nBlockAlign ? audio_format_.nBlockAlign : 1;
  audio_.resize(audio_.size() - audio_.size() % block);
  if (frames_.empty()) return AviError::BadHeader;
  return AviError::Ok;
}

std::uint64_t AviFile::FrameTimeUs(int frame) const {
  const std::uint64_t ticks = static_cast<std::uint64_t>(std::max(frame, 0)) * video_.scale;
  const std::uint64_t rate = video_.rate;
  // Whole seconds and the remainder are scaled apart, so the product stays small. At 30000 / 1001,
  // frame 30 is 30030 ticks: 1 second plus 30 * 1000000 / 30000 = 1000, so 1001000 microseconds.
  return ticks / rate * 1000000u + ticks % rate * 1000000u / rate;
}

AviError AviFile::DecodeFrame(int frame) {
  if (frame < 0 || frame >= FrameCount()) return AviError::BadFrame;
  // This includes the frame decoded last: after frame 5 next_frame_ is 6, so asking for 5 again
  // clears the picture and replays 0 to 5.
  if (frame < next_frame_) {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    next_frame_ = 0;
  }
  const std::size_t image = static_cast<std::size_t>(video_.stride) * video_.height;
  while (next_frame_ <= frame) {
    const Chunk& c = frames_[static_cast<std::size_t>(next_frame_)];
    // Advanced before decoding, so after a bad frame a call for a later one carries on behind it
    // instead of failing there again.
    ++next_frame_;
    if (c.size == 0) continue;  // a dropped frame repeats the one before
    MMCKINFO chunk{};
    chunk.dwDataOffset = c.offset;
    chunk.cksize = c.size;
    if (!avi::ReadChunk(file_, chunk, &chunk_, c.size)) return AviError::BadFrame;
    if (video_.compression == BI_RLE8) {
      const AviError e =
          Avi_DecodeRle8(chunk_.data(), chunk_.size(), pixels_.data(), video_.width, video_.height, video_.stride);
      if (e != AviError::Ok) return e;
    } else {
      // An uncompressed frame must fill the whole picture, row padding included: 5 by 2 pixels
      // need 16 bytes. Extra bytes are ignored.
      if (chunk_.size() < image) return AviError::BadFrame;
      std::memcpy(pixels_.data(), chunk_.data(), image);
    }
  }
  return AviError::Ok;
}

}  // namespace platform
