// The record books' pictures and the school newspaper's. The record books:
// the page frame of each book (heading, list window left transparent for
// the rows), the category titles, the line and column labels and the book
// switches. The newspaper: a cream sheet with its rules, the edition tag
// and season mark of each page kind, the headlines, the photographs in
// newsprint grey, the reporters' faces, the article blocks and columns
// (horizontal text), the four-character words and the senryu (vertical
// text) and the digits of the dated events. Every word is authored in
// record.lines or newspaper.lines; each is measured against its frame.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/record_news_art.h"
#include "tools/forge/forge_text.h"

namespace art {

namespace draw_record_news {
namespace {

// Where the drawing code reports words that are missing or do not fit. It is null except while
// RecordNewsArt_CheckWords runs, which points it at its own list and draws every picture once.
// Being thread_local, it catches faults only from drawing done on the thread that set it.
thread_local std::vector<std::string>* t_faults = nullptr;

// Reporting never stops the drawing, so a caller must be able to go on after a fault: a missing
// word is drawn as an empty text, an overlong one runs past its frame. With no list set the
// message is dropped.
void Fault(const std::string& text) {
  if (t_faults) t_faults->push_back(text);
}

// Both word files are read on the first call, whichever is asked for, and kept until the program
// ends, so later edits to them are not seen. A file name other than record.lines means the
// newspaper's words.
std::string Word(const char* file, const std::string& name) {
  static const std::map<std::string, std::string> record = ReadLabels("record.lines");
  static const std::map<std::string, std::string> news = ReadLabels("newspaper.lines");
  const std::map<std::string, std::string>& words = std::string(file) == "record.lines" ? record : news;
  const auto it = words.find(name);
  if (it == words.end()) {
    Fault(std::string(file) + " has no " + name);
    return {};
  }
  // Only the success of the conversion matters: the CP932 bytes are thrown away and the text goes
  // back in the encoding it was read in. A word that fails the test is still returned and drawn.
  std::string cp;
  if (!forge::Text_ToCp932(it->second, &cp)) Fault(name + ": no CP932 form");
  return it->second;
}
std::string RecordWord(const std::string& name) { return Word("record.lines", name); }
std::string NewsWord(const std::string& name) { return Word("newspaper.lines", name); }

// Builds the key of a frame's word: ("Category", 3) gives CategoryF03, and ("Line", 2, 1) gives
// LineF2. Digits is a least width, so a longer number is never cut. The width passed must match
// the way the keys are written in the word file, or Word finds nothing.
std::string Numbered(const std::string& base, int n, int digits = 2) {
  std::string s = std::to_string(n);
  while (static_cast<int>(s.size()) < digits) s = "0" + s;
  return base + "F" + s;
}

// The lines of a text: "\n" (backslash, n) breaks them.
std::vector<std::string> Lines(const std::string& text) {
  // There is no empty result: an empty text gives one empty line, and a break at the very end
  // gives an empty last line, which counts towards the height in Block and the width in Vertical.
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t br = text.find("\\n", at);
    out.push_back(text.substr(at, br == std::string::npos ? std::string::npos : br - at));
    if (br == std::string::npos) break;
    // Skips both characters of the mark. For A\nB the mark is found at 1, A is kept, and the
    // search goes on from 3, where B starts.
    at = br + 2;
  }
  return out;
}

// The UTF-8 characters of a text.
std::vector<std::string> Chars(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xE3, which starts the kana, is below 0xF0 and so takes 3
    // bytes. The text must be valid UTF-8, for a continuation byte met here would be read as a
    // lead. At the end of the text substr takes only what is left.
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Pixels are single bytes, so an RGB colour has to go through Near before it can be drawn with.
// The tints written in this file are requests, not exact results.
std::uint8_t C(int r, int g, int b) { return Near(r, g, b); }

const std::uint8_t kInk = 11;  // near black of the grey ramp
// One tone for the sheet, the PhotoBase frames laid on it and the light parts of the edition tag,
// so that they match. Change it here and not in one picture alone.
std::uint8_t Paper() { return C(246, 242, 228); }

// Horizontal lines of text from (x, y), line_h apart; every line must fit
// w and all of them h.
void Block(Canvas& c, int x, int y, int w, int h, const std::string& name, const std::string& text,
           const TextStyle& ts, int line_h, bool centred = false) {
  const std::vector<std::string> lines = Lines(text);
  // Counts whole rows, whatever the lettering size: the 107 px body of an article at 13 px a row
  // takes 8 lines (104), and a ninth (117) is a fault. All lines are drawn even so, past the frame
  // if need be.
  if (static_cast<int>(lines.size()) * line_h > h) {
    Fault(name + ": " + std::to_string(lines.size()) + " lines do not fit " + std::to_string(h) + " px");
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int tw = TextWidth(lines[i], ts);
    if (tw > w) Fault(name + ": line " + std::to_string(i + 1) + " is " + std::to_string(tw) + " px, the frame " +
                      std::to_string(w));
    const int ly = y + static_cast<int>(i) * line_h;
    if (centred) {
      // Centres the line in its own row, not the group of lines in the frame: a single line in a
      // frame two rows high stays in the upper row.
      TextCentred(c, x, ly, w, line_h, lines[i], ts);
    } else {
      Text(c, x, ly, lines[i], ts);
    }
  }
}

// Vertical columns, right to left from the right edge x + w, each line one
// column of cells `cell` high; every column must fit h and all of them w.
void Vertical(Canvas& c, int x, int y, int w, int h, const std::string& name, const std::string& text,
              const TextStyle& ts, int cell, int column_w, int indent_step = 0) {
  const std::vector<std::string> lines = Lines(text);
  // The column count is tested against the width and, further down, each column's length against
  // the height. As in Block, a failed test only reports and the text is still drawn.
  if (static_cast<int>(lines.size()) * column_w > w) {
    Fault(name + ": " + std::to_string(lines.size()) + " columns do not fit " + std::to_string(w) + " px");
  }
  for (std::size_t col = 0; col < lines.size(); ++col) {
    const std::vector<std::string> chars = Chars(lines[col]);
    // Each further column starts indent_step lower, and that drop uses up part of its height. In
    // Senryu (172 high, cells of 16, step 10) the first column holds 10 characters, but the third
    // starts 20 lower and holds 9: 20 + 9 * 16 = 164, while a tenth would reach 180.
    const int top = y + static_cast<int>(col) * indent_step;
    if (top - y + static_cast<int>(chars.size()) * cell > h) {
      Fault(name + ": column " + std::to_string(col + 1) + " has " + std::to_string(chars.size()) +
            " characters, too long for " + std::to_string(h) + " px");
    }
    // The first column lies against the right edge. With x 14, w 84 and columns of 28 the left
    // edges are 70, 42 and 14.
    const int cx = x + w - static_cast<int>(col + 1) * column_w;
    for (std::size_t k = 0; k < chars.size(); ++k) {
      std::string ch = chars[k];
      // Characters are drawn upright, one to a cell, so the long-vowel mark and the dash would lie
      // across the column. The upright bar stands in for them.
      if (ch == "ー" || ch == "－") ch = "｜";
      // Vertical Japanese text sets these two marks in the upper right of the cell, while the
      // glyphs are made for the lower left. So they are moved half a column right and a third of a
      // cell up: 7 and 4 px for columns of 15 and cells of 14. They still use up a whole cell.
      if (ch == "、" || ch == "。") {
        Text(c, cx + column_w / 2, top + static_cast<int>(k) * cell - cell / 3, ch, ts);
        continue;
      }
      TextCentred(c, cx, top + static_cast<int>(k) * cell, column_w, cell, ch, ts);
    }
  }
}

TextStyle Style(int size, std::uint8_t ink, bool bold = false, Face face = Face::Gothic) {
  TextStyle t;
  t.size = size;
  t.ink = ink;
  t.bold = bold;
  t.face = face;
  return t;
}

// ==== The record books ============================================================

constexpr int kRecordW = 636, kRecordH = 455;

std::vector<Frame> RecordPage() {
  static const char* const kTitles[4] = {"BookSpring", "BookSummer", "BookInternet", "BookSchool"};
  // Goes by the same index as kTitles, so a further book needs an entry in both and a higher frame
  // count below.
  static const Rgb kBands[4] = {{200, 90, 120}, {40, 110, 190}, {60, 150, 110}, {150, 110, 60}};
  return Frames(4, kRecordW, kRecordH, [](Canvas& c, int n) {
    // The heading shades from this colour to half of each channel: {200, 90, 120} goes to {100,
    // 45, 60}.
    const Rgb band = kBands[n];
    const std::uint8_t frame = C(70, 74, 86);
    const std::uint8_t grey = C(219, 219, 219);
    // Heading.
    Gradient(c, 0, 0, kRecordW, 50, Ramp(band, Rgb{static_cast<std::uint8_t>(band.r / 2),
                                                    static_cast<std::uint8_t>(band.g / 2),
                                                    static_cast<std::uint8_t>(band.b / 2)}, 6));
    // Covers the last four rows of the 50 px gradient, so it has to be drawn after it.
    FillRect(c, 0, 46, kRecordW, 4, frame);
    const std::string title = RecordWord(kTitles[n]);
    TextStyle ts = Style(20, kWhite, true);
    ts.shadow = C(20, 20, 30);
    if (TextWidth(title, ts) > 460) Fault(std::string(kTitles[n]) + ": the title is wider than the heading");
    Text(c, 16, 13, title, ts);
    // The list window's frame; the window itself stays transparent.
    FillRect(c, 0, 50, 8, 365, frame);
    // The right border is 30 px wide from x 606; the lighter strip drawn later covers its outer 10
    // px, from 626. The side borders are 365 high because the window runs from y 50 to the foot at
    // 415.
    FillRect(c, 606, 50, 30, 365, frame);
    FillRect(c, 0, 415, kRecordW, 40, grey);
    FillRect(c, 0, 415, kRecordW, 3, frame);
    FillRect(c, 626, 50, 10, 365, C(120, 124, 136));
    Text(c, 16, 428, RecordWord("BookFoot"), Style(12, C(70, 74, 86)));
  }, -1);
}

// The transparent list window of the page frames: key inside x 8..606, y 50..415.
std::vector<Frame> RecordPageWithWindow() {
  // The page is drawn whole first and the window cut out afterwards. The pixels take the key's
  // value and the frame must name that same key, or the window would show as a plain colour.
  std::vector<Frame> frames = RecordPage();
  for (Frame& f : frames) {
    f.key = kKey;
    for (int y = 50; y < 415; ++y) {
      // Both loops stop before their upper limit, so x 8 to 605 and y 50 to 414 are cleared,
      // exactly what the borders of RecordPage leave. Move a border there and these limits must
      // follow.
      for (int x = 8; x < 606; ++x) f.canvas.Set(x, y, kKey);
    }
  }
  return frames;
}

std::vector<Frame> CategoryTitles() {
  return Frames(15, 88, 44, [](Canvas& c, int n) {
    // The frame stays in the set undrawn, so the later categories keep their numbers. No word
    // CategoryF06 is asked for, and so none is missed by the check.
    if (n == 6) return;  // no category between runs batted in and strike-outs
    // Categories 12 to 14 get a brown plate, the ones before them a blue one.
    const bool feat = n >= 12;
    FillRoundRect(c, 0, 4, 86, 38, 5, feat ? C(120, 70, 40) : C(40, 70, 130));
    FillRoundRect(c, 2, 6, 82, 34, 4, feat ? C(170, 110, 60) : C(70, 110, 180));
    const std::string name = Numbered("Category", n);
    // At 16 px a row the 34 px plate takes two lines at most.
    Block(c, 2, 6, 82, 34, name, RecordWord(name), Style(13, kWhite, true), 16, true);
  });
}

std::vector<Frame> LineLabels() {
  return Frames(3, 40, 16, [](Canvas& c, int n) {
    FillRoundRect(c, 0, 0, 40, 16, 3, n == 0 ? C(90, 130, 190) : C(120, 160, 110));
    const std::string name = Numbered("Line", n, 1);
    // The row is as high as the block, so a label must be a single line. The keys have one digit:
    // LineF0 to LineF2.
    Block(c, 0, 1, 40, 14, name, RecordWord(name), Style(11, kWhite, true), 14, true);
  });
}

std::vector<Frame> SmallWord(const char* name, int w, int h, int size) {
  return Frames(1, w, h, [=](Canvas& c, int) {
    // The row height is the height of the whole picture, so a word with a break in it is reported.
    Block(c, 0, 0, w, h, name, RecordWord(name), Style(size, kInk, true), h, true);
  });
}

std::vector<Frame> EditionLabel() {
  return Frames(1, 56, 16, [](Canvas& c, int) {
    FillRoundRect(c, 0, 0, 54, 16, 4, C(60, 60, 70));
    const TextStyle ts = Style(11, kWhite, true);
    // This word ends at x 14 and the next one starts at 37, which leaves 22 px of the plate bare
    // between them.
    Block(c, 1, 1, 14, 14, "EditionBefore", RecordWord("EditionBefore"), ts, 14, true);
    Block(c, 37, 1, 16, 14, "EditionAfter", RecordWord("EditionAfter"), ts, 14, true);
  });
}

std::vector<Frame> BookSwitch(const char* name) {
  ButtonLook look;
  look.face = Rgb{60, 90, 150};
  const std::string label = RecordWord(name);
  // The label may take 104 of the button's 112 px. It is measured here in 12 px bold, apart from
  // the drawing in ButtonFrames, so a change to the button's lettering needs this test looked at
  // too.
  if (TextWidth(label, Style(12, kWhite, true)) > 104) Fault(std::string(name) + ": wider than the button");
  return ButtonFrames(112, 28, label, look);
}

// ==== The newspaper ==============================================================

constexpr int kPageW = 636, kPageH = 455;

std::vector<Frame> NewsBase() {
  return Frames(1, kPageW, kPageH, [](Canvas& c, int) {
    FillRect(c, 0, 0, kPageW, kPageH, Paper());
    // A faint fibre of the paper.
    for (int y = 0; y < kPageH; ++y) {
      // Each row starts at another offset (0, 7, 1, 8 and so on), so the flecks form no upright
      // lines. It is plain arithmetic without random numbers, and the sheet comes out the same
      // each time.
      for (int x = (y * 7) % 13; x < kPageW; x += 13) {
        // Thins the flecks out. In row 1 the candidates are x 7, 20, 33 and on; 33 is kept, as 33
        // * 31 + 17 = 1040 divides by 5, while 7 (234) and 20 (637) are passed over.
        if ((x * 31 + y * 17) % 5 == 0) c.Set(x, y, C(238, 233, 216));
      }
    }
    const std::uint8_t rule = C(60, 56, 50);
    FrameRect(c, 6, 6, kPageW - 12, 411, rule);
    FrameRect(c, 8, 8, kPageW - 16, 407, rule);
    Text(c, 48, 16, NewsWord("Masthead"), Style(12, rule, true, Face::Mincho));
    Line(c, 44, 34, 536, 34, rule);
    Line(c, 44, 36, 536, 36, rule);
    // The two upright rules split the page. The ColumnBase pictures lie at page x 46 and are 244
    // wide, so they end at 289, just left of this rule.
    Line(c, 292, 40, 292, 412, rule);
    Line(c, 540, 12, 540, 412, rule);
  }, -1);
}

// The edition's tag down the right edge: the paper's name and the kind.
std::vector<Frame> EditionTag() {
  return Frames(5, 80, 270, [](Canvas& c, int k) {
    // Frame 4 has a red band instead of the near black one. The same colour is the ink of the kind
    // below, which stands on a paper-coloured box.
    const std::uint8_t band = k == 4 ? C(190, 40, 40) : C(40, 40, 46);
    FillRect(c, 6, 0, 68, 270, band);
    FrameRect(c, 8, 2, 64, 266, Paper());
    // One column of at most five characters: 5 * 32 = 160 of the 170 px.
    Vertical(c, 10, 12, 60, 170, "PaperName", NewsWord("PaperName"), Style(28, kWhite, true, Face::Mincho), 32, 60);
    const std::string name = Numbered("Edition", k, 1);
    FillRoundRect(c, 14, 196, 52, 62, 6, Paper());
    // The box takes two characters of 20 px; a third would need 60 of the 56 px.
    Vertical(c, 14, 200, 52, 56, name, NewsWord(name), Style(18, band, true, Face::Mincho), 20, 52);
  });
}

// The season's mark under the tag.
std::vector<Frame> SeasonMark() {
  return Frames(5, 90, 110, [](Canvas& c, int k) {
    switch (k) {
      case 0:  // blossoms
        for (int i = 0; i < 5; ++i) {
          // Scatters the flowers by remainders instead of random numbers, so the picture is
          // repeatable: i = 1 gives (57, 41) and i = 2 gives (39, 64). The remainders keep x
          // within 20 to 74 and y within 18 to 87.
          const double cx = 20 + (i * 37) % 55, cy = 18 + (i * 23) % 70;
          for (int p = 0; p < 5; ++p) {
            const double a = p * 6.2831853 / 5;
            // Ellipses are given by the corner of their box, so half the size is taken off to
            // centre the 12 px petal 8 px out from the middle.
            FillEllipse(c, cx + 8 * std::cos(a) - 6, cy + 8 * std::sin(a) - 6, 12, 12, C(244, 170, 190));
          }
          FillEllipse(c, cx - 3, cy - 3, 6, 6, C(230, 90, 120));
        }
        break;
      case 1:  // the sun
        for (int r = 0; r < 12; ++r) {
          const double a = r * 6.2831853 / 12;
          // The rays run from 22 to 38 px from the centre (45, 55). The disc below has a radius of
          // 20, which leaves a narrow gap between them.
          ThickLine(c, 45 + 22 * std::cos(a), 55 + 22 * std::sin(a), 45 + 38 * std::cos(a), 55 + 38 * std::sin(a), 3,
                    C(240, 150, 30));
        }
        FillEllipse(c, 25, 35, 40, 40, C(250, 200, 40));
        break;
      case 2: {  // a maple leaf
        std::vector<Pt> leaf;
        for (int i = 0; i < 10; ++i) {
          // Starts straight up, since y grows downwards, and goes round in ten steps. The radius
          // switches between 38 and 16, giving five points with notches between; the first point
          // is at (45, 14).
          const double a = -1.5708 + i * 6.2831853 / 10;
          const double r = i % 2 ? 16 : 38;
          leaf.push_back({45 + r * std::cos(a), 52 + r * std::sin(a)});
        }
        FillPolygon(c, leaf, C(210, 70, 30));
        // The lowest notch is at y 68, so a stem starting at 60 begins inside the leaf and shows
        // no gap.
        ThickLine(c, 45, 60, 45, 100, 3, C(120, 50, 20));
        break;
      }
      case 3:  // a snowflake
        for (int r = 0; r < 6; ++r) {
          const double a = r * 6.2831853 / 6;
          ThickLine(c, 45, 55, 45 + 36 * std::cos(a), 55 + 36 * std::sin(a), 3, C(90, 140, 210));
          // The two side twigs leave the arm 20 px from the centre and end 28 px out, turned half
          // a radian to either side.
          ThickLine(c, 45 + 20 * std::cos(a), 55 + 20 * std::sin(a), 45 + 28 * std::cos(a + 0.5),
                    55 + 28 * std::sin(a + 0.5), 2, C(90, 140, 210));
          ThickLine(c, 45 + 20 * std::cos(a), 55 + 20 * std::sin(a), 45 + 28 * std::cos(a - 0.5),
                    55 + 28 * std::sin(a - 0.5), 2, C(90, 140, 210));
        }
        break;
      // Frame 4, the one the cases above leave of the five.
      default: {  // the extra's stamp
        RingEllipse(c, 5, 15, 80, 80, 5, C(200, 40, 40));
        Vertical(c, 20, 24, 50, 64, "Stamp", NewsWord("Stamp"), Style(26, C(200, 40, 40), true, Face::Mincho), 30, 50);
        break;
      }
    }
  });
}

std::vector<Frame> Headlines(const char* picture) {
  return Frames(16, 240, 46, [=](Canvas& c, int n) {
    const std::string name = Numbered(picture, n);
    const std::string text = NewsWord(name);
    // Only Nwstop1 has dark bars with white letters, and its frames 0, 6, 14 and 15 are left out
    // of that. Every frame of Nwstop2 is dark on clear.
    const bool extra = std::string(picture) == "Nwstop1" && n != 0 && n != 6 && n != 14 && n != 15;
    if (extra) FillRect(c, 0, 2, 240, 42, C(40, 40, 46));
    TextStyle ts = Style(22, extra ? kWhite : C(30, 28, 26), true, Face::Mincho);
    // Must come before Block, whose row height is taken from the size. Two lines at 17 need 2 * 19
    // = 38 of the 40 px; three would need 57 and are reported.
    if (Lines(text).size() > 1) ts.size = 17;
    Block(c, 4, Lines(text).size() > 1 ? 4 : 10, 232, 40, name, text, ts, ts.size + 2, true);
  });
}

// A newsprint photograph: a scene in greys.
enum class Scene { Field, Board, Stadium, Second, Tears, Trophy, Gate, Practice };

// The point (x, y) lies in the lower body, not at the feet: at scale 1 the head starts 30 px above
// it and the legs end 8 px below. A figure at y 150 thus covers about 120 to 158. Bowing lowers
// the head by 8 and the trunk by 6, and the arms follow because they are measured from the top of
// the trunk.
void Figure(Canvas& c, double x, double y, double s, std::uint8_t ink, bool arms_up = false, bool bow = false) {
  FillEllipse(c, x - 5 * s, y - (bow ? 22 : 30) * s, 10 * s, 10 * s, ink);
  const double top = y - (bow ? 14 : 20) * s;
  FillRect(c, static_cast<int>(x - 6 * s), static_cast<int>(top), static_cast<int>(12 * s), static_cast<int>(14 * s),
           ink);
  ThickLine(c, x - 3 * s, y - 6 * s, x - 5 * s, y + 8 * s, 3 * s, ink);
  ThickLine(c, x + 3 * s, y - 6 * s, x + 5 * s, y + 8 * s, 3 * s, ink);
  if (arms_up) {
    ThickLine(c, x - 6 * s, top + 2 * s, x - 12 * s, top - 12 * s, 2.5 * s, ink);
    ThickLine(c, x + 6 * s, top + 2 * s, x + 12 * s, top - 12 * s, 2.5 * s, ink);
  } else {
    ThickLine(c, x - 6 * s, top + 2 * s, x - 9 * s, top + 12 * s, 2.5 * s, ink);
    ThickLine(c, x + 6 * s, top + 2 * s, x + 9 * s, top + 12 * s, 2.5 * s, ink);
  }
}

std::vector<Frame> Photograph(Scene scene) {
  return Frames(1, 240, 180, [=](Canvas& c, int) {
    const std::uint8_t sky = C(200, 200, 196), ground = C(150, 150, 146), dark = C(60, 60, 58), mid = C(110, 110, 106);
    // Two backgrounds meeting at y 110 lie under every scene. The scenes are painted back to
    // front, so what is drawn later stands in front.
    Gradient(c, 0, 0, 240, 110, Ramp({214, 214, 210}, {176, 176, 172}, 5));
    Gradient(c, 0, 110, 240, 70, Ramp({160, 160, 156}, {120, 120, 116}, 5));
    switch (scene) {
      case Scene::Field:
        FillPolygon(c, {{120, 95}, {200, 135}, {120, 175}, {40, 135}}, C(176, 170, 160));
        // The bases are set slightly inside the corners of the diamond, and 3 is taken off to
        // centre each 6 px square.
        for (const Pt& b : std::vector<Pt>{{120, 97}, {196, 135}, {120, 172}, {44, 135}}) {
          FillRect(c, static_cast<int>(b.x) - 3, static_cast<int>(b.y) - 3, 6, 6, kWhite);
        }
        Figure(c, 120, 130, 1.0, dark);
        Figure(c, 70, 120, 0.8, dark);
        Figure(c, 170, 120, 0.8, dark);
        Figure(c, 124, 168, 1.1, mid);
        break;
      case Scene::Board:
        FillRect(c, 40, 20, 160, 80, dark);
        // Nine boxes 16 px apart, from x 50 to 189, inside the board's 40 to 199.
        for (int i = 0; i < 9; ++i) FillRect(c, 50 + i * 16, 50, 12, 14, C(230, 230, 226));
        FillRect(c, 0, 110, 240, 70, ground);
        break;
      case Scene::Stadium:
        Gradient(c, 0, 20, 240, 70, Ramp({120, 120, 116}, {80, 80, 78}, 4));
        for (int y = 24; y < 86; y += 4) {
          // Every other row is shifted by half the 6 px spacing: y 24 starts at x 0 and y 28 at x
          // 3.
          for (int x = (y / 4 % 2) * 3; x < 240; x += 6) c.Set(x, y, C(200, 200, 196));
        }
        FillRect(c, 0, 88, 240, 10, C(70, 90, 70));
        Figure(c, 120, 150, 1.2, dark);
        Figure(c, 60, 140, 0.9, dark);
        Figure(c, 180, 140, 0.9, dark);
        break;
      case Scene::Second:
        for (int i = 0; i < 7; ++i) Figure(c, 30 + i * 30, 150, 1.0, dark);
        FillEllipse(c, 100, 60, 40, 46, C(190, 190, 196));
        RingEllipse(c, 100, 60, 40, 46, 3, dark);
        break;
      case Scene::Tears:
        for (int i = 0; i < 6; ++i) Figure(c, 40 + i * 32, 160, 1.0, dark, false, true);
        FillRect(c, 0, 172, 240, 8, mid);
        break;
      case Scene::Trophy:
        FillRect(c, 108, 70, 24, 30, C(230, 230, 226));
        // The bowl reaches down to y 80 over the stem, which starts at 70, and the foot starts at
        // 98 over the stem's end, so the parts join without gaps.
        FillEllipse(c, 96, 40, 48, 40, C(230, 230, 226));
        FillRect(c, 100, 98, 40, 8, mid);
        for (int i = 0; i < 6; ++i) Figure(c, 30 + i * 36, 160, 1.0, dark, true);
        break;
      case Scene::Gate:
        FillRect(c, 60, 40, 16, 110, mid);
        FillRect(c, 164, 40, 16, 110, mid);
        FillRect(c, 54, 34, 132, 10, dark);
        // The light blobs are spread by remainders and drawn after the gate, so they partly hide
        // it, while the two figures come last and stay in front. The first blob starts at x -14,
        // so some lie partly outside the canvas.
        for (int i = 0; i < 14; ++i) {
          const double x = (i * 53) % 240, y = 10 + (i * 29) % 60;
          FillEllipse(c, x - 14, y - 10, 34, 24, C(226, 226, 222));
        }
        Figure(c, 110, 160, 1.0, dark);
        Figure(c, 135, 162, 0.95, dark);
        break;
      case Scene::Practice:
        FillRect(c, 20, 60, 200, 4, mid);
        // The mesh has to be drawn before the figures so that they stand in front of it.
        for (int x = 20; x < 220; x += 8) Line(c, x, 60, x, 150, C(170, 170, 166));
        for (int y = 60; y < 150; y += 8) Line(c, 20, y, 220, y, C(170, 170, 166));
        Figure(c, 80, 160, 1.1, dark);
        ThickLine(c, 86, 128, 110, 104, 3, dark);
        Figure(c, 170, 160, 1.0, mid);
        break;
    }
    (void)sky;
    // Drawn last, so the border stays whole where a scene runs up to the edge.
    FrameRect(c, 0, 0, 240, 180, dark);
  }, -1);
}

// The dated event's base (featured) or the reporter's base beside a block.
std::vector<Frame> PhotoBase(bool featured) {
  // Both kinds share the paper ground and the top rule. The featured one has fixed words with gaps
  // for the numbers, the other only the reporter's tag on the left.
  return Frames(1, 248, 140, [=](Canvas& c, int) {
    const std::uint8_t rule = C(60, 56, 50);
    FillRect(c, 0, 0, 248, 140, Paper());
    Line(c, 2, 2, 246, 2, rule);
    if (featured) {
      const TextStyle ts = Style(13, rule, true, Face::Mincho);
      Text(c, 6, 10, NewsWord("DatesTitle"), ts);
      // The program writes the month at 356, the days at 398 and 490, the
      // month again at 448 (page x; 288 less here), all at y 304 (30 here).
      const TextStyle digits = Style(13, rule, true);
      // Each word stands just right of its number's place. The numbers begin at 356 - 288 = 68,
      // 398 - 288 = 110, 448 - 288 = 160 and 490 - 288 = 202, and their words at 84, 126, 174 and
      // 216. These words can't move unless the program's positions move too.
      Text(c, 84, 29, NewsWord("Month"), digits);
      Text(c, 126, 29, NewsWord("Day"), digits);
      Text(c, 142, 29, NewsWord("Until"), digits);
      Text(c, 174, 29, NewsWord("Month"), digits);
      Text(c, 216, 29, NewsWord("Day"), digits);
      Line(c, 6, 50, 242, 50, C(160, 150, 136));
      // This block ends at x 95 and the next starts at 150; the space between stays bare. The
      // height allows four lines here at 16 px and five there at 14.
      Block(c, 6, 62, 90, 70, "Cheer", NewsWord("Cheer"), Style(12, rule, true), 16);
      Block(c, 150, 62, 94, 70, "CheerSide", NewsWord("CheerSide"), Style(11, rule), 14);
    } else {
      Block(c, 4, 60, 50, 70, "ReporterTag", NewsWord("ReporterTag"), Style(11, rule, true), 14, true);
    }
  }, -1);
}

// The left column's frames: two layouts of the boxes the columns sit in.
std::vector<Frame> ColumnBase(bool a11) {
  // The boxes must agree with the sizes of the pictures laid on them. Column 5 at page (114, 144)
  // is (68, 106) here; ColumnFive's frame is 46 by 50, so its box is 50 by 54 from (66, 104), with
  // 2 px to spare all round.
  return Frames(1, 244, 377, [=](Canvas& c, int) {
    const std::uint8_t rule = C(60, 56, 50);
    const std::uint8_t tint = C(236, 230, 212);
    // Page x - 46, y - 38.
    FillRect(c, 30, 4, 140, 100, tint);  // column 6 at (80, 44)
    FrameRect(c, 30, 4, 140, 100, rule);
    FillRect(c, 38, 186, 108, 190, tint);  // the senryu at (88, 228)
    FrameRect(c, 38, 186, 108, 190, rule);
    FrameRect(c, 146, 192, 96, 184, rule);  // column 7 at (194, 232)
    Vertical(c, 0, 190, 34, 180, "SenryuCorner", NewsWord("SenryuCorner"), Style(14, rule, true, Face::Mincho), 16,
             30);
    // The layouts differ only in where columns 4 and 5 sit and in the tag that fills the free
    // room. The idiom tag ends at x 63, left of column 5's box at 66; the recruiting note stands
    // below column 6's box, which ends at y 103, and left of column 4's at 172.
    if (a11) {
      FrameRect(c, 66, 104, 50, 54, rule);  // column 5 at (114, 144)
      FrameRect(c, 192, 0, 52, 140, rule);  // column 4 at (240, 38)
      Block(c, 0, 112, 64, 40, "IdiomTag", NewsWord("IdiomTag"), Style(11, rule, true), 14, true);
    } else {
      FrameRect(c, 194, 0, 50, 54, rule);  // column 5 at (242, 40)
      FrameRect(c, 172, 52, 52, 140, rule);  // column 4 at (220, 92)
      Block(c, 30, 112, 140, 40, "RecruitNote", NewsWord("RecruitNote"), Style(11, rule, true), 14, true);
    }
  });
}

// Most measures are shares of w and h, so the same drawing serves 48 by 60 and 40 by 48. The hair
// goes down first, the skin covers its middle, and the fringe is laid over the brow. Look 0 adds a
// ribbon and look 2 a cap; look 1 has only browner hair.
void DrawFace(Canvas& c, int w, int h, int look) {
  const std::uint8_t skin = C(250, 220, 196), hair = look == 1 ? C(60, 40, 30) : C(40, 36, 40);
  const int cx = w / 2;
  FillEllipse(c, cx - w * 0.4, h * 0.1, w * 0.8, h * 0.78, hair);
  FillEllipse(c, cx - w * 0.33, h * 0.22, w * 0.66, h * 0.66, skin);
  FillRect(c, static_cast<int>(cx - w * 0.36), static_cast<int>(h * 0.12), static_cast<int>(w * 0.72),
           static_cast<int>(h * 0.16), hair);
  FillEllipse(c, cx - w * 0.2, h * 0.45, 4, 5, C(40, 30, 30));
  // The 4 px are taken off so that the eyes mirror each other: at w 48 they span 14.4 to 18.4 and
  // 29.6 to 33.6 about the centre 24.
  FillEllipse(c, cx + w * 0.2 - 4, h * 0.45, 4, 5, C(40, 30, 30));
  ThickLine(c, cx - 5, h * 0.7, cx + 5, h * 0.7, 1.5, C(190, 80, 80));
  if (look == 2) {  // the reporter's cap
    FillRect(c, static_cast<int>(cx - w * 0.42), static_cast<int>(h * 0.06), static_cast<int>(w * 0.84), 6,
             C(40, 70, 140));
  }
  if (look == 0) {  // a ribbon
    FillEllipse(c, cx + w * 0.2, h * 0.08, 10, 8, C(220, 60, 90));
  }
}

std::vector<Frame> Faces(int look, int w, int h) {
  return Frames(1, w, h, [=](Canvas& c, int) { DrawFace(c, w, h, look); });
}

// An article block: a headline line in bold, then the text.
void Article(Canvas& c, const std::string& name) {
  // The first line of the word is the title and the rest the body, so the text needs a break after
  // its title or all of it is measured as one.
  const std::string text = NewsWord(name);
  std::vector<std::string> lines = Lines(text);
  const std::string title = lines.empty() ? std::string() : lines.front();
  const TextStyle head = Style(12, C(30, 28, 26), true, Face::Mincho);
  if (TextWidth(title, head) > 144) Fault(name + ": its title is wider than the block");
  TextCentred(c, 0, 0, 146, 16, title, head);
  Line(c, 4, 17, 142, 17, C(60, 56, 50));
  std::string body;
  // Puts the lines together again with the break mark, because Block does its own splitting. The
  // mark goes only between lines; one in front would leave an empty first row.
  for (std::size_t i = 1; i < lines.size(); ++i) body += (i > 1 ? "\\n" : "") + lines[i];
  Block(c, 2, 21, 144, 107, name, body, Style(11, C(40, 38, 36)), 13);
}

std::vector<Frame> ArticleBlocks(const char* picture) {
  // Keys have two digits, Nwscnt1aF00 to Nwscnt1aF09 for the first picture.
  return Frames(10, 146, 128, [=](Canvas& c, int n) { Article(c, Numbered(picture, n)); });
}

// Nwscnt4x: frames 0-3 article blocks, 4-7 vertical columns.
std::vector<Frame> ColumnFour(char letter) {
  // Put together by hand because Frames gives all its frames one size, while these are 146 by 128
  // and then 48 by 136. Each canvas is filled with the key it names, so what is not drawn on stays
  // transparent.
  const std::string picture = std::string("Nwscnt4") + letter;
  std::vector<Frame> out;
  for (int n = 0; n < 8; ++n) {
    if (n < 4) {
      Frame f{Canvas(146, 128, kKey), kKey};
      Article(f.canvas, Numbered(picture, n));
      out.push_back(std::move(f));
    } else {
      Frame f{Canvas(48, 136, kKey), kKey};
      const std::string name = Numbered(picture, n);
      // Room for three columns of 15 px with nine characters each (9 * 14 = 126 of 130).
      Vertical(f.canvas, 1, 4, 45, 130, name, NewsWord(name), Style(12, C(40, 38, 36), false, Face::Mincho), 14, 15);
      out.push_back(std::move(f));
    }
  }
  return out;
}

// Nwscnt5x: a four-character word, two columns of two.
std::vector<Frame> ColumnFive(char letter) {
  const std::string picture = std::string("Nwscnt5") + letter;
  return Frames(8, 46, 50, [=](Canvas& c, int n) {
    const std::string name = Numbered(picture, n, 1);
    const std::vector<std::string> chars = Chars(NewsWord(name));
    // The word must be written without a break mark, whose backslash and n would count as two more
    // characters.
    if (chars.size() != 4) Fault(name + ": not four characters");
    std::string text;
    // Breaks before the third character: ABCD becomes AB and CD, and Vertical puts AB on the
    // right, to be read first. Two cells of 22 fill 44 of the 46 px height.
    for (std::size_t i = 0; i < chars.size(); ++i) text += (i == 2 ? "\\n" : "") + chars[i];
    Vertical(c, 1, 2, 44, 46, name, text, Style(18, C(30, 28, 26), true, Face::Mincho), 22, 22);
  });
}

// Nwscnt6x: a column with its title.
std::vector<Frame> ColumnSix(char letter) {
  const std::string picture = std::string("Nwscnt6") + letter;
  return Frames(8, 136, 96, [=](Canvas& c, int n) {
    const std::string name = Numbered(picture, n, 1);
    // Split into title and body as in Article, but the title starts at the left. The body has room
    // for six lines: 6 * 13 = 78 of 79 px.
    const std::vector<std::string> lines = Lines(NewsWord(name));
    const TextStyle head = Style(12, C(150, 40, 40), true, Face::Mincho);
    const std::string title = lines.empty() ? std::string() : lines.front();
    if (TextWidth(title, head) > 134) Fault(name + ": its title is wider than the column");
    Text(c, 2, 1, title, head);
    std::string body;
    for (std::size_t i = 1; i < lines.size(); ++i) body += (i > 1 ? "\\n" : "") + lines[i];
    Block(c, 2, 17, 134, 79, name, body, Style(11, C(40, 38, 36)), 13);
  });
}

std::vector<Frame> Senryu() {
  return Frames(32, 100, 184, [](Canvas& c, int n) {
    const std::string name = Numbered("Senryu", n);
    const std::string text = NewsWord(name);
    const std::vector<std::string> parts = Lines(text);
    if (parts.size() != 3) Fault(name + ": not three parts");
    // The poem in three columns, each lower than the one before.
    const std::vector<std::string> lines = Lines(text);
    std::string poem;
    for (std::size_t i = 0; i < lines.size(); ++i) poem += (i ? "\\n" : "") + lines[i];
    // Three columns of 28 fill the 84 px exactly, so a fourth part is reported here as well as by
    // the count above.
    Vertical(c, 14, 6, 84, 172, name, poem, Style(15, C(30, 28, 26), false, Face::Mincho), 16, 28, 10);
  });
}

std::vector<Frame> ColumnSeven() {
  return Frames(9, 90, 180, [](Canvas& c, int n) {
    const std::string name = Numbered("Nwscnt7", n, 1);
    const std::vector<std::string> lines = Lines(NewsWord(name));
    const TextStyle head = Style(11, C(40, 90, 150), true);
    const std::string title = lines.empty() ? std::string() : lines.front();
    if (TextWidth(title, head) > 88) Fault(name + ": its title is wider than the column");
    TextCentred(c, 0, 2, 90, 14, title, head);
    Line(c, 4, 17, 86, 17, C(40, 90, 150));
    std::string body;
    for (std::size_t i = 1; i < lines.size(); ++i) body += (i > 1 ? "\\n" : "") + lines[i];
    // Twelve lines fit: 12 * 13 = 156 of the 158 px.
    Block(c, 2, 21, 86, 158, name, body, Style(11, C(40, 38, 36)), 13);
  });
}

std::vector<Frame> Digits() {
  return Frames(10, 10, 14, [](Canvas& c, int n) {
    // The frame number is the digit it shows, so the order must stay 0 to 9.
    TextCentred(c, 0, 0, 10, 14, std::to_string(n), Style(13, C(30, 28, 26), true));
  });
}

// Ties each picture's path to the function that draws it; nothing is drawn until a caller runs
// draw. The folder at the start of the path matters, since Sheet and RecordNewsArt_IsPicture go by
// it.
std::vector<PictureMaker> Makers() {
  std::vector<PictureMaker> out;
  out.push_back({"record\\RECORDT.v12", [] { return RecordPageWithWindow(); }});
  out.push_back({"record\\RECORDTTL.v12", [] { return CategoryTitles(); }});
  out.push_back({"record\\KRPT01.v12", [] { return LineLabels(); }});
  out.push_back({"record\\KRPT02.v12", [] { return SmallWord("Games", 24, 12, 11); }});
  out.push_back({"record\\KRPT03.v12", [] { return SmallWord("Extra", 12, 12, 11); }});
  out.push_back({"record\\KRPT04.v12", [] { return EditionLabel(); }});
  out.push_back({"record\\KRS00.v12", [] { return BookSwitch("ShowSummer"); }});
  out.push_back({"record\\KRS01.v12", [] { return BookSwitch("ShowSpring"); }});
  out.push_back({"newspaper\\Nwsbase.v12", [] { return NewsBase(); }});
  out.push_back({"newspaper\\Nwsbse1a.v12", [] { return PhotoBase(false); }});
  out.push_back({"newspaper\\Nwsbse1b.v12", [] { return PhotoBase(true); }});
  out.push_back({"newspaper\\Nwsbse2a.v12", [] { return ColumnBase(true); }});
  out.push_back({"newspaper\\Nwsbse2b.v12", [] { return ColumnBase(false); }});
  out.push_back({"newspaper\\Nwsseft.v12", [] { return EditionTag(); }});
  out.push_back({"newspaper\\Nwssemk.v12", [] { return SeasonMark(); }});
  out.push_back({"newspaper\\Nwstop1.v12", [] { return Headlines("Nwstop1"); }});
  out.push_back({"newspaper\\Nwstop2.v12", [] { return Headlines("Nwstop2"); }});
  out.push_back({"newspaper\\Nwspic1.v12", [] { return Photograph(Scene::Field); }});
  out.push_back({"newspaper\\Nwspic2.v12", [] { return Photograph(Scene::Board); }});
  out.push_back({"newspaper\\Nwspic3.v12", [] { return Photograph(Scene::Stadium); }});
  out.push_back({"newspaper\\Nwspic4a.v12", [] { return Photograph(Scene::Second); }});
  out.push_back({"newspaper\\Nwspic4b.v12", [] { return Photograph(Scene::Tears); }});
  out.push_back({"newspaper\\Nwspic5.v12", [] { return Photograph(Scene::Trophy); }});
  out.push_back({"newspaper\\Nwspic6.v12", [] { return Photograph(Scene::Gate); }});
  out.push_back({"newspaper\\Nwspic7.v12", [] { return Photograph(Scene::Practice); }});
  out.push_back({"newspaper\\Nwsfce1.v12", [] { return Faces(0, 48, 60); }});
  out.push_back({"newspaper\\Nwsfce2.v12", [] { return Faces(1, 48, 60); }});
  out.push_back({"newspaper\\Nwsfce3.v12", [] { return Faces(2, 40, 48); }});
  out.push_back({"newspaper\\Nwsnum.v12", [] { return Digits(); }});
  // The name passed on is the start of the word keys, not a path, and must be spelled as in
  // newspaper.lines. The same holds for the letters given to the column pictures below.
  out.push_back({"newspaper\\Nwscnt1a.v12", [] { return ArticleBlocks("Nwscnt1a"); }});
  out.push_back({"newspaper\\Nwscnt1b.v12", [] { return ArticleBlocks("Nwscnt1b"); }});
  out.push_back({"newspaper\\Nwscnt1c.v12", [] { return ArticleBlocks("Nwscnt1c"); }});
  out.push_back({"newspaper\\Nwscnt2.v12", [] { return ArticleBlocks("Nwscnt2"); }});
  out.push_back({"newspaper\\Nwscnt3.v12", [] { return ArticleBlocks("Nwscnt3"); }});
  out.push_back({"newspaper\\Nwscnt4a.v12", [] { return ColumnFour('a'); }});
  out.push_back({"newspaper\\Nwscnt5a.v12", [] { return ColumnFive('a'); }});
  out.push_back({"newspaper\\Nwscnt6a.v12", [] { return ColumnSix('a'); }});
  out.push_back({"newspaper\\Nwscnt4b.v12", [] { return ColumnFour('b'); }});
  out.push_back({"newspaper\\Nwscnt5b.v12", [] { return ColumnFive('b'); }});
  out.push_back({"newspaper\\Nwscnt6b.v12", [] { return ColumnSix('b'); }});
  out.push_back({"newspaper\\Nwscnt4c.v12", [] { return ColumnFour('c'); }});
  out.push_back({"newspaper\\Nwscnt5c.v12", [] { return ColumnFive('c'); }});
  out.push_back({"newspaper\\Nwscnt6c.v12", [] { return ColumnSix('c'); }});
  out.push_back({"newspaper\\Nwscnt4d.v12", [] { return ColumnFour('d'); }});
  out.push_back({"newspaper\\Nwscnt5d.v12", [] { return ColumnFive('d'); }});
  out.push_back({"newspaper\\Nwscnt6d.v12", [] { return ColumnSix('d'); }});
  out.push_back({"newspaper\\Nwscnt4e.v12", [] { return ColumnFour('e'); }});
  out.push_back({"newspaper\\Nwscnt5e.v12", [] { return ColumnFive('e'); }});
  out.push_back({"newspaper\\Nwscnt6e.v12", [] { return ColumnSix('e'); }});
  out.push_back({"newspaper\\Senryu.v12", [] { return Senryu(); }});
  out.push_back({"newspaper\\NWSCNT7.v12", [] { return ColumnSeven(); }});
  return out;
}

bool Sheet(const std::string& path, const std::string& title, const char* folder, int width) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Makers()) {
    // Searching backwards from position 0 can match only at the start, so this keeps the paths
    // that begin with the folder and skips the rest before drawing them.
    if (m.path.rfind(folder, 0) != 0) continue;
    const std::vector<Frame> frames = m.draw();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // The label is the path without its folder plus the frame number, as in Nwsnum.v12 3.
      items.push_back({m.path.substr(m.path.find('\\') + 1) + " " + std::to_string(i), frames[i]});
    }
  }
  return WriteSheet(path, title, items, width);
}

}  // namespace
}  // namespace draw_record_news

