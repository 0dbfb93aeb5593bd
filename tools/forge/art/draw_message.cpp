// Pictures of the message window: the backgrounds behind the conversations,
// the balloon corner pieces and tails, and the name plate.
#include <cmath>
#include <string>

#include "data/message_scenery.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_message {
namespace {

// The words of message.lines by name.
const char* MessageWord(const char* key) { return art::Label("message.lines", key); }

constexpr int kW = 388, kH = 250;

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

void Sky(Canvas& c, Rgb top, Rgb bottom, int horizon) { Gradient(c, 0, 0, kW, horizon, Ramp(top, bottom, 6)); }

void SchoolBuilding(Canvas& c, int x, int y, int w, int floors, Rgb wall) {
  FillRect(c, x, y - floors * 18, w, floors * 18, C(wall));
  for (int f = 0; f < floors; ++f) {
    for (int k = 6; k + 10 < w; k += 16) FillRect(c, x + k, y - floors * 18 + 5 + f * 18, 10, 8, C({110, 150, 200}));
  }
  FillRect(c, x - 4, y - floors * 18 - 4, w + 8, 4, C({100, 100, 110}));
}

void Ground(Canvas& c, Rgb sky_top, Rgb sky_bottom) {
  Sky(c, sky_top, sky_bottom, 120);
  FillRect(c, 0, 100, kW, 20, C({90, 140, 80}));
  SchoolBuilding(c, 30, 110, 180, 3, {236, 232, 220});
  FillRect(c, 0, 120, kW, 130, C({200, 160, 110}));
  Gradient(c, 0, 120, kW, 130, Ramp({210, 172, 120}, {180, 140, 96}, 4));
  for (int x = 250; x < 380; x += 6) FillRect(c, x, 70, 1, 50, C({120, 120, 130}));  // the backstop net
  FillRect(c, 250, 70, 130, 1, C({120, 120, 130}));
}

void Room(Canvas& c, Rgb wall, Rgb floor) {
  FillRect(c, 0, 0, kW, kH, C(wall));
  FillRect(c, 0, 180, kW, 70, C(floor));
  FillRect(c, 0, 176, kW, 4, Near(floor.r * 7 / 10, floor.g * 7 / 10, floor.b * 7 / 10));
  FillRect(c, 250, 30, 100, 80, C({150, 200, 240}));  // a window
  FrameRect(c, 250, 30, 100, 80, C({240, 240, 240}));
  FillRect(c, 299, 30, 2, 80, C({240, 240, 240}));
}

void Night(Canvas& c) {
  Sky(c, {10, 16, 50}, {50, 60, 110}, kH);
  for (int i = 0; i < 40; ++i) c.Set((i * 97) % kW, (i * 53) % 140, C({250, 250, 220}));
  FillEllipse(c, 300, 30, 30, 30, C({250, 240, 200}));
  SchoolBuilding(c, 40, 220, 220, 3, {70, 76, 100});
  FillRect(c, 0, 220, kW, 30, C({30, 40, 50}));
}

void Plain(Canvas& c, Rgb a, Rgb b) { Gradient(c, 0, 0, kW, kH, Ramp(a, b, 6)); }

// A wooden floor in boards from y to the bottom.
void Boards(Canvas& c, int y, Rgb wood) {
  Gradient(c, 0, y, kW, kH - y,
           Ramp(wood,
                {static_cast<std::uint8_t>(wood.r * 8 / 10), static_cast<std::uint8_t>(wood.g * 8 / 10),
                 static_cast<std::uint8_t>(wood.b * 8 / 10)},
                4));
  for (int k = y + 8; k < kH; k += 9 + (k - y) / 10)
    FillRect(c, 0, k, kW, 1, Near(wood.r * 7 / 10, wood.g * 7 / 10, wood.b * 7 / 10));
}

// A window with its frame and the sky behind it.
void Window(Canvas& c, int x, int y, int w, int h, Rgb sky = {150, 200, 240}) {
  Gradient(c, x, y, w, h, Ramp(sky, {220, 236, 250}, 4));
  FrameRect(c, x, y, w, h, C({240, 240, 240}));
  FrameRect(c, x + 1, y + 1, w - 2, h - 2, C({200, 200, 204}));
  FillRect(c, x + w / 2 - 1, y, 2, h, C({240, 240, 240}));
}

void ClubRoom(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({214, 200, 170}));
  Boards(c, 180, {170, 126, 84});
  Window(c, 270, 26, 96, 70);
  // Lockers along the left wall.
  for (int i = 0; i < 5; ++i) {
    const int x = 10 + i * 38;
    FillRect(c, x, 40, 36, 140, C({120, 140, 160}));
    FrameRect(c, x, 40, 36, 140, C({70, 84, 100}));
    for (int k = 0; k < 3; ++k) FillRect(c, x + 8, 52 + k * 5, 20, 2, C({80, 96, 112}));
    FillRect(c, x + 28, 104, 3, 12, C({60, 64, 70}));
  }
  // A bat stand and balls by the lockers; the team's pennant on the wall.
  for (int k = 0; k < 4; ++k) ThickLine(c, 214 + k * 8, 180, 222 + k * 5, 120, 3, C({200, 160, 100}));
  FillRect(c, 210, 168, 44, 14, C({90, 70, 50}));
  for (int k = 0; k < 3; ++k) FillEllipse(c, 300 + k * 14, 190, 12, 12, kWhite);
  FillPolygon(c, {{270, 108}, {360, 116}, {270, 124}}, C({180, 40, 50}));
  TextStyle ts{10, kWhite};
  Text(c, 280, 111, MessageWord("BaseballClub"), ts);
}

