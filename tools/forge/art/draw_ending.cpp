// The ending's pictures ("ed_anime"): the panorama behind the cheering
// squad, the squad's sprites, the year pages' panel, the rating page's
// background, letters and pictures and the row button; and the career
// report's images in the game folder's "html": the rating pictures and
// letters as JPEGs, the year pictures and the rating plate's slices as
// GIFs (the plate cut by the report's own table).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ending_plate.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

// clang-format off
#include <gif_lib.h>
// clang-format on

namespace art {

namespace {

// The words of ending.lines by name.
const char* EndingWord(const char* key) { return art::Label("ending.lines", key); }

constexpr double kPi = 3.14159265358979323846;
// One period of 3840 columns plus 640 repeated ones, so a 640-pixel window can start at offsets 0
// to 3840 without reading past the strip. The two constants must keep that difference of 640 if
// the screen width stays the same.
constexpr int kStripWidth = 4480;
// The repeating patterns below divide this evenly: 8 for the seats, 64 for the grass stripes, 480
// for the pennants. A period that is not a multiple of them would break the pattern where the
// strip wraps.
constexpr int kStripPeriod = 3840;
constexpr int kHeight = 480;

// Takes ints, so callers can pass computed channels such as f.r * 3 / 4 without narrowing them
// first.
std::uint8_t C(int r, int g, int b) { return NearFixed(r, g, b); }

// A value in 0..1 from an integer, the same for the same input.
double Hash(int n, unsigned seed) {
  // Unsigned arithmetic wraps modulo 2 to the 32nd, so the overflow in these products is well
  // defined. The seed keeps the draws for one n apart: a cloud takes its x from seed 1, its y from
  // seed 2 and its width from seed 3.
  unsigned h = static_cast<unsigned>(n) * 2654435761u + seed * 40503u;
  h = (h ^ (h >> 15)) * 2246822519u;
  // Keeps 16 bits and divides by 65535, so the result can be exactly 1.0. A caller that turns it
  // into an array index has to allow for that top value.
  return static_cast<double>((h ^ (h >> 13)) & 0xFFFF) / 65535.0;
}

// ---- The panorama ---------------------------------------------------------------

// Draws fn at x and one period to either side, so the strip wraps.
template <typename Fn>
void Wrapped(int x, Fn fn) {
  // A cloud at x 3800 and 150 wide would break off at the seam; its copy shifted by -3840 starts
  // at -40 and fills columns 0 to 109 with the missing part. fn is thus also called with positions
  // off the canvas, so whatever it draws with has to clip.
  for (int shift : {-kStripPeriod, 0, kStripPeriod}) fn(x + shift);
}

// Paints columns 0 to 3839 from the back to the front (sky, clouds, hills, stand, pennants, field)
// and copies the first 640 columns to the end last. Anything painted after that copy would be
// missing from the repeated part. The scatter comes from Hash, so the picture is the same on every
// run.
std::vector<Frame> Panorama() {
  Frame f{Canvas(kStripWidth, kHeight, kWhite), -1};
  Canvas& c = f.canvas;
  // Sky, a summer afternoon.
  Gradient(c, 0, 0, kStripPeriod, 96, Ramp({70, 130, 215}, {175, 215, 245}, 8));
  // Clouds.
  for (int i = 0; i < 14; ++i) {
    // x runs from 0 to 3840, y from 10 to 50 and the width from 60 to 150. An x of 3840 is
    // harmless, because Wrapped also draws the cloud at 0.
    const int x = static_cast<int>(Hash(i, 1) * kStripPeriod);
    const int y = 10 + static_cast<int>(Hash(i, 2) * 40);
    const int w = 60 + static_cast<int>(Hash(i, 3) * 90);
    Wrapped(x, [&](int at) {
      FillEllipse(c, at, y, w, 22, C(245, 248, 252));
      FillEllipse(c, at + w / 4, y - 8, w / 2, 22, C(250, 252, 255));
      FillEllipse(c, at + w / 8, y + 6, w * 3 / 4, 14, C(228, 236, 246));
    });
  }
  // Hills far off.
  for (int x = 0; x < kStripPeriod; ++x) {
    // One full turn over the period. The sines below use the whole multiples 3, 7 and 17, so the
    // ridge has the same height at column 3840 as at column 0; a fractional multiple would leave a
    // step at the seam.
    const double t = 2 * kPi * x / kStripPeriod;
    // The amplitudes add up to 16, so the ridge stays between y 54 and 86, always above the row 96
    // where the sky and the hills end.
    const int top = 70 + static_cast<int>(8 * std::sin(3 * t) + 5 * std::sin(7 * t + 1) + 3 * std::sin(17 * t));
    for (int y = top; y < 96; ++y) c.Set(x, y, C(110, 150, 120));
  }
  // The stand: a concrete rim, then rows of spectators.
  FillRect(c, 0, 92, kStripPeriod, 6, C(150, 150, 150));
  // The stand fills y 98 to 149. The bench line of the last spectator row covers 149 and 150, and
  // the field painted later from y 150 trims it.
  FillRect(c, 0, 98, kStripPeriod, 52, C(120, 118, 112));
  const std::uint8_t shirts[] = {C(240, 240, 240), C(220, 60, 50), C(60, 90, 190), C(240, 200, 60),
                                 C(250, 250, 250), C(40, 40, 60),  C(90, 170, 90), C(240, 150, 170)};
  for (int row = 0; row < 5; ++row) {
    const int y = 102 + row * 10;
    FillRect(c, 0, y + 7, kStripPeriod, 2, C(96, 94, 90));
    // Odd rows start 4 pixels further right, half a seat, so heads sit between those of the row
    // before.
    for (int x = (row % 2) * 4; x < kStripPeriod; x += 8) {
      const int n = row * 1000 + x;
      // Leaves about 8 seats in 100 empty. Seeds 4, 5 and 6 separate the choices of empty seat,
      // hair and shirt, so an empty seat does not go with a certain colour.
      if (Hash(n, 4) < 0.08) continue;
      FillEllipse(c, x + 1, y, 5, 5, Hash(n, 5) < 0.2 ? C(60, 40, 30) : C(30, 24, 20));
      // The remainder catches a Hash of exactly 1.0: 1.0 * 8 is 8, one past the last shirt, and
      // becomes 0.
      FillRect(c, x + 1, y + 4, 5, 4, shirts[static_cast<int>(Hash(n, 6) * 8) % 8]);
    }
  }
  // Pennants on poles every 480 pixels.
  for (int x = 60; x < kStripPeriod; x += 480) {
    FillRect(c, x, 40, 2, 56, C(90, 90, 90));
    // Poles stand at 60, 540, 1020 and so on. 60 and 1020 leave 60 when divided by 960 and get
    // red, 540 gets blue. Eight poles fit the period, an even number, so the colours go on
    // alternating across the wrap.
    FillPolygon(c, {{x + 2.0, 42}, {x + 34.0, 48}, {x + 2.0, 56}}, x % 960 == 60 ? C(220, 40, 40) : C(40, 80, 200));
  }
  // The field below the stand (hidden on the year pages, seen nowhere
  // else but kept whole so the strip is a picture of its own).
  Gradient(c, 0, 150, kStripPeriod, kHeight - 150, Ramp({60, 140, 60}, {90, 170, 80}, 6));
  for (int x = 0; x < kStripPeriod; x += 64) FillRect(c, x, 150, 32, kHeight - 150, C(70, 150, 66));
  // Columns 3840.. repeat 0..639.
  for (int y = 0; y < kHeight; ++y)
    for (int x = kStripPeriod; x < kStripWidth; ++x) c.Set(x, y, c.At(x - kStripPeriod, y));
  std::vector<Frame> out;
  // Moves the canvas instead of copying its 4480 x 480 pixels. c refers to f.canvas and must not
  // be used after this.
  out.push_back(std::move(f));
  return out;
}

// ---- The squad ---------------------------------------------------------------------

// A cheering-squad member in the black school uniform and a white
// headband, arms swinging through a cycle of `frames`.
std::vector<Frame> CheerLeader() {
  // The phase goes once round in ten frames, so frame 10 would equal frame 0 and the cycle loops
  // without a jump. To change the number of frames, change the 10 in both places.
  return Frames(10, 48, 100, [](Canvas& c, int i) {
    const double phase = 2 * kPi * i / 10;
    const std::uint8_t black = C(24, 24, 32), skin = C(236, 196, 160), white = C(250, 250, 250);
    const double cx = 24, shoulder = 38;
    // Arms: both up at the top of the cycle, out to the sides at the bottom.
    const double lift = 0.5 + 0.5 * std::cos(phase);
    for (int side : {-1, 1}) {
      // lift is 1 in frame 0 and 0 in frame 5. The hand then moves from 10 pixels beside the
      // middle at y 14, above the shoulder, to about 17 pixels beside it at y 40; the elbow
      // follows from this angle, which runs from 0.25 to 0.85 of pi.
      const double angle = (0.25 + 0.6 * lift) * kPi;
      const double ex = cx + side * (8 + 12 * std::sin(angle)), ey = shoulder - 14 * std::cos(angle) + 6;
      const double hx = cx + side * (10 + 10 * std::sin(angle) * (1 - lift)), hy = shoulder - 26 * lift + 2;
      ThickLine(c, cx + side * 7, shoulder, ex, ey, 5, black);
      ThickLine(c, ex, ey, hx, hy, 4.5, black);
      FillEllipse(c, hx - 3, hy - 3, 7, 7, white);  // white gloves
    }
    // Painted over the inner ends of the arms, which hides the joints at the shoulders. The same
    // holds further down: head, then hair, then headband, each covering part of the one before.
    FillRoundRect(c, 15, 34, 18, 34, 3, black);
    for (int b = 0; b < 4; ++b) c.Set(24, 38 + 7 * b, C(230, 200, 70));  // buttons
    ThickLine(c, 19, 68, 16, 96, 6, black);
    ThickLine(c, 29, 68, 32, 96, 6, black);
    FillRect(c, 12, 95, 8, 4, C(60, 40, 30));
    FillRect(c, 28, 95, 8, 4, C(60, 40, 30));
    FillEllipse(c, 15, 14, 18, 20, skin);
    FillEllipse(c, 15, 12, 18, 10, black);
    FillRect(c, 14, 17, 20, 3, white);
    ThickLine(c, 33, 18, 40, 16 + 3 * std::sin(phase), 2, white);  // the headband's tails
    c.Set(20, 24, black);
    c.Set(28, 24, black);
    Line(c, 21, 29, 27, 29, C(170, 70, 60));
  });
}

// The flag bearer: a big school flag on a pole, waving.
std::vector<Frame> FlagBearer() {
  return Frames(13, 80, 104, [](Canvas& c, int i) {
    const double phase = 2 * kPi * i / 13;
    const std::uint8_t black = C(24, 24, 32), skin = C(236, 196, 160);
    const std::uint8_t navy = C(30, 50, 130), gold = C(235, 200, 70);
    // The flag: its free edge ripples with the phase.
    std::vector<Pt> flag;
    // Runs along the upper edge from the pole outwards, and the next loop comes back along the
    // lower edge, so the points go round the flag without crossing. The wave is multiplied by u:
    // no movement at the pole (u 0), up to 4 pixels at the free edge (u 1).
    for (int k = 0; k <= 10; ++k) {
      const double u = k / 10.0;
      flag.push_back({14 + 60 * u, 4 + 4 * std::sin(phase + 4 * u) * u});
    }
    for (int k = 10; k >= 0; --k) {
      const double u = k / 10.0;
      flag.push_back({14 + 60 * u, 40 + 4 * std::sin(phase + 4 * u) * u});
    }
    FillPolygon(c, flag, navy);
    // A row of gold dots along the middle of the cloth, using the same wave as the edges so that
    // it moves with them. A change to the wave has to be made in all the formulas.
    for (int k = 0; k < 10; ++k) {
      const double u = (k + 0.5) / 10.0;
      const double y = 22 + 4 * std::sin(phase + 4 * u) * u;
      FillEllipse(c, 14 + 60 * u - 2, y - 2, 4, 4, gold);
    }
    // Follows the cloth at its middle: with u 0.5 the wave 4 * sin(phase + 4 * u) * u becomes 2 *
    // sin(phase + 2).
    FillEllipse(c, 36, 13 + 2 * std::sin(phase + 2), 14, 14, gold);
    // Drawn after the flag so that the pole covers its fixed edge at x 14, and before the bearer,
    // whose hands lie over the pole.
    FillRect(c, 12, 2, 3, 98, C(150, 110, 60));
    FillEllipse(c, 10, 0, 7, 7, gold);
    // The bearer.
    FillRoundRect(c, 18, 56, 16, 28, 3, black);
    ThickLine(c, 21, 60, 14, 58, 4, black);
    ThickLine(c, 31, 62, 15, 70, 4, black);
    FillEllipse(c, 17, 38, 16, 18, skin);
    FillEllipse(c, 17, 36, 16, 9, black);
    FillRect(c, 16, 41, 18, 3, C(250, 250, 250));
    ThickLine(c, 22, 84, 20, 100, 5, black);
    ThickLine(c, 30, 84, 32, 100, 5, black);
  });
}

// The mascot: a big baseball head on a team-coloured body, hopping.
std::vector<Frame> Mascot() {
  return Frames(12, 64, 100, [](Canvas& c, int i) {
    const double phase = 2 * kPi * i / 12;
    // The absolute value gives two hops in a cycle of 12 frames: 0 in frames 0 and 6, the full 6
    // pixels in frames 3 and 9. The other parts are placed from top, so the whole figure rises
    // together.
    const int hop = static_cast<int>(6 * std::fabs(std::sin(phase)));
    const std::uint8_t blue = C(40, 90, 200), white = C(250, 250, 250), red = C(210, 40, 40);
    const int top = 12 - hop;
    for (int side : {-1, 1}) {
      // The sign of side makes the arms swing against each other: in frame 3 the right hand is 6
      // pixels above its middle position and the left hand 6 below.
      const double wave = side * std::sin(phase) * 0.6;
      ThickLine(c, 32 + side * 12, top + 48, 32 + side * 26, top + 34 - 10 * wave, 7, blue);
      FillEllipse(c, 32 + side * 26 - 5, top + 28 - 10 * wave, 10, 10, white);
    }
    FillEllipse(c, 16, top + 38, 32, 40, blue);
    FillEllipse(c, 22, top + 48, 20, 18, white);
    FillRect(c, 20, top + 74, 9, 12, blue);
    FillRect(c, 35, top + 74, 9, 12, blue);
    FillEllipse(c, 16, top + 84, 14, 6, C(230, 230, 230));
    FillEllipse(c, 34, top + 84, 14, 6, C(230, 230, 230));
    FillEllipse(c, 10, top, 44, 42, C(200, 200, 200));
    FillEllipse(c, 11, top + 1, 42, 40, white);
    for (int s : {-1, 1}) {
      for (int k = 0; k < 6; ++k) {
        const double y = top + 6 + 5 * k;
        // Bends each seam outwards: k 0 and 5 lie 7.5 pixels from the middle of the ball, k 2 and
        // 3 lie 13.5 from it.
        const double x = 32 + s * (15 - 3 * std::fabs(k - 2.5));
        Line(c, static_cast<int>(x) - 2, static_cast<int>(y), static_cast<int>(x) + 2, static_cast<int>(y) + 2, red);
      }
    }
    FillEllipse(c, 24, top + 16, 5, 7, C(20, 20, 20));
    FillEllipse(c, 36, top + 16, 5, 7, C(20, 20, 20));
    ThickLine(c, 27, top + 30, 37, top + 30, 2, red);
  });
}

// The squad's other props (megaphones, drums and the like): kept in the
// folder beside the three that are drawn.
std::vector<Frame> Prop(int n) {
  // The shape comes from n % 3 and the colour from n % 4, so Prop(5) is a blue pennant. The pairs
  // repeat after 12, so Prop(13) looks like Prop(1). n must not be negative, as it would index
  // before the colours.
  return Frames(1, 32, 32, [n](Canvas& c, int) {
    const std::uint8_t colours[] = {C(220, 60, 50), C(60, 90, 190), C(240, 200, 60), C(90, 170, 90)};
    const std::uint8_t ink = colours[n % 4];
    switch (n % 3) {
      case 0:  // a megaphone
        FillPolygon(c, {{4, 12}, {28, 2}, {28, 30}, {4, 20}}, ink);
        FillRect(c, 2, 12, 4, 8, C(40, 40, 40));
        break;
      case 1:  // a drum
        FillRect(c, 4, 8, 24, 18, ink);
        FillEllipse(c, 4, 4, 24, 8, C(240, 240, 230));
        FillEllipse(c, 4, 22, 24, 8, ink);
        break;
      default:  // a pennant
        FillRect(c, 4, 2, 2, 28, C(120, 90, 50));
        FillPolygon(c, {{6, 4}, {30, 10}, {6, 16}}, ink);
        break;
    }
  });
}

// ---- The year pages and the rating page -------------------------------------------------

// The panel under the squad: cream paper in a navy rule, ruled lines for
// the alumni rows and a ball and bat in the left margin.
std::vector<Frame> YearPanel() {
  // The sheet puts this panel at y 151, so its 297 rows end at 448, where the grey button band
  // begins.
  Frame f{Canvas(640, 297, kWhite), -1};
  Canvas& c = f.canvas;
  FillRect(c, 0, 0, c.w, c.h, C(252, 250, 240));
  const std::uint8_t navy = C(30, 50, 120);
  FrameRect(c, 4, 2, c.w - 8, c.h - 4, navy);
  FrameRect(c, 6, 4, c.w - 12, c.h - 8, C(140, 160, 200));
  Line(c, 90, 128, 600, 128, C(140, 160, 200));
  Line(c, 90, 130, 600, 130, navy);
  // Seven rules 21 pixels apart, from y 163 to 289. The inner frame has its bottom line at 292, so
  // an eighth rule would fall outside it.
  for (int i = 0; i < 7; ++i) Line(c, 96, 163 + 21 * i, 466, 163 + 21 * i, C(214, 222, 236));
  // The margin: a bat across a ball.
  ThickLine(c, 26, 60, 70, 20, 6, C(190, 150, 90));
  ThickLine(c, 26, 60, 34, 53, 4, C(110, 80, 50));
  FillEllipse(c, 30, 40, 30, 30, C(200, 200, 200));
  FillEllipse(c, 31, 41, 28, 28, C(250, 250, 250));
  for (int k = 0; k < 5; ++k) {
    c.Set(36 + k, 45 + 4 * k, C(210, 40, 40));
    c.Set(54 - k, 45 + 4 * k, C(210, 40, 40));
  }
  TextStyle label{12, navy, Face::Mincho, true};
  Text(c, 24, 150, EndingWord("Graduates"), label);
  std::vector<Frame> out;
  out.push_back(std::move(f));
  return out;
}

std::vector<Frame> RatingBack() {
  Frame f{Canvas(640, kHeight, kWhite), -1};
  Canvas& c = f.canvas;
  Gradient(c, 0, 0, 640, 330, Ramp({12, 20, 60}, {60, 80, 150}, 8));
  // Floodlights' beams.
  for (int side : {0, 1}) {
    const double x0 = side ? 600 : 40;
    FillPolygon(c, {{x0 - 6, 0}, {x0 + 6, 0}, {side ? 440.0 : 200.0, 330}, {side ? 380.0 : 260.0, 330}},
                C(90, 110, 170));
  }
  for (int k = 0; k < 40; ++k)
    c.Set(static_cast<int>(Hash(k, 9) * 640), static_cast<int>(Hash(k, 10) * 200), C(250, 250, 220));
  // The picture's and the letter's frames.
  const std::uint8_t gold = C(220, 180, 60), dark = C(120, 90, 30);
  // Each frame is a dark square with a gold one set in by 3. The 220-pixel picture goes at (210,
  // 11) and the 90-pixel letter at (435, 236), which leaves 5 pixels of gold on each side. The
  // letter's frame overlaps the lower right corner of the picture's and is therefore drawn second.
  FillRect(c, 202, 3, 236, 236, dark);
  FillRect(c, 205, 6, 230, 230, gold);
  FillRect(c, 427, 228, 106, 106, dark);
  FillRect(c, 430, 231, 100, 100, gold);
  TextStyle title{20, kWhite, Face::Mincho, true};
  title.shadow = C(10, 10, 30);
  Text(c, 40, 250, EndingWord("DirectorRating"), title);
  TextStyle small{12, C(230, 230, 240), Face::Gothic, false};
  Text(c, 40, 280, EndingWord("TenYears"), small);
  // The verdict's paper.
  FillRect(c, 76, 332, 524, 116, C(120, 100, 60));
  FillRect(c, 78, 334, 520, 112, C(252, 248, 232));
  FillRect(c, 0, 448, 640, 32, C(219, 219, 219));
  std::vector<Frame> out;
  out.push_back(std::move(f));
  return out;
}

// The rating letters S..F on medals: gold, silver, bronze, then plain.
std::vector<Frame> Letters() {
  // Frame i is the letter for rating i, the same index that RatingPicture takes, with S at 0. The
  // corners outside the medal keep the transparent key, which the JPEG export has to replace.
  return Frames(7, 90, 90, [](Canvas& c, int i) {
    static const char* const kLetters[7] = {"S", "A", "B", "C", "D", "E", "F"};
    const Rgb faces[7] = {{240, 200, 60}, {210, 210, 220}, {205, 140, 80}, {120, 170, 220},
                          {140, 190, 140}, {190, 170, 150}, {150, 150, 150}};
    const Rgb f = faces[i];
    // The channels are promoted to int before the arithmetic, so 240 * 3 / 4 gives 180 and does
    // not overflow a byte.
    FillEllipse(c, 1, 1, 88, 88, C(f.r / 2, f.g / 2, f.b / 2));
    FillEllipse(c, 4, 4, 82, 82, C(f.r, f.g, f.b));
    RingEllipse(c, 10, 10, 70, 70, 2, C(f.r * 3 / 4, f.g * 3 / 4, f.b * 3 / 4));
    TextStyle big{60, kWhite, Face::Gothic, true};
    big.outline = C(f.r / 3, f.g / 3, f.b / 3);
    TextCentred(c, 0, 0, 90, 90, kLetters[i], big);
  });
}

// A director in a track suit and cap, seen from the front.
void Director(Canvas& c, int x, int y, double arms, bool smile, bool slump) {
  // x is the middle of the figure and y the top of the head; without a slump the feet end at y +
  // 118.
  const std::uint8_t suit = C(40, 60, 140), skin = C(236, 196, 160), cap = C(30, 40, 100), ink = C(30, 30, 30);
  // A slump lowers everything above the legs by 8 and shortens the legs by the same 8, so the feet
  // stay where they were.
  const int dy = slump ? 8 : 0;
  // The hands go from y + 70 with arms at 0 to y - 10 with arms at 1. On the way they swing out
  // from 22 to 32 pixels beside the middle, widest at 0.5.
  for (int side : {-1, 1}) {
    // arms 0: hands at the sides; 1: raised high.
    const double hx = x + side * (22 + 10 * std::sin(arms * kPi)), hy = y + 70 + dy - 80 * arms;
    ThickLine(c, x + side * 14, y + 36 + dy, hx, hy, 8, suit);
    FillEllipse(c, hx - 5, hy - 5, 10, 10, skin);
  }
  FillRoundRect(c, x - 18, y + 30 + dy, 36, 52, 6, suit);
  Line(c, x, y + 32 + dy, x, y + 80 + dy, kWhite);
  FillRect(c, x - 16, y + 82 + dy, 14, 36 - dy, suit);
  FillRect(c, x + 2, y + 82 + dy, 14, 36 - dy, suit);
  FillEllipse(c, x - 15, y + dy, 30, 32, skin);
  FillEllipse(c, x - 16, y - 4 + dy, 32, 16, cap);
  FillRect(c, x - 4, y + 8 + dy, 22, 4, cap);
  c.Set(x - 6, y + 16 + dy, ink);
  c.Set(x + 6, y + 16 + dy, ink);
  if (smile) {
    FillEllipse(c, x - 6, y + 20 + dy, 12, 6, C(170, 60, 60));
  } else {
    Line(c, x - 5, y + 24 + dy, x + 5, y + 24 + dy, ink);
  }
}

// The rating pictures, from a triumphant director (0) to an empty field (6).
std::vector<Frame> RatingPicture(int n) {
  // n must be 0 to 6: it picks the sky without a check, while the switch below would send other
  // numbers to the empty field.
  Frame f{Canvas(220, 220, kWhite), -1};
  Canvas& c = f.canvas;
  const Rgb skies[7] = {{90, 160, 240}, {110, 170, 235}, {140, 180, 220}, {160, 180, 200},
                        {150, 160, 170}, {110, 115, 125}, {230, 140, 90}};
  const Rgb s = skies[n];
  // The sky gets lighter towards the horizon. Without the limit a bright channel would wrap in the
  // cast: for n 0 the blue is 240 + 30 = 270, which would become 14 instead of 255.
  Gradient(c, 0, 0, 220, 140, Ramp({s.r, s.g, s.b}, {static_cast<std::uint8_t>(std::min(255, s.r + 60)),
                                                      static_cast<std::uint8_t>(std::min(255, s.g + 50)),
                                                      static_cast<std::uint8_t>(std::min(255, s.b + 30))},
                                   6));
  FillRect(c, 0, 140, 220, 80, n == 6 ? C(150, 110, 70) : C(70, 150, 70));
  FillEllipse(c, 40, 150, 140, 50, n == 6 ? C(170, 130, 90) : C(190, 150, 100));
  switch (n) {
    case 0:  // tossed in the air by the team, confetti all round
      // The confetti is drawn first, so the team and the director stand in front of it. Seeds 20
      // and 21 give each scrap its own x and y.
      for (int k = 0; k < 60; ++k) {
        const std::uint8_t bits[] = {C(240, 60, 60), C(250, 220, 60), C(60, 120, 240), C(250, 250, 250)};
        FillRect(c, static_cast<int>(Hash(k, 20) * 216), static_cast<int>(Hash(k, 21) * 200), 3, 3, bits[k % 4]);
      }
      for (int p = 0; p < 5; ++p) {
        const int px = 30 + 40 * p;
        ThickLine(c, px, 200, px + (p % 2 ? 6 : -6), 150, 10, C(245, 245, 245));
        FillEllipse(c, px - 8, 130, 16, 18, C(236, 196, 160));
        FillEllipse(c, px - 8, 128, 16, 8, C(40, 90, 200));
      }
      Director(c, 110, 20, 1.0, true, false);
      break;
    case 1:  // holding up the winners' pennant
      Director(c, 80, 60, 0.9, true, false);
      FillRect(c, 118, 40, 3, 90, C(150, 110, 60));
      FillPolygon(c, {{121, 40}, {190, 58}, {121, 76}}, C(210, 40, 40));
      break;
    case 2:  // a nod beside two players
      Director(c, 110, 60, 0.1, true, false);
      for (int px : {40, 180}) {
        FillRoundRect(c, px - 12, 100, 24, 60, 5, C(245, 245, 245));
        FillEllipse(c, px - 10, 78, 20, 24, C(236, 196, 160));
        FillEllipse(c, px - 11, 74, 22, 12, C(40, 90, 200));
      }
      break;
    case 3:  // arms folded, thinking
      Director(c, 110, 60, 0.0, false, false);
      // A bar in the suit's colour across the chest stands for the folded arms, so it has to come
      // after Director.
      FillRect(c, 92, 110, 36, 8, C(40, 60, 140));
      break;
    case 4:  // worried, a drop of sweat
      Director(c, 110, 60, 0.0, false, false);
      FillEllipse(c, 132, 70, 7, 11, C(140, 200, 250));
      break;
    case 5:  // slumped under a rain cloud
      FillEllipse(c, 60, 10, 100, 40, C(90, 90, 100));
      for (int k = 0; k < 12; ++k) Line(c, 70 + 8 * k, 50, 66 + 8 * k, 62, C(150, 170, 210));
      Director(c, 110, 70, 0.0, false, true);
      break;
    default:  // nobody left: an empty field at dusk and a lone ball
      FillEllipse(c, 150, 40, 40, 40, C(250, 200, 120));
      FillRect(c, 20, 120, 180, 4, C(120, 90, 60));
      FillEllipse(c, 100, 180, 12, 12, C(250, 250, 250));
      break;
  }
  // Drawn last so that the border stays whole where the scene runs to the edge.
  FrameRect(c, 0, 0, 220, 220, C(60, 50, 30));
  std::vector<Frame> out;
  out.push_back(std::move(f));
  return out;
}

std::vector<Frame> RowButton() {
  ButtonLook look;
  look.face = {60, 120, 80};
  look.radius = 4;
  look.text_size = 11;
  return ButtonFrames(56, 18, EndingWord("Details"), look);
}

// ---- The report's images -------------------------------------------------------------------

// The year pictures, 145 x 200: the four seasons of the club, the club
// manager with her score book and the umpire's two calls.
Canvas YearPicture(const std::string& name) {
  // Names are matched exactly. A name that is none of the seasons or the manager falls through to
  // the umpire, and only judg2 gets the raised fist.
  Canvas c(145, 200, kWhite);
  const std::uint8_t skin = C(236, 196, 160), ink = C(30, 30, 30);
  // x is the middle of the player and y the top of the head. The lambda paints on the local canvas
  // by reference.
  auto player = [&](int x, int y, std::uint8_t shirt) {
    FillRoundRect(c, x - 10, y + 22, 20, 40, 4, shirt);
    FillRect(c, x - 9, y + 62, 8, 30, shirt);
    FillRect(c, x + 1, y + 62, 8, 30, shirt);
    FillEllipse(c, x - 9, y, 18, 22, skin);
    FillEllipse(c, x - 10, y - 2, 20, 10, C(40, 90, 200));
  };
  if (name == "se01" || name == "se02" || name == "se03" || name == "se04") {
    // The fourth character is the digit, so se03 gives season 2. The test above guarantees 1 to 4,
    // which keeps the index within the four skies.
    const int season = name[3] - '1';
    const Rgb sky[4] = {{170, 210, 250}, {60, 150, 240}, {230, 180, 120}, {200, 210, 225}};
    Gradient(c, 0, 0, 145, 120, Ramp(sky[season], {250, 250, 250}, 5));
    FillRect(c, 0, 120, 145, 80, season == 3 ? C(240, 244, 250) : C(80, 160, 80));
    player(72, 80, C(245, 245, 245));
    ThickLine(c, 82, 110, 110, 84, 3, C(190, 150, 90));  // a bat
    for (int k = 0; k < 24; ++k) {
      // The step of 100 per season is larger than the 24 flakes, so no two seasons share a Hash
      // input and each gets its own scatter.
      const int x = static_cast<int>(Hash(k + 100 * season, 30) * 140);
      const int y = static_cast<int>(Hash(k + 100 * season, 31) * 110);
      if (season == 0) FillEllipse(c, x, y, 5, 4, C(250, 190, 210));   // blossom
      if (season == 2) FillEllipse(c, x, y, 5, 4, C(220, 90, 40));     // leaves
      if (season == 3) FillEllipse(c, x, y, 3, 3, C(255, 255, 255));   // snow
    }
    if (season == 1) FillEllipse(c, 100, 10, 30, 30, C(255, 220, 80));  // the sun
  } else if (name == "mane") {
    Gradient(c, 0, 0, 145, 200, Ramp({250, 240, 220}, {240, 220, 200}, 5));
    FillRoundRect(c, 52, 80, 42, 70, 8, C(40, 50, 110));
    FillPolygon(c, {{52, 140}, {94, 140}, {102, 180}, {44, 180}}, C(40, 50, 110));
    FillEllipse(c, 55, 40, 36, 42, skin);
    FillEllipse(c, 52, 34, 42, 24, C(60, 40, 30));
    FillRect(c, 50, 50, 8, 40, C(60, 40, 30));
    FillRect(c, 88, 50, 8, 40, C(60, 40, 30));
    FillRect(c, 60, 100, 28, 34, C(250, 250, 250));  // the score book
    for (int k = 0; k < 5; ++k) Line(c, 63, 106 + 6 * k, 84, 106 + 6 * k, C(120, 120, 160));
    c.Set(66, 60, ink);
    c.Set(80, 60, ink);
  } else {
    const bool out = name == "judg2";
    Gradient(c, 0, 0, 145, 130, Ramp({110, 170, 240}, {200, 230, 250}, 5));
    FillRect(c, 0, 130, 145, 70, C(190, 150, 100));
    const std::uint8_t suit = C(30, 30, 40);
    FillRoundRect(c, 58, 70, 30, 56, 5, suit);
    FillRect(c, 60, 126, 11, 50, C(90, 90, 100));
    FillRect(c, 75, 126, 11, 50, C(90, 90, 100));
    FillEllipse(c, 60, 40, 26, 30, skin);
    FillEllipse(c, 59, 36, 28, 12, suit);
    if (out) {  // fist up
      ThickLine(c, 84, 78, 100, 60, 8, suit);
      ThickLine(c, 100, 60, 96, 36, 7, suit);
      FillEllipse(c, 91, 28, 11, 11, skin);
      ThickLine(c, 62, 78, 52, 104, 8, suit);
    } else {  // arms spread
      ThickLine(c, 62, 80, 18, 82, 8, suit);
      ThickLine(c, 84, 80, 128, 82, 8, suit);
      FillEllipse(c, 10, 77, 10, 10, skin);
      FillEllipse(c, 126, 77, 10, 10, skin);
    }
  }
  FrameRect(c, 0, 0, 145, 200, C(60, 50, 30));
  return c;
}

// The rating plate, 503 x 434: a navy frame with gold rules around the
// rating picture's, the letter's and the verdict's cells.
Canvas PlatePicture() {
  Canvas c(kPlateWidth, kPlateHeight, kWhite);
  Gradient(c, 0, 0, kPlateWidth, kPlateHeight, Ramp({30, 50, 120}, {60, 90, 170}, 8));
  const std::uint8_t gold = C(220, 180, 60);
  // Cells that are slices are left as background; the others become white openings. The gold frame
  // lies 2 pixels outside an opening, so it ends up on the surrounding plate, which is what gets
  // cut into GIFs.
  for (const PlateCell& cell : kPlateCells) {
    if (Ending_IsPlateSlice(cell)) continue;
    const PlateRect r = Ending_PlateRect(cell);
    FrameRect(c, r.x - 2, r.y - 2, r.w + 4, r.h + 4, gold);
    FillRect(c, r.x, r.y, r.w, r.h, kWhite);
  }
  TextStyle title{16, kWhite, Face::Mincho, true};
  title.shadow = C(10, 20, 50);
  Text(c, 20, 60, EndingWord("Director"), title);
  Text(c, 20, 84, EndingWord("Rating"), title);
  Text(c, 20, 262, EndingWord("RatingRank"), title);
  return c;
}

// Gives three bytes per pixel, row after row from the top, without padding. With key_to_white at
// its default of -1 no index is replaced, since an index is never negative.
std::vector<std::uint8_t> Rgb24(const Canvas& c, int key_to_white = -1) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(c.w) * c.h * 3);
  const Rgb* pal = Palette();
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      std::uint8_t i = c.At(x, y);
      // JPEG has no transparency, so key pixels would show the palette colour of the key. They are
      // turned into white before the lookup.
      if (key_to_white >= 0 && i == key_to_white) i = kWhite;
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * c.w + x) * 3];
      p[0] = pal[i].r;
      p[1] = pal[i].g;
      p[2] = pal[i].b;
    }
  }
  return rgb;
}