// Adds to the end of the list and leaves what the caller already has there.
void AddRecordNewsPictures(std::vector<PictureMaker>& out) {
  const std::vector<PictureMaker> mine = draw_record_news::Makers();
  out.insert(out.end(), mine.begin(), mine.end());
}

// Looks only at the folder, with case and backslash as written. It is true for any path under the
// two folders, whether or not Makers has an entry for it.
bool RecordNewsArt_IsPicture(const std::string& path) {
  return path.rfind("record\\", 0) == 0 || path.rfind("newspaper\\", 0) == 0;
}

// Draws every picture for its faults alone and throws the frames away. The report is emptied
// first, so it must not be null, and gets one line for each fault; the result is true when there
// are none.
bool RecordNewsArt_CheckWords(std::string* report) {
  std::vector<std::string> faults;
  draw_record_news::t_faults = &faults;
  for (const PictureMaker& m : draw_record_news::Makers()) m.draw();
  // The list lives only in this function, so the pointer has to be cleared before it returns;
  // otherwise a later fault would write to a list that is gone.
  draw_record_news::t_faults = nullptr;
  report->clear();
  for (const std::string& f : faults) *report += f + "\n";
  return faults.empty();
}

bool WriteRecordSheet(const std::string& path) {
  return draw_record_news::Sheet(path, "Record books (frame numbers under each)", "record\\", 1300);
}

bool WriteNewspaperSheet(const std::string& path) {
  return draw_record_news::Sheet(path, "School newspaper (frame numbers under each)", "newspaper\\", 1400);
}

}  // namespace art
