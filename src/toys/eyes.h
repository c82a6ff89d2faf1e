#pragma once
// "Oczęta": a pair of eyes whose pupils follow the mouse pointer anywhere on the screen.

#include <cstdint>

// The eye centres in window coordinates, and how far a pupil may move from its centre.
inline constexpr int kEyeLeftX = 31;
inline constexpr int kEyeRightX = 80;
inline constexpr int kEyeY = 31;
inline constexpr int kPupilReach = 11;
inline constexpr int kPupilRadius = 5;

struct PupilCentre {
  int x = 0;
  int y = 0;
};

// Where the pupil of the eye centred at (cx, cy) sits for the pointer at (px, py): towards the
// pointer, as far as the pointer is but at most kPupilReach pixels. Window coordinates.
PupilCentre EyesPupilCentre(int cx, int cy, int px, int py);

// The eyes window at (x, y), until it is closed. Without "Oczy.bin" a message says so and no
// window opens.
void EyesRun(int16_t x, int16_t y);
