#pragma once
// The two ways printer bytes leave the program, both behind the shared printer error flag:
// through the BIOS printer service one byte at a time (the Generic kind), or written to the
// DOS device LPT1 (the band printers). Once the flag is set, every further byte of the job is
// skipped.

#include <cstdint>
#include <initializer_list>
#include <span>

// Set by any failed output; cleared when a Generic job starts or LPT1 is opened again.
extern bool PrinterError;

// INT 17h function 00h for each byte; a status with time-out, I/O error or out of paper sets
// the error flag and stops the string.
void BiosPrint(std::span<const uint8_t> bytes);
void BiosPrint(std::initializer_list<uint8_t> bytes);

// LPT1 opened through DOS for writing, one byte per record.
class Lpt1Device {
 public:
  Lpt1Device() = default;
  ~Lpt1Device();
  Lpt1Device(const Lpt1Device&) = delete;
  Lpt1Device& operator=(const Lpt1Device&) = delete;

  // Opens the device: the error flag is cleared on success and set on failure.
  bool Open();
  // Writes the bytes unless the error flag is set; a failed or short write sets it.
  void Write(std::span<const uint8_t> bytes);
  // Closes the device (once).
  void Close();
  bool is_open() const { return open_; }

 private:
  uint16_t handle_ = 0;
  bool open_ = false;
};
