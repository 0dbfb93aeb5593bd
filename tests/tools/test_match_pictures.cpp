// The match screen's pictures: every name its loaders build is in the
// manifest, nothing the loaders never ask for is listed, and the figure
// rig draws the field sheets in the layout of the action rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/manifest.h"

namespace {

// The names the match loaders ask for, in their load order: the stadium
// pairs and the pictures kept from them, the fixed set (two names end in a
// blank, found by the archive's prefix compare), both team sets in both
// uniform variants, and every batter and pitcher pair.
std::vector<std::string> MatchLoadOrder() {
  std::vector<std::string> out;
  for (const char* g : {"1", "2", "3", "5"}) out.push_back(std::string("siai\\ground") + g + ".v12");
  for (const char* g : {"01", "02", "03", "05"}) out.push_back(std::string("siai\\grtd_") + g + ".v12");
  const char* fixed[] = {
      "siai\\s01.v12", "siai\\s02.v12", "siai\\s03.v12", "siai\\s04.v12", "siai\\s05.v12", "siai\\s06.v12",
      "siai\\s07.v12", "siai\\s08.v12", "siai\\s09.v12", "siai\\s10.v12", "siai\\s11.v12", "siai\\s12.v12",
      "siai\\s13.v12", "siai\\c01.v12", "siai\\c02.v12", "siai\\c03.v12", "siai\\c04.v12", "siai\\c05.v12",
      "siai\\c06.v12", "siai\\c07.v12", "siai\\c09.v12", "siai\\c10.v12", "siai\\c11.v12", "siai\\r01.v12",
      "siai\\r02.v12", "siai\\r03.v12", "siai\\r04.v12", "siai\\r03sn.v12", "siai\\r04sn.v12", "siai\\m01.v12",
      "siai\\m02.v12", "siai\\a01.v12", "siai\\a02.v12", "siai\\k01.v12", "siai\\k02.v12", "siai\\k04.v12",
      "siai\\k05.v12", "siai\\f15-1.v12", "siai\\f15-2.v12", "siai\\f15-3.v12", "siai\\f15-4.v12",
      "siai\\f15-5.v12", "siai\\grtd_011.v12", "siai\\grtd_013.v12", "siai\\ball.v12", "siai\\font2.v12",
      "siai\\bikkuri.v12", "siai\\steal.v12", "siai\\timer_base.v12 ", "siai\\timer_gauge.v12 ", "siai\\t_ball.v12",
      "siai\\td_fnt00.v12", "siai\\td_frm_p.v12", "siai\\td_frm_b.v12", "siai\\b-box.v12", "siai\\grd_pts.v12",
      "siai\\td_mater.v12", "siai\\td_wind.v12", "siai\\td_nmbr.v12", "siai\\Td_nplt.v12", "siai\\Td_bcnt.v12",
      "siai\\lader.v12", "siai\\run_mark.v12", "siai\\t_base.v12", "siai\\ini_kai.v12", "siai\\ining.v12",
      "siai\\cunt_num.v12", "pvlist\\tych.v12", "icon\\ic_mini_00.v12", "siai\\ssmn.v12", "siai\\tdsd_fnt.v12",
      "siai\\kyusyu.v12", "siai\\pcfnt_nm.v12", "siai\\pcfnt_km.v12", "siai\\fld_next_bg.v12",
      "siai\\sc_brd_bar.v12", "siai\\vs_font.v12", "siai\\t_base2.v12", "siai\\t_base3.v12", "siai\\ptksyo01A.v12",
      "siai\\ptksyo01B.v12", "siai\\ptksyo01C.v12", "siai\\net0.v12", "siai\\net1.v12", "siai\\net2.v12",
      "pvlist\\nm_nmb3.v12", "siai\\td_rhpt.v12", "siai\\tdbr_f01.v12", "siai\\tdbr_f02.v12", "siai\\tdbr_f03.v12",
      "siai\\tdbr_f04.v12", "siai\\tsbr_bg.v12", "siai\\hatena.v12", "siai\\fk_0000.v12", "siai\\fk_0001.v12",
      "siai\\Siai_fuk.v12", "siai\\tm_kazuab.v12", "siai\\tm_ptlt.v12", "siai\\fld_sc_bg.v12", "siai\\BTS01_01R.v12",
      "siai\\BTS01_01L.v12", "siai\\BTS01_02R.v12", "siai\\BTS01_02L.v12", "siai\\BTS01_03R.v12",
      "siai\\BTS01_03L.v12", "siai\\hiyoko.v12", "siai\\ase.v12", "siai\\mess.v12", "siai\\mess2.v12",
      "siai\\mess3.v12", "siai\\Tm_boad.v12", "siai\\Tm_pts.v12", "siai\\idn.v12", "siai\\ikn.v12",
      "siai\\BTS01_04R.v12", "siai\\BTS01_04L.v12", "siai\\BTS01_05R.v12", "siai\\BTS01_05L.v12",
      "siai\\BTS01_09R.v12", "siai\\BTS01_09L.v12", "siai\\BTS01_08R.v12", "siai\\BTS01_08L.v12",
      "siai\\BTS01_10R.v12", "siai\\BTS01_10L.v12", "siai\\Sbw_00a.v12", "siai\\Sbw_00b.v12", "siai\\Sbw_01a.v12",
      "siai\\Sbw_01b.v12", "siai\\Sbw_02a.v12", "siai\\Sbw_02b.v12"};
  out.insert(out.end(), std::begin(fixed), std::end(fixed));
  for (const char* k : {"021", "023", "031", "033"}) out.push_back(std::string("siai\\grtd_") + k + ".v12");
  char name[40];
  for (const char* v : {"", "s"}) {
    for (int b = 1; b <= 3; ++b) {
      std::snprintf(name, sizeof name, "siai\\run%s%d.v12", v, b);
      out.push_back(name);
    }
    for (int b = 1; b <= 3; ++b) {
      std::snprintf(name, sizeof name, "siai\\run%s%dd.v12", v, b);
      out.push_back(name);
    }
    for (int n : {4, 5, 7, 8, 9, 10, 11, 12, 15}) {
      for (const char* h : {"r", "l"}) {
        std::snprintf(name, sizeof name, "siai\\b%s%02d%s.v12", v, n, h);
        out.push_back(name);
      }
    }
    for (int n : {4, 6, 8}) {
      std::snprintf(name, sizeof name, "siai\\t_sen%s%02d.v12", v, n);
      out.push_back(name);
    }
    for (int n = 5; n <= 13; ++n) {
      for (const char* h : {"r", "l"}) {
        std::snprintf(name, sizeof name, "siai\\pit%s%02d%s.v12", v, n, h);
        out.push_back(name);
      }
    }
    for (int n = 1; n <= 3; ++n) {
      for (const char* h : {"r", "l"}) {
        std::snprintf(name, sizeof name, "siai\\b%s%02d%s.v12", v, n, h);
        out.push_back(name);
      }
    }
    for (int n = 1; n <= 4; ++n) {
      for (const char* h : {"r", "l"}) {
        std::snprintf(name, sizeof name, "siai\\pit%s%02d%s.v12", v, n, h);
        out.push_back(name);
      }
    }
  }
  return out;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(MatchPictures, ManifestListsEveryNameTheLoadersBuild) {
  const auto& m = art::Manifest();
  const std::vector<std::string> names = MatchLoadOrder();
  // stadium pairs, the fixed set with its two kept pictures, the other kept
  // pictures, then team sets and pairs in both variants.
  EXPECT_EQ(names.size(), 8u + 128u + 2u + 4u + 2u * (24u + 21u + 6u + 8u));
  for (const std::string& n : names) EXPECT_NE(art::Manifest_Find(m, Trimmed(n)), nullptr) << n;
}

TEST(MatchPictures, ManifestLeavesOutWhatNoLoaderAsksFor) {
  const auto& m = art::Manifest();
  // Batter numbers 06, 13 and 14 have no pictures and no overlays.
  for (const char* n : {"siai\\b06r.v12", "siai\\b13r.v12", "siai\\b14r.v12", "siai\\b06l.v12",
                        "siai\\BTS01_06R.v12", "siai\\BTS01_07R.v12", "siai\\bs06r.v12", "siai\\pits14r.v12"}) {
    EXPECT_EQ(art::Manifest_Find(m, n), nullptr) << n;
  }
}

// Every picture a match loads, in the loaders' order and spelled as they
// spell it (two names end in a blank), comes out of the build's archive
// without a message box.
TEST(MatchPictures, TheBuildsArchiveServesEveryLoadInOrder) {
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  platform::Headless_ClearMessageBoxLog();
  for (const std::string& n : MatchLoadOrder()) {
    Picture pic;
    EXPECT_EQ(Pict_Load(pic, n.c_str(), nullptr), 0) << n;
    EXPECT_GT(Pict_FrameCount(pic), 0) << n;
  }
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  Pict_CloseArchive();
  GameDirectory[0] = 0;
}

}  // namespace

// ---- The figure rig ----------------------------------------------------------

namespace {

struct SheetRow {
  const char* sheet;
  int action;  // the action row whose frame count sets the sheet's layout
};

// The field sheets and the action rows that draw them.
const SheetRow kFieldSheets[] = {
    {"s01", 0},  {"s02", 2},  {"s03", 3},  {"s04", 4},  {"s05", 5},  {"s06", 20}, {"s07", 15}, {"s08", 13},
    {"s09", 22}, {"s10", 21}, {"s11", 19}, {"s12", 14}, {"s13", 45}, {"c01", 0},  {"c02", 2},  {"c03", 3},
    {"c04", 4},  {"c05", 5},  {"c06", 20}, {"c07", 15}, {"c09", 22}, {"c10", 21}, {"c11", 19}, {"r01", 11},
    {"r02", 16}, {"r03", 17}, {"r04", 18}, {"m01", 30}, {"m02", 31}, {"a01", 33}, {"a02", 34}, {"k01", 40},
    {"k02", 41}, {"k04", 42}, {"k05", 48}, {"f15-1", 43}, {"f15-2", 44}, {"f15-3", 46}, {"f15-4", 47}, {"f15-5", 47}};

TEST(FigureRig, SheetsHoldEightFacingsOfTheirActionRow) {
  for (const SheetRow& s : kFieldSheets) {
    const auto* keys = art::Figure_FieldPoses(s.sheet);
    ASSERT_NE(keys, nullptr) << s.sheet;
    const int per = Field_ActionRow(s.action)[2];
    const std::vector<art::Frame> frames = art::Figure_Sheet(*keys, per, {});
    ASSERT_EQ(static_cast<int>(frames.size()), 8 * per) << s.sheet;
    // Every picture frame the row can show, in every facing, exists.
    int highest = 0;
    for (int i = kActionFirstFrame; Field_ActionRow(s.action)[i] != 255; ++i) {
      highest = std::max<int>(highest, Field_ActionRow(s.action)[i]);
    }
    EXPECT_LT(7 * per + highest, static_cast<int>(frames.size())) << s.sheet;
  }
}

TEST(FigureRig, SameInputGivesTheSameBytesAndFacingsDiffer) {
  const auto* keys = art::Figure_FieldPoses("s05");
  ASSERT_NE(keys, nullptr);
  const auto a = art::Figure_Sheet(*keys, 12, {});
  const auto b = art::Figure_Sheet(*keys, 12, {});
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].canvas.px, b[i].canvas.px) << i;
  EXPECT_EQ(art::EncodeV12(a), art::EncodeV12(b));
  // Toward home, left, away and right are four different pictures, and the
  // steps of an action move.
  for (int f = 0; f < 8; ++f) {
    for (int g = f + 1; g < 8; ++g) EXPECT_NE(a[f * 12 + 6].canvas.px, a[g * 12 + 6].canvas.px) << f << " " << g;
  }
  EXPECT_NE(a[0].canvas.px, a[6].canvas.px);
}

