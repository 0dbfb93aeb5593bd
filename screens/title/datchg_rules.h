// The rules of the data change screens and the new-member creation screen
// that need no window: the value items of a player's and a club manager's
// portrait and body (one step of a value button), the hand list of the
// players screen, and the reading of a typed name into its record field.
#pragma once

#include "data/records.h"

// The eight face and body items of a player (and of a created member):
// 0 face pair part a (+51 / 11, 0-2), 1 +57 (0-4), 2 face pair part b
// (+51 mod 11, 0-10), 3 +52 (0-91), 4 +54 (0-176), 5 +55 (0-91), 6 height
// bits (0-63, shown + 136), 7 weight bits (0-63, shown + 36).
constexpr int kPlayerValueItems = 8;
// The eleven items of a club manager: 0-2 as a player's (+29, +35), 3 +31
// (0-17), 4 +30, 5 +32, 6 +33 (maxima by sex), 7 height bits (0-63, + 136),
// 8-10 the figure (0-31 each; + 68, + 50, + 68), shown for a female only.
constexpr int kManagerValueItems = 11;

// The stored value of an item and what the screen shows for it.
int DataChange_PlayerItem(const PlayerRecord& p, int item);
int DataChange_PlayerItemShown(const PlayerRecord& p, int item);
int DataChange_ManagerItem(const ManagerRecord& m, int item);
int DataChange_ManagerItemShown(const ManagerRecord& m, int item);
// Highest value of a manager's item (items 4-6 depend on the sex).
int DataChange_ManagerItemMax(const ManagerRecord& m, int item);

// One press of an item's button: delta +1 or -1, kept within the item's
// range; the face pair's two parts share +51 (+29). True when the record
// changed. A male manager's figure items (8-10) are not his: they never
// change.
bool DataChange_StepPlayerItem(PlayerRecord& p, int item, int delta);
bool DataChange_StepManagerItem(ManagerRecord& m, int item, int delta);

// The hand list "右投右打", "右投左打", "右投両打", "左投右打", "左投左打",
// "左投両打": the entry of a player's throwing arm (bit 6 of +84) and batting
// form (bits 9-11), and the bits an entry sets.
constexpr int kHandEntries = 6;
int DataChange_HandIndex(const PlayerRecord& p);
void DataChange_SetHand(PlayerRecord& p, int index);

// A typed name into its field of `field_bytes` bytes: converted to
// full-width characters, cut at a character boundary, the rest of the field
// cleared. False (field untouched) when the text is empty.
bool DataChange_ReadName(const char* typed, char* field, int field_bytes);

// Whether the given-name reading of a record is only the copy of the family
// name that player generation leaves there (no true reading is known), so
// that a reading box shows it empty instead of showing the family name.
bool DataChange_GivenReadingIsFamilyCopy(const PlayerRecord& p);
