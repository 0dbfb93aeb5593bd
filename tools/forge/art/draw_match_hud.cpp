// The match screen's HUD and panels, the field view's captions, boards and
// radar, and the pictures of the pitcher, batter and runner information
// windows. Every colour comes from outside the skin ramp, the two uniform
// blocks and the shadow key (NearFixed), because the match rewrites the
// uniform blocks every half-inning. The words come from the captions file
// (match_captions.txt), and each is checked to fit the box it is drawn in.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "tools/forge/art/match_hud.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_data.h"
#include "tools/forge/forge_text.h"

namespace art {

namespace draw_match_hud {
namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- Colours ------------------------------------------------------------------

// The nearest fixed colour, from a table of 5-5-5 cells built once.
std::uint8_t Fx(int r, int g, int b) {
  // The static table is filled on the first call, one NearFixed search per cell, and each later
  // call is a plain lookup. Colours that agree in the top five bits of each channel share an
  // entry, so a shade moved by a few units may not change in the picture.
  static const std::array<std::uint8_t, 32768> table = [] {
    std::array<std::uint8_t, 32768> t{};
    for (int i = 0; i < 32768; ++i) {
      // The search uses the centre of the cell, 8 * level + 4. For example (70, 100, 172) has
      // levels 8, 12 and 21, so its entry, number 8597, holds the fixed colour nearest to (68,
      // 100, 172).
      t[static_cast<std::size_t>(i)] = NearFixed(((i >> 10) & 31) * 8 + 4, ((i >> 5) & 31) * 8 + 4, (i & 31) * 8 + 4);
    }
    return t;
  }();
  // The clamp has to come before the shifts. A green of 256 would give level 32, and 32 << 5 sets
  // the lowest bit of red's field; a red that large would index past the table.
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return table[static_cast<std::size_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))];
}
std::uint8_t Fx(Rgb c) { return Fx(c.r, c.g, c.b); }

// Blends per channel with rounding: t = 0 gives a and t = 1 gives b. The result is cast to a byte
// without a clamp, so t must stay within 0 to 1.
Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}
// Darkens by an integer percentage, dropping the fraction: kBoard (18, 70, 44) at 55 becomes (9,
// 38, 24). Unlike Mix it clamps, so a percentage above 100 brightens and stops at 255.
Rgb Scale(Rgb a, int percent) {
  auto s = [percent](int v) { return static_cast<std::uint8_t>(std::clamp(v * percent / 100, 0, 255)); };
  return {s(a.r), s(a.g), s(a.b)};
}

// The look of the panels: the shell's blue with gold edges.
const Rgb kNavyTop{70, 100, 172}, kNavyBottom{26, 40, 92}, kEdge{176, 200, 244}, kOuter{10, 16, 40};
const Rgb kGold{244, 204, 92}, kCream{248, 244, 228}, kLabel{196, 218, 255}, kBoard{18, 70, 44};
const Rgb kPaperTop{232, 238, 248}, kPaperBottom{196, 210, 232};

// A gradient from top to bottom between two colours, ordered-dithered
// between the fixed colours of neighbouring steps.
void Shade(Canvas& c, int x, int y, int w, int h, Rgb top, Rgb bottom) {
  // Sixteen thresholds, 0 to 15, each used once in a 4 x 4 tile. A pixel takes the next step when
  // the fraction of its row is above its threshold, so the share of the next colour grows evenly
  // down the picture.
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr int kSteps = 6;
  std::uint8_t step[kSteps];
  // Only these six colours are looked up in the fixed palette. Everything between them comes from
  // mixing pixels of two neighbouring steps, never from a seventh colour.
  for (int i = 0; i < kSteps; ++i) step[i] = Fx(Mix(top, bottom, i / double(kSteps - 1)));
  for (int yy = 0; yy < h; ++yy) {
    // Places the row on a scale from 0 to 5. With h = 60, row 30 gives 30 * 5 / 59 = 2.54, so i is
    // 2 and frac is 8, and half of the thresholds choose step 3 over step 2. A single row would
    // divide by zero, so it takes the top colour's step.
    const double f = h > 1 ? yy * (kSteps - 1) / double(h - 1) : 0;
    // On the last row f is exactly 5. Capping i at 4 keeps step[i + 1] inside the array and makes
    // frac 16, which beats every threshold, so that row is wholly the bottom colour.
    const int i = std::min(static_cast<int>(f), kSteps - 2);
    const int frac = static_cast<int>((f - i) * 16);
    for (int xx = 0; xx < w; ++xx) {
      // Shade paints only pixels that hold kMaskInk, so a caller first fills the wanted shape with
      // that ink and the gradient takes its outline. Pixels outside the canvas are skipped, which
      // lets a shape hang over an edge.
      if (!c.Inside(x + xx, y + yy) || c.At(x + xx, y + yy) != kMaskInk) continue;
      // The threshold is picked by the pixel's place on the canvas, not within the shaded box, so
      // two areas shaded on one canvas keep the same dither grid.
      c.Set(x + xx, y + yy, frac > kBayer[(y + yy) & 3][(x + xx) & 3] ? step[i + 1] : step[i]);
    }
  }
}

// A rounded panel: dark rim, light edge, body shaded from top to bottom.
void Panel(Canvas& c, int x, int y, int w, int h, Rgb top = kNavyTop, Rgb bottom = kNavyBottom, int r = 4,
           Rgb edge = kEdge) {
  // The rim, the edge and the body are nested one pixel apart, each with a radius one smaller, so
  // the curves stay parallel. The body therefore starts at (x + 2, y + 2), and a caller that draws
  // on the panel's face has to stay inside that border.
  FillRoundRect(c, x, y, w, h, r, Fx(kOuter));
  FillRoundRect(c, x + 1, y + 1, w - 2, h - 2, std::max(r - 1, 0), Fx(edge));
  // The body is masked on a canvas of its own, so Shade can't touch kMaskInk that already lies on
  // c. The size is w - 4 by h - 4, so w and h must both be greater than 4.
  Canvas body(w - 4, h - 4, kKey);
  FillRoundRect(body, 0, 0, w - 4, h - 4, std::max(r - 2, 0), kMaskInk);
  Shade(body, 0, 0, w - 4, h - 4, top, bottom);
  Blit(c, body, x + 2, y + 2);
}

// A sunken box: a dark line on top and left, a light one at the others.
void Well(Canvas& c, int x, int y, int w, int h, Rgb face) {
  // The face goes down first and the four lines over it, which leaves w - 2 by h - 2 of clear
  // face. The light bottom and right lines are painted last and so own the two corners they share
  // with the dark ones.
  FillRect(c, x, y, w, h, Fx(face));
  FillRect(c, x, y, w, 1, Fx(Scale(face, 45)));
  FillRect(c, x, y, 1, h, Fx(Scale(face, 45)));
  FillRect(c, x, y + h - 1, w, 1, Fx(Mix(face, {255, 255, 255}, 0.5)));
  FillRect(c, x + w - 1, y, 1, h, Fx(Mix(face, {255, 255, 255}, 0.5)));
}

// Ends a picture: any colour of the skin ramp, the uniform blocks or the
// shadow key the primitives may have chosen becomes its nearest fixed one.
std::vector<Frame> Fixed(std::vector<Frame> frames) {
  // The shared palette turns an index back into its colour, so that Fx can search for a
  // replacement among the fixed entries.
  const Rgb* p = Palette();
  for (Frame& f : frames) {
    for (std::uint8_t& v : f.canvas.px) {
      // One range test from kSkin0 to kShadowKey covers all the indices that must not appear. The
      // frame's own key is left alone, because a transparent pixel replaced by a fixed colour
      // would become visible. Opaque frames have key -1, which no pixel equals.
      if (v >= kSkin0 && v <= kShadowKey && static_cast<int>(v) != f.key) v = Fx(p[v]);
    }
  }
  return frames;
}

// Makes a set of one frame. A transparent picture starts filled with kKey and names it as its key;
// an opaque one starts white with key -1. fn is a plain function pointer, so it takes only lambdas
// without captures, which is why the window pictures that depend on a bool build their Frame
// themselves.
std::vector<Frame> One(int w, int h, bool transparent, void (*fn)(Canvas&)) {
  Frame f{Canvas(w, h, transparent ? kKey : kWhite), transparent ? kKey : -1};
  fn(f.canvas);
  return Fixed({std::move(f)});
}

// ---- Words -----------------------------------------------------------------------

struct WordCheck {
  // Every key asked for, found or not. MatchHud_CheckWords compares it with the captions file to
  // find words that no picture draws.
  std::set<std::string> used;
  // Faults in the order they were met. They aren't merged, so a key looked up twice, such as the
  // shadow and face of vs_font.0, reports the same fault twice.
  std::vector<std::string> faults;
};
// Null except while MatchHud_CheckWords runs, and Lookup records nothing while it is null. Being
// per thread, it sees only the pictures drawn on the thread that runs the check.
thread_local WordCheck* t_check = nullptr;

// Reads the captions on first use and keeps them for the life of the program, so the pointers
// Lookup hands out stay valid and a later change to the file isn't seen.
const std::map<std::string, std::string>& Captions() {
  static const std::map<std::string, std::string> words = [] {
    std::map<std::string, std::string> m;
    for (const auto& row : forge::Text_Rows(forge::Data_File("match_captions.txt"))) {
      // Rows that don't have exactly two columns are passed over without a report, and for a
      // repeated key the last row wins. A caption lost this way shows up in the check as a key
      // that isn't in the file.
      if (row.size() == 2) m[row[0]] = row[1];
    }
    return m;
  }();
  return words;
}

