// libFuzzer target for picture files: a ".bin" drawn with ShowImageFile and measured with
// PictureSize, and the same bytes as a ".ani" loaded, animated and freed as a desktop icon.
// Whatever the header claims, nothing is read or drawn outside the file and the screen, and
// every byte of the heap and every file handle comes back.

#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "ui/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::string bin = m.WriteInput("FUZZ.BIN", data, size);
  ShowImageFile(3, 5, bin.c_str());
  int width = 0;
  int height = 0;
  PictureSize(bin.c_str(), width, height);

  const std::string ani = m.WriteInput("FUZZ.ANI", data, size);
  AnimIcon icon;
  IconInit(320, 240, 1, true, icon);
  if (IconLoad(ani.c_str(), icon)) {
    for (int i = 0; i < 3; ++i) IconAnimate(icon);
    IconDrawFrame(1, icon);
  }
  IconFree(icon);
  m.CheckGivenBack(held);
  return 0;
}
