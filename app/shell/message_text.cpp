/*
 * Prepares the text of a conversation line and looks up the person who speaks it. Expansion and
 * character description share the cast lookups, which turn one cast byte into a pointer to a
 * person's record, or null. Names have to be expanded before wrapping, because they change the
 * column count; the drawing code then follows the "\n" bytes that wrapping inserted. Wrapping and
 * drawing both treat "$" and its next byte as a colour code without width, while the measuring
 * functions count those bytes like others. Wrapping keeps its work in a static buffer and a global
 * line count, so two wraps must not overlap.
 */
#include "app/shell/message_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "data/game_state.h"
#include "platform/cp932.h"
#include "platform/line_break.h"

// Includes the last line, which has no "\n", so an empty text counts as 1. A failed wrap sets it
// to 0, and a null text leaves it unchanged.
int MsgWnd_WrapLineCount = 0;

namespace {

bool Lead(char c) { return cp932::IsLeadByte(static_cast<unsigned char>(c)); }

// A cast index, or -1 when there is no cast or the index is outside
// 0..limit-1. The byte is read unsigned: alumni run to 249, and 0xFF (-1)
// is nobody for every kind of person.
int CastIndex(const MessageCast* cast, int byte, int limit) {
  if (!cast) return -1;
  const int v = static_cast<std::uint8_t>(cast->index[byte]);
  return v >= 0 && v < limit ? v : -1;
}

// The result points into the game's own record and is not a copy. Null means nobody, which callers
// turn into an empty name or a zeroed record.
const PlayerRecord* ClubPlayer(const MessageCast* cast, int byte) {
  const int i = CastIndex(cast, byte, TEAM_PLAYERS);
  return i < 0 ? nullptr : &Game_State().team[static_cast<std::size_t>(i)];
}

const ManagerRecord* ClubManager(const MessageCast* cast, int byte) {
  const int i = CastIndex(cast, byte, SCHOOL_MANAGERS);
  return i < 0 ? nullptr : &Game_State().managers[static_cast<std::size_t>(i)];
}

const PlayerRecord* SchoolPerson(const MessageCast* cast, int byte) {
  const int i = CastIndex(cast, byte, KOUNAI_PEOPLE);
  return i < 0 ? nullptr : &Game_State().kounai[static_cast<std::size_t>(i)];
}

const ObRecord* Alumnus(const MessageCast* cast, int byte) {
  const int i = CastIndex(cast, byte, OB_ENTRIES);
  return i < 0 ? nullptr : &Game_State().alumni[static_cast<std::size_t>(i)];
}

// Opponents come through a separate pointer that may be null. When it is set, it must lead to at
// least TEAM_PLAYERS entries, because only the index is checked here.
const PlayerRecord* OpponentPlayer(const MessageCast* cast) {
  const int i = CastIndex(cast, CAST_OPPONENT_PLAYER, TEAM_PLAYERS);
  return i < 0 || !MsgText_OpponentPlayers ? nullptr : &MsgText_OpponentPlayers[i];
}

// A name that fills its whole field has no zero of its own. The zeroed 16 bytes supply one, so
// width must stay below 16.
void CopyField(char* out16, const char* field, std::size_t width) {
  std::memset(out16, 0, 16);
  std::memcpy(out16, field, width);
}

void SchoolName(char* out16, const SchoolRecord* school) {
  std::memset(out16, 0, 16);
  if (!school) return;
  CopyField(out16, System_SecondSchoolName(Game_State().system) ? school->name2 : school->name, 14);
}

// The name a placeholder stands for, in a zeroed 16-byte field.
void FetchName(int code, const MessageCast* cast, char* out16) {
  std::memset(out16, 0, 16);
  const GameState& g = Game_State();
  // A missing person or school leaves the field zeroed, so the placeholder is replaced by nothing.
  // Code 0, the director, and code 9, the own school, work without a cast.
  switch (code) {
    case 0:
      CopyField(out16, g.director.family_name, 8);
      break;
    case 1:
    case 2:
    case 3:
      if (const PlayerRecord* p = ClubPlayer(cast, CAST_PLAYER1 + code - 1)) CopyField(out16, p->family_name, 8);
      break;
    case 4:
    case 5:
      if (const ManagerRecord* m = ClubManager(cast, CAST_MANAGER1 + code - 4)) CopyField(out16, m->family_name, 8);
      break;
    case 6:
    case 7:
    case 8:
      if (const PlayerRecord* p = SchoolPerson(cast, CAST_PERSON1 + code - 6)) CopyField(out16, p->family_name, 8);
      break;
    case 9:
      SchoolName(out16, &g.school);
      break;
    case 10:
      SchoolName(out16, MsgText_OpponentSchool);
      break;
    case 11:
      if (const PlayerRecord* p = OpponentPlayer(cast)) CopyField(out16, p->family_name, 8);
      break;
    default:
      break;
  }
}

// The position in this table is the code that FetchName switches on, so both must change together.
// "%r2" is 10, the opposing school, and "%r1" is 11, the opposing player.
constexpr const char* kCodes[12] = {"%k1", "%s1", "%s2", "%s3", "%m1", "%m2", "%a1", "%a2", "%a3", "%g", "%r2", "%r1"};

// The characters that may hang past the last column: the eight marks of
// the script's punctuation and the closing brackets, which stay with the
// character before instead of opening the next line.
bool LineEndPunctuation(const char* c) {
  static const char* const marks[8] = {"、"_sj, "。"_sj, "．"_sj, "！"_sj, "？"_sj, "（"_sj, "）"_sj, "…"_sj};
  for (const char* m : marks) {
    if (c[0] == m[0] && c[1] == m[1]) return true;
  }
  static const char* const closing[] = {"」"_sj, "』"_sj, "】"_sj, "〕"_sj, "〉"_sj, "》"_sj, "］"_sj, "｝"_sj, "，"_sj};
  for (const char* m : closing) {
    if (c[0] == m[0] && c[1] == m[1]) return true;
  }
  return false;
}

// The code point of the CP932 character at c (one or two bytes).
char32_t CodeAt(const char* c, std::size_t left) {
  // The view is capped at the bytes left, so a lead byte at the very end does not make the decoder
  // read past the text. The advanced position is not needed.
  std::size_t at = 0;
  return cp932::Decode(std::string_view(c, std::min<std::size_t>(left, 2)), at);
}

// Start and length of each line (at most 50), "\n" counted with the line
// it starts; the index of the first longest one.
int LongestLine(const char* text, const char** start) {
  const char* line = text;
  int best = 0;
  *start = text;
  int lines = 0;
  const char* p = text;
  for (;;) {
    if (*p == '\n' || *p == 0) {
      const int len = static_cast<int>(p - line);
      // The strict comparison keeps the first of several equal lines. For "ab\ncd" the lengths are
      // 2 and 3, since the second line includes its "\n", so the result is 3 and start points at
      // the "\n".
      if (len > best) {
        best = len;
        *start = line;
      }
      if (*p == 0 || ++lines >= 50) break;
      line = p;  // the "\n" belongs to the next line
    }
    ++p;
  }
  return best;
}

}  // namespace

