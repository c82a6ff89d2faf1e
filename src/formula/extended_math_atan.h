/*
 * Computes an arctangent by sorting the argument by size, replacing it with a nearby tabulated
 * point plus a small remainder, and adding the two parts back together with the rounding error
 * recovered. ArcTan makes the choice: small arguments go to a power series, while the two larger
 * ranges each pick a table entry, form the remainder t and hand both to ArcTanCombine. The tables
 * and coefficients are constant and nothing is kept between calls, so calls may come in any order.
 * The accuracy rests on the order of the additions as written, so the compiler must not be allowed
 * to regroup floating-point sums.
 */
#pragma once
// arctan x in the 80-bit extended format, inline for the engine's run loops, within one unit
// in the last place of the C library's atanl and about twice as fast as it (the x87 unit's own
// fpatan is slow).
//
// Below 1/16, the Taylor series. Up to 1, arctan x = arctan c + arctan t with c = i/64 the
// nearest multiple of 1/64 and t = (x - c) / (1 + x c), |t| <= 1/128, where a short odd
// polynomial gives arctan t; above 1, arctan x = arctan(1/c) - arctan t with c = i/64 nearest
// to 1/x and t = (1 - x c) / (x + c). arctan c and arctan(1/c) come from tables as pairs of
// doubles (about 106 bits); the leading sum of the pair's upper part and t is formed exactly.

#include <cmath>
#include <cstdint>

#include "formula/extended_math_x87.h"

