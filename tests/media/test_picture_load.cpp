// Loading pictures and palettes from the picture archive and from files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "media/fos.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "tests/media/media_test_util.h"

namespace {

using media_test::Bytes;
using media_test::Str;

// A two-frame picture: an 11 x 5 button with a transparent border and a
// 3 x 3 opaque frame on the second palette.
Bytes ButtonPicture() {
  // Pixel rows are padded to a multiple of four bytes: width 11 takes 12 and width 3 takes 4.
  std::uint8_t h0[16] = {}, h1[16] = {};
  std::vector<std::uint8_t> px0(12 * 5, 0), px1(4 * 3, 0);
  // The painted inside is columns 1 to 9 of rows 1 to 3, in colours 41 to 49. The rest stays 0,
  // the colour given to the encoder as transparent.
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 10; ++x) px0[static_cast<std::size_t>(y * 12 + x)] = static_cast<std::uint8_t>(40 + x);
  // This fills the padding column too: 103, 107 and 111 lie past the width of 3 and are no part of
  // the frame.
  for (int i = 0; i < 12; ++i) px1[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(100 + i);
  std::uint8_t* r0 = Pict_EncodeFrame(h0, px0.data(), 11, 5, 0);
  // A transparent colour of -1 makes the frame opaque.
  std::uint8_t* r1 = Pict_EncodeFrame(h1, px1.data(), 3, 3, -1);
  // Bytes 8 and 9 of a frame header hold its palette number. It is set after the encoder has had
  // the header and before Pict_BuildImage reads it.
  PutLe16(h1 + 8, 1);
  Bytes palettes(2 * 768);
  // 251 does not divide 768, so the two palettes differ: the second starts at 768 % 251 = 15. A
  // frame shown with the wrong palette fails the comparison.
  for (std::size_t i = 0; i < palettes.size(); ++i) palettes[i] = static_cast<std::uint8_t>(i % 251);
  V12FrameData frames[2] = {{h0, r0}, {h1, r1}};
  std::uint32_t size = 0;
  std::uint8_t* img = Pict_BuildImage(frames, 2, palettes.data(), 2, &size);
  // The bytes are copied out first, because the encoded rows and the built image are separate
  // Mem_Free blocks that are released just below.
  Bytes out(img, img + size);
  Mem_Free(r0);
  Mem_Free(r1);
  Mem_Free(img);
  return out;
}

// Gives each test a fresh folder with an archive v12.fos packed from art\V12, holding one good
// picture, one bad picture, one good palette and one bad palette. GameDirectory points the loaders
// at that folder, so the global is set after the base SetUp and cleared again at the end.
class PictLoadTest : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
    picture_ = ButtonPicture();
    WriteHost("art/V12/System/Sysbtn_Close.V12", picture_);
    // The text begins with the letters V12 but is no picture, so the look-up finds the member and
    // the load then refuses it.
    WriteHost("art/V12/broken.v12", Str("V12 but nothing else"));
    // After the leading byte come the first and last colour numbers, 20 and 22, then three bytes
    // for each of those three colours.
    WriteHost("art/V12/pal/P1.PAL", {0, 20, 22, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The range runs backwards, from 22 to 20, which makes the palette loader refuse it.
    WriteHost("art/V12/pal/BAD.PAL", {0, 22, 20, 1, 2, 3});
    ASSERT_GT(Fos_Build("art\\V12\\", "v12.fos"), 0u);
  }
  // A failed load leaves the archive open, so it has to be closed here before the base class
  // finishes with the folder.
  void TearDown() override {
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    media_test::TempFolder::TearDown();
  }

  struct Box {
    std::string caption, text;
  };
  // Returns the message boxes logged so far and checks on the way that each one has no owner
  // window and a plain OK style. It does not clear the log, so the counts in a test add up over
  // its loads.
  std::vector<Box> Boxes() const {
    std::vector<Box> out;
    for (const auto& r : platform::Headless_MessageBoxLog()) {
      EXPECT_EQ(r.owner, nullptr);
      EXPECT_EQ(r.style, MB_OK);
      out.push_back({r.caption, r.text});
    }
    return out;
  }

  Bytes picture_;
};

TEST_F(PictLoadTest, LoadsByNameAndCopiesTheGameColours) {
  Picture pic;
  std::uint8_t palette[768];
  // 0xEE marks the entries that the load must leave alone.
  std::memset(palette, 0xEE, sizeof palette);
  ASSERT_EQ(Pict_Load(pic, "system\\sysbtn_close.v12", palette), 0);
  ASSERT_EQ(pic.size, picture_.size());
  EXPECT_EQ(Bytes(pic.data, pic.data + pic.size), picture_);
  EXPECT_EQ(Pict_FrameCount(pic), 2);
  EXPECT_EQ(Pict_GetFrameWidth(pic, 0), 11);
  EXPECT_EQ(Pict_GetFrameHeight(pic, 1), 3);
  // Colours 10 to 245 are copied, which is 236 * 3 = 708 bytes from offset 30. The first ten and
  // last ten entries of the caller's palette stay as they were.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(palette[i], 0xEE) << i;
  for (int i = 738; i < 768; ++i) EXPECT_EQ(palette[i], 0xEE) << i;
  EXPECT_EQ(std::memcmp(palette + 30, Pict_FramePalette(pic, 0) + 30, 708), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(PictureArchive.directory, nullptr) << "a load that opened the archive closes it again";
}

// One Picture is reused throughout, so each load must replace what the one before left in it.
// Passing null for the palette loads the picture alone.
TEST_F(PictLoadTest, RepeatedLoadsAndAReplacedArchive) {
  Picture pic;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Pict_Load(pic, "system\\sysbtn_close.v12", nullptr), 0) << i;
    EXPECT_EQ(Bytes(pic.data, pic.data + pic.size), picture_);
    EXPECT_EQ(PictureArchive.directory, nullptr);
  }
  // The same archive path now holds other members: the kept directory of
  // the old file must not be used.
  std::filesystem::remove_all(Host("art"));
  // The new archive holds two members in place of four, so the entries of the old directory no
  // longer fit it.
  WriteHost("art2/V12/zz/first.v12", ButtonPicture());
  WriteHost("art2/V12/System/Sysbtn_Close.V12", picture_);
  ASSERT_GT(Fos_Build("art2\\V12\\", "v12.fos"), 0u);
  ASSERT_EQ(Pict_Load(pic, "system\\sysbtn_close.v12", nullptr), 0);
  EXPECT_EQ(Bytes(pic.data, pic.data + pic.size), picture_);
  // This name was not in the first archive, so finding it proves that the new directory was read.
  ASSERT_EQ(Pict_Load(pic, "zz\\first.v12", nullptr), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PictLoadTest, MissingMemberShowsThePathThenTheReadError) {
  Picture pic;
  // A good load first gives the picture something to keep when the next ones fail.
  ASSERT_EQ(Pict_Load(pic, "system\\sysbtn_close.v12", nullptr), 0);
  const std::uint8_t* before = pic.data;
  EXPECT_EQ(Pict_Load(pic, "system\\nothing.v12", nullptr), -1);
  // A caller that keeps the result in a byte sees -1 as 255. This second failure also adds its own
  // two boxes, hence four in the log.
  EXPECT_EQ(static_cast<std::uint8_t>(Pict_Load(pic, "system\\nothing.v12", nullptr)), 255);
  EXPECT_EQ(pic.data, before) << "the picture keeps what it held";
  const std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].caption, "Box");
  EXPECT_EQ(boxes[0].text, "v12\\system\\nothing.v12");
  EXPECT_EQ(boxes[1].caption, "V12 READ ERROR");
  EXPECT_EQ(boxes[1].text, std::string("system\\nothing.v12") + Sj("が見あたりません"));
  EXPECT_NE(PictureArchive.directory, nullptr) << "after a failure the archive stays open";
}

