// Pictures of the equipment shopping screen: the wall with its panels, the
// item buttons in their three looks, the item pictures, the name plates,
// the category chips, the in-cart mark, the bought stamp and the three
// buttons; and its contact sheet. The words come from shopping.lines (the
// text linter checks it); a word that does not fit its picture stops the
// forge.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_shopping {
namespace {

constexpr int kItems = 32;
constexpr int kWallWidth = 628;
constexpr int kWallHeight = 460;
constexpr int kTile = 64;
constexpr int kPicture = 100;
constexpr int kPlateWidth = 110;
constexpr int kPlateHeight = 16;
constexpr int kChipWidth = 54;
// The frame of the category chip of each item (as the catalogue gives it).
constexpr int kChipOf[kItems] = {4, 4, 4, 4, 4, 1, 0, 0, 0, 0, 0, 0, 1, 1, 5, 5,
                                 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = ReadLabels("shopping.lines");
  return labels;
}

// The label, or "" (and a message) when the file lacks it.
std::string Word(const std::string& key) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: shopping.lines has no %s\n", key.c_str());
    return {};
  }
  return it->second;
}

// A label centred in the box; false (and a message) when it is missing or
// does not fit.
bool Label(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  const std::string text = Word(key);
  if (text.empty()) return false;
  const int tw = TextWidth(text, style);
  if (tw > w || style.size > h) {
    std::fprintf(stderr, "forge: shopping label %s is %d px wide, its picture holds %d\n", key.c_str(), tw, w);
    return false;
  }
  TextCentred(c, x, y, w, h, text, style);
  return true;
}

template <typename Fn>
std::vector<Frame> Checked(int n, int w, int h, Fn fn, int key = kKey) {
  bool ok = true;
  std::vector<Frame> out = Frames(n, w, h, [&](Canvas& c, int i) { ok = fn(c, i) && ok; }, key);
  if (!ok) out.clear();
  return out;
}

// Colours of the six categories: batting, pitching, fielding, running,
// strength, facilities.
Rgb ChipColour(int chip) {
  static const Rgb kColour[6] = {{200, 70, 60}, {50, 100, 200}, {40, 150, 90}, {230, 150, 30}, {150, 70, 170},
                                 {90, 110, 130}};
  return kColour[chip % 6];
}

// ---- The items ---------------------------------------------------------------------

