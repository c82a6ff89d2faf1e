// libFuzzer target for the sound settings "sound.prf": loaded over the start-up values, a
// record is taken with every field in range or not at all, and an accepted one saved (from the
// hardware layer it was handed to) and loaded again is the same record.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "sound/sb_hardware.h"
#include "sound/sound_profile.h"

namespace {

// The record's rules, stated once more here so the reader's own check is checked too.
bool FieldsInRange(const SoundProfile& p) {
  const bool dma8 = p.dma8 == 0 || p.dma8 == 1 || p.dma8 == 3;
  const bool dma16 = p.dma16 == -1 || p.dma16 == p.dma8 || (p.dma16 >= 5 && p.dma16 <= 7);
  return p.card_kind >= 0 && p.card_kind <= 4 && p.base_port >= 0x210 && p.base_port <= 0x280 &&
         p.base_port % 0x10 == 0 && p.irq >= 2 && p.irq <= 15 && dma8 && dma16 && p.sound_on <= 1;
}

bool Same(const SoundProfile& a, const SoundProfile& b) { return EncodeSoundProfile(a) == EncodeSoundProfile(b); }

void StartUp() {
  ResetSoundProfileState();
  ApplySoundProfile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  StartUp();
  const SoundProfile defaults = CurrentSoundProfile;

  m.WriteTempInput(kSoundProfileName, data, size);
  const bool loaded = LoadSoundProfile();
  const SoundProfile now = CurrentSoundProfile;
  if (!loaded) {
    if (!Same(now, defaults)) __builtin_trap();
  } else {
    if (size < kSoundProfileBytes || !FieldsInRange(now)) __builtin_trap();
    const SoundProfileBytes record = EncodeSoundProfile(now);
    if (!std::equal(record.begin(), record.end(), data)) __builtin_trap();
    // The hardware layer holds what the record says.
    if (GetCardKind() != now.card_kind || GetSbParam(kSbParamBase) != now.base_port ||
        GetSbParam(kSbParamIrq) != now.irq || GetSbParam(kSbParamDma8) != now.dma8 ||
        GetSbParam(kSbParamDma16) != now.dma16) {
      __builtin_trap();
    }
    if (!SaveSoundProfile()) __builtin_trap();
    StartUp();
    if (!LoadSoundProfile() || !Same(CurrentSoundProfile, now)) __builtin_trap();
  }
  StartUp();
  m.CheckGivenBack(held);
  return 0;
}
