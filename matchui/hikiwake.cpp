/*
 * Settles a drawn match by a card lottery in its own window. Hikiwake_Create starts the lottery,
 * builds the window and shows the opening message, whose reply unlocks picking with the mouse. A
 * timer drives the lottery to its result, which is booked and announced, and the reply to that
 * closes the window and requests the next scene. The lottery and its booked flag are file-wide and
 * outlive the window, so if the window fails or is closed early, outside a full shutdown, the
 * result is still decided, booked and followed by the next scene.
 */
#include "matchui/hikiwake.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/layout.h"
#include "data/match_teams.h"
#include "matchui/match_orders.h"
#include "matchui/match_window.h"
#include "matchui/settlement_service.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/scaled.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

constexpr int kFrameWidth = 642;
constexpr int kFrameHeight = 481;
constexpr std::uint32_t kFrameFlags = 0x620000;
constexpr int kScreenIndex = 60;
constexpr int kSetupUserSide = 4;
constexpr int kMessageX = 130;
constexpr int kMessageY = 120;
constexpr int kMessageCharacter = 8;
constexpr int kMessageBackground = 14;

// LoadArt puts entry i into pictures[i], so the order has to follow the HIKIWAKE_PICT_ indexes.
constexpr const char* kPictureNames[HIKIWAKE_PICT_COUNT] = {
    "hikiwake\\f_little.v12", "hikiwake\\z_down.v12", "hikiwake\\kaiten.v12", "hikiwake\\o.v12",    "hikiwake\\x.v12",
    "hikiwake\\kusudama.v12", "siai\\ptksyo01A.v12",  "siai\\ptksyo01B.v12",  "siai\\ptksyo01C.v12"};

HikiwakeLottery g_lottery;
// Cleared by Hikiwake_Create and set by Book; OnDestroy and Fail read it to see whether a result
// is still owed.
bool g_booked = false;

// The two messages and their texts, alive while their window shows them.
struct HikiwakeMessage {
  char text[256] = {};
  ScriptEntry script[2] = {};
  MessageCast cast{};
  MessageRequest request;
};
// The request points at the script and cast in here, and the script at the text, so this has to be
// static and stay in place. A second message overwrites the first.
HikiwakeMessage g_message;

bool BothComputer() { return (Game_State().system.mode_flags & 3) == 3; }

// The school's name as the settings show it (the second form when chosen).
std::string SchoolName(const SchoolRecord& school) {
  const bool second = (Game_State().system.mode_flags & 0x08) != 0;
  const char* name = second ? school.name2 : school.name;
  // Stops at a zero or after 14 bytes, so a name that fills its field without a terminator is not
  // overrun.
  std::size_t n = 0;
  while (n < 14 && name[n]) ++n;
  return std::string(name, n);
}

void ShowMessage(HWND owner, int reply, const char* text) {
  HikiwakeMessage& m = g_message;
  // Copied, because OnTick passes the characters of a temporary string that is gone soon after
  // this call returns. Text beyond 255 bytes is cut.
  std::snprintf(m.text, sizeof m.text, "%s", text);
  m.script[0] =
      ScriptEntry{m.text,      kMessageCharacter,   SCRIPT_NONE, SCRIPT_NONE,
                  SCRIPT_NONE, SCRIPT_SPEAKER_LEFT, 0,           static_cast<std::uint8_t>(kMessageBackground)};
  m.script[1] = ScriptEntry{nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE};
  m.cast = MessageCast{};
  m.request = MessageRequest{};
  m.request.owner = owner;
  m.request.reply_id = reply;
  m.request.kind = MSGWND_CONVERSATION;
  m.request.x = kMessageX;
  m.request.y = kMessageY;
  m.request.width = 400;
  m.request.width_from_text = 1;
  m.request.script = m.script;
  m.request.cast = &m.cast;
  MsgWnd_Show(nullptr, Screen_Host().BaseWindow(), &m.request, 1);
}