void Gymnasium(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({226, 214, 190}));
  for (int i = 0; i < 6; ++i) Window(c, 12 + i * 64, 12, 44, 30, {170, 210, 245});  // high windows
  FillRect(c, 0, 50, kW, 4, C({150, 120, 90}));                                     // the gallery's rail
  FillRect(c, 0, 54, kW, 96, C({236, 228, 210}));
  for (int x = 0; x < kW; x += 24) FillRect(c, x, 54, 1, 96, C({210, 200, 180}));
  // The stage with its curtain at the back.
  FillRect(c, 110, 70, 168, 72, C({170, 40, 50}));
  for (int x = 114; x < 276; x += 12) FillRect(c, x, 70, 3, 72, C({140, 30, 40}));
  FillRect(c, 100, 142, 188, 10, C({150, 110, 70}));
  Boards(c, 152, {214, 170, 110});
  // Court lines and a basketball goal.
  FillPolygon(c, {{40, 250}, {90, 170}, {298, 170}, {348, 250}, {344, 250}, {295, 173}, {93, 173}, {44, 250}},
              C({240, 240, 240}));
  FillRect(c, 24, 90, 4, 70, C({90, 90, 96}));
  FillRect(c, 14, 80, 30, 22, kWhite);
  FrameRect(c, 14, 80, 30, 22, C({60, 60, 70}));
  RingEllipse(c, 26, 100, 18, 5, 1.2, C({230, 100, 40}));
}

void StaffRoom(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({222, 220, 206}));
  FillRect(c, 0, 170, kW, 80, C({150, 150, 140}));
  Window(c, 250, 20, 120, 80);
  // A board of notices and a shelf of files.
  FillRect(c, 20, 24, 120, 70, C({200, 170, 120}));
  for (int k = 0; k < 5; ++k) FillRect(c, 28 + k * 22, 32 + (k % 2) * 18, 18, 22, kWhite);
  FillRect(c, 160, 30, 70, 110, C({120, 96, 70}));
  for (int r = 0; r < 4; ++r) {
    FillRect(c, 164, 36 + r * 26, 62, 2, C({90, 70, 50}));
    for (int k = 0; k < 6; ++k) FillRect(c, 166 + k * 10, 38 + r * 26, 8, 16, Near(80 + k * 25, 110, 160 - k * 12));
  }
  // Two rows of grey desks with papers and a teacher's mug.
  for (int row = 0; row < 2; ++row) {
    const int y = 140 + row * 44;
    for (int i = 0; i < 4; ++i) {
      const int x = 10 + i * 96 + row * 20;
      FillRect(c, x, y, 90, 12, C({180, 184, 190}));
      FillRect(c, x, y + 12, 90, 20, C({140, 144, 150}));
      FillRect(c, x + 10, y - 4, 24, 6, kWhite);
      FillRect(c, x + 60, y - 8, 8, 8, C({200, 80, 60}));
    }
  }
}

void Classroom(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({232, 226, 206}));
  FillRect(c, 0, 170, kW, 80, C({170, 130, 90}));
  for (int y = 176; y < kH; y += 12) FillRect(c, 0, y, kW, 1, C({150, 110, 76}));
  FillRect(c, 40, 30, 300, 100, C({40, 80, 60}));  // the blackboard
  FillRect(c, 36, 26, 308, 4, C({140, 100, 60}));
  FillRect(c, 36, 130, 308, 6, C({140, 100, 60}));
  TextStyle chalk{14, C({230, 230, 220})};
  Text(c, 60, 44, MessageWord("OnDuty"), chalk);
  for (int k = 0; k < 3; ++k) FillRect(c, 60, 70 + 16 * k, 120 + 30 * k, 2, C({200, 210, 200}));
  // The front row of pupils' desks.
  for (int i = 0; i < 5; ++i) {
    const int x = 14 + i * 76;
    FillRect(c, x, 196, 60, 8, C({200, 160, 110}));
    FillRect(c, x + 4, 204, 4, 46, C({110, 110, 120}));
    FillRect(c, x + 52, 204, 4, 46, C({110, 110, 120}));
  }
}

