// Random expression trees, printed as formula text and compiled by the engine, against a direct
// long double evaluation of the same trees. The trees cover every built-in operator, function
// and constant, signs, precedence with and without brackets, folding (an error in a part
// without variables is the compile's, the first one met in evaluation order) and errors at
// run time (ErrorValue flows on, the last failing operation's code is the one left pending).

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "formula/extended_math.h"
#include "formula/formula.h"
#include "formula/formula_layers.h"
#include "formula/run_formula.h"

namespace {

using formula_test::kCodeX;
using formula_test::kCodeY;

constexpr long double kPi = 3.1415926535897932385L;
constexpr long double kWholeLimit = 2147483647;
constexpr long double kTrigLimit = 18446744073709551616.0L;
constexpr long double kExpLimit = 11356;
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// The engine's output of mt19937_64 is fixed by the standard; the picks below are our own, so
// the cases are the same with every library.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
  bool Chance(uint32_t percent) { return Below(100) < percent; }

 private:
  std::mt19937_64 engine_;
};

struct OperatorInfo {
  const char* name;
  uint16_t code;
  int priority;
};

const OperatorInfo kOperators[] = {
    {"-", 0, 20},   {"+", 1, 20},    {"Mod", 2, 30}, {"Div", 3, 30}, {"/", 4, 40},
    {"*", 5, 40},   {"^", 6, 50},    {"<=", 7, 15},  {">=", 8, 15},  {"<", 9, 15},
    {">", 10, 15},  {"=", 11, 14},   {"Or", 12, 5},  {"And", 13, 10}, {"<>", 14, 14},
    {"#", 14, 14},  {"!=", 14, 14},
};

// Index = function code.
const char* const kFunctions[] = {
    "Sec",    "CSC",  "Sqrt", "Tan",  "CTg",  "ArcCos", "ArcTan", "Sin",
    "Cos",    "ArcSin", "ArcCTg", "SinH", "CosH", "TanH", "Exp",  "Ln",
    "Log",    "Round", "Abs", "Int",  "Frac", "Odd",    "Sgn",
};

const char* const kLiterals[] = {
    "0",   "1",     "2",      "3",          "4",          "7",     "10",    "90",
    "0.5", "2.5",   "0.1",    "0.25",       "1E3",        "2.5E-3", "1E20", "3E9",
    "1E4000", "1E-4000", "2147483647", "2147483648", "11356", "11357", "65535", "1.5",
};

const long double kValues[] = {
    0,     1,     -1,    2,     -2,      0.5L,  -0.5L,          3,     1.5L,   2.5L,  10,
    1e10L, -1e10L, 1e4000L, 1e-4000L, 11356.5L, 2147483647, 2147483647.5L, 90,    180,
    1e30L, -7,    kInf,  -kInf, kNaN,
};

enum class NodeKind { kNumber, kVariable, kConstant, kNegate, kFunction, kOperator };

struct Node {
  NodeKind kind = NodeKind::kNumber;
  std::string text;           // literal, variable or constant as written
  long double number = 0;     // literal or constant value
  int variable = 0;           // 0 = x, 1 = y
  const OperatorInfo* op = nullptr;
  uint16_t function = 0;
  std::unique_ptr<Node> left;   // the operand of a sign or function
  std::unique_ptr<Node> right;
};

