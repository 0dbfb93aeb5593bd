/*
 * Picks the standout players of a finished match and stages four tournament scenes: the export
 * question, the export notice, the draw talk and the farewell. A won match of the right kind runs
 * collecting, sorting and pairing, and leaves its result in the SystemRecord. Each scene fills a
 * script, closes it with the end entry and hands it to Evt_PlayScene with a reply id. Scripts and
 * composed texts are static because entries hold bare pointers that must outlive the function
 * while the window is open. The export takes two calls: one asks while kExportOffer is set, the
 * other writes the file and then shows its notice.
 */
#include "season/events/season_events.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/school_file.h"
#include "media/grade.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "season/events/event_records.h"
#include "season/events/event_scene.h"
#include "season/events/event_talk.lines.h"
#include "season/tournament/tournament.h"
#include "season/replies.h"

using namespace evt;

namespace {

// The null text marks the end, so every script needs room for one entry beyond its spoken lines.
constexpr ScriptEntry kSeasonEventsEnd{nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE};

// Stores the text pointer without copying, so a composed text must sit in storage that outlives
// the scene.
ScriptEntry SeasonEventsLine(const char* text, std::uint8_t left, std::uint8_t right, int speaker,
                             std::uint8_t background = 0xFF) {
  return ScriptEntry{text, left, right, 0xFF, 0xFF, speaker, 0, background};
}

// Lower grades are better: 2 passes, 3 does not.
bool Graded(int value) { return Gen_GradeOfValue(value, 1) < 3; }

// The -1 fill matters beyond tidiness: the pairing reads place 0 without checking the count, and
// an empty list must give nobody there and lose to a value of 0 or more.
void ClearList(StandoutList* list) {
  for (int i = 0; i < STANDOUT_ROSTER; ++i) list->player[i] = list->value[i] = -1;
  list->count = 0;
}

// No bounds check: the list has a place for each roster index, and the collector adds an index at
// most once. The list must have been cleared first.
void Add(StandoutList* list, int player, int value) {
  list->player[list->count] = player;
  list->value[list->count] = value;
  ++list->count;
}

// Largest first: each place takes the largest of the places behind it,
// exchanging whenever a later value is strictly larger.
void Sort(StandoutList* list) {
  // Ties can lose their roster order: values 5, 5, 9 of players 1, 2, 3 end as players 3, 2, 1,
  // because the exchange carries player 1 to the back.
  for (int i = 0; i < list->count; ++i) {
    for (int j = i + 1; j < list->count; ++j) {
      if (list->value[j] > list->value[i]) {
        std::swap(list->value[i], list->value[j]);
        std::swap(list->player[i], list->player[j]);
      }
    }
  }
}

}  // namespace

// --- Standout players ---------------------------------------------------------------

void Evt_CollectStandouts(const PlayerRecord* players, const int* values, StandoutList* pitchers,
                          StandoutList* fielders) {
  // Cleared before the null check, so a missing roster yields two empty lists instead of
  // uninitialised ones.
  ClearList(pitchers);
  ClearList(fielders);
  if (!players) return;
  for (int i = 0; i < STANDOUT_ROSTER; ++i) {
    const PlayerRecord& p = players[i];
    if (Player_UniformNumber(p) == 0) continue;
    // Without values everyone ranks at 0, no exchange happens in Sort, and the lists stay in
    // roster order.
    const int value = values ? values[i] : 0;
    if (Player_Position(p) == POS_PITCHER) {
      const int points = (Graded(Rec_U8(p, 228)) ? 1 : 0) + (Graded(Rec_U8(p, 234)) ? 1 : 0);
      if (points >= 1) Add(pitchers, i, value);
    } else {
      // Grades 2, 2 and 5 make two points and qualify; 0, 4 and 4 make one and do not. A pitcher
      // never reaches this test, whatever these fields hold.
      const int points =
          (Graded(Rec_U8(p, 141)) ? 1 : 0) + (Graded(Rec_U16(p, 152)) ? 1 : 0) + (Graded(Rec_U8(p, 160)) ? 1 : 0);
      if (points >= 2) Add(fielders, i, value);
    }
  }
  Sort(pitchers);
  Sort(fielders);
}

