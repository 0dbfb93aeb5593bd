// The assistant's lines and the rules that pick them.
#include "match/subst/advice.h"

#include <cstring>

#include "media/grade.h"
#include "media/random.h"
#include "platform/cp932.h"

namespace {

// Openings without reliable advice.
const char* const kGeneric[3] = {"どうしましょう？", "そうですねえ…。", "……………。"};

// The position of a line in its table is the variant number handed back in AdviceLine, so
// reordering a table changes what a variant means. Tables of three are indexed by DrawVariant, 0
// to 2.
const char* const kHitterRunnerOnThird[3] = {"ここはあのランナーを帰すのが第一ですね。",
                                             "あのランナーには、なんとかホームを踏んで欲しいですね。",
                                             "何とかランナーを返せるようにしたいですね。"};
const char* const kHitterScoringPosition[3] = {"まずランナーを帰すのが第一ですね。",
                                               "あのランナーになんとかホームを踏ませたいですね。",
                                               "ランナーを帰せるようにしたいですね。"};
const char* const kHitterTrailing[3] = {"なんとしても点数を入れないと…。", "何とか追いつかないと！",
                                        "終わるまでは勝敗はわかりませんからね！"};
const char* const kHitterLeading[3] = {"この辺でもう少し点差を開いておきたいですね。",
                                       "トドメにだめ押し点が欲しいですね。", "もっと引き離しておきたいですね。"};
const char* const kHitterTied[3] = {"なんとしても点数を入れないと…。", "何とか引き離したいですね。",
                                    "ここらで勝ち越しておきたいところですが…"};
const char* const kOpenPinchRunner[3] = {"ここは少しでも足の速い選手に代えましょう。",
                                         "なんとかホームを踏んで欲しいですね。",
                                         "１つでも塁を進めるように、交代させましょうね。"};
const char* const kOpenDefence[3] = {"守備交代ですか。", "誰と交代させましょう？", "守備固めですか？"};
// Two lines, so the index must come from a draw in halves; DrawVariant could give 2 and read past
// the end. Only the first line takes the name.
const char* const kOpenPitcher[2] = {"%sくんを交代させますか？", "誰と交代させましょう？"};
const char* const kOpenPitcherTired[2] = {"疲れきる前に交代した方がいいですよね。",
                                          "疲れたまま投げさせるより、交代した方がいいですよね。"};

// Lines with and without "%s" may share a table: the name is passed for whichever variant is
// drawn, and a line without the mark ignores it.
const char* const kGoodHitter[3] = {"%sくんは打撃が上手いから、安打が期待できるのでは？",
                                    "ここは打撃の上手い%sくんに任せてはどうですか？", "彼は打撃が上手いですよ。"};
const char* const kFastRunner[3] = {"%sくんは足があるんで、出塁する可能性は高そうですね。",
                                    "足が速いから内野安打なんかもありですね。", "足は速いですよね、彼は。"};
const char* const kWeakInAPinch[3] = {"%sくんはチャンスに弱いから…。",
                                      "彼って、こういう場面じゃ力を発揮できませんよね。",
                                      "この場面は、もう少しチャンスに強い選手の方がいいと思います。"};
const char* const kLongHitter[3] = {"%sくんは長打が期待できますよ。",
                                    "彼は長打力が期待できますね。一気にランナーをホームに帰すことができるかも！",
                                    "長打に期待！　そんなところですか。"};
// Five lines, more than DrawVariant can reach, so this table has a draw of its own.
const char* const kNeutral[5] = {"どうでしょうね、彼は…。", "特に良くもなく悪くもなくって感じですね。",
                                 "普通…と言ったところでしょうか？", "んー、特にコメントはありません。",
                                 "そこそこ使えるかな？"};

const char* const kRunnerJustEnough[3] = {"まあ、大丈夫だと思いますけど、ちょっと不安はありますね。",
                                          "ぎりぎり及第点って感じ？",
                                          "代走にするにはぎりぎりの能力じゃないでしょうか？"};
const char* const kRunnerAverage[3] = {"代走にするにはちょっとツライか\nも…。", "人並みに走力ですからねえ…。",
                                       "代走に出すには走力が足りないような…。"};
const char* const kRunnerTooSlow[3] = {"やめた方がいいですよ。他の選手にしましょう。", "代走は無理じゃないですか？",
                                       "代走にするには走力がないですよ。"};

const char* const kNotAPitcher[3] = {"%sくんは投手じゃありませんよ。",
                                     "彼は投手じゃないですから、やめた方がいいですよ。",
                                     "まさか野手に投げさせる気ですか！？"};
const char* const kFielderWithAptitude[3] = {"%sくんは野手ですけど、まあ、他の野手よりはマシでしょうね。",
                                             "他の投手よりは、投手の素質はあると思いますけど…。",
                                             "え、彼に投げさせるんですか？　まあ、投げられそうな気はしますけど…。"};
const char* const kStrongInAPinchPitcher[3] = {"%sくんならこういうピンチには強いですよ。",
                                               "彼はピンチには強いから、こういう場面での起用は正解だと思います。",
                                               "強心臓の%sくんなら、ピンチにも動じないんじゃないでしょうか"};
const char* const kWeakInAPinchPitcher[3] = {"%sくんはピンチには弱いからなあ…。",
                                             "彼、こういう場面で出ていくとすぐに打たれちゃうと思います…。",
                                             "やめておいた方がいいです…。"};
const char* const kStamina[3] = {"体力があまりありませんから、長いイニングには耐えられそうにないですよ。",
                                 "そうですね。スタミナが若干足りないかも。", "もう少し、体力があればいいんですが…。"};
const char* const kDecide[3] = {"ここはスパっと交代させちゃいましょう。", "投手起用には思い切りが大切…かな？",
                                "監督にお任せします。"};

// The name put in here is the candidate's, while in kKeepFielder it is that of the man already in
// the field. Both tables praise the better fielder, so swapping the names would turn the advice
// round.
const char* const kChangeFielder[3] = {"%sくんの方が守備は上手いですね。\n代えますか？",
                                       "守備なら%sくんの方が上ですから、代えるのもアリですね。",
                                       "代えます？\n守備は%sくんの方がうまいですから。"};
const char* const kKeepFielder[3] = {"%sくんの方が守備は上手いですね。",
                                     "守備なら%sくんの方が上ですから、代える必要はないと思います。",
                                     "彼に代える意味があまりないような気が…。"};

// The pair each candidate routine commented on last, for the whole run.
enum Routine { kPinchHitter, kPinchRunner, kPitcher, kDefence, kRoutines };
// -1 in both fields means nothing has been said yet; rows count from 0, so the first real pair
// never matches it.
struct Pair {
  std::int32_t first = -1;
  std::int32_t candidate = -1;
};
// One slot for each routine, so a pair the pinch-hitter routine has commented on can still get a
// comment from the pinch-runner routine.
Pair remembered[kRoutines];

// The family name of a record: 8 bytes, zero-padded or full.
std::string AdviceFamilyName(const PlayerRecord& p) { return std::string(p.family_name, strnlen(p.family_name, 8)); }

// The CP932 text of a line with every "%s" replaced by the name (CP932).
AdviceLine Line(AdviceGroup group, int variant, const char* utf8, const std::string& name = {}) {
  AdviceLine line;
  line.group = group;
  line.variant = variant;
  // The line is converted before the name goes in, because the name is CP932 already; converting
  // the joined text would read its bytes as UTF-8.
  const std::string text = cp932::FromUtf8(utf8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Scanning byte by byte works in CP932, as the second byte of a two-byte character is never
    // '%'. The name is appended without being scanned, so a "%s" inside it would stay as it is.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      line.text += name;
      ++i;
    } else {
      line.text += text[i];
    }
  }
  return line;
}

