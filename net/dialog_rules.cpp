/*
 * Decides what the network boxes accept and where their pictures go, from arguments alone and
 * without keeping state. Text is handled as CP932 bytes, so searching and cutting must respect
 * two-byte characters. Addresses keep the first octet in the low byte, and the side rule and the
 * address check both build on that layout.
 */
#include "net/dialog_rules.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "net/wire/text.h"
#include "platform/cp932.h"

namespace {

// True when the CP932 text holds `word` starting on a character boundary.
bool ContainsWord(const char* text, std::string_view word) {
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n;) {
    if (n - i >= word.size() && std::memcmp(text + i, word.data(), word.size()) == 0) return true;
    const auto b = static_cast<unsigned char>(text[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    // A trail byte can equal another character's first byte, so pairs are skipped whole. A lead
    // byte at the very end advances by one, which keeps i within n.
    i += lead && i + 1 < n ? 2 : 1;
  }
  return false;
}

}  // namespace

bool NetWait_CancelShown(const char* text) {
  if (text == nullptr) return true;
  static const char* const kFixedWaits[] = {Sj("部屋情報"), Sj("ログイン"), Sj("部屋変更"), Sj("対戦準備")};
  for (const char* w : kFixedWaits)
    if (ContainsWord(text, w)) return false;
  return true;
}

std::int32_t Net_AddressWord(std::uint32_t address) { return static_cast<std::int32_t>(address); }

DirectSide Net_DirectSide(std::uint32_t own_address, std::uint16_t own_port, std::uint32_t peer_address,
                          std::uint16_t peer_port) {
  if (own_address == peer_address && own_port == peer_port) return DirectSide::Refused;
  const std::int32_t own = Net_AddressWord(own_address), peer = Net_AddressWord(peer_address);
  if (own < peer || (own == peer && own_port < peer_port)) return DirectSide::Host;
  return DirectSide::Client;
}

bool Net_PortUsable(long typed) { return typed >= 1 && typed <= 65535; }

bool Net_PeerAddressUsable(std::uint32_t address) {
  if (address == 0) return false;
  return (address & 0xFF) < 224;  // the first octet sits in the low byte
}

void Net_CutHandleName(const char* typed, char out[16]) {
  std::memset(out, 0, 16);
  if (typed == nullptr) return;
  // Byte 15 stays zero from the memset; the copy may split a two-byte character, hence the cut
  // after it.
  std::strncpy(out, typed, 15);
  Str_CutTrailingLeadByte(out);
}

ChartPoint Net_ChartPoint(int axis, int grade, int cx, int cy) {
  const int g = std::clamp(grade, 0, 6);
  if (g == 0) return {cx, cy};
  // Grade 6 lies 43 pixels out on a straight axis and 30 by 30 on a diagonal.
  const int straight = 7 * g + 1, slant = 5 * g;
  switch (axis & 7) {
    case 0:
      return {cx, cy - straight};
    case 1:
      return {cx + slant, cy - slant};
    case 2:
      return {cx + straight, cy};
    case 3:
      return {cx + slant, cy + slant};
    case 4:
      return {cx, cy + straight};
    case 5:
      return {cx - slant, cy + slant};
    case 6:
      return {cx - straight, cy};
    default:
      return {cx - slant, cy - slant};
  }
}

std::vector<MedalRowItem> Net_MedalRow(std::uint32_t wins) {
  // 112 wins give 2 trophies and 22 % 10 = 2 medals, so four pictures start at (356 - 128) / 2 =
  // 114.
  std::uint32_t trophies = wins / 50;
  std::uint32_t medals = (wins / 5) % 10;
  const int n = static_cast<int>(std::min<std::uint32_t>(trophies + medals, 11));
  const int start = (356 - 32 * n) / 2;
  std::vector<MedalRowItem> row;
  for (int i = 0; i < n; ++i) {
    const bool trophy = trophies > 0;
    if (trophy) {
      --trophies;
    } else {
      --medals;
    }
    row.push_back({trophy, start + 32 * i});
  }
  return row;
}
