// Teams for whole-match tests, written as text (tests/match/fixtures/*.txt).
//
//   # a comment
//   school years=6,6,6
//   director insight=3 tendency=40 take=50 bunt=50
//   player <index> <position> <order> key=value ...
//
// Every player of the team starts as an ordinary player (every ability 10,
// ordinary condition, right-handed); a `player` line registers the player
// in the next registered slot with the fielding position (0..8, 9 bench)
// and batting order (0..8, 9 none) given, and sets the keys named:
// own (his own position), year (1..3), contact, eye, power, bunt, running,
// arm, fielding (nine values), control, pitch_power, speed, breaking (six
// values), stamina, strength, teamwork, clutch, experience, nerve,
// condition, bats (0..6), throws (0..7), skills (up to six values).
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/match_teams.h"
#include "match/manager/tendencies.h"

namespace matchtest {

// Splits the text at commas and runs std::stoi on each piece, so "6,6,6" gives {6, 6, 6}. Empty
// text gives an empty vector, and a trailing comma adds nothing, but an empty piece in the middle
// ("3,,4") makes stoi throw std::invalid_argument.
inline std::vector<int> FixtureValues(const std::string& text) {
  std::vector<int> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) out.push_back(std::stoi(item));
  return out;
}

// Overwrites the whole record, so it has to run before any key is applied to the player; a later
// call would wipe those values.
inline void FixtureOrdinaryPlayer(PlayerRecord& p, int index) {
  p = PlayerRecord{};
  p.index = static_cast<U8>(index);
  Player_SetCondition(p, 2);
  p.strength = p.strength_max = 500;
  p.stamina = 10;
  p.teamwork = 100;
  p.clutch = 120;
  p.experience = 100;
  p.contact = p.eye = 10;
  p.power = 10;
  p.bunt = p.running = p.arm = 10;
  for (auto& f : p.fielding) f = 10;
  p.control = p.pitch_power = p.speed = 10;
  p.breaking[0] = p.breaking[1] = 3;
}

// Applies one key=value pair on top of the ordinary player. Single-valued keys use the first
// number and ignore the rest; an empty value counts as 0. The year is passed on as one less than
// written, so year=1 becomes 0. List keys drop surplus values and leave entries that were not
// given as they were: breaking=5 sets the first entry and keeps the 3 in the second.
inline void FixturePlayerKey(PlayerRecord& p, const std::string& key, const std::string& value) {
  const std::vector<int> v = FixtureValues(value);
  const int x = v.empty() ? 0 : v[0];
  auto u8 = [](int n) { return static_cast<U8>(n); };
  if (key == "own") Player_SetPosition(p, static_cast<unsigned>(x));
  else if (key == "year") Player_SetYear(p, static_cast<unsigned>(x - 1));
  else if (key == "contact") p.contact = u8(x);
  else if (key == "eye") p.eye = u8(x);
  else if (key == "power") p.power = static_cast<U16>(x);
  else if (key == "bunt") p.bunt = u8(x);
  else if (key == "running") p.running = u8(x);
  else if (key == "arm") p.arm = u8(x);
  else if (key == "fielding") for (std::size_t i = 0; i < v.size() && i < 9; ++i) p.fielding[i] = u8(v[i]);
  else if (key == "control") p.control = u8(x);
  else if (key == "pitch_power") p.pitch_power = u8(x);
  else if (key == "speed") p.speed = u8(x);
  else if (key == "breaking") for (std::size_t i = 0; i < v.size() && i < 6; ++i) p.breaking[i] = u8(v[i]);
  else if (key == "stamina") p.stamina = static_cast<U16>(x);
  else if (key == "strength") p.strength = p.strength_max = static_cast<U16>(x);
  else if (key == "teamwork") p.teamwork = u8(x);
  else if (key == "clutch") p.clutch = u8(x);
  else if (key == "experience") p.experience = static_cast<U16>(x);
  else if (key == "nerve") p.nerve = u8(x);
  else if (key == "condition") Player_SetCondition(p, static_cast<unsigned>(x));
  else if (key == "bats") Player_SetBattingForm(p, static_cast<unsigned>(x));
  else if (key == "throws") Player_SetPitchingForm(p, static_cast<unsigned>(x));
  else if (key == "skills") for (std::size_t i = 0; i < v.size() && i < 6; ++i) p.skills[i] = static_cast<U16>(v[i]);
  else throw std::runtime_error("unknown player key " + key);
}

