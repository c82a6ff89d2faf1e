// The engine's rules, case by case: parsing, precedence, folding, every operator and function,
// and where each error is reported.

#include "formula/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "formula/run_formula.h"

namespace {

using formula_test::kCodeX;
using formula_test::NearlyEqual;
using formula_test::RunFormula;

// The L keeps all 20 digits. Without it the literal is first rounded to double and lands about
// 1.2e-16 off, far beyond the 1e-18 relative slack of NearlyEqual.
constexpr long double kPi = 3.1415926535897932385L;
// Extended precision ends near 1.19e4932, so a row that expects this must go past it: x^2 at
// 1e3000 would be 1e6000, and 1E4000*1E4000 would be 1e8000.
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Tells which of RunFormula's two error reads should see Case::error. kEvaluate also stands for
// formulas without an error, since those too must compile with 0 before their value is compared.
enum class Stage { kCompile, kEvaluate };

// The table fills this aggregate by position, so a new or moved field means editing the rows of
// kCases as well.
struct Case {
  const char* text;
  long double x;
  // Compared even when the evaluation reports an error, so such rows give the number that comes
  // out after the failed step. Fractions carry an L: a plain 0.1 is a double, about 5.5e-18 off,
  // more than the 1e-18 allowed for results up to 1.
  long double value;  // when it compiles
  uint8_t error;
  Stage stage;
  // Goes into AngleInDegrees before the formula is created, so it is in force for the compile,
  // where constant parts are folded, as well as for the evaluation.
  bool degrees;
};

// Short names keep a row on one line. In a C row the value column is only a filler: EdgeCases
// moves on once the compile error matches.
constexpr Stage C = Stage::kCompile;
constexpr Stage E = Stage::kEvaluate;

// Many rows are chosen so that a wrong rule gives another number. 2^3^2 is 64 because ties go left
// to right, (2^3)^2; the other way gives 512. 7 Mod 2*3 is 1 because * binds tighter, 7 Mod 6; a
// tie would give 3. After an evaluation error the work goes on with ErrorValue, so Sqrt(x)+1 at -1
// yields ErrorValue + 1 while Sqrt(x)*0 yields 0, both with error 11.
const Case kCases[] = {
    // Empty formulas.
    {"", 0, 0, 0, E, false},
    {"   ", 0, 0, 0, E, false},
    // Signs: a minus takes one operand and binds tighter than any operator.
    {"-3^2", 0, 9, 0, E, false},
    {"-x^2", 3, 9, 0, E, false},
    {"-(x+1)", 1, -2, 0, E, false},
    {"-Sin(x)", 0.5L, -std::sin(0.5L), 0, E, false},
    {"2*-3^2", 0, 18, 0, E, false},
    {"2^-1", 0, 0.5L, 0, E, false},
    {"x*-2", 3, -6, 0, E, false},
    {"x--x", 3, 6, 0, E, false},
    {"--x", 3, 3, 0, E, false},
    {"+x", 3, 3, 0, E, false},
    {"++x", 3, 3, 0, E, false},
    {"-Sin x^2", 0.5L, std::sin(0.5L) * std::sin(0.5L), 0, E, false},
    // Precedence and ties.
    {"2^3^2", 0, 64, 0, E, false},
    {"8/4/2", 0, 1, 0, E, false},
    {"10-4-3", 0, 3, 0, E, false},
    {"2+3*4", 0, 14, 0, E, false},
    {"2*3+4", 0, 10, 0, E, false},
    {"2^2*3", 0, 12, 0, E, false},
    {"7 Mod 2*3", 0, 1, 0, E, false},
    {"x+1>2", 1.5L, 1, 0, E, false},
    {"1 Or 0 And 0", 0, 1, 0, E, false},
    {"(1 Or 0) And 0", 0, 0, 0, E, false},
    {"1<2=1", 0, 1, 0, E, false},
    // Functions take exactly one operand.
    {"Sin x^2", 0.7L, std::sin(0.7L) * std::sin(0.7L), 0, E, false},
    {"Sin(x^2)", 0.7L, std::sin(0.7L * 0.7L), 0, E, false},
    {"Sin Cos x", 0.7L, std::sin(std::cos(0.7L)), 0, E, false},
    {"Sin x", 0.7L, std::sin(0.7L), 0, E, false},
    {"sin(X)", 0.7L, std::sin(0.7L), 0, E, false},
    {"Sin -x", 0.7L, -std::sin(0.7L), 0, E, false},
    // Comparisons and logic give 1 or 0.
    {"x<>1", 2, 1, 0, E, false},
    {"x<>1", 1, 0, 0, E, false},
    {"x#1", 2, 1, 0, E, false},
    {"x#1", 1, 0, 0, E, false},
    {"x!=1", 2, 1, 0, E, false},
    {"x!=1", 1, 0, 0, E, false},
    {"x=1", 1, 1, 0, E, false},
    {"x<=1", 1, 1, 0, E, false},
    {"x>=1", 0.5L, 0, 0, E, false},
    {"x<1", 1, 0, 0, E, false},
    {"x>1", 2, 1, 0, E, false},
    {"2 Or 0", 0, 1, 0, E, false},
    {"0 Or 0", 0, 0, 0, E, false},
    {"2 And 0", 0, 0, 0, E, false},
    {"2 And -3", 0, 1, 0, E, false},
    // Syntax errors.
    {"2x", 0, 0, 4, C, false},
    {"2 3", 0, 0, 4, C, false},
    {"x Mod3x", 0, 0, 4, C, false},
    {"x**2", 0, 0, 4, C, false},
    {"x\t+1", 0, 0, 4, C, false},  // a tab is no blank
    {"xMod 3", 0, 0, 9, C, false},
    {"Sinx", 0, 0, 9, C, false},
    {"()", 0, 0, 9, C, false},
    {".5", 0, 0, 9, C, false},
    {"*2", 0, 0, 9, C, false},
    {"2+", 0, 0, 5, C, false},
    {"x Mod", 0, 0, 5, C, false},
    {"-", 0, 0, 5, C, false},
    {"+", 0, 0, 5, C, false},
    {"Sin", 0, 0, 5, C, false},
    {"(x", 0, 0, 8, C, false},
    {"((x)", 0, 0, 8, C, false},
    {"x)", 0, 0, 12, C, false},
    {"(x))", 0, 0, 12, C, false},
    // Numbers: the longest prefix that converts.
    {"2E+1", 0, 20, 0, E, false},
    {"2.5E-1", 0, 0.25L, 0, E, false},
    {"1.5.3", 0, 0, 4, C, false},
    {"2E", 0, 0, 3, C, false},
    {"2E+", 0, 0, 3, C, false},
    {"1.", 0, 0, 3, C, false},
    {"1E5000", 0, 0, 3, C, false},
    {"1E-5000", 0, 0, 0, E, false},
    {"0.1", 0, 0.1L, 0, E, false},
    {"123456789012345678901234567890", 0, 1.2345678901234567890123456789e29L, 0, E, false},
    // Folding errors are the compile's; errors with a variable come with every evaluation.
    {"1/0", 0, 0, 10, C, false},
    {"Ln(0)", 0, 0, 13, C, false},
    {"x+Ln(0)", 0, 0, 13, C, false},
    {"5 Mod 0", 0, 0, 10, C, false},
    {"1/(x-x)", 2, ErrorValue, 10, E, false},
    {"Sqrt(x)+1", -1, ErrorValue + 1, 11, E, false},
    {"Sqrt(x)*0", -1, 0, 11, E, false},
    {"x/0.4 Mod 0.4", 1, ErrorValue, 10, E, false},  // 0.4 rounds to 0
    // Mod and Div: whole operands, truncation toward zero.
    {"7 Div 2", 0, 3, 0, E, false},
    {"-7 Div 2", 0, -3, 0, E, false},
    {"-7 Mod 2", 0, -1, 0, E, false},
    {"7 Mod -2", 0, 1, 0, E, false},
    {"7.5 Mod 2", 0, 0, 0, E, false},
    {"6.5 Div 1", 0, 6, 0, E, false},
    {"x Mod 2", 3e9L, ErrorValue, 3, E, false},
    {"5 Mod x", 3e9L, ErrorValue, 3, E, false},
    {"2147483647 Div 1", 0, 2147483647, 0, E, false},
    {"-2147483647 Div -1", 0, 2147483647, 0, E, false},
    {"2147483648 Div 1", 0, 0, 3, C, false},
    // Division.
    {"x/0", 1, ErrorValue, 10, E, false},
    {"x/-0", 1, ErrorValue, 10, E, false},
    {"1/x", 4, 0.25L, 0, E, false},
    // Power.
    {"0^-1", 0, 0, 0, E, false},
    {"0^0", 0, 0, 0, E, false},
    {"x^0", 5, 1, 0, E, false},
    {"(-8)^(1/3)", 0, -2, 0, E, false},
    {"(-2)^5", 0, -32, 0, E, false},
    {"(-2)^6", 0, 64, 0, E, false},
    {"(-2)^-2", 0, 0.25L, 0, E, false},
    {"(-4)^0.5", 0, 0, 3, C, false},
    {"x^0.5", 2, std::sqrt(2.0L), 0, E, false},
    {"10^5000", 0, 0, 3, C, false},
    {"10^-5000", 0, 0, 3, C, false},
    {"10^3", 0, 1000, 0, E, false},
    {"2^10", 0, 1024, 0, E, false},
    {"x^4", 3, 81, 0, E, false},
    {"x^2", 1e3000L, kInf, 0, E, false},  // squares are not range-checked
    // Sums and products beyond the extended range become infinity or NaN and never trap.
    {"1E4000*1E4000", 0, kInf, 0, E, false},
    {"-1E4000*1E4000", 0, -kInf, 0, E, false},
    {"1E4000*1E4000-1E4000*1E4000", 0, std::numeric_limits<long double>::quiet_NaN(), 0, E,
     false},
    {"x*x>1", 1e4000L, 1, 0, E, false},
    // Round, Int, Frac, Odd, Sgn, Abs.
    {"Round(2.5)", 0, 2, 0, E, false},
    {"Round(3.5)", 0, 4, 0, E, false},
    {"Round(-2.5)", 0, -2, 0, E, false},
    {"Round(-2.6)", 0, -3, 0, E, false},
    {"Round(0.49999999999999999995)", 0, 0, 0, E, false},
    {"Round(3e9)", 0, 0, 3, C, false},
    {"Round(x)", 2147483646.6L, 2147483647, 0, E, false},
    {"Round(x)", 2147483647.4L, ErrorValue, 3, E, false},  // the range applies before rounding
    {"Int(-2.7)", 0, -2, 0, E, false},
    {"Frac(-2.7)", 0, -2.7L + 2, 0, E, false},
    {"Odd(3)", 0, 1, 0, E, false},
    {"Odd(-3)", 0, 1, 0, E, false},
    {"Odd(2.5)", 0, 0, 0, E, false},
    {"Odd(3e9)", 0, 0, 3, C, false},
    {"Sgn(-5)", 0, -1, 0, E, false},
    {"Sgn(0)", 0, 0, 0, E, false},
    {"Sgn(x)", 1e-4000L, 1, 0, E, false},
    {"Abs(-3)", 0, 3, 0, E, false},
    // Trigonometry, with the 2^64 range and the zero divisors.
    {"Sin(90)", 0, 1, 0, E, true},
    {"Cos(x)", 60, std::cos(60 * kPi / 180), 0, E, true},
    {"Tan(0)", 0, 0, 0, E, false},
    {"Tan(x)", 1, std::sin(1.0L) / std::cos(1.0L), 0, E, false},
    {"CTg(x)", 1, std::cos(1.0L) / std::sin(1.0L), 0, E, false},
    {"CTg(0)", 0, 0, 13, C, false},
    {"CSC(0)", 0, 0, 13, C, false},
    {"CSC(x)", 1, 1 / std::sin(1.0L), 0, E, false},
    {"Sec(0)", 0, 1, 0, E, false},
    {"Sin(x)", 18446744073709551616.0L, std::sin(18446744073709551616.0L), 0, E, false},
    {"Sin(x)", 18446744073709551616.0L * 2, ErrorValue, 13, E, false},
    {"Cos(x)", -18446744073709551616.0L * 2, ErrorValue, 13, E, true},
    {"Tan(x)", 1e30L, ErrorValue, 13, E, false},
    {"ArcSin(1)", 0, kPi / 2, 0, E, false},
    {"ArcSin(1)", 0, 90, 0, E, true},
    {"ArcSin(-1)", 0, -kPi / 2, 0, E, false},
    {"ArcSin(0.5)", 0, 30, 0, E, true},
    {"ArcSin(x)", 1.5L, ErrorValue, 13, E, false},
    {"ArcCos(0)", 0, kPi / 2, 0, E, false},
    {"ArcCos(0)", 0, 90, 0, E, true},
    {"ArcCos(-1)", 0, kPi, 0, E, false},
    {"ArcCos(1)", 0, 0, 0, E, false},
    {"ArcCos(-0.5)", 0, 120, 0, E, true},
    {"ArcCos(x)", -1.5L, ErrorValue, 13, E, false},
    {"ArcTan(1)", 0, kPi / 4, 0, E, false},
    {"ArcTan(1)", 0, 45, 0, E, true},
    {"ArcCTg(0)", 0, kPi / 2, 0, E, false},
    {"ArcCTg(-1)", 0, 135, 0, E, true},
    // Hyperbolic, exponential and logarithmic functions.
    {"SinH(0)", 0, 0, 0, E, false},
    {"CosH(0)", 0, 1, 0, E, false},
    {"TanH(x)", 1, std::tanh(1.0L), 0, E, false},
    {"TanH(11356)", 0, 1, 0, E, false},
    {"SinH(x)", 11357, ErrorValue, 13, E, false},
    {"CosH(-11357)", 0, 0, 13, C, false},
    {"Exp(11357)", 0, 0, 13, C, false},
    {"Exp(-11357)", 0, 0, 13, C, false},
    {"Exp(1)=e", 0, 1, 0, E, false},
    {"Ln(e)", 0, 1, 0, E, false},
    {"Ln(x)", -1, ErrorValue, 13, E, false},
    {"Log(1000)", 0, 3, 0, E, false},
    {"Log(0)", 0, 0, 13, C, false},
    {"Sqrt(-4)", 0, 0, 11, C, false},
    {"Sqrt(x)", 16, 4, 0, E, false},
    // Constants, in any letter case.
    {"PI", 0, kPi, 0, E, false},
    {"pi", 0, kPi, 0, E, false},
    {"Pi", 0, kPi, 0, E, false},
    {"E", 0, std::exp(1.0L), 0, E, false},
    {"2*pi*x", 1, 2 * kPi, 0, E, false},
};

std::string Describe(const Case& c) {
  char x[64];
  // 21 significant digits tell any two 64-bit mantissas apart, so the message identifies the exact
  // x. The longest result, such as -1.18973149535723176502e+4932, has 29 characters and fits the
  // buffer.
  std::snprintf(x, sizeof x, "%.21Lg", c.x);
  return std::string("\"") + c.text + "\" at x = " + x + (c.degrees ? " (degrees)" : "");
}

TEST(FormulaTest, EdgeCases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c));
    formula_test::Outcome outcome = RunFormula(c.text, c.x, c.degrees);
    // A kEvaluate row has to compile without error even when it names one: x/0 expects 0 here and
    // 10 below, whereas 1/0 expects 10 here.
    uint8_t compile_error = c.stage == Stage::kCompile ? c.error : 0;
    // ASSERT ends the whole test at the first mismatch, so later rows are not run until this one
    // agrees.
    ASSERT_EQ(outcome.compile_error, compile_error);
    if (compile_error != 0) continue;
    EXPECT_EQ(outcome.eval_error, c.error);
    EXPECT_TRUE(NearlyEqual(outcome.value, c.value));
  }
}

