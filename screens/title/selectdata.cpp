/*
 * Shows the save slots as cards and carries out what the user picks: load, save, data change,
 * member creation or an internet match. Selectdata_Create builds the window for one mode,
 * Selectdata_ProbeSlots reads what the slots hold, and Draw paints them into a page. A click on a
 * slot sets chosenSlot and opens a question; the answer returns as a WM_COMMAND that OnOk turns
 * into the work of the mode. The client stays disabled while the question is open, so the paths
 * after the answer must enable it or close the screen. Loads check the slot before they clear the
 * game in play.
 */
#include "screens/title/selectdata.h"
#include "screens/title/selectdata.lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/music_mode.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "app/shell/shortcut_bar.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/message_scenery.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/midi_window.h"
#include "media/sound_channels.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/title/title_frame.h"
#include "screens/title/topmenu.h"
#include "season/plugin_host.h"

// Points at the holder given to Selectdata_Create, which the caller owns and has to keep alive
// while the screen is open, because CloseOwnFrame and WM_DESTROY go through it.
WindowHolder* SelectdataHandles = nullptr;
// The slot loaded for an internet match, or -1 before the first one. It is set just before
// StartInternetMode is called.
int InternetMatchSlot = -1;

namespace selectdata {
namespace {

constexpr char kClass[] = "ZRN SelectData Window";
constexpr int kCentreHeight = 333;
constexpr int kSlotWidth = 160;
constexpr int kSlotHeight = 128;
constexpr int kCardWidth = 144;
constexpr int kCardHeight = 87;
constexpr POINT kSlotAt[SAVE_SLOT_COUNT] = {{8, 15}, {183, 15}, {358, 15}, {100, 159}, {275, 159}};
// A card lies 8 to the right of and 33 below its slot: slot 3 at (100, 159) has its card at (108,
// 192). Move both tables together.
constexpr POINT kCardAt[SAVE_SLOT_COUNT] = {{16, 48}, {191, 48}, {366, 48}, {108, 192}, {283, 192}};
constexpr int kCancelX = 236;
constexpr int kCancelY = 305;
// The screen's own cancel button and the Cancel of the question both send this number; the high
// word of wparam tells them apart.
constexpr int kCmdCancel = 133;
constexpr int kCmdClosed = 120;

// Indexed by mode, as is kScreenIndex; Selectdata_Create checks the range of the mode before it
// reads either table.
const char* const kCaptions[] = {"［ データロード ］", "［ データセーブ ］", "［ データ変更 ］", "［ 部員作成 ］",
                                 "［ インターネット対戦 ］"};
constexpr int kScreenIndex[] = {27, 26, 255, 255, 27};

// Counts probed slots, not passes, so one call of Selectdata_ProbeSlots adds SAVE_SLOT_COUNT.
long g_probes = 0;
// Set by NoteDamage during a read and cleared by Selectdata_ProbeSlots before each slot, so damage
// in one slot is not charged to the next.
bool g_damage_seen = false;

// Stands in as the damage handler during a probe: it notes that something was damaged and drops
// the details.
void NoteDamage(DataDamage, const char*) { g_damage_seen = true; }

SelectdataState* StateOf(HWND client) {
  return reinterpret_cast<SelectdataState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}

// The negative height asks for characters 12 pixels high rather than a line cell of 12. The caller
// must delete the font.
HFONT CardFont() {
  LOGFONTA f{};
  f.lfHeight = -12;
  f.lfWeight = 400;
  f.lfCharSet = 128;
  std::snprintf(f.lfFaceName, sizeof f.lfFaceName, "%s", Sj("標準ゴシック"));
  return CreateFontIndirectA(&f);
}

// The box is taken by value because DrawTextA wants a rectangle it may write to.
void DrawText12(HDC dc, const char* text, RECT box, UINT format) { DrawTextA(dc, text, -1, &box, format); }

// Repaints the whole page from the probe, the hover and the press. UpdateWindow shows the result
// at once, so a pressed slot is seen before the work that follows.
void Draw(HWND client, SelectdataState& s) {
  Pict_DrawClipped(s.pictures[0], &s.view, &s.view, 0, 0, 0);
  const SlotProbe& p = *s.probe;
  for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
    const int frame = Selectdata_SlotFrame(s.mode, p.used[n] != 0, s.hoverSlot == n, s.pressedSlot == n);
    Pict_DrawClipped(s.pictures[2 + n], &s.view, &s.view, kSlotAt[n].x, kSlotAt[n].y,
                     static_cast<std::uint16_t>(frame));
  }
  // The slot pictures hold an opaque "empty" panel where the card goes, so
  // a used slot's card is drawn over its picture.
  for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
    if (p.used[n]) {
      Selectdata_DrawCard(s.view, kCardAt[n].x, kCardAt[n].y, s.pictures[1], p.system[n], p.school[n],
                          p.director[n], p.savedTime[n]);
    } else if (p.damaged[n]) {
      Selectdata_DrawDamagedCard(s.view, kCardAt[n].x, kCardAt[n].y);
    }
  }
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// The mode must be set before this runs, since it picks the set of slot pictures. Of the pictures,
// 0 is the background, 1 the card and 2 + n the one of slot n; the file names count from 1, so
// slot 0 of a save uses Ms_dt1. On -1 the caller destroys the frame, which frees what was made.
int Initialise(HWND client, SelectdataState& s) {
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, SELECTDATA_PAGE_WIDTH, SELECTDATA_PAGE_HEIGHT) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.pictures[0], "saveload\\MsL_bg.v12", nullptr) != 0) return -1;
  if (Pict_Load(s.pictures[1], "saveload\\Msl_kab2.v12", nullptr) != 0) return -1;
  const char* pattern = s.mode == SELECTDATA_MODE_SAVE ? "saveload\\Ms_dt%d.v12" : "saveload\\Ml_dt%d.v12";
  for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n + 1);
    if (Pict_Load(s.pictures[2 + n], name, nullptr) != 0) return -1;
  }
  if (ButtonSet_Create(&s.buttons, SAVE_SLOT_COUNT, client) != 0) return -1;
  for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
    // Each area is registered under its slot number, so a hit can be used directly as an index
    // into the probe.
    ButtonSet_Add(&s.buttons, kSlotAt[n].x, kSlotAt[n].y, kSlotWidth, kSlotHeight, static_cast<std::uint16_t>(n), 0,
                  0, 0);
  }
  ButtonSet_Select(&s.buttons, -1, nullptr);
  if (!IconWnd_Create(kCancelX, kCancelY, client, kCmdCancel, client, 1, 0, 0, ICONWND_KIND_V12,
                      "btn\\btn_cancel.v12", "btn\\btn_cancel.v12", "btn\\btn_cancel.v12", "btn\\btn_cancel.v12")) {
    return -1;
  }
  Selectdata_ProbeSlots(*s.probe);
  return 0;
}

