// The parts of the C runtime the game relies on beyond the C++ library.
//
// rand and srand: every module (the program and each plug-in) links its
// own copy of platform/crt.cpp with hidden visibility, so each has its own
// generator state, starting at 1 when the module is loaded:
//   state = state * 214013 + 2531011 (mod 2^32), result = bits 16..30,
// so rand() gives 0..32767 (not RAND_MAX of the host library) and the
// first three values without srand are 41, 18467, 6334. Use the usual
// declarations from <cstdlib>; the build links this copy ahead of the
// host's.
//
// _controlfp keeps a control word for the program to read back; x86-64
// computes with SSE, so the precision bits change nothing.
#pragma once

#define _MCW_EM 0x0008001Fu
#define _MCW_RC 0x00000300u
#define _MCW_PC 0x00030000u
#define _PC_64 0x00000000u
#define _PC_53 0x00010000u
#define _PC_24 0x00020000u
#define _RC_NEAR 0x00000000u

// Sets the bits of mask to those of value and returns the new word
// (value 0, mask 0 reads it). The word starts as _PC_53 | _MCW_EM.
unsigned int _controlfp(unsigned int value, unsigned int mask);
