/*
 * Checks the emulated CMOS registers through their I/O ports, the way a program reaches them. Reg
 * and SetReg write a register number to the index port and then use the data port. The clock
 * registers take their date and time from the Bios, so a test sets the clock on bios and reads the
 * result through the ports.
 */
#include "platform/dos/cmos.h"

#include <gtest/gtest.h>

#include "platform/machine/current.h"

namespace vpc {
namespace {

class CmosTest : public ::testing::Test {
 protected:
  uint8_t Reg(uint8_t index) {
    Out8(Cmos::kIndexPort, index);
    return In8(Cmos::kDataPort);
  }
  void SetReg(uint8_t index, uint8_t value) {
    Out8(Cmos::kIndexPort, index);
    Out8(Cmos::kDataPort, value);
  }

  // Members are initialised from top to bottom: machine must exist before parts are added to it,
  // and bios before the Cmos that takes it.
  Machine machine;
  Bios& bios = machine.Add(std::make_unique<Bios>(machine, DateTime{2000, 9, 7, 12, 0, 0, 0}));
  Cmos& cmos = machine.Add(std::make_unique<Cmos>(machine, bios));
};

TEST_F(CmosTest, SetupValuesByDefault) {
  EXPECT_EQ(Reg(Cmos::kFloppyTypes), 0x40);  // A: 1.44 MB, B: none
  EXPECT_EQ(Reg(Cmos::kBaseMemoryLow), 0x80);
  EXPECT_EQ(Reg(Cmos::kBaseMemoryHigh), 0x02);  // 640 kB: conventional memory of 655 360 bytes
  EXPECT_EQ(Reg(Cmos::kExtendedMemoryLow) | Reg(Cmos::kExtendedMemoryHigh) << 8, 15360);
  EXPECT_EQ(Reg(Cmos::kPostExtendedLow) | Reg(Cmos::kPostExtendedHigh) << 8, 15360);
  EXPECT_EQ(Reg(Cmos::kEquipment), 0x03);  // one floppy, coprocessor, EGA/VGA
  EXPECT_EQ(Reg(Cmos::kStatusA), 0x26);
  EXPECT_EQ(Reg(Cmos::kStatusB), 0x02);
  EXPECT_EQ(Reg(Cmos::kStatusC), 0x00);
  EXPECT_EQ(Reg(Cmos::kStatusD), 0x80);
  uint16_t sum = 0;
  for (uint8_t i = Cmos::kChecksumFirst; i <= Cmos::kChecksumLast; ++i)
    sum = static_cast<uint16_t>(sum + Reg(i));
  EXPECT_EQ(Reg(Cmos::kChecksumHigh) << 8 | Reg(Cmos::kChecksumLow), sum);
}

TEST_F(CmosTest, FloppyTypesAndMemoryAreConfigurable) {
  // Out8 and In8 act on the current machine. Constructing other makes it current, so the Reg calls
  // below read its registers and not those of the fixture's cmos.
  Machine other;
  Bios& other_bios = other.Add(std::make_unique<Bios>(other, DateTime{}));
  // The first two values are the drive types of A: and B:, packed into one byte with A: in the
  // high half: 3 and 2 give 0x32.
  other.Add(std::make_unique<Cmos>(other, other_bios, CmosConfig{3, 2, 640, 3072}));
  EXPECT_EQ(Reg(Cmos::kFloppyTypes), 0x32);  // A: 720 kB, B: 1.2 MB
  EXPECT_EQ(Reg(Cmos::kExtendedMemoryLow) | Reg(Cmos::kExtendedMemoryHigh) << 8, 3072);
  EXPECT_EQ(Reg(Cmos::kEquipment), 0x43);  // two floppies
}

TEST_F(CmosTest, TheClockShowsTheMachinesDateAndTimeInBcd) {
  // In BCD each decimal digit takes four bits, so 45 reads as 0x45. 31 December 2001 is a Monday,
  // day 2 when Sunday is 1.
  bios.SetTimeOfDay(23, 45, 17, 0);
  bios.set_date(2001, 12, 31);
  const std::pair<uint8_t, uint8_t> expected[] = {
      {Cmos::kSeconds, 0x17},    {Cmos::kMinutes, 0x45}, {Cmos::kHours, 0x23}, {Cmos::kDayOfWeek, 0x02},
      {Cmos::kDayOfMonth, 0x31}, {Cmos::kMonth, 0x12},   {Cmos::kYear, 0x01},  {Cmos::kCentury, 0x20},
  };
  for (const auto& [index, value] : expected) EXPECT_EQ(Reg(index), value) << "register " << int{index};
}

TEST_F(CmosTest, StatusBSelectsBinaryAndTwelveHourForms) {
  bios.SetTimeOfDay(23, 45, 17, 0);
  // Writing this bit alone also clears the 24-hour bit set by default, so 23 becomes 11 with the
  // PM flag.
  SetReg(Cmos::kStatusB, Cmos::kStatusBBinary);
  EXPECT_EQ(Reg(Cmos::kMinutes), 45);
  EXPECT_EQ(Reg(Cmos::kHours), 11 | Cmos::kHoursPm);
  SetReg(Cmos::kStatusB, 0);
  EXPECT_EQ(Reg(Cmos::kHours), 0x11 | Cmos::kHoursPm);
  bios.SetTimeOfDay(0, 30, 0, 0);
  EXPECT_EQ(Reg(Cmos::kHours), 0x12);  // 12 AM
}

TEST_F(CmosTest, ClockAndStatusRegistersIgnoreWritesAndRamKeepsThem) {
  SetReg(Cmos::kMinutes, 0x59);
  EXPECT_EQ(Reg(Cmos::kMinutes), 0x00);
  SetReg(Cmos::kStatusD, 0x00);
  EXPECT_EQ(Reg(Cmos::kStatusD), 0x80);
  SetReg(Cmos::kStatusA, 0xA6);  // the update-in-progress bit is read-only
  EXPECT_EQ(Reg(Cmos::kStatusA), 0x26);
  SetReg(0x40, 0x5A);
  EXPECT_EQ(Reg(0x40), 0x5A);
}

TEST_F(CmosTest, IndexBitSevenMasksNmi) {
  Out8(Cmos::kIndexPort, Cmos::kNmiDisable | Cmos::kFloppyTypes);
  EXPECT_TRUE(cmos.nmi_disabled());
  EXPECT_EQ(In8(Cmos::kDataPort), 0x40);
  Out8(Cmos::kIndexPort, Cmos::kFloppyTypes);
  EXPECT_FALSE(cmos.nmi_disabled());
}

}  // namespace
}  // namespace vpc
