// The engine's sine, cosine and tangent against the C library's sinl, cosl and tanl over a
// quarter of a million points (fixed seed): plot ranges, points next to multiples of pi/2 where
// the argument reduction cancels, next to multiples of pi/64 where the table entry used
// changes, degree arguments as the engine converts them, tiny and large arguments. Then its
// arctangent, logarithm and exponential, also within one unit of atanl, logl and expl.

#include "formula/extended_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace {

constexpr long double kPi = 3.1415926535897932385L;
constexpr long double kHalfPi = kPi / 2;

// |actual - expected| in units of the last place of expected.
long double Ulps(long double actual, long double expected) {
  if (actual == expected) return 0;
  int exponent = 0;
  std::frexp(expected, &exponent);
  return std::fabs(actual - expected) / std::ldexp(1.0L, exponent - 64);
}

// cot x as 1 / tanl: within about a unit and a half of the true value.
long double Cotangent(long double x) { return 1 / std::tan(x); }

enum class Spread { kUniform, kNearHalfPiMultiple, kNearSixtyFourth, kDegrees, kTiny };

struct Range {
  const char* name;
  Spread spread;
  long double low;   // for kNearHalfPiMultiple and kDegrees: the largest multiple used
  long double high;
  int points;
};

const Range kRanges[] = {
    {"plot range -10..10", Spread::kUniform, -10, 10, 80000},
    {"-pi/4..pi/4", Spread::kUniform, -kPi / 4, kPi / 4, 30000},
    {"up to the fast limit", Spread::kUniform, -65535, 65535, 30000},
    {"next to k pi/2, k < 40000", Spread::kNearHalfPiMultiple, 0, 40000, 60000},
    {"next to k pi/64, k < 2000", Spread::kNearSixtyFourth, 0, 2000, 30000},
    {"degrees next to multiples of 90", Spread::kDegrees, 0, 700, 30000},
    {"tiny", Spread::kTiny, -40, -20, 10000},
};

long double Point(const Range& range, std::mt19937_64& engine) {
  std::uniform_real_distribution<double> unit(0, 1);
  auto fine = [&] { return static_cast<long double>(unit(engine)) * 0x1p-53L; };
  switch (range.spread) {
    case Spread::kUniform:
      return range.low + (range.high - range.low) * (unit(engine) + fine());
    case Spread::kNearHalfPiMultiple: {
      auto k = static_cast<long double>(engine() % static_cast<uint64_t>(range.high));
      // An offset from 2^-60 to 2^-10 of the multiple, either side.
      long double offset = std::ldexp(1.0L, -10 - static_cast<int>(engine() % 50)) * unit(engine);
      return k * kHalfPi * (1 + ((engine() & 1) != 0 ? offset : -offset));
    }
    case Spread::kNearSixtyFourth: {
      // Where the reduction's nearest multiple of pi/32 changes, and next to those multiples.
      auto k = static_cast<long double>(engine() % static_cast<uint64_t>(range.high));
      long double offset = std::ldexp(1.0L, -8 - static_cast<int>(engine() % 56)) * unit(engine);
      long double x = k * kPi / 64 + ((engine() & 1) != 0 ? offset : -offset);
      return (engine() & 1) != 0 ? x : -x;
    }
    case Spread::kDegrees: {
      auto k = static_cast<long double>(engine() % static_cast<uint64_t>(range.high));
      long double degrees = 90 * k + (unit(engine) - 0.5) * 1e-3;
      return degrees * kPi / 180;  // as the engine converts an angle in degrees
    }
    case Spread::kTiny: {
      long double magnitude = std::ldexp(1.0L + unit(engine),
                                         static_cast<int>(range.low) +
                                             static_cast<int>(engine() % 20));
      return (engine() & 1) != 0 ? magnitude : -magnitude;
    }
  }
  return 0;
}