void Pool(Canvas& c) {
  Sky(c, {90, 160, 240}, {200, 228, 250}, 90);
  FillRect(c, 0, 70, kW, 20, C({200, 204, 200}));
  for (int x = 0; x < kW; x += 8) FillRect(c, x, 40, 1, 50, C({130, 140, 150}));  // the fence
  FillRect(c, 0, 40, kW, 2, C({130, 140, 150}));
  FillRect(c, 0, 90, kW, 16, C({230, 230, 226}));  // the poolside
  Gradient(c, 0, 106, kW, 144, Ramp({90, 190, 230}, {30, 110, 190}, 6));
  for (int k = 0; k < 4; ++k) {  // lane ropes
    const int y = 126 + k * 32 + k * k * 2;
    for (int x = 0; x < kW; x += 8) FillRect(c, x, y, 6, 3, (x / 8) % 2 ? C({240, 60, 60}) : kWhite);
  }
  for (int i = 0; i < 14; ++i) FillRect(c, (i * 83) % kW, 112 + (i * 37) % 130, 16, 1, C({200, 236, 250}));
  FillRect(c, 340, 60, 6, 46, C({200, 200, 210}));  // the starting block
  FillRect(c, 330, 86, 26, 8, C({220, 220, 230}));
}

void Cafeteria(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({240, 226, 196}));
  FillRect(c, 0, 190, kW, 60, C({200, 190, 170}));
  for (int x = 0; x < kW; x += 20) FillRect(c, x, 190, 1, 60, C({180, 170, 150}));
  // The serving counter with the kitchen behind and the menu boards.
  FillRect(c, 0, 40, kW, 70, C({210, 210, 214}));
  for (int i = 0; i < 4; ++i) {
    FillRect(c, 20 + i * 92, 50, 80, 22, C({250, 250, 240}));
    FrameRect(c, 20 + i * 92, 50, 80, 22, C({120, 90, 60}));
  }
  TextStyle menu{11, C({120, 50, 30})};
  const char* items[4] = {MessageWord("Curry"), MessageWord("Udon"), MessageWord("SetMeal"), MessageWord("Ramen")};
  for (int i = 0; i < 4; ++i) Text(c, 28 + i * 92, 54, items[i], menu);
  FillRect(c, 0, 110, kW, 22, C({170, 130, 90}));
  FillRect(c, 0, 132, kW, 4, C({120, 90, 60}));
  // Long tables with trays.
  for (int i = 0; i < 2; ++i) {
    const int x = 30 + i * 190;
    FillRect(c, x, 170, 150, 10, C({236, 236, 236}));
    FillRect(c, x + 8, 180, 4, 40, C({120, 120, 130}));
    FillRect(c, x + 138, 180, 4, 40, C({120, 120, 130}));
    FillRect(c, x + 20, 164, 34, 7, C({90, 130, 170}));
    FillEllipse(c, x + 28, 158, 18, 8, C({250, 250, 250}));
  }
}

void Infirmary(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({240, 244, 244}));
  FillRect(c, 0, 186, kW, 64, C({200, 214, 214}));
  Window(c, 150, 24, 90, 70);
  // A bed behind a half-drawn curtain.
  FillRect(c, 230, 140, 150, 50, kWhite);
  FrameRect(c, 230, 140, 150, 50, C({180, 190, 196}));
  FillRect(c, 234, 132, 40, 14, C({236, 240, 250}));
  FillRect(c, 230, 190, 4, 30, C({150, 160, 170}));
  FillRect(c, 376, 190, 4, 30, C({150, 160, 170}));
  FillRect(c, 250, 16, 130, 2, C({160, 170, 180}));
  for (int x = 300; x < 380; x += 10) FillRect(c, x, 18, 8, 120, C({200, 230, 226}));
  // A cabinet of medicines with a red cross.
  FillRect(c, 20, 40, 100, 146, C({220, 226, 230}));
  FrameRect(c, 20, 40, 100, 146, C({150, 160, 170}));
  for (int r = 0; r < 3; ++r) {
    FillRect(c, 26, 50 + r * 40, 88, 30, C({190, 220, 236}));
    for (int k = 0; k < 5; ++k) FillRect(c, 30 + k * 16, 60 + r * 40, 10, 18, Near(250 - k * 20, 200, 160 + k * 15));
  }
  FillRect(c, 58, 164, 24, 8, C({220, 40, 40}));
  FillRect(c, 66, 156, 8, 24, C({220, 40, 40}));
}

void MeetingRoom(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({226, 222, 214}));
  FillRect(c, 0, 170, kW, 80, C({120, 130, 150}));
  // A whiteboard and a clock.
  FillRect(c, 40, 30, 200, 96, kWhite);
  FrameRect(c, 40, 30, 200, 96, C({150, 150, 160}));
  FillRect(c, 40, 126, 200, 4, C({170, 170, 180}));
  for (int k = 0; k < 3; ++k) FillRect(c, 56, 48 + 20 * k, 80 + 30 * k, 2, C({60, 90, 180}));
  FillEllipse(c, 300, 30, 34, 34, kWhite);
  RingEllipse(c, 300, 30, 34, 34, 2, C({80, 80, 90}));
  ThickLine(c, 317, 47, 317, 35, 1.5, C({40, 40, 40}));
  ThickLine(c, 317, 47, 326, 50, 1.5, C({40, 40, 40}));
  // The table between two chairs.
  FillRect(c, 60, 150, 270, 24, C({150, 110, 70}));
  FillRect(c, 60, 174, 270, 6, C({110, 80, 50}));
  FillRect(c, 70, 180, 6, 50, C({90, 64, 40}));
  FillRect(c, 314, 180, 6, 50, C({90, 64, 40}));
  for (int x : {20, 340}) {
    FillRect(c, x, 120, 30, 60, C({70, 80, 110}));
    FillRect(c, x, 180, 30, 10, C({60, 70, 96}));
  }
}

