// The shared picture set loaded at start-up: digit fonts, grade letters,
// number and grade plates, position, hand and form badges, condition
// faces, star signs and blood types, the list's header sheets and the
// school-list pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_shared {
namespace {

// A word of the shared plates and headings, from shared.lines.
const char* W(const char* key) { return art::Label("shared.lines", key); }

// Height of the list's header cells; HeaderSheet and OneHeader share it, so captions from either
// stand level in one row. The widths come per cell.
constexpr int kCellH = 20;

// ---- Picture-font digits ------------------------------------------------

// The character of glyph frame n: '0' + n, with '.', '/', '(', ')' in the
// frames of ':', ';', '<', '=' and a dash for the escape frame 14.
std::string GlyphOf(int n) {
  // Cases 15 and 16 give what the default would give as well. From 17 on the sum runs through the
  // capitals: '0' + 17 is 'A' and '0' + 42 is 'Z', the last frame DigitFont asks for.
  switch (n) {
    case 10: return ".";
    case 11: return "/";
    case 12: return "(";
    case 13: return ")";
    case 14: return "-";
    case 15: return "?";
    case 16: return "@";
    default: return std::string(1, static_cast<char>('0' + n));
  }
}

// Makes one 8 x 13 frame per character, 43 in all: ten digits, the signs of GlyphOf and the 26
// capitals. The outline is an int so that -1 can lie outside the palette indices 0 to 255 and
// stand for no outline.
std::vector<Frame> DigitFont(std::uint8_t ink, int outline) {
  return Frames(43, 8, 13, [&](Canvas& c, int n) {
    TextStyle ts{12, ink, Face::Gothic, true};
    ts.outline = outline;
    TextCentred(c, 0, 0, 8, 13, GlyphOf(n), ts);
  });
}

// Sets the two fractions 1/3 (frame 0) and 2/3 (frame 1) pixel by pixel, in the cell size of
// DigitFont. Ink and outline take the same values as there, so the two fonts can be made in
// matching pairs.
std::vector<Frame> Fractions(std::uint8_t ink, int outline) {
  return Frames(2, 8, 13, [&](Canvas& c, int n) {
    // A small numerator over a slash over a small denominator.
    const std::uint8_t o = outline >= 0 ? static_cast<std::uint8_t>(outline) : kKey;
    // Lays the outline round one ink pixel. It takes only pixels that still hold kKey, so it
    // depends on a canvas that starts out filled with kKey.
    auto dot = [&](int x, int y) {
      if (outline >= 0) {
        // d walks the 3 x 3 block round the pixel: d = 0 is up and left, d = 4 the pixel itself, d
        // = 8 down and right. Ink at x = 6 reaches the last column, 7; the Inside test guards the
        // canvas edge before At reads it.
        for (int d = 0; d < 9; ++d) {
          if (c.Inside(x + d % 3 - 1, y + d / 3 - 1) && c.At(x + d % 3 - 1, y + d / 3 - 1) == kKey) {
            c.Set(x + d % 3 - 1, y + d / 3 - 1, o);
          }
        }
      }
    };
    // Numerator 1 or 2 (3 x 5), denominator 3 (3 x 5), slash between.
    static const char* kDigits[3] = {" # ## # # ###", "###  #####  ###", "###  # ##  ####"};
    (void)kDigits;
    // The ink pixels are gathered first, because the list is walked twice below, once for the
    // outline and once for the ink.
    std::vector<std::pair<int, int>> ink_px;
    auto put = [&](int x, int y) { ink_px.emplace_back(x, y); };
    // The numerator fills columns 1 to 3 and rows 1 to 5. The 1 is a stem in column 2 with a flag
    // at (1, 2).
    if (n == 0) {
      for (int y = 1; y <= 5; ++y) put(2, y);
      put(1, 2);
    } else {
      // The 2, row by row: a full bar, the right pixel, a full bar, the left pixel, a full bar.
      put(1, 1); put(2, 1); put(3, 1); put(3, 2); put(1, 3); put(2, 3); put(3, 3); put(1, 4); put(1, 5); put(2, 5); put(3, 5);
    }
    // The slash falls from (6, 4) at the right to (1, 9) at the left, passing between the
    // numerator above and the denominator below.
    for (int i = 0; i < 6; ++i) put(6 - i, 4 + i);
    // The denominator 3 in columns 4 to 6 and rows 7 to 11, the same for both frames.
    put(4, 7); put(5, 7); put(6, 7); put(6, 8); put(5, 9); put(6, 9); put(6, 10); put(4, 11); put(5, 11); put(6, 11);
    // Outline for the whole figure goes down before the ink. A pixel that a neighbour's outline
    // has covered gets its ink back in the second pass.
    for (auto [x, y] : ink_px) dot(x, y);
    for (auto [x, y] : ink_px) c.Set(x, y, ink);
  });
}

// ---- Grade letters --------------------------------------------------------

const Rgb kGradeColour[8] = {{226, 160, 20}, {220, 60, 60}, {236, 120, 40}, {196, 176, 30},
                             {70, 160, 70},  {60, 110, 200}, {110, 110, 130}, {150, 150, 150}};
// Runs parallel to kGradeColour: one index picks both letter and colour, so a grade added or moved
// in one table must be added or moved in the other.
const char* const kGradeLetter[8] = {"S", "A", "B", "C", "D", "E", "F", "-"};

// Frames 0-6 the grades S to F, 7 no value, 8 the mark of a hidden value.
std::vector<Frame> GradeLetters() {
  // The letters take their colours through Near, which may pick any index; the maker of this
  // picture passes the frames through KeepOutOfUniforms to move those the match rewrites.
  return Frames(9, 16, 16, [](Canvas& c, int n) {
    // The hidden mark has to return before the colour lookup: kGradeColour has eight entries, so
    // index 8 would read past its end.
    if (n == 8) {
      FillRoundRect(c, 1, 1, 14, 14, 3, NearFixed(70, 80, 110));
      FillRoundRect(c, 2, 2, 12, 12, 2, NearFixed(150, 160, 190));
      TextStyle ts{13, kWhite, Face::Gothic, true};
      ts.outline = NearFixed(50, 56, 80);
      TextCentred(c, 0, 0, 16, 16, "?", ts);
      return;
    }
    const Rgb col = kGradeColour[n];
    // No value is drawn as a plain 8 x 2 bar in the middle of the cell, without the font.
    if (n == 7) {
      FillRect(c, 4, 7, 8, 2, Near(col.r, col.g, col.b));
      return;
    }
    TextStyle ts{15, Near(col.r, col.g, col.b), Face::Gothic, true};
    // A third of the letter's own colour gives a dark rim in the same hue: S at (226, 160, 20)
    // gets about (75, 53, 6).
    ts.outline = Near(col.r / 3, col.g / 3, col.b / 3);
    TextCentred(c, 0, 0, 16, 16, kGradeLetter[n], ts);
  });
}

// ---- Plates -----------------------------------------------------------------

std::vector<Frame> NumberPlates(int count, Rgb face, bool captain, int blank_from) {
  // Frame n shows the number n + 1. Frames from blank_from on are grey plates without a number,
  // and a negative blank_from means there are none.
  return Frames(count, 26, 16, [=](Canvas& c, int n) {
    const bool blank = blank_from >= 0 && n >= blank_from;
    // With a captain, every numbered plate carries the mark, and of the blanks only the second.
    // For 18 frames with blank_from 16, frames 0 to 15 are the numbers 1 to 16 with the mark, 16
    // is blank without it and 17 blank with it.
    const bool cap = captain && (!blank || n == blank_from + 1);
    Plate(c, 0, 0, 26, 16, blank ? Rgb{170, 170, 176} : face, blank ? "" : std::to_string(n + 1), 11,
          blank ? kWhite : kGrey0);
    if (cap) {
      // The captain's mark: a small gold corner.
      FillPolygon(c, {{18, 0}, {26, 0}, {26, 8}}, Near(236, 180, 30));
    }
    // The empty label made Plate skip its text, so this bar is what shows in place of a number.
    if (blank) FillRect(c, 9, 7, 8, 2, Near(240, 240, 240));
  });
}

std::vector<Frame> GradePlates(Rgb face) {
  // Frame n is the school year n + 1 followed by the word for year. The face is the same for the
  // three frames; callers tell the sets apart by colour.
  return Frames(3, 34, 16,
                [=](Canvas& c, int n) { Plate(c, 0, 0, 34, 16, face, std::to_string(n + 1) + W("Year"), 11); });
}

// The frame count follows the number of labels, so a label added at the end becomes a new last
// frame, while one put in the middle shifts the frames behind it.
std::vector<Frame> LabelPlates(const std::vector<std::string>& labels, int w, const std::vector<Rgb>& faces) {
  return Frames(static_cast<int>(labels.size()), w, 16, [&](Canvas& c, int n) {
    // Faces repeat when there are fewer of them than labels: with two faces, label 5 takes face 1.
    // The list must hold at least one face, or the remainder would divide by zero.
    const Rgb f = faces[static_cast<std::size_t>(n) % faces.size()];
    Plate(c, 0, 0, w, 16, f, labels[static_cast<std::size_t>(n)], 10);
  });
}

// The words of the pitching forms 0..3 (over, side, under, tornado) and of
// the batting forms 0..2 (standard, one-legged, pendulum), as the form bits
// of a player count them: one list for every plate that names a form (the
// player list's and the cards'), so that a list and a card never name one
// player's form differently.
const std::vector<std::string> kPitchingFormWords = {W("Overhand"), W("Sidearm"), W("Underhand"), W("Tornado")};
const std::vector<std::string> kBattingFormWords = {W("Standard"), W("OneLegged"), W("Pendulum")};
// One face per entry of kPitchingFormWords, in the same order; the last form alone has a colour of
// its own.
const std::vector<Rgb> kPitchingFormFaces = {{110, 120, 150}, {110, 120, 150}, {110, 120, 150}, {170, 90, 60}};
// One face per entry of kBattingFormWords. LabelPlates wraps round on a short list, so a missing
// face would show as a repeated colour and not as an error.
const std::vector<Rgb> kBattingFormFaces = {{110, 120, 150}, {150, 100, 60}, {90, 130, 110}};
const std::string kFormChanging = W("FormChanging");
constexpr Rgb kFormChangingFace{150, 150, 150};

// Takes the list by value, so the added entry goes to a copy and the shared form lists keep their
// length for the player list's plates. T is deduced from both arguments, so the last entry must
// have exactly the list's element type.
template <typename T>
std::vector<T> With(std::vector<T> list, const T& last) {
  list.push_back(last);
  return list;
}

// The list's narrow plates hold the plain forms only, four frames here and three for batting. The
// cards add the frame of a form change through With.
std::vector<Frame> PitchingForms() { return LabelPlates(kPitchingFormWords, 36, kPitchingFormFaces); }
std::vector<Frame> BattingForms() { return LabelPlates(kBattingFormWords, 36, kBattingFormFaces); }

// Position order, pitcher first and right field last. kPositionShort and kPositionFace follow the
// same order, so the long and short plates of a position share a frame number and a colour.
const std::vector<std::string> kPositions = {"投手", "捕手", "一塁手", "二塁手", "三塁手", "遊撃手", "左翼手", "中堅手", "右翼手"};
const std::vector<std::string> kPositionShort = {"投", "捕", "一", "二", "三", "遊", "左", "中", "右"};
// Red for the pitcher, blue for the catcher, green for the four infielders and orange for the
// three outfielders.
const std::vector<Rgb> kPositionFace = {{200, 70, 60},  {60, 110, 190}, {70, 150, 80},  {70, 150, 80}, {70, 150, 80},
                                        {70, 150, 80},  {200, 140, 40}, {200, 140, 40}, {200, 140, 40}};

// ---- Condition faces ------------------------------------------------------------

std::vector<Frame> ConditionFaces() {
  // Seven conditions (best first; 5 and 6 the two below the worst grade),
  // four blink phases each.
  const Rgb face[7] = {{250, 140, 40}, {250, 200, 50}, {120, 190, 90}, {90, 150, 220},
                       {140, 110, 190}, {150, 150, 160}, {170, 70, 70}};
  // Frames run condition by condition: frame = condition x 4 + phase. Frame 13 is condition 3 in
  // phase 1, with the eyes half shut.
  return Frames(28, 16, 16, [&](Canvas& c, int n) {
    const int g = n / 4, phase = n % 4;
    const Rgb f = face[g];
    const std::uint8_t ink = kGrey0;
    // A full disc in half the colour, then a disc one pixel smaller all round in the colour
    // itself, which leaves a dark rim.
    FillEllipse(c, 0, 0, 16, 16, Near(f.r / 2, f.g / 2, f.b / 2));
    FillEllipse(c, 1, 1, 14, 14, Near(f.r, f.g, f.b));
    FillEllipse(c, 3, 2, 7, 4, Shade(Near(f.r, f.g, f.b), 40));
    // Eyes: open, half, closed, half.
    const int lid = phase == 2 ? 2 : (phase % 2 == 1 ? 1 : 0);
    // The lid comes down from above: open eyes cover rows 5 to 7 and half-open ones rows 6 and 7,
    // so the lower edge stays put. Closed eyes are a flat stroke three pixels wide in row 6.
    for (int ex : {5, 10}) {
      if (lid == 2) {
        FillRect(c, ex - 1, 6, 3, 1, ink);
      } else {
        FillRect(c, ex, 5 + lid, 1, 3 - lid, ink);
      }
    }
    // Mouth: a smile for the good grades, flat for the middle, a frown below.
    switch (g) {
      // An open smile: the ink ellipse is drawn whole, then its top two rows are painted over in
      // the face colour. The order matters, as the second fill cuts the first.
      case 0: FillEllipse(c, 4, 8, 8, 5, ink); FillRect(c, 4, 8, 8, 2, Near(f.r, f.g, f.b)); break;
      // The mouth's corners sit at row 10 and its middle at row 11, a light smile; condition 3
      // turns these about, with the corners at row 12.
      case 1: Line(c, 5, 10, 7, 11, ink); Line(c, 8, 11, 10, 10, ink); break;
      case 2: FillRect(c, 5, 11, 6, 1, ink); break;
      case 3: Line(c, 5, 12, 7, 11, ink); Line(c, 8, 11, 10, 12, ink); break;
      // Conditions 4 to 6 share the deep frown and a pale blue drop beside the right eye; only the
      // face colour tells them apart.
      default: Line(c, 4, 12, 7, 10, ink); Line(c, 8, 10, 11, 12, ink); c.Set(11, 7, Near(120, 180, 255)); break;
    }
  });
}

// ---- Header sheets ----------------------------------------------------------------

struct Head {
  // A plain pointer to a literal or to a word from W; Head does not own it, so the text has to
  // live as long as the tables do. An empty string gives a cell without a caption.
  const char* label;
  // Width of the cell in pixels; each frame of a sheet gets a canvas of exactly this width.
  int width;
};

// Caption frames of the list's first header sheet, by frame number.
const Head kSheet1[74] = {{"背番号", 32},
                          {"名前", 88},
                          {"学年", 40},
                          {"投", 46},
                          {"投法", 40},
                          {"打法", 40},
                          {"体調", 40},
                          {"センス", 40},
                          {"根性", 40},
                          {"やる気", 40},
                          {"経験", 40},
                          {W("Control"), 40},
                          {"球威", 40},
                          {"スタミナ", 40},
                          {"球速", 72},
                          {W("BreakLeft"), 40},
                          {W("BreakLeftDown"), 40},
                          {W("BreakDown"), 40},
                          {W("BreakDownRight"), 40},
                          {W("BreakRight"), 40},
                          {"ミート", 40},
                          {"選球眼", 40},
                          {"パワー", 40},
                          {"バント", 40},
                          {"走力", 40},
                          {"肩力", 40},
                          {W("FieldPitcher"), 40},
                          {W("FieldCatcher"), 40},
                          {W("FieldFirst"), 40},
                          {W("FieldSecond"), 40},
                          {W("FieldThird"), 40},
                          {W("FieldShort"), 40},
                          {W("FieldOutfield"), 40},
                          {"特性", 72},
                          {W("Appearances"), 40},
                          {"防御率", 48},
                          {"勝", 40},
                          {"敗", 40},
                          {"完投", 40},
                          {"完封", 40},
                          {W("HitsAllowed"), 64},
                          {W("WalksHitBatters"), 64},
                          {"奪三振", 40},
                          {"失点", 40},
                          {"自責点", 40},
                          {"試合", 40},
                          {"打率(対左)", 112},
                          {"打数", 40},
                          {W("Hits"), 40},
                          {"二塁打", 40},
                          {"三塁打", 40},
                          {"本塁打", 40},
                          {"打点", 40},
                          {"三振", 40},
                          {W("Sacrifices"), 64},
                          {W("Walks"), 64},
                          {"死球", 40},
                          {"盗塁", 40},
                          {"失策", 40},
                          {"", 40},
                          {"打", 46},
                          {W("HomersAllowed"), 40},
                          {W("HitBatters"), 40},
                          {W("VersusLefty"), 40},
                          {W("SacrificeFlies"), 40},
                          {"敬遠", 40},
                          {"得点", 40},
                          {"", 40},
                          {"", 40},
                          {W("BattingOrder"), 32},
                          {"度胸", 40},
                          {"", 40},
                          {"精神力", 40},
                          {W("Teamwork"), 40}};
// Frame numbers are the places in this table, so the empty entry holds frame 2 and keeps the last
// caption at 3.
const Head kSheet2[4] = {{"ポジション", 72}, {"体力/最大", 80}, {"", 40}, {W("InningsPitched"), 48}};

// Paints the whole canvas it is given and takes every measure from c.w and c.h, so one routine
// serves all cell widths. Clicked swaps the blue look with light text for a gold one with dark
// text.
void HeaderCell(Canvas& c, const std::string& label, bool clicked) {
  const Rgb top = clicked ? Rgb{250, 214, 120} : Rgb{92, 122, 190};
  const Rgb bottom = clicked ? Rgb{220, 160, 50} : Rgb{52, 80, 146};
  Gradient(c, 0, 0, c.w, c.h, Ramp(top, bottom, 5));
  FillRect(c, 0, 0, c.w, 1, Near(top.r + 20, top.g + 20, top.b + 20));
  // The right and bottom edges in half the lower colour part a cell from its neighbour and from
  // the rows below. They come after the gradient, which would cover them.
  FillRect(c, c.w - 1, 0, 1, c.h, Near(bottom.r / 2, bottom.g / 2, bottom.b / 2));
  FillRect(c, 0, c.h - 1, c.w, 1, Near(bottom.r / 2, bottom.g / 2, bottom.b / 2));
  if (label.empty()) return;
  TextStyle ts{12, clicked ? kGrey0 : kWhite, Face::Gothic, false};
  // A caption needs one free pixel on each side: in a 40 wide cell it may take 38. A wider one is
  // set at 10 instead of 12; that is the only step, so new captions have to be chosen to fit at
  // 10.
  if (TextWidth(label, ts) > c.w - 2) ts.size = 10;
  TextCentred(c, 0, 0, c.w, c.h, label, ts);
}

// N is deduced from the table, so the sheet has one frame per entry. The clicked and unclicked
// sheets are made from the same table, which keeps their frame numbers and widths equal.
template <std::size_t N>
std::vector<Frame> HeaderSheet(const Head (&heads)[N], bool clicked) {
  std::vector<Frame> out;
  for (const Head& h : heads) {
    // Builds each frame by hand because the widths differ, while Frames takes one size for all. A
    // key of -1 equals no palette index, so no pixel counts as the transparent one.
    Frame f{Canvas(h.width, kCellH, kWhite), -1};
    HeaderCell(f.canvas, h.label, clicked);
    out.push_back(std::move(f));
  }
  return out;
}

// A one-frame sheet in the unclicked look, for headings that stand outside the two tables.
std::vector<Frame> OneHeader(int w, const char* label) {
  std::vector<Frame> out;
  Frame f{Canvas(w, kCellH, kWhite), -1};
  HeaderCell(f.canvas, label, false);
  out.push_back(std::move(f));
  return out;
}

// ---- Marks ------------------------------------------------------------------------

std::vector<Frame> SexMarks() {
  // Frame 0 is the male mark in blue, frame 1 the female mark in rose.
  return Frames(2, 16, 16, [](Canvas& c, int n) {
    const std::uint8_t col = n == 0 ? Near(50, 100, 210) : Near(226, 70, 120);
    FillEllipse(c, 0, 0, 16, 16, col);
    TextStyle ts{12, kWhite, Face::Gothic, true};
    TextCentred(c, 0, 0, 16, 16, n == 0 ? W("Male") : W("Female"), ts);
  });
}

std::vector<Frame> PushMarker() {
  return Frames(2, 12, 10, [](Canvas& c, int n) {
    const int d = n;  // the second frame bobs one pixel down
    // A dark triangle with a smaller yellow one inside leaves a dark border. The tip is at 9 in
    // the first frame and at 10, the full height of the canvas, in the second, so there is no room
    // for a larger bob.
    FillPolygon(c, {{0, 1.0 + d}, {12, 1.0 + d}, {6, 9.0 + d}}, Near(60, 60, 70));
    FillPolygon(c, {{1, 1.0 + d}, {11, 1.0 + d}, {6, 7.5 + d}}, Near(250, 200, 60));
  });
}

std::vector<Frame> LevelBars() {
  // Five levels, frame 0 the highest: filled boxes out of five.
  return Frames(5, 34, 16, [](Canvas& c, int n) {
    // Frame 0 fills all five boxes and frame 4 just one; no frame is wholly empty.
    const int filled = 5 - n;
    for (int i = 0; i < 5; ++i) {
      const bool on = i < filled;
      // Boxes are 5 wide and start every 6 pixels, so one pixel stays between them and the last
      // ends at column 29 of 34. The inner fill is one pixel smaller on each side and leaves the
      // dark frame.
      FillRect(c, 1 + 6 * i, 4, 5, 9, Near(40, 40, 60));
      FillRect(c, 2 + 6 * i, 5, 3, 7, on ? Near(80, 200, 90) : Near(200, 200, 206));
    }
  });
}

std::vector<Frame> KindWords() {
  // The eleven kind words put before a school's name, in the order of the
  // kind numbers: public by prefecture, city, town, village, private,
  // national.
  static const std::vector<std::string> kWords = {"都立", "道立", "府立", "県立", "市立", "町立",
                                                  "村立", "組立", "私立", "国立", "公立"};
  // One face for each word, in step with kWords: the first four share the blue, the next four the
  // green, and the last three have their own. A word put in the middle needs its face at the same
  // place.
  return LabelPlates(kWords, 24, {{90, 120, 170}, {90, 120, 170}, {90, 120, 170}, {90, 120, 170}, {70, 140, 110},
                                   {70, 140, 110}, {70, 140, 110}, {70, 140, 110}, {190, 100, 60}, {150, 90, 160},
                                   {110, 110, 130}});
}

// Tabs of the player list's display modes: frame i the label of tab i.
std::vector<Frame> ModeTabs(bool selected) {
  // Built on the first call and then shared by the selected and the unselected set, so tab i
  // carries the same label in both.
  static const char* const kTabs[11] = {
      W("TabAll"), W("TabThirdYear"),  W("TabSecondYear"),  W("TabFirstYear"), W("TabStarters"), "投手",
      "捕手",      W("TabInfielders"), W("TabOutfielders"), "投手成績",        "打者成績"};
  return Frames(11, 64, 16, [selected](Canvas& c, int n) {
    const Rgb top = selected ? Rgb{250, 214, 120} : Rgb{120, 146, 206};
    const Rgb bottom = selected ? Rgb{226, 166, 60} : Rgb{70, 96, 160};
    // The shape is 20 high on a canvas of 16, so its lower round corners fall below the edge: the
    // tab is round on top and runs straight off the bottom.
    FillRoundRect(c, 0, 0, 64, 20, 5, Near(bottom.r / 2, bottom.g / 2, bottom.b / 2));
    // The gradient goes on a canvas of its own, one pixel in from the dark shape. Its two top
    // corner pixels are set back to kKey after the gradient, so that the body's corners are not
    // square.
    Canvas body(62, 18, kKey);
    Gradient(body, 0, 0, 62, 18, Ramp(top, bottom, 4));
    FillRect(body, 0, 0, 1, 1, kKey);
    FillRect(body, 61, 0, 1, 1, kKey);
    Blit(c, body, 1, 1);
    TextStyle ts{12, selected ? kGrey0 : kWhite, Face::Gothic, selected};
    TextCentred(c, 0, 1, 64, 15, kTabs[n], ts);
  });
}

// The order is the frame order of the region plates, and the list of ten faces where that picture
// is added runs in step with it.
const std::vector<std::string> kRegions = {W("Hokkaido"), W("Tohoku"), W("Kanto"),   W("Tokyo"),   W("Hokushinetsu"),
                                           W("Tokai"),    W("Kinki"),  W("Chugoku"), W("Shikoku"), W("Kyushu")};

// The pictures the match draws into its views keep out of the uniform
// blocks and the shadow key, which the match rewrites every half-inning.
std::vector<Frame> KeepOutOfUniforms(std::vector<Frame> frames) {
  // Takes the frames by value and recolours that copy in place, so a maker can wrap its result
  // directly.
  const Rgb* p = Palette();
  for (Frame& f : frames) {
    for (std::uint8_t& v : f.canvas.px) {
      // An index from kUniformA to kShadowKey, both ends included, is replaced by a near one for
      // the same palette colour. The frame's own key is left alone, or its transparent pixels
      // would turn solid; it is compared as an int because it may be -1.
      if (v >= kUniformA && v <= kShadowKey && static_cast<int>(v) != f.key) v = NearFixed(p[v].r, p[v].g, p[v].b);
    }
  }
  return frames;
}

}  // namespace
}  // namespace draw_shared

