/*
 * Turns the BIOS tick count into busy-waiting delays and PIT channel 2 into speaker tones. The
 * tick count must keep advancing while Delay spins, or the wait does not end. Beep joins the two:
 * the tone runs on in hardware during the wait, until SpeakerOff clears the gate and data bits.
 */
#include "ui/timing.h"

#include <cmath>

#include "platform/machine/current.h"
#include "platform/machine/pit.h"

namespace {

constexpr double kMsPerTick = 54.945054945;
constexpr uint16_t kLowestToneHz = 19;  // below this the divisor would not fit 16 bits
constexpr uint32_t kPitInputHz = 1193180;
constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3, binary
constexpr uint8_t kSpeakerBits = vpc::Pit::kPortBGate2 | vpc::Pit::kPortBSpeakerData;

}  // namespace

uint32_t Ticks() { return vpc::BiosTickCount(); }

uint32_t DelayTicks(uint16_t ms) {
  // Rounded half to even, as the FPU rounds.
  return static_cast<uint32_t>(std::nearbyint(ms / kMsPerTick));
}

void Delay(uint16_t ms) {
  const uint32_t wanted = DelayTicks(ms);
  uint32_t seen = 0;
  uint32_t last = Ticks();
  while (seen < wanted) {
    const uint32_t now = Ticks();
    // Any change counts as one tick, so the count's return to 0 at midnight does not upset the
    // wait. The first change may come at once: 40 ms means one change, 0 to 55 ms.
    if (now != last) {
      ++seen;
      last = now;
    } else {
      vpc::CpuRelax();
    }
  }
}

void SpeakerOn(uint16_t hz) {
  if (hz < kLowestToneHz) return;
  const uint32_t divisor = kPitInputHz / hz;
  vpc::Out8(vpc::Pit::kControl, kChannel2SquareWave);
  vpc::Out8(vpc::Pit::kChannel2, static_cast<uint8_t>(divisor & 0xFF));
  vpc::Out8(vpc::Pit::kChannel2, static_cast<uint8_t>(divisor >> 8));
  vpc::Out8(vpc::Pit::kPortB, static_cast<uint8_t>(vpc::In8(vpc::Pit::kPortB) | kSpeakerBits));
}

void SpeakerOff() {
  vpc::Out8(vpc::Pit::kPortB, static_cast<uint8_t>(vpc::In8(vpc::Pit::kPortB) & ~kSpeakerBits));
}

void Beep(uint16_t hz, uint16_t ms) {
  SpeakerOn(hz);
  Delay(ms);
  SpeakerOff();
}

void ErrorBeep() { Beep(700, 200); }

void AlarmBeep() {
  Beep(440, 40);
  Beep(2200, 40);
  Beep(440, 40);
  Beep(2200, 40);
}
