// What each key of the engineering calculator does.

#include <cmath>
#include <string>

#include "calc/calc_result_format.h"
#include "calc/engineering_calc_session.h"
#include "calc/engineering_calc_state.h"
#include "formula/formula.h"
#include "formula_errors/show_formula_error.h"
#include "ui/dialogs.h"
#include "ui/paths.h"
#include "ui/random.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/timing.h"

namespace {

constexpr TextStyle kDisplayStyle = 128;
constexpr int kDisplayWidth = 189;
constexpr uint8_t kRangeError = 3;  // "Błędna liczba lub wartość poza zakresem."

constexpr int kModeKey = 0;
constexpr int kHelpKey = 1;
constexpr int kShiftKey = 2;
constexpr int kConstKey = 10;
constexpr int kHypKey = 12;
constexpr int kMemKey = 20;
constexpr int kMemPlusKey = 30;
constexpr int kDeleteKey = 35;
constexpr int kAnswerKey = 38;
constexpr int kRecallKey = 40;
constexpr int kRandomKey = 41;
constexpr int kClearKey = 45;
constexpr int kExecKey = 48;

// The keys that continue from a shown result rather than start a new expression: the power
// keys, "Mem", "M+", the four arithmetic operators and "EXEC".
bool ContinuesResult(int k) {
  switch (k) {
    case 4: case 14: case 20: case 24: case 30: case 36: case 37: case 46: case 47: case 48:
      return true;
    default:
      return false;
  }
}

bool IsTrigonometricKey(int k) { return k == 3 || k == 13 || k == 23; }

void ClearCalc(CalcSession& session) {
  session.buffer.clear();
  session.display.clear();
}

std::string ConstantsMenu() {
  // The path builder's buffer is shared with the menu's own look-ups: keep a copy.
  const std::string path = ExeSubPath("KALK\\", "const.men");
  std::string value;
  if (MenuFromFile(0, 0, 0, "", path.c_str(), nullptr, &value) == 0 || value.empty()) return {};
  return "#" + value;
}

// "Mem" and "M+": evaluates the expression and stores its shown value, or adds it.
void StoreResult(CalcSession& session, bool add) {
  auto [text, failed] = EvaluateExpression(session, StripMarkers(session.buffer));
  if (failed) {
    session.display = session.buffer;
    return;
  }
  // The memory takes the value as shown, not the unrounded result.
  const long double shown = CalcResultValue(text).value_or(0);
  const long double stored = add ? CalcState.memory + shown : shown;
  if (!std::isfinite(stored)) {
    // A sum beyond the extended range would leave the memory unusable: it keeps its value.
    if (CalcOptions.warning_beeps) AlarmBeep();
    ShowFormulaError(kRangeError);
    session.display = session.buffer;
    return;
  }
  CalcState.memory = stored;
  CalcState.last_answer = text;
  session.display = text;
  session.buffer = text;
  SetMemoryIndicator(true);
  CalcState.result_shown = true;
}

void RecallMemory(CalcSession& session) {
  if (CalcState.just_recalled) {
    CalcState.memory = 0;
    SetMemoryIndicator(false);
    CalcState.just_recalled = false;
  } else if (CalcState.memory_in_use) {
    AppendToken(session, "#" + FormatCalcResult(CalcState.memory));
    CalcState.just_recalled = true;
  } else {
    ErrorBeep();
    CalcState.just_recalled = false;
  }
}

}  // namespace

void AppendToken(CalcSession& session, std::string_view text) {
  if (text.empty()) return;
  std::string candidate = session.buffer;
  candidate += text;
  const std::string stripped = StripMarkers(candidate);
  // A key that does not fit is refused whole: never cut, so no item loses its end.
  const bool fits = candidate.size() <= kCalcBufferLength &&
                    FitText(kDisplayStyle, kDisplayWidth, stripped) == stripped;
  if (fits) {
    session.buffer = std::move(candidate);
  } else if (CalcOptions.warning_beeps) {
    ErrorBeep();
  }
}

std::pair<std::string, bool> EvaluateExpression(CalcSession& session, std::string_view text) {
  FormulaSetText(session.formula, text);
  uint8_t code = TakeFormulaError();
  if (code == 0) {
    const long double v = FormulaEvaluate(session.formula);
    code = TakeFormulaError();
    // Beyond the extended range the engine goes on with infinity: no number to show or store.
    if (code == 0 && !std::isfinite(v)) code = kRangeError;
    if (code == 0) return {FormatCalcResult(v), false};
  }
  if (CalcOptions.warning_beeps) AlarmBeep();
  ShowFormulaError(code);
  return {std::string(), true};
}

std::string ProcessCalcKey(CalcSession& session, int k) {
  const int c = k / 10;
  const int r = k % 10;
  if (CalcOptions.key_click) Beep(1500, 10);
  std::string t = CalcKeyOf(c, r, session.shift).text;
  if (CalcState.result_shown && !ContinuesResult(k)) ClearCalc(session);
  CalcState.result_shown = false;
  // A function key under Hyp inserts its hyperbolic name ("Sin " becomes "SinH "), checked
  // for room as a whole.
  if (CalcState.hyp && IsTrigonometricKey(k) && t.size() > 1 && t.back() == ' ') {
    t.back() = 'H';
    t += ' ';
  }
  if (t != kNoText) AppendToken(session, "#" + t);
  if (CalcState.hyp && !IsTrigonometricKey(k)) CalcState.hyp = false;
  if (k != kRecallKey) CalcState.just_recalled = false;

  session.display = session.buffer;
  switch (k) {
    case kShiftKey:
      session.shift = !session.shift;
      for (int col = 0; col < 5; ++col) DrawCalcKey(session, col, 3, false);
      break;
    case kConstKey:
      AppendToken(session, ConstantsMenu());
      session.display = session.buffer;
      break;
    case kRandomKey:
      // Without a marker: a later "Del" takes the number away with the item before it.
      AppendToken(session, RealToText(RandomReal(), 4) + " ");
      session.display = session.buffer;
      break;
    case kHelpKey:
      ShowCalcHelp(session);
      if (CalcOptions.context_help) PlayCalcHint("numLock.wav");
      break;
    case kModeKey:
      CalcOptionsDialog(session);
      break;
    case kHypKey:
      CalcState.hyp = true;
      break;
    case kMemKey:
    case kMemPlusKey:
      StoreResult(session, k == kMemPlusKey);
      break;
    case kRecallKey:
      RecallMemory(session);
      session.display = session.buffer;
      break;
    case kAnswerKey:
      AppendToken(session, "#" + CalcState.last_answer);
      session.display = session.buffer;
      break;
    case kExecKey: {
      auto [text, failed] = EvaluateExpression(session, StripMarkers(session.buffer));
      if (!failed) {
        CalcState.last_answer = text;
        session.display = text;
        session.buffer = text;
        CalcState.result_shown = true;
      }
      break;
    }
    case kDeleteKey:
      session.buffer = DeleteLastItem(session.buffer);
      session.display = session.buffer;
      break;
    case kClearKey:
      ClearCalc(session);
      break;
    default:
      break;
  }
  return StripMarkers(session.display);
}
