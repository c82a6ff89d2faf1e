#pragma once
// Sine and cosine in the 80-bit extended format, several times faster than the C library's
// sinl and cosl over the arguments formulas meet in practice and within one unit in the last
// place of them. Arguments of 65536 and beyond (and NaN) go to the C library.

// sin x and cos x; ExtendedSinCos gives both from one argument reduction, with the same values
// as the two separate calls.
long double ExtendedSin(long double x);
long double ExtendedCos(long double x);
void ExtendedSinCos(long double x, long double* sine, long double* cosine);
