/*
 * Runs the hospital screen: a player list on the left, and on the right the card of the player
 * under the pointer or the selected one. A click selects a player and brings up OK, which draws a
 * doctor, diagnoses the player and plays the matching scene. A choice made in a scene leads to a
 * second one, for admission or rest. Changes are made to a private copy of the roster; the end of
 * the scene hands that copy, the untouched original and the game's records to Hospital_Commit and
 * closes the frame.
 */
#include "screens/commands/hospital.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "data/effective_ability.h"
#include "media/blit.h"
#include "media/gdi_draw.h"
#include "media/grade.h"
#include "media/palette.h"
#include "media/random.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace hospital {
namespace {

constexpr int kListWidth = 188;
constexpr int kBandTop = 423;
constexpr std::uint32_t kListStyle = 0x1805;
constexpr int kColumns[3] = {0, 71, 2};  // 背番号, name, 学年
constexpr int kOkX = 388, kCancelX = 456, kButtonY = 427;

// Loaded by index into HospitalCardPictures, so the order must match the HOSPITAL_PICT_ constants
// that Hospital_DrawPlayerCard uses to pick a picture.
const char* const kCardPictureNames[HOSPITAL_CARD_PICTURES] = {
    "hospital\\SS01_MTR.v12", "system\\tych.V12",       "hospital\\Thch_01.V12",
    "hospital\\Thch_02.V12",  "hospital\\Thch_03.V12",  "system\\SSFN1_B.V12",
    "system\\ALPHABET.V12",   "mini_info\\SSPT_03.V12", "hospital\\Cp_win0.v12"};

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1170); }

// The downcast holds because NewState makes this screen's record as a HospitalState; a null result
// stays null for the callers to test.
HospitalState* StateOf(HWND client) { return static_cast<HospitalState*>(CommandScreen_StateOf(client)); }

// Picture-font text: digits and '/' of the black font, 9 px apart.
void DrawDigits(const Picture& font, ImageView& view, int x, int y, const char* text) {
  // A character without a frame draws nothing but still takes its 9 pixels, so the columns stay
  // aligned: in "045/120" the slash lands at x + 27.
  for (const char* c = text; *c; ++c, x += 9) {
    int frame = -1;
    if (*c >= '0' && *c <= '9') frame = *c - '0';
    if (*c == '/') frame = 11;
    if (frame >= 0) Pict_DrawClipped(font, &view, &view, x, y, static_cast<std::uint16_t>(frame));
  }
}

void DrawStrip(HWND list, HDC dc, int x, int y, const PlayerRecord& p) {
  Pvlist_DrawCellStrip(list, dc, x, y, 0, 0, &p, sizeof p, 0, kColumns, 3);
}

// The right side without a card: white, the grey band, the background.
void DrawEmptyRight(HospitalState& s) {
  // The order matters: the two fills wipe the previous card, the background goes over them, and
  // the selected player's strip comes last so that it stays visible.
  View_FillRect(s.view, kListWidth, 0, COMMAND_PAGE_WIDTH - kListWidth, kBandTop, COLOUR_WHITE);
  View_FillRect(s.view, kListWidth, kBandTop, COMMAND_PAGE_WIDTH - kListWidth, COMMAND_PAGE_HEIGHT - kBandTop,
                GamePalette_NearestBuiltIn(219, 219, 219));
  Pict_DrawClipped(s.background, &s.view, &s.view, 0, 0, 0);
  if (s.selected >= 0) DrawStrip(s.list, s.surface.dc, HOSPITAL_STRIP_X, HOSPITAL_STRIP_Y, s.copy[s.selected]);
}

// Rebuilds the right side in the page and then asks for a repaint of the part above the band only,
// without erasing it first. A null player leaves the area without a card.
void Redraw(HWND client, HospitalState& s, const PlayerRecord* shown) {
  DrawEmptyRight(s);
  if (shown) Hospital_DrawPlayerCard(client, s.surface.dc, s.view, HOSPITAL_CARD_X, HOSPITAL_CARD_Y, *shown, s.cards);
  RECT r{kListWidth, 0, COMMAND_PAGE_WIDTH, kBandTop};
  InvalidateRect(client, &r, FALSE);
}

