// All record layouts of the game data: persons, schools, directors, club
// managers, the system record and schedule, and the game-wide tables.
#pragma once

#include "data/layout.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
