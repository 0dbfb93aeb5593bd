/*
 * Draws a complete new game from one seed and writes it as the data files of a game folder.
 * World_Build fills a World in memory: it loads the name lists and builds the schools, then the
 * system record, and last the record books, which take their school names and edition numbers from
 * the steps before. Forge_Write then turns the parts into file images. It writes the name lists
 * first, because the recruits and the tournament teams are made by the game's own generators,
 * which read them from the folder. World_Build makes its draws from a single generator, so adding,
 * removing or reordering one changes what follows it for the same seed.
 */
#include "tools/forge/forge_world.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "data/grade_tables.h"
#include "data/list_columns.h"
#include "data/names.h"
#include "media/path_util.h"
#include "media/random.h"
#include "tools/forge/forge_data.h"
#include "tools/forge/forge_rules.h"
#include "tools/forge/forge_text.h"
#include "tools/forge/forge_tnmt.h"

namespace forge {

namespace {

// Draws from a generator state of its own, so that the world does not
// depend on (or move) the game's generator.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(static_cast<std::int32_t>(seed)) {}
  // Both ends are included. The scope lends state_ to the game's generator for this one draw, and
  // the advanced state stays here for the next.
  int Range(int lo, int hi) {
    RandStateScope scope(&state_);
    return Rand_Range(lo, hi);
  }
  template <class T>
  void Shuffle(std::vector<T>& v) {
    // Fisher-Yates from the back, with one draw for each step. A list of fewer than two elements
    // draws nothing and so does not move the generator.
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[Range(0, i)]);
  }

 private:
  std::int32_t state_;
};

// --- Name lists ---------------------------------------------------------------

bool LoadList(const char* file, int rows, std::size_t name_bytes, bool kanji_only, std::vector<NameRow>* out,
              std::string* error) {
  const auto lines = Text_Rows(Data_File(file));
  // The count must match exactly, because names are later picked by drawing a row number up to the
  // fixed row count and not up to the size of the list.
  if (static_cast<int>(lines.size()) != rows) {
    *error = std::string(file) + ": " + std::to_string(lines.size()) + " rows, " + std::to_string(rows) +
             " wanted";
    return false;
  }
  out->clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    NameRow row;
    // The cell count is tested first, so the second cell is not read when it is missing. Lengths
    // are measured after the conversion, where a full-width character takes two bytes. The image
    // builders copy names and readings into their rows without another length check and rely on
    // these limits.
    const bool ok = lines[i].size() == 2 && Text_ToCp932(lines[i][0], &row.name) &&
                    Text_ToCp932(lines[i][1], &row.reading) && row.name.size() <= name_bytes &&
                    row.reading.size() <= kReadingBytes && Text_FullWidthLength(row.name) > 0 &&
                    (!kanji_only || Text_IsKanji(row.name)) && Text_IsKatakana(row.reading);
    if (!ok) {
      *error = std::string(file) + ": line " + std::to_string(i + 1) + " is not a name and its reading";
      return false;
    }
    out->push_back(std::move(row));
  }
  return true;
}

// --- School names -------------------------------------------------------------

struct Suffix {
  std::string full;   // UTF-8
  std::string short_form;
};
// The pieces of a school name, which is put together as head, tail and suffix. Public and private
// schools draw from suffix lists of their own.
struct NameParts {
  std::vector<std::string> heads, tails;
  std::vector<Suffix> public_suffixes, private_suffixes;
};

bool LoadNameParts(NameParts* parts, std::string* error) {
  const std::string_view file = Data_File("school_names.txt");
  std::vector<std::string>* list = nullptr;
  std::vector<Suffix>* suffixes = nullptr;
  // A section row chooses where the rows after it go. Setting one pointer clears the other, so a
  // row lands in one list only, and rows before the first section are dropped. A section that
  // appears twice adds to the same list.
  for (const auto& cells : Text_Rows(file)) {
    const std::string& first = cells[0];
    if (first == "[head]" || first == "[tail]") {
      list = first == "[head]" ? &parts->heads : &parts->tails;
      suffixes = nullptr;
    } else if (first == "[public]" || first == "[private]") {
      suffixes = first == "[public]" ? &parts->public_suffixes : &parts->private_suffixes;
      list = nullptr;
    } else if (list) {
      list->push_back(first);
    } else if (suffixes) {
      Suffix s;
      // A lone dash stands for no suffix in the full name. A row without a second cell gives an
      // empty short form, so the short name is then just head and tail.
      s.full = first == "-" ? "" : first;
      s.short_form = cells.size() > 1 ? cells[1] : "";
      suffixes->push_back(std::move(s));
    }
  }
  // NameSchool draws an index up to size - 1 from these lists, which needs at least one entry in
  // each.
  if (parts->heads.empty() || parts->tails.empty() || parts->public_suffixes.empty() ||
      parts->private_suffixes.empty()) {
    *error = "school_names.txt: a section is missing";
    return false;
  }
  return true;
}

