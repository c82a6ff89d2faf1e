#include "formula/decimal_conversion.h"

#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a syntactically valid number that the library found out of range is too large
// (rather than too small): its decimal magnitude is the count of integer digits after leading
// zeros, or minus the zeros after the point, plus the exponent.
bool IsTooLarge(std::string_view text) {
  long magnitude = 0;
  size_t i = 0;
  bool seen_nonzero = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (text[i] != '0') seen_nonzero = true;
    if (seen_nonzero) ++magnitude;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      if (seen_nonzero) continue;
      if (text[i] != '0') seen_nonzero = true;
      else --magnitude;
    }
  }
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
      if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent > 0;
}

}  // namespace

int ConvertDecimal(std::string_view text, long double* value) {
  const int past_end = static_cast<int>(text.size()) + 1;
  size_t i = 0;
  // The position reported is that of the first character that cannot continue the number.
  auto stop_at = [&](size_t index) { return index >= text.size() ? past_end : int(index) + 1; };
  if (i >= text.size() || !IsDigit(text[i])) return stop_at(i);
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i >= text.size() || !IsDigit(text[i])) return stop_at(i);
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.size() || !IsDigit(text[i])) return stop_at(i);
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  if (i < text.size()) return stop_at(i);

  long double result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result,
                                      std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Too large a number cannot be converted; one too small for the extended range is 0.
    if (IsTooLarge(text)) return past_end;
    result = 0;
  } else if (error != std::errc() || end != text.data() + text.size()) {
    return past_end;
  }
  *value = result;
  return 0;
}
