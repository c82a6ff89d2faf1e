#include "formula/formula_fast_run.h"

#include "formula/formula_builtins.h"
#include "formula/formula_run_steps.h"

using namespace builtin;

namespace {

const RunState& State(const Formula& formula) { return FormulaInternals::Run(formula); }

// Where a short routine finds an operand: through its pointer, or (for a number that a double
// holds exactly) in fast_number.
enum class Source { kPointer, kNumber };

template <Source From>
long double First(const Formula& formula) {
  if (From == Source::kNumber) return State(formula).fast_number;
  return *State(formula).first_operand;
}

template <Source From>
long double Second(const Formula& formula) {
  if (From == Source::kNumber) return State(formula).fast_number;
  return *State(formula).second_operand;
}

// A leaf and at most one operation with the register: the program's second step, if any, does
// `Action` (kLoad: there is none), with the second operand when it takes one. The same
// operations in the same order as the loop.
template <RunAction Action, Source FirstFrom = Source::kPointer,
          Source SecondFrom = Source::kPointer>
[[gnu::flatten]] long double RunShort(Formula& formula) {
  long double a = First<FirstFrom>(formula);
  if constexpr (Action == RunAction::kLoad) {
    return a;
  } else if constexpr (Action == RunAction::kFunction) {
    return ScientificFunction(State(formula).fast_code, a);
  } else if constexpr (Action == RunAction::kSquare) {
    return a * a;
  } else {
    long double b = Second<SecondFrom>(formula);
    if constexpr (Action == RunAction::kAdd) return a + b;
    if constexpr (Action == RunAction::kSubtract) return a - b;
    if constexpr (Action == RunAction::kMultiply) return a * b;
    if constexpr (Action == RunAction::kDivide) return b == 0 ? FormulaReportError(10) : a / b;
    if constexpr (Action == RunAction::kOperator) {
      return ComparisonOperator(State(formula).fast_code, a, b);
    }
  }
}

// The routine for the operations that take a second operand, with the operands' sources.
template <RunAction Action>
RunProgramRoutine WithSources(Source first, Source second) {
  if (first == Source::kNumber) return &RunShort<Action, Source::kNumber, Source::kPointer>;
  if (second == Source::kNumber) return &RunShort<Action, Source::kPointer, Source::kNumber>;
  return &RunShort<Action>;
}

// The second step of a two-step program takes its operand, if any, on the right: the reversed
// forms need a right side of more than one step.
RunProgramRoutine ShortRoutine(RunAction action, Source first, Source second) {
  switch (action) {
    case RunAction::kLoad:
      return &RunShort<RunAction::kLoad>;
    case RunAction::kFunction:
      return &RunShort<RunAction::kFunction>;
    case RunAction::kSquare:
      return &RunShort<RunAction::kSquare>;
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
  if (count < 2 || count > 3 || InfoOf(steps[0].op).action != RunAction::kLoad) {
    return &RunBuiltinProgram;
  }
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
  const RunStep& first = steps[0];
  const RunStep& second = steps[1];  // the end step when there is no operation
  const RunOpInfo& second_info = InfoOf(second.op);
  RunAction action = count == 2 ? RunAction::kLoad : second_info.action;
  if (action != RunAction::kLoad &&
      (second_info.reversed || second_info.operand == RunOperand::kSpilled)) {
    return &RunBuiltinProgram;
  }
  // At most one operand is a number (two would have been folded).
  Source first_from = Source::kPointer;
  Source second_from = Source::kPointer;
  if (action != RunAction::kLoad && InfoOf(first.op).operand == RunOperand::kDouble) {
    first_from = Source::kNumber;
    state.fast_number = first.number;
  } else if (action != RunAction::kLoad && second_info.operand == RunOperand::kDouble) {
    second_from = Source::kNumber;
    state.fast_number = second.number;
  }
  RunProgramRoutine routine = ShortRoutine(action, first_from, second_from);
  if (routine == nullptr) return &RunBuiltinProgram;
  state.first_operand = operand_of(first);
  state.second_operand = action == RunAction::kLoad ? nullptr : operand_of(second);
  state.fast_code = second.code;
  return routine;
}
