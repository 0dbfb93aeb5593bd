// Pictures of the daily report and of the calendar's pictures: the report's
// wall, tabs, list and options pages, plates, limit digits and choices; the
// small event pictures over the school map; the season pictures' walls, the
// graduation roll's panel and the little looping animations. The words come
// from report.lines and the skill names from the game's skill table; a word
// that does not fit its picture stops the forge.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "data/skill_names.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/art/sheets.h"

namespace art {

namespace {

std::uint8_t F(int r, int g, int b) { return NearFixed(r, g, b); }
std::uint8_t F(Rgb c) { return NearFixed(c.r, c.g, c.b); }

const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = ReadLabels("report.lines");
  return labels;
}

std::string Word(const std::string& key) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: report.lines has no %s\n", key.c_str());
    return {};
  }
  return it->second;
}

// A word centred into the box; false (and a message) when it is missing or
// does not fit.
bool Fit(Canvas& c, const std::string& text, const std::string& what, int x, int y, int w, int h,
         const TextStyle& style) {
  if (text.empty()) return false;
  const int tw = TextWidth(text, style);
  if (tw > w || style.size > h) {
    std::fprintf(stderr, "forge: report label %s is %d px wide, its picture holds %d\n", what.c_str(), tw, w);
    return false;
  }
  TextCentred(c, x, y, w, h, text, style);
  return true;
}
bool Label(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  return Fit(c, Word(key), key, x, y, w, h, style);
}

// Frames drawn by fn, or none (the forge fails) when a word did not fit.
template <typename Fn>
std::vector<Frame> Checked(int n, int w, int h, Fn fn, int key = kKey) {
  bool ok = true;
  std::vector<Frame> out = Frames(
      n, w, h, [&](Canvas& c, int i) { ok = fn(c, i) && ok; }, key);
  if (!ok) out.clear();
  return out;
}

// Paper with faint ruled lines.
void Paper(Canvas& c, int x, int y, int w, int h) {
  FillRect(c, x, y, w, h, F(250, 246, 232));
  FrameRect(c, x, y, w, h, F(150, 130, 100));
}

// ---- The daily report ---------------------------------------------------------------

// The wall: a clipboard with the header's frames, the list's well at
// (51, 75) and the tab rail on the right.
std::vector<Frame> Wall() {
  return Checked(
      1, 340, 471,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 340, 471, Ramp({120, 84, 52}, {90, 60, 36}, 8));
        // The paper runs under the date line to the right edge; the tab
        // rail covers it below.
        Bevel(c, 6, 6, 328, 458, F(236, 228, 206), 2);
        FillRoundRect(c, 110, 0, 92, 18, 5, F(170, 170, 178));
        FillRoundRect(c, 120, 4, 72, 10, 3, F(110, 110, 120));
        TextStyle title{12, F(70, 50, 30), Face::Gothic, true};
        bool ok = Label(c, "HeadTitle", 16, 24, 160, 16, title);
        // Date line: the program writes "%2d   %2d" from 232 in 5-pixel
        // columns (the month's digits end at 245, the day's at 270) and the
        // weekday at 291; 月 sits in the month's three blanks, 日 right
        // after the day, and the weekday between full-width brackets whose
        // ink hugs it, each a few pixels clear of the drawn text.
        TextStyle small{10, F(80, 60, 40)};
        ok = Label(c, "HeadMonth", 247, 30, 12, 14, small) && ok;
        ok = Label(c, "HeadDay", 271, 30, 12, 14, small) && ok;
        Text(c, 283, 30, "（", small);
        Text(c, 303, 30, "）", small);
        // The day kind's and the manager's boxes.
        FillRect(c, 20, 45, 90, 18, F(214, 202, 176));
        ok = Label(c, "HeadMenu", 22, 46, 40, 16, small) && ok;
        FillRect(c, 112, 45, 64, 18, F(252, 250, 240));
        FrameRect(c, 112, 45, 64, 18, F(150, 130, 100));
        FillRect(c, 180, 45, 28, 18, F(214, 202, 176));
        ok = Label(c, "HeadBy", 180, 46, 28, 16, small) && ok;
        FillRect(c, 208, 45, 96, 18, F(252, 250, 240));
        FrameRect(c, 208, 45, 96, 18, F(150, 130, 100));
        // The list's well and the scroll bar's slot.
        FillRect(c, 48, 72, 265, 328, F(120, 100, 76));
        // The tab rail.
        FillRect(c, 306, 56, 30, 380, F(80, 54, 32));
        return ok;
      },
      -1);
}

