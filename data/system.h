// The system record (settings and the state of the season), the packed
// date word it holds, and the schedule of the school year.
//
// Layout rows: F(name, offset, size, type, meaning); see data/layout.h.
#pragma once

#include "data/layout.h"

// --- DateWord -----------------------------------------------------------------

// The game date as one 32-bit word. The school year starts in April; February
// always has 28 days.
using DateWord = U32;

// W(Name, lo, width, meaning): DateWord_Name(w) and DateWord_SetName(w&, v).
#define ZRN_DATE_WORD_BITS(W)                                                          \
  W(FirstWeekday, 0, 3, "weekday of the first day of the game's first month")         \
  W(Year, 3, 5, "game year, from 0")                                                   \
  W(Month, 8, 4, "month, 0 = January")                                                 \
  W(Day, 12, 5, "day of the month, from 0")                                            \
  W(Weekday, 17, 3, "weekday, 0 = Sunday")                                             \
  W(Weather, 20, 9, "the day's weather: 0 fine, 1 rain, 2 snow")

// Each row yields a getter that takes the word by value and a setter that changes the caller's
// word. Month and day count from 0, so April 9 of year 1 is 1 << 3 plus 3 << 8 plus 8 << 12, which
// is 33544 before weekday and weather. A setter writes its own field alone: moving Day does not
// move Weekday, so code that advances the date has to set both.
#define ZRN_DATE_WORD_ACCESSORS(Name, lo, width, meaning)                                   \
  constexpr unsigned DateWord_##Name(DateWord w) { return Bits_Get(w, (lo), (width)); }      \
  constexpr void DateWord_Set##Name(DateWord& w, unsigned v) { w = Bits_With(w, (lo), (width), v); }
// The rows meet without gaps, each lo being the previous lo plus width, and end at bit 28.
// Widening a field therefore means moving the ones above it, which changes how words already
// stored are read.
ZRN_DATE_WORD_BITS(ZRN_DATE_WORD_ACCESSORS)

constexpr int WEATHER_FINE = 0;
// These are values of the Weather field, not masks for the whole word: within a DateWord rain
// stands as 1 << 20. Compare them with what DateWord_Weather returns.
constexpr int WEATHER_RAIN = 1;
constexpr int WEATHER_SNOW = 2;

// --- SystemRecord ---------------------------------------------------------------

constexpr int DESKTOP_SIZES = 10;
// Ten desktop sizes of 3,200 bytes make the 32,000 bytes of screen_positions. A change here has to
// be matched by that row's size and by the offsets after it.
constexpr int SCREEN_POSITION_TABLE_BYTES = 3200;
// Gives the array type a name of its own, so that it can stand as the type in a layout row. The
// first index is the desktop size, the second the byte.
template <std::size_t N> using ScreenPositionTables = Bytes<SCREEN_POSITION_TABLE_BYTES>[N];

