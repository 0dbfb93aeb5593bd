/*
 * Keeps the shortcut bar's settings in one record and applies the user's actions to it. Load
 * splits a command set into available and chosen commands, Click builds the selection, and Add,
 * Remove, Up and Down act on that selection in the active list. The selection and the last clicked
 * entries are positions in the arrays, so Add and Remove finish reading them before they sort or
 * close gaps. Store copies the result out.
 */
#include "screens/title/shortcut_cfg_model.h"

#include <algorithm>

#include "platform/cp932.h"

namespace {

// Command k has the label at index k - 1, and the same numbers are kept in the stored slots and
// keys, so reordering this table would rename commands that are already saved.
constexpr const char* kSeasonLabels[SHORTCUT_CFG_SEASON_SIZE] = {
    "日程進行",     "ｽｹｼﾞｭｰﾙ決定", "練習メニュー", "背番号設定",   "コンバート",   "機材購入",     "キャプテン指名",
    "個人ミーティング", "投打転向", "教訓設定",     "人材発掘",     "他校調査",     "ＯＢ",         "病院",
    "家庭訪問",     "校内散策",     "監督情報",     "選手情報",     "チーム情報",   "ﾏﾈｰｼﾞｬｰ情報", "他校戦力",
    "勧誘リスト",   "甲子園記録",   "校内記録",     "ｲﾝﾀｰﾈｯﾄ記録", "学校新聞",     "大会ガイド",   "セーブ",
    "ロード",       "環境設定",     "ｼｮｰﾄｶｯﾄ設定", "ゲーム終了",   "タイトルへ戻る", "ヘルプ",     "バージョン情報",
};

constexpr const char* kMatchLabels[SHORTCUT_CFG_MATCH_SIZE] = {
    "任せた(打撃)",     "１球待て",         "バント",           "エンドラン",       "バスター",
    "スクイズ",         "ミート狙い",       "一発狙い",         "右狙い",           "直球狙え",
    "変化球狙え",       "任せた(一塁)",     "盗塁ＧＯ！(一塁)", "盗塁するな(一塁)", "任せた(二塁)",
    "盗塁ＧＯ！(二塁)", "盗塁するな(二塁)", "任せた(三塁)",     "盗塁ＧＯ！(三塁)", "盗塁するな(三塁)",
    "代打",             "代走",             "任せた(投球) ",    "ウエスト",         "敬遠",
    "盗塁警戒",         "長打警戒",         "直球多投",         "変化球多投",       "定位置シフト",
    "右寄りシフト",     "左寄りシフト",     "バントシフト",     "内野前進シフト",   "内野後退シフト",
    "外野前進シフト",   "外野後退シフト",   "投手交代",         "守備交代",         "伝令",
    "監督情報",         "選手情報",         "チーム情報",       "ﾏﾈｰｼﾞｬｰ情報",     "他校戦力",
    "勧誘リスト",       "甲子園記録",       "校内記録",         "ｲﾝﾀｰﾈｯﾄ記録",     "学校新聞",
    "大会ガイド",       "環境設定",         "ｼｮｰﾄｶｯﾄ設定",     "ヘルプ",           "バージョン情報",
};

// Only the first size elements take part: the unused tail holds 0 and would otherwise sort in
// front. Taken marks sort last, so the valid commands fill indices 0 to count - 1 afterwards.
void SortAvailable(ShortcutCfgModel& m) { std::sort(m.available, m.available + m.size); }

// Ascending, each entry once, zeros after the used slots.
void NormaliseSelection(ShortcutCfgModel& m) {
  int used[SHORTCUT_CFG_SLOTS];
  int n = 0;
  for (int v : m.selection) {
    if (v > 0) used[n++] = v;
  }
  // std::unique drops only equal neighbours, so the sort comes first: 5, 0, 2, 5 gives 2, 5, 5 and
  // then 2, 5.
  std::sort(used, used + n);
  n = static_cast<int>(std::unique(used, used + n) - used);
  std::fill(std::begin(m.selection), std::end(m.selection), 0);
  std::copy(used, used + n, m.selection);
}

void ClearSelection(ShortcutCfgModel& m) { std::fill(std::begin(m.selection), std::end(m.selection), 0); }

void SelectRun(ShortcutCfgModel& m, int from, int to) {  // 1-based, both included
  ClearSelection(m);
  if (from > to) std::swap(from, to);
  int n = 0;
  for (int e = from; e <= to && n < SHORTCUT_CFG_SLOTS; ++e) m.selection[n++] = e;
}

void ClampFirstVisible(ShortcutCfgModel& m, int list) {
  const int count = m.count[list];
  m.first_visible[list] = count < SHORTCUT_CFG_ROWS ? 0 : std::min(m.first_visible[list], count - SHORTCUT_CFG_ROWS);
}

}  // namespace

