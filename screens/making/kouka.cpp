/*
 * Runs the school song screen: it draws the tune, title, lyric columns and phrase list into the
 * page's surface and turns pointer, scroll bar and buttons into changes of MakingKoukaState.
 * MakingKouka_Create fills the state, builds the controls and draws everything once; later each
 * handler changes the state, then calls the draw function for the part it touched. List columns
 * are redrawn by dirty marks, which must be set before MakingKouka_DrawPhraseList runs. Changes
 * that can fill or empty a line also go through UpdateNext. A played tune has a timer of its own,
 * which must be stopped before the screen goes.
 */
#include "screens/making/kouka.h"

#include <cstdio>
#include <cstring>

#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/regions.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"

namespace {

constexpr const char* kWallPicture = "making\\BgMKouka.v12";

// The lyric area behind the eight lines.
constexpr int kLyricLeft = KOUKA_LINE0_X - (KOUKA_LINES - 1) * KOUKA_COLUMN_WIDTH;  // 319
constexpr int kLyricWidth = KOUKA_LINES * KOUKA_COLUMN_WIDTH;                       // to 447

// The title: a column 12 pixels wide, the characters one below another.
constexpr int kTitleX = 479;
constexpr int kTitleY = 83;
constexpr int kTitleWidth = 12;
constexpr int kTitleHeight = 144;

// The tune number's box.
constexpr int kTuneX = 279;
constexpr int kTuneY = 30;
constexpr int kTuneWidth = 16;
constexpr int kTuneHeight = 12;

// The list's scroll bar.
constexpr int kBarX = 57;
constexpr int kBarY = 389;
constexpr int kBarWidth = 526;
constexpr int kBarHeight = 15;

constexpr COLORREF kHoverFill = PALETTERGB(135, 93, 152);
constexpr COLORREF kSelectedFill = PALETTERGB(192, 186, 227);
constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);

// The tune watch's rhythm and the timer resolution it asks for.
constexpr UINT kWatchPeriodMs = 500;
constexpr UINT kWatchResolutionMs = 100;

struct ButtonPlace {
  int id;
  const char* picture;
  int x, y;
};
// MakingKouka_Init creates these in a loop; an id added here also needs a case in OnCommand, or
// its press falls through to the chain base.
constexpr ButtonPlace kButtons[] = {
    {KOUKA_CMD_PREV_TUNE, "making\\mk5_sw5.v12", 254, 28}, {KOUKA_CMD_NEXT_TUNE, "making\\mk5_sw6.v12", 298, 28},
    {KOUKA_CMD_PLAY, "making\\mk5_sw1.v12", 408, 28},      {KOUKA_CMD_STOP, "making\\mk5_sw2.v12", 480, 28},
    {KOUKA_CMD_AUTO, "making\\mk5_sw7.v12", 152, 160},     {KOUKA_CMD_EMPTY_LINE, "making\\mk5_sw3.v12", 152, 184},
    {KOUKA_CMD_EMPTY_ALL, "making\\mk5_sw4.v12", 152, 208},
};

int LineX(int line) { return KOUKA_LINE0_X - KOUKA_COLUMN_WIDTH * line; }
int ColumnX(int column) { return KOUKA_LIST_X + KOUKA_COLUMN_WIDTH * column; }

int MusicMode() { return Game_State().system.music_mode; }

// ---- Drawing ----------------------------------------------------------------------

void MakingKouka_DrawBackground(MakingKoukaState& s) {
  MakingPage_DrawStrip(s);
  Pict_DrawClipped(s.pictures[0], &s.view, &s.view, 0, 0, 0);
  MakingPage_DrawStrip(s);
}

