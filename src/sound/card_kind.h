#pragma once
// The kind of sound card the program drives, as the settings keep it (a signed 16-bit number).

#include <cstdint>

using CardKind = int16_t;

inline constexpr CardKind kCardNone = 0;   // no card
inline constexpr CardKind kCardSb1 = 1;    // Sound Blaster 1.x (DSP below 2.01)
inline constexpr CardKind kCardSb2 = 2;    // Sound Blaster 2.0
inline constexpr CardKind kCardSbPro = 3;  // Sound Blaster Pro
inline constexpr CardKind kCardSb16 = 4;   // Sound Blaster 16 or newer