void ShortcutCfg_Load(ShortcutCfgModel& m, int size, const std::uint8_t* slots, const std::uint8_t* keys) {
  m = ShortcutCfgModel{};
  m.size = std::clamp(size, 0, SHORTCUT_CFG_SLOTS);
  m.count[SHORTCUT_LIST_AVAILABLE] = m.size;
  m.count[SHORTCUT_LIST_CHOSEN] = 0;
  for (int i = 0; i < m.size; ++i) m.available[i] = static_cast<std::uint8_t>(i + 1);
  for (int i = 0; i < SHORTCUT_CFG_SLOTS; ++i) {
    const int c = slots[i];
    // A value the set does not hold, or a command already placed, came from
    // a damaged or foreign save: it is not a bar entry.
    if (c < 1 || c > m.size || m.available[c - 1] == SHORTCUT_CFG_TAKEN) continue;
    // Before the sort, command c still lies at index c - 1, which lets the mark double as the test
    // for a repeated slot; SortAvailable must therefore run after this loop.
    m.available[c - 1] = SHORTCUT_CFG_TAKEN;
    m.chosen[m.count[SHORTCUT_LIST_CHOSEN]++] = static_cast<std::uint8_t>(c);
    --m.count[SHORTCUT_LIST_AVAILABLE];
  }
  for (int k = 0; k < SHORTCUT_CFG_KEYS; ++k) m.keys[k] = keys[k] <= m.size ? keys[k] : 0;
  SortAvailable(m);
}

bool ShortcutCfg_Click(ShortcutCfgModel& m, int list, int entry, bool ctrl, bool shift) {
  if (list < 0 || list > 1 || entry < 0 || entry >= m.count[list] || entry == m.last_clicked[list]) return false;
  // The anchor is taken before last_clicked is overwritten, so a Shift click runs from the click
  // before it: entry 4, then Shift on entry 1, gives anchor 5 and e 2, hence the selection 2 to 5.
  m.anchor = m.last_clicked[list] + 1;
  m.last_clicked[list] = entry;
  m.last_clicked[1 - list] = -1;
  const int e = entry + 1;
  if (list != m.active) {
    m.active = list;
    ClearSelection(m);
    m.selection[0] = e;
    return true;
  }
  if (ctrl) {
    bool found = false;
    for (int& v : m.selection) {
      if (v == e) {
        v = 0;
        found = true;
      }
    }
    if (!found) {
      for (int& v : m.selection) {
        if (v == 0) {
          v = e;
          break;
        }
      }
    }
  } else if (shift) {
    const int from = m.anchor == 0 ? 1 : std::min(m.anchor, m.count[list]);
    SelectRun(m, from, e);
  } else {
    ClearSelection(m);
    m.selection[0] = e;
  }
  NormaliseSelection(m);
  return true;
}

bool ShortcutCfg_Add(ShortcutCfgModel& m) {
  if (m.count[SHORTCUT_LIST_AVAILABLE] == 0 || m.last_clicked[SHORTCUT_LIST_AVAILABLE] < 0 ||
      m.active != SHORTCUT_LIST_AVAILABLE) {
    return false;
  }
  // Selection entries are positions in available as it stood at the click, so the array keeps its
  // order until the loop ends. From 1, 2, 3, 4 with entries 2 and 4 selected, commands 2 and 4 go
  // to the bar's first free slots, and the sort leaves 1, 3 and two marks.
  int next = 0;
  for (int slot = 0; slot < m.size; ++slot) {
    if (m.chosen[slot] != 0) continue;
    while (next < SHORTCUT_CFG_SLOTS && m.selection[next] == 0) ++next;
    if (next >= SHORTCUT_CFG_SLOTS) break;
    const int e = m.selection[next];
    m.selection[next] = 0;
    if (e > m.size || m.available[e - 1] == SHORTCUT_CFG_TAKEN) continue;
    m.chosen[slot] = m.available[e - 1];
    m.available[e - 1] = SHORTCUT_CFG_TAKEN;
    ++m.count[SHORTCUT_LIST_CHOSEN];
    --m.count[SHORTCUT_LIST_AVAILABLE];
  }
  NormaliseSelection(m);
  SortAvailable(m);
  ClampFirstVisible(m, SHORTCUT_LIST_AVAILABLE);
  m.last_clicked[SHORTCUT_LIST_AVAILABLE] = -1;
  return true;
}

bool ShortcutCfg_Remove(ShortcutCfgModel& m) {
  if (m.count[SHORTCUT_LIST_CHOSEN] == 0 || m.last_clicked[SHORTCUT_LIST_CHOSEN] < 0 ||
      m.active != SHORTCUT_LIST_CHOSEN) {
    return false;
  }
  for (int& s : m.selection) {
    if (s <= 0 || s > SHORTCUT_CFG_SLOTS || m.chosen[s - 1] == 0) continue;
    // The count is the index of the first taken mark, as the sort keeps those behind the valid
    // entries; each returned command replaces one mark, and the sort below puts it back in number
    // order.
    m.available[m.count[SHORTCUT_LIST_AVAILABLE]++] = m.chosen[s - 1];
    m.chosen[s - 1] = 0;
    --m.count[SHORTCUT_LIST_CHOSEN];
    s = 0;
  }
  NormaliseSelection(m);
  SortAvailable(m);
  // Closes the holes without changing the bar order: 7, 0, 9 becomes 7, 9, 0.
  std::stable_partition(std::begin(m.chosen), std::end(m.chosen), [](std::uint8_t c) { return c != 0; });
  ClampFirstVisible(m, SHORTCUT_LIST_CHOSEN);
  m.last_clicked[SHORTCUT_LIST_CHOSEN] = -1;
  return true;
}

