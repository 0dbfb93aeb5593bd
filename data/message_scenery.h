// What the message window's pictures show, by number: the backgrounds
// (frames of "message\Msg_bg.v12", the byte `background` of a script line)
// and the portrait backdrops (the bytes `left_backdrop` and
// `right_backdrop`), which carry the speaker's mood. Backdrops 0 to 11 are
// the animated ones of "message\bg1.v12" (three frames each), 12 to 23 the
// still ones of "message\bg0.v12".
//
// The conversations, notices and scenes name their pictures with these
// values, and the forge draws each picture to match its name, so a scene
// that asks for the gymnasium gets the gymnasium.
#pragma once

#include <cstdint>

enum MessageBackground : std::uint8_t {
  MSGBG_PLAIN = 0,      // a plain light wash
  MSGBG_CLUB_ROOM = 1,  // the baseball club's room
  MSGBG_GYMNASIUM = 2,
  MSGBG_GROUND = 3,      // the school ground with the backstop
  MSGBG_STAFF_ROOM = 4,  // the teachers' room
  MSGBG_CLASSROOM = 5,
  MSGBG_POOL = 6,
  MSGBG_CAFETERIA = 7,
  MSGBG_NIGHT = 8,          // the school at night
  MSGBG_INFIRMARY = 9,      // the school infirmary and the hospital's examination room
  MSGBG_MEETING_ROOM = 10,  // the room of the individual meetings
  MSGBG_LIVING_ROOM = 11,   // a family's living room (home visits)
  MSGBG_WARM_ROOM = 12,     // a dim panelled room
  MSGBG_SHOPPING_STREET = 13,  // shops under an arcade (no season's props: used in winter and summer)
  MSGBG_NOTICE = 14,        // the pink wash behind notices and questions
  MSGBG_RIVERSIDE_NIGHT = 15,  // a riverside at night, snow beginning to fall
  MSGBG_CORRIDOR = 28,      // a school corridor, plain enough for any season
  MSGBG_SHRINE = 31,        // a shrine at New Year: torii, offering box, crowd, winter light
  MSGBG_GROUNDS_DUSK = 32,  // the school grounds at dusk with the lights on
};

// The backgrounds the file holds pictures of, one row each, with their
// English names (contact sheets, tests). The file has a frame for every
// number up to the highest row; a number without a row is a plain fill.
struct MessageBackgroundRow {
  int number;
  const char* name;
};
inline constexpr MessageBackgroundRow kMessageBackgroundRows[] = {
    {MSGBG_PLAIN, "plain"},
    {MSGBG_CLUB_ROOM, "club room"},
    {MSGBG_GYMNASIUM, "gymnasium"},
    {MSGBG_GROUND, "ground"},
    {MSGBG_STAFF_ROOM, "staff room"},
    {MSGBG_CLASSROOM, "classroom"},
    {MSGBG_POOL, "pool"},
    {MSGBG_CAFETERIA, "cafeteria"},
    {MSGBG_NIGHT, "night"},
    {MSGBG_INFIRMARY, "infirmary"},
    {MSGBG_MEETING_ROOM, "meeting room"},
    {MSGBG_LIVING_ROOM, "living room"},
    {MSGBG_WARM_ROOM, "warm room"},
    {MSGBG_SHOPPING_STREET, "shopping street"},
    {MSGBG_NOTICE, "notice"},
    {MSGBG_RIVERSIDE_NIGHT, "riverside at night"},
    {MSGBG_CORRIDOR, "corridor"},
    {MSGBG_SHRINE, "shrine"},
    {MSGBG_GROUNDS_DUSK, "grounds at dusk"},
};

// The number of frames of "message\Msg_bg.v12": the highest row + 1.
constexpr int MessageBackground_Count() {
  int count = 0;
  for (const MessageBackgroundRow& row : kMessageBackgroundRows) count = row.number + 1 > count ? row.number + 1 : count;
  return count;
}
constexpr int MSGBG_COUNT = MessageBackground_Count();

// The English name of background n, or null for a plain fill between rows.
constexpr const char* MessageBackground_Name(int n) {
  for (const MessageBackgroundRow& row : kMessageBackgroundRows) {
    if (row.number == n) return row.name;
  }
  return nullptr;
}

// Portrait backdrops by mood. The numbers without a mood keep their
// colours and serve as plain backdrops.
enum PortraitMood : std::uint8_t {
  MOOD_CALM = 0,        // animated: slow ripples on pale water
  MOOD_DROWSY = 1,      // animated: z's drifting up
  MOOD_RESOLUTE = 3,    // animated: flames
  MOOD_GRAVE = 4,       // animated: heavy falling lines
  MOOD_COLD = 6,        // animated: snow drifting down on a pale winter morning
  MOOD_DELIGHTED = 10,  // animated: turning rays and sparkles
  MOOD_STERN = 12,      // still
  MOOD_CHEERFUL = 13,
  MOOD_NEUTRAL = 14,
  MOOD_TROUBLED = 15,
  MOOD_TIRED = 16,
  MOOD_GLOOMY = 17,
};
constexpr int MOOD_ANIMATED_COUNT = 12;  // backdrops 0..11 animate
constexpr int MOOD_COUNT = 24;

// English names of the moods, by backdrop number; null for a backdrop
// without a mood of its own.
inline constexpr const char* kPortraitMoodNames[MOOD_COUNT] = {
    "calm",  "drowsy", nullptr,     "resolute", "grave", nullptr,    "cold",    nullptr,
    nullptr, nullptr,  "delighted", nullptr,    "stern", "cheerful", "neutral", "troubled",
    "tired", "gloomy", nullptr,     nullptr,    nullptr, nullptr,    nullptr,   nullptr,
};
