/*
 * Paints four information cards into a screen's memory page (player, alumnus, club manager and
 * recruit) and picks a manager at random by weight. Each draw builds a CardContext, which moves
 * the GDI origin to the card's corner, and a Card, which adds the same corner to picture
 * positions; the two must stay in step. Layers then go on from back to front, since later ones
 * cover earlier ones. Values come from record fields, bit groups and byte offsets, and on the
 * player card also through Player_EffectiveAbility. The matching picture set has to be loaded
 * first, because pictures without data are skipped.
 */
#include "app/shell/panels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/shell/cards.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "data/effective_ability.h"
#include "data/speech.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/grade.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/cp932.h"

namespace {

constexpr COLORREF kPanelsBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kPanelsWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kPanelsGrey = PALETTERGB(128, 128, 128);
constexpr COLORREF kLightGrey = PALETTERGB(219, 219, 219);

// The order is that of PlayerPanelSlot: the enum value is the index into this list, so moving a
// name changes which picture a draw picks up.
const char* const kPlayerSet[] = {
    "sensyu_i\\Cp_win.V12",   "sensyu_i\\Pmt_bt.V12",   "sensyu_i\\Pmt_pt.V12",
    "sensyu_i\\Pmt_pos.v12",  "sensyu_i\\Ss02_mtr.v12", "sensyu_i\\Sspt_03.v12",
    "sensyu_i\\mark00.v12",   "sensyu_i\\cptag.v12",    "message\\bg0.v12",
};
// Same slot roles as kPlayerSet, which lets ObPanel_Draw index this set with the PLAYER_PANEL_
// values.
const char* const kObSet[] = {
    "ob_i\\ob_win0.V12",  "ob_i\\Pmt_bt.V12",  "ob_i\\Pmt_pt.V12", "ob_i\\Pmt_pos.v12", "ob_i\\Ss02_mtr.v12",
    "ob_i\\Sspt_03.v12",  "ob_i\\mark00.v12",  "ob_i\\cptag.v12",  "message\\bg0.v12",
};
// Ordered by ManagerPanelSlot. Seven names leave the last two of the nine slots unloaded.
const char* const kManagerSet[] = {
    "manager_i\\Mane_winp.V12", "manager_i\\SSPT_01.V12",  "manager_i\\SSPT_02.V12", "manager_i\\Mane_win.v12",
    "manager_i\\Mg_prts2.v12",  "manager_i\\Mg_prts.v12", "message\\bg0.v12",
};
// Ordered by RecruitPanelSlot. The marks picture sits in slot 3 here but in slot 6 of the player
// set, so the two enums cannot be exchanged.
const char* const kRecruitSet[] = {
    "kanyu\\KY_WALL.v12", "sensyu_i\\Pmt_pos.v12", "sensyu_i\\Sspt_03.v12", "sensyu_i\\mark00.v12",
    "message\\bg0.v12",
};

// N is deduced from the name table, so a table longer than the set's nine slots stops the build
// instead of writing past the array.
template <std::size_t N>
int Load(PanelPictureSet& set, const char* const (&names)[N]) {
  static_assert(N <= PanelPictureSet::kSlots);
  for (std::size_t i = 0; i < N; ++i) {
    if (Pict_Load(set.pictures[i], names[i], nullptr) != 0) return -1;
  }
  return 0;
}

// Walks all nine slots rather than a name table, so one function serves every card and also cleans
// up after a load that stopped halfway.
int Free(PanelPictureSet& set) {
  for (Picture& p : set.pictures) Pict_Free(p);
  return 0;
}

// The card's corner in the page: pictures are placed through the view with
// this offset, texts and lines through the device context's viewport.
struct Card {
  ImageView view;
  // Must equal the viewport origin held by CardContext. When a card moves down, both are changed,
  // or its pictures and its GDI lines drift apart.
  int ox = 0, oy = 0;