void LivingRoom(Canvas& c) {
  FillRect(c, 0, 0, kW, kH, C({236, 220, 186}));
  for (int x = 0; x < kW; x += 16) FillRect(c, x, 0, 1, 170, C({220, 204, 170}));  // the wallpaper
  // The tatami, a low table with tea, a cushion and the family's television.
  Gradient(c, 0, 170, kW, 80, Ramp({200, 200, 140}, {170, 170, 110}, 4));
  for (int x = 0; x < kW; x += 96) FillRect(c, x, 170, 2, 80, C({120, 110, 70}));
  FillRect(c, 0, 210, kW, 2, C({120, 110, 70}));
  Window(c, 30, 30, 120, 90);
  FillRect(c, 24, 26, 26, 100, C({200, 120, 110}));  // curtains
  FillRect(c, 130, 26, 26, 100, C({200, 120, 110}));
  FillRect(c, 270, 90, 90, 66, C({40, 40, 46}));
  FillRect(c, 276, 96, 78, 50, C({90, 130, 150}));
  FillRect(c, 262, 156, 106, 16, C({140, 100, 60}));
  FillEllipse(c, 110, 176, 170, 36, C({150, 90, 50}));
  FillEllipse(c, 110, 170, 170, 34, C({180, 120, 70}));
  FillRect(c, 170, 174, 10, 10, C({120, 160, 110}));
  FillRect(c, 200, 174, 10, 10, C({120, 160, 110}));
  FillRect(c, 10, 222, 70, 20, C({170, 60, 70}));
}

// The shopping street: two-storey shops side by side under an arcade of
// translucent roof panels on iron ribs, a tiled walk in front. Nothing of a
// season: the same street serves New Year and Christmas, and what a scene
// sets up there (a lottery stand) lives in its words.
void ShoppingStreet(Canvas& c) {
  // The arcade roof: pale panels between ribs, lighter toward the middle.
  Gradient(c, 0, 0, kW, 46, Ramp({236, 240, 236}, {196, 206, 204}, 5));
  for (int x = 10; x < kW; x += 42) FillRect(c, x, 0, 4, 46, C({120, 126, 132}));
  FillRect(c, 0, 0, kW, 3, C({110, 116, 124}));
  FillRect(c, 0, 22, kW, 2, C({140, 146, 150}));
  FillRect(c, 0, 44, kW, 4, C({100, 106, 114}));
  // The shops' upper floors, their signs, their fronts.
  struct Shop {
    int x, w;
    Rgb wall, sign, awning;
    const char* name;
  };
  const Shop shops[] = {
      {0, 78, {214, 200, 176}, {170, 40, 40}, {200, 70, 60}, MessageWord("Rice")},
      {78, 84, {206, 212, 214}, {30, 80, 150}, {60, 120, 190}, MessageWord("Stationery")},
      {162, 72, {222, 206, 188}, {40, 120, 70}, {70, 160, 100}, MessageWord("Greengrocer")},
      {234, 80, {210, 196, 186}, {120, 60, 30}, {170, 110, 60}, MessageWord("Tea")},
      {314, 74, {216, 214, 200}, {150, 110, 20}, {220, 170, 50}, MessageWord("Pharmacy")},
  };
  TextStyle sign_text{11, kWhite};
  for (const Shop& s : shops) {
    FillRect(c, s.x, 48, s.w, 60, C(s.wall));
    for (int k = s.x + 8; k + 18 < s.x + s.w; k += 24) {  // upstairs windows
      FillRect(c, k, 56, 16, 20, C({150, 180, 206}));
      FrameRect(c, k, 56, 16, 20, C({120, 110, 100}));
    }
    FillRect(c, s.x + 4, 82, s.w - 8, 20, C(s.sign));
    FrameRect(c, s.x + 4, 82, s.w - 8, 20, C({60, 50, 40}));
    TextCentred(c, s.x + 4, 82, s.w - 8, 20, s.name, sign_text);
    // The awning in stripes, then the open front with its goods.
    for (int k = 0; k < s.w; k += 8) {
      FillPolygon(c, {{s.x + k + 0.0, 108}, {s.x + k + 4.0, 108}, {s.x + k + 6.0, 120}, {s.x + k + 2.0, 120}},
                  C(s.awning));
      FillPolygon(c, {{s.x + k + 4.0, 108}, {s.x + k + 8.0, 108}, {s.x + k + 10.0, 120}, {s.x + k + 6.0, 120}},
                  C({240, 236, 226}));
    }
    Gradient(c, s.x + 2, 120, s.w - 4, 62, Ramp({120, 100, 80}, {70, 60, 52}, 4));
    FillRect(c, s.x + 8, 152, s.w - 16, 26, C({180, 150, 110}));  // the counter
    for (int k = s.x + 12; k + 8 < s.x + s.w - 8; k += 11) {
      FillRect(c, k, 144, 8, 8, Near(s.awning.r, s.awning.g, s.awning.b));  // goods on the counter
    }
    FillRect(c, s.x, 48, 2, 134, C({90, 80, 70}));  // the shop's corner post
  }
  // Lamps hung from the arcade.
  for (int x = 40; x < kW; x += 84) {
    FillRect(c, x, 48, 1, 14, C({70, 70, 76}));
    FillEllipse(c, x - 5, 60, 11, 11, C({250, 240, 200}));
  }
  // The tiled walk.
  Gradient(c, 0, 182, kW, kH - 182, Ramp({200, 194, 182}, {160, 152, 140}, 4));
  for (int y = 190; y < kH; y += 12 + (y - 182) / 8) FillRect(c, 0, y, kW, 1, C({140, 132, 122}));
  for (int x = -200; x < kW + 200; x += 36) Line(c, kW / 2 + (x - kW / 2) / 3, 182, x, kH, C({150, 142, 132}));
}

