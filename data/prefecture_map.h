// The map of Japan on the school screen of a new game: one hot spot per
// prefecture, laid out as a tile map in an L round the team chart. The
// north runs down the right column (Hokkaido at the top right), the west
// along the band under the chart (Okinawa at the bottom left). Each tile is
// drawn with its own frame of the map pieces "making\PfScSe01" (plain) and
// "PfScSe02" (highlighted) at its left/top corner; the forge draws those
// frames from this same table, so the pieces and the hot spots agree.
//
// Entries 49 and 50 are two small unmarked spots that are not drawn: 49
// switches the school-name form, 50 the longer emblem parts lists.
#pragma once

#include <cstdint>

struct PrefectureMapEntry {
  std::int32_t left, top, right, bottom;  // the hot spot; right and bottom are outside it
  std::int32_t kind;                      // the prefecture's own kind word (0..3), 4 for 49 and 50
  std::uint16_t frame;                    // frame of the piece pictures
};

constexpr int PREFECTURE_MAP_ENTRIES = 51;
constexpr int PREFECTURE_MAP_NAME_FORM = 49;
constexpr int PREFECTURE_MAP_LONG_EMBLEMS = 50;

// In the game's prefecture order: 0 and 1 the two Hokkaido regions, 13 and
// 14 the two Tokyo regions, 27 and 28 the two of the third kind.
inline constexpr PrefectureMapEntry PrefectureMap[PREFECTURE_MAP_ENTRIES] = {
    {592, 34, 632, 54, 1, 0},     // 北北海道
    {550, 60, 590, 80, 1, 1},     // 南北海道
    {550, 86, 590, 106, 3, 2},    // 青森
    {550, 112, 590, 132, 3, 3},   // 岩手
    {550, 138, 590, 158, 3, 4},   // 宮城
    {508, 112, 548, 132, 3, 5},   // 秋田
    {508, 138, 548, 158, 3, 6},   // 山形
    {550, 164, 590, 184, 3, 7},   // 福島
    {592, 216, 632, 236, 3, 8},   // 茨城
    {592, 190, 632, 210, 3, 9},   // 栃木
    {550, 190, 590, 210, 3, 10},  // 群馬
    {550, 216, 590, 236, 3, 11},  // 埼玉
    {592, 268, 632, 288, 3, 12},  // 千葉
    {592, 242, 632, 262, 0, 13},  // 東東京
    {550, 242, 590, 262, 0, 14},  // 西東京
    {550, 268, 590, 288, 3, 15},  // 神奈川
    {508, 164, 548, 184, 3, 16},  // 新潟
    {508, 190, 548, 210, 3, 17},  // 富山
    {466, 190, 506, 210, 3, 18},  // 石川
    {466, 216, 506, 236, 3, 19},  // 福井
    {508, 242, 548, 262, 3, 20},  // 山梨
    {508, 216, 548, 236, 3, 21},  // 長野
    {466, 242, 506, 262, 3, 22},  // 岐阜
    {508, 268, 548, 288, 3, 23},  // 静岡
    {466, 268, 506, 288, 3, 24},  // 愛知
    {466, 294, 506, 314, 3, 25},  // 三重
    {420, 240, 460, 260, 3, 26},  // 滋賀
    {379, 240, 419, 260, 2, 27},  // 京都
    {420, 266, 460, 286, 2, 28},  // 大阪
    {379, 266, 419, 286, 3, 29},  // 兵庫
    {420, 292, 460, 312, 3, 30},  // 奈良
    {420, 318, 460, 338, 3, 31},  // 和歌山
    {338, 240, 378, 260, 3, 32},  // 鳥取
    {297, 240, 337, 260, 3, 33},  // 島根
    {338, 266, 378, 286, 3, 34},  // 岡山
    {297, 266, 337, 286, 3, 35},  // 広島
    {256, 266, 296, 286, 3, 36},  // 山口
    {379, 292, 419, 312, 3, 37},  // 徳島
    {338, 292, 378, 312, 3, 38},  // 香川
    {297, 292, 337, 312, 3, 39},  // 愛媛
    {338, 318, 378, 338, 3, 40},  // 高知
    {215, 292, 255, 312, 3, 41},  // 福岡
    {174, 292, 214, 312, 3, 42},  // 佐賀
    {174, 318, 214, 338, 3, 43},  // 長崎
    {215, 318, 255, 338, 3, 44},  // 熊本
    {256, 318, 296, 338, 3, 45},  // 大分
    {256, 344, 296, 364, 3, 46},  // 宮崎
    {215, 344, 255, 364, 3, 47},  // 鹿児島
    {174, 396, 214, 416, 3, 48},  // 沖縄
    {600, 300, 624, 313, 4, 0},   // the school-name form
    {592, 56, 616, 69, 4, 0},     // the longer emblem lists
};

// The first entry whose hot spot holds (x, y), or -1.
constexpr int PrefectureMap_HitTest(int x, int y) {
  for (int i = 0; i < PREFECTURE_MAP_ENTRIES; ++i) {
    const PrefectureMapEntry& e = PrefectureMap[i];
    if (x >= e.left && x < e.right && y >= e.top && y < e.bottom) return i;
  }
  return -1;
}
