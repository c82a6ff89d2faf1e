/*
 * Sends printer bytes through the BIOS or through a DOS handle, with one error flag shared by
 * both. After a failure later writes are dropped, so a caller can send a whole sequence and test
 * PrinterError once at the end. Lpt1Device::Open resets the flag itself, but a BIOS job must clear
 * it before its first byte.
 */
#include "help/printer_output.h"

#include <algorithm>

#include "platform/dos/dos_files.h"
#include "platform/dos/printer.h"

namespace {

constexpr uint16_t kLpt1 = 0;
constexpr uint8_t kFailureBits =
    vpc::Printer::kStatusTimeout | vpc::Printer::kStatusIoError | vpc::Printer::kStatusOutOfPaper;
// DOS writes at most 64 KiB - 1 bytes at a time.
constexpr size_t kMaxDosWrite = 0xFFF0;

}  // namespace

bool PrinterError = false;

void BiosPrint(std::span<const uint8_t> bytes) {
  for (uint8_t byte : bytes) {
    if (PrinterError) return;
    if ((vpc::PrinterWrite(kLpt1, byte) & kFailureBits) != 0) PrinterError = true;
  }
}

void BiosPrint(std::initializer_list<uint8_t> bytes) {
  BiosPrint(std::span<const uint8_t>(bytes.begin(), bytes.size()));
}

bool Lpt1Device::Open() {
  // Releases a handle still held from an earlier Open before it is overwritten.
  Close();
  open_ = vpc::DosCreate("LPT1", 0, handle_) == vpc::kDosOk;
  PrinterError = !open_;
  return open_;
}

Lpt1Device::~Lpt1Device() { Close(); }

void Lpt1Device::Write(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    if (PrinterError || !open_) {
      PrinterError = true;
      return;
    }
    // 100000 bytes go out as 65520 and then 34480.
    const auto count = static_cast<uint16_t>(std::min(bytes.size(), kMaxDosWrite));
    uint16_t done = 0;
    if (vpc::DosWrite(handle_, bytes.data(), count, done) != vpc::kDosOk || done != count) {
      PrinterError = true;
      return;
    }
    bytes = bytes.subspan(count);
  }
}

void Lpt1Device::Close() {
  if (!open_) return;
  vpc::DosClose(handle_);
  open_ = false;
}