// Six tabs of 20 x 62, four looks each: disabled, normal, hover, current.
std::vector<Frame> Tabs() {
  static const Rgb kFace[6] = {{220, 90, 70},  {90, 150, 220}, {230, 170, 60},
                               {200, 80, 140}, {110, 170, 90}, {140, 140, 150}};
  return Checked(24, 20, 62, [](Canvas& c, int i) {
    const int tab = i / 4, look = i % 4;
    Rgb face = kFace[tab];
    if (look == 0) face = {150, 146, 140};
    if (look == 2)
      face = {static_cast<std::uint8_t>(std::min(255, face.r + 30)),
              static_cast<std::uint8_t>(std::min(255, face.g + 30)),
              static_cast<std::uint8_t>(std::min(255, face.b + 30))};
    FillRoundRect(c, 0, 0, 20, 62, 4, F(60, 40, 24));
    FillRoundRect(c, look == 3 ? 0 : 1, 1, look == 3 ? 19 : 18, 60, 3, F(face));
    if (look == 3) FillRect(c, 0, 1, 3, 60, F(face));
    const std::string word = Word("Tab" + std::to_string(tab));
    if (word.empty()) return false;
    TextStyle ts{11, look == 0 ? F(200, 198, 192) : kWhite, Face::Gothic, true};
    if (look != 0) ts.shadow = F(50, 40, 30);
    // Top to bottom, one character a line.
    int y = 31 - static_cast<int>(word.size() / 3) * 6;
    for (std::size_t k = 0; k + 3 <= word.size(); k += 3) {
      TextCentred(c, 0, y, 20, 12, word.substr(k, 3), ts);
      y += 13;
    }
    return word.size() / 3 * 13 <= 58;
  });
}

// The limit digits: 8 px wide, red on the page.
std::vector<Frame> LimitDigits() {
  return Frames(10, 8, 10, [](Canvas& c, int d) {
    TextStyle ts{10, F(210, 30, 30), Face::Gothic, true};
    TextCentred(c, 0, 0, 8, 10, std::to_string(d), ts);
  });
}

// The list page: twenty ruled rows of 16 over the well.
std::vector<Frame> ListPage() {
  return Frames(
      1, 244, 322,
      [](Canvas& c, int) {
        Paper(c, 0, 0, 244, 322);
        for (int r = 0; r < 20; ++r) {
          if (r % 2 == 1) FillRect(c, 1, 1 + 16 * r, 242, 16, F(242, 236, 216));
          Line(c, 1, 16 * (r + 1), 242, 16 * (r + 1), F(222, 212, 190));
        }
        Line(c, 130, 1, 130, 320, F(222, 212, 190));
      },
      -1);
}

// The options page: the five rows' titles over their two choices.
std::vector<Frame> OptionsPage() {
  return Checked(
      1, 264, 420,
      [](Canvas& c, int) {
        Paper(c, 0, 0, 264, 420);
        TextStyle head{12, F(70, 50, 30), Face::Gothic, true};
        bool ok = Label(c, "OptionsTitle", 8, 20, 248, 18, head);
        TextStyle ts{11, F(80, 60, 40)};
        for (int i = 0; i < 5; ++i) {
          const int y = 94 + 64 * i - 14;  // the choices stand at (63, 94 + 64 i) of the report
          Line(c, 12, y - 20, 252, y - 20, F(222, 212, 190));
          ok = Label(c, "Row" + std::to_string(i), 12, y - 20, 240, 18, ts) && ok;
        }
        return ok;
      },
      -1);
}

