#include "formula/formula_run_steps.h"

#include "formula/formula_builtin_codes.h"
#include "formula/formula_memory.h"

namespace {

constexpr uint32_t kRunStepsRoom = 50;
constexpr uint32_t kRunStepsGrowth = 50;

// The built-in operators that run in place.
using builtin::kDivide;
using builtin::kMinus;
using builtin::kPlus;
using builtin::kPower;
using builtin::kTimes;

struct Builder {
  const GrowableArray<ProgramStep>& program;
  const GrowableArray<long double>& pool;
  bool inline_arithmetic;
  GrowableArray<RunStep>& out;
  uint32_t* start;  // per step: the index of the first step of its subexpression
  uint32_t live = 0;  // values on the stack, the register included
  uint32_t most_live = 0;
  // Stays set after the first failed append, so one check at the end is enough.
  bool failed = false;

  bool IsLeaf(uint32_t i) const {
    return program[i].kind == TokenKind::kVariable || program[i].kind == TokenKind::kNumber;
  }

  void Append(RunOp op, uint16_t code, uint16_t operand, double number = 0) {
    if (!out.Append(RunStep{op, code, operand, number})) failed = true;
  }

  // A leaf's 0-based operand index.
  uint16_t Operand(uint32_t i) const { return static_cast<uint16_t>(program[i].value - 1); }
  bool IsVariable(uint32_t i) const { return program[i].kind == TokenKind::kVariable; }

  // Where a leaf's value is read from: a number that a double holds exactly rides in the step
  // itself, in the formulas whose double forms are allowed.
  RunOperand SourceOf(uint32_t leaf) const {
    if (IsVariable(leaf)) return RunOperand::kVariable;
    if (inline_arithmetic && HoldsAsDouble(pool[Operand(leaf)])) return RunOperand::kDouble;
    return RunOperand::kNumber;
  }

  // The in-place action for an operator code.
  RunAction ActionOf(uint16_t code) const {
    if (!inline_arithmetic) return RunAction::kOperator;
    switch (code) {
      case kPlus:
        return RunAction::kAdd;
      case kMinus:
        return RunAction::kSubtract;
      case kTimes:
        return RunAction::kMultiply;
      case kDivide:
        return RunAction::kDivide;
      default:
        return RunAction::kOperator;
    }
  }

  // The table's step for the action: sums and products commute exactly, so their reversed
  // forms are the plain ones; a double operand falls back to the pool, and an action the table
  // lacks for this operand to the layer's operator.
  RunOp Choose(RunAction action, RunOperand from, bool reversed) const {
    if (action == RunAction::kAdd || action == RunAction::kMultiply) reversed = false;
    RunOp op = RunOp::kEnd;
    if (FindRunOp(action, from, reversed, op)) return op;
    if (from == RunOperand::kDouble && FindRunOp(action, RunOperand::kNumber, reversed, op)) {
      return op;
    }
    if (from == RunOperand::kDouble) from = RunOperand::kNumber;
    FindRunOp(RunAction::kOperator, from, reversed, op);
    return op;
  }

  void AppendWithOperand(RunOp op, uint16_t code, uint32_t leaf) {
    uint16_t operand = Operand(leaf);
    double number = 0;
    if (InfoOf(op).operand == RunOperand::kDouble) number = static_cast<double>(pool[operand]);
    Append(op, code, operand, number);
  }

  void EmitLeaf(uint32_t i) {
    AppendWithOperand(Choose(live == 0 ? RunAction::kLoad : RunAction::kPush, SourceOf(i), false),
                      0, i);
    ++live;
    if (live > most_live) most_live = live;
  }

  // acc = acc op leaf, or acc = leaf op acc when `reverse`.
  void EmitWithLeaf(uint16_t code, uint32_t leaf, bool reverse) {
    if (inline_arithmetic && code == kPower && !reverse && !IsVariable(leaf) &&
        pool[Operand(leaf)] == 2) {
      Append(Choose(RunAction::kSquare, RunOperand::kNone, false), code, Operand(leaf));
      return;
    }
    AppendWithOperand(Choose(ActionOf(code), SourceOf(leaf), reverse), code, leaf);
  }

  void EmitOperator(uint16_t code) {
    Append(Choose(ActionOf(code), RunOperand::kSpilled, false), code, 0);
    --live;
  }

  // Emits the subexpression that ends at step i.
  void Emit(uint32_t i) {
    if (failed) return;
    const ProgramStep& step = program[i];
    switch (step.kind) {
      case TokenKind::kVariable:
      case TokenKind::kNumber:
        EmitLeaf(i);
        return;
      case TokenKind::kFunction:
        Emit(i - 1);
        Append(RunOp::kFunction, step.value, 0);
        return;
      case TokenKind::kOperator: {
        uint32_t right = i - 1;
        // The right operand spans start[right] to i - 1, so the left one ends just before it. In
        // "a b c * +" the final operator has right = 3, start[3] = 1 and left = 0.
        uint32_t left = start[right] - 1;
        if (IsLeaf(right)) {
          Emit(left);
          EmitWithLeaf(step.value, right, false);
        } else if (IsLeaf(left)) {
          // Running the right side first saves the leaf a stack place: a-(b*c) becomes load b,
          // multiply by c, subtract from a.
          Emit(right);
          EmitWithLeaf(step.value, left, true);
        } else {
          Emit(left);
          Emit(right);
          EmitOperator(step.value);
        }
        return;
      }
      case TokenKind::kEnd:
        return;
    }
  }
};

}  // namespace

uint32_t BuildRunSteps(const GrowableArray<ProgramStep>& program,
                       const GrowableArray<long double>& pool, bool inline_arithmetic,
                       GrowableArray<RunStep>& run_steps) {
  if (!run_steps.Make(kRunStepsRoom, kRunStepsGrowth)) return 0;
  uint32_t count = 0;  // steps before the end step
  while (count < program.Count() && program[count].kind != TokenKind::kEnd) ++count;

  auto* start = static_cast<uint32_t*>(FormulaAllocate(sizeof(uint32_t) * (count + 1)));
  if (start == nullptr) return 0;
  // Where each subexpression begins, found with a stack of the subexpressions so far.
  auto* pending = static_cast<uint32_t*>(FormulaAllocate(sizeof(uint32_t) * (count + 1)));
  if (pending == nullptr) {
    FormulaRelease(start);
    return 0;
  }
  uint32_t depth = 0;
  for (uint32_t i = 0; i < count; ++i) {
    switch (program[i].kind) {
      case TokenKind::kFunction:
        start[i] = start[pending[depth - 1]];
        pending[depth - 1] = i;
        break;
      case TokenKind::kOperator:
        // Drops the right operand; the left one's start becomes that of the whole. In "a b c * +"
        // step 3 starts at 1 and step 4 at 0.
        --depth;
        start[i] = start[pending[depth - 1]];
        pending[depth - 1] = i;
        break;
      default:
        start[i] = i;
        pending[depth++] = i;
        break;
    }
  }
  FormulaRelease(pending);

  // The builder only borrows start, which must stay allocated until Emit returns.
  Builder builder{program, pool, inline_arithmetic, run_steps, start};
  if (count > 0) builder.Emit(count - 1);
  builder.Append(RunOp::kEnd, 0, 0);
  FormulaRelease(start);
  if (builder.failed) return 0;
  // Even an empty program gives 1, so 0 always means that memory failed.
  return builder.most_live + 1;  // element 0 is never used
}
