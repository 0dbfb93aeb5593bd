/*
 * Draws the program's frame and menu bitmaps, its icon and the list cursors in code, and writes
 * them out as a C++ source of byte arrays. ResourceBitmaps collects the canvases by id, PackedDib
 * turns each into DIB bytes, and WriteResourceSource prints the arrays followed by one function
 * that registers them. Icons and cursors take a separate path there, as 32-bit DIBs with a
 * coverage byte. The small drawing functions share the palette look-up and the words of
 * resources.lines.
 */
#include "tools/forge/art/resources.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/network_art.h"

namespace art {

namespace {

// The words of resources.lines by name.
const char* ResourceWord(const char* key) { return art::Label("resources.lines", key); }

// The id is the even one of a pair; the odd id after it is the lit state of the same item.
struct MenuPicture {
  int id;
  const char* label;
};

// The rows that call ResourceWord are filled in when this table is initialised, so the label
// look-up has to work by then. Even ids without a row, such as 284, 320 and 322, are drawn with
// the mark "・".
const MenuPicture kMenuPictures[] = {
    {220, "ｼｮｰﾄｶｯﾄ設定"},
    {222, "ｽｹｼﾞｭｰﾙ決定"},
    {224, "練習メニュー"},
    {226, "キャプテン指名"},
    {228, "背番号設定"},
    {230, "コンバート"},
    {232, "個人ミーティング"},
    {234, "他校調査"},
    {236, "教訓設定"},
    {238, "監督情報"},
    {240, "選手情報"},
    {242, "チーム情報"},
    {244, ResourceWord("MenuManagerInfo")},
    {246, "他校戦力"},
    {248, "甲子園記録"},
    {250, ResourceWord("MenuWindow")},
    {252, "セーブ"},
    {254, "ロード"},
    {256, "環境設定"},
    {258, "ゲーム終了"},
    {260, "ヘルプ"},
    {262, ResourceWord("MenuVersion")},
    {264, "大会ガイド"},
    {266, "人材発掘"},
    {268, "家庭訪問"},
    {270, "病院"},
    {272, "校内散策"},
    {274, "機材購入"},
    {276, "ＯＢ"},
    {278, "投打転向"},
    {280, "勧誘リスト"},
    {282, "タイトルへ戻る"},
    {286, "学校新聞"},
    {288, ResourceWord("MenuLeaveIt")},
    {290, "一球待て"},
    {292, "バント"},
    {294, "エンドラン"},
    {296, "バスター"},
    {298, "スクイズ"},
    {300, "右狙い"},
    {302, "ミート狙い"},
    {304, "一発狙い"},
    {306, "直球狙え"},
    {308, "変化球狙え"},
    {310, ResourceWord("MenuLeaveIt")},
    {312, ResourceWord("MenuStealGo")},
    {314, ResourceWord("MenuNoSteal")},
    {316, ResourceWord("MenuPinchHitter")},
    {318, ResourceWord("MenuPinchRunner")},
    {324, ResourceWord("MenuLeaveIt")},
    {326, "ウエスト"},
    {328, "敬遠"},
    {330, "長打警戒"},
    {332, "盗塁警戒"},
    {334, "直球多投"},
    {336, "変化球多投"},
    {338, "定位置シフト"},
    {340, "右寄りシフト"},
    {342, "左寄りシフト"},
    {344, "バントシフト"},
    {346, "内野前進シフト"},
    {348, "内野後退シフト"},
    {350, "外野前進シフト"},
    {352, "外野後退シフト"},
    {354, "投手交代"},
    {356, "守備交代"},
};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// The first character of a label that is a kanji, else its first character.
std::string MarkOf(const std::string& label) {
  // Splits the UTF-8 text into characters; the lead byte gives the length, so a kanji or kana is
  // kept whole as three bytes.
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < label.size();) {
    const unsigned char b = static_cast<unsigned char>(label[i]);
    const std::size_t n = b < 0x80 ? 1 : (b < 0xE0 ? 2 : (b < 0xF0 ? 3 : 4));
    chars.push_back(label.substr(i, n));
    i += n;
  }
  for (const std::string& ch : chars) {
    // Lead bytes E4 to E9 cover U+4000 to U+9FFF, where the common kanji lie, while kana start
    // with E3. "チーム情報" therefore gives "情".
    if (ch.size() == 3 && static_cast<unsigned char>(ch[0]) >= 0xE4 && static_cast<unsigned char>(ch[0]) <= 0xE9) return ch;
  }
  // Without a kanji the first character that is not an ASCII space serves, so "セーブ" gives "セ"; an
  // empty or blank label falls through to the dot.
  for (const std::string& ch : chars) {
    if (ch != " ") return ch;
  }
  return "・";
}

// The first bound above the id decides, so the tests must stay in rising order: 236 is still
// green, 238 is the first blue one.
Rgb GroupColour(int id) {
  if (id < 238) return {60, 140, 90};    // planning and the director's commands
  if (id < 250) return {60, 110, 190};   // information
  if (id < 266) return {110, 110, 130};  // system and help
  if (id < 288) return {200, 110, 50};
  if (id < 324) return {200, 70, 70};    // batting and running
  if (id < 354) return {50, 120, 170};   // pitching and fielding
  return {140, 90, 170};                 // substitutions
}

// Clearing the low bit finds the item, so 220 and 221 share label and colour. The even picture is
// a coloured plate with a white mark; the odd one swaps them and adds a border.
Canvas MenuItemPicture(int id) {
  const int base = id & ~1;
  std::string label = "・";
  for (const MenuPicture& m : kMenuPictures) {
    if (m.id == base) label = m.label;
  }
  const bool lit = (id & 1) != 0;
  const Rgb g = GroupColour(base);
  Canvas c(16, 16, C({236, 236, 236}));
  FillRoundRect(c, 0, 0, 16, 16, 3, lit ? kWhite : C(g));
  if (lit) {
    FrameRect(c, 1, 1, 14, 14, C(g));
  }
  TextStyle ts{12, lit ? C(g) : kWhite, Face::Gothic, false};
  TextCentred(c, 0, 0, 16, 16, MarkOf(label), ts);
  return c;
}

Canvas BaseTile() {
  // A soft blue ground with a faint diamond lattice that repeats every 60
  // pixels, so the tile joins itself seamlessly.
  Canvas c(300, 300, C({122, 146, 254}));
  const std::uint8_t line = Near(138, 160, 254), dot = Near(156, 176, 255);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) {
      // Adding 600 keeps the value positive, since x - y goes down to -299 and % would keep the
      // minus sign. Both periods divide 300, which is what makes the edges meet. A dot falls in
      // the middle of a diamond, for example at (30, 0), where u and v are both 30.
      const int u = (x + y) % 60, v = (x - y + 600) % 60;
      if (u == 0 || v == 0) c.Set(x, y, line);
      if (u == 30 && v == 30) c.Set(x, y, dot);
    }
  }
  return c;
}

