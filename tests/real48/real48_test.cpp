#include "real48/real48.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using real48::DecodeReal48;
using real48::EncodeReal48;
using real48::Real48Bytes;
using real48::RoundToReal48;

// The nearest 6-byte real of a value, computed from its 40-bit significand independently of
// the module: floor(m * 2^40 + 1/2) with ties to even.
long double Reference(long double x) {
  int e = 0;
  const long double m = std::frexp(x, &e);
  return std::ldexp(std::nearbyint(std::ldexp(m, 40)), e - 40);
}

struct RoundCase {
  const char* what;
  long double input;
};

TEST(Real48Round, DiffersFromDoubleWhereTheFormatIsShorter) {
  const RoundCase cases[] = {
      {"1/3", 1.0L / 3}, {"2/3 * 3", (2.0L / 3) * 3}, {"0.1 + 0.2", 0.1L + 0.2L},
      {"pi", 3.14159265358979323846L}, {"1e-10", 1e-10L}, {"123456.789", 123456.789L},
  };
  for (const RoundCase& c : cases) {
    const auto rounded = RoundToReal48(c.input);
    ASSERT_TRUE(rounded) << c.what;
    EXPECT_EQ(*rounded, Reference(c.input)) << c.what;
    // 40 significant bits: the result is off from the input by at most half a unit there.
    EXPECT_LE(std::fabs(*rounded - c.input), std::fabs(c.input) * std::ldexp(1.0L, -40)) << c.what;
  }
  // 1/3 keeps fewer digits than a double does.
  EXPECT_NE(static_cast<double>(*RoundToReal48(1.0L / 3)), 1.0 / 3);
}

TEST(Real48Round, TiesGoToEven) {
  const long double ulp = std::ldexp(1.0L, -39);  // one unit at 1.0
  EXPECT_EQ(*RoundToReal48(1 + ulp / 2), 1.0L);               // halfway, even below
  EXPECT_EQ(*RoundToReal48(1 + 3 * ulp / 2), 1 + 2 * ulp);    // halfway, even above
  EXPECT_EQ(*RoundToReal48(2 - 3 * ulp / 4), 2 - ulp);        // stays below 2
  EXPECT_EQ(*RoundToReal48(2 - ulp / 4), 2.0L);               // carries into the exponent
}

TEST(Real48Round, RangeEnds) {
  const long double max = real48::Real48Max();
  const long double min = real48::Real48MinPositive();
  EXPECT_EQ(*RoundToReal48(max), max);
  EXPECT_EQ(*RoundToReal48(-max), -max);
  EXPECT_FALSE(RoundToReal48(max * 1.0000000001L));  // rounds beyond the largest value
  EXPECT_FALSE(RoundToReal48(1e39L));
  EXPECT_FALSE(RoundToReal48(NAN));
  EXPECT_FALSE(RoundToReal48(INFINITY));
  EXPECT_EQ(*RoundToReal48(min), min);
  EXPECT_EQ(*RoundToReal48(min / 2), 0.0L);  // no subnormal numbers
  EXPECT_EQ(*RoundToReal48(-1e-40L), 0.0L);
  EXPECT_NEAR(static_cast<double>(max), 1.7014118346e38, 1e28);
}

TEST(Real48Bytes, LayoutAndRoundTrip) {
  // 1.0: exponent 129, fraction 0; -1.5: fraction's top bit set, sign bit set.
  EXPECT_EQ(*EncodeReal48(1.0L), (Real48Bytes{0x81, 0, 0, 0, 0, 0x00}));
  EXPECT_EQ(*EncodeReal48(-1.5L), (Real48Bytes{0x81, 0, 0, 0, 0, 0xC0}));
  EXPECT_EQ(*EncodeReal48(0.0L), (Real48Bytes{}));
  EXPECT_FALSE(EncodeReal48(1e39L));
  for (long double x : {1.0L / 3, -123456.789L, 1e30L, 3e-38L, 65535.0L}) {
    EXPECT_EQ(DecodeReal48(*EncodeReal48(x)), *RoundToReal48(x));
  }
}

}  // namespace