// Plates of w x 15 with a centred word.
std::vector<Frame> Plates(int n, int w, Rgb face, Rgb ink, const std::function<std::string(int)>& word, int size = 10,
                          int blank = -1) {
  return Checked(n, w, 15, [&](Canvas& c, int i) {
    if (i == blank) return true;
    FillRoundRect(c, 0, 0, w, 15, 4, F(face.r / 2, face.g / 2, face.b / 2));
    FillRoundRect(c, 1, 1, w - 2, 13, 3, F(face));
    const std::string text = word(i);
    if (text.empty()) return true;
    TextStyle ts{size, F(ink)};
    return Fit(c, text, "plate " + std::to_string(i), 2, 1, w - 4, 13, ts);
  });
}

std::vector<Frame> GradePlates() {
  return Plates(3, 28, {90, 130, 200}, {255, 255, 255}, [](int i) { return Word("Grade" + std::to_string(i)); });
}

std::vector<Frame> AbilityPlates() {
  return Plates(19, 64, {236, 200, 120}, {70, 40, 10}, [](int frame) {
    if (frame == 12) return std::string();
    return Word("Ability" + std::to_string(frame > 12 ? frame - 1 : frame));
  });
}

std::vector<Frame> SkillPlates() {
  return Plates(SKILL_NAME_COUNT, 108, {170, 210, 240}, {20, 50, 90},
                [](int i) { return std::string(Skill_NameUtf8(i)); });
}

std::vector<Frame> StatusPlates() {
  return Plates(6, 64, {230, 160, 160}, {90, 20, 20},
                [](int i) { return i == 0 || i % 2 == 1 ? Word("Status" + std::to_string(i)) : std::string(); });
}

// Two choices x (disabled look, normal, hover, chosen), 100 x 24.
std::vector<Frame> Choices() {
  return Checked(8, 100, 24, [](Canvas& c, int i) {
    const int look = i % 4;
    ButtonLook bl;
    bl.face = i < 4 ? Rgb{70, 140, 90} : Rgb{150, 90, 80};
    if (look == 1) bl.face = {200, 196, 186};
    const ButtonState state = look == 0 ? kDisabled : look == 1 ? kNormal : look == 2 ? kHover : kPressed;
    Button(c, 0, 0, 100, 24, state, "", bl);
    TextStyle ts{12, look == 1 ? F(70, 60, 50) : kWhite, Face::Gothic, look == 3};
    return Label(c, i < 4 ? "Choice0" : "Choice1", 0, 0, 100, 24, ts);
  });
}

// ---- Scenery of the calendar pictures -------------------------------------------------

struct Scenery {
  Rgb sky_top, sky_bottom, ground;
  int motif;  // what stands on the ground
};

void Sky(Canvas& c, int w, int h, const Scenery& s) {
  Gradient(c, 0, 0, w, h * 2 / 3, Ramp(s.sky_top, s.sky_bottom, 10));
  Gradient(c, 0, h * 2 / 3, w, h - h * 2 / 3,
           Ramp(s.ground,
                {static_cast<std::uint8_t>(s.ground.r * 3 / 4), static_cast<std::uint8_t>(s.ground.g * 3 / 4),
                 static_cast<std::uint8_t>(s.ground.b * 3 / 4)},
                6));
}

// A school building standing on the horizon, scaled to the canvas.
void School(Canvas& c, int w, int h) {
  const int base = h * 2 / 3;
  const int bw = w * 2 / 5, bh = h / 4;
  const int x = w / 2 - bw / 2;
  FillRect(c, x, base - bh, bw, bh, F(232, 226, 210));
  FrameRect(c, x, base - bh, bw, bh, F(150, 140, 120));
  for (int f = 0; f < 3; ++f) {
    for (int k = 0; k < 8; ++k) {
      FillRect(c, x + 6 + k * (bw - 12) / 8, base - bh + 6 + f * bh / 3, (bw - 12) / 8 - 4, bh / 3 - 8,
               F(120, 160, 200));
    }
  }
  FillRect(c, w / 2 - bw / 10, base - bh - bh / 3, bw / 5, bh / 3, F(232, 226, 210));
  FillEllipse(c, w / 2 - bh / 8.0, base - bh - bh / 3.5, bh / 4.0, bh / 4.0, F(250, 250, 250));
}

