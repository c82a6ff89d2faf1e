#pragma once
// The interrupt vector table: 256 entries, each a handler routine of the program or the BIOS.
// Programs read and replace entries (and put the old ones back) as they would on a PC.

#include <array>
#include <cstdint>

namespace vpc {

using InterruptHandler = void (*)();

class InterruptVectors {
 public:
  InterruptVectors() { handlers_.fill(nullptr); }

  InterruptHandler Get(uint8_t vector) const { return handlers_[vector]; }
  void Set(uint8_t vector, InterruptHandler handler) { handlers_[vector] = handler; }

  // Runs the vector's routine; an empty vector does nothing (an IRET stub).
  void Call(uint8_t vector) const {
    if (InterruptHandler handler = handlers_[vector]) handler();
  }

 private:
  std::array<InterruptHandler, 256> handlers_;
};

}  // namespace vpc