namespace extended_math {

// arctan of the point i/64 (or of its inverse) as value + rest, and the point itself.
struct ArcTanEntry {
  // The arctangent rounded to a double. It carries the sign of the point, so a negative argument
  // simply finds a negative value and nothing has to be negated afterwards.
  double value;
  // What rounding to value left out, at most half of value's last place and of either sign.
  // Without it the result would be good to about 53 bits instead of the 64 of the extended format.
  double rest;
  // c itself, also in the table of inverses, where value belongs to 1/c: the entry for 21/64 holds
  // 0.328125 here and arctan(64/21), about 1.25374, in value. As i/64 with i at most 64 in
  // magnitude it is exact and has at most six significant bits, which keeps products with it
  // short.
  double point;
};

// Written by tools/kernelgen, which the kernel_tables_check test runs to recompute it.
inline constexpr ArcTanEntry kArcTanTable[129] = {
    {-0x1.921fb54442d18p-1, -0x1.1a62633145c07p-55, -0x1.0000000000000p+0},
    {-0x1.8e17aa99cc05ep-1, 0x1.ec182ab042f61p-56, -0x1.f800000000000p-1},
    {-0x1.89ff5ff57f1f8p-1, 0x1.55b9a5e177a1bp-55, -0x1.f000000000000p-1},
    {-0x1.85d69576cc2c5p-1, -0x1.6b66e7fc8b8c3p-57, -0x1.e800000000000p-1},
    {-0x1.819d0b7158a4dp-1, 0x1.bf76229d3b917p-56, -0x1.e000000000000p-1},
    {-0x1.7d528289fa093p-1, -0x1.560821e2f3aa9p-55, -0x1.d800000000000p-1},
    {-0x1.78f6bbd5d315ep-1, -0x1.406a089803740p-55, -0x1.d000000000000p-1},
    {-0x1.748978fba8e0fp-1, -0x1.7b2a6165884a1p-59, -0x1.c800000000000p-1},
    {-0x1.700a7c5784634p-1, 0x1.8c34d25aadef6p-56, -0x1.c000000000000p-1},
    {-0x1.6b798920b3d99p-1, 0x1.a80386188c50ep-55, -0x1.b800000000000p-1},
    {-0x1.66d663923e087p-1, 0x1.6ea6febe8bbbap-56, -0x1.b000000000000p-1},
    {-0x1.6220d115d7b8ep-1, 0x1.2b785350ee8c1p-57, -0x1.a800000000000p-1},
    {-0x1.5d58987169b18p-1, -0x1.0028e4bc5e7cap-57, -0x1.a000000000000p-1},
    {-0x1.587d81f732fbbp-1, 0x1.5e5c9d8c5a950p-56, -0x1.9800000000000p-1},
    {-0x1.538f57b89061fp-1, 0x1.1bb74abda520cp-55, -0x1.9000000000000p-1},
    {-0x1.4e8de5bb6ec04p-1, -0x1.4a33dbeb3796cp-55, -0x1.8800000000000p-1},
    {-0x1.4978fa3269ee1p-1, -0x1.2419a87f2a458p-56, -0x1.8000000000000p-1},
    {-0x1.445065b795b56p-1, 0x1.f76d0163f79c8p-56, -0x1.7800000000000p-1},
    {-0x1.3f13fb89e96f4p-1, -0x1.ecf8b492644f0p-56, -0x1.7000000000000p-1},
    {-0x1.39c391cd4171ap-1, 0x1.2304331d8bf46p-55, -0x1.6800000000000p-1},
    {-0x1.345f01cce37bbp-1, -0x1.1021137c71102p-55, -0x1.6000000000000p-1},
    {-0x1.2ee628406cbcap-1, -0x1.c5d5e9ff0cf8dp-55, -0x1.5800000000000p-1},
    {-0x1.2958e59308e31p-1, 0x1.09e73b0c6c087p-56, -0x1.5000000000000p-1},
    {-0x1.23b71e2cc9e6ap-1, -0x1.c421c9f38224ep-57, -0x1.4800000000000p-1},
    {-0x1.1e00babdefeb4p-1, 0x1.928df287a668fp-58, -0x1.4000000000000p-1},
    {-0x1.1835a88be7c13p-1, -0x1.c621cec00c301p-55, -0x1.3800000000000p-1},
    {-0x1.1255d9bfbd2a9p-1, 0x1.2bdaee1c0ee35p-58, -0x1.3000000000000p-1},
    {-0x1.0c6145b5b43dap-1, -0x1.974fa13b5404fp-58, -0x1.2800000000000p-1},
    {-0x1.0657e94db30d0p-1, 0x1.d5b495f6349e6p-56, -0x1.2000000000000p-1},
    {-0x1.0039c73c1a40cp-1, 0x1.b32c949c9d593p-55, -0x1.1800000000000p-1},
    {-0x1.f40dd0b541418p-2, 0x1.a3992dc382a23p-57, -0x1.1000000000000p-1},
    {-0x1.e77eb7f175a34p-2, -0x1.0e53dc1bf3435p-56, -0x1.0800000000000p-1},
    {-0x1.dac670561bb4fp-2, -0x1.a2b7f222f65e2p-56, -0x1.0000000000000p-1},
    {-0x1.cde53432c1351p-2, 0x1.a2cfa4418f1adp-56, -0x1.f000000000000p-2},
    {-0x1.c0db4c94ec9f0p-2, 0x1.cc1ce70934c34p-56, -0x1.e000000000000p-2},
    {-0x1.b3a911da65c6cp-2, -0x1.ae187b1ca5040p-56, -0x1.d000000000000p-2},
    {-0x1.a64eec3cc23fdp-2, 0x1.24dec1b50b7ffp-56, -0x1.c000000000000p-2},
    {-0x1.98cd5454d6b18p-2, -0x1.9e6c988fd0a77p-56, -0x1.b000000000000p-2},
    {-0x1.8b24d394a1b25p-2, -0x1.b6d0ba3748fa8p-56, -0x1.a000000000000p-2},
    {-0x1.7d5604b63b3f7p-2, -0x1.69c885c2b249ap-56, -0x1.9000000000000p-2},
    {-0x1.6f61941e4def1p-2, 0x1.c63aae6f6e918p-56, -0x1.8000000000000p-2},
    {-0x1.614840309cfe2p-2, 0x1.a725715711f00p-56, -0x1.7000000000000p-2},
    {-0x1.530ad9951cd4ap-2, 0x1.2566480884082p-57, -0x1.6000000000000p-2},
    {-0x1.44aa436c2af0ap-2, 0x1.5d5e43c55b3bap-56, -0x1.5000000000000p-2},
    {-0x1.362773707ebccp-2, 0x1.963a544b672d8p-57, -0x1.4000000000000p-2},
    {-0x1.278372057ef46p-2, 0x1.077cdd36dfc81p-56, -0x1.3000000000000p-2},
    {-0x1.18bf5a30bf178p-2, -0x1.30ca4748b1bf9p-57, -0x1.2000000000000p-2},
    {-0x1.09dc597d86362p-2, -0x1.62e47390cb865p-56, -0x1.1000000000000p-2},
    {-0x1.f5b75f92c80ddp-3, -0x1.8ab6e3cf7afbdp-57, -0x1.0000000000000p-2},
    {-0x1.d77d5df205736p-3, -0x1.c648d1534597ep-57, -0x1.e000000000000p-3},
    {-0x1.b90d7529260a2p-3, -0x1.17b10d2e0e5abp-61, -0x1.c000000000000p-3},
    {-0x1.9a6a8e96c8626p-3, -0x1.cf601e7b4348ep-59, -0x1.a000000000000p-3},
    {-0x1.7b97b4bce5b02p-3, -0x1.347b0b4f881cap-58, -0x1.8000000000000p-3},
    {-0x1.5c9811e3ec26ap-3, 0x1.054ab2c010f3dp-58, -0x1.6000000000000p-3},
    {-0x1.3d6eee8c6626cp-3, -0x1.61a3b0ce9281bp-57, -0x1.4000000000000p-3},
    {-0x1.1e1fafb043727p-3, 0x1.b485914dacf8cp-59, -0x1.2000000000000p-3},
    {-0x1.fd5ba9aac2f6ep-4, 0x1.cd37686760c17p-59, -0x1.0000000000000p-3},
    {-0x1.be39ebe6f07c3p-4, -0x1.f7b8f29a05987p-58, -0x1.c000000000000p-4},
    {-0x1.7ee182602f10fp-4, 0x1.cfb654c0c3d98p-58, -0x1.8000000000000p-4},
    {-0x1.3f59f0e7c559dp-4, -0x1.ac4ce285df847p-58, -0x1.4000000000000p-4},
    {-0x1.ff55bb72cfdeap-5, 0x1.c934d86d23f1dp-60, -0x1.0000000000000p-4},
    {-0x1.7fb818430da2ap-5, 0x1.86ef8f794f105p-63, -0x1.8000000000000p-5},
    {-0x1.ffd55bba97625p-6, 0x1.5ec431444912cp-60, -0x1.0000000000000p-5},
    {-0x1.fff555bbb729bp-7, 0x1.220c39d4dff50p-61, -0x1.0000000000000p-6},
    {0.0, 0.0, 0.0},
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff50p-61, 0x1.0000000000000p-6},
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60, 0x1.0000000000000p-5},
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63, 0x1.8000000000000p-5},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60, 0x1.0000000000000p-4},
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58, 0x1.4000000000000p-4},
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58, 0x1.8000000000000p-4},
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58, 0x1.c000000000000p-4},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59, 0x1.0000000000000p-3},
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59, 0x1.2000000000000p-3},
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57, 0x1.4000000000000p-3},
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58, 0x1.6000000000000p-3},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58, 0x1.8000000000000p-3},
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59, 0x1.a000000000000p-3},
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61, 0x1.c000000000000p-3},
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57, 0x1.e000000000000p-3},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57, 0x1.0000000000000p-2},
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56, 0x1.1000000000000p-2},
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57, 0x1.2000000000000p-2},
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56, 0x1.3000000000000p-2},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57, 0x1.4000000000000p-2},
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56, 0x1.5000000000000p-2},
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57, 0x1.6000000000000p-2},
    {0x1.614840309cfe2p-2, -0x1.a725715711f00p-56, 0x1.7000000000000p-2},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56, 0x1.8000000000000p-2},
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56, 0x1.9000000000000p-2},
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56, 0x1.a000000000000p-2},
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56, 0x1.b000000000000p-2},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56, 0x1.c000000000000p-2},
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca5040p-56, 0x1.d000000000000p-2},
    {0x1.c0db4c94ec9f0p-2, -0x1.cc1ce70934c34p-56, 0x1.e000000000000p-2},
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56, 0x1.f000000000000p-2},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56, 0x1.0000000000000p-1},
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56, 0x1.0800000000000p-1},
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57, 0x1.1000000000000p-1},
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55, 0x1.1800000000000p-1},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56, 0x1.2000000000000p-1},
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58, 0x1.2800000000000p-1},
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58, 0x1.3000000000000p-1},
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55, 0x1.3800000000000p-1},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58, 0x1.4000000000000p-1},
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57, 0x1.4800000000000p-1},
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56, 0x1.5000000000000p-1},
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55, 0x1.5800000000000p-1},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55, 0x1.6000000000000p-1},
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55, 0x1.6800000000000p-1},
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644f0p-56, 0x1.7000000000000p-1},
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56, 0x1.7800000000000p-1},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56, 0x1.8000000000000p-1},
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55, 0x1.8800000000000p-1},
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55, 0x1.9000000000000p-1},
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a950p-56, 0x1.9800000000000p-1},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57, 0x1.a000000000000p-1},
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57, 0x1.a800000000000p-1},
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56, 0x1.b000000000000p-1},
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55, 0x1.b800000000000p-1},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56, 0x1.c000000000000p-1},
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59, 0x1.c800000000000p-1},
    {0x1.78f6bbd5d315ep-1, 0x1.406a089803740p-55, 0x1.d000000000000p-1},
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55, 0x1.d800000000000p-1},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56, 0x1.e000000000000p-1},
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57, 0x1.e800000000000p-1},
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55, 0x1.f000000000000p-1},
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56, 0x1.f800000000000p-1},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55, 0x1.0000000000000p+0},
};
// Written by tools/kernelgen, which the kernel_tables_check test runs to recompute it.
inline constexpr ArcTanEntry kArcTanOfInverseTable[129] = {
    {-0x1.921fb54442d18p-1, -0x1.1a62633145c07p-55, -0x1.0000000000000p+0},
    {-0x1.9627bfeeb99d3p-1, 0x1.aa5e488aa6084p-56, -0x1.f800000000000p-1},
    {-0x1.9a400a9306839p-1, 0x1.d6064eeff375dp-57, -0x1.f000000000000p-1},
    {-0x1.9e68d511b976bp-1, -0x1.d9eb0c63689ddp-55, -0x1.e800000000000p-1},
    {-0x1.a2a25f172cfe4p-1, 0x1.d700509dad6cep-56, -0x1.e000000000000p-1},
    {-0x1.a6ece7fe8b99dp-1, -0x1.bd7948ff2fac9p-56, -0x1.d800000000000p-1},
    {-0x1.ab48aeb2b28d2p-1, -0x1.e8b57b951019bp-56, -0x1.d000000000000p-1},
    {-0x1.afb5f18cdcc22p-1, 0x1.e2eddfb3cd03cp-55, -0x1.c800000000000p-1},
    {-0x1.b434ee31013fdp-1, 0x1.0520d0701d877p-55, -0x1.c000000000000p-1},
    {-0x1.b8c5e167d1c98p-1, 0x1.19bd9c2741720p-58, -0x1.b800000000000p-1},
    {-0x1.bd6906f6479aap-1, 0x1.13e7ba3e2ea15p-55, -0x1.b000000000000p-1},
    {-0x1.c21e9972adea3p-1, 0x1.805d24c938dc2p-55, -0x1.a800000000000p-1},
    {-0x1.c6e6d2171bf18p-1, -0x1.f4ba8d3373e1bp-55, -0x1.a000000000000p-1},
    {-0x1.cbc1e89152a76p-1, 0x1.1c0cead74734ap-55, -0x1.9800000000000p-1},
    {-0x1.d0b012cff5412p-1, 0x1.5f07ddbf9ebccp-56, -0x1.9000000000000p-1},
    {-0x1.d5b184cd16e2cp-1, -0x1.d521d4eea7d44p-56, -0x1.8800000000000p-1},
    {-0x1.dac670561bb4fp-1, -0x1.a2b7f222f65e2p-55, -0x1.8000000000000p-1},
    {-0x1.dfef04d0efedbp-1, 0x1.9f0971d6f161cp-56, -0x1.7800000000000p-1},
    {-0x1.e52b6efe9c33cp-1, -0x1.3e486c1959596p-55, -0x1.7000000000000p-1},
    {-0x1.ea7bd8bb44317p-1, 0x1.506e0cffd1159p-56, -0x1.6800000000000p-1},
    {-0x1.efe068bba2275p-1, -0x1.24a3b2e61a70bp-55, -0x1.6000000000000p-1},
    {-0x1.f559424818e66p-1, -0x1.bbbb718dfa201p-57, -0x1.5800000000000p-1},
    {-0x1.fae684f57cc00p-1, 0x1.46479c173e7afp-55, -0x1.5000000000000p-1},
    {-0x1.0044262dddde3p+0, -0x1.c3bc53e5aaf7ap-55, -0x1.4800000000000p-1},
    {-0x1.031f57e54adbep+0, -0x1.338b4259c0270p-54, -0x1.4000000000000p-1},
    {-0x1.0604e0fe4ef0fp+0, 0x1.c8ae842ec057ap-54, -0x1.3800000000000p-1},
    {-0x1.08f4c864643c4p+0, 0x1.a5bfdbd9f2a2cp-55, -0x1.3000000000000p-1},
    {-0x1.0bef126968b2bp+0, -0x1.00ed691d90802p-54, -0x1.2800000000000p-1},
    {-0x1.0ef3c09d694b0p+0, -0x1.8fcf88aed2e80p-54, -0x1.2000000000000p-1},
    {-0x1.1202d1a635b12p+0, -0x1.f3f8ad7f946d1p-54, -0x1.1800000000000p-1},
    {-0x1.151c4116f2812p+0, -0x1.4ed588e9b614bp-54, -0x1.1000000000000p-1},
    {-0x1.18400747e568bp+0, -0x1.ad9ad85491df3p-55, -0x1.0800000000000p-1},
    {-0x1.1b6e192ebbe44p+0, -0x1.b1b466a88828ep-54, -0x1.0000000000000p-1},
    {-0x1.1ea6683792844p+0, -0x1.062c9883530e4p-55, -0x1.f000000000000p-2},
    {-0x1.21e8e21f07a9cp+0, -0x1.8d699cf392f14p-54, -0x1.e000000000000p-2},
    {-0x1.253570cda95fdp+0, -0x1.5db888d438feep-55, -0x1.d000000000000p-2},
    {-0x1.288bfa3512419p+0, -0x1.8e684e7a2281bp-56, -0x1.c000000000000p-2},
    {-0x1.2bec602f0d252p+0, -0x1.658e7a1aa32d2p-55, -0x1.b000000000000p-2},
    {-0x1.2f56805f1a64fp+0, 0x1.4d472d7231f8dp-56, -0x1.a000000000000p-2},
    {-0x1.32ca3416b401ap+0, -0x1.bff041c0992e0p-54, -0x1.9000000000000p-2},
    {-0x1.3647503caf55cp+0, -0x1.17e21d9a42c9ap-55, -0x1.8000000000000p-2},
    {-0x1.39cda5381b920p+0, 0x1.ef5101e3d70e5p-56, -0x1.7000000000000p-2},
    {-0x1.3d5cfedefb9c6p+0, 0x1.81e1a79b537d2p-55, -0x1.6000000000000p-2},
    {-0x1.40f5246938156p+0, 0x1.1c8c17bac6e15p-55, -0x1.5000000000000p-2},
    {-0x1.4495d86823225p+0, -0x1.4d29adbab2a62p-54, -0x1.4000000000000p-2},
    {-0x1.483ed8c2e3147p+0, 0x1.477ccb02049b2p-55, -0x1.3000000000000p-2},
    {-0x1.4befdeb8130bap+0, -0x1.e89234905f110p-55, -0x1.2000000000000p-2},
    {-0x1.4fa89ee4e1440p+0, 0x1.3e56b9b2ed212p-54, -0x1.1000000000000p-2},
    {-0x1.5368c951e9cfdp+0, 0x1.96f47948a99f1p-54, -0x1.0000000000000p-2},
    {-0x1.5730098602231p+0, -0x1.e1994906dd0d7p-54, -0x1.e000000000000p-3},
    {-0x1.5afe069f1e104p+0, -0x1.8330116e9a3b9p-58, -0x1.c000000000000p-3},
    {-0x1.5ed2637169c54p+0, 0x1.f4189dc29459ep-54, -0x1.a000000000000p-3},
    {-0x1.62acbeaca61b8p+0, -0x1.c6ac9f134fa91p-60, -0x1.8000000000000p-3},
    {-0x1.668cb307c54cbp+0, -0x1.55b872ea367d6p-57, -0x1.6000000000000p-3},
    {-0x1.6a71d772b60cbp+0, 0x1.11d212e88c8fdp-54, -0x1.4000000000000p-3},
    {-0x1.6e5bbf4e3a633p+0, -0x1.a8068fbbb3283p-54, -0x1.2000000000000p-3},
    {-0x1.7249faa996a21p+0, -0x1.a8cc1e7480c68p-54, -0x1.0000000000000p-3},
    {-0x1.763c1685d3c9cp+0, -0x1.d736a03d2b373p-57, -0x1.c000000000000p-4},
    {-0x1.7a319d1e3fe07p+0, -0x1.775dc87d51fe0p-54, -0x1.8000000000000p-4},
    {-0x1.7e2a1635c67bep+0, -0x1.bf9d9508e7c82p-54, -0x1.4000000000000p-4},
    {-0x1.82250768ac529p+0, 0x1.e78c96d05afcbp-58, -0x1.0000000000000p-4},
    {-0x1.8621f4822a647p+0, 0x1.26d12837ecc05p-57, -0x1.8000000000000p-5},
    {-0x1.8a205fd558740p+0, 0x1.30228c09a91b4p-54, -0x1.0000000000000p-5},
    {-0x1.8e1fca98cb633p+0, -0x1.1299ee93be016p-56, -0x1.0000000000000p-6},
    {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, 0.0},
    {0x1.8e1fca98cb633p+0, 0x1.1299ee93be016p-56, 0x1.0000000000000p-6},
    {0x1.8a205fd558740p+0, -0x1.30228c09a91b4p-54, 0x1.0000000000000p-5},
    {0x1.8621f4822a647p+0, -0x1.26d12837ecc05p-57, 0x1.8000000000000p-5},
    {0x1.82250768ac529p+0, -0x1.e78c96d05afcbp-58, 0x1.0000000000000p-4},
    {0x1.7e2a1635c67bep+0, 0x1.bf9d9508e7c82p-54, 0x1.4000000000000p-4},
    {0x1.7a319d1e3fe07p+0, 0x1.775dc87d51fe0p-54, 0x1.8000000000000p-4},
    {0x1.763c1685d3c9cp+0, 0x1.d736a03d2b373p-57, 0x1.c000000000000p-4},
    {0x1.7249faa996a21p+0, 0x1.a8cc1e7480c68p-54, 0x1.0000000000000p-3},
    {0x1.6e5bbf4e3a633p+0, 0x1.a8068fbbb3283p-54, 0x1.2000000000000p-3},
    {0x1.6a71d772b60cbp+0, -0x1.11d212e88c8fdp-54, 0x1.4000000000000p-3},
    {0x1.668cb307c54cbp+0, 0x1.55b872ea367d6p-57, 0x1.6000000000000p-3},
    {0x1.62acbeaca61b8p+0, 0x1.c6ac9f134fa91p-60, 0x1.8000000000000p-3},
    {0x1.5ed2637169c54p+0, -0x1.f4189dc29459ep-54, 0x1.a000000000000p-3},
    {0x1.5afe069f1e104p+0, 0x1.8330116e9a3b9p-58, 0x1.c000000000000p-3},
    {0x1.5730098602231p+0, 0x1.e1994906dd0d7p-54, 0x1.e000000000000p-3},
    {0x1.5368c951e9cfdp+0, -0x1.96f47948a99f1p-54, 0x1.0000000000000p-2},
    {0x1.4fa89ee4e1440p+0, -0x1.3e56b9b2ed212p-54, 0x1.1000000000000p-2},
    {0x1.4befdeb8130bap+0, 0x1.e89234905f110p-55, 0x1.2000000000000p-2},
    {0x1.483ed8c2e3147p+0, -0x1.477ccb02049b2p-55, 0x1.3000000000000p-2},
    {0x1.4495d86823225p+0, 0x1.4d29adbab2a62p-54, 0x1.4000000000000p-2},
    {0x1.40f5246938156p+0, -0x1.1c8c17bac6e15p-55, 0x1.5000000000000p-2},
    {0x1.3d5cfedefb9c6p+0, -0x1.81e1a79b537d2p-55, 0x1.6000000000000p-2},
    {0x1.39cda5381b920p+0, -0x1.ef5101e3d70e5p-56, 0x1.7000000000000p-2},
    {0x1.3647503caf55cp+0, 0x1.17e21d9a42c9ap-55, 0x1.8000000000000p-2},
    {0x1.32ca3416b401ap+0, 0x1.bff041c0992e0p-54, 0x1.9000000000000p-2},
    {0x1.2f56805f1a64fp+0, -0x1.4d472d7231f8dp-56, 0x1.a000000000000p-2},
    {0x1.2bec602f0d252p+0, 0x1.658e7a1aa32d2p-55, 0x1.b000000000000p-2},
    {0x1.288bfa3512419p+0, 0x1.8e684e7a2281bp-56, 0x1.c000000000000p-2},
    {0x1.253570cda95fdp+0, 0x1.5db888d438feep-55, 0x1.d000000000000p-2},
    {0x1.21e8e21f07a9cp+0, 0x1.8d699cf392f14p-54, 0x1.e000000000000p-2},
    {0x1.1ea6683792844p+0, 0x1.062c9883530e4p-55, 0x1.f000000000000p-2},
    {0x1.1b6e192ebbe44p+0, 0x1.b1b466a88828ep-54, 0x1.0000000000000p-1},
    {0x1.18400747e568bp+0, 0x1.ad9ad85491df3p-55, 0x1.0800000000000p-1},
    {0x1.151c4116f2812p+0, 0x1.4ed588e9b614bp-54, 0x1.1000000000000p-1},
    {0x1.1202d1a635b12p+0, 0x1.f3f8ad7f946d1p-54, 0x1.1800000000000p-1},
    {0x1.0ef3c09d694b0p+0, 0x1.8fcf88aed2e80p-54, 0x1.2000000000000p-1},
    {0x1.0bef126968b2bp+0, 0x1.00ed691d90802p-54, 0x1.2800000000000p-1},
    {0x1.08f4c864643c4p+0, -0x1.a5bfdbd9f2a2cp-55, 0x1.3000000000000p-1},
    {0x1.0604e0fe4ef0fp+0, -0x1.c8ae842ec057ap-54, 0x1.3800000000000p-1},
    {0x1.031f57e54adbep+0, 0x1.338b4259c0270p-54, 0x1.4000000000000p-1},
    {0x1.0044262dddde3p+0, 0x1.c3bc53e5aaf7ap-55, 0x1.4800000000000p-1},
    {0x1.fae684f57cc00p-1, -0x1.46479c173e7afp-55, 0x1.5000000000000p-1},
    {0x1.f559424818e66p-1, 0x1.bbbb718dfa201p-57, 0x1.5800000000000p-1},
    {0x1.efe068bba2275p-1, 0x1.24a3b2e61a70bp-55, 0x1.6000000000000p-1},
    {0x1.ea7bd8bb44317p-1, -0x1.506e0cffd1159p-56, 0x1.6800000000000p-1},
    {0x1.e52b6efe9c33cp-1, 0x1.3e486c1959596p-55, 0x1.7000000000000p-1},
    {0x1.dfef04d0efedbp-1, -0x1.9f0971d6f161cp-56, 0x1.7800000000000p-1},
    {0x1.dac670561bb4fp-1, 0x1.a2b7f222f65e2p-55, 0x1.8000000000000p-1},
    {0x1.d5b184cd16e2cp-1, 0x1.d521d4eea7d44p-56, 0x1.8800000000000p-1},
    {0x1.d0b012cff5412p-1, -0x1.5f07ddbf9ebccp-56, 0x1.9000000000000p-1},
    {0x1.cbc1e89152a76p-1, -0x1.1c0cead74734ap-55, 0x1.9800000000000p-1},
    {0x1.c6e6d2171bf18p-1, 0x1.f4ba8d3373e1bp-55, 0x1.a000000000000p-1},
    {0x1.c21e9972adea3p-1, -0x1.805d24c938dc2p-55, 0x1.a800000000000p-1},
    {0x1.bd6906f6479aap-1, -0x1.13e7ba3e2ea15p-55, 0x1.b000000000000p-1},
    {0x1.b8c5e167d1c98p-1, -0x1.19bd9c2741720p-58, 0x1.b800000000000p-1},
    {0x1.b434ee31013fdp-1, -0x1.0520d0701d877p-55, 0x1.c000000000000p-1},
    {0x1.afb5f18cdcc22p-1, -0x1.e2eddfb3cd03cp-55, 0x1.c800000000000p-1},
    {0x1.ab48aeb2b28d2p-1, 0x1.e8b57b951019bp-56, 0x1.d000000000000p-1},
    {0x1.a6ece7fe8b99dp-1, 0x1.bd7948ff2fac9p-56, 0x1.d800000000000p-1},
    {0x1.a2a25f172cfe4p-1, -0x1.d700509dad6cep-56, 0x1.e000000000000p-1},
    {0x1.9e68d511b976bp-1, 0x1.d9eb0c63689ddp-55, 0x1.e800000000000p-1},
    {0x1.9a400a9306839p-1, -0x1.d6064eeff375dp-57, 0x1.f000000000000p-1},
    {0x1.9627bfeeb99d3p-1, -0x1.aa5e488aa6084p-56, 0x1.f800000000000p-1},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55, 0x1.0000000000000p+0},
};

