// Pictures of the scouting reports: the other-school data screen
// ("Takou\": the wall with the header panel, the three page backgrounds
// with their labels, the tabs and the level plate) and the row plate of
// the report selection and the tournament-mode school lists
// ("tournament\MNMTP"). The words come from takou.lines; a word that does
// not fit its place stops the forge.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_takou {
namespace {

const Rgb kTone{52, 96, 150};     // the scouting's blue
const Rgb kInk{36, 44, 60};
const Rgb kPaper{248, 249, 252};
const Rgb kBox{255, 255, 255};

// The page's origin on the screen and the places the program draws at,
// relative to it.
constexpr int kPageW = 316, kPageH = 391;
constexpr int kTabW = 105, kTabH = 24;

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }
Rgb Mix(Rgb a, Rgb b, int t) {  // t of 100 towards b
  return Rgb{static_cast<std::uint8_t>(a.r + (b.r - a.r) * t / 100),
             static_cast<std::uint8_t>(a.g + (b.g - a.g) * t / 100),
             static_cast<std::uint8_t>(a.b + (b.b - a.b) * t / 100)};
}

const std::map<std::string, std::string>& Labels() {
  static const std::map<std::string, std::string> labels = ReadLabels("takou.lines");
  return labels;
}

// The word of key centred in the box (align 0), or from its left (1) or
// up to its right (2); false when it is missing or does not fit.
bool Word(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style, int align = 0) {
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: takou.lines has no %s\n", key.c_str());
    return false;
  }
  const int width = TextWidth(it->second, style);
  if (width > w || style.size > h) {
    std::fprintf(stderr, "forge: scouting label %s does not fit %d px\n", key.c_str(), w);
    return false;
  }
  if (align == 0) {
    TextCentred(c, x, y, w, h, it->second, style);
  } else {
    const int tx = align == 1 ? x : x + w - width;
    TextCentred(c, tx, y, width, h, it->second, style);
  }
  return true;
}

template <typename Fn>
std::vector<Frame> Checked(int n, int w, int h, Fn fn, int key = kKey) {
  bool ok = true;
  std::vector<Frame> out = Frames(
      n, w, h, [&](Canvas& c, int i) { ok = fn(c, i) && ok; }, key);
  if (!ok) out.clear();
  return out;
}

TextStyle Caption() { return TextStyle{12, C(kInk), Face::Gothic, true}; }
TextStyle Heading() {
  TextStyle t{13, kWhite, Face::Gothic, true};
  t.shadow = C(Mix(kTone, Rgb{0, 0, 0}, 45));
  return t;
}

// A white box the program writes a figure into.
void Box(Canvas& c, int x, int y, int w, int h) {
  FillRect(c, x, y, w, h, C(kBox));
  FrameRect(c, x, y, w, h, C(Mix(kTone, kBox, 65)));
}

// A section band with its title.
bool Band(Canvas& c, const std::string& key, int x, int y, int w) {
  Gradient(c, x, y, w, 18, Ramp(Mix(kTone, kBox, 25), kTone, 4));
  return Word(c, key, x + 6, y, w - 12, 18, Heading(), 1);
}

// The wall, 636 x 455, opaque: the header panel at (24, 16) with the boxes
// of the school's name, its teacher and director and three dashes (the
// practice-match panel's places), the grid's ground, the right page's
// frame under the tabs and the grey band of the Return button.
std::vector<Frame> Wall() {
  return Checked(
      1, 636, 455,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 636, 455, Ramp({232, 238, 246}, {210, 220, 234}, 6));
        // The header panel.
        const int px = 24, py = 16, pw = 290, ph = 116;
        FillRect(c, px - 2, py - 2, pw + 4, ph + 4, C(Mix(kTone, Rgb{0, 0, 0}, 30)));
        FillRect(c, px, py, pw, ph, C({246, 244, 236}));
        FillRect(c, px, py, pw, 23, C({214, 210, 190}));
        FillRect(c, px + 24, py + 5, 86, 18, C(kBox));
        FillRect(c, px + 212, py + 1, 68, 20, C(kBox));
        TextStyle caption{12, C({70, 60, 40}), Face::Gothic, true};
        bool ok = true;
        static const char* kRows[4] = {"HeaderTeacher", "HeaderDirector", "HeaderRecord", "HeaderBest"};
        for (int r = 0; r < 4; ++r) ok = Word(c, kRows[r], px + 4, py + 27 + 22 * r, 44, 18, caption) && ok;
        FillRect(c, px + 62, py + 27, 86, 18, C(kBox));
        FillRect(c, px + 62, py + 49, 86, 18, C(kBox));
        FillRect(c, px + 52, py + 71, 116, 18, C(kBox));
        ok = Word(c, "HeaderWins", px + 100, py + 71, 14, 18, caption) && ok;
        ok = Word(c, "HeaderLosses", px + 133, py + 71, 14, 18, caption) && ok;
        FillRect(c, px + 62, py + 93, 86, 18, C(kBox));
        // The grid's place and the page's frame.
        FillRect(c, 0, 164, 320, 1, C(Mix(kTone, Rgb{0, 0, 0}, 20)));
        FillRect(c, 320, 24, 316, 8, C(kTone));
        FillRect(c, 319, 0, 1, 423, C(Mix(kTone, Rgb{0, 0, 0}, 20)));
        // The band of the Return button.
        FillRect(c, 0, 423, 636, 32, Near(219, 219, 219));
        FillRect(c, 0, 423, 636, 1, Near(160, 160, 160));
        return ok;
      },
      -1);
}

