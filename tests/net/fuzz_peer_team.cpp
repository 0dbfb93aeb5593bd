// An opponent's team data, mutated from a valid team: whatever the team
// check lets through starts a match at the fastest speed against a fixture
// team, either side batting first, and plays its opening (the set-up, the
// line-ups and the first pitches, kOpeningFrames frames) with no sanitizer
// report; an input whose seed byte is 255 plays the whole match. The
// fixture teams, the ground map and the buffers are made once.
//
// Input: a seed byte, then edits of three bytes each (offset as a
// little-endian u16 modulo the team's bytes before the seed, new value).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "match/field/field.h"
#include "match/runner/match_runner.h"
#include "net/team_check.h"
#include "net/wire/records.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/ground_map.h"

namespace {

const MatchTeamSlot& Fixture(const char* name) {
  static std::map<std::string, MatchTeamSlot> teams;
  auto it = teams.find(name);
  if (it == teams.end())
    it = teams.emplace(name, matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/" + name)).first;
  return it->second;
}

const std::vector<std::uint8_t>& Ground() {
  static const std::vector<std::uint8_t> map = forge::GroundMap_Render(Field_GroundMapForMatchKind(4));
  return map;
}

void ToWire(const MatchTeamSlot& slot, PeerTeamData& out) {
  std::memcpy(out.school, &slot.school, sizeof out.school);
  std::memcpy(out.director, &slot.director, sizeof out.director);
  std::memcpy(out.managers, slot.managers.data(), sizeof out.managers);
  std::memcpy(out.players, slot.team.data(), sizeof out.players);
}

void FromWire(const PeerTeamData& in, MatchTeamSlot& slot) {
  std::memcpy(&slot.school, in.school, sizeof in.school);
  std::memcpy(&slot.director, in.director, sizeof in.director);
  std::memcpy(static_cast<void*>(slot.managers.data()), in.managers, sizeof in.managers);
  std::memcpy(static_cast<void*>(slot.team.data()), in.players, sizeof in.players);
}

// A whole match is some 10,000 frames, a pitch some 40.
constexpr std::int64_t kOpeningFrames = 200;
constexpr std::uint8_t kWholeMatch = 255;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The fixture's bytes as sent, made once; each input edits a copy.
  static const std::unique_ptr<const PeerTeamData> fixture = [] {
    auto wire = std::make_unique<PeerTeamData>();
    ToWire(Fixture("team_east.txt"), *wire);
    return std::unique_ptr<const PeerTeamData>(std::move(wire));
  }();
  static const std::unique_ptr<PeerTeamData> team = std::make_unique<PeerTeamData>();
  static const std::unique_ptr<MatchTeamSlot> slot = std::make_unique<MatchTeamSlot>();
  static const MatchTeamSlot& west = Fixture("team_west.txt");
  *team = *fixture;
  auto* bytes = reinterpret_cast<std::uint8_t*>(team.get());
  constexpr std::size_t kEditable = offsetof(PeerTeamData, seed);
  for (std::size_t at = 1; at + 3 <= size; at += 3) {
    const std::size_t offset = (data[at] | (data[at + 1] << 8)) % kEditable;
    bytes[offset] = data[at + 2];
  }
  if (!Team_CheckPeerData(*team)) return 0;
  FromWire(*team, *slot);
  MatchRunSpec spec;
  spec.kind = 4;
  spec.seed = data[0] * 2654435761u;
  spec.mode = MatchRunMode::Fastest;
  const bool first = (data[0] & 1) != 0;
  spec.first = first ? slot.get() : &west;
  spec.second = first ? &west : slot.get();
  spec.groundMap = &Ground();
  if (data[0] != kWholeMatch) spec.frameLimit = kOpeningFrames;
  const MatchRunResult r = Match_Run(spec);
  // The opening stops at its frame budget as the runner's watchdog stops.
  if (!r.finished && !r.watchdogTripped) std::abort();
  return 0;
}
