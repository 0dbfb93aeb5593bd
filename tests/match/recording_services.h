// Recording doubles of the match services and a pitching-view harness that
// does what the match screen does around the pitch cycle.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "match/flow/flow.h"
#include "match/services.h"
#include "match_fixture.h"

namespace matchtest {

// A menu that keeps every item's state: checking an item unchecks the
// others of its radio group. With `radio` off each item is set alone, as
// the program's menu bar sets it (whoever checks an item clears the rest).
class RecordingMenu : public MatchMenu {
 public:
  bool radio = true;
  struct Item {
    bool enabled = true;
    bool checked = false;
  };

  bool IsChecked(int item) const override {
    auto it = items.find(item);
    return it != items.end() && it->second.checked;
  }
  void SetItem(int item, MenuItemState state) override {
    if (state == MenuItemState::Checked && radio)
      for (auto& [other, s] : items)
        if (other != item && RadioGroup(other) == RadioGroup(item)) s.checked = false;
    Item& it = items[item];
    it.enabled = state != MenuItemState::Disabled;
    it.checked = state == MenuItemState::Checked;
    log.push_back("item " + std::to_string(item) + Suffix(state));
  }
  void EnableGroup(int group) override {
    if (group == kMenuGroupRunnerItems)
      for (int base = 1; base <= 3; ++base)
        for (int item : {Sign_RunnerLeave(base), Sign_RunnerGo(base), Sign_RunnerHold(base)}) items[item].enabled = true;
    log.push_back("enable group " + std::to_string(group));
  }
  void DisableGroup(int group) override { log.push_back("disable group " + std::to_string(group)); }
  void EnableAllCommands(bool enable) override { log.push_back(enable ? "enable all" : "disable all"); }
  void EnableItemAndShortcut(int item) override { log.push_back("enable shortcut " + std::to_string(item)); }

  // The user checks an item.
  void Check(int item) { SetItem(item, MenuItemState::Checked); }
  bool Enabled(int item) const {
    auto it = items.find(item);
    return it == items.end() || it->second.enabled;
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log)
      if (e == entry) ++n;
    return n;
  }

  std::map<int, Item> items;
  std::vector<std::string> log;

 private:
  static int RadioGroup(int item) {
    if (item >= 1600 && item <= 1700) return 1600;
    if (item >= 1820 && item <= 1840) return 1820;
    if (item >= 1860 && item <= 1880) return 1860;
    if (item >= 1900 && item <= 1920) return 1900;
    if (item >= 2100 && item <= 2160) return 2100;
    if (item >= 2220 && item <= 2240) return 2220;
    if (item >= 2260 && item <= 2280) return 2260;
    if (item >= 2300 && item <= 2310) return 2300;
    return item;
  }
  static const char* Suffix(MenuItemState s) {
    switch (s) {
      case MenuItemState::Enabled: return " enabled";
      case MenuItemState::Checked: return " checked";
      default: return " disabled";
    }
  }
};

class RecordingSound : public MatchSoundService {
 public:
  void Play(MatchSound s) override { played.push_back(s); }
  void PlayMusic(int music, bool loop) override { this->music.push_back({music, loop}); }
  void StopMusic() override { ++stops; }
  int Count(MatchSound s) const {
    int n = 0;
    for (MatchSound p : played)
      if (p == s) ++n;
    return n;
  }
  std::vector<MatchSound> played;
  std::vector<std::pair<int, bool>> music;  // tune and loop flag
  int stops = 0;
};

class RecordingDrawing : public PitchingViewDrawing {
 public:
  void Background(const MatchContext&) override { calls.push_back("background"); }
  void Panels(const MatchContext&) override { calls.push_back("panels"); }
  void RunnerInsets(const MatchContext&) override { calls.push_back("runners"); }
  void PitcherFigure(const MatchContext& m) override {
    calls.push_back("pitcher");
    pitcher.push_back({m.flow.pitcherState, m.flow.pitcherPicture, m.flow.release, m.flow.runnerLeadPhase});
  }
  void PitchedBall(const MatchContext& m) override {
    calls.push_back("ball");
    if (m.ball.visible) ballX.push_back(m.ball.x);
  }
  void BatterFigure(const MatchContext&) override { calls.push_back("batter"); }
  void AfterPitch(const MatchContext& m) override {
    calls.push_back("after pitch");
    captions.push_back(m.flow.callPicture);
    outs.push_back(m.score.outs);
  }
  void LineupBoard(const MatchContext&) override { calls.push_back("lineup board"); }
  void Scoreboard(const MatchContext&) override { calls.push_back("scoreboard"); }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls)
      if (c == call) ++n;
    return n;
  }
  struct PitcherDraw {
    int state, picture, release, leadPhase;
  };
  std::vector<std::string> calls;
  std::vector<PitcherDraw> pitcher;
  std::vector<int> ballX;
  std::vector<int> captions;  // call picture per after-pitch frame
  std::vector<int> outs;      // outs per after-pitch frame
};

