#pragma once
// Real-mode far pointers into the machine's first megabyte: what DOS memory blocks and DMA
// buffers are. The bytes behind one are reached through the DOS layer.

#include <cstdint>

#include "platform/dos/dos_memory.h"

struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;

  bool null() const { return segment == 0 && offset == 0; }
  // The physical address (segment * 16 + offset), the one DMA uses.
  uint32_t linear() const { return (static_cast<uint32_t>(segment) << 4) + offset; }
  // The same address with the offset below 16.
  FarPtr Normalised() const { return FromLinear(linear()); }
  FarPtr Plus(uint32_t bytes) const { return FromLinear(linear() + bytes); }
  uint8_t* data() const { return vpc::DosSegmentPointer(segment, offset); }

  static FarPtr FromLinear(uint32_t address) {
    return FarPtr{static_cast<uint16_t>(address >> 4), static_cast<uint16_t>(address & 0x0F)};
  }
};
