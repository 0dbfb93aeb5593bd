// The prefectures' names as the lobby's dialogs show them (a member's
// record carries the number 0..48), CP932, ten bytes each with the NUL.
#pragma once

constexpr int PREFECTURE_NAME_COUNT = 49;
constexpr int PREFECTURE_NAME_BYTES = 10;

extern const char PrefectureNames[PREFECTURE_NAME_COUNT][PREFECTURE_NAME_BYTES];

// The name of prefecture number n; "" for a number out of range (a
// member's record comes from the other side).
const char* Net_PrefectureName(int n);
