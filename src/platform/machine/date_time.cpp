/*
 * Converts between dates and day numbers with integer arithmetic alone, and builds the weekday and
 * the validity check on those conversions.
 */
#include "platform/machine/date_time.h"

namespace vpc {

// The civil-from-days algorithms count in 400-year eras of 146 097 days.
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  // Division truncates towards zero, so negative years are shifted first: y = -1 gives era -1 and
  // year_of_era 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t year_of_era = y - era * 400;
  // March is month 0 here. For 1 May the month term is (153 * 2 + 2) / 5 = 61, the days of March
  // and April.
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t mp = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
}

int DayOfWeek(int year, int month, int day) {
  const int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  // Adding 7 lifts the negative remainder of days before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3,
  // a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

bool IsValidDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  int y = 0, m = 0, d = 0;
  // A day past the month's end comes back as another date: 30 February 2001 returns as 2 March and
  // is rejected.
  CivilFromDays(DaysFromCivil(year, month, day), y, m, d);
  return y == year && m == month && d == day;
}

}  // namespace vpc
