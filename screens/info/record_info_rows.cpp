/*
 * Turns a record book into a flat list of positioned draw items, then paints that list onto the
 * page. RecordInfo_Rows fills a Rows collector, which subtracts the scroll from each y as it
 * appends, so the painter needs no scroll of its own. RecordInfo_PaintPage layers white, rows,
 * bottom strip and page frame, later layers covering earlier ones. RecordInfo_ScrollTo works out a
 * scroll position for the caller to pass in; nothing is kept between calls.
 */
#include "screens/info/record_info_rows.h"

#include <algorithm>
#include <cstring>

#include "app/shell/cards.h"
#include "app/shell/scroll_bar.h"
#include "data/speech.h"
#include "media/gdi_draw.h"
#include "platform/win_gdi.h"

namespace {

// The two-line categories: title frame and the base of their first line.
struct Category {
  int title;
  int first_entry;
  int base;
};
// Category2 reads two entries from first_entry on, so these step by two, and entry 0 is left to
// Average. The bases step by 88, and the title frames skip 6.
constexpr Category kCategories[10] = {{1, 1, 64},   {2, 3, 152},  {3, 5, 240},   {4, 7, 328},   {5, 9, 416},
                                      {7, 11, 504}, {8, 13, 592}, {9, 15, 680}, {10, 17, 768}, {11, 19, 856}};
// The three-line lists (names only): title frame, first entry, base.
constexpr Category kFeats[3] = {{12, 21, 944}, {13, 24, 1032}, {14, 27, 1144}};
constexpr int kLineStep = 24;
// From this title frame on, an entry needs its school name to be shown.
constexpr int kSchoolNeededFrom = 3;

// Looks at the first byte alone, so it also works on a fixed-width field that has no ending zero.
bool Given(const char* field) { return field[0] != 0; }

// Collects items in the order they are to be drawn. Callers give page coordinates; with a scroll
// of 100, page y 136 is stored as 36. Items outside the view are kept in the list, not dropped.
class Rows {
 public:
  Rows(int kind, int scroll) : kind_(kind), s_(scroll) {}

  void Pict(int picture, int frame, int x, int page_y) {
    RecordItem i;
    i.kind = RECORD_ITEM_PICTURE;
    i.picture = picture;
    i.frame = frame;
    i.x = x;
    i.y = page_y - s_;
    items_.push_back(i);
  }
  void Number(RecordItemKind kind, int value, int x, int page_y, int width, int alignment) {
    RecordItem i;
    i.kind = kind;
    i.value = value;
    i.x = x;
    i.y = page_y - s_;
    i.width = width;
    i.alignment = alignment;
    items_.push_back(i);
  }
  void Label(const char* family, const char* given, const char* school, int x, int page_y) {
    RecordItem i;
    i.kind = RECORD_ITEM_LABEL;
    i.x = x;
    i.y = page_y - s_;
    i.width = RECORD_LABEL_WIDTH;
    RecordInfo_LabelText(i.text.data(), family, given, school);
    items_.push_back(i);
  }
  // Takes the line's base, not a finished y: base 152 at scroll 0 puts the rule at 242.
  void Rule(int base) {
    RecordItem i;
    i.kind = RECORD_ITEM_RULE;
    i.x = RECORD_RULE_LEFT;
    i.y = base + 90 - s_;
    i.width = RECORD_RULE_RIGHT - RECORD_RULE_LEFT;
    items_.push_back(i);
  }
  // The name at 200 and the school at 312 of a line.
  void NameAndSchool(const RecordEntry& e, int base) {
    // Zeroed copies of the fields, as wide as the fields and one more.
    char family[9] = {}, given[7] = {}, school[15] = {};
    // A field that fills its whole width has no ending zero; the spare zeroed byte ends the copy.
    std::memcpy(family, e.family_name, 8);
    std::memcpy(given, e.given_name, 6);
    std::memcpy(school, e.school_name, 14);
    Label(family, given, "", 200, base + 72);
    // Empty names make RecordInfo_LabelText take its school branch, which puts the school in
    // brackets.
    Label("", "", school, 312, base + 72);
  }
  void Edition(const RecordEntry& e, int base) {
    Pict(RECORD_PICT_EDITION, 0, 548, base + 72);
    Number(RECORD_ITEM_NUMBER, static_cast<int>(e.year), 564, base + 74, 18, CARD_WHITE_RIGHT);
  }
  void Extra(const RecordEntry& e, int base) {
    // A zero flag draws neither the picture nor the number.
    if (e.flag == 0) return;
    Pict(RECORD_PICT_EXTRA, 0, 496, base + 74);
    Number(RECORD_ITEM_NUMBER, static_cast<int>(e.flag), 508, base + 74, 16, CARD_CENTRE);
  }
  void Games(const RecordEntry& e, int base) {
    Number(RECORD_ITEM_NUMBER, static_cast<int>(e.games), 452, base + 74, 9, CARD_LEFT);
    Pict(RECORD_PICT_GAMES, 0, 461, base + 74);
  }

