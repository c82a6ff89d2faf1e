#pragma once
// The program's random numbers: one generator for the whole process, seeded from the clock as
// the games and toys ask. On the headless front end the clock is virtual, so a scripted run
// draws the same numbers every time.

#include <cstdint>

// Seeds the generator from the DOS time of day (hours, minutes, seconds, hundredths).
void Randomize();
// Sets the seed directly (tests).
void SetRandomSeed(uint32_t seed);
uint32_t RandomSeed();
// An integer 0..n-1 (0 when n is 0).
uint16_t Random(uint16_t n);
// A real r with 0 <= r < 1.
double RandomReal();
