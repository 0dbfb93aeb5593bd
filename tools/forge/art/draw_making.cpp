// Pictures of the school-creation chain: the event-mode choice, the school
// choice, the emblem, the school song, the uniform colours, the school wear
// and building, and the director.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/prefecture_map.h"
#include "data/school.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_rules.h"

namespace art {

// Part pictures of the portraits, shared with the director's screen.
std::vector<Frame> PortraitPart(const char* path);

namespace draw_making {
namespace {

// The words of making.lines by name.
const char* W(const char* key) { return art::Label("making.lines", key); }

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }
std::uint8_t Light(Rgb c) { return Near(c.r + (255 - c.r) / 2, c.g + (255 - c.g) / 2, c.b + (255 - c.b) / 2); }

void ChainWall(Canvas& c, const std::string& title, const std::string& prompt) {
  Gradient(c, 0, 0, c.w, c.h, Ramp({238, 242, 236}, {214, 226, 210}, 6));
  const std::uint8_t weave = Near(226, 234, 222);
  for (int y = 0; y < c.h; ++y) {
    for (int x = (y % 8); x < c.w; x += 8) c.Set(x, y, weave);
  }
  Gradient(c, 0, 0, c.w, 26, Ramp({90, 150, 90}, {40, 100, 50}, 5));
  FillRect(c, 0, 26, c.w, 2, C({30, 70, 40}));
  TextStyle ts{14, kWhite, Face::Gothic, true};
  ts.shadow = C({20, 50, 30});
  Text(c, 12, 6, title, ts);
  if (!prompt.empty()) {
    TextStyle p{12, C({40, 60, 40})};
    Text(c, c.w - TextWidth(prompt, p) - 12, 8, prompt, TextStyle{12, kWhite});
  }
  FillRect(c, 0, c.h - 32, c.w, 32, C({219, 219, 219}));
}

void Box(Canvas& c, int x, int y, int w, int h, const std::string& caption) {
  FillRoundRect(c, x, y, w, h, 6, C({120, 140, 120}));
  FillRoundRect(c, x + 1, y + 1, w - 2, h - 2, 5, C({250, 252, 248}));
  if (!caption.empty()) {
    TextStyle ts{12, kWhite, Face::Gothic, true};
    const int tw = TextWidth(caption, ts) + 14;
    FillRoundRect(c, x + 6, y - 8, tw, 16, 4, C({60, 120, 70}));
    TextCentred(c, x + 6, y - 8, tw, 16, caption, ts);
  }
}

std::vector<Frame> One(int w, int h, void (*fn)(Canvas&)) {
  std::vector<Frame> out;
  Frame f{Canvas(w, h, kWhite), -1};
  fn(f.canvas);
  out.push_back(std::move(f));
  return out;
}

std::vector<Frame> Btn(int w, int h, const char* label, Rgb face, int text = 12) {
  ButtonLook look;
  look.face = face;
  look.radius = 5;
  look.text_size = text;
  return ButtonFrames(w, h, label, look);
}

// Choice pictures: frame 1 plain, 2 under the mouse, 3 chosen. As a
// picture button (button = true) the frames are the four button states.
std::vector<Frame> ChoiceCard(int w, int h, const char* label, const char* note, Rgb face, bool button = false) {
  std::vector<Frame> out;
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(w, h, kKey), kKey};
    ButtonLook look;
    look.face = s == 3 ? face : (s == 2 ? Rgb{static_cast<std::uint8_t>((face.r + 200) / 2), static_cast<std::uint8_t>((face.g + 200) / 2),
                                                static_cast<std::uint8_t>((face.b + 200) / 2)}
                                        : Rgb{160, 166, 176});
    look.radius = 8;
    if (button) look.face = face;
    Button(f.canvas, 0, 0, w, h, button ? static_cast<ButtonState>(s) : (s == 0 ? kDisabled : (s == 3 ? kPressed : kNormal)),
           "", look);
    TextStyle big{h > 100 ? 22 : 16, kWhite, Face::Gothic, true};
    big.shadow = Near(60, 60, 70);
    TextCentred(f.canvas, 0, 0, w, h * 3 / 5, label, big);
    TextStyle small{12, kWhite};
    TextCentred(f.canvas, 0, h / 2, w, h / 2, note, small);
    out.push_back(std::move(f));
  }
  return out;
}

// ---- Event mode --------------------------------------------------------------------

void EventWall(Canvas& c) {
  ChainWall(c, W("EventModeTitle"), "");
  TextStyle ts{16, C({40, 60, 40}), Face::Gothic, true};
  TextCentred(c, 0, 70, c.w, 40, W("EventModePrompt"), ts);
  TextStyle note{12, C({70, 90, 70})};
  TextCentred(c, 0, 320, c.w, 20, W("EventModeNote"), note);
}

// ---- School choice ------------------------------------------------------------------

void SchoolWall(Canvas& c) {
  ChainWall(c, W("SchoolChoiceTitle"), "");
  // The sea of the map: an L of the right column and the band under the
  // chart, on which the prefecture tiles lie.
  const std::vector<std::uint8_t> sea = Ramp({170, 210, 240}, {120, 170, 220}, 5);
  Gradient(c, 464, 28, 172, 395, sea);
  Gradient(c, 172, 228, 292, 195, Ramp({160, 204, 238}, {120, 170, 220}, 5));
  const std::uint8_t shore = C({100, 150, 200});
  FillRect(c, 172, 228, 292, 1, shore);
  FillRect(c, 463, 28, 1, 200, shore);
  TextStyle ts{12, C({40, 60, 90}), Face::Gothic, true};
  Text(c, 472, 36, W("Prefecture"), ts);
}