// A page background, 316 x 391, opaque.
void PageGround(Canvas& c) {
  FillRect(c, 0, 0, kPageW, kPageH, C(kPaper));
  FrameRect(c, 0, 0, kPageW, kPageH, C(Mix(kTone, Rgb{0, 0, 0}, 20)));
}

// Tab 0: the scout's name plate (box (103, 59)-(191, 75)), her grade plate
// at (197, 55), the level plate at (89, 93) and the chart at (11, 149).
bool ReportPage(Canvas& c) {
  bool ok = Band(c, "ReportTitle", 8, 10, kPageW - 16);
  TextStyle cap = Caption();
  ok = Word(c, "ReportScout", 10, 59, 80, 16, cap, 1) && ok;
  Box(c, 101, 57, 92, 20);
  ok = Word(c, "ReportLevel", 10, 95, 76, 16, cap, 1) && ok;
  ok = Band(c, "ReportChart", 8, 128, kPageW - 16) && ok;
  FillRect(c, 10, 148, 294, 228, C(Mix(kTone, kBox, 80)));
  return ok;
}

// Tab 1: the three year counts right-aligned in 18 px at (106, 16 + 22 k),
// their sum at (106, 86), the managers at (238, 16).
bool MembersPage(Canvas& c) {
  TextStyle cap = Caption();
  static const char* kYears[3] = {"MembersThird", "MembersSecond", "MembersFirst"};
  bool ok = true;
  FillRect(c, 8, 112, kPageW - 16, 1, C(Mix(kTone, kBox, 50)));
  for (int k = 0; k < 3; ++k) {
    const int y = 14 + 22 * k;
    ok = Word(c, kYears[k], 20, y, 76, 16, cap, 1) && ok;
    Box(c, 102, y - 2, 26, 18);
    ok = Word(c, "MembersUnit", 130, y, 14, 16, cap, 1) && ok;
  }
  FillRect(c, 20, 80, 124, 1, C(kTone));
  ok = Word(c, "MembersTotal", 20, 86, 76, 16, cap, 1) && ok;
  Box(c, 102, 84, 30, 18);
  ok = Word(c, "MembersUnit", 134, 86, 14, 16, cap, 1) && ok;
  ok = Word(c, "MembersManagers", 156, 14, 78, 16, cap, 2) && ok;
  Box(c, 234, 12, 22, 18);
  ok = Word(c, "MembersUnit", 258, 14, 14, 16, cap, 1) && ok;
  return ok;
}

// Tab 2: the year's and all years' games, wins, losses and draws at x 54,
// 114, 162, 211 (36 wide, right-aligned) on y 90 and 142; the batting
// figures centred in 64 px at x 87, the pitching ones at x 221, from y 248
// down by 22.
bool RecordPage(Canvas& c) {
  TextStyle cap = Caption();
  bool ok = Band(c, "RecordGamesTitle", 8, 20, kPageW - 16);
  static const char* kHeads[4] = {"RecordGames", "RecordWins", "RecordLosses", "RecordDraws"};
  static const int kX[4] = {54, 114, 162, 211};
  for (int k = 0; k < 4; ++k) ok = Word(c, kHeads[k], kX[k], 64, 36, 16, cap) && ok;
  const char* rows[2] = {"RecordYear", "RecordAll"};
  for (int r = 0; r < 2; ++r) {
    const int y = 90 + 52 * r;
    ok = Word(c, rows[r], 8, y - 1, 42, 16, cap, 1) && ok;
    for (int k = 0; k < 4; ++k) Box(c, kX[k] - 2, y - 3, 40, 18);
  }
  FillRect(c, 8, 116, kPageW - 16, 1, C(Mix(kTone, kBox, 50)));
  ok = Band(c, "RecordBatting", 8, 222, 144) && ok;
  ok = Band(c, "RecordPitching", 162, 222, 146) && ok;
  static const char* kBatting[5] = {"RecordAverage", "RecordHomeRuns", "RecordRunsBattedIn", "RecordHits",
                                    "RecordSteals"};
  for (int k = 0; k < 5; ++k) {
    const int y = 248 + 22 * k;
    ok = Word(c, kBatting[k], 12, y, 72, 14, cap, 1) && ok;
    Box(c, 85, y - 3, 68, 18);
  }
  static const char* kPitching[4] = {"RecordEra", "RecordCompleteGames", "RecordStrikeOuts", "RecordEarnedRuns"};
  for (int k = 0; k < 4; ++k) {
    const int y = 248 + 22 * k;
    ok = Word(c, kPitching[k], 166, y, 52, 14, cap, 1) && ok;
    Box(c, 219, y - 3, 68, 18);
  }
  return ok;
}