// The rows cover the record without gaps or overlap: offset plus size is the next row's offset, as
// in date, 5 + 4 = 9. Fields are not aligned to their type, and date starts at an odd byte. To
// name part of a reserved row, split it so that the pieces still add up. Reserved does not mean
// unused: the club motto lies inside reserved_13.
#define ZRN_SYSTEM_RECORD_LAYOUT(F)                                                                   \
  F(mode_flags, 0, 1, U8, "bits 0-1 PlayMode (0 none, 1 season day, 2 tournament day, "              \
                          "3 tournament mode); bit 3 show the second school name; bits 4-7 the "      \
                          "game's first month")                                                       \
  F(prefecture, 1, 1, U8, "prefecture of the user's school")                                          \
  F(school, 2, 1, U8, "school number of the user's school")                                           \
  F(reserved_3, 3, 1, U8, "")                                                                         \
  F(plugin_events, 4, 1, U8, "1 = the event plug-ins are asked each day")                             \
  F(date, 5, 4, U32, "the game date, a DateWord")                                                     \
  F(uniform_word, 9, 4, U32, "bits 0-5 frame of the boys' uniform picture, bits 6-11 the "            \
                             "girls'; other bits belong elsewhere")                                   \
  F(reserved_13, 13, 16, Bytes<16>, "")                                                               \
  F(qualified_onward, 29, 1, U8, "1 while the user's school has a place in a further tournament")     \
  F(tournament_day_count, 30, 1, U8, "TournamentDayCount: days of the current tournament reached")    \
  F(numbers_settled, 31, 1, U8, "1 = the uniform numbers of the coming tournament are settled")       \
  F(reserved_32, 32, 6, Bytes<6>, "")                                                                 \
  F(command_used, 38, 1, U8, "1 = the director's command of the day has been used")                  \
  F(reserved_39, 39, 5, Bytes<5>, "")                                                                 \
  F(music_mode, 44, 1, U8, "0 CD audio, 1 MIDI or DirectMusic, 2 none")                               \
  F(effects_off, 45, 1, U8, "1 = sound effects off")                                                  \
  F(voice, 46, 1, U8, "voice setting")                                                                \
  F(umpire_voice_off, 47, 1, U8, "1 = umpire's voice off")                                            \
  F(match_speed, 48, 1, U8, "match speed 0-3 (3 draws nothing)")                                      \
  F(match_pace, 49, 1, U8, "a further setting of the settings screen")                                \
  F(reserved_50, 50, 6, Bytes<6>, "")                                                                 \
  F(rand_seed, 56, 4, U32, "RandSeed, the state of the random generator")                             \
  F(reserved_60, 60, 88, Bytes<88>, "")                                                               \
  F(qualifier_champion, 148, 1, U8, "school number of the last autumn qualifier's champion in the own "   \
                                    "prefecture; 255 unknown (new game, new school year)")              \
  F(regional_champion_prefecture, 149, 1, U8, "prefecture of the last autumn regional champion; 255 "   \
                                              "unknown")                                                \
  F(regional_champion_school, 150, 1, U8, "school number of that champion; 255 unknown")               \
  F(reserved_151, 151, 1, U8, "")                                                                     \
  F(camp_state, 152, 1, U8, "training camp: 0 none, 1 question due, 2-5 answered, 6-8 booked, "       \
                            "+10 while it runs")                                                      \
  F(help_flags, 153, 1, U8, "bit 4 explanation balloons off")                                         \
  F(reserved_154, 154, 2, Bytes<2>, "")                                                               \
  F(news_word, 156, 4, U32, "NewsWord: the school newspaper's article numbers, drawn at each month's end") \
  F(reserved_160, 160, 1, U8, "")                                                                     \
  F(list_columns, 161, 748, Bytes<748>, "ListColumnTable: the player list's columns, 11 rows of "      \
                                        "68 display items (0-67, 0xFF none), one row per mode")         \
  F(season_commands, 909, 60, Bytes<60>, "the shortcut bar's 60 command slots in the season")         \
  F(match_commands, 969, 60, Bytes<60>, "the 60 command slots in matches")                            \
  F(season_keys, 1029, 12, Bytes<12>, "12 key slots in the season")                                   \
  F(match_keys, 1041, 12, Bytes<12>, "12 key slots in matches")                                       \
  F(desktop_widths, 1053, 40, I32s<10>, "widths of up to 10 desktop sizes (0 = free entry)")          \
  F(desktop_heights, 1093, 40, I32s<10>, "heights of those desktop sizes")                            \
  F(screen_positions, 1133, 32000, ScreenPositionTables<10>, "saved screen positions per desktop "    \
                                                             "size, 3,200 bytes each")                \
  F(screen_flags, 33133, 50, Bytes<50>, "one byte per screen, used by the command screens")           \
  F(reserved_33183, 33183, 100, Bytes<100>, "")                                                       \
  F(reserved_33283, 33283, 110, Bytes<110>, "tournament and calendar bookkeeping; +33286..+33291 "    \
                                            "the scouting day counter of each club manager")
// The size is the end of the last row, 33283 + 110 = 33393.
ZRN_DEFINE_RECORD(SystemRecord, 33393, ZRN_SYSTEM_RECORD_LAYOUT)

