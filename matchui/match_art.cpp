// The match window's pictures: the stadium, the loaders and releasers, and
// the MatchArt service over them.
#include "matchui/match_art.h"

#include <algorithm>
#include <cstdio>

#include "data/person.h"
#include "data/school.h"

namespace {

// Prefecture numbers that play in stadium 1; the others play in stadium 2.
constexpr std::array<int, 18> kEasternStadiumPrefectures = {4,  8,  11, 12, 13, 14, 15, 21, 23,
                                                            24, 27, 28, 29, 35, 40, 41, 46, 47};

struct StadiumPictures {
  const char* names[4];
};
// Rows follow the stadium number, columns the `which` of Siai_StadiumPicture. Rows 2 and 3 share
// their inset pictures.
constexpr StadiumPictures kStadiumPictures[4] = {
    {{"siai\\ground1.v12", "siai\\grtd_01.v12", "siai\\grtd_011.v12", "siai\\grtd_013.v12"}},
    {{"siai\\ground2.v12", "siai\\grtd_02.v12", "siai\\grtd_021.v12", "siai\\grtd_023.v12"}},
    {{"siai\\ground3.v12", "siai\\grtd_03.v12", "siai\\grtd_031.v12", "siai\\grtd_033.v12"}},
    {{"siai\\ground5.v12", "siai\\grtd_05.v12", "siai\\grtd_031.v12", "siai\\grtd_033.v12"}},
};

// The team sets: a stem, then the rest of the name; the special variant
// puts "s" after the stem.
struct SetName {
  // {"run", "1d"} gives siai\run1d.v12, or siai\runs1d.v12 in the special variant.
  const char* stem;
  const char* rest;
};
// A picture's position here is its index in MatchArtStore::batting, so reordering the names
// changes which picture each index yields.
constexpr SetName kBattingSet[kBattingTeamPictures] = {
    {"run", "1"}, {"run", "2"}, {"run", "3"}, {"run", "1d"}, {"run", "2d"}, {"run", "3d"}, {"b", "04r"}, {"b", "04l"},
    {"b", "05r"}, {"b", "05l"}, {"b", "07r"}, {"b", "07l"},  {"b", "08r"},  {"b", "08l"},  {"b", "09r"}, {"b", "09l"},
    {"b", "10r"}, {"b", "10l"}, {"b", "11r"}, {"b", "11l"},  {"b", "12r"},  {"b", "12l"},  {"b", "15r"}, {"b", "15l"},
};
// As with the batting set, the order here fixes the indices into MatchArtStore::fielding.
constexpr SetName kFieldingSet[kFieldingTeamPictures] = {
    {"t_sen", "04"}, {"t_sen", "06"}, {"t_sen", "08"}, {"pit", "05r"}, {"pit", "05l"}, {"pit", "06r"}, {"pit", "06l"},
    {"pit", "07r"},  {"pit", "07l"},  {"pit", "08r"},  {"pit", "08l"}, {"pit", "09r"}, {"pit", "09l"}, {"pit", "10r"},
    {"pit", "10l"},  {"pit", "11r"},  {"pit", "11l"},  {"pit", "12r"}, {"pit", "12l"}, {"pit", "13r"}, {"pit", "13l"},
};

void SetPath(char* out, std::size_t size, const SetName& n, bool special) {
  std::snprintf(out, size, "siai\\%s%s%s.v12", n.stem, special ? "s" : "", n.rest);
}

// Loads into `pic`; on failure marks the store (Pict_Load has shown its box).
int Load(MatchArtStore& art, Picture& pic, const char* name, std::uint8_t* palette = nullptr) {
  // `failed` is only ever raised here, never lowered, so one missing picture stays on record even
  // if later loads succeed.
  if (Pict_Load(pic, name, palette) == 0) return 0;
  art.failed = true;
  return 255;
}

const SchoolRecord* SchoolOf(const MatchContext& m, int side) { return m.side[side].school; }

// A side without a school record counts as ordinary.
bool Special(const MatchContext& m, int side) {
  const SchoolRecord* s = SchoolOf(m, side);
  return s != nullptr && Siai_TeamUsesSpecialArt(*s);
}

template <std::size_t N>
void FreeAll(std::array<Picture, N>& pics) {
  for (Picture& p : pics) Pict_Free(p);
}

// Frees the whole old set before loading, so two variants are never held together. The variant is
// recorded before the first load, and loading stops at the first missing picture: the earlier ones
// stay and the rest are left freed.
template <std::size_t N>
int LoadTeamSet(MatchArtStore& art, std::array<Picture, N>& pics, const SetName (&names)[N], bool special,
                std::uint8_t& variant) {
  FreeAll(pics);
  variant = special ? 1 : 0;
  char path[64];
  for (std::size_t i = 0; i < N; ++i) {
    SetPath(path, sizeof path, names[i], special);
    if (Load(art, pics[i], path) != 0) return 255;
  }
  return 0;
}

// Makes pair n current: nothing when it already is; else the old pair goes
// and the right then the left picture of the new one come.
int LoadPair(MatchArtStore& art, std::array<Picture, 2>& pair, std::uint8_t& loaded, const char* stem, int n,
             bool special) {
  // Packs pair and variant into one byte: pair 2 is 1 when ordinary and 11 when special. With
  // pairs 1 to 4 the ranges 0..3 and 10..13 do not meet, nor do they reach kSetNone (255), so a
  // change of variant alone also forces a load.
  const auto value = static_cast<std::uint8_t>(special ? n + 9 : n - 1);
  if (loaded == value) return 0;
  if (loaded != kSetNone) FreeAll(pair);
  // Recorded before loading, so a pair with a missing picture counts as current and is not tried
  // again until another pair is asked for.
  loaded = value;
  char path[64];
  // Special batter pair 2 reads siai\bs02r.v12, then siai\bs02l.v12. Slot 0 is the right picture
  // and slot 1 the left. The team sets' names start at 04 for "b" and 05 for "pit", so they do not
  // overlap with the pairs.
  std::snprintf(path, sizeof path, "siai\\%s%s%02dr.v12", stem, special ? "s" : "", n);
  if (Load(art, pair[0], path) != 0) return 255;
  std::snprintf(path, sizeof path, "siai\\%s%s%02dl.v12", stem, special ? "s" : "", n);
  return Load(art, pair[1], path);
}

}  // namespace

