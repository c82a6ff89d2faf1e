/*
 * Re-encodes a postfix program as steps for a register with a stack behind it, so that operators
 * can take leaf operands directly. BuildRunSteps first scans forward to find where each step's
 * subexpression begins; the Builder then recurses from the last step, using those starts to split
 * an operator into its two operands. (a+b)*c thus becomes load a, add b, multiply by c. The peak
 * number of live values met on the way gives the stack size returned.
 */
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

  // Whether the leaf is a number that the double forms can carry.
  bool IsDouble(uint32_t i) const {
    // The variable test must come before the pool lookup: a variable's operand is a slot index and
    // would pick an unrelated literal.
    return inline_arithmetic && !IsVariable(i) && HoldsAsDouble(pool[Operand(i)]);
  }

  // A leaf's 0-based operand index.
  uint16_t Operand(uint32_t i) const { return static_cast<uint16_t>(program[i].value - 1); }
  bool IsVariable(uint32_t i) const { return program[i].kind == TokenKind::kVariable; }

  void EmitLeaf(uint32_t i) {
    bool variable = IsVariable(i);
    if (IsDouble(i)) {
      auto number = static_cast<double>(pool[Operand(i)]);
      // The first value is loaded into the empty register; a later one is pushed, because a left
      // operand is still waiting there.
      Append(live == 0 ? RunOp::kLoadDouble : RunOp::kPushDouble, 0, Operand(i), number);
    } else if (live == 0) {
      Append(variable ? RunOp::kLoadVariable : RunOp::kLoadNumber, 0, Operand(i));
    } else {
      Append(variable ? RunOp::kPushVariable : RunOp::kPushNumber, 0, Operand(i));
    }
    ++live;
    if (live > most_live) most_live = live;
  }

  // acc = acc op leaf, or acc = leaf op acc when `reverse`.
  void EmitWithLeaf(uint16_t code, uint32_t leaf, bool reverse) {
    // The leaf is part of the operator's step and never a live value of its own, so live and
    // most_live do not change here.
    bool variable = IsVariable(leaf);
    uint16_t operand = Operand(leaf);
    RunOp op = reverse ? (variable ? RunOp::kReverseVariable : RunOp::kReverseNumber)
                       : (variable ? RunOp::kOperatorVariable : RunOp::kOperatorNumber);
    if (inline_arithmetic) {
      // Sums and products commute exactly, so the reverse forms are the plain ones.
      switch (code) {
        case kPlus:
          op = variable ? RunOp::kAddVariable : RunOp::kAddNumber;
          break;
        case kTimes:
          op = variable ? RunOp::kMultiplyVariable : RunOp::kMultiplyNumber;
          break;
        case kMinus:
          op = reverse ? (variable ? RunOp::kSubtractFromVariable : RunOp::kSubtractFromNumber)
                       : (variable ? RunOp::kSubtractVariable : RunOp::kSubtractNumber);
          break;
        case kDivide:
          op = reverse ? (variable ? RunOp::kDivideVariableBy : RunOp::kDivideNumberBy)
                       : (variable ? RunOp::kDivideVariable : RunOp::kDivideNumber);
          break;
        case kPower:
          // Only a literal exponent equal to 2 becomes a square: 2^x arrives reversed and x^y has
          // a variable, so both keep the general operator step.
          if (!reverse && !variable && pool[operand] == 2) op = RunOp::kSquare;
          break;
        default:
          break;
      }
      // Must follow the choice above, since it maps number forms to double forms. An operation
      // without a double form, such as x^3, keeps its op and still carries its code and pool
      // index.
      if (IsDouble(leaf)) {
        switch (op) {
          case RunOp::kAddNumber:
            op = RunOp::kAddDouble;
            break;
          case RunOp::kSubtractNumber:
            op = RunOp::kSubtractDouble;
            break;
          case RunOp::kSubtractFromNumber:
            op = RunOp::kSubtractFromDouble;
            break;
          case RunOp::kMultiplyNumber:
            op = RunOp::kMultiplyDouble;
            break;
          case RunOp::kDivideNumber:
            op = RunOp::kDivideDouble;
            break;
          case RunOp::kDivideNumberBy:
            op = RunOp::kDivideDoubleBy;
            break;
          default:
            break;
        }
        Append(op, code, operand, static_cast<double>(pool[operand]));
        return;
      }
    }
    Append(op, code, operand);
  }

  void EmitOperator(uint16_t code) {
    RunOp op = RunOp::kOperator;
    if (inline_arithmetic) {
      if (code == kPlus) op = RunOp::kAdd;
      if (code == kMinus) op = RunOp::kSubtract;
      if (code == kTimes) op = RunOp::kMultiply;
      if (code == kDivide) op = RunOp::kDivide;
    }
    Append(op, code, 0);
    // Two operands become one result: (a+b)*(c+d) peaks at two live values and ends with one.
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
