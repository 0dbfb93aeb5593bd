// A scripted player for the running program: it plays seasons, careers and
// tournaments by the inputs a person gives (menu commands the menu offers
// now, clicks on the buttons and list rows of the windows on screen, keys),
// each choice drawn from a seeded generator with weights that keep the game
// moving, and after every step it checks what a player would see: the game
// keeps moving, no box of an internal error, the match panels and the
// result pages filled, the daily report consistent with the day, the
// Window menu holding only open windows, a bracket played once to its
// champion, and a saved game that loads back equal. Every step is logged;
// a failure prints the seed and the log, and ZRN_BOT_SEED replays one seed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/app/running_program.h"

namespace playbot {

// The faults the bot knows of by name. A check that finds a fault whose
// entry is still `open` reports it (with the seed and the step) but lets
// the run go on as a player would (a click on the match, Escape); once the
// fault is mended its entry is closed here and the check fails again.
// ZRN_BOT_STRICT=1 treats every fault as closed.
struct KnownFault {
  const char* id;
  const char* what;
  bool open;
};
extern KnownFault kKnownFaults[];
extern const int kKnownFaultCount;

enum class Road { Season, Career, Tournament };

// What one seed's play came to.
struct Figures {
  int steps = 0;
  int days = 0;
  int matches = 0;
  int pitches = 0;
  int screens_opened = 0;
  int saves = 0;
  int versions = 0;    // times the version window was opened and closed
  int minimised = 0;   // times a frame was minimised and restored
  int advanced = 0;    // days played in the schedule's advance mode
  int hurried = 0;     // practices hurried to their end by a click
  int speed_matches[4] = {};  // matches by the speed they started at
  double seconds = 0;            // real time of the run
  bool finished = false;         // reached the road's end
  std::set<std::string> faults;  // known faults met on the way
};

class PlayerBot : public RunningProgramTest {
 protected:
  PlayerBot() : RunningProgramTest("zrn_play_", /*plugins=*/true) {}
  void TearDown() override;
  void BeforeTurn() override;
  void AfterTurn() override;

  // Plays one seed of `road` at `speed` (0..3; -1: the bot changes it as it
  // plays). Failures are reported through gtest with the seed and the log.
  Figures Play(Road road, std::uint32_t seed, int speed);

 private:
  // --- Set-up of each road.
  void RunScript(const std::string& steps);  // headless-script lines, run to their end
  void StartSeason();
  void StartTournament();

  // --- One step: look at the screen, choose, act.
  bool Step();
  bool AnswerMessage();
  bool AnswerNavigator();
  bool HandleMatchScreens();
  bool HandleSeasonScreens();
  bool HandleTitle();
  bool HandleOwnScreens();
  bool MatchStep();
  bool SeasonStep();
  bool PlanSchedule();
  // The schedule's advance mode started for the planned days, and the
  // schedule closed by its OK once the days stop at one that needs the
  // director.
  bool AdvanceDays();
  bool HandleAdvance();
  // A click on the school map hurries the day's practice on to its end.
  bool HurryPractice();
  void ApplyForPracticeMatch(HWND schedule);
  bool FillPracticeMenus();
  bool CloseSomething();
  // The version window from the system menu, looked at and closed by OK.
  bool OpenVersion();
  bool HandleVersion();
  // A frame minimised by its own button and, some steps later, restored as
  // a player restores it: a double click on its bar, its Window-menu item,
  // or (the main frame) the desktop's restore.
  bool MinimiseSomething(bool in_match);
  bool HandleMinimised();

