/*
 * Collects MIDI events per track and encodes them as a Standard MIDI File. The SmfTrack calls
 * store finished message bytes with absolute ticks and may come in any time order. Encode sorts a
 * copy, turns ticks into distances and wraps them in a chunk, which Smf_File appends to the
 * header.
 */
#include "tools/forge/sound/smf.h"

#include <algorithm>

namespace forge::sound {

namespace {

std::uint8_t B(int v) { return static_cast<std::uint8_t>(v); }

// Seven bits per byte, highest group first, the top bit set on all but the last: 200 becomes 0x81
// 0x48. Five bytes hold any 32-bit value.
void PutVarLen(Bytes& b, std::uint32_t v) {
  std::uint8_t tmp[5];
  int n = 0;
  tmp[n++] = static_cast<std::uint8_t>(v & 0x7F);
  while (v >>= 7) tmp[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
  while (n) b.push_back(tmp[--n]);
}

void PutBE(Bytes& b, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

void SmfTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
  key = std::clamp(key, 0, 127);
  // A note-on with velocity 0 would mean note-off, hence the minimum of 1.
  velocity = std::clamp(velocity, 1, 127);
  events_.push_back({tick, 3, {B(0x90 | channel), B(key), B(velocity)}});
  // At least one tick long: on a shared tick the note-off would sort before its own note-on and
  // the note would hang.
  events_.push_back({tick + std::max<std::uint32_t>(1, length), 2, {B(0x80 | channel), B(key), B(0x40)}});
}

void SmfTrack::Program(std::uint32_t tick, int channel, int program) {
  events_.push_back({tick, 1, {B(0xC0 | channel), B(program)}});
}

void SmfTrack::Control(std::uint32_t tick, int channel, int controller, int value) {
  events_.push_back({tick, 1, {B(0xB0 | channel), B(controller), B(std::clamp(value, 0, 127))}});
}

void SmfTrack::Tempo(std::uint32_t tick, int bpm) {
  // Microseconds per quarter note: 120 bpm gives 500,000, bytes 07 A1 20. bpm must be positive,
  // and the value fits three bytes from 4 bpm up.
  const std::uint32_t us = 60000000u / static_cast<std::uint32_t>(bpm);
  events_.push_back({tick, 0, {0xFF, 0x51, 0x03, B(us >> 16), B(us >> 8), B(us)}});
}

void SmfTrack::TimeSignature(std::uint32_t tick, int beats, int beat_value) {
  // The beat value is stored as a power of two: 8 gives 3.
  int power = 0;
  while ((1 << power) < beat_value) ++power;
  events_.push_back({tick, 0, {0xFF, 0x58, 0x04, B(beats), B(power), 24, 8}});
}

void SmfTrack::Name(const std::string& text) {
  Event e{0, 0, {0xFF, 0x03}};
  PutVarLen(e.bytes, static_cast<std::uint32_t>(text.size()));
  e.bytes.insert(e.bytes.end(), text.begin(), text.end());
  events_.push_back(std::move(e));
}

Bytes SmfTrack::Encode(std::uint32_t end_tick) const {
  std::vector<Event> sorted = events_;
  // Stable, so events of equal tick and order keep the order of their calls.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  Bytes body;
  std::uint32_t now = 0;
  for (const Event& e : sorted) {
    PutVarLen(body, e.tick - now);
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  PutVarLen(body, end_tick > now ? end_tick - now : 0);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  Bytes chunk = {'M', 'T', 'r', 'k'};
  PutBE(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

Bytes Smf_File(int division, const std::vector<SmfTrack>& tracks, std::uint32_t end_tick) {
  Bytes b = {'M', 'T', 'h', 'd'};
  PutBE(b, 6, 4);
  PutBE(b, 1, 2);
  PutBE(b, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBE(b, static_cast<std::uint32_t>(division), 2);
  for (const SmfTrack& t : tracks) {
    const Bytes chunk = t.Encode(end_tick);
    b.insert(b.end(), chunk.begin(), chunk.end());
  }
  return b;
}

}  // namespace forge::sound
