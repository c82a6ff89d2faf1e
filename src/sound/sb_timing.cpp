// Microsecond delays timed by PIT channel 2, independent of the processor's speed, and the
// BIOS timer tick.

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"

namespace {

constexpr uint16_t kPortB = 0x61;
constexpr uint16_t kPitControl = 0x43;
constexpr uint16_t kPitChannel2 = 0x42;
constexpr uint8_t kGate2 = 0x01;
constexpr uint8_t kSpeakerData = 0x02;
constexpr uint8_t kOut2 = 0x20;
constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3, binary
// 1 193 182 Hz / 23: about 51.9 kHz, a period of about 19.3 us.
constexpr uint8_t kReload = 0x17;
constexpr int32_t kMicrosecondsPerStep = 20;

}  // namespace

void DelayMicroseconds(uint32_t microseconds) {
  const int32_t steps = static_cast<int32_t>(microseconds) / kMicrosecondsPerStep;
  const uint8_t saved = vpc::In8(kPortB);
  // Gate on, speaker data off: the speaker stays silent.
  vpc::Out8(kPortB, static_cast<uint8_t>((saved & ~kSpeakerData) | kGate2));
  vpc::Out8(kPitControl, kChannel2SquareWave);
  vpc::Out8(kPitChannel2, kReload);
  vpc::Out8(kPitChannel2, 0);
  for (int32_t i = 0; i < steps; ++i) {
    const uint8_t start = vpc::In8(kPortB) & kOut2;
    while ((vpc::In8(kPortB) & kOut2) == start) {
    }
    while ((vpc::In8(kPortB) & kOut2) != start) {
    }
  }
  vpc::Out8(kPortB, saved);
}

uint32_t ReadTicks() { return vpc::BiosTickCount(); }

void WaitNextTick() {
  const uint16_t start = static_cast<uint16_t>(ReadTicks());
  // Waiting lets the host sleep (or a virtual clock jump) until the tick comes.
  while (static_cast<uint16_t>(ReadTicks()) == start) vpc::CpuRelax();
}
