/*
 * Checks day numbers, weekdays and date validity, above all around century leap years.
 */
#include "platform/machine/date_time.h"

#include <gtest/gtest.h>

namespace vpc {
namespace {

TEST(DateTime, DaysRoundTripAndWeekdays) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DayOfWeek(2000, 9, 7), 4);   // a Thursday
  EXPECT_EQ(DayOfWeek(1900, 3, 1), 4);   // 1900 was not a leap year
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_FALSE(IsValidDate(2001, 13, 1));
  // The range holds 1900 and 2100, which are not leap years, and 2000, which is; steps of 17 days
  // sample it cheaply.
  for (int64_t d = DaysFromCivil(1899, 1, 1); d < DaysFromCivil(2101, 1, 1); d += 17) {
    int y, m, day;
    CivilFromDays(d, y, m, day);
    ASSERT_EQ(DaysFromCivil(y, m, day), d);
  }
}

}  // namespace
}  // namespace vpc
