/*
 * Runs the home visit screen as a chain of messages, each ending in a WM_COMMAND that starts the
 * next step. Clicking a player opens the first scene, whose choice leads straight to the departure
 * line for the director or captain, or to a second list and the OK button for a manager. The
 * departure reply runs Visit, which settles the result on the working copy, and the end of that
 * scene runs Commit, which merges the copy into the real players and closes the frame. The steps
 * share one KateiState: its chosen, manager, captain and visitor fields carry the decisions, and
 * its script and cast feed the message on show.
 */
#include "screens/commands/katei.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "season/events/event_scene.h"

namespace katei {
namespace {

constexpr int kListWidth = 188;
constexpr int kBandTop = 423;
constexpr std::uint32_t kPlayerListStyle = 0x1805;
constexpr std::uint32_t kManagerListStyle = 0x1005;
constexpr int kPlayerColumns[3] = {0, 71, 2};  // 背番号, name, 学年
constexpr int kManagerColumns[3] = {0, 3, 2};  // sex, name, 学年
constexpr int kOkX = 388, kCancelX = 456, kButtonY = 427;
constexpr int kManagerCharacter = 0;
constexpr int kCaptainCharacter = 3;  // the visit scene's second player
constexpr int kDepartingPlayer = 2;   // the captain alone, as the first player
constexpr int kCalm = 14, kTroubled = 15;

// The result is dereferenced unchecked, so the command table must hold an entry for 1180.
const CommandScreenSpec& Spec() { return *CommandScreen_Find(1180); }

KateiState* StateOf(HWND client) { return static_cast<KateiState*>(CommandScreen_StateOf(client)); }

// Caps the school's own count at SCHOOL_MANAGERS, so a larger number in the record can't run the
// list past that limit.
int ClubManagers(const KateiState& s) { return std::min<int>(s.school->manager_count, SCHOOL_MANAGERS); }

// Copies exactly eight bytes and adds the null itself, so a name that fills its field is still
// terminated; out needs nine bytes.
void FamilyName(const char* name8, char* out) {
  std::memcpy(out, name8, 8);
  out[8] = 0;
}

// The page without previews: the background, the chosen player's strip,
// the manager list's backdrop and the chosen manager's card.
void DrawBase(KateiState& s) {
  // Repainting everything right of the list wipes any hover card, which is why the hover handlers
  // call DrawBase before drawing a new one.
  View_FillRect(s.view, kListWidth, 0, COMMAND_PAGE_WIDTH - kListWidth, kBandTop, COLOUR_WHITE);
  View_FillRect(s.view, kListWidth, kBandTop, COMMAND_PAGE_WIDTH - kListWidth, COMMAND_PAGE_HEIGHT - kBandTop,
                GamePalette_NearestBuiltIn(219, 219, 219));
  Pict_DrawClipped(s.background, &s.view, &s.view, 0, 0, 0);
  View_FillRect(s.view, 261, 194, 56, 16, COLOUR_WHITE);
  if (s.managerList) {
    View_FillRect(s.view, KATEI_GRID_BACK_X, KATEI_GRID_BACK_Y, COMMAND_PAGE_WIDTH - KATEI_GRID_BACK_X,
                  kBandTop - KATEI_GRID_BACK_Y, COLOUR_WHITE);
    Pict_DrawClipped(s.gridBackdrop, &s.view, &s.view, KATEI_GRID_BACK_X, KATEI_GRID_BACK_Y, 0);
  }
  if (s.chosen >= 0) {
    // The strip is drawn through the player list's window, so that list has to exist even while
    // the manager list covers it. ShowManagers hides it instead of destroying it.
    Pvlist_DrawCellStrip(s.playerList, s.surface.dc, HOSPITAL_STRIP_X, HOSPITAL_STRIP_Y, 0, 0, &s.copy[s.chosen],
                         sizeof(PlayerRecord), 0, kPlayerColumns, 3);
  }
  if (s.manager >= 0) {
    ManagerPanel_Draw(s.surface.dc, s.view, KATEI_MANAGER_CARD_X, KATEI_MANAGER_CARD_Y, s.managers[s.manager],
                      s.managerPanel);
  }
}

// Leaves out the list's strip on the left, and asks for no background erase because DrawBase has
// already painted the whole area.
void Invalidate(HWND client) {
  RECT r{kListWidth, 0, COMMAND_PAGE_WIDTH, COMMAND_PAGE_HEIGHT};
  InvalidateRect(client, &r, FALSE);
}

void Redraw(HWND client, KateiState& s) {
  DrawBase(s);
  Invalidate(client);
}

// A click reads the selected row and a hover the row under the cursor. The choosing functions
// subtract an array base from this pointer to get an index, so it has to be the record address
// handed to Pvlist_AddRow, not a copy. Null means there is no such row.
const void* RowSource(HWND list, bool selected) {
  int row = -1;
  if (selected) {
    Pvlist_GetSelectedRow(list, &row);
  } else {
    Pvlist_GetCursorRow(list, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(list, row, &entry) != 0) return nullptr;
  return entry.source;
}

// A failure while adding columns returns -1 with the window already in *out, so the caller must
// deal with a half-built list.
int MakeList(HWND client, HWND* out, std::uint32_t style, int id, int column_set, const int (&columns)[3],
             const int (&headers)[3]) {
  if (Pvlist_Create(out, WS_CHILD | WS_VISIBLE, style, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client, id, column_set, 3,
                    client) != 0) {
    return -1;
  }
  for (int k = 0; k < 3; ++k) {
    if (Pvlist_AddColumn(*out, columns[k], headers[k]) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(*out, 3);
  return 0;
}

int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<KateiState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.background, "katei\\kt_bg.v12", nullptr) != 0 ||
      Pict_Load(s.gridBackdrop, "jinzai\\kt_mng.v12", nullptr) != 0 || Hospital_LoadCardPictures(s.cards) != 0 ||
      ManagerPanel_LoadPictures(s.managerPanel) != 0) {
    return -1;
  }
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // OK stays hidden until a manager is chosen; a visit by the director or captain never needs it.
  ShowWindow(s.ok, SW_HIDE);
  DrawBase(s);
  if (MakeList(client, &s.playerList, kPlayerListStyle, COMMAND_LIST, 0, kPlayerColumns, {1, 1, 1}) != 0) return -1;
  for (int i = 0; i < s.count; ++i) {
    // Skipped players make row numbers differ from roster indices: if only players 4 and 9 are
    // listed, row 1 is player 9. That is why the choice is worked out from the record pointer and
    // not from the row.
    if (!Katei_Listed(s.copy[i])) continue;
    if (Pvlist_AddRow(s.playerList, &s.copy[i], sizeof(PlayerRecord)) != 0) return -1;
  }
  Pvlist_Relayout(s.playerList, 1);
  return 0;
}

void ReleasePictures(CommandScreenState* base) {
  auto* s = static_cast<KateiState*>(base);
  Pict_Free(s->background);
  Pict_Free(s->gridBackdrop);
  Hospital_FreeCardPictures(s->cards);
  ManagerPanel_FreePictures(s->managerPanel);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return CommandScreen_NewRosterState<KateiState>(); }

// Every message of the screen shows framed at (130, 150) of the base
// window; the client waits for its reply.
void Show(HWND client, KateiState& s, int reply) {
  MessageRequest& r = s.request;
  // Clears what the previous message left in the shared request before the fields are set.
  r = MessageRequest{};
  r.owner = client;
  r.reply_id = reply;
  r.kind = MSGWND_CONVERSATION;
  r.x = 130;
  r.y = 150;
  r.width = 400;
  r.width_from_text = 1;
  r.speech_style = SPEECH_PLAIN;
  // The request points into the state instead of holding its own script and cast, so both must be
  // filled before Show and left alone while the message is up.
  r.script = s.script.entries;
  r.cast = &s.cast;
  MsgWnd_Show(nullptr, Screen_Host().BaseWindow(), &r, 1);
  // Blocks clicks on the page during a message. A step that hands control back to the player must
  // enable the client again, as VisitorChosen, ShowManagers and the remark's reply do.
  EnableWindow(client, FALSE);
}

// A line of the manager who speaks the first scene (the navigator without
// one).
void SpeakerLine(HWND client, KateiState& s, const char* utf8, int reply) {
  // Sets every cast index to -1 (0xFF in a signed byte), so only the roles assigned afterwards
  // name anyone.
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  if (s.speaker >= 0) s.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(s.speaker);
  Katei_BuildLine(utf8, s.speaker >= 0 ? kManagerCharacter : KATEI_NAVIGATOR, kCalm, s.script);
  Show(client, s, reply);
}

void ChoosePlayer(HWND client, KateiState& s, const PlayerRecord* p) {
  // p must point into s.copy, which holds because Build adds the rows from that array.
  s.chosen = static_cast<int>(p - s.copy.get());
  DrawBase(s);
  Hospital_DrawPlayerCard(s.playerList, s.surface.dc, s.view, KATEI_CARD_X, KATEI_CARD_Y, *p, s.cards);
  Invalidate(client);
  // The captain is looked up afresh for each choice, and Katei_ChoiceCount takes him and the
  // chosen player to settle how many visitors the scene offers.
  s.captain = Katei_FindCaptain(s.copy.get());
  // The speaker is picked at random only to voice this scene. She is unrelated to s.manager, the
  // one who may later be sent.
  s.speaker = Evt_PickRandomManager();
  char family[9];
  FamilyName(p->family_name, family);
  Katei_BuildFirstScene(family, s.speaker >= 0, Katei_ChoiceCount(s.captain, s.chosen), s.script);
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  s.cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(p->index);
  if (s.speaker >= 0) s.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(s.speaker);
  Show(client, s, KATEI_VISITOR_CHOSEN);
}

void VisitorChosen(HWND client, KateiState& s, int choice) {
  EnableWindow(client, TRUE);
  if (s.chosen < 0) return;
  s.visitor = choice;
  if (choice == KATEI_DIRECTOR) {
    SpeakerLine(client, s, kKateiDirectorDeparture, KATEI_DEPARTED);
  } else if (choice == KATEI_CAPTAIN && s.captain >= 0) {
    std::memset(&s.cast, 0xFF, sizeof s.cast);
    s.cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(s.copy[s.captain].index);
    Katei_BuildLine(kKateiVisitorDeparture, kDepartingPlayer, kCalm, s.script);
    Show(client, s, KATEI_DEPARTED);
  } else {
    s.visitor = KATEI_MANAGER;
    SpeakerLine(client, s, kKateiWhoGoes, KATEI_SHOW_MANAGERS);
  }
}

void ShowManagers(HWND client, KateiState& s) {
  EnableWindow(client, TRUE);
  // A list that already exists makes a repeated reply harmless.
  if (s.managerList) return;
  if (MakeList(client, &s.managerList, kManagerListStyle, KATEI_MANAGER_LIST, 2, kManagerColumns, {1, 0, 1}) != 0) {
    // MakeList can fail after creating the window. Destroying it and clearing the handle matters
    // because the other steps read a non-null managerList as meaning the second list is showing.
    if (s.managerList) DestroyWindow(s.managerList);
    s.managerList = nullptr;
    return;
  }
  for (int i = 0; i < ClubManagers(s); ++i) {
    if (Katei_ManagerAbsent(s.managers[i])) continue;
    // The rows point at the club's real records, not at copies, so ChooseManager can subtract
    // s.managers to get her index.
    Pvlist_AddRow(s.managerList, &s.managers[i], sizeof(ManagerRecord));
  }
  Pvlist_Relayout(s.managerList, 1);
  ShowWindow(s.playerList, SW_HIDE);
  Redraw(client, s);
}

// Choosing only marks her and shows OK. Her record stays untouched until SendManager, so another
// manager can still be picked or the list cancelled at no cost to her errand.
void ChooseManager(HWND client, KateiState& s, const ManagerRecord* m) {
  s.manager = static_cast<int>(m - s.managers);
  Redraw(client, s);
  EnableWindow(s.ok, TRUE);
  ShowWindow(s.ok, SW_SHOW);
  const int errand = Katei_Errand(*m);
  // With no errand to interrupt there is no remark, and the client stays enabled for OK.
  if (errand == KATEI_NO_ERRAND) return;
  char remark[CONV_TEXT_SIZE];
  Katei_Remark(errand, Rand_Range(0, 2), remark, sizeof remark);
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  s.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(s.manager);
  Katei_BuildLine(remark, kManagerCharacter, kTroubled, s.script);
  Show(client, s, KATEI_REMARK_DONE);
}

// OK: the chosen manager goes; her errand is abandoned at once.
void SendManager(HWND client, KateiState& s) {
  if (s.manager < 0 || s.chosen < 0) return;
  CommandScreen_AcceptOk(s);
  CommandScreen_UseDay();
  // This writes the real record before the visit is decided. Commit merges players only, so a
  // failed visit doesn't give her the errand back.
  Katei_AbandonErrand(s.managers[s.manager]);
  s.visitor = KATEI_MANAGER;
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  s.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(s.manager);
  Katei_BuildLine(kKateiVisitorDeparture, kManagerCharacter, kCalm, s.script);
  Show(client, s, KATEI_DEPARTED);
}

// Works in two levels: with the manager list open it goes back to the player list, and only
// without it does the shared cancel run.
void Cancel(HWND client, KateiState& s) {
  if (!s.managerList) {
    CommandScreen_Cancel(client, s);
    return;
  }
  // This path doesn't reach CommandScreen_Cancel, so it plays the sound itself, with sound 1 when
  // there is no spec.
  Snd_PlaySe(static_cast<std::int16_t>(s.spec ? s.spec->cancel_sound : 1));
  EnableWindow(s.ok, FALSE);
  ShowWindow(s.ok, SW_HIDE);
  ShowWindow(s.playerList, SW_SHOW);
  DestroyWindow(s.managerList);
  // The handle and both choices must be cleared before Redraw, or DrawBase would paint the
  // backdrop, strip and card again.
  s.managerList = nullptr;
  s.chosen = s.manager = -1;
  s.visitor = 0;
  Redraw(client, s);
}

// The departure line ended: the visit is decided and played.
void Visit(HWND client, KateiState& s) {
  if (s.chosen < 0) return;
  // Nothing enables these controls again, since the only step after the scene is Commit, which
  // closes the screen.
  EnableWindow(s.playerList, FALSE);
  EnableWindow(s.ok, FALSE);
  EnableWindow(s.cancel, FALSE);
  ShowWindow(s.ok, SW_HIDE);
  CommandScreen_UseDay();
  // The visit changes this working copy; the real player sees the result only when Commit runs.
  PlayerRecord& p = s.copy[s.chosen];
  std::memset(&s.cast, 0xFF, sizeof s.cast);
  s.cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(p.index);
  char visitor[9] = {};
  if (s.visitor == KATEI_DIRECTOR) {
    // Takes the director from the live game state, so his side of the visit isn't held back for
    // Commit as the player's is.
    Katei_DirectorVisit(p, Game_State().director);
    s.success = true;
    s.draw = Katei_DrawDirectorScene(true);
    Katei_BuildDirectorScene(s.draw, true, s.script);
  } else if (s.visitor == KATEI_CAPTAIN && s.captain >= 0) {
    const PlayerRecord& c = s.copy[s.captain];
    // The outcome is settled before the scene is drawn, because Katei_DrawVisitScene needs it to
    // pick matching lines.
    s.success = Katei_TryVisit(p, Katei_CaptainChance(c), Katei_CaptainLift(c));
    s.cast.index[CAST_PLAYER1 + 1] = static_cast<std::int8_t>(c.index);
    FamilyName(c.family_name, visitor);
    // The two flags say whether the player is in a lower or a higher year than the visitor. A
    // first-year visited by a third-year captain gives true and false; equal years give false for
    // both.
    s.draw = Katei_DrawVisitScene(Player_Year(p) < Player_Year(c), Player_Year(p) > Player_Year(c), s.success);
    Katei_BuildVisitScene(s.draw, false, kCaptainCharacter, visitor, s.script);
  } else if (s.manager >= 0) {
    const ManagerRecord& g = s.managers[s.manager];
    // Unlike the captain's chance, which is read from his record alone, a manager's depends on
    // both her and the player.
    s.success = Katei_TryVisit(p, Katei_ManagerChance(g, p), Katei_ManagerLift(g));
    s.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(s.manager);
    FamilyName(g.family_name, visitor);
    s.draw = Katei_DrawVisitScene(Player_Year(p) < Manager_Year(g), Player_Year(p) > Manager_Year(g), s.success);
    Katei_BuildVisitScene(s.draw, Manager_Female(g) != 0, kManagerCharacter, visitor, s.script);
  } else {
    return;
  }
  Show(client, s, KATEI_VISIT_END);
}

void Commit(HWND client, KateiState& s) {
  // Runs over all TEAM_PLAYERS, not just s.count, matching the full copies taken at opening.
  // Comparing copy with original limits the write to bytes the visit changed: if a value was 10 in
  // both while the real one has since become 11, the 11 stays.
  for (int i = 0; i < TEAM_PLAYERS; ++i) Hospital_MergeChanges(s.original[i], s.copy[i], s.players[i]);
  EnableWindow(client, TRUE);
  Frame_Close(GetParent(client));
}

}  // namespace
}  // namespace katei

