// Pictures of the schedule screen: the month list, the weekday heads, the
// dates in four colour sets, the plan and tournament labels of the
// calendar bars, the bar ends, the ground mark, the advance-mode message,
// the month picture and the buttons. The words come from schedule.lines
// (the text linter checks it); a word that does not fit its picture stops
// the forge.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_data.h"

namespace art {

namespace draw_schedule {
namespace {

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// name | box | text rows of the labels file.
const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = [] {
    std::map<std::string, std::string> m;
    const std::string text(forge::Data_File("schedule.lines"));
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      if (line.empty() || line[0] == '#') continue;
      const std::size_t a = line.find('|'), b = line.find('|', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      auto trim = [](std::string s) {
        const std::size_t f = s.find_first_not_of(' '), l = s.find_last_not_of(' ');
        return f == std::string::npos ? std::string() : s.substr(f, l - f + 1);
      };
      m[trim(line.substr(0, a))] = trim(line.substr(b + 1));
    }
    return m;
  }();
  return labels;
}

// A label drawn centred into (x, y, w, h); false (and a message) when it is
// missing or wider than the box.
bool Label(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: schedule.lines has no %s\n", key.c_str());
    return false;
  }
  const int tw = TextWidth(it->second, style);
  if (tw > w || style.size > h) {
    std::fprintf(stderr, "forge: schedule label %s is %d px wide, its picture holds %d\n", key.c_str(), tw, w);
    return false;
  }
  TextCentred(c, x, y, w, h, it->second, style);
  return true;
}

// Frames drawn by fn, or none (the forge fails) when a label did not fit.
template <typename Fn>
std::vector<Frame> Checked(int n, int w, int h, Fn fn, int key = kKey) {
  bool ok = true;
  std::vector<Frame> out = Frames(n, w, h, [&](Canvas& c, int i) { ok = fn(c, i) && ok; }, key);
  if (!ok) out.clear();
  return out;
}

std::string MonthKey(int calendar_month) { return "Month" + std::to_string(calendar_month + 1); }

// ---- Month list -----------------------------------------------------------------

// kind 0 plain, 1 hovered, 2 displayed, 3 past.
std::vector<Frame> MonthPlates(int kind) {
  static const Rgb kFace[4] = {{232, 238, 246}, {180, 204, 250}, {60, 110, 200}, {200, 200, 204}};
  static const Rgb kInk[4] = {{40, 60, 100}, {20, 40, 120}, {255, 255, 255}, {120, 120, 126}};
  return Checked(12, 128, 28, [&](Canvas& c, int month) {
    const Rgb face = kFace[kind];
    FillRect(c, 0, 0, 128, 28, C({150, 160, 180}));
    FillRect(c, 1, 1, 126, 26, C(face));
    if (kind == 2) FillRect(c, 1, 1, 126, 2, C({120, 160, 230}));
    // A season dot left of the name.
    static const Rgb kSeason[4] = {{120, 170, 220}, {240, 150, 170}, {90, 180, 90}, {220, 140, 60}};
    const int season = month == 11 || month < 2 ? 0 : (month < 5 ? 1 : (month < 8 ? 2 : 3));
    FillEllipse(c, 12, 9, 10, 10, C(kSeason[season]));
    TextStyle ts{14, C(kInk[kind]), Face::Gothic, kind == 2};
    return Label(c, MonthKey(month), 28, 0, 90, 28, ts);
  }, -1);
}

// ---- Weekday heads and dates --------------------------------------------------------

void WeekHeads(Canvas& c) {
  static const char* kDays[7] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int d = 0; d < 7; ++d) {
    const Rgb face = d == 0 ? Rgb{236, 120, 110} : (d == 6 ? Rgb{110, 150, 230} : Rgb{150, 160, 176});
    FillRoundRect(c, 68 * d, 2, 64, 22, 4, C(face));
    TextStyle ts{14, kWhite, Face::Gothic, true};
    TextCentred(c, 68 * d, 2, 64, 22, kDays[d], ts);
  }
}

// 124 frames: days 1..31 in black, red (Sunday or holiday), blue
// (Saturday), grey (played). small: the neighbouring months' dates.
std::vector<Frame> Dates(bool small) {
  static const Rgb kInk[4] = {{40, 40, 48}, {214, 40, 40}, {40, 80, 210}, {150, 150, 150}};
  const int w = 24, h = small ? 14 : 18;
  return Frames(124, w, h, [&](Canvas& c, int n) {
    const int set = n / 31, day = n % 31 + 1;
    TextStyle ts{small ? 11 : 14, C(small ? Rgb{static_cast<std::uint8_t>((kInk[set].r + 255) / 2),
                                                 static_cast<std::uint8_t>((kInk[set].g + 255) / 2),
                                                 static_cast<std::uint8_t>((kInk[set].b + 255) / 2)}
                                          : kInk[set]),
                 Face::Gothic, !small};
    Text(c, 3, 1, std::to_string(day), ts);
  });
}

