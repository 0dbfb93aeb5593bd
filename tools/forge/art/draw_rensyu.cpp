// Pictures of the practice menu screen: the wall, the menu tags, the
// category tags written top to bottom, the 26 item buttons in three looks,
// the AUTO buttons, the club mark, the category panels, the preview's
// shadows and three sets of digits; and its contact sheet. The words come
// from rensyu.lines (the text linter checks it), the item names from
// practice_items.texts; a word that does not fit its picture stops the
// forge.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_data.h"
#include "tools/forge/forge_text.h"

namespace art {

namespace draw_rensyu {
namespace {

constexpr int kWallWidth = 636;
constexpr int kWallHeight = 460;
constexpr int kItems = 26;
constexpr int kCategories = 6;
constexpr int kItemW = 129, kItemH = 32;
constexpr int kTagW = 20, kTagH = 62;
constexpr int kMenuW = 90, kMenuH = 24;
constexpr int kAutoW = 82, kAutoH = 32;
constexpr int kPanelW = 138, kPanelH = 372;
constexpr int kDigitW = 8, kDigitH = 12;
// The first display item of each category, and the code of each display
// item (as the screen orders them).
constexpr int kFirstItem[kCategories + 1] = {0, 6, 13, 16, 18, 24, 26};
constexpr int kCodeOf[kItems] = {7,  11, 8,  9,  10, 12, 14, 15, 13, 16, 18, 17, 19,
                                 20, 21, 22, 23, 24, 2,  5,  3,  4,  6,  1,  26, 25};
// The name area of an item button: between the club mark and the count.
constexpr int kNameX = 23, kNameW = 86;

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

int CategoryOf(int item) {
  for (int k = 0; k < kCategories; ++k) {
    if (item < kFirstItem[k + 1]) return k;
  }
  return kCategories - 1;
}

// Batting, pitching, fielding, running, physical, other.
Rgb CategoryColour(int k) {
  static const Rgb kColour[kCategories] = {{200, 70, 60},  {50, 100, 200}, {40, 150, 90},
                                           {230, 150, 30}, {150, 70, 170}, {90, 110, 130}};
  return kColour[k % kCategories];
}
Rgb Light(Rgb c, int amount) {
  auto mix = [amount](int v) { return static_cast<std::uint8_t>(v + (255 - v) * amount / 100); };
  return {mix(c.r), mix(c.g), mix(c.b)};
}

const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = ReadLabels("rensyu.lines");
  return labels;
}

std::string Word(const std::string& key) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: rensyu.lines has no %s\n", key.c_str());
    return {};
  }
  return it->second;
}

bool Fits(const std::string& what, const std::string& text, int tw, int w) {
  if (!text.empty() && tw <= w) return true;
  std::fprintf(stderr, "forge: practice menu label %s is %d px wide, its picture holds %d\n", what.c_str(), tw, w);
  return false;
}

bool Label(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  const std::string text = Word(key);
  if (!Fits(key, text, text.empty() ? 0 : TextWidth(text, style), w) || style.size > h) return false;
  TextCentred(c, x, y, w, h, text, style);
  return true;
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// A word written top to bottom, one character a line, in the box.
bool VerticalLabel(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  const std::string text = Word(key);
  const std::vector<std::string> chars = Characters(text);
  int widest = 0;
  for (const std::string& ch : chars) widest = std::max(widest, TextWidth(ch, style));
  const int tall = static_cast<int>(chars.size()) * style.size;
  if (!Fits(key, text, widest, w) || !Fits(key + " (height)", text, tall, h)) return false;
  int top = y + (h - tall) / 2;
  for (const std::string& ch : chars) {
    TextCentred(c, x, top, w, style.size, ch, style);
    top += style.size;
  }
  return true;
}

template <typename Fn>
std::vector<Frame> Checked(int n, int w, int h, Fn fn, int key = kKey) {
  bool ok = true;
  std::vector<Frame> out = Frames(
      n, w, h, [&](Canvas& c, int i) { ok = fn(c, i) && ok; }, key);
  if (!ok) out.clear();
  return out;
}

std::vector<std::string> ItemNames() {
  std::vector<std::string> names;
  for (const auto& row : forge::Text_Rows(forge::Data_File("practice_items.texts"))) {
    if (row.size() == 1 && !row[0].empty() && row[0][0] != '#') names.push_back(row[0]);
  }
  return names;
}

// ---- Pictures ------------------------------------------------------------------------

std::vector<Frame> Wall() {
  return Checked(
      1, kWallWidth, kWallHeight,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, kWallWidth, kWallHeight, Ramp({222, 230, 214}, {196, 208, 188}, 6));
        // The strip under the menu tags and the well of the item list.
        FillRect(c, 186, 0, 450, 24, C({120, 136, 110}));
        Bevel(c, 349, 48, 193, 362, C({250, 250, 246}), 2, true);
        // The AUTO column and the preview's frame.
        TextStyle ts{12, C({50, 70, 50}), Face::Gothic, true};
        bool ok = Label(c, "WallAuto", 548, 48, 88, 18, ts);
        ok = Label(c, "WallPreview", 548, 258, 88, 18, ts) && ok;
        FrameRect(c, 547, 279, 88, 98, C({90, 110, 80}));
        return ok;
      },
      -1);
}

