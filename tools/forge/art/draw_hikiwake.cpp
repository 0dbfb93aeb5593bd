// The pictures of the drawn-match lottery and of the school-song ceremony:
// the lottery table with its cards, marks and the opening ball; the school
// seen from the ground with banners in the school's colours, the flag
// scene and the flags in eight colours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_hikiwake {
namespace {

// The words of hikiwake.lines by name.
const char* DrawWord(const char* key) { return art::Label("hikiwake.lines", key); }

constexpr double kPi = 3.14159265358979323846;
constexpr int kPageWidth = 636;
constexpr int kPageHeight = 455;

std::uint8_t F(int r, int g, int b) { return NearFixed(r, g, b); }

// ---- The lottery ---------------------------------------------------------------------

// Fine weave over a felt colour.
void Felt(Canvas& c, int x, int y, int w, int h, std::uint8_t felt) {
  FillRect(c, x, y, w, h, felt);
  const std::uint8_t weave = Shade(felt, 8);
  for (int yy = y; yy < y + h; yy += 3) {
    for (int xx = x + (yy / 3) % 4; xx < x + w; xx += 4) c.Set(xx, yy, weave);
  }
}

// A row of nine slot places for one team's marks: light rings on a band.
void SlotBand(Canvas& c, int y, const std::string& label) {
  const std::uint8_t band = F(24, 58, 38);
  FillRoundRect(c, 16, y - 6, 604, 60, 8, band);
  FrameRect(c, 16, y - 6, 604, 60, F(150, 130, 70));
  for (int i = 0; i < 9; ++i) RingEllipse(c, 30 + 64 * i, y + 2, 44, 44, 1.5, F(80, 120, 90));
  TextStyle ts{10, F(210, 200, 150), Face::Gothic, true};
  Text(c, 22, y + 41, label, ts);
}

std::vector<Frame> LotteryTable() {
  Frame f{Canvas(kPageWidth, kPageHeight, kWhite), -1};
  Canvas& c = f.canvas;
  // The wooden table top, the green cloth and a gold edge.
  Gradient(c, 0, 0, c.w, c.h, Ramp({110, 70, 40}, {70, 40, 22}, 6));
  Felt(c, 8, 0, c.w - 16, c.h - 4, F(34, 84, 54));
  FrameRect(c, 8, 0, c.w - 16, c.h - 4, F(190, 160, 80));
  FrameRect(c, 10, 2, c.w - 20, c.h - 8, F(120, 100, 50));
  // Quiet places for the teams' crests and names (top left, bottom right).
  FillRoundRect(c, 28, 4, 344, 26, 6, F(20, 46, 30));
  FillRoundRect(c, 484, 424, 148, 28, 6, F(20, 46, 30));
  // The two teams' slot bands and the card area between them.
  SlotBand(c, 32, DrawWord("BattingFirst"));
  SlotBand(c, 296, DrawWord("FieldingFirst"));
  FillRoundRect(c, 56, 112, 480, 176, 12, F(28, 72, 46));
  FrameRect(c, 56, 112, 480, 176, F(80, 120, 90));
  TextStyle ts{12, F(180, 200, 170), Face::Mincho, true};
  TextCentred(c, 56, 262, 480, 20, DrawWord("DrawingLots"), ts);
  std::vector<Frame> out;
  out.push_back(std::move(f));
  return out;
}

// The back of a card: a navy face with a light border and a lattice.
void CardBack(Canvas& c, int x, int y, int w, int h) {
  FillRoundRect(c, x, y, w, h, 4, F(240, 236, 224));
  FillRoundRect(c, x + 3, y + 3, w - 6, h - 6, 3, F(36, 52, 120));
  for (int d = -h; d < w; d += 6) {
    for (int k = 0; k < h - 8; ++k) {
      const int px = x + 4 + d + k, py = y + 4 + k;
      if (px > x + 4 && px < x + w - 5) c.Set(px, py, F(70, 90, 170));
      const int qx = x + w - 5 - d - k;
      if (qx > x + 4 && qx < x + w - 5) c.Set(qx, py, F(70, 90, 170));
    }
  }
  FrameRect(c, x, y, w, h, F(90, 80, 70));
}

std::vector<Frame> CardDown() {
  return Frames(1, 40, 38, [](Canvas& c, int) {
    FillRoundRect(c, 2, 3, 38, 35, 4, F(16, 40, 24));  // shadow on the cloth
    CardBack(c, 0, 0, 38, 35);
  });
}

// The card lifted under the mouse: taller, tilted up, with a shadow.
std::vector<Frame> CardLifted() {
  return Frames(1, 40, 56, [](Canvas& c, int) {
    FillRoundRect(c, 4, 44, 34, 12, 5, F(16, 40, 24));
    CardBack(c, 0, 0, 38, 50);
    FrameRect(c, 1, 1, 36, 48, F(250, 220, 90));
  });
}

// A card face up (kept in the set, not shown).
std::vector<Frame> CardUp() {
  return Frames(1, 40, 38, [](Canvas& c, int) {
    FillRoundRect(c, 0, 0, 38, 35, 4, F(250, 248, 240));
    FrameRect(c, 0, 0, 38, 35, F(90, 80, 70));
    TextStyle ts{16, F(180, 30, 40), Face::Mincho, true};
    TextCentred(c, 0, 0, 38, 35, DrawWord("Lot"), ts);
  });
}

// A card laid in a slot, face down: frame 0 of both marks, shown while the
// cards are being picked.
void SlotCard(Canvas& c, int fade) {
  if (fade >= 8) return;
  const int inset = 8 + fade * 2;
  CardBack(c, inset, inset - 2, 48 - 2 * inset, 52 - 2 * inset);
}

// The winning mark: the card in the slot shrinks away while a red ring is
// drawn round in 21 steps, the last ones with a bright glow.
std::vector<Frame> WinMarks() {
  return Frames(22, 48, 48, [](Canvas& c, int n) {
    SlotCard(c, n);
    if (n == 0) return;
    const double end = 2 * kPi * n / 21.0;
    const std::uint8_t red = F(220, 40, 40);
    if (n >= 18) RingEllipse(c, 1, 1, 46, 46, 2, F(255, 220, 120));
    for (double a = 0; a <= end; a += 0.02) {
      const double x = 24 + 18 * std::sin(a), y = 24 - 18 * std::cos(a);
      FillEllipse(c, x - 3.5, y - 3.5, 7, 7, red);
    }
  });
}

// The losing mark: the card shrinks away while a blue cross is drawn
// stroke by stroke in 21 steps.
std::vector<Frame> LoseMarks() {
  return Frames(22, 48, 48, [](Canvas& c, int n) {
    SlotCard(c, n);
    if (n == 0) return;
    const std::uint8_t blue = F(40, 70, 200);
    const double first = std::min(1.0, n / 10.0);
    const double second = std::max(0.0, (n - 10) / 11.0);
    ThickLine(c, 8, 8, 8 + 32 * first, 8 + 32 * first, 6, blue);
    if (second > 0) ThickLine(c, 40, 8, 40 - 32 * second, 8 + 32 * second, 6, blue);
  });
}

// The ball over the winner: closed for a few frames, then its halves swing
// open and streamers and a banner fall out, longer frame by frame.
std::vector<Frame> Kusudama() {
  return Frames(28, 100, 120, [](Canvas& c, int n) {
    const std::uint8_t gold = F(230, 190, 60), dark = F(150, 110, 30), string = F(240, 240, 230);
    FillRect(c, 49, 0, 2, 10, string);
    const double open = n < 4 ? 0.0 : std::min(1.0, (n - 4) / 10.0);
    // The two halves, each turning about the top by up to 70 degrees.
    for (int side : {-1, 1}) {
      const double a = side * open * 70 * kPi / 180;
      std::vector<Pt> half;
      for (int k = 0; k <= 12; ++k) {
        const double t = kPi / 2 + side * (kPi / 2) * k / 12.0;
        const double px = 30 * std::cos(t) * -1, py = 30 + 30 * std::sin(t);
        const double rx = px * std::cos(a) - (py - 0) * std::sin(a);
        const double ry = px * std::sin(a) + py * std::cos(a);
        half.push_back({50 + rx, 10 + ry});
      }
      half.push_back({50, 10});
      FillPolygon(c, half, side < 0 ? gold : Shade(gold, -10));
    }
    if (open == 0) {
      RingEllipse(c, 20, 10, 60, 60, 1, dark);
      FillRect(c, 49, 10, 2, 60, dark);
    }
    // Streamers and the banner.
    if (n >= 6) {
      const int len = std::min(44, (n - 5) * 3);
      const std::uint8_t cols[4] = {F(230, 60, 80), F(60, 160, 230), F(250, 230, 80), F(120, 200, 90)};
      for (int k = 0; k < 4; ++k) {
        const int x = 26 + 16 * k;
        for (int y = 40; y < 40 + len + 30; ++y) {
          const int wobble = static_cast<int>(2 * std::sin((y + k * 7 + n) * 0.3));
          c.Set(x + wobble, y, cols[k]);
          c.Set(x + wobble + 1, y, cols[k]);
        }
      }
      const int drop = std::min(46, (n - 5) * 4);
      FillRect(c, 38, 30 + drop, 24, 44, F(250, 248, 240));
      FrameRect(c, 38, 30 + drop, 24, 44, F(200, 40, 40));
      TextStyle ts{12, F(200, 30, 40), Face::Mincho, true};
      Text(c, 44, 34 + drop, "勝", ts);
      Text(c, 44, 54 + drop, DrawWord("Win"), ts);
    }
    // Confetti once open.
    for (int k = 0; k < (n >= 8 ? 24 : 0); ++k) {
      const int x = (k * 37 + n * 5) % 96 + 2, y = (k * 53 + n * 9) % 110 + 8;
      c.Set(x, y, k % 2 ? F(250, 120, 160) : F(120, 220, 250));
    }
  });
}

// ---- The school song -------------------------------------------------------------------

// A banner hanging from a pole in the school's colours: the uniform
// block's cap ramp (22..27) with the shirt ramp (28..33) as its border.
void Banner(Canvas& c, int x, int y, int w, int h) {
  FillRect(c, x - 2, y - 6, w + 4, 4, F(120, 100, 70));
  Gradient(c, x, y, w, h, {22, 23, 24, 25, 26, 27}, false);
  FrameRect(c, x, y, w, h, 30);
  FrameRect(c, x + 1, y + 1, w - 2, h - 2, 31);
  FillRect(c, x + w / 2 - 2, y + 10, 4, h - 30, 40);
}

// The school seen from the ground: sky over the building, the ground in
// front; the middle where the lyric columns stand is a calm wall of sky
// and the building's upper storey.
std::vector<Frame> SchoolFromGround() {
  Frame f{Canvas(kPageWidth, kPageHeight, kWhite), -1};
  Canvas& c = f.canvas;
  Gradient(c, 0, 0, c.w, 300, Ramp({120, 170, 225}, {210, 228, 245}, 8));
  // The building: long, three storeys, a clock tower at the centre.
  const std::uint8_t wall = F(226, 220, 204), shade = F(196, 188, 170), window = F(186, 198, 210);
  FillRect(c, 20, 250, 596, 120, wall);
  FillRect(c, 20, 250, 596, 4, shade);
  for (int floor = 0; floor < 3; ++floor) {
    for (int x = 30; x < 606; x += 36) FillRect(c, x, 262 + 36 * floor, 22, 22, window);
  }
  FillRect(c, 278, 196, 80, 60, wall);
  FillPolygon(c, {{270, 198}, {318, 168}, {366, 198}}, F(120, 70, 60));
  FillEllipse(c, 303, 206, 30, 30, F(250, 250, 245));
  RingEllipse(c, 303, 206, 30, 30, 1.5, F(60, 60, 60));
  Line(c, 318, 221, 318, 210, F(40, 40, 40));
  Line(c, 318, 221, 326, 221, F(40, 40, 40));
  // The ground and the crowd's fence.
  Gradient(c, 0, 370, c.w, 85, Ramp({190, 150, 100}, {150, 110, 70}, 5));
  FillRect(c, 0, 368, c.w, 4, F(90, 110, 90));
  for (int x = 0; x < c.w; x += 12) FillRect(c, x, 360, 2, 10, F(90, 110, 90));
  // Banners in the school's colours at both sides, outside the lyrics.
  Banner(c, 20, 40, 56, 200);
  Banner(c, 560, 40, 56, 200);
  Banner(c, 28, 300, 44, 60);
  Banner(c, 564, 300, 44, 60);
  std::vector<Frame> out;
  out.push_back(std::move(f));
  return out;
}

// The flag scene: a stand with the flagpole, the sky behind, calm where
// the lyric columns stand; the flag (208, 26) is drawn over it.
std::vector<Frame> FlagScene() {
  Frame f{Canvas(kPageWidth, kPageHeight, kWhite), -1};
  Canvas& c = f.canvas;
  Gradient(c, 0, 0, c.w, 340, Ramp({70, 110, 180}, {170, 200, 235}, 8));
  // Light clouds far down, clear of the columns.
  for (int k = 0; k < 5; ++k) FillEllipse(c, 20 + 130 * k, 300 + (k % 2) * 10, 110, 26, F(220, 230, 245));
  // The pole at the flag's left edge and the stand.
  FillRect(c, 204, 14, 4, 330, F(190, 190, 196));
  FillEllipse(c, 200, 8, 12, 12, F(230, 200, 90));
  Gradient(c, 0, 340, c.w, 115, Ramp({110, 130, 100}, {70, 90, 64}, 5));
  FillRect(c, 150, 340, 120, 16, F(160, 160, 150));
  FillRect(c, 140, 352, 140, 10, F(130, 130, 124));
  std::vector<Frame> out;
  out.push_back(std::move(f));
  return out;
}

// The school flags: flag colour d at frame 2d, its breeze-bent twin at
// 2d + 1; a white disc where the emblem stands (261, 66 in the scene).
// Only fixed colours: the uniform entries are the school's.
const Rgb kFlagColours[8] = {{200, 40, 50},  {40, 80, 180}, {40, 140, 70},   {230, 180, 40},
                             {120, 60, 160}, {30, 30, 40},  {240, 240, 240}, {230, 120, 40}};

std::vector<Frame> SchoolFlags() {
  return Frames(16, 160, 120, [](Canvas& c, int n) {
    const Rgb col = kFlagColours[n / 2];
    const double bend = n % 2 ? 4 : 0;
    const std::uint8_t face = F(col.r, col.g, col.b);
    const std::uint8_t edge = F(col.r * 6 / 10, col.g * 6 / 10, col.b * 6 / 10);
    FillPolygon(c, {{0, 4}, {156, 8 + bend}, {150, 58}, {156, 106 + bend}, {0, 102}}, edge);
    FillPolygon(c, {{1, 6}, {152, 10 + bend}, {146, 58}, {152, 103 + bend}, {1, 100}}, face);
    FillEllipse(c, 47, 34, 60, 60, n / 2 == 6 ? F(200, 40, 50) : kWhite);
  });
}

// The flag scene as the ceremony shows it.
Canvas FlagSceneWith(int design) {
  Canvas c = FlagScene()[0].canvas;
  Blit(c, SchoolFlags()[static_cast<std::size_t>(design * 2)].canvas, 208, 26);
  return c;
}

}  // namespace
}  // namespace draw_hikiwake