// Books the decided lottery once.
void Book() {
  if (g_booked) return;
  // Set before the booking itself, so a second call on the way out, from OnDestroy or Fail, cannot
  // book twice.
  g_booked = true;
  SettlementPorts ports = Kekka_ProgramPorts();
  HikiwakeBooking booking;
  booking.kind = ActiveMatchKind;
  booking.setup = MatchOrders.setup;
  booking.values = Kekka_LastPerformanceValues();
  Hikiwake_BookResult(g_lottery, ports, booking);
}

// The scene after the lottery, from the match end's own choice with the
// lottery's winner in place of the level score.
void GoOn() {
  if (Shell_IsClosingAllScreens()) return;
  const bool firstWins = Hikiwake_FirstWins(g_lottery);
  // The winner goes in as a 1 : 0 score: if the second team wins, the call gets 0 and 1. A
  // negative seasonPicture means no extra screen.
  const MatchNextScene next = Siai_ChooseNextScene(firstWins ? 1 : 0, firstWins ? 0 : 1, ActiveMatchKind, false,
                                                   g_lottery.userSide, Game_State().tournament_info.rounds_left);
  Screen_Host().RequestScene(next.scene);
  if (next.seasonPicture >= 0) Screen_Host().OpenScreen(SCREEN_SEASON_PICTURE, next.seasonPicture);
}