// --- Schools ------------------------------------------------------------------

struct Plan {
  int strength;
  bool private_school;
};

// Lays out the powerhouses first, then the middling schools, then the weak ones, so that the
// counts are exact and only the strengths inside a tier are left to chance.
std::vector<Plan> PlanStrengths(int count, Rng& rng) {
  std::vector<Plan> plan;
  const int powerhouses = PowerhouseCount(count);
  const int middling = MiddlingCount(count);
  for (int i = 0; i < count; ++i) {
    Plan p{};
    if (i < powerhouses) {
      // The first school gets 6, the second 5 or 6, and further powerhouses 5. About eight in ten
      // of them are private, against 35 in a hundred of the middling and 15 in a hundred of the
      // weak schools.
      p.strength = i == 0 ? 6 : i == 1 ? rng.Range(5, 6) : 5;
      p.private_school = rng.Range(0, 9) < 8;
    } else if (i < powerhouses + middling) {
      p.strength = rng.Range(3, 4);
      p.private_school = rng.Range(0, 99) < 35;
    } else {
      const int d = rng.Range(0, 9);
      // Of the ten draws, 0..2 give strength 0, 3..6 give 1 and 7..9 give 2.
      p.strength = d < 3 ? 0 : d < 7 ? 1 : 2;
      p.private_school = rng.Range(0, 99) < 15;
    }
    plan.push_back(p);
  }
  // Without the shuffle the school numbers would run from the strongest tier to the weakest.
  rng.Shuffle(plan);
  return plan;
}

// Picks a name unused in the prefecture: the first form, and the short
// form as the second where that is free too (else the first form again).
bool NameSchool(const NameParts& parts, bool private_school, Rng& rng, std::set<std::string>& used1,
                std::set<std::string>& used2, std::string* name1, std::string* name2) {
  const auto& suffixes = private_school ? parts.private_suffixes : parts.public_suffixes;
  // The limit ends the search when the names that are still free are too rare to hit; the caller
  // then gives up on the world.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // Two draws, each in a statement of its own: the operands of one
    // expression are evaluated in an order each compiler chooses, and the
    // world must be the same whoever built the forge. The tail is drawn
    // first, as the worlds forged so far were.
    const int tail = rng.Range(0, static_cast<int>(parts.tails.size()) - 1);
    const int head = rng.Range(0, static_cast<int>(parts.heads.size()) - 1);
    const std::string place = parts.heads[static_cast<std::size_t>(head)] + parts.tails[static_cast<std::size_t>(tail)];
    const Suffix& suffix = suffixes[rng.Range(0, static_cast<int>(suffixes.size()) - 1)];
    std::string full, short_form;
    if (!Text_ToCp932(place + suffix.full, &full) || !Text_ToCp932(place + suffix.short_form, &short_form)) {
      return false;
    }
    // 14 bytes are seven full-width characters, measured on the full form with its suffix.
    if (full.size() > 14 || used1.count(full)) continue;
    // The two forms are tracked separately, so a second name only has to differ from other second
    // names. If the short form is taken and the full form also serves as a second name already,
    // the whole name is drawn again. Nothing is recorded before both forms are settled.
    std::string second = used2.count(short_form) ? full : short_form;
    if (used2.count(second)) continue;
    used1.insert(full);
    used2.insert(second);
    *name1 = full;
    *name2 = second;
    return true;
  }
  return false;
}

// A shift can push a grade past either end of the table, so it is clamped: grade 8 counts as 6 and
// gives 0, and grade -1 counts as 0 and gives 240.
int BandValue(int grade) { return kBandValue[static_cast<std::size_t>(std::clamp(grade, 0, 6))]; }