// The row stays -1 when the list reports none, which gives null. Otherwise the result is the
// source pointer of the row, and the click handler relies on it pointing into s.copy.
const PlayerRecord* RowRecord(HWND list, bool selected) {
  int row = -1;
  if (selected) {
    Pvlist_GetSelectedRow(list, &row);
  } else {
    Pvlist_GetCursorRow(list, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(list, row, &entry) != 0) return nullptr;
  return static_cast<const PlayerRecord*>(entry.source);
}

// Needs the roster copies and the count already filled in, which Hospital_Create's callback does
// first. The view and the pictures must be ready before DrawEmptyRight draws with them. OK starts
// hidden, as there is nobody to examine until a row is clicked.
int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<HospitalState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.background, "hospital\\hos_bg.v12", nullptr) != 0 || Hospital_LoadCardPictures(s.cards) != 0) {
    return -1;
  }
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  ShowWindow(s.ok, SW_HIDE);
  DrawEmptyRight(s);
  if (Pvlist_Create(&s.list, WS_CHILD | WS_VISIBLE, kListStyle, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client,
                    COMMAND_LIST, 0, 3, client) != 0) {
    return -1;
  }
  for (int id : kColumns) {
    if (Pvlist_AddColumn(s.list, id, 1) != 0) return -1;
  }
  for (int i = 0; i < s.count; ++i) {
    // Players who are not listed get no row, so a row number is not a player index.
    if (!Hospital_Listed(s.copy[i])) continue;
    if (Pvlist_AddRow(s.list, &s.copy[i], sizeof(PlayerRecord)) != 0) return -1;
  }
  Pvlist_Relayout(s.list, 1);
  return 0;
}

void ReleasePictures(CommandScreenState* base) {
  auto* s = static_cast<HospitalState*>(base);
  Pict_Free(s->background);
  Hospital_FreeCardPictures(s->cards);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return CommandScreen_NewRosterState<HospitalState>(); }

// Plays a scene of the examination over the client.
void PlayScene(HWND client, HospitalState& s, HospitalScene scene) {
  // The caller must have checked that a player is selected, since s.selected indexes the copy
  // below. Only the healthy scene has a random variant; the others pass 0.
  s.scene = scene;
  const int healthy = scene == HOSPITAL_HEALTHY ? Rand_Range(0, HOSPITAL_HEALTHY_LINES - 1) : 0;
  Hospital_BuildScript(scene, s.doctor, healthy, s.copy[s.selected], s.entries, s.texts);
  // Filling with 0xFF sets the signed byte indices to -1, leaving the cast empty; then only the
  // examined player is entered, by the index in his record.
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  s.cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(s.copy[s.selected].index);
  CommandScreen_ShowScene(client, s, s.entries, &s.cast, Hospital_SceneReply(scene));
}

void Examine(HWND client, HospitalState& s) {
  if (s.selected < 0) return;
  CommandScreen_AcceptOk(s);
  // Drawn once per examination and kept in the state, so the admission or rest scene that follows
  // a choice has the same doctor.
  s.doctor = Hospital_DrawDoctor();
  PlayScene(client, s, Hospital_Diagnose(s.copy[s.selected]));
}

void Reenable(HWND client, HospitalState& s) {
  EnableWindow(client, TRUE);
  EnableWindow(s.ok, TRUE);
  ShowWindow(s.ok, SW_SHOW);
}

// Plays a given scene without a diagnosis, using the doctor already in the state; -1 when the
// window has no state or no player is selected.
int PlayFor(HWND window, HospitalScene scene) {
  HospitalState* s = StateOf(window);
  if (!s || s->selected < 0) return -1;
  PlayScene(window, *s, scene);
  return 0;
}

}  // namespace
}  // namespace hospital

int Hospital_PlayHealthy(HWND window) { return hospital::PlayFor(window, HOSPITAL_HEALTHY); }
int Hospital_PlayMinorInjury(HWND window) { return hospital::PlayFor(window, HOSPITAL_MINOR); }
int Hospital_PlayVeryTired(HWND window) { return hospital::PlayFor(window, HOSPITAL_VERY_TIRED); }
int Hospital_PlayTired(HWND window) { return hospital::PlayFor(window, HOSPITAL_TIRED); }
int Hospital_PlayInjury(HWND window) { return hospital::PlayFor(window, HOSPITAL_INJURY); }
int Hospital_PlayAdmitted(HWND window) { return hospital::PlayFor(window, HOSPITAL_ADMITTED); }
int Hospital_PlayRest(HWND window) { return hospital::PlayFor(window, HOSPITAL_REST); }
int Hospital_PlaySerious(HWND window) { return hospital::PlayFor(window, HOSPITAL_SERIOUS); }

