// The record differ of the event tests: every field of a record that
// changed, named by the record's layout table, as "team[3].motivation 128 →
// 158". Fields of 1, 2 or 4 bytes show their value (4 bytes signed); a
// longer field, or a 4-byte one named in the plural (an array of bytes:
// ranks, traits), shows each changed byte as "name+k".
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/layout.h"
#include "plugin/support/context.h"

namespace evltest {

// A plug-in's context over the game's records, as the host binds it.
inline EvlContext GameContext(GameState& g) {
  EvlContext c{};
  c.system = &g.system;
  c.school = &g.school;
  c.director = &g.director;
  c.managers = g.managers.data();
  c.players = g.team.data();
  c.kounai = g.kounai.data();
  c.schedule = &g.schedule;
  c.events = &g.events;
  return c;
}

template <class R>
void DiffRecord(const std::string& label, const R& before, const R& after, std::vector<std::string>& out) {
  const auto* a = reinterpret_cast<const unsigned char*>(&before);
  const auto* b = reinterpret_cast<const unsigned char*>(&after);
  using L = RecordLayout<R>;
  for (std::size_t i = 0; i < L::count; ++i) {
    const FieldInfo& f = L::fields[i];
    if (std::memcmp(a + f.offset, b + f.offset, f.size) == 0) continue;
    auto value = [&](const unsigned char* p) -> long long {
      if (f.size == 1) return p[0];
      if (f.size == 2) return p[0] | (p[1] << 8);
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    };
    const std::string name = f.name;
    const bool byte_array = f.size == 4 && name.back() == 's';
    if (f.size == 1 || f.size == 2 || (f.size == 4 && !byte_array)) {
      out.push_back(label + "." + f.name + " " + std::to_string(value(a + f.offset)) + " → " +
                    std::to_string(value(b + f.offset)));
      continue;
    }
    for (std::size_t k = 0; k < f.size; ++k) {
      const unsigned char x = a[f.offset + k], y = b[f.offset + k];
      if (x == y) continue;
      out.push_back(label + "." + f.name + "+" + std::to_string(k) + " " + std::to_string(x) + " → " +
                    std::to_string(y));
    }
  }
}

template <class R, std::size_t N>
void DiffTable(const std::string& label, const std::array<R, N>& before, const std::array<R, N>& after,
               std::vector<std::string>& out) {
  for (std::size_t i = 0; i < N; ++i) DiffRecord(label + "[" + std::to_string(i) + "]", before[i], after[i], out);
}

// The records an event plug-in reaches, copied.
struct PluginRecords {
  SystemRecord system;
  SchoolRecord school;
  DirectorRecord director;
  ManagerTable managers;
  TeamBlock team;
  KounaiTable kounai;
  ScheduleRecord schedule;
  EventStateTable events;

  static PluginRecords Of(const GameState& g) {
    return {g.system, g.school, g.director, g.managers, g.team, g.kounai, g.schedule, g.events};
  }
};

// Every changed field of the records a plug-in reaches, from `before` to the game's records now.
inline std::vector<std::string> DiffPluginRecords(const PluginRecords& before, const GameState& g) {
  std::vector<std::string> out;
  DiffRecord("system", before.system, g.system, out);
  DiffRecord("school", before.school, g.school, out);
  DiffRecord("director", before.director, g.director, out);
  DiffTable("managers", before.managers, g.managers, out);
  DiffTable("team", before.team, g.team, out);
  DiffTable("kounai", before.kounai, g.kounai, out);
  DiffRecord("schedule", before.schedule, g.schedule, out);
  DiffTable("events", before.events, g.events, out);
  return out;
}

}  // namespace evltest
