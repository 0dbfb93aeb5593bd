// The events that are made, one EvlEvent per plug-in number, each defined
// in its own hapNNN.cpp; the tests run them all in-process.
#pragma once

#include "plugin/events/frame.h"

// The sports festival (the 4th Monday of September), game years 1, 3, 5, 7, 9.
extern const EvlEvent kHap001;  // the relay anchor
extern const EvlEvent kHap002;  // the battery in the gymnastics display
extern const EvlEvent kHap003;  // the busy health-committee manager
extern const EvlEvent kHap004;  // the cheering squad
extern const EvlEvent kHap005;  // the obstacle race

// New Year (January 1), game years 1, 3, 5, 7, 9.
extern const EvlEvent kHap006;  // fortune slips at the shrine
extern const EvlEvent kHap007;  // the offering
extern const EvlEvent kHap008;  // the shopping-street lottery
extern const EvlEvent kHap009;  // the lazy holiday
extern const EvlEvent kHap010;  // the director's last New Year

// The ball-games tournament (the 1st Monday of June), game years 2, 4, 6, 8, 10.
extern const EvlEvent kHap011;  // the infirmary
extern const EvlEvent kHap012;  // the goalkeeper
extern const EvlEvent kHap013;  // dodgeball against the teachers
extern const EvlEvent kHap014;  // the softball slugfest
extern const EvlEvent kHap015;  // the basketball defence

// The culture festival (the 4th Monday of October), game years 1, 3, 5, 7, 9.
extern const EvlEvent kHap016;  // the patrol uniform
extern const EvlEvent kHap017;  // the sleeper in the corridor
extern const EvlEvent kHap018;  // the food stall
extern const EvlEvent kHap019;  // the quiet room
extern const EvlEvent kHap020;  // the committee's errand runner

// Valentine's Day (February 14), game years 2, 4, 6, 8.
extern const EvlEvent kHap021;  // chocolate in the club room
extern const EvlEvent kHap022;  // the dream
extern const EvlEvent kHap023;  // the home-made chocolate
extern const EvlEvent kHap024;  // chocolate for everybody

// Christmas Eve (December 24), game years 2, 4, 6, 8.
extern const EvlEvent kHap025;  // night fishing, in the evening
extern const EvlEvent kHap026;  // the Christmas concert
extern const EvlEvent kHap027;  // practice on December 24, in the evening
extern const EvlEvent kHap028;  // the special practice menu
// The day after the school trip (February's first Monday + 5): game years
// 2, 4, 6, 8 one each, the others every second year.
extern const EvlEvent kHap029;  // the ski trip
extern const EvlEvent kHap030;  // the snow-mountain climb
extern const EvlEvent kHap031;  // the trip essay
extern const EvlEvent kHap032;  // his own pillow
extern const EvlEvent kHap033;  // back from the trip

// The event of the plug-in being linked, which its exports run: each
// plug-in defines it, as a reference to one of the above, in a source the
// build writes for it (plugin/CMakeLists.txt).
extern const EvlEvent& kPluginEvent;