// Draws a bordered plate in three layers: a dark round shape, a gradient face one pixel smaller on
// each side, and the label. w and h must be greater than 2, as the face is a canvas of w - 2 by h
// - 2.
void Plate(Canvas& c, int x, int y, int w, int h, Rgb face, const std::string& label, int text_size, std::uint8_t ink) {
  // The border is the face at 45 percent: (200, 70, 60) becomes (90, 31, 27).
  FillRoundRect(c, x, y, w, h, 3, Near(face.r * 45 / 100, face.g * 45 / 100, face.b * 45 / 100));
  Canvas inner(w - 2, h - 2, kKey);
  // The value 1 is only a marker here, not a colour to show: it tells the inside of the round
  // shape from its corners, which keep kKey.
  FillRoundRect(inner, 0, 0, w - 2, h - 2, 2, 1);
  Canvas grad(w - 2, h - 2, kKey);
  // The gradient starts 40 lighter than the face, held at 255. For a red of 240 the sum is 280,
  // which would wrap to 24 in a byte and turn the light edge dark.
  Gradient(grad, 0, 0, w - 2, h - 2,
           Ramp({static_cast<std::uint8_t>(std::min(255, face.r + 40)), static_cast<std::uint8_t>(std::min(255, face.g + 40)),
                 static_cast<std::uint8_t>(std::min(255, face.b + 40))},
                face, 4));
  // Gradient fills a plain rectangle, so its pixels are taken over only where the marker stands.
  // Both canvases have the same size, so one index means the same pixel in each.
  for (std::size_t i = 0; i < inner.px.size(); ++i) {
    if (inner.px[i] == 1) inner.px[i] = grad.px[i];
  }
  Blit(c, inner, x + 1, y + 1);
  // An empty label leaves the bare plate, which the blank number plates rely on.
  if (!label.empty()) {
    // A label wider than the plate's face is set smaller until it fits
    // (three characters on the narrow region plates).
    TextStyle ts{text_size, ink, Face::Gothic, false};
    // The first step drops two sizes at once but not below 8, so 11 becomes 9 and 10 becomes 8.
    // After that the size falls by one at a time and stops at 6, even if the label is still too
    // wide.
    if (TextWidth(label, ts) > w - 2) ts.size = std::max(8, text_size - 2);
    while (ts.size > 6 && TextWidth(label, ts) > w - 2) --ts.size;
    TextCentred(c, x, y, w, h, label, ts);
  }
}

