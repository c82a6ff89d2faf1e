#include "calc/calc_result_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "formula/decimal_conversion.h"

namespace {

constexpr int kFixedDecimals = 12;
constexpr int kScientificDigits = 14;
// From 10^25 on the integer part alone is longer than a result may be, so the fixed form is
// never made for such values (it would run to thousands of characters near the top of the
// extended range).
constexpr long double kFixedLimit = 1e25L;
// Position (1-based) of the "E" of the 23-character scientific form.
constexpr size_t kExponentPosition = 18;

// `x` written by to_chars into a buffer of its own size: a value whose text would not fit
// gives an empty text rather than a longer one.
std::string Chars(long double x, std::chars_format format, int precision) {
  char buffer[64];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
  if (r.ec != std::errc()) return {};
  return std::string(buffer, r.ptr);
}

std::string Fixed(long double x) {
  // Below 10^25: at most "-", 25 digits, ".", 12 decimals.
  std::string t = Chars(x, std::chars_format::fixed, kFixedDecimals);
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

// A blank or "-", one digit, ".", 14 digits, "E", the exponent's sign and four digits.
std::string Scientific(long double x) {
  std::string mantissa = Chars(std::fabs(x), std::chars_format::scientific, kScientificDigits);
  const size_t e = mantissa.find('e');
  if (e == std::string::npos) return {};
  int exponent = 0;
  const char* first = mantissa.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, mantissa.data() + mantissa.size(), exponent);
  mantissa.resize(e);
  // The extended range's exponents have at most four digits.
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  digits.insert(0, 4 - std::min<size_t>(4, digits.size()), '0');
  return (std::signbit(x) ? "-" : " ") + mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
}

// The fixed form stands when it reads back as x, or as the same number as the scientific
// form's 15 digits: a result a unit of the last place off a short decimal (Sin 30 in degrees)
// is then shown as that decimal, while a third keeps its longer scientific digits.
bool FixedFormStands(const std::string& t, long double x) {
  const std::optional<long double> back = CalcResultValue(t);
  if (!back) return false;
  return *back == x || (*back != 0 && back == CalcResultValue(Scientific(x)));
}

}  // namespace

std::optional<long double> CalcResultValue(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == ' ' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long double value = 0;
  if (text.empty() || ConvertDecimal(text, &value) != 0) return std::nullopt;
  return negative ? -value : value;
}

std::string FormatCalcResult(long double x) {
  if (x == 0) x = 0;  // no "-0"
  std::string t;
  if (std::isfinite(x) && std::fabs(x) < kFixedLimit) t = Fixed(x);
  if (t.empty() || t.size() > kCalcResultLength || !FixedFormStands(t, x)) {
    if (!std::isfinite(x)) return std::isnan(x) ? " NAN" : (x < 0 ? "-INF" : " INF");
    t = Scientific(x);
    bool exponent_removed = false;
    if (t.find("E+0000") != std::string::npos) {
      t.erase(kExponentPosition - 1, 6);
      exponent_removed = true;
    }
    if (t.find("E+00") != std::string::npos) t.erase(kExponentPosition + 1, 2);
    if (t.find("E-00") != std::string::npos) t.erase(kExponentPosition + 1, 2);
    const size_t p = t.find('E');
    if (!exponent_removed && p != std::string::npos && p + 1 > 3) {
      size_t end = p;
      while (end > 0 && t[end - 1] == '0') --end;
      if (end > 0 && t[end - 1] == '.') --end;
      t.erase(end, p - end);
    }
  }
  return t;
}
