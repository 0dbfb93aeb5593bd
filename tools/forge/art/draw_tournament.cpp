// Pictures of the tournament table: the backgrounds (the season's, the
// full view's lower panel, the tournament mode's), the view button's two
// labels, the edition and run digits, the 49 prefecture marks that fit a
// name card and the tournaments' title banners. The button words come from
// tournament.lines, the titles from schedule.lines (the tournaments' own
// names) and the marks from the world's prefectures; a word that does not
// fit its picture stops the forge.
#include <cstdio>
#include <map>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_data.h"
#include "tools/forge/forge_rules.h"

namespace art {

namespace draw_tournament {
namespace {

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

const std::map<std::string, std::string>& Words() {
  static const std::map<std::string, std::string> words = ReadLabels("tournament.lines");
  return words;
}

const std::map<std::string, std::string>& TournamentNames() {
  static const std::map<std::string, std::string> names = ReadLabels("schedule.lines");
  return names;
}

std::string Word(const std::map<std::string, std::string>& m, const std::string& key) {
  const auto it = m.find(key);
  if (it == m.end()) {
    std::fprintf(stderr, "forge: tournament table has no word %s\n", key.c_str());
    return {};
  }
  return it->second;
}

constexpr Rgb kPaper{246, 240, 222};
constexpr Rgb kPaperMode{228, 240, 226};
constexpr Rgb kPanel{36, 52, 92};
constexpr Rgb kPanelMode{34, 78, 56};
constexpr Rgb kWell{84, 102, 132};

// The band under the cards: the overview strip's well on the left, the
// place of the button, the edition and the title on the right.
void LowerBand(Canvas& c, int y, Rgb panel, bool well, bool edition) {
  Gradient(c, 0, y, 640, c.h - y,
           Ramp(panel,
                {static_cast<std::uint8_t>(panel.r / 2), static_cast<std::uint8_t>(panel.g / 2),
                 static_cast<std::uint8_t>(panel.b / 2)},
                6));
  FillRect(c, 0, y, 640, 2, C({200, 180, 120}));
  if (well) Bevel(c, 3, 368, 449, 104, C(kWell), 2, true);
  if (edition) {
    TextStyle ts{12, kWhite, Face::Gothic, true};
    Text(c, 522, 401, Word(Words(), "EditionBefore"), ts);
    Text(c, 555, 401, Word(Words(), "EditionAfter"), ts);
  }
}

void Paper(Canvas& c, Rgb paper) {
  Gradient(c, 0, 0, 640, 361,
           Ramp(paper,
                {static_cast<std::uint8_t>(paper.r - 24), static_cast<std::uint8_t>(paper.g - 24),
                 static_cast<std::uint8_t>(paper.b - 24)},
                6));
  // Faint ruled lines behind the bracket.
  const std::uint8_t rule = C({static_cast<std::uint8_t>(paper.r - 14), static_cast<std::uint8_t>(paper.g - 14),
                               static_cast<std::uint8_t>(paper.b - 14)});
  for (int y = 24; y < 360; y += 24) FillRect(c, 0, y, 640, 1, rule);
}

std::vector<Frame> Backgrounds() {
  std::vector<Frame> out;
  Frame season{Canvas(640, 480, kWhite), -1};
  Paper(season.canvas, kPaper);
  LowerBand(season.canvas, 361, kPanel, true, true);
  out.push_back(std::move(season));
  Frame panel{Canvas(640, 119, kWhite), -1};
  LowerBand(panel.canvas, 0, kPanel, false, false);
  out.push_back(std::move(panel));
  Frame mode{Canvas(640, 480, kWhite), -1};
  Paper(mode.canvas, kPaperMode);
  LowerBand(mode.canvas, 361, kPanelMode, true, false);
  out.push_back(std::move(mode));
  return out;
}

// Frame 0 is the button at rest, 2 under the pointer, 3 pressed.
std::vector<Frame> ViewButton(const char* key) {
  const std::string label = Word(Words(), key);
  TextStyle probe{12, kWhite, Face::Gothic, true};
  if (label.empty() || TextWidth(label, probe) > 70) {
    std::fprintf(stderr, "forge: tournament button label %s does not fit 78 x 26\n", key);
    return {};
  }
  ButtonLook look;
  look.face = {196, 120, 40};
  look.text_size = 12;
  std::vector<Frame> frames = ButtonFrames(78, 26, label, look);
  frames[0] = frames[1];
  return frames;
}

std::vector<Frame> Digits(int w, int h, int size, Rgb ink, int outline) {
  return Frames(10, w, h, [&](Canvas& c, int d) {
    TextStyle ts{size, C(ink), Face::Gothic, true};
    ts.outline = outline;
    TextCentred(c, 0, 0, w, h, std::to_string(d), ts);
  });
}

// The prefecture's first two characters stacked on a plate of its
// region's colour.
std::vector<Frame> PrefectureMarks() {
  static const Rgb kRegion[forge::kRegions] = {{70, 110, 190},  {60, 140, 150}, {80, 140, 70},  {190, 70, 80},
                                               {120, 100, 170}, {200, 130, 50}, {170, 80, 140}, {60, 120, 110},
                                               {150, 120, 60},  {200, 90, 60}};
  return Frames(forge::kPrefectures, 14, 28, [&](Canvas& c, int p) {
    const forge::PrefectureRule& rule = forge::kPrefectureRules[static_cast<std::size_t>(p)];
    FillRoundRect(c, 0, 0, 14, 28, 3, C(kRegion[rule.region]));
    const std::string name = rule.name;
    // Two UTF-8 characters of three bytes each.
    TextStyle ts{11, kWhite, Face::Gothic, true};
    TextCentred(c, 0, 1, 14, 13, name.substr(0, 3), ts);
    TextCentred(c, 0, 14, 14, 13, name.substr(3, 3), ts);
  });
}

// Frames 0 autumn qualifier, 2 autumn regional, 3 spring invitational, 4
// summer qualifier, 5 summer national; 1 a plain banner.
std::vector<Frame> TitleBanners() {
  static const char* const kKeys[6] = {"Run12", "", "Run13", "Run14", "Run10", "Run11"};
  bool ok = true;
  std::vector<Frame> out = Frames(6, 176, 48, [&](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 176, 48, 6, C({120, 30, 30}));
    FillRoundRect(c, 2, 2, 172, 44, 5, C({196, 48, 44}));
    FillRect(c, 6, 5, 164, 1, C({236, 196, 90}));
    FillRect(c, 6, 42, 164, 1, C({236, 196, 90}));
    if (!kKeys[n][0]) return;
    std::string name = Word(TournamentNames(), kKeys[n]);
    std::string sub;
    const std::size_t paren = name.find("（");
    if (paren != std::string::npos) {
      sub = name.substr(paren);
      name = name.substr(0, paren);
    }
    TextStyle ts{14, kWhite, Face::Gothic, true};
    ts.shadow = C({90, 20, 20});
    if (TextWidth(name, ts) > 166) ts.size = 12;
    if (name.empty() || TextWidth(name, ts) > 166) {
      std::fprintf(stderr, "forge: tournament title %s does not fit its banner\n", kKeys[n]);
      ok = false;
      return;
    }
    if (sub.empty()) {
      TextCentred(c, 0, 0, 176, 48, name, ts);
    } else {
      TextCentred(c, 0, 5, 176, 22, name, ts);
      TextStyle small{11, C({250, 230, 170}), Face::Gothic, true};
      TextCentred(c, 0, 25, 176, 18, sub, small);
    }
  });
  if (!ok) out.clear();
  return out;
}

}  // namespace
}  // namespace draw_tournament

void AddTournamentPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("tnmt\\Tn_Bg.v12", draw_tournament::Backgrounds);
  add("tnmt\\Tn_btn00.v12", [] { return draw_tournament::ViewButton("ViewFull"); });
  add("tnmt\\Tn_btn01.v12", [] { return draw_tournament::ViewButton("ViewCompact"); });
  add("tnmt\\Tn_fn.v12", [] { return draw_tournament::Digits(8, 12, 11, {40, 40, 48}, -1); });
  add("tnmt\\Tn_no.v12", [] { return draw_tournament::Digits(8, 12, 12, {255, 236, 150}, -1); });
  add("tnmt\\TM_KAZU.v12", [] { return draw_tournament::Digits(7, 10, 10, {30, 40, 110}, kWhite); });
  add("tnmt\\TM_TDFK.v12", draw_tournament::PrefectureMarks);
  add("tnmt\\trmn_bnr.v12", draw_tournament::TitleBanners);
}

}  // namespace art