  // Uses base 0, so the title lands at 67, as Category2 places its own at base + 67. Without both
  // names the title and the rule are still drawn; the school is not required here.
  void Average(const RecordBook& book) {
    const RecordEntry& e = book[0];
    Pict(RECORD_PICT_TITLES, 0, 8, 67);
    if (Given(e.family_name) && Given(e.given_name)) {
      Pict(RECORD_PICT_LINES, 0, 104, 72);
      Number(RECORD_ITEM_AVERAGE, static_cast<int>(e.value), 148, 74, 24, CARD_LEFT);
      NameAndSchool(e, 0);
      Games(e, 0);
      Edition(e, 0);
    }
    Rule(0);
  }

  // For {2, 3, 152} the second line reads entry 4 at base 176, so its value stands at page y 250
  // and its rule at 266.
  void Category2(const RecordBook& book, const Category& c) {
    const int bases[2] = {c.base, c.base + kLineStep};
    Pict(RECORD_PICT_TITLES, c.title, 8, c.base + 67);
    for (int line = 0; line < 2; ++line) {
      const RecordEntry& e = book[static_cast<std::size_t>(c.first_entry + line)];
      const int b = bases[line];
      // Frame 0 labels the first line; the second line takes frame 1 on the national screen and
      // frame 2 on the others.
      const int label = line == 0 ? 0 : kind_ == RECORD_KIND_NATIONAL ? 1 : 2;
      Pict(RECORD_PICT_LINES, label, 104, b + 72);
      // An entry that is not shown leaves its line label and rule in place, so the page layout
      // does not depend on the data.
      if (Shown(e, c.title)) {
        Number(RECORD_ITEM_NUMBER, static_cast<int>(e.value), 148, b + 74, 40, CARD_CENTRE);
        NameAndSchool(e, b);
        if (line == 0) Games(e, b);
        Extra(e, b);
        if (line == 0 || kind_ == RECORD_KIND_NATIONAL) Edition(e, b);
      }
      Rule(b);
    }
  }

  // Draws no line labels or values, and wants the school as well as both names on each line. {14,
  // 27, 1144} reads entries 27 to 29 at bases 1144, 1168 and 1192, so a book needs at least 30
  // entries.
  void Feats(const RecordBook& book, const Category& c) {
    Pict(RECORD_PICT_TITLES, c.title, 8, c.base + 67);
    for (int line = 0; line < 3; ++line) {
      const RecordEntry& e = book[static_cast<std::size_t>(c.first_entry + line)];
      const int b = c.base + kLineStep * line;
      if (Given(e.family_name) && Given(e.given_name) && Given(e.school_name)) NameAndSchool(e, b);
      Rule(b);
    }
  }

  // Moves the list out, so this must be the last call on a Rows object.
  std::vector<RecordItem> Take() { return std::move(items_); }

 private:
  // Titles 1 and 2 are shown on the two names alone; from 3 on an empty school hides the entry.
  static bool Shown(const RecordEntry& e, int title) {
    if (!Given(e.family_name) || !Given(e.given_name)) return false;
    return title < kSchoolNeededFrom || Given(e.school_name);
  }

  int kind_;
  int s_;
  std::vector<RecordItem> items_;
};

}  // namespace

int RecordInfo_BookOf(int kind, int toggle) {
  switch (kind) {
    case RECORD_KIND_SCHOOL: return RECORD_BOOK_SCHOOL;
    case RECORD_KIND_INTERNET: return RECORD_BOOK_INTERNET;
    default: return toggle ? RECORD_BOOK_SUMMER : RECORD_BOOK_SPRING;
  }
}

int RecordInfo_PageFrame(int kind, int toggle) {
  switch (kind) {
    case RECORD_KIND_SCHOOL: return 3;
    case RECORD_KIND_INTERNET: return 2;
    default: return toggle ? 1 : 0;
  }
}

void RecordInfo_LabelText(char* dest, const char* family, const char* given, const char* school) {
  dest[0] = 0;
  if (family[0] && given[0]) {
    Name_JoinWide(dest, family, given);
  } else {
    Name_Bracket(dest, school);
  }
}

