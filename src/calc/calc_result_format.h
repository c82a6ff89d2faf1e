#pragma once
// The engineering calculator's result texts: at most 25 characters, in fixed notation when
// that is short and exact, else in a scientific form with a trimmed exponent.
//   0.5 -> "0.5", 1/3 -> " 3.33333333333333E-01", 1e30 -> " 1E+30", 0 -> "0"

#include <optional>
#include <string>
#include <string_view>

inline constexpr size_t kCalcResultLength = 25;

std::string FormatCalcResult(long double x);

// The number a result text denotes (a leading blank or "-" allowed); nullopt when the text is
// not a number.
std::optional<long double> CalcResultValue(std::string_view text);
