// The match window's art: the stadium of a match, every picture the match
// screen draws (the stadium pair, the fixed set with the stadium's two
// runner insets, the batting and fielding team sets in their variant, the
// batter's and the pitcher's picture pairs), the figures' name labels and
// the school-name strips, with the six text printers that make them.
//
// The pictures are held by MatchArtStore, which the match window owns from
// its set-up to its destruction. WindowMatchArt is the match's MatchArt
// service over a store: the side switch, the plate appearance and the
// change of sides reach the loaders and the labels through it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "match/context.h"
#include "match/field/field_types.h"
#include "match/services.h"
#include "media/membitmap.h"
#include "media/picture.h"
#include "media/printer.h"

// --- Stadiums ------------------------------------------------------------------------

// The stadium of a match: 3 the practice ground (kind 0); 1 or 2 the
// prefectural stadiums for kinds 1, 2 and 4 by the prefecture of the side
// batting first; 0 the national stadium for every other kind.
int Siai_StadiumKind(int kind, int prefecture);
// Stadiums 1 and 2 share the prefectural ground map and its tables.
GroundMapKind Siai_StadiumGroundMap(int stadium);
// The stadium's pictures: 0 the field, 1 the pitching view, 2 and 3 the
// runner insets of first and third base.
const char* Siai_StadiumPicture(int stadium, int which);

// --- The fixed match set ---------------------------------------------------------------

constexpr int kMatchFixedPictures = 128;
// The fixed set's names in their load order; the stadium's two insets are
// loaded after the first kFixedBeforeInsets of them.
extern const std::array<std::string_view, kMatchFixedPictures> kMatchFixedNames;
constexpr int kFixedBeforeInsets = 42;

// The place of a name in the fixed set, or -1.
int Siai_FixedIndex(std::string_view name);

// A team wears the special figure sets when its second uniform choice (the
// school's +62 word) is 13 or more.
bool Siai_TeamUsesSpecialArt(const SchoolRecord& school);

// --- Labels ------------------------------------------------------------------------------

// One figure's labels (rows top-down, 0 = no ink). Figures 1..9 use label
// set position, 10..18 set 9 + batting order.
constexpr int kLabelSets = 18;
constexpr int kLargeLabelBytes = 4032;
constexpr int kLabelBytes = 3780;
constexpr int kTeamShortBytes = 864;
constexpr int kLargeFielderWidth = 224;
constexpr int kLargeBatterWidth = 128;
constexpr int kLargeLabelHeight = 16;
constexpr int kLabelWidth = 210;
constexpr int kLabelHeight = 12;
constexpr int kTeamShortWidth = 72;
constexpr int kTeamShortHeight = 12;

struct FigureLabelSet {
  std::array<std::uint8_t, kLargeLabelBytes> large{};
  std::array<std::uint8_t, kLabelBytes> full{};
  std::array<std::uint8_t, kLabelBytes> shortName{};
};

// The school-name strips, first of each pair the side batting first.
constexpr int kSchoolStripWidth = 64;
constexpr int kSchoolStripHeight = 336;
constexpr int kPrefectureStripWidth = 24;
constexpr int kPrefectureStripHeight = 144;
constexpr int kSchoolStripBytes = 21504;
constexpr int kSmallSchoolLabelWidth = 84;
constexpr int kSmallSchoolLabelHeight = 12;
constexpr int kBoardSchoolLabelWidth = 112;
constexpr int kBoardSchoolLabelHeight = 16;

// The six printers on the text bitmap.
enum MatchPrinter : int {
  kPrinterLarge = 0,       // 7 x 12, shadow in colour 4
  kPrinterLabel = 1,       // 6 x 12
  kPrinterSchool = 2,      // 24 x 48
  kPrinterPrefecture = 3,  // 12 x 24
  kPrinterSmall = 4,       // 6 x 12
  kPrinterBoard = 5,       // 8 x 16
  kMatchPrinters = 6,
};

// --- The store --------------------------------------------------------------------------

constexpr int kBattingTeamPictures = 24;
constexpr int kFieldingTeamPictures = 21;
constexpr std::uint8_t kSetNone = 255;

