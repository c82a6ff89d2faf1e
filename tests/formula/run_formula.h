#pragma once
// Helpers shared by the expression engine's tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "formula/formula.h"

namespace formula_test {

constexpr uint16_t kCodeX = 100;
constexpr uint16_t kCodeY = 101;

// What happened to one formula: the compile's error, then (when it compiled) the value and the
// evaluation's error.
struct Outcome {
  uint8_t compile_error = 0;
  uint8_t eval_error = 0;
  long double value = 0;
};

// Compiles `text` with the variable "x" and evaluates it at `x`.
inline Outcome RunFormula(std::string_view text, long double x, bool degrees = false) {
  Outcome outcome;
  bool saved_degrees = AngleInDegrees;
  AngleInDegrees = degrees;
  Formula* formula = FormulaCreate(text);
  FormulaAddVariable(formula, "x", kCodeX);
  FormulaCompile(formula);
  outcome.compile_error = TakeFormulaError();
  if (outcome.compile_error == 0) {
    FormulaSetVariable(formula, kCodeX, x);
    outcome.value = FormulaEvaluate(formula);
    outcome.eval_error = TakeFormulaError();
  }
  FormulaDestroy(formula);
  AngleInDegrees = saved_degrees;
  return outcome;
}

// Equal within a few units in the last place of the 64-bit mantissa (NaN equals NaN).
inline ::testing::AssertionResult NearlyEqual(long double actual, long double expected) {
  if (std::isnan(actual) && std::isnan(expected)) return ::testing::AssertionSuccess();
  if (actual == expected) return ::testing::AssertionSuccess();
  long double scale = std::fmax(1.0L, std::fabs(expected));
  if (std::fabs(actual - expected) <= 1e-18L * scale) return ::testing::AssertionSuccess();
  char text[128];
  std::snprintf(text, sizeof text, "%.21Lg, expected %.21Lg", actual, expected);
  return ::testing::AssertionFailure() << text;
}

}  // namespace formula_test