void Tree(Canvas& c, double x, double y, double r, Rgb leaves) {
  FillRect(c, static_cast<int>(x - r / 8), static_cast<int>(y), static_cast<int>(r / 4) + 1, static_cast<int>(r),
           F(110, 80, 50));
  FillEllipse(c, x - r, y - r * 1.4, 2 * r, 1.8 * r, F(leaves));
}

// Motifs: 0 the quiet school, 1 cherry trees, 2 a ball ground with a
// diamond, 3 snow, 4 festival lanterns, 5 a heart, 6 a fir tree, 7 the
// sun rising, 8 a tent, 9 a train, 10 a trophy, 11 desks, 12 the school's
// pennant, 13 an empty ground.
void Motif(Canvas& c, int w, int h, int motif, int seed) {
  const int base = h * 2 / 3;
  switch (motif) {
    case 1:
      School(c, w, h);
      for (int k = 0; k < 5; ++k) Tree(c, w * (0.08 + 0.21 * k), base + h / 20.0, h / 10.0, {246, 190, 214});
      for (int k = 0; k < 40; ++k) {
        const int px = (k * 97 + seed * 31) % w, py = (k * 53 + seed * 17) % base;
        FillEllipse(c, px, py, 3, 2, F(250, 210, 226));
      }
      break;
    case 2: {
      FillPolygon(c, {{w / 2.0, base + 4.0}, {w * 0.8, base + h / 6.0}, {w / 2.0, h - 6.0}, {w * 0.2, base + h / 6.0}},
                  F(196, 150, 96));
      for (double bx : {w * 0.5, w * 0.78, w * 0.5, w * 0.22})
        FillRect(c, static_cast<int>(bx) - 3, base + h / 6 - 3, 6, 6, kWhite);
      School(c, w, h / 1);
      break;
    }
    case 3:
      School(c, w, h);
      for (int k = 0; k < 90; ++k) {
        const int px = (k * 89 + seed * 13) % w, py = (k * 41 + seed * 29) % h;
        FillEllipse(c, px, py, 3, 3, kWhite);
      }
      break;
    case 4:
      School(c, w, h);
      for (int k = 0; k < 9; ++k) {
        const double lx = w * (0.06 + 0.11 * k);
        FillEllipse(c, lx, h * 0.12 + (k % 2) * 6, w / 24.0, h / 14.0, F(240, 90 + 10 * k, 60));
      }
      Line(c, 0, static_cast<int>(h * 0.12), w, static_cast<int>(h * 0.12), F(90, 60, 40));
      break;
    case 5: {
      const double cx = w / 2.0, cy = h * 0.42, r = h / 6.0;
      FillEllipse(c, cx - r * 1.6, cy - r, 1.8 * r, 1.8 * r, F(220, 50, 90));
      FillEllipse(c, cx - r * 0.2, cy - r, 1.8 * r, 1.8 * r, F(220, 50, 90));
      FillPolygon(c, {{cx - r * 1.55, cy + r * 0.2}, {cx + r * 1.55, cy + r * 0.2}, {cx, cy + r * 1.9}},
                  F(220, 50, 90));
      break;
    }
    case 6: {
      const double cx = w / 2.0;
      for (int k = 0; k < 3; ++k) {
        FillPolygon(c,
                    {{cx, h * (0.12 + 0.14 * k)},
                     {cx + w * (0.12 + 0.04 * k), h * (0.34 + 0.14 * k)},
                     {cx - w * (0.12 + 0.04 * k), h * (0.34 + 0.14 * k)}},
                    F(40, 120, 60));
      }
      FillRect(c, static_cast<int>(cx) - 6, static_cast<int>(h * 0.62), 12, h / 12, F(110, 70, 40));
      for (int k = 0; k < 12; ++k)
        FillEllipse(c, cx - w * 0.12 + (k * 37) % (w / 4), h * 0.25 + (k * 23) % (h / 3), 5, 5, F(250, 220, 60));
      break;
    }
    case 7:
      FillEllipse(c, w / 2.0 - h / 6.0, base - h / 6.0, h / 3.0, h / 3.0, F(240, 80, 50));
      Gradient(c, 0, base, w, h - base, Ramp({60, 90, 150}, {30, 50, 100}, 6));
      break;
    case 8:
      FillPolygon(c, {{w / 2.0, base - h / 4.0}, {w * 0.7, base + h / 8.0}, {w * 0.3, base + h / 8.0}},
                  F(230, 150, 50));
      Tree(c, w * 0.15, base - h / 20.0, h / 8.0, {50, 130, 60});
      Tree(c, w * 0.85, base - h / 20.0, h / 7.0, {40, 120, 50});
      break;
    case 9:
      FillRoundRect(c, w / 6, base - h / 8, w * 2 / 3, h / 8, 8, F(70, 130, 200));
      for (int k = 0; k < 6; ++k)
        FillRect(c, w / 6 + 10 + k * (w * 2 / 3 - 20) / 6, base - h / 8 + 6, (w * 2 / 3 - 20) / 6 - 6, h / 20,
                 F(220, 236, 250));
      FillRect(c, 0, base + 2, w, 3, F(90, 80, 70));
      break;
    case 10: {
      const double cx = w / 2.0;
      FillEllipse(c, cx - w / 10.0, h * 0.16, w / 5.0, h / 4.0, F(236, 190, 50));
      FillRect(c, static_cast<int>(cx) - 5, static_cast<int>(h * 0.38), 10, h / 8, F(210, 160, 40));
      FillRect(c, static_cast<int>(cx - w / 12.0), static_cast<int>(h * 0.5), w / 6, h / 18, F(120, 80, 40));
      break;
    }
    case 11:
      School(c, w, h);
      for (int k = 0; k < 4; ++k) FillRect(c, w / 8 + k * w / 5, base + h / 10, w / 7, h / 14, F(170, 130, 90));
      break;
    case 12:
      School(c, w, h);
      Line(c, w / 5, base, w / 5, base - h / 3, F(90, 90, 90));
      // The school's pennant.
      FillPolygon(c,
                  {{w / 5.0 + 1, base - h / 3.0},
                   {w / 5.0 + w / 7.0, base - h / 3.0 + h / 22.0},
                   {w / 5.0 + 1, base - h / 3.0 + h / 11.0}},
                  F(40, 70, 160));
      break;
    case 13:  // an empty ground at dusk: the middle stays free for the roll
      Tree(c, w * 0.08, base - h / 30.0, h / 9.0, {40, 80, 50});
      Tree(c, w * 0.92, base - h / 30.0, h / 9.0, {40, 80, 50});
      break;
    default:
      School(c, w, h);
      Tree(c, w * 0.12, base - h / 30.0, h / 9.0, {60, 140, 70});
      Tree(c, w * 0.88, base - h / 30.0, h / 9.0, {60, 140, 70});
      break;
  }
}