void Evt_NoteStandoutPlayers(const StandoutMatch& m) {
  // Other match kinds return before any write, so the result of an earlier qualifying match stays
  // stored.
  if (m.kind != MATCH_KIND_AUTUMN_REGIONAL && m.kind != MATCH_KIND_SPRING_INVITATIONAL) return;
  // Folds any nonzero side to 1, which keeps both array indices within 0 and 1.
  const int user = m.user_side != 0 ? 1 : 0;
  const int other = 1 - user;
  // Strictly more runs: a draw counts as not won.
  const bool won = m.runs[user] > m.runs[other];
  SystemRecord& sys = Game_State().system;
  // Written before it is known whether a pair can be formed; the end of the function takes it back
  // if not.
  if (won && m.schools[other]) {
    Rec_SetI32(sys, kBeatenSchool, m.schools[other]->school);
    Rec_SetI32(sys, kBeatenPrefecture, m.schools[other]->prefecture);
  }
  StandoutList up, uf, bp, bf;
  Evt_CollectStandouts(m.players[user], m.values[user], &up, &uf);
  Evt_CollectStandouts(m.players[other], m.values[other], &bp, &bf);
  if (!won) return;

  int beaten = -1;
  int own = -1;
  // Both sides need at least one candidate of either kind, otherwise both picks stay -1.
  if (up.count + uf.count > 0 && bp.count + bf.count > 0) {
    // A pitcher is set against a fielder: each side's standout is of the
    // other kind than the other side's leading candidate.
    if (up.value[0] > uf.value[0]) beaten = bf.player[0];
    else beaten = uf.count > 0 ? bp.player[0] : bf.player[0];
    // The two picks are made independently. With own pitcher 12 and fielder 9 against pitcher 7
    // and fielder 10, the first pick is their fielder, since 12 beats 9, and this one is the own
    // pitcher, since 7 does not beat 10. Equal values count as led by the fielder.
    if (bp.value[0] > bf.value[0]) own = uf.player[0];
    else own = bf.count > 0 ? up.player[0] : uf.player[0];
  }
  Rec_SetI32(sys, kCandidateRival, beaten);
  Rec_SetI32(sys, kCandidateOwn, own);
  // A pick is also -1 when the wanted kind is empty, for example when the own pitcher leads and
  // the other side has no fielder. The beaten school is then cleared, so it is kept only with a
  // full pair.
  if (beaten == -1 || own == -1) {
    Rec_SetI32(sys, kBeatenSchool, -1);
    Rec_SetI32(sys, kBeatenPrefecture, -1);
  }
}

// --- Tournament data export ------------------------------------------------------------

int Evt_AskTournamentExport(int) {
  static MessageRequest request;
  static MessageCast cast;
  static ScriptEntry script[2];
  SystemRecord& sys = Game_State().system;
  if (Rec_U16(sys, kExportOffer) == 0) return -1;
  script[0] = SeasonEventsLine(
      "トーナメントデータを出力しますか？\n出力したデータは、トーナメントモードで使うことができます。\n友達とデータを交換して、自分の学校と対戦させてみましょう。"_sj,
      CHR_NAVIGATOR, CHR_NONE, SCRIPT_SPEAKER_TOP, 0);
  script[1] = kSeasonEventsEnd;
  EvtScene scene;
  scene.script = script;
  scene.kind = MSGWND_NAVI_MEDIUM;
  scene.buttons = MSGWND_BUTTON_OK_CANCEL;
  scene.reply_id = REPLY_TOURNAMENT_EXPORT;
  // Used up as the question goes out, so a further call returns -1 until the offer is set again,
  // whatever the answer.
  Rec_SetU16(sys, kExportOffer, 0);
  Evt_PlayScene(request, cast, scene);
  return 0;
}

// Leaves the buffer untouched when it is null or the size is not positive. The result depends on
// the clock and on the files present, so two calls can differ.
void Evt_TournamentRecordName(char* out, int size) {
  if (!out || size <= 0) return;
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char stem[48];
  // Numbers are not zero-padded: 5 July, 14:03 gives "7-5--14-3.tnt".
  std::snprintf(stem, sizeof stem, "%d-%d--%d-%d", t.wMonth, t.wDay, t.wHour, t.wMinute);
  std::snprintf(out, static_cast<std::size_t>(size), "%s.tnt", stem);
  // A second export within the same minute keeps the first one.
  for (int n = 2; n < 1000 && DataFiles_Layer().Kind(DataFiles_Path(DATA_FOLDER_TNMT, out)) != 0; ++n) {
    // Built from the bare stem each time, so the suffixes replace one another: "7-5--14-3-2.tnt",
    // then "7-5--14-3-3.tnt".
    std::snprintf(out, static_cast<std::size_t>(size), "%s-%d.tnt", stem, n);
  }
}

