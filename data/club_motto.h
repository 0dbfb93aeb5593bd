// The club's goals and mottos: the list the director chooses the club motto
// from (SystemRecord ClubMotto, System_ClubMotto), in list order, with what
// each takes from every player of the club when it is set. Entries 1-6 are
// goals of the club, the rest mottos; 0 is none.
#pragma once

constexpr int CLUB_MOTTO_ENTRIES = 27;

struct ClubMottoEntry {
  const char* text;  // UTF-8; the program shows it in CP932
  int motivation;    // motivation lost
  int guts;          // guts lost
  int strength_max;  // maximum physical strength lost; the current value follows it down
};
extern const ClubMottoEntry kClubMottos[CLUB_MOTTO_ENTRIES];
