// The sprite types of the practice scene on the school map: for each of the
// 97 types the picture it is drawn from, its animation frames per
// direction, its number of directions and the scale it is drawn at.
// Frames of a picture run direction by direction: frame = base +
// direction x frames + step, with base 0 for every type. Several types
// share one picture file; the pictures are loaded in this order.
//
// Directions of the "tr_anime" sheets: 0 down the map, 2 to the right, 4 up
// the map, 6 to the left, the odd values between. The shared "siai" field
// sheets keep the match's rows (2 left, 6 right); that is why the walker
// exchanges 2 and 6 for type 1.
//
// Header only: the forge checks its sheets against this table and the
// practice scene draws by it.
#pragma once

#include <cstdint>

namespace school {

struct SpriteType {
  const char* picture;  // folder\name.v12
  std::uint16_t frames;
  std::uint16_t directions;
  float scale;
};

inline constexpr int kSpriteTypeCount = 97;

inline constexpr SpriteType kSpriteTypes[kSpriteTypeCount] = {
    {"siai\\r01.v12", 0, 0, 0.4f},               // 0: placeholder, never drawn
    {"siai\\r01.v12", 10, 8, 0.4f},              // 1: running player (rows 2 and 6 exchanged)
    {"siai\\r01.v12", 10, 8, 0.4f},              // 2
    {"tr_anime\\RN13N_1.v12", 19, 8, 0.4f},      // 3: jogging
    {"siai\\r01.v12", 73, 2, 0.4f},              // 4
    {"tr_anime\\RN03N_1.v12", 9, 8, 0.4f},       // 5: circuit
    {"tr_anime\\RN05N_1.v12", 15, 8, 0.4f},      // 6: exercise
    {"tr_anime\\RN07N_1.v12", 19, 8, 0.4f},      // 7: circuit
    {"tr_anime\\RN08N_1.v12", 15, 8, 0.4f},      // 8: circuit
    {"tr_anime\\RN09N_1.v12", 16, 8, 0.4f},      // 9: circuit
    {"tr_anime\\RN10N_1.v12", 13, 8, 0.4f},      // 10
    {"tr_anime\\RN11N_1.v12", 10, 8, 0.4f},      // 11
    {"siai\\s05.v12", 12, 8, 0.4f},              // 12: throwing
    {"siai\\s03.v12", 6, 8, 0.4f},               // 13: fielder
    {"tr_anime\\RN06N_1.v12", 21, 8, 0.4f},      // 14
    {"siai\\c03.v12", 6, 8, 0.4f},               // 15: catcher catching
    {"siai\\c05.v12", 7, 8, 0.4f},               // 16: catcher throwing
    {"tr_anime\\RN39_1A.v12", 21, 2, 0.6f},      // 17: presses
    {"tr_anime\\RN16N_1.v12", 21, 8, 0.4f},      // 18: machines
    {"tr_anime\\RN02N_1.v12", 23, 8, 0.4f},      // 19: breaking-ball pitcher
    {"tr_anime\\RN00N_1.v12", 21, 8, 0.4f},      // 20: batter
    {"siai\\r01.v12", 16, 4, 0.4f},              // 21
    {"tr_anime\\RN34N_1.v12", 8, 8, 0.4f},       // 22: batter of the hit-ball drill
    {"siai\\r01.v12", 1, 1, 0.4f},               // 23
    {"siai\\r01.v12", 30, 2, 0.4f},              // 24
    {"siai\\r01.v12", 37, 2, 0.4f},              // 25
    {"tr_anime\\RN00N_1.v12", 21, 8, 0.4f},      // 26: fungo knocker
    {"siai\\s03.v12", 6, 8, 0.4f},               // 27: fielder
    {"siai\\s04.v12", 10, 8, 0.4f},              // 28: fielder running
    {"tr_anime\\RN35N_1.v12", 16, 8, 0.4f},      // 29: helper
    {"tr_anime\\RN30N_1.v12", 9, 8, 0.4f},       // 30: final run
    {"tr_anime\\RN31N_1.v12", 14, 8, 0.4f},      // 31: final run
    {"siai\\T_BALL.v12", 7, 1, 0.15f},           // 32: ball
    {"siai\\r01.v12", 3, 1, 0.4f},               // 33
    {"siai\\r02.v12", 10, 8, 0.4f},              // 34: director
    {"tr_anime\\Bb00n_1.v12", 5, 1, 0.4f},       // 35: ball basket
    {"tr_anime\\net.v12", 1, 1, 0.4f},           // 36: net
    {"siai\\s07.v12", 11, 8, 0.4f},              // 37: tosser
    {"tr_anime\\MG04N_1.v12", 10, 8, 0.4f},      // 38: club manager
    {"siai\\r01.v12", 10, 1, 0.4f},              // 39
    {"siai\\r01.v12", 11, 1, 0.4f},              // 40
    {"siai\\r01.v12", 15, 1, 0.4f},              // 41
    {"siai\\r01.v12", 15, 1, 0.4f},              // 42
    {"tr_anime\\RN20N_1.v12", 8, 8, 0.4f},       // 43
    {"siai\\r01.v12", 15, 1, 0.4f},              // 44
    {"siai\\r01.v12", 15, 1, 0.4f},              // 45
    {"tr_anime\\RN22N_1.v12", 1, 8, 0.4f},       // 46
    {"tr_anime\\RN23N_1.v12", 9, 8, 0.4f},       // 47
    {"tr_anime\\RN40N_1.v12", 8, 8, 0.4f},       // 48: receiver of the catcher practice
    {"tr_anime\\RN24N_1.v12", 6, 8, 0.4f},       // 49: trainer station
    {"tr_anime\\RN25N_1.v12", 14, 8, 0.4f},      // 50: trainer station
    {"tr_anime\\RN27N_1.v12", 14, 8, 0.4f},      // 51: trainer walk
    {"siai\\r01.v12", 4, 4, 0.4f},               // 52
    {"siai\\r01.v12", 3, 4, 0.4f},               // 53
    {"tr_anime\\Gk08n_1.v12", 10, 8, 0.4f},      // 54: spectator, summer
    {"tr_anime\\Gk09n_1.v12", 23, 8, 0.4f},      // 55: spectator, summer
    {"tr_anime\\Gk10n_1.v12", 11, 8, 0.4f},      // 56: spectator, summer
    {"tr_anime\\Gk07n_1.v12", 18, 8, 0.4f},      // 57: student, summer, co-ed
    {"tr_anime\\Gk01n_1.v12", 13, 8, 0.4f},      // 58
    {"tr_anime\\Gk03n_1.v12", 25, 8, 0.4f},      // 59
    {"tr_anime\\Gk05n_1.v12", 17, 8, 0.4f},      // 60
    {"tr_anime\\Gk06n_1.v12", 18, 8, 0.4f},      // 61: student, summer, boys
    {"tr_anime\\Gk00n_1.v12", 13, 8, 0.4f},      // 62
    {"tr_anime\\Gk02n_1.v12", 25, 8, 0.4f},      // 63
    {"tr_anime\\Gk04n_1.v12", 17, 8, 0.4f},      // 64
    {"tr_anime\\Gk19n_1.v12", 10, 8, 0.4f},      // 65: spectator, winter
    {"tr_anime\\Gk20n_1.v12", 23, 8, 0.4f},      // 66
    {"tr_anime\\Gk21n_1.v12", 11, 8, 0.4f},      // 67
    {"tr_anime\\Gk18n_1.v12", 18, 8, 0.4f},      // 68: student, winter, co-ed
    {"tr_anime\\Gk12n_1.v12", 13, 8, 0.4f},      // 69
    {"tr_anime\\Gk14n_1.v12", 25, 8, 0.4f},      // 70
    {"tr_anime\\Gk16n_1.v12", 17, 8, 0.4f},      // 71
    {"tr_anime\\Gk17n_1.v12", 18, 8, 0.4f},      // 72: student, winter, boys
    {"tr_anime\\Gk11n_1.v12", 13, 8, 0.4f},      // 73
    {"tr_anime\\Gk13n_1.v12", 25, 8, 0.4f},      // 74
    {"tr_anime\\Gk15n_1.v12", 17, 8, 0.4f},      // 75
    {"tr_anime\\Rk07n_1.v12", 8, 8, 0.4f},       // 76: high jumper
    {"tr_anime\\Rk02n_1.v12", 10, 8, 0.4f},      // 77: track runner
    {"tr_anime\\Rk01n_1.v12", 9, 8, 0.4f},       // 78
    {"tr_anime\\Rk00n_1.v12", 10, 8, 0.4f},      // 79
    {"tr_anime\\Rk05n_1.v12", 14, 8, 0.4f},      // 80
    {"tr_anime\\Rk06n_1.v12", 10, 8, 0.4f},      // 81
    {"tr_anime\\Rk03n_1.v12", 14, 8, 0.4f},      // 82: high jumper standing
    {"tr_anime\\Sc03n_1.v12", 14, 8, 0.4f},      // 83: goalkeeper
    {"tr_anime\\Sc02n_1.v12", 12, 8, 0.4f},      // 84: soccer jogging
    {"tr_anime\\Sc04n_1.v12", 22, 8, 0.4f},      // 85: soccer player
    {"tr_anime\\Sc01n_1.v12", 9, 8, 0.4f},       // 86
    {"tr_anime\\Sc00n_1.v12", 10, 8, 0.4f},      // 87: soccer passing
    {"tr_anime\\Sc05n_1.v12", 1, 8, 0.4f},       // 88: goal
    {"tr_anime\\Fukid_00.v12", 1, 4, 0.7f},      // 89: speech balloon
    {"tr_anime\\Ks01n_1.v12", 15, 8, 0.4f},      // 90: coach
    {"tr_anime\\bus_a.v12", 1, 2, 0.6f},         // 91: bus
    {"tr_anime\\bus_b1.v12", 1, 2, 0.6f},        // 92
    {"tr_anime\\bus_b2.v12", 1, 2, 0.6f},        // 93
    {"tr_anime\\RN26N_1.v12", 8, 8, 0.4f},       // 94: trainer station
    {"tr_anime\\RN28N_1.v12", 15, 8, 0.4f},      // 95
    {"tr_anime\\RN29N_1.v12", 22, 8, 0.4f},      // 96: trainer
};

// The pictures besides the sprite types, by the names the practice scene
// and the school screen load them: the ball, the particles and the three
// inset panels; the school screen adds its folder ("gakkou\%s") to the
// report button and the balloon.
inline constexpr const char* kBallPicture = "siai\\T_BALL.v12";
inline constexpr const char* kParticlePictures[3] = {"tr_anime\\Chb_01.v12", "tr_anime\\rain.v12",
                                                     "tr_anime\\snow.v12"};
inline constexpr const char* kPanelPictures[3] = {"tr_anime\\Situnai.v12", "tr_anime\\TrRoom.v12",
                                                  "tr_anime\\Kaiadan.v12"};
inline constexpr const char* kMapFolderPattern = "gakkou\\%s";
inline constexpr const char* kReportButtonPicture = "REPBTN.v12";
inline constexpr const char* kBalloonPicture = "Fukid_00.v12";

// The map backgrounds: [row][building], row = (school grade >= 4) + 2 x
// (own ground); and the two camp sites.
inline constexpr const char* kMapPictures[4][6] = {
    {"GAK_WALL1.v12", "GAK_WALL2.v12", "GAK_WALL3.v12", "GAK_WALL4.v12", "GAK_WALL5.v12", "GAK_WALL6.v12"},
    {"GAK_WALL1b.v12", "GAK_WALL2b.v12", "GAK_WALL3b.v12", "GAK_WALL4b.v12", "GAK_WALL5b.v12", "GAK_WALL6b.v12"},
    {"GAK_WALL1c.v12", "GAK_WALL2c.v12", "GAK_WALL3c.v12", "GAK_WALL4c.v12", "GAK_WALL5c.v12", "GAK_WALL6c.v12"},
    {"GAK_WALL1d.v12", "GAK_WALL2d.v12", "GAK_WALL3d.v12", "GAK_WALL4d.v12", "GAK_WALL5d.v12", "GAK_WALL6d.v12"},
};
inline constexpr const char* kCampMapPictures[2] = {"GAS1_WALL.V12", "GAS2_WALL.V12"};

// Frames of a map: the light and weather of the scene.
enum MapFrame {
  kMapFine = 0,
  kMapEvening = 1,
  kMapRain = 2,
  kMapSnow = 3,
  kMapSnowEvening = 4,
  kMapEveningLit = 5,
  kMapSnowLit = 6,
  kMapFrameCount = 7,
};
inline constexpr int kMapWidth = 684;
inline constexpr int kMapHeight = 484;

// Where a sprite's picture origin goes for an actor at (x, y).
inline constexpr int kSpriteOriginDx = -10;
inline constexpr int kSpriteOriginDy = -5;

}  // namespace school
