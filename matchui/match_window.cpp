// The match window: frame, client window, the match's set-up around the
// window's own resources, paint, the frame tick and the end of the match.
#include "matchui/match_window.h"

#include "matchui/lines/match_window.lines.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/screen_ids.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/system.h"
#include "match/field/field.h"
#include "match/flow/field_tick.h"
#include "match/flow/flow.h"
#include "match/flow/internet.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "matchui/field_view.h"
#include "matchui/manager_comment_window.h"
#include "matchui/match_art.h"
#include "matchui/match_commands.h"
#include "matchui/match_orders.h"
#include "matchui/match_services.h"
#include "matchui/match_session.h"
#include "matchui/match_sound.h"
#include "matchui/pitching_view.h"
#include "matchui/scoreboard.h"
#include "matchui/settlement_service.h"
#include "matchui/siai_sub.h"
#include "media/display.h"
#include "media/file_handle.h"
#include "media/palette.h"
#include "media/pixel_surface.h"
#include "media/random.h"
#include "media/sound_channels.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

constexpr int kGroundMapBytes = 185122;
constexpr int kSpeedNoDrawing = 3;
// At the undrawn speed the window shows the pitching view's still picture
// this often, and at once when time is called or play resumes.
constexpr std::uint32_t kUndrawnStillMs = 150;

MatchSoundMedia* SoundMediaInUse = nullptr;  // null: the program's

MatchSoundMedia& SoundMedia() { return SoundMediaInUse != nullptr ? *SoundMediaInUse : Siai_GameSoundMedia(); }

// Everything the window owns while it lives.
struct MatchWindowState {
  explicit MatchWindowState(HWND w)
      : window(w),
        artService(art),
        palette(surface),
        screen(&windows),
        drawing(art, surface, work),
        board(art, work[2]),
        fieldView(art, surface, work[0], board),
        sound(SoundMedia(), Game_State().system),
        fieldServices(sound) {}

  HWND window;
  MatchContext match;
  MatchArtStore art;
  DibSurface surface;
  std::array<PixelSurface, 3> work;  // the field, the pitching view, the line-score board
  std::vector<std::uint8_t> groundMap;
  WindowMatchArt artService;
  BarMatchMenu menu;
  DibUniformPalette palette;
  MatchWindowScreen windows;
  MatchScreenLogic screen;
  PitchingViewRenderer drawing;
  LineScoreBoard board;
  FieldViewRenderer fieldView;
  WindowMatchSound sound;
  WindowFieldServices fieldServices;
  InternetMatchKit internet;  // an internet match's frame and held-sign menu
  // The speed and the pause between pitches of the system record as the
  // match last took them (the settings window may change them mid-match).
  std::uint8_t speedTaken = 0;
  std::uint8_t paceTaken = 0;
  // The last still picture of the undrawn speed: when, and the time-out
  // state it showed.
  std::uint32_t stillShownAt = 0;
  std::uint8_t stillPause = 0;
  bool requestShown = false;  // the caption says a time-out is asked for
  bool ready = false;    // the set-up finished
  bool endSent = false;  // the end of the match was posted
  bool ending = false;   // the end waits for the game-set call
  std::uint32_t endWaitStart = 0;
};

WindowHolder* FrameHolder = nullptr;
HWND FrameWindow = nullptr;
PeerLink* InternetLink = nullptr;
LockstepState* InternetState = nullptr;