// An 8-bit GIF of the canvas (or of its part x, y, w, h) in the game palette.
bool WriteGif(const std::string& path, const Canvas& c, int x, int y, int w, int h) {
  int error = 0;
  // The false lets giflib overwrite an existing file, so the images can be written again into the
  // same folder.
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  GifColorType colours[256];
  const Rgb* pal = Palette();
  for (int i = 0; i < 256; ++i) colours[i] = {pal[i].r, pal[i].g, pal[i].b};
  // giflib accepts only a power of two as the number of colours. The whole palette goes in
  // unchanged, so the canvas's indices can be written as they are.
  ColorMapObject* map = GifMakeMapObject(256, colours);
  // giflib needs this order: screen, image, then the rows. The && stops at the first failure, and
  // a null map fails before it is used. The image gets no map of its own and uses the one of the
  // screen.
  bool ok = map && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(w));
  for (int r = 0; ok && r < h; ++r) {
    for (int k = 0; k < w; ++k) row[static_cast<std::size_t>(k)] = c.At(x + k, y + r);
    ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
  }
  // giflib copies the map for the screen, so this one still belongs to the function and is freed
  // after failures too.
  if (map) GifFreeMapObject(map);
  // Closing is a separate step so that it also happens when a row failed; otherwise the handle
  // would leak. A failed close counts as a failed write, because the end of the file is written
  // there.
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  return ok && closed;
}

