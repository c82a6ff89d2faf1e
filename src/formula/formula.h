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
#include <limits>
#include <string_view>

#include "formula/detail/run_state.h"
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

class FormulaParser;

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

 private:
  RunState run_state;

  friend struct FormulaInternals;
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

#include "formula/detail/formula_inline.h"
