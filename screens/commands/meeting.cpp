/*
 * Runs the meeting window, where the director talks with one player, one manager or the whole
 * squad. The mode buttons lead from a menu to a list of people, or directly to OK for the squad,
 * and the page is redrawn from the state after each step. OK starts a scene, and the scene's end
 * returns as the same OK command, so the stage in the state tells OnOk which step comes next. A
 * player's scene can end with an answer that leads to a second scene; the other two close after
 * one. The dialogue and its effects come from the meeting rules, applied to the shared game
 * records.
 */
#include "screens/commands/meeting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/game_sound.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/commands/skills.h"
#include "season/calendar/calendar.h"
#include "season/events/practice_report.h"
#include "season/training/practice.h"

namespace meeting {
namespace {

constexpr int kListWidth = 186;
constexpr std::uint32_t kListStyle = 0x1A01;
constexpr int kPlayerColumns[3] = {0, 71, 2};   // 背番号, name, 学年
constexpr int kManagerColumns[3] = {0, 3, 2};
constexpr int kOkX = 385, kCancelX = 455, kButtonY = 427;
// The position in this array is both the button's number and the mode it selects.
constexpr POINT kModeButtons[3] = {{197, 41}, {357, 41}, {277, 221}};
constexpr int kTabX = 205, kTabY = 194;
constexpr int kBackdropX = 186, kBackdropY = 191;
constexpr int kPlateX = 343, kPlateY = 43;
constexpr int kPlayerCardX = 204, kPlayerCardY = 214;
constexpr int kManagerCardX = 222, kManagerCardY = 272;
constexpr int kChipY = 168;
constexpr std::size_t kManagerHidden = 41;
constexpr std::size_t kManagerTask = 55;
constexpr std::size_t kLineupBlock = 78;
constexpr std::size_t kDirectorLecture = 50;

// Loaded by position, so the order must match the MEETING_PICT numbers that Draw is called with.
const char* const kPictureNames[MEETING_PICTURES] = {
    "meeting\\MT_WALL.v12",    "meeting\\MTMANABG.V12", "meeting\\MTSENSBG.V12", "meeting\\CPWIN.V12",
    "meeting\\CPTAG.V12",      "meeting\\MTBTN.V12",    "meeting\\MTICON.V12",   "meeting\\POSCHIP.V12",
    "meeting\\BTCHIP.V12",     "meeting\\PTCHIP.V12",   "meeting\\SB_BG.V12",    "conversion\\CB_BTN.V12",
    "sebango\\MANE_WINP.V12",  "sebango\\MG_PRTS.V12",  "sebango\\BLOOD.V12",    "sebango\\SEIZA.V12",
    "sebango\\MANE_WIN.V12"};

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1110); }

MeetingState* StateOf(HWND client) { return static_cast<MeetingState*>(CommandScreen_StateOf(client)); }

int ClubPlayers() { return std::min(School_PlayerCount(Game_State().school), static_cast<int>(TEAM_PLAYERS)); }
// Both counts are capped at their array sizes, since they serve as loop limits over the game's
// records.
int ClubManagers() { return std::min<int>(Game_State().school.manager_count, SCHOOL_MANAGERS); }

