#include "formula/formula_parser.h"

#include "formula/decimal_conversion.h"

namespace {

// Room and growth of the parser's arrays.
constexpr uint32_t kTableRoom = 50;
constexpr uint32_t kTableGrowth = 10;
constexpr uint32_t kArrayRoom = 50;
constexpr uint32_t kArrayGrowth = 50;

// Brackets may nest this deep; one more "(" is error 7. With at most 255 characters of text,
// brackets and signs together never take the depth past 254, so every rank
// (depth * 256 + priority, or (depth + 1) * 256 + priority for a sign) fits in 16 bits.
constexpr int kMaxDepth = 254;
constexpr uint16_t kFunctionPriority = 255;
constexpr uint16_t kMultiplyCode = 5;

bool Pending() { return FormulaErrorCode != 0; }

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Characters that end a symbolic operator name after its first character.
bool EndsSymbol(char c) {
  return c == ' ' || c == '(' || c == ')' || c == '+' || c == '-' || IsWordChar(c);
}

uint16_t Rank(int depth, int priority) { return static_cast<uint16_t>(depth * 256 + priority); }

}  // namespace

bool FormulaParser::Make() {
  return variables.Make(kTableRoom, kTableGrowth) && constants.Make(kTableRoom, kTableGrowth) &&
         functions.Make(kTableRoom, kTableGrowth) && operators.Make(kTableRoom, kTableGrowth) &&
         pool.Make(kArrayRoom, kArrayGrowth) && tokens.Make(kArrayRoom, kArrayGrowth);
}

void FormulaParser::SetText(std::string_view new_text) { text = UpperCaseName(new_text); }

bool FormulaParser::Parse() {
  position = 0;
  depth = 0;
  if (!pool.Make(kArrayRoom, kArrayGrowth) || !tokens.Make(kArrayRoom, kArrayGrowth)) {
    FormulaReportError(2);
    return false;
  }
  if (text.length > 0) ParseExpression();
  AppendToken(TokenKind::kEnd, 0, 0);
  return !Pending();
}

int FormulaParser::NextChar() {
  if (position <= text.length) ++position;
  while (position <= text.length && At(position) == ' ') ++position;
  return position > text.length ? kEndMark : static_cast<unsigned char>(At(position));
}

int FormulaParser::Peek() const {
  int next = position + 1;
  while (next <= text.length && At(next) == ' ') ++next;
  return next > text.length ? kEndMark : static_cast<unsigned char>(At(next));
}

bool FormulaParser::AppendToken(TokenKind kind, uint16_t value, uint16_t rank) {
  if (tokens.Append(InfixToken{kind, value, rank})) return true;
  FormulaReportError(2);
  return false;
}

bool FormulaParser::AppendNumber(long double value) {
  if (!pool.Append(value)) {
    FormulaReportError(2);
    return false;
  }
  return AppendToken(TokenKind::kNumber, static_cast<uint16_t>(pool.Count()), 0);
}

void FormulaParser::ParseExpression() {
  for (;;) {
    if (Peek() == kEndMark && depth > 0) return;
    ParseOperand();
    int next = Peek();
    if (Pending() || next == kEndMark || (next == ')' && depth > 0)) return;
    ParseOperator();
    if (!Pending() && Peek() == kEndMark) FormulaReportError(5);  // ends after an operator
    if (Pending()) return;
  }
}

