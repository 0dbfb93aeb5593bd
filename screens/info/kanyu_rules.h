// The recruiting list's rules, without windows: which people of the
// school it lists, and what a person's card shows (the club text, the
// batting icon, the aptitude marks and the six summary grades).
#pragma once

#include "data/records.h"

// People 0 .. 55 of the KounaiTable may be listed; 56 .. 79 never are.
constexpr int KANYU_LIST_PEOPLE = 56;
constexpr int KANYU_SUMMARY_GRADES = 6;
constexpr int KANYU_APTITUDES = 5;

// Listed: the prospect byte +77 is 1 and +78 is 0.
bool Kanyu_Listed(const PlayerRecord& person);
// The listed people of the table's first 56, in table order, into out
// (room for 56). Returns how many.
int Kanyu_List(const PlayerRecord* kounai, const PlayerRecord** out);

// The club text of a category (+75, signed 16-bit), CP932: 2 and 4
// "文化部", 3 and 5 "なし", 6 "陸上部", 7 "サッカー部", 8 "柔道部", 9
// "水泳部"; empty for any other.
const char* Kanyu_ClubText(int category);
// The frame of the batting icon: 5 for a switch hitter (+84 bits 9-11
// equal 6), else 2 + bit 9.
int Kanyu_BattingFrame(const PlayerRecord& person);
// The frame of aptitude mark k (0..4, byte +122 + k): 0 when odd, 1 when
// even.
int Kanyu_AptitudeFrame(const PlayerRecord& person, int k);
// The six summary grades (scale 1): the mean of +141 and +144; the low
// byte of +152; the mean of +228, +231 and +234; +160; +157; the mean of
// the fielding at his own position (+202 + position) and +164. Divisions
// drop the remainder.
void Kanyu_SummaryGrades(const PlayerRecord& person, int out[KANYU_SUMMARY_GRADES]);