Scenery MonthScenery(int month) {  // 1..12
  static const Rgb kGround[12] = {{230, 230, 236}, {226, 226, 232}, {150, 170, 110}, {130, 180, 100},
                                  {100, 170, 80},  {90, 150, 90},   {80, 160, 70},   {90, 170, 60},
                                  {140, 160, 80},  {180, 140, 70},  {160, 120, 70},  {220, 220, 228}};
  const bool winter = month == 12 || month <= 2;
  return {winter ? Rgb{140, 160, 190} : Rgb{70, 130, 220}, winter ? Rgb{210, 220, 232} : Rgb{190, 220, 250},
          kGround[month - 1],
          month == 4                     ? 1
          : winter                       ? 3
          : (month >= 10 && month <= 11) ? 12
                                         : 0};
}

// The scene of calendar code c (frame c - 1); 0: the quiet school view.
Scenery EventScenery(int code) {
  switch (code) {
    case 3:
      return {{60, 110, 200}, {200, 220, 250}, {196, 150, 96}, 2};
    case 10:
      return {{90, 150, 230}, {230, 230, 250}, {140, 180, 110}, 1};
    case 12:
      return {{120, 140, 170}, {210, 214, 222}, {150, 140, 120}, 11};
    case 15:
      return {{30, 100, 220}, {170, 210, 250}, {196, 150, 96}, 10};
    case 17:
      return {{40, 120, 210}, {180, 220, 250}, {90, 150, 70}, 8};
    case 18:
      return {{70, 130, 220}, {200, 226, 250}, {110, 170, 90}, 2};
    case 19:
      return {{90, 110, 190}, {230, 200, 180}, {150, 130, 110}, 4};
    case 20:
      return {{60, 130, 230}, {200, 230, 255}, {200, 170, 120}, 12};
    case 21:
      return {{80, 150, 230}, {220, 236, 250}, {120, 150, 110}, 9};
    case 22:
      return {{20, 30, 80}, {240, 170, 120}, {60, 80, 120}, 7};
    case 23:
      return {{240, 200, 214}, {252, 236, 240}, {230, 200, 210}, 5};
    case 24:
      return {{20, 30, 70}, {70, 80, 140}, {230, 232, 240}, 6};
    default:
      if (code >= 25 && code <= 36) return MonthScenery(code - 24);
      return {{100, 160, 230}, {220, 236, 250}, {120, 170, 100}, 0};
  }
}