TEST(ExtendedMathTest, AgreesWithTheCLibraryWithinOneUnit) {
  std::mt19937_64 engine(19900521);
  for (const Range& range : kRanges) {
    long double worst_sin = 0;
    long double worst_cos = 0;
    long double worst_tan = 0;
    long double worst_x = 0;
    int differ = 0;
    for (int i = 0; i < range.points; ++i) {
      long double x = Point(range, engine);
      long double s = ExtendedSin(x);
      long double c = ExtendedCos(x);
      long double s_ulps = Ulps(s, std::sin(x));
      long double c_ulps = Ulps(c, std::cos(x));
      // Tangents and cotangents are the quotients of the parts as the engine forms them.
      long double numerator = 0;
      long double denominator = 0;
      ExtendedTangentParts(x, &numerator, &denominator);
      long double t_ulps = std::fmax(Ulps(numerator / denominator, std::tan(x)),
                                     Ulps(denominator / numerator, Cotangent(x)));
      if (s_ulps > worst_sin || c_ulps > worst_cos) worst_x = x;
      worst_sin = std::fmax(worst_sin, s_ulps);
      worst_cos = std::fmax(worst_cos, c_ulps);
      worst_tan = std::fmax(worst_tan, t_ulps);
      if (s_ulps != 0 || c_ulps != 0) ++differ;
    }
    char where[64];
    std::snprintf(where, sizeof where, " (worst near x = %.21Lg)", worst_x);
    EXPECT_LE(worst_sin, 1) << range.name << where;
    EXPECT_LE(worst_cos, 1) << range.name << where;
    EXPECT_LE(worst_tan, 3) << range.name;
    std::printf("%-32s sin %.2Lf  cos %.2Lf  tan, cot %.2Lf ulp; %d of %d points differ\n",
                range.name, worst_sin, worst_cos, worst_tan, differ, range.points);
  }
}