// The callers take a negative result as a point outside the slots.
int HitTest(const SelectdataState& s, LPARAM lparam) {
  const POINT pt = PointFromLParam(lparam);
  return ButtonSet_HitTest(&s.buttons, pt, nullptr);
}

// The question before the chosen slot is saved or loaded, in the message
// window over the BASE window; its reply comes back as 132 or 133 with 10.
void Selectdata_Confirm(HWND client, SelectdataState& s, int slot) {
  // A damaged slot holds files that a save replaces: it is asked about as a
  // used one.
  const bool used = s.probe->used[slot] != 0 || s.probe->damaged[slot] != 0;
  // Text, script and request are static because the message window is still open after this
  // function has returned.
  static char text[256];
  Selectdata_ConfirmText(s.mode, slot, used, text, sizeof text);
  // Without a question nothing is shown, and the client has not been disabled yet.
  if (!text[0]) return;
  static ScriptEntry script[2];
  script[0] = ScriptEntry{text, 8, SCRIPT_NONE, MOOD_NEUTRAL, SCRIPT_NONE, SCRIPT_SPEAKER_LEFT, 0, MSGBG_NOTICE};
  script[1] = ScriptEntry{nullptr, 0, 0, 0, 0, 0, 0, 0};
  static MessageRequest request;
  request = MessageRequest{};
  HWND base = Screen_Host().BaseWindow();
  RECT area{};
  if (base) GetClientRect(base, &area);
  request.owner = client;
  request.reply_id = SELECTDATA_REPLY;
  request.kind = 0;
  // Centres a box of 400 x 300 over the base window without letting it start left of or above it:
  // a width of 640 gives x = 120, a width of 380 gives -10 and so 0.
  request.x = std::max(0, static_cast<int>(area.right - area.left - 400) / 2);
  request.y = std::max(0, static_cast<int>(area.bottom - area.top - 300) / 2);
  request.width = 400;
  request.width_from_text = 0;
  request.script = script;
  request.buttons = MSGWND_BUTTON_OK_CANCEL;
  // Keeps clicks from changing chosenSlot while the question is open. If the message window cannot
  // be shown no reply will come, so the client is enabled again right away.
  EnableWindow(client, FALSE);
  HWND shown = nullptr;
  if (MsgWnd_Show(&shown, base, &request, 1) != 0) {
    EnableWindow(client, TRUE);
    return;
  }
  if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) BringWindowToTop(MsgWndHolder.frame);
}

