// The career report's rating plate: an image table of 503 x 434 pixels in
// 8 rows and 10 columns, cut into numbered slices ("table/NN.gif"); slice
// 12 is the rating picture, 29 the rating letter, 0 the verdict's cell.
// The forge cuts its plate picture by the same table.
#pragma once

#include <span>

struct PlateCell {
  int row, column;  // 1-based, as the image names count them
  int slice;
  int width, height;
  int colspan, rowspan;
};

inline constexpr int kPlateWidth = 503;
inline constexpr int kPlateHeight = 434;
inline constexpr int kPlateRows = 8;
inline constexpr int kPlateColumns = 10;
inline constexpr int kPlateSliceRating = 12;
inline constexpr int kPlateSliceLetter = 29;
inline constexpr int kPlateSliceVerdict = 0;
inline constexpr int kPlateColumnWidth[kPlateColumns] = {7, 126, 3, 220, 6, 45, 45, 42, 8, 1};
inline constexpr int kPlateRowHeight[kPlateRows] = {4, 1, 219, 2, 90, 10, 101, 7};

// The cells in document order: row by row, each row's cells left to right.
inline constexpr PlateCell kPlateCells[] = {
    {1, 1, 1, 7, 4, 1, 1},      {1, 2, 2, 126, 4, 1, 1},    {1, 3, 3, 3, 4, 1, 1},     {1, 4, 4, 220, 4, 1, 1},
    {1, 5, 5, 6, 4, 1, 1},      {1, 6, 6, 90, 4, 2, 1},     {1, 8, 7, 42, 4, 1, 1},    {1, 9, 8, 9, 4, 2, 1},
    {2, 1, 9, 7, 220, 1, 2},    {2, 2, 10, 126, 220, 1, 2}, {2, 3, 11, 3, 220, 1, 2},  {2, 4, 12, 220, 220, 1, 2},
    {2, 5, 13, 6, 1, 1, 1},     {2, 6, 14, 90, 220, 2, 2},  {2, 8, 15, 42, 220, 1, 2}, {2, 9, 16, 9, 220, 2, 2},
    {3, 5, 17, 6, 219, 1, 1},   {4, 1, 18, 7, 2, 1, 1},     {4, 2, 19, 126, 2, 1, 1},  {4, 3, 20, 3, 2, 1, 1},
    {4, 4, 21, 220, 2, 1, 1},   {4, 5, 22, 6, 2, 1, 1},     {4, 6, 23, 90, 2, 2, 1},   {4, 8, 24, 42, 2, 1, 1},
    {4, 9, 25, 9, 2, 2, 1},     {5, 1, 26, 7, 90, 1, 1},    {5, 2, 27, 126, 90, 1, 1}, {5, 3, 28, 229, 90, 3, 1},
    {5, 6, 29, 90, 90, 2, 1},   {5, 8, 30, 42, 90, 1, 1},   {5, 9, 31, 9, 90, 2, 1},   {6, 1, 32, 7, 10, 1, 1},
    {6, 2, 34, 126, 10, 1, 1},  {6, 3, 35, 229, 10, 3, 1},  {6, 6, 36, 90, 10, 2, 1},  {6, 8, 37, 42, 10, 1, 1},
    {6, 9, 38, 8, 10, 1, 1},    {6, 10, 33, 1, 118, 1, 3},  {7, 1, 39, 7, 101, 1, 1},  {7, 2, 0, 487, 101, 7, 1},
    {7, 9, 44, 8, 101, 1, 1},   {8, 1, 45, 7, 7, 1, 1},     {8, 2, 46, 126, 7, 1, 1},  {8, 3, 47, 229, 7, 3, 1},
    {8, 6, 48, 90, 7, 2, 1},    {8, 8, 49, 42, 7, 1, 1},    {8, 9, 50, 8, 7, 1, 1},
};

// The rectangle of a cell in the plate: the columns and rows it spans.
struct PlateRect {
  int x, y, w, h;
};
constexpr PlateRect Ending_PlateRect(const PlateCell& c) {
  PlateRect r{0, 0, 0, 0};
  for (int i = 0; i < c.column - 1 && i < kPlateColumns; ++i) r.x += kPlateColumnWidth[i];
  for (int i = 0; i < c.row - 1 && i < kPlateRows; ++i) r.y += kPlateRowHeight[i];
  for (int i = c.column - 1; i < c.column - 1 + c.colspan && i < kPlateColumns; ++i) r.w += kPlateColumnWidth[i];
  for (int i = c.row - 1; i < c.row - 1 + c.rowspan && i < kPlateRows; ++i) r.h += kPlateRowHeight[i];
  return r;
}
// Whether a cell is an image slice of the plate's own picture.
constexpr bool Ending_IsPlateSlice(const PlateCell& c) {
  return c.slice != kPlateSliceRating && c.slice != kPlateSliceLetter && c.slice != kPlateSliceVerdict;
}
