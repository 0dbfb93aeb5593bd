/*
 * Turns player records into alumni entries and moves a student of the school into the club team.
 * An entry is built from named fields, raw byte ranges at fixed offsets, freshly averaged
 * summaries and a rolled path code. The starting alumni go through the same builder, fed with
 * generated players. Random draws come from the shared generator, so their number and order affect
 * whatever is drawn later.
 */
#include "data/alumni.h"

#include <cstring>
#include <memory>

#include "data/game_state.h"
#include "data/gen_players.h"
#include "media/random.h"

namespace {

U8 Byte(int32_t v) { return static_cast<U8>(v); }

// Copies text up to its terminating zero (at most n bytes); the rest of the
// field keeps what it held.
void CopyText(char* to, const char* from, std::size_t n) {
  for (std::size_t i = 0; i < n && from[i] != 0; ++i) to[i] = from[i];
  // A shorter text gets one zero right after it, while a text that fills all n bytes gets none, so
  // readers of the field must stop at its size.
  if (std::size_t len = strnlen(from, n); len < n) to[len] = 0;
}

const U8* RawBytes(const PlayerRecord& p) { return reinterpret_cast<const U8*>(&p); }

int CountTopValues(const PlayerRecord& p) {
  int count = 0;
  // Pitchers are judged by their pitching values alone, with 7 as the top for a breaking ball
  // instead of 15.
  if (Player_Position(p) == 0) {
    count += p.control == 15;
    count += p.pitch_power == 15;
    count += p.speed == 15;
    for (const U8 b : p.breaking) count += b == 7;
    return count;
  }
  const unsigned position = Player_Position(p);
  count += p.contact == 15;
  count += p.eye == 15;
  count += p.power == 15;
  count += p.running == 15;
  count += p.arm == 15;
  // The position is checked first so that one above 8 never indexes the fielding array.
  count += position <= 8 && p.fielding[position] == 15;
  return count;
}

}  // namespace

int Gen_RollObPath(const PlayerRecord& p, int game_year) {
  const int course = p.career_course;
  if (game_year == 9) return course;
  const int rank = p.ranks[0];
  switch (course) {
    case 2:
      // With rank 3, a draw of 31 or more gives 5 and a lower one gives 0, so a higher rank makes
      // 5 rarer.
      return Rand_Range(0, 99) > 10 * rank ? 5 : 0;
    case 6:
      return Rand_Range(0, 99) > 8 * rank ? 5 : 1;
    case 7: {
      const int count = CountTopValues(p);
      const bool pitcher = Player_Position(p) == 0;
      // Too few top values settle the path without a draw. Otherwise one or two draws follow; if
      // they are even, path 4 comes out at 58 percent (30 + 70 * 0.4), path 2 at 35 and path 3 at
      // 7.
      if (count <= (pitcher ? 2 : 3)) return 2;
      if (Rand_Range(0, 99) < 30) return 4;
      const int e = Rand_Range(0, 99);
      if (e < 50) return 2;
      if (e < 90) return 4;
      return 3;
    }
    default:
      return 2;
  }
}