std::vector<Frame> Pages() {
  return Checked(
      3, kPageW, kPageH,
      [](Canvas& c, int tab) {
        PageGround(c);
        if (tab == 0) return ReportPage(c);
        if (tab == 1) return MembersPage(c);
        return RecordPage(c);
      },
      -1);
}

// The tabs, 105 x 24: tab i chosen in frame 2 i, plain in 2 i + 1.
std::vector<Frame> Tabs() {
  return Checked(
      6, kTabW, kTabH,
      [](Canvas& c, int f) {
        static const char* kTabs[3] = {"TabReport", "TabMembers", "TabRecord"};
        const bool chosen = f % 2 == 0;
        const Rgb face = chosen ? kTone : Mix(kTone, kBox, 60);
        FillRoundRect(c, 1, 0, kTabW - 2, kTabH + 6, 6, C(Mix(face, Rgb{0, 0, 0}, 30)));
        FillRoundRect(c, 2, 1, kTabW - 4, kTabH + 4, 5, C(face));
        TextStyle t{12, chosen ? kWhite : C(kInk), Face::Gothic, true};
        return Word(c, kTabs[f / 2], 4, 2, kTabW - 8, kTabH - 2, t);
      });
}

// The level plate, 152 x 20: nine places of 16 pixels from (4, 4), where
// the program draws the marks.
std::vector<Frame> LevelPlate() {
  return Frames(
      1, 152, 20,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 152, 20, C(Mix(kTone, Rgb{0, 0, 0}, 35)));
        FillRect(c, 2, 2, 148, 16, C({222, 228, 238}));
        for (int k = 1; k < 9; ++k) FillRect(c, 4 + 16 * k - 1, 4, 1, 12, C({182, 190, 204}));
      },
      -1);
}

// A row plate, 144 x 20: the emblem's place at the left, the name box from
// x 34 to 108 (the program fills it), the region mark's place from 116;
// frame 0 normal, 1 under the pointer, 2 pressed or chosen.
std::vector<Frame> RowPlate() {
  return Frames(3, 144, 20, [](Canvas& c, int f) {
    const Rgb face = f == 0 ? Rgb{150, 162, 182} : f == 1 ? Rgb{120, 160, 210} : Rgb{228, 150, 60};
    FillRoundRect(c, 0, 0, 144, 20, 5, C(Mix(face, Rgb{0, 0, 0}, 35)));
    FillRoundRect(c, 1, 1, 142, 18, 4, C(face));
    FillRect(c, 2, 2, 140, 3, C(Mix(face, kBox, 35)));
    FillRect(c, 33, 2, 77, 16, C(Mix(face, Rgb{0, 0, 0}, 25)));
  });
}

}  // namespace
}  // namespace draw_takou

void AddTakouPictures(std::vector<PictureMaker>& out) {
  out.push_back({"Takou\\TS_WALL.v12", [] { return draw_takou::Wall(); }});
  out.push_back({"Takou\\TS_RBG.v12", [] { return draw_takou::Pages(); }});
  out.push_back({"Takou\\TS_TAG.v12", [] { return draw_takou::Tabs(); }});
  out.push_back({"Takou\\TS_LVBG.v12", [] { return draw_takou::LevelPlate(); }});
  out.push_back({"tournament\\MNMTP.v12", [] { return draw_takou::RowPlate(); }});
}

bool WriteTakouSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Pictures()) {
    if (m.path.rfind("Takou\\", 0) != 0 && m.path != "tournament\\MNMTP.v12") continue;
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) items.push_back({m.path + " " + std::to_string(i), frames[i]});
  }
  return WriteSheet(path, "Scouting reports: the other-school data screen and the row plate", items, 1300);
}

}  // namespace art
