// The picture manifest, the art kit and the picture archive of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "media/fos.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/win_kernel.h"
#include "platform/win_gdi.h"
#include "tools/forge/art/art_resources.h"
#include "tools/forge/art/art.h"
#include "tools/forge/art/manifest.h"
#include "tools/forge/art/pictures.h"
#include "tests/tools/drawn_pictures.h"

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every string literal of the game's sources that names a picture: the
// text between quotes ending in ".v12" (any case), escapes undone.
struct SourceName {
  std::string name;
  std::string where;
};

// The text of a C++ source without its comments (strings and character
// literals kept), so that a name quoted in a comment does not count.
std::string WithoutComments(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      out += c;
      for (++i; i < s.size() && s[i] != c && s[i] != '\n'; ++i) {
        out += s[i];
        if (s[i] == '\\' && i + 1 < s.size()) out += s[++i];
      }
      if (i < s.size()) out += s[i];
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      out += '\n';
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) ++i;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<SourceName> PictureNamesInSources(const fs::path& root) {
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.[vV]12)")re");
  std::vector<SourceName> out;
  for (const char* folder : {"app", "media", "data", "season", "match", "matchui", "screens", "net", "plugin"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream f(entry.path());
      std::stringstream text;
      text << f.rdbuf();
      const std::string s = WithoutComments(text.str());
      for (auto it = std::sregex_iterator(s.begin(), s.end(), literal); it != std::sregex_iterator(); ++it) {
        std::string name;
        const std::string raw = (*it)[1];
        for (std::size_t i = 0; i < raw.size(); ++i) {
          if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
          name += raw[i];
        }
        out.push_back({name, fs::relative(entry.path(), root).string()});
      }
    }
  }
  return out;
}

// A printf pattern of a name ("pit%02dr.v12") as a regular expression.
std::regex PatternOf(const std::string& name) {
  std::string re;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '%') {
      std::size_t j = i + 1;
      while (j < name.size() && (std::isdigit(static_cast<unsigned char>(name[j])) || name[j] == 'l')) ++j;
      re += name[j] == 's' ? ".+" : "[0-9]+";
      i = j;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      re += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else {
      re += std::string("\\") + c;
    }
  }
  return std::regex(re);
}

TEST(PictureManifest, ParsesAndHoldsEveryNamedPicture) {
  const auto& m = art::Manifest();
  ASSERT_GT(m.size(), 1000u) << "the compiled-in manifest did not parse";
  std::set<std::string> folders;
  for (const auto& e : m) folders.insert(Upper(e.path.substr(0, e.path.find('\\'))));
  EXPECT_EQ(folders.size(), 56u);
  for (const char* p : {"system\\Alphabet.v12", "SYSTEM/ALPHABET.V12", "icon\\IC_MINI_00.V12", "message\\F_mask.V12",
                        "gakkou\\GAK_WALL6d.v12", "ob\\OB_Ric4e.v12"}) {
    EXPECT_NE(art::Manifest_Find(m, p), nullptr) << p;
  }
  EXPECT_EQ(art::Manifest_Find(m, "system\\Alphabet"), nullptr);
  EXPECT_EQ(art::Manifest_Find(m, "message\\Alphabet.v12"), nullptr);
}

