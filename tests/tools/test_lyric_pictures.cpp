// The school song's lyric pictures in the build's archive: the frame of a
// phrase's stored code is the forge's column of that phrase, the codes no
// phrase is stored under are empty, and the columns are written top to
// bottom in colours the ceremony leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "data/lyrics.h"
#include "media/blit.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "tools/forge/art/art.h"
#include "tools/forge/art/lyric_pictures.h"

namespace {

class LyricPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    platform::Headless_ClearMessageBoxLog();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
    Pict_CloseArchive();
    GameDirectory[0] = 0;
  }

  // The frame holding a stored code, drawn from the archive onto a page of
  // the colour under.
  static std::vector<std::uint8_t> ArchiveFrame(int code, std::uint8_t under) {
    const LyricPicturePlace place = Lyric_PicturePlace(code);
    Picture pic;
    EXPECT_EQ(Pict_Load(pic, art::LyricPicturePath(place.picture).c_str(), nullptr), 0) << code;
    EXPECT_EQ(Pict_GetFrameWidth(pic, static_cast<std::uint32_t>(place.frame)), LYRIC_COLUMN_WIDTH);
    EXPECT_EQ(Pict_GetFrameHeight(pic, static_cast<std::uint32_t>(place.frame)), LYRIC_COLUMN_HEIGHT);
    std::vector<std::uint8_t> page(LYRIC_COLUMN_WIDTH * LYRIC_COLUMN_HEIGHT, under);
    ImageView view = View_Make(page.data(), LYRIC_COLUMN_WIDTH, LYRIC_COLUMN_HEIGHT, LYRIC_COLUMN_WIDTH);
    Pict_Draw(pic, &view, 0, 0, static_cast<std::uint16_t>(place.frame));
    return page;
  }
};

// Rows of a column that hold any writing: first and last, -1 when none.
std::pair<int, int> InkedRows(const art::Canvas& c, int top = 0, int bottom = LYRIC_COLUMN_HEIGHT) {
  int first = -1, last = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < c.w; ++x) {
      if (c.At(x, y) != art::kKey) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(LyricPictures, TheFrameOfAStoredCodeIsTheForgesColumnOfItsPhrase) {
  // Each kind of phrase, both sides of every gap in the numbering, and the
  // whole of the last group (the southern islands).
  std::vector<int> phrases = {0, 49, 178, 179, 213, 322, 339, 421, 422, 600};
  for (int v = 790; v <= 797; ++v) phrases.push_back(v);
  for (int v : phrases) {
    SCOPED_TRACE(v);
    const art::Canvas own = art::LyricColumn(Lyric_Phrase(v));
    ASSERT_EQ(own.w, LYRIC_COLUMN_WIDTH);
    ASSERT_EQ(own.h, LYRIC_COLUMN_HEIGHT);
    EXPECT_NE(InkedRows(own).first, -1) << "nothing written";
    EXPECT_EQ(ArchiveFrame(StoredPhraseNumber(v), art::kKey), own.px);
  }
}

TEST_F(LyricPictures, CodesWithoutAPhraseAreEmptyFrames) {
  for (int code : {179, 180, 215, 219, 224, 423}) {
    const std::vector<std::uint8_t> page = ArchiveFrame(code, 1);
    EXPECT_TRUE(std::all_of(page.begin(), page.end(), [](std::uint8_t v) { return v == 1; })) << code;
  }
  // Their neighbours are not.
  for (int code : {178, 181, 214, 216, 225, 422, 424}) {
    const std::vector<std::uint8_t> page = ArchiveFrame(code, 1);
    EXPECT_FALSE(std::all_of(page.begin(), page.end(), [](std::uint8_t v) { return v == 1; })) << code;
  }
}

TEST_F(LyricPictures, SeventeenPicturesHoldEveryStoredCode) {
  for (int n = 1; n <= LYRIC_PICTURES; ++n) {
    Picture pic;
    ASSERT_EQ(Pict_Load(pic, art::LyricPicturePath(n).c_str(), nullptr), 0) << n;
    EXPECT_EQ(Pict_FrameCount(pic), n == LYRIC_PICTURES ? 4 : 50) << n;
  }
  EXPECT_EQ(art::LyricPicturePath(1), "kouka\\EX_FON_01.v12");
  EXPECT_EQ(art::LyricPicturePath(17), "kouka\\EX_FON_17.v12");
}

// Characters stand one below another from the top: a column reaches as far
// down as its phrase is long, one character's pitch at a time.
TEST(LyricColumn, WritesTheCharactersFromTheTopDown) {
  const art::Canvas one = art::LyricColumn(cp932::FromUtf8("校"));
  const art::Canvas two = art::LyricColumn(cp932::FromUtf8("校歌"));
  const art::Canvas twelve = art::LyricColumn(cp932::FromUtf8("校歌校歌校歌校歌校歌校歌"));
  const auto [top, bottom1] = InkedRows(one);
  const int pitch = InkedRows(two).second - bottom1;
  EXPECT_LT(top, 10);
  EXPECT_GE(pitch, 24);  // about a character's height apart
  EXPECT_LE(pitch, 30);
  // The third character is the first one again, two pitches lower (inside
  // its box, where the neighbours' edges do not reach).
  for (int y = top + 3; y <= bottom1 - 3; ++y) {
    for (int x = 0; x < LYRIC_COLUMN_WIDTH; ++x) ASSERT_EQ(one.At(x, y), twelve.At(x, y + 2 * pitch)) << x << "," << y;
  }
  // Twelve characters, the most a phrase holds, fit the column.
  EXPECT_EQ(InkedRows(twelve).second, bottom1 + 11 * pitch);
  EXPECT_LT(InkedRows(twelve).second, LYRIC_COLUMN_HEIGHT);
  for (int y = 0; y < LYRIC_COLUMN_HEIGHT; ++y) {
    EXPECT_EQ(twelve.At(0, y), art::kKey) << y;
    EXPECT_EQ(twelve.At(LYRIC_COLUMN_WIDTH - 1, y), art::kKey) << y;
  }
  EXPECT_EQ(InkedRows(art::LyricColumn("")).first, -1);
}

// The long-vowel bar stands upright in a column, as a column writes it.
TEST(LyricColumn, TheLongVowelBarTurnsUpright) {
  const art::Canvas bar = art::LyricColumn(cp932::FromUtf8("ー"));
  int left = LYRIC_COLUMN_WIDTH, right = -1;
  for (int y = 0; y < LYRIC_COLUMN_HEIGHT; ++y) {
    for (int x = 0; x < LYRIC_COLUMN_WIDTH; ++x) {
      if (bar.At(x, y) != art::kKey) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  const auto [top, bottom] = InkedRows(bar);
  EXPECT_GT(bottom - top, 2 * (right - left)) << "the bar lies flat";
}

// The ceremony sets the school's colours into 22..51 of its page and the
// match uses 16..82: the writing uses only fixed colours.
TEST(LyricColumn, UsesOnlyFixedColours) {
  for (int v : {0, 339, 797}) {
    const art::Canvas c = art::LyricColumn(Lyric_Phrase(v));
    for (std::uint8_t p : c.px) ASSERT_FALSE(p >= art::kSkin0 && p <= art::kShadowKey) << v << ": " << int(p);
  }
  EXPECT_NE(art::LyricColumn(Lyric_Phrase(790)).px, art::LyricColumn(Lyric_Phrase(791)).px);
}

}  // namespace
