/*
 * Shows the tournament bracket by drawing it whole into one off-screen page, which WM_PAINT copies
 * to the screen. The window's state is made in WM_CREATE and freed in WM_DESTROY. Mouse and scroll
 * handlers change the view mode, the view start or the button's look in that state and then call
 * Redraw, which reads the bracket afresh from the tournament code. The same redraw is reached
 * through the hook set by Tnmt_RegisterClass, which has to run before Tnmt_ShowTable. One table is
 * tracked at a time, in TableClient and TableHolder.
 */
#include "screens/tournament/table.h"

#include <algorithm>
#include <new>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/palette.h"
#include "media/scaled.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "season/tournament/tournament.h"

// Indexed by TnmtPictureSlot, so both orders must change together. Tnmt_ShowTable loads each entry
// and gives up on the first that fails.
const char* const TnmtTablePictureNames[TNMT_PICTURE_COUNT] = {
    "tnmt\\Tn_Bg.v12",     "tnmt\\Tn_btn00.v12",  "tnmt\\Tn_btn01.v12", "tnmt\\Tn_fn.v12",
    "tnmt\\Tn_no.v12",     "tnmt\\TM_KAZU.v12",   "tnmt\\TM_TDFK.v12",  "siai\\ptksyo01A.v12",
    "siai\\ptksyo01B.v12", "siai\\ptksyo01C.v12", "tnmt\\trmn_bnr.v12"};

