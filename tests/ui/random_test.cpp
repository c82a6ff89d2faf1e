/*
 * Checks the seeded random source: equal seeds replay one sequence, Random(n) stays below n and
 * gives 0 when n is 0 or 1, and RandomReal stays in [0, 1). Successive draws share the generator's
 * state, so each test seeds it before drawing.
 */
#include "ui/random.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Seeds first, so the result depends on the arguments alone.
std::vector<uint16_t> Draws(uint32_t seed, uint16_t n, int count) {
  SetRandomSeed(seed);
  std::vector<uint16_t> out;
  for (int i = 0; i < count; ++i) out.push_back(Random(n));
  return out;
}

TEST(Random, TheSameSeedDrawsTheSameNumbersInRange) {
  const std::vector<uint16_t> first = Draws(12345, 100, 1000);
  EXPECT_EQ(Draws(12345, 100, 1000), first);
  EXPECT_NE(Draws(12346, 100, 1000), first);
  std::set<uint16_t> seen(first.begin(), first.end());
  EXPECT_EQ(seen.size(), 100u) << "every value 0..99 is drawn in 1000 draws";
  EXPECT_LT(*seen.rbegin(), 100);
}

TEST(Random, EdgeArguments) {
  SetRandomSeed(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(1), 0);
    const double r = RandomReal();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
  // The largest argument reaches the top of its range.
  SetRandomSeed(1);
  uint16_t highest = 0;
  for (int i = 0; i < 100000; ++i) highest = std::max(highest, Random(65535));
  EXPECT_GT(highest, 65000);
  EXPECT_LT(highest, 65535);
}

}  // namespace
