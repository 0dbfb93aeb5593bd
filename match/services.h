// What the match reaches outside itself: the menus, sound, drawing, the
// match screen, the match records and the uniform palette, and the parts of
// the match that are built elsewhere (the computer manager, the substitution
// phases, the internet-match frame).
//
// Each is a small interface. A MatchContext starts with the real match
// records (a match keeps its books with or without a screen) and do-nothing
// versions of the rest; the program installs the real ones when it opens
// the match screen, tests install recording doubles. Match code calls them wherever
// the game would call the neighbouring subsystem and never asks whether a
// screen exists: a match without a screen simply has do-nothing services.
#pragma once

#include <cstdint>

struct MatchContext;
struct ManagerCommentChoice;
struct SchoolRecord;

// --- Menus ------------------------------------------------------------------

// State of one item of the match menu.
enum class MenuItemState : std::uint8_t {
  Enabled,   // enabled, not checked
  Checked,   // enabled and checked (the item's radio group unchecks the others)
  Disabled,  // greyed, not checked
};

// Command groups of the match menu and its tool buttons.
constexpr int kMenuGroupBatting = 0;      // batting-side buttons and items
constexpr int kMenuGroupFielding = 1;     // fielding-side buttons and items
constexpr int kMenuGroupRunnerItems = 100;  // the nine runner items
constexpr int kMenuGroupMatchItems = 102;   // items 1400, 1410, 1420 by match state

class MatchMenu {
 public:
  virtual ~MatchMenu() = default;
  virtual bool IsChecked(int item) const = 0;
  virtual void SetItem(int item, MenuItemState state) = 0;
  virtual void EnableGroup(int group) = 0;
  virtual void DisableGroup(int group) = 0;
  // Every command of the current menu mode.
  virtual void EnableAllCommands(bool enable) = 0;
  // One item together with its shortcut button.
  virtual void EnableItemAndShortcut(int item) = 0;
  // The menu bar and shortcut buttons of a side: 1 batting, 2 fielding.
  virtual void Build(int /*mode*/) {}
};

// --- Sound --------------------------------------------------------------------

enum class MatchSound : std::uint8_t {
  BatMeetsBall,
  MittHard,
  MittSoft,
  HitByPitchVoice,
  Strike,
  StrikeOut,
  Ball,
  BallFour,
  Time,
  GameEnd,
  Crowd,         // a play starts; stopped when it ends
  HomeRunFanfare,  // stopped when a home run's play ends
  PlayBall,        // the umpire resumes play after a time-out
};

// Silent when sound is switched off or nothing is drawn (the service knows).
class MatchSoundService {
 public:
  virtual ~MatchSoundService() = default;
  virtual void Play(MatchSound sound) = 0;
  // Stops a sound that may still play (the crowd, the home-run fanfare).
  virtual void Stop(MatchSound) {}
  // The announcer calls the batter of the current plate appearance.
  virtual void AnnounceBatter(const MatchContext&) {}
  // One tune of the music table (the band's cheering tunes are 16..27),
  // played endlessly or once. The match chooses the tune
  // (Siai_PlayCheerMusic); the service only plays it.
  virtual void PlayMusic(int music, bool loop) = 0;
  virtual void StopMusic() = 0;
};

// --- Drawing of the pitching view --------------------------------------------

// Each call draws one layer of the pitching view into the back buffer from
// the state of the match; none changes the match.
class PitchingViewDrawing {
 public:
  virtual ~PitchingViewDrawing() = default;
  virtual void Background(const MatchContext& m) = 0;
  // Defence indicators, pitcher, batter, timer and count panels.
  virtual void Panels(const MatchContext& m) = 0;
  virtual void RunnerInsets(const MatchContext& m) = 0;
  virtual void PitcherFigure(const MatchContext& m) = 0;
  virtual void PitchedBall(const MatchContext& m) = 0;
  virtual void BatterFigure(const MatchContext& m) = 0;
  // The umpire's call, the pitch name and speed (PitchFlow caption fields).
  virtual void AfterPitch(const MatchContext& m) = 0;
  virtual void LineupBoard(const MatchContext& m) = 0;
  virtual void Scoreboard(const MatchContext& m) = 0;
  // An internet match: the caption that the opponent's substitution is
  // awaited, and the whole match window repainted from the back buffer
  // without erasing (the HUD redraw inside the sync wait).
  virtual void WaitingCaption(const MatchContext&) {}
  virtual void Invalidate(const MatchContext&) {}
};

// --- Match screen ---------------------------------------------------------------