Canvas ProgramIcon() {
  Canvas c(32, 32, C({30, 40, 90}));
  FillRoundRect(c, 0, 0, 32, 32, 6, C({30, 50, 120}));
  FillEllipse(c, 4, 4, 24, 24, C({120, 120, 130}));
  FillEllipse(c, 5, 5, 22, 22, kWhite);
  const std::uint8_t red = C({210, 40, 40});
  for (int side : {-1, 1}) {
    for (int i = 0; i < 6; ++i) {
      const double y = 8 + i * 3.0;
      // Bows both rows of stitches outwards in the middle: on the right side x is 20 for the first
      // stitch and 22.4 for the third, and the left side mirrors it.
      const double x = 16 + side * (7 - std::abs(i - 2.5) * 1.2);
      ThickLine(c, x - 1.5, y, x + 1.5, y + 1, 1, red);
    }
  }
  return c;
}

// The diagonal form is made for a 16 x 16 canvas, as its lines end at the fixed coordinate 15. The
// straight form lays its ridges across the longer side, so 16 x 8 gets upright ridges and 8 x 16
// gets level ones.
Canvas Grip(int w, int h, bool diagonal) {
  Canvas c(w, h, C({192, 192, 192}));
  const std::uint8_t light = kWhite, dark = C({128, 128, 128});
  if (diagonal) {
    // Each group of four diagonals is two dark, one light and one left in the ground colour.
    for (int k = 4; k < 16; k += 4) {
      Line(c, k, 15, 15, k, dark);
      Line(c, k + 1, 15, 15, k + 1, dark);
      Line(c, k + 2, 15, 15, k + 2, light);
    }
  } else {
    for (int k = 1; k < (w > h ? w : h) - 1; k += 3) {
      if (w > h) {
        FillRect(c, k, 1, 1, h - 2, light);
        FillRect(c, k + 1, 1, 1, h - 2, dark);
      } else {
        FillRect(c, 1, k, w - 2, 1, light);
        FillRect(c, 1, k + 1, w - 2, 1, dark);
      }
    }
  }
  return c;
}