// Item n drawn into the box (x, y, size x size), on a 100-unit grid.
void Item(Canvas& c, int n, int x, int y, int size) {
  const double k = size / 100.0;
  auto X = [&](double u) { return x + u * k; };
  auto Y = [&](double u) { return y + u * k; };
  auto Rect = [&](double u, double v, double w, double h, Rgb col) {
    FillRect(c, static_cast<int>(X(u)), static_cast<int>(Y(v)), std::max(1, static_cast<int>(w * k)),
             std::max(1, static_cast<int>(h * k)), C(col));
  };
  auto Ell = [&](double u, double v, double w, double h, Rgb col) { FillEllipse(c, X(u), Y(v), w * k, h * k, C(col)); };
  auto Ring = [&](double u, double v, double w, double h, double t, Rgb col) {
    RingEllipse(c, X(u), Y(v), w * k, h * k, t * k, C(col));
  };
  auto Thick = [&](double u0, double v0, double u1, double v1, double t, Rgb col) {
    ThickLine(c, X(u0), Y(v0), X(u1), Y(v1), t * k, C(col));
  };
  const Rgb steel{150, 156, 170}, dark{50, 52, 60}, wood{196, 150, 90}, white{250, 250, 250};
  if (n <= 2) {  // a barbell, heavier plates for the higher grades
    Thick(10, 60, 90, 60, 4, steel);
    for (int side = 0; side < 2; ++side) {
      const double at = side == 0 ? 18 : 70;
      for (int p = 0; p <= n; ++p) Rect(at + (side == 0 ? 4 * p : -4 * p), 38 - 3 * p, 8, 44 + 6 * p, dark);
    }
    Rect(40, 56, 20, 8, {200, 60, 60});
  } else if (n == 3) {  // a tyre on a rope
    Ring(18, 30, 64, 50, 14, dark);
    Thick(50, 30, 50, 8, 3, wood);
  } else if (n == 4) {  // a weighted vest
    FillPolygon(c, {{X(25), Y(15)}, {X(75), Y(15)}, {X(85), Y(85)}, {X(15), Y(85)}}, C({90, 100, 80}));
    for (int i = 0; i < 3; ++i) Rect(24, 30 + 18 * i, 52, 10, dark);
  } else if (n == 5) {  // a heavy ball
    Ell(18, 18, 64, 64, {120, 120, 128});
    Ring(18, 18, 64, 64, 3, dark);
    Thick(34, 26, 34, 74, 2, {200, 60, 60});
  } else if (n == 6 || n == 7 || n == 8) {  // bats
    const Rgb body = n == 6 ? wood : (n == 7 ? Rgb{70, 70, 76} : Rgb{110, 140, 90});
    Thick(14, 86, 80, 20, n == 8 ? 16 : 11, body);
    Thick(10, 90, 20, 80, 5, dark);
    if (n == 6) Ring(60, 30, 18, 18, 4, {220, 60, 60});
  } else if (n >= 9 && n <= 11) {  // pitching machines
    const Rgb body = n == 9 ? Rgb{60, 120, 200} : (n == 10 ? Rgb{200, 60, 60} : Rgb{140, 80, 180});
    Rect(20, 40, 60, 34, body);
    Ell(30, 20, 26, 26, dark);
    Ell(46, 20, 26, 26, dark);
    Thick(30, 74, 20, 94, 4, steel);
    Thick(70, 74, 80, 94, 4, steel);
    if (n == 11) Ring(2, 8, 22, 22, 3, {250, 200, 40});
  } else if (n == 12) {  // the numbered target panel
    Rect(12, 12, 76, 76, {40, 60, 120});
    for (int i = 0; i < 9; ++i) {
      Rect(16 + 24 * (i % 3), 16 + 24 * (i / 3), 20, 20, i % 2 ? Rgb{230, 230, 240} : Rgb{250, 210, 70});
    }
  } else if (n == 13) {  // a training tube
    for (int i = 0; i < 10; ++i) {
      const double a = i * 0.35;
      Thick(20 + 6 * i, 50 + 30 * std::sin(a), 26 + 6 * i, 50 + 30 * std::sin(a + 0.35), 6, {220, 90, 40});
    }
    Rect(10, 40, 10, 24, dark);
    Rect(80, 36, 10, 24, dark);
  } else if (n == 14) {  // the meditation stick
    Thick(20, 88, 78, 12, 8, wood);
    Thick(66, 28, 84, 6, 14, wood);
  } else if (n == 15) {  // a ground roller
    Ell(30, 50, 44, 40, steel);
    Ring(30, 50, 44, 40, 3, dark);
    Thick(52, 70, 86, 14, 4, dark);
  } else if (n == 16) {  // a protective net
    Rect(14, 14, 4, 76, dark);
    Rect(82, 14, 4, 76, dark);
    for (int i = 0; i <= 6; ++i) {
      Thick(18, 16 + 12 * i, 82, 16 + 12 * i, 1, {90, 90, 90});
      Thick(18 + 10.6 * i, 16, 18 + 10.6 * i, 88, 1, {90, 90, 90});
    }
  } else if (n == 17) {  // a light tower
    Rect(46, 36, 8, 60, steel);
    Rect(22, 8, 56, 28, dark);
    for (int i = 0; i < 6; ++i) Ell(26 + 17 * (i % 3), 11 + 12 * (i / 3), 12, 10, {255, 240, 150});
  } else if (n == 18) {  // the indoor hall
    FillPolygon(c, {{X(8), Y(46)}, {X(50), Y(14)}, {X(92), Y(46)}}, C({70, 100, 150}));
    Rect(14, 46, 72, 44, {220, 220, 210});
    Rect(42, 62, 16, 28, {120, 90, 60});
  } else if (n == 19) {  // an own ground
    Rect(4, 4, 92, 92, {90, 160, 80});
    FillPolygon(c, {{X(50), Y(88)}, {X(14), Y(52)}, {X(50), Y(16)}, {X(86), Y(52)}}, C({200, 160, 110}));
    FillPolygon(c, {{X(50), Y(74)}, {X(28), Y(52)}, {X(50), Y(30)}, {X(72), Y(52)}}, C({90, 160, 80}));
  } else if (n >= 20 && n <= 29) {  // the coaching books, thick ones for the higher level
    static const Rgb kSubject[5] = {{50, 100, 200}, {200, 70, 60}, {230, 150, 30}, {40, 150, 90}, {150, 70, 170}};
    const Rgb cover = kSubject[(n - 20) % 5];
    const double thick = n >= 25 ? 20 : 9;
    Rect(22, 14, 56, 72, cover);
    Rect(22 + 56, 18, thick, 68, {240, 236, 220});
    Rect(30, 28, 40, 8, white);
    if (n >= 25) Rect(30, 42, 40, 4, {250, 210, 70});
  } else if (n == 30) {  // a video camera on its stand
    Rect(22, 26, 48, 30, dark);
    Ell(66, 30, 20, 22, {70, 80, 110});
    Thick(46, 56, 26, 94, 3, steel);
    Thick(46, 56, 66, 94, 3, steel);
    Ell(28, 30, 8, 8, {220, 40, 40});
  } else {  // a new uniform shirt
    FillPolygon(c, {{X(30), Y(14)}, {X(70), Y(14)}, {X(92), Y(34)}, {X(80), Y(46)}, {X(72), Y(40)}, {X(72), Y(88)},
                    {X(28), Y(88)}, {X(28), Y(40)}, {X(20), Y(46)}, {X(8), Y(34)}},
                C({240, 240, 246}));
    Thick(50, 18, 50, 88, 2, {40, 60, 140});
    Rect(56, 50, 10, 12, {40, 60, 140});
  }
}

