#include "app/class_registration.h"

#include <cstdio>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/net_loop_window.h"
#include "app/screen_registry.h"
#include "app/shell/script_window.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_bar.h"
#include "app/startup_screens.h"
#include "app/zoom_window.h"
#include "media/display.h"
#include "media/midi_window.h"
#include "screens/info/sortmenu.h"
#include "screens/info/takou.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

// These styles reach Windows only through RegisterStandIn. In a row that has a registrar the style
// is not passed on, so changing it there has no effect on the registered class.
constexpr UINT kPlain = CS_BYTEALIGNCLIENT;
// CS_PARENTDC lets a child window draw with its parent's clipping rectangle, so painting is not
// cut off at the child's own edges.
constexpr UINT kParentDc = CS_BYTEALIGNCLIENT | CS_PARENTDC;

// The table stores functions without parameters, so these wrappers supply the instance at call
// time rather than when the table is built.
int RegisterFrame() { return Frame_Register(DisplayInfo.instance); }
int RegisterBase() { return Base_Register(DisplayInfo.instance); }
// ScBar_Register and IconWnd_Register report success as non-zero, the reverse of what RunStep
// expects, so their results are turned into 0 or -1. Passing them through unchanged would stop
// start-up on success.
int RegisterScrollBar() { return ScBar_Register(DisplayInfo.instance) ? 0 : -1; }
int RegisterIcon() { return IconWnd_Register(DisplayInfo.instance) ? 0 : -1; }
int RegisterNetLoop() { return NetLoop_Register(DisplayInfo.instance); }
int RegisterShortcutBase() { return Shortcut_Register(DisplayInfo.instance); }
int RegisterMenuWindow() { return MenuWnd_Register(DisplayInfo.instance); }
int RegisterMessageWindow() { return MsgWnd_Register(DisplayInfo.instance); }
int RegisterScriptWindow() { return Script_Register(DisplayInfo.instance); }

// The message window's step registers two classes and reports the second
// one's result only.
constexpr int kMessageWindowStep = 24;

