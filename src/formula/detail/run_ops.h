#pragma once
// The operations of a running program, described once. A compiled formula keeps the value of
// the innermost operation in a register (the accumulator); each run step does one action with
// it and at most one operand, taken from the evaluation stack (a value spilled while a later
// operand was computed), a variable's slot, the literal pool, or the step itself (a number that
// a double holds exactly: the x87 unit loads a double several times faster than an extended
// value). The table below lists every step the run knows; the builder picks from it, the run
// loop has one case per line, and the routines of short programs read the same descriptions.

#include <cstdint>

// What a step does; `acc` is the register, `operand` the step's operand.
enum class RunAction : uint8_t {
  kEnd,
  kLoad,      // acc = operand                  (nothing waiting below)
  kPush,      // spill acc, acc = operand
  kFunction,  // acc = f(acc), through the layer
  kOperator,  // acc = acc op operand, through the layer
  kAdd,       // the built-in + - * / and ^2, done in place (only in formulas made by
  kSubtract,  // FormulaCreate(text), whose operations are known)
  kMultiply,
  kDivide,
  kSquare,  // the last action (RunOpIndex counts up to it)
};

// Where a step's operand comes from.
enum class RunOperand : uint8_t {
  kNone,
  kSpilled,   // the value spilled last (it is the left operand)
  kVariable,  // a variable's slot
  kNumber,    // the literal pool
  kDouble,    // the step's own double (the last: RunOpIndex counts up to it)
};

// name, action, operand, reversed (the operand is the left side: acc = operand op acc).
#define WT_FORMULA_RUN_OPS(X)                               \
  X(kEnd, kEnd, kNone, false)                               \
  X(kLoadVariable, kLoad, kVariable, false)                 \
  X(kLoadNumber, kLoad, kNumber, false)                     \
  X(kLoadDouble, kLoad, kDouble, false)                     \
  X(kPushVariable, kPush, kVariable, false)                 \
  X(kPushNumber, kPush, kNumber, false)                     \
  X(kPushDouble, kPush, kDouble, false)                     \
  X(kFunction, kFunction, kNone, false)                     \
  X(kOperator, kOperator, kSpilled, false)                  \
  X(kOperatorVariable, kOperator, kVariable, false)         \
  X(kOperatorNumber, kOperator, kNumber, false)             \
  X(kReverseVariable, kOperator, kVariable, true)           \
  X(kReverseNumber, kOperator, kNumber, true)               \
  X(kAdd, kAdd, kSpilled, false)                            \
  X(kAddVariable, kAdd, kVariable, false)                   \
  X(kAddNumber, kAdd, kNumber, false)                       \
  X(kAddDouble, kAdd, kDouble, false)                       \
  X(kSubtract, kSubtract, kSpilled, false)                  \
  X(kSubtractVariable, kSubtract, kVariable, false)         \
  X(kSubtractNumber, kSubtract, kNumber, false)             \
  X(kSubtractDouble, kSubtract, kDouble, false)             \
  X(kSubtractFromVariable, kSubtract, kVariable, true)      \
  X(kSubtractFromNumber, kSubtract, kNumber, true)          \
  X(kSubtractFromDouble, kSubtract, kDouble, true)          \
  X(kMultiply, kMultiply, kSpilled, false)                  \
  X(kMultiplyVariable, kMultiply, kVariable, false)         \
  X(kMultiplyNumber, kMultiply, kNumber, false)             \
  X(kMultiplyDouble, kMultiply, kDouble, false)             \
  X(kDivide, kDivide, kSpilled, false)                      \
  X(kDivideVariable, kDivide, kVariable, false)             \
  X(kDivideNumber, kDivide, kNumber, false)                 \
  X(kDivideDouble, kDivide, kDouble, false)                 \
  X(kDivideVariableBy, kDivide, kVariable, true)            \
  X(kDivideNumberBy, kDivide, kNumber, true)                \
  X(kDivideDoubleBy, kDivide, kDouble, true)                \
  X(kSquare, kSquare, kNone, false)

enum class RunOp : uint8_t {
#define WT_FORMULA_RUN_OP_NAME(name, action, operand, reversed) name,
  WT_FORMULA_RUN_OPS(WT_FORMULA_RUN_OP_NAME)
#undef WT_FORMULA_RUN_OP_NAME
};

struct RunOpInfo {
  RunOp op;
  RunAction action;
  RunOperand operand;
  bool reversed;
};

inline constexpr RunOpInfo kRunOps[] = {
#define WT_FORMULA_RUN_OP_INFO(name, action, operand, reversed) \
  {RunOp::name, RunAction::action, RunOperand::operand, reversed},
    WT_FORMULA_RUN_OPS(WT_FORMULA_RUN_OP_INFO)
#undef WT_FORMULA_RUN_OP_INFO
};

constexpr const RunOpInfo& InfoOf(RunOp op) { return kRunOps[static_cast<uint8_t>(op)]; }

// The table indexed by action, operand and direction, so that the compile finds a step at once.
class RunOpIndex {
 public:
  constexpr RunOpIndex() {
    for (const RunOpInfo& info : kRunOps) {
      Entry& entry = entries_[Slot(info.action, info.operand, info.reversed)];
      entry.op = info.op;
      entry.present = true;
    }
  }
  // The step for an action with an operand, if the table has one.
  constexpr bool Find(RunAction action, RunOperand operand, bool reversed, RunOp& op) const {
    const Entry& entry = entries_[Slot(action, operand, reversed)];
    if (entry.present) op = entry.op;
    return entry.present;
  }

 private:
  static constexpr int kActions = static_cast<int>(RunAction::kSquare) + 1;
  static constexpr int kOperands = static_cast<int>(RunOperand::kDouble) + 1;
  static constexpr int Slot(RunAction action, RunOperand operand, bool reversed) {
    return (static_cast<int>(action) * kOperands + static_cast<int>(operand)) * 2 +
           (reversed ? 1 : 0);
  }
  struct Entry {
    RunOp op = RunOp::kEnd;
    bool present = false;
  };
  Entry entries_[kActions * kOperands * 2]{};
};

inline constexpr RunOpIndex kRunOpIndex;

// Each action, operand and direction has at most one step, so that the builder's choice is
// well defined.
constexpr bool RunOpsAreDistinct() {
  for (const RunOpInfo& a : kRunOps) {
    for (const RunOpInfo& b : kRunOps) {
      if (a.op != b.op && a.action == b.action && a.operand == b.operand &&
          a.reversed == b.reversed) {
        return false;
      }
    }
  }
  return true;
}
static_assert(RunOpsAreDistinct(), "two run steps for one action, operand and direction");

constexpr bool FindRunOp(RunAction action, RunOperand operand, bool reversed, RunOp& op) {
  return kRunOpIndex.Find(action, operand, reversed, op);
}

struct RunStep {
  RunOp op;
  uint16_t code;     // function or operator code
  uint16_t operand;  // 0-based variable slot or pool index
  double number;     // the operand of the kDouble steps
};
