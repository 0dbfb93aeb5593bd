// The school song's lyric pictures. The school-song ceremony reveals its
// eight lines as columns over the school picture and the flag scene, so a
// line is written the way a song sheet is: Mincho characters stacked from
// the top of the column at an even pitch, in dark ink with a white edge
// that keeps them readable over sky, walls and flags alike. Characters
// whose upright form does not suit a column (the long-vowel bar, brackets,
// small kana, commas and stops) take their vertical forms.
//
// The characters are drawn four times larger and averaged down, which
// gives the strokes soft edges in three tones of ink; everything is plain
// arithmetic on the font's glyphs, so the same phrases give the same bytes.
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "data/lyrics.h"
#include "platform/cp932.h"
#include "tools/forge/art/lyric_pictures.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace {

constexpr int kEm = 26;     // character size
constexpr int kPitch = 28;  // from the top of one character to the next
constexpr int kTop = 4;     // the first character's top
constexpr int kLeft = (LYRIC_COLUMN_WIDTH - kEm) / 2;
constexpr int kScale = 4;  // drawn this much larger, then averaged down
constexpr int kFull = kScale * kScale;
constexpr int kHeft = 1;  // strokes thickened by this many large pixels on each side
constexpr int kEdge = 2;  // width of the white edge around the ink
constexpr int kMaxCharacters = (LYRIC_COLUMN_HEIGHT - kTop - kEdge) / kPitch;
static_assert(kMaxCharacters >= LYRIC_PHRASE_BYTES / 2, "a full phrase fits the column");

// How a character stands in a column.
enum class Vertical { Upright, Turned, SmallKana, Stop };

// Characters turned a quarter for a column, small kana, and stops.
constexpr std::u32string_view kTurned = U"ー〜～…‥－＝（）「」『』【】〈〉《》［］＜＞";
constexpr std::u32string_view kSmallKana = U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view kStops = U"、。，．";

Vertical VerticalForm(char32_t cp) {
  if (kTurned.find(cp) != std::u32string_view::npos) return Vertical::Turned;
  if (kSmallKana.find(cp) != std::u32string_view::npos) return Vertical::SmallKana;
  if (kStops.find(cp) != std::u32string_view::npos) return Vertical::Stop;
  return Vertical::Upright;
}

// A character's coverage on its kEm x kEm box: 0 (none) to kFull (full).
using Coverage = std::vector<std::uint8_t>;

Coverage DrawCharacter(char32_t cp) {
  constexpr int big = kEm * kScale;
  char bytes[2];
  const int n = cp932::Encode(cp, bytes);
  Coverage cover(static_cast<std::size_t>(kEm * kEm), 0);
  if (n == 0) return cover;
  const std::string utf8 = cp932::ToUtf8(std::string_view(bytes, static_cast<std::size_t>(n)));
  const TextStyle style{big, 1, Face::Mincho};
  // The cell of a double-byte character is its em box; a single-byte one
  // is half as wide and stands in the middle of it.
  Canvas cell(big, big, kKey);
  Text(cell, n == 2 ? 0 : big / 4, 0, utf8, style);
  // Vertical forms: turned a quarter clockwise, or moved from the lower
  // left to the upper right.
  Canvas placed(big, big, kKey);
  const Vertical form = VerticalForm(cp);
  const int dx = form == Vertical::SmallKana ? big / 8 : (form == Vertical::Stop ? big * 3 / 5 : 0);
  const int dy = -dx;
  for (int y = 0; y < big; ++y) {
    for (int x = 0; x < big; ++x) {
      const std::uint8_t v = form == Vertical::Turned ? cell.At(y, big - 1 - x) : cell.At(x, y);
      if (v != kKey) placed.Set(x + dx, y + dy, 1);
    }
  }
  // A little more weight than the face's hairlines, as a brush gives.
  Canvas heavy(big, big, kKey);
  for (int y = 0; y < big; ++y) {
    for (int x = 0; x < big; ++x) {
      if (placed.At(x, y) == kKey) continue;
      for (int yy = y - kHeft; yy <= y + kHeft; ++yy) {
        for (int xx = x - kHeft; xx <= x + kHeft; ++xx) heavy.Set(xx, yy, 1);
      }
    }
  }
  for (int y = 0; y < big; ++y) {
    for (int x = 0; x < big; ++x) {
      if (heavy.At(x, y) != kKey) ++cover[static_cast<std::size_t>((y / kScale) * kEm + x / kScale)];
    }
  }
  return cover;
}