bool BuildSchools(int prefecture, int count, const NameParts& parts, Rng& rng, std::vector<SchoolRecord>* out,
                  std::string* error) {
  const PrefectureRule& pref = kPrefectureRules[static_cast<std::size_t>(prefecture)];
  const std::vector<Plan> plan = PlanStrengths(count, rng);
  std::set<std::string> used1, used2;
  // The records start zeroed, and fields not set below stay zero. The two name sets live for one
  // prefecture, so schools of different prefectures may share a name.
  out->assign(static_cast<std::size_t>(count), SchoolRecord{});
  for (int i = 0; i < count; ++i) {
    SchoolRecord& s = (*out)[static_cast<std::size_t>(i)];
    const Plan& p = plan[static_cast<std::size_t>(i)];
    const StrengthRule& rule = kStrengthRules[static_cast<std::size_t>(p.strength)];
    const Tier tier = TierOf(p.strength);

    // The number is the index in the list, which FillKnownSchools relies on when it stores an
    // index as the school number. It fits a byte because World_Build caps a chosen count at 218.
    s.school = static_cast<U8>(i);
    s.prefecture = static_cast<U8>(prefecture);
    s.strength = static_cast<U8>(p.strength);
    // Row 0 is left out of the draw here, as it is for the record holders.
    s.teacher2_family_row = static_cast<U16>(rng.Range(1, kFamilyRows - 1));
    s.teacher2_given_row = static_cast<U16>(rng.Range(1, kBoyRows - 1));

    std::string name1, name2;
    if (!NameSchool(parts, p.private_school, rng, used1, used2, &name1, &name2)) {
      *error = std::string("no free school name left in prefecture ") + std::to_string(prefecture);
      return false;
    }
    Text_Put(s.name, sizeof s.name, name1);
    Text_Put(s.name2, sizeof s.name2, name2);

    int kind = pref.kind;
    if (p.private_school) {
      kind = kKindPrivate;
    } else {
      const int d = rng.Range(0, 19);
      // For public schools, 16 of 20 draws give the prefecture's own word, 3 the city kind and 1
      // the town kind.
      kind = d < 16 ? pref.kind : d < 19 ? kKindCity : kKindTown;
    }
    const bool boys = rng.Range(0, 99) < (p.private_school ? 15 : 3);
    // The kind takes bits 0..3, the boys' school flag bit 4 and the starting value the bits from 5
    // up. A private boys' school gets 8 + 16 + 960 = 984.
    Rec_SetU16(s, 41, static_cast<U16>(kind | (boys ? 1 << 4 : 0) | kSchoolWordValue << 5));

    // Team values, each the lower bound of its band.
    s.team_base = static_cast<U8>(BandValue(rng.Range(rule.grade_lo, rule.grade_hi)));
    for (std::size_t k = 0; k < sizeof s.team_grades; ++k) {
      // k counts from record offset 44, the form GradeShift expects. With grades 0..1 and a shift
      // of 2 the draw runs over 2..3, which is stored as 170 or 120. The base set above takes no
      // shift.
      const int shift = GradeShift(rule, 44 + static_cast<int>(k));
      s.team_grades[k] = static_cast<U8>(BandValue(rng.Range(rule.grade_lo + shift, rule.grade_hi + shift)));
    }

    Rec_SetU16(s, 52, static_cast<U16>(rng.Range(1, kEmblem1Hi)));
    Rec_SetU16(s, 54, static_cast<U16>(rng.Range(0, kEmblem2Hi)));
    Rec_SetU16(s, 56, static_cast<U16>(rng.Range(0, kEmblem3Hi)));
    Rec_SetU8(s, 58, static_cast<U8>(rng.Range(0, kBuildingHi)));
    Rec_SetU8(s, 59, static_cast<U8>(rng.Range(0, kFlagHi)));
    for (int part = 0; part < 6; ++part) {
      const int hi = kUniformHi[static_cast<std::size_t>(part)];
      // The first draw stays within 0..12, and a second one decides whether a higher colour
      // replaces it: one time in ten for the parts that go to 18, one in four for those that go to
      // 16. The two conditions exclude each other, so a part is replaced at most once.
      int colour = rng.Range(0, std::min(hi, 12));
      if (hi > 16 && rng.Range(0, 9) == 0) colour = rng.Range(13, hi);
      if (hi == 16 && rng.Range(0, 3) == 0) colour = rng.Range(13, 16);
      s.uniform_colours[part] = static_cast<U16>(colour);
    }

    s.first_years = 0;
    s.second_years = static_cast<U8>(rng.Range(rule.year_lo, rule.year_hi));
    s.third_years = static_cast<U8>(rng.Range(rule.year_lo, rule.year_hi));
    s.manager_count = static_cast<U8>(rng.Range(rule.managers_lo, rule.managers_hi));

    // National appearances and titles (+76..+79).
    if (tier == kPowerhouse) {
      Rec_SetU8(s, 76, static_cast<U8>(rng.Range(1, 12)));
      Rec_SetU8(s, 77, static_cast<U8>(rng.Range(2, 16)));
      // Titles are possible at strength 6 alone. A school of strength 5 gets zero without a draw,
      // and weak schools keep the zeros of the fresh record in these four fields.
      Rec_SetU8(s, 78, static_cast<U8>(p.strength == 6 ? rng.Range(0, 1) : 0));
      Rec_SetU8(s, 79, static_cast<U8>(p.strength == 6 ? rng.Range(0, 1) : 0));
    } else if (tier == kMiddling) {
      Rec_SetU8(s, 76, static_cast<U8>(rng.Range(0, 1)));
      Rec_SetU8(s, 77, static_cast<U8>(rng.Range(0, 2)));
    }

    std::memset(s.registered, REGISTERED_EMPTY, sizeof s.registered);
    std::memset(s.registered_position, 9, sizeof s.registered_position);
    std::memset(s.batting_place, 9, sizeof s.batting_place);
    s.day_counter = static_cast<U16>(kDayCounter);
    std::memcpy(Rec_Span(s, 1039, kPracticeUnlocks.size()), kPracticeUnlocks.data(), kPracticeUnlocks.size());
    s.reputation = static_cast<U16>(rng.Range(rule.reputation_lo, rule.reputation_hi));
    s.budget = static_cast<U16>(rng.Range(rule.budget_lo, rule.budget_hi));
  }
  return true;
}

