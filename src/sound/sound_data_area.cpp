/*
 * Hands out one 16-byte conventional block, zeroed apart from its silence byte; after a failed
 * allocation the next call tries again.
 */
#include "sound/sound_data_area.h"

#include "sound/sb_hardware.h"

namespace {
constexpr uint8_t kSilence8 = 0x80;
FarPtr g_area;
}  // namespace

FarPtr SoundDataArea() {
  if (g_area.null()) {
    g_area = DosAllocLow(16);
    if (!g_area.null()) {
      uint8_t* bytes = g_area.data();
      for (int i = 0; i < 16; ++i) bytes[i] = 0;
      bytes[kDataAreaTestByte] = kSilence8;
    }
  }
  return g_area;
}

void ForgetSoundDataArea() { g_area = FarPtr{}; }
