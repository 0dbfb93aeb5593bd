/*
 * Supplies the director's part of the shared information-screen pattern: callbacks that copy the
 * records, load three pictures and draw one page. The public functions hand the spec holding them
 * to the InfoScreen functions, which call back into this code. Draw takes the director's values
 * from the copy made by Copy, so a change in the live record shows only after the next copy and
 * redraw.
 */
#include "screens/info/kantoku_info.h"

#include <cstring>

#include "app/shell/cards.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "screens/info/info_frame.h"

WindowHolder* KantokuInfoHandles = nullptr;

namespace {

enum Slot : int { SLOT_BACKGROUND = 0, SLOT_ITEMS = 1, SLOT_PORTRAIT_BG = 2 };

const char* const kPictureNames[3] = {"kantoku_i\\Ks_bg.V12", "kantoku_i\\KS_Rnl0.V12", "message\\bg0.v12"};

// Indexed by item number less one, because items count from 1. Item 5 reads entry 4 and gets frame
// 2; item 11 reads entry 10 and gets frame 7.
constexpr int kItemMap[26] = {0, 1, 3, 4, 2, 5, 6, 8, 9, 10, 7, 11, 14, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 24};

// The texts the director's bytes select.
const char* Job(int v) {
  // As in the three functions below, a value outside the table gives null, which Draw takes as
  // leaving that field blank.
  static const char* const t[3] = {"教師", "学校職員", "契約"};
  return v >= 0 && v < 3 ? Sj(t[v]) : nullptr;
}
const char* PositionText(int v) {
  static const char* const t[9] = {"ピッチャー", "キャッチャー", "ファースト", "セカンド", "サード",
                                   "ショート",   "レフト",       "センター",   "ライト"};
  return v >= 0 && v < 9 ? Sj(t[v]) : nullptr;
}
const char* PitchingForm(int v) {
  static const char* const t[8] = {"右投オーバースロー", "左投オーバースロー", "右投サイドスロー",   "左投サイドスロー",
                                   "右投アンダースロー", "左投アンダースロー", "右投トルネード", "左投トルネード"};
  return v >= 0 && v < 8 ? Sj(t[v]) : nullptr;
}
const char* BattingForm(int v) {
  static const char* const t[7] = {"右打スタンダード", "左打スタンダード", "右打一本足", "左打一本足",
                                   "右打振り子",       "左打振り子",       "両打スタンダード"};
  return v >= 0 && v < 7 ? Sj(t[v]) : nullptr;
}

// The source pointer carries no type, so whatever opens or refreshes this screen must pass a
// DirectorRecord.
void Copy(InfoScreenState& s) {
  s.school_copy = *s.school;
  s.director_copy = *static_cast<const DirectorRecord*>(s.source);
}

// Stops at the first picture that fails. All three go into the record's own picture slots, so the
// spec needs no release callback.
int Load(InfoScreenState& s) {
  for (int i = 0; i < 3; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  return 0;
}

// Skips an unloaded picture or a frame outside it. The test must come before the cast: the -1 that
// KantokuInfo_ItemFrame returns for an unknown item would otherwise become 65535.
void Frame(const InfoScreenState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

void Draw(InfoScreenState& s) {
  const DirectorRecord& d = s.director_copy;
  HDC dc = s.surface.dc;
  // The background goes first because everything after it is drawn on top.
  Frame(s, SLOT_BACKGROUND, 0, 0, 0);

  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  char name[NAME_BUFFER_SIZE] = {};
  Name_FormatDirector(name, d);
  Draw_TextBox(dc, 64, 66, 92, 14, name, 1);
  if (const char* t = Job(Rec_U8(d, 22))) Draw_TextBox(dc, 232, 67, 62, 14, t, 0);
  if (const char* t = PositionText(d.position)) Draw_TextBox(dc, 201, 142, 129, 14, t, 0);
  if (const char* t = PitchingForm(d.pitching_form)) Draw_TextBox(dc, 201, 174, 129, 14, t, 0);
  if (const char* t = BattingForm(d.batting_form)) Draw_TextBox(dc, 201, 206, 129, 14, t, 0);
  // The old font goes back before the delete, since GDI cannot free a font that is still selected
  // into a device context.
  SelectObject(dc, old_font);
  DeleteObject(font);

  static const POINT kItems[5] = {{69, 291}, {69, 321}, {69, 351}, {218, 291}, {218, 321}};
  for (int i = 0; i < 5; ++i) {
    Frame(s, SLOT_ITEMS, kItems[i].x, kItems[i].y, KantokuInfo_ItemFrame(Rec_U8(d, 77 + static_cast<std::size_t>(i))));
  }
  // Byte offsets in the order of the rows on the page, which is not their order in the record. The
  // 16-bit values are shown in tenths without the remainder, so 456 appears as 45.
  static const int kFigures[4] = {50, 44, 48, 46};
  for (int i = 0; i < 4; ++i) {
    Card_DrawNumber(s.view, Rec_U16(d, static_cast<std::size_t>(kFigures[i])) / 10, 471, 61 + 32 * i, 0, CARD_RIGHT);
  }
  for (int i = 0; i < 5; ++i) Card_DrawNumber(s.view, d.abilities[i] / 10, 561, 221 + 32 * i, 0, CARD_RIGHT);

  // The backdrop must precede the portrait that covers it; the two black lines at y 135 and 226
  // come after both so that they stay visible.
  Frame(s, SLOT_PORTRAIT_BG, 24, 136, 4);
  PortraitDesc p;
  p.target = s.view;
  p.x = 24;
  p.y = 135;
  // The face array is not in the order of these fields: entry 1 is the hair and entry 2 the
  // clothes. Entry 5 is not used here.
  p.face = d.face[0];
  p.clothes = d.face[2];
  p.eyes = d.face[3];
  p.hair = d.face[1];
  p.mouth = d.face[4];
  p.accessory = d.face[6];
  p.kind = PORTRAIT_MAN;
  Portrait_Compose(p);
  KantokuInfo_DrawDateFigures(s.view, d, TextPicts.glyphs_white);
  Draw_Line(dc, 24, 135, 112, 135, PALETTERGB(0, 0, 0));
  Draw_Line(dc, 24, 226, 112, 226, PALETTERGB(0, 0, 0));
}

const InfoScreenSpec& Spec() {
  // Built once, on the first call, so the reference returned stays good for the life of the
  // program.
  static const InfoScreenSpec spec{
      "ZRN KANTOKU INFO WINDOW", Sj("［ 監督情報 ］"), KANTOKU_INFO_FRAME_ID, KANTOKU_INFO_CONTENT_ID,
      KANTOKU_INFO_SCREEN_INDEX, &KantokuInfoHandles, &Copy, &Load, &Draw, nullptr};
  return spec;
}

}  // namespace

int KantokuInfo_ItemFrame(int item) { return item >= 1 && item <= 26 ? kItemMap[item - 1] : -1; }

void KantokuInfo_DrawDateFigures(ImageView view, const DirectorRecord& d, const Picture* digits) {
  if (!digits || !digits->data) return;
  auto glyph = [&](int x, int digit) {
    if (digit < Pict_FrameCount(*digits)) Pict_DrawClipped(*digits, &view, &view, x, 101, static_cast<std::uint16_t>(digit));
  };
  // Two digits from x, or the units alone 8 px further.
  auto figure = [&](int value, int x) {
    // The tens digit is taken modulo 10, so hundreds are dropped. A stored month of 11 becomes 12
    // and puts 1 at x 86 and 2 at x 94; a month of 4 becomes 5 and puts one digit at x 94.
    if (value > 9) glyph(x, value / 10 % 10);
    glyph(x + 8, value % 10);
  };
  // Month and day are stored from zero and need the 1 added; the level is drawn as stored.
  figure(d.birth_month + 1, 86);
  figure(d.birth_day + 1, 118);
  figure(d.level, 247);
}

int KantokuInfo_Register() { return InfoScreen_Register("ZRN KANTOKU INFO WINDOW", KantokuInfo_WndProc); }

int KantokuInfo_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, DirectorRecord* director,
                       int refresh) {
  return InfoScreen_Open(Spec(), holder, parent, school, director, refresh);
}

int KantokuInfo_Refresh() { return InfoScreen_Refresh(Spec(), &Game_State().director); }

LRESULT CALLBACK KantokuInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return InfoScreen_Handle(Spec(), window, message, wparam, lparam);
}