// The right angle's negative, for arguments beyond -128.
inline constexpr ArcTanEntry kArcTanMinusRightAngle = {-0x1.921fb54442d18p+0,
                                                       -0x1.1a62633145c07p-54, 0.0};

// Coefficients, all doubles (the unit loads those fast) read from memory at each use.
struct ArcTanConstants {
  // Turns x or 1/x into the table position i, which is then stored at index i + 64. It is tied to
  // the spacing of both tables and to the bound 1/128 on t, so changing it means new tables and a
  // new check of how many t terms are enough.
  double index_scale;  // 64
  // arctan t = t + t z (t1 + t2 z + t3 z^2 + t4 z^3), z = t^2 <= 2^-14: the first term left
  // out is below 2^-73 of the result.
  double t1;
  // One double is enough for the t coefficients. Rounding -1/3 to a double is off by about 2^-54
  // of it, and the tail it scales is itself below 2^-18 of the result, so the error lands near
  // 2^-72, well under the last place.
  double t2;
  double t3;
  double t4;
  // arctan x = x + x z (s1 + s2 z + ... + s7 z^6), z = x^2 < 2^-8: the first term left out is
  // below 2^-68 of the result. z/3 comes to 2^-9.6 of it, so -1/3 is a pair of doubles.
  double s1;
  // The part of -1/3 that s1 cannot hold, 2^-54 of it in size. With z/3 as large as 2^-9.6 of the
  // result, dropping it would cost about 2^-63.6, which is on the order of half a unit in the last
  // place.
  double s1_rest;
  // From here on single doubles do: each further term carries another factor z below 2^-8, which
  // pushes the rounding error of its coefficient far enough down.
  double s2;
  double s3;
  double s4;
  double s5;
  double s6;
  double s7;
};