// The shrine at New Year: a winter morning's low light on the hall with its
// offering box, bell rope and streamers, the red gate before it, and the
// crowd of visitors come for the first prayer of the year.
void Shrine(Canvas& c) {
  // A clear cold sky, pale at the horizon; bare trees on either side.
  Sky(c, {150, 190, 230}, {238, 236, 226}, 150);
  FillEllipse(c, 334, 30, 30, 30, C({255, 250, 228}));  // the low winter sun
  for (int x : {14, 44, 350, 374}) {
    ThickLine(c, x, 150, x + 2, 40, 3, C({96, 80, 70}));
    for (int k = 0; k < 4; ++k) {
      ThickLine(c, x + 1, 60 + k * 20, x + (k % 2 ? 16 : -14), 44 + k * 20, 1.2, C({110, 94, 84}));
    }
  }
  // The hall: a deep roof with upturned eaves on wooden pillars.
  FillPolygon(c, {{96, 70}, {194, 30}, {292, 70}, {306, 82}, {82, 82}}, C({70, 74, 86}));
  FillPolygon(c, {{110, 70}, {194, 36}, {278, 70}}, C({90, 96, 110}));
  FillRect(c, 82, 80, 224, 5, C({200, 200, 206}));  // snow on the eaves
  FillRect(c, 104, 85, 180, 66, C({160, 110, 70}));
  for (int x = 104; x <= 278; x += 58) FillRect(c, x, 85, 6, 66, C({120, 70, 40}));
  FillRect(c, 120, 92, 148, 40, C({60, 40, 30}));  // the dark interior
  // The bell rope with its red and white cords and the paper streamers.
  FillRect(c, 130, 86, 128, 4, C({226, 210, 160}));
  for (int x = 140; x < 252; x += 22) {
    FillPolygon(c, {{x + 0.0, 90}, {x + 6.0, 90}, {x + 3.0, 97}, {x + 8.0, 97}, {x + 4.0, 106}, {x + 0.0, 106},
                    {x + 3.0, 99}, {x - 1.0, 99}},
                kWhite);
  }
  FillEllipse(c, 188, 90, 12, 12, C({220, 180, 60}));  // the bell
  for (int k = 0; k < 3; ++k) ThickLine(c, 192 + k * 2, 100, 190 + k * 3, 138, 2, k == 1 ? kWhite : C({200, 40, 50}));
  // The offering box: a wooden chest with slats, its characters in front.
  FillRect(c, 150, 128, 88, 26, C({130, 80, 40}));
  for (int x = 154; x < 236; x += 8) FillRect(c, x, 128, 4, 8, C({90, 54, 28}));
  FrameRect(c, 150, 128, 88, 26, C({80, 50, 26}));
  TextStyle box_text{10, C({250, 230, 170})};
  TextCentred(c, 150, 138, 88, 16, MessageWord("Offering"), box_text);
  // The stone approach and the snowy ground.
  Gradient(c, 0, 150, kW, kH - 150, Ramp({236, 236, 240}, {206, 210, 220}, 4));
  FillPolygon(c, {{170, 154}, {218, 154}, {300, 250}, {88, 250}}, C({190, 186, 182}));
  for (int y = 164; y < kH; y += 14) FillRect(c, 0, y, kW, 1, C({176, 172, 170}));
  // The red gate in front, framing the hall.
  const std::uint8_t red = C({210, 60, 40}), dark = C({40, 36, 40});
  FillRect(c, 56, 16, 276, 12, dark);      // the top beam, black
  FillPolygon(c, {{40, 16}, {348, 16}, {338, 8}, {50, 8}}, dark);
  FillRect(c, 66, 28, 256, 10, red);
  FillRect(c, 80, 48, 228, 8, red);        // the lower beam
  FillRect(c, 188, 28, 12, 20, red);       // the tablet's post
  FillRect(c, 184, 30, 20, 16, dark);
  FillRect(c, 84, 28, 14, 186, red);       // the pillars
  FillRect(c, 290, 28, 14, 186, red);
  FillRect(c, 82, 206, 18, 10, dark);
  FillRect(c, 288, 206, 18, 10, dark);
  // The crowd: heads and shoulders in winter coats, some with scarves.
  const Rgb coats[] = {{60, 66, 90}, {120, 60, 60}, {80, 80, 80}, {150, 130, 100}, {50, 90, 80}, {170, 90, 110}};
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 13; ++i) {
      const int x = -8 + i * 31 + row * 15 + (i * 7) % 9;
      const int y = 196 + row * 22 + (i * 5) % 7;
      const Rgb coat = coats[static_cast<std::size_t>((i + row * 3) % 6)];
      FillEllipse(c, x, y + 12, 30, 40, C(coat));
      FillEllipse(c, x + 7, y - 4, 16, 18, C({40, 34, 30}));  // seen from behind: hair
      if ((i + row) % 3 == 0) FillRect(c, x + 6, y + 12, 18, 5, C({220, 200, 90}));  // a scarf
    }
  }
}

