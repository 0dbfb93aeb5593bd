/*
 * Phrases are numbered without gaps, while records and pictures use a stored code that skips six
 * values, and these tests pin the conversion both ways. The same codes are then followed into the
 * packed song fields of a system record and into the picture frames that show them. Phrase text is
 * fetched by the gapless number, not by the code.
 */
#include "data/lyrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

namespace {

// Each gap passed adds one to the shift: phrase 178 is still code 178, 179 jumps two gaps to 181,
// and from 418 on the shift is the full six, so 797 gives 803.
TEST(StoredPhraseNumber, SkipsTheSixUnusedCodes) {
  const struct {
    int phrase, code;
  } cases[] = {{0, 0},     {178, 178}, {179, 181}, {212, 214}, {213, 216},
               {216, 220}, {220, 225}, {417, 422}, {418, 424}, {797, 803}};
  for (const auto& c : cases) EXPECT_EQ(StoredPhraseNumber(c.phrase), c.code) << c.phrase;
}

TEST(StoredPhraseNumber, TheInverseRoundTripsAndRefusesTheGaps) {
  std::set<int> produced;
  for (int phrase = 0; phrase < LYRIC_PHRASES; ++phrase) {
    const int code = StoredPhraseNumber(phrase);
    ASSERT_GE(code, phrase);
    ASSERT_EQ(PhraseOfStoredNumber(code), phrase) << phrase;
    produced.insert(code);
  }
  const std::set<int> gaps = {179, 180, 215, 219, 224, 423};
  for (int code = 0; code < LYRIC_STORED_CODES; ++code) {
    // True on both sides or false on both: a code is unproduced exactly when it is a listed gap.
    EXPECT_EQ(produced.count(code) == 0, gaps.count(code) == 1) << code;
    if (gaps.count(code)) {
      EXPECT_EQ(PhraseOfStoredNumber(code), -1) << code;
    }
  }
  EXPECT_EQ(PhraseOfStoredNumber(-1), -1);
  EXPECT_EQ(PhraseOfStoredNumber(804), -1);
}

// Groups fall one behind after prefecture 1 and two behind after 14, hence 48 gives 46.
TEST(SongPhraseGroup, TwoRegionPrefecturesShareTheirGroup) {
  const struct {
    int prefecture, group;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {12, 11}, {13, 12}, {14, 12}, {15, 13}, {48, 46}};
  for (const auto& c : cases) EXPECT_EQ(SongPhraseGroup(c.prefecture), c.group) << c.prefecture;
}

TEST(LyricGetPhrase, CopiesAPhraseAndRefusesBadArguments) {
  char out[LYRIC_PHRASE_BYTES + 1];
  for (int number : {0, 421, 422, 797}) {
    // The fill holds no zero byte, so the terminator must come from the call.
    std::memset(out, 0x7f, sizeof out);
    ASSERT_EQ(Lyric_GetPhrase(out, 0, number), 0) << number;
    EXPECT_STREQ(out, Lyric_Phrase(number));
    EXPECT_GT(std::strlen(out), 0u);
    EXPECT_LE(std::strlen(out), static_cast<std::size_t>(LYRIC_PHRASE_BYTES));
  }
  EXPECT_EQ(Lyric_GetPhrase(nullptr, 0, 0), -1);
  EXPECT_EQ(Lyric_GetPhrase(out, 0, 798), -1);
  EXPECT_EQ(Lyric_GetPhrase(out, 0, -1), -1);
}

TEST(SchoolSong, PacksTheLinesAndTuneAroundTheOtherBits) {
  // The opening lines of a freshly seeded C generator (srand(1)), mod 422.
  const int lines[SONG_LINES] = {41, 321, 4, 336, 179, 110, 84, 240};
  SystemRecord system{};
  SchoolSong_Store(system, lines, 1);
  // Codes 41 and 326 (phrase 321 plus 5) sit at bits 12 and 22; the next two words each hold three
  // codes, at bits 0, 12 and 22.
  EXPECT_EQ(Rec_U32(system, 9), 0x51829000u);
  EXPECT_EQ(Rec_U32(system, 13), 0x2d555004u);
  EXPECT_EQ(Rec_U32(system, 17), 0x3d45406eu);
  EXPECT_EQ(Rec_U32(system, 21), 0x00001000u);

  // The wear bits of +9 and the rest of +21 belong to others.
  SystemRecord kept{};
  Rec_SetU32(kept, 9, 0xABCu);
  // Bits 12 to 16 start clear, so tune 12 appears as 0xC000 and the surrounding ones must survive.
  Rec_SetU32(kept, 21, 0xFFFE0FFFu);
  SchoolSong_Store(kept, lines, 12);
  EXPECT_EQ(Rec_U32(kept, 9), 0x51829ABCu);
  EXPECT_EQ(Rec_U32(kept, 21), 0xFFFECFFFu);

  const SchoolSong song = SchoolSong_Load(kept);
  EXPECT_EQ(song.tune, 12);
  // Loading yields stored codes, not phrase numbers: 321 comes back as 326.
  for (int line = 0; line < SONG_LINES; ++line) EXPECT_EQ(song.lines[line], StoredPhraseNumber(lines[line])) << line;
}

// Pictures hold 50 codes, the last only four: code 179 is in picture 4 at offset 29, so frame 49 -
// 29 = 20.
TEST(LyricPicturePlace, CodesRunBackwardsThroughTheFrames) {
  const struct {
    int code, picture, frame;
  } cases[] = {{0, 1, 49},   {49, 1, 0},   {50, 2, 49},  {179, 4, 20}, {799, 16, 0},
               {800, 17, 3}, {801, 17, 2}, {803, 17, 0}, {-1, 0, 0},   {804, 0, 0}};
  for (const auto& c : cases) {
    const LyricPicturePlace place = Lyric_PicturePlace(c.code);
    EXPECT_EQ(place.picture, c.picture) << c.code;
    EXPECT_EQ(place.frame, c.frame) << c.code;
  }
  // Every frame of every picture holds exactly one code.
  std::set<std::pair<int, int>> frames;
  for (int code = 0; code < LYRIC_STORED_CODES; ++code) {
    const LyricPicturePlace place = Lyric_PicturePlace(code);
    ASSERT_LT(place.frame, Lyric_PictureFrames(place.picture)) << code;
    ASSERT_TRUE(frames.insert({place.picture, place.frame}).second) << code;
  }
  int total = 0;
  for (int picture = 1; picture <= LYRIC_PICTURES; ++picture) total += Lyric_PictureFrames(picture);
  // With no frame used twice, equal totals mean no frame is left over.
  EXPECT_EQ(total, LYRIC_STORED_CODES);
  EXPECT_EQ(Lyric_PictureFrames(0), 0);
  EXPECT_EQ(Lyric_PictureFrames(18), 0);
}

}  // namespace
