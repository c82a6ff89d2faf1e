/*
 * Routes each byte access through a table of one device pointer per port, null where nothing is
 * mapped.
 */
#include "platform/machine/io_bus.h"

namespace vpc {

IoBus::IoBus() { devices_.fill(nullptr); }

void IoBus::Map(uint16_t first, uint16_t last, PortDevice* device) {
  // The counter is wider than a port number, since a 16-bit one would wrap at FFFFh and never pass
  // last.
  for (uint32_t port = first; port <= last; ++port) devices_[port] = device;
}

void IoBus::Unmap(uint16_t first, uint16_t last) { Map(first, last, nullptr); }

uint8_t IoBus::Read(uint16_t port) {
  PortDevice* device = devices_[port];
  return device ? device->PortRead(port) : 0xFF;
}

void IoBus::Write(uint16_t port, uint8_t value) {
  if (PortDevice* device = devices_[port]) device->PortWrite(port, value);
}

}  // namespace vpc