// Characters are drawn once and kept; pictures are drawn on several threads.
const Coverage& Character(char32_t cp) {
  static std::mutex lock;
  static std::map<char32_t, Coverage> drawn;
  std::lock_guard<std::mutex> hold(lock);
  auto it = drawn.find(cp);
  if (it == drawn.end()) it = drawn.emplace(cp, DrawCharacter(cp)).first;
  return it->second;
}

struct Inks {
  std::uint8_t full, mid, faint, edge;
};

// Colours outside the uniform blocks: the ceremony sets the school's
// colours into 22..51 of its page while the lines are on it.
const Inks& TheInks() {
  static const Inks inks = [] {
    const Rgb ink{26, 22, 52}, paper{255, 255, 255};
    auto mix = [&](int part) {
      return NearFixed(ink.r + (paper.r - ink.r) * part / 100, ink.g + (paper.g - ink.g) * part / 100,
                       ink.b + (paper.b - ink.b) * part / 100);
    };
    return Inks{NearFixed(ink.r, ink.g, ink.b), mix(40), mix(70), kWhite};
  }();
  return inks;
}

}  // namespace

Canvas LyricColumn(const std::string& cp932) {
  constexpr int w = LYRIC_COLUMN_WIDTH, h = LYRIC_COLUMN_HEIGHT;
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(w * h), 0);
  std::size_t pos = 0;
  for (int i = 0; pos < cp932.size() && i < kMaxCharacters; ++i) {
    const Coverage& c = Character(cp932::Decode(cp932, pos));
    const int top = kTop + i * kPitch;
    for (int y = 0; y < kEm; ++y) {
      for (int x = 0; x < kEm; ++x) {
        std::uint8_t& v = cover[static_cast<std::size_t>((top + y) * w + kLeft + x)];
        v = std::max(v, c[static_cast<std::size_t>(y * kEm + x)]);
      }
    }
  }
  // The edge: every pixel within kEdge (a round brush) of solid ink.
  std::vector<std::uint8_t> edge(cover.size(), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (cover[static_cast<std::size_t>(y * w + x)] < kFull / 4) continue;
      for (int yy = std::max(y - kEdge, 0); yy <= std::min(y + kEdge, h - 1); ++yy) {
        for (int xx = std::max(x - kEdge, 0); xx <= std::min(x + kEdge, w - 1); ++xx) {
          const int d2 = (xx - x) * (xx - x) + (yy - y) * (yy - y);
          if (d2 <= kEdge * kEdge + 1) edge[static_cast<std::size_t>(yy * w + xx)] = 1;
        }
      }
    }
  }
  const Inks& inks = TheInks();
  Canvas column(w, h, kKey);
  for (std::size_t i = 0; i < cover.size(); ++i) {
    const int v = cover[i];
    if (v >= kFull / 2) {
      column.px[i] = inks.full;
    } else if (v >= kFull / 4) {
      column.px[i] = inks.mid;
    } else if (edge[i]) {
      column.px[i] = v > 0 ? inks.faint : inks.edge;
    }
  }
  return column;
}

Canvas LyricColumnOfCode(int code) {
  const char* phrase = Lyric_Phrase(PhraseOfStoredNumber(code));
  return LyricColumn(phrase ? phrase : "");
}

std::string LyricPicturePath(int picture) {
  char path[32];
  std::snprintf(path, sizeof path, LYRIC_PICTURE_FORMAT, picture);
  return path;
}

