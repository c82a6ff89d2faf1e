#pragma once
// "Art Line": three coloured pentagons whose corners bounce around a black window.

#include <array>
#include <cstdint>

inline constexpr int kArtLineWidth = 250;
inline constexpr int kArtLineHeight = 180;

struct ArtLineCorner {
  int16_t x = 0;
  int16_t y = 0;
  int16_t dx = 0;
  int16_t dy = 0;
};

using ArtLinePentagon = std::array<ArtLineCorner, 5>;

struct ArtLineShape {
  uint8_t colour = 0;
  ArtLinePentagon corners{};
};

// The three pentagons as every run starts them.
const std::array<ArtLineShape, 3>& ArtLineStart();

// One frame's move of a corner: the velocity is added, then a coordinate beyond the window
// (x above 249 or below 0, y above 179 or below 0) turns its velocity round. The position is
// not clamped, so a corner may lie one step outside for a frame.
void ArtLineMove(ArtLineCorner& corner);

// The line-art window, until Esc or its close box ends it.
void ArtLineRun();
