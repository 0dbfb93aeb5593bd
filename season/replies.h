// Reply ids. A notice, conversation or question closes by sending its reply
// id as a command to the main loop's window (app/net_loop_window.cpp),
// which goes on with the scene that follows it. Answers confirmed with OK
// or refused with Cancel come back as REPLY_OK / REPLY_CANCEL with the
// question's own id in the high word.
#pragma once

enum NoticeReply : int {
  // Questions answered with OK or Cancel (the high word of REPLY_OK and
  // REPLY_CANCEL).
  REPLY_NO_SCHEDULE = 1,      // no plan for today: back to the commands
  REPLY_MATCH_CANCELLED = 2,  // today's match is off: the next day
  REPLY_WITHDRAWAL = 3,       // the club withdraws from its tournament

  REPLY_TOURNAMENT_DAY = 10,  // on with the tournament day
  REPLY_SCOUTING_DONE = 30,   // back to the step that reports scouting
  REPLY_RECRUIT_DONE = 40,    // ... recruiting searches
  REPLY_SCOUTING_AGAIN = 50,  // scouting again
  REPLY_RECOVERY = 60,        // ... recoveries
  REPLY_MATCH_OFFER = 70,     // the practice-match application screen
  REPLY_MORNING_PLUGINS = 80,
  REPLY_PRACTICE_MATCH_OFFER = 90,
  REPLY_CAMP_ANSWER = 100,    // the training-camp answer 1..4 in the high word
  REPLY_CAMP_DECLINED = 110,
  REPLY_AFTER_ACTIVITY = 120,
  REPLY_GRADUATION_FAREWELL = 130,
  REPLY_OK = 132,
  REPLY_CANCEL = 133,
  REPLY_MORNING_OFFERS_DONE = 140,
  REPLY_OB_DONATION_DONE = 170,
  REPLY_SHOP_DONATION_DONE = 180,
  REPLY_TOP_MENU = 200,
  REPLY_TOURNAMENT_EXPORT = 210,  // the export question (OK writes the record)
  REPLY_OFFER_EXPORT = 220,       // asks the export question
  REPLY_DISMISSAL = 300,
  REPLY_ENDING = 400,
  REPLY_REST_OF_MORNING = 450,
  REPLY_MORNING_PLUGIN_RESULT = 500,
  REPLY_EVENING_PLUGIN_RESULT = 510,
  REPLY_NEXT_DAY_PLUGIN_RESULT = 520,
};
