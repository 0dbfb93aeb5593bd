// The match screen's HUD, field-view panels and information-window
// pictures: each row holds every frame the match can ask for, the words on
// them come from the captions file and fit, and no match picture uses a
// uniform block it must not (the match rewrites 22..81 every half-inning).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "media/fos.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "tools/forge/art/manifest.h"
#include "tools/forge/art/match_hud.h"
#include "tools/forge/art/pictures.h"

namespace {

const art::PictureMaker* Maker(const std::string& path) {
  for (const art::PictureMaker& m : art::Pictures()) {
    if (m.path == path) return &m;
  }
  return nullptr;
}

// ---- The highest frame each rule can ask for -------------------------------------

struct Need {
  std::string path;
  int highest;
};

std::vector<Need> HighestFrames() {
  std::vector<Need> need;
  auto add = [&need](const std::string& name, int highest) { need.push_back({name, highest}); };
  auto max_of = [](std::initializer_list<int> v) { return *std::max_element(v.begin(), v.end()); };

  // Digits with the decimal point (frame 10), inning digits, scores with the dash.
  add("siai\\td_fnt00.v12", 10);
  add("siai\\ining.v12", 9);
  add("siai\\ini_kai.v12", 1);  // half-inning parity
  add("siai\\cunt_num.v12", 10);
  // Wind: vane frame = direction (0..7) + 1; meter frame = strength, the
  // base strength 0..4 plus a draw of 0..3 at every plate appearance.
  add("siai\\td_wind.v12", 7 + 1);
  add("siai\\td_mater.v12", 4 + 3);
  add("siai\\Td_bcnt.v12", 2);  // 0 ball, 1 out, 2 strike
  // Timer: n = ceil((T - c) / 2) segments for T = 86 and 43, 21 - c for
  // setting 2, from c = 0; segment s is frame s.
  int segments = 0;
  for (int t : {86, 43}) segments = std::max(segments, (t + 1) / 2);
  segments = std::max(segments, 21);
  add("siai\\timer_gauge.v12", segments - 1);
  // Internet lamps: blink / 5 + 1 with the blink counter 0..39; side marks 0, 1.
  add("siai\\net1.v12", 39 / 5 + 1);
  add("siai\\net2.v12", 1);
  // Calls: the pitching view's {0 ball, 1 strike, 3 strike-out, 5 change,
  // 6 game set, 7 four balls, 8 dead ball}, the waiting caption 14, the
  // field view's calls below 100 {3, 4, 5, 6, 9} (12 goes to mess3).
  add("siai\\mess.v12", max_of({0, 1, 3, 5, 6, 7, 8, 14, 3, 4, 5, 6, 9}));
  // Home run by caption variant 0..3: frames 0, 1, 2, 3.
  add("siai\\mess2.v12", 3);
  add("siai\\mess3.v12", 1);  // 0 call 110, 1 call 12
  // Pitch names {2, 3, 4, 5, 6, 8, 1} by type 0..6, type 4 of a left arm 7.
  add("siai\\kyusyu.v12", max_of({2, 3, 4, 5, 6, 8, 1, 7}));
  add("siai\\pcfnt_nm.v12", 9);
  // Play indicator: error caption 1..9 + 2, the throw caption 2, the hit 1.
  add("siai\\td_rhpt.v12", 9 + 2);
  // Radar marks by the direction table.
  add("siai\\run_mark.v12", max_of({0, 1, 7, 5, 3, 3, 1, 7, 0, 6, 2}));
  // Mound talk: 3 x row (0..2) + (counter / 10) mod 3.
  add("siai\\Siai_fuk.v12", 3 * 2 + 2);
  // Position digits: codes 0..8, 14 (pinch runner) and 15 (pinch hitter);
  // frame code or code - 5, the current batter's code + 11 or code + 6.
  int digit = 0;
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 15}) {
    digit = std::max({digit, code < 9 ? code : code - 5, code < 9 ? code + 11 : code + 6});
  }
  add("siai\\tm_kazuab.v12", digit);
  add("siai\\td_frm_b.v12", 1);  // left, right
  // Information windows: tabs 4t + 3 (two, two and three tabs), the
  // button's pressed frame 3, the type mark's hidden frame 3, the season
  // panels' frame 1, the orders' special set 10.
  add("siai\\SubW1_tag.v12", 4 * 1 + 3);
  add("siai\\SubW2_tag.v12", 4 * 1 + 3);
  add("siai\\SubW3_tag.v12", 4 * 2 + 3);
  add("siai\\Sbw_bt0.v12", 3);
  add("siai\\Sbw_mk0.v12", 3);
  add("siai\\Sbw_ob0.v12", 1);
  add("siai\\Sbw_ob1.v12", 1);
  add("siai\\Sh_tip.v12", 10);
  // Result cards: backgrounds 0..2, fielder bytes 0..8, codes 0..13, markers 1..3.
  add("siai\\tsbr_bg.v12", 2);
  add("siai\\tdbr_f01.v12", 8);
  add("siai\\tdbr_f02.v12", 13);
  add("siai\\tdbr_f03.v12", 3);
  // The shared set: condition 0..6 x 4 + blink phase (0..19) / 5, and the
  // hidden-value mark.
  add("pvlist\\tych.v12", 4 * 6 + 19 / 5);
  add("system\\Alphabet.v12", 8);
  // Pictures drawn with frame 0 only.
  for (const char* one : {"td_frm_p", "timer_base", "t_base",    "net0",     "pcfnt_km",   "steal",       "vs_font",
                          "lader",    "b-box",      "fld_sc_bg", "grd_pts",  "sc_brd_bar", "fld_next_bg", "t_base3",
                          "Tm_boad",  "Tm_pts",     "Sbw_00a",   "Sbw_00b",  "Sbw_01a",    "Sbw_01b",     "Sbw_02a",
                          "Sbw_02b",  "Sh_base",    "Sub_sbld",  "Sub_scbr", "tdbr_f04",   "font2",       "ssmn",
                          "tdsd_fnt", "t_base2",    "fk_0000",   "fk_0001",  "tm_ptlt"}) {
    add(std::string("siai\\") + one + ".v12", 0);
  }
  return need;
}

