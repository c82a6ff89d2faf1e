// Interrupt vectors, masks and end of interrupt for the card's line, and the private interrupt
// entry that the playback engine installs.

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"

namespace {

constexpr uint16_t kMasterCommand = 0x20;
constexpr uint16_t kMasterMask = 0x21;
constexpr uint16_t kSlaveCommand = 0xA0;
constexpr uint16_t kSlaveMask = 0xA1;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kMasterVectorBase = 0x08;
constexpr uint8_t kSlaveVectorBase = 0x70;
constexpr uint16_t kAck8Port = 0x0E;
constexpr uint16_t kAck16Port = 0x0F;
constexpr uint8_t kRegIrqStatus = 0x82;
constexpr uint8_t kIrqStatus16 = 0x02;

// The entry's state. On the original hardware the entry also switched to one of two private
// 512-byte stacks per nesting level; handlers here run on the host's stack, so only the level
// is kept.
int g_irq_nesting = 0;
IrqRoutine g_irq_handler = nullptr;

uint8_t VectorOf(int irq) {
  return static_cast<uint8_t>(irq < 8 ? kMasterVectorBase + irq : kSlaveVectorBase + (irq & 7));
}
uint16_t MaskPort(int irq) { return irq < 8 ? kMasterMask : kSlaveMask; }
uint8_t MaskBit(int irq) { return static_cast<uint8_t>(1u << (irq & 7)); }

}  // namespace

void SetIrqVector(int irq, IrqRoutine routine) {
  // Written with interrupts disabled, and the interrupt flag put back as it was.
  const bool enabled = vpc::InterruptsEnabled();
  vpc::DisableInterrupts();
  vpc::SetIntVec(VectorOf(irq), routine);
  if (enabled) vpc::EnableInterrupts();
}

IrqRoutine GetIrqVector(int irq) { return vpc::GetIntVec(VectorOf(irq)); }

void SetIrqEnabled(int irq, bool enabled) {
  const uint16_t port = MaskPort(irq);
  const uint8_t mask = vpc::In8(port);
  vpc::Out8(port, static_cast<uint8_t>(enabled ? (mask & ~MaskBit(irq)) : (mask | MaskBit(irq))));
}

bool IrqEnabled(int irq) { return !(vpc::In8(MaskPort(irq)) & MaskBit(irq)); }

void SendEoi(int irq) {
  vpc::Out8(kMasterCommand, kEndOfInterrupt);
  if (irq >= 8) vpc::Out8(kSlaveCommand, kEndOfInterrupt);
}

void SetIrqHandler(IrqRoutine handler) { g_irq_handler = handler; }

void IrqEntry() {
  ++g_irq_nesting;
  if (g_irq_handler) g_irq_handler();
  vpc::DisableInterrupts();  // the return from interrupt restores the flag
  --g_irq_nesting;
}

int IrqNesting() { return g_irq_nesting; }

void AckSbInterrupt(int irq) {
  const bool sixteen = SbConfig.card_kind == kCardSb16 && (MixerRead(kRegIrqStatus) & kIrqStatus16);
  vpc::In8(static_cast<uint16_t>(SbConfig.base_port + (sixteen ? kAck16Port : kAck8Port)));
  SendEoi(irq);
}

void ForgetIrqEntry() {
  g_irq_nesting = 0;
  g_irq_handler = nullptr;
}
