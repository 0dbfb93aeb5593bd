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
