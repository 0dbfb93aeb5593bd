/*
 * Constant tables that map a prefecture index to its region and a school kind to its name prefix.
 */
#include "data/regions.h"

// Regions are not unbroken runs: indices 15 and 20 belong to region 2 among 3s and 4s, so range
// tests cannot replace the lookup.
const std::array<std::uint8_t, 49> RegionOfPrefecture = {0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 2, 4,
                                                         4, 4, 4, 2, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 7, 7,
                                                         7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9};

// CP932 bytes of the eleven kind words.
const char* const SchoolKindPrefix[SCHOOL_KIND_WORDS] = {
    "\x93\x73\x97\xa7", "\x93\xb9\x97\xa7", "\x95\x7b\x97\xa7", "\x8c\xa7\x97\xa7",
    "\x8e\x73\x97\xa7", "\x92\xac\x97\xa7", "\x91\xba\x97\xa7", "\x91\x67\x97\xa7",
    "\x8e\x84\x97\xa7", "\x8d\x91\x97\xa7", "\x8c\xf6\x97\xa7",
};