  // A frame outside the picture draws nothing, so callers may pass frames taken straight from
  // record bits. The test comes before the cast to 16 bits, which would turn -1 into 65535.
  void Pic(const Picture* p, int x, int y, int frame) const {
    if (!p || !p->data || frame < 0 || frame >= Pict_FrameCount(*p)) return;
    Pict_DrawClipped(*p, &view, &view, ox + x, oy + y, static_cast<std::uint16_t>(frame));
  }
  void Pic(const Picture& p, int x, int y, int frame) const { Pic(&p, x, y, frame); }
  // Only the columns [x, x + shown) of the frame.
  void PicLeft(const Picture& p, int x, int y, int frame, int shown) const {
    if (!p.data || frame >= Pict_FrameCount(p) || shown <= 0) return;
    // Only the clip is narrowed; the picture keeps its full position, so it is cut off on the
    // right and not shifted or squeezed. With ox 10, x 64 and shown 82 in a view from 0 to 640,
    // the clip runs from 74 to 156.
    ImageView clip = view;
    const int left = std::max(view.x, ox + x);
    const int right = std::min(view.x + view.width, ox + x + shown);
    // Nothing is left when the strip lies wholly outside the view.
    if (right <= left) return;
    clip.x = left;
    clip.width = right - left;
    Pict_DrawClipped(p, &view, &clip, ox + x, oy + y, static_cast<std::uint16_t>(frame));
  }
  void Grade(int value, int kind, int x, int y) const { Card_DrawGrade(view, value, kind, ox + x, oy + y); }
  // A grade, or the no-value mark for 0.
  void GradeOrMark(int value, int kind, int x, int y) const {
    if (value == 0) {
      Pic(PvlistPicts.pictures[PVP_ALPHABET], x, y, CARD_NO_VALUE);
    } else {
      Grade(value, kind, x, y);
    }
  }
  void Number(int n, int x, int y, int width = 0, int alignment = CARD_LEFT) const {
    Card_DrawNumber(view, n, ox + x, oy + y, width, alignment);
  }
  void Text(const char* text, int x, int y, int w, int h, std::uint32_t flags) const {
    Draw_PictText(view, ox + x, oy + y, w, h, text, flags);
  }
  // order lists which face byte feeds each part, in the sequence face, clothes, eyes, hair, mouth,
  // accessory. Only the first two entries may be -1, which passes 0 for that part; the other four
  // are used as indexes unchecked.
  void Portrait(int x, int y, const std::uint8_t* face, const int order[6], int kind, int female) const {
    PortraitDesc d;
    d.target = view;
    d.x = ox + x;
    d.y = oy + y;
    d.face = order[0] < 0 ? 0 : face[order[0]];
    d.clothes = order[1] < 0 ? 0 : face[order[1]];
    d.eyes = face[order[2]];
    d.hair = face[order[3]];
    d.mouth = face[order[4]];
    d.accessory = face[order[5]];
    d.kind = kind;
    d.sex = female;
    Portrait_Compose(d);
  }
};

// Sets the viewport origin and a 12-pixel font, and puts both back.
class CardContext {
 public:
  CardContext(HDC dc, int x, int y) : dc_(dc) {
    // The origin is replaced, not added to, so x and y are page coordinates. The previous origin
    // is saved in the same call; if it fails, nothing has been changed and the destructor has
    // nothing to undo.
    ok_ = SetViewportOrgEx(dc, x, y, &origin_) != 0;
    if (!ok_) return;
    font_ = Font_Create(-12, 0);
    old_font_ = SelectObject(dc, font_);
    old_mode_ = SetBkMode(dc, TRANSPARENT);
    old_colour_ = GetTextColor(dc);
  }
  // The old font goes back in before DeleteObject, because GDI does not delete a font that is
  // still selected. The origin restored is the one from before the constructor, even after MoveTo.
  ~CardContext() {
    if (!ok_) return;
    SetTextColor(dc_, old_colour_);
    SetBkMode(dc_, old_mode_);
    SelectObject(dc_, old_font_);
    DeleteObject(font_);
    SetViewportOrgEx(dc_, origin_.x, origin_.y, nullptr);
  }
  // A copy would restore the context and delete the font a second time.
  CardContext(const CardContext&) = delete;
  CardContext& operator=(const CardContext&) = delete;
  bool ok() const { return ok_; }
  // Moves the card (and the origin) down.
  void MoveTo(int x, int y) { SetViewportOrgEx(dc_, x, y, nullptr); }