// --- System defaults ----------------------------------------------------------

void BuildSystem(Rng& rng, std::uint32_t seed, SystemRecord* sys) {
  *sys = SystemRecord{};
  System_SetFirstMonth(*sys, kFirstMonth);
  DateWord date = 0;
  // The date is the first of the month, with days counted from 0, so one draw serves both as the
  // month's first weekday and as the weekday of the day itself.
  const unsigned weekday = static_cast<unsigned>(rng.Range(0, 6));
  DateWord_SetFirstWeekday(date, weekday);
  DateWord_SetYear(date, 0);
  DateWord_SetMonth(date, kFirstMonth);
  DateWord_SetDay(date, 0);
  DateWord_SetWeekday(date, weekday);
  DateWord_SetWeather(date, WEATHER_FINE);
  sys->date = date;
  sys->plugin_events = 1;
  sys->music_mode = 1;
  sys->match_speed = 1;
  sys->match_pace = 1;
  sys->rand_seed = seed;
  // The school newspaper: the first month's special issue, and no autumn
  // champions known yet.
  sys->news_word = NEWS_WORD_NEW_GAME;
  System_ForgetAutumnChampions(*sys);
  // First edition numbers of the spring and summer national tournaments.
  Rec_SetU16(*sys, 32, static_cast<U16>(rng.Range(60, 75)));
  Rec_SetU16(*sys, 34, static_cast<U16>(rng.Range(76, 90)));

  // Shortcut bar and function keys: the day's commands, the information
  // screens and the system commands in the season; the main orders of
  // both sides and the information screens in matches.
  const U8 season[] = {1, 2, 3, 6, 4, 5, 7, 8, 11, 12, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30};
  const U8 match[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 40, 41, 42, 43};
  const U8 season_keys[12] = {34, 1, 2, 3, 18, 19, 17, 12, 16, 28, 29, 30};
  const U8 match_keys[12] = {54, 40, 41, 42, 43, 52, 0, 0, 0, 0, 0, 0};
  // The sizes are those of the lists here, 21 season and 26 match commands. Slots beyond them keep
  // the zeros of the fresh record.
  std::memcpy(sys->season_commands, season, sizeof season);
  std::memcpy(sys->match_commands, match, sizeof match);
  std::memcpy(sys->season_keys, season_keys, sizeof season_keys);
  std::memcpy(sys->match_keys, match_keys, sizeof match_keys);
  // The player list's columns of each display mode.
  ListColumns_WriteDefaults(*sys);
}

