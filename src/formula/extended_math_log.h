#pragma once
// ln x in the 80-bit extended format, inline for the engine's run loops, within one unit in the
// last place of the C library's logl and faster than it (the x87 unit's own fyl2x is slow).
//
// x = 2^k z with z in [0.709, 1.418), and z in one of 128 subintervals, each with a short
// inverse c (11 bits) of a point near its middle: ln x = k ln2 - ln c + ln(1 + r), r = z c - 1,
// |r| < 2^-7.9. The exponent and the subinterval come from x rounded to a double, whose bits
// the integer unit reads; 2^-k c is then a double too, and r is formed exactly as a pair (the
// double's product with it is exact, and so is the rest x - double's). The subinterval around
// 1 has c = 1, so next to 1 r is x - 1 exactly and the result keeps its relative precision.
// Zero, negatives, infinity, NaN and arguments beyond 2^+-1019 go to the C library.

#include <bit>
#include <cmath>
#include <cstdint>

#include "formula/extended_math_x87.h"

namespace extended_math {

// The inverse c, and -ln c as value + rest, the value a multiple of 2^-53 so that k ln2 (ln2
// to 53 bits, k of 11) plus it is exact.
struct LogEntry {
  double inverse;
  double log_value;
  double log_rest;
};

// Written by tools/kernelgen, which the kernel_tables_check test runs to recompute it.
inline constexpr LogEntry kLogTable[128] = {
    {0x1.6800000000000p+0, -0x1.5d1bdbf5809cap-2, -0x1.4236383dc7fe1p-56},
    {0x1.6600000000000p+0, -0x1.5767717455a6cp-2, -0x1.526adb283660cp-56},
    {0x1.6440000000000p+0, -0x1.5262deeb9887ap-2, 0x1.cfb844a50060cp-55},
    {0x1.6240000000000p+0, -0x1.4c9f09e152c3cp-2, -0x1.10c78fe91038bp-56},
    {0x1.6040000000000p+0, -0x1.46d2d9c280566p-2, -0x1.93afb3fbad0b2p-55},
    {0x1.5e80000000000p+0, -0x1.41b941cce0beep-2, -0x1.6fec1bc0376f6p-56},
    {0x1.5c80000000000p+0, -0x1.3bdd24eb14b6ap-2, -0x1.2da3c6449a7d0p-58},
    {0x1.5ac0000000000p+0, -0x1.36b5776bc1116p-2, -0x1.2f0b538447e3dp-55},
    {0x1.5900000000000p+0, -0x1.31871c9544184p-2, -0x1.f57299d9fb264p-55},
    {0x1.5700000000000p+0, -0x1.2b9303ab89d24p-2, -0x1.3b4a5013d6a96p-55},
    {0x1.5540000000000p+0, -0x1.26561f133862ep-2, 0x1.bbcc82add0ba9p-55},
    {0x1.5380000000000p+0, -0x1.211255986160cp-2, 0x1.8745d6af3c50bp-56},
    {0x1.51c0000000000p+0, -0x1.1bc794fd1c8ccp-2, -0x1.e71708b083dbdp-57},
    {0x1.5000000000000p+0, -0x1.1675cababa60ep-2, -0x1.ce63eab883717p-61},
    {0x1.4e40000000000p+0, -0x1.111ce4003ee4cp-2, -0x1.b91ed29692936p-55},
    {0x1.4cc0000000000p+0, -0x1.0c81d4860a86ap-2, 0x1.e7a00e8b98974p-55},
    {0x1.4b00000000000p+0, -0x1.071b85fcd590ep-2, 0x1.c5d1f00d08430p-55},
    {0x1.4940000000000p+0, -0x1.01ade39139ef8p-2, 0x1.26199b82a4129p-55},
    {0x1.47c0000000000p+0, -0x1.fa01c3bb57cbcp-3, -0x1.1c0a3c50f47adp-59},
    {0x1.4600000000000p+0, -0x1.ef0adcbdc5938p-3, 0x1.ade721abc8f7dp-55},
    {0x1.4480000000000p+0, -0x1.e598ed5a87e30p-3, 0x1.34bcf1e98a0cbp-55},
    {0x1.42c0000000000p+0, -0x1.da85d620ce500p-3, -0x1.94c16cc7ebf51p-57},
    {0x1.4140000000000p+0, -0x1.d0fb7f2255e50p-3, -0x1.5a9bf3989ad9ep-56},
    {0x1.3fc0000000000p+0, -0x1.c765b9e4d68d4p-3, -0x1.b59b4bb7b61fcp-55},
    {0x1.3e40000000000p+0, -0x1.bdc46ae344b14p-3, 0x1.25fee14d7d4c4p-55},
    {0x1.3c80000000000p+0, -0x1.b2797ee46320cp-3, 0x1.1520da0151cf7p-57},
    {0x1.3b00000000000p+0, -0x1.a8becfc882f18p-3, -0x1.85cf21b9cf185p-56},
    {0x1.3980000000000p+0, -0x1.9ef83d2769a34p-3, 0x1.6f67f39bff3a5p-58},
    {0x1.3800000000000p+0, -0x1.9525a9cf456b4p-3, -0x1.d904c1d4e2e26p-57},
    {0x1.3680000000000p+0, -0x1.8b46f8223625cp-3, 0x1.837bf48a0db45p-56},
    {0x1.3540000000000p+0, -0x1.83040c91bcf2cp-3, -0x1.b8e37337990cfp-55},
    {0x1.33c0000000000p+0, -0x1.790ed4ee26334p-3, 0x1.10ac622e429eap-56},
    {0x1.3240000000000p+0, -0x1.6f0d28ae56b4cp-3, 0x1.906d99184b992p-57},
    {0x1.30c0000000000p+0, -0x1.64fee8825fc4cp-3, 0x1.035d6777b5743p-56},
    {0x1.2f80000000000p+0, -0x1.5c940075972b8p-3, -0x1.35b996e66f399p-55},
    {0x1.2e00000000000p+0, -0x1.526e5e3a1b438p-3, 0x1.746ff8a470d3ap-57},
    {0x1.2c80000000000p+0, -0x1.483bccce6e3dcp-3, -0x1.4a4e47ec6d2c9p-55},
    {0x1.2b40000000000p+0, -0x1.3fb25a59528ccp-3, 0x1.20ca653804527p-55},
    {0x1.2a00000000000p+0, -0x1.371fc201e8f74p-3, -0x1.de6cb62af18a0p-58},
    {0x1.2880000000000p+0, -0x1.2cca0f5f5f250p-3, -0x1.0e6e500ee07f5p-56},
    {0x1.2740000000000p+0, -0x1.2423113ba50e4p-3, 0x1.003c774ecdf93p-55},
    {0x1.2600000000000p+0, -0x1.1b72ad52f67a0p-3, -0x1.483023472cd74p-58},
    {0x1.2480000000000p+0, -0x1.10f8e422539b0p-3, -0x1.31ef31a73e370p-55},
    {0x1.2340000000000p+0, -0x1.08338affa2828p-3, -0x1.9e56411f13892p-55},
    {0x1.2200000000000p+0, -0x1.fec9131dbeab8p-4, -0x1.551728ccfc992p-55},
    {0x1.20c0000000000p+0, -0x1.ed1794e837808p-4, -0x1.d7916c5f6f847p-55},
    {0x1.1f80000000000p+0, -0x1.db5270187d928p-4, 0x1.0f52a3cfc16aap-57},
    {0x1.1e40000000000p+0, -0x1.c97978d78e920p-4, 0x1.0977d18839ca4p-60},
    {0x1.1d00000000000p+0, -0x1.b78c82bb0eda0p-4, -0x1.0843c678193f1p-56},
    {0x1.1bc0000000000p+0, -0x1.a58b60c2b2320p-4, -0x1.c651d1b06b0d0p-55},
    {0x1.1a80000000000p+0, -0x1.9375e55595ee0p-4, 0x1.1e463f9e4dd92p-55},
    {0x1.1940000000000p+0, -0x1.814be23f8c038p-4, 0x1.b8fc4afa04070p-56},
    {0x1.1800000000000p+0, -0x1.6f0d28ae56b48p-4, -0x1.cdf24cdcf68cep-55},
    {0x1.1700000000000p+0, -0x1.60658a93750c0p-4, -0x1.d8ef74e27bc93p-55},
    {0x1.15c0000000000p+0, -0x1.4e01108a35ae8p-4, 0x1.181069d28db76p-55},
    {0x1.1480000000000p+0, -0x1.3b87598b1b6f0p-4, 0x1.05652b28c4a5fp-55},
    {0x1.1340000000000p+0, -0x1.28f83450eda90p-4, 0x1.452af7344bb6cp-55},
    {0x1.1240000000000p+0, -0x1.1a0fba1bf8a50p-4, -0x1.fe618ceb6e0dep-56},
    {0x1.1100000000000p+0, -0x1.075983598e470p-4, -0x1.301b4a66788b7p-56},
    {0x1.1000000000000p+0, -0x1.f0a30c01162a0p-5, -0x1.985f325c5bbadp-55},
    {0x1.0ec0000000000p+0, -0x1.cae72fb95c210p-5, 0x1.5f9012d8df3f1p-55},
    {0x1.0dc0000000000p+0, -0x1.ac97221711f90p-5, 0x1.6087f66ee9cffp-56},
    {0x1.0c80000000000p+0, -0x1.868a83083f6d0p-5, 0x1.1d09a5634943ep-57},
    {0x1.0b80000000000p+0, -0x1.67f94f094bda0p-5, 0x1.f060c0d894a69p-55},
    {0x1.0a80000000000p+0, -0x1.494acc34d9120p-5, 0x1.c3ad4816dc667p-56},
    {0x1.0940000000000p+0, -0x1.22c71bcea83a0p-5, -0x1.40c7c3fc44783p-55},
    {0x1.0840000000000p+0, -0x1.03d5d85e73ef0p-5, 0x1.da7c4b58c53e2p-58},
    {0x1.0740000000000p+0, -0x1.c98d18d00c820p-6, 0x1.85416277c3c97p-55},
    {0x1.0640000000000p+0, -0x1.8b31faca9b000p-6, -0x1.c3ab48db4decfp-55},
    {0x1.0500000000000p+0, -0x1.3cea44346a580p-6, 0x1.62196b5205674p-55},
    {0x1.0400000000000p+0, -0x1.fc0a8b0fc0400p-7, 0x1.c3061258b2c85p-55},
    {0x1.0300000000000p+0, -0x1.7dc475f810a80p-7, 0x1.245b5da1f4f7dp-56},
    {0x1.0200000000000p+0, -0x1.fe02a6b106780p-8, -0x1.1f86ed20723b8p-57},
    {0x1.0100000000000p+0, -0x1.ff00aa2b10c00p-9, 0x1.fdafbca54b259p-56},
    {0x1.0000000000000p+0, 0.0, 0.0},
    {0x1.fc00000000000p-1, 0x1.010157588de80p-7, -0x1.dae6674afa0c5p-56},
    {0x1.f800000000000p-1, 0x1.0205658935840p-6, 0x1.d27c8e8416e72p-56},
    {0x1.f440000000000p-1, 0x1.7c61b1cf5dee0p-6, 0x1.b83db2ddc8012p-60},
    {0x1.f080000000000p-1, 0x1.f7a9b16782860p-6, -0x1.49b639060a3bbp-55},
    {0x1.ecc0000000000p-1, 0x1.39f07ba0ebd60p-5, 0x1.29d642e5777ebp-56},
    {0x1.e900000000000p-1, 0x1.788595a3577c0p-5, -0x1.61a107674986ep-55},
    {0x1.e580000000000p-1, 0x1.b35dd9b58bab0p-5, -0x1.8b2930aa71bcfp-56},
    {0x1.e200000000000p-1, 0x1.eea31c006b880p-5, -0x1.13e4fc93b7b67p-55},
    {0x1.de40000000000p-1, 0x1.174f76ab09170p-4, 0x1.0317ee2e48380p-56},
    {0x1.db00000000000p-1, 0x1.333d7f8183f48p-4, 0x1.b5255f91dee16p-55},
    {0x1.d780000000000p-1, 0x1.5188742261308p-4, 0x1.0ecb12c59ec54p-55},
    {0x1.d400000000000p-1, 0x1.700d30aeac0e0p-4, 0x1.e8da99ded3230p-57},
    {0x1.d0c0000000000p-1, 0x1.8c985e9b9ec80p-4, 0x1.e440de7fe5173p-55},
    {0x1.cd80000000000p-1, 0x1.a956d3ecade60p-4, 0x1.bca6016257aacp-55},
    {0x1.ca40000000000p-1, 0x1.c6494a2e418a8p-4, -0x1.0baa6f9d8d2ecp-55},
    {0x1.c700000000000p-1, 0x1.e3707ee304878p-4, 0x1.a1399d9aaf3b3p-55},
    {0x1.c400000000000p-1, 0x1.fe89139dbd568p-4, -0x1.3593e842bf272p-55},
    {0x1.c100000000000p-1, 0x1.0ce7ecdccc28cp-3, 0x1.4b6affd511b53p-56},
    {0x1.bdc0000000000p-1, 0x1.1bc8af21436b4p-3, -0x1.4d823555d3f75p-56},
    {0x1.bac0000000000p-1, 0x1.299d30c606ea8p-3, -0x1.7fc311fb93abfp-55},
    {0x1.b7c0000000000p-1, 0x1.3789c4c041338p-3, -0x1.6177659c34089p-55},
    {0x1.b500000000000p-1, 0x1.4462b9dc9b3dcp-3, -0x1.629c46c186385p-58},
    {0x1.b200000000000p-1, 0x1.527e5e4a1b58cp-3, 0x1.f472b4bee3520p-56},
    {0x1.af40000000000p-1, 0x1.5f830a1a5ca90p-3, 0x1.344c7fe0dddc0p-55},
    {0x1.ac40000000000p-1, 0x1.6dcf0165f8374p-3, -0x1.532cb983673c5p-55},
    {0x1.a980000000000p-1, 0x1.7b0091651528cp-3, 0x1.4069f303518c8p-57},
    {0x1.a6c0000000000p-1, 0x1.884807ce56390p-3, -0x1.06216af1da751p-55},
    {0x1.a400000000000p-1, 0x1.95a5adcf70180p-3, -0x1.baf4ebe012171p-56},
    {0x1.a180000000000p-1, 0x1.a1dfc40f1b7f0p-3, 0x1.f0ffb0c87f381p-56},
    {0x1.9ec0000000000p-1, 0x1.af6895610dbacp-3, 0x1.f5dd0215b2274p-55},
    {0x1.9c40000000000p-1, 0x1.bbca696b07e80p-3, 0x1.17a8fc988fe53p-58},
    {0x1.9980000000000p-1, 0x1.c97f8079d44ecp-3, 0x1.61a8c6e6c4ee7p-57},
    {0x1.9700000000000p-1, 0x1.d60a17f903514p-3, 0x1.1f903df2c7243p-56},
    {0x1.9480000000000p-1, 0x1.e2a877a6b2c10p-3, 0x1.c0bbc3840cd7ap-55},
    {0x1.9200000000000p-1, 0x1.ef5ade4dcffe4p-3, 0x1.deea9a4471eecp-55},
    {0x1.8f80000000000p-1, 0x1.fc218be620a5cp-3, 0x1.d2378e7b4fcf0p-55},
    {0x1.8d40000000000p-1, 0x1.03d95a1d67686p-2, -0x1.dfc3727bdcd30p-58},
    {0x1.8ac0000000000p-1, 0x1.0a504e97bb40cp-2, 0x1.29ccd218877e5p-57},
    {0x1.8880000000000p-1, 0x1.102ac0a35cc1cp-2, 0x1.088080a5e68b4p-59},
    {0x1.8600000000000p-1, 0x1.16b5ccbacfb74p-2, -0x1.4c8216ba5fb65p-55},
    {0x1.83c0000000000p-1, 0x1.1ca28c64bae54p-2, -0x1.3e10bd559adb8p-56},
    {0x1.8180000000000p-1, 0x1.22981fbef797ap-2, 0x1.ef4fb53f93142p-55},
    {0x1.7f40000000000p-1, 0x1.2896a13e086a4p-2, -0x1.2fd81e96ad9cfp-56},
    {0x1.7d00000000000p-1, 0x1.2e9e2bce12286p-2, 0x1.8251a3b83d97ap-62},
    {0x1.7ac0000000000p-1, 0x1.34aedad5b168ap-2, 0x1.56795f0feeb1ep-55},
    {0x1.78c0000000000p-1, 0x1.3a1ac802f3664p-2, -0x1.30c6654272c10p-56},
    {0x1.7680000000000p-1, 0x1.403d086cea79cp-2, -0x1.0a8bb78cf7cdap-56},
    {0x1.7440000000000p-1, 0x1.4668bf41ef994p-2, 0x1.d13a74ae12674p-57},
    {0x1.7240000000000p-1, 0x1.4becf95d97914p-2, -0x1.9d90011d3828bp-55},
    {0x1.7040000000000p-1, 0x1.5178d9ab55570p-2, 0x1.530fe963b2f50p-56},
    {0x1.6e00000000000p-1, 0x1.57bf753c8d1fap-2, 0x1.bdbdcba81dd27p-55},
    {0x1.6c00000000000p-1, 0x1.5d5bddf595f30p-2, -0x1.6541148cbb8a2p-56},
    {0x1.6a00000000000p-1, 0x1.630030b3aac4ap-2, -0x1.88f9cc6b8001ap-55},
};

// The bits of the double 0.708984375, where the first subinterval starts; the index of a
// subinterval is the next 7 bits of a double's bits above this, the exponent the bits above.
constexpr uint64_t kLogOffsetBits = 0x3fe6b00000000000;
constexpr int kLogIndexShift = 45;
// Arguments whose double's biased exponent lies in [kLogLowestExponent, kLogLowestExponent +
// kLogExponentSpan) are taken here: 2^-k c is then a normal double.
constexpr uint64_t kLogLowestExponent = 4;
constexpr uint64_t kLogExponentSpan = 2040;

// Constants, all doubles read from memory at each use.
struct LogConstants {
  double ln2;       // to 53 bits, so k ln2 is exact
  double ln2_rest;
  // ln(1 + r) = r + r^2 (q2 + q3 r + ... + q9 r^7): for |r| < 2^-7.9 the first term left
  // out is below 2^-74 of the result.
  double q2;
  double q3;
  double q4;
  double q5;
  double q6;
  double q7;
  double q8;
  double q9;
};

inline constexpr LogConstants kLogConstants = {
    .ln2 = 0x1.62e42fefa39efp-1,
    .ln2_rest = 0x1.abc9e3b39803fp-56,
    .q2 = -1.0 / 2,
    .q3 = 1.0 / 3,
    .q4 = -1.0 / 4,
    .q5 = 1.0 / 5,
    .q6 = -1.0 / 6,
    .q7 = 1.0 / 7,
    .q8 = -1.0 / 8,
    .q9 = 1.0 / 9,
};

[[gnu::always_inline]] inline long double Log(long double x) {
  double rounded;
  StoreDouble(x, rounded);
  const uint64_t bits = std::bit_cast<uint64_t>(rounded);
  // Also false for zero, negatives (the sign bit set), infinity and NaN.
  if ((bits >> 52) - kLogLowestExponent >= kLogExponentSpan) return std::log(x);
  const uint64_t from_offset = bits - kLogOffsetBits;
  const auto k = static_cast<int32_t>(static_cast<int64_t>(from_offset) >> 52);
  const LogEntry& e = kLogTable[(from_offset >> kLogIndexShift) & 127];
  // 2^-k c, by the exponent field (a normal double by the range test above).
  const double scaled_inverse = std::bit_cast<double>(
      std::bit_cast<uint64_t>(e.inverse) - (static_cast<uint64_t>(static_cast<int64_t>(k)) << 52));
  // r = (rounded 2^-k c - 1) + rest 2^-k c, both exact, as sum + error (the first is 0 or
  // above the second, except where r is far below the result and its error does not count).
  long double lower = TimesDouble(MinusDouble(x, rounded), scaled_inverse);
  long double upper = TimesDouble(LoadDouble(rounded), scaled_inverse) - 1;
  long double r = upper + lower;
  // Far below r's last place, so a double will do; kept in memory, it frees a register for the
  // polynomial.
  double r_error;
  StoreDouble((upper - r) + lower, r_error);
  PhaseEnd();
  const LogConstants& q = kLogConstants;
  // ln(1 + r) - r = r^2 (-1/2 + r (1/3 + r (q4 + q5 r + ...))). The quartic and higher terms
  // are below 2^-25 of the result, so they run in double precision on the SSE unit (their
  // rounding lands far below the result's last place), beside the x87 work and off its one pipe.
  double rd = 0;
  StoreDouble(r, rd);
  const double zd = rd * rd;
  const double poly = ((q.q4 + q.q5 * rd) + zd * (q.q6 + q.q7 * rd)) + zd * zd * (q.q8 + q.q9 * rd);
  const double quartic = rd * poly;
  long double tail = PlusDouble(
      (r * r) * PlusDouble(r * PlusDouble(LoadDouble(quartic), q.q3), q.q2), r_error);
  tail += PlusDouble(TimesDouble(LoadInt32(k), q.ln2_rest), e.log_rest);
  PhaseEnd();
  // k ln2 - ln c exactly, then plus r as sum + error (the first sum is 0 or above |r|).
  long double leading = PlusDouble(TimesDouble(LoadInt32(k), q.ln2), e.log_value);
  long double sum = leading + r;
  long double sum_error = (leading - sum) + r;
  return sum + (sum_error + tail);
}

}  // namespace extended_math
