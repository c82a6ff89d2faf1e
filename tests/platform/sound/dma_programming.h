#pragma once
// A DMA channel programmed at its ports, the sequence a DOS program uses: mask, clear the
// flip-flop, mode, page, address, count, unmask.

#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/sound/dma_controllers.h"

namespace vpc::testing {

// Channels 0-3 of the first controller; `length` in bytes.
inline void ProgramDmaChannel8(Machine& machine, int channel, uint32_t address, uint32_t length, uint8_t mode) {
  const int c = channel & 3;
  machine.Out8(0x0A, static_cast<uint8_t>(0x04 | c));
  machine.Out8(0x0C, 0);
  machine.Out8(0x0B, static_cast<uint8_t>(mode | c));
  machine.Out8(DmaControllers::kPagePorts[c], static_cast<uint8_t>(address >> 16));
  machine.Out8(static_cast<uint16_t>(2 * c), static_cast<uint8_t>(address));
  machine.Out8(static_cast<uint16_t>(2 * c), static_cast<uint8_t>(address >> 8));
  machine.Out8(static_cast<uint16_t>(2 * c + 1), static_cast<uint8_t>(length - 1));
  machine.Out8(static_cast<uint16_t>(2 * c + 1), static_cast<uint8_t>((length - 1) >> 8));
  machine.Out8(0x0A, static_cast<uint8_t>(c));
}

// Channels 4-7 of the second controller, which counts words; `length_bytes` in bytes.
inline void ProgramDmaChannel16(Machine& machine, int channel, uint32_t address, uint32_t length_bytes,
                                uint8_t mode) {
  const int c = channel & 3;
  machine.Out8(0xD4, static_cast<uint8_t>(0x04 | c));
  machine.Out8(0xD8, 0);
  machine.Out8(0xD6, static_cast<uint8_t>(mode | c));
  machine.Out8(DmaControllers::kPagePorts[4 + c], static_cast<uint8_t>(address >> 16));
  machine.Out8(static_cast<uint16_t>(0xC0 + 4 * c), static_cast<uint8_t>(address >> 1));
  machine.Out8(static_cast<uint16_t>(0xC0 + 4 * c), static_cast<uint8_t>(address >> 9));
  const uint32_t words = length_bytes / 2 - 1;
  machine.Out8(static_cast<uint16_t>(0xC2 + 4 * c), static_cast<uint8_t>(words));
  machine.Out8(static_cast<uint16_t>(0xC2 + 4 * c), static_cast<uint8_t>(words >> 8));
  machine.Out8(0xD4, static_cast<uint8_t>(c));
}

}  // namespace vpc::testing
