// The ground of the school map: the anchors the drills stand on, the fixed
// paths the walkers follow, the bus road and the spots of the inset panels,
// in pixels of the 684 x 484 map (x to the right, y downward). The map
// pictures are drawn around these points, so the scene and its background
// cannot drift apart.
//
// A path is a list of points ended by (-1, -1). An actor at (x, y) is drawn
// with its picture origin at (x - 10, y - 5); a figure of the 60 x 60 field
// sheets (feet at (30, 50)) drawn at 0.4 thus stands at (x + 2, y + 15).
//
// Header only: the forge draws the maps from it and the practice scene
// walks by it.
#pragma once

#include <cstdint>

namespace school {

struct PathPoint {
  std::int16_t x;
  std::int16_t y;
};

inline constexpr PathPoint kPathEnd = {-1, -1};

// Where the feet of a 0.4-scaled field-sheet figure touch the map for an
// actor at p.
inline constexpr int kFootDx = 2;
inline constexpr int kFootDy = 15;

// ---- Ground anchors (entry 0 is not drawn) ----------------------------------

inline constexpr int kAnchorCount = 13;
inline constexpr PathPoint kGroundAnchors[kAnchorCount] = {
    {0, 0},      // 0: none
    {269, 295},  // 1: pitcher's mound
    {156, 297},  // 2: catcher
    {278, 345},  // 3: fielder (first base side)
    {326, 323},  // 4: fielder
    {278, 246},  // 5: fielder (third base side)
    {318, 271},  // 6: fielder
    {388, 247},  // 7: fielder
    {438, 292},  // 8: fielder
    {368, 347},  // 9: fielder
    {156, 292},  // 10: batter at home
    {367, 286},  // 11: base the fielders cover (second)
    {258, 355},  // 12: base the runner reaches (first)
};

// The bases of the diamond as the map draws them: home, first, second, third.
inline constexpr PathPoint kHomePlate = {156, 292};
inline constexpr PathPoint kBases[3] = {{268, 350}, {367, 288}, {265, 242}};
inline constexpr PathPoint kMound = {269, 295};

// ---- Fixed paths of the drills ------------------------------------------------

inline constexpr PathPoint kLapPath[] = {{163, 301}, {518, 496}, {518, 496}, {686, 308}, {686, 308},
                                         {428, 159}, {428, 159}, {163, 301}, kPathEnd};
inline constexpr PathPoint kRoadworkPath[] = {{250, 226}, {66, 126}, {66, 126}, {0, 155}, {0, 155}, {-500, 155},
                                              kPathEnd};
inline constexpr PathPoint kRoadworkPathOwnGround[] = {{250, 226}, {110, 149}, {110, 149}, {0, 200}, {0, 200},
                                                       {-500, 200}, kPathEnd};
inline constexpr PathPoint kCampRoadworkPath[] = {{0, 165}, {353, -20}, kPathEnd};
inline constexpr PathPoint kStaircasePath[] = {{270, 190}, {33, 3}, kPathEnd};
inline constexpr PathPoint kStaircasePathRight[] = {{566, 190}, {329, 3}, kPathEnd};
inline constexpr PathPoint kZigzagPath[] = {
    {243, 390}, {207, 280}, {207, 280}, {252, 268}, {252, 268}, {286, 377}, {286, 377}, {356, 375},
    {356, 375}, {309, 251}, {309, 251}, {325, 190}, {325, 190}, {364, 188}, {364, 188}, {445, 343},
    {445, 343}, {510, 331}, {510, 331}, {472, 182}, {472, 182}, {548, 168}, {548, 168}, {662, 394},
    {662, 394}, {300, 450}, {300, 450}, {243, 390}, kPathEnd};
inline constexpr PathPoint kJoggingPath[] = {{424, 316}, {420, 321}, {420, 321}, {444, 318}, {444, 318},
                                             {770, 278}, {770, 278}, {780, 273}, {780, 273}, {766, 272},
                                             {766, 272}, {424, 316}, kPathEnd};
inline constexpr PathPoint kCatchBallPoints[2] = {{443, 347}, {560, 281}};
inline constexpr PathPoint kBattingPitcher = {269, 315};
inline constexpr PathPoint kBattingBatter = {171, 309};
inline constexpr PathPoint kBattingBallTarget = {173, 314};
inline constexpr PathPoint kBaseRunningPath[] = {{377, 286}, {389, 287}, {399, 288}, {402, 298}, {277, 381},
                                                 {232, 384}, {199, 362}, {199, 352}, {215, 349}, kPathEnd};
inline constexpr PathPoint kBullpenMounds[2] = {{72, 381}, {103, 401}};

// ---- Paths of the intra-squad game -------------------------------------------------

inline constexpr PathPoint kGameBatterToFirst[] = {{161, 292}, {268, 350}, kPathEnd};
inline constexpr PathPoint kGameFielder6ToSecond[] = {{318, 271}, {367, 288}, kPathEnd};
inline constexpr PathPoint kGameSecondBatterToFirst[] = {{166, 292}, {278, 345}, kPathEnd};
inline constexpr PathPoint kGameRunnerToSecond[] = {{268, 350}, {367, 288}, kPathEnd};
inline constexpr PathPoint kGameFielder4ToSecond[] = {{326, 323}, {367, 288}, kPathEnd};
inline constexpr PathPoint kGameWalkOffTarget = {93, 323};

// ---- Walkers of the background life ---------------------------------------------------

inline constexpr PathPoint kStudentsToGate[] = {{205, 55}, {0, 160}, kPathEnd};          // groups 1, 6 reversed
inline constexpr PathPoint kStudentsFromGate[] = {{0, 160}, {205, 55}, kPathEnd};        // group 6
inline constexpr PathPoint kStudentsByTheGround[] = {{52, 122}, {144, 171}, {134, 196}, {107, 213}, kPathEnd};
inline constexpr PathPoint kStudentsToTheTrack[] = {{62, 119}, {137, 160}, {213, 120}, {224, 115}, {240, 106},
                                                    kPathEnd};
inline constexpr PathPoint kStudentsOutOfTheGate[] = {{51, 121}, {51, 132}, {0, 158}, kPathEnd};
inline constexpr PathPoint kStudentsIntoTheGate[] = {{0, 158}, {51, 132}, {51, 121}, kPathEnd};
inline constexpr PathPoint kStudentsToTheBuilding[] = {{64, 118}, {79, 115}, {212, 47}, kPathEnd};
inline constexpr PathPoint kHolidayStudentsByTheBuilding[] = {{205, 61}, {196, 82}, {217, 102}, {230, 102},
                                                              kPathEnd};
inline constexpr PathPoint kHolidayStudentsFromTheTrack[] = {{240, 106}, {224, 115}, {213, 120}, {137, 160},
                                                             {62, 119}, kPathEnd};
inline constexpr PathPoint kBusStopWalk[] = {{63, 120}, {109, 149}, {348, 33}, kPathEnd};
inline constexpr PathPoint kOwnGroundStudentsA[] = {{61, 120}, {199, 198}, {0, 303}, kPathEnd};
inline constexpr PathPoint kOwnGroundStudentsB[] = {{61, 120}, {107, 151}, {0, 206}, kPathEnd};
inline constexpr PathPoint kSpectatorSpots[3] = {{257, 203}, {220, 216}, {232, 193}};
inline constexpr PathPoint kDirectorSpot = {183, 272};
inline constexpr PathPoint kManagerSpot = {213, 252};
inline constexpr PathPoint kBalloonSpot = {217, 227};

// ---- Other clubs -------------------------------------------------------------------

inline constexpr PathPoint kTrackRunnersPath[] = {{683, 76}, {641, 88}, {601, 107}, {586, 145}, {613, 173},
                                                  {683, 208}, {999, 208}, kPathEnd};
inline constexpr PathPoint kHighJumperPath[] = {{443, 175}, {358, 241}, {331, 222}, {426, 166}, kPathEnd};
inline constexpr PathPoint kSoccerJoggingPath[] = {{555, 443}, {527, 439}, {557, 411}, {514, 384}, {544, 356},
                                                   {500, 326}, {531, 300}, {562, 321}, {582, 304}, {655, 355},
                                                   kPathEnd};
inline constexpr PathPoint kSoccerGoal = {474, 297};
inline constexpr PathPoint kSoccerTopRight[6] = {{565, 63}, {576, 84}, {600, 61}, {604, 43}, {624, 75}, {632, 47}};

// ---- Own ground: the bus road ---------------------------------------------------------

inline constexpr PathPoint kBusRoad[] = {{0, 230}, {367, 38}, {497, -30}, kPathEnd};
inline constexpr PathPoint kBusStop = {367, 38};
// Where the bus's wheels meet the road: its 100 x 64 picture has them at
// (50, 52), drawn at 0.6 from (x - 10, y - 5).
inline constexpr int kBusFootDx = 20;
inline constexpr int kBusFootDy = 26;
inline constexpr PathPoint kBusStopWaiting = {348, 33};

// ---- Inset panels ------------------------------------------------------------------------

// The training room, staircase or hall panel is copied to the left spot,
// a second one to the right spot.
inline constexpr PathPoint kPanelSpots[2] = {{8, 8}, {296, 8}};
inline constexpr int kPanelWidth = 280;
inline constexpr int kPanelHeight = 200;

// The report button's corner on the map.
inline constexpr PathPoint kReportButtonSpot = {610, 10};

// Number of points of a path before its end mark.
constexpr int PathLength(const PathPoint* path) {
  int n = 0;
  while (path[n].x != -1 || path[n].y != -1) ++n;
  return n;
}

}  // namespace school
