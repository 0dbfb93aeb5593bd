// Headless-script steps of the real program at its title: the top menu's
// items and the buttons of the message window's questions, in desktop
// coordinates of the headless desktop (the BASE window under the main frame
// as start-up places them).
#pragma once

#include <string>

namespace title_script {

// The top menu's item n (0..7): its centre.
constexpr int kTopMenuClientX = 196;
constexpr int kTopMenuClientY = 194;
constexpr int ItemX(int item) { return kTopMenuClientX + 16 + (item % 2) * 304 + 152; }
constexpr int ItemY(int item) { return kTopMenuClientY + 76 + (item / 2) * 92 + 43; }

// OK and Cancel of a question in the message window over the BASE window.
constexpr int kQuestionOkX = 588;
constexpr int kQuestionOkY = 514;
constexpr int kQuestionCancelX = 660;
constexpr int kQuestionCancelY = 514;
// The same OK as a point of the question's own window (its client window,
// "ZRN SELECT WINDOW2"), for the steps that answer a question wherever it
// stands: once a match has opened, the program's frame may have grown.
constexpr int kQuestionOkInX = 240 + 32;
constexpr int kQuestionOkInY = 218 + 12;
inline std::string ClickQuestionOk() {
  return "click-in " + std::to_string(kQuestionOkInX) + " " + std::to_string(kQuestionOkInY) + " ZRN SELECT WINDOW2";
}

// The settings screen (its client window where the top menu's is): the
// first setting's "no music" button and OK.
constexpr int kSettingsNoMusicX = kTopMenuClientX + 227;
constexpr int kSettingsNoMusicY = kTopMenuClientY + 117;
constexpr int kSettingsOkX = kTopMenuClientX + 597;
constexpr int kSettingsOkY = kTopMenuClientY + 439;

// Waits for the top menu, clicks its item 7 (end) and answers the question
// with OK: the program ends with code 0.
inline constexpr char kQuitAtTopMenu[] =
    "wait-class ZRN TOPMENU WINDOW\n"
    "click 668 589\n"
    "wait-class ZRN SELECT WINDOW2\n"
    "click 588 514\n";
static_assert(ItemX(7) == 668 && ItemY(7) == 589);

// The load screen's second slot, where a game saved into slot 1 is listed.
constexpr int kSecondSlotX = 510;
constexpr int kSlotY = 345;

// Past the title: the menu bar's first item (日程, the next day) and the
// OK of the starting order before a match.
constexpr int kMenuNextDayX = 187;
constexpr int kMenuBarY = 117;
constexpr int kStartingOrderOkX = 818;
constexpr int kStartingOrderOkY = 681;

}  // namespace title_script
