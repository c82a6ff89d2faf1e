#pragma once
// The codes of the built-in layers' functions and operators, as the layers register them.

#include <cstdint>

namespace builtin {

// Function codes.
enum : uint16_t {
  kSec = 0,
  kCsc = 1,
  kSqrt = 2,
  kTan = 3,
  kCtg = 4,
  kArcCos = 5,
  kArcTan = 6,
  kSin = 7,
  kCos = 8,
  kArcSin = 9,
  kArcCtg = 10,
  kSinH = 11,
  kCosH = 12,
  kTanH = 13,
  kExp = 14,
  kLn = 15,
  kLog = 16,
  kRound = 17,
  kAbs = 18,
  kInt = 19,
  kFrac = 20,
  kOdd = 21,
  kSgn = 22,
};

// Operator codes.
enum : uint16_t {
  kMinus = 0,
  kPlus = 1,
  kMod = 2,
  kDiv = 3,
  kDivide = 4,
  kTimes = 5,
  kPower = 6,
  kLessEqual = 7,
  kGreaterEqual = 8,
  kLess = 9,
  kGreater = 10,
  kEqual = 11,
  kOr = 12,
  kAnd = 13,
  kNotEqual = 14,
};

}  // namespace builtin
