#include "kernelgen/kernel_tables.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "kernelgen/series.h"

namespace {

// A double as the tables write it: 13 hexadecimal digits, and zero as `zero`.
std::string Hex(double value, const char* zero = "0.0") {
  if (value == 0) return zero;
  char text[40];
  std::snprintf(text, sizeof text, "%.13a", value);
  return text;
}

struct Pair {
  double value;
  double rest;
};

// The value to about 106 bits: the nearest double, and the nearest double to what is left.
Pair PairOf(const WideFixed& x) {
  const double value = x.ToDouble();
  return {value, (x - WideFixed::FromDouble(value)).ToDouble()};
}

std::string Row(const std::vector<std::string>& fields) {
  std::string row = "    {";
  for (size_t i = 0; i < fields.size(); ++i) row += (i == 0 ? "" : ", ") + fields[i];
  return row + "},";
}

KernelTable Table(const char* header, const std::string& declaration,
                  const std::vector<std::string>& rows) {
  std::string text = declaration + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return {header, declaration, text + "};\n"};
}

// sin(i pi/32), its rest, and the value split at 32 significant bits for exact products.
KernelTable SineTable(const WideFixed& pi) {
  std::vector<std::string> rows;
  for (int i = 0; i < 64; ++i) {
    const int in_half = i % 32;
    const int angle = in_half <= 16 ? in_half : 32 - in_half;  // sin(pi - a) = sin a
    // The sine's zeros and peaks are exact.
    WideFixed sine = angle == 0    ? WideFixed()
                     : angle == 16 ? WideFixed::FromInteger(1)
                                   : Sine(pi * static_cast<uint32_t>(angle) / 32);
    if (i >= 32) sine = -sine;
    const Pair p = PairOf(sine);
    const double upper = RoundToBits(p.value, 32);
    rows.push_back(Row({Hex(p.value), Hex(p.rest), Hex(upper), Hex(p.value - upper)}));
  }
  return Table("extended_math_kernels.h", "inline constexpr SineEntry kSineTable[64] = {", rows);
}

// For j pi/32 within pi/4 of a multiple of pi, tan(j pi/32); within pi/4 of an odd multiple of
// pi/2, the tangent of the angle a quarter turn back, marked as a cotangent entry.
KernelTable TangentTable(const WideFixed& pi) {
  std::vector<std::string> rows;
  for (int j = 0; j < 32; ++j) {
    const bool cotangent = j > 8 && j < 24;
    const int angle = cotangent ? j - 16 : (j <= 8 ? j : j - 32);  // in 32nds of pi
    WideFixed tangent;
    if (angle == 8 || angle == -8) {
      tangent = WideFixed::FromInteger(angle / 8);
    } else if (angle != 0) {
      const WideFixed x = pi * static_cast<uint32_t>(std::abs(angle)) / 32;
      tangent = Sine(x) * Cosine(x).Reciprocal();
      if (angle < 0) tangent = -tangent;
    }
    const Pair p = PairOf(tangent);
    std::string row = Row({Hex(p.value), Hex(p.rest), cotangent ? "true" : "false"});
    row.resize(62, ' ');
    char comment[40];
    if (angle == 0) {
      std::snprintf(comment, sizeof comment, "// tan 0");
    } else if (angle == 8 || angle == -8) {
      std::snprintf(comment, sizeof comment, "// tan(%d pi/32) = %d", angle, angle / 8);
    } else if (angle == 1 || angle == -1) {
      std::snprintf(comment, sizeof comment, "// tan(%spi/32)", angle < 0 ? "-" : "");
    } else {
      std::snprintf(comment, sizeof comment, "// tan(%d pi/32)", angle);
    }
    rows.push_back(row + comment);
  }
  return Table("extended_math_tan.h", "inline constexpr TangentEntry kTangentTable[32] = {",
               rows);
}

// 2^(j/32).
KernelTable PowerTable() {
  const WideFixed ln2 = Ln2();
  std::vector<std::string> rows;
  for (uint32_t j = 0; j < 32; ++j) {
    const Pair p = PairOf(j == 0 ? WideFixed::FromInteger(1) : Exponential(ln2 * j / 32));
    rows.push_back(Row({Hex(p.value), Hex(p.rest, "0x0.0p+0")}));
  }
  return Table("extended_math_exp.h", "inline constexpr PowerEntry kPowerTable[32] = {", rows);
}

// Per subinterval of the logarithm's reduction: c, the inverse of the subinterval's middle to
// 11 significant bits (1 for the subinterval around 1), and -ln c with its value a multiple of
// 2^-53. Subinterval i covers the doubles whose bits lie in [offset + i 2^45, offset +
// (i + 1) 2^45), offset being the bits of 0.708984375.
KernelTable LogTable() {
  constexpr uint64_t kOffsetBits = 0x3fe6b00000000000;
  std::vector<std::string> rows;
  for (uint64_t i = 0; i < 128; ++i) {
    const double low = std::bit_cast<double>(kOffsetBits + (i << 45));
    const double high = std::bit_cast<double>(kOffsetBits + ((i + 1) << 45));
    const double middle = (low + high) / 2;  // exact: both have the same few leading bits
    double inverse = 1;
    if (!(low <= 1 && 1 < high)) {
      // 11 significant bits: steps of 2^-10 from 1 up, of 2^-11 below it.
      const WideFixed exact = WideFixed::FromDouble(middle).Reciprocal();
      inverse = exact.ToMultipleOf(middle <= 1 ? 10 : 11);
    }
    const auto numerator = static_cast<uint32_t>(inverse * 2048);  // exact
    const WideFixed log = -LogOfRatio(numerator, 2048);
    const double value = inverse == 1 ? 0 : log.ToMultipleOf(53);
    const double rest = inverse == 1 ? 0 : (log - WideFixed::FromDouble(value)).ToDouble();
    rows.push_back(Row({Hex(inverse), Hex(value), Hex(rest)}));
  }
  return Table("extended_math_log.h", "inline constexpr LogEntry kLogTable[128] = {", rows);
}

// arctan c and arctan(1/c) (pi/2 for c = 0) at the points c = i/64, i = -64..64.
std::vector<KernelTable> ArcTanTables(const WideFixed& pi) {
  const WideFixed right_angle = pi / 2;
  std::vector<std::string> direct;
  std::vector<std::string> inverse;
  for (int32_t i = -64; i <= 64; ++i) {
    const std::string point = Hex(i / 64.0);
    const WideFixed angle = ArcTanOfSixtyFourths(i);
    const Pair a = i == 0 ? Pair{0, 0} : PairOf(angle);
    direct.push_back(Row({Hex(a.value), Hex(a.rest), point}));
    // arctan(1/c) = sign(c) pi/2 - arctan c.
    const WideFixed of_inverse = i == 0  ? right_angle
                                 : i > 0 ? right_angle - angle
                                         : -right_angle - angle;
    const Pair b = PairOf(of_inverse);
    inverse.push_back(Row({Hex(b.value), Hex(b.rest), point}));
  }
  return {
      Table("extended_math_atan.h", "inline constexpr ArcTanEntry kArcTanTable[129] = {", direct),
      Table("extended_math_atan.h",
            "inline constexpr ArcTanEntry kArcTanOfInverseTable[129] = {", inverse)};
}

}  // namespace

std::vector<KernelTable> KernelTables() {
  const WideFixed pi = Pi();
  std::vector<KernelTable> tables = {SineTable(pi), TangentTable(pi), PowerTable(), LogTable()};
  for (KernelTable& table : ArcTanTables(pi)) tables.push_back(table);
  return tables;
}
