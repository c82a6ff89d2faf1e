#include "formula/formula_fast_run.h"

#include "formula/formula_builtins.h"
#include "formula/formula_long_run.h"
#include "formula/formula_run_steps.h"

using namespace builtin;

// The members the routines below read.
struct FastRunAccess {
  static const RunState& State(const Formula& formula) { return FormulaInternals::Run(formula); }
  static const long double& First(const Formula& formula) { return *State(formula).first_operand; }
  static const long double& Second(const Formula& formula) {
    return *State(formula).second_operand;
  }
  static double Number(const Formula& formula) { return State(formula).fast_number; }
  static uint16_t Code(const Formula& formula) { return State(formula).fast_code; }
};

namespace {

[[gnu::noinline]] long double OutOfLineFunction(uint16_t code, long double x) {
  return ScientificFunction(code, x);
}

// For programs without function steps: the function kernels, inline in RunBuiltinProgram, take
// registers and stack there that every run pays for on entry.
struct ArithmeticCalls : InlineCalls {
  long double Function(uint16_t code, long double x) { return OutOfLineFunction(code, x); }
};

[[gnu::flatten]] long double RunArithmeticProgram(Formula& formula) {
  return RunSteps(formula, ArithmeticCalls{});
}

bool HasFunctionStep(const RunStep* steps, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (steps[i].op == RunOp::kFunction) return true;
  }
  return false;
}

// One leaf: "x" or a formula folded into one number.
long double RunLeaf(Formula& formula) { return FastRunAccess::First(formula); }

// Where a pair routine finds an operand: through its pointer, or (for a number that a double holds
// exactly) in fast_number.
enum class Source { kPointer, kNumber };

template <Source From>
long double First(const Formula& formula) {
  if (From == Source::kNumber) return FastRunAccess::Number(formula);
  return FastRunAccess::First(formula);
}

template <Source From>
long double Second(const Formula& formula) {
  if (From == Source::kNumber) return FastRunAccess::Number(formula);
  return FastRunAccess::Second(formula);
}

// A leaf and one operation with the register: the second step of the program does `Action`,
// with the second operand when it takes one. The same operations in the same order as the loop.
template <RunAction Action, Source FirstFrom = Source::kPointer,
          Source SecondFrom = Source::kPointer>
[[gnu::flatten]] long double RunPair(Formula& formula) {
  long double a = First<FirstFrom>(formula);
  if constexpr (Action == RunAction::kFunction) {
    return ScientificFunction(FastRunAccess::Code(formula), a);
  } else if constexpr (Action == RunAction::kSquare) {
    return a * a;
  } else {
    long double b = Second<SecondFrom>(formula);
    if constexpr (Action == RunAction::kAdd) return a + b;
    if constexpr (Action == RunAction::kSubtract) return a - b;
    if constexpr (Action == RunAction::kMultiply) return a * b;
    if constexpr (Action == RunAction::kDivide) return b == 0 ? FormulaReportError(10) : a / b;
    if constexpr (Action == RunAction::kOperator) {
      return ComparisonOperator(FastRunAccess::Code(formula), a, b);
    }
  }
}

// A function of a leaf, for the functions plots use most.
template <uint16_t Code>
[[gnu::flatten]] long double RunFunctionOfLeaf(Formula& formula) {
  return ScientificFunction(Code, FastRunAccess::First(formula));
}

// The routine for the operations that take a second operand, with the operands' sources.
template <RunAction Action>
RunProgramRoutine WithSources(Source first, Source second) {
  if (first == Source::kNumber) return &RunPair<Action, Source::kNumber, Source::kPointer>;
  if (second == Source::kNumber) return &RunPair<Action, Source::kPointer, Source::kNumber>;
  return &RunPair<Action>;
}

// The second step of a two-step program takes its operand, if any, on the right: the reversed
// forms need a right side of more than one step.
RunProgramRoutine PairRoutine(RunAction action, uint16_t code, Source first, Source second) {
  switch (action) {
    case RunAction::kFunction:
      switch (code) {
        case kSin:
          return &RunFunctionOfLeaf<kSin>;
        case kCos:
          return &RunFunctionOfLeaf<kCos>;
        case kTan:
          return &RunFunctionOfLeaf<kTan>;
        case kSqrt:
          return &RunFunctionOfLeaf<kSqrt>;
        default:
          return &RunPair<RunAction::kFunction>;
      }
    case RunAction::kSquare:
      return &RunPair<RunAction::kSquare>;
    case RunAction::kAdd:
      return WithSources<RunAction::kAdd>(first, second);
    case RunAction::kSubtract:
      return WithSources<RunAction::kSubtract>(first, second);
    case RunAction::kMultiply:
      return WithSources<RunAction::kMultiply>(first, second);
    case RunAction::kDivide:
      return WithSources<RunAction::kDivide>(first, second);
    case RunAction::kOperator:
      return WithSources<RunAction::kOperator>(first, second);
    default:
      return nullptr;
  }
}

}  // namespace

[[gnu::flatten]] long double RunBuiltinProgram(Formula& formula) {
  return RunSteps(formula, InlineCalls{});
}

RunProgramRoutine ChooseBuiltinRun(Formula& formula) {
  RunState& state = FormulaInternals::Run(formula);
  const RunStep* steps = state.steps.Data();
  const uint32_t count = state.steps.Count();  // the end step included
  if (count > kLongProgramSteps) return &RunLongBuiltinProgram;
  if (count > 3) return HasFunctionStep(steps, count) ? &RunBuiltinProgram : &RunArithmeticProgram;
  if (count < 2 || InfoOf(steps[0].op).action != RunAction::kLoad) return &RunBuiltinProgram;
  const long double* values = FormulaInternals::Values(formula);
  const long double* pool = FormulaInternals::Pool(formula).Data();
  // Where a step's operand lives (the pool holds the numbers of the double forms too).
  auto operand_of = [&](const RunStep& step) -> const long double* {
    switch (InfoOf(step.op).operand) {
      case RunOperand::kVariable:
        return &values[step.operand];
      case RunOperand::kNumber:
      case RunOperand::kDouble:
        return &pool[step.operand];
      default:
        return nullptr;
    }
  };
  const long double* first = operand_of(steps[0]);
  if (count == 2) {
    state.first_operand = first;
    return &RunLeaf;
  }
  const RunStep& second = steps[1];
  const RunOpInfo& second_info = InfoOf(second.op);
  if (second_info.reversed || second_info.operand == RunOperand::kSpilled) {
    return &RunBuiltinProgram;
  }
  const long double* operand = operand_of(second);
  // At most one operand is a number (two would have been folded).
  Source first_from = Source::kPointer;
  Source second_from = Source::kPointer;
  if (InfoOf(steps[0].op).operand == RunOperand::kDouble) {
    first_from = Source::kNumber;
    state.fast_number = steps[0].number;
  } else if (second_info.operand == RunOperand::kDouble) {
    second_from = Source::kNumber;
    state.fast_number = second.number;
  }
  RunProgramRoutine routine = PairRoutine(second_info.action, second.code, first_from, second_from);
  if (routine == nullptr) return &RunBuiltinProgram;
  state.first_operand = first;
  state.second_operand = operand;
  state.fast_code = second.code;
  return routine;
}
