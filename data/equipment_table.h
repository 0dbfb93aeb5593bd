// The club's equipment catalogue: 32 items, each with its price in the
// budget's unit, the frame of its category chip and the description the
// shopping and team information screens show. Item k's entry in the
// SchoolRecord is the 4 bytes at +1070 + 4k (owned, year, month, day).
#pragma once

constexpr int EQUIPMENT_COUNT = 32;
// The last item is shown in the catalogue but can never be chosen.
constexpr int EQUIPMENT_NOT_FOR_SALE = 31;
constexpr int EQUIPMENT_CHIPS = 6;

struct EquipmentEntry {
  int price;
  int chip;                 // frame of "shopping\SHPCCHIP.v12"
  const char* description;  // UTF-8; Equipment_Description gives the CP932 text
};

extern const EquipmentEntry EquipmentTable[EQUIPMENT_COUNT];

// The description of item k in CP932 (lines broken by '\n'); "" for an
// item outside the table.
const char* Equipment_Description(int item);
// Item k's price, or 0 outside the table.
int Equipment_Price(int item);
