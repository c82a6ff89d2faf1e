#pragma once
// The two 8237A DMA controllers of an AT with their page registers. The first controller
// (ports 00h-0Fh) serves the 8-bit channels 0-3 and moves bytes; the second (ports C0h-DEh,
// registers on even addresses) serves the 16-bit channels 4-7 and moves words, and its
// channel 4 is the cascade input of the first controller. A device on a channel (the sound
// card) pulls or pushes units through `Pull` / `Push`, which honour the mask, the transfer
// direction, single and auto-initialise mode, address decrement and terminal count.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"

namespace vpc {

// A device that transfers on a DMA channel. The controllers call it before a register write
// (so it can take what was due under the old settings) and after (so a stalled transfer can
// go on when its channel was unmasked).
class DmaClient {
 public:
  virtual ~DmaClient() = default;
  virtual void DmaCatchUp() = 0;
  virtual void DmaChanged() = 0;
};

class DmaControllers final : public Device, public PortDevice {
 public:
  // First controller, channels 0-3.
  static constexpr uint16_t kDma1Base = 0x00;
  static constexpr uint16_t kDma1Status = 0x08;     // read: status; write: command
  static constexpr uint16_t kDma1Request = 0x09;
  static constexpr uint16_t kDma1SingleMask = 0x0A;
  static constexpr uint16_t kDma1Mode = 0x0B;
  static constexpr uint16_t kDma1FlipFlop = 0x0C;
  static constexpr uint16_t kDma1MasterClear = 0x0D;  // read: temporary register
  static constexpr uint16_t kDma1ClearMask = 0x0E;
  static constexpr uint16_t kDma1AllMask = 0x0F;
  // Second controller, channels 4-7: the same registers at C0h + 2 * register number.
  static constexpr uint16_t kDma2Base = 0xC0;
  static constexpr uint16_t kDma2Last = 0xDF;
  // Page registers (address bits 16-23; on channels 4-7 bit 0 is unused, as A16 comes from
  // the word address).
  static constexpr std::array<uint16_t, 8> kPagePorts = {0x87, 0x83, 0x81, 0x82,
                                                         0x8F, 0x8B, 0x89, 0x8A};

  // Mode register bits.
  static constexpr uint8_t kModeChannelMask = 0x03;
  static constexpr uint8_t kModeTransferMask = 0x0C;
  static constexpr uint8_t kModeVerify = 0x00;
  static constexpr uint8_t kModeWrite = 0x04;  // device to memory
  static constexpr uint8_t kModeRead = 0x08;   // memory to device
  static constexpr uint8_t kModeAutoInit = 0x10;
  static constexpr uint8_t kModeDecrement = 0x20;
  static constexpr uint8_t kModeKindMask = 0xC0;
  static constexpr uint8_t kModeDemand = 0x00;
  static constexpr uint8_t kModeSingle = 0x40;
  static constexpr uint8_t kModeBlock = 0x80;
  static constexpr uint8_t kModeCascade = 0xC0;
  // Command register: bit 2 disables the controller.
  static constexpr uint8_t kCommandDisable = 0x04;
  // Single mask register: bit 2 sets the mask of the channel in bits 0-1.
  static constexpr uint8_t kSingleMaskSet = 0x04;

  static constexpr int kCascadeChannel = 4;
  // What a device reads from a channel that does not move memory (verify, or beyond 1 MiB).
  static constexpr uint8_t kFloatingBus = 0xFF;

  // After the BIOS: every channel masked except channel 4, which is set to cascade.
  explicit DmaControllers(Machine& machine);
  ~DmaControllers() override;

  uint8_t PortRead(uint16_t port) override;
  void PortWrite(uint16_t port, uint8_t value) override;

  void Attach(DmaClient* client);
  void Detach(DmaClient* client);

  // True when a transfer on `channel` would move a unit now: controller enabled, channel
  // unmasked, not a cascade channel, and (for 0-3) the cascade channel 4 unmasked.
  bool Ready(int channel) const;
  // Moves up to `units` units (bytes on 0-3, words on 4-7, written little-endian to `out`)
  // from memory to the device. Stops early when the channel stops being ready (terminal count
  // in single mode masks it). Returns the number of units moved.
  size_t Pull(int channel, uint8_t* out, size_t units);
  // The same in the other direction: device to memory.
  size_t Push(int channel, const uint8_t* in, size_t units);

  // Inspection, for tests and the device side.
  uint32_t CurrentAddress(int channel) const;  // physical byte address of the next unit
  uint32_t CurrentCount(int channel) const;    // the count register (units - 1 left)
  bool Masked(int channel) const;
  uint8_t Mode(int channel) const { return channels_[channel].mode; }
  bool TerminalCount(int channel) const;

 private:
  struct Channel {
    uint16_t base_address = 0;
    uint16_t base_count = 0;
    uint16_t address = 0;
    uint16_t count = 0;
    uint8_t page = 0;
    uint8_t mode = 0;
  };
  struct Controller {
    uint8_t command = 0;
    uint8_t mask = 0x0F;
    uint8_t status = 0;  // bits 0-3 terminal count reached, bits 4-7 requests
    uint8_t request = 0;
    bool flip_flop_high = false;
  };

  static bool IsWordChannel(int channel) { return channel >= 4; }
  Controller& ControllerOf(int channel) { return controllers_[channel >> 2]; }
  const Controller& ControllerOf(int channel) const { return controllers_[channel >> 2]; }
  uint32_t PhysicalAddress(int channel) const;
  // Steps the channel after one unit; true when that unit was its last (terminal count).
  bool Step(int channel);
  uint8_t ReadController(int index, int reg);
  void WriteController(int index, int reg, uint8_t value);

  Machine& machine_;
  std::array<Channel, 8> channels_;
  std::array<Controller, 2> controllers_;
  std::vector<DmaClient*> clients_;
};

}  // namespace vpc
