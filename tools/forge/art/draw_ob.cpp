// Pictures of the old boys' screen ("ob\"): the wall, the three request
// buttons, the six category tabs and backgrounds, the 25 practice-item
// buttons (named from practice_items.texts), and the folder's own copies of
// the meeting's card backdrop, slot plate and page tabs, the skill header
// and the alumnus' panel; and its contact sheet.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_data.h"
#include "tools/forge/forge_text.h"

namespace art {

namespace draw_ob {
namespace {

// The words of ob.lines by name.
const char* ObWord(const char* key) { return art::Label("ob.lines", key); }

const Rgb kWood{150, 110, 70};
const Rgb kInk{40, 36, 30};
constexpr int kItemW = 130, kItemH = 32;

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

Rgb Light(Rgb c, int percent) {
  auto mix = [percent](int v) { return static_cast<std::uint8_t>(v + (255 - v) * percent / 100); };
  return Rgb{mix(c.r), mix(c.g), mix(c.b)};
}

// The six categories: batting, pitching, fielding, running, the body, the rest.
const char* const kCategoryNames[6] = {"打撃", "投球", "守備", "走塁", ObWord("Stamina"), ObWord("Other")};
const Rgb kCategoryColours[6] = {{200, 80, 60}, {60, 100, 190}, {60, 150, 80},
                                 {210, 150, 40}, {140, 90, 170}, {110, 110, 120}};
// Item numbers in button order, category by category.
const int kCategoryItems[6][6] = {{7, 11, 8, 9, 10, 12}, {14, 15, 13, 16, 17, 18}, {20, 21, 22},
                                  {23, 24},                {1, 2, 5, 3, 4, 6},       {26, 25}};
const int kCategoryCounts[6] = {6, 6, 3, 2, 6, 2};

std::vector<std::string> ItemNames() {
  std::vector<std::string> names;
  for (const auto& row : forge::Text_Rows(forge::Data_File("practice_items.texts"))) {
    if (row.size() == 1 && !row[0].empty() && row[0][0] != '#') names.push_back(row[0]);
  }
  return names;
}

// The wall, 528 x 455: the list side plain, a clubhouse wall of boards
// with a pennant, the floor, and the grey band of OK and Cancel.
std::vector<Frame> Wall() {
  return Frames(
      1, 528, 455,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 528, 455, Near(235, 230, 220));
        Gradient(c, 188, 0, 340, 320, Ramp({238, 226, 204}, {214, 196, 168}, 6));
        for (int x = 188; x < 528; x += 34) FillRect(c, x, 0, 1, 320, Near(204, 184, 152));
        Gradient(c, 188, 320, 340, 103, Ramp({170, 130, 90}, {132, 96, 64}, 5));
        for (int y = 332; y < 423; y += 20) FillRect(c, 188, y, 340, 1, C(kWood));
        FillRect(c, 188, 318, 340, 3, Near(112, 80, 52));
        // A pennant high on the right of the wall.
        FillPolygon(c, {{470, 168}, {524, 178}, {470, 188}}, Near(180, 40, 40));
        FillRect(c, 468, 164, 3, 30, Near(90, 70, 50));
        FillRect(c, 188, 423, 340, 32, Near(219, 219, 219));
        FillRect(c, 188, 423, 340, 1, Near(160, 160, 160));
        FillRect(c, 187, 0, 1, 455, Near(120, 100, 80));
      },
      -1);
}

// A request button, 100 x 100: disabled, normal, hovered, pressed; a
// symbol over the request's name.
std::vector<Frame> RequestButton(int k) {
  static const char* const kLabels[3] = {"練習補助", "スキル判断", "講習"};
  static const Rgb kFaces[3] = {{60, 130, 80}, {70, 100, 180}, {170, 100, 50}};
  return Frames(4, 100, 100, [k](Canvas& c, int state) {
    Rgb face = kFaces[k];
    if (state == 0) face = {160, 160, 160};
    if (state == 2) face = Light(face, 25);
    FillRoundRect(c, 3, 4, 97, 96, 12, Near(60, 50, 40));
    FillRoundRect(c, state == 3 ? 2 : 0, state == 3 ? 2 : 0, 96, 94, 12, C(face));
    const int o = state == 3 ? 2 : 0;
    FillRoundRect(c, 6 + o, 6 + o, 84, 62, 8, Near(250, 246, 236));
    const std::uint8_t ink = C(face);
    if (k == 0) {
      // A bat and a ball.
      ThickLine(c, 24 + o, 58 + o, 66 + o, 16 + o, 6, ink);
      FillEllipse(c, 60 + o, 44 + o, 16, 16, Near(255, 255, 255));
      RingEllipse(c, 60 + o, 44 + o, 16, 16, 2, ink);
    } else if (k == 1) {
      // A magnifying glass.
      RingEllipse(c, 26 + o, 14 + o, 32, 32, 5, ink);
      ThickLine(c, 54 + o, 42 + o, 70 + o, 58 + o, 6, ink);
    } else {
      // A blackboard.
      FillRect(c, 20 + o, 14 + o, 56, 36, Near(50, 90, 60));
      FrameRect(c, 20 + o, 14 + o, 56, 36, C(kWood));
      FillRect(c, 28 + o, 24 + o, 30, 2, kWhite);
      FillRect(c, 28 + o, 32 + o, 38, 2, kWhite);
      FillRect(c, 28 + o, 40 + o, 22, 2, kWhite);
      FillRect(c, 46 + o, 50 + o, 4, 10, C(kWood));
    }
    if (state == 2) FrameRect(c, 0, 0, 96, 94, Near(250, 210, 60));
    TextStyle ts{13, kWhite, Face::Gothic, true};
    TextCentred(c, o, 70 + o, 96, 22, kLabels[k], ts);
  });
}

// A category tab, 56 x 24: 0 disabled, 1 normal, 2 another category, 3 the
// category shown.
std::vector<Frame> CategoryTab(int k) {
  return Frames(4, 56, 24, [k](Canvas& c, int state) {
    Rgb face = state == 3 ? kCategoryColours[k] : Light(kCategoryColours[k], 60);
    if (state == 0) face = {176, 176, 176};
    FillRoundRect(c, 0, state == 3 ? 0 : 3, 56, 28, 6, Near(70, 60, 50));
    FillRoundRect(c, 1, state == 3 ? 1 : 4, 54, 26, 5, C(face));
    TextStyle ts{12, state == 3 ? kWhite : C(kInk), Face::Gothic, true};
    TextCentred(c, 1, state == 3 ? 1 : 4, 54, 20, kCategoryNames[k], ts);
  });
}

// A category's background, 340 x 130 at (188, 24), in the tab's colour.
std::vector<Frame> CategoryBackground(int k) {
  return Frames(
      1, 340, 130,
      [k](Canvas& c, int) {
        const Rgb colour = kCategoryColours[k];
        FillRect(c, 0, 0, 340, 130, C(colour));
        FillRect(c, 3, 0, 334, 127, C(Light(colour, 78)));
        TextStyle ts{11, C(colour), Face::Gothic, true};
        std::string title = ObWord("CategoryPractice");
        title.replace(title.find("%s"), 2, kCategoryNames[k]);
        Text(c, 10, 4, title, ts);
      },
      -1);
}

// An item button, 130 x 32: 0 nobody practises it today, 1 normal,
// 2 hovered, 3 chosen; the item's name from practice_items.texts.
std::vector<Frame> ItemButton(int category, int index) {
  const std::vector<std::string> names = ItemNames();
  const int item = kCategoryItems[category][index];
  std::string name = names.size() == 26 ? names[static_cast<std::size_t>(item - 1)] : std::string("?");
  if (names.size() != 26) std::fprintf(stderr, "forge: practice_items.texts has %zu names, not 26\n", names.size());
  return Frames(4, kItemW, kItemH, [category, name](Canvas& c, int state) {
    const Rgb colour = kCategoryColours[category];
    Rgb face = Light(colour, 82);
    if (state == 0) face = {196, 196, 196};
    if (state == 2) face = {255, 240, 180};
    if (state == 3) face = {255, 214, 120};
    Bevel(c, 0, 0, kItemW, kItemH, C(face), 2, state == 3);
    FillRect(c, 4, 4, 4, kItemH - 8, C(state == 0 ? Rgb{150, 150, 150} : colour));
    if (state == 3) FrameRect(c, 1, 1, kItemW - 2, kItemH - 2, Near(220, 110, 20));
    TextStyle ts{13, state == 0 ? Near(128, 128, 128) : C(kInk), Face::Gothic, true};
    while (ts.size > 9 && TextWidth(name, ts) > kItemW - 18) {
      if (ts.bold) {
        ts.bold = false;
      } else {
        --ts.size;
      }
    }
    TextCentred(c, 10, 0, kItemW - 14, kItemH, name, ts);
  }, -1);
}

template <int Category, int Index>
std::vector<Frame> ItemAt() {
  return ItemButton(Category, Index);
}

// The player card's backdrop, 342 x 232 at (186, 191).
std::vector<Frame> CardBackdrop() {
  return Frames(1, 342, 232, [](Canvas& c, int) {
    FillRoundRect(c, 8, 0, 326, 228, 10, Near(174, 186, 204));
    FillRoundRect(c, 10, 2, 322, 224, 9, Near(214, 226, 244));
  });
}

// The skill header, 306 x 106 at (204, 12): the title, the plate's shelf on
// the right and the well of the six skill icons at (3 + 50 k, 52).
std::vector<Frame> SkillHeader() {
  return Frames(1, 306, 106, [](Canvas& c, int) {
    FillRoundRect(c, 0, 0, 306, 106, 8, Near(90, 80, 70));
    FillRoundRect(c, 2, 2, 302, 102, 7, Near(250, 246, 236));
    TextStyle ts{13, C(kInk), Face::Gothic, true};
    Text(c, 10, 12, ObWord("SkillsHeld"), ts);
    FillRect(c, 2, 48, 302, 1, Near(180, 160, 130));
    for (int k = 0; k < 6; ++k) FillRect(c, 2 + 50 * k, 51, 50, 50, Near(236, 228, 212));
  });
}

// Slot plates 160 x 20: empty, normal, hover, selected.
std::vector<Frame> SlotPlates() {
  return Frames(4, 160, 20, [](Canvas& c, int n) {
    static const Rgb kFaces[4] = {{200, 200, 200}, {90, 120, 170}, {120, 160, 220}, {220, 150, 60}};
    FillRoundRect(c, 0, 0, 160, 20, 4, C(kFaces[n]));
    FrameRect(c, 0, 0, 160, 20, Near(60, 60, 70));
  });
}

// Page tabs 56 x 20: page i in frame 2i, the page shown in 2i + 1.
std::vector<Frame> PageTabs() {
  static const char* const kPages[4] = {"基本", ObWord("PersonalPage"), "打撃", "投球"};
  return Frames(8, 56, 20, [](Canvas& c, int n) {
    const bool on = n % 2 == 1;
    FillRoundRect(c, 0, 0, 56, 22, 5, on ? Near(70, 110, 190) : Near(190, 196, 210));
    TextStyle ts{11, on ? kWhite : kGrey0, Face::Gothic, true};
    TextCentred(c, 0, 0, 56, 20, kPages[n / 2], ts);
  });
}

// The alumnus' panel, 306 x 140: the strip's row at the top (the program
// draws it), a caption and the well of his six skills at (4 + 50 k, 72).
std::vector<Frame> AlumnusPanel() {
  return Frames(
      1, 306, 140,
      [](Canvas& c, int) {
        FillRect(c, 0, 0, 306, 140, Near(120, 100, 80));
        FillRect(c, 1, 21, 304, 118, Near(250, 246, 236));
        TextStyle ts{12, C(kInk), Face::Gothic, true};
        Text(c, 8, 48, ObWord("AlumnusSkills"), ts);
        for (int k = 0; k < 6; ++k) FillRect(c, 3 + 50 * k, 71, 50, 50, Near(236, 228, 212));
      },
      -1);
}

}  // namespace
}  // namespace draw_ob

