#pragma once
// How formulas of the built-in layers run. Their operations are known, so the run calls them
// inline; a program of a leaf and at most one operation (a plot of "x", "2*x" or "Sin(x)") gets
// a routine that does that work straight, without the step loop, which pays most where the
// work is least. Every longer program runs in the one loop (the benchmark showed no gain from
// variants of it for programs without functions or for long programs).

#include "formula/formula.h"

// Runs any program of a built-in formula.
long double RunBuiltinProgram(Formula& formula);

// Picks the routine for the freshly compiled program of a built-in formula and sets the
// operands it reads.
RunProgramRoutine ChooseBuiltinRun(Formula& formula);