 private:
  HDC dc_;
  bool ok_ = false;
  POINT origin_{};
  HFONT font_ = nullptr;
  HGDIOBJ old_font_ = nullptr;
  int old_mode_ = 0;
  COLORREF old_colour_ = 0;
};

// Hand marks: throwing arm t = bit 6 at (tx, y); batting side at (bx, y),
// frame 2 + s with s = 2 for both sides (batting value 6), else bit 9.
void HandMarks(const Card& c, const Picture& hands, unsigned form, int tx, int bx, int y) {
  c.Pic(hands, tx, y, static_cast<int>((form >> 6) & 1));
  // For example, form 0x0240 has bits 6 and 9 set: throwing frame 1 and batting frame 3. Form
  // 0x0C00 gives side 6 and so frame 4.
  const unsigned side = (form >> 9) & 7;
  c.Pic(hands, bx, y, 2 + (side == 6 ? 2 : static_cast<int>(side & 1)));
}

// "%03d/%03d" in the black picture digits, left at (x, y).
void StaminaText(const Card& c, unsigned current, unsigned maximum, int x, int y) {
  char text[24];
  // %03u pads short numbers but never cuts long ones; two ten-digit values, the slash and the end
  // mark take 22 of the 24 bytes.
  std::snprintf(text, sizeof text, "%03u/%03u", current, maximum);
  c.Text(text, x, y, 0, 0, PICTFONT_BLACK | 1);
}

void PanelsCountText(const Card& c, unsigned value, int x, int y, int w) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  c.Text(text, x, y, w, 16, PICTFONT_BLACK | 4);
}

// Cells are five bytes apart from byte 281, and the first two bytes of a cell are read as its
// value: cell 18 is at 281 + 90 = 371.
std::uint32_t PanelsCell(const PlayerRecord& p, int cell) {
  return Rec_U16(p, 281 + 5 * static_cast<std::size_t>(cell));
}

// The header: the grid strip of the number, the name and a third column
// with its outline; tab frames above.
void Header(HWND list, HDC dc, const void* record, int size, int third) {
  const int ids[3] = {0, 71, third};
  Pvlist_DrawCellStrip(list, dc, 0, 0, 0, 0, record, size, 0, ids, 3);
  // The outline adds up the same three columns that are in ids, so a change to one list needs the
  // same change in the other.
  const int width = PvlistColumnWidths[0][0] + PvlistColumnWidths[0][71] + PvlistColumnWidths[0][third];
  Draw_Box(dc, 0, 0, width, 20, 1, kPanelsBlack, 0, 0);
}

// Drawn before the header and the page picture, which lie on top of this white box. Coordinates
// are relative to the viewport origin.
void PanelsFrameBox(HDC dc) {
  Draw_Box(dc, 0, 0, 306, 182, 1, kPanelsBlack, 1, kPanelsWhite);
  Draw_Line(dc, 0, 19, 306, 19, kPanelsBlack);
  Draw_Line(dc, 0, 161, 306, 161, kPanelsBlack);
}

// The five yes/no marks: frame 0 for a byte of 1, else frame 1.
void Marks(const Card& c, const Picture& marks, const std::uint8_t* bytes, const POINT (&at)[5]) {
  for (int k = 0; k < 5; ++k) c.Pic(marks, at[k].x, at[k].y, bytes[k] == 1 ? 0 : 1);
}

// Averages only the non-zero entries: 60, 0, 40, 0, 0, 0 gives 100 / 2 = 50, not 16. With six
// zeros it returns 0 without dividing, and any tells that case apart.
int BreakingAverage(const std::uint8_t* balls, bool* any) {
  int sum = 0, count = 0;
  for (int k = 0; k < 6; ++k) {
    if (balls[k] != 0) {
      sum += balls[k];
      ++count;
    }
  }
  *any = sum > 0;
  return count > 0 ? sum / count : 0;
}

}  // namespace

int PlayerPanel_LoadPictures(PanelPictureSet& set) { return Load(set, kPlayerSet); }
int PlayerPanel_FreePictures(PanelPictureSet& set) { return Free(set); }
int ObPanel_LoadPictures(PanelPictureSet& set) { return Load(set, kObSet); }
int ObPanel_FreePictures(PanelPictureSet& set) { return Free(set); }
int ManagerPanel_LoadPictures(PanelPictureSet& set) { return Load(set, kManagerSet); }
int ManagerPanel_FreePictures(PanelPictureSet& set) { return Free(set); }
int RecruitPanel_LoadPictures(PanelPictureSet& set) { return Load(set, kRecruitSet); }
int RecruitPanel_FreePictures(PanelPictureSet& set) { return Free(set); }