// The archive look-up finds what a load finds (any case, the members of
// subfolders) without a box, stops at the first name it does not hold and
// leaves the archive as it found it.
TEST_F(PictLoadTest, FirstMissingNameIsTheFirstLoadThatWouldFail) {
  // The names differ in case from the stored ones, and one of them is a palette: the look-up asks
  // whether a member exists, not what it holds. That is why broken.v12 counts as present here.
  const char* const all[] = {"system\\SYSBTN_CLOSE.v12", "broken.v12", "pal\\p1.pal"};
  const char* const gap[] = {"broken.v12", "system\\nothing.v12", "system\\sysbtn_close.v12"};
  // With nothing missing the result is the count itself, one past the last index.
  EXPECT_EQ(Pict_FirstMissing(all, 3), 3);
  EXPECT_EQ(Pict_FirstMissing(gap, 3), 1);
  EXPECT_EQ(Pict_FirstMissing(gap, 1), 1);
  // The index counts from the pointer passed in: the name at 1 in the whole list is at 0 when the
  // list starts one later.
  EXPECT_EQ(Pict_FirstMissing(gap + 1, 2), 0);
  EXPECT_EQ(PictureArchive.directory, nullptr) << "opened for the look-up and closed again";
  ASSERT_EQ(Pict_OpenArchive(), 0);
  EXPECT_EQ(Pict_FirstMissing(gap, 3), 1);
  EXPECT_NE(PictureArchive.directory, nullptr) << "an archive that was open stays open";
  Pict_CloseArchive();
  EXPECT_TRUE(Boxes().empty());
  // Without the archive the first name counts as missing (its load tells).
  std::filesystem::remove(Host("v12.fos"));
  // The missing archive gives index 0 and, unlike a load, no message box.
  EXPECT_EQ(Pict_FirstMissing(all, 3), 0);
  EXPECT_TRUE(Boxes().empty());
}

