// Entry points of screens and game steps that are not built yet stand in
// with a placeholder: the first call in a run shows a message box naming
// what is missing, every call is counted, and the placeholder returns what
// lets the game go on.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "platform/cp932.h"
#include "platform/win_user.h"

struct PlaceholderUse {
  int calls = 0;
  std::string what;  // CP932
};

// Every placeholder reached in this run, by entry-point name.
inline std::map<std::string, PlaceholderUse>& Placeholder_Uses() {
  static std::map<std::string, PlaceholderUse> uses;
  return uses;
}

// The sentence that says `what_cp932` is not built yet (CP932).
inline std::string Placeholder_Sentence(const char* what_cp932) {
  return std::string(what_cp932) + Sj("はまだできていません。");
}

// Records a call of the placeholder `entry` standing for `what_cp932` (the
// missing screen or step, CP932) and says so on screen the first time.
inline void Placeholder_Notice(const char* entry, const char* what_cp932) {
  PlaceholderUse& use = Placeholder_Uses()[entry];
  if (use.calls++ > 0) return;
  use.what = what_cp932;
  char text[512];
  std::snprintf(text, sizeof text, "%s\n(%s)", Placeholder_Sentence(what_cp932).c_str(), entry);
  MessageBoxA(nullptr, text, Sj("ルーデン２"), MB_OK | MB_ICONINFORMATION);
}