void OnMouseMove(HWND client, SelectdataState& s, LPARAM lparam) {
  const int hit = HitTest(s, lparam);
  // Mouse moves arrive in great number; the page is redrawn just when the slot under the pointer
  // changes.
  if (hit == s.hoverSlot) return;
  s.hoverSlot = hit;
  Draw(client, s);
}

// A slot the mode cannot use is ignored without a sound or a redraw. A press outside the slots
// goes through and leaves no slot pressed.
void OnButtonDown(HWND client, SelectdataState& s, LPARAM lparam) {
  const int hit = HitTest(s, lparam);
  if (hit >= 0 && !Selectdata_SlotSelectable(s.mode, s.probe->used[hit] != 0)) return;
  s.pressedSlot = hit;
  Draw(client, s);
  Snd_PlaySe(0);
}

// A slot is chosen when the button goes down and comes up on the same one. Releasing elsewhere
// drops the press and sets chosenSlot to 255, which OnOk refuses as out of range.
void OnButtonUp(HWND client, SelectdataState& s, LPARAM lparam) {
  const int hit = HitTest(s, lparam);
  if (hit >= 0 && hit == s.pressedSlot) {
    s.chosenSlot = static_cast<std::uint8_t>(hit);
    s.pressedSlot = -1;
    Draw(client, s);
    Selectdata_Confirm(client, s, hit);
    return;
  }
  s.chosenSlot = 255;
  s.pressedSlot = -1;
  Draw(client, s);
}

// Tolerates a missing holder or a frame that is already gone. The client's state is freed with its
// window, so callers must not use it afterwards.
void CloseOwnFrame() {
  if (SelectdataHandles && SelectdataHandles->frame && IsWindow(SelectdataHandles->frame)) {
    Frame_Close(SelectdataHandles->frame);
  }
}

// The records of the game in play that a load replaces.
void ClearGameInPlay() {
  // The system record is not among these; LoadForMode has to copy it before the load replaces it.
  GameState& g = Game_State();
  std::memset(static_cast<void*>(g.team.data()), 0, sizeof g.team);
  std::memset(static_cast<void*>(g.managers.data()), 0, sizeof g.managers);
  std::memset(static_cast<void*>(g.retired_players.data()), 0, sizeof g.retired_players);
  std::memset(static_cast<void*>(g.retired_managers.data()), 0, sizeof g.retired_managers);
  std::memset(static_cast<void*>(&g.alumni), 0, sizeof g.alumni);
  std::memset(static_cast<void*>(&g.kounai), 0, sizeof g.kounai);
}