TEST(PictureManifest, RejectsMalformedLines) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"# comment\n\nsystem\\a.v12 | 2 | 16x8 | t | letters\n", true},
      {"system\\a.v12 | - | - | - | later\n", true},
      {"system\\a.v12 | 2 | 16x8 | t\n", false},               // a field missing
      {"a.v12 | 2 | 16x8 | t | no folder\n", false},
      {"system\\a.bmp | 2 | 16x8 | t | not a picture\n", false},
      {"system\\a.v12 | 0 | 16x8 | t | no frames\n", false},
      {"system\\a.v12 | 2 | 16 | t | size without height\n", false},
      {"system\\a.v12 | 2 | 16x8 | x | bad key\n", false},
      {"system\\a.v12 | 2 | 16x8 | t | one\nSYSTEM\\A.V12 | 2 | 16x8 | t | twice\n", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto m = art::Manifest_Parse(c.text, &error);
    EXPECT_EQ(!m.empty(), c.ok) << c.text << error;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

// The program must ask only for pictures the manifest knows: a name with a
// folder by its whole path, a bare name (joined to a folder at run time)
// by its file name, a numbered pattern by at least one member.
TEST(PictureManifest, CoversEveryPictureTheSourcesName) {
  const auto& m = art::Manifest();
  std::set<std::string> paths, bases;
  for (const auto& e : m) {
    paths.insert(Upper(e.path));
    bases.insert(Upper(BaseName(e.path)));
  }
  const std::vector<SourceName> names = PictureNamesInSources(ZRN_SOURCE_DIR);
  EXPECT_FALSE(names.empty()) << "no picture names found in the sources: the scan is broken";
  for (const SourceName& s : names) {
    std::string name = s.name;
    std::replace(name.begin(), name.end(), '/', '\\');
    if (Upper(name).rfind("V12\\", 0) == 0) name = name.substr(4);
    if (name.find('%') != std::string::npos) {
      const std::regex re = PatternOf(name);
      const std::set<std::string>& pool = name.find('\\') != std::string::npos ? paths : bases;
      EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const std::string& p) { return std::regex_match(p, re); }))
          << s.where << " names " << s.name << ", which matches no picture of the manifest";
    } else if (name.find('\\') != std::string::npos) {
      EXPECT_TRUE(paths.count(Upper(name))) << s.where << " names " << s.name << ", which the manifest lacks";
    } else {
      EXPECT_TRUE(bases.count(Upper(name))) << s.where << " names " << s.name << ", which the manifest lacks";
    }
  }
}

TEST(PictureManifest, CommentsAreNotScanned) {
  EXPECT_EQ(WithoutComments("a(\"x//y\"); // \"b\\c.v12\"\n/* \"d.v12\" */e('\"');"), "a(\"x//y\"); \ne('\"');");
}

TEST(PictureManifest, PatternOfMatchesNumberedNames) {
  EXPECT_TRUE(std::regex_match(std::string("SIAI\\PIT07R.V12"), PatternOf("siai\\pit%02dr.v12")));
  EXPECT_FALSE(std::regex_match(std::string("SIAI\\PITR.V12"), PatternOf("siai\\pit%02dr.v12")));
  EXPECT_TRUE(std::regex_match(std::string("MESSAGE\\BG0.V12"), PatternOf("message\\%s")));
}

// The drawn pictures' cases run on a sixth of the archive each (the
// pictures whose index in art::Pictures() leaves the part's number when
// divided by six), one CTest test a part: a part is drawn and coded once
// for its cases, and no test draws the whole archive alone.
constexpr std::size_t kParts = 6;

class DrawnPictures : public ::testing::TestWithParam<std::size_t> {
 protected:
  static std::size_t Part() { return GetParam(); }
  // The indices of this part's pictures in art::Pictures().
  static std::vector<std::size_t> Indices() {
    std::vector<std::size_t> out;
    for (std::size_t i = Part(); i < art::Pictures().size(); i += kParts) out.push_back(i);
    return out;
  }
  static const std::vector<std::vector<art::Frame>>& Drawn() { return arttest::DrawnPart(Part(), kParts); }
  // Picture i's V12 image, coded once from the program's one drawing.
  static const std::vector<std::uint8_t>& Coded(std::size_t i) {
    static std::vector<std::vector<std::uint8_t>> coded(art::Pictures().size());
    static std::vector<char> done(art::Pictures().size(), 0);
    if (!done[i]) {
      coded[i] = art::EncodeV12(Drawn()[i]);
      done[i] = 1;
    }
    return coded[i];
  }
};

// Every picture is drawn by one maker: no path twice, whatever its case.
TEST(PictureMakers, DrawEachPathOnce) {
  std::set<std::string> seen;
  for (const art::PictureMaker& maker : art::Pictures()) {
    EXPECT_TRUE(seen.insert(Upper(maker.path)).second) << maker.path << " drawn twice";
  }
}