  // --- Inputs.
  bool Command(int id);              // a menu command, when the menu offers it now
  bool OpenScreenByCommand(int id);  // Command, noting the frames it opened
  std::vector<int> OfferedCommands(bool in_match) const;
  bool ClickButton(HWND parent, int id);
  bool ClickFrameClose(HWND frame);
  bool BringForward(int holder);
  bool BringFrameForward(HWND frame, int depth = 0);
  void ClickCentre(HWND window);
  void Idle(int turns);
  // The speed chosen in the settings: `speed`, or (-1) the run's own, or
  // for a run that changes it, one drawn by the weights of a player in a
  // hurry.
  void ChangeSpeedInSettings(int speed = -1);
  // A career plays as a player in a hurry: most days in the schedule's
  // advance mode, the practice hurried by a click, most matches at the
  // fastest speed.
  bool Hurried() const { return road_ == Road::Career; }

  // --- Checks.
  void CheckAfterStep();
  void CheckMessageBoxes();
  void CheckWindowMenu();
  void CheckMatchPanels();
  void CheckResult();
  void CheckDailyReport();
  void CheckBracket(bool at_end);
  void CheckSaveLoad();
  void CheckProgress();
  void CheckVersionClosed();

  // A fault found: a failure, or a note when its known fault is open.
  // Returns true when the run should stop.
  bool Fault(const char* id, const std::string& text);
  static bool FaultOpen(const char* id);

  void Log(const std::string& line);
  std::string LogTail(std::size_t lines) const;
  std::string Where() const;
  std::int64_t Pitches() const;

  Road road_ = Road::Season;
  std::uint32_t seed_ = 0;
  int speed_ = 3;
  std::mt19937 rng_;
  Figures fig_;
  std::vector<std::string> log_;
  std::set<std::string> fault_texts_;
  bool stop_ = false;
  bool plan_needed_ = true;    // the schedule has no plan for the coming day
  bool menus_needed_ = false;  // the club's practice menus are empty
  int empty_menu_days_ = 0;    // days the report found the menus empty
  bool clock_still_ = false;
  bool ending_seen_ = false;
  int button_tries_ = 0;

  // Progress: the last thing that moved and when (virtual ms).
  std::string progress_key_;
  std::uint64_t progress_at_ = 0;
  std::int64_t pitches_ = -1;
  int match_pitches_ = 0;
  int frozen_ = 0;
  int m_half_ = -1;
  int half_batters_ = 0;
  int half_slot_ = -1;
  bool panels_checked_ = false;
  std::uint64_t pitch_at_ = 0;
  std::uint64_t match_ended_at_ = 0;
  bool in_match_ = false;
  int idle_steps_ = 0;
  int last_day_key_ = -1;
  int last_day_ordinal_ = -1;
  bool advancing_ = false;       // the bot started the advance mode
  int advance_refused_on_ = -1;  // the day the advance button was off
  bool want_fastest_ = false;    // back to the fastest speed after a slow match
  bool orphan_seen_ = false;     // a lost conversation's frame was reported

  // Screens the bot opened and means to close again.
  std::set<int> opened_by_bot_;
  std::map<int, int> screen_age_;
  std::map<int, int> forward_tries_;  // times a covered screen was brought forward

  // The version window the bot opened: its frame and the steps it stood.
  HWND version_ = nullptr;
  int version_age_ = 0;
  bool version_check_ = false;  // closed: no window of it may stay behind

  // The frames the bot minimised, each with the steps it stayed so and
  // when the bot restores it.
  struct Minimised {
    HWND frame;
    std::string what;
    int age;
    int steps;
  };
  std::vector<Minimised> minimised_;
  void NoteMinimised(HWND frame, const std::string& what);

  // The bracket: a node's result seen per match played.
  std::vector<std::string> matches_played_;
  int bracket_results_ = 0;
  bool result_checked_ = false;
  bool report_checked_ = false;
  std::size_t boxes_seen_ = 0;
};

// The seeds of a run: ZRN_BOT_SEED alone when set, else `count` seeds from
// `first`.
std::vector<std::uint32_t> Seeds(std::uint32_t first, int count);
// Whether the slow soak runs (ZRN_SOAK=1).
bool Soak();

}  // namespace playbot
