// The events that are made, one EvlEvent per plug-in number, each defined
// in its own hapNNN.cpp. A plug-in's exports.cpp names its own (HAP_EVENT);
// the tests run them all in-process.
#pragma once

#include "plugin/events/frame.h"

// The sports festival (the 4th Monday of September), game years 1, 3, 5, 7, 9.
extern const EvlEvent kHap001;  // the relay anchor
extern const EvlEvent kHap002;  // the battery in the gymnastics display
extern const EvlEvent kHap003;  // the busy health-committee manager
extern const EvlEvent kHap004;  // the cheering squad
extern const EvlEvent kHap005;  // the obstacle race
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