// Only files each path with the function that makes its frames; the drawing happens when a maker
// is called. The functions capture nothing, so they stay valid after this call and can run in any
// order.
void AddSharedPictures(std::vector<PictureMaker>& out) {
  const Rgb paper{238, 238, 228}, gold{240, 200, 90}, sky{170, 206, 240};
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("system\\Alphabet.v12", [] { return draw_shared::KeepOutOfUniforms(draw_shared::GradeLetters()); });
  // Sixteen numbers with the captain's corner, then the two blanks, without and with it.
  add("system\\Nm_nmb2.v12", [] { return draw_shared::NumberPlates(18, {240, 200, 90}, true, 16); });
  add("system\\Nm_nmbr.v12", [] { return draw_shared::NumberPlates(20, {238, 238, 228}, false, -1); });
  add("system\\Nm_nmb3.v12", [] { return draw_shared::NumberPlates(20, {170, 206, 240}, false, -1); });
  // The three files differ only in face colour; the year is the frame inside each file.
  add("system\\Nplt_1.v12", [] { return draw_shared::GradePlates({70, 150, 80}); });
  add("system\\Nplt_2.v12", [] { return draw_shared::GradePlates({60, 110, 190}); });
  add("system\\Nplt_3.v12", [] { return draw_shared::GradePlates({200, 70, 60}); });
  add("system\\Ssmn_sb.v12",
      [] { return draw_shared::LabelPlates(draw_shared::kPositions, 64, draw_shared::kPositionFace); });
  // Two throwing hands, then three batting sides. Right is red and left blue in both groups, and
  // the switch hitter has purple.
  add("system\\Ssmn_td.v12", [] {
    return draw_shared::LabelPlates({draw_shared::W("RightThrow"), draw_shared::W("LeftThrow"), "右打", "左打", "両打"},
                                    28, {{200, 90, 60}, {60, 110, 190}, {200, 90, 60}, {60, 110, 190}, {120, 90, 170}});
  });
  add("system\\Ssmn_th.v12", [] { return draw_shared::PitchingForms(); });
  add("system\\Ssmn_dh.v12", [] { return draw_shared::BattingForms(); });
  // The sheets ending in a are the normal look, those ending in c the clicked one.
  add("system\\Ssmn_01a.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet1, false); });
  add("system\\Ssmn_01c.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet1, true); });
  add("system\\Ssmn_02a.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet2, false); });
  add("system\\Ssmn_02c.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet2, true); });
  // The same glyphs in three inks; only the white set gets an outline, in kGrey0. The fraction
  // files below follow the same pattern without a red set.
  add("system\\SSFN1_B.V12", [] { return draw_shared::DigitFont(kGrey0, -1); });
  add("system\\SSFN1_W.V12", [] { return draw_shared::DigitFont(kWhite, kGrey0); });
  add("system\\SSFN1_R.V12", [] { return draw_shared::DigitFont(Near(210, 30, 40), -1); });
  add("system\\SSFN2_B.V12", [] { return draw_shared::Fractions(kGrey0, -1); });
  add("system\\SSFN2_W.V12", [] { return draw_shared::Fractions(kWhite, kGrey0); });
  add("system\\tych.v12", [] { return draw_shared::KeepOutOfUniforms(draw_shared::ConditionFaces()); });
  // Twelve signs and four dashes fill up sixteen frames. The two faces take turns, so even frames
  // are violet and odd ones blue.
  add("system\\SSpt_01.V12", [] {
    return draw_shared::LabelPlates({"牡羊座", "牡牛座", "双子座", "蟹座", "獅子座", "乙女座", "天秤座", "蠍座",
                                     "射手座", "山羊座", "水瓶座", "魚座", "―", "―", "―", "―"},
                                    44, {{120, 100, 180}, {90, 130, 190}});
  });
  add("system\\SSpt_02.V12", [] {
    return draw_shared::LabelPlates(
        {draw_shared::W("TypeA"), draw_shared::W("TypeB"), draw_shared::W("TypeO"), draw_shared::W("TypeAB")}, 30,
        {{200, 70, 70}, {60, 110, 190}, {200, 150, 40}, {70, 150, 80}});
  });
  add("system\\Mnm_pt01.v12", [] { return draw_shared::SexMarks(); });
  add("system\\Push01.v12", [] { return draw_shared::PushMarker(); });
  add("team_i\\gsrenpt.v12", [] { return draw_shared::LevelBars(); });
  add("siai\\td_nmbr.v12", [] {
    return draw_shared::KeepOutOfUniforms(draw_shared::NumberPlates(32, {238, 238, 228}, false, -1));
  });
  // Sixteen frames in four groups of four, where n / 4 picks the face and the year: frame 9 is in
  // group 2 and reads year 3 on red. Frames 12 to 15 are grey plates without a word. The four
  // frames of a group are alike.
  add("siai\\Td_nplt.v12", [] {
    return draw_shared::KeepOutOfUniforms(Frames(16, 34, 16, [](Canvas& c, int n) {
      const Rgb faces[4] = {{70, 150, 80}, {60, 110, 190}, {200, 70, 60}, {120, 120, 130}};
      Plate(c, 0, 0, 34, 16, faces[n / 4], n / 4 < 3 ? std::to_string(n / 4 + 1) + draw_shared::W("Year") : "", 11);
    }));
  });
  // The cards' form plates: the list's words, then the plate of a form
  // change under way (batting frame 3, pitching frame 4).
  add("sensyu_i\\Sspt_bat.v12", [] {
    return draw_shared::LabelPlates(
        draw_shared::With(draw_shared::kBattingFormWords, std::string(draw_shared::kFormChanging)), 48,
        draw_shared::With(draw_shared::kBattingFormFaces, draw_shared::kFormChangingFace));
  });
  add("mini\\MINIPT.v12", [] {
    return draw_shared::LabelPlates(
        draw_shared::With(draw_shared::kPitchingFormWords, std::string(draw_shared::kFormChanging)), 48,
        draw_shared::With(draw_shared::kPitchingFormFaces, draw_shared::kFormChangingFace));
  });
  // The one-character names on plates 20 wide, with the faces of the full position plates.
  add("mini\\MINIPOS.v12",
      [] { return draw_shared::LabelPlates(draw_shared::kPositionShort, 20, draw_shared::kPositionFace); });
  // The list's own copies of the cell pictures, and the school lists.
  add("pvlist\\Nm_nmb2.v12", [] { return draw_shared::NumberPlates(18, {240, 200, 90}, true, 16); });
  add("pvlist\\Nm_nmbr.v12", [] { return draw_shared::NumberPlates(20, {238, 238, 228}, false, -1); });
  add("pvlist\\Nm_nmb3.v12", [] { return draw_shared::NumberPlates(20, {170, 206, 240}, false, -1); });
  add("pvlist\\Nplt_1.v12", [] { return draw_shared::GradePlates({70, 150, 80}); });
  add("pvlist\\Nplt_2.v12", [] { return draw_shared::GradePlates({60, 110, 190}); });
  add("pvlist\\Nplt_3.v12", [] { return draw_shared::GradePlates({200, 70, 60}); });
  add("pvlist\\Ssmn_sb.v12",
      [] { return draw_shared::LabelPlates(draw_shared::kPositions, 64, draw_shared::kPositionFace); });
  add("pvlist\\Ssmn_td.v12", [] {
    return draw_shared::LabelPlates({draw_shared::W("RightThrow"), draw_shared::W("LeftThrow"), "右打", "左打", "両打"},
                                    28, {{200, 90, 60}, {60, 110, 190}, {200, 90, 60}, {60, 110, 190}, {120, 90, 170}});
  });
  add("pvlist\\Ssmn_01a.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet1, false); });
  add("pvlist\\Ssmn_01c.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet1, true); });
  add("pvlist\\Ssmn_02a.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet2, false); });
  add("pvlist\\Ssmn_02c.v12", [] { return draw_shared::HeaderSheet(draw_shared::kSheet2, true); });
  add("pvlist\\tych.v12", [] { return draw_shared::KeepOutOfUniforms(draw_shared::ConditionFaces()); });
  add("pvlist\\Ssmn_dh.v12", [] { return draw_shared::BattingForms(); });
  add("pvlist\\Ssmn_th.v12", [] { return draw_shared::PitchingForms(); });
  add("pvlist\\Mnm_pt01.v12", [] { return draw_shared::SexMarks(); });
  add("pvlist\\PfScSe05.v12", [] { return draw_shared::OneHeader(116, draw_shared::W("SchoolName")); });
  // At 28 wide the heading has 26 pixels for its word; a wider one is set at the smaller size by
  // HeaderCell.
  add("pvlist\\Pfscse07.v12", [] { return draw_shared::OneHeader(28, draw_shared::W("District")); });
  add("pvlist\\Pfscse06.v12", [] { return draw_shared::KindWords(); });
  add("pvlist\\Pfscse03.v12", [] {
    return draw_shared::LabelPlates(draw_shared::kRegions, 24,
                                    {{90, 130, 190},
                                     {80, 150, 110},
                                     {200, 110, 60},
                                     {190, 70, 90},
                                     {100, 120, 180},
                                     {190, 150, 50},
                                     {160, 80, 160},
                                     {70, 150, 160},
                                     {150, 130, 80},
                                     {200, 90, 70}});
  });
  add("pvlist\\Tokparts.v12", [] {
    // Parts of the skill column: a filled and an empty skill dot.
    return Frames(2, 10, 10, [](Canvas& c, int n) {
      // The dark disc shows as a one-pixel ring round the smaller one, so the empty dot stands out
      // on a light ground too.
      FillEllipse(c, 0, 0, 10, 10, Near(60, 60, 80));
      FillEllipse(c, 1, 1, 8, 8, n == 0 ? Near(250, 190, 50) : Near(220, 220, 226));
    });
  });
  // File a holds the eleven tabs unselected and file b the same tabs selected, under the same
  // frame numbers.
  add("system\\Ssmn2_a.v12", [] { return draw_shared::ModeTabs(false); });
  add("system\\Ssmn2_b.v12", [] { return draw_shared::ModeTabs(true); });
  (void)paper;
  (void)gold;
  (void)sky;
}

}  // namespace art
