/*
 * Keeps request, in-service and mask bits for two chips and the link between them. Device lines
 * set request bits, PendingIrq picks the one the CPU would take, Acknowledge moves it to in
 * service and gives its vector, and an end-of-interrupt command clears it. The slave reaches the
 * CPU only through the master's cascade line, so port writes, slave line changes and slave
 * acknowledgements all recompute that request.
 */
#include "platform/machine/pic.h"

namespace vpc {
namespace {

constexpr uint8_t kIcw1 = 0x10;          // bit 4 of a command write: initialisation word 1
constexpr uint8_t kIcw1NeedsIcw4 = 0x01;
constexpr uint8_t kIcw1Single = 0x02;
constexpr uint8_t kIcw4AutoEoi = 0x02;
constexpr uint8_t kOcw3 = 0x08;          // bits 4,3 = 01: operation word 3
constexpr uint8_t kOcw3ReadRegister = 0x02;
constexpr uint8_t kOcw3ReadIsr = 0x01;
constexpr uint8_t kOcw2Eoi = 0x20;
constexpr uint8_t kOcw2Specific = 0x40;

// BIOS state after start-up: timer, keyboard and the cascade unmasked on the master.
constexpr uint8_t kMasterBootMask = 0xB8;
constexpr uint8_t kSlaveBootMask = 0xFF;

}  // namespace

Pic8259::Pic8259(uint8_t vector_base, uint8_t initial_mask)
    : vector_base_(vector_base), imr_(initial_mask) {}

uint8_t Pic8259::ReadPort(int offset) {
  if (offset == 1) return imr_;
  return read_isr_ ? isr_ : irr_;
}

void Pic8259::WritePort(int offset, uint8_t value) {
  if (offset == 0) {
    // Word 1 restarts the sequence from any step. It clears the mask and requests but not
    // line_levels_, so a line that is already high must fall and rise again before it can request.
    if (value & kIcw1) {
      expect_icw4_ = value & kIcw1NeedsIcw4;
      single_ = value & kIcw1Single;
      imr_ = 0;
      isr_ = 0;
      irr_ = 0;
      auto_eoi_ = false;
      read_isr_ = false;
      init_step_ = 2;
    } else if ((value & 0x18) == kOcw3) {
      // 0x0A selects IRR and 0x0B selects ISR for later command-port reads; without the
      // read-register bit the earlier choice stands.
      if (value & kOcw3ReadRegister) read_isr_ = value & kOcw3ReadIsr;
    } else if (value & kOcw2Eoi) {
      if (value & kOcw2Specific) {
        EndOfInterrupt(value & 0x07);
      } else {
        EndOfInterrupt(std::nullopt);
      }
    }
    return;
  }
  switch (init_step_) {
    case 2:
      // The low three bits are dropped because the line number is added to the base on
      // acknowledge.
      vector_base_ = value & 0xF8;
      init_step_ = single_ ? (expect_icw4_ ? 4 : 0) : 3;
      break;
    case 3:
      // The cascade wiring is fixed, so the value of this word is ignored and only the step
      // advances.
      init_step_ = expect_icw4_ ? 4 : 0;
      break;
    case 4:
      auto_eoi_ = value & kIcw4AutoEoi;
      init_step_ = 0;
      break;
    default:
      imr_ = value;
      break;
  }
}

void Pic8259::SetLine(int line, bool level) {
  const uint8_t bit = static_cast<uint8_t>(1u << line);
  const bool was_high = line_levels_ & bit;
  // Only a rise requests. Lowering the line leaves the request bit set, which is what lets a pulse
  // stay pending.
  if (level && !was_high) irr_ |= bit;
  if (level) {
    line_levels_ |= bit;
  } else {
    line_levels_ &= static_cast<uint8_t>(~bit);
  }
}

void Pic8259::SetRequest(int line, bool requested) {
  const uint8_t bit = static_cast<uint8_t>(1u << line);
  irr_ = requested ? (irr_ | bit) : (irr_ & static_cast<uint8_t>(~bit));
}

std::optional<int> Pic8259::PendingLine() const {
  for (int line = 0; line < 8; ++line) {
    const uint8_t bit = static_cast<uint8_t>(1u << line);
    if (isr_ & bit) return std::nullopt;  // this or a higher priority is being served
    if ((irr_ & bit) && !(imr_ & bit)) return line;
  }
  return std::nullopt;
}

void Pic8259::Acknowledge(int line) {
  const uint8_t bit = static_cast<uint8_t>(1u << line);
  irr_ &= static_cast<uint8_t>(~bit);
  // With automatic end of interrupt no in-service bit is set, so the line blocks nothing while its
  // routine runs.
  if (!auto_eoi_) isr_ |= bit;
}

void Pic8259::EndOfInterrupt(std::optional<int> specific_line) {
  if (specific_line) {
    isr_ &= static_cast<uint8_t>(~(1u << *specific_line));
    return;
  }
  for (int line = 0; line < 8; ++line) {
    const uint8_t bit = static_cast<uint8_t>(1u << line);
    if (isr_ & bit) {
      isr_ &= static_cast<uint8_t>(~bit);
      return;
    }
  }
}

InterruptControllers::InterruptControllers()
    : master_(0x08, kMasterBootMask), slave_(0x70, kSlaveBootMask) {}

void InterruptControllers::MapPorts(IoBus& bus) {
  bus.Map(kMasterCommand, kMasterData, this);
  bus.Map(kSlaveCommand, kSlaveData, this);
}

uint8_t InterruptControllers::PortRead(uint16_t port) {
  Pic8259& pic = port >= kSlaveCommand ? slave_ : master_;
  return pic.ReadPort(port & 1);
}

void InterruptControllers::PortWrite(uint16_t port, uint8_t value) {
  Pic8259& pic = port >= kSlaveCommand ? slave_ : master_;
  pic.WritePort(port & 1, value);
  RefreshCascade();
}

void InterruptControllers::RefreshCascade() {
  master_.SetRequest(kCascadeLine, slave_.PendingLine().has_value());
}

void InterruptControllers::SetIrqLine(int irq, bool level) {
  if (irq < 8) {
    master_.SetLine(irq, level);
    return;
  }
  slave_.SetLine(irq - 8, level);
  RefreshCascade();
}

void InterruptControllers::PulseIrq(int irq) {
  SetIrqLine(irq, true);
  SetIrqLine(irq, false);
}

std::optional<int> InterruptControllers::PendingIrq() const {
  const auto line = master_.PendingLine();
  if (!line) return std::nullopt;
  if (*line != kCascadeLine) return line;
  const auto slave_line = slave_.PendingLine();
  if (!slave_line) return std::nullopt;
  return 8 + *slave_line;
}

uint8_t InterruptControllers::Acknowledge(int irq) {
  if (irq < 8) {
    master_.Acknowledge(irq);
    return static_cast<uint8_t>(master_.vector_base() + irq);
  }
  // Both chips mark the request in service, so without automatic end each needs its own end of
  // interrupt. The refresh comes after the slave's acknowledge, or the same request would raise
  // the cascade again.
  master_.Acknowledge(kCascadeLine);
  slave_.Acknowledge(irq - 8);
  RefreshCascade();
  return static_cast<uint8_t>(slave_.vector_base() + irq - 8);
}

}  // namespace vpc
