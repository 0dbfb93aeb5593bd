#include "app/shell/screen_table.h"

#include "platform/cp932.h"

// Labels are CP932 at run time; the table is built once from the UTF-8 sources.
const ScreenTableEntry* ScreenTable() {
  static const ScreenTableEntry table[SCREEN_TABLE_ROWS] = {
      {1000, Sj(" ｽｹｼﾞｭｰﾙ決定"), "ZRN SCHEDULE WINDOW"},
      {1010, Sj(" 練習メニュー"), "ZRN RENSYU WINDOW"},
      {1020, Sj(" 背番号設定"), "ZRN SEBANGO WINDOW"},
      {1030, Sj(" コンバート"), "ZRN CONVERT WINDOW"},
      {1040, Sj(" 機材購入"), "ZRN SHOPPING WINDOW"},
      {1100, Sj(" キャプテン指名"), "ZRN CAPTAIN WINDOW"},
      {1110, Sj(" 個人ミーティング"), "ZRN MEETING WINDOW"},
      {1120, Sj(" 投打転向"), "ZRN CHANGETD WINDOW"},
      {1130, Sj(" 教訓設定"), "ZRN KYOUKUN WINDOW"},
      {1140, Sj(" 人材発掘"), "ZRN JINZAI WINDOW"},
      {1150, Sj(" 他校調査"), "ZRN CHOUSA WINDOW"},
      {1160, Sj(" ＯＢ"), "ZRN OB WINDOW"},
      {1170, Sj(" 病院"), "ZRN HOSPITAL WINDOW"},
      {1180, Sj(" 家庭訪問"), "ZRN KATEI WINDOW"},
      {1190, Sj(" 校内散策"), "ZRN WALK WINDOW"},
      {1200, Sj(" 監督情報"), "ZRN KANTOKU INFO WINDOW"},
      {1210, Sj(" 選手情報"), "ZRN DATA WINDOW"},
      {1220, Sj(" チーム情報"), "ZRN TEAM INFO WINDOW"},
      {1230, Sj(" マネージャー情報"), "ZRN MANAGER INFO WINDOW"},
      {5181, Sj(" 他校データ"), "ZRN TAKOU WINDOW"},  // its own id: 5180 is the school song
      {1270, Sj(" 勧誘リスト"), "ZRN KANYU WINDOW"},
      {1250, Sj(" 甲子園記録"), "ZRN RECORD1 INFO WINDOW"},
      {1290, Sj(" 校内記録"), "ZRN RECORD2 INFO WINDOW"},
      {1300, Sj(" ｲﾝﾀｰﾈｯﾄ記録"), "ZRN RECORD3 INFO WINDOW"},
      {1260, Sj(" 学校新聞"), "ZRN NEWSPAPER INFO WINDOW"},
      {1280, Sj(" 大会ガイド"), "ZRN GUIDE INFO WINDOW"},
      {1400, Sj(" セーブ"), "ZRN SelectData Window"},
      {1410, Sj(" ロード"), "ZRN SelectData Window"},
      {1420, Sj(" 環境設定"), "ZRN CONFIG WINDOW"},
      {1430, Sj(" ｼｮｰﾄｶｯﾄ設定"), "ZRN SHORTCUT WINDOW"},
      {1440, Sj(" タイトルへ戻る"), "ZRN"},
      {1450, Sj(" ゲーム終了"), "ZRN"},
      {1500, Sj(" ルーデン２ヘルプ"), "ZRN"},
      {1510, Sj(" バージョン"), "ZRN VERSION WINDOW"},
      {2000, Sj(" 代 打"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {2010, Sj(" 代 走"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {5000, Sj(" オーダー"), "ZRN STARTINGMEMBER WINDOW"},
      {5010, Sj(" 選手詳細"), "ZRN DATA DETAIL WINDOW"},
      {5020, Sj(" 試合申し込み"), "ZRN APPSIAI WINDOW"},
      {5030, Sj(" 試合申し込まれ"), "ZRN APPEVE WINDOW"},
      {5040, Sj(" 試合結果"), "ZRN KEKKA WINDOW"},
      {5050, Sj(" 学校"), "ZRN GAKKOU WINDOW"},
      {5060, Sj(" レポート"), "ZRN GAKREPORT WINDOW"},
      {5070, Sj(" メッセージ、ナビ"), "ZRN SELECT WINDOW2"},
      {5080, Sj(" 打者情報"), "ZRN SIAISUBB WINDOW"},
      {5090, Sj(" 走者情報"), "ZRN SIAISUBR WINDOW"},
      {5100, Sj(" 投手情報"), "ZRN SIAISUBP WINDOW"},
      {5110, Sj(" 選手交代"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {5120, Sj(" 試合"), "ZRN SIAI"},
      {5130, Sj(" トーナメント表"), "ZRN TOURNAMENT WINDOW"},
      {5140, Sj(" ミニ詳細"), "ZRN MINI WINDOW"},
      {5150, Sj(" 新入部員詳細"), "ZRN NEWBUIN WINDOW"},
      {5160, Sj(" イベント(シーズン)"), "ZRN SEASON WINDOW"},
      {2400, Sj(" 投手交代"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {2410, Sj(" 守備交代"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {5170, Sj(" エンディング"), "ZRN ENDING WINDOW"},
      {1240, Sj(" 他校戦力"), "ZRN SELTAKOU WINDOW"},
      {5180, Sj(" 校歌"), "ZRN KOUKA WINDOW"},
      {5190, Sj(" ナビ"), "ZRN NAVI WINDOW2"},
      {5200, Sj(" ムービー"), "ZRN PLAYMOVIE WINDOW"},
      {5201, Sj(" 抽選"), "ZRN HIKIWAKE WINDOW"},
  };
  return table;
}

int ScreenTable_CommandOfRow(int row) {
  if (row < 0 || row >= SCREEN_TABLE_ROWS) return 0;
  return ScreenTable()[row].command;
}
