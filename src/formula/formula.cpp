/*
 * Sets up, compiles and tears down formulas. Setup gives a formula a complete empty program before
 * its names are registered, so it has something to run even before the first compile. Compiling
 * takes the stored text through the parser, LinkProgram, a bounds check and the building of run
 * steps, and replaces the running program only once all of them have succeeded. Failures of
 * memory, parsing or linking are left in the process-wide FormulaErrorCode, whereas a refused name
 * only returns false. Variables must be added before the compile that is to use them and set after
 * it, since each compile replaces their values.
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
// Slots are 1-based and held in a uint16_t with 0 meaning no slot, so 65535 is the highest one
// that can be numbered.
constexpr uint16_t kMaxVariables = 65535;

// Whether every step has its operands, every slot and pool index is in range, and the end step
// comes last with at most one value left. The built-in link never makes another program; the
// check keeps a faulty layer's link from making the run read out of bounds.
bool IsWellFormed(const GrowableArray<ProgramStep>& program, uint16_t variable_count,
                  uint32_t pool_count) {
  // The number of values on the stack after each step. For "x^2" the steps x, 2, ^ give 1, 2, 1,
  // and the end step accepts the 1 as the result; an empty formula arrives there with 0.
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
  // Reached when no end step was met, which includes a program without any steps.
  return false;
}

long double* MakeStack(uint32_t room) {
  return static_cast<long double*>(FormulaAllocate(sizeof(long double) * room));
}

template <typename Entry>
bool AppendEntry(NameTable<Entry>& table, const Entry& entry) {
  if (table.Append(entry)) return true;
  FormulaReportError(2);
  return false;
}

// Returned by reference, so that FormulaSetUp can store the new parser through it.
FormulaParser*& Parser(Formula* formula) { return FormulaInternals::Parser(*formula); }
GrowableArray<ProgramStep>& Program(Formula* formula) {
  return FormulaInternals::Program(*formula);
}

}  // namespace

// A later failure overwrites a code still pending: error 10 followed by 13 leaves 13.
long double FormulaReportError(uint8_t code) {
  FormulaErrorCode = code;
  return ErrorValue;
}

Formula::~Formula() {
  if (parser != nullptr) {
    // The parser was built by placement new in a block from FormulaAllocate, so it is destroyed by
    // hand and its block released separately.
    parser->~FormulaParser();
    FormulaRelease(parser);
  }
  FormulaRelease(variable_values);
  FormulaRelease(run_state.stack);
}

void Formula::RegisterNames() {}

long double Formula::EvalFunction(uint16_t, long double) { return FormulaReportError(14); }

long double Formula::EvalOperator(uint16_t, long double, long double) {
  return FormulaReportError(15);
}

void FormulaSetUp(Formula* formula, std::string_view text, RunProgramRoutine run,
                  bool inline_arithmetic) {
  RunState& state = FormulaInternals::Run(*formula);
  state.inline_arithmetic = inline_arithmetic;
  state.stack = MakeStack(1);
  // An empty program: just the end step.
  if (state.stack == nullptr || !Program(formula).Make(kProgramRoom, kProgramGrowth) ||
      !Program(formula).Append(ProgramStep{TokenKind::kEnd, 0}) ||
      !FormulaInternals::Pool(*formula).Make(1, kProgramGrowth) || !state.steps.Make(1, 1) ||
      !state.steps.Append(RunStep{RunOp::kEnd, 0, 0, 0})) {
    FormulaReportError(2);
    return;
  }
  // Set only now that the stack, the program and its steps exist. program_run keeps the routine so
  // that a later compile can return to it after run has been changed.
  state.run = run;
  state.program_run = run;
  void* block = FormulaAllocate(sizeof(FormulaParser));
  if (block == nullptr) {
    FormulaReportError(2);
    return;
  }
  FormulaParser*& parser = Parser(formula);
  parser = new (block) FormulaParser();
  if (!parser->Make()) {
    FormulaReportError(2);
    return;
  }
  parser->SetText(text);
  // Comes last because the FormulaAdd functions refuse every name while there is no parser. The
  // call is virtual, so the formula must already be fully constructed for its own layer's names to
  // be registered.
  formula->RegisterNames();
}

// The entry starts with slot 0, so the variable cannot be set until a compile has given it a slot.
// A bad name or a full table returns false without touching FormulaErrorCode; only failed memory
// reports error 2.
bool FormulaAddVariable(Formula* formula, std::string_view name, uint16_t code) {
  if (Parser(formula) == nullptr || !IsValidName(name) ||
      Parser(formula)->variables.Count() >= kMaxVariables) {
    return false;
  }
  return AppendEntry(Parser(formula)->variables,
                     VariableEntry{UpperCaseName(name), code, true, 0});
}

bool FormulaAddConstant(Formula* formula, std::string_view name, uint16_t code,
                        long double value) {
  if (Parser(formula) == nullptr || !IsValidName(name)) return false;
  return AppendEntry(Parser(formula)->constants,
                     ConstantEntry{UpperCaseName(name), code, true, value});
}

bool FormulaAddFunction(Formula* formula, std::string_view name, uint16_t code) {
  if (Parser(formula) == nullptr || !IsValidName(name)) return false;
  return AppendEntry(Parser(formula)->functions,
                     FunctionEntry{UpperCaseName(name), code, true});
}

bool FormulaAddOperator(Formula* formula, std::string_view name, uint16_t code,
                        uint8_t priority) {
  if (Parser(formula) == nullptr || !IsValidOperatorName(name)) return false;
  return AppendEntry(Parser(formula)->operators,
                     OperatorEntry{UpperCaseName(name), code, true, priority});
}

void FormulaCompile(Formula* formula) {
  RunState& state = FormulaInternals::Run(*formula);
  state.set_slot = nullptr;  // the values may move
  FormulaParser* parser = Parser(formula);
  if (parser == nullptr) {
    FormulaReportError(2);
    return;
  }
  if (!parser->Parse()) return;  // a parse error: the old program stays

  // The old program, its numbers, values and stack stay aside until the new one is complete,
  // so that any failure below still leaves a whole, runnable program in place.
  GrowableArray<ProgramStep>& program = Program(formula);
  long double*& values = FormulaInternals::Values(*formula);
  uint16_t& variable_count = FormulaInternals::VariableCount(*formula);
  GrowableArray<ProgramStep> old_program;
  old_program.Swap(program);
  long double* old_values = values;
  uint16_t old_count = variable_count;
  // Cleared so that restore releases only a block made by linking, never the old values it is
  // about to put back.
  values = nullptr;

  auto restore = [&] {
    program.Swap(old_program);
    FormulaRelease(values);
    values = old_values;
    variable_count = old_count;
  };

  if (!program.Make(kProgramRoom, kProgramGrowth)) {
    FormulaReportError(2);
    restore();
    return;
  }
  formula->LinkProgram();
  // LinkProgram returns nothing, so the pending code is the only sign that it failed.
  if (FormulaErrorCode != 0) {
    restore();
    return;
  }
  bool well_formed = IsWellFormed(program, variable_count, parser->pool.Count());
  GrowableArray<RunStep> run_steps;
  // A room of 0 stands for failure, whether the program was malformed or its run steps could not
  // be built; both end as error 2 below.
  uint32_t room =
      well_formed ? BuildRunSteps(program, parser->pool, state.inline_arithmetic, run_steps) : 0;
  long double* new_stack = room == 0 ? nullptr : MakeStack(room);
  if (new_stack == nullptr) {
    FormulaReportError(2);
    restore();
    return;
  }
  // Nothing from here on can fail, so the old stack and values can be released. The old steps
  // leave with run_steps, and the parser's pool receives the old numbers.
  FormulaRelease(state.stack);
  state.stack = new_stack;
  state.steps.Swap(run_steps);
  FormulaRelease(old_values);
  FormulaInternals::Pool(*formula).Swap(parser->pool);  // the numbers now belong to the program
  state.run = state.inline_arithmetic ? ChooseBuiltinRun(*formula) : state.program_run;
}

void FormulaSetText(Formula* formula, std::string_view text) {
  if (Parser(formula) != nullptr) Parser(formula)->SetText(text);
  FormulaCompile(formula);
}

// Scans in the order of registration and stops at the first match, so with duplicate codes only
// the first variable is ever set. The code and the value's address stay in the run state until the
// next compile clears the address.
bool FormulaSetVariableBySearch(Formula* formula, uint16_t code, long double value) {
  if (Parser(formula) == nullptr) return false;
  const NameTable<VariableEntry>& variables = Parser(formula)->variables;
  for (uint32_t i = 0; i < variables.Count(); ++i) {
    if (variables[i].code != code) continue;
    uint16_t slot = variables[i].slot;
    // A variable added after the last compile has no slot in the program that runs.
    if (slot == 0 || slot > FormulaInternals::VariableCount(*formula)) return false;
    RunState& state = FormulaInternals::Run(*formula);
    state.set_code = code;
    state.set_slot = &FormulaInternals::Values(*formula)[slot - 1];
    *state.set_slot = value;
    return true;
  }
  return false;
}

long double FormulaCannotRun() {
  FormulaReportError(2);  // no program: creation ran out of memory
  return 0;
}

uint32_t FormulaStepCount(const Formula* formula) {
  uint32_t count = FormulaInternals::Program(*formula).Count();
  // The end step is not counted: "x^2" has four steps and gives 3. The test for 0 keeps the
  // unsigned subtraction from wrapping when setup failed before the end step was added.
  return count == 0 ? 0 : count - 1;
}

void FormulaDestroy(Formula* formula) {
  if (formula == nullptr) return;
  // Must be taken before the destructor runs, as dynamic_cast needs a live object. The block
  // starts at the most derived object, which need not be the address of its Formula base.
  void* block = dynamic_cast<void*>(formula);  // the most derived object's storage
  formula->~Formula();
  FormulaRelease(block);
}
