/*
 * Gives each service an inert body and keeps the one pointer that decides which implementation the
 * season talks to. Season_Services looks the pointer up at each call, so an installation takes
 * effect from the next call on.
 */
#include "season/services.h"

HWND SeasonServices::ReplyWindow() { return nullptr; }
int SeasonServices::ShowMessage(HWND* out, const MessageRequest&, int) {
  // Clears the caller's handle even on failure, so it never keeps an old window.
  if (out) *out = nullptr;
  return -1;
}
int SeasonServices::ShowLine(HWND* out, HWND, int, int, int, int, const char*) {
  if (out) *out = nullptr;
  return -1;
}
void SeasonServices::SetMessageText(HWND, const char*) {}
void SeasonServices::CloseMessage(HWND) {}
void SeasonServices::CloseMessageFrame() {}
HWND SeasonServices::OpenProgressNotice(const MessageRequest&, int, int) { return nullptr; }
void SeasonServices::EnableSchoolScreen(int) {}
void SeasonServices::OpenSchoolScreen() {}
void SeasonServices::EnableTournamentWindow(int) {}
void SeasonServices::CloseTournamentWindow() {}
void SeasonServices::StartPracticeAnimation(int) {}
bool SeasonServices::AdvanceMode() { return false; }
void SeasonServices::LeaveAdvanceMode() {}
void SeasonServices::RepaintCaption() {}
void SeasonServices::RefreshPrefectureSchools() {}
void SeasonServices::ReloadSchoolBackground() {}
void SeasonServices::DayChanged() {}
void SeasonServices::SetCommandEnabled(MenuCommandId, bool) {}
void SeasonServices::ResetCommands() {}
void SeasonServices::PlayMusic(int) {}
void SeasonServices::PumpMessages() {}
void SeasonServices::Wait(int) {}

namespace {

// Returns a reference to the pointer, so the same function serves to read and to assign it.
SeasonServices*& Installed() {
  static SeasonServices* installed = nullptr;
  return installed;
}

}  // namespace

SeasonServices& Season_Services() {
  static SeasonServices none;
  SeasonServices* s = Installed();
  return s ? *s : none;
}

// Stores the pointer without taking ownership: the object must outlive its installation. Passing
// the returned pointer back restores the earlier state.
SeasonServices* Season_InstallServices(SeasonServices* services) {
  SeasonServices* previous = Installed();
  Installed() = services;
  return previous;
}