// Names left out of a row are null, which ends the row's list; the ZOOM-IO row fills all ten
// places and has no null. A new row needs kClassRegistrationSteps raised with it: too many rows do
// not compile, while too few leave zeroed steps at the end that register nothing and still count
// as success.
const ClassRegistrationStep kSteps[kClassRegistrationSteps] = {
    {{"ZRN FRAME WINDOW"}, 0, RegisterFrame},
    {{"ZRN BASE WINDOW"}, kParentDc, RegisterBase},
    {{"ZRN N_mode_loop WINDOW"}, 0, RegisterNetLoop},
    {{"ZRN SCBAR WINDOW"}, kParentDc, RegisterScrollBar},
    {{"ZRN ICON WINDOW"}, kParentDc, RegisterIcon},
    {{"ZRN SHORTCUTBASE WINDOW"}, 0, RegisterShortcutBase},
    {{"ZRN MENU WINDOW"}, 0, RegisterMenuWindow},
    {{"ZRN PVLIST WINDOW"}, kPlain, Pvlist_Register},
    {{"ZRN DAMMYCHILD WINDOW"}, 0, DammyChild_Register},
    {{"ZRN MIDI"}, 0, Midi_Register},
    {{"ZRN SIAI"}, CS_DBLCLKS, nullptr},
    {{"ZRN MAINMENU WINDOW"}, 0, MainMenu_Register},
    {{"ZRN MAKING SCHOOL WINDOW"}, kPlain, nullptr},
    {{"ZRN MAKING KOUSYO WINDOW"}, kPlain, nullptr},
    {{"ZRN MAKING KOUKA WINDOW"}, kPlain | CS_DBLCLKS, nullptr},
    {{"ZRN MAKING UNIFORM WINDOW"}, kPlain, nullptr},
    {{"ZRN MAKING SEIHUKU WINDOW"}, kParentDc, nullptr},
    {{"ZRN MAKING KOUSYA WINDOW"}, kParentDc, nullptr},
    {{"ZRN MAKING KANTOKU WINDOW"}, kParentDc, nullptr},
    {{"ZRN CONFIG WINDOW"}, kPlain, nullptr},
    {{"ZRN GAKKOU WINDOW"}, kParentDc, nullptr},
    {{"ZRN GAKEVENT WINDOW"}, kParentDc, nullptr},
    {{"ZRN VERSION WINDOW"}, kPlain, nullptr},
    {{"ZRN SELECT WINDOW2", "ZRN NAVI WINDOW2"}, kPlain, RegisterMessageWindow},
    {{"ZRN KEKKA WINDOW"}, kPlain, nullptr},
    {{"ZRN SIAI STARTINGMEMBER WINDOW"}, kPlain, nullptr},
    {{"ZRN GAKREPORT WINDOW"}, kParentDc, nullptr},
    {{"ZRN MANAGER INFO WINDOW"}, kPlain, nullptr},
    {{"ZRN KANTOKU INFO WINDOW"}, kPlain, nullptr},
    {{"ZRN TEAM INFO WINDOW"}, kPlain, nullptr},
    {{"ZRN DATA WINDOW"}, kPlain, nullptr},
    {{"ZRN DATA DETAIL WINDOW"}, kPlain, nullptr},
    {{"ZRN RENSYU WINDOW"}, kParentDc, nullptr},
    {{"ZRN SCRIPT WINDOW"}, kPlain, RegisterScriptWindow},
    {{"ZRN ZOOM-IO WINDOW 0", "ZRN ZOOM-IO WINDOW 1", "ZRN ZOOM-IO WINDOW 2", "ZRN ZOOM-IO WINDOW 3",
      "ZRN ZOOM-IO WINDOW 4", "ZRN ZOOM-IO WINDOW 5", "ZRN ZOOM-IO WINDOW 6", "ZRN ZOOM-IO WINDOW 7",
      "ZRN ZOOM-IO WINDOW 8", "ZRN ZOOM-IO WINDOW 9"},
     kPlain,
     Zoom_Register},
    {{"ZRN SCHEDULE WINDOW"}, kParentDc, nullptr},
    {{"ZRN SIAISUBP WINDOW"}, kPlain, nullptr},
    {{"ZRN SIAISUBR WINDOW"}, kPlain, nullptr},
    {{"ZRN SIAISUBB WINDOW"}, kPlain, nullptr},
    {{"ZRN CONVERT WINDOW"}, kParentDc, nullptr},
    {{"ZRN SEBANGO WINDOW"}, kParentDc, nullptr},
    {{"ZRN KYOUKUN WINDOW"}, kPlain, nullptr},
    {{"ZRN CHANGETD WINDOW"}, kParentDc, nullptr},
    {{"ZRN MEETING WINDOW"}, kParentDc, nullptr},
    {{"ZRN HOSPITAL WINDOW"}, kPlain, nullptr},
    {{"ZRN CAPTAIN WINDOW"}, kPlain, nullptr},
    {{"ZRN JINZAI WINDOW"}, kPlain, nullptr},
    {{"ZRN APPSIAI WINDOW"}, kParentDc, nullptr},
    {{"ZRN SHOPPING WINDOW"}, kParentDc, nullptr},
    {{"ZRN WALK WINDOW"}, kParentDc, nullptr},
    {{"ZRN CHOUSA WINDOW"}, kPlain, nullptr},
    {{"ZRN KATEI WINDOW"}, kPlain, nullptr},
    {{"ZRN STARTINGMEMBER WINDOW"}, kPlain, nullptr},
    {{"ZRN NEWSPAPER INFO WINDOW"}, kPlain, nullptr},
    {{"ZRN RECORD1 INFO WINDOW", "ZRN RECORD2 INFO WINDOW", "ZRN RECORD3 INFO WINDOW"}, kPlain, nullptr},
    {{"ZRN TOPMENU WINDOW"}, kPlain, nullptr},
    {{"ZRN SelectData Window"}, kPlain | CS_BYTEALIGNWINDOW, nullptr},
    {{"ZRN OB WINDOW"}, kPlain, nullptr},
    {{"ZRN KANYU WINDOW"}, kParentDc, nullptr},
    {{"ZRN TAKOU WINDOW"}, kParentDc, Takou_Register},
    {{"ZRN SHORTCUT WINDOW"}, kParentDc, nullptr},
    {{"ZRN TOURNAMENT WINDOW"}, kPlain, nullptr},
    {{"ZRN CHANGED WINDOW"}, kParentDc, nullptr},
    {{"ZRN CHANGEM WINDOW"}, kParentDc, nullptr},
    {{"ZRN MAKESIN WINDOW"}, kParentDc, nullptr},
    {{"ZRN GUIDE INFO WINDOW"}, kPlain, nullptr},
    {{"ZRN MINI WINDOW"}, kParentDc, nullptr},
    {{"ZRN DATCHGMODE WINDOW"}, kPlain, nullptr},
    {{"ZRN SINJINSEL WINDOW"}, kPlain, nullptr},
    {{"ZRN APPEVE WINDOW"}, kParentDc, nullptr},
    {{"ZRN NEWBUIN WINDOW"}, kParentDc, nullptr},
    {{"ZRN SORTMENU WINDOW"}, kPlain | CS_DBLCLKS, Sortmenu_Register},
    {{"ZRN PLAYMOVIE WINDOW"}, kPlain, nullptr},
    {{"ZRN SEASON WINDOW"}, kPlain, nullptr},
    {{"ZRN MAKING EVENTMODE WINDOW"}, kPlain, nullptr},
    {{"ZRN TOURNAMENTMODE WINDOW"}, kPlain, nullptr},
    {{"ZRN TOURSEL WINDOW"}, kParentDc, nullptr},
    {{"ZRN HIKIWAKE WINDOW"}, kPlain, nullptr},
    {{"ZRN ENDING WINDOW"}, kParentDc, nullptr},
    {{"ZRN SELTAKOU WINDOW"}, kPlain, nullptr},
    {{"ZRN KOUKA WINDOW"}, kPlain, nullptr},
};

