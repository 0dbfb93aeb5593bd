// Pictures of the data change screens and the new-member creation screen:
// the players' and the club managers' walls with the labels of every field,
// the family-name search button, the creation wall and the grade letters
// of its roulette.
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_datchg {
namespace {

// The words of datchg.lines by name.
const char* W(const char* key) { return art::Label("datchg.lines", key); }

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

const Rgb kInk{40, 60, 80};
const Rgb kBand{50, 90, 150};

// A light wall with a heading band from x, the grey strip of OK and Cancel.
void Wall(Canvas& c, int x, const std::string& title) {
  Gradient(c, 0, 0, c.w, c.h, Ramp({240, 243, 248}, {218, 226, 238}, 6));
  const std::uint8_t weave = Near(228, 234, 242);
  for (int y = 0; y < c.h; ++y) {
    for (int i = (y % 8); i < c.w; i += 8) c.Set(i, y, weave);
  }
  Gradient(c, x, 0, c.w - x, 28, Ramp({100, 140, 200}, kBand, 5));
  FillRect(c, x, 28, c.w - x, 2, C({30, 50, 90}));
  TextStyle ts{14, kWhite, Face::Gothic, true};
  ts.shadow = C({20, 30, 60});
  Text(c, x + 12, 7, title, ts);
  FillRect(c, 0, c.h - 32, c.w, 32, C({219, 219, 219}));
}

// A label whose right edge is at right.
void LabelLeftOf(Canvas& c, int right, int y, const std::string& text) {
  const TextStyle ts{12, C(kInk), Face::Gothic, true};
  Text(c, right - TextWidth(text, ts), y, text, ts);
}

void LabelAt(Canvas& c, int x, int y, const std::string& text) { Text(c, x, y, text, TextStyle{12, C(kInk), Face::Gothic, true}); }

void LabelCentred(Canvas& c, int x, int y, int w, const std::string& text) {
  TextCentred(c, x, y, w, 14, text, TextStyle{12, C(kInk), Face::Gothic, true});
}

// The white box a number or a box is shown in, with a thin frame.
void Field(Canvas& c, int x, int y, int w, int h) {
  FrameRect(c, x - 1, y - 1, w + 2, h + 2, C({150, 160, 180}));
  FillRect(c, x, y, w, h, kWhite);
}

// The frame round the portrait (88 x 92).
void PortraitFrame(Canvas& c, int x, int y) {
  FrameRect(c, x - 2, y - 2, 92, 96, C({120, 130, 150}));
  FillRect(c, x, y, 88, 92, C({200, 208, 220}));
}

// The face and body labels shared by the players' wall and the creation
// wall (dx = 186 on the players' screen).
void FaceLabels(Canvas& c, int dx) {
  const char* const left[3] = {W("Skin"), W("Accessory"), W("FaceShape")};
  const char* const right[3] = {W("Hair"), W("Eyes"), W("Mouth")};
  for (int i = 0; i < 3; ++i) {
    LabelLeftOf(c, 180 + dx, 265 + 28 * i, left[i]);
    Field(c, 184 + dx, 265 + 28 * i, 26, 12);
    LabelLeftOf(c, 310 + dx, 265 + 28 * i, right[i]);
    Field(c, 314 + dx, 265 + 28 * i, 26, 12);
  }
  LabelLeftOf(c, 82 + dx, 371, W("Height"));
  Field(c, 86 + dx, 371, 37, 12);
  LabelLeftOf(c, 244 + dx, 371, W("Weight"));
  Field(c, 248 + dx, 371, 37, 12);
  LabelAt(c, 86 + dx + 40, 386, "cm");
  LabelAt(c, 248 + dx + 40, 386, "kg");
}

// The four name boxes and the family-name number (dx as above).
void NameLabels(Canvas& c, int dx) {
  LabelLeftOf(c, 82 + dx, 73, W("FamilyName"));
  LabelLeftOf(c, 82 + dx, 118, W("Reading"));
  LabelLeftOf(c, 82 + dx, 182, "名前");
  LabelLeftOf(c, 82 + dx, 209, W("Reading"));
  LabelAt(c, 29 + dx, 237, W("FamilyNameNumber"));
  Field(c, 29 + dx, 253, 60, 12);
}

void PlayersWall(Canvas& c) {
  Wall(c, 186, W("PlayersTitle"));
  NameLabels(c, 186);
  FaceLabels(c, 186);
  PortraitFrame(c, 406, 130);
  LabelLeftOf(c, 514, 74, W("ThrowBat"));
}

void ManagersWall(Canvas& c) {
  Wall(c, 186, W("ManagersTitle"));
  LabelLeftOf(c, 268, 73, W("FamilyName"));
  LabelLeftOf(c, 268, 101, "名前");
  LabelLeftOf(c, 464, 74, W("StarSign"));
  LabelLeftOf(c, 464, 102, W("BloodType"));
  PortraitFrame(c, 200, 150);
  // Each number 29 pixels left of its button pair, 3 lower.
  const int pair_x[11] = {416, 416, 416, 416, 547, 547, 547, 331, 320, 400, 480};
  const int pair_y[11] = {157, 180, 203, 226, 157, 180, 203, 279, 309, 309, 309};
  const char* const names[11] = {W("Skin"),  W("Accessory"), W("FaceShape"), W("Clothes"), W("Hair"), W("Eyes"),
                                 W("Mouth"), W("Height"),    W("Bust"),      "ウエスト",   W("Hips")};
  for (int i = 0; i < 11; ++i) {
    const int x = pair_x[i] - 29;
    const int y = pair_y[i] + 3;
    Field(c, x, y, 26, 12);
    if (i < 8) {
      LabelLeftOf(c, x - 4, y, names[i]);
    } else {
      LabelCentred(c, x - 12, y + 16, 50, names[i]);
    }
  }
}

void CreationWall(Canvas& c) {
  Wall(c, 0, W("CreationTitle"));
  NameLabels(c, 0);
  FaceLabels(c, 0);
  PortraitFrame(c, 220, 130);
  LabelLeftOf(c, 454, 68, W("PitchingForm"));
  LabelLeftOf(c, 454, 98, W("BattingForm"));
  LabelLeftOf(c, 454, 128, W("StartedBaseball"));
  LabelLeftOf(c, 454, 158, "ポジション");
  LabelAt(c, 420, 206, W("Roulette"));
  // The six roulette grades: the first five are the school's team grades
  // the member is rolled from (batting, power, running, fielding,
  // pitching), the last the number of skill slots.
  const char* const grades[6] = {"打撃", W("Power"), "走力", "守備", "投手", W("SkillSlots")};
  for (int i = 0; i < 6; ++i) LabelCentred(c, 420 + 64 * (i % 3) - 8, 278 + 64 * (i / 3), 64, grades[i]);
}

std::vector<Frame> Wall636(void (*fn)(Canvas&)) {
  std::vector<Frame> out;
  Frame f{Canvas(636, 455, kWhite), -1};
  fn(f.canvas);
  out.push_back(std::move(f));
  return out;
}

// Grade letters A (best) to G, frame g for grade g.
std::vector<Frame> GradeLetters() {
  static const Rgb kFaces[7] = {{210, 60, 60},  {220, 120, 40}, {200, 170, 30}, {70, 150, 80},
                                {60, 110, 190}, {110, 90, 170}, {120, 120, 130}};
  return Frames(7, 48, 48, [](Canvas& c, int g) {
    FillRoundRect(c, 0, 0, 48, 48, 8, C({60, 60, 70}));
    FillRoundRect(c, 2, 2, 44, 44, 7, C(kFaces[g]));
    TextStyle ts{32, kWhite, Face::Gothic, true};
    ts.shadow = C({30, 30, 40});
    TextCentred(c, 0, 0, 48, 48, std::string(1, static_cast<char>('A' + g)), ts);
  }, -1);
}

std::vector<Frame> SearchButton() {
  ButtonLook look;
  look.face = {60, 130, 90};
  look.radius = 4;
  return ButtonFrames(64, 20, W("Search"), look);
}

}  // namespace
}  // namespace draw_datchg

void AddDatchgPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("changed\\CHANGEDWALL.v12", [] { return draw_datchg::Wall636(draw_datchg::PlayersWall); });
  add("changed\\CHANGEMWALL.v12", [] { return draw_datchg::Wall636(draw_datchg::ManagersWall); });
  add("changed\\BTNKENSAKU.v12", draw_datchg::SearchButton);
  add("sinzin\\MKSINWALL.v12", [] { return draw_datchg::Wall636(draw_datchg::CreationWall); });
  add("sinzin\\ALPHABET.v12", draw_datchg::GradeLetters);
}

bool WriteDatchgSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Pictures()) {
    const bool mine = m.path.rfind("changed\\", 0) == 0 || m.path == "sinzin\\MKSINWALL.v12" ||
                      m.path == "sinzin\\ALPHABET.v12";
    if (!mine) continue;
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) items.push_back({m.path + " " + std::to_string(i), frames[i]});
  }
  return WriteSheet(path, "Data change and member creation: their pictures", items, 1290);
}

}  // namespace art