// The words of key, checked (in a check run) against the box.
const std::string* Lookup(const std::string& key, int w, int h, const TextStyle& style, bool vertical = false) {
  const auto& m = Captions();
  const auto it = m.find(key);
  if (t_check) {
    // Recorded before the test for a missing key, so every request counts, even one that finds no
    // words.
    t_check->used.insert(key);
    if (it == m.end()) {
      t_check->faults.push_back(key + ": not in the captions file");
    } else {
      std::string cp;
      // The converted form is used below to count the full-width cells of a vertical caption;
      // horizontal ones are measured on the original words.
      if (!forge::Text_ToCp932(it->second, &cp)) t_check->faults.push_back(key + ": no CP932 form");
      // A vertical word is one character wide and as many characters high. In the 20 x 47 tab at
      // size 11, four full-width characters need 44 pixels and fit, while five need 55 and are
      // reported.
      const int tw = vertical ? style.size : TextWidth(it->second, style);
      const int th = vertical ? style.size * static_cast<int>(forge::Text_FullWidthLength(cp)) : style.size;
      // The test for th < 0 turns a negative cell count into a fault, since it would otherwise
      // pass as small enough. A word that doesn't fit is only reported: it is still returned and
      // drawn.
      if (tw > w || th > h || th < 0) {
        t_check->faults.push_back(key + ": " + std::to_string(tw) + "x" + std::to_string(th) + " does not fit " +
                                  std::to_string(w) + "x" + std::to_string(h));
      }
    }
  }
  // Null means the key has no words. The callers then draw nothing, so outside a check run a
  // missing caption leaves an empty place and no message.
  return it == m.end() ? nullptr : &it->second;
}

// The words of key centred in the box (left-aligned with left = true).
void Word(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style, bool left = false) {
  const std::string* t = Lookup(key, w, h, style);
  if (!t) return;
  // Left alignment reuses the centring call: with a box exactly as wide as the words, the centred
  // text begins at x. The height is unchanged, so the words are still centred vertically.
  if (left) {
    TextCentred(c, x, y, TextWidth(*t, style), h, *t, style);
  } else {
    TextCentred(c, x, y, w, h, *t, style);
  }
}

// The characters of key one under the other, centred in the box.
void WordDown(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  const std::string* t = Lookup(key, w, h, style, true);
  if (!t) return;
  std::vector<std::string> chars;
  // Splits the UTF-8 text by its lead bytes: below 0x80 is one byte, below 0xE0 two, below 0xF0
  // three, otherwise four. A character that starts with 0xE3 takes three bytes. The text must be
  // valid UTF-8, since continuation bytes aren't checked.
  for (std::size_t i = 0; i < t->size();) {
    const unsigned char b = static_cast<unsigned char>((*t)[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    chars.push_back(t->substr(i, n));
    i += n;
  }
  // Each character gets a cell style.size high, and the column of cells is centred as a whole. Two
  // characters of size 11 take 22 of 47 pixels, so the first starts (47 - 22) / 2 = 12 below y.
  const int total = static_cast<int>(chars.size()) * style.size;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    TextCentred(c, x, y + (h - total) / 2 + static_cast<int>(i) * style.size, w, style.size, chars[i], style);
  }
}

// ink is a colour and goes through Fx, but outline is already a palette index, so callers pass
// Fx(kOuter) for it. The default of -1 stands for no outline colour.
TextStyle Ink(int size, Rgb ink, bool bold = false, int outline = -1) {
  TextStyle s{size, Fx(ink), Face::Gothic, bold};
  s.outline = outline;
  return s;
}

// p counts from 0, so fielder 1 has the key pos.0 and fielder 9 pos.8. Callers that hold another
// numbering subtract first, as PlayIndicator does with n - 3.
std::string Pos(int p) { return "pos." + std::to_string(p); }

// ---- Digits --------------------------------------------------------------------------

void Digit(Canvas& c, int x, int y, int w, int h, const std::string& glyph, const TextStyle& style) {
  TextCentred(c, x, y, w, h, glyph, style);
}

// Frames 0 to 9 are the digits, so a value is its own frame number. Asking for a point or a dash
// adds frame 10; if both are asked for, the point is drawn.
std::vector<Frame> DigitSet(int w, int h, int size, Rgb ink, bool point, bool dash) {
  const int n = 10 + (point || dash ? 1 : 0);
  return Fixed(Frames(n, w, h, [&](Canvas& c, int i) {
    const TextStyle s = Ink(size, ink, true, Fx(kOuter));
    if (i < 10) {
      Digit(c, 0, 0, w, h, std::to_string(i), s);
    } else if (point) {
      // The point is a dark 4 x 4 square with a 2 x 2 core, in place of the outline the glyphs get
      // from their style. In an 8 x 12 frame it covers x 2 to 5 and y 7 to 10.
      FillRect(c, w / 2 - 2, h - 5, 4, 4, Fx(kOuter));
      FillRect(c, w / 2 - 1, h - 4, 2, 2, Fx(ink));
    } else {
      // The dash scales with the frame and has a rim of one pixel. In a 24 x 20 frame the rim is
      // 14 x 5 at (5, 8) and the ink 12 x 3 at (6, 9).
      FillRect(c, w / 4 - 1, h / 2 - 2, w / 2 + 2, 5, Fx(kOuter));
      FillRect(c, w / 4, h / 2 - 1, w / 2, 3, Fx(ink));
    }
  }));
}

// The strip of the pitch name, speed and unit at y 326: one plate from the
// name (x 216) to the unit (x 408), cut into the pictures that make it.
const Rgb kStripTop{40, 52, 96}, kStripBottom{14, 20, 48};

// Draws one cut of the plate. The shape is made on a canvas with 4 spare columns at each side; an
// end that isn't round is pushed out into them, so the copied part shows a flat cut there and
// joins the next piece.
void StripPiece(Canvas& c, bool round_left, bool round_right) {
  Canvas body(c.w + 8, c.h, kKey);
  const int x0 = round_left ? 0 : -4;
  // For the 132-wide name plate, round at the left only, the shape runs from x 4 to 140 of a
  // 140-wide body. For a 12-wide digit it runs from 0 to 20, past both sides of the part that is
  // copied.
  FillRoundRect(body, x0 + 4, 0, c.w + (round_left ? 0 : 4) + (round_right ? 0 : 4), c.h, 5, kMaskInk);
  Shade(body, 0, 0, body.w, body.h, kStripTop, kStripBottom);
  Canvas part(c.w, c.h, kKey);
  for (int y = 0; y < c.h; ++y) {
    // The offset of 4 drops the left spare columns. It equals the period of Shade's dither, and
    // the piece widths 132, 12 and 36 are multiples of 4 too, so the pattern runs on when pieces
    // stand edge to edge.
    for (int x = 0; x < c.w; ++x) part.Set(x, y, body.At(x + 4, y));
  }
  Blit(c, part, 0, 0);
  for (int x = 0; x < c.w; ++x) {
    // The gold lines are laid only on pixels that already belong to the plate. Without the test
    // they would fill the open corners of the round ends.
    if (c.At(x, 1) != kKey) c.Set(x, 1, Fx(kGold));
    if (c.At(x, c.h - 2) != kKey) c.Set(x, c.h - 2, Fx(Scale(kGold, 60)));
  }
}

// ---- Pitching-view panels --------------------------------------------------------------

void NameSlot(Canvas& c, int x, int y, int w, int h) { Well(c, x, y, w, h, kCream); }

// Draws the labels and empty wells; no values are written here. Each label's box ends where its
// well begins, as in 12 + 36 = 48 and 46 + 26 = 72, so a label that needs more room means moving
// the well too, along with whatever is placed by it.
std::vector<Frame> PitcherPanel() {
  return One(176, 64, true, [](Canvas& c) {
    Panel(c, 0, 0, 176, 64);
    NameSlot(c, 29, 4, 92, 17);
    const TextStyle label = Ink(10, kLabel);
    Word(c, "td_frm_p.era", 12, 25, 36, 12, label);
    Well(c, 48, 24, 48, 15, kStripBottom);
    Word(c, "td_frm_p.pitches", 46, 43, 26, 12, label);
    Well(c, 72, 42, 40, 15, kStripBottom);
    Word(c, "td_frm_p.strikeouts", 112, 43, 24, 12, label);
    Well(c, 136, 42, 24, 15, kStripBottom);
  });
}

std::vector<Frame> BatterPanel() {
  return Fixed(Frames(2, 168, 62, [](Canvas& c, int side) {
    Panel(c, 0, 0, 168, 62);
    NameSlot(c, 29, 4, 92, 17);
    const TextStyle label = Ink(10, kLabel);
    Word(c, "td_frm_b.average", 22, 25, 26, 12, label);
    Well(c, 48, 24, 36, 15, kStripBottom);
    // This label's box reaches one pixel into its well (100 + 14 = 114 against 113), as do the
    // boxes of the two below. Each well is drawn after its label and so keeps its own edge clean.
    Word(c, "td_frm_b.homers", 100, 25, 14, 12, label);
    Well(c, 113, 24, 20, 15, kStripBottom);
    Word(c, "td_frm_b.rbi", 30, 44, 20, 12, label);
    Well(c, 48, 43, 28, 15, kStripBottom);
    Word(c, "td_frm_b.steals", 82, 44, 24, 12, label);
    Well(c, 105, 43, 28, 15, kStripBottom);
    // The side the batter stands on: a gold corner toward the plate.
    if (side == 0) {
      FillPolygon(c, {{2, 2}, {10, 2}, {2, 10}}, Fx(kGold));
    } else {
      FillPolygon(c, {{165, 2}, {157, 2}, {165, 10}}, Fx(kGold));
    }
  }));
}

std::vector<Frame> TimerBase() {
  // The groove is 134 x 14 with a border of one pixel, so its inside is 12 high, room for the
  // 10-high segments that TimerGauge makes.
  return One(176, 20, true, [](Canvas& c) {
    Panel(c, 0, 0, 176, 20);
    Word(c, "timer_base.0", 3, 4, 24, 12, Ink(9, kLabel, true));
    Well(c, 27, 3, 134, 14, kOuter);
  });
}

std::vector<Frame> TimerGauge() {
  // Segment s stays longest for s = 0: red at the end of the wait, yellow,
  // then green while there is time.
  std::vector<Frame> out;
  for (int s = 0; s < 43; ++s) {
    Frame f{Canvas(2, 10, kWhite), -1};
    // The last segment divides by 42, so t reaches exactly 1 and the colour pure green. Segment 21
    // gives t = 0.5, which takes the second branch and starts at yellow, so the two ramps meet
    // without a jump.
    const double t = s / 42.0;
    const Rgb col =
        t < 0.5 ? Mix({236, 60, 40}, {250, 210, 50}, t * 2) : Mix({250, 210, 50}, {70, 200, 90}, (t - 0.5) * 2);
    FillRect(f.canvas, 0, 0, 2, 10, Fx(col));
    // A light cap of two rows and a dark foot of two rows, around six rows of the plain colour,
    // make each segment look rounded.
    FillRect(f.canvas, 0, 0, 2, 2, Fx(Mix(col, {255, 255, 255}, 0.5)));
    FillRect(f.canvas, 0, 8, 2, 2, Fx(Scale(col, 60)));
    out.push_back(std::move(f));
  }
  return Fixed(std::move(out));
}

// The inning and score panel at (460, 190) and the field view's score
// panel at (244, 406): name boxes (x, 48) the match highlights and writes.
void ScoreBoxes(Canvas& c, int x1, int x2, int y, int w) {
  // x1, x2, y and w describe the box for the text, and the well is one pixel larger on each side.
  // For x 8, y 48 and width 68 it is 70 x 14 at (7, 47), so its dark and light lines stay out of
  // the 68 x 12 inside.
  Well(c, x1 - 1, y - 1, w + 2, 14, kOuter);
  Well(c, x2 - 1, y - 1, w + 2, 14, kOuter);
}

std::vector<Frame> InningPanel() {
  return One(176, 64, true, [](Canvas& c) {
    Panel(c, 0, 0, 176, 64);
    Well(c, 56, 3, 44, 20, kOuter);
    Well(c, 14, 23, 56, 23, kStripBottom);
    Well(c, 98, 23, 56, 23, kStripBottom);
    ScoreBoxes(c, 8, 92, 48, 68);
  });
}

std::vector<Frame> ScorePanel() {
  return One(152, 66, true, [](Canvas& c) {
    Panel(c, 0, 0, 152, 66);
    Well(c, 46, 3, 44, 20, kOuter);
    Well(c, 8, 23, 56, 23, kStripBottom);
    Well(c, 88, 23, 56, 23, kStripBottom);
    ScoreBoxes(c, 4, 84, 49, 64);
  });
}

std::vector<Frame> TopBottom() {
  return Fixed(Frames(2, 14, 16, [](Canvas& c, int n) {
    Word(c, "ini_kai." + std::to_string(n), 0, 0, 14, 16,
         Ink(13, n ? Rgb{150, 200, 255} : Rgb{255, 220, 120}, true, Fx(kOuter)));
  }));
}

// The count and wind panel at (468, 255): the vane's dial, the meter's
// place under it (td_mater at (0, 42)) and the unlit lamps of the count;
// frame 0 calm, frame d + 1 the wind toward field angle 45 d (0 toward
// centre field, clockwise), as the pitching view looks out from home.
std::vector<Frame> WindPanel() {
  return Fixed(Frames(9, 170, 66, [](Canvas& c, int n) {
    Panel(c, 0, 0, 170, 66);
    Word(c, "td_wind.title", 4, 3, 14, 12, Ink(10, kLabel, true));
    const double cx = 36, cy = 22, r = 17;
    FillEllipse(c, cx - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 2, Fx(kOuter));
    FillEllipse(c, cx - r, cy - r, 2 * r, 2 * r, Fx(40, 70, 120));
    // Eight marks, 45 degrees apart. x uses the sine and y the negated cosine because y grows
    // downward, so k = 0 is at the top and k runs clockwise. Even marks go from radius 13 to 16,
    // odd ones only from 15 to 16.
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      const double len = k % 2 ? 2.0 : 4.0;
      ThickLine(c, cx + std::sin(a) * (r - len), cy - std::cos(a) * (r - len), cx + std::sin(a) * (r - 1),
                cy - std::cos(a) * (r - 1), 1.0, Fx(kLabel));
    }
    if (n == 0) {
      Word(c, "td_wind.calm", 20, 16, 32, 13, Ink(11, {255, 255, 255}, true));
    } else {
      // Frame n shows direction n - 1, since frame 0 is taken by calm. Frame 3 is 90 degrees, so
      // dx is 1 and dy 0: the tip is at (50, 22) and the tail at (24, 22).
      const double a = (n - 1) * kPi / 4;
      const double dx = std::sin(a), dy = -std::cos(a);
      const double tx = cx + dx * (r - 3), ty = cy + dy * (r - 3);
      const double bx = cx - dx * (r - 5), by = cy - dy * (r - 5);
      // The shaft stops 6 short of the tip while the head's base lies 8 behind it, so the two
      // overlap by 2 and no gap shows at a slanted angle.
      ThickLine(c, bx, by, tx - dx * 6, ty - dy * 6, 3.0, Fx(255, 255, 255));
      FillPolygon(
          c, {{tx, ty}, {tx - dx * 8 - dy * 5, ty - dy * 8 + dx * 5}, {tx - dx * 8 + dy * 5, ty - dy * 8 - dx * 5}},
          Fx(250, 120, 60));
      FillEllipse(c, bx - 2, by - 2, 4, 4, Fx(255, 255, 255));
    }
    // Lamps: strikes at y 6, balls at 26, outs at 46; sockets 24 apart from 80.
    const char* rows[3] = {"Td_bcnt.2", "Td_bcnt.0", "Td_bcnt.1"};
    // One lamp fewer than the number that ends the count: a third strike, a fourth ball or a third
    // out never needs to be shown.
    const int lamps[3] = {2, 3, 2};
    for (int row = 0; row < 3; ++row) {
      const int y = 6 + 20 * row;
      Word(c, rows[row], 66, y, 12, 18, Ink(13, {255, 255, 255}, true, Fx(kOuter)));
      for (int i = 0; i < lamps[row]; ++i) {
        // The socket has the same 16 x 16 rim, one pixel in, as the lamps of CountLamps. A lamp
        // picture placed with its corner at (80 + 24 * i, y) therefore covers its socket exactly.
        FillEllipse(c, 80 + 24 * i + 1, y + 1, 16, 16, Fx(kOuter));
        FillEllipse(c, 80 + 24 * i + 2, y + 2, 14, 14, Fx(34, 44, 70));
      }
    }
  }));
}

