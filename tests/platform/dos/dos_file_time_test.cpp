/*
 * Checks the conversions between a DateTime, the packed 32-bit DOS form and the host's file time.
 */
#include "platform/dos/dos_file_time.h"

#include <gtest/gtest.h>

namespace vpc {
namespace {

TEST(DosFileTimeTest, PacksAsDosDoes) {
  // Date in the high word, seconds in units of two.
  EXPECT_EQ(PackDosDateTime({2000, 9, 7, 12, 0, 0, 0}), (((20u << 9) | (9u << 5) | 7u) << 16) | (12u << 11));
  const uint32_t start = PackDosDateTime({2000, 9, 7, 10, 5, 50, 0});
  const uint32_t end = PackDosDateTime({2000, 9, 7, 10, 7, 10, 0});
  // The moments are 80 seconds apart, yet the packed values differ by 44: a minute weighs 32
  // units, not 30.
  EXPECT_EQ(static_cast<int32_t>(end - start), 44);  // (7 × 32 + 5) − (5 × 32 + 25)
  // Years count from 1980, so an earlier moment becomes the first one that can be stored.
  EXPECT_EQ(PackDosDateTime({1975, 6, 1, 8, 0, 0, 0}), PackDosDateTime({1980, 1, 1, 0, 0, 0, 0}));
}

TEST(DosFileTimeTest, UnpacksAndRoundTripsThroughHostTime) {
  // An odd second would not survive the two-second units.
  const DateTime moment = UnpackDosDateTime(PackDosDateTime({1999, 3, 5, 23, 59, 58, 0}));
  EXPECT_EQ(moment.year, 1999);
  EXPECT_EQ(moment.month, 3);
  EXPECT_EQ(moment.day, 5);
  EXPECT_EQ(moment.hour, 23);
  EXPECT_EQ(moment.minute, 59);
  EXPECT_EQ(moment.second, 58);
  const uint32_t packed = PackDosDateTime({2000, 9, 7, 12, 0, 0, 0});
  EXPECT_EQ(DosDateTimeFromHost(HostTimeFromDos(packed)), packed);
}

}  // namespace
}  // namespace vpc
