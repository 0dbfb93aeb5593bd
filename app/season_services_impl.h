// The season's services in the program (season/services.h): the message
// window in the base window, the day's screens through their holders and
// the scene-call table, the menu commands, the music and the message pump.
// Start-up installs them; tests that run the real shell may derive from
// them to answer the message window themselves.
//
// Also the sequencer's reading of the season's outcomes: each function
// gives the scene that follows an outcome (scene: the current one, kept
// where the outcome leaves it).
#pragma once

#include "season/calendar/today.h"
#include "season/events/morning_events.h"
#include "season/events/season_events.h"
#include "season/services.h"
#include "season/tournament/play_day.h"

class AppSeasonServices : public SeasonServices {
 public:
  HWND ReplyWindow() override;
  int ShowMessage(HWND* out, const MessageRequest& request, int framed) override;
  int ShowLine(HWND* out, HWND owner, int reply_id, int kind, int width, int buttons, const char* text) override;
  void SetMessageText(HWND window, const char* text) override;
  void CloseMessage(HWND window) override;
  void CloseMessageFrame() override;
  HWND OpenProgressNotice(const MessageRequest& request, int width, int height) override;
  void EnableSchoolScreen(int enable) override;
  void OpenSchoolScreen() override;
  void EnableTournamentWindow(int enable) override;
  void CloseTournamentWindow() override;
  void StartPracticeAnimation(int kind) override;
  void ReloadSchoolBackground() override;
  bool AdvanceMode() override;
  void LeaveAdvanceMode() override;
  void RepaintCaption() override;
  void RefreshPrefectureSchools() override;
  void DayChanged() override;
  void SetCommandEnabled(MenuCommandId command, bool enabled) override;
  void ResetCommands() override;
  void PlayMusic(int number) override;
  void PumpMessages() override;
  void Wait(int ms) override;
};

// The program's services, installed (for a test that derives its own, the
// test installs that one after).
void App_InstallSeasonServices();

int Scene_AfterToday(TodayOutcome outcome, int scene);
int Scene_AfterTournamentDay(TournamentDayOutcome outcome, int scene);
int Scene_AfterOBVisit(ObVisitOutcome outcome, int scene);
int Scene_AfterCampQuestion(CampQuestionOutcome outcome, int scene);
int Scene_AfterDrawTalk(DrawTalkOutcome outcome, int scene);