std::string RandomCase(const std::string& name, Random& random) {
  std::string out = name;
  for (char& c : out) {
    if (random.Chance(30)) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (random.Chance(30)) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::unique_ptr<Node> Generate(int depth, Random& random) {
  auto node = std::make_unique<Node>();
  if (depth == 0 || random.Chance(25)) {
    uint32_t pick = random.Below(100);
    if (pick < 50) {
      node->kind = NodeKind::kNumber;
      node->text = kLiterals[random.Below(std::size(kLiterals))];
      std::from_chars(node->text.data(), node->text.data() + node->text.size(), node->number);
      if (node->text == "1E-4000") node->number = 1e-4000L;
    } else if (pick < 85) {
      node->kind = NodeKind::kVariable;
      node->variable = static_cast<int>(random.Below(2));
      node->text = std::string(node->variable == 0 ? "x" : "y");  // see Bracketed
    } else {
      node->kind = NodeKind::kConstant;
      bool pi = random.Chance(50);
      node->text = std::string(pi ? "Pi" : "e");
      node->number = pi ? kPi : std::exp(1.0L);
    }
    return node;
  }
  uint32_t pick = random.Below(100);
  if (pick < 10) {
    node->kind = NodeKind::kNegate;
    node->left = Generate(depth - 1, random);
  } else if (pick < 35) {
    node->kind = NodeKind::kFunction;
    node->function = static_cast<uint16_t>(random.Below(std::size(kFunctions)));
    node->left = Generate(depth - 1, random);
  } else {
    node->kind = NodeKind::kOperator;
    node->op = &kOperators[random.Below(std::size(kOperators))];
    node->left = Generate(depth - 1, random);
    node->right = Generate(depth - 1, random);
  }
  return node;
}

bool IsWord(const OperatorInfo& op) { return std::isalpha(static_cast<unsigned char>(op.name[0])); }

std::string Print(const Node& node, Random& random);

// Built by appending: GCC 12 at -O3 takes "(" + text, and assigning a C string, for an
// overlapping copy (a false -Wrestrict).
std::string Bracketed(const Node& node, Random& random) {
  std::string text = "(";
  text += Print(node, random);
  text += ')';
  return text;
}

// An operand of a sign or of a function without brackets: anything but a binary operation.
std::string PrintAtom(const Node& node, Random& random) {
  if (node.kind == NodeKind::kOperator || random.Chance(5)) return Bracketed(node, random);
  return Print(node, random);
}

std::string Print(const Node& node, Random& random) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return node.text;
    case NodeKind::kVariable:
    case NodeKind::kConstant:
      return RandomCase(node.text, random);
    case NodeKind::kNegate:
      return "-" + PrintAtom(*node.left, random);
    case NodeKind::kFunction: {
      std::string name = RandomCase(kFunctions[node.function], random);
      if (node.left->kind != NodeKind::kOperator && random.Chance(40)) {
        return name + " " + PrintAtom(*node.left, random);
      }
      return name + (random.Chance(20) ? " " : "") + Bracketed(*node.left, random);
    }
    case NodeKind::kOperator: {
      // Brackets where the ranks ask for them: a lower operator on the left, a lower or equal
      // one on the right (ties go left to right); now and then redundant ones too.
      const Node& l = *node.left;
      const Node& r = *node.right;
      bool left_brackets = (l.kind == NodeKind::kOperator && l.op->priority < node.op->priority) ||
                           random.Chance(10);
      bool right_brackets =
          (r.kind == NodeKind::kOperator && r.op->priority <= node.op->priority) ||
          random.Chance(10);
      std::string left = left_brackets ? Bracketed(l, random) : Print(l, random);
      std::string right = right_brackets ? Bracketed(r, random) : Print(r, random);
      std::string name = node.op->name;
      if (IsWord(*node.op)) return left + " " + RandomCase(name, random) + " " + right;
      const char* space = random.Chance(30) ? " " : "";
      return left + space + name + space + right;
    }
  }
  return "";
}

// The rules, written out once more for the reference.
struct Reference {
  long double x = 0;
  long double y = 0;
  bool degrees = false;
  uint8_t compile_error = 0;  // the first error in a part without variables
  uint8_t run_error = 0;      // the last error elsewhere
};

struct Value {
  long double value;
  bool constant;
};

bool LiesInWholeRange(long double v) { return v >= -kWholeLimit && v <= kWholeLimit; }