namespace table {
namespace {

constexpr int kFrameWidth = 646;
constexpr int kFrameHeight = 506;
constexpr std::uint32_t kFrameFlags = 0x620000;  // minimise and maximise buttons, active at once
constexpr int kScrollId = 97;
// The full view's scroll bar runs along the bottom row beside the view
// button.
constexpr int kScrollX = 10;
constexpr int kScrollY = 457;
constexpr int kScrollWidth = 462;
constexpr int kScrollHeight = 16;
constexpr int kPanelY = 361;
constexpr TnmtPoint kTitleAt{459, 421};
constexpr TnmtPoint kEditionAt{536, 402};
constexpr int kEditionStep = 8;
constexpr int kStripFrameColour = COLOUR_GREY_RAMP + 5;

HWND TableClient = nullptr;
// The caller's holder, not a copy. It has to outlive the window, because WM_DESTROY writes to it.
WindowHolder* TableHolder = nullptr;

// A null client gives a null state, which lets Tnmt_ShowTable catch a failed window and a missing
// record with one test.
TnmtTableState* StateOf(HWND client) {
  return client ? reinterpret_cast<TnmtTableState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

// ---- Pixels ------------------------------------------------------------------------

void HLine(const ImageView& v, int x0, int x1, int y, int colour) {
  // Both ends are included and may come in either order. Parts outside the image are cut off: a
  // line from -20 to -5 becomes 0 to -5 and the loop draws nothing. Callers can therefore pass
  // columns that lie outside the view.
  if (y < 0 || y >= v.height) return;
  if (x0 > x1) std::swap(x0, x1);
  x0 = std::max(x0, 0);
  x1 = std::min(x1, v.width - 1);
  for (int x = x0; x <= x1; ++x) v.pixels[y * v.stride + x] = static_cast<std::uint8_t>(colour);
}

void VLine(const ImageView& v, int x, int y0, int y1, int colour) {
  if (x < 0 || x >= v.width) return;
  if (y0 > y1) std::swap(y0, y1);
  y0 = std::max(y0, 0);
  y1 = std::min(y1, v.height - 1);
  for (int y = y0; y <= y1; ++y) v.pixels[y * v.stride + x] = static_cast<std::uint8_t>(colour);
}

void Fill(const ImageView& v, int x, int y, int w, int h, int colour) {
  // Needs w of at least 1: HLine swaps reversed ends, so a width of 0 would still colour two
  // pixels.
  for (int r = 0; r < h; ++r) HLine(v, x, x + w - 1, y + r, colour);
}

void Box(const ImageView& v, int x, int y, int w, int h, int colour) {
  HLine(v, x, x + w - 1, y, colour);
  HLine(v, x, x + w - 1, y + h - 1, colour);
  VLine(v, x, y, y + h - 1, colour);
  VLine(v, x + w - 1, y, y + h - 1, colour);
}

void Draw(TnmtTableState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  // A missing picture or a frame out of range draws nothing, so callers may pass computed frame
  // numbers unchecked.
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// One or two digits from a digit picture, centred on x.
void DrawRuns(TnmtTableState& s, int runs, int centre_x, int bottom_y) {
  const Picture& p = s.pictures[TNMT_PICT_RUN_DIGITS];
  if (!p.data || runs < 0) return;
  // More than 99 is shown as 99, since there is room for two digits; a negative count has already
  // been dropped. The frame number is the digit itself: 12 puts frame 1 left of the centre and
  // frame 2 right of it.
  runs = std::min(runs, 99);
  const int w = Pict_GetFrameWidth(p, 0);
  const int h = Pict_GetFrameHeight(p, 0);
  if (runs > 9) {
    Draw(s, TNMT_PICT_RUN_DIGITS, centre_x - w, bottom_y - h, runs / 10);
    Draw(s, TNMT_PICT_RUN_DIGITS, centre_x, bottom_y - h, runs % 10);
  } else {
    Draw(s, TNMT_PICT_RUN_DIGITS, centre_x - w / 2, bottom_y - h, runs);
  }
}

// ---- The bracket -------------------------------------------------------------------

struct Bracket {
  // Borrowed from the tournament code and not freed here. Tnmt_DrawTable takes a new Bracket for
  // each draw, because the bracket can be rebuilt in between.
  const TournamentTeam* teams = nullptr;
  const BracketNode* nodes = nullptr;
  int team_count = 0;
  int node_count = 0;
  int depth = 0;
  // The team standing in each node: the entrant, or the winner moved up;
  // -1 while unknown.
  std::vector<int> team_of;
};

Bracket CurrentBracket() {
  Bracket b;
  b.teams = Tnmt_Teams();
  b.nodes = Tnmt_Nodes();
  // Without its array a count becomes 0, so the loops over the bracket do nothing.
  b.team_count = b.teams ? Tnmt_TeamCount() : 0;
  b.node_count = b.nodes ? Tnmt_NodeCount() : 0;
  b.depth = Game_State().tournament_info.depth;
  b.team_of.assign(static_cast<std::size_t>(std::max(b.node_count, 0)), -1);
  // One forward pass is enough because a match takes its team from nodes of lower index, already
  // filled in. With four teams, node 4 joining nodes 0 and 1 with result 1 takes the team of node
  // 1; node 6 joining 4 and 5 with result 0 then takes that same team from node 4.
  for (int i = 0; i < b.node_count; ++i) {
    const BracketNode& n = b.nodes[i];
    int t = -1;
    if (n.left < 0) {
      // The team of the same index is tried first; if its school or prefecture differs, the team
      // is looked up by both.
      t = i < b.team_count && b.teams[i].school == n.school && b.teams[i].prefecture == n.prefecture
              ? i
              : Tnmt_FindTeam(b.team_count, n.school, n.prefecture);
    } else if ((n.result == 0 || n.result == 1) && n.left < i && n.right < i) {
      t = b.team_of[static_cast<std::size_t>(n.result == 0 ? n.left : n.right)];
    }
    b.team_of[static_cast<std::size_t>(i)] = t;
  }
  return b;
}

// The team's outcome, or -1 while nobody stands in the node. node must be a valid index.
int Outcome(const Bracket& b, int node) {
  const int t = b.team_of[static_cast<std::size_t>(node)];
  return t >= 0 ? b.teams[t].outcome : -1;
}

bool ValidChild(const Bracket& b, int c) { return c >= 0 && c < b.node_count; }

// The stem above a node runs in the colour of the team standing in it.
int NodeStemColour(const Bracket& b, int node) {
  const BracketNode& n = b.nodes[node];
  // An undecided match is pending whatever else is known. In the other nodes the colour follows
  // the team's single outcome, so a team's stems share one colour all the way up.
  if (n.left >= 0 && n.result != 0 && n.result != 1) return TNMT_COLOUR_PENDING;
  return TnmtTable_StemColour(Outcome(b, node));
}

// Steps above the cards: a node as deep as the bracket has level 0, and with a bracket depth of 4
// a node of depth 1 has level 3.
int Level(const Bracket& b, int node) { return b.depth - b.nodes[node].depth; }

void DrawCard(TnmtTableState& s, const TournamentTeam& team, int x, int top) {
  // Both numbers must match for the card to get the own school's colours. The comparison uses the
  // copy in the state, not the caller's record.
  const bool own = team.prefecture == s.school_copy.prefecture && team.school == s.school_copy.school;
  Fill(s.view, x, top, TNMT_CARD_WIDTH, TNMT_CARD_HEIGHT, own ? TNMT_COLOUR_IN : TNMT_COLOUR_PENDING);
  Box(s.view, x, top, TNMT_CARD_WIDTH, TNMT_CARD_HEIGHT, TNMT_COLOUR_LOST);
  // The emblem at a quarter size, shield first, ornament on top; a layer of
  // value 0 is none.
  constexpr int kLayers[3] = {TNMT_PICT_EMBLEM_C, TNMT_PICT_EMBLEM_B, TNMT_PICT_EMBLEM_A};
  for (int i = 0; i < 3; ++i) {
    // The list of pictures runs C, B, A while the values are read backwards, which pairs C with
    // emblems[2], B with emblems[1] and A with emblems[0].
    const int value = team.emblems[2 - i];
    const Picture& p = s.pictures[kLayers[i]];
    if (value == 0 || !p.data || value >= Pict_FrameCount(p)) continue;
    Pict_DrawScaled(0.25f, p, &s.view, x + 2, top + 2, static_cast<std::uint16_t>(value));
  }
  // The prefecture's mark at the foot.
  const Picture& marks = s.pictures[TNMT_PICT_PREFECTURES];
  if (marks.data && team.prefecture >= 0 && team.prefecture < Pict_FrameCount(marks)) {
    // The height is taken from this mark's own frame, so that its foot rests just above the card's
    // bottom border.
    const int h = Pict_GetFrameHeight(marks, static_cast<std::uint32_t>(team.prefecture));
    Draw(s, TNMT_PICT_PREFECTURES, x + 1, top + TNMT_CARD_HEIGHT - 1 - h, team.prefecture);
  }
  // The name, one character a line, light on the own school's dark face.
  HDC dc = s.surface.dc;
  // Set for each card, since the own school's card leaves white behind for the next one. Font and
  // transparent background come from DrawCards.
  SetTextColor(dc, own ? PALETTERGB(255, 255, 255) : PALETTERGB(0, 0, 0));
  int y = top + 16;
  for (const std::string& c : TnmtTable_VerticalName(team.name, static_cast<int>(sizeof team.name))) {
    // A two-byte character starts at x + 2 and a one-byte one at x + 5, which keeps the narrow
    // ones near the middle. Lines follow at 12 pixels: top + 16, top + 28 and so on.
    TextOutA(dc, c.size() == 2 ? x + 2 : x + 5, y, c.c_str(), static_cast<int>(c.size()));
    y += 12;
  }
}

void DrawCards(TnmtTableState& s, const Bracket& b) {
  const int top = TnmtTable_CardTop(s.mode);
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // The entrants stand at the start of the node list; the smaller count keeps the loop inside both
  // arrays' sizes.
  const int entrants = std::min(b.team_count, b.node_count);
  for (int i = 0; i < entrants; ++i) {
    const BracketNode& n = b.nodes[i];
    const int t = b.team_of[static_cast<std::size_t>(i)];
    if (t < 0) continue;
    const int x = TnmtTable_CardX(s.layout, n.row, s.view_start);
    if (!TnmtTable_CardShown(x)) continue;
    DrawCard(s, b.teams[t], x, top);
  }
  // The font serves all cards and must leave the DC before it can be deleted.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void DrawLines(TnmtTableState& s, const Bracket& b) {
  const int top = TnmtTable_CardTop(s.mode);
  const int lh = TnmtTable_LevelHeight(s.layout, s.mode);
  auto column = [&](int node) {
    // The middle of the card column for the node's row, so a stem meets its card at the centre. It
    // moves with view_start, as the cards do.
    return TnmtTable_CardX(s.layout, b.nodes[node].row, s.view_start) + TNMT_CARD_WIDTH / 2;
  };
  // Higher levels lie further up the page: level 2 is at top - 2 * lh, level 0 at the top edge of
  // the cards.
  auto height = [&](int node) { return top - lh * Level(b, node); };
  for (int i = 0; i < b.node_count; ++i) {
    const BracketNode& n = b.nodes[i];
    // Entrants have no bar of their own, and a match with a child outside the node list is left
    // out entirely. Matches outside the view are not skipped; HLine and VLine cut them, so a bar
    // that is partly visible still shows that part.
    if (n.left < 0 || !ValidChild(b, n.left) || !ValidChild(b, n.right)) continue;
    const int y = height(i);
    const int xl = column(n.left), xr = column(n.right), xm = column(i);
    const TnmtBarColours c = TnmtTable_BarColours(n.result, Outcome(b, i));
    // Stems first, so that the bar's halves lie over their ends.
    VLine(s.view, xl, y, height(n.left) - 1, NodeStemColour(b, n.left));
    VLine(s.view, xr, y, height(n.right) - 1, NodeStemColour(b, n.right));
    HLine(s.view, xl, xm, y, c.left);
    // Both halves include the middle column, which ends up in the right half's colour.
    HLine(s.view, xm, xr, y, c.right);
    DrawRuns(s, n.left_runs, xl, y - 2);
    DrawRuns(s, n.right_runs, xr, y - 2);
  }
}

void DrawStrip(TnmtTableState& s, const Bracket& b) {
  const TnmtLayout& l = s.layout;
  const int lh = TnmtTable_StripLevelHeight(l);
  // b.depth - Level is simply the node's own depth, so a node of depth 3 lies 3 * lh below
  // TNMT_STRIP_LINES_TOP.
  auto height = [&](int node) { return TNMT_STRIP_LINES_TOP + lh * (b.depth - Level(b, node)); };
  for (int i = 0; i < b.node_count; ++i) {
    const BracketNode& n = b.nodes[i];
    if (n.left < 0 || !ValidChild(b, n.left) || !ValidChild(b, n.right)) continue;
    const int y = height(i);
    // Strip columns do not depend on view_start: the strip shows the whole bracket, and the frame
    // below moves over it.
    const int xl = TnmtTable_StripX(l, b.nodes[n.left].row);
    const int xr = TnmtTable_StripX(l, b.nodes[n.right].row);
    const int xm = TnmtTable_StripX(l, n.row);
    const TnmtBarColours c = TnmtTable_BarColours(n.result, Outcome(b, i));
    VLine(s.view, xl, y, height(n.left), TnmtTable_StripColour(NodeStemColour(b, n.left)));
    VLine(s.view, xr, y, height(n.right), TnmtTable_StripColour(NodeStemColour(b, n.right)));
    HLine(s.view, xl, xm, y, TnmtTable_StripColour(c.left));
    HLine(s.view, xm, xr, y, TnmtTable_StripColour(c.right));
  }
  const int h = TNMT_STRIP_BOTTOM - TNMT_STRIP_TOP + 1;
  Box(s.view, s.view_start, TNMT_STRIP_TOP, l.view_width + 1, h, kStripFrameColour);
  // One pixel inside the first box, which makes the frame two pixels thick. Drawn after the lines
  // so that they do not cross it.
  Box(s.view, s.view_start + 1, TNMT_STRIP_TOP + 1, l.view_width - 1, h - 2, kStripFrameColour);
}

void DrawTitle(TnmtTableState& s) {
  const SystemRecord& system = Game_State().system;
  if (System_PlayMode(system) != PLAY_MODE_TOURNAMENT_DAY) return;
  // Only draws: the day's code picks a title and changes nothing.
  const TnmtTitle title = TnmtTable_Title(Tnmt_TodayCode(system));
  if (title.frame < 0) return;
  Draw(s, TNMT_PICT_TITLES, kTitleAt.x, kTitleAt.y, title.frame);
  const int edition = TnmtTable_Edition(system, title);
  // Two digits with a leading zero: 7 gives 0 and 7. Hundreds are dropped, so 105 gives 0 and 5.
  Draw(s, TNMT_PICT_EDITION_DIGITS, kEditionAt.x, kEditionAt.y, edition / 10 % 10);
  Draw(s, TNMT_PICT_EDITION_DIGITS, kEditionAt.x + kEditionStep, kEditionAt.y, edition % 10);
}

void Repaint(HWND client) {
  InvalidateRect(client, nullptr, FALSE);
  // Paints at once instead of waiting for the message loop, so a caller that simulates several
  // matches in a row gets each result on screen.
  UpdateWindow(client);
}

void Redraw(HWND client, TnmtTableState& s) {
  Tnmt_DrawTable(s);
  Repaint(client);
}

void RefreshHook() {
  // The tournament code may call this at a time when no table is open; then nothing happens.
  if (TableClient && IsWindow(TableClient)) {
    if (TnmtTableState* s = StateOf(TableClient)) Redraw(TableClient, *s);
  }
}

bool OnButton(POINT pt, int mode) {
  // The button stands in a different place in each view, so the test needs the current mode.
  const TnmtPoint b = TnmtTable_ButtonAt(mode);
  return pt.x >= b.x && pt.x < b.x + TNMT_BUTTON_WIDTH && pt.y >= b.y && pt.y < b.y + TNMT_BUTTON_HEIGHT;
}

void DestroyScroll(TnmtTableState& s) {
  if (s.scroll && IsWindow(s.scroll)) DestroyWindow(s.scroll);
  // Cleared so that a second call, or a scroll message without a bar, finds nothing to work on.
  s.scroll = nullptr;
}

void ToggleView(HWND window, TnmtTableState& s) {
  s.mode = s.mode == TNMT_VIEW_COMPACT ? TNMT_VIEW_FULL : TNMT_VIEW_COMPACT;
  // A scroll bar exists in the full view of a large bracket and nowhere else. view_start survives
  // the change of view, and the new bar's position is worked out from it.
  if (s.mode == TNMT_VIEW_FULL && s.layout.large) {
    if (ScBar_Create(&s.scroll, SCBAR_HORIZONTAL, kScrollX, kScrollY, kScrollWidth, kScrollHeight, window, kScrollId,
                     window) == 0) {
      ScBar_SetRange(s.scroll, 0, TnmtTable_ScrollMax(s.layout), 0);
      ScBar_SetPage(s.scroll, s.layout.view_width, 0);
      ScBar_SetPos(s.scroll, TnmtTable_ScrollPos(s.layout, s.view_start), 1);
      ShowWindow(s.scroll, SW_SHOW);
    } else {
      // The full view is kept even without its bar; OnScroll then ignores requests.
      s.scroll = nullptr;
    }
  } else {
    DestroyScroll(s);
  }
}

void OnMouseMove(HWND window, TnmtTableState& s, POINT pt) {
  const bool over = OnButton(pt, s.mode);
  if (over && s.hovered < 0) {
    s.hovered = 0;
    // With the capture the window still gets mouse moves outside its area, and so notices the
    // pointer leaving the button.
    SetCapture(window);
    Redraw(window, s);
  } else if (!over && s.hovered >= 0) {
    s.hovered = -1;
    // A press or a drag in progress still needs the capture to receive its button-up.
    if (s.pressed < 0 && !s.dragging) ReleaseCapture();
    Redraw(window, s);
  }
  if (s.dragging && s.mode == TNMT_VIEW_COMPACT && s.layout.large) {
    // Measured from where the drag began rather than from the last move, so rounding does not
    // build up along the way. The page is redrawn when the start really changes.
    const int start = TnmtTable_DragView(s.layout, s.drag_origin_start, s.drag_origin_x, pt.x);
    if (start != s.view_start) {
      s.view_start = start;
      Redraw(window, s);
    }
  }
}

void OnButtonDown(HWND window, TnmtTableState& s, POINT pt) {
  // The button is tested before the strip, so a click on it does not begin a drag.
  if (OnButton(pt, s.mode)) {
    s.pressed = 0;
    SetCapture(window);
    Redraw(window, s);
    return;
  }
  if (TnmtTable_StartsDrag(s.layout, s.mode, s.view_start, pt.x, pt.y)) {
    s.dragging = 1;
    s.drag_origin_start = s.view_start;
    s.drag_origin_x = pt.x;
    SetCapture(window);
  }
}

void OnButtonUp(HWND window, TnmtTableState& s, POINT pt) {
  if (s.pressed >= 0) {
    s.pressed = -1;
    ReleaseCapture();
    // The view changes if the button is let go over the button; moving off it first cancels the
    // press.
    if (OnButton(pt, s.mode)) {
      Snd_PlaySe(0);
      ToggleView(window, s);
      // The button has moved with the view, so the old highlight is dropped and the next mouse
      // move decides again.
      s.hovered = -1;
    }
    Redraw(window, s);
    return;
  }
  if (s.dragging) {
    s.dragging = 0;
    // Worked out once more from the release point, which may differ from that of the last mouse
    // move.
    s.view_start = TnmtTable_DragView(s.layout, s.drag_origin_start, s.drag_origin_x, pt.x);
    ReleaseCapture();
    Redraw(window, s);
  }
}

void OnScroll(HWND window, TnmtTableState& s, int request, int thumb) {
  if (!s.scroll) return;
  int position = 0;
  ScBar_GetPos(s.scroll, &position);
  position = TnmtTable_Scroll(s.layout, position, request, thumb);
  // The bar is set first and the view derived from the same position, which keeps the two in step.
  ScBar_SetPos(s.scroll, position, 1);
  s.view_start = TnmtTable_ViewFromScroll(s.layout, position);
  Redraw(window, s);
  Shell_FlushClicks();
}

int Fail(WindowHolder* holder, HWND frame) {
  // The state is not deleted here: destroying the frame destroys the client, whose WM_DESTROY
  // frees it and clears TableClient. The holder is emptied so that the caller keeps no dead
  // handles.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

}  // namespace
}  // namespace table

void Tnmt_ResetLayout(TnmtTableState& s) {
  const int teams = Tnmt_TeamCount();
  const BracketNode* nodes = Tnmt_Nodes();
  const int entrants = std::min(teams, Tnmt_NodeCount());
  // The rows of the first and the last entrant give the layout its extent; an empty bracket passes
  // 0 for both.
  const int first = nodes && entrants > 0 ? nodes[0].row : 0;
  const int last = nodes && entrants > 0 ? nodes[entrants - 1].row : 0;
  s.layout = TnmtTable_Layout(teams, Game_State().tournament_info.depth, first, last);
  s.view_start = s.layout.overview_start;
}

void Tnmt_DrawTable(TnmtTableState& s) {
  // Nothing can be drawn before Tnmt_ShowTable has made the page.
  if (!s.view.pixels) return;
  // The bracket may have been rebuilt since the last draw.
  const int teams = Tnmt_TeamCount();
  // A change in team count or depth forces a new layout and moves the view back to its start. A
  // bracket of the same size keeps the place the player scrolled to.
  if (teams != s.layout.teams || Game_State().tournament_info.depth != s.layout.depth) Tnmt_ResetLayout(s);
  TnmtLargeBracket = s.layout.large ? 1 : 0;

  const bool tournament_mode = System_PlayMode(Game_State().system) == PLAY_MODE_TOURNAMENT;
  Dib_FillPage(s.surface, 0, COLOUR_WHITE);
  table::Draw(s, TNMT_PICT_BG, 0, 0, tournament_mode ? 2 : 0);
  // Pressed wins over hovered, and it stays in force when the pointer leaves the button during the
  // press.
  const int button_frame = s.pressed >= 0 ? 3 : s.hovered >= 0 ? 2 : 0;
  const TnmtPoint at = TnmtTable_ButtonAt(s.mode);
  if (s.mode == TNMT_VIEW_FULL) {
    table::Draw(s, TNMT_PICT_BG, 0, table::kPanelY, 1);
    table::Draw(s, TNMT_PICT_BUTTON_FULL, at.x, at.y, button_frame);
  } else {
    table::Draw(s, TNMT_PICT_BUTTON_COMPACT, at.x, at.y, button_frame);
    table::DrawTitle(s);
  }
  const table::Bracket b = table::CurrentBracket();
  // Without a bracket the page stops at background and button, with the title in the compact view.
  if (b.team_count <= 0 || b.node_count <= 0) return;
  table::DrawCards(s, b);
  table::DrawLines(s, b);
  if (s.mode == TNMT_VIEW_COMPACT && s.layout.large) table::DrawStrip(s, b);
}

int Tnmt_RegisterClass() {
  // Set even if the registration below fails; the hook does nothing while no table is open.
  Tnmt_SetRefreshHook(&table::RefreshHook);
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Tnmt_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = TNMT_TABLE_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

HWND Tnmt_TableWindow() { return table::TableClient && IsWindow(table::TableClient) ? table::TableClient : nullptr; }

int Tnmt_ShowTable(WindowHolder* holder, HWND parent, SchoolRecord* school, DirectorRecord* director) {
  Shell_FlushClicks();
  if (!parent) return -1;
  if (HWND open = GetDlgItem(parent, TNMT_TABLE_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    BringWindowToTop(open);
    Frame_Activate(open, open, 1);
    // An open table keeps its records and holder untouched by this call; Tnmt_SetRecords is the
    // way to give it new ones.
    return 0;
  }
  if (!holder) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  // Centred by the page size, not the frame's: a parent area of 800 x 600 gives x 80 and y 60.
  const int x = (area.right - area.left - TNMT_TABLE_WIDTH) / 2;
  const int y = (area.bottom - area.top - TNMT_TABLE_HEIGHT) / 2;
  if (Frame_Create(holder, Sj("［ トーナメント表 ］"), WS_CHILD | WS_CLIPSIBLINGS, table::kFrameFlags,
                   FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, x, y, table::kFrameWidth, table::kFrameHeight, parent,
                   TNMT_TABLE_FRAME_ID, TNMT_TABLE_SCREEN_INDEX) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  RECT client_area{};
  Frame_GetClientArea(frame, &client_area);
  HWND client = CreateWindowExA(
      0, TNMT_TABLE_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client_area.left, client_area.top,
      client_area.right - client_area.left, client_area.bottom - client_area.top, frame,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(TNMT_TABLE_CLIENT_ID)), DisplayInfo.instance, nullptr);
  // CreateWindowExA sends WM_CREATE before it returns, so the state already exists here. A null
  // state means that the window or its record could not be made.
  TnmtTableState* s = table::StateOf(client);
  if (!s) return table::Fail(holder, frame);
  holder->client = client;
  // Recorded before the steps that can still fail, so that WM_DESTROY can undo them.
  table::TableHolder = holder;
  table::TableClient = client;
  if (school) {
    s->school = school;
    // The cards are drawn from this copy, so later changes to the caller's record show after
    // Tnmt_SetRecords.
    s->school_copy = *school;
  }
  if (director) {
    s->director = director;
    s->director_copy = *director;
  }
  if (Dib_AllocPages(s->surface, 1) != 0 || Dib_CreatePage(s->surface, 0, TNMT_TABLE_WIDTH, TNMT_TABLE_HEIGHT) != 0) {
    return table::Fail(holder, frame);
  }
  s->view = Dib_GetPageView(s->surface, 0);
  for (int i = 0; i < TNMT_PICTURE_COUNT; ++i) {
    if (Pict_Load(s->pictures[i], TnmtTablePictureNames[i], nullptr) != 0) return table::Fail(holder, frame);
  }
  s->mode = TNMT_VIEW_COMPACT;
  Tnmt_ResetLayout(*s);
  // Drawn while the window is still hidden, so that the first paint shows a finished page.
  Tnmt_DrawTable(*s);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(frame, frame, 1);
  return 0;
}

void Tnmt_SetRecords(HWND window, DirectorRecord* director, SchoolRecord* school) {
  // Only the open table (or its frame) is asked: another window's user
  // data is no table state.
  HWND client = Tnmt_TableWindow();
  if (!client || (window != client && GetDlgItem(window, TNMT_TABLE_CLIENT_ID) != client)) return;
  TnmtTableState* s = table::StateOf(client);
  if (!s) return;
  // A null record leaves the present one in place; the caller may replace just one of the two.
  if (director) {
    s->director = director;
    s->director_copy = *director;
  }
  if (school) {
    s->school = school;
    s->school_copy = *school;
  }
  table::Redraw(client, *s);
}

LRESULT CALLBACK Tnmt_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TnmtTableState* s = table::StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) TnmtTableState;
      // Returning -1 makes CreateWindowExA give back null, which Tnmt_ShowTable treats as failure.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        WinList_Remove(window);
        if (GetCapture() == window) ReleaseCapture();
        // A parent gets WM_DESTROY before its children are destroyed, so the bar is still there to
        // be removed.
        table::DestroyScroll(*s);
        // Cleared before the delete, so that StateOf gives null for any later message.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
      }
      if (table::TableClient == window) {
        table::TableClient = nullptr;
        // The holder is emptied if it still names this window; one that has since been given
        // another window is left alone.
        if (table::TableHolder && table::TableHolder->client == window) *table::TableHolder = WindowHolder{};
        table::TableHolder = nullptr;
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, TNMT_TABLE_WIDTH, TNMT_TABLE_HEIGHT);
      return 0;
    case WM_COMMAND:
      // Return closes the table; the table never edits the director, so
      // nothing is written back.
      if (LOWORD(wparam) == CMD_RETURN) {
        Snd_PlaySe(0);
        // The state may be gone after this call, so s must not be used below it.
        Frame_Close(GetParent(window));
      }
      return 0;
    case WM_MOUSEMOVE:
      if (s) table::OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s) table::OnButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONUP:
      if (s) table::OnButtonUp(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_HSCROLL:
      // The thumb position arrives as 16 bits and is read as signed.
      if (s) table::OnScroll(window, *s, LOWORD(wparam), static_cast<SHORT>(HIWORD(wparam)));
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
