/*
 * Checks the text the calculator shows for a long double and the reading of such a text back into
 * a number. A table covers the choice between fixed and scientific form, and the second test
 * covers texts that are not numbers.
 */
#include "calc/calc_result_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct FormatCase {
  const char* what;
  long double x;
  const char* text;
};

// Scientific texts hold up to 15 significant digits and keep a blank where a minus would stand,
// while fixed ones have no blank. So 1e24 is written out in 25 characters, but 1e30 becomes "
// 1E+30". The smallest value assumes the 80-bit extended long double.
TEST(CalcResultFormat, FixedWhenShortAndExactElseScientific) {
  const FormatCase cases[] = {
      {"0.5", 0.5L, "0.5"},
      {"0", 0.0L, "0"},
      {"-0", -0.0L, "0"},
      {"5", 5.0L, "5"},
      {"-2.25", -2.25L, "-2.25"},
      {"1/3", 1.0L / 3, " 3.33333333333333E-01"},
      {"-1/3", -1.0L / 3, "-3.33333333333333E-01"},
      {"1e30", 1e30L, " 1E+30"},
      {"1e-20", 1e-20L, " 1E-20"},
      {"2/3 * 10", 20.0L / 3, " 6.66666666666667"},  // exponent 0: it goes, the zeros stay
      {"a unit off 0.5", std::nextafter(0.5L, 0.0L), "0.5"},  // as Sin 30 in degrees comes out
      {"a unit off 1", std::nextafter(1.0L, 2.0L), "1"},
      {"1e24", 1e24L, "1000000000000000000000000"},
      {"1.5e-300", 1.5e-300L, " 1.5E-0300"},  // only exponents below 100 lose their zeros
      {"largest", std::numeric_limits<long double>::max(), " 1.18973149535723E+4932"},
      {"smallest", std::numeric_limits<long double>::denorm_min(), " 3.64519953188247E-4951"},
  };
  for (const FormatCase& c : cases) {
    const std::string t = FormatCalcResult(c.x);
    EXPECT_EQ(t, c.text) << c.what;
    EXPECT_LE(t.size(), kCalcResultLength) << c.what;
  }
}

TEST(CalcResultFormat, TextsReadBack) {
  EXPECT_EQ(CalcResultValue(" 1E+30"), 1e30L);
  EXPECT_EQ(CalcResultValue("-2.25"), -2.25L);
  EXPECT_EQ(CalcResultValue("0.5"), 0.5L);
  EXPECT_FALSE(CalcResultValue(""));
  // The whole text must be a number; the leading 2 is not accepted alone.
  EXPECT_FALSE(CalcResultValue("2+3"));
  EXPECT_FALSE(CalcResultValue(" INF"));
  // A shown value is the number its text denotes, not the unrounded result.
  EXPECT_NE(*CalcResultValue(FormatCalcResult(1.0L / 3)), 1.0L / 3);
}

}  // namespace
