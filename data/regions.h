// The ten regions of the country and the prefectures' kind words: the
// tournament engine builds its regional brackets from the regions, the
// school lists show a school's region, and the school lists, the scouting
// and guide screens put the kind word before a school's name.
#pragma once

#include <array>
#include <cstdint>

// Region 0..9 of each of the 49 prefectures, in the game's prefecture order.
extern const std::array<std::uint8_t, 49> RegionOfPrefecture;

// The eleven words put before a school's name by its kind (SchoolRecord +41
// bits 0-3), CP932: "都立", "道立", "府立", "県立", "市立", "町立", "村立",
// "組立", "私立", "国立", "公立". A prefecture's kind (0 to 3) is the index of
// its own word.
constexpr int SCHOOL_KIND_WORDS = 11;
extern const char* const SchoolKindPrefix[SCHOOL_KIND_WORDS];