std::vector<RecordItem> RecordInfo_Rows(const RecordBook& book, int kind, int scroll) {
  Rows rows(kind, scroll);
  // The bases are fixed, so leaving this block out leaves its space blank and does not move the
  // others up.
  if (kind != RECORD_KIND_INTERNET) rows.Average(book);
  for (const Category& c : kCategories) rows.Category2(book, c);
  for (const Category& c : kFeats) rows.Feats(book, c);
  return rows.Take();
}

int RecordInfo_ScrollTo(int code, int track, int position) {
  int step = 0;
  switch (code) {
    case SCBAR_LINE_UP: step = -RECORD_SCROLL_LINE; break;
    case SCBAR_LINE_DOWN: step = RECORD_SCROLL_LINE; break;
    case SCBAR_PAGE_UP: step = -RECORD_SCROLL_PAGE; break;
    case SCBAR_PAGE_DOWN: step = RECORD_SCROLL_PAGE; break;
    // Turned into a step so that the limits below cover it too; position plus step is then simply
    // track.
    case SCBAR_THUMB: step = track - position; break;
    default: return position;
  }
  // The step is cut to end exactly on the limit: a page down from 700 would reach 1103, so the
  // step becomes 209 and the result 909.
  if (position + step >= RECORD_SCROLL_MAX) step = RECORD_SCROLL_MAX - position;
  if (position + step <= 0) step = -position;
  return std::clamp(position + step, 0, RECORD_SCROLL_MAX);
}

void RecordInfo_PaintRows(DibSurface& surface, ImageView view, const Picture* pictures,
                          const std::vector<RecordItem>& items) {
  for (const RecordItem& i : items) {
    switch (i.kind) {
      case RECORD_ITEM_PICTURE: {
        const Picture& p = pictures[i.picture];
        // A frame past the picture's count is skipped, but i.picture is not checked and must be a
        // valid index into pictures.
        if (p.data && i.frame < Pict_FrameCount(p)) {
          Pict_DrawClipped(p, &view, &view, i.x, i.y, static_cast<std::uint16_t>(i.frame));
        }
        break;
      }
      case RECORD_ITEM_NUMBER:
        Card_DrawNumber(view, i.value, i.x, i.y, i.width, i.alignment);
        break;
      case RECORD_ITEM_AVERAGE:
        Card_DrawAverage(view, 0, 0, i.value, i.x, i.y, i.width, i.alignment);
        break;
      case RECORD_ITEM_LABEL: {
        const RECT box{i.x, i.y, i.x + RECORD_LABEL_WIDTH, i.y + RECORD_LABEL_HEIGHT};
        Card_DrawNamePlate(surface.dc, i.text.data(), box, RECORD_LABEL_HEIGHT, PALETTERGB(0, 0, 0));
        break;
      }
      // Drawn from the constants, not from the item's x and width, so changing those in Rows::Rule
      // would not move the line.
      case RECORD_ITEM_RULE:
        // The end point is not drawn: one more to reach x 612.
        Draw_Line(surface.dc, RECORD_RULE_LEFT, i.y, RECORD_RULE_RIGHT + 1, i.y, PALETTERGB(0, 0, 0));
        break;
    }
  }
}

void RecordInfo_PaintPage(DibSurface& surface, ImageView view, const Picture* pictures, const RecordBook& book,
                          int kind, int toggle, int scroll) {
  HDC dc = surface.dc;
  HBRUSH white = CreateSolidBrush(PALETTERGB(255, 255, 255));
  const RECT all{0, 0, view.width, view.height};
  // The rows move with the scroll, so the whole page is wiped first; otherwise rows from the last
  // paint would remain.
  FillRect(dc, &all, white);
  DeleteObject(white);
  RecordInfo_PaintRows(surface, view, pictures, RecordInfo_Rows(book, kind, scroll));
  HBRUSH grey = CreateSolidBrush(PALETTERGB(219, 219, 219));
  // Must follow the rows, because it covers those that run into the bottom 32 pixels.
  const RECT bottom{0, view.height - 32, view.width, view.height};
  FillRect(dc, &bottom, grey);
  DeleteObject(grey);
  const Picture& page = pictures[RECORD_PICT_PAGE];
  const int frame = RecordInfo_PageFrame(kind, toggle);
  if (page.data && frame < Pict_FrameCount(page)) {
    Pict_DrawClipped(page, &view, &view, 0, 0, static_cast<std::uint16_t>(frame));
  }
}
