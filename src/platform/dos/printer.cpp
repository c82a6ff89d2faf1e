/*
 * Sends the program's printed bytes to one sink at a time: a host file, a host object or a memory
 * buffer. Selecting a sink first goes through Disconnect, which finishes the old one. The INT 17h
 * functions at the end look up the current machine's Printer, act on it and turn the outcome into
 * a status byte. A failed write sets error_, which refuses further bytes until Initialize or
 * Disconnect clears it.
 */
#include "platform/dos/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint64_t kBiosCallUs = 2;

// Only port 0 on a current machine costs time. The time is spent before the lookup, so it passes
// even when the machine has no Printer.
Printer* Lpt1(uint16_t port) {
  if (port != 0 || !HasCurrent()) return nullptr;
  Machine& machine = Current();
  machine.Spend(kBiosCallUs);
  return machine.Find<Printer>();
}

}  // namespace

Printer::Printer(Machine& machine) : machine_(machine) { machine_.memory().Write16(kBdaLpt1, kLpt1Base); }

Printer::~Printer() { Disconnect(); }

bool Printer::OpenFile(const std::string& host_path) {
  Disconnect();
  fd_ = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  sink_ = Sink::kFile;
  return true;
}

void Printer::Attach(std::unique_ptr<PrinterSink> sink) {
  Disconnect();
  if (sink == nullptr) return;
  host_sink_ = std::move(sink);
  sink_ = Sink::kHost;
}

void Printer::CaptureToMemory() {
  Disconnect();
  captured_.clear();
  sink_ = Sink::kMemory;
}

// Puts back every field except captured_, so a capture can still be read after the printer goes
// off line.
void Printer::Disconnect() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (host_sink_ != nullptr) host_sink_->Finish();
  host_sink_.reset();
  sink_ = Sink::kNone;
  error_ = false;
}

bool Printer::Ready() const { return sink_ != Sink::kNone && !error_; }

size_t Printer::Write(const uint8_t* bytes, size_t count) {
  if (!Ready()) return 0;
  if (sink_ == Sink::kMemory) {
    captured_.insert(captured_.end(), bytes, bytes + count);
    return count;
  }
  if (sink_ == Sink::kHost) {
    if (host_sink_->Take(bytes, count)) return count;
    error_ = true;
    return 0;
  }
  // The host may take only part of the bytes, so the loop continues from what is done. If 60 of
  // 100 bytes go out and the next write fails, the result is 60 and error_ is set.
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = true;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

uint8_t PrinterStatus(uint16_t port) {
  const Printer* printer = Lpt1(port);
  return printer != nullptr ? printer->Status() : Printer::kStatusNoPort;
}

uint8_t PrinterWrite(uint16_t port, uint8_t byte) {
  Printer* printer = Lpt1(port);
  if (printer == nullptr) return Printer::kStatusNoPort;
  if (printer->Write(&byte, 1) != 1) return Printer::kStatusNotReady | Printer::kStatusTimeout;
  return printer->Status();
}

uint8_t PrinterInitialize(uint16_t port) {
  Printer* printer = Lpt1(port);
  if (printer == nullptr) return Printer::kStatusNoPort;
  printer->Initialize();
  return printer->Status();
}

}  // namespace vpc
