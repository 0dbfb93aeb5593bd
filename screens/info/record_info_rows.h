// The rows of the record books: from a book, the screen's kind and the
// scroll position, the list of what stands where on the page (category
// titles, line labels, numbers, averages, name and school labels, rules).
// The list is plain data, so the tables are tested on it; the painter draws
// it into the page.
#pragma once

#include <array>
#include <vector>

#include "data/tables.h"
#include "media/blit.h"
#include "media/dib.h"
#include "media/picture.h"

// Kinds of the record screens.
constexpr int RECORD_KIND_NATIONAL = 0;
constexpr int RECORD_KIND_SCHOOL = 1;
constexpr int RECORD_KIND_INTERNET = 2;

// The six pictures of the screens, in their load order ("record\%s").
enum RecordPicture : int {
  RECORD_PICT_PAGE = 0,     // RECORDT: the page frame of the book
  RECORD_PICT_TITLES = 1,   // RECORDTTL: the category titles
  RECORD_PICT_LINES = 2,    // KRPT01: the line labels
  RECORD_PICT_GAMES = 3,    // KRPT02: "試合"
  RECORD_PICT_EXTRA = 4,    // KRPT03: the extra's label
  RECORD_PICT_EDITION = 5,  // KRPT04: the edition's label
  RECORD_PICTURES = 6,
};

// The scroll range of the page and its page size.
constexpr int RECORD_SCROLL_MAX = 909;
constexpr int RECORD_SCROLL_PAGE = 403;
constexpr int RECORD_SCROLL_LINE = 10;

// The label's box.
constexpr int RECORD_LABEL_WIDTH = 146;
constexpr int RECORD_LABEL_HEIGHT = 16;
// The rule runs from x 96 to x 612, 90 below the line base.
constexpr int RECORD_RULE_LEFT = 96;
constexpr int RECORD_RULE_RIGHT = 612;

enum RecordItemKind : int {
  RECORD_ITEM_PICTURE,  // picture `picture`, frame `frame` at (x, y)
  RECORD_ITEM_NUMBER,   // Card_DrawNumber(value, x, y, width, alignment)
  RECORD_ITEM_AVERAGE,  // Card_DrawAverage(value, x, y, width, alignment)
  RECORD_ITEM_LABEL,    // the shadowed label `text` in the 146 x 16 box at (x, y)
  RECORD_ITEM_RULE,     // a black line from (96, y) to (612, y)
};

struct RecordItem {
  RecordItemKind kind = RECORD_ITEM_PICTURE;
  int picture = 0;
  int frame = 0;
  int x = 0;
  int y = 0;
  int value = 0;
  int width = 0;
  int alignment = 0;
  std::array<char, 24> text{};  // CP932, zero-ended
};

// The book a screen shows: the summer book (toggle 1) or the spring book
// (toggle 0) for the national screen, the in-school and the internet book
// for the others.
int RecordInfo_BookOf(int kind, int toggle);
// The RECORDT frame of a screen: the toggle for the national screen, 3 for
// the in-school book, 2 for the internet book.
int RecordInfo_PageFrame(int kind, int toggle);

// Everything the rows draw, in drawing order, for the page scrolled by
// `scroll` (y values are page coordinates minus the scroll).
std::vector<RecordItem> RecordInfo_Rows(const RecordBook& book, int kind, int scroll);

// The label text: family and given name joined when both are given, else
// the school name in brackets. dest holds at least 24 bytes.
void RecordInfo_LabelText(char* dest, const char* family, const char* given, const char* school);

// The scroll position after a scroll request (the bar's codes; track is the
// thumb's position for SCBAR_THUMB) from `position` in [0, 909]; the same
// position when nothing moves (line up at 0, line down at 909, other codes).
int RecordInfo_ScrollTo(int code, int track, int position);

// Draws the items into the page: pictures from `pictures` (an unloaded one
// draws nothing), numbers with the card digits, labels and rules through
// the surface's device context.
void RecordInfo_PaintRows(DibSurface& surface, ImageView view, const Picture* pictures,
                          const std::vector<RecordItem>& items);
// The whole page: white, the rows, the grey bottom 32 pixels and the
// RECORDT frame of the book over them.
void RecordInfo_PaintPage(DibSurface& surface, ImageView view, const Picture* pictures, const RecordBook& book,
                          int kind, int toggle, int scroll);
