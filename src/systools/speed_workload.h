#pragma once
// The fixed workload of the processor speed test: floating-point steps on 6-byte reals, a few
// 80-bit steps and twenty passes of 32-bit integer work. Its results go to a sink the optimiser
// cannot drop, so every round really runs.

#include <cstdint>

struct SpeedWorkloadState {
  long double e1 = 0;  // the two 80-bit variables, set once per measurement
  long double e2 = 0;
};

// The 80-bit variables as a measurement starts them.
SpeedWorkloadState SpeedWorkloadStart();
// One round.
void SpeedWorkload(SpeedWorkloadState& state);

// What the last round left in its variables (for tests: the work is deterministic).
struct SpeedWorkloadResults {
  long double x = 0;  // the 6-byte reals X and Y, as stored
  long double y = 0;
  uint32_t first = 0;  // the two 32-bit integer variables
  uint32_t second = 0;
};
SpeedWorkloadResults LastSpeedWorkloadResults();
