/*
 * Defines the one shared table of constants that the sine and cosine kernels read.
 */
#include "formula/extended_math_kernels.h"

namespace extended_math {

// step1 lies just above pi/32, so step2 is negative; rounding_shift is 1.5 * 2^63 so that negative
// multiples also land where extended values are spaced by 1.
const KernelConstants kConstants = {
    .thirty_two_over_pi = 0x1.45f306dc9c883p+3,
    .step1 = 0xc90fdaa2217p-47,
    .step2 = -0xe7b9676733bp-92,
    .step3 = 0x1701b839a25205p-148,
    .rounding_shift = 0x1.8p63,
    .sin1 = -0x1.5555555555555p-3,
    .sin1_rest = -0x1.5555555555555p-57,
    .sin2 = 1.0 / 120,
    .sin3 = -1.0 / 5040,
    .sin4 = 1.0 / 362880,
    .cos2 = 1.0 / 24,
    .cos3 = -1.0 / 720,
    .cos4 = 1.0 / 40320,
    .cos5 = -1.0 / 3628800,
};

}  // namespace extended_math
