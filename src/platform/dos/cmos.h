#pragma once
// The CMOS setup memory and real-time clock behind ports 70h (index; bit 7 masks NMI) and 71h
// (data): 128 bytes with the floppy drive types (10h), the equipment byte (14h), base memory
// (15h-16h), extended memory (17h-18h and 30h-31h), the checksum of 10h-2Dh (2Eh-2Fh), and the
// clock registers 0-9 and 32h (century), which show the machine's clock (the BIOS date and
// time) in BCD, or binary and 12-hour form when status register B asks for it.
// The clock registers read the machine's clock and ignore writes (DOS sets the date and time).

#include <array>
#include <cstdint>

#include "platform/machine/bios.h"
#include "platform/machine/machine.h"

namespace vpc {

struct CmosConfig {
  // Floppy drive types: 0 none, 1 5.25" 360 kB, 2 5.25" 1.2 MB, 3 3.5" 720 kB, 4 3.5" 1.44 MB,
  // 5 3.5" 2.88 MB.
  uint8_t floppy_a = 4;
  uint8_t floppy_b = 0;
  uint16_t base_memory_kb = 640;
  uint16_t extended_memory_kb = 15360;  // a 16 MB machine
};

class Cmos final : public Device, public PortDevice {
 public:
  static constexpr uint16_t kIndexPort = 0x70;
  static constexpr uint16_t kDataPort = 0x71;
  static constexpr uint8_t kIndexMask = 0x7F;
  static constexpr uint8_t kNmiDisable = 0x80;

  static constexpr uint8_t kSeconds = 0x00;
  static constexpr uint8_t kSecondsAlarm = 0x01;
  static constexpr uint8_t kMinutes = 0x02;
  static constexpr uint8_t kMinutesAlarm = 0x03;
  static constexpr uint8_t kHours = 0x04;
  static constexpr uint8_t kHoursAlarm = 0x05;
  static constexpr uint8_t kDayOfWeek = 0x06;  // 1 = Sunday
  static constexpr uint8_t kDayOfMonth = 0x07;
  static constexpr uint8_t kMonth = 0x08;
  static constexpr uint8_t kYear = 0x09;
  static constexpr uint8_t kStatusA = 0x0A;
  static constexpr uint8_t kStatusB = 0x0B;
  static constexpr uint8_t kStatusC = 0x0C;
  static constexpr uint8_t kStatusD = 0x0D;
  static constexpr uint8_t kDiagnostic = 0x0E;
  static constexpr uint8_t kShutdown = 0x0F;
  static constexpr uint8_t kFloppyTypes = 0x10;  // A: high nibble, B: low nibble
  static constexpr uint8_t kHardDiskTypes = 0x12;
  static constexpr uint8_t kEquipment = 0x14;
  static constexpr uint8_t kBaseMemoryLow = 0x15;
  static constexpr uint8_t kBaseMemoryHigh = 0x16;
  static constexpr uint8_t kExtendedMemoryLow = 0x17;
  static constexpr uint8_t kExtendedMemoryHigh = 0x18;
  static constexpr uint8_t kHardDisk0Type = 0x19;
  static constexpr uint8_t kChecksumHigh = 0x2E;
  static constexpr uint8_t kChecksumLow = 0x2F;
  static constexpr uint8_t kPostExtendedLow = 0x30;
  static constexpr uint8_t kPostExtendedHigh = 0x31;
  static constexpr uint8_t kCentury = 0x32;
  static constexpr uint8_t kChecksumFirst = 0x10;
  static constexpr uint8_t kChecksumLast = 0x2D;

  static constexpr uint8_t kStatusAUpdateInProgress = 0x80;
  static constexpr uint8_t kStatusADefault = 0x26;  // 32.768 kHz time base, 1024 Hz rate
  static constexpr uint8_t kStatusB24Hour = 0x02;
  static constexpr uint8_t kStatusBBinary = 0x04;
  static constexpr uint8_t kStatusDValid = 0x80;  // battery good
  static constexpr uint8_t kHoursPm = 0x80;       // 12-hour mode

  Cmos(Machine& machine, Bios& bios, const CmosConfig& config = {});
  ~Cmos() override;

  uint8_t PortRead(uint16_t port) override;
  void PortWrite(uint16_t port, uint8_t value) override;

  // The value a read of port 71h gives for `index`.
  uint8_t Read(uint8_t index) const;
  bool nmi_disabled() const { return nmi_disabled_; }

 private:
  uint8_t ClockValue(uint8_t index) const;
  uint8_t Encode(int value) const;

  Machine& machine_;
  Bios& bios_;
  std::array<uint8_t, 128> ram_{};
  uint8_t index_ = kStatusD;
  bool nmi_disabled_ = false;
};

}  // namespace vpc