// The inactive title keeps the flat grey strip; the gradient covers the strip only when active.
Canvas MainTitle(bool active) {
  const Rgb strip = active ? Rgb{68, 73, 233} : Rgb{93, 93, 93};
  Canvas c(148, 20, C(strip));
  if (active) Gradient(c, 0, 0, 148, 20, Ramp({100, 110, 250}, {50, 56, 200}, 5));
  TextStyle ts{14, active ? kWhite : C({190, 190, 190}), Face::Gothic, true};
  ts.shadow = C({20, 20, 60});
  TextCentred(c, 0, 0, 148, 20, ResourceWord("MainTitle"), ts);
  return c;
}

// The two seams mirror each other about x = 7.5, the middle of the ball; the inactive picture uses
// greys only.
Canvas CaptionMark(bool active) {
  Canvas c(16, 15, kGrey0);
  FillEllipse(c, 1, 1, 13, 13, active ? kWhite : C({128, 128, 128}));
  const std::uint8_t red = active ? C({220, 40, 40}) : C({90, 90, 90});
  Line(c, 4, 3, 3, 7, red);
  Line(c, 3, 8, 4, 11, red);
  Line(c, 11, 3, 12, 7, red);
  Line(c, 12, 8, 11, 11, red);
  return c;
}

// Cells are 8 pixels wide: digit d starts at 8 * d, the slash is the eleventh cell at 80, and the
// last 8 pixels stay empty.
Canvas DateDigits(bool active) {
  Canvas c(96, 12, kGrey0);
  TextStyle ts{12, active ? kWhite : C({128, 128, 128}), Face::Gothic, false};
  for (int i = 0; i < 10; ++i) TextCentred(c, 8 * i, 0, 8, 12, std::string(1, static_cast<char>('0' + i)), ts);
  TextCentred(c, 80, 0, 8, 12, "/", ts);
  return c;
}

// Cells are 32 pixels wide from Sunday at 0 to Saturday at 192, with the year-of-tenure word in
// the eighth at 224. Sunday is red and Saturday blue in the active strip only.
Canvas WeekdayStrip(bool active) {
  Canvas c(256, 12, kGrey0);
  const char* const kDays[7] = {ResourceWord("Sunday"),    ResourceWord("Monday"),   ResourceWord("Tuesday"),
                                ResourceWord("Wednesday"), ResourceWord("Thursday"), ResourceWord("Friday"),
                                ResourceWord("Saturday")};
  for (int i = 0; i < 7; ++i) {
    const Rgb col = i == 0 ? Rgb{255, 110, 110} : (i == 6 ? Rgb{120, 170, 255} : Rgb{255, 255, 255});
    TextStyle ts{12, active ? C(col) : C({128, 128, 128}), Face::Gothic, false};
    TextCentred(c, 32 * i, 0, 32, 12, kDays[i], ts);
  }
  TextStyle ts{12, active ? kWhite : C({128, 128, 128}), Face::Gothic, false};
  Text(c, 224, 0, ResourceWord("YearOfTenure"), ts);
  return c;
}

// The player list's cursors: an arrow over a row (379), the arrow with a
// pressed dot (380) and the arrow carrying a row card while dragging (381).
// Key pixels are transparent.
Canvas ListCursor(int id) {
  // Everything not drawn over keeps the key colour and so becomes transparent in
  // WriteResourceSource.
  Canvas c(32, 32, kKey);
  const std::uint8_t ink = C({20, 20, 30});
  // The card is drawn before the arrow so that the arrow lies on top of it.
  if (id == 381) {
    FillRect(c, 9, 14, 18, 11, ink);
    FillRect(c, 10, 15, 16, 9, C({250, 236, 170}));
    FillRect(c, 12, 17, 12, 1, C({120, 110, 90}));
    FillRect(c, 12, 20, 9, 1, C({120, 110, 90}));
  }
  // The dark shape comes first and a smaller white one on top, leaving an outline. Its tip is at
  // (0, 0), the same pair that is passed last to Res_AddCursor.
  FillPolygon(c, {{0, 0}, {0, 17}, {4.5, 13}, {7.5, 20}, {10, 19}, {7, 12.5}, {12, 12.5}}, ink);
  FillPolygon(c, {{1, 2.5}, {1, 14.5}, {4.6, 11}, {7.8, 18.3}, {8.7, 17.9}, {5.6, 11.4}, {9.6, 11.4}}, kWhite);
  if (id == 380) {
    FillEllipse(c, 11, 13, 8, 8, ink);
    FillEllipse(c, 12, 14, 6, 6, C({230, 70, 60}));
  }
  return c;
}

}  // namespace