// The music mode the devices allow, and the music that played before the
// load again unless there is none.
void ResumeMusic(int remembered) {
  // Has to run after the load, because it corrects the music mode of the record that was just
  // loaded. Nothing is played in mode 2 or when the remembered track is -1.
  SystemRecord& system = Game_State().system;
  system.music_mode = Music_DeriveMode(system.music_mode, MidiState, DirectSoundReady, DirectMusicOption, false);
  if (system.music_mode != 2 && remembered != -1) Bgm_Play(static_cast<std::int8_t>(remembered), -1);
}

// The box that tells the user the slot did not load. It is a box of its
// own: the confirmation is still open in the message window when its OK
// arrives here.
void ShowLoadFailure() {
  MessageBoxA(Screen_Host().BaseWindow(), kLineLoadFailed, Sj("ルーデン２"), MB_OK | MB_ICONEXCLAMATION);
}

// A slot that does not read whole is refused before anything of the game in
// play is touched: the user is told, the screen stays open and another slot
// can be chosen.
bool RefusedBeforeLoad(HWND client, SelectdataState& s, int slot) {
  // True means the refusal has been dealt with and the caller must not load. The client is enabled
  // here because the question had left it disabled.
  if (Save_CheckSlot(slot) == 0) return false;
  ShowLoadFailure();
  s.chosenSlot = 255;
  EnableWindow(client, TRUE);
  return true;
}

// A load that failed after the slot was checked (its school files could
// not be put into the game folder): the game in play is gone already, so
// the game goes back to the title and the user is told.
void LoadFailed() {
  // The screen is closed and the title brought back before the box opens, so the box does not wait
  // over a game that no longer exists.
  CloseOwnFrame();
  Screen_Host().ReturnToTitle();
  ShowLoadFailure();
}

// Replaces the game in play with the slot and enters it. RefusedBeforeLoad must have passed first:
// from the deletion of the game files on there is no way back to the old game, and a failure ends
// at the title.
void LoadAndEnter(int slot) {
  GameState& g = Game_State();
  // Taken before Bgm_Stop so that ResumeMusic can start the same track again.
  const int remembered = CurrentBgm;
  Bgm_Stop();
  Save_DeleteDataFiles(DATA_FOLDER_GAME);
  Shortcut_Destroy();
  // From the game menu the game in play ends here; from the title there is
  // none.
  if (!Topmenu_Frame()) Screen_Host().EndGameInPlay();
  ActiveMatchKind = 255;
  // A loaded game has no match set up: yesterday's match is not talked of.
  if (auto* setup = static_cast<std::uint8_t*>(PluginInterfaceTable.record[PLI_MATCH_SETUP])) setup[0] = 255;
  ClearGameInPlay();
  if (Save_LoadGame(slot) != 0) {
    LoadFailed();
    return;
  }
  // Needs the loaded school, whose manager_count says how many managers there are to go through.
  Title_RepairManagers(g.managers.data(), g.school.manager_count);
  // The counterpart of Positions_Store in SaveInto: fills the live table of window placements from
  // the loaded record, with the present screen size given.
  Positions_Restore(g.system, DisplayInfo.screen_width, DisplayInfo.screen_height, SavedPositionTable);
  Screen_Host().RefreshPrefectureSchools();
  CloseOwnFrame();
  // A game saved on a tournament day goes to the tournament table, and its menu and shortcut bar
  // are built here. Any other game closes that table and enters through the season start scene.
  if (System_PlayMode(g.system) == PLAY_MODE_TOURNAMENT_DAY) {
    Screen_Host().CloseScreen(CMD_GAKKOU);
    Screen_Host().RequestScene(SCENE_TOURNAMENT_TABLE);
    Menu_Build(MainFrame.frame, 0);
    Menu_ResetCommandState(0, 2);
    Shortcut_Build(1);
  } else {
    Screen_Host().CloseScreen(SCREEN_TOURNAMENT_TABLE);
    Screen_Host().RequestScene(SCENE_SEASON_START);
  }
  Frame_RepaintMainCaption();
  // The title menu is closed last, when the load has succeeded and the next scene has been
  // requested.
  if (HWND top = Topmenu_Frame()) Frame_Close(top);
  ResumeMusic(remembered);
  Snd_PlaySe(0);
}