std::vector<Frame> WindMeter() {
  return Fixed(Frames(8, 62, 20, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 62, 20, 3, Fx(kOuter));
    FillRoundRect(c, 1, 1, 60, 18, 2, Fx(30, 44, 84));
    Word(c, "td_mater.title", 2, 4, 22, 12, Ink(9, kLabel));
    // Frame n lights the first n of seven bars, from none in frame 0 to all in frame 7. The top
    // rises by one as the height grows by one, so every bar ends at y 17, and the last one ends at
    // x 59, inside the 62-wide plate.
    for (int i = 0; i < 7; ++i) {
      const Rgb on = Mix({90, 210, 110}, {240, 80, 50}, i / 6.0);
      FillRect(c, 25 + 5 * i, 13 - i, 4, 4 + i, i < n ? Fx(on) : Fx(50, 62, 96));
    }
  }));
}

std::vector<Frame> CountLamps() {
  // Frame 0 ball (green), 1 out (red), 2 strike (yellow).
  const Rgb col[3] = {{80, 220, 100}, {240, 70, 60}, {252, 214, 60}};
  return Fixed(Frames(3, 20, 18, [&](Canvas& c, int n) {
    FillEllipse(c, 1, 1, 16, 16, Fx(kOuter));
    FillEllipse(c, 2, 2, 14, 14, Fx(col[n]));
    FillEllipse(c, 4, 3, 7, 5, Fx(Mix(col[n], {255, 255, 255}, 0.6)));
  }));
}

// ---- Internet step panel -----------------------------------------------------------------

std::vector<Frame> NetPanel() {
  return One(112, 56, true, [](Canvas& c) {
    Panel(c, 0, 0, 112, 56);
    // A well of 42 x 32 leaves an inside of 40 x 30, which is the size of NetLamp's frames. The
    // 40-wide labels of NetSide match the same width.
    Well(c, 7, 4, 42, 32, kOuter);
    Well(c, 63, 4, 42, 32, kOuter);
    FillRect(c, 55, 8, 2, 42, Fx(kEdge));
  });
}

std::vector<Frame> NetLamp() {
  // Frame 0 ready (lit); frames 1-8 waiting: a light running round eight dots.
  return Fixed(Frames(9, 40, 30, [](Canvas& c, int n) {
    FillRect(c, 0, 0, 40, 30, Fx(20, 26, 50));
    if (n == 0) {
      FillEllipse(c, 8, 3, 24, 24, Fx(kOuter));
      FillEllipse(c, 9, 4, 22, 22, Fx(80, 220, 100));
      FillEllipse(c, 13, 7, 10, 7, Fx(200, 250, 200));
      return;
    }
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      const double x = 20 + std::sin(a) * 10, y = 15 - std::cos(a) * 10;
      // The dot behind the lit one is n - 2, and adding 8 before the remainder keeps it from going
      // negative. In frame 1 dot 0 is lit and the trail is (1 + 6) % 8 = 7, so the light closes
      // its circle.
      const bool lit = k == n - 1, trail = k == (n + 6) % 8;
      FillEllipse(c, x - 3, y - 3, 6, 6, lit ? Fx(250, 210, 60) : trail ? Fx(150, 130, 60) : Fx(60, 70, 100));
    }
  }));
}

std::vector<Frame> NetSide() {
  return Fixed(Frames(2, 40, 14, [](Canvas& c, int n) {
    Panel(c, 0, 0, 40, 14, n ? Rgb{220, 90, 80} : Rgb{90, 140, 230}, n ? Rgb{140, 40, 40} : Rgb{40, 70, 160}, 3);
    Word(c, "net2." + std::to_string(n), 0, 0, 40, 14, Ink(10, {255, 255, 255}, true));
  }));
}

// ---- Captions -----------------------------------------------------------------------------

struct Call {
  // The frame's number within its set. Numbers missing from a list aren't errors: CaptionSet gives
  // those frames a ribbon without words.
  int frame;
  std::string key;  // empty: a spare frame, the ribbon alone
  Rgb ink;
  int size;
  Rgb ribbon;
};

