#pragma once
// The expression engine: a one-line formula such as "0.5*x^2-2" is compiled once into a postfix
// program and then evaluated many times with new values of its variables, in the 80-bit x87
// extended format. Failures never come back through results: every failing operation stores its
// code in the process-wide FormulaErrorCode and yields ErrorValue, and the caller reads and
// clears the code with TakeFormulaError after each operation that may fail.
//
// Built-in names (letter case does not matter):
//   functions  Abs Int Frac Odd Sgn Round  Sec CSC Sqrt Tan CTg ArcCos ArcTan Sin Cos ArcSin
//              ArcCTg SinH CosH TanH Exp Ln Log      (one operand: "Sin x^2" is (sin x)^2)
//   operators  ^ (50)  * / (40)  Mod Div (30)  + - (20)  <= >= < > (15)  = <> # != (14)
//              And (10)  Or (5)                      (higher binds tighter, ties left to right)
//   constants  Pi e
// A leading minus negates the one operand after it and binds tighter than any operator.
//
// Sums, differences, products and quotients are not range-checked. The x87 unit's exceptions
// stay masked (as every program starts), so a result beyond the extended range becomes
// +/-infinity, and infinity minus infinity or zero times infinity becomes NaN; such values
// flow on through the formula (every comparison with NaN is false) and never trap. Round, Odd,
// Mod and Div reject them with error 3, the power operator and the functions check their own
// ranges.
//
// Callers create one formula per slot, add their variables, then compile:
//   Formula* f = FormulaCreate("0.5*x^2-2");
//   FormulaAddVariable(f, "x", 100);
//   FormulaCompile(f);                        // TakeFormulaError() == 0 when it compiled
//   FormulaSetVariable(f, 100, 1.5L);
//   long double y = FormulaEvaluate(f);       // TakeFormulaError() tells whether y is valid
//   FormulaDestroy(f);

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "formula/growable_array.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the engine computes in the x87 extended format with its 64-bit mantissa");

// The value of every operation that reports an error; evaluation goes on with it.
constexpr long double ErrorValue = 10921;

// Set by every failing operation of every formula (0 = no error); TakeFormulaError clears it.
extern uint8_t FormulaErrorCode;
// When on, the trigonometric functions take degrees and the inverse ones return degrees.
extern bool AngleInDegrees;

// Kinds of infix tokens and program steps.
enum class TokenKind : uint8_t {
  kVariable = 0,
  kNumber = 1,
  kFunction = 2,
  kOperator = 3,
  kEnd = 4,
};

// One step of a compiled program. The value is the variable's slot (1-based) for a variable,
// the 1-based literal-pool index for a number, and the code for a function or an operator.
struct ProgramStep {
  TokenKind kind;
  uint16_t value;
};

// The compiled program re-encoded for running (see formula_run_steps.h): the value of the
// innermost operation lives in a register, operands that are a variable or a number are taken
// straight from their slot or pool entry, and only values waiting for a later operand are
// spilled to the evaluation stack.
enum class RunOp : uint8_t {
  kEnd,
  kLoadVariable,  // acc = variable          (nothing waiting below)
  kLoadNumber,
  kPushVariable,  // spill acc, acc = variable
  kPushNumber,
  kFunction,      // acc = f(acc)
  kOperator,      // acc = spilled op acc
  kOperatorVariable,  // acc = acc op variable
  kOperatorNumber,
  kReverseVariable,   // acc = variable op acc
  kReverseNumber,
  // The built-in + - * / and ^2 done in place (only in formulas made by FormulaCreate(text)).
  kAdd,
  kAddVariable,
  kAddNumber,
  kSubtract,
  kSubtractVariable,
  kSubtractNumber,
  kSubtractFromVariable,  // acc = variable - acc
  kSubtractFromNumber,
  kMultiply,
  kMultiplyVariable,
  kMultiplyNumber,
  kDivide,
  kDivideVariable,
  kDivideNumber,
  kDivideVariableBy,  // acc = variable / acc
  kDivideNumberBy,
  kSquare,
  // The same with a number that a double holds exactly, read from the step itself: the x87
  // unit loads a double several times faster than an extended value.
  kLoadDouble,
  kPushDouble,
  kAddDouble,
  kSubtractDouble,
  kSubtractFromDouble,
  kMultiplyDouble,
  kDivideDouble,
  kDivideDoubleBy,
};