MatchWindowState* StateOf(HWND window) {
  return window ? reinterpret_cast<MatchWindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

MatchWindowState* Current() { return StateOf(MatchWindow); }

const char* TitleOfKind(int kind) {
  static const char* const kTitles[8] = {
      "[ 練習試合 ]",
      "[ 全国秋季大会（地方大会） ]",
      "[ 全国秋季大会（地区大会） ]",
      "[ 選抜高校野球大会 ]",
      "[ 全国高校野球選手権（地方大会） ]",
      "[ 全国高校野球選手権 ]",
      "[ トーナメント ]",
      "[ インターネット対戦 ]",
  };
  return kind >= 0 && kind < 8 ? Sj(kTitles[kind]) : "";
}

// The stadium's ground map from the game folder; a short file leaves the
// rest 0. False when the file cannot be opened.
bool ReadGroundMap(int stadium, std::vector<std::uint8_t>& out) {
  out.assign(kGroundMapBytes, 0);
  char path[260];
  if (Save_MakeDataPath(5, path, sizeof path, Field_GroundMapFileName(Siai_StadiumGroundMap(stadium))) != 0)
    return false;
  FileHandle f;
  if (File_Open(f, path, FILE_MODE_READ) != 0) return false;
  File_Read(f, out.data(), static_cast<std::uint32_t>(out.size()));
  File_Close(f);
  return true;
}

// A work surface of the first frame of a picture.
bool MakeWorkSurface(PixelSurface& s, const Picture& pic, bool clear) {
  const int w = Pict_GetFrameWidth(pic, 0);
  const int h = Pict_GetFrameHeight(pic, 0);
  if (w <= 0 || h <= 0 || Surf_Alloc(s, w, h) != 0) return false;
  if (clear) Surf_Fill(s, 0);
  ImageView view;
  Surf_GetView(s, &view);
  Pict_DrawClipped(pic, &view, &view, 0, 0, 0);
  return true;
}

// The window's own set-up steps: text bitmap and printers, label buffers,
// the page with the palette copy, the pictures, the work surfaces and the
// match colours. False when one fails.
bool SetUpWindowResources(MatchWindowState& s) {
  MatchArtStore& art = s.art;
  if (Siai_SetUpPrinters(art) != 0) return false;
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, SIAI_VIEW_WIDTH, SIAI_VIEW_HEIGHT) != 0)
    return false;
  std::uint8_t* palette = SharedPaletteBuffer;
  Dib_GetColors(s.surface, palette, 0, 255);
  if (Siai_LoadGroundPictures(art, palette) != 0 || Siai_LoadMatchArt(art) != 0 ||
      Siai_LoadBattingTeamArt(art, s.match, true) != 0 || Siai_LoadFieldingTeamArt(art, s.match, true) != 0)
    return false;
  if (!MakeWorkSurface(s.work[0], art.ground, false) || !MakeWorkSurface(s.work[1], art.stand, false)) return false;
  Siai_FreeGroundPictures(art);
  if (!MakeWorkSurface(s.work[2], art.fixed[static_cast<std::size_t>(Siai_FixedIndex("siai\\fld_sc_bg.v12"))], true))
    return false;
  if (s.board.SetUp() != 0) return false;
  Dib_SetColors(s.surface, palette, 10, 245);
  Dib_RecreatePalette(s.surface);
  return true;
}

// The start of the match from the game's records.
MatchStart StartOfThisMatch() {
  const SystemRecord& sys = Game_State().system;
  MatchStart start;
  start.kind = static_cast<std::uint8_t>(ActiveMatchKind);
  start.userBatsSecond = MatchOrders.setup[MATCH_SETUP_USER_SIDE] != 0 ? 1 : 0;
  start.tournamentMode = System_PlayMode(sys) == 3;
  start.tournamentMatch = start.tournamentMode || OfficialMatchFlag != 0;
  if (start.tournamentMatch) {
    start.round = TournamentGame.round;
    start.gameOfDay = TournamentGame.gameOfDay;
  }
  start.speed = static_cast<std::uint8_t>(sys.match_speed <= 3 ? sys.match_speed : 3);
  start.wait = static_cast<std::uint8_t>(sys.match_pace <= 2 ? sys.match_pace : 2);
  start.clockMs = timeGetTime();
  start.internetSeed = MatchSeed;
  start.secondSchoolNames = System_SecondSchoolName(sys) != 0;
  start.benchComments = sys.plugin_events != 0;
  return start;
}

// The services the window gives its match.
void InstallServices(MatchWindowState& s) {
  MatchServices& sv = s.match.services;
  sv.menu = &s.menu;
  sv.palette = &s.palette;
  sv.art = &s.artService;
  sv.screen = &s.screen;
  sv.drawing = &s.drawing;
  sv.sound = &s.sound;
  s.match.field.services = &s.fieldServices;
  s.match.field.viewDrawing = &s.fieldView;
  s.fieldView.Reset();
  sv.settlement = &Kekka_ProgramSettlement();
  Match_InstallManager(sv);
}

// The damaged-data exit: a set-up that failed never runs.
void Damaged() { DataFiles_ReportDamage(DataDamage::kFatal, Sj("データに異常個所が見られます\nゲームを終了します")); }

