// libFuzzer target for line files (menus and help pages are read through them): the lines
// counted at opening, each read forwards, some again backwards, and lines beyond the end.

#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "ui/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::string path = m.WriteInput("FUZZ.TXT", data, size);
  {
    LineFile file;
    if (file.Open(path.c_str())) {
      const int count = file.LineCount();
      for (int n = 1; n <= count && n <= 300; ++n) {
        if (static_cast<int>(file.Get(n).size()) > LineFile::kMaxLineLength) __builtin_trap();
      }
      for (int n = count; n >= 1 && n > count - 5; --n) file.Get(n);
      file.Get(0);
      file.Get(count + 1);
    }
  }
  m.CheckGivenBack(held);
  return 0;
}
