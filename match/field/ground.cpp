// The ground map of the stadium: one code per 4 x 4 field units, read from
// the stadium's mask file, and the zone tests on it.
#include <algorithm>
#include <array>
#include <cstring>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "platform/win_kernel.h"

using field::Trunc32;

// Only the limits, wall table and outfield figures are set here. The ground codes in g.bytes are
// loaded separately, and Zone needs both from the same stadium to judge a cell.
void Field_SetStadium(MatchContext& m, GroundMapKind kind) {
  GroundMap& g = m.field.ground;
  const StadiumTables t = Field_StadiumTables(kind);
  g.lastWallCode = t.lastWallCode;
  g.foulBandStart = t.foulBandStart;
  // Stadiums may differ in wall count, so entries past the new last wall must not keep the
  // previous stadium's values.
  g.walls = {};
  // Both end codes are included, hence the + 1.
  std::copy(t.walls, t.walls + (t.lastWallCode - kGroundFirstWall + 1), g.walls.begin());
  g.outfieldDepth = t.outfieldDepth;
  g.outfieldInShift = t.outfieldInShift;
}

// Kind 3 and every unlisted number, negatives included, fall through to National.
GroundMapKind Field_GroundMapForMatchKind(int matchKind) {
  if (matchKind == 0) return GroundMapKind::Practice;
  if (matchKind == 1 || matchKind == 2 || matchKind == 4) return GroundMapKind::Prefectural;
  return GroundMapKind::National;
}

const char* Field_GroundMapFileName(GroundMapKind kind) {
  switch (kind) {
    case GroundMapKind::National:
      return "mask\\mask1.dat";
    case GroundMapKind::Prefectural:
      return "mask\\mask2.dat";
    case GroundMapKind::Practice:
      break;
  }
  return "mask\\mask4.dat";
}

void Field_SetGroundMapBytes(MatchContext& m, const std::uint8_t* data, std::size_t size) {
  auto& bytes = m.field.ground.bytes;
  const std::size_t n = std::min(size, bytes.size());
  if (n > 0) std::memcpy(bytes.data(), data, n);
  // Short data leaves the tail zero; data longer than the map is cut by the min above.
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), std::uint8_t{0});
}

// On any failure the map already in m stays as it was.
bool Field_ReadGroundMap(MatchContext& m, const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The whole file into a copy first: a map of another size is a damaged
  // one, and the field must not play on a half-zeroed stadium.
  std::array<std::uint8_t, kGroundFileBytes> bytes;
  DWORD total = 0;
  const DWORD size = GetFileSize(file, nullptr);
  // A failed GetFileSize returns 0xFFFFFFFF, which also fails this comparison.
  bool ok = size == bytes.size();
  while (ok && total < bytes.size()) {
    DWORD got = 0;
    // A read may deliver less than asked, so the loop goes on from total. Success with zero bytes
    // means end of file, and without that test the loop would never end.
    if (!ReadFile(file, bytes.data() + total, static_cast<DWORD>(bytes.size() - total), &got, nullptr) || got == 0) {
      ok = false;
    }
    total += got;
  }
  CloseHandle(file);
  if (ok) m.field.ground.bytes = bytes;
  return ok;
}

std::uint8_t Field_CellCode(const MatchContext& m, double x, double y) {
  const std::int32_t ix = Trunc32(x), iy = Trunc32(y);
  // Outside the grid is the stands. Negative coordinates are tested before
  // dividing, which would put -3 into cell 0.
  if (ix < 0 || iy < 0) return kGroundStands;
  const std::int32_t cx = ix / 4, cy = iy / 4;
  if (cx >= kGroundColumns || cy >= kGroundRows) return kGroundStands;
  // Rows lie one after another: x 10, y 9 is column 2 of row 2, so index 2 * kGroundColumns + 2.
  return m.field.ground.bytes[static_cast<std::size_t>(cy) * kGroundColumns + static_cast<std::size_t>(cx)];
}

// Above kFoulLineY the fair ground widens by one unit on each side per unit of height. With k =
// 100, x from kHomeX - 100 to kHomeX + 100 is fair, both ends included.
std::uint8_t Field_MapCode(int x, int y, std::uint8_t code) {
  if (y > kFoulLineY) return code;
  const int k = kFoulLineY - y;
  if (x < kHomeX) return x < kHomeX - k ? kGroundFoul : kGroundFair;
  return x > kHomeX + k ? kGroundFoul : kGroundFair;
}

std::uint8_t Field_GroundCodeAt(const MatchContext& m, double x, double y) {
  const std::uint8_t c = Field_CellCode(m, x, y);
  // A 4 x 4 cell is too coarse for the foul lines, so fair and foul are decided again per unit;
  // other codes stand.
  if (c == kGroundFair || c == kGroundFoul) return Field_MapCode(Trunc32(x), Trunc32(y), c);
  return c;
}

namespace {

// The batted direction lies strictly between the foul lines' 45 and 315.
bool GroundFoulDirection(const MatchContext& m) {
  int d = m.field.play.battedDirection;
  // -30 becomes 330, which is outside the foul range.
  if (d < 0) d += 360;
  return d > 45 && d < 315;
}

// 2 is beyond the fence whatever the direction, 1 foul, 0 neither. Stands, foul ground and the
// wall codes strictly between the two limits count as foul only when the batted direction is foul
// too.
std::uint8_t Zone(const MatchContext& m, std::uint8_t c) {
  const GroundMap& g = m.field.ground;
  if (c == kGroundBeyondFence) return 2;
  if (c == kGroundStands || c == kGroundFoul || (c > g.foulBandStart && c < g.lastWallCode))
    return GroundFoulDirection(m) ? 1 : 0;
  return 0;
}

}  // namespace

std::uint8_t Field_ZoneAt(const MatchContext& m, int x, int y) {
  const std::int16_t sx = static_cast<std::int16_t>(x), sy = static_cast<std::int16_t>(y);
  return Zone(m, Field_GroundCodeAt(m, sx, sy));
}

std::uint8_t Field_BallZone(const MatchContext& m) {
  const MatchActor& ball = m.actors[kActorBall];
  return Zone(m, Field_GroundCodeAt(m, ball.x, ball.y));
}

bool Field_BallOutOfPlay(const MatchContext& m) {
  const MatchActor& ball = m.actors[kActorBall];
  const std::uint8_t c = Field_CellCode(m, ball.x, ball.y);
  return c == kGroundBeyondFence || c == kGroundStands;
}

// The raw cell code is enough, since Field_MapCode only exchanges fair and foul. Points off the
// grid read as stands and so are blocked.
bool Field_IsBlockedAt(const MatchContext& m, int x, int y) {
  const std::uint8_t c = Field_CellCode(m, x, y);
  return c != kGroundFair && c != kGroundFoul;
}
