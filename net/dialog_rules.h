// The rules behind the network mode's small boxes, as plain functions: which
// wait texts may be cancelled, what the user box and the direct box accept,
// the side a direct connection takes, and the member
// picture's chart points and its row of trophies and medals.
#pragma once

#include <cstdint>
#include <vector>

// The wait box's Cancel button is hidden for the waits that cannot be
// abandoned (room table, login, room change, match preparation).
bool NetWait_CancelShown(const char* text_cp932);

// The address word of the side rule: the four octets in network order read
// as one little-endian 32-bit number, compared as a signed integer.
std::int32_t Net_AddressWord(std::uint32_t address);

enum class DirectSide { Host, Client, Refused };

// Which side this machine takes against the opponent typed in the direct
// box: the smaller address word hosts, on equal words the smaller port;
// the same address and port is refused. Both machines reach opposite sides.
DirectSide Net_DirectSide(std::uint32_t own_address, std::uint16_t own_port, std::uint32_t peer_address,
                          std::uint16_t peer_port);

// A port typed into a box: usable from 1 to 65535.
bool Net_PortUsable(long typed);
// An opponent's address typed into the direct box: not 0.0.0.0, not a
// broadcast or multicast address (first octet 224 and up).
bool Net_PeerAddressUsable(std::uint32_t address);

// The handle name typed into the user box, as stored: at most 15 bytes, cut
// on a character boundary. Empty when nothing usable was typed.
void Net_CutHandleName(const char* typed, char out[16]);

// A point of the member picture's radar chart.
struct ChartPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ChartPoint&) const = default;
};
// The point of `grade` on axis 0..7 (clockwise from the top) around the
// centre. Grades outside 0..6 come from other machines: they are clamped.
ChartPoint Net_ChartPoint(int axis, int grade, int centre_x, int centre_y);

// One picture of the trophies-and-medals row.
struct MedalRowItem {
  bool trophy = false;
  int x = 0;  // from the row's left
};
// A trophy for every 50 wins, a medal for every further 5, at most eleven
// pictures, centred in the row's 356 pixels.
std::vector<MedalRowItem> Net_MedalRow(std::uint32_t wins);
