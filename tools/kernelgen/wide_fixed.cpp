/*
 * Does the arithmetic on six 64-bit limbs that lie least significant first, with the top limb as
 * the integer part. Addition and negation work directly on the two's complement limbs, while
 * products, quotients and roundings take the magnitude first and put the sign back at the end, so
 * they treat both signs alike. Values enter from integers or doubles and leave through the two
 * rounding conversions.
 */
#include "kernelgen/wide_fixed.h"

#include <algorithm>
#include <cmath>

namespace {

using Wide = unsigned __int128;

// The limb must not be 0, for which the count of leading zeros is undefined. A limb of 1 gives 0.
int TopBit(uint64_t limb) { return 63 - __builtin_clzll(limb); }

}  // namespace

WideFixed WideFixed::FromInteger(int64_t value) {
  WideFixed result;
  result.limbs_[kLimbs - 1] = static_cast<uint64_t>(value < 0 ? -value : value);
  return value < 0 ? -result : result;
}

WideFixed WideFixed::FromDouble(double value) {
  int exponent = 0;
  double fraction = std::frexp(std::fabs(value), &exponent);
  // The fraction lies in [0.5, 1), so scaling it by 2^53 gives a whole number that holds the
  // double's full precision.
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  // value = mantissa 2^(exponent - 53); in units of the lowest fraction bit:
  int shift = exponent - 53 + kFractionBits;
  WideFixed result;
  // For 1.0 the mantissa is 2^52 and the shift 1 - 53 + 320 = 268, so limb 4, bit 12. The leading
  // bit then moves out of limb 4, and 2^52 >> 52 = 1 lands in limb 5, the integer part.
  if (mantissa != 0 && shift >= 0) {
    int limb = shift / 64;
    int bit = shift % 64;
    result.limbs_[limb] = mantissa << bit;
    // With a bit offset of 0 nothing spills over, and shifting by 64 would be undefined.
    if (bit != 0 && limb + 1 < kLimbs) result.limbs_[limb + 1] = mantissa >> (64 - bit);
  } else if (mantissa != 0) {
    result.limbs_[0] = mantissa >> -shift;  // below the lowest bit: not needed by the tables
  }
  return value < 0 ? -result : result;
}

// The carry out of the top limb is dropped, which is what makes sums with negative numbers come
// out right in two's complement.
WideFixed WideFixed::operator+(const WideFixed& other) const {
  WideFixed result;
  uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    Wide sum = static_cast<Wide>(limbs_[i]) + other.limbs_[i] + carry;
    result.limbs_[i] = static_cast<uint64_t>(sum);
    carry = static_cast<uint64_t>(sum >> 64);
  }
  return result;
}

// Flips each bit and adds one unit of the lowest fraction bit, 2^-320. For zero that carry runs
// through all limbs and drops out, leaving zero.
WideFixed WideFixed::operator-() const {
  WideFixed inverted;
  for (int i = 0; i < kLimbs; ++i) inverted.limbs_[i] = ~limbs_[i];
  WideFixed one;
  one.limbs_[0] = 1;
  return inverted + one;
}

WideFixed WideFixed::operator-(const WideFixed& other) const { return *this + -other; }

WideFixed WideFixed::operator*(const WideFixed& other) const {
  const WideFixed a = Magnitude();
  const WideFixed b = other.Magnitude();
  std::array<uint64_t, 2 * kLimbs> product{};
  for (int i = 0; i < kLimbs; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < kLimbs; ++j) {
      // This cannot overflow: (2^64 - 1)^2 plus two further terms of at most 2^64 - 1 is at most
      // 2^128 - 1.
      Wide part = static_cast<Wide>(a.limbs_[i]) * b.limbs_[j] + product[i + j] + carry;
      product[i + j] = static_cast<uint64_t>(part);
      carry = static_cast<uint64_t>(part >> 64);
    }
    // Earlier rows reached only index i + kLimbs - 1, so this limb is still unset and can be
    // assigned.
    product[i + kLimbs] = carry;
  }
  WideFixed result;
  // The full product has 640 fraction bits. Skipping the lowest five limbs drops 320 of them,
  // which truncates toward zero.
  for (int i = 0; i < kLimbs; ++i) result.limbs_[i] = product[i + kLimbs - 1];
  return IsNegative() != other.IsNegative() ? -result : result;
}

