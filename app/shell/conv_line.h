// The stored form of conversation lines: the lines that tools/lines
// compiles from a set file (<set>.tsv) into tables of ConvLine, grouped in
// blocks and block lists. The screens' conversation runner
// (screens/commands/conv.h) and the match's bench comments play them.
#pragma once

#include <cstddef>
#include <cstdint>

// One stored line of a conversation, 263 bytes, packed.
#pragma pack(push, 1)
struct ConvLine {
  char text[256];           // CP932, zero-terminated; "\n", placeholders and colour codes allowed
  std::uint8_t left;        // left character; 0xFF nobody
  std::uint8_t right;       // right character; 0xFF nobody
  std::uint8_t left_face;   // portrait backdrop (mood) of the left character; 0xFF keeps it
  std::uint8_t right_face;  // as left_face, for the right character
  std::int8_t speaker;      // 0 left, 1 right, 3 narration (widened with its sign)
  std::uint8_t choices;     // choices this line offers; 0xFF none
  std::uint8_t background;  // MessageBackground; 0xFF keeps the previous one
};
#pragma pack(pop)
static_assert(sizeof(ConvLine) == 263);
static_assert(offsetof(ConvLine, left) == 256);
static_assert(offsetof(ConvLine, background) == 262);

// The conversation lines compiled from a set file <folder>/<set>.tsv
// (tools/lines): a block is the lines of one scene variant shown together;
// a scene variant has one or more blocks (alternatives). A screen includes
// "<folder>/<set>.tsv.h" and takes its blocks by their generated names,
// convlines::k<Set><Scene><Variant>.
struct ConvBlock {
  const ConvLine* lines;
  int count;
};
struct ConvBlockList {
  const ConvBlock* blocks;
  int count;
};
struct ConvIndexEntry {
  const char* scene;
  const char* variant;
  const ConvBlockList* list;
};
