// libFuzzer target for menu files: the menu is read and shown as a pop-up, then left with Esc
// (typed before it opens), as a user would dismiss it.

#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "platform/input/scan_codes.h"
#include "ui/dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::string path = m.WriteInput("FUZZ.MEN", data, size);
  m.keyboard().HostKeyPress(vpc::scan::kEsc, 27);
  std::string caption;
  std::string value;
  MenuFromFile(kMenuTitled | kMenuAtPoint, 20, 20, "Fuzz", path.c_str(), &caption, &value);
  m.keyboard().HostKeyPress(vpc::scan::kEsc, 27);
  MenuFromFile(path.c_str());
  m.CheckGivenBack(held);
  return 0;
}