// The quotients are rounded to double when compiled, so t1 and s1 are the same number; only the
// series adds s1_rest to make up the difference. The signs alternate as in the Taylor series, so a
// changed number of terms has to keep that pattern.
inline constexpr ArcTanConstants kArcTanConstants = {
    .index_scale = 64,
    .t1 = -1.0 / 3,
    .t2 = 1.0 / 5,
    .t3 = -1.0 / 7,
    .t4 = 1.0 / 9,
    .s1 = -0x1.5555555555555p-2,
    .s1_rest = -0x1.5555555555555p-56,
    .s2 = 1.0 / 5,
    .s3 = -1.0 / 7,
    .s4 = 1.0 / 9,
    .s5 = -1.0 / 11,
    .s6 = 1.0 / 13,
    .s7 = -1.0 / 15,
};

// Below this arctan x rounds to x (x^2/3 is under half a unit).
constexpr long double kArcTanTinyLimit = 0x1p-32L;
// Below this the series alone; from it on the table, whose smallest point used is then 1/16.
constexpr long double kArcTanSeriesLimit = 0.0625L;

// The series for |x| < 1/16 (x itself below 2^-32, which keeps the sign of -0).
[[gnu::always_inline]] inline long double ArcTanSeries(long double x) {
  // The return is needed for -0: there z is +0, x z is -0, and multiplying by the negative p gives
  // +0, so the final sum -0 + +0 would come out as +0. It also keeps z from underflowing for
  // extremely small x.
  if (std::fabs(x) < kArcTanTinyLimit) return x;
  const ArcTanConstants& k = kArcTanConstants;
  long double z = x * x;
  // With z^2 at hand the polynomial is split into three short pieces that do not wait for each
  // other, instead of one long chain of multiplications and additions.
  long double z2 = z * z;
  // Holds s1_rest + s2 z. The large coefficient s1 is left out on purpose and joins only in the
  // last addition for p; adding the tiny s1_rest to it here would round most of s1_rest away.
  long double low = PlusDouble(TimesDouble(z, k.s2), k.s1_rest);
  // s3 + s4 z, which is scaled by z^2 below.
  long double middle = PlusDouble(TimesDouble(z, k.s4), k.s3);
  // s5 + s6 z + s7 z^2, which is scaled by z^4 in all, so that s7 ends up with z^6.
  long double high = PlusDouble(TimesDouble(PlusDouble(TimesDouble(z, k.s7), k.s6), z), k.s5);
  // The small terms are summed first and s1 is added last, so their rounding errors stay small
  // beside the one final rounding of p.
  long double p = PlusDouble(low + z2 * (middle + z2 * high), k.s1);
  // x is added last, unrounded, and the correction is at most 2^-9.6 of it, so errors made in p
  // hardly reach the result. For x = 0.05: z = 0.0025, p is about -0.332834, the correction is
  // about -0.0000416043, and the result is 0.0499583957.
  return x + x * z * p;
}

