// Compiled with -fno-jump-tables (see formula_long_run.h and CMakeLists.txt).
#include "formula/formula_long_run.h"

#include "formula/formula_builtins.h"

[[gnu::flatten]] long double RunLongBuiltinProgram(Formula& formula) {
  return RunSteps(formula, builtin::InlineCalls{});
}