// The variant of a routine's group: a draw modulo 90 in thirds.
int DrawVariant() { return (Rand_NextAux() % 90) / 30; }

// The variant isn't checked against the table's length; the caller must draw it to fit.
AdviceLine Pick(AdviceGroup group, const char* const* lines, int variant, const std::string& name = {}) {
  return Line(group, variant, lines[variant], name);
}

// The pointer leads into d.rows, so it lasts no longer than the substitution data.
const SubstRow* AdviceRow(const SubstData& d, int row) { return Subst_RowHasPlayer(d, row) ? &d.rows[row] : nullptr; }

// The team's own record of a row's player (the row holds a copy).
const PlayerRecord* TeamRecord(const SubstData& d, const SubstRow& row) {
  if (d.players == nullptr || row.playerIndex >= static_cast<std::uint32_t>(TEAM_PLAYERS)) return nullptr;
  return &d.players[row.playerIndex];
}

// The candidate routines speak only with reliable advice and for a pair
// other than the one they spoke of last.
bool Speaks(const SubstData& d, Routine routine, int firstRow, int candidateRow) {
  // Unreliable advice returns before the pair is stored, so the same pair can still be commented
  // on once the advice becomes reliable.
  if (d.adviceReliable == 0) return false;
  Pair& p = remembered[routine];
  // Only the last pair is held: candidates 12, 13 and 12 again for the same first row give three
  // comments, while 12 twice in a row gives one.
  if (p.first == firstRow && p.candidate == candidateRow) return false;
  p.first = firstRow;
  p.candidate = candidateRow;
  return true;
}