// --- Stadiums --------------------------------------------------------------------------

int Siai_StadiumKind(int kind, int prefecture) {
  // Kind 1 in prefecture 13 gives stadium 1, in prefecture 1 stadium 2; kind 3 gives 0 whatever
  // the prefecture.
  if (kind == 0) return 3;
  if (kind == 1 || kind == 2 || kind == 4) {
    const bool east = std::find(kEasternStadiumPrefectures.begin(), kEasternStadiumPrefectures.end(), prefecture) !=
                      kEasternStadiumPrefectures.end();
    return east ? 1 : 2;
  }
  return 0;
}

// A stadium number outside 0..3 falls through to the national map.
GroundMapKind Siai_StadiumGroundMap(int stadium) {
  if (stadium == 3) return GroundMapKind::Practice;
  if (stadium == 1 || stadium == 2) return GroundMapKind::Prefectural;
  return GroundMapKind::National;
}

const char* Siai_StadiumPicture(int stadium, int which) {
  // Both indices are checked because they go straight into the table; out of range yields an empty
  // name, not a null pointer.
  if (stadium < 0 || stadium > 3 || which < 0 || which > 3) return "";
  return kStadiumPictures[stadium].names[which];
}

// --- The fixed set ----------------------------------------------------------------------

const std::array<std::string_view, kMatchFixedPictures> kMatchFixedNames = {
    "siai\\s01.v12",         "siai\\s02.v12",        "siai\\s03.v12",         "siai\\s04.v12",
    "siai\\s05.v12",         "siai\\s06.v12",        "siai\\s07.v12",         "siai\\s08.v12",
    "siai\\s09.v12",         "siai\\s10.v12",        "siai\\s11.v12",         "siai\\s12.v12",
    "siai\\s13.v12",         "siai\\c01.v12",        "siai\\c02.v12",         "siai\\c03.v12",
    "siai\\c04.v12",         "siai\\c05.v12",        "siai\\c06.v12",         "siai\\c07.v12",
    "siai\\c09.v12",         "siai\\c10.v12",        "siai\\c11.v12",         "siai\\r01.v12",
    "siai\\r02.v12",         "siai\\r03.v12",        "siai\\r04.v12",         "siai\\r03sn.v12",
    "siai\\r04sn.v12",       "siai\\m01.v12",        "siai\\m02.v12",         "siai\\a01.v12",
    "siai\\a02.v12",         "siai\\k01.v12",        "siai\\k02.v12",         "siai\\k04.v12",
    "siai\\k05.v12",         "siai\\f15-1.v12",      "siai\\f15-2.v12",       "siai\\f15-3.v12",
    "siai\\f15-4.v12",       "siai\\f15-5.v12",      "siai\\ball.v12",        "siai\\font2.v12",
    "siai\\bikkuri.v12",     "siai\\steal.v12",      "siai\\timer_base.v12 ", "siai\\timer_gauge.v12 ",
    "siai\\t_ball.v12",      "siai\\td_fnt00.v12",   "siai\\td_frm_p.v12",    "siai\\td_frm_b.v12",
    "siai\\b-box.v12",       "siai\\grd_pts.v12",    "siai\\td_mater.v12",    "siai\\td_wind.v12",
    "siai\\td_nmbr.v12",     "siai\\Td_nplt.v12",    "siai\\Td_bcnt.v12",     "siai\\lader.v12",
    "siai\\run_mark.v12",    "siai\\t_base.v12",     "siai\\ini_kai.v12",     "siai\\ining.v12",
    "siai\\cunt_num.v12",    "pvlist\\tych.v12",     "icon\\ic_mini_00.v12",  "siai\\ssmn.v12",
    "siai\\tdsd_fnt.v12",    "siai\\kyusyu.v12",     "siai\\pcfnt_nm.v12",    "siai\\pcfnt_km.v12",
    "siai\\fld_next_bg.v12", "siai\\sc_brd_bar.v12", "siai\\vs_font.v12",     "siai\\t_base2.v12",
    "siai\\t_base3.v12",     "siai\\ptksyo01A.v12",  "siai\\ptksyo01B.v12",   "siai\\ptksyo01C.v12",
    "siai\\net0.v12",        "siai\\net1.v12",       "siai\\net2.v12",        "pvlist\\nm_nmb3.v12",
    "siai\\td_rhpt.v12",     "siai\\tdbr_f01.v12",   "siai\\tdbr_f02.v12",    "siai\\tdbr_f03.v12",
    "siai\\tdbr_f04.v12",    "siai\\tsbr_bg.v12",    "siai\\hatena.v12",      "siai\\fk_0000.v12",
    "siai\\fk_0001.v12",     "siai\\Siai_fuk.v12",   "siai\\tm_kazuab.v12",   "siai\\tm_ptlt.v12",
    "siai\\fld_sc_bg.v12",   "siai\\BTS01_01R.v12",  "siai\\BTS01_01L.v12",   "siai\\BTS01_02R.v12",
    "siai\\BTS01_02L.v12",   "siai\\BTS01_03R.v12",  "siai\\BTS01_03L.v12",   "siai\\hiyoko.v12",
    "siai\\ase.v12",         "siai\\mess.v12",       "siai\\mess2.v12",       "siai\\mess3.v12",
    "siai\\Tm_boad.v12",     "siai\\Tm_pts.v12",     "siai\\idn.v12",         "siai\\ikn.v12",
    "siai\\BTS01_04R.v12",   "siai\\BTS01_04L.v12",  "siai\\BTS01_05R.v12",   "siai\\BTS01_05L.v12",
    "siai\\BTS01_09R.v12",   "siai\\BTS01_09L.v12",  "siai\\BTS01_08R.v12",   "siai\\BTS01_08L.v12",
    "siai\\BTS01_10R.v12",   "siai\\BTS01_10L.v12",  "siai\\Sbw_00a.v12",     "siai\\Sbw_00b.v12",
    "siai\\Sbw_01a.v12",     "siai\\Sbw_01b.v12",    "siai\\Sbw_02a.v12",     "siai\\Sbw_02b.v12",
};

