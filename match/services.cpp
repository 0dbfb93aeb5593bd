// The services every match starts with: the real records, do-nothing
// versions of the rest.
#include "match/services.h"

namespace {

// SetItem keeps nothing, so IsChecked answers false even for an item just set to Checked; match
// code can't use this menu to store a choice. Build needs no override, since the interface gives
// it an empty body.
class NoMenu final : public MatchMenu {
 public:
  bool IsChecked(int) const override { return false; }
  void SetItem(int, MenuItemState) override {}
  void EnableGroup(int) override {}
  void DisableGroup(int) override {}
  void EnableAllCommands(bool) override {}
  void EnableItemAndShortcut(int) override {}
};

// Stop and AnnounceBatter are left to the empty bodies in the interface; the three overrides here
// are the pure virtual ones.
class NoSound final : public MatchSoundService {
 public:
  void Play(MatchSound) override {}
  void PlayMusic(int, bool) override {}
  void StopMusic() override {}
};

class NoDrawing final : public PitchingViewDrawing {
 public:
  void Background(const MatchContext&) override {}
  void Panels(const MatchContext&) override {}
  void RunnerInsets(const MatchContext&) override {}
  void PitcherFigure(const MatchContext&) override {}
  void PitchedBall(const MatchContext&) override {}
  void BatterFigure(const MatchContext&) override {}
  void AfterPitch(const MatchContext&) override {}
  void LineupBoard(const MatchContext&) override {}
  void Scoreboard(const MatchContext&) override {}
};

// OpenDefensiveChange marks no substitution open, and the inherited ShowManagerComment returns
// false, so a change of sides has no window or reply to wait for.
class NoScreen final : public MatchScreen {
 public:
  void StartRunnerPlay(MatchContext&) override {}
  void StartWalkPlay(MatchContext&) override {}
  void RefreshInfoWindows(MatchContext&, unsigned) override {}
  void EndPlateAppearance(MatchContext&) override {}
  void CountPitcherOut(MatchContext&) override {}
  void UpdatePitchersOfRecord(MatchContext&, int) override {}
  void SwitchSides(MatchContext&) override {}
  void PlaceFielders(MatchContext&) override {}
  void OpenDefensiveChange(MatchContext&, int) override {}
};

class NoPalette final : public UniformPalette {
 public:
  void SetPartColours(int, int, int) override {}
  void SetSpecialColours(int, const SchoolRecord&) override {}
  void TakeIntoUse() override {}
};

// Until the match screen installs the computer manager (Match_InstallManager)
// a computer side gives no orders: its batters and pitchers play on their
// own.
class NoComputerManager final : public ComputerManager {
 public:
  void DecideOffence(MatchContext&) override {}
  void DecideDefence(MatchContext&) override {}
};

// The context stays as it was, phase included: after ApplyPinchHitter here, nothing has moved the
// match on to phase 3.
class NoSubstitutions final : public SubstitutionSteps {
 public:
  void ApplyPinchHitter(MatchContext&) override {}
  void ApplyPinchRunner(MatchContext&) override {}
  void ApplyPitcherChange(MatchContext&) override {}
  void ShowOffenceSubstitution(MatchContext&) override {}
  void ShowPitcherChange(MatchContext&) override {}
};

class NoInternetFrame final : public InternetMatchFrame {
 public:
  void Run(MatchContext&) override {}
};

// No peer: the link is down, so an internet match without one ends at once.
class NoPeerLink final : public PeerLink {
 public:
  void SendControl(int) override {}
  void SendOrder(int, std::uint32_t) override {}
  void SendTactics(const std::uint8_t*) override {}
  void SendSync() override {}
  // Returns at once instead of blocking, so a loop around it has to test LinkUp as well or it
  // would spin.
  void WaitRound() override {}
  bool LinkUp() const override { return false; }
};

class NoSettlement final : public MatchSettlement {
 public:
  void Settle(MatchContext&) override {}
  void ResultBuilt(MatchContext&) override {}
};

class NoArt final : public MatchArt {
 public:
  void FigureLabels(const MatchContext&, int) override {}
  void PitcherPair(const MatchContext&) override {}
  void BatterStance(const MatchContext&) override {}
  void TeamSets(const MatchContext&) override {}
  void SetUp(const MatchContext&) override {}
};

// One set of objects serves every MatchServices in the program. Sharing works because these
// classes have no fields, and static lifetime keeps the default pointers valid while matches run.
NoMenu noMenu;
NoSound noSound;
NoDrawing noDrawing;
NoScreen noScreen;
// MatchRecords declares no fields either: its methods get the match as an argument, so one object
// can keep the books of several matches.
MatchRecords realRecords;
NoPalette noPalette;
NoComputerManager noComputer;
NoSubstitutions noSubstitutions;
NoInternetFrame noInternet;
NoPeerLink noLink;
NoSettlement noSettlement;
NoArt noArt;

}  // namespace

// The pointers are plain and not owned: nothing is freed here or on destruction, and a copy of the
// struct points at the same objects. Whoever installs a replacement must keep it alive for as long
// as the match may call it. A service added to the struct needs a default here, or its pointer
// starts out uninitialised.
MatchServices::MatchServices()
    : menu(&noMenu),
      sound(&noSound),
      drawing(&noDrawing),
      screen(&noScreen),
      records(&realRecords),
      palette(&noPalette),
      computer(&noComputer),
      substitutions(&noSubstitutions),
      internet(&noInternet),
      link(&noLink),
      settlement(&noSettlement),
      art(&noArt) {}