// A riverside at night with snow beginning to fall: a clouded sky, the
// houses of the far bank with lit windows, the dark river with their
// reflections, the near bank of dry grass and the first flakes.
void RiversideNight(Canvas& c) {
  Sky(c, {14, 18, 40}, {44, 52, 84}, 120);
  for (int i = 0; i < 5; ++i) FillEllipse(c, -30 + i * 90, 20 + (i % 2) * 18, 150, 40, C({40, 44, 66}));  // clouds
  // The far bank: a dark strip of roofs, a few windows lit.
  FillRect(c, 0, 104, kW, 22, C({24, 26, 36}));
  for (int x = 0; x < kW; x += 46) {
    const int h = 14 + (x * 7) % 13;
    FillRect(c, x + 4, 104 - h, 36, h, C({30, 32, 44}));
    const double left = x, eaves = 104 - h;
    FillPolygon(c, {{left, eaves}, {left + 22, eaves - 8}, {left + 44, eaves}}, C({36, 36, 50}));
    if ((x / 46) % 3 != 1) FillRect(c, x + 12 + (x % 3) * 6, 110 - h, 6, 5, C({250, 210, 120}));
  }
  // The river, its lights drawn out in broken lines.
  Gradient(c, 0, 126, kW, 64, Ramp({20, 28, 50}, {10, 14, 30}, 5));
  for (int x = 0; x < kW; x += 46) {
    if ((x / 46) % 3 == 1) continue;
    const int lx = x + 14 + (x % 3) * 6;
    for (int k = 0; k < 5; ++k) FillRect(c, lx - 2 + (k % 2) * 3, 132 + k * 10, 6 - (k % 2) * 2, 2, C({200, 170, 100}));
  }
  for (int k = 0; k < 14; ++k) FillRect(c, (k * 73) % kW, 140 + (k * 29) % 46, 18, 1, C({60, 72, 100}));  // ripples
  // The near bank: dry grass and a stone edge.
  FillPolygon(c, {{0, 196}, {120, 188}, {260, 192}, {double(kW), 184}, {double(kW), double(kH)}, {0, double(kH)}},
              C({52, 56, 44}));
  FillRect(c, 0, 194, kW, 3, C({90, 92, 96}));
  for (int x = 4; x < kW; x += 9) FillRect(c, x, 200 + (x * 5) % 30, 1, 8, C({96, 96, 70}));
  // A rod left against the bank.
  for (int k = 0; k < 60; ++k) c.Set(300 + k, 230 - k * 5 / 6, C({150, 130, 90}));
  // The first snow: flakes of one and two pixels, fewer lower down.
  for (int i = 0; i < 90; ++i) {
    const int x = (i * 131 + 17) % kW, y = (i * 71 + 5) % 230;
    if (y > 150 && i % 2) continue;
    c.Set(x, y, kWhite);
    if (i % 3 == 0) {
      c.Set(x + 1, y, kWhite);
      c.Set(x, y + 1, kWhite);
      c.Set(x + 1, y + 1, C({220, 224, 236}));
    }
  }
}

// The school grounds at dusk with the lights on: an orange-to-violet sky,
// the school building dark against it with lit windows, two floodlight
// towers and the pools of light they throw on the ground, the backstop.
void GroundsDusk(Canvas& c) {
  Gradient(c, 0, 0, kW, 120, Ramp({70, 60, 120}, {240, 150, 90}, 6));
  FillRect(c, 0, 96, kW, 24, C({50, 70, 60}));  // the trees along the fence
  for (int x = 0; x < kW; x += 22) FillEllipse(c, x - 4, 86 + (x % 3) * 3, 30, 22, C({44, 62, 54}));
  // The building, its windows mostly lit.
  FillRect(c, 24, 56, 190, 58, C({70, 66, 84}));
  FillRect(c, 20, 52, 198, 4, C({60, 56, 70}));
  for (int f = 0; f < 3; ++f) {
    for (int k = 6; k + 10 < 190; k += 16) {
      const bool lit = (k / 16 + f) % 4 != 0;
      FillRect(c, 24 + k, 61 + f * 18, 10, 8, lit ? C({250, 220, 140}) : C({60, 70, 100}));
    }
  }
  // The ground, darker toward the front, lit where the lamps fall.
  Gradient(c, 0, 120, kW, 130, Ramp({150, 116, 86}, {90, 66, 50}, 5));
  FillEllipse(c, 40, 140, 150, 60, C({196, 160, 112}));
  FillEllipse(c, 230, 150, 150, 60, C({196, 160, 112}));
  FillEllipse(c, 70, 154, 90, 32, C({222, 190, 140}));
  FillEllipse(c, 260, 164, 90, 32, C({222, 190, 140}));
  // The floodlight towers: a pole and a bank of lamps with a glow.
  for (int x : {30, 352}) {
    FillRect(c, x, 30, 3, 110, C({90, 90, 100}));
    FillEllipse(c, x - 16, 8, 36, 28, C({250, 240, 190}));
    FillRect(c, x - 10, 14, 24, 14, C({120, 120, 130}));
    for (int r = 0; r < 2; ++r) {
      for (int k = 0; k < 4; ++k) FillRect(c, x - 8 + k * 6, 16 + r * 6, 4, 4, kWhite);
    }
  }
  // The backstop net.
  for (int x = 250; x < 340; x += 6) FillRect(c, x, 74, 1, 50, C({110, 110, 120}));
  FillRect(c, 250, 74, 90, 1, C({110, 110, 120}));
  FillRect(c, 250, 124, 90, 1, C({110, 110, 120}));
}