// Siai_InitMatch with the window's steps between the sides and the first
// side switch; false when an allocation or a picture failed.
bool InitMatch(MatchWindowState& s) {
  MatchContext& m = s.match;
  const MatchStart start = StartOfThisMatch();
  MatchSeed = Match_SeedForKind(start.kind, start.clockMs, start.internetSeed);
  InstallServices(s);
  // An internet match plays through the program's link to its peer.
  if (start.kind == kMatchKindInternet && InternetLink != nullptr && InternetState != nullptr)
    Internet_Install(m, s.internet, *InternetLink, *InternetState);
  // The speed setting goes back to this value when an internet match is
  // settled, whatever the settings window made of it meanwhile.
  if (start.kind == kMatchKindInternet) Kekka_KeepInternetSpeed(Game_State().system.match_speed);
  MatchRandScope scope(m);
  const MatchTeamSlot& first = MatchTeam_Slot(MATCH_SLOT_A);
  s.art.stadium = Siai_StadiumKind(start.kind, first.school.prefecture);
  if (!ReadGroundMap(s.art.stadium, s.groundMap)) return false;
  Siai_InitMatchStart(m, start, first, MatchTeam_Slot(MATCH_SLOT_B), s.groundMap.data(), s.groundMap.size());
  if (!SetUpWindowResources(s)) return false;
  s.art.pitcherSetLoaded = kSetNone;
  s.sound.LoadEffects();
  Siai_InitMatchFinish(m);
  s.speedTaken = Game_State().system.match_speed;
  s.paceTaken = Game_State().system.match_pace;
  return !s.art.failed;
}

// The settings window writes the match speed and the pause between pitches
// into the system record; the running match takes them up as they change:
// the speed from its next frame, the pause from its next pitch. Only the
// change to the undrawn speed, which plays a whole pitch within one frame,
// waits while a drawn pitch is under way.
void FollowSettings(MatchWindowState& s) {
  const SystemRecord& sys = Game_State().system;
  MatchContext& m = s.match;
  if (sys.match_pace != s.paceTaken) {
    s.paceTaken = sys.match_pace;
    m.settings.wait = static_cast<std::uint8_t>(sys.match_pace <= 2 ? sys.match_pace : 2);
  }
  if (sys.match_speed == s.speedTaken) return;
  const auto speed = static_cast<std::uint8_t>(sys.match_speed <= 3 ? sys.match_speed : 3);
  const bool pitchUnderWay = m.viewMode == 1 && m.flow.ordersLocked != 0 && m.field.tick.openingStage == 0;
  if (speed == kSpeedNoDrawing && m.settings.speed != kSpeedNoDrawing && pitchUnderWay) return;
  s.speedTaken = sys.match_speed;
  m.settings.speed = speed;
}

// A frame usually changes a small part of the view (the pitcher and the
// batter, the ball, a panel): only the rows and columns that changed since
// the last frame shown are copied to the window.
void Present(MatchWindowState& s) {
  Dib_ShowPageChanges(s.surface, 0, s.window, 0, 0, SIAI_VIEW_WIDTH, SIAI_VIEW_HEIGHT);
}

// The undrawn speed animates nothing, but a window that stays black looks
// hung: a few times a second, and whenever time is called or play resumes,
// the pitching view's still picture (background, panels with the score and
// the count, runners, pitcher and batter, and the line-up board during a
// time-out) is drawn from the match as it stands and shown. Drawing reads
// the match only. The field view of a play is not drawn; its last still
// stays.
void ShowUndrawnStill(MatchWindowState& s, std::uint32_t now) {
  const MatchContext& m = s.match;
  if (m.viewMode != 1 || m.field.tick.openingStage != 0) return;
  if (m.pause == s.stillPause && now - s.stillShownAt < kUndrawnStillMs) return;
  s.stillShownAt = now;
  s.stillPause = m.pause;
  s.drawing.Background(m);
  s.drawing.Panels(m);
  s.drawing.RunnerInsets(m);
  s.drawing.PitcherFigure(m);
  s.drawing.BatterFigure(m);
  if (m.pause == 1) s.drawing.LineupBoard(m);
  Present(s);
}