// A deferred reference loads on its first use only, once, and reads as the
// picture its loader gives (null for a failed load) from then on; a plain
// one is the pointer it was given.
TEST_F(PictLoadTest, ADeferredReferenceLoadsOnFirstUse) {
  // The loader captures nothing, so its picture and its counters are static. They outlive the test
  // body and are therefore reset before use.
  static Picture loaded;
  static int calls[2];
  calls[0] = calls[1] = 0;
  Pict_Free(loaded);
  // The slot number given to Deferred comes back as the argument, so one loader serves both
  // references: slot 0 loads a real picture and slot 1 stands for a failed load.
  const PictureRef::Loader loader = [](int slot) -> const Picture* {
    ++calls[slot];
    if (slot == 1) return nullptr;
    return Pict_Load(loaded, "system\\sysbtn_close.v12", nullptr) == 0 ? &loaded : nullptr;
  };
  const PictureRef good = PictureRef::Deferred(loader, 0);
  const PictureRef bad = PictureRef::Deferred(loader, 1);
  // Copied while still deferred, so the copy has its own first use to come.
  const PictureRef copy = good;
  EXPECT_TRUE(good.deferred());
  // Making, copying and asking deferred() must not run the loader.
  EXPECT_EQ(calls[0], 0);
  EXPECT_EQ(loaded.data, nullptr);
  // The test for true is the first use and runs the loader. The uses of good that follow read the
  // remembered pointer, so its count stays at 1.
  ASSERT_TRUE(good);
  EXPECT_FALSE(good.deferred());
  EXPECT_EQ(good->size, picture_.size());
  EXPECT_EQ(Bytes((*good).data, (*good).data + (*good).size), picture_);
  const Picture* again = good;
  EXPECT_EQ(again, &loaded);
  EXPECT_EQ(calls[0], 1);
  // The comparison runs the loader and gets null. That null is remembered as well, so get() does
  // not try again and the count stays at 1.
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(bad.get(), nullptr);
  EXPECT_EQ(calls[1], 1);
  // A copy made before the first use loads through the set's loader too.
  EXPECT_EQ(copy.get(), &loaded);
  // Loading through good did not resolve the copy, so its first use is a second call of the
  // loader.
  EXPECT_EQ(calls[0], 2);
  PictureRef plain;
  EXPECT_EQ(plain, nullptr);
  plain = &loaded;
  EXPECT_FALSE(plain.deferred());
  EXPECT_EQ(plain.get(), &loaded);
  Pict_Free(loaded);
}