// Information windows, for RefreshInfoWindows.
constexpr unsigned kInfoPitcher = 1;
constexpr unsigned kInfoRunner = 2;
constexpr unsigned kInfoBatter = 4;
constexpr unsigned kInfoAll = kInfoPitcher | kInfoRunner | kInfoBatter;

class MatchScreen {
 public:
  virtual ~MatchScreen() = default;
  // Field-view plays without a batted ball; the caller has set the view mode.
  virtual void StartRunnerPlay(MatchContext& m) = 0;  // ball in the pitcher's hand
  virtual void StartWalkPlay(MatchContext& m) = 0;    // runners after a walk or going
  virtual void RefreshInfoWindows(MatchContext& m, unsigned which) = 0;
  virtual void EndPlateAppearance(MatchContext& m) = 0;
  virtual void CountPitcherOut(MatchContext& m) = 0;
  virtual void UpdatePitchersOfRecord(MatchContext& m, int pitcher) = 0;
  virtual void SwitchSides(MatchContext& m) = 0;
  virtual void PlaceFielders(MatchContext& m) = 0;
  // The change of sides asks for the defensive change of `side` (0 bats
  // first), which has just taken the field: the screen opens the
  // substitution window in mode 4 for it and marks a substitution open.
  // The match is in time-out meanwhile.
  virtual void OpenDefensiveChange(MatchContext& m, int side) = 0;
  // The bench manager's comment at a change of sides, chosen by the match
  // (match/flow/manager_comment.h): true when the screen opened it (the
  // play then waits for its reply). No screen: false.
  virtual bool ShowManagerComment(MatchContext&, const ManagerCommentChoice&) { return false; }
  // The substitution window closes if it is open (a lost link ends the match).
  virtual void CloseSubstitution(MatchContext&) {}
};

// --- Match records ----------------------------------------------------------------

// The scorebook and the statistics of the running match. The bodies are
// the real records (match/score/): every match keeps its books whether a
// screen exists or not, since the computer manager and the pitch cycle read
// them back. Tests derive recording doubles.
class MatchRecords {
 public:
  virtual ~MatchRecords() = default;
  // The current plate appearance's scorebook cell: 1 walk, 2 hit by pitch,
  // 3 strike-out.
  virtual void MarkSpecial(MatchContext& m, int detail);
  virtual void AddEarnedRuns(MatchContext& m, int pitcher);   // fielding side's player
  virtual void AddRunsAllowed(MatchContext& m, int pitcher);  // fielding side's player
  virtual void AddRunsScored(MatchContext& m, int player);    // batting side's player

  // More of the current cell: an empty code gets its final value at the
  // end of a play; a hit (type 1..6, 6 a ground-rule double); a reach on
  // fielder row f's error; an out at a base; a double play; a plain out
  // (the infield fly); a batted ball turned foul clears the code.
  virtual void CloseBatterCell(MatchContext& m);
  virtual void SetPlayCode(MatchContext& m, int hitType);
  virtual void SetRunnerCell(MatchContext& m, int fielderRow);
  virtual void SetErrorCell(MatchContext& m, int fielderRow);
  virtual void SetDoublePlay(MatchContext& m);
  virtual void SetOut(MatchContext& m);
  virtual void ClearBatterCell(MatchContext& m);
  // Books the finished plate appearance (once; a second call does nothing).
  virtual void RecordPlateAppearance(MatchContext& m);

  // Single counters the base running and the side switch call.
  virtual void CountRunnerPutOut(MatchContext& m, int tallyIndex);  // batting side's runner
  virtual void AddStolenBases(MatchContext& m, int player);          // batting side's player
  virtual void AddCaughtStealing(MatchContext& m, int player);       // batting side's player
  virtual void AddOutsPitched(MatchContext& m, int pitcher);         // fielding side's player
  // Appearances credited by the match state (side 0 bats first).
  virtual void AddGamesPlayed(MatchContext& m, int side, int player);
  virtual void AddGamesPitched(MatchContext& m, int side, int player);
  // An error charged at the end of a plate appearance to fielder 1..9: the
  // batter's cell names him, and his error count goes up.
  virtual void ChargeError(MatchContext& m, int fielder);
};

// --- Uniform palette ---------------------------------------------------------------

// The sprite palette shared by all figures: colour set 1 (entries 52-81) and
// colour set 0 (entries 22-51).
class UniformPalette {
 public:
  virtual ~UniformPalette() = default;
  // Part 1..6 of a uniform in the colour row chosen for it.
  virtual void SetPartColours(int part, int row, int set) = 0;
  virtual void SetSpecialColours(int set, const SchoolRecord& school) = 0;
  virtual void TakeIntoUse() = 0;
};