// One tile of a prefecture at its hot spot's size, coloured by its region;
// the highlighted set in a warm colour.
std::vector<Frame> MapPieces(bool lit) {
  static const Rgb kRegionFace[forge::kRegions] = {{150, 200, 120}, {120, 186, 110}, {196, 200, 110}, {226, 184, 96},
                                                   {120, 190, 160}, {200, 176, 120}, {214, 160, 130}, {180, 200, 120},
                                                   {160, 190, 100}, {200, 190, 110}};
  std::vector<Frame> out;
  for (int p = 0; p < PREFECTURES; ++p) {
    const PrefectureMapEntry& e = PrefectureMap[p];
    const int w = e.right - e.left, h = e.bottom - e.top;
    Frame f{Canvas(w, h, kWhite), -1};
    const Rgb face = lit ? Rgb{250, 150, 60} : kRegionFace[forge::kPrefectureRules[p].region];
    FillRect(f.canvas, 0, 0, w, h, C({60, 90, 60}));
    FillRect(f.canvas, 1, 1, w - 2, h - 2, C(face));
    FillRect(f.canvas, 1, 1, w - 2, 1, Light(face));
    const std::string name = forge::kPrefectureRules[p].name;
    TextStyle ts{12, lit ? kWhite : C({30, 50, 30}), Face::Gothic, lit};
    if (TextWidth(name, ts) > w - 2) {
      ts.size = 10;
      ts.bold = false;
    }
    TextCentred(f.canvas, 0, 0, w, h, name, ts);
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Frame> Prompts() {
  return Frames(2, 200, 64, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 200, 64, 8, C({60, 110, 70}));
    FillRoundRect(c, 2, 2, 196, 60, 7, C({250, 252, 240}));
    TextStyle ts{12, C({40, 60, 40}), Face::Gothic, true};
    if (n == 0) {
      TextCentred(c, 0, 12, 200, 20, W("MapHint1"), ts);
      TextCentred(c, 0, 32, 200, 20, W("MapHint2"), ts);
    } else {
      // The program shows the new-school button over the lower half of
      // this panel ((2, 32) to (142, 60) of the frame), so the words keep
      // to the upper half.
      TextCentred(c, 0, 3, 200, 14, W("ListHint1"), ts);
      TextCentred(c, 0, 17, 200, 14, W("ListHint2"), ts);
    }
  });
}

void NewSchoolForm(Canvas& c) {
  FillRect(c, 0, 0, c.w, c.h, C({236, 240, 232}));
  Box(c, 8, 20, c.w - 16, 80, W("NewSchoolHead"));
  TextStyle label{12, C({50, 70, 50}), Face::Gothic, true};
  Text(c, 52, 46, W("SchoolKind"), label);
  Text(c, 140, 46, W("SchoolName"), label);
}

void ChartFrame(Canvas& c) {
  // The chart's ground: a dark panel with the rings of the six steps and
  // the eight axes around the centre (146, 113).
  FillRect(c, 0, 0, c.w, c.h, C({53, 53, 53}));
  FillRect(c, 1, 1, c.w - 2, c.h - 2, C({70, 76, 86}));
  const int cx = 146, cy = 113;
  for (int s = 6; s >= 1; --s) {
    std::vector<Pt> ring = {{cx + 10.0 * s, cy - 10.0 * s}, {cx + 14.0 * s, cy + 0.0}, {cx + 10.0 * s, cy + 10.0 * s},
                            {cx + 0.0, cy + 14.0 * s},      {cx - 10.0 * s, cy + 10.0 * s}, {cx - 14.0 * s, cy + 0.0},
                            {cx - 10.0 * s, cy - 10.0 * s}, {cx + 0.0, cy - 14.0 * s}};
    FillPolygon(c, ring, s % 2 ? C({84, 92, 104}) : C({96, 104, 118}));
  }
  for (int i = 0; i < 4; ++i) {
    const int dx[4] = {14, 10, 0, -10}, dy[4] = {0, 10, 14, 10};
    Line(c, cx - dx[i] * 6, cy - dy[i] * 6, cx + dx[i] * 6, cy + dy[i] * 6, C({130, 138, 150}));
  }
  TextStyle ts{12, C({219, 219, 219}), Face::Gothic, true};
  Text(c, 222, 204, W("Results"), ts);
  // The eight axes, named where each ends, by the team grade it shows:
  // upper right batting, right power, lower right bunting, bottom running,
  // lower left fielding, left pitching, upper left the statistics, top the
  // whole team.
  TextStyle axis{12, C({236, 236, 200}), Face::Gothic, true};
  const auto right_of = [&](int x, int y, const char* label) { Text(c, x, y - 6, label, axis); };
  const auto left_of = [&](int x, int y, const char* label) { Text(c, x - TextWidth(label, axis), y - 6, label, axis); };
  const auto centred = [&](int x, int y, const char* label) {
    TextCentred(c, x - 30, y - 6, 60, 12, label, axis);
  };
  right_of(cx + 64, cy - 66, "打撃");
  right_of(cx + 88, cy, W("LongHitting"));
  right_of(cx + 64, cy + 62, W("SmallBall"));
  centred(cx, cy + 92, "走力");
  left_of(cx - 64, cy + 62, "守備");
  left_of(cx - 88, cy, "投手");
  left_of(cx - 64, cy - 66, W("Record"));
  centred(cx, cy - 92, W("Overall"));
}

// ---- Emblem ----------------------------------------------------------------------------

const Rgb kEmblemColours[8] = {{200, 40, 50},  {40, 80, 180}, {40, 140, 70}, {230, 180, 40},
                               {120, 60, 160}, {30, 30, 40},  {240, 240, 240}, {230, 120, 40}};

