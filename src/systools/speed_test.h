#pragma once
// The processor speed test: rounds of the fixed workload counted over 72 timer ticks, the index
// drawn as a bar chart beside five reference processors.

#include <array>
#include <cstdint>

// The index is kept in 32 bits: any host of today runs far past what 16 bits hold.
struct SpeedReference {
  uint32_t value = 0;
  int16_t position = 0;  // of the bar within the chart
  uint8_t colour = 0;
  const char* label = nullptr;  // markup, code page 852
};

inline constexpr int kSpeedReferenceCount = 6;
// Row 1 is the measured machine (its value is filled in), rows 2..6 the reference processors.
const std::array<SpeedReference, kSpeedReferenceCount>& SpeedReferences();

inline constexpr uint32_t kSpeedTicks = 72;
// The fastest reference processor; the scale never drops below it.
inline constexpr uint32_t kFastestReference = 1164;
// The chart's full height in pixels; a bar is capped here, with a mark that it goes beyond.
inline constexpr int kSpeedChartHeight = 130;

// Rounds of SpeedWorkload completed while the BIOS tick count advanced by 72 ticks (counted
// change by change, so the wrap at midnight neither hangs the loop nor ends it at once).
uint32_t SpeedCountRounds();
// d = Round(rounds / 20), an exact half to the even neighbour.
uint32_t SpeedIndexOf(uint32_t rounds);
// The first chart limit above max(index, 1164), or 20000.
uint32_t SpeedScaleLimit(uint32_t index);
// Round(value * 130 / limit), not capped.
uint32_t SpeedBarHeight(uint32_t value, uint32_t limit);

// Measures and draws the chart with its top-left corner at (x, y) of the viewport. Returns
// the measured index.
uint32_t SpeedTest(int x, int y);
// Draws the chart for a known index (the second half of SpeedTest).
void SpeedDrawChart(int x, int y, uint32_t index);
