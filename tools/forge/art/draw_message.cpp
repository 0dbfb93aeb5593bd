// Pictures of the message window: the backgrounds behind the conversations,
// the balloon corner pieces and tails, and the name plate.
#include <cmath>
#include <string>

#include "tools/forge/art/pictures.h"

namespace art {

namespace {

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

void Classroom(Canvas& c, bool evening) {
  FillRect(c, 0, 0, kW, kH, C(evening ? Rgb{200, 170, 130} : Rgb{232, 226, 206}));
  FillRect(c, 0, 170, kW, 80, C({170, 130, 90}));
  for (int y = 176; y < kH; y += 12) FillRect(c, 0, y, kW, 1, C({150, 110, 76}));
  FillRect(c, 40, 30, 300, 100, C({40, 80, 60}));  // the blackboard
  FillRect(c, 36, 26, 308, 4, C({140, 100, 60}));
  FillRect(c, 36, 130, 308, 6, C({140, 100, 60}));
  TextStyle chalk{14, C({230, 230, 220})};
  Text(c, 60, 44, "本日の練習", chalk);
  for (int k = 0; k < 3; ++k) FillRect(c, 60, 70 + 16 * k, 120 + 30 * k, 2, C({200, 210, 200}));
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

void Stadium(Canvas& c) {
  Sky(c, {60, 130, 230}, {170, 210, 250}, 90);
  FillPolygon(c, {{0, 60}, {388, 40}, {388, 110}, {0, 110}}, C({120, 126, 140}));
  for (int x = 0; x < kW; x += 5) {
    for (int y = 70; y < 108; y += 4) c.Set(x + (y / 4) % 3, y, C({200, 190, 180}));
  }
  Gradient(c, 0, 110, kW, 140, Ramp({80, 160, 70}, {50, 120, 50}, 5));
  for (int x = 0; x < kW; x += 40) FillPolygon(c, {{x + 0.0, 110}, {x + 20.0, 110}, {x + 10.0, 250}, {x - 10.0, 250}}, C({70, 150, 64}));
}

void Night(Canvas& c) {
  Sky(c, {10, 16, 50}, {50, 60, 110}, kH);
  for (int i = 0; i < 40; ++i) c.Set((i * 97) % kW, (i * 53) % 140, C({250, 250, 220}));
  FillEllipse(c, 300, 30, 30, 30, C({250, 240, 200}));
  SchoolBuilding(c, 40, 220, 220, 3, {70, 76, 100});
  FillRect(c, 0, 220, kW, 30, C({30, 40, 50}));
}

void Street(Canvas& c) {
  Sky(c, {120, 180, 240}, {220, 236, 250}, 140);
  for (int i = 0; i < 6; ++i) {
    const int x = i * 66, h = 50 + (i * 37) % 50;
    FillRect(c, x, 140 - h, 60, h, C(i % 2 ? Rgb{220, 200, 170} : Rgb{200, 180, 190}));
    for (int y = 140 - h + 8; y < 132; y += 16) FillRect(c, x + 10, y, 40, 6, C({120, 150, 190}));
  }
  FillRect(c, 0, 140, kW, 110, C({160, 160, 166}));
  for (int x = 0; x < kW; x += 40) FillRect(c, x, 196, 20, 4, C({240, 240, 240}));
}

void Sunset(Canvas& c) {
  Sky(c, {250, 150, 80}, {250, 210, 150}, 150);
  FillEllipse(c, 170, 110, 48, 48, C({255, 230, 150}));
  FillRect(c, 0, 150, kW, 100, C({110, 80, 70}));
  SchoolBuilding(c, 220, 150, 140, 2, {150, 110, 100});
}

void Plain(Canvas& c, Rgb a, Rgb b) { Gradient(c, 0, 0, kW, kH, Ramp(a, b, 6)); }

void Background(Canvas& c, int n) {
  switch (n) {
    case 0: Plain(c, {240, 244, 250}, {200, 214, 236}); break;
    case 1: Ground(c, {80, 150, 240}, {190, 220, 250}); break;
    case 2: Classroom(c, false); break;
    case 3: Plain(c, {250, 240, 220}, {236, 200, 170}); break;
    case 4: Room(c, {220, 214, 200}, {150, 110, 80}); break;  // the club room
    case 5: Room(c, {236, 240, 240}, {200, 210, 214}); break;  // the infirmary
    case 6: Stadium(c); break;
    case 7: Ground(c, {240, 150, 90}, {250, 210, 160}); break;
    case 8: Night(c); break;
    case 9: Street(c); break;
    case 10: Sunset(c); break;
    case 11: Classroom(c, true); break;
    case 12: Room(c, {200, 190, 170}, {120, 90, 70}); break;  // the staff room
    case 13: Plain(c, {220, 240, 220}, {150, 200, 160}); break;
    case 14: Plain(c, {250, 220, 230}, {220, 160, 190}); break;
    default: Plain(c, {60, 70, 100}, {20, 24, 40}); break;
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

void AddMessagePictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("message\\Msg_bg.v12", [] { return Frames(16, kW, kH, [](Canvas& c, int n) { Background(c, n); }, -1); });
  add("message\\Msg_opt.v12", [] {
    std::vector<Frame> out = Frames(4, 5, 5, [](Canvas& c, int n) { Corner(c, n); });
    std::vector<Frame> tails = Frames(2, 15, 13, [](Canvas& c, int n) { Tail(c, n == 0); });
    out.insert(out.end(), tails.begin(), tails.end());
    return out;
  });
  add("message\\Msg_name.v12", [] {
    return Frames(1, 88, 16, [](Canvas& c, int) {
      // A light plate, so the name drawn in black over its grey shadow reads well.
      FillRect(c, 0, 0, 88, 16, C({70, 76, 96}));
      Gradient(c, 1, 1, 86, 14, Ramp({252, 250, 240}, {214, 210, 192}, 4));
    }, -1);
  });
}

}  // namespace art
