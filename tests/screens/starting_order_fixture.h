// A club of sixteen registered members for the starting-order tests:
// registered slot r holds team member 20 + r with a family name of its own
// and uniform number r + 1. Slots 0..8 are fielders (position code r, his
// natural position r as well) batting at (4 r) mod 9, so slot o of the
// lineup is not slot o of the record; slots 9..15 sit on the bench (code 9,
// order value 9). Every member has contact 5, eye 5, power 20, running 5 and
// condition 0.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "data/records.h"
#include "platform/cp932.h"
#include "screens/info/starting_order_rules.h"

namespace order_fixture {

constexpr int kFirstMember = 20;
inline const char* const kNames[16] = {"青木", "井上", "上田", "江藤", "大野", "加藤", "木村", "工藤",
                                       "小林", "佐藤", "清水", "鈴木", "関",   "高橋", "田中", "中村"};

inline int OrderOf(int r) { return r < 9 ? (4 * r) % 9 : 9; }
// The registered slot whose member bats at place o (0..8).
inline int RegisteredAt(int o) {
  for (int r = 0; r < 9; ++r) {
    if (OrderOf(r) == o) return r;
  }
  return -1;
}
// The team index of the member in lineup slot s as the record builds it.
inline int MemberAt(int s) { return kFirstMember + (s < 9 ? RegisteredAt(s) : s); }
inline std::string NameAt(int s) { return kNames[MemberAt(s) - kFirstMember]; }

inline void Fill(SchoolRecord& school, PlayerRecord* team) {
  std::memset(static_cast<void*>(&school), 0, sizeof school);
  for (int i = 0; i < TEAM_PLAYERS; ++i) std::memset(static_cast<void*>(&team[i]), 0, sizeof team[i]);
  school.first_years = 12;
  school.second_years = 12;
  school.third_years = 12;
  for (int r = 0; r < REGISTERED_SLOTS; ++r) {
    const int p = kFirstMember + r;
    school.registered[r] = static_cast<U8>(p);
    school.registered_position[r] = static_cast<U8>(r < 9 ? r : 9);
    school.batting_place[r] = static_cast<U8>(OrderOf(r));
    PlayerRecord& m = team[p];
    m.index = static_cast<U8>(p);
    const std::string sj = cp932::FromUtf8(kNames[r]);
    std::memcpy(m.family_name, sj.data(), std::min<std::size_t>(sj.size(), 8));
    Player_SetUniformNumber(m, static_cast<unsigned>(r + 1));
    Player_SetPosition(m, static_cast<unsigned>(r < 9 ? r : (r % 8) + 1));
    m.contact = 5;
    m.eye = 5;
    m.power = 20;
    m.running = 5;
  }
}

}  // namespace order_fixture
