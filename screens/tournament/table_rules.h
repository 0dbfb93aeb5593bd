// The tournament table's layout and colours as plain functions: where the
// cards and the bracket's columns stand for a view, how the view window is
// dragged over the overview strip and scrolled in the full view, the
// colours of the bracket's stems and bar halves, the tournament's title and
// edition, and the vertical writing of a school's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/system.h"

constexpr int TNMT_VIEW_COMPACT = 0;
constexpr int TNMT_VIEW_FULL = 1;

// A bracket of more teams than this is shown through a view window.
constexpr int TNMT_SMALL_BRACKET_MAX = 15;
constexpr int TNMT_CARD_WIDTH = 16;
constexpr int TNMT_CARD_HEIGHT = 140;
// Cards are drawn while their left edge lies within this width.
constexpr int TNMT_CARD_AREA = 612;
// The overview strip's band; a press inside the view window there drags it.
constexpr int TNMT_STRIP_TOP = 371;
constexpr int TNMT_STRIP_BOTTOM = 468;
constexpr int TNMT_STRIP_LINES_TOP = 378;
constexpr int TNMT_STRIP_LEVELS_HEIGHT = 84;
constexpr int TNMT_BUTTON_WIDTH = 78;
constexpr int TNMT_BUTTON_HEIGHT = 26;

// Palette indices of the bracket.
constexpr int TNMT_COLOUR_LOST = 11;     // dark grey: the team is out
constexpr int TNMT_COLOUR_IN = 110;      // the team is still in; the own school's card face
constexpr int TNMT_COLOUR_PENDING = 14;  // light grey: not played; other schools' card faces

// The drawing values of one bracket.
struct TnmtLayout {
  int teams = 0;
  int depth = 0;
  int large = 0;  // 1 above TNMT_SMALL_BRACKET_MAX teams
  // Strip pixels per row: one scale for the cards, the strip and the window.
  int k = 1;
  int overview_start = 0;  // 227 - N x k
  int overview_end = 0;    // 227 + N x k
  int view_width = 0;      // 30 x k
  int first_row = 0;       // rows of the first and the last entrant
  int last_row = 0;
};

// The values for N teams in a tree of the given depth whose entrants stand
// on rows first_row .. last_row.
TnmtLayout TnmtTable_Layout(int teams, int depth, int first_row, int last_row);

// The top of the cards and the height of one bracket level in a view.
int TnmtTable_CardTop(int mode);
int TnmtTable_LevelHeight(const TnmtLayout& l, int mode);
// The height of one level of the overview strip.
int TnmtTable_StripLevelHeight(const TnmtLayout& l);

// The left edge of the card (or the column of a node, less half a card) on
// a row: a small bracket is centred, a large one placed from the view
// window's start on the strip.
int TnmtTable_CardX(const TnmtLayout& l, int row, int view_start);
bool TnmtTable_CardShown(int x);
// A row's x on the overview strip.
int TnmtTable_StripX(const TnmtLayout& l, int row);

// The view window's start kept on the strip: within [overview start,
// overview end - view width].
int TnmtTable_ClampView(const TnmtLayout& l, int start);
// The start while dragging: the start at the press moved by the pointer's
// way since the press, clamped.
int TnmtTable_DragView(const TnmtLayout& l, int origin_start, int origin_x, int x);
// True for a press that starts a drag: compact view of a large bracket,
// inside the view window on the strip.
bool TnmtTable_StartsDrag(const TnmtLayout& l, int mode, int view_start, int x, int y);

// The full view's scroll bar: range 0 .. ScrollMax, position from the view
// start, and the view start a position stands for.
int TnmtTable_ScrollMax(const TnmtLayout& l);
int TnmtTable_ScrollPos(const TnmtLayout& l, int view_start);
int TnmtTable_ViewFromScroll(const TnmtLayout& l, int position);
// A scroll request (the scroll bar's SCBAR_* codes; thumb for SCBAR_THUMB)
// applied to a position: line 1, page 5, clamped to the range. Requests
// the table does not know leave the position as it is.
int TnmtTable_Scroll(const TnmtLayout& l, int position, int request, int thumb);

// Where the view button stands in a view.
struct TnmtPoint {
  int x = 0, y = 0;
};
TnmtPoint TnmtTable_ButtonAt(int mode);

// The stem above a team's card by the team's outcome (-1 none yet, 1 won,
// 0 lost).
int TnmtTable_StemColour(int outcome);
// The two halves of a match node's bar: result -1 not played, 0 the left
// side won, 1 the right side; winner_outcome is the outcome of the team
// the node moved up.
struct TnmtBarColours {
  int left = TNMT_COLOUR_PENDING;
  int right = TNMT_COLOUR_PENDING;
};
TnmtBarColours TnmtTable_BarColours(int result, int winner_outcome);
// The overview strip's colour for a bracket colour: white for pending,
// red where the team is still in, near-black where it has lost.
int TnmtTable_StripColour(int colour);

// The title of today's tournament code (trmn_bnr frame) and where its
// edition count lives in the system record; -1 for a day that shows none.
struct TnmtTitle {
  int frame = -1;
  int edition_offset = 0;
};
TnmtTitle TnmtTable_Title(int code);
// The edition printed with the title: the count in the system record plus
// the game year.
int TnmtTable_Edition(const SystemRecord& system, const TnmtTitle& title);

// The lines of a school name written top-down: one character a line (a
// double-byte character whole, a single byte alone), the long-vowel mark
// turned into the vertical bar; stops at the first 0 or after `bytes`.
std::vector<std::string> TnmtTable_VerticalName(const char* name, int bytes);
