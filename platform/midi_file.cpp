// Standard MIDI File reader.
#include "platform/midi_file.h"

#include <algorithm>

#include "platform/win_kernel.h"

namespace platform {
namespace {

// Turns the bytes of a Standard MIDI File into events stamped in microseconds. Midi_LoadFile reads
// the whole file into memory and passes it to Midi_Parse, which checks the header and walks the
// chunks. ReadTrack decodes each track through a bounded Reader and appends Raw records with
// absolute ticks to one shared list. Only after that list is sorted can ticks become times,
// because a tempo change in one track applies to the others too; tempo records are used up in that
// pass and do not reach the song.
struct Raw {
  std::uint64_t tick;
  std::uint32_t order;  // file order, to keep equal ticks stable
  std::uint8_t status, d1, d2;
  std::uint32_t sysex;
  std::uint32_t tempo;  // for tempo meta events (status 0xFF)
  bool end_of_track;
};

// Does no bounds check: the caller must have four bytes at p. Each byte is widened before its
// shift so that a high top byte cannot run into the sign of an int.
std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// Keeps at_ <= n_ at all times, so n_ - at_ cannot wrap.
class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool More() const { return at_ < n_; }
  bool Byte(std::uint8_t* b) {
    if (at_ >= n_) return false;
    *b = p_[at_++];
    return true;
  }
  // Seven bits per byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives
  // (1 << 7) | 0x48 = 200. A fourth byte that still has the top bit set is a failure.
  bool VarLen(std::uint32_t* v) {
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!Byte(&b)) return false;
      *v = (*v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Skip(std::uint32_t k) {
    if (k > n_ - at_) return false;
    at_ += k;
    return true;
  }
  const std::uint8_t* Here() const { return p_ + at_; }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t at_ = 0;
};

// Every break falls through to the last line, so a damaged or cut track keeps its events and still
// reports how far it got.
void ReadTrack(const std::uint8_t* p, std::size_t n, std::uint64_t base_tick, std::vector<Raw>* out,
               std::vector<std::vector<std::uint8_t>>* sysex, std::uint64_t* end_tick) {
  Reader r(p, n);
  std::uint64_t tick = base_tick;
  std::uint8_t running = 0;
  while (r.More()) {
    std::uint32_t delta;
    if (!r.VarLen(&delta)) break;
    tick += delta;
    std::uint8_t b;
    if (!r.Byte(&b)) break;
    // out is shared by all tracks, so its size numbers the records across the whole file.
    Raw e{tick, static_cast<std::uint32_t>(out->size()), 0, 0, 0, 0, 0, false};
    if (b == 0xFF) {
      std::uint8_t type;
      std::uint32_t len;
      if (!r.Byte(&type) || !r.VarLen(&len)) break;
      const std::uint8_t* d = r.Here();
      if (!r.Skip(len)) break;
      if (type == 0x2F) {
        *end_tick = std::max(*end_tick, tick);
        return;
      }
      if (type == 0x51 && len == 3) {
        e.status = 0xFF;
        e.tempo = (static_cast<std::uint32_t>(d[0]) << 16) | (static_cast<std::uint32_t>(d[1]) << 8) | d[2];
        // A tempo of zero would stop the clock for all that follows.
        if (e.tempo == 0) e.tempo = 1;
        out->push_back(e);
      }
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      std::uint32_t len;
      if (!r.VarLen(&len)) break;
      const std::uint8_t* d = r.Here();
      if (!r.Skip(len)) break;
      running = 0;
      // Data under 0xF7 is stepped over without making an event.
      if (b == 0xF0) {
        e.status = 0xF0;
        e.sysex = static_cast<std::uint32_t>(sysex->size());
        sysex->emplace_back(d, d + len);
        out->push_back(e);
      }
      continue;
    }
    if (b >= 0xF1) break;  // not in a file
    std::uint8_t status;
    if (b & 0x80) {
      status = b;
      running = b;
      if (!r.Byte(&e.d1)) break;
    } else {
      // Running status: b is already the first data byte of another message of the last kind.
      // After 90 3C 40, the bytes 00 3E 40 are a delta of 0 and a second note-on.
      if (!running) break;
      status = running;
      e.d1 = b;
    }
    const std::uint8_t kind = status & 0xF0;
    // Program change (0xC0) and channel pressure (0xD0) carry one data byte; d2 stays 0 for them.
    if (kind != 0xC0 && kind != 0xD0 && !r.Byte(&e.d2)) break;
    e.status = status;
    e.d1 &= 0x7F;
    e.d2 &= 0x7F;
    out->push_back(e);
    *end_tick = std::max(*end_tick, tick);
  }
  *end_tick = std::max(*end_tick, tick);
}

}  // namespace

MidiParse Midi_Parse(const std::uint8_t* data, std::size_t size, MidiSong* out) {
  *out = MidiSong{};
  // The size test comes first, so no byte up to data[13] is read from a shorter buffer.
  if (size < 14 || data[0] != 'M' || data[1] != 'T' || data[2] != 'h' || data[3] != 'd') return MidiParse::NotMidi;
  const std::uint32_t header_len = Be32(data + 4);
  if (header_len < 6 || header_len > size - 8) return MidiParse::Damaged;
  const unsigned format = (data[8] << 8) | data[9];
  const unsigned division = (data[12] << 8) | data[13];
  if (format > 2 || division == 0) return MidiParse::Damaged;
  double us_per_tick_fixed = 0;  // SMPTE
  if (division & 0x8000) {
    // The high byte holds the frame rate as a negative number. For 0xE728, 256 - 0xE7 = 25 frames
    // of 0x28 = 40 ticks, so a tick lasts 1000 microseconds.
    const int fps = 256 - (division >> 8);
    const int per_frame = division & 0xFF;
    if (fps <= 0 || per_frame == 0) return MidiParse::Damaged;
    us_per_tick_fixed = 1e6 / (static_cast<double>(fps) * per_frame);
  }

  std::vector<Raw> raw;
  std::uint64_t end_tick = 0;
  std::uint64_t base = 0;
  std::size_t at = 8 + static_cast<std::size_t>(header_len);
  while (at + 8 <= size) {
    const std::uint32_t len = Be32(data + at + 4);
    const bool track = data[at] == 'M' && data[at + 1] == 'T' && data[at + 2] == 'r' && data[at + 3] == 'k';
    const std::size_t body = at + 8;
    // A last chunk that claims more than the file holds is read as far as it goes; the loop then
    // ends below.
    const std::size_t avail = std::min<std::size_t>(len, size - body);
    if (track) {
      std::uint64_t track_end = base;
      ReadTrack(data + body, avail, base, &raw, &out->sysex, &track_end);
      end_tick = std::max(end_tick, track_end);
      if (format == 2) base = track_end;  // independent patterns play one after another
    }
    if (len > size - body) break;
    at = body + len;
  }
  std::stable_sort(raw.begin(), raw.end(),
                   [](const Raw& a, const Raw& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });

  // Ticks to microseconds along the tempo map.
  const double quarter = division & 0x8000 ? 1.0 : static_cast<double>(division);
  // Until the first tempo event a quarter note lasts 500000 microseconds, which is 120 beats a
  // minute.
  double us_per_tick = us_per_tick_fixed > 0 ? us_per_tick_fixed : 500000.0 / quarter;
  std::uint64_t last_tick = 0;
  double last_us = 0;
  // Counts from the last tempo change, so ticks must not go back; the sort ensures that. With 480
  // ticks per quarter, tick 480 is at 500000; if the tempo becomes 250000 there, tick 960 is at
  // 750000.
  auto time_of = [&](std::uint64_t tick) { return last_us + static_cast<double>(tick - last_tick) * us_per_tick; };
  out->events.reserve(raw.size());
  for (const Raw& e : raw) {
    const double t = time_of(e.tick);
    if (e.status == 0xFF) {
      last_us = t;
      last_tick = e.tick;
      if (us_per_tick_fixed == 0) us_per_tick = static_cast<double>(e.tempo) / quarter;
      continue;
    }
    // Capped while still a double, so that huge deltas cannot exceed what the integer holds.
    out->events.push_back(MidiEvent{static_cast<std::uint64_t>(std::min(t, 1e13)), e.status, e.d1, e.d2, e.sysex});
  }
  const double end_us = time_of(std::max(end_tick, last_tick));
  out->length_us = static_cast<std::uint64_t>(std::min(end_us, 1e13));
  if (!out->events.empty()) out->length_us = std::max(out->length_us, out->events.back().time_us);
  return MidiParse::Ok;
}

bool Midi_LoadFile(const std::string& path, MidiSong* out, bool* not_found) {
  if (not_found) *not_found = false;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE || !h) {
    if (not_found) *not_found = true;
    return false;
  }
  const DWORD size = GetFileSize(h, nullptr);
  // The limit is checked before the buffer is allocated. not_found stays false here, since the
  // file did open.
  if (size == INVALID_FILE_SIZE || size > 64u * 1024 * 1024) {
    CloseHandle(h);
    return false;
  }
  std::vector<std::uint8_t> bytes(size);
  DWORD got = 0;
  // An empty file skips the read and is then turned down by Midi_Parse as too short.
  const bool ok = size == 0 || (ReadFile(h, bytes.data(), size, &got, nullptr) && got == size);
  CloseHandle(h);
  return ok && Midi_Parse(bytes.data(), bytes.size(), out) == MidiParse::Ok;
}

}  // namespace platform