long double ReferenceFunction(uint16_t code, long double x, bool degrees, uint8_t* error) {
  auto fail = [error](uint8_t code) {
    *error = code;
    return ErrorValue;
  };
  const long double right_angle = degrees ? 90 : kPi / 2;
  auto radians = [degrees](long double v) { return degrees ? v * kPi / 180 : v; };
  auto result_angle = [degrees](long double v) { return degrees ? v * 180 / kPi : v; };
  // The engine's own sine and cosine, whose accuracy extended_math_test checks against the C
  // library; no independent implementation rounds exactly as sinl and cosl do.
  auto sin = [](long double v) { return ExtendedSin(v); };
  auto cos = [](long double v) { return ExtendedCos(v); };
  // And its tangent, as the quotient of the parts it forms.
  struct Parts {
    long double numerator;
    long double denominator;
  };
  auto tangent = [](long double v) {
    Parts parts{};
    ExtendedTangentParts(v, &parts.numerator, &parts.denominator);
    return parts;
  };
  // Likewise its arctangent and logarithm.
  auto atan = [](long double v) { return ExtendedArcTan(v); };
  auto log = [](long double v) { return ExtendedLn(v); };
  auto exp = [](long double v) { return ExtendedExp(v); };
  switch (code) {
    case 0:  // Sec
      if (std::fabs(x) > kTrigLimit || cos(radians(x)) == 0) return fail(13);
      return 1 / cos(radians(x));
    case 1:  // CSC
      if (std::fabs(x) > kTrigLimit || sin(radians(x)) == 0) return fail(13);
      return 1 / sin(radians(x));
    case 2:
      return x < 0 ? fail(11) : std::sqrt(x);
    case 3:  // Tan
      if (std::fabs(x) > kTrigLimit || tangent(radians(x)).denominator == 0) return fail(13);
      return tangent(radians(x)).numerator / tangent(radians(x)).denominator;
    case 4:  // CTg
      if (std::fabs(x) > kTrigLimit || tangent(radians(x)).numerator == 0) return fail(13);
      return tangent(radians(x)).denominator / tangent(radians(x)).numerator;
    case 5:  // ArcCos
      if (x < -1 || x > 1) return fail(13);
      if (x == 0) return right_angle;
      return result_angle(atan(std::sqrt(1 - x * x) / x) + (x < 0 ? kPi : 0));
    case 6:
      return result_angle(atan(x));
    case 7:
      return std::fabs(x) > kTrigLimit ? fail(13) : sin(radians(x));
    case 8:
      return std::fabs(x) > kTrigLimit ? fail(13) : cos(radians(x));
    case 9:  // ArcSin
      if (x < -1 || x > 1) return fail(13);
      if (1 - x * x == 0) return x > 0 ? right_angle : -right_angle;
      return result_angle(atan(x / std::sqrt(1 - x * x)));
    case 10:
      return right_angle - result_angle(atan(x));
    case 11:
      return std::fabs(x) > kExpLimit ? fail(13) : (std::exp(x) - std::exp(-x)) / 2;
    case 12:
      return std::fabs(x) > kExpLimit ? fail(13) : (std::exp(x) + std::exp(-x)) / 2;
    case 13:
      if (std::fabs(x) > kExpLimit || std::exp(x) + std::exp(-x) == 0) return fail(13);
      return (std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x));
    case 14:
      return std::fabs(x) > kExpLimit ? fail(13) : exp(x);
    case 15:
      return x <= 0 ? fail(13) : log(x);
    case 16:
      return x <= 0 ? fail(13) : log(x) / std::log(10.0L);
    case 17:
      return LiesInWholeRange(x) ? std::nearbyint(x) : fail(3);
    case 18:
      return std::fabs(x);
    case 19:
      return std::trunc(x);
    case 20:
      return x - std::trunc(x);
    case 21:
      if (!LiesInWholeRange(x)) return fail(3);
      return std::fmod(std::nearbyint(x), 2.0L) != 0 ? 1 : 0;
    case 22:
      return x > 0 ? 1 : (x < 0 ? -1 : 0);
  }
  return fail(14);
}

long double ReferenceOperator(uint16_t code, long double a, long double b, uint8_t* error) {
  auto fail = [error](uint8_t code) {
    *error = code;
    return ErrorValue;
  };
  switch (code) {
    case 0: return a - b;
    case 1: return a + b;
    case 2:
    case 3: {
      if (!LiesInWholeRange(a) || !LiesInWholeRange(b)) return fail(3);
      auto ia = static_cast<int32_t>(std::nearbyint(a));
      auto ib = static_cast<int32_t>(std::nearbyint(b));
      if (ib == 0) return fail(10);
      return code == 2 ? ia % ib : ia / ib;
    }
    case 4: return b == 0 ? fail(10) : a / b;
    case 5: return a * b;
    case 6: {
      if (b == 2) return a * a;
      if (b == 3) return a * a * a;
      if (b == 4) return (a * a) * (a * a);
      if (b == 0.5L) return a >= 0 ? std::sqrt(a) : fail(3);
      if (a == 0) return 0;
      // The engine's logarithm, as the engine tests the range with it.
      if (std::fabs(ExtendedLn(std::fabs(a)) * b) > kExpLimit) return fail(3);
      if (b == 0) return 1;
      long double magnitude = std::pow(std::fabs(a), b);
      return (a > 0 || std::fmod(b, 2.0L) == 0) ? magnitude : -magnitude;
    }
    case 7: return a <= b;
    case 8: return a >= b;
    case 9: return a < b;
    case 10: return a > b;
    case 11: return a == b;
    case 12: return a != 0 || b != 0;
    case 13: return a != 0 && b != 0;
    case 14: return a != b;
  }
  return fail(15);
}

