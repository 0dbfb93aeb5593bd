// A ten-year career for the ending's tests: the own school's history and
// totals, a director, and alumni spread over the year pages (eight who
// graduated in the first year, three seniors of the last, one made with
// the new game), with draws answered by a fixed pattern.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/layout.h"
#include "media/random.h"
#include "platform/cp932.h"

namespace endingtest {

inline void Name(char* field, std::size_t bytes, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, bytes);
  std::memcpy(field, sj.data(), std::min(bytes, sj.size()));
}

// Rand_Range answers lo + (7 n) mod (hi - lo + 1) for the n-th draw.
class PatternDraws {
 public:
  PatternDraws() { Rand_SetDrawHook(&Answer, this); }
  ~PatternDraws() { Rand_SetDrawHook(nullptr, nullptr); }
  PatternDraws(const PatternDraws&) = delete;
  PatternDraws& operator=(const PatternDraws&) = delete;

 private:
  static std::int32_t Answer(void* user, std::int32_t lo, std::int32_t hi, std::int32_t) {
    auto* self = static_cast<PatternDraws*>(user);
    const std::int32_t n = self->count_++;
    return lo + (7 * n) % (hi - lo + 1);
  }
  std::int32_t count_ = 0;
};

// The school and director; `best` gives the record that rates S, else the
// record that rates F.
inline void FillRecords(GameState& g, bool best) {
  SchoolRecord& s = g.school;
  Name(s.name, sizeof s.name, "青葉&<北>高校");
  Name(g.director.family_name, sizeof g.director.family_name, "山田");
  Name(g.director.given_name, sizeof g.director.given_name, "太郎");
  const unsigned batting[10] = {1000, 0, 87, 305, 250, 312, 199, 400, 275, 333};
  for (std::size_t y = 0; y < 10; ++y) {
    Rec_SetU16(s, 554 + 2 * y, static_cast<U16>(20 + y));
    Rec_SetU16(s, 574 + 2 * y, static_cast<U16>(12 + y));
    Rec_SetU16(s, 594 + 2 * y, 7);
    Rec_SetU16(s, 614 + 2 * y, static_cast<U16>(y % 2));
    Rec_SetI32(s, 634 + 4 * y, static_cast<I32>(batting[y]));
    Rec_SetU8(s, 674 + y, static_cast<U8>(3 * y));
    Rec_SetI32(s, 724 + 4 * y, static_cast<I32>(10 + y));
    Rec_SetU16(s, 804 + 2 * y, static_cast<U16>(305 + 10 * y));
    Rec_SetI32(s, 864 + 4 * y, static_cast<I32>(100 + 5 * y));
    Rec_SetU8(s, 944 + y, static_cast<U8>(y % 5));
    Rec_SetU8(s, 954 + y, static_cast<U8>((y + 2) % 5));
  }
  Rec_SetU16(s, 92, 245);
  s.total_wins = best ? 300 : 0;
  Rec_SetU16(s, 96, 70);
  Rec_SetU16(s, 98, 5);
  s.spring_appearances = best ? 10 : 0;
  s.summer_appearances = best ? 10 : 0;
  s.spring_titles = best ? 10 : 0;
  s.summer_titles = best ? 10 : 0;
  s.reputation = best ? 950 : 50;
  g.director.standing = best ? 999 : 20;
  for (int k = 16; k < 20; ++k) s.results[static_cast<std::size_t>(4 * k)] = best ? 1 : 0;
}

// Alumni: eight of the first year (page 0), one of each middle year,
// three seniors (page 9) and one of the new game's.
inline void FillAlumni(GameState& g) {
  for (ObRecord& ob : g.alumni) ob.index = 255;
  static const char* const kFamily[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村",
                                        "小林", "加藤", "吉田", "山田", "佐々木", "山口", "松本", "井上",
                                        "木村", "林", "清水", "山崎", "森", "池田"};
  static const char* const kGiven[] = {"一郎", "健太", "翔", "大輔", "拓也", "亮", "直樹", "誠"};
  int n = 0;
  auto add = [&](int years, int course) {
    ObRecord& ob = g.alumni[static_cast<std::size_t>(n)];
    std::memset(&ob, 0, sizeof ob);
    ob.index = static_cast<std::uint8_t>(n);
    Name(ob.family_name, sizeof ob.family_name, kFamily[n % 22]);
    Name(ob.given_name, sizeof ob.given_name, kGiven[n % 8]);
    ob.path_code = static_cast<std::uint8_t>(course);
    ob.years_since_graduation = static_cast<std::uint8_t>(years);
    ob.face[0] = static_cast<std::uint8_t>(n % 11);
    ob.face[1] = static_cast<std::uint8_t>(n % 20);
    ob.face[3] = static_cast<std::uint8_t>(n % 6);
    ob.ranks[0] = static_cast<std::uint8_t>(n % 6);
    ++n;
  };
  for (int i = 0; i < 8; ++i) add(9, i % 7);
  for (int years = 8; years >= 1; --years) add(years, years % 7);
  for (int i = 0; i < 3; ++i) add(0, 5 + i % 3);
  add(255, 0);
}

inline void FillGame(GameState& g, bool best) {
  FillRecords(g, best);
  FillAlumni(g);
  DateWord d = 0;
  DateWord_SetYear(d, 10);
  DateWord_SetMonth(d, 3);
  g.system.date = d;
}

}  // namespace endingtest
