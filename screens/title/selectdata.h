// The data select screen: the five save slots with a card for each used
// one. In load mode the picked slot becomes the game in play, in save mode
// the game in play is written into it; the data change, member creation
// and internet match modes load it and go on to their own screens.
#pragma once

#include <cstdint>
#include <memory>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/school.h"
#include "data/system.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/title/title_rules.h"

constexpr int SELECTDATA_FRAME_ID = 87;
constexpr int SELECTDATA_CLIENT_ID = 88;
constexpr int SELECTDATA_PAGE_WIDTH = 636;
constexpr int SELECTDATA_PAGE_HEIGHT = 455;
constexpr int SELECTDATA_CLIENT_WIDTH = 536;
constexpr int SELECTDATA_CLIENT_HEIGHT = 357;
// The reply code of the slot confirmation.
constexpr int SELECTDATA_REPLY = 10;

// What the probe of the five slots found.
struct SlotProbe {
  std::uint8_t used[SAVE_SLOT_COUNT] = {};
  // 1 = the slot holds files but its system record or its own school's
  // file does not read: shown as damaged, never as free.
  std::uint8_t damaged[SAVE_SLOT_COUNT] = {};
  SystemRecord system[SAVE_SLOT_COUNT];
  SchoolRecord school[SAVE_SLOT_COUNT];
  DirectorRecord director[SAVE_SLOT_COUNT];
  SYSTEMTIME savedTime[SAVE_SLOT_COUNT] = {};
};

struct SelectdataState {
  DibSurface surface;
  ImageView view{};
  ButtonSet buttons;
  int hoverSlot = -1;
  int pressedSlot = -1;
  std::uint8_t mode = 0;
  std::uint8_t chosenSlot = 255;
  Picture pictures[15];  // 0 background, 1 card background, 2..6 the slot pictures
  std::unique_ptr<SlotProbe> probe = std::make_unique<SlotProbe>();
};

// The holder of the open data select screen.
extern WindowHolder* SelectdataHandles;
// The slot the internet match was loaded from (the match saves back into
// it); -1 none.
extern int InternetMatchSlot;

int Selectdata_Register();
// Opens the screen in mode 0..4 under parent into holder, or re-shows the
// open one. 0, or -1.
int Selectdata_Create(WindowHolder* holder, HWND parent, int mode);
// Probes the five slots quietly: a slot is used when its system record,
// its own school's file and its save time read. A slot that holds data
// files but fails that (a school file with a wrong magic, a block that
// does not decode, a system record cut short) is damaged, not used, and
// does not end the program. Returns the used count.
int Selectdata_ProbeSlots(SlotProbe& probe);
// The number of used slots.
int Selectdata_CountUsedSlots();
// The probes made so far (for the benchmark).
long Selectdata_ProbeCount();
// Draws a slot card (144 x 87) into view at (x, y).
void Selectdata_DrawCard(const ImageView& view, int x, int y, const Picture& background, const SystemRecord& system,
                         const SchoolRecord& school, const DirectorRecord& director, const SYSTEMTIME& saved);
// Draws the card of a damaged slot (144 x 87) over the slot picture's
// panel: the word for damaged in place of the word for a free slot.
void Selectdata_DrawDamagedCard(const ImageView& view, int x, int y);
LRESULT CALLBACK Selectdata_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