bool ShortcutCfg_Up(ShortcutCfgModel& m) {
  if (m.active != SHORTCUT_LIST_CHOSEN || m.selection[0] <= 1) return false;
  // Runs from the top so that neighbours move as a block: A, B, C with 2 and 3 selected becomes B,
  // A, C and then B, C, A, with 1 and 2 selected. An empty selection was refused above, its first
  // slot being 0.
  for (int& s : m.selection) {
    if (s == 0) break;
    std::swap(m.chosen[s - 1], m.chosen[s - 2]);
    --s;
  }
  return true;
}

bool ShortcutCfg_Down(ShortcutCfgModel& m) {
  const int n = ShortcutCfg_SelectionCount(m);
  if (m.active != SHORTCUT_LIST_CHOSEN || n == 0 || m.selection[n - 1] >= m.count[SHORTCUT_LIST_CHOSEN]) return false;
  // Runs from the bottom, because in ascending order the swap for the second of two neighbours
  // would carry the first one along again.
  for (int i = n - 1; i >= 0; --i) {
    int& s = m.selection[i];
    std::swap(m.chosen[s - 1], m.chosen[s]);
    ++s;
  }
  return true;
}

void ShortcutCfg_Key(ShortcutCfgModel& m, int k) {
  if (k < 0 || k >= SHORTCUT_CFG_KEYS) return;
  // A click sets the other list's last clicked entry to -1, so at most one of the two is set;
  // after Add or Remove neither is, and the key is cleared.
  if (m.last_clicked[SHORTCUT_LIST_AVAILABLE] >= 0) {
    m.keys[k] = m.available[m.last_clicked[SHORTCUT_LIST_AVAILABLE]];
  } else if (m.last_clicked[SHORTCUT_LIST_CHOSEN] >= 0) {
    m.keys[k] = m.chosen[m.last_clicked[SHORTCUT_LIST_CHOSEN]];
  } else {
    m.keys[k] = 0;
  }
}

void ShortcutCfg_Reset(ShortcutCfgModel& m) {
  std::fill(std::begin(m.chosen), std::end(m.chosen), 0);
  std::fill(std::begin(m.available), std::end(m.available), 0);
  m.count[SHORTCUT_LIST_AVAILABLE] = m.size;
  m.count[SHORTCUT_LIST_CHOSEN] = 0;
  for (int i = 0; i < m.size; ++i) m.available[i] = static_cast<std::uint8_t>(i + 1);
  ClearSelection(m);
  std::fill(std::begin(m.keys), std::end(m.keys), 0);
  m.last_clicked[0] = m.last_clicked[1] = -1;
  m.hover[0] = m.hover[1] = -1;
  m.first_visible[SHORTCUT_LIST_CHOSEN] = 0;
  ClampFirstVisible(m, SHORTCUT_LIST_AVAILABLE);
}

void ShortcutCfg_Store(const ShortcutCfgModel& m, std::uint8_t* slots, std::uint8_t* keys) {
  std::copy(std::begin(m.chosen), std::end(m.chosen), slots);
  std::copy(std::begin(m.keys), std::end(m.keys), keys);
}

int ShortcutCfg_SelectionCount(const ShortcutCfgModel& m) {
  int n = 0;
  while (n < SHORTCUT_CFG_SLOTS && m.selection[n] != 0) ++n;
  return n;
}

bool ShortcutCfg_IsSelected(const ShortcutCfgModel& m, int entry) {
  // entry must not be -1, the value for no entry, because it would match the 0 of an unused slot.
  return std::find(std::begin(m.selection), std::end(m.selection), entry + 1) != std::end(m.selection);
}

int ShortcutCfg_ScrollMax(int count) { return count > SHORTCUT_CFG_ROWS ? count - SHORTCUT_CFG_ROWS : -1; }

bool ShortcutCfg_Scroll(ShortcutCfgModel& m, int list, int position) {
  if (list < 0 || list > 1) return false;
  // A list that fits has a ScrollMax of -1, which would be an invalid upper bound for the clamp
  // from 0.
  const int top = std::max(0, ShortcutCfg_ScrollMax(m.count[list]));
  const int p = std::clamp(position, 0, top);
  if (p == m.first_visible[list]) return false;
  m.first_visible[list] = p;
  return true;
}

const char* ShortcutCfg_Label(bool match, int k) {
  if (match) return k >= 1 && k <= SHORTCUT_CFG_MATCH_SIZE ? Sj(kMatchLabels[k - 1]) : "";
  return k >= 1 && k <= SHORTCUT_CFG_SEASON_SIZE ? Sj(kSeasonLabels[k - 1]) : "";
}