int Text_ExpandPlaceholders(const char* source, char* dest, std::size_t dest_size, const MessageCast* cast) {
  if (!dest || dest_size == 0) return 0;
  if (!source) source = "";
  std::size_t len = std::strlen(source);
  if (len > dest_size - 1) len = dest_size - 1;
  std::memmove(dest, source, len);
  dest[len] = 0;
  // One pass per code, each over the whole text as the earlier passes left it. The name is fetched
  // only when its code occurs.
  for (int code = 0; code < 12; ++code) {
    const char* key = kCodes[code];
    const std::size_t kl = std::strlen(key);
    if (!std::strstr(dest, key)) continue;
    char name[16];
    FetchName(code, cast, name);
    const std::size_t name_len = std::strlen(name);
    std::size_t from = 0;
    for (;;) {
      // A plain byte search cannot hit the middle of a double-byte character, because "%" (0x25)
      // lies below the lowest Shift-JIS trail byte, 0x40.
      char* hit = std::strstr(dest + from, key);
      if (!hit) break;
      const std::size_t at = static_cast<std::size_t>(hit - dest);
      const std::size_t tail = len - at - kl;  // bytes behind the code
      std::size_t n = name_len;
      // When space runs out, the name is cut first and then the tail gets what remains. Since at
      // never exceeds dest_size - 1, neither subtraction goes below zero.
      if (at + n > dest_size - 1) n = dest_size - 1 - at;
      std::size_t kept_tail = tail;
      if (at + n + kept_tail > dest_size - 1) kept_tail = dest_size - 1 - at - n;
      // The tail has to move before the name is written, or a name longer than its code would
      // overwrite it. For "a%s1b" and the name "XY", at is 1 and tail is 1; "b" moves from 4 to 3
      // and len becomes 4.
      std::memmove(dest + at + n, dest + at + kl, kept_tail);
      std::memcpy(dest + at, name, n);
      len = at + n + kept_tail;
      dest[len] = 0;
      // Continuing behind the name also guarantees an end: a name containing its own code would
      // otherwise be replaced forever.
      from = at + n;
    }
  }
  return static_cast<int>(len);
}