// Lower grades are the better ones on this scale: a runner counts as fast with a grade below 2.
bool Grade1Below(int value, int grade) { return Gen_GradeOfValue(value, 1) < grade; }

}  // namespace

// After this even the pair shown last gets a comment again, in all four candidate routines.
void Advice_ForgetPairs() {
  for (Pair& p : remembered) p = Pair{};
}

// --- Openings -------------------------------------------------------------------------------

AdviceLine Siai_AdviceOpenPinchHitter(const MatchContext& m, const SubstData& d) {
  // Drawn before any test, so this opening uses up exactly one random number whichever line it
  // ends with.
  const int v = DrawVariant();
  if (d.adviceReliable == 0) return Pick(AdviceGroup::Generic, kGeneric, v);
  // The tests run from the most specific situation to the least. With two outs a runner on third
  // doesn't count here, and the choice passes to the scoring-position test and then to the score.
  if (m.score.outs < 2 && Match_RunnerOn(m, 3)) return Pick(AdviceGroup::HitterRunnerOnThird, kHitterRunnerOnThird, v);
  if (Match_RunnerInScoringPosition(m)) return Pick(AdviceGroup::HitterScoringPosition, kHitterScoringPosition, v);
  const bool firstBats = Match_BattingSide(m) == kSideFirst;
  // The score is turned round to the batting side's view. With runsFirst 4, runsSecond 2 and the
  // second side at bat, own is 2 and other is 4, which picks the trailing lines.
  const int own = firstBats ? m.score.runsFirst : m.score.runsSecond;
  const int other = firstBats ? m.score.runsSecond : m.score.runsFirst;
  if (own < other) return Pick(AdviceGroup::HitterTrailing, kHitterTrailing, v);
  if (own > other) return Pick(AdviceGroup::HitterLeading, kHitterLeading, v);
  return Pick(AdviceGroup::HitterTied, kHitterTied, v);
}

AdviceLine Siai_AdviceOpenPinchRunner(const MatchContext&, const SubstData& d) {
  const int v = DrawVariant();
  if (d.adviceReliable == 0) return Pick(AdviceGroup::Generic, kGeneric, v);
  return Pick(AdviceGroup::PinchRunner, kOpenPinchRunner, v);
}

AdviceLine Siai_AdviceOpenDefenceChange(const MatchContext&, const SubstData& d) {
  const int v = DrawVariant();
  if (d.adviceReliable == 0) return Pick(AdviceGroup::Generic, kGeneric, v);
  return Pick(AdviceGroup::DefenceChange, kOpenDefence, v);
}

