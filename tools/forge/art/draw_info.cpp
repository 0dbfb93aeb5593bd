// Pictures of the information cards and screens: the player card
// ("sensyu_i\"), the alumnus card ("ob_i\"), the club-manager card and
// screen ("manager_i\"), the director screen ("kantoku_i\"), the
// recruiting list's wall ("kanyu\KY_WALL") and the starting order
// ("stamen\"). The labels name the fields the
// program draws at fixed places of each picture; each is checked to fit
// its box, and the practice-item labels come from practice_items.texts.
#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "data/skill_names.h"
#include "tools/forge/art/info_art.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_data.h"
#include "tools/forge/forge_text.h"
#include "platform/line_break.h"

namespace art {

namespace {

// ---- Checked labels ------------------------------------------------------------

thread_local std::vector<std::string>* t_faults = nullptr;

void Fault(const std::string& text) {
  if (t_faults) t_faults->push_back(text);
}

// An authored word of these pictures, from info.lines.
std::string InfoWord(const char* name) {
  static const std::map<std::string, std::string> words = ReadLabels("info.lines");
  const auto it = words.find(name);
  if (it == words.end()) {
    Fault(std::string("info.lines has no ") + name);
    return {};
  }
  return it->second;
}

// A label of the cards and pages, from info.lines (a missing row stops the
// forge).
const char* CardWord(const char* key) { return art::Label("info.lines", key); }

// A label drawn with its cell's top-left at (x, y); it must fit w x h.
void Label(Canvas& c, int x, int y, int w, int h, const std::string& text, const TextStyle& ts, bool centred = false) {
  const int tw = TextWidth(text, ts);
  std::string cp;
  if (!forge::Text_ToCp932(text, &cp)) Fault(text + ": no CP932 form");
  if (tw > w || ts.size > h) {
    Fault(text + ": " + std::to_string(tw) + "x" + std::to_string(ts.size) + " does not fit " + std::to_string(w) + "x" +
          std::to_string(h));
  }
  if (centred) {
    TextCentred(c, x, y, w, h, text, ts);
  } else {
    TextCentred(c, x, y, tw, h, text, ts);
  }
}

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// The two looks: the club's player cards in blue, the alumni in brown.
struct Look {
  Rgb face, light, dark, ink;
};
const Look kPlayer{{70, 110, 180}, {232, 238, 248}, {40, 60, 110}, {30, 40, 70}};
const Look kAlumnus{{150, 110, 70}, {246, 238, 226}, {90, 60, 30}, {70, 45, 20}};

TextStyle Small(const Look& l) { return TextStyle{11, C(l.ink), Face::Gothic, true}; }

// A field label: a tinted tab ending where the value begins.
void FieldLabel(Canvas& c, const Look& l, int right, int y, int w, const std::string& text, int h = 16) {
  FillRoundRect(c, right - w, y, w - 2, h, 3, Near(l.face.r / 2 + 110, l.face.g / 2 + 110, l.face.b / 2 + 110));
  Label(c, right - w + 2, y, w - 6, h, text, Small(l), true);
}

// A recessed well for a value drawn by the program.
void Well(Canvas& c, int x, int y, int w, int h) {
  FillRect(c, x, y, w, h, Near(250, 250, 252));
  FrameRect(c, x, y, w, h, Near(170, 176, 190));
}

// A page body of the card, 305 x 141: the light ground with a title band
// on the left edge.
void Body(Canvas& c, const Look& l) {
  Gradient(c, 0, 0, c.w, c.h, Ramp(l.light, {static_cast<std::uint8_t>(l.light.r - 14), static_cast<std::uint8_t>(l.light.g - 14),
                                                static_cast<std::uint8_t>(l.light.b - 14)},
                                      4));
}

// ---- The player and alumnus page bodies ------------------------------------------
//
// The program places values relative to the card, whose body starts at
// (1, 20): a value at card (x, y) stands at body (x - 1, y - 20).
constexpr int kBx = 1, kBy = 20;

void PageBasic(Canvas& c, const Look& l, bool alumnus) {
  Body(c, l);
  FieldLabel(c, l, 86 - kBx, 36 - kBy, 60, CardWord("Stamina"));
  Well(c, 88 - kBx, 35 - kBy, 60, 15);
  FieldLabel(c, l, 224 - kBx, 34 - kBy, 44, CardWord("Condition"));
  FieldLabel(c, l, 86 - kBx, 57 - kBy, 44, "根性");
  FieldLabel(c, l, 170 - kBx, 57 - kBy, 44, alumnus ? "精神力" : "度胸");
  if (!alumnus) FieldLabel(c, l, 254 - kBx, 57 - kBy, 48, "精神力");
  FieldLabel(c, l, 62 - kBx, 104 - kBy, 52, "やる気");
  // The empty meter the motivation fills.
  FillRoundRect(c, 64 - kBx, 84 - kBy, 164, 56, 6, Near(200, 204, 214));
  FillRoundRect(c, 66 - kBx, 86 - kBy, 160, 52, 5, Near(236, 238, 242));
  FieldLabel(c, l, 85, 126, 44, "経験", 14);  // the figure stands just below the body
}

void PagePersonal(Canvas& c, const Look& l) {
  Body(c, l);
  Well(c, 8, 6, 90, 94);
  const char* const grades[4] = {CardWord("Leadership"), CardWord("Dexterity"), CardWord("Talent"), "協調性"};
  const int gx[4] = {172, 266, 172, 266}, gy[4] = {49, 49, 77, 77};
  for (int i = 0; i < 4; ++i) FieldLabel(c, l, gx[i] - kBx, gy[i] - kBy, 66, grades[i]);
  const char* const senses[5] = {"投球", "打撃", "走塁", "犠打", "守備"};
  const int sx[5] = {172, 266, 78, 172, 266}, sy[5] = {105, 105, 133, 133, 133};
  for (int i = 0; i < 5; ++i) FieldLabel(c, l, sx[i] - kBx, sy[i] - kBy, 44, senses[i]);
}

void PageBatting(Canvas& c, const Look& l, bool alumnus) {
  Body(c, l);
  if (!alumnus) {
    FieldLabel(c, l, 78 - kBx, 25 - kBy, 44, "打法");
    FieldLabel(c, l, 218 - kBx, 25 - kBy, 68, "ポジション");
  }
  FieldLabel(c, l, 101 - kBx, 43 - kBy, 44, "経験", 14);
  if (!alumnus) {
    FieldLabel(c, l, 95 - kBx, 67 - kBy, 44, CardWord("Average"));
    Well(c, 97 - kBx, 67 - kBy, 64, 16);
    FieldLabel(c, l, 232 - kBx, 67 - kBy, 52, "本塁打");
    Well(c, 234 - kBx, 67 - kBy, 32, 16);
    FieldLabel(c, l, 101 - kBx, 85 - kBy, 44, "打点");
    Well(c, 103 - kBx, 85 - kBy, 32, 16);
    FieldLabel(c, l, 232 - kBx, 85 - kBy, 44, "盗塁");
    Well(c, 234 - kBx, 85 - kBy, 32, 16);
  }
  // The fielding and arm grades stand in the card's footer row.
  const char* const names[8] = {"選球眼", CardWord("HittingPower"), "ミート", "パワー", "バント", "走力", "守備",
                                "肩力"};
  const int ys[4] = {109, 128, 145, 163};
  for (int i = 0; i < 8; ++i) FieldLabel(c, l, (i % 2 ? 239 : 105) - kBx, ys[i / 2] - kBy, 60, names[i], 15);
}

void PagePitching(Canvas& c, const Look& l, bool alumnus) {
  Body(c, l);
  if (!alumnus) FieldLabel(c, l, 80 - kBx, 38 - kBy, 44, "投法");
  FieldLabel(c, l, 99 - kBx, 57 - kBy, 44, "球速", 14);
  Label(c, 130 - kBx, 57 - kBy, 40, 14, "km/h", Small(l));
  FieldLabel(c, l, 235 - kBx, 57 - kBy, 44, "経験", 14);
  if (!alumnus) {
    FieldLabel(c, l, 101 - kBx, 83 - kBy, 44, CardWord("Appearances"));
    Well(c, 103 - kBx, 83 - kBy, 32, 16);
    FieldLabel(c, l, 235 - kBx, 83 - kBy, 52, "防御率");
    Well(c, 237 - kBx, 83 - kBy, 40, 16);
  }
  const char* const names[5] = {"コントロール", "スタミナ", "球威", "守備", CardWord("BreakingBall")};
  const int ys[3] = {113, 131, 149};
  for (int i = 0; i < 5; ++i) FieldLabel(c, l, (i % 2 ? 239 : 105) - kBx, ys[i / 2] - kBy, 80, names[i], 15);
}

// The pitching and batting pages (frames 2 and 3) reach down over the
// card's footer row, where their last row of grades stands.
constexpr int kTallPageH = 161;

std::vector<Frame> PlayerPages() {
  std::vector<Frame> out = Frames(2, 305, 141, [](Canvas& c, int n) {
    if (n == 0) {
      PageBasic(c, kPlayer, false);
    } else {
      PagePersonal(c, kPlayer);
    }
  }, -1);
  for (Frame& f : Frames(2, 305, kTallPageH, [](Canvas& c, int n) {
         if (n == 0) {
           PagePitching(c, kPlayer, false);
         } else {
           PageBatting(c, kPlayer, false);
         }
       }, -1)) {
    out.push_back(std::move(f));
  }
  return out;
}

// The alumnus card draws frame 0 for both its basic and personal pages, so
// that frame carries no field labels of either.
std::vector<Frame> AlumnusPages() {
  std::vector<Frame> out = Frames(2, 305, 141, [](Canvas& c, int n) {
    if (n == 0) {
      Body(c, kAlumnus);
      TextStyle mark{40, Near(232, 220, 204), Face::Mincho, true};
      TextCentred(c, 0, 0, c.w, c.h, "ＯＢ", mark);
    } else {
      PagePersonal(c, kAlumnus);
    }
  }, -1);
  for (Frame& f : Frames(2, 305, kTallPageH, [](Canvas& c, int n) {
         if (n == 0) {
           PagePitching(c, kAlumnus, true);
         } else {
           PageBatting(c, kAlumnus, true);
         }
       }, -1)) {
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Frame> Plates(const Look& l, const std::vector<std::string>& labels, int w, int h) {
  return Frames(static_cast<int>(labels.size()), w, h, [&](Canvas& c, int n) {
    Plate(c, 0, 0, w, h, l.face, labels[static_cast<std::size_t>(n)], 10);
  });
}

const std::vector<std::string> kPositions = {"投", "捕", "一", "二", "三", "遊", "左", "中", "右"};

std::vector<Frame> Meter(const Look& l) {
  return Frames(1, 164, 56, [&](Canvas& c, int) {
    FillRoundRect(c, 0, 0, 164, 56, 6, C(l.dark));
    Gradient(c, 3, 3, 158, 50, Ramp({250, 200, 60}, {230, 80, 40}, 6), false);
    for (int x = 20; x < 164; x += 20) FillRect(c, x, 40, 1, 13, Near(120, 60, 30));
  });
}

// Yes and no marks (frames 0, 1), two spare frames, and in frame 4 the
// recruit card's portrait frame.
std::vector<Frame> SenseMarks(const Look& l) {
  std::vector<Frame> out = Frames(4, 16, 16, [&](Canvas& c, int n) {
    if (n == 0) {
      FillEllipse(c, 0, 0, 16, 16, Near(220, 70, 60));
      FillEllipse(c, 3, 3, 10, 10, kWhite);
    } else if (n == 1) {
      ThickLine(c, 3, 3, 12, 12, 2.2, Near(150, 150, 160));
      ThickLine(c, 12, 3, 3, 12, 2.2, Near(150, 150, 160));
    } else {
      FillRect(c, 4, 7, 8, 2, Near(180, 180, 190));
    }
  });
  Frame f{Canvas(88, 92, kWhite), -1};
  FillRect(f.canvas, 0, 0, 88, 92, C(l.dark));
  Gradient(f.canvas, 2, 2, 84, 88, Ramp({226, 232, 244}, {190, 200, 222}, 5));
  out.push_back(std::move(f));
  return out;
}

// Page tabs 56 x 17. The player card shows frame p for page p and p + 4
// for the page shown; the alumnus card asks for its own frames (below).
std::vector<Frame> Tabs(const Look& l, const int (&page_of)[8], const bool (&chosen)[8]) {
  static const char* const kNames[4] = {"基本", CardWord("PersonalPage"), "打撃", "投球"};
  return Frames(8, 56, 17, [&](Canvas& c, int n) {
    const bool on = chosen[n];
    FillRoundRect(c, 0, 0, 56, 20, 5, on ? C(l.dark) : Near(150, 156, 170));
    FillRoundRect(c, 1, 1, 54, 19, 4, on ? C(l.face) : Near(214, 218, 226));
    TextStyle ts{12, on ? kWhite : C(l.ink), Face::Gothic, true};
    Label(c, 0, 1, 56, 16, kNames[page_of[n]], ts, true);
  }, -1);
}

std::vector<Frame> PlayerTabs() {
  static const int kPage[8] = {0, 1, 2, 3, 0, 1, 2, 3};
  static const bool kChosen[8] = {false, false, false, false, true, true, true, true};
  return Tabs(kPlayer, kPage, kChosen);
}
// The alumnus card draws frames 4, 1 (basic), 0, 5 (personal), 2, 7
// (batting) and 6, 3 (pitching), the first of each pair in the left tab.
std::vector<Frame> AlumnusTabs() {
  static const int kPage[8] = {0, 1, 2, 3, 0, 1, 2, 3};
  static const bool kChosen[8] = {false, false, true, true, true, true, false, false};
  return Tabs(kAlumnus, kPage, kChosen);
}

std::vector<Frame> Caption(const Look& l, const char* text) {
  return Frames(1, 60, 16, [&](Canvas& c, int) { Plate(c, 0, 0, 60, 16, l.face, text, 10); });
}

void AddCardSet(std::vector<PictureMaker>& out, const char* folder, const Look& look, bool alumnus) {
  const std::string f = folder;
  auto add = [&](const std::string& name, DrawFn fn) { out.push_back({f + name, fn}); };
  if (alumnus) {
    add("ob_win0.V12", [] { return AlumnusPages(); });
    add("Pmt_bt.V12", [] { return Caption(kAlumnus, "打撃"); });
    add("Pmt_pt.V12", [] { return Caption(kAlumnus, "投球"); });
    add("Pmt_pos.v12", [] { return Plates(kAlumnus, kPositions, 20, 16); });
    add("Ss02_mtr.v12", [] { return Meter(kAlumnus); });
    add("Sspt_03.v12", [] {
      return Plates(kAlumnus, {CardWord("RightThrow"), CardWord("LeftThrow"), "右打", "左打", "両打", "ｽｲｯﾁ"}, 40, 14);
    });
    add("mark00.v12", [] { return SenseMarks(kAlumnus); });
    add("cptag.v12", [] { return AlumnusTabs(); });
  } else {
    add("Cp_win.V12", [] { return PlayerPages(); });
    add("Pmt_bt.V12", [] { return Caption(kPlayer, "打撃"); });
    add("Pmt_pt.V12", [] { return Caption(kPlayer, "投球"); });
    add("Pmt_pos.v12", [] { return Plates(kPlayer, kPositions, 20, 16); });
    add("Ss02_mtr.v12", [] { return Meter(kPlayer); });
    add("Sspt_03.v12", [] {
      return Plates(kPlayer, {CardWord("RightThrow"), CardWord("LeftThrow"), "右打", "左打", "両打", "ｽｲｯﾁ"}, 40, 14);
    });
    add("mark00.v12", [] { return SenseMarks(kPlayer); });
    add("cptag.v12", [] { return PlayerTabs(); });
  }
  (void)look;
}

// ---- Screens ---------------------------------------------------------------------

constexpr int kFocusMap[26] = {0, 1, 3, 4, 2, 5, 6, 8, 9, 10, 7, 11, 14, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 24};
constexpr int kFocusW = 128, kFocusH = 24;

void Wall(Canvas& c, const std::string& title, Rgb band) {
  Gradient(c, 0, 0, c.w, c.h, Ramp({238, 240, 244}, {218, 222, 232}, 6));
  const std::uint8_t weave = Near(228, 231, 238);
  for (int y = 0; y < c.h; ++y) {
    for (int x = (y % 8); x < c.w; x += 8) c.Set(x, y, weave);
  }
  if (title.empty()) return;
  Gradient(c, 0, 0, c.w, 26, Ramp({static_cast<std::uint8_t>(band.r + 40), static_cast<std::uint8_t>(band.g + 40),
                                    static_cast<std::uint8_t>(band.b + 40)},
                                   band, 5));
  TextStyle ts{14, kWhite, Face::Gothic, true};
  ts.shadow = Near(band.r / 3, band.g / 3, band.b / 3);
  Label(c, 12, 5, 300, 16, title, ts);
}

void Box(Canvas& c, int x, int y, int w, int h, Rgb edge) {
  FillRoundRect(c, x, y, w, h, 5, C(edge));
  FillRoundRect(c, x + 1, y + 1, w - 2, h - 2, 4, Near(250, 250, 252));
}

// A label band whose right end meets a value box.
void Band(Canvas& c, int x, int y, int w, int h, const std::string& text, Rgb face) {
  FillRoundRect(c, x, y, w, h, 3, C(face));
  TextStyle ts{12, kWhite, Face::Gothic, true};
  Label(c, x, y, w, h, text, ts, true);
}

// The director screen: name, job, birthday and age on top; the playing
// career beside the portrait; the practice focus below; the figures on
// the right. The white birthday and age digits stand on dark cells.
std::vector<Frame> DirectorBackground() {
  Frame f{Canvas(636, 455, kWhite), -1};
  Canvas& c = f.canvas;
  const Rgb band{60, 90, 150}, dark{40, 60, 110};
  Wall(c, InfoWord("DirectorWall"), band);
  Box(c, 14, 52, 320, 70, {120, 130, 150});
  Band(c, 20, 66, 40, 14, CardWord("FullName"), band);
  Well(c, 62, 64, 96, 18);
  Band(c, 186, 67, 44, 14, CardWord("Occupation"), band);
  Well(c, 230, 64, 66, 18);
  Band(c, 20, 100, 40, 14, CardWord("Birth"), band);
  FillRect(c, 84, 98, 20, 18, C(dark));
  TextStyle unit{12, C({30, 40, 70}), Face::Gothic, true};
  Label(c, 104, 100, 14, 14, "月", unit);
  FillRect(c, 116, 98, 20, 18, C(dark));
  Label(c, 136, 100, 14, 14, "日", unit);
  Band(c, 200, 100, 40, 14, CardWord("Age"), band);
  FillRect(c, 245, 98, 20, 18, C(dark));
  Label(c, 266, 100, 14, 14, CardWord("YearsOld"), unit);

  Box(c, 14, 128, 326, 108, {120, 130, 150});
  Well(c, 23, 134, 90, 94);
  TextStyle head{12, C(dark), Face::Gothic, true};
  Label(c, 250, 131, 80, 12, CardWord("PlayingDays"), head);
  const char* const career[3] = {CardWord("FieldPosition"), "投法", "打法"};
  for (int i = 0; i < 3; ++i) {
    Band(c, 124, 142 + 32 * i, 74, 14, career[i], band);
    Well(c, 199, 140 + 32 * i, 133, 18);
  }

  Box(c, 14, 250, 336, 140, {120, 130, 150});
  Label(c, 24, 258, 200, 14, CardWord("FocusPractice"), head);
  const int tx[5] = {69, 69, 69, 218, 218}, ty[5] = {291, 321, 351, 291, 321};
  for (int i = 0; i < 5; ++i) {
    TextStyle num{12, C(dark), Face::Gothic, true};
    Label(c, tx[i] - 16, ty[i] + 4, 12, 14, std::to_string(i + 1), num, true);
    Well(c, tx[i] - 1, ty[i] - 1, kFocusW + 2, 26);
  }

  Box(c, 350, 46, 228, 140, {120, 130, 150});
  const char* const figures[4] = {CardWord("Coaching"), CardWord("Persuasion"), CardWord("Trust"), CardWord("Tactics")};
  for (int i = 0; i < 4; ++i) {
    Band(c, 360, 61 + 32 * i, 70, 14, figures[i], band);
    Well(c, 434, 58 + 32 * i, 42, 20);
  }
  Box(c, 350, 200, 278, 180, {120, 130, 150});
  Label(c, 360, 205, 200, 14, CardWord("CoachingSkills"), head);
  const char* const coaching[5] = {CardWord("BasicsCoaching"), CardWord("PitcherCoaching"), CardWord("BattingCoaching"),
                                   CardWord("FieldingCoaching"), CardWord("RunningCoaching")};
  for (int i = 0; i < 5; ++i) {
    Band(c, 400, 221 + 32 * i, 110, 14, coaching[i], band);
    Well(c, 524, 218 + 32 * i, 42, 20);
  }
  return {std::move(f)};
}

// The practice-focus labels: frame map[n - 1] shows practice item n.

std::vector<std::string> PracticeItemNames() {
  std::vector<std::string> names;
  for (const auto& row : forge::Text_Rows(forge::Data_File("practice_items.texts"))) {
    if (row.size() == 1 && !row[0].empty() && row[0][0] != '#') names.push_back(row[0]);
  }
  return names;
}

std::vector<Frame> FocusLabels() {
  const std::vector<std::string> names = PracticeItemNames();
  if (names.size() != 26) Fault("practice_items.texts: " + std::to_string(names.size()) + " names, not 26");
  std::vector<std::string> by_frame(26);
  for (int n = 1; n <= 26 && n <= static_cast<int>(names.size()); ++n) {
    by_frame[static_cast<std::size_t>(kFocusMap[n - 1])] = names[static_cast<std::size_t>(n - 1)];
  }
  static const Rgb kCategory[6] = {{200, 90, 60}, {60, 110, 190}, {70, 150, 80}, {190, 150, 40}, {120, 90, 170}, {110, 120, 130}};
  return Frames(26, kFocusW, kFocusH, [&](Canvas& c, int frame) {
    // The category of the item the frame shows.
    int item = 0;
    for (int n = 0; n < 26; ++n) {
      if (kFocusMap[n] == frame) item = n + 1;
    }
    const int cat = item <= 6 ? 0 : item <= 12 ? 1 : item <= 19 ? 2 : item <= 22 ? 3 : item <= 24 ? 4 : 5;
    Plate(c, 0, 0, kFocusW, kFocusH, kCategory[cat], "", 12);
    TextStyle ts{13, kWhite, Face::Gothic, true};
    Label(c, 0, 0, kFocusW, kFocusH, by_frame[static_cast<std::size_t>(frame)], ts, true);
  });
}

// The club-manager card: name strip, star sign and blood type on top, the
// portrait on the left, eight abilities on the right, the task below.
const Rgb kManagerFace{200, 90, 130};

std::vector<Frame> ManagerCard() {
  Frame f{Canvas(270, 140, kWhite), -1};
  Canvas& c = f.canvas;
  FillRoundRect(c, 0, 0, 270, 140, 6, Near(180, 110, 140));
  FillRoundRect(c, 1, 1, 268, 138, 5, Near(252, 242, 246));
  FillRect(c, 6, 25, 90, 92, Near(240, 226, 232));
  const char* const left[4] = {CardWord("Intelligence"), CardWord("Advice"), CardWord("Recruiting"),
                               CardWord("Nursing")};
  const char* const right[4] = {CardWord("Popularity"), CardWord("Analysis"), CardWord("Persuasion"),
                                CardWord("Discovery")};
  const int rows[4] = {46, 64, 82, 100};
  TextStyle ts{11, Near(110, 40, 70), Face::Gothic, true};
  for (int r = 0; r < 4; ++r) {
    Label(c, 112, rows[r], 46, 16, left[r], ts, true);
    Label(c, 192, rows[r], 46, 16, right[r], ts, true);
  }
  Label(c, 192, 26, 34, 14, CardWord("Height"), ts, true);
  Label(c, 250, 26, 18, 14, "cm", ts);
  FillRoundRect(c, 110, 118, 158, 20, 4, Near(240, 220, 230));
  return {std::move(f)};
}

// The figures box of a female manager, 160 x 14: height (black digits on
// the light cell), then bust, waist and hip in white digits on dark cells.
std::vector<Frame> ManagerFigures() {
  Frame f{Canvas(160, 14, kWhite), -1};
  Canvas& c = f.canvas;
  FillRect(c, 0, 0, 160, 14, Near(252, 242, 246));
  TextStyle ts{10, Near(110, 40, 70), Face::Gothic, true};
  Label(c, 27, 0, 16, 14, "cm", ts);
  const char* const names[3] = {"B", "W", "H"};
  const int at[3] = {62, 99, 137};
  for (int i = 0; i < 3; ++i) {
    Label(c, at[i] - 12, 0, 10, 14, names[i], ts, true);
    FillRect(c, at[i] - 1, 0, 20, 14, Near(150, 60, 100));
  }
  return {std::move(f)};
}

std::vector<Frame> SexMark(bool female) {
  return Frames(1, 23, 18, [female](Canvas& c, int) {
    const std::uint8_t col = female ? Near(226, 70, 120) : Near(50, 100, 210);
    FillRoundRect(c, 0, 0, 23, 18, 4, col);
    TextStyle ts{12, kWhite, Face::Gothic, true};
    Label(c, 0, 0, 23, 18, female ? CardWord("Female") : CardWord("Male"), ts, true);
  });
}

// The shared picture of the same art.
std::vector<Frame> Shared(const char* path) {
  for (const PictureMaker& m : Pictures()) {
    if (m.path == path) return m.draw();
  }
  Fault(std::string(path) + ": no such shared picture");
  return {};
}

std::vector<Frame> ManagerBackground() {
  Frame f{Canvas(636, 455, kWhite), -1};
  Canvas& c = f.canvas;
  Wall(c, "", kManagerFace);
  for (int i = 0; i < 6; ++i) {
    const int x = i % 2 == 0 ? 32 : 332, y = (i / 2) * 140 + 4;
    FillRoundRect(c, x + 3, y + 3, 270, 136, 6, Near(214, 210, 222));
  }
  TextStyle ts{12, Near(110, 40, 70), Face::Gothic, true};
  Label(c, 32, 430, 300, 16, CardWord("ManagersMax"), ts);
  return {std::move(f)};
}

// The recruiting list's wall, 524 x 454 (the client of a 530 x 481 frame):
// the recruit card's labels at the card's fixed places.
std::vector<Frame> RecruitWall() {
  Frame f{Canvas(524, 454, kWhite), -1};
  Canvas& c = f.canvas;
  const Rgb band{60, 120, 110};
  Wall(c, "", band);
  Box(c, 214, 8, 304, 440, {120, 140, 140});
  Band(c, 222, 26, 24, 14, CardWord("GivenName"), band);
  Band(c, 340, 26, 30, 14, CardWord("Club"), band);
  Band(c, 336, 45, 40, 14, CardWord("Height"), band);
  Band(c, 384, 45, 26, 14, "cm", band);
  Band(c, 474, 45, 26, 14, "kg", band);
  Band(c, 336, 82, 60, 14, CardWord("ThrowBat"), band);
  Band(c, 336, 108, 90, 14, "ポジション", band);
  Band(c, 224, 156, 64, 14, CardWord("Stamina"), band);
  Band(c, 384, 156, 62, 14, "経験", band);
  const char* const senses[5] = {CardWord("PitchingSense"), CardWord("BattingSense"), CardWord("RunningSense"),
                                 CardWord("BuntSense"), CardWord("FieldingSense")};
  const int sx[5] = {224, 370, 224, 370, 224}, sy[5] = {189, 189, 207, 207, 225};
  for (int i = 0; i < 5; ++i) Band(c, sx[i], sy[i], 84, 14, senses[i], band);
  const char* const summaries[6] = {"打撃", "パワー", "投球", "走力", "バント", "守備"};
  const int gy[3] = {261, 279, 297};
  for (int i = 0; i < 6; ++i) Band(c, i % 2 ? 370 : 224, gy[i / 2], 84, 14, summaries[i], band);
  const char* const mental[7] = {
      CardWord("Dexterity"), CardWord("Talent"), "協調性", CardWord("Leadership"), "根性", "連携力", "精神力"};
  const int my[4] = {333, 351, 369, 387};
  for (int i = 0; i < 7; ++i) Band(c, i % 2 ? 370 : 224, my[i / 2], 84, 14, mental[i], band);
  return {std::move(f)};
}

// The starting order, 684 x 488: the two lists' places with their labels,
// the two card places below them (the left shows the player under the
// pointer, the right the one he would be exchanged with) and the manager's
// advice box beside her face at (370, 10).
const Rgb kOrderBand{40, 110, 80};

std::vector<Frame> OrderBackground() {
  Frame f{Canvas(684, 488, kWhite), -1};
  Canvas& c = f.canvas;
  Wall(c, "", kOrderBand);
  Band(c, 10, 8, 150, 22, InfoWord("OrderBand"), kOrderBand);
  // The starters: the heading at (56, 70), the nine rows at (57, 91).
  Box(c, 48, 62, 290, 216, {120, 150, 135});
  Band(c, 8, 70, 42, 20, CardWord("Starters"), kOrderBand);
  TextStyle num{11, Near(60, 90, 70), Face::Gothic, true};
  for (int k = 0; k < 9; ++k)
    Label(c, 8, 91 + 20 * k, 40, 20, std::to_string(k + 1) + CardWord("OrderNumber"), num, true);
  // The bench: the heading at (418, 110), seven rows at (419, 131).
  Box(c, 410, 104, 218, 172, {120, 150, 135});
  Band(c, 366, 110, 42, 20, CardWord("Reserves"), kOrderBand);
  // The advice box beside the face frame.
  Box(c, 466, 12, 206, 88, {170, 120, 150});
  FillRect(c, 461, 50, 6, 8, Near(170, 120, 150));
  // The left card place.
  Box(c, 8, 278, 306, 203, {150, 160, 180});
  TextStyle hint{12, Near(110, 120, 140), Face::Gothic, true};
  Label(c, 8, 370, 306, 16, InfoWord("OrderCardHint"), hint, true);
  return {std::move(f)};
}

// The right card place while nothing is picked, 306 x 203.
std::vector<Frame> OrderRightPanel() {
  Frame f{Canvas(306, 203, kWhite), -1};
  Canvas& c = f.canvas;
  Gradient(c, 0, 0, 306, 203, Ramp({238, 240, 244}, {224, 228, 236}, 4));
  Box(c, 0, 0, 306, 203, {150, 160, 180});
  TextStyle hint{12, Near(110, 120, 140), Face::Gothic, true};
  Label(c, 0, 84, 306, 16, InfoWord("OrderPickHint1"), hint, true);
  Label(c, 0, 102, 306, 16, InfoWord("OrderPickHint2"), hint, true);
  return {std::move(f)};
}

// The lists' column headings: frame 0 over the starters (order, name, year,
// batting, position), frame 1 over the bench (number, name, year, batting),
// cut at the lists' column widths.
std::vector<Frame> OrderHeadings() {
  std::vector<Frame> out;
  const std::vector<std::pair<int, const char*>> starters = {
      {32, CardWord("BattingOrder")}, {88, "名前"}, {40, "学年"}, {40, "打"}, {72, "守備"}};
  const std::vector<std::pair<int, const char*>> bench = {
      {32, CardWord("ShirtNumber")}, {88, "名前"}, {40, "学年"}, {40, "打"}};
  for (const auto* cells : {&starters, &bench}) {
    int w = 0;
    for (const auto& cell : *cells) w += cell.first;
    Frame f{Canvas(w, 21, kWhite), -1};
    Canvas& c = f.canvas;
    Gradient(c, 0, 0, w, 21, Ramp({90, 150, 115}, kOrderBand, 4));
    TextStyle ts{12, kWhite, Face::Gothic, true};
    int x = 0;
    for (const auto& cell : *cells) {
      Label(c, x, 2, cell.first, 17, cell.second, ts, true);
      x += cell.first;
      if (x < w) FillRect(c, x - 1, 3, 1, 15, Near(200, 225, 210));
    }
    out.push_back(std::move(f));
  }
  return out;
}


// ---- The player detail screen, the mini pop-up and the display menu -----------
//
// The detail screen draws its figures at fixed places of these pictures:
// the profile (left half) from (0, 0), the pages below the tabs from
// (321, 24); the labels below stand left of those places.

const Rgb kDetailBand{50, 100, 170};

// A white label on a band; a word too long for the band at its size
// ("守備位置" on the 48-pixel tags) is set smaller so that it stays inside
// with a pixel of band each side.
void Tag(Canvas& c, int x, int y, int w, const std::string& text, int h = 16, int size = 11) {
  FillRoundRect(c, x, y, w, h, 3, C(kDetailBand));
  TextStyle ts{size, kWhite, Face::Gothic, true};
  while (ts.size > 9 && TextWidth(text, ts) > w - 2) --ts.size;
  Label(c, x, y, w, h, text, ts, true);
}

void Ink(Canvas& c, int x, int y, int w, const std::string& text, int size = 10) {
  TextStyle ts{size, C({40, 50, 80}), Face::Gothic, true};
  Label(c, x, y, w, 16, text, ts);
}

std::vector<Frame> DetailProfile() {
  Frame f{Canvas(320, 423, kWhite), -1};
  Canvas& c = f.canvas;
  Gradient(c, 0, 0, 320, 423, Ramp({250, 251, 253}, {234, 238, 246}, 6));
  const char* const top[6] = {CardWord("Height"),    CardWord("Weight"),   CardWord("StarSign"),
                              CardWord("BloodType"), CardWord("ThrowBat"), CardWord("FieldPosition")};
  for (int i = 0; i < 6; ++i) Tag(c, 104, 36 + 18 * i, 48, top[i]);
  Ink(c, 190, 36, 20, "cm");
  Ink(c, 190, 54, 20, "kg");
  Tag(c, 8, 144, 52, CardWord("Stamina"));
  Tag(c, 190, 144, 42, CardWord("Condition"));
  Tag(c, 8, 166, 52, "センス");
  const char* const senses[5] = {"投球", "打撃", "走塁", "犠打", "守備"};
  for (int k = 0; k < 5; ++k) Ink(c, 10 + 62 * k, 184, 34, senses[k]);
  const char* const left[4] = {CardWord("Talent"), CardWord("Dexterity"), CardWord("Leadership"), "協調性"};
  const char* const right[3] = {"根性", "度胸", "精神力"};
  for (int i = 0; i < 4; ++i) Tag(c, 8, 214 + 20 * i, 96, left[i]);
  for (int i = 0; i < 3; ++i) Tag(c, 168, 214 + 20 * i, 96, right[i]);
  Tag(c, 8, 298, 66, "やる気");
  FillRect(c, 78, 299, 132, 13, Near(200, 204, 214));
  FillRect(c, 80, 301, 128, 9, Near(244, 246, 250));
  Tag(c, 8, 318, 66, "経験");
  Tag(c, 8, 342, 66, "特性");
  for (int k = 0; k < 6; ++k) FrameRect(c, 9 + 50 * k, 363, 50, 50, Near(190, 196, 210));
  return {std::move(f)};
}

std::vector<Frame> DetailPages() {
  return Frames(4, 315, 399, [](Canvas& c, int page) {
    Gradient(c, 0, 0, 315, 399, Ramp({252, 252, 254}, {236, 240, 248}, 6));
    FillRect(c, 0, 0, 315, 2, C(kDetailBand));
    if (page == 0) {
      const char* const rows[4] = {"コントロール", "球威", "スタミナ", "守備"};
      for (int r = 0; r < 4; ++r) Tag(c, 6, 14 + 32 * r, 88, rows[r]);
      Tag(c, 6, 148, 88, "投法");
      Tag(c, 6, 180, 88, "球速");
      Ink(c, 158, 180, 36, "km/h");
      Tag(c, 6, 222, 88, CardWord("BreakingBall"));
      static const int kSlots[5][2] = {{8, 250}, {8, 298}, {84, 346}, {160, 298}, {160, 250}};
      for (const auto& slot : kSlots) FrameRect(c, slot[0] - 3, slot[1] - 3, 150, 38, Near(196, 202, 216));
    } else if (page == 1) {
      Tag(c, 6, 14, 50, "打法");
      Tag(c, 130, 14, 46, "打撃");
      Tag(c, 212, 14, 44, CardWord("Teamwork"));
      const char* const rows[8] = {
          CardWord("FieldingPower"), "守備", "ミート", "選球眼", "パワー", "バント", "走力", "肩力"};
      for (int r = 0; r < 8; ++r) Tag(c, 6, 46 + 26 * r, 88, rows[r]);
      Tag(c, 6, 276, 88, CardWord("FieldingAptitude"));
      const char* const places[6] = {"捕手",
                                     CardWord("FirstBase"),
                                     CardWord("SecondBase"),
                                     CardWord("ThirdBase"),
                                     CardWord("Shortstop"),
                                     CardWord("Outfield")};
      for (int e = 0; e < 6; ++e) Tag(c, 8 + (e % 3) * 102, 300 + (e / 3) * 46, 40, places[e]);
    } else {
      Tag(c, 6, 6, 142, InfoWord(page == 2 ? "PitchingAllGames" : "PitchingTournaments"), 18, 11);
      Tag(c, 156, 6, 154, InfoWord(page == 2 ? "BattingAllGames" : "BattingTournaments"), 18, 11);
      const char* const pitching[12] = {"試合",
                                        CardWord("Wins"),
                                        CardWord("Losses"),
                                        "防御率",
                                        "完投",
                                        "完封",
                                        CardWord("InningsPitched"),
                                        "奪三振",
                                        CardWord("HitsAllowed"),
                                        CardWord("WalksAllowed"),
                                        "失点",
                                        "自責点"};
      for (int i = 0; i < 12; ++i) {
        Ink(c, 6, 30 + 24 * i, 76, pitching[i]);
        FillRect(c, 84, 30 + 24 * i, 64, 16, i < 3 ? Near(70, 90, 130) : Near(246, 248, 252));
      }
      const char* const batting[16] = {
          "試合", "打数", CardWord("Hits"), "打率(対左)", "二塁打", "三塁打", "本塁打", "打点",
          "得点", "三振", "犠打(犠飛)",     "四球(敬遠)", "死球",   "盗塁",   "失策",   CardWord("ScoringPosition")};
      for (int i = 0; i < 16; ++i) {
        Ink(c, 156, 30 + 22 * i, 68, batting[i]);
        FillRect(c, 226, 30 + 22 * i, 84, 16, i < 3 ? Near(70, 90, 130) : Near(246, 248, 252));
      }
    }
  }, -1);
}

std::vector<Frame> DetailTabs(bool chosen) {
  static const char* const kNames[4] = {"投球", CardWord("BattingFielding"), CardWord("Figures1"),
                                        CardWord("Figures2")};
  return Frames(4, 78, 24, [chosen](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 78, 28, 6, chosen ? C({30, 60, 120}) : Near(150, 156, 170));
    FillRoundRect(c, 1, 1, 76, 27, 5, chosen ? C(kDetailBand) : Near(214, 218, 226));
    TextStyle ts{12, chosen ? kWhite : C({40, 50, 80}), Face::Gothic, true};
    Label(c, 0, 3, 78, 18, kNames[n], ts, true);
  }, -1);
}

std::vector<Frame> MotivationBar() {
  return Frames(1, 128, 9, [](Canvas& c, int) { Gradient(c, 0, 0, 128, 9, Ramp({250, 200, 60}, {230, 80, 40}, 6), false); },
                -1);
}

// The characters of a UTF-8 text.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// The code point of one UTF-8 character.
char32_t CodePoint(const std::string& ch) {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
  if (ch.size() == 1) return b(0);
  if (ch.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  if (ch.size() == 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
}

// Signs and digits ("＋１", "－"): a break beside one splits no word; a
// break between two letters (kana or kanji) does ("スタミ/ナ").
bool IsSign(char32_t cp) { return !(cp == U'ー' || (cp >= U'ぁ' && cp <= U'ヶ') || (cp >= 0x4E00 && cp <= 0x9FFF)); }

// A skill's name in at most three lines of at most four characters, broken
// where the fewest words are split, never against the Japanese rules
// (small kana and the long mark stay with the character before), then into
// the fewest and most even lines: "スタミナ＋１" is "スタミナ" and "＋１".
std::vector<std::string> SkillNameLines(const std::string& name) {
  const std::vector<std::string> chars = Characters(name);
  const int n = static_cast<int>(chars.size());
  constexpr int kPer = 4, kLines = 3;
  std::vector<char32_t> cps;
  for (const std::string& ch : chars) cps.push_back(CodePoint(ch));
  // best[i]: the cheapest way to lay out the first i characters; cost as
  // (split words, lines, longest - shortest) compared in that order.
  struct Way {
    int split = 1 << 20, lines = 0, longest = 0, shortest = 1 << 20, from = -1;
  };
  std::vector<std::vector<Way>> best(static_cast<std::size_t>(n + 1), std::vector<Way>(kLines + 1));
  best[0][0] = Way{0, 0, 0, 1 << 20, -1};
  for (int i = 1; i <= n; ++i) {
    for (int l = 1; l <= kLines; ++l) {
      for (int j = std::max(0, i - kPer); j < i; ++j) {
        const Way& prev = best[static_cast<std::size_t>(j)][static_cast<std::size_t>(l - 1)];
        if (prev.split >= (1 << 20)) continue;
        int split = prev.split;
        if (j > 0) {
          const char32_t a = cps[static_cast<std::size_t>(j - 1)], b = cps[static_cast<std::size_t>(j)];
          if (!linebreak::MayBreakBetween(a, b)) continue;
          if (!IsSign(a) && !IsSign(b)) ++split;
        }
        Way w{split, l, std::max(prev.longest, i - j), std::min(prev.shortest, i - j), j};
        Way& cur = best[static_cast<std::size_t>(i)][static_cast<std::size_t>(l)];
        const auto key = [](const Way& x) { return std::make_tuple(x.split, x.lines, x.longest - x.shortest); };
        if (cur.split >= (1 << 20) || key(w) < key(cur)) cur = w;
      }
    }
  }
  int lines = -1;
  for (int l = 1; l <= kLines; ++l) {
    const Way& w = best[static_cast<std::size_t>(n)][static_cast<std::size_t>(l)];
    if (w.split >= (1 << 20)) continue;
    const Way* b = lines < 0 ? nullptr : &best[static_cast<std::size_t>(n)][static_cast<std::size_t>(lines)];
    if (!b || std::make_tuple(w.split, w.lines, w.longest - w.shortest) <
                  std::make_tuple(b->split, b->lines, b->longest - b->shortest))
      lines = l;
  }
  std::vector<std::string> out;
  if (n == 0) return out;
  if (lines < 0) return {name};  // cannot happen for the skill names; one line then
  for (int i = n, l = lines; l > 0; --l) {
    const int j = best[static_cast<std::size_t>(i)][static_cast<std::size_t>(l)].from;
    std::string line;
    for (int k = j; k < i; ++k) line += chars[static_cast<std::size_t>(k)];
    out.insert(out.begin(), line);
    i = j;
  }
  return out;
}

// The skill icons: a disc in the colour of the skill's group and the
// skill's name in up to three short lines; frame 0 the free slot.
std::vector<Frame> SkillIcons() {
  return Frames(SKILL_NAME_COUNT, 48, 48, [](Canvas& c, int n) {
    const Rgb group = n == 0 ? Rgb{170, 170, 180} : n <= 14 ? Rgb{200, 80, 70} : n <= 30 ? Rgb{60, 110, 200}
                      : n <= 37 ? Rgb{60, 160, 90} : n <= 44 ? Rgb{200, 140, 40} : Rgb{140, 80, 170};
    FillRoundRect(c, 0, 0, 48, 48, 8, C(group));
    FillRoundRect(c, 2, 2, 44, 44, 7, Near(group.r / 2 + 127, group.g / 2 + 127, group.b / 2 + 127));
    const std::vector<std::string> lines = SkillNameLines(Skill_NameUtf8(n));
    TextStyle ts{9, C({30, 30, 40}), Face::Gothic, true};
    const int top = 24 - static_cast<int>(lines.size()) * 6;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Label(c, 2, top + 12 * static_cast<int>(i), 44, 12, lines[i], ts, true);
    }
  }, -1);
}

std::vector<Frame> Levels() {
  return Frames(5, 50, 16, [](Canvas& c, int n) {
    for (int k = 0; k < 5; ++k) {
      const bool lit = k < 5 - n;
      FillRect(c, 2 + 9 * k, 10 - 2 * k, 7, 4 + 2 * k, lit ? Near(230, 120, 40) : Near(200, 204, 214));
    }
  });
}

std::vector<Frame> PitchingForms() {
  static const char* const kNames[5] = {"オーバースロー", "サイドスロー", "アンダースロー", "トルネード",
                                        CardWord("FormRework")};
  return Plates(kPlayer, {kNames, kNames + 5}, 80, 16);
}

std::vector<Frame> PitchKinds() {
  static const char* const kNames[7] = {CardWord("Shuuto"),   CardWord("Sinker"), CardWord("HighSinker"),
                                        CardWord("Forkball"), CardWord("Curve"),  CardWord("Slider"),
                                        CardWord("Curve")};
  return Frames(7, 56, 16, [](Canvas& c, int n) {
    Plate(c, 0, 0, 56, 16, n == 6 ? Rgb{110, 80, 170} : kPlayer.face, kNames[n], 10);
  });
}

// The arrow buttons of the display menu (and of the tournament mode).
std::vector<Frame> ArrowButton(const char* arrow) { return ButtonFrames(64, 24, arrow); }

// The mini pop-up's three pages, 268 x 181, with their labels.
std::vector<Frame> MiniWall() {
  return Frames(3, 268, 181, [](Canvas& c, int page) {
    Gradient(c, 0, 0, 268, 181, Ramp({248, 250, 253}, {226, 232, 244}, 6));
    FillRect(c, 174, 3, 90, 94, Near(210, 216, 228));
    Tag(c, 40, 31, 40, CardWord("Stamina"), 16, 10);
    Ink(c, 111, 31, 8, "/");
    if (page < 2) {
      Tag(c, 40, 49, 52, CardWord("Teamwork"), 16, 10);
      Tag(c, 8, 74, 64, "守備", 16, 10);
    }
    if (page == 0) {
      const char* const left[4] = {"選球眼", "ミート", "バント", "肩力"};
      const char* const right[4] = {"打撃", "パワー", "走力", "根性"};
      for (int i = 0; i < 4; ++i) {
        Tag(c, 8, 102 + 20 * i, 76, left[i], 16, 10);
        Tag(c, 138, 102 + 20 * i, 76, right[i], 16, 10);
      }
    } else if (page == 1) {
      Tag(c, 8, 107, 50, "投法", 16, 10);
      Tag(c, 138, 108, 70, "球速", 16, 10);
      Ink(c, 240, 108, 26, "km/h", 9);
      Tag(c, 8, 138, 76, "コントロール", 16, 10);
      Tag(c, 8, 158, 76, CardWord("BreakingBall"), 16, 10);
      Tag(c, 138, 138, 76, "球威", 16, 10);
      Tag(c, 138, 158, 76, "スタミナ", 16, 10);
    } else {
      Tag(c, 8, 58, 100, "練習メニュー", 18, 11);
      static const int kPlaces[5][2] = {{34, 82}, {34, 112}, {34, 142}, {168, 142}, {168, 112}};
      for (const auto& p : kPlaces) FrameRect(c, p[0] - 2, p[1] - 2, 132, 28, Near(196, 202, 216));
    }
  }, -1);
}

std::vector<PictureMaker> InfoMakers() {
  std::vector<PictureMaker> out;
  AddCardSet(out, "sensyu_i\\", kPlayer, false);
  AddCardSet(out, "ob_i\\", kAlumnus, true);
  out.push_back({"manager_i\\Mane_bg.v12", [] { return ManagerBackground(); }});
  out.push_back({"manager_i\\Mane_win.v12", [] { return ManagerCard(); }});
  out.push_back({"manager_i\\Mane_winp.V12", [] { return ManagerFigures(); }});
  out.push_back({"manager_i\\Mg_prts.v12", [] { return SexMark(true); }});
  out.push_back({"manager_i\\Mg_prts2.v12", [] { return SexMark(false); }});
  out.push_back({"manager_i\\SSPT_01.V12", [] { return Shared("system\\SSpt_01.V12"); }});
  out.push_back({"manager_i\\SSPT_02.V12", [] { return Shared("system\\SSpt_02.V12"); }});
  out.push_back({"kantoku_i\\Ks_bg.V12", [] { return DirectorBackground(); }});
  out.push_back({"kantoku_i\\KS_Rnl0.V12", [] { return FocusLabels(); }});
  out.push_back({"kanyu\\KY_WALL.v12", [] { return RecruitWall(); }});
  out.push_back({"stamen\\Order_BG.V12", [] { return OrderBackground(); }});
  out.push_back({"stamen\\SMBG_01.V12", [] { return OrderRightPanel(); }});
  out.push_back({"stamen\\SmMN.V12", [] { return OrderHeadings(); }});
  out.push_back({"sensyu_i\\SsBG_00.v12", [] { return DetailProfile(); }});
  out.push_back({"sensyu_i\\SsBG_01L.v12", [] { return DetailPages(); }});
  out.push_back({"sensyu_i\\Sstag_A.v12", [] { return DetailTabs(false); }});
  out.push_back({"sensyu_i\\Sstag_B.v12", [] { return DetailTabs(true); }});
  out.push_back({"sensyu_i\\Ss01_mtr.v12", [] { return MotivationBar(); }});
  out.push_back({"sensyu_i\\Sssn_aa.v12", [] { return SkillIcons(); }});
  out.push_back({"sensyu_i\\GsRENPT.v12", [] { return Levels(); }});
  out.push_back({"sensyu_i\\SSPC_T01.v12", [] { return PitchingForms(); }});
  out.push_back({"sensyu_i\\SSPC_T02.v12", [] { return PitchKinds(); }});
  out.push_back({"mini\\MINIWALL.v12", [] { return MiniWall(); }});
  out.push_back({"shortcut\\SRBT01.v12", [] { return ArrowButton("→"); }});
  out.push_back({"shortcut\\SRBT02.v12", [] { return ArrowButton("←"); }});
  out.push_back({"shortcut\\SRBT03.v12", [] { return ArrowButton("↑"); }});
  out.push_back({"shortcut\\SRBT04.v12", [] { return ArrowButton("↓"); }});
  return out;
}

}  // namespace

std::vector<std::string> InfoArt_SkillNameLines(const std::string& name) { return SkillNameLines(name); }

void AddInfoPictures(std::vector<PictureMaker>& out) {
  const std::vector<PictureMaker> mine = InfoMakers();
  out.insert(out.end(), mine.begin(), mine.end());
}

bool InfoArt_IsInfoPicture(const std::string& path) {
  for (const PictureMaker& m : InfoMakers()) {
    if (m.path == path) return true;
  }
  return false;
}

bool InfoArt_CheckWords(std::string* report) {
  std::vector<std::string> faults;
  t_faults = &faults;
  for (const PictureMaker& m : InfoMakers()) m.draw();
  t_faults = nullptr;
  report->clear();
  for (const std::string& f : faults) *report += f + "\n";
  return faults.empty();
}

int InfoArt_FocusFrame(int item) { return item >= 1 && item <= 26 ? kFocusMap[item - 1] : -1; }

bool WriteInfoSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : InfoMakers()) {
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      std::string name = m.path.substr(m.path.find('\\') + 1);
      items.push_back({name + " " + std::to_string(i), frames[i]});
    }
  }
  return WriteSheet(path, "Information cards and screens (frame numbers under each)", items, 1300);
}

std::vector<Frame> InfoArt_CardPages() {
  return Frames(4, 306, 141, [](Canvas& c, int n) {
    switch (n) {
      case 0: PageBasic(c, kPlayer, false); break;
      case 1: PagePersonal(c, kPlayer); break;
      case 2: PageBatting(c, kPlayer, false); break;
      default: PagePitching(c, kPlayer, false); break;
    }
  }, -1);
}

}  // namespace art