// The caption band at the foot of an event picture.
bool Caption(Canvas& c, int w, int h, const std::string& key, int size) {
  const int band = size + 10;
  FillRect(c, 0, h - band, w, band, F(30, 30, 40));
  TextStyle ts{size, kWhite, Face::Gothic, true};
  ts.shadow = F(0, 0, 0);
  return Label(c, key, 0, h - band, w, band, ts);
}

std::vector<Frame> EventMini() {
  return Checked(
      36, 320, 240,
      [](Canvas& c, int frame) {
        const int code = frame + 1;
        Sky(c, 320, 240, EventScenery(code));
        Motif(c, 320, 240, EventScenery(code).motif, code);
        FrameRect(c, 0, 0, 320, 240, F(40, 40, 50));
        const bool captioned = code == 3 || code == 10 || code == 12 || code == 15 || (code >= 17 && code <= 36);
        return !captioned || Caption(c, 320, 240, "Event" + std::to_string(code), 14);
      },
      -1);
}

// A season wall of 636 x 455 with its title.
std::vector<Frame> SeasonWall(const char* title, Scenery s) {
  return Checked(
      1, 636, 455,
      [title, s](Canvas& c, int) {
        Sky(c, 636, 455, s);
        Motif(c, 636, 455, s.motif, 7);
        TextStyle ts{28, kWhite, Face::Mincho, true};
        ts.outline = F(40, 40, 60);
        return Label(c, title, 0, 24, 636, 40, ts);
      },
      -1);
}

// The roll's panel: a dark board with a frame, about 330 x 300.
std::vector<Frame> RollPanel() {
  return Frames(1, 330, 300, [](Canvas& c, int) {
    FillRoundRect(c, 0, 0, 330, 300, 10, F(120, 90, 40));
    FillRoundRect(c, 6, 6, 318, 288, 8, F(30, 60, 40));
    FrameRect(c, 12, 12, 306, 276, F(80, 110, 80));
  });
}

// Five frames of 124 x 30: the prompt with a marker walking under it.
std::vector<Frame> Animation(Rgb face) {
  return Checked(5, 124, 30, [face](Canvas& c, int f) {
    FillRoundRect(c, 0, 0, 124, 30, 8, F(face.r / 2, face.g / 2, face.b / 2));
    FillRoundRect(c, 2, 2, 120, 26, 6, F(face));
    TextStyle ts{11, kWhite, Face::Gothic, true};
    const bool ok = Label(c, "ClickPrompt", 0, 2, 124, 16, ts);
    for (int k = 0; k < 5; ++k)
      FillEllipse(c, 22 + 18 * k, 20, 5, 5, k == f ? kWhite : F(face.r / 2 + 60, face.g / 2 + 60, face.b / 2 + 60));
    return ok;
  });
}

}  // namespace