void Text(HDC dc, int x, int y, const std::string& text, COLORREF ink) {
  HFONT font = Font_Create(-16, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_ink = SetTextColor(dc, ink);
  Draw_TextBox(dc, x, y, 304, 16, text.c_str(), 1);
  SetTextColor(dc, old_ink);
  SetBkMode(dc, old_mode);
  // The font leaves the device context before it is deleted, as GDI objects must not be deleted
  // while selected.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void Draw(const HikiwakeState& s, const Picture& p, int x, int y, int frame) {
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// A team's crest (shield, characters, ornament at half size) and name.
void DrawTeam(HikiwakeState& s, const SchoolRecord& school, int x, int y) {
  // Each row pairs an emblem field's offset in the school's record with its picture, back layer
  // first. Frame 0 stands for a layer the school does not have.
  const int layers[3][2] = {{56, HIKIWAKE_PICT_EMBLEM_C}, {54, HIKIWAKE_PICT_EMBLEM_B}, {52, HIKIWAKE_PICT_EMBLEM_A}};
  for (const auto& layer : layers) {
    const int frame = Rec_U16(school, static_cast<std::size_t>(layer[0]));
    const Picture& p = s.pictures[layer[1]];
    if (frame == 0 || !p.data || frame >= Pict_FrameCount(p)) continue;
    Pict_DrawScaled(0.5f, p, &s.view, x, y, static_cast<std::uint16_t>(frame));
  }
  const std::string name = SchoolName(school);
  Text(s.page.dc, x + 33, y + 4, name, PALETTERGB(142, 143, 133));
  Text(s.page.dc, x + 32, y + 4, name, PALETTERGB(255, 255, 255));
}

void OnDestroy(HWND client) {
  Menu_DisableMatchCommands(1000);
  HikiwakeState* s = Hikiwake_StateOf(client);
  WindowHolder* holder = s ? s->holder : nullptr;
  WinList_Remove(client);
  KillTimer(client, HIKIWAKE_TIMER);
  if (s) {
    for (Picture& p : s->pictures) Pict_Free(p);
    Surf_Free(s->background);
    Dib_Free(s->page);
    // Cleared so that messages arriving after this one find no state instead of a freed one.
    SetWindowLongPtrA(client, GWLP_USERDATA, 0);
    delete s;
  }
  // Clears the holder only while it still names this window, so one already reused for another
  // stays intact.
  if (holder && holder->client == client) *holder = WindowHolder{};
  if (Shell_IsClosingAllScreens()) return;
  // Closed before its result (its frame closed by other means): decided at
  // once, so that the tournament and the scene go on.
  if (!g_booked) {
    Hikiwake_DecideAtOnce(g_lottery);
    Book();
  }
  GoOn();
}

void OnTick(HikiwakeState& s) {
  switch (Hikiwake_Decide(g_lottery)) {
    case HikiwakeTick::Nothing:
      return;
    case HikiwakeTick::Redraw:
      Hikiwake_Draw(s);
      return;
    case HikiwakeTick::Result: {
      // Booked before the message opens, so closing the window while the message stands neither
      // loses nor repeats the result.
      Book();
      const bool firstWins = Hikiwake_FirstWins(g_lottery);
      const std::string winner = SchoolName(MatchTeam_Slot(firstWins ? MATCH_SLOT_A : MATCH_SLOT_B).school);
      ShowMessage(s.client, HIKIWAKE_REPLY_RESULT, Hikiwake_ResultText(g_lottery, winner.c_str()).c_str());
      return;
    }
  }
}

void Paint(HWND client) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a page to draw; they validate the window, which would
  // otherwise keep getting WM_PAINT.
  HDC dc = BeginPaint(client, &ps);
  if (HikiwakeState* s = Hikiwake_StateOf(client); s && s->view.pixels) {
    Dib_DrawPage(s->page, 0, dc, 0, 0, 640, HIKIWAKE_PAGE_HEIGHT);
  }
  EndPaint(client, &ps);
}

int LoadArt(HikiwakeState& s) {
  if (Dib_AllocPages(s.page, 1) != 0 || Dib_CreatePage(s.page, 0, HIKIWAKE_PAGE_WIDTH, HIKIWAKE_PAGE_HEIGHT) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.page, 0);
  {
    Picture picture;
    // The background is the one picture loaded with a palette, which goes into the page's colours.
    // It is drawn once into a surface that each redraw copies.
    if (Pict_Load(picture, "hikiwake\\ENCH_BG.v12", SharedPaletteBuffer) != 0) return -1;
    Dib_SetColors(s.page, SharedPaletteBuffer, 10, 245);
    const int width = Pict_GetFrameWidth(picture, 0);
    const int height = Pict_GetFrameHeight(picture, 0);
    if (width <= 0 || height <= 0 || Surf_Alloc(s.background, width, height) != 0) return -1;
    ImageView view;
    Surf_GetView(s.background, &view);
    Pict_DrawClipped(picture, &view, &view, 0, 0, 0);
  }
  for (int i = 0; i < HIKIWAKE_PICT_COUNT; ++i) {
    // What was loaded so far stays in the state; Fail destroys the frame and OnDestroy frees it.
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  return 0;
}

// The window or its pictures cannot be made: whatever stands is closed,
// the lottery is decided at once with the same draws and booked, and the
// game goes on.
int Fail(HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  // Destroying the frame also destroys a client inside it, whose OnDestroy normally decides, books
  // and goes on already. The flag keeps that from happening a second time here; without a client
  // this branch does the work.
  if (!g_booked) {
    Hikiwake_DecideAtOnce(g_lottery);
    Book();
    GoOn();
  }
  return -1;
}

}  // namespace

HikiwakeLottery& Hikiwake_Lottery() { return g_lottery; }
bool Hikiwake_Booked() { return g_booked; }

HikiwakeState* Hikiwake_StateOf(HWND client) {
  // Null until WM_CREATE has stored the state, and again after OnDestroy, so callers have to test
  // it.
  return client ? reinterpret_cast<HikiwakeState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

void Hikiwake_Draw(HikiwakeState& s) {
  if (!s.view.pixels) return;
  const HikiwakeLottery& lot = g_lottery;
  View_FillRect(s.view, 0, 0, HIKIWAKE_PAGE_WIDTH, HIKIWAKE_PAGE_HEIGHT, COLOUR_BLACK);
  if (s.background.width > 0) Surf_DrawTo(s.background, &s.view, 0, 0, -1);
  View_FillRect(s.view, 0, HIKIWAKE_CLIENT_HEIGHT, HIKIWAKE_PAGE_WIDTH, HIKIWAKE_PAGE_HEIGHT - HIKIWAKE_CLIENT_HEIGHT,
                GamePalette_NearestBuiltIn(219, 219, 219));
  DrawTeam(s, MatchTeam_Slot(MATCH_SLOT_A).school, 32, 8);
  DrawTeam(s, MatchTeam_Slot(MATCH_SLOT_B).school, 488, 428);
  // Cards in any state but down or hover leave a gap. Card 2 of the upper row stands at 72 + 96 =
  // 168, the one below at 192, half a card's step to the right.
  for (int i = 0; i < HIKIWAKE_ROW; ++i) {
    const int upper = lot.card[i], lower = lot.card[HIKIWAKE_ROW + i];
    if (upper == HIKIWAKE_CARD_DOWN) Draw(s, s.pictures[HIKIWAKE_PICT_CARD], 72 + 48 * i, 144, 0);
    if (lower == HIKIWAKE_CARD_DOWN) Draw(s, s.pictures[HIKIWAKE_PICT_CARD], 96 + 48 * i, 184, 0);
  }
  // A second loop, so that a lifted card lies over its neighbours in both rows.
  for (int i = 0; i < HIKIWAKE_ROW; ++i) {
    if (lot.card[i] == HIKIWAKE_CARD_HOVER) Draw(s, s.pictures[HIKIWAKE_PICT_LIFTED], 80 + 48 * i, 120, 0);
    if (lot.card[HIKIWAKE_ROW + i] == HIKIWAKE_CARD_HOVER) {
      Draw(s, s.pictures[HIKIWAKE_PICT_LIFTED], 104 + 48 * i, 160, 0);
    }
  }
  for (int slot = 0; slot < HIKIWAKE_CARDS; ++slot) {
    if (!lot.slot[slot]) continue;
    const int i = slot % HIKIWAKE_ROW;
    const int y = slot < HIKIWAKE_ROW ? 32 : 296;
    const Picture& mark = s.pictures[lot.winner[slot] ? HIKIWAKE_PICT_WIN : HIKIWAKE_PICT_LOSE];
    Draw(s, mark, 28 + 64 * i, y, lot.markFrame);
  }
  // The ball hangs by the winner's side, at the top for the first team. The separate test keeps it
  // hidden in the picking phase whatever number that phase has.
  if (lot.allTaken && lot.phase >= HIKIWAKE_PHASE_BALL && lot.phase != HIKIWAKE_PHASE_PICKING) {
    Draw(s, s.pictures[HIKIWAKE_PICT_BALL], 268, Hikiwake_FirstWins(lot) ? 8 : 272, lot.ballFrame);
  }
  InvalidateRect(s.client, nullptr, FALSE);
  UpdateWindow(s.client);
}

int Hikiwake_RegisterClass() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Hikiwake_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = HIKIWAKE_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Hikiwake_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  // An open window is only shown again; its running lottery must not be restarted.
  if (HWND open = parent ? GetDlgItem(parent, HIKIWAKE_FRAME_ID) : nullptr) {
    Frame_ShowAgain(open);
    return 0;
  }
  // A new lottery: its first winning slot is drawn before anything else
  // can fail, so that a lottery decided at once makes the same draws.
  g_booked = false;
  Hikiwake_Start(g_lottery, MatchOrders.setup[kSetupUserSide] != 0 ? 1 : 0, BothComputer());
  if (!holder || !parent) return Fail(nullptr);
  RECT area{};
  GetClientRect(parent, &area);
  WindowHolder made{};
  if (Frame_Create(&made, "［ 抽選 ］"_sj, 0x44000000, kFrameFlags, FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE,
                   (area.right - area.left - 640) / 2, (area.bottom - area.top - 480) / 2, kFrameWidth, kFrameHeight,
                   parent, HIKIWAKE_FRAME_ID, kScreenIndex) != 0) {
    return Fail(nullptr);
  }
  RECT client_area{};
  Frame_GetClientArea(made.frame, &client_area);
  ShowWindow(made.frame, SW_SHOW);
  HWND client =
      CreateWindowExA(0, HIKIWAKE_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client_area.left,
                      client_area.top, HIKIWAKE_PAGE_WIDTH, HIKIWAKE_CLIENT_HEIGHT, made.frame,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(HIKIWAKE_CLIENT_ID)), DisplayInfo.instance, nullptr);
  // WM_CREATE runs inside CreateWindowExA, so the state is already there if the window is.
  HikiwakeState* s = Hikiwake_StateOf(client);
  if (!client || !s) return Fail(made.frame);
  s->holder = holder;
  if (LoadArt(*s) != 0) {
    s->holder = nullptr;
    return Fail(made.frame);
  }
  holder->frame = made.frame;
  holder->client = client;
  Hikiwake_Draw(*s);
  ShowWindow(client, SW_SHOW);
  BringWindowToTop(made.frame);
  Frame_Activate(made.frame, made.frame, 1);
  // The lottery takes no mouse picks until the reply to this message arrives. With two computer
  // sides the text leaves out the request to choose cards.
  ShowMessage(client, HIKIWAKE_REPLY_OPENING,
              g_lottery.bothComputer
                  ? "引き分けでしたので抽選で勝敗を決めます。"_sj
                  : "引き分けでしたので抽選で勝敗を決めます。\n先攻チームから順にカードを選んでください"_sj);
  Menu_EnableCommands(1);
  Shell_FlushClicks();
  return 0;
}

