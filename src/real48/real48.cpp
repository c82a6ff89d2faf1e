#include "real48/real48.h"

#include <cmath>

namespace real48 {

namespace {

constexpr int kSignificandBits = kFractionBits + 1;  // with the implied leading 1
constexpr int kMinExponent = 1 - kExponentBias;      // biased exponent 1
constexpr int kMaxExponent = 255 - kExponentBias;    // biased exponent 255

}  // namespace

long double Real48Max() {
  return std::ldexp(2.0L - std::ldexp(1.0L, -kFractionBits), kMaxExponent);
}

long double Real48MinPositive() { return std::ldexp(1.0L, kMinExponent); }

std::optional<long double> RoundToReal48(long double x) {
  if (std::isnan(x) || std::isinf(x)) return std::nullopt;
  if (x == 0) return 0.0L;
  int exponent = 0;
  // x = m * 2^exponent with 0.5 <= |m| < 1; the format's value is 1.f * 2^(exponent - 1).
  const long double m = std::frexp(x, &exponent);
  // Scale the significand to a 40-bit integer and round it, ties to even (the long double has
  // 64 bits of significand, so the scaled value is exact before rounding).
  long double scaled = std::nearbyint(std::ldexp(m, kSignificandBits));
  if (std::fabs(scaled) >= std::ldexp(1.0L, kSignificandBits)) {
    // Rounding carried into a new leading bit.
    scaled /= 2;
    ++exponent;
  }
  const int unbiased = exponent - 1;
  if (unbiased < kMinExponent) return 0.0L;
  if (unbiased > kMaxExponent) return std::nullopt;
  return std::ldexp(scaled, exponent - kSignificandBits);
}

std::optional<Real48Bytes> EncodeReal48(long double x) {
  const std::optional<long double> rounded = RoundToReal48(x);
  if (!rounded) return std::nullopt;
  Real48Bytes bytes{};
  if (*rounded == 0) return bytes;
  int exponent = 0;
  const long double m = std::frexp(std::fabs(*rounded), &exponent);
  // 40-bit significand with its leading 1; the stored fraction drops that bit.
  const uint64_t significand = static_cast<uint64_t>(std::ldexp(m, kSignificandBits));
  const uint64_t fraction = significand & ((uint64_t{1} << kFractionBits) - 1);
  bytes[0] = static_cast<uint8_t>(exponent - 1 + kExponentBias);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (std::signbit(*rounded)) bytes[5] |= 0x80;
  return bytes;
}

long double DecodeReal48(const Real48Bytes& bytes) {
  if (bytes[0] == 0) return 0.0L;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{bytes[1 + i]} << (8 * i);
  fraction &= (uint64_t{1} << kFractionBits) - 1;
  const uint64_t significand = fraction | (uint64_t{1} << kFractionBits);
  const long double magnitude =
      std::ldexp(static_cast<long double>(significand), bytes[0] - kExponentBias - kFractionBits);
  return (bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

}  // namespace real48