// A school corridor seen down its length: windows on the left, classroom
// doors on the right, lights along the ceiling. No season shows in it (the
// sky through the windows is a pale wash), so any month's scene can use it.
void Corridor(Canvas& c) {
  // A point of the corridor at depth z (1 the near edge of the picture),
  // given by where it lies on the near plane.
  constexpr double kVx = 200, kVy = 95;
  const auto at = [](double x, double y, double z) { return Pt{kVx + (x - kVx) / z, kVy + (y - kVy) / z}; };
  constexpr double kFar = 6;
  const std::uint8_t line = C({150, 146, 132});
  // Walls, floor and ceiling, then the far end.
  FillPolygon(c, {at(0, 0, 1), at(0, 0, kFar), at(0, kH, kFar), at(0, kH, 1)}, C({226, 222, 204}));
  FillPolygon(c, {at(kW, 0, 1), at(kW, 0, kFar), at(kW, kH, kFar), at(kW, kH, 1)}, C({214, 210, 192}));
  FillPolygon(c, {at(0, 0, 1), at(kW, 0, 1), at(kW, 0, kFar), at(0, 0, kFar)}, C({238, 236, 226}));
  FillPolygon(c, {at(0, kH, 1), at(kW, kH, 1), at(kW, kH, kFar), at(0, kH, kFar)}, C({156, 164, 156}));
  const Pt end0 = at(0, 0, kFar), end1 = at(kW, kH, kFar);
  FillRect(c, static_cast<int>(end0.x), static_cast<int>(end0.y), static_cast<int>(end1.x - end0.x) + 1,
           static_cast<int>(end1.y - end0.y) + 1, C({206, 202, 184}));
  Window(c, static_cast<int>(end0.x) + 18, static_cast<int>(end0.y) + 8, 28, 20);
  // The floor's seams, lengthwise and across.
  for (int x = 0; x <= kW; x += 97) {
    const Pt a = at(x, kH, 1), b = at(x, kH, kFar);
    Line(c, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), line);
  }
  for (double z = 1.25; z < kFar; z *= 1.3) {
    const Pt a = at(0, kH, z), b = at(kW, kH, z);
    Line(c, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), line);
  }
  // Skirting along both walls and the edges where walls meet floor and ceiling.
  for (double x : {0.0, static_cast<double>(kW)}) {
    FillPolygon(c, {at(x, kH - 14, 1), at(x, kH - 14, kFar), at(x, kH, kFar), at(x, kH, 1)}, C({120, 124, 120}));
    for (double y : {0.0, static_cast<double>(kH)}) {
      const Pt a = at(x, y, 1), b = at(x, y, kFar);
      Line(c, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), line);
    }
  }
  // Windows down the left wall, each with its middle bar.
  const std::uint8_t frame = C({240, 240, 240});
  for (int k = 0; k < 4; ++k) {
    const double z0 = 1.05 + 1.15 * k, z1 = z0 + 0.75;
    FillPolygon(c, {at(0, 40, z0), at(0, 40, z1), at(0, 140, z1), at(0, 140, z0)}, C({196, 222, 240}));
    FillPolygon(c, {at(0, 40, z0), at(0, 40, z1), at(0, 70, z1), at(0, 70, z0)}, C({176, 208, 236}));
    const Pt corners[4] = {at(0, 40, z0), at(0, 40, z1), at(0, 140, z1), at(0, 140, z0)};
    for (int e = 0; e < 4; ++e) {
      const Pt& a = corners[e];
      const Pt& b = corners[(e + 1) % 4];
      ThickLine(c, a.x, a.y, b.x, b.y, 3.0 / z0 + 1, frame);
    }
    const Pt m0 = at(0, 40, (z0 + z1) / 2), m1 = at(0, 140, (z0 + z1) / 2);
    ThickLine(c, m0.x, m0.y, m1.x, m1.y, 2.0 / z0 + 1, frame);
  }
  // Sliding classroom doors down the right wall, each with its small pane
  // and the class plate above.
  for (int k = 0; k < 3; ++k) {
    const double z0 = 1.2 + 1.5 * k, z1 = z0 + 0.55;
    FillPolygon(c, {at(kW, 70, z0), at(kW, 70, z1), at(kW, kH - 14, z1), at(kW, kH - 14, z0)}, C({180, 146, 104}));
    FillPolygon(c, {at(kW, 90, z0 + 0.08), at(kW, 90, z1 - 0.08), at(kW, 130, z1 - 0.08), at(kW, 130, z0 + 0.08)},
                C({200, 224, 236}));
    const Pt d0 = at(kW, 70, z0), d1 = at(kW, kH - 14, z0);
    ThickLine(c, d0.x, d0.y, d1.x, d1.y, 2.0 / z0 + 1, C({120, 92, 64}));
    FillPolygon(c, {at(kW, 46, z0), at(kW, 46, z1), at(kW, 60, z1), at(kW, 60, z0)}, kWhite);
  }
  // Lights down the middle of the ceiling.
  for (double z = 1.3; z < kFar; z *= 1.45) {
    FillPolygon(c, {at(150, 0, z), at(250, 0, z), at(250, 0, z + 0.2), at(150, 0, z + 0.2)}, C({252, 252, 244}));
  }
}