// Ids must be unique, because WriteResourceSource names each array after its id and a repeated one
// would define the same array twice.
std::vector<ResourceBitmap> ResourceBitmaps() {
  std::vector<ResourceBitmap> out;
  out.push_back({200, BaseTile()});
  out.push_back({201, ProgramIcon()});
  out.push_back({203, Grip(16, 16, true)});
  out.push_back({205, Grip(16, 8, false)});
  out.push_back({206, Grip(8, 16, false)});
  out.push_back({208, MainTitle(true)});
  out.push_back({209, MainTitle(false)});
  out.push_back({210, CaptionMark(true)});
  out.push_back({211, CaptionMark(false)});
  out.push_back({212, DateDigits(true)});
  out.push_back({213, DateDigits(false)});
  out.push_back({216, WeekdayStrip(true)});
  out.push_back({217, WeekdayStrip(false)});
  // Takes in even and odd ids, 138 pictures in all, including pairs that have no row in the menu
  // table.
  for (int id = 220; id <= 357; ++id) out.push_back({id, MenuItemPicture(id)});
  for (NetResource& r : NetworkBitmaps()) out.push_back({r.id, std::move(r.canvas)});
  return out;
}

// The pixels start at byte 1064, after 40 bytes of header and 256 colours of four bytes. A 148 x
// 20 canvas gives 1064 + 2960 = 4024 bytes.
std::vector<std::uint8_t> PackedDib(const Canvas& c) {
  const int stride = (c.w + 3) & ~3;
  std::vector<std::uint8_t> out(40 + 1024 + static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.h), 0);
  // Writes the lowest byte first, as a DIB needs, whatever the byte order of the machine running
  // the forge.
  auto put32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<std::uint32_t>(c.w));
  put32(8, static_cast<std::uint32_t>(c.h));  // bottom-up
  // One plane and 8 bits per pixel. Both are two-byte fields whose high byte is already zero, as
  // is the compression field, which means uncompressed.
  out[12] = 1;
  out[14] = 8;
  put32(20, static_cast<std::uint32_t>(stride * c.h));
  put32(32, 256);
  const Rgb* pal = Palette();
  for (int i = 0; i < 256; ++i) {
    // DIB colours are stored blue, green, red and then a reserved byte, left at zero.
    out[40 + 4 * static_cast<std::size_t>(i)] = pal[i].b;
    out[41 + 4 * static_cast<std::size_t>(i)] = pal[i].g;
    out[42 + 4 * static_cast<std::size_t>(i)] = pal[i].r;
  }
  for (int y = 0; y < c.h; ++y) {
    // The top canvas row goes last in the buffer: with 20 rows of 148 bytes, y = 0 lands at 1064 +
    // 19 * 148 = 3876.
    const std::size_t row = 40 + 1024 + static_cast<std::size_t>(c.h - 1 - y) * static_cast<std::size_t>(stride);
    for (int x = 0; x < c.w; ++x) out[row + static_cast<std::size_t>(x)] = c.At(x, y);
  }
  return out;
}

// Appends each piece to `out` in turn: the source text grows in place, no
// pieces joined into temporaries first.
namespace {
// Pieces must be strings or C strings; numbers go through std::to_string first.
template <typename... Pieces>
void Put(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}
}  // namespace

