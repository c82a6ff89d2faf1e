#pragma once
// The parser of one formula: its name tables, the literal pool, the stored text and the infix
// token list that parsing produces (internal to the engine).

#include <cstdint>

#include "formula/formula.h"
#include "formula/formula_names.h"
#include "formula/growable_array.h"

struct VariableEntry {
  NameString name;
  uint16_t code;
  bool active;
  uint16_t slot;  // 0 until compiled, then 1 + the entry's position in the table
};

struct ConstantEntry {
  NameString name;
  uint16_t code;
  bool active;
  long double value;
};

struct FunctionEntry {
  NameString name;
  uint16_t code;
  bool active;
};

struct OperatorEntry {
  NameString name;
  uint16_t code;
  bool active;
  uint8_t priority;
};

// Entries in registration order; a lookup takes the first match, duplicates are allowed.
template <typename Entry>
using NameTable = GrowableArray<Entry>;

// Numbers of the formula, addressed by 1-based index from tokens and steps.
using LiteralPool = GrowableArray<long double>;

struct InfixToken {
  TokenKind kind;
  uint16_t value;  // variable code, pool index, function or operator code
  uint16_t rank;   // depth * 256 + priority (255 for a function); 0 for operands
};

// NextChar's result past the end of the text.
constexpr int kEndMark = -1;

class FormulaParser {
 public:
  // Makes the four empty name tables, the pool and the token list; false when memory fails.
  bool Make();
  // Stores the upper-case copy of the text (at most 255 characters).
  void SetText(std::string_view text);
  // Parses the text into the token list and the pool; false, with the error pending, when it
  // fails.
  bool Parse();

  NameTable<VariableEntry> variables;
  NameTable<ConstantEntry> constants;
  NameTable<FunctionEntry> functions;
  NameTable<OperatorEntry> operators;
  LiteralPool pool;
  GrowableArray<InfixToken> tokens;

 private:
  // The character at a 1-based position.
  char At(int position) const { return text.chars[position - 1]; }
  // The next non-blank character after the scan position, or kEndMark past the end; NextChar
  // also moves the position there.
  int NextChar();
  int Peek() const;

  void ParseExpression();
  void ParseOperand();
  void ParseNumber();
  // False when the name at the scan position is no variable, constant or function.
  bool ParseName();
  void ParseOperator();

  bool AppendToken(TokenKind kind, uint16_t value, uint16_t rank);
  bool AppendNumber(long double value);

  NameString text{};  // an empty text counts as no text
  // Scan position (1-based; past the end once the text is used up) and bracket depth. They are
  // wider than a byte so that the end of a 255-character text is never mistaken for its start.
  int position = 0;
  int depth = 0;
};
