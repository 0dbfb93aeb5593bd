// The yearly step of every other school: each school file of the game
// folder is read into one work set, moved on a step (graduation after the
// summer, the April intake, a season of growth, the new school year) and
// written back. A progress notice is shown meanwhile and the schedule
// screen's advance timer is held by the updating flag.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "platform/win_types.h"

enum OtherSchoolsMode : int {
  OTHER_SCHOOLS_GRADUATION = 0,  // the summer's end
  OTHER_SCHOOLS_INTAKE = 1,      // new first-years and managers
  OTHER_SCHOOLS_GROWTH = 2,      // a season of growth
  OTHER_SCHOOLS_NEW_YEAR = 3,    // April 1
};

// 1 while the update runs.
extern std::uint8_t OtherSchoolsUpdating;

// The other school in work.
struct OtherSchoolWorkSet {
  SchoolRecord school;
  DirectorRecord director;
  ManagerTable managers;
  TeamBlock players;
  std::uint8_t flag;
};
OtherSchoolWorkSet& Cal_OtherSchoolWorkSet();

// Updates every school file of the folder (5, the game folder) but the
// user's school's. The files are taken in byte-wise order of their names
// from one listing made before the first is touched, and only names "C" +
// five digits + ".ZRD" count. Each file is replaced whole (a failed write
// leaves the old file). Returns 0, or -1 when the folder's path cannot be
// formed; the notice is closed and the updating flag cleared on every
// return.
int Cal_UpdateOtherSchools(int folder, int mode);

// "C" + prefecture (2 digits) + school (3 digits) + ".ZRD": 0, or -1 (both
// outputs 0) unless the prefecture is 0-48 and the school 0-219.
int Cal_ParseSchoolFileName(const char* name, int* prefecture, int* school);

// One school file of the game folder into or out of the work set; 0 or -1.
int Cal_ReadOtherSchool(const char* name);
int Cal_WriteOtherSchool(const char* name);