// The ten schools the director knows by name from the first day: in each
// region the strongest school (among equals the lowest prefecture, then
// the lowest number), a powerhouse, as prefecture bytes at +62 and signed
// 16-bit school numbers at +72 of the new game's system record.
void FillKnownSchools(World* w) {
  for (int region = 0; region < kKnownSchools; ++region) {
    int best_p = -1, best_s = -1, best_strength = -1;
    for (int p = 0; p < PREFECTURES; ++p) {
      if (kPrefectureRules[static_cast<std::size_t>(p)].region != region) continue;
      const std::vector<SchoolRecord>& schools = w->schools[static_cast<std::size_t>(p)];
      for (std::size_t s = 0; s < schools.size(); ++s) {
        // Starting from -1 lets a school of strength 0 count. The strict comparison keeps the
        // first of equals, and as both loops run upwards that is the lowest prefecture and then
        // the lowest number.
        if (schools[s].strength > best_strength) {
          best_strength = schools[s].strength;
          best_p = p;
          best_s = static_cast<int>(s);
        }
      }
    }
    if (best_p < 0) continue;
    // Prefectures take one byte and numbers two: region 3 goes to +65 and +78. The ten prefecture
    // bytes end at +71, right before the first number.
    Rec_SetU8(w->system, kKnownPrefectures + static_cast<std::size_t>(region), static_cast<U8>(best_p));
    Rec_SetU16(w->system, kKnownNumbers + 2 * static_cast<std::size_t>(region), static_cast<U16>(best_s));
  }
}

// --- Record books -------------------------------------------------------------

struct Holder {
  std::string family, given, school;
};

Holder PickHolder(const World& w, Rng& rng, bool strong_school) {
  Holder h;
  h.family = w.names.family[static_cast<std::size_t>(rng.Range(1, kFamilyRows - 1))].name;
  h.given = w.names.boys[static_cast<std::size_t>(rng.Range(1, kBoyRows - 1))].name;
  // Asks for a school of strength 3 or more when a strong one is wanted, but keeps the last school
  // drawn after 100 tries, so the search always ends with a name. Each prefecture must have a
  // school, since the draw runs up to size - 1.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto& list = w.schools[static_cast<std::size_t>(rng.Range(0, PREFECTURES - 1))];
    const SchoolRecord& s = list[static_cast<std::size_t>(rng.Range(0, static_cast<int>(list.size()) - 1))];
    h.school = Text_Field(s.name, sizeof s.name);
    if (!strong_school || s.strength >= 3) break;
  }
  return h;
}

void PutHolder(RecordEntry& e, const Holder& h) {
  Text_Put(e.family_name, sizeof e.family_name, h.family);
  Text_Put(e.given_name, sizeof e.given_name, h.given);
  Text_Put(e.school_name, sizeof e.school_name, h.school);
}