// A caption across the 640-pixel view: a slanted ribbon with gold edges
// behind big outlined words.
void Caption(Canvas& c, const Call& call) {
  const TextStyle style = Ink(call.size, call.ink, true, Fx(kOuter));
  // The words are held to 600 pixels, less than the 640 of the picture, and to 8 less than its
  // height. A null result here covers both a spare frame and a key without words, and both draw
  // the ribbon alone.
  const std::string* words = call.key.empty() ? nullptr : Lookup(call.key, 600, c.h - 8, style);
  const int tw = words ? TextWidth(*words, style) : 120;
  // The ribbon leaves 40 pixels beyond the words at each side, up to a half width of 318. Without
  // words the width of 120 gives 100, a ribbon from x 220 to 420. At the limit it runs from 2 to
  // 638, and the dark rim, 2 wider, just reaches 0 and 640.
  const int half = std::min(tw / 2 + 40, 318);
  const int top = 8, bottom = c.h - 8;
  const double x0 = 320 - half, x1 = 320 + half, slant = 12;
  FillPolygon(c,
              {{x0 + slant, double(top - 2)},
               {x1 + 2, double(top - 2)},
               {x1 - slant, double(bottom + 1)},
               {x0 - 2, double(bottom + 1)}},
              Fx(kOuter));
  FillPolygon(c, {{x0 + slant, double(top)}, {x1, double(top)}, {x1 - slant, double(bottom)}, {x0, double(bottom)}},
              Fx(call.ribbon));
  const Rgb dark = Scale(call.ribbon, 55);
  // Darkens the lower two fifths. The split lies 60 percent of the way down, so by then the left
  // side has moved 0.6 of the slant and 0.4 is left, while the right side has moved in by 0.6. In
  // a picture 64 high that is y 36.
  FillPolygon(c,
              {{x0 + slant * 0.4, double(top + (bottom - top) * 6 / 10)},
               {x1 - slant * 0.6, double(top + (bottom - top) * 6 / 10)},
               {x1 - slant, double(bottom)},
               {x0, double(bottom)}},
              Fx(dark));
  for (int x = 0; x < c.w; ++x) {
    for (int y : {top, top + 1, bottom - 1, bottom}) {
      // Gold replaces only ribbon pixels: those still transparent and those of the dark rim are
      // passed over, so the line follows the slanted ends. It has to run before the words are
      // drawn, or it would recolour any letter pixels on these rows.
      if (c.At(x, y) != kKey && c.At(x, y) != Fx(kOuter)) c.Set(x, y, Fx(kGold));
    }
  }
  if (words) {
    TextStyle shadow = style;
    shadow.ink = Fx(kOuter);
    // The shadow goes first, moved by (2, 2) in the same box size, so the outlined words cover all
    // but its lower right side.
    TextCentred(c, 2, 2, c.w, c.h, *words, shadow);
    TextCentred(c, 0, 0, c.w, c.h, *words, style);
  }
}

std::vector<Frame> CaptionSet(int count, const std::vector<Call>& calls) {
  const Rgb plain{34, 48, 100};
  return Fixed(Frames(count, 640, 64, [&](Canvas& c, int n) {
    // Starts as a spare frame with an empty key and is replaced when the list names this frame. If
    // a frame is listed twice the later entry wins, and an entry at or beyond count is never
    // drawn.
    Call call{n, "", {255, 255, 255}, 30, plain};
    for (const Call& k : calls) {
      if (k.frame == n) call = k;
    }
    Caption(c, call);
  }));
}

std::vector<Frame> CallCaptions() {
  const Rgb navy{34, 48, 100}, red{150, 30, 30}, green{24, 90, 50};
  // Frames 2, 10, 11 and 13 aren't in the list and come out as the plain navy ribbon. The numbers
  // in the keys match the frames, so moving a caption means changing its frame and, to keep that
  // match, its key in the captions file.
  return CaptionSet(15, {{0, "mess.0", {130, 240, 130}, 40, green},
                         {1, "mess.1", {255, 224, 70}, 40, navy},
                         {3, "mess.3", {255, 110, 90}, 40, red},
                         {4, "mess.4", {120, 200, 255}, 40, navy},
                         {5, "mess.5", {255, 180, 70}, 40, navy},
                         {6, "mess.6", {255, 220, 90}, 40, red},
                         {7, "mess.7", {130, 240, 130}, 38, green},
                         {8, "mess.8", {255, 150, 200}, 38, red},
                         {9, "mess.9", {255, 255, 255}, 40, navy},
                         {12, "mess.12", {255, 224, 70}, 34, navy},
                         {14, "mess.14", {255, 255, 255}, 24, navy}});
}

std::vector<Frame> HomeRunCaptions() {
  const Rgb red{170, 30, 30}, navy{34, 48, 100};
  return CaptionSet(4, {{0, "mess2.0", {255, 224, 80}, 44, red},
                        {1, "mess2.1", {255, 255, 255}, 32, navy},
                        {2, "mess2.2", {255, 255, 255}, 32, navy},
                        {3, "mess2.3", {255, 224, 80}, 44, red}});
}

std::vector<Frame> RuleCaptions() {
  const Rgb navy{34, 48, 100};
  return CaptionSet(2, {{0, "mess3.0", {120, 200, 255}, 34, navy}, {1, "mess3.1", {255, 224, 70}, 34, navy}});
}

std::vector<Frame> PitchNames() {
  // Frame 0 the plate alone; frame 1 the straight ball; 2-6 and 8 pitch
  // types 0-5 as a right-handed thrower's; 7 type 4 of a left-handed one.
  return Fixed(Frames(9, 132, 22, [](Canvas& c, int n) {
    // Round at the left and flat at the right, so the digits of SpeedDigits can follow without a
    // seam. SpeedUnit closes the strip with its round right end. All three are 22 high, which
    // gives them the same gradient.
    StripPiece(c, true, false);
    if (n > 0) Word(c, "kyusyu." + std::to_string(n), 6, 2, 110, 18, Ink(13, {255, 255, 255}, true));
  }));
}

std::vector<Frame> SpeedDigits() {
  return Fixed(Frames(10, 12, 22, [](Canvas& c, int n) {
    StripPiece(c, false, false);
    Digit(c, 0, 1, 12, 20, std::to_string(n), Ink(16, {255, 236, 120}, true));
  }));
}

std::vector<Frame> SpeedUnit() {
  return One(36, 22, true, [](Canvas& c) {
    StripPiece(c, false, true);
    Word(c, "pcfnt_km.unit", 1, 2, 31, 18, Ink(10, kLabel, true));
  });
}

// ---- Field view ----------------------------------------------------------------------------

std::vector<Frame> PlayIndicator() {
  // 0 the plate alone; 1 a clean hit; 2 a fielder's choice; 3-11 an error
  // of fielder 1-9 (the error caption's fielder + 2).
  return Fixed(Frames(12, 58, 40, [](Canvas& c, int n) {
    const bool error = n >= 3;
    Panel(c, 0, 0, 58, 40, error ? Rgb{200, 60, 50} : Rgb{70, 100, 172}, error ? Rgb{110, 20, 20} : kNavyBottom, 5);
    if (n == 1) Word(c, "td_rhpt.hit", 2, 2, 54, 36, Ink(17, {255, 230, 90}, true, Fx(kOuter)));
    if (n == 2) Word(c, "td_rhpt.choice", 2, 2, 54, 36, Ink(17, {255, 255, 255}, true, Fx(kOuter)));
    if (error) {
      Word(c, "td_rhpt.error", 2, 3, 54, 16, Ink(14, {255, 255, 255}, true, Fx(kOuter)));
      FillEllipse(c, 20, 20, 18, 18, Fx(kCream));
      // Frame 3 is fielder 1, whose key is pos.0, hence n - 3; frame 11 reaches pos.8.
      Word(c, Pos(n - 3), 20, 20, 18, 18, Ink(13, {150, 20, 20}, true));
    }
  }));
}

std::vector<Frame> StealCaption() {
  return One(88, 36, true, [](Canvas& c) {
    Panel(c, 0, 0, 88, 36, {230, 80, 50}, {140, 30, 20}, 6, kGold);
    Word(c, "steal.0", 0, 0, 88, 36, Ink(22, {255, 255, 255}, true, Fx(kOuter)));
  });
}

std::vector<Frame> VsCaption() {
  return One(136, 64, true, [](Canvas& c) {
    // Both words use a 133 x 61 box, so the shadow lies exactly 3 pixels right and down. The box
    // is the picture size less those 3 pixels, which keeps the shadow's box inside 136 x 64.
    TextStyle shadow = Ink(56, kOuter, true);
    Word(c, "vs_font.0", 3, 3, 133, 61, shadow);
    Word(c, "vs_font.0", 0, 0, 133, 61, Ink(56, kGold, true, Fx(kOuter)));
  });
}

// The radar at (500, 340): the diamond scaled by 4 from the field, so that
// the runner marks (centre 4, 6 of an 8 x 12 mark) sit on its bases.
std::vector<Frame> Radar() {
  return One(120, 124, true, [](Canvas& c) {
    Panel(c, 0, 0, 120, 124, {40, 110, 60}, {20, 70, 36}, 6);
    const Pt home{59, 113}, first{110, 62}, second{59, 9}, third{9, 62};
    FillPolygon(c, {home, first, second, third}, Fx(170, 130, 80));
    // The grass diamond's corners lie 10 pixels inside the bases, for instance (59, 103) under
    // home's (59, 113), which leaves an even band of earth along the base paths.
    FillPolygon(c, {{59, 103}, {100, 62}, {59, 19}, {19, 62}}, Fx(60, 140, 70));
    // Home is listed again at the end so that the loop, which joins each point to the next, also
    // draws the line from third back to home.
    const Pt ring[5] = {home, first, second, third, home};
    for (int i = 0; i < 4; ++i)
      ThickLine(c, ring[i].x, ring[i].y, ring[i + 1].x, ring[i + 1].y, 1.2, Fx(240, 240, 240));
    for (const Pt& p : {first, second, third}) FillRect(c, int(p.x) - 2, int(p.y) - 2, 5, 5, Fx(255, 255, 255));
    FillPolygon(c,
                {{home.x - 3, home.y - 3},
                 {home.x + 3, home.y - 3},
                 {home.x + 3, home.y + 1},
                 {home.x, home.y + 4},
                 {home.x - 3, home.y + 1}},
                Fx(255, 255, 255));
    FillEllipse(c, 55, 58, 8, 8, Fx(190, 150, 100));
  });
}