void AddObPictures(std::vector<PictureMaker>& out) {
  out.push_back({"ob\\MT_WALL.v12", [] { return draw_ob::Wall(); }});
  out.push_back({"ob\\Ob_ic0.v12", [] { return draw_ob::RequestButton(0); }});
  out.push_back({"ob\\Ob_ic1.V12", [] { return draw_ob::RequestButton(1); }});
  out.push_back({"ob\\Ob_ic2.V12", [] { return draw_ob::RequestButton(2); }});
  static const DrawFn kTabs[6] = {[] { return draw_ob::CategoryTab(0); }, [] { return draw_ob::CategoryTab(1); },
                                  [] { return draw_ob::CategoryTab(2); }, [] { return draw_ob::CategoryTab(3); },
                                  [] { return draw_ob::CategoryTab(4); }, [] { return draw_ob::CategoryTab(5); }};
  static const DrawFn kBackgrounds[6] = {
      [] { return draw_ob::CategoryBackground(0); }, [] { return draw_ob::CategoryBackground(1); },
      [] { return draw_ob::CategoryBackground(2); }, [] { return draw_ob::CategoryBackground(3); },
      [] { return draw_ob::CategoryBackground(4); }, [] { return draw_ob::CategoryBackground(5); }};
  for (int k = 0; k < 6; ++k) {
    out.push_back({"ob\\OB_Rtag" + std::to_string(k) + ".v12", kTabs[k]});
    out.push_back({"ob\\OB_mbg" + std::to_string(k) + ".v12", kBackgrounds[k]});
  }
  static const DrawFn kItemButtons[25] = {
      draw_ob::ItemAt<0, 0>, draw_ob::ItemAt<0, 1>, draw_ob::ItemAt<0, 2>, draw_ob::ItemAt<0, 3>,
      draw_ob::ItemAt<0, 4>, draw_ob::ItemAt<0, 5>, draw_ob::ItemAt<1, 0>, draw_ob::ItemAt<1, 1>,
      draw_ob::ItemAt<1, 2>, draw_ob::ItemAt<1, 3>, draw_ob::ItemAt<1, 4>, draw_ob::ItemAt<1, 5>,
      draw_ob::ItemAt<2, 0>, draw_ob::ItemAt<2, 1>, draw_ob::ItemAt<2, 2>, draw_ob::ItemAt<3, 0>,
      draw_ob::ItemAt<3, 1>, draw_ob::ItemAt<4, 0>, draw_ob::ItemAt<4, 1>, draw_ob::ItemAt<4, 2>,
      draw_ob::ItemAt<4, 3>, draw_ob::ItemAt<4, 4>, draw_ob::ItemAt<4, 5>, draw_ob::ItemAt<5, 0>,
      draw_ob::ItemAt<5, 1>};
  int n = 0;
  for (int c = 0; c < 6; ++c) {
    for (int i = 0; i < draw_ob::kCategoryCounts[c]; ++i) {
      out.push_back({"ob\\OB_Ric" + std::to_string(c) + static_cast<char>('a' + i) + ".v12", kItemButtons[n++]});
    }
  }
  out.push_back({"ob\\MTSENSBG.V12", [] { return draw_ob::CardBackdrop(); }});
  out.push_back({"ob\\ob_win1.V12", [] { return draw_ob::SkillHeader(); }});
  out.push_back({"ob\\CB_BTN.V12", [] { return draw_ob::SlotPlates(); }});
  out.push_back({"ob\\CPTAG.V12", [] { return draw_ob::PageTabs(); }});
  out.push_back({"ob\\ob_win2.V12", [] { return draw_ob::AlumnusPanel(); }});
}

bool WriteObSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Pictures()) {
    if (m.path.rfind("ob\\", 0) != 0) continue;
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) items.push_back({m.path + " " + std::to_string(i), frames[i]});
  }
  return WriteSheet(path, "Old boys: their pictures", items, 1290);
}

}  // namespace art