void BuildBook(World& w, int book, Rng& rng) {
  RecordBook& b = w.books[static_cast<std::size_t>(book)];
  b = RecordBook{};
  const bool national = book < 2;
  // Read from the system record, so BuildSystem must have run before. The in-school book shares
  // the summer number.
  const int first_edition = Rec_U16(w.system, book == 0 ? 32 : 34);
  // First editions lie in 60..90 and at most 40 is taken off, which gives 20..89. The floor of 1
  // comes into play only if those ranges change.
  const auto past_edition = [&] { return static_cast<U32>(std::max(1, first_edition - rng.Range(1, 40))); };

  const RecordRange& avg = kAverageRanges[static_cast<std::size_t>(book)];
  RecordEntry& e0 = b[0];
  e0.value = static_cast<U32>(rng.Range(avg.a_lo, avg.a_hi));
  e0.games = static_cast<U32>(national ? rng.Range(3, 12) : rng.Range(2, 6));
  e0.year = past_edition();
  e0.flag = 1;
  PutHolder(e0, PickHolder(w, rng, national));

  for (int r = 0; r < kCountingRecords; ++r) {
    const RecordRange& range = kRecordRanges[static_cast<std::size_t>(book)][static_cast<std::size_t>(r)];
    // Pair r fills entries 1 + 2r and 2 + 2r: the first pair is 1 and 2, the tenth 19 and 20.
    // Entry 0 is the batting average above.
    RecordEntry& a = b[static_cast<std::size_t>(1 + 2 * r)];
    a.value = static_cast<U32>(rng.Range(range.a_lo, range.a_hi));
    a.games = static_cast<U32>(national ? rng.Range(5, 15) : rng.Range(2, 6));
    a.year = past_edition();
    PutHolder(a, PickHolder(w, rng, national));
    RecordEntry& bb = b[static_cast<std::size_t>(2 + 2 * r)];
    bb.value = static_cast<U32>(rng.Range(range.b_lo, range.b_hi));
    bb.games = static_cast<U32>(national ? rng.Range(4, 8) : rng.Range(10, 30));
    // The in-school book keeps year 0 here and so makes no draw for it.
    bb.year = national ? past_edition() : 0;
    PutHolder(bb, PickHolder(w, rng, national));
  }
  // Three holders named without a figure, then the pitching feats.
  for (int k = 21; k <= 23; ++k) PutHolder(b[static_cast<std::size_t>(k)], PickHolder(w, rng, national));
  // The perfect games start at entry 24 and the no-hitters at 27. Fewer holders than places leave
  // the remaining entries zeroed, without a name.
  const int perfect = national ? rng.Range(1, 2) : rng.Range(0, 1);
  for (int k = 0; k < perfect; ++k) PutHolder(b[static_cast<std::size_t>(24 + k)], PickHolder(w, rng, national));
  const int no_hitters = national ? 3 : rng.Range(1, 2);
  for (int k = 0; k < no_hitters; ++k) PutHolder(b[static_cast<std::size_t>(27 + k)], PickHolder(w, rng, national));
}

// --- File images --------------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}
// Copies the value as it lies in memory, which is little-endian on Windows.
void AppendI32(Bytes& out, std::int32_t v) { Append(out, &v, 4); }

// magic, 32-bit length, body.
Bytes DataFile(const char* magic, const void* body, std::size_t size) {
  // The file's size is known up front: one buffer, each part copied to its place.
  Bytes out(8 + 4 + size);
  // The length counts the body alone, without the 12 bytes of magic and length in front of it.
  const std::int32_t length = static_cast<std::int32_t>(size);
  std::memcpy(out.data(), magic, 8);
  std::memcpy(out.data() + 8, &length, 4);
  if (size > 0) std::memcpy(out.data() + 12, body, size);
  return out;
}

Bytes FamilyImage(const std::vector<NameRow>& rows) {
  Bytes body(rows.size() * kFamilyNameRowSize, 0);
  // A row holds its own index as a 32-bit id, the name from byte 4 and the reading from byte 12.
  // Short texts are padded by the zeros of the body.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::uint8_t* p = body.data() + r * kFamilyNameRowSize;
    const std::uint32_t id = static_cast<std::uint32_t>(r);
    std::memcpy(p, &id, 4);
    std::memcpy(p + 4, rows[r].name.data(), rows[r].name.size());
    std::memcpy(p + 12, rows[r].reading.data(), rows[r].reading.size());
  }
  return DataFile("ZRNNAME0", body.data(), body.size());
}

// Two bytes of id and then the name. The reading is not stored, which is why Forge_Write looks up
// the recruits' given readings in the loaded lists.
Bytes BoysImage(const std::vector<NameRow>& rows) {
  Bytes body(rows.size() * kBoyNameRowSize, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::uint8_t* p = body.data() + r * kBoyNameRowSize;
    const std::uint16_t id = static_cast<std::uint16_t>(r);
    std::memcpy(p, &id, 2);
    std::memcpy(p + 2, rows[r].name.data(), rows[r].name.size());
  }
  return DataFile("ZRNNAME1", body.data(), body.size());
}

Bytes GirlsImage(const std::vector<NameRow>& rows) {
  Bytes body(rows.size() * kGirlNameRowSize, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::uint8_t* p = body.data() + r * kGirlNameRowSize;
    // The id is a single byte, so the list must not exceed 256 rows if ids are to stay distinct.
    p[0] = static_cast<std::uint8_t>(r);
    std::memcpy(p + 1, rows[r].name.data(), rows[r].name.size());
  }
  return DataFile("ZRNNAME2", body.data(), body.size());
}

