#pragma once
// INT 21h date and time (2Ah-2Dh). DOS reads and sets the machine's clock, which the BIOS
// keeps (the tick count at 0040:006C and the date beside it): setting the date or time moves
// that clock and nothing else; the host's clock is never touched.

#include <cstdint>

#include "platform/dos/dos_errors.h"

namespace vpc {

struct DosDate {
  uint16_t year = 1980;
  uint8_t month = 1;
  uint8_t day = 1;
  uint8_t day_of_week = 2;  // 0 = Sunday
};

struct DosTime {
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint8_t hundredths = 0;
};

DosDate DosGetDate();  // 2Ah
// 2Bh: kDosInvalidData (DOS answers AL = FFh) for a date that does not exist or lies outside
// 1980-2099; the date is then left as it was.
DosError DosSetDate(uint16_t year, uint8_t month, uint8_t day);
DosTime DosGetTime();  // 2Ch
// 2Dh: kDosInvalidData for a time out of range.
DosError DosSetTime(uint8_t hour, uint8_t minute, uint8_t second, uint8_t hundredths);

}  // namespace vpc
