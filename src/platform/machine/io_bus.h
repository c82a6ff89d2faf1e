#pragma once
// The I/O port space: 65 536 byte ports, each served by at most one device.

#include <array>
#include <cstdint>

namespace vpc {

// A device that answers reads and writes at the ports it maps.
class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t PortRead(uint16_t port) = 0;
  virtual void PortWrite(uint16_t port, uint8_t value) = 0;
};

class IoBus {
 public:
  IoBus();

  // Maps ports first..last (inclusive) to `device`; a later mapping replaces an earlier one.
  void Map(uint16_t first, uint16_t last, PortDevice* device);
  void Unmap(uint16_t first, uint16_t last);
  bool IsMapped(uint16_t port) const { return devices_[port] != nullptr; }

  // An unmapped port reads as FFh (nothing drives the bus) and ignores writes.
  uint8_t Read(uint16_t port);
  void Write(uint16_t port, uint8_t value);

 private:
  std::array<PortDevice*, 65536> devices_;
};

}  // namespace vpc