// Every drawn picture is in the manifest with the frames, size and
// transparency it gives, and codes into a valid V12 image.
TEST_P(DrawnPictures, AgreeWithTheManifestAndCodeValidly) {
  const auto& m = art::Manifest();
  const std::vector<std::vector<art::Frame>>& drawn = Drawn();
  for (const std::size_t i : Indices()) {
    const art::PictureMaker& maker = art::Pictures()[i];
    SCOPED_TRACE(maker.path);
    const art::ManifestEntry* e = art::Manifest_Find(m, maker.path);
    ASSERT_NE(e, nullptr) << "not in the manifest";
    const std::vector<art::Frame>& frames = drawn[i];
    ASSERT_FALSE(frames.empty());
    if (e->frames > 0) {
      EXPECT_EQ(static_cast<int>(frames.size()), e->frames);
    }
    if (e->width > 0) {
      EXPECT_EQ(frames[0].canvas.w, e->width);
      EXPECT_EQ(frames[0].canvas.h, e->height);
    }
    if (e->key != '-') {
      EXPECT_EQ(frames[0].key >= 0 ? 't' : 'o', e->key);
    }
    for (const art::Frame& f : frames) {
      ASSERT_GT(f.canvas.w, 0);
      ASSERT_GT(f.canvas.h, 0);
      if (f.key >= 0) {
        // A sprite's ink is never the key itself drawn by mistake: at least
        // one pixel shows.
        EXPECT_TRUE(std::any_of(f.canvas.px.begin(), f.canvas.px.end(), [&](std::uint8_t v) { return v != f.key; }) ||
                    maker.path.find("MINI") != std::string::npos || maker.path.find("Ssmn_0") != std::string::npos ||
                    maker.path.find("Nm_nmb") != std::string::npos ||
                    maker.path.find("EX_FON") != std::string::npos ||
                    maker.path.find("RECORDTTL") != std::string::npos);  // codes without a phrase
      }
    }
    const std::vector<std::uint8_t>& image = Coded(i);
    ASSERT_TRUE(Pict_ValidateImage(image.data(), static_cast<std::uint32_t>(image.size())));
  }
}

// The hair passes through a work surface whose empty colour is 1, and the
// masks cut it with colour 1: hair must never use it, masks nothing else.
TEST(DrawnPictures, HairAvoidsTheMaskColourAndMasksUseOnlyIt) {
  int checked = 0;
  for (const art::PictureMaker& maker : art::Pictures()) {
    const bool hair = maker.path.find("_hair") != std::string::npos;
    const bool mask = maker.path.find("F_mask") != std::string::npos;
    if (!hair && !mask) continue;
    ++checked;
    for (const art::Frame& f : arttest::Drawn(maker)) {
      ASSERT_EQ(f.key, art::kKey) << maker.path;
      for (std::uint8_t v : f.canvas.px) {
        if (hair) {
          ASSERT_NE(v, art::kMaskInk) << maker.path;
        } else {
          ASSERT_TRUE(v == art::kKey || v == art::kMaskInk) << maker.path;
        }
      }
    }
  }
  EXPECT_EQ(checked, 5);
}

// The coded frames give back exactly the drawn pixels, keyed pixels left
// transparent.
TEST(ArtKit, CodedFramesDecodeToTheCanvas) {
  art::Canvas c(9, 6, art::kKey);
  art::FillEllipse(c, 1, 1, 7, 4, 100);
  art::Line(c, 0, 5, 8, 0, 30);
  art::Frame sprite{c, art::kKey};
  art::Frame opaque{c, -1};
  const std::vector<std::uint8_t> image = art::EncodeV12({sprite, opaque});
  ASSERT_FALSE(image.empty());
  auto* block = static_cast<std::uint8_t*>(Mem_Alloc(image.size()));
  std::copy(image.begin(), image.end(), block);
  Picture pic;
  ASSERT_EQ(Pict_Attach(pic, block, static_cast<std::uint32_t>(image.size())), 0);
  ASSERT_EQ(Pict_FrameCount(pic), 2);
  for (std::uint32_t n = 0; n < 2; ++n) {
    std::vector<std::uint8_t> out(c.px.size(), 77);
    Pict_DecodeFrame(out.data(), Pict_FrameHeader(pic, n), Pict_FrameRows(pic, n));
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::uint8_t want = n == 0 && c.px[i] == art::kKey ? 77 : c.px[i];
      ASSERT_EQ(out[i], want) << "frame " << n << " pixel " << i;
    }
  }
  // Frame 0 carries the game palette.
  const std::vector<std::uint8_t> palette = art::PaletteBytes();
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), Pict_FramePalette(pic, 0)));
}

