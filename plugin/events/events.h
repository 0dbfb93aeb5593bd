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
