/*
 * Holds the single shared definition of the farewell's step counter.
 */
#include "screens/ending/farewell_step.h"

int FarewellStep = 0;