void EmblemWall(Canvas& c) {
  ChainWall(c, W("EmblemFlagTitle"), "");
  const char* const kRows[4] = {W("EmblemTop"), W("EmblemMiddle"), W("EmblemBottom"), W("FlagColour")};
  const int ys[4] = {94, 184, 274, 286};
  for (int r = 0; r < 3; ++r) Box(c, 12, ys[r] - 14, 350, 84, kRows[r]);
  Box(c, 390, ys[3] - 14, 232, 84, kRows[3]);
  Box(c, 390, 60, 232, 186, W("Finished"));
  // The flag colour's number (drawn by the program at (497, 254)) stands in
  // a labelled field at the foot of the preview, not loose under the flag.
  // The label keeps clear of the colour box's tag just below it.
  TextStyle ts{12, C({50, 70, 50}), Face::Gothic, true};
  Text(c, 497 - 6 - TextWidth(W("FlagColourNumber"), ts), 250, W("FlagColourNumber"), ts);
  FillRect(c, 494, 251, 30, 16, C({120, 140, 120}));
  FillRect(c, 495, 252, 28, 14, C({250, 252, 248}));
}

// Part 3 (the ground): shapes in colours; part 2 (the middle): a
// character; part 1 (the top): ornaments. Frame 0 of each part is "none".
std::vector<Frame> EmblemParts() {
  // The kanji of making.lines' one row, parted by spaces, then letters.
  static const std::vector<std::string> kChars = [] {
    std::vector<std::string> chars;
    const std::string row = W("EmblemKanji");
    for (std::size_t at = 0; at < row.size();) {
      const std::size_t end = std::min(row.find(' ', at), row.size());
      chars.push_back(row.substr(at, end - at));
      at = end + 1;
    }
    for (const char* letter : {"A", "B", "K", "M", "S", "T", "H", "N"}) chars.push_back(letter);
    return chars;
  }();
  return Frames(296, 48, 48, [](Canvas& c, int n) {
    int part, v;
    if (n < 72) { part = 1; v = n; } else if (n < 160) { part = 2; v = n - 72; } else { part = 3; v = n - 160; }
    if (v == 0) {
      TextStyle ts{12, C({150, 150, 150})};
      TextCentred(c, 0, 0, 48, 48, "なし", ts);
      return;
    }
    const Rgb col = kEmblemColours[(v - 1) % 8];
    const std::uint8_t fill = C(col), rim = Near(col.r / 2, col.g / 2, col.b / 2);
    if (part == 3) {
      const int shape = (v - 1) / 8 % 17;
      switch (shape % 6) {
        case 0: FillEllipse(c, 2, 2, 44, 44, rim); FillEllipse(c, 4, 4, 40, 40, fill); break;
        case 1: FillPolygon(c, {{4, 4}, {44, 4}, {44, 24}, {24, 46}, {4, 24}}, rim);
                FillPolygon(c, {{6, 6}, {42, 6}, {42, 23}, {24, 43}, {6, 23}}, fill); break;
        case 2: FillPolygon(c, {{24, 1}, {47, 24}, {24, 47}, {1, 24}}, rim); FillPolygon(c, {{24, 4}, {44, 24}, {24, 44}, {4, 24}}, fill); break;
        case 3: {
          std::vector<Pt> hex, in;
          for (int i = 0; i < 6; ++i) {
            const double a = M_PI / 3 * i + M_PI / 6;
            hex.push_back({24 + 23 * std::cos(a), 24 + 23 * std::sin(a)});
            in.push_back({24 + 20 * std::cos(a), 24 + 20 * std::sin(a)});
          }
          FillPolygon(c, hex, rim);
          FillPolygon(c, in, fill);
          break;
        }
        case 4: {
          std::vector<Pt> star;
          for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + M_PI / 5 * i, r = i % 2 ? 10 : 23;
            star.push_back({24 + r * std::cos(a), 25 + r * std::sin(a)});
          }
          FillPolygon(c, star, fill);
          break;
        }
        default: FillRoundRect(c, 3, 3, 42, 42, 8, rim); FillRoundRect(c, 5, 5, 38, 38, 7, fill); break;
      }
      if (shape >= 6) RingEllipse(c, 9, 9, 30, 30, 1.5, Light(col));
    } else if (part == 2) {
      TextStyle ts{28, fill, Face::Mincho, true};
      ts.outline = (v - 1) % 8 == 6 ? C({60, 60, 60}) : kWhite;
      TextCentred(c, 0, 0, 48, 48, kChars[(v - 1) / 2 % 44], ts);
    } else {
      const int orn = (v - 1) / 8 % 9;
      switch (orn) {
        case 0:  // laurel
          for (int side : {-1, 1}) {
            for (int i = 0; i < 5; ++i) {
              const double a = M_PI / 2 + side * (0.4 + i * 0.42);
              FillEllipse(c, 24 + 20 * std::cos(a) - 3, 26 + 20 * std::sin(a) - 2, 6, 4, fill);
            }
          }
          break;
        case 1: FillPolygon(c, {{24, 0}, {28, 8}, {20, 8}}, fill); FillPolygon(c, {{20, 3}, {28, 3}, {24, 11}}, fill); break;
        case 2: RingEllipse(c, 2, 2, 44, 44, 2.5, fill); break;
        case 3: FillRect(c, 2, 40, 44, 5, fill); break;
        case 4: for (int i = 0; i < 3; ++i) FillPolygon(c, {{12.0 + 12 * i, 2}, {15.0 + 12 * i, 8}, {9.0 + 12 * i, 8}}, fill); break;
        case 5:  // wings
          FillPolygon(c, {{2, 14}, {14, 20}, {14, 30}, {4, 26}}, fill);
          FillPolygon(c, {{46, 14}, {34, 20}, {34, 30}, {44, 26}}, fill);
          break;
        case 6: FillRect(c, 2, 2, 44, 3, fill); FillRect(c, 2, 43, 44, 3, fill); break;
        case 7: for (int i = 0; i < 8; ++i) FillEllipse(c, 22 + 21 * std::cos(i * M_PI / 4), 22 + 21 * std::sin(i * M_PI / 4), 4, 4, fill); break;
        default: RingEllipse(c, 6, 6, 36, 36, 1.5, fill); RingEllipse(c, 1, 1, 46, 46, 1.5, fill); break;
      }
    }
  });
}

