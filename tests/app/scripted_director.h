// A scripted director for the running program: each day one of the
// director's command screens that the menu offers, chosen at random, is
// opened from the menu and worked by clicks at random points of the screen
// (the message window's lines and choices clicked too) until it closes or
// its Cancel button is clicked; then the next-day command and the evening,
// its notices and the daily report clicked away. The evening invariants
// every soak checks of the club's records are here as well.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shortcut_catalogue.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/win_user.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/jinzai_rules.h"
#include "screens/school/gakreport.h"

namespace soak {

// The director's command screens and the holders they open in.
struct CommandScreenHolder {
  int command;
  ScreenHolderId holder;
};
inline constexpr CommandScreenHolder kCommandScreenHolders[] = {
    {CMD_SEBANGO, HOLDER_SEBANGO}, {CMD_CONVERT, HOLDER_CONVERT},   {CMD_CAPTAIN, HOLDER_CAPTAIN},
    {CMD_MEETING, HOLDER_MEETING}, {CMD_CHANGETD, HOLDER_CHANGETD}, {CMD_KYOUKUN, HOLDER_KYOUKUN},
    {CMD_JINZAI, HOLDER_JINZAI},   {CMD_CHOUSA, HOLDER_CHOUSA},     {CMD_OB, HOLDER_OB},
    {CMD_HOSPITAL, HOLDER_HOSPITAL}, {CMD_KATEI, HOLDER_KATEI},     {CMD_WALK, HOLDER_WALK},
};

// Whether the menu offers a command now (its season shortcut enabled).
inline bool Offered(int command) {
  for (int k = 0; k < SHORTCUT_SEASON_ENTRIES; ++k) {
    if (ShortcutSeasonCatalogue[k].command == command) return ShortcutEnableTable[0][k] != 0;
  }
  return false;
}

// What the evening checks found wrong, with the date.
inline std::string DateText() {
  const DateWord d = Game_State().system.date;
  return std::to_string(DateWord_Year(d)) + "/" + std::to_string(DateWord_Month(d) + 1) + "/" +
         std::to_string(DateWord_Day(d) + 1);
}

// The club's records as every evening must leave them. Appends one text
// per fault to `out`.
inline void CheckClub(std::vector<std::string>& out) {
  const GameState& g = Game_State();
  const SchoolRecord& s = g.school;
  const std::string when = " on " + DateText();
  const int players = School_PlayerCount(s);
  if (players > TEAM_PLAYERS) out.push_back("more than 50 players" + when);
  int by_year[3] = {};
  int captains = 0;
  int numbers[17] = {};
  for (int i = 0; i < players && i < TEAM_PLAYERS; ++i) {
    const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    const std::string who = " (player " + std::to_string(i) + ")" + when;
    if (Player_Year(p) < 3) ++by_year[Player_Year(p)];
    if (p.index != i) out.push_back("index" + who);
    if (p.contact > p.contact_max || p.running > p.running_max || p.bunt > p.bunt_max) {
      out.push_back("ability over its ceiling" + who);
    }
    if (Player_Condition(p) > 6) out.push_back("condition" + who);
    captains += static_cast<int>(Player_Captain(p));
    const unsigned number = Player_UniformNumber(p);
    if (number > 16) out.push_back("uniform number " + std::to_string(number) + who);
    if (number >= 1 && number <= 16 && ++numbers[number] == 2) out.push_back("uniform number twice" + who);
    for (U16 skill : p.skills) {
      if (skill != 0xFFFF && skill > 53) out.push_back("skill " + std::to_string(skill) + who);
    }
  }
  if (by_year[0] != s.first_years || by_year[1] != s.second_years || by_year[2] != s.third_years) {
    out.push_back("grade counts" + when);
  }
  if (captains > 1) out.push_back(std::to_string(captains) + " captains" + when);
  for (int k = 0; k < 16; ++k) {
    const int held = School_RegisteredPlayer(s, k);
    if (held >= players) out.push_back("registered slot " + std::to_string(k) + " holds " + std::to_string(held) + when);
  }
  if (s.manager_count > SCHOOL_MANAGERS) out.push_back("managers" + when);
  const int managers = s.manager_count < SCHOOL_MANAGERS ? s.manager_count : SCHOOL_MANAGERS;
  for (int m = 0; m < managers; ++m) {
    const ManagerRecord& r = g.managers[static_cast<std::size_t>(m)];
    const std::string who = " (manager " + std::to_string(m) + ")" + when;
    const int task = Manager_Task(r);
    if (task > MANAGER_TASK_RECRUIT) out.push_back("task " + std::to_string(task) + who);
    if (task == MANAGER_TASK_SCOUTING && (r.task_prefecture == 255 || r.task_school == 255)) {
      out.push_back("scouting without a school" + who);
    }
    const int target = Rec_U8(r, MANAGER_RECRUIT_TARGET);
    if (task == MANAGER_TASK_RECRUIT && (target < 1 || target > JINZAI_LIST_SLOTS)) {
      out.push_back("recruiting without a student" + who);
    }
  }
  if (s.budget > 9999) out.push_back("budget" + when);
  if (s.reputation > 999) out.push_back("reputation" + when);
}

}  // namespace soak