TEST(MatchArtHud, RowsHoldEveryFrameTheRulesAskFor) {
  const auto& m = art::Manifest();
  for (const Need& n : HighestFrames()) {
    SCOPED_TRACE(n.path);
    const art::ManifestEntry* e = art::Manifest_Find(m, n.path);
    ASSERT_NE(e, nullptr);
    EXPECT_GT(e->frames, n.highest);
    EXPECT_GT(e->width, 0);
    EXPECT_NE(e->key, '-');
    const art::PictureMaker* maker = Maker(n.path);
    ASSERT_NE(maker, nullptr) << "not drawn";
    EXPECT_GT(static_cast<int>(maker->draw().size()), n.highest);
  }
}

// The panels draw frame 34 + s for the batting sign s and 52 + d for the
// fielding order d; each frame carries the mark of its sign.
TEST(MatchArtHud, SignFramesOfTheMiniIconsCarryTheirSigns) {
  struct Case {
    int frame;
    const char* mark;
    const char* sign;
  };
  const Case cases[] = {
      {34, "任", "leave it"},       {35, "待", "take"},          {36, "バ", "bunt"},
      {37, "エ", "hit and run"},    {38, "ス", "slash"},         {39, "ク", "squeeze"},
      {40, "右", "aim right"},      {41, "ミ", "contact swing"}, {42, "一", "power swing"},
      {43, "直", "fastball"},       {44, "変", "breaking ball"}, {52, "", "no order"},
      {53, "外", "pitch-out"},      {54, "敬", "intentional walk"}, {55, "長", "long-hit alert"},
      {56, "盗", "steal alert"},    {57, "直", "many fastballs"}, {58, "変", "many breaking balls"},
  };
  for (const Case& c : cases) EXPECT_STREQ(art::MiniIconMark(c.frame), c.mark) << c.sign << " (frame " << c.frame << ")";
}

TEST(MatchArtHud, WordsComeFromTheCaptionsFileAndFitTheirBoxes) {
  std::string report;
  EXPECT_TRUE(art::MatchHud_CheckWords(&report)) << report;
}