// The shoe mark: the ground belongs to other clubs on that weekday.
std::vector<Frame> Shoe() {
  return Frames(1, 28, 16, [](Canvas& c, int) {
    const std::uint8_t shoe = C({120, 80, 50});
    FillRoundRect(c, 2, 6, 22, 8, 3, shoe);
    FillRoundRect(c, 4, 2, 10, 8, 3, shoe);
    FillRect(c, 2, 13, 23, 2, C({40, 40, 40}));
    for (int x = 5; x < 23; x += 4) c.Set(x, 15, C({40, 40, 40}));
    FillRect(c, 6, 4, 6, 1, C({240, 230, 200}));
  });
}

// ---- Labels of the bars -------------------------------------------------------------

TextStyle BarText(bool played, int size = 10) {
  TextStyle ts{size, played ? C({90, 90, 90}) : kWhite, Face::Gothic, true};
  if (!played) ts.shadow = C({30, 30, 30});
  return ts;
}

// 23 frames: plans 1-9, then the played looks of codes 15-28 (plans 1-9,
// then the tournaments' days 24-28).
std::vector<Frame> ShortLabels() {
  return Checked(23, 44, 24, [](Canvas& c, int f) {
    if (f < 9) return Label(c, "Plan" + std::to_string(f + 1), 0, 0, 44, 24, BarText(false));
    const int code = f + 6 - 14;  // the plan before it was played
    const std::string key = code <= 9 ? "Plan" + std::to_string(code) : "Short" + std::to_string(code);
    return Label(c, key, 0, 0, 44, 24, BarText(true));
  });
}

// 10 frames: the five tournament runs, plain and played.
std::vector<Frame> LongLabels() {
  return Checked(10, 180, 24, [](Canvas& c, int f) {
    return Label(c, "Run" + std::to_string(10 + f % 5), 0, 0, 180, 24, BarText(f >= 5, 11));
  });
}

// 6 frames of 8 x 24: the left and right ends of a bar, plain, under the
// pointer and at the cursor.
std::vector<Frame> BarEnds() {
  static const Rgb kEdge[3] = {{40, 40, 40}, {60, 90, 230}, {230, 60, 50}};
  return Frames(6, 8, 24, [](Canvas& c, int f) {
    const std::uint8_t edge = C(kEdge[f / 2]);
    const bool left = f % 2 == 0;
    const int x = left ? 0 : 5;
    FillRect(c, x, 0, 3, 24, edge);
    FillRect(c, left ? 3 : 2, 0, 3, 3, edge);
    FillRect(c, left ? 3 : 2, 21, 3, 3, edge);
  });
}

// ---- The advance mode ---------------------------------------------------------------

std::vector<Frame> AdvanceMessage() {
  return Checked(8, 274, 44, [](Canvas& c, int f) {
    FillRoundRect(c, 0, 8, 274, 34, 8, C({250, 236, 190}));
    FillRoundRect(c, 2, 10, 270, 30, 7, C({255, 248, 222}));
    TextStyle ts{13, C({140, 70, 20}), Face::Gothic, true};
    const bool ok = Label(c, "AdvanceMessage", 8, 10, 210, 30, ts);
    // Three arrows running to the right, one lit a frame.
    for (int a = 0; a < 4; ++a) {
      const int x = 222 + 12 * a;
      const std::uint8_t ink = a == f % 4 ? C({230, 100, 30}) : C({230, 200, 150});
      FillPolygon(c, {{double(x), 17.0}, {double(x + 8), 25.0}, {double(x), 33.0}}, ink);
    }
    return ok;
  }, -1);
}

