// The title screens' rules without windows: item and slot frames, the
// pointer's press and release, card and confirmation texts, the position
// tables per desktop size, the music mode and the managers' repair.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/shell/music_mode.h"
#include "data/school.h"
#include "data/system.h"
#include "platform/cp932.h"
#include "screens/title/title_rules.h"

namespace {

// Frame 0 is unavailable, 1 normal, 2 hovered and 3 pressed. Being unavailable outranks both
// pointer states, and pressed outranks hovered. In the last case the two differ: the pressed item
// 0 keeps frame 3 while the pointer is over item 6, which shows 2.
TEST(TopmenuRules, ItemFramesWithAndWithoutASavedGame) {
  struct Case {
    bool saved;
    int hover, pressed;
    int frames[TOPMENU_ITEMS];
  };
  const Case cases[] = {
      // No slot: items 1, 2, 4 and 5 unavailable.
      {false, -1, -1, {1, 0, 0, 1, 0, 0, 1, 1}},
      // One slot: all available.
      {true, -1, -1, {1, 1, 1, 1, 1, 1, 1, 1}},
      // Hover and press on an unavailable item stay frame 0.
      {false, 1, -1, {1, 0, 0, 1, 0, 0, 1, 1}},
      {false, 2, 2, {1, 0, 0, 1, 0, 0, 1, 1}},
      // Hover and press on available items.
      {true, 1, -1, {1, 2, 1, 1, 1, 1, 1, 1}},
      {true, 7, 7, {1, 1, 1, 1, 1, 1, 1, 3}},
      {false, 6, 0, {3, 0, 0, 1, 0, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    for (int item = 0; item < TOPMENU_ITEMS; ++item) {
      const bool available = Topmenu_ItemAvailable(item, c.saved);
      EXPECT_EQ(Topmenu_ItemFrame(item, available, c.hover, c.pressed), c.frames[item])
          << "saved " << c.saved << " hover " << c.hover << " pressed " << c.pressed << " item " << item;
    }
  }
}

// Here -1 means no item. A press outside followed by a release over item 2 activates nothing, just
// like a press on 3 released over 4.
TEST(TopmenuRules, OnlyAReleaseOverThePressedItemActivatesIt) {
  struct Case {
    int down, up, activated;
  };
  const Case cases[] = {{3, 3, 3}, {3, 4, -1}, {3, -1, -1}, {-1, 2, -1}, {-1, -1, -1}, {0, 0, 0}};
  for (const Case& c : cases) {
    PointerPress p;
    Pointer_Down(p, c.down);
    EXPECT_EQ(p.pressed, c.down);
    EXPECT_EQ(Pointer_Up(p, c.up), c.activated) << c.down << " -> " << c.up;
    // The release ends the press in every case, so a second release could not activate the same
    // item again; the outcome stays readable in activated.
    EXPECT_EQ(p.pressed, -1);
    EXPECT_EQ(p.activated, c.activated);
  }
}

// When saving, an empty slot behaves like a used one, since either can be written. In the other
// modes tested an empty slot stays at frame 0 whatever the pointer does. Pressed gives frame 3
// even without hover.
TEST(SelectdataRules, SlotFramesInSaveModeAndTheOthers) {
  struct Case {
    int mode;
    bool used, hovered, pressed;
    int frame;
  };
  const Case cases[] = {
      {SELECTDATA_MODE_SAVE, false, false, false, 1}, {SELECTDATA_MODE_SAVE, false, true, false, 2},
      {SELECTDATA_MODE_SAVE, false, true, true, 3},   {SELECTDATA_MODE_SAVE, true, false, false, 1},
      {SELECTDATA_MODE_SAVE, true, true, false, 2},   {SELECTDATA_MODE_SAVE, true, false, true, 3},
      {SELECTDATA_MODE_LOAD, false, false, false, 0}, {SELECTDATA_MODE_LOAD, false, true, false, 0},
      {SELECTDATA_MODE_LOAD, false, true, true, 0},   {SELECTDATA_MODE_LOAD, true, false, false, 1},
      {SELECTDATA_MODE_LOAD, true, true, false, 2},   {SELECTDATA_MODE_LOAD, true, true, true, 3},
      {SELECTDATA_MODE_INTERNET, false, true, false, 0}, {SELECTDATA_MODE_MEMBERS, true, true, false, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Selectdata_SlotFrame(c.mode, c.used, c.hovered, c.pressed), c.frame)
        << "mode " << c.mode << " used " << c.used << " hovered " << c.hovered << " pressed " << c.pressed;
  }
}

// Slots count from 0 while the text counts from 1. Saving asks about any of the five slots, with a
// different wording for a used one; the other modes ask only about a used slot. Slot 5 is out of
// range and yields an empty text.
TEST(SelectdataRules, ConfirmationTextsOfTheFirstAndLastSlotInEveryMode) {
  struct Case {
    int mode, slot;
    bool used;
    const char* text;  // UTF-8; empty: nothing is asked
  };
  const Case cases[] = {
      {SELECTDATA_MODE_SAVE, 0, false, "データ１をセーブします\nよろしいですか？"},
      {SELECTDATA_MODE_SAVE, 4, false, "データ５をセーブします\nよろしいですか？"},
      {SELECTDATA_MODE_SAVE, 0, true, "データ１を上書きセーブします\nよろしいですか？"},
      {SELECTDATA_MODE_SAVE, 4, true, "データ５を上書きセーブします\nよろしいですか？"},
      {SELECTDATA_MODE_LOAD, 0, true, "データ１をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_LOAD, 4, true, "データ５をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_LOAD, 0, false, ""},
      {SELECTDATA_MODE_DATA_CHANGE, 0, true, "データ１をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_DATA_CHANGE, 4, true, "データ５をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_MEMBERS, 0, true, "データ１をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_MEMBERS, 4, true, "データ５をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_INTERNET, 0, true, "データ１をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_INTERNET, 4, true, "データ５をロードします\nよろしいですか？"},
      {SELECTDATA_MODE_INTERNET, 4, false, ""},
      {SELECTDATA_MODE_SAVE, 5, false, ""},
  };
  for (const Case& c : cases) {
    // Not initialised, so even the cases without a question need a terminator written. The longest
    // text takes 45 bytes in CP932, well within the buffer.
    char text[128];
    Selectdata_ConfirmText(c.mode, c.slot, c.used, text, sizeof text);
    EXPECT_EQ(cp932::ToUtf8(text), c.text) << "mode " << c.mode << " slot " << c.slot;
  }
}

// DateWord stores year, month and day from 0, so each is shown one higher and without padding.
// SYSTEMTIME already counts from 1: its parts are shown unchanged, padded to two digits, with the
// year cut to its last two (2001 becomes 01).
TEST(SelectdataRules, CardTextsCountTheDateFromOneAndPadTheSaveTime) {
  DateWord first = 0;  // year 0, month 3 (April), day 0
  DateWord_SetMonth(first, 3);
  SYSTEMTIME saved{};
  saved.wYear = 2001;
  saved.wMonth = 4;
  saved.wDay = 7;
  saved.wHour = 9;
  saved.wMinute = 5;
  const SaveCardTexts t = SaveCard_Texts(first, saved);
  EXPECT_STREQ(t.year, "1");
  EXPECT_STREQ(t.month, "4");
  EXPECT_STREQ(t.day, "1");
  EXPECT_STREQ(t.saved, "01/04/07 09:05");

  DateWord late = 0;
  DateWord_SetYear(late, 2);
  DateWord_SetMonth(late, 11);
  // The stored day 30 is the 31st; each setter changes its own part and leaves those set before.
  DateWord_SetDay(late, 30);
  saved = SYSTEMTIME{};
  saved.wYear = 2010;
  saved.wMonth = 12;
  saved.wDay = 31;
  saved.wHour = 23;
  saved.wMinute = 59;
  const SaveCardTexts u = SaveCard_Texts(late, saved);
  EXPECT_STREQ(u.year, "3");
  EXPECT_STREQ(u.month, "12");
  EXPECT_STREQ(u.day, "31");
  EXPECT_STREQ(u.saved, "10/12/31 23:59");
}

class PositionTables : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = std::make_unique<SystemRecord>();
    // All sizes become 0 x 0, which is what Positions_Store takes for a free entry.
    std::memset(static_cast<void*>(system_.get()), 0, sizeof(SystemRecord));
  }
  static void Pattern(unsigned char* table, int seed) {
    // Neighbouring bytes differ by 7, so a shifted copy is noticed, and tables made with seeds 3
    // and 99 differ in every byte.
    for (int i = 0; i < SCREEN_POSITION_TABLE_BYTES; ++i) table[i] = static_cast<unsigned char>(i * 7 + seed);
  }
  std::unique_ptr<SystemRecord> system_;
  unsigned char live_[SCREEN_POSITION_TABLE_BYTES] = {};
};

TEST_F(PositionTables, AMatchingSizeIsRestoredAndNoMatchChangesNothing) {
  unsigned char stored[SCREEN_POSITION_TABLE_BYTES];
  Pattern(stored, 3);
  system_->desktop_widths[4] = 1024;
  system_->desktop_heights[4] = 768;
  std::memcpy(system_->screen_positions[4], stored, sizeof stored);
  system_->desktop_widths[2] = 800;  // another size with a different table
  system_->desktop_heights[2] = 600;

  Pattern(live_, 99);
  unsigned char before[SCREEN_POSITION_TABLE_BYTES];
  std::memcpy(before, live_, sizeof before);
  // The width is found in entry 4 and the height in entry 2, but both have to match within one
  // entry. The live table must survive a failed search untouched.
  EXPECT_FALSE(Positions_Restore(*system_, 1024, 600, live_));
  EXPECT_EQ(std::memcmp(live_, before, sizeof before), 0);
  EXPECT_TRUE(Positions_Restore(*system_, 1024, 768, live_));
  EXPECT_EQ(std::memcmp(live_, stored, sizeof stored), 0);
}

// Entries are taken in order, so width 640 + i lands in entry i: 649 in the last one, 9, and 643
// in entry 3. A known size is looked for before a free entry, otherwise storing 643 again would
// fail with the table full.
TEST_F(PositionTables, SavingOverwritesItsSizeFillsAFreeEntryAndGivesUpAtAnEleventhSize) {
  Pattern(live_, 1);
  for (int i = 0; i < DESKTOP_SIZES; ++i) {
    EXPECT_TRUE(Positions_Store(*system_, 640 + i, 480, live_)) << i;
  }
  EXPECT_EQ(system_->desktop_widths[9], 649);
  EXPECT_EQ(system_->desktop_heights[9], 480);
  // The same size again overwrites its own entry.
  Pattern(live_, 50);
  EXPECT_TRUE(Positions_Store(*system_, 643, 480, live_));
  EXPECT_EQ(std::memcmp(system_->screen_positions[3], live_, sizeof live_), 0);
  // An eleventh size stores nothing and changes no entry.
  auto copy = std::make_unique<SystemRecord>(*system_);
  EXPECT_FALSE(Positions_Store(*system_, 1920, 1080, live_));
  EXPECT_EQ(std::memcmp(static_cast<const void*>(copy.get()), static_cast<const void*>(system_.get()),
                        sizeof(SystemRecord)),
            0);
}

// Modes are 0 for the music window, 1 for MIDI and 2 for no music. The fifth and sixth cases have
// equal inputs: without DirectSound and DirectMusic the settings check keeps MIDI, while the load
// check turns it into no music.
TEST(MusicModeRules, TheSettingsCheckAndTheLoadCheck) {
  struct Case {
    const char* what;
    std::uint8_t mode;
    // midi is 0 without a device, 1 with one and 2 when DirectMusic takes it over; the music
    // window survives only the value 1.
    int midi, direct_sound, direct_music;
    bool settings;  // the settings screen's rule (DirectMusic must be on)
    std::uint8_t result;
  };
  const Case cases[] = {
      {"no music stays no music", 2, 1, 1, 1, true, 2},
      {"DirectMusic on without DirectSound gives no music", 1, 1, 0, 1, true, 2},
      {"music window without a MIDI device becomes MIDI", 0, 0, 1, 0, true, 1},
      {"music window with DirectMusic taking MIDI over becomes MIDI", 0, 2, 1, 1, true, 1},
      {"settings: MIDI without DirectMusic keeps MIDI when DirectSound is missing", 1, 1, 0, 0, true, 1},
      {"load: MIDI without DirectSound gives no music even without DirectMusic", 1, 1, 0, 0, false, 2},
      {"music window with a device stays", 0, 1, 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Music_DeriveMode(c.mode, c.midi, c.direct_sound, c.direct_music, c.settings), c.result) << c.what;
  }
}

TEST(LoadRepair, OnlyAnIdleShownManagerWithTheMarkLosesIt) {
  ManagerRecord managers[SCHOOL_MANAGERS];
  std::memset(static_cast<void*>(managers), 0, sizeof managers);
  // Every manager starts out fulfilling all conditions for the repair, so each change below spoils
  // exactly one of them.
  for (ManagerRecord& m : managers) {
    m.task_prefecture = 255;
    m.task_school = 255;
    m.sign_task = 0x15;  // high nibble 1, star sign 5
  }
  managers[1].hidden = 1;
  // One of the two task fields differing from 255 is enough to count as busy.
  managers[2].task_prefecture = 3;
  managers[3].task_school = 7;
  managers[4].sign_task = 0x25;
  ManagerRecord before[SCHOOL_MANAGERS];
  std::memcpy(static_cast<void*>(before), managers, sizeof managers);

  Title_RepairManagers(managers, 5);  // the sixth is not one of the club's
  EXPECT_EQ(managers[0].sign_task, 0x05);
  // Only the high nibble is cleared, the star sign 5 stays. Putting the expected change into the
  // earlier copy lets one comparison prove that nothing else moved, including the sixth manager,
  // who fulfils the conditions but lies beyond the count of 5.
  before[0].sign_task = 0x05;
  EXPECT_EQ(std::memcmp(before, managers, sizeof managers), 0);
}

}  // namespace
