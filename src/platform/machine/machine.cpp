#include "platform/machine/machine.h"

#include <cstdlib>

#include "platform/machine/current.h"

namespace vpc {
namespace {

// The host is serviced at most this often, so a drawing loop of many port accesses stays cheap.
constexpr uint64_t kServiceIntervalUs = 1000;

}  // namespace

Machine::Machine(Host* host) : host_(host) {
  SetCurrent(this);
  pic_.MapPorts(io_);
  if (real_time()) host_start_us_ = host_->HostNowUs();
}

Machine::~Machine() {
  // Devices go in the reverse order of their arrival, so a device outlives those built on it.
  while (!owned_.empty()) owned_.pop_back();
  if (HasCurrent() && &Current() == this) SetCurrent(nullptr);
}

size_t Machine::NextSlot() {
  static size_t next = 0;
  return next++;
}

void Machine::SetHost(Host* host) {
  host_ = host;
  if (real_time()) host_start_us_ = host_->HostNowUs() - now_us_;
}

void Machine::SyncClock() {
  if (!real_time()) return;
  const uint64_t host_now = host_->HostNowUs() - host_start_us_;
  if (host_now > now_us_) now_us_ = host_now;
}

void Machine::Spend(uint64_t us) {
  if (!real_time()) now_us_ += us;
  Poll();
}

void Machine::Poll() {
  SyncClock();
  if (in_poll_) return;  // an event callback or host service that touches the machine
  in_poll_ = true;
  RunDueEvents();
  if (host_ && now_us_ - last_service_us_ >= kServiceIntervalUs) {
    last_service_us_ = now_us_;
    host_->Service(*this);
  }
  in_poll_ = false;
  DeliverInterrupts();
}

void Machine::RunDueEvents() {
  Scheduler::Callback callback;
  uint64_t at_us = 0;
  while (scheduler_.PopDue(now_us_, callback, at_us)) callback();
}

void Machine::DeliverInterrupts() {
  while (interrupts_enabled_) {
    const auto irq = pic_.PendingIrq();
    if (!irq) return;
    const uint8_t vector = pic_.Acknowledge(*irq);
    // The CPU clears the interrupt flag on entry and IRET restores it.
    interrupts_enabled_ = false;
    ++interrupt_depth_;
    vectors_.Call(vector);
    --interrupt_depth_;
    interrupts_enabled_ = true;
  }
}

void Machine::EnableInterrupts() {
  interrupts_enabled_ = true;
  DeliverInterrupts();
}

void Machine::Idle() {
  Poll();
  DispatchQuitRequests();
  uint64_t deadline = scheduler_.NextDeadline();
  if (deadline <= now_us_) {
    Poll();
    return;
  }
  if (deadline - now_us_ > kMaxIdleStepUs) deadline = now_us_ + kMaxIdleStepUs;
  if (host_) {
    host_->Idle(*this, deadline);
  } else {
    now_us_ = deadline;  // a bare machine in a test: time simply passes
  }
  Poll();
  DispatchQuitRequests();
}

void Machine::AdvanceTo(uint64_t t_us) {
  while (now_us_ < t_us) {
    const uint64_t next = scheduler_.NextDeadline();
    now_us_ = next < t_us ? (next > now_us_ ? next : now_us_) : t_us;
    Poll();
    if (next >= t_us) break;
  }
  now_us_ = t_us > now_us_ ? t_us : now_us_;
  Poll();
}

uint8_t Machine::In8(uint16_t port) {
  Spend(kPortAccessUs);
  return io_.Read(port);
}

void Machine::Out8(uint16_t port, uint8_t value) {
  Spend(kPortAccessUs);
  io_.Write(port, value);
  // An unmask or end of interrupt lets a waiting request in right after the instruction.
  DeliverInterrupts();
}

uint16_t Machine::In16(uint16_t port) {
  const uint8_t low = In8(port);
  const uint8_t high = In8(static_cast<uint16_t>(port + 1));
  return static_cast<uint16_t>(low | (high << 8));
}

void Machine::Out16(uint16_t port, uint16_t value) {
  Out8(port, static_cast<uint8_t>(value));
  Out8(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void Machine::SetIrqLine(int irq, bool level) {
  pic_.SetIrqLine(irq, level);
}

void Machine::PulseIrq(int irq) { pic_.PulseIrq(irq); }

void Machine::RequestQuit(QuitRequest request) { pending_quits_.push_back(request); }

void Machine::DispatchQuitRequests() {
  while (!pending_quits_.empty()) {
    const QuitRequest request = pending_quits_.front();
    pending_quits_.erase(pending_quits_.begin());
    if (quit_handler_) {
      quit_handler_(request);
    } else if (request == QuitRequest::kTerminate) {
      Exit(0);
    }
  }
}

void Machine::Exit(int code) {
  if (host_) host_->Finish(*this, code);
  std::exit(code);
}

}  // namespace vpc