// Passed on as a format string, this name would make %s read and %n write through arguments that
// do not exist. Both boxes must show it letter for letter.
TEST_F(PictLoadTest, NameIsShownAsTextNotAsAFormat) {
  Picture pic;
  EXPECT_EQ(Pict_Load(pic, "%s%n%x.v12", nullptr), -1);
  const std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "v12\\%s%n%x.v12");
  EXPECT_EQ(boxes[1].text, std::string("%s%n%x.v12") + Sj("が見あたりません"));
}

// The member exists, so the box with the path does not appear and the read error stands alone.
TEST_F(PictLoadTest, DamagedMemberShowsOnlyTheReadError) {
  Picture pic;
  EXPECT_EQ(Pict_Load(pic, "broken.v12", nullptr), -1);
  const std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "V12 READ ERROR");
  EXPECT_EQ(pic.data, nullptr);
}

TEST_F(PictLoadTest, MissingOrDamagedArchive) {
  struct Case {
    const char* name;
    Bytes archive;  // empty: no archive at all
    std::vector<std::string> captions;
  };
  // Starts from the good archive of SetUp and changes its first byte alone, so the signature is
  // the one thing wrong with it.
  Bytes wrong_magic = ReadHost("v12.fos");
  wrong_magic[0] = 'X';
  const Case cases[] = {
      {"Missing", {}, {"Box", "V12 READ ERROR"}},
      {"WrongMagic", wrong_magic, {"Box", "Box", "V12 READ ERROR"}},
  };
  for (const Case& c : cases) {
    // The log and the archive are reset for each case, as the box counts below are exact.
    platform::Headless_ClearMessageBoxLog();
    std::filesystem::remove(Host("v12.fos"));
    if (!c.archive.empty()) WriteHost("v12.fos", c.archive);
    Picture pic;
    EXPECT_EQ(Pict_Load(pic, "system\\sysbtn_close.v12", nullptr), -1) << c.name;
    const std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), c.captions.size()) << c.name;
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].caption, c.captions[i]) << c.name;
    // The next to last box names the archive: index 0 of two boxes, index 1 of three. The size
    // check above makes sure that the index exists.
    EXPECT_EQ(boxes[boxes.size() - 2].text, "v12.fos") << c.name;
  }
}

TEST_F(PictLoadTest, PaletteMembers) {
  std::uint8_t palette[768];
  std::memset(palette, 0xEE, sizeof palette);
  // Pict_LoadPalette takes the path with its v12 folder, while Pict_Load puts that folder in front
  // itself.
  ASSERT_EQ(Pict_LoadPalette("v12\\pal\\p1.pal", palette), 0);
  for (int i = 0; i < 768; ++i) {
    // Colours 20 to 22 are bytes 60 to 68, which receive 1 to 9: byte 60 wants 60 - 59 = 1. The
    // bytes around them keep the 0xEE.
    const int want = (i >= 60 && i < 69) ? i - 59 : 0xEE;
    EXPECT_EQ(palette[i], want) << i;
  }
  EXPECT_EQ(Pict_LoadPalette("v12\\pal\\bad.pal", palette), -1);
  EXPECT_EQ(Pict_LoadPalette("v12\\pal\\none.pal", palette), -1);
  const std::vector<Box> boxes = Boxes();
  // The bad range fails without a box; the one box belongs to the missing member.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "v12\\pal\\none.pal");
}