// These are the names YearPicture tests for and also the file names of the GIFs. The sheet loops
// over exactly seven and lists them in its caption, so a new name needs changes there too.
const char* const kYearPictures[] = {"se01", "se02", "se03", "se04", "mane", "judg", "judg2"};

}  // namespace

void AddEndingPictures(std::vector<PictureMaker>& out) {
  out.push_back({"ed_anime\\bg.v12", Panorama});
  out.push_back({"ed_anime\\ed_00.v12", CheerLeader});
  out.push_back({"ed_anime\\ed_07.v12", FlagBearer});
  out.push_back({"ed_anime\\ed_09.v12", Mascot});
  // Each entry has its number fixed, and kPropSlots repeats the numbers for the file names. The
  // two arrays must stay in step: index 6 holds Prop(8) and the slot 8, which gives ed_08.v12.
  // Slots 0, 7 and 9 are left out because the leader, the bearer and the mascot use them.
  static const DrawFn kProps[] = {
      [] { return Prop(1); },  [] { return Prop(2); },  [] { return Prop(3); },  [] { return Prop(4); },
      [] { return Prop(5); },  [] { return Prop(6); },  [] { return Prop(8); },  [] { return Prop(10); },
      [] { return Prop(11); }, [] { return Prop(12); }, [] { return Prop(13); }, [] { return Prop(14); },
      [] { return Prop(15); }};
  static const int kPropSlots[] = {1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 13; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "ed_anime\\ed_%02d.v12", kPropSlots[i]);
    // The path is kept as a std::string, so the local buffer can be reused in the next round.
    out.push_back({path, kProps[i]});
  }
  out.push_back({"ed_anime\\End_bg1a.v12", YearPanel});
  out.push_back({"ed_anime\\End_bg2.v12", RatingBack});
  out.push_back({"ed_anime\\ED_Alp.v12", Letters});
  out.push_back({"ed_anime\\End_bt0.v12", RowButton});
  static const DrawFn kPictures[7] = {[] { return RatingPicture(0); }, [] { return RatingPicture(1); },
                                      [] { return RatingPicture(2); }, [] { return RatingPicture(3); },
                                      [] { return RatingPicture(4); }, [] { return RatingPicture(5); },
                                      [] { return RatingPicture(6); }};
  for (int i = 0; i < 7; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "ed_anime\\End_ct%02d.v12", i);
    out.push_back({path, kPictures[i]});
  }
}