// arctan c + arctan t for the entry's c and |t| <= 1/128 (barely more): the polynomial's tail
// first, then the upper part plus t as sum + error (the upper part is 0 or above |t|). The
// tail t z (t1 + ...) is below 2^-18 of the result (which is at least arctan 1/16), so it runs
// in double precision on the SSE unit (its rounding lands far below the result's last place),
// beside the x87 work and off its one pipe.
[[gnu::always_inline]] inline long double ArcTanCombine(long double t, const ArcTanEntry& e) {
  const ArcTanConstants& k = kArcTanConstants;
  // A double copy of t for the SSE unit, used for the cubic and higher terms only. Its rounding
  // loses about 2^-53 of t, which would be far too much in the leading sum; that is why the sum
  // below takes t itself.
  double td = 0;
  StoreDouble(t, td);
  const double zd = td * td;
  // t1 + t2 z + t3 z^2 + t4 z^3, grouped in pairs so that the two halves can be worked out side by
  // side.
  const double p = (k.t1 + k.t2 * zd) + zd * zd * (k.t3 + k.t4 * zd);
  // The entry's rest joins here because it is as small as the tail or smaller, so a double holds
  // the sum of the two closely enough. Adding it to the entry's value instead would need the
  // extended format and an extra rounding at full size.
  const double tail_and_rest = td * zd * p + e.rest;
  long double tail = LoadDouble(tail_and_rest);
  // The leading sum, rounded to the extended format. What that rounding drops is recovered on the
  // next line.
  long double sum = PlusDouble(t, e.value);
  // Gives exactly what sum lost, but only when the entry's value is at least as large as t in
  // magnitude, or is 0. ArcTan keeps to this: the smallest value it passes is arctan(1/16), about
  // 0.0624, against a t of about 0.0078 at most. Algebraically the expression is zero, so
  // regrouping it would wipe out the correction.
  long double sum_error = DoubleMinus(e.value, sum) + t;
  // The two small parts are added to each other first, so only this last addition rounds at the
  // size of the result.
  return sum + (sum_error + tail);
}