// While a time-out the director asked for waits for the end of the pitch or
// the play, the frame's caption says so after the kind of match.
void CaptionTimeRequest(MatchWindowState& s) {
  const bool pending = s.match.pause == 2;
  if (pending == s.requestShown || FrameWindow == nullptr || !IsWindow(FrameWindow)) return;
  s.requestShown = pending;
  std::string caption = TitleOfKind(s.match.setup.kind);
  if (pending) caption += std::string(" ") + kLineTimeRequested;
  SetWindowTextA(FrameWindow, caption.c_str());
}

// Closes one screen's frame when it is open and forgets its handles.
void CloseHeld(ScreenHolderId holder) {
  WindowHolder& h = Holder(holder);
  HWND frame = h.frame;
  h = WindowHolder{};
  if (frame != nullptr && IsWindow(frame)) Frame_Close(frame);
}

// The match is over and its end called: the next scene is chosen, the
// match frame, the three information windows and the substitution window
// close.
void FinishMatch(MatchWindowState& s) {
  const MatchContext& m = s.match;
  if (m.matchEndHandled == 0)
    std::fprintf(stderr, "match window: the match ended without its game-set call; ended anyway\n");
  const MatchNextScene next =
      Siai_ChooseNextScene(m.score.runsFirst, m.score.runsSecond, m.setup.kind, m.screen.tournament != 0,
                           Match_LocalSide(m), Game_State().tournament_info.rounds_left);
  Screen_Host().RequestScene(next.scene);
  if (next.seasonPicture >= 0) Screen_Host().OpenScreen(SCREEN_SEASON_PICTURE, next.seasonPicture);
  HWND frame = FrameWindow;
  FrameWindow = nullptr;
  if (FrameHolder != nullptr) *FrameHolder = WindowHolder{};
  if (frame != nullptr && IsWindow(frame)) Frame_Close(frame);
  CloseHeld(HOLDER_SIAI_SUBP);
  CloseHeld(HOLDER_SIAI_SUBR);
  CloseHeld(HOLDER_SIAI_SUBB);
  CloseHeld(HOLDER_SUBSTITUTION);
}

// Whether the end waits for the umpire's game-set call: with the sound
// device and the umpire's voice on, until the watched voice has ended.
bool GameSetCallPlaying() {
  return DirectSoundReady != 0 && Game_State().system.umpire_voice_off != 1 && WatchedChannelEnded != 1;
}

// 49203 and the end timer: once the game-set call is over (or 5 s went by)
// the match ends.
void OnEnd(HWND window, bool fromTimer) {
  MatchWindowState* s = StateOf(window);
  if (s == nullptr || s->match.screen.endPosted == 0) return;
  if (!fromTimer) {
    if (s->ending) return;
    if (GameSetCallPlaying()) {
      s->ending = true;
      s->endWaitStart = timeGetTime();
      SetTimer(window, SIAI_END_TIMER, SIAI_END_POLL_MS, nullptr);
      return;
    }
  } else if (GameSetCallPlaying() && timeGetTime() - s->endWaitStart < SIAI_END_GIVE_UP_MS) {
    return;
  }
  if (s->ending) KillTimer(window, SIAI_END_TIMER);
  s->ending = false;
  FinishMatch(*s);
}

void Destroy(HWND window) {
  MatchWindowState* s = StateOf(window);
  WinList_Remove(window);
  if (s != nullptr) {
    if (s->ending) KillTimer(window, SIAI_END_TIMER);
    // The program's generator goes on from the match's last state.
    *Rand_CurrentState() = s->match.rand;
    if (s->match.lockstep != nullptr) s->match.services.link->Attach(nullptr);
    Siai_FreeMatchArt(s->art);
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    delete s;
  }
  if (MatchWindow == window) MatchWindow = nullptr;
}

// Runs a handler's match step in the match's generator and mirrors it.
template <class Step>
void OnMatch(Step step) {
  MatchWindowState* s = Current();
  if (s == nullptr || !s->ready) return;
  {
    MatchRandScope scope(s->match);
    step(s->match);
  }
  Siai_WriteMirrors(s->match);
}

// A left or right click while the opening scene runs ends it (not in an
// internet match, whose two sides leave the opening together).
bool SkipOpeningByClick(HWND window) {
  MatchWindowState* s = StateOf(window);
  if (s == nullptr || !s->ready || s->match.field.tick.openingStage == 0) return false;
  if (s->match.setup.kind == kMatchKindInternet) return true;
  {
    MatchRandScope scope(s->match);
    Siai_SkipOpening(s->match);
  }
  Siai_WriteMirrors(s->match);
  return true;
}

}  // namespace

