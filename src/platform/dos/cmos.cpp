/*
 * Answers the index and data ports of the CMOS from a 128-byte array, except for the clock
 * registers, which are worked out from the BIOS date and time at each read. The constructor fills
 * the array from the configuration and then maps the ports. A program writes an index first, and
 * the following data reads or writes use it until another is written. Status register B in the
 * array decides how clock values are encoded.
 */
#include "platform/dos/cmos.h"

namespace vpc {
namespace {

constexpr uint8_t kEquipmentFloppies = 0x01;
constexpr uint8_t kEquipmentCoprocessor = 0x02;
constexpr uint8_t kEquipmentDriveCountShift = 6;
constexpr uint8_t kHardDiskUserType = 0xF0;  // drive C: is of the type in register 19h
constexpr uint8_t kUserDriveType = 47;
constexpr uint8_t kUnmappedRead = 0xFF;

// Tens go in the high nibble and units in the low one: 59 becomes 59h. Values must lie in 0-99.
uint8_t ToBcd(int value) { return static_cast<uint8_t>(((value / 10) << 4) | (value % 10)); }

}  // namespace

Cmos::Cmos(Machine& machine, Bios& bios, const CmosConfig& config) : machine_(machine), bios_(bios) {
  ram_[kStatusA] = kStatusADefault;
  ram_[kStatusB] = kStatusB24Hour;
  ram_[kStatusD] = kStatusDValid;
  ram_[kFloppyTypes] = static_cast<uint8_t>((config.floppy_a << 4) | (config.floppy_b & 0x0F));
  ram_[kHardDiskTypes] = kHardDiskUserType;
  ram_[kHardDisk0Type] = kUserDriveType;
  const int floppies = (config.floppy_a != 0 ? 1 : 0) + (config.floppy_b != 0 ? 1 : 0);
  ram_[kEquipment] = kEquipmentCoprocessor;  // display bits 00: EGA or VGA
  if (floppies > 0) {
    // The drive count is stored less one: one drive gives 03h, two give 43h, coprocessor bit
    // included.
    ram_[kEquipment] |=
        static_cast<uint8_t>(kEquipmentFloppies | ((floppies - 1) << kEquipmentDriveCountShift));
  }
  ram_[kBaseMemoryLow] = static_cast<uint8_t>(config.base_memory_kb);
  ram_[kBaseMemoryHigh] = static_cast<uint8_t>(config.base_memory_kb >> 8);
  ram_[kExtendedMemoryLow] = ram_[kPostExtendedLow] = static_cast<uint8_t>(config.extended_memory_kb);
  ram_[kExtendedMemoryHigh] = ram_[kPostExtendedHigh] = static_cast<uint8_t>(config.extended_memory_kb >> 8);
  // The sum covers 10h-2Dh, so every register in that range must be set before this. The sum's own
  // bytes and 30h-31h lie outside it.
  uint16_t sum = 0;
  for (int i = kChecksumFirst; i <= kChecksumLast; ++i) sum = static_cast<uint16_t>(sum + ram_[i]);
  ram_[kChecksumHigh] = static_cast<uint8_t>(sum >> 8);
  ram_[kChecksumLow] = static_cast<uint8_t>(sum);
  machine_.io().Map(kIndexPort, kDataPort, this);
}

// The port map holds a pointer to this object, so it must be removed before the object goes.
Cmos::~Cmos() { machine_.io().Unmap(kIndexPort, kDataPort); }

uint8_t Cmos::Encode(int value) const {
  return (ram_[kStatusB] & kStatusBBinary) ? static_cast<uint8_t>(value) : ToBcd(value);
}

uint8_t Cmos::ClockValue(uint8_t index) const {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  bios_.TimeOfDay(hour, minute, second, hundredths);
  const DateTime& date = bios_.date();
  switch (index) {
    case kSeconds:
      return Encode(second);
    case kMinutes:
      return Encode(minute);
    case kHours: {
      if (ram_[kStatusB] & kStatusB24Hour) return Encode(hour);
      // Hour 0 shows as 12 and hour 13 as 1 with the PM bit, 81h; noon in BCD is 92h.
      const int twelve = hour % 12 == 0 ? 12 : hour % 12;
      return static_cast<uint8_t>(Encode(twelve) | (hour >= 12 ? kHoursPm : 0));
    }
    case kDayOfWeek:
      return Encode(DayOfWeek(date.year, date.month, date.day) + 1);
    case kDayOfMonth:
      return Encode(date.day);
    case kMonth:
      return Encode(date.month);
    case kYear:
      // The year is split over two registers: 1998 gives 98h here and 19h in the century register,
      // in BCD.
      return Encode(date.year % 100);
    case kCentury:
      return Encode(date.year / 100);
    default:
      return ram_[index];
  }
}

uint8_t Cmos::Read(uint8_t index) const {
  index &= kIndexMask;
  switch (index) {
    case kSeconds:
    case kMinutes:
    case kHours:
    case kDayOfWeek:
    case kDayOfMonth:
    case kMonth:
    case kYear:
    case kCentury:
      return ClockValue(index);
    default:
      return ram_[index];
  }
}

uint8_t Cmos::PortRead(uint16_t port) {
  if (port != kDataPort) return kUnmappedRead;  // the index register is write-only
  const uint8_t value = Read(index_);
  // The flags are cleared here and not in Read, which is const and can look at a register without
  // side effects.
  if (index_ == kStatusC) ram_[kStatusC] = 0;  // reading C acknowledges its flags
  return value;
}

void Cmos::PortWrite(uint16_t port, uint8_t value) {
  if (port == kIndexPort) {
    // One byte carries both settings: 8Fh selects register 0Fh and masks NMI.
    index_ = value & kIndexMask;
    nmi_disabled_ = (value & kNmiDisable) != 0;
    return;
  }
  switch (index_) {
    case kSeconds:
    case kMinutes:
    case kHours:
    case kDayOfWeek:
    case kDayOfMonth:
    case kMonth:
    case kYear:
    case kCentury:
    case kStatusC:
    case kStatusD:
      return;  // the clock follows the machine; C and D are read-only
    case kStatusA:
      // The update bit stays 0, so a program that waits for it to clear goes on at once.
      ram_[kStatusA] = static_cast<uint8_t>(value & ~kStatusAUpdateInProgress);
      return;
    default:
      // Status B lands here too, so a write to it changes the form of the next clock read. The
      // index is masked to 7Fh and cannot leave the array.
      ram_[index_] = value;
  }
}

}  // namespace vpc