int PlayerPanel_Draw(HWND list, HDC dc, ImageView view, int x, int y, const PlayerRecord& p,
                     const PanelPictureSet& set, int page, int tabs, int lineup) {
  CardContext context(dc, x, y);
  if (!context.ok()) return -1;
  Card c{view, x, y};
  const Picture* pics = set.pictures;
  // Exactly 1 turns the tabs on; any other value draws none and leaves the card at y.
  if (tabs == 1) {
    Draw_Box(dc, 0, 0, 1, 20, 1, kPanelsBlack, 1, kPanelsWhite);
    Draw_Box(dc, 0, 16, 306, 21, 1, kPanelsBlack, 1, kLightGrey);
    // One row per page, holding the frames of the left and right tab picture.
    static const int kTabFrames[4][2] = {{4, 1}, {0, 5}, {6, 3}, {2, 7}};
    if (page >= 0 && page < 4) {
      c.Pic(pics[PLAYER_PANEL_TABS], 1, 0, kTabFrames[page][0]);
      c.Pic(pics[PLAYER_PANEL_TABS], 57, 0, kTabFrames[page][1]);
    }
    // The pair of moves that keeps pictures and GDI drawing together: Card works from oy, the
    // boxes and lines from the origin.
    c.oy += 20;
    context.MoveTo(x, y + 20);
  }
  PanelsFrameBox(dc);
  Header(list, dc, &p, static_cast<int>(sizeof p), 2);
  // Placed at y 3, inside the 20-pixel header strip, so it has to follow Header or the strip would
  // cover it.
  HandMarks(c, pics[PLAYER_PANEL_HANDS], p.form_word, 214, 258, 3);

  const Picture& pages = pics[PLAYER_PANEL_PAGES];
  // The picture's frames are not in page order: batting (page 2) uses frame 3 and pitching (page
  // 3) uses frame 2.
  static const int kPageFrames[4] = {0, 1, 3, 2};
  if (page >= 0 && page < 4) c.Pic(pages, 1, 20, kPageFrames[page]);
  // The high four bits hold the position, so the value can reach 15 and is checked before it
  // indexes fielding.
  const int own = p.position_type >> 4;
  switch (page) {
    case PANEL_PAGE_BASIC: {
      // strength_max is printed before the slash and strength after it, the same order as on the
      // recruit card.
      StaminaText(c, p.strength_max, p.strength, 88, 36);
      // Each step of the four-bit value skips four frames, so 3 shows frame 12.
      c.Pic(PvlistPicts.pictures[PVP_TYCH], 226, 34, 4 * static_cast<int>((p.form_word >> 12) & 15));
      c.Grade(p.nerve, 3, 88, 57);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_NERVE)), 3, 172, 57);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_MENTAL)), 3, 256, 57);
      // Scales 0..255 to 164 pixels: 128 gives 20992 / 255 = 82. Multiplying first matters, since
      // 128 / 255 alone would be 0 in whole numbers. A result of 0 draws no bar.
      c.PicLeft(pics[PLAYER_PANEL_METER], 64, 84, 0, p.motivation * 164 / 255);
      char text[16];
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(p.experience));
      c.Text(text, 88, 157, 0, 0, PICTFONT_BLACK | 1);
      break;
    }
    case PANEL_PAGE_PERSONAL: {
      c.Grade(p.ranks[3], 1, 174, 49);
      c.Grade(p.ranks[0], 1, 268, 49);
      c.Grade(p.ranks[1], 1, 174, 77);
      c.Grade(p.mental_112, 3, 268, 77);
      static const POINT kMarks[5] = {{174, 105}, {268, 105}, {80, 133}, {174, 133}, {268, 133}};
      Marks(c, pics[PLAYER_PANEL_MARKS], p.traits, kMarks);
      c.Pic(pics[PLAYER_PANEL_PORTRAIT_BG], 10, 28, 4);
      // The -1 makes Portrait pass clothes 0; the other three cards read face byte 2 there.
      static const int kFace[6] = {0, -1, 3, 1, 4, 6};  // +51, 0, +54, +52, +55, +57
      c.Portrait(9, 27, p.face, kFace, PORTRAIT_CLUB_MEMBER, 0);
      break;
    }
    case PANEL_PAGE_BATTING: {
      // The lineup byte is signed and may be negative. Pic then draws no position mark, and the
      // fielding grade is left out.
      const int pos = lineup == 1 ? Rec_I8(p, 1137) : own;
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_EYE)), 1, 107, 109);
      c.Grade(p.batting_rank, 1, 241, 109);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_CONTACT)), 1, 107, 128);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_POWER)), 1, 241, 128);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_BUNT)), 1, 107, 145);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_RUNNING)), 1, 241, 145);
      // A lineup position outside 0..8 names no fielding byte.
      if (pos == 0) {
        // Position 0 is graded by the effective pitcher fielding, not by fielding[0].
        c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_PITCHER_FIELD)), 1, 107, 163);
      } else if (pos > 0 && pos < 9) {
        c.Grade(p.fielding[pos], 1, 107, 163);
      }
      c.Grade(p.arm, 1, 241, 163);
      c.Number(p.experience, 103, 43);
      char text[16];
      Card_FormatAverage(text, Calc_Ratio(PanelsCell(p, 18), PanelsCell(p, 16), 3, 1));
      c.Text(text, 97, 67, 64, 16, PICTFONT_BLACK | 1);
      PanelsCountText(c, PanelsCell(p, 25), 234, 67, 32);
      PanelsCountText(c, PanelsCell(p, 26), 103, 85, 32);
      PanelsCountText(c, PanelsCell(p, 34), 234, 85, 32);
      const unsigned side = (p.form_word >> 9) & 7;
      // A non-zero value in bits 6 to 11 of form_change_days wins and shows frame 3. Otherwise the
      // frame is the upper two bits of the batting side, so side 5 gives 2. Side 6 needs its own
      // case, as its upper bits would give 3 as well.
      const int form = (p.form_change_days >> 6) & 63 ? 3 : (side == 6 ? 0 : static_cast<int>((p.form_word >> 10) & 3));
      c.Pic(PvlistPicts.pictures[PVP_SSPT_BAT], 80, 25, form);
      c.Pic(PvlistPicts.pictures[PVP_MINIPOS], 220, 25, pos);
      break;
    }
    case PANEL_PAGE_PITCHING: {
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_CONTROL)), 1, 107, 113);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_STAMINA)), 1, 241, 113);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_PITCH_POWER)), 1, 107, 131);
      c.Grade(static_cast<int>(Player_EffectiveAbility(p, EA_PITCHER_FIELD)), 1, 241, 131);
      bool any = false;
      const int breaking = BreakingAverage(p.breaking, &any);
      // Without any breaking ball the no-value mark replaces the grade, so an average of 0 is not
      // graded.
      if (any) {
        c.Grade(breaking, 0, 107, 149);
      } else {
        c.Pic(PvlistPicts.pictures[PVP_ALPHABET], 107, 149, CARD_NO_VALUE);
      }
      c.Number(p.experience, 237, 57);
      // Stored in steps of 2 above 120: a speed of 15 shows 150.
      c.Number(p.speed * 2 + 120, 101, 57);
      c.Pic(PvlistPicts.pictures[PVP_MINIPT], 82, 38, static_cast<int>((p.form_word >> 7) & 3));
      PanelsCountText(c, PanelsCell(p, 0), 103, 83, 32);
      char text[16];
      Card_FormatEra(text, Card_EarnedRunAverage(PanelsCell(p, 12), PanelsCell(p, 5)));
      c.Text(text, 237, 83, 40, 16, PICTFONT_BLACK | 4);
      break;
    }
    default:
      break;
  }
  return 0;
}

