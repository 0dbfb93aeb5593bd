// A new game made as a player makes it, by headless script on the real
// program: the top menu's item 0, the event mode, a prefecture on the map
// and a school of its list, the screens of the chain passed with Next, the
// director's names typed through the input method, and OK. Each step's
// lines read the screen on show, so a step is made only once the one
// before it has run.
#pragma once

#include <string>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/screen_holders.h"
#include "data/prefecture_map.h"
#include "platform/win_user.h"
#include "screens/making/eventmode.h"
#include "screens/making/kantoku.h"
#include "screens/making/kouka.h"
#include "screens/making/kousya.h"
#include "screens/making/kousyo.h"
#include "screens/making/school.h"
#include "screens/making/seihuku.h"
#include "screens/making/uniform.h"
#include "tests/app/title_script.h"

namespace new_game {

inline std::string ClickAt(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}
// A click at (x, y) of the chain's screen on show.
inline std::string At(int x, int y) { return ClickAt(Holder(HOLDER_MAKING).client, x, y); }
inline std::string Wait(const char* class_name) { return std::string("wait-class ") + class_name + "\n"; }
template <class State>
State& Screen() {
  return *MakingPage_StateOf<State>(Holder(HOLDER_MAKING).client);
}
inline std::string Prefecture(int p) {
  const PrefectureMapEntry& e = PrefectureMap[p];
  return At((e.left + e.right) / 2, (e.top + e.bottom) / 2);
}
// Row r of the school list's visible rows.
inline std::string Row(int r) {
  PvlistState st;
  Pvlist_GetState(Screen<MakingSchoolState>().list, &st);
  return ClickAt(Screen<MakingSchoolState>().list, st.area.left + 30, st.area.top + PVLIST_ROW_HEIGHT * r + 10);
}
inline std::string Next() { return At(566 + 32, 427 + 12); }

// From the top menu to the school screen of the event mode.
inline std::string ToTheSchoolScreen() {
  return "wait-class ZRN TOPMENU WINDOW\nclick " + std::to_string(title_script::ItemX(0)) + " " +
         std::to_string(title_script::ItemY(0)) + "\n" + Wait(MAKING_EVENTMODE_CLASS);
}
inline std::string EventMode() { return At(15 + 150, 147 + 75) + Wait(MAKING_SCHOOL_CLASS); }

// An existing school: row `row` of prefecture `prefecture`'s list, on to
// the emblem screen (the school's own emblem page is passed with Next).
template <typename RunFn>
void ChooseSchool(RunFn run, int prefecture, int row) {
  run(Prefecture(prefecture));
  run(Row(row));
  run(Next() + Wait(MAKING_KOUSYO_CLASS));
  run(Next());
}

// The four screens between the emblem and the director, each passed with
// its Next.
template <typename RunFn>
void PassMiddleScreens(RunFn run) {
  run(Wait(MAKING_KOUKA_CLASS));
  run(Next() + Wait(MAKING_UNIFORM_CLASS));
  run(Next() + Wait(MAKING_SEIHUKU_CLASS));
  run(Next() + Wait(MAKING_KOUSYA_CLASS));
  run(Next() + Wait(MAKING_KANTOKU_CLASS));
}

// The director's names typed through the input method (kana the input
// method turns into the names).
template <typename RunFn>
void NameTheDirector(RunFn run, const char* family_kana, const char* given_kana) {
  KantokuState& k = Screen<KantokuState>();
  SetWindowTextA(k.edits[0], "");
  SetWindowTextA(k.edits[1], "");
  run(At(90 + 20, 218 + 6) + "ime " + family_kana + "\n" + At(243 + 15, 218 + 6) + "ime " + given_kana + "\n");
}
// The director screen's Next asks the last question.
inline std::string AskTheLastQuestion() { return Next() + "wait-class ZRN SELECT WINDOW2\n"; }

// The question's OK: the world is built under its progress notice.
inline std::string ConfirmQuestion() {
  HWND ok = GetDlgItem(MsgWndHolder.client, 132);
  if (!ok) return "";
  RECT r{};
  GetWindowRect(ok, &r);
  return "click " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) + "\n";
}

}  // namespace new_game
