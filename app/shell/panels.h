// The four information cards that screens embed beside their lists: the
// player card (pages basic, personal, batting, pitching), the alumnus card
// (the same pages for an old boy), the club-manager card and the recruit
// card of a student outside the club. Each card has a picture set that the
// calling screen loads when it opens and frees when it closes, and one draw
// that paints the whole card at a place of the screen's page.
//
// A draw takes the page's memory device context and a view of the same
// page. It sets the context's viewport origin to the card's corner, selects
// a 12-pixel font for its texts and leaves the origin and the font as they
// were; -1 (nothing drawn) when the origin cannot be set.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "media/blit.h"
#include "media/picture.h"
#include "platform/win_gdi.h"

// The pictures of one card, owned by the calling screen. A free releases
// every slot and is safe on slots that never loaded.
struct PanelPictureSet {
  static constexpr int kSlots = 9;
  Picture pictures[kSlots];
};

// Slots of the player and alumnus sets (the alumnus set has the same roles).
enum PlayerPanelSlot : int {
  PLAYER_PANEL_PAGES = 0,   // page backgrounds
  PLAYER_PANEL_BATTING,     // loaded, not drawn
  PLAYER_PANEL_PITCHING,    // loaded, not drawn
  PLAYER_PANEL_POSITIONS,
  PLAYER_PANEL_METER,       // motivation meter
  PLAYER_PANEL_HANDS,       // throwing and batting hand marks
  PLAYER_PANEL_MARKS,       // 0 yes, 1 no, 4 the recruit card's portrait frame
  PLAYER_PANEL_TABS,        // page tabs
  PLAYER_PANEL_PORTRAIT_BG, // portrait background
};
enum ManagerPanelSlot : int {
  MANAGER_PANEL_FIGURES = 0,  // figures box
  MANAGER_PANEL_SIGNS,        // star signs
  MANAGER_PANEL_BLOOD,        // blood types
  MANAGER_PANEL_CARD,         // card background
  MANAGER_PANEL_MALE,         // male mark
  MANAGER_PANEL_FEMALE,       // female mark
  MANAGER_PANEL_PORTRAIT_BG,
};
enum RecruitPanelSlot : int {
  RECRUIT_PANEL_WALL = 0,
  RECRUIT_PANEL_POSITIONS,
  RECRUIT_PANEL_HANDS,
  RECRUIT_PANEL_MARKS,
  RECRUIT_PANEL_PORTRAIT_BG,
};

// Pages of the player and alumnus cards; any other value draws the frame
// and the header alone.
enum PanelPage : int { PANEL_PAGE_BASIC = 0, PANEL_PAGE_PERSONAL = 1, PANEL_PAGE_BATTING = 2, PANEL_PAGE_PITCHING = 3 };

// Loads: 0, or -1 at the first picture that fails (after the picture
// loader's message box; those loaded before stay loaded). Frees: 0.
int PlayerPanel_LoadPictures(PanelPictureSet& set);
int PlayerPanel_FreePictures(PanelPictureSet& set);
int ObPanel_LoadPictures(PanelPictureSet& set);
int ObPanel_FreePictures(PanelPictureSet& set);
int ManagerPanel_LoadPictures(PanelPictureSet& set);
int ManagerPanel_FreePictures(PanelPictureSet& set);
int RecruitPanel_LoadPictures(PanelPictureSet& set);
int RecruitPanel_FreePictures(PanelPictureSet& set);

// The player card at (x, y): with tabs the two page tabs above it and the
// card 20 px lower; in lineup mode the batting page's fielding and
// position follow the lineup position (signed byte +1137). list: the grid
// whose column widths the header uses (null: the player list's).
int PlayerPanel_Draw(HWND list, HDC dc, ImageView view, int x, int y, const PlayerRecord& player,
                     const PanelPictureSet& set, int page, int tabs, int lineup);
// The alumnus card: always 20 px below y; with tabs only the tab pictures.
int ObPanel_Draw(HWND list, HDC dc, ImageView view, int x, int y, const ObRecord& alumnus, const PanelPictureSet& set,
                 int page, int tabs);
// The club-manager card (about 270 x 140).
int ManagerPanel_Draw(HDC dc, ImageView view, int x, int y, const ManagerRecord& manager, const PanelPictureSet& set);
// The recruit card of a student (positions of the recruiting list's wall,
// which the caller has drawn).
int RecruitPanel_Draw(HWND window, HDC dc, ImageView view, int x, int y, const PlayerRecord& student,
                      const PanelPictureSet& set);

// The task text of a club manager ("待機中", ...); null for a task above 3.
// out holds at least 32 bytes.
const char* ManagerPanel_TaskText(const ManagerRecord& manager, char* out);

// A club manager drawn at random, weighted by ability byte +48, among the
// school's managers (SchoolRecord +75, at most six); 255 when there is
// none or every weight is 0 (no draw is made then).
int ManagerPanel_PickWeighted(const ManagerRecord managers[6], const SchoolRecord& school);
