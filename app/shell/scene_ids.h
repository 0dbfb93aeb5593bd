// The scenes of the sequencer: the values SceneState takes. The numbers are
// the game's own and stay as they are (the plug-ins and the reply ids of
// the message window are built around them); the names say what the
// sequencer does in each. Scene_RunStep (app/scene_sequencer.cpp) holds the
// one step of every scene.
#pragma once

enum SceneId : int {
  SCENE_WAIT = 0,  // a screen is open and writes what follows

  // Title and tournament mode.
  SCENE_TOP_MENU = 1000,
  SCENE_TOURNAMENT_TABLE = 1100,  // the tournament table of a tournament day
  SCENE_PRACTICE_ANIMATION = 1300,  // the school map runs the day's practice

  // School creation: the frame, then eight pages in a fixed chain.
  SCENE_MAKING = 2000,
  SCENE_MAKING_EVENT_MODE = 8300,
  SCENE_MAKING_SCHOOL = 2100,
  SCENE_MAKING_KOUSYO = 2200,  // the school badge
  SCENE_MAKING_KOUKA = 2300,   // the school song
  SCENE_MAKING_UNIFORM = 2400,
  SCENE_MAKING_SEIHUKU = 2500,  // the school uniform
  SCENE_MAKING_KOUSYA = 2600,   // the school building
  SCENE_MAKING_KANTOKU = 2700,  // the director, the last page

  // A season day: the morning.
  SCENE_SEASON_START = 3100,  // a new or loaded game
  SCENE_DAY_START = 3200,     // the day's special day and season picture
  SCENE_MORNING_SECOND_LOOK = 3205,
  SCENE_MORNING_PLUGINS = 3210,  // the morning plug-in scan starts
  SCENE_MORNING_PLUGIN_SCAN = 3211,
  SCENE_MORNING_PLUGIN_RESULT = 3212,
  SCENE_MORNING_PLUGINS_DONE = 3213,
  SCENE_OB_VISIT = 3215,
  SCENE_MATCH_OFFER = 3220,
  SCENE_TRANSFER_STUDENT = 3225,
  SCENE_PRACTICE_MATCH_OFFER = 3230,
  SCENE_MORNING_OFFERS_DONE = 3235,
  SCENE_OB_DONATION = 3255,
  SCENE_SHOP_DONATION = 3260,
  SCENE_MORNING_DONE = 3265,
  SCENE_TOURNAMENT_MODE_START = 3299,
  SCENE_DAY_COMMANDS = 3300,  // the day waits for the director's commands

  // The day's schedule entry and the evening.
  SCENE_RUN_SCHEDULE = 3400,
  SCENE_DAILY_REPORT = 3500,
  SCENE_TOURNAMENT_DAY = 3600,
  SCENE_AFTER_ACTIVITY = 3610,
  SCENE_EVENING_PLUGINS = 3620,
  SCENE_EVENING_PLUGIN_SCAN = 3621,
  SCENE_EVENING_PLUGIN_RESULT = 3622,
  SCENE_EVENING_PLUGINS_DONE = 3623,
  SCENE_NEXT_DAY_PLUGINS = 3630,  // the next-day command starts here
  SCENE_NEXT_DAY_PLUGIN_SCAN = 3631,
  SCENE_NEXT_DAY_PLUGIN_RESULT = 3632,
  SCENE_NEXT_DAY_PLUGINS_DONE = 3633,
  SCENE_FORM_CHANGES = 3700,
  SCENE_SCOUTING_NOTICE = 3710,
  SCENE_RECRUIT_NOTICE = 3720,
  SCENE_RECOVERY_NOTICE = 3730,
  SCENE_DAY_CHANGE = 3900,

  // A match.
  SCENE_BEFORE_MATCH = 4000,  // uniform numbers
  SCENE_STARTING_ORDER = 4100,
  SCENE_MATCH_START = 4200,
  SCENE_MATCH = 4300,  // one match frame per idle turn
  SCENE_MATCH_RESULT = 4400,
  SCENE_DRAW_LOTTERY = 4500,
  SCENE_AFTER_MATCH = 4600,

  // The year's end and the rest of the day.
  SCENE_GRADUATION_FAREWELL = 6800,
  SCENE_BACK_TO_SCHOOL = 6900,  // the school map again, then the training camp question
  SCENE_SCHOOL_SONG = 7200,
  SCENE_SEASON_PICTURE_9 = 8210,

  // Movies, the ending and the internet match.
  SCENE_OPENING_MOVIE = 9000,
  SCENE_MOVIE_1 = 9001,  // before the first summer national day
  SCENE_MOVIE_2 = 9002,  // before the first spring invitational day
  SCENE_TERM_END = 9100,
  SCENE_ENDING = 9101,
  SCENE_INTERNET_MATCH = 9110,
  SCENE_INTERNET_HANDSHAKE = 9120,
};