// Follows the player card's order of layers, but reads many fields by byte offset, so a change to
// the layout of ObRecord must be carried over to these numbers by hand.
int ObPanel_Draw(HWND list, HDC dc, ImageView view, int x, int y, const ObRecord& o, const PanelPictureSet& set,
                 int page, int tabs) {
  CardContext context(dc, x, y);
  if (!context.ok()) return -1;
  Card c{view, x, y};
  const Picture* pics = set.pictures;
  // Drawn before the shift below, so the tabs stay at y while the card starts at y + 20.
  if (tabs == 1 && page >= 0 && page < 4) {
    // The last two rows are swapped against the player card's table: batting uses frames 2 and 7
    // here, 6 and 3 there.
    static const int kTabFrames[4][2] = {{4, 1}, {0, 5}, {2, 7}, {6, 3}};
    c.Pic(pics[PLAYER_PANEL_TABS], 1, 0, kTabFrames[page][0]);
    c.Pic(pics[PLAYER_PANEL_TABS], 57, 0, kTabFrames[page][1]);
  }
  // The alumnus card stands 20 px lower with or without its tabs.
  c.oy += 20;
  context.MoveTo(x, y + 20);
  PanelsFrameBox(dc);
  Header(list, dc, &o, static_cast<int>(sizeof o), 79);
  HandMarks(c, pics[PLAYER_PANEL_HANDS], Rec_U16(o, 83), 214, 258, 3);

  // Basic and personal share frame 0 here, whereas the player card has a separate frame for
  // personal.
  static const int kPageFrames[4] = {0, 0, 3, 2};
  if (page >= 0 && page < 4) c.Pic(pics[PLAYER_PANEL_PAGES], 1, 20, kPageFrames[page]);
  const int own = Rec_U8(o, 82) >> 4;
  switch (page) {
    case PANEL_PAGE_BASIC: {
      StaminaText(c, Rec_U16(o, 94), Rec_U16(o, 92), 88, 36);
      c.Pic(PvlistPicts.pictures[PVP_TYCH], 226, 34, 4 * static_cast<int>((Rec_U16(o, 83) >> 12) & 15));
      c.Grade(Rec_U8(o, 108), 3, 88, 57);
      c.Grade(Rec_U8(o, 112), 2, 172, 57);
      c.PicLeft(pics[PLAYER_PANEL_METER], 64, 84, 0, Rec_U8(o, 110) * 164 / 255);
      char text[16];
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(Rec_U16(o, 114)));
      c.Text(text, 88, 157, 0, 0, PICTFONT_BLACK | 1);
      break;
    }
    case PANEL_PAGE_PERSONAL: {
      c.Grade(Rec_U8(o, 116), 1, 174, 58);
      c.Grade(Rec_U8(o, 117), 1, 174, 82);
      c.Grade(Rec_U8(o, 118), 1, 268, 82);
      c.Grade(Rec_U8(o, 119), 1, 174, 106);
      c.Grade(Rec_U8(o, 120), 3, 268, 106);
      static const POINT kMarks[5] = {{174, 131}, {268, 131}, {80, 155}, {174, 155}, {268, 155}};
      Marks(c, pics[PLAYER_PANEL_MARKS], o.traits, kMarks);
      c.Pic(pics[PLAYER_PANEL_PORTRAIT_BG], 10, 28, 4);
      static const int kFace[6] = {0, 2, 3, 1, 4, 6};  // +51, +53, +54, +52, +55, +57
      c.Portrait(9, 27, o.face, kFace, PORTRAIT_ADULT, 0);
      break;
    }
    case PANEL_PAGE_BATTING: {
      c.Grade(Rec_U8(o, 143), 1, 107, 109);
      c.Grade(Rec_U8(o, 147), 1, 241, 109);
      c.Grade(Rec_U8(o, 140), 1, 107, 128);
      c.Grade(Rec_U16(o, 151), 1, 241, 128);
      c.Grade(Rec_U8(o, 156), 1, 107, 145);
      c.Grade(Rec_U8(o, 159), 1, 241, 145);
      // Nine fielding bytes start at 201, one per position: position 3 reads byte 204. The
      // pitching page reads byte 201 directly, which is position 0.
      if (own < 9) c.Grade(Rec_U8(o, 201 + static_cast<std::size_t>(own)), 1, 107, 163);
      c.Grade(Rec_U8(o, 163), 1, 241, 163);
      c.Number(Rec_U16(o, 114), 103, 43);
      break;
    }
    case PANEL_PAGE_PITCHING: {
      c.Grade(Rec_U8(o, 227), 1, 107, 113);
      c.Grade(Rec_U16(o, 98), 1, 241, 113);
      c.Grade(Rec_U8(o, 230), 1, 107, 131);
      c.Grade(Rec_U8(o, 201), 1, 241, 131);
      bool any = false;
      // The average is graded even when all six bytes are 0; any is filled in but not used.
      c.Grade(BreakingAverage(o.breaking, &any), 0, 107, 149);
      c.Number(Rec_U16(o, 114), 237, 57);
      c.Number(Rec_U8(o, 233) * 2 + 120, 103, 57);
      break;
    }
    default:
      break;
  }
  return 0;
}