// ---- Pictures ------------------------------------------------------------------------

// 96 frames: per item not available (owned or too dear), hovered, affordable.
std::vector<Frame> ListButtons() {
  return Frames(3 * kItems, kTile, kTile, [](Canvas& c, int f) {
    const int item = f / 3, look = f % 3;
    static const Rgb kFace[3] = {{168, 168, 172}, {255, 236, 170}, {236, 242, 250}};
    Bevel(c, 0, 0, kTile, kTile, C(kFace[look]), 2, look == 1);
    Item(c, item, 10, 6, 44);
    FillRect(c, 4, 52, 56, 8, C(ChipColour(kChipOf[item])));
    if (look == 0) {
      for (int y = 2; y < kTile - 2; y += 2) {
        for (int x = 2 + (y / 2) % 2; x < kTile - 2; x += 2) c.Set(x, y, C({140, 140, 144}));
      }
    }
    if (look == 1) FrameRect(c, 1, 1, kTile - 2, kTile - 2, C({230, 120, 20}));
  }, -1);
}

std::vector<Frame> ItemPictures() {
  return Frames(kItems, kPicture, kPicture, [](Canvas& c, int item) {
    Gradient(c, 0, 0, kPicture, kPicture, Ramp({250, 250, 255}, {210, 220, 236}, 5));
    FrameRect(c, 0, 0, kPicture, kPicture, C({120, 130, 150}));
    Item(c, item, 4, 4, kPicture - 8);
  }, -1);
}

std::vector<Frame> NamePlates() {
  return Checked(kItems, kPlateWidth, kPlateHeight, [](Canvas& c, int item) {
    FillRoundRect(c, 0, 0, kPlateWidth, kPlateHeight, 3, C({40, 56, 90}));
    TextStyle ts{12, kWhite, Face::Gothic, true};
    return Label(c, "Item" + std::to_string(item), 2, 0, kPlateWidth - 4, kPlateHeight, ts);
  });
}

std::vector<Frame> Chips() {
  return Checked(6, kChipWidth, kPlateHeight, [](Canvas& c, int chip) {
    FillRoundRect(c, 0, 0, kChipWidth, kPlateHeight, 7, C(ChipColour(chip)));
    TextStyle ts{12, kWhite, Face::Gothic, true};
    return Label(c, "Chip" + std::to_string(chip), 0, 0, kChipWidth, kPlateHeight, ts);
  });
}

// The in-cart mark: a ribbon across the button's lower corner.
std::vector<Frame> InCart() {
  return Checked(1, kTile, kTile, [](Canvas& c, int) {
    FillRoundRect(c, 2, 2, 20, 20, 10, C({230, 90, 30}));
    FillPolygon(c, {{7, 11}, {10, 16}, {17, 6}, {18, 8}, {10, 19}, {5, 13}}, kWhite);
    FillRect(c, 14, 44, 50, 14, C({230, 90, 30}));
    TextStyle ts{11, kWhite, Face::Gothic, true};
    return Label(c, "InCart", 14, 44, 50, 14, ts);
  });
}

// The bought stamp: a red seal over the button.
std::vector<Frame> Bought() {
  return Checked(1, kTile, kTile, [](Canvas& c, int) {
    RingEllipse(c, 6, 10, 52, 44, 3, C({210, 30, 30}));
    TextStyle ts{13, C({210, 30, 30}), Face::Gothic, true};
    return Label(c, "Bought", 6, 10, 52, 44, ts);
  });
}

