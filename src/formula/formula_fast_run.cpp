#include "formula/formula_fast_run.h"

#include "formula/formula_builtins.h"
#include "formula/formula_long_run.h"
#include "formula/formula_run_steps.h"

using namespace builtin;

// The members the routines below read.
struct FastRunAccess {
  static const RunStep* Steps(const Formula& formula) { return formula.run_steps.Data(); }
  static uint32_t StepCount(const Formula& formula) { return formula.run_steps.Count(); }
  static const long double* Values(const Formula& formula) { return formula.variable_values; }
  static const long double* Pool(const Formula& formula) { return formula.program_pool.Data(); }
  static const long double& First(const Formula& formula) { return *formula.first_operand; }
  static const long double& Second(const Formula& formula) { return *formula.second_operand; }
  static double Number(const Formula& formula) { return formula.fast_number; }
  static uint16_t Code(const Formula& formula) { return formula.fast_code; }
  static void SetOperands(Formula& formula, const long double* first, const long double* second,
                          uint16_t code) {
    formula.first_operand = first;
    formula.second_operand = second;
    formula.fast_code = code;
  }
  static void SetNumber(Formula& formula, double number) { formula.fast_number = number; }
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

// A leaf and one operation with the register: the second step of the program is `Op`, with the
// second operand when it takes one. The same operations in the same order as the loop.
template <RunOp Op, Source FirstFrom = Source::kPointer, Source SecondFrom = Source::kPointer>
[[gnu::flatten]] long double RunPair(Formula& formula) {
  long double a = First<FirstFrom>(formula);
  switch (Op) {
    case RunOp::kFunction:
      return ScientificFunction(FastRunAccess::Code(formula), a);
    case RunOp::kSquare:
      return a * a;
    default:
      break;
  }
  long double b = Second<SecondFrom>(formula);
  switch (Op) {
    case RunOp::kAddVariable:
    case RunOp::kAddNumber:
      return a + b;
    case RunOp::kSubtractVariable:
    case RunOp::kSubtractNumber:
      return a - b;
    case RunOp::kMultiplyVariable:
    case RunOp::kMultiplyNumber:
      return a * b;
    case RunOp::kDivideVariable:
    case RunOp::kDivideNumber:
      return b == 0 ? FormulaReportError(10) : a / b;
    case RunOp::kOperatorVariable:
    case RunOp::kOperatorNumber:
      return ComparisonOperator(FastRunAccess::Code(formula), a, b);
    default:
      return 0;  // not chosen for other steps
  }
}

// A function of a leaf, for the functions plots use most.
template <uint16_t Code>
[[gnu::flatten]] long double RunFunctionOfLeaf(Formula& formula) {
  return ScientificFunction(Code, FastRunAccess::First(formula));
}

// The routine for the operations that take a second operand, with the operands' sources.
template <RunOp Op>
RunProgramRoutine WithSources(Source first, Source second) {
  if (first == Source::kNumber) return &RunPair<Op, Source::kNumber, Source::kPointer>;
  if (second == Source::kNumber) return &RunPair<Op, Source::kPointer, Source::kNumber>;
  return &RunPair<Op>;
}

// The second step of a two-step program takes its operand, if any, on the right: the reversed
// forms need a right side of more than one step.
RunProgramRoutine PairRoutine(RunOp op, uint16_t code, Source first, Source second) {
  switch (op) {
    case RunOp::kFunction:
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
          return &RunPair<RunOp::kFunction>;
      }
    case RunOp::kSquare:
      return &RunPair<RunOp::kSquare>;
    case RunOp::kAddVariable:
    case RunOp::kAddNumber:
      return WithSources<RunOp::kAddVariable>(first, second);
    case RunOp::kSubtractVariable:
    case RunOp::kSubtractNumber:
      return WithSources<RunOp::kSubtractVariable>(first, second);
    case RunOp::kMultiplyVariable:
    case RunOp::kMultiplyNumber:
      return WithSources<RunOp::kMultiplyVariable>(first, second);
    case RunOp::kDivideVariable:
    case RunOp::kDivideNumber:
      return WithSources<RunOp::kDivideVariable>(first, second);
    case RunOp::kOperatorVariable:
    case RunOp::kOperatorNumber:
      return WithSources<RunOp::kOperatorVariable>(first, second);
    default:
      return nullptr;
  }
}