// Only task 2 writes to out; the other texts are constants. Callers must therefore use the
// returned pointer and not the buffer.
const char* ManagerPanel_TaskText(const ManagerRecord& m, char* out) {
  switch (m.sign_task >> 4) {
    case 0: return "待機中"_sj;
    case 1: return "他校調査中"_sj;
    case 2:
      // The days are the top three bits of byte 55, 0 to 7: 0xA0 reads as 5.
      std::snprintf(out, 32, "人材発掘中(残り%d日)"_sj, (Rec_U8(m, 55) >> 5) & 7);
      return out;
    case 3: return "勧誘中"_sj;
    default: return nullptr;
  }
}

int ManagerPanel_Draw(HDC dc, ImageView view, int x, int y, const ManagerRecord& m, const PanelPictureSet& set) {
  CardContext context(dc, x, y);
  if (!context.ok()) return -1;
  Card c{view, x, y};
  const Picture* pics = set.pictures;
  // The card background goes first, as everything below is painted over it.
  c.Pic(pics[MANAGER_PANEL_CARD], 0, 0, 0);
  // FillRect leaves out the right and bottom edges, so x 25 to 115 and y 1 to 18 are filled.
  const RECT plate{25, 1, 116, 19};
  HBRUSH grey = CreateSolidBrush(kLightGrey);
  FillRect(dc, &plate, grey);
  DeleteObject(grey);
  char name[NAME_BUFFER_SIZE] = {};
  Name_Join(m.family_name, 8, m.given_name, 6, name, 1);
  Draw_TextBox(dc, 24, 0, 92, 20, name, TEXT_SHADOW | 0);

  const int year = m.body & 3;
  // The year selects both the picture and its frame, so the three plate slots must stay
  // consecutive. Value 3 draws no plate.
  if (year < 3) c.Pic(PvlistPicts.pictures[PVP_NPLT_1 + year], 116, 0, year);
  const bool female = Manager_Female(m) != 0;
  c.Pic(pics[female ? MANAGER_PANEL_FEMALE : MANAGER_PANEL_MALE], 1, 1, 0);
  Draw_Box(dc, 0, 0, 156, 20, 1, kPanelsBlack, 0, 0);
  c.Pic(pics[MANAGER_PANEL_SIGNS], 157, 3, m.sign_task & 15);
  c.Pic(pics[MANAGER_PANEL_BLOOD], 214, 3, m.blood_type);

  static const int kRows[4] = {46, 64, 82, 100};
  static const int kLeft[4] = {5, 4, 3, 2};   // +47, +46, +45, +44
  static const int kRight[4] = {6, 7, 1, 0};  // +48, +49, +43, +42
  // The first row, at y 46, shows abilities[5] on the left and abilities[6] on the right. A zero
  // ability gets the no-value mark.
  for (int r = 0; r < 4; ++r) {
    c.GradeOrMark(m.abilities[kLeft[r]], 1, 160, kRows[r]);
    c.GradeOrMark(m.abilities[kRight[r]], 1, 240, kRows[r]);
  }

  c.Pic(pics[MANAGER_PANEL_PORTRAIT_BG], 7, 26, 4);
  static const int kFace[6] = {0, 2, 3, 1, 4, 6};  // +29, +31, +32, +30, +33, +35
  c.Portrait(7, 25, m.face, kFace, PORTRAIT_STUDENT, female ? 1 : 0);

  char text[16];
  // body packs two values: 98 is 24 * 4 + 2, so the number shown is 24 + 136 = 160 and the year is
  // 2.
  std::snprintf(text, sizeof text, "%3d", (m.body >> 2) + 136);
  if (female) {
    c.Pic(pics[MANAGER_PANEL_FIGURES], 107, 26, 0);
    c.Text(text, 109, 27, 24, 12, PICTFONT_BLACK | 1);
    const unsigned figure = m.figure;
    const int sizes[3] = {static_cast<int>(figure & 31) + 68, static_cast<int>((figure >> 5) & 31) + 50,
                          static_cast<int>(figure >> 10) + 68};
    const int xs[3] = {169, 206, 244};
    for (int k = 0; k < 3; ++k) {
      std::snprintf(text, sizeof text, "%2d", sizes[k]);
      c.Text(text, xs[k], 27, 16, 12, PICTFONT_WHITE | 1);
    }
  } else {
    c.Text(text, 227, 27, 24, 12, PICTFONT_BLACK | 1);
  }

  // Drawn after the portrait so that it cannot cover the edge. White above and left with grey
  // right and below makes it look raised.
  Draw_Line(dc, 6, 25, 95, 25, kPanelsWhite);
  Draw_Line(dc, 6, 25, 6, 116, kPanelsWhite);
  Draw_Line(dc, 95, 25, 95, 117, kPanelsGrey);
  Draw_Line(dc, 6, 116, 95, 116, kPanelsGrey);

  char task[32];
  // A null text, for a task above 3, leaves the line empty. t may point into task, which lives
  // until the draw is done.
  if (const char* t = ManagerPanel_TaskText(m, task)) Draw_TextBox(dc, 114, 119, 154, 20, t, TEXT_SHADOW | 0);
  return 0;
}