// A phrase in a column: top-aligned and wrapped in the column less 3
// pixels at the sides and 1 at top and bottom, so that it runs downwards.
void MakingKouka_DrawText(MakingKoukaState& s, int x, int y, int phrase, COLORREF colour) {
  const char* text = Lyric_Phrase(phrase);
  // A number without a phrase leaves the column with just its background.
  if (!text) return;
  HDC dc = s.surface.dc;
  HGDIOBJ old = SelectObject(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  // The text box is 16 - 6 = 10 pixels wide and 146 - 2 = 144 high.
  Draw_TextBoxTop(dc, x + 3, y + 1, KOUKA_COLUMN_WIDTH - 6, KOUKA_COLUMN_HEIGHT - 2, text, 0);
  SelectObject(dc, old);
}

void MakingKouka_DrawTitle(MakingKoukaState& s) {
  const GameState& g = Game_State();
  // Only the low four bits of this byte hold the kind; the upper ones are masked off.
  const int kind = Rec_U8(g.school, 41) & 0x0F;
  // The extra zero byte ends the name even when it fills all MAKING_SCHOOL_NAME_BYTES of the
  // record.
  char name[MAKING_SCHOOL_NAME_BYTES + 1] = {};
  std::memcpy(name, System_SecondSchoolName(g.system) ? g.school.name2 : g.school.name, MAKING_SCHOOL_NAME_BYTES);
  char title[64];
  // A kind outside the word list (bits 0-3 reach 15) puts no word first.
  std::snprintf(title, sizeof title, "%s%s%s", kind < SCHOOL_KIND_WORDS ? SchoolKindPrefix[kind] : "", name,
                Sj("校歌"));
  HDC dc = s.surface.dc;
  HGDIOBJ old = SelectObject(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kWhite);
  Draw_TextBoxTop(dc, kTitleX, kTitleY, kTitleWidth, kTitleHeight, title, TEXT_RAISED);
  SelectObject(dc, old);
}

void MakingKouka_DrawTune(HWND client, MakingKoukaState& s) {
  if (!s.view.pixels) return;
  // The box is blanked first, or the old digits would show through when 12 changes to 1.
  MakingPage_FillBox(s, kTuneX, kTuneY, kTuneX + kTuneWidth, kTuneY + kTuneHeight, kBlack);
  char number[8];
  std::snprintf(number, sizeof number, "%d", s.tune);
  Draw_PictText(s.view, kTuneX, kTuneY, kTuneWidth, kTuneHeight, number, PICTFONT_WHITE | 4);
  MakingPage_Refresh(client);
}

void MakingKouka_DrawLines(HWND client, MakingKoukaState& s) {
  if (!s.view.pixels) return;
  // The wall is put back under all the lines first, so a line that was emptied or lost its
  // highlight needs no erasing of its own.
  MakingPage_RedrawWall(s, kLyricLeft, KOUKA_LINE_Y, kLyricWidth, KOUKA_COLUMN_HEIGHT);
  const KoukaLyrics& l = s.lyrics;
  for (int line = 0; line < KOUKA_LINES; ++line) {
    const int phrase = l.phrase[line];
    const bool selected = l.selected == line;
    // An empty line is drawn only while selected, to show where the next phrase goes; pointing at
    // any other empty line shows nothing.
    if (phrase == KOUKA_NO_PHRASE && !selected) continue;
    const int x = LineX(line);
    COLORREF ink = kBlack;
    // The pointer's fill wins over the selection's, which is why KoukaLyrics_Select drops the
    // hover of the line it selects.
    if (l.hovered == line) {
      MakingPage_FillBox(s, x, KOUKA_LINE_Y, x + KOUKA_COLUMN_WIDTH, KOUKA_LINE_Y + KOUKA_COLUMN_HEIGHT, kHoverFill);
      ink = kWhite;
    } else if (selected) {
      MakingPage_FillBox(s, x, KOUKA_LINE_Y, x + KOUKA_COLUMN_WIDTH, KOUKA_LINE_Y + KOUKA_COLUMN_HEIGHT,
                         kSelectedFill);
    }
    if (phrase != KOUKA_NO_PHRASE) MakingKouka_DrawText(s, x, KOUKA_LINE_Y, phrase, ink);
  }
  MakingPage_Refresh(client);
}

// Only the visible columns whose candidate is marked are drawn; then every
// mark is cleared.
void MakingKouka_DrawPhraseList(HWND client, MakingKoukaState& s) {
  if (!s.view.pixels) return;
  for (int column = 0; column < KOUKA_COLUMNS; ++column) {
    const int index = s.first + column;
    // The dirty array is indexed by candidate, not by column: with first = 5, column 2 looks at
    // candidate 7.
    if (index >= KOUKA_CANDIDATES || !s.dirty[index]) continue;
    const int x = ColumnX(column);
    const bool hovered = s.hover[index];
    MakingPage_FillBox(s, x, KOUKA_LIST_Y, x + KOUKA_COLUMN_WIDTH, KOUKA_LIST_Y + KOUKA_COLUMN_HEIGHT,
                       hovered ? kHoverFill : kWhite);
    MakingKouka_DrawText(s, x, KOUKA_LIST_Y, s.candidates[index], hovered ? kWhite : kBlack);
  }
  // Marks of candidates outside the visible range go too, so a scroll cannot rely on older marks
  // and has to call MarkVisibleDirty.
  std::memset(s.dirty, 0, sizeof s.dirty);
  MakingPage_Refresh(client);
}

void MarkVisibleDirty(MakingKoukaState& s) {
  for (int column = 0; column < KOUKA_COLUMNS && s.first + column < KOUKA_CANDIDATES; ++column) {
    s.dirty[s.first + column] = true;
  }
}

// Next may be pressed exactly when every line holds a phrase.
void UpdateNext(MakingKoukaState& s) {
  // The button is made in the last step of MakingKouka_Init, so it is still null when an earlier
  // step failed.
  if (!s.next) return;
  if (KoukaLyrics_Complete(s.lyrics)) {
    IconWnd_SetEnable(s.next, 1, 0);
  } else {
    IconWnd_SetEnable(s.next, 0, 1);
  }
}

// ---- The tune watch ---------------------------------------------------------------

void MakingKouka_StopTuneWatch(MakingKoukaState& s) {
  // Makes a repeated stop harmless: the timer is killed once, and timeEndPeriod runs once for each
  // successful timeBeginPeriod.
  if (!s.watch.active) return;
  s.watch.active = false;
  timeKillEvent(s.watch.timer);
  // Must be given the same value as timeBeginPeriod, which is why the period is kept in the state.
  timeEndPeriod(s.watch.period);
  s.watch.timer = 0;
}

// Called about every 500 ms while a tune is watched. It gets the window as user data and looks the
// state up afresh, so a tick that finds no window or no state does nothing. Once
// MakingKouka_TuneEnded agrees, the watch ends itself and the screen's music starts again.
void CALLBACK MakingKouka_TuneWatchTick(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  HWND client = reinterpret_cast<HWND>(user);
  if (!IsWindow(client)) return;
  auto* s = MakingPage_StateOf<MakingKoukaState>(client);
  if (!s) return;
  if (MakingKouka_TuneEnded(s->watch.active, CurrentBgm, MusicMode(), MusicStatus)) {
    MakingKouka_StopTuneWatch(*s);
    Bgm_Play(KOUKA_SCREEN_MUSIC, -1);
  }
}

// Only with music (mode 0 or 1). A watch that cannot get its timer stays
// inactive.
void MakingKouka_StartTuneWatch(HWND client, MakingKoukaState& s) {
  const int mode = MusicMode();
  if (mode != 0 && mode != 1) return;
  // Ends a running watch first; otherwise its timer id would be overwritten below and could no
  // longer be killed.
  MakingKouka_StopTuneWatch(s);
  TIMECAPS caps{};
  if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) return;
  UINT period = kWatchResolutionMs;
  // Fits the wanted 100 ms into what the device supports, because timeBeginPeriod refuses a value
  // outside that range.
  if (period < caps.wPeriodMin) period = caps.wPeriodMin;
  if (period > caps.wPeriodMax) period = caps.wPeriodMax;
  if (timeBeginPeriod(period) != TIMERR_NOERROR) return;
  const MMRESULT timer = timeSetEvent(kWatchPeriodMs, period, &MakingKouka_TuneWatchTick,
                                      reinterpret_cast<DWORD_PTR>(client), TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  if (timer == 0) {
    // Gives back the resolution just begun, since an inactive watch is never cleaned up by
    // MakingKouka_StopTuneWatch.
    timeEndPeriod(period);
    return;
  }
  // Set only when timer and period are both held, so active means that there are exactly these two
  // to release.
  s.watch.active = true;
  s.watch.timer = timer;
  s.watch.period = period;
}

// ---- Pointer ----------------------------------------------------------------------

int HitLine(const MakingKoukaState& s, POINT pt) { return ButtonSet_HitTest(&s.lines, pt, nullptr); }
// Gives the column on the screen, not the candidate: callers add s.first and check the sum against
// KOUKA_CANDIDATES.
int HitColumn(const MakingKoukaState& s, POINT pt) { return ButtonSet_HitTest(&s.columns, pt, nullptr); }

void MakingKouka_OnClick(HWND client, MakingKoukaState& s, POINT pt) {
  const int line = HitLine(s, pt);
  if (line < 0) return;
  // Selecting also clears the hover of this line, so the redraw shows the selection colour at
  // once; the next pointer move over the line brings the hover colour back.
  KoukaLyrics_Select(s.lyrics, line);
  MakingKouka_DrawLines(client, s);
  Snd_PlaySe(1);
}

// Empties a line or places a phrase, depending on what was hit. Windows sends the first press of a
// double click as WM_LBUTTONDOWN, so MakingKouka_OnClick has already selected the line by now. On
// the list that first press hits no line and leaves the selection alone.
void MakingKouka_OnDoubleClick(HWND client, MakingKoukaState& s, POINT pt) {
  const int line = HitLine(s, pt);
  if (line >= 0) {
    if (!KoukaLyrics_EmptyIfSelected(s.lyrics, line)) return;
    UpdateNext(s);
    MakingKouka_DrawLines(client, s);
    Snd_PlaySe(1);
    return;
  }
  const int column = HitColumn(s, pt);
  if (column < 0 || s.first + column >= KOUKA_CANDIDATES) return;
  // The line stays selected, so another double click replaces its phrase; without a selected line
  // nothing is placed.
  KoukaLyrics_Place(s.lyrics, s.candidates[s.first + column]);
  MakingKouka_DrawLines(client, s);
  UpdateNext(s);
  Snd_PlaySe(1);
}

// Updates two separate highlights: the lyric line by its number, the list column by candidate
// flags. Redraws happen only on a change, because pointer moves arrive in great numbers.
void MakingKouka_OnMouseMove(HWND client, MakingKoukaState& s, POINT pt) {
  const int line = HitLine(s, pt);
  if (line != s.lyrics.hovered) {
    s.lyrics.hovered = line;
    MakingKouka_DrawLines(client, s);
  }
  const int column = HitColumn(s, pt);
  // A column past the last candidate counts as pointing at nothing, the same as being off the
  // list.
  const int pointed = column >= 0 && s.first + column < KOUKA_CANDIDATES ? s.first + column : -1;
  bool changed = false;
  // Clears whatever other candidate was still marked as pointed at, and marks it dirty so that its
  // plain colours come back.
  for (int i = 0; i < KOUKA_CANDIDATES; ++i) {
    if (s.hover[i] && i != pointed) {
      s.hover[i] = false;
      s.dirty[i] = true;
      changed = true;
    }
  }
  if (pointed >= 0) {
    if (!s.hover[pointed]) {
      s.hover[pointed] = true;
      s.dirty[pointed] = true;
      changed = true;
    }
    // With the capture held, moves outside the window still arrive here, so the highlight goes out
    // when the pointer leaves the list quickly. It is given back as soon as no candidate is
    // pointed at.
    if (GetCapture() != client) SetCapture(client);
  } else if (GetCapture() == client) {
    ReleaseCapture();
  }
  if (changed) MakingKouka_DrawPhraseList(client, s);
}

void MakingKouka_OnScroll(HWND client, MakingKoukaState& s, WPARAM wparam, HWND bar) {
  const int to = MakingKouka_ScrollTo(s.first, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
  // Negative means a scroll code that moves nothing. An unchanged position, such as a step left at
  // 0, needs no redraw either.
  if (to < 0 || to == s.first) return;
  ScBar_SetPos(bar ? bar : s.bar, to, 1);
  s.first = to;
  // After a scroll every column shows a different candidate, so all the visible ones have to be
  // drawn, not only those with a changed highlight.
  MarkVisibleDirty(s);
  MakingKouka_DrawPhraseList(client, s);
}

// ---- Commands ---------------------------------------------------------------------

// The screen's own commands; false for the ones the chain base answers.
bool OnCommand(HWND client, MakingKoukaState& s, int id) {
  switch (id) {
    case KOUKA_CMD_PREV_TUNE:
    case KOUKA_CMD_NEXT_TUNE:
      // Only the number changes here; a tune already playing goes on until Play or Stop is
      // pressed.
      s.tune = id == KOUKA_CMD_PREV_TUNE ? MakingKouka_PrevTune(s.tune) : MakingKouka_NextTune(s.tune);
      MakingKouka_DrawTune(client, s);
      Snd_PlaySe(0);
      return true;
    case KOUKA_CMD_PLAY:
      Bgm_Stop();
      // Stopped here as well because MakingKouka_StartTuneWatch returns early in other music modes
      // and would leave an old watch running.
      MakingKouka_StopTuneWatch(s);
      MakingKouka_StartTuneWatch(client, s);
      // Tune n is music KOUKA_TUNE_MUSIC_BASE + n, the range that MakingKouka_TuneEnded
      // recognises. Without a watch, the screen's music returns only by Stop, Next or Back.
      Bgm_Play(static_cast<std::int8_t>(KOUKA_TUNE_MUSIC_BASE + s.tune), 1);
      return true;
    case KOUKA_CMD_STOP:
      // The watch goes first, so that it cannot take the stopped tune for one that ended and start
      // the music a second time.
      MakingKouka_StopTuneWatch(s);
      Bgm_Stop();
      Bgm_Play(KOUKA_SCREEN_MUSIC, -1);
      return true;
    case KOUKA_CMD_AUTO:
      KoukaLyrics_Randomise(s.lyrics);
      UpdateNext(s);
      MakingKouka_DrawLines(client, s);
      Snd_PlaySe(0);
      return true;
    case KOUKA_CMD_EMPTY_LINE:
      KoukaLyrics_EmptySelected(s.lyrics);
      UpdateNext(s);
      MakingKouka_DrawLines(client, s);
      Snd_PlaySe(1);
      return true;
    case KOUKA_CMD_EMPTY_ALL:
      KoukaLyrics_EmptyAll(s.lyrics);
      UpdateNext(s);
      MakingKouka_DrawLines(client, s);
      Snd_PlaySe(1);
      return true;
    case MAKING_CMD_NEXT:
      // Next is only enabled with every line filled; a stray command with
      // an empty line stores nothing.
      if (!KoukaLyrics_Complete(s.lyrics)) return true;
      MakingKouka_StopTuneWatch(s);
      Bgm_Play(KOUKA_SCREEN_MUSIC, -1);
      // Stores the song before moving on, while the state with the lyrics is still at hand.
      SchoolSong_Store(Game_State().system, s.lyrics.phrase, s.tune);
      MakingPage_Next(client, s);
      return true;
    case MAKING_CMD_BACK:
      // Nothing is stored on the way back, and the next visit starts afresh, so the lyrics chosen
      // here are dropped.
      MakingKouka_StopTuneWatch(s);
      Bgm_Play(KOUKA_SCREEN_MUSIC, -1);
      MakingPage_Back(client, s);
      return true;
    default:
      return false;
  }
}

// ---- Opening ----------------------------------------------------------------------

int MakingKouka_Init(HWND client, MakingKoukaState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  if (Pict_Load(s.pictures[0], kWallPicture, nullptr) != 0) return -1;
  if (ButtonSet_Create(&s.lines, KOUKA_LINES, client) != 0) return -1;
  for (int line = 0; line < KOUKA_LINES; ++line) {
    // The command is the line's own number, so a hit gives an index into the lyrics directly.
    ButtonSet_Add(&s.lines, LineX(line), KOUKA_LINE_Y, KOUKA_COLUMN_WIDTH, KOUKA_COLUMN_HEIGHT,
                  static_cast<std::uint16_t>(line), 0, 0, 0);
  }
  ButtonSet_Select(&s.lines, -1, nullptr);
  if (ButtonSet_Create(&s.columns, KOUKA_COLUMNS, client) != 0) return -1;
  for (int column = 0; column < KOUKA_COLUMNS; ++column) {
    ButtonSet_Add(&s.columns, ColumnX(column), KOUKA_LIST_Y, KOUKA_COLUMN_WIDTH, KOUKA_COLUMN_HEIGHT,
                  static_cast<std::uint16_t>(column), 0, 0, 0);
  }
  ButtonSet_Select(&s.columns, -1, nullptr);
  if (ScBar_Create(&s.bar, SCBAR_HORIZONTAL, kBarX, kBarY, kBarWidth, kBarHeight, client, MAKING_KOUKA_BAR_ID,
                   client) != 0) {
    return -1;
  }
  // The bar's position is the first visible candidate itself, so it passes to and from s.first
  // without conversion.
  ScBar_SetRange(s.bar, 0, KOUKA_LAST_FIRST, 0);
  ScBar_SetPage(s.bar, KOUKA_COLUMNS, 0);
  ScBar_SetPos(s.bar, s.first, 1);
  for (const ButtonPlace& b : kButtons) MakingPage_Button(client, b.id, b.picture, b.x, b.y);
  s.next = MakingPage_NextAndBack(client);
  return 0;
}

}  // namespace

int MakingKouka_Register() { return MakingPage_RegisterClass(MAKING_KOUKA_CLASS, MakingKouka_WndProc, CS_DBLCLKS); }

int MakingKouka_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_KOUKA_CLASS, SCENE_MAKING_KOUKA, &client);
  // A positive result also ends the opening here but is reported as success; only a negative one
  // gives -1.
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<MakingKoukaState>(client);
  // Every visit starts with tune 1, the list at its start and random lines,
  // whatever the system record holds.
  const int prefecture = Game_State().school.prefecture;
  // The list is built once per visit from the school's prefecture, so drawing and placing need
  // only look up a phrase number.
  for (int i = 0; i < KOUKA_CANDIDATES; ++i) s->candidates[i] = MakingKouka_Candidate(prefecture, i);
  s->tune = 1;
  s->first = 0;
  // The state starts with no marks, so without this the first draw of the list would show no
  // phrases.
  MarkVisibleDirty(*s);
  s->font = Font_Create(-12, 0);
  MakingKouka_Init(client, *s);
  KoukaLyrics_Randomise(s->lyrics);
  // Without pixels there is nothing to draw into; the pointer and scroll messages are guarded by
  // the same test.
  if (s->view.pixels) {
    MakingKouka_DrawBackground(*s);
    MakingKouka_DrawTitle(*s);
    MakingKouka_DrawTune(client, *s);
    MakingKouka_DrawPhraseList(client, *s);
    MakingKouka_DrawLines(client, *s);
  }
  UpdateNext(*s);
  MakingPage_Show(client, *s);
  return 0;
}

// The state is looked up for each message and is null until WM_CREATE has set it up, hence the
// tests of s. Messages and commands not answered here go to the chain base, and what that leaves
// goes to DefWindowProcA.
LRESULT CALLBACK MakingKouka_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = MakingPage_StateOf<MakingKoukaState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<MakingKoukaState>(window);
    case WM_DESTROY:
      if (s) {
        // A watch must not outlive the screen whose state it reads.
        MakingKouka_StopTuneWatch(*s);
        // The screen's own hit areas and font are released while s is still valid, before the base
        // takes its turn.
        ButtonSet_Destroy(&s->lines);
        ButtonSet_Destroy(&s->columns);
        if (s->font) DeleteObject(s->font);
      }
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->view.pixels) MakingKouka_OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->view.pixels) MakingKouka_OnClick(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDBLCLK:
      if (s && s->view.pixels) MakingKouka_OnDoubleClick(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_HSCROLL:
      if (s && s->view.pixels) MakingKouka_OnScroll(window, *s, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_COMMAND:
      if (s && OnCommand(window, *s, LOWORD(wparam))) return 0;
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (MakingPage_HandleCommon(window, s, message, wparam, lparam, &result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}
