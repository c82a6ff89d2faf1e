#pragma once
// The two cascaded 8259A interrupt controllers of an AT: master at 20h/21h (IRQ 0..7, vectors
// 08h..0Fh), slave at A0h/A1h (IRQ 8..15, vectors 70h..77h) on the master's input 2.
// Modelled: initialisation words, masks, edge-triggered requests, fully nested priority,
// non-specific and specific end of interrupt, reading IRR/ISR through OCW3.

#include <cstdint>
#include <optional>

#include "platform/machine/io_bus.h"

namespace vpc {

class Pic8259 {
 public:
  explicit Pic8259(uint8_t vector_base, uint8_t initial_mask);

  uint8_t ReadPort(int offset);
  void WritePort(int offset, uint8_t value);

  // A rising edge on input `line` (0..7) sets its request bit.
  void SetLine(int line, bool level);
  // Sets or clears a request bit directly: the master's cascade input follows the slave's output.
  void SetRequest(int line, bool requested);
  // The highest-priority request that is unmasked and not blocked by one in service.
  std::optional<int> PendingLine() const;
  // Moves the line from requested to in service (the CPU's interrupt acknowledge).
  void Acknowledge(int line);

  uint8_t mask() const { return imr_; }
  uint8_t requests() const { return irr_; }
  uint8_t in_service() const { return isr_; }
  uint8_t vector_base() const { return vector_base_; }
  bool auto_eoi() const { return auto_eoi_; }

 private:
  void EndOfInterrupt(std::optional<int> specific_line);

  uint8_t vector_base_;
  uint8_t imr_;
  uint8_t irr_ = 0;
  uint8_t isr_ = 0;
  uint8_t line_levels_ = 0;
  bool read_isr_ = false;
  bool auto_eoi_ = false;
  int init_step_ = 0;  // 0 = operating; 2..4 = which initialisation word comes next
  bool expect_icw4_ = false;
  bool single_ = false;
};

// Both controllers at their ports.
class InterruptControllers final : public PortDevice {
 public:
  static constexpr uint16_t kMasterCommand = 0x20;
  static constexpr uint16_t kMasterData = 0x21;
  static constexpr uint16_t kSlaveCommand = 0xA0;
  static constexpr uint16_t kSlaveData = 0xA1;
  static constexpr int kCascadeLine = 2;

  InterruptControllers();
  void MapPorts(IoBus& bus);

  uint8_t PortRead(uint16_t port) override;
  void PortWrite(uint16_t port, uint8_t value) override;

  // IRQ 0..15.
  void SetIrqLine(int irq, bool level);
  // Pulses an edge-triggered request (raise then lower).
  void PulseIrq(int irq);
  // The IRQ the CPU would take now, if any.
  std::optional<int> PendingIrq() const;
  // Acknowledges the IRQ and returns its interrupt vector number.
  uint8_t Acknowledge(int irq);

  Pic8259& master() { return master_; }
  Pic8259& slave() { return slave_; }

 private:
  void RefreshCascade();

  Pic8259 master_;
  Pic8259 slave_;
};

}  // namespace vpc
