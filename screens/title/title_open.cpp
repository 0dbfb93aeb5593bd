/*
 * Forwards the title screens' requests to the installed table of calls, testing each entry for
 * null, so requests may come before Title_InstallShell. The table is kept by pointer and must
 * outlive its use.
 */
#include "screens/title/title_open.h"

namespace {

const TitleShell kNone{};
const TitleShell* g_shell = &kNone;

}  // namespace

const TitleShell* Title_InstallShell(const TitleShell* shell) {
  // The internal empty table is reported as null, which installs it again when passed back.
  const TitleShell* previous = g_shell == &kNone ? nullptr : g_shell;
  g_shell = shell ? shell : &kNone;
  return previous;
}

int Title_Open(TitleScreen screen, int arg) { return g_shell->open ? g_shell->open(screen, arg) : -1; }

void Title_Close(TitleScreen screen) {
  if (g_shell->close) g_shell->close(screen);
}

void Title_ResetSession() {
  if (g_shell->reset_session) g_shell->reset_session();
}

void Title_ReturnToTopMenu() {
  if (g_shell->return_to_top_menu) g_shell->return_to_top_menu();
}

void Title_RefreshPrefectureSchools() {
  if (g_shell->refresh_prefecture_schools) g_shell->refresh_prefecture_schools();
}

void Title_InitPeerMatch() {
  if (g_shell->init_peer_match) g_shell->init_peer_match();
}
