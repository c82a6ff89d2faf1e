#pragma once
// A paragraph of conventional memory that stands for the sound layer's variables in the
// program's data segment, for the few of them that hardware must reach by physical address:
// the DMA test byte and word of the card test, and the word the XMS moves use for an odd last
// byte. It is allocated at its first use and kept for the rest of the run.

#include "sound/far_pointer.h"

inline constexpr uint16_t kDataAreaTestByte = 0;  // 80h: 8-bit silence
inline constexpr uint16_t kDataAreaTestWord = 2;  // 0000h: 16-bit silence
inline constexpr uint16_t kDataAreaXmsWord = 4;   // two bytes

// Null when conventional memory is exhausted.
FarPtr SoundDataArea();
// Forgets the area (the start of a run, with its memory fresh).
void ForgetSoundDataArea();
