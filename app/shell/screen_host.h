// The screen host: the one way a screen reaches the shell around it. A
// screen asks the host for the base window and the main frame, opens,
// brings up or closes another screen by its id (ScreenId: the screen's
// command id, or the sequencer's own id), asks for the next scene, plays
// music, shows a line in the message window and asks for the session steps
// of a load (end the game in play, back to the title); it never writes the
// scene or another screen's holder itself. The program installs its host at start-up; until then, and in
// tests that want no shell, the null host answers (no windows, nothing
// opened, requests dropped).
#pragma once

#include "app/shell/screen_ids.h"
#include "platform/win_types.h"

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // The BASE window, parent of every screen.
  virtual HWND BaseWindow() = 0;
  // The top-level frame.
  virtual HWND MainFrameWindow() = 0;

  // Opens the screen into its holder; arg is what its opener reads (0 as
  // from its menu command; a mode or a slot for some of the sequencer's
  // ids). 0, or -1 when it did not open (or no screen has that id).
  virtual int OpenScreen(ScreenId screen, int arg) = 0;
  // Raises and activates the screen when it is open.
  virtual void BringUpScreen(ScreenId screen) = 0;
  // Closes the screen when it is open; its holder forgets it.
  virtual void CloseScreen(ScreenId screen) = 0;
  // The screen's frame while it is open, else null.
  virtual HWND ScreenFrame(ScreenId screen) = 0;

  // Opens the mini player card for a player's record, or refills the open
  // card with it; 0, or -1 when it did not open.
  virtual int OpenPlayerCard(const void* player) = 0;
  // Opens the player detail screen on one player's record (the match
  // windows' players; the record is copied), or points the open screen at
  // it; 0, or -1 when it did not open. Hosts without screens open nothing.
  virtual int OpenPlayerDetail(const void*) { return -1; }

  // The hidden main-loop window that carries the evening on (it answers
  // the school screen's conversations, command 50); null without one.
  virtual HWND LoopWindow() { return nullptr; }

  // The scene the sequencer is in, and a request for the next one (SceneId).
  virtual int CurrentScene() = 0;
  virtual void RequestScene(int scene) = 0;

  // Music: the numbered piece repeated until stopped, or silence.
  virtual void PlayMusic(int number) = 0;
  virtual void StopMusic() = 0;

  // One line in the message window over the base window; its end goes back
  // to owner with reply_id. Returns the message frame.
  virtual HWND ShowMessageLine(HWND owner, int reply_id, int kind, int width, int buttons, const char* text) = 0;

  // The game in play ends: the shortcut bar and the master data are reset,
  // the music mode is checked again and every screen but the data select
  // is closed.
  virtual void EndGameInPlay() = 0;
  // Back to the title: the music stops, the game in play ends, the title's
  // menu and the top menu's scene follow.
  virtual void ReturnToTitle() = 0;
  // Re-reads the other schools of the user's prefecture from their files.
  virtual void RefreshPrefectureSchools() = 0;
  // The loaded game goes into an internet match: the peer data is prepared
  // and the internet mode starts.
  virtual void StartInternetMode() = 0;
  // Whether the peer link of an internet match is up, and the end of the
  // internet mode (the chat window, the link and its sockets closed).
  virtual bool InternetLinkUp() { return false; }
  virtual void EndInternetMode() {}
};

// The host that does nothing: no windows, no screens, requests dropped.
class NullScreenHost : public ScreenHost {
 public:
  HWND BaseWindow() override { return nullptr; }
  HWND MainFrameWindow() override { return nullptr; }
  int OpenScreen(ScreenId, int) override { return -1; }
  void BringUpScreen(ScreenId) override {}
  void CloseScreen(ScreenId) override {}
  HWND ScreenFrame(ScreenId) override { return nullptr; }
  int OpenPlayerCard(const void*) override { return -1; }
  int CurrentScene() override { return 0; }
  void RequestScene(int) override {}
  void PlayMusic(int) override {}
  void StopMusic() override {}
  HWND ShowMessageLine(HWND, int, int, int, int, const char*) override { return nullptr; }
  void EndGameInPlay() override {}
  void ReturnToTitle() override {}
  void RefreshPrefectureSchools() override {}
  void StartInternetMode() override {}
};

// The host in force (the null host until one is installed).
ScreenHost& Screen_Host();
// Installs a host (null: the null host) and returns the one it replaces
// (null when that was the null host). The host must outlive its use.
ScreenHost* Screen_InstallHost(ScreenHost* host);
