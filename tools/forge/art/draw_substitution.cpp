// The pictures of the match's substitution window ("siai_stamem\"): the
// 684 x 520 background with the field list's place on the left, the bench
// on the right, the two card places and the assistant's face and advice
// box; the four mode titles with their column labels, drawn at (8, 70);
// the bench's header and column header. Words come from info.lines.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_text.h"

namespace art {

namespace draw_substitution {
namespace {

thread_local std::vector<std::string>* t_faults = nullptr;

void Fault(const std::string& text) {
  if (t_faults) t_faults->push_back(text);
}

std::string Word(const char* name) {
  static const std::map<std::string, std::string> words = ReadLabels("info.lines");
  const auto it = words.find(name);
  if (it == words.end()) {
    Fault(std::string("info.lines has no ") + name);
    return {};
  }
  return it->second;
}

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }

// A label centred in its cell; it must be CP932-clean and fit the cell.
void Label(Canvas& c, int x, int y, int w, int h, const std::string& text, const TextStyle& ts) {
  std::string cp;
  if (!forge::Text_ToCp932(text, &cp)) Fault(text + ": no CP932 form");
  const int tw = TextWidth(text, ts);
  if (tw > w || ts.size > h) {
    Fault(text + ": " + std::to_string(tw) + "x" + std::to_string(ts.size) + " does not fit " + std::to_string(w) +
          "x" + std::to_string(h));
  }
  TextCentred(c, x, y, w, h, text, ts);
}

const Rgb kBand{150, 70, 50};       // the window's own colour: a warm brick
const Rgb kBandLight{196, 120, 96};
const Rgb kEdge{170, 140, 130};
constexpr int kPageW = 684, kPageH = 520;
constexpr int kRowH = 20;
// Widths of the list columns (the player list's cells).
constexpr int kNumberW = 32, kNameW = 88, kYearW = 40, kFormW = 40, kPositionW = 84, kPitchesW = 44;

void Wall(Canvas& c) {
  Gradient(c, 0, 0, c.w, c.h, Ramp({244, 240, 236}, {226, 220, 214}, 6));
  const std::uint8_t weave = Near(236, 231, 226);
  for (int y = 0; y < c.h; ++y) {
    for (int x = (y % 8); x < c.w; x += 8) c.Set(x, y, weave);
  }
}

void Box(Canvas& c, int x, int y, int w, int h, Rgb edge) {
  FillRoundRect(c, x, y, w, h, 5, C(edge));
  FillRoundRect(c, x + 1, y + 1, w - 2, h - 2, 4, Near(252, 250, 248));
}

// A header strip of cells over a list: (width, word) from the left.
void Cells(Canvas& c, int x, int y, const std::vector<std::pair<int, std::string>>& cells) {
  int w = 0;
  for (const auto& cell : cells) w += cell.first;
  Gradient(c, x, y, w, kRowH, Ramp(kBandLight, kBand, 4));
  TextStyle ts{12, kWhite, Face::Gothic, true};
  int at = x;
  for (const auto& cell : cells) {
    Label(c, at, y + 2, cell.first, 17, cell.second, ts);
    at += cell.first;
    if (at < x + w) FillRect(c, at - 1, y + 3, 1, 14, Near(236, 200, 188));
  }
}

// A tag at the left of a row: the mode's name, a base or a batting place.
void Tag(Canvas& c, int x, int y, int w, const std::string& text, int size = 11) {
  FillRoundRect(c, x, y + 1, w, kRowH - 2, 3, C(kBand));
  TextStyle ts{size, kWhite, Face::Gothic, true};
  Label(c, x, y + 1, w, kRowH - 2, text, ts);
}

std::vector<std::pair<int, std::string>> NameCells() {
  return {{kNumberW, Word("SubstNumber")}, {kNameW, Word("SubstName")}, {kYearW, Word("SubstYear")}};
}

// ---- The background ---------------------------------------------------------------

std::vector<Frame> Background() {
  Frame f{Canvas(kPageW, kPageH, kWhite), -1};
  Canvas& c = f.canvas;
  Wall(c);
  // The players on the field: the title and rows from (8, 70) to x 344.
  Box(c, 4, 62, 350, 212, kEdge);
  // The bench: its header at (370, 110), seven rows at (418, 130) (the last
  // one's place reaches x 664).
  Box(c, 364, 104, 312, 172, kEdge);
  // The assistant: her face framed at (370, 10), the white advice box at
  // (469, 15) with its pointer towards her.
  FillRect(c, 370, 10, 90, 92, Near(214, 206, 200));
  Box(c, 465, 11, 208, 90, {190, 150, 140});
  FillRect(c, 469, 15, 200, 82, kWhite);
  FillPolygon(c, {{460, 46}, {466, 40}, {466, 54}}, Near(190, 150, 140));
  // The two card places.
  Box(c, 8, 278, 306, 197, {150, 160, 180});
  Box(c, 370, 278, 306, 197, {150, 160, 180});
  // The band under the OK and Cancel buttons.
  FillRect(c, 0, 485, kPageW, kPageH - 485, Near(219, 219, 219));
  FillRect(c, 0, 485, kPageW, 1, Near(190, 186, 182));
  TextStyle hint{12, Near(120, 96, 88), Face::Gothic, true};
  Label(c, 8, 493, 340, 16, Word("SubstHint"), hint);
  return {std::move(f)};
}

// ---- The mode titles ---------------------------------------------------------------
//
// Each is drawn at (8, 70): the mode's tag left of the column labels, which
// start over the rows at x 56 (48 in the picture); transparent below, where
// the tags of the runners' bases or the batting places stand left of their
// rows.

Frame Title(const std::string& mode, const std::vector<std::pair<int, std::string>>& cells, int height) {
  int w = 48;
  for (const auto& cell : cells) w += cell.first;
  Frame f{Canvas(w, height, kKey), kKey};
  Canvas& c = f.canvas;
  Tag(c, 0, 0, 46, mode, TextWidth(mode, TextStyle{11, kWhite, Face::Gothic, true}) > 44 ? 10 : 11);
  Cells(c, 48, 0, cells);
  return f;
}

std::vector<Frame> HitterTitle() {
  auto cells = NameCells();
  cells.push_back({kFormW, Word("SubstForm")});
  return {Title(Word("SubstHitter"), cells, kRowH)};
}

std::vector<Frame> RunnerTitle() {
  auto cells = NameCells();
  cells.push_back({kFormW, Word("SubstRunning")});
  // The bases' rows stand at y 90, 154 and 218 of the page.
  Frame f = Title(Word("SubstRunner"), cells, 218 + kRowH - 70);
  const char* const bases[3] = {"SubstFirstBase", "SubstSecondBase", "SubstThirdBase"};
  for (int k = 0; k < 3; ++k) Tag(f.canvas, 8, 20 + 64 * k, 38, Word(bases[k]));
  return {std::move(f)};
}

std::vector<Frame> PitcherTitle() {
  auto cells = NameCells();
  cells.push_back({kPositionW, Word("SubstPosition")});
  cells.push_back({kPitchesW, Word("SubstPitches")});
  return {Title(Word("SubstPitcher"), cells, kRowH)};
}

std::vector<Frame> DefenceTitle() {
  auto cells = NameCells();
  cells.push_back({kPositionW, Word("SubstPosition")});
  Frame f = Title(Word("SubstDefence"), cells, kRowH * 10);
  TextStyle ts{11, C(kBand), Face::Gothic, true};
  for (int k = 0; k < 9; ++k) Label(f.canvas, 16, kRowH * (k + 1), 30, kRowH, std::to_string(k + 1), ts);
  return {std::move(f)};
}

// ---- The bench's headers -----------------------------------------------------------

std::vector<Frame> BenchHeader() {
  Frame f{Canvas(46, kRowH, kKey), kKey};
  Tag(f.canvas, 0, 0, 46, Word("SubstBench"));
  return {std::move(f)};
}

std::vector<Frame> BenchColumns() {
  auto cells = NameCells();
  cells.push_back({kFormW, Word("SubstForm")});
  Frame f{Canvas(kNumberW + kNameW + kYearW + kFormW, kRowH, kWhite), -1};
  Cells(f.canvas, 0, 0, cells);
  return {std::move(f)};
}

// One plain frame, loaded with the window's pictures.
std::vector<Frame> PlainFrame() {
  Frame f{Canvas(46, kRowH, kWhite), -1};
  FillRoundRect(f.canvas, 0, 0, 46, kRowH, 3, C(kBand));
  return {std::move(f)};
}

std::vector<PictureMaker> Makers() {
  return {
      {"siai_stamem\\Ko_bg.V12", [] { return Background(); }},
      {"siai_stamem\\Ko_Bpt.V12", [] { return HitterTitle(); }},
      {"siai_stamem\\Ko_Fpt.V12", [] { return DefenceTitle(); }},
      {"siai_stamem\\Ko_Ppt.V12", [] { return PitcherTitle(); }},
      {"siai_stamem\\KO_RPT.V12", [] { return RunnerTitle(); }},
      {"siai_stamem\\SMMN_02.V12", [] { return BenchColumns(); }},
      {"siai_stamem\\SMPT_01.V12", [] { return PlainFrame(); }},
      {"siai_stamem\\SMPT_02.V12", [] { return BenchHeader(); }},
  };
}

}  // namespace
}  // namespace draw_substitution