int Hospital_Register() { return CommandScreen_Register(hospital::Spec(), Hospital_WndProc); }

HospitalState* Hospital_StateOf(HWND client) { return hospital::StateOf(client); }

int Hospital_LoadCardPictures(HospitalCardPictures& set) {
  for (int i = 0; i < HOSPITAL_CARD_PICTURES; ++i) {
    if (Pict_Load(set.pictures[i], hospital::kCardPictureNames[i], nullptr) != 0) {
      // All or nothing: one failed picture releases the whole set, so the caller isn't left with a
      // partly loaded one.
      Hospital_FreeCardPictures(set);
      return -1;
    }
  }
  return 0;
}

void Hospital_FreeCardPictures(HospitalCardPictures& set) {
  for (Picture& p : set.pictures) Pict_Free(p);
}

int Hospital_DrawPlayerCard(HWND window, HDC dc, ImageView page, int x, int y, const PlayerRecord& player,
                            const HospitalCardPictures& set) {
  const Picture* pic = set.pictures;
  View_FillRect(page, x, y, HOSPITAL_CARD_WIDTH, HOSPITAL_CARD_HEIGHT, COLOUR_WHITE);
  Pict_DrawClipped(pic[HOSPITAL_PICT_CARD], &page, &page, x, y, 0);
  hospital::DrawStrip(window, dc, x + 1, y, player);
  // Throwing arm; batting side, or both sides for a switch hitter.
  Pict_DrawClipped(pic[HOSPITAL_PICT_HANDS], &page, &page, x + 214, y + 3,
                   static_cast<std::uint16_t>(Player_ThrowsLeft(player)));
  // Form 6 takes frame 4, the switch hitter's; otherwise the left-handed flag is added to 2, since
  // the frames below that serve the throwing arm.
  const int batting = static_cast<int>(Player_BattingForm(player));
  Pict_DrawClipped(pic[HOSPITAL_PICT_HANDS], &page, &page, x + 258, y + 3,
                   static_cast<std::uint16_t>(batting == 6 ? 4 : 2 + static_cast<int>(Player_BatsLeft(player))));
  char stamina[16];
  // The remainders keep each number to three digits, so the text has exactly seven characters and
  // fits: 45 and 120 give "045/120".
  std::snprintf(stamina, sizeof stamina, "%03d/%03d", Rec_U16(player, 95) % 1000, Rec_U16(player, 93) % 1000);
  hospital::DrawDigits(pic[HOSPITAL_PICT_DIGITS], page, x + 88, y + 44, stamina);
  Pict_DrawClipped(pic[HOSPITAL_PICT_CONDITION], &page, &page, x + 246, y + 42,
                   static_cast<std::uint16_t>(Player_Condition(player) * 4));
  // The order is tied to the loop below: entry i goes with the label picture HOSPITAL_PICT_GUTS +
  // i and with column i, so the three must be changed together.
  const int marks[3] = {player.nerve, static_cast<int>(Player_EffectiveAbility(player, 11)),
                        static_cast<int>(Player_EffectiveAbility(player, 10))};
  const int mark_x[3] = {108, 192, 276};
  for (int i = 0; i < 3; ++i) {
    Pict_DrawClipped(pic[HOSPITAL_PICT_GUTS + i], &page, &page, x + mark_x[i] - 62, y + 65, 0);
    Pict_DrawClipped(pic[HOSPITAL_PICT_GRADES], &page, &page, x + mark_x[i], y + 65,
                     static_cast<std::uint16_t>(Gen_GradeOfValue(marks[i], 3)));
  }
  // The motivation gauge, drawn to motivation x 164 / 255 of its width.
  ImageView clip = page;
  // The clip is placed relative to the page's own origin, while the gauge is drawn at page
  // coordinates; narrowing the clip cuts the picture off on the right without scaling it.
  clip.x = page.x + x + 84;
  clip.y = page.y + y + 92;
  // Integer division: 255 gives the full 164 pixels, 128 gives 82, and 0 or 1 gives 0, in which
  // case nothing is drawn.
  clip.width = player.motivation * 164 / 255;
  clip.height = 56;
  if (clip.width > 0) Pict_DrawClipped(pic[HOSPITAL_PICT_GAUGE], &page, &clip, x + 84, y + 92, 0);
  char experience[16];
  std::snprintf(experience, sizeof experience, "%d", static_cast<int>(player.experience));
  hospital::DrawDigits(pic[HOSPITAL_PICT_DIGITS], page, x + 84, y + 170, experience);
  return 0;
}

