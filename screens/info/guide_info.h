// The tournament guide "［ 大会ガイド ］" (menu command 1280): the overview
// of the coming national tournament (its edition, the featured player with
// his phrase and his school's goal, every entrant as a plate) and a page per
// entrant (figures, two comments, the radar chart of the team grades and
// four registered members at a time on a scrolling list). The screen keeps
// its own copies of the entrants, read from their school files; the loading
// rules are in guide_info_rules.h, the texts in guide_texts.texts.
#pragma once

#include <memory>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/info/guide_info_rules.h"

constexpr char GUIDE_INFO_CLASS[] = "ZRN GUIDE INFO WINDOW";
constexpr int GUIDE_INFO_FRAME_ID = 505;
constexpr int GUIDE_INFO_CLIENT_ID = 506;
constexpr int GUIDE_INFO_SCREEN_INDEX = 25;
constexpr int GUIDE_INFO_SCROLL_BAR_ID = 500;
constexpr int GUIDE_INFO_PICTURES = 20;

enum GuideInfoCommand : int {
  GUIDE_CMD_BACK = 134,
  GUIDE_CMD_NEXT = 135,
  GUIDE_CMD_RETURN = 136,
};

// The screen's record, in its client window's user data.
struct GuideInfoState {
  DibSurface surface;
  ImageView view{};
  ButtonSet entrants;
  bool entrants_made = false;
  int hovered = 0;  // entry index + 1, 0 for none
  int page = 0;     // 0 the overview, k + 1 the page of entrant k
  int entrant_count = 49;
  int list_position = 0;
  Picture pictures[GUIDE_INFO_PICTURES];
  HWND scroll_bar = nullptr;
  bool loaded = false;  // every picture is there
  std::unique_ptr<GuideEntrantArrays> arrays;
  GuideFeatured featured;
  GuideLoadReport load_report;
};

int GuideInfo_Register();
// Opens the guide under parent into holder, or brings the open one back. 0,
// or -1 when the frame or its client window cannot be made.
int GuideInfo_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK GuideInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The open guide's record, or null.
GuideInfoState* GuideInfo_State();
// The guide text n (0..199) in CP932; "" outside the table.
const char* GuideInfo_Text(int n);