Value Evaluate(const Node& node, Reference& reference) {
  auto note = [&reference](uint8_t error, bool constant) {
    if (error == 0) return;
    if (!constant) {
      reference.run_error = error;
    } else if (reference.compile_error == 0) {
      reference.compile_error = error;
    }
  };
  switch (node.kind) {
    case NodeKind::kNumber:
    case NodeKind::kConstant:
      return {node.number, true};
    case NodeKind::kVariable:
      return {node.variable == 0 ? reference.x : reference.y, false};
    case NodeKind::kNegate: {
      Value operand = Evaluate(*node.left, reference);
      return {-operand.value, operand.constant};
    }
    case NodeKind::kFunction: {
      Value operand = Evaluate(*node.left, reference);
      uint8_t error = 0;
      long double value = ReferenceFunction(node.function, operand.value, reference.degrees, &error);
      note(error, operand.constant);
      return {value, operand.constant};
    }
    case NodeKind::kOperator: {
      Value left = Evaluate(*node.left, reference);
      Value right = Evaluate(*node.right, reference);
      uint8_t error = 0;
      long double value = ReferenceOperator(node.op->code, left.value, right.value, &error);
      bool constant = left.constant && right.constant;
      note(error, constant);
      return {value, constant};
    }
  }
  return {0, true};
}

bool Same(long double a, long double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Both ways a formula runs: the built-in formula, whose run does + - * / and ^2 in place, and
// the same layers created as a caller's type, where every operation goes through the layer.
class FormulaDifferentialTest : public ::testing::TestWithParam<bool> {};

TEST_P(FormulaDifferentialTest, RandomTreesAgreeWithDirectEvaluation) {
  constexpr int kTrees = 3000;
  constexpr int kPointsPerTree = 3;
  Random random(20000907);
  Formula* formula = GetParam() ? FormulaCreate("") : FormulaCreate<ScientificLayer>("");
  FormulaAddVariable(formula, "x", kCodeX);
  FormulaAddVariable(formula, "y", kCodeY);
  int compiled = 0;
  int run_errors = 0;
  for (int tree = 0; tree < kTrees; ++tree) {
    std::unique_ptr<Node> root = Generate(1 + static_cast<int>(random.Below(6)), random);
    std::string text = Print(*root, random);
    if (text.size() > 255) {
      --tree;
      continue;
    }
    Reference reference;
    reference.degrees = random.Chance(25);
    AngleInDegrees = reference.degrees;
    Evaluate(*root, reference);  // the compile error does not depend on the variables
    if (std::getenv("WT_SHOW_TREES") != nullptr) std::printf("%s\n", text.c_str());
    FormulaSetText(formula, text);
    uint8_t compile_error = TakeFormulaError();
    ASSERT_EQ(int{compile_error}, int{reference.compile_error}) << "\"" << text << "\"";
    if (compile_error == 0) ++compiled;
    for (int point = 0; compile_error == 0 && point < kPointsPerTree; ++point) {
      reference.x = kValues[random.Below(std::size(kValues))];
      reference.y = kValues[random.Below(std::size(kValues))];
      reference.run_error = 0;
      long double expected = Evaluate(*root, reference).value;
      FormulaSetVariable(formula, kCodeX, reference.x);
      FormulaSetVariable(formula, kCodeY, reference.y);
      long double actual = FormulaEvaluate(formula);
      uint8_t error = TakeFormulaError();
      if (error != 0) ++run_errors;
      char where[160];
      std::snprintf(where, sizeof where, " at x = %.21Lg, y = %.21Lg%s: %.21Lg, expected %.21Lg",
                    reference.x, reference.y, reference.degrees ? " (degrees)" : "", actual,
                    expected);
      ASSERT_EQ(int{error}, int{reference.run_error}) << "\"" << text << "\"" << where;
      ASSERT_TRUE(Same(actual, expected)) << "\"" << text << "\"" << where;
    }
  }
  AngleInDegrees = false;
  FormulaDestroy(formula);
  // The trees must reach both outcomes, or the comparison proves little.
  EXPECT_GT(compiled, kTrees / 3);
  EXPECT_GT(kTrees - compiled, kTrees / 20);
  EXPECT_GT(run_errors, kTrees / 20);
}

INSTANTIATE_TEST_SUITE_P(BuiltInAndLayered, FormulaDifferentialTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BuiltIn" : "ThroughLayers";
                         });

}  // namespace
