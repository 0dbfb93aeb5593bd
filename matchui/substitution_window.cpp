/*
 * Runs the substitution dialog of a match, from opening it to tearing it down.
 * Siai_OpenSubstitution creates the frame and client, stages the players, builds tabs, buttons and
 * an off-screen page, and draws that page before showing it. After that a mouse message becomes a
 * hit, a rule function updates the window state and the staging record and returns effects, and
 * SubstitutionWindowApply draws those effects on the page; WM_PAINT only copies the page to the
 * screen. The client's user data holds the window record from WM_CREATE to WM_DESTROY. OK and
 * Cancel note their result in the record before closing the frame, because the destroy handler
 * finishes the work from it.
 */
#include "matchui/substitution_window.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/records.h"
#include "data/system.h"
#include "match/subst/advice.h"
#include "match/subst/tactics_codes.h"
#include "matchui/match_orders.h"
#include "matchui/match_window.h"
#include "matchui/scoreboard.h"
#include "matchui/siai_sub.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "season/events/notice_table.h"

namespace {

constexpr int kSubstitutionWindowFrameWidth = 688;
constexpr int kSubstitutionWindowFrameHeight = 545;
constexpr DWORD kSubstitutionWindowFrameStyle = 0x44000000;  // child, clip siblings
constexpr std::uint32_t kSubstitutionWindowFrameFlags = 0x2620000;
constexpr int kFramePictureActive = 210;
constexpr int kFramePictureInactive = 211;
constexpr int kSubstitutionWindowScreenIndex = 47;
constexpr std::size_t kExplainedByte = 33184;  // SystemRecord: + mode, the mode was explained in this game

constexpr int kCardPlaceWidth = 306;
constexpr int kCardPlaceHeight = 197;
constexpr int kFaceX = 371, kFaceY = 10;
constexpr int kFaceFrameX = 370, kFaceFrameY = 10, kFaceFrameW = 90, kFaceFrameH = 92;
constexpr int kAdviceX = 469, kAdviceY = 15, kAdviceW = 200, kAdviceH = 82;
constexpr int kAdviceLeft = 1;  // Draw_TextBox: left-aligned
constexpr int kTitleX = 8, kTitleY = 70;

// The order must match SubstitutionPicture, since both the loading loop and the drawing calls use
// the enum value as the index here. Moving one entry without the other shows the wrong picture
// under a title or panel.
const char* const kSubstitutionWindowPictureNames[SUBST_PICTURES] = {
    "siai_stamem\\SMPT_01.V12", "siai_stamem\\SMPT_02.V12", "stamen\\SMBG_01.V12",     "siai_stamem\\Ko_Bpt.V12",
    "siai_stamem\\Ko_Fpt.V12",  "siai_stamem\\Ko_Ppt.V12",  "siai_stamem\\KO_RPT.V12", "siai_stamem\\SMMN_02.V12",
    "siai_stamem\\Ko_bg.V12",   "message\\bg1.v12",         "message\\bg0.v12",
};

// Columns of the rows (player-list column identifiers).
constexpr int kBenchColumns[4] = {0, 71, 2, 7};    // number, name, year, batting form
constexpr int kRunnerColumns[4] = {0, 71, 2, 26};  // number, name, year, running
constexpr int kPitcherColumns[4] = {0, 71, 2, 74};  // number, name, year, position
constexpr int kPitchesColumn = 73;                  // a 44-pixel number cell
constexpr std::size_t kPitchesByte = 115;           // what the number cell shows
constexpr int kNameColumns[3] = {0, 71, 2};
constexpr int kPositionColumn = 74;

// This pointer only refers to the record; the client's user data owns it, and the destroy handler
// clears this pointer before deleting the record.
SubstitutionWindow* g_open = nullptr;
int g_lastClose = SUBSTITUTION_CLOSED_OTHERWISE;

const char* CaptionOf(int mode) {
  switch (mode) {
    case SUBST_PINCH_HITTER: return "［ 代打 ］"_sj;
    case SUBST_PINCH_RUNNER: return "［ 代走 ］"_sj;
    case SUBST_PITCHER_CHANGE: return "［ 投手交代 ］"_sj;
    case SUBST_DEFENCE_CHANGE: return "［ 守備交代 ］"_sj;
    default: return "［ 選手交代 ］"_sj;
  }
}

// Modes without a title picture give -1, which Subst_DrawAll checks before it uses the result as a
// picture index.
int TitlePicture(int mode) {
  switch (mode) {
    case SUBST_PINCH_HITTER: return SUBST_PICT_TITLE_HITTER;
    case SUBST_PINCH_RUNNER: return SUBST_PICT_TITLE_RUNNER;
    case SUBST_PITCHER_CHANGE: return SUBST_PICT_TITLE_PITCHER;
    case SUBST_DEFENCE_CHANGE: return SUBST_PICT_TITLE_DEFENCE;
    default: return -1;
  }
}

void SubstitutionWindowDrawPicture(SubstitutionWindow& s, int picture, int x, int y, int frame = 0) {
  const Picture& p = s.pictures[picture];
  if (p.data) Pict_DrawClipped(p, &s.view, &s.view, x, y, frame);
}

// Text and row strips go through this device context while pictures and fills go through s.view.
// Both end up on the surface's single page, so drawing order alone decides what covers what.
HDC PageDc(const SubstitutionWindow& s) { return s.surface.dc; }

// --- The advice box ------------------------------------------------------------------------

void Siai_ClearAdviceBox(SubstitutionWindow& s) {
  // The box is painted white first because the text is drawn with a transparent background;
  // without the fill, new advice would be written over the old.
  View_FillRect(s.view, kAdviceX, kAdviceY, kAdviceW, kAdviceH, COLOUR_WHITE);
  s.adviceText[0] = 0;
}

void Siai_DrawAdviceText(SubstitutionWindow& s, const char* text) {
  HDC dc = PageDc(s);
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ oldFont = SelectObject(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, PALETTERGB(0, 0, 0));
  Draw_TextBox(dc, kAdviceX, kAdviceY, kAdviceW, kAdviceH, text, kAdviceLeft);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  // The old font goes back into the context before DeleteObject, because GDI cannot properly
  // delete a font that is still selected.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  std::snprintf(s.adviceText, sizeof s.adviceText, "%s", text);
}

void ShowAdvice(SubstitutionWindow& s, const AdviceLine& line) {
  // A line without a group leaves the box alone, so the previous advice stays readable when the
  // adviser has nothing to add.
  if (line.group == AdviceGroup::None) return;
  Siai_ClearAdviceBox(s);
  Siai_DrawAdviceText(s, line.text.c_str());
}

void OpeningAdvice(SubstitutionWindow& s, const MatchContext& m) {
  if (s.data.assistant < 0) return;
  switch (s.data.mode) {
    case SUBST_PINCH_HITTER: ShowAdvice(s, Siai_AdviceOpenPinchHitter(m, s.data)); break;
    case SUBST_PINCH_RUNNER: ShowAdvice(s, Siai_AdviceOpenPinchRunner(m, s.data)); break;
    case SUBST_PITCHER_CHANGE: ShowAdvice(s, Siai_AdviceOpenPitcherChange(m, s.data)); break;
    case SUBST_DEFENCE_CHANGE: ShowAdvice(s, Siai_AdviceOpenDefenceChange(m, s.data)); break;
    default: break;
  }
}

// The rule function has already chosen the routine and the pair to compare; this only passes them
// on. The first index is the row being replaced or compared, the second the candidate.
void SubstitutionWindowCandidateAdvice(SubstitutionWindow& s, const MatchContext& m, const SubstEffects& fx) {
  const SubstData& d = s.data;
  const int a = fx.adviceFirst;
  const int b = fx.adviceCandidate;
  switch (fx.advice) {
    case SubstAdviceCall::PinchHitter: ShowAdvice(s, Siai_AdvicePinchHitter(m, d, a, b)); break;
    case SubstAdviceCall::PinchRunner: ShowAdvice(s, Siai_AdvicePinchRunner(m, d, a, b)); break;
    case SubstAdviceCall::PitcherChange: ShowAdvice(s, Siai_AdvicePitcherChange(m, d, a, b)); break;
    case SubstAdviceCall::DefenceChange: ShowAdvice(s, Siai_AdviceDefenceChange(m, d, a, b)); break;
    case SubstAdviceCall::None: break;
  }
}

void DrawAssistant(SubstitutionWindow& s) {
  // A negative assistant index means there is nobody on the bench to show, and it must be caught
  // before it indexes the manager array.
  if (s.data.assistant < 0 || s.data.managers == nullptr) return;
  const ManagerRecord& mg = s.data.managers[s.data.assistant];
  SubstitutionWindowDrawPicture(s, SUBST_PICT_MESSAGE_BG0, kFaceFrameX, kFaceFrameY, 2);
  PortraitDesc p;
  p.target = s.view;
  p.x = kFaceX;
  p.y = kFaceY;
  p.face = mg.face[0];
  p.eyes = mg.face[3];
  p.hair = mg.face[1];
  p.mouth = mg.face[4];
  p.accessory = mg.face[6];
  p.clothes = 0;
  p.kind = PORTRAIT_STUDENT;
  p.sex = static_cast<int>(Manager_Female(mg));
  Portrait_Compose(p);
  // The frame is drawn last so that its black edge stays on top of the portrait, which starts one
  // pixel inside it at x 371.
  View_DrawFrame(s.view, kFaceFrameX, kFaceFrameY, kFaceFrameW, kFaceFrameH, COLOUR_BLACK);
}

// --- Rows and cards ------------------------------------------------------------------------

void Strip(SubstitutionWindow& s, int x, int y, const SubstRowFlags& f, const PlayerRecord& p, const int* ids,
           int count) {
  Pvlist_DrawCellStrip(nullptr, PageDc(s), x, y, f.picked, f.highlighted, &p, static_cast<int>(sizeof p),
                       PVLIST_SET_PLAYERS, ids, count);
}

void DrawBenchRows(SubstitutionWindow& s) {
  const SubstData& d = s.data;
  for (int k = 0; k < d.benchCount; ++k) {
    // The position in the list and the row number differ by the first bench row: k = 2 is row 11,
    // drawn at y 130 + 40 = 170. The flags are looked up by row, not by k.
    const int row = kSubstFirstBenchRow + k;
    Strip(s, kSubstBenchX, kSubstBenchY + kSubstRowHeight * k, d.flags[Subst_RowFlagSet(row)], d.rows[row].player,
          kBenchColumns, 4);
  }
}

// The flag set that belongs to a drawn row depends on the mode: set 0 for the single batter or
// pitcher, the base index for runners, and the row itself for the defensive change. A change here
// has to agree with the sets that the pointer rules mark.
void DrawLeftRows(SubstitutionWindow& s) {
  const SubstData& d = s.data;
  const SubstSituation& sit = s.situation;
  switch (d.mode) {
    case SUBST_PINCH_HITTER:
      if (Subst_RowHasPlayer(d, sit.batterRow)) {
        Strip(s, kSubstLeftX, kSubstLeftY, d.flags[0], d.rows[sit.batterRow].player, kBenchColumns, 4);
      }
      break;
    case SUBST_PINCH_RUNNER:
      for (int k = 2; k >= 0; --k) {
        const int row = sit.runnerRow[k];
        // An empty base has row -1 in the situation, so this test must come before the row is used
        // as an index.
        if (!Subst_RowHasPlayer(d, row)) continue;
        Strip(s, kSubstLeftX, Subst_LeftRowY(d.mode, k), d.flags[k], d.rows[row].player, kRunnerColumns, 4);
      }
      break;
    case SUBST_PITCHER_CHANGE:
      if (Subst_RowHasPlayer(d, sit.pitcherRow)) {
        // The pitch count is written into a copy of the player, because the staged record itself
        // must not carry a number that is there only for display.
        PlayerRecord p = d.rows[sit.pitcherRow].player;
        Strip(s, kSubstLeftX, kSubstLeftY, d.flags[0], p, kPitcherColumns, 4);
        Rec_SetU16(p, kPitchesByte, static_cast<U16>(s.pitches & 0xFFFF));
        int x = kSubstLeftX;
        // The widths of the four columns are added up so that the pitch count cell starts exactly
        // where the strip before it ends.
        for (int id : kPitcherColumns) x += PvlistColumnWidths[PVLIST_SET_PLAYERS][id];
        Strip(s, x, kSubstLeftY, d.flags[0], p, &kPitchesColumn, 1);
      }
      break;
    case SUBST_DEFENCE_CHANGE:
      // Each batting place's row in its two parts.
      for (int place = 0; place < kSubstPlaceRows; ++place) {
        // Rows are found by their batting place, since the row number and the place need not
        // agree. The first match is drawn and the search stops; place 4, for example, lands at y
        // 90 + 80 = 170 whichever row holds it.
        for (int r = 0; r < kSubstPlaceRows; ++r) {
          if (!Subst_RowHasPlayer(d, r) || d.rows[r].orderTag != place) continue;
          const int y = kSubstLeftY + kSubstRowHeight * place;
          Strip(s, kSubstLeftX, y, d.flags[r], d.rows[r].player, kNameColumns, 3);
          // The position cell has its own flag set, so the name and the position of the same
          // player can be picked and highlighted separately.
          Strip(s, kSubstNameRight, y, d.flags[Subst_PositionFlagSet(r)], d.rows[r].player, &kPositionColumn, 1);
          break;
        }
      }
      break;
    default:
      break;
  }
}

void SyncTabs(SubstitutionWindow& s, int panel) {
  // The guard keeps the selection away from a button set whose two tabs have not been added yet.
  if (s.tabsMade[panel]) ButtonSet_Select(&s.tabs[panel], s.state.tab[panel], nullptr);
}

// Besides preparing a card, this alone is how a panel is emptied: SubstitutionWindowApply calls it
// for the right panel when the rules ask for it to be cleared.
void DrawCardPlace(SubstitutionWindow& s, int panel) {
  const int x = Subst_PanelX(panel);
  View_FillRect(s.view, x, kSubstPanelY, kCardPlaceWidth, kCardPlaceHeight, COLOUR_WHITE);
  SubstitutionWindowDrawPicture(s, SUBST_PICT_CARD_PLACE, x, kSubstPanelY);
}

void Subst_DrawCard(SubstitutionWindow& s, int panel) {
  // The place is repainted before the row is checked, so a panel whose row is -1 or has no player
  // ends up blank and does not keep the former card.
  DrawCardPlace(s, panel);
  const int row = s.state.cardRow[panel];
  if (!Subst_RowHasPlayer(s.data, row)) return;
  SyncTabs(s, panel);
  const int page = s.state.tab[panel] == 1 ? PANEL_PAGE_PITCHING : PANEL_PAGE_BATTING;
  PlayerPanel_Draw(nullptr, PageDc(s), s.view, Subst_PanelX(panel), kSubstPanelY, s.data.rows[row].player, s.cards,
                   page, 1, 1);
}

void SubstitutionWindowShow(HWND client) {
  // No background erase is requested, as the page covers the client area, and UpdateWindow has the
  // paint done at once without waiting for the message queue.
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// The whole page; the opening card of modes 0, 1 and 3 comes through the
// window's own command, as the first card does whenever the page is drawn.
void Subst_DrawAll(HWND client, SubstitutionWindow& s, const MatchContext& m) {
  // The background covers the earlier contents, so it has to come first and everything else is
  // drawn over it again.
  SubstitutionWindowDrawPicture(s, SUBST_PICT_BACKGROUND, 0, 0);
  DrawAssistant(s);
  Siai_ClearAdviceBox(s);
  SubstitutionWindowDrawPicture(s, SUBST_PICT_BENCH_HEADER, 370, 110);
  SubstitutionWindowDrawPicture(s, SUBST_PICT_BENCH_COLUMNS, kSubstBenchX, 110);
  DrawBenchRows(s);
  DrawCardPlace(s, 0);
  DrawCardPlace(s, 1);
  const int title = TitlePicture(s.data.mode);
  if (title >= 0) SubstitutionWindowDrawPicture(s, title, kTitleX, kTitleY);
  DrawLeftRows(s);
  // SendMessageA returns only after Subst_OnCommand has drawn the card, so the card is on the page
  // before the opening advice is given. The defensive change sends nothing and starts with the two
  // empty places.
  switch (s.data.mode) {
    case SUBST_PINCH_HITTER:
      SendMessageA(client, WM_COMMAND, MAKEWPARAM(SUBSTITUTION_CMD_FIRST_CARD_HITTER, 2), 0);
      break;
    case SUBST_PINCH_RUNNER:
      SendMessageA(client, WM_COMMAND, MAKEWPARAM(SUBSTITUTION_CMD_FIRST_CARD_RUNNER, 2), 0);
      break;
    case SUBST_PITCHER_CHANGE:
      SendMessageA(client, WM_COMMAND, MAKEWPARAM(SUBSTITUTION_CMD_FIRST_CARD_PITCHER, 2), 0);
      break;
    default:
      break;
  }
  OpeningAdvice(s, m);
}

void SubstitutionWindowApply(HWND client, SubstitutionWindow& s, const SubstEffects& fx) {
  const MatchContext* m = Match_Current();
  // The full redraw goes first because it blanks both card places and writes the opening advice;
  // the cards and the candidate's advice requested by the same effects must land on top of that.
  if (fx.redrawAll && m != nullptr) Subst_DrawAll(client, s, *m);
  if (fx.redrawLeft) DrawLeftRows(s);
  if (fx.redrawBench) DrawBenchRows(s);
  // Clearing comes before the card loop, so if both are requested for the right panel the card
  // remains.
  if (fx.clearRight) DrawCardPlace(s, 1);
  for (int k = 0; k < 2; ++k)
    if (fx.card[k]) Subst_DrawCard(s, k);
  if (fx.advice != SubstAdviceCall::None && m != nullptr) SubstitutionWindowCandidateAdvice(s, *m, fx);
  // The button follows the state after each rule, so the rules need only set okEnabled and do not
  // touch the control.
  if (s.ok) EnableWindow(s.ok, s.state.okEnabled ? TRUE : FALSE);
  SubstitutionWindowShow(client);
}

// --- Opening -------------------------------------------------------------------------------

SubstSituation SituationOf(const MatchContext& m, const SubstData& d) {
  SubstSituation sit;
  sit.batterRow = m.side[Match_BattingSide(m)].battingSlot;
  // The pitcher's row is found by player index and not by batting place. If no staged row matches,
  // pitcherRow keeps -1 and the left side stays empty in the pitcher change.
  for (int r = 0; r < kSubstPlaceRows; ++r) {
    if (Subst_RowHasPlayer(d, r) && d.rows[r].playerIndex == m.screen.currentPitcher) {
      sit.pitcherRow = r;
      break;
    }
  }
  for (int base = 1; base <= 3; ++base) {
    if (!Match_RunnerOn(m, base)) continue;
    // The runner's actor number less the first batter's gives his place row. Values outside the
    // place rows are ignored, and base 1 to 3 is stored at index 0 to 2.
    const int r = m.runners[base].actor - kActorFirstBatter;
    if (r >= 0 && r < kSubstPlaceRows) sit.runnerRow[base - 1] = r;
  }
  return sit;
}

// The pitches the current pitcher has thrown, from the tallies of the
// director's side.
int PitchesOfCurrentPitcher(const MatchContext& m) {
  // Outside an Internet match the second side is taken only if the user directs it and not the
  // first: user flags {0, 1} give the second side, while {1, 1} and {0, 0} give the first.
  int side = kSideFirst;
  if (m.setup.kind == kMatchKindInternet) {
    side = Match_LocalSide(m);
  } else if (m.userSide[kSideFirst] != 1 && m.userSide[kSideSecond] == 1) {
    side = kSideSecond;
  }
  for (const PitcherTally& t : m.side[side].pitchers) {
    // A player of -1 ends the used part of the tally list. A pitcher with no entry counts as 0
    // pitches.
    if (t.player == -1) break;
    if (t.player == static_cast<int>(m.screen.currentPitcher)) return t.pitches & 0xFFFF;
  }
  return 0;
}

// A failure returns -1 with whatever was made so far still in the record; the caller then destroys
// the frame, and the destroy handler releases it.
int Subst_InitControls(HWND client, SubstitutionWindow& s) {
  s.ok = IconWnd_Create(546, 491, client, SUBSTITUTION_CMD_OK, client, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_ok.v12",
                        "btn\\btn_ok.v12", "btn\\btn_ok.v12", "btn\\btn_ok.v12");
  s.cancel = IconWnd_Create(614, 491, client, SUBSTITUTION_CMD_CANCEL, client, 1, 0, 0, ICONWND_KIND_V12,
                            "btn\\btn_cancel.v12", "btn\\btn_cancel.v12", "btn\\btn_cancel.v12",
                            "btn\\btn_cancel.v12");
  if (!s.ok || !s.cancel) return -1;
  // Nothing is staged at opening, so OK starts disabled and is enabled by SubstitutionWindowApply
  // once the rules allow it.
  EnableWindow(s.ok, FALSE);
  s.state.okEnabled = 0;
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, SUBSTITUTION_PAGE_WIDTH, SUBSTITUTION_PAGE_HEIGHT) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  if (PlayerPanel_LoadPictures(s.cards) != 0) return -1;
  for (int i = 0; i < SUBST_PICTURES; ++i)
    if (Pict_Load(s.pictures[i], kSubstitutionWindowPictureNames[i], nullptr) != 0) return -1;
  return 0;
}

void ShowExplanation(HWND client, SubstitutionWindow& s) {
  HWND notice = nullptr;
  // Each mode has its own notice, 51 plus the mode, so the pitcher change (3) shows 54. The handle
  // is kept only on success and is dropped again by SUBSTITUTION_CMD_NOTICE_GONE.
  if (Evt_ShowNotice(client, &notice, SUBSTITUTION_FIRST_NOTICE + s.data.mode) == 0 && notice) s.notice = notice;
}

void RefreshInfoWindows() {
  SiaiSubP_Refresh();
  SiaiSubB_Refresh();
  SiaiSubR_Refresh();
}

// --- OK, Cancel, closing -------------------------------------------------------------------

void OnOk(HWND client, SubstitutionWindow& s) {
  MatchContext* m = Match_Current();
  if (m != nullptr) {
    MatchRandScope scope(*m);
    std::uint8_t packet[kTacticsPacketBytes] = {};
    // The message about a missing pitcher only informs the user; the window still goes on to close
    // with the OK result.
    if (Subst_Ok(*m, s.data, packet) == SubstCommitStatus::NoPitcher) {
      MessageBoxA(s.frame, Subst_NoPitcherText(), Subst_NoPitcherCaption(Match_FieldingSide(*m)), MB_OK);
    }
    // The peer applies the same change to its copy of this side; a commit
    // that changed nothing still ends the peer's wait.
    if (m->setup.kind == kMatchKindInternet) {
      // The packet starts zeroed, so a first byte of 0 means the commit wrote no change. It is
      // then marked as cancelled, which the waiting peer can act on.
      if (packet[0] == 0) packet[0] = kTacticsCancelled;
      m->services.link->SendTactics(packet);
    }
  }
  Snd_PlaySe(0);
  RefreshInfoWindows();
  // The result must be stored before Frame_Close, because the destroy handler reads it to decide
  // whether this was a commit. Once the frame has closed the record may be deleted, so s must not
  // be used below that call.
  s.closeResult = SUBSTITUTION_CLOSED_OK;
  Frame_Close(GetParent(client));
  // The information windows are refreshed a second time because Subst_AfterClose, run while the
  // window is destroyed, can alter the match after the first refresh.
  RefreshInfoWindows();
}

void OnCancel(HWND client, SubstitutionWindow& s) {
  Snd_PlaySe(1);
  if (MatchContext* m = Match_Current()) {
    std::uint8_t packet[kTacticsPacketBytes] = {};
    Subst_Cancel(*m, s.data, packet);
    // Unlike OK, the packet is sent just as Subst_Cancel left it, with no check of the first byte.
    if (m->setup.kind == kMatchKindInternet) m->services.link->SendTactics(packet);
  }
  s.closeResult = SUBSTITUTION_CLOSED_CANCEL;
  Frame_Close(GetParent(client));
}

void Subst_OnDestroy(HWND client) {
  SubstitutionWindow* s = Siai_SubstitutionOf(client);
  if (!s) return;
  // The result outlives the record here, so Siai_LastSubstitutionClose can still answer after the
  // delete below.
  g_lastClose = s->closeResult;
  // The side switch puts the lineup on the figures; a frame closed any
  // other way than OK commits nothing.
  if (MatchContext* m = Match_Current(); m != nullptr && s->data.school != nullptr) {
    MatchRandScope scope(*m);
    Subst_AfterClose(*m, s->data, s->closeResult == SUBSTITUTION_CLOSED_OK);
  }
  MatchOrders.substitution_open = 0;
  WinList_Remove(client);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  PlayerPanel_FreePictures(s->cards);
  for (Picture& p : s->pictures) Pict_Free(p);
  ButtonSet_Destroy(&s->tabs[0]);
  ButtonSet_Destroy(&s->tabs[1]);
  // The notice may already have been closed by the user, so the handle is tested before the
  // message is sent.
  if (s->notice && IsWindow(s->notice)) SendMessageA(s->notice, WM_COMMAND, SUBSTITUTION_CMD_NOTICE_GONE, 0);
  s->notice = nullptr;
  // The holder and frame are copied out because they are needed after the record is deleted.
  WindowHolder* holder = s->holder;
  HWND frame = s->frame;
  // The user data is cleared before the delete, so a message that still reaches the client finds
  // no record instead of a dangling pointer.
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  if (g_open == s) g_open = nullptr;
  delete s;
  // The holder is reset only if it still refers to this window; by now it may have been filled for
  // another one.
  if (holder && (holder->client == client || holder->frame == frame)) *holder = WindowHolder{};
}

void Subst_OnPaint(HWND client) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when there is no page, because they validate the area;
  // otherwise Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(client, &ps);
  if (SubstitutionWindow* s = Siai_SubstitutionOf(client); s && s->surface.page_count > 0) {
    Dib_DrawPage(s->surface, 0, dc, 0, 0, SUBSTITUTION_PAGE_WIDTH, SUBSTITUTION_PAGE_HEIGHT);
  }
  EndPaint(client, &ps);
}