void SaveInto(HWND client, SelectdataState& s, int slot) {
  SystemRecord& system = Game_State().system;
  // The placements of the open screens go into the live table first, so
  // that the game carries where they stand now.
  Frame_SaveAllPositions();
  // Must come before Save_SaveGame, so that the system record already carries the placements when
  // the slot is written.
  Positions_Store(system, DisplayInfo.screen_width, DisplayInfo.screen_height, SavedPositionTable);
  if (Save_SaveGame(slot) != 0) {
    // The game in play goes on as it was; the screen stays open so that
    // the user can save into another slot.
    Save_ShowSaveFailure(Screen_Host().BaseWindow(), slot);
    s.chosenSlot = 255;
    EnableWindow(client, TRUE);
    return;
  }
  // After a successful save the game goes on, so the client and the title menu are enabled again
  // before the screen closes.
  EnableWindow(client, TRUE);
  Topmenu_Enable(true);
  CloseOwnFrame();
  Snd_PlaySe(0);
}

// Loads a slot for data change, member creation or an internet match. Like LoadAndEnter it relies
// on the slot having been checked, because the game in play is cleared before the load.
void LoadForMode(HWND client, int mode, int slot) {
  GameState& g = Game_State();
  const int remembered = CurrentBgm;
  Bgm_Stop();
  Save_DeleteDataFiles(DATA_FOLDER_GAME);
  if (mode == SELECTDATA_MODE_INTERNET) {
    Shortcut_Destroy();
    if (!Topmenu_Frame()) Screen_Host().EndGameInPlay();
  } else {
    // Data change and member creation just borrow the game state, so the system record is kept
    // before the load overwrites it; the creation screen puts it back when it is destroyed.
    SystemRecordBackup = g.system;
  }
  ClearGameInPlay();
  if (Save_LoadGame(slot) != 0) {
    LoadFailed();
    return;
  }
  EnableWindow(client, TRUE);
  if (mode == SELECTDATA_MODE_INTERNET) {
    InternetMatchSlot = slot;
    Screen_Host().StartInternetMode();
  } else {
    // The slot number goes along so that the next screen knows where to save.
    Screen_Host().OpenScreen(mode == SELECTDATA_MODE_DATA_CHANGE ? SCREEN_DATA_CHANGE : SCREEN_MEMBER_CREATION, slot);
  }
  ResumeMusic(remembered);
  CloseOwnFrame();
  Snd_PlaySe(0);
}

void OnOk(HWND client, SelectdataState& s) {
  // Copied first, because a refused load sets chosenSlot back to 255. The test below catches that
  // 255, the mark for no choice.
  const int slot = s.chosenSlot;
  if (slot >= SAVE_SLOT_COUNT) {
    EnableWindow(client, TRUE);
    return;
  }
  switch (s.mode) {
    case SELECTDATA_MODE_LOAD:
      if (!RefusedBeforeLoad(client, s, slot)) LoadAndEnter(slot);
      return;
    case SELECTDATA_MODE_SAVE:
      SaveInto(client, s, slot);
      return;
    default:
      if (!RefusedBeforeLoad(client, s, slot)) LoadForMode(client, s.mode, slot);
      return;
  }
}

