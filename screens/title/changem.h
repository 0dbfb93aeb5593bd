// The club managers' data change screen: the change screen of
// screens/title/changed.h over the loaded slot's club managers, with star
// sign and blood type lists and, for a female manager, her figure.
#pragma once

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

constexpr char CHANGEM_CLASS[] = "ZRN CHANGEM WINDOW";
constexpr int CHANGEM_FAMILY_ID = 540;
constexpr int CHANGEM_GIVEN_ID = 541;
constexpr int CHANGEM_SIGN_ID = 550;
constexpr int CHANGEM_BLOOD_ID = 551;
constexpr int CHANGEM_UP_ID = 500;    // + item
constexpr int CHANGEM_DOWN_ID = 520;  // + item

// The holder of the open club managers screen.
extern WindowHolder ChangemHandles;

int Changem_Register();
// Opens the club managers screen for the loaded slot under parent, or
// shows, enables and raises the open one. 0, or -1.
int Changem_Create(WindowHolder* holder, HWND parent, int slot);
