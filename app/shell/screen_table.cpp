/*
 * Builds the one table that ties a command id to its CP932 menu label and its window class, and
 * answers lookups by row number. The rows are filled on the first call of ScreenTable and shared
 * by later callers, who get a pointer to constant data. ScreenTable_CommandOfRow goes through that
 * same call, so no set-up step has to come before it.
 */
#include "app/shell/screen_table.h"

#include "data/menu_commands.h"
#include "platform/cp932.h"

// Labels are CP932 at run time; the table is built once from the UTF-8 sources.
const ScreenTableEntry* ScreenTable() {
  // A row's place is its number: CMD_SCHEDULE is row 0 and CMD_HIKIWAKE row 60, so moving or
  // inserting a row renumbers the ones after it. The row count must follow SCREEN_TABLE_ROWS: one
  // row too many does not compile, while one too few compiles and leaves a last row with command 0
  // and null strings. A class name does not identify a row, since save and load share one, and so
  // do the five substitution commands.
  static const ScreenTableEntry table[SCREEN_TABLE_ROWS] = {
      {CMD_SCHEDULE, Sj(" ｽｹｼﾞｭｰﾙ決定"), "ZRN SCHEDULE WINDOW"},
      {CMD_RENSYU, Sj(" 練習メニュー"), "ZRN RENSYU WINDOW"},
      {CMD_SEBANGO, Sj(" 背番号設定"), "ZRN SEBANGO WINDOW"},
      {CMD_CONVERT, Sj(" コンバート"), "ZRN CONVERT WINDOW"},
      {CMD_SHOPPING, Sj(" 機材購入"), "ZRN SHOPPING WINDOW"},
      {CMD_CAPTAIN, Sj(" キャプテン指名"), "ZRN CAPTAIN WINDOW"},
      {CMD_MEETING, Sj(" 個人ミーティング"), "ZRN MEETING WINDOW"},
      {CMD_CHANGETD, Sj(" 投打転向"), "ZRN CHANGETD WINDOW"},
      {CMD_KYOUKUN, Sj(" 教訓設定"), "ZRN KYOUKUN WINDOW"},
      {CMD_JINZAI, Sj(" 人材発掘"), "ZRN JINZAI WINDOW"},
      {CMD_CHOUSA, Sj(" 他校調査"), "ZRN CHOUSA WINDOW"},
      {CMD_OB, Sj(" ＯＢ"), "ZRN OB WINDOW"},
      {CMD_HOSPITAL, Sj(" 病院"), "ZRN HOSPITAL WINDOW"},
      {CMD_KATEI, Sj(" 家庭訪問"), "ZRN KATEI WINDOW"},
      {CMD_WALK, Sj(" 校内散策"), "ZRN WALK WINDOW"},
      {CMD_KANTOKU_INFO, Sj(" 監督情報"), "ZRN KANTOKU INFO WINDOW"},
      {CMD_DATA_WND, Sj(" 選手情報"), "ZRN DATA WINDOW"},
      {CMD_TEAM_INFO, Sj(" チーム情報"), "ZRN TEAM INFO WINDOW"},
      {CMD_MANAGER_INFO, Sj(" マネージャー情報"), "ZRN MANAGER INFO WINDOW"},
      {CMD_OTHER_SCHOOL_DATA, Sj(" 他校データ"), "ZRN TAKOU WINDOW"},
      {CMD_KANYU, Sj(" 勧誘リスト"), "ZRN KANYU WINDOW"},
      {CMD_RECORD1, Sj(" 甲子園記録"), "ZRN RECORD1 INFO WINDOW"},
      {CMD_RECORD2, Sj(" 校内記録"), "ZRN RECORD2 INFO WINDOW"},
      {CMD_RECORD3, Sj(" ｲﾝﾀｰﾈｯﾄ記録"), "ZRN RECORD3 INFO WINDOW"},
      {CMD_NEWSPAPER, Sj(" 学校新聞"), "ZRN NEWSPAPER INFO WINDOW"},
      {CMD_GUIDE, Sj(" 大会ガイド"), "ZRN GUIDE INFO WINDOW"},
      {CMD_SAVE, Sj(" セーブ"), "ZRN SelectData Window"},
      {CMD_LOAD, Sj(" ロード"), "ZRN SelectData Window"},
      {CMD_CONFIG, Sj(" 環境設定"), "ZRN CONFIG WINDOW"},
      {CMD_SHORTCUT_CFG, Sj(" ｼｮｰﾄｶｯﾄ設定"), "ZRN SHORTCUT WINDOW"},
      {CMD_BACK_TO_TITLE, Sj(" タイトルへ戻る"), "ZRN"},
      {CMD_QUIT_GAME, Sj(" ゲーム終了"), "ZRN"},
      {CMD_HELP, Sj(" ルーデン２ヘルプ"), "ZRN"},
      {CMD_VERSION, Sj(" バージョン"), "ZRN VERSION WINDOW"},
      {CMD_PINCH_HITTER, Sj(" 代 打"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {CMD_PINCH_RUNNER, Sj(" 代 走"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {CMD_STARTING_MEMBER, Sj(" オーダー"), "ZRN STARTINGMEMBER WINDOW"},
      {CMD_DATA_DETAIL, Sj(" 選手詳細"), "ZRN DATA DETAIL WINDOW"},
      {CMD_APPSIAI, Sj(" 試合申し込み"), "ZRN APPSIAI WINDOW"},
      {CMD_APPEVE, Sj(" 試合申し込まれ"), "ZRN APPEVE WINDOW"},
      {CMD_KEKKA, Sj(" 試合結果"), "ZRN KEKKA WINDOW"},
      {CMD_GAKKOU, Sj(" 学校"), "ZRN GAKKOU WINDOW"},
      {CMD_GAKREPORT, Sj(" レポート"), "ZRN GAKREPORT WINDOW"},
      {CMD_MESSAGE_WINDOW, Sj(" メッセージ、ナビ"), "ZRN SELECT WINDOW2"},
      {CMD_SIAI_SUBB, Sj(" 打者情報"), "ZRN SIAISUBB WINDOW"},
      {CMD_SIAI_SUBR, Sj(" 走者情報"), "ZRN SIAISUBR WINDOW"},
      {CMD_SIAI_SUBP, Sj(" 投手情報"), "ZRN SIAISUBP WINDOW"},
      {CMD_SUBSTITUTION, Sj(" 選手交代"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {CMD_SIAI, Sj(" 試合"), "ZRN SIAI"},
      {CMD_TOURNAMENT, Sj(" トーナメント表"), "ZRN TOURNAMENT WINDOW"},
      {CMD_MINI, Sj(" ミニ詳細"), "ZRN MINI WINDOW"},
      {CMD_NEWBUIN, Sj(" 新入部員詳細"), "ZRN NEWBUIN WINDOW"},
      {CMD_SEASON, Sj(" イベント(シーズン)"), "ZRN SEASON WINDOW"},
      {CMD_PITCHER_CHANGE, Sj(" 投手交代"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {CMD_FIELDER_CHANGE, Sj(" 守備交代"), "ZRN SIAI STARTINGMEMBER WINDOW"},
      {CMD_ENDING, Sj(" エンディング"), "ZRN ENDING WINDOW"},
      {CMD_SELTAKOU, Sj(" 他校戦力"), "ZRN SELTAKOU WINDOW"},
      {CMD_SCHOOL_SONG, Sj(" 校歌"), "ZRN KOUKA WINDOW"},
      {CMD_NAVI, Sj(" ナビ"), "ZRN NAVI WINDOW2"},
      {CMD_PLAYMOVIE, Sj(" ムービー"), "ZRN PLAYMOVIE WINDOW"},
      {CMD_HIKIWAKE, Sj(" 抽選"), "ZRN HIKIWAKE WINDOW"},
  };
  // The table is a function-local static, so the pointer stays valid for the rest of the run and
  // the labels are converted once.
  return table;
}

// Gives the way from a row number back to a command. The range test comes first, so a negative row
// or row 61 gives 0 without touching the table.
int ScreenTable_CommandOfRow(int row) {
  if (row < 0 || row >= SCREEN_TABLE_ROWS) return 0;
  return ScreenTable()[row].command;
}