int MsgWnd_DrawText(HDC dc, const char* text, int length, const RECT* rect, COLORREF start_colour) {
  return MsgWnd_DrawTextSpaced(dc, text, length, rect, start_colour, 12);
}

int MsgWnd_DrawTextSpaced(HDC dc, const char* text, int length, const RECT* rect, COLORREF start_colour,
                          int line_pitch) {
  if (!text || !rect) return 0;
  SetTextColor(dc, start_colour);
  int x = rect->left, y = rect->top;
  for (int i = 0; i < length && text[i] != 0;) {
    const char c = text[i];
    // A lead byte with no second byte within length falls through to the last branch and is drawn
    // as a single byte.
    if (Lead(c) && i + 1 < length && text[i + 1] != 0) {
      TextOutA(dc, x, y, text + i, 2);
      TextOutA(dc, x + 1, y, text + i, 2);
      // The advance is fixed and does not ask the font, which keeps the pixels in step with the
      // wrap's columns: two columns are 12 pixels, one is 6.
      x += 12;
      i += 2;
    } else if (c == '\n') {
      y += line_pitch;
      x = rect->left;
      ++i;
    } else if (c == '$') {
      // A "$" at the very end has no colour byte and is not drawn. An unknown colour byte is
      // skipped together with its "$". The last colour set stays in the device context on return.
      if (i + 1 >= length || text[i + 1] == 0) break;
      switch (text[i + 1]) {
        case '*': SetTextColor(dc, start_colour); break;
        case '0': SetTextColor(dc, PALETTERGB(0, 0, 0)); break;
        case '1': SetTextColor(dc, PALETTERGB(192, 192, 192)); break;
        case '2': SetTextColor(dc, PALETTERGB(128, 128, 128)); break;
        case '3': SetTextColor(dc, PALETTERGB(255, 255, 255)); break;
        case '4': SetTextColor(dc, PALETTERGB(255, 0, 0)); break;
        default: break;
      }
      i += 2;
    } else {
      TextOutA(dc, x, y, text + i, 1);
      TextOutA(dc, x + 1, y, text + i, 1);
      x += 6;
      ++i;
    }
  }
  return 0;
}

