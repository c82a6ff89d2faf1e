// libFuzzer target for the expression engine. The input is the formula text (any bytes; the
// engine keeps 255), optionally followed by a zero byte and a trailer: a flags byte (bit 0
// degrees, bit 1 make allocation number flags >> 2 and all after it fail) and the values of x
// and y as two 8-byte doubles.
//
// Besides the sanitizers' checks, it traps when the engine contradicts itself: the built-in
// formula and the same layers created as a caller's type (which runs every operation through
// the layer) must compile and evaluate alike, an evaluation repeated gives the same result,
// and a failed recompile leaves the previous program giving the same result as before.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "formula/formula.h"
#include "formula/formula_layers.h"
#include "formula/formula_memory.h"

namespace {

constexpr uint16_t kCodeX = 100;
constexpr uint16_t kCodeY = 101;

struct Result {
  long double value;
  uint8_t error;
};

bool Same(const Result& a, const Result& b) {
  bool same_value = a.value == b.value || (std::isnan(a.value) && std::isnan(b.value));
  return same_value && a.error == b.error;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

Result Evaluate(Formula* formula, long double x, long double y) {
  FormulaSetVariable(formula, kCodeX, x);
  FormulaSetVariable(formula, kCodeY, y);
  long double value = FormulaEvaluate(formula);
  return {value, TakeFormulaError()};
}

uint8_t Compile(Formula* formula) {
  FormulaAddVariable(formula, "x", kCodeX);
  FormulaAddVariable(formula, "y", kCodeY);
  FormulaCompile(formula);
  return TakeFormulaError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t zero = input.find('\0');
  std::string_view text = input.substr(0, zero);
  uint8_t flags = 0;
  double x = 1.5;
  double y = -2;
  if (zero != std::string_view::npos) {
    std::string_view trailer = input.substr(zero + 1);
    if (trailer.size() >= 1) flags = static_cast<uint8_t>(trailer[0]);
    if (trailer.size() >= 9) std::memcpy(&x, trailer.data() + 1, sizeof x);
    if (trailer.size() >= 17) std::memcpy(&y, trailer.data() + 9, sizeof y);
  }
  TakeFormulaError();
  AngleInDegrees = (flags & 1) != 0;
  bool starve = (flags & 2) != 0;

  if (starve) {
    // Running out of memory anywhere must only ever be error 2, never a crash or a leak.
    SetFormulaAllocationFailure(flags >> 2);
    Formula* formula = FormulaCreate(text);
    if (formula == nullptr) {  // not even the object: error 2, and nothing to destroy
      Check(TakeFormulaError() == 2);
      SetFormulaAllocationFailure(-1);
      AngleInDegrees = false;
      return 0;
    }
    // A formula whose creation ran short is one the caller destroys at once; it must still
    // take every operation without harm.
    Compile(formula);
    Evaluate(formula, x, y);
    FormulaSetText(formula, text.substr(text.size() / 2));
    TakeFormulaError();
    Evaluate(formula, x, y);
    SetFormulaAllocationFailure(-1);
    FormulaDestroy(formula);
    TakeFormulaError();
    AngleInDegrees = false;
    return 0;
  }

  Formula* built_in = FormulaCreate(text);
  Formula* layered = FormulaCreate<ScientificLayer>(text);
  Check(TakeFormulaError() == 0);
  uint8_t compile_error = Compile(built_in);
  Check(Compile(layered) == compile_error);
  // Code 2 would mean memory ran out, or that the link made a program the compile refused.
  Check(compile_error <= 15 && compile_error != 1 && compile_error != 2);

  Result first = Evaluate(built_in, x, y);
  Check(Same(first, Evaluate(layered, x, y)));
  Check(Same(first, Evaluate(built_in, x, y)));
  if (compile_error == 0 && first.error != 0) Check(first.error >= 2 && first.error <= 15);

  // Recompile with the second half of the text; on failure the old program still runs.
  FormulaSetText(built_in, text.substr(text.size() / 2));
  if (TakeFormulaError() != 0) Check(Same(first, Evaluate(built_in, x, y)));

  FormulaDestroy(built_in);
  FormulaDestroy(layered);
  AngleInDegrees = false;
  return 0;
}
