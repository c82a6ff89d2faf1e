/*
 * Converts between the packed DOS date and time, the broken-down DateTime and the host's time_t.
 * Host times pass through local time in both directions. The packed form counts seconds in twos,
 * so a round trip loses an odd second.
 */
#include "platform/dos/dos_file_time.h"

#include "platform/machine/bios.h"

namespace vpc {
namespace {
constexpr int kEpochYear = 1980;
constexpr int kLastYear = kEpochYear + 127;
}  // namespace

uint32_t PackDosDateTime(const DateTime& m) {
  if (m.year < kEpochYear) return PackDosDateTime({kEpochYear, 1, 1, 0, 0, 0, 0});
  if (m.year > kLastYear) return PackDosDateTime({kLastYear, 12, 31, 23, 59, 58, 0});
  // 1995-03-10 14:30:25 gives the date 15 << 9 | 3 << 5 | 10 = 0x1E6A and the time 14 << 11 | 30
  // << 5 | 12 = 0x73CC, packed 0x1E6A73CC; it unpacks with 24 seconds.
  const uint32_t date = (static_cast<uint32_t>(m.year - kEpochYear) << 9) |
                        (static_cast<uint32_t>(m.month) << 5) | static_cast<uint32_t>(m.day);
  const uint32_t time = (static_cast<uint32_t>(m.hour) << 11) | (static_cast<uint32_t>(m.minute) << 5) |
                        static_cast<uint32_t>(m.second / 2);
  return (date << 16) | time;
}

DateTime UnpackDosDateTime(uint32_t packed) {
  DateTime m;
  m.year = kEpochYear + static_cast<int>(packed >> 25);
  m.month = static_cast<int>((packed >> 21) & 0x0F);
  m.day = static_cast<int>((packed >> 16) & 0x1F);
  m.hour = static_cast<int>((packed >> 11) & 0x1F);
  m.minute = static_cast<int>((packed >> 5) & 0x3F);
  m.second = static_cast<int>(packed & 0x1F) * 2;
  m.hundredths = 0;
  return m;
}

uint32_t DosDateTimeFromHost(std::time_t host_time) {
  std::tm local{};
  if (localtime_r(&host_time, &local) == nullptr) return PackDosDateTime({kEpochYear, 1, 1, 0, 0, 0, 0});
  return PackDosDateTime(
      {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0});
}

// Fields are not checked first, as mktime normalises them: a packed 0 has month 0 and day 0 and
// becomes 30 November 1979.
std::time_t HostTimeFromDos(uint32_t packed) {
  const DateTime m = UnpackDosDateTime(packed);
  std::tm local{};
  local.tm_year = m.year - 1900;
  local.tm_mon = m.month - 1;
  local.tm_mday = m.day;
  local.tm_hour = m.hour;
  local.tm_min = m.minute;
  local.tm_sec = m.second;
  // A negative value makes mktime work out itself whether daylight saving time applies.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

uint32_t DosNowPacked(Machine& machine) {
  const Bios* bios = machine.Find<Bios>();
  if (bios == nullptr) return PackDosDateTime({kEpochYear, 1, 1, 0, 0, 0, 0});
  DateTime now = bios->date();
  bios->TimeOfDay(now.hour, now.minute, now.second, now.hundredths);
  return PackDosDateTime(now);
}

}  // namespace vpc