int MsgWnd_WrapText(char* text, std::size_t text_size, int width) {
  if (!text) return -1;
  // The 8 spare bytes cover one round of the loop. The limit is tested only at the top, and a
  // round adds at most 5 bytes: a double-byte character, a hanging mark and the "\n".
  static char out[MSG_WRAP_LIMIT + 8];
  const std::size_t n = std::strlen(text);
  std::size_t o = 0, i = 0;
  int lines = 0;
  std::uint8_t column = 0;
  const auto fail = [&] {
    text[0] = 0;
    MsgWnd_WrapLineCount = 0;
    return -1;
  };
  // Where each character of the current line starts, in the input and the
  // output, so that a line can give its last characters to the next one.
  struct Mark {
    std::size_t in, out;
  };
  std::vector<Mark> line;
  while (i < n) {
    if (o >= MSG_WRAP_LIMIT) return fail();
    const char c = text[i];
    // Colour codes get no mark, so the search for a break point sees only real characters. Codes
    // behind the chosen point are copied again when the input position goes back.
    if (c != '$') line.push_back(Mark{i, o});
    if (Lead(c) && i + 1 < n) {
      out[o++] = c;
      out[o++] = text[i + 1];
      i += 2;
      column = static_cast<std::uint8_t>(column + 2);
    } else if (c == '\n') {
      out[o++] = c;
      ++i;
      column = 0;
      ++lines;
      line.clear();
    } else if (c == '$') {
      out[o++] = c;
      ++i;
      if (i < n) out[o++] = text[i++];
    } else {
      out[o++] = c;
      ++i;
      column = static_cast<std::uint8_t>(column + 1);
    }
    // A text that ends exactly on a full line gets no trailing "\n".
    if (i >= n) break;
    // A line is also full one column early when the next character needs two. At width 38, column
    // 37 followed by a double-byte character breaks, while a half-width one still fits.
    const bool full = column == width || (column == width - 1 && Lead(text[i]) && i + 1 < n);
    if (!full) continue;
    // The text's own "\n" is skipped because the one written below takes its place; keeping both
    // would show an empty line.
    if (text[i] == '\n') {
      ++i;
      // The hanging mark goes past the width: after 38 columns the line has 40. A "\n" right
      // behind the mark is dropped as well.
      if (i >= n) break;
    } else if (Lead(text[i]) && i + 1 < n && LineEndPunctuation(text + i)) {
      out[o++] = text[i];
      out[o++] = text[i + 1];
      i += 2;
      if (i >= n) break;
      if (text[i] == '\n') {
        ++i;
        if (i >= n) break;
      }
    } else if (linebreak::NotAtLineStart(CodeAt(text + i, n - i)) ||
               (!line.empty() && linebreak::NotAtLineEnd(CodeAt(text + line.back().in, n - line.back().in)))) {
      // A small kana or a long mark never opens a line, an opening bracket
      // never ends one: the line gives the next one its last characters,
      // back to one that may start a line after one that may end it
      // ("メニュ" + "ー" breaks before "ニ", "…の「" + "球" before "「").
      for (std::size_t k = line.size(); k-- > 1;) {
        const char32_t here = CodeAt(text + line[k].in, n - line[k].in);
        const char32_t before = CodeAt(text + line[k - 1].in, n - line[k - 1].in);
        if (linebreak::MayBreakBetween(before, here)) {
          i = line[k].in;
          o = line[k].out;
          break;
        }
      }
    }
    out[o++] = '\n';
    column = 0;
    ++lines;
    line.clear();
  }
  ++lines;
  // The loop can leave with o at or past the limit, so it is tested again here; the + 1 is for the
  // closing zero.
  if (o >= MSG_WRAP_LIMIT || o + 1 > text_size) return fail();
  std::memcpy(text, out, o);
  text[o] = 0;
  MsgWnd_WrapLineCount = lines;
  return 0;
}

int Text_LongestLineLength(const char* text) {
  if (!text) return 0;
  const char* start = nullptr;
  return LongestLine(text, &start);
}