// Uniform pixels stay in the block of the side that wears them; the rest of
// the figure keeps out of both blocks; the feet stand where the field draw
// puts them.
TEST(FigureRig, ColoursStayInTheirSidesBlock) {
  for (int side = 0; side < 2; ++side) {
    for (bool special : {false, true}) {
      art::FigureLook look;
      look.side = side;
      look.special = special;
      look.right = art::Held::Ball;
      const auto frames = art::Figure_Sheet(*art::Figure_FieldPoses("r01"), 10, look);
      const int lo = side ? 52 : 22, hi = side ? 81 : 51;
      int uniform = 0;
      for (const art::Frame& f : frames) {
        for (std::uint8_t v : f.canvas.px) {
          if (v >= 22 && v <= 81) {
            EXPECT_TRUE(v >= lo && v <= hi) << int(v);
            ++uniform;
          }
        }
      }
      EXPECT_GT(uniform, 1000);
    }
  }
  art::FigureLook umpire;
  umpire.dress = art::Dress::Umpire;
  for (const art::Frame& f : art::Figure_Sheet(*art::Figure_FieldPoses("k01"), 7, umpire)) {
    for (std::uint8_t v : f.canvas.px) EXPECT_FALSE(v >= 22 && v <= 81) << int(v);
  }
  const auto stand = art::Figure_Sheet(*art::Figure_FieldPoses("s01"), 7, {});
  EXPECT_EQ(stand[0].canvas.At(30, 50), art::kShadowKey);
  bool head = false;
  for (int y = 0; y < 12; ++y) head = head || stand[0].canvas.At(30, y) != art::kKey;
  EXPECT_TRUE(head);
}

}  // namespace