bool Same(long double a, long double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(ExtendedMathTest, SpecialArguments) {
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  // From 65536 on, and for infinities, the C library's own values.
  const long double library_cases[] = {65536,   -65536,  1e10L, 10921 * 7,
                                       0x1p63L, 0x1p64L, kInf,  -kInf};
  for (long double x : library_cases) {
    EXPECT_TRUE(Same(ExtendedSin(x), std::sin(x))) << static_cast<double>(x);
    EXPECT_TRUE(Same(ExtendedCos(x), std::cos(x))) << static_cast<double>(x);
    long double numerator = 0;
    long double denominator = 0;
    ExtendedTangentParts(x, &numerator, &denominator);
    EXPECT_TRUE(Same(numerator, std::sin(x)) && Same(denominator, std::cos(x)))
        << static_cast<double>(x);
  }
  const long double near_cases[] = {0, 65535.9L, -65535.9L, 0x1p-16445L, -0x1p-16445L, 0x1p-32L};
  for (long double x : near_cases) {
    EXPECT_LE(Ulps(ExtendedSin(x), std::sin(x)), 1) << static_cast<double>(x);
    EXPECT_LE(Ulps(ExtendedCos(x), std::cos(x)), 1) << static_cast<double>(x);
  }
  EXPECT_TRUE(std::signbit(ExtendedSin(-0.0L)));
  EXPECT_EQ(ExtendedCos(-0.0L), 1);
  EXPECT_TRUE(std::isnan(ExtendedSin(std::numeric_limits<long double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(ExtendedCos(std::numeric_limits<long double>::quiet_NaN())));
  // Never exactly zero away from 0, so Tan, CTg, Sec and CSC keep their error cases.
  EXPECT_NE(ExtendedCos(kHalfPi), 0);
  EXPECT_NE(ExtendedSin(kPi), 0);
}

TEST(ExtendedMathTest, TangentPartsSpecialArguments) {
  long double numerator = 0;
  long double denominator = 0;
  // Zero's numerator is zero with its sign, so CTg 0 is an error and Tan -0 is -0.
  for (long double zero : {0.0L, -0.0L}) {
    ExtendedTangentParts(zero, &numerator, &denominator);
    EXPECT_EQ(numerator, 0);
    EXPECT_EQ(std::signbit(numerator), std::signbit(zero));
    EXPECT_EQ(denominator, 1);
  }
  // Tiny arguments are their own tangent; next to pi/2 and pi neither part is zero, and both
  // sides of each come out as tanl has them.
  const long double close = 0x1p-40L;
  const long double cases[] = {0x1p-33L,    -0x1p-16445L, kHalfPi - close, kHalfPi + close,
                               kPi - close, -kPi + close, kHalfPi,         -kHalfPi,
                               kPi / 4,     -3 * kPi / 4, 65535.9L};
  for (long double x : cases) {
    ExtendedTangentParts(x, &numerator, &denominator);
    EXPECT_NE(numerator, 0) << static_cast<double>(x);
    EXPECT_NE(denominator, 0) << static_cast<double>(x);
    EXPECT_LE(Ulps(numerator / denominator, std::tan(x)), 3) << static_cast<double>(x);
  }
  ExtendedTangentParts(std::numeric_limits<long double>::quiet_NaN(), &numerator, &denominator);
  EXPECT_TRUE(std::isnan(numerator / denominator));
}

// ln x and arctan x within one unit of logl and atanl. The spreads reach every binade, the
// points where logl changes method (|x - 1| = 0.29), where atanl nears its limits, where the
// logarithm's table entry changes (next to 1 -+ 2^-9 and 2^-8, where the entry around 1 ends)
// or it hands over to the C library (2^+-1019), and where the arctangent's table entry or
// method changes. Ranges are spread evenly, over whole binades (low and high are then
// exponents), or next to the arctangent's table points i/64 and 64/i and the midpoints between
// them (low and high then bound i).
enum class LibrarySpread { kEven, kBinades, kNearTablePoints };

struct LibraryRange {
  const char* name;
  LibrarySpread spread;
  long double low;
  long double high;
};

const LibraryRange kLnRanges[] = {
    {"plot range 0..10", LibrarySpread::kEven, 0, 10},
    {"next to 1, 1 -+ 1e-12", LibrarySpread::kEven, 1 - 1e-12L, 1 + 1e-12L},
    {"where the method changes below 1", LibrarySpread::kEven, 0.71L - 1e-6L, 0.71L + 1e-6L},
    {"where the method changes above 1", LibrarySpread::kEven, 1.29L - 1e-6L, 1.29L + 1e-6L},
    {"every binade", LibrarySpread::kBinades, -16445, 16383},
    {"where the entry around 1 ends below", LibrarySpread::kEven, 1 - 0x1p-9L - 1e-9L,
     1 - 0x1p-9L + 1e-9L},
    {"where the entry around 1 ends above", LibrarySpread::kEven, 1 + 0x1p-8L - 1e-9L,
     1 + 0x1p-8L + 1e-9L},
    {"next to the library's range above", LibrarySpread::kBinades, 1015, 1025},
    {"next to the library's range below", LibrarySpread::kBinades, -1025, -1015},
    {"0.7..1.5", LibrarySpread::kEven, 0.7L, 1.5L},
};

const LibraryRange kArcTanRanges[] = {
    {"plot range -10..10", LibrarySpread::kEven, -10, 10},
    {"next to 1", LibrarySpread::kEven, 1 - 1e-9L, 1 + 1e-9L},
    {"every binade", LibrarySpread::kBinades, -16445, 16383},
    {"series limit 1/16", LibrarySpread::kEven, 0.0625L - 1e-6L, 0.0625L + 1e-6L},
    {"next to i/64, 64/i and midpoints", LibrarySpread::kNearTablePoints, 1, 64},
    {"up to 200", LibrarySpread::kEven, 1, 200},
};

long double LibraryPoint(const LibraryRange& range, bool either_sign, std::mt19937_64& engine) {
  std::uniform_real_distribution<double> unit(0, 1);
  long double fraction = unit(engine) + static_cast<long double>(unit(engine)) * 0x1p-53L;
  long double x = 0;
  switch (range.spread) {
    case LibrarySpread::kEven:
      return range.low + (range.high - range.low) * fraction;
    case LibrarySpread::kBinades: {
      auto span = static_cast<uint64_t>(range.high - range.low);
      int exponent = static_cast<int>(range.low) + static_cast<int>(engine() % span);
      x = std::ldexp(1 + fraction, exponent);
      break;
    }
    case LibrarySpread::kNearTablePoints: {
      auto span = static_cast<uint64_t>(range.high - range.low) + 1;
      long double i = range.low + static_cast<long double>(engine() % span);
      if ((engine() & 1) != 0) i -= 0.5L;  // a midpoint, where the entry used changes
      long double point = (engine() & 1) != 0 ? i / 64 : 64 / i;
      // An offset from 2^-64 to 2^-10 of the point, either side.
      long double offset = std::ldexp(fraction, -10 - static_cast<int>(engine() % 54));
      x = point * (1 + ((engine() & 1) != 0 ? offset : -offset));
      break;
    }
  }
  return either_sign && (engine() & 1) != 0 ? -x : x;
}

// The worst distance from the C library over each range (printed with the share of points
// that differ at all) is at most one unit.
template <size_t kRangeCount>
void ExpectWithinOneUnit(const char* function, const LibraryRange (&ranges)[kRangeCount],
                         bool either_sign, long double (*kernel)(long double),
                         long double (*library)(long double), uint64_t seed) {
  std::mt19937_64 engine(seed);
  for (const LibraryRange& range : ranges) {
    long double worst = 0;
    long double worst_x = 0;
    int differ = 0;
    constexpr int kPoints = 20000;
    for (int i = 0; i < kPoints; ++i) {
      long double x = LibraryPoint(range, either_sign, engine);
      long double ulps = Ulps(kernel(x), library(x));
      if (ulps > worst) worst_x = x;
      worst = std::fmax(worst, ulps);
      if (ulps != 0) ++differ;
    }
    EXPECT_LE(worst, 1) << function << ", " << range.name << ", worst at x = "
                        << static_cast<double>(worst_x);
    std::printf("%-6s %-36s %.2Lf ulp; %d of %d points differ\n", function, range.name, worst,
                differ, kPoints);
  }
}

TEST(ExtendedMathTest, LnAgreesWithTheCLibraryWithinOneUnit) {
  ExpectWithinOneUnit(
      "ln", kLnRanges, false, ExtendedLn, [](long double x) { return std::log(x); }, 19930825);
}

TEST(ExtendedMathTest, ArcTanAgreesWithTheCLibraryWithinOneUnit) {
  ExpectWithinOneUnit(
      "arctan", kArcTanRanges, true, ExtendedArcTan, [](long double x) { return std::atan(x); },
      19930826);
}

// e^x: the plot range, the reduction's table steps (multiples of ln2/32 and the midpoints),
// the range the engine lets through up to where the kernel hands over to the C library, tiny
// arguments.
const LibraryRange kExpRanges[] = {
    {"plot range -10..10", LibrarySpread::kEven, -10, 10},
    {"-1..1", LibrarySpread::kEven, -1, 1},
    {"up to the hand-over, 11355", LibrarySpread::kEven, -11355, 11355},
    {"where 2^m leaves the doubles", LibrarySpread::kEven, 690, 700},
    {"every binade below 1", LibrarySpread::kBinades, -70, 0},
};

TEST(ExtendedMathTest, ExpAgreesWithTheCLibraryWithinOneUnit) {
  ExpectWithinOneUnit(
      "exp", kExpRanges, true, ExtendedExp, [](long double x) { return std::exp(x); }, 19930827);
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
  const long double cases[] = {0, -0.0L, 1, -1, 11355, -11355, 11356, -11356, 0x1p-70L,
                               std::log(2.0L) / 64, -std::log(2.0L) / 64, 1000 * std::log(2.0L)};
  for (long double x : cases) {
    EXPECT_LE(Ulps(ExtendedExp(x), std::exp(x)), 1) << static_cast<double>(x);
  }
  EXPECT_EQ(ExtendedExp(0), 1);
  EXPECT_EQ(ExtendedExp(kInf), kInf);
  EXPECT_EQ(ExtendedExp(-kInf), 0);
  EXPECT_TRUE(std::isnan(ExtendedExp(kNaN)));
}

TEST(ExtendedMathTest, LnAndArcTanSpecialArguments) {
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  constexpr long double kMax = std::numeric_limits<long double>::max();
  constexpr long double kMinNormal = std::numeric_limits<long double>::min();
  constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
  const long double cases[] = {0,
                               -0.0L,
                               -1,
                               1,
                               std::nextafter(1.0L, 0.0L),
                               std::nextafter(1.0L, 2.0L),
                               0.71L,
                               1.29L,
                               2,
                               10,
                               kMinNormal,
                               kMinNormal / 2,
                               0x1p-16445L,
                               kMax,
                               -kMax,
                               kInf,
                               -kInf,
                               kNaN};
  for (long double x : cases) {
    if (std::isnan(x)) {
      EXPECT_TRUE(std::isnan(ExtendedArcTan(x)));
    } else {
      EXPECT_LE(Ulps(ExtendedArcTan(x), std::atan(x)), 1) << static_cast<double>(x);
    }
    if (x > 0 && x - x == 0) {
      EXPECT_LE(Ulps(ExtendedLn(x), std::log(x)), 1) << static_cast<double>(x);
    } else {
      // Zero, negatives, infinities and NaN: the C library's own results.
      EXPECT_TRUE(Same(ExtendedLn(x), std::log(x))) << static_cast<double>(x);
    }
  }
  // Where the logarithm's table entry around 1 ends, and where it hands over to the C library.
  const long double ln_cases[] = {1 - 0x1p-9L,
                                  std::nextafter(1 - 0x1p-9L, 0.0L),
                                  1 + 0x1p-8L,
                                  std::nextafter(1 + 0x1p-8L, 0.0L),
                                  0x1p1019L,
                                  std::nextafter(0x1p1019L, 0.0L),
                                  0x1p-1019L,
                                  std::nextafter(0x1p-1019L, 0.0L),
                                  0.708984375L,
                                  std::nextafter(0.708984375L, 0.0L)};
  for (long double x : ln_cases) {
    EXPECT_LE(Ulps(ExtendedLn(x), std::log(x)), 1) << static_cast<double>(x);
  }
  // Where the arctangent changes method: the series limit 1/16, 1, and 128, beyond which no
  // table point but 0 is near 1/x. At the infinities exactly the rounded right angle.
  const long double arctan_cases[] = {0.0625L, std::nextafter(0.0625L, 0.0L), 128,
                                      std::nextafter(128.0L, 0.0L), 0x1p-32L, 0x1p64L};
  for (long double x : arctan_cases) {
    EXPECT_LE(Ulps(ExtendedArcTan(x), std::atan(x)), 1) << static_cast<double>(x);
    EXPECT_LE(Ulps(ExtendedArcTan(-x), std::atan(-x)), 1) << static_cast<double>(-x);
  }
  EXPECT_EQ(ExtendedArcTan(kInf), std::atan(kInf));
  EXPECT_EQ(ExtendedArcTan(-kInf), -std::atan(kInf));
  EXPECT_EQ(ExtendedLn(1.0L), 0);
  EXPECT_FALSE(std::signbit(ExtendedLn(1.0L)));
  EXPECT_TRUE(std::signbit(ExtendedArcTan(-0.0L)));
}

}  // namespace
