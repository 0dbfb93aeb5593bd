// The screen table: one row per screen kind (command id, menu label, window
// class). A row index is the screen index a frame is created with.
#pragma once

constexpr int SCREEN_TABLE_ROWS = 61;

struct ScreenTableEntry {
  int command;
  const char* label;       // CP932
  const char* class_name;
};

const ScreenTableEntry* ScreenTable();
// The command id of a row, 0 for a row outside the table.
int ScreenTable_CommandOfRow(int row);
