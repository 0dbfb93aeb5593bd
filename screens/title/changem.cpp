/*
 * Supplies the club managers' ChangeKind table and hands it to ChangeScreen_Create, which runs the
 * window, the list, the backup and the save. The shared screen calls back through the table:
 * ManagerFill loads the controls from a record, ManagerCheck writes them back, and ManagerStep
 * changes a number in the record directly. The callbacks that need a record reach it through
 * ManagerAt, in the loaded game state.
 */
#include "screens/title/changem.h"

#include "data/game_state.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/title/changed.h"
#include "screens/title/datchg_rules.h"
#include "screens/title/datchg_screen.h"

WindowHolder ChangemHandles;

namespace changem {
namespace {

constexpr POINT kPortraitAt = {200, 150};
constexpr int kNumberLeft = 29;  // each number stands this far left of its button pair

// The position in the list is the star sign number, 0 to 11, that ManagerFill selects and
// ManagerCheck passes to Manager_SetStarSign.
const char* const kSigns[12] = {"牡羊座", "牡牛座", "双子座", "蟹座",   "獅子座", "乙女座",
                                "天秤座", "蠍座",   "射手座", "山羊座", "水瓶座", "魚座"};
const char* const kBloodTypes[4] = {"Ａ型", "Ｂ型", "Ｏ型", "ＡＢ型"};

ManagerRecord& ManagerAt(int index) { return Game_State().managers[static_cast<std::size_t>(index)]; }

void* ManagerRecordAt(int index) { return &ManagerAt(index); }

bool ManagerListed(int index) {
  return index < Game_State().school.manager_count && ManagerAt(index).hidden == 0;
}

int ManagerShown(int index, int item) { return DataChange_ManagerItemShown(ManagerAt(index), item); }

// The figure is a female manager's only.
bool ManagerItemShown(int index, int item) { return item < 8 || Manager_Female(ManagerAt(index)); }

bool ManagerStep(int index, int item, int delta) { return DataChange_StepManagerItem(ManagerAt(index), item, delta); }

int ManagerControls(HWND client, ChangeScreenState& s) {
  s.edits[0] = Datchg_MakeEdit(client, s.font, CHANGEM_FAMILY_ID, 274, 72, 50, 4);
  s.edits[1] = Datchg_MakeEdit(client, s.font, CHANGEM_GIVEN_ID, 274, 100, 40, 3);
  s.lists[0] = Datchg_MakeList(client, s.font, CHANGEM_SIGN_ID, 470, 72, 90, kSigns, 12, 0);
  s.lists[1] = Datchg_MakeList(client, s.font, CHANGEM_BLOOD_ID, 470, 100, 74, kBloodTypes, 4, 0);
  for (HWND h : {s.edits[0], s.edits[1], s.lists[0], s.lists[1]}) {
    if (!h) return -1;
  }
  return 0;
}

void ManagerFill(ChangeScreenState& s, int index) {
  const ManagerRecord& m = ManagerAt(index);
  Datchg_SetEditField(s.edits[0], m.family_name, 8);
  Datchg_SetEditField(s.edits[1], m.given_name, 6);
  // The remainders keep the index inside the lists: a blood_type of 5 selects entry 1, and
  // ManagerCheck would then store 1.
  SendMessageA(s.lists[0], CB_SETCURSEL, Manager_StarSign(m) % 12, 0);
  SendMessageA(s.lists[1], CB_SETCURSEL, m.blood_type % 4, 0);
}

bool ManagerCheck(ChangeScreenState& s, int index) {
  ManagerRecord& m = ManagerAt(index);
  // Changes are gathered in a copy, so an empty name box leaves the names, sign and blood type of
  // the record as they were.
  ManagerRecord copy = m;
  if (!Datchg_ReadEdit(s.edits[0], copy.family_name, 8) || !Datchg_ReadEdit(s.edits[1], copy.given_name, 6)) {
    return false;
  }
  Manager_SetStarSign(copy, static_cast<unsigned>(Datchg_ListIndex(s.lists[0])));
  copy.blood_type = static_cast<U8>(Datchg_ListIndex(s.lists[1]));
  m = copy;
  return true;
}

void ManagerDraw(ChangeScreenState& s, int index) {
  Datchg_DrawManagerPortrait(s.view, s.backdrop, kPortraitAt.x, kPortraitAt.y, ManagerAt(index));
}

// No control here has a command of its own. Notices from the combo boxes end here too, and their
// choice is read in ManagerCheck.
bool ManagerCommand(HWND, ChangeScreenState&, int) { return false; }

// x is the left edge of the button pair, that is, of the down button; Build subtracts the 16
// again. Pair(416, 157) gives the up button at 432 and so the down button at 416, and Number(416,
// 157) puts the number at 387, 160.
constexpr POINT Pair(int x, int y) { return POINT{x + 16, y}; }
constexpr POINT Number(int x, int y) { return POINT{x - kNumberLeft, y + 3}; }

const ChangeKind kManagers = {
    CHANGEM_CLASS,
    "［ マネージャーデータ変更 ］",
    99,
    500,
    255,
    "changed\\CHANGEMWALL.v12",
    SCHOOL_MANAGERS,
    sizeof(ManagerRecord),
    &ManagerRecordAt,
    &ManagerListed,
    2,
    {0, 3, 2},
    kManagerValueItems,
    CHANGEM_UP_ID,
    CHANGEM_DOWN_ID,
    {Pair(416, 157), Pair(416, 180), Pair(416, 203), Pair(416, 226), Pair(547, 157), Pair(547, 180), Pair(547, 203),
     Pair(331, 279), Pair(320, 309), Pair(400, 309), Pair(480, 309)},
    {Number(416, 157), Number(416, 180), Number(416, 203), Number(416, 226), Number(547, 157), Number(547, 180),
     Number(547, 203), Number(331, 279), Number(320, 309), Number(400, 309), Number(480, 309)},
    {26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26},
    {27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27},
    &ManagerShown,
    &ManagerItemShown,
    &ManagerStep,
    &ManagerControls,
    &ManagerFill,
    &ManagerCheck,
    &ManagerDraw,
    &ManagerCommand,
    false,
};

}  // namespace
}  // namespace changem

int Changem_Register() { return ChangeScreen_Register(CHANGEM_CLASS); }

int Changem_Create(WindowHolder* holder, HWND parent, int slot) {
  return ChangeScreen_Create(changem::kManagers, holder, parent, slot);
}
