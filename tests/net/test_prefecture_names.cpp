// The prefectures' names of the lobby's dialogs.
#include "net/wire/prefecture_names.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/cp932.h"

namespace {

// The cases take named numbers up to 48 and the ones just outside, -1 and 49. EXPECT_STREQ tells a
// null pointer from "", so an unknown number must give an empty string.
TEST(PrefectureNames, NumbersNameTheirPrefecturesAndOthersNothing) {
  const struct {
    int number;
    const char* name;
  } cases[] = {{0, "北北海道"}, {13, "東東京"}, {14, "西東京"}, {46, "宮崎"}, {47, "鹿児島"}, {48, "沖縄"},
               {-1, ""},        {49, ""},      {255, ""}};
  for (const auto& c : cases) EXPECT_STREQ(Net_PrefectureName(c.number), Sj(c.name)) << c.number;
  // Strictly less, because the terminating zero needs a byte too.
  for (int n = 0; n < PREFECTURE_NAME_COUNT; ++n) {
    EXPECT_LT(std::strlen(PrefectureNames[n]), static_cast<std::size_t>(PREFECTURE_NAME_BYTES)) << n;
  }
}

}  // namespace
