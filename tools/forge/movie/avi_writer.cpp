/*
 * Codes canvases as run-length frames and assembles them with the sound into one RIFF file in
 * memory. AddFrame turns each canvas bottom-up and codes it against the rows kept from the call
 * before, so frames must be added in playing order. Finish changes nothing in the writer: it
 * builds the innermost chunks first and wraps them outward, so each size is known when its header
 * is written. The sound is cut into one piece per frame there, and may be set before or after the
 * frames.
 */
#include "tools/forge/movie/avi_writer.h"

#include <algorithm>
#include <cstring>

namespace forge::movie {
namespace {

// Written low byte first, as RIFF requires, whatever the machine's own order: 0x12345678 becomes
// 78 56 34 12.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
Bytes operator+(Bytes a, const Bytes& b) {
  Append(a, b);
  return a;
}

// The size field leaves out the 8-byte header and the padding byte that keeps the next chunk on an
// even offset. Five bytes of data give a size of 5 and 14 bytes in all.
Bytes Chunk(const char* id, const Bytes& data) {
  Bytes b;
  PutId(b, id);
  Put32(b, static_cast<std::uint32_t>(data.size()));
  Append(b, data);
  if (data.size() & 1) b.push_back(0);
  return b;
}
Bytes List(const char* kind, const char* type, const Bytes& data) {
  Bytes inner;
  PutId(inner, type);
  Append(inner, data);
  return Chunk(kind, inner);
}

// Rate divided by scale is the number of units per second: 15 / 1 frames for the video, 44100 / 2
// = 22050 samples for the sound.
Bytes StreamHeader(const char* type, std::uint32_t scale, std::uint32_t rate, std::uint32_t length,
                   std::uint32_t buffer, std::uint32_t sample_size, int width, int height) {
  Bytes b;
  PutId(b, type);
  Put32(b, 0);  // no handler
  Put32(b, 0);  // flags
  Put16(b, 0);  // priority
  Put16(b, 0);  // language
  Put32(b, 0);  // initial frames
  Put32(b, scale);
  Put32(b, rate);
  Put32(b, 0);  // start
  Put32(b, length);
  Put32(b, buffer);
  Put32(b, 0xFFFFFFFFu);  // quality: default
  Put32(b, sample_size);
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, static_cast<std::uint16_t>(width));
  Put16(b, static_cast<std::uint16_t>(height));
  return b;
}

// Moves the decoder's position from (*x, *y) to (to_x, to_y), which lies
// at or after it in coding order.
void MoveTo(Bytes& out, int* x, int* y, int to_x, int to_y) {
  // A delta can only move right and up, so returning to a smaller x takes an end of line. The
  // target lies later in coding order, so it is on a later row and the extra row cannot overshoot.
  if (to_x < *x) {  // end of line, then up from the row start
    out.push_back(0);
    out.push_back(0);
    *x = 0;
    ++*y;
  }
  while (*x != to_x || *y != to_y) {
    // Each delta holds one byte per direction, so 300 across and 2 up becomes (255, 2) and then
    // (45, 0).
    const int dx = std::min(to_x - *x, 255);
    const int dy = std::min(to_y - *y, 255);
    out.push_back(0);
    out.push_back(2);
    out.push_back(static_cast<std::uint8_t>(dx));
    out.push_back(static_cast<std::uint8_t>(dy));
    *x += dx;
    *y += dy;
  }
}

// Codes pixels [0, n) of a row stretch: runs of three or more equal
// pixels as counted runs, the rest as absolute runs (three or more) or
// single counted pixels.
void CodeStretch(Bytes& out, const std::uint8_t* p, int n) {
  int i = 0;
  while (i < n) {
    int run = 1;
    while (i + run < n && run < 255 && p[i + run] == p[i]) ++run;
    if (run >= 3) {
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(p[i]);
      i += run;
      continue;
    }
    // Literals up to the next run of three.
    int lit = 0;
    // The pixels 5 6 6 7 7 7 stop at the first 7 with lit = 3, giving 00 03 05 06 06 00 and then
    // the run 03 07. The pair of sixes stays among the literals.
    while (i + lit < n && lit < 255) {
      const int j = i + lit;
      if (j + 2 < n && p[j] == p[j + 1] && p[j] == p[j + 2]) break;
      ++lit;
    }
    // After a zero byte, the counts 0, 1 and 2 mean end of line, end of bitmap and delta, so an
    // absolute run cannot be shorter than three.
    if (lit < 3) {
      for (int k = 0; k < lit; ++k) {
        out.push_back(1);
        out.push_back(p[i + k]);
      }
    } else {
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(lit));
      out.insert(out.end(), p + i, p + i + lit);
      // Absolute runs are padded to an even number of bytes; without this the decoder would read
      // the next code one byte off.
      if (lit & 1) out.push_back(0);
    }
    i += lit;
  }
}

}  // namespace