// Digits read apart from each other, and the position digit keeps to the
// 14 x 16 box at (2, 3) that the batter window clips it to.
TEST(MatchArtHud, DigitsDifferAndPositionDigitsStayInTheirBox) {
  for (const char* path : {"siai\\td_fnt00.v12", "siai\\ining.v12", "siai\\cunt_num.v12", "siai\\pcfnt_nm.v12"}) {
    const std::vector<art::Frame> f = Maker(path)->draw();
    for (int a = 0; a < 10; ++a) {
      for (int b = a + 1; b < 10; ++b) EXPECT_NE(f[a].canvas.px, f[b].canvas.px) << path << " " << a << " " << b;
    }
  }
  const std::vector<art::Frame> digits = Maker("siai\\tm_kazuab.v12")->draw();
  for (std::size_t n = 0; n < digits.size(); ++n) {
    const art::Canvas& c = digits[n].canvas;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        if (x < 2 || y < 3) {
          EXPECT_EQ(c.At(x, y), art::kKey) << n << " at " << x << "," << y;
        }
      }
    }
    if (n >= 11) {
      EXPECT_NE(c.px, digits[n - 11].canvas.px) << "highlighted " << n;
    }
  }
}

// The condition faces serve frame 4 x condition + blink phase: seven
// conditions of four phases, the faces different, the phases moving.
TEST(MatchArtHud, ConditionFacesServeEveryConditionAndPhase) {
  const std::vector<art::Frame> f = Maker("pvlist\\tych.v12")->draw();
  ASSERT_GE(f.size(), 28u);
  for (int a = 0; a < 7; ++a) {
    EXPECT_NE(f[4 * a].canvas.px, f[4 * a + 2].canvas.px) << "condition " << a << " does not blink";
    for (int b = a + 1; b < 7; ++b) EXPECT_NE(f[4 * a].canvas.px, f[4 * b].canvas.px) << a << " " << b;
  }
  const std::vector<art::Frame> letters = Maker("system\\Alphabet.v12")->draw();
  ASSERT_GE(letters.size(), 9u);
  EXPECT_NE(letters[8].canvas.px, letters[7].canvas.px);
}

// ---- Palette blocks -------------------------------------------------------------------

enum class Block {
  Scenery,   // scenery, HUD, windows, effects without a shadow: nothing in 22..82
  Shadowed,  // fixed-colour figures and effects drawn shadowed: 82 only, never 22..81
  Fielding,  // fielding side's figures: uniform 22..51, never 52..81
  Batting,   // batting side's figures and number overlays: 52..81, never 22..51
};

struct ClassRow {
  const char* pattern;  // the whole base name, lower case
  Block block;
};

// Every siai\ picture, by name.
const ClassRow kClasses[] = {
    // Stadiums and their insets; the emblems; HUD, panels, captions and windows.
    {"ground[1235]|grtd_0[1235]|grtd_0[123][13]", Block::Scenery},
    {"ptksyo01[abc]", Block::Scenery},
    {"td_fnt00|td_frm_[pb]|timer_base|timer_gauge|t_base[23]?|ining|ini_kai|cunt_num|td_wind|td_mater|td_bcnt|"
     "td_nmbr|td_nplt|net[012]|mess[23]?|kyusyu|pcfnt_nm|pcfnt_km|td_rhpt|steal|vs_font|lader|run_mark|siai_fuk|"
     "b-box|fld_sc_bg|grd_pts|sc_brd_bar|fld_next_bg|tm_boad|tm_pts|tm_kazuab|tm_ptlt|sbw_0[012][ab]|subw[123]_tag|"
     "sbw_bt0|sbw_mk0|sbw_ob[01]|sh_base|sh_tip|sub_sbld|sub_scbr|tsbr_bg|tdbr_f0[1-4]|font2|ssmn|tdsd_fnt|fk_000[01]",
     Block::Scenery},
    // Overlays and effects: balloons, moods, auras, slide dust.
    {"hatena|bikkuri|hiyoko|ase|ikn|idn|r0[34]sn", Block::Scenery},
    // The balls (their shadow frames use the key) and the umpires: the
    // plate umpire's and the base umpires' sheets.
    {"ball|t_ball|m0[12]|a0[12]", Block::Shadowed},
    // The fielding side: fielders, catcher, pitcher bodies, the defence
    // markers, the second file's bow and walk of the opening scene, the
    // mound-visit messenger's run and the mound-visit gestures.
    {"s(0[1-9]|1[0-3])|c(0[1-7]|09|1[01])|pits?(0[1-9]|1[0-3])[rl]|t_sens?0[468]|f15-[2-5]|k05", Block::Fielding},
    // The batting side: runners, batters, number overlays, the base
    // coaches, the first file's bow and walk.
    {"r0[1-4]|runs?[123]d?|bs?(0[1-57-9]|1[0-25])[rl]|bts01_(0[1-58-9]|10)[rl]|f15-1|k0[124]", Block::Batting},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const ClassRow* ClassOf(const std::string& path) {
  std::string base = Lower(path.substr(path.find('\\') + 1));
  base = base.substr(0, base.size() - 4);  // ".v12"
  static const std::vector<std::regex> patterns = [] {
    std::vector<std::regex> v;
    for (const ClassRow& r : kClasses) v.emplace_back(r.pattern, std::regex::optimize);
    return v;
  }();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (std::regex_match(base, patterns[i])) return &kClasses[i];
  }
  return nullptr;
}

