/*
 * Tests the DOS date and time calls against the emulated machine's clock. The Bios holds the date
 * and tick count that these calls read and set, and the Pit added after Boot supplies the ticks
 * that move them when a test advances machine time.
 */
#include "platform/dos/dos_clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/dos/dos_fixture.h"
#include "platform/machine/pit.h"

namespace vpc {
namespace {

class DosClockTest : public testing::DosFixture {
 protected:
  void SetUp() override {
    Boot();
    machine->Add(std::make_unique<Pit>(*machine));  // the timer tick that moves the clock
  }
};

TEST_F(DosClockTest, ReadsTheMachinesClock) {
  const DosDate date = DosGetDate();
  EXPECT_EQ(date.year, 2000);
  EXPECT_EQ(date.month, 9);
  EXPECT_EQ(date.day, 7);
  // Days of the week count from Sunday as 0.
  EXPECT_EQ(date.day_of_week, 4);  // a Thursday
  const DosTime time = DosGetTime();
  EXPECT_EQ(time.hour, 12);
  EXPECT_EQ(time.minute, 0);
  EXPECT_EQ(time.second, 0);
}

TEST_F(DosClockTest, SettingMovesTheMachinesClockOnly) {
  const std::time_t host_before = std::time(nullptr);
  ASSERT_EQ(DosSetDate(1985, 3, 5), kDosOk);
  ASSERT_EQ(DosSetTime(10, 5, 50, 0), kDosOk);
  EXPECT_EQ(DosGetDate().year, 1985);
  EXPECT_EQ(DosGetDate().day_of_week, 2);  // a Tuesday
  EXPECT_EQ(DosGetTime().minute, 5);
  EXPECT_EQ(DosGetTime().second, 50);
  EXPECT_EQ(bios->date().year, 1985);
  EXPECT_EQ(bios->tick_count(), Bios::TicksForTime(10, 5, 50, 0));
  // The minute leaves room for a slow run; a host clock set back to 1985 would be off by years.
  EXPECT_LT(std::abs(std::difftime(std::time(nullptr), host_before)), 60.0);  // the host's own clock
}

TEST_F(DosClockTest, TheSetDateSurvivesMidnight) {
  ASSERT_EQ(DosSetDate(2001, 12, 31), kDosOk);
  ASSERT_EQ(DosSetTime(23, 59, 59, 0), kDosOk);
  // Two emulated seconds after 23:59:59 it is 00:00:01, and the date has to roll over day, month
  // and year together.
  machine->AdvanceTo(machine->now_us() + 2'000'000);
  const DosDate date = DosGetDate();
  EXPECT_EQ(date.year, 2002);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(DosGetTime().hour, 0);
  EXPECT_EQ(DosGetTime().minute, 0);
  EXPECT_EQ(DosGetTime().second, 1);
}

TEST_F(DosClockTest, InvalidDatesAndTimesAreRefusedAndChangeNothing) {
  struct DateCase {
    uint16_t year;
    uint8_t month, day;
  };
  // The years 1979 and 2100 lie just outside the accepted range, months run from 1 to 12, and the
  // day is checked against the length of its month, with February 2001 ending on the 28th.
  for (const DateCase& d : {DateCase{2000, 2, 31}, DateCase{1979, 12, 31}, DateCase{2100, 1, 1},
                            DateCase{2000, 13, 1}, DateCase{2000, 0, 1}, DateCase{2001, 2, 29}}) {
    EXPECT_EQ(DosSetDate(d.year, d.month, d.day), kDosInvalidData)
        << d.year << "-" << int{d.month} << "-" << int{d.day};
  }
  EXPECT_EQ(DosSetDate(2000, 2, 29), kDosOk);  // a leap year
  EXPECT_EQ(DosGetDate().day, 29);
  EXPECT_EQ(DosSetTime(24, 0, 0, 0), kDosInvalidData);
  EXPECT_EQ(DosSetTime(12, 60, 0, 0), kDosInvalidData);
  EXPECT_EQ(DosSetTime(12, 0, 0, 100), kDosInvalidData);
  // The refused calls left the hour at its starting value.
  EXPECT_EQ(DosGetTime().hour, 12);
}

}  // namespace
}  // namespace vpc