void AddSubstitutionPictures(std::vector<PictureMaker>& out) {
  const std::vector<PictureMaker> mine = draw_substitution::Makers();
  out.insert(out.end(), mine.begin(), mine.end());
}

bool SubstArt_CheckWords(std::string* report) {
  std::vector<std::string> faults;
  draw_substitution::t_faults = &faults;
  for (const PictureMaker& m : draw_substitution::Makers()) m.draw();
  draw_substitution::t_faults = nullptr;
  report->clear();
  for (const std::string& f : faults) *report += f + "\n";
  return faults.empty();
}

bool WriteSubstitutionSheet(const std::string& path) {
  std::vector<SheetItem> items;
  // The page as the window opens in each mode: the background with the
  // bench's headers, the card places and the mode's title.
  const std::vector<Frame> bg = draw_substitution::Background();
  const std::vector<Frame> header = draw_substitution::BenchHeader();
  const std::vector<Frame> columns = draw_substitution::BenchColumns();
  const struct {
    const char* caption;
    std::vector<Frame> (*title)();
  } modes[4] = {{"Ko_bg with Ko_Bpt (pinch hitter)", draw_substitution::HitterTitle},
                {"Ko_bg with KO_RPT (pinch runner)", draw_substitution::RunnerTitle},
                {"Ko_bg with Ko_Ppt (pitcher change)", draw_substitution::PitcherTitle},
                {"Ko_bg with Ko_Fpt (defensive change)", draw_substitution::DefenceTitle}};
  for (const auto& mode : modes) {
    Frame page{bg[0].canvas, -1};
    Blit(page.canvas, header[0].canvas, 370, 110);
    Blit(page.canvas, columns[0].canvas, 418, 110, -1);
    Blit(page.canvas, mode.title()[0].canvas, 8, 70);
    items.push_back({mode.caption, page});
  }
  for (const PictureMaker& m : draw_substitution::Makers()) {
    if (m.path == "siai_stamem\\Ko_bg.V12") continue;
    const std::vector<Frame> frames = m.draw();
    items.push_back({m.path.substr(m.path.find('\\') + 1), frames[0]});
  }
  return WriteSheet(path, "Substitution window (siai_stamem)", items, 1400);
}

}  // namespace art
