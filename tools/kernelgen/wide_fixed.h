#pragma once
// Fixed-point numbers of 64 integer and 320 fraction bits, in two's complement, for computing
// the engine's kernel tables far beyond the 106 bits that a pair of doubles holds. Products and
// quotients truncate; every result the tables need is rounded from a value whose error lies
// some 200 bits below the last bit kept.

#include <array>
#include <cstdint>

class WideFixed {
 public:
  static constexpr int kLimbs = 6;  // the top limb is the integer part
  static constexpr int kFractionBits = 64 * (kLimbs - 1);

  WideFixed() = default;
  static WideFixed FromInteger(int64_t value);
  // Exact for every double whose lowest bit is at or above 2^-320.
  static WideFixed FromDouble(double value);

  WideFixed operator+(const WideFixed& other) const;
  WideFixed operator-(const WideFixed& other) const;
  WideFixed operator-() const;
  WideFixed operator*(const WideFixed& other) const;
  WideFixed operator*(uint32_t factor) const;
  WideFixed operator/(uint32_t divisor) const;
  // 1 / this, by Newton's iteration from the double quotient (this must not be near 0).
  WideFixed Reciprocal() const;

  bool IsNegative() const { return static_cast<int64_t>(limbs_[kLimbs - 1]) < 0; }
  bool IsZero() const;
  // The nearest double (ties to even).
  double ToDouble() const;
  // The nearest multiple of 2^-bits (ties to even), as a double; the value must be below 2^53
  // times that step.
  double ToMultipleOf(int bits) const;

 private:
  WideFixed Magnitude() const { return IsNegative() ? -*this : *this; }
  std::array<uint64_t, kLimbs> limbs_{};  // least significant first
};

// The double nearest to `value` with at most `bits` significant bits (ties to even).
double RoundToBits(double value, int bits);
