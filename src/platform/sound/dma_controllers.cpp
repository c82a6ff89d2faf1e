/*
 * Register writes set up per-channel address, count, page and mode plus per-controller mask,
 * status and command, and transfers then consume that state one unit at a time. Both port handlers
 * turn a port into a controller index and register number, so one pair of register routines serves
 * both chips. `Pull` and `Push` share a loop: ask `Ready`, form the physical address, move the
 * unit, then call `Step`, which may mask the channel and so end the loop. Attached clients are
 * called around each port write, before and after the registers change.
 */
#include "platform/sound/dma_controllers.h"

#include <algorithm>

namespace vpc {
namespace {

constexpr int kRegisterStatus = 8;
constexpr int kRegisterRequest = 9;
constexpr int kRegisterSingleMask = 10;
constexpr int kRegisterMode = 11;
constexpr int kRegisterFlipFlop = 12;
constexpr int kRegisterMasterClear = 13;
constexpr int kRegisterClearMask = 14;
constexpr int kRegisterAllMask = 15;
constexpr uint8_t kRequestSet = 0x04;

}  // namespace

DmaControllers::DmaControllers(Machine& machine) : machine_(machine) {
  machine_.io().Map(kDma1Base, kDma1AllMask, this);
  machine_.io().Map(kDma2Base, kDma2Last, this);
  for (const uint16_t port : kPagePorts) machine_.io().Map(port, port, this);
  // The BIOS sets channel 4 to cascade and unmasks it, so the first controller works.
  channels_[kCascadeChannel].mode = kModeCascade;
  // Bit 0 is channel 4, so 0x0E leaves it open and masks channels 5 to 7. The first controller
  // keeps its default mask of 0x0F.
  controllers_[1].mask = 0x0E;
}

DmaControllers::~DmaControllers() {
  machine_.io().Unmap(kDma1Base, kDma1AllMask);
  machine_.io().Unmap(kDma2Base, kDma2Last);
  for (const uint16_t port : kPagePorts) machine_.io().Unmap(port, port);
}

// The pointers are not owned, and every port write calls through them, so a client must detach
// before it is destroyed.
void DmaControllers::Attach(DmaClient* client) { clients_.push_back(client); }

void DmaControllers::Detach(DmaClient* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

uint8_t DmaControllers::PortRead(uint16_t port) {
  // Page ports are matched first because they lie below C0h and would otherwise be taken for
  // registers of the first controller.
  for (int ch = 0; ch < 8; ++ch) {
    if (kPagePorts[ch] == port) return channels_[ch].page;
  }
  if (port >= kDma2Base) return ReadController(1, (port - kDma2Base) >> 1);
  return ReadController(0, port - kDma1Base);
}

void DmaControllers::PortWrite(uint16_t port, uint8_t value) {
  // A device takes what was due under the old settings before they change.
  for (DmaClient* client : clients_) client->DmaCatchUp();
  bool page = false;
  for (int ch = 0; ch < 8; ++ch) {
    if (kPagePorts[ch] == port) {
      channels_[ch].page = value;
      page = true;
    }
  }
  if (!page) {
    if (port >= kDma2Base) {
      // Registers sit two ports apart: D4h gives (D4h - C0h) >> 1 = 10, the single mask. Writes to
      // odd ports change nothing, while reads there return the register of the even port below.
      if (((port - kDma2Base) & 1) == 0) WriteController(1, (port - kDma2Base) >> 1, value);
    } else {
      WriteController(0, port - kDma1Base, value);
    }
  }
  for (DmaClient* client : clients_) client->DmaChanged();
}

uint8_t DmaControllers::ReadController(int index, int reg) {
  Controller& c = controllers_[index];
  if (reg < kRegisterStatus) {
    // Registers 0 to 7 alternate address and count: register 5 of the second controller is the
    // count of channel 4 + 2 = 6.
    const Channel& ch = channels_[index * 4 + reg / 2];
    const uint16_t value = (reg & 1) ? ch.count : ch.address;
    const uint8_t byte = c.flip_flop_high ? static_cast<uint8_t>(value >> 8) : static_cast<uint8_t>(value);
    // The flip-flop belongs to the controller, not the channel, so an access to one channel
    // decides which byte the next access to another one gets.
    c.flip_flop_high = !c.flip_flop_high;
    return byte;
  }
  switch (reg) {
    case kRegisterStatus: {
      // Reading the status clears the terminal-count bits.
      const uint8_t status = static_cast<uint8_t>(c.status | (c.request << 4));
      c.status &= 0xF0;
      return status;
    }
    case kRegisterMasterClear:
      return 0;  // temporary register (memory-to-memory only)
    case kRegisterAllMask:
      return static_cast<uint8_t>(0xF0 | c.mask);  // readable on the chipsets of the AT era
    default:
      return 0xFF;
  }
}

void DmaControllers::WriteController(int index, int reg, uint8_t value) {
  Controller& c = controllers_[index];
  if (reg < kRegisterStatus) {
    Channel& ch = channels_[index * 4 + reg / 2];
    uint16_t& base = (reg & 1) ? ch.base_count : ch.base_address;
    uint16_t& current = (reg & 1) ? ch.count : ch.address;
    if (c.flip_flop_high) {
      base = static_cast<uint16_t>((base & 0x00FF) | (value << 8));
    } else {
      base = static_cast<uint16_t>((base & 0xFF00) | value);
    }
    // Each byte written reloads the whole current register: with a base of 1234h, writing 78h
    // gives 1278h at once, and then 56h gives 5678h.
    current = base;
    c.flip_flop_high = !c.flip_flop_high;
    return;
  }
  // Only the request, single mask and mode registers use this channel number; for the others the
  // low bits of the value mean something else.
  const int channel = index * 4 + (value & kModeChannelMask);
  const uint8_t bit = static_cast<uint8_t>(1u << (value & kModeChannelMask));
  switch (reg) {
    case kRegisterStatus:
      c.command = value;
      break;
    case kRegisterRequest:
      c.request = (value & kRequestSet) ? (c.request | bit) : (c.request & ~bit);
      break;
    case kRegisterSingleMask:
      c.mask = (value & kSingleMaskSet) ? (c.mask | bit) : (c.mask & ~bit);
      break;
    case kRegisterMode:
      channels_[channel].mode = value;
      break;
    case kRegisterFlipFlop:
      c.flip_flop_high = false;
      break;
    case kRegisterMasterClear:
      // The default state masks all four channels but leaves their addresses, counts and modes
      // alone. On the second controller this also masks channel 4, which stops channels 0 to 3.
      c = Controller{};
      break;
    case kRegisterClearMask:
      c.mask = 0;
      break;
    case kRegisterAllMask:
      c.mask = value & 0x0F;
      break;
    default:
      break;
  }
}

bool DmaControllers::Masked(int channel) const {
  return ControllerOf(channel).mask & (1u << (channel & 3));
}

bool DmaControllers::TerminalCount(int channel) const {
  return ControllerOf(channel).status & (1u << (channel & 3));
}

bool DmaControllers::Ready(int channel) const {
  if (channel < 0 || channel > 7 || channel == kCascadeChannel) return false;
  const Controller& c = ControllerOf(channel);
  if ((c.command & kCommandDisable) || Masked(channel)) return false;
  if ((channels_[channel].mode & kModeKindMask) == kModeCascade) return false;
  if (!IsWordChannel(channel)) {
    // The first controller reaches the bus only through the second one's channel 4.
    const Controller& second = controllers_[1];
    if ((second.command & kCommandDisable) || Masked(kCascadeChannel)) return false;
    if ((channels_[kCascadeChannel].mode & kModeKindMask) != kModeCascade) return false;
  }
  return true;
}

uint32_t DmaControllers::PhysicalAddress(int channel) const {
  const Channel& ch = channels_[channel];
  if (IsWordChannel(channel)) {
    // The word address supplies bits 1 to 16, so page bit 0 is dropped to keep it from forcing bit
    // 16: page 03h with address 8001h gives 020000h | 10002h = 030002h.
    return (static_cast<uint32_t>(ch.page & 0xFE) << 16) | (static_cast<uint32_t>(ch.address) << 1);
  }
  return (static_cast<uint32_t>(ch.page) << 16) | ch.address;
}

uint32_t DmaControllers::CurrentAddress(int channel) const { return PhysicalAddress(channel); }
uint32_t DmaControllers::CurrentCount(int channel) const { return channels_[channel].count; }

bool DmaControllers::Step(int channel) {
  Channel& ch = channels_[channel];
  // The address counter wraps inside its page (64 KiB, or 128 KiB for word channels).
  ch.address = static_cast<uint16_t>((ch.mode & kModeDecrement) ? ch.address - 1 : ch.address + 1);
  // Tested before the decrement, so a count of N moves N + 1 units: 2 takes three steps. Without
  // auto-initialise the count is left at FFFFh.
  const bool terminal = ch.count == 0;
  ch.count = static_cast<uint16_t>(ch.count - 1);
  if (!terminal) return false;
  Controller& c = ControllerOf(channel);
  const uint8_t bit = static_cast<uint8_t>(1u << (channel & 3));
  // The bit stays set until the status is read or the controller is cleared.
  c.status |= bit;
  if (ch.mode & kModeAutoInit) {
    ch.address = ch.base_address;
    ch.count = ch.base_count;
  } else {
    c.mask |= bit;  // a single transfer masks its channel at terminal count
  }
  return true;
}

size_t DmaControllers::Pull(int channel, uint8_t* out, size_t units) {
  const int unit_bytes = IsWordChannel(channel) ? 2 : 1;
  size_t moved = 0;
  PhysicalMemory& memory = machine_.memory();
  // Readiness is asked again for every unit because `Step` can mask the channel. An
  // auto-initialise channel reloads instead, so one call may run through its buffer several times.
  while (moved < units && Ready(channel)) {
    const uint32_t address = PhysicalAddress(channel);
    const bool reads = (channels_[channel].mode & kModeTransferMask) == kModeRead;
    for (int i = 0; i < unit_bytes; ++i) {
      const uint32_t a = address + static_cast<uint32_t>(i);
      // `Read8` wraps at 1 MiB, so without the range test page 10h, address 0 would read from
      // physical address 0.
      out[moved * unit_bytes + i] = reads && a < PhysicalMemory::kSize ? memory.Read8(a) : kFloatingBus;
    }
    ++moved;
    Step(channel);
  }
  return moved;
}

size_t DmaControllers::Push(int channel, const uint8_t* in, size_t units) {
  const int unit_bytes = IsWordChannel(channel) ? 2 : 1;
  size_t moved = 0;
  PhysicalMemory& memory = machine_.memory();
  while (moved < units && Ready(channel)) {
    const uint32_t address = PhysicalAddress(channel);
    // In other transfer modes nothing is stored, yet the unit still counts as moved and advances
    // the address and count.
    if ((channels_[channel].mode & kModeTransferMask) == kModeWrite) {
      for (int i = 0; i < unit_bytes; ++i) {
        const uint32_t a = address + static_cast<uint32_t>(i);
        if (a < PhysicalMemory::kSize) memory.Write8(a, in[moved * unit_bytes + i]);
      }
    }
    ++moved;
    Step(channel);
  }
  return moved;
}

}  // namespace vpc