Bytes Rle8_Encode(const std::uint8_t* pixels, const std::uint8_t* previous, int width, int height, int stride) {
  Bytes out;
  int x = 0;
  int y = 0;
  // An unchanged gap shorter than this is coded rather than skipped.
  constexpr int kMinSkip = 4;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* p = pixels + static_cast<std::size_t>(row) * stride;
    const std::uint8_t* q = previous ? previous + static_cast<std::size_t>(row) * stride : nullptr;
    int a = 0;
    while (a < width) {
      if (q && p[a] == q[a]) {
        ++a;
        continue;
      }
      int b = a + 1;
      for (;;) {
        while (b < width && (!q || p[b] != q[b])) ++b;
        int gap = b;
        while (gap < width && q && p[gap] == q[gap]) ++gap;
        // With pixels 10 to 14 and 18 changed, the gap of 3 is coded along with them, as a skip
        // would itself take four bytes. A gap that reaches the end of the row is left out.
        if (gap < width && gap - b < kMinSkip) {
          b = gap;
          continue;
        }
        break;
      }
      // Nothing is written for unchanged rows until a later change needs the move, so a frame
      // equal to the one before is just the two closing bytes.
      MoveTo(out, &x, &y, a, row);
      CodeStretch(out, p + a, b - a);
      x = b;
      a = b;
    }
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

AviWriter::AviWriter(const MovieFormat& format) : format_(format) {}

void AviWriter::AddFrame(const art::Canvas& frame) {
  const int w = format_.width;
  const int h = format_.height;
  // A canvas smaller than the movie leaves colour 0 around it, and a larger one is cropped.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h && y < frame.h; ++y) {
    for (int x = 0; x < w && x < frame.w; ++x) rows[static_cast<std::size_t>(h - 1 - y) * w + x] = frame.At(x, y);
  }
  // Frame 0 is always whole, so previous_ is not read while still empty. The interval must not be
  // 0.
  const bool key = frames_.size() % static_cast<std::size_t>(format_.key_interval) == 0;
  frames_.push_back(CodedFrame{Rle8_Encode(rows.data(), key ? nullptr : previous_.data(), w, h, w), key});
  previous_ = std::move(rows);
}

Bytes AviWriter::Finish() const {
  const auto frames = static_cast<std::uint32_t>(frames_.size());
  const std::uint32_t rate = static_cast<std::uint32_t>(format_.audio_rate);
  const std::uint32_t fps = static_cast<std::uint32_t>(format_.fps);
  // The sound of frame i: samples [i * rate / fps, (i + 1) * rate / fps).
  auto sample_at = [&](std::uint32_t frame) { return static_cast<std::size_t>(std::uint64_t{frame} * rate / fps); };
  std::uint32_t largest = 0;
  for (const CodedFrame& f : frames_) largest = std::max(largest, static_cast<std::uint32_t>(f.data.size()));

  Bytes avih;
  Put32(avih, 1000000 / fps);
  Put32(avih, static_cast<std::uint32_t>(largest * fps + rate * 2));
  Put32(avih, 0);
  Put32(avih, 0x10 | 0x100);  // has an index, interleaved
  Put32(avih, frames);
  Put32(avih, 0);
  Put32(avih, 2);
  Put32(avih, largest);
  Put32(avih, static_cast<std::uint32_t>(format_.width));
  Put32(avih, static_cast<std::uint32_t>(format_.height));
  for (int i = 0; i < 4; ++i) Put32(avih, 0);

  Bytes video_format;
  Put32(video_format, 40);
  Put32(video_format, static_cast<std::uint32_t>(format_.width));
  // A positive height tells the reader that rows run bottom-up, which matches the flip in
  // AddFrame.
  Put32(video_format, static_cast<std::uint32_t>(format_.height));
  Put16(video_format, 1);
  Put16(video_format, 8);
  Put32(video_format, 1);  // BI_RLE8
  Put32(video_format, static_cast<std::uint32_t>(format_.width * format_.height));
  Put32(video_format, 0);
  Put32(video_format, 0);
  Put32(video_format, 256);
  Put32(video_format, 0);
  const art::Rgb* palette = art::Palette();
  for (int i = 0; i < 256; ++i) {
    video_format.push_back(palette[i].b);
    video_format.push_back(palette[i].g);
    video_format.push_back(palette[i].r);
    video_format.push_back(0);
  }
  Bytes wave;
  Put16(wave, 1);  // PCM
  Put16(wave, 1);
  Put32(wave, rate);
  Put32(wave, rate * 2);
  Put16(wave, 2);
  Put16(wave, 16);

  const std::uint32_t samples = static_cast<std::uint32_t>(sample_at(frames));
  Bytes hdrl = Chunk("avih", avih);
  // The order of the two stream lists numbers the streams: video is 0 and sound is 1, as the ids
  // "00dc" and "01wb" assume.
  Append(hdrl, List("LIST", "strl",
                    Chunk("strh", StreamHeader("vids", 1, fps, frames, largest, 0, format_.width, format_.height)) +
                        Chunk("strf", video_format)));
  Append(hdrl, List("LIST", "strl",
                    Chunk("strh", StreamHeader("auds", 2, rate * 2, samples, rate * 2 / fps + 2, 2, 0, 0)) +
                        Chunk("strf", wave)));

  Bytes movi;
  Bytes index;
  auto add = [&](const char* id, const Bytes& data, bool key) {
    // The entry is written before the chunk is appended, since movi.size() must still be the
    // chunk's start. The first chunk thus gets offset 4.
    PutId(index, id);
    Put32(index, key ? 0x10u : 0u);
    Put32(index, static_cast<std::uint32_t>(movi.size() + 4));  // from the list type "movi"
    Put32(index, static_cast<std::uint32_t>(data.size()));
    Append(movi, Chunk(id, data));
  };
  for (std::uint32_t i = 0; i < frames; ++i) {
    add("00dc", frames_[i].data, frames_[i].key);
    Bytes sound;
    for (std::size_t s = sample_at(i); s < sample_at(i + 1); ++s) {
      const std::int16_t v = s < audio_.size() ? audio_[s] : 0;
      Put16(sound, static_cast<std::uint16_t>(v));
    }
    add("01wb", sound, true);
  }
  Bytes body = List("LIST", "hdrl", hdrl);
  Append(body, List("LIST", "movi", movi));
  Append(body, Chunk("idx1", index));
  return List("RIFF", "AVI ", body);
}

}  // namespace forge::movie