// The returned pointer is to a static buffer that the next call overwrites; copy the name to keep
// it.
const char* Evt_SaveTournamentRecord() {
  static MessageRequest request;
  static MessageCast cast;
  static ScriptEntry script[2];
  static char name[64];
  static char text[512];
  GameState& g = Game_State();
  const std::string folder = DataFiles_Path(DATA_FOLDER_TNMT, "");
  // The folder is made before the name is chosen and the file written, since the first export may
  // find none.
  if (!folder.empty()) DataFiles_Layer().MakeFolder(folder);
  Evt_TournamentRecordName(name, sizeof name);
  if (Save_WriteSchoolFileOf(1, DATA_FOLDER_TNMT, name, nullptr, g.school, g.director, g.managers.data(),
                             g.team.data()) != 0) {
    name[0] = 0;
    return name;
  }
  // The notice shows the pattern of the name, not the name itself, which only the caller receives.
  std::snprintf(text, sizeof text, "%s%s%s%s",
                "トーナメントデータを出力しました。\nゲームフォルダの「TNMT」フォルダに、\n"_sj, "「**-**--**-**.tnt」"_sj,
                "（月-日--時-分）という名前で保存されています。\n"_sj,
                "トーナメントモードで、このデータを選んでください。"_sj);
  script[0] = SeasonEventsLine(text, CHR_NAVIGATOR, CHR_NONE, SCRIPT_SPEAKER_TOP, 0);
  script[1] = kSeasonEventsEnd;
  EvtScene scene;
  scene.script = script;
  scene.kind = MSGWND_NAVI_MEDIUM;
  scene.reply_id = REPLY_TOURNAMENT_EXPORT;
  Evt_PlayScene(request, cast, scene);
  return name;
}

// --- The summer national draw --------------------------------------------------------------

const char* Evt_PrefectureName(int prefecture) {
  // The index is the prefecture number, so the order must not change. There are 49 and not 47
  // because Hokkaido (0 and 1) and Tokyo (13 and 14) are each split in two.
  static const char* const names[49] = {
      "北北海道"_sj, "南北海道"_sj, "青森"_sj, "岩手"_sj,   "宮城"_sj,   "秋田"_sj, "山形"_sj, "福島"_sj, "茨城"_sj,
      "栃木"_sj,     "群馬"_sj,     "埼玉"_sj, "千葉"_sj,   "東東京"_sj, "西東京"_sj, "神奈川"_sj, "新潟"_sj, "富山"_sj,
      "石川"_sj,     "福井"_sj,     "山梨"_sj, "長野"_sj,   "岐阜"_sj,   "静岡"_sj, "愛知"_sj, "三重"_sj, "滋賀"_sj,
      "京都"_sj,     "大阪"_sj,     "兵庫"_sj, "奈良"_sj,   "和歌山"_sj, "鳥取"_sj, "島根"_sj, "岡山"_sj, "広島"_sj,
      "山口"_sj,     "徳島"_sj,     "香川"_sj, "愛媛"_sj,   "高知"_sj,   "福岡"_sj, "佐賀"_sj, "長崎"_sj, "熊本"_sj,
      "大分"_sj,     "宮崎"_sj,     "鹿児島"_sj, "沖縄"_sj,
  };
  return prefecture >= 0 && prefecture < 49 ? names[prefecture] : "";
}

