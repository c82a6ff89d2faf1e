#pragma once
// What a compiled formula keeps for running (formula.h holds it; only the engine reads it).

#include <cstdint>

#include "formula/detail/run_ops.h"
#include "formula/growable_array.h"

class Formula;
using RunProgramRoutine = long double (*)(Formula&);

struct RunState {
  // The program as it runs, and its evaluation stack for values waiting on a later operand,
  // sized when compiled (element 0 is never used).
  GrowableArray<RunStep> steps;
  long double* stack = nullptr;
  RunProgramRoutine run = nullptr;  // null while the formula cannot run (no memory)
  // The routine that runs any program; `run` is it or, for a built-in formula, a routine made
  // for the shape of the program (see formula_fast_run.h), which reads these operands.
  RunProgramRoutine program_run = nullptr;
  const long double* first_operand = nullptr;
  const long double* second_operand = nullptr;
  double fast_number = 0;  // a number operand held exactly as a double, which loads faster
  uint16_t fast_code = 0;
  // The run may do the built-in + - * / and ^2 in place (see FormulaSetUp).
  bool inline_arithmetic = false;
  // The variable that FormulaSetVariable found last; a plot sets the same one at every point.
  uint16_t set_code = 0;
  long double* set_slot = nullptr;
};

// The engine's own access to a formula's members (the formula's one friend).
struct FormulaInternals;
