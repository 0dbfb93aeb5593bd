// Speech style, displayed names and the message text engine: placeholders,
// the word wrap, line measuring and what each character code shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/shell/message_text.h"
#include "data/speech.h"
#include "data/game_state.h"
#include "platform/cp932.h"

namespace {

// Lets the expected texts stand in UTF-8 while the functions under test work on CP932 bytes. Sizes
// and widths in these tests therefore count two bytes for a full-width character and one for
// ASCII.
std::string U(const char* sj) { return cp932::ToUtf8(sj); }
std::string S(const std::string& utf8) { return cp932::FromUtf8(utf8); }

// Fills a fixed-width record field: zeros behind a short text, and no terminator at all when the
// text takes the full width, which is the case the name functions must cope with. A longer text is
// cut at the width in bytes, even inside a character.
void SetField(char* field, std::size_t width, const std::string& utf8) {
  const std::string sj = S(utf8);
  std::memset(field, 0, width);
  std::memcpy(field, sj.data(), sj.size() < width ? sj.size() : width);
}

TEST(SpeechStyle, RewritesByTheTableAndCopiesOtherStyles) {
  struct Case {
    const char* in;
    int style;
    std::size_t size;
    const char* out;
  } cases[] = {
      {"それでいいかな。", 1, 2048, "其でいいかしら。"},
      {"お願いします。", 1, 2048, "お願いします。"},
      {"いいです。最高です。", 1, 2048, "いいだよもん。最高だよもん。"},
      {"練習させます。来てください", 1, 2048, "練習させるッス。来てほしいッス"},
      {"それでいいかな。", 0, 2048, "それでいいかな。"},
      {"それでいいかな。", 2, 2048, "それでいいかな。"},
      {"それでいいかな。", -1, 2048, "それでいいかな。"},
      // No room for the longer replacement: the pattern stays, the rest goes on.
      {"それかな。", 1, 11, "其かな。"},
  };
  for (const Case& c : cases) {
    char out[2048];
    // With the buffer full of 'x', a result without its terminating zero shows up as trailing
    // characters.
    std::memset(out, 'x', sizeof out);
    Text_ApplySpeechStyle(S(c.in).c_str(), out, c.style, c.size);
    EXPECT_EQ(U(out), c.out) << c.in << " style " << c.style;
  }
}

// The result is longer than the source, 12 bytes against 10, so a rewrite that wrote straight over
// its input would destroy text it had not read yet.
TEST(SpeechStyle, RewritesInPlace) {
  char text[64];
  std::strcpy(text, S("それです。").c_str());
  Text_ApplySpeechStyle(text, text, 1, sizeof text);
  EXPECT_EQ(U(text), "其だよもん。");
}

// A full-width space of two bytes joins the names, except when they fill both fields: 6 + 2 + 6
// and 8 + 2 + 4 make 14 bytes, while 8 + 6 already makes 14 and drops the space. The four record
// types and the plain join must agree on the text.
TEST(Names, JoinFamilyAndGivenNames) {
  struct Case {
    const char* family;
    const char* given;
    const char* joined;
    std::size_t bytes;
  } cases[] = {
      {"佐々木", "太一郎", "佐々木　太一郎", 14},     // 6 + 6
      {"小比類巻", "健太", "小比類巻　健太", 14},     // 8 + 4
      {"小比類巻", "太一郎", "小比類巻太一郎", 14},   // 8 + 6: both fill their fields
      {"林", "元", "林　元", 6},
      {"", "", "　", 2},
  };
  for (const Case& c : cases) {
    PlayerRecord p{};
    SetField(p.family_name, 8, c.family);
    SetField(p.given_name, 6, c.given);
    char out[NAME_BUFFER_SIZE];
    const int n = Name_FormatPlayer(out, p);
    EXPECT_EQ(U(out), c.joined);
    EXPECT_EQ(static_cast<std::size_t>(n), c.bytes);

    ManagerRecord m{};
    SetField(m.family_name, 8, c.family);
    SetField(m.given_name, 6, c.given);
    char out2[NAME_BUFFER_SIZE];
    // The manager's version returns 0 where the player's and the alumni's return the length in
    // bytes, so its result can't be used as a length.
    EXPECT_EQ(Name_FormatManager(out2, m), 0);
    EXPECT_STREQ(out2, out);

    DirectorRecord d{};
    SetField(d.family_name, 8, c.family);
    SetField(d.given_name, 6, c.given);
    Name_FormatDirector(out2, d);
    EXPECT_STREQ(out2, out);

    ObRecord o{};
    SetField(o.family_name, 8, c.family);
    SetField(o.given_name, 6, c.given);
    EXPECT_EQ(Name_FormatOb(out2, o), n);
    EXPECT_STREQ(out2, out);

    Name_JoinWide(out2, S(c.family).c_str(), S(c.given).c_str());
    EXPECT_STREQ(out2, out);
  }
}

TEST(Names, BracketTakesTheFieldUpToItsZero) {
  struct Case {
    const char* name;
    const char* out;
  } cases[] = {
      {"", "［］"},
      {"桜丘", "［桜丘］"},
      {"七つの海の学園", "［七つの海の学園］"},  // 14 bytes, no zero in the field
  };
  for (const Case& c : cases) {
    char field[14];
    SetField(field, 14, c.name);
    // The longest result takes 19 bytes: two brackets of 2, a full field of 14 and the zero.
    char out[20];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(Name_Bracket(out, field), 0);
    EXPECT_EQ(U(out), c.out);
  }
}

// Sets up one small cast for the message engine. Cast byte 2 points at a manager (%m2), byte 3 at
// a team player (%s1) and byte 7 at a kounai record (%a1); the others are -1, which names nobody.
// Tests change single cast bytes or records and expand again.
class TextEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    GameState& g = Game_State();
    SetField(g.director.family_name, 8, "監督");
    SetField(g.team[1].family_name, 8, "一ノ瀬");
    SetField(g.team[1].given_name, 6, "翔");
    SetField(g.managers[2].family_name, 8, "森");
    SetField(g.kounai[4].family_name, 8, "山田");
    SetField(g.school.name, 14, "桜丘");
    SetField(g.school.name2, 14, "桜丘高校");
    std::memset(cast_.index, -1, sizeof cast_.index);
    cast_.index[2] = 2;
    cast_.index[3] = 1;
    cast_.index[7] = 4;
    MsgText_OpponentSchool = nullptr;
    MsgText_OpponentPlayers = nullptr;
  }
  void TearDown() override {
    // These globals may point at a test's local records, so they are cleared before the next test
    // can follow them.
    MsgText_OpponentSchool = nullptr;
    MsgText_OpponentPlayers = nullptr;
    Game_Reset();
  }
  // The limit must not exceed MSG_TEXT_SIZE, the size of the local buffer. Each expansion also
  // checks that the returned length is that of the text written.
  std::string Expand(const char* utf8, std::size_t size = MSG_TEXT_SIZE) {
    char out[MSG_TEXT_SIZE];
    const int n = Text_ExpandPlaceholders(S(utf8).c_str(), out, size, &cast_);
    EXPECT_EQ(static_cast<std::size_t>(n), std::strlen(out));
    return U(out);
  }
  MessageCast cast_{};
};