// Bracket depth: 254 levels may open, the 255th is error 7; a deep formula stays correct.
TEST(FormulaTest, BracketDepth) {
  // The brackets are never closed either, yet 7 and not 8 is expected: the depth limit is met
  // before the end of the text.
  EXPECT_EQ(RunFormula(std::string(255, '('), 0).compile_error, 7);
  // 254 brackets and x fill the 255 characters that count, which leaves no room to close them.
  // Error 8 for the missing brackets shows that the depth itself was accepted.
  EXPECT_EQ(RunFormula(std::string(254, '(') + "x", 0).compile_error, 8);
  // 127 + 1 + 127 = 255, the deepest balanced nesting that still fits in the text.
  std::string nested = std::string(127, '(') + "x" + std::string(127, ')');
  formula_test::Outcome outcome = RunFormula(nested, 5);
  EXPECT_EQ(outcome.compile_error, 0);
  EXPECT_EQ(outcome.value, 5);
  // Signs nest as deep as the text allows.
  outcome = RunFormula(std::string(254, '-') + "x", 5);
  // 254 minuses are an even number, so they cancel and leave 5; one lost sign would show as -5.
  EXPECT_EQ(outcome.compile_error, 0);
  EXPECT_EQ(outcome.value, 5);
}

// Only the first 255 characters of a text count.
TEST(FormulaTest, TextIsCutTo255Characters) {
  std::string text = std::string(253, ' ') + "1+2";  // "1+" survives, "2" does not
  // 253 + 3 = 256 characters, one too many. If the 2 were still read, the formula would compile
  // and give 3 instead of reporting a missing operand.
  EXPECT_EQ(RunFormula(text, 0).compile_error, 5);
  // The length grows 1, 3, 5 up to exactly 255, which takes 127 times "+1" and makes the sum 1 +
  // 127 = 128.
  std::string sum = "1";
  while (sum.size() + 2 <= 255) sum += "+1";
  // The added text starts at character 256 and is dropped whole; if it counted, the result would
  // be 1128.
  formula_test::Outcome outcome = RunFormula(sum + "+1000", 0);
  EXPECT_EQ(outcome.compile_error, 0);
  EXPECT_EQ(outcome.value, 128);
}

}  // namespace
