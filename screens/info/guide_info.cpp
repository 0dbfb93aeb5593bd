/*
 * Draws a tournament guide into one off-screen surface, which WM_PAINT copies to the window. Page
 * 0 is the overview with a plate for each valid entrant and a featured player; page n shows the
 * school of entrant n - 1. Clicks, Back, Next and the scroll bar change the state, and Repaint
 * then draws the whole page again. GuideInfo_Create sets the entrant count before GuideInfo_Load
 * reads entrants and pictures and makes the controls; the loaded flag turns true only at the end
 * of that, and drawing waits for it. The record lives in the client window's user data from
 * WM_CREATE to WM_DESTROY.
 */
#include "screens/info/guide_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/portrait.h"
#include "media/team_chart.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "screens/info/guide_texts.texts.h"
#include "screens/info/info_frame.h"
#include "screens/page_paint.h"
#include "screens/school/gakkou.h"

namespace guide_info {
namespace {

// Indexes both the state's pictures and kPictureNames, so the two must keep one order.
// GuideInfo_Load also picks the folder by position: slots before SLOT_EMBLEM come from guide,
// those before SLOT_LETTERS from making, the rest from system. A new slot has to go into the right
// group.
enum Slot : int {
  SLOT_WALL1 = 0,
  SLOT_WALL2,
  SLOT_CARD,
  SLOT_PHOTO,
  SLOT_PLATE,
  SLOT_PLATE_UNUSED,
  SLOT_PLATE_HOVER,
  SLOT_KIND,
  SLOT_BOYS,
  SLOT_POSITION,
  SLOT_TITLE,
  SLOT_DIGITS,
  SLOT_EMBLEM,
  SLOT_CHART,
  SLOT_LETTERS,
  SLOT_COUNT
};

const char* const kPictureNames[SLOT_COUNT] = {
    "GUIDEWALL01.v12", "GUIDEWALL02.v12", "GBSENSHUBG.v12", "TGPHOT.v12",    "GBTDFK01.v12",
    "GBTDFK02.v12",    "GBTDFK03.v12",    "GBSTYPE01.v12",  "GBSTYPE02.v12", "GBPOSION.v12",
    "BGPRT.v12",       "BGNUMBER.v12",    "PtKsyo01.v12",   "RdrChart.v12",  "Alphabet.v12"};

constexpr int kFrameWidth = 634;
constexpr int kFrameHeight = 480;
constexpr std::uint32_t kFrameFlags = 0x420000;

// Set before loading starts, so it also names a guide that stayed empty because its loading
// failed.
HWND g_client = nullptr;
WindowHolder* g_holder = nullptr;  // the open guide's handle pair

GuideInfoState* StateOf(HWND client) {
  return reinterpret_cast<GuideInfoState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}

// Draws nothing for an unloaded picture or a frame out of range. Callers rely on this when they
// compute a frame from record data without checking it.
void Frame(GuideInfoState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Takes either a family and a given name or one plain text; the callers pass null for the kind
// they do not use.
void Label(GuideInfoState& s, const char* family, const char* given, const char* text, int height, int grey, int x,
           int y, int w, int h) {
  GuideInfo_DrawLabel(s.surface, family, given, text, height, grey, x, y, w, h);
}

// A 14-byte school name, terminated.
void SchoolName(char out[16], const SchoolRecord& school) {
  std::memset(out, 0, 16);
  std::memcpy(out, school.name, 14);
}

// Null for an index out of range, -1 included, and for an entry not marked valid, so callers need
// a single test.
const MatchTeamSlot* Entrant(const GuideInfoState& s, int i) {
  if (!s.arrays || i < 0 || i >= s.entrant_count || !s.arrays->valid[static_cast<std::size_t>(i)]) return nullptr;
  return &s.arrays->entrant[static_cast<std::size_t>(i)];
}

void DrawOverview(GuideInfoState& s) {
  const GameState& g = Game_State();
  if (s.scroll_bar) ShowWindow(s.scroll_bar, SW_HIDE);
  Frame(s, SLOT_WALL1, 0, 0, 0);
  const bool small = s.entrant_count == 32;
  // A field of 32 uses its own title picture, and the edition digits start further right to suit
  // it: 328 + 40 = 368 instead of 344.
  Frame(s, SLOT_TITLE, 328, 6, small ? 1 : 0);
  const int edition = Guide_Edition(s.entrant_count, static_cast<int>(DateWord_Year(g.system.date)));
  const int ex = 328 + (small ? 40 : 16);
  // Two digits, ten pixels apart: edition 87 draws frame 8 and then frame 7, and edition 5 gets a
  // leading 0.
  Frame(s, SLOT_DIGITS, ex, 7, edition / 10 % 10);
  Frame(s, SLOT_DIGITS, ex + 10, 7, edition % 10);

  const GuideFeatured& f = s.featured;
  const MatchTeamSlot* featured = f.entrant >= 0 ? Entrant(s, f.entrant) : nullptr;
  if (featured) Frame(s, SLOT_PHOTO, 16, 36, Guide_PhotoFrame(featured->school, f.category));

  for (int i = 0; i < s.entrant_count; ++i) {
    const MatchTeamSlot* e = Entrant(s, i);
    if (!e) continue;
    const GuideSpot spot = Guide_EntrantSpot(i);
    const int prefecture = Game_State().taikai.prefecture[i];
    // The hovered field holds the entrant's index plus one, with 0 for none, so index 4 is lit
    // when it is 5. The prefecture number is the frame of the plate picture.
    Frame(s, s.hovered == i + 1 ? SLOT_PLATE_HOVER : SLOT_PLATE, spot.x + 1, spot.y + 1, prefecture);
    char name[16];
    SchoolName(name, e->school);
    Label(s, nullptr, nullptr, name, 12, 0, spot.x + 1 + 51, spot.y + 1 + 1, 100, 13);
  }
  if (!featured) return;
  // The text table is divided by fixed starting points: prefectures from 0, these phrases from 49,
  // the goals from 109. A line inserted into the table would shift all that follow.
  Label(s, nullptr, nullptr, GuideInfo_Text(49 + f.phrase), 22, 255, 285, 15, 20, 480);
  Label(s, nullptr, nullptr, GuideInfo_Text(109 + f.goal), 22, 255, 255, 15, 20, 480);
  char name[16];
  SchoolName(name, featured->school);
  Label(s, nullptr, nullptr, name, 12, 0, 23, 290, 100, 13);
  Label(s, nullptr, nullptr, GuideInfo_Text(featured->school.prefecture), 12, 0, 118, 290, 100, 13);
  const PlayerRecord& p = featured->team[static_cast<std::size_t>(f.player)];
  // The name fields may be filled to the last byte, so they are copied into zeroed buffers one
  // byte longer, which guarantees the terminator.
  char family[9] = {}, given[7] = {};
  std::memcpy(family, p.family_name, 8);
  std::memcpy(given, p.given_name, 6);
  Label(s, family, given, nullptr, 16, 0, 60, 271, 120, 14);
}

// Draws the cards in view, starting at the list position. The school record holds 16 bytes from
// offset 984, one per slot, each an index into the team; an index of TEAM_PLAYERS or more leaves
// that card's place empty.
void GuideInfo_DrawPlayerCards(GuideInfoState& s, MatchTeamSlot& e) {
  HDC dc = s.surface.dc;
  (void)dc;
  for (int c = 0; c < GUIDE_CARDS; ++c) {
    const int slot = s.list_position + c;
    if (slot < 0 || slot >= 16) continue;
    const int index = Rec_U8(e.school, static_cast<std::size_t>(984 + slot));
    if (index >= TEAM_PLAYERS) continue;
    PlayerRecord& p = e.team[static_cast<std::size_t>(index)];
    // Cards are 94 pixels apart, so the third one (c = 2) starts at 31 + 188 = 219.
    const int y = 31 + 94 * c;
    Frame(s, SLOT_CARD, 307, y, 0);
    Frame(s, SLOT_POSITION, 399, y + 22, Rec_U8(p, 83) >> 4);
    // Puts slot + 1 into the upper five bits of the word and keeps the lower eleven: slot 3 stores
    // 4 << 11 = 8192. It comes before Card_DrawBadges, which is handed this record. The change
    // stays in the guide's own entrant arrays.
    Rec_SetU16(p, 5, static_cast<U16>((Rec_U16(p, 5) & 0x07FF) | ((slot + 1) << 11)));
    Card_DrawBadges(s.view, p, 400, y + 22, CARD_BADGES_NUMBER);
    char family[9] = {}, given[7] = {};
    std::memcpy(family, p.family_name, 8);
    std::memcpy(given, p.given_name, 6);
    Label(s, family, given, nullptr, 12, 0, 425, y + 6, 93, 14);
    // The average comes from the two counts here; the school page does the opposite, passing zero
    // counts and a figure stored in the record.
    Card_DrawAverage(s.view, p.stats[3].cells[STAT_AT_BATS].count, p.stats[3].cells[STAT_HITS].count, -1, 459,
                     y + 40, 36, CARD_CENTRE);
    PortraitDesc d;
    d.target = s.view;
    d.x = 307;
    d.y = y + 1;
    d.face = p.face[0];
    d.clothes = 0;
    d.eyes = p.face[3];
    d.hair = p.face[1];
    d.mouth = p.face[4];
    d.accessory = p.face[6];
    d.kind = PORTRAIT_CLUB_MEMBER;
    d.sex = Rec_U16(p, 49) != 0 ? 1 : 0;
    Portrait_Compose(d);
  }
}

void DrawSchoolPage(GuideInfoState& s, int entrant) {
  // The bar is shown before the entry is tested, so an empty page has it too.
  if (s.scroll_bar) ShowWindow(s.scroll_bar, SW_SHOW);
  Frame(s, SLOT_WALL2, 0, 0, 0);
  if (!s.arrays || entrant < 0 || entrant >= s.entrant_count || !s.arrays->valid[static_cast<std::size_t>(entrant)]) {
    return;  // an empty entry: an empty page
  }
  MatchTeamSlot& e = s.arrays->entrant[static_cast<std::size_t>(entrant)];
  const SchoolRecord& sc = e.school;
  // The word at offset 41 holds three values: the low four bits choose this frame, bit 4 the frame
  // of SLOT_BOYS, and the upper eleven bits are a count in tens. For example 2643 gives 3, 1 and
  // 82, printed as 820.
  Frame(s, SLOT_KIND, 582, 69, Rec_U16(sc, 41) & 15);
  const int emblem[3] = {Rec_U16(sc, 56), Rec_U16(sc, 54), Rec_U16(sc, 52)};
  const int base[3] = {160, 72, 0};
  for (int k = 0; k < 3; ++k) {
    // Up to three layers drawn at one place, so the value from offset 52 ends on top. Zero means
    // no layer. Each layer has its own range of frames in the same picture: a 5 from offset 54
    // becomes frame 72 + 5 = 77.
    if (emblem[k] != 0) Frame(s, SLOT_EMBLEM, 580, 14, emblem[k] + base[k]);
  }
  Label(s, nullptr, nullptr, GuideInfo_Text(129 + Rec_U8(sc, 1033)), 16, 0, 563, 2, 16, 300);
  Label(s, nullptr, nullptr, GuideInfo_Text(164 + Rec_U8(sc, 1034)), 16, 0, 545, 20, 16, 300);
  char name[16];
  SchoolName(name, sc);
  Label(s, nullptr, nullptr, name, 32, 255, 589, 96, 32, 225);
  Label(s, nullptr, nullptr, GuideInfo_Text(sc.prefecture), 20, 255, 591, 328, 24, 225);
  char text[24];
  std::snprintf(text, sizeof text, "%d", (Rec_U16(sc, 41) >> 5) * 10);
  Label(s, nullptr, nullptr, text, 12, 255, 114, 88, 14, 32);

  // With 32 entrants the third years are printed as 0, whatever the record holds.
  Card_DrawNumber(s.view, s.entrant_count == 32 ? 0 : sc.third_years, 264, 54, 18, CARD_WHITE_RIGHT);
  Card_DrawNumber(s.view, sc.second_years, 264, 68, 18, CARD_WHITE_RIGHT);
  Card_DrawNumber(s.view, sc.first_years, 264, 82, 18, CARD_WHITE_RIGHT);
  Card_DrawNumber(s.view, sc.manager_count, 264, 102, 18, CARD_WHITE_RIGHT);
  Card_DrawNumber(s.view, Rec_U16(sc, 86), 86, 119, 32, CARD_RIGHT);
  Card_DrawNumber(s.view, Rec_U16(sc, 88), 132, 119, 32, CARD_RIGHT);
  Card_DrawAverage(s.view, 0, 0, Rec_I32(sc, 124), 111, 137, 36, CARD_CENTRE);
  const unsigned era = Rec_U16(sc, 141);
  // The value is stored in hundredths, and the two-digit remainder keeps its zero: 305 is printed
  // as 3.05, not 3.5.
  std::snprintf(text, sizeof text, "%u.%02u", era / 100, era % 100);
  Draw_PictText(s.view, 111, 155, 36, 12, text, PICTFONT_BLACK | 2);
  const Picture& letters = s.pictures[SLOT_LETTERS];
  Abil_DrawChart(s.surface.dc, 8, 188, &s.view, &s.view, s.pictures[SLOT_CHART], letters,
                 reinterpret_cast<const std::uint8_t*>(&sc), 1, Rec_U8(Game_State().system, 0));
  char person[NAME_BUFFER_SIZE + 8] = {};
  Name_FormatFromMaster(person, sc, 1);
  Label(s, nullptr, nullptr, person, 12, 255, 104, 34, 96, 17);
  Name_FormatFromMaster(person, sc, 0);
  Label(s, nullptr, nullptr, person, 12, 255, 104, 52, 96, 17);
  char family[9] = {}, given[7] = {};
  std::memcpy(family, e.director.family_name, 8);
  std::memcpy(given, e.director.given_name, 6);
  Label(s, family, given, nullptr, 12, 255, 104, 70, 96, 17);
  Frame(s, SLOT_BOYS, 152, 85, (Rec_U16(sc, 41) >> 4) & 1);
  GuideInfo_DrawPlayerCards(s, e);
}

void GuideInfo_Redraw(GuideInfoState& s) {
  // Before loading is complete the surface, the pictures or the entrants may not exist.
  if (!s.loaded) return;
  if (s.page == 0) {
    DrawOverview(s);
  } else {
    DrawSchoolPage(s, s.page - 1);
  }
}

// The surface is redrawn first, then UpdateWindow makes the copy to the screen happen at once
// instead of when the message queue is empty.
void Repaint(HWND window, GuideInfoState& s) {
  GuideInfo_Redraw(s);
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

HWND MakeButton(HWND client, int x, int id, const char* picture) {
  return IconWnd_Create(x, 427, client, id, client, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture, picture);
}

// The buttons first, so that the guide can be closed whatever else fails.
int GuideInfo_Load(HWND client, GuideInfoState& s) {
  if (!MakeButton(client, 560, GUIDE_CMD_RETURN, "btn\\btn_return.v12") ||
      !MakeButton(client, 422, GUIDE_CMD_BACK, "btn\\btn_back.v12") ||
      !MakeButton(client, 490, GUIDE_CMD_NEXT, "btn\\btn_next.v12")) {
    return -1;
  }
  s.arrays = std::unique_ptr<GuideEntrantArrays>(new (std::nothrow) GuideEntrantArrays);
  // The allocation gives null instead of throwing, so a lack of memory ends as a failed load.
  if (!s.arrays) return -1;
  s.load_report = Guide_LoadEntrants(*s.arrays, s.entrant_count);
  // Needs the entrants already loaded, as it chooses among them. A negative entrant means that
  // nobody is featured.
  s.featured = Guide_Featured(Game_State().system, *s.arrays, s.entrant_count);
  if (s.featured.entrant >= 0) {
    Ground_ApplySchoolColours(s.surface, s.arrays->entrant[static_cast<std::size_t>(s.featured.entrant)].school);
  }
  RECT area{};
  GetClientRect(client, &area);
  // At least one pixel each way, so an empty client area does not ask for a page of size zero.
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, std::max<int>(1, area.right), std::max<int>(1, area.bottom)) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < SLOT_COUNT; ++i) {
    char name[64];
    const char* folder = i < SLOT_EMBLEM ? "guide" : i < SLOT_LETTERS ? "making" : "system";
    std::snprintf(name, sizeof name, "%s\\%s", folder, kPictureNames[i]);
    if (Pict_Load(s.pictures[i], name, nullptr) != 0) return -1;
  }
  if (ButtonSet_Create(&s.entrants, s.entrant_count, client) != 0) return -1;
  // Recorded separately from the loaded flag, because a later step can still fail and the set must
  // then be destroyed with the window.
  s.entrants_made = true;
  for (int i = 0; i < s.entrant_count; ++i) {
    const GuideSpot spot = Guide_EntrantSpot(i);
    const int prefecture = Game_State().taikai.prefecture[i];
    // An empty entry has no plate and no hot spot.
    const std::uint32_t flags = s.arrays->valid[static_cast<std::size_t>(i)] ? 0 : kButtonSetDisabled;
    // Empty entries are added too, only disabled, so that a hit index is also the entrant's index.
    // A negative prefecture is raised to 0, since the cast would turn -1 into 65535.
    ButtonSet_Add(&s.entrants, spot.x, spot.y, spot.width, spot.height,
                  static_cast<std::uint16_t>(std::max(0, prefecture)), flags, 0, 0);
  }
  ButtonSet_Select(&s.entrants, -1, nullptr);
  if (ScBar_Create(&s.scroll_bar, SCBAR_VERTICAL, 522, 27, 16, 385, client, GUIDE_INFO_SCROLL_BAR_ID, client) != 0 ||
      !s.scroll_bar) {
    return -1;
  }
  ScBar_SetRange(s.scroll_bar, 0, GUIDE_LIST_POSITIONS, 0);
  ScBar_SetPage(s.scroll_bar, GUIDE_CARDS, 0);
  ScBar_SetPos(s.scroll_bar, 0, 0);
  ShowWindow(s.scroll_bar, SW_HIDE);
  // Must stay the last step: drawing, clicks, hovering and paging take it as proof that everything
  // above exists.
  s.loaded = true;
  return 0;
}

// The entry under the point, -1 for none (an empty entry is not hit).
int HitEntrant(GuideInfoState& s, POINT pt) {
  // The set is made only after the entrant arrays, so this test also covers the use of the arrays
  // below.
  if (!s.entrants_made) return -1;
  const int hit = ButtonSet_HitTest(&s.entrants, pt, nullptr);
  if (hit < 0 || hit >= s.entrant_count || !s.arrays->valid[static_cast<std::size_t>(hit)]) return -1;
  return hit;
}

void OnLButtonDown(HWND window, GuideInfoState& s, POINT pt) {
  // Plates exist on the overview only, so a click on a school page does nothing.
  if (s.page != 0 || !s.loaded) return;
  const int hit = HitEntrant(s, pt);
  if (hit < 0) return;
  s.page = hit + 1;
  Repaint(window, s);
  Snd_PlaySe(1);
}

void OnMouseMove(HWND window, GuideInfoState& s, POINT pt) {
  if (s.page != 0 || !s.loaded) return;
  const int hit = HitEntrant(s, pt);
  const int hovered = hit < 0 ? 0 : hit + 1;
  // Moving about within one plate changes nothing and is not redrawn.
  if (hovered != s.hovered || hit < 0) {
    s.hovered = hovered;
    Repaint(window, s);
  }
}

void OnCommand(HWND window, GuideInfoState& s, int id) {
  switch (id) {
    case GUIDE_CMD_BACK:
    case GUIDE_CMD_NEXT:
      // Tested for these two commands only, so that Return can close a guide whose loading failed.
      if (!s.loaded) return;
      s.page = Guide_StepPage(s.page, s.entrant_count, id == GUIDE_CMD_BACK ? -1 : 1);
      Repaint(window, s);
      Snd_PlaySe(0);
      return;
    case GUIDE_CMD_RETURN:
      // Closing the frame may destroy this window and its record, so nothing may use them after
      // it.
      Frame_Close(GetParent(window));
      return;
    default:
      return;
  }
}

void OnScroll(HWND window, GuideInfoState& s, WPARAM wparam) {
  if (!s.scroll_bar) return;
  int position = 0;
  ScBar_GetPos(s.scroll_bar, &position);
  // The high word is read as signed for the thumb position. The target goes both to the bar and to
  // the list position, from which the cards are drawn; it is kept when the page changes, so the
  // next school opens at the same place in its list.
  const int target = Guide_ScrollTarget(LOWORD(wparam), position, static_cast<short>(HIWORD(wparam)));
  ScBar_SetPos(s.scroll_bar, target, 1);
  s.list_position = target;
  Repaint(window, s);
}

// The client gets WM_DESTROY before its buttons and scroll bar do, so the user data is cleared
// before the record is deleted and their late messages find none. The entrant arrays go with the
// record.
void GuideInfo_OnDestroy(HWND window) {
  GuideInfoState* s = StateOf(window);
  if (!s) return;
  WinList_Remove(window);
  if (s->entrants_made) ButtonSet_Destroy(&s->entrants);
  for (Picture& p : s->pictures) Pict_Free(p);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;
  if (g_client == window) g_client = nullptr;
  Holder_ForgetClosing(g_holder, window);
}

}  // namespace
}  // namespace guide_info