std::vector<Frame> Flags() {
  return Frames(8, 156, 110, [](Canvas& c, int n) {
    const Rgb col = kEmblemColours[n];
    FillRect(c, 0, 0, 4, 110, C({120, 90, 60}));  // the pole
    FillEllipse(c, -1, -3, 6, 6, C({220, 190, 80}));
    FillPolygon(c, {{4, 4}, {156, 8}, {150, 55}, {156, 104}, {4, 100}}, Near(col.r * 6 / 10, col.g * 6 / 10, col.b * 6 / 10));
    FillPolygon(c, {{5, 6}, {152, 10}, {146, 55}, {152, 101}, {5, 98}}, C(col));
    FillEllipse(c, 48, 18, 60, 60, n == 6 ? C({200, 40, 50}) : kWhite);
  });
}

// ---- School song ----------------------------------------------------------------------

void SongWall(Canvas& c) {
  ChainWall(c, "校歌", "");
  Box(c, 300, 60, 170, 176, W("Lyrics"));
  FillRect(c, 319, 81, 129, 147, C({252, 250, 240}));
  Box(c, 50, 232, 536, 176, W("Words"));
  FillRect(c, 65, 240, 512, 147, C({252, 250, 240}));
  for (int x = 65; x <= 577; x += 16) FillRect(c, x, 240, 1, 147, C({226, 222, 210}));
  FillRect(c, 472, 76, 18, 156, C({40, 60, 100}));
  TextStyle ts{12, C({50, 70, 50}), Face::Gothic, true};
  Text(c, 200, 31, W("Tune"), ts);
  Text(c, 20, 164, W("LyricsWriting"), ts);
}

// ---- Uniform ---------------------------------------------------------------------------
//
// The figure is drawn on the palette entries of the uniform's first block
// (22..51), which the screen sets from the six colour choices: cap (part 1)
// 22-27, shirt (2) 28-33, trousers (3) 34-39, undershirt (4) 40-44,
// stockings (6) 45-49 and the line colour (5) 50-51, which paints the
// stripes of a striped shirt and trousers and the chest lettering. Nothing
// else of the figure, and nothing of its animation's backdrop, may use an
// entry from 16 to 82.

// Shade k (0 darkest) of a uniform part in the first block.
std::uint8_t PartShade(int part, int k) {
  static const int kFirst[7] = {0, 22, 28, 34, 40, 50, 45};
  static const int kCount[7] = {0, 6, 6, 6, 5, 2, 5};
  return static_cast<std::uint8_t>(kFirst[part] + std::max(0, std::min(k, kCount[part] - 1)));
}

// A colour of the figure that is no part of the uniform.
std::uint8_t Fixed(Rgb c) { return NearFixed(c.r, c.g, c.b); }

constexpr double kFigureCx = 135;
constexpr int kStripePitch = 8;

// The stripes: every 8th pair of columns of the shirt's and the trousers'
// pixels, in the line colour (its dark shade over the shadowed side).
void Stripes(Canvas& c) {
  const int first = static_cast<int>(kFigureCx) - 38;
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      if (((x - first) % kStripePitch + kStripePitch) % kStripePitch >= 2) continue;
      const std::uint8_t v = c.At(x, y);
      const bool shirt = v >= PartShade(2, 0) && v <= PartShade(2, 5);
      const bool trousers = v >= PartShade(3, 0) && v <= PartShade(3, 5);
      if (!shirt && !trousers) continue;
      const int shade = v - (shirt ? PartShade(2, 0) : PartShade(3, 0));
      c.Set(x, y, PartShade(5, shade <= 2 ? 0 : 1));
    }
  }
}

// The bat's swing: the right hand and the bat's angle at step n of 16.
struct Swing {
  double hx, hy, angle;
};
Swing SwingAt(int n) {
  const double t = (n % 16) / 16.0 * 2 * M_PI;
  return {kFigureCx + 60 + 3 * std::sin(t), 174 + 3 * std::cos(t), -M_PI / 2 - 0.3 + 0.25 * std::sin(t)};
}
// Everything the swing moves lies inside this box of the figure.
constexpr int kSwingLeft = 136, kSwingTop = 76, kSwingWidth = 84, kSwingHeight = 118;

