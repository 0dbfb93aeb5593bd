// The pattern the club's information screens share (the club managers,
// the director and the team): a singleton frame over the BASE window with
// one content window of the screen's class, a record of copies of the
// club's records, and one 636 x 455 page drawn from those copies and copied
// to the window when it paints. Opening an open screen re-reads the records
// and redraws it; a refresh does the same without restoring or activating
// it; Return closes it.
#pragma once

#include <cstdint>

#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr int INFO_PAGE_WIDTH = 636;
constexpr int INFO_PAGE_HEIGHT = 455;
constexpr int INFO_PICTURE_SLOTS = 21;

// The record of an information screen, in its content window's user data.
struct InfoScreenState {
  SchoolRecord* school = nullptr;  // the live record
  SchoolRecord school_copy{};
  void* source = nullptr;  // the live DirectorRecord, or the ManagerRecord array
  DirectorRecord director_copy{};
  ManagerRecord managers_copy[6]{};
  Picture pictures[INFO_PICTURE_SLOTS];
  PanelPictureSet cards;  // the managers screen's card pictures
  DibSurface surface;     // one page of 636 x 455
  ImageView view{};
};

// What makes one screen of the pattern.
struct InfoScreenSpec {
  const char* class_name;
  const char* caption;  // CP932
  int frame_id;
  int content_id;
  int screen_index;
  WindowHolder** handles;  // the screen's own handle pair, kept while it is open
  // Copies the source records into the record (school, then the second).
  void (*copy)(InfoScreenState& s);
  // Loads the screen's pictures; 0 or -1.
  int (*load)(InfoScreenState& s);
  // Draws the page from the copies.
  void (*draw)(InfoScreenState& s);
  // Releases what load took beyond the record's own pictures (may be null).
  void (*release)(InfoScreenState& s);
};

// Opens the screen into holder under parent with the live records, or, when
// it is open, copies the records again and redraws it (refresh 0 also
// restores it and makes it the active frame). 0, or -1 when it could not be
// made (nothing is left open then).
int InfoScreen_Open(const InfoScreenSpec& spec, WindowHolder* holder, HWND parent, SchoolRecord* school, void* source,
                    int refresh);
// The content window procedure of the pattern.
LRESULT InfoScreen_Handle(const InfoScreenSpec& spec, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Registers the content class (byte-aligned client, arrow cursor, no
// background brush); 0 or -1.
int InfoScreen_Register(const char* class_name, WNDPROC procedure);
// The refresh entry: when the screen is open, its open function with its
// own handles, its parent, the game's own records and refresh 1. 0.
int InfoScreen_Refresh(const InfoScreenSpec& spec, void* source);