// Frame 2m plain, 2m + 1 the current menu.
std::vector<Frame> MenuTags() {
  return Checked(10, kMenuW, kMenuH, [](Canvas& c, int f) {
    const bool current = f % 2 == 1;
    const Rgb face = current ? Rgb{250, 248, 236} : Rgb{168, 184, 156};
    FillRoundRect(c, 1, current ? 0 : 3, kMenuW - 2, kMenuH + 4, 5, C({70, 86, 60}));
    FillRoundRect(c, 2, current ? 1 : 4, kMenuW - 4, kMenuH + 2, 4, C(face));
    TextStyle ts{12, current ? C({40, 50, 30}) : C({70, 80, 60}), Face::Gothic, current};
    return Label(c, "Menu" + std::to_string(f / 2), 2, current ? 2 : 5, kMenuW - 4, kMenuH - 5, ts);
  });
}

// Frame 4k not allowed, 4k + 1 normal, 4k + 2 under a drag, 4k + 3 current.
std::vector<Frame> CategoryTags() {
  return Checked(4 * kCategories, kTagW, kTagH, [](Canvas& c, int f) {
    const int k = f / 4, look = f % 4;
    const Rgb colour = CategoryColour(k);
    Rgb face = Light(colour, 55);
    if (look == 0) face = {176, 176, 176};
    if (look == 2) face = {255, 236, 150};
    if (look == 3) face = colour;
    FillRoundRect(c, 0, 1, kTagW + 4, kTagH - 2, 4, C({60, 60, 60}));
    FillRoundRect(c, 1, 2, kTagW + 2, kTagH - 4, 3, C(face));
    TextStyle ts{12, look == 3 ? kWhite : C({40, 40, 40}), Face::Gothic, true};
    if (look == 0) ts.ink = C({120, 120, 120});
    // The count is drawn into the tag's lower part.
    return VerticalLabel(c, "Category" + std::to_string(k), 1, 3, kTagW - 2, 40, ts);
  });
}

// Frame item + 26 x state: 0 normal, 1 current, 2 unavailable.
std::vector<Frame> ItemButtons() {
  const std::vector<std::string> names = ItemNames();
  return Checked(
      3 * kItems, kItemW, kItemH,
      [&names](Canvas& c, int f) {
        const int item = f % kItems, state = f / kItems;
        if (static_cast<int>(names.size()) != kItems) {
          std::fprintf(stderr, "forge: practice_items.texts has %zu names, not 26\n", names.size());
          return false;
        }
        const std::string& name = names[static_cast<std::size_t>(kCodeOf[item] - 1)];
        const Rgb colour = CategoryColour(CategoryOf(item));
        Rgb face = state == 1 ? Rgb{255, 240, 170} : Light(colour, 80);
        if (state == 2) face = {190, 190, 190};
        Bevel(c, 0, 0, kItemW, kItemH, C(face), 2, state == 1);
        FillRect(c, 3, 3, 3, kItemH - 6, C(state == 2 ? Rgb{150, 150, 150} : colour));
        if (state == 1) FrameRect(c, 1, 1, kItemW - 2, kItemH - 2, C({220, 110, 20}));
        TextStyle ts{12, state == 2 ? C({120, 120, 120}) : C({30, 30, 40}), Face::Gothic, true};
        // Long names lose the bold, then get a smaller hand before they are
        // refused.
        while (ts.size > 9 && TextWidth(name, ts) > kNameW) {
          if (ts.bold) {
            ts.bold = false;
          } else {
            --ts.size;
          }
        }
        if (!Fits("item " + std::to_string(item), name, TextWidth(name, ts), kNameW)) return false;
        TextCentred(c, kNameX, 0, kNameW, kItemH, name, ts);
        if (state == 2) {
          for (int y = 3; y < kItemH - 3; y += 2) {
            for (int x = 8 + (y / 2) % 2; x < kItemW - 3; x += 4) c.Set(x, y, C({150, 150, 150}));
          }
        }
        return true;
      },
      -1);
}