// The high word is looked at as well as the command. Command 133 with SELECTDATA_REPLY means the
// question was declined and the screen stays open; 133 without it is the screen's own button and
// closes the screen.
void Selectdata_OnCommand(HWND client, SelectdataState& s, WPARAM wparam) {
  const int command = LOWORD(wparam);
  const int reply = HIWORD(wparam);
  if (command == CMD_OK && reply == SELECTDATA_REPLY) {
    OnOk(client, s);
  } else if (command == kCmdCancel && reply == SELECTDATA_REPLY) {
    EnableWindow(client, TRUE);
    s.chosenSlot = 255;
    Snd_PlaySe(1);
  } else if (command == kCmdCancel) {
    EnableWindow(client, TRUE);
    Topmenu_Enable(true);
    CloseOwnFrame();
    Snd_PlaySe(1);
  } else if (command == kCmdClosed) {
    // The confirmation has gone.
  }
}

// Destroying the frame takes the client along, whose WM_DESTROY frees the state. It returns -1 so
// that Selectdata_Create can hand the result straight on.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

}  // namespace
}  // namespace selectdata

// Fills the probe and returns the number of usable slots. A slot ends as used, damaged or, with
// both flags 0, free; its other fields are complete just when it is used. The damage handler is
// swapped for the length of the pass and put back at the end, so the loop must not return early.
int Selectdata_ProbeSlots(SlotProbe& p) {
  int used = 0;
  const DamagedDataHandler previous = Save_SetDamagedDataHandler(&selectdata::NoteDamage);
  for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
    ++selectdata::g_probes;
    p.used[n] = 0;
    p.damaged[n] = 0;
    selectdata::g_damage_seen = false;
    // A slot that holds files but whose system record or own school's file
    // does not read is damaged, not free.
    const bool holds_files = Save_SlotHasData(n) != 0;
    // An unreadable system record alone does not mean damage: a slot without files fails here too
    // and counts as free.
    if (Save_ReadSystem(n, &p.system[n], static_cast<int>(sizeof(SystemRecord))) != 0) {
      p.damaged[n] = holds_files ? 1 : 0;
      continue;
    }
    std::uint8_t flag = 0;
    // The school is read with the system record from the step above. The damage flag is tested
    // after the read because that call can set it, even where its result is 0.
    if (Save_ReadSchoolFileOf(1, n, &flag, &p.system[n], &p.school[n], &p.director[n], nullptr, nullptr) != 0 ||
        selectdata::g_damage_seen || Save_GetSlotTime(n, &p.savedTime[n]) != 0) {
      p.damaged[n] = 1;
      continue;
    }
    p.used[n] = 1;
    ++used;
  }
  Save_SetDamagedDataHandler(previous);
  return used;
}

int Selectdata_CountUsedSlots() {
  // Kept between calls so that the probe is allocated once; callers see just the count.
  static std::unique_ptr<SlotProbe> probe = std::make_unique<SlotProbe>();
  return Selectdata_ProbeSlots(*probe);
}

long Selectdata_ProbeCount() { return selectdata::g_probes; }