SubstHit HitAt(const SubstitutionWindow& s, LPARAM lparam) {
  // The page is painted at (0, 0) of the client, so the mouse coordinates serve as page
  // coordinates without any shift.
  return Subst_HitTest(s.data, s.state, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
}

LRESULT Subst_OnCommand(HWND client, SubstitutionWindow& s, WPARAM wparam) {
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  switch (id) {
    case SUBSTITUTION_CMD_FIRST_CARD_HITTER:
    case SUBSTITUTION_CMD_FIRST_CARD_RUNNER:
    case SUBSTITUTION_CMD_FIRST_CARD_PITCHER:
      // Only notification code 2, which Subst_DrawAll sends, draws the first card. That card takes
      // the left panel, so the target moves to 1 and the cards of hovered bench rows go to the
      // right for comparison.
      if (code == 2) {
        Subst_DrawCard(s, 0);
        s.state.cardTarget = 1;
      }
      return 0;
    case SUBSTITUTION_CMD_HELP:
      ShowExplanation(client, s);
      return 0;
    case SUBSTITUTION_CMD_NOTICE_GONE:
      s.notice = nullptr;
      return 0;
    case SUBSTITUTION_CMD_OK:
      OnOk(client, s);
      return 0;
    case SUBSTITUTION_CMD_CANCEL:
      OnCancel(client, s);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

SubstitutionWindow* Siai_SubstitutionOf(HWND client) {
  // The result is null for a null handle, before WM_CREATE has attached the record and after the
  // destroy handler has detached it, so callers have to check it.
  return client ? reinterpret_cast<SubstitutionWindow*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

SubstitutionWindow* Siai_OpenSubstitutionWindow() { return g_open; }

int Siai_LastSubstitutionClose() { return g_lastClose; }

int Siai_RegisterSubstitutionClass() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Siai_SubstitutionWndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SUBSTITUTION_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Siai_OpenSubstitution(WindowHolder* holder, HWND parent, int side, int mode) {
  Shell_FlushClicks();
  // An open frame is only brought forward: its mode and staged picks stay as they are, the
  // arguments are not compared with it, and the holder is left untouched.
  if (HWND open = parent ? GetDlgItem(parent, SUBSTITUTION_FRAME_ID) : nullptr) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Frame_Activate(open, open, 1);
    return 0;
  }
  MatchContext* m = Match_Current();
  // The holder's frame is cleared before the checks, so each failure below returns with it null.
  if (holder) holder->frame = nullptr;
  if (!m || !parent || mode < SUBST_PINCH_HITTER || mode > SUBST_DEFENCE_CHANGE) return -1;
  // The window shows the mode's side: the one at bat for a pinch hitter or
  // runner, the one in the field otherwise (the opener asks for the same).
  if (side != Subst_SideForMode(*m, mode)) return -1;

  // Time is called only if the match was still running, so opening the window during a pause does
  // not repeat the voice.
  if (m->pause == 0) {
    Siai_VoiceTime();
    Siai_RedrawScoreboard();
  }
  m->pause = 1;

  RECT area{};
  GetClientRect(parent, &area);
  // The centring uses the page size, not the slightly larger frame: a parent area 1024 by 768
  // gives x = (1024 - 684) / 2 = 170 and y = (768 - 520) / 2 = 124.
  const int x = (area.right - area.left - SUBSTITUTION_PAGE_WIDTH) / 2;
  const int y = (area.bottom - area.top - SUBSTITUTION_PAGE_HEIGHT) / 2;
  WindowHolder made{};
  if (Frame_Create(&made, "［ 選手交代 ］"_sj, kSubstitutionWindowFrameStyle, kSubstitutionWindowFrameFlags,
                   kFramePictureActive, kFramePictureInactive, x, y, kSubstitutionWindowFrameWidth,
                   kSubstitutionWindowFrameHeight, parent, SUBSTITUTION_FRAME_ID,
                   kSubstitutionWindowScreenIndex) != 0) {
    return -1;
  }
  SetWindowTextA(made.frame, CaptionOf(mode));
  InvalidateRect(made.frame, nullptr, FALSE);
  UpdateWindow(made.frame);
  HWND client = Frame_CreateClient(made.frame, SUBSTITUTION_CLASS, SUBSTITUTION_CLIENT_ID);
  // Creating the client runs WM_CREATE, which allocates the record, so it can be fetched here
  // straight away.
  SubstitutionWindow* s = Siai_SubstitutionOf(client);
  if (!client || !s) {
    DestroyWindow(made.frame);
    return -1;
  }
  s->holder = holder;
  s->frame = made.frame;
  s->parent = parent;
  g_open = s;

  // These steps build on each other: the situation looks for players among the staged rows, and
  // the opening state needs both the rows and the situation.
  Subst_Open(s->data, *m, mode);
  Subst_SyncCardPositions(s->data);
  s->situation = SituationOf(*m, s->data);
  s->pitches = PitchesOfCurrentPitcher(*m);
  Subst_StartWindow(s->state, s->data, s->situation);
  if (ButtonSet_Create(&s->tabs[0], 2, client) != 0 || ButtonSet_Create(&s->tabs[1], 2, client) != 0) {
    // Destroying the frame also destroys its child client, whose destroy handler frees the record;
    // s must not be used or deleted here.
    DestroyWindow(made.frame);
    return -1;
  }
  for (int k = 0; k < 2; ++k) {
    const int px = Subst_PanelX(k);
    // The button values 0 and 1 are the tab numbers of the batting and pitching cards. The tabs
    // start at x 8 and 64 on the left panel and at 370 and 426 on the right, which has to agree
    // with the hit test.
    ButtonSet_Add(&s->tabs[k], px, kSubstPanelY, kSubstTabWidth, kSubstTabHeight, 0, 0, 0, 0);
    ButtonSet_Add(&s->tabs[k], px + kSubstTabWidth, kSubstPanelY, kSubstTabWidth, kSubstTabHeight, 1, 0, 0, 0);
    s->tabsMade[k] = 1;
    SyncTabs(*s, k);
  }
  if (Subst_InitControls(client, *s) != 0) {
    DestroyWindow(made.frame);
    return -1;
  }
  // The holder is filled only after the last step that can fail, so a caller does not receive
  // handles of a window that was given up.
  if (holder) {
    holder->frame = made.frame;
    holder->client = client;
  }
  // The page is complete before the window is shown, so it does not appear half drawn.
  Subst_DrawAll(client, *s, *m);
  ShowWindow(client, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(made.frame, made.frame, 1);

  SystemRecord& system = Game_State().system;
  // One byte per mode records whether its explanation was shown, such as 33184 + 3 = 33187 for the
  // pitcher change. It comes up by itself only the first time and only while balloons are on; the
  // help command shows it regardless.
  if (System_BalloonsOff(system) == 0 && Rec_U8(system, kExplainedByte + static_cast<std::size_t>(mode)) == 0) {
    Rec_SetU8(system, kExplainedByte + static_cast<std::size_t>(mode), 1);
    ShowExplanation(client, *s);
  }
  return 0;
}

namespace {

int Subst_OnCreate(HWND window) {
  auto* s = new (std::nothrow) SubstitutionWindow;
  // Returning -1 from WM_CREATE makes Windows abandon the window, so the opener sees a null client
  // and removes the frame.
  if (!s) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  return 0;
}

// A right click on a player row opens that player's card.
void Subst_OnRightButton(SubstitutionWindow& s, LPARAM lparam) {
  const int row = Subst_RightButtonRow(s.data, s.situation, HitAt(s, lparam));
  if (row >= 0) Screen_Host().OpenPlayerCard(&s.data.rows[row].player);
}

}  // namespace

LRESULT CALLBACK Siai_SubstitutionWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // These messages are handled before the record is looked up, because they arrive while it is
  // being made or removed, or when there may be no page yet.
  switch (message) {
    case WM_CREATE:
      return Subst_OnCreate(window);
    case WM_DESTROY:
      Subst_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Reporting the background as erased stops Windows from filling it first, which would
      // flicker before each copy of the page.
      return 1;
    case WM_PAINT:
      Subst_OnPaint(window);
      return 0;
    default:
      break;
  }
  SubstitutionWindow* s = Siai_SubstitutionOf(window);
  // Mouse and command messages can arrive while the opener is still creating controls. Until the
  // surface has a page there is nothing to draw on, so they get the default handling.
  if (!s || s->surface.page_count == 0) return DefWindowProcA(window, message, wparam, lparam);
  switch (message) {
    case WM_MOUSEMOVE:
      SubstitutionWindowApply(window, *s, Subst_MouseMove(s->state, s->data, s->situation, HitAt(*s, lparam)));
      return 0;
    case WM_LBUTTONDOWN:
      SubstitutionWindowApply(window, *s, Subst_LeftButton(s->state, s->data, s->situation, HitAt(*s, lparam)));
      return 0;
    case WM_RBUTTONDOWN:
      Subst_OnRightButton(*s, lparam);
      return 0;
    case WM_COMMAND:
      return Subst_OnCommand(window, *s, wparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
