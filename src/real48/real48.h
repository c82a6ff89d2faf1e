#pragma once
// The 6-byte real of the program's calculators and speed test: an 8-bit exponent biased by
// 129 (0 means the value 0), a 39-bit fraction with an implied leading 1, and the sign bit, in
// that order from the lowest byte. It holds about 11 to 12 significant decimal digits, from
// 2^-128 (about 2.9e-39) to (2 - 2^-39) * 2^126 (about 1.7e38); it has no infinities, NaNs or
// subnormal numbers.

#include <array>
#include <cstdint>
#include <optional>

namespace real48 {

// The stored bytes: byte 0 the biased exponent, bytes 1..5 the fraction (least significant
// first) with the sign in bit 7 of byte 5.
using Real48Bytes = std::array<uint8_t, 6>;

inline constexpr int kExponentBias = 129;
inline constexpr int kFractionBits = 39;

// The largest and the smallest magnitude the format holds.
long double Real48Max();
long double Real48MinPositive();

// x rounded to the nearest 6-byte real, ties to even. Magnitudes that round below the
// smallest normal value become 0 (with x's sign dropped); std::nullopt when x rounds beyond
// the largest value or is not a number (the format's overflow).
std::optional<long double> RoundToReal48(long double x);

// The bytes of RoundToReal48(x); std::nullopt on overflow.
std::optional<Real48Bytes> EncodeReal48(long double x);
// The value of stored bytes (exact: every 6-byte real is a long double).
long double DecodeReal48(const Real48Bytes& bytes);

}  // namespace real48
