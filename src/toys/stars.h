#pragma once
// "Gwiazdki": two hundred coloured stars drifting across a black window.

#include <cstdint>

inline constexpr int kStarCount = 200;
// x is kept in 128ths of a pixel; a star passing the right edge re-enters at the left.
inline constexpr uint16_t kStarUnitsPerPixel = 128;
inline constexpr uint16_t kStarWrap = 35712;

struct Star {
  uint16_t x = 0;  // 128ths of a pixel
  int16_t y = 0;
  int16_t speed = 0;  // 128ths of a pixel per frame
  uint8_t colour = 0;
};

// The star's x after one frame.
uint16_t StarAdvance(uint16_t x, int16_t speed);

// The stars window, until Esc or its close box ends it.
void StarsRun();
