// Building the program from the parsed tokens: slots for the variables, the conversion to
// postfix with constant folding, and the linking of variable steps to their slots.

#include "formula/formula.h"
#include "formula/formula_parser.h"

namespace {

bool Pending() { return FormulaErrorCode != 0; }

}  // namespace

void Formula::LinkProgram() {
  // Number the variables in table order.
  FormulaRelease(variable_values);
  variable_values = nullptr;
  NameTable<VariableEntry>& variables = parser->variables;
  for (uint32_t i = 0; i < variables.Count(); ++i) variables[i].slot = static_cast<uint16_t>(i + 1);
  variable_count = static_cast<uint16_t>(variables.Count());

  // The program, then room for the values (their contents are undefined until set; zero
  // here, so that an unset variable reads as 0 rather than garbage).
  ToPostfix();
  variable_values = static_cast<long double*>(
      FormulaAllocate(sizeof(long double) * (variable_count == 0 ? 1 : variable_count)));
  if (variable_values == nullptr) {
    if (variable_count > 0) FormulaReportError(2);
  } else {
    for (uint16_t i = 0; i < variable_count; ++i) variable_values[i] = 0;
  }
  if (Pending()) return;

  // Variable steps name the slot of the first variable with their code.
  for (uint32_t s = 0; s < program.Count(); ++s) {
    ProgramStep& step = program[s];
    if (step.kind != TokenKind::kVariable) continue;
    for (uint32_t i = 0; i < variables.Count(); ++i) {
      if (variables[i].code == step.value) {
        step.value = variables[i].slot;
        break;
      }
    }
  }
}

void Formula::ToPostfix() {
  GrowableArray<InfixToken>& tokens = parser->tokens;
  LiteralPool& pool = parser->pool;
  auto append = [this](TokenKind kind, uint16_t value) {
    if (!program.Append(ProgramStep{kind, value})) FormulaReportError(2);
  };

  // k: how many number steps end the program since the last step of another kind. Two numbers
  // under an operator, or one under a function, are folded into one number right away.
  uint32_t k = 0;
  bool finished = false;
  while (!finished && !Pending() && tokens.Count() > 0 && tokens[0].kind != TokenKind::kEnd) {
    // One scan: find the first operator or function that no later one outranks, moving the
    // operands met on the way into the program, and reduce it.
    uint32_t i = 0;
    uint32_t j = 0;  // candidate index + 1; 0 = none
    for (;;) {
      if (tokens[0].kind == TokenKind::kEnd) break;
      if (i >= tokens.Count()) {  // no end token: cannot happen after a parse
        finished = true;
        break;
      }
      const InfixToken& token = tokens[i];
      if (token.kind == TokenKind::kNumber || token.kind == TokenKind::kVariable) {
        append(token.kind, token.value);
        k = token.kind == TokenKind::kNumber ? k + 1 : 0;
        tokens.Erase(i);
        if (Pending()) break;
        continue;
      }
      // Ties: a function yields to a later function (chains apply innermost first), an
      // operator does not yield to a later one of equal rank (left to right).
      bool later_binds_tighter =
          token.kind == TokenKind::kFunction   ? (j == 0 || tokens[j - 1].rank <= token.rank)
          : token.kind == TokenKind::kOperator ? (j == 0 || tokens[j - 1].rank < token.rank)
                                               : false;
      if (later_binds_tighter) {
        j = i + 1;
        ++i;
        continue;
      }

      // Reduce the candidate; this ends the scan.
      if (j > 0) {
        const InfixToken candidate = tokens[j - 1];
        uint32_t last = program.Count();
        if (k >= 1 && candidate.kind == TokenKind::kFunction) {
          long double& x = pool[program[last - 1].value - 1];
          x = EvalFunction(candidate.value, x);
        } else if (k >= 2 && candidate.kind == TokenKind::kOperator) {
          long double& a = pool[program[last - 2].value - 1];
          long double b = pool[program[last - 1].value - 1];
          a = EvalOperator(candidate.value, a, b);
          program.RemoveLast();
          --k;
        } else {
          append(candidate.kind, candidate.value);
          k = 0;
        }
        tokens.Erase(j - 1);
      } else {
        finished = true;  // nothing to reduce: only operands were left, and they are moved
      }
      break;
    }
  }
  append(TokenKind::kEnd, 0);
}