// Compares the whole name exactly, so letter case counts, and so does the trailing blank in the
// two timer names. The scan is linear over all 128 names, so the result is better kept than looked
// up at every draw.
int Siai_FixedIndex(std::string_view name) {
  for (int i = 0; i < kMatchFixedPictures; ++i)
    if (kMatchFixedNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

bool Siai_TeamUsesSpecialArt(const SchoolRecord& school) { return school.uniform_colours[1] >= 13; }

// --- Loaders -----------------------------------------------------------------------------

int Siai_LoadGroundPictures(MatchArtStore& art, std::uint8_t* palette) {
  // Relies on art.stadium being set beforehand. If the field picture fails, the pitching view is
  // not tried.
  if (Load(art, art.ground, Siai_StadiumPicture(art.stadium, 0), palette) != 0) return 255;
  return Load(art, art.stand, Siai_StadiumPicture(art.stadium, 1), palette);
}

void Siai_FreeGroundPictures(MatchArtStore& art) {
  Pict_Free(art.ground);
  Pict_Free(art.stand);
}

// Loads the 128 fixed pictures in name order and stops at the first failure. Like the ground
// pictures, the insets depend on art.stadium being set first.
int Siai_LoadMatchArt(MatchArtStore& art) {
  const std::string_view* names = kMatchFixedNames.data();
  char path[64];
  for (int i = 0; i < kMatchFixedPictures; ++i) {
    // Reached with i = 42, after f15-5 and before ball. The insets go to their own array, so the
    // fixed indices do not shift.
    if (i == kFixedBeforeInsets) {
      for (int k = 0; k < 2; ++k)
        if (Load(art, art.insets[static_cast<std::size_t>(k)], Siai_StadiumPicture(art.stadium, 2 + k)) != 0)
          return 255;
    }
    const std::string_view n = names[i];
    // A string_view does not promise a terminating zero, so the name is copied with its length
    // into a buffer that Load can take as a C string.
    std::snprintf(path, sizeof path, "%.*s", static_cast<int>(n.size()), n.data());
    if (Load(art, art.fixed[static_cast<std::size_t>(i)], path) != 0) return 255;
  }
  return 0;
}

int Siai_LoadBattingTeamArt(MatchArtStore& art, const MatchContext& m, bool force) {
  // With both teams in the same variant one set serves both, so a change of sides needs no reload.
  // The test compares the teams, not what the store holds: the first load of a match must pass
  // `force`, or two like teams would be left with no pictures. When the variants differ, each call
  // reloads the set.
  if (!force && Special(m, 0) == Special(m, 1)) return 0;
  return LoadTeamSet(art, art.batting, kBattingSet, Special(m, Match_BattingSide(m)), art.battingVariant);
}

int Siai_LoadFieldingTeamArt(MatchArtStore& art, const MatchContext& m, bool force) {
  // Same rule as for the batting set, and the first load needs `force` here too.
  if (!force && Special(m, 0) == Special(m, 1)) return 0;
  return LoadTeamSet(art, art.fielding, kFieldingSet, Special(m, Match_FieldingSide(m)), art.fieldingVariant);
}

int Siai_LoadBatterSet(MatchArtStore& art, const MatchContext& m, int pair) {
  // The variant comes from the side batting now, so the same pair number is loaded afresh when a
  // team in the other variant comes to bat.
  return LoadPair(art, art.batter, art.batterSetLoaded, "b", pair, Special(m, Match_BattingSide(m)));
}

int Siai_LoadPitcherSet(MatchArtStore& art, const MatchContext& m, int pair) {
  return LoadPair(art, art.pitcher, art.pitcherSetLoaded, "pit", pair, Special(m, Match_FieldingSide(m)));
}

int Siai_BatterPairOfForm(int battingForm) {
  // Forms go in twos: 0 and 1 give pair 1, 2 and 3 pair 2, 4 and 5 pair 3. Any other form falls
  // back to pair 1, so 6 and 7 do as well.
  const int f = battingForm / 2;
  return f == 1 ? 2 : f == 2 ? 3 : 1;
}

// The remainder keeps the pair within 1..4 for any form that is not negative: 7 / 2 = 3 gives pair
// 4, and 8 / 2 = 4 wraps to pair 1.
int Siai_PitcherPairOfForm(int pitchingForm) { return (pitchingForm / 2) % 4 + 1; }

int Siai_LoadBatterStance(MatchArtStore& art, const MatchContext& m) {
  const int slot = m.side[Match_BattingSide(m)].battingSlot;
  // Only the low four bits of the slot count, wrapped into the nine batters: slot 12 gives 3, slot
  // 17 gives 1. The actor index thus stays within the nine entries from kActorFirstBatter.
  const MatchActor& batter = m.actors[static_cast<std::size_t>(kActorFirstBatter + (slot & 15) % 9)];
  return Siai_LoadBatterSet(art, m, Siai_BatterPairOfForm(batter.lineupInfo[2]));
}

// Leaves the stadium pair alone, which has its own releaser. The markers are reset with the
// pictures; otherwise LoadPair would take a freed pair for the current one and load nothing.
void Siai_FreeMatchArt(MatchArtStore& art) {
  FreeAll(art.fixed);
  FreeAll(art.insets);
  FreeAll(art.fielding);
  FreeAll(art.batting);
  FreeAll(art.pitcher);
  FreeAll(art.batter);
  art.battingVariant = art.fieldingVariant = kSetNone;
  art.batterSetLoaded = art.pitcherSetLoaded = kSetNone;
}

// --- The service ---------------------------------------------------------------------

void WindowMatchArt::FigureLabels(const MatchContext& m, int actor) { Siai_PrintFigureLabels(store_, m, actor); }

void WindowMatchArt::PitcherPair(const MatchContext& m) {
  const MatchSide& side = m.side[Match_FieldingSide(m)];
  const int pitcher = m.screen.currentPitcher;
  // Without a player list or a valid pitcher there is no form to read, so the pair already loaded
  // stays.
  if (side.players == nullptr || pitcher < 0 || pitcher >= TEAM_PLAYERS) return;
  const PlayerRecord& p = side.players[pitcher];
  // The loader's result is dropped here and in the other service methods; a failure shows only in
  // the store's `failed`.
  Siai_LoadPitcherSet(store_, m, Siai_PitcherPairOfForm(static_cast<int>(Player_PitchingForm(p))));
}

void WindowMatchArt::BatterStance(const MatchContext& m) { Siai_LoadBatterStance(store_, m); }

void WindowMatchArt::TeamSets(const MatchContext& m) {
  // Called without `force`, so both calls do nothing when the teams share a variant, and the sets
  // must already have been loaded once.
  Siai_LoadBattingTeamArt(store_, m, false);
  Siai_LoadFieldingTeamArt(store_, m, false);
}

void WindowMatchArt::SetUp(const MatchContext& m) {
  Siai_DrawSchoolNames(store_, m);
  // Clearing the marker makes the stance load go through even if the same pair and variant were
  // recorded before.
  store_.batterSetLoaded = kSetNone;
  Siai_LoadBatterStance(store_, m);
}