// --- Window ------------------------------------------------------------------------------

int Siai_RegisterClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Siai_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SIAI_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Siai_OpenFrame(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  if (HWND open = parent ? GetDlgItem(parent, SIAI_FRAME_ID) : nullptr) {
    Frame_ShowAgain(open);
    return 0;
  }
  if (parent == nullptr) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  const int x = (area.right - area.left - SIAI_VIEW_WIDTH) / 2;
  const int y = (area.bottom - area.top - SIAI_VIEW_HEIGHT) / 2;
  WindowHolder made{};
  if (Frame_Create(&made, Sj("［ 試合 ］"), WS_CHILD | WS_CLIPSIBLINGS, 0x620000, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, SIAI_FRAME_WIDTH, SIAI_FRAME_HEIGHT, parent, SIAI_FRAME_ID,
                   SIAI_SCREEN_INDEX) != 0)
    return -1;
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  ShowWindow(made.frame, SW_SHOW);
  FrameHolder = holder;
  FrameWindow = made.frame;
  if (holder != nullptr) holder->frame = made.frame;
  return 0;
}

int Siai_CreateWindow() {
  if (FrameWindow == nullptr || !IsWindow(FrameWindow)) return 0;
  RECT client{};
  Frame_GetClientArea(FrameWindow, &client);
  HWND window =
      CreateWindowExA(0, SIAI_CLASS, "SIAI", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client.left, client.top,
                      SIAI_VIEW_WIDTH, SIAI_VIEW_HEIGHT, FrameWindow,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(SIAI_CLIENT_ID)), DisplayInfo.instance, nullptr);
  MatchWindowState* s = StateOf(window);
  if (window == nullptr || s == nullptr) return 0;
  MatchWindow = window;
  if (FrameHolder != nullptr) FrameHolder->client = window;
  Siai_ForgetSettingsTimeOut();
  s->match.progress.running = 1;
  s->match.progress.commentShown = 0;
  SetWindowTextA(FrameWindow, TitleOfKind(ActiveMatchKind));
  if (InitMatch(*s)) {
    s->ready = true;
    Siai_WriteMirrors(s->match);
  } else {
    Damaged();
  }
  // 17. The frame keeps its size; the window sits at the client origin.
  Frame_SetSizeLimits(FrameWindow, SIAI_FRAME_WIDTH, SIAI_FRAME_HEIGHT, SIAI_FRAME_WIDTH, SIAI_FRAME_HEIGHT);
  ShowWindow(window, SW_SHOW);
  ShowWindow(FrameWindow, SW_SHOW);
  Shell_FlushClicks2();
  BringWindowToTop(FrameWindow);
  Frame_Activate(FrameWindow, FrameWindow, 1);
  return 1;
}