// Stops at the first file that cannot be written and returns false with its message in *error;
// files written before that stay. error must not be null, as fail writes through it unchecked.
bool WriteEndingHtmlImages(const std::string& game_folder, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path html = fs::path(game_folder) / "html";
  std::error_code ec;
  // Folders that already exist are not an error. A failure does not stop the function here;
  // writing into the missing folder fails later.
  for (const char* sub : {"img", "img/alph", "table"}) fs::create_directories(html / sub, ec);
  auto fail = [&](const fs::path& p) {
    *error = "cannot write " + p.string();
    return false;
  };
  // In the order of the frames of Letters, so rating 0 writes ed_ct00.jpg and ed_s.jpg. Reordering
  // one without the other would put letters under the wrong names.
  static const char kLetters[] = "sabcdef";
  const std::vector<Frame> letters = Letters();
  for (int r = 0; r < 7; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "ed_ct%02d.jpg", r);
    const Canvas picture = RatingPicture(r)[0].canvas;
    if (!Kekka_WriteJpeg((html / "img" / name).string(), 220, 220, Rgb24(picture), 90)) return fail(html / name);
    std::snprintf(name, sizeof name, "ed_%c.jpg", kLetters[r]);
    // Unlike the pictures, the letters have key pixels around the medal, so kKey is passed to make
    // them white.
    if (!Kekka_WriteJpeg((html / "img" / "alph" / name).string(), 90, 90, Rgb24(letters[static_cast<std::size_t>(r)].canvas, kKey), 90))
      return fail(html / name);
  }
  for (const char* year : kYearPictures) {
    const fs::path p = html / "img" / (std::string(year) + ".gif");
    if (!WriteGif(p.string(), YearPicture(year), 0, 0, 145, 200)) return fail(p);
  }
  const Canvas plate = PlatePicture();
  for (const PlateCell& cell : kPlateCells) {
    // Only the slices are saved. The remaining cells are the openings for the picture, the letter
    // and the verdict.
    if (!Ending_IsPlateSlice(cell)) continue;
    char name[32];
    std::snprintf(name, sizeof name, "%02d.gif", cell.slice);
    const PlateRect r = Ending_PlateRect(cell);
    // The plate is drawn once and cut here, so neighbouring slices come from the same gradient and
    // rules. The position comes from Ending_PlateRect and the size from the cell.
    if (!WriteGif((html / "table" / name).string(), plate, r.x, r.y, cell.width, cell.height))
      return fail(html / "table" / name);
  }
  // Each create_directories call resets ec, so here it holds the result of the last one, for the
  // table folder.
  return !ec || fail(html);
}