void Gen_MakeObRecordIn(ObRecord& ob, const PlayerRecord& p, int n, int game_year) {
  const U8* src = RawBytes(p);
  ob.index = Byte(n);
  ob.family_name_id = p.family_name_id;
  // Only the low ten bits are replaced. This and the two masked words below read the old entry, so
  // ob must hold defined data before the call.
  ob.name_word = static_cast<U16>((ob.name_word & ~0x3FFu) | Player_GivenNameId(p));
  CopyText(ob.family_name, p.family_name, sizeof ob.family_name);
  CopyText(ob.given_name, p.given_name, sizeof ob.given_name);
  CopyText(ob.given_reading, p.given_reading, sizeof ob.given_reading);
  ob.sex = p.sex;
  ob.face[0] = p.face[0];
  // These two face bytes are rolled, not copied, and their draws come before those of the path
  // code.
  ob.face[1] = Byte(Rand_Range(65, 91));
  ob.face[2] = Byte(Rand_Range(7, 25));
  for (int k = 3; k < 8; ++k) ob.face[k] = p.face[k];
  ob.body_word = static_cast<U16>((ob.body_word & 0x000Cu) | (p.body_word & ~0x000Cu));
  ob.sign_blood = p.sign_blood;
  ob.position_type = p.position_type;
  ob.form_word = static_cast<U16>((ob.form_word & ~0x0FFFu) | (p.form_word & 0x0FFFu));
  ob.experience = p.experience;
  std::memcpy(ob.ranks, src + 117, 5);
  std::memcpy(ob.traits, src + 122, 5);
  for (int i = 0; i < 6; ++i) {
    // The low byte is widened with its sign: 0x00FF is stored as 0xFFFF, and 0x017F as 0x007F.
    const auto low = static_cast<int8_t>(p.skills[i] & 0xFF);
    ob.skills[i] = static_cast<U16>(static_cast<int16_t>(low));
  }
  U8* dst = reinterpret_cast<U8*>(&ob);
  std::memcpy(dst + 139, src + 140, 3);
  dst[142] = static_cast<U8>(p.batting_rank_limit & 0xFF);
  dst[143] = src[148];
  dst[144] = src[149];
  // Entry bytes 145 to 148 are not written. From 149 to 252 each entry byte n comes from player
  // byte n + 1, so a change to either record's layout breaks these copies.
  std::memcpy(dst + 149, src + 150, 2);
  std::memcpy(dst + 151, src + 152, 2);
  std::memcpy(dst + 153, src + 154, 2);
  std::memcpy(dst + 155, src + 156, 6);
  std::memcpy(dst + 161, src + 162, 2);
  dst[163] = src[164];
  dst[164] = src[165];
  std::memcpy(dst + 165, src + 166, 36);
  std::memcpy(dst + 201, src + 202, 9);
  std::memcpy(dst + 210, src + 211, 9);
  std::memcpy(dst + 219, src + 220, 4);
  std::memcpy(dst + 223, src + 224, 12);
  std::memcpy(dst + 235, src + 236, 6);
  std::memcpy(dst + 241, src + 242, 6);
  std::memcpy(dst + 247, src + 248, 6);

  ob.counter_1100 = 18;
  ob.pitching_summary = Byte((p.control + p.pitch_power + p.speed) / 3);
  ob.batting_summary = Byte((p.contact + p.eye + p.power) / 3);
  const unsigned position = Player_Position(p);
  // A position above 8 adds 0 but the sum is still divided by 3: arm 12 and rank 9 then give 7.
  const int own_fielding = position <= 8 ? p.fielding[position] : 0;
  ob.fielding_summary = Byte((p.arm + p.fielding_rank + own_fielding) / 3);
  ob.path_code = Byte(Gen_RollObPath(p, game_year));
  ob.years_since_graduation = 0;
  ob.reserved_1106 = 0;
}

void Gen_MakeObRecord(ObRecord& ob, const PlayerRecord& p, int n) {
  Gen_MakeObRecordIn(ob, p, n, static_cast<int>(DateWord_Year(Game_State().system.date)));
}

void Gen_MakeInitialAlumni(ObTable& alumni, SchoolRecord& school, const DirectorRecord& director) {
  std::memset(alumni.data(), 0, sizeof alumni);
  // Zeroing alone would not do, because 0 is the index of a real first entry.
  for (ObRecord& ob : alumni) ob.index = OB_EMPTY;
  if (school.founding != 0) return;
  auto scratch = std::make_unique<TeamBlock>();
  for (int j = 0; j < 5; ++j) {
    PlayerRecord& p = (*scratch)[static_cast<std::size_t>(j)];
    Gen_GeneratePlayers(kGenOnePlayer, 0, 0, &p, school, director);
    ObRecord& ob = alumni[static_cast<std::size_t>(j)];
    Gen_MakeObRecord(ob, p, j);
    // This has to follow Gen_MakeObRecord, which sets the field to 0.
    ob.years_since_graduation = 255;
  }
}

void Gen_JoinClub(PlayerRecord* team, KounaiTable& people, SchoolRecord& school, int i) {
  const int t = School_PlayerCount(school);
  if (t >= TEAM_PLAYERS || i < 0 || i >= KOUNAI_PEOPLE) return;
  PlayerRecord& member = team[t];
  PlayerRecord& person = people[static_cast<std::size_t>(i)];
  // The whole record is copied, so the index and category that belonged to the old place are
  // rewritten next. A year outside 0 to 2 still moves the student but raises no count.
  std::memcpy(&member, &person, sizeof member);
  member.index = Byte(t);
  member.category = 0;
  switch (Player_Year(member)) {
    case 0:
      ++school.first_years;
      break;
    case 1:
      ++school.second_years;
      break;
    case 2:
      ++school.third_years;
      break;
    default:
      break;
  }
  // The old place is cleared only after the copy, and the people behind it do not move up.
  std::memset(&person, 0, sizeof person);
}
