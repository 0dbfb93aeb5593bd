// What the season reaches outside itself: the message window for its
// notices and scenes, the day's screens (the school map, the tournament
// table, the schedule screen's advance mode), the menu commands, the music,
// the message pump and the waits.
//
// One interface, installed once: the program installs its own at start-up
// (app/season_services_impl.cpp), tests install recording doubles. Until
// then the season runs on the default, which does nothing harmful: no
// window opens (a notice or scene reports it could not open, so the day
// goes on as it does when a window fails), no music plays, the advance
// mode is off. Season code calls it wherever the game would call the shell
// and never asks whether a screen exists.
#pragma once

#include "data/menu_commands.h"
#include "platform/win_types.h"
#include "season/message.h"

class SeasonServices {
 public:
  virtual ~SeasonServices() = default;

  // --- The message window -------------------------------------------------------

  // The hidden main-loop window that turns the replies of the season's
  // notices and scenes into scenes of the sequencer.
  virtual HWND ReplyWindow();
  // Opens the message window for the request inside the base window
  // (framed 1: in its own frame). 0, or -1 when it cannot open; out (may be
  // null) receives the message window, null when an open one was only
  // brought forward. The request's script and cast must outlive the window.
  virtual int ShowMessage(HWND* out, const MessageRequest& request, int framed);
  // A one-line navigator notice in the base window (the message window's
  // line notice: kind, width, buttons, the reply to owner). 0 or -1.
  virtual int ShowLine(HWND* out, HWND owner, int reply_id, int kind, int width, int buttons, const char* text);
  // Replaces the text of an open progress notice.
  virtual void SetMessageText(HWND window, const char* text);
  // Closes an open message window without a reply.
  virtual void CloseMessage(HWND window);
  // Closes the conversation frame of the day's notices.
  virtual void CloseMessageFrame();
  // A progress notice (the request's script read while it is open) framed
  // in the base window and centred over the main window's client area as a
  // width x height box. Null when there is no base window or it cannot open.
  virtual HWND OpenProgressNotice(const MessageRequest& request, int width, int height);

  // --- The day's screens ----------------------------------------------------------

  virtual void EnableSchoolScreen(int enable);
  virtual void OpenSchoolScreen();
  virtual void EnableTournamentWindow(int enable);
  virtual void CloseTournamentWindow();
  // Resets and starts the school map's practice animation for the day's
  // practice kind and drops the clicks that wait.
  virtual void StartPracticeAnimation(int kind);
  // 1 while the schedule screen runs days by itself.
  virtual bool AdvanceMode();
  // Stops the advance mode: the schedule screen closes and the school map
  // is made again.
  virtual void LeaveAdvanceMode();
  virtual void RepaintCaption();
  // The other schools' files changed: the prefecture's schools are read again.
  virtual void RefreshPrefectureSchools();
  // The camp began or ended: the school map's background changes.
  virtual void ReloadSchoolBackground();
  // The date moved on: the caption and the open screens show the new day.
  virtual void DayChanged();

  // --- Commands, music, time -----------------------------------------------------

  // One menu command (with its shortcut button) enabled or greyed.
  virtual void SetCommandEnabled(MenuCommandId command, bool enabled);
  // The command state of the day screen after a day that was refused.
  virtual void ResetCommands();
  // Repeating background music.
  virtual void PlayMusic(int number);
  virtual void PumpMessages();
  virtual void Wait(int ms);
};

// The installed services (the do-nothing default until one is installed).
SeasonServices& Season_Services();
// Installs services (null: the default); returns the previous ones (null
// when the default was installed).
SeasonServices* Season_InstallServices(SeasonServices* services);
