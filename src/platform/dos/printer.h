#pragma once
// The printer on LPT1 and the BIOS printer service (INT 17h). The printer's bytes go to a host
// file (appended, so nothing already there is lost), to a sink the host provides (one that
// renders the pages, for example) or, for tests, into memory. The printer is ready while it has
// a sink that takes its bytes; a failed write leaves it in error until it is initialised again
// (INT 17h 01h) and the sink works.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace vpc {

// Where the host takes the printer's bytes.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // False when the bytes could not be taken (the printer then reports an I/O error).
  virtual bool Take(const uint8_t* bytes, size_t count) = 0;
  // The printer is switched off: what it still holds (a sheet half printed) comes out.
  virtual void Finish() {}
};

class Printer final : public Device {
 public:
  // INT 17h status bits (AH).
  static constexpr uint8_t kStatusTimeout = 0x01;
  static constexpr uint8_t kStatusIoError = 0x08;
  static constexpr uint8_t kStatusSelected = 0x10;
  static constexpr uint8_t kStatusOutOfPaper = 0x20;
  static constexpr uint8_t kStatusAcknowledge = 0x40;
  static constexpr uint8_t kStatusNotBusy = 0x80;
  static constexpr uint8_t kStatusReady = kStatusNotBusy | kStatusSelected;       // 90h
  static constexpr uint8_t kStatusNotReady = kStatusOutOfPaper | kStatusIoError;  // 28h
  // What the BIOS answers for a printer port that is not installed.
  static constexpr uint8_t kStatusNoPort = kStatusNotReady | kStatusTimeout;
  static constexpr uint16_t kLpt1Base = 0x378;
  static constexpr uint32_t kBdaLpt1 = 0x408;  // 0040:0008, the base port of LPT1

  explicit Printer(Machine& machine);
  ~Printer() override;

  // Sends the bytes to a host file, created when missing; false when it cannot be opened.
  bool OpenFile(const std::string& host_path);
  // Hands the bytes to `sink`.
  void Attach(std::unique_ptr<PrinterSink> sink);
  // Keeps the bytes in memory (captured()), from an empty capture.
  void CaptureToMemory();
  // No sink: the printer is off line (a sink is finished first).
  void Disconnect();
  const std::vector<uint8_t>& captured() const { return captured_; }

  bool Ready() const;
  uint8_t Status() const { return Ready() ? kStatusReady : kStatusNotReady; }
  // Sends bytes; returns how many the sink took (all of them, or fewer on an error).
  size_t Write(const uint8_t* bytes, size_t count);
  // Clears a previous error (the sink is tried again with the next byte).
  void Initialize() { error_ = false; }

 private:
  enum class Sink { kNone, kFile, kMemory, kHost };

  Machine& machine_;
  Sink sink_ = Sink::kNone;
  int fd_ = -1;
  bool error_ = false;
  std::vector<uint8_t> captured_;
  std::unique_ptr<PrinterSink> host_sink_;
};

// INT 17h for printer `port` (0 = LPT1); each returns the status byte (AH).
uint8_t PrinterStatus(uint16_t port);               // 02h
uint8_t PrinterWrite(uint16_t port, uint8_t byte);  // 00h
uint8_t PrinterInitialize(uint16_t port);           // 01h

}  // namespace vpc