namespace {

std::vector<Frame> LyricPicture(int picture) {
  std::vector<Frame> frames(static_cast<std::size_t>(Lyric_PictureFrames(picture)));
  const int first = (picture - 1) * LYRIC_PICTURE_FRAMES;
  for (int code = first; code < first + static_cast<int>(frames.size()); ++code) {
    const LyricPicturePlace place = Lyric_PicturePlace(code);
    frames[static_cast<std::size_t>(place.frame)] = Frame{LyricColumnOfCode(code), kKey};
  }
  return frames;
}

template <int... N>
void AddEach(std::vector<PictureMaker>& out, std::integer_sequence<int, N...>) {
  (out.push_back({LyricPicturePath(N + 1), [] { return LyricPicture(N + 1); }}), ...);
}

}  // namespace

namespace {

// Frames first .. first + count - 1 of a song picture side by side, each
// with its stored code under it.
Frame Strip(int picture, int first, int count) {
  constexpr int step = LYRIC_COLUMN_WIDTH + 6;
  Frame strip{Canvas(step * count, LYRIC_COLUMN_HEIGHT + 14, kKey), kKey};
  const std::vector<Frame> frames = LyricPicture(picture);
  for (int i = 0; i < count; ++i) {
    const int frame = first + i;
    Blit(strip.canvas, frames[static_cast<std::size_t>(frame)].canvas, step * i, 0);
    const int last = picture == LYRIC_PICTURES ? LYRIC_LAST_PICTURE_FRAMES : LYRIC_PICTURE_FRAMES;
    const int code = (picture - 1) * LYRIC_PICTURE_FRAMES + last - 1 - frame;
    TextCentred(strip.canvas, step * i, LYRIC_COLUMN_HEIGHT + 1, LYRIC_COLUMN_WIDTH, 12, std::to_string(code),
                TextStyle{10, kGrey0});
  }
  return strip;
}

// A song's eight lines where the ceremony puts them, over a light, a middle
// and a dark ground, to judge how the writing reads on each.
Frame SongOverGrounds(const int (&phrases)[SONG_LINES]) {
  Frame out{Canvas(636, 424, kWhite), -1};
  Canvas& c = out.canvas;
  Gradient(c, 0, 0, 212, c.h, Ramp({150, 200, 240}, {246, 248, 250}, 6));
  Gradient(c, 212, 0, 212, c.h, Ramp({150, 120, 80}, {90, 130, 70}, 6));
  Gradient(c, 424, 0, 212, c.h, Ramp({20, 30, 70}, {60, 40, 40}, 6));
  for (int k = 0; k < SONG_LINES; ++k) {
    Blit(c, LyricColumn(Lyric_Phrase(phrases[k])), 488 - 56 * k, 40);
  }
  return out;
}

}  // namespace

bool WriteLyricSheet(const std::string& path) {
  std::vector<SheetItem> items;
  const int song[SONG_LINES] = {41, 321, 4, 336, 179, 110, 84, 240};
  items.push_back({"a song's eight lines at their places in the ceremony, over light, middle and dark grounds",
                   SongOverGrounds(song)});
  const int local[SONG_LINES] = {790, 791, 792, 793, 794, 795, 796, 797};
  items.push_back({"the eight local phrases of the last group (790..797)", SongOverGrounds(local)});
  items.push_back({"EX_FON_04 frames 0..24 (stored codes 199..175; 179 and 180 store no phrase)", Strip(4, 0, 25)});
  items.push_back({"EX_FON_04 frames 25..49 (stored codes 174..150)", Strip(4, 25, 25)});
  items.push_back({"EX_FON_09 frames 0..24 (stored codes 449..425: local phrases)", Strip(9, 0, 25)});
  items.push_back({"EX_FON_09 frames 25..49 (stored codes 424..400; 423 stores no phrase)", Strip(9, 25, 25)});
  items.push_back({"EX_FON_17, all four frames (stored codes 803..800)", Strip(17, 0, 4)});
  return WriteSheet(path, "School song lyric pictures: each frame one phrase, written top to bottom", items, 1290);
}

void AddLyricPictures(std::vector<PictureMaker>& out) {
  AddEach(out, std::make_integer_sequence<int, LYRIC_PICTURES>{});
}

}  // namespace art
