/*
 * Holds the Japanese help page as UTF-8 text, turns it into CP932 bytes with CR LF line ends in
 * memory, and writes those bytes unchanged to the game folder.
 */
#include "tools/forge/forge_help.h"

#include <filesystem>
#include <fstream>

#include "platform/cp932.h"

namespace forge {
namespace {

// The charset named in the page matches the converted bytes, not this UTF-8 source, so new text
// must use characters CP932 has.
constexpr const char* kPage = R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="Shift_JIS">
<title>ルーデン２ ヘルプ</title>
<style>
body { font-family: sans-serif; max-width: 46em; margin: 2em auto; line-height: 1.7; color: #222; }
h1 { border-bottom: 3px solid #2a6a2a; }
h2 { color: #2a6a2a; margin-top: 1.6em; }
</style>
</head>
<body>
<h1>ルーデン２ ヘルプ</h1>
<p>あなたは高校野球部の監督です。毎日の練習で選手を育て、新入部員を迎え、
練習試合と大会を戦いながら、十年のあいだに全国の頂点を目指してください。</p>

<h2>ゲームの始め方</h2>
<p>タイトル画面で新しいゲームを選ぶと、学校づくりが始まります。
都道府県、校名、校章、ユニフォーム、制服、校舎、監督を決めると、四月一日から一年目が始まります。
続きから遊ぶときは、保存したデータを選んでください。</p>

<h2>一日の流れ</h2>
<p>朝はOBの訪問や転校生などの出来事が起こることがあります。
その日の予定（練習、練習試合、公式戦、休養、テスト）がすんだら、夕方に疲れやけがの報告を聞きます。
メニューの「次の日へ」で日付が進みます。雨の日や部員が足りない日は、予定が取りやめになることがあります。</p>

<h2>練習</h2>
<p>練習メニューで一週間の練習を決めます。選手の能力は少しずつ伸びますが、疲れがたまるとけがをしやすくなります。
ときどき休養日を入れてあげましょう。合宿や練習試合の申し込みも大切な仕事です。</p>

<h2>試合</h2>
<p>試合では一球ごとに攻撃と守備のサインを出します。選手交代や守備位置の変更もできます。
試合の速さと待ち時間は設定で変えられます。試合が終わると結果が記録され、選手の成績に加わります。</p>

<h2>大会</h2>
<p>春と秋の大会、夏の選手権の予選があります。勝ち進めば全国大会に出場できます。
組み合わせは抽選で決まり、ほかの試合の結果は大会の表で確かめられます。</p>

<h2>三年生の引退と新しい年</h2>
<p>夏の大会が終わると三年生が引退し、三月に卒業します。四月には新入部員が入ってきます。
スカウトで有望な中学生に声をかけておくと、入部してくれるかもしれません。</p>

<h2>大会モード・学校エディタ・通信対戦</h2>
<p>大会モードでは、好きな学校を選んで大会だけを遊べます。
学校エディタでは、学校と選手のデータを作ったり直したりできます。
通信対戦では、インターネットでほかの監督と試合ができます。</p>

<h2>データの保存</h2>
<p>メニューからいつでも保存できます。保存の枠は五つあります。
ゲームを終えるときは、保存してから終了してください。</p>
</body>
</html>
)";

}  // namespace

std::string Help_PageBytes() {
  std::string bytes = cp932::FromUtf8(kPage);
  // CR LF between the lines, as the game's other text files.
  std::string out;
  // Room for one added CR per line; a page with more than 128 lines would only make the string
  // grow.
  out.reserve(bytes.size() + 128);
  for (char c : bytes) {
    // Testing single bytes is enough: the second byte of a CP932 character is 0x40 or above, so it
    // is never taken for a line feed.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool Help_WriteFile(const std::string& folder, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(folder) / "help";
  std::error_code ec;
  // A folder that already exists is no error; a failure stays in ec until the test after the
  // write.
  fs::create_directories(dir, ec);
  std::ofstream out(dir / "index.htm", std::ios::binary);
  const std::string bytes = Help_PageBytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (ec || !out) {
    *error = "cannot write " + (dir / "index.htm").string();
    return false;
  }
  return true;
}

}  // namespace forge
