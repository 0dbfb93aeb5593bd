/*
 * Reads and changes the portrait, body, hand and name fields of player and manager records without
 * touching any window. Screens address a value by item number; the getters map it to a record byte
 * or bit group, the step functions clamp and write it back through the same mapping. The case
 * lists of a getter and its step function must therefore stay in agreement. Shown values differ
 * from stored ones only by a fixed base.
 */
#include "screens/title/datchg_rules.h"

#include <algorithm>
#include <cstring>

#include "media/text_draw.h"

namespace {

// Two parts share one byte as a * 11 + b. A byte of 25 holds a = 2 and b = 3; the highest pair, 2
// and 10, gives 32.
constexpr int kFacePairParts = 11;
// Bases added for display only: height bits 0 to 63 appear as 136 to 199, and weight bits as 36 to
// 99.
constexpr int kHeightShownBase = 136;
constexpr int kWeightShownBase = 36;
constexpr int kBustBase = 68, kWaistBase = 50, kHipBase = 68;

// Highest value of a player's item 0..7.
constexpr int kPlayerMax[kPlayerValueItems] = {2, 4, 10, 91, 176, 91, 63, 63};
// A manager's; items 4-6 for a male, then for a female.
constexpr int kManagerMax[kManagerValueItems] = {2, 4, 10, 17, 88, 177, 91, 63, 31, 31, 31};
// Indexed by item - 4, so it must cover exactly items 4, 5 and 6.
constexpr int kManagerFemaleMax[3] = {46, 140, 98};

}  // namespace

int DataChange_PlayerItem(const PlayerRecord& p, int item) {
  switch (item) {
    case 0:
      return p.face[0] / kFacePairParts;
    case 1:
      return p.face[6];
    case 2:
      return p.face[0] % kFacePairParts;
    case 3:
      return p.face[1];
    case 4:
      return p.face[3];
    case 5:
      return p.face[4];
    case 6:
      return static_cast<int>(Player_HeightBits(p));
    case 7:
      return static_cast<int>(Player_WeightBits(p));
    default:
      return 0;
  }
}

// Stored height bits of 34 are shown as 170, and weight bits of 24 as 60; the other items are
// shown as stored.
int DataChange_PlayerItemShown(const PlayerRecord& p, int item) {
  const int v = DataChange_PlayerItem(p, item);
  return item == 6 ? v + kHeightShownBase : item == 7 ? v + kWeightShownBase : v;
}

// The result is false when the value is already at its limit, and the record is then untouched. A
// stored value above the maximum is pulled down by any step: item 1 holding 9 becomes 4 even with
// delta +1.
bool DataChange_StepPlayerItem(PlayerRecord& p, int item, int delta) {
  if (item < 0 || item >= kPlayerValueItems) return false;
  const int old = DataChange_PlayerItem(p, item);
  const int v = std::clamp(old + delta, 0, kPlayerMax[item]);
  if (v == old) return false;
  const auto byte = static_cast<std::uint8_t>(v);
  switch (item) {
    case 0:
      // Replaces part a and keeps part b: 25 (2 and 3) stepped down becomes 1 * 11 + 3 = 14.
      p.face[0] = static_cast<std::uint8_t>(v * kFacePairParts + p.face[0] % kFacePairParts);
      break;
    case 1:
      p.face[6] = byte;
      break;
    case 2:
      // The division drops the old part b: 25 stepped up becomes 2 * 11 + 4 = 26.
      p.face[0] = static_cast<std::uint8_t>(p.face[0] / kFacePairParts * kFacePairParts + v);
      break;
    case 3:
      p.face[1] = byte;
      break;
    case 4:
      p.face[3] = byte;
      break;
    case 5:
      p.face[4] = byte;
      break;
    case 6:
      Player_SetHeightBits(p, static_cast<unsigned>(v));
      break;
    default:
      Player_SetWeightBits(p, static_cast<unsigned>(v));
      break;
  }
  return true;
}

// The bytes are laid out differently from a player's: item 3 is face[2] here but face[1] there, so
// the two mappings cannot be shared.
int DataChange_ManagerItem(const ManagerRecord& m, int item) {
  switch (item) {
    case 0:
      return m.face[0] / kFacePairParts;
    case 1:
      return m.face[6];
    case 2:
      return m.face[0] % kFacePairParts;
    case 3:
      return m.face[2];
    case 4:
      return m.face[1];
    case 5:
      return m.face[3];
    case 6:
      return m.face[4];
    case 7:
      return static_cast<int>(Manager_HeightBits(m));
    case 8:
      return static_cast<int>(Manager_BustBits(m));
    case 9:
      return static_cast<int>(Manager_WaistBits(m));
    case 10:
      return static_cast<int>(Manager_HipBits(m));
    default:
      return 0;
  }
}