void Figure(Canvas& c, bool striped, int step) {
  // A player facing the viewer, 270 x 330, holding a bat in the right hand.
  const double cx = kFigureCx;
  const Rgb skin{240, 190, 150};
  const Swing swing = SwingAt(step);
  // Legs and stockings.
  for (int side : {-1, 1}) {
    FillPolygon(c, {{cx + side * 8, 200}, {cx + side * 40, 200}, {cx + side * 36, 262}, {cx + side * 12, 262}}, PartShade(3, 3));
    FillPolygon(c, {{cx + side * 12, 262}, {cx + side * 36, 262}, {cx + side * 34, 310}, {cx + side * 14, 310}}, PartShade(6, 2));
    FillRect(c, static_cast<int>(cx + side * 14 - (side < 0 ? 20 : 0)), 262, 20, 4, PartShade(6, 4));
    FillEllipse(c, cx + side * 24 - 14, 306, 28, 14, Fixed({40, 40, 44}));
  }
  // Trousers' shading.
  FillRect(c, static_cast<int>(cx) - 1, 206, 2, 56, PartShade(3, 1));
  // Shirt.
  FillPolygon(c, {{cx - 42, 110}, {cx + 42, 110}, {cx + 40, 200}, {cx - 40, 200}}, PartShade(2, 3));
  FillPolygon(c, {{cx + 20, 110}, {cx + 42, 110}, {cx + 40, 200}, {cx + 26, 200}}, PartShade(2, 2));
  // The left arm hangs: undershirt, the shirt's short sleeve, the hand.
  FillPolygon(c, {{cx - 42, 112}, {cx - 62, 120}, {cx - 66, 170}, {cx - 52, 172}, {cx - 42, 140}}, PartShade(4, 2));
  FillEllipse(c, cx - 59 - 8, 168, 16, 16, Fixed(skin));
  FillPolygon(c, {{cx - 40, 110}, {cx - 58, 116}, {cx - 64, 138}, {cx - 46, 142}}, PartShade(2, 3));
  // The right arm holds the bat: the forearm follows the hand.
  ThickLine(c, cx + 56, 136, swing.hx, swing.hy, 12, PartShade(4, 2));
  FillPolygon(c, {{cx + 40, 110}, {cx + 58, 116}, {cx + 64, 138}, {cx + 46, 142}}, PartShade(2, 2));
  if (striped) Stripes(c);
  // The belt over the stripes.
  FillRect(c, static_cast<int>(cx) - 40, 196, 80, 8, Fixed({40, 40, 50}));
  // Lettering across the chest, in the line colour.
  TextStyle ts{18, PartShade(5, 1), Face::Gothic, true};
  ts.outline = PartShade(5, 0);
  TextCentred(c, static_cast<int>(cx) - 40, 124, 80, 24, "ＨＩＧＨ", ts);
  // Head and cap.
  FillRect(c, static_cast<int>(cx) - 9, 92, 18, 20, Fixed({224, 170, 130}));
  FillEllipse(c, cx - 24, 44, 48, 54, Fixed(skin));
  FillEllipse(c, cx - 13, 68, 6, 7, Fixed({40, 30, 30}));
  FillEllipse(c, cx + 7, 68, 6, 7, Fixed({40, 30, 30}));
  ThickLine(c, cx - 7, 86, cx + 7, 86, 2, Fixed({170, 80, 70}));
  FillEllipse(c, cx - 26, 30, 52, 36, PartShade(1, 3));
  FillRect(c, static_cast<int>(cx) - 26, 48, 52, 10, PartShade(1, 3));
  FillEllipse(c, cx - 30, 52, 60, 12, PartShade(1, 1));
  FillEllipse(c, cx - 8, 36, 16, 12, PartShade(1, 5));
  // The bat over the shoulder, then the hand round its grip.
  const double a = swing.angle;
  ThickLine(c, swing.hx, swing.hy, swing.hx + 90 * std::cos(a), swing.hy + 90 * std::sin(a), 6, Fixed({190, 150, 90}));
  ThickLine(c, swing.hx, swing.hy, swing.hx + 18 * std::cos(a), swing.hy + 18 * std::sin(a), 4, Fixed({60, 50, 40}));
  FillEllipse(c, swing.hx - 8, swing.hy - 8, 16, 16, Fixed(skin));
}

void UniformWall(Canvas& c) {
  ChainWall(c, W("Uniform"), "");
  for (int i = 0; i < 3; ++i) {
    Box(c, 16, 70 + 112 * i, 152, 96, "");
    Box(c, 476, 70 + 112 * i, 152, 96, "");
  }
  FillRoundRect(c, 180, 70, 276, 345, 10, C({200, 216, 200}));
  FillRoundRect(c, 182, 72, 272, 341, 9, C({236, 244, 236}));
}

// The figure at rest (frame 0 plain, 1 striped).
std::vector<Frame> UniformFigure() {
  std::vector<Frame> out;
  for (int striped = 0; striped < 2; ++striped) {
    Frame f{Canvas(270, 330, kKey), kKey};
    Figure(f.canvas, striped != 0, 0);
    out.push_back(std::move(f));
  }
  return out;
}

// The slow bat swing, sixteen steps a cycle (frames 0-15 plain, 16-31
// striped). The screen draws each step over the last one, so every frame
// paints the whole box the swing moves in, on the figure panel's colour.
std::vector<Frame> UniformAnimation() {
  return Frames(32, 270, 330, [](Canvas& c, int n) {
    FillRect(c, kSwingLeft, kSwingTop, kSwingWidth, kSwingHeight, C({236, 244, 236}));
    Figure(c, n >= 16, n % 16);
  });
}

std::vector<Frame> PartLabels() {
  static const char* const kLabels[8] = {W("Cap"),      W("Shirt"),      W("Shirt"), W("Trousers"),
                                         W("Trousers"), W("Undershirt"), W("Trim"),  W("Stockings")};
  return Frames(8, 120, 18, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 120, 18, 4, C({60, 120, 70}));
    TextStyle ts{12, kWhite, Face::Gothic, true};
    TextCentred(c, 0, 0, 120, 18, kLabels[n], ts);
  });
}

// Colour numbers: frame n shows n; the striped patterns of the shirt and
// the trousers (13-18) say so.
std::vector<Frame> ColourNumbers() {
  return Frames(19, 72, 20, [](Canvas& c, int n) {
    TextStyle ts{14, C({40, 60, 40}), Face::Gothic, true};
    TextCentred(c, 0, 0, 72, 20, (n > 12 ? std::string(W("Stripes")) + " " : std::string()) + std::to_string(n), ts);
  });
}

