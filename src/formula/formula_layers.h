#pragma once
// The three built-in layers of the expression engine, each stacked on the one before. Every
// layer registers its own names, handles its own codes and passes every other code down, so a
// caller's layer derived from ScientificLayer falls back to all of them:
//
//   class MyLayer : public ScientificLayer {
//    public:
//     void RegisterNames() override {
//       ScientificLayer::RegisterNames();
//       FormulaAddFunction(this, "Sq", 100);
//     }
//     long double EvalFunction(uint16_t code, long double x) override {
//       return code == 100 ? x * x : ScientificLayer::EvalFunction(code, x);
//     }
//   };
//   MyLayer* f = FormulaCreate<MyLayer>("Sq(x)+1");

#include <cstdint>

#include "formula/formula.h"

// Layer 1: Abs Int Frac Odd Sgn Round; - + Mod Div / * ^.
class ArithmeticLayer : public Formula {
 public:
  void RegisterNames() override;
  long double EvalFunction(uint16_t code, long double x) override;
  long double EvalOperator(uint16_t code, long double a, long double b) override;
};

// Layer 2: the comparisons <= >= < > = <> # != and the logic Or And (results 1 or 0).
class ComparisonLayer : public ArithmeticLayer {
 public:
  void RegisterNames() override;
  long double EvalOperator(uint16_t code, long double a, long double b) override;
};

// Layer 3: trigonometric, hyperbolic, exponential and logarithmic functions, Sqrt, Pi and e.
class ScientificLayer : public ComparisonLayer {
 public:
  void RegisterNames() override;
  long double EvalFunction(uint16_t code, long double x) override;
};