bool WriteEndingSheet(const std::string& path) {
  std::vector<SheetItem> items;
  // The year page as the screen puts it together: the strip's first
  // window, the squad, the panel.
  Frame screen{Canvas(640, kHeight, kWhite), -1};
  const Canvas strip = Panorama()[0].canvas;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 640; ++x) screen.canvas.Set(x, y, strip.At(3200 + x, y));
  const std::vector<Frame> cheer = CheerLeader(), flag = FlagBearer(), mascot = Mascot();
  // Takes every second frame, 0 to 8, so the five leaders show different arm positions side by
  // side.
  for (int k = 0; k < 5; ++k) Blit(screen.canvas, cheer[static_cast<std::size_t>(2 * k)].canvas, 88 + 62 * k, 38);
  Blit(screen.canvas, flag[0].canvas, 492, 46);
  Blit(screen.canvas, mascot[0].canvas, 569, 48);
  FillRect(screen.canvas, 0, 448, 640, 32, C(219, 219, 219));
  // The -1 means no transparent index, so the panel is copied whole; the sprites above are laid on
  // without that argument.
  Blit(screen.canvas, YearPanel()[0].canvas, 0, 151, -1);
  items.push_back({"a year page: bg at offset 3200, ed_00/07/09, End_bg1a", screen});
  Frame seam{Canvas(320, 150, kWhite), -1};
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 320; ++x) seam.canvas.Set(x, y, strip.At(x < 160 ? 4320 + x : x - 160, y));
  items.push_back({"bg: columns 4320-4479 then 0-159 (the wrap)", seam});
  for (const auto* set : {&cheer, &flag, &mascot}) {
    // Leaves 4 pixels after each frame: ten leaders of 48 make 10 * 52 = 520. The key as
    // background keeps the gaps transparent.
    Frame row{Canvas(static_cast<int>(set->size()) * ((*set)[0].canvas.w + 4), (*set)[0].canvas.h, kKey), kKey};
    for (std::size_t k = 0; k < set->size(); ++k)
      Blit(row.canvas, (*set)[k].canvas, static_cast<int>(k) * ((*set)[0].canvas.w + 4), 0);
    items.push_back({set == &cheer ? "ed_00, 10 frames" : set == &flag ? "ed_07, 13 frames" : "ed_09, 12 frames", row});
  }
  Frame rating = RatingBack()[0];
  // The positions match the gold frames of RatingBack, so a shift in either shows here as an
  // uneven border.
  Blit(rating.canvas, RatingPicture(0)[0].canvas, 210, 11, -1);
  const std::vector<Frame> letters = Letters();
  Blit(rating.canvas, letters[0].canvas, 435, 236);
  items.push_back({"rating page: End_bg2, End_ct00 at (210, 11), ED_Alp 0 at (435, 236)", rating});
  Frame pictures{Canvas(7 * 224, 220, kWhite), -1};
  for (int r = 0; r < 7; ++r) Blit(pictures.canvas, RatingPicture(r)[0].canvas, 224 * r, 0, -1);
  items.push_back({"End_ct00 .. End_ct06", pictures});
  Frame alp{Canvas(7 * 94, 90, kKey), kKey};
  for (int r = 0; r < 7; ++r) Blit(alp.canvas, letters[static_cast<std::size_t>(r)].canvas, 94 * r, 0);
  items.push_back({"ED_Alp, frames 0-6 (S .. F)", alp});
  Frame years{Canvas(7 * 149, 200, kWhite), -1};
  for (int k = 0; k < 7; ++k) Blit(years.canvas, YearPicture(kYearPictures[k]), 149 * k, 0, -1);
  items.push_back({"html\\img: se01 se02 se03 se04 mane judg judg2 (.gif)", years});
  items.push_back({"html\\table: the rating plate before it is cut", Frame{PlatePicture(), -1}});
  items.push_back({"End_bt0 frame 1", Frame{RowButton()[1].canvas, kKey}});
  return WriteSheet(path, "Ending: the panorama, the squad, the pages and the report's images", items, 1600);
}

}  // namespace art