int DataChange_ManagerItemShown(const ManagerRecord& m, int item) {
  constexpr int kShownBase[kManagerValueItems] = {0,         0,          0,       0, 0, 0, 0, kHeightShownBase,
                                                  kBustBase, kWaistBase, kHipBase};
  // The range check protects the table lookup. The sex is not looked at, so a male's figure items
  // also return a number and the caller must decide whether to show them.
  return item >= 0 && item < kManagerValueItems ? DataChange_ManagerItem(m, item) + kShownBase[item] : 0;
}

// Item 5, for example, goes up to 177 for a male and 140 for a female.
int DataChange_ManagerItemMax(const ManagerRecord& m, int item) {
  if (item < 0 || item >= kManagerValueItems) return 0;
  if (item >= 4 && item <= 6 && Manager_Female(m)) return kManagerFemaleMax[item - 4];
  return kManagerMax[item];
}

bool DataChange_StepManagerItem(ManagerRecord& m, int item, int delta) {
  if (item < 0 || item >= kManagerValueItems) return false;
  // Refused before anything is read, so a male's figure bits keep whatever they hold.
  if (item >= 8 && !Manager_Female(m)) return false;
  const int old = DataChange_ManagerItem(m, item);
  const int v = std::clamp(old + delta, 0, DataChange_ManagerItemMax(m, item));
  if (v == old) return false;
  const auto byte = static_cast<std::uint8_t>(v);
  const auto bits = static_cast<unsigned>(v);
  switch (item) {
    case 0:
      m.face[0] = static_cast<std::uint8_t>(v * kFacePairParts + m.face[0] % kFacePairParts);
      break;
    case 1:
      m.face[6] = byte;
      break;
    case 2:
      m.face[0] = static_cast<std::uint8_t>(m.face[0] / kFacePairParts * kFacePairParts + v);
      break;
    case 3:
      m.face[2] = byte;
      break;
    case 4:
      m.face[1] = byte;
      break;
    case 5:
      m.face[3] = byte;
      break;
    case 6:
      m.face[4] = byte;
      break;
    case 7:
      Manager_SetHeightBits(m, bits);
      break;
    case 8:
      Manager_SetBustBits(m, bits);
      break;
    case 9:
      Manager_SetWaistBits(m, bits);
      break;
    default:
      Manager_SetHipBits(m, bits);
      break;
  }
  return true;
}

// Throwing left adds 3; batting adds 0 for right, 1 for left and 2 for both. A left-handed thrower
// who bats right is entry 3. The form for both sides is tested first, because the side bit alone
// does not reveal it.
int DataChange_HandIndex(const PlayerRecord& p) {
  constexpr unsigned kBothSides = 6;
  const int batting = Player_BattingForm(p) == kBothSides ? 2 : static_cast<int>(Player_BatsLeft(p));
  return (Player_ThrowsLeft(p) ? 3 : 0) + batting;
}

// Reverses DataChange_HandIndex: entry 4 sets throwing left, and 4 % 3 = 1 sets batting left. An
// index outside the list changes nothing.
void DataChange_SetHand(PlayerRecord& p, int index) {
  if (index < 0 || index >= kHandEntries) return;
  Player_SetThrowsLeft(p, index >= 3 ? 1u : 0u);
  constexpr unsigned kBothSides = 6;
  const unsigned side = static_cast<unsigned>(index % 3);
  if (side == 2) {
    Player_SetBattingForm(p, kBothSides);
  } else if (Player_BattingForm(p) == kBothSides) {
    // A switch hitter who now bats on one side takes the standard form of
    // that side: the side bit alone would leave him a switch hitter.
    Player_SetBattingForm(p, side);
  } else {
    // Changes just the side, so the rest of the batting form survives.
    Player_SetBatsLeft(p, side);
  }
}

bool DataChange_ReadName(const char* typed, char* field, int field_bytes) {
  if (typed == nullptr || typed[0] == '\0' || field_bytes <= 0) return false;
  char wide[64] = {};
  // One byte more than the field leaves room for the terminator: a 10-byte field converts into at
  // most 11 bytes, capped at the local buffer.
  const int size = std::min(field_bytes + 1, static_cast<int>(sizeof wide));
  Str_ToFullWidth(wide, size, typed, static_cast<int>(std::strlen(typed)));
  if (wide[0] == '\0') return false;
  // Clearing first removes the tail of a longer old name. A name that fills the field completely
  // is stored without a terminator.
  std::memset(field, 0, static_cast<std::size_t>(field_bytes));
  std::memcpy(field, wide, std::min(std::strlen(wide), static_cast<std::size_t>(field_bytes)));
  return true;
}

bool DataChange_GivenReadingIsFamilyCopy(const PlayerRecord& p) {
  // Two blank names would otherwise compare as a copy.
  if (p.family_name[0] == 0) return false;
  if (std::memcmp(p.given_reading, p.family_name, sizeof p.family_name) != 0) return false;
  // Bytes beyond the family name's length must be zero, or the reading holds more than the copy.
  for (std::size_t i = sizeof p.family_name; i < sizeof p.given_reading; ++i) {
    if (p.given_reading[i] != 0) return false;
  }
  return true;
}