// An empty cast place or a missing opponent expands to nothing, while an unknown code such as %x
// and a lone % at the end stay as written.
TEST_F(TextEngine, PlaceholdersTakeTheCastsNames) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"%a1さんって、マネージャーだっけ？", "山田さんって、マネージャーだっけ？"},
      {"%s1、%s1！", "一ノ瀬、一ノ瀬！"},
      {"%k1と%m2と%s1", "監督と森と一ノ瀬"},
      {"%g", "桜丘"},
      {"%m1と%s2", "と"},  // cast bytes of -1 name nobody
      {"%r2の%r1", "の"},  // no opponent school bound
      {"%x%", "%x%"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.in), c.out) << c.in;
}

TEST_F(TextEngine, SchoolNameFollowsTheSecondNameBit) {
  // One bit in the system record chooses between name and name2, for the own school and the
  // opponent's alike.
  System_SetSecondSchoolName(Game_State().system, 1);
  EXPECT_EQ(Expand("%gへようこそ"), "桜丘高校へようこそ");
  SchoolRecord other{};
  SetField(other.name, 14, "北山");
  SetField(other.name2, 14, "北山工業");
  PlayerRecord players[TEAM_PLAYERS]{};
  SetField(players[5].family_name, 8, "大森");
  MsgText_OpponentSchool = &other;
  MsgText_OpponentPlayers = players;
  // Cast byte 13 is the index of %r1 into the bound opponent players.
  cast_.index[13] = 5;
  EXPECT_EQ(Expand("%r2の%r1"), "北山工業の大森");
  System_SetSecondSchoolName(Game_State().system, 0);
  EXPECT_EQ(Expand("%r2の%r1"), "北山の大森");
}