int Hospital_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school) {
  if (!players || !school) return -1;
  struct Records {
    PlayerRecord* players;
    SchoolRecord* school;
  } records{players, school};
  // The records struct lives on this stack frame, so the callback may use its pointer only while
  // CommandScreen_Open is running; the two pointers inside are therefore copied into the state.
  return CommandScreen_Open(
      hospital::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void* user) {
        auto& s = static_cast<HospitalState&>(base);
        const auto& r = *static_cast<Records*>(user);
        s.players = r.players;
        s.school = r.school;
        s.count = School_PlayerCount(*r.school);
        if (s.count > TEAM_PLAYERS) s.count = TEAM_PLAYERS;
        // Both copies take TEAM_PLAYERS records whatever the count is, so the caller's array must
        // be that long. One copy is worked on, the other keeps the starting values for the commit.
        std::memcpy(static_cast<void*>(s.copy.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
        std::memcpy(static_cast<void*>(s.original.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
        return hospital::Build(client, s, nullptr);
      },
      &records);
}

LRESULT Hospital_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  HospitalState* s = hospital::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case COMMAND_LIST:
      // Hovering only previews a card and leaves the selection as it is; with no row under the
      // pointer the last drawing stays.
      if (HIWORD(wparam) == PVN_HOVER) {
        if (const PlayerRecord* p = hospital::RowRecord(s->list, false)) hospital::Redraw(window, *s, p);
      } else if (HIWORD(wparam) == PVN_CLICK) {
        if (const PlayerRecord* p = hospital::RowRecord(s->list, true)) {
          // The distance from the start of the copy is the player's index, whatever row he stands
          // on in the list.
          s->selected = static_cast<int>(p - s->copy.get());
          hospital::Redraw(window, *s, p);
          EnableWindow(s->ok, TRUE);
          ShowWindow(s->ok, SW_SHOW);
        }
      }
      return 0;
    case COMMAND_OK:
      hospital::Examine(window, *s);
      return 0;
    case COMMAND_CANCEL:
      CommandScreen_Cancel(window, *s);
      return 0;
    case COMMAND_SCENE_CHOICE:
      hospital::Reenable(window, *s);
      if (s->selected < 0) return 0;
      if (HIWORD(wparam) == 1) {
        // Admission changes only the working copy here; the game's own records are handed over
        // when the closing scene ends.
        Hospital_Admit(s->copy[s->selected]);
        hospital::PlayScene(window, *s, HOSPITAL_ADMITTED);
      } else {
        hospital::PlayScene(window, *s, HOSPITAL_REST);
      }
      return 0;
    case COMMAND_SCENE_END:
      EnableWindow(s->ok, TRUE);
      EnableWindow(window, TRUE);
      // The commit comes before the frame is closed, while the state with both copies is still
      // needed; s is not used afterwards.
      Hospital_Commit(s->original.get(), s->copy.get(), s->players, TEAM_PLAYERS, *s->school, s->selected);
      Frame_Close(GetParent(window));
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Hospital_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      // The list is a child window and gets its own mouse messages, so a move arriving here means
      // the pointer is off the list. The previewed card then gives way to the selected player's,
      // or to none.
      if (HospitalState* s = hospital::StateOf(window)) {
        hospital::Redraw(window, *s, s->selected >= 0 ? &s->copy[s->selected] : nullptr);
      }
      return 0;
    case WM_COMMAND:
      return Hospital_OnCommand(window, wparam, lparam);
    default:
      // The scaffold gets the two functions that know the full type: one makes the state, the
      // other releases the pictures in it.
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &hospital::NewState,
                                       &hospital::ReleasePictures);
  }
}
