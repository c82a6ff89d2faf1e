/*
 * Builds formulas, registers their names and swaps in newly compiled programs. Set-up leaves an
 * empty runnable program, the add functions fill the parser's tables, and the compile turns the
 * parser's text into program steps and then run steps. The compile works beside the previous
 * program and replaces it only once nothing more can fail. Variables are set after compiling,
 * since each successful compile brings new value slots. Failures are reported through the shared
 * FormulaErrorCode, and a caller has to clear it before evaluation resumes.
 */
#include "formula/formula.h"

#include "formula/formula_fast_run.h"
#include "formula/formula_parser.h"
#include "formula/formula_run_steps.h"

uint8_t FormulaErrorCode = 0;
bool AngleInDegrees = false;

namespace {

constexpr uint32_t kProgramRoom = 50;
constexpr uint32_t kProgramGrowth = 50;
// Slots are 1-based and held in 16 bits, with 0 meaning no slot, so 65535 is the highest slot that
// can be numbered.
constexpr uint16_t kMaxVariables = 65535;

// Whether every step has its operands, every slot and pool index is in range, and the end step
// comes last with at most one value left. The built-in link never makes another program; the
// check keeps a faulty layer's link from making the run read out of bounds.
bool IsWellFormed(const GrowableArray<ProgramStep>& program, uint16_t variable_count,
                  uint32_t pool_count) {
  // Counts the values waiting at each step. For x 2 * it goes 1, 2, then back to 1 at the
  // operator, and the end step accepts it; x * fails because the operator finds only 1. Testing
  // before the decrement also keeps the unsigned count from wrapping.
  uint32_t depth = 0;
  for (uint32_t s = 0; s < program.Count(); ++s) {
    const ProgramStep& step = program[s];
    switch (step.kind) {
      case TokenKind::kVariable:
        if (step.value == 0 || step.value > variable_count) return false;
        ++depth;
        break;
      case TokenKind::kNumber:
        if (step.value == 0 || step.value > pool_count) return false;
        ++depth;
        break;
      case TokenKind::kFunction:
        if (depth < 1) return false;
        break;
      case TokenKind::kOperator:
        if (depth < 2) return false;
        --depth;
        break;
      case TokenKind::kEnd:
        return depth <= 1 && s + 1 == program.Count();
      default:
        return false;
    }
  }
  // Reached when no end step was met, which includes a program with no steps at all.
  return false;
}

// Room is counted in values, not bytes. The result may be null, and both callers test for that.
long double* MakeStack(uint32_t room) {
  return static_cast<long double*>(FormulaAllocate(sizeof(long double) * room));
}

// Only a failed append sets error 2; the add functions refuse a bad name with a plain false and
// leave the error code alone.
template <typename Entry>
bool AppendEntry(NameTable<Entry>& table, const Entry& entry) {
  if (table.Append(entry)) return true;
  FormulaReportError(2);
  return false;
}

}  // namespace

// A later error overwrites an earlier one, so the caller sees the last code reported.
long double FormulaReportError(uint8_t code) {
  FormulaErrorCode = code;
  return ErrorValue;
}

Formula::~Formula() {
  // The parser was constructed in place in an allocated block, so its destructor and the release
  // of its memory are two separate steps.
  if (parser != nullptr) {
    parser->~FormulaParser();
    FormulaRelease(parser);
  }
  FormulaRelease(variable_values);
  FormulaRelease(stack);
}

void Formula::RegisterNames() {}

long double Formula::EvalFunction(uint16_t, long double) { return FormulaReportError(14); }

long double Formula::EvalOperator(uint16_t, long double, long double) {
  return FormulaReportError(15);
}

void FormulaSetUp(Formula* formula, std::string_view text, RunProgramRoutine run,
                  bool inline_arithmetic) {
  formula->inline_arithmetic = inline_arithmetic;
  formula->stack = MakeStack(1);
  // An empty program: just the end step.
  if (formula->stack == nullptr || !formula->program.Make(kProgramRoom, kProgramGrowth) ||
      !formula->program.Append(ProgramStep{TokenKind::kEnd, 0}) ||
      !formula->program_pool.Make(1, kProgramGrowth) || !formula->run_steps.Make(1, 1) ||
      !formula->run_steps.Append(RunStep{RunOp::kEnd, 0, 0, 0})) {
    FormulaReportError(2);
    return;
  }
  // Set only once the empty program is whole: after an earlier failure run stays null and
  // evaluation goes to FormulaCannotRun, while after a later one the formula still evaluates to 0.
  formula->run = run;
  formula->program_run = run;
  void* block = FormulaAllocate(sizeof(FormulaParser));
  if (block == nullptr) {
    FormulaReportError(2);
    return;
  }
  formula->parser = new (block) FormulaParser();
  if (!formula->parser->Make()) {
    FormulaReportError(2);
    return;
  }
  formula->parser->SetText(text);
  // Must come last, because a layer's names go into the parser's tables. The object is fully
  // constructed by now, so the virtual call reaches the derived layer.
  formula->RegisterNames();
}

