/*
 * Runs ConvertDecimal over a table of texts, checking the stop position it returns and, where that
 * is 0, the converted value.
 */
#include "formula/decimal_conversion.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalConversionTest, ConvertsOrTellsWhereItStopped) {
  struct Conversion {
    const char* text;
    // Otherwise the position, counted from 1, where conversion stopped: 2 for the X in "2X", and
    // one past the end for "1." or the out of range "1E5000".
    int stop;  // 0 = converted
    long double value;
  };
  const Conversion cases[] = {
      {"12", 0, 12},
      {"0.5", 0, 0.5L},
      {"2E+1", 0, 20},
      {"2E1", 0, 20},
      {"3E-4", 0, 3e-4L},
      {"007", 0, 7},
      {"1.25e2", 0, 125},
      {"1E4932", 0, 1e4932L},
      {"1E-5000", 0, 0},  // too small for the extended range: 0
      {"0E99999999999999999999", 0, 0},
      {"2X", 2, 0},
      {"2 3", 2, 0},
      {"1.5.3", 4, 0},
      {"1.", 3, 0},
      {"1.X", 3, 0},
      {"2E", 3, 0},
      {"2E+", 4, 0},
      {"2E+X", 4, 0},
      {"1E5X", 4, 0},
      {"", 1, 0},
      {".5", 1, 0},
      {"1E5000", 7, 0},  // beyond the extended range
      {"1E99999999999999999999", 23, 0},
      {"0.000001E4940", 14, 0},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects -1, so a success that stores nothing is noticed.
    long double value = -1;
    EXPECT_EQ(ConvertDecimal(c.text, &value), c.stop);
    // After a failure the value is not compared, so the table's 0 there says nothing about it.
    if (c.stop == 0) {
      EXPECT_EQ(value, c.value);
    }
  }
}

}  // namespace