std::vector<Frame> Btn(const char* key, int w, int h, Rgb face, int text) {
  const std::string label = Word(key);
  TextStyle probe{text, kWhite, Face::Gothic, true};
  if (label.empty() || TextWidth(label, probe) > w - 4) {
    std::fprintf(stderr, "forge: shopping button label %s does not fit %d x %d\n", key, w, h);
    return {};
  }
  ButtonLook look;
  look.face = face;
  look.radius = 5;
  look.text_size = text;
  return ButtonFrames(w, h, label, look);
}

// A heading band with its label.
bool Heading(Canvas& c, const char* key, int x, int y, int w) {
  FillRect(c, x, y, w, 18, C({40, 56, 90}));
  TextStyle ts{12, kWhite, Face::Gothic, true};
  return Label(c, key, x + 6, y, w - 12, 18, ts);
}

bool SmallLabel(Canvas& c, const char* key, int x, int y, int w) {
  TextStyle ts{12, C({40, 56, 90}), Face::Gothic, true};
  return Label(c, key, x, y, w, 16, ts);
}

std::vector<Frame> Wall() {
  return Checked(1, kWallWidth, kWallHeight, [](Canvas& c, int) {
    Gradient(c, 0, 0, kWallWidth, kWallHeight, Ramp({226, 232, 240}, {200, 210, 224}, 6));
    // The grid's panel and its scroll bar's groove.
    Bevel(c, 6, 22, 300, 424, C({246, 246, 250}), 2, true);
    bool ok = Heading(c, "WallList", 6, 2, 300);
    // The details.
    Bevel(c, 312, 22, 310, 186, C({252, 252, 248}), 2, true);
    ok = Heading(c, "WallDetail", 312, 2, 310) && ok;
    ok = SmallLabel(c, "WallPrice", 428, 66, 40) && ok;
    FillRect(c, 486, 66, 36, 14, C({236, 236, 228}));
    Line(c, 428, 90, 618, 90, C({180, 180, 170}));
    // The cart.
    Bevel(c, 312, 214, 310, 164, C({252, 252, 248}), 2, true);
    ok = Heading(c, "WallCart", 312, 196, 310) && ok;
    for (int i = 0; i < 5; ++i) {
      FillRect(c, 326, 221 + 20 * i, 282, 19, C(i % 2 ? Rgb{244, 244, 238} : Rgb{236, 238, 232}));
      FillRect(c, 486, 223 + 20 * i, 36, 14, C({250, 250, 246}));
    }
    Line(c, 326, 325, 608, 325, C({150, 150, 140}));
    ok = SmallLabel(c, "WallTotal", 420, 330, 60) && ok;
    FillRect(c, 486, 330, 36, 14, C({250, 250, 246}));
    ok = SmallLabel(c, "WallLeft", 420, 354, 60) && ok;
    FillRect(c, 486, 354, 36, 14, C({250, 250, 246}));
    return ok;
  }, -1);
}

}  // namespace
}  // namespace draw_shopping

void AddShoppingPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("shopping\\SHP_WALL.v12", draw_shopping::Wall);
  add("shopping\\SHPLISTBTN.v12", draw_shopping::ListButtons);
  add("shopping\\SHPBUY.v12", draw_shopping::InCart);
  add("shopping\\SHPNAMEP.v12", draw_shopping::NamePlates);
  add("shopping\\SHPVP.v12", draw_shopping::ItemPictures);
  add("shopping\\SHPZUMI.v12", draw_shopping::Bought);
  add("shopping\\SHPCCHIP.v12", draw_shopping::Chips);
  add("shopping\\SHPBTN01.v12", [] { return draw_shopping::Btn("ButtonBuy", 84, 30, {30, 140, 80}, 13); });
  add("shopping\\SHPBTN02.v12", [] { return draw_shopping::Btn("ButtonEmpty", 84, 30, {120, 120, 130}, 13); });
  add("shopping\\SHPBTN03.v12", [] { return draw_shopping::Btn("ButtonRemove", 40, 18, {190, 70, 60}, 11); });
}

bool WriteShoppingSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Pictures()) {
    if (m.path.rfind("shopping\\", 0) != 0) continue;
    const std::vector<Frame> frames = m.draw();
    const std::size_t limit = m.path == "shopping\\SHPLISTBTN.v12" ? 24 : frames.size();
    for (std::size_t i = 0; i < frames.size() && i < limit; ++i) {
      items.push_back({m.path + " " + std::to_string(i), frames[i]});
    }
  }
  return WriteSheet(path, "Equipment shopping: its pictures", items, 1290);
}

}  // namespace art