struct MatchArtStore {
  // Set-up.
  int stadium = 0;
  Picture ground, stand;  // the stadium pair, only during the set-up
  std::array<Picture, kMatchFixedPictures> fixed;
  std::array<Picture, 2> insets;  // the stadium's runner insets (first, third)
  std::array<Picture, kBattingTeamPictures> batting;
  std::array<Picture, kFieldingTeamPictures> fielding;
  std::array<Picture, 2> batter;   // right, left
  std::array<Picture, 2> pitcher;  // right, left
  // Which variant each team set holds (255 none), which pairs.
  std::uint8_t battingVariant = kSetNone;
  std::uint8_t fieldingVariant = kSetNone;
  std::uint8_t batterSetLoaded = kSetNone;
  std::uint8_t pitcherSetLoaded = kSetNone;
  // A loader failed (its box was shown).
  bool failed = false;

  // Text.
  MemBitmap text;
  std::array<TextPrinter, kMatchPrinters> printers;
  std::array<FigureLabelSet, kLabelSets> labels;
  std::array<std::array<std::uint8_t, kTeamShortBytes>, kLabelSets> teamShort{};  // [side x 9 + order]
  std::array<std::array<std::uint8_t, kSchoolStripBytes>, 4> schoolStrips{};      // school 0, 1, prefecture 0, 1
  std::array<std::array<std::uint8_t, kSmallSchoolLabelWidth * kSmallSchoolLabelHeight>, 2> smallSchool{};
  std::array<std::array<std::uint8_t, kBoardSchoolLabelWidth * kBoardSchoolLabelHeight>, 2> boardSchool{};
  std::array<std::uint8_t, 2> schoolNameLength{};  // characters
};

// The picture loaders; 0, or 255 when a picture is missing (Pict_Load has
// shown its box, the pictures loaded before it stay). Each sets `failed`.
int Siai_LoadGroundPictures(MatchArtStore& art, std::uint8_t* palette);
void Siai_FreeGroundPictures(MatchArtStore& art);
int Siai_LoadMatchArt(MatchArtStore& art);
// The set of the side now batting / fielding in its variant. Without
// `force` nothing is done while both teams wear the same variant.
int Siai_LoadBattingTeamArt(MatchArtStore& art, const MatchContext& m, bool force);
int Siai_LoadFieldingTeamArt(MatchArtStore& art, const MatchContext& m, bool force);
// Batter pair 1..3 of the batting side's variant, pitcher pair 1..4 of the
// fielding side's; nothing when the pair is already loaded.
int Siai_LoadBatterSet(MatchArtStore& art, const MatchContext& m, int pair);
int Siai_LoadPitcherSet(MatchArtStore& art, const MatchContext& m, int pair);
// The pair of a batting form (form / 2: 0 and 3 pair 1, 1 pair 2, 2 pair 3)
// and of a pitching form (form / 2 + 1).
int Siai_BatterPairOfForm(int battingForm);
int Siai_PitcherPairOfForm(int pitchingForm);
// The current batter's stance pair.
int Siai_LoadBatterStance(MatchArtStore& art, const MatchContext& m);
void Siai_FreeMatchArt(MatchArtStore& art);

// The text bitmap (640 x 480) and the six printers; 0 or -1.
int Siai_SetUpPrinters(MatchArtStore& art);
// One figure's labels (full, short, large and its team short label).
void Siai_PrintFigureLabels(MatchArtStore& art, const MatchContext& m, int actor);
// The school-name and prefecture strips and the two horizontal school labels.
void Siai_DrawSchoolNames(MatchArtStore& art, const MatchContext& m);
// The school name a match shows: the second form (+27) when bit 3 of the
// system record's first byte is set, else the first (+13); 14 bytes.
const char* Siai_SchoolName(const SchoolRecord& school, bool secondForm);

// The MatchArt service of the match window.
class WindowMatchArt final : public MatchArt {
 public:
  explicit WindowMatchArt(MatchArtStore& store) : store_(store) {}
  void FigureLabels(const MatchContext& m, int actor) override;
  void PitcherPair(const MatchContext& m) override;
  void BatterStance(const MatchContext& m) override;
  void TeamSets(const MatchContext& m) override;
  void SetUp(const MatchContext& m) override;

 private:
  MatchArtStore& store_;
};
