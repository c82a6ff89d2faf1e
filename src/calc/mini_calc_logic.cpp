#include "calc/mini_calc_logic.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "real48/real48.h"

namespace {

constexpr char kErrorText[] = "Error";
// A result formatted with 10 decimals has 25 characters (without its sign) from 14 integer
// digits on; from this magnitude on it cannot have fewer, so it is refused before formatting.
constexpr long double kFourteenDigits = 1e14L;
constexpr int kResultDecimals = 10;
constexpr size_t kTooLongResult = 25;

uint8_t Upper(uint8_t ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

bool IsOperator(uint8_t ch) {
  return ch == kMiniEnter || ch == '%' || ch == '*' || ch == '+' || ch == '-' || ch == '/' ||
         ch == '=';
}

void EnterError(MiniCalcState& state) {
  state.mode = kMiniError;
  state.text = kErrorText;
  state.sign = ' ';
}

// Drops trailing zeros of a fraction, then a trailing point.
void TrimFraction(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

void ApplyOperator(MiniCalcState& state, uint8_t ch) {
  if (state.mode == kMiniEntering) {
    state.mode = kMiniShowing;
    long double x = MiniShownValue(state);
    const long double acc = state.accumulator;
    if (ch == '%') {
      // The percent of the accumulator for a sum or difference, a plain hundredth otherwise.
      if (state.pending == '*' || state.pending == '/') {
        x = x / 100;
      } else if (state.pending == '+' || state.pending == '-') {
        x = x * acc / 100;
      }
      x = real48::RoundToReal48(x).value_or(x);
    }
    switch (state.pending) {
      case '+':
        ShowMiniResult(state, acc + x);
        break;
      case '-':
        ShowMiniResult(state, acc - x);
        break;
      case '*':
        ShowMiniResult(state, x * acc);
        break;
      case '/':
        if (x != 0) {
          ShowMiniResult(state, acc / x);
        } else {
          EnterError(state);
        }
        break;
      default:  // "=", Enter or "%": the entered number stays on the display
        break;
    }
  }
  state.pending = static_cast<char>(ch);
  state.accumulator = MiniShownValue(state);
}

}  // namespace

void MiniClear(MiniCalcState& state) {
  state.mode = kMiniShowing;
  state.text = "0";
  state.sign = ' ';
  state.pending = '=';
}

void StartEntry(MiniCalcState& state) {
  if (state.mode != kMiniShowing) return;
  state.mode = kMiniEntering;
  state.text = "0";
  state.sign = ' ';
}

bool IsMiniKey(uint8_t ch) {
  const uint8_t up = Upper(ch);
  return (up >= '0' && up <= '9') || ch == kMiniBackspace || ch == ',' || ch == '.' ||
         IsOperator(ch) || up == 'C' || up == 'M' || ch == '_';
}

void ProcessMiniKey(MiniCalcState& state, uint8_t ch) {
  ch = Upper(ch);
  if (state.mode == kMiniError && ch != 'C') return;
  if (ch >= '0' && ch <= '9') {
    StartEntry(state);
    if (state.text == "0") state.text.clear();
    if (state.text.size() < kMiniTextLength) state.text += static_cast<char>(ch);
  } else if (ch == kMiniBackspace) {
    StartEntry(state);
    if (state.text.size() <= 1) {
      state.text = "0";
    } else {
      state.text.pop_back();
    }
  } else if (ch == ',' || ch == '.') {
    StartEntry(state);
    const bool has_point = state.text.find('.') != std::string::npos;
    if (!has_point && state.text.size() < kMiniTextLength) state.text += '.';
  } else if (IsOperator(ch)) {
    ApplyOperator(state, ch);
  } else if (ch == 'C') {
    MiniClear(state);
  } else if (ch == 'M' || ch == '_') {
    state.sign = state.sign == '-' ? ' ' : '-';
  }
}

void ShowMiniResult(MiniCalcState& state, long double value) {
  const std::optional<long double> rounded = real48::RoundToReal48(value);
  if (!rounded || std::fabs(*rounded) >= kFourteenDigits) {
    EnterError(state);
    return;
  }
  // Below 10^14 the text has at most 1 + 14 + 1 + 10 characters.
  char buffer[48];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, *rounded, std::chars_format::fixed,
                    kResultDecimals);
  std::string t(buffer, r.ec == std::errc() ? r.ptr : buffer);
  state.sign = ' ';
  if (!t.empty() && t.front() == '-') {
    t.erase(0, 1);
    state.sign = '-';
  }
  // The length test is made on the whole form, before trailing zeros go.
  if (t.size() >= kTooLongResult) {
    EnterError(state);
    return;
  }
  TrimFraction(t);
  if (t.size() > kMiniTextLength) {
    t.resize(kMiniTextLength);  // cut, not rounded
    // The cut can leave zeros at the end that were only inner digits: they say nothing.
    TrimFraction(t);
  }
  state.text = t.empty() ? "0" : t;
}

long double MiniShownValue(const MiniCalcState& state) {
  if (state.mode == kMiniError) return 0;
  // At most 13 digits: the integer of all of them is exact, and so is the power of ten, so
  // the quotient is rounded once before it goes to the 6-byte format.
  uint64_t digits = 0;
  int decimals = 0;
  bool after_point = false;
  for (char c : state.text) {
    if (c == '.') {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      if (after_point) ++decimals;
    }
  }
  long double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  long double value = static_cast<long double>(digits) / scale;
  if (state.sign == '-') value = -value;
  return real48::RoundToReal48(value).value_or(0);
}

std::string MiniDisplayField(const MiniCalcState& state) {
  std::string field(kMiniFieldLength, ' ');
  const size_t n = state.text.size() < kMiniTextLength ? state.text.size() : kMiniTextLength;
  field[kMiniFieldLength - 1 - n] = state.sign;
  field.replace(kMiniFieldLength - n, n, state.text, 0, n);
  return field;
}