// Composes the card in a bitmap of its own, because GDI text needs a device context, and then
// copies it into the view. When the bitmap cannot be made the card is left out.
void Selectdata_DrawCard(const ImageView& view, int x, int y, const Picture& background, const SystemRecord& system,
                         const SchoolRecord& school, const DirectorRecord& director, const SYSTEMTIME& saved) {
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  std::uint8_t* bits = nullptr;
  // The negative height asks for a bitmap stored from the top down, so row 0 of bits is the top
  // line, as the copy at the end expects.
  if (MemDc_CreateDib8(&dc, &old, nullptr, &bits, selectdata::kCardWidth, -selectdata::kCardHeight) != 0 || !bits)
    return;
  // Rows of a bitmap are padded to a multiple of four bytes. The width of 144 needs no padding,
  // but 145 would give 148.
  const int stride = (selectdata::kCardWidth + 3) & ~3;
  std::memset(bits, 255, static_cast<std::size_t>(stride) * selectdata::kCardHeight);
  ImageView card = View_Make(bits, selectdata::kCardWidth, selectdata::kCardHeight, stride);
  Pict_DrawClipped(background, &card, &card, 0, 0, 0);

  const SaveCardTexts texts = SaveCard_Texts(system.date, saved);
  Draw_PictText(card, 20, 3, 16, 12, texts.year, 0x20000 | 2);
  Draw_PictText(card, 64, 3, 16, 12, texts.month, 0x20000 | 2);
  Draw_PictText(card, 98, 3, 16, 12, texts.day, 0x20000 | 2);

  HFONT font = selectdata::CardFont();
  HGDIOBJ previous_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  char name[16] = {};
  const char* school_name = System_SecondSchoolName(system) ? school.name2 : school.name;
  // Copies the 14 bytes of the field into a zeroed buffer of 16, which supplies the terminator the
  // field may lack.
  std::memcpy(name, school_name, 14);
  selectdata::DrawText12(dc, name, RECT{52, 22, 52 + 84, 22 + 12}, DT_LEFT | DT_SINGLELINE);
  char director_name[32] = {};
  Name_Join(director.family_name, 8, director.given_name, 6, director_name, 1);
  selectdata::DrawText12(dc, director_name, RECT{52, 42, 52 + 92, 42 + 12}, DT_LEFT | DT_SINGLELINE);
  SetTextColor(dc, RGB(165, 198, 228));
  selectdata::DrawText12(dc, texts.saved, RECT{0, 73, selectdata::kCardWidth, 73 + 12}, DT_CENTER | DT_SINGLELINE);
  // The font has to be out of the device context before it is deleted.
  SelectObject(dc, previous_font);
  DeleteObject(font);

  for (int row = 0; row < selectdata::kCardHeight; ++row) {
    const int ty = y + row;
    // Clips row by row and pixel by pixel, so a card partly outside the view is cut rather than
    // written past its edge.
    if (ty < 0 || ty >= view.height) continue;
    for (int col = 0; col < selectdata::kCardWidth; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= view.width) continue;
      view.pixels[ty * view.stride + tx] = bits[row * stride + col];
    }
  }
  MemDc_Delete(&dc, &old);
}

// Starts from what the view already shows at that place, so the slot picture must be drawn first,
// as Draw does.
void Selectdata_DrawDamagedCard(const ImageView& view, int x, int y) {
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  std::uint8_t* bits = nullptr;
  if (MemDc_CreateDib8(&dc, &old, nullptr, &bits, selectdata::kCardWidth, -selectdata::kCardHeight) != 0 || !bits)
    return;
  const int stride = (selectdata::kCardWidth + 3) & ~3;
  auto inside = [&](int tx, int ty) { return tx >= 0 && tx < view.width && ty >= 0 && ty < view.height; };
  // The slot picture's own panel stays; only its word for a free slot is
  // painted over with the panel's colour, and the word for damaged is
  // written in its place.
  for (int row = 0; row < selectdata::kCardHeight; ++row) {
    for (int col = 0; col < selectdata::kCardWidth; ++col) {
      const int tx = x + col;
      const int ty = y + row;
      bits[row * stride + col] = inside(tx, ty) ? view.pixels[ty * view.stride + tx] : 255;
    }
  }
  // The panel's colour is sampled at column 8 of the middle row, 87 / 2 = 43. The loop then fills
  // rows 8 to 78 and columns 8 to 135, leaving a border of 8 pixels untouched.
  const std::uint8_t panel = bits[(selectdata::kCardHeight / 2) * stride + 8];
  for (int row = 8; row < selectdata::kCardHeight - 8; ++row) {
    std::memset(bits + row * stride + 8, panel, selectdata::kCardWidth - 16);
  }
  HFONT font = selectdata::CardFont();
  HGDIOBJ previous_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // The box runs from y = 37 to 49, 12 pixels around the middle row for the 12-pixel font.
  selectdata::DrawText12(
      dc, kLineDamaged,
      RECT{0, selectdata::kCardHeight / 2 - 6, selectdata::kCardWidth, selectdata::kCardHeight / 2 + 6},
      DT_CENTER | DT_SINGLELINE);
  SelectObject(dc, previous_font);
  DeleteObject(font);
  for (int row = 0; row < selectdata::kCardHeight; ++row) {
    for (int col = 0; col < selectdata::kCardWidth; ++col) {
      if (inside(x + col, y + row)) view.pixels[(y + row) * view.stride + x + col] = bits[row * stride + col];
    }
  }
  MemDc_Delete(&dc, &old);
}