void FormulaParser::ParseOperand() {
  int c = NextChar();
  if (c == kEndMark) return;  // an empty formula gives an empty program
  if (c == '+') {
    if (Peek() == kEndMark) {
      FormulaReportError(5);
    } else {
      ParseOperand();
    }
    return;
  }
  if (c == '-') {
    // A sign becomes "-1 *" one level deeper than here, so it takes exactly the one operand
    // that follows and binds tighter than every binary operator: "-2^2" is 4.
    const OperatorEntry* times = nullptr;
    for (uint32_t i = 0; i < operators.Count() && times == nullptr; ++i) {
      if (operators[i].active && operators[i].code == kMultiplyCode) times = &operators[i];
    }
    if (times == nullptr) {
      FormulaReportError(6);
      return;
    }
    if (!AppendNumber(-1) ||
        !AppendToken(TokenKind::kOperator, kMultiplyCode, Rank(depth + 1, times->priority))) {
      return;
    }
    if (Peek() == kEndMark) {
      FormulaReportError(5);
      return;
    }
    ++depth;
    ParseOperand();
    --depth;
    return;
  }
  if (c == '(') {
    if (depth >= kMaxDepth) {
      FormulaReportError(7);
      return;
    }
    ++depth;
    ParseExpression();
    if (Pending()) return;
    --depth;
    if (NextChar() != ')') FormulaReportError(8);
    return;
  }
  if (IsDigit(c)) {
    ParseNumber();
    return;
  }
  if (!ParseName() && !Pending()) FormulaReportError(9);
}

void FormulaParser::ParseNumber() {
  // The longest prefix that converts is the number: "2E+1" is one number, "2X" is 2 and then
  // the operator "X", "1.5.3" is 1.5 and then the operator ".".
  std::string_view rest = text.View().substr(position - 1);
  long double value = 0;
  int stop = ConvertDecimal(rest, &value);
  if (stop == 0) {
    position = text.length;
  } else {
    if (ConvertDecimal(rest.substr(0, stop - 1), &value) != 0) {
      FormulaReportError(3);
      return;
    }
    position += stop - 2;  // the number's last character
  }
  AppendNumber(value);
}

bool FormulaParser::ParseName() {
  int end = position;
  while (end <= text.length && IsWordChar(At(end))) ++end;
  if (end == position) return false;
  std::string_view name = text.View().substr(position - 1, end - position);
  position = end - 1;

  for (uint32_t i = 0; i < variables.Count(); ++i) {
    const VariableEntry& entry = variables[i];
    if (entry.active && entry.name.View() == name) {
      AppendToken(TokenKind::kVariable, entry.code, 0);
      return true;
    }
  }
  for (uint32_t i = 0; i < constants.Count(); ++i) {
    const ConstantEntry& entry = constants[i];
    if (entry.active && entry.name.View() == name) {
      AppendNumber(entry.value);  // named constants are folded into numbers here
      return true;
    }
  }
  for (uint32_t i = 0; i < functions.Count(); ++i) {
    const FunctionEntry& entry = functions[i];
    if (entry.active && entry.name.View() == name) {
      if (Peek() == kEndMark) {
        FormulaReportError(5);
      } else if (AppendToken(TokenKind::kFunction, entry.code, Rank(depth, kFunctionPriority))) {
        ParseOperand();  // exactly one operand: "Sin x^2" is (sin x)^2
      }
      return true;
    }
  }
  return false;
}

void FormulaParser::ParseOperator() {
  int c = NextChar();
  if (c == kEndMark) {
    FormulaReportError(5);
    return;
  }
  int start = position;
  int end = start + 1;
  // A name longer than one character needs at least two more characters of text.
  if (start + 2 <= text.length) {
    if (IsWordChar(static_cast<char>(c))) {
      while (end <= text.length && IsWordChar(At(end))) ++end;
    } else {
      while (end <= text.length && !EndsSymbol(At(end))) ++end;
    }
  }
  std::string_view name = text.View().substr(start - 1, end - start);
  position = end - 1;
  if (name == ")") {
    FormulaReportError(12);  // a closing bracket with no opening one
    return;
  }
  for (uint32_t i = 0; i < operators.Count(); ++i) {
    const OperatorEntry& entry = operators[i];
    if (entry.active && entry.name.View() == name) {
      AppendToken(TokenKind::kOperator, entry.code, Rank(depth, entry.priority));
      return;
    }
  }
  FormulaReportError(4);
}