TEST_F(PictLoadTest, LoadFromFile) {
  WriteHost("pics/good.v12", picture_);
  Bytes not_v12 = picture_;
  // One changed byte near the start is enough to have the file refused.
  not_v12[3] = '!';
  WriteHost("pics/magic.v12", not_v12);
  Bytes damaged = picture_;
  // Cutting the last three bytes leaves the start intact, so the refusal has to come from checking
  // the contents against the size.
  damaged.resize(damaged.size() - 3);
  WriteHost("pics/cut.v12", damaged);
  Picture pic;
  // The file was written in lower case, so the name must be matched without regard to case.
  EXPECT_EQ(Pict_LoadFile(pic, "PICS\\GOOD.V12"), 0);
  EXPECT_EQ(Bytes(pic.data, pic.data + pic.size), picture_);
  // Each failure returns -1 without a box, unlike a load from the archive, and leaves the good
  // picture in place.
  for (const char* bad : {"pics\\magic.v12", "pics\\cut.v12", "pics\\none.v12"}) {
    EXPECT_EQ(Pict_LoadFile(pic, bad), -1) << bad;
    EXPECT_EQ(Pict_FrameCount(pic), 2) << "the picture keeps what it held";
  }
  EXPECT_TRUE(Boxes().empty());
}

// Twelve 120 x 80 frames on three palettes, every other frame with a
// transparent border: a member the archive stores packed, longer than the
// ring of its packing.
Bytes BackgroundsPicture() {
  constexpr int kFrames = 12, kW = 120, kH = 80, kStride = 120;
  std::vector<std::uint8_t> headers(16 * kFrames);
  std::vector<std::uint8_t*> rows(kFrames);
  std::vector<V12FrameData> frames(kFrames);
  for (int f = 0; f < kFrames; ++f) {
    std::vector<std::uint8_t> px(kStride * kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // The border is 3 columns left, 5 right, 2 rows on top and 4 at the bottom. With four
        // different widths, a swapped side or a shifted row shows.
        const bool border = f % 2 == 1 && (x < 3 || y < 2 || x >= kW - 5 || y >= kH - 4);
        // The inside uses colours 1 to 250 and so never the transparent 0. For f = 1, x = 10, y =
        // 7 it is 1 + (3 + 2 + 17) % 250 = 23.
        px[static_cast<std::size_t>(y * kStride + x)] =
            border ? 0 : static_cast<std::uint8_t>(1 + (x / (f + 2) + y * (f + 1) / 7 + f * 17) % 250);
      }
    }
    // Every frame points into this one block of 16-byte headers, which got its full size at the
    // start and so does not move.
    std::uint8_t* h = headers.data() + 16 * f;
    rows[f] = Pict_EncodeFrame(h, px.data(), kW, kH, f % 2 == 1 ? 0 : -1);
    PutLe16(h + 8, static_cast<std::uint32_t>(f % 3));
    frames[f] = {h, rows[f]};
  }
  Bytes palettes(3 * 768);
  // The three palettes start at 0, 63 and 126, so they can be told apart.
  for (std::size_t i = 0; i < palettes.size(); ++i) palettes[i] = static_cast<std::uint8_t>(i * 7 % 253);
  std::uint32_t size = 0;
  std::uint8_t* img = Pict_BuildImage(frames.data(), kFrames, palettes.data(), 3, &size);
  Bytes out(img, img + size);
  for (std::uint8_t* r : rows) Mem_Free(r);
  Mem_Free(img);
  return out;
}

// A frame's pixels as it draws: the frame decoded over a background of 0xEE.
Bytes FramePixels(const Picture& pic, std::uint32_t n) {
  // Transparent pixels keep the 0xEE, so comparing two results also compares which pixels are
  // transparent.
  Bytes px(static_cast<std::size_t>(Pict_GetFrameWidth(pic, n) * Pict_GetFrameHeight(pic, n)), 0xEE);
  Pict_DecodeFrame(px.data(), Pict_FrameHeader(pic, n), Pict_FrameRows(pic, n));
  return px;
}