TEST(ArtKit, PrimitivesStayInsideTheCanvasAndFillWhatTheyShould) {
  art::Canvas c(20, 10, 0);
  art::FillRect(c, -5, -5, 10, 10, 9);     // clipped at the top-left
  art::FillRect(c, 15, 5, 100, 100, 8);    // clipped at the bottom-right
  EXPECT_EQ(c.At(0, 0), 9);
  EXPECT_EQ(c.At(4, 4), 9);
  EXPECT_EQ(c.At(5, 5), 0);
  EXPECT_EQ(c.At(19, 9), 8);
  EXPECT_EQ(c.At(14, 9), 0);
  const std::vector<std::uint8_t> before = c.px;
  art::FillRect(c, 30, 2, 5, 5, 7);    // wholly right of the canvas
  art::FillRect(c, -12, 2, 5, 5, 7);   // wholly left
  art::FrameRect(c, 25, -3, 4, 20, 7);
  EXPECT_EQ(c.px, before);
  art::Canvas p(10, 10, 0);
  art::FillPolygon(p, {{0, 0}, {10, 0}, {10, 10}}, 5);  // the upper-right half
  EXPECT_EQ(p.At(9, 0), 5);
  EXPECT_EQ(p.At(0, 9), 0);
  int filled = 0;
  for (std::uint8_t v : p.px) filled += v == 5;
  EXPECT_NEAR(filled, 50, 6);
  art::Canvas e(12, 12, 0);
  art::FillEllipse(e, 0, 0, 12, 12, 3);
  EXPECT_EQ(e.At(6, 6), 3);
  EXPECT_EQ(e.At(0, 0), 0);
  EXPECT_EQ(e.At(6, 0), 3);
}

TEST(ArtKit, LabelsUseTheInkAndLandInTheBox) {
  art::Canvas c(60, 20, art::kKey);
  art::TextStyle ts{12, 120};
  const int w = art::TextWidth("ＯＫボタン", ts);
  EXPECT_EQ(w, 60);  // five full-width characters of a 12-pixel face
  art::TextCentred(c, 0, 0, 60, 20, "ＯＫ", ts);
  int ink = 0, left = 60, right = -1;
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      const std::uint8_t v = c.At(x, y);
      ASSERT_TRUE(v == art::kKey || v == 120);
      if (v == 120) {
        ++ink;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_GE(left, 15);  // 24 pixels of text centred in 60
  EXPECT_LE(right, 45);
}

// A region plate is 24 pixels wide: a three-character region name is set
// small enough to stay on the plate's face, off its rim.
TEST(ArtKit, APlateKeepsAWideLabelOnItsFace) {
  for (const char* label : {"北信越", "北海道", "東北"}) {
    SCOPED_TRACE(label);
    art::Canvas bare(40, 16, art::kKey), named(40, 16, art::kKey);
    art::Plate(bare, 8, 0, 24, 16, {90, 130, 190}, "", 10);
    art::Plate(named, 8, 0, 24, 16, {90, 130, 190}, label, 10);
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool face = x > 8 && x < 31;
        if (!face) {
          ASSERT_EQ(named.At(x, y), bare.At(x, y)) << x << "," << y;
        } else if (named.At(x, y) != bare.At(x, y)) {
          ++ink;
        }
      }
    }
    EXPECT_GT(ink, 20);
  }
}

TEST(ArtKit, NearestColourIsAGameColour) {
  for (int r : {0, 128, 255}) {
    for (int g : {0, 200}) {
      const std::uint8_t i = art::Near(r, g, 40);
      EXPECT_GE(i, 10);
      EXPECT_LE(i, 245);
      EXPECT_NE(i, art::kShadowKey);
    }
  }
  EXPECT_EQ(art::Near(255, 255, 255), art::kWhite);
}