class RecordingScreen : public MatchScreen {
 public:
  void StartRunnerPlay(MatchContext&) override { log.push_back("runner play"); }
  void StartWalkPlay(MatchContext&) override { log.push_back("walk play"); }
  void RefreshInfoWindows(MatchContext&, unsigned which) override { log.push_back("refresh " + std::to_string(which)); }
  void EndPlateAppearance(MatchContext&) override { log.push_back("end plate appearance"); }
  void CountPitcherOut(MatchContext&) override { log.push_back("pitcher out"); }
  void UpdatePitchersOfRecord(MatchContext&, int pitcher) override {
    log.push_back("pitchers of record " + std::to_string(pitcher));
  }
  void SwitchSides(MatchContext&) override { log.push_back("switch sides"); }
  void PlaceFielders(MatchContext&) override { log.push_back("place fielders"); }
  void OpenDefensiveChange(MatchContext&, int side) override {
    log.push_back("defensive change " + std::to_string(side));
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log)
      if (e == entry) ++n;
    return n;
  }
  std::vector<std::string> log;
};

class RecordingRecords : public MatchRecords {
 public:
  void MarkSpecial(MatchContext&, int detail) override { marks.push_back(detail); }
  void AddEarnedRuns(MatchContext&, int pitcher) override { earned.push_back(pitcher); }
  void AddRunsAllowed(MatchContext&, int pitcher) override { allowed.push_back(pitcher); }
  void AddRunsScored(MatchContext&, int player) override { scored.push_back(player); }
  std::vector<int> marks, earned, allowed, scored;
};

class RecordingPalette : public UniformPalette {
 public:
  void SetPartColours(int part, int row, int set) override {
    log.push_back("part " + std::to_string(part) + " row " + std::to_string(row) + " set " + std::to_string(set));
  }
  void SetSpecialColours(int set, const SchoolRecord& school) override {
    log.push_back("special set " + std::to_string(set) + " school " + std::to_string(school.school));
  }
  void TakeIntoUse() override { log.push_back("take into use"); }
  std::vector<std::string> log;
};

// A computer manager whose decisions the test writes.
class ScriptedManager : public ComputerManager {
 public:
  void DecideOffence(MatchContext& m) override {
    if (offence) offence(m);
  }
  void DecideDefence(MatchContext& m) override {
    if (defence) defence(m);
  }
  std::function<void(MatchContext&)> offence;
  std::function<void(MatchContext&)> defence;
};

// The pitching view of the fixture match with recording services. Both
// teams are computer-managed until a test makes a side human; the pitch
// flow starts as the match screen leaves it for a new batter.
class PitchHarness : public MatchHarness {
 public:
  PitchHarness() {
    m.services.menu = &menu;
    m.services.sound = &sound;
    m.services.drawing = &drawing;
    m.services.screen = &screen;
    m.services.records = &records;
    m.services.palette = &palette;
    m.services.computer = &computer;
    for (int s = 0; s < 2; ++s) {
      MatchSide& side = m.side[s];
      side.pitchers[0].player = 0;
      side.currentPitcherEntry = 1;
    }
    Prepare();
    NewBatter();
  }

  // What the match screen does for a new batter.
  void NewBatter() {
    Siai_ResetPitchFlow(m);
    PrepareNextPitch();
  }

  // What the match screen does before each pitch.
  void PrepareNextPitch() {
    PitchFlow& f = m.flow;
    f.framesReady = 0;
    f.pitcherState = kPitcherIdle;
    f.newPitch = 0;
    f.readyFlag = 0;
    static constexpr std::uint16_t kWait[3] = {86, 43, 21};
    f.waitThreshold = kWait[m.settings.wait];
    Siai_ClearRunnerOrderIfNoRunners(m);
    Siai_RefreshSignItems(m);
  }

  // What the match screen does when a pitch is over (frames-ready 200, or
  // after a speed-3 pitch that ended nothing): the display state goes, a
  // finished plate appearance brings the next batter.
  void TakePitchOver() {
    m.flow.countApplied = 0;
    m.flow.afterPitch = 0;
    if (m.score.plateAppearanceComplete) {
      m.score.plateAppearanceComplete = 0;
      m.score.runsThisPlateAppearance = 0;
      MatchSide& bat = m.side[Match_BattingSide(m)];
      bat.battingSlot = static_cast<std::int8_t>((bat.battingSlot + 1) % 9);
      NewBatter();
    } else {
      PrepareNextPitch();
    }
  }

  // Frames until the pitch is over, handed to the field view or a batted
  // ball; returns the number of frames run.
  int RunPitch(int limit = 2000) {
    for (int frame = 1; frame <= limit; ++frame) {
      Siai_FrameUpdate(m);
      if (m.settings.speed == 3 || m.flow.framesReady == kPitchOver || m.viewMode == 0 ||
          m.atBat.pitch.swingState == 2)
        return frame;
    }
    ADD_FAILURE() << "the pitch did not end within " << limit << " frames";
    return limit;
  }

  // The batting side's human director always gets his signs through.
  void HumanBattingSide() {
    m.userSide[Match_BattingSide(m)] = 1;
    m.side[Match_BattingSide(m)].director.ability = 5000;
  }
  void HumanFieldingSide() {
    m.userSide[Match_FieldingSide(m)] = 1;
    m.side[Match_FieldingSide(m)].director.ability = 5000;
  }

  RecordingMenu menu;
  RecordingSound sound;
  RecordingDrawing drawing;
  RecordingScreen screen;
  RecordingRecords records;
  RecordingPalette palette;
  ScriptedManager computer;
};

class PitchFixture : public ::testing::Test, public PitchHarness {};

}  // namespace matchtest