// The double forms as the pool forms they stand for (the pool holds the same numbers).
RunOp PoolForm(RunOp op) {
  switch (op) {
    case RunOp::kLoadDouble:
      return RunOp::kLoadNumber;
    case RunOp::kPushDouble:
      return RunOp::kPushNumber;
    case RunOp::kAddDouble:
      return RunOp::kAddNumber;
    case RunOp::kSubtractDouble:
      return RunOp::kSubtractNumber;
    case RunOp::kMultiplyDouble:
      return RunOp::kMultiplyNumber;
    case RunOp::kDivideDouble:
      return RunOp::kDivideNumber;
    default:
      return op;
  }
}

bool TakesOperand(RunOp op) { return op != RunOp::kFunction && op != RunOp::kSquare; }

bool OperandIsVariable(RunOp op) {
  switch (op) {
    case RunOp::kAddVariable:
    case RunOp::kSubtractVariable:
    case RunOp::kMultiplyVariable:
    case RunOp::kDivideVariable:
    case RunOp::kOperatorVariable:
      return true;
    default:
      return false;
  }
}

}  // namespace

[[gnu::flatten]] long double RunBuiltinProgram(Formula& formula) {
  return RunSteps(formula, InlineCalls{});
}

RunProgramRoutine ChooseBuiltinRun(Formula& formula) {
  const RunStep* steps = FastRunAccess::Steps(formula);
  uint32_t count = FastRunAccess::StepCount(formula);  // the end step included
  const long double* values = FastRunAccess::Values(formula);
  const long double* pool = FastRunAccess::Pool(formula);
  auto leaf = [&](const RunStep& step) -> const long double* {
    RunOp op = PoolForm(step.op);
    if (op == RunOp::kLoadVariable) return &values[step.operand];
    if (op == RunOp::kLoadNumber) return &pool[step.operand];
    return nullptr;
  };
  if (count > kLongProgramSteps) return &RunLongBuiltinProgram;
  if (count > 3) return HasFunctionStep(steps, count) ? &RunBuiltinProgram : &RunArithmeticProgram;
  if (count < 2) return &RunBuiltinProgram;
  const long double* first = leaf(steps[0]);
  if (first == nullptr) return &RunBuiltinProgram;
  if (count == 2) {
    FastRunAccess::SetOperands(formula, first, nullptr, 0);
    return &RunLeaf;
  }
  const RunOp first_op = PoolForm(steps[0].op);
  const RunOp second_op = PoolForm(steps[1].op);
  const RunStep& second = steps[1];
  const long double* operand = nullptr;
  if (TakesOperand(second_op)) {
    operand = OperandIsVariable(second_op) ? &values[second.operand] : &pool[second.operand];
  }
  // At most one operand is a number (two would have been folded).
  Source first_from = Source::kPointer;
  Source second_from = Source::kPointer;
  if (first_op == RunOp::kLoadNumber && HoldsAsDouble(*first)) {
    first_from = Source::kNumber;
    FastRunAccess::SetNumber(formula, static_cast<double>(*first));
  } else if (operand != nullptr && !OperandIsVariable(second_op) && HoldsAsDouble(*operand)) {
    second_from = Source::kNumber;
    FastRunAccess::SetNumber(formula, static_cast<double>(*operand));
  }
  RunProgramRoutine routine = PairRoutine(second_op, second.code, first_from, second_from);
  if (routine == nullptr) return &RunBuiltinProgram;
  FastRunAccess::SetOperands(formula, first, operand, second.code);
  return routine;
}