std::vector<Frame> RunnerMarks() {
  // Frame d points at 45 d degrees clockwise from up: 0 up, 2 right, 4 down, 6 left.
  return Fixed(Frames(8, 8, 12, [](Canvas& c, int d) {
    const double a = d * kPi / 4, dx = std::sin(a), dy = -std::cos(a);
    const double cx = 3.5, cy = 5.5;
    // The points are the tip, one barb, the notch at the back and the other barb. For frame 2 they
    // are (8, 5.5), (0, 9), (2, 5.5) and (0, 2), an arrow to the right that uses the full width of
    // 8.
    const std::vector<Pt> arrow = {{cx + dx * 4.5, cy + dy * 4.5},
                                   {cx - dx * 3.5 - dy * 3.5, cy - dy * 3.5 + dx * 3.5},
                                   {cx - dx * 1.5, cy - dy * 1.5},
                                   {cx - dx * 3.5 + dy * 3.5, cy - dy * 3.5 - dx * 3.5}};
    FillPolygon(c, arrow, Fx(255, 230, 60));
    Outline(c, Fx(kOuter));
  }));
}

std::vector<Frame> TalkBalloons() {
  // Frame 3 x row + phase: the balloon of talk row 0-2 bobbing, with one to
  // three dots after the words.
  return Fixed(Frames(9, 124, 52, [](Canvas& c, int n) {
    const int row = n / 3, phase = n % 3;
    const int bob = phase == 1 ? 1 : 0;
    // The dark tail and body are drawn first and smaller white ones over them, which leaves a rim
    // of about a pixel. The white tail comes after the white body, so it erases the rim between
    // the two and they read as one shape.
    FillPolygon(c, {{20, 36.0 + bob}, {34, 36.0 + bob}, {14, 50}}, Fx(kOuter));
    FillRoundRect(c, 1, 1 + bob, 122, 38, 12, Fx(kOuter));
    FillRoundRect(c, 2, 2 + bob, 120, 36, 11, Fx(255, 255, 255));
    FillPolygon(c, {{21, 36.0 + bob}, {32, 36.0 + bob}, {16, 48}}, Fx(255, 255, 255));
    Word(c, "Siai_fuk." + std::to_string(row), 6, 4 + bob, 96, 32, Ink(15, {30, 40, 90}, true));
    // Phase 0 shows one dot and phase 2 three. They begin at x 104, beyond the words' box, which
    // ends at 102, so a long caption that passes the check doesn't run into them.
    for (int i = 0; i <= phase; ++i) FillEllipse(c, 104 + 5 * i, 22 + bob, 3, 3, Fx(30, 40, 90));
  }));
}

std::vector<Frame> InningBox() {
  return One(18, 20, true, [](Canvas& c) {
    FrameRect(c, 0, 0, 18, 20, Fx(kOuter));
    FrameRect(c, 1, 1, 16, 18, Fx(255, 230, 60));
    FrameRect(c, 2, 2, 14, 16, Fx(255, 230, 60));
  });
}

// ---- Line score ------------------------------------------------------------------------------

int CellX(int i) { return 18 * i + 2 * (i / 3); }

// The column heads of the board from x0 (the first inning column) at y0:
// heads[i] over column i, "" for a blank column.
void BoardHeads(Canvas& c, int x0, int y0, const std::vector<std::string>& heads) {
  for (std::size_t i = 0; i < heads.size(); ++i) {
    // CellX gives 18 pixels a column and 2 more after every third, so the innings stand in groups
    // of three. Column 3 starts at 56 and column 9 at 168, not 54 and 162.
    const int x = x0 + CellX(static_cast<int>(i));
    FillRect(c, x + 1, y0, 16, 14, Fx(Scale(kBoard, 70)));
    // A blank head still gets its dark box above, so the row of heads has no hole where there is
    // no number.
    if (!heads[i].empty()) TextCentred(c, x, y0, 18, 14, heads[i], Ink(10, {230, 230, 200}, true));
  }
}

// Always returns columns entries, numbered from first, with "" once count is used up.
// InningHeads(10, 9, 10) is 10 to 18 and then one blank.
std::vector<std::string> InningHeads(int first, int count, int columns) {
  std::vector<std::string> h;
  for (int i = 0; i < columns; ++i) h.push_back(i < count ? std::to_string(first + i) : "");
  return h;
}

// The 360 x 73 board: names at (15, 25) and (15, 49), inning cells 18 apart
// from x 108, totals at x 296, 316 and 336; the match prints the runs.
void Board(Canvas& c, int name_x, int name_w, int x0, int total_x, int row1, int row2, int head_y) {
  // The numbers passed in are the places where text goes: the names' x and width, the first inning
  // column, the first total and the top of each team's row. The boxes are worked out from them, so
  // this one routine serves both the field view's board and the batter window's.
  FillRect(c, 0, 0, c.w, c.h, Fx(kOuter));
  FillRect(c, 1, 1, c.w - 2, c.h - 2, Fx(kEdge));
  FillRect(c, 2, 2, c.w - 4, c.h - 4, Fx(kBoard));
  BoardHeads(c, x0, head_y, InningHeads(1, 10, 10));
  const char* totals[3] = {"fld_sc_bg.runs", "fld_sc_bg.hits", "fld_sc_bg.errors"};
  for (int k = 0; k < 3; ++k) {
    FillRect(c, total_x + 20 * k + 1, head_y, 18, 14, Fx(Scale(kBoard, 70)));
    Word(c, totals[k], total_x + 20 * k, head_y, 20, 14, Ink(10, {255, 230, 120}, true));
  }
  // The boxes are 18 high and start 3 above the row's text, so for rows 25 and 49 they cover 22 to
  // 39 and 46 to 63. The name's box is also 3 wider on each side than the name.
  for (int row : {row1, row2}) {
    FillRect(c, name_x - 3, row - 3, name_w + 6, 18, Fx(kOuter));
    for (int i = 0; i < 10; ++i) Well(c, x0 + CellX(i) + 1, row - 3, 16, 18, Scale(kBoard, 55));
    for (int k = 0; k < 3; ++k) Well(c, total_x + 20 * k + 1, row - 3, 18, 18, {60, 30, 20});
  }
}

std::vector<Frame> LineScoreBoard() {
  // Names 84 wide from x 15, innings from 108, totals from 296, rows at 25 and 49, heads at 4. The
  // tenth inning cell ends at 108 + 168 + 18 = 294, just short of the totals.
  return One(360, 73, false, [](Canvas& c) { Board(c, 15, 84, 108, 296, 25, 49, 4); });
}

std::vector<Frame> LaterInningHeads() {
  // Over the heads of the board at (108, 3): innings 10 to 18, the tenth
  // column blank.
  return One(188, 16, false, [](Canvas& c) {
    FillRect(c, 0, 0, 188, 16, Fx(kBoard));
    FillRect(c, 0, 0, 188, 1, Fx(kBoard));
    // Placed at (108, 3), the picture puts its heads at y 4 and its first column at x 108, exactly
    // over those of LineScoreBoard. Its width of 188 ends at 296, where the totals begin, so their
    // heads stay visible.
    BoardHeads(c, 0, 1, InningHeads(10, 9, 10));
  });
}

std::vector<Frame> BattingBar() {
  return One(96, 20, false, [](Canvas& c) {
    // The picture is opaque, so what isn't bar or pointer is filled with the board's own colour
    // and merges with its face.
    FillRect(c, 0, 0, 96, 20, Fx(kBoard));
    FillRect(c, 5, 2, 91, 16, Fx(kGold));
    FillRect(c, 7, 4, 87, 12, Fx(kOuter));
    FillPolygon(c, {{0, 4}, {5, 10}, {0, 16}}, Fx(kGold));
  });
}

std::vector<Frame> NextBattersPanel() {
  // At (8, 8) or (474, 8): the badge at (8, 8) and the school's name at
  // (24, 9) on the head; three rows 22 apart from y 24: number plate at
  // (3, 26), name slot, grade plate at (109, 24).
  return One(158, 96, true, [](Canvas& c) {
    Panel(c, 0, 0, 158, 96);
    FillRect(c, 3, 3, 152, 20, Fx(kOuter));
    Well(c, 6, 6, 18, 18, {60, 70, 110});
    Word(c, "fld_next_bg.title", 110, 5, 44, 16, Ink(9, kGold, true));
    for (int k = 0; k < 3; ++k) NameSlot(c, 30, 27 + 22 * k, 78, 15);
  });
}

// ---- Lineup board -----------------------------------------------------------------------------

// At (120, 49): the school strips at (16, 72) and (16, 174) with the side
// marker left of them; nine name columns 28 apart from x 142 (y 31 and
// 159, 20 x 72) and position-digit sockets under and over them.
std::vector<Frame> LineupBoard() {
  return One(400, 244, true, [](Canvas& c) {
    Panel(c, 0, 0, 400, 244, {60, 88, 160}, {24, 36, 84}, 6);
    FillRect(c, 3, 3, 394, 22, Fx(kOuter));
    Word(c, "Tm_boad.title", 0, 4, 400, 20, Ink(16, kGold, true));
    for (int side = 0; side < 2; ++side) {
      // The second side mirrors the first: names at y 30 and sockets at 106 above the middle,
      // sockets at 138 and names at 158 below it. The batting order numbers at y 124 sit between
      // the two rows of sockets and serve both.
      Well(c, 14, side ? 172 : 70, 116, 20, kOuter);
      for (int k = 0; k < 9; ++k) {
        const int x = 142 + 28 * k;
        Well(c, x - 1, side ? 158 : 30, 22, 74, kOuter);
        // The inside of the socket is 14 x 16, the size of the glyph box in PositionDigits.
        Well(c, x + 3, side ? 138 : 106, 16, 18, {30, 44, 90});
      }
    }
    for (int k = 0; k < 9; ++k) {
      TextCentred(c, 142 + 28 * k, 124, 20, 12, std::to_string(k + 1), Ink(10, kLabel, true));
    }
  });
}

std::vector<Frame> SideMarker() {
  return One(8, 24, true, [](Canvas& c) {
    FillPolygon(c, {{0, 3}, {8, 12}, {0, 21}}, Fx(kOuter));
    FillPolygon(c, {{0, 5}, {6.5, 12}, {0, 19}}, Fx(kGold));
  });
}

