/*
 * Runs the ending window from opening to destruction. Ending_Create opens the frame; WM_CREATE
 * attaches an EndingState to the client window and loads the pictures, and only then are the
 * surfaces, controls and career records built. Command, click and scroll handlers change that
 * state and the controls, then call Repaint. Ending_Paint composes the whole page off screen from
 * the state and copies it to the window, so drawing code needs no knowledge of the event behind
 * it. The animation tick and AnimationRunning live outside the state and are reset around a
 * window's lifetime.
 */
#include "screens/ending/ending.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_text.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_bar.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/path_util.h"
#include "media/palette.h"
#include "media/portrait.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/ending/ending_rules.h"
#include "screens/ending/ending_texts.h"
#include "screens/ending/report.h"
#include "screens/school/anim_tick.h"

namespace ending {
namespace {

constexpr int kFrameWidth = 646;
constexpr int kFrameHeight = 506;
constexpr std::uint32_t kFrameFlags = 0x620000;
constexpr int kScreenIndex = 55;
constexpr int kTextLimit = 2048;

// Picture slots.
constexpr int kSlotPanel = 16;
constexpr int kSlotPortraitBack = 17;
constexpr int kSlotDetailFrame = 18;
constexpr int kSlotNamePlate = 19;
constexpr int kSlotLetter = 20;
constexpr int kSlotRatingBack = 21;
constexpr int kSlotRatingPicture = 22;
constexpr int kSlotRowButton = 29;

// The order is fixed by the kSlot constants and kSprites, which index this table. For example,
// slot 22 plus a rating of 0..6 picks End_ct00 to End_ct06, and slot 29 is End_bt0.
const char* const kPictures[ENDING_PICTURES] = {
    "ed_anime\\ed_00.v12",    "ed_anime\\ed_01.v12",    "ed_anime\\ed_02.v12",    "ed_anime\\ed_03.v12",
    "ed_anime\\ed_04.v12",    "ed_anime\\ed_05.v12",    "ed_anime\\ed_06.v12",    "ed_anime\\ed_07.v12",
    "ed_anime\\ed_08.v12",    "ed_anime\\ed_09.v12",    "ed_anime\\ed_10.v12",    "ed_anime\\ed_11.v12",
    "ed_anime\\ed_12.v12",    "ed_anime\\ed_13.v12",    "ed_anime\\ed_14.v12",    "ed_anime\\ed_15.v12",
    "ed_anime\\End_bg1a.v12", "message\\bg0.v12",       "message\\Msg_bg.v12",    "message\\Msg_name.v12",
    "ed_anime\\ED_Alp.v12",   "ed_anime\\End_bg2.v12",  "ed_anime\\End_ct00.v12", "ed_anime\\End_ct01.v12",
    "ed_anime\\End_ct02.v12", "ed_anime\\End_ct03.v12", "ed_anime\\End_ct04.v12", "ed_anime\\End_ct05.v12",
    "ed_anime\\End_ct06.v12", "ed_anime\\End_bt0.v12",
};

// The sprites drawn: slot, first frame, frames in a cycle, and where.
struct Sprite {
  int slot, first, frames;
  int x, y;
};
// One tick drives all seven entries, so the five copies of slot 0 move in step while the 13 and 12
// frame cycles drift against them.
constexpr Sprite kSprites[] = {
    {0, 0, 10, 88, 38},  {0, 0, 10, 148, 38}, {0, 0, 10, 210, 38}, {0, 0, 10, 276, 38},
    {0, 0, 10, 337, 38}, {7, 0, 13, 492, 46}, {9, 0, 12, 569, 48},
};

// Whether the animation runs (the tick restarts when it starts).
bool AnimationRunning = false;

constexpr COLORREF kInk = PALETTERGB(8, 8, 8);

// A picture that did not load, or a frame outside its range, draws nothing, so callers need not
// check either.
void Draw(const EndingState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// The icon control's own state and the Win32 enabled state are set together so that they cannot
// disagree. A button that was not created is ignored.
void Enable(HWND button, bool on) {
  if (!button) return;
  IconWnd_SetEnable(button, on ? 1 : 0, on ? 0 : 1);
  EnableWindow(button, on ? TRUE : FALSE);
}

void Show(HWND window, bool on) {
  if (window) ShowWindow(window, on ? SW_SHOW : SW_HIDE);
}

// The list's scroll bar after the page or the detail changed.
void ApplyBar(EndingState& s, bool reset) {
  if (!s.bar) return;
  // The rating page passes 0 alumni, which hides the bar. On a year page 30 alumni give the range
  // 0..23, while 7 or fewer hide it.
  const EndingBarRule rule = Ending_BarRule(s.rating_page ? 0 : s.alumni);
  EnableWindow(s.bar, rule.shown ? TRUE : FALSE);
  Show(s.bar, rule.shown);
  if (rule.shown) ScBar_SetRange(s.bar, 0, rule.maximum, 0);
  ScBar_SetPage(s.bar, kEndingRows, 0);
  // Closing a detail passes reset as false: list_top did not change meanwhile, so the bar keeps
  // its position.
  if (reset) ScBar_SetPos(s.bar, s.list_top, 1);
}

// UpdateWindow paints before it returns, so the state must be complete before this call. Each
// paint also moves the panorama by one column.
void Repaint(EndingState& s) {
  InvalidateRect(s.client, nullptr, FALSE);
  UpdateWindow(s.client);
}

void DrawYearPage(EndingState& s) {
  HDC dc = s.screen.dc;
  const EndingYearTexts t = Ending_YearTexts(s.page, Ending_ReadYear(Game_State().school, s.page));
  const struct {
    int x, y;
    const std::string* text;
  } kTexts[] = {{100, 160, &t.year},  {100, 180, &t.games},       {100, 200, &t.batting},
                {200, 200, &t.home_runs}, {300, 200, &t.steals},  {100, 220, &t.era},
                {200, 220, &t.strike_outs}, {100, 240, &t.spring}, {200, 240, &t.summer}};
  for (const auto& item : kTexts) Ending_DrawText(dc, item.x, item.y, item.text->c_str(), 46, kInk);
  const CareerRecord* page = s.Page(s.page);
  for (int i = 0; i < kEndingRows; ++i) {
    const int at = s.list_top + i;
    // An index of 255 ends a page's records, and a full page has no such mark, so the array bound
    // is tested first.
    if (at >= kEndingEntries || page[at].index == 255) break;
    const CareerRecord& c = page[at];
    const std::string name = std::string(c.family_name) + " " + c.given_name;
    Ending_DrawText(dc, 100, 300 + 21 * i, name.c_str(), 46, kInk);
    Ending_DrawText(dc, 180, 300 + 21 * i, c.status.c_str(), 46, kInk);
    Draw(s, kSlotRowButton, 470, 300 + 20 * i, 1);
  }
}

void Ending_DrawDetail(EndingState& s) {
  // clicked counts from the first visible row, so the record depends on list_top too.
  // Ending_OnScroll refuses to move the list while a detail is open, which keeps this sum on the
  // same person.
  const int at = s.list_top + s.clicked;
  if (s.clicked < 0 || at >= kEndingEntries) return;
  const CareerRecord& c = s.Page(s.page)[at];
  if (c.index == 255) return;
  const ImageView& v = s.view;
  View_FillRect(v, 119, 99, 507 - 119, 351 - 99, COLOUR_BLACK);
  Draw(s, kSlotDetailFrame, 120, 100, 14);
  // The black area is one pixel larger on each side than the white one drawn over it, which leaves
  // a thin frame: black covers x 219..502, white 220..501.
  View_FillRect(v, 219, 189, 503 - 219, 332 - 189, COLOUR_BLACK);
  View_FillRect(v, 220, 190, 502 - 220, 331 - 190, COLOUR_WHITE);
  Draw(s, kSlotPortraitBack, 126, 191, 4);
  // The career record holds just the index of the graduate; the face and name come from the game
  // state.
  const ObRecord& ob = Game_State().alumni[c.index];
  PortraitDesc d;
  d.target = v;
  d.x = 125;
  d.y = 190;
  // The face array is not in the order of the descriptor's fields: 0 is the face, 1 the hair, 2
  // the clothes, 3 the eyes and 4 the mouth.
  d.face = ob.face[0];
  d.clothes = ob.face[2];
  d.eyes = ob.face[3];
  d.hair = ob.face[1];
  d.mouth = ob.face[4];
  d.kind = PORTRAIT_ADULT;
  Portrait_Compose(d);
  const int grey = GamePalette_NearestBuiltIn(128, 128, 128);
  // The edges go on after the portrait so that it cannot cover them. White at the top and left
  // with grey at the right and bottom makes the picture look raised.
  View_FillRect(v, 125, 190, 213 - 125 + 1, 1, COLOUR_WHITE);
  View_FillRect(v, 125, 189, 1, 280 - 189 + 1, COLOUR_WHITE);
  View_FillRect(v, 213, 189, 1, 281 - 189 + 1, grey);
  View_FillRect(v, 125, 280, 213 - 125 + 1, 1, grey);
  Draw(s, kSlotNamePlate, 125, 282, 0);
  char name[64] = {};
  Name_FormatOb(name, ob);
  Ending_DrawText(s.screen.dc, 129, 283, name, 44, kInk);
  Ending_DrawText(s.screen.dc, 225, 200, c.career.c_str(), 44, kInk);
}

void DrawRatingPage(EndingState& s) {
  Draw(s, kSlotRatingBack, 0, 0, 0);
  // The rating is worked out again at each paint and stored with the verdict for
  // Ending_ExportHtml. It must stay within 0..6, because it is both a frame of the letter picture
  // and an offset from slot 22; 7 would reach the row button in slot 29.
  s.rating = Ending_RatingOfScore(Ending_ScoreDirector(Ending_SummaryOf(Game_State().school, Game_State().director)));
  Draw(s, kSlotLetter, 435, 236, s.rating);
  Draw(s, kSlotRatingPicture + s.rating, 210, 11, 0);
  const std::string verdict = Ending_VerdictScreen(Ending_Texts(), s.rating);
  Ending_DrawText(s.screen.dc, 88, 340, verdict.c_str(), 80, kInk);
  s.verdict_page = Ending_VerdictPage(Ending_Texts(), s.rating);
}

void Ending_DrawPage(EndingState& s) {
  const std::uint32_t tick = Anim_Tick();
  for (const Sprite& sp : kSprites) Draw(s, sp.slot, sp.x, sp.y, Ending_SpriteFrame(tick, sp.first, sp.frames));
  View_FillRect(s.view, 0, 150, ENDING_PAGE_WIDTH, 448 - 150, COLOUR_WHITE);
  View_FillRect(s.view, 0, 448, ENDING_PAGE_WIDTH, ENDING_PAGE_HEIGHT - 448, GamePalette_NearestBuiltIn(219, 219, 219));
  Draw(s, kSlotPanel, 0, 151, 0);
  if (s.rating_page) {
    DrawRatingPage(s);
    return;
  }
  DrawYearPage(s);
  if (s.detail_open) Ending_DrawDetail(s);
}

// One repaint: a step of the animation, the strip's window, the page.
void Ending_Paint(HWND client) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a state; otherwise the update region would stay
  // invalid and WM_PAINT would keep coming.
  HDC dc = BeginPaint(client, &ps);
  EndingState* s = Ending_StateOf(client);
  if (s && s->view.pixels) {
    Ending_StepStrip(s->strip_offset, Anim_Tick(), AnimationRunning);
    if (s->strip_view.pixels) {
      // Rows are copied one at a time because the strides of the two surfaces differ. After the
      // step the offset lies in 1..3840, and 3840 + 640 is exactly the strip's 4480 columns, so
      // the copy stays inside the row.
      for (int row = 0; row < ENDING_PAGE_HEIGHT; ++row) {
        std::memcpy(s->view.pixels + static_cast<std::ptrdiff_t>(row) * s->view.stride,
                    s->strip_view.pixels + static_cast<std::ptrdiff_t>(row) * s->strip_view.stride + s->strip_offset,
                    ENDING_PAGE_WIDTH);
      }
    }
    Ending_DrawPage(*s);
    Dib_DrawPage(s->screen, 0, dc, 0, 0, ENDING_PAGE_WIDTH, ENDING_PAGE_HEIGHT);
  }
  EndPaint(client, &ps);
}

int Ending_LoadPictures(EndingState& s) {
  // The tick restarts just when no animation was running; Ending_OnDestroy clears the flag so that
  // the next ending starts from 0.
  if (!AnimationRunning) Anim_Tick() = 0;
  AnimationRunning = true;
  for (int i = 0; i < ENDING_PICTURES; ++i) {
    // The first failure ends the loading and leaves the later slots empty. The window is still
    // created, since Draw skips empty pictures.
    if (Pict_Load(s.pictures[i], kPictures[i], nullptr) != 0) break;
  }
  return 0;
}

// The pages, the backdrop and the controls, built once.
int Ending_BuildPages(EndingState& s) {
  if (Dib_AllocPages(s.screen, 1) != 0 || Dib_CreatePage(s.screen, 0, ENDING_PAGE_WIDTH, ENDING_PAGE_HEIGHT) != 0 ||
      Dib_AllocPages(s.strip, 1) != 0 || Dib_CreatePage(s.strip, 0, ENDING_STRIP_WIDTH, ENDING_PAGE_HEIGHT) != 0) {
    return -1;
  }
  // The views point into the pages made above, so they are taken after both exist. Ending_Paint
  // draws nothing until view.pixels is set.
  s.view = Dib_GetPageView(s.screen, 0);
  s.strip_view = Dib_GetPageView(s.strip, 0);
  for (Picture& b : s.backdrop) {
    if (Pict_Load(b, "ed_anime\\bg.v12", SharedPaletteBuffer) != 0) return -1;
  }
  // Both surfaces need the same colours because Ending_Paint copies the strip's pixel bytes
  // unconverted into the screen page.
  Dib_SetColors(s.screen, SharedPaletteBuffer, 10, 245);
  Dib_SetColors(s.strip, SharedPaletteBuffer, 10, 245);
  struct Button {
    HWND* out;
    int x, id;
    const char* picture;
  };
  // Next and Close share the same place at x 566, so one must be hidden whenever the other is
  // shown. TurnPage makes the exchange on reaching the rating page.
  const Button buttons[] = {{&s.next, 566, ENDING_CMD_NEXT, "btn\\btn_next.v12"},
                            {&s.back, 498, ENDING_CMD_BACK, "btn\\btn_back.v12"},
                            {&s.html, 6, ENDING_CMD_HTML, "btn\\btn_html.v12"},
                            {&s.close, 566, ENDING_CMD_CLOSE, "btn\\btn_close.v12"}};
  for (const Button& b : buttons) {
    *b.out = IconWnd_Create(b.x, 451, s.client, b.id, s.client, 1, 0, 0, ICONWND_KIND_V12, b.picture, b.picture,
                            b.picture, b.picture);
  }
  Show(s.html, false);
  Show(s.close, false);
  Enable(s.next, true);
  Enable(s.back, false);
  // A bar that could not be created is kept as null, which the other functions test for.
  if (ScBar_Create(&s.bar, SCBAR_VERTICAL, 550, 300, 16, 140, s.client, 0, s.client) != 0) s.bar = nullptr;
  s.detail_open = false;
  s.rating_page = false;
  s.page = 0;
  s.list_top = 0;
  s.alumni = 0;
  s.careers = std::unique_ptr<CareerRecord[]>(new (std::nothrow) CareerRecord[kEndingPages * kEndingEntries]);
  if (!s.careers) return -1;
  const GameState& g = Game_State();
  const int year_field = static_cast<int>(DateWord_Year(g.system.date));
  // All the year pages are filled once here, so turning a page merely selects another block of the
  // array.
  for (int p = 0; p < kEndingPages; ++p) Ending_BuildPage(g.alumni, year_field, p, Ending_Texts(), s.Page(p));
  if (!s.bar) return -1;
  // Counting needs the finished records, and ApplyBar needs the count, so these steps follow
  // Ending_BuildPage.
  s.alumni = Ending_CountAlumni(s, 0);
  ApplyBar(s, true);
  s.strip_offset = kEndingStripStart;
  return 0;
}

// The backdrop into the screen page and the strip, each clipped to it.
void Ending_DrawBackdrops(EndingState& s) {
  if (!s.backdrop[0].data) return;
  Pict_DrawClipped(s.backdrop[0], &s.view, &s.view, 0, 0, 0);
  Pict_DrawClipped(s.backdrop[1], &s.strip_view, &s.strip_view, 0, 0, 0);
}

// The target may lie one step outside the year pages: -1 is held at 0, and 10, reached from page
// 9, becomes the rating page. There the commands for Next and Back are refused, so the way out is
// Close.
void TurnPage(EndingState& s, int to) {
  s.page = to;
  if (s.page <= 0) {
    s.page = 0;
    Enable(s.back, false);
  }
  if (s.page >= kEndingRatingPage) {
    s.page = kEndingRatingPage;
    s.rating_page = true;
    Show(s.next, false);
    Show(s.back, false);
    Show(s.html, true);
    Show(s.close, true);
  }
  s.list_top = 0;
  // This follows the clamping because it reads s.page. The rating page counts 0 alumni, and
  // ApplyBar also relies on rating_page being set by now.
  s.alumni = Ending_CountAlumni(s, s.page);
  ApplyBar(s, true);
  Snd_PlaySe(0);
  Repaint(s);
}

void Ending_OnCommand(EndingState& s, int id) {
  // Both buttons are enabled first and the limits applied afterwards: TurnPage, or the refusal
  // below, disables Back again on page 0.
  Enable(s.next, true);
  Enable(s.back, true);
  switch (id) {
    case ENDING_CMD_NEXT:
    case ENDING_CMD_BACK:
      if (s.detail_open || s.rating_page) {
        if (s.page == 0) Enable(s.back, false);
        return;
      }
      TurnPage(s, s.page + (id == ENDING_CMD_NEXT ? 1 : -1));
      return;
    case ENDING_CMD_CLOSE: {
      HWND frame = GetParent(s.client);
      // SendMessageA returns after the frame has handled the message. If that destroyed the
      // client, Ending_OnDestroy has already deleted s, so nothing below may use it.
      if (frame) SendMessageA(frame, WM_CLOSE, 0, 0);
      Screen_Host().ReturnToTitle();
      return;
    }
    case ENDING_CMD_HTML:
      // The report uses the rating and verdict that DrawRatingPage stores, hence the condition.
      if (s.rating_page) Ending_ExportHtml(s);
      return;
    default:
      return;
  }
}

void Ending_OnClick(EndingState& s, int x, int y) {
  if (s.rating_page) return;
  if (!s.detail_open) {
    const int line = Ending_RowAt(x, y);
    if (line < 0 || line >= s.alumni - s.list_top) return;
    s.clicked = line;
    s.detail_open = true;
    if (s.bar) {
      EnableWindow(s.bar, FALSE);
      Show(s.bar, false);
    }
    // The buttons are hidden without being disabled, so Back is still disabled on page 0 when the
    // detail closes and shows them again.
    Show(s.next, false);
    Show(s.back, false);
  } else {
    if (!Ending_InsideDetail(x, y)) return;
    s.detail_open = false;
    Show(s.next, true);
    Show(s.back, true);
    ApplyBar(s, false);
  }
  Repaint(s);
  Snd_PlaySe(1);
}

void Ending_OnScroll(EndingState& s, HWND from, WPARAM wparam) {
  if (!from || from != s.bar || s.detail_open) return;
  const EndingBarRule rule = Ending_BarRule(s.alumni);
  // The thumb position is the signed high word of wparam; a negative result means that nothing
  // moves, so no repaint is made.
  const int to = Ending_ScrollTo(s.list_top, rule.maximum, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
  if (to < 0) return;
  ScBar_SetPos(s.bar, to, 1);
  s.list_top = to;
  Repaint(s);
  Shell_FlushClicks();
}

void Ending_OnDestroy(HWND client) {
  EndingState* s = Ending_StateOf(client);
  if (!s) return;
  WinList_Remove(client);
  AnimationRunning = false;
  if (s->bar && IsWindow(s->bar)) DestroyWindow(s->bar);
  for (Picture& p : s->pictures) Pict_Free(p);
  for (Picture& p : s->backdrop) Pict_Free(p);
  // The holder is emptied only if it still names this window, so an entry for another window is
  // left alone.
  if (s->holder && s->holder->client == client) *s->holder = WindowHolder{};
  // Clearing the pointer before the delete makes Ending_StateOf return null for messages that
  // still arrive during destruction.
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
}

// The images the report names, copied beside it from the game folder's own
// "html" when the pages are written elsewhere.
void PrepareImages() {
  DataFileLayer& fs = DataFiles_Layer();
  const std::string root = std::string(GameDirectory) + "html\\";
  if (!fs.MakeFolder(std::string(GameDirectory) + "html") || !fs.MakeFolder(root + "img")) return;
  fs.MakeFolder(root + "img\\alph");
  fs.MakeFolder(root + "table");
  std::vector<std::string> images = {"img/ed_bg1a.jpg"};
  // All seven ratings and all year pictures are gathered, whatever the current result, so the set
  // serves any later report as well.
  for (int r = 0; r <= 6; ++r) {
    images.push_back(Ending_RatingPicture(r));
    images.push_back(Ending_RatingLetter(r));
  }
  for (int y = 0; y < kEndingPages; ++y) images.push_back(std::string("img/") + Ending_YearPicture(y) + ".gif");
  char slice[32];
  for (const PlateCell& c : kPlateCells) {
    if (!Ending_IsPlateSlice(c)) continue;
    std::snprintf(slice, sizeof slice, "table/%02d.gif", c.slice);
    images.push_back(slice);
  }
  for (std::string path : images) {
    // The names are written with "/" as in the page's references; the file functions get
    // backslashes.
    std::replace(path.begin(), path.end(), '/', '\\');
    const std::string full = root + path;
    const platform::ResolvedPath at = platform::Path_Resolve(full, platform::PathUse::Write);
    // Source and target carry the same name. The copy is made when the path resolved for writing
    // does not exist yet and has a shadow location, so images already there are not copied again.
    if (!at.exists && !at.shadow.empty()) DataFiles_Copy(full, full, true, DataWrite::kWork);
  }
}

}  // namespace
}  // namespace ending

// Null for a null window, before WM_CREATE has stored the state and after destruction has cleared
// it, so callers must test the result.
EndingState* Ending_StateOf(HWND client) {
  return client ? reinterpret_cast<EndingState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

int Ending_CountAlumni(const EndingState& s, int page) {
  // The rating page, number 10, falls under this test and counts 0, as does a state whose records
  // were not allocated.
  if (page < 0 || page >= kEndingPages || !s.careers) return 0;
  const CareerRecord* p = s.careers.get() + static_cast<std::ptrdiff_t>(page) * kEndingEntries;
  int n = 0;
  while (n < kEndingEntries && p[n].index != 255) ++n;
  return n;
}

int Ending_DrawText(HDC dc, int x, int y, const char* text, int columns, COLORREF colour) {
  const std::size_t n = text ? std::strlen(text) : 0;
  if (n >= static_cast<std::size_t>(ending::kTextLimit)) return -1;
  // Wrapping rewrites the text in place, so it works on a copy and the caller's string stays
  // unchanged.
  char copy[ending::kTextLimit + 8] = {};
  if (n) std::memcpy(copy, text, n);
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  MsgWnd_WrapText(copy, sizeof copy, columns);
  // A column is 6 pixels wide: 46 columns from x 100 reach x 376. The height covers one 12-pixel
  // line.
  const RECT at{x, y, x + 6 * columns, y + 12};
  MsgWnd_DrawText(dc, copy, static_cast<int>(std::strlen(copy)), &at, colour);
  SetBkMode(dc, old_mode);
  // The old font goes back first, because GDI must not delete a font that is still selected into a
  // device context.
  SelectObject(dc, old_font);
  DeleteObject(font);
  return 0;
}

int Ending_ExportHtml(EndingState& s) {
  EndingReportInput in;
  const GameState& g = Game_State();
  in.school = &g.school;
  in.director = &g.director;
  for (int p = 0; p < kEndingPages; ++p) in.pages[p] = s.careers ? s.Page(p) : nullptr;
  in.rating = s.rating;
  // The stored verdict is empty until the rating page has been painted; then it is derived from
  // the current rating.
  in.verdict_page = s.verdict_page.empty() ? Ending_VerdictPage(Ending_Texts(), s.rating) : s.verdict_page;
  const std::string page = Ending_BuildReport(in);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  ending::PrepareImages();
  // The name depends on month, day, hour and minute, so a second export within the same minute
  // replaces the first.
  const std::string path =
      std::string(GameDirectory) + "html\\" + Ending_ReportFileName(now.wMonth, now.wDay, now.wHour, now.wMinute);
  return DataFiles_WriteReplace(path, reinterpret_cast<const std::uint8_t*>(page.data()), page.size(),
                                DataWrite::kKept);
}

int Ending_Register() { return Frame_RegisterClientClass(ENDING_CLASS, Ending_WndProc); }

int Ending_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  // An ending that is already open is brought back, before any other screen is closed or the music
  // changed.
  if (HWND open = parent ? GetDlgItem(parent, ENDING_FRAME_ID) : nullptr) {
    Frame_ShowAgain(open);
    return 0;
  }
  if (!holder) return -1;
  // The ending owns the whole base window: the shortcut icons go with every
  // other screen, so none of their commands can be sent from under it.
  Shortcut_Destroy();
  ScreenHolders_CloseAll();
  Menu_Build(Screen_Host().MainFrameWindow(), -1);
  Screen_Host().PlayMusic(0);
  WindowHolder made{};
  const ScreenFrameSpec spec{
      Sj("［ エンディング ］"), ending::kFrameFlags, ENDING_PAGE_WIDTH,    ENDING_PAGE_HEIGHT, ending::kFrameWidth,
      ending::kFrameHeight,     ENDING_FRAME_ID,     ending::kScreenIndex, ENDING_CLASS,       ENDING_CLIENT_ID};
  HWND client = Frame_OpenScreen(&made, parent, spec);
  // WM_CREATE ran inside Frame_OpenScreen, so the state is attached by now. Without it the
  // half-made frame is destroyed and the holder stays untouched.
  EndingState* s = Ending_StateOf(client);
  if (!client || !s) {
    if (made.frame && IsWindow(made.frame)) DestroyWindow(made.frame);
    return -1;
  }
  ShowWindow(made.frame, SW_SHOW);
  holder->frame = made.frame;
  holder->client = client;
  // The link back to the holder lets Ending_OnDestroy empty it when the window goes.
  s->holder = holder;
  ending::Ending_BuildPages(*s);
  ending::Ending_DrawBackdrops(*s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(made.frame, made.frame, 1);
  return 0;
}

namespace ending {
namespace {

// The record is made with the content window and the pictures load at once.
int Ending_OnCreate(HWND window) {
  auto* s = new (std::nothrow) EndingState;
  // Returning -1 from WM_CREATE makes the window creation fail, so Ending_Create sees no client.
  if (!s) return -1;
  s->client = window;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  Ending_LoadPictures(*s);
  return 0;
}

}  // namespace
}  // namespace ending

LRESULT CALLBACK Ending_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return ending::Ending_OnCreate(window);
    case WM_DESTROY:
      ending::Ending_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since the paint covers the whole page; erasing first
      // would flicker at each animation step.
      return 1;
    case WM_PAINT:
      ending::Ending_Paint(window);
      return 0;
    case WM_COMMAND:
      if (EndingState* s = Ending_StateOf(window)) {
        const int id = LOWORD(wparam);
        if (id == ENDING_CMD_NEXT || id == ENDING_CMD_BACK || id == ENDING_CMD_CLOSE || id == ENDING_CMD_HTML) {
          ending::Ending_OnCommand(*s, id);
          return 0;
        }
      }
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_VSCROLL:
      if (EndingState* s = Ending_StateOf(window)) ending::Ending_OnScroll(*s, reinterpret_cast<HWND>(lparam), wparam);
      return 0;
    case WM_LBUTTONDOWN:
      if (EndingState* s = Ending_StateOf(window))
        ending::Ending_OnClick(*s, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      return 0;
    case WM_USER:
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
