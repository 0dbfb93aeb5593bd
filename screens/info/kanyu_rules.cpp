/*
 * Decides who appears in the recruiting list and turns bytes of a person's record into frames and
 * grades for the card. The functions keep no state and only read the records.
 */
#include "screens/info/kanyu_rules.h"

#include <cstdint>

#include "platform/cp932.h"

bool Kanyu_Listed(const PlayerRecord& person) { return Rec_U8(person, 77) == 1 && Rec_U8(person, 78) == 0; }

int Kanyu_List(const PlayerRecord* kounai, const PlayerRecord** out) {
  if (!kounai) return 0;
  int n = 0;
  for (int i = 0; i < KANYU_LIST_PEOPLE; ++i) {
    // The matches are packed together, and out holds pointers into the table, so they last only as
    // long as it does.
    if (Kanyu_Listed(kounai[i])) out[n++] = &kounai[i];
  }
  return n;
}

const char* Kanyu_ClubText(int category) {
  switch (category) {
    case 2:
    case 4:
      return Sj("文化部");
    case 3:
    case 5:
      return Sj("なし");
    case 6:
      return Sj("陸上部");
    case 7:
      return Sj("サッカー部");
    case 8:
      return Sj("柔道部");
    case 9:
      return Sj("水泳部");
    default:
      return "";
  }
}

int Kanyu_BattingFrame(const PlayerRecord& person) {
  const unsigned word = Rec_U16(person, 84);
  // A word of 0x0C00 has 6 in bits 9 to 11 and gives frame 5; 0x0200 has 1 there and gives frame
  // 3.
  if (((word >> 9) & 7u) == 6u) return 5;
  return 2 + static_cast<int>((word >> 9) & 1u);
}

int Kanyu_AptitudeFrame(const PlayerRecord& person, int k) {
  if (k < 0 || k >= KANYU_APTITUDES) return 1;
  return (Rec_U8(person, 122 + static_cast<std::size_t>(k)) & 1) != 0 ? 0 : 1;
}

void Kanyu_SummaryGrades(const PlayerRecord& p, int out[KANYU_SUMMARY_GRADES]) {
  const int position = Rec_U8(p, 83) >> 4;
  // The upper four bits can reach 15, but only nine fielding bytes are read. A position of 9 or
  // more counts as 0 and is still averaged: 80 at +164 then gives 40.
  const int fielding = position < 9 ? Rec_U8(p, 202 + static_cast<std::size_t>(position)) : 0;
  out[0] = (Rec_U8(p, 141) + Rec_U8(p, 144)) / 2;
  out[1] = Rec_U8(p, 152);
  out[2] = (Rec_U8(p, 228) + Rec_U8(p, 231) + Rec_U8(p, 234)) / 3;
  out[3] = Rec_U8(p, 160);
  out[4] = Rec_U8(p, 157);
  out[5] = (fielding + Rec_U8(p, 164)) / 2;
}