// Position digits: frames 0-8 the positions (shown 1-9), 9 a pinch runner
// (code 14), 10 a pinch hitter (code 15); frames 11-21 the same
// highlighted for the current batter. The glyph sits in the 14 x 16 box at
// (2, 3), the part the batter window shows.
std::vector<Frame> PositionDigits() {
  return Fixed(Frames(22, 16, 19, [](Canvas& c, int n) {
    const bool hi = n >= 11;
    // The two halves of the set differ only in colour, so the remainder by 11 gives the code and n
    // >= 11 the highlight. Frame 15 is code 4, shown as a highlighted 5; frames 9 and 20 are both
    // the pinch runner.
    const int code = n % 11;
    FillRoundRect(c, 2, 3, 14, 16, 3, Fx(hi ? Rgb{120, 70, 10} : kOuter));
    FillRoundRect(c, 3, 4, 12, 14, 2, Fx(hi ? kGold : Rgb{52, 76, 150}));
    const TextStyle s = Ink(code < 9 ? 12 : 11, hi ? kOuter : Rgb{255, 255, 255}, true);
    if (code < 9) {
      TextCentred(c, 2, 3, 14, 16, std::to_string(code + 1), s);
    } else {
      Word(c, code == 9 ? "pos.runner" : "pos.hitter", 2, 3, 14, 16, s);
    }
  }));
}

// ---- Information windows ----------------------------------------------------------------------

void Paper(Canvas& c) {
  // Fills the whole canvas with the mask so that Shade replaces every pixel. It wipes whatever was
  // there, so it has to be the first thing drawn in a window.
  FillRect(c, 0, 0, c.w, c.h, kMaskInk);
  Shade(c, 0, 0, c.w, c.h, kPaperTop, kPaperBottom);
}

// A row of the windows: a label on a light band, the value's well at vx.
void InfoRow(Canvas& c, const std::string& key, int x, int y, int vx, int vw) {
  // y is the top of the value's text, and the band and the well start 2 above it. The label gets
  // what lies left of the well, vx - x - 6 wide: with x 6 and vx 78 that is 66 pixels, so moving a
  // value to the left also shortens the room for its label.
  FillRect(c, x, y - 2, vx - x - 2, 16, Fx(214, 224, 242));
  FillRect(c, x, y + 13, vx - x - 2, 1, Fx(160, 176, 210));
  Word(c, key, x + 3, y - 2, vx - x - 6, 16, Ink(11, {30, 44, 96}), true);
  Well(c, vx, y - 2, vw, 16, {255, 255, 255});
}

void Head(Canvas& c, const std::string& key, int x, int y, int w) {
  Panel(c, x, y, w, 18, {90, 120, 190}, {40, 60, 130}, 3);
  Word(c, key, x, y, w, 18, Ink(11, {255, 255, 255}, true));
}

// (x, y) is the corner of the portrait, not of the frame. The well is 2 pixels larger on each side
// of a 90 x 92 area.
void PortraitFrame(Canvas& c, int x, int y) { Well(c, x - 2, y - 2, 94, 96, {150, 164, 196}); }

std::vector<Frame> PitcherWindow(bool defence) {
  // The canvas is drawn by a lambda called on the spot, because the layout depends on defence and
  // One can't take a lambda that captures it. The key of -1 makes the window opaque.
  return Fixed({Frame{[defence] {
                        Canvas c(160, 453, kWhite);
                        Paper(c);
                        FillRect(c, 0, 436, 160, 17, Fx(90, 104, 140));
                        if (!defence) {
                          PortraitFrame(c, 36, 4);
                          NameSlot(c, 29, 98, 90, 17);
                          InfoRow(c, "Sbw_00a.stamina", 6, 124, 94, 20);
                          InfoRow(c, "Sbw_00a.clutch", 6, 143, 94, 20);
                          InfoRow(c, "Sbw_00a.type", 6, 162, 78, 28);
                          Head(c, "Sbw_00a.game", 4, 186, 152);
                          const char* rows[5] = {"Sbw_00a.speed", "Sbw_00a.straight", "Sbw_00a.breaking",
                                                 "Sbw_00a.strikeouts", "Sbw_00a.walks"};
                          for (int i = 0; i < 5; ++i) InfoRow(c, rows[i], 6, 207 + 18 * i, 94, 48);
                        } else {
                          // The diamond at (44, 4); nine fielders' rows of 40 from y 78.
                          for (int i = 0; i < 9; ++i) {
                            // The rows start at 78 to leave the top free for DefenceDiamond, a
                            // separate 72 x 72 picture that ends at y 76 when placed at (44, 4).
                            const int y = 78 + 40 * i;
                            FillRect(c, 0, y, 160, 1, Fx(150, 164, 196));
                            Panel(c, 2, y + 4, 20, 20, {200, 70, 60}, {130, 30, 30}, 3);
                            Word(c, Pos(i), 2, y + 4, 20, 20, Ink(12, {255, 255, 255}, true));
                            NameSlot(c, 24, y + 3, 94, 17);
                            Word(c, "Sbw_00b.field", 24, y + 22, 28, 16, Ink(10, {30, 44, 96}));
                            Well(c, 52, y + 22, 18, 17, {255, 255, 255});
                            Word(c, "Sbw_00b.errors", 98, y + 22, 32, 16, Ink(10, {30, 44, 96}));
                            Well(c, 130, y + 22, 26, 17, {255, 255, 255});
                          }
                        }
                        return c;
                      }(),
                      -1}});
}

std::vector<Frame> SeasonPanel(bool pitcher) {
  // Frame 0 the season of every match, 1 the national tournaments' block.
  const int w = pitcher ? 160 : 236, h = pitcher ? 114 : 84;
  return Fixed(Frames(
      2, w, h,
      [pitcher, w](Canvas& c, int n) {
        Head(c, n ? "Sbw_ob.season1" : "Sbw_ob.season0", 2, 0, w - 4);
        if (pitcher) {
          const char* rows[5] = {"Sbw_ob1.wins", "Sbw_ob1.losses", "Sbw_ob1.strikeouts", "Sbw_ob1.walks",
                                 "Sbw_ob1.era"};
          // The last row holds the earned run average and gets a well 3 pixels further left and 4
          // wider than the others; the label's room shrinks by the same 3 pixels.
          for (int i = 0; i < 5; ++i) InfoRow(c, rows[i], 6, 26 + 18 * i, i == 4 ? 91 : 94, i == 4 ? 52 : 48);
        } else {
          // Season values at (72, 25), (72, 45), (85, 65), (192, 25), (205, 45), (205, 65).
          InfoRow(c, "Sbw_ob0.average", 2, 25, 68, 38);
          InfoRow(c, "Sbw_ob0.onbase", 2, 45, 68, 38);
          InfoRow(c, "Sbw_ob0.rbi", 2, 65, 81, 25);
          InfoRow(c, "Sbw_ob0.scoring", 112, 25, 188, 40);
          InfoRow(c, "Sbw_ob0.homers", 112, 45, 201, 27);
          InfoRow(c, "Sbw_ob0.bunts", 112, 65, 201, 27);
        }
      },
      kKey));
}

std::vector<Frame> BatterWindow(bool line_score) {
  return Fixed({Frame{[line_score] {
                        Canvas c(636, 95, kWhite);
                        Paper(c);
                        FillRect(c, 0, 0, 21, 95, Fx(90, 104, 140));
                        if (!line_score) {
                          PortraitFrame(c, 21, 2);
                          NameSlot(c, 142, 2, 90, 17);
                          Well(c, 112, 22, 163, 73, {214, 224, 242});
                          const char* rows[3] = {"Sbw_01a.runner_outs", "Sbw_01a.scoring_hits", "Sbw_01a.sacrifices"};
                          for (int i = 0; i < 3; ++i) InfoRow(c, rows[i], 278, 10 + 20 * i, 357, 34);
                        } else {
                          // The batting order strip: nine columns 20 apart from x 49.
                          for (int k = 0; k < 9; ++k) {
                            const int x = 49 + 20 * k;
                            TextCentred(c, x, 3, 16, 13, std::to_string(k + 1), Ink(10, {30, 44, 96}, true));
                            Well(c, x - 1, 16, 18, 54, {30, 44, 90});
                            Well(c, x - 1, 72, 18, 21, {170, 184, 214});
                          }
                          // The line score: names from (269, 32), innings from x 361, totals at
                          // x 549, 569 and 589.
                          Canvas board(376, 80, kWhite);
                          // The places are written as window coordinates less 254 and 6, the point
                          // where the board is copied in, so they can be compared directly with
                          // the places named above. On the board itself the names are at x 15, the
                          // innings at 107 and the totals at 295.
                          Board(board, 269 - 254, 84, 361 - 254, 549 - 254, 32 - 6, 58 - 6, 2);
                          // With -1 as the key every pixel is copied, so the opaque board fully
                          // covers the paper under it.
                          Blit(c, board, 254, 6, -1);
                        }
                        return c;
                      }(),
                      -1}});
}

std::vector<Frame> RunnerWindow(bool empty) {
  return Fixed({Frame{[empty] {
                        Canvas c(160, 95, kWhite);
                        Paper(c);
                        FillRect(c, 0, 0, 160, 14, Fx(90, 104, 140));
                        // With no runner only the words are drawn, without a name slot or wells,
                        // so the empty window shows no boxes that would seem to lack their values.
                        if (empty) {
                          Word(c, "Sbw_02b.none", 0, 30, 160, 40, Ink(14, {110, 120, 150}, true));
                        } else {
                          NameSlot(c, 29, 17, 90, 17);
                          InfoRow(c, "Sbw_02a.speed", 6, 41, 92, 22);
                          InfoRow(c, "Sbw_02a.steals", 6, 60, 94, 30);
                          InfoRow(c, "Sbw_02a.rate", 6, 78, 82, 42);
                        }
                        return c;
                      }(),
                      -1}});
}

