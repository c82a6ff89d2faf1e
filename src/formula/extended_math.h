#pragma once
// Sine and cosine in the 80-bit extended format, several times faster than the C library's
// sinl and cosl over the arguments formulas meet in practice and within one unit in the last
// place of them (the inline forms are in extended_math_kernels.h). Arguments of 65536 and
// beyond (and NaN) go to the C library.

long double ExtendedSin(long double x);
long double ExtendedCos(long double x);

// tan x = *numerator / *denominator and cot x the other way up, from one reduction and one
// series (inline form in extended_math_tan.h); within two units of the rounded tangent, as tanl
// is. The numerator is zero only at 0, the denominator never. Arguments of 65536 and beyond
// (and NaN) give sinl and cosl.
void ExtendedTangentParts(long double x, long double* numerator, long double* denominator);

// ln x and arctan x, table-driven and within one unit in the last place of the C library's
// logl and atanl, but faster (inline forms in extended_math_log.h and extended_math_atan.h).
// Ln: zero, negative and infinite arguments, NaN and those beyond 2^+-1019 go to the C library.
long double ExtendedLn(long double x);
long double ExtendedArcTan(long double x);

// e^x, within one unit in the last place of the C library's expl (inline form in
// extended_math_exp.h). Magnitudes beyond 11355 and NaN go to the C library.
long double ExtendedExp(long double x);
