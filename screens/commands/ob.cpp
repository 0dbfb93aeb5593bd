/*
 * Runs the screen on which a visiting alumnus helps with practice, judges a player's skill or
 * lectures the squad. A click picks the mode, and the first two then play a lead scene whose reply
 * is COMMAND_OK; the lecture posts that command itself. OnOk works out the result on a working
 * copy of the players and usually plays an outcome scene, whose reply OB_COMMIT makes Commit merge
 * the copy into the club's records and close. The stage field moves from choosing through the lead
 * scene to the outcome, and each handler checks it so that late input changes nothing.
 */
#include "screens/commands/ob.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "data/game_state.h"
#include "data/skill_names.h"
#include "media/blit.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/commands/hospital_rules.h"
#include "screens/commands/lines/ob.tsv.h"
#include "screens/commands/skills.h"
#include "season/events/practice_report.h"

namespace ob {
namespace {

constexpr int kListWidth = 188;
constexpr std::uint32_t kListStyle = 0x1805;
constexpr int kColumns[3] = {0, 71, 2};        // 背番号, name, 学年
constexpr int kStripColumns[3] = {0, 71, 79};  // 79 draws an empty cell
constexpr int kOkX = 388, kCancelX = 456, kButtonY = 427;
constexpr POINT kRequests[3] = {{197, 54}, {307, 54}, {417, 54}};
constexpr int kTabX[OB_CATEGORIES] = {188, 234, 290, 346, 402, 458};
constexpr POINT kItems[OB_ITEM_BUTTONS] = {{215, 40}, {367, 40}, {215, 74}, {367, 74}, {215, 108}, {367, 108}};
constexpr int kPageX[4] = {205, 261, 317, 373};
constexpr int kPageY = 194;
constexpr int kCategoryBgX = 188, kCategoryBgY = 24;
constexpr int kCardBgX = 186, kCardBgY = 191;
constexpr int kPlateX = 343, kPlateY = 43;
constexpr std::size_t kObIdentityBytes = 82;

// Characters and faces of the scenes.
constexpr std::uint8_t kNavigator = 8;
// Marks an empty seat, and also fills the face, choices and background fields a notice leaves
// unset.
constexpr std::uint8_t kNobody = 0xFF;
constexpr int kCastLecturePlayer = 4;  // participants byte 4: character 3

// The running scene's script and cast (see ObScript).
ObScript SceneScript;
// One script and one cast serve all scenes of the screen, so starting a new script overwrites the
// previous one.
MessageCast SceneCast;

const CommandScreenSpec& Spec() { return *CommandScreen_Find(1160); }

ObState* StateOf(HWND client) { return static_cast<ObState*>(CommandScreen_StateOf(client)); }

void Draw(const ObState& s, const Picture& picture, int x, int y, int frame) {
  ImageView view = s.view;
  Pict_DrawClipped(picture, &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

// Item pictures lie in one run, category after category, so the offset is the sum of the earlier
// categories' counts. If the first two hold 6 and 4 items, item 1 of category 2 is base + 11.
// LoadPictures must load them in this same order.
int ItemPicture(int category, int index) {
  int base = OB_PICT_ITEMS;
  for (int c = 0; c < category; ++c) base += kObCategories[c].count;
  return base + index;
}

bool PracticeDay() {
  const GameState& g = Game_State();
  return Ob_IsPracticeDay(g.system, g.schedule);
}

// The six skill icons of a record's slots (-1 shows none).
template <class Record>
void DrawSkillIcons(const ObState& s, const Picture& icons, const Record& r, std::size_t first, int x, int y) {
  for (int k = 0; k < SKILL_SLOTS; ++k) {
    // Slots are 16-bit and read as signed, so 0xFFFF becomes -1 and is skipped. A skipped slot
    // keeps its 50-pixel place, and icons do not close up.
    const int skill = static_cast<std::int16_t>(Rec_U16(r, first + 2 * static_cast<std::size_t>(k)));
    if (skill < 0 || skill >= SKILL_NAME_COUNT) continue;
    Draw(s, icons, x + 50 * k, y, skill);
  }
}

// The alumnus' own panel at (x, y): the panel, his strip, the hand marks
// and his skills.
void Ob_DrawObRecord(ObState& s, int x, int y) {
  const ObRecord& o = *s.alumnus;
  Draw(s, s.info[OB_INFO_PANEL], x, y + 20, 0);
  // The list draws whole player records: the alumnus' identity bytes (his
  // first 82 bytes keep a player's layout) in one, without a number.
  PlayerRecord identity{};
  std::memcpy(static_cast<void*>(&identity), &o, kObIdentityBytes);
  // The strip shares the layout of a player row, where the number would otherwise show whatever
  // the copied bytes hold.
  Player_SetUniformNumber(identity, 0);
  Pvlist_DrawCellStrip(s.list, s.surface.dc, x, y + 20, 0, 0, &identity, sizeof identity, 0, kStripColumns, 3);
  View_DrawFrame(s.view, x, y + 20, 306, 21, COLOUR_BLACK);
  // Two fields are packed into this word: bit 6 selects hand frame 0 or 1, and bits 9 to 11 the
  // batting form.
  const U16 forms = Rec_U16(o, 83);
  Draw(s, s.info[OB_INFO_HANDS], x + 214, y + 23, (forms >> 6) & 1);
  const int batting = (forms >> 9) & 7;
  // Form 6 has a frame of its own, 4; the others use only their lowest bit. A word of 0x0200 gives
  // form 1 and frame 3, while 0x0C00 gives form 6 and frame 4.
  Draw(s, s.info[OB_INFO_HANDS], x + 258, y + 23, batting == 6 ? 4 : 2 + (batting & 1));
  DrawSkillIcons(s, s.info[OB_INFO_SKILLS], o, 126, x + 4, y + 92);
}

// The player card of the skill judgement.
void Ob_DrawPlayerCard(ObState& s) {
  Draw(s, s.pictures[OB_PICT_CARD_BG], kCardBgX, kCardBgY, 0);
  // Each page button has two frames, plain and current: button 2 uses frame 4, or 5 while its page
  // is shown.
  for (int i = 0; i < 4; ++i) Draw(s, s.pictures[OB_PICT_PAGES], kPageX[i], kPageY, 2 * i + (i == s.page ? 1 : 0));
  if (s.pointed >= 0 && s.pointed < TEAM_PLAYERS) {
    // The pointed player is read from the club's records and the chosen one from the working copy.
    // Both show skill icons at the same place, so the chosen player is drawn second to end up on
    // top. An index of -1 leaves its part out.
    const PlayerRecord& p = s.players[s.pointed];
    PlayerPanel_Draw(s.list, s.surface.dc, s.view, OB_PANEL_X, OB_PANEL_Y, p, s.playerPanel, s.page, 0, 0);
    Draw(s, s.pictures[OB_PICT_SKILL_HEADER], 204, 12, 0);
    DrawSkillIcons(s, s.pictures[OB_PICT_SKILLS], p, 127, 207, 64);
  }
  if (s.chosen >= 0 && s.chosen < TEAM_PLAYERS) {
    const PlayerRecord& p = s.copy[s.chosen];
    Draw(s, s.pictures[OB_PICT_PLATE], kPlateX, 23, 1);
    Card_DrawBadges(s.view, p, kPlateX, kPlateY, CARD_BADGES_BOTH);
    Card_DrawNamePlate(s.surface, &p, nullptr, kPlateX, kPlateY);
    DrawSkillIcons(s, s.pictures[OB_PICT_SKILLS], p, 127, 207, 64);
  }
}

// Paints the wall over the whole page first, so it has to run before Ob_DrawMode, which adds the
// buttons and panels of the mode.
void Ob_Redraw(ObState& s) {
  Draw(s, s.pictures[OB_PICT_WALL], 0, 0, 0);
  if (s.mode == OB_MODE_JUDGE) Ob_DrawPlayerCard(s);
}

void Ob_DrawMode(HWND client, ObState& s) {
  switch (s.mode) {
    case OB_MODE_REQUEST: {
      const bool practice = PracticeDay();
      for (int k = 0; k < 3; ++k) {
        // Practice help lights up under the mouse only on a practice day, matching ChooseRequest,
        // which ignores its click on other days.
        const bool hovered = s.hoverRequest == k && (k != 0 || practice);
        Draw(s, s.pictures[OB_PICT_REQUESTS + k], kRequests[k].x, kRequests[k].y, hovered ? 2 : 1);
      }
      ObPanel_Draw(s.list, s.surface.dc, s.view, OB_PANEL_X, OB_PANEL_Y, *s.alumnus, s.obPanel, 1, 0);
      break;
    }
    case OB_MODE_HELP: {
      for (int c = 0; c < OB_CATEGORIES; ++c) {
        Draw(s, s.pictures[OB_PICT_TABS + c], kTabX[c], 0, c == s.category ? 3 : 2);
      }
      Draw(s, s.pictures[OB_PICT_CATEGORY_BG + s.category], kCategoryBgX, kCategoryBgY, 0);
      const ObCategory& cat = kObCategories[s.category];
      for (int i = 0; i < cat.count; ++i) {
        int frame = 1;
        // Availability is tested first, so an item that was not practised today stays at frame 0
        // even under the mouse. After that the chosen item (3) wins over the hovered one (2), and
        // 1 is the resting state.
        if (Ob_IsItemPractisedToday(client, s.category, i) != 0) {
          frame = 0;
        } else if (i == s.item) {
          frame = 3;
        } else if (i == s.hoverItem) {
          frame = 2;
        }
        Draw(s, s.pictures[ItemPicture(s.category, i)], kItems[i].x, kItems[i].y, frame);
      }
      Ob_DrawObRecord(s, OB_PANEL_X, OB_PANEL_Y);
      break;
    }
    case OB_MODE_LECTURE:
      // Nothing to choose: the lecture starts at once.
      PostMessageA(client, WM_COMMAND, COMMAND_OK, 0);
      break;
    default:
      break;
  }
}

void Repaint(HWND client) { InvalidateRect(client, nullptr, FALSE); }

// Redraws the page bitmap and then invalidates the window without erasing, so the new picture
// replaces the old in one paint.
void RedrawAll(HWND client, ObState& s) {
  Ob_Redraw(s);
  Ob_DrawMode(client, s);
  Repaint(client);
}

// --- Scenes -----------------------------------------------------------------------

void StartScript(ObScript& script) {
  script.count = 0;
  Conv_BindTextBuffers(script.entries, script.texts);
}

void Append(ObScript& script, const ConvLine& line) {
  // Extra lines are dropped, which keeps the entry that Play zeroes as the end mark.
  if (script.count >= CONV_MAX_LINES) return;
  Conv_CopyLine(&script.entries[script.count++], &line);
}

// Block `which` of a list, its fields filled.
void AppendBlock(ObScript& script, const ConvBlockList& list, int which, const char* player = nullptr,
                 const char* sense = nullptr, const char* skill = nullptr) {
  if (which < 0 || which >= list.count) which = 0;
  const ConvBlock& block = Conv_Block(list, which);
  for (int i = 0; i < block.count; ++i) {
    // The fields are filled in a copy so the table keeps its placeholders for the next scene. A
    // field without a value is filled with an empty string.
    ConvLine line = block.lines[i];
    Conv_FillField(line.text, sizeof line.text, "player", player ? player : "");
    Conv_FillField(line.text, sizeof line.text, "sense", sense ? sense : "");
    Conv_FillField(line.text, sizeof line.text, "skill", skill ? skill : "");
    Append(script, line);
  }
}

// Closes the script, names the cast and shows the scene. The reply is the command that carries the
// screen on afterwards: COMMAND_OK after a lead scene, OB_COMMIT after an outcome.
int Play(HWND client, ObState& s, int reply, int lecture_player = -1) {
  std::memset(&SceneScript.entries[SceneScript.count], 0, sizeof(ScriptEntry));
  // Filling with 0xFF makes each signed index -1, nobody; then only the alumnus and, for a
  // lecture, the reacting player are named.
  std::memset(&SceneCast, 0xFF, sizeof SceneCast);
  SceneCast.index[CAST_ALUMNUS] = static_cast<std::int8_t>(s.alumnus->index);
  SceneCast.index[kCastLecturePlayer] = static_cast<std::int8_t>(lecture_player);
  return CommandScreen_ShowScene(client, s, SceneScript.entries, &SceneCast, reply);
}

void FamilyName(const PlayerRecord& p, char* out) {
  // A name of 8 full bytes has no terminator in the record, so callers give a buffer of 9.
  std::memcpy(out, p.family_name, 8);
  out[8] = 0;
}

const char* SenseText(int sense) { return sense >= 0 && sense < OB_SENSES ? Sj(SenseName[sense]) : ""; }

void Close(HWND client) {
  EnableWindow(client, TRUE);
  Frame_Close(GetParent(client));
}

// --- Input ------------------------------------------------------------------------

void ChooseRequest(HWND client, ObState& s, int k) {
  if (k == 0) {
    if (!PracticeDay()) return;
    s.mode = OB_MODE_HELP;
  } else {
    s.mode = k;
    // Build leaves the page at -1; the player card needs a real page before it is drawn.
    s.page = 1;
  }
  s.hoverRequest = -1;
  // MakeList creates the list hidden and disabled, so it has to be both shown and enabled here.
  if (s.mode == OB_MODE_JUDGE) {
    ShowWindow(s.list, SW_SHOW);
    EnableWindow(s.list, TRUE);
  }
  if (s.mode == OB_MODE_LECTURE) {
    EnableWindow(s.ok, TRUE);
    ShowWindow(s.ok, SW_SHOW);
  }
  Snd_PlaySe(1);
  RedrawAll(client, s);
}

void Ob_OnLButtonDown(HWND client, ObState& s, POINT pt) {
  // Once a lead scene has started the choice is fixed, and clicks no longer reach the buttons.
  if (s.stage != OB_CHOOSING) return;
  if (s.mode == OB_MODE_REQUEST) {
    const int k = ButtonSet_HitTest(&s.requests, pt, nullptr);
    if (k >= 0 && k < 3) ChooseRequest(client, s, k);
  } else if (s.mode == OB_MODE_HELP) {
    const int tab = ButtonSet_HitTest(&s.categories, pt, nullptr);
    if (tab >= 0 && tab < OB_CATEGORIES) {
      if (tab != s.category) {
        s.category = tab;
        // Item indices count within one category, so keeping them would mark an unrelated item on
        // the new tab.
        s.item = s.hoverItem = -1;
        Snd_PlaySe(1);
        RedrawAll(client, s);
      }
      return;
    }
    const int i = ButtonSet_HitTest(&s.items, pt, nullptr);
    // The six item buttons exist for every category, so those beyond the category's count must be
    // ignored here. Clicking the item already chosen also does nothing.
    if (i < 0 || i >= kObCategories[s.category].count || i == s.item) return;
    if (Ob_IsItemPractisedToday(client, s.category, i) != 0) return;
    s.item = i;
    Snd_PlaySe(1);
    RedrawAll(client, s);
    // The redraw comes first so the item shows as chosen behind the scene. The scene then moves
    // the stage on, and its reply brings OnOk.
    Ob_SceneHelpAnswer(client);
  } else if (s.mode == OB_MODE_JUDGE) {
    const int page = ButtonSet_HitTest(&s.pages, pt, nullptr);
    if (page >= 0 && page < 4 && page != s.page) {
      s.page = page;
      Snd_PlaySe(1);
      RedrawAll(client, s);
    }
  }
}

void Ob_OnMouseMove(HWND client, ObState& s, POINT pt) {
  // Each mode has its own button set and hover field; picking both here lets one comparison below
  // serve all three. The lecture has no buttons and returns.
  int* hovered = nullptr;
  ButtonSet* set = nullptr;
  if (s.mode == OB_MODE_REQUEST) {
    hovered = &s.hoverRequest;
    set = &s.requests;
  } else if (s.mode == OB_MODE_HELP) {
    hovered = &s.hoverItem;
    set = &s.items;
  } else if (s.mode == OB_MODE_JUDGE) {
    hovered = &s.hoverPage;
    set = &s.pages;
  } else {
    return;
  }
  const int hit = ButtonSet_HitTest(set, pt, nullptr);
  // Mouse moves arrive in streams, so the page is redrawn only when the button under the mouse
  // changes.
  if (hit == *hovered) return;
  *hovered = hit;
  RedrawAll(client, s);
}

// The row's player (index in the club), -1 for none.
int RowPlayer(const ObState& s, bool selected) {
  int row = -1;
  if (selected) {
    Pvlist_GetSelectedRow(s.list, &row);
  } else {
    Pvlist_GetCursorRow(s.list, &row);
  }
  PvlistRow entry;
  if (row < 0 || Pvlist_GetRow(s.list, row, &entry) != 0 || !entry.source) return -1;
  return static_cast<int>(static_cast<const PlayerRecord*>(entry.source) - s.copy.get());
}

void OnList(HWND client, ObState& s, int code) {
  if (s.mode != OB_MODE_JUDGE || s.stage != OB_CHOOSING) return;
  // Hovering only moves the card to another player. When the mouse leaves the rows the last player
  // stays, since -1 is ignored.
  if (code == PVN_HOVER) {
    const int player = RowPlayer(s, false);
    if (player < 0 || player == s.pointed) return;
    s.pointed = player;
    RedrawAll(client, s);
  } else if (code == PVN_CLICK) {
    // A click fixes the player and starts the lead scene at once; there is no separate
    // confirmation.
    const int player = RowPlayer(s, true);
    if (player < 0) return;
    s.chosen = player;
    RedrawAll(client, s);
    Ob_SceneJudgeRequest(client);
  }
}

// OK: from the lead scenes' reply, or posted by the lecture mode.
void OnOk(HWND client, ObState& s) {
  EnableWindow(client, TRUE);
  // A second OK, whether clicked or posted, must not run the outcome again: the help and judgement
  // calls below work on the copy and may draw once more.
  if (s.stage == OB_OUTCOME) return;
  // Help and judgement are accepted only after their lead scene and with something chosen. The
  // lecture has no lead scene and is accepted straight from choosing.
  const bool ready = (s.mode == OB_MODE_HELP && s.item >= 0 && s.stage == OB_LEAD_SCENE) ||
                     (s.mode == OB_MODE_JUDGE && s.chosen >= 0 && s.stage == OB_LEAD_SCENE) ||
                     (s.mode == OB_MODE_LECTURE && s.stage == OB_CHOOSING);
  if (!ready) return;
  CommandScreen_AcceptOk(s);
  // Set before any outcome runs, because Commit accepts its command only in this stage.
  s.stage = OB_OUTCOME;
  EnableWindow(s.ok, FALSE);
  EnableWindow(s.cancel, FALSE);
  GameState& g = Game_State();
  if (s.mode == OB_MODE_HELP) {
    // s.item is the button's position in the category; the rules want the item number stored
    // there.
    const int item = kObCategories[s.category].items[s.item];
    // Uses todaySlot as left by Ob_IsItemPractisedToday, which ran when the item was clicked and
    // drawn. The result is the index of a player whose sense awakened, or negative for none.
    s.awakened = Ob_RunPracticeHelp(*s.alumnus, g.director, s.copy.get(), s.count, s.todaySlot, s.category, item);
    if (s.awakened >= 0) {
      Ob_SceneAwakening(client, s.awakened, s.category);
    } else {
      // Without an awakening there is no scene to send OB_COMMIT, so it is posted here; otherwise
      // the screen would never save and close.
      PostMessageA(client, WM_COMMAND, OB_COMMIT, 0);
    }
  } else if (s.mode == OB_MODE_JUDGE) {
    s.skill = Ob_JudgeSkill(s.copy[s.chosen], *s.alumnus, Practice_Report().today_events[0]);
    // A skill of 0 or less counts as nothing found and leads to the scene without one.
    if (s.skill > 0) {
      Ob_SceneSkillFound(client, s.skill);
    } else {
      Ob_SceneNoSkill(client);
    }
  } else {
    // Only the reacting player is drawn here; the lecture's effect on the squad waits for Commit.
    s.lecturePlayer = Ob_DrawLecturePlayer(s.copy.get());
    Ob_SceneLecture(client);
  }
}

// Writes the outcome back and closes. The stage check keeps a stray OB_COMMIT from saving a
// half-made choice.
void Commit(HWND client, ObState& s) {
  if (s.stage != OB_OUTCOME) return;
  // Must come before the merge, since it changes the working copy. The reaction shown in the scene
  // is not passed on and has no part in the effect.
  if (s.mode == OB_MODE_LECTURE) Ob_ApplyLecture(*s.alumnus, s.copy.get());
  // The snapshot taken on opening goes in beside the working copy, giving the merge the values
  // from before this screen's changes. The loop covers the whole table, as Build copied it, and
  // not just s.count players.
  for (int i = 0; i < TEAM_PLAYERS; ++i) Hospital_MergeChanges(s.original[i], s.copy[i], s.players[i]);
  Close(client);
}

// Steps back one level at a time: from help to the requests, from judgement first to the list and
// then to the requests, and from the requests out of the screen. During scenes and in the lecture
// it does nothing.
void OnCancel(HWND client, ObState& s) {
  if (s.stage != OB_CHOOSING) return;
  switch (s.mode) {
    case OB_MODE_REQUEST:
      CommandScreen_Cancel(client, s);
      return;
    case OB_MODE_HELP:
      s.category = 0;
      s.item = s.hoverItem = -1;
      s.mode = OB_MODE_REQUEST;
      break;
    case OB_MODE_JUDGE:
      // With a player chosen, cancel only drops him and keeps the list open; the list is put away
      // when nobody is chosen.
      if (s.chosen >= 0) {
        ShowWindow(s.ok, SW_HIDE);
        EnableWindow(s.list, TRUE);
        s.chosen = -1;
      } else {
        ShowWindow(s.list, SW_HIDE);
        EnableWindow(s.list, FALSE);
        s.mode = OB_MODE_REQUEST;
        // Clears the card's player, so a later judgement starts with an empty card.
        s.pointed = -1;
      }
      break;
    default:
      return;
  }
  RedrawAll(client, s);
}

// --- Building ---------------------------------------------------------------------

const char* const kInfoNames[OB_INFO_PICTURES] = {
    "ob\\ob_win2.V12",   "ob_i\\Pmt_bt.V12", "ob_i\\Pmt_pt.V12", "ob_i\\Pmt_pos.v12",   "ob_i\\Ss02_mtr.v12",
    "ob_i\\Sspt_03.v12", "ob_i\\mark00.v12", "ob_i\\cptag.v12",  "message\\bg0.v12", "sensyu_i\\Sssn_aa.v12"};

// Loads pictures with one running index, so the order of these blocks must match the OB_PICT
// constants used for drawing. Adding or moving a file here means changing those as well. The first
// failure stops loading and returns -1.
int LoadPictures(ObState& s) {
  static const char* const kRequestNames[3] = {"ob\\Ob_ic0.v12", "ob\\Ob_ic1.V12", "ob\\Ob_ic2.V12"};
  char name[48];
  int n = 0;
  for (const char* r : kRequestNames) {
    if (Pict_Load(s.pictures[n++], r, nullptr) != 0) return -1;
  }
  if (Pict_Load(s.pictures[n++], "ob\\MT_WALL.v12", nullptr) != 0) return -1;
  for (int c = 0; c < OB_CATEGORIES; ++c) {
    for (int i = 0; i < kObCategories[c].count; ++i) {
      // Item files carry the category digit and a letter: item 1 of category 2 is
      // "ob\OB_Ric2b.v12".
      const char letter[2] = {static_cast<char>('a' + i), 0};
      std::snprintf(name, sizeof name, "ob\\OB_Ric%d%s.v12", c, letter);
      if (Pict_Load(s.pictures[n++], name, nullptr) != 0) return -1;
    }
  }
  for (int c = 0; c < OB_CATEGORIES; ++c) {
    std::snprintf(name, sizeof name, "ob\\OB_mbg%d.v12", c);
    if (Pict_Load(s.pictures[n++], name, nullptr) != 0) return -1;
  }
  for (int c = 0; c < OB_CATEGORIES; ++c) {
    std::snprintf(name, sizeof name, "ob\\OB_Rtag%d.v12", c);
    if (Pict_Load(s.pictures[n++], name, nullptr) != 0) return -1;
  }
  static const char* const kRest[5] = {"ob\\MTSENSBG.V12", "ob\\ob_win1.V12", "ob\\CB_BTN.V12", "ob\\CPTAG.V12",
                                       "sensyu_i\\Sssn_aa.v12"};
  for (const char* r : kRest) {
    if (Pict_Load(s.pictures[n++], r, nullptr) != 0) return -1;
  }
  if (PlayerPanel_LoadPictures(s.playerPanel) != 0) return -1;
  for (int i = 0; i < OB_INFO_PICTURES; ++i) {
    if (Pict_Load(s.info[i], kInfoNames[i], nullptr) != 0) return -1;
  }
  return ObPanel_LoadPictures(s.obPanel);
}

// Each button's id is its index in the set, which is what the hit tests hand to the mouse handlers
// as request, tab, item or page.
int MakeButtons(HWND client, ObState& s) {
  if (ButtonSet_Create(&s.requests, 3, client) != 0 || ButtonSet_Create(&s.categories, OB_CATEGORIES, client) != 0 ||
      ButtonSet_Create(&s.items, OB_ITEM_BUTTONS, client) != 0 || ButtonSet_Create(&s.pages, 4, client) != 0) {
    return -1;
  }
  for (int k = 0; k < 3; ++k) {
    ButtonSet_Add(&s.requests, kRequests[k].x, kRequests[k].y, OB_REQUEST_SIZE, OB_REQUEST_SIZE,
                  static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  for (int k = 0; k < OB_CATEGORIES; ++k) {
    ButtonSet_Add(&s.categories, kTabX[k], 0, OB_TAB_WIDTH, OB_TAB_HEIGHT, static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  for (int k = 0; k < OB_ITEM_BUTTONS; ++k) {
    ButtonSet_Add(&s.items, kItems[k].x, kItems[k].y, OB_ITEM_WIDTH, OB_ITEM_HEIGHT, static_cast<std::uint16_t>(k), 0,
                  0, 0);
  }
  for (int k = 0; k < 4; ++k) {
    ButtonSet_Add(&s.pages, kPageX[k], kPageY, OB_PAGE_WIDTH, OB_PAGE_HEIGHT, static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  return 0;
}

int MakeList(HWND client, ObState& s) {
  if (Pvlist_Create(&s.list, WS_CHILD, kListStyle, 0, 0, kListWidth, COMMAND_PAGE_HEIGHT, client, OB_LIST, 0, 3,
                    client) != 0) {
    return -1;
  }
  for (int id : kColumns) {
    if (Pvlist_AddColumn(s.list, id, 1) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(s.list, 3);
  for (int i = 0; i < s.count; ++i) {
    // Players who fail this test get no row, so row numbers and club indices may differ; RowPlayer
    // allows for that.
    if (!Ob_Listed(s.copy[i])) continue;
    // The rows are added from the working copy, and RowPlayer measures its indices from the same
    // array. Pointing them at the club's records would break that.
    if (Pvlist_AddRow(s.list, &s.copy[i], sizeof(PlayerRecord)) != 0) return -1;
  }
  Pvlist_Relayout(s.list, 0);
  ShowWindow(s.list, SW_HIDE);
  EnableWindow(s.list, FALSE);
  return 0;
}

struct Records {
  PlayerRecord* players;
  SchoolRecord* school;
  ObRecord* alumnus;
};

// Prepares the screen's record before anything is drawn. The records must be copied before
// MakeList, which reads the copy to decide the rows, and the view must be taken before the first
// drawing. Any failed step returns -1.
int Build(HWND client, CommandScreenState& base, void* user) {
  auto& s = static_cast<ObState&>(base);
  const auto& r = *static_cast<const Records*>(user);
  s.players = r.players;
  s.school = r.school;
  s.alumnus = r.alumnus;
  // Capped at the table size, so a larger count from the school cannot run past the player arrays.
  s.count = std::min(School_PlayerCount(*r.school), static_cast<int>(TEAM_PLAYERS));
  s.mode = OB_MODE_REQUEST;
  s.category = 0;
  // -1 means nothing selected in all four fields; page gets its first value in ChooseRequest.
  s.item = s.page = s.chosen = s.pointed = -1;
  // Two equal snapshots: copy takes the changes, original stays untouched for the merge in Commit.
  // Closing without a commit therefore leaves the club's records as they were.
  std::memcpy(static_cast<void*>(s.copy.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
  std::memcpy(static_cast<void*>(s.original.get()), r.players, sizeof(PlayerRecord) * TEAM_PLAYERS);
  s.view = Dib_GetPageView(s.surface, 0);
  if (LoadPictures(s) != 0 || MakeButtons(client, s) != 0 || MakeList(client, s) != 0) return -1;
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // OK normally comes as a scene's reply, so the button stays hidden until the lecture shows it.
  ShowWindow(s.ok, SW_HIDE);
  Ob_Redraw(s);
  Ob_DrawMode(client, s);
  return 0;
}

// Frees what Build loaded and created: both picture arrays, the pictures of the two panels and the
// four button sets.
void Release(CommandScreenState* base) {
  auto* s = static_cast<ObState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  for (Picture& p : s->info) Pict_Free(p);
  PlayerPanel_FreePictures(s->playerPanel);
  ObPanel_FreePictures(s->obPanel);
  ButtonSet_Destroy(&s->requests);
  ButtonSet_Destroy(&s->categories);
  ButtonSet_Destroy(&s->items);
  ButtonSet_Destroy(&s->pages);
}

// The screen's record, made with its client window.
CommandScreenState* NewState() { return CommandScreen_NewRosterState<ObState>(); }

}  // namespace
}  // namespace ob

int Ob_Register() { return CommandScreen_Register(ob::Spec(), Ob_WndProc); }

ObState* Ob_StateOf(HWND client) { return ob::StateOf(client); }

// Returns -1 without opening anything when the players, the school or a valid visitor is missing.
// The manager record is accepted but not used.
int Ob_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school, ManagerRecord*,
              ObRecord* alumni) {
  if (!players || !school) return -1;
  // The visitor's number comes from the save: an entry out of the table or
  // not in use opens nothing.
  ObRecord* alumnus = Ob_VisitingAlumnus(Game_State().system, alumni);
  if (!alumnus) return -1;
  // A local is enough here: Build copies the three pointers into the screen's record and keeps
  // none to this struct.
  ob::Records records{players, school, alumnus};
  return CommandScreen_Open(ob::Spec(), holder, parent, &ob::Build, &records);
}

// Returns 0 for yes and -1 for no or invalid input, so callers compare with 0 and must not use it
// as a truth value. It also stores today's slot in the screen's record, which OnOk later passes to
// the practice help.
int Ob_IsItemPractisedToday(HWND window, int category, int item) {
  ObState* s = ob::StateOf(window);
  if (!s || category < 0 || category >= OB_CATEGORIES || item < 0 || item >= kObCategories[category].count) {
    return -1;
  }
  const GameState& g = Game_State();
  s->todaySlot = Ob_TodaySlot(g.system, g.schedule, *s->school);
  // Slot 0 means there is no practice to look up today, so no item counts as practised.
  if (s->todaySlot == 0) return -1;
  return Ob_IsItemPractised(s->copy.get(), s->count, s->todaySlot, kObCategories[category].items[item]) ? 0 : -1;
}

// Plays the request for help and the alumnus' answer. His grade for the item decides the tone: up
// to 3 he is willing, from 4 on reluctant.
int Ob_SceneHelpAnswer(HWND window) {
  ObState* s = ob::StateOf(window);
  if (!s || s->item < 0) return -1;
  ob::StartScript(ob::SceneScript);
  ob::AppendBlock(ob::SceneScript, convlines::kObHelpRequest, Rand_Range(0, 2));
  const int grade = Ob_Grade(*s->alumnus, s->category, kObCategories[s->category].items[s->item]);
  if (grade <= 3) {
    ob::AppendBlock(ob::SceneScript, convlines::kObHelpWilling, Rand_Range(0, 6));
  } else {
    // The draw runs from 7 to 11 and is shifted to blocks 0 to 4, so a draw of 9 picks block 2.
    ob::AppendBlock(ob::SceneScript, convlines::kObHelpReluctant, Rand_Range(7, 11) - 7);
  }
  // OnOk accepts the scene's reply only in this stage, so it is set before the scene is shown.
  s->stage = OB_LEAD_SCENE;
  return ob::Play(window, *s, COMMAND_OK);
}

// Joins the name, fixed text and sense into one CP932 sentence. The buffer must hold
// CONV_TEXT_SIZE bytes; a longer text is cut off there.
void Ob_AwakeningNotice(const PlayerRecord& p, int sense, char* out) {
  char name[9];
  ob::FamilyName(p, name);
  std::snprintf(out, CONV_TEXT_SIZE, "%s%s%s%s", name, Sj("くんの"), ob::SenseText(sense),
                Sj("センスが覚醒しました！"));
}

// Plays the alumnus' remark and then a notice spoken by the navigator. The sense comes from the
// category, so each category can awaken just one kind.
int Ob_SceneAwakening(HWND window, int player, int category) {
  ObState* s = ob::StateOf(window);
  if (!s || player < 0 || player >= TEAM_PLAYERS || category < 0 || category >= OB_CATEGORIES) return -1;
  const int sense = kObCategories[category].sense;
  char name[9];
  ob::FamilyName(s->copy[player], name);
  ob::StartScript(ob::SceneScript);
  ob::AppendBlock(ob::SceneScript, convlines::kObAwakenRemark, Rand_Range(0, 4), name, ob::SenseText(sense));
  ConvLine notice{};
  Ob_AwakeningNotice(s->copy[player], sense, notice.text);
  notice.left = ob::kNavigator;
  notice.right = ob::kNobody;
  notice.left_face = 0;
  notice.right_face = ob::kNobody;
  notice.speaker = 0;
  notice.choices = ob::kNobody;
  notice.background = ob::kNobody;
  ob::Append(ob::SceneScript, notice);
  return ob::Play(window, *s, OB_COMMIT);
}

// Names the chosen player in the request. It needs s.chosen, so OnList sets that before calling.
int Ob_SceneJudgeRequest(HWND window) {
  ObState* s = ob::StateOf(window);
  if (!s || s->chosen < 0) return -1;
  char name[9];
  ob::FamilyName(s->copy[s->chosen], name);
  ob::StartScript(ob::SceneScript);
  ob::AppendBlock(ob::SceneScript, convlines::kObJudgeRequest, Rand_Range(0, 2), name);
  s->stage = OB_LEAD_SCENE;
  return ob::Play(window, *s, COMMAND_OK);
}

int Ob_SceneSkillFound(HWND window, int skill) {
  ObState* s = ob::StateOf(window);
  if (!s || s->chosen < 0) return -1;
  char name[9];
  ob::FamilyName(s->copy[s->chosen], name);
  const char* skill_name = Skill_Name(skill);
  ob::StartScript(ob::SceneScript);
  // A weakness can be the result as well as a good skill, and it has its own lines. Its draw of 5
  // to 9 is shifted to blocks 0 to 4, so 7 gives block 2.
  if (Skill_IsWeakness(skill)) {
    ob::AppendBlock(ob::SceneScript, convlines::kObJudgeWeakness, Rand_Range(5, 9) - 5, name, nullptr, skill_name);
  } else {
    ob::AppendBlock(ob::SceneScript, convlines::kObJudgeFound, Rand_Range(0, 4), name, nullptr, skill_name);
  }
  return ob::Play(window, *s, OB_COMMIT);
}

int Ob_SceneNoSkill(HWND window) {
  ObState* s = ob::StateOf(window);
  if (!s || s->chosen < 0) return -1;
  char name[9];
  ob::FamilyName(s->copy[s->chosen], name);
  ob::StartScript(ob::SceneScript);
  ob::AppendBlock(ob::SceneScript, convlines::kObJudgeNone, Rand_Range(0, 2), name);
  return ob::Play(window, *s, OB_COMMIT);
}

int Ob_SceneLecture(HWND window) {
  ObState* s = ob::StateOf(window);
  if (!s) return -1;
  ob::StartScript(ob::SceneScript);
  ob::AppendBlock(ob::SceneScript, convlines::kObLectureTalk, Rand_Range(0, 7));
  if (s->lecturePlayer < 0) {
    // The talk's first line seats a listener on the right, so the seat is emptied when no player
    // was drawn.
    ob::SceneScript.entries[0].right = ob::kNobody;  // nobody to react
  } else {
    // One draw covers both tables: 0 to 4 picks a waking reaction, and 5 means he fell asleep.
    s->lectureReaction = Rand_Range(0, 5);
    if (s->lectureReaction < 5) {
      ob::AppendBlock(ob::SceneScript, convlines::kObLectureReaction, s->lectureReaction);
    } else {
      ob::AppendBlock(ob::SceneScript, convlines::kObLectureAsleep, 0);
    }
  }
  // With no player, -1 goes into the cast, the same value as its empty entries.
  return ob::Play(window, *s, OB_COMMIT, s->lecturePlayer);
}

LRESULT Ob_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  ObState* s = ob::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  // Commands common to all command screens are handled first; only what they leave reaches the
  // switch.
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case COMMAND_OK:
      ob::OnOk(window, *s);
      return 0;
    case COMMAND_CANCEL:
      ob::OnCancel(window, *s);
      return 0;
    case OB_COMMIT:
      ob::Commit(window, *s);
      return 0;
    case OB_LIST:
      // For the list the high word carries the notification. Only hover and click matter here, and
      // the rest goes to the default handler.
      if (HIWORD(wparam) == PVN_HOVER || HIWORD(wparam) == PVN_CLICK) {
        ob::OnList(window, *s, HIWORD(wparam));
        return 0;
      }
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Ob_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // The window may have no record attached, so each mouse message looks it up and ignores the
      // event without one.
      if (ObState* s = ob::StateOf(window))
        ob::Ob_OnLButtonDown(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_MOUSEMOVE:
      if (ObState* s = ob::StateOf(window))
        ob::Ob_OnMouseMove(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_COMMAND:
      return Ob_OnCommand(window, wparam, lparam);
    default:
      // The default handler gets the functions that make and release the screen's record, which
      // ties the record's life to the window.
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &ob::NewState, &ob::Release);
  }
}
