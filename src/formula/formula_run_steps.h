#pragma once
// Re-encoding a linked postfix program into the steps that RunProgram executes.

#include <cmath>
#include <cstdint>
#include <limits>

#include "formula/formula.h"
#include "formula/growable_array.h"

// Fills `run_steps` from `program` (well formed: every step has its operands, the end step
// last). `pool` is the program's literal pool; `inline_arithmetic` allows the in-place
// + - * / and ^2, which is right only for formulas whose type is one of the built-in layers.
// Returns the size of the evaluation stack the steps need, or 0 when memory fails.
uint32_t BuildRunSteps(const GrowableArray<ProgramStep>& program,
                       const GrowableArray<long double>& pool, bool inline_arithmetic,
                       GrowableArray<RunStep>& run_steps);


// Whether a double holds the number exactly (never NaN, which equals nothing).
inline bool HoldsAsDouble(long double number) {
  if (!(std::fabs(number) <= std::numeric_limits<double>::max())) return false;
  return static_cast<long double>(static_cast<double>(number)) == number;
}
