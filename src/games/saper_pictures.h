#pragma once
// Saper's built-in pictures (GetImage layout, drawn from assets/games/saper_pictures.txt).

#include <cstdint>
#include <span>

// The mine, 11 x 11; the mine that was hit, 13 x 13; a mine found after a win, 11 x 11.
extern const std::span<const uint8_t> SaperMinePicture;
extern const std::span<const uint8_t> SaperHitMinePicture;
extern const std::span<const uint8_t> SaperClearedMinePicture;