TEST(MatchArtPalette, EveryMatchPictureHasAClass) {
  int rows = 0;
  for (const art::ManifestEntry& e : art::Manifest()) {
    if (Lower(e.path).rfind("siai\\", 0) != 0) continue;
    ++rows;
    EXPECT_NE(ClassOf(e.path), nullptr) << e.path;
  }
  EXPECT_GT(rows, 250);
  EXPECT_EQ(ClassOf("siai\\grtd_01.v12")->block, Block::Scenery);
  EXPECT_EQ(ClassOf("siai\\pits13l.v12")->block, Block::Fielding);
  EXPECT_EQ(ClassOf("siai\\BTS01_10R.v12")->block, Block::Batting);
  EXPECT_EQ(ClassOf("siai\\b06r.v12"), nullptr);
}

std::string Fault(Block block, const std::set<int>& seen) {
  std::string bad;
  for (int v : seen) {
    const bool in_low = v >= 22 && v <= 51, in_high = v >= 52 && v <= 81;
    bool wrong = false;
    switch (block) {
      case Block::Scenery:
        wrong = v >= 22 && v <= 82;
        break;
      case Block::Shadowed:
        wrong = in_low || in_high;
        break;
      case Block::Fielding:
        wrong = in_high;
        break;
      case Block::Batting:
        wrong = in_low;
        break;
    }
    if (wrong) {
      bad += ' ';
      bad += std::to_string(v);
    }
  }
  return bad;
}

// Every siai\ picture of the build's archive, decoded frame by frame, and
// the shared pictures the match draws into its views.
TEST(MatchArtPalette, PicturesKeepToTheirBlocks) {
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  platform::Headless_ClearMessageBoxLog();
  int checked = 0;
  for (const art::PictureMaker& maker : art::Pictures()) {
    const bool siai = maker.path.rfind("siai\\", 0) == 0;
    const bool shared = maker.path == "pvlist\\tych.v12" || maker.path == "system\\Alphabet.v12";
    if (!siai && !shared) continue;
    SCOPED_TRACE(maker.path);
    const ClassRow* row = siai ? ClassOf(maker.path) : nullptr;
    if (siai) {
      ASSERT_NE(row, nullptr) << "no class";
    }
    Picture pic;
    ASSERT_EQ(Pict_Load(pic, maker.path.c_str(), nullptr), 0);
    std::array<bool, 256> used{};
    std::vector<std::uint8_t> px;
    for (std::uint32_t n = 0; n < Pict_FrameCount(pic); ++n) {
      const int w = Pict_GetFrameWidth(pic, n), h = Pict_GetFrameHeight(pic, n);
      px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      Pict_DecodeFrame(px.data(), Pict_FrameHeader(pic, n), Pict_FrameRows(pic, n));
      for (std::uint8_t v : px) used[v] = true;
    }
    std::set<int> seen;
    for (int v = 0; v < 256; ++v) {
      if (used[static_cast<std::size_t>(v)]) seen.insert(v);
    }
    EXPECT_EQ(Fault(row ? row->block : Block::Scenery, seen), "");
    ++checked;
  }
  EXPECT_GT(checked, 60);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  Pict_CloseArchive();
  GameDirectory[0] = 0;
}

}  // namespace