// Parses a team; throws std::runtime_error on a line it does not know.
inline MatchTeamSlot ParseTeamFixture(const std::string& text) {
  MatchTeamSlot t{};
  t.school.first_years = t.school.second_years = t.school.third_years = 6;
  // Slots that no player line fills stay like this: empty, on the bench and without a batting
  // place.
  for (int k = 0; k < REGISTERED_SLOTS; ++k) {
    t.school.registered[k] = REGISTERED_EMPTY;
    t.school.registered_position[k] = 9;
    t.school.batting_place[k] = 9;
  }
  for (int i = 0; i < TEAM_PLAYERS; ++i) FixtureOrdinaryPlayer(t.team[static_cast<std::size_t>(i)], i);
  // Counts player lines only, so the order of those lines in the text decides the registered
  // slots.
  int slot = 0;
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The comment is cut before the line is split into words, so a line holding only a comment
    // becomes blank and is skipped below.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::stringstream ls(line);
    std::string word;
    if (!(ls >> word)) continue;
    std::vector<std::pair<std::string, std::string>> keys;
    std::vector<std::string> plain;
    std::string item;
    // Words split at white space, so a value list must not contain blanks. The first '=' separates
    // key from value; words without one are collected in order, wherever the keys stand between
    // them.
    while (ls >> item) {
      const auto eq = item.find('=');
      if (eq == std::string::npos)
        plain.push_back(item);
      else
        keys.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    if (word == "school") {
      for (const auto& [k, v] : keys) {
        if (k != "years") throw std::runtime_error("unknown school key " + k);
        const std::vector<int> y = FixtureValues(v);
        // Fewer than three years make at() throw std::out_of_range; values after the third are
        // ignored.
        t.school.first_years = static_cast<U8>(y.at(0));
        t.school.second_years = static_cast<U8>(y.at(1));
        t.school.third_years = static_cast<U8>(y.at(2));
      }
    } else if (word == "director") {
      for (const auto& [k, v] : keys) {
        const unsigned x = static_cast<unsigned>(std::stoi(v));
        if (k == "insight") Director_SetInsight(t.director, x);
        else if (k == "take") Director_SetTakeTendency(t.director, x);
        else if (k == "bunt") Director_SetBuntTendency(t.director, x);
        else if (k == "tendency")
          for (int f = 0; f < TEND_COUNT; ++f) Director_SetTendency(t.director, static_cast<DirectorTendency>(f), x);
        else throw std::runtime_error("unknown director key " + k);
      }
    } else if (word == "player") {
      // The slot check keeps a surplus player line from writing past the registered arrays.
      if (plain.size() != 3 || slot >= REGISTERED_SLOTS) throw std::runtime_error("bad player line: " + line);
      const int index = std::stoi(plain[0]);
      // An index outside the team throws std::out_of_range here, before the slot is written.
      PlayerRecord& p = t.team.at(static_cast<std::size_t>(index));
      t.school.registered[slot] = static_cast<U8>(index);
      t.school.registered_position[slot] = static_cast<U8>(std::stoi(plain[1]));
      t.school.batting_place[slot] = static_cast<U8>(std::stoi(plain[2]));
      // A fielding position also becomes the player's own position, while a bench player (9) keeps
      // his. Since the keys are applied afterwards, "player 4 2 0 own=5" registers him at 2 with
      // own position 5.
      if (std::stoi(plain[1]) <= 8) Player_SetPosition(p, static_cast<unsigned>(std::stoi(plain[1])));
      // Numbers follow the slots from 1, so the third player line gets number 3 whatever its
      // index.
      Player_SetUniformNumber(p, static_cast<unsigned>(slot + 1));
      for (const auto& [k, v] : keys) FixturePlayerKey(p, k, v);
      ++slot;
    } else {
      throw std::runtime_error("unknown line: " + line);
    }
  }
  return t;
}

// Reads the whole file and hands it to ParseTeamFixture, whose exceptions pass through. An empty
// file is no error: it gives ordinary players with no slot registered.
inline MatchTeamSlot LoadTeamFixture(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseTeamFixture(ss.str());
}

}  // namespace matchtest
