#include "data/record_books.h"

#include <cstring>

#include "data/game_state.h"
#include "media/util.h"

std::uint8_t LastMatchKind = 0;

namespace {

int Count(const PlayerRecord& p, int block, int cell) { return p.stats[block].cells[cell].count; }

int PlateAppearances(const PlayerRecord& p, int block) {
  return Count(p, block, STAT_AT_BATS) + Count(p, block, STAT_SACRIFICE_BUNTS) +
         Count(p, block, STAT_SACRIFICE_FLIES) + Count(p, block, STAT_WALKS) + Count(p, block, STAT_HIT_BY_PITCH);
}

void Enter(RecordEntry& e, std::uint32_t value, std::uint32_t games, std::uint32_t year, const PlayerRecord& p,
           const SchoolRecord& s) {
  e.value = value;
  e.games = games;
  e.year = year;
  e.flag = 1;
  std::memcpy(e.family_name, Rec_Span(p, 7, 8), 8);
  std::memcpy(e.given_name, Rec_Span(p, 15, 6), 6);
  const bool second_name = (Game_State().system.mode_flags & 0x08) != 0;
  std::memcpy(e.school_name, second_name ? s.name2 : s.name, sizeof e.school_name);
}

}  // namespace

std::uint32_t Kiroku_RecordDate() {
  const SystemRecord& sys = Game_State().system;
  const int edition = Rec_U16(sys, LastMatchKind == 3 ? 32 : 34);
  return static_cast<std::uint32_t>(edition + static_cast<int>(DateWord_Year(sys.date)));
}

int Kiroku_CountOwnPlayers() { return School_PlayerCount(Game_State().school); }

void Kiroku_CheckBattingAverage(const PlayerRecord& p, const SchoolRecord& s, int category) {
  int book, block, qualifying_games;
  std::uint32_t games, year;
  const int kind = LastMatchKind;
  if (kind == 3 || kind == 5) {
    if (category == 1) return;
    block = 1;
    book = category == 0 ? (kind == 3 ? RECORD_BOOK_SPRING : RECORD_BOOK_SUMMER) : RECORD_BOOK_SCHOOL;
    games = Rec_U16(s, 100);
    qualifying_games = category == 0 ? static_cast<int>(games) : Count(p, 1, STAT_GAMES_PLAYED);
    year = Kiroku_RecordDate();
  } else if (kind == 7) {
    block = 2;
    book = RECORD_BOOK_INTERNET;
    games = Rec_U16(Game_State().school, 116);
    qualifying_games = static_cast<int>(games);
    year = static_cast<std::uint32_t>(Rec_U16(Game_State().system, 32) + DateWord_Year(Game_State().system.date));
  } else {
    return;
  }
  // games x 3.1, truncated.
  const int qualifying = qualifying_games * 31 / 10;
  std::uint32_t value = 0;
  if (PlateAppearances(p, block) > qualifying) {
    value = static_cast<std::uint32_t>(Calc_Ratio(static_cast<std::uint32_t>(Count(p, block, STAT_HITS)),
                                                  static_cast<std::uint32_t>(Count(p, block, STAT_AT_BATS)), 3, 1));
  }
  RecordEntry& e = Game_State().record_books[static_cast<std::size_t>(book)][0];
  if (value > static_cast<std::uint32_t>(e.value)) Enter(e, value, games, year, p, s);
}
