/*
 * Wraps the inline extended_math kernels in ordinary functions, so callers can use them without
 * including the kernel headers.
 */
#include "formula/extended_math.h"

#include "formula/extended_math_atan.h"
#include "formula/extended_math_exp.h"
#include "formula/extended_math_kernels.h"
#include "formula/extended_math_log.h"
#include "formula/extended_math_tan.h"

long double ExtendedSin(long double x) { return extended_math::Sin(x); }

long double ExtendedCos(long double x) { return extended_math::Cos(x); }

// Both outputs are written unconditionally, so neither pointer may be null; the division is left
// to the caller.
void ExtendedTangentParts(long double x, long double* numerator, long double* denominator) {
  const extended_math::TangentParts parts = extended_math::Tangent(x);
  *numerator = parts.numerator;
  *denominator = parts.denominator;
}

long double ExtendedLn(long double x) { return extended_math::Log(x); }

long double ExtendedArcTan(long double x) { return extended_math::ArcTan(x); }

long double ExtendedExp(long double x) { return extended_math::Exp(x); }