// Works for every argument, infinities and NaN included. The limits are sharp: exactly 1/16 takes
// the first table with i = 4, and exactly 1 takes its last entry, index 128; in both cases t is 0
// and the result is the entry's value plus rest. NaN fails each comparison and falls through to
// the end.
[[gnu::always_inline]] inline long double ArcTan(long double x) {
  // Used only to choose the range. The reductions below work on x with its sign, which is what
  // leads them to the right half of the tables.
  const long double a = std::fabs(x);
  if (a < kArcTanSeriesLimit) return ArcTanSeries(x);
  const ArcTanConstants& k = kArcTanConstants;
  // The tables run over points of either sign (entry 64 is the point 0), so that no branch on
  // the sign is needed: arctan is odd, and both reductions hold as they are for negative x.
  if (a <= 1) {
    // x - c is exact (|x - c| <= 1/128, both multiples of x's last place).
    const ArcTanEntry& e = kArcTanTable[RoundToInt32(TimesDouble(x, k.index_scale)) + 64];
    // For x = 0.3: 64 x = 19.2 gives i = 19, index 83 and c = 0.296875, so t = 0.003125 /
    // 1.0890625, about 0.0028694, and 0.288587 + 0.002869 gives 0.291457. For -0.3 the index is 45
    // and every sign flips. Since x and c have the same sign here, the divisor lies between 1 and
    // about 2 and never comes near zero. With x at most 1 in magnitude the index stays within 0 to
    // 128.
    return ArcTanCombine(MinusDouble(x, e.point) / (TimesDouble(x, e.point) + 1), e);
  }
  // After the test above this is false for NaN alone. Without it a NaN would be converted to an
  // integer and used as a table index.
  if (a > 1) {
    // The rounding of this quotient does no harm in picking c, as it can at most make t barely
    // larger. An infinite x gives a zero here.
    long double inverse = 1 / x;
    // The magnitude of 1/x is at most 1, so i lies within -64 to 64 and i + 64 stays inside the
    // table. For x = 3, 64/3 = 21.33 gives i = 21.
    int32_t i = RoundToInt32(TimesDouble(inverse, k.index_scale));
    // The point 0 needs its own branch for two reasons. Its single entry at index 64 can hold the
    // right angle of one sign only, so negative x takes the separate constant. And for an infinite
    // x the general path would multiply infinity by 0 and give NaN. For x = 1000, t is -0.001 and
    // the result about 1.5697963.
    if (i == 0) {
      // Beyond 128 (and for the infinities, where t is 0): +-pi/2 - 1/x.
      return ArcTanCombine(-inverse, x < 0 ? kArcTanMinusRightAngle : kArcTanOfInverseTable[64]);
    }
    // Here i is not 0, so c has the sign of x and x + c cannot cancel; the divisor below is larger
    // than 1 in magnitude.
    const ArcTanEntry& e = kArcTanOfInverseTable[i + 64];
    // x c - 1 exactly but for one rounding: the halves of x times c are exact, and the first
    // product lies within a factor of two of 1.
    const Halves h = Split(x);
    // x c is near 1, so subtracting 1 from a rounded product would leave the product's whole
    // rounding error standing in a small difference. Taking 1 from the upper part first, before
    // the lower part is added, avoids that. For x = 100, i = 1 and x c = 1.5625, so the numerator
    // is 0.5625.
    long double upper = TimesDouble(LoadDouble(h.upper), e.point) - 1;
    // The numerator is x c - 1 rather than 1 - x c, so t already has the minus sign of the formula
    // and ArcTanCombine can add it in both ranges. For x = 3 and c = 0.328125, t = -0.015625 /
    // 3.328125, about -0.0046948, and 1.2537406 - 0.0046948 gives 1.2490458.
    return ArcTanCombine((upper + TimesDouble(LoadDouble(h.lower), e.point)) /
                             PlusDouble(x, e.point),
                         e);
  }
  // The addition passes the NaN on and turns a signalling one into a quiet one, as arithmetic on a
  // NaN does.
  return x + x;  // NaN
}

}  // namespace extended_math