void Draw(const MeetingState& s, int picture, int x, int y, int frame) {
  // The drawing call needs a view it may modify, so the constant state lends a copy; it describes
  // the same page.
  ImageView view = s.view;
  Pict_DrawClipped(s.pictures[picture], &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

// The chips of the card's batting and pitching pages: position, batting
// form, pitching form (the form under change has a chip of its own).
void DrawChips(const MeetingState& s, const PlayerRecord& p) {
  // Positions above 8 share the last chip.
  Draw(s, MEETING_PICT_POSITION, 212, kChipY, std::min<int>(Player_Position(p), 8));
  // The shift drops the lowest bit, so two neighbouring forms share a chip: 4 and 5 both give chip
  // 2.
  const int batting = static_cast<int>(Player_BattingForm(p)) >> 1;
  if (Player_BattingChangeDays(p) > 0) {
    Draw(s, MEETING_PICT_BATTING, 266, kChipY, 3);
  } else if (batting < 3) {
    Draw(s, MEETING_PICT_BATTING, 266, kChipY, batting);
  }
  const int pitching = static_cast<int>(Player_PitchingForm(p)) >> 1;
  // Pitching keeps chip 4 for a form under change, where batting uses 3.
  Draw(s, MEETING_PICT_PITCHING, 360, kChipY, Player_PitchingChangeDays(p) > 0 ? 4 : pitching);
}

void DrawPlayer(MeetingState& s, HWND client) {
  Draw(s, MEETING_PICT_PLAYER_BG, kBackdropX, kBackdropY, 0);
  for (int k = 0; k < 4; ++k) {
    // Frames 0 to 3 are the plain tabs and 4 to 7 the active ones: with tab 2 open, it uses frame
    // 6.
    Draw(s, MEETING_PICT_TABS, kTabX + k * MEETING_TAB_WIDTH, kTabY, k + (k == s.tab[0] ? 4 : 0));
  }
  // A row under the cursor is previewed in place of the selected person. Both are -1 until a row
  // is touched, and then just the backdrop and the tabs appear.
  const int shown = s.hovered >= 0 ? s.hovered : s.selected;
  if (shown < 0 || shown >= TEAM_PLAYERS) return;
  const PlayerRecord& p = Game_State().team[static_cast<std::size_t>(shown)];
  Card_DrawBadges(s.view, p, kPlateX, kPlateY, CARD_BADGES_BOTH);
  Card_DrawNamePlate(s.surface, &p, nullptr, kPlateX, kPlateY);
  PlayerPanel_Draw(s.playerList, s.surface.dc, s.view, kPlayerCardX, kPlayerCardY, p, s.playerPanel, s.tab[0], 0, 0);
  if (s.tab[0] >= 2) DrawChips(s, p);
  (void)client;
}

void DrawManager(MeetingState& s) {
  Draw(s, MEETING_PICT_MANAGER_BG, kBackdropX, kBackdropY, 0);
  // The same precedence as for players, but the numbers are manager indices here.
  const int shown = s.hovered >= 0 ? s.hovered : s.selected;
  if (shown < 0 || shown >= SCHOOL_MANAGERS) return;
  const ManagerRecord& m = Game_State().managers[static_cast<std::size_t>(shown)];
  Draw(s, MEETING_PICT_SEX, kPlateX, kPlateY - 20, static_cast<int>(Manager_Female(m)));
  Card_DrawNamePlate(s.surface, nullptr, &m, kPlateX, kPlateY);
  char grade[16];
  // Years count from 0, and anything other than 0 or 1 is shown as the third.
  std::snprintf(grade, sizeof grade, "%s", Sj(Manager_Year(m) == 0 ? "１年" : (Manager_Year(m) == 1 ? "２年" : "３年")));
  const RECT box{kPlateX + 120, kPlateY - 21, kPlateX + 170, kPlateY - 3};
  Card_DrawNamePlate(s.surface.dc, grade, box, 12, RGB(0, 0, 0));
  ManagerPanel_Draw(s.surface.dc, s.view, kManagerCardX, kManagerCardY, m, s.managerPanel);
}

void Meeting_Redraw(HWND client, MeetingState& s) {
  // The wall goes first, since everything after it is painted on top of it.
  Draw(s, MEETING_PICT_WALL, 0, 0, 0);
  if (s.mode == MEETING_MODE_PLAYER) {
    DrawPlayer(s, client);
  } else if (s.mode == MEETING_MODE_MANAGER) {
    DrawManager(s);
  } else {
    for (int k = 0; k < 3; ++k) {
      // Each button has a group of four frames, with state 0 idle, 1 hovered and 2 chosen.
      // Hovering over the second button gives 4 * 1 + 1 = 5. State 2 shows up in squad mode, as
      // the other two modes do not draw the buttons.
      const int state = s.mode == k ? 2 : (s.mode == MEETING_MODE_MENU && s.hoverButton == k ? 1 : 0);
      Draw(s, MEETING_PICT_MODES, kModeButtons[k].x, kModeButtons[k].y, 4 * k + state);
    }
  }
  // The list's strip on the left is left out, because the list is a child window that paints
  // itself.
  RECT r{kListWidth, 0, COMMAND_PAGE_WIDTH, COMMAND_PAGE_HEIGHT};
  InvalidateRect(client, &r, FALSE);
}

// The list is created without WS_VISIBLE and stays hidden until ChooseMode shows it. The array
// parameter has a fixed length of 3, in step with the column counts passed below.
int MakeList(HWND client, HWND* out, int id, int column_set, const int (&columns)[3]) {
  if (Pvlist_Create(out, WS_CHILD, kListStyle, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client, id, column_set, 3,
                    client) != 0) {
    return -1;
  }
  for (int c : columns) {
    if (Pvlist_AddColumn(*out, c, 1) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(*out, 3);
  return 0;
}

// Loads the pictures, sets up the hit areas, fills both lists and ends in the menu. Any failure
// returns -1 at once, leaving the later parts unmade.
int Meeting_BuildScreen(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<MeetingState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < MEETING_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (PlayerPanel_LoadPictures(s.playerPanel) != 0 || ManagerPanel_LoadPictures(s.managerPanel) != 0) return -1;
  if (ButtonSet_Create(&s.modes, 3, client) != 0 || ButtonSet_Create(&s.tabs, 4, client) != 0) return -1;
  for (int k = 0; k < 3; ++k) {
    // Hit areas use the same coordinates as the drawing code, so a button moves in both places
    // when its constant changes.
    ButtonSet_Add(&s.modes, kModeButtons[k].x, kModeButtons[k].y, MEETING_MODE_BUTTON, MEETING_MODE_BUTTON,
                  static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  for (int k = 0; k < 4; ++k) {
    ButtonSet_Add(&s.tabs, kTabX + k * MEETING_TAB_WIDTH, kTabY, MEETING_TAB_WIDTH, MEETING_TAB_HEIGHT,
                  static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  if (MakeList(client, &s.playerList, MEETING_PLAYER_LIST, 0, kPlayerColumns) != 0 ||
      MakeList(client, &s.managerList, MEETING_MANAGER_LIST, 2, kManagerColumns) != 0) {
    return -1;
  }
  GameState& g = Game_State();
  for (int i = 0; i < ClubPlayers(); ++i) {
    const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    // Players with a nonzero byte at +78 or an absence are not offered, so a row number is not a
    // team index.
    if (Rec_U8(p, kLineupBlock) != 0 || Player_Absent(p)) continue;
    // The row refers to the game's own team record. RowPerson depends on this when it turns the
    // row back into an index.
    if (Pvlist_AddRow(s.playerList, &p, sizeof p) != 0) return -1;
  }
  for (int i = 0; i < ClubManagers(); ++i) {
    const ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
    // Managers are left out when the byte at +41 is set or the low five bits at +55 are not 0; the
    // upper three bits play no part.
    if (Rec_U8(m, kManagerHidden) != 0 || (Rec_U8(m, kManagerTask) & 0x1F) != 0) continue;
    if (Pvlist_AddRow(s.managerList, &m, sizeof m) != 0) return -1;
  }
  Pvlist_Relayout(s.playerList, 0);
  Pvlist_Relayout(s.managerList, 0);
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // Nobody is chosen yet, so there is nothing to confirm.
  ShowWindow(s.ok, SW_HIDE);
  s.mode = MEETING_MODE_MENU;
  // -1 means no person, in both the player and the manager mode.
  s.selected = s.hovered = -1;
  s.stage = MEETING_CHOOSING;
  Meeting_Redraw(client, s);
  return 0;
}

// Frees the pictures, the panels' pictures and both button sets. The lists and buttons are child
// windows and go with the client window.
void ReleasePictures(CommandScreenState* base) {
  auto* s = static_cast<MeetingState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  PlayerPanel_FreePictures(s->playerPanel);
  ManagerPanel_FreePictures(s->managerPanel);
  ButtonSet_Destroy(&s->modes);
  ButtonSet_Destroy(&s->tabs);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return new (std::nothrow) MeetingState; }

// The person of a list row: the player's team index, the manager's index.
int RowPerson(HWND list, bool managers, bool selected) {
  int row = -1;
  // Clicks ask for the selected row and hovering asks for the row under the cursor; either may be
  // missing, which leaves row at -1.
  if (selected) {
    Pvlist_GetSelectedRow(list, &row);
  } else {
    Pvlist_GetCursorRow(list, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(list, row, &entry) != 0 || !entry.source) return -1;
  if (managers) return Manager_Index(*static_cast<const ManagerRecord*>(entry.source));
  // Pointer subtraction gives the team index, which holds as long as the source lies inside the
  // team array.
  return static_cast<int>(static_cast<const PlayerRecord*>(entry.source) - Game_State().team.data());
}

void ShowOk(MeetingState& s) {
  EnableWindow(s.ok, TRUE);
  ShowWindow(s.ok, SW_SHOW);
}

void ChooseMode(HWND client, MeetingState& s, int mode) {
  s.mode = mode;
  // Cleared on each change of mode, because the same number would name a player in one mode and a
  // manager in the other.
  s.selected = s.hovered = -1;
  if (mode == MEETING_MODE_PLAYER) ShowWindow(s.playerList, SW_SHOW);
  if (mode == MEETING_MODE_MANAGER) ShowWindow(s.managerList, SW_SHOW);
  // The squad needs no selection, so OK is offered at once; in the other modes it waits for a
  // click in the list.
  if (mode == MEETING_MODE_SQUAD) ShowOk(s);
  Snd_PlaySe(1);
  Meeting_Redraw(client, s);
}

void BackToMenu(HWND client, MeetingState& s) {
  // The next player meeting starts on the first tab again.
  if (s.mode == MEETING_MODE_PLAYER) s.tab[0] = 0;
  s.mode = MEETING_MODE_MENU;
  s.selected = s.hovered = -1;
  // Both lists are hidden without asking which one was open.
  ShowWindow(s.playerList, SW_HIDE);
  ShowWindow(s.managerList, SW_HIDE);
  ShowWindow(s.ok, SW_HIDE);
  Snd_PlaySe(1);
  Meeting_Redraw(client, s);
}

void OnClick(HWND client, MeetingState& s, POINT pt) {
  // Once OK has started a scene, the mode and the tab must stay as they are, since later steps
  // read the mode.
  if (s.stage != MEETING_CHOOSING) return;
  if (s.mode == MEETING_MODE_MENU) {
    const int k = ButtonSet_HitTest(&s.modes, pt, nullptr);
    if (k >= 0) ChooseMode(client, s, k);
  } else if (s.mode == MEETING_MODE_PLAYER) {
    const int k = ButtonSet_HitTest(&s.tabs, pt, nullptr);
    // A click on the open tab neither makes a sound nor redraws.
    if (k >= 0 && k != s.tab[0]) {
      s.tab[0] = k;
      Snd_PlaySe(1);
      Meeting_Redraw(client, s);
    }
  }
}

void OnMouseMove(HWND client, MeetingState& s, POINT pt) {
  // The manager and squad pages have nothing that reacts to the mouse outside the list.
  if (s.mode != MEETING_MODE_MENU && s.mode != MEETING_MODE_PLAYER) return;
  const int hit = ButtonSet_HitTest(s.mode == MEETING_MODE_MENU ? &s.modes : &s.tabs, pt, nullptr);
  // The whole page is repainted on a change, so moves that alter neither the button nor the person
  // shown are dropped.
  if (hit == s.hoverButton && s.hovered == s.selected) return;
  s.hoverButton = hit;
  // A move over the page means the cursor has left the list, so the preview falls back to the
  // selected person.
  s.hovered = s.selected;
  Meeting_Redraw(client, s);
}

void OnList(HWND client, MeetingState& s, int id, int code) {
  const bool managers = id == MEETING_MANAGER_LIST;
  // A message from the list that does not belong to the current mode is ignored.
  if ((managers ? MEETING_MODE_MANAGER : MEETING_MODE_PLAYER) != s.mode) return;
  HWND list = managers ? s.managerList : s.playerList;
  if (code == PVN_HOVER) {
    const int person = RowPerson(list, managers, false);
    // Hovering within the same row causes no redraw, and an empty place keeps the last person on
    // show.
    if (person >= 0 && person != s.hovered) {
      s.hovered = person;
      Meeting_Redraw(client, s);
    }
  } else if (code == PVN_CLICK) {
    const int person = RowPerson(list, managers, true);
    if (person < 0) return;
    // Hovered is set as well, so the card shows the clicked person straight away.
    s.selected = s.hovered = person;
    ShowOk(s);
    Meeting_Redraw(client, s);
  }
}

void Close(HWND client) {
  EnableWindow(client, TRUE);
  Frame_Close(GetParent(client));
}

// Called for the OK button and again at the end of each scene. The stage goes from choosing to the
// first scene and then to the answer scene; high carries the answer chosen in a scene.
void OnOk(HWND client, MeetingState& s, int high) {
  // Every reply of 132, the button's and the scenes', confirms and uses the day.
  CommandScreen_AcceptOk(s);
  switch (s.stage) {
    case MEETING_CHOOSING:
      // A person must be selected except for the squad, where selected stays -1.
      if (s.mode == MEETING_MODE_MENU || (s.mode != MEETING_MODE_SQUAD && s.selected < 0)) return;
      EnableWindow(s.ok, FALSE);
      EnableWindow(s.cancel, FALSE);
      // Set before the scene is started, so that its reply is taken as the end of the first scene.
      s.stage = MEETING_FIRST_SCENE;
      if (s.mode == MEETING_MODE_PLAYER) {
        Meeting_ChoosePlayerTopic(client, s.selected);
      } else if (s.mode == MEETING_MODE_MANAGER) {
        Meeting_RunManagerMeeting(client, s.selected);
      } else {
        Meeting_PlayLecture(client);
      }
      return;
    case MEETING_FIRST_SCENE:
      s.stage = MEETING_ANSWER_SCENE;
      EnableWindow(client, TRUE);
      // Only a player's topic can have an answer, numbered from 1. With two choices 1 and 2 play
      // the second scene, while 0 or 3 closes the window.
      if (s.mode == MEETING_MODE_PLAYER && high >= 1 && high <= kMeetingTopics[s.topic].choices) {
        Meeting_PlayAnswer(client, high);
      } else {
        Close(client);
      }
      return;
    default:
      Close(client);
      return;
  }
}

int OwnPlayers(PlayerRecord** players) {
  *players = Game_State().team.data();
  return ClubPlayers();
}

}  // namespace
}  // namespace meeting

int Meeting_Register() { return CommandScreen_Register(meeting::Spec(), Meeting_WndProc); }

MeetingState* Meeting_StateOf(HWND client) { return meeting::StateOf(client); }

int Meeting_Create(WindowHolder* holder, HWND parent) {
  return CommandScreen_Open(meeting::Spec(), holder, parent, &meeting::Meeting_BuildScreen, nullptr);
}

int Meeting_ShowScene(HWND owner, int player, int manager, MeetingScript& script) {
  MeetingState* s = meeting::StateOf(owner);
  if (!s) return -1;
  // Makes every index -1, so parts of the cast not named below stay empty. A caller passes -1 for
  // a player or manager who takes no part.
  std::memset(&s->cast, 0xFF, sizeof s->cast);
  s->cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(player);
  s->cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(manager);
  // The end of the scene is reported as COMMAND_OK, which brings control back to OnOk.
  return CommandScreen_ShowScene(owner, *s, script.entries, &s->cast, COMMAND_OK);
}

int Meeting_ChoosePlayerTopic(HWND window, int player) {
  MeetingState* s = meeting::StateOf(window);
  if (!s || player < 0 || player >= TEAM_PLAYERS) return -1;
  GameState& g = Game_State();
  const int today = Cal_SchoolDayOfWord(g.system.date);
  MeetingDay day;
  // Dates outside the 365 marked days count as mark 0 instead of reading past the schedule.
  day.day_mark = today >= 0 && today < 365 ? static_cast<int>(g.schedule.marks[today]) : 0;
  day.ground_unavailable =
      Train_IsGroundUnavailable(g.school, static_cast<int>(DateWord_Weekday(g.system.date))) == 1;
  // Despite the shared name, this calls the overload that takes a player record and the day's
  // facts, not this function again.
  s->topic = Meeting_ChoosePlayerTopic(g.team[static_cast<std::size_t>(player)], day);
  Meeting_BuildTopicScript(s->topic, s->script);
  return Meeting_ShowScene(window, player, -1, s->script);
}

int Meeting_PlayAnswer(HWND window, int answer) {
  MeetingState* s = meeting::StateOf(window);
  if (!s || s->selected < 0) return -1;
  GameState& g = Game_State();
  PlayerRecord& p = g.team[static_cast<std::size_t>(s->selected)];
  s->answer = answer;
  // The answer is judged and its script built before Meeting_ApplyAnswer changes the player, so
  // the judgement sees the values from before the meeting. The result is kept because both later
  // calls need it.
  s->result = Meeting_JudgeAnswer(p, s->topic, answer, g.director);
  Meeting_BuildAnswerScript(s->topic, answer, s->result, s->script);
  Meeting_ApplyAnswer(p, s->topic, s->result);
  return Meeting_ShowScene(window, s->selected, -1, s->script);
}

// Picks the first subject that applies, in a fixed order: a lesson, an injury, fatigue,
// motivation, experience, and finally small talk. Each test runs only when those before it found
// nothing, so moving one changes what is talked about and which rules are run.
int Meeting_RunManagerMeeting(HWND window, int manager) {
  MeetingState* s = meeting::StateOf(window);
  if (!s || manager < 0 || manager >= SCHOOL_MANAGERS) return -1;
  GameState& g = Game_State();
  const ManagerRecord& m = g.managers[static_cast<std::size_t>(manager)];
  PlayerRecord* players = nullptr;
  const int count = meeting::OwnPlayers(&players);
  const int today = Cal_SchoolDayOfWord(g.system.date);
  const int mark = today >= 0 && today < 365 ? static_cast<int>(g.schedule.marks[today]) : 0;
  int player = -1;
  int skill = 0;
  MeetingReport report;
  // Reset so that a lesson from an earlier call cannot remain when another subject is chosen.
  s->lessonSkill = 0;
  s->lessonPlayer = -1;
  // Days with mark 4 skip the lesson and go directly to the reports.
  if (mark != 4 && Meeting_TryLesson(m, players, count, Practice_Report().today_events, &skill, &player)) {
    s->managerScene = Skill_IsWeakness(skill) ? MEETING_LESSON_TRAIT : MEETING_LESSON_SKILL;
    s->managerLine = Rand_Range(0, MEETING_REPORT_LINES - 1);
    s->lessonSkill = skill;
    s->lessonPlayer = player;
  } else if (Meeting_ReportInjury(m, players, count, &report)) {
    s->managerScene = MEETING_REPORT_INJURY;
  } else if (Meeting_ReportFatigue(m, players, count, &report)) {
    s->managerScene = MEETING_REPORT_FATIGUE;
  } else if (Meeting_ReportMotivation(m, players, count, &report)) {
    s->managerScene = report.skipping ? MEETING_REPORT_SKIPPING : MEETING_REPORT_SPIRITS;
  } else if (Meeting_ReportExperience(m, g.school, &report)) {
    s->managerScene = MEETING_REPORT_EXPERIENCE;
  } else {
    s->managerScene = MEETING_SMALL_TALK;
    s->managerLine = Meeting_SmallTalkLine(g.system, g.schedule, g.school);
  }
  // Depends on the injury to experience scenes being consecutive numbers, with the lessons and
  // small talk outside. Only these take the line and the player from the report.
  if (s->managerScene >= MEETING_REPORT_INJURY && s->managerScene <= MEETING_REPORT_EXPERIENCE) {
    s->managerLine = report.line;
    player = report.player;
  }
  // Room for eight bytes and the terminator. Without a player the name stays empty.
  char name[9] = {};
  if (player >= 0) Meeting_FamilyName(players[player], name);
  Meeting_BuildManagerScript(s->managerScene, s->managerLine, name, skill, s->script);
  return Meeting_ShowScene(window, player, manager, s->script);
}

int Meeting_PlayLecture(HWND window) {
  MeetingState* s = meeting::StateOf(window);
  if (!s) return -1;
  GameState& g = Game_State();
  PlayerRecord* players = nullptr;
  const int count = meeting::OwnPlayers(&players);
  // The effect is applied before the lecture is drawn, so Meeting_DrawLecture sees the players as
  // the lecture left them.
  Meeting_ApplyLecture(Rec_U16(g.director, meeting::kDirectorLecture), players, count);
  s->lecture = Meeting_DrawLecture(players, g.school);
  Meeting_BuildLectureScript(s->lecture, s->script);
  return Meeting_ShowScene(window, s->lecture.player, -1, s->script);
}

LRESULT Meeting_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  MeetingState* s = meeting::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case MEETING_PLAYER_LIST:
    case MEETING_MANAGER_LIST:
      meeting::OnList(window, *s, id, HIWORD(wparam));
      return 0;
    case COMMAND_OK:
      // The high word is the reply of a scene, and OnOk looks at it just after the first scene.
      meeting::OnOk(window, *s, HIWORD(wparam));
      return 0;
    case COMMAND_CANCEL:
      // Cancel does nothing once a scene has been started. While choosing, it steps back from a
      // mode to the menu and leaves the screen only from the menu.
      if (s->stage != MEETING_CHOOSING) return 0;
      if (s->mode == MEETING_MODE_MENU) {
        CommandScreen_Cancel(window, *s);
      } else {
        meeting::BackToMenu(window, *s);
      }
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Meeting_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (MeetingState* s = meeting::StateOf(window))
        meeting::OnClick(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_MOUSEMOVE:
      if (MeetingState* s = meeting::StateOf(window)) {
        meeting::OnMouseMove(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_COMMAND:
      return Meeting_OnCommand(window, wparam, lparam);
    default:
      // Creation and release are passed as functions, so the scaffold can make and free this
      // screen's own state type.
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &meeting::NewState, &meeting::ReleasePictures);
  }
}
