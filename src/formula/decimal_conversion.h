#pragma once
// The standard decimal conversion of number texts: digits, optionally a point and digits,
// optionally the letter E, a sign and digits ("12", "0.5", "2E+1", "3E-4").

#include <string_view>

// Converts the whole of `text`. Returns 0 and sets `value` when it converts; otherwise returns
// the 1-based position where conversion stopped (text.size() + 1 when the text ends too soon
// or the number is beyond the extended range).
int ConvertDecimal(std::string_view text, long double* value);
