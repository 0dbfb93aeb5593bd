/*
 * Tells for a single character whether a line may start or end with it, by binary search in two
 * constant tables. A character in neither table is free on both sides.
 */
#include "platform/line_break.h"

#include <algorithm>
#include <iterator>

namespace linebreak {
namespace {

// Sorted code points, searched by halves.
constexpr char32_t kNotAtStart[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'’', U'”', U'‥',
    U'…', U'、', U'。', U'々', U'〉', U'》', U'」', U'』', U'】', U'〕', U'〗', U'〙',
    U'〜', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ',
    U'ゖ', U'゛', U'゜', U'ゝ', U'ゞ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ',
    U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'・', U'ー', U'ヽ', U'ヾ', U'！', U'）', U'，',
    U'．', U'：', U'；', U'？', U'］', U'｝', U'～', U'｡', U'｣', U'､', U'･', U'ｧ',
    U'ｨ', U'ｩ', U'ｪ', U'ｫ', U'ｬ', U'ｭ', U'ｮ', U'ｯ', U'ｰ', U'ﾞ', U'ﾟ',
};

constexpr char32_t kNotAtEnd[] = {
    U'(', U'[', U'{', U'‘', U'“', U'〈', U'《', U'「', U'『', U'【', U'〔', U'〖',
    U'〘', U'（', U'［', U'｛', U'｢',
};

// The length comes from the array's type, so adding an entry needs no count to be changed.
template <std::size_t N>
bool In(const char32_t (&set)[N], char32_t cp) {
  return std::binary_search(std::begin(set), std::end(set), cp);
}

// binary_search needs ascending order; an entry put in the wrong place stops the build here.
static_assert(std::is_sorted(std::begin(kNotAtStart), std::end(kNotAtStart)));
static_assert(std::is_sorted(std::begin(kNotAtEnd), std::end(kNotAtEnd)));

}  // namespace

bool NotAtLineStart(char32_t cp) { return In(kNotAtStart, cp); }
bool NotAtLineEnd(char32_t cp) { return In(kNotAtEnd, cp); }

}  // namespace linebreak
