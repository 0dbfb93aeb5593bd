// The codes of the tactics packet: the bytes a substitution window's commit
// or cancel writes for the peer of an internet match, and that the peer's
// receiver reads. Header-only and free of every other match header, so the
// network's wire code can name the same codes.
#pragma once

#include <cstddef>
#include <cstdint>

// The packet is 512 bytes; its type on the peer link is 5.
constexpr std::size_t kTacticsPacketBytes = 512;
constexpr std::uint8_t kTacticsPacketType = 5;

// Byte 0 of the packet after a commit, by what the commit changed.
// 50: byte 1 the pinch hitter's index in the roster.
constexpr std::uint8_t kTacticsPinchHitter = 50;
// 51: a block of three bytes per runner replaced: 51, the base 1..3, the new
// runner's player index (base and index 255 when no runner was replaced).
// The blocks follow one another from byte 0; a block whose code byte is 0
// ends the list.
constexpr std::uint8_t kTacticsPinchRunner = 51;
constexpr std::size_t kTacticsRunnerBlockBytes = 3;
// 52 after a pitcher change, 53 after a defensive change: bytes 1..9 hold
// the player at fielding position 0..8 (byte 1 + p).
constexpr std::uint8_t kTacticsPitcherChange = 52;
constexpr std::uint8_t kTacticsDefenceChange = 53;
// The window was cancelled; nothing changed.
constexpr std::uint8_t kTacticsCancelled = 100;
