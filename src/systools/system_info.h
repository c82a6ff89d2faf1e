#pragma once
// The window "Informacje o systemie": the operating system, the memory figures of the CMOS,
// the floppy drives, drives C: to G: with their size and free space, and the speed chart.

#include <cstdint>
#include <string>

// The host classification (0..6) selects the operating-system line; it is made once at
// start-up by the program and handed in here.
void SystemInfoRun(uint8_t windows_kind);

// CMOS register `index`: its number to port 70h, the value from port 71h.
uint8_t CmosRead(uint8_t index);

struct MemoryFigures {
  uint32_t conventional_bytes = 0;  // (15h + 256 * 16h) * 1024
  uint32_t extended_bytes = 0;      // (17h + 256 * 18h) * 1024
  uint32_t total_bytes = 0;         // both and the 384 kB between 640 kB and 1 MB
  uint32_t free_bytes = 0;          // free on the program's heap
};
MemoryFigures ReadMemoryFigures();

// The operating-system line (code page 852) for a classification and DOS version.
std::string OperatingSystemLine(uint8_t windows_kind, uint8_t dos_major, uint8_t dos_minor);
// The text of a CMOS floppy drive type (a nibble of register 10h), code page 852.
std::string FloppyTypeText(uint8_t code);

// One line of the drive list: drive number n (3 = C: .. 7 = G:), nothing for an absent drive.
struct DriveLine {
  bool present = false;
  bool writable = false;  // "Dysk (" when true, "CDRom (" otherwise
  uint32_t size_kb = 0;
  uint32_t free_kb = 0;
};
DriveLine ProbeDrive(uint8_t drive_number);