// Has no frame or header of its own and does not use the window argument. The wall picture of the
// set is not drawn here either.
int RecruitPanel_Draw(HWND, HDC dc, ImageView view, int x, int y, const PlayerRecord& s, const PanelPictureSet& set) {
  CardContext context(dc, x, y);
  if (!context.ok()) return -1;
  Card c{view, x, y};
  const Picture* pics = set.pictures;
  // Frame 4 is the portrait's frame and lies under the portrait at the same corner.
  c.Pic(pics[RECRUIT_PANEL_MARKS], 232, 42, 4);
  static const int kFace[6] = {0, 2, 3, 1, 4, 6};  // +51, +53, +54, +52, +55, +57
  c.Portrait(232, 42, s.face, kFace, PORTRAIT_CLUB_MEMBER, s.sex != 0 ? 1 : 0);

  char name[NAME_BUFFER_SIZE] = {};
  Name_FormatPlayer(name, s);
  // The plate is 88 by 16 pixels with its lower edge at y 41: x 246 to 334, y 25 to 41. The club
  // plate has the same size and height, 152 pixels further right.
  Card_DrawNamePlate(dc, name, RECT{220 + 26, 41 - 16, 220 + 114, 41}, 12, kPanelsBlack);
  const char* const clubs[10] = {
      nullptr, nullptr, "文化部"_sj, "なし"_sj, "文化部"_sj, "なし"_sj, "陸上部"_sj, "サッカー部"_sj, "柔道部"_sj, "水泳部"_sj,
  };
  const unsigned category = s.category;
  // Categories 0 and 1 have no text and values from 10 up have no entry; both get no plate.
  if (category < 10 && clubs[category]) {
    Card_DrawNamePlate(dc, clubs[category], RECT{372 + 26, 41 - 16, 372 + 114, 41}, 12, kPanelsBlack);
  }
  // Bits 4 to 9 count from 136, and the bits from 10 up count from 36: 25120 is 24 * 1024 + 34 *
  // 16, which shows 170 and 60.
  c.Number(((s.body_word >> 4) & 63) + 136, 412, 45);
  c.Number((s.body_word >> 10) + 36, 448, 45);
  HandMarks(c, pics[RECRUIT_PANEL_HANDS], s.form_word, 399, 443, 82);
  c.Pic(pics[RECRUIT_PANEL_POSITIONS], 428, 108, s.position_type >> 4);
  c.Number(s.strength_max, 291, 156);
  c.Pic(TextPicts.glyphs_black, 318, 156, CARD_DIGIT_SLASH);
  c.Number(s.strength, 327, 156);
  c.Number(s.experience, 449, 156);
  static const POINT kMarks[5] = {{311, 189}, {454, 189}, {311, 207}, {454, 207}, {311, 225}};
  // Tests only the lowest bit, so a trait of 3 counts as yes here, while Marks on the other cards
  // accepts exactly 1.
  for (int k = 0; k < 5; ++k) c.Pic(pics[RECRUIT_PANEL_MARKS], kMarks[k].x, kMarks[k].y, s.traits[k] & 1 ? 0 : 1);
  const int pos = s.position_type >> 4;
  // A position of 9 or more has no fielding byte and enters the average below as 0: an arm of 60
  // then gives 30.
  const int fielding = pos < 9 ? s.fielding[pos] : 0;
  // Built from the stored values, not from Player_EffectiveAbility as on the player card. Division
  // drops the remainder: contact 50 and eye 61 give 111 / 2 = 55. The order must match kSummaries.
  const int summaries[6] = {
      (s.contact + s.eye) / 2,
      static_cast<int>(s.power),
      (s.control + s.pitch_power + s.speed) / 3,
      s.running,
      s.bunt,
      (fielding + s.arm) / 2,
  };
  static const POINT kSummaries[6] = {{311, 261}, {454, 261}, {311, 279}, {454, 279}, {311, 297}, {454, 297}};
  for (int k = 0; k < 6; ++k) c.Grade(summaries[k], 1, kSummaries[k].x, kSummaries[k].y);
  c.Grade(s.ranks[1], 1, 311, 333);
  c.Grade(s.ranks[0], 1, 454, 333);
  c.Grade(s.mental_112, 3, 311, 351);
  c.Grade(s.ranks[3], 1, 454, 351);
  c.Grade(s.nerve, 3, 311, 369);
  c.Grade(s.teamwork, 3, 454, 369);
  c.Grade(s.clutch, 3, 311, 387);
  return 0;
}

int ManagerPanel_PickWeighted(const ManagerRecord managers[6], const SchoolRecord& school) {
  // Capped at the size of the managers array, so a larger count in the school record cannot read
  // past it.
  const int n = std::min<int>(Rec_U8(school, 75), 6);
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += managers[i].abilities[6];
  if (sum <= 0) return 255;
  // Walks the running total until it reaches r. Weights 10, 0, 30 make a sum of 40: r up to 10
  // picks index 0 and r from 11 picks index 2. A weight of 0 is never picked, since it does not
  // raise the total and r starts at 1.
  const int r = Rand_Range(1, sum);
  int running = 0;
  for (int i = 0; i < n; ++i) {
    running += managers[i].abilities[6];
    if (running >= r) return i;
  }
  // Not reached while r is at most sum, because the total after the last manager equals sum.
  return 255;
}
