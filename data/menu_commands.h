// The command ids of the menu bar, the shortcut bar and the screens'
// Window-menu entries: the numbers every WM_COMMAND carries to the main
// frame's dispatcher (Menu_Command) and that the command enabling, the
// shortcut slots and the season's command states are keyed by. The numbers
// are the protocol: saved shortcut slots and the plug-ins' command states
// hold them, so a value never changes.
//
// Header-only and free of the shell, so that the season, the screens and
// the shell all name a command the same way.
#pragma once

enum MenuCommandId : int {
  // The menu bar's own items.
  CMD_NEXT_DAY = 140,   // 翌日へ: the day runs its schedule entry
  CMD_MESSENGER = 152,  // 伝令: the mound visit in the field

  // Team plan (season).
  CMD_SCHEDULE = 1000,
  CMD_RENSYU = 1010,  // the practice menu
  CMD_SEBANGO = 1020,  // uniform numbers
  CMD_CONVERT = 1030,
  CMD_SHOPPING = 1040,

  // The director's commands (season); each one uses up the day's command.
  CMD_CAPTAIN = 1100,
  CMD_MEETING = 1110,
  CMD_CHANGETD = 1120,  // pitching and batting form change
  CMD_KYOUKUN = 1130,   // the club motto
  CMD_JINZAI = 1140,    // talent scouting
  CMD_CHOUSA = 1150,    // scouting of other schools
  CMD_OB = 1160,
  CMD_HOSPITAL = 1170,
  CMD_KATEI = 1180,  // home visit
  CMD_WALK = 1190,

  // Information.
  CMD_KANTOKU_INFO = 1200,
  CMD_DATA_WND = 1210,  // the player list
  CMD_TEAM_INFO = 1220,
  CMD_MANAGER_INFO = 1230,
  CMD_SELTAKOU = 1240,   // other schools' strength
  CMD_RECORD1 = 1250,    // the national tournaments' record book
  CMD_NEWSPAPER = 1260,  // the school paper
  CMD_KANYU = 1270,      // the recruiting list
  CMD_GUIDE = 1280,      // the tournament guide
  CMD_RECORD2 = 1290,    // in-school records
  CMD_RECORD3 = 1300,    // internet records

  // System.
  CMD_SAVE = 1400,
  CMD_LOAD = 1410,
  CMD_CONFIG = 1420,
  CMD_SHORTCUT_CFG = 1430,
  CMD_BACK_TO_TITLE = 1440,  // also the reply id of its question
  CMD_QUIT_GAME = 1450,      // also the reply id of its question
  CMD_HELP = 1500,
  CMD_VERSION = 1510,

  // Batting signs (the batting menu): 1600 to 1700 in steps of ten, the
  // first one "leave it to the batter".
  CMD_BAT_SIGN_FIRST = 1600,
  CMD_BAT_BUNT = 1620,
  CMD_BAT_RUN_AND_HIT = 1630,
  CMD_BAT_BUSTER = 1640,
  CMD_BAT_SQUEEZE = 1650,
  CMD_BAT_SIGN_LAST = 1700,
  // Runner signs: for each base "leave it", "steal", "do not steal" at
  // first, first + 10, first + 20.
  CMD_RUNNER_FIRST_BASE = 1820,
  CMD_RUNNER_SECOND_BASE = 1860,
  CMD_RUNNER_THIRD_BASE = 1900,
  // Substitutions of the side at bat; the substitution's request answer
  // comes back as id + 1, its window's closing as id + 2.
  CMD_PINCH_HITTER = 2000,
  CMD_PINCH_RUNNER = 2010,

  // Pitching signs (the fielding menu): 2100 to 2160 in steps of ten.
  CMD_PITCH_SIGN_FIRST = 2100,
  CMD_PITCH_SIGN_LAST = 2160,
  // Fielding shifts: whole field 2220-2240, infield 2260-2280, outfield
  // 2300-2310.
  CMD_SHIFT_NORMAL = 2220,
  CMD_SHIFT_RIGHT = 2230,
  CMD_SHIFT_LEFT = 2240,
  CMD_INFIELD_BUNT = 2260,
  CMD_INFIELD_IN = 2270,
  CMD_INFIELD_BACK = 2280,
  CMD_OUTFIELD_IN = 2300,
  CMD_OUTFIELD_BACK = 2310,
  // Substitutions of the side in the field (answer id + 1, closing id + 2).
  CMD_PITCHER_CHANGE = 2400,
  CMD_FIELDER_CHANGE = 2410,

  // The Window menu: one entry per kind of screen.
  CMD_STARTING_MEMBER = 5000,
  CMD_DATA_DETAIL = 5010,
  CMD_APPSIAI = 5020,  // the match application
  CMD_APPEVE = 5030,   // a match offer
  CMD_KEKKA = 5040,    // the match result
  CMD_GAKKOU = 5050,   // the school map
  CMD_GAKREPORT = 5060,
  CMD_MESSAGE_WINDOW = 5070,
  CMD_SIAI_SUBB = 5080,  // batter information
  CMD_SIAI_SUBR = 5090,  // runner information
  CMD_SIAI_SUBP = 5100,  // pitcher information
  CMD_SUBSTITUTION = 5110,
  CMD_SIAI = 5120,  // the match
  CMD_TOURNAMENT = 5130,
  CMD_MINI = 5140,
  CMD_NEWBUIN = 5150,
  CMD_SEASON = 5160,
  CMD_ENDING = 5170,
  CMD_SCHOOL_SONG = 5180,
  // The other-school data screen's own id: its Window-menu entry brings the
  // open screen back (the school song keeps 5180).
  CMD_OTHER_SCHOOL_DATA = 5181,
  CMD_NAVI = 5190,
  CMD_PLAYMOVIE = 5200,
  CMD_HIKIWAKE = 5201,  // the drawn-match lottery
};