// Tabs: for each tab t, frame 4t the tab with nothing to show, 4t + 1
// normal, 4t + 2 hovered, 4t + 3 selected.
void Tab(Canvas& c, int state, const std::string& key, bool down) {
  // The last branch, for state 1, is the normal look. The order of the states is the frame order
  // within a tab, so it has to agree with the n % 4 in Tabs.
  const Rgb top = state == 3   ? kGold
                  : state == 2 ? Rgb{150, 180, 240}
                  : state == 0 ? Rgb{170, 170, 178}
                               : Rgb{100, 130, 200};
  const Rgb bottom = state == 3   ? Rgb{220, 150, 40}
                     : state == 2 ? Rgb{80, 110, 200}
                     : state == 0 ? Rgb{120, 120, 128}
                                  : Rgb{40, 60, 140};
  Panel(c, 0, 0, c.w, c.h, top, bottom, 3);
  const TextStyle s = Ink(down ? 11 : 10,
                          state == 3   ? kOuter
                          : state == 0 ? Rgb{70, 70, 80}
                                       : Rgb{255, 255, 255},
                          true);
  // A tab on its side has its words set downward, and the check then measures the height by the
  // number of characters instead of by the text width.
  if (down) {
    WordDown(c, key, 0, 0, c.w, c.h, s);
  } else {
    Word(c, key, 0, 0, c.w, c.h, s);
  }
}

std::vector<Frame> Tabs(int tabs, int w, int h, const std::string& prefix, bool down) {
  // n / 4 is the tab and n % 4 its state, so frame 6 is tab 1 hovered. All four states use the
  // same caption key. The sizes asked for in HudMakers suit the dark strips of the windows: two of
  // 20 x 47 down 95 pixels, two of 80 x 15 across 160, three of 53 x 13 across 160.
  return Fixed(Frames(4 * tabs, w, h, [&](Canvas& c, int n) { Tab(c, n % 4, prefix + std::to_string(n / 4), down); }));
}

std::vector<Frame> DetailButton() {
  // Frame 0 disabled, 1 normal, 2 hovered, 3 pressed.
  return Fixed(Frames(4, 112, 20, [](Canvas& c, int n) {
    const Rgb top = n == 0   ? Rgb{180, 180, 186}
                    : n == 2 ? Rgb{130, 170, 250}
                    : n == 3 ? Rgb{30, 50, 120}
                             : Rgb{90, 130, 220};
    const Rgb bottom = n == 0   ? Rgb{130, 130, 136}
                       : n == 2 ? Rgb{60, 100, 210}
                       : n == 3 ? Rgb{50, 80, 170}
                                : Rgb{30, 56, 150};
    Panel(c, 0, 0, 112, 20, top, bottom, 5);
    // When pressed, the words move one pixel right and down, and the gradient above runs from dark
    // to lighter, the reverse of the other states, so the button seems to sink.
    const int d = n == 3 ? 1 : 0;
    Word(c, "Sbw_bt0.0", d, d, 112, 20, Ink(12, n == 0 ? Rgb{100, 100, 110} : Rgb{255, 255, 255}, true));
  }));
}

std::vector<Frame> TypeMarks() {
  // Frame 0 repertoire code 0, 1 codes 1-3, 2 codes 4-6, 3 hidden.
  return Fixed(Frames(4, 28, 16, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 28, 16, 3, Fx(kOuter));
    FillRoundRect(c, 1, 1, 26, 14, 2, Fx(n == 3 ? Rgb{150, 150, 160} : Rgb{240, 244, 252}));
    if (n == 0) FillEllipse(c, 8, 2, 12, 12, Fx(210, 60, 50));
    if (n == 1) FillPolygon(c, {{14, 2}, {21, 14}, {7, 14}}, Fx(50, 110, 210));
    if (n == 2) FillRect(c, 8, 3, 11, 11, Fx(60, 160, 80));
    // Literal text such as this mark or the digits goes straight to TextCentred. It has no key, so
    // the captions check neither measures it nor expects it in the file.
    if (n == 3) TextCentred(c, 0, 0, 28, 16, "?", Ink(12, {255, 255, 255}, true));
  }));
}

// The defence tab's diamond at (44, 4) and its order arrows over it.
struct Spot {
  // A place inside the 72 x 72 picture that DefenceDiamond and DefenceArrows share, where home is
  // at (36, 66). Both pictures must keep the same origin for the arrows to land on the fielders'
  // places.
  double x, y;
};
// The order matters: the bunt frame in DefenceArrows picks first and third as entries 0 and 3, and
// second and short as 1 and 2.
const Spot kInfield[4] = {{55, 40}, {45, 30}, {27, 30}, {17, 40}};  // first, second, short, third
const Spot kOutfield[3] = {{12, 17}, {36, 9}, {60, 17}};

std::vector<Frame> DefenceDiamond() {
  return One(72, 72, true, [](Canvas& c) {
    // The fan between the foul lines, 64 around home at (36, 66).
    FillEllipse(c, 36 - 65, 66 - 65, 130, 130, Fx(kOuter));
    FillEllipse(c, 36 - 64, 66 - 64, 128, 128, Fx(70, 150, 80));
    for (int y = 0; y < 72; ++y) {
      for (int x = 0; x < 72; ++x) {
        // Clears everything outside the two foul lines, which leave home at 45 degrees. At y 46
        // the limit is 21, so x 15 to 57 remain, and from y 68 down nothing does. The cut must
        // come before the infield, whose lowest point at (36, 68) it would otherwise clip.
        if (std::abs(x - 36) > 66 - y + 1) c.Set(x, y, kKey);
      }
    }
    FillPolygon(c, {{36, 68}, {58, 46}, {36, 24}, {14, 46}}, Fx(190, 150, 100));
    FillPolygon(c, {{36, 60}, {50, 46}, {36, 32}, {22, 46}}, Fx(80, 160, 90));
    for (Pt p : std::vector<Pt>{{58, 46}, {36, 24}, {14, 46}, {36, 66}}) {
      FillRect(c, int(p.x) - 1, int(p.y) - 1, 3, 3, Fx(255, 255, 255));
    }
  });
}

// The direction may have any length, since it is scaled to 1 here, but it mustn't be (0, 0), which
// would divide by zero. Every arrow is 10 long, from 4 behind the spot to 6 in front. For first
// base and a shift to the right the tip is (61, 40) and the tail (51, 40).
void Arrow(Canvas& c, Spot s, double dx, double dy, Rgb col) {
  const double len = std::hypot(dx, dy);
  dx /= len;
  dy /= len;
  const Pt tip{s.x + dx * 6, s.y + dy * 6}, back{s.x - dx * 4, s.y - dy * 4};
  ThickLine(c, back.x, back.y, s.x + dx * 2, s.y + dy * 2, 2.0, Fx(col));
  FillPolygon(c, {tip, {s.x - dy * 4, s.y + dx * 4}, {s.x + dy * 4, s.y - dx * 4}}, Fx(col));
}

std::vector<Frame> DefenceArrows() {
  // 0/1 infield shifted left/right, 2/3 outfield shifted left/right; 4
  // outfield normal, 5 in, 6 back; 7 infield normal, 8 in, 9 back, 10 the
  // bunt set.
  return Fixed(Frames(11, 72, 72, [](Canvas& c, int n) {
    const Rgb in{250, 120, 40}, out{250, 220, 60};
    // The vector from the spot to home, or directly away from it when sign is -1. It keeps its
    // full length, which the bunt frame uses and Arrow removes.
    auto toward_home = [](Spot s, double sign) { return std::pair{(36 - s.x) * sign, (66 - s.y) * sign}; };
    switch (n) {
      case 0:
      case 1:
        for (Spot s : kInfield) Arrow(c, s, n == 0 ? -1 : 1, 0, in);
        break;
      case 2:
      case 3:
        for (Spot s : kOutfield) Arrow(c, s, n == 2 ? -1 : 1, 0, out);
        break;
      case 4:
        for (Spot s : kOutfield) FillEllipse(c, s.x - 3, s.y - 3, 6, 6, Fx(out));
        break;
      case 5:
      case 6:
        for (Spot s : kOutfield) {
          const auto [dx, dy] = toward_home(s, n == 5 ? 1 : -1);
          Arrow(c, s, dx, dy, out);
        }
        break;
      case 7:
        for (Spot s : kInfield) FillEllipse(c, s.x - 3, s.y - 3, 6, 6, Fx(in));
        break;
      case 8:
      case 9:
        for (Spot s : kInfield) {
          const auto [dx, dy] = toward_home(s, n == 8 ? 1 : -1);
          Arrow(c, s, dx, dy, in);
        }
        break;
      default:
        // Frame 10. First and third are drawn a fifth of the way to home: first moves from (55,
        // 40) by a fifth of (-19, 26) to (51.2, 45.2), with the arrow still pointing home. Second
        // and short stay in place as dots.
        for (int i : {0, 3}) {
          const auto [dx, dy] = toward_home(kInfield[i], 1);
          Arrow(c, {kInfield[i].x + dx * 0.2, kInfield[i].y + dy * 0.2}, dx, dy, in);
        }
        for (int i : {1, 2}) FillEllipse(c, kInfield[i].x - 3, kInfield[i].y - 3, 6, 6, Fx(in));
        break;
    }
    // The outline comes last so that one pass rims every arrow and dot of the frame.
    Outline(c, Fx(kOuter));
  }));
}

std::vector<Frame> LineScoreMarker() {
  return One(8, 16, true, [](Canvas& c) {
    FillPolygon(c, {{0, 2}, {8, 8}, {0, 14}}, Fx(kOuter));
    FillPolygon(c, {{0, 4}, {6.5, 8}, {0, 12}}, Fx(kGold));
  });
}

std::vector<Frame> LaterInningHeadsOfWindow() {
  // Over the window's heads at (359, 8): innings 10 to 18, the tenth column blank.
  return One(186, 14, false, [](Canvas& c) {
    FillRect(c, 0, 0, 186, 14, Fx(kBoard));
    // The offset of 2 brings the first column to 359 + 2 = 361, where the innings of the window's
    // board begin. The picture ends at 359 + 186 = 545, before the totals at 549.
    BoardHeads(c, 2, 0, InningHeads(10, 9, 10));
  });
}

// ---- Result cards ---------------------------------------------------------------------------

