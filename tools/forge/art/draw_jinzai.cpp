// Pictures of the two errands of the club managers: the talent search and
// recruiting screen ("jinzai\": the background, the two large command
// buttons, the headings at (204, 12)) and the scouting screen ("chousa\":
// the panels at (204, 12), the level gauge and its marks).
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_jinzai {
namespace {

// The words of jinzai.lines by name.
const char* W(const char* key) { return art::Label("jinzai.lines", key); }

const Rgb kSearch{70, 140, 110};   // the talent search's green
const Rgb kRecruit{200, 110, 60};  // the recruiting's orange
const Rgb kScout{60, 100, 170};    // the scouting's blue
const Rgb kInk{40, 40, 50};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }
Rgb Mix(Rgb a, Rgb b, int t) {  // t of 100 towards b
  return Rgb{static_cast<std::uint8_t>(a.r + (b.r - a.r) * t / 100),
             static_cast<std::uint8_t>(a.g + (b.g - a.g) * t / 100),
             static_cast<std::uint8_t>(a.b + (b.b - a.b) * t / 100)};
}

constexpr int kHeadW = 308, kHeadH = 155;
constexpr int kPanelW = 308, kPanelH = 150;

// The background, 528 x 455, opaque: the list side, a soft wall on the
// right with the place of the headings, and the grey band of OK and Cancel.
std::vector<Frame> Background() {
  return Frames(
      1, 528, 455,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 528, 455, Near(236, 236, 232));
        Gradient(c, 188, 0, 340, 423, Ramp({248, 246, 238}, {232, 228, 214}, 6));
        for (int y = 180; y < 423; y += 24) FillRect(c, 188, y, 340, 1, Near(226, 220, 204));
        FillRoundRect(c, 200, 8, 316, 163, 8, Near(214, 208, 192));
        FillRect(c, 188, 423, 340, 32, Near(219, 219, 219));
        FillRect(c, 188, 423, 340, 1, Near(160, 160, 160));
        FillRect(c, 187, 0, 1, 455, Near(120, 120, 120));
      },
      -1);
}

// A figure with a magnifying glass (search) or a figure reaching out to
// another (recruit).
void SearchMark(Canvas& c, int x, int y, std::uint8_t ink) {
  RingEllipse(c, x, y, 56, 56, 8, ink);
  ThickLine(c, x + 48, y + 48, x + 76, y + 76, 10, ink);
}
void RecruitMark(Canvas& c, int x, int y, std::uint8_t ink) {
  for (int k = 0; k < 2; ++k) {
    const int px = x + k * 54;
    FillEllipse(c, px + 8, y, 24, 24, ink);
    FillRoundRect(c, px, y + 26, 40, 34, 8, ink);
  }
  ThickLine(c, x + 36, y + 40, x + 58, y + 40, 6, ink);
}

// The two command buttons, 192 x 192: frame 0 the disabled look (an
// empty recruiting list), 1 normal, 2 hovered, 3 chosen.
std::vector<Frame> CommandButton(bool recruit) {
  return Frames(4, 192, 192, [recruit](Canvas& c, int state) {
    Rgb face = recruit ? kRecruit : kSearch;
    if (state == 0) face = Rgb{170, 170, 170};
    if (state == 2) face = Mix(face, Rgb{255, 255, 255}, 25);
    FillRoundRect(c, 6, 8, 184, 182, 18, Near(90, 90, 90));
    FillRoundRect(c, 0, 0, 184, 182, 18, C(face));
    FillRoundRect(c, 10, 10, 164, 116, 12, Near(250, 248, 240));
    if (state == 3) {
      for (int k = 0; k < 3; ++k) FrameRect(c, k, k, 184 - 2 * k, 182 - 2 * k, Near(250, 210, 60));
    }
    const std::uint8_t ink = state == 0 ? Near(150, 150, 150) : C(face);
    if (recruit) {
      RecruitMark(c, 44, 36, ink);
    } else {
      SearchMark(c, 54, 26, ink);
    }
    TextStyle label{18, state == 0 ? Near(225, 225, 225) : kWhite, Face::Gothic, true};
    label.shadow = state == 0 ? Near(150, 150, 150) : Near(40, 40, 40);
    TextCentred(c, 0, 130, 184, 44, recruit ? "勧誘" : "人材発掘", label);
  });
}

