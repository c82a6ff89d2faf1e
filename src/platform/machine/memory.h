#pragma once
// The first megabyte of the machine's address space as plain bytes: conventional memory, the
// BIOS data area at 0040:0000, and physical addresses that DMA transfers use. Video memory at
// A000h is not here: it is the VGA's planar memory.

#include <cstdint>
#include <cstring>
#include <vector>

namespace vpc {

class PhysicalMemory {
 public:
  static constexpr uint32_t kSize = 0x100000;

  PhysicalMemory() : bytes_(kSize, 0) {}

  static constexpr uint32_t Linear(uint16_t segment, uint16_t offset) {
    return (static_cast<uint32_t>(segment) << 4) + offset;
  }

  uint8_t* At(uint32_t address) { return bytes_.data() + (address % kSize); }
  const uint8_t* At(uint32_t address) const { return bytes_.data() + (address % kSize); }

  uint8_t Read8(uint32_t address) const { return bytes_[address % kSize]; }
  uint16_t Read16(uint32_t address) const {
    return static_cast<uint16_t>(Read8(address) | (Read8(address + 1) << 8));
  }
  uint32_t Read32(uint32_t address) const {
    return Read16(address) | (static_cast<uint32_t>(Read16(address + 2)) << 16);
  }
  void Write8(uint32_t address, uint8_t value) { bytes_[address % kSize] = value; }
  void Write16(uint32_t address, uint16_t value) {
    Write8(address, static_cast<uint8_t>(value));
    Write8(address + 1, static_cast<uint8_t>(value >> 8));
  }
  void Write32(uint32_t address, uint32_t value) {
    Write16(address, static_cast<uint16_t>(value));
    Write16(address + 2, static_cast<uint16_t>(value >> 16));
  }

  static constexpr bool InRange(uint32_t address, uint32_t size) {
    return address <= kSize && size <= kSize - address;
  }
  // Block copies; a range that leaves the megabyte copies nothing and returns false.
  bool ReadBlock(uint32_t address, void* out, uint32_t size) const {
    if (!InRange(address, size)) return false;
    std::memcpy(out, bytes_.data() + address, size);
    return true;
  }
  bool WriteBlock(uint32_t address, const void* data, uint32_t size) {
    if (!InRange(address, size)) return false;
    std::memcpy(bytes_.data() + address, data, size);
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace vpc