int Katei_Register() { return CommandScreen_Register(katei::Spec(), Katei_WndProc); }

KateiState* Katei_StateOf(HWND client) { return katei::StateOf(client); }

int Katei_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school,
                 ManagerRecord* managers) {
  if (!players || !school || !managers) return -1;
  // Bundles the three pointers for the callback's single user argument. It lives on this stack
  // frame, so the callback has to run before CommandScreen_Open returns.
  struct Records {
    PlayerRecord* players;
    SchoolRecord* school;
    ManagerRecord* managers;
  } records{players, school, managers};
  return CommandScreen_Open(
      katei::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void* user) {
        auto& s = static_cast<KateiState&>(base);
        const auto& r = *static_cast<Records*>(user);
        s.players = r.players;
        s.school = r.school;
        s.managers = r.managers;
        // The count limits only which players are listed. The copies below take TEAM_PLAYERS
        // records whatever the count, so players must point to that many.
        s.count = std::min(School_PlayerCount(*r.school), static_cast<int>(TEAM_PLAYERS));
        std::memcpy(static_cast<void*>(s.copy.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
        // A second snapshot that the screen never edits; Commit needs it as the baseline for
        // telling its own changes apart.
        std::memcpy(static_cast<void*>(s.original.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
        return katei::Build(client, s, nullptr);
      },
      &records);
}

// The low word of wparam is the command and the high word its detail: the list event, or the
// choice made in the first scene. The shared scaffold looks first, and a command it handles goes
// no further. Returns -1 when the window has no state.
LRESULT Katei_OnCommand(HWND window, WPARAM wparam, LPARAM lparam) {
  KateiState* s = katei::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case COMMAND_LIST:
      if (const auto* p =
              static_cast<const PlayerRecord*>(katei::RowSource(s->playerList, HIWORD(wparam) == PVN_CLICK))) {
        if (HIWORD(wparam) == PVN_CLICK) {
          katei::ChoosePlayer(window, *s, p);
        } else if (HIWORD(wparam) == PVN_HOVER) {
          // A hover only paints the card and leaves s.chosen alone, so the next DrawBase removes
          // it.
          katei::DrawBase(*s);
          Hospital_DrawPlayerCard(s->playerList, s->surface.dc, s->view, KATEI_CARD_X, KATEI_CARD_Y, *p, s->cards);
          katei::Invalidate(window);
        }
      }
      return 0;
    case KATEI_MANAGER_LIST:
      // Ignores a notification that arrives after Cancel has destroyed the list.
      if (!s->managerList) return 0;
      if (const auto* m =
              static_cast<const ManagerRecord*>(katei::RowSource(s->managerList, HIWORD(wparam) == PVN_CLICK))) {
        if (HIWORD(wparam) == PVN_CLICK) {
          katei::ChooseManager(window, *s, m);
        } else if (HIWORD(wparam) == PVN_HOVER) {
          katei::DrawBase(*s);
          ManagerPanel_Draw(s->surface.dc, s->view, KATEI_MANAGER_CARD_X, KATEI_MANAGER_CARD_Y, *m, s->managerPanel);
          katei::Invalidate(window);
        }
      }
      return 0;
    case KATEI_REMARK_DONE:
      // Only gives the page back, since ChooseManager had already put OK on show before the
      // remark.
      EnableWindow(window, TRUE);
      return 0;
    case KATEI_VISITOR_CHOSEN:
      katei::VisitorChosen(window, *s, HIWORD(wparam));
      return 0;
    case KATEI_SHOW_MANAGERS:
      katei::ShowManagers(window, *s);
      return 0;
    case COMMAND_OK:
      katei::SendManager(window, *s);
      return 0;
    case COMMAND_CANCEL:
      katei::Cancel(window, *s);
      return 0;
    case KATEI_DEPARTED:
      katei::Visit(window, *s);
      return 0;
    case KATEI_VISIT_END:
      katei::Commit(window, *s);
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, lparam);
  }
}

LRESULT CALLBACK Katei_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      // Child windows receive their own mouse moves, so one arriving here means the pointer is off
      // the lists. The redraw drops the hover card and leaves the chosen player's strip and
      // manager's card.
      if (KateiState* s = katei::StateOf(window)) katei::Redraw(window, *s);
      return 0;
    case WM_COMMAND:
      return Katei_OnCommand(window, wparam, lparam);
    default:
      // Passes on the functions that make this screen's state and free its pictures, so the shared
      // procedure can manage a state type it doesn't know.
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &katei::NewState, &katei::ReleasePictures);
  }
}
