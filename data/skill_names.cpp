/*
 * Turns a skill number into its name through one table, with the same range test in front of both
 * lookups.
 */
#include "data/skill_names.h"

#include "platform/cp932.h"

namespace {

// The position is the skill number, so inserting a name in the middle renumbers the skills after
// it. One name too many fails to compile, while one too few leaves a null pointer at the end.
const char* const kNames[SKILL_NAME_COUNT] = {
    "なし",
    "重い球＋１",
    "重い球＋２",
    "重い球＋３",
    "コントロール＋１",
    "コントロール＋２",
    "コントロール＋３",
    "速球投手",
    "豪腕",
    "消える魔球",
    "伸びる速球",
    "セットポジション＋",
    "セットポジション－",
    "マウンド度胸",
    "スロースターター",
    "流し打ち",
    "広角打法",
    "左投手－１",
    "左投手＋１",
    "左投手＋２",
    "大振り",
    "変化球好き",
    "速球好き",
    "変化球苦手",
    "速球苦手",
    "バント＋１",
    "バント＋２",
    "バント＋３",
    "アッパースイング",
    "ダウンスイング",
    "悪球打ち",
    "走塁技術＋１",
    "走塁技術＋２",
    "走塁技術＋３",
    "盗塁",
    "ヘッドスライディング",
    "内野安打",
    "神速",
    "送球技術",
    "捕手リード",
    "内野守備＋１",
    "内野守備＋２",
    "外野守備＋１",
    "外野守備＋２",
    "鉄壁",
    "スタミナ＋１",
    "スタミナ＋２",
    "スタミナ＋３",
    "明鏡止水",
    "気合い",
    "ＩＤ",
    "野生のカン",
    "自己管理",
    "ラッキーボーイ",
};

}  // namespace

const char* Skill_NameUtf8(int skill) { return skill >= 0 && skill < SKILL_NAME_COUNT ? kNames[skill] : nullptr; }

const char* Skill_Name(int skill) { return skill >= 0 && skill < SKILL_NAME_COUNT ? Sj(kNames[skill]) : nullptr; }