// Frame 4k not allowed, 4k + 1 normal, 4k + 2 hovered, 4k + 3 pressed.
std::vector<Frame> AutoButtons() {
  std::vector<Frame> out;
  for (int k = 0; k < 5; ++k) {
    const std::string label = Word("Auto" + std::to_string(k));
    TextStyle probe{11, kWhite, Face::Gothic, true};
    if (!Fits("Auto" + std::to_string(k), label, label.empty() ? 0 : TextWidth(label, probe), kAutoW - 6)) return {};
    ButtonLook look;
    look.face = k == 4 ? Rgb{120, 120, 130} : Rgb{60, 120, 80};
    look.radius = 6;
    look.text_size = 11;
    for (Frame& f : ButtonFrames(kAutoW, kAutoH, label, look)) out.push_back(std::move(f));
  }
  return out;
}

// Frame 0 not the club's item, 1 the club's item.
std::vector<Frame> ClubMarks() {
  return Frames(2, 16, 13, [](Canvas& c, int f) {
    const std::vector<Pt> star = {{8, 0},   {10, 4},   {15, 4.5}, {11, 7.5}, {12.5, 12},
                                  {8, 9.5}, {3.5, 12}, {5, 7.5},  {1, 4.5},  {6, 4}};
    FillPolygon(c, star, C(f == 1 ? Rgb{200, 60, 40} : Rgb{150, 150, 150}));
    if (f == 1) FillEllipse(c, 6, 5, 4, 4, C({255, 220, 80}));
  });
}

std::vector<Frame> Panels() {
  return Frames(
      kCategories, kPanelW, kPanelH,
      [](Canvas& c, int k) {
        const Rgb colour = CategoryColour(k);
        FillRect(c, 0, 0, kPanelW, kPanelH, C(Light(colour, 35)));
        FillRect(c, 4, 2, kPanelW - 6, kPanelH - 4, C(Light(colour, 70)));
      },
      -1);
}

std::vector<Frame> Shadows() {
  return Frames(kCategories, 76, 24, [](Canvas& c, int k) {
    FillEllipse(c, 4, 6, 68, 16, C({200, 200, 196}));
    FillEllipse(c, 14, 9, 48, 10, C(Light(CategoryColour(k), 60)));
  });
}

// Seven-segment digits 0..9.
std::vector<Frame> Digits(Rgb ink, bool outlined) {
  static const std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  return Frames(10, kDigitW, kDigitH, [ink, outlined](Canvas& c, int d) {
    const std::uint8_t s = kSegments[d];
    const std::uint8_t on = C(ink);
    auto h = [&](int y) { FillRect(c, 2, y, 4, 2, on); };  // x 2..5; the outline keeps a pixel free
    auto v = [&](int x, int y) { FillRect(c, x, y, 2, 4, on); };
    if (s & 0x01) h(1);
    if (s & 0x02) v(5, 2);
    if (s & 0x04) v(5, 6);
    if (s & 0x08) h(9);
    if (s & 0x10) v(1, 6);
    if (s & 0x20) v(1, 2);
    if (s & 0x40) h(5);
    if (outlined) Outline(c, C({40, 40, 40}));
  });
}

}  // namespace
}  // namespace draw_rensyu

void AddRensyuPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("rensyu\\REN_WALL.v12", draw_rensyu::Wall);
  add("rensyu\\RENBTN1.V12", draw_rensyu::MenuTags);
  add("rensyu\\RENBTN2.V12", draw_rensyu::CategoryTags);
  add("rensyu\\RENBTN3.V12", draw_rensyu::ItemButtons);
  add("rensyu\\RENBTN4.V12", draw_rensyu::AutoButtons);
  add("rensyu\\RENBTN5.V12", draw_rensyu::ClubMarks);
  add("rensyu\\REN_INW.v12", draw_rensyu::Panels);
  add("rensyu\\RNSHDW.v12", draw_rensyu::Shadows);
  add("rensyu\\SSFNB.v12", [] { return draw_rensyu::Digits({20, 30, 70}, false); });
  add("rensyu\\SSFNW.v12", [] { return draw_rensyu::Digits({255, 255, 255}, true); });
  add("rensyu\\SSFNR.v12", [] { return draw_rensyu::Digits({220, 40, 40}, false); });
}

bool WriteRensyuSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Pictures()) {
    if (m.path.rfind("rensyu\\", 0) != 0) continue;
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) items.push_back({m.path + " " + std::to_string(i), frames[i]});
  }
  return WriteSheet(path, "Practice menu: its pictures", items, 1290);
}

}  // namespace art