namespace {

// The opponent's record: its school file in the game folder, else the
// master database's.
bool LoadOpponentSchool(int prefecture, int school, SchoolRecord* out) {
  char name[32];
  char scratch[16];
  // All three steps must succeed; a file that exists but cannot be read falls through to the
  // database, which overwrites the whole record.
  if (Save_MakeSchoolFileName(name, sizeof name, prefecture, school) == 0 &&
      DataFiles_Layer().Kind(DataFiles_Path(DATA_FOLDER_GAME, name)) == 1 &&
      Save_ReadSchoolFile(DATA_FOLDER_GAME, name, scratch, nullptr, out, nullptr, nullptr, nullptr) == 0) {
    return true;
  }
  // Guards the array indexing below; with a number out of range the database is not touched.
  if (prefecture < 0 || prefecture >= PREFECTURES || school < 0 || school >= SCHOOLS_PER_PREFECTURE) return false;
  *out = Game_State().school_db[static_cast<std::size_t>(prefecture)][static_cast<std::size_t>(school)];
  return true;
}

// Looks only at leaves (left is -1), so an inner node carrying the same school is passed over.
// School and prefecture must both match, as school numbers repeat in each prefecture.
int FindOwnEntrantNode(const SystemRecord& sys) {
  const BracketNode* nodes = Tnmt_Nodes();
  const int count = Tnmt_NodeCount();
  if (!nodes) return -1;
  for (int i = 0; i < count; ++i) {
    if (nodes[i].left == -1 && nodes[i].school == sys.school && nodes[i].prefecture == sys.prefecture) return i;
  }
  return -1;
}

}  // namespace

DrawTalkOutcome Evt_NationalDrawTalk() {
  static MessageRequest request;
  static MessageCast cast;
  static ScriptEntry script[7];
  static char opponent_line[128];
  GameState& g = Game_State();
  const SystemRecord& sys = g.system;
  // Without an own leaf there is no pairing to talk about, which also covers a bracket that has no
  // nodes.
  const int own = FindOwnEntrantNode(sys);
  if (own < 0 || !Evt_EventsOn(sys) || Evt_InAdvanceMode()) return DrawTalkOutcome::Skipped;
  const BracketNode* nodes = Tnmt_Nodes();
  const int parent = nodes[own].parent;
  // Seeded is the default answer; only a real school in the neighbouring node replaces it.
  const char* answer = "ああ、シード権を得たから２回戦からだ。"_sj;
  bool seeded = true;
  if (parent >= 0 && parent < Tnmt_NodeCount()) {
    // The opponent is the parent's other child: if node 2 has children 5 and 6 and the own leaf is
    // 5, this gives 6.
    const int other = nodes[parent].left == own ? nodes[parent].right : nodes[parent].left;
    if (other >= 0 && other < Tnmt_NodeCount() && !(nodes[other].school == -1 && nodes[other].prefecture == -1)) {
      seeded = false;
      // Zeroed so that the name fields are defined even when neither source supplies the school.
      SchoolRecord rec{};
      LoadOpponentSchool(nodes[other].prefecture, nodes[other].school, &rec);
      char school_name[15];
      const char* field = System_SecondSchoolName(sys) ? rec.name2 : rec.name;
      Evt_CopyName(school_name, sizeof school_name, field, 14);
      std::snprintf(opponent_line, sizeof opponent_line, "%s%s%s%s%s", "ああ、"_sj,
                    Evt_PrefectureName(nodes[other].prefecture), "の"_sj, school_name, "高校だ。"_sj);
      answer = opponent_line;
    }
  }
  const int manager = Evt_PickRandomManager();
  // With no manager to pick, the portrait is left empty and the cast index below becomes -1,
  // nobody; the lines are still played.
  const std::uint8_t m = manager >= 0 ? CHR_MANAGER1 : CHR_NONE;
  const std::uint8_t k = CHR_DIRECTOR;
  const int L = SCRIPT_SPEAKER_LEFT, R = SCRIPT_SPEAKER_RIGHT;
  script[0] = SeasonEventsLine("監督！抽選の結果出たんですか？"_sj, m, k, L, 0);
  script[1] = SeasonEventsLine(answer, m, k, R);
  // Both branches fill places 2 to 5, so the end entry has a fixed place at 6.
  if (seeded) {
    script[2] = SeasonEventsLine(kLineSeededManager, m, k, L);
    script[3] = SeasonEventsLine(kLineSeededDirector, m, k, R);
    script[4] = SeasonEventsLine(kLineSeededManagerScout, m, k, L);
    script[5] = SeasonEventsLine(kLineSeededDirectorAsk, m, k, R);
  } else {
    script[2] = SeasonEventsLine(kLineFirstRoundManager, m, k, L);
    script[3] = SeasonEventsLine(kLineFirstRoundDirector, m, k, R);
    script[4] = SeasonEventsLine(kLineFirstRoundManagerSpirit, m, k, L);
    script[5] = SeasonEventsLine(kLineFirstRoundDirectorReady, m, k, R);
  }
  script[6] = kSeasonEventsEnd;
  EvtScene scene;
  scene.script = script;
  scene.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(manager);
  scene.reply_id = REPLY_REST_OF_MORNING;
  // A scene that fails to start counts as skipped, so the caller does not wait for a reply that
  // will not come.
  return Evt_PlayScene(request, cast, scene) == 0 ? DrawTalkOutcome::Talking : DrawTalkOutcome::Skipped;
}