Bytes SchoolsImage(const World& w) {
  Bytes out;
  Append(out, "ZRNGAKKO", 8);
  // The file starts with a table of offsets, counted from the start of the file. The first block
  // follows the magic and the table, at 8 + 4 * 49 = 204 for 49 prefectures. A block is a 32-bit
  // byte length and the records, hence the 4 added for each. Both loops must walk the lists in the
  // same order.
  std::int32_t at = 8 + 4 * PREFECTURES;
  for (const auto& list : w.schools) {
    AppendI32(out, at);
    at += 4 + static_cast<std::int32_t>(list.size() * sizeof(SchoolRecord));
  }
  for (const auto& list : w.schools) {
    AppendI32(out, static_cast<std::int32_t>(list.size() * sizeof(SchoolRecord)));
    Append(out, list.data(), list.size() * sizeof(SchoolRecord));
  }
  return out;
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check flushes the buffer, so a disk that fills up at the last moment is
  // noticed too.
  f.close();
  if (!f) {
    *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

bool Names_Load(NameLists* out, std::string* error) {
  return LoadList("family_names.txt", kFamilyRows, kFamilyNameBytes, true, &out->family, error) &&
         LoadList("boys_names.txt", kBoyRows, kGivenNameBytes, true, &out->boys, error) &&
         LoadList("girls_names.txt", kGirlRows, kGivenNameBytes, true, &out->girls, error);
}

bool World_Build(const Options& options, World* w, std::string* error) {
  w->options = options;
  if (!Names_Load(&w->names, error)) return false;
  NameParts parts;
  if (!LoadNameParts(&parts, error)) return false;
  // Zero is allowed and means that each prefecture takes the count of its own rule. A positive
  // value applies to them all.
  if (options.schools_per_prefecture < 0 || options.schools_per_prefecture > kMaxSchools) {
    *error = "schools per prefecture must lie in 1.." + std::to_string(kMaxSchools);
    return false;
  }

  Rng rng(options.seed);
  w->prefectures = PrefectureTable{};
  for (int p = 0; p < PREFECTURES; ++p) {
    const PrefectureRule& rule = kPrefectureRules[static_cast<std::size_t>(p)];
    const int count = options.schools_per_prefecture > 0 ? options.schools_per_prefecture : rule.schools;
    PrefectureRow& row = w->prefectures[static_cast<std::size_t>(p)];
    // The region sits in bits 6..9, so region 9 is stored as 576.
    Rec_SetU16(row, 0, static_cast<U16>(rule.region << 6));
    row.school_count = static_cast<U8>(count);
    if (!BuildSchools(p, count, parts, rng, &w->schools[static_cast<std::size_t>(p)], error)) return false;
  }
  // The order matters: the known schools need both the finished schools and the system record they
  // are written into, and the books read the edition numbers that BuildSystem has drawn.
  BuildSystem(rng, options.seed, &w->system);
  FillKnownSchools(w);
  for (int book = 0; book < 3; ++book) BuildBook(*w, book, rng);
  return true;
}

void World_RollRecruits(const std::string& game_folder, std::uint32_t seed, RecruitTable* out) {
  // The game's generators find the name lists through GameDirectory, so it points at the forged
  // folder while the recruits are made. The lists must already be written there.
  char saved_folder[sizeof GameDirectory];
  std::memcpy(saved_folder, GameDirectory, sizeof saved_folder);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", game_folder.c_str());
  // A state of its own keeps the recruits apart from the world's draws: a change in one does not
  // shift the other.
  std::int32_t state = static_cast<std::int32_t>(seed ^ 0x5A17u);
  {
    // The inner block ends the random state and the name cache before the folder is put back.
    RandStateScope scope(&state);
    NameListCache cache;
    *out = RecruitTable{};
    for (int n = 0; n < kRecruits; ++n) {
      RecruitEntry& e = (*out)[static_cast<std::size_t>(n)];
      const int female = Rand_Range(0, 3) == 0 ? 1 : 0;
      std::int32_t family_id = 0, given_id = 0;
      Gen_MakeName(e.family_name, e.given_name, e.family_reading, &family_id, &given_id, female);
      std::int32_t face[8];
      Gen_RollPersonFace(female, face);
      // The roll gives eight face values, of which the entry keeps these five, in this order.
      const int parts[5] = {0, 1, 3, 4, 6};
      for (int k = 0; k < 5; ++k) e.face[k] = static_cast<U8>(face[parts[k]]);
      e.height_word = static_cast<U16>(Gen_RollHeight(0, female));
      e.weight_word = static_cast<U16>(Gen_RollWeight(0));
      e.star_sign = static_cast<U8>(Rand_Range(0, 11));
      e.blood_type = static_cast<U8>(Rand_Range(0, 3));
      e.position = static_cast<U8>(Rand_Range(0, 8));
      e.number = static_cast<U8>(n + 1);
      e.family_name_id = static_cast<U16>(family_id);
      e.sex = static_cast<U16>(female);
    }
  }
  std::memcpy(GameDirectory, saved_folder, sizeof saved_folder);
}

bool Forge_Write(const std::string& folder, const Options& options, std::string* error) {
  World w;
  if (!World_Build(options, &w, error)) return false;

  namespace fs = std::filesystem;
  const fs::path root = folder;
  const fs::path master = root / kMasterFolder;
  std::error_code ec;
  fs::create_directories(master, ec);
  for (const char* sub : kGameFolders) {
    // A later success would clear the error code, so the loop stops making folders after the first
    // failure and the message names that one.
    if (!ec) fs::create_directories(root / sub, ec);
  }
  if (ec) {
    *error = "cannot make the folders of " + folder + ": " + ec.message();
    return false;
  }

  // These three must be on disk before the recruits are rolled and before Tnmt_Write runs.
  if (!WriteFile(master / kFamilyFile, FamilyImage(w.names.family), error) ||
      !WriteFile(master / kBoysFile, BoysImage(w.names.boys), error) ||
      !WriteFile(master / kGirlsFile, GirlsImage(w.names.girls), error)) {
    return false;
  }
  World_RollRecruits(folder, options.seed, &w.recruits);

  // The given names' readings of the recruiting list come from the lists.
  for (RecruitEntry& e : w.recruits) {
    const std::string given = Text_Field(e.given_name, sizeof e.given_name);
    for (const auto* list : {&w.names.boys, &w.names.girls}) {
      // Compares the list at hand with the girls' list, so a name written alike in both takes the
      // reading that fits the recruit's sex.
      if (e.sex != (list == &w.names.girls ? 1 : 0)) continue;
      for (const NameRow& row : *list) {
        // The search goes on after a match, so among rows with the same name the last one's
        // reading stays. A name without a match keeps an empty reading.
        if (row.name == given) Text_Put(e.given_reading, sizeof e.given_reading, row.reading);
      }
    }
  }

  Bytes recruits;
  // This file has no magic: a 32-bit count of 200 and then the entries.
  AppendI32(recruits, kRecruits);
  Append(recruits, w.recruits.data(), sizeof w.recruits);
  Bytes kounai;
  Append(kounai, "ZRNKUNAI", 8);
  // The magic is followed directly by a zeroed table, without the length that DataFile would put
  // between them.
  kounai.resize(kounai.size() + sizeof(KounaiTable), 0);

  // The chain stops at the first file that fails, with its reason in error; files written before
  // it stay in the folder.
  return WriteFile(master / kSchoolsFile, SchoolsImage(w), error) &&
         WriteFile(master / kPrefecturesFile, DataFile("ZRNTDFKN", w.prefectures.data(), sizeof w.prefectures),
                   error) &&
         WriteFile(master / kSystemFile, DataFile("ZRNSYSTM", &w.system, sizeof w.system), error) &&
         WriteFile(master / kSpringBookFile, DataFile("ZRNKREC1", w.books[0].data(), sizeof(RecordBook)), error) &&
         WriteFile(master / kSummerBookFile, DataFile("ZRNKREC1", w.books[1].data(), sizeof(RecordBook)), error) &&
         WriteFile(master / kSchoolBookFile, DataFile("ZRNKREC1", w.books[2].data(), sizeof(RecordBook)), error) &&
         WriteFile(master / kKounaiFile, kounai, error) && WriteFile(master / kRecruitFile, recruits, error) &&
         WriteFile(master / kMusicFile, Bytes(kMusicSetting.begin(), kMusicSetting.end()), error) &&
         WriteFile(master / kNetworkFile, Bytes(kNetworkSetting.begin(), kNetworkSetting.end()), error) &&
         Tnmt_Write(folder, w, options.seed, error);
}

}  // namespace forge