void AddReportPictures(std::vector<PictureMaker>& out) {
  out.push_back({"gakkou\\REP_WALL.v12", &Wall});
  out.push_back({"gakkou\\REP_TAG.v12", &Tabs});
  out.push_back({"gakkou\\SSFN_PM.v12", &LimitDigits});
  out.push_back({"gakkou\\REP_IN.v12", &ListPage});
  out.push_back({"gakkou\\REP_OPT.v12", &OptionsPage});
  out.push_back({"gakkou\\RP_NPL.v12", &GradePlates});
  out.push_back({"gakkou\\ABLITY_PLT.v12", &AbilityPlates});
  out.push_back({"gakkou\\SKILL_PLT.v12", &SkillPlates});
  out.push_back({"gakkou\\STA_PLT.v12", &StatusPlates});
  out.push_back({"gakkou\\RP_IC.v12", &Choices});
  out.push_back({"event\\EVENT_MINI.v12", &EventMini});
  out.push_back({"event\\Ne_kabe1.v12", [] {
                   return SeasonWall("SeasonNewYear", {{80, 140, 230}, {230, 236, 250}, {130, 180, 100}, 1});
                 }});
  out.push_back({"event\\s01_kabe.v12", [] {
                   return SeasonWall("SeasonTerm", {{70, 130, 220}, {200, 226, 250}, {120, 170, 100}, 12});
                 }});
  out.push_back({"event\\s02_kabe.v12", [] {
                   return SeasonWall("SeasonSpringBreak", {{110, 160, 230}, {240, 230, 240}, {140, 180, 110}, 1});
                 }});
  out.push_back({"event\\s03_kabe.v12", [] {
                   return SeasonWall("SeasonSummerBreak", {{20, 100, 220}, {170, 210, 250}, {90, 160, 70}, 8});
                 }});
  out.push_back({"event\\s04_kabe.v12", [] {
                   return SeasonWall("SeasonWinterBreak", {{120, 140, 180}, {210, 220, 236}, {226, 226, 234}, 3});
                 }});
  out.push_back({"event\\Es_kabe1.v12", [] {
                   return SeasonWall("SeasonGraduation", {{90, 140, 220}, {240, 220, 230}, {140, 170, 110}, 1});
                 }});
  out.push_back({"event\\Es_kabe2.v12", &RollPanel});
  out.push_back({"event\\Yusyou.v12", [] {
                   return SeasonWall("SeasonChampions", {{30, 90, 210}, {250, 220, 150}, {196, 150, 96}, 10});
                 }});
  out.push_back({"event\\Haisen.v12", [] {
                   return SeasonWall("SeasonDefeat", {{60, 60, 90}, {200, 130, 100}, {150, 120, 80}, 2});
                 }});
  out.push_back({"event\\Gobg.v12", [] {
                   return SeasonWall("SeasonGameOver", {{20, 20, 40}, {80, 60, 90}, {50, 50, 60}, 13});
                 }});
  out.push_back({"event\\Nept_01.v12", [] { return Animation({70, 140, 90}); }});
  out.push_back({"event\\s01pt.v12", [] { return Animation({70, 120, 200}); }});
  out.push_back({"event\\s02pt.v12", [] { return Animation({210, 120, 160}); }});
  out.push_back({"event\\s03pt.v12", [] { return Animation({40, 150, 200}); }});
  out.push_back({"event\\s04pt.v12", [] { return Animation({120, 130, 160}); }});
  out.push_back({"event\\Espt_01.v12", [] { return Animation({180, 110, 60}); }});
  out.push_back({"event\\Gopt_01.v12", [] { return Animation({90, 80, 110}); }});
}

}  // namespace art

namespace art {

bool WriteReportSheets(const std::string& dir) {
  std::vector<PictureMaker> makers;
  AddReportPictures(makers);
  std::vector<SheetItem> report, events, seasons;
  for (const PictureMaker& m : makers) {
    const std::vector<Frame> frames = m.draw();
    const std::string name = m.path.substr(m.path.find('\\') + 1);
    const bool event = m.path.rfind("event\\EVENT_MINI", 0) == 0;
    std::vector<SheetItem>& into = event ? events : m.path.rfind("event\\", 0) == 0 ? seasons : report;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      into.push_back({frames.size() == 1 ? name : name + " " + std::to_string(i), frames[i]});
    }
  }
  return WriteSheet(dir + "report-pictures.png", "Daily report: wall, tabs, digits, pages, plates, choices", report,
                    1400) &&
         WriteSheet(dir + "event-pictures.png", "EVENT_MINI: frame c - 1 for calendar code c", events, 1400) &&
         WriteSheet(dir + "season-pictures.png", "Season pictures: walls, roll panel, animations", seasons, 1400);
}

}  // namespace art