// The frames and menus find their bitmaps by number, at the sizes they
// lay themselves out by.
TEST(Resources, EveryFrameAndMenuBitmapIsRegistered) {
  ArtResources_Register();
  struct Want {
    int id, w, h;
  };
  std::vector<Want> want = {{200, 300, 300}, {201, 32, 32},  {203, 16, 16},  {205, 16, 8},  {206, 8, 16},
                            {208, 148, 20},  {209, 148, 20}, {210, 16, 15},  {211, 16, 15}, {212, 96, 12},
                            {213, 96, 12},   {216, 256, 12}, {217, 256, 12}};
  for (int id = 220; id <= 357; ++id) want.push_back({id, 16, 16});
  // The network mode's boxes and the member picture's row.
  for (const Want& w : {Want{167, 376, 464}, Want{169, 340, 108}, Want{170, 376, 424}, Want{171, 338, 376},
                        Want{173, 376, 284}, Want{174, 360, 290}, Want{190, 376, 424}, Want{386, 32, 40},
                        Want{387, 32, 40}})
    want.push_back(w);
  for (const Want& w : want) {
    HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(w.id), RT_BITMAP);
    ASSERT_NE(r, nullptr) << w.id;
    const auto* h = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, r)));
    ASSERT_NE(h, nullptr) << w.id;
    EXPECT_EQ(h->biWidth, w.w) << w.id;
    EXPECT_EQ(h->biHeight, w.h) << w.id;
    EXPECT_EQ(h->biBitCount, 8) << w.id;
    EXPECT_EQ(SizeofResource(nullptr, r), 40u + 1024u + static_cast<DWORD>(((w.w + 3) & ~3) * w.h)) << w.id;
  }
  // Any program instance reads the program's own table.
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x400000));
  EXPECT_NE(LoadIconA(instance, MAKEINTRESOURCEA(201)), nullptr);
  // The room and chat icons, read through the program's own module.
  for (int id : {161, 162, 163, 164}) {
    EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON), nullptr) << id;
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)), nullptr) << id;
  }
}

// The pictures start-up loads, in its order: 63 shared pictures, 21 of the
// player list and the mini icon. None may be missing.
const char* const kStartupPictures[] = {
    "system\\Alphabet.v12", "system\\Nm_nmb2.v12", "system\\Nm_nmbr.v12", "system\\Nplt_1.v12", "system\\Nplt_2.v12",
    "system\\Nplt_3.v12", "system\\Ssmn_sb.v12", "system\\Ssmn_td.v12", "system\\Ssmn_01a.v12", "system\\Ssmn_01c.v12",
    "system\\Ssmn_02a.v12", "system\\Ssmn_02c.v12", "system\\SSFN1_B.V12", "system\\SSFN1_W.V12", "system\\SSFN2_B.V12",
    "system\\SSFN2_W.V12", "system\\tych.v12", "system\\Ssmn_dh.v12", "system\\Ssmn_th.v12", "system\\Nm_nmb3.v12",
    "message\\face.v12", "message\\body.v12", "message\\fuku.v12", "message\\option.v12", "message\\Boy_eye0.v12",
    "message\\Boy_hair.v12", "message\\BOY_MOUTH0.V12", "message\\Girl_eye0.v12", "message\\Girl_hair.v12",
    "message\\Girl_MOUTH0.V12", "message\\Oyaji_eye.v12", "message\\Oyaji_hair.v12", "message\\Oyaji_MOUTH0.V12",
    "message\\Okan_eye.v12", "message\\Okan_hair.v12", "message\\Okan_MOUTH.V12", "siai\\td_nmbr.v12", "siai\\Td_nplt.v12",
    "system\\SSFN1_R.V12", "system\\SSpt_01.V12", "system\\SSpt_02.V12", "message\\Boy_eye1.v12", "message\\Boy_eye2.v12",
    "message\\Boy_eye3.v12", "message\\Boy_eye4.v12", "message\\BOY_MOUTH1.V12", "message\\Girl_eye1.v12",
    "message\\Girl_eye2.v12", "message\\Girl_MOUTH1.V12", "message\\Oyaji_MOUTH1.V12", "system\\Mnm_pt01.v12",
    "message\\Okan_fuku.V12", "message\\Oyaji_fuku.V12", "message\\boy_fuku.V12", "message\\girl_fuku.V12",
    "message\\F_mask.V12", "message\\bg1.v12", "message\\bg0.v12", "sensyu_i\\Sspt_bat.v12", "mini\\MINIPT.v12",
    "mini\\MINIPOS.v12", "system\\Push01.v12", "team_i\\gsrenpt.v12", "pvlist\\Nm_nmb2.v12", "pvlist\\Nm_nmbr.v12",
    "pvlist\\Nplt_1.v12", "pvlist\\Nplt_2.v12", "pvlist\\Nplt_3.v12", "pvlist\\Ssmn_sb.v12", "pvlist\\Ssmn_td.v12",
    "pvlist\\Ssmn_01a.v12", "pvlist\\Ssmn_01c.v12", "pvlist\\Ssmn_02a.v12", "pvlist\\Ssmn_02c.v12", "pvlist\\tych.v12",
    "pvlist\\Ssmn_dh.v12", "pvlist\\Ssmn_th.v12", "pvlist\\Nm_nmb3.v12", "pvlist\\Mnm_pt01.v12", "pvlist\\PfScSe05.v12",
    "pvlist\\Tokparts.v12", "pvlist\\Pfscse03.v12", "pvlist\\Pfscse06.v12", "pvlist\\Pfscse07.v12",
    "icon\\IC_MINI_00.V12"};