// Builds the whole source in memory before touching the file. On a failed write it returns false
// and sets *error, which must not be null.
bool WriteResourceSource(const std::string& path, std::string* error) {
  std::string text =
      "// Made by the forge (forge --resources): the program's bitmap resources.\n"
      "#include \"tools/forge/art/art_resources.h\"\n\n#include \"platform/resources.h\"\n\nnamespace {\n\n";
  // Registration lines are gathered here while the arrays go into text, and are pasted into the
  // body of ArtResources_Register at the end.
  std::string calls;
  const std::vector<ResourceBitmap> all = ResourceBitmaps();
  for (const ResourceBitmap& r : all) {
    const std::vector<std::uint8_t> dib = PackedDib(r.canvas);
    const std::string id = std::to_string(r.id);
    Put(text, "const unsigned char kBitmap", id, "[] = {");
    for (std::size_t i = 0; i < dib.size(); ++i) {
      // Breaks the line before every 24th value, the first included.
      if (i % 24 == 0) text += "\n   ";
      Put(text, " ", std::to_string(dib[i]), ",");
    }
    text += "\n};\n";
    Put(calls, "  platform::Res_AddBitmap(", id, ", kBitmap", id, ", sizeof kBitmap", id, ");\n");
    // Picture 201 is written twice, as an 8-bit bitmap like the others and again as an icon.
    if (r.id == 201) {
      // The program icon as a 32-bit DIB whose fourth byte is the coverage.
      const Rgb* pal = Palette();
      // These 16 bytes are the header size 40, width 32, height 32, one plane and 32 bits per
      // pixel; the loop below adds 24 zeros to complete the 40 bytes. No colour table follows.
      text += "const unsigned char kIcon201[] = {40, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 1, 0, 32, 0";
      for (int i = 16; i < 40; ++i) text += ", 0";
      text += ",";
      // From the bottom row up, as the positive height in the header requires.
      for (int y = 31; y >= 0; --y) {
        text += "\n   ";
        for (int x = 0; x < 32; ++x) {
          const Rgb p = pal[r.canvas.At(x, y)];
          for (const std::uint8_t channel : {p.b, p.g, p.r}) {
            text += ' ';
            text += std::to_string(channel);
            text += ',';
          }
          // Every pixel of the program icon is opaque, its corners included.
          text += " 255,";
        }
      }
      text += "\n};\n";
      calls += "  platform::Res_AddIcon(201, kIcon201, sizeof kIcon201);\n";
    }
  }
  const Rgb* pal = Palette();
  // Icons and cursors: 32-bit DIBs whose fourth byte is the coverage, key
  // pixels transparent.
  auto coverage = [pal](const Canvas& c) {
    // Expects a 32 x 32 canvas. A key pixel is written as four zeros, so the key's own palette
    // colour does not reach the icon.
    std::string rows;
    for (int y = 31; y >= 0; --y) {
      rows += "\n   ";
      for (int x = 0; x < 32; ++x) {
        const std::uint8_t v = c.At(x, y);
        const Rgb p = pal[v];
        for (const std::uint8_t channel : {p.b, p.g, p.r}) {
          rows += ' ';
          rows += std::to_string(v == kKey ? 0 : channel);
          rows += ',';
        }
        rows += v == kKey ? " 0," : " 255,";
      }
    }
    return rows;
  };
  for (const NetResource& icon : NetworkIcons()) {
    const std::string id = std::to_string(icon.id);
    const std::string name = std::string("kIcon").append(id);
    Put(text, "const unsigned char ", name, "[] = {40, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 1, 0, 32, 0");
    for (int i = 16; i < 40; ++i) text += ", 0";
    Put(text, ",", coverage(icon.canvas), "\n};\n");
    Put(calls, "  platform::Res_AddIcon(", id, ", ", name, ", sizeof ", name, ");\n");
  }
  // The same header as for the icons, but registered as cursors with 0, 0 as the last two
  // arguments.
  for (int id : {379, 380, 381}) {
    const Canvas cur = ListCursor(id);
    const std::string number = std::to_string(id);
    const std::string name = std::string("kCursor").append(number);
    Put(text, "const unsigned char ", name, "[] = {40, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 1, 0, 32, 0");
    for (int i = 16; i < 40; ++i) text += ", 0";
    Put(text, ",", coverage(cur), "\n};\n");
    Put(calls, "  platform::Res_AddCursor(", number, ", ", name, ", sizeof ", name, ", 0, 0);\n");
  }
  // The function stands outside the unnamed namespace so that other sources can call it, while the
  // arrays stay private to the generated one.
  Put(text, "\n}  // namespace\n\nvoid ArtResources_Register() {\n", calls, "}\n");
  // Replace the file only when its text changes, so that the program is
  // not rebuilt for nothing.
  std::ifstream old(path, std::ios::binary);
  // A file that does not exist reads as empty, which never equals the text, so it gets written.
  // Both streams are binary, so the comparison is byte for byte with no newline translation.
  const std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (before == text) return true;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace art