TEST_F(TextEngine, NamesHoldingCodesAndBadIndicesStaySafe) {
  // A school name from a save that holds a placeholder code is inserted as
  // it is, once per code in the text.
  std::memcpy(Game_State().school.name, "%g%g%g%g%g%g%g", 14);
  // The name fills all 14 bytes without a zero, so the copy must stop at the field's width, and
  // the inserted codes must not be expanded again.
  EXPECT_EQ(Expand("[%g]"), "[%g%g%g%g%g%g%g]");
  // Indices outside their tables give empty names.
  cast_.index[3] = 50;
  cast_.index[1] = 6;
  cast_.index[7] = 80;
  EXPECT_EQ(Expand("<%s1%m1%a1>"), "<>");
  // The largest value a signed cast byte can hold.
  cast_.index[7] = 127;
  EXPECT_EQ(Expand("<%a1>"), "<>");
  // Every copy stops at the buffer's end.
  std::memcpy(Game_State().school.name, "ABCDEFGHIJKLMN", 14);
  // A size of 10 leaves room for 9 characters and the zero. With 8 below, "xx" and five letters of
  // the name fit, and the text after the code is lost.
  EXPECT_EQ(Expand("%g%g%g", 10), "ABCDEFGHI");
  EXPECT_EQ(Expand("xx%gyy", 8), "xxABCDE");
  cast_.index[7] = 4;
  EXPECT_EQ(Expand("xx%a1yyyy", 8), std::string("xx") + U(S("山田").c_str()) + "y");
}

// The width of 38 columns holds 19 full-width characters. In the UTF-8 literals "あ" takes three
// bytes, so substr(0, 54) keeps 18 characters and substr(0, 51) keeps 17; cut at other counts, the
// strings would hold broken characters.
TEST(WordWrap, BreaksAtTheColumnWithItsPunctuationRule) {
  std::string a19, a20;
  for (int i = 0; i < 19; ++i) a19 += "あ";
  struct Case {
    std::string in;
    std::string out;
    int lines;
  } cases[] = {
      {a19 + a19 + "ああ", a19 + "\n" + a19 + "\nああ", 3},               // 40 characters
      {a19 + "。" + a19, a19 + "。\n" + a19, 2},                           // "。" stays on the full line
      {a19 + "、\n" + "い", a19 + "、\nい", 2},                            // and takes its "\n" along
      {a19 + "\n" + "い", a19 + "\nい", 2},                                // no empty line
      {"$4" + a19 + "$*い", "$4" + a19 + "\n$*い", 2},                     // codes take no columns
      {"ab$1" + a19 + "c", "ab$1" + a19.substr(0, 54) + "\n" + "あc", 2},  // 2 + 36 columns, then a full line
      {"", "", 1},
      {"abc\n\nd", "abc\n\nd", 3},
      // Closing brackets hang like the punctuation; small kana and the long
      // mark never open a line: the line gives them its last characters.
      {a19 + "」" + a19, a19 + "」\n" + a19, 2},
      {a19 + "ー" + a19, a19.substr(0, 54) + "\nあー" + a19.substr(0, 51) + "\nああ", 3},
      {a19.substr(0, 51) + "メニュー", a19.substr(0, 51) + "メ\nニュー", 2},
      {a19 + "さい", a19 + "\nさい", 2},  // a plain kana still starts the line
      // An opening bracket never ends a line: it opens the next one with
      // what it encloses.
      {a19.substr(0, 54) + "「球」", a19.substr(0, 54) + "\n「球」", 2},
      {a19.substr(0, 54) + "『球』", a19.substr(0, 54) + "\n『球』", 2},
      {a19.substr(0, 54) + "【球】", a19.substr(0, 54) + "\n【球】", 2},
      {std::string(37, 'a') + "[b", std::string(37, 'a') + "\n[b", 2},
  };
  for (const Case& c : cases) {
    char text[MSG_TEXT_SIZE];
    std::strcpy(text, S(c.in).c_str());
    EXPECT_EQ(MsgWnd_WrapText(text, sizeof text, 38), 0);
    EXPECT_EQ(U(text), c.out) << c.in;
    // The line count is left in a global by the latest wrap, so it is read before the next call.
    // An empty text counts as one line.
    EXPECT_EQ(MsgWnd_WrapLineCount, c.lines) << c.in;
  }
}

TEST(WordWrap, EmptiesATextThatWouldOutgrowItsLimit) {
  std::string long_text;
  for (int i = 0; i < 1023; ++i) long_text += "あ";  // 2,046 bytes and 53 breaks
  static char text[4096];
  std::strcpy(text, S(long_text).c_str());
  // The buffer has room for the 2,099 bytes of the wrapped text, yet the call fails: the wrap
  // keeps a limit of its own besides the size it is given. On failure the text is emptied, not
  // left half wrapped.
  EXPECT_EQ(MsgWnd_WrapText(text, sizeof text, 38), -1);
  EXPECT_STREQ(text, "");
  // A buffer too small for the breaks.
  char small[48];
  std::strcpy(small, S("ああああああああああああああああああああ").c_str());  // 40 bytes, 41 wrapped
  // The size passed, 41, is what counts, not the array's 48: the wrapped text needs 41 bytes and a
  // zero.
  EXPECT_EQ(MsgWnd_WrapText(small, 41, 38), -1);
  EXPECT_STREQ(small, "");
}