LRESULT CALLBACK Siai_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      auto* s = new MatchWindowState(window);
      s->match.rand = *Rand_CurrentState();
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (MatchWindowState* s = StateOf(window); s != nullptr && Dib_GetPageBits(s->surface, 0) != nullptr)
        Dib_DrawPage(s->surface, 0, dc, 0, 0, SIAI_VIEW_WIDTH, SIAI_VIEW_HEIGHT);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      Destroy(window);
      return 0;
    case WM_LBUTTONDOWN:
      if (!SkipOpeningByClick(window)) Siai_OnMatchClick();
      return 0;
    case WM_RBUTTONDOWN:
      SkipOpeningByClick(window);
      return 0;
    case WM_COMMAND:
      Siai_OnMatchCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    default:
      break;
  }
  if (message == SIAI_MSG_PAUSE) {
    Siai_OnPauseForSubstitution();
    return 0;
  }
  if (message == SIAI_MSG_END) {
    OnEnd(window, false);
    return 0;
  }
  if (message == WM_TIMER && wparam == SIAI_END_TIMER) {
    OnEnd(window, true);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

MatchNextScene Siai_ChooseNextScene(int firstRuns, int secondRuns, int kind, bool tournament, int userSide,
                                    int roundsLeft) {
  MatchNextScene next;
  next.scene = SCENE_MATCH_RESULT;
  if (firstRuns == secondRuns && tournament) {
    next.scene = SCENE_DRAW_LOTTERY;
    return next;
  }
  if (kind == 3 || kind == 5) {
    const int own = userSide == 0 ? firstRuns : secondRuns;
    const int other = userSide == 0 ? secondRuns : firstRuns;
    if (own < other) {
      next.scene = SCENE_WAIT;
      next.seasonPicture = 8;  // the defeat
    } else if (own > other && roundsLeft == 1) {
      next.scene = SCENE_WAIT;
      next.seasonPicture = 7;  // the championship
    }
  }
  return next;
}

void Siai_BindInternetLink(PeerLink* link, LockstepState* state) {
  InternetLink = link;
  InternetState = state;
}

MatchContext* Match_Current() {
  MatchWindowState* s = Current();
  return s != nullptr && s->ready ? &s->match : nullptr;
}

const MatchArtStore* Siai_ArtStore() {
  MatchWindowState* s = Current();
  return s != nullptr && s->ready ? &s->art : nullptr;
}

const std::uint8_t* Siai_BackBuffer() {
  MatchWindowState* s = Current();
  return s != nullptr ? Dib_GetPageBits(s->surface, 0) : nullptr;
}

void Siai_BackBufferColours(std::uint8_t* rgb) {
  MatchWindowState* s = Current();
  if (s == nullptr) return;
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& c = s->surface.info.colours[i];
    rgb[3 * i] = c.rgbRed;
    rgb[3 * i + 1] = c.rgbGreen;
    rgb[3 * i + 2] = c.rgbBlue;
  }
}

// --- The frame tick ----------------------------------------------------------------------

void Field_AnimationTick() {
  MatchWindowState* s = Current();
  if (s == nullptr || !s->ready || s->endSent) return;
  FollowSettings(*s);
  Siai_ResumeAfterSettings(s->match);
  bool ran = false;
  {
    MatchRandScope scope(s->match);
    ran = Field_AnimationTick(s->match, timeGetTime());
  }
  Siai_WriteMirrors(s->match);
  const bool undrawn = s->match.settings.speed == kSpeedNoDrawing && s->match.field.play.moundVisitFlag != 1;
  if (undrawn) {
    ShowUndrawnStill(*s, timeGetTime());
  } else if (ran) {
    Present(*s);
  }
  if (s->match.screen.endPosted != 0) {
    s->endSent = true;
    PostMessageA(s->window, SIAI_MSG_END, 0, 0);
  }
}

// --- The line-score board ------------------------------------------------------------------

void Siai_DrawScoreboard(int flag) {
  MatchWindowState* s = Current();
  if (s == nullptr || !s->ready) return;
  s->board.DrawScoreboard(s->match, flag);
}

// --- Sounds and sign menus on the current match ------------------------------------------------

void Siai_VoiceTime() {
  MatchWindowState* s = Current();
  if (s != nullptr && s->ready) s->sound.Play(MatchSound::Time);
}

void Siai_UseSoundMedia(MatchSoundMedia* media) { SoundMediaInUse = media; }

void Siai_EnableSignMenus() {
  OnMatch([](MatchContext& m) { Siai_EnableSignMenus(m); });
}
void Siai_DisableSignMenus() {
  OnMatch([](MatchContext& m) { Siai_DisableSignMenus(m); });
}
// The substitution window (or its refusal) closed.
void Siai_EnableBatterSideSigns() {
  OnMatch([](MatchContext& m) {
    Siai_NetRunnerItemsToLeave(m);
    Siai_EnableBatterSideSigns(m);
  });
}
void Siai_ReadOffenceSigns() {
  OnMatch([](MatchContext& m) { Siai_ReadOffenceSigns(m); });
}
void Siai_ReadDefenceSigns() {
  OnMatch([](MatchContext& m) { Siai_ReadDefenceSigns(m); });
}

void Siai_WriteMirrors(const MatchContext& m) {
  if (MatchWindowState* s = Current(); s != nullptr && &s->match == &m) CaptionTimeRequest(*s);
  MatchOrders.half_inning = m.progress.halfInning;
  for (int base = 0; base < 3; ++base) MatchOrders.runner_on[base] = Match_RunnerOn(m, base + 1) ? 1 : 0;
  MatchOrders.timeout = m.pause == 1 ? 1 : 0;
  MatchOrders.timeout_request = m.pause == 2 ? 1 : 0;
}