// --- Match art ---------------------------------------------------------------------

// The pictures and name labels of the figures. The side switch prints each
// figure's labels and then asks for the pitcher's picture pair and the
// batter's stance pair; the end of a plate appearance asks for the next
// batter's stance; the change of sides asks for the team sets of the new
// roles and the batter's stance. SetUp comes once in the match set-up,
// after the first side switch: the school-name strips and the first
// batter's stance. Each reads the match and changes nothing; the screen
// keeps which sets it holds. The do-nothing version loads nothing and draws
// nothing.
class MatchArt {
 public:
  virtual ~MatchArt() = default;
  virtual void FigureLabels(const MatchContext& m, int actor) = 0;
  virtual void PitcherPair(const MatchContext& m) = 0;
  virtual void BatterStance(const MatchContext& m) = 0;
  virtual void TeamSets(const MatchContext& m) = 0;
  virtual void SetUp(const MatchContext& m) = 0;
};

// --- Parts of the match built elsewhere ----------------------------------------------

// The computer manager's decisions for the coming pitch: the order words,
// the runner orders and the substitutions it wants.
class ComputerManager {
 public:
  virtual ~ComputerManager() = default;
  virtual void DecideOffence(MatchContext& m) = 0;
  virtual void DecideDefence(MatchContext& m) = 0;
};

// The substitution phases: applying a change and one frame of its
// announcement. A pinch hitter or runner ordered by a computer side is
// applied in phase 2 and leaves phase 3.
class SubstitutionSteps {
 public:
  virtual ~SubstitutionSteps() = default;
  virtual void ApplyPinchHitter(MatchContext& m) = 0;
  virtual void ApplyPinchRunner(MatchContext& m) = 0;
  virtual void ApplyPitcherChange(MatchContext& m) = 0;
  virtual void ShowOffenceSubstitution(MatchContext& m) = 0;
  virtual void ShowPitcherChange(MatchContext& m) = 0;
};

// One frame of the pitching view of an internet match.
class InternetMatchFrame {
 public:
  virtual ~InternetMatchFrame() = default;
  virtual void Run(MatchContext& m) = 0;
};

// The link to the peer of an internet match, as the internet frame uses it.
// The program binds it to the socket window; tests bind a recording double
// or two copies to each other in memory. What the peer sends back arrives
// in the context's LockstepState (match/lockstep.h) during WaitRound or
// between frames.
class PeerLink {
 public:
  virtual ~PeerLink() = default;
  // A control code: 0 not ready (time called), 1 ready for the step, 80 an
  // action finished, 100 the start.
  virtual void SendControl(int code) = 0;
  // One order of this side, stamped with an exchange step.
  virtual void SendOrder(int command, std::uint32_t step) = 0;
  // The 512-byte substitution block.
  virtual void SendTactics(const std::uint8_t* block) = 0;
  // A sync query; the answer lands in LockstepState::sync_answer.
  virtual void SendSync() = 0;
  // One blocking round of the wait: takes what has arrived (waiting until
  // something arrives or a short time passes), never a spin.
  virtual void WaitRound() = 0;
  virtual bool LinkUp() const = 0;
  // A line of the network trace (the debug monitor).
  virtual void Trace(const char*) {}
  // A message box of the match (text, empty caption).
  virtual void ShowMessage(const char*) {}
  // The match this link serves from now on (null: the match has ended);
  // what the peer changes in the match goes to it.
  virtual void Attach(MatchContext*) {}
};

// --- The end of the match ----------------------------------------------------------

// What the program does with a finished match. Settle runs once when the
// match is over, before the result record is built: pitchers of record and
// feats, both schools' results, record books, the statistics written back,
// growth and reputation, the report to the tournament, the school files.
// Its draws come from the match's generator (the caller's MatchRandScope).
// ResultBuilt follows once the record and the outcome are in the context.
// The do-nothing version settles nothing and draws nothing.
class MatchSettlement {
 public:
  virtual ~MatchSettlement() = default;
  virtual void Settle(MatchContext& m) = 0;
  virtual void ResultBuilt(MatchContext& m) = 0;
};

// The services of one match. Every pointer is valid: a default-constructed
// set points at do-nothing versions (a menu with nothing checked).
struct MatchServices {
  MatchServices();

  MatchMenu* menu;
  MatchSoundService* sound;
  PitchingViewDrawing* drawing;
  MatchScreen* screen;
  MatchRecords* records;
  UniformPalette* palette;
  ComputerManager* computer;
  SubstitutionSteps* substitutions;
  InternetMatchFrame* internet;
  PeerLink* link;
  MatchSettlement* settlement;
  MatchArt* art;
};
