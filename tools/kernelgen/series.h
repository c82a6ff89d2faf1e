#pragma once
// The constants and functions behind the kernel tables, summed as series on wide fixed-point
// numbers. Arguments are the small exact values the tables are built on.

#include <cstdint>

#include "kernelgen/wide_fixed.h"

WideFixed Pi();
WideFixed Ln2();
// sin x for |x| <= 2.
WideFixed Sine(const WideFixed& x);
// cos x for |x| <= 2.
WideFixed Cosine(const WideFixed& x);
// e^x for |x| <= 1.
WideFixed Exponential(const WideFixed& x);
// ln(p / q) for whole numbers with p / q between 1/2 and 2.
WideFixed LogOfRatio(uint32_t p, uint32_t q);
// arctan(i / 64) for |i| <= 64.
WideFixed ArcTanOfSixtyFourths(int32_t i);
