/*
 * Shows one player at a time in a child frame: the profile on the left, one of four tabbed pages
 * on the right, and buttons to step through a list of players. DataDetail_Create builds the
 * screen, gives an open one a new list, or refreshes it. The state hangs on the client window from
 * WM_CREATE to WM_DESTROY. A change of player goes through TakeCurrent, which copies the record
 * into s.current, then Redraw, which paints the off-screen surface, then Repaint, which brings it
 * to the window. A tab click redraws the page alone.
 */
#include "screens/info/data_detail.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "data/effective_ability.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"

namespace data_detail {
namespace {

constexpr std::uint32_t kFrameFlags = 0x620000;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
// Command ids of the two step buttons. They must stay at 4 or above, because WM_COMMAND drops
// lower ids as belonging to the tabs.
constexpr int kBack = 134;
constexpr int kNext = 135;
// The tabs stand 79 pixels apart, their width of 78 plus a gap of one, and the first lines up with
// kPageX.
constexpr int kTabX[4] = {321, 400, 479, 558};
constexpr int kTabWidth = 78;
constexpr int kTabHeight = 24;
constexpr int kPageX = 321;  // the page backgrounds' corner, below the tabs
constexpr int kPageY = 24;
constexpr int kBottom = 423;  // the grey strip of the buttons starts here

// The values index both kPictureNames and the state's pictures array, so a new slot needs its file
// name at the same place in the list.
enum Slot : int {
  SLOT_PROFILE,
  SLOT_PAGES,
  SLOT_TABS,
  SLOT_TABS_CHOSEN,
  SLOT_METER,
  SLOT_HANDS,
  SLOT_POSITIONS,
  SLOT_SENSES,
  SLOT_SKILLS,
  SLOT_BATTING_FORMS,
  SLOT_LEVELS,
  SLOT_PITCHING_FORMS,
  SLOT_PITCH_KINDS,
  SLOT_PORTRAIT_BG,
  SLOT_STAR_SIGNS,  // the shared star-sign and blood-type marks
  SLOT_BLOOD_TYPES,
  SLOT_COUNT
};
static_assert(SLOT_COUNT <= DATA_DETAIL_PICTURES);

const char* const kPictureNames[SLOT_COUNT] = {
    "sensyu_i\\SsBG_00.v12",  "sensyu_i\\SsBG_01L.v12", "sensyu_i\\Sstag_A.v12", "sensyu_i\\Sstag_B.v12",
    "sensyu_i\\Ss01_mtr.v12", "sensyu_i\\Sspt_03.v12",  "sensyu_i\\Pmt_pos.v12", "sensyu_i\\mark00.v12",
    "sensyu_i\\Sssn_aa.v12",  "sensyu_i\\Sspt_bat.v12", "sensyu_i\\GsRENPT.v12", "sensyu_i\\SSPC_T01.v12",
    "sensyu_i\\SSPC_T02.v12", "message\\bg0.v12",       "system\\SSpt_01.V12",   "system\\SSpt_02.V12"};

// Gives null before WM_CREATE has stored the state and after WM_DESTROY has cleared it, so callers
// test the result.
DataDetailState* StateOf(HWND window) {
  return reinterpret_cast<DataDetailState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

const Picture& Pic(const DataDetailState& s, int slot) { return s.pictures[slot]; }

void Draw(const DataDetailState& s, int slot, int x, int y, int frame) {
  const Picture& p = Pic(s, slot);
  // A frame number outside the picture is skipped without drawing, which lets callers pass bit
  // fields straight from the record. The star sign's four bits, for instance, can hold up to 15.
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

std::uint32_t Cell(const PlayerRecord& p, int block, int cell) {
  return static_cast<std::uint32_t>(p.stats[block].cells[cell].count);
}

// The position sits in the upper four bits: 0x53 gives 5.
int Position(const PlayerRecord& p) { return p.position_type >> 4; }

// The player at the current position, from the live club or the copy.
void TakeCurrent(DataDetailState& s) {
  if (s.count <= 0) return;
  const int index = s.list[DataDetail_ClampPosition(s.position, s.count)];
  const PlayerRecord* array = s.players ? s.players : s.copy;
  // An index beyond the array leaves s.current as it was.
  if (index < s.playerCount) s.current = array[index];
}

// Takes a caller's array and list; 0, or -1 when the list names nobody
// (the state is then unchanged).
int TakeList(DataDetailState& s, const PlayerRecord* players, int player_count, const std::uint8_t* list, int start) {
  if (!players || !list) return -1;
  // The cap limits both the copy into s.copy and the indices accepted from the list.
  if (player_count > DATA_DETAIL_TEAM) player_count = DATA_DETAIL_TEAM;
  // The list is filtered into a local array first, so s.list is overwritten only once at least one
  // usable entry is known.
  std::uint8_t taken[DETAIL_LIST];
  const int n = DataDetail_TakeList(list, player_count, taken);
  if (n == 0) return -1;
  std::memcpy(s.list, taken, sizeof taken);
  s.count = n;
  s.position = DataDetail_ClampPosition(start, n);
  s.playerCount = player_count;
  // The own club is re-read at every refresh; any other array may be gone
  // by then (the match's one record), so it is copied now.
  if (players == Game_State().team.data()) {
    s.players = players;
  } else {
    s.players = nullptr;
    std::memcpy(s.copy, players, sizeof(PlayerRecord) * static_cast<std::size_t>(player_count));
  }
  TakeCurrent(s);
  return 0;
}

// ---- Figures ------------------------------------------------------------------

void Text(const DataDetailState& s, int x, int y, int w, const char* text, std::uint32_t flags) {
  Draw_PictText(s.view, x, y, w, 16, text, flags);
}

// A stored value over a one-pixel shadow: red at its limit, else white.
void Stored(const DataDetailState& s, int x, int y, unsigned value, bool at_limit) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  Text(s, x + 1, y + 1, 24, text, PICTFONT_BLACK | 2);
  Text(s, x, y, 24, text, (at_limit ? PICTFONT_RED : PICTFONT_WHITE) | 2);
}

void Meter(const DataDetailState& s, int x, int y, int value) {
  Draw_Meter(s.surface.dc, x, y, 96, 8, 0, 255, value, 0);
}

// One ability row: the effective grade, the stored value, the effective
// value in parentheses and the growth meter.
void AbilityRow(const DataDetailState& s, int y, unsigned effective, unsigned stored, unsigned limit, int growth,
                int scale = 1) {
  // The columns sit at fixed offsets from the page's left edge. With a stored value of 12, a limit
  // of 12 and an effective value of 13, the row shows a red 12 and a black (13); the grade is that
  // of 13.
  const int x = kPageX;
  Card_DrawGrade(s.view, static_cast<int>(effective), scale, x + 100, y);
  Stored(s, x + 124, y, stored, stored >= limit);
  char text[16];
  std::snprintf(text, sizeof text, "(%u)", effective);
  Text(s, x + 154, y, 40, text, PICTFONT_BLACK | 1);
  Meter(s, x + 204, y + 4, growth);
}

// ---- Profile --------------------------------------------------------------------

void DrawProfile(DataDetailState& s) {
  const PlayerRecord& p = s.current;
  HDC dc = s.surface.dc;
  // The left half is wiped first, because some marks are drawn for certain players only and those
  // of the previous player would otherwise remain.
  Draw_Box(dc, 0, 0, 320, kBottom, 1, PALETTERGB(255, 255, 255), 1, PALETTERGB(255, 255, 255));
  Draw(s, SLOT_PROFILE, 0, 0, 0);
  // The top line: number, name and school year in the grid's look.
  const int ids[3] = {0, 71, 2};
  Pvlist_DrawCellStrip(nullptr, dc, 4, 4, 0, 0, &p, static_cast<int>(sizeof p), PVLIST_SET_PLAYERS, ids, 3);
  const int strip = PvlistColumnWidths[0][0] + PvlistColumnWidths[0][71] + PvlistColumnWidths[0][2];
  Draw_Box(dc, 4, 4, 4 + strip, 24, 1, PALETTERGB(0, 0, 0), 0, 0);
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  // The reading may fill all 14 bytes without a closing zero; the fifteenth byte, zeroed here,
  // ends it.
  char short_name[15] = {};
  std::memcpy(short_name, p.given_reading, 14);
  // The box starts 10 pixels after the strip, and its width is set so that its right edge stays at
  // 310 whatever the strip measures.
  Draw_TextBox(dc, 10 + strip, 6, 310 - 10 - strip, 16, short_name, 0);
  // The old font goes back in before the delete, since GDI must not delete a font that is still
  // selected.
  SelectObject(dc, old_font);
  DeleteObject(font);

  // The portrait in its outline.
  Draw(s, SLOT_PORTRAIT_BG, 8, 32, 4);
  PortraitDesc d;
  d.target = s.view;
  d.x = 8;
  d.y = 32;
  // The order of the face bytes differs from that of the descriptor's fields: hair comes from byte
  // 1 and eyes from byte 3.
  d.face = p.face[0];
  d.clothes = 0;
  d.eyes = p.face[3];
  d.hair = p.face[1];
  d.mouth = p.face[4];
  d.accessory = p.face[6];
  d.kind = PORTRAIT_CLUB_MEMBER;
  Portrait_Compose(d);
  Draw_Box(dc, 8, 32, 98, 124, 1, PALETTERGB(0, 0, 0), 0, 0);

  char text[24];
  // Six bits starting at bit 4 are added to a base of 136, so a stored 34 shows 170 and the range
  // is 136 to 199.
  std::snprintf(text, sizeof text, "%3lu", static_cast<unsigned long>(136 + ((p.body_word >> 4) & 63)));
  Text(s, 156, 36, 32, text, PICTFONT_BLACK | 2);
  // The next six bits use a base of 36: a stored 24 shows 60, and the range is 36 to 99.
  std::snprintf(text, sizeof text, "%3lu", static_cast<unsigned long>(36 + ((p.body_word >> 10) & 63)));
  Text(s, 156, 54, 32, text, PICTFONT_BLACK | 2);
  // One byte holds both marks: bits 2 to 5 the star sign, bits 6 and 7 the blood type. A value of
  // 0x5C gives sign frame 7 and blood frame 1.
  Draw(s, SLOT_STAR_SIGNS, 156, 72, (p.sign_blood >> 2) & 15);
  Draw(s, SLOT_BLOOD_TYPES, 156, 90, (p.sign_blood >> 6) & 3);
  Draw(s, SLOT_HANDS, 156, 108, (p.form_word >> 6) & 1);
  // A three-bit field picks the second hand mark. The value 6 has its own frame 4; otherwise the
  // lowest bit chooses, so 4 gives frame 2 and 3 gives frame 3.
  const unsigned side = (p.form_word >> 9) & 7;
  Draw(s, SLOT_HANDS, 200, 108, side == 6 ? 4 : 2 + static_cast<int>((p.form_word >> 9) & 1));
  // Position value 9 gets no mark.
  if (Position(p) != 9) Draw(s, SLOT_POSITIONS, 156, 126, Position(p));

  // Strength, condition and injury.
  std::snprintf(text, sizeof text, "%03d/%03d", static_cast<int>(p.strength_max), static_cast<int>(p.strength));
  // The red colour depends on strength_limit, not on the strength_max printed in front of the
  // slash.
  Text(s, 64, 144, 0, text, (p.strength >= p.strength_limit ? PICTFONT_RED : PICTFONT_BLACK) | 1);
  const int condition = (p.form_word >> 12) & 15;
  if (const Picture* faces = PvlistPicts.pictures[PVP_TYCH]) {
    // Each condition takes up four frames of the grid's shared picture and the first is used here:
    // condition 3 draws frame 12. The picture belongs to the grid and may not be loaded, hence the
    // tests.
    if (faces->data && condition * 4 < Pict_FrameCount(*faces)) {
      Pict_DrawClipped(*faces, &s.view, &s.view, 236, 144, static_cast<std::uint16_t>(condition * 4));
    }
  }
  // The days appear when the condition is 6 and at least one of the two bits 0xC0 of the absence
  // word is set.
  if (condition == 6 && (p.absence_word & 0xC0) != 0) {
    std::snprintf(text, sizeof text, "%3d\\D", p.injury_days);
    Text(s, 264, 144, 48, text, PICTFONT_BLACK | 1);
  }
  // A trait value of exactly 1 draws frame 0; any other value draws frame 1.
  for (int k = 0; k < 5; ++k) Draw(s, SLOT_SENSES, 46 + 62 * k, 184, p.traits[k] == 1 ? 0 : 1);

  // Grades: four on the left, three on the right.
  const int left[4] = {p.ranks[1], p.ranks[0], p.ranks[3], p.mental_112};
  // The fourth grade on the left and all three on the right use scale 3, unlike the ranks, which
  // use scale 1.
  const int left_scale[4] = {1, 1, 1, 3};
  for (int i = 0; i < 4; ++i) Card_DrawGrade(s.view, left[i], left_scale[i], 110, 214 + 20 * i);
  // The stored nerve value stands above the effective one, so the two can be compared.
  const int right[3] = {p.nerve, static_cast<int>(Player_EffectiveAbility(p, EA_NERVE)),
                        static_cast<int>(Player_EffectiveAbility(p, EA_MENTAL))};
  for (int i = 0; i < 3; ++i) Card_DrawGrade(s.view, right[i], 3, 270, 214 + 20 * i);

  // Motivation, experience, skills.
  const Picture& bar = Pic(s, SLOT_METER);
  // Scales 0 to 255 onto a bar of 128 pixels: 200 gives 100. Integer division turns a motivation
  // of 1 into 0, and then no bar is drawn.
  const int shown = p.motivation * 128 / 255;
  if (bar.data && shown > 0) {
    // The bar is not stretched. It is drawn at full size through a clip as wide as the shown part,
    // which cuts off the rest.
    ImageView clip = s.view;
    clip.x = 80;
    clip.width = shown;
    Pict_DrawClipped(bar, &s.view, &clip, 80, 301, 0);
  }
  std::snprintf(text, sizeof text, "%3lu", static_cast<unsigned long>(p.experience));
  Text(s, 80, 318, 32, text, PICTFONT_BLACK | 2);
  for (int k = 0; k < 6; ++k) {
    // Read as a signed number, a word with its top bit set is negative and means an empty place:
    // 0xFFFF becomes -1 and is passed over.
    const int skill = static_cast<std::int16_t>(p.skills[k]);
    if (skill >= 0) Draw(s, SLOT_SKILLS, 10 + 50 * k, 364, skill);
  }
}

// ---- Pages -------------------------------------------------------------------------

void DrawTabs(DataDetailState& s, int page) {
  for (int t = 0; t < 4; ++t) Draw(s, t == page ? SLOT_TABS_CHOSEN : SLOT_TABS, kTabX[t], 0, t);
}

// Rows of abilities come first, then the pitching form, the speed and the breaking balls. In
// pitching_growth, 0 is control, 1 pitch power, 2 speed, 3 to 8 the six breaking balls and 9
// stamina.
void PitchingPage(DataDetailState& s) {
  const PlayerRecord& p = s.current;
  const int y0 = kPageY + 14;
  AbilityRow(s, y0, Player_EffectiveAbility(p, EA_CONTROL), p.control, p.control_max, p.pitching_growth[0]);
  AbilityRow(s, y0 + 32, Player_EffectiveAbility(p, EA_PITCH_POWER), p.pitch_power, p.pitch_power_max,
             p.pitching_growth[1]);
  AbilityRow(s, y0 + 64, Player_EffectiveAbility(p, EA_STAMINA), p.stamina, p.stamina_limit, p.pitching_growth[9]);
  AbilityRow(s, y0 + 96, Player_EffectiveAbility(p, EA_MATCH_PITCHER_FIELD), p.fielding[0],
             static_cast<unsigned>(p.fielding_max[0]), p.fielding_growth[0]);
  // The low six bits of form_change_days count first: while they are not zero frame 4 is drawn,
  // and otherwise the two form bits give frames 0 to 3.
  const int form = (p.form_change_days & 63) != 0 ? 4 : (p.form_word >> 7) & 3;
  Draw(s, SLOT_PITCHING_FORMS, kPageX + 100, y0 + 134, form);
  const int speed_y = y0 + 166;
  Card_DrawGrade(s.view, p.speed, 1, kPageX + 100, speed_y);
  char text[16];
  // Speed is stored in steps of two above 120, so 10 shows 140. The grade and the limit test use
  // the stored step.
  std::snprintf(text, sizeof text, "%d", p.speed * 2 + 120);
  Text(s, kPageX + 124, speed_y, 32, text, (p.speed >= p.speed_max ? PICTFONT_RED : PICTFONT_BLACK) | 2);
  Meter(s, kPageX + 204, speed_y + 4, p.pitching_growth[2]);

  // The breaking balls on five direction slots: left, down-left, down,
  // down-right, right, mirrored for a left-handed pitcher.
  const bool left_handed = (p.form_word >> 6) & 1;
  // Breaking balls 1 and 2 share one direction. Ball 1 is shown when it has a value, else ball 2;
  // when both are zero the loop skips the slot.
  const int second = p.breaking[1] != 0 ? 1 : 2;
  const int right_handed_slots[5] = {5, 4, 3, second, 0};
  // The same order reversed, which mirrors the directions while each slot keeps its place on the
  // page.
  const int left_handed_slots[5] = {0, second, 3, 4, 5};
  static const POINT kSlots[5] = {{8, 250}, {8, 298}, {84, 346}, {160, 298}, {160, 250}};
  for (int slot = 0; slot < 5; ++slot) {
    const int ball = left_handed ? left_handed_slots[slot] : right_handed_slots[slot];
    const int value = p.breaking[ball];
    if (value == 0) continue;
    const int x = kPageX + kSlots[slot].x, y = kPageY + kSlots[slot].y;
    // Ball 4 reaches slot 3 only with a left-handed pitcher and then takes frame 6, kept for that
    // side; otherwise the ball's number is the frame.
    Draw(s, SLOT_PITCH_KINDS, x, y, ball == 4 && slot == 3 ? 6 : ball);
    Card_DrawGrade(s.view, value, 0, x + 60, y);
    Stored(s, x + 80, y, static_cast<unsigned>(value), value >= p.breaking_limit[ball]);
    Meter(s, x, y + 22, p.pitching_growth[3 + ball]);
  }
}

void BattingPage(DataDetailState& s) {
  const PlayerRecord& p = s.current;
  // A position value of 9 or more falls back to 0, which keeps the index into the fielding arrays
  // within 0 to 8.
  const int pos = Position(p) < 9 ? Position(p) : 0;
  const int y0 = kPageY + 14;
  // Bits 6 to 11 of form_change_days come first and give frame 3. Otherwise two bits of form_word
  // choose. They are the upper part of the three-bit field that DrawProfile reads for the second
  // hand mark, and their value 3, which is 6 or 7 in that field, draws frame 0.
  const int form = (p.form_change_days >> 6 & 63) != 0 ? 3
                   : ((p.form_word >> 10) & 3) == 3    ? 0
                                                       : (p.form_word >> 10) & 3;
  Draw(s, SLOT_BATTING_FORMS, kPageX + 60, y0, form);
  Card_DrawGrade(s.view, p.batting_rank, 1, kPageX + 180, y0);
  // The scale runs backwards in steps of 52: a value of 0 draws frame 4, 120 draws frame 2 and 255
  // draws frame 0.
  Draw(s, SLOT_LEVELS, kPageX + 260, y0, 4 - p.mental_110 / 52);
  const int y1 = y0 + 32;
  AbilityRow(s, y1, Player_EffectiveAbility(p, EA_FIELD_RANK), p.fielding_rank,
             static_cast<unsigned>(p.fielding_rank_limit), p.fielding_rank_growth);
  AbilityRow(s, y1 + 26, Player_EffectiveAbility(p, EA_OWN_POSITION), p.fielding[pos],
             static_cast<unsigned>(p.fielding_max[pos]), p.fielding_growth[pos]);
  AbilityRow(s, y1 + 52, Player_EffectiveAbility(p, EA_CONTACT), p.contact, p.contact_max, p.contact_growth);
  AbilityRow(s, y1 + 78, Player_EffectiveAbility(p, EA_EYE), p.eye, p.eye_max, p.eye_growth);
  AbilityRow(s, y1 + 104, Player_EffectiveAbility(p, EA_POWER), p.power, p.power_max, p.power_growth);
  AbilityRow(s, y1 + 130, Player_EffectiveAbility(p, EA_BUNT), p.bunt, p.bunt_max, p.bunt_growth);
  AbilityRow(s, y1 + 156, Player_EffectiveAbility(p, EA_RUNNING), p.running, p.running_max, p.running_growth);
  // The arm: its stored grade and the stored value plus the byte beside it.
  const int arm_y = y1 + 182;
  Card_DrawGrade(s.view, p.arm, 1, kPageX + 100, arm_y);
  Stored(s, kPageX + 124, arm_y, p.arm, p.arm >= p.arm_max);
  char text[16];
  std::snprintf(text, sizeof text, "(%u)", static_cast<unsigned>(p.arm + p.reserved_165));
  Text(s, kPageX + 154, arm_y, 40, text, PICTFONT_BLACK | 1);
  Meter(s, kPageX + 204, arm_y + 4, p.arm_growth);

  // The fielding table: catcher to shortstop with the infield bonus, the
  // best outfield position with the outfield bonus.
  const int infield = static_cast<int>(Player_EffectiveAbility(p, EA_INFIELD_BONUS));
  const int outfield = static_cast<int>(Player_EffectiveAbility(p, EA_OUTFIELD_BONUS));
  int best = 6;
  for (int k = 7; k <= 8; ++k) {
    // The test is strictly greater, so on a tie the lower position stays: values 7, 9, 9 for
    // positions 6, 7, 8 choose 7.
    if (p.fielding[k] > p.fielding[best]) best = k;
  }
  for (int e = 0; e < 6; ++e) {
    const int position = e < 5 ? e + 1 : best;
    int value = p.fielding[position] + (e < 5 ? infield : outfield);
    // Grade and number are both capped after the bonus, so 14 with a bonus of 3 shows 15.
    if (value > 15) value = 15;
    // Three entries to a row, 102 pixels apart, with the second row 46 lower. Entry 4 falls in
    // column 1 of row 1, at x 431 and y 370.
    const int x = kPageX + 8 + (e % 3) * 102, y = kPageY + 300 + (e / 3) * 46;
    Card_DrawGrade(s.view, value, 1, x + 44, y);
    std::snprintf(text, sizeof text, "%d", value);
    Text(s, x + 66, y, 24, text, PICTFONT_BLACK | 2);
    Draw_Meter(s.surface.dc, x + 4, y + 24, 90, 6, 0, 255, p.fielding_growth[position], 0);
  }
}

// Prints one block of the player's stat cells: twelve pitching figures on the left and sixteen
// batting figures on the right. All texts are formatted first and then placed by figure, which
// puts a mark in place of the number when that half has nothing to show.
void StatsPage(DataDetailState& s, int block) {
  const PlayerRecord& p = s.current;
  auto c = [&](int cell) { return Cell(p, block, cell); };
  char texts[16][24] = {};
  auto put = [&](int i, const char* format, std::uint32_t a, std::uint32_t b = 0) {
    std::snprintf(texts[i], sizeof texts[i], format, static_cast<int>(a), static_cast<int>(b));
  };
  // Pitching.
  const bool pitched = c(0) > 0;
  put(0, "%d", c(0));
  put(1, "%d", c(1));
  put(2, "%d", c(2));
  // Cells 12 and 5 go into the earned run average; they are also printed on their own, as figure
  // 11 and as the innings of figure 6.
  DataDetail_FormatEra(texts[3], c(12), c(5));
  put(4, "%d", c(3));
  put(5, "%d", c(4));
  DataDetail_FormatInnings(texts[6], c(5));
  put(7, "%d", c(10));
  put(8, "%d(%d)", c(6), c(7));
  put(9, "%d(%d)", c(8), c(9));
  put(10, "%d", c(11));
  put(11, "%d", c(12));
  auto figure = [&](int i, int x, int y, int w, bool shown, const char* text) {
    if (!shown) {
      const Picture* alphabet = PvlistPicts.pictures[PVP_ALPHABET];
      if (alphabet && alphabet->data && CARD_NO_VALUE < Pict_FrameCount(*alphabet)) {
        const int fw = Pict_GetFrameWidth(*alphabet, CARD_NO_VALUE);
        // The mark is centred in the column: a frame 16 wide in a column of 64 starts 24 pixels
        // in.
        Pict_DrawClipped(*alphabet, &s.view, &s.view, x + (w - fw) / 2, y, CARD_NO_VALUE);
      }
      return;
    }
    // The index counts within its own table, so the first three figures of both the pitching and
    // the batting column come out white.
    if (i < 3) {
      Text(s, x, y, w - 4, text, PICTFONT_WHITE | 2);
    } else {
      Text(s, x, y, w, text, PICTFONT_BLACK | 4);
    }
  };
  for (int i = 0; i < 12; ++i) figure(i, kPageX + 84, kPageY + 30 + 24 * i, 64, pitched, texts[i]);
  // Batting.
  const bool batted = c(15) > 0;
  char bat[16][40] = {};
  auto putb = [&](int i, const char* format, std::uint32_t a, std::uint32_t b = 0) {
    std::snprintf(bat[i], sizeof bat[i], format, static_cast<int>(a), static_cast<int>(b));
  };
  putb(0, "%d", c(15));
  putb(1, "%d", c(16));
  putb(2, "%d", c(18));
  char average[16], left[16];
  // Cells 18 and 16 make the main average, and 19 and 17 the one in parentheses. The argument
  // order matters: the first cell is the one measured against the second.
  DataDetail_FormatAverage(average, c(18), c(16));
  DataDetail_FormatAverage(left, c(19), c(17));
  std::snprintf(bat[3], sizeof bat[3], "%s(%s)", average, left);
  putb(4, "%d", c(23));
  putb(5, "%d", c(24));
  putb(6, "%d", c(25));
  putb(7, "%d", c(26));
  putb(8, "%d", c(27));
  putb(9, "%d", c(28));
  putb(10, "%d(%d)", c(29), c(30));
  putb(11, "%d(%d)", c(31), c(32));
  putb(12, "%d", c(33));
  putb(13, "%d", c(34));
  putb(14, "%d", c(36));
  DataDetail_FormatAverage(bat[15], c(21), c(20));
  // Sixteen rows need a pitch of 22 instead of 24; the last then starts at y 384, above the button
  // strip at 423.
  for (int i = 0; i < 16; ++i) figure(i, kPageX + 226, kPageY + 30 + 22 * i, 84, batted, bat[i]);
}

void Repaint(HWND client) {
  // Nothing is erased, and UpdateWindow has WM_PAINT handled at once instead of waiting for the
  // message queue.
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// Paints into the off-screen surface only; the window still shows the old picture until Repaint is
// called.
void Redraw(DataDetailState& s) {
  DataDetail_DrawProfile(s);
  DataDetail_DrawPage(s, s.page);
}

void SetCaption(HWND frame, int kind) {
  if (const char* caption = DataDetail_Caption(kind)) {
    SetWindowTextA(frame, caption);
    // The caption is part of the frame's non-client area, so RDW_FRAME is needed to get it painted
    // anew.
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
}

// Common way out when building the screen fails. Destroying the frame also destroys its client,
// whose WM_DESTROY frees the state, so the caller must not touch its state pointer afterwards. It
// returns -1 for the caller to pass on.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

}  // namespace
}  // namespace data_detail

WindowHolder* DataDetail_Handles() { return &Holder(HOLDER_DATA_DETAIL); }

// Has to succeed before DataDetail_Create is used, since that makes the client window by this
// class name.
int DataDetail_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = DataDetail_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = DATA_DETAIL_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

void DataDetail_DrawProfile(DataDetailState& s) {
  // Until the surface has its page there are no pixels to draw on, and the call does nothing.
  if (!s.view.pixels) return;
  data_detail::DrawProfile(s);
}

void DataDetail_DrawPage(DataDetailState& s, int page) {
  if (!s.view.pixels) return;
  HDC dc = s.surface.dc;
  // The pages place their figures differently, so the right half is wiped on each change. The wipe
  // ends at kBottom to spare the button strip.
  Draw_Box(dc, data_detail::kPageX, 0, DATA_DETAIL_PAGE_WIDTH, data_detail::kBottom, 1, PALETTERGB(255, 255, 255), 1,
           PALETTERGB(255, 255, 255));
  data_detail::Draw(s, data_detail::SLOT_PAGES, data_detail::kPageX, data_detail::kPageY, page);
  data_detail::DrawTabs(s, page);
  switch (page) {
    case 0:
      data_detail::PitchingPage(s);
      break;
    case 1:
      data_detail::BattingPage(s);
      break;
    case 2:
      data_detail::StatsPage(s, 0);
      break;
    case 3:
      // The fourth tab reads block 2 of the stats; block 1 is not shown on this screen.
      data_detail::StatsPage(s, 2);
      break;
    default:
      break;
  }
}

// The order of the branches decides what a call means: no holder, players or list and a start of 0
// is a refresh; a holder with a living frame takes the new list; anything else builds the screen.
// The result is 0, or -1 on failure.
int DataDetail_Create(WindowHolder* holder, HWND parent, const PlayerRecord* players, int player_count,
                      const std::uint8_t* list, int start, int kind) {
  if (!parent) return -1;
  HWND open = GetDlgItem(parent, DATA_DETAIL_FRAME_ID);
  // A refresh, or the Window menu bringing it back.
  if (!holder && !players && !list && start == 0) {
    if (!open) return -1;
    HWND client = GetDlgItem(open, DATA_DETAIL_CONTENT_ID);
    DataDetailState* s = client ? data_detail::StateOf(client) : nullptr;
    if (!s) return -1;
    // Reads the player again, so changes made to the own club since the last drawing show up. For
    // a copied array it finds the same data as before.
    data_detail::TakeCurrent(*s);
    data_detail::Redraw(*s);
    data_detail::Repaint(client);
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    if (kind == 0) Frame_Restore(open);
    return 0;
  }
  // A new list for the open screen.
  if (holder && holder->frame && IsWindow(holder->frame)) {
    HWND frame = holder->frame;
    DataDetailState* s = holder->client ? data_detail::StateOf(holder->client) : nullptr;
    // A list with nobody in it returns here before anything is redrawn, so the open screen keeps
    // its present player.
    if (!s || data_detail::TakeList(*s, players, player_count, list, start) != 0) return -1;
    data_detail::Redraw(*s);
    data_detail::SetCaption(frame, kind);
    ShowWindow(frame, SW_SHOWNORMAL);
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Frame_Activate(frame, frame, 1);
    data_detail::Repaint(holder->client);
    return 0;
  }
  if (!holder || !players || !list) return -1;
  std::uint8_t probe[DETAIL_LIST];
  // An empty list is refused before any window exists, which leaves nothing to tear down and lets
  // the later TakeList go unchecked.
  if (DataDetail_TakeList(list, player_count > DATA_DETAIL_TEAM ? DATA_DETAIL_TEAM : player_count, probe) == 0) {
    return -1;
  }
  RECT area{};
  GetClientRect(parent, &area);
  // The frame is centred in its parent: in an area of 800 by 600 its corner lands at 80, 60.
  if (Frame_Create(holder, Sj("［ 選手詳細情報 ］"), WS_CHILD | WS_CLIPSIBLINGS, data_detail::kFrameFlags,
                   FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE,
                   (area.right - area.left - data_detail::kFrameWidth) / 2,
                   (area.bottom - area.top - data_detail::kFrameHeight) / 2, data_detail::kFrameWidth,
                   data_detail::kFrameHeight, parent, DATA_DETAIL_FRAME_ID, DATA_DETAIL_SCREEN_INDEX) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  RECT c{};
  Frame_GetClientArea(frame, &c);
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  HWND client = CreateWindowExA(0, DATA_DETAIL_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, c.left, c.top,
                                c.right - c.left, c.bottom - c.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(DATA_DETAIL_CONTENT_ID)),
                                DisplayInfo.instance, nullptr);
  // WM_CREATE runs inside CreateWindowExA, so the state is already attached when the call returns.
  DataDetailState* s = client ? data_detail::StateOf(client) : nullptr;
  if (!s) return data_detail::Fail(holder, frame);
  holder->client = client;
  data_detail::TakeList(*s, players, player_count, list, start);
  if (ButtonSet_Create(&s->tabs, 4, client) != 0) return data_detail::Fail(holder, frame);
  for (int t = 0; t < 4; ++t) {
    // The tab's number is its id and also its page number, which is why a click can store the
    // index straight into s->page.
    ButtonSet_Add(&s->tabs, data_detail::kTabX[t], 0, data_detail::kTabWidth, data_detail::kTabHeight,
                  static_cast<std::uint16_t>(t), 0, 0, 0);
  }
  ButtonSet_Select(&s->tabs, 0, nullptr);
  auto button = [&](int x, int id, const char* name) {
    return IconWnd_Create(x, 427, client, id, client, 1, 0, 0, ICONWND_KIND_V12, name, name, name, name) != nullptr;
  };
  // Stepping makes sense with more than one player only, so a single player gets just the return
  // button.
  if (s->count > 1 && (!button(490, data_detail::kNext, "btn\\btn_next.v12") ||
                       !button(422, data_detail::kBack, "btn\\btn_back.v12"))) {
    return data_detail::Fail(holder, frame);
  }
  if (!button(566, CMD_RETURN, "btn\\btn_return.v12")) return data_detail::Fail(holder, frame);
  if (Dib_AllocPages(s->surface, 1) != 0 ||
      Dib_CreatePage(s->surface, 0, DATA_DETAIL_PAGE_WIDTH, DATA_DETAIL_PAGE_HEIGHT) != 0) {
    return data_detail::Fail(holder, frame);
  }
  // From here on the drawing functions take effect; before it the view has no pixels.
  s->view = Dib_GetPageView(s->surface, 0);
  for (int i = 0; i < data_detail::SLOT_COUNT; ++i) {
    // One missing picture gives up the whole screen; the pictures loaded so far are freed by
    // WM_DESTROY.
    if (Pict_Load(s->pictures[i], data_detail::kPictureNames[i], nullptr) != 0) return data_detail::Fail(holder, frame);
  }
  HDC dc = s->surface.dc;
  Draw_Box(dc, 0, 0, DATA_DETAIL_PAGE_WIDTH, data_detail::kBottom, 1, PALETTERGB(255, 255, 255), 1,
           PALETTERGB(255, 255, 255));
  // The button strip is painted this once. Later redraws stop at kBottom and leave it alone.
  Draw_Box(dc, 0, data_detail::kBottom, DATA_DETAIL_PAGE_WIDTH, DATA_DETAIL_PAGE_HEIGHT, 1, PALETTERGB(219, 219, 219),
           1, PALETTERGB(219, 219, 219));
  Draw_Line(dc, 320, 0, 320, data_detail::kBottom, PALETTERGB(0, 0, 0));
  // The first page depends on the player, so this has to follow TakeList; the tab is then set to
  // match.
  s->page = DataDetail_FirstPage(s->current);
  ButtonSet_Select(&s->tabs, s->page, nullptr);
  data_detail::Redraw(*s);
  data_detail::SetCaption(frame, kind);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(frame, frame, 1);
  Shell_FlushClicks();
  return 0;
}

// Returns 0 even when the screen is not open, so it can be called after any change of data. The
// empty arguments lead DataDetail_Create into its refresh branch.
int DataDetail_Refresh() {
  WindowHolder* h = DataDetail_Handles();
  if (!h->frame || !IsWindow(h->frame)) return 0;
  DataDetail_Create(nullptr, GetParent(h->frame), nullptr, 0, nullptr, 0, DETAIL_KIND_REFRESH);
  return 0;
}

LRESULT CALLBACK DataDetail_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      auto* s = new (std::nothrow) DataDetailState;
      // Answering -1 makes CreateWindowExA return null, which DataDetail_Create treats as a failed
      // build.
      if (!s) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
      return 0;
    }
    case WM_DESTROY:
      if (DataDetailState* s = data_detail::StateOf(window)) {
        WinList_Remove(window);
        ButtonSet_Destroy(&s->tabs);
        for (Picture& p : s->pictures) Pict_Free(p);
        // The pointer is taken off the window before the delete, so a message arriving later finds
        // null and not freed memory.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
        WindowHolder* h = DataDetail_Handles();
        // The holder is reset only if it still names this window.
        if (h->client == window) *h = WindowHolder{};
      }
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase as done: painting copies the finished surface, and an erase before it
      // would flicker.
      return 1;
    case WM_PAINT: {
      DataDetailState* s = data_detail::StateOf(window);
      Page_Paint(window, s ? &s->surface : nullptr, DATA_DETAIL_PAGE_WIDTH, DATA_DETAIL_PAGE_HEIGHT);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (DataDetailState* s = data_detail::StateOf(window)) {
        int index = -1, previous = -1;
        if (ButtonSet_Click(&s->tabs, PointFromLParam(lparam), window, &index, &previous) == 0 && index >= 0 &&
            index < 4) {
          s->page = index;
          // The player has not changed, so the profile on the left is left as it stands.
          DataDetail_DrawPage(*s, index);
          data_detail::Repaint(window);
        }
      }
      return 0;
    case WM_COMMAND: {
      DataDetailState* s = data_detail::StateOf(window);
      const int id = LOWORD(wparam);
      if (s && (id == data_detail::kBack || id == data_detail::kNext)) {
        Snd_PlaySe(0);
        s->position = DataDetail_Step(s->position, s->count, id == data_detail::kNext ? 1 : -1);
        // The new position must be turned into s.current before Redraw, which would otherwise
        // paint the old player again.
        data_detail::TakeCurrent(*s);
        data_detail::Redraw(*s);
        data_detail::Repaint(window);
        return 0;
      }
      if (id == CMD_RETURN) {
        Snd_PlaySe(0);
        Frame_Close(GetParent(window));
        return 0;
      }
      if (id < 4) return 0;  // the tabs' own commands: handled on the press
      return DefWindowProcA(window, message, wparam, lparam);
    }
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