// Each frame unpacked alone is the frame of the whole picture: the same
// size, header (but the palette number), pixels and palette, for a member
// stored packed and one stored as it is; frames past the last give nothing.
TEST_F(PictLoadTest, AFrameUnpackedAloneIsThatFrameOfTheWholePicture) {
  // Adds the large picture and packs the archive again over the one from SetUp; the small button
  // stays in it as the second case.
  WriteHost("art/V12/message/Backgrounds.v12", BackgroundsPicture());
  ASSERT_GT(Fos_Build("art\\V12\\", "v12.fos"), 0u);
  for (const char* name : {"message\\backgrounds.v12", "system\\sysbtn_close.v12"}) {
    SCOPED_TRACE(name);
    Picture whole;
    ASSERT_EQ(Pict_Load(whole, name, nullptr), 0);
    FramePicture kept;
    ASSERT_EQ(kept.Load(name), 0);
    EXPECT_EQ(PictureArchive.directory, nullptr);
    ASSERT_EQ(kept.frame_count(), Pict_FrameCount(whole));
    // Frames asked for out of order, and one twice.
    const std::uint32_t n_frames = kept.frame_count();
    std::vector<std::uint32_t> order;
    // The test happens before the decrement, so the unsigned counter stops after 0 and does not
    // wrap. Twelve frames give 11 down to 0, then 0 once more.
    for (std::uint32_t n = n_frames; n-- > 0;) order.push_back(n);
    order.push_back(0);
    for (const std::uint32_t n : order) {
      SCOPED_TRACE(n);
      EXPECT_EQ(kept.FrameWidth(n), Pict_GetFrameWidth(whole, n));
      EXPECT_EQ(kept.FrameHeight(n), Pict_GetFrameHeight(whole, n));
      const Picture* one = kept.Frame(n);
      ASSERT_NE(one, nullptr);
      ASSERT_EQ(Pict_FrameCount(*one), 1);
      Bytes want_header(Pict_FrameHeader(whole, n), Pict_FrameHeader(whole, n) + 16);
      Bytes got_header(Pict_FrameHeader(*one, 0), Pict_FrameHeader(*one, 0) + 16);
      // A frame unpacked alone carries its one palette as number 0, so the number is cleared in
      // the expected header as well. The palette itself is compared below.
      want_header[8] = want_header[9] = 0;
      EXPECT_EQ(got_header, want_header);
      EXPECT_EQ(FramePixels(*one, 0), FramePixels(whole, n));
      EXPECT_EQ(std::memcmp(Pict_FramePalette(*one, 0), Pict_FramePalette(whole, n), 768), 0);
      EXPECT_EQ(kept.FrameHeight(n), Pict_GetFrameHeight(whole, n)) << "after the frame was unpacked";
    }
    // The frame count is the first number past the end: a null frame and a width of 0.
    EXPECT_EQ(kept.Frame(n_frames), nullptr);
    EXPECT_EQ(kept.FrameWidth(n_frames), 0);
  }
  EXPECT_TRUE(Boxes().empty());
}

// The missing member gives two boxes and the damaged one gives one, as with Pict_Load. After a
// failure the object counts as not loaded and hands out no frame.
TEST_F(PictLoadTest, AFramePictureMissingOrDamagedShowsTheBoxesOfALoad) {
  FramePicture kept;
  EXPECT_EQ(kept.Load("system\\nothing.v12"), -1);
  EXPECT_FALSE(kept.loaded());
  EXPECT_EQ(kept.Frame(0), nullptr);
  EXPECT_EQ(kept.Load("broken.v12"), -1);
  const std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "v12\\system\\nothing.v12");
  EXPECT_EQ(boxes[1].caption, "V12 READ ERROR");
  EXPECT_EQ(boxes[2].caption, "V12 READ ERROR");
}

}  // namespace