// A heading, 308 x 155, opaque: a coloured title band and a line of help.
std::vector<Frame> Heading(Rgb tone, const char* title, const char* line1, const char* line2) {
  return Frames(
      1, kHeadW, kHeadH,
      [=](Canvas& c, int) {
        FillRect(c, 0, 0, kHeadW, kHeadH, Near(214, 208, 192));
        FillRoundRect(c, 0, 0, kHeadW, kHeadH, 8, C(Mix(tone, Rgb{0, 0, 0}, 30)));
        FillRoundRect(c, 2, 2, kHeadW - 4, kHeadH - 4, 7, Near(252, 250, 244));
        Gradient(c, 8, 46, kHeadW - 16, 24, Ramp(Mix(tone, Rgb{255, 255, 255}, 30), tone, 5));
        TextStyle head{14, kWhite, Face::Gothic, true};
        head.shadow = C(Mix(tone, Rgb{0, 0, 0}, 50));
        TextCentred(c, 8, 46, kHeadW - 16, 24, title, head);
        TextStyle body{12, C(kInk), Face::Gothic, false};
        TextCentred(c, 8, 82, kHeadW - 16, 20, line1, body);
        TextCentred(c, 8, 104, kHeadW - 16, 20, line2, body);
      },
      -1);
}

// An overlay on the recruiting heading: a state tag under its title.
std::vector<Frame> Tag(Rgb tone, const char* text) {
  return Frames(1, kHeadW, kHeadH, [=](Canvas& c, int) {
    FillRect(c, 8, 78, kHeadW - 16, 50, Near(252, 250, 244));
    Plate(c, 74, 86, 160, 24, tone, text, 12);
  });
}

// A scouting panel, 308 x 150, opaque, with the gauge's label and the
// place of the school row at (140, 10).
std::vector<Frame> ScoutPanel(Rgb tone, const char* title, const char* note) {
  return Frames(
      1, kPanelW, kPanelH,
      [=](Canvas& c, int) {
        FillRect(c, 0, 0, kPanelW, kPanelH, kWhite);
        FillRoundRect(c, 0, 0, kPanelW, kPanelH, 8, C(Mix(tone, Rgb{0, 0, 0}, 30)));
        FillRoundRect(c, 2, 2, kPanelW - 4, kPanelH - 4, 7, Near(246, 248, 252));
        Plate(c, 8, 10, 124, 20, tone, title, 12);
        TextStyle label{11, C(kInk), Face::Gothic, true};
        Text(c, 76, 58, W("ScoutLevel"), label);
        TextStyle body{12, C(kInk), Face::Gothic, false};
        TextCentred(c, 8, 96, kPanelW - 16, 40, note, body);
      },
      -1);
}

// The gauge frame, 150 x 20: nine places of 16 pixels from x 4.
std::vector<Frame> Gauge() {
  return Frames(
      1, 150, 20,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 150, 20, Near(60, 70, 90));
        FillRect(c, 2, 2, 146, 16, Near(220, 226, 236));
        for (int k = 1; k < 9; ++k) FillRect(c, 4 + 16 * k - 1, 4, 1, 12, Near(180, 188, 200));
      },
      -1);
}

// The level marks, 16 x 12: mark i in frame i, from blue to red.
std::vector<Frame> LevelMarks() {
  return Frames(9, 16, 12, [](Canvas& c, int i) {
    const Rgb tone = Mix(Rgb{70, 120, 210}, Rgb{220, 70, 60}, i * 100 / 8);
    FillRoundRect(c, 1, 1, 14, 10, 2, C(tone));
    FillRect(c, 3, 2, 10, 2, C(Mix(tone, Rgb{255, 255, 255}, 50)));
  });
}

}  // namespace
}  // namespace draw_jinzai