std::vector<Frame> Arrow(bool left) {
  std::vector<Frame> out;
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(24, 24, kKey), kKey};
    ButtonLook look;
    look.face = {60, 120, 70};
    look.radius = 12;
    Button(f.canvas, 0, 0, 24, 24, static_cast<ButtonState>(s), "", look);
    const double d = s == kPressed ? 1 : 0;
    const std::uint8_t ink = s == 0 ? C({220, 220, 220}) : kWhite;
    if (left) FillPolygon(f.canvas, {{15 + d, 6 + d}, {15 + d, 18 + d}, {7 + d, 12 + d}}, ink);
    else FillPolygon(f.canvas, {{9 + d, 6 + d}, {9 + d, 18 + d}, {17 + d, 12 + d}}, ink);
    out.push_back(std::move(f));
  }
  return out;
}

// ---- School wear and building -----------------------------------------------------------

void WearWall(Canvas& c) { ChainWall(c, W("SchoolWear"), ""); }

void BuildingWall(Canvas& c) { ChainWall(c, W("Building"), ""); }

}  // namespace
}  // namespace draw_making

// The six buildings as their plates name them: the clock tower, brick,
// red, white, glass and wooden buildings; only the first has a tower.
BuildingStyle SchoolBuildingStyle(int n) {
  static const BuildingStyle kStyles[6] = {
      {{236, 232, 220}, 2, true},  {{160, 84, 56}, 3, false},   {{210, 70, 60}, 3, false},
      {{236, 236, 242}, 2, false}, {{170, 205, 230}, 3, false}, {{176, 128, 82}, 2, false}};
  return kStyles[((n % 6) + 6) % 6];
}

namespace draw_making {
namespace {

// A school building of one of six styles, 160 x 144.
void Building(Canvas& c, int n) {
  Gradient(c, 0, 0, 160, 144, Ramp({170, 210, 250}, {220, 236, 250}, 5));
  FillRect(c, 0, 112, 160, 32, C({110, 170, 90}));
  FillRect(c, 0, 120, 160, 24, C({190, 160, 120}));
  const BuildingStyle style = SchoolBuildingStyle(n);
  const Rgb wall = style.wall;
  const int floors = style.floors;
  const int top = 112 - floors * 22;
  FillRect(c, 14, top, 132, 112 - top, Near(wall.r * 7 / 10, wall.g * 7 / 10, wall.b * 7 / 10));
  FillRect(c, 15, top + 1, 130, 111 - top, C(wall));
  const int kind = ((n % 6) + 6) % 6;
  const std::uint8_t grain = Near(wall.r * 8 / 10, wall.g * 8 / 10, wall.b * 8 / 10);
  if (kind == 1) {
    // Brick courses.
    for (int y = top + 4; y < 112; y += 4) FillRect(c, 15, y, 130, 1, grain);
  } else if (kind == 5) {
    // Wooden boards.
    for (int x = 19; x < 145; x += 6) FillRect(c, x, top + 1, 1, 111 - top, grain);
  }
  for (int f = 0; f < floors; ++f) {
    for (int w = 0; w < 7; ++w) {
      if (kind == 4) {
        // Glass from floor to ceiling.
        FillRect(c, 18 + w * 18, top + 3 + f * 22, 16, 17, C({90, 140, 200}));
      }
      FillRect(c, 20 + w * 18, top + 6 + f * 22, 12, 10, C({90, 140, 200}));
      FillRect(c, 20 + w * 18, top + 6 + f * 22, 12, 2, C({160, 200, 240}));
    }
  }
  if (style.clock_tower) {
    FillRect(c, 66, top - 28, 28, 28, C(wall));
    FillEllipse(c, 71, top - 24, 18, 18, kWhite);
    Line(c, 80, top - 15, 80, top - 21, C({40, 40, 40}));
    Line(c, 80, top - 15, 84, top - 15, C({40, 40, 40}));
    FillPolygon(c, {{62, top - 28.0}, {98, top - 28.0}, {80, top - 44.0}}, C({80, 90, 110}));
  } else {
    FillPolygon(c, {{10, top + 0.0}, {150, top + 0.0}, {140, top - 12.0}, {20, top - 12.0}}, C({80, 90, 110}));
  }
  FillRect(c, 70, 92, 20, 20, C({120, 90, 60}));
}

std::vector<Frame> BuildingPlates() {
  static const char* const kNames[6] = {W("ClockTower"),    W("Brick"), W("RedBuilding"),
                                        W("WhiteBuilding"), W("Glass"), W("Wooden")};
  return Frames(6, 154, 18, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 154, 18, 4, C({60, 120, 70}));
    TextStyle ts{12, kWhite, Face::Gothic, true};
    TextCentred(c, 0, 0, 154, 18, kNames[n], ts);
  });
}

std::vector<Frame> SelectFrame(int w, int h, Rgb col, bool dashed) {
  return Frames(1, w, h, [=](Canvas& c, int) {
    for (int i = 0; i < 3; ++i) {
      for (int x = i; x < w - i; ++x) {
        if (!dashed || (x / 6) % 2 == 0) {
          c.Set(x, i, C(col));
          c.Set(x, h - 1 - i, C(col));
        }
      }
      for (int y = i; y < h - i; ++y) {
        if (!dashed || (y / 6) % 2 == 0) {
          c.Set(i, y, C(col));
          c.Set(w - 1 - i, y, C(col));
        }
      }
    }
  });
}

// ---- Director ------------------------------------------------------------------------------