struct RunStep {
  RunOp op;
  uint16_t code;     // function or operator code
  uint16_t operand;  // 0-based variable slot or pool index
  double number;     // the number of the double forms
};

class Formula;
class FormulaParser;
using RunProgramRoutine = long double (*)(Formula&);

// A compiled formula with its own name tables and variable values. The built-in behaviour is
// three layers stacked on this base (see formula_layers.h); a caller adds a layer by deriving
// from the top one, handling its own codes and passing every other code down.
class Formula {
 public:
  Formula() = default;
  Formula(const Formula&) = delete;
  Formula& operator=(const Formula&) = delete;
  virtual ~Formula();

  // Builds the program from the parsed tokens: numbers the variables, converts to postfix
  // (folding every variable-free part), and replaces variable codes by slots.
  virtual void LinkProgram();
  // Registers the layer's names; the base registers nothing.
  virtual void RegisterNames();
  // The base knows no function (error 14) and no operator (error 15).
  virtual long double EvalFunction(uint16_t code, long double x);
  virtual long double EvalOperator(uint16_t code, long double a, long double b);

 protected:
  // Converts the parser's token list into the program (part of LinkProgram).
  void ToPostfix();

  FormulaParser* parser = nullptr;
  GrowableArray<ProgramStep> program;
  // The numbers the program's number steps refer to; they belong to the program, so a failed
  // compile leaves the previous program whole.
  GrowableArray<long double> program_pool;
  long double* variable_values = nullptr;  // slot n lives at index n - 1
  uint16_t variable_count = 0;
  // The program as it runs, and its evaluation stack for values waiting on a later operand,
  // sized when compiled (element 0 is never used).
  GrowableArray<RunStep> run_steps;
  long double* stack = nullptr;
  RunProgramRoutine run = nullptr;  // null while the formula cannot run (no memory)
  // The routine that runs any program; `run` is it or, for a built-in formula, a routine made
  // for the shape of the program (see formula_fast_run.h), which reads these operands.
  RunProgramRoutine program_run = nullptr;
  const long double* first_operand = nullptr;
  const long double* second_operand = nullptr;
  double fast_number = 0;  // a number operand held exactly as a double, which loads faster
  uint16_t fast_code = 0;
  bool inline_arithmetic = false;
  // The variable that FormulaSetVariable found last; a plot sets the same one at every point.
  uint16_t set_code = 0;
  long double* set_slot = nullptr;

  friend void FormulaSetUp(Formula* formula, std::string_view text, RunProgramRoutine run,
                           bool inline_arithmetic);
  friend void FormulaCompile(Formula* formula);
  friend void FormulaSetText(Formula* formula, std::string_view text);
  friend bool FormulaSetVariable(Formula* formula, uint16_t code, long double value);
  friend bool FormulaSetVariableBySearch(Formula* formula, uint16_t code, long double value);
  friend long double FormulaEvaluate(Formula* formula);
  friend bool FormulaAddVariable(Formula* formula, std::string_view name, uint16_t code);
  friend bool FormulaAddConstant(Formula* formula, std::string_view name, uint16_t code,
                                 long double value);
  friend bool FormulaAddFunction(Formula* formula, std::string_view name, uint16_t code);
  friend bool FormulaAddOperator(Formula* formula, std::string_view name, uint16_t code,
                                 uint8_t priority);
  friend uint32_t FormulaStepCount(const Formula* formula);
  template <typename Calls>
  friend long double RunSteps(Formula& formula, Calls calls);
  friend struct FastRunAccess;
};