TEST(LineMeasure, LongestLineAndTheBreakAfterByte40) {
  // The longest line, "cde", measures 4 because its line break is counted.
  EXPECT_EQ(Text_LongestLineLength("ab\ncde\nf"), 4);
  EXPECT_EQ(Text_LongestLineLength(""), 0);
  // A line of 50 is broken after byte 40, one of exactly 40 is left alone, and a text of 51 bytes
  // stays as it is when no single line in it passes 40.
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {std::string(50, 'a'), std::string(40, 'a') + "\n" + std::string(10, 'a')},
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(20, 'a') + "\n" + std::string(30, 'b'), std::string(20, 'a') + "\n" + std::string(30, 'b')},
  };
  for (const Case& c : cases) {
    char text[256];
    std::strcpy(text, c.in.c_str());
    Text_BreakLongLine(text, sizeof text, static_cast<int>(c.in.size()), 40);
    EXPECT_EQ(std::string(text), c.out);
  }
  // A full buffer loses its last byte to the break rather than overflowing.
  char full[256];
  std::memset(full, 'z', 255);
  full[255] = 0;
  // The 255 characters and the zero already fill the buffer, so the inserted break pushes the last
  // 'z' out and the length stays 255.
  Text_BreakLongLine(full, sizeof full, 255, 40);
  EXPECT_EQ(std::strlen(full), 255u);
  EXPECT_EQ(full[40], '\n');
}

TEST_F(TextEngine, CharacterCodesNameTheirPeople) {
  GameState& g = Game_State();
  // Distinct values show which face byte lands in which part: bytes 0, 3, 1, 4 and 6 become parts
  // 0, 2, 3, 4 and 5.
  const std::uint8_t face[8] = {14, 20, 3, 44, 55, 0, 2, 0};
  std::memcpy(g.team[1].face, face, 8);
  // Code 2 goes through cast byte 3 to team[1], while 9 and 14 have a face and name of their own
  // that need no cast. Codes 5 and 40 show only a frame, and 0xFF shows nothing.
  struct Case {
    int code;
    int shown;
    int set;
    int parts[6];
    const char* name;
  } cases[] = {
      {2, MSGCHAR_PORTRAIT, 1, {14, 0, 44, 20, 55, 2}, "一ノ瀬　翔"},
      {9, MSGCHAR_PORTRAIT, 3, {2, 12, 20, 15, 15, 0}, "記者"},
      {14, MSGCHAR_PORTRAIT, 7, {1, 29, 98, 11, 82, 0}, "ナース"},
      {5, MSGCHAR_FRAME, 0, {0, 0, 0, 0, 0, 0}, ""},
      {40, MSGCHAR_FRAME, 0, {0, 0, 0, 0, 0, 0}, ""},
      {0xFF, MSGCHAR_NOTHING, 0, {0, 0, 0, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    MsgCharacter who;
    MsgChar_Describe(c.code, &cast_, nullptr, &who);
    EXPECT_EQ(who.shown, c.shown) << c.code;
    EXPECT_EQ(who.set, c.set) << c.code;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(who.parts[i], c.parts[i]) << c.code << " part " << i;
    EXPECT_EQ(U(who.name), c.name) << c.code;
  }
  // Alumni run past 127: the cast byte is unsigned, and 0xFF is nobody.
  SetField(g.alumni[200].family_name, 8, "大先輩");
  g.alumni[200].face[0] = 9;
  for (const int number : {200, 0xFF}) {
    // 200 is stored in the signed byte as -56 and has to be read back as 200. A signed reading
    // would take it for nobody.
    cast_.index[6] = static_cast<std::int8_t>(number);
    MsgCharacter ob;
    MsgChar_Describe(10, &cast_, nullptr, &ob);
    EXPECT_EQ(ob.parts[0], number == 200 ? 9 : 0) << number;
    EXPECT_EQ(U(ob.name).rfind("大先輩", 0) == 0, number == 200) << U(ob.name);
  }
  // A cast index outside the team reads as nobody.
  cast_.index[4] = 99;
  MsgCharacter who;
  MsgChar_Describe(3, &cast_, nullptr, &who);
  EXPECT_EQ(who.shown, MSGCHAR_PORTRAIT);
  // Both names are empty, which leaves just the joining space; the portrait is still shown.
  EXPECT_EQ(U(who.name), "　");
}

// The index counts down, so the rows read from right to left: the eyes rest from 6 to 4, pass
// through 1, 2, 1 and rest at 0. The mouth changes its frame at every step and also ends on 0.
TEST(CharacterFrames, BlinkAndTalkCountdowns) {
  const int eyes[7] = {0, 1, 2, 1, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(MsgChar_EyeFrame(i), eyes[i]) << i;
  const int mouths[11] = {0, 2, 1, 2, 0, 1, 2, 1, 2, 0, 1};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(MsgChar_MouthFrame(i), mouths[i]) << i;
}

}  // namespace
