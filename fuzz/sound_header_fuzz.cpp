// libFuzzer target for sound files: the input as a ".voc" and as a ".wav", each header read
// and checked as the player and the effect sounds do before anything is loaded.

#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "sound/sound_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  ReadVocHeader(m.WriteInput("FUZZ.VOC", data, size));
  ReadWavHeader(m.WriteInput("FUZZ.WAV", data, size));
  m.CheckGivenBack(held);
  return 0;
}
