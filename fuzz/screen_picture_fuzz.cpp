// libFuzzer target for the pictures drawn back whole from a file: the input as a window's
// save-under file (four GetImage bands read one after the other and drawn below each other),
// and as a picture Saper and the eyes hold in one heap block and draw with its size. Whatever
// the headers claim, nothing is read or drawn outside the file and the screen, and every byte
// of the heap and every file handle comes back.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_machine.h"
#include "help/whole_file.h"
#include "platform/video/bgi.h"
#include "ui/area_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::string area = m.WriteInput("FUZZ.TMP", data, size);
  RestoreAreaFromFile(600, 440, area.c_str());
  RestoreAreaFromFile(5, 7, area.c_str());

  const std::string picture = m.WriteInput("FUZZ.BIN", data, size);
  {
    WholeFile file;
    if (!file.Open(picture.c_str()) || file.size() != size) __builtin_trap();
    const uint8_t* block = file.Load();
    if ((block != nullptr) != (size > 0)) __builtin_trap();
    if (block != nullptr) {
      if (std::memcmp(block, data, size) != 0) __builtin_trap();
      vpc::PutImage(0, 0, block, file.size(), vpc::kCopyPut);
      vpc::PutImage(630, 470, block, file.size(), vpc::kXorPut);
    }
  }
  m.CheckGivenBack(held);
  return 0;
}
