// "［ 病院 ］" (menu 1170): the director takes one player to the doctor.
// The list on the left shows the club's players who can go; the card on
// the right shows the player under the pointer or the one chosen. OK has
// the doctor (or, one time in five, the woman doctor) examine him: a
// chronic injury or an injury of several days, and hospital is offered; a
// one-day injury, fatigue, or nothing at all. A player who goes into
// hospital leaves the registered members and loses his uniform number; the
// evening's recovery step releases him. The frame, the explanation, the
// day's command and the closing are the command scaffold's
// (command_screen.h).
#pragma once

#include <memory>

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/hospital_rules.h"

// The nine card pictures, in the order they are loaded.
enum HospitalCardPicture : int {
  HOSPITAL_PICT_GAUGE = 0,  // "hospital\SS01_MTR": the motivation gauge
  HOSPITAL_PICT_CONDITION,  // "system\tych": condition faces
  HOSPITAL_PICT_GUTS,       // "hospital\Thch_01".."03": the three mental labels
  HOSPITAL_PICT_NERVE,
  HOSPITAL_PICT_MENTAL,
  HOSPITAL_PICT_DIGITS,  // "system\SSFN1_B": the picture font
  HOSPITAL_PICT_GRADES,  // "system\ALPHABET"
  HOSPITAL_PICT_HANDS,   // "mini_info\SSPT_03": throws right, left; bats right, left, both sides
  HOSPITAL_PICT_CARD,    // "hospital\Cp_win0": the card
  HOSPITAL_CARD_PICTURES
};
struct HospitalCardPictures {
  Picture pictures[HOSPITAL_CARD_PICTURES];
};

constexpr int HOSPITAL_CARD_WIDTH = 306;
constexpr int HOSPITAL_CARD_HEIGHT = 197;
constexpr int HOSPITAL_CARD_X = 204;
constexpr int HOSPITAL_CARD_Y = 214;
constexpr int HOSPITAL_STRIP_X = 341;
constexpr int HOSPITAL_STRIP_Y = 22;

// The screen's record, in its client window's user data.
struct HospitalState : CommandScreenState {
  Picture background;  // "hospital\hos_bg"
  HospitalCardPictures cards;
  PlayerRecord* players = nullptr;  // the real 50
  SchoolRecord* school = nullptr;
  int count = 0;                             // club players
  std::unique_ptr<PlayerRecord[]> copy;      // the working copy of all 50
  std::unique_ptr<PlayerRecord[]> original;  // the 50 as they were copied
  HWND list = nullptr;
  int selected = -1;  // index in the working copy, or -1
  HospitalDoctor doctor = HOSPITAL_DOCTOR;
  HospitalScene scene = HOSPITAL_HEALTHY;
  ScriptEntry entries[CONV_MAX_LINES + 1]{};
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE]{};
  MessageCast cast{};
};

int Hospital_Register();
// Opens the screen over the real players and the school, or shows the open
// one again. 0 / -1.
int Hospital_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school);
LRESULT CALLBACK Hospital_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Hospital_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
HospitalState* Hospital_StateOf(HWND client);

// The scenes, each for the chosen player with the doctor of the
// examination (reply 190 for serious and injury, else 200); -1 without a
// chosen player.
int Hospital_PlayHealthy(HWND window);
int Hospital_PlayMinorInjury(HWND window);
int Hospital_PlayVeryTired(HWND window);
int Hospital_PlayTired(HWND window);
int Hospital_PlayInjury(HWND window);
int Hospital_PlayAdmitted(HWND window);
int Hospital_PlayRest(HWND window);
int Hospital_PlaySerious(HWND window);

// The card pictures (also the home visit's); 0, or -1 with none left loaded.
int Hospital_LoadCardPictures(HospitalCardPictures& set);
void Hospital_FreeCardPictures(HospitalCardPictures& set);
// The player card at (x, y) of the page. 0.
int Hospital_DrawPlayerCard(HWND window, HDC dc, ImageView page, int x, int y, const PlayerRecord& player,
                            const HospitalCardPictures& set);
