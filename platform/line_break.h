// Japanese line-breaking rules shared by every text that wraps: the
// characters a line may not start with (small kana, the long mark, closing
// brackets and punctuation: they stay with the character before) and those
// a line may not end with (opening brackets: they go with the character
// after).
#pragma once

namespace linebreak {

// A line may not begin with this character.
bool NotAtLineStart(char32_t cp);

// A line may not end with this character.
bool NotAtLineEnd(char32_t cp);

// Whether a line may break between `before` and `after`.
inline bool MayBreakBetween(char32_t before, char32_t after) {
  return !NotAtLineEnd(before) && !NotAtLineStart(after);
}

}  // namespace linebreak