void Background(Canvas& c, int n) {
  switch (n) {
    case MSGBG_PLAIN:
      Plain(c, {240, 244, 250}, {200, 214, 236});
      break;
    case MSGBG_CLUB_ROOM:
      ClubRoom(c);
      break;
    case MSGBG_GYMNASIUM:
      Gymnasium(c);
      break;
    case MSGBG_GROUND:
      Ground(c, {80, 150, 240}, {190, 220, 250});
      break;
    case MSGBG_STAFF_ROOM:
      StaffRoom(c);
      break;
    case MSGBG_CLASSROOM:
      Classroom(c);
      break;
    case MSGBG_POOL:
      Pool(c);
      break;
    case MSGBG_CAFETERIA:
      Cafeteria(c);
      break;
    case MSGBG_NIGHT:
      Night(c);
      break;
    case MSGBG_INFIRMARY:
      Infirmary(c);
      break;
    case MSGBG_MEETING_ROOM:
      MeetingRoom(c);
      break;
    case MSGBG_LIVING_ROOM:
      LivingRoom(c);
      break;
    case MSGBG_WARM_ROOM:
      Room(c, {200, 190, 170}, {120, 90, 70});
      break;
    case MSGBG_SHOPPING_STREET:
      ShoppingStreet(c);
      break;
    case MSGBG_NOTICE:
      Plain(c, {250, 220, 230}, {220, 160, 190});
      break;
    case MSGBG_RIVERSIDE_NIGHT:
      RiversideNight(c);
      break;
    case MSGBG_CORRIDOR:
      Corridor(c);
      break;
    case MSGBG_SHRINE:
      Shrine(c);
      break;
    case MSGBG_GROUNDS_DUSK:
      GroundsDusk(c);
      break;
    default:  // a number no scene uses: a plain light fill
      Plain(c, {236, 236, 236}, {200, 200, 204});
      break;
  }
  FrameRect(c, 0, 0, kW, kH, C({60, 60, 70}));
}

// Corner pieces of the balloon: frame 0 top-left, 1 top-right, 2
// bottom-right, 3 bottom-left, each a quarter of a rounded end.
void Corner(Canvas& c, int n) {
  const std::uint8_t ink = C({10, 10, 10});
  const double cx = (n == 0 || n == 3) ? 4.0 : 0.0, cy = (n == 0 || n == 1) ? 4.0 : 0.0;
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r <= 3.6) c.Set(x, y, kWhite);
      else if (r <= 4.7) c.Set(x, y, ink);
    }
  }
}

void Tail(Canvas& c, bool right) {
  const std::uint8_t ink = C({10, 10, 10});
  if (right) {
    FillPolygon(c, {{0, 0}, {8, 0}, {14, 12}}, ink);
    FillPolygon(c, {{0, 1}, {7, 1}, {12, 10}}, kWhite);
  } else {
    FillPolygon(c, {{14, 0}, {6, 0}, {0, 12}}, ink);
    FillPolygon(c, {{14, 1}, {7, 1}, {2, 10}}, kWhite);
  }
}

}  // namespace
}  // namespace draw_message

void AddMessagePictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("message\\Msg_bg.v12", [] {
    return Frames(
        MSGBG_COUNT, draw_message::kW, draw_message::kH, [](Canvas& c, int n) { draw_message::Background(c, n); }, -1);
  });
  add("message\\Msg_opt.v12", [] {
    std::vector<Frame> out = Frames(4, 5, 5, [](Canvas& c, int n) { draw_message::Corner(c, n); });
    std::vector<Frame> tails = Frames(2, 15, 13, [](Canvas& c, int n) { draw_message::Tail(c, n == 0); });
    out.insert(out.end(), tails.begin(), tails.end());
    return out;
  });
  add("message\\Msg_name.v12", [] {
    return Frames(1, 88, 16, [](Canvas& c, int) {
      // A light plate, so the name drawn in black over its grey shadow reads well.
      FillRect(c, 0, 0, 88, 16, draw_message::C({70, 76, 96}));
      Gradient(c, 1, 1, 86, 14, Ramp({252, 250, 240}, {214, 210, 192}, 4));
    }, -1);
  });
}

}  // namespace art
