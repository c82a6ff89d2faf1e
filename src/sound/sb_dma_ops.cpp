// Programming the ISA DMA controllers for the card's transfers.

#include <array>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"

int16_t CurrentDmaChannel = -1;

namespace {

// First controller (channels 0-3).
constexpr uint16_t kDma1Mask = 0x0A;
constexpr uint16_t kDma1Mode = 0x0B;
constexpr uint16_t kDma1FlipFlop = 0x0C;
// Second controller (channels 4-7).
constexpr uint16_t kDma2Address = 0xC0;
constexpr uint16_t kDma2Mask = 0xD4;
constexpr uint16_t kDma2Mode = 0xD6;
constexpr uint16_t kDma2FlipFlop = 0xD8;

constexpr uint8_t kMaskOn = 0x04;
constexpr uint8_t kSingleMode = 0x40;
constexpr uint16_t kPageOffset16 = 8;  // the 16-bit page registers lie 8 above the 8-bit ones

constexpr std::array<uint16_t, 4> kPage8 = {0x87, 0x83, 0x81, 0x82};

// Channel 4 cascades the first controller into the second: programming or masking it would
// silence channels 0-3 for the rest of the run, so only these channels are ever touched.
bool Valid8BitChannel(int channel) { return channel >= 0 && channel <= 3; }
bool Valid16BitChannel(int channel) { return channel >= 5 && channel <= 7; }
bool ValidChannel(int channel) { return Valid8BitChannel(channel) || Valid16BitChannel(channel); }

uint8_t Low(uint32_t value) { return static_cast<uint8_t>(value); }
uint8_t High(uint32_t value) { return static_cast<uint8_t>(value >> 8); }

}  // namespace

void ProgramDma8(int channel, uint32_t address, uint32_t length, uint8_t mode) {
  if (!Valid8BitChannel(channel)) return;
  const int c = channel & 3;
  const auto port = static_cast<uint16_t>(2 * c);
  vpc::Out8(kDma1Mask, static_cast<uint8_t>(kMaskOn | c));
  vpc::Out8(kDma1FlipFlop, 0);
  vpc::Out8(kDma1Mode, static_cast<uint8_t>(kSingleMode | mode | c));
  vpc::Out8(kPage8[static_cast<size_t>(c)], static_cast<uint8_t>(address >> 16));
  vpc::Out8(port, Low(address));
  vpc::Out8(port, High(address));
  vpc::Out8(static_cast<uint16_t>(port + 1), Low(length - 1));
  vpc::Out8(static_cast<uint16_t>(port + 1), High(length - 1));
  vpc::Out8(kDma1Mask, static_cast<uint8_t>(c));
}

void ProgramDma16(int channel, uint32_t address, uint32_t length, uint8_t mode) {
  if (!Valid16BitChannel(channel)) return;
  const int c = channel & 3;
  const auto address_port = static_cast<uint16_t>(kDma2Address + 4 * c);
  vpc::Out8(kDma2Mask, static_cast<uint8_t>(kMaskOn | c));
  vpc::Out8(kDma2FlipFlop, 0);
  vpc::Out8(kDma2Mode, static_cast<uint8_t>(kSingleMode | mode | c));
  vpc::Out8(static_cast<uint16_t>(kPage8[static_cast<size_t>(c)] + kPageOffset16),
            static_cast<uint8_t>(address >> 16));
  // Word address: bit 16 of the byte address lands in bit 7 of the high byte.
  vpc::Out8(address_port, Low(address / 2));
  vpc::Out8(address_port, Low(address / 512));
  const uint32_t words = length / 2 - 1;
  vpc::Out8(static_cast<uint16_t>(address_port + 2), Low(words));
  vpc::Out8(static_cast<uint16_t>(address_port + 2), High(words));
  vpc::Out8(kDma2Mask, static_cast<uint8_t>(c));
}

void MaskDma(int channel) {
  if (!ValidChannel(channel)) return;
  vpc::Out8(channel < 4 ? kDma1Mask : kDma2Mask, static_cast<uint8_t>(kMaskOn | (channel & 3)));
}

void UnmaskDma(int channel) {
  if (!ValidChannel(channel)) return;
  vpc::Out8(channel < 4 ? kDma1Mask : kDma2Mask, static_cast<uint8_t>(channel & 3));
}

void StartDma(bool use_16bit, uint32_t address, uint32_t length, uint8_t mode) {
  // A negative 16-bit channel means there is none: the 8-bit channel carries the data then.
  if (use_16bit && SbConfig.dma16 >= 0 && SbConfig.dma16 != SbConfig.dma8) {
    ProgramDma16(SbConfig.dma16, address, length, mode);
    CurrentDmaChannel = SbConfig.dma16;
  } else {
    ProgramDma8(SbConfig.dma8, address, length, mode);
    CurrentDmaChannel = SbConfig.dma8;
  }
}
