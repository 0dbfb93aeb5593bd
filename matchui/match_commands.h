// What the match window's procedure routes to the match besides paint and
// the end: the director's click (time-out), the pause before a
// substitution command (49202), the replies of the mound-visit prompt and
// the bench manager's comment (WM_COMMAND), and the time the settings
// commands call. Each works on the open match and writes the shell's
// mirrors; without a match they do nothing.
#pragma once

// A left click once the opening scene is over: time called or play
// resumed (matchui/time_out.h). Not in an internet match, whose time-outs
// go through the peer.
void Siai_OnMatchClick();

// 49202, sent by the dispatcher before a substitution command.
void Siai_OnPauseForSubstitution();

// WM_COMMAND to the match window. 132 with 0xFFFF: a comment closed; 132
// with 1..3 while the prompt is open: the visit; 132 with 4: declined;
// 300: the refusal was read. Anything else is ignored (132 is also the OK
// button's id).
void Siai_OnMatchCommand(int id, int notification);

// The settings or the shortcut settings open in a match: nothing (0) while a
// time-out request waits; else time is called when the match runs (the
// umpire's voice and the board) and the window may open (1).
int Siai_CallTimeForSettings();

// Once the settings and the shortcut settings are closed again, a time-out
// that the settings called ends: the umpire resumes play, and between
// pitches the wait before the next pitch starts again. A time-out the
// director had called before stays. Called by the match window every turn.
struct MatchContext;
void Siai_ResumeAfterSettings(MatchContext& m);
// A new match window: no time-out of the settings is pending.
void Siai_ForgetSettingsTimeOut();