int Selectdata_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW;
  wc.lpfnWndProc = Selectdata_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = selectdata::kClass;
  return RegisterClassA(&wc) ? 0 : -1;
}

// An open screen is shown again in the mode it already has; the mode asked for is ignored.
// Otherwise the result is 0 with holder filled, or -1.
int Selectdata_Create(WindowHolder* holder, HWND parent, int mode) {
  Shell_FlushClicks();
  if (HWND open = GetDlgItem(parent, SELECTDATA_FRAME_ID)) {
    // Shown, enabled, restored when minimised, on top and active.
    Frame_ShowAgain(open);
    return 0;
  }
  if (!holder || !parent || mode < 0 || mode > SELECTDATA_MODE_INTERNET) return -1;
  if (TitleFrame_Create(holder, parent, Sj(selectdata::kCaptions[mode]), SELECTDATA_CLIENT_WIDTH,
                        selectdata::kCentreHeight, SELECTDATA_CLIENT_WIDTH, SELECTDATA_CLIENT_HEIGHT,
                        SELECTDATA_FRAME_ID, selectdata::kScreenIndex[mode]) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  HWND client = Frame_CreateClient(frame, selectdata::kClass, SELECTDATA_CLIENT_ID);
  if (!client) return selectdata::Fail(holder, frame);
  holder->client = client;
  // Set before the steps that can fail, because the client's WM_DESTROY uses this pointer while
  // Fail takes the window down.
  SelectdataHandles = holder;
  SelectdataState* state = selectdata::StateOf(client);
  if (!state) return selectdata::Fail(holder, frame);
  // Must come before Initialise, which chooses its pictures by the mode.
  state->mode = static_cast<std::uint8_t>(mode);
  if (selectdata::Initialise(client, *state) != 0) return selectdata::Fail(holder, frame);
  selectdata::Draw(client, *state);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
  // WM_DESTROY makes the matching call with 0.
  Menu_EnableCommands(1);
  return 0;
}

// WM_CREATE attaches the state and WM_DESTROY frees it, so messages outside that span find s null
// and are passed over.
LRESULT CALLBACK Selectdata_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  SelectdataState* s = selectdata::StateOf(window);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new SelectdataState));
      return 0;
    case WM_DESTROY:
      if (s) {
        ButtonSet_Destroy(&s->buttons);
        delete s;
      }
      // Cleared so that a message after WM_DESTROY finds no state instead of a freed one.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      WinList_Remove(window);
      Holder_ForgetClosing(SelectdataHandles, window);
      Menu_EnableCommands(0);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, SELECTDATA_CLIENT_WIDTH, SELECTDATA_CLIENT_HEIGHT);
      return 0;
    case WM_COMMAND:
      if (s) selectdata::Selectdata_OnCommand(window, *s, wparam);
      return 0;
    case WM_MOUSEMOVE:
      if (s) selectdata::OnMouseMove(window, *s, lparam);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) selectdata::OnButtonDown(window, *s, lparam);
      return 0;
    case WM_LBUTTONUP:
      if (s) selectdata::OnButtonUp(window, *s, lparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