WideFixed WideFixed::operator*(uint32_t factor) const {
  WideFixed result = Magnitude();
  uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    Wide part = static_cast<Wide>(result.limbs_[i]) * factor + carry;
    result.limbs_[i] = static_cast<uint64_t>(part);
    carry = static_cast<uint64_t>(part >> 64);
  }
  return IsNegative() ? -result : result;
}

WideFixed WideFixed::operator/(uint32_t divisor) const {
  WideFixed result = Magnitude();
  Wide remainder = 0;
  // Long division from the top limb down. The remainder stays below the divisor, so each partial
  // quotient fits in 64 bits.
  for (int i = kLimbs - 1; i >= 0; --i) {
    Wide part = (remainder << 64) | result.limbs_[i];
    result.limbs_[i] = static_cast<uint64_t>(part / divisor);
    remainder = part % divisor;
  }
  return IsNegative() ? -result : result;
}

WideFixed WideFixed::Reciprocal() const {
  const WideFixed two = FromInteger(2);
  // If y = (1 - e) / x, then y (2 - x y) = (1 - e^2) / x, so a step squares the relative error.
  WideFixed y = FromDouble(1 / ToDouble());
  // Each step doubles the correct bits: 53, 106, 212, 424.
  for (int step = 0; step < 4; ++step) y = y * (two - *this * y);
  return y;
}

bool WideFixed::IsZero() const {
  for (uint64_t limb : limbs_) {
    if (limb != 0) return false;
  }
  return true;
}

double WideFixed::ToDouble() const {
  const WideFixed m = Magnitude();
  int top = kLimbs - 1;
  while (top >= 0 && m.limbs_[top] == 0) --top;
  // Zero has no leading 1 and must return before TopBit.
  if (top < 0) return 0;
  const int high_bit = 64 * top + TopBit(m.limbs_[top]);  // position of the leading 1
  auto bit_at = [&m](int position) -> uint64_t {
    if (position < 0) return 0;
    return (m.limbs_[position / 64] >> (position % 64)) & 1;
  };
  uint64_t mantissa = 0;
  for (int position = high_bit; position > high_bit - 53; --position) {
    mantissa = (mantissa << 1) | bit_at(position);
  }
  const int round_position = high_bit - 53;
  bool sticky = false;
  for (int position = round_position - 1; position >= 0 && !sticky; --position) {
    sticky = bit_at(position) != 0;
  }
  // Rounds up when the dropped part exceeds half a unit, or equals half and the mantissa is odd. A
  // carry to 2^53 is still an exact double.
  if (bit_at(round_position) != 0 && (sticky || (mantissa & 1) != 0)) ++mantissa;
  double magnitude = std::ldexp(static_cast<double>(mantissa), high_bit - 52 - kFractionBits);
  return IsNegative() ? -magnitude : magnitude;
}

double WideFixed::ToMultipleOf(int bits) const {
  // Scale by 2^bits, then round the whole part by the fraction.
  WideFixed scaled = Magnitude();
  // The factor is 32 bits wide, so the scaling goes in steps of at most 16 bits: 53 is done as 16,
  // 16, 16 and 5.
  for (int done = 0; done < bits; done += 16) scaled = scaled * (1u << std::min(16, bits - done));
  const uint64_t whole = scaled.limbs_[kLimbs - 1];
  const uint64_t half = uint64_t{1} << 63;
  const uint64_t top_fraction = scaled.limbs_[kLimbs - 2];
  bool above_half = top_fraction > half;
  // The lower limbs matter only when the top fraction limb is exactly one half. With 10 bits, 0.7
  // scales to 716.8 and rounds to 717 / 1024.
  for (int i = 0; i < kLimbs - 2 && !above_half && top_fraction == half; ++i) {
    above_half = scaled.limbs_[i] != 0;
  }
  uint64_t rounded = whole;
  if (above_half || (top_fraction == half && (whole & 1) != 0)) ++rounded;
  double magnitude = std::ldexp(static_cast<double>(rounded), -bits);
  return IsNegative() ? -magnitude : magnitude;
}

double RoundToBits(double value, int bits) {
  if (value == 0) return value;
  int exponent = 0;
  double fraction = std::frexp(value, &exponent);
  // For 5 at 2 bits, the fraction 0.625 scales to 2.5, which rounds to 2 in the default rounding
  // mode, and 2 * 2^(3 - 2) gives 4.
  return std::ldexp(std::nearbyint(std::ldexp(fraction, bits)), exponent - bits);
}
