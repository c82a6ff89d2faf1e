#include "ui/random.h"

#include "platform/dos/dos_clock.h"

namespace {

// A 32-bit linear congruential generator (multiplier 134775813, increment 1, modulus 2^32);
// a draw takes the high bits of seed * n, which are the well-mixed ones.
constexpr uint32_t kMultiplier = 134775813u;
uint32_t seed = 0;

void Advance() { seed = seed * kMultiplier + 1u; }

}  // namespace

void Randomize() {
  const vpc::DosTime now = vpc::DosGetTime();
  seed = (uint32_t{now.hour} << 24 | uint32_t{now.minute} << 16) |
         (uint32_t{now.second} << 8 | uint32_t{now.hundredths});
}

void SetRandomSeed(uint32_t new_seed) { seed = new_seed; }

uint32_t RandomSeed() { return seed; }

uint16_t Random(uint16_t n) {
  Advance();
  return static_cast<uint16_t>((uint64_t{seed} * n) >> 32);
}

double RandomReal() {
  Advance();
  return seed / 4294967296.0;
}