#define ZRN_SYSTEM_BITS(B)                                                               \
  B(System, PlayMode, SystemRecord, mode_flags, 0, 2, "0 none, 1 season, 2 tournament day, 3 tournament mode") \
  B(System, SecondSchoolName, SystemRecord, mode_flags, 3, 1, "1 = show SchoolRecord name2")  \
  B(System, FirstMonth, SystemRecord, mode_flags, 4, 4, "the game's first month")             \
  B(System, BoysUniformFrame, SystemRecord, uniform_word, 0, 6, "frame of the boys' uniform") \
  B(System, GirlsUniformFrame, SystemRecord, uniform_word, 6, 6, "frame of the girls' uniform") \
  B(System, BalloonsOff, SystemRecord, help_flags, 4, 1, "1 = explanation balloons off")
ZRN_SYSTEM_BITS(ZRN_BIT_ACCESSORS)

// ClubMotto: bits 26-30 of the word at +21, 0 none or 1..26 an entry of the
// club-motto list. The word's other bits belong to the school song and
// elsewhere and stay as they are.
constexpr std::size_t SYSTEM_MOTTO_WORD = 21;
// The word covers bytes 21 to 24, inside reserved_13, so it is reached by its byte offset instead
// of a field name. Five bits can hold 0 to 31, and the value is returned without a check against
// the 26 entries of the list.
inline unsigned System_ClubMotto(const SystemRecord& s) { return Bits_Get(Rec_U32(s, SYSTEM_MOTTO_WORD), 26, 5); }
inline void System_SetClubMotto(SystemRecord& s, unsigned motto) {
  // Reads the word, replaces the five bits and writes it back, because the song shares these
  // bytes. Motto 5 is stored as 5 << 26. The caller keeps the number within 0..26.
  Rec_SetU32(s, SYSTEM_MOTTO_WORD, Bits_With(Rec_U32(s, SYSTEM_MOTTO_WORD), 26, 5, motto));
}

// The NewsWord of a new game: A5 (bits 5-7) = 6, the first month's special
// issue of the school newspaper; every other field 0.
constexpr U32 NEWS_WORD_NEW_GAME = 6u << 5;

// The autumn champions the school newspaper reports, unknown again.
inline void System_ForgetAutumnChampions(SystemRecord& s) {
  // 255 is the largest value a U8 holds. The three fields are reset together, so a regional
  // champion's prefecture is not left standing without its school.
  s.qualifier_champion = 255;
  s.regional_champion_prefecture = 255;
  s.regional_champion_school = 255;
}

// The four modes use up both bits of PlayMode, so a fifth would need a wider field. Compare them
// with System_PlayMode and not with mode_flags, which also holds the first month: 0x31 is mode 1
// with first month 3.
constexpr int PLAY_MODE_NONE = 0;
constexpr int PLAY_MODE_SEASON_DAY = 1;
constexpr int PLAY_MODE_TOURNAMENT_DAY = 2;
constexpr int PLAY_MODE_TOURNAMENT = 3;

// --- ScheduleRecord -------------------------------------------------------------

constexpr int SCHEDULE_CELLS = 380;
// The last day is 364. With a weekday offset of at most 6 its cell is 370, which fits the 380
// cells.
constexpr int SCHOOL_YEAR_DAYS = 365;

// The two tables are indexed differently: codes by cell, marks by day alone. If April 1 is a
// Wednesday (3), April 8 is day 7, with its code in cell 10 and its marks at 7. The offset makes
// cell % 7 the weekday, so a new offset means moving the codes, while the marks keep their places.
#define ZRN_SCHEDULE_RECORD_LAYOUT(F)                                                               \
  F(codes, 0, 1520, I32s<380>, "ScheduleCode per cell = first_day_offset + day of the school year") \
  F(marks, 1520, 1460, I32s<365>, "DayMarks, one per day of the school year from April 1")         \
  F(carried_event, 2980, 1, I8, "a calendar event postponed by one day")                            \
  F(first_day_offset, 2981, 1, I8, "the weekday of April 1")                                        \
  F(last_shift, 2982, 4, I32, "cells the codes moved at the last school-year roll-over")
// The size is the end of last_shift, 2982 + 4 = 2986; the two single bytes before it leave that
// field unaligned.
ZRN_DEFINE_RECORD(ScheduleRecord, 2986, ZRN_SCHEDULE_RECORD_LAYOUT)