TEST(PictureArchive, StartUpFindsItsSharedPicturesAndTheMiniIcon) {
  ASSERT_EQ(std::size(kStartupPictures), 85u);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  platform::Headless_ClearMessageBoxLog();
  for (const char* name : kStartupPictures) {
    Picture pic;
    EXPECT_EQ(Pict_Load(pic, name, nullptr), 0) << name;
    EXPECT_GT(Pict_FrameCount(pic), 0) << name;
  }
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  Pict_CloseArchive();
  GameDirectory[0] = 0;
}

// The build's archive: every picture loads by its name, whatever its case.
// (With the drawn pictures' other cases: they share one drawing.) The
// archive is opened once for all the loads, as the game's loads find it
// open.
TEST_P(DrawnPictures, AreAllInTheBuildsArchive) {
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  platform::Headless_ClearMessageBoxLog();
  ASSERT_EQ(Pict_OpenArchive(), 0);
  const std::vector<std::vector<art::Frame>>& drawn = Drawn();
  for (const std::size_t i : Indices()) {
    const art::PictureMaker& maker = art::Pictures()[i];
    Picture pic;
    ASSERT_EQ(Pict_Load(pic, maker.path.c_str(), nullptr), 0) << maker.path;
    EXPECT_EQ(Pict_FrameCount(pic), drawn[i].size()) << maker.path;
  }
  Picture pic;
  EXPECT_EQ(Pict_Load(pic, "SYSTEM\\ALPHABET.V12", nullptr), 0);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  Pict_CloseArchive();
  GameDirectory[0] = 0;
}

// The build's archive holds, member for member, what this program draws
// and codes: drawing and coding give the same bytes every time, and the
// forge packed what it drew. (That a pack gives the same bytes on one and
// on several threads FosTest checks on a small folder.)
TEST_P(DrawnPictures, AreTheBuildsArchiveByteForByte) {
  FosArchive fos;
  ASSERT_EQ(Fos_Open(fos, (fs::path(ZRN_GAME_DIR) / "v12.fos").string().c_str()), 0);
  for (const std::size_t i : Indices()) {
    const std::string& path = art::Pictures()[i].path;
    const FosMember member = Fos_Extract(fos, ("v12\\" + path).c_str());
    ASSERT_EQ(member.status, FosStatus::Ok) << path;
    const std::vector<std::uint8_t>& image = Coded(i);
    EXPECT_TRUE(member.size == image.size() && std::equal(image.begin(), image.end(), member.data))
        << path << ": the build's archive differs from a fresh drawing";
    Mem_Free(member.data);
  }
  Fos_Close(fos);
  EXPECT_FALSE(fs::exists(fs::path(ZRN_GAME_DIR) / ".v12stage")) << "the forge left its stage folder behind";
}

// One test program run a part (each CTest test runs one suite).
INSTANTIATE_TEST_SUITE_P(Part0, DrawnPictures, ::testing::Values(std::size_t{0}));
INSTANTIATE_TEST_SUITE_P(Part1, DrawnPictures, ::testing::Values(std::size_t{1}));
INSTANTIATE_TEST_SUITE_P(Part2, DrawnPictures, ::testing::Values(std::size_t{2}));
INSTANTIATE_TEST_SUITE_P(Part3, DrawnPictures, ::testing::Values(std::size_t{3}));
INSTANTIATE_TEST_SUITE_P(Part4, DrawnPictures, ::testing::Values(std::size_t{4}));
INSTANTIATE_TEST_SUITE_P(Part5, DrawnPictures, ::testing::Values(std::size_t{5}));

}  // namespace
