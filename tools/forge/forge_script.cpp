/*
 * Builds the conversation script in memory and writes it to disk in one piece. Script_WriteFile
 * makes the folder and takes the complete image from Script_FileBytes, which converts the UTF-8
 * messages of Script_Messages to CP932 one by one. Nothing is drawn at random, so each run gives
 * the same bytes.
 */
#include "tools/forge/forge_script.h"

#include <filesystem>
#include <fstream>

#include "platform/cp932.h"

namespace forge {

const std::vector<std::string>& Script_Messages() {
  static const std::vector<std::string> lines = {
      "今日も一日、声を出していこう！",
      "素振りは嘘をつかない。百回より、一回を大事に。",
      "グラウンド整備が終わったら、水分補給を忘れずにね。",
      "キャッチボールは相手の胸を狙って。それが守備の基本だよ。",
      "監督、ボールの縫い目がほつれてきました。新しいのを頼んでもいいですか？",
      "雨の日は室内でできることをやろう。体幹トレーニングなんてどう？",
      "走塁は足の速さだけじゃない。スタートの一歩で決まるんだ。",
      "夏の大会まであと少し。焦らず、でも一日も無駄にしないで。",
      "ベンチの声が、グラウンドの選手の背中を押すんです。",
      "今日のノック、みんな最後までよく粘ったね。",
      "肩や肘に違和感があったら、すぐに言うこと。無理は禁物です。",
      "スコアブックをつけていると、試合の流れがよく見えてきます。",
      "一塁までの全力疾走。それだけで相手は嫌がるものだよ。",
      "バッテリーの呼吸が合ってくると、投手はぐっと楽になる。",
      "差し入れのおにぎり、みんなで分けて食べてください。",
      "試験前は練習を短くします。勉強もちゃんとやること！",
      "バント練習は地味だけど、勝負どころで必ず生きてくるよ。",
      "ユニフォームの泥は、頑張った印です。洗濯は大変ですけど。",
      "朝練に一番乗りしたのは誰だろう？グラブがもう並んでた。",
      "負けた試合ほど、よく振り返ろう。次の一勝はそこから始まる。",
      "新しいスパイク、ちゃんと足に慣らしてから試合で使ってね。",
      "声の大きさなら、どこの学校にも負けないチームにしよう。",
      "夕焼けのグラウンドって、なんだか特別な感じがしますね。",
      "ストレッチは練習の前後に十分に。けがの予防が一番の近道です。",
      "相手のクセを見抜くのも、立派な練習のひとつだよ。",
  };
  return lines;
}

std::string Script_FileBytes() {
  std::string out = "zrn_script_file";
  for (const std::string& line : Script_Messages()) {
    // The break goes in front of each message, which parts the first one from the header and
    // leaves no break after the last.
    out += "\r\n";
    out += cp932::FromUtf8(line);
  }
  return out;
}

bool Script_WriteFile(const std::string& folder, std::string* error) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(folder) / "script";
  std::filesystem::create_directories(dir, ec);
  // Binary mode keeps the CR LF pairs as they are; text mode on Windows would add a second CR. If
  // the folder could not be made, the stream fails to open and the check below reports it.
  std::ofstream out(dir / "mes.scr", std::ios::binary | std::ios::trunc);
  const std::string bytes = Script_FileBytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    *error = "cannot write " + (dir / "mes.scr").string();
    return false;
  }
  return true;
}

}  // namespace forge