// 72 frames: six for each calendar month (January first), a small scene of
// the season with a ball bouncing across.
std::vector<Frame> MonthPictures() {
  return Checked(72, 128, 56, [](Canvas& c, int n) {
    const int month = n / 6, step = n % 6;
    static const Rgb kSky[12] = {{180, 200, 230}, {190, 206, 232}, {200, 220, 240}, {214, 230, 250},
                                 {170, 214, 250}, {150, 170, 190}, {110, 190, 250}, {90, 180, 250},
                                 {150, 200, 240}, {240, 200, 150}, {220, 180, 150}, {190, 200, 220}};
    Gradient(c, 0, 0, 128, 56, Ramp(kSky[month], {255, 255, 255}, 5));
    const bool winter = month == 11 || month < 2;
    FillRect(c, 0, 40, 128, 16, winter ? C({236, 240, 246}) : C({110, 170, 80}));
    if (month == 3) {
      for (int i = 0; i < 6; ++i) FillEllipse(c, 10 + 20 * i, 8 + (i % 2) * 10, 6, 6, C({246, 170, 190}));
    } else if (month == 5) {
      for (int i = 0; i < 8; ++i) Line(c, 8 + 15 * i, 4 + i % 3 * 4, 4 + 15 * i, 16 + i % 3 * 4, C({90, 110, 160}));
    } else if (month >= 6 && month <= 7) {
      FillEllipse(c, 100, 4, 20, 20, C({250, 210, 60}));
    } else if (month >= 8 && month <= 10) {
      for (int i = 0; i < 5; ++i) FillEllipse(c, 12 + 24 * i, 10 + (i % 2) * 12, 8, 6, C({220, 120, 40}));
    } else if (winter) {
      for (int i = 0; i < 10; ++i) c.Set(8 + 12 * i, 6 + (i * 7 + step * 3) % 30, kWhite);
    }
    const double x = 10 + step * 20;
    const double y = 36 - 18 * std::fabs(std::sin(step * 3.14159 / 3));
    FillEllipse(c, x, y, 8, 8, kWhite);
    RingEllipse(c, x, y, 8, 8, 1, C({200, 60, 60}));
    TextStyle ts{12, C({30, 50, 80}), Face::Gothic, true};
    return Label(c, MonthKey(month), 84, 38, 40, 16, ts);
  }, -1);
}

std::vector<Frame> Btn(const char* key, Rgb face) {
  const auto it = Labels().find(key);
  TextStyle probe{12, kWhite, Face::Gothic, true};
  if (it == Labels().end() || TextWidth(it->second, probe) > 80) {
    std::fprintf(stderr, "forge: schedule button label %s does not fit 84 x 22\n", key);
    return {};
  }
  ButtonLook look;
  look.face = face;
  look.radius = 5;
  look.text_size = 12;
  return ButtonFrames(84, 22, it->second, look);
}

}  // namespace
}  // namespace draw_schedule

void AddSchedulePictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("schedule\\month01.v12", [] { return draw_schedule::MonthPlates(0); });
  add("schedule\\month02.V12", [] { return draw_schedule::MonthPlates(1); });
  add("schedule\\month03.V12", [] { return draw_schedule::MonthPlates(2); });
  add("schedule\\month04.V12", [] { return draw_schedule::MonthPlates(3); });
  add("schedule\\Date.V12", [] { return draw_schedule::Dates(false); });
  add("schedule\\SDate.v12", [] { return draw_schedule::Dates(true); });
  add("schedule\\NSPT01.V12", draw_schedule::ShortLabels);
  add("schedule\\NSPT02.v12", draw_schedule::LongLabels);
  add("schedule\\WEEK.v12", [] { return Frames(1, 476, 26, [](Canvas& c, int) { draw_schedule::WeekHeads(c); }); });
  add("schedule\\CLUB.v12", draw_schedule::Shoe);
  add("schedule\\NSYJ.v12", draw_schedule::BarEnds);
  add("schedule\\AUTOMSG.v12", draw_schedule::AdvanceMessage);
  add("schedule\\MONTHCG.v12", draw_schedule::MonthPictures);
  add("schedule\\BTN01.v12", [] { return draw_schedule::Btn("ButtonPractice1", {12, 138, 90}); });
  add("schedule\\BTN02.v12", [] { return draw_schedule::Btn("ButtonPractice2", {12, 138, 90}); });
  add("schedule\\BTN03.v12", [] { return draw_schedule::Btn("ButtonPractice3", {12, 138, 90}); });
  add("schedule\\BTN04.v12", [] { return draw_schedule::Btn("ButtonIndoor", {221, 107, 24}); });
  add("schedule\\BTN05.v12", [] { return draw_schedule::Btn("ButtonIntraSquad", {68, 73, 213}); });
  add("schedule\\BTN06.v12", [] { return draw_schedule::Btn("ButtonPracticeMatch", {68, 73, 213}); });
  add("schedule\\BTN08.v12", [] { return draw_schedule::Btn("ButtonRest", {187, 63, 45}); });
  add("schedule\\BTN09.v12", [] { return draw_schedule::Btn("ButtonNoPlan", {120, 120, 130}); });
  add("schedule\\BTN10.v12", [] { return draw_schedule::Btn("ButtonClearMonth", {120, 120, 130}); });
  add("schedule\\BTN11.v12", [] { return draw_schedule::Btn("ButtonAdvance", {200, 110, 40}); });
  add("schedule\\BTNSTOP.v12", [] { return draw_schedule::Btn("ButtonStop", {190, 60, 60}); });
}

}  // namespace art