const char* GuideInfo_Text(int n) {
  if (n < 0 || n >= kLineGuideTextsCount) return "";
  return kLineGuideTexts[n];
}

GuideInfoState* GuideInfo_State() {
  // The window is tested as well as the handle, so a closed guide gives null.
  return guide_info::g_client && IsWindow(guide_info::g_client) ? guide_info::StateOf(guide_info::g_client) : nullptr;
}

int GuideInfo_Register() { return InfoScreen_Register(GUIDE_INFO_CLASS, GuideInfo_WndProc); }

// Returns 0 even when loading fails, because the window is then open and can be closed; -1 means
// that there is no guide window.
int GuideInfo_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  if (!parent) return -1;
  // An open guide is only brought back; it keeps its page and is not loaded again.
  if (HWND open = GetDlgItem(parent, GUIDE_INFO_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    Frame_Restore(open);
    return 0;
  }
  if (!holder) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  const int x = (area.right - area.left - 640) / 2;
  const int y = (area.bottom - area.top - 480) / 2;
  if (Frame_Create(holder, Sj("［ 大会ガイド ］"), WS_CHILD | WS_CLIPSIBLINGS, guide_info::kFrameFlags,
                   FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, x, y, guide_info::kFrameWidth,
                   guide_info::kFrameHeight, parent, GUIDE_INFO_FRAME_ID, GUIDE_INFO_SCREEN_INDEX) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  RECT client_area{};
  Frame_GetClientArea(frame, &client_area);
  HWND client = CreateWindowExA(0, GUIDE_INFO_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                client_area.left, client_area.top, client_area.right - client_area.left,
                                client_area.bottom - client_area.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(GUIDE_INFO_CLIENT_ID)),
                                DisplayInfo.instance, nullptr);
  GuideInfoState* s = client ? guide_info::StateOf(client) : nullptr;
  if (!s) {
    // The frame was already made and shown, so it is taken down before the holder is emptied.
    if (IsWindow(frame)) DestroyWindow(frame);
    *holder = WindowHolder{};
    return -1;
  }
  holder->client = client;
  guide_info::g_client = client;
  guide_info::g_holder = holder;
  s->page = 0;
  s->list_position = 0;
  // Must come before loading, which reads that many entrants and makes as many hot spots.
  s->entrant_count = Guide_EntrantCount(Game_State().system.date);
  // A missing picture leaves the guide open and empty, with its buttons.
  if (guide_info::GuideInfo_Load(client, *s) == 0) {
    // Fills the strip behind the buttons, the lowest 32 rows of the surface, once. The page
    // drawing has no such step of its own.
    Draw_Box(s->surface.dc, 0, s->view.height - 32, s->view.width, s->view.height, 1, PALETTERGB(219, 219, 219), 1,
             PALETTERGB(219, 219, 219));
    guide_info::GuideInfo_Redraw(*s);
  }
  ShowWindow(client, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  return 0;
}

namespace guide_info {
namespace {

// The screen's record, made with its client window; -1 when memory runs out.
int GuideInfo_OnCreate(HWND window) {
  auto* state = new (std::nothrow) GuideInfoState;
  if (!state) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

}  // namespace
}  // namespace guide_info

LRESULT CALLBACK GuideInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Still null for the messages that arrive before WM_CREATE has stored the record, hence the
  // tests below.
  GuideInfoState* s = guide_info::StateOf(window);
  switch (message) {
    case WM_CREATE:
      return guide_info::GuideInfo_OnCreate(window);
    case WM_DESTROY:
      guide_info::GuideInfo_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      // Until the surface has pixels a null is passed in its place, so a guide that could not load
      // is still painted through the same call.
      Page_Paint(window, s && s->view.pixels ? &s->surface : nullptr, 636, 455);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) guide_info::OnLButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_MOUSEMOVE:
      if (s) guide_info::OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      if (s) guide_info::OnCommand(window, *s, LOWORD(wparam));
      return 0;
    case WM_VSCROLL:
      if (s) guide_info::OnScroll(window, *s, wparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
