#pragma once
// The engine's inline parts: the run loop, and the operations that run at every sample point
// of a plot (the slow paths live in formula.cpp). Included at the end of formula.h.

#include <cstring>
#include <new>

#include "formula/formula_memory.h"

class FormulaParser;

struct FormulaInternals {
  static RunState& Run(Formula& formula) { return formula.run_state; }
  static const RunState& Run(const Formula& formula) { return formula.run_state; }
  static FormulaParser*& Parser(Formula& formula) { return formula.parser; }
  static GrowableArray<ProgramStep>& Program(Formula& formula) { return formula.program; }
  static const GrowableArray<ProgramStep>& Program(const Formula& formula) {
    return formula.program;
  }
  static GrowableArray<long double>& Pool(Formula& formula) { return formula.program_pool; }
  static long double*& Values(Formula& formula) { return formula.variable_values; }
  static uint16_t& VariableCount(Formula& formula) { return formula.variable_count; }
};

// Gives a freshly constructed formula its parser, text and names (FormulaCreate's work). With
// `inline_arithmetic` the run does the built-in layers' + - * / and ^2 in place, which is right
// only for a formula whose type is exactly ScientificLayer, ComparisonLayer or ArithmeticLayer.
void FormulaSetUp(Formula* formula, std::string_view text, RunProgramRoutine run,
                  bool inline_arithmetic);

// One step's work on the register: `spilled` is the top of the evaluation stack.
template <RunAction Action, RunOperand From, bool Reversed, typename Calls>
[[gnu::always_inline]] inline long double DoStep(const RunStep& step, long double acc,
                                                 long double*& spilled,
                                                 const long double* values,
                                                 const long double* pool, Calls& calls) {
  auto operand = [&]() -> long double {
    if constexpr (From == RunOperand::kSpilled) return *spilled--;
    if constexpr (From == RunOperand::kVariable) return values[step.operand];
    if constexpr (From == RunOperand::kNumber) return pool[step.operand];
    if constexpr (From == RunOperand::kDouble) return step.number;
    return 0;
  };
  if constexpr (Action == RunAction::kLoad) {
    return operand();
  } else if constexpr (Action == RunAction::kPush) {
    *++spilled = acc;
    return operand();
  } else if constexpr (Action == RunAction::kFunction) {
    return calls.Function(step.code, acc);
  } else if constexpr (Action == RunAction::kSquare) {
    return acc * acc;
  } else if constexpr (Action == RunAction::kEnd) {
    return acc;
  } else {
    // A spilled value was computed first, so it is the left side.
    const long double other = operand();
    const bool other_left = Reversed || From == RunOperand::kSpilled;
    const long double left = other_left ? other : acc;
    const long double right = other_left ? acc : other;
    if constexpr (Action == RunAction::kAdd) return left + right;
    if constexpr (Action == RunAction::kSubtract) return left - right;
    if constexpr (Action == RunAction::kMultiply) return left * right;
    if constexpr (Action == RunAction::kDivide) {
      return right == 0 ? FormulaReportError(10) : left / right;
    }
    if constexpr (Action == RunAction::kOperator) return calls.Operator(step.code, left, right);
  }
}

// Runs the run steps with `calls.Function(code, x)` and `calls.Operator(code, a, b)` for the
// function and operator steps. Operations run in the order of the postfix program, except that
// an operand which is a plain variable or number is read when its operator runs, which changes
// nothing since reading raises no error.
template <typename Calls>
long double RunSteps(Formula& formula, Calls calls) {
  RunState& state = FormulaInternals::Run(formula);
  const RunStep* step = state.steps.Data();
  const long double* values = FormulaInternals::Values(formula);
  const long double* pool = FormulaInternals::Pool(formula).Data();
  // The compile checked the program: the stack holds every value spilled, every slot and pool
  // index is valid, and the last step is the end step.
  long double* spilled = state.stack;
  long double acc = 0;  // what an empty program yields
  // The loop stops at the end step by its place, which a predictable loop branch tells, rather
  // than by a dispatch on it.
  const RunStep* end = step + state.steps.Count() - 1;
  for (; step != end; ++step) {
    switch (step->op) {
#define WT_FORMULA_RUN_OP_CASE(name, action, from, reversed)                              \
  case RunOp::name:                                                                       \
    acc = DoStep<RunAction::action, RunOperand::from, reversed>(*step, acc, spilled, values, \
                                                                pool, calls);             \
    break;
      WT_FORMULA_RUN_OPS(WT_FORMULA_RUN_OP_CASE)
#undef WT_FORMULA_RUN_OP_CASE
      default:
        // Every step was made by the compile, and every operation has its case above: saying
        // so spares the dispatch a range check at every step.
        __builtin_unreachable();
    }
  }
  return acc;
}

// Runs the program of a formula whose dynamic type is exactly Layer. The layer's operations
// are called directly rather than through the virtual table so that they can inline into the
// loop; the result is the same as the virtual call for that type.
template <typename Layer>
long double RunProgram(Formula& formula) {
  struct Calls {
    Layer& layer;
    long double Function(uint16_t code, long double x) {
      return layer.Layer::EvalFunction(code, x);
    }
    long double Operator(uint16_t code, long double a, long double b) {
      return layer.Layer::EvalOperator(code, a, b);
    }
  };
  return RunSteps(formula, Calls{static_cast<Layer&>(formula)});
}

bool FormulaSetVariableBySearch(Formula* formula, uint16_t code, long double value);
long double FormulaCannotRun();

inline bool FormulaSetVariable(Formula* formula, uint16_t code, long double value) {
  RunState& state = FormulaInternals::Run(*formula);
  if (state.set_slot != nullptr && state.set_code == code) {
    *state.set_slot = value;
    return true;
  }
  return FormulaSetVariableBySearch(formula, code, value);
}

inline long double FormulaEvaluate(Formula* formula) {
  if (FormulaErrorCode != 0) return 0;
  RunState& state = FormulaInternals::Run(*formula);
  if (state.run == nullptr) return FormulaCannotRun();
  return state.run(*formula);
}

inline uint8_t TakeFormulaError() {
  uint8_t code = FormulaErrorCode;
  FormulaErrorCode = 0;
  return code;
}

template <typename Layer>
Layer* FormulaCreate(std::string_view text) {
  static_assert(alignof(Layer) <= alignof(std::max_align_t));
  void* block = FormulaAllocate(sizeof(Layer));
  if (block == nullptr) {
    FormulaErrorCode = 2;
    return nullptr;
  }
  std::memset(block, 0, sizeof(Layer));  // the object starts zero-filled
  Layer* formula = new (block) Layer();
  FormulaSetUp(formula, text, &RunProgram<Layer>, false);
  return formula;
}
