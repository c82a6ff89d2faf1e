#pragma once
// The packed date and time DOS keeps for files and hands out in directory searches:
// bits 25-31 year - 1980, 21-24 month, 16-20 day, 11-15 hour, 5-10 minute, 0-4 seconds / 2.
// Host file times are read and written as the host's local time, the way a DOS machine's clock
// shows them.

#include <cstdint>
#include <ctime>

#include "platform/machine/date_time.h"
#include "platform/machine/machine.h"

namespace vpc {

// Dates before 1980 give 1980-01-01 00:00:00, dates after 2107 the last representable moment.
uint32_t PackDosDateTime(const DateTime& moment);
DateTime UnpackDosDateTime(uint32_t packed);

uint32_t DosDateTimeFromHost(std::time_t host_time);
std::time_t HostTimeFromDos(uint32_t packed);

// The machine's date and time now (the BIOS clock), packed; 1980-01-01 without a BIOS.
uint32_t DosNowPacked(Machine& machine);

}  // namespace vpc