void AddHikiwakePictures(std::vector<PictureMaker>& out) {
  out.push_back({"hikiwake\\ENCH_BG.v12", draw_hikiwake::LotteryTable});
  out.push_back({"hikiwake\\f_little.v12", draw_hikiwake::CardDown});
  out.push_back({"hikiwake\\kaiten.v12", draw_hikiwake::CardLifted});
  out.push_back({"hikiwake\\z_down.v12", draw_hikiwake::CardUp});
  out.push_back({"hikiwake\\o.v12", draw_hikiwake::WinMarks});
  out.push_back({"hikiwake\\x.v12", draw_hikiwake::LoseMarks});
  out.push_back({"hikiwake\\kusudama.v12", draw_hikiwake::Kusudama});
  out.push_back({"kouka\\Koukabg.v12", draw_hikiwake::SchoolFromGround});
  out.push_back({"kouki\\Kk_bg.v12", draw_hikiwake::FlagScene});
  out.push_back({"kouki\\Kk_flg.v12", draw_hikiwake::SchoolFlags});
}

bool WriteHikiwakeSheet(const std::string& path) {
  std::vector<SheetItem> items;
  // The table with a few cards down, two lifted, marks and the ball.
  Frame table{draw_hikiwake::LotteryTable()[0].canvas, -1};
  for (int i = 0; i < 9; ++i) {
    if (i != 3) Blit(table.canvas, draw_hikiwake::CardDown()[0].canvas, 72 + 48 * i, 144);
    if (i != 5) Blit(table.canvas, draw_hikiwake::CardDown()[0].canvas, 96 + 48 * i, 184);
  }
  Blit(table.canvas, draw_hikiwake::CardLifted()[0].canvas, 80 + 48 * 3, 120);
  for (int i = 0; i < 3; ++i) {
    Blit(table.canvas, (i == 1 ? draw_hikiwake::WinMarks() : draw_hikiwake::LoseMarks())[21].canvas, 28 + 64 * i, 32);
    Blit(table.canvas, draw_hikiwake::LoseMarks()[i == 2 ? 0 : 21].canvas, 28 + 64 * i, 296);
  }
  Blit(table.canvas, draw_hikiwake::Kusudama()[27].canvas, 268, 8);
  items.push_back({"hikiwake\\ENCH_BG with cards, a lifted card, marks and the ball", table});
  items.push_back({"f_little", draw_hikiwake::CardDown()[0]});
  items.push_back({"kaiten", draw_hikiwake::CardLifted()[0]});
  items.push_back({"z_down", draw_hikiwake::CardUp()[0]});
  for (int n : {0, 4, 10, 21})
    items.push_back({"o " + std::to_string(n), draw_hikiwake::WinMarks()[static_cast<std::size_t>(n)]});
  for (int n : {0, 10, 15, 21})
    items.push_back({"x " + std::to_string(n), draw_hikiwake::LoseMarks()[static_cast<std::size_t>(n)]});
  for (int n : {0, 5, 9, 14, 20, 27}) {
    items.push_back({"kusudama " + std::to_string(n), draw_hikiwake::Kusudama()[static_cast<std::size_t>(n)]});
  }
  items.push_back(
      {"kouka\\Koukabg (banners in the first uniform block as drawn)", draw_hikiwake::SchoolFromGround()[0]});
  items.push_back({"kouki\\Kk_bg with Kk_flg frame 0 at (208, 26)", Frame{draw_hikiwake::FlagSceneWith(0), -1}});
  for (int d = 0; d < 8; ++d) {
    items.push_back({"Kk_flg " + std::to_string(2 * d), draw_hikiwake::SchoolFlags()[static_cast<std::size_t>(2 * d)]});
  }
  return WriteSheet(path, "Drawn-match lottery and school-song ceremony", items, 1000);
}

}  // namespace art