AdviceLine Siai_AdviceOpenPitcherChange(const MatchContext& m, const SubstData& d) {
  // Halves for the two-line tables: 0 to 49 gives 0, 50 to 99 gives 1.
  const int v = (Rand_NextAux() % 100) / 50;
  // The generic table has three lines, so v can't reach them all and a second number is drawn: 0
  // to 29, 30 to 59 and 60 to 88 give 0, 1 and 2. This path therefore uses two random numbers.
  if (d.adviceReliable == 0) return Pick(AdviceGroup::Generic, kGeneric, (Rand_NextAux() % 89) / 30);
  // Tested before the name is looked up, since the tired lines don't name the pitcher.
  if (m.atBat.fatigue == 2) return Pick(AdviceGroup::PitcherTired, kOpenPitcherTired, v);
  std::string name;
  // The current pitcher is known by his player index, so the rows are searched for it and the
  // first match ends the search. If no row holds him the name stays empty, and "%s" is replaced by
  // nothing.
  for (int r = 0; r < kSubstRows; ++r) {
    const SubstRow* row = AdviceRow(d, r);
    if (row != nullptr && row->playerIndex == m.screen.currentPitcher) {
      name = AdviceFamilyName(row->player);
      break;
    }
  }
  return Pick(AdviceGroup::PitcherChange, kOpenPitcher, v, name);
}

// --- Candidates -----------------------------------------------------------------------------

AdviceLine Siai_AdvicePinchHitter(const MatchContext& m, const SubstData& d, int firstRow, int candidateRow) {
  const SubstRow* row = AdviceRow(d, candidateRow);
  const PlayerRecord* p = row != nullptr ? TeamRecord(d, *row) : nullptr;
  // Speaks comes last because it stores the pair: an empty row or a missing record must not
  // overwrite the memory. The random draw follows it, so a silent call returns an empty line and
  // uses no random number.
  if (p == nullptr || !Speaks(d, kPinchHitter, firstRow, candidateRow)) return {};
  const int v = DrawVariant();
  const std::string name = AdviceFamilyName(*p);
  // Strictly above 26: contact 14 with eye 13 makes 27 and passes, 13 with 13 does not.
  const bool good = p->contact + p->eye > 26;
  const bool fast = Grade1Below(p->running, 2);
  // Higher grades are the weaker ones on scale 3, so 5 and up counts as weak.
  const bool weak = Gen_GradeOfValue(p->clutch, 3) > 4;
  const bool longHitter = p->contact + p->power > 26;
  // The first quality that fits wins, and the situation sets the order. Contact 14, eye 13 and
  // power 15 make a man both good (27) and a long hitter (29): with a runner in scoring position
  // he gets the long-hitter line, but with a runner on third and fewer than two outs the
  // good-hitter line. Weakness is mentioned only with runners placed so, and only if no strength
  // tested before it applies.
  auto group = [&]() {
    if (m.score.outs < 2 && Match_RunnerOn(m, 3)) {
      if (good) return AdviceGroup::GoodHitter;
      if (fast) return AdviceGroup::FastRunner;
      if (weak) return AdviceGroup::WeakInAPinch;
    } else if (Match_RunnerInScoringPosition(m)) {
      if (longHitter) return AdviceGroup::LongHitter;
      if (good) return AdviceGroup::GoodHitter;
      if (fast) return AdviceGroup::FastRunner;
      if (weak) return AdviceGroup::WeakInAPinch;
    } else {
      if (good) return AdviceGroup::GoodHitter;
      if (fast) return AdviceGroup::FastRunner;
      if (longHitter) return AdviceGroup::LongHitter;
    }
    return AdviceGroup::Neutral;
  }();
  switch (group) {
    case AdviceGroup::GoodHitter:
      return Pick(group, kGoodHitter, v, name);
    case AdviceGroup::FastRunner:
      return Pick(group, kFastRunner, v, name);
    case AdviceGroup::WeakInAPinch:
      return Pick(group, kWeakInAPinch, v, name);
    case AdviceGroup::LongHitter:
      return Pick(group, kLongHitter, v, name);
    default: {
      // v covers only three of the five lines, so it is dropped and a second number drawn.
      const int n = Rand_NextAux() % 5;
      return Line(AdviceGroup::Neutral, n, kNeutral[n]);
    }
  }
}