LRESULT CALLBACK Hikiwake_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  HikiwakeState* s = Hikiwake_StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) HikiwakeState;
      // Makes CreateWindowExA return null, which sends Hikiwake_Create to Fail.
      if (!state) return -1;
      state->client = window;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      SetTimer(window, HIKIWAKE_TIMER, HIKIWAKE_TIMER_MS, nullptr);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case HIKIWAKE_REPLY_OPENING:
          Shell_FlushClicks();
          // Moves on only from the opening, so a late or repeated reply cannot reopen picking.
          if (g_lottery.input == HIKIWAKE_INPUT_OPENING) g_lottery.input = HIKIWAKE_INPUT_PICKING;
          return 0;
        case HIKIWAKE_REPLY_RESULT:
          Shell_FlushClicks();
          // Closing the frame takes the client with it, and its OnDestroy requests the next scene.
          if (s && s->holder && s->holder->frame && IsWindow(s->holder->frame)) {
            Frame_Close(s->holder->frame);
          } else if (HWND frame = GetParent(window)) {
            Frame_Close(frame);
          }
          return 0;
        default:
          break;
      }
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_TIMER:
      if (s && wparam == HIKIWAKE_TIMER) OnTick(*s);
      return 0;
    case WM_MOUSEMOVE:
      // The casts to short keep coordinates signed, so 0xFFFF is -1 and not 65535. Hikiwake_Hover
      // tells whether a redraw is needed.
      if (s && g_lottery.input == HIKIWAKE_INPUT_PICKING &&
          Hikiwake_Hover(g_lottery, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)))) {
        Hikiwake_Draw(*s);
      }
      return 0;
    case WM_LBUTTONDOWN:
      // The click's own position is not used; Hikiwake_Take works from the state the last hover
      // left.
      if (s && g_lottery.input == HIKIWAKE_INPUT_PICKING && Hikiwake_Take(g_lottery)) Hikiwake_Draw(*s);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      // The page covers the client area, so erasing first would only flicker.
      return 1;
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