void DirectorWall(Canvas& c) {
  ChainWall(c, W("Director"), "");
  TextStyle ts{12, C({40, 60, 40}), Face::Gothic, true};
  FillRect(c, 22, 67, 89, 93, C({200, 210, 200}));
  const char* const kLeft[6] = {W("Skin"), W("Clothes"), W("FaceShape"), W("Hair"), W("Eyes"), W("Mouth")};
  for (int i = 0; i < 3; ++i) {
    Text(c, 128, 79 + 28 * i, kLeft[i], ts);
    Text(c, 236, 79 + 28 * i, kLeft[3 + i], ts);
  }
  // Each label on the row of its box: the name boxes (family name at
  // x 90, given name at x 243) on y 218, the birthday lists and the job
  // list on y 248.
  Text(c, 20, 219, "名前", ts);
  Text(c, 76, 219, W("FamilyName"), ts);
  Text(c, 229, 219, W("GivenName"), ts);
  Text(c, 20, 250, W("Birthday"), ts);
  Text(c, 206, 250, W("Occupation"), ts);
  Text(c, 20, 292, "ポジション", ts);
  Text(c, 20, 324, W("PitchingForm"), ts);
  Text(c, 20, 356, W("BattingForm"), ts);
  Text(c, 420, 75, W("Level"), ts);
  Text(c, 420, 110, W("Points"), ts);
  // The seven abilities in the order of their spin buttons, named as the
  // director information screen names them.
  const char* const kAbilities[7] = {W("Coaching"),        W("Persuasion"),      W("BasicsCoaching"),
                                     W("PitcherCoaching"), W("BattingCoaching"), W("FieldingCoaching"),
                                     W("RunningCoaching")};
  for (int i = 0; i < 7; ++i) Text(c, 420, 141 + 32 * i, kAbilities[i], ts);
}

std::vector<Frame> Spin(bool up) {
  std::vector<Frame> out;
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(16, 20, kKey), kKey};
    ButtonLook look;
    look.face = up ? Rgb{200, 100, 60} : Rgb{60, 110, 190};
    look.radius = 3;
    Button(f.canvas, 0, 0, 16, 20, static_cast<ButtonState>(s), "", look);
    const double d = s == kPressed ? 1 : 0;
    const std::uint8_t ink = s == 0 ? C({220, 220, 220}) : kWhite;
    if (up) FillPolygon(f.canvas, {{3 + d, 13 + d}, {13 + d, 13 + d}, {8 + d, 6 + d}}, ink);
    else FillPolygon(f.canvas, {{3 + d, 7 + d}, {13 + d, 7 + d}, {8 + d, 14 + d}}, ink);
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Frame> SmallDigits(int w, int h, std::uint8_t ink, int outline) {
  return Frames(10, w, h, [=](Canvas& c, int n) {
    TextStyle ts{12, ink, Face::Gothic, true};
    ts.outline = outline;
    TextCentred(c, 0, 0, w, h, std::string(1, static_cast<char>('0' + n)), ts);
  });
}

// The five places of the new-member choice: frame 1 plain, 2 under the
// mouse, 3 pressed; SINJIN_SEL0 a place with a member, SINJIN_SEL1 empty.
std::vector<Frame> MemberPlace(bool empty) {
  std::vector<Frame> out;
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(184, 24, kKey), kKey};
    ButtonLook look;
    look.face = empty ? Rgb{150, 156, 170} : Rgb{60, 110, 190};
    look.radius = 5;
    Button(f.canvas, 0, 0, 184, 24, static_cast<ButtonState>(s), "", look);
    FillRect(f.canvas, 38, 4, 142, 16, s == 0 ? C({220, 220, 224}) : kWhite);
    if (empty) {
      TextStyle ts{12, C({150, 150, 160})};
      TextCentred(f.canvas, 38, 4, 142, 16, W("EmptySlot"), ts);
    }
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace
}  // namespace draw_making

void AddMakingPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("making\\MKEVEWALL.v12", [] { return draw_making::One(636, 455, draw_making::EventWall); });
  add("making\\MKEVEBTN02.v12", [] {
    return draw_making::ChoiceCard(300, 150, draw_making::W("EventsOn"), draw_making::W("EventsOnNote"), {200, 110, 50},
                                   true);
  });
  add("making\\MKEVEBTN01.v12", [] {
    return draw_making::ChoiceCard(300, 150, draw_making::W("EventsOff"), draw_making::W("EventsOffNote"),
                                   {60, 110, 190}, true);
  });
  add("making\\BgScSe01.v12", [] { return draw_making::One(636, 455, draw_making::SchoolWall); });
  add("making\\PfScSe01.v12", [] { return draw_making::MapPieces(false); });
  add("making\\PfScSe02.v12", [] { return draw_making::MapPieces(true); });
  add("making\\PfScSe04.v12", draw_making::Prompts);
  add("making\\PtScSe02.v12", [] { return draw_making::One(292, 226, draw_making::NewSchoolForm); });
  add("making\\RdrChart.v12", [] { return draw_making::One(292, 226, draw_making::ChartFrame); });
  add("making\\MK1_SL0.v12", [] {
    return draw_making::ChoiceCard(122, 82, draw_making::W("BoysSchool"), draw_making::W("BoysSchoolNote"),
                                   {60, 110, 190});
  });
  add("making\\MK1_SL1.v12", [] {
    return draw_making::ChoiceCard(122, 82, draw_making::W("MixedSchool"), draw_making::W("MixedSchoolNote"),
                                   {200, 90, 130});
  });
  add("making\\mk1_bt1.v12", [] { return draw_making::Btn(140, 28, draw_making::W("NewSchool"), {200, 110, 50}); });
  add("making\\BgKsyo01.v12", [] { return draw_making::One(636, 455, draw_making::EmblemWall); });
  add("making\\PtKsyo01.v12", draw_making::EmblemParts);
  add("making\\PtKsyo02.v12", [] { return draw_making::SmallDigits(12, 12, draw_making::C({40, 60, 40}), -1); });
  add("making\\mk2_flb.v12", draw_making::Flags);
  add("making\\mk2_fls.v12", [] {
    return Frames(
        8, 48, 48,
        [](Canvas& c, int n) {
          FillRect(c, 0, 0, 48, 48,
                   Near(draw_making::kEmblemColours[n].r / 2, draw_making::kEmblemColours[n].g / 2,
                        draw_making::kEmblemColours[n].b / 2));
          FillRect(c, 2, 2, 44, 44, draw_making::C(draw_making::kEmblemColours[n]));
        },
        -1);
  });
  add("making\\BgMKouka.v12", [] { return draw_making::One(636, 455, draw_making::SongWall); });
  add("making\\mk5_sw1.v12", [] { return draw_making::Btn(64, 22, draw_making::W("Play"), {60, 140, 90}); });
  add("making\\mk5_sw2.v12", [] { return draw_making::Btn(64, 22, draw_making::W("Stop"), {190, 80, 70}); });
  add("making\\mk5_sw3.v12", [] { return draw_making::Btn(96, 22, draw_making::W("EraseLine"), {110, 110, 130}); });
  add("making\\mk5_sw4.v12", [] { return draw_making::Btn(96, 22, draw_making::W("EraseAll"), {110, 110, 130}); });
  add("making\\mk5_sw5.v12", [] { return draw_making::Btn(24, 22, draw_making::W("Previous"), {60, 110, 190}); });
  add("making\\mk5_sw6.v12", [] { return draw_making::Btn(24, 22, draw_making::W("Next"), {60, 110, 190}); });
  add("making\\mk5_sw7.v12", [] { return draw_making::Btn(96, 22, draw_making::W("LeaveItToMe"), {200, 110, 50}); });
  add("making\\BgUnif01.v12", [] { return draw_making::One(636, 455, draw_making::UniformWall); });
  add("making\\BgUnif02.v12", draw_making::UniformFigure);
  add("making\\BgUnif03.v12", draw_making::UniformAnimation);
  add("making\\PtUnif01.v12", draw_making::PartLabels);
  add("making\\PtUnif02.v12", draw_making::ColourNumbers);
  add("making\\unifobt_l.v12", [] { return draw_making::Arrow(true); });
  add("making\\unifobt_r.v12", [] { return draw_making::Arrow(false); });
  add("making\\BgScun01.v12", [] { return draw_making::One(636, 455, draw_making::WearWall); });
  add("making\\Mk5_SLG0.v12", [] { return draw_making::SelectFrame(100, 134, {230, 40, 40}, false); });
  add("making\\mk5_SLG1.v12", [] { return draw_making::SelectFrame(100, 134, {40, 200, 60}, true); });
  add("making\\MK6WALL.v12", [] { return draw_making::One(636, 455, draw_making::BuildingWall); });
  add("making\\MK6_PT0.v12", [] {
    return Frames(
        6, 160, 144, [](Canvas& c, int n) { draw_making::Building(c, n); }, -1);
  });
  add("making\\MK6_PF0.v12", draw_making::BuildingPlates);
  add("making\\MK6_SLG0.v12", [] { return draw_making::SelectFrame(160, 144, {230, 40, 40}, false); });
  add("making\\MK6_SLG1.v12", [] { return draw_making::SelectFrame(160, 144, {40, 200, 60}, true); });
  add("making\\mk4_btl.v12", [] { return draw_making::Arrow(true); });
  add("making\\mk4_btr.v12", [] { return draw_making::Arrow(false); });
  add("making\\MK7WALL.v12", [] { return draw_making::One(636, 455, draw_making::DirectorWall); });
  add("making\\MK7FN1_W.v12", [] { return draw_making::SmallDigits(8, 13, kWhite, kGrey0); });
  add("making\\MK7_SW0.v12", [] { return draw_making::Spin(false); });
  add("making\\MK7_SW1.v12", [] { return draw_making::Spin(true); });
  add("making\\MK3_SW4.v12", [] { return draw_making::Btn(80, 24, draw_making::W("DrawAgain"), {200, 110, 50}); });
  add("sinzin\\BTNSTART.v12", [] { return draw_making::Btn(140, 40, draw_making::W("Start"), {200, 110, 50}, 16); });
  add("sinzin\\BTNSTOP.v12", [] { return draw_making::Btn(140, 40, draw_making::W("Halt"), {190, 60, 60}, 16); });
  add("system\\SINJIN_SEL0.v12", [] { return draw_making::MemberPlace(false); });
  add("system\\SINJIN_SEL1.v12", [] { return draw_making::MemberPlace(true); });
  // The director's portrait parts.
  add("mess_win\\DoMsgB02.v12", [] { return PortraitPart("message\\face.v12"); });
  add("mess_win\\DoMsgB16.v12", [] { return PortraitPart("message\\Oyaji_fuku.V12"); });
  add("mess_win\\DoMsgB19.v12", [] { return PortraitPart("message\\Oyaji_eye.v12"); });
  add("mess_win\\DoMsgB07.v12", [] { return PortraitPart("message\\Oyaji_hair.v12"); });
  add("mess_win\\DoMsgB26.v12", [] { return PortraitPart("message\\Oyaji_MOUTH0.V12"); });
  add("mess_win\\DoMsgB25.v12", [] { return PortraitPart("message\\Oyaji_MOUTH1.V12"); });
  add("mess_win\\DoMsgB12.v12", [] { return PortraitPart("message\\option.v12"); });
  add("mess_win\\DoMsgB13.v12", [] { return PortraitPart("message\\body.v12"); });
  add("mess_win\\DoMsgB15.v12", [] { return PortraitPart("message\\F_mask.V12"); });
  add("mess_win\\DoMsgB28.V12", [] { return PortraitPart("message\\bg0.v12"); });
}

}  // namespace art
