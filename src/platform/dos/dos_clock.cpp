/*
 * Serves the program's date and time calls from the Bios device of the current machine. ActiveBios
 * charges the service cost before it looks the device up, so a refused call costs time too.
 * Without a machine or device, the getters return their struct's defaults and the setters an
 * error.
 */
#include "platform/dos/dos_clock.h"

#include "platform/machine/bios.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint64_t kServiceUs = 3;
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;

Bios* ActiveBios() {
  if (!HasCurrent()) return nullptr;
  Machine& machine = Current();
  machine.Spend(kServiceUs);
  return machine.Find<Bios>();
}

}  // namespace

DosDate DosGetDate() {
  DosDate date;
  if (const Bios* bios = ActiveBios()) {
    const DateTime& d = bios->date();
    date.year = static_cast<uint16_t>(d.year);
    date.month = static_cast<uint8_t>(d.month);
    date.day = static_cast<uint8_t>(d.day);
    // The weekday is worked out from the date at each call, so it cannot disagree with a date just
    // set.
    date.day_of_week = static_cast<uint8_t>(DayOfWeek(d.year, d.month, d.day));
  }
  return date;
}

DosError DosSetDate(uint16_t year, uint8_t month, uint8_t day) {
  Bios* bios = ActiveBios();
  if (bios == nullptr) return kDosInvalidFunction;
  // The calendar check alone is not enough: 1 January 2100 exists but is past the last year.
  if (year < kFirstYear || year > kLastYear || !IsValidDate(year, month, day)) return kDosInvalidData;
  bios->set_date(year, month, day);
  return kDosOk;
}

DosTime DosGetTime() {
  DosTime time;
  if (const Bios* bios = ActiveBios()) {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    bios->TimeOfDay(hour, minute, second, hundredths);
    time = {static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second),
            static_cast<uint8_t>(hundredths)};
  }
  return time;
}

DosError DosSetTime(uint8_t hour, uint8_t minute, uint8_t second, uint8_t hundredths) {
  Bios* bios = ActiveBios();
  if (bios == nullptr) return kDosInvalidFunction;
  // The fields are unsigned, so upper bounds suffice; 24:00 is refused.
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) return kDosInvalidData;
  bios->SetTimeOfDay(hour, minute, second, hundredths);
  return kDosOk;
}

}  // namespace vpc
