#pragma once
// How formulas of the built-in layers run. Their operations are known, so the run calls them
// inline; a program of one or two steps (a plot of "2*x" or "Sin(x)") gets a routine of its own
// that does that work straight, without the step loop; longer ones run in the loop that suits
// them: without the function kernels when they have no function step, with a dispatch by
// compares when they are long (formula_long_run.h).

#include "formula/formula.h"

// Runs any program of a built-in formula.
long double RunBuiltinProgram(Formula& formula);

// Picks the routine for the freshly compiled program of a built-in formula and sets the
// operands it reads.
RunProgramRoutine ChooseBuiltinRun(Formula& formula);
