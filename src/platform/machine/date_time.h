#pragma once
// A calendar date and time of day as the machine's clock keeps it (no time zones: DOS has none).

#include <cstdint>

namespace vpc {

struct DateTime {
  int year = 2000;
  int month = 9;  // 1..12
  int day = 7;    // 1..31
  int hour = 12;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// Days since 1970-01-01 for a proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day);
// The date of a day number from DaysFromCivil.
void CivilFromDays(int64_t days, int& year, int& month, int& day);
// 0 = Sunday .. 6 = Saturday, as DOS reports it.
int DayOfWeek(int year, int month, int day);
bool IsValidDate(int year, int month, int day);

}  // namespace vpc
