// libFuzzer target for the preferences record "prefs.prf": loaded over the start-up values,
// it is taken whole with every field in range or not at all, and an accepted record saved and
// loaded again is the same record, byte for byte the file it came from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_machine.h"
#include "systools/preferences.h"

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The record's rules, stated once more here so the reader's own check is checked too.
bool FieldsInRange(const Preferences& p) {
  if (!InRange(p.pattern.index, 0, kDesktopPatternCount - 1) || !InRange(p.pattern.colour, 0, 15)) return false;
  for (const SchemeColour& c : p.scheme) {
    if (c.red > 63 || c.green > 63 || c.blue > 63) return false;
  }
  const InputPreferences& in = p.input;
  return InRange(p.border, 0, 10) && InRange(p.close_box, 15, 23) && InRange(p.title_height, 15, 25) &&
         p.title_height >= p.close_box && InRange(p.button_height, 14, 27) && InRange(p.client_bevel, 0, 1) &&
         in.repeat_rate <= 31 && in.repeat_delay <= 3 && in.mouse_horizontal <= 100 && in.mouse_vertical <= 100 &&
         (in.mouse_threshold == 1 || in.mouse_threshold == 50 || in.mouse_threshold == 99) &&
         in.buttons_swapped <= 1;
}

bool SameBytes(const PreferencesBytes& a, std::span<const uint8_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::span<const uint8_t> input(data, size);
  StorePreferences(Preferences{});
  const PreferencesBytes defaults = EncodePreferences(CurrentPreferences());

  m.WriteTempInput(kPreferencesFile, data, size);
  const bool loaded = PrefsLoad();
  const PreferencesBytes now = EncodePreferences(CurrentPreferences());
  // The file reader and the decoder agree.
  if (loaded != DecodePreferences(input).has_value()) __builtin_trap();
  if (!loaded) {
    if (now != defaults) __builtin_trap();
  } else {
    if (!FieldsInRange(CurrentPreferences()) || !SameBytes(now, input)) __builtin_trap();
    if (!PrefsSave()) __builtin_trap();
    StorePreferences(Preferences{});
    if (!PrefsLoad() || EncodePreferences(CurrentPreferences()) != now) __builtin_trap();
  }
  StorePreferences(Preferences{});
  m.CheckGivenBack(held);
  return 0;
}