// The line is chosen by bytes, not by pixels, and a leading "\n" is measured with it. An empty
// text or a failed measurement gives 0.
int Text_WidestLineWidth(HDC dc, const char* text) {
  if (!text) return 0;
  const char* start = nullptr;
  const int len = LongestLine(text, &start);
  SIZE size{};
  if (len == 0 || !GetTextExtentPoint32A(dc, start, len, &size)) return 0;
  return size.cx;
}

void Text_BreakLongLine(char* text, std::size_t text_size, int length, int limit) {
  if (!text || length <= limit || text_size < 42) return;
  if (Text_LongestLineLength(text) <= limit) return;
  std::size_t len = std::strlen(text);
  if (len < 40) return;
  // With text_size 42 and 41 bytes of text, len becomes 40: nothing moves, the "\n" goes to 40 and
  // the zero to 41. The earlier test for 42 keeps len - 40 from going below zero.
  if (len + 2 > text_size) len = text_size - 2;  // the tail loses its last byte to the break
  std::memmove(text + 41, text + 40, len - 40);
  text[40] = '\n';
  text[len + 1] = 0;
}

void MsgChar_Describe(int code, const MessageCast* cast, const DirectorRecord* request_director, MsgCharacter* out) {
  *out = MsgCharacter{};
  if (code == 0xFF) return;
  out->shown = MSGCHAR_PORTRAIT;
  // These zeroed records stand in for a person who is not found, so a portrait with zero parts is
  // still described.
  static const PlayerRecord kNoPlayer{};
  static const ManagerRecord kNoManager{};
  static const ObRecord kNoAlumnus{};
  static const DirectorRecord kNoDirector{};
  const GameState& g = Game_State();
  // The parts run face, clothes, eyes, hair, mouth, accessory, but the face bytes are stored in
  // another order. That is why the calls below pass f[3] before f[1].
  const auto set = [out](int kind, int a, int b, int c, int d, int e, int f, int sex) {
    out->set = kind;
    const int v[6] = {a, b, c, d, e, f};
    std::memcpy(out->parts, v, sizeof v);
    out->sex = sex;
  };
  // Copying one byte less than the field keeps the last zero from the reset above.
  const auto fixed_name = [out](const char* utf8_sj) { std::strncpy(out->name, utf8_sj, sizeof out->name - 1); };
  switch (code) {
    case 0:
    case 1:
    case 30: {
      // Codes 0 and 30 show the same manager; 30 differs only in passing -1 for the clothes.
      const ManagerRecord* m = ClubManager(cast, code == 1 ? 2 : 1);
      if (!m) m = &kNoManager;
      const U8* f = m->face;  // +29
      set(0, f[0], code == 30 ? -1 : f[2], f[3], f[1], f[4], f[6], (m->index_word >> 5) & 1);
      Name_FormatManager(out->name, *m);
      break;
    }
    case 2:
    case 3:
    case 4:
    case 25:
    case 36: {
      // Code 25 reads the third school person, after codes 23 and 24, but uses portrait kind 1
      // where those use 0.
      const PlayerRecord* p = code == 36 ? OpponentPlayer(cast)
                              : code == 25 ? SchoolPerson(cast, CAST_PERSON1 + 2)
                                           : ClubPlayer(cast, CAST_PLAYER1 + code - 2);
      if (!p) p = &kNoPlayer;
      const U8* f = p->face;  // +51
      set(1, f[0], code == 25 ? -1 : 0, f[3], f[1], f[4], f[6], p->sex);
      Name_FormatPlayer(out->name, *p);
      break;
    }
    case 23:
    case 24: {
      const PlayerRecord* p = SchoolPerson(cast, CAST_PERSON1 + code - 23);
      if (!p) p = &kNoPlayer;
      const U8* f = p->face;
      set(0, f[0], -1, f[3], f[1], f[4], f[6], p->sex);
      Name_FormatPlayer(out->name, *p);
      break;
    }
    case 7:
    case 35: {
      const DirectorRecord* d = code == 7 ? &g.director : (request_director ? request_director : &kNoDirector);
      const U8* f = d->face;  // +23
      set(2, f[0], code == 35 ? 0 : f[2], f[3], f[1], f[4], code == 35 ? f[7] : f[6], 0);
      Name_FormatDirector(out->name, *d);
      break;
    }
    case 8:
      set(5, 0, 0, 0, 0, 0, 0, 0);
      fixed_name("ナビゲータ"_sj);
      break;
    case 9:
      set(3, 2, 12, 20, 15, 15, 0, 0);
      fixed_name("記者"_sj);
      break;
    case 10: {
      const ObRecord* a = Alumnus(cast, CAST_ALUMNUS);
      if (!a) a = &kNoAlumnus;
      const U8* f = a->face;  // +51
      set(6, f[0], f[2], f[3], f[1], f[4], f[6], a->sex);
      Name_FormatOb(out->name, *a);
      break;
    }
    case 11:
    case 12: {
      // Both parents belong to the first player of the cast. The sex passed on is the player's,
      // and the accessory comes from face byte 7, not 6.
      const PlayerRecord* p = ClubPlayer(cast, CAST_PLAYER1);
      if (!p) p = &kNoPlayer;
      if (code == 11) {
        const U8* f = p->father_face;  // +67
        set(3, f[0], f[2], f[3], f[1], f[4], f[7], p->sex);
        fixed_name("父親"_sj);
      } else {
        const U8* f = p->mother_face;  // +59
        set(4, f[0], f[2], f[3], f[1], f[4], f[7], p->sex);
        fixed_name("母親"_sj);
      }
      break;
    }
    case 13:
      set(3, 2, 21, 36, 50, 36, 0, 0);
      fixed_name("校長"_sj);
      break;
    case 14:
      set(7, 1, 29, 98, 11, 82, 0, 1);
      fixed_name("ナース"_sj);
      break;
    case 15:
      set(3, 2, 11, 29, 12, 21, 0, 0);
      fixed_name("ドクター"_sj);
      break;
    case 17:
      set(3, 18, 24, 37, 35, 14, 0, 0);
      fixed_name("教頭"_sj);
      break;
    case 18:
      set(3, 2, 24, 38, 11, 31, 0, 0);
      // Codes 18 to 20 have fixed portraits, but their names come from fixed entries of the game's
      // school people, without the cast.
      Name_FormatPlayer(out->name, g.kounai[59]);
      break;
    case 19:
      set(3, 2, 24, 33, 13, 34, 0, 0);
      Name_FormatPlayer(out->name, g.kounai[60]);
      break;
    case 20:
      set(4, 1, 24, 9, 27, 3, 0, 1);
      Name_FormatPlayer(out->name, g.kounai[61]);
      break;
    case 21:
      set(4, 7, 9, 1, 19, 1, 0, 0);
      fixed_name("保健医"_sj);
      break;
    case 22:
      set(4, 7, 3, 13, 16, 66, 0, 0);
      fixed_name("学食オバチャン"_sj);
      break;
    default:
      // Replaces the portrait setting made before the switch; codes such as 5, 6 and 16 end here
      // with an empty name.
      out->shown = MSGCHAR_FRAME;
      break;
  }
}

int MsgChar_EyeFrame(int blink_countdown) {
  // Counting down from 4 to 0 plays 0, 1, 2, 1, 0; any other countdown shows frame 0.
  static const int frames[5] = {0, 1, 2, 1, 0};
  return blink_countdown >= 0 && blink_countdown <= 4 ? frames[blink_countdown] : 0;
}

int MsgChar_MouthFrame(int talk_countdown) {
  static const int frames[5] = {1, 2, 1, 2, 0};
  // Besides ending on frame 0, this keeps a negative remainder from indexing before the table. A
  // countdown from 5 gives 1, 0, 2, 1, 2 and then 0.
  if (talk_countdown <= 0) return 0;
  return frames[talk_countdown % 5];
}