// --- The end of the term ----------------------------------------------------------------------

namespace {

// The director's look back, by how the last summer went: the national
// championship reached, won, or missed.
constexpr const char* kTermEndReached[] = {
    "たくさんの選手たちと出会い、\n一緒に汗を流してきた。",
    "勝った試合も、負けた試合も、\nどれも忘れられない思い出だ。",
    "最後に甲子園にも出場できたし、今まで監督として頑張ってきた証明にもなったな。",
    "あの大舞台に立った選手たちの顔は、\n今でもはっきりと覚えている。",
    "優勝には届かなかったが、\n胸を張っていい結果だろう。",
    "卒業していった選手たちも、\nそれぞれの道で頑張っていることだろう。",
    "これからは、一人の野球ファンとして\nこのチームを応援させてもらうとしよう。",
};
// These tables hold unconverted literals; each line passes through Sj when the script is built.
constexpr const char* kTermEndChampion[] = {
    "たくさんの選手たちと出会い、\n一緒に汗を流してきた。",
    "最後に甲子園で優勝できたし、今まで監督として頑張ってきた証明にもなったな。",
    "優勝旗を手にしたあの瞬間は、\n一生忘れることはないだろう。",
    "選手たちは、本当によくやってくれた。",
    "これ以上の幕引きはないな。\n思い残すことは何もない。",
};
constexpr const char* kTermEndMissed[] = {
    "選手たちと一緒に、精一杯やってきたつもりだ。",
    "ただ、最後に甲子園に行けなかったのが心残りだな…。",
    "だが、その夢は、\nきっと後輩たちが叶えてくれるだろう。",
};

}  // namespace

int Evt_ShowTermEnd() {
  static MessageRequest request;
  static MessageCast cast;
  // Sized for the longest case: 2 opening lines, 7 of looking back, 3 closing lines and the end
  // entry make 13. A longer table needs a larger array.
  static ScriptEntry script[13];
  const SchoolRecord& school = Game_State().school;
  const int result = Rec_U8(school, 954 + 9);  // the summer national of the last year
  const std::uint8_t k = CHR_DIRECTOR, n = CHR_NONE;
  const int L = SCRIPT_SPEAKER_LEFT, N = SCRIPT_SPEAKER_NARRATION;
  int i = 0;
  auto add = [&](const char* t, std::uint8_t who, int speaker) {
    // Only the first line names background 0; later ones pass 0xFF, as SeasonEventsLine does by
    // default.
    script[i] = SeasonEventsLine(t, who, n, speaker, i == 0 ? 0 : 0xFF);
    ++i;
  };
  add("これで、私の任期も終了か…。"_sj, k, L);
  add("振り返ってみると、あっという間の１０年だったな。"_sj, k, L);
  // Missed is the fallback for every result other than 2, 3 and 4.
  std::span<const char* const> look_back = kTermEndMissed;
  if (result == 2 || result == 3) look_back = kTermEndReached;
  if (result == 4) look_back = kTermEndChampion;
  for (const char* line : look_back) add(Sj(line), k, L);
  add("みんな、本当にありがとう。"_sj, k, L);
  add("さて…そろそろ行くとするか。"_sj, k, L);
  add("こうして、あなたは１０年の任期を無事に終えることができました。\n長い間、本当にお疲れさまでした。"_sj, n, N);
  script[i] = kSeasonEventsEnd;
  EvtScene scene;
  scene.script = script;
  scene.reply_id = REPLY_ENDING;
  return Evt_PlayScene(request, cast, scene) == 0 ? 0 : -1;
}
