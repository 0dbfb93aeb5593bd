// The screen host: the one way a screen reaches the shell around it. A
// screen asks the host for the base window and the main frame, opens,
// brings up or closes another screen by its id (ScreenId: the screen's
// command id, or the sequencer's own id), asks for the next scene, plays music and shows a line in
// the message window; it never writes the scene or another screen's holder
// itself. The program installs its host at start-up; until then, and in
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

  // Opens the screen as its menu command would; 0, or -1 when it did not
  // open (or no screen has that id).
  virtual int OpenScreen(ScreenId screen) = 0;
  // Raises and activates the screen when it is open.
  virtual void BringUpScreen(ScreenId screen) = 0;
  // Closes the screen when it is open; its holder forgets it.
  virtual void CloseScreen(ScreenId screen) = 0;

  // Opens the mini player card for a player's record, or refills the open
  // card with it; 0, or -1 when it did not open.
  virtual int OpenPlayerCard(const void* player) = 0;

  // The scene the sequencer is in, and a request for the next one (SceneId).
  virtual int CurrentScene() = 0;
  virtual void RequestScene(int scene) = 0;

  // Music: the numbered piece repeated until stopped, or silence.
  virtual void PlayMusic(int number) = 0;
  virtual void StopMusic() = 0;

  // One line in the message window over the base window; its end goes back
  // to owner with reply_id. Returns the message frame.
  virtual HWND ShowMessageLine(HWND owner, int reply_id, int kind, int width, int buttons, const char* text) = 0;
};

// The host that does nothing: no windows, no screens, requests dropped.
class NullScreenHost : public ScreenHost {
 public:
  HWND BaseWindow() override { return nullptr; }
  HWND MainFrameWindow() override { return nullptr; }
  int OpenScreen(ScreenId) override { return -1; }
  void BringUpScreen(ScreenId) override {}
  void CloseScreen(ScreenId) override {}
  int OpenPlayerCard(const void*) override { return -1; }
  int CurrentScene() override { return 0; }
  void RequestScene(int) override {}
  void PlayMusic(int) override {}
  void StopMusic() override {}
  HWND ShowMessageLine(HWND, int, int, int, int, const char*) override { return nullptr; }
};

// The host in force (the null host until one is installed).
ScreenHost& Screen_Host();
// Installs a host (null: the null host) and returns the one it replaces
// (null when that was the null host). The host must outlive its use.
ScreenHost* Screen_InstallHost(ScreenHost* host);