void AddJinzaiPictures(std::vector<PictureMaker>& out) {
  out.push_back({"jinzai\\jin_bg.v12", [] { return draw_jinzai::Background(); }});
  out.push_back({"jinzai\\JIN_IC0.v12", [] { return draw_jinzai::CommandButton(false); }});
  out.push_back({"jinzai\\JIN_IC1.v12", [] { return draw_jinzai::CommandButton(true); }});
  out.push_back({"jinzai\\Jin_hga.v12", [] {
                   return draw_jinzai::Heading(draw_jinzai::kSearch, draw_jinzai::W("SearchTitle"),
                                               draw_jinzai::W("SearchFreeTop"), draw_jinzai::W("SearchFreeAsk"));
                 }});
  out.push_back({"jinzai\\Jin_hgb.v12", [] {
                   return draw_jinzai::Heading(draw_jinzai::kSearch, draw_jinzai::W("SearchTitle"),
                                               draw_jinzai::W("SearchBusyTop"), draw_jinzai::W("SearchBusyAsk"));
                 }});
  out.push_back({"jinzai\\Jin_hgc.v12", [] {
                   return draw_jinzai::Heading(draw_jinzai::kSearch, draw_jinzai::W("SearchTitle"),
                                               draw_jinzai::W("SearchChosen"), draw_jinzai::W("OkDecides"));
                 }});
  out.push_back({"jinzai\\Jin_hgd.v12", [] {
                   return draw_jinzai::Heading(draw_jinzai::kSearch, draw_jinzai::W("SearchTitle"),
                                               draw_jinzai::W("SearchIntro"), draw_jinzai::W("PickManager"));
                 }});
  out.push_back({"jinzai\\Kan_BG.v12", [] {
                   return draw_jinzai::Heading(draw_jinzai::kRecruit, draw_jinzai::W("RecruitTitle"),
                                               draw_jinzai::W("RecruitIntro"), draw_jinzai::W("PickManager"));
                 }});
  out.push_back(
      {"jinzai\\Kan_HGA.v12", [] { return draw_jinzai::Tag(draw_jinzai::kRecruit, draw_jinzai::W("TagFree")); }});
  out.push_back(
      {"jinzai\\Kan_HGB.v12", [] { return draw_jinzai::Tag(draw_jinzai::kScout, draw_jinzai::W("TagScouting")); }});
  out.push_back(
      {"jinzai\\Kan_HGC.v12", [] { return draw_jinzai::Tag(draw_jinzai::kSearch, draw_jinzai::W("TagSearching")); }});
  out.push_back({"jinzai\\Kan_hgd.v12", [] {
                   return draw_jinzai::Heading(draw_jinzai::kRecruit, draw_jinzai::W("RecruitTitle"),
                                               draw_jinzai::W("RecruitChosen"), draw_jinzai::W("OkDecides"));
                 }});
  out.push_back({"jinzai\\Kan_hge.v12", [] {
                   return draw_jinzai::Heading(draw_jinzai::kRecruit, draw_jinzai::W("RecruitTitle"),
                                               draw_jinzai::W("RecruitAsk"), draw_jinzai::W("PickStudent"));
                 }});
  out.push_back({"chousa\\tc_bg.v12", [] {
                   return draw_jinzai::ScoutPanel(draw_jinzai::kScout, draw_jinzai::W("ScoutTitle"),
                                                  draw_jinzai::W("ScoutPickManager"));
                 }});
  out.push_back({"chousa\\tc_hga.v12", [] {
                   return draw_jinzai::ScoutPanel(draw_jinzai::kScout, draw_jinzai::W("ScoutWaiting"),
                                                  draw_jinzai::W("ScoutPickSchool"));
                 }});
  out.push_back({"chousa\\tc_hgb.v12", [] {
                   return draw_jinzai::ScoutPanel(draw_jinzai::kScout, draw_jinzai::W("ScoutTarget"),
                                                  draw_jinzai::W("ScoutTargetNote"));
                 }});
  out.push_back({"chousa\\tc_hgc.v12", [] {
                   return draw_jinzai::ScoutPanel(draw_jinzai::kSearch, draw_jinzai::W("TagSearching"),
                                                  draw_jinzai::W("ScoutFromSearch"));
                 }});
  out.push_back({"chousa\\ts_bg2.v12", [] { return draw_jinzai::Gauge(); }});
  out.push_back({"chousa\\ts_lv.v12", [] { return draw_jinzai::LevelMarks(); }});
}

}  // namespace art
