/*
 * Decides what the title screens show and store from the values passed in, keeping no state
 * between calls. Press and release work as a pair on the caller's PointerPress, while a slot's
 * frame and its confirmation text both follow from the mode and from whether the slot is used. The
 * position functions look up their table by the desktop's width and height together.
 */
#include "screens/title/title_rules.h"

#include <cstdio>
#include <cstring>

#include "platform/cp932.h"

int Topmenu_ItemFrame(int item, bool available, int hover_item, int pressed_item) {
  if (item == pressed_item && available) return 3;
  if (item == hover_item) return available ? 2 : 0;
  return available ? 1 : 0;
}

bool Topmenu_ItemAvailable(int item, bool saved_game_exists) {
  switch (item) {
    case 0:
    case 3:
    case 6:
    case 7:
      return true;
    default:
      return saved_game_exists;
  }
}

void Pointer_Down(PointerPress& p, int hit) { p.pressed = hit; }

int Pointer_Up(PointerPress& p, int hit) {
  // The test for hit >= 0 keeps a press and a release that both miss, -1 and -1, from counting as
  // a match.
  if (hit >= 0 && hit == p.pressed) {
    p.activated = hit;
    p.pressed = -1;
    return hit;
  }
  p.activated = -1;
  p.pressed = -1;
  return -1;
}

bool Selectdata_SlotSelectable(int mode, bool used) { return mode == SELECTDATA_MODE_SAVE || used; }

int Selectdata_SlotFrame(int mode, bool used, bool hovered, bool pressed) {
  if (!Selectdata_SlotSelectable(mode, used)) return 0;
  if (pressed) return 3;
  return hovered ? 2 : 1;
}

void Selectdata_ConfirmText(int mode, int slot, bool used, char* out, std::size_t size) {
  if (!out || size == 0) return;
  // Ends the text first, so that the early returns below leave an empty string.
  out[0] = 0;
  if (slot < 0 || slot >= SAVE_SLOT_COUNT) return;
  static const char* const kDigits[SAVE_SLOT_COUNT] = {"１", "２", "３", "４", "５"};
  const char* question;
  if (mode == SELECTDATA_MODE_SAVE) {
    question = used ? "を上書きセーブします\nよろしいですか？" : "をセーブします\nよろしいですか？";
  } else {
    if (!used) return;
    question = "をロードします\nよろしいですか？";
  }
  std::snprintf(out, size, "%s%s%s", Sj("データ"), Sj(kDigits[slot]), Sj(question));
}

SaveCardTexts SaveCard_Texts(DateWord date, const SYSTEMTIME& saved) {
  SaveCardTexts t{};
  // The date parts count from 0, so a month of 3 is shown as 4.
  std::snprintf(t.year, sizeof t.year, "%u", DateWord_Year(date) + 1);
  std::snprintf(t.month, sizeof t.month, "%u", DateWord_Month(date) + 1);
  std::snprintf(t.day, sizeof t.day, "%u", DateWord_Day(date) + 1);
  // The remainders keep each part to two digits, 2004 becoming 04.
  std::snprintf(t.saved, sizeof t.saved, "%02d/%02d/%02d %02d:%02d", saved.wYear % 100, saved.wMonth % 100,
                saved.wDay % 100, saved.wHour % 100, saved.wMinute % 100);
  return t;
}

bool Positions_Restore(const SystemRecord& system, int width, int height, void* table) {
  for (int i = 0; i < DESKTOP_SIZES; ++i) {
    if (system.desktop_widths[i] == width && system.desktop_heights[i] == height) {
      std::memcpy(table, system.screen_positions[i], SCREEN_POSITION_TABLE_BYTES);
      return true;
    }
  }
  return false;
}

bool Positions_Store(SystemRecord& system, int width, int height, const void* table) {
  int entry = -1;
  for (int i = 0; i < DESKTOP_SIZES && entry < 0; ++i) {
    if (system.desktop_widths[i] == width && system.desktop_heights[i] == height) entry = i;
  }
  // A free entry is taken only after the whole table was searched for the size, so this function
  // does not store one size twice.
  for (int i = 0; i < DESKTOP_SIZES && entry < 0; ++i) {
    if (system.desktop_widths[i] == 0 && system.desktop_heights[i] == 0) {
      entry = i;
      system.desktop_widths[i] = width;
      system.desktop_heights[i] = height;
    }
  }
  if (entry < 0) return false;
  std::memcpy(system.screen_positions[entry], table, SCREEN_POSITION_TABLE_BYTES);
  return true;
}

void Title_RepairManagers(ManagerRecord* managers, int count) {
  if (!managers) return;
  // Only the upper end needs a cap, as the loop does not run for a negative count.
  if (count > SCHOOL_MANAGERS) count = SCHOOL_MANAGERS;
  for (int i = 0; i < count; ++i) {
    ManagerRecord& m = managers[i];
    if (m.hidden == 0 && m.task_prefecture == 255 && m.task_school == 255 && Manager_HighNibble(m) == 1) {
      Manager_SetHighNibble(m, 0);
    }
  }
}
