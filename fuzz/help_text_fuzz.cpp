// libFuzzer target for help text pages: every line of the input parsed for its link and cut
// to a visible slot, and the file read by line number as the viewer reads it (forwards, back
// and past its end).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_machine.h"
#include "help/help_link.h"
#include "help/text_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    PageSlot slot;
    ParseHelpLine(text.substr(start, end - start), slot);
    // The slot's texts stay zero-terminated within their arrays.
    if (std::memchr(slot.text.data(), 0, slot.text.size()) == nullptr) __builtin_trap();
    if (std::memchr(slot.link.target.data(), 0, slot.link.target.size()) == nullptr) __builtin_trap();
    start = end + 1;
  }
  const std::string path = m.WriteInput("FUZZ.HYP", data, size);
  for (int n : {1, 2, 3, 40, 2, 0, 1000, -1}) ReadTextLine(path.c_str(), n);
  ForgetTextLine();
  m.CheckGivenBack(held);
  return 0;
}