std::vector<Frame> CardBacks() {
  // Frame 0 no at-bat (walk, hit by pitch, sacrifice), 1 a hit, 2 an out
  // (strike-outs, errors and fielder's choices too).
  const Rgb face[3] = {{200, 220, 250}, {252, 206, 150}, {236, 236, 240}};
  const Rgb rim[3] = {{60, 100, 190}, {210, 80, 40}, {120, 120, 136}};
  return Fixed(Frames(3, 51, 33, [&](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 51, 33, 4, Fx(rim[n]));
    FillRoundRect(c, 2, 2, 47, 29, 3, Fx(face[n]));
    // The dividing line at x 22 falls between the box of CardFielders, which ends at 22, and that
    // of CardResults, which starts at 23. All the card pictures are 51 x 33, so they can be laid
    // over one another at the same point.
    FillRect(c, 22, 6, 1, 21, Fx(Mix(face[n], rim[n], 0.5)));
  }));
}

std::vector<Frame> CardFielders() {
  return Fixed(Frames(9, 51, 33, [](Canvas& c, int n) { Word(c, Pos(n), 2, 4, 20, 25, Ink(16, {20, 30, 80}, true)); }));
}

std::vector<Frame> CardResults() {
  // Frame = the scorebook's code: 0 single, 1 double, 2 triple, 3 home run,
  // 4 double play, 5 fly out, 6 foul fly, 7 liner, 8 grounder, 9 error, 10
  // fielder's choice, 11 sacrifice bunt, 12 sacrifice, 13 sacrifice fly.
  return Fixed(Frames(14, 51, 33, [](Canvas& c, int n) {
    const Rgb ink = n <= 3 ? Rgb{190, 30, 20} : Rgb{20, 30, 80};
    const std::string key = "tdbr_f02." + std::to_string(n);
    // Reads the map directly, only to measure. The Word call below does the real lookup, so a
    // missing key is reported once, and here it simply leaves the size at 15.
    const std::string* t = Captions().count(key) ? &Captions().at(key) : nullptr;
    // Words wider than their 26-pixel box at size 15 drop to 12. Two characters 15 wide each would
    // need 30, while at 12 they need 24 and fit. Anything still too wide at 12 is left for the
    // check to report.
    const int size = t && TextWidth(*t, Ink(15, ink, true)) > 26 ? 12 : 15;
    Word(c, key, 23, 4, 26, 25, Ink(size, ink, true));
  }));
}

std::vector<Frame> CardMarkers() {
  // Frame = the code of a result without a fielder: 1 walk, 2 hit by pitch,
  // 3 strike-out; 0 (never written) a dash.
  return Fixed(Frames(4, 51, 33, [](Canvas& c, int n) {
    if (n == 0) {
      FillRect(c, 16, 15, 19, 3, Fx(20, 30, 80));
      return;
    }
    // The box spans 47 pixels, both halves of the card, because these results have no fielder to
    // show beside them.
    Word(c, "tdbr_f03." + std::to_string(n), 2, 4, 47, 25, Ink(15, n == 3 ? Rgb{60, 60, 70} : Rgb{20, 50, 150}, true));
  }));
}

std::vector<Frame> CardExtra() {
  return One(51, 33, true, [](Canvas& c) {
    FillEllipse(c, 40, 3, 8, 8, Fx(kOuter));
    FillEllipse(c, 41, 4, 6, 6, Fx(kGold));
  });
}

std::vector<Frame> PlainFrame() {
  return One(32, 16, true, [](Canvas& c) { Panel(c, 0, 0, 32, 16, kNavyTop, kNavyBottom, 3); });
}

const std::vector<PictureMaker>& HudMakers() {
  // The table is built once and holds only paths and drawers; nothing is drawn until a maker's
  // draw is called. Each lambda captures nothing and just fixes the arguments, which is how one
  // function can supply several files.
  static const std::vector<PictureMaker> makers = [] {
    std::vector<PictureMaker> out;
    auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
    // Pitching view.
    add("siai\\td_fnt00.v12", [] { return DigitSet(8, 12, 11, {255, 255, 255}, true, false); });
    add("siai\\td_frm_p.v12", [] { return PitcherPanel(); });
    add("siai\\td_frm_b.v12", [] { return BatterPanel(); });
    add("siai\\timer_base.v12", [] { return TimerBase(); });
    add("siai\\timer_gauge.v12", [] { return TimerGauge(); });
    add("siai\\t_base.v12", [] { return InningPanel(); });
    add("siai\\ining.v12", [] { return DigitSet(12, 16, 15, {255, 220, 120}, false, false); });
    add("siai\\ini_kai.v12", [] { return TopBottom(); });
    // Here the eleventh frame is a dash, while in td_fnt00 it is a point and ining has only the
    // ten digits.
    add("siai\\cunt_num.v12", [] { return DigitSet(24, 20, 20, {255, 255, 255}, false, true); });
    add("siai\\td_wind.v12", [] { return WindPanel(); });
    add("siai\\td_mater.v12", [] { return WindMeter(); });
    add("siai\\Td_bcnt.v12", [] { return CountLamps(); });
    add("siai\\net0.v12", [] { return NetPanel(); });
    add("siai\\net1.v12", [] { return NetLamp(); });
    add("siai\\net2.v12", [] { return NetSide(); });
    add("siai\\mess.v12", [] { return CallCaptions(); });
    add("siai\\mess2.v12", [] { return HomeRunCaptions(); });
    add("siai\\mess3.v12", [] { return RuleCaptions(); });
    add("siai\\kyusyu.v12", [] { return PitchNames(); });
    add("siai\\pcfnt_nm.v12", [] { return SpeedDigits(); });
    add("siai\\pcfnt_km.v12", [] { return SpeedUnit(); });
    // Field view.
    add("siai\\td_rhpt.v12", [] { return PlayIndicator(); });
    add("siai\\steal.v12", [] { return StealCaption(); });
    add("siai\\vs_font.v12", [] { return VsCaption(); });
    add("siai\\lader.v12", [] { return Radar(); });
    add("siai\\run_mark.v12", [] { return RunnerMarks(); });
    add("siai\\Siai_fuk.v12", [] { return TalkBalloons(); });
    add("siai\\b-box.v12", [] { return InningBox(); });
    add("siai\\fld_sc_bg.v12", [] { return LineScoreBoard(); });
    add("siai\\grd_pts.v12", [] { return LaterInningHeads(); });
    add("siai\\sc_brd_bar.v12", [] { return BattingBar(); });
    add("siai\\fld_next_bg.v12", [] { return NextBattersPanel(); });
    add("siai\\t_base3.v12", [] { return ScorePanel(); });
    add("siai\\Tm_boad.v12", [] { return LineupBoard(); });
    add("siai\\Tm_pts.v12", [] { return SideMarker(); });
    add("siai\\tm_kazuab.v12", [] { return PositionDigits(); });
    // Information windows.
    add("siai\\Sbw_00a.v12", [] { return PitcherWindow(false); });
    add("siai\\Sbw_00b.v12", [] { return PitcherWindow(true); });
    add("siai\\Sbw_01a.v12", [] { return BatterWindow(false); });
    add("siai\\Sbw_01b.v12", [] { return BatterWindow(true); });
    add("siai\\Sbw_02a.v12", [] { return RunnerWindow(false); });
    add("siai\\Sbw_02b.v12", [] { return RunnerWindow(true); });
    add("siai\\SubW1_tag.v12", [] { return Tabs(2, 20, 47, "SubW1_tag.", true); });
    add("siai\\SubW2_tag.v12", [] { return Tabs(2, 80, 15, "SubW2_tag.", false); });
    add("siai\\SubW3_tag.v12", [] { return Tabs(3, 53, 13, "SubW3_tag.", false); });
    add("siai\\Sbw_bt0.v12", [] { return DetailButton(); });
    add("siai\\Sbw_mk0.v12", [] { return TypeMarks(); });
    add("siai\\Sbw_ob0.v12", [] { return SeasonPanel(false); });
    add("siai\\Sbw_ob1.v12", [] { return SeasonPanel(true); });
    add("siai\\Sh_base.v12", [] { return DefenceDiamond(); });
    add("siai\\Sh_tip.v12", [] { return DefenceArrows(); });
    add("siai\\Sub_sbld.v12", [] { return LineScoreMarker(); });
    add("siai\\Sub_scbr.v12", [] { return LaterInningHeadsOfWindow(); });
    add("siai\\tsbr_bg.v12", [] { return CardBacks(); });
    add("siai\\tdbr_f01.v12", [] { return CardFielders(); });
    add("siai\\tdbr_f02.v12", [] { return CardResults(); });
    add("siai\\tdbr_f03.v12", [] { return CardMarkers(); });
    add("siai\\tdbr_f04.v12", [] { return CardExtra(); });
    // The fixed set's names no rule draws: one plain frame each.
    for (const char* name : {"siai\\font2.v12", "siai\\ssmn.v12", "siai\\tdsd_fnt.v12", "siai\\t_base2.v12",
                             "siai\\fk_0000.v12", "siai\\fk_0001.v12", "siai\\tm_ptlt.v12"}) {
      add(name, [] { return PlainFrame(); });
    }
    return out;
  }();
  return makers;
}

}  // namespace
}  // namespace draw_match_hud

void AddMatchHudPictures(std::vector<PictureMaker>& out) {
  // Appends copies in table order and leaves the entries already in out as they are.
  const std::vector<PictureMaker>& mine = draw_match_hud::HudMakers();
  out.insert(out.end(), mine.begin(), mine.end());
}

bool MatchHud_CheckWords(std::string* report) {
  draw_match_hud::WordCheck check;
  // From here until it is set back to null, every Lookup on this thread records into check. check
  // lives on this function's stack, so the pointer must not outlast the call.
  draw_match_hud::t_check = &check;
  // Draws every picture in full and throws the results away; only the lookups matter. Because all
  // frames are drawn, a caption used by a single frame is still counted.
  for (const PictureMaker& m : draw_match_hud::HudMakers()) m.draw();
  draw_match_hud::t_check = nullptr;
  for (const auto& [key, words] : draw_match_hud::Captions()) {
    // Runs after the drawing, when used is complete. A leftover key is a fault as well, so
    // removing a picture means removing its row from the captions file.
    if (!check.used.count(key)) check.faults.push_back(key + ": in the captions file but drawn nowhere");
  }
  // Replaces whatever report held, and report must not be null. It gets one line per fault, first
  // those met while drawing, then the unused keys in sorted order; it is left empty when the
  // function returns true.
  report->clear();
  for (const std::string& f : check.faults) *report += f + "\n";
  return check.faults.empty();
}

}  // namespace art