// Sets FormulaErrorCode and returns ErrorValue: `return FormulaReportError(13);`.
long double FormulaReportError(uint8_t code);

// Creates a formula of the built-in layers for `text` (not compiled yet). When memory fails it
// sets error 2 and returns null or an unusable formula that the caller destroys.
Formula* FormulaCreate(std::string_view text);
// The same for a caller's own layer, a class derived from ScientificLayer (or any layer).
template <typename Layer>
Layer* FormulaCreate(std::string_view text);

// Appends a variable with a caller-chosen code; false when the name is not valid (non-empty,
// no leading digit, only 0-9 A-Z _ after conversion to upper case) or memory fails.
bool FormulaAddVariable(Formula* formula, std::string_view name, uint16_t code);
// Registration for layers: a constant is folded into a number when parsed; a function takes one
// operand; an operator name is a word or a symbol, and a higher priority binds tighter.
bool FormulaAddConstant(Formula* formula, std::string_view name, uint16_t code,
                        long double value);
bool FormulaAddFunction(Formula* formula, std::string_view name, uint16_t code);
bool FormulaAddOperator(Formula* formula, std::string_view name, uint16_t code,
                        uint8_t priority);

// Parses the stored text and builds the program. On failure the error stays pending and the
// previous program stays in place.
void FormulaCompile(Formula* formula);
// Stores the upper-case copy of `text` (at most 255 characters) and compiles it.
void FormulaSetText(Formula* formula, std::string_view text);
// Sets the first variable with this code; false when there is none or nothing is compiled yet.
// Values do not survive a compile.
inline bool FormulaSetVariable(Formula* formula, uint16_t code, long double value);
// Runs the program. Returns 0 at once while an error is pending.
inline long double FormulaEvaluate(Formula* formula);
// Returns the pending error code and clears it.
inline uint8_t TakeFormulaError();
void FormulaDestroy(Formula* formula);

// How many steps the compiled program has before its end step: 0 for an empty formula, 1 for
// a formula without variables (folded into one number when compiled).
uint32_t FormulaStepCount(const Formula* formula);

// Gives a freshly constructed formula its parser, text and names (FormulaCreate's work). With
// `inline_arithmetic` the run does the built-in layers' + - * / and ^2 in place, which is right
// only for a formula whose type is exactly ScientificLayer, ComparisonLayer or ArithmeticLayer.
void FormulaSetUp(Formula* formula, std::string_view text, RunProgramRoutine run,
                  bool inline_arithmetic);