// The zeroed structure leaves the class without icon, menu, extra bytes or background brush, so
// StandIn_WndProc has to paint the whole client area itself. RegisterClassA returns 0 on failure,
// for instance when the name is already registered for this instance, and that becomes -1.
int RegisterStandIn(const char* name, UINT style) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = StandIn_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClassA(&wc) ? 0 : -1;
}

// A class of a built screen is registered by the screen (its registry
// row), any other class of a step without a registrar by a stand-in.
int RunStep(int number, const ClassRegistrationStep& step) {
  // A registrar answers for the whole step: the row's names and style are not looked at here.
  if (step.registrar) return step.registrar();
  int result = 0;
  for (const char* name : step.names) {
    if (!name) break;
    const ScreenRegistryRow* screen = Screen_FindClass(name);
    result = screen && screen->register_class
                 ? screen->register_class()
                 : RegisterStandIn(name, step.style);
    if (result != 0 && number != kMessageWindowStep) return -1;
  }
  return result;
}

}  // namespace

const ClassRegistrationStep* Wnd_RegistrationSteps() { return kSteps; }

int Wnd_RegisterAllClasses() {
  for (int i = 0; i < kClassRegistrationSteps; ++i) {
    // Steps are numbered from 1 while the table counts from 0, so kSteps[23], the SELECT and NAVI
    // row, runs as step 24.
    if (RunStep(i + 1, kSteps[i]) != 0) return -1;
  }
  return 0;
}

// A name that is not registered makes GetClassInfoA fail and gives 0, the same answer as for a
// class with its own procedure.
int Wnd_IsStandInClass(const char* class_name) {
  WNDCLASSA wc{};
  return GetClassInfoA(DisplayInfo.instance, class_name, &wc) && wc.lpfnWndProc == StandIn_WndProc ? 1 : 0;
}

LRESULT CALLBACK StandIn_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // Claims the background as erased, since WM_PAINT fills the whole client area; this avoids a
    // flicker between the two.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also marks the update region as painted. Without the BeginPaint and EndPaint
      // pair Windows would keep sending WM_PAINT.
      HDC dc = BeginPaint(window, &ps);
      RECT area;
      GetClientRect(window, &area);
      HBRUSH back = CreateSolidBrush(RGB(48, 48, 64));
      FillRect(dc, &area, back);
      // The brush was never selected into the device context, so it can be deleted as soon as the
      // fill is done; skipping this would leak one brush per paint.
      DeleteObject(back);
      char name[64] = {};
      // A longer class name is cut to 63 characters. With the 17 characters added below, the text
      // takes at most 80 and fits its buffer.
      GetClassNameA(window, name, sizeof name);
      char text[128];
      std::snprintf(text, sizeof text, "%s is not built yet", name);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      RECT box = area;
      // DT_VCENTER works for single-line text only, so the vertical position is set by hand. In a
      // client area 480 high the text starts at 480 / 2 - 8 = 232 and can wrap downwards from
      // there.
      box.top = area.top + (area.bottom - area.top) / 2 - 8;
      DrawTextA(dc, text, -1, &box, DT_CENTER | DT_WORDBREAK);
      EndPaint(window, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
