// libFuzzer target for the printer settings "print.prf": loaded over the start-up values, a
// record is taken whole (33 bytes, a printer kind the printing code drives) or not at all, and
// an accepted one saved and loaded again is the same record.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_machine.h"
#include "help/print_settings.h"

namespace {

bool Same(const PrintSettings& a, const PrintSettings& b) { return a.colours == b.colours && a.kind == b.kind; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const PrintSettings defaults;
  PrintSettings settings;

  m.WriteTempInput(kPrintSettingsFile, data, size);
  const bool loaded = LoadPrintSettings(settings);
  if (!loaded) {
    if (!Same(settings, defaults)) __builtin_trap();
  } else {
    if (size != kPrintSettingsBytes || settings.kind < 1 || settings.kind > 4) __builtin_trap();
    if (std::memcmp(settings.colours.data(), data, settings.colours.size()) != 0 || settings.kind != data[32]) {
      __builtin_trap();
    }
    if (!SavePrintSettings(settings)) __builtin_trap();
    PrintSettings again;
    if (!LoadPrintSettings(again) || !Same(again, settings)) __builtin_trap();
  }
  m.CheckGivenBack(held);
  return 0;
}