// Runs the run steps with `calls.Function(code, x)` and `calls.Operator(code, a, b)` for the
// function and operator steps. Operations run in the order of the postfix program, except that
// an operand which is a plain variable or number is read when its operator runs, which changes
// nothing since reading raises no error.
template <typename Calls>
long double RunSteps(Formula& formula, Calls calls) {
  const RunStep* step = formula.run_steps.Data();
  const long double* values = formula.variable_values;
  const long double* pool = formula.program_pool.Data();
  // The compile checked the program: the stack holds every value spilled, every slot and pool
  // index is valid, and the last step is the end step.
  long double* spilled = formula.stack;
  long double acc = 0;  // what an empty program yields
  // The loop stops at the end step by its place, which a predictable loop branch tells, rather
  // than by a dispatch on it.
  const RunStep* end = step + formula.run_steps.Count() - 1;
  for (; step != end; ++step) {
    auto variable = [values, step] { return values[step->operand]; };
    auto number = [pool, step] { return pool[step->operand]; };
    switch (step->op) {
      case RunOp::kEnd:  // not reached: it is the last step
        return acc;
      case RunOp::kLoadVariable:
        acc = variable();
        break;
      case RunOp::kLoadNumber:
        acc = number();
        break;
      case RunOp::kPushVariable:
        *++spilled = acc;
        acc = variable();
        break;
      case RunOp::kPushNumber:
        *++spilled = acc;
        acc = number();
        break;
      case RunOp::kFunction:
        acc = calls.Function(step->code, acc);
        break;
      case RunOp::kOperator:
        acc = calls.Operator(step->code, *spilled--, acc);
        break;
      case RunOp::kOperatorVariable:
        acc = calls.Operator(step->code, acc, variable());
        break;
      case RunOp::kOperatorNumber:
        acc = calls.Operator(step->code, acc, number());
        break;
      case RunOp::kReverseVariable:
        acc = calls.Operator(step->code, variable(), acc);
        break;
      case RunOp::kReverseNumber:
        acc = calls.Operator(step->code, number(), acc);
        break;
      case RunOp::kAdd:
        acc = *spilled-- + acc;
        break;
      case RunOp::kAddVariable:
        acc = acc + variable();
        break;
      case RunOp::kAddNumber:
        acc = acc + number();
        break;
      case RunOp::kSubtract:
        acc = *spilled-- - acc;
        break;
      case RunOp::kSubtractVariable:
        acc = acc - variable();
        break;
      case RunOp::kSubtractNumber:
        acc = acc - number();
        break;
      case RunOp::kSubtractFromVariable:
        acc = variable() - acc;
        break;
      case RunOp::kSubtractFromNumber:
        acc = number() - acc;
        break;
      case RunOp::kMultiply:
        acc = *spilled-- * acc;
        break;
      case RunOp::kMultiplyVariable:
        acc = acc * variable();
        break;
      case RunOp::kMultiplyNumber:
        acc = acc * number();
        break;
      case RunOp::kDivide: {
        long double left = *spilled--;
        acc = acc == 0 ? FormulaReportError(10) : left / acc;
        break;
      }
      case RunOp::kDivideVariable:
        acc = variable() == 0 ? FormulaReportError(10) : acc / variable();
        break;
      case RunOp::kDivideNumber:
        acc = number() == 0 ? FormulaReportError(10) : acc / number();
        break;
      case RunOp::kDivideVariableBy:
        acc = acc == 0 ? FormulaReportError(10) : variable() / acc;
        break;
      case RunOp::kDivideNumberBy:
        acc = acc == 0 ? FormulaReportError(10) : number() / acc;
        break;
      case RunOp::kSquare:
        acc = acc * acc;
        break;
      case RunOp::kLoadDouble:
        acc = step->number;
        break;
      case RunOp::kPushDouble:
        *++spilled = acc;
        acc = step->number;
        break;
      case RunOp::kAddDouble:
        acc = acc + step->number;
        break;
      case RunOp::kSubtractDouble:
        acc = acc - step->number;
        break;
      case RunOp::kSubtractFromDouble:
        acc = step->number - acc;
        break;
      case RunOp::kMultiplyDouble:
        acc = acc * step->number;
        break;
      case RunOp::kDivideDouble:
        acc = step->number == 0 ? FormulaReportError(10) : acc / step->number;
        break;
      case RunOp::kDivideDoubleBy:
        acc = acc == 0 ? FormulaReportError(10) : step->number / acc;
        break;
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

// These three run at every sample point of a plot, so they are inline; the slow paths live in
// formula.cpp.
bool FormulaSetVariableBySearch(Formula* formula, uint16_t code, long double value);
long double FormulaCannotRun();

inline bool FormulaSetVariable(Formula* formula, uint16_t code, long double value) {
  if (formula->set_slot != nullptr && formula->set_code == code) {
    *formula->set_slot = value;
    return true;
  }
  return FormulaSetVariableBySearch(formula, code, value);
}

inline long double FormulaEvaluate(Formula* formula) {
  if (FormulaErrorCode != 0) return 0;
  if (formula->run == nullptr) return FormulaCannotRun();
  return formula->run(*formula);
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
