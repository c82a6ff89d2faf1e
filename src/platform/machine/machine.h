#pragma once
// The virtual PC: a clock, the port space, the interrupt controllers and vector table, the first
// megabyte of memory, a scheduler of device deadlines, and a registry of the devices that a
// particular machine has (a test builds a machine with only the devices it needs).
//
// Time: every platform call may let time pass (a port access costs a microsecond of machine
// time, as on the ISA bus) and delivers the interrupts that are due. In real-time mode the clock
// follows the host instead. Idle() is where a waiting program gives the host its chance to
// sleep (or, headless, to jump the clock to the next deadline).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/machine/host.h"
#include "platform/machine/interrupt_vectors.h"
#include "platform/machine/io_bus.h"
#include "platform/machine/memory.h"
#include "platform/machine/pic.h"
#include "platform/machine/scheduler.h"

namespace vpc {

// Base of every device a machine owns.
class Device {
 public:
  virtual ~Device() = default;
};

// Why the host asks the program to leave.
enum class QuitRequest {
  kClose,      // the window's close button or a script's `quit`: as the program's exit button
  kTerminate,  // SIGTERM, SIGINT, the end of a script: orderly shutdown at once
};

using QuitRequestHandler = void (*)(QuitRequest);

class Machine {
 public:
  static constexpr uint64_t kPortAccessUs = 1;
  // The longest single idle step, about one timer tick, so hosts look at their input often.
  static constexpr uint64_t kMaxIdleStepUs = 55000;

  explicit Machine(Host* host = nullptr);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- Time ---
  uint64_t now_us() const { return now_us_; }
  bool real_time() const { return host_ && host_->RealTime(); }
  // The program spent `us` of machine time (virtual clock); then devices catch up.
  void Spend(uint64_t us);
  // Brings devices up to the present and delivers due interrupts.
  void Poll();
  // The program waits: the host sleeps or jumps the clock to the next deadline.
  void Idle();
  // Virtual clock only: moves time forward to `t_us`, running every deadline on the way.
  void AdvanceTo(uint64_t t_us);
  // The earliest device deadline, or Scheduler::kNever.
  uint64_t NextDeadline() const { return scheduler_.NextDeadline(); }

  Scheduler& scheduler() { return scheduler_; }

  // --- Ports ---
  IoBus& io() { return io_; }
  uint8_t In8(uint16_t port);
  void Out8(uint16_t port, uint8_t value);
  uint16_t In16(uint16_t port);
  void Out16(uint16_t port, uint16_t value);

  // --- Interrupts ---
  InterruptControllers& pic() { return pic_; }
  InterruptVectors& vectors() { return vectors_; }
  void SetIrqLine(int irq, bool level);
  void PulseIrq(int irq);
  void DisableInterrupts() { interrupts_enabled_ = false; }
  // Enabling lets a pending interrupt in at once, as STI does after the next instruction.
  void EnableInterrupts();
  bool interrupts_enabled() const { return interrupts_enabled_; }
  // Runs software interrupt `vector` (INT n).
  void CallInterrupt(uint8_t vector) { vectors_.Call(vector); }

  // --- Memory ---
  PhysicalMemory& memory() { return memory_; }

  // --- Devices ---
  template <class T>
  T* Find() const {
    const size_t slot = SlotOf<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }
  template <class T>
  T& Get() const {
    return *Find<T>();
  }
  // Takes ownership; a machine holds at most one device of each type.
  template <class T>
  T& Add(std::unique_ptr<T> device) {
    const size_t slot = SlotOf<T>();
    if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
    T& ref = *device;
    slots_[slot] = device.get();
    owned_.push_back(std::move(device));
    return ref;
  }

  // --- Host ---
  Host* host() const { return host_; }
  void SetHost(Host* host);
  // The host asks the program to leave; the request reaches the handler at the next idle point.
  void RequestQuit(QuitRequest request);
  void SetQuitRequestHandler(QuitRequestHandler handler) { quit_handler_ = handler; }
  QuitRequestHandler quit_request_handler() const { return quit_handler_; }
  // Ends the program: the host flushes its captures, then the process exits with `code`.
  [[noreturn]] void Exit(int code);

 private:
  static size_t NextSlot();
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  void SyncClock();
  void RunDueEvents();
  void DeliverInterrupts();
  void DispatchQuitRequests();

  Host* host_;
  uint64_t now_us_ = 0;
  uint64_t host_start_us_ = 0;
  uint64_t last_service_us_ = 0;
  bool interrupts_enabled_ = true;
  bool in_poll_ = false;
  int interrupt_depth_ = 0;
  std::vector<QuitRequest> pending_quits_;
  QuitRequestHandler quit_handler_ = nullptr;

  Scheduler scheduler_;
  IoBus io_;
  InterruptControllers pic_;
  InterruptVectors vectors_;
  PhysicalMemory memory_;
  std::vector<void*> slots_;
  std::vector<std::unique_ptr<Device>> owned_;
};

}  // namespace vpc