bool FormulaAddVariable(Formula* formula, std::string_view name, uint16_t code) {
  if (formula->parser == nullptr || !IsValidName(name) ||
      formula->parser->variables.Count() >= kMaxVariables) {
    return false;
  }
  // The new entry has slot 0 and cannot be set until a compile gives it a slot. Duplicate codes
  // are not refused; the search by code stops at the first.
  return AppendEntry(formula->parser->variables,
                     VariableEntry{UpperCaseName(name), code, true, 0});
}

bool FormulaAddConstant(Formula* formula, std::string_view name, uint16_t code,
                        long double value) {
  if (formula->parser == nullptr || !IsValidName(name)) return false;
  return AppendEntry(formula->parser->constants,
                     ConstantEntry{UpperCaseName(name), code, true, value});
}

bool FormulaAddFunction(Formula* formula, std::string_view name, uint16_t code) {
  if (formula->parser == nullptr || !IsValidName(name)) return false;
  return AppendEntry(formula->parser->functions,
                     FunctionEntry{UpperCaseName(name), code, true});
}

bool FormulaAddOperator(Formula* formula, std::string_view name, uint16_t code,
                        uint8_t priority) {
  if (formula->parser == nullptr || !IsValidOperatorName(name)) return false;
  return AppendEntry(formula->parser->operators,
                     OperatorEntry{UpperCaseName(name), code, true, priority});
}

void FormulaCompile(Formula* formula) {
  formula->set_slot = nullptr;  // the values may move
  FormulaParser* parser = formula->parser;
  if (parser == nullptr) {
    FormulaReportError(2);
    return;
  }
  if (!parser->Parse()) return;  // a parse error: the old program stays

  // The old program, its numbers, values and stack stay aside until the new one is complete,
  // so that any failure below still leaves a whole, runnable program in place.
  GrowableArray<ProgramStep> old_program;
  old_program.Swap(formula->program);
  long double* old_values = formula->variable_values;
  uint16_t old_count = formula->variable_count;
  // Cleared so that a rollback releases only what the link allocated, never the old values.
  formula->variable_values = nullptr;

  // Program, values and count are all that needs undoing: the run steps, stack and number pool are
  // not replaced until every check has passed.
  auto restore = [&] {
    formula->program.Swap(old_program);
    FormulaRelease(formula->variable_values);
    formula->variable_values = old_values;
    formula->variable_count = old_count;
  };

  if (!formula->program.Make(kProgramRoom, kProgramGrowth)) {
    FormulaReportError(2);
    restore();
    return;
  }
  formula->LinkProgram();
  if (FormulaErrorCode != 0) {
    restore();
    return;
  }
  bool well_formed =
      IsWellFormed(formula->program, formula->variable_count, parser->pool.Count());
  GrowableArray<RunStep> run_steps;
  // Reads the parser's pool because the new numbers have not yet moved to the formula. A room of 0
  // stands for failure, so a malformed program ends in error 2 just as a failed allocation does.
  uint32_t room = well_formed ? BuildRunSteps(formula->program, parser->pool,
                                              formula->inline_arithmetic, run_steps)
                              : 0;
  long double* new_stack = room == 0 ? nullptr : MakeStack(room);
  if (new_stack == nullptr) {
    FormulaReportError(2);
    restore();
    return;
  }
  // Nothing from here on reports a failure, so the old parts can be given up.
  FormulaRelease(formula->stack);
  formula->stack = new_stack;
  formula->run_steps.Swap(run_steps);
  FormulaRelease(old_values);
  formula->program_pool.Swap(parser->pool);  // the numbers now belong to the program
  // Chosen after the swaps so that the choice is made from the new steps, values and numbers.
  formula->run = formula->inline_arithmetic ? ChooseBuiltinRun(*formula) : formula->program_run;
}

// Without a parser the text is dropped and the compile reports error 2.
void FormulaSetText(Formula* formula, std::string_view text) {
  if (formula->parser != nullptr) formula->parser->SetText(text);
  FormulaCompile(formula);
}

bool FormulaSetVariableBySearch(Formula* formula, uint16_t code, long double value) {
  if (formula->parser == nullptr) return false;
  const NameTable<VariableEntry>& variables = formula->parser->variables;
  for (uint32_t i = 0; i < variables.Count(); ++i) {
    if (variables[i].code != code) continue;
    uint16_t slot = variables[i].slot;
    // A variable added after the last compile has no slot in the program that runs.
    if (slot == 0 || slot > formula->variable_count) return false;
    // Remembered so that FormulaSetVariable can store straight through the pointer for the same
    // code, until the next compile clears it.
    formula->set_code = code;
    formula->set_slot = &formula->variable_values[slot - 1];
    *formula->set_slot = value;
    return true;
  }
  return false;
}

long double FormulaCannotRun() {
  FormulaReportError(2);  // no program: creation ran out of memory
  return 0;
}

uint32_t FormulaStepCount(const Formula* formula) {
  uint32_t count = formula->program.Count();
  // The test for 0 keeps the unsigned subtraction from wrapping when set-up never made a program.
  return count == 0 ? 0 : count - 1;
}

void FormulaDestroy(Formula* formula) {
  if (formula == nullptr) return;
  // Taken before the destructor runs, since the cast needs a live object to find its dynamic type.
  void* block = dynamic_cast<void*>(formula);  // the most derived object's storage
  formula->~Formula();
  FormulaRelease(block);
}