AdviceLine Siai_AdvicePinchRunner(const MatchContext&, const SubstData& d, int firstRow, int candidateRow) {
  const SubstRow* row = AdviceRow(d, candidateRow);
  if (row == nullptr || !Speaks(d, kPinchRunner, firstRow, candidateRow)) return {};
  const int v = DrawVariant();
  const int g = Gen_GradeOfValue(row->player.running, 1);
  // Grades up to 2 are just enough, 3 is average, 4 and above too slow; even the best runner gets
  // no warmer line than this first one.
  if (g <= 2) return Pick(AdviceGroup::RunnerJustEnough, kRunnerJustEnough, v);
  if (g == 3) return Pick(AdviceGroup::RunnerAverage, kRunnerAverage, v);
  return Pick(AdviceGroup::RunnerTooSlow, kRunnerTooSlow, v);
}

AdviceLine Siai_AdvicePitcherChange(const MatchContext& m, const SubstData& d, int firstRow, int candidateRow) {
  const SubstRow* row = AdviceRow(d, candidateRow);
  if (row == nullptr || !Speaks(d, kPitcher, firstRow, candidateRow)) return {};
  const int v = DrawVariant();
  const PlayerRecord& p = row->player;
  const std::string name = AdviceFamilyName(p);
  // The row's copy carries the staged role in its position byte; whether he
  // is a pitcher is his own record's position.
  const PlayerRecord* own = TeamRecord(d, *row);
  // Without a team record the row's copy has to serve, and then the staged role decides whether he
  // counts as a pitcher.
  const int position = static_cast<int>(Player_Position(own != nullptr ? *own : p));
  if (position != POS_PITCHER) {
    // One value graded below 5 is enough, be it control, pitch_power, speed or a single breaking
    // entry: a fielder with control at grade 4 and the rest at 5 or worse still gets the aptitude
    // lines.
    bool aptitude = Grade1Below(p.control, 5) || Grade1Below(p.pitch_power, 5) || Grade1Below(p.speed, 5);
    for (U8 b : p.breaking) aptitude = aptitude || Grade1Below(b, 5);
    if (aptitude) return Pick(AdviceGroup::FielderWithAptitude, kFielderWithAptitude, v, name);
    return Pick(AdviceGroup::NotAPitcher, kNotAPitcher, v, name);
  }
  // Only pitchers get this far. Clutch grades 0 and 1 are strong and 5 and up weak; 2 to 4 say
  // nothing about the pinch and fall through to the fatigue test.
  if (Match_RunnerInScoringPosition(m)) {
    const int clutch = Gen_GradeOfValue(p.clutch, 3);
    if (clutch < 2) return Pick(AdviceGroup::StrongInAPinchPitcher, kStrongInAPinchPitcher, v, name);
    if (clutch > 4) return Pick(AdviceGroup::WeakInAPinchPitcher, kWeakInAPinchPitcher, v, name);
  }
  // Any fatigue other than 0 counts here, whereas the opening line for a pitcher change waits for
  // 2.
  if (m.atBat.fatigue != 0) return Pick(AdviceGroup::Stamina, kStamina, v);
  return Pick(AdviceGroup::Decide, kDecide, v);
}

AdviceLine Siai_AdviceDefenceChange(const MatchContext&, const SubstData& d, int firstRow, int candidateRow) {
  const SubstRow* fielder = AdviceRow(d, firstRow);
  const SubstRow* candidate = AdviceRow(d, candidateRow);
  // Both rows must hold a player, since both records are compared; as elsewhere, Speaks is asked
  // last so that a failed call isn't remembered.
  if (fielder == nullptr || candidate == nullptr || !Speaks(d, kDefence, firstRow, candidateRow)) return {};
  const int v = DrawVariant();
  auto sum = [](const PlayerRecord& p) { return p.arm + p.fielding[POS_PITCHER] + p.fielding_rank; };
  // The candidate must be strictly better: sums of 30 and 30 keep the man in the field, 31 against
  // 30 recommends the change.
  if (sum(candidate->player) > sum(fielder->player))
    return Pick(AdviceGroup::ChangeFielder, kChangeFielder, v, AdviceFamilyName(candidate->player));
  return Pick(AdviceGroup::KeepFielder, kKeepFielder, v, AdviceFamilyName(fielder->player));
}
